/*
 * Runs the data module with real tables in a temporary folder and checks the rules it attaches to
 * them: defaults, stamps, number ranges, the change protocol, locks and hooks. Each test calls
 * start() for a new module and mostly switchTo() to load a client; settings that the load
 * evaluates, such as counters, have to be written before that. Records are often written through a
 * separate Table, and the module's own tables then need a refresh to show them. User, client,
 * rights and report folder are globals, which TearDown puts back.
 */
#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/records/AuditStamp.h"
#include "core/datamodule/BookingLock.h"
#include "core/records/NumberRanges.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace vx::core;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// A data module started on a fresh program folder, logged in as the administrator, with
// clients 1 and 2 sharing the data folder. `protocol` switches the field change protocol on
// before the start.
class RecordRulesTest : public ::testing::Test {
protected:
    void start(bool protocol = false) {
        // Some tests call this several times in a loop, so the previous module goes first, then
        // the settings, and the folder they worked in last.
        dm.reset();
        ini.reset();
        program.reset();
        program.emplace();
        InitSettingDefaults();
        ini = std::make_unique<TDatenModulIni>();
        // Has to be set before DatenModulCreate: with false the started module has no field
        // protocol at all, and fieldProtocol() is null.
        ini->System.Protokoll = protocol;
        toolsGlobals().ReportDir = program->path();
        toolsGlobals().CurrentUserID = 1;
        BenutzerRechte().DarfBenutzerBearbeiten = true;
        dm = std::make_unique<TDatenModul>(program->path());
        ASSERT_TRUE(dm->DatenModulCreate());
        Table clients(*dm->database());
        clients.setTableName(QStringLiteral("Mandanten"));
        clients.open();
        for (int id : {1, 2}) {
            // Works whether the creation already made the client or not: an existing record is
            // edited, a missing one appended, so no ID is entered twice.
            if (clients.findKey({id}))
                clients.edit();
            else
                clients.append();
            clients.fieldByName(QStringLiteral("ID")).setValue(id);
            // A client appended through the module starts with its own database; the shared data
            // folder needs this to be false.
            clients.fieldByName(QStringLiteral("EigeneDatenbank")).setValue(false);
            clients.post();
        }
        // The records were written through another Table object, so the module's own table has to
        // be brought up to date before it is used.
        dm->TMandanten->refresh();
        dm->NeuerMandant = true;
        dm->CheckTables(false);
        // Set again before the second check, so that it does not rely on the flag lasting through
        // the first one. This check gives client 2 its tables.
        dm->NeuerMandant = true;
        dm->CheckTables(folders(2), false);
    }
    void TearDown() override {
        // The module is released while the settings and globals it was started with are still in
        // place.
        dm.reset();
        ini.reset();
        BenutzerRechte() = TBenutzerRechte{};
        toolsGlobals().CurrentUserID = 0;
        toolsGlobals().CurrentMandantID = 0;
        toolsGlobals().ReportDir.clear();
    }

    // Everything but the ID keeps its default, so the data folder is Daten below the program
    // folder. For client 2 the documents lie in Daten/2 and the addresses in the shared Daten.
    static MandantOrdnerDaten folders(int id) {
        MandantOrdnerDaten m;
        m.ID = id;
        return m;
    }
    // The client switch as the main window runs it: open, position, load.
    void switchTo(int id) {
        // The settings are read from the client record, so the table must stand on it before
        // SetEinstellungen. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(dm->MandantOeffnen(folders(id)));
        ASSERT_TRUE(dm->TMandanten->findKey({id}));
        ASSERT_TRUE(dm->SetEinstellungen());
    }
    // A counter record of MandantNummern written past the module.
    void setCounter(int owner, int code, int index, const QVariant& value, const QDate& from = {}) {
        // The index picks the column: setCounter(2, NummernBelege, 4, 200, from) puts 200 into
        // Nummer4 of client 2. Employee counters belong to owner 0, not to a client.
        Table t(*dm->database());
        t.setTableName(QStringLiteral("MandantNummern"));
        t.open();
        // A missing date is searched as null, which matches a record whose AbDatum was never set;
        // a second call then edits that record.
        if (t.findKey({owner, code, from.isValid() ? QVariant(from) : QVariant()}))
            t.edit();
        else
            t.append();
        t.fieldByName(QStringLiteral("MandantID")).setValue(owner);
        t.fieldByName(QStringLiteral("Code")).setValue(code);
        if (from.isValid())
            t.fieldByName(QStringLiteral("AbDatum")).setValue(from);
        // A null value empties the counter while its record stays.
        t.fieldByName(QStringLiteral("Nummer%1").arg(index)).setValue(value);
        t.post();
    }
    int protocolRows(int kind) {
        // Opens the table anew for each count and goes through all of it, so the result covers all
        // clients and records of that kind.
        Table t(*dm->database());
        t.setTableName(QStringLiteral("ExtraFelder"));
        t.open();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName(QStringLiteral("LinkTable")).asInteger() == kind ? 1 : 0;
        return n;
    }

