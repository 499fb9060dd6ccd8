/*
 * Runs PrintDriver without a printer: a form row is posted, the body registered under its TypID
 * draws on a recording device behind FakeChannel, and the test reads back results, dialogs and
 * printed jobs. PrintFormular works on the current row of the form table, so form() has to be
 * called before the run it is for. Engine, channel and table are shared by the runs of one test,
 * which also shows what one run leaves for the next. JobTitle and KeywordSummary are checked on
 * their own with plain values.
 */
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/FormulareRules.h"
#include "printforms/PrintDriver.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/OutputChannel.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

#include <stdexcept>

using namespace vx::printforms;
using vx::db::Table;
using vx::test::FakeChannel;
using vx::ui::MessageKind;

namespace {

// CurrentArea is set because its number turns up in the abort message, as in "Druck abgebrochen
// (3)!", and PageDirty because it marks a page that still has to print. The cast holds only while
// the context's channel is a FakeChannel.
void printLine(BodyContext& c, const QString& text) {
    c.engine.CurrentArea = 3;
    c.engine.CursorY += 40;
    static_cast<FakeChannel&>(c.channel).device.drawText(QPoint(0, c.engine.CursorY), text,
                                                         QFont());
    c.engine.PageDirty = true;
}

class PrintDriverTest : public vx::test::ClientFixture {
protected:
    // rules takes its table from dm, so the base class constructor must already have set dm.
    // ModulFormulare lives outside the fixture, which is why the destructor clears it again.
    PrintDriverTest() : rules(*dm->TFormulare) {
        rules.install();
        vx::core::BenutzerRechte().ModulFormulare = true;
        bodies.add(3, [](BodyContext& c) { printLine(c, QStringLiteral("Zeile 1")); });
        bodies.add(9, [](BodyContext& c) { printLine(c, QStringLiteral("Brief")); });
        bodies.add(8, [](BodyContext&) {});
        bodies.add(11, [](BodyContext& c) {
            c.engine.CurrentArea = 3;
            FormularError(c.engine, QStringLiteral("Unbekanntes Kommando"), QStringLiteral("d"),
                          true);
        });
        bodies.add(12, [](BodyContext& c) {
            printLine(c, QStringLiteral("verfolgt"));
            c.engine.TraceUsed = true;
        });
        // DriverStep and ErrorContext are set before the throw because the driver builds its
        // message from them and the exception text: Position 2, then Arbeitszeiten, then kaputt.
        bodies.add(14, [](BodyContext& c) {
            c.run.DriverStep = 2;
            c.engine.ErrorContext = QStringLiteral("Arbeitszeiten");
            throw std::runtime_error("kaputt");
        });
        // Registered so that the test print of type 13 is refused because of TestPrint and not for
        // want of a body.
        bodies.add(13, [](BodyContext& c) { printLine(c, QStringLiteral("nie")); });
    }
    ~PrintDriverTest() override { vx::core::BenutzerRechte().ModulFormulare = false; }

    Table& t() { return *dm->TFormulare; }
    // The posted row stays current, so the next PrintFormular prints it. The counter keeps IDa
    // distinct (F1, F2 and so on), and the default text is not empty because an empty form is
    // refused.
    void form(int typ, const QString& text = QStringLiteral("{V.1}"), int datei = 0) {
        if (!t().isOpen())
            t().open();
        t().append();
        t().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("F%1").arg(++forms));
        t().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Test"));
        t().fieldByName(QStringLiteral("TypID")).setAsInteger(typ);
        t().fieldByName(QStringLiteral("DateiAusgabe")).setAsInteger(datei);
        t().fieldByName(QStringLiteral("Formular")).setValue(text);
        t().post();
    }
    // Each driver is new but works on the fixture's engine, channel and bodies. A label run needs
    // its open, piece and end calls on one driver, so those tests keep it in a variable.
    PrintDriver driver(DriverHooks hooks = {}) {
        return PrintDriver(engine, t(), channel, bodies, std::move(hooks));
    }

    FormulareRules rules;
    EngineState engine;
    FakeChannel channel;
    BodyRegistry bodies;
    int forms = 0;
};

