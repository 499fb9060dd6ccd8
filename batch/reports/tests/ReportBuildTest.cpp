// The three column-list reports built from the client's tables: the open items with the
// credits, the reference list of the addresses and the representatives' turnover.
#include "accounting/records/OPRegeln.h"
#include "batch/reports/OPListe.h"
#include "batch/reports/Referenzliste.h"
#include "batch/reports/VertreterUmsatz.h"
#include "core/tools/NumberText.h"
#include "documents/PositionFelder.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <sqlite3.h>
#include <QDate>

namespace {

using vx::batch::reports::ReportTable;
using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;

constexpr std::size_t kFaellig = 7;
constexpr std::size_t kNochOffen = 8;

// The first row from `from` on whose caption is `caption`, -1 when there is none.
int rowOf(const ReportTable& r, const QString& caption, int from = 0) {
    for (std::size_t i = std::size_t(from); i < r.rows.size(); ++i)
        if (r.rows[i].caption == caption)
            return int(i);
    return -1;
}

// The "Summe :" amounts of the list in their order.
QStringList sums(const ReportTable& r) {
    QStringList result;
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        if (r.text(i, kFaellig) == u"Summe :")
            result.append(r.text(i, kNochOffen));
    return result;
}

// The sum of `cents` over all rows of `t`'s table, each rounded to a whole number, as the store
// computes it: an independent check of a report's sums.
qint64 storeSum(TDatenModul& dm, const Table& t, const char* cents) {
    const QByteArray sql =
        QStringLiteral("SELECT SUM(CAST(ROUND(%1) AS INTEGER)) FROM \"%2\".\"%3\"")
            .arg(QString::fromLatin1(cents), dm.database()->storeOf(t.folder()), t.tableName())
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(dm.database()->handle(), sql.constData(), -1, &st, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 sum = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return sum;
}

class ReportBuildTest : public vx::test::ClientFixture {
protected:
    ReportBuildTest() {
        regeln = std::make_unique<vx::accounting::records::OPRegeln>(*dm);
        regeln->install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        Table& w = *dm->TWaehrungen;
        for (auto [id, factor] : {std::pair{"EUR", 1.0}, {"USD", 2.0}})
            if (!w.locate(QStringLiteral("IDa"), {QString::fromLatin1(id)}))
                addPlain(w, {{"IDa", QString::fromLatin1(id)}, {"Umrechnung", factor}});
        w.refresh();
    }
    void posten(int id, const char* waehrung, double betrag, double bezahlt = 0) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("O")},
                                      {"Status", QStringLiteral("O")},
                                      {"MatchCode", QStringLiteral("M%1").arg(id)},
                                      {"DebKredKonto", 10000 + id},
                                      {"BelegDatum", QDate(2025, 3, 1)},
                                      {"Valuta", QDate(2025, 3, 1)},
                                      {"NettoTage", 10},
                                      {"BelegID", 500 + id},
                                      {"WaehrungIDa", QString::fromLatin1(waehrung)},
                                      {"Betrag", betrag},
                                      {"BisherBezahlt", bezahlt}});
    }
    ReportTable opListe() {
        dm->TOffenePosten->refresh();
        dm->TZahlungen->refresh();
        return vx::batch::reports::BuildOPListe(*dm, *dm->TOffenePosten, u'O');
    }

    std::unique_ptr<vx::accounting::records::OPRegeln> regeln;
};

// Without an item: the headers, the sum block with 0,00 and the credit section with its sums.
TEST_F(ReportBuildTest, OpenItemsListWithoutItemsShowsEmptySums) {
    const ReportTable r = opListe();
    EXPECT_EQ(r.caption, u" OP-Liste");
    ASSERT_EQ(r.columns.size(), 10u);
    EXPECT_EQ(r.columns[6].caption, u"Währung");
    EXPECT_EQ(r.columns[9].caption, u"MS");
    EXPECT_EQ(r.text(0, 0), u"Offene Posten");
    EXPECT_EQ(r.text(2, kNochOffen), u"--------------------");
    EXPECT_EQ(r.text(3, kFaellig), u"Summe :");
    EXPECT_EQ(r.text(3, kNochOffen), u"0,00 ");
    EXPECT_EQ(rowOf(r, QStringLiteral("Guthaben")), 5);
    EXPECT_EQ(sums(r), (QStringList{"0,00 ", "0,00 ", "0,00 "}));
    EXPECT_EQ(r.rows.size(), 13u);
}

