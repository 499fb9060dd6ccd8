/*
 * Pins the rules behind the label dialog: packing limits, sheet filling, manual fields and their
 * look-up tables, the choice of export forms, and the help and log values. Most tests run a table
 * of cases through one free function and stream the inputs into the failure message, so a broken
 * row can be told from its neighbours. No dialog, database or file is needed.
 */
#include "printforms/labels/LabelDialogRules.h"

#include <gtest/gtest.h>

using namespace vx::printforms;

namespace {

// The expected messages are spelled out in full, so a change to the wording the user sees fails
// here too.
const QString kRest = QStringLiteral(
    "Der Wert für \"Rest mitpacken bis\" muß zwischen \"Verpackt zu\" und dem Doppelten von "
    "\"Verpackt zu\" liegen!");
const QString kTeilen = QStringLiteral(
    "Der Wert für \"Teilen bis\" muß zwischen \"Verpackt zu\" und dem Doppelten von "
    "\"Verpackt zu\" liegen!");

}  // namespace

TEST(LabelDialogRulesTest, PackingQuantitiesLieBetweenOnceAndTwiceThePackSize) {
    struct Case {
        int v, r, t;
        PackingCheck::Field field;
    };
    // Both limits are exclusive: with a pack size of 10 the values 11 to 19 pass, while 10 and 20
    // are refused. Zero means not given and passes. When both values are wrong, as in 10, 10, 25,
    // the rest is reported first. With a pack size of 0 nothing lies between the limits, so a rest
    // of 1 fails.
    const Case cases[] = {
        {10, 0, 0, PackingCheck::None},     {10, 15, 0, PackingCheck::None},
        {10, 10, 0, PackingCheck::Rest},    {10, 20, 0, PackingCheck::Rest},
        {10, 15, 25, PackingCheck::Teilen}, {10, 0, 19, PackingCheck::None},
        {10, 10, 25, PackingCheck::Rest},   {10, 11, 11, PackingCheck::None},
        {0, 0, 0, PackingCheck::None},      {0, 1, 0, PackingCheck::Rest},
    };
    for (const Case& c : cases) {
        const PackingCheck check = checkPacking(c.v, c.r, c.t);
        EXPECT_EQ(check.field, c.field) << c.v << " " << c.r << " " << c.t;
        const QString expected = c.field == PackingCheck::Rest     ? kRest
                                 : c.field == PackingCheck::Teilen ? kTeilen
                                                                   : QString();
        EXPECT_EQ(check.message, expected) << c.v << " " << c.r << " " << c.t;
    }
}

TEST(LabelDialogRulesTest, WholeSheetsFillTheLastSheet) {
    struct Case {
        int count, start, across, down, expected;
    };
    // The count is rounded up to whole sheets first, then the places before the start are taken
    // off: 25 labels on 3x8 make 48, and a start at 5 leaves 44. The rounding looks at the count
    // alone, hence 47 for 48 labels from place 2. A sheet without rows or columns, or a start
    // outside 1 to 24, returns the count unchanged.
    const Case cases[] = {
        {25, 1, 3, 8, 48}, {25, 5, 3, 8, 44}, {24, 1, 3, 8, 24}, {1, 24, 3, 8, 1},
        {0, 1, 3, 8, 0},   {25, 1, 0, 8, 25}, {25, 1, 3, 0, 25}, {25, 30, 3, 8, 25},
        {25, 0, 3, 8, 25}, {48, 2, 3, 8, 47},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ganzeBoegen(c.count, c.start, c.across, c.down), c.expected)
            << c.count << " from " << c.start << " on " << c.across << "x" << c.down;
}

TEST(LabelDialogRulesTest, TheFirstLabelMustLieOnTheSheet) {
    // An empty result means the start is accepted; otherwise it holds the message. On 3x8 place 24
    // is the last one allowed.
    EXPECT_FALSE(sheetCheck(3, 8, 24));
    EXPECT_FALSE(sheetCheck(3, 8, 1));
    EXPECT_EQ(sheetCheck(3, 8, 25).value_or(QString()),
              "Wert für \"Beginnend mit Etikett\" übersteigt Etikettenanzahl eines Bogens!");
    // A sheet with no columns holds no label, so even place 1 is refused.
    EXPECT_TRUE(sheetCheck(0, 8, 1));
}

TEST(LabelDialogRulesTest, ManualFieldsByTheirPreset) {
    struct Case {
        const char* preset;
        ManualField::Kind kind;
        bool checked;
        int table;
        const char* key;
    };
    // "#0" and "#1" are check boxes with their state, "#T" takes a table number and, after a
    // comma, a default key. Whatever fits neither pattern, such as "#" or "#2", stays a plain edit
    // field.
    const Case cases[] = {
        {"#0", ManualField::Check, false, 0, ""},
        {"#1", ManualField::Check, true, 0, ""},
        {"#T52,14", ManualField::Lookup, false, 52, "14"},
        {"#T99", ManualField::Lookup, false, 99, ""},
        {"#T1", ManualField::Lookup, false, 1, ""},
        {"#", ManualField::Edit, false, 0, ""},
        {"#2", ManualField::Edit, false, 0, ""},
        {"Text", ManualField::Edit, false, 0, ""},
        {"", ManualField::Edit, false, 0, ""},
    };
    for (const Case& c : cases) {
        const ManualField f = manualFieldOf(QString::fromUtf8(c.preset));
        EXPECT_EQ(f.kind, c.kind) << c.preset;
        EXPECT_EQ(f.checked, c.checked) << c.preset;
        EXPECT_EQ(f.table, c.table) << c.preset;
        EXPECT_EQ(f.defaultKey, QString::fromUtf8(c.key)) << c.preset;
        // The preset is kept unparsed for each kind, not only for edit fields.
        EXPECT_EQ(f.preset, QString::fromUtf8(c.preset)) << c.preset;
    }
}

