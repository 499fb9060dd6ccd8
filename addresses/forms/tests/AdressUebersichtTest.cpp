/*
 * Checks the overviews of open services and of contracts: which records they list, where a choice
 * leads and what state they leave behind. The fixture stores addresses, positions and documents
 * first and then builds the address form on its data page with the first address current. In the
 * tests a callback takes the place of the overview window: it can record the rows the table shows
 * at that moment, and it returns the ID of the address to go to. Afterwards the current address,
 * the page and the table's own settings are compared.
 */
#include "addresses/forms/AdressUebersicht.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QTabWidget>

namespace {

using vx::ui::MessageKind;

// Two addresses: open services 1 and 2 of the first, 3 of the second, and a billed position of
// the first; contracts -4/7 of the first and -20/5 of the second, beside an invoice and a
// record of group -21.
class AdressUebersichtTest : public vx::test::AddressFixture {
protected:
    AdressUebersichtTest() {
        erste = saveAddress({{"Name1", QStringLiteral("Erste")}});
        zweite = saveAddress({{"Name1", QStringLiteral("Zweite")}});
        // The last row shares ID 1 and the address with the first and differs only in its BelegID,
        // so "12/1" turning up in the services list would show that billed positions slip in.
        for (const auto& [beleg, id, adresse] :
             {std::tuple{-1, 1, erste}, {-1, 2, erste}, {-1, 3, zweite}, {12, 1, erste}})
            vx::test::addPlain(
                *dm->TBelegPositionen,
                {{"BelegGruppeID", 4}, {"BelegID", beleg}, {"ID", id}, {"AdresseID", adresse}});
        // The ID doubles as the day in January, so it has to stay between 1 and 31 to give a valid
        // date.
        for (const auto& [g, id, typ, adresse] : {std::tuple{-4, 7, 2, erste},
                                                  {-20, 5, 2, zweite},
                                                  {-21, 1, 2, zweite},
                                                  {4, 9, 1, zweite}})
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", g},
                                              {"ID", id},
                                              {"Typ", typ},
                                              {"AdresseID", adresse},
                                              {"Belegdatum", QDate(2026, 1, id)}});
        // The positions were added through TBelegPositionen, a different table object from
        // TBelegPosSumme, so the latter is refreshed before the form uses it.
        for (vx::db::Table* t : {dm->TBelege, dm->TBelegPosSumme})
            t->refresh();
        form = std::make_unique<TFormAdressen>();
        form->PageControl->setCurrentIndex(TFormAdressen::TabSheetData);
        EXPECT_TRUE(adressen().locate(QStringLiteral("ID"), {erste}));
    }
    ~AdressUebersichtTest() override { form.reset(); }

    // The keys of the view's records, "a/b", in its order.
    static QStringList keys(vx::db::Table& t, const char* a, const char* b) {
        QStringList out;
        // Walking the view moves its cursor and leaves it at the end, so a caller must not count
        // on the former position.
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QLatin1String(a)).asString() + u'/' +
                       t.fieldByName(QLatin1String(b)).asString();
        return out;
    }

    int erste = 0, zweite = 0;
    std::unique_ptr<TFormAdressen> form;
};

// The overview lists the open services of every address; going to one shows its page, and the
// positions follow the documents again afterwards.
TEST_F(AdressUebersichtTest, OpenServicesOfAllAddressesLeadToTheServicesPage) {
    vx::db::Table& s = *dm->TBelegPosSumme;
    // Kept to prove afterwards that the very same master link is back.
    const vx::db::DataSource* master = s.masterSource();
    QStringList gezeigt;
    // The snapshot must be taken inside the callback, since the table shows the services of every
    // address only while the overview is open.
    vx::addresses::offeneLeistungenAnzeigen(*form, [&] {
        gezeigt = keys(s, "BelegID", "ID");
        return zweite;
    });
    // "-1/3" belongs to the second address although the first is current, so the list is not tied
    // to the current address.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("-1/1"), QStringLiteral("-1/2"),
                                    QStringLiteral("-1/3")}));
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), zweite);
    EXPECT_EQ(form->PageControl->currentIndex(), int(TFormAdressen::TabSheetLeistungen));
    EXPECT_EQ(s.masterSource(), master);
    EXPECT_FALSE(s.range().has_value());
}

TEST_F(AdressUebersichtTest, ContractsOfEveryGroupLeadToTheContractsPage) {
    vx::db::Table& b = *dm->TBelege;
    // This filter would hide both contracts, so the overview has to replace it while it is open
    // and restore it later.
    b.setFilter(QStringLiteral("GruppeID=4"));
    b.setFiltered(true);
    QStringList gezeigt;
    vx::addresses::uebersichtVertraege(*form, [&] {
        gezeigt = keys(b, "GruppeID", "ID");
        return zweite;
    });
    // "-21/1" is missing although its Typ equals that of the contracts; the group decides.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("-20/5"), QStringLiteral("-4/7")}));
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), zweite);
    EXPECT_EQ(form->PageControl->currentIndex(), int(TFormAdressen::TabSheetVertrag));
    // The document list's own filter is back.
    EXPECT_TRUE(b.filtered());
    EXPECT_EQ(keys(b, "GruppeID", "ID"), QStringList{QStringLiteral("4/9")});
}

// leistungen selects both the table to empty and the overview to call; text is the message
// expected then.
struct LeerFall {
    const char* name;
    bool leistungen;
    const char* text;
};

class AdressUebersichtLeerTest : public AdressUebersichtTest,
                                 public ::testing::WithParamInterface<LeerFall> {};

// Nothing to show: the user is told, no overview opens, the address and page stay.
TEST_P(AdressUebersichtLeerTest, ToldAndNotShown) {
    const LeerFall& c = GetParam();
    vx::db::Table& t = c.leistungen ? *dm->TBelegPositionen : *dm->TBelege;
    // The loop header has no step because deleting a record already brings up the next one; an
    // extra next() would skip records.
    for (t.first(); !t.eof();)
        t.deleteRecord();
    dm->TBelegPosSumme->refresh();
    dialogs.expect(MessageKind::Information, QString::fromUtf8(c.text));
    bool gezeigt = false;
    // Returns the other address, so a callback run by mistake would be noticed by the address
    // check as well as by the flag.
    const auto zeigen = [&] {
        gezeigt = true;
        return zweite;
    };
    if (c.leistungen)
        vx::addresses::offeneLeistungenAnzeigen(*form, zeigen);
    else
        vx::addresses::uebersichtVertraege(*form, zeigen);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), erste);
    EXPECT_EQ(form->PageControl->currentIndex(), int(TFormAdressen::TabSheetData));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdressUebersichtLeerTest,
    ::testing::Values(LeerFall{"Services", true,
                               "Es befinden sich keine offenen Leistungen im System!"},
                      LeerFall{"Contracts", false, "Es befinden sich keine Verträge im System!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
