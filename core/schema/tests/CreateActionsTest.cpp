/*
 * Runs table-creating actions against a database in a temporary folder, then reads the result back
 * through separate Table objects or the database's own description. The fixture gives each test a
 * fresh folder tree, database and CreateActions. Tests steer the actions through switches, user
 * number, folders and event handlers, then call run with an action name; the sweep over the
 * catalogue calls create with an entry instead. Because actions work through the table object that
 * TCreate returns, several tests also check that it is left closed and without its new-record
 * handler.
 */
#include "core/schema/CreateActions.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <utility>

using namespace vx::core::schema;
using vx::db::Database;
using vx::db::DbError;
using vx::db::Table;
using vx::db::TableDef;

namespace {

// Inclusive upper bound of the sweep below: 127 has the seven lowest bits set, so counting from 0
// tries all 128 combinations of them.
constexpr SwitchSet kCreateActionSwitches = 127;

// A program folder with distinct folders for every folder class, so that a table created in the
// wrong one is not found.
class CreateActionsTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so it can fill the folders inside
    // actions. DPD and UPS are created without being assigned, because their tables are looked up
    // below the program folder by a fixed subfolder name.
    CreateActionsTest() {
        TableFolders& f = actions.context.folders;
        f.program = dir.path();
        f.data = folder("Daten");
        f.client = folder("Daten/1");
        f.address = folder("Daten/Adressen");
        f.addressInfo = folder("Daten/Infos");
        f.article = folder("Daten/Artikel");
        f.dpdImport = folder("Import");
        folder("DPD");
        folder("UPS");
    }

    // Creates the folder along with missing parents and returns its absolute path. An existing
    // folder is no error, so a test may call it again just to get the path.
    QString folder(const QString& relative) {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(path);
        return path;
    }

    // Uses the switches set at the moment of the call, so a test that changes them gets the new
    // location. The table name must be in the catalogue, as the entry is dereferenced directly.
    QString folderOf(const char* table) {
        const CatalogueEntry* e = Catalogue::instance().byTable(QString::fromUtf8(table));
        return folderPath(e->folder, actions.context.switches, actions.context.folders);
    }

    // Opens a table of the catalogue where the current switches put it.
    std::unique_ptr<Table> open(const char* table, const QString& name = {}) {
        auto t = std::make_unique<Table>(db);
        t->setFolder(folderOf(table));
        t->setTableName(name.isEmpty() ? QString::fromUtf8(table) : name);
        t->open();
        return t;
    }

    // Declaration order matters: db takes its path from dir and actions refers to db, so dir is
    // built first and destroyed last.
    vx::test::TempProgramFolder dir;
    Database db{dir.path()};
    CreateActions actions{db};
};

// Returns an empty string when both definitions agree, otherwise a text for the first difference
// found. The sweep uses it both as an equality test and as a failure message. Table names are
// compared without regard to case, field and index names exactly.
QString describeDifference(const TableDef& want, const TableDef& got) {
    if (want.name.compare(got.name, Qt::CaseInsensitive))
        return "name " + got.name;
    // Equal counts are established first so that the loop can index both lists with the same i.
    // Fields are matched by position, which makes a changed order a difference too.
    if (want.fields.size() != got.fields.size())
        return QString("%1 fields").arg(got.fields.size());
    for (size_t i = 0; i < want.fields.size(); ++i) {
        const auto &a = want.fields[i], &b = got.fields[i];
        if (a.name != b.name || a.type != b.type || a.size != b.size || a.required != b.required)
            return QString("field %1: %2 %3 %4 %5")
                .arg(i)
                .arg(b.name)
                .arg(int(b.type))
                .arg(b.size)
                .arg(b.required);
    }
    if (want.primaryKey != got.primaryKey)
        return "primary key " + got.primaryKey.join(';');
    if (want.indexes.size() != got.indexes.size())
        return QString("%1 indexes").arg(got.indexes.size());
    // Index order counts as well, and so does the order of the fields inside an index.
    for (size_t i = 0; i < want.indexes.size(); ++i) {
        const auto &a = want.indexes[i], &b = got.indexes[i];
        if (a.name != b.name || a.fields != b.fields || a.descending != b.descending ||
            a.unique != b.unique || a.caseInsensitive != b.caseInsensitive)
            return QString("index %1: %2 (%3) desc (%4) unique %5")
                .arg(i)
                .arg(b.name, b.fields.join(';'), b.descending.join(';'))
                .arg(b.unique);
    }
    return {};
}

}  // namespace

