/*
 * Exercises the save rules for open items, split lines, payments and turnover totals on plain
 * value structs, with no database. A test fills a struct, calls the rule and compares what it left
 * in the struct or returned. What a rule needs from outside, such as the dunning stop or the
 * number of decimals, comes in through a context or an argument. Saving an item derives its status
 * and dunning status; the date rule is tested apart and takes the dunning status as given.
 */
#include "accounting/records/OPSpeichern.h"
#include "accounting/records/ZahlungSpeichern.h"

#include <gtest/gtest.h>

namespace {

using vx::accounting::records::OPKontext;
using vx::accounting::records::OPWerte;
using vx::accounting::records::SplittZeile;
namespace r = vx::accounting::records;

OPWerte forderung(double betrag, double gebuehren, double bezahlt, double skonto,
                  const char* status) {
    OPWerte op;
    op.OPArt = QStringLiteral("O");
    op.Status = QString::fromLatin1(status);
    op.Betrag = betrag;
    op.Gebuehren = gebuehren;
    op.BisherBezahlt = bezahlt;
    op.BisherBezahltSkonto = skonto;
    op.AdresseID = 1001;
    op.Bankeinzug = 0;
    return op;
}

// statusVorher is the status before the save. mahnstopp is not a field of the item but the answer
// the context gives for its address.
struct ForderungFall {
    const char* name;
    double betrag, gebuehren, bezahlt, skonto;
    const char* statusVorher;
    bool mahnbescheid;
    int bankeinzug;
    bool mahnstopp;
    const char* status;
    const char* mahnStatus;
};

TEST(ForderungSpeichern, StatusUndMahnstatusFolgenDenBetraegen) {
    // An item is settled once payment and discount reach amount plus fees: 102 + 3 covers 100 + 5,
    // while 102 + 2.98 = 104.98 does not and reopens an item stored as E. S stays even when fully
    // paid. For open items Mahnbescheid gives M before Bankeinzug is looked at, Bankeinzug 1 gives
    // B even with the stop set, 2 gives K, and the stop alone gives L.
    const ForderungFall faelle[] = {
        {"gedeckt", 100, 5, 102, 3, "O", false, 0, false, "E", "E"},
        {"zwei Cent fehlen", 100, 5, 102, 2.98, "E", false, 0, false, "O", "O"},
        {"storniert bleibt", 100, 0, 0, 0, "S", true, 1, true, "S", "S"},
        {"storniert und bezahlt", 100, 0, 100, 0, "S", false, 0, false, "S", "S"},
        {"Mahnbescheid vor Bankeinzug", 100, 0, 0, 0, "O", true, 1, true, "O", "M"},
        {"Bankeinzug", 100, 0, 0, 0, "O", false, 1, true, "O", "B"},
        {"Kreditkarte", 100, 0, 0, 0, "O", false, 2, false, "O", "K"},
        {"Mahnstopp", 100, 0, 0, 0, "O", false, 0, true, "O", "L"},
        {"Vorkasse mahnbar", 100, 0, 0, 0, "O", false, 3, false, "O", "O"},
    };
    for (const ForderungFall& f : faelle) {
        SCOPED_TRACE(f.name);
        OPWerte op = forderung(f.betrag, f.gebuehren, f.bezahlt, f.skonto, f.statusVorher);
        op.Mahnbescheid = f.mahnbescheid;
        op.Bankeinzug = f.bankeinzug;
        // Each case starts with a settling date, so its absence afterwards shows that the save
        // removed it.
        op.BezahltDatum = QDate(2025, 2, 1);
        int gefragt = 0;
        OPKontext k;
        k.mahnstopp = [&](int adresse) {
            ++gefragt;
            EXPECT_EQ(adresse, 1001);
            return f.mahnstopp;
        };
        r::OPSpeichern(op, k);
        EXPECT_EQ(op.Status, QString::fromLatin1(f.status));
        EXPECT_EQ(op.MahnStatus, QString::fromLatin1(f.mahnStatus));
        // An open item has no settling date; a settled or cancelled one keeps it.
        EXPECT_EQ(op.BezahltDatum.isValid(), op.Status != u"O");
    }
}

TEST(ForderungSpeichern, RundetUndLeertNegativeZahlungen) {
    // The amount rounds down to 100.0 and the discount up to 3.0, while the negative payment is
    // emptied and not set to 0.
    OPWerte op = forderung(100.004, 0, -3, 2.996, "O");
    OPKontext k;
    r::OPSpeichern(op, k);
    EXPECT_DOUBLE_EQ(*op.Betrag, 100.0);
    EXPECT_FALSE(op.BisherBezahlt.has_value());
    EXPECT_DOUBLE_EQ(*op.BisherBezahltSkonto, 3.0);

    // A currency without decimals rounds to whole amounts.
    op = forderung(99.6, 0, 0, 0, "O");
    k.nachkommastellen = 0;
    r::OPSpeichern(op, k);
    EXPECT_DOUBLE_EQ(*op.Betrag, 100.0);
}

TEST(ForderungSpeichern, BelegnummerUndTageszahlAusDemBeleg) {
    OPWerte op = forderung(100, 0, 0, 0, "O");
    op.BelegID = 4711;
    // 1 March 2005 is day 38412 counted from 30 December 1899: 38353 for 1 January plus 59. It
    // replaces the 17 entered, and Jahr becomes 0.
    op.BelegDatum = QDate(2005, 3, 1);
    op.Jahr = 2005;
    op.LfdNr = 17;
    r::OPSpeichern(op, {});
    EXPECT_EQ(op.BelegNummer, u"4711");
    EXPECT_EQ(op.Jahr, 0);
    EXPECT_EQ(op.LfdNr, 38412);

    // The count left by the first save must not survive the loss of the date.
    op.BelegDatum = {};
    r::OPSpeichern(op, {});
    EXPECT_EQ(op.LfdNr, 0);
}

struct VerbindlichkeitFall {
    bool gutschrift;
    int aktion;
    std::optional<int> freigabe;
    double bezahlt;
    const char* status;
    const char* mahnStatus;
    int bankeinzug;
};

TEST(VerbindlichkeitSpeichern, StatusMahnstatusUndUeberweisung) {
    // Aktion 1 on an ordinary payable sets Bankeinzug 1, and Freigabe picks the dunning status
    // while it is open: 1 gives F, 2 gives X, 0 or none gives B. A credit note gets status G and
    // Bankeinzug 0; Aktion 3 settles with nothing paid. In the last case 100 paid is enough for E
    // despite fees of 50.
    const VerbindlichkeitFall faelle[] = {
        {true, 1, 0, 0, "G", "O", 0},    {true, 1, 1, 0, "G", "F", 0},
        {false, 3, 0, 0, "E", "E", 0},   {false, 1, 1, 0, "O", "F", 1},
        {false, 1, 2, 0, "O", "X", 1},   {false, 1, 0, 0, "O", "B", 1},
        {false, 1, {}, 0, "O", "B", 1},  {false, 2, 0, 0, "O", "O", 0},
        {false, 1, 0, 100, "E", "E", 1},
    };
    for (const VerbindlichkeitFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.gutschrift << " " << f.aktion << " "
                                        << f.freigabe.value_or(-9) << " " << f.bezahlt);
        OPWerte op;
        op.OPArt = QStringLiteral("V");
        op.Status = QStringLiteral("O");
        op.Betrag = 100;
        op.Gebuehren = 50;  // fees never count on payables
        op.BisherBezahlt = f.bezahlt;
        op.Gutschrift = f.gutschrift;
        op.Aktion = f.aktion;
        op.Freigabe = f.freigabe;
        op.BelegDatum = QDate(2025, 1, 15);
        op.AdresseID = 7;
        op.BelegID = 99;
        op.LfdNr = 12;
        op.Jahr = 2025;
        r::OPSpeichern(op, {});
        EXPECT_EQ(op.Status, QString::fromLatin1(f.status));
        EXPECT_EQ(op.MahnStatus, QString::fromLatin1(f.mahnStatus));
        EXPECT_EQ(op.Bankeinzug, f.bankeinzug);
        EXPECT_EQ(op.Valuta, op.BelegDatum);
        // The payable keeps its own number.
        EXPECT_EQ(op.LfdNr, 12);
        EXPECT_EQ(op.Jahr, 2025);
    }
    OPWerte storniert;
    storniert.OPArt = QStringLiteral("V");
    storniert.Status = QStringLiteral("S");
    // Gutschrift alone would lead to G and Aktion 3 to E; the cancelled status outranks both.
    storniert.Gutschrift = true;
    storniert.Aktion = 3;
    r::OPSpeichern(storniert, {});
    EXPECT_EQ(storniert.Status, u"S");
    EXPECT_EQ(storniert.MahnStatus, u"S");
}

