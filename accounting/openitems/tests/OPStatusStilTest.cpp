// The status cell's colour and hint for each kind of item, in the normal and the debit view.
#include "accounting/openitems/OPStatusStil.h"

#include <gtest/gtest.h>

namespace {

namespace op = vx::accounting::openitems;
using op::OPStatusFarbe;

// OPStatusStil receives today as an argument, so a fixed day keeps the results independent of the
// real calendar. The dates in the cases are offsets from this day or from the run date, which puts
// them exactly on, one day before or some days after a limit. Each case starts from an overdue
// open item, changes a few fields and compares colour and hint.
const QDate kHeute(2026, 3, 10);

// The base item is open and has been due since yesterday, 9 March. A case that leaves NettoDatum
// alone therefore also proves that its rule comes before plain overdue: Bankeinzug 2 gives
// Fuchsia, not Rot.
op::OPStatusDaten forderung() {
    op::OPStatusDaten d;
    d.Status = QStringLiteral("O");
    d.OPArt = QStringLiteral("O");
    d.Valuta = kHeute.addDays(-30);
    d.NettoDatum = kHeute.addDays(-1);
    return d;
}

// Shares the overdue dates of the receivable, so only the kind differs between the two bases.
op::OPStatusDaten verbindlichkeit() {
    op::OPStatusDaten d = forderung();
    d.OPArt = QStringLiteral("V");
    return d;
}

TEST(OPStatusStilTest, FarbeUndHinweisJeRegel) {
    struct Fall {
        const char* name;
        op::OPStatusDaten daten;
        bool einzug;
        // Left as a null date in the cases of the normal view, where einzug is false.
        QDate lauf;
        OPStatusFarbe farbe;
        // No value means that the style gives no hint at all, which the comparison keeps apart
        // from an empty text.
        std::optional<QString> hinweis;
    };
    // Takes the item by value and returns the changed copy, so each case can be built inside the
    // initializer list without touching another one.
    const auto mit = [](op::OPStatusDaten d, auto&& aendern) {
        aendern(d);
        return d;
    };
    // 15 March lies after today, so the debit cases can tell a comparison with the run date from
    // one with today.
    const QDate lauf = kHeute.addDays(5);
    // Where a case meets several conditions, its expected colour fixes which rule wins; reordering
    // the rules in OPStatusStil shows up here. The last three cases keep their overdue dates and
    // still expect no colour, because the status is no longer O.
    const std::vector<Fall> faelle = {
        {"ohne Valuta blau, auch nicht fällig und mit Mahnbescheid",
         mit(forderung(),
             [](op::OPStatusDaten& d) {
                 // Without a value date, Blau wins over both the later due date and the
                 // Mahnbescheid set here.
                 d.Valuta = {};
                 d.NettoDatum = kHeute.addDays(20);
                 d.Mahnbescheid = true;
             }),
         false,
         {},
         OPStatusFarbe::Blau,
         "kein Zahlungsziel vorhanden"},
        {"heute fällig zählt als fällig",
         mit(forderung(), [](op::OPStatusDaten& d) { d.NettoDatum = kHeute; }),
         false,
         {},
         OPStatusFarbe::Rot,
         "fällig"},
        {"nicht fällig, Skonto vorbei",
         mit(forderung(),
             [](op::OPStatusDaten& d) {
                 d.NettoDatum = kHeute.addDays(1);
                 // The expired discount counts only together with discount days: with 7 days the
                 // colour is Gruen, while the next case has the same dates without them and gets
                 // Limone.
                 d.SkontoTage = 7;
                 d.SkontoDatum = kHeute.addDays(-1);
             }),
         false,
         {},
         OPStatusFarbe::Gruen,
         "nicht fällig, Skontofrist abgelaufen"},
        {"nicht fällig, Skontodatum ohne Skontotage",
         mit(forderung(),
             [](op::OPStatusDaten& d) {
                 d.NettoDatum = kHeute.addDays(1);
                 d.SkontoDatum = kHeute.addDays(-1);
             }),
         false,
         {},
         OPStatusFarbe::Limone,
         "nicht fällig"},
        {"Kreditkarte",
         mit(forderung(), [](op::OPStatusDaten& d) { d.Bankeinzug = 2; }),
         false,
         {},
         OPStatusFarbe::Fuchsia,
         "Kreditkarte"},
        {"Bankeinzug 4 lässt den Hinweis",
         mit(forderung(), [](op::OPStatusDaten& d) { d.Bankeinzug = 4; }),
         false,
         {},
         OPStatusFarbe::Fuchsia,
         std::nullopt},
        {"Mahnbescheid vor gesperrter Mahnung",
         mit(forderung(),
             [](op::OPStatusDaten& d) {
                 d.Mahnbescheid = true;
                 d.MahnStatus = QStringLiteral("L");
             }),
         false,
         {},
         OPStatusFarbe::Aqua,
         "Mahnbescheid"},
        {"alle Mahnungen geschrieben",
         mit(forderung(),
             [](op::OPStatusDaten& d) {
                 // Reaching the maximum is enough: 2 of 2 reminders written already gives Gelb.
                 d.MaxAnzahlMahnungen = 2;
                 d.Mahnungen = 2;
             }),
         false,
         {},
         OPStatusFarbe::Gelb,
         "keine (weitere) Mahnung"},
        {"Mahnstopp der Adresse",
         mit(forderung(), [](op::OPStatusDaten& d) { d.MahnStatus = QStringLiteral("L"); }),
         false,
         {},
         OPStatusFarbe::Grau,
         "nicht weiter Anmahnen in Adresse"},
        {"Freigabe verweigert",
         mit(verbindlichkeit(), [](op::OPStatusDaten& d) { d.Freigabe = 2; }),
         false,
         {},
         OPStatusFarbe::Grau,
         "Freigabe verweigert"},
        {"wartet auf Freigabe vor fehlender Valuta",
         mit(verbindlichkeit(),
             [](op::OPStatusDaten& d) {
                 // The pending release is decided before the missing value date, which would
                 // otherwise lead to Blau as in the first case.
                 d.Freigabe = 1;
                 d.Valuta = {};
             }),
         false,
         {},
         OPStatusFarbe::Aqua,
         "wartet auf Freigabe"},
        {"mit Scheck beglichen",
         mit(verbindlichkeit(), [](op::OPStatusDaten& d) { d.Aktion = 5; }),
         false,
         {},
         OPStatusFarbe::Fuchsia,
         "wurde mit Scheck beglichen"},
        {"Verbindlichkeit noch nicht fällig",
         mit(verbindlichkeit(), [](op::OPStatusDaten& d) { d.NettoDatum = kHeute.addDays(3); }),
         false,
         {},
         OPStatusFarbe::Limone,
         "noch nicht fällig"},
        {"Verbindlichkeit wartet auf Überweisung",
         mit(verbindlichkeit(), [](op::OPStatusDaten& d) { d.Bankeinzug = 1; }),
         false,
         {},
         OPStatusFarbe::Rot,
         "fällig, wartet auf Überweisung"},
        {"Einzug: bis zum Laufdatum fällig, ohne Valuta",
         mit(forderung(),
             [&](op::OPStatusDaten& d) {
                 // The missing value date does not turn the cell blue in the debit view. What
                 // counts is NaechsteFaelligkeit against the run date, the day itself included;
                 // one day later, in the next case, gives Limone although NettoDatum is still in
                 // the past.
                 d.Valuta = {};
                 d.NaechsteFaelligkeit = lauf;
             }),
         true, lauf, OPStatusFarbe::Rot, "fällig"},
        {"Einzug: nach dem Laufdatum",
         mit(forderung(), [&](op::OPStatusDaten& d) { d.NaechsteFaelligkeit = lauf.addDays(1); }),
         true, lauf, OPStatusFarbe::Limone, "nicht fällig"},
        {"Überweisung: außerhalb Skonto",
         mit(verbindlichkeit(),
             [&](op::OPStatusDaten& d) {
                 // Net due on 25 March, ten days after the run, but the discount ended on 14
                 // March, one day before it. That gives Gelb even with SkontoTage left unset,
                 // unlike the receivable in the normal view.
                 d.NettoDatum = lauf.addDays(10);
                 d.SkontoDatum = lauf.addDays(-1);
             }),
         true, lauf, OPStatusFarbe::Gelb, "außerhalb Skonto"},
        {"Überweisung: netto am Laufdatum",
         mit(verbindlichkeit(), [&](op::OPStatusDaten& d) { d.NettoDatum = lauf; }), true, lauf,
         OPStatusFarbe::Rot, "fällig"},
        {"erledigt ungefärbt",
         mit(forderung(), [](op::OPStatusDaten& d) { d.Status = QStringLiteral("E"); }),
         false,
         {},
         OPStatusFarbe::Keine,
         "erledigt"},
        {"storniert ungefärbt, auch im Einzug",
         mit(verbindlichkeit(), [](op::OPStatusDaten& d) { d.Status = QStringLiteral("S"); }), true,
         lauf, OPStatusFarbe::Keine, "storniert"},
        {"Gutschrift ohne Hinweis",
         mit(forderung(), [](op::OPStatusDaten& d) { d.Status = QStringLiteral("G"); }),
         false,
         {},
         OPStatusFarbe::Keine,
         std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Today and the run date go in separately, since the normal view measures due dates
        // against the first and the debit view against the second.
        const op::OPStatusZelle z = op::OPStatusStil(f.daten, kHeute, f.einzug, f.lauf);
        EXPECT_EQ(z.farbe, f.farbe);
        EXPECT_EQ(z.hinweis, f.hinweis);
    }
}

TEST(OPStatusStilTest, FarbenAlsRgb) {
    // Red sits in the highest byte and blue in the lowest, so swapped channels would fail on Rot
    // and Blau. Limone and Gruen differ only in the strength of green, 0xFF against 0x80. Keine
    // has no entry here, so its value is not pinned.
    const std::vector<std::pair<OPStatusFarbe, unsigned>> farben = {
        {OPStatusFarbe::Rot, 0xFF0000},     {OPStatusFarbe::Limone, 0x00FF00},
        {OPStatusFarbe::Gruen, 0x008000},   {OPStatusFarbe::Blau, 0x0000FF},
        {OPStatusFarbe::Fuchsia, 0xFF00FF}, {OPStatusFarbe::Aqua, 0x00FFFF},
        {OPStatusFarbe::Gelb, 0xFFFF00},    {OPStatusFarbe::Grau, 0x808080}};
    for (const auto& [farbe, rgb] : farben)
        EXPECT_EQ(op::statusFarbeRgb(farbe), rgb);
}

}  // namespace
