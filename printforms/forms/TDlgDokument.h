#pragma once

#include "platform/ui/Form.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The small output prompt; in its fax layout it asks for the fax number and whether the terms
// go with the fax.
class TDlgDokument : public vx::ui::Form {
    Q_OBJECT

public:
    // The layout of a direct print on the fax slot.
    static constexpr int kFaxDruck = 33000;

    explicit TDlgDokument(QWidget* parent = nullptr);

    void SetAusgabeArt(int code);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QCheckBox* CheckBoxAGB = nullptr;
    QPushButton* ButtonNeu = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

private:
    int code_ = 0;
};

namespace vx::printforms {

struct FaxAnswer;

// The prompt in its fax layout, for a direct print on the fax slot; nullopt: cancelled.
std::optional<FaxAnswer> faxNummerAbfragen();

}  // namespace vx::printforms
