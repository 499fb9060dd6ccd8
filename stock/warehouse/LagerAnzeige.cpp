/*
 * Filters the places of a warehouse by occupancy, and moves or removes the article assignments
 * shown for a place. The functions share the tables of TDatenModulLager, and a move goes to the
 * place last remembered in GemerkterPlatz. In multi-warehouse mode they work on the link rows, in
 * simple mode on the article table, whose place fields have other names and need the write right
 * checked here. Filtering for free or occupied places first pads the stored key parts.
 */
#include "stock/warehouse/LagerAnzeige.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerSchluessel.h"
#include "stock/warehouse/TDatenModulLager.h"

namespace vx::stock {

using db::Table;

namespace {

// The article table's place fields are written here past the article rules: the same right.
bool darfSchreiben() {
    if (!core::NurLesen())
        return true;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    return false;
}

// An empty part needs no padding and is passed over; any other part is unpadded if lagerTeil would
// change it.
bool ungepolstert(Table& t) {
    for (const char* teil : {"Regal", "Boden", "Platz"}) {
        const QString wert = t.fieldByName(teil).asString();
        if (!wert.isEmpty() && lagerTeil(wert) != wert)
            return true;
    }
    return false;
}

// Only the records not yet padded are saved, through the place rules that pad them; the
// padded key is the same place, so no rename is asked.
void polstern(TDatenModulLager& m) {
    Table& lager = m.TLager;
    // Restores the view after the pass, which switches the index and moves through the records.
    db::ViewGuard blick(lager);
    lager.setIndexName(QString());
    db::Transaction tx(lager.database());
    // Saving changes the key parts a place sorts by, so the walk goes over a snapshot rather than
    // an order that shifts under it.
    for (db::SnapshotWalk walk(lager, db::SnapshotWalk::EditEach); walk.next();) {
        if (!ungepolstert(lager))
            continue;
        lager.edit();
        lager.post();
    }
    tx.commit();
}

}  // namespace

bool LagerAnzeigeFiltern(TDatenModulLager& m, PlatzAnzeige anzeige, bool& gepolstert) {
    Table& lager = m.TLager;
    if (anzeige == PlatzAnzeige::Alle) {
        // The range of an earlier filter has to go as well, or part of the places would stay
        // hidden.
        lager.cancelRange();
        lager.setIndexName(QString());
        return true;
    }
    if (!gepolstert) {
        try {
            polstern(m);
        } catch (const db::DbError& e) {
            // A failed save can leave the record in edit, and that has to end before the table is
            // refreshed. The flag stays false, so the next call tries the padding again.
            if (lager.state() != db::State::Browse)
                lager.cancel();
            lager.refresh();
            ui::showError(e.message());
            return false;
        } catch (const db::Aborted&) {
            // The same clean-up for an aborted save, but without a box of its own.
            if (lager.state() != db::State::Browse)
                lager.cancel();
            lager.refresh();
            return false;
        }
        gepolstert = true;
    }
    const QString ort = m.TLagerOrte.fieldByName("IDa").asString();
    const int belegt = anzeige == PlatzAnzeige::NurBelegte ? 1 : 0;
    lager.setIndexName(QStringLiteral("BelegungIdx"));
    // Both ends are equal, so the range holds exactly one warehouse and one mark: 1 for occupied,
    // 0 for free.
    lager.setRange({ort, belegt}, {ort, belegt});
    return true;
}

void LagerplatzMerken(TDatenModulLager& m) {
    Table& l = m.TLager;
    // With no place to take, an earlier remembered one stays.
    if (l.isEmpty())
        return;
    m.GemerkterPlatz = {l.fieldByName("LagerOrtIDa").asString(), l.fieldByName("Regal").asString(),
                        l.fieldByName("Boden").asString(), l.fieldByName("Platz").asString()};
}

QString GemerkterPlatzText(const TDatenModulLager& m) {
    const LagerPlatzKey& p = m.GemerkterPlatz;
    // An empty warehouse stands for no remembered place.
    return p.ort.isEmpty() ? QString() : lagerPlatzText(p.ort, p.regal, p.boden, p.platz);
}

bool ZuGemerktemPlatzVerlegen(TDatenModulLager& m) {
    const LagerPlatzKey& p = m.GemerkterPlatz;
    const bool multi = m.multiLager();
    Table& zeile = multi ? m.TLagerArtikelLink : m.TArtikelImLager;
    if (p.ort.isEmpty() || !zeile.isOpen() || zeile.isEmpty())
        return false;
    // The first row holds the names in the article table, the second those in the link view; the
    // order must match the values set below.
    const char* const felder[2][4] = {{"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"},
                                      {"LagerOrtIDa", "Regal", "Boden", "Platz"}};
    const auto& f = felder[multi ? 1 : 0];
    if (!multi && !darfSchreiben())
        return false;
    if (!ui::askYesNo(QStringLiteral("Diesen Artikel zu Lagerplatz ") + GemerkterPlatzText(m) +
                      QStringLiteral(" verlegen?")))
        return false;
    zeile.edit();
    zeile.fieldByName(f[0]).setValue(p.ort);
    zeile.fieldByName(f[1]).setValue(p.regal);
    zeile.fieldByName(f[2]).setValue(p.boden);
    zeile.fieldByName(f[3]).setValue(p.platz);
    // The error goes on to the caller, but the row is taken out of edit first.
    try {
        zeile.post();
    } catch (...) {
        zeile.cancel();
        throw;
    }
    return true;
}

QString ArtikelAmPlatzText(TDatenModulLager& m) {
    Table& zeilen = m.multiLager() ? m.TLagerArtikelLink : m.TArtikelImLager;
    // A closed table counts as no articles, so the text reads 0.
    const qint64 n = zeilen.isOpen() ? zeilen.recordCount() : 0;
    return QStringLiteral("Auf diesen Lagerplatz sind ") + QString::number(n) +
           QStringLiteral(" Artikel gebucht.");
}

QString BedarfsEinheitenText(TDatenModulLager& m) {
    Table& zeilen = m.TLagerArtikelLink;
    long n = 0;
    if (zeilen.isOpen()) {
        // Summing moves through the rows; the guard puts the user's view back.
        db::ViewGuard blick(zeilen);
        for (db::SnapshotWalk walk(zeilen); walk.next();)
            n += zeilen.fieldByName("BedarfEinheiten").asInteger();
    }
    return QStringLiteral("Insgesamt ") + QString::number(n) +
           QStringLiteral(" Bedarfs-Einheiten befinden sich auf diesem Lagerplatz.");
}

bool ZuweisungAmPlatzLoeschen(TDatenModulLager& m) {
    const bool multi = m.multiLager();
    Table& zeile = multi ? m.TLagerArtikelLink : m.TArtikelImLager;
    if (!zeile.isOpen() || zeile.isEmpty() || (!multi && !darfSchreiben()))
        return false;
    try {
        if (multi) {
            // The questions run in opposite directions: removal needs a Yes and then a No.
            if (!ui::askYesNo(QStringLiteral("Diese Lagerplatz-Zuweisung entfernen?"),
                              ui::DialogResult::No) ||
                ui::askYesNo(QStringLiteral("Nicht noch einmal anderes überlegt?"),
                             ui::DialogResult::Yes))
                return false;
            zeile.deleteRecord();
            return true;
        }
        // Here both questions must be agreed to. The article record stays; only its place fields
        // are cleared.
        if (!ui::askYesNo(QStringLiteral("Artikel von diesem Lagerplatz entfernen?"),
                          ui::DialogResult::No) ||
            !ui::frageNochmal())
            return false;
        zeile.edit();
        for (const char* f : {"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"})
            zeile.fieldByName(f).clear();
        zeile.post();
        return true;
    } catch (const db::Aborted&) {
        // An aborted delete or save ends as false with the row out of edit; other errors pass to
        // the caller.
        if (zeile.state() != db::State::Browse)
            zeile.cancel();
        return false;
    }
}

}  // namespace vx::stock
