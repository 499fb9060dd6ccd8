#pragma once

#include "platform/db/Table.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vx::worktime {

class TDatenModulArbeitszeit;

// What today's records of the employee say, read again after every action.
struct UhrStatus {
    bool angemeldet = false;
    // End (seconds) of today's last closed attendance, 0 when there is none.
    int letzteAbmeldung = 0;
    bool pause1 = false, pause2 = false;
    // The display text of today's last attendance record.
    QString zeitText;
    // The open attendance record while signed in.
    std::optional<db::Bookmark> anmeldung;
};

// The leave and time balances as shown, each text ending with a blank; empty when unknown.
struct UhrKonten {
    QString urlaub, vorjahr, genommen, gleitzeit, ueberstunden;
};

// The switches of the employee the clock reads from the employee table.
struct UhrMitarbeiter {
    bool gefunden = false;
    QString name;
    bool pausenStempeln = false, lieferscheine = false, nachtraege = false;
};

// The time clock of the logged-in employee on today's working-time records: sign in, sign out,
// the worked-through break and the balances. Every record it writes carries the day it was made
// on, also after midnight.
class PersonalUhr {
public:
    PersonalUhr(TDatenModulArbeitszeit& az, int benutzerId);

    int benutzerId() const { return benutzer_; }
    const QDate& heute() const { return heute_; }
    const UhrStatus& status() const { return status_; }
    UhrMitarbeiter mitarbeiter() const;

    void refreshStatus();
    // With `gleitzeitInfo` the first sign-in of a new working day checks the flexitime limits.
    void anmelden(bool gleitzeitInfo);
    // The end of the attendance and of today's open time entry are written together.
    bool abmelden(bool zeiterfassung);
    // Notes the first break as worked through, or removes the note after asking.
    void pause();
    UhrKonten konten();
    // Recomputes the employee's balances from the day before.
    bool recalcAbrechnung();

private:
    // A new record of today inserted as the clock inserts, left in its insert state.
    void neuerSatz(const char* meldeArt, int zeitVon);
    void closeOpenEntry(const QTime& ende);

    TDatenModulArbeitszeit& az_;
    int benutzer_;
    QDate heute_;
    UhrStatus status_;
};

// The clock's self-closing message: information for 5 seconds titled "Info", errors for 2.
void ShowMeldung(const QString& text, bool error);

}  // namespace vx::worktime
