#include "worktime/SettleWalk.h"
#include "worktime/tests/SettleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vx::worktime::test {
namespace {

struct DayBalance {
    int day;
    int g;
    int u;
};

TEST(SettleWalkTest, AprilDayByDay) {
    const SettleInput in = April2024();
    const SettleResult r = SettleWalk(in);
    ASSERT_FALSE(r.abort) << r.abort->message().toStdString();
    const DayBalance expected[] = {
        {1, 600, 600},  {2, 570, 600},  {3, 570, 600},  {4, 585, 600},  {5, 670, 620},
        {8, 670, 620},  {9, 670, 620},  {10, 550, 620}, {11, 550, 620}, {12, 700, 718},
        {13, 700, 943}, {15, 700, 943}, {16, 850, 943}, {17, 490, 943}, {18, 490, 943},
        {19, 490, 853}, {22, 490, 853}, {23, 550, 853}, {24, 550, 853}, {25, 550, 853},
        {26, 550, 853}, {29, 550, 853}, {30, 550, 853},
    };
    for (const DayBalance& e : expected) {
        SCOPED_TRACE(e.day);
        const auto b = balancesOf(r, lastOfDay(in, april(e.day)));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->gleitZeit, e.g);
        EXPECT_EQ(b->ueberStunden, e.u);
    }
    // Every record got its balances.
    EXPECT_EQ(r.balances.size(), in.records.size() - 1);

    const auto leave8 = balancesOf(r, lastOfDay(in, april(8)));
    EXPECT_EQ(leave8->urlaubVorjahr, 0);
    EXPECT_EQ(leave8->urlaubGenommen, 3);
    EXPECT_EQ(leave8->urlaub, 25);
    const auto end = balancesOf(r, lastOfDay(in, april(30)));
    EXPECT_EQ(end->urlaub, 24.5);
    EXPECT_EQ(end->urlaubVorjahr, 0);
    EXPECT_EQ(end->urlaubGenommen, 3.5);
    EXPECT_FALSE(r.settlement);
}

struct BookingCase {
    Verrechnung art;
    int minutes;
    Opt zeitVon;
    Opt zeitBis;
    int g;
    int u;
};

SettleInput bookingRun(const QDate& abrDatum) {
    SettleInput in = April2024();
    in.buchen = true;
    in.abrDatum = abrDatum;
    in.abrMonat = 4;
    in.abrJahr = 2024;
    return in;
}

TEST(SettleWalkTest, BookingChoicesOnTheMonthEnd) {
    const BookingCase cases[] = {
        {Verrechnung::StandardNachGrenzen, 0, std::nullopt, -853, 550, 0},
        {Verrechnung::UeberstundenAufGleitzeit, 300, 300, -853, 850, 0},
        {Verrechnung::GleitzeitAusbezahlen, 300, -300, -853, 250, 0},
        {Verrechnung::GrenzenIgnorieren, 0, std::nullopt, -853, 550, 0},
        {Verrechnung::KeineAenderung, 0, std::nullopt, std::nullopt, 550, 853},
    };
    for (const BookingCase& c : cases) {
        SCOPED_TRACE(int(c.art));
        const SettleInput in = bookingRun(april(30));
        std::vector<BookingPoint> asked;
        QStringList errors;
        SettleDialogs dialogs{[&](const QString& e) { errors << e; },
                              [&](const BookingPoint& p) {
                                  asked.push_back(p);
                                  return std::optional(BookingChoice{c.art, c.minutes});
                              }};
        const SettleResult r = SettleWalk(in, dialogs);
        ASSERT_FALSE(r.abort);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].datum, april(30));
        EXPECT_EQ(asked[0].gleitZeit, 550);
        EXPECT_EQ(asked[0].ueberStunden, 853);
        EXPECT_FALSE(asked[0].datensaetzeFehlen);
        ASSERT_TRUE(r.settlement);
        EXPECT_EQ(r.settlement->datum, april(30));
        EXPECT_EQ(r.settlement->zeitVon, c.zeitVon);
        EXPECT_EQ(r.settlement->zeitBis, c.zeitBis);
        EXPECT_EQ(r.settlement->balances.gleitZeit, c.g);
        EXPECT_EQ(r.settlement->balances.ueberStunden, c.u);
        EXPECT_EQ(r.settlement->balances.urlaub, 24.5);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    }
}

