#include "documents/contracts/VertragslaufEingaben.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::documents;

TEST(VertragslaufEingabenTest, EachEntryIsCheckedInTurn) {
    const QDate heute(2026, 5, 20);
    const QString bis100 = heute.addDays(100).toString(QStringLiteral("dd.MM.yyyy"));
    const QString bis101 = heute.addDays(101).toString(QStringLiteral("dd.MM.yyyy"));
    const QString vor101 = heute.addDays(-101).toString(QStringLiteral("dd.MM.yyyy"));
    struct Fall {
        const char* name;
        VertragslaufEingaben e;
        std::optional<VertragslaufFehler::Feld> feld;
        const char* text;
    } faelle[] = {
        {"100 days ahead", {bis100, "", "", 0, false, false, ""}, std::nullopt, ""},
        {"101 days ahead",
         {bis101, "", "", 0, false, false, ""},
         VertragslaufFehler::Datum,
         "Inakzeptables Datum für die Erstellung!"},
        {"101 days back",
         {vor101, "", "", 0, false, false, ""},
         VertragslaufFehler::Datum,
         "Inakzeptables Datum für die Erstellung!"},
        {"no date",
         {"", "", "", 0, false, false, ""},
         VertragslaufFehler::Datum,
         "Inakzeptables Datum für die Erstellung!"},
        {"document date too far",
         {"20.05.2026", bis101, "", 0, false, false, ""},
         VertragslaufFehler::BelegDatum,
         "Inakzeptables Belegdatum!"},
        {"valuta no number",
         {"20.05.2026", "", "zehn", 0, false, false, ""},
         VertragslaufFehler::Valuta,
         "Ungültige Angabe für Valuta!"},
        {"valuta 101",
         {"20.05.2026", "", "101", 0, false, false, ""},
         VertragslaufFehler::Valuta,
         "Inakzeptabler Wert für Valuta!"},
        {"valuta -1",
         {"20.05.2026", "", "-1", 0, false, false, ""},
         VertragslaufFehler::Valuta,
         "Inakzeptabler Wert für Valuta!"},
        {"no processing",
         {"20.05.2026", "", "", -1, false, false, ""},
         VertragslaufFehler::Verarbeitung,
         "Gebens Sie die Stufen der Verarbeitung an!"},
    };
    for (const Fall& f : faelle) {
        const auto r = vertragslaufEingabenPruefen(f.e, heute);
        const auto* fehler = std::get_if<VertragslaufFehler>(&r);
        if (!f.feld) {
            EXPECT_EQ(fehler, nullptr) << f.name;
            continue;
        }
        ASSERT_NE(fehler, nullptr) << f.name;
        EXPECT_EQ(fehler->feld, *f.feld) << f.name;
        EXPECT_EQ(fehler->text, QString::fromUtf8(f.text)) << f.name;
    }
}

TEST(VertragslaufEingabenTest, TheChoicesOfAnAcceptedRun) {
    VertragslaufEingaben e{"1.6.2026", "", " 14 ", 3, true, true, "RECH"};
    auto r = vertragslaufEingabenPruefen(e, QDate(2026, 5, 20));
    ASSERT_TRUE(std::holds_alternative<VertragslaufWahl>(r));
    VertragslaufWahl w = std::get<VertragslaufWahl>(r);
    EXPECT_EQ(w.Bis, QDate(2026, 6, 1));
    EXPECT_FALSE(w.BelegDatum);
    EXPECT_EQ(w.Valuta, 14);
    EXPECT_EQ(w.Verarbeitung, 3);
    EXPECT_TRUE(w.AbHeute);
    EXPECT_TRUE(w.AltDruck);
    EXPECT_EQ(w.Druck, QStringLiteral("RECH"));
    // A document date makes "from today" meaningless; no valuta is none.
    e.belegDatum = QStringLiteral("25.05.2026");
    e.valuta.clear();
    e.altDruck = false;
    w = std::get<VertragslaufWahl>(vertragslaufEingabenPruefen(e, QDate(2026, 5, 20)));
    EXPECT_EQ(w.BelegDatum, QDate(2026, 5, 25));
    EXPECT_FALSE(w.AbHeute);
    EXPECT_EQ(w.Valuta, -1);
    EXPECT_FALSE(w.AltDruck);
}

}  // namespace
