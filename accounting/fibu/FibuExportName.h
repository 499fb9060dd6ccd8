#pragma once

#include "accounting/fibu/FibuLauf.h"

#include <QString>
#include <optional>

namespace vx::accounting::exports {

// The first free name of a run's file called `basis` in the run's folder. When all of the day's
// names are taken the user is told and nothing is given.
std::optional<QString> FreierFibuDateiname(const fibu::FibuLauf& l, const QString& basis);

}  // namespace vx::accounting::exports