struct TerminFall {
    const char* name;
    QDate valuta;
    int bankeinzug, skontoTage, nettoTage;
    QDate gespeichertFaellig, gespeichertMahnung;
    std::optional<int> maxMahnungen, mahnungen;
    const char* mahnStatus;
    QDate faellig, mahnung, index;
};

TEST(TermineSpeichern, FaelligkeitNurVorwaertsUndMahnIndex) {
    const QDate d(2025, 1, 15);
    // The index date of an item without a coming reminder lies far in the future, so in date order
    // such items follow those with a real reminder.
    const QDate nie = QDate(3268, 12, 12);
    // The due date is Valuta plus the longer of discount and net days, so 14 against 10 gives 29
    // January; with Bankeinzug 1 it is Valuta itself. The reminder follows 10 days later. A stored
    // due date stays if it is later, as day 30 against day 10, while day 3 moves up to 10. A
    // maximum of 0, or one reached as with 2 of 2, leaves no reminder; -1 sets no limit. 31
    // January plus 30 days runs on to 2 March.
    const TerminFall faelle[] = {
        {"ohne Valuta", {}, 0, 14, 30, d, d, {}, {}, "O", {}, {}, nie},
        {"Skonto länger als Netto",
         d,
         0,
         14,
         10,
         {},
         {},
         {},
         {},
         "O",
         d.addDays(14),
         d.addDays(24),
         d.addDays(24)},
        {"Netto", d, 0, 14, 30, {}, {}, {}, {}, "O", d.addDays(30), d.addDays(40), d.addDays(40)},
        {"Bankeinzug ab Valuta",
         d,
         1,
         14,
         10,
         {},
         {},
         {},
         {},
         "B",
         d,
         d.addDays(10),
         d.addDays(10)},
        {"spätere Fälligkeit bleibt",
         d,
         0,
         0,
         10,
         d.addDays(30),
         d.addDays(45),
         {},
         {},
         "O",
         d.addDays(30),
         d.addDays(45),
         d.addDays(45)},
        {"frühere Fälligkeit rückt vor",
         d,
         0,
         0,
         10,
         d.addDays(3),
         d.addDays(5),
         {},
         {},
         "O",
         d.addDays(10),
         d.addDays(20),
         d.addDays(20)},
        {"nie mahnen", d, 0, 0, 10, {}, {}, 0, {}, "O", d.addDays(10), {}, nie},
        {"Grenze erreicht", d, 0, 0, 10, {}, {}, 2, 2, "O", d.addDays(10), {}, nie},
        {"Grenze nicht erreicht",
         d,
         0,
         0,
         10,
         {},
         {},
         2,
         1,
         "O",
         d.addDays(10),
         d.addDays(20),
         d.addDays(20)},
        {"ohne Grenze",
         d,
         0,
         0,
         10,
         {},
         {},
         -1,
         5,
         "O",
         d.addDays(10),
         d.addDays(20),
         d.addDays(20)},
        {"Mahnstopp nach Fälligkeit",
         d,
         0,
         0,
         10,
         {},
         {},
         {},
         {},
         "L",
         d.addDays(10),
         d.addDays(20),
         d.addDays(10)},
        {"Monatsende ohne Kürzen",
         QDate(2025, 1, 31),
         0,
         0,
         30,
         {},
         {},
         {},
         {},
         "O",
         QDate(2025, 3, 2),
         QDate(2025, 3, 12),
         QDate(2025, 3, 12)},
    };
    for (const TerminFall& f : faelle) {
        SCOPED_TRACE(f.name);
        OPWerte op;
        op.Valuta = f.valuta;
        op.Bankeinzug = f.bankeinzug;
        op.SkontoTage = f.skontoTage;
        op.NettoTage = f.nettoTage;
        op.NaechsteFaelligkeit = f.gespeichertFaellig;
        op.NaechsteMahnung = f.gespeichertMahnung;
        op.MaxAnzahlMahnungen = f.maxMahnungen;
        op.Mahnungen = f.mahnungen;
        op.MahnStatus = QString::fromLatin1(f.mahnStatus);
        r::termine(op, 10);
        EXPECT_EQ(op.NaechsteFaelligkeit, f.faellig);
        EXPECT_EQ(op.NaechsteMahnung, f.mahnung);
        EXPECT_EQ(op.NaechsteMahnungIndex, f.index);
    }
    EXPECT_EQ(r::ohneMahnungIndex(), nie);
    EXPECT_EQ(r::tageszahl(nie), 500000);
}

