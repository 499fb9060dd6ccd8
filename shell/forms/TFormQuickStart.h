#pragma once

#include "platform/ui/Form.h"
#include "shell/QuickSetup.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TDatenModul;

namespace vx::db {
class DataSource;
}

// The first-start set-up of a new installation: the own firm, the bank account, the VAT model,
// printing and the number ranges on one page. The caller has put the client record into edit
// state and the bank record into insert or edit state, and reads Ergebnis afterwards.
class TFormQuickStart : public vx::ui::Form {
    Q_OBJECT
public:
    TFormQuickStart(TDatenModul& dm, QWidget* parent = nullptr);
    ~TFormQuickStart() override;

    // -1 open, 0 saved, 1 closed for good, 2 offered again next start, 3 end the program.
    qint16 Ergebnis = -1;

    void ButtonOKClick();
    void UpdatePrinterControls();
    // The choices as the controls show them.
    vx::shell::QuickSetupChoices choices() const;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void suggest(QLineEdit* edit);
    void WithdrawSuggestion();

    TDatenModul& dm_;
    std::unique_ptr<vx::db::DataSource> mandant_;
    std::unique_ptr<vx::db::DataSource> bank_;
    QRadioButton* blanko_ = nullptr;
    QRadioButton* briefbogen_ = nullptr;
    QLabel* labelDrucker1_ = nullptr;
    QLabel* labelDrucker2_ = nullptr;
    QLabel* labelFach_ = nullptr;
    QComboBox* drucker1_ = nullptr;
    QComboBox* drucker2_ = nullptr;
    QRadioButton* ust_[3] = {};
    QRadioButton* brutto_ = nullptr;
    QRadioButton* menge_[3] = {};
    QLineEdit* nummerAdresse_ = nullptr;
    QSpinBox* years_ = nullptr;
    QCheckBox* nummernkreis_ = nullptr;
    QLineEdit* telefon_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* homepage_ = nullptr;
    QComboBox* waehrung_ = nullptr;
    QString VorschlagFeld;
    QString VorschlagWert;
    int gespeicherterHilfeCode_ = 0;
};

// The names of the workstation's printers and the program's own devices, and its default
// printer: the system's default queue, or the program's PDF device when it has none.
QStringList ListInstalledPrinters();
QString DefaultPrinterName(const QString& systemDefault);
QString DefaultPrinterName();
