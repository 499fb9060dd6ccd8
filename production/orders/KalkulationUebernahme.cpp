/*
 * Turns what was typed into a calculation line into a full take-over from the cost centre, article
 * or lot tables. TakeKostenstelle and TakeArtikel look the entry up, fall back on the choice
 * callback, and either copy the found record's values or restore the previous entry. TakeArtikel
 * can go on to the lot choice, which it shares with TakeLos through losWahl. The lookups move the
 * data module's own tables, and the values are read from the record on which the last successful
 * search stopped.
 */
#include "production/orders/KalkulationUebernahme.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::production {

namespace {

// An empty previous entry goes back as null, not as empty text.
void restore(db::Field& f, const QString& vorher) {
    if (vorher.isEmpty())
        f.setValue(QVariant());
    else
        f.setText(vorher);
}

bool ekNettoVerwenden(TDatenModul& dm) {
    db::Table* m = dm.TMandanten;
    return m && m->isOpen() && m->locate(QStringLiteral("ID"), {dm.Mandant.ID}) &&
           m->fieldByName("EKNettoVerwenden").asBoolean();
}

// Limits the lot table to the article's open lots; false when it has none.
bool loseDesArtikels(db::Table& lose, const QString& ida) {
    // Pending edits are settled and the master link is released before the table gets its own
    // index and range; the range values belong to the fields of ArtikelIdx, so the index has to be
    // set first.
    lose.checkBrowseMode();
    lose.setMasterSource(nullptr);
    lose.setIndexName(QStringLiteral("ArtikelIdx"));
    lose.setRange({QStringLiteral("N"), ida}, {QStringLiteral("N"), ida});
    lose.first();
    return !lose.isEmpty();
}

// With nurMitLosen an article without lots ends here without a question; otherwise the list opens
// even when empty, which lets a line drop a lot that is gone.
void losWahl(TDatenModul& dm, db::Table& material, bool editierbar, const KalkulationWahl& wahl,
             bool nurMitLosen) {
    const QString ida = material.fieldByName("ArtikelIDa").asString().trimmed();
    db::Table* lose = dm.TArtikelLose;
    if (ida.isEmpty() || !lose || !lose->isOpen())
        return;
    // The guard is created before index and range change, so that the lot table's view comes back
    // on each way out.
    db::ViewGuard zurueck(*lose);
    if (!loseDesArtikels(*lose, ida) && nurMitLosen)
        return;
    // The list is opened for viewing too, but its answer is then ignored.
    const std::optional<int> los = wahl.los ? wahl.los(*lose, editierbar) : std::nullopt;
    if (!editierbar)
        return;
    // A choice counts only if it is found inside the article's range, so a lot of another article
    // is not taken.
    const bool gewaehlt = los && *los > 0 && lose->locate(QStringLiteral("ID"), {*los});
    db::Field& losId = material.fieldByName("LosID");
    // Without a valid choice the line stays as it is, unless it names a lot that can no longer be
    // found; that number is cleared below.
    if (!gewaehlt && (losId.isNull() || lose->locate(QStringLiteral("ID"), {losId.value()})))
        return;
    if (material.state() == db::State::Browse)
        material.edit();
    if (!gewaehlt) {
        losId.setValue(QVariant());
        return;
    }
    losId.setValue(*los);
    const db::Field* grid = lose->findField(QStringLiteral("BezeichnungGrid"));
    material.fieldByName("Bezeichnung")
        .setValue((grid ? *grid : lose->fieldByName("Bezeichnung")).value());
    // A lot without a purchase price leaves the line's price as it was.
    if (const db::Field& ek = lose->fieldByName("EKNetto"); !ek.isNull())
        material.fieldByName("Preis").setValue(ek.asFloat());
}

}  // namespace

