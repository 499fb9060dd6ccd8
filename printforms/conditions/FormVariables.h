#pragma once

#include <QString>
#include <array>

namespace vx::printforms {

// The variables of a print run: forty buffer variables and the writable special values. They
// carry across areas, records, pages and the pieces of one job.
struct FormVariables {
    static constexpr int Count = 10;
    static constexpr double NoDate = -1;

    std::array<qint32, Count> integers{};
    std::array<double, Count> floats{};
    std::array<QString, Count> strings;
    std::array<double, Count> dates{};  // days since 30.12.1899
    std::array<qint32, 2> selections{};
    std::array<double, 5> numbers{};  // special values 41-45
    std::array<QString, 4> texts;     // special values 46-49
    double date = NoDate;             // special value 55

    FormVariables() { reset(); }
    void reset();
};

}  // namespace vx::printforms
