#pragma once

#include "core/tools/TextHook.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::core {

// What the data module's record rules take from modules built above it. Those install their
// parts at start-up, before or after the module's creation: the rules look a hook up each time
// they need it, so nothing installed is lost to an earlier copy. An empty hook behaves as
// "module not present".
struct DatenModulHooks {
    // The plural name of a document group's documents (the number ranges' message about a
    // missing counter).
    TextHook<int> belegArtName;

    // The calendar window in its delivery-date view, shown modally.
    std::function<void()> showFormKalender;

    // Employee rules: the help wiki page of the current window ("&zum Wiki").
    std::function<void()> openWiki;
    // Employee rules: the birthday list adds, updates or removes the employee's row.
    std::function<void(int id, bool melden, const QDate& geburtstag, const QString& name)>
        birthdayList;
    // Employee rules: the phone numbers of the record as one text, and the phone index update.
    TextHook<vx::db::Table&> phoneSnapshot;
    std::function<void(int id, const QString& snapshot, bool added)> updatePhoneIndex;

    // Client rules: the clients list window's choice "Komplett eigene Datenbank".
    std::function<std::optional<bool>()> eigeneDatenbankInList;
    // Client rules: the client settings window turns to the barcode page.
    std::function<void()> showBarcodeSettings;
    // Client rules: the file archive's link check.
    std::function<bool(int recordKind, int id)> checkLinks;
    // The active client's tables have opened (the program puts on the rules and ports that work
    // on them), and they are about to close (it takes them off again).
    std::function<void()> clientTablesOpened;
    std::function<void()> clientTablesClosing;
};

}  // namespace vx::core
