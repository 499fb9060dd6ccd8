#pragma once

#include "platform/ui/Form.h"

class QKeyEvent;
class QWidget;

namespace vx::ui {
class DbGrid;
}

namespace vx::production {

class TDatenModulArbeitsvorgang;

// The performance values of one work process (the caller limits them); in choice mode the one
// taken goes to ChosenLeistungID.
class TDlgLeistung : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgLeistung(TDatenModulArbeitsvorgang& m, QWidget* parent = nullptr);

    // The value taken last; 0 when none was.
    static inline int ChosenLeistungID = 0;

    void setChoosing(bool on) { choosing_ = on; }
    bool choosing() const { return choosing_; }
    // Only in choice mode and on a value with a number: keeps it and closes with OK.
    void Take();
    // The titles of the five value columns.
    void setValueTitles(const QStringList& titles);
    QStringList valueTitles() const;

    ui::DbGrid* DBGrid = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    TDatenModulArbeitsvorgang& m_;
    bool choosing_ = false;
    qint64 listed_ = 0;
};

// The performance values of work process `arbeitsvorgang` of cost centre `kostenstelle`, shown
// near `control`, for choosing when `choose`; the caller limits the listed values beforehand.
// A work process the module does not know is reported and nothing is shown.
ui::DialogResult ShowLeistungen(TDatenModulArbeitsvorgang& m, QWidget* control, bool choose,
                                int arbeitsvorgang, int kostenstelle);

}  // namespace vx::production