TEST(SettleWalkTest, BookingCutsAndFillsByTheLimits) {
    // Above the upper limit whole units are cut; below the lower one overtime fills the gap.
    struct Case {
        int extraG;
        Opt zeitVon;
        int g;
    } cases[] = {{1000 - 550, -360, 640}, {-650, 100, 0}, {-1500, 853, -97}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraG);
        SettleInput in = bookingRun(april(30));
        in.limits[0].grenzeOben = 10;
        in.records.push_back(rec(april(30), "6", std::abs(c.extraG), c.extraG > 0 ? 1 : 0));
        in.stored.push_back({});
        SettleDialogs dialogs{{},
                              [](const BookingPoint&) { return std::optional(BookingChoice{}); }};
        const SettleResult r = SettleWalk(in, dialogs);
        ASSERT_TRUE(r.settlement);
        EXPECT_EQ(r.settlement->zeitVon, c.zeitVon);
        EXPECT_EQ(r.settlement->zeitBis, -853);
        EXPECT_EQ(r.settlement->balances.gleitZeit, c.g);
    }
}

TEST(SettleWalkTest, LimitsWithoutAUnitAreToldOrWithoutLimitsKeepTheOvertime) {
    // A limit without a unit is told and the overtime cleared all the same; no limits at all
    // leave both balances.
    struct Case {
        Opt grenzeUnten, grenzeOben;
        const char* error;
        Opt zeitBis;
        int u;
    } cases[] = {{0, 20, "Arbeitszeit-Grenzen: Keine Verwertungseinheit angegeben!", -853, 0},
                 {std::nullopt, std::nullopt, nullptr, std::nullopt, 853}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "no limits");
        SettleInput in = bookingRun(april(30));
        in.limits[0].verwertungsEinheit = std::nullopt;
        in.limits[0].grenzeUnten = c.grenzeUnten;
        in.limits[0].grenzeOben = c.grenzeOben;
        QStringList errors;
        SettleDialogs dialogs{[&](const QString& e) { errors << e; },
                              [](const BookingPoint&) { return std::optional(BookingChoice{}); }};
        const SettleResult r = SettleWalk(in, dialogs);
        EXPECT_EQ(errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
        ASSERT_TRUE(r.settlement);
        EXPECT_EQ(r.settlement->zeitVon, std::nullopt);
        EXPECT_EQ(r.settlement->zeitBis, c.zeitBis);
        EXPECT_EQ(r.settlement->balances.gleitZeit, 550);
        EXPECT_EQ(r.settlement->balances.ueberStunden, c.u);
    }
}

TEST(SettleWalkTest, BookingAfterTheDaysLastRecordOfAnyKind) {
    SettleInput in = bookingRun(april(19));
    SettleDialogs dialogs{{}, [](const BookingPoint&) { return std::optional(BookingChoice{}); }};
    const SettleResult r = SettleWalk(in, dialogs);
    ASSERT_TRUE(r.settlement);
    EXPECT_EQ(r.settlement->zeitBis, -853);
    EXPECT_EQ(r.settlement->balances.ueberStunden, 0);
    // Later records carry on from the booked balances.
    EXPECT_EQ(balancesOf(r, lastOfDay(in, april(23)))->ueberStunden, 0);

    // A recompute that meets the settlement record applies it again.
    SettleInput again = April2024();
    const std::size_t at = lastOfDay(again, april(19)) + 1;
    again.records.insert(again.records.begin() + at,
                         rec(april(19), "9", std::nullopt, r.settlement->zeitBis));
    again.stored.insert(again.stored.begin() + at, r.settlement->balances);
    for (const RecordBalances& b : r.balances)
        again.stored[b.index < at ? b.index : b.index + 1] = b.balances;
    again.abDatum = april(15);
    const SettleResult re = SettleWalk(again);
    ASSERT_FALSE(re.abort);
    EXPECT_EQ(balancesOf(re, at)->ueberStunden, 0);
    EXPECT_EQ(balancesOf(re, at)->gleitZeit, 490);
    EXPECT_EQ(balancesOf(re, lastOfDay(again, april(30)))->gleitZeit, 550);
    EXPECT_EQ(balancesOf(re, lastOfDay(again, april(30)))->ueberStunden, 0);
}

TEST(SettleWalkTest, MissingDayIsAnnouncedAndNoBooksNothing) {
    SettleInput in = bookingRun(april(30));
    const std::size_t at = lastOfDay(in, april(22));
    in.records.erase(in.records.begin() + at);
    in.stored.erase(in.stored.begin() + at);
    QStringList errors;
    std::vector<BookingPoint> asked;
    SettleDialogs dialogs{[&](const QString& e) { errors << e; },
                          [&](const BookingPoint& p) {
                              asked.push_back(p);
                              return std::optional<BookingChoice>();
                          }};
    const SettleResult r = SettleWalk(in, dialogs);
    EXPECT_EQ(errors, QStringList{"22.04.2024 Datensatz fehlt!"});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].datensaetzeFehlen);
    EXPECT_FALSE(r.settlement);
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(balancesOf(r, lastOfDay(in, april(23)))->gleitZeit, 550);
}

