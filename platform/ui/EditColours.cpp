#include "platform/ui/EditColours.h"

#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace vx::ui {

namespace {
QColor& editColour() {
    static QColor c;
    return c;
}
QColor& browseColour() {
    static QColor c;
    return c;
}

QColor resolved(const QColor& c) {
    return c.isValid() ? c : QApplication::palette().color(QPalette::Text);
}

enum class Kind { Other, Edit, Combo, Memo, DbEdit, DbCombo, DbLookup, DbMemo, DbCheckBox };

// The data-aware controls are told apart by class name, so that this file needs none of them.
Kind kindOf(const QWidget* w) {
    if (w->inherits("vx::ui::DbEdit"))
        return Kind::DbEdit;
    if (w->inherits("vx::ui::DbLookupComboBox"))
        return Kind::DbLookup;
    if (w->inherits("vx::ui::DbComboBox"))
        return Kind::DbCombo;
    if (w->inherits("vx::ui::DbMemo"))
        return Kind::DbMemo;
    if (w->inherits("vx::ui::DbCheckBox"))
        return Kind::DbCheckBox;
    // The spin edit is an edit of its own kind, not a plain edit.
    if (w->inherits("vx::ui::TSpinEditPlus"))
        return Kind::Other;
    if (qobject_cast<const QLineEdit*>(w))
        return Kind::Edit;
    if (qobject_cast<const QComboBox*>(w))
        return Kind::Combo;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return Kind::Memo;
    return Kind::Other;
}

QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::Text);
}

void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

bool exempt(const QWidget* w) {
    return w->objectName().startsWith(QLatin1String("NEC"));
}
}  // namespace

QColor editModeColor() {
    return editColour();
}
void setEditModeColor(const QColor& c) {
    editColour() = c;
}
QColor browseFontColor() {
    return browseColour();
}
void setBrowseFontColor(const QColor& c) {
    browseColour() = c;
}

QColor editFontColor(bool editing) {
    return editing ? editColour() : browseColour();
}

void colorEditControls(QWidget* container, bool editing) {
    if (!container || resolved(editColour()) == resolved(browseColour()))
        return;
    const QColor now = resolved(editFontColor(editing));
    const QColor before = resolved(editFontColor(!editing));
    if (qobject_cast<QGroupBox*>(container)) {
        for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (exempt(w))
                continue;
            switch (kindOf(w)) {
                case Kind::Edit:
                case Kind::Combo:
                case Kind::Memo:
                case Kind::DbCombo:
                case Kind::DbLookup:
                case Kind::DbMemo:
                    setTextColour(w, now);
                    break;
                case Kind::DbEdit:
                    // An edit with a colour of its own keeps it.
                    if (textColour(w) == before)
                        setTextColour(w, now);
                    break;
                default:
                    break;
            }
        }
        return;
    }
    for (QWidget* w : container->findChildren<QWidget*>()) {
        if (exempt(w))
            continue;
        switch (kindOf(w)) {
            case Kind::Edit:
            case Kind::Combo:
                if (w->property("tag").toInt() != NoEditColourTag)
                    setTextColour(w, now);
                break;
            case Kind::DbEdit:
            case Kind::DbCombo:
            case Kind::DbLookup:
            case Kind::DbMemo:
            case Kind::Memo:
                setTextColour(w, now);
                break;
            default:
                break;
        }
    }
}

void setFieldReadOnly(QWidget* control, bool readOnly) {
    if (!control)
        return;
    const Kind kind = kindOf(control);
    if (kind == Kind::Edit || kind == Kind::DbEdit || kind == Kind::DbLookup) {
        control->setProperty("readOnly", readOnly);
        control->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
        QPalette p = control->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(readOnly ? QPalette::ToolTipBase
                                                                          : QPalette::Base));
        control->setPalette(p);
        return;
    }
    if (kind == Kind::DbCheckBox) {
        control->setProperty("readOnly", readOnly);
        control->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
        return;
    }
    showError(QStringLiteral("Komponente ") + control->objectName() +
              QStringLiteral(" kann nicht mit SetFieldReadOnly geändert werden!"));
}

}  // namespace vx::ui
