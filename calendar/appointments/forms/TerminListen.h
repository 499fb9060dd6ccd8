#pragma once

class QComboBox;

namespace vx::calendar {

// The colour list: "keine" in white, then the six named colours, each item carrying its colour
// and showing a swatch in the darkened colour. Item index = colour number.
void FillColourCombo(QComboBox& combo);
// The signal list: "keines", then the six sound names ("- ohne -" for an empty name).
void FillSignalCombo(QComboBox& combo);

}  // namespace vx::calendar
