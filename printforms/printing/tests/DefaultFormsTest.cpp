/*
 * Tests the default forms from their texts to the client fields that name them. Some tests go
 * through the hook that runs when a client opens, others call the create, assign and fill
 * functions directly on the fixture's tables. The area checks count "{W", which separates areas,
 * so a text with n of them has n + 1 areas. Most of the later steps check that a second run or a
 * user's own choice leaves the records as they are.
 */
#include "platform/db/Table.h"
#include "printforms/DefaultForms.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/client/ClientFixture.h"

#include <tuple>

using namespace vx::printforms;
using vx::db::Table;

namespace {

// Helpers over the data module's form and client tables: the number of forms, the form key in a
// client's slot, and a reload of both tables.
class DefaultFormsTest : public vx::test::ClientFixture {
protected:
    int forms() { return int(dm->TFormulare->recordCount()); }
    QString slot(int kind) {
        const QVariantList v =
            dm->TMandanten->lookup("ID", {dm->Mandant.ID}, QStringLiteral("Formular%1").arg(kind));
        // "missing" keeps a client record that was not found apart from a slot that is empty.
        return v.isEmpty() ? QStringLiteral("missing") : v.first().toString();
    }
    void refresh() {
        dm->TFormulare->refresh();
        dm->TMandanten->refresh();
    }
};

}  // namespace

TEST_F(DefaultFormsTest, OpeningAClientWritesTheSetOnceAndFillsItsSlots) {
    // This must precede openClient(), because the hook does its work while the client opens.
    installDefaultForms(*dm);
    openClient(1);
    refresh();
    EXPECT_EQ(forms(), 20);
    // Slots 4 to 6 share the invoice form and 7 and 8 the credit note form; 9 and 13 must stay
    // empty. A failure prints the slot number.
    for (auto [kind, key] : {std::pair{1, "Angebot"},
                             {2, "Auftrag"},
                             {3, "Lieferung"},
                             {4, "Rechnung"},
                             {5, "Rechnung"},
                             {6, "Rechnung"},
                             {7, "Gutschrift"},
                             {8, "Gutschrift"},
                             {9, ""},
                             {13, ""}})
        EXPECT_EQ(slot(kind), QString::fromLatin1(key)) << kind;
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"LiKasse"}));
    EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), 3);
    EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), 47);
    // The cheque run prints the list form "Scheck" over the open items.
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"Scheck"}));
    EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), 3);
    EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), 40);
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"RechAusBuc"}));
    EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), 11);
    EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), 38);
    // The journal's body prints exactly five areas.
    EXPECT_EQ(dm->TFormulare->fieldByName("Formular").asString().count("{W"), 4);
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"Rechnung"}));
    EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), 1);
    EXPECT_EQ(dm->TFormulare->fieldByName("Aktiv").asInteger(), 1);
    // The parcel label and day list read the parcel service's outside tables.
    for (auto [key, typ] : {std::pair{"DPDEtikett", 4}, {"DPDListe", 3}}) {
        ASSERT_TRUE(dm->TFormulare->locate("IDa", {key}));
        EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), typ);
        EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), 86);
    }

    // The shop's exports write text files over the articles and the categories.
    for (auto [key, typ, table] : {std::tuple{"ExArtShop", 24, 20}, {"ExKatShop", 31, 115}}) {
        ASSERT_TRUE(dm->TFormulare->locate("IDa", {key}));
        EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), typ);
        EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), table);
        EXPECT_EQ(dm->TFormulare->fieldByName("DateiAusgabe").asInteger(), 1);
    }
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"ExArtShop"}));
    // Five separators, so the article export has six areas.
    EXPECT_EQ(dm->TFormulare->fieldByName("Formular").asString().count("{W"), 5);

    // A user's change stays: the set is not written again, a chosen slot is kept.
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    // Two kinds of change are tried: slot 4 gets a key of its own and slot 1 is emptied. The
    // second opening must neither overwrite the one nor refill the other.
    dm->TMandanten->edit();
    dm->TMandanten->fieldByName("Formular4").setValue(QStringLiteral("Eigene"));
    dm->TMandanten->fieldByName("Formular1").clear();
    dm->TMandanten->post();
    openClient(1);
    refresh();
    // A set written twice would give a higher count than the first opening did.
    EXPECT_EQ(forms(), 20);
    EXPECT_EQ(slot(4), "Eigene");
    EXPECT_EQ(slot(1), "");
    // This fixture has no destructor that removes the hook, so the test does it here.
    dm->hooks().clientTablesOpened = nullptr;
}

