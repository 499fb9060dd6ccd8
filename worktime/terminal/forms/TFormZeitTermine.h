#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbGrid;
}

namespace vx::worktime {

// What the due list needs of the appointment module and the terminal.
struct ZeitTerminePorts {
    // The appointments with their shown fields; nullptr without the appointment module.
    std::function<db::Table*()> termine;
    // The active client, for appointment indexes that lead with it.
    std::function<int()> mandant;
    // The first character of every scan.
    std::function<QString()> barcodeHeader;
};

// "Termine": the open appointments, or those of one order position, until a scan begins,
// Escape or two idle minutes.
class TFormZeitTermine : public ui::Form {
    Q_OBJECT

public:
    static constexpr int kLeerlauf = 120000;

    explicit TFormZeitTermine(ZeitTerminePorts ports, QWidget* parent = nullptr);
    ~TFormZeitTermine() override;

    // The order position whose appointments are listed; group 0: every open appointment.
    struct Auftrag {
        int gruppe = 0, beleg = 0, barcode = 0;
        QString text;
    };
    void setAuftrag(const Auftrag& a) { auftrag_ = a; }

    void ApplyRange();
    void SyncLimitControls();
    void RestartTimer();
    // Two idle minutes are over: the list closes.
    void TimerTimer();

    QTimer* Timer = nullptr;
    ui::DbGrid* DBGridTermine = nullptr;
    QCheckBox* CheckBoxLimit = nullptr;
    QSpinBox* EditAnzeige = nullptr;
    QLabel* LabelTage = nullptr;
    QPushButton* ButtonSchliessen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyPress(QChar& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZeitTerminePorts ports_;
    Auftrag auftrag_;
    db::Table* termine_ = nullptr;
    std::optional<db::Table::View> vorher_;
    std::unique_ptr<db::DataSource> source_;
};

}  // namespace vx::worktime
