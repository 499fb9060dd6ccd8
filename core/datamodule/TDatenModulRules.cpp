// The record rules, counters and held settings the data module owns for its tables.

#include "core/datamodule/TDatenModul.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/ClientSettingsNumbers.h"
#include "core/datamodule/DatenModulTabellen.h"
#include "core/employees/EmployeeRules.h"
#include "core/protocol/FieldProtocol.h"
#include "core/protocol/ProtocolSave.h"
#include "core/records/AuditStamp.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/records/NumberRanges.h"
#include "core/records/TableRules.h"
#include "core/records/UtilityRoutines.h"
#include "core/schema/CreateActions.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"

#include <optional>

using namespace vx;
using namespace vx::core;

namespace {

constexpr int kMandantenKind = recordKindCode(RecordKind::Mandant);

}  // namespace

void TDatenModul::installRecordRules() {
    releaseRecordRules();

    // Tables whose records carry nothing but the shared stamps. The owners of the master lists
    // may set richer rules over these later.
    for (db::Table* t : {TMwStSaetze, TWaehrungen, TTextbausteine, TPreiseinheiten,
                         TAdresseStichworte, TAdresseStichworteLink})
        TableRules(*t).auditStamps();
    // Their new records are made by the language-text and article rules; the edit stamp is
    // the shared one.
    for (db::Table* t : {TSprachen, TArtikelSprachen})
        TableRules(*t).editStamp();
    // Rows of the protocol and the extra fields: who and when, with the time, also on a
    // change.
    TExtraFelderLink->onNewRecord = [](db::Table& t) { SetAuditFieldsNow(t, false); };
    TExtraFelderLink->beforePost = [](db::Table& t) {
        if (t.state() == db::State::Edit)
            SetAuditFieldsNow(t, false);
    };

    // The rules copy their hooks when installed; these look the installed ones up when they
    // run, so a module that installs its part after the data module's start is still heard.
    NummernKontext nummern;
    nummern.belegArtName = [this](int gruppe) -> QString {
        return hooks_.belegArtName ? hooks_.belegArtName(gruppe) : QString();
    };
    numberRanges_ = std::make_unique<NumberRanges>(*TMandantNummern, std::move(nummern));
    TMandantNummern->onNewRecord = &NumberRanges::newRecord;
    TMandantNummern->beforePost = &NumberRanges::beforePost;
    refreshNumberContext(false);

    copyView_ = std::make_unique<BelegCopyView>(*db_);

    const TDatenModulIni* ini = DatenModulIni();
    fieldProtocol_.reset();
    if (ini && ini->System.Protokoll)
        fieldProtocol_ = std::make_unique<FieldProtocol>(*TExtraFelderLink);

    ClientRuleHooks clientHooks;
    clientHooks.currencyDecimals = [this] { return Mandant.NachKommaWaehrung; };
    clientHooks.eigeneDatenbankInList = [this]() -> std::optional<bool> {
        return hooks_.eigeneDatenbankInList ? hooks_.eigeneDatenbankInList() : std::nullopt;
    };
    clientHooks.showBarcodeSettings = [this] {
        if (hooks_.showBarcodeSettings)
            hooks_.showBarcodeSettings();
    };
    clientHooks.checkLinks = [this](int recordKind, int id) {
        return hooks_.checkLinks && hooks_.checkLinks(recordKind, id);
    };
    clientRules_ = std::make_unique<ClientRules>(*this, std::move(clientHooks));
    clientRules_->install();
    // After the client rules: the protocol wraps their events and runs after their refusals.
    if (fieldProtocol_)
        mandantenProtocol_ =
            installFieldProtocol(*TMandanten, kMandantenKind, *TReport, *fieldProtocol_, true, true,
                                 [](db::Table&) { return auditSwitch().EditStamped; });

    EmployeeRuleHooks employeeHooks;
    employeeHooks.link = TBenutzerLink;
    employeeHooks.protocol = fieldProtocol_.get();
    employeeHooks.nextEmployeeNumber = [this]() -> std::optional<int> {
        const int n =
            numberRanges_->NummerVergeben(NummerZiehen, NummernMitarbeiter, 1, Clock::today());
        return n < 0 ? std::nullopt : std::optional<int>(n);
    };
    employeeHooks.currencyDecimals = [this] { return Mandant.NachKommaWaehrung; };
    employeeHooks.stampEdit = [](db::Table& t) {
        SetEditUser(t);
        return auditSwitch().EditStamped;
    };
    employeeHooks.openWiki = [this] {
        if (hooks_.openWiki)
            hooks_.openWiki();
    };
    employeeHooks.birthdayList = [this](int id, bool melden, const QDate& tag,
                                        const QString& name) {
        if (hooks_.birthdayList)
            hooks_.birthdayList(id, melden, tag, name);
    };
    employeeHooks.phoneSnapshot = [this](db::Table& t) -> QString {
        return hooks_.phoneSnapshot ? hooks_.phoneSnapshot(t) : QString();
    };
    employeeHooks.updatePhoneIndex = [this](int id, const QString& snapshot, bool added) {
        if (hooks_.updatePhoneIndex)
            hooks_.updatePhoneIndex(id, snapshot, added);
    };
    employeeState_ = installEmployeeRules(*TBenutzer, std::move(employeeHooks));

    // The other subsystems' tables.
    for (size_t i = 0; i < subsystemTables_.size(); ++i) {
        if (subsystemTables_[i].rules)
            subsystemTables_[i].rules(*this, *subsystemObjects_[i]);
    }

    // The first employee and the first client of a new database get a new record's defaults.
    createActions_->benutzerNewRecord = &TBenutzerNewRecord;
    createActions_->mandantenNewRecord = &TMandantenNewRecord;
}

void TDatenModul::releaseRecordRules() {
    if (createActions_) {
        createActions_->benutzerNewRecord = nullptr;
        createActions_->mandantenNewRecord = nullptr;
    }
    copyView_.reset();
    mandantenProtocol_.reset();
    clientRules_.reset();
    employeeState_.reset();
    numberRanges_.reset();
}

void TDatenModul::refreshNumberContext(bool settingsLoaded) {
    if (!numberRanges_)
        return;
    NummernKontext context = numberRanges_->context();  // keeps the document kinds' names
    context.mandantId = Mandant.ID;
    context.adressMandantId = settingsLoaded ? Mandant.AdressMandantID : -1;
    context.kontenMitPruefziffer =
        settingsLoaded && Mandant.FibuFormat == 3 && Mandant.FibuVarialKontoInkl;
    numberRanges_->setContext(context);
}

ClientSettings* vx::core::clientSettings() {
    TDatenModul* dm = DatenModul();
    return dm ? &dm->clientSettings() : nullptr;
}

bool TDatenModul::SetEinstellungen(bool terminalModus, TableByObject more) {
    if (!db_ || !TMandanten)
        return false;
    std::optional<ClientSettingsNumbers> numbers;
    if (numberRanges_)
        numbers.emplace(*numberRanges_);
    const bool ok = settings_->SetEinstellungen(clientSettingsTables(*this, std::move(more)),
                                                ClientSettingsEnvironment::current(terminalModus),
                                                numbers ? &*numbers : nullptr);
    // Also after a false result: the values loaded are in force.
    refreshNumberContext(true);
    return ok;
}
