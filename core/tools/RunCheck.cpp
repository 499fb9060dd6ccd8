/*
 * Reads the instance value from the command line, creates the guard named after it, and handles a
 * second start.
 */
#include "core/tools/RunCheck.h"

#include "platform/ui/DialogService.h"

namespace vx::core {

QString InstanzParameterFrom(const QStringList& arguments) {
    if (arguments.size() < 2)
        return {};
    const QString& first = arguments.at(1);
    return first.startsWith(QLatin1String("M="), Qt::CaseSensitive) ? first.mid(2) : QString();
}

// InstanzParameter is declared before guard_, so it is initialised first; the guard's name is
// built from it and would otherwise read an unconstructed string.
RunCheck::RunCheck(const QStringList& arguments, const QString& folder)
    : InstanzParameter(InstanzParameterFrom(arguments)),
      guard_(std::make_unique<os::InstanceGuard>(QStringLiteral("Velmarix") + InstanzParameter,
                                                 folder)) {}

void RunCheck::handleSecondStart(int timeoutMs) {
    if (!LaeuftBereits())
        return;
    if (InstanzParameter.isEmpty() && guard_->activateRunning(timeoutMs))
        return;
    ui::showError(QStringLiteral("Das Programm läuft bereits!"));
}

}  // namespace vx::core
