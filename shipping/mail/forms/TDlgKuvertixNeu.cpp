/*
 * Asks for the key of a new mail rule and hands it out only after a check. The choice of event
 * decides which fields show and whether "Neu" can be pressed. "Neu" passes the fields to
 * KuvertixNeuPruefen, which gives either the key, kept for ergebnis(), or a refusal that leaves
 * the dialog open.
 */
#include "shipping/mail/forms/TDlgKuvertixNeu.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "shipping/mail/KuvertixTexte.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vx::shipping::mail::KuvertixEreignisMitModul;

TDlgKuvertixNeu::TDlgKuvertixNeu(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgKuvertixNeu"), parent) {
    setWindowTitle(QStringLiteral(" Auswahl"));
    setHelpCode(82000);
    auto* grid = new QGridLayout(this);
    auto* headline = new QLabel(QStringLiteral("Kuvertix-Ereignis auswählen"), this);
    headline->setObjectName(QStringLiteral("PanelHeadline"));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    grid->addWidget(headline, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ereignis"), this), 1, 0);
    ComboBoxEID = new QComboBox(this);
    ComboBoxEID->setObjectName(QStringLiteral("ComboBoxEID"));
    // The event number is kept as item data, so ComboBoxEID->currentData() gives 1 for the entry
    // at index 0.
    for (int e = 1; e <= vx::shipping::mail::kKuvertixEreignisse; ++e)
        ComboBoxEID->addItem(vx::shipping::mail::KuvertixEreignisName(e), e);
    // No event is preselected: currentData() is then invalid, reads as 0 and keeps "Neu" disabled.
    // The change signal is connected further down, so this does not reach ereignisGewaehlt() yet.
    ComboBoxEID->setCurrentIndex(-1);
    grid->addWidget(ComboBoxEID, 1, 1);
    LabelEID2 = new QLabel(QStringLiteral("Modul"), this);
    LabelEID2->setObjectName(QStringLiteral("LabelEID2"));
    grid->addWidget(LabelEID2, 2, 0);
    ComboBoxEID2 = new QComboBox(this);
    ComboBoxEID2->setObjectName(QStringLiteral("ComboBoxEID2"));
    ComboBoxEID2->addItems({QStringLiteral("DPD"), QStringLiteral("UPS")});
    grid->addWidget(ComboBoxEID2, 2, 1);
    LabelMandant = new QLabel(QStringLiteral("Mandant"), this);
    LabelMandant->setObjectName(QStringLiteral("LabelMandant"));
    grid->addWidget(LabelMandant, 3, 0);
    EditMandant = new QLineEdit(this);
    EditMandant->setObjectName(QStringLiteral("EditMandant"));
    EditMandant->setMaxLength(16);
    grid->addWidget(EditMandant, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonNeu = new QPushButton(QStringLiteral("Neu"), this);
    ButtonNeu->setObjectName(QStringLiteral("ButtonNeu"));
    ButtonNeu->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonNeu);
    buttons->addWidget(ButtonAbbrechen);
    grid->addLayout(buttons, 4, 0, 1, 2);
    resize(420, 170);

    vx::ui::connectGuarded(ComboBoxEID, &QComboBox::currentIndexChanged, this,
                           [this](int) { ereignisGewaehlt(); });
    vx::ui::connectGuarded(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

// Brings the fields in line with the event before the user sees them. The rules window runs the
// same dialog for several inserts, so an event chosen earlier may still be set.
void TDlgKuvertixNeu::formShow() {
    ereignisGewaehlt();
}

void TDlgKuvertixNeu::ereignisGewaehlt() {
    const int ereignis = ComboBoxEID->currentData().toInt();
    const bool modul = KuvertixEreignisMitModul(ereignis);
    ButtonNeu->setEnabled(ereignis > 0);
    LabelEID2->setVisible(modul);
    ComboBoxEID2->setVisible(modul);
    // Drops a carrier chosen for an earlier event. Otherwise a return to an event with carriers
    // would show the old choice as if it had just been made.
    if (!modul)
        ComboBoxEID2->setCurrentIndex(-1);
    LabelMandant->setText(modul ? QStringLiteral("Versand-Mandant") : QStringLiteral("Mandant"));
}

void TDlgKuvertixNeu::ButtonNeuClick() {
    const int ereignis = ComboBoxEID->currentData().toInt();
    // The list position plus one is the carrier number KuvertixNeuPruefen expects: DPD at 0 gives
    // 1, UPS at 1 gives 2, and no choice at -1 gives 0. The order of the two entries in the
    // constructor must therefore stay as it is.
    const int modul = KuvertixEreignisMitModul(ereignis) ? ComboBoxEID2->currentIndex() + 1 : 0;
    const vx::shipping::mail::KuvertixNeuErgebnis r =
        vx::shipping::mail::KuvertixNeuPruefen(ereignis, modul, EditMandant->text());
    if (!r.regel) {
        vx::ui::showError(r.fehler);
        // The wording of the refusal decides the focus: a text that starts with "Geben" sends the
        // user to the client field. A change to those texts has to keep this first word.
        if (r.fehler.startsWith(QStringLiteral("Geben")))
            EditMandant->setFocus();
        return;
    }
    // Stored before the dialog ends, as the caller reads ergebnis() right after OK. After a cancel
    // the value is left from before and must not be used.
    ergebnis_ = *r.regel;
    setModalResult(vx::ui::DialogResult::Ok);
}
