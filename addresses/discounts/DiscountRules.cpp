/*
 * Keeps the customer discounts of the current address consistent through events on TRabatte, and
 * carries out their saving and deletion. After install(), a change of Rabatt clears Preis and a
 * change of Preis recomputes Rabatt; the flags rabattClearsPreis_ and attached_ keep these two
 * handlers from undoing each other. A target can hold a first discount (kind 0 or 1) and a second
 * one whose kind is 2 higher. save() and deleteCurrent() maintain that pairing by also changing
 * the partner record through TRabatteLookup, inside a transaction.
 */
#include "addresses/discounts/DiscountRules.h"

#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>
#include <exception>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

// The handlers are registered under this name, and the same name removes them in the destructor
// and in setCalcAttached(false).
const QString kRule = QStringLiteral("addresses.discounts");

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}
QString text(Table& t, const char* name) {
    return f(t, name).asString();
}

// A discount by its primary key; a blank article or group is stored blank.
bool findDiscount(Table& t, int adresse, int kind, const QString& artikel, const QString& gruppe) {
    // The values must follow the key order address, kind, article, group. Blank text becomes a
    // null value, so a group discount is found with a null article.
    auto key = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    t.setIndexName({});
    return t.findKey({adresse, kind, key(artikel), key(gruppe)});
}

bool rabatteOn() {
    return core::switches().System.Rabatte;
}

}  // namespace

// Cursors for look-ups, kept between calls so that searching for a customer, article or partner
// discount does not have to move the record the user is on.
struct DiscountRules::Cursors {
    std::unique_ptr<Table> benutzer, adressen, artikel, gruppen, rabatte;
};

DiscountRules::DiscountRules(TDatenModul& dm) : dm_(dm), cursors_(std::make_unique<Cursors>()) {}

// The handlers capture this object, so they must be gone before it is. The calculated fields stay
// on the table, which is why install() looks for them before adding them.
DiscountRules::~DiscountRules() {
    if (Table* t = dm_.TRabatte) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete, &t->onCalcFields})
            e->remove(kRule);
        t->afterOpen.remove(kRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        for (const char* name : {"Rabatt", "Preis"})
            if (Field* fld = t->findField(QLatin1String(name)))
                fld->onChange = {};
    }
}

