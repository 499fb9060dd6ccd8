// The search text under each order of the open-items list, as the key it goes to.
#include "accounting/openitems/OPSuche.h"

#include "core/tools/Clock.h"

#include <gtest/gtest.h>

namespace {

namespace op = vx::accounting::openitems;
using vx::accounting::records::OPArt;

TEST(OPSucheTest, SchluesselJeSortierungUndAnsicht) {
    const vx::core::FixedClock clock(QDate(2026, 6, 20));
    const QDate heute(2026, 6, 20);
    struct Fall {
        OPArt art;
        int sortierung;
        bool einzug;
        const char* text;
        std::optional<QVariantList> schluessel;
        std::optional<QString> neuerText;
    };
    const Fall faelle[] = {
        // A payable's number: this year's, or year and number however they are parted.
        {OPArt::Verbindlichkeit, 4, false, "27", QVariantList{"V", 2026, 27}, {}},
        {OPArt::Verbindlichkeit, 4, false, "2003/27", QVariantList{"V", 2003, 27}, {}},
        {OPArt::Verbindlichkeit, 4, false, "2003-27", QVariantList{"V", 2003, 27}, {}},
        {OPArt::Verbindlichkeit, 4, false, "2003 27", QVariantList{"V", 2003, 27}, {}},
        {OPArt::Verbindlichkeit, 4, false, "abc", {}, {}},
        {OPArt::Verbindlichkeit, 4, false, "2003/2x", {}, {}},
        // A receivable's number, account or address: a text that is no number counts as 0.
        {OPArt::Forderung, 4, false, "27", QVariantList{"O", 27}, {}},
        {OPArt::Forderung, 4, false, "abc", QVariantList{"O", 0}, {}},
        {OPArt::Forderung, 0, false, "10001", QVariantList{"O", "E", 10001}, {}},
        {OPArt::Forderung, 2, false, "abc", QVariantList{"O", "E", 0}, {}},
        {OPArt::Forderung, 2, true, "1001", QVariantList{"O", "K", 1001}, {}},
        // Texts as they are typed.
        {OPArt::Forderung, 1, false, "MEIER", QVariantList{"O", "E", "MEIER"}, {}},
        {OPArt::Verbindlichkeit, 3, false, "R-17", QVariantList{"V", "E", "R-17"}, {}},
        // A due date is rewritten as the date it was read as.
        {OPArt::Forderung, 5, false, "3.4.", QVariantList{"O", "E", QDate(2027, 4, 3)},
         QStringLiteral("03.04.2027")},
        {OPArt::Forderung, 5, false, "3.4.2026", QVariantList{"O", "E", QDate(2026, 4, 3)},
         QStringLiteral("03.04.2026")},
        {OPArt::Forderung, 5, false, "morgen?", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " order " + std::to_string(f.sortierung));
        op::OPListenAnsicht a;
        a.art = f.art;
        a.status = QLatin1Char('E');
        a.einzug = f.einzug;
        a.einzugArt = QLatin1Char('K');
        a.sortierung = f.sortierung;
        const op::OPSuchSchluessel s = op::suchSchluessel(a, QString::fromUtf8(f.text), heute);
        EXPECT_EQ(s.schluessel, f.schluessel);
        EXPECT_EQ(s.neuerText, f.neuerText);
    }
}

TEST(OPSucheTest, NurErledigteUndStornierteNachKontoGehenZumLetzten) {
    struct Fall {
        char status;
        int sortierung;
        bool weiter;
    };
    for (const Fall& f : {Fall{'E', 0, true}, Fall{'S', 1, true}, Fall{'E', 2, true},
                          Fall{'E', 3, false}, Fall{'E', 5, false}, Fall{'O', 0, false}}) {
        op::OPListenAnsicht a;
        a.status = QLatin1Char(f.status);
        a.sortierung = f.sortierung;
        EXPECT_EQ(op::sucheGehtZumLetztenDesKontos(a), f.weiter) << f.status << f.sortierung;
    }
    EXPECT_EQ(op::kontoFeld(0), "DebKredKonto");
    EXPECT_EQ(op::kontoFeld(1), "AdresseID");
}

}  // namespace
