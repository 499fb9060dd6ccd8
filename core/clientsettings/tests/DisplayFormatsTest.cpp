/*
 * Checks the rules that give table fields their display formats, from the field lists through the
 * format texts to the text a user sees. The first tests compare the rules with the schema
 * catalogue and the texts with fixed expectations, without opening a table. The FormatTables
 * fixture then creates a handful of tables in a temporary folder and passes applyDisplayFormats a
 * lookup by object name, through which the rules reach their fields. A table the lookup does not
 * know is part of the contract: the rules for it are skipped.
 */
#include "core/clientsettings/DisplayFormats.h"

#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <map>

using namespace vx::core;
namespace schema = vx::core::schema;

namespace {

// Field names are compared without regard to case. An unknown table also gives false, so a caller
// that expects false has to check the table's existence separately.
bool layoutHas(const char* table, const QString& field) {
    const schema::CatalogueEntry* entry =
        schema::Catalogue::instance().byTable(QString::fromLatin1(table));
    if (!entry)
        return false;
    for (const vx::db::FieldDef& f : entry->definition(0).fields) {
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TEST(DisplayFormatRules, EveryStoredFieldExistsInTheSchemaAndNoCalculatedOneIsStored) {
    // Both groups are walked, so a misspelt field name in a rule is found here and not when the
    // formats are applied, where missing fields may be passed over.
    for (auto group : {formatGroupA(), formatGroupB()}) {
        for (const FormatRule& rule : group) {
            // Must stop the test: for an unknown table layoutHas returns false, and the check of
            // the calculated fields below would pass for the wrong reason.
            ASSERT_NE(schema::Catalogue::instance().byTable(QString::fromLatin1(rule.tableName)),
                      nullptr)
                << rule.tableName;
            for (const QString& f : expandFieldList(rule.fields))
                EXPECT_TRUE(layoutHas(rule.tableName, f))
                    << rule.tableObject << "." << f.toStdString();
            // The opposite condition: a field listed as calculated must not be in the stored
            // layout, otherwise it belongs in the other list.
            for (const QString& f : expandFieldList(rule.calculatedFields))
                EXPECT_FALSE(layoutHas(rule.tableName, f))
                    << rule.tableObject << "." << f.toStdString();
        }
    }
}

TEST(DisplayFormatTexts, FollowTheDecimals) {
    struct Case {
        int n;
        const char* currency;
        const char* quantity;
        const char* discount;
        const char* grid;
    };
    // With no decimals, currency and price keep the decimal point at the end while quantity drops
    // it. The grid form uses optional digits, so with two decimals 10 appears without any.
    const Case cases[] = {
        {0, "#,###,##0.", "#,###,##0", "##0 %", "##0 %"},
        {1, "#,###,##0.0", "#,###,##0.0", "##0.0 %", "##0.# %"},
        {2, "#,###,##0.00", "#,###,##0.00", "##0.00 %", "##0.## %"},
        {3, "#,###,##0.000", "#,###,##0.000", "##0.000 %", "##0.### %"},
        {4, "#,###,##0.0000", "#,###,##0.0000", "##0.0000 %", "##0.#### %"},
        {5, "#,###,##0.00000", "#,###,##0.00000", "##0.00000 %", "##0.##### %"},
    };
    for (const Case& c : cases) {
        // All four decimals get the same number here; whether a kind picks the right one is
        // checked in GroupBSetsEachKindAndLeavesSwitchedOffRulesAlone.
        const FormatDecimals d{c.n, c.n, c.n, c.n};
        EXPECT_EQ(formatText(FormatKind::Currency, d), QLatin1String(c.currency)) << c.n;
        EXPECT_EQ(formatText(FormatKind::Price, d), QLatin1String(c.currency)) << c.n;
        EXPECT_EQ(formatText(FormatKind::Quantity, d), QLatin1String(c.quantity)) << c.n;
        EXPECT_EQ(formatText(FormatKind::Discount, d), QLatin1String(c.discount)) << c.n;
        EXPECT_EQ(formatText(FormatKind::DiscountGrid, d), QLatin1String(c.grid)) << c.n;
        // Whole numbers ignore the decimals, so the text is the same in every row.
        EXPECT_EQ(formatText(FormatKind::WholeNumber, d), QLatin1String("#,###,##0")) << c.n;
    }
    // The currency code follows after a blank, and the point of the form without decimals stays in
    // front of it.
    EXPECT_EQ(currencyFormat(0, QStringLiteral("JPY")), QLatin1String("#,###,##0. JPY"));
    EXPECT_EQ(currencyFormat(2, QStringLiteral("EUR")), QLatin1String("#,###,##0.00 EUR"));
}

// The tables the formats go to, created from the schema in a fresh folder.
class FormatTables : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<vx::db::Database>(folder.path());
        add("TArtikel", "Artikel");
        add("TBaugruppen", "Baugruppen");
        add("TBelegPositionen", "BelegPositionen");
        add("TArtikelLieferanten", "ArtikelLieferanten");
        add("TKasse", "Kasse");
        // RabattGrid is not stored, so the schema does not bring it along; without this line the
        // fixture would have no field for the grid discount format.
        belegPos().addCalculatedField(QStringLiteral("RabattGrid"), vx::db::FieldType::Float);
    }

    // Makes the table file from the schema if it is absent, then opens it. The object name is the
    // key under which the rules find the table; the table name is what the file is called.
    void add(const char* object, const char* table) {
        const schema::CatalogueEntry* e =
            schema::Catalogue::instance().byTable(QString::fromLatin1(table));
        const QString name = QString::fromLatin1(table);
        if (!db->tableExists(folder.path(), name))
            db->createTable(folder.path(), e->definition(0));
        auto t = std::make_unique<vx::db::Table>(*db, QString::fromLatin1(object));
        t->setFolder(folder.path());
        t->setTableName(name);
        t->open();
        tables[QString::fromLatin1(object)] = std::move(t);
    }

    // Gives null for a table that was not added, which the formatter has to accept. The function
    // holds a pointer to the fixture and must not outlive it.
    TableByObject lookup() {
        return [this](const QString& name) -> vx::db::Table* {
            auto it = tables.find(name);
            return it == tables.end() ? nullptr : it->second.get();
        };
    }

    // An object name that was not added makes at throw, so a typing error in a test shows at once.
    QString format(const char* object, const char* field) {
        return tables.at(QString::fromLatin1(object))
            ->fieldByName(QString::fromLatin1(field))
            .displayFormat();
    }

    vx::db::Table& belegPos() { return *tables.at(QStringLiteral("TBelegPositionen")); }

    // The order of these members matters: they are destroyed from the bottom up, so the tables go
    // before the database they refer to, and the folder goes last.
    vx::test::TempProgramFolder folder;
    std::unique_ptr<vx::db::Database> db;
    std::map<QString, std::unique_ptr<vx::db::Table>> tables;
};

TEST_F(FormatTables, ShownTextsOfAPositionFollowTheFormats) {
    struct Case {
        FormatKind kind;
        int n;
        double value;
        const char* shown;
    };
    // The texts use the German point for thousands and comma for decimals. Halves round away from
    // zero: 2.5 gives 3 and -0.125 gives -0,13. A negative value that rounds to zero loses its
    // sign, as -0.004 does. The grid discount drops trailing zeros, so 12.5 with two decimals
    // shows one.
    const Case cases[] = {
        {FormatKind::Quantity, 0, 1234.0, "1.234"},
        {FormatKind::Quantity, 0, 2.5, "3"},
        {FormatKind::Quantity, 3, 1.5, "1,500"},
        {FormatKind::Quantity, 5, -0.000001, "0,00000"},
        {FormatKind::Discount, 2, 10.0, "10,00 %"},
        {FormatKind::Discount, 0, 10.0, "10 %"},
        {FormatKind::DiscountGrid, 2, 10.0, "10 %"},
        {FormatKind::DiscountGrid, 2, 12.5, "12,5 %"},
        {FormatKind::DiscountGrid, 3, 12.345, "12,345 %"},
        {FormatKind::DiscountGrid, 2, 0.004, "0 %"},
        {FormatKind::Price, 2, 0.125, "0,13"},
        {FormatKind::Price, 2, -0.125, "-0,13"},
        {FormatKind::Price, 4, 0.125, "0,1250"},
        {FormatKind::Currency, 2, -1234567.5, "-1.234.567,50"},
        {FormatKind::Currency, 2, -0.004, "0,00"},
        {FormatKind::Currency, 0, 1234.4, "1.234"},
    };
    vx::db::Table& t = belegPos();
    t.append();
    t.fieldByName(QStringLiteral("BelegGruppeID")).setValue(1);
    t.fieldByName(QStringLiteral("BelegID")).setValue(1);
    t.fieldByName(QStringLiteral("ID")).setValue(1);
    // One field serves for all kinds, since the shown text depends on its format and value and not
    // on which field carries them.
    vx::db::Field& field = t.fieldByName(QStringLiteral("Menge"));
    for (const Case& c : cases) {
        field.setDisplayFormat(formatText(c.kind, FormatDecimals{c.n, c.n, c.n, c.n}));
        field.setValue(c.value);
        EXPECT_EQ(field.displayText(), QString::fromUtf8(c.shown))
            << field.displayFormat().toStdString() << " " << c.value;
    }
    // The record was only a carrier for the values and is discarded without being posted.
    t.cancel();
}

TEST_F(FormatTables, GroupBSetsEachKindAndLeavesSwitchedOffRulesAlone) {
    // Four different numbers, so a rule that picks the wrong kind of decimals gives a wrong text.
    const FormatDecimals d{/*waehrung*/ 0, /*preis*/ 3, /*menge*/ 1, /*rabatt*/ 2};
    applyDisplayFormats(formatGroupB(), d, FormatConditions{}, lookup());
    EXPECT_EQ(format("TArtikel", "VKNetto"), QLatin1String("#,###,##0.000"));
    EXPECT_EQ(format("TArtikel", "StaffelPreis5"), QLatin1String("#,###,##0.000"));
    EXPECT_EQ(format("TArtikel", "Bestand"), QLatin1String("#,###,##0.0"));
    EXPECT_EQ(format("TArtikel", "Multiplikator"), QLatin1String("#,###,##0.0"));
    EXPECT_EQ(format("TBaugruppen", "Menge"), QLatin1String("#,###,##0.0"));
    EXPECT_EQ(format("TArtikel", "EKRabatt3"), QLatin1String("##0.00 %"));
    EXPECT_EQ(format("TBelegPositionen", "Rabatt"), QLatin1String("##0.00 %"));
    // Same two discount decimals as the Rabatt field above, but optional ones.
    EXPECT_EQ(format("TBelegPositionen", "RabattGrid"), QLatin1String("##0.## %"));
    EXPECT_EQ(format("TBelegPositionen", "Auflage4"), QLatin1String("#,###,##0.0"));
    EXPECT_EQ(format("TKasse", "Saldo"), QLatin1String("#,###,##0."));
    // Only with several suppliers per article.
    EXPECT_EQ(format("TArtikelLieferanten", "PreisNetto"), QString());
    // With the condition on, the same call reaches the supplier table. PreisNetto there follows
    // the 0 currency decimals and not the 3 for prices, which is why it ends in a point.
    FormatConditions multi;
    multi.multiLieferant = true;
    applyDisplayFormats(formatGroupB(), d, multi, lookup());
    EXPECT_EQ(format("TArtikelLieferanten", "PreisNetto"), QLatin1String("#,###,##0."));
    EXPECT_EQ(format("TArtikelLieferanten", "StaffelMenge2"), QLatin1String("#,###,##0.0"));
}

TEST_F(FormatTables, SorvantaMultiplierHasNoDecimalsAndTheAssemblyQuantityCopiesIt) {
    FormatConditions sorvanta;
    sorvanta.editionSorvanta = true;
    // Three quantity decimals make the exception visible: the article multiplier and the assembly
    // quantity have none, while stock and the multiplier of a document position keep three.
    applyDisplayFormats(formatGroupB(), FormatDecimals{2, 2, 3, 2}, sorvanta, lookup());
    EXPECT_EQ(format("TArtikel", "Multiplikator"), QLatin1String("#,###,##0"));
    EXPECT_EQ(format("TBaugruppen", "Menge"), QLatin1String("#,###,##0"));
    EXPECT_EQ(format("TArtikel", "Bestand"), QLatin1String("#,###,##0.000"));
    EXPECT_EQ(format("TBelegPositionen", "Multiplikator"), QLatin1String("#,###,##0.000"));
}

TEST_F(FormatTables, AbsentModulesTablesNeverOpenedAndMissingCalculatedFieldsAreSkipped) {
    // The table has a name but is never opened, a different case from a table that the lookup does
    // not find.
    vx::db::Table unopened(*db, QStringLiteral("TRabatte"));
    unopened.setTableName(QStringLiteral("Rabatte"));
    auto base = lookup();
    TableByObject withUnopened = [&](const QString& name) {
        return name == QLatin1String("TRabatte") ? &unopened : base(name);
    };
    // No TArtikelBelegPositionen, TPreisfindung …, no calculated VKInklusive on TArtikel.
    EXPECT_NO_THROW(
        applyDisplayFormats(formatGroupB(), FormatDecimals{}, FormatConditions{}, withUnopened));
    // Group A runs with its conditions switched on, so that conditional rules meet the absent and
    // unopened tables too.
    EXPECT_NO_THROW(applyDisplayFormats(formatGroupA(), FormatDecimals{},
                                        FormatConditions{true, true, true}, withUnopened));
}

}  // namespace
