#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>
#include <optional>

namespace vx::worktime {

// Hours without leading zeros, ":", minutes with two digits: 8:05, 0:30, 12:45.
QString ZeitText(quint16 stunden, quint16 minuten);

// The whole hours and minutes an entry counts; 30 seconds or more round the minute up.
struct EintragDauer {
    int stunden = 0;
    int minuten = 0;
    int inMinuten() const { return stunden * 60 + minuten; }
};

// A day-sheet entry holds its duration in `bis`; any other runs from `von` to `bis`. nullopt
// when a time is empty or the end lies before the start.
std::optional<EintragDauer> Dauer(const std::optional<QTime>& von, const std::optional<QTime>& bis,
                                  bool tageszettel);

// The rate times the duration in hours, rounded to `decimals` as every amount is.
double ZeitWert(double satz, const EintragDauer& dauer, int decimals);

}  // namespace vx::worktime
