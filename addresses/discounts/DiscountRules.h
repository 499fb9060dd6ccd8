#pragma once

#include "addresses/discounts/DiscountPrices.h"

#include <QString>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The kinds of a customer discount.
enum DiscountKind : int {
    RabattWarengruppe = 0,
    RabattArtikel = 1,
    SonderrabattWarengruppe = 2,
    SonderrabattArtikel = 3,
};

// The customer discounts of the current address (TRabatte) and the key look-ups of
// TRabatteLookup: defaults, stamps and rounding, the coupling of discount and special price,
// the texts and prices of the list, the save with its first and second discount, the deletion.
// install() sets the tables' events; the object must live as long as the tables keep them.
class DiscountRules {
public:
    explicit DiscountRules(TDatenModul& dm);
    ~DiscountRules();
    DiscountRules(const DiscountRules&) = delete;
    DiscountRules& operator=(const DiscountRules&) = delete;

    void install();
    TDatenModul& dataModule() const { return dm_; }

    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void calcFields(db::Table& t);

    // The list's texts and prices are worked out only while the discount page shows.
    void setCalcAttached(bool on);
    bool calcAttached() const { return attached_; }

    // Whether a discount of `kind` for this target exists; a blank article or group matches a
    // blank one.
    bool exists(int adresse, int kind, const QString& artikel, const QString& gruppe);

    // The customer's price of article `artikel` for the tier of address `adresse`.
    TierPrice customerPrice(int adresse, const QString& artikel);

    // The special price `text` typed for the article of the discount being edited, whose
    // customer price is `vk`: the discount becomes the one that gives this price (0 without a
    // customer price). The text the field shows afterwards; nothing when it is no number.
    std::optional<QString> applySpecialPrice(const QString& text, double vk,
                                             const QString& currency);

    // Saves the discount being inserted or edited, asking as needed; `articlePage`: the page
    // "Rabatt auf Artikel" is active. False: refused or declined, the record stays as it is.
    bool save(bool articlePage);
    // Deletes the current discount after asking, with its second discount when it is a first.
    // False when nothing was deleted.
    bool deleteCurrent();

private:
    struct Cursors;
    void checkRight();
    void rabattChanged();
    void preisChanged();
    // Finds the kind a discount at its target may take: its first kind when the target has no
    // first discount, else the second after asking. -1 when refused or declined.
    int placeAtTarget(db::Table& t, int firstKind);

    TDatenModul& dm_;
    std::unique_ptr<Cursors> cursors_;
    bool attached_ = true;
    // Off while the special price sets the discount, so the discount keeps the price.
    bool rabattClearsPreis_ = true;
};

}  // namespace vx::addresses
