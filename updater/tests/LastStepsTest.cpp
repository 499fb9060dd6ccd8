// Steps 2.05.26 to 2.05.38 on older databases: every table's rows before and after, compared
// field by field, and the layouts the program itself creates under the same switches.
#include "updater/tests/StepFixture.h"

#include "core/schema/Layout.h"

namespace vx::updater::test {
namespace {

using core::schema::SwitchSet;
using ui::DialogResult;
using ui::MessageKind;
using vx::test::ScriptedDialogs;

// Target positions of the driver's list.
constexpr int k20526 = 7, k20529 = 8, k20531 = 9, k20534 = 11, k20538 = 12;

// Compared word for word, so the line breaks and quotation marks count. The runs here that reach
// the work of 2.05.38 expect this box, even the one that then fails. The run stopped by an
// unreadable settings file does not expect it.
const QString kRevenueBox = QStringLiteral(
    "Die Tabellen für den Artikel-Umsatz wurden im Zuge des Updates überschrieben!\nErneuern Sie "
    "die Umsätze über den Menüpunkt \"Inventur / Artikel-Umsatz neu buchen\" in der "
    "Artikel-Übersicht.");

// Expected in the run to k20534 when two clients have a database of their own. The answer decides
// the outcome: No makes the run fail with nothing moved, Yes moves the first client's
// appointments.
const QString kAppointmentQuestion = QStringLiteral(
    "Sie verwenden mehr als einen Mandanten mit eigener Datenbank!\nAb Version 2.05.36 werden alle "
    "Termine in einer globalen Tabelle im Programmverzeichnis geführt. Es können nur die Termine "
    "des ersten Hauptmandanten verwendet werden.\n\nSoll die Konvertierung dennoch durchgeführt "
    "werden?");

using LastSteps = StepFixture;

// False both when the table has no description and when it lacks the index. A false result
// therefore does not prove that the table exists; pair it with a layout check where that matters.
bool hasIndex(const QString& folder, const QString& table, const QString& index) {
    db::Database db(folder);
    const auto def = db.describe(folder, table);
    return def && def->index(index);
}

// Opens a new Database for the one question and lets it go at the end of the statement, so the
// answer reflects the folder at the time of the call and no object lives on into the next run.
bool hasTable(const QString& folder, const QString& table) {
    return db::Database(folder).tableExists(folder, table);
}

// --- 2.05.26 and 2.05.29 ----------------------------------------------------------------------

TEST_F(LastSteps, ATargetBeyond2529RebuildsTheDocumentsOnceWithTheirExportStatus) {
    // The two switches written here have to match the set passed to expectProgramLayout below,
    // because the expected layout is built from that set and not from the settings file.
    build(20524, LegacyDb::oneClient(), "[System]\nEKVerband=1\nAufTypen=1\n");
    const Rows documents = readRows(clientFolder(), "Belege", "ID");
    const Rows addresses = readRows(addressFolder(), "Adressen", "ID");
    ScriptedDialogs dialogs;
    // Comes before each run in this file. Dialogs that belong to the step itself are scripted
    // after it.
    backup(dialogs);
    ASSERT_EQ(run(k20529), StepDriver::Outcome::Succeeded);
    // Starting at 20524 and aiming past 2.05.26 folds both steps into one: a single version is
    // reported, 20529, and 20526 does not appear.
    EXPECT_EQ(ui.versions, std::vector<int>({20529}));
    // Lager belongs to the set although the settings text does not mention it. Stock keeping
    // counts as on until the text says Lager=0, as the stock switch test further down shows.
    const SwitchSet switches =
        core::schema::EKVerband | core::schema::AufTypen | core::schema::Lager;
    const Rows docsAfter = readRows(clientFolder(), "Belege", "ID");
    // Field names in the row maps are lower case, whatever the spelling in the table: the column
    // StatusExport is read as "statusexport". Fields outside the set must come through the rebuild
    // unchanged.
    expectOnlySetFieldsChanged(documents, docsAfter, {"statusexport"});
    for (const auto& [id, r] : docsAfter)
        EXPECT_EQ(r.at("statusexport").toInt(), 0) << qPrintable(id);
    expectProgramLayout(clientFolder(), "Belege", switches);
    expectProgramLayout(addressFolder(), "Adressen", switches);

    const Rows addrAfter = readRows(addressFolder(), "Adressen", "ID");
    expectOnlySetFieldsChanged(addresses, addrAfter,
                               {"belegeonline", "buchhaltungfax", "buchhaltungemail"});
    // Address 1 has a fax number and no mail, address 2 the reverse. Testing both shows that each
    // value lands in its own field and that the missing one stays null instead of turning into an
    // empty text.
    struct Case {
        const char* id;
        QVariant fax, mail;
    };
    const QVariant n;
    for (const Case& c : {Case{"1", "0421 55", n}, Case{"2", n, "mahnung@example.org"}}) {
        SCOPED_TRACE(c.id);
        const Row& r = addrAfter.at(c.id);
        EXPECT_TRUE(sameValue(r.at("buchhaltungfax"), c.fax));
        EXPECT_TRUE(sameValue(r.at("buchhaltungemail"), c.mail));
        EXPECT_EQ(r.at("belegeonline").toInt(), 0);
        // toInt() yields 0 for a null value as well, so the line before would pass on a field that
        // was left unset. This check makes sure a real 0 was written.
        EXPECT_FALSE(r.at("belegeonline").isNull());
    }
    // The total counts converted tables per client, not clients: the one client here adds one for
    // its addresses and one for its documents, which gives 2.
    EXPECT_TRUE(logText().contains(
        "Update auf 2.05.26\r\nMandant 1: Adressen ok\r\nMandant 1: Belege ok\r\n-\r\n2 Mandanten "
        "aktualisiert\r\nbeschleunigtes Update auf Version 2.05.29 durchgeführt\r\n\r\n"))
        << qPrintable(logText());
    // On the folded path 2.05.29 gets no section of its own. Such a heading would mean that the
    // documents were rebuilt a second time.
    EXPECT_FALSE(logText().contains("Update auf 2.05.29\r\n"));
    EXPECT_TRUE(ui.headlines.contains("Beschleunigtes Update auf Version 2.05.29"));
}

TEST_F(LastSteps, Target2526BuildsDocumentsWithoutExportStatusAndTheNextRunAddsIt) {
    // Counterpart to the folded path above: the first run stops exactly at 2.05.26, the second
    // goes on from there, so the two steps do their work separately.
    build(20524, LegacyDb::oneClient(), "[System]\nModus=4\n");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20526), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(), 20526);
    // Taken between the two runs, so that the comparison below measures the second run alone.
    const Rows documents = readRows(clientFolder(), "Belege", "ID");
    {
        // The block ends both Database objects before the second run works on the same tables.
        db::Database db(clientFolder());
        const auto def = db.describe(clientFolder(), "Belege");
        // A field index of -1 means the field is absent. Neither the export status nor its index
        // may exist yet, otherwise the second run would have nothing to add.
        EXPECT_EQ(def->fieldIndex("StatusExport"), -1);
        EXPECT_FALSE(def->index("ExportIdx"));
        // The program's own sizes, whatever the edition.
        EXPECT_EQ(def->field("Betreff")->size, 60);
        db::Database adb(addressFolder());
        EXPECT_EQ(adb.describe(addressFolder(), "Adressen")->field("Postfach")->size, 14);
    }
    const Rows addresses = readRows(addressFolder(), "Adressen", "ID");
    backup(dialogs);
    ASSERT_EQ(run(k20529), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(), 20529);
    expectOnlySetFieldsChanged(documents, readRows(clientFolder(), "Belege", "ID"),
                               {"statusexport"});
    // The empty set allows no change at all: the addresses were finished by 2.05.26 and the second
    // run has to leave them alone.
    expectOnlySetFieldsChanged(addresses, readRows(addressFolder(), "Adressen", "ID"), {});
    expectProgramLayout(clientFolder(), "Belege", core::schema::Lager);
    // This time 2.05.29 has its own section. It handles the documents alone, so the single client
    // is counted once and the total is 1, not 2.
    EXPECT_TRUE(logText().endsWith(
        "Update auf 2.05.29\r\nMandant 1: Belege ok\r\n-\r\n1 Mandanten aktualisiert\r\n\r\n"))
        << qPrintable(logText());
}

