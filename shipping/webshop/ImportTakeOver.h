#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::webshop {

class TDatenModulImportAuftrag;

// The debtor account a shop's customer number stands for: numbers below 10000 are counted
// from 20000 on.
int DebitorKontoFuerKundenID(int kundenId);

// What the take-over asks of the dialog around it; an absent one is skipped.
struct TakeOverPorts {
    // The list of addresses with the order's postal address (duplicate key `key`), offering
    // "Adresse verwenden" and "Adresse neu anlegen"; the `ID` of the address taken, nullopt
    // when none was.
    std::function<std::optional<int>(const QString& key)> doppelteWaehlen;
    // The address list for choosing; the `ID` of the address taken, nullopt when none was.
    std::function<std::optional<int>()> adresseWaehlen;
    // The remark dialog for the order's remark; true when it closed with OK.
    std::function<bool(const QString& bemerkung)> bemerkung;
};

// The take-over of the current imported order in its first steps: the customer address found by
// its customer number, among the addresses with the same postal address, or created from the
// order (step 0); checked and saved, and its delivery address found by the order's seven
// delivery fields (step 1); the delivery address saved and the bank connection found or
// created (step 2). Works on the cursors of the data module, which the dialog shows.
class ImportTakeOver {
public:
    // Prepares the address tables for the take-over: no filter or range on the addresses, their
    // debtor index, the extra addresses and bank connections open. The destructor puts back the
    // addresses' index and closes what it opened.
    ImportTakeOver(TDatenModulImportAuftrag& module, TakeOverPorts ports);
    ~ImportTakeOver();
    ImportTakeOver(const ImportTakeOver&) = delete;
    ImportTakeOver& operator=(const ImportTakeOver&) = delete;

    // 0 overview, 1 address, 2 delivery address, 3 payment, 4 document.
    int step() const { return step_; }
    bool newAddress() const { return newAddress_; }
    bool takeRemark() const { return takeRemark_; }
    // A delivery address is chosen (the current record of the extra addresses).
    bool deliveryChosen() const { return delivery_; }
    // The order carries bank data, so a bank connection is chosen.
    bool bankChosen() const { return bank_; }

    // Step 3 to 4: the document waits in the editor.
    void DocumentCreated() { step_ = 4; }
    // Step 0 to 1, for the current order; false when it stays.
    bool Start();
    // Step 1 to 2.
    bool ToDelivery();
    // Step 2 to 3.
    bool ToPayment();

    // True when addresses with the order's postal address exist; `taken` comes back true when
    // the user took one of them. `messages` tells the user also when there are some.
    bool CheckDuplicateAddresses(bool messages, bool& taken);
    void NewAddressFromImport();
    // "Adresse suchen": the address chosen in the list is assigned; without a choice the address
    // before stays, and a new one being entered starts again from the order.
    void SearchAddress();
    void NewDeliveryAddressFromImport();
    void NoDeliveryAddress();
    void NewBankFromImport();
    void NoBank();
    // Before the document: a pending bank connection saved and `bankId` the one chosen (0 for an
    // order on account); an address that collects nothing by direct debit yet does so from a
    // chosen bank account. False when the bank connection could not be saved.
    bool ConfirmBank(int& bankId);
    // The fields whose edit shows red: the address's (or the extra address's, the bank
    // connection's) value differs from the order's.
    QStringList MarkAddressFields() const;
    QStringList MarkDeliveryFields() const;
    QStringList MarkBankFields() const;
    // A double-click on an imported field: the address's (the extra address's) field takes the
    // order's value; an empty value over a filled one only after the user's Yes. True when
    // taken. `field` names the address's field.
    bool TakeAddressField(const QString& field);
    bool TakeDeliveryField(const QString& field);
    // The bank connection's `Empfaenger`, `Bank`, `Blz` or `KontoNr` takes the order's holder,
    // bank, bank code or account as it stands.
    void TakeBankField(const QString& field);
    // A salutation or country chosen from its list goes into the address's `AnredeIDa` or
    // `LandIDa`.
    void SetAddressCode(const QString& field, const QString& code);
    // A double-click on the imported customer number: the customer with that debtor account is
    // assigned after the user's Yes. True when it was.
    bool TakeCustomerNumber();
    // Pending edits of the address, the extra address and the bank connection cancelled; back
    // to the overview.
    void CancelImportEdits();

private:
    bool findDelivery();
    void findBank();

    TDatenModulImportAuftrag& module_;
    TDatenModul& dm_;
    TakeOverPorts ports_;
    int step_ = 0;
    bool newAddress_ = false;
    bool takeRemark_ = false;
    bool delivery_ = false;
    bool bank_ = false;
    QString adressenIndex_;
    std::vector<db::Table*> opened_;
};

// The overview of open orders only: those not yet taken over or cancelled.
void ShowOpenImportOrders(TDatenModulImportAuftrag& module);
// "Auftrag stornieren": an open order cancelled, a cancelled one reactivated, a taken-over one
// set back to open (its document stays), each after its question. True when it changed.
bool ChangeImportOrderState(TDatenModulImportAuftrag& module);

}  // namespace vx::shipping::webshop
