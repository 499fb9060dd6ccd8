/*
 * Checks the colour that rates a customer's payment behaviour, one table row per rule, and the
 * reading of a row from named field values. Rows start from an open, overdue item or a paid one
 * and change only what the rule looks at. Today's date is handed to the function, so the results
 * do not depend on the clock.
 */
#include "accounting/records/Zahlungsmoral.h"

#include <gtest/gtest.h>
#include <QVariantMap>

namespace {

namespace r = vx::accounting::records;

// Six days after the net date below, so an unchanged open row is already overdue.
const QDate kMoralHeute(2025, 6, 16);
const QDate kMoralNetto(2025, 6, 10);

// The base row: open, overdue, no discount, no debit and no dunning limit. Changing its defaults
// shifts the meaning of the cases built on it.
r::ZahlungsmoralZeile offen() {
    r::ZahlungsmoralZeile z;
    z.Status = QStringLiteral("O");
    z.MahnStatus = QStringLiteral("O");
    z.Valuta = QDate(2025, 5, 1);
    z.NettoDatum = kMoralNetto;
    return z;
}

// Negative days mean paid early: -1 gives 9 June against the net date of 10 June.
r::ZahlungsmoralZeile bezahlt(int tageNachNetto, int bankeinzug = 0) {
    r::ZahlungsmoralZeile z = offen();
    z.Status = QStringLiteral("E");
    z.BezahltDatum = kMoralNetto.addDays(tageNachNetto);
    z.Bankeinzug = bankeinzug;
    return z;
}

TEST(Zahlungsmoral, EineFarbeJeRegel) {
    // Takes the row by value and returns the changed copy, so a case can be built inside the table
    // initialiser.
    const auto mit = [](r::ZahlungsmoralZeile z, auto aendern) {
        aendern(z);
        return z;
    };
    const struct {
        const char* fall;
        r::ZahlungsmoralZeile zeile;
        const char* spalte;
        // Empty means that the cell gets no colour of its own.
        std::optional<unsigned> farbe;
    } faelle[] = {
        {"3 Tage zu spät bezahlt", bezahlt(3), "BezahltDatum", 0xFFFF00},
        {"am Nettodatum bezahlt", bezahlt(0), "BezahltDatum", 0xCCFF00},
        {"vorher bezahlt", bezahlt(-1), "BezahltDatum", 0x00FF00},
        {"2 Tage zu spät", bezahlt(2), "BezahltDatum", 0xCCFF00},
        {"6 Tage zu spät", bezahlt(6), "BezahltDatum", 0xFFCC00},
        {"8 Tage zu spät", bezahlt(8), "BezahltDatum", 0xFF8800},
        {"10 Tage zu spät", bezahlt(10), "BezahltDatum", 0xFF4400},
        {"11 Tage zu spät", bezahlt(11), "BezahltDatum", 0xFF0000},
        {"eingezogen", bezahlt(11, 1), "BezahltDatum", std::nullopt},
        {"bezahlt ohne Bezahltdatum", mit(bezahlt(0), [](auto& z) { z.BezahltDatum = {}; }),
         "BezahltDatum", std::nullopt},
        {"Bezahltdatum einer offenen Zeile", mit(bezahlt(11), [](auto& z) { z.Status = "O"; }),
         "BezahltDatum", std::nullopt},
        {"Status einer erledigten Zeile", bezahlt(11), "Status", std::nullopt},
        {"ohne Valuta", mit(offen(), [](auto& z) { z.Valuta = {}; }), "Status", 0x0000FF},
        {"ohne Nettodatum", mit(offen(), [](auto& z) { z.NettoDatum = {}; }), "Status",
         std::nullopt},
        {"nicht fällig ohne Skonto",
         mit(offen(), [](auto& z) { z.NettoDatum = kMoralHeute.addDays(1); }), "Status", 0x00FF00},
        {"nicht fällig in der Skontofrist",
         mit(offen(),
             [](auto& z) {
                 // A discount date equal to today still lies within the period; the next case
                 // moves it back one day and gets the darker green.
                 z.NettoDatum = kMoralHeute.addDays(10);
                 z.SkontoTage = 8;
                 z.SkontoDatum = kMoralHeute;
             }),
         "Status", 0x00FF00},
        {"nicht fällig nach der Skontofrist",
         mit(offen(),
             [](auto& z) {
                 z.NettoDatum = kMoralHeute.addDays(10);
                 z.SkontoTage = 8;
                 z.SkontoDatum = kMoralHeute.addDays(-1);
             }),
         "Status", 0x008000},
        {"fällig mit Bankeinzug", mit(offen(), [](auto& z) { z.Bankeinzug = 1; }), "Status",
         0xFF00FF},
        {"Mahnbescheid vor Mahnstopp",
         mit(offen(),
             [](auto& z) {
                 // Both conditions hold here, so the case fixes their order: the court order wins
                 // over the dunning stop.
                 z.Mahnbescheid = true;
                 z.MahnStatus = "L";
             }),
         "Status", 0x00FFFF},
        {"Mahnstopp", mit(offen(), [](auto& z) { z.MahnStatus = "L"; }), "Status", 0x808080},
        {"Mahnungen ausgeschöpft",
         mit(offen(),
             [](auto& z) {
                 // Reaching the limit is enough, 3 of 3; it need not be exceeded.
                 z.MaxAnzahlMahnungen = 3;
                 z.Mahnungen = 3;
             }),
         "Status", 0xFFFF00},
        {"fällig am Nettodatum", mit(offen(), [](auto& z) { z.NettoDatum = kMoralHeute; }),
         "Status", 0xFF0000},
        {"andere Spalte", offen(), "Betrag", std::nullopt},
    };
    // One failing row does not stop the others, and its text names the rule.
    for (const auto& f : faelle)
        EXPECT_EQ(r::ZahlungsmoralFarbe(f.zeile, kMoralHeute, QString::fromLatin1(f.spalte)),
                  f.farbe)
            << f.fall;
}

TEST(Zahlungsmoral, LeereFelderSindNichtGesetzt) {
    // The limit is present but null, with two reminders sent. Read as 0, it could make the
    // reminders look used up; unset, the row must stay plain overdue red. Names not in the map
    // come back as invalid variants, so they count as empty too.
    const QVariantMap werte{{"Status", "O"},
                            {"Valuta", QDate(2025, 5, 1)},
                            {"NettoDatum", kMoralNetto},
                            {"MaxAnzahlMahnungen", QVariant()},
                            {"Mahnungen", 2}};
    const r::ZahlungsmoralZeile z =
        r::zahlungsmoralZeile([&](const QString& n) { return werte.value(n); });
    EXPECT_FALSE(z.MaxAnzahlMahnungen.has_value());
    EXPECT_EQ(r::ZahlungsmoralFarbe(z, kMoralHeute, QStringLiteral("Status")), 0xFF0000u);
}

}  // namespace