// Items in a foreign currency count converted; the credits' free amounts are taken off; a
// currency that cannot be converted is told once, gets one error row and stays out of the sums.
TEST_F(ReportBuildTest, OpenItemsListConvertsAndSubtractsCredits) {
    posten(1, "EUR", 100.0, 20.0);
    posten(2, "USD", 50.0);
    posten(3, "XYZ", 999.0);
    posten(4, "XYZ", 111.0);
    addPlain(*dm->TAdressen,
             {{"ID", 7}, {"MatchCode", QStringLiteral("KUNDE")}, {"DebitorenKonto", 10007}});
    dm->TAdressenLink->refresh();
    addPlain(*dm->TZahlungen, {{"ID", 1},
                               {"OPArt", QStringLiteral("O")},
                               {"AdresseID", 7},
                               {"Erledigt", QStringLiteral("N")},
                               {"Datum", QDate(2025, 3, 2)},
                               {"WaehrungIDa", QStringLiteral("EUR")},
                               {"Betrag", 40.0},
                               {"BetragFrei", 30.0}});
    // Settled and a payable's: not credits of this list.
    addPlain(*dm->TZahlungen, {{"ID", 2},
                               {"OPArt", QStringLiteral("O")},
                               {"Erledigt", QStringLiteral("J")},
                               {"BetragFrei", 5.0}});
    addPlain(*dm->TZahlungen, {{"ID", 3},
                               {"OPArt", QStringLiteral("V")},
                               {"Erledigt", QStringLiteral("N")},
                               {"BetragFrei", 7.0}});
    dialogs.expect(MessageKind::Error, QStringLiteral("Währung ist \"XYZ\" nicht gefunden!"));
    const ReportTable r = opListe();

    const int eur = rowOf(r, QStringLiteral("1"));
    const int usd = rowOf(r, QStringLiteral("2"));
    ASSERT_GE(eur, 0);
    ASSERT_GE(usd, 0);
    EXPECT_EQ(r.text(std::size_t(eur), 1), u"M1");
    EXPECT_EQ(r.text(std::size_t(eur), 5), u"100,00 ");
    EXPECT_EQ(r.text(std::size_t(eur), kNochOffen), u"80,00 ");
    EXPECT_EQ(r.text(std::size_t(usd), 6), u"USD");
    EXPECT_EQ(r.text(std::size_t(usd), kNochOffen), u"25,00 ");
    EXPECT_TRUE(r.text(std::size_t(rowOf(r, QStringLiteral("3"))), kNochOffen).isEmpty());
    int fehler = 0;
    for (const auto& row : r.rows)
        fehler +=
            row.caption.contains(QStringLiteral("FEHLER: Währung ist \"XYZ\" nicht gefunden!"));
    EXPECT_EQ(fehler, 1);

    const int credit = rowOf(r, QStringLiteral("1"), eur + 1);
    ASSERT_GT(credit, rowOf(r, QStringLiteral("Guthaben")));
    EXPECT_EQ(r.text(std::size_t(credit), 1), u"KUNDE");
    EXPECT_EQ(r.text(std::size_t(credit), 2), u"10007");
    EXPECT_EQ(r.text(std::size_t(credit), kNochOffen), u"30,00 ");
    EXPECT_EQ(rowOf(r, QStringLiteral("2"), credit), -1);
    EXPECT_EQ(sums(r), (QStringList{"105,00 ", "30,00 ", "75,00 "}));
}

// The open sum equals a sum the store makes itself over the same items, to the cent, also over
// many amounts whose binary sums drift.
TEST_F(ReportBuildTest, OpenSumEqualsTheStoresSum) {
    for (int k = 1; k <= 300; ++k)
        posten(k, "EUR", double((k * 7919) % 100000) / 100.0 + 0.1, k % 3 == 0 ? 0.07 : 0.0);
    const qint64 cents = storeSum(*dm, *dm->TOffenePosten, "(Betrag - BisherBezahlt) * 100");
    const ReportTable r = opListe();
    EXPECT_EQ(sums(r).value(0), vx::core::FormatAmount(double(cents) / 100.0, 2));
}

