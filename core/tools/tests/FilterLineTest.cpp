/*
 * Checks filter lines in both directions: buildFilterLine turns a condition into German text,
 * while splitFilterLine takes such text apart and filterLineTerm makes the filter expression from
 * the parts. removeFilterLine is checked on a list of lines in which each one after the first
 * starts with its connector.
 */
#include "core/tools/FilterLine.h"

#include <gtest/gtest.h>

using namespace vx::core;
using vx::db::FieldType;

// Without a ready-made value text, a boolean takes its value from the last number of the
// condition: 1 gives 0 and 7 gives Null. A ready-made text such as 'D' goes into the line as it
// stands, and the test for "nicht leer" ignores the value "x".
TEST(FilterLine, LinesOfEachValueKind) {
    const struct {
        FilterLineCondition c;
        const char* connector;
        const char* line;
    } cases[] = {
        {{"Name", FieldType::String, LineGleich, std::nullopt, "O'Neil", 2},
         "",
         "Name = 'O''Neil'"},
        {{"Preis", FieldType::Float, LineGroesserGleich, std::nullopt, "1,5", 2},
         "und",
         "und Preis >= 1,5"},
        {{"Aktiv", FieldType::Boolean, LineUngleich, std::nullopt, "", 1},
         "oder",
         "oder Aktiv <> 0"},
        {{"Aktiv", FieldType::Boolean, LineGleich, std::nullopt, "", 7}, "", "Aktiv = Null"},
        {{"LandIDa", FieldType::Boolean, LineKleiner, QStringLiteral("'D'"), "", 2},
         "",
         "LandIDa < 'D'"},
        {{"Ort", FieldType::String, LineIstNichtLeer, std::nullopt, "x", 2},
         "",
         "Ort ist nicht leer"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(buildFilterLine(k.c, QString::fromUtf8(k.connector)), QString::fromUtf8(k.line))
            << k.line;
}

TEST(FilterLine, TermsOfSplitLines) {
    const struct {
        const char* line;
        bool floatField;
        const char* term;
    } cases[] = {
        {"Name ist leer", false, "Name=Null"},
        {"Name ist nicht leer", false, "NOT Name=Null"},
        {"Preis >= 1,5", true, "Preis>='1,5'"},
        // A value quoted already is not quoted twice.
        {"Preis = '1,5'", true, "Preis='1,5'"},
        {"Menge < 1,5", false, "Menge<1,5"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(filterLineTerm(splitFilterLine(QString::fromUtf8(k.line)), k.floatField),
                  QString::fromUtf8(k.term))
            << k.line;
    // A line is complete only with both a field name and an operator; "Name" lacks the operator
    // and " = 1" the name.
    EXPECT_FALSE(splitFilterLine(QStringLiteral("Name")).complete);
    EXPECT_FALSE(splitFilterLine(QStringLiteral(" = 1")).complete);
}

// A leading "und" would have nothing to connect to, so it goes with the removed line, while "oder"
// further down stays.
TEST(FilterLine, RemovingTheFirstLineDropsTheNextOnesConnector) {
    QStringList lines{"Name = 'A'", "und Ort = 'B'", "oder PLZ = '1'"};
    removeFilterLine(lines, 0);
    EXPECT_EQ(lines, (QStringList{"Ort = 'B'", "oder PLZ = '1'"}));
    // An index past the end leaves the list as it is.
    removeFilterLine(lines, 5);
    EXPECT_EQ(lines.size(), 2);
}
