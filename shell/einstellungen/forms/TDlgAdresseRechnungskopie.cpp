/*
 * Asks the user for one of three ways to adapt the addresses after the invoice-copy setting has
 * changed. The answer lives in `wahl_`: it is cleared on showing, set by the button, and tested on
 * closing, so the dialog can't be left without a decision. RechnungskopieWaehlen() therefore
 * returns the stored choice without looking at the modal result.
 */
#include "shell/einstellungen/forms/TDlgAdresseRechnungskopie.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Rechnungskopie.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vx::shell::RechnungskopieWahl;
using vx::ui::DialogResult;

namespace {

QLabel* boldLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// `generellKopie` only selects the wording of two labels, while `umkehrenErlaubt` only decides
// whether the second choice can be selected.
TDlgAdresseRechnungskopie::TDlgAdresseRechnungskopie(bool generellKopie, bool umkehrenErlaubt,
                                                     QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgAdresseRechnungskopie"), parent) {
    setWindowTitle(QStringLiteral(" Einstellungen Mandant"));
    setHelpCode(80500);

    auto* headline = boldLabel(QStringLiteral("Änderung der Vorgabe für Rechnungskopie"),
                               QStringLiteral("PanelHeadline"), this);
    // A label doesn't paint its palette's window colour by itself. Without this the white text
    // would stand on the normal background.
    headline->setAutoFillBackground(true);
    QPalette p = headline->palette();
    p.setColor(QPalette::Window, QColor(Qt::darkBlue));
    p.setColor(QPalette::WindowText, QColor(Qt::white));
    headline->setPalette(p);
    headline->setMargin(6);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(boldLabel(vx::shell::rechnungskopieHinweis(generellKopie),
                               QStringLiteral("LabelHinweis"), frame));
    inner->addWidget(boldLabel(QStringLiteral("Wie soll die Anpassung der Adressen erfolgen?"),
                               QStringLiteral("LabelFrage"), frame));
    // The three radio buttons exclude each other because they share the parent `frame`. Moving one
    // to another parent would take it out of the group.
    wahl1_ = new QRadioButton(QStringLiteral("Nur die Haken bei den Kunden entfernen,"), frame);
    wahl1_->setObjectName(QStringLiteral("RadioButton1"));
    // Preselected, so pressing the button straight away yields HakenEntfernen.
    wahl1_->setChecked(true);
    // Continues the sentence of the first choice, whose text ends in a comma, and so has to stay
    // directly below it.
    auto* zusatz = new QLabel(vx::shell::rechnungskopieErsteWahlZusatz(generellKopie), frame);
    zusatz->setObjectName(QStringLiteral("LabelWahl1"));
    zusatz->setIndent(20);
    wahl2_ = new QRadioButton(
        QStringLiteral(
            "Die gesamte Auswahl umkehren, sodass sich an der Ausführung nichts ändert."),
        frame);
    wahl2_->setObjectName(QStringLiteral("RadioButton2"));
    wahl2_->setEnabled(umkehrenErlaubt);
    wahl3_ = new QRadioButton(
        QStringLiteral("Änderung der Rechnungskopie in den Einstellungen rückgängig machen."),
        frame);
    wahl3_->setObjectName(QStringLiteral("RadioButton3"));
    inner->addWidget(wahl1_);
    inner->addWidget(zusatz);
    inner->addWidget(wahl2_);
    inner->addWidget(wahl3_);

    auto* button = new QPushButton(QStringLiteral("Ausführen"), this);
    button->setObjectName(QStringLiteral("ButtonAusfuehren"));
    button->setDefault(true);
    vx::ui::connectGuarded(button, &QPushButton::clicked, this,
                           &TDlgAdresseRechnungskopie::ausfuehren);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline);
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Clears the answer of an earlier showing, which would otherwise let canClose() pass without a new
// decision.
void TDlgAdresseRechnungskopie::formShow() {
    wahl_ = RechnungskopieWahl::Keine;
}

void TDlgAdresseRechnungskopie::ausfuehren() {
    // The second choice counts only while it is enabled. If it were checked but disabled, the
    // result would fall through to HakenEntfernen. The value is stored before the modal result is
    // set, because canClose() refuses while it is still Keine.
    wahl_ = wahl3_->isChecked()                          ? RechnungskopieWahl::Zuruecknehmen
            : wahl2_->isChecked() && wahl2_->isEnabled() ? RechnungskopieWahl::AuswahlUmkehren
                                                         : RechnungskopieWahl::HakenEntfernen;
    setModalResult(DialogResult::Ok);
}

// Closing without the button leaves `wahl_` at Keine, so the user gets the message and the dialog
// stays open. Taking the changed setting back is offered as the third choice instead of a cancel.
bool TDlgAdresseRechnungskopie::canClose() {
    if (wahl_ != RechnungskopieWahl::Keine)
        return true;
    vx::ui::showError(QStringLiteral("Sie müssen eine Auswahl treffen!"));
    return false;
}

RechnungskopieWahl RechnungskopieWaehlen(bool generellKopie, bool umkehrenErlaubt,
                                         QWidget* parent) {
    TDlgAdresseRechnungskopie dlg(generellKopie, umkehrenErlaubt, parent);
    vx::ui::runModal(dlg);
    return dlg.Wahl();
}
