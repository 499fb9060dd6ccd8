#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vx::db {
class Table;
}

// "Artikel-Schnellfilter": up to five article fields named in the settings, each with a value.
// After OK the caller reads fields() and values() in slot order.
class TDlgArtikelFilter : public vx::ui::Form {
    Q_OBJECT

public:
    static constexpr int kSlots = 5;
    enum Kind { Text = 0, Lookup = 1, JaNein = 2, Unused = 4 };

    explicit TDlgArtikelFilter(QWidget* parent = nullptr);
    ~TDlgArtikelFilter() override;

    // Sets the slots up for the settings `Filter1` … `Filter5` (index 1 to 5); a name the table
    // lacks is told and its slot stays out of use. Unused trailing slots shrink the dialog.
    void PrepareQuickFilter(const vx::db::Table& artikel, const std::array<QString, 6>& names);
    // The proper field name of each slot, empty when out of use.
    QStringList fields() const { return fields_; }
    // The value of each slot: the text, "1"/"0" for yes/no, empty for "Undefiniert".
    QStringList values() const;
    int kind(int slot) const { return kinds_[slot]; }
    // The distance between two rows.
    int rowDistance() const;

    std::array<QLabel*, kSlots> LabelFilter{};
    std::array<QLineEdit*, kSlots> EditFilter{};
    std::array<QComboBox*, kSlots> ComboBoxBoolean{};
    // The lookups: their rows' key as item data; the clear buttons show with them.
    std::array<QComboBox*, kSlots> ComboBoxFilter{};
    std::array<QToolButton*, kSlots> ButtonDel{};
    std::array<QWidget*, kSlots> rows{};
    QPushButton* ButtonFilter = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<int, kSlots> kinds_{};
    QStringList fields_;
    int fullHeight_ = 0;
    std::unique_ptr<vx::db::Table> eingabelisten_;
};
