#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace vx::beleg {

// A named button of a dialog's button row; Enter presses it only when it is the default.
QPushButton* knopfInZeile(QWidget* dialog, QBoxLayout* zeile, const char* name, const char* text);

}  // namespace vx::beleg
