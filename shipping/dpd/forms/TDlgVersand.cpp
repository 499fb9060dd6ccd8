/*
 * Asks for the carrier and sender of a shipment and gives the answer back through the cursor of
 * the senders table. Showing the form rebuilds the sender list. From then on a row of
 * ComboBoxMandant is also the index into entries_, and both buttons turn that row into a key with
 * chosenSender and locate it before they act. A caller sets showParcels before the form is shown,
 * because formShow reads it to enable the parcel button.
 */
#include "shipping/dpd/forms/TDlgVersand.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TDlgVersand::TDlgVersand(vx::shipping::dpd::TDatenModulDPD& m, int clientId, QWidget* parent)
    : Form(QStringLiteral("TDlgVersand"), parent), m_(m), clientId_(clientId) {
    setWindowTitle(QStringLiteral(" Versand erfassen"));
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboBoxVersender = new QComboBox(this);
    ComboBoxVersender->setObjectName(QStringLiteral("ComboBoxVersender"));
    ComboBoxVersender->addItem(QStringLiteral("DPD-GeoPost GmbH"));
    form->addRow(QStringLiteral("Versender"), ComboBoxVersender);
    ComboBoxMandant = new QComboBox(this);
    ComboBoxMandant->setObjectName(QStringLiteral("ComboBoxMandant"));
    form->addRow(QStringLiteral("Mandant"), ComboBoxMandant);
    top->addLayout(form);
    CheckBoxBeleg = new QCheckBox(QStringLiteral("gescannten Beleg verwenden"), this);
    CheckBoxBeleg->setObjectName(QStringLiteral("CheckBoxBeleg"));
    top->addWidget(CheckBoxBeleg);
    auto* buttons = new QHBoxLayout;
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter [F2]"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setDefault(true);
    ButtonPakete = new QPushButton(QStringLiteral("Pakete [F5] "), this);
    ButtonPakete->setObjectName(QStringLiteral("ButtonPakete"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonWeiter);
    buttons->addWidget(ButtonPakete);
    buttons->addStretch();
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);
    vx::ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                           [this] { ButtonWeiterClick(); });
    vx::ui::connectGuarded(ButtonPakete, &QPushButton::clicked, this,
                           [this] { ButtonPaketeClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

void TDlgVersand::formShow() {
    const vx::shipping::dpd::SenderChoice c =
        vx::shipping::dpd::ChooseSenders(m_.TDPDMandanten, clientId_);
    // Kept beyond this call because chosenSender later maps the box row back to a key, so the box
    // must be filled in exactly this order.
    entries_ = c.entries;
    ComboBoxMandant->clear();
    for (const vx::shipping::dpd::SenderEntry& e : entries_)
        ComboBoxMandant->addItem(e.text);
    // Without entries the box stays at index -1, which chosenSender turns into an empty key.
    if (!entries_.empty())
        ComboBoxMandant->setCurrentIndex(c.preselected);
    ButtonPakete->setEnabled(bool(showParcels));
    if (ComboBoxVersender->count() > 1)
        ComboBoxVersender->setFocus();
    else
        ComboBoxMandant->setFocus();
    // Reported last, when list, preselection and focus are already set.
    if (c.tooMany)
        vx::ui::showError(vx::shipping::dpd::TooManySendersText());
}

QString TDlgVersand::chosenSender() const {
    const int i = ComboBoxMandant->currentIndex();
    // With three entries, row 2 gives the last key, while -1 (nothing chosen) or 3 gives an empty
    // string. Both buttons treat the empty string as no sender.
    return i >= 0 && i < int(entries_.size()) ? entries_[std::size_t(i)].ida : QString();
}

void TDlgVersand::ButtonWeiterClick() {
    const QString ida = chosenSender();
    // The empty key is tested first, so no lookup runs without a choice. A successful locate is
    // also the result of the dialog, since it leaves the cursor on the sender. On failure the
    // dialog stays open for another choice.
    if (ida.isEmpty() || !m_.TDPDMandanten.locate(QStringLiteral("IDa"), {ida})) {
        vx::ui::showError(QStringLiteral("Mandant \"") + ComboBoxMandant->currentText() +
                          QStringLiteral("\" nicht gefunden!"));
        return;
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

void TDlgVersand::ButtonPaketeClick() {
    const QString ida = chosenSender();
    // Tested again although the button may be disabled, because the key in formKeyDown calls this
    // method directly.
    if (!showParcels || ida.isEmpty())
        return;
    if (!m_.TDPDMandanten.locate(QStringLiteral("IDa"), {ida})) {
        vx::ui::showError(QStringLiteral("Fehler beim Lokalisieren des DPD-Mandanten \"") + ida +
                          QStringLiteral("\"!"));
    } else {
        showParcels(ida, QStringLiteral("DPD-Pakete ") + ComboBoxMandant->currentText());
    }
    // Reached after the parcel list as well as after the error, so another sender can be picked at
    // once.
    ComboBoxMandant->setFocus();
}

bool TDlgVersand::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == vx::ui::KeyPost) {
        ButtonWeiterClick();
        return true;
    }
    if (event.key() == vx::ui::KeyLookup) {
        ButtonPaketeClick();
        return true;
    }
    return false;
}
