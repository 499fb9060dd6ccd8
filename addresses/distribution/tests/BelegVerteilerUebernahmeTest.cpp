/*
 * Checks how addresses are copied into a document's distribution, once from a stored list and once
 * from the links of a keyword. Both functions write into a table that the fixture opens itself,
 * are given the document's key, and return counters of rows added and already present. The tests
 * run each copy twice, or add rows beforehand, to show what counts as a duplicate. The two differ
 * here: the list copy compares address and contact person together, the keyword copy the address
 * alone.
 */
#include "addresses/distribution/BelegVerteilerUebernahme.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TablePlacement.h"
#include "core/schema/CreateActions.h"

#include <gtest/gtest.h>

namespace {

using vx::db::Table;

// List "A" names address 1042 twice, without and with its contact person 5, and address 1043;
// document 4/77 is to get them.
class BelegVerteilerUebernahmeTest : public vx::test::AddressFixture {
protected:
    BelegVerteilerUebernahmeTest() : beleg(*dm->database()) {
        m = std::make_unique<vx::addresses::TDatenModulVerteiler>(*dm);
        m->SetClientDatabase();
        m->OpenClientTables();
        Table& v = m->TVerteiler();
        v.append();
        v.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("A"));
        v.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Kunden"));
        m->VerteilerSpeichern();
        // Person 0 stands for none: the field is then left untouched instead of being set to 0.
        for (auto [adresse, person] : {std::pair{1042, 0}, {1042, 5}, {1043, 0}}) {
            Table& a = m->TVerteilerAdressen();
            a.append();
            a.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            if (person)
                a.fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(person);
            a.fieldByName(QStringLiteral("Bezeichnung"))
                .setValue(QStringLiteral("Nr. %1").arg(adresse));
            a.fieldByName(QStringLiteral("KontaktForm")).setValue(2);
            a.post();
        }
        // Folder, table name and index are all set before the table is opened. The folder is
        // worked out from the data module's own settings, so that this table and the copy
        // functions work on the same data.
        beleg.setFolder(vx::core::catalogueFolder(QStringLiteral("BelegVerteiler"),
                                                  dm->createActions()->context.switches,
                                                  dm->tableFolders()));
        beleg.setTableName(QStringLiteral("BelegVerteiler"));
        beleg.setIndexName(QStringLiteral("BelegIdx"));
        beleg.open();
    }
    ~BelegVerteilerUebernahmeTest() override { m.reset(); }
    // The target is fixed at document 4/77, so a second call repeats the same copy.
    vx::addresses::UebernahmeZaehler take() {
        return vx::addresses::VerteilerUebernehmen(*dm, beleg, 4, 77, m->TVerteilerAdressen());
    }
    // Returns the rows of all documents, which is why the document ID is part of each tuple. A
    // missing contact person reads as 0.
    std::vector<std::tuple<int, int, int, int>> rows() {
        std::vector<std::tuple<int, int, int, int>> out;
        beleg.refresh();
        for (beleg.first(); !beleg.eof(); beleg.next())
            out.emplace_back(beleg.fieldByName(QStringLiteral("BelegID")).asInteger(),
                             beleg.fieldByName(QStringLiteral("AdresseID")).asInteger(),
                             beleg.fieldByName(QStringLiteral("AnsprechpartnerID")).asInteger(),
                             beleg.fieldByName(QStringLiteral("KontaktForm")).asInteger());
        return out;
    }
    std::unique_ptr<vx::addresses::TDatenModulVerteiler> m;
    Table beleg;
};

TEST_F(BelegVerteilerUebernahmeTest, AListTakenTwiceAddsEachAddressAndPersonOnce) {
    // All three entries are added: 1042 alone and 1042 with person 5 count as different.
    const auto first = take();
    EXPECT_EQ(vx::addresses::uebernahmeMeldung(first),
              QStringLiteral("3 Adressen hinzugefügt,\r0 bereits vorhanden!"));
    // The distribution now holds all three, so the same list adds nothing and leaves the three
    // rows checked below.
    const auto second = take();
    EXPECT_EQ(vx::addresses::uebernahmeMeldung(second),
              QStringLiteral("0 Adressen hinzugefügt,\r3 bereits vorhanden!"));
    EXPECT_EQ(rows(), (std::vector<std::tuple<int, int, int, int>>{
                          {77, 1042, 0, 2}, {77, 1042, 5, 2}, {77, 1043, 0, 2}}));
    // The rows keep the list's order: each one's position is its number.
    for (beleg.first(); !beleg.eof(); beleg.next())
        EXPECT_EQ(beleg.fieldByName(QStringLiteral("Position")).asInteger(),
                  beleg.fieldByName(QStringLiteral("ID")).asInteger());
}