TEST_F(LastSteps, AClientWithoutItsOwnTablesHasItsDocumentsConvertedAndTheSharedAddressesOnce) {
    // Three kinds of client: 1 has its own database, 2 has none, and 3 has none either but keeps
    // its own addresses.
    LegacyClient owner;
    LegacyClient shared;
    shared.id = 2;
    shared.bezeichnung = "Filiale";
    shared.eigeneDatenbank = false;
    // Copied from client 2, so it inherits the missing database; just the number and the address
    // setting differ.
    LegacyClient ownAddresses = shared;
    ownAddresses.id = 3;
    ownAddresses.eigeneAdressen = true;
    build(20524, {owner, shared, ownAddresses});
    // Client 2 keeps no own tables: its addresses are client 1's.
    ASSERT_EQ(QDir::cleanPath(addressFolder(0)), QDir::cleanPath(addressFolder(1)));
    // Both path checks are preconditions. If clients 1 and 2 did not share their addresses, or did
    // share their documents, the log and row checks below would prove nothing about converting
    // once.
    ASSERT_NE(QDir::cleanPath(clientFolder(0)), QDir::cleanPath(clientFolder(1)));
    const Rows addresses = readRows(addressFolder(0), "Adressen", "ID");
    // The folder helpers take the position in the list handed to build, counted from 0, and not
    // the client number: position 1 is client 2.
    const Rows docs2 = readRows(clientFolder(1), "Belege", "ID");
    const Rows own3 = readRows(addressFolder(2), "Adressen", "ID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20529), StepDriver::Outcome::Succeeded);
    const std::set<QString> set{"belegeonline", "buchhaltungfax", "buchhaltungemail"};
    expectOnlySetFieldsChanged(addresses, readRows(addressFolder(0), "Adressen", "ID"), set);
    expectOnlySetFieldsChanged(own3, readRows(addressFolder(2), "Adressen", "ID"), set);
    expectOnlySetFieldsChanged(docs2, readRows(clientFolder(1), "Belege", "ID"), {"statusexport"});
    // Position 2 is client 3, whose separate address table has to reach the full layout as well
    // and not merely gain the new values.
    expectProgramLayout(addressFolder(2), "Adressen", core::schema::Lager);
    expectProgramLayout(clientFolder(1), "Belege", core::schema::Lager);
    // Client 2 counts for its documents alone; addresses and documents of 1 and 3 count twice.
    EXPECT_TRUE(logText().contains(
        "Mandant 1: Adressen ok\r\nMandant 1: Belege ok\r\nMandant 2: Belege ok\r\nMandant 3: "
        "Adressen ok\r\nMandant 3: Belege ok\r\n-\r\n5 Mandanten aktualisiert\r\n"))
        << qPrintable(logText());
}

// Addresses in a data folder that only clients without tables of their own share are
// converted once, by the first of them.
TEST_F(LastSteps, AddressesOnlySharedClientsReachAreConvertedOnceByTheFirst) {
    // Client 1 keeps its own folder. Clients 2 and 4 share another one and have no database of
    // their own, so no owner comes along to convert the addresses lying there.
    LegacyClient owner;
    LegacyClient second;
    second.id = 2;
    second.datenVerzeichnis = "Gemeinsam";
    second.eigeneDatenbank = false;
    LegacyClient fourth = second;
    fourth.id = 4;
    build(20524, {owner, second, fourth});
    // Position 1 and position 2 must give the same folder, and position 0 a different one;
    // otherwise client 1 would convert these addresses and the case would not be tested.
    const QString shared = addressFolder(1);
    ASSERT_EQ(QDir::cleanPath(shared), QDir::cleanPath(addressFolder(2)));
    ASSERT_NE(QDir::cleanPath(shared), QDir::cleanPath(addressFolder(0)));
    {
        // The shared folder gets its address table here, in the layout of version 20524, so that
        // the run meets an unconverted table. The Database object ends before the row is inserted.
        db::Database db(shared);
        db.createTable(shared, LegacyDb::definition("Adressen", 20524));
    }
    // One row with a known number to follow through the step: MahnFax '0711 9' has to come out in
    // buchhaltungfax under the same ID 7.
    exec(shared, "INSERT INTO Adressen (ID, Name1, MahnFax) VALUES (7, 'Geteilt', '0711 9')");
    const Rows before = readRows(shared, "Adressen", "ID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20529), StepDriver::Outcome::Succeeded);
    const Rows after = readRows(shared, "Adressen", "ID");
    expectOnlySetFieldsChanged(before, after,
                               {"belegeonline", "buchhaltungfax", "buchhaltungemail"});
    EXPECT_EQ(after.at("7").at("buchhaltungfax").toString(), "0711 9");
    expectProgramLayout(shared, "Adressen", core::schema::Lager);
    // Client 2 comes first and is logged with addresses and documents. Client 4 meets the same
    // address folder later and is logged with its documents alone.
    EXPECT_TRUE(
        logText().contains("Mandant 2: Adressen ok\r\nMandant 2: Belege ok\r\nMandant 4: "
                           "Belege ok\r\n"))
        << qPrintable(logText());
}

// --- 2.05.31 --------------------------------------------------------------------------------

TEST_F(LastSteps, TheShopValuesOfTheArticlesAreMadeToAgree) {
    build(20529);
    const QString f = articleFolder();
    // Clears the rows that build put in, so that the table holds just the cases below.
    exec(f, "DELETE FROM Artikel");
    // The rules the cases cover: a null Shop becomes 0; with Shop 0 the status becomes 0, so 0 and
    // 3 give 0 and 0; with any other Shop a status of 0 or null becomes 5, while an existing one
    // such as 1 stays. A null Produktion becomes 0.
    struct Case {
        QVariant shop, status, production;  // before
        QVariant shopAfter, statusAfter, productionAfter;
    };
    const QVariant n;
    const std::vector<Case> cases = {
        {1, 5, 0, 1, 5, 0}, {1, 0, 0, 1, 5, 0}, {0, 3, 0, 0, 0, 0}, {n, n, n, 0, 0, 0},
        {0, 0, n, 0, 0, 0}, {2, 1, 0, 2, 1, 0}, {2, n, 0, 2, 5, 0},
    };
    // The key is built from the position in the list, S0 to S6, so the loop after the run can find
    // the row of each case again.
    for (size_t i = 0; i < cases.size(); ++i)
        exec(f, "INSERT INTO Artikel (IDa, Shop, ShopStatus, Produktion) VALUES (?, ?, ?, ?)",
             {QString("S%1").arg(i), cases[i].shop, cases[i].status, cases[i].production});
    const Rows before = readRows(f, "Artikel", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20531), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(), 20531);
    const Rows after = readRows(f, "Artikel", "IDa");
    expectOnlySetFieldsChanged(before, after, {"shop", "shopstatus", "produktion"});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const Row& r = after.at(QString("S%1").arg(i));
        EXPECT_TRUE(sameValue(r.at("shop"), c.shopAfter));
        EXPECT_TRUE(sameValue(r.at("shopstatus"), c.statusAfter));
        EXPECT_TRUE(sameValue(r.at("produktion"), c.productionAfter));
    }
    EXPECT_TRUE(hasIndex(f, "Artikel", "ShopIdx"));
    EXPECT_TRUE(
        logText().contains("Update auf 2.05.31\r\nMandant 1: ok\r\n-\r\n1 Mandanten "
                           "aktualisiert\r\n"));
}