void TakeKostenstelle(TDatenModul& dm, db::Table& arbeit, const QString& eingabe,
                      const QString& vorher, const KalkulationWahl& wahl) {
    db::Field& id = arbeit.fieldByName("KostenstelleID");
    const QString text = eingabe.trimmed();
    if (text == vorher)
        return;
    if (text.isEmpty()) {
        id.setValue(QVariant());
        arbeit.fieldByName("KostenstellenSatz").setValue(QVariant());
        arbeit.fieldByName("StundensatzErhoehend").setValue(false);
        return;
    }
    db::Table* k = dm.TKostenstellen;
    bool zahl = false;
    const int nummer = text.toInt(&zahl);
    // A successful search also places the table on the record from which rate and flag are copied
    // below.
    const auto found = [&](int n) { return k && k->locate(QStringLiteral("ID"), {n}); };
    std::optional<int> gewaehlt;
    // The choice opens only for a number that is not found; text such as "abc" goes straight back
    // to the previous entry.
    if (zahl && found(nummer))
        gewaehlt = nummer;
    else if (zahl && wahl.kostenstelle)
        if (const std::optional<int> w = wahl.kostenstelle(); w && found(*w))
            gewaehlt = w;
    if (!gewaehlt) {
        restore(id, vorher);
        return;
    }
    id.setValue(*gewaehlt);
    arbeit.fieldByName("KostenstellenSatz").setValue(k->fieldByName("Satz").value());
    arbeit.fieldByName("StundensatzErhoehend")
        .setValue(k->fieldByName("StundensatzErhoehend").asBoolean());
}

void TakeArtikel(TDatenModul& dm, db::Table& line, bool material, const QString& vorher,
                 const KalkulationWahl& wahl) {
    db::Field& ida = line.fieldByName("ArtikelIDa");
    const QString text = ida.asString().trimmed();
    if (text == vorher)
        return;
    if (text.isEmpty()) {
        for (const char* name : {"ArtikelIDa", "Bezeichnung", "Preis"})
            line.fieldByName(name).setValue(QVariant());
        // Only material lines are given a type and a lot, so these fields are not touched on a
        // service line.
        if (material)
            for (const char* name : {"ArtikelTyp", "LosID"})
                line.fieldByName(name).setValue(QVariant());
        return;
    }
    db::Table* a = dm.TArtikel;
    const auto found = [&](const QString& n) { return a && a->locate(QStringLiteral("IDa"), {n}); };
    std::optional<QString> gewaehlt;
    if (found(text))
        gewaehlt = text;
    else if (wahl.artikel)
        if (const std::optional<QString> w = wahl.artikel(); w && found(*w))
            gewaehlt = w;
    if (!gewaehlt) {
        restore(ida, vorher);
        return;
    }
    const double netto = a->fieldByName("EKNettoBerechnet").asFloat();
    line.fieldByName("Bezeichnung").setValue(a->fieldByName("BezeichnungGrid").value());
    // The client setting is looked up only when the net price is above the limit: 12.50 is taken
    // if the client uses net prices, while 0 leads to the last purchase price at once.
    line.fieldByName("Preis").setValue(
        netto > 0.0009 && ekNettoVerwenden(dm) ? netto : a->fieldByName("EKLetzter").asFloat());
    if (material) {
        // The old lot belonged to the previous article and must not stay with the new one.
        line.fieldByName("LosID").setValue(QVariant());
        line.fieldByName("ArtikelTyp").setValue(a->fieldByName("ArtikelTyp").value());
    }
    // The number is written from the article record, which also covers one picked in the choice;
    // it must be in the line before losWahl, which reads the article from there.
    ida.setValue(a->fieldByName("IDa").value());
    if (material && a->fieldByName("ArtikelTyp").asInteger() == 9)
        losWahl(dm, line, true, wahl, true);
}

void TakeLos(TDatenModul& dm, db::Table& material, bool editierbar, const KalkulationWahl& wahl) {
    losWahl(dm, material, editierbar, wahl, false);
}

}  // namespace vx::production