// The dunning letter: a form of the dunning body's twelve areas with the letter's values.
TEST_F(DefaultFormsTest, TheDunningFormHasTheTwelveAreasOfItsBody) {
    const QString text = defaultListFormText(QStringLiteral("Mahnung"));
    // Eleven separators make the twelve areas.
    EXPECT_EQ(text.count("{W"), 11);
    for (const char* value : {"{VS.19}", "{VS.30}", "{VS.31}", "{VS.32}", "{V40.NochOffen,2}",
                              "{V41.BetragFrei,2}", "{V10.Name1}"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value;
    // Called directly, without the hook, so only the form table is filled and no client slot is
    // involved.
    createDefaultForms(*dm->TFormulare);
    refresh();
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {"Mahnung"}));
    EXPECT_EQ(dm->TFormulare->fieldByName("TypID").asInteger(), 2);
    EXPECT_EQ(dm->TFormulare->fieldByName("TabellenNummer").asInteger(), 40);
    // The record must hold the generated text unchanged, so the values checked above are in the
    // stored form too.
    EXPECT_EQ(dm->TFormulare->fieldByName("Formular").asString(), text);
}

TEST_F(DefaultFormsTest, AFormTableWithAFormOfItsOwnGetsNone) {
    // A single record is enough to make the table count as the user's own.
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "Eigene"}, {"TypID", 1}});
    EXPECT_FALSE(createDefaultForms(*dm->TFormulare));
    refresh();
    EXPECT_EQ(forms(), 1);
    // Nothing to assign: the defaults are not there.
    EXPECT_FALSE(assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID));
    EXPECT_EQ(slot(4), "");
}

TEST_F(DefaultFormsTest, TheDeliveryNoteFormCarriesNoPriceAndEachFormItsHeading) {
    // Runs over all document forms; form.prices says for each whether price fields belong in its
    // text.
    for (const DefaultForm& form : defaultDocumentForms()) {
        const QString text = defaultFormText(form);
        EXPECT_TRUE(text.contains(form.title)) << form.key.toStdString();
        // "@P" and "@TITEL@" are placeholders of the template and must be gone from the finished
        // text.
        EXPECT_FALSE(text.contains("@P")) << form.key.toStdString();
        EXPECT_FALSE(text.contains("@TITEL@")) << form.key.toStdString();
        // Compared with the flag rather than with true, so a form without prices fails when a
        // price field slips in, and one with prices when it is lost.
        EXPECT_EQ(text.contains("EinzelPreis"), form.prices) << form.key.toStdString();
        EXPECT_EQ(text.contains("BetragBrutto"), form.prices) << form.key.toStdString();
        // Five separators, that is six areas, with or without prices.
        EXPECT_EQ(text.count("{W"), 5) << form.key.toStdString();
        EXPECT_EQ(text.contains("}Übertrag{"), form.prices) << form.key.toStdString();
    }
}

