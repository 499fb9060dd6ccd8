/*
 * Checks the choices made around a print: whether an entry is active, which check form applies,
 * which form a print runs with and which options go along. IsDruckPositionActive works on plain
 * values; the other functions work on tables the fixture fills and share their cursors with the
 * caller. Where the form or position cursor stands after a call is therefore tested along with the
 * return value.
 */
#include "platform/db/Table.h"
#include "printforms/PrintDefinitions.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using namespace vx::printforms;
using vx::db::Table;

namespace {

struct ActiveCase {
    bool inaktiv, kopie, mandant, adresse;
    const char* option;
    const char* options;
    bool active;
};

// A carried option reverses the inactive flag: F in AF turns an inactive entry on, F in F turns an
// active one off. An empty option must count as not carried, though a substring search finds "" in
// every text; otherwise the first two rows would swap their results.
const ActiveCase kActive[] = {
    {false, false, false, false, "", "", true},
    {true, false, false, false, "", "", false},
    // An inactive entry whose option the address carries prints.
    {true, false, false, false, "F", "AF", true},
    {false, false, false, false, "F", "F", false},
    {false, false, false, false, "F", "A", true},
    // An invoice copy prints where the client's default and the address's wish differ.
    {false, true, false, true, "", "", true},
    {false, true, true, false, "", "", true},
    {false, true, true, true, "", "", false},
    {false, true, false, false, "", "", false},
    {true, true, false, true, "", "", false},
};

}  // namespace

TEST(PrintDefinitionsTest, AnEntryPrintsByItsFlagsTheCopyWishAndTheOptions) {
    for (const ActiveCase& c : kActive) {
        const DruckEintrag e{c.inaktiv, c.kopie, QString::fromLatin1(c.option)};
        EXPECT_EQ(IsDruckPositionActive(e, c.mandant, c.adresse, QString::fromLatin1(c.options)),
                  c.active)
            << c.inaktiv << c.kopie << c.mandant << c.adresse << c.option << "/" << c.options;
    }
}

namespace {

class PrintDefinitionTables : public vx::test::ClientFixture {
protected:
    void entry(int position, int drucker, const char* form) {
        vx::test::addPlain(*dm->TDruckPositionen, {{"Position", position},
                                                   {"DruckIDa", "STD"},
                                                   {"Bezeichnung", "Ausdruck"},
                                                   {"Drucker", drucker},
                                                   {"FormularIDa", form}});
    }
    // Changes the first row in the table's order, which is where the check form's name comes from;
    // the slot number passed to CheckPruefFormular does not select that row.
    void setFirstForm(const char* form) {
        Table& p = positionen();
        p.first();
        p.edit();
        p.fieldByName("FormularIDa").setValue(QString::fromLatin1(form));
        p.post();
    }
    // The tests call this again after CheckPruefFormular to read the row it stopped on, so
    // refresh() has to keep the cursor's place, including the end of the table.
    Table& positionen() {
        Table& p = *dm->TDruckPositionen;
        if (!p.isOpen())
            p.open();
        p.refresh();
        return p;
    }
};

}  // namespace

TEST_F(PrintDefinitionTables, TheCheckFormIsLookedUpOnlyWhenNamedAndTheCursorFindsTheSlot) {
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "Pruef"}, {"TypID", 3}, {"DateiAusgabe", 1}});
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "Brief"}, {"TypID", 1}, {"DateiAusgabe", 0}});
    Table& forms = *dm->TFormulare;
    forms.refresh();
    ASSERT_TRUE(forms.locate("IDa", {"Brief"}));
    entry(1, 1, "");
    entry(2, 8, "");
    entry(3, 9, "");
    EXPECT_EQ(CheckPruefFormular(positionen(), forms, 8), "");
    EXPECT_EQ(positionen().fieldByName("Drucker").asInteger(), 8);
    EXPECT_EQ(CheckPruefFormular(positionen(), forms, 9), "");
    EXPECT_EQ(positionen().fieldByName("Drucker").asInteger(), 9);

    // The row of slot 8 still has an empty form, so the result Pruef comes from the first row,
    // whose Drucker is 1.
    setFirstForm("Pruef");
    EXPECT_EQ(CheckPruefFormular(positionen(), forms, 8), "Pruef");
    // The shared form cursor stays on the form it stood on.
    EXPECT_EQ(forms.fieldByName("IDa").asString(), "Brief");

    // Two misses at once: no form is called Fehlt, which gives an empty name, and no row has
    // Drucker 7, which leaves the cursor at the end.
    setFirstForm("Fehlt");
    EXPECT_EQ(CheckPruefFormular(positionen(), forms, 7), "");
    EXPECT_TRUE(positionen().eof());
}

TEST_F(PrintDefinitionTables, TheAlternativeFormPrintsAndTheDocumentsFormComesBack) {
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "Alt"}, {"TypID", 1}});
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "Beleg"}, {"TypID", 1}});
    Table& forms = *dm->TFormulare;
    forms.refresh();
    ASSERT_TRUE(forms.locate("IDa", {"Beleg"}));
    QStringList printedWith;
    bool outcome = false;
    // outcome is captured by reference, so assigning it later changes what this same lambda
    // returns.
    const auto print = [&] {
        printedWith << forms.fieldByName("IDa").asString();
        return outcome;
    };
    // A failed print also gives the document's form back.
    EXPECT_FALSE(GetAlternativFormular(forms, "Alt", "Kopie", print));
    EXPECT_EQ(forms.fieldByName("IDa").asString(), "Beleg");
    outcome = true;
    // An unknown or empty alternative does not skip the print: it runs once with the document's
    // form and its result is passed on.
    EXPECT_TRUE(GetAlternativFormular(forms, "Fehlt", "Kopie", print));
    EXPECT_TRUE(GetAlternativFormular(forms, "", "Kopie", print));
    EXPECT_EQ(printedWith, (QStringList{"Alt", "Beleg", "Beleg"}));
    EXPECT_EQ(forms.fieldByName("IDa").asString(), "Beleg");
}

TEST_F(PrintDefinitionTables, TheCountryAndTheDeliveryTermsAddTheirOptionsOnce) {
    vx::test::addPlain(*dm->TLaender, {{"IDa", "AT"}, {"OptionIDa", "X"}});
    vx::test::addPlain(*dm->TLieferbedingungen, {{"IDa", "FR"}, {"OptionIDa", "Y"}});
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 4}, {"ID", 1}, {"LandIDa", "AT"}, {"LieferbedingungIDa", "FR"}});
    Table& belege = *dm->TBelege;
    belege.refresh();
    ASSERT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    for (Table* t : {dm->TLaender, dm->TLieferbedingungen})
        t->refresh();
    const PrintOptionTables tables{&belege, nullptr, dm->TLaender, dm->TLieferbedingungen};
    EXPECT_EQ(CollectPrintOptions("A", tables), "AXY");
    // X and Y are already there, so nothing is added and the given order stays.
    EXPECT_EQ(CollectPrintOptions("YX", tables), "YX");
}
