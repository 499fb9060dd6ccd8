/*
 * Checks the form filter functions and the type names without a database, since they work on plain
 * key structs. Tables of cases show which forms a selection or the designer offers and which keys
 * a new form starts with. Each case carries a text that is shown on failure and identifies the
 * row.
 */
#include "printforms/FormularFilter.h"
#include "printforms/Formulartyp.h"

#include <gtest/gtest.h>

using namespace vx::printforms;

TEST(Formulartyp, NamesTheTypesAndNothingOutside) {
    EXPECT_EQ(FormulartypName(1), "Beleg");
    EXPECT_EQ(FormulartypName(13), "Arbeitszeit-Abrechnung");
    EXPECT_EQ(FormulartypName(30), "Umsatz- & Erlösstatistik");
    EXPECT_EQ(FormulartypName(31), "WebShop-Kategorien-Export");
    EXPECT_EQ(FormulartypName(0), "");
    EXPECT_EQ(FormulartypName(32), "");
    // Holds the names of types 1 to FormulartypMax to at most 30 characters.
    for (int t = 1; t <= FormulartypMax; ++t)
        EXPECT_LE(FormulartypName(t).size(), 30) << t;
}

TEST(FormularFilter, SelectionOffersActiveFormsOfTheTypeForTheClient) {
    struct Case {
        const char* what;
        FormularAuswahl auswahl;
        FormularKeys form;
        bool shown;
    };
    // The values run active, export, type, table, client; client 0 marks a form open to every
    // client.
    const FormularKeys liste10{1, 0, 3, 10, 0};
    // A selection for table 0 accepts a form of table 10. Type 1 accepts a form of table 5
    // although 10 is asked, while type 8 refuses the same pair.
    const Case cases[] = {
        {"matching list form", {3, 10, 0}, liste10, true},
        {"other table", {3, 11, 0}, liste10, false},
        {"no table asked", {3, 0, 0}, liste10, true},
        {"inactive", {3, 10, 0}, {0, 0, 3, 10, 0}, false},
        {"export asked", {3, 10, 1}, liste10, false},
        {"other type", {4, 10, 0}, liste10, false},
        {"client 2 while 1 is active", {3, 10, 0}, {1, 0, 3, 10, 2}, false},
        {"own client", {3, 10, 0}, {1, 0, 3, 10, 1}, true},
        {"type 1 ignores the table", {1, 10, 0}, {1, 0, 1, 5, 0}, true},
        {"type 8 compares it", {8, 10, 0}, {1, 0, 8, 5, 0}, false},
        {"type 21 compares it", {21, 10, 0}, {1, 0, 21, 10, 0}, true},
    };
    // The last argument is the active client 1, so a form of client 2 is hidden, but those of
    // clients 0 and 1 are shown.
    for (const Case& c : cases)
        EXPECT_EQ(acceptForAuswahl(c.auswahl, c.form, 1), c.shown) << c.what;
}

TEST(FormularFilter, DesignerCriteria) {
    struct Case {
        const char* what;
        DesignerFilter filter;
        FormularKeys form;
        bool shown;
    };
    const FormularKeys druck{1, 0, 3, 10, 0};
    const FormularKeys export_{1, 1, 3, 10, 0};
    // The designer's value runs against the export flag in the keys: 0 here keeps the exports,
    // whose flag is 1, and 1 keeps the print forms.
    DesignerFilter nurExport;
    nurExport.druckExport = 0;
    DesignerFilter nurDruck;
    nurDruck.druckExport = 1;
    DesignerFilter nurAktiv;
    nurAktiv.aktiv = 1;
    DesignerFilter nurInaktiv;
    nurInaktiv.aktiv = 0;
    DesignerFilter typ3;
    typ3.typAn = true;
    typ3.typ = 3;
    DesignerFilter tabelle11;
    tabelle11.tabelleAn = true;
    tabelle11.tabelle = 11;
    DesignerFilter mandant;
    mandant.nurMandant = true;
    // The untouched filter in the first row lets even an inactive export form of client 5 through,
    // so a criterion has to be set before it hides anything.
    const Case cases[] = {
        {"everything at start", {}, {0, 1, 7, 0, 5}, true},
        {"nur Export: export", nurExport, export_, true},
        {"nur Export: print", nurExport, druck, false},
        {"nur Druck: export", nurDruck, export_, false},
        {"nur Druck: print", nurDruck, druck, true},
        {"only active: inactive", nurAktiv, {0, 0, 3, 10, 0}, false},
        {"only inactive: active", nurInaktiv, druck, false},
        {"type on: same", typ3, druck, true},
        {"type on: other", typ3, {1, 0, 4, 10, 0}, false},
        {"table on: other", tabelle11, druck, false},
        {"client: general", mandant, druck, true},
        {"client: own", mandant, {1, 0, 3, 10, 1}, true},
        {"client: other", mandant, {1, 0, 3, 10, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptForDesigner(c.filter, c.form, 1), c.shown) << c.what;
}

TEST(FormularFilter, NewRecordTakesTheSelectionElseTheLastTypeElseADocument) {
    struct Case {
        const char* what;
        FormularAuswahl auswahl;
        int letzterTyp, letzteDatei;
        FormularVorgabe expected;
    };
    // A selection wins over the last record: type 3 with table 10 stays so although the last type
    // was 20. Without a selection the last type and output are taken but no table, giving 20, 0,
    // 1, and with no record either the type becomes 1.
    const Case cases[] = {
        {"list forms of table 10", {3, 10, 0}, 20, 1, {3, 10, 0}},
        {"export selection without table", {3, 0, 1}, 0, 0, {3, 0, 1}},
        {"no filter, no record", {}, 0, 0, {1, 0, 0}},
        {"no filter, last record", {}, 20, 1, {20, 0, 1}},
    };
    for (const Case& c : cases) {
        const FormularVorgabe v = neueFormularVorgabe(c.auswahl, c.letzterTyp, c.letzteDatei);
        EXPECT_EQ(v.typId, c.expected.typId) << c.what;
        EXPECT_EQ(v.tabellenNummer, c.expected.tabellenNummer) << c.what;
        EXPECT_EQ(v.dateiAusgabe, c.expected.dateiAusgabe) << c.what;
    }
}