// TRabatte must exist by now, as it is used without a test.
void DiscountRules::install() {
    Table& t = *dm_.TRabatte;
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.beforePost.add(kRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    t.beforeDelete.add(kRule, db::RulePhase::Check, [this](Table&) { checkRight(); });
    if (!t.findField(QStringLiteral("RabattArtundNummer")))
        t.addCalculatedField(QStringLiteral("RabattArtundNummer"), db::FieldType::String, 60)
            .setDisplayLabel(QStringLiteral("Rabatt auf"));
    if (!t.findField(QStringLiteral("PreisBerechnet")))
        t.addCalculatedField(QStringLiteral("PreisBerechnet"), db::FieldType::Float)
            .setDisplayLabel(QStringLiteral("berechnet"));
    if (!t.findField(QStringLiteral("VK")))
        t.addCalculatedField(QStringLiteral("VK"), db::FieldType::Float)
            .setDisplayLabel(QStringLiteral("Kunden-VK"));
    // The field objects are made anew when the table opens on another layout.
    auto bindFields = [this](Table& r) {
        if (Field* rabatt = r.findField(QStringLiteral("Rabatt")))
            rabatt->onChange = [this](Field&) { rabattChanged(); };
        if (Field* preis = r.findField(QStringLiteral("Preis")))
            preis->onChange = [this](Field&) { preisChanged(); };
    };
    // Bound once now for fields that already exist and again after each opening; without the
    // second binding, new field objects would have no link between discount and price.
    bindFields(t);
    t.afterOpen.add(kRule, db::RulePhase::After, bindFields);
    setCalcAttached(true);
    t.setIndexName({});
    t.setMasterFields(QStringLiteral("ID"));
    // The link by ID makes the list follow the current address.
    t.setMasterSource(dm_.dataSource(dm_.TAdressen));
    // Discounts are changed only through the discount window's actions.
    if (db::DataSource* s = dm_.dataSource(&t))
        s->setAutoEdit(false);
}

// Without a current address AdressID stays unset, and deleteCurrent() refuses a record in that
// state.
void DiscountRules::newRecord(Table& t) {
    if (dm_.TAdressen && dm_.TAdressen->isOpen() && !dm_.TAdressen->isEmpty())
        f(t, "AdressID").setValue(dm_.TAdressen->fieldByName(QStringLiteral("ID")).value());
    f(t, "Vereinbarungsdatum").setValue(core::Clock::today());
    f(t, "NeuerRabattAbMandant").setValue(0);
}

void DiscountRules::beforePost(Table& t) {
    checkRight();
    // Rounding a price is no new agreement: the discount stays as it is.
    QScopedValueRollback quiet(rabattClearsPreis_, false);
    // Writing the rounded Preis runs preisChanged(). With attached_ off, that method looks up no
    // customer price and leaves Rabatt alone, so a discount agreed as 10 % does not shift by a
    // rounding remainder. Both flags return to their former values when the method ends, also
    // after an exception.
    QScopedValueRollback noDerive(attached_, false);
    for (const char* name : {"Preis", "NeuerPreis"}) {
        Field& p = f(t, name);
        if (!p.isNull())
            p.setValue(core::RundeWert(dm_.Mandant.NachKommaPreis, p.asFloat()));
    }
}

void DiscountRules::checkRight() {
    checkRecordRight(dm_, cursors_->benutzer);
}

// The flag does more than mirror the handler: preisChanged() reads it too, so while it is off a
// new price no longer moves the discount. Switching on refreshes an open table so that rows
// already loaded get their texts and prices.
void DiscountRules::setCalcAttached(bool on) {
    attached_ = on;
    Table& t = *dm_.TRabatte;
    if (on)
        t.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    else
        t.onCalcFields.remove(kRule);
    if (on && t.isOpen())
        t.refresh();
}

// Fills the calculated columns of one row. Exceptions end here, so a failing look-up costs a row
// some of its values but does not stop the list; fields set before the failure keep what they got.
void DiscountRules::calcFields(Table& t) {
    try {
        const int kind = f(t, "RabattArt").asInteger();
        Field& out = f(t, "RabattArtundNummer");
        if (kind == RabattWarengruppe || kind == SonderrabattWarengruppe) {
            const QString gruppe = text(t, "WarengruppeIDa");
            Table& g = core::ownCursor(cursors_->gruppen, *dm_.TWarengruppen);
            const QVariantList v =
                g.lookup(QStringLiteral("IDa"), {gruppe}, QStringLiteral("Bezeichnung"));
            // A group that is unknown or has no name leaves the text unset, whereas an article
            // that is not found gets a visible note.
            if (!v.isEmpty() && !v.first().toString().isEmpty())
                out.setValue(
                    QStringLiteral("%1Warengruppe %2: %3")
                        .arg(kind == SonderrabattWarengruppe ? QStringLiteral("SR ") : QString(),
                             gruppe, v.first().toString()));
        } else if (kind == RabattArtikel || kind == SonderrabattArtikel) {
            const QString artikel = text(t, "ArtikelIDa");
            Table& a = core::ownCursor(cursors_->artikel, *dm_.TArtikelLink);
            const QVariantList v =
                a.lookup(QStringLiteral("IDa"), {artikel}, QStringLiteral("Bezeichnung"));
            const bool found = !v.isEmpty();
            const QString prefix = kind == SonderrabattArtikel ? QStringLiteral("SR ") : QString();
            out.setValue(QString(prefix + QStringLiteral("Artikelnummer ") + artikel +
                                 QStringLiteral(": ") +
                                 (found ? core::TextToOneLine(v.first().toString(), 50, true)
                                        : QStringLiteral("- nicht gefunden -"))));
            // Prices are worked out for first article discounts only. With a customer price of 50
            // and a discount of 10, VK is 50 and PreisBerechnet is 45.
            if (kind == RabattArtikel && found && rabatteOn()) {
                const double vk = customerPrice(f(t, "AdressID").asInteger(), artikel).price;
                f(t, "VK").setValue(vk);
                f(t, "PreisBerechnet").setValue(vk * (1 - f(t, "Rabatt").asFloat() / 100));
            }
        } else {
            out.setValue(QStringLiteral("- unbekannt -"));
        }
    } catch (const std::exception&) {
        // The list shows what was worked out before.
    }
}

// A percentage entered directly replaces an agreed special price. Clearing Preis leads to
// preisChanged(), which returns at once on null, so the two handlers do not call each other
// endlessly.
void DiscountRules::rabattChanged() {
    if (rabattClearsPreis_)
        f(*dm_.TRabatte, "Preis").clear();
}

// Makes the discount follow a special price: 80 against a customer price of 100 sets Rabatt to 20.
// The flag is off meanwhile, because rabattChanged() would otherwise clear the price that was just
// entered.
void DiscountRules::preisChanged() {
    Table& t = *dm_.TRabatte;
    Field& preis = f(t, "Preis");
    if (preis.isNull())
        return;
    QScopedValueRollback keepPrice(rabattClearsPreis_, false);
    double vk = 0;
    if (attached_ && rabatteOn() && f(t, "RabattArt").asInteger() == RabattArtikel)
        vk = customerPrice(f(t, "AdressID").asInteger(), text(t, "ArtikelIDa")).price;
    // Without a customer price the discount cannot follow the price: it stays as agreed.
    if (vk != 0)
        f(t, "Rabatt").setValue(discountForPrice(preis.asFloat(), vk));
}

// Takes the tier from the address, then the price from the article. An unknown address, a blank
// article or one that is not found gives price 0, which callers treat as no customer price.
TierPrice DiscountRules::customerPrice(int adresse, const QString& artikel) {
    Table& adr = core::ownCursor(cursors_->adressen, *dm_.TAdressenLink);
    const QVariantList tier =
        adr.lookup(QStringLiteral("ID"), {adresse}, QStringLiteral("PreisStaffel"));
    Table& a = core::ownCursor(cursors_->artikel, *dm_.TArtikelLink);
    // locate() has to succeed first, since GetAddressTierPrice reads whatever record the cursor
    // stands on. An empty PreisStaffel converts to 0, the base price.
    if (tier.isEmpty() || artikel.isEmpty() || !a.locate(QStringLiteral("IDa"), {artikel}))
        return {};
    return GetAddressTierPrice(a, tier.first().toInt(), dm_.Mandant.NeuePreiseAb,
                               core::Clock::today());
}

// A closed look-up table counts as holding no discount, so callers then go on as if the target
// were free.
bool DiscountRules::exists(int adresse, int kind, const QString& artikel, const QString& gruppe) {
    Table& l = *dm_.TRabatteLookup;
    return l.isOpen() && findDiscount(l, adresse, kind, artikel, gruppe);
}

// Reads the target from the record but writes nothing; the caller stores the kind. For an article,
// a free target gives 1, a confirmed second discount gives 3, and a target holding both is
// refused.
int DiscountRules::placeAtTarget(Table& t, int firstKind) {
    const int adresse = f(t, "AdressID").asInteger();
    const QString artikel = text(t, "ArtikelIDa"), gruppe = text(t, "WarengruppeIDa");
    if (!exists(adresse, firstKind, artikel, gruppe))
        return firstKind;
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Warning;
    ask.text = QStringLiteral("Es existiert bereits ein Rabatt für diese") +
               (firstKind == RabattArtikel ? QStringLiteral("n Artikel")
                                           : QStringLiteral(" Warengruppe")) +
               QStringLiteral(".\nSoll ein weiterer Rabatt eingeräumt werden?");
    ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(ask) != ui::DialogResult::Yes)
        return -1;
    if (exists(adresse, firstKind + 2, artikel, gruppe)) {
        ui::showError(QStringLiteral("Es existiert bereits ein Sonderrabatt!"));
        return -1;
    }
    return firstKind + 2;
}