// --- 2.05.33 and 2.05.34 ----------------------------------------------------------------------

TEST_F(LastSteps, From2531TheArticleRoutineRunsOnceWithTheShopExportAndZeroesTheSalesFlags) {
    build(20531);
    // Gives appointment 2 a client number before the move. The step must keep that 7, while
    // appointment 1 ends up with the number of the client it came from, 1.
    exec(clientFolder(), "UPDATE Termine SET MandantID = 7 WHERE ID = 2");
    const Rows articles = readRows(articleFolder(), "Artikel", "IDa");
    const Rows appointments = readRows(clientFolder(), "Termine", "ID");
    const Rows forms = readRows(dataFolder(), "Formulare", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    // The run goes on to 2.05.38, which rebuilds the revenue tables and shows this box. The tests
    // that stop at k20534 do without it.
    dialogs.expect(MessageKind::Information, kRevenueBox);
    ASSERT_EQ(run(k20538), StepDriver::Outcome::Succeeded);
    // From 20531 there is no separate stop at 2.05.33: its article changes are made together with
    // those of 2.05.34 and reported as 20534.
    EXPECT_EQ(ui.versions, std::vector<int>({20534, 20538}));
    const Rows after = readRows(articleFolder(), "Artikel", "IDa");
    // From this start the three sales flags are filled along with the shop export status, so all
    // four may change. Starting at 20533 allows only the last one to change.
    expectOnlySetFieldsChanged(articles, after,
                               {"topseller", "versandkostenfrei", "abverkauf", "shopstatusa"});
    for (const auto& [ida, r] : after) {
        for (const char* f : {"topseller", "versandkostenfrei", "abverkauf", "shopstatusa"})
            EXPECT_TRUE(sameValue(r.at(f), 0)) << qPrintable(ida) << " " << f;
    }
    expectProgramLayout(articleFolder(), "Artikel", core::schema::Lager);

    // The appointments now lie in the program store, ranged by client.
    const SwitchSet global = core::schema::Lager | core::schema::TermineGlobal;
    // The tables are moved, not copied: they have to be gone from the client folder once they
    // stand in the program folder.
    EXPECT_FALSE(hasTable(clientFolder(), "Termine"));
    EXPECT_FALSE(hasTable(clientFolder(), "TerminArten"));
    expectProgramLayout(folder.path(), "Termine", global);
    expectProgramLayout(folder.path(), "TerminArten", global);
    const Rows moved = readRows(folder.path(), "Termine", "ID");
    // The client number is the one field the move may set; the rest of each appointment has to
    // arrive as it was.
    expectOnlySetFieldsChanged(appointments, moved, {"mandantid"});
    EXPECT_EQ(moved.at("1").at("mandantid").toInt(), 1);
    EXPECT_EQ(moved.at("2").at("mandantid").toInt(), 7);
    EXPECT_EQ(readRows(folder.path(), "TerminArten", "IDa").count("BE"), 1u);

    // Forms that write files print their positions through and keep them together.
    const Rows formsAfter = readRows(dataFolder(), "Formulare", "IDa");
    // This comparison lets the three fields change on any form. The checks that follow narrow it
    // down: RE gets the new values, EXP none of them.
    expectOnlySetFieldsChanged(forms, formsAfter,
                               {"posdruckenbis", "poszusammenhalten", "tabtext1"});
    EXPECT_EQ(formsAfter.at("RE").at("posdruckenbis").toDouble(), 1.0);
    EXPECT_EQ(formsAfter.at("RE").at("poszusammenhalten").toInt(), 1);
    EXPECT_TRUE(formsAfter.at("RE").at("tabtext1").isNull());
    // Wraps the one row in maps of its own so that it can be compared with an empty set, which the
    // comparison of the whole table could not demand.
    expectOnlySetFieldsChanged({{"EXP", forms.at("EXP")}}, {{"EXP", formsAfter.at("EXP")}}, {});
    EXPECT_TRUE(logText().contains("Update auf 2.05.34\r\nMandant 1: Artikel ok\r\n-\r\n"))
        << qPrintable(logText());
}

TEST_F(LastSteps, From2533TheShopExportKeepsTheSalesFlags) {
    // At 20533 the sales flags already hold the user's values. Running the article routine of the
    // previous test from here would reset them to 0, so this start has to take a path that adds
    // just the export status.
    build(20533);
    const Rows articles = readRows(articleFolder(), "Artikel", "IDa");
    ScriptedDialogs dialogs;
    backup(dialogs);
    ASSERT_EQ(run(k20534), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(ui.versions, std::vector<int>({20534}));
    const Rows after = readRows(articleFolder(), "Artikel", "IDa");
    expectOnlySetFieldsChanged(articles, after, {"shopstatusa"});
    // Article A1 has both flags set in the old data; a reset to 0 would show up here.
    EXPECT_EQ(after.at("A1").at("topseller").toInt(), 1);
    EXPECT_EQ(after.at("A1").at("abverkauf").toInt(), 1);
}

// The stock place index belongs to plain stock keeping. Lager=1 alone creates it, MultiLager=1
// prevents it, and without either there is none.
TEST_F(LastSteps, TheStockSwitchesDecideTheStockPlaceIndexOfTheArticles) {
    struct Case {
        const char* ini;
        bool index;
        SwitchSet switches;
    };
    // In the second case Lager is written as 0 but still stands in the expected set, since
    // MultiLager switches stock keeping on by itself. The third case expects the layout without
    // any switch.
    for (const Case& c : {Case{"[System]\nLager=1\nMultiLager=0\n", true, core::schema::Lager},
                          Case{"[System]\nLager=0\nMultiLager=1\n", false,
                               core::schema::Lager | core::schema::MultiLager},
                          Case{"[System]\nLager=0\n", false, 0}}) {
        SCOPED_TRACE(c.ini);
        // The passes share one folder, so the databases and settings of the pass before have to
        // go. The call removes the directory itself too, and build has to set everything up again.
        QDir(folder.path()).removeRecursively();
        build(20531, LegacyDb::oneClient(), c.ini);
        ScriptedDialogs dialogs;
        backup(dialogs);
        ASSERT_EQ(run(k20534), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(hasIndex(articleFolder(), "Artikel", "LagerOrtIdx"), c.index);
        expectProgramLayout(articleFolder(), "Artikel", c.switches);
    }
}

TEST_F(LastSteps, AppointmentsAlreadyInTheProgramFolderStayAndTheClientsToo) {
    build(20531);
    {
        // Puts an appointment table into the program folder before the step does, in the layout
        // the step would create. The block ends the Database object before the row is inserted.
        db::Database db(folder.path());
        db.createTable(folder.path(),
                       tableBuilder("Termine", core::schema::Lager | core::schema::TermineGlobal));
    }
    // Appointment 40 of client 2 marks the table that was there first. It must still be there,
    // alone and unchanged, after the run.
    exec(folder.path(), "INSERT INTO Termine (ID, MandantID) VALUES (40, 2)");
    const Rows program = readRows(folder.path(), "Termine", "ID");
    const Rows client = readRows(clientFolder(), "Termine", "ID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    // A table that already exists at the target is no error: the step leaves both tables as they
    // are, writes a line to the log and carries on.
    ASSERT_EQ(run(k20534), StepDriver::Outcome::Succeeded);
    expectOnlySetFieldsChanged(program, readRows(folder.path(), "Termine", "ID"), {});
    expectOnlySetFieldsChanged(client, readRows(clientFolder(), "Termine", "ID"), {});
    // The appointment kinds were not there yet and move.
    EXPECT_TRUE(hasTable(folder.path(), "TerminArten"));
    // Whether to move is decided for each table separately, so the kinds leave the client folder
    // although the appointments stay.
    EXPECT_FALSE(hasTable(clientFolder(), "TerminArten"));
    EXPECT_TRUE(
        logText().contains("Tabelle \"Termine\" besteht bereits im Programmverzeichnis, "
                           "die Tabelle von Mandant 1 bleibt unverändert\r\n"));
}

TEST_F(LastSteps, TwoClientsWithTheirOwnDatabaseAreAskedAboutAndNoMovesNothing) {
    LegacyClient first;
    LegacyClient second;
    second.id = 2;
    second.bezeichnung = "Zweite GmbH";
    second.datenVerzeichnis = "Zweite";
    // Both answers start from the same freshly built state, and the refusal is tried first.
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(answer == DialogResult::Yes ? "Yes" : "No");
        QDir(folder.path()).removeRecursively();
        build(20531, {first, second});
        const Rows articles = readRows(articleFolder(), "Artikel", "IDa");
        ScriptedDialogs dialogs;
        backup(dialogs);
        dialogs.expect(MessageKind::Confirmation, kAppointmentQuestion, answer);
        if (answer == DialogResult::No) {
            EXPECT_EQ(run(k20534), StepDriver::Outcome::Failed);
            EXPECT_EQ(storedVersion(), 20531);
            EXPECT_TRUE(hasTable(clientFolder(0), "Termine"));
            EXPECT_FALSE(hasTable(folder.path(), "Termine"));
            // The article table still lacks the export status, which shows that the question comes
            // before the article work. Asked later, a No would leave the articles converted under
            // the old version number.
            EXPECT_EQ(db::Database(articleFolder())
                          .describe(articleFolder(), "Artikel")
                          ->fieldIndex("ShopStatusA"),
                      -1);
            expectOnlySetFieldsChanged(articles, readRows(articleFolder(), "Artikel", "IDa"), {});
        } else {
            ASSERT_EQ(run(k20534), StepDriver::Outcome::Succeeded);
            // The first client's appointments; the second keeps its own.
            EXPECT_FALSE(hasTable(clientFolder(0), "Termine"));
            // The second client's table is neither moved nor dropped, so its appointments remain
            // in its own folder.
            EXPECT_TRUE(hasTable(clientFolder(1), "Termine"));
            EXPECT_TRUE(hasTable(folder.path(), "Termine"));
        }
    }
}

// --- 2.05.38 --------------------------------------------------------------------------------

TEST_F(LastSteps, TheFirstTextModuleOfAKeyWinsAndArticleTextsMoveIntoTheLanguageTable) {
    LegacyClient c;
    // A number other than 1 makes it visible that the keys in the language table come from the
    // client.
    c.id = 4;
    build(20534, {c}, "[System]\nSprachen=1\n");
    // Two texts for the same article and language, with codes 1 and 3. Both lead to the same key
    // in the language table, so the first is taken over and 'Ecrou 3' is dropped with a line in
    // the log.
    exec(articleFolder(),
         "INSERT INTO ArtikelSprachen (ArtikelIDa, Code, IDa, Bezeichnung) "
         "VALUES ('A2', 1, 'F', 'Ecrou'), ('A2', 3, 'F', 'Ecrou 3')");
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Information, kRevenueBox);
    ASSERT_EQ(run(k20538), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(), 20538);

    db::Database db(folder.path());
    const UpdaterSql sql(db.handle());
    const auto texts =
        sql.rows("SELECT IDa, Bezeichnung, Multilingual FROM FormularTBS ORDER BY IDa");
    // Stops here if the number is off, because the lines below index into the result. Two modules
    // remain, AGB and one GRUSS; the second GRUSS was discarded.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0][0].toString(), "AGB");
    EXPECT_EQ(texts[1][1].toString(), "Gruss");
    for (const auto& r : texts)
        EXPECT_EQ(r[2].toInt(), 0);
    expectProgramLayout(folder.path(), "FormularTBS");

    db::Database data(dataFolder());
    const auto rows = UpdaterSql(data.handle())
                          .rows(
                              "SELECT MandantID, \"Table\", IDa, SpracheIDa, Sprachtext FROM "
                              "Sprachen ORDER BY IDa, MandantID");
    // The sign of the client number keeps two texts of one article and language apart: for A1 in
    // E, "Screw" lies under 4 and "Screws" under -4. The query sorts by article and then client,
    // so -4 comes first.
    const std::vector<std::vector<QVariant>> want = {
        {-4, 20, "A1", "E", "Screws"},
        {4, 20, "A1", "E", "Screw"},
        {4, 20, "A2", "F", "Ecrou"},
    };
    // The loop reads rows by the positions of the expected list, so a differing length has to end
    // the test before it.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        for (size_t k = 0; k < want[i].size(); ++k)
            EXPECT_TRUE(sameValue(rows[i][k], want[i][k])) << i << " " << k;
    }
    // The article texts are moved as well: once they are in the language table, the old table is
    // dropped, including the duplicate that was not taken over.
    EXPECT_FALSE(hasTable(articleFolder(), "ArtikelSprachen"));
    expectProgramLayout(dataFolder(), "Sprachen");
    // The revenue table is empty in its new layout.
    EXPECT_TRUE(readRows(articleFolder(), "ArtikelUmsatz", "ArtikelIDa").empty());
    expectProgramLayout(articleFolder(), "ArtikelUmsatz");
    EXPECT_TRUE(
        logText().contains("Formular-Textbaustein \"GRUSS\" doppelt vorhanden, weitere "
                           "Zeile verworfen\r\n-\r\nTabelle Formular-Textbausteine "
                           "aktualisiert\r\n"));
    EXPECT_TRUE(
        logText().contains("Mandant 4: Sprachtext zu Artikel \"A2\", Sprache \"F\" mit "
                           "Code 3 doppelt, nicht übernommen\r\n"));
    EXPECT_TRUE(logText().endsWith("-\r\n1 Mandanten aktualisiert\r\n\r\n"));
}

TEST_F(LastSteps, TwoSharedClientsInOneDataFolderShareOneLanguageTableToldApartByClient) {
    // Neither client has its own database, but both have their own articles: two article folders
    // feed a single data folder.
    LegacyClient a;
    a.id = 2;
    a.bezeichnung = "Filiale Nord";
    a.datenVerzeichnis = "Gemeinsam";
    a.eigeneDatenbank = false;
    a.eigeneArtikel = true;
    LegacyClient b = a;
    b.id = 3;
    b.bezeichnung = "Filiale Süd";
    build(20534, {a, b});
    // Preconditions again: one common data folder, so both clients write to the same language
    // table, and separate article folders, so both have texts to bring along.
    ASSERT_EQ(QDir::cleanPath(dataFolder(0)), QDir::cleanPath(dataFolder(1)));
    ASSERT_NE(QDir::cleanPath(articleFolder(0)), QDir::cleanPath(articleFolder(1)));
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Information, kRevenueBox);
    ASSERT_EQ(run(k20538), StepDriver::Outcome::Succeeded);
    db::Database data(dataFolder());
    const auto rows = UpdaterSql(data.handle())
                          .rows("SELECT MandantID, Sprachtext FROM Sprachen ORDER BY MandantID");
    // Each client contributes two texts, one under its number and one under the negated number.
    // Sorted, that gives -3, -2, 2, 3; without the client in the key the texts of the two would
    // collide.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].toInt(), -3);
    EXPECT_EQ(rows[1][0].toInt(), -2);
    EXPECT_EQ(rows[2][0].toInt(), 2);
    EXPECT_EQ(rows[3][0].toInt(), 3);
    EXPECT_TRUE(logText().endsWith("-\r\n2 Mandanten aktualisiert\r\n\r\n"));
}

