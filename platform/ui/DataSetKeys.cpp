#include "platform/ui/DataSetKeys.h"

#include "platform/ui/DialogService.h"

namespace vx::ui {

namespace {
const void*& quickEdit() {
    static const void* table = nullptr;
    return table;
}
bool& copied() {
    static bool on = false;
    return on;
}

bool isNavigationKey(int key) {
    return key == KeyFirst || key == KeyLast || key == KeyPrior || key == KeyNext;
}

bool askDelete(const QString& objectText, bool askTwice) {
    const QList<DialogResult> buttons{DialogResult::Yes, DialogResult::No, DialogResult::Cancel};
    MessageRequest first;
    first.kind = MessageKind::Warning;
    first.text = QStringLiteral("Wollen Sie ") + objectText + QStringLiteral(" wirklich löschen?");
    first.buttons = buttons;
    if (dialogs().message(first) != DialogResult::Yes)
        return false;
    if (!askTwice)
        return true;
    MessageRequest second;
    second.kind = MessageKind::Confirmation;
    second.text = QStringLiteral("Vielleicht noch einmal anders überlegt?");
    second.buttons = buttons;
    return dialogs().message(second) == DialogResult::No;
}
}  // namespace

const void* quickEditDataSet() {
    return quickEdit();
}

void setQuickEditDataSet(const void* table) {
    quickEdit() = table;
}

bool dataSetKeyCopied() {
    return copied();
}

bool handleDataSetKey(int key, Qt::KeyboardModifiers modifiers, KeyDataSet& table, bool askTwice,
                      int options, const QString& objectText) {
    copied() = false;
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool navigate = options & KeyOptionNavigate;

    if (quickEdit() && table.identity() == quickEdit() && table.isEditing() &&
        (mods == Qt::NoModifier || mods == Qt::AltModifier) && isNavigationKey(key))
        table.post();
    const bool editing = table.isEditing();

    if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_S && editing) {
            table.post();
            table.edit();
            return true;
        }
        if (!editing && navigate && key == KeyFirst) {
            table.first();
            return true;
        }
        if (!editing && navigate && key == KeyLast) {
            table.last();
            return true;
        }
        return false;
    }
    if (mods == Qt::AltModifier) {
        if (editing || !(options & (KeyOptionNavigate | KeyOptionNavigateAlt)))
            return false;
        switch (key) {
            case KeyFirst:
                table.first();
                return true;
            case KeyLast:
                table.last();
                return true;
            case KeyPrior:
                table.prior();
                return true;
            case KeyNext:
                table.next();
                return true;
            default:
                return false;
        }
    }
    if (mods != Qt::NoModifier)
        return false;

    if ((key == KeyPrior || key == KeyNext) && !editing && (quickEdit() || navigate)) {
        key == KeyPrior ? table.prior() : table.next();
        return true;
    }
    if (key == KeyPost && editing) {
        table.post();
        return true;
    }
    if (editing)
        return false;
    if (key == KeyInsert && (options & KeyOptionInsert) && !quickEdit()) {
        table.insert();
        return true;
    }
    if (key == KeyEdit && (options & KeyOptionEdit)) {
        table.edit();
        return true;
    }
    if (key == KeySearch && (options & KeyOptionSearch))
        return true;
    if (key == KeyCopy && (options & KeyOptionCopy)) {
        if (!table.isFiltered() && table.isEmpty())
            showInformation(QStringLiteral("Kein Datensatz vorhanden!"));
        else
            copied() = table.copyRecordAsNew();
        return true;
    }
    if (key == KeyDelete && (options & KeyOptionDelete)) {
        if (askDelete(objectText, askTwice))
            table.remove();
        return true;
    }
    return false;
}

}  // namespace vx::ui
