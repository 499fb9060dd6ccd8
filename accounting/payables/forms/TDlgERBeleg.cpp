/*
 * Lets the user pick a document for a payable and saves the link, with a material record on
 * request. The caller sets the public slots and the payable before showing the dialog. A selection
 * is kept in wahl_, which decides whether material can be ticked and is what saving reads. Buttons
 * and function keys run the same two methods, and the dialog closes with OK after a successful
 * save.
 */
#include "accounting/payables/forms/TDlgERBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kHilfeBeleg = 84600;
// The document group whose positions can take material.
constexpr int kAuftrag = 2;

}  // namespace

TDlgERBeleg::TDlgERBeleg(QWidget* parent) : Form(QStringLiteral("TDlgERBeleg"), parent) {
    setWindowTitle(QStringLiteral(" Beleg zuweisen"));
    setKeyPreview(true);
    setHelpCode(kHilfeBeleg);
    auto* f = new QFormLayout(this);
    // A length of 0 leaves the line edit's own default limit in place.
    const auto feld = [this](const char* name, int laenge, bool ro) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (laenge > 0)
            e->setMaxLength(laenge);
        e->setReadOnly(ro);
        return e;
    };
    EditBeleg = feld("EditBeleg", 0, true);
    ButtonBelegWaehlen = new QPushButton(QStringLiteral("Beleg wählen [F5]"), this);
    ButtonBelegWaehlen->setObjectName(QStringLiteral("ButtonBelegWaehlen"));
    // Without this, Enter in a text field could press the button, as Qt dialogs do with
    // auto-default buttons.
    ButtonBelegWaehlen->setAutoDefault(false);
    vx::ui::connectGuarded(ButtonBelegWaehlen, &QPushButton::clicked, this,
                           [this] { ButtonBelegWaehlenClick(); });
    auto* beleg = new QHBoxLayout;
    beleg->addWidget(EditBeleg, 1);
    beleg->addWidget(ButtonBelegWaehlen);
    f->addRow(QStringLiteral("Beleg"), beleg);
    EditPosition = feld("EditPosition", 0, true);
    f->addRow(QStringLiteral("Position"), EditPosition);
    CheckBoxMaterial = new QCheckBox(QStringLiteral("Material zur Position anlegen"), this);
    CheckBoxMaterial->setObjectName(QStringLiteral("CheckBoxMaterial"));
    f->addRow(CheckBoxMaterial);
    EditBezeichnung = feld("EditBezeichnung", 50, false);
    f->addRow(QStringLiteral("Bezeichnung"), EditBezeichnung);
    EditBelegText = feld("EditBelegText", 50, false);
    f->addRow(QStringLiteral("Beleg"), EditBelegText);
    EditBetrag = feld("EditBetrag", 0, false);
    f->addRow(QStringLiteral("Betrag"), EditBetrag);
    auto* knoepfe = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern [F2]"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setAutoDefault(false);
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setAutoDefault(false);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    f->addRow(knoepfe);
}

void TDlgERBeleg::formShow() {
    // Done on showing and not in the constructor, because the caller sets materialMoeglich in
    // between.
    MaterialZeigen();
    // Ticked from the start although still disabled: once an order position is chosen, material is
    // booked unless the user removes the tick.
    CheckBoxMaterial->setChecked(true);
}

void TDlgERBeleg::MaterialZeigen() {
    CheckBoxMaterial->setVisible(materialMoeglich);
    // Group 2 with position 15 enables the box; group 2 without a position, or another group,
    // disables it.
    CheckBoxMaterial->setEnabled(materialMoeglich && wahl_ && wahl_->beleg.gruppe == kAuftrag &&
                                 wahl_->beleg.positionId > 0);
    // The texts follow materialMoeglich alone, so they can be edited before a document is chosen.
    // They are saved only together with material.
    for (QLineEdit* e : {EditBezeichnung, EditBelegText, EditBetrag})
        e->setReadOnly(!materialMoeglich);
}

void TDlgERBeleg::ButtonBelegWaehlenClick() {
    if (!belegWaehlen)
        return;
    // Leaving the selection without a choice keeps the earlier document and its texts.
    if (std::optional<Wahl> w = belegWaehlen(ButtonBelegWaehlen)) {
        wahl_ = std::move(w);
        EditBeleg->setText(wahl_->belegText);
        EditPosition->setText(wahl_->positionText);
    }
    MaterialZeigen();
}

void TDlgERBeleg::ButtonSpeichernClick() {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return;
    if (!wahl_) {
        vx::ui::showError(QStringLiteral("Wählen Sie zuerst einen Beleg für die Verknüpfung aus!"));
        return;
    }
    std::optional<vx::accounting::payables::MaterialBuchung> material;
    // All three tests are needed, since the box keeps its tick while hidden or disabled.
    // isVisibleTo asks whether the box itself was hidden, whatever the state of the dialog.
    if (CheckBoxMaterial->isVisibleTo(this) && CheckBoxMaterial->isEnabled() &&
        CheckBoxMaterial->isChecked()) {
        // The amount is read only when material is to be booked, so an unreadable text does not
        // block a plain link.
        const std::optional<double> betrag =
            vx::accounting::payables::ZuweisungBetragLesen(EditBetrag->text());
        if (!betrag) {
            vx::ui::showError(QStringLiteral("Ungültiger Wert!"));
            EditBetrag->setFocus();
            return;
        }
        material = vx::accounting::payables::MaterialBuchung{EditBezeichnung->text(),
                                                             EditBelegText->text(), *betrag};
    }
    // When saving fails the dialog stays open with the entries, so the user can try again or
    // cancel.
    if (vx::accounting::payables::BelegZuweisungSpeichern(*dm, posten, wahl_->beleg, material))
        setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgERBeleg::formKeyDown(QKeyEvent& event) {
    // Keys from the number pad count as unmodified; with Shift, Ctrl or Alt the key is left to
    // others. True means the key was used up.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F5) {
        ButtonBelegWaehlenClick();
        return true;
    }
    if (event.key() == Qt::Key_F2) {
        ButtonSpeichernClick();
        return true;
    }
    return false;
}