TEST(SplittZeilen, BenutzteZeilenRueckenOhneLueckeAuf) {
    std::array<SplittZeile, 5> z;
    z[0] = {100.0, 19.0, 1, 8400, 3};
    z[1] = {{}, {}, 2, 8300, 2};  // an unused line's leftovers go
    z[2] = {50.0, {}, 3, 8100, {}};
    z[4] = {{}, 3.5, 1, {}, 9};
    EXPECT_EQ(r::SplittVerdichten(z), 3);
    EXPECT_EQ(z[0].Netto, 100.0);
    EXPECT_EQ(z[1].Netto, 50.0);
    EXPECT_EQ(z[1].MwStSatzID, 3);
    EXPECT_EQ(z[1].FiBuKonto, 8100);
    EXPECT_FALSE(z[1].FiBuKontoBU.has_value());
    EXPECT_EQ(z[2].MwSt, 3.5);
    EXPECT_EQ(z[2].FiBuKontoBU, 9);
    for (int i = 3; i < 5; ++i) {
        EXPECT_FALSE(z[i].benutzt());
        EXPECT_FALSE(z[i].MwStSatzID || z[i].FiBuKonto || z[i].FiBuKontoBU);
    }

    // Nothing used: line 1's rate and accounts stay for the entry check.
    std::array<SplittZeile, 5> leer;
    leer[0] = {{}, {}, 2, 3400, 5};
    leer[3] = {{}, {}, 1, 8400, 3};
    EXPECT_EQ(r::SplittVerdichten(leer), 0);
    EXPECT_EQ(leer[0].MwStSatzID, 2);
    EXPECT_EQ(leer[0].FiBuKonto, 3400);
    EXPECT_FALSE(leer[3].MwStSatzID.has_value());
}

