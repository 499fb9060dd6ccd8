#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace vx::ui {

// Whether forms open next to the control that opened them (the client settings may switch it
// off), and the position chosen last.
bool placeNearControl();
void setPlaceNearControl(bool on);
QPoint lastPlacement();

// Top-left corner for a form of `formSize`: centred on `control` (screen coordinates) when
// given and placing near controls is on, else centred on `screen`; kept inside the screen.
// Stores the result as the last placement.
QPoint placeNear(const QSize& formSize, const std::optional<QRect>& control, const QRect& screen);

}  // namespace vx::ui
