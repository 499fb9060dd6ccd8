#pragma once

#include <QObject>
#include <memory>

class QPushButton;
class TFormAdressen;

namespace vx::ui {
class DbGrid;
class DbMemo;
}  // namespace vx::ui

namespace vx::calendar {

class TDatenModulTermin;
class TermineShowHold;

// The "Termine/Kontakte" page of the address list: the appointments and contacts of the current
// address in the shared appointment view, held for the address list while the page is shown,
// with the buttons to add a contact, change, complete and delete. Lives as a child of the
// window.
class TerminePage : public QObject {
    Q_OBJECT

public:
    TerminePage(TFormAdressen& form, TDatenModulTermin& modul);
    ~TerminePage() override;

    // Holds the view with the current address's rows while the page is the current one, and
    // gives it free otherwise.
    void update();
    bool holds() const { return bool(hold_); }

    void ButtonTNewClick();
    void ButtonTEditClick();
    void ButtonTDelClick();
    void ButtonTOKClick();

    ui::DbGrid* GridTermine = nullptr;
    ui::DbMemo* MemoTerminNotizen = nullptr;
    QPushButton *ButtonTNew = nullptr, *ButtonTEdit = nullptr, *ButtonTDel = nullptr,
                *ButtonTOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int adresse() const;

    TFormAdressen& form_;
    TDatenModulTermin& modul_;
    std::unique_ptr<TermineShowHold> hold_;
};

}  // namespace vx::calendar
