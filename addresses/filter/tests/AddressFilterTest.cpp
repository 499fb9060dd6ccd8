/*
 * Follows a condition without any form: into a filter line, from the lines into the table's
 * expression, and on to the rows that remain. Each test starts with three addresses whose blanks
 * differ, so that empty, false and zero can be told apart. The keyword filter, lines that cannot
 * be used and the way through a filter file and back are covered too.
 */
#include "addresses/filter/AddressFilterBuilder.h"
#include "addresses/filter/FilterFile.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/tests/AddressFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>
#include <vector>

namespace {

using vx::addresses::AddressFilterCondition;
using vx::db::FieldType;
using vx::ui::MessageKind;

// Three addresses written past the rules: 1 "O'Neil" with every value, 2 and 3 with blanks.
class AddressFilterTest : public vx::test::AddressFixture {
protected:
    AddressFilterTest() {
        keywords = std::make_unique<vx::addresses::KeywordRules>(*dm, &rules->state());
        keywords->install();
        vx::test::addPlain(adressen(), {{"ID", 1},
                              {"Name1", QStringLiteral("O'Neil")},
                              {"Plz", QStringLiteral("50667")},
                              {"Rabatt", 2.0},
                              {"BruttoPreise", true},
                              {"LandIDa", QStringLiteral("D")},
                              {"PreisStaffel", 2}});
        // BruttoPreise is false and PreisStaffel 0 here, while address 3 has neither, so a test
        // for Null on BruttoPreise must find 3 and not 2.
        vx::test::addPlain(adressen(), {{"ID", 2},
                              {"Name1", QStringLiteral("Müller")},
                              {"Rabatt", 1.0},
                              {"BruttoPreise", false},
                              {"PreisStaffel", 0}});
        vx::test::addPlain(adressen(), {{"ID", 3}, {"Name1", QStringLiteral("Schmidt")}});
        adressen().refresh();
    }
    ~AddressFilterTest() override {
        // The filter goes off while the keyword rules still exist, since a keyword condition may
        // be in force.
        adressen().setFiltered(false);
        keywords.reset();
    }
    // Walks the table as filtered and sorts the IDs, so the expectations do not depend on the
    // table's order.
    std::vector<int> shown() {
        std::vector<int> ids;
        for (adressen().first(); !adressen().eof(); adressen().next())
            ids.push_back(adressen().fieldByName(QStringLiteral("ID")).asInteger());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::unique_ptr<vx::addresses::KeywordRules> keywords;
};

// A condition of the page; the rest as the page starts.
AddressFilterCondition cond(const char* feld, FieldType typ, int kind, int op,
                            const char* text = "", int jaNein = 2, int preisStaffel = 0) {
    // The key stays unset, as on the page when no list row is chosen; a jaNein of 2 is
    // "Undefiniert".
    AddressFilterCondition c;
    c.feld = QString::fromUtf8(feld);
    c.typ = typ;
    c.kind = kind;
    c.op = op;
    c.text = QString::fromUtf8(text);
    c.jaNein = jaNein;
    c.preisStaffel = preisStaffel;
    return c;
}

// `line` is given without a connector, because the test checks it once behind "oder" and once
// stripped.
struct FilterCase {
    AddressFilterCondition condition;
    const char* line;
    const char* expression;
    std::vector<int> rows;
};

// Takes each case through the whole chain: build, strip the connector, form the expression, apply,
// compare the rows.
TEST_F(AddressFilterTest, LinesFindTheirRows) {
    using namespace vx::addresses;
    // "1,5" is quoted in the expression and "1.5" is not, yet both find address 1 with 2.0 and
    // leave out address 2 with 1.0. LandIDa without a key finds 2 and 3, so '' also matches a
    // field that was never written.
    const FilterCase cases[] = {
        {cond("Plz", FieldType::String, 0, OpIstLeer), "Plz ist leer", "Plz=Null", {2, 3}},
        {cond("Plz", FieldType::String, 0, OpIstNichtLeer), "Plz ist nicht leer", "NOT Plz=Null", {1}},
        {cond("Name1", FieldType::String, 0, OpGleich, "O'Neil"), "Name1 = 'O''Neil'",
         "Name1='O''Neil'", {1}},
        {cond("Rabatt", FieldType::Float, 0, OpGroesser, "1,5"), "Rabatt > 1,5", "Rabatt>'1,5'", {1}},
        {cond("Rabatt", FieldType::Float, 0, OpGroesser, "1.5"), "Rabatt > 1.5", "Rabatt>1.5", {1}},
        {cond("BruttoPreise", FieldType::Boolean, 0, OpGleich, "", 2), "BruttoPreise = Null",
         "BruttoPreise=Null", {3}},
        {cond("BruttoPreise", FieldType::Boolean, 0, OpGleich, "", 0), "BruttoPreise = 1",
         "BruttoPreise=1", {1}},
        {cond("LandIDa", FieldType::String, 2, OpGleich), "LandIDa = ''", "LandIDa=''", {2, 3}},
        {cond("PreisStaffel", FieldType::Smallint, 13, OpGleich, "", 2, 2),
         "PreisStaffel = '2'", "PreisStaffel='2'", {1}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<QString> line = BuildFilterLine(c.condition, QStringLiteral("oder"));
        // The line is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(line);
        // With a connector asked for, the line carries it; the list's first line drops it.
        QStringList lines{QStringLiteral("Name1 ist nicht leer"), *line};
        EXPECT_EQ(lines[1], QStringLiteral("oder ") + QString::fromUtf8(c.line));
        removeFilterLine(lines, 0);
        EXPECT_EQ(lines, QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(FilterExpression(lines, adressen()), QString::fromUtf8(c.expression));
        // There is no reset between the cases, so each call has to replace the filter of the case
        // before.
        ASSERT_TRUE(ApplyFilterList(*dm, *keywords, lines, 0));
        EXPECT_TRUE(adressen().filtered());
        EXPECT_EQ(shown(), c.rows);
    }
}

TEST_F(AddressFilterTest, YesNoFieldRefusesAnOrderingOperator) {
    // The message has to be announced before the call that shows it.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ungültiger Operator für einen Ja/Nein-Typ!"));
    // The result is an empty optional, which the page checks before it adds a line.
    EXPECT_FALSE(vx::addresses::BuildFilterLine(
        cond("BruttoPreise", FieldType::Boolean, 0, vx::addresses::OpKleiner, "", 0), {}));
}

// The leading "und" and "oder" become AND and OR in the order of the lines. No brackets are added,
// so the grouping of a mixed list is left to the table that evaluates it.
TEST_F(AddressFilterTest, ConnectorsJoinByAndOrOr) {
    const QStringList lines{QStringLiteral("Plz ist leer"), QStringLiteral("und Rabatt > 1,5"),
                            QStringLiteral("oder Name1 = 'Schmidt'")};
    EXPECT_EQ(vx::addresses::FilterExpression(lines, adressen()),
              QStringLiteral("Plz=Null AND Rabatt>'1,5' OR Name1='Schmidt'"));
}

TEST_F(AddressFilterTest, KeywordAloneSwitchesTheFilterOn) {
    // After add() the table stands on the new row, so ID is that of "Messe".
    const int k = [&] {
        add(*dm->TStichworte, {{"Stichwort", QStringLiteral("Messe")}});
        return dm->TStichworte->fieldByName(QStringLiteral("ID")).asInteger();
    }();
    vx::test::addPlain(*dm->TAdresseStichworte, {{"AdresseID", 3}, {"StichwortID", k}});
    // The keyword is not part of the expression: the filter text stays empty, and still only
    // address 3, which is linked to the keyword, is shown.
    ASSERT_TRUE(vx::addresses::ApplyFilterList(*dm, *keywords, {}, k));
    EXPECT_TRUE(adressen().filtered());
    EXPECT_TRUE(adressen().filter().isEmpty());
    EXPECT_EQ(shown(), std::vector<int>{3});
    // With neither lines nor a keyword the call succeeds as well, but switches the filter off.
    ASSERT_TRUE(vx::addresses::ApplyFilterList(*dm, *keywords, {}, 0));
    EXPECT_FALSE(adressen().filtered());
}

// A refused line must not leave half a change, so expression and rows have to stay those of the
// first filter. One line names a field the table lacks, the other goes on after its closing quote.
TEST_F(AddressFilterTest, UnreadableLineLeavesTheFilterAsItWas) {
    ASSERT_TRUE(vx::addresses::ApplyFilterList(*dm, *keywords, {QStringLiteral("Plz ist leer")}, 0));
    for (const char* bad : {"Unbekannt = 'x'", "Name1 = 'x'); DROP TABLE Adressen; --"}) {
        SCOPED_TRACE(bad);
        // Any text that is not empty will do; what counts is that an error is shown, not its
        // wording.
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
        EXPECT_FALSE(vx::addresses::ApplyFilterList(*dm, *keywords, {QString::fromUtf8(bad)}, 0));
        EXPECT_EQ(adressen().filter(), QStringLiteral("Plz=Null"));
        EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
    }
}

TEST_F(AddressFilterTest, FilterFileRoundTripInWindowsCodePage) {
    const QString path = program.path() + QStringLiteral("/Kunden.fad");
    const QStringList lines{QStringLiteral("Name1 = 'Müller'"), QStringLiteral("oder Plz ist leer")};
    ASSERT_TRUE(vx::addresses::SaveFilterFile(path, lines));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares bytes instead of text to pin down the code page, with \xFC for ü, and the CR LF
    // that also follows the last line.
    EXPECT_EQ(file.readAll(), QByteArray("Name1 = 'M\xFCller'\r\noder Plz ist leer\r\n"));
    EXPECT_EQ(vx::addresses::LoadFilterFile(path), lines);
    // A missing file gives nullopt and not an empty list, so that the page can tell it from an
    // empty filter file.
    EXPECT_FALSE(vx::addresses::LoadFilterFile(program.path() + QStringLiteral("/fehlt.fad")));
}

}  // namespace
