/*
 * Keeps one process-wide screen class, 0 until it is set, from which the layout digit is read. The
 * column fitting does not read that state: its caller passes the class in.
 */
#include "platform/ui/ScreenClass.h"

#include <cmath>
#include <numeric>

namespace vx::ui {

namespace {
int& dpiMode() {
    static int mode = 0;
    return mode;
}

// Halves go to the even neighbour, as the original rounding did.
int roundEven(double v) {
    return int(std::nearbyint(v));
}
}  // namespace

int screenDpiMode(int logicalDpi) {
    return logicalDpi == 120 ? 1 : 0;
}

int screenDpi() {
    return dpiMode();
}

void setScreenDpi(int mode) {
    dpiMode() = mode == 1 ? 1 : 0;
}

QString screenDpiDigit() {
    return dpiMode() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

QList<int> fitGridColumnWidths(const QList<int>& widths, int gridWidth, int flexible,
                               bool indicator, int dpi) {
    if (dpi != 1 || widths.isEmpty())
        return widths;
    QList<int> out = widths;
    if (flexible < 0 || flexible >= widths.size()) {
        for (int& w : out)
            w = roundEven(w * 1.2);
        return out;
    }
    int available = gridWidth - int(widths.size()) - 25;
    if (indicator)
        available -= 10;
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // Widths that already fill the space stay as they are, and a zero total must not become the
    // divisor below.
    if (total >= available || total <= 0)
        return out;
    int used = 0;
    int adjusted = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (i == flexible)
            continue;
        out[i] = roundEven(double(widths[i]) / total * available);
        used += out[i];
        ++adjusted;
    }
    // The flexible column absorbs the rounding. With widths 100, 200, 100, a 600 wide grid, the
    // indicator and the middle column flexible, available is 562, the outer columns get 140 each
    // (140.5 goes to even) and the middle 562 - 280 - 2 = 280.
    out[flexible] = available - used - adjusted;
    return out;
}

}  // namespace vx::ui
