#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::app {

// What the address, contact-person and employee saves hand the birthday list.
struct BirthdayPorts {
    // A person's row after a save: code, record key, name, reference, date, reported, estimate.
    std::function<void(int code, int id, const QString& name, const QString& bezug,
                       const QDate& tag, bool melden, bool geschaetzt)>
        post;
    // The list's table closed after the saves that wrote it.
    std::function<void()> close;
};

// The birthday list of the run while the returned object lives, kept by the saves while
// birthdays are switched on; `ports` are filled for the address and contact-person rules, the
// employees' saves reach it through the data module.
std::shared_ptr<void> installBirthdayWiring(TDatenModul& dm, BirthdayPorts& ports);

}  // namespace vx::app
