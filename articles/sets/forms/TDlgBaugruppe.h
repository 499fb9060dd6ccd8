#pragma once

#include "platform/ui/Form.h"

#include "articles/sets/forms/PrintClassBoxes.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// The element the article list appended for a picked article: label, text, quantity and the
// document classes it prints on. Result 1 when the element was saved, 3 when it was abandoned.
class TDlgBaugruppe : public vx::ui::Form {
    Q_OBJECT

public:
    // `source`: the element cursor's data source, standing on the appended element.
    explicit TDlgBaugruppe(vx::db::DataSource& source, QWidget* parent = nullptr);

    // Saves as "Speichern" does; false when a check kept the dialog open.
    bool Speichern();
    void Abbrechen();
    // The bit set of the eight print boxes.
    int druck() const;

    QLineEdit* EditArtikel = nullptr;
    vx::ui::DbEdit *EditBeschriftung = nullptr, *EditMenge = nullptr;
    vx::ui::DbMemo* MemoBezeichnung = nullptr;
    QGroupBox* GroupBoxDruck = nullptr;
    vx::articles::PrintClassBoxes CheckBoxDruck{};
    QPushButton *ButtonAlle = nullptr, *ButtonKeiner = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAll(bool on);

    vx::db::DataSource& source_;
    bool typed_ = false;
};