TEST_F(LastSteps, WorkingTimesHeldForAllClientsMoveAllFiveTablesIntoTheProgramFolder) {
    build(20534, LegacyDb::threeClients(), "[System]\nZeitGlobal=1\n");
    struct Case {
        const char* table;
        QString from;
        const char* key;
    };
    // The first three tables come from the data folder and the last two from the client folder.
    // They all have to end up in the program folder.
    const std::vector<Case> cases = {
        {"Kostenstellen", dataFolder(), "ID"},  {"KostAvg", dataFolder(), "KostenstelleID"},
        {"Leistungen", dataFolder(), "ID"},     {"Zeiterfassung", clientFolder(), "BenutzerID"},
        {"ZeitMaterial", clientFolder(), "ID"},
    };
    // Filled in the order of the cases, so that before[i] belongs to cases[i] in the loop after
    // the run.
    std::vector<Rows> before;
    for (const Case& c : cases)
        before.push_back(readRows(c.from, c.table, c.key));
    // The working times of the second client, read before the run to show later that they were not
    // touched.
    const Rows shared = readRows(clientFolder(1), "Zeiterfassung", "BenutzerID");
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Information, kRevenueBox);
    ASSERT_EQ(run(k20538), StepDriver::Outcome::Succeeded);
    const SwitchSet global = core::schema::Lager | core::schema::ZeitGlobal;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.table);
        EXPECT_FALSE(hasTable(c.from, c.table));
        expectProgramLayout(folder.path(), c.table, global);
        const Rows after = readRows(folder.path(), c.table, c.key);
        expectOnlySetFieldsChanged(before[i], after, {"mandantid"});
        for (const auto& [key, r] : after) {
            // Not all five tables have a client field, and at() would throw on a missing one.
            // Where it exists, the moved rows must carry the number of client 1.
            if (r.count("mandantid")) {
                EXPECT_EQ(r.at("mandantid").toInt(), 1);
            }
        }
    }
    // Only clients with their own database move theirs; the shared client's stay.
    expectOnlySetFieldsChanged(shared, readRows(clientFolder(1), "Zeiterfassung", "BenutzerID"),
                               {});
}

