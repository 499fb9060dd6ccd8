#pragma once

#include "platform/ui/Form.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::worktime {

// Month, year and date of a new settlement, checked before it closes with OK.
class TDlgArbeitszeitAbrechnung : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgArbeitszeitAbrechnung(QWidget* parent = nullptr);

    void setMitarbeiter(const QString& text);
    void ButtonWeiterClick();

    int monat() const;
    int jahr() const;
    QDate datum() const;

    QLabel* LabelMitarbeiter = nullptr;
    QLineEdit *EditMonat = nullptr, *EditJahr = nullptr, *EditDatum = nullptr;
    QPushButton* ButtonWeiter = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vx::worktime
