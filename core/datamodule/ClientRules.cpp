/*
 * Enforces the rules for storing and deleting client records and their bank accounts, and
 * positions the client table on the active client. install() hangs the rules on the events of
 * TMandanten and TMandantBanken; a refusal throws db::Aborted out of the event. The flag
 * dm_.NeuerMandant links three events: afterInsert sets it, afterCancel clears it, and afterPost
 * creates tables only while it is set. Comparisons with other clients run on a second cursor, so
 * the record being edited keeps its place.
 */
#include "core/datamodule/ClientRules.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::core {

namespace {

const QString kClientRulesId = QStringLiteral("ID");
// The same limits serve the range on the table and the check in beforePost, so a number that can
// be saved is also one the list shows. The booking lock's negative IDs fall outside and stay
// hidden.
constexpr int kFirstClient = 1;
constexpr int kLastClient = 9999;

QVariant value(db::Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).value();
}

void set(db::Table& t, const char* field, const QVariant& v) {
    t.fieldByName(QLatin1String(field)).setValue(v);
}

// Callers rely on this not returning and go on without an else. The text is shown before the throw
// because Aborted is given none.
[[noreturn]] void refuse(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}

// Changing any of these in an existing record takes the administrator right; a field added here is
// covered by beforePost as well.
const char* const kFolderFields[] = {"DatenVerzeichnis", "EigeneDatenbank",  "EigeneAdressen",
                                     "EigeneArtikel",    "EigeneMwStSaetze", "HauptMandantID"};

bool folderFieldsChanged(db::Table& t) {
    for (const char* f : kFolderFields) {
        const db::Field& field = t.fieldByName(QLatin1String(f));
        // Compared with the stored value, so a field that was changed and set back counts as
        // unchanged.
        if (field.value() != field.oldValue())
            return true;
    }
    return false;
}

QString resolvedDataFolder(const QString& programDir, const QVariant& datenVerzeichnis) {
    // Cleaning makes different spellings of one folder comparable: "C:/Daten/A/../B" and
    // "C:/Daten/B" both give "C:/Daten/B".
    return QDir::cleanPath(resolveDatenVerzeichnis(programDir, datenVerzeichnis));
}

}  // namespace

bool SetLastMandant(TDatenModul& dm, bool quiet) {
    db::Table& t = *dm.TMandanten;
    // No refresh during an edit or insert, which would disturb the record being entered.
    if (t.state() != db::State::Edit && t.state() != db::State::Insert)
        t.refresh();
    const int id = dm.Mandant.ID;
    if (!t.isEmpty() && t.fieldByName(kClientRulesId).asInteger() == id)
        return true;
    // findKey searches by the current order, which is the ID only while no index is chosen; under
    // another index the record is located by field name.
    const bool found = t.indexName().isEmpty() && t.indexFieldNames().isEmpty()
                           ? t.findKey({id})
                           : t.locate(kClientRulesId, {id});
    if (found)
        return true;
    ReportError(
        QStringLiteral("SetLastMandant"), QString::number(id),
        QStringLiteral("Mandant ") + QString::number(id) + QStringLiteral(" nicht gefunden!"),
        quiet);
    return false;
}

bool CheckHauptmandantAdressen(TDatenModul& dm, int adressMandantId) {
    // The fields below are read from the current record, so the table must stand on the active
    // client first. A missing record gives false as well.
    if (!SetLastMandant(dm, true))
        return false;
    db::Table& t = *dm.TMandanten;
    // A database of its own includes the addresses, so either flag is enough.
    if (value(t, "EigeneDatenbank").toBool() || value(t, "EigeneAdressen").toBool())
        return true;
    ui::showError(QStringLiteral("Diese Funktion kann nur bei einem Hauptmandanten durchgeführt "
                                 "werden!\nSie arbeiten mit dem Adressstamm von Mandant ") +
                  QString::number(adressMandantId) + QLatin1Char('.'));
    return false;
}

