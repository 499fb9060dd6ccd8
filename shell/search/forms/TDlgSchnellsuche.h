#pragma once

#include "platform/ui/Form.h"
#include "shell/search/QuickSearchLayout.h"
#include "shell/search/ScannerInput.h"

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The pickers beside the rows; each gives the chosen text, nullopt when nothing was chosen. A
// picker that is not installed does nothing.
struct QuickSearchPickers {
    std::function<std::optional<QString>()> artikelNummerKennung;
    std::function<std::optional<QString>(const QString& text)> suchCode;
    std::function<std::optional<QString>()> land;
};

// The shared quick search: a value for one of the caller's sort orders, a scanned code or the
// remembered record. It searches nothing itself.
class TDlgSchnellsuche : public vx::ui::Form {
    Q_OBJECT
public:
    // The result for a scanned or remembered record key.
    static constexpr vx::ui::DialogResult kRecordKey = vx::ui::DialogResult(8);

    explicit TDlgSchnellsuche(QWidget* parent = nullptr);

    void PrepareSearch(int kind, const std::optional<QStringList>& labels, bool memoryAllowed);

    int SearchRow = 0;
    QString SearchText;
    int searchKind() const { return kind_; }
    int ScanClientID() const { return scanner_.scanMandantID(); }
    int createdHeight() const { return createdHeight_; }

    void setPickers(QuickSearchPickers pickers) { pickers_ = std::move(pickers); }
    // Names a document group 1 .. 10 for the memory button's hint.
    void setGroupName(std::function<QString(int)> fn) { groupName_ = std::move(fn); }
    // The framing and switches of the scanner; without one they come from the client settings.
    void setScanSettings(std::function<vx::shell::ScanSettings()> fn) {
        scanSettings_ = std::move(fn);
    }

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void search();
    void takeMemory();
    void pick(int row);
    int focusedRow() const;
    vx::shell::ScanSettings currentScanSettings() const;

    std::array<QLabel*, vx::shell::kQuickSearchRows> labels_{};
    std::array<QLineEdit*, vx::shell::kQuickSearchRows> edits_{};
    std::array<QToolButton*, vx::shell::kQuickSearchRows> pickerButtons_{};
    QLabel* headline_ = nullptr;
    QPushButton* buttonMem_ = nullptr;
    QPushButton* buttonSuchen_ = nullptr;
    QPushButton* buttonAbbrechen_ = nullptr;

    int kind_ = 0;
    bool memoryAllowed_ = false;
    bool upper1_ = false;
    bool upper2_ = false;
    int createdHeight_ = 0;
    vx::shell::ScannerInput scanner_;
    QuickSearchPickers pickers_;
    std::function<QString(int)> groupName_;
    std::function<vx::shell::ScanSettings()> scanSettings_;
};

// The one quick search of the run, created on first use.
TDlgSchnellsuche& DlgSchnellsuche();

// Lays the quick search out, sets the focused row and runs it modally.
vx::ui::DialogResult runQuickSearch(int kind, const std::optional<QStringList>& labels,
                                    bool memoryAllowed, int searchRow = 0);
