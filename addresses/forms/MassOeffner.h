#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vx::db {
class DataSource;
}

namespace vx::addresses {

// What the address editor and the contact window open of the order module's measurements;
// unset while the module is not built into the program, and the buttons then do nothing.
struct MassOeffner {
    // The measurements of one owner: -1 and -2 the first and second person of address `id`,
    // -3 the contact person `id`.
    std::function<void(int code, int id, QWidget* anchor)> anzeigen;
    // The size tables, in take mode when `auswahl`: the size taken there, if any.
    std::function<std::optional<QString>(bool auswahl, QWidget* anchor)> groesseWaehlen;
    // The size tables as the choice of the size combo boxes (null without the module).
    std::function<vx::db::DataSource*()> groessen;
};

MassOeffner& massOeffner();

}  // namespace vx::addresses
