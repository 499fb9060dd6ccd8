#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <optional>

class QListWidget;
class QPushButton;

namespace vx::worktime {

// The kind of a new record of an employee, chosen from a list.
class TDlgMeldeArt : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgMeldeArt(QWidget* parent = nullptr);

    // 1 … 7 the entry taken, 0 none.
    int result() const { return result_; }

    QListWidget* ListBox = nullptr;
    QPushButton *ButtonWeiter = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void take();
    int result_ = 0;
};

// The kind ("1" … "7") of the entry chosen, nullopt when cancelled.
std::optional<QString> MeldeArtWaehlen();

}  // namespace vx::worktime
