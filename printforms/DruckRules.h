#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}
namespace vx::core {
class FieldProtocol;
}

namespace vx::printforms {

struct DruckHooks {
    // The file archive's link check (record kind 76 or 77); true refuses the delete.
    std::function<bool(int recordKind, db::Table& record)> checkLinks;
};

// The data rules of the print definitions (`Druck`) and their entries (`DruckPositionen`,
// shown as the detail of the definition), and the take-over of one definition's entries.
class DruckRules {
public:
    // What it was given, for the program's check of empty ports.
    const DruckHooks& hooks() const { return hooks_; }
    DruckRules(db::Table& druck, db::Table& positionen, DruckHooks hooks = {});
    ~DruckRules();
    DruckRules(const DruckRules&) = delete;
    DruckRules& operator=(const DruckRules&) = delete;

    void install();
    // The field change log the definitions' and entries' edits and deletions go to (kinds 76
    // and 77); set before install.
    void setChangeProtocol(const core::FieldProtocol* protocol) { protocol_ = protocol; }

    // "Eintrag merken": remembers the current definition when it has entries.
    bool EintragMerken();
    QString gemerkt() const { return remembered_; }
    // Appends the remembered definition's entries to the current one; false after the message
    // or the answer that refused it.
    bool AusdruckeUebernehmen();

private:
    int entryCount(const QString& key) const;
    void deleteEntries(const QString& key);

    db::Table& druck_;
    db::Table& positionen_;
    DruckHooks hooks_;
    const core::FieldProtocol* protocol_ = nullptr;
    QString remembered_;
};

}  // namespace vx::printforms
