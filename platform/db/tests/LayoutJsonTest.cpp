/*
 * Checks the pair layoutToJson and layoutFromJson, which turn a TableDef into JSON text and back.
 * A layout with awkward names goes out, comes back through differently written texts and must
 * yield the same bytes again. Wrongly typed members fall to defaults, while an unknown field type
 * raises a DbError. For broken or oddly written texts the expected result is not spelled out:
 * QJsonDocument reads the same text and its answer is the measure.
 */
#include "platform/db/SqliteBackend.h"

#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

using namespace vx::db;

namespace {

// The names hold what JSON has to escape or encode: quotes, a backslash, a tab, a line break,
// umlauts and a character outside the 16-bit range, which JSON escapes need a surrogate pair for.
TableDef odd() {
    TableDef t;
    t.name = QString::fromUtf8("Straßen \"Nord\"\\Süd");
    t.fields = {{"ID", FieldType::AutoInc, 0, true},
                {QString::fromUtf8("Größe/€ \U0001F600"), FieldType::Float, 0, false},
                {"Tab\tZeile\nEnde", FieldType::String, 40, true}};
    t.primaryKey = {"ID"};
    t.indexes = {
        {"GrößeIdx", {QString::fromUtf8("Größe/€ \U0001F600"), "ID"}, {"ID"}, true, false}};
    return t;
}

}  // namespace

TEST(LayoutJson, ALayoutReadsBackAsWrittenAlsoInAnotherFormAndOrder) {
    const TableDef def = odd();
    const QByteArray compact = layoutToJson(def);
    // Qt's parser has to accept the compact text for this to hold anything, and its objects sort
    // their members by name, so this form changes the order as well as the spacing.
    const QByteArray indented = QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented);
    // As a server may hand it back: spaces, another order of the members, escapes for letters.
    const QByteArray reordered =
        R"( { "indexes" : [ { "unique" : true , "name" : "Gr\u00f6\u00dfeIdx", )"
        R"("caseInsensitive" : false, "fields" : [ "Gr\u00f6\u00dfe\/\u20ac \ud83d\ude00", )"
        R"("ID" ] , "descending" : [ "ID" ] } ] , "primaryKey" : [ "ID" ] , )"
        R"("fields" : [ { "size" : 0 , "type" : 4 , "required" : true , "name" : "ID" } , )"
        R"({ "required" : false, "name" : "Gr\u00f6\u00dfe/\u20ac \ud83d\ude00", "type" : 6e0, )"
        R"("size" : -0 }, { "name" : "Tab\tZeile\nEnde", "type" : 0, "size" : 40.0, )"
        R"("required" : true } ] , "name" : "Stra\u00dfen \"Nord\"\\S\u00fcd" } )";
    // Comparing the text written again with the compact one covers every member that layoutToJson
    // writes. In the reordered text the numbers 6e0, -0 and 40.0 must therefore come back as the
    // plain integers 6, 0 and 40.
    for (const QByteArray& text : {compact, indented, reordered})
        EXPECT_EQ(layoutToJson(layoutFromJson(text)), compact) << text.constData();
}

TEST(LayoutJson, MembersOfAnotherKindReadAsTheirDefaultsAndUnknownOnesArePassedOver) {
    const TableDef def = layoutFromJson(
        R"({"name":7,"neu":{"a":[1,{"b":null}]},"primaryKey":["ID",3,null],)"
        R"("fields":[{"name":"ID","type":"4","size":2.5,"required":1,"extra":[]},)"
        R"(17,{"name":"B","type":2,"size":3000000000,"required":true}],)"
        R"("indexes":[{"name":"X","fields":"A","unique":"ja","caseInsensitive":0},[]]})");
    EXPECT_EQ(def.name, "");
    // The 3 and the null become empty strings instead of dropping out, so the list keeps its
    // length and positions.
    EXPECT_EQ(def.primaryKey, QStringList({"ID", "", ""}));
    ASSERT_EQ(def.fields.size(), 3u);
    EXPECT_EQ(def.fields[0].name, "ID");
    // The type is the string "4", not the number 4, so it reads as the default String and not as
    // AutoInc.
    EXPECT_EQ(def.fields[0].type, FieldType::String);
    // 2.5 is no whole number and is not rounded; the size falls back to 0.
    EXPECT_EQ(def.fields[0].size, 0);
    EXPECT_FALSE(def.fields[0].required);
    EXPECT_EQ(def.fields[1].name, "") << "an element that is no object is a blank field";
    EXPECT_EQ(def.fields[2].type, FieldType::Integer);
    EXPECT_EQ(def.fields[2].size, 0) << "too large for an int";
    EXPECT_TRUE(def.fields[2].required);
    ASSERT_EQ(def.indexes.size(), 2u);
    // "A" is a bare string where a list is expected, and it is not taken as a list of one.
    EXPECT_TRUE(def.indexes[0].fields.isEmpty());
    EXPECT_FALSE(def.indexes[0].unique);
    EXPECT_TRUE(def.indexes[0].caseInsensitive) << "a blank index compares without case";
    EXPECT_TRUE(def.indexes[1].caseInsensitive);
}