// Every table of the catalogue, once for every distinct layout the switches give it: created in
// its folder and read back from the store as defined.
TEST_F(CreateActionsTest, EveryTableIsStoredAsDefinedUnderEverySwitchSetThatChangesIt) {
    vx::test::ScriptedDialogs dialogs;
    int created = 0;
    for (const CatalogueEntry& entry : Catalogue::instance().entries()) {
        // Starts empty for each entry, so layouts are compared only with earlier ones of the same
        // table.
        std::vector<std::pair<TableDef, QString>> done;  // definition and folder
        for (SwitchSet s = 0; s <= kCreateActionSwitches; ++s) {
            actions.context.switches = s;
            // The 7 must equal the currentUserId set before creating, since a table name can
            // contain the user number, as in User7Mark. With different numbers, describe would
            // look for a table that was never created.
            const TableDef want = entry.definition(s, 7);
            const QString where = folderPath(entry.folder, s, actions.context.folders);
            // A combination is skipped only if folder and layout both match an earlier one. The
            // same layout in another folder is created again, which is how switches that merely
            // move a table get covered.
            const bool seen = std::any_of(done.begin(), done.end(), [&](const auto& d) {
                return d.second == where && describeDifference(d.first, want).isEmpty();
            });
            if (seen)
                continue;
            actions.context.currentUserId = 7;
            actions.create(entry);
            ++created;
            const auto got = db.describe(where, want.name);
            // Stops the test here because the next line dereferences the result, whereas a layout
            // difference is only recorded and the sweep goes on.
            ASSERT_TRUE(got.has_value()) << entry.file << " in " << qPrintable(where);
            EXPECT_EQ(describeDifference(want, *got), QString()) << entry.file << " switches " << s;
            done.emplace_back(want, where);
        }
    }
    // 133 files, more where a switch changes a layout or a folder.
    EXPECT_GT(created, 133);
}