TEST(SettleWalkTest, BookingOnADayWithoutRecordsAfterTheLast) {
    SettleInput in = bookingRun(april(30));
    in.records.pop_back();
    in.stored.pop_back();
    QStringList errors;
    SettleDialogs dialogs{[&](const QString& e) { errors << e; },
                          [](const BookingPoint&) { return std::optional(BookingChoice{}); }};
    const SettleResult r = SettleWalk(in, dialogs);
    EXPECT_EQ(errors, QStringList{"30.04.2024 Datensatz fehlt!"});
    ASSERT_TRUE(r.settlement);
    EXPECT_EQ(r.settlement->datum, april(30));
}

TEST(SettleWalkTest, LeaveYearChangesOnTheFirstOfJanuaryWithItsContract) {
    SettleInput in = ModelSet();
    in.contracts.push_back(Contract{QDate(2025, 1, 1), 20, QStringLiteral("VOLL"),
                                    QStringLiteral("ZUS"), QStringLiteral("GR")});
    in.records = {rec(QDate(2024, 12, 20), "1"),
                  rec(QDate(2025, 1, 2), "4", hms(8, 0), hms(16, 30))};
    in.stored = {Balances{0, 0, 4.5, 0, 25.5}, {}};
    in.abDatum = QDate(2024, 12, 21);
    const SettleResult r = SettleWalk(in);
    ASSERT_FALSE(r.abort);
    const auto b = balancesOf(r, 1);
    EXPECT_EQ(b->urlaub, 20);
    EXPECT_EQ(b->urlaubVorjahr, 4.5);
    EXPECT_EQ(b->urlaubGenommen, 0);
}

