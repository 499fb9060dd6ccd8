#pragma once

#include "worktime/terminal/ScanCollector.h"
#include "worktime/terminal/ScanDecoder.h"

#include <QString>
#include <functional>

namespace vx::worktime {

class TDatenModulZeit;

// Runs a complete scan by its kind: the employee card signs on, the rest acts for the signed-on
// employee. Messages close themselves, as the terminal's always do.
class ScanDispatcher {
public:
    explicit ScanDispatcher(TDatenModulZeit& zeit);

    // After a sign-on: the working window shows "<ID> - <Name>" and empties its selection.
    std::function<void(const QString& mitarbeiter)> angemeldet;
    // Command 4: back to the clock screen.
    std::function<void()> returnToClock;
    // The cost centre and work operation shown: "<ID> - <Bezeichnung>", empty for none.
    std::function<void(const QString& kostenstelle)> kostenstelleAnzeigen;

    void ProcessScan(const Scan& scan);
    // Signs employee `nummer` on with his six rights; false after its message.
    bool Anmelden(qint32 nummer);
    void SelectKostenstelle(qint32 nummer);
    // Closes the employee's open entry of today now; with `stop` the selection goes with it.
    // False when the entry is the selection's own (a start twice) or the write failed.
    bool CloseRunningEntry(bool stop);
    // Ends the open entry and opens one on the selection at the same moment, both or neither.
    void StartWork();

private:
    void Befehl(qint32 n);
    // The open entry is the current selection's own.
    bool laufenderGleich();
    bool closeOpen(bool stop, const QTime& jetzt, bool* geschlossen = nullptr);
    void setRange();

    TDatenModulZeit& zeit_;
};

// The scan collector of the working window, fed one key at a time: a complete scan is run by
// the dispatcher, an overrun buffer shows its message. True when the key belonged to a scan.
bool CollectScanKey(ScanCollector& collector, ScanDispatcher& dispatcher, QChar key);

}  // namespace vx::worktime