    // Optional, so that start() can replace the folder within one test. As the first member it is
    // destroyed last, after the module that has files in it.
    std::optional<vx::test::TempProgramFolder> program;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<TDatenModul> dm;
};

TEST_F(RecordRulesTest, TheFirstEmployeeAndTheFirstClientGetTheDefaultsOfANewRecord) {
    start();
    Table& b = *dm->TBenutzerLink;
    ASSERT_TRUE(b.findKey({1}));
    EXPECT_TRUE(b.fieldByName(QStringLiteral("ModulBelege")).asBoolean());
    EXPECT_FALSE(b.fieldByName(QStringLiteral("GeburtstagMelden")).isNull());
    // Set by the table's own first record, not overwritten by the defaults.
    EXPECT_TRUE(b.fieldByName(QStringLiteral("DarfBenutzerBearbeiten")).asBoolean());

    // start() touched only ID and EigeneDatenbank of client 1, so the other values come from the
    // creation of the record.
    Table clients(*dm->database());
    clients.setTableName(QStringLiteral("Mandanten"));
    clients.open();
    ASSERT_TRUE(clients.findKey({1}));
    EXPECT_EQ(clients.fieldByName(QStringLiteral("NachKommaPreis")).asInteger(), 2);
    EXPECT_EQ(clients.fieldByName(QStringLiteral("TextVorAnsprechpartner")).asString(), "z.Hd.");
}

