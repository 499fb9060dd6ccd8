/*
 * Runs real forms through the print entry points, with the client's own form table below them and
 * a recording channel in place of a printer. The bodies registered for form types 1 and 3 note the
 * output mode while a run is under way, since the entry points reset it before they return. Each
 * test writes form records, sets fields of the shared engine state, starts a run and then compares
 * the slots used, the dialogs shown and what is left in the engine. The last test needs no run: it
 * reads separator and quote texts straight from a form record.
 */
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "printforms/FormulareRules.h"
#include "printforms/PrintDriver.h"
#include "printforms/PrintEntryPoints.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;
using vx::db::Table;
using vx::test::FakeChannel;
using vx::ui::MessageKind;

namespace {

// Members are built in the order they are declared, so the engine, channel and registry must stay
// above the driver, and the driver above the entry points that use it.
class PrintEntryPointsTest : public vx::test::ClientFixture {
protected:
    // The first lambda reads `listenDrucker` at the time of the call, so a test can change the
    // list printer after construction. That member is initialised after `entry`, hence the lambda
    // must not be called while the fixture is being built.
    PrintEntryPointsTest()
        : rules(*dm->TFormulare),
          driver(engine, *dm->TFormulare, channel, bodies),
          entry(engine, *dm->TFormulare, driver,
                {[this] { return listenDrucker; }, [] { return QStringLiteral("A&B.csv"); }}) {
        rules.install();
        // This right lives outside the fixture; the destructor switches it off again so that it
        // does not reach later tests.
        vx::core::BenutzerRechte().ModulFormulare = true;
        // Stands in for a real body: it takes `textFile` over into the engine as the run begins,
        // opens one page and marks it as used.
        const auto print = [this](BodyContext& c) {
            modeInRun = c.engine.Ausgabe;
            c.engine.TextFileMode = textFile;
            c.channel.newPage(c.engine);
            c.engine.PageDirty = true;
        };
        bodies.add(1, print);
        bodies.add(3, print);
        if (!t().isOpen())
            t().open();
    }
    ~PrintEntryPointsTest() override { vx::core::BenutzerRechte().ModulFormulare = false; }

    Table& t() { return *dm->TFormulare; }
    // Leaves the new record current, which is what PrintCurrentForm prints. `datei` marks the form
    // as an export, and table number 10 differs on purpose from the 11 that the list test passes
    // in.
    void form(const char* key, int typ, int datei = 0) {
        t().append();
        t().fieldByName(QStringLiteral("IDa")).setValue(QString::fromLatin1(key));
        t().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Test"));
        t().fieldByName(QStringLiteral("TypID")).setAsInteger(typ);
        t().fieldByName(QStringLiteral("DateiAusgabe")).setAsInteger(datei);
        t().fieldByName(QStringLiteral("TabellenNummer")).setAsInteger(10);
        t().fieldByName(QStringLiteral("Formular")).setValue(QStringLiteral("{V.1}"));
        t().post();
    }

