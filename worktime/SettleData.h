#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vx::worktime {

// An empty field is never 0: an unset value stays nullopt through the whole settlement.
using Opt = std::optional<int>;

// One working-time record as the settlement reads it.
struct WorkRecord {
    int benutzerId = 0;
    QDate datum;
    QString meldeArt;
    Opt zeitVon;
    Opt zeitBis;
    QString meldeCodeIDa;
};

// The five running balances a record carries.
struct Balances {
    int gleitZeit = 0;
    int ueberStunden = 0;
    double urlaub = 0;
    double urlaubVorjahr = 0;
    double urlaubGenommen = 0;
    bool operator==(const Balances&) const = default;
};

// A time model; index 0 is Monday, 6 Sunday. Times are minutes of the day.
struct TimeModel {
    QString ida;
    std::array<Opt, 7> soll, gleitVon, gleitBis, kernVon, kernBis;
    std::array<Opt, 7> pause1Von, pause1Bis, pause2Von, pause2Bis;
    bool pause1Bezahlt = false;
    bool pause2Bezahlt = false;
    Opt halberTag;
};

struct RoundingRule {
    QDate datumAb;
    Opt zeitVonArt, zeitVonWertIG, zeitVonWertAG;
    Opt zeitBisArt, zeitBisWertIG, zeitBisWertAG;
    Opt pauseVonArt, pauseVonWert, pauseBisArt, pauseBisWert;
    Opt rundenAnfang, rundenEnde;
};

struct Contract {
    QDate datumAb;
    Opt jahresUrlaub;
    QString zeitenIDa, zuschlagIDa, grenzenIDa;
};

struct Limits {
    QString ida;
    Opt verarbeitung, grenzeUnten, grenzeOben, verwertungsEinheit;
};

// Day classes 0: Monday to Friday, 1: Saturday, 2: Sunday and holidays.
struct SurchargeModel {
    QString ida;
    std::array<Opt, 3> zeitBis, zeitAb;
    std::array<std::optional<double>, 3> zuschlag;
};

struct ReportCode {
    QString ida;
    QString bezeichnung;
    Opt verrechnung;
};

}  // namespace vx::worktime
