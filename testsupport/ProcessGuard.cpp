/*
 * Collects undo steps on construction and runs them on destruction. The environment and dialog
 * service are registered first, so they are restored after everything added later through keep()
 * or atEnd().
 */
#include "testsupport/ProcessGuard.h"

#include "platform/ui/DialogService.h"

#include <QByteArray>
#include <QHash>
#include <QProcessEnvironment>

namespace vx::test {

namespace {

QHash<QString, QString> environment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QHash<QString, QString> values;
    for (const QString& name : env.keys())
        values.insert(name, env.value(name));
    return values;
}

}  // namespace

ProcessGuard::ProcessGuard() {
    atEnd([saved = environment()] {
        const QHash<QString, QString> now = environment();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (!saved.contains(it.key()))
                qunsetenv(it.key().toLocal8Bit().constData());
        }
        // Puts back variables that were changed or removed: with A=1 saved and A=2 now, A becomes
        // 1 again. Unchanged ones are not written.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (!now.contains(it.key()) || now.value(it.key()) != it.value())
                qputenv(it.key().toLocal8Bit().constData(), it.value().toLocal8Bit());
        }
    });
    // The current service is obtained by installing null and is put back at once.
    ui::DialogService* service = ui::installDialogService(nullptr);
    ui::installDialogService(service);
    atEnd([service] { ui::installDialogService(service); });
}

ProcessGuard::~ProcessGuard() {
    for (auto it = restores_.rbegin(); it != restores_.rend(); ++it)
        (*it)();
}

}  // namespace vx::test
