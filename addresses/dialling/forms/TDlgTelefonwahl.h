#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::addresses {

// The choice of one of up to six numbers of a person; a click on a number closes with OK and
// leaves its row in Chosen.
class TDlgTelefonwahl final : public vx::ui::Form {
    Q_OBJECT

public:
    static constexpr int kRows = 6;
    explicit TDlgTelefonwahl(QWidget* parent = nullptr);

    // Starts a new choice for the person `headline`.
    void reset(const QString& headline);
    // Adds a row (nothing once six are there). A number that begins with a tab is the row the
    // focus goes to, the first such one. `kind` 1 "Telefon", 2 "Mobil", 3 "Zusatz", 4
    // "Privat", 5 "Durchwahl".
    void AddNumber(const QString& number, const QString& owner, bool withOwner, int kind);

    int Count = 0;
    int DefaultIndex = 0;
    int Chosen = 0;
    // Rows 1 .. 6 at 0 .. 5.
    std::array<QString, kRows> Numbers, Texts;

    QLineEdit* EditName = nullptr;
    std::array<QLabel*, kRows> Label{};
    std::array<QPushButton*, kRows> ButtonTelefon{};

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int designedHeight_ = 0;
    int rowHeight_ = 0;
};

}  // namespace vx::addresses
