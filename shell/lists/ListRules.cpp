/*
 * Puts the event handlers on the master-data tables of the data module: defaults and user stamps,
 * checks before saving, link checks and change protocols. install clears earlier handlers, lets
 * one installer per table assign new ones and finally wraps the beforePost of the keyed tables in
 * a check for a missing key. Some saves span several events and keep their state in this object,
 * such as the old and new key of a text block or the transaction around deleting a cost centre.
 * Several handlers capture this object and reach the data module and the hooks through it, so it
 * has to live as long as the tables fire events.
 */
#include "shell/lists/ListRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/AuditStamp.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/SearchCodes.h"

#include <algorithm>

namespace vx::shell {

namespace {

using db::Table;

// Leaves the running table event with db::Aborted once the message has been shown, so a handler
// needs no return after calling it.
[[noreturn]] void listRulesRefuse(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}

// Empty for a blank field; the value rounded to two places otherwise.
void roundTwo(db::Field& f) {
    if (!f.isNull())
        f.setValue(core::RundeWert(2, f.asFloat()));
}

void addCalculated(Table& t, const char* name, db::FieldType type, int size) {
    // An existing field is kept, which lets install run again without adding it twice.
    if (!t.findField(QString::fromLatin1(name)))
        t.addCalculatedField(QString::fromLatin1(name), type, size);
}

// The names of the employees who created and last changed the record.
void addAuditNames(Table& t, Table* benutzer) {
    if (!benutzer)
        return;
    // "Erfasst" gives the field ErfasstBenutzerName, which looks up ErfasstBenutzerID in the ID
    // column of the user table and shows the Name found there; "Geaendert" works the same way.
    for (const char* which : {"Erfasst", "Geaendert"}) {
        const QString name = QString::fromLatin1(which) + QStringLiteral("BenutzerName");
        if (!t.findField(name))
            t.addLookupField(name, db::FieldType::String, 44,
                             {benutzer, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                              QStringLiteral("ID"), QStringLiteral("Name")});
    }
}

}  // namespace

ListRules::ListRules(TDatenModul& dm, ListRuleHooks hooks) : dm_(dm), hooks_(std::move(hooks)) {}

ListRules::~ListRules() {
    // The comparison cursors go with this object: the tables stop following them.
    for (Table* t : protocolTables_)
        core::TableRules(*t).removeChangeProtocol();
}

void ListRules::install() {
    // A fresh start on every table, so that installing again wraps nothing twice.
    for (Table* t : {dm_.TAnreden, dm_.TWaehrungen, dm_.TMwStSaetze, dm_.TZahlungsbedingungen,
                     dm_.TLieferbedingungen, dm_.TLaender, dm_.TPreiseinheiten, dm_.TTextbausteine,
                     dm_.TSuchCode, dm_.TProjekte, dm_.TKostenstellen}) {
        // onNewRecord and beforePost are not reset here: the installers of this class assign both
        // outright and so replace whatever was there.
        t->beforeInsert = nullptr;
        t->beforeEdit = nullptr;
        t->afterInsert = nullptr;
        t->afterEdit = nullptr;
        t->beforeDelete = nullptr;
        t->afterPost = nullptr;
        t->afterDelete = nullptr;
        t->onDeleteError = nullptr;
        t->onPostError = &TDatenModul::TAnredenPostError;
    }
    for (Table* t : {dm_.TAnreden, dm_.TWaehrungen, dm_.TMwStSaetze, dm_.TZahlungsbedingungen,
                     dm_.TLieferbedingungen, dm_.TLaender, dm_.TPreiseinheiten, dm_.TTextbausteine,
                     dm_.TSuchCode, dm_.TWarengruppen, dm_.TProjekte, dm_.TKostenstellen})
        addAuditNames(*t, dm_.TBenutzerLink);
    // These calls have to come before requireKey. They assign beforePost directly, so in the other
    // order they would overwrite the key check.
    installAnreden();
    installWaehrungen();
    installMwStSaetze();
    installZahlungsbedingungen();
    installLieferbedingungen();
    installLaender();
    installPreiseinheiten();
    installTextbausteine();
    installSuchCodeRules(*dm_.TSuchCode);
    installProjekte();
    installKostenstellen();
    // The user types these keys; a row without one could never be found again.
    for (const auto& [t, field] : {std::pair{dm_.TAnreden, "IDa"},
                                   {dm_.TWaehrungen, "IDa"},
                                   {dm_.TMwStSaetze, "ID"},
                                   {dm_.TZahlungsbedingungen, "IDa"},
                                   {dm_.TLieferbedingungen, "IDa"},
                                   {dm_.TLaender, "IDa"},
                                   {dm_.TPreiseinheiten, "IDa"},
                                   {dm_.TTextbausteine, "IDa"},
                                   {dm_.TSuchCode, "CodeIDa"},
                                   {dm_.TWarengruppen, "IDa"},
                                   {dm_.TKostenstellen, "ID"}})
        requireKey(*t, QString::fromLatin1(field));
}

void ListRules::requireKey(Table& t, const QString& field) {
    // The handler already on the table moves into the new one and runs after the key check, so the
    // table's own rules are not reached when the key is missing.
    auto rules = std::move(t.beforePost);
    t.beforePost = [rules = std::move(rules), field](Table& r) {
        const db::Field& key = r.fieldByName(field);
        // A key made up only of spaces counts as missing too.
        if (key.isNull() || key.asString().trimmed().isEmpty())
            listRulesRefuse(key.dataType() == db::FieldType::String
                                ? QStringLiteral("Geben Sie eine Kennung ein!")
                                : QStringLiteral("Geben Sie eine Nummer ein!"));
        // A table may have had no handler of its own, and an empty one must not be called.
        if (rules)
            rules(r);
    };
}

void ListRules::linkCheck(Table& t, core::RecordKind kind) {
    // The hook is asked when the check runs. Without a hook the answer is false, which means that
    // no links stand in the way.
    core::TableRules(t).linkCheck(kind, [this](int code, Table& self) {
        return hooks_.checkLinks && hooks_.checkLinks(code, self);
    });
}

void ListRules::protocol(Table& t, core::RecordKind kind, bool onEdit) {
    if (!hooks_.protocol)
        return;
    // The condition is a function, so whether edits are stamped is asked again each time instead
    // of being fixed at installation.
    core::TableRules(t).changeProtocol(
        kind, *hooks_.protocol,
        {onEdit, true, [](Table&) { return core::auditSwitch().EditStamped; }});
    // A repeated install must not list the table twice, since the destructor takes the protocol
    // off once per entry.
    if (std::find(protocolTables_.begin(), protocolTables_.end(), &t) == protocolTables_.end())
        protocolTables_.push_back(&t);
}

void ListRules::installAnreden() {
    Table& t = *dm_.TAnreden;
    t.onNewRecord = [](Table& r) {
        r.fieldByName(QStringLiteral("PaarAnrede")).setValue(false);
        core::SetNewUser(r);
    };
    // The handler has no state test, so it runs for new and changed records alike. Most installers
    // below use the same pair: SetNewUser when a record is created, SetEditUser when it is saved.
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
    linkCheck(t, core::RecordKind::Anrede);
    protocol(t, core::RecordKind::Anrede, true);
}

void ListRules::installWaehrungen() {
    Table& t = *dm_.TWaehrungen;
    t.onNewRecord = [](Table& r) { core::SetNewUser(r); };
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
    linkCheck(t, core::RecordKind::Waehrung);
    protocol(t, core::RecordKind::Waehrung, true);
}

void ListRules::installMwStSaetze() {
    Table& t = *dm_.TMwStSaetze;
    t.onNewRecord = [](Table& r) { core::SetNewUser(r); };
    // Refusing at the start of an insert or edit spares the user from typing a record that could
    // not be saved. Both handlers ask for the same right.
    t.beforeInsert = [](Table&) {
        if (!core::BenutzerRechte().DarfBenutzerBearbeiten)
            listRulesRefuse(QStringLiteral("Sie dürfen keine Umsatzsteuersätze anlegen!"));
    };
    t.beforeEdit = [](Table&) {
        if (!core::BenutzerRechte().DarfBenutzerBearbeiten)
            listRulesRefuse(QStringLiteral("Sie dürfen keine Umsatzsteuersätze ändern!"));
    };
    t.beforePost = [](Table& r) {
        core::SetEditUser(r);
        const db::Field& id = r.fieldByName(QStringLiteral("ID"));
        // A null number is left alone here because the wrapping key check runs first and has
        // already refused it.
        if (!id.isNull() && id.asInteger() < 0)
            listRulesRefuse(
                QStringLiteral("Die Nummer eines Umsatzsteuersatzes muss positiv sein!"));
    };
    protocol(t, core::RecordKind::MwStSatz, true);
}

QString ListRules::zahlArtText(int bankeinzug) {
    switch (bankeinzug) {
        case 1:
            return QStringLiteral("Bankeinzug");
        case 2:
            return QStringLiteral("Kreditkarte");
        case 3:
            return QStringLiteral("Vorkasse");
        // New records start with 0 and therefore read "normal", as does any number outside 1 to 3.
        default:
            return QStringLiteral("normal");
    }
}

void ListRules::zahlungsbedingungVorSpeichern(Table& t) {
    core::SetEditUser(t);
    db::Field& skonto = t.fieldByName(QStringLiteral("SkontoProzent"));
    if (!skonto.isNull()) {
        // Anything below 0.01 means no discount and is stored as null; other values are rounded,
        // so 2.126 becomes 2.13. This has to happen first because the check of the days below uses
        // null as its sign for "no discount".
        if (skonto.asFloat() < 0.01)
            skonto.clear();
        else
            roundTwo(skonto);
    }
    db::Field& skontoTage = t.fieldByName(QStringLiteral("SkontoTage"));
    db::Field& nettoTage = t.fieldByName(QStringLiteral("NettoTage"));
    // Direct debit, credit card and prepayment (1 to 3) have no net days, so the field is emptied
    // and the comparison of the two periods is skipped.
    if (t.fieldByName(QStringLiteral("Bankeinzug")).asInteger() > 0) {
        nettoTage.clear();
    } else {
        // Discount days mean nothing without a discount; emptying them also keeps them out of the
        // comparison that follows.
        if (skonto.isNull())
            skontoTage.clear();
        // Equal periods are refused as well: 14 discount days with 14 net days fail, 10 with 30
        // pass.
        if (!skontoTage.isNull() && skontoTage.asInteger() >= nettoTage.asInteger())
            listRulesRefuse(
                QStringLiteral("Die Skonto-Tage müssen weniger als die Netto-Tage betragen!"));
    }
    roundTwo(t.fieldByName(QStringLiteral("Prozent1")));
    roundTwo(t.fieldByName(QStringLiteral("Prozent2")));
}

void ListRules::installZahlungsbedingungen() {
    Table& t = *dm_.TZahlungsbedingungen;
    // The field has to exist before the handler below is used, because that handler fetches it by
    // name to fill it.
    addCalculated(t, "ZahlArt", db::FieldType::String, 20);
    t.onCalcFields = [](Table& r) {
        r.fieldByName(QStringLiteral("ZahlArt"))
            .setValue(zahlArtText(r.fieldByName(QStringLiteral("Bankeinzug")).asInteger()));
    };
    t.onNewRecord = [](Table& r) {
        r.fieldByName(QStringLiteral("Bankeinzug")).setValue(0);
        r.fieldByName(QStringLiteral("Abschlaege")).setValue(false);
        r.fieldByName(QStringLiteral("Runden")).setValue(0);
        core::SetNewUser(r);
    };
    t.beforePost = &ListRules::zahlungsbedingungVorSpeichern;
    linkCheck(t, core::RecordKind::Zahlungsbedingung);
    protocol(t, core::RecordKind::Zahlungsbedingung, true);
}

void ListRules::installLieferbedingungen() {
    Table& t = *dm_.TLieferbedingungen;
    addCalculated(t, "VersandGrid", db::FieldType::String, 1);
    addCalculated(t, "OptionText", db::FieldType::String, 50);
    t.onCalcFields = [this](Table& r) {
        r.fieldByName(QStringLiteral("VersandGrid"))
            .setValue(r.fieldByName(QStringLiteral("Versand")).asInteger() == 1
                          ? QStringLiteral("X")
                          : QString());
        const QString option = r.fieldByName(QStringLiteral("OptionIDa")).asString();
        // Kind 25 is the "Druck-Option" list. While the link table is closed the text stays blank
        // instead of a lookup being tried on it.
        r.fieldByName(QStringLiteral("OptionText"))
            .setValue(dm_.TELLink->isOpen() ? eingabeListeText(*dm_.TELLink, 25, option)
                                            : QString());
    };
    t.onNewRecord = [](Table& r) {
        r.fieldByName(QStringLiteral("Versand")).setValue(0);
        core::SetNewUser(r);
    };
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
    protocol(t, core::RecordKind::Lieferbedingung, true);
}

void ListRules::installLaender() {
    Table& t = *dm_.TLaender;
    addCalculated(t, "OptionText", db::FieldType::String, 50);
    t.onCalcFields = [this](Table& r) {
        const QString option = r.fieldByName(QStringLiteral("OptionIDa")).asString();
        // With the link table open, a missing code gives a blank text and a code without an entry
        // reads "- unbekannt -".
        r.fieldByName(QStringLiteral("OptionText"))
            .setValue(dm_.TELLink->isOpen() ? eingabeListeText(*dm_.TELLink, 25, option)
                                            : QString());
    };
    t.onNewRecord = [](Table& r) {
        r.fieldByName(QStringLiteral("EGLand")).setValue(false);
        r.fieldByName(QStringLiteral("SonderLand")).setValue(false);
        core::SetNewUser(r);
    };
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
    linkCheck(t, core::RecordKind::Land);
    protocol(t, core::RecordKind::Land, true);
}

void ListRules::installPreiseinheiten() {
    Table& t = *dm_.TPreiseinheiten;
    t.onNewRecord = [](Table& r) { core::SetNewUser(r); };
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
}

void ListRules::installTextbausteine() {
    Table& t = *dm_.TTextbausteine;
    t.onNewRecord = [](Table& r) { core::SetNewUser(r); };
    // Clearing the old key keeps one remembered from an earlier edit from being taken for the
    // previous key of this new record.
    t.afterInsert = [this](Table&) { AlterTextbausteinIDa.clear(); };
    t.afterEdit = [this](Table& r) {
        // Remembers the key before the user can change it. If "AGB" is edited to "AGB2", afterPost
        // finds the two different and moves the translations from "AGB" to "AGB2".
        AlterTextbausteinIDa = r.fieldByName(QStringLiteral("IDa")).asString();
    };
    t.beforePost = [this](Table& r) {
        NeuerTextbausteinIDa = r.fieldByName(QStringLiteral("IDa")).asString();
        core::SetEditUser(r);
    };
    t.afterPost = [this](Table&) {
        // Translations move only after the text block itself has been saved, so a refused post
        // leaves them under the old key. A new record has an empty old key and moves nothing.
        if (!AlterTextbausteinIDa.isEmpty() && AlterTextbausteinIDa != NeuerTextbausteinIDa &&
            dm_.TSprachen->isOpen())
            SprachTexteUmschluesseln(*dm_.TSprachen, kSpracheTextbaustein, AlterTextbausteinIDa,
                                     NeuerTextbausteinIDa);
        if (textbausteinGespeichert)
            textbausteinGespeichert();
    };
}

QString ListRules::projektNummer(int adresseId, int lfdNummer) {
    // Address -1 stands for a project without an address prefix: number 7 then reads "7", while
    // address 4711 with number 3 reads "4711 - 3".
    if (adresseId == -1)
        return QString::number(lfdNummer);
    return QString::number(adresseId) + QStringLiteral(" - ") + QString::number(lfdNummer);
}

void ListRules::installProjekte() {
    Table& t = *dm_.TProjekte;
    addCalculated(t, "Nummer", db::FieldType::String, 30);
    addCalculated(t, "StatusText", db::FieldType::String, 10);
    t.onCalcFields = [](Table& r) {
        // During an insert the running number is still the 0 set in onNewRecord, so no number is
        // composed from it yet.
        if (r.state() != db::State::Insert)
            r.fieldByName(QStringLiteral("Nummer"))
                .setValue(projektNummer(r.fieldByName(QStringLiteral("AdresseID")).asInteger(),
                                        r.fieldByName(QStringLiteral("LfdNummer")).asInteger()));
        r.fieldByName(QStringLiteral("StatusText"))
            .setValue(r.fieldByName(QStringLiteral("Status")).asInteger() == 0
                          ? QStringLiteral("aktiv")
                          : QStringLiteral("erledigt"));
    };
    t.onNewRecord = [](Table& r) {
        r.fieldByName(QStringLiteral("AdresseID")).setValue(listenEinstellungen().ProjektAdresseID);
        // 0 marks a project as not numbered yet; beforePost replaces it with the next number of
        // the address.
        r.fieldByName(QStringLiteral("LfdNummer")).setValue(0);
        r.fieldByName(QStringLiteral("Datum")).setValue(QDate::currentDate());
        r.fieldByName(QStringLiteral("Status")).setValue(0);
        core::SetNewUser(r);
    };
    t.beforePost = [this](Table& r) {
        core::SetEditUser(r);
        if (hooks_.projektDatumTexte) {
            // Without the hook, or when it returns nothing, the dates already in the record stay
            // as they are.
            if (const auto texts = hooks_.projektDatumTexte()) {
                for (const auto& [name, text, mode] :
                     {std::tuple{"Datum", texts->first, 0}, {"Submission", texts->second, 1}}) {
                    std::optional<QDate> date;
                    core::ValidateDateText(text, date, mode);
                    // A text that yields no date empties the field instead of leaving the earlier
                    // date in it.
                    r.fieldByName(QString::fromLatin1(name))
                        .setValue(date ? QVariant(*date) : QVariant());
                }
            }
        }
        db::Field& lfd = r.fieldByName(QStringLiteral("LfdNummer"));
        // A project that already has a number keeps it when it is saved again.
        if (lfd.asInteger() != 0)
            return;
        Table& link = *dm_.TProjekteLink;
        // The numbers are read through the link cursor, so the table being posted is not moved. It
        // is opened on first need, in the folder of the record.
        if (!link.isOpen()) {
            link.setFolder(r.folder());
            link.open();
        }
        const int adresse = r.fieldByName(QStringLiteral("AdresseID")).asInteger();
        db::ViewGuard guard(link);
        link.setIndexName(QStringLiteral("AdresseIdx"));
        link.setRange({adresse}, {adresse});
        // Taking the last row as the highest number relies on AdresseIdx sorting the projects of
        // an address by LfdNummer. With 1, 2 and 5 present the new project gets 6, so gaps are not
        // filled; the first project of an address gets 1.
        link.last();
        const int highest =
            link.isEmpty() ? 0 : link.fieldByName(QStringLiteral("LfdNummer")).asInteger();
        lfd.setValue(highest + 1);
    };
    linkCheck(t, core::RecordKind::Projekt);
}

void ListRules::installKostenstellen() {
    Table& t = *dm_.TKostenstellen;
    // The old one's handlers go before the new one puts its own under the same name.
    kostenstelleDelete_.reset();
    kostenstelleDelete_ =
        std::make_unique<core::SaveTransaction>(t, QStringLiteral("Kostenstelle.loeschen"));
    t.onNewRecord = [this](Table& r) {
        r.fieldByName(QStringLiteral("StundensatzErhoehend")).setValue(true);
        r.fieldByName(QStringLiteral("Art")).setValue(0);
        r.fieldByName(QStringLiteral("OhneAuftrag")).setValue(false);
        // The client is read when the record is created, so a change of client after installation
        // is taken into account.
        r.fieldByName(QStringLiteral("MandantID")).setValue(dm_.Mandant.ID);
        core::SetNewUser(r);
    };
    t.beforePost = [](Table& r) { core::SetEditUser(r); };
    t.beforeDelete = [this](Table& r) {
        // Whatever can refuse the delete without changing data is asked before the transaction
        // begins, so these exits need no rollback. The order is user right, links to the record,
        // then the switch and the hook that the delete depends on.
        if (!core::CheckBenutzerRecht(*dm_.TBenutzerLink))
            throw db::Aborted();
        if (hooks_.checkLinks &&
            hooks_.checkLinks(core::recordKindCode(core::RecordKind::Kostenstelle), r))
            throw db::Aborted();
        if (!core::switches().System.ArbVorgaenge || !hooks_.kostAvgLoeschen)
            throw db::Aborted();
        kostenstelleDelete_->begin();
        try {
            // A false result is turned into an exception so that it takes the same path as a
            // failure inside the hook: roll back, then pass the exception on, which keeps the cost
            // centre itself from being deleted.
            if (!hooks_.kostAvgLoeschen(r.fieldByName(QStringLiteral("ID")).asInteger()))
                throw db::Aborted();
        } catch (...) {
            kostenstelleDelete_->rollback();
            throw;
        }
    };
    // The commit waits until the record is gone, so the hook's changes and the delete are stored
    // together.
    t.afterDelete = [this](Table&) { kostenstelleDelete_->commit(); };
}

}  // namespace vx::shell