// Judges only the values passed in; unlike CheckHauptmandantAdressen it neither reads nor moves
// the client table.
bool CheckHauptmandant(bool eigeneArtikel, int artikelMandantId) {
    if (eigeneArtikel)
        return true;
    ui::showError(QStringLiteral("Diese Funktion kann nur bei einem Hauptmandanten durchgeführt "
                                 "werden!\nSie arbeiten mit dem Artikelstamm von Mandant ") +
                  QString::number(artikelMandantId) + QLatin1Char('.'));
    return false;
}

bool istAdministrator(TDatenModul& dm) {
    const int user = toolsGlobals().CurrentUserID;
    // Tested before the table is touched, so employee 1 keeps the right even while TBenutzerLink
    // is closed.
    if (user == 1)
        return true;
    db::Table* link = dm.TBenutzerLink;
    // Without a usable table or a logged-in user the answer is no, as it is below for an employee
    // who is not found.
    if (!link || !link->isOpen() || user <= 0)
        return false;
    const QVariantList right =
        link->lookup(kClientRulesId, {user}, QStringLiteral("DarfBenutzerBearbeiten"));
    return !right.isEmpty() && right.first().toBool();
}

void TMandantenNewRecord(db::Table& t) {
    // These defaults have to pass beforePost: 2 lies within the allowed decimals for prices (2 to
    // 4), quantities and discounts (0 to 5), and the month 1 below is valid. The barcode
    // terminator "}" must likewise differ from the barcode character "#".
    for (const char* f : {"NachKommaPreis", "NachKommaMenge", "NachKommaRabatt", "ArtikelTyp"})
        set(t, f, 2);
    for (const char* f : {"ListenDrucker", "WirtschaftsJahrMonat"})
        set(t, f, 1);
    for (const char* f :
         {"BriefbogenDruck", "StaffelPreisFrage", "StaffelMengeNetto", "LosPreisVerwendung",
          "SammelDebKto", "BelegBankZuweisen", "BelegKKZuweisen", "InventurStatus",
          "FiBuSchnittstelle", "KontaktForm", "AngebotTerminErledigt", "AngebotTerminBenutzer",
          "Farbe", "UmsatzsteuerSystem"})
        set(t, f, 0);
    // EigeneDatenbank starts as true, so a new client's folder is compared with that of every
    // other client when it is saved.
    for (const char* f :
         {"BeepOnError", "RabattInPosition", "EigeneDatenbank", "DoppeltIndexHausNr",
          "VornameInMatchCode", "EKNettoVerwenden", "CenterForm", "TermineLoeschen",
          "AutoJumpLastAdressen", "AutoJumpLastArtikel", "AutoJumpLastBelege", "AutoJumpLastOP"})
        set(t, f, true);
    for (const char* f : {"OPEinzelMahn",        "ZusatztextEingangsLfrs",
                          "AutoanredeInText",    "AdrTypAuswahlNeu",
                          "AutoDebKredNr",       "Volumenpunkte",
                          "EigeneAdressen",      "EigeneArtikel",
                          "EigeneMwStSaetze",    "GutschriftOhneSkonto",
                          "FibuVarialKontoInkl", "FibuKontenIndividuell",
                          "FibuKontenBeiAnlage", "RechnungsKopie",
                          "RechnungsPerMail",    "KeineEinkaufspreise",
                          "MultiBank",           "SucheEANCode",
                          "TelefonKurzwahl",     "Bruttopreise",
                          "ListenNummer",        "ListenNameUmstellen",
                          "ListenPostleitzahl",  "DruckAB",
                          "DruckGesamttasche",   "DruckEinzeltaschen",
                          "TermineKWSet",        "AuftragErledigtFrage",
                          "Objekte4Adresse",     "Objekte4Info",
                          "Objekte5Adresse",     "Objekte5Info",
                          "Objekte6Adresse",     "Objekte6Info"})
        set(t, f, false);
    set(t, "ObjektText", QStringLiteral("wie vor, jedoch ..."));
    set(t, "BarcodeHeader", QStringLiteral("{"));
    set(t, "BarcodeTerminator", QStringLiteral("}"));
    set(t, "BarcodeChar", QStringLiteral("#"));
    set(t, "TextVorAnsprechpartner", QStringLiteral("z.Hd."));
    SetAuditFields(t, false);
}