// result and printed are independent: a run with no data and a traced run both succeed without a
// job. The number in the abort message is the area; it reads 0 in the exception case although the
// case before stopped in area 3, so a run must not inherit the area of the last one.
TEST_F(PrintDriverTest, EndOfARunByWhatTheBodyDid) {
    struct Case {
        const char* what;
        int typ;
        bool textFile;
        std::vector<std::pair<MessageKind, QString>> messages;
        bool result;
        bool printed;
    };
    const Case cases[] = {
        {"prints", 3, false, {}, true, true},
        {"nothing printed",
         8,
         false,
         {{MessageKind::Information, "Keine Daten zum Drucken vorhanden!"}},
         true,
         false},
        {"traced: discarded silently", 12, false, {}, true, false},
        {"stop in area 3",
         11,
         false,
         {{MessageKind::Error, "Unbekanntes Kommando!\n\"d\""},
          {MessageKind::Information, "Druck abgebrochen (3)!"}},
         false,
         false},
        {"export stopped in area 3",
         11,
         true,
         {{MessageKind::Error, "Unbekanntes Kommando!\n\"d\""},
          {MessageKind::Information, "Daten-Export abgebrochen (3)!"}},
         false,
         false},
        {"exception in the body",
         14,
         false,
         {{MessageKind::Error, "Fehler beim Druck an Position 2!\nArbeitszeiten\nkaputt"},
          {MessageKind::Information, "Druck abgebrochen (0)!"}},
         false,
         false},
        {"type without a body",
         20,
         false,
         {{MessageKind::Error, "Unbekannter Formulartyp!"},
          {MessageKind::Information, "Druck abgebrochen (0)!"}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form(c.typ);
        engine.TextFileMode = c.textFile;
        for (const auto& [kind, text] : c.messages)
            dialogs.expect(kind, text);
        // The device keeps the jobs of earlier cases, so only the growth counts.
        const std::size_t before = channel.device.printed().size();
        EXPECT_EQ(driver().PrintFormular(1, false), c.result);
        EXPECT_EQ(channel.device.printed().size() - before, c.printed ? 1u : 0u);
        EXPECT_FALSE(channel.device.isActive());
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(channel.device.printed()[0].title, "Liste");
    EXPECT_EQ(channel.device.texts(0, 0), QStringList{"Zeile 1"});
}

// Every run that started ends by putting the article's elements back, also one that failed or
// printed nothing; a run refused before it started leaves them.
TEST_F(PrintDriverTest, EveryStartedRunReloadsTheSubArticles) {
    // A busy printer is refused without a dialog before the run starts, hence no reload; a channel
    // that fails to open is already past that point and still causes one.
    struct Case {
        const char* what;
        int typ;
        bool startFails, busy;
        std::vector<std::pair<MessageKind, QString>> messages;
        int reloads;
    };
    const Case cases[] = {
        {"printed", 3, false, false, {}, 1},
        {"stopped",
         11,
         false,
         false,
         {{MessageKind::Error, "Unbekanntes Kommando!\n\"d\""},
          {MessageKind::Information, "Druck abgebrochen (3)!"}},
         1},
        {"nothing printed",
         8,
         false,
         false,
         {{MessageKind::Information, "Keine Daten zum Drucken vorhanden!"}},
         1},
        {"the channel did not open", 3, true, false, {}, 1},
        {"the printer is busy", 3, false, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form(c.typ);
        int reloads = 0;
        DriverHooks hooks;
        hooks.reloadSubArticles = [&reloads] { ++reloads; };
        if (c.startFails)
            channel.device.failNextStart(QStringLiteral("kein Papier"));
        channel.printing = c.busy;
        for (const auto& [kind, text] : c.messages)
            dialogs.expect(kind, text);
        driver(hooks).PrintFormular(1, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(reloads, c.reloads);
        channel.printing = false;
    }
}

TEST_F(PrintDriverTest, RefusedBeforeAnyChannelOpens) {
    form(3, QString());
    dialogs.expect(MessageKind::Error, "Das Formular ist leer!");
    EXPECT_FALSE(driver().PrintFormular(1, false));

    form(1);
    DriverHooks hooks;
    hooks.belegHatPositionen = [] { return false; };
    dialogs.expect(MessageKind::Information, "Der Beleg hat keine Positionen!");
    EXPECT_FALSE(driver(hooks).PrintFormular(1, false));

    form(3);
    channel.printing = true;
    EXPECT_FALSE(driver().PrintFormular(1, false)) << "the printer is busy";
    EXPECT_EQ(channel.starts, 0);
}

TEST_F(PrintDriverTest, TestPrintOfAWorkingTimeFormIsAnUnknownType) {
    form(13);
    engine.TestPrint = true;
    dialogs.expect(MessageKind::Error, "Unbekannter Formulartyp!");
    dialogs.expect(MessageKind::Information, "Druck abgebrochen (0)!");
    EXPECT_FALSE(driver().PrintFormular(1, false));
    EXPECT_TRUE(channel.device.printed().empty());
}

// The hook asks for the other orientation in both runs, but only the run whose third argument is
// true may follow it.
TEST_F(PrintDriverTest, OnlyAPrintDefinitionRunTurnsThePage) {
    form(9);
    DriverHooks hooks;
    hooks.andereAusrichtung = [] { return true; };
    hooks.titleData = [] { return JobTitleData{"Velmarix", "R", "4711", ""}; };
    ASSERT_TRUE(driver(hooks).PrintFormular(1, false, false));
    ASSERT_TRUE(driver(hooks).PrintFormular(1, false, true));
    ASSERT_EQ(channel.device.printed().size(), 2u);
    EXPECT_FALSE(channel.device.printed()[0].landscape);
    EXPECT_TRUE(channel.device.printed()[1].landscape);
    EXPECT_EQ(channel.device.printed()[1].title, "Brief4711");
}

TEST_F(PrintDriverTest, AFailedRunLeavesNothingInAJobKeptOpen) {
    int shown = 0;
    DriverHooks hooks;
    hooks.showOpenJob = [&] { ++shown; };
    // With KeepJobOpen a successful run leaves its page in the open job, records its slot in
    // OpenJobSlot and calls showOpenJob. The job ends only with the finish() call below.
    engine.KeepJobOpen = true;
    form(3);
    ASSERT_TRUE(driver(hooks).PrintFormular(2, false));
    EXPECT_EQ(engine.OpenJobSlot, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(channel.device.printed().empty()) << "the job stays open";

    form(11);
    dialogs.expect(MessageKind::Error, "Unbekanntes Kommando!\n\"d\"");
    dialogs.expect(MessageKind::Information, "Druck abgebrochen (3)!");
    // The failing body prints before it stops.
    bodies.add(11, [](BodyContext& c) {
        printLine(c, QStringLiteral("halb"));
        FormularError(c.engine, QStringLiteral("Unbekanntes Kommando"), QStringLiteral("d"), true);
    });
    EXPECT_FALSE(driver(hooks).PrintFormular(2, false));
    EXPECT_TRUE(engine.PageDirty) << "the first run's page is still to print";

    // Ends the job by hand to see its content: halb must be gone while Zeile 1 survives, so a
    // failed run is undone back to its own start and the job as a whole is kept.
    channel.finish(engine, true);
    ASSERT_EQ(channel.device.printed().size(), 1u);
    const auto& pages = channel.device.printed()[0].pages;
    ASSERT_EQ(pages.size(), 1u) << "the failed run's new page is gone too";
    EXPECT_EQ(channel.device.texts(0, 0), QStringList{"Zeile 1"});
}

// Prefix and value both depend on the type: type 1 joins the second and third value to R4711, type
// 2 puts M before the fourth to give M12. Types 4 and 21 get the first value alone. Slot -1 gives
// PrintJob even for type 1, so the slot takes precedence over the type.
TEST(JobTitle, ByTypeAndSlot) {
    const JobTitleData d{"Velmarix", "R", "4711", "12"};
    struct Case {
        int typ, slot;
        const char* title;
    };
    const Case cases[] = {{1, 1, "R4711"},       {2, 1, "M12"},       {3, 0, "Liste"},
                          {5, 1, "TA4711"},      {9, 1, "Brief4711"}, {10, 1, "ASVelmarix"},
                          {30, 1, "UEVelmarix"}, {4, 1, "Velmarix"},  {21, 1, "Velmarix"},
                          {1, -1, "PrintJob"}};
    for (const Case& c : cases)
        EXPECT_EQ(JobTitle(c.typ, c.slot, d), QString::fromLatin1(c.title)) << c.typ;
}

}  // namespace

namespace {

// A label run is one job made by several calls: PrintFormular(1) opens it, each PrintFormular(0)
// places one label and PrintFormular(-1) ends it. The hooks act as the label dialog and note what
// the driver asks for.
class LabelRunTest : public PrintDriverTest {
protected:
    // across and down are QVariant so that a test can leave a field null. A rowWise of 1 fills a
    // row first, 0 a column first.
    void labelForm(const QVariant& across, const QVariant& down, int rowWise,
                   const char* preset = "") {
        form(4);
        t().edit();
        t().fieldByName(QStringLiteral("Tab11")).setAsFloat(70);
        t().fieldByName(QStringLiteral("Tab12")).setAsFloat(37);
        t().fieldByName(QStringLiteral("Tab13")).setValue(across);
        t().fieldByName(QStringLiteral("Tab14")).setValue(down);
        t().fieldByName(QStringLiteral("EtikettenVerteilung")).setAsInteger(rowWise);
        t().fieldByName(QStringLiteral("TabText11")).setValue(QStringLiteral("Nummer"));
        t().fieldByName(QStringLiteral("TabText16")).setValue(QString::fromLatin1(preset));
        t().post();
    }
    DriverHooks labelHooks() {
        DriverHooks h;
        h.resetRun = [this](BodyContext&, bool full) { log << (full ? "reset full" : "reset"); };
        // A DpiX above 0 is taken as the sign that the channel has started, so the log shows on
        // which side of the start this hook ran.
        h.runInitialisierung = [this](BodyContext& c) {
            log << (c.engine.DpiX > 0 ? "init after start" : "init before start");
        };
        h.printArea = [this](BodyContext& c, int area) {
            EXPECT_EQ(area, 1);
            placed.push_back({c.engine.OriginX, c.engine.OriginY});
            counters.push_back(c.engine.RecordCounter);
            printLine(c, dialogField);
        };
        // Field 1 makes a round trip: the driver reads the text here, printArea draws it and
        // setLabelFieldText brings back the text for the next label. For other fields nullopt says
        // there is none.
        h.labelFieldText = [this](int field) -> std::optional<QString> {
            return field == 1 ? std::optional<QString>(dialogField) : std::nullopt;
        };
        h.setLabelFieldText = [this](int field, const QString& text) {
            if (field == 1)
                dialogField = text;
        };
        return h;
    }

    QStringList log;
    std::vector<QPoint> placed;
    std::vector<int> counters;
    QString dialogField = QStringLiteral("A-0099");
};

TEST_F(LabelRunTest, LabelsFillTheSheetByTheDistribution) {
    struct Case {
        int rowWise;
        int label;  // 1-based
        int column, row, sheet;
    };
    // With 3 across and 8 down a sheet holds 24. Label 4 has index 3: by rows that is column 3 % 3
    // = 0, row 3 / 3 = 1; by columns it is column 3 / 8 = 0, row 3 % 8 = 3. Label 26 has index 25,
    // which is place 1 on the second sheet, so by columns it lands in row 1.
    const Case cases[] = {{1, 4, 0, 1, 0},  {0, 4, 0, 3, 0},  {1, 3, 2, 0, 0},  {0, 9, 1, 0, 0},
                          {1, 24, 2, 7, 0}, {1, 25, 0, 0, 1}, {0, 25, 0, 0, 1}, {0, 26, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rowWise " << c.rowWise << " label " << c.label);
        labelForm(3, 8, c.rowWise);
        placed.clear();
        PrintDriver d = driver(labelHooks());
        ASSERT_TRUE(d.PrintFormular(1, true));
        for (int i = 0; i < c.label; ++i)
            ASSERT_TRUE(d.PrintFormular(0, true));
        ASSERT_TRUE(d.PrintFormular(-1, true));
        EXPECT_EQ(placed.back(), QPoint(c.column * 700, c.row * 370));
        ASSERT_FALSE(channel.device.printed().empty());
        // Label 24 expects one page and label 25 two: the new page must wait for the next label,
        // or a full last sheet would be followed by an empty one.
        EXPECT_EQ(channel.device.printed().back().pages.size(), std::size_t(c.sheet + 1));
    }
}

TEST_F(LabelRunTest, OpenResetsThenStartsThenInitialisesAndPiecesKeepTheCount) {
    // With the hash in TabText16 the text of field 1 counts up. The step from 0099 to 0100 keeps
    // four digits, and after three labels the dialog holds A-0102, the next number not yet
    // printed.
    labelForm(3, 8, 1, "#");
    PrintDriver d = driver(labelHooks());
    ASSERT_TRUE(d.PrintFormular(1, true));
    EXPECT_EQ(log, (QStringList{"reset full", "init after start"}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(d.PrintFormular(0, true));
    ASSERT_TRUE(d.PrintFormular(-1, true));
    // RecordCounter is already raised when a label is printed, and it goes on from call to call
    // instead of restarting at 1.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(channel.device.texts(0, 0), (QStringList{"A-0099", "A-0100", "A-0101"}));
    EXPECT_EQ(dialogField, "A-0102");
    EXPECT_TRUE(d.run().used(1));
    EXPECT_TRUE(d.run().used(2));
}

TEST_F(LabelRunTest, ASheetWithoutLabelsIsRefusedAtOpen) {
    // A null count and a zero count are treated alike, and one bad direction is enough. The
    // refusal has to come at open, before the channel starts, since a sheet without places has no
    // position for a first label.
    const QVariant cases[][2] = {{QVariant(), 8}, {3, 0}, {0, 0}};
    for (const auto& c : cases) {
        labelForm(c[0], c[1], 1);
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression("^Ungültige Anzahl Etiketten pro Bogen!"));
        PrintDriver d = driver(labelHooks());
        EXPECT_FALSE(d.PrintFormular(1, true));
        EXPECT_EQ(channel.starts, 0);
        EXPECT_FALSE(engine.Running);
        EXPECT_FALSE(d.PrintFormular(0, true)) << "a piece after a refused open does nothing";
        EXPECT_TRUE(placed.empty());
    }
}

}  // namespace

// A run whose keyword command gave keywords ends with their summary.
TEST_F(PrintDriverTest, ARunThatGaveKeywordsEndsWithTheirSummary) {
    form(15);
    bodies.add(15, [](BodyContext& c) {
        printLine(c, QStringLiteral("Adressen"));
        // The leading 3, 1 and 2 are all cases, new keywords and assignments; the remaining 3 - 2
        // = 1 is reported as already assigned. The false flag goes with the wording for one named
        // keyword.
        c.run.Keywords = {3, 1, 2, QStringLiteral("Messe"), false};
    });
    dialogs.expect(MessageKind::Information,
                   "Das Stichwort \"Messe\" wurde angelegt und 2 mal zugewiesen,\r1 mal war das "
                   "Stichwort bereits zugewiesen.");
    EXPECT_TRUE(driver().PrintFormular(1, false));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Clauses whose count is zero are left out: with 4 cases and 4 assignments nothing is said of new
// or repeated keywords. In the second row 1500 - 1200 = 300 repeats are reported, and the name is
// not used because the flag is true.
TEST(KeywordSummary, CountsOfOneOrSeveralKeywords) {
    using vx::printforms::KeywordStatistics;
    struct Case {
        KeywordStatistics counts;
        const char* text;
    };
    const Case cases[] = {
        {{2, 0, 2, "Messe", false}, "Das Stichwort \"Messe\" wurde 2 mal zugewiesen."},
        {{1500, 2, 1200, "", true},
         "2 Stichwörter wurden angelegt,\r1.200 Stichwörter wurden zugewiesen,\r300 mal war das "
         "Stichwort bereits zugewiesen."},
        {{4, 0, 4, "", true}, "4 Stichwörter wurden zugewiesen."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::printforms::KeywordSummary(c.counts).toStdString(), c.text);
}
