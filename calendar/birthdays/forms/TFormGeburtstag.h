#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QToolButton;

namespace vx::ui {
class DbGrid;
}

namespace vx::calendar::birthdays {

class TDatenModulGeburtstag;

// The row chosen by a double click: all 0 when none was.
struct GeburtstagWahl {
    int code = 0, mandantId = 0, masterId = 0;
};

// The birthday list: every birthday or only the acute ones, rows typed here edited here, and a
// linked row chosen to open its record.
class TFormGeburtstag : public ui::Form {
    Q_OBJECT

public:
    TFormGeburtstag(TDatenModulGeburtstag& liste, int vorher, int nachher,
                    QWidget* parent = nullptr);
    ~TFormGeburtstag() override;

    void setAkut(bool on);
    bool akut() const;
    const GeburtstagWahl& wahl() const { return wahl_; }

    QToolButton* ToolButtonCheck = nullptr;
    QToolButton* ToolButtonNew = nullptr;
    QToolButton* ToolButtonEdit = nullptr;
    QToolButton* ToolButtonDelete = nullptr;
    QCheckBox* CheckBoxMitarbeiter = nullptr;
    QCheckBox* CheckBoxErinnern = nullptr;
    ui::DbGrid* DBGridGeburtstag = nullptr;

    // The grid's double click on the current row.
    void rowChosen();
    void editRow();
    void deleteRow();

protected:
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void filterChanged();
    bool editing() const;

    TDatenModulGeburtstag& liste_;
    int vorher_, nachher_;
    GeburtstagWahl wahl_;
};

}  // namespace vx::calendar::birthdays