// With a customer price of 100, "80 EUR" sets Rabatt to 20 and returns "80,00 EUR" when the
// currency is EUR.
std::optional<QString> DiscountRules::applySpecialPrice(const QString& text, double vk,
                                                        const QString& currency) {
    const std::optional<double> price = leadingNumber(text);
    auto refuse = [&text] {
        ui::showError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
        return std::nullopt;
    };
    // With a customer price, text that is no number is refused before the record is touched;
    // without one, Rabatt is set to 0 before the refusal below.
    if (vk != 0 && !price)
        return refuse();
    f(*dm_.TRabatte, "Rabatt").setValue(vk != 0 ? discountForPrice(*price, vk) : 0.0);
    if (!price)
        return refuse();
    return priceText(*price, currency);
}

bool DiscountRules::save(bool articlePage) {
    Table& t = *dm_.TRabatte;
    // This also stops negative discounts, which arise when the special price exceeds the customer
    // price: 120 against 100 gives -20.
    if (f(t, "Rabatt").asFloat() < 0.001) {
        ui::showError(QStringLiteral("Ungültiger Rabatt!"));
        return false;
    }
    // A first discount that leaves its target hands its place to the second one there.
    struct Promote {
        int adresse = 0, kind = -1;
        QString artikel, gruppe;
    } promote;
    if (t.state() == db::State::Insert) {
        const int first = articlePage ? RabattArtikel : RabattWarengruppe;
        f(t, "RabattArt").setValue(first);
        // The field of the other page is cleared before the search, because both article and group
        // are part of the key that placeAtTarget() looks for.
        f(t, articlePage ? "WarengruppeIDa" : "ArtikelIDa").clear();
        const int kind = placeAtTarget(t, first);
        if (kind < 0)
            return false;
        f(t, "RabattArt").setValue(kind);
    } else if (t.state() == db::State::Edit) {
        const int own = f(t, "RabattArt").asInteger();
        // The stored values from before the edit show whether the discount has moved to another
        // target. If it has not, its kind stays and no question is asked.
        const QString oldArtikel = t.fieldOldValue(f(t, "ArtikelIDa")).toString();
        const QString oldGruppe = t.fieldOldValue(f(t, "WarengruppeIDa")).toString();
        if ((own >= 0 && own <= 3) &&
            (oldArtikel != text(t, "ArtikelIDa") || oldGruppe != text(t, "WarengruppeIDa"))) {
            // The lowest bit gives the first kind: 2 becomes 0 and 3 becomes 1. A second discount
            // moved to a free target therefore becomes a first one there.
            const int first = own & 1;
            const int kind = placeAtTarget(t, first);
            if (kind < 0)
                return false;
            const int adresse = f(t, "AdressID").asInteger();
            // The old target is noted before the post, while the old values are still at hand. A
            // moved second discount leaves its first one in place, so nothing needs promoting
            // then.
            if (own == first && exists(adresse, first + 2, oldArtikel, oldGruppe))
                promote = {adresse, first + 2, oldArtikel, oldGruppe};
            f(t, "RabattArt").setValue(kind);
        }
    }
    if (promote.kind < 0) {
        t.post();
        return true;
    }
    // Both changes stand or fall together. The moved record is posted first because it frees the
    // key its partner takes over: with article discounts, kind 3 at the old target becomes kind 1.
    db::Transaction tx(t.database());
    t.post();
    Table& r = core::ownCursor(cursors_->rabatte, *dm_.TRabatteLookup);
    if (findDiscount(r, promote.adresse, promote.kind, promote.artikel, promote.gruppe)) {
        r.edit();
        f(r, "RabattArt").setValue(promote.kind - 2);
        r.post();
    }
    tx.commit();
    // The partner was changed through another cursor, so the list has to be read again to show its
    // new kind.
    t.refresh();
    return true;
}

