/*
 * Counts, deletes and totals the element rows of an article in the Baugruppen table. Counting,
 * deleting and summing share the cursor elements_, so each sets its own range first and cancels it
 * afterwards; LoadUnterArtikel is what ranges the visible TBaugruppen. BaugruppenElementeLoeschen
 * runs the whole deletion: count, ask, delete and, for a type change, range the visible list
 * again. With the element checks off, counts are 0 and nothing is deleted.
 */
#include "articles/SetElements.h"

#include "articles/ArticleSaveSteps.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::articles {

namespace {

using db::Table;

// Narrows the cursor to the rows whose key in `index` equals `ida`, by using the same key for both
// ends. The old range goes first because it belongs to the index being left.
void rangeOn(Table& t, const char* index, const QString& ida) {
    t.cancelRange();
    if (t.indexName() != QLatin1String(index))
        t.setIndexName(QString::fromLatin1(index));
    t.setRange({ida}, {ida});
}

}  // namespace

// The price date is fixed at construction; an object kept past midnight holds the old day until
// PreisDatum is set.
SetElements::SetElements(TDatenModul& dm) : PreisDatum(core::Clock::today()), dm_(dm) {}

SetElements::~SetElements() = default;

bool SetElements::ElementPruefung() const {
    return !core::switches().EditionSorvanta;
}

// `like` is dereferenced, so the data module's table must exist before a cursor is asked for.
Table& SetElements::own(std::unique_ptr<Table>& cursor, Table* like) {
    return core::ownCursor(cursor, *like);
}

QString SetElements::current() const {
    return dm_.TArtikel->fieldByName(QStringLiteral("IDa")).asString();
}

bool SetElements::isSet() const {
    Table& a = *dm_.TArtikel;
    return a.fieldByName("ArtikelTyp").asInteger() == 5 ||
           a.fieldByName("Produktion").asInteger() == 1;
}

void SetElements::LoadUnterArtikel() {
    if (ElementPruefung() && dm_.TBaugruppen && dm_.TBaugruppen->isOpen())
        rangeOn(*dm_.TBaugruppen, isSet() ? "ArtikelIdx" : "UnterArtikelIdx", current());
    // Set even when the checks are off or the table is closed and no range was made.
    UnterArtikelGeladen = true;
}

int SetElements::ElementVerwendungZaehlen(const QString& ida) {
    if (!ElementPruefung())
        return 0;
    Table& t = own(elements_, dm_.TBaugruppen);
    // The index on the element side finds the rows in which `ida` is a component, not those it
    // owns.
    rangeOn(t, "UnterArtikelIdx", ida);
    const int n = int(t.recordCount());
    t.cancelRange();
    return n;
}

int SetElements::ElementeZaehlen(bool forDelete) {
    // A type change skips isSet(), so the rows are found even if the article's fields already hold
    // the new type.
    if (!ElementPruefung() || (forDelete && !isSet()))
        return 0;
    Table& t = own(elements_, dm_.TBaugruppen);
    rangeOn(t, "ArtikelIdx", current());
    const int n = int(t.recordCount());
    t.cancelRange();
    return n;
}

bool SetElements::ElementeLoeschenFragen(int n, bool forDelete, bool ask) {
    if (n == 0 || !ask)
        return true;
    // The first part ends in "Artikel" without a space, so that the type-change text can continue
    // it to "Artikeltyp"; the delete text brings its own space.
    return ui::askYesNo(
        QStringLiteral("Der Artikel hat %1 Elemente!\nWollen Sie den Artikel").arg(n) +
            (forDelete ? QStringLiteral(" wirklich löschen")
                       : QStringLiteral("typ oder die Produktionsoption wirklich "
                                        "ändern und die Elementezuordnung löschen")) +
            u'?',
        ui::DialogResult::No);
}

void SetElements::ElementeEntfernen(bool forDelete) {
    if (ElementPruefung() && (!forDelete || isSet())) {
        Table& t = own(elements_, dm_.TBaugruppen);
        rangeOn(t, "ArtikelIdx", current());
        // Each delete takes a row out of the range, so the loop returns to the first row until
        // none is left.
        while (!t.isEmpty()) {
            t.first();
            t.deleteRecord();
        }
        t.cancelRange();
    }
    if (!forDelete)
        LoadUnterArtikel();
}

bool SetElements::BaugruppenElementeLoeschen(bool ask, bool forDelete) {
    if (!ElementPruefung())
        return true;
    // The two flags stand in the opposite order in ElementeLoeschenFragen. After a refusal in a
    // type change the visible list is still ranged again, to match the article as it now stands.
    if (!ElementeLoeschenFragen(ElementeZaehlen(forDelete), forDelete, ask)) {
        if (!forDelete)
            LoadUnterArtikel();
        return false;
    }
    ElementeEntfernen(forDelete);
    return true;
}

