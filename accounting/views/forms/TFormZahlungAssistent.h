#pragma once

#include "accounting/views/ZahlungAssistentSuche.h"
#include "platform/ui/Form.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vx::db {
class Table;
}

// The payment receipt assistant: finds the customer of a bank transfer by debtor account,
// document or address number and opens the open-items list restricted to him.
class TFormZahlungAssistent : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormZahlungAssistent(QWidget* parent = nullptr);

    // The cursors searched (address link table, second open-item cursor) and what opens the
    // list for an address with an item to go to (0: none).
    struct Zugang {
        std::function<vx::db::Table*()> adressen, posten;
        std::function<void(int adresse, int opId)> liste;
    };
    void setZugang(Zugang zugang) { zugang_ = std::move(zugang); }

    // Searches for the edit that has (or last had) the focus; on the end button it only moves the
    // focus to the first edit.
    void ButtonSuchenClick();
    // Colours the edit that takes the focus and remembers it as the one searched by.
    void EditDebitorEnter(QLineEdit* edit);
    void EditDebitorExit(QLineEdit* edit);

    QLineEdit* EditMandant = nullptr;
    QGroupBox* GroupBoxSuche = nullptr;
    QLineEdit *EditDebitor = nullptr, *EditBeleg = nullptr, *EditAdresse = nullptr;
    QPushButton *ButtonSuchen = nullptr, *ButtonBeenden = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* suchFeld() const;

    Zugang zugang_;
    QLineEdit* letztesFeld_ = nullptr;
    Qt::WindowStates letzterZustand_ = Qt::WindowNoState;
};
