#pragma once

class QKeyEvent;
class QPlainTextEdit;

namespace vx::articles {

// The keys of a language text's memo with Ctrl alone: Ctrl+A, L, R, T (and Ctrl+I where
// `withCtrlI`) type "^" and the letter, Ctrl+B, K, U wrap the selection with b, i, u, Ctrl+plus
// and minus type "{+}" and "{-}". They act only while `editing`; those with a control character
// of their own are consumed in any state, so that none reaches the text. True: consumed.
bool languageMemoKey(QPlainTextEdit& memo, const QKeyEvent& event, bool editing, bool withCtrlI);

}  // namespace vx::articles