// A name with its second line; the country before the postcode only where there is one.
TEST_F(ReportBuildTest, ReferenceListJoinsNameAndPlace) {
    addPlain(*dm->TAdressen, {{"ID", 1},
                              {"Name1", QStringLiteral("Müller")},
                              {"Name2", QStringLiteral("GmbH")},
                              {"Strasse", QStringLiteral("Weg 1")},
                              {"LandIDa", QStringLiteral("D")},
                              {"Plz", QStringLiteral("12345")},
                              {"Ort", QStringLiteral("Berlin")},
                              {"Telefon1", QStringLiteral("030 1")},
                              {"Fax", QStringLiteral("030 2")}});
    addPlain(*dm->TAdressen, {{"ID", 2},
                              {"Name1", QStringLiteral("Schulz")},
                              {"Plz", QStringLiteral("12345")},
                              {"Ort", QStringLiteral("Berlin")}});
    dm->TAdressen->refresh();
    dm->TAdressen->last();
    const ReportTable r = vx::batch::reports::BuildReferenzliste(*dm->TAdressen);
    EXPECT_EQ(r.caption, u" Referenzliste");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.text(0, 0), u"Müller, GmbH");
    EXPECT_EQ(r.text(0, 2), u"D-12345 Berlin");
    EXPECT_EQ(r.text(0, 4), u"030 2");
    EXPECT_EQ(r.text(1, 0), u"Schulz");
    EXPECT_EQ(r.text(1, 2), u"12345 Berlin");
    // The list's cursor stays where the user left it.
    EXPECT_EQ(dm->TAdressen->fieldByName("ID").asInteger(), 2);
}

// The representatives' turnover of March 2025 against March 2024.
class VertreterUmsatzTest : public ReportBuildTest {
protected:
    VertreterUmsatzTest() {
        felder = std::make_unique<vx::documents::PositionFelder>(*dm);
        felder->install();
        for (auto [id, name] : {std::pair{"10", "Holz"}, {"20", "Metall"}, {"30", "Glas"}})
            addPlain(*dm->TWarengruppen, {{"IDa", QString::fromLatin1(id)},
                                          {"Bezeichnung", QString::fromLatin1(name)}});
        for (auto [id, gruppe] :
             {std::pair{"A10", "10"}, {"A20", "20"}, {"OHNE", ""}, {"FREMD", "99"}})
            addPlain(*dm->TArtikel, {{"IDa", QString::fromLatin1(id)},
                                     {"WarenGruppeIDa", QString::fromLatin1(gruppe)}});
    }
    // A document with one position of `betrag`.
    void beleg(int gruppe, int jahr, int mitarbeiter, const char* artikel, double betrag,
               int status = 5) {
        const int id = ++belege;
        const QDate datum(jahr, 3, 10);
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", gruppe},
                                {"Status", status},
                                {"MitarbeiterID", mitarbeiter},
                                {"Belegdatum", datum}});
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                         {"BelegID", id},
                                         {"ID", 1},
                                         {"ID2", 0},
                                         {"ArtikelIDa", QString::fromLatin1(artikel)},
                                         {"Belegdatum", datum},
                                         {"Menge", 1.0},
                                         {"EinzelPreis", betrag}});
    }
    ReportTable build(const QString& numbers, bool hide, const QString& previous = {}) {
        for (Table* t : {dm->TWarengruppen, dm->TArtikel, dm->TArtikelLink, dm->TBelege,
                         dm->TBelegeLink, dm->TBelegPositionen})
            t->refresh();
        vx::batch::reports::VertreterUmsatzAuswahl a;
        a.jahr = 2025;
        a.monat = 3;
        a.mitarbeiter = numbers;
        a.mitarbeiterVorjahr = previous;
        a.ohneUmsatzAusblenden = hide;
        return vx::batch::reports::BuildVertreterUmsatz(*dm, a);
    }
    QStringList row(const ReportTable& r, int index) {
        QStringList cells;
        for (std::size_t c = 0; c < r.columns.size(); ++c)
            cells.append(r.text(std::size_t(index), c));
        return cells;
    }

    std::unique_ptr<vx::documents::PositionFelder> felder;
    int belege = 0;
};