TEST_F(CreateActionsTest, InitialRecordsAreWritten) {
    const QDate today(2026, 3, 14);
    // The employee record's ErfasstDatum is compared with this same day below, so the result does
    // not depend on when the test runs.
    vx::core::FixedClock clock(today);
    int defaultsGiven = 0;
    // Sets one field the action leaves alone and one it overwrites: Drucker1 must read back as
    // Standard, while Neu must have given way to Administrator.
    actions.benutzerNewRecord = [&](Table& t) {
        ++defaultsGiven;
        t.fieldByName("Drucker1").setValue("Standard");
        t.fieldByName("Name").setValue("Neu");  // the listed values win over the defaults
    };
    actions.mandantenNewRecord = [&](Table& t) { t.fieldByName("NachKommaPreis").setValue(2); };
    for (const char* action : {"CreateTBenutzer", "CreateTMandanten", "CreateTEingabeListen",
                               "CreateTLagerArtikel", "CreateTDateiGruppen", "CreateTAZMeldeCode"})
        ASSERT_TRUE(actions.run(QString::fromUtf8(action))) << action;
    // Six actions ran but only the employee table may use this handler. Left attached to the
    // shared table object, it would also fire for records of the tables created afterwards.
    EXPECT_EQ(defaultsGiven, 1);
    EXPECT_FALSE(actions.TCreate().onNewRecord);
    EXPECT_FALSE(actions.TCreate().isOpen());

    struct Case {
        const char* table;
        qint64 count;
        // A null QVariant means the stored field must be null. An empty list, as for
        // EingabeListen, leaves just the record count to be checked.
        std::vector<std::pair<const char*, QVariant>> values;  // of the first record
    };
    const Case cases[] = {
        {"Benutzer",
         1,
         {{"ID", 1},
          {"Name", "Administrator"},
          {"Kennung", "ADM"},
          {"Passwort", QVariant()},
          {"PasswortHash", QVariant()},
          {"Aktiv", true},
          {"AutoLogin", false},
          {"DruckdatenBearbeiten", true},
          {"DarfBenutzerBearbeiten", true},
          {"DarfMandantWechseln", true},
          {"Buchhaltung", true},
          {"DarfNurLesen", false},
          {"VersionInfo", 20538},
          {"ErfasstBenutzerID", 1},
          {"ErfasstDatum", today},
          {"Drucker1", "Standard"}}},
        {"Mandanten", 1, {{"ID", 1}, {"Bezeichnung", "Mein Mandant"}, {"NachKommaPreis", 2}}},
        {"EingabeListen", 11, {}},
        {"LagerArtikel", 1, {{"ID", 0}, {"LagerOrtIDa", QVariant()}}},
        {"DateiGruppen",
         1,
         {{"IDa", "VELMARIX"},
          {"AblaufTage", 720},
          {"AblaufTrigger", 1},
          {"Ablage", 1},
          {"DateiKlasse", 99},
          {"BildAnzeige", 0},
          {"DateiErweiterung", QVariant()}}},
        {"AZMeldeCode",
         1,
         {{"IDa", "FT"},
          {"Bezeichnung", "Feiertag"},
          {"Verrechnung", 4},
          {"Loeschbar", false},
          {"Farbe", 255},
          {"TextWeiss", true},
          {"Allgemein", QVariant()}}},
    };
    for (const Case& c : cases) {
        auto t = open(c.table);
        EXPECT_EQ(t->recordCount(), c.count) << c.table;
        t->first();
        for (const auto& [field, value] : c.values) {
            // Non-null values are compared as text, so integers of different widths match: 1 gives
            // "1" either way. A Boolean gives "true", so a flag read back as the number 1 would
            // fail.
            const QVariant got = t->fieldByName(field).value();
            if (value.isNull())
                EXPECT_TRUE(got.isNull()) << c.table << "." << field;
            else
                EXPECT_EQ(got.toString(), value.toString()) << c.table << "." << field;
        }
    }
    // Checking the end of the text shows that the long note was not cut short when stored.
    auto groups = open("DateiGruppen");
    EXPECT_TRUE(groups->fieldByName("Verwendung")
                    .asString()
                    .endsWith("Die vorgegebene Ablaufzeit von zwei Jahren können Sie in diesem "
                              "Datensatz ändern."));
}

TEST_F(CreateActionsTest, InputListKeysKeepTheirTrailingBlanks) {
    ASSERT_TRUE(actions.run(u"CreateTEingabeListen"));
    auto t = open("EingabeListen");
    struct Case {
        int kennung;
        QString ida;
        bool present;
        QString text;
    };
    // The same letters occur with and without a blank: list 10 holds "KK", list 13 holds "KK ".
    // Both the right and the wrong spelling are looked up in each, so trimming or padding the keys
    // on the way in, or ignoring blanks in the search, would fail a row.
    const Case cases[] = {
        {4, "K", true, "Kunde"},
        {4, "LK", true, "Lieferant & Kunde"},
        {4, "E", true, "Einkaufsverband"},
        {5, "W", true, "Werbepostanschrift"},
        {10, "KK", true, "Kreditkarte"},
        {10, "KK ", false, {}},
        {13, "VK ", true, "Vorkasse"},
        {13, "VK", false, {}},
        {13, "BEZ", true, "Bankeinzug"},
        {13, "KK ", true, "Kreditkarte"},
        {13, "KK", false, {}},
    };
    for (const Case& c : cases) {
        const bool found = t->locate("Kennung;IDa", {c.kennung, c.ida});
        EXPECT_EQ(found, c.present) << c.kennung << " '" << qPrintable(c.ida) << "'";
        // The fields are read only after a hit, because a failed search leaves no matching record
        // to check.
        if (found) {
            EXPECT_EQ(t->fieldByName("Bezeichnung").asString(), c.text);
            EXPECT_TRUE(t->fieldByName("Permanent").asBoolean());
            EXPECT_TRUE(t->fieldByName("ID").isNull());
        }
    }
}

