#pragma once

namespace vx::calendar {

// The archive level of the logged-in employee (0 to 9) from the installation's `ArchivForm`
// (tens digit for administrators, units digit for the others) and his own value, which, when
// set, puts him on the units digit.
int ArchivStufe(int global, int perUser, bool administrator);

// What the archive window's buttons show and allow in one situation.
struct FileLinkLage {
    int mode = 1;  // 1 a record's files, 2 the overview
    int stufe = 0;
    bool nurLesen = false;
    bool administrator = false;
    bool eintraege = false;  // the list stands on an entry (or link)
    int erfasstVon = -1;     // who recorded the current link (record) or entry (overview)
    int benutzer = 0;        // the logged-in employee
    bool gemerkt = false;    // an entry or all entries of a record are remembered
};

struct FileLinkButtons {
    bool exportShown = false, archivShown = false, upDownShown = false, linkShown = false;
    bool importEnabled = false, runEnabled = false, exportEnabled = false, geheZuEnabled = false,
         editEnabled = false, upEnabled = false, downEnabled = false, deleteEnabled = false,
         archivEnabled = false, wartungEnabled = false;
    bool deleteArchives = false;  // the delete button archives instead
};

FileLinkButtons fileLinkButtons(const FileLinkLage& lage);

}  // namespace vx::calendar
