#include "worktime/tests/SettleFixture.h"

namespace vx::worktime::test {

int hms(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

QDate april(int day) {
    return QDate(2024, 4, day);
}

WorkRecord rec(const QDate& d, const char* kind, Opt von, Opt bis, const char* code) {
    return WorkRecord{1, d, QString::fromLatin1(kind), von, bis, QString::fromLatin1(code)};
}

namespace {

TimeModel weekModel(const char* id, int soll, bool withBreak) {
    TimeModel m;
    m.ida = QString::fromLatin1(id);
    for (int d = 0; d < 7; ++d)
        m.soll[d] = 0;
    for (int d = 0; d < 5; ++d) {
        m.soll[d] = soll;
        m.gleitVon[d] = 7 * 60;
        m.gleitBis[d] = 19 * 60;
        m.kernVon[d] = 9 * 60;
        m.kernBis[d] = 15 * 60;
        if (withBreak) {
            m.pause1Von[d] = 12 * 60;
            m.pause1Bis[d] = 12 * 60 + 30;
        }
    }
    return m;
}

}  // namespace

SettleInput ModelSet() {
    SettleInput in;
    in.models = {weekModel("VOLL", 480, true), weekModel("TEIL", 360, false)};
    RoundingRule r;
    r.datumAb = QDate(2024, 1, 1);
    r.zeitVonArt = 1;
    r.zeitVonWertIG = 15;
    r.zeitVonWertAG = 5;
    r.zeitBisArt = 2;
    r.zeitBisWertIG = 15;
    r.zeitBisWertAG = 5;
    r.pauseVonArt = 1;
    r.pauseVonWert = 5;
    r.pauseBisArt = 2;
    r.pauseBisWert = 5;
    r.rundenAnfang = 0;
    r.rundenEnde = 0;
    in.rules = {r};
    SurchargeModel s;
    s.ida = QStringLiteral("ZUS");
    s.zeitBis[0] = 6 * 60;
    s.zeitAb[0] = 20 * 60;
    s.zuschlag[0] = 25;
    s.zeitAb[1] = 0;
    s.zuschlag[1] = 50;
    s.zeitAb[2] = 0;
    s.zuschlag[2] = 100;
    in.surcharges = {s};
    in.limits = {Limits{QStringLiteral("GR"), 1, 0, 20, 60}};
    in.codes = {ReportCode{QStringLiteral("FT"), QStringLiteral("Feiertag"), 4},
                ReportCode{QStringLiteral("UR"), QStringLiteral("Urlaub"), 1},
                ReportCode{QStringLiteral("BZ"), QStringLiteral("bezahlt"), 2},
                ReportCode{QStringLiteral("NB"), QStringLiteral("unbezahlt"), 3},
                ReportCode{QStringLiteral("GZ"), QStringLiteral("Gleitzeit"), 5}};
    in.contracts = {Contract{QDate(2024, 1, 1), 30, QStringLiteral("VOLL"), QStringLiteral("ZUS"),
                             QStringLiteral("GR")}};
    return in;
}

SettleInput April2024() {
    SettleInput in = ModelSet();
    in.contracts.push_back(Contract{april(15), 30, QStringLiteral("TEIL"), QStringLiteral("ZUS"),
                                    QStringLiteral("GR")});
    WorkRecord ft = rec(april(1), "8", 2, 0, "FT");
    ft.benutzerId = 0;
    in.general = {ft};
    const auto work = [](int day, int von, Opt bis) { return rec(april(day), "4", von, bis); };
    in.records = {
        rec(QDate(2024, 3, 31), "1"),
        work(1, hms(8, 0), hms(12, 0)),
        work(2, hms(7, 52, 10), hms(16, 7, 40)),
        work(3, hms(8, 0), hms(16, 30)),
        work(4, hms(7, 37, 29), hms(16, 30)),
        work(5, hms(6, 40), hms(12, 2)),
        work(5, hms(12, 31, 30), hms(17, 10, 20)),
        rec(april(8), "3", 2, 0, "UR"),
        rec(april(9), "3", 1, 1, "UR"),
        work(9, hms(8, 0), hms(12, 0)),
        work(10, hms(8, 0), hms(16, 30)),
        rec(april(10), "6", 120, 0),
        work(11, hms(8, 0), hms(16, 30)),
        work(12, hms(5, 30), hms(18, 0)),
        work(13, hms(7, 0), hms(9, 30)),
        work(15, hms(8, 0), hms(14, 0)),
        work(16, hms(8, 0), hms(16, 30)),
        rec(april(17), "3", 2, 0, "GZ"),
        rec(april(18), "3", 1, 1, "NB"),
        work(18, hms(8, 0), hms(11, 0)),
        work(19, hms(8, 0), hms(14, 0)),
        rec(april(19), "7", 90, 0),
        work(22, hms(8, 0), hms(14, 0)),
        work(23, hms(7, 0), hms(14, 0)),
        work(24, hms(8, 0), hms(12, 0)),
        work(24, hms(12, 30), std::nullopt),
        work(25, hms(8, 0), hms(14, 0)),
        work(26, hms(8, 0), hms(14, 0)),
        work(29, hms(8, 0), hms(14, 0)),
        work(30, hms(8, 0), hms(14, 0)),
    };
    in.stored.assign(in.records.size(), Balances{});
    in.stored[0] = Balances{600, 120, 25, 1, 2};
    in.abDatum = april(1);
    return in;
}

std::size_t lastOfDay(const SettleInput& in, const QDate& d) {
    std::size_t found = in.records.size();
    for (std::size_t i = 0; i < in.records.size(); ++i)
        if (in.records[i].datum == d)
            found = i;
    return found;
}

std::optional<Balances> balancesOf(const SettleResult& r, std::size_t index) {
    for (const RecordBalances& b : r.balances)
        if (b.index == index)
            return b.balances;
    return std::nullopt;
}

}  // namespace vx::worktime::test
