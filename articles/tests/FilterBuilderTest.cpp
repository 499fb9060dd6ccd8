/*
 * Covers the way from filter conditions to a filter on the article table: editor conditions become
 * readable lines, lines can be removed or kept in a file, and BuildArtikelFilter turns them into
 * filter text. A condition on Verfuegbar, which is calculated and not stored, is split off into
 * its own stock condition. The quick filter takes fields and values directly and skips the lines.
 * Malformed lines raise a DbError, while some other unusable input is reported in a dialog, which
 * the test announces beforehand.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/ArticleFilterBuilder.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using namespace vx::articles;
using vx::db::FieldType;
using vx::ui::MessageKind;

class FilterBuilderTest : public vx::test::ArticleFixture {
protected:
    FilterBuilderTest() { calc.install(); }
    vx::articles::TArtikelCalcFields calc{*dm};
};

struct FilterCase {
    const char* name;
    QStringList lines;
    const char* filterText;
    bool lager;
    int lagerOp;
    double lagerWert;
    bool oder;
};

class FilterTable : public FilterBuilderTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, LinesGiveTextAndStockCondition) {
    const FilterCase& c = GetParam();
    // The warning belongs to the pair of a stock condition and an "oder"; the OrJoins row has no
    // stock condition and expects no dialog.
    if (c.lager && c.oder)
        dialogs.expect(MessageKind::Warning,
                       "Die Verfügbarkeit wird im Filter immer mit UND verknüpft!");
    const ArtikelFilterText r = BuildArtikelFilter(c.lines, artikel());
    EXPECT_EQ(r.FilterText, c.filterText);
    EXPECT_EQ(r.lager.aktiv, c.lager);
    // Without a stock condition op and wert are not compared, so the zeros in such rows say
    // nothing.
    if (c.lager) {
        EXPECT_EQ(r.lager.op, c.lagerOp);
        EXPECT_DOUBLE_EQ(r.lager.wert, c.lagerWert);
    }
    EXPECT_EQ(r.oderGesehen, c.oder);
}

// The stock line leaves the text, and the line that moves to the front loses its connector:
// "Verfuegbar > 0" and "und Bestand > 5" give "Bestand>5". For the stock, empty and not empty
// become limits close to zero, 0.001 and 0.0009. The decimal comma of 1,5 survives inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterTable,
    ::testing::Values(
        FilterCase{"TwoConditions",
                   {"Bezeichnung = 'Schraube'", "und Bestand > 5"},
                   "Bezeichnung='Schraube' AND Bestand>5",
                   false,
                   0,
                   0,
                   false},
        FilterCase{"FloatWithComma", {"EKNetto = 1,5"}, "EKNetto='1,5'", false, 0, 0, false},
        FilterCase{
            "NotEmpty", {"Gesperrt ist nicht leer"}, "NOT Gesperrt=Null", false, 0, 0, false},
        FilterCase{"Empty", {"SuchCode ist leer"}, "SuchCode=Null", false, 0, 0, false},
        FilterCase{"StockKeptApart",
                   {"Verfuegbar > 0", "und Bestand > 5"},
                   "Bestand>5",
                   true,
                   4,
                   0,
                   false},
        FilterCase{
            "StockWithOr", {"Verfuegbar > 0", "oder Bestand > 5"}, "Bestand>5", true, 4, 0, true},
        FilterCase{"StockEmpty", {"Verfuegbar ist leer"}, "", true, 3, 0.001, false},
        FilterCase{"StockNotEmpty", {"Verfuegbar ist nicht leer"}, "", true, 4, 0.0009, false},
        FilterCase{"OrJoins",
                   {"Bestand < 1", "oder Gesperrt = 1"},
                   "Bestand<1 OR Gesperrt=1",
                   false,
                   0,
                   0,
                   true},
        FilterCase{"QuoteDoubled",
                   {"SuchBegriff = 'O''Neil'"},
                   "SuchBegriff='O''Neil'",
                   false,
                   0,
                   0,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterBuilderTest, LinesFromTheEditor) {
    FilterBedingung b{QStringLiteral("SuchBegriff"), FieldType::String, 0, Gleich,
                      QStringLiteral("O'Neil")};
    EXPECT_EQ(BuildFilterLine(b, {}), "SuchBegriff = 'O''Neil'");
    b = {QStringLiteral("Bestand"), FieldType::Float, 0, Groesser, QStringLiteral("5")};
    EXPECT_EQ(BuildFilterLine(b, QStringLiteral("und")), "und Bestand > 5");
    // A yes/no field takes its value from the last member, where 1 is written as 0; the value text
    // is empty here.
    b = {QStringLiteral("Gesperrt"), FieldType::Boolean, 0, Ungleich, {}, 1};
    EXPECT_EQ(BuildFilterLine(b, QStringLiteral("oder")), "oder Gesperrt <> 0");
    b = {QStringLiteral("WarenGruppeIDa"), FieldType::String, 1, Gleich, {}};
    EXPECT_EQ(BuildFilterLine(b, {}), "WarenGruppeIDa = ''");
    // The value x must not appear in the line, since a test for empty takes none.
    b = {QStringLiteral("SuchCode"), FieldType::String, 0, IstNichtLeer, QStringLiteral("x")};
    EXPECT_EQ(BuildFilterLine(b, {}), "SuchCode ist nicht leer");
    dialogs.expect(MessageKind::Error, "Ungültiger Operator für einen Ja/Nein-Typ!");
    b = {QStringLiteral("Gesperrt"), FieldType::Boolean, 0, Kleiner, {}, 0};
    EXPECT_EQ(BuildFilterLine(b, {}), std::nullopt);
}

TEST_F(FilterBuilderTest, RemovingTheFirstLineDropsTheNextOnesConnector) {
    QStringList lines{"Bezeichnung = 'A'", "und Bestand > 5", "oder Gesperrt = 1"};
    // The first line may not begin with a connector, so "und " is cut from the line that moves up.
    removeFilterLine(lines, 0);
    EXPECT_EQ(lines, (QStringList{"Bestand > 5", "oder Gesperrt = 1"}));
    removeFilterLine(lines, 1);
    EXPECT_EQ(lines, (QStringList{"Bestand > 5"}));
}

TEST_F(FilterBuilderTest, LookupKinds) {
    EXPECT_EQ(LookupKind("WarenGruppeIDa", true, true), 1);
    EXPECT_EQ(LookupKind("MwStSatzID", true, true), 6);
    EXPECT_EQ(LookupKind("ShopKlasseIDa", true, true), 0);
    EXPECT_EQ(LookupKind("Kennung2IDa", true, true), 11);
    // With the first flag off, Kennung2IDa is no lookup field and gives 0 instead of 11.
    EXPECT_EQ(LookupKind("Kennung2IDa", false, true), 0);
    EXPECT_EQ(LookupKind("Kennung3IDa", true, true), 12);
    EXPECT_EQ(LookupKind("Bezeichnung", true, true), 0);
}

TEST_F(FilterBuilderTest, MalformedLinesThrowTheSyntaxError) {
    // One broken rule per list: no operator, an unknown operator, a second line without a
    // connector, an unknown field, an unclosed quote.
    for (const QStringList& lines : {QStringList{"Bestand"}, QStringList{"Bestand ~ 5"},
                                     QStringList{"Bestand > 5", "Gesperrt = 1"},
                                     QStringList{"Unbekannt = 1"}, QStringList{"Bestand > 'x"}}) {
        try {
            BuildArtikelFilter(lines, artikel());
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << lines.join('|').toStdString();
        } catch (const vx::db::DbError& e) {
            EXPECT_EQ(e.code(), vx::db::ErrorCode::FilterSyntax) << lines.join('|').toStdString();
        }
    }
}

TEST_F(FilterBuilderTest, AnUnreadableStockValueIsReportedAndLeftOff) {
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("Feld Verfügbar"));
    // Unlike a malformed line, a value that is no number does not throw: the condition is dropped
    // and the next line becomes the first, losing its "und".
    const ArtikelFilterText r =
        BuildArtikelFilter({"Verfuegbar > viel", "und Bestand > 5"}, artikel());
    EXPECT_FALSE(r.lager.aktiv);
    EXPECT_EQ(r.FilterText, "Bestand>5");
}

TEST_F(FilterBuilderTest, AFilterFileReloadsToTheSameText) {
    const QStringList lines{"SuchBegriff = 'O''Neil'", "und Bestand > 5", "oder EKNetto = 1,5"};
    // The process id keeps test runs going on at the same time out of each other's file.
    const QString path = QDir::temp().filePath(
        QStringLiteral("vx-artikel-%1.far").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(SaveFilterFile(path, lines));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "SuchBegriff = 'O''Neil'\r\nund Bestand > 5\r\noder EKNetto = 1,5\r\n");
    file.close();
    const std::optional<QStringList> loaded = LoadFilterFile(path);
    // Removed before the assertion, which on failure would leave the test and the file behind; the
    // last check also needs the file gone.
    QFile::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, lines);
    EXPECT_EQ(BuildArtikelFilter(*loaded, artikel()).FilterText,
              BuildArtikelFilter(lines, artikel()).FilterText);
    EXPECT_EQ(LoadFilterFile(path), std::nullopt);
}

// A filter file in UTF-8 or, from an older installation, in Windows-1252 keeps its umlauts.
TEST_F(FilterBuilderTest, AFilterFileIsReadAsUtf8WhenValidElseAsWindows1252) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("vx-artikel-kodierung-%1.far").arg(QCoreApplication::applicationPid()));
    const QString zeile = QStringLiteral("SuchBegriff = 'Größe Ä'");
    const struct {
        const char* name;
        // The second literal is split after \xdf because a hex escape takes in every hex digit
        // that follows, and "e" is one. The byte f6 cannot occur in valid UTF-8, so this text has
        // to be read as Windows-1252.
        QByteArray bytes;
    } faelle[] = {{"UTF-8", zeile.toUtf8() + "\r\n"},
                  {"Windows-1252", QByteArray("SuchBegriff = 'Gr\xf6\xdf"
                                              "e \xc4'\r\n")}};
    for (const auto& fall : faelle) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fall.bytes);
        file.close();
        EXPECT_EQ(LoadFilterFile(path), QStringList{zeile}) << fall.name;
    }
    QFile::remove(path);
}

TEST_F(FilterBuilderTest, QuickFilterFindsAValueWithAQuote) {
    saveArticle(QStringLiteral("A1"), {{"SuchBegriff", QStringLiteral("O'Neil")}});
    saveArticle(QStringLiteral("A2"), {{"SuchBegriff", QStringLiteral("ONeil")}});
    // This value begins like the one searched for and must not match; an undoubled quote in the
    // filter would end the literal early and change the condition.
    saveArticle(QStringLiteral("A3"), {{"SuchBegriff", QStringLiteral("O'Neil' OR 1=1")}});
    const QString text =
        QuickFilterText({"SuchBegriff", "SuchCode"}, {QStringLiteral("O'Neil"), QString()});
    EXPECT_EQ(text, "SuchBegriff='O''Neil'");
    artikel().setFilter(text);
    artikel().setFiltered(true);
    EXPECT_EQ(artikel().recordCount(), 1);
    artikel().first();
    EXPECT_EQ(f("IDa").asString(), "A1");
    EXPECT_EQ(QuickFilterText({"SuchBegriff", "IDa"}, {"a", "b"}), "SuchBegriff='a' AND IDa='b'");
}

TEST_F(FilterBuilderTest, AQuickFilterFieldMustBeStored) {
    EXPECT_EQ(quickFilterField(artikel(), QStringLiteral("suchbegriff")), "SuchBegriff");
    // Farbe is no field at all; Verfuegbar is one but only calculated, so it is refused with the
    // same message.
    dialogs
        .expect(MessageKind::Error,
                "Feld \"Farbe\" zum Filtern nicht in der Artikeltabelle vorhanden!")
        .expect(MessageKind::Error,
                "Feld \"Verfuegbar\" zum Filtern nicht in der Artikeltabelle vorhanden!");
    EXPECT_EQ(quickFilterField(artikel(), QStringLiteral("Farbe")), std::nullopt);
    EXPECT_EQ(quickFilterField(artikel(), QStringLiteral("Verfuegbar")), std::nullopt);
}

}  // namespace
