/*
 * Writes starting entries into those of a client's lists whose tables were just created, then
 * names them in the client's record where it names none. createClientDefaults goes list by list:
 * it uses up the table's one-time "just created" answer, appends the entries through anlegen,
 * refreshes the data module's table and, except for the currency, collects a field and value for
 * the client. The collected pairs are written at the end in a single edit. The tables have to be
 * open beforehand, since a closed one does not count as new.
 */
#include "core/datamodule/ClientDefaults.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/schema/CreateActions.h"
#include "platform/db/Table.h"

#include <memory>
#include <utility>
#include <vector>

namespace vx::core {

namespace {

using Werte = std::vector<std::pair<const char*, QVariant>>;

// `own` is declared before `t` because the cursor may live in it; the reference must not leave
// this function.
void anlegen(const db::Table& like, const std::vector<Werte>& records) {
    std::unique_ptr<db::Table> own;
    db::Table& t = ownCursor(own, like);
    for (const Werte& r : records) {
        t.append();
        for (const auto& [name, value] : r)
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
    }
}

// Just created and still empty: a list somebody filled meanwhile keeps its own entries.
bool neuUndLeer(TDatenModul& dm, db::Table* t) {
    // Asking neuAngelegt uses up its answer even when the table then turns out to be filled, so
    // such a table is not offered the defaults again.
    if (!t || !neuAngelegt(dm, *t))
        return false;
    std::unique_ptr<db::Table> own;
    return ownCursor(own, *t).isEmpty();
}

// A table in the middle of an edit or insert is left alone, so that the refresh cannot disturb the
// pending record.
void auffrischen(db::Table* t) {
    if (t && t->isOpen() && t->state() == db::State::Browse)
        t->refresh();
}

// A missing client and an empty field both come back as an empty string, because value(0) of an
// empty list is an invalid QVariant.
QString mandantText(TDatenModul& dm, const char* field) {
    return dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, QString::fromLatin1(field))
        .value(0)
        .toString();
}

}  // namespace

bool neuAngelegt(TDatenModul& dm, const db::Table& table) {
    schema::CreateActions* actions = dm.createActions();
    // takeCreated stands last: a closed table or missing create actions must not use up the
    // one-time answer.
    return table.isOpen() && actions && actions->takeCreated(table.folder(), table.tableName());
}

void createClientDefaults(TDatenModul& dm) {
    // The client's fields to name the new entries in, where it names none.
    Werte mandant;
    if (neuUndLeer(dm, dm.TMwStSaetze)) {
        anlegen(*dm.TMwStSaetze, {{{"ID", kStandardMwStSatzID},
                                   {"Bezeichnung", QStringLiteral("19 %")},
                                   {"MwStSatzAlt", 19.0},
                                   {"MwStSatzNeu", 19.0}},
                                  {{"ID", 2},
                                   {"Bezeichnung", QStringLiteral("7 %")},
                                   {"MwStSatzAlt", 7.0},
                                   {"MwStSatzNeu", 7.0}}});
        mandant.emplace_back("MwStSatzID", kStandardMwStSatzID);
        auffrischen(dm.TMwStSaetze);
    }
    // The currency the quick set-up chose; a client without one yet gets it on a later open.
    const QString waehrung = mandantText(dm, "WaehrungIDa");
    // The currency is tested first. In the other order a client without one would use up the
    // table's answer, and the later open would no longer create the entry.
    if (!waehrung.isEmpty() && neuUndLeer(dm, dm.TWaehrungen)) {
        anlegen(*dm.TWaehrungen, {{{"IDa", waehrung},
                                   {"Bezeichnung", QStringLiteral("Euro")},
                                   {"InternationalIDa", QStringLiteral("EUR")},
                                   {"Umrechnung", 1.0},
                                   {"NachkommaStellen", 2}}});
        // No pair is collected here, as the key was read from the client's record in the first
        // place.
        auffrischen(dm.TWaehrungen);
    }
    if (neuUndLeer(dm, dm.TLaender)) {
        Werte land{{"IDa", kStandardLand},
                   {"Bezeichnung", QStringLiteral("Deutschland")},
                   {"EGLand", true},
                   {"ISO2", QStringLiteral("DE")},
                   {"ISO3", QStringLiteral("DEU")}};
        if (!waehrung.isEmpty())
            land.emplace_back("WaehrungIDa", waehrung);
        anlegen(*dm.TLaender, {land});
        mandant.emplace_back("LandIDa", kStandardLand);
        auffrischen(dm.TLaender);
    }
    // The input lists start with their fixed entries; the languages must have none yet.
    if (dm.TELLink && neuAngelegt(dm, *dm.TELLink) &&
        dm.TELLink->lookup(QStringLiteral("Kennung"), {3}, QStringLiteral("IDa")).isEmpty()) {
        // Kind 3, the languages; an entry of the user's, not one of the fixed ones.
        anlegen(*dm.TELLink, {{{"Kennung", 3},
                               {"IDa", kStandardSprache},
                               {"Bezeichnung", QStringLiteral("Deutsch")},
                               {"Permanent", false}}});
        mandant.emplace_back("SpracheIDa", kStandardSprache);
        auffrischen(dm.TELLink);
        auffrischen(dm.TELSelect);
    }
    if (neuUndLeer(dm, dm.TZahlungsbedingungen)) {
        anlegen(*dm.TZahlungsbedingungen, {{{"IDa", kStandardZahlungsbedingung},
                                            {"Bezeichnung", QStringLiteral("14 Tage netto")},
                                            {"NettoTage", 14}}});
        mandant.emplace_back("ZahlungsbedingungIDa", kStandardZahlungsbedingung);
        auffrischen(dm.TZahlungsbedingungen);
    }
    // Without a new entry there is nothing to name, and the client's record is not even looked up.
    if (mandant.empty())
        return;
    std::unique_ptr<db::Table> own;
    db::Table& m = ownCursor(own, *dm.TMandanten);
    if (!m.locate(QStringLiteral("ID"), {dm.Mandant.ID}))
        return;
    bool geaendert = false;
    for (const auto& [name, value] : mandant) {
        db::Field& f = m.fieldByName(QString::fromLatin1(name));
        // A value already present wins; null and an empty string both count as not named.
        if (!f.isNull() && !f.asString().isEmpty())
            continue;
        // The edit begins at the first field that needs a value, so a record that names everything
        // is neither edited nor posted.
        if (!geaendert)
            m.edit();
        f.setValue(value);
        geaendert = true;
    }
    if (!geaendert)
        return;
    m.post();
    // The post went through `m`, so the data module's table has to reread its current record to
    // show the new values.
    if (dm.TMandanten->isOpen() && dm.TMandanten->state() == db::State::Browse)
        dm.TMandanten->refreshRecord();
}

}  // namespace vx::core