    FormulareRules rules;
    EngineState engine;
    FakeChannel channel;
    BodyRegistry bodies;
    PrintDriver driver;
    PrintEntryPoints entry;
    int listenDrucker = 5;
    bool textFile = false;
    AusgabeModus modeInRun = AusgabeModus::Drucker;
};

TEST_F(PrintEntryPointsTest, ListPrintBySlotListPrinterAndMode) {
    form("L1", 3);
    form("B1", 1);
    struct Case {
        const char* what;
        int slot, listPrinter;
        AusgabeModus mode;
        const char* key;
        bool textFile;
        int slotUsed;  // 0: no run
        AusgabeModus modeInRun;
        MessageKind kind;
        const char* message;  // empty: none
    };
    using M = AusgabeModus;
    // Slots 9 and 8 switch the mode to fax and PDF; slot 0 falls back to the list printer, here 5.
    // The file name "A&B.csv" must appear in the message with its ampersand doubled.
    const Case cases[] = {
        {"fax slot", 9, 5, M::Drucker, "L1", false, 9, M::Fax, MessageKind::Information, ""},
        {"pdf slot", 8, 5, M::Drucker, "L1", false, 8, M::Pdf, MessageKind::Information, ""},
        {"list printer", 0, 5, M::Drucker, "L1", false, 5, M::Drucker, MessageKind::Information,
         "Ausgabe beendet!"},
        {"list printer keeps the mode", 0, 5, M::Kuvertix, "L1", false, 5, M::Kuvertix,
         MessageKind::Information, ""},
        {"text file", 3, 5, M::Drucker, "L1", true, 3, M::Drucker, MessageKind::Information,
         "Ausgabe in \"A&&B.csv\" beendet!"},
        {"no list printer", 0, 0, M::Drucker, "L1", false, 0, M::Drucker, MessageKind::Error,
         "In den Einstellungen ist kein Standard-Listendrucker definiert!"},
        {"not a list", 2, 5, M::Drucker, "B1", false, 0, M::Drucker, MessageKind::Error,
         "Das Formular \"B1\" ist nicht als Liste definiert!"},
        {"unknown form", 2, 5, M::Drucker, "XX", false, 0, M::Drucker, MessageKind::Error,
         "Formular \"XX\" nicht gefunden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listenDrucker = c.listPrinter;
        engine.Ausgabe = c.mode;
        textFile = c.textFile;
        // The channel serves all cases, so slots of the case before would otherwise be counted
        // again.
        channel.slots.clear();
        if (*c.message)
            dialogs.expect(c.kind, QString::fromUtf8(c.message));
        entry.PrintFormularListe(11, c.slot, QString::fromLatin1(c.key));
        dialogs.verifyAllUsed();
        // After a refused run `modeInRun` still holds the value of an earlier case, so the
        // remaining checks would say nothing.
        if (c.slotUsed == 0) {
            EXPECT_TRUE(channel.slots.empty());
            continue;
        }
        EXPECT_EQ(channel.slots, std::vector<int>{c.slotUsed});
        EXPECT_EQ(modeInRun, c.modeInRun);
        // The table number passed by the caller wins over the 10 stored in the form record.
        EXPECT_EQ(engine.FormTableNumber, 11);
        EXPECT_EQ(engine.Ausgabe, AusgabeModus::Drucker) << "reset after the run";
        EXPECT_FALSE(engine.TextFileMode);
    }
}

TEST_F(PrintEntryPointsTest, OnlyADocumentExportKeepsItsSettingsForTheNextDocument) {
    struct Case {
        int typ, datei;
        bool kept;
    };
    // Type 1 with file output is the document export; a document without file output and a list
    // with it both lose their settings.
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {3, 1, false}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives the keys F1, F2 and F3. The temporary Latin-1 bytes live until the end
        // of this full statement, long enough for form() to copy the key.
        form(QStringLiteral("F%1").arg(++n).toLatin1().constData(), c.typ, c.datei);
        engine.Ausgabe = AusgabeModus::Pdf;
        engine.FaxNummer = QStringLiteral("0711 123");
        engine.StartAtCurrent = true;
        engine.ManualChoices = {true, false, true};
        engine.ImportMode = true;
        EXPECT_TRUE(entry.PrintCurrentForm(1, false));
        EXPECT_EQ(engine.FormTableNumber, 10);
        EXPECT_EQ(engine.Ausgabe == AusgabeModus::Pdf, c.kept) << c.typ << "/" << c.datei;
        EXPECT_EQ(engine.FaxNummer.isEmpty(), !c.kept);
        EXPECT_EQ(engine.StartAtCurrent, c.kept);
        EXPECT_EQ(engine.ManualChoices[0], c.kept);
        EXPECT_FALSE(engine.ImportMode) << "always reset";
    }
}

TEST_F(PrintEntryPointsTest, ARunWhileTheEngineIsBusyReturnsFalse) {
    form("L1", 3);
    // Starts as true, so that false afterwards proves the nested call took place and was turned
    // down.
    bool inner = true;
    // Takes the place of the type 3 body from the constructor. It refers to locals of this test,
    // so it may run only while the test does.
    bodies.add(3, [&](BodyContext& c) {
        inner = entry.PrintCurrentForm(1, false);
        c.engine.PageDirty = true;
    });
    EXPECT_TRUE(entry.PrintCurrentForm(1, false));
    EXPECT_FALSE(inner);
    // One start belongs to the outer run; the nested call must not reach the channel.
    EXPECT_EQ(channel.starts, 1);
}

TEST_F(PrintEntryPointsTest, SeparatorAndQuoteOfAnExportForm) {
    form("E1", 3, 1);
    // Serves both tables below; the quote cases leave `forTextFile` unread.
    struct Case {
        int choice;
        QVariant tabText;
        bool forTextFile;
        QString separator;
    };
    // Choice 1 is a real tab for a text file but the placeholder {A9} otherwise. Choice 4 takes
    // the form's own text, and without one yields a single NUL character.
    const Case separators[] = {
        {1, QVariant(), true, QStringLiteral("\t")},
        {1, QVariant(), false, QStringLiteral("{A9}")},
        {2, QVariant(), false, QStringLiteral(";")},
        {3, QVariant(), false, QStringLiteral(",")},
        {4, QStringLiteral("|"), false, QStringLiteral("|")},
        {4, QVariant(), false, QString(QChar(0))},
    };
    for (const Case& c : separators) {
        t().edit();
        t().fieldByName(QStringLiteral("PosDruckenBis")).setAsInteger(c.choice);
        t().fieldByName(QStringLiteral("TabText1")).setValue(c.tabText);
        t().post();
        const QString s = FormularSeparatorText(t(), c.forTextFile);
        EXPECT_EQ(s, c.separator) << c.choice;
        // Makes the last case explicit: its result has length 1 and must not be mistaken for an
        // empty text.
        EXPECT_EQ(s.size(), c.separator.size()) << c.choice;
    }
    // Choice 1 means no quote even though TabText2 holds "x". Choice 4 without a text gives an
    // empty string here, unlike the separator.
    const Case quotes[] = {{1, QStringLiteral("x"), false, QString()},
                           {2, QVariant(), false, QStringLiteral("\"")},
                           {3, QVariant(), false, QStringLiteral("'")},
                           {4, QStringLiteral("#"), false, QStringLiteral("#")},
                           {4, QVariant(), false, QString()}};
    for (const Case& c : quotes) {
        t().edit();
        t().fieldByName(QStringLiteral("PosZusammenhalten")).setAsInteger(c.choice);
        t().fieldByName(QStringLiteral("TabText2")).setValue(c.tabText);
        t().post();
        EXPECT_EQ(FormularQuoteText(t()), c.separator) << c.choice;
    }
}

}  // namespace
