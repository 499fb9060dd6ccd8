#pragma once

#include <QGroupBox>
#include <QPointer>
#include <functional>
#include <memory>

class QPushButton;

namespace vx::ui {
class DbGrid;
}

namespace vx::worktime {

class TDatenModulArbeitszeit;
class TDlgBenutzerArbeit;

// The working-time contracts of the employee the employee form shows, newest first, with the
// buttons that make, copy, change and delete one in the contract dialog.
class VertragsListe : public QGroupBox {
    Q_OBJECT

public:
    // `saveEmployee` saves a pending employee record and tells whether it is saved.
    VertragsListe(TDatenModulArbeitszeit& az, std::function<bool()> saveEmployee,
                  QWidget* parent = nullptr);
    ~VertragsListe() override;

    // Keeps `hold` (what keeps the module alive) until the list and its dialog are gone.
    void keepModule(std::shared_ptr<void> hold) { hold_ = std::move(hold); }

    void ButtonNewClick();
    void ButtonCopyClick();
    void ButtonEditClick();
    void ButtonDeleteClick();

    // The contract dialog, made on first use and kept; false when it is open already.
    bool PrepareDlgBenutzerArbeit();

    ui::DbGrid* DBGridArbeit = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonCopy = nullptr, *ButtonEdit = nullptr,
                *ButtonDelete = nullptr;

private:
    void showDialog();

    TDatenModulArbeitszeit& az_;
    std::function<bool()> saveEmployee_;
    QPointer<TDlgBenutzerArbeit> dialog_;
    std::shared_ptr<void> hold_;
};

}  // namespace vx::worktime
