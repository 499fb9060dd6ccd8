#pragma once

#include "documents/commands/BelegListeBefehle.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options of turning open delivery notes into invoices: single or collective invoices,
// their date, what becomes of each invoice, and the restriction to one customer. It keeps its
// choices from one use to the next.
class TDlgLfrInRech : public vx::ui::Form {
    Q_OBJECT

public:
    // `tag` gives today; empty: the system date.
    explicit TDlgLfrInRech(QWidget* parent = nullptr, std::function<QDate()> tag = {});

    // The customer of the list's current document (0: none) with his one-line text.
    void setAdresse(int adresseId, const QString& text);
    // The choices as the job reads them.
    vx::documents::LfrInRechWahl wahl() const;

    void ButtonOKClick();

    QDate Datum;
    QGroupBox *RadioGroupStatus = nullptr, *RadioGroupRechnung = nullptr;
    QLineEdit* EditDatum = nullptr;
    QCheckBox* CheckBoxAdresse = nullptr;
    QLabel* StaticTextAdresse = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate heute() const { return heute_ ? heute_() : QDate::currentDate(); }
    void datumZeigen();
    void datumLesen();

    std::function<QDate()> heute_;
    QButtonGroup *status_ = nullptr, *rechnung_ = nullptr;
    int adresse_ = 0;
};
