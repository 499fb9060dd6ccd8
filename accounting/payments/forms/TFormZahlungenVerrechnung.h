#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

// The allocations of one payment: undoes one of them ("Stornieren"), goes to the open item of
// one ("gehe zu OP") and lets the payment's remark be changed unless it belongs to a credit
// note or went to accounting. Rows undone after export are red.
class TFormZahlungenVerrechnung : public vx::ui::Form {
    Q_OBJECT

public:
    TFormZahlungenVerrechnung(TDatenModul& dm, int zahlungId, const QString& adresse,
                              QWidget* parent = nullptr);
    ~TFormZahlungenVerrechnung() override;

    void ButtonDeleteClick();
    void ButtonGeheZuClick();

    // The open item chosen with "gehe zu OP"; 0 when none.
    int GeheZuOPID = 0;

    QLineEdit *EditDatum = nullptr, *EditBetrag = nullptr, *EditBetragFrei = nullptr,
              *EditBemerkung = nullptr, *EditAdresse = nullptr;
    QLabel* LabelFibu = nullptr;
    vx::ui::DbGrid* DBGridBuchungen = nullptr;
    QPushButton *ButtonDelete = nullptr, *ButtonGeheZu = nullptr;

protected:
    void formShow() override;
    void formClose() override;

private:
    void zahlungZeigen();
    void buchungRechnen(vx::db::Table& t);

    TDatenModul& dm_;
    int zahlungId_;
    std::unique_ptr<vx::db::Table> zahlung_, buchungen_, posten_, benutzer_;
    std::unique_ptr<vx::db::DataSource> source_;
    bool bemerkungAenderbar_ = false;
};
