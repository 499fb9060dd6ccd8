/*
 * Computes the check values of the symbologies from digit texts or symbol values. The digit
 * functions all go through digitValues, so a character outside 0 to 9 raises BarcodeError before
 * any sum is formed, while an empty text gives 0.
 */
#include "printforms/barcode/CheckDigits.h"

#include "printforms/barcode/BarcodeError.h"

namespace vx::printforms::barcode {

std::vector<int> digitValues(const QString& digits) {
    std::vector<int> out;
    out.reserve(std::size_t(digits.size()));
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            throw BarcodeError(QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(digits));
        out.push_back(c.unicode() - u'0');
    }
    return out;
}

int gs1CheckDigit(const QString& digits) {
    const std::vector<int> d = digitValues(digits);
    int sum = 0;
    int weight = 3;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        sum += *it * weight;
        weight = 4 - weight;
    }
    // For 9638507 the sum is 86 and the digit 4; the outer remainder turns 10 into 0 when the sum
    // ends in 0.
    return (10 - sum % 10) % 10;
}

int luhnCheckDigit(const QString& digits) {
    const std::vector<int> d = digitValues(digits);
    int sum = 0;
    bool doubled = true;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        const int v = doubled ? *it * 2 : *it;
        // A doubled 7 is 14 and counts as 1 + 4 = 5.
        sum += v / 10 + v % 10;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

// Weights run from the left here: 52495 gives 15 + 18 + 12 + 81 + 15 = 141, so 1.
int ean5CheckValue(const QString& digits) {
    const std::vector<int> d = digitValues(digits);
    int sum = 0;
    for (std::size_t i = 0; i < d.size(); ++i)
        sum += d[i] * (i % 2 == 0 ? 3 : 9);
    return sum % 10;
}

int code128Check(const std::vector<int>& symbols) {
    if (symbols.empty())
        return 0;
    // The start symbol counts once, as does the first symbol after it: 105, 34, 56, 78 give 485,
    // which leaves 73.
    int sum = symbols.front();
    for (std::size_t i = 1; i < symbols.size(); ++i)
        sum += symbols[i] * int(i);
    return sum % 103;
}

int code93Check(const std::vector<int>& values, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += *it * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

}  // namespace vx::printforms::barcode