TEST(SettleWalkTest, GeneralDaysOfTheKinds) {
    // A general flexitime day takes its target once, with or without an employee record; a paid
    // general day reads its half-day mark only from an absence of that day.
    struct Case {
        const char* code;
        std::vector<WorkRecord> onDay;
        int gAfter04;
        const char* abort;
    } cases[] = {
        {"GZ", {}, 585 - 480, ""},
        {"GZ", {rec(april(3), "2", 1, 0)}, 585 - 480, ""},
        {"BZ", {rec(april(3), "4", hms(8, 0), hms(12, 0))}, 585, ""},
        {"BZ", {rec(april(3), "6", 30, 1)}, 615, ""},
        {"BZ",
         {rec(april(3), "3", 1, 1, "UR")},
         0,
         "03.04.2024: Keine halben Fehltage des Typs \"bezahlt\" erlaubt.\rBuchen nicht möglich!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.onDay.size()));
        SettleInput in = April2024();
        WorkRecord g = rec(april(3), "8", 2, 0, c.code);
        g.benutzerId = 0;
        in.general.push_back(g);
        const std::size_t at = lastOfDay(in, april(3));
        in.records.erase(in.records.begin() + at);
        in.records.insert(in.records.begin() + at, c.onDay.begin(), c.onDay.end());
        in.stored.resize(in.records.size());
        const SettleResult r = SettleWalk(in);
        if (*c.abort) {
            ASSERT_TRUE(r.abort);
            EXPECT_EQ(r.abort->message(), QString::fromUtf8(c.abort));
            continue;
        }
        ASSERT_FALSE(r.abort) << r.abort->message().toStdString();
        EXPECT_EQ(balancesOf(r, lastOfDay(in, april(4)))->gleitZeit, c.gAfter04);
    }
}

TEST(SettleWalkTest, SurchargesWeighExactlyToEven) {
    struct Case {
        double percent;
        int minutes;
        int weighted;
    } cases[] = {{10, 55, 60}, {15, 50, 58}, {50, 45, 68}, {50, 15, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        SettleInput in = ModelSet();
        in.surcharges[0].zuschlag[1] = c.percent;
        in.records = {rec(april(12), "1"), rec(april(13), "4", hms(7, 0), hms(7, c.minutes))};
        in.stored = {Balances{}, {}};
        in.abDatum = april(13);
        const SettleResult r = SettleWalk(in);
        ASSERT_FALSE(r.abort);
        EXPECT_EQ(balancesOf(r, 1)->ueberStunden, c.weighted);
    }
}

TEST(SettleWalkTest, AbortsKeepTheLaterRecords) {
    struct Case {
        const char* name;
        std::function<void(SettleInput&)> change;
        const char* message;
        int lastDayWritten;
    } cases[] = {
        {"two absences",
         [](SettleInput& in) {
             const std::size_t at = lastOfDay(in, april(17));
             in.records.insert(in.records.begin() + at + 1, rec(april(17), "3", 1, 1, "UR"));
         },
         "17.04.2024: Nur eine Fehltags-Buchung je Kalendertag erlaubt.\rBuchen nicht möglich!",
         17},
        {"no opening record", [](SettleInput& in) { in.abDatum = QDate(2024, 3, 30); },
         "30.03.2024: Eröfnungs-Satz fehlt.\rBuchen nicht möglich!", 0},
        {"missing model", [](SettleInput& in) { in.models.pop_back(); },
         "15.04.2024: Die Arbeitszeiten \"TEIL\" konnten nicht geladen werden.\rBuchen nicht "
         "möglich!",
         13},
        {"fourth factor",
         [](SettleInput& in) {
             SurchargeModel s = in.surcharges[0];
             s.ida = QStringLiteral("ZUS2");
             s.zuschlag[0] = 10;
             in.surcharges.push_back(s);
             in.contracts.back().zuschlagIDa = QStringLiteral("ZUS2");
         },
         "15.04.2024: Es können maximal 3 unterschiedliche Überstunden-Zuschlagswerte "
         "verarbeitet werden.\rBuchen nicht möglich!",
         13},
        {"unknown code",
         [](SettleInput& in) { in.records[lastOfDay(in, april(8))].meldeCodeIDa = "XX"; },
         "08.04.2024:  Fehltage  Melde-Code \"XX\" nicht gefunden.\rBuchen nicht möglich!", 5},
        {"not enough leave",
         [](SettleInput& in) {
             in.records.insert(in.records.begin() + lastOfDay(in, april(10)) + 1,
                               rec(april(10), "5", 60, 0));
         },
         "10.04.2024: Kein ausreichender Urlaub zum Abbuchen vorhanden.\rBuchen nicht möglich!",
         10},
        {"record without kind on the start date",
         [](SettleInput& in) { in.records.insert(in.records.begin() + 1, rec(april(1), "")); },
         "01.04.2024: .\rBuchen nicht möglich!", 0},
        {"opening record inside",
         [](SettleInput& in) {
             in.records.insert(in.records.begin() + lastOfDay(in, april(11)) + 1,
                               rec(april(12), "1"));
         },
         "12.04.2024: Eröffnungs-Satz im Buchungszeitraum gefunden.\rBuchen nicht möglich!", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleInput in = April2024();
        c.change(in);
        in.stored.resize(in.records.size());
        const SettleResult r = SettleWalk(in);
        ASSERT_TRUE(r.abort);
        EXPECT_EQ(r.abort->message(), QString::fromUtf8(c.message));
        for (const RecordBalances& b : r.balances)
            EXPECT_LE(in.records[b.index].datum, april(c.lastDayWritten));
        const bool reachedLastDay =
            std::any_of(r.balances.begin(), r.balances.end(), [&](const RecordBalances& b) {
                return in.records[b.index].datum == april(c.lastDayWritten);
            });
        EXPECT_EQ(reachedLastDay, c.lastDayWritten > 0);
        EXPECT_EQ(r.balances.empty(), c.lastDayWritten == 0);
    }
}

TEST(SettleWalkTest, LeaveOnCreditGoesNegativeAndIsTakenFromTheNextYear) {
    SettleInput in = ModelSet();
    in.urlaubsKredit = true;
    in.records = {rec(QDate(2024, 12, 20), "1"), rec(QDate(2024, 12, 23), "5", 10, 0),
                  rec(QDate(2025, 1, 2), "4", hms(8, 0), hms(16, 30))};
    in.stored = {Balances{0, 0, 2, 1, 27}, {}, {}};
    in.abDatum = QDate(2024, 12, 21);
    const SettleResult r = SettleWalk(in);
    ASSERT_FALSE(r.abort);
    // 5 days: 1 from the previous year, 4 of the 2 left; a booking is not counted as taken.
    EXPECT_EQ(*balancesOf(r, 1), (Balances{0, 0, -2, 0, 27}));
    EXPECT_EQ(*balancesOf(r, 2), (Balances{0, 0, 28, 0, 0}));
}

TEST(SettleWalkTest, PendingRecomputeDateStartsEarlier) {
    SettleInput in = April2024();
    in.abDatum = april(20);
    in.neuBerechnenAb = april(1);
    const SettleResult r = SettleWalk(in);
    ASSERT_FALSE(r.abort);
    EXPECT_EQ(balancesOf(r, lastOfDay(in, april(2)))->gleitZeit, 570);
}

}  // namespace
}  // namespace vx::worktime::test
