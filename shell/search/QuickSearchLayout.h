#pragma once

#include "shell/search/ScanResult.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vx::shell {

inline constexpr int kQuickSearchRows = 7;
inline constexpr int kQuickSearchRowHeight = 24;

// How the quick search looks for one search kind: rows, pickers, upper case and height.
struct QuickSearchLayout {
    QString headline;
    std::array<bool, kQuickSearchRows> rowShown{};
    std::array<QString, kQuickSearchRows> labels;
    // Pickers exist beside rows 1, 2 and 4 (index 0, 1, 3); empty hint: hidden.
    std::array<QString, kQuickSearchRows> pickerHint;
    bool upperCase1 = false;
    bool upperCase2 = false;
    int rowsInUse = 1;
    int height = 0;
    bool memoryAllowed = false;
};

// The headline of a search kind ("Schnellsuche" for kinds without one of their own).
QString quickSearchHeadline(int kind);

// Lays the dialog out for `kind`; `labels` are the caller's sort orders (nullopt: none);
// `createdHeight` is the dialog's height at creation.
QuickSearchLayout prepareSearchLayout(int kind, const std::optional<QStringList>& labels,
                                      bool memoryAllowed, int createdHeight);

// The memory button of the quick search: image number and hint, or nullopt when it is hidden.
struct MemoryButton {
    int image = 0;
    QString hint;
};
// `groupName` names a document group 1 .. 10.
std::optional<MemoryButton> memoryButton(const RememberedRecord& record, bool memoryAllowed,
                                         int activeMandantID,
                                         const std::function<QString(int group)>& groupName);

// The document group a remembered key text names: its first character, "A" for group 10; 0
// when it names none.
int documentGroupOfKey(const QString& keyText);

// Fills `result` with the remembered record for the jump.
void takeRememberedRecord(const RememberedRecord& record, ScanResult& result);

}  // namespace vx::shell