TEST_F(RecordRulesTest, TheEmployeeAndClientTablesKeepTheirRules) {
    start();
    Table& b = *dm->TBenutzer;
    // The filter could hide employee 1 from findKey.
    b.setFiltered(false);
    ASSERT_TRUE(b.findKey({1}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Benutzer dürfen nicht gelöscht werden!"));
    // The rule shows its message and then aborts the deletion by throwing; the second table below
    // confirms that the record is still there.
    EXPECT_THROW(b.deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(dm->TBenutzerLink->findKey({1}));

    Table& m = *dm->TMandanten;
    m.append();
    // Appending raises the flag and cancelling takes it back, so an abandoned new client leaves no
    // trace in it.
    EXPECT_TRUE(dm->NeuerMandant);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean());
    EXPECT_EQ(m.fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger(), 1);
    m.cancel();
    EXPECT_FALSE(dm->NeuerMandant);
    EXPECT_NE(dm->clientRules(), nullptr);
}

TEST_F(RecordRulesTest, ANewEmployeeWithoutNumberDrawsItFromTheEmployeeRange) {
    start();
    setCounter(0, NummernMitarbeiter, 1, 7);
    // The switch has to follow the counter, because the load decides from the existing ranges
    // whether ID is required.
    switchTo(1);
    // With a range the number is not typed.
    EXPECT_FALSE(dm->TBenutzer->fieldByName(QStringLiteral("ID")).required());
    // The warning already comes with append(), so it is queued before that.
    dialogs.expectMatch(MessageKind::Warning,
                        QRegularExpression(QStringLiteral("^Wenn Sie einen weiteren Mitarbeiter")));
    Table& b = *dm->TBenutzer;
    b.append();
    b.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("Neu"));
    b.fieldByName(QStringLiteral("Kennung")).setValue(QStringLiteral("NEU"));
    b.post();
    // The counter holds the next number to give out: the new employee gets 7, and reading without
    // drawing then shows 8.
    EXPECT_EQ(b.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_EQ(dm->numberRanges()->NummerVergeben(NummerLesen, NummernMitarbeiter, 1, {}), 8);
}

TEST_F(RecordRulesTest, TheLoadMarksKeysTypedByHandWhereNoRangeExists) {
    struct Case {
        bool employeeRange;
        bool addressRange;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.employeeRange << c.addressRange);
        // Each case needs a fresh folder, or the counter written for one case would still be there
        // in the next.
        start();
        if (c.employeeRange)
            setCounter(0, NummernMitarbeiter, 1, 10);
        if (c.addressRange)
            setCounter(2, NummernStamm, 1, 5000);
        // The address range is looked up for client 2, the owner of the counter above, and the
        // employee range under owner 0. Each one affects only its own table.
        switchTo(2);
        EXPECT_EQ(dm->TBenutzer->fieldByName(QStringLiteral("ID")).required(), !c.employeeRange);
        EXPECT_EQ(dm->TAdressen->fieldByName(QStringLiteral("ID")).required(), !c.addressRange);
        dm.reset();
    }
}

TEST_F(RecordRulesTest, TheCountersFollowTheClientSwitch) {
    start();
    const QDate from(2024, 1, 1);
    setCounter(1, NummernBelege, 4, 100, from);
    setCounter(2, NummernBelege, 4, 200, from);
    setCounter(1, NummernStamm, 1, 10000);
    setCounter(2, NummernStamm, 1, 20000);
    NumberRanges& ranges = *dm->numberRanges();
    // Client 2 comes twice: its third round must continue with 201 and 20001, which shows that the
    // first draw was stored and client 1 did not disturb it.
    for (const auto& [client, document, address] :
         {std::tuple{2, 200, 20000}, std::tuple{1, 100, 10000}, std::tuple{2, 201, 20001}}) {
        SCOPED_TRACE(client);
        // The steps of switchTo are taken singly here, to look at the counters between opening and
        // loading.
        ASSERT_TRUE(dm->MandantOeffnen(folders(client)));
        // Before the settings are loaded no address counter is known.
        EXPECT_EQ(ranges.NummerVergeben(NummerLesen, NummernStamm, 1, {}), -1);
        ASSERT_TRUE(dm->TMandanten->findKey({client}));
        ASSERT_TRUE(dm->SetEinstellungen());
        EXPECT_EQ(ranges.context().mandantId, client);
        EXPECT_EQ(ranges.context().adressMandantId, client);
        // The record valid from 1 January 2024 also serves this later date.
        EXPECT_EQ(ranges.NummerVergeben(NummerZiehen, NummernBelege, 4, QDate(2024, 5, 1)),
                  document);
        EXPECT_EQ(ranges.NummerVergeben(NummerZiehen, NummernStamm, 1, {}), address);
    }
    // The load's own reads of the other clients' ranges leave the counters where they were.
    EXPECT_EQ(ranges.context().mandantId, 2);
}

TEST_F(RecordRulesTest, ACounterRecordGetsItsDefaultsAndStamps) {
    start();
    FixedClock clock(QDate(2024, 3, 4));
    Table& t = *dm->TMandantNummern;
    // Defaults and creation stamps are there as soon as the record is appended, before any post.
    t.append();
    EXPECT_EQ(t.fieldByName(QStringLiteral("GutschriftWieRechnung")).asInteger(), 0);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate(2024, 3, 4));
    t.cancel();
}

TEST_F(RecordRulesTest, TheSimpleTablesStampNewRecordsAndEdits) {
    start();
    switchTo(1);
    // Differs from the administrator of start(), so a 4 in a stamp can only come from the user
    // current at the time of writing.
    toolsGlobals().CurrentUserID = 4;
    for (const auto& [t, keyName] :
         {std::pair{dm->TMwStSaetze, "ID"}, std::pair{dm->TWaehrungen, "IDa"},
          std::pair{dm->TTextbausteine, "IDa"}}) {
        SCOPED_TRACE(t->objectName().toStdString());
        const QString key = QString::fromLatin1(keyName);
        {
            FixedClock clock(QDate(2024, 1, 2));
            t->append();
            // ID and IDa are set as text, so one line serves both key fields.
            t->fieldByName(key).setAsString(QStringLiteral("7"));
            t->post();
        }
        EXPECT_EQ(t->fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger(), 4);
        EXPECT_EQ(t->fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate(2024, 1, 2));
        EXPECT_TRUE(t->fieldByName(QStringLiteral("GeaendertBenutzerID")).isNull());
        {
            // The clock sits in its own block, so the first one has ended before the second
            // begins.
            FixedClock clock(QDate(2024, 2, 3));
            // No field is changed, yet edit and post alone set the change stamp. The creation date
            // must survive it.
            t->edit();
            t->post();
        }
        EXPECT_EQ(t->fieldByName(QStringLiteral("GeaendertBenutzerID")).asInteger(), 4);
        EXPECT_EQ(t->fieldByName(QStringLiteral("GeaendertDatum")).asDate(), QDate(2024, 2, 3));
        EXPECT_EQ(t->fieldByName(QStringLiteral("ErfasstDatum")).asDate(), QDate(2024, 1, 2));
    }
}

