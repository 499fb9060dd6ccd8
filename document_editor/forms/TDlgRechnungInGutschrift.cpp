/*
 * Runs a modal options dialog in which the user picks one of two credit-note kinds and ticks what
 * should happen with the new credit note. The constructor builds the controls and wires their
 * signals: choosing a kind unlocks the create button, and the print box governs the two boxes that
 * depend on it. The create button and the F2 key both end in erstellen(), which stores the chosen
 * kind and closes with OK, after which the caller reads the kind and the boxes.
 */
#include "document_editor/forms/TDlgRechnungInGutschrift.h"

#include "core/employees/EmployeeRights.h"
#include "platform/ui/OkCancelButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kRechnungInGutschriftHelpCode = 88700;

}  // namespace

TDlgRechnungInGutschrift::TDlgRechnungInGutschrift(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgRechnungInGutschrift"), parent) {
    setWindowTitle(QStringLiteral(" Rechnung unverändert gutschreiben"));
    setHelpCode(kRechnungInGutschriftHelpCode);
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Diese Funktion erzeugt aus einer Rechnung eine deckungsgleiche "
                       "Gutschrift. Es werden keine Preise aktualisiert, keine Summen neu "
                       "kalkuliert und keine MwSt-Sätze neu geladen. Sie dient der Umkehrung "
                       "einer fehlerhaften Rechnung."),
        this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setWordWrap(true);
    column->addWidget(text);

    auto* arten = new QGroupBox(QStringLiteral(" Gutschrift-Art "), this);
    arten->setObjectName(QStringLiteral("GroupBoxArt"));
    auto* artenZeile = new QGridLayout(arten);
    RadioGroupArt = new QButtonGroup(this);
    // The counter is both the button's id in the group and its grid column, so
    // "Rechnungskorrektur" gets id 0 and "Gutschrift" id 1. erstellen() turns these ids into the
    // result, so reordering the names would change what each choice returns.
    int index = 0;
    for (const char* name : {"Rechnungskorrektur", "Gutschrift"}) {
        auto* r = new QRadioButton(QString::fromUtf8(name), arten);
        r->setObjectName(QStringLiteral("RadioButton") + QString::fromUtf8(name));
        RadioGroupArt->addButton(r, index);
        artenZeile->addWidget(r, 0, index++);
    }
    column->addWidget(arten);

    auto* optionen = new QGroupBox(QStringLiteral(" Optionen "), this);
    optionen->setObjectName(QStringLiteral("GroupBoxOptionen"));
    auto* optionenSpalte = new QVBoxLayout(optionen);
    const auto box = [&](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), optionen);
        c->setObjectName(QString::fromLatin1(name));
        optionenSpalte->addWidget(c);
        return c;
    };
    CheckBoxDrucken = box("CheckBoxDrucken", "Gutschrift drucken");
    CheckBoxDruckenNotEdit = box("CheckBoxDruckenNotEdit", "Druckdialog nicht anzeigen");
    CheckBoxBuchen = box("CheckBoxBuchen", "Gutschrift buchen");
    CheckBoxRechnung = box("CheckBoxRechnung", "nach Übernahme zur Rechnung zurückkehren");
    // Both boxes start disabled to match the unticked print box; druckenGeaendert() runs only when
    // that box is toggled, not for its first state.
    CheckBoxDruckenNotEdit->setEnabled(false);
    CheckBoxBuchen->setEnabled(false);
    column->addWidget(optionen);

    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(
        this, QStringLiteral("Gutschrift erstellen"), QStringLiteral("ButtonErstellen"));
    ButtonErstellen = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    ButtonErstellen->setEnabled(false);
    column->addLayout(vx::ui::buttonRow(buttons));

    // The group reports the button switched off as well as the one switched on; only the latter
    // counts as a choice.
    connect(RadioGroupArt, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            ButtonErstellen->setEnabled(true);
    });
    connect(CheckBoxDrucken, &QCheckBox::toggled, this,
            &TDlgRechnungInGutschrift::druckenGeaendert);
    connect(ButtonErstellen, &QPushButton::clicked, this, &TDlgRechnungInGutschrift::erstellen);
}

void TDlgRechnungInGutschrift::formShow() {
    CheckBoxDruckenNotEdit->setVisible(vx::core::BenutzerRechte().DruckdatenBearbeiten);
}

// Switching printing off also clears the booking box. The box for skipping the print dialog keeps
// its tick while disabled, so it means something only together with CheckBoxDrucken.
void TDlgRechnungInGutschrift::druckenGeaendert(bool an) {
    CheckBoxDruckenNotEdit->setEnabled(an);
    CheckBoxBuchen->setEnabled(an);
    if (!an)
        CheckBoxBuchen->setChecked(false);
}

void TDlgRechnungInGutschrift::erstellen() {
    const int index = RadioGroupArt->checkedId();
    // checkedId() is -1 while nothing is chosen. The create button is still disabled then, but F2
    // gets here directly.
    if (index < 0) {
        vx::ui::showError(
            QStringLiteral("Wählen Sie, ob Sie eine Gutschrift mit oder ohne "
                           "Warenrückgabe erzeugen möchten!"));
        if (QAbstractButton* erste = RadioGroupArt->button(0))
            erste->setFocus();
        return;
    }
    // Id 0 becomes 7 and id 1 becomes 8, the values GewaehlteArt() hands out.
    art_ = 7 + index;
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgRechnungInGutschrift::formKeyDown(QKeyEvent& event) {
    // The save key confirms, also before a kind is chosen: then it says what is missing.
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    erstellen();
    return true;
}