ClientRules::ClientRules(TDatenModul& dm, ClientRuleHooks hooks)
    : dm_(dm), hooks_(std::move(hooks)) {}

ClientRules::~ClientRules() {
    // The tables outlive the rules in tests and at shutdown: leave no event that points here.
    if (db::Table* m = dm_.TMandanten) {
        // Only events that need clearing are listed; afterOpen and onCalcFields capture nothing of
        // this object and may stay.
        m->onNewRecord = m->beforePost = m->afterPost = m->afterInsert = m->afterCancel =
            m->beforeDelete = nullptr;
    }
    if (db::Table* b = dm_.TMandantBanken)
        b->onNewRecord = b->beforePost = b->beforeDelete = nullptr;
}

void ClientRules::restrictToClients(db::Table& t) {
    t.setRange({kFirstClient}, {kLastClient});
}

void ClientRules::install() {
    db::Table& m = *dm_.TMandanten;
    m.onNewRecord = [](db::Table& t) { TMandantenNewRecord(t); };
    m.beforePost = [this](db::Table& t) { beforePost(t); };
    m.afterPost = [this](db::Table& t) { afterPost(t); };
    // Set on insert and still set when the post succeeds, which is how afterPost tells a new
    // client from an edited one.
    m.afterInsert = [this](db::Table&) { dm_.NeuerMandant = true; };
    m.afterCancel = [this](db::Table&) { dm_.NeuerMandant = false; };
    m.beforeDelete = [this](db::Table& t) { beforeDelete(t); };
    // The range is applied on each open; a table that is already open gets it at once further
    // down.
    m.afterOpen = [](db::Table& t) { restrictToClients(t); };
    // The field is added only when absent, so rules installed a second time on the same table do
    // not add it twice.
    if (!m.findField(QStringLiteral("BezeichnungGrid")))
        m.addCalculatedField(QStringLiteral("BezeichnungGrid"), db::FieldType::String, 40);
    m.onCalcFields = [](db::Table& t) {
        // Client 12 with the Bezeichnung "Nord" appears as "12 - Nord".
        t.fieldByName(QStringLiteral("BezeichnungGrid"))
            .setValue(QString(t.fieldByName(kClientRulesId).asString() + QStringLiteral(" - ") +
                              t.fieldByName(QStringLiteral("Bezeichnung")).asString()));
    };
    if (m.isOpen())
        restrictToClients(m);

    db::Table& b = *dm_.TMandantBanken;
    b.onNewRecord = [this](db::Table& t) { bankNewRecord(t); };
    b.beforePost = [](db::Table& t) { SetEditUser(t); };
    b.beforeDelete = [this](db::Table& t) { bankBeforeDelete(t); };
}

// The cursor is created on first use and kept for later calls. Callers close it when done; the
// next call opens it again, rereads the data and sets the range anew.
db::Table& ClientRules::otherClients(db::Table& t) {
    if (!others_) {
        others_ = std::make_unique<db::Table>(t.database(), QStringLiteral("TMandantenOrdner"));
        others_->setFolder(t.folder());
        others_->setTableName(t.tableName());
    }
    if (!others_->isOpen())
        others_->open();
    others_->refresh();
    others_->setRange({kFirstClient}, {kLastClient});
    return *others_;
}

