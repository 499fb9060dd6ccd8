#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QRadioButton;
class QTextBrowser;

// The terms of use and liability. With ZustimmungErforderlich (the first start) "Weiter" is
// enabled only while the terms are accepted; without it the dialog is a plain information.
class TDlgHaftung : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgHaftung(QWidget* parent = nullptr);

    bool ZustimmungErforderlich = true;

protected:
    void formShow() override;

private:
    void RadioButton1Click();

    QTextBrowser* richEdit_ = nullptr;
    QRadioButton* radio1_ = nullptr;
    QRadioButton* radio2_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

// The terms document shown by the dialog.
QString haftungText();
