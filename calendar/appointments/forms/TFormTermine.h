#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <memory>

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

namespace vx::calendar {

class TDatenModulTermin;

// A list of appointments from which a date is taken, on a cursor of its own: the client's open
// appointments (mode 1), the current employee's appointments (2) or his pending reminders (3).
// Made for each use.
class TFormTermine : public ui::Form {
    Q_OBJECT

public:
    explicit TFormTermine(TDatenModulTermin& modul, QWidget* parent = nullptr);
    ~TFormTermine() override;

    // Sets the mode with its caption, order and range, positioned at `start`.
    void setMode(int mode, const QDate& start);
    int mode() const { return mode_; }
    // The date taken; invalid when none was.
    QDate TermineWahlDatum;
    void ButtonOKClick();

    db::Table& TTermineLook() const { return *look_; }
    ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void calcFields(db::Table& t);

    TDatenModulTermin& modul_;
    std::unique_ptr<db::Table> look_, positionen_;
    std::unique_ptr<db::DataSource> source_;
    int mode_ = 0;
};

// The list in `mode` from `start`, shown modally; the date taken, invalid when none was.
QDate ShowFormTermine(TDatenModulTermin& modul, int mode, const QDate& start);

}  // namespace vx::calendar
