#pragma once

#include <QString>
#include <array>

namespace vx::printforms {

// Table numbers (record kinds) a run can mark as having a current record.
inline constexpr int TableNumberCount = 131;

// Counts kept by the keyword command of a run, summed up at its end.
struct KeywordStatistics {
    int total = 0;
    int created = 0;
    int assigned = 0;
    QString single;
    bool several = false;
};

// The state of one run of a form; every routine inside the run shares it.
struct RunState {
    int FormType = 0;
    QString OperationWord = QStringLiteral("Druck");
    QString JobTitle;
    int DriverStep = 0;
    int CurrentTableNumber = 0;
    int HeaderTableNumber = 0;
    std::array<bool, TableNumberCount> TableUsed{};
    int RunGruppeID = 0;
    int PositionNumber = 0;
    std::array<int, 16> RunCounter{};   // used: 3, 13, 14, 15
    std::array<double, 35> RunTotal{};  // used: 1-3, 10-12, 33, 34
    bool ForeignCustomer = false;
    bool LastPage = false;
    bool StopLoop = false;
    bool SortedPrint = false;
    bool SortedPass = false;
    bool ForceSuccess = false;
    KeywordStatistics Keywords;
    // The list table's number (69 for the report table) and the article-positions slave (1).
    int ListTableNumber = 0;
    int MasterSlaveNumber = 0;
    bool Result = false;

    // Marks a table as current for the run; numbers outside the table range are ignored.
    void markUsed(int tableNumber);
    bool used(int tableNumber) const;
};

}  // namespace vx::printforms