TEST_F(CreateActionsTest, InputListsAreWrittenThroughTheDataModulesTableObject) {
    // This first run creates the table, so that link has something to open.
    ASSERT_TRUE(actions.run(u"CreateTEingabeListen"));
    Table link(db, "TELLink");
    link.setFolder(folderOf("EingabeListen"));
    link.setTableName("EingabeListen");
    link.open();
    int posted = 0;
    link.afterPost = [&](Table&) { ++posted; };
    // From here the action writes its records through link, whose afterPost counts them. The name
    // in the next run is in lower case, which shows that actions are found regardless of case.
    actions.TELLink = &link;
    ASSERT_TRUE(actions.run(u"createteingabelisten"));
    EXPECT_EQ(posted, 11);
    // The action closes the table object it was lent, so it has to be opened again for counting.
    // The count is 11 rather than 22 because the second run replaced the table.
    EXPECT_FALSE(link.isOpen());
    link.open();
    EXPECT_EQ(link.recordCount(), 11);
}

TEST_F(CreateActionsTest, TheEmployeeDefaultsAreDetachedAfterAnError) {
    actions.benutzerNewRecord = [](Table&) {
        throw DbError(vx::db::ErrorCode::InvalidValue, "Vorgabe fehlgeschlagen");
    };
    // The error reaches the caller, yet the shared table object must be detached and closed just
    // as after a successful run.
    EXPECT_THROW(actions.run(u"CreateTBenutzer"), DbError);
    EXPECT_FALSE(actions.TCreate().onNewRecord);
    EXPECT_FALSE(actions.TCreate().isOpen());
    // The table stays created, without the record.
    EXPECT_EQ(open("Benutzer")->recordCount(), 0);
}

