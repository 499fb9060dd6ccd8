#pragma once

#include <QString>

namespace vx::core {

// The shared rounding of amounts: the value taken to 15 significant decimal digits (the binary
// noise of a product or a sum goes), then rounded to `decimals` with a half going to the even
// neighbour (2.975 → 2.98, 0.125 → 0.12). More than 5 decimals, or fewer than 0, leave the value
// unchanged.
double RundeWert(int decimals, double value);

// German number text with thousands separators (10 significant digits) and `decimals`
// decimals; empty when `empty` is set. FormatAmount adds one trailing blank.
QString FormatAmount(double value, int decimals, bool empty = false);
// With `cutZeros`, trailing zeros of the decimals and then a bare comma are removed.
QString FormatNumber(double value, int decimals, bool empty = false, bool cutZeros = false);

// An integer counted in 10^-decimals as text: 1234, 2 → "12,34"; 5, 2 → "0,05"; -5, 2 → "-0,05".
QString ScaledIntToText(qint64 value, int decimals, bool empty = false);
// "12,34", 2 → 1234 (rounded, halves to even); -1 for an empty text, -2 for no number.
// Decimals outside 0 … 4 count as 5.
qint64 TextToScaledInt(const QString& text, int decimals);

// 1234567 → "1.234.567", -123456 → "-123.456".
QString IntToDottedText(qint64 value);
// "1.234,5" → 1234.5; `ok` (when given) tells whether the text was a number (else 0).
double DottedTextToFloat(const QString& text, bool* ok = nullptr);

// round(mm / 25.4 × dpi); dots × 25.4 / dpi, 0 when dpi is 0.
int MmToDots(double mm, int dpi);
double DotsToMm(int dots, int dpi);

}  // namespace vx::core
