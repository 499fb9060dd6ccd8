/*
 * Checks the two total calculations on plain values, then the whole position export through the
 * action runner. An export test adds rows, lists the dialogs it expects in their order, calls
 * run() and reads the written file back. The expectations have to be in place before run(),
 * because the questions are answered from them while the job executes. The file path in target
 * links the scripted file choice with the later reading.
 */
#include "articles/exports/PositionenExport.h"
#include "articles/tests/ArticleFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

using vx::articles::PositionBetrag;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// One row of the table below: the name becomes the test's suffix, p is the input and total the
// expected result at two decimals for quantity and price.
struct TotalCase {
    const char* name;
    PositionBetrag p;
    double total;
};

class PositionTotalTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(PositionTotalTest, QuantityTimesPriceLessDiscount) {
    EXPECT_DOUBLE_EQ(vx::articles::PositionGesamtpreis(GetParam().p, 2, 2), GetParam().total);
}

// The first case is 3 x 2 = 6 pieces at 10, which is 60, less 10 percent: 54. A multiplier of
// 0.0005 is ignored although switched on, leaving 3 x 10 = 30. The double 1.005 lies just below
// that value, so the quantity becomes 1.00. A missing quantity gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionTotalTest,
    ::testing::Values(TotalCase{"discounted", {3.0, 2, true, 10, 10.0, {}}, 54},
                      TotalCase{"tinyMultiplierIgnored", {3.0, 0.0005, true, 10, {}, {}}, 30},
                      TotalCase{"multiplierSwitchedOff", {3.0, 2, false, 10, 0.0, {}}, 30},
                      TotalCase{"roundedQuantity", {1.005, 1, false, 1, {}, {}}, 1},
                      TotalCase{"noQuantity", {std::nullopt, 2, true, 10, {}, {}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreiseinheitTotalTest, PriceIsForTheUnitsQuantity) {
    using vx::articles::PreiseinheitGesamtpreis;
    // Quantity 200 and price 50 for one price unit; the multiplier 7 is switched on to show that
    // this calculation leaves it out.
    const PositionBetrag p{200.0, 7, true, 0, {}, 50.0};
    // 200 / 100 x 50 = 100.
    EXPECT_DOUBLE_EQ(PreiseinheitGesamtpreis(p, 100, 2, 2), 100);
    // A unit quantity of 0 must not end in a division by zero; the expected total is the bare
    // price of 50.
    EXPECT_DOUBLE_EQ(PreiseinheitGesamtpreis(p, 0, 2, 2), 50);
    // Without a unit price the total is 0, whatever the quantity.
    EXPECT_DOUBLE_EQ(PreiseinheitGesamtpreis({200.0, 1, false, 0, {}, {}}, 100, 2, 2), 0);
}

// The fields of one line, quotes undone.
QStringList csvFields(const QString& line, QChar separator) {
    QStringList out;
    QString cur;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            // Tested before the closing quote, since both begin with the same character. The pair
            // yields one quote and the second is skipped: "6"" Rohr" is read as 6" Rohr.
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            // From here to the closing quote a separator is ordinary text.
            inQuotes = true;
        } else if (c == separator) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // No separator follows the last field, so it is added here; an empty line therefore gives one
    // empty field.
    out << cur;
    return out;
}

// Adds an exporter registered for the action, one default position row and the scripted dialogs to
// the article fixture.
class PositionenExportTest : public vx::test::ArticleFixture {
protected:
    // The switches go on to the base class, so a derived fixture can run the same helpers under
    // other settings.
    explicit PositionenExportTest(const QByteArray& switches = {}) : ArticleFixture(switches) {
        exporter = std::make_unique<vx::articles::PositionenExport>(*dm);
        vx::articles::registerPositionenExport(registry, *exporter);
        target = program.path() + QStringLiteral("/A1 Alle.csv");
    }
    // The body runs before the members are destroyed, so the action is gone from the registry
    // before its exporter is.
    ~PositionenExportTest() override { vx::articles::removePositionenExport(registry); }

    vx::db::Table& positionen() { return *dm->TArtikelBelegPositionen; }
    // Writes a complete default row, then changes the fields in `more` by a second edit. The row
    // is found again by its document number, so each call in a test needs a number of its own.
    void addPosition(int beleg, int status, vx::test::FieldValues more = {}) {
        vx::test::addPlain(positionen(), {{"BelegGruppeID", 4},
                                          {"BelegID", beleg},
                                          {"ID", 1},
                                          {"ID2", 0},
                                          {"BelegStatus", status},
                                          {"ArtikelIDa", QStringLiteral("A1")},
                                          {"Belegdatum", QDate(2026, 3, 4)},
                                          {"AdresseID", 10000},
                                          {"MatchCode", QStringLiteral("MUSTER")},
                                          {"Bezeichnung", QStringLiteral("Schraube")},
                                          {"Menge", 3.0},
                                          {"Multiplikator", 1.0},
                                          {"MultiplikatorJN", false},
                                          {"EinzelPreis", 1234.5},
                                          {"WaehrungIDa", QStringLiteral("EUR")}});
        if (more.size() == 0)
            return;
        vx::db::Table& t = positionen();
        // Needed before locate(): it opens the table if necessary and refreshes it, so that the
        // row just added can be found.
        openRange();
        ASSERT_TRUE(t.locate(QStringLiteral("BelegID"), {beleg}));
        t.edit();
        for (const auto& v : more)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
    }
    void openRange() {
        vx::db::Table& t = positionen();
        if (!t.isOpen())
            t.open();
        // The index is chosen first because the range values are keys of the active index.
        t.setIndexName(QStringLiteral("ArtikelIdx"));
        t.setRange({QStringLiteral("A1")}, {QStringLiteral("A1")});
        t.refresh();
    }
    void run() {
        openRange();
        exporter->prepareSaveDialog(QStringLiteral("A1"), QStringLiteral("Alle"), program.path());
        ASSERT_TRUE(runner->SetAktion(vx::articles::kAktionPositionenExport));
        runner->Execute();
    }
    // In these tests Yes to the first question gives tabs and No gives semicolons. The current
    // target is handed over here, so a test that uses another path must set it before this call.
    void expectQuestions(DialogResult trenner, DialogResult gebucht) {
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Trennzeichen?"), trenner)
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Nur gebuchte Positionen (keine erfassten oder stornierten)?"),
                    gebucht)
            .expectFiles({target});
    }
    // An unreadable file gives an empty list, which the callers' size checks then report.
    QStringList fileLines() {
        QFile f(target);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        // The header contains an umlaut, so decoding with another character set would spoil the
        // comparison.
        QStringDecoder decode("windows-1252");
        QString text = decode(bytes);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // Without dropping the final line end, split() would add an empty last line and every size
        // check would be off by one.
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    std::unique_ptr<vx::articles::PositionenExport> exporter;
    QString target;
};

TEST_F(PositionenExportTest, BookedOnlyDropsOpenAndCancelledDocuments) {
    // The statuses sit on both sides of the limits: 2 and 20 are dropped, 3 and 19 stay.
    for (const auto& [beleg, status] : {std::pair{1, 2}, {2, 3}, {3, 20}, {4, 19}})
        addPosition(beleg, status);
    expectQuestions(DialogResult::No, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("Datei mit 2 Positionen nach \"") +
                                                 target + QStringLiteral("\" exportiert!"));
    run();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0],
              QStringLiteral("Nummer;Datum;AdressNr.;Match-Code;Status;StatusText;Pos;Bezeichnung;"
                             "Menge;Multiplikator;Einzelpreis;Rabatt;Gesamtpreis;Währung"));
    // The cursor's order is newest document first.
    EXPECT_EQ(csvFields(lines[1], u';').value(0), u"4");
    // 3 x 1234.5 = 3703.5, written with two decimals and a thousands point, while the single price
    // keeps its plain form. The empty fields are the status text and the discount.
    EXPECT_EQ(csvFields(lines[2], u';'),
              (QStringList{"2", "04.03.2026", "10000", "MUSTER", "3", "", "1", "Schraube", "3", "1",
                           "1234,5", "", "3.703,50", "EUR"}));
    EXPECT_EQ(runner->state().Counter1, 2);
}