std::optional<int> ClientRules::sharedDatabaseConflict(db::Table& t) {
    db::Table& others = otherClients(t);
    const int id = t.fieldByName(kClientRulesId).asInteger();
    const bool ownDatabase = value(t, "EigeneDatenbank").toBool();
    const QString folder = resolvedDataFolder(dm_.programDir(), value(t, "DatenVerzeichnis"));
    std::optional<int> conflict;
    for (others.first(); !others.eof(); others.next()) {
        const int other = others.fieldByName(kClientRulesId).asInteger();
        // The stored version of the record being saved would match its own folder, so it is
        // skipped.
        if (other == id)
            continue;
        // Two clients may share a folder as long as neither keeps its own database. If client 3
        // has one and client 5 has not, the same folder is a conflict.
        if (!ownDatabase && !value(others, "EigeneDatenbank").toBool())
            continue;
        if (resolvedDataFolder(dm_.programDir(), value(others, "DatenVerzeichnis")) == folder) {
            // Leaves the loop instead of returning, so that the cursor is closed on this path too.
            conflict = other;
            break;
        }
    }
    others.close();
    return conflict;
}

// Broken rules end in two ways: a wrong number, folder or barcode character aborts the post, while
// wrong decimals or a wrong month are replaced after a message and the post goes on.
void ClientRules::beforePost(db::Table& t) {
    // The number names the client's folder and is its only key; the list shows 1 to 9999.
    const db::Field& id = t.fieldByName(kClientRulesId);
    if (id.isNull())
        refuse(QStringLiteral("Geben Sie eine Nummer ein!"));
    if (id.asInteger() < kFirstClient || id.asInteger() > kLastClient)
        refuse(QStringLiteral("Zulässige Werte für die Mandantennummer sind 1 bis 9999!"));
    SetEditUser(t);
    // The list window's choice is written before the folder checks, so both of them judge the
    // value that will be stored. An empty hook or nullopt leaves the field as entered.
    if (hooks_.eigeneDatenbankInList)
        if (std::optional<bool> own = hooks_.eigeneDatenbankInList())
            set(t, "EigeneDatenbank", *own);

    // Applies to edits of existing records; an insert goes straight on to the conflict check,
    // which covers both.
    if (t.state() == db::State::Edit && folderFieldsChanged(t) && !istAdministrator(dm_))
        refuse(
            QStringLiteral("Nur ein Administrator darf die Verzeichnisse eines Mandanten "
                           "ändern!"));
    if (std::optional<int> other = sharedDatabaseConflict(t))
        refuse(QStringLiteral("Das Datenverzeichnis wird bereits von Mandant ") +
               QString::number(*other) +
               QStringLiteral(" verwendet!\nZwei Firmen können nicht in einer Datenbank geführt "
                              "werden."));

    const int decimals = hooks_.currencyDecimals ? hooks_.currencyDecimals() : 2;
    for (const char* f :
         {"MindAbbuchung", "MindAbbuchungRate", "Stundenlohn1", "Stundenlohn2", "Stundenlohn3"}) {
        db::Field& field = t.fieldByName(QLatin1String(f));
        // A null amount stays null instead of becoming a rounded zero. With two decimals, 12.346
        // is stored as 12.35.
        if (!field.isNull())
            field.setValue(RundeWert(decimals, field.asFloat()));
    }

    const QString terminator = value(t, "BarcodeTerminator").toString();
    // Both may be empty; only a terminator that is filled and equal to the character is rejected,
    // for example "#" and "#".
    if (!terminator.isEmpty() && terminator == value(t, "BarcodeChar").toString()) {
        ui::showError(QStringLiteral(
            "Das Barcode-Kennungszeichen darf nicht dem Barcode-Terminator entsprechen!"));
        // The settings page has to be opened between the message and the throw, which is why
        // refuse is not used here.
        if (hooks_.showBarcodeSettings)
            hooks_.showBarcodeSettings();
        throw db::Aborted();
    }

    struct Range {
        const char* field;
        int low, high;
        const char* text;
    };
    for (const Range& r :
         {Range{"NachKommaPreis", 2, 4,
                "Zulässige Werte für die Nachkommastellen von Einzelpreisen sind 2 bis 4!"},
          Range{"NachKommaMenge", 0, 5,
                "Zulässige Werte für die Nachkommastellen von Mengenangaben sind 0 bis 5!"},
          Range{"NachKommaRabatt", 0, 5,
                "Zulässige Werte für die Nachkommastellen von Rabatten sind 0 bis 5!"}}) {
        db::Field& field = t.fieldByName(QLatin1String(r.field));
        const int v = field.asInteger();
        if (v < r.low || v > r.high) {
            ui::showError(QString::fromUtf8(r.text));
            // The replacement 2 lies in all three ranges. A NachKommaMenge of 7 brings the message
            // and is saved as 2.
            field.setValue(2);
        }
    }
    // A month outside 1..12 names no beginning of a business year.
    db::Field& month = t.fieldByName(QStringLiteral("WirtschaftsJahrMonat"));
    // Null is accepted and means that no month was given; 13 or 0 is reported and cleared to null.
    if (!month.isNull() && (month.asInteger() > 12 || month.asInteger() < 1)) {
        ui::showError(QStringLiteral("Ungültiger Monat für Beginn des Wirtschaftsjahres!"));
        month.clear();
    }
}

