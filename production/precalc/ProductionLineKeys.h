#pragma once

#include <QVariant>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::ui {
class DialogService;
}

namespace vx::production {

class TDatenModulArbeitsvorgang;
class TDatenModulSorvantaKalk;

// What a production line takes from its keys: the cost centre's name and rate, the work
// process's kind, dependency, time flag and rate, the performance value's name. The master
// tables stand on the record the key names when a routine takes from it.
class ProductionLineKeys {
public:
    ProductionLineKeys(TDatenModul& dm, TDatenModulArbeitsvorgang* workshop,
                       TDatenModulSorvantaKalk& kalk, ui::DialogService& dialogs);

    // Puts the current production line into edit (insert when there is none) and forgets its
    // work process and performance value; with `clear` its cost centre too, else it takes the
    // current cost centre's name and rate.
    void ResetProductionLine(bool clear);
    // Nothing on a line without cost centre. With `clear` the work process is forgotten and the
    // rate is the cost centre's; else the current work process's values are taken. The
    // performance value is forgotten in both cases.
    void TakeWorkProcess(bool clear);
    // Nothing on a line without work process; else the current performance value's name, or
    // with `clear` none.
    void TakePerformanceValue(bool clear);
    // The rate of the line's cost centre; empty without one or when it is not found.
    void LoadCostCentreRate();

    // The master tables positioned on the line's keys; false when there is no such record.
    bool findCostCentre(const QVariant& id);
    bool findWorkProcess(const QVariant& costCentre, const QVariant& id);
    bool findPerformanceValue(const QVariant& costCentre, const QVariant& workProcess,
                              const QVariant& id);

private:
    db::Table& line();
    void editLine();
    void clearQuietly(const char* field);

    TDatenModul& dm_;
    TDatenModulArbeitsvorgang* workshop_;
    TDatenModulSorvantaKalk& kalk_;
    ui::DialogService& dialogs_;
};

}  // namespace vx::production
