#include "shell/forms/GlobalKeys.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AppKeyFilter.h"
#include "shell/CommandLine.h"
#include "shell/forms/ExtraFelderOeffnen.h"
#include "shell/search/HelpWiki.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace vx::shell {

namespace {

// The dialogs of the start, in which the help keys work before the client's tables are open.
bool isStartDialog(const QString& className) {
    static const QStringList names{QStringLiteral("TFormQuickStart"), QStringLiteral("TFormKonfig"),
                                   QStringLiteral("TDlgLogin"), QStringLiteral("TDlgPasswort")};
    return names.contains(className);
}

bool clientChosen(TDatenModul& dm) {
    vx::db::Table* m = dm.TMandanten;
    if (!m || !m->isOpen() || m->isEmpty())
        return false;
    const vx::db::Field* id = m->findField(QStringLiteral("ID"));
    return id && !id->isNull();
}

}  // namespace

GlobalKeys::GlobalKeys(DataModuleGetter dataModule) : dataModule_(std::move(dataModule)) {
    handler_ = vx::ui::AppKeyFilter::instance().addHandler(
        [this](QKeyEvent& event, QWidget* receiver) { return handle(event, receiver); });
}

GlobalKeys::~GlobalKeys() {
    vx::ui::AppKeyFilter::instance().removeHandler(handler_);
}

bool GlobalKeys::handle(const QKeyEvent& event, QWidget* receiver) {
    if (startModes().TerminalModus || !receiver)
        return false;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    QWidget* window = receiver->window();
    const QString windowName = window->objectName();
    TDatenModul* dm = dataModule_ ? dataModule_() : nullptr;
    if (!dm || !dm->TabellenOffen) {
        if (event.key() != Qt::Key_F1)
            return false;
        if (dm && clientChosen(*dm) && !isStartDialog(windowName))
            return false;
    }
    if (event.key() == Qt::Key_F1 && ctrl && !shift) {
        // Used up here: a window of its own would open the same page a second time.
        OnlineHilfeAufrufen();
        return true;
    }
    if (event.key() == Qt::Key_X && ctrl && shift && dm) {
        if (windowName == QLatin1String("TFormExtraFelder") ||
            windowName == QLatin1String("TDlgExtraFeld"))
            return false;
        const bool questionOpen = qobject_cast<QMessageBox*>(window) != nullptr;
        OpenExtraFelder(*dm, windowName, mods & Qt::AltModifier, questionOpen, window);
        return true;
    }
    return false;
}

}  // namespace vx::shell
