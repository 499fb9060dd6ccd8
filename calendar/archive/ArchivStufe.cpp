/*
 * Derives an employee's archive level from the settings, and from that level and the current
 * situation the state of the archive window's buttons, without touching any window or table.
 */
#include "calendar/archive/ArchivStufe.h"

namespace vx::calendar {

int ArchivStufe(int global, int perUser, bool administrator) {
    const int einer = global % 10;
    if (perUser > 0)
        return einer;
    // Must come before the digit split: a plain 5 gives administrators level 0.
    if (global == 5 && administrator)
        return 0;
    // With 37 an administrator gets 3 and everyone else 7.
    if (global > 9 && administrator)
        return (global / 10) % 10;
    return einer;
}

FileLinkButtons fileLinkButtons(const FileLinkLage& l) {
    FileLinkButtons b;
    // Levels 5 to 9 repeat the button layout of 0 to 4; they differ in the delete rule below.
    const int r = l.stufe % 5;
    const bool aendern = !l.nurLesen;
    const bool record = l.mode != 2;
    b.exportShown = r == 0 || r == 1 || r == 3;
    b.archivShown = r == 1 || r == 2;
    b.deleteArchives = r == 3;
    b.upDownShown = record;
    b.linkShown = record && aendern && l.gemerkt;
    b.importEnabled = record && aendern;
    b.runEnabled = l.eintraege;
    b.exportEnabled = l.eintraege && b.exportShown;
    b.geheZuEnabled = l.eintraege && !record;
    b.editEnabled = l.eintraege && aendern;
    b.upEnabled = b.downEnabled = record && b.editEnabled;
    // From level 5 on an employee removes only what he recorded himself.
    b.deleteEnabled = l.eintraege && aendern && (l.stufe < 5 || l.erfasstVon == l.benutzer);
    b.archivEnabled = b.deleteEnabled;
    b.wartungEnabled = aendern && (l.administrator || r == 0 || r == 1);
    return b;
}

}  // namespace vx::calendar