// Blank paper gives the client's default forms the letterhead; a form the user changed and
// a client on letterhead paper keep theirs.
TEST_F(DefaultFormsTest, BlankPaperGivesTheUnchangedDefaultFormsTheLetterhead) {
    createDefaultForms(*dm->TFormulare);
    assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID);
    refresh();
    Table& formulare = *dm->TFormulare;
    ASSERT_TRUE(formulare.locate("IDa", {"Angebot"}));
    formulare.edit();
    // Makes the offer form differ from its default text, which marks it as changed by the user.
    formulare.fieldByName("Formular").setValue(QStringLiteral("Eigener Text"));
    formulare.post();
    // Reloads before each read, since the fill may have rewritten the records. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto text = [&formulare](const char* key) {
        formulare.refresh();
        EXPECT_TRUE(formulare.locate("IDa", {QString::fromLatin1(key)}));
        return formulare.fieldByName("Formular").asString();
    };
    const auto blanko = [this](int value) {
        ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
        dm->TMandanten->edit();
        dm->TMandanten->fieldByName("BriefbogenDruck").setValue(value);
        dm->TMandanten->post();
    };
    blanko(0);
    // With BriefbogenDruck at 0 nothing is filled, and the result is false.
    EXPECT_FALSE(fillBlankoForms(*dm->TMandanten, formulare, dm->Mandant.ID));
    blanko(1);
    EXPECT_TRUE(fillBlankoForms(*dm->TMandanten, formulare, dm->Mandant.ID));
    // The list is read by position; the ASSERT on the key stops the test if the order of the forms
    // changes.
    const DefaultForm& rechnung = defaultDocumentForms().at(3);
    ASSERT_EQ(rechnung.key, "Rechnung");
    EXPECT_EQ(text("Rechnung"), blankoFormText(rechnung));
    // The changed form is passed over in the same run that filled the invoice form.
    EXPECT_EQ(text("Angebot"), "Eigener Text");
    for (const char* field :
         {"{V2.Telefon1}", "{V2.Fax1}", "{V2.EMail}", "{V2.HomePage}", "{V2.Name2}", "{V2.Inhaber}",
          "{V2.UStID}", "{V2.SteuerNr}", "{V3.Bank}", "{V3.IBAN}", "{V3.BIC}"})
        EXPECT_TRUE(text("Lieferung").contains(QString::fromLatin1(field))) << field;
    // Written once: a second opening finds no default text left to fill.
    EXPECT_FALSE(fillBlankoForms(*dm->TMandanten, formulare, dm->Mandant.ID));
}

// A client that named a statement form or print definition of its own keeps its choice.
TEST_F(DefaultFormsTest, TheStatementGoesOnlyToAClientWithoutOne) {
    // The statement's form and print definition both have to exist before they can be assigned,
    // hence the two calls.
    createDefaultForms(*dm->TFormulare);
    createDefaultPrintDefinitions(*dm->TDruck, *dm->TDruckPositionen);
    // Sets the client's statement form and print definition together, so each case below starts
    // from a known pair.
    const auto setzen = [this](const char* formular, const char* druck) {
        ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
        dm->TMandanten->edit();
        dm->TMandanten->fieldByName("FormularKontoauszug").setValue(QString::fromLatin1(formular));
        dm->TMandanten->fieldByName("DruckKontoauszug").setValue(QString::fromLatin1(druck));
        dm->TMandanten->post();
    };
    const auto feld = [this](const char* name) {
        return dm->TMandanten->lookup("ID", {dm->Mandant.ID}, QString::fromLatin1(name))
            .value(0)
            .toString();
    };
    // Only the print definition is the client's own here. That alone blocks the assignment, and
    // the empty form field is not filled either.
    setzen("", "EigenerDr");
    EXPECT_FALSE(
        assignDefaultStatementForm(*dm->TMandanten, *dm->TFormulare, *dm->TDruck, dm->Mandant.ID));
    EXPECT_EQ(feld("FormularKontoauszug"), "");
    EXPECT_EQ(feld("DruckKontoauszug"), "EigenerDr");
    // With both fields empty the default goes into both of them.
    setzen("", "");
    EXPECT_TRUE(
        assignDefaultStatementForm(*dm->TMandanten, *dm->TFormulare, *dm->TDruck, dm->Mandant.ID));
    dm->TMandanten->refresh();
    EXPECT_EQ(feld("FormularKontoauszug"), "KtoAuszug");
    EXPECT_EQ(feld("DruckKontoauszug"), "KtoAuszug");
}
