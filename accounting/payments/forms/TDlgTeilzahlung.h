#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbEdit;
}

// Sets the part of the current open item the next debit or transfer run collects, with its
// discount; the caller puts the item into edit state first and cancels it after Cancel, the
// dialog saves it marked for the run.
class TDlgTeilzahlung : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgTeilzahlung(vx::db::DataSource& offenePosten, QWidget* parent = nullptr);

    // The amount being typed gives the discount at the item's rate.
    void EditAbbuchenBetragChange(const QString& text);
    // False when a check keeps the dialog open.
    bool ButtonSpeichernClick();

    // Receivables (a direct debit) or payables (a transfer).
    bool Forderung = true;

    vx::ui::DbEdit *EditNochOffen = nullptr, *EditSkontoProzent = nullptr,
                   *EditAbbuchenBetrag = nullptr, *EditAbbuchenBetragSkonto = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    vx::db::Table* posten() const;
    bool bearbeitet() const;

    vx::db::DataSource& source_;
};
