#pragma once

#include "accounting/payments/Auszahlen.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The refund of a credit: the amount, with several bank connections per address also the
// shipping costs refunded besides and the connection to transfer to. "Speichern" checks the
// amounts and asks about a partial or a cash refund; the caller books what it returns.
class TDlgAusbezahlen : public vx::ui::Form {
    Q_OBJECT

public:
    // `frei`: the credit; `stellen`: the client's decimals.
    TDlgAusbezahlen(bool multiBank, double frei, int stellen, QWidget* parent = nullptr);

    // The text of a bank connection by ID, and the choice of one (empty: no choice offered).
    std::function<QString(int id, bool& gefunden)> bankText;
    std::function<std::optional<int>()> bankWaehlen;

    void Vorschlagen(const vx::accounting::payments::AuszahlenWerte& w);
    const vx::accounting::payments::AuszahlenWerte& werte() const { return w_; }

    void ShowUWBankverbindung();
    void ButtonUWBankClick();
    void ButtonDelBankClick();
    // False when a check or a question keeps the dialog open.
    bool ButtonSpeichernClick();

    QLabel* LabelHilfe = nullptr;
    QLineEdit *EditGuthaben = nullptr, *EditUWBetrag = nullptr, *EditUWVersand = nullptr,
              *EditUWSumme = nullptr, *EditBankverbindung = nullptr;
    QPushButton *ButtonUWBank = nullptr, *ButtonDelBank = nullptr, *ButtonSpeichern = nullptr,
                *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void lesen();
    void summeZeigen();

    bool multiBank_;
    double frei_;
    int stellen_;
    bool bankGefunden_ = true;
    vx::accounting::payments::AuszahlenWerte w_;
    QWidget* bankTeil_ = nullptr;
};

// Shows the dialog for one refund; the values after OK. `bankWaehlen` chooses the connection
// to transfer to (empty: none offered).
std::optional<vx::accounting::payments::AuszahlenWerte> AusbezahlenWaehlen(
    bool multiBank, double frei, int stellen, const vx::accounting::payments::AuszahlenWerte& w,
    std::function<QString(int, bool&)> bankText, QWidget* parent = nullptr,
    std::function<std::optional<int>()> bankWaehlen = {});

// The choice of a refund's bank connection: the bank list in take mode on the connections of
// address `adresseId` only, its usual view back afterwards; the ID taken.
std::function<std::optional<int>()> AuszahlungsBankWahl(int adresseId, QWidget* owner);
