#pragma once

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace vx::worktime {

// Who set the current working-time record, one line per origin.
class TDlgArbeitszeitHerkunft : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgArbeitszeitHerkunft(QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* ButtonOK = nullptr;
};

}  // namespace vx::worktime