TEST_F(CreateActionsTest, AFailedStockProtocolRecordIsReportedAndTheActionEndsNormally) {
    QString& reportDir = vx::core::toolsGlobals().ReportDir;
    // The report folder is a global shared with other tests, so it is redirected into the
    // temporary folder and the old value kept for restoring.
    const QString previous = std::exchange(reportDir, folder("Report"));
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(vx::ui::MessageKind::Error,
                   "Platte voll\nFehler beim Anlegen des Protokoll-Datensatzes!\nDieser wird bei "
                   "der ersten Buchung automatisch erzeugt.");
    // Makes the post of the initial record fail. The exception's text becomes the first line of
    // the expected message, and the action still returns true, unlike the employee table, where
    // the error is passed on.
    actions.TCreate().beforePost = [](Table&) {
        throw DbError(vx::db::ErrorCode::Sql, "Platte voll");
    };
    EXPECT_TRUE(actions.run(u"CreateTLagerArtikel"));
    actions.TCreate().beforePost = nullptr;
    dialogs.verifyAllUsed();
    EXPECT_FALSE(actions.TCreate().isOpen());
    EXPECT_EQ(open("LagerArtikel")->recordCount(), 0);
    const QStringList logs = QDir(reportDir).entryList({"Errors*.log"}, QDir::Files);
    // Restored after the listing, which still needs the redirected path, and before the
    // assertions, which could leave the function early.
    reportDir = previous;
    ASSERT_EQ(logs.size(), 1);
    QFile log(QDir(folder("Report")).filePath(logs.first()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Create.LagerArtikel"));
}

TEST_F(CreateActionsTest, RecreatingEmptiesTheTableAndRestartsNumbering) {
    ASSERT_TRUE(actions.run(u"CreateTAnsprechpartner"));
    {
        // The block destroys this table object before the table is created anew.
        auto t = open("Ansprechpartner");
        for (const char* name : {"Eins", "Zwei"}) {
            t->append();
            t->fieldByName("Name").setValue(name);
            t->post();
        }
        EXPECT_EQ(t->recordCount(), 2);
    }
    ASSERT_TRUE(actions.run(u"CreateTAnsprechpartner"));
    auto t = open("Ansprechpartner");
    EXPECT_EQ(t->recordCount(), 0);
    t->append();
    t->fieldByName("Name").setValue("Neu");
    t->post();
    // The two earlier records used up numbers, so a counter that survived re-creation would give 3
    // here.
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1);
    // The administrator comes back with a re-created employee table, alone.
    ASSERT_TRUE(actions.run(u"CreateTBenutzer"));
    ASSERT_TRUE(actions.run(u"CreateTBenutzer"));
    EXPECT_EQ(open("Benutzer")->recordCount(), 1);
}

TEST_F(CreateActionsTest, SearchCodeFilesFollowTheSelector) {
    const TableFolders& f = actions.context.folders;
    struct Case {
        int selector;
        QString folder;
        QString table;
    };
    const Case cases[] = {
        {1, f.program, "KnowledgeBaseSuchCode"},
        {0, f.article, "SuchCode"},
        {2, f.address, "InventarSuchCode"},
    };
    for (const Case& c : cases) {
        // The selector applies to a single run and falls back to 0, so it is set again before each
        // one.
        actions.SuchCodeVariante = c.selector;
        ASSERT_TRUE(actions.run(u"CreateTSuchCode"));
        EXPECT_EQ(actions.SuchCodeVariante, 0);
        EXPECT_TRUE(db.tableExists(c.folder, c.table)) << c.selector;
    }
    // Confirms that name and folder change together: neither name may turn up in the other's
    // folder.
    EXPECT_FALSE(db.tableExists(f.program, "SuchCode"));
    EXPECT_FALSE(db.tableExists(f.article, "KnowledgeBaseSuchCode"));
}

TEST_F(CreateActionsTest, MarkTableIsTheLoggedInEmployeesAndFoldersFollowTheSwitches) {
    const TableFolders& f = actions.context.folders;
    actions.context.currentUserId = 7;
    ASSERT_TRUE(actions.run(u"CreateTMark"));
    EXPECT_TRUE(db.tableExists(f.address, "User7Mark"));
    // The shared table object keeps the name of the last table it created, even after the action
    // has ended.
    EXPECT_EQ(actions.TCreate().tableName(), "User7Mark");

    struct Case {
        const char* action;
        SwitchSet switches;
        QString folder;
        QString table;
    };
    // Pairs of rows run one action with different switches. ZeitGlobal moves Zeiterfassung and
    // KostAvg to the program folder but leaves Termine with the client, which moves only under
    // TermineGlobal.
    const Case cases[] = {
        {"CreateTZeiterfassung", 0, f.client, "Zeiterfassung"},
        {"CreateTZeiterfassung", ZeitGlobal, f.program, "Zeiterfassung"},
        {"CreateTArbeitsvorgaenge", 0, f.data, "KostAvg"},
        {"CreateTArbeitsvorgaenge", ZeitGlobal, f.program, "KostAvg"},
        {"CreateTTermine", TermineGlobal, f.program, "Termine"},
        {"CreateTTermine", ZeitGlobal, f.client, "Termine"},
        {"CreateTDPDRoutes", 0, f.dpdImport, "DPDRoutes"},
        {"CreateTDPD830PLZ", 0, QDir(f.program).filePath("DPD"), "DPDExpressPlz"},
        {"CreateTUPSPakete", 0, QDir(f.program).filePath("UPS"), "UPSPakete"},
        {"CreateTBelegVerteilerPos", 0, f.client, "BelegVerteilerPos"},
        {"CreateTAdresseInfos", 0, f.addressInfo, "AdresseInfos"},
    };
    for (const Case& c : cases) {
        actions.context.switches = c.switches;
        ASSERT_TRUE(actions.run(QString::fromUtf8(c.action))) << c.action;
        EXPECT_TRUE(db.tableExists(c.folder, c.table)) << c.action << " " << c.switches;
    }
    // Zeiterfassung's key indexes start with the client only when times are kept globally.
    actions.context.switches = ZeitGlobal;
    ASSERT_TRUE(actions.run(u"CreateTZeiterfassung"));
    EXPECT_EQ(db.describe(f.program, "Zeiterfassung")->index("BelegIdx")->fields.first(),
              "MandantID");
    // This copy comes from the first row above, created with switches 0; the run under ZeitGlobal
    // wrote to the program folder and left it alone.
    EXPECT_EQ(db.describe(f.client, "Zeiterfassung")->index("BelegIdx")->fields.first(),
              "BelegGruppeID");
}

TEST_F(CreateActionsTest, UnknownActionsAndMissingFolders) {
    EXPECT_FALSE(actions.run(u"CreateTNichtDa"));
    // The path is built without the folder helper, so it does not exist on disk. An unknown action
    // yields false, whereas a missing folder throws.
    actions.context.folders.client = QDir(dir.path()).filePath("fehlt");
    EXPECT_THROW(actions.run(u"CreateTBelege"), DbError);
}