TEST(LabelDialogRulesTest, LookUpBoxesListTheirTablesOrAreRefused) {
    struct Case {
        int table;
        const char* key;  // empty: refused
        const char* shown;
    };
    // Table 99 parses as a look-up field in the test above and is refused only here, so callers
    // have to handle an empty result.
    const Case cases[] = {
        {1, "ID", "ID;Name"},
        {50, "ID", "ID;Bezeichnung"},
        {51, "IDa", "IDa;Anrede"},
        {52, "IDa", "IDa;Bezeichnung"},
        {53, "IDa", "IDa;Bezeichnung"},
        {54, "ID", "ID;Bezeichnung"},
        {55, "IDa", "IDa;Bezeichnung"},
        {60, "IDa", "IDa;Bezeichnung"},
        {67, "ID", "ID;Bezeichnung"},
        {99, "", ""},
        {0, "", ""},
        {10, "", ""},
    };
    for (const Case& c : cases) {
        const auto spec = lookupSpecFor(c.table);
        // An empty key in the table stands for a refusal. ASSERT ends the whole test at the first
        // mismatch, so later rows then go unchecked.
        ASSERT_EQ(spec.has_value(), *c.key != 0) << c.table;
        if (spec) {
            EXPECT_EQ(spec->keyField, QString::fromUtf8(c.key)) << c.table;
            EXPECT_EQ(spec->shownFields, QString::fromUtf8(c.shown)) << c.table;
        }
    }
    EXPECT_EQ(invalidLookupMessage("#T99"), "Ungültige Tabellennummer für Auswahlliste!\r#T99");
}

TEST(LabelDialogRulesTest, ExportModeOffersOnlyExportFormsOfTheExportableTypes) {
    struct Case {
        int typ, table, mode;
        int dateiAusgabe;
        const char* hint;
    };
    // The export flag needs both mode 2 and an exportable type: types 3, 4 and 31 get it, type 2
    // does not, and type 3 loses it in mode 0.
    const Case cases[] = {
        {3, 10, 2, 1, "Typ Liste, CSV-Export, Tabelle 10"},
        {3, 10, 0, 0, "Typ Liste, Tabelle 10"},
        {4, 0, 2, 1, "Typ Etikett, CSV-Export"},
        {31, 0, 2, 1, nullptr},
        {21, 10, 3, 0, nullptr},
        {2, 0, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        const FormularAuswahl a = etikettenAuswahl(c.typ, c.table, c.mode);
        EXPECT_EQ(a.typ, c.typ);
        EXPECT_EQ(a.tabelle, c.table);
        EXPECT_EQ(a.dateiAusgabe, c.dateiAusgabe) << c.typ << " mode " << c.mode;
        // Rows with a null hint check the selection only.
        if (c.hint) {
            EXPECT_EQ(etikettenHinweis(c.typ, c.table, c.mode), QString::fromUtf8(c.hint));
        }
    }
    // A print form of the list type is not offered for an export, an export form is.
    const FormularAuswahl exportList = etikettenAuswahl(3, 10, 2);
    // The two forms differ in their second value alone, so that value decides.
    EXPECT_FALSE(acceptForAuswahl(exportList, {1, 0, 3, 10, 0}, 1));
    EXPECT_TRUE(acceptForAuswahl(exportList, {1, 1, 3, 10, 0}, 1));
}

TEST(LabelDialogRulesTest, TypeZeroMeansPackingLabels) {
    // Type 0 comes back as type 4 with the packing flag set; asking for type 4 directly gives
    // labels without it.
    const EtikettenArt packing = etikettenArt(0);
    EXPECT_EQ(packing.typ, 4);
    EXPECT_TRUE(packing.packing);
    EXPECT_TRUE(packing.labels);
    EXPECT_EQ(etikettenHilfe(1, packing), 84705);
    const EtikettenArt labels = etikettenArt(4);
    EXPECT_FALSE(labels.packing);
    EXPECT_EQ(etikettenHilfe(0, labels), 84700);
    const EtikettenArt list = etikettenArt(3);
    EXPECT_FALSE(list.labels);
    // Mode 7 has no help number of its own and gets the one of mode 1.
    for (auto [mode, help] : {std::pair{0, 84710}, std::pair{1, 84720}, std::pair{2, 84730},
                              std::pair{3, 84740}, std::pair{7, 84720}})
        EXPECT_EQ(etikettenHilfe(mode, list), help) << mode;
    // The step from one column to two lies between 4 and 5; at 9 the flag brings three columns
    // down to two.
    EXPECT_EQ(selectionColumns(9, false), 3);
    EXPECT_EQ(selectionColumns(9, true), 2);
    EXPECT_EQ(selectionColumns(5, false), 2);
    EXPECT_EQ(selectionColumns(4, false), 1);
    EXPECT_EQ(etikettenProtokoll(2, 3, 10, "ADRLISTE", "1 - Laser"),
              "Export 3/10 / ADRLISTE 1 - Laser");
}
