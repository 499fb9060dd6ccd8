#pragma once

#include <QString>

class QWidget;

namespace vx::screens {

// Shows `window`, lets layouts and queued start work settle, saves its picture as `file` and
// hides it again; says so on stdout with its size. True when the picture was saved.
bool photograph(QWidget& window, const QString& file, int settleMs);

}  // namespace vx::screens
