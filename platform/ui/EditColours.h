#pragma once

#include <QColor>

class QWidget;

namespace vx::ui {

// Font colours of edit controls in edit and browse state. An invalid colour is the window
// text colour of the palette; both start so, and as long as they are equal nothing is coloured.
QColor editModeColor();
void setEditModeColor(const QColor& c);
QColor browseFontColor();
void setBrowseFontColor(const QColor& c);
// The colour for the state.
QColor editFontColor(bool editing);

// Plain controls with this tag keep their colour on forms.
inline constexpr int NoEditColourTag = -1000;

// Colours the edit controls of a group box (its own children) or of a form (all it holds) for
// the state. Controls whose name begins with "NEC" are never touched.
void colorEditControls(QWidget* container, bool editing);

// Read-only look and tab stop of edits and lookup combo boxes; data-aware check boxes get the
// flag and the tab stop only. Other controls: an error box, nothing changed.
void setFieldReadOnly(QWidget* control, bool readOnly);

}  // namespace vx::ui
