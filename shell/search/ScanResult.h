#pragma once

#include <QString>

namespace vx::shell {

// What the quick search hands back for a scanned or remembered record; the calling windows
// read it after the dialog closed with its record-key result.
struct ScanResult {
    QString ScanText;
    int ScanKind = 0;  // record kind, 0 when none
    bool ScanFromMemory = false;
    // Set to -1 by the memory jump; its meaning lies with the windows that read it.
    int ScanPosition = 0;
};

// The record remembered for the F12 jump (client, kind 10/20/30/40, number, key text).
struct RememberedRecord {
    int MandantID = 0;
    int Kind = 0;
    int Number = 0;
    QString KeyText;
    // The state of the list at remembering, for its recall: index item, filter button (1 all,
    // 2 open, 3 the third) and page; negative or 0 when not kept.
    int ListIndex = -1;
    int ListFilter = 0;
    int ListPage = -1;
};

// The single scan result of the run.
ScanResult& scanResult();
// The single remembered record of the run.
RememberedRecord& rememberedRecord();

}  // namespace vx::shell
