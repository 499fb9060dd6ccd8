#pragma once

#include "platform/ui/DialogService.h"

#include <QDate>

class TDatenModul;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The breaks of the employee's time model lying wholly inside a time-recording entry, for a
// print run over such entries. A problem of an employee is asked about once: go on, cancel or
// ignore; after cancel or ignore that employee's further entries get no break.
class PauseInMeldung {
public:
    explicit PauseInMeldung(TDatenModulArbeitszeit& az) : az_(az) {}

    // Before a run: every employee starts afresh.
    void ResetPausenCache();
    // The break minutes in the current entry of the central time-recording table, kept in
    // `PauseInMeldung`; false (after its message) when they could not be found.
    bool CalcPauseInMeldung();

    int Minuten = 0;
    ui::DialogResult PauseAntwort = ui::DialogResult::Yes;

private:
    bool problem(int benutzerId, const QString& text);
    bool calc();

    TDatenModulArbeitszeit& az_;
    int benutzer_ = 0;
    QDate gueltigBis_;
    QString zeitenIDa_;
};

}  // namespace vx::worktime
