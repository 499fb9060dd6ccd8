#pragma once

#include <optional>

namespace vx::printforms {

// The instalment part of a payment term: two percentages and how amounts are rounded.
struct InstalmentTerms {
    std::optional<double> prozent1;
    std::optional<double> prozent2;
    int rundenAuf = 0;  // a whole unit
    int runden = 0;     // 1: up to the next multiple, else down
};

struct InstalmentAmounts {
    double first = 0;
    double second = 0;
    double rest = 0;
    bool computed = false;
};

// The first instalment of `endbetrag`, the second of what remains, and the remainder.
InstalmentAmounts ComputeInstalmentAmounts(double endbetrag, const InstalmentTerms& terms);

}  // namespace vx::printforms
