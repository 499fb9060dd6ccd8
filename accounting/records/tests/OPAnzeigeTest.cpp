/*
 * Checks how an open item's raw values become the figures and texts shown to the user. Each test
 * starts from a small record, usually the one posten builds, changes a few fields and compares the
 * computed result. The list view and the dunning view are calculated by separate functions that
 * treat overpaid and missing amounts differently. The tests share no state and pass in the values
 * they need, including the reference date for dunning, so they run without a client or database.
 */
#include "accounting/records/OPAnzeige.h"

#include <gtest/gtest.h>

namespace {

namespace r = vx::accounting::records;
using r::OPArt;
using r::OPWerte;

// An open item with value date 15.01.2025, 2 % discount within 14 days and net payment within 30.
// Several expected dates and amounts below rest on these terms, so changing one here shifts them.
OPWerte posten(double betrag, double bezahlt) {
    OPWerte op;
    op.OPArt = QStringLiteral("O");
    op.Status = QStringLiteral("O");
    op.WaehrungIDa = QStringLiteral("EUR");
    op.Betrag = betrag;
    op.BisherBezahlt = bezahlt;
    op.Valuta = QDate(2025, 1, 15);
    op.SkontoTage = 14;
    op.NettoTage = 30;
    op.SkontoProzent = 2.0;
    op.Bankeinzug = 0;
    return op;
}

TEST(OPAnzeige, OffenerBetragSkontoUndZahlungstext) {
    // The discount is 2 % of 1404.00, which is 28.08 and leaves 1375.92. Both dates count from the
    // value date: 14 days give 29.01., 30 days give 14.02.
    const r::OPAnzeige a = r::OPAnzeigeBerechnen(posten(1404, 0), OPArt::Forderung, 2);
    EXPECT_EQ(a.NochOffen, 1404.0);
    EXPECT_EQ(a.SkontoBetrag, 1375.92);
    EXPECT_EQ(a.SkontoDatum, QDate(2025, 1, 29));
    EXPECT_EQ(a.NettoDatum, QDate(2025, 2, 14));
    EXPECT_EQ(a.Faelligkeit, QDate(2025, 2, 14));
    EXPECT_EQ(a.ZahlungText, u"noch offen 1.404,00 EUR");
    EXPECT_EQ(a.ZahlArt, u"normal");
    EXPECT_FALSE(a.Summe.has_value());

    EXPECT_EQ(r::OPAnzeigeBerechnen(posten(119, 0), OPArt::Forderung, 2).SkontoBetrag, 116.62);
    // Overpaid: negative in the list, never below 0 in the dunning view.
    EXPECT_EQ(r::OPAnzeigeBerechnen(posten(100, 120), OPArt::Forderung, 2).NochOffen, -20.0);
    // The empty braces pass no reference date; the open amount does not need one here.
    EXPECT_EQ(r::OPMahnAnzeigeBerechnen(posten(100, 120), OPArt::Forderung, {}).NochOffen, 0.0);

    // A missing amount is not the same as 0: the list leaves the open amount empty, while the
    // dunning view shows 0.
    OPWerte ohne = posten(100, 0);
    ohne.Betrag.reset();
    EXPECT_FALSE(r::OPAnzeigeBerechnen(ohne, OPArt::Forderung, 2).NochOffen.has_value());
    EXPECT_EQ(r::OPMahnAnzeigeBerechnen(ohne, OPArt::Forderung, {}).NochOffen, 0.0);

    // An unfamiliar status gets the unknown text, but an empty one gives an empty text.
    const struct {
        const char* status;
        const char* text;
    } texte[] = {{"E", "bezahlt"},
                 {"G", "Gutschrift"},
                 {"S", "storniert"},
                 {"X", "- unbekannt -"},
                 {"", ""}};
    for (const auto& t : texte) {
        OPWerte op = posten(100, 0);
        op.Status = QString::fromLatin1(t.status);
        EXPECT_EQ(r::OPAnzeigeBerechnen(op, OPArt::Forderung, 2).ZahlungText,
                  QString::fromUtf8(t.text));
    }
}

// The kind shown decides, not the record's own kind.
TEST(OPAnzeige, DieAngezeigteArtEntscheidet) {
    // Direct debit moves both dates of a receivable to the value date. Shown as a payable, the
    // same record keeps its discount date of 29.01., only the due date moves, and the payment kind
    // stays empty.
    OPWerte op = posten(100, 0);
    op.Bankeinzug = 1;
    const r::OPAnzeige forderung = r::OPAnzeigeBerechnen(op, OPArt::Forderung, 2);
    EXPECT_EQ(forderung.SkontoDatum, op.Valuta);
    EXPECT_EQ(forderung.Faelligkeit, op.Valuta);
    EXPECT_EQ(forderung.ZahlArt, u"Bankeinzug");
    const r::OPAnzeige verbindlichkeit = r::OPAnzeigeBerechnen(op, OPArt::Verbindlichkeit, 2);
    EXPECT_EQ(verbindlichkeit.SkontoDatum, QDate(2025, 1, 29));
    EXPECT_EQ(verbindlichkeit.Faelligkeit, op.Valuta);
    EXPECT_TRUE(verbindlichkeit.ZahlArt.isEmpty());
    EXPECT_EQ(verbindlichkeit.Summe, 0.0);

    // The second value of a split is the tax amount, not a rate: 19.00 and 3.50 make 22.50, and
    // with 150.00 net the sum is 172.50. Two accounts cannot be shown in one field, so a
    // collective text replaces them.
    op.Splitt[0] = {100.0, 19.0, 1, 3400, {}};
    op.Splitt[1] = {50.0, 3.5, 2, 3300, {}};
    const r::OPAnzeige geteilt = r::OPAnzeigeBerechnen(op, OPArt::Verbindlichkeit, 2);
    EXPECT_EQ(geteilt.SummeNetto, 150.0);
    EXPECT_EQ(geteilt.SummeMwSt, 22.5);
    EXPECT_EQ(geteilt.Summe, 172.5);
    EXPECT_EQ(geteilt.Fibu, u"div.");
    EXPECT_EQ(geteilt.FiBuKontoGrid, u"splitt");
    // With one split left, its account number appears again in both fields.
    op.Splitt[1] = {};
    const r::OPAnzeige einfach = r::OPAnzeigeBerechnen(op, OPArt::Verbindlichkeit, 2);
    EXPECT_EQ(einfach.Fibu, u"3400");
    EXPECT_EQ(einfach.FiBuKontoGrid, u"3400");

    OPWerte v = posten(100, 0);
    v.Abbuchen = true;
    EXPECT_EQ(r::OPMahnAnzeigeBerechnen(v, OPArt::Verbindlichkeit, {}).Info, 1);
}

TEST(OPAnzeige, FreigabeUndFibuStatus) {
    // A missing release counts as released, whereas a stored 0 means that none is needed. For the
    // accounting state, missing, 0 and 4 alike give the unknown text.
    const struct {
        std::optional<int> freigabe, fibu;
        const char *freigabeText, *fibuText;
    } faelle[] = {{{}, 1, "freigegeben", "erfaßt"},
                  {0, 2, "nicht benötigt", "Rechnungseingangsbuch"},
                  {1, 3, "wartend", "Fibu"},
                  {2, {}, "abgelehnt", "- unbekannt -"},
                  {3, 4, "Wiedervorlage", "- unbekannt -"},
                  {7, 0, "- unbekannt -", "- unbekannt -"}};
    for (const auto& f : faelle) {
        OPWerte op = posten(100, 0);
        op.Freigabe = f.freigabe;
        op.FiBuStatus = f.fibu;
        const r::OPAnzeige a = r::OPAnzeigeBerechnen(op, OPArt::Verbindlichkeit, 2);
        EXPECT_EQ(a.FreigabeText, QString::fromUtf8(f.freigabeText));
        EXPECT_EQ(a.FibuStatusText, QString::fromUtf8(f.fibuText));
    }
}

TEST(OPAnzeige, MahnInfoInIhrerRangfolge) {
    // The standard item is due on 14.02.2025 and thus overdue on this day. With 60 days net it
    // falls due on 16.03. and is not yet overdue.
    const QDate stichtag(2025, 3, 1);
    struct Fall {
        const char* name;
        // Changes a fresh standard item, so a case names just what differs from it.
        std::function<void(OPWerte&)> setzen;
        int info;
    };
    // Where two conditions meet, the rank decides: dunning switched off gives 7 even though the
    // court order alone would give 6. The limit counts as reached at equality, with 2 of 2
    // reminders sent.
    const Fall faelle[] = {
        {"fällig", [](OPWerte&) {}, 2},
        {"abgeschaltet vor Mahnbescheid",
         [](OPWerte& o) {
             o.MaxAnzahlMahnungen = -1;
             o.Mahnbescheid = true;
         },
         7},
        {"ohne Valuta", [](OPWerte& o) { o.Valuta = {}; }, 4},
        {"noch nicht fällig", [](OPWerte& o) { o.NettoTage = 60; }, 1},
        {"Mahnbescheid", [](OPWerte& o) { o.Mahnbescheid = true; }, 6},
        {"Bankeinzug", [](OPWerte& o) { o.Bankeinzug = 3; }, 5},
        {"Grenze erreicht",
         [](OPWerte& o) {
             o.MaxAnzahlMahnungen = 2;
             o.Mahnungen = 2;
         },
         3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OPWerte op = posten(100, 0);
        f.setzen(op);
        EXPECT_EQ(r::OPMahnAnzeigeBerechnen(op, OPArt::Forderung, stichtag).Info, f.info);
    }
}

TEST(OPAnzeige, AdresseInEinerZeile) {
    // When the address was not found, its number takes the place of the name and town.
    EXPECT_EQ(r::adresseZeile(4711, false, {}, {}, {}), u"Adresse-Nr. 4711");
    EXPECT_EQ(r::adresseZeile(1, true, QStringLiteral("Muster GmbH"), QStringLiteral("12345"),
                              QStringLiteral("Berlin")),
              u"Muster GmbH,  12345 Berlin");
}

}  // namespace

namespace {

TEST(OPAnzeige, RatenzahlerUndMwStSaetze) {
    r::OPAdresse a;
    a.gefunden = true;
    a.Ratenzahler = true;
    a.Rate = 1250.0;
    a.WaehrungIDa = QStringLiteral("EUR");
    a.RateTage = 30;
    EXPECT_EQ(r::ratenzahlerText(a), u"1.250,00 EUR alle 30 Tage");
    a.RateAutomatisch = true;
    a.RateLetzte = QDate(2025, 3, 1);
    EXPECT_EQ(r::ratenzahlerText(a),
              u"1.250,00 EUR alle 30 Tage automatisch zuletzt am 01.03.2025");
    // The flag decides alone: the rate and its date are still filled, yet the text is empty.
    a.Ratenzahler = false;
    EXPECT_TRUE(r::ratenzahlerText(a).isEmpty());

    // Decimals appear only as far as they are needed and with a comma.
    const struct {
        double satz;
        const char* text;
    } saetze[] = {{19, "19%"}, {7.5, "7,5%"}, {0, "0%"}, {16.25, "16,25%"}};
    for (const auto& s : saetze)
        EXPECT_EQ(r::mwstSatzText(s.satz), QString::fromLatin1(s.text));
}

TEST(OPAnzeige, ZahlungZeigtAdresseVerbuchtUndAuszahlung) {
    r::OPAdresse a;
    a.gefunden = true;
    a.Name1 = QStringLiteral("Muster GmbH");
    a.Strasse = QStringLiteral("Hauptstr. 1");
    a.Plz = QStringLiteral("12345");
    a.Ort = QStringLiteral("Berlin");
    // Already posted is 100.00 less 30.00, and the payout is 80.00 plus 1.50. Unlike adresseZeile,
    // the address here includes the street.
    const r::ZahlungAnzeige z = r::ZahlungAnzeigeBerechnen(7, a, 100.0, 30.0, 80.0, 1.5);
    EXPECT_EQ(z.Adresse, u"Muster GmbH,  Hauptstr. 1,  12345 Berlin");
    EXPECT_EQ(z.BereitsVerbucht, 70.0);
    EXPECT_EQ(z.UWSumme, 81.5);
    // Missing amounts count as 0, so the full 50.00 is taken as posted.
    const r::ZahlungAnzeige leer = r::ZahlungAnzeigeBerechnen(4711, {}, 50.0, {}, {}, {});
    EXPECT_EQ(leer.Adresse, u"Adresse-Nr. 4711");
    EXPECT_EQ(leer.BereitsVerbucht, 50.0);
    EXPECT_EQ(leer.UWSumme, 0.0);
}

}  // namespace