TEST_F(PositionenExportTest, QuotesAndLineBreaksKeepTheColumns) {
    // Holds a quote inside a field and both kinds of line break, CRLF and a bare LF.
    addPosition(1, 3,
                {{"MatchCode", QStringLiteral("6\" Rohr")},
                 {"Bezeichnung", QStringLiteral("Zeile \"eins\"\r\nZeile zwei\ndrei")}});
    expectQuestions(DialogResult::Yes, DialogResult::No);
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Datei mit 1 ")));
    run();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = csvFields(lines[1], u'\t');
    ASSERT_EQ(fields.size(), 14) << lines[1].toStdString();
    EXPECT_EQ(fields[3], u"6\" Rohr");
    // A bare LF would not show in the line count, as fileLines() splits at CRLF only, so the field
    // itself is checked.
    EXPECT_FALSE(fields[7].contains(u'\r') || fields[7].contains(u'\n'));
    EXPECT_TRUE(fields[7].startsWith(QStringLiteral("Zeile \"eins\""))) << fields[7].toStdString();
}

TEST_F(PositionenExportTest, CancelledSeparatorQuestionWritesNothing) {
    addPosition(1, 3);
    // Cancel ends the dialogue: neither the second question nor a file choice is listed.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Trennzeichen?"),
                   DialogResult::Cancel);
    run();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PositionenExportTest, FileThatCannotBeCreatedIsAnError) {
    addPosition(1, 3);
    // The folder does not exist, so creating the file fails. Changed before expectQuestions(),
    // which passes the path on.
    target = program.path() + QStringLiteral("/fehlt/A1.csv");
    expectQuestions(DialogResult::Yes, DialogResult::No);
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler beim Exportieren der Daten!"));
    run();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(runner->state().Counter1, 0);
}