bool DiscountRules::deleteCurrent() {
    Table& t = *dm_.TRabatte;
    if (!t.isOpen() || t.isEmpty() || dm_.TAdressen->isEmpty() || f(t, "AdressID").isNull())
        return false;
    if (!ui::askYesNo(QStringLiteral("Soll der Rabatt auf\n\"%1\"\nfür diesen Kunden gelöscht "
                                     "werden?")
                          .arg(text(t, "RabattArtundNummer"))))
        return false;
    // The key is copied before anything is deleted, as the partner is searched for with these
    // values.
    const int kind = f(t, "RabattArt").asInteger();
    const int adresse = f(t, "AdressID").asInteger();
    const QString artikel = text(t, "ArtikelIDa"), gruppe = text(t, "WarengruppeIDa");
    db::Transaction tx(t.database());
    // A first discount takes its second one with it, otherwise a kind 2 or 3 would remain at a
    // target without a first. Deleting a second discount leaves the first untouched.
    if (kind == RabattWarengruppe || kind == RabattArtikel) {
        Table& r = core::ownCursor(cursors_->rabatte, *dm_.TRabatteLookup);
        if (findDiscount(r, adresse, kind + 2, artikel, gruppe))
            r.deleteRecord();
    }
    t.deleteRecord();
    tx.commit();
    t.refresh();
    return true;
}

}  // namespace vx::addresses
