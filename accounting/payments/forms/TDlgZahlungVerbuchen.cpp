#include "accounting/payments/forms/TDlgZahlungVerbuchen.h"

#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vx::accounting::payments::VerrechnungsDaten;
using vx::accounting::payments::VerrechnungsWerte;

namespace {

QLineEdit* betragsFeld(QWidget* parent, const char* name, bool nurLesen) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(nurLesen);
    if (nurLesen)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// One labelled row: label, field and the currency beside it.
void zeile(QGridLayout* g, int row, const QString& text, QWidget* feld, QLabel** waehrung) {
    auto* l = new QLabel(text);
    l->setBuddy(feld);
    g->addWidget(l, row, 0);
    g->addWidget(feld, row, 1);
    if (waehrung) {
        *waehrung = new QLabel;
        g->addWidget(*waehrung, row, 2);
    }
}

}  // namespace

TDlgZahlungVerbuchen::TDlgZahlungVerbuchen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgZahlungVerbuchen"), parent) {
    setWindowTitle(QStringLiteral(" Zahlungseingang mit Offenem Posten verbuchen"));
    setHelpCode(91500);
    setKeyPreview(true);

    EditZBetrag = betragsFeld(this, "EditZBetrag", true);
    EditZWeg = betragsFeld(this, "EditZWeg", true);
    EditZFrei = betragsFeld(this, "EditZFrei", true);
    EditOBetrag = betragsFeld(this, "EditOBetrag", true);
    EditOGebuehren = betragsFeld(this, "EditOGebuehren", true);
    EditOWeg = betragsFeld(this, "EditOWeg", true);
    EditOBezahltSkonto = betragsFeld(this, "EditOBezahltSkonto", true);
    EditOFrei = betragsFeld(this, "EditOFrei", true);
    EditSkontoDatum = betragsFeld(this, "EditSkontoDatum", true);
    EditSkontoBetrag = betragsFeld(this, "EditSkontoBetrag", true);
    EditNettoDatum = betragsFeld(this, "EditNettoDatum", true);
    EditNochOffen = betragsFeld(this, "EditNochOffen", true);
    CheckBoxTeilzahlung = new QCheckBox(QStringLiteral("Teilzahlung (geänderte Skontoberechnung)"));
    CheckBoxTeilzahlung->setObjectName(QStringLiteral("CheckBoxTeilzahlung"));
    ButtonSkonto = new QPushButton(QStringLiteral("Skonto"));
    ButtonSkonto->setObjectName(QStringLiteral("ButtonSkonto"));
    ButtonSkonto->setToolTip(QStringLiteral("Skontosatz aus Offenem Posten laden"));
    ButtonSkonto->setAutoDefault(false);
    EditSkonto = betragsFeld(this, "EditSkonto", false);
    EditSkonto->setText(QStringLiteral("0,00"));
    EditBetrag = betragsFeld(this, "EditBetrag", false);
    EditBetragSkonto = betragsFeld(this, "EditBetragSkonto", false);
    StaticTextRest = new QLabel;
    StaticTextRest->setObjectName(QStringLiteral("StaticTextRest"));
    StaticTextRest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CheckBoxErledigt = new QCheckBox(QStringLiteral("Erledigt"));
    CheckBoxErledigt->setObjectName(QStringLiteral("CheckBoxErledigt"));
    CheckBoxErledigt->setToolTip(QStringLiteral("Restbetrag als Skonto verbuchen [Strg+E]"));
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"));
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setToolTip(QStringLiteral("[F2]"));
    ButtonSpeichern->setAutoDefault(false);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setAutoDefault(false);

    for (QLineEdit* e : {EditSkonto, EditBetrag, EditBetragSkonto})
        e->installEventFilter(this);
    connect(EditBetrag, &QLineEdit::editingFinished, this, [this] { EditBetragExit(); });
    connect(EditBetragSkonto, &QLineEdit::editingFinished, this,
            [this] { EditBetragSkontoExit(); });
    // Typing only: what the dialog writes into the field never reacts on itself.
    connect(EditSkonto, &QLineEdit::textEdited, this, [this] { EditSkontoChange(); });
    connect(EditSkonto, &QLineEdit::editingFinished, this, [this] { EditSkontoExit(); });
    connect(CheckBoxTeilzahlung, &QCheckBox::toggled, this,
            [this](bool an) { r_.Teilzahlung = an; });
    connect(CheckBoxErledigt, &QCheckBox::clicked, this, [this] { CheckBoxErledigtClick(); });
    connect(ButtonSkonto, &QPushButton::clicked, this, [this] { ButtonSkontoClick(); });
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    QLabel *zw[3], *ow[5], *bw[4];
    auto* zahlung = new QGroupBox(QStringLiteral(" Zahlung "));
    auto* zg = new QGridLayout(zahlung);
    zeile(zg, 0, QStringLiteral("Betrag"), EditZBetrag, &zw[0]);
    zeile(zg, 1, QStringLiteral("bereits verbucht"), EditZWeg, &zw[1]);
    zeile(zg, 2, QStringLiteral("noch verfügbar"), EditZFrei, &zw[2]);
    auto* posten = new QGroupBox(QStringLiteral(" Offener Posten "));
    auto* og = new QGridLayout(posten);
    zeile(og, 0, QStringLiteral("Betrag"), EditOBetrag, &ow[0]);
    zeile(og, 1, QStringLiteral("+ Gebühren"), EditOGebuehren, &ow[1]);
    zeile(og, 2, QStringLiteral("- bisher bezahlt"), EditOWeg, &ow[2]);
    zeile(og, 3, QStringLiteral("- bisher bezahlt Skonto"), EditOBezahltSkonto, &ow[3]);
    zeile(og, 4, QStringLiteral("= noch offen"), EditOFrei, &ow[4]);
    auto* buchung = new QGroupBox(QStringLiteral(" Buchung "));
    auto* bg = new QGridLayout(buchung);
    zeile(bg, 0, QStringLiteral("Skonto bis"), EditSkontoDatum, nullptr);
    bg->addWidget(EditSkontoBetrag, 0, 2);
    zeile(bg, 1, QStringLiteral("Netto bis"), EditNettoDatum, nullptr);
    bg->addWidget(EditNochOffen, 1, 2);
    bg->addWidget(CheckBoxTeilzahlung, 2, 0, 1, 3);
    bg->addWidget(ButtonSkonto, 3, 0);
    bg->addWidget(EditSkonto, 3, 1);
    bg->addWidget(new QLabel(QStringLiteral("%")), 3, 2);
    zeile(bg, 4, QStringLiteral("Betrag"), EditBetrag, &bw[0]);
    zeile(bg, 5, QStringLiteral("Betrag Skonto"), EditBetragSkonto, &bw[1]);
    zeile(bg, 6, QStringLiteral("Rest"), StaticTextRest, &bw[2]);
    bg->addWidget(CheckBoxErledigt, 7, 1);
    bw[3] = nullptr;
    waehrungen_.assign(std::begin(zw), std::end(zw));
    postenWaehrungen_.assign(std::begin(ow), std::end(ow));
    buchungWaehrungen_.assign(bw, bw + 3);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* oben = new QHBoxLayout;
    oben->addWidget(zahlung);
    oben->addWidget(posten);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(buchung);
    layout->addLayout(knoepfe);
    vx::ui::colorEditControls(this, true);
}

