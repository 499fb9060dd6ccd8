/*
 * Answers whether the companion program runs and starts it detached. StartKuvertix tests the lock
 * first and launches the program only when the lock is not held, using whatever services its
 * caller passes in.
 */
#include "platform/os/InstanceGuard.h"
#include "platform/os/Shell.h"
#include "platform/ui/DialogService.h"
#include "shipping/mail/KuvertixDienste.h"

#include <QDir>

namespace vx::shipping::mail {

KuvertixDienste systemKuvertixStart() {
    KuvertixDienste d;
    d.kuvertixLaeuft = [] { return os::InstanceGuard::held(QStringLiteral("VelmarixKuvertix")); };
    d.starten = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return os::startProgram(program, arguments, folder);
    };
    return d;
}

bool StartKuvertix(const KuvertixDienste& d, const QString& programDir) {
    if (d.kuvertixLaeuft && d.kuvertixLaeuft())
        return true;
    // A fixed program of the program folder, no arguments: nothing from data reaches the start.
    const QString program = QDir(programDir).filePath(QStringLiteral("Kuvertix"));
    // An absent starter counts as a failed start, so it too ends in the error message.
    if (d.starten && d.starten(program, {}, programDir))
        return true;
    ui::showError(QStringLiteral("Fehler beim Laden der \"Kuvertix.exe\"!"));
    return false;
}

}  // namespace vx::shipping::mail
