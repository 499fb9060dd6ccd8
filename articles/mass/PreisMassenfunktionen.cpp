/*
 * Bulk runs over the records that a table cursor shows: new prices become standard prices, EAN
 * codes are completed, discounts are dated and repriced. Each run walks a db::SnapshotWalk, edits
 * and posts one record at a time and returns counts. No transaction is opened here, so a run that
 * ends in an error does not itself take back the records it has already posted. The discount run
 * gets tier prices and VAT factors through callbacks, which work on the article its cursor was
 * just placed on.
 */
#include "articles/mass/PreisMassenfunktionen.h"

#include "articles/ArticleSaveSteps.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

db::Field& feld(db::Table& t, const QString& name) {
    return t.fieldByName(name);
}

}  // namespace

int NeuePreiseUebernehmen(TDatenModul& dm, db::Table& artikel, const QDate& heute) {
    // Each name also has a counterpart with the prefix Neu: VKNetto is filled from NeuVKNetto,
    // StaffelPreis3 from NeuStaffelPreis3.
    QStringList paare{QStringLiteral("VKNetto"), QStringLiteral("VKBrutto")};
    for (int n = 1; n <= 5; ++n)
        paare << QStringLiteral("StaffelPreis%1").arg(n);
    paare << QStringLiteral("EKNetto");
    int n = 0;
    db::SnapshotWalk walk(artikel);
    while (walk.next()) {
        // An empty flag counts as set and is stored as true below. An article that is due is
        // posted and counted even when all its Neu fields are empty.
        db::Field& abMandant = feld(artikel, QStringLiteral("NeuePreiseAbMandant"));
        if (!NeuePreiseGueltig(abMandant.isNull() || abMandant.asBoolean(), dm.Mandant.NeuePreiseAb,
                               feld(artikel, QStringLiteral("NeuePreiseAb")).asDate(), heute))
            continue;
        artikel.edit();
        if (abMandant.isNull())
            abMandant.setValue(true);
        for (const QString& standard : paare) {
            db::Field& neu = feld(artikel, QStringLiteral("Neu") + standard);
            if (neu.isNull())
                continue;
            feld(artikel, standard).setValue(neu.value());
            // Emptied after the copy, so that a later run does not put this price over a standard
            // price changed in the meantime.
            neu.clear();
        }
        feld(artikel, QStringLiteral("NeuePreiseAb")).clear();
        artikel.post();
        ++n;
    }
    return n;
}

QString EANPraefix(const QString& iniPath) {
    core::IniFile ini;
    ini.load(iniPath);
    return ini.readString(QStringLiteral("Artikel"), QStringLiteral("EANPraefix"));
}

int EANCodesVervollstaendigen(db::Table& artikel, const QString& praefix) {
    // Every string starts with the empty string, so without this return an empty prefix would
    // select all articles.
    if (praefix.isEmpty())
        return 0;
    int n = 0;
    db::SnapshotWalk walk(artikel);
    while (walk.next()) {
        const QString ida = feld(artikel, QStringLiteral("IDa")).asString();
        db::Field& ean = feld(artikel, QStringLiteral("EANCode"));
        const QString code = ean.asString();
        if (!ida.startsWith(praefix) || code.size() == 8)
            continue;
        artikel.edit();
        // The number 1234567890123 gives the code 67890123, as mid counts from 0; an existing code
        // 12345 becomes 00012345.
        ean.setValue(code.isEmpty() ? ida.mid(5, 8)
                                    : core::PadText(code, 8, true, QLatin1Char('0')));
        artikel.post();
        ++n;
    }
    return n;
}

RabattErgebnis RabattVereinbarungsdatumSetzen(
    db::Table& rabatte, db::Table& artikel, const QDate& datum, bool vkErrechnen,
    const StaffelPreisFn& staffelPreis, const std::function<double(db::Table& artikel)>& mwstFaktor,
    int nachKommaPreis) {
    RabattErgebnis e;
    db::SnapshotWalk walk(rabatte);
    while (walk.next()) {
        rabatte.edit();
        try {
            feld(rabatte, QStringLiteral("Vereinbarungsdatum")).setValue(datum);
            const int art = feld(rabatte, QStringLiteral("RabattArt")).asInteger();
            const QString ida = feld(rabatte, QStringLiteral("ArtikelIDa")).asString();
            if (vkErrechnen && (art == 1 || art == 3) && !ida.isEmpty()) {
                // This moves the article cursor, and both callbacks then read the article found. A
                // missing article is only counted: its discount still gets the date and is saved.
                if (!artikel.findKey({ida})) {
                    ++e.fehlend;
                } else if (staffelPreis) {
                    const int adresse = feld(rabatte, QStringLiteral("AdressID")).asInteger();
                    if (const std::optional<StaffelPreis> p = staffelPreis(adresse, artikel)) {
                        // A gross tier price of 119 with factor 1.19 is 100 net; a discount of 10
                        // percent leaves 90. Without a VAT callback the price is used as it is.
                        const double netto =
                            p->brutto && mwstFaktor ? p->preis / mwstFaktor(artikel) : p->preis;
                        const double rabatt = feld(rabatte, QStringLiteral("Rabatt")).asFloat();
                        feld(rabatte, QStringLiteral("Preis"))
                            .setValue(core::RundeWert(nachKommaPreis, netto * (1 - rabatt / 100)));
                    }
                }
            }
            rabatte.post();
        } catch (...) {
            // Leaves the table out of edit mode before the error goes on to the caller; the state
            // is checked because the error may come when no edit is open any more.
            if (rabatte.state() != db::State::Browse)
                rabatte.cancel();
            throw;
        }
        ++e.geaendert;
    }
    return e;
}

}  // namespace vx::articles
