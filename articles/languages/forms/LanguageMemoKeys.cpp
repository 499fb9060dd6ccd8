/*
 * Decides per key press whether the memo's Ctrl shortcuts apply, changes the text if so, and tells
 * the caller whether the key is used up.
 */
#include "articles/languages/forms/LanguageMemoKeys.h"

#include "articles/forms/TFormArtikelMaske.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace vx::articles {

bool languageMemoKey(QPlainTextEdit& memo, const QKeyEvent& event, bool editing, bool withCtrlI) {
    // Masking out the keypad flag lets Ctrl with the keypad's plus or minus through, while
    // Ctrl+Shift or Ctrl+Alt is still refused.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int key = event.key();
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            if (!editing)
                return false;
            memo.insertPlainText(key == Qt::Key_Plus ? QStringLiteral("{+}")
                                                     : QStringLiteral("{-}"));
            return true;
        case Qt::Key_I:
            // Without withCtrlI nothing is typed: the key is consumed during an edit and passed
            // back otherwise.
            if (!withCtrlI)
                return editing;
            [[fallthrough]];
        case Qt::Key_A:
        case Qt::Key_L:
        case Qt::Key_R:
        case Qt::Key_T:
            // Qt's codes for letter keys equal the capital letters, so Ctrl+L types "^L".
            if (editing)
                memo.insertPlainText(QStringLiteral("^") + QChar(key));
            return true;
        case Qt::Key_B:
        case Qt::Key_K:
        case Qt::Key_U:
            if (editing)
                TFormArtikelMaske::WrapSelection(
                    memo, key == Qt::Key_B ? u'b' : key == Qt::Key_K ? u'i' : u'u');
            return true;
        default:
            return false;
    }
}

}  // namespace vx::articles
