/*
 * Turns keystrokes in the document list into the actions its buttons and menus offer. formKeyDown
 * handles Alt, Ctrl and function key shortcuts, formKeyPress handles Escape, and eventFilter
 * catches keys in the search field, the sort box and the grid before those widgets act on them.
 * Returning true marks a key as used; false, or the base class's filter, lets it travel on.
 */
#include "documents/forms/TFormBelege.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "documents/BelegEditorSeam.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/KeyModifiers.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::ui::altOnly;
using vx::ui::ctrlOnly;
using vx::ui::noAltCtrl;
namespace doc = vx::documents;

// Compared with the native key code, because Qt may report the circumflex key as a dead key or
// under another key value.
constexpr int kKeyCodeCircumflex = 220;

const vx::core::Switches& belegeKeysSw() {
    return vx::core::switches();
}

}  // namespace

// Checks run from the most specific modifier state to none. Ctrl and Alt together are turned away
// first, since Windows reports AltGr that way and characters typed with it must get through.
bool TFormBelege::formKeyDown(QKeyEvent& e) {
    const int k = e.key();
    if ((e.modifiers() & Qt::AltModifier) && (e.modifiers() & Qt::ControlModifier))
        return false;
    if (altOnly(e) && (k == Qt::Key_0 || e.nativeVirtualKey() == kKeyCodeCircumflex ||
                       k == Qt::Key_AsciiCircum || k == Qt::Key_Dead_Circumflex)) {
        if (!takeMode())
            setModalResult(vx::ui::DialogResult::Cancel);
        // The key is used up in take mode too, but changes nothing there; Escape is what cancels a
        // choice.
        return true;
    }
    if (altOnly(e)) {
        const bool objekte = belegeKeysSw().System.Objekte,
                   vorgaenge = belegeKeysSw().System.Vorgaenge;
        // Triggering the button's default action keeps shortcut and button identical, and a
        // disabled action stays without effect.
        switch (k) {
            case Qt::Key_1:
                ToolButtonAdressen->defaultAction()->trigger();
                return true;
            case Qt::Key_2:
                ToolButtonArtikel->defaultAction()->trigger();
                return true;
            case Qt::Key_4:
                ToolButtonOP->defaultAction()->trigger();
                return true;
            case Qt::Key_D:
                vx::ui::catalogue().run(QStringLiteral("BelegTelefonWahl"), this);
                return true;
            case Qt::Key_5:
            case Qt::Key_6:
                // Alt+5 opens the order button's action when Objekte is on. Otherwise Alt+5 acts
                // like Alt+6 and switches to module 6 if Vorgaenge is on; with both settings off,
                // either key is used up without effect.
                if (k == Qt::Key_5 && objekte)
                    ToolButtonAuftrag->defaultAction()->trigger();
                else if (vorgaenge)
                    switchModule(6);
                return true;
            default:
                return false;
        }
    }
    if (ctrlOnly(e)) {
        switch (k) {
            case Qt::Key_Left:
                if (editor_)
                    editor_->GotoQuellBeleg();
                return true;
            case Qt::Key_Right:
                if (editor_)
                    editor_->ShowFolgeBelege();
                return true;
            case Qt::Key_A:
            case Qt::Key_O:
            case Qt::Key_R: {
                QPushButton* b = k == Qt::Key_A   ? ButtonAnzeigeAlle
                                 : k == Qt::Key_O ? ButtonAnzeigeOffene
                                                  : ButtonAnzeigeRABuch;
                // setChecked does not emit clicked, so the handler is called by hand. The button
                // is checked first because the handler gets no argument telling it which view was
                // chosen.
                b->setChecked(true);
                ButtonAnzeigeClick();
                return true;
            }
            case Qt::Key_P:
                ButtonDruck->defaultAction()->trigger();
                return true;
            default:
                return false;
        }
    }
    if (!noAltCtrl(e))
        return false;
    switch (k) {
        case Qt::Key_F2:
            OpenEditorWithKey(doc::BelegEditorSeam::Neu);
            return true;
        case Qt::Key_F3:
            // Continues a search in the editor; without an editor, or when SearchNext returns
            // false, F3 acts like the document button.
            if (!editor_ || !editor_->SearchNext())
                ButtonBelegClick();
            return true;
        case Qt::Key_F4:
            // The menu item "Beleg übernehmen": an order or a delivery note may go on first.
            OpenEditorWithKey(doc::BelegEditorSeam::Uebernahme);
            return true;
        case Qt::Key_F5:
            ShowSchnellsuche();
            return true;
        case Qt::Key_F6:
            if (!belegeKeysSw().EditionSorvanta)
                return false;
            NachkalkulationWeiter();
            return true;
        case Qt::Key_F8:
            OpenEditorWithKey(doc::BelegEditorSeam::Bearbeiten);
            return true;
        case Qt::Key_F11:
            PageControl->setFocus();
            return true;
        default:
            return false;
    }
}

// The calculation runs before the cursor moves, so it applies to the position just shown. With
// three positions, the third F6 calculates the last one, next() fails and the document list moves
// on. A document without positions stops here, without moving on.
void TFormBelege::NachkalkulationWeiter() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* p = dm ? dm->TBelegPositionen : nullptr;
    if (!p || !p->isOpen() || p->isEmpty())
        return;
    vx::ui::catalogue().run(QStringLiteral("DruckNachkalkulation2"), this);
    // Position by position, and on to the next document after its last one.
    if (!p->next())
        if (vx::db::Table* t = belege())
            t->next();
}

bool TFormBelege::formKeyPress(QChar& c) {
    // 27 is Escape. Outside take mode there is no choice to cancel, so it opens the quick search,
    // as F5 does.
    if (c != QChar(27))
        return false;
    if (takeMode())
        setModalResult(vx::ui::DialogResult::Cancel);
    else
        ShowSchnellsuche();
    return true;
}

bool TFormBelege::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return vx::ui::Form::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (watched == EditSuchtext) {
        if (enter) {
            vx::ui::guarded([this] { GotoSuchtext(); });
            return true;
        }
        // Only moves the focus; the key is used up, so the grid's current row stays where it was.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            DBGridBelege->setFocus();
            return true;
        }
    } else if (watched == ComboBoxIndex && enter) {
        DBGridBelege->setFocus();
        return true;
    } else if (watched == DBGridBelege) {
        // Swallows Ctrl+Delete so the grid never receives it and cannot act on the current
        // document.
        if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
            return true;
        // Enter does the same as a double-click on the row.
        if (enter) {
            vx::ui::guarded([this] { DBGridBelegeDblClick(); });
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
