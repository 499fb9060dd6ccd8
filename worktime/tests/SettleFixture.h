#pragma once

#include "worktime/SettleWalk.h"

namespace vx::worktime::test {

int hms(int h, int m, int s = 0);
QDate april(int day);
WorkRecord rec(const QDate& d, const char* kind, Opt von = {}, Opt bis = {}, const char* code = "");

// Model VOLL Mo-Fr 480 (flexitime 7:00-19:00, core 9:00-15:00, unpaid break 12:00-12:30) and TEIL
// Mo-Fr 360 without break from 15.04.2024; rounding from 1.1.2024 (clock-in up 15/5, clock-out
// down 15/5, breaks up 5 and down 5); surcharges 25 % before 6:00 and from 20:00 on weekdays,
// 50 % Saturday, 100 % Sunday and holidays; limits 0 h / 20 h, unit 60; yearly leave 30.
SettleInput ModelSet();

// April 2024 of employee 1: the opening record on Sun 31.03. (G 600, U 120, leave 25/1/2), the
// holiday "FT" on Mon 01.04. and the month's records.
SettleInput April2024();

// The index of the day's last record.
std::size_t lastOfDay(const SettleInput& in, const QDate& d);
// The balances the walk gave the record at `index`; nullopt when it did not reach it.
std::optional<Balances> balancesOf(const SettleResult& r, std::size_t index);

}  // namespace vx::worktime::test
