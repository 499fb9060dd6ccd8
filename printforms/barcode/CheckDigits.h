#pragma once

#include <QString>
#include <vector>

namespace vx::printforms::barcode {

// The digit values of `digits`; a text that is no number fails as a conversion does.
std::vector<int> digitValues(const QString& digits);

// Weights 3 and 1 alternately from the rightmost digit.
int gs1CheckDigit(const QString& digits);
// Every other digit doubled from the rightmost one, digit sums added.
int luhnCheckDigit(const QString& digits);
int ean5CheckValue(const QString& digits);
// (start + Σ value × position) mod 103, positions from 1 after the start symbol.
int code128Check(const std::vector<int>& symbols);
// Weights 1 to `maxWeight` from the rightmost value, restarting after `maxWeight`, mod 47.
int code93Check(const std::vector<int>& values, int maxWeight);

}  // namespace vx::printforms::barcode
