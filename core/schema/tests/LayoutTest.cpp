/*
 * Resolves a small made-up layout under different switch sets and checks the resulting table
 * definition. The sample is constant and resolve returns a new definition per call, so the tests
 * share no changing state.
 */
#include "core/schema/Layout.h"

#include <gtest/gtest.h>

using namespace vx::core::schema;
using vx::db::FieldType;

namespace {
// Beschriftung is 25 wide, or 50 once AufTypen is set. Drucker carries the run 1 to 3 and becomes
// Drucker1, Drucker2 and Drucker3.
constexpr FieldSpec kFields[] = {
    {"ID", FieldType::AutoInc},
    {"Beschriftung", FieldType::String, 25, false, 0, 0, 50, AufTypen},
    {"Drucker", FieldType::String, 127, false, 1, 3},
    {"Lager", FieldType::Integer},
};
// The pair in braces holds the switches an index needs and those that rule it out: LagerIdx exists
// only with Lager, OhneLagerIdx only without it. TextIdx is unconditional but takes its second
// field list under MultiLager.
constexpr IndexSpec kIndexes[] = {
    {"LagerIdx", "Lager;ID", "ID", false, {Lager, 0}},
    {"TextIdx", "Beschriftung", "", false, {}, "Lager;Beschriftung", MultiLager},
    {"OhneLagerIdx", "ID", "", false, {0, Lager}},
};
constexpr LayoutSpec kSample{"Beispiel", "Beispiel.DB", "CreateTBeispiel", Folder::Data, 1, kFields,
                             true,       "ID",          kIndexes};
}  // namespace

TEST(Layout, ResolveExpandsRunsAuditAndSwitchedWidth) {
    const auto def = resolve(kSample, 0);
    QStringList names;
    for (const auto& f : def.fields)
        names << f.name;
    // Four fields follow Lager that kFields does not list; resolve appends them after the table's
    // own.
    EXPECT_EQ(names, (QStringList{"ID", "Beschriftung", "Drucker1", "Drucker2", "Drucker3", "Lager",
                                  "ErfasstBenutzerID", "ErfasstDatum", "GeaendertBenutzerID",
                                  "GeaendertDatum"}));
    EXPECT_EQ(def.name, "Beispiel");
    EXPECT_EQ(def.field("Beschriftung")->size, 25);
    EXPECT_EQ(resolve(kSample, AufTypen).field("Beschriftung")->size, 50);
    EXPECT_EQ(def.field("ErfasstDatum")->type, FieldType::Date);
    EXPECT_TRUE(def.problems().isEmpty()) << qPrintable(def.problems().join("; "));
}

TEST(Layout, ConditionalIndexesAndSwitchedFieldLists) {
    struct Case {
        SwitchSet switches;
        QStringList indexes;
        QStringList textFields;
    };
    // Lager alone swaps the indexes but leaves TextIdx with one field; adding MultiLager changes
    // the field list and not the set of indexes.
    const std::vector<Case> cases = {
        {0, {"TextIdx", "OhneLagerIdx"}, {"Beschriftung"}},
        {Lager, {"LagerIdx", "TextIdx"}, {"Beschriftung"}},
        {Lager | MultiLager, {"LagerIdx", "TextIdx"}, {"Lager", "Beschriftung"}},
    };
    for (const Case& c : cases) {
        const auto def = resolve(kSample, c.switches);
        QStringList names;
        for (const auto& ix : def.indexes)
            names << ix.name;
        EXPECT_EQ(names, c.indexes) << c.switches;
        EXPECT_EQ(def.index("TextIdx")->fields, c.textFields) << c.switches;
    }
    EXPECT_EQ(resolve(kSample, Lager).index("LagerIdx")->descending, QStringList{"ID"});
}
