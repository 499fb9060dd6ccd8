#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbGrid;
}

// "Zahlungsmoral": a customer's receivables, coloured by how each stands or how late it was
// paid, with the open amount, the open order volume and the credit limit below.
class TDlgZahlungsmoral : public vx::ui::Form {
    Q_OBJECT

public:
    // `posten`: the second open-item cursor, as the caller ranged it.
    explicit TDlgZahlungsmoral(vx::db::DataSource* posten = nullptr, QWidget* parent = nullptr);

    // The three totals as the caller worked them out; a limit exceeded is white on red.
    void Anzeigen(const QString& offenePosten, const QString& auftragsvolumen,
                  const QString& kreditlimit, bool limitUeberschritten);

    // The address whose behaviour is shown; -1 while none is.
    int AnzeigeAdresseID = -1;

    QLabel* PanelHeadline = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QLabel *StaticTextOP = nullptr, *StaticTextAuftrag = nullptr, *StaticTextKreditlimit = nullptr,
           *LabelTage = nullptr;
    QLabel* Legende[6] = {};
    QPushButton *ButtonGeheZu = nullptr, *ButtonSchliessen = nullptr;

protected:
    void formShow() override;

private:
    bool groesseFest_ = false;
};
