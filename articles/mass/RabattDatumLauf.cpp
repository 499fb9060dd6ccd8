/*
 * Runs the discount dating over the discounts of all addresses. RabattDatumAllerAdressen detaches
 * the discount table from its master, silences two field rules, and hands
 * RabattVereinbarungsdatumSetzen the callbacks for tier prices and VAT. Article, address and VAT
 * lookups go through cursors held here. Scope objects put the table's settings and rules back,
 * also when the run throws.
 */
#include "articles/mass/RabattDatumLauf.h"

#include "addresses/discounts/DiscountPrices.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/lists/VatRates.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace vx::articles {

namespace {

// The code of tier column `tier`: the scheme's when it names one, else the article's.
int spaltenCode(TDatenModul& dm, db::Table& artikel, int tier) {
    const QString code = QStringLiteral("StaffelCode%1").arg(tier);
    const QString schema = artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString();
    if (!schema.isEmpty() && dm.TPreisfindung && dm.TPreisfindung->isOpen()) {
        // A scheme that is not found, or whose code is 0, falls through to the article: with Code2
        // = 0 in the scheme and StaffelCode2 = 4 in the article, the result is 4.
        const QVariantList v = dm.TPreisfindung->lookup(QStringLiteral("IDa"), {schema},
                                                        QStringLiteral("Code%1").arg(tier));
        if (!v.isEmpty() && v.first().toInt() != 0)
            return v.first().toInt();
    }
    return artikel.fieldByName(code).asInteger();
}

}  // namespace

std::optional<StaffelPreis> AdressStaffelPreis(TDatenModul& dm, db::Table& adressen, int adresse,
                                               db::Table& artikel, const QDate& heute) {
    const QVariantList a =
        adressen.lookup(QStringLiteral("ID"), {adresse}, QStringLiteral("PreisStaffel"));
    // An unknown address has no tier price; the caller then leaves the discount's price as it was
    // and still sets the date.
    if (a.isEmpty())
        return std::nullopt;
    const int tier = a.first().toInt();
    const addresses::TierPrice p =
        addresses::GetAddressTierPrice(artikel, tier, dm.Mandant.NeuePreiseAb, heute);
    bool brutto = false;
    // Only tiers 1 to 5 have a column code. For any other tier the price found is passed on as
    // net.
    if (tier >= 1 && tier <= 5) {
        const int code = spaltenCode(dm, artikel, tier);
        // These codes mark a column as gross, so its price still has to be divided by the VAT
        // factor. As 0 is among them, a column with no code in scheme or article counts as gross.
        brutto = code == 0 || code == 1 || code == 4;
    }
    return StaffelPreis{p.price, brutto};
}

RabattErgebnis RabattDatumAllerAdressen(TDatenModul& dm, const QDate& datum, bool vkErrechnen,
                                        const QDate& heute) {
    db::Table& rabatte = *dm.TRabatte;
    // These own the cursors and must outlive the run, as the references and callbacks below point
    // into them. TRabatte, TArtikel and TAdressenLink have to exist; only the VAT table may be
    // missing.
    std::unique_ptr<db::Table> artikelCursor, adressenCursor, mwstCursor;
    db::Table& artikel = core::ownCursor(artikelCursor, *dm.TArtikel);
    db::Table& adressen = core::ownCursor(adressenCursor, *dm.TAdressenLink);
    // The discounts of all addresses; afterwards those of the current address again.
    db::DataSource* master = rabatte.masterSource();
    // Both link settings are saved before the source is cut; the guard needs them to show the
    // current address again.
    const QString masterFields = rabatte.masterFields();
    rabatte.disableControls();
    const auto zurueck = qScopeGuard([&rabatte, master, masterFields] {
        rabatte.setMasterFields(masterFields);
        rabatte.setMasterSource(master);
        rabatte.enableControls();
    });
    rabatte.setMasterSource(nullptr);
    // The discount window's field rules (a new price changes the discount and back) stay out
    // of the run: it writes the agreed discount's price, never another discount.
    db::Field& rabatt = rabatte.fieldByName(QStringLiteral("Rabatt"));
    db::Field& preis = rabatte.fieldByName(QStringLiteral("Preis"));
    // Destroyed before the guard above runs, so the field rules are back in place by the time the
    // table is linked to its master and its controls are enabled. The rollback also happens when
    // the run throws.
    const QScopedValueRollback ohneRabattRegel(rabatt.onChange, {});
    const QScopedValueRollback ohnePreisRegel(preis.onChange, {});
    const StaffelPreisFn staffel = [&dm, &adressen, heute](int adresse, db::Table& a) {
        return AdressStaffelPreis(dm, adressen, adresse, a, heute);
    };
    const auto mwstFaktor = [&dm, &mwstCursor, heute](db::Table& a) {
        const db::Field& id = a.fieldByName(QStringLiteral("MwStSatzID"));
        // A factor of 1 leaves the price unchanged when the article has no VAT rate or there is no
        // rate table. Otherwise a rate of 19 gives 1.19, by the rate valid on `heute`, not on the
        // agreement date.
        if (id.isNull() || !dm.TMwStSaetze)
            return 1.0;
        return 1 + shell::LoadMwStSatz(core::ownCursor(mwstCursor, *dm.TMwStSaetze), id.asInteger(),
                                       heute) /
                       100;
    };
    return RabattVereinbarungsdatumSetzen(rabatte, artikel, datum, vkErrechnen, staffel, mwstFaktor,
                                          dm.Mandant.NachKommaPreis);
}

}  // namespace vx::articles