TEST_F(LastSteps, WithoutArticleTextsTheStepPassesUnlessTheLanguagesAreInUse) {
    for (const bool languages : {false, true}) {
        SCOPED_TRACE(languages);
        QDir(folder.path()).removeRecursively();
        build(20534, LegacyDb::oneClient(),
              languages ? "[System]\nSprachen=1\n" : "[System]\nSprachen=0\n");
        // Removes the article texts after build has created them. What this means depends on the
        // setting: with languages off there is nothing to move, with languages on it is an error.
        db::Database(articleFolder()).dropTable(articleFolder(), "ArtikelSprachen");
        ScriptedDialogs dialogs;
        backup(dialogs);
        if (languages)
            dialogs.expect(MessageKind::Error,
                           "Update-Fehler: Bei keinem Mandanten konnte das Update auf Version "
                           "2.05.38 durchgeführt werden!");
        // The revenue tables were rebuilt either way.
        dialogs.expect(MessageKind::Information, kRevenueBox);
        // In the failing case the error comes first and the revenue box still follows. The version
        // stays at 20534 even though the revenue tables have already been rebuilt.
        EXPECT_EQ(run(k20538),
                  languages ? StepDriver::Outcome::Failed : StepDriver::Outcome::Succeeded);
        EXPECT_EQ(storedVersion(), languages ? 20534 : 20538);
    }
}