// Two representatives a year: their columns with "-Vorjahr", the block sums, difference and
// growth per group and in the sum row; credit notes subtract, other documents do not count.
TEST_F(VertreterUmsatzTest, GroupsAgainstThePreviousYear) {
    beleg(4, 2024, 12, "A10", 600.0);
    beleg(4, 2024, 15, "A10", 400.0);
    beleg(4, 2024, 12, "A20", 500.0);
    beleg(4, 2025, 12, "A10", 1300.0);
    beleg(5, 2025, 15, "A10", 100.0);
    beleg(4, 2025, 12, "OHNE", 50.0);
    beleg(4, 2025, 15, "FREMD", 25.0);
    // Cancelled, another representative's, another month's: left out.
    beleg(4, 2025, 12, "A20", 700.0, 20);
    beleg(4, 2025, 99, "A20", 800.0);
    addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 900}, {"Status", 5}, {"MitarbeiterID", 12}});
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                     {"BelegID", 900},
                                     {"ID", 1},
                                     {"ID2", 0},
                                     {"ArtikelIDa", QStringLiteral("A20")},
                                     {"Belegdatum", QDate(2025, 4, 1)},
                                     {"Menge", 1.0},
                                     {"EinzelPreis", 900.0}});

    const ReportTable r = build(QStringLiteral("12; 15"), true);
    QStringList captions;
    for (const auto& c : r.columns)
        captions.append(c.caption);
    EXPECT_EQ(captions, (QStringList{"Warengruppe", "12-Vorjahr", "15-Vorjahr", "Summe", "12", "15",
                                     "Summe", "Differenz", "Zuwachs"}));
    EXPECT_EQ(r.caption, u" Vertreter Umsatzliste 3/2025");
    // Glas has no turnover and is hidden; the last row takes what has no known group.
    ASSERT_EQ(r.rows.size(), 5u);
    EXPECT_EQ(row(r, 0), (QStringList{"10 - Holz", "600,00 ", "400,00 ", "1.000,00 ", "1.300,00 ",
                                      "-100,00 ", "1.200,00 ", "200,00 ", "20,00 %"}));
    EXPECT_EQ(row(r, 1), (QStringList{"20 - Metall", "500,00 ", "0,00 ", "500,00 ", "0,00 ",
                                      "0,00 ", "0,00 ", "-500,00 ", "-100,00 %"}));
    EXPECT_EQ(row(r, 2), (QStringList{"ohne / unbekannt", "0,00 ", "0,00 ", "0,00 ", "50,00 ",
                                      "25,00 ", "75,00 ", "75,00 ", ""}));
    EXPECT_EQ(r.text(3, 0), u"");
    // The sum row's growth is a growth like the rows'.
    EXPECT_EQ(row(r, 4), (QStringList{"Summen", "1.100,00 ", "400,00 ", "1.500,00 ", "1.350,00 ",
                                      "-75,00 ", "1.275,00 ", "-225,00 ", "-15,00 %"}));
}

// One number a year: no sum columns, the single column is the block's sum; unhidden groups
// without turnover stay with their zeros.
TEST_F(VertreterUmsatzTest, SingleRepresentativeHasNoSumColumns) {
    beleg(4, 2024, 12, "A10", 1500.0);
    beleg(4, 2025, 12, "A10", 1200.0);
    const ReportTable r = build(QStringLiteral("12"), false);
    QStringList captions;
    for (const auto& c : r.columns)
        captions.append(c.caption);
    EXPECT_EQ(captions, (QStringList{"Warengruppe", "12-Vorjahr", "12", "Differenz", "Zuwachs"}));
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(row(r, 0),
              (QStringList{"10 - Holz", "1.500,00 ", "1.200,00 ", "-300,00 ", "-20,00 %"}));
    EXPECT_EQ(row(r, 2), (QStringList{"30 - Glas", "0,00 ", "0,00 ", "0,00 ", ""}));
    EXPECT_EQ(row(r, 5), (QStringList{"Summen", "1.500,00 ", "1.200,00 ", "-300,00 ", "-20,00 %"}));
}

// The sum row's turnover equals a sum the store makes itself over the same positions, to the
// cent, also over many amounts whose binary sums drift.
TEST_F(VertreterUmsatzTest, SumRowEqualsTheStoresSum) {
    for (int k = 1; k <= 300; ++k)
        beleg(4, 2025, 12, k % 2 ? "A10" : "A20", double((k * 7919) % 100000) / 100.0 + 0.1);
    const qint64 cents = storeSum(*dm, *dm->TBelegPositionen, "Menge * EinzelPreis * 100");
    const ReportTable r = build(QStringLiteral("12"), true);
    ASSERT_FALSE(r.rows.empty());
    const vx::batch::reports::ReportRow& summen = r.rows.back();
    EXPECT_EQ(summen.caption, u"Summen");
    // This year's column, and the difference to a last year without turnover.
    ASSERT_TRUE(summen.cells.at(1).cents.has_value());
    EXPECT_EQ(*summen.cells.at(1).cents, cents);
    EXPECT_EQ(summen.cells.at(2).cents.value_or(-1), cents);
}

TEST(VertreterZuwachs, GrowthAgainstThePreviousValue) {
    const struct {
        qint64 vorjahr, aktuell;
        const char* text;
    } cases[] = {{100000, 120000, "20,00 %"},
                 {50000, 0, "-100,00 %"},
                 {0, 5000, ""},
                 {-100, 5000, ""},
                 {150000, 120000, "-20,00 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(vx::batch::reports::Zuwachs(c.vorjahr, c.aktuell), QString::fromUtf8(c.text))
            << c.vorjahr << " " << c.aktuell;
}

}  // namespace