TEST(SplittZeilen, BetragRundenLeertNurNegatives) {
    // Both halves land on the even cent: 12.345 gives 12.34 and 2.675 gives 2.68. Rounding comes
    // before the sign test, so -0.0004 becomes 0 and stays, while -0.01 is still negative and is
    // emptied.
    const struct {
        std::optional<double> in, out;
    } faelle[] = {{{}, {}}, {12.345, 12.34}, {2.675, 2.68}, {-0.0004, 0.0}, {-0.01, {}}};
    for (const auto& f : faelle) {
        std::optional<double> b = f.in;
        r::BetragRunden(b, 2);
        EXPECT_EQ(b, f.out) << f.in.value_or(-99);
    }
}

}  // namespace

namespace {

TEST(ZahlungSpeichernRegel, FreierBetragErledigtUndUeberweisung) {
    using vx::accounting::records::ZahlungWerte;
    struct Fall {
        const char* name;
        ZahlungWerte in;
        std::optional<double> frei;
        const char* erledigt;
        std::optional<int> ueberweisen;
    };
    // The free amount is capped at the payment, 60 to 50, and rounded before it decides on
    // settling: 0.004 becomes 0 and gives J, 0.01 stays and gives N. A 2 in third place settles
    // the payment although 50 are free. Without an amount the free part is emptied and the payment
    // counts as settled. A wanted transfer stays 1 only with a bank; an empty flag stays empty.
    const Fall faelle[] = {
        {"mehr frei als gezahlt", {50.0, 60.0, 0, {}, {}, {}}, 50.0, "N", {}},
        {"Rest unter einem Cent", {50.0, 0.004, 0, {}, {}, {}}, 0.0, "J", {}},
        {"ein Cent frei", {50.0, 0.01, 0, {}, {}, {}}, 0.01, "N", {}},
        {"nach Export storniert", {50.0, 50.0, 2, {}, {}, {}}, 50.0, "J", {}},
        {"ohne Betrag", {{}, 20.0, {}, {}, {}, {}}, {}, "J", {}},
        {"Überweisung ohne Bank", {50.0, 10.0, 0, 1, {}, {}}, 10.0, "N", 0},
        {"Überweisung mit Bank", {50.0, 10.0, 0, 1, 7, {}}, 10.0, "N", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ZahlungWerte z = f.in;
        vx::accounting::records::ZahlungSpeichern(z, 2);
        EXPECT_EQ(z.BetragFrei, f.frei);
        EXPECT_EQ(z.Erledigt, QString::fromLatin1(f.erledigt));
        EXPECT_EQ(z.Ueberweisen, f.ueberweisen);
    }
}

TEST(UmsatzSummeRegel, MonateInIhrerReihenfolge) {
    // The array starts at 0, so index 2 is March and index 11 December. Months left empty add
    // nothing, and with none filled the sum is 0.0.
    std::array<std::optional<double>, 12> monate;
    monate[2] = 100.0;
    monate[11] = 50.0;
    EXPECT_EQ(vx::accounting::records::UmsatzSumme(monate), 150.0);
    EXPECT_EQ(vx::accounting::records::UmsatzSumme({}), 0.0);
}

}  // namespace
