/*
 * Keeps one scan result and one remembered record, created on first call and shared by reference.
 */
#include "shell/search/ScanResult.h"

namespace vx::shell {

ScanResult& scanResult() {
    static ScanResult result;
    return result;
}

RememberedRecord& rememberedRecord() {
    static RememberedRecord record;
    return record;
}

}  // namespace vx::shell