// A stored field of a kind this program does not know is refused with the table and the field,
// not read as a field that saves nothing.
TEST(LayoutJson, AFieldOfAnUnknownKindIsRefusedWithTheTableAndTheField) {
    // 13 is the highest type accepted below, so 14 tests the first value past the end, -1 the one
    // before the start.
    for (const int type : {99, -1, 14}) {
        // The first field is valid, so the message has to name the second one, where the reading
        // stops.
        const QByteArray text = QStringLiteral(R"({"name":"Benutzer","primaryKey":["ID"],)"
                                               R"("fields":[{"name":"ID","type":2},)"
                                               R"({"name":"Name","type":%1,"size":40}]})")
                                    .arg(type)
                                    .toUtf8();
        try {
            layoutFromJson(text);
            ADD_FAILURE() << "type " << type << " taken";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidValue);
            EXPECT_EQ(e.message(),
                      QStringLiteral("Tabelle 'Benutzer': Das Feld 'Name' hat den unbekannten "
                                     "Feldtyp %1.")
                          .arg(type));
        }
    }
    // The counterpart at the upper bound: 13 is still a known type, and a layout without a primary
    // key or sizes is read without complaint.
    EXPECT_EQ(layoutFromJson(R"({"name":"B","fields":[{"name":"M","type":13}]})").fields[0].type,
              FieldType::Blob);
}

// Texts that are broken, or that only a lenient reading takes, are read as a document reads
// them: the same name and key, or no layout at all.
TEST(LayoutJson, ATextIsTakenOrRefusedAsADocumentTakesIt) {
    const QByteArray good = layoutToJson(odd());
    QByteArray deep = R"({"name":"T","primaryKey":["ID"],"x":)";
    // 1100 arrays inside each other go beyond the nesting depth that Qt's parser accepts, although
    // the brackets match.
    deep += QByteArray(1100, '[') + QByteArray(1100, ']') + '}';
    // The text with the trailing NUL is built with its length, 12 characters plus the NUL, because
    // a plain C string would end before it and turn into a valid text.
    const QByteArray cases[] = {
        // refused
        "",
        "kaputt",
        "[]",
        "\"Adressen\"",
        good + "x",
        good.chopped(1),
        good + good,
        R"({"name":"T",})",
        R"({"name":"T" "primaryKey":["ID"]})",
        R"({"name":"T","primaryKey":["ID",]})",
        R"({"name":"T\u12"})",
        "{\"name\":\"T\xc3\"}",
        R"({"name":"T","size":01})",
        R"({"name":"T","size":-})",
        R"({"name":"T","size":1e})",
        R"({"name":"T","size":+1})",
        R"({"name":"T","size":1e400})",
        R"({"name":"T","size":-1e-400})",
        R"({"name":"T","required":tru})",
        R"({"name":"T","x":nul})",
        QByteArray("{\"name\":\"T\"}\0", 13),
        deep,
        // taken
        R"({"name":"T\x\"","primaryKey":["I\D"]})",
        "{\"name\":\"T\x01\t\",\"primaryKey\":[\"ID\"]}",
        R"({"name":"T","x":[1.,.5,-.5,1E+2,-0,123456789012345678901234567890],"primaryKey":["ID"]})",
        R"({"name":"\ud800x\udc00\ud83d\ude00","primaryKey":["ID"]})",
        R"( {"primaryKey":["A"],"name":"T","primaryKey":["B"]} )",
    };
    for (const QByteArray& text : cases) {
        // A text that Qt refuses, or whose top level is no object, gives an empty object here, so
        // the name and key expected below are empty too.
        const QJsonObject doc = QJsonDocument::fromJson(text).object();
        const TableDef def = layoutFromJson(text);
        EXPECT_EQ(def.name, doc.value("name").toString()) << text.left(80).constData();
        EXPECT_EQ(def.primaryKey, doc.value("primaryKey").toVariant().toStringList())
            << text.left(80).constData();
        // Nothing may be left over from a partial reading, such as the fields of the good text
        // that lacks just its closing brace.
        if (doc.isEmpty()) {
            EXPECT_TRUE(def.fields.empty() && def.indexes.empty()) << text.left(80).constData();
        }
    }
}