void TDlgZahlungVerbuchen::Anzeigen(const VerrechnungsDaten& d) {
    daten_ = d;
    r_ = d.rechnung;
    ergebnis_.reset();
    const int s = r_.stellen();
    auto betrag = [s](double v) { return vx::core::FormatNumber(v, s); };
    EditZBetrag->setText(betrag(d.ZBetrag));
    EditZWeg->setText(betrag(d.ZWeg));
    EditZFrei->setText(betrag(d.ZFrei));
    EditOBetrag->setText(betrag(d.OBetrag));
    EditOGebuehren->setText(betrag(d.OGebuehren));
    EditOWeg->setText(betrag(d.OWeg));
    EditOBezahltSkonto->setText(betrag(d.OBezahltSkonto));
    EditOFrei->setText(betrag(d.OFrei));
    EditSkontoDatum->setText(datumText(d.SkontoDatum));
    EditSkontoBetrag->setText(d.SkontoBetrag ? betrag(*d.SkontoBetrag) : QString());
    EditNettoDatum->setText(datumText(d.NettoDatum));
    EditNochOffen->setText(betrag(d.OFrei));
    for (QLabel* l : waehrungen_)
        l->setText(d.ZWaehrung);
    for (QLabel* l : postenWaehrungen_)
        l->setText(d.OWaehrung);
    for (QLabel* l : buchungWaehrungen_)
        l->setText(d.ZWaehrung);
    zeigen();
}

