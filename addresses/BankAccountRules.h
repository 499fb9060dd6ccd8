#pragma once

#include "addresses/CardSecrets.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
}
namespace vx::db {
class Table;
}

namespace vx::addresses {

// The rules of the bank accounts and credit cards of an address (TBankverbindungen): the new
// record's owner and holder, the first account active for both uses, the checks of a save,
// the rights, the sealed card data, and the activation of one account for debits and/or
// transfers.
class BankAccountRules {
public:
    // `protocol`: the field change protocol the saves keep (must outlive the rules); nullptr:
    // the data module's.
    explicit BankAccountRules(TDatenModul& dm, std::unique_ptr<CardSecrets> secrets = {},
                              const core::FieldProtocol* protocol = nullptr);
    ~BankAccountRules();
    BankAccountRules(const BankAccountRules&) = delete;
    BankAccountRules& operator=(const BankAccountRules&) = delete;

    void install();

    // The address new accounts belong to while other work sets it (0: the current address).
    void setPresetAdresse(int id) { preset_ = id; }
    int presetAdresse() const { return preset_; }

    // Kind 1 debit, 2 transfer, 3 both: the current account becomes the address's active one,
    // all in one transaction that writes only the accounts whose flag changes. False when it
    // was refused or failed (the user has been told; every flag is as before).
    bool BankverbindungAktivieren(int art);

    // The card number or check code of a credit-card row as the card export needs it.
    std::optional<QString> cardText(const QString& stored) { return secrets_->open(stored); }
    CardSecrets& secrets() { return *secrets_; }

    void beforeInsert(db::Table& t);
    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void beforeDelete(db::Table& t);
    void calcFields(db::Table& t);

private:
    struct Cursors;
    int adresseFuerNeue() const;
    void checkRight();
    void seal(db::Table& t);
    void maskCardFields(db::Table& t);

    TDatenModul& dm_;
    const core::FieldProtocol* protocol_;
    std::unique_ptr<CardSecrets> secrets_;
    std::unique_ptr<Cursors> cursors_;
    int preset_ = 0;
    bool first_ = false;
};

}  // namespace vx::addresses