TEST_F(RecordRulesTest, TheModuleHoldsOneClientRecordWithTheSettings) {
    start();
    // The addresses are compared, not the contents: a copy would pass a comparison of values but
    // miss later loads.
    EXPECT_EQ(&dm->Mandant, &dm->clientSettings().Mandant);
    EXPECT_EQ(clientSettings(), &dm->clientSettings());
    switchTo(2);
    EXPECT_EQ(dm->clientSettings().Mandant.ID, 2);
    EXPECT_EQ(dm->Mandant.AdressMandantID, 2);
    dm.reset();
    // The global accessor must not outlive the module, so it is null once the module is gone.
    EXPECT_EQ(clientSettings(), nullptr);
}

TEST_F(RecordRulesTest, ClientAndEmployeeChangesAreRecordedWhenTheProtocolIsOn) {
    struct Case {
        bool protocol;
        bool skipStamp;
        int rows;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.protocol << c.skipStamp);
        start(c.protocol);
        EXPECT_EQ(dm->fieldProtocol() != nullptr, c.protocol);
        switchTo(1);
        for (const auto& [t, field] :
             {std::pair{dm->TMandanten, "Bezeichnung"}, std::pair{dm->TBenutzer, "Name"}}) {
            t->setFiltered(false);
            ASSERT_TRUE(t->findKey({1}));
            // Lives until the end of the loop body and thus spans edit and post; each table gets a
            // new one, as it covers the next edit only.
            std::optional<SkipNextEditStamp> skip;
            if (c.skipStamp)
                skip.emplace();
            t->edit();
            t->fieldByName(QString::fromLatin1(field)).setValue(QStringLiteral("Geändert"));
            t->post();
        }
        // With the protocol off, the null pointer checked above is the whole proof, and no rows
        // are counted. Otherwise each of the two kinds saw one edit and must show c.rows entries.
        if (c.protocol) {
            EXPECT_EQ(protocolRows(2), c.rows);
            EXPECT_EQ(protocolRows(1), c.rows);
        }
        dm.reset();
    }
}

TEST_F(RecordRulesTest, TheBookingLockAndTheCopyViewServeTheActiveClient) {
    start();
    switchTo(1);
    BookingLock& lock = dm->bookingLock();
    ASSERT_TRUE(lock.MandantLock(1));
    EXPECT_TRUE(lock.held());
    lock.MandantUnlock(0);
    EXPECT_FALSE(lock.held());

    BelegCopyView& view = *dm->belegCopyView();
    ASSERT_TRUE(view.InitBelegCopy(*dm->TBelegeLink));
    // The copy has to work in the folder of the active client's documents, not in one kept from
    // elsewhere.
    EXPECT_EQ(view.TBelegeCopy().folder(), dm->TBelegeLink->folder());
    view.DoneBelegCopy();
}

