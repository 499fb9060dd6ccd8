#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QPushButton;
class TFormArtikel;
class TFormArtikelLieferant;

namespace vx::articles {

class SupplierRules;

// The buttons of the article list's supplier page: a new supplier row (the supplier chosen last,
// else one taken from the address list), changing and deleting the current one. Lives as a child
// of the window.
class SupplierRowButtons : public QObject {
    Q_OBJECT

public:
    SupplierRowButtons(TFormArtikel& form, SupplierRules& rules);
    ~SupplierRowButtons() override;

    void ButtonNewLieferantClick();
    void ButtonEditLieferantClick();
    void ButtonDelLieferantClick();
    // Mode 1 a new row, 2 the current row.
    void OpenLieferantDialog(int mode);
    void applyRights();

    QPushButton *ButtonNewLieferant = nullptr, *ButtonEditLieferant = nullptr,
                *ButtonDelLieferant = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool addressExists(int id) const;

    // Children of the window, which may go before this part does.
    QPointer<QWidget> row_;
    TFormArtikel& form_;
    SupplierRules& rules_;
    QPointer<TFormArtikelLieferant> dialog_;
};

}  // namespace vx::articles