void TDlgZahlungVerbuchen::zeigen() {
    const QSignalBlocker teil(CheckBoxTeilzahlung);
    const QSignalBlocker skonto(EditSkonto);
    const int s = r_.stellen();
    CheckBoxTeilzahlung->setChecked(r_.Teilzahlung);
    EditSkonto->setText(r_.SkontoText);
    EditBetrag->setText(vx::core::FormatNumber(r_.Betrag, s));
    EditBetragSkonto->setText(vx::core::FormatNumber(r_.BetragSkonto, s));
    StaticTextRest->setText(vx::core::FormatNumber(r_.Rest, 2));
    CheckBoxErledigt->setChecked(r_.Erledigt);
    ButtonSpeichern->setEnabled(r_.speichernAn);
}

void TDlgZahlungVerbuchen::lesen(QLineEdit* edit, double& wert) {
    bool ok = false;
    const double v = vx::core::DottedTextToFloat(edit->text().trimmed(), &ok);
    if (ok)
        wert = v;
}

void TDlgZahlungVerbuchen::formShow() {
    r_.neuBeginnen();
    CheckBoxTeilzahlung->setFocus();
}

void TDlgZahlungVerbuchen::EditBetragEnter() {
    lesen(EditBetrag, r_.Betrag);
    r_.BetragEintreten();
}

void TDlgZahlungVerbuchen::EditBetragSkontoEnter() {
    lesen(EditBetragSkonto, r_.BetragSkonto);
    r_.SkontoBetragEintreten();
}

void TDlgZahlungVerbuchen::EditBetragExit() {
    lesen(EditBetrag, r_.Betrag);
    r_.BetragVerlassen();
    zeigen();
}

void TDlgZahlungVerbuchen::EditBetragSkontoExit() {
    lesen(EditBetragSkonto, r_.BetragSkonto);
    r_.SkontoBetragVerlassen();
    zeigen();
}

void TDlgZahlungVerbuchen::EditSkontoChange() {
    r_.SkontoText = EditSkonto->text();
    const bool gelesen = r_.ProzentGeaendert();
    zeigen();
    if (!gelesen)
        EditSkonto->selectAll();
}

void TDlgZahlungVerbuchen::EditSkontoExit() {
    r_.SkontoText = EditSkonto->text();
    r_.ProzentVerlassen();
    zeigen();
}

void TDlgZahlungVerbuchen::ButtonSkontoClick() {
    r_.SkontoLaden(daten_.SkontoProzent);
    zeigen();
}

void TDlgZahlungVerbuchen::CheckBoxErledigtClick() {
    // Unchecking books nothing back; the next recomputation shows the rest's state.
    if (!CheckBoxErledigt->isChecked())
        return;
    r_.ErledigtSetzen();
    zeigen();
}

bool TDlgZahlungVerbuchen::ButtonSpeichernClick() {
    // A value typed but not yet left counts as left.
    if (EditBetrag->hasFocus())
        EditBetragExit();
    else if (EditBetragSkonto->hasFocus())
        EditBetragSkontoExit();
    const auto ablehnung = r_.speichernPruefen(daten_.ZFrei);
    zeigen();
    if (ablehnung) {
        vx::ui::MessageRequest m;
        m.kind = ablehnung->kind;
        m.text = ablehnung->text;
        vx::ui::dialogs().message(m);
        return false;
    }
    // The payment's key allows one allocation per item: refused before anything is written.
    if (daten_.schonVerrechnet) {
        vx::core::ReportError(QStringLiteral("ZahlungVerbuchen"), QStringLiteral("Speichern"),
                              QStringLiteral("Die Zahlung ist diesem Offenen Posten bereits "
                                             "zugeordnet") +
                                  vx::accounting::payments::schonVerrechnetText());
        return false;
    }
    ergebnis_ = VerrechnungsWerte{r_.Betrag, r_.BetragSkonto};
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

bool TDlgZahlungVerbuchen::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        if (ButtonSpeichern->isEnabled())
            ButtonSpeichernClick();
        return true;
    }
    if (event.key() == Qt::Key_E && event.modifiers() == Qt::ControlModifier) {
        if (!CheckBoxErledigt->isChecked()) {
            CheckBoxErledigt->setChecked(true);
            CheckBoxErledigtClick();
        }
        return true;
    }
    return false;
}

bool TDlgZahlungVerbuchen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditBetrag)
            EditBetragEnter();
        else if (watched == EditBetragSkonto)
            EditBetragSkontoEnter();
    }
    return vx::ui::Form::eventFilter(watched, event);
}

std::optional<VerrechnungsWerte> ZahlungVerbuchenDialog(const VerrechnungsDaten& daten,
                                                        QWidget* parent) {
    TDlgZahlungVerbuchen dlg(parent);
    dlg.Anzeigen(daten);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.ergebnis();
}
