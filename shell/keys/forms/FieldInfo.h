#pragma once

#include <QString>

class QWidget;
class TDatenModul;

namespace vx::shell {

// Ctrl+Shift+F1 (`f3` false) and Ctrl+Shift+F3 on the control `control`: the text that tells
// which database field it shows, or, with F3, the field's change history (the deleted records
// of a grid's kind). Returns the text to show; `f3` is cleared when the text is to be shown for
// F3 too (no direct field).
QString fieldInformationText(TDatenModul& dm, QWidget* control, bool& f3);
// The key: the text, when there is one to show, in an information box.
void FieldInformation(TDatenModul& dm, QWidget* control, bool f3);

}  // namespace vx::shell
