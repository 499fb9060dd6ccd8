#pragma once

#include "calendar/people/KontaktInfos.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbGrid;
class DbMemo;
}  // namespace vx::ui

namespace vx::calendar {

class TDatenModulTermin;

// The infos the current employee received or wrote and the archive of those dealt with
// ("Info-Portal"): made for each opening, shown modally and released.
class TFormKontaktInfos : public ui::Form {
    Q_OBJECT

public:
    TFormKontaktInfos(TDatenModulTermin& modul, QWidget* parent = nullptr);
    ~TFormKontaktInfos() override;

    // Mode 1: the received view, any other the written view.
    void OpenInMode(int mode);
    void ShowView(KontaktInfos::Ansicht ansicht);
    KontaktInfos& infos() { return infos_; }

    void ButtonNewClick();
    void ButtonEditClick();
    void ButtonDelClick();
    void ButtonOKClick();
    void ButtonCopyClick();
    void ButtonRefreshClick();
    void Monat(bool vor);

    ui::DbGrid* DBGrid = nullptr;
    ui::DbMemo* MemoNotizen = nullptr;
    QLineEdit *EditMonat = nullptr, *EditJahr = nullptr;
    QPushButton *ButtonGet = nullptr, *ButtonSet = nullptr, *ButtonArchiv = nullptr,
                *ButtonNew = nullptr, *ButtonEdit = nullptr, *ButtonDel = nullptr,
                *ButtonOK = nullptr, *ButtonCopy = nullptr, *ButtonRefresh = nullptr,
                *ButtonUp = nullptr, *ButtonDown = nullptr;

protected:
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void updateButtons();
    void showArchive();

    TDatenModulTermin& modul_;
    KontaktInfos infos_;
    std::unique_ptr<db::DataSource> dsArchive_;
};

}  // namespace vx::calendar
