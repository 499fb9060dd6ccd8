#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
}  // namespace vx::ui

// One sub-article number part (mode 1) or one possible value of a part (mode 2), on the record
// the caller appended or put into edit. "Speichern" saves it (result Ok), "Abbrechen" gives it
// up (result Cancel).
class TDlgArtikelCode : public vx::ui::Form {
    Q_OBJECT

public:
    // `parts`, `values`: the data sources of the parts and of their values.
    TDlgArtikelCode(vx::db::DataSource& parts, vx::db::DataSource& values,
                    QWidget* parent = nullptr);

    // Binds the controls to the mode's record; `nummerReadOnly` keeps the number as it is.
    void SetMode(int mode, bool nummerReadOnly = false);
    int mode() const { return mode_; }
    // False when the record was not saved (a check kept the dialog open).
    bool Speichern();
    void Abbrechen();

    QGroupBox* GroupBoxCode = nullptr;
    QLabel* LabelNummer = nullptr;
    vx::ui::DbEdit *EditNummer = nullptr, *EditBezeichnung = nullptr;
    vx::ui::DbCheckBox *CheckBoxGenau = nullptr, *CheckBoxEigene = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vx::db::DataSource& source() const;

    vx::db::DataSource& parts_;
    vx::db::DataSource& values_;
    int mode_ = 1;
};
