#pragma once

#include "core/tools/NumberText.h"

#include <QtGlobal>
#include <cmath>

namespace vx::accounting::reports {

// A report total: each amount rounded to the client's decimals and counted in its smallest
// unit, so that a total equals the sum of the amounts shown with it at any size.
class ReportSumme {
public:
    explicit ReportSumme(int decimals = 2) : decimals_(decimals) {}

    void add(double betrag) { units_ += toUnits(betrag); }
    void subtract(double betrag) { units_ -= toUnits(betrag); }
    void add(const ReportSumme& other) { units_ += other.units_; }
    void subtract(const ReportSumme& other) { units_ -= other.units_; }

    qint64 units() const { return units_; }
    double value() const { return double(units_) / scale(); }

private:
    double scale() const { return std::pow(10.0, decimals_); }
    qint64 toUnits(double betrag) const {
        return qint64(std::llround(core::RundeWert(decimals_, betrag) * scale()));
    }

    int decimals_;
    qint64 units_ = 0;
};

}  // namespace vx::accounting::reports
