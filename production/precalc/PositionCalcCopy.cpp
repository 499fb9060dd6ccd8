/*
 * Carries run quantities, run prices and pre-calculations from a copied position over to its new
 * position, changing only the fields of the target record and posting nothing here.
 * CopyPositionCalculation serves copies within group 1 and ends in one of two ways: the stored
 * calculation is copied by key, or the target's run prices are emptied and a pair of runs may be
 * kept in `remembered`. CopyPositionRuns works from the two groups and passes the user's choice on
 * through `runChoice`, so a set's position has to be handled before its elements.
 */
#include "production/precalc/PositionCalcCopy.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/precalc/TDatenModulSorvanta.h"

#include <QVariantList>

namespace vx::production {

namespace {

// Source and target keys are both built here, so their three parts reach CopyVorkalkulation in the
// same order.
QVariantList positionKeys(db::Table& t) {
    return {t.fieldByName("BelegGruppeID").value(), t.fieldByName("BelegID").value(),
            t.fieldByName("Barcode").value()};
}

db::Field& runField(db::Table& t, const char* name, int n) {
    return t.fieldByName(QLatin1String(name) + QString::number(n));
}

// A field the table may lack (the label comes only with order types) reads empty.
QString textOf(const db::Table& t, const char* name) {
    const db::Field* f = t.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

bool askYes(ui::DialogService& dialogs, const QString& text) {
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Confirmation;
    ask.text = text;
    ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return dialogs.message(ask) == ui::DialogResult::Yes;
}

}  // namespace

void CopyPositionCalculation(TDatenModul& dm, ui::DialogService& dialogs, db::Table& source,
                             db::Table& target, int documentKind,
                             std::optional<RememberedRunPrices>& remembered) {
    if (source.fieldByName("BelegGruppeID").asInteger() != 1 || documentKind != 1)
        return;
    // KalkPreis1 alone decides whether the question appears; a source without it goes straight on
    // to the clearing below.
    if (!source.fieldByName("KalkPreis1").isNull() &&
        askYes(dialogs, textOf(source, "ID") + QStringLiteral(" - ") +
                            textOf(source, "Beschriftung") +
                            QStringLiteral("\nKalkulation mit übernehmen?"))) {
        // The copied run prices stay: they are the copied calculation's.
        TDatenModulSorvanta(dm, dialogs, {})
            .CopyVorkalkulation(positionKeys(source), positionKeys(target));
        return;
    }
    for (int n = 1; n <= 4; ++n)
        runField(target, "KalkPreis", n).clear();
    // Picks the upper run of the pair to remember. With Auflage3 filled and Auflage4 null, n is 3
    // and the pair is runs 2 and 3. The fallback 2 does not prove that Auflage2 is filled, hence
    // the null test that follows.
    const int n = !source.fieldByName("Auflage4").isNull()   ? 4
                  : !source.fieldByName("Auflage3").isNull() ? 3
                                                             : 2;
    // The null test comes first, so a source with a single run is not asked about extrapolating
    // and an earlier pair is dropped.
    if (runField(source, "Auflage", n).isNull() ||
        !askYes(dialogs, QStringLiteral("Preise zum Hochrechnen merken ?"))) {
        remembered.reset();
        return;
    }
    // The prices are the source's, but the two keys are the target's, because the pair is meant
    // for the new position.
    remembered = RememberedRunPrices{
        runField(source, "Auflage", n - 1).asFloat(), runField(source, "Auflage", n).asFloat(),
        runField(source, "Preis", n - 1).asFloat(),   runField(source, "Preis", n).asFloat(),
        target.fieldByName("BelegID").asInteger(),    target.fieldByName("Barcode").asInteger()};
    for (int i = 1; i <= 4; ++i) {
        runField(target, "Auflage", i).clear();
        runField(target, "Preis", i).clear();
    }
}

namespace {

bool offerLike(int group) {
    return group == 1 || group == 6;
}

// The sign of the group is dropped, so -2 counts as 2. A table without the field yields 0, which
// matches none of the groups tested in CopyPositionRuns.
int groupOf(const db::Table& t) {
    const db::Field* f = t.findField(QLatin1String("BelegGruppeID"));
    return f ? std::abs(f->asInteger()) : 0;
}

// The run the user takes from the source's filled runs, as 2 … 5; run 1 unasked when it is the
// only one.
int chooseRun(ui::DialogService& dialogs, db::Table& source) {
    // Counting stops at the first gap: with Auflage2 filled, Auflage3 null and Auflage4 filled,
    // two runs are offered.
    int runs = 1;
    while (runs < 4 && !runField(source, "Auflage", runs + 1).isNull())
        ++runs;
    if (runs == 1)
        return 2;
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Confirmation;
    ask.text = textOf(source, "ID") + QStringLiteral(" - ") + textOf(source, "Beschriftung") +
               QStringLiteral("\nAuflage?");
    // The results serve only as distinct codes for up to four buttons. Cancel therefore means run
    // 1 here, not a refusal.
    const ui::DialogResult results[] = {ui::DialogResult::Cancel, ui::DialogResult::Abort,
                                        ui::DialogResult::Retry, ui::DialogResult::Ignore};
    for (int n = 1; n <= runs; ++n) {
        ask.buttons.push_back(results[n - 1]);
        ask.buttonTexts.push_back(QStringLiteral("&%1 - ").arg(n) +
                                  runField(source, "Auflage", n).asString());
    }
    const ui::DialogResult answer = dialogs.message(ask);
    for (int n = 1; n <= runs; ++n) {
        if (answer == results[n - 1])
            return n + 1;
    }
    // An answer that belongs to no offered button gives 0, which CopyPositionRuns treats as no run
    // chosen.
    return 0;
}

// The date of the last delivery note made from the order position `source`.
QVariant deliveryNoteDate(TDatenModul& dm, db::Table& source) {
    if (!dm.TBelegPositionen)
        return {};
    // A cursor of its own on the same table, so the search leaves the record of TBelegPositionen
    // where it is.
    db::Table notes(*dm.database());
    notes.setFolder(dm.TBelegPositionen->folder());
    notes.setTableName(dm.TBelegPositionen->tableName());
    notes.setIndexName(QStringLiteral("UebernahmeIdx"));
    notes.open();
    const QVariant belegId = source.fieldByName("BelegID").value();
    const QVariant barcode = source.fieldByName("Barcode").value();
    // The 2 is the source's group, which the caller has checked before asking for the date.
    notes.setRange({2, belegId}, {2, belegId});
    QVariant date;
    // Each match overwrites the one before, so the last in index order wins; without a match the
    // date stays null.
    for (notes.first(); !notes.eof(); notes.next()) {
        if (std::abs(notes.fieldByName("BelegGruppeID").asInteger()) == 3 &&
            notes.fieldByName("UebernahmeBarcode").value() == barcode)
            date = notes.fieldByName("Belegdatum").value();
    }
    return date;
}

}  // namespace

void CopyPositionRuns(TDatenModul& dm, ui::DialogService& dialogs, db::Table& source,
                      db::Table& target, int& runChoice) {
    const int from = groupOf(source), to = groupOf(target);
    // Clearing comes before the invoice branches, which may fill FixDatum again. If no delivery
    // note is found, the field stays empty.
    if (source.fieldByName("BelegID").value() != target.fieldByName("BelegID").value() ||
        from != to) {
        target.fieldByName("FixDatum").clear();
        target.fieldByName("Kalenderwoche").clear();
    }
    if (to == 4 && from == 2) {
        const QVariant date = deliveryNoteDate(dm, source);
        if (!date.isNull())
            target.fieldByName("FixDatum").setValue(date);
    } else if (to == 4 && from == 3) {
        target.fieldByName("FixDatum").setValue(source.fieldByName("Belegdatum").value());
    }

    if (offerLike(from) && !offerLike(to)) {
        // An element of a set takes the run its set's position was given.
        const db::Field* element = source.findField(QLatin1String("ID2"));
        if (!element || element->asInteger() <= 0)
            runChoice = chooseRun(dialogs, source);
        // Choice 4 means run 3: Menge comes from Auflage3 and Preis1 from Preis3. For run 1 the
        // target's Preis1 is left as it stands. Outside 2 to 5 neither is set, yet the runs are
        // still emptied below.
        if (runChoice >= 2 && runChoice <= 5) {
            const int run = runChoice - 1;
            target.fieldByName("Menge").setValue(runField(source, "Auflage", run).value());
            if (run > 1)
                target.fieldByName("Preis1").setValue(runField(source, "Preis", run).value());
        }
        // Preis1 is spared because it now holds the price for the quantity in Menge.
        for (int n = 1; n <= 4; ++n) {
            runField(target, "Auflage", n).clear();
            runField(target, "KalkPreis", n).clear();
            if (n > 1)
                runField(target, "Preis", n).clear();
        }
    } else if (offerLike(to) && !offerLike(from)) {
        // The quantity the copy left out for an offer is the source's.
        db::Field& menge = target.fieldByName("Menge");
        // Menge must be read before it is cleared, since its value moves into the first run.
        target.fieldByName("Auflage1")
            .setValue(menge.isNull() ? source.fieldByName("Menge").value() : menge.value());
        menge.clear();
    }
}

}  // namespace vx::production