// The modules above install their parts after the data module has installed its rules (the
// calendar, the help, the documents' names): the rules must still reach them.
TEST_F(RecordRulesTest, HooksInstalledAfterTheStartReachTheRules) {
    start();
    switchTo(1);
    // The counter record exists but its Nummer4 is empty, which makes the draw below fail and ask
    // for a name.
    setCounter(1, NummernBelege, 4, QVariant(), QDate(2024, 1, 1));
    // Taken before the hook is set, so the ranges have to look the hook up when they need it.
    // Group 4 then yields Rechnungen in the message.
    NumberRanges& ranges = *dm->numberRanges();
    dm->hooks().belegArtName = [](int gruppe) -> QString {
        return gruppe == 4 ? QStringLiteral("Rechnungen") : QStringLiteral("?");
    };
    dialogs.expect(MessageKind::Error,
                   "Im Mandantenstamm ist keine Nummer für Rechnungen hinterlegt!");
    EXPECT_EQ(ranges.NummerVergeben(NummerZiehen, NummernBelege, 4, QDate(2024, 5, 1)), -1);

    int wiki = 0;
    dm->hooks().openWiki = [&wiki] { ++wiki; };
    // Answering Yes is what leads to the wiki hook.
    dialogs.expectMatch(MessageKind::Warning,
                        QRegularExpression(QStringLiteral("^Wenn Sie einen weiteren Mitarbeiter")),
                        vx::ui::DialogResult::Yes);
    Table& b = *dm->TBenutzer;
    b.append();
    EXPECT_EQ(wiki, 1);
    b.cancel();

    int calendar = 0;
    // Without a hook the call does nothing, so only the second one counts.
    dm->ShowFormKalender();
    dm->hooks().showFormKalender = [&calendar] { ++calendar; };
    dm->ShowFormKalender();
    EXPECT_EQ(calendar, 1);
}

TEST_F(RecordRulesTest, TheEmployeeTextNamesTheEmployeeOrHisNumber) {
    start();
    Table t(*dm->database());
    t.setTableName(QStringLiteral("Benutzer"));
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("ID")).setValue(5);
    t.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("Muster, Hans"));
    t.post();
    // The employee was added through another Table, so the module's lookup table must be refreshed
    // first.
    dm->TBenutzerLink->refresh();
    EXPECT_EQ(dm->MitarbeiterText(5), JoinNameList(QStringLiteral("Muster, Hans")));
    // Makes sure that the expected text above really differs from the stored name; otherwise an
    // unchanged name would pass too.
    EXPECT_NE(dm->MitarbeiterText(5), QStringLiteral("Muster, Hans"));
    EXPECT_EQ(dm->MitarbeiterText(42), QStringLiteral("Mitarbeiter-Nr. 42"));
}

TEST_F(RecordRulesTest, TheJobLogIsNamedByTheCallerOrByTheStampInTheArchive) {
    start();
    FixedClock clock(QDateTime(QDate(2024, 3, 14), QTime(10, 22, 33, 7)));
    // A file that cannot be opened gives an empty list, which fails the comparison. Two empty
    // strings at the end mean that the text closes with a blank line.
    auto lines = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))
                   : QStringList();
    };
    Table t(*dm->database());
    t.setTableName(QStringLiteral("Benutzer"));
    t.open();
    ASSERT_TRUE(t.findKey({1}));
    const QString admin = t.fieldByName(QStringLiteral("Name")).asString();

    ASSERT_TRUE(dm->UniqueFile(QStringLiteral("Export")));
    // UniqueFile leaves the log open for the caller; it is closed here before being read back.
    dm->UniqueFileText.close();
    EXPECT_EQ(dm->UniqueFileName, program->filePath(QStringLiteral("Export.txt")));
    EXPECT_EQ(lines(dm->UniqueFileName),
              QStringList({"14.03.2024  10:22:33", "Benutzer 1 - " + admin, "", ""}));

    // An employee the table does not hold is named by his number.
    toolsGlobals().CurrentUserID = 3;
    const QString archive = program->filePath(QStringLiteral("Ablage"));
    QDir().mkpath(archive);
    program->writeFile(QStringLiteral("Velmarix.ini"),
                       "[DateiAblage]\nStatisch=" + archive.toUtf8() + "\n");
    // The archive setting takes effect only once the ini file is read again.
    ASSERT_TRUE(ini->ReadIniSettings());
    ASSERT_TRUE(switches().DateiAblageAktiv);
    ASSERT_TRUE(dm->UniqueFile(QStringLiteral("Export")));
    dm->UniqueFileText.close();
    // With the archive active the caller's name is ignored. The name is user 3, then 20240314,
    // then 102233, then 7 for the milliseconds without leading zeros.
    EXPECT_EQ(dm->UniqueFileName, QDir(archive).filePath(QStringLiteral("3202403141022337.txt")));
    EXPECT_EQ(lines(dm->UniqueFileName),
              QStringList({"14.03.2024  10:22:33", "Benutzer 3", "", ""}));
}

}  // namespace
