#pragma once

namespace vx::core {
struct UserOptionen;
}

namespace vx::shell {

// Writes the employee's start-up reminders and output choices to his user file, in the order
// Geburtstag (Melden, TageVorher, TageNachher, Mitarbeiter), Inventar (Melden, TageVorher),
// Belege (Ausgabe1 to Ausgabe10), in one update.
bool SaveEinstBenutzer(int employeeId, const core::UserOptionen& o);

}  // namespace vx::shell
