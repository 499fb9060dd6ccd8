#pragma once

#include "core/protocol/FieldProtocol.h"

#include <QString>
#include <optional>

class QWidget;
class TDatenModul;

namespace vx::shell {

// The record a window shows, as the extra fields name it: its link, and a caption for the
// window titles; with `definition` the kind-wide link of its table instead.
struct ResolvedRecord {
    core::RecordContext context;
    QString caption;
    bool definition = false;
};

// The record kind of a window by its class name; 0 for a window that shows no record of a kind
// the record links know.
int recordKindOfWindow(const QString& className);

// The current record of the window `className` on the data module, or with `forTable` the
// kind-wide link of its table; nothing when the window shows no such kind or (without
// `forTable`) no record is current.
std::optional<ResolvedRecord> ResolveCurrentRecord(TDatenModul& dm, const QString& className,
                                                   bool forTable);

// Ctrl+Shift+X and, with `forTable`, Ctrl+Shift+Alt+X in the window `className`: the extra
// fields of its current record, or the field definitions of its table. `questionOpen`: a
// question box waits for its answer.
void OpenExtraFelder(TDatenModul& dm, const QString& className, bool forTable, bool questionOpen,
                     QWidget* parent = nullptr);

}  // namespace vx::shell
