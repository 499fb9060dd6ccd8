/*
 * Declares the cash book window, which puts a Kassenbuch on screen. The two amount buttons share
 * one path, Book, and differ only in the sign they pass. The book is a member of the form, while
 * the data module is held by reference and must outlive it. The form also overrides the show,
 * close, key and state-change events of its base.
 */
#pragma once

#include "accounting/records/Kassenbuch.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The cash book: the entries of one month with the running balance, the manual recording of
// cash in and out, the employee's preset texts, the print and the booking of a month.
class TFormKasse : public vx::ui::Form {
    Q_OBJECT

public:
    TFormKasse(TDatenModul& dm, vx::batch::BatchRunner& runner,
               vx::accounting::records::KasseZiffer ziffer,
               vx::accounting::records::Kassenbuch::Ports ports, QWidget* parent = nullptr);

    // Hands out the form's own book by reference, so the result is valid only as long as the form
    // exists.
    vx::accounting::records::Kassenbuch& kassenbuch() { return buch_; }

    void ButtonEingangClick() { Book(1); }
    void ButtonAusgangClick() { Book(-1); }
    void ButtonAddClick();
    void ButtonDeleteClick();
    void ButtonBookClick();
    void ButtonPrintClick();
    void SetMonth(int mode);

    QToolButton *ButtonFirst = nullptr, *ButtonPrior = nullptr, *ButtonNext = nullptr,
                *ButtonLast = nullptr, *ButtonBook = nullptr, *ButtonPrint = nullptr;
    QLabel* PanelMonatJahr = nullptr;
    vx::ui::DbGrid* DBGridKasse = nullptr;
    QGroupBox* PanelKW = nullptr;
    QPushButton *ButtonEingang = nullptr, *ButtonAusgang = nullptr;
    QComboBox* ComboBoxText = nullptr;
    QToolButton *ButtonAdd = nullptr, *ButtonDelete = nullptr;
    QLineEdit* EditBetrag = nullptr;
    QLabel* LabelBetrag = nullptr;
    QLineEdit *EditKassenstand = nullptr, *EditLetzteBuchung = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void changeEvent(QEvent* event) override;

private:
    // richtung carries the direction as a sign: 1 for cash in, -1 for cash out.
    void Book(int richtung);
    void anzeigen();
    void vorgabenZeigen();
    vx::ui::CellStyle zelle(int column, bool selected, bool focused) const;

    TDatenModul& dm_;
    vx::accounting::records::Kassenbuch buch_;
    Qt::WindowStates letzterZustand_ = Qt::WindowNoState;
};