// The discounts are applied one after another, not added: 100 with a supplier discount of 10 and
// EKRabatt1 of 5 gives 90, then 85.5. A null EKRabatt field is skipped.
double SetElements::EKRabattieren(double preis, double lieferantRabatt, Table& element) {
    if (lieferantRabatt > 0)
        preis = preis * (100 - lieferantRabatt) / 100;
    for (int i = 1; i <= 4; ++i) {
        const db::Field& r = element.fieldByName(QStringLiteral("EKRabatt%1").arg(i));
        if (!r.isNull())
            preis = preis * (100 - r.asFloat()) / 100;
    }
    return preis;
}

// On code 5 or 6 the loop stops and the sums hold just the elements before the failing one, in
// part perhaps with its weight, so the code must be checked before they are used.
BaugruppenSummen SetElements::BaugruppenEKBerechnen() {
    BaugruppenSummen s;
    const QString ida = current();
    // Always a range of its own: the shared element cursor may stand anywhere.
    Table& rows = own(elements_, dm_.TBaugruppen);
    rangeOn(rows, "ArtikelIdx", ida);
    Table& a = own(articles_, dm_.TArtikelLink);
    for (rows.first(); s.code == 0 && !rows.eof(); rows.next()) {
        const QString element = rows.fieldByName("UnterArtikelIDa").asString();
        if (element.isEmpty())
            continue;
        if (!a.findKey({element})) {
            s.meldung =
                ida + QStringLiteral(" - Element ") + element + QStringLiteral(" nicht gefunden!");
            s.code = 6;
            break;
        }
        // Rounding comes before the threshold and the sums. A quantity that rounds to 0, or a
        // negative one, adds nothing, not even weight.
        const double q =
            core::RundeWert(dm_.Mandant.NachKommaMenge, rows.fieldByName("Menge").asFloat());
        if (q <= 0.0009)
            continue;
        const int u = a.fieldByName("PreisEinheit").asInteger();
        // Prices and weights apply to PreisEinheit pieces: 250 pieces at 4 per 100 give 1000 / 100
        // = 10. A unit of 0 or 1 divides nothing.
        const auto perUnit = [u](double v) { return u > 1 ? v / u : v; };
        s.gewicht += perUnit(a.fieldByName("Gewicht").asFloat() * q);
        // A fixed set price ends the row here: its weight is already counted, but it adds no
        // purchase price and its supplier is not looked up. This price is per piece and is not
        // divided by the unit.
        if (!a.fieldByName("BaugruppeVKFix").isNull()) {
            s.fixSumme += a.fieldByName("BaugruppeVKFix").asFloat() * q;
            continue;
        }
        // -1 stands for no supplier discount, as EKRabattieren applies only values above 0.
        double rabatt = -1;
        bool lieferantWieVK = false;
        if (const db::Field& l = a.fieldByName("LieferantID"); !l.isNull()) {
            const QVariantList v = own(addresses_, dm_.TAdressenLink)
                                       .lookup(QStringLiteral("ID"), {l.asInteger()},
                                               QStringLiteral("EKRabatt;LieferantenEKwieVK"));
            if (v.isEmpty()) {
                s.meldung = element + QStringLiteral(" - Artikel-Lieferant Nr. ") + l.asString() +
                            QStringLiteral(" nicht gefunden");
                s.code = 5;
                break;
            }
            if (!v[0].isNull())
                rabatt = v[0].toDouble();
            lieferantWieVK = v[1].toBool();
        }
        const QString letter = a.fieldByName("EKwieVK").asBoolean() || lieferantWieVK
                                   ? QStringLiteral("V")
                                   : QStringLiteral("E");
        // A null flag counts as yes.
        const db::Field& mandantFlag = a.fieldByName("NeuePreiseAbMandant");
        const bool neu = NeuePreiseGueltig(mandantFlag.isNull() || mandantFlag.asBoolean(),
                                           dm_.Mandant.NeuePreiseAb,
                                           a.fieldByName("NeuePreiseAb").asDate(), PreisDatum);
        double p = 0;
        if (neu && !a.fieldByName("NeuEKNetto").isNull()) {
            p = a.fieldByName("NeuEKNetto").asFloat();
        } else {
            p = a.fieldByName("EKNetto").asFloat();
            // Once set, the flag stays set for the remaining elements.
            if (!s.ekFehlt)
                s.ekFehlt = a.fieldByName("EKNetto").isNull();
        }
        s.ekSumme += perUnit(q * p);
        // Builds one of four field names: EKNetto, VKNetto, NeuEKNetto or NeuVKNetto.
        const db::Field& basis = a.fieldByName((neu ? QStringLiteral("Neu") : QString()) + letter +
                                               QStringLiteral("KNetto"));
        if (!basis.isNull()) {
            s.ekRechSumme += perUnit(q * EKRabattieren(basis.asFloat(), rabatt, a));
        } else {
            if (!s.ekRechFehlt)
                s.ekRechFehlt = s.ekFehlt;
            // Without a basis price the plain purchase price is used, with no discounts.
            s.ekRechSumme += perUnit(q * p);
        }
    }
    // The breaks above also arrive here, so the range is lifted after an error too.
    rows.cancelRange();
    return s;
}

}  // namespace vx::articles
