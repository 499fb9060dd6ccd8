#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The captions of the items that act on the remembered address.
struct RememberedCaptions {
    QString wechselnZu = QStringLiteral("Wechseln zu:");
    QString leistungenVerlegen = QStringLiteral("Leistung zu gemerkter Adresse verlegen");
    QString ansVerlegen = QStringLiteral("zu gemerkter Adresse verlegen");
    bool enabled = false;
};

// The address the address list remembers to relate another one to it: switching back to it,
// storing one address as contact person of the other, moving a contact person to it; and the
// change of the sales representative of many addresses. Prompts go through the dialog service;
// every write goes through the rules of the address and contact-person tables.
class RememberedAddress {
public:
    explicit RememberedAddress(TDatenModul& dm);
    // On the program's data module as it is when the address is used: the address list is made
    // before the data module.
    RememberedAddress();
    ~RememberedAddress();
    RememberedAddress(const RememberedAddress&) = delete;
    RememberedAddress& operator=(const RememberedAddress&) = delete;

    // Remembers a record for a later link (kind 10 address, 11 contact person); the archive's.
    std::function<void(int kind, int id)> merkenFuerVerknuepfung;
    // The address list's filter: whether it is on, and switching it off. Unset: the filter of
    // the address table itself.
    std::function<bool()> addressFilterOn;
    std::function<void()> addressFilterOff;

    int id() const { return id_; }
    RememberedCaptions captions() const;

    // Remembers the current address.
    void MerkeAdresseClick();
    // Moves the address table to the remembered address, without the filter when that hides
    // it. False when it is not found.
    bool ChangeAdresseClick();
    // Stores address `stored`, whose record `source` stands on, as contact person of address
    // `target`. False when nothing was stored.
    bool SaveAddressAsContact(db::Table& source, int target, int stored);
    // The current address as contact person of the remembered one.
    bool BeiGemerktAnsClick();
    // The remembered address as contact person of the current one.
    bool GemerktHierAnsClick();
    // Remembers the current contact person for a later link.
    void AnsprechpartnerfuerVerknuepfungmerkenClick();
    // Moves the current contact person to the remembered address, after asking.
    bool AnsZuAdresseVerlegenClick();
    // Gives every address of representative `oldText` the representative `newText`; the texts
    // as typed. False when a text is no whole number or nothing was to change.
    bool VertreterZuweisungAendern(const QString& oldText, const QString& newText);

private:
    void filterOff();
    TDatenModul& dm() const;

    TDatenModul* dm_ = nullptr;
    std::unique_ptr<db::Table> link_, scan_;
    int id_ = 0;
    QString name_, ort_;
};

}  // namespace vx::addresses