void ClientRules::afterPost(db::Table& t) {
    if (!dm_.NeuerMandant)
        return;
    // The folder settings are copied from the saved record, because dm_.Mandant still describes
    // the active client.
    MandantOrdnerDaten m;
    m.ID = t.fieldByName(kClientRulesId).asInteger();
    m.DatenVerzeichnis = value(t, "DatenVerzeichnis");
    m.EigeneDatenbank = value(t, "EigeneDatenbank").toBool();
    m.EigeneAdressen = value(t, "EigeneAdressen").toBool();
    m.EigeneArtikel = value(t, "EigeneArtikel").toBool();
    m.EigeneMwStSaetze = value(t, "EigeneMwStSaetze").toBool();
    // Cleared before the tables are made, so that another post, even one during CheckTables, does
    // not count as a new client again.
    dm_.NeuerMandant = false;
    // The new client's tables are made without touching the active client's.
    dm_.CheckTables(m, false);
}

void ClientRules::beforeDelete(db::Table& t) {
    if (!istAdministrator(dm_))
        refuse(QStringLiteral("Nur ein Administrator darf Mandanten löschen!"));
    const int id = t.fieldByName(kClientRulesId).asInteger();
    int clients = 0;
    {
        db::Table& others = otherClients(t);
        // The cursor covers the record to be deleted too, so a count of 1 means that it is the
        // last client. Booking-lock records lie outside the range.
        clients = int(others.recordCount());
        others.close();
    }
    if (clients <= 1)
        refuse(QStringLiteral("Sie können den letzten Mandanten nicht löschen!"));
    // No message here, as the hook has already told the user. All refusals come before the bank
    // accounts are deleted, so a refused deletion leaves them in place.
    if (hooks_.checkLinks && hooks_.checkLinks(2, id))
        throw db::Aborted();
    db::Table& banks = *dm_.TMandantBanken;
    if (banks.isOpen()) {
        // The guard must come before the index and range are changed for the deletion, as it has
        // to see the view the table had until then.
        db::ViewGuard keep(banks);
        banks.setIndexName(QString());
        banks.setRange({id}, {id});
        DeleteSubDataSet(banks, QStringLiteral("MandantID"), QString::number(id));
    }
}

// A new account belongs to the active client, whichever record TMandanten stands on.
void ClientRules::bankNewRecord(db::Table& t) {
    set(t, "MandantID", dm_.Mandant.ID);
    SetAuditFields(t, false);
}

void ClientRules::bankBeforeDelete(db::Table& t) {
    // Record kind 3 stands for bank accounts here, as 2 does for clients in beforeDelete. With an
    // empty hook the deletion goes ahead.
    if (hooks_.checkLinks && hooks_.checkLinks(3, t.fieldByName(kClientRulesId).asInteger()))
        throw db::Aborted();
}

}  // namespace vx::core
