#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar {

// What the completion dialog is opened on.
struct TerminErledigen {
    QString caption;
    db::Table* dataset = nullptr;
    db::DataSource* source = nullptr;  // bound to the note and contact-person fields
    bool ansprechpartnerVerbergen = false;
};

// The windows the appointment operations open, installed by the calendar's windows. An empty
// entry is a window not present: the operation that needs it does nothing and answers false.
struct TerminFenster {
    // Whether the editor, or the info dialog, may open now (the form guard's message is shown).
    std::function<bool()> prepareDlgTermin;
    std::function<bool()> prepareDlgInfo;
    // The editor, or the info dialog, shown modally on the current row of TTermine; each saves
    // or cancels the row itself. True for OK.
    std::function<bool()> showDlgTermin;
    std::function<bool()> showDlgInfo;
    // The completion dialog shown modally: Cancel, Ok ("Erledigt") or Yes ("Erledigt + Neu");
    // nullopt when the form guard refused it.
    std::function<std::optional<ui::DialogResult>(const TerminErledigen&)> dlgTerminErledigt;
    // The appointment types window shown modally, in choose mode the type code taken (empty:
    // none).
    std::function<QString(bool waehlen)> showFormTerminArten;
    // The calendar sheet: the active forms of type 18 (key, description) read under the form
    // filter, which is reset afterwards; the printer slots as the print dialogs list them; the
    // form printed once on a slot, true when the run went through.
    std::function<std::vector<std::pair<QString, QString>>()> kalenderFormulare;
    std::function<QStringList()> druckerSlots;
    std::function<bool(const QString& formular, int slot)> kalenderDrucken;
};

}  // namespace vx::calendar