// A settings file that is there but cannot be read ends each step that reads it before its
// work: the version stays and the step's table keeps its rows and its layout.
TEST_F(LastSteps, AnUnreadableSettingsFileEndsTheStepBeforeItChangesATable) {
    // Names the folder instead of holding its path, because the paths are looked up after build
    // has run in each pass.
    enum class Where { Addresses, Articles, Program };
    struct Case {
        int from, position;
        Where where;
        const char* table;
        const char* key;
    };
    const Case cases[] = {
        {20524, k20526, Where::Addresses, "Adressen", "ID"},
        {20531, k20534, Where::Articles, "Artikel", "IDa"},
        {20534, k20538, Where::Program, "FormularTBS", "Bezeichnung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QDir(folder.path()).removeRecursively();
        build(c.from);
        // A directory with the name of the settings file: the name exists, but it cannot be opened
        // and read as a file. mkpath would fail if a regular file were already there, hence the
        // assertion.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("Velmarix.ini")));
        const QString where = c.where == Where::Addresses  ? addressFolder()
                              : c.where == Where::Articles ? articleFolder()
                                                           : folder.path();
        // Reads the field names anew at each call through its own Database object, so the calls
        // before and after the run can be compared to detect a changed layout.
        const auto fields = [&] {
            QStringList names;
            const auto def = db::Database(where).describe(where, c.table);
            for (const db::FieldDef& f : def->fields)
                names << f.name;
            return names;
        };
        const Rows before = readRows(where, c.table, c.key);
        const QStringList layout = fields();
        ScriptedDialogs dialogs;
        backup(dialogs);
        // The one dialog the step may raise. For 2.05.38 no revenue box is scripted, as the step
        // has to stop before it rebuilds the revenue tables.
        dialogs.expect(MessageKind::Error,
                       "Update-Fehler: Grundeinstellungen aus der Velmarix.ini konnten nicht "
                       "gelesen werden!");
        // run takes the position in the driver's list, whereas build and storedVersion work with
        // version numbers; the cases therefore hold both.
        EXPECT_EQ(run(c.position), StepDriver::Outcome::Failed);
        // Checked inside the loop so that an error box that did not appear is reported for the
        // pass it belongs to.
        dialogs.verifyAllUsed();
        EXPECT_EQ(storedVersion(), c.from);
        EXPECT_TRUE(
            logText().contains("\r\nUpdate-Fehler: Grundeinstellungen aus der Velmarix.ini "
                               "konnten nicht gelesen werden!\r\n"))
            << qPrintable(logText());
        // Rows and field names are both compared: a rebuilt table could hold the same rows in a
        // new layout, and an unchanged layout could hold altered rows.
        expectOnlySetFieldsChanged(before, readRows(where, c.table, c.key), {});
        EXPECT_EQ(fields(), layout);
    }
}

}  // namespace
}  // namespace vx::updater::test