TEST_F(PositionenExportTest, DefaultNameCannotLeaveTheFolder) {
    exporter->prepareSaveDialog(QStringLiteral("../AB/12"), QStringLiteral("R - Rechnung"),
                                program.path());
    // Slashes and double dots in the article number must not reach the name, as it is joined to a
    // folder.
    EXPECT_FALSE(exporter->defaultFileName().contains(u'/'));
    EXPECT_FALSE(exporter->defaultFileName().contains(QStringLiteral("..")));
    // Prepared once: a later article keeps the first name.
    exporter->prepareSaveDialog(QStringLiteral("B2"), QStringLiteral("Alle"), program.path());
    EXPECT_FALSE(exporter->defaultFileName().startsWith(u'B'));
}

class PreiseinheitExportTest : public PositionenExportTest {
protected:
    PreiseinheitExportTest() : PositionenExportTest("Modus=4\nLeistungen=0") {}
};

TEST_F(PreiseinheitExportTest, MissingUnitAnsweredNoStopsWithoutAFile) {
    vx::test::addPlain(*dm->TPreiseinheiten, {{"IDa", QStringLiteral("H")}, {"Menge", 100}});
    addPosition(1, 3,
                {{"MengeneinheitIDa", QStringLiteral("H")}, {"Preis1", 50.0}, {"Menge", 200.0}});
    // Its unit XX has no row in the unit table, which brings up the question. Rows are read newest
    // first, so document 3 is done, 2 is stopped at and 1 is not reached, hence the 2 in the
    // message.
    addPosition(2, 3, {{"MengeneinheitIDa", QStringLiteral("XX")}, {"Preis1", 5.0}});
    addPosition(3, 3);
    // A file from before lies at the target; after the abort it must still hold its old content.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    expectQuestions(DialogResult::Yes, DialogResult::No);
    dialogs
        .expect(MessageKind::Error, QStringLiteral("Preiseinheit XX nicht gefunden!\rWeiter?"),
                DialogResult::No)
        .expect(MessageKind::Warning,
                QStringLiteral("Datei mit 2 Positionen nach \"") + target +
                    QStringLiteral("\" exportiert!\rAbbruch durch Benutzer!"));
    run();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    // Also catches a leftover partial file beside the target, provided its name begins with A1.
    EXPECT_EQ(QDir(program.path()).entryList({QStringLiteral("A1*")}, QDir::Files),
              QStringList{QStringLiteral("A1 Alle.csv")});
}

TEST_F(PreiseinheitExportTest, TotalUsesThePriceUnit) {
    vx::test::addPlain(*dm->TPreiseinheiten, {{"IDa", QStringLiteral("H")}, {"Menge", 100}});
    // 200 / 100 x 50 = 100,00; had the switched-on multiplier 3 been applied, the total would be
    // 300,00.
    addPosition(1, 3,
                {{"MengeneinheitIDa", QStringLiteral("H")},
                 {"Preis1", 50.0},
                 {"Menge", 200.0},
                 {"Multiplikator", 3.0},
                 {"MultiplikatorJN", true}});
    expectQuestions(DialogResult::Yes, DialogResult::No);
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Datei mit 1 ")));
    run();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(csvFields(lines[1], u'\t').value(12), u"100,00");
}

}  // namespace
