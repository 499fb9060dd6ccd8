/*
 * Asks for the amount, shipping costs and bank connection with which a credit is paid out, and
 * returns them once confirmed. Vorschlagen writes the working copy w_ to the fields and lesen
 * reads the amounts back, while the bank's ID is held in w_ alone and its text is looked up by
 * callback. A change of bank passes through ShowUWBankverbindung, which also decides whether
 * saving is allowed. AusbezahlenWaehlen runs the dialog, and AuszahlungsBankWahl supplies a bank
 * chooser that fits it.
 */
#include "accounting/payments/forms/TDlgAusbezahlen.h"

#include "addresses/AddressDetailLink.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vx::accounting::payments::AuszahlenWerte;

namespace {

QLineEdit* betrag(QWidget* parent, const char* name, bool nurLesen) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(nurLesen);
    // A read-only amount takes no focus either, so the keyboard passes over it.
    if (nurLesen)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Empty text and text that is no number both give nullopt, so callers cannot tell them apart.
std::optional<double> zahl(const QLineEdit* e) {
    if (e->text().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = vx::core::DottedTextToFloat(e->text().trimmed(), &ok);
    return ok ? std::optional(v) : std::nullopt;
}

}  // namespace

// Fills in just the credit and the help text; the other values come with Vorschlagen, which
// AusbezahlenWaehlen calls before showing the form. `stellen` is the number of decimals of the
// amounts shown.
TDlgAusbezahlen::TDlgAusbezahlen(bool multiBank, double frei, int stellen, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgAusbezahlen"), parent),
      multiBank_(multiBank),
      frei_(frei),
      stellen_(stellen) {
    setWindowTitle(QLatin1Char(' ') + QGuiApplication::applicationDisplayName());
    setHelpCode(81800);
    setKeyPreview(true);
    LabelHilfe = new QLabel(this);
    LabelHilfe->setObjectName(QStringLiteral("LabelHilfe"));
    LabelHilfe->setWordWrap(true);
    auto* kopf = new QLabel(QStringLiteral("Guthaben Ausbezahlen"), this);
    kopf->setObjectName(QStringLiteral("LabelHeadline"));
    EditGuthaben = betrag(this, "EditGuthaben", true);
    EditUWBetrag = betrag(this, "EditUWBetrag", false);
    EditUWVersand = betrag(this, "EditUWVersand", false);
    EditUWSumme = betrag(this, "EditUWSumme", true);
    EditBankverbindung = new QLineEdit(this);
    EditBankverbindung->setObjectName(QStringLiteral("EditBankverbindung"));
    EditBankverbindung->setReadOnly(true);
    ButtonUWBank = new QPushButton(QStringLiteral("..."), this);
    ButtonUWBank->setObjectName(QStringLiteral("ButtonUWBank"));
    ButtonUWBank->setToolTip(QStringLiteral("Bankverbindung zur Überweisung zuweisen [F5]"));
    ButtonUWBank->setAutoDefault(false);
    ButtonDelBank = new QPushButton(QStringLiteral("X"), this);
    ButtonDelBank->setObjectName(QStringLiteral("ButtonDelBank"));
    ButtonDelBank->setAutoDefault(false);
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setAutoDefault(false);
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(ButtonUWBank, &QPushButton::clicked, this,
                           [this] { ButtonUWBankClick(); });
    vx::ui::connectGuarded(ButtonDelBank, &QPushButton::clicked, this,
                           [this] { ButtonDelBankClick(); });
    // textEdited reports typing, not setText. With textChanged, the first setText in Vorschlagen
    // would already run lesen and take the old shipping text into w_.
    for (QLineEdit* e : {EditUWBetrag, EditUWVersand})
        connect(e, &QLineEdit::textEdited, this, [this] { summeZeigen(); });

    auto* oben = new QGridLayout;
    oben->addWidget(new QLabel(QStringLiteral("Guthaben"), this), 0, 0);
    oben->addWidget(EditGuthaben, 0, 1);
    oben->addWidget(new QLabel(QStringLiteral("Betrag Rückzahlung"), this), 1, 0);
    oben->addWidget(EditUWBetrag, 1, 1);
    // Everything below the amount belongs to the transfer; one bank per address hides it.
    bankTeil_ = new QWidget(this);
    bankTeil_->setObjectName(QStringLiteral("PanelBank"));
    auto* unten = new QGridLayout(bankTeil_);
    unten->setContentsMargins(0, 0, 0, 0);
    unten->addWidget(new QLabel(QStringLiteral("zzgl. Versandkosten"), bankTeil_), 0, 0);
    unten->addWidget(EditUWVersand, 0, 1, 1, 3);
    unten->addWidget(new QLabel(QStringLiteral("Auszahlungs-Summe"), bankTeil_), 1, 0);
    unten->addWidget(EditUWSumme, 1, 1, 1, 3);
    unten->addWidget(new QLabel(QStringLiteral("Bankverbindung"), bankTeil_), 2, 0);
    unten->addWidget(EditBankverbindung, 2, 1);
    unten->addWidget(ButtonUWBank, 2, 2);
    unten->addWidget(ButtonDelBank, 2, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kopf);
    layout->addWidget(LabelHilfe);
    layout->addLayout(oben);
    layout->addWidget(bankTeil_);
    layout->addLayout(knoepfe);

    bankTeil_->setVisible(multiBank_);
    LabelHilfe->setText(multiBank_ ? QStringLiteral("Haben Sie keine Bankverbindung ausgewählt, "
                                                    "wird der Betrag als \"bar ausgezahlt\" "
                                                    "verbucht.")
                                   : QStringLiteral("Geben Sie den zu erstattenden Betrag ein."));
    EditGuthaben->setText(vx::core::FormatNumber(frei_, stellen_));
    setMinimumWidth(420);
}

// In the call from ButtonSpeichernClick `w` is w_ itself, so w_ must not change before both texts
// are set. summeZeigen then reads the texts back, which leaves w_ with the amounts as displayed: a
// 12.344 shown as 12.34 goes on as 12.34.
void TDlgAusbezahlen::Vorschlagen(const AuszahlenWerte& w) {
    w_ = w;
    EditUWBetrag->setText(vx::core::FormatNumber(w.UWBetrag, stellen_));
    EditUWVersand->setText(w.UWVersand ? vx::core::FormatNumber(*w.UWVersand, stellen_)
                                       : QString());
    summeZeigen();
    ShowUWBankverbindung();
}

// The shipping field sits in the bank part, which is hidden without multiBank_ and could not take
// the focus then.
void TDlgAusbezahlen::formShow() {
    (multiBank_ ? EditUWVersand : EditUWBetrag)->setFocus();
}

// An amount that cannot be read leaves the last one in w_, whereas shipping that cannot be read
// becomes nullopt and counts as 0 in the sum.
void TDlgAusbezahlen::lesen() {
    if (const auto b = zahl(EditUWBetrag))
        w_.UWBetrag = *b;
    w_.UWVersand = zahl(EditUWVersand);
}

// Also refreshes w_ from the fields, on each edit: 50 and 3.50 show 53.50, and with the shipping
// emptied 50.
void TDlgAusbezahlen::summeZeigen() {
    lesen();
    EditUWSumme->setText(vx::core::FormatNumber(w_.UWBetrag + w_.UWVersand.value_or(0), stellen_));
}

void TDlgAusbezahlen::ShowUWBankverbindung() {
    // Saving is blocked only when bankText is asked and does not find the connection. In the other
    // cases, such as no bank chosen, this stays true and the field is just emptied.
    bankGefunden_ = true;
    if (multiBank_ && w_.UWBankverbindungID && bankText) {
        bool gefunden = false;
        EditBankverbindung->setText(bankText(*w_.UWBankverbindungID, gefunden));
        bankGefunden_ = gefunden;
    } else {
        EditBankverbindung->clear();
    }
    ButtonUWBank->setEnabled(bool(bankWaehlen));
    ButtonDelBank->setEnabled(w_.UWBankverbindungID.has_value());
    ButtonSpeichern->setEnabled(bankGefunden_);
}

void TDlgAusbezahlen::ButtonUWBankClick() {
    if (!bankWaehlen)
        return;
    // A cancelled choice or an ID of 0 keeps the bank chosen before.
    if (const std::optional<int> id = bankWaehlen(); id && *id > 0)
        w_.UWBankverbindungID = *id;
    ShowUWBankverbindung();
}

void TDlgAusbezahlen::ButtonDelBankClick() {
    // Without an ID the lookup is skipped, which also lifts the block set by a connection not
    // found.
    w_.UWBankverbindungID.reset();
    ShowUWBankverbindung();
}

bool TDlgAusbezahlen::ButtonSpeichernClick() {
    // A direct call would otherwise get past the block that ShowUWBankverbindung sets by disabling
    // the button.
    if (!ButtonSpeichern->isEnabled())
        return false;
    lesen();
    const QString fehler = vx::accounting::payments::AuszahlenFehler(w_, frei_, stellen_);
    Vorschlagen(w_);
    if (!fehler.isEmpty()) {
        vx::ui::showError(fehler);
        EditUWBetrag->setFocus();
        return false;
    }
    // A No to either question leaves the form open with its entries. Both can come in a row: a
    // partial payout without a bank asks about the part first, then about cash.
    if (vx::accounting::payments::Teilauszahlung(w_, frei_) &&
        !vx::ui::askYesNo(vx::accounting::payments::teilauszahlungFrage()))
        return false;
    if (!w_.UWBankverbindungID && !vx::ui::askYesNo(vx::accounting::payments::barFrage()))
        return false;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

bool TDlgAusbezahlen::formKeyDown(QKeyEvent& event) {
    // The bank field is read-only but can still hold the focus, which F5 requires here.
    if (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier &&
        EditBankverbindung->hasFocus()) {
        ButtonUWBankClick();
        return true;
    }
    return false;
}

std::optional<AuszahlenWerte> AusbezahlenWaehlen(bool multiBank, double frei, int stellen,
                                                 const AuszahlenWerte& w,
                                                 std::function<QString(int, bool&)> bankText,
                                                 QWidget* parent,
                                                 std::function<std::optional<int>()> bankWaehlen) {
    TDlgAusbezahlen dlg(multiBank, frei, stellen, parent);
    // Both callbacks go in before Vorschlagen, whose ShowUWBankverbindung uses them: set later,
    // the bank's text would be empty and the choose button disabled.
    dlg.bankText = std::move(bankText);
    dlg.bankWaehlen = std::move(bankWaehlen);
    dlg.Vorschlagen(w);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.werte();
}

// `adresseId` is fixed now, while the data module and its table are looked up at each call.
// `owner` is kept as a bare pointer and has to live as long as the returned function is used.
std::function<std::optional<int>()> AuszahlungsBankWahl(int adresseId, QWidget* owner) {
    return [adresseId, owner]() -> std::optional<int> {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TBankverbindungen || adresseId <= 0)
            return std::nullopt;
        vx::db::Table& bank = *dm->TBankverbindungen;
        const bool offen = bank.isOpen();
        // bankverbindungenZeigen then finds the table open and does not close it, so closing is
        // left to this function.
        if (!offen)
            bank.open();
        std::optional<QString> key;
        {
            // Lives only for the pick and is gone before the table may be closed under it.
            const vx::addresses::AddressDetailRange nurAdresse(bank, adresseId);
            key =
                vx::ui::catalogue().pick(QStringLiteral("BankverbindungWaehlen"),
                                         {owner, true, {{QStringLiteral("adresseId"), adresseId}}});
        }
        if (!offen)
            bank.close();
        // Text that is no number converts to 0 and counts as nothing chosen.
        if (!key || key->toInt() <= 0)
            return std::nullopt;
        return key->toInt();
    };
}
