/*
 * Checks TableDef as plain data, without opening a table: finding fields and indexes by name,
 * sharing the name strings, and the texts problems() gives for a broken definition. sample()
 * builds one sound definition and hands out a new object per call, so a test may spoil its own
 * without touching the next. The last test spoils it in one way per case and looks for the
 * expected text among those reported.
 */
#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

using namespace vx::db;

namespace {
TableDef sample() {
    TableDef t;
    t.name = "Anreden";
    t.fields = {{"ID", FieldType::String, 10},
                {"Text", FieldType::String, 40},
                {"Briefanrede", FieldType::String, 60}};
    t.primaryKey = {"ID"};
    // The three parts are the name, the fields in sort order and those of them that sort
    // descending, so here ID runs downwards within equal Text. A descending field must also stand
    // in the field list.
    t.indexes = {{"TextIdx", {"Text", "ID"}, {"ID"}}};
    return t;
}
}  // namespace

TEST(TableDef, SoundDefinitionHasNoProblemsAndFindsWithoutCase) {
    const TableDef t = sample();
    EXPECT_TRUE(t.problems().isEmpty()) << qPrintable(t.problems().join("; "));
    EXPECT_EQ(t.fieldIndex("briefanrede"), 2);
    ASSERT_NE(t.index("textidx"), nullptr);
    EXPECT_EQ(t.field("nix"), nullptr);
}

TEST(TableDef, SharedNamesKeepTheirSpellingAndAreFound) {
    TableDef t = sample();
    t.fields.push_back({"Textende", FieldType::String, 10});
    t.primaryKey = {"id"};  // spelled otherwise: stays so
    t.shareFieldNames();
    EXPECT_EQ(t.primaryKey, QStringList{"id"});
    EXPECT_EQ(t.indexes[0].fields, (QStringList{"Text", "ID"}));
    // Equal pointers, not just equal text, prove that shareFieldNames() made both names use one
    // buffer. constData() does not detach, so looking leaves the sharing intact.
    EXPECT_EQ(t.indexes[0].fields[0].constData(), t.fields[1].name.constData());
    EXPECT_TRUE(t.problems().isEmpty()) << qPrintable(t.problems().join("; "));
    // The start of a field's own text, read in place, names no field of that text.
    const QString head = QString::fromRawData(t.fields[3].name.constData(), 4);
    const struct {
        QString name;
        int expected;
    } cases[] = {
        {t.indexes[0].fields[0], 1},
        {t.indexes[0].fields[1], 0},
        {t.primaryKey[0], 0},
        {"TEXTENDE", 3},
        {"briefanrede", 2},
        {head, 1},
        {"Textend", -1},
        {"", -1},
        {"Brief", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.fieldIndex(c.name), c.expected) << qPrintable(c.name);
}

TEST(TableDef, ProblemsAreFound) {
    struct Case {
        const char* what;
        std::function<void(TableDef&)> spoil;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"index names a missing field", [](TableDef& t) { t.indexes[0].fields << "Fehlt"; },
         "index TextIdx names missing field Fehlt"},
        {"duplicate field",
         [](TableDef& t) {
             t.fields.push_back({"text", FieldType::Integer});
         },
         "field text twice"},
        {"string without size", [](TableDef& t) { t.fields[1].size = 0; },
         "field Text: String size 0"},
        {"autoinc not the key",
         [](TableDef& t) {
             t.fields.push_back({"Nr", FieldType::AutoInc});
         },
         "field Nr: AutoInc must be the sole primary key"},
        {"missing primary key field", [](TableDef& t) { t.primaryKey = {"Nr"}; },
         "primary key names missing field Nr"},
        {"descending field outside the index",
         [](TableDef& t) { t.indexes[0].descending = {"Briefanrede"}; },
         "index TextIdx: descending field Briefanrede not in the index"},
        {"duplicate index name",
         [](TableDef& t) {
             t.indexes.push_back({"TEXTIDX", {"ID"}, {}});
         },
         "index TEXTIDX twice"},
        {"unknown field type", [](TableDef& t) { t.fields[1].type = FieldType(99); },
         "field Text: unknown type 99"},
    };
    for (const Case& c : cases) {
        TableDef t = sample();
        c.spoil(t);
        // contains() compares with whole entries of the list and allows others beside the expected
        // one, so a case still passes when its change brings on a second problem.
        EXPECT_TRUE(t.problems().contains(c.expected))
            << c.what << ": " << qPrintable(t.problems().join("; "));
    }
}
