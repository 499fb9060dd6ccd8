#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The designer's find dialog, or with `ersetzen` its find and replace dialog. It stays open
// beside the designer, which does the searching when a button asks for it.
class TDlgFormularSuchen : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgFormularSuchen(bool ersetzen, QWidget* parent = nullptr);

    bool ersetzen() const { return ersetzen_; }
    QString suchText() const;
    QString ersetzText() const;
    bool grossKlein() const;
    void setSuchText(const QString& text);

    QLineEdit* EditSuchen = nullptr;
    QLabel* LabelErsetzen = nullptr;
    QLineEdit* EditErsetzen = nullptr;
    QCheckBox* CheckBoxGrossKlein = nullptr;
    QPushButton* ButtonWeiter = nullptr;
    QPushButton* ButtonErsetzen = nullptr;
    QPushButton* ButtonAlleErsetzen = nullptr;
    QPushButton* ButtonSchliessen = nullptr;

Q_SIGNALS:
    void weiterSuchen();
    void einmalErsetzen();
    void alleErsetzen();

private:
    bool ersetzen_;
};