TEST_F(BelegVerteilerUebernahmeTest, RowsOfAnotherDocumentDoNotCount) {
    // Address 1043 is in the list too, but this row belongs to document 78 and must not make it
    // count as present.
    vx::test::addPlain(beleg, {{"BelegGruppeID", 4}, {"BelegID", 78}, {"AdresseID", 1043}});
    vx::test::addPlain(
        beleg,
        {{"BelegGruppeID", 4}, {"BelegID", 77}, {"AdresseID", 1042}, {"AnsprechpartnerID", 5}});
    // Of the three entries only 1042 with person 5 is already in document 77; 1042 alone and 1043
    // are added.
    EXPECT_EQ(vx::addresses::uebernahmeMeldung(take()),
              QStringLiteral("2 Adressen hinzugefügt,\r1 bereits vorhanden!"));
}

TEST_F(BelegVerteilerUebernahmeTest, KeywordAddressesComeInOnceLabelledWithTheirPlace) {
    // There is no address 1043 here, so its keyword link below leads nowhere. Address 1045 exists
    // but has another keyword.
    for (auto [id, name, plz, ort, form] : {std::tuple{1042, "Bauer", "10115", "Berlin", 1},
                                            std::tuple{1044, "Weber", "80331", "München", 3},
                                            std::tuple{1045, "Kurz", "50667", "Köln", 2}})
        vx::test::addPlain(adressen(), {{"ID", id},
                                        {"Name1", QString::fromUtf8(name)},
                                        {"LandIDa", QStringLiteral("D")},
                                        {"Plz", QString::fromLatin1(plz)},
                                        {"Ort", QString::fromUtf8(ort)},
                                        {"KontaktForm", form}});
    // Keyword 9 links 1042, the vanished 1043 and 1044; keyword 8 links 1045.
    for (auto [adresse, stichwort] :
         {std::pair{1042, 9}, std::pair{1043, 9}, std::pair{1044, 9}, std::pair{1045, 8}})
        vx::test::addPlain(*dm->TAdresseStichworte,
                           {{"AdresseID", adresse}, {"StichwortID", stichwort}});
    for (bool kontaktForm : {true, false}) {
        SCOPED_TRACE(kontaktForm);
        // Each pass fills a document of its own, so the rows of the first cannot count as present
        // in the second.
        const int document = kontaktForm ? 77 : 79;
        // Present with a contact person: still present.
        vx::test::addPlain(beleg, {{"BelegGruppeID", 4},
                                   {"BelegID", document},
                                   {"AdresseID", 1042},
                                   {"AnsprechpartnerID", 5}});
        const auto z =
            vx::addresses::StichwortAdressenVerteilen(*dm, beleg, 4, document, 9, kontaktForm);
        // The three links of keyword 9 fall into one counter each: 1044 is added, 1042 is present
        // through its contact person's row, and 1043 is not found.
        EXPECT_EQ(z.hinzugefuegt, 1);
        EXPECT_EQ(z.vorhanden, 1);
        EXPECT_EQ(z.nichtGefunden, 1);
        const auto again =
            vx::addresses::StichwortAdressenVerteilen(*dm, beleg, 4, document, 9, kontaktForm);
        EXPECT_EQ(again.hinzugefuegt, 0);
        // Now 1044 is present as well, next to 1042.
        EXPECT_EQ(again.vorhanden, 2);
        beleg.refresh();
        ASSERT_TRUE(beleg.locate(QStringLiteral("BelegID;AdresseID"), {document, 1044}));
        // The label joins the name, the country key with the postcode, and the town.
        EXPECT_EQ(beleg.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                  QStringLiteral("Weber, D-80331 München"));
        // The contact form 3 of address 1044 is copied only when the flag asks for it; otherwise
        // the field reads 0.
        EXPECT_EQ(beleg.fieldByName(QStringLiteral("KontaktForm")).asInteger(),
                  kontaktForm ? 3 : 0);
        // Linked to keyword 8 only, 1045 must not turn up in a copy for keyword 9.
        EXPECT_FALSE(beleg.locate(QStringLiteral("BelegID;AdresseID"), {document, 1045}));
    }
}

}  // namespace
