/*
 * Registers the two bank lists as windows, pickers and a command, and runs them. Both show
 * functions follow one path: they clear the form class's TakeResult, prepare the data module's
 * table, let runListSelection show the list, undo the preparation and turn the ID left in
 * TakeResult into the answer. A nullopt means that nothing was taken.
 */
#include "accounting/payments/forms/BankenRegistration.h"

#include "accounting/payments/forms/TFormBankverbindungen.h"
#include "accounting/payments/forms/TFormMandantBanken.h"
#include "addresses/BankAccountRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/forms/ListSelection.h"

#include <QPointer>

namespace vx::accounting::payments {

namespace {

const QString kBankTake = QStringLiteral("Bankverbindung auswählen");
const QString kBankGlobal = QStringLiteral("Bankverbindungen");
const QString kMandantTake = QStringLiteral("Mandant Bankverbindung auswählen ...");
const QString kMandantGlobal = QStringLiteral("Mandant Bankverbindungen");

// QPointer turns null by itself when its window is deleted, so no dangling pointer reaches
// runListSelection.
QPointer<TFormBankverbindungen> FormBankverbindungen;
QPointer<TFormMandantBanken> FormMandantBanken;

std::optional<QString> bankGewaehlt(int id) {
    return id > 0 ? std::optional<QString>(QString::number(id)) : std::nullopt;
}

// The connections `Bankverbindungen` shows, opened for the list's time when closed; new ones
// belong to `adresseId` (0: the current address).
std::optional<QString> bankverbindungenZeigen(addresses::BankAccountRules* regeln, QWidget* control,
                                              bool takeMode, int adresseId) {
    // TakeResult is shared by all calls; an ID left by an earlier pick could otherwise be returned
    // as this one's.
    TFormBankverbindungen::TakeResult = 0;
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBankverbindungen)
        return std::nullopt;
    db::Table& t = *dm->TBankverbindungen;
    // The destructor puts the preset address back on each way out, an exception included, and
    // closes the table only if this call opened it.
    struct Zurueck {
        db::Table& t;
        bool offen;
        addresses::BankAccountRules* regeln;
        int preset;
        ~Zurueck() {
            if (regeln)
                regeln->setPresetAdresse(preset);
            if (!offen && t.isOpen())
                t.close();
        }
    } zurueck{t, t.isOpen(), regeln, regeln ? regeln->presetAdresse() : 0};
    if (!zurueck.offen)
        t.open();
    if (regeln && adresseId > 0)
        regeln->setPresetAdresse(adresseId);
    shell::runListSelection(FormBankverbindungen, control, takeMode, kBankTake, kBankGlobal);
    return bankGewaehlt(TFormBankverbindungen::TakeResult);
}

// The active client's accounts; the account taken stays the current one of `MandantBanken`.
std::optional<QString> mandantBankenZeigen(QWidget* control, bool takeMode) {
    TFormMandantBanken::TakeResult = 0;
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TMandanten || !dm->TMandantBanken || !dm->TMandantBanken->isOpen())
        return std::nullopt;
    const int mandant = dm->Mandant.ID;
    db::Table& m = *dm->TMandanten;
    if (m.isOpen() && (m.isEmpty() || m.fieldByName(QStringLiteral("ID")).asInteger() != mandant))
        m.locate(QStringLiteral("ID"), {mandant});
    db::Table& banken = *dm->TMandantBanken;
    {
        // The accounts of the other clients share the table: the list shows this client's.
        const db::ViewGuard zurueck(banken);
        // The index is changed before the range is set, since the range's one value is to be
        // matched as a client ID; equal ends keep just that client's accounts.
        banken.setMasterSource(nullptr);
        banken.setIndexName(QString());
        banken.setRange({mandant}, {mandant});
        shell::runListSelection(FormMandantBanken, control, takeMode, kMandantTake, kMandantGlobal);
    }
    const int id = TFormMandantBanken::TakeResult;
    // The guard's block has ended, so the record is sought in the table's restored view and stays
    // current afterwards. A table that is being edited is not moved.
    if (id > 0 && banken.state() == db::State::Browse)
        banken.locate(QStringLiteral("MandantID;ID"), {mandant, id});
    return bankGewaehlt(id);
}

// Names the entry after the form class through its meta object; the factory needs an F that can be
// built without arguments.
template <class F>
ui::WindowEntry bankWindow(const QString& take, const QString& global) {
    const QString name = QLatin1String(F::staticMetaObject.className());
    return {name, 0, take, global, [](ui::WindowContext&) { return std::make_unique<F>(); }};
}

}  // namespace

void registerBanken(ui::Catalogue& c, std::function<addresses::BankAccountRules*()> kontenRegeln) {
    c.addWindow(bankWindow<TFormBankverbindungen>(kBankTake, kBankGlobal));
    c.addWindow(bankWindow<TFormMandantBanken>(kMandantTake, kMandantGlobal));
    // The rules are asked for at each pick, not at registration, so they may come into being or
    // change in between.
    c.addPicker(QStringLiteral("BankverbindungWaehlen"), [regeln = std::move(kontenRegeln)](
                                                             const ui::PickRequest& r) {
        // A request without `adresseId` yields 0 here, which leaves the preset address as it is.
        return bankverbindungenZeigen(regeln ? regeln() : nullptr, r.control, r.takeMode,
                                      r.args.value(QStringLiteral("adresseId")).toInt());
    });
    c.addPicker(QStringLiteral("MandantBankWaehlen"), [](const ui::PickRequest& r) {
        return mandantBankenZeigen(r.control, r.takeMode);
    });
    c.addCommand(QStringLiteral("Bankverbindungen1"),
                 [](QWidget* origin) { mandantBankenZeigen(origin, false); });
}

}  // namespace vx::accounting::payments
