/*
 * Lets the user pick a storage place and then books an article onto it, moves an assignment there
 * or just remembers it. The choices go through platzWahl, which takes its windows from
 * LagerFenster callbacks and leaves TLager standing on the chosen row. LagerOrtGemerkt in the
 * module carries the warehouse from one choice to the next. AssignLagerPlatz does the most: it
 * plans the division of a free level first and writes places and assignment afterwards in one
 * transaction.
 */
#include "stock/warehouse/LagerplatzWahl.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerSchluessel.h"
#include "stock/warehouse/TDatenModulLager.h"

namespace vx::stock {

using db::Table;

namespace {

QString wahlWert(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

LagerPlatzKey platzVon(Table& lager) {
    // The parts are taken over untrimmed, with the padding they are stored with, so that they can
    // serve as lookup keys.
    return {wahlWert(lager, "LagerOrtIDa"), wahlWert(lager, "Regal"), wahlWert(lager, "Boden"),
            wahlWert(lager, "Platz")};
}

QString platzText(const LagerPlatzKey& p) {
    return lagerPlatzText(p.ort, p.regal, p.boden, p.platz);
}

// The choice loop; true when TLager stands on the chosen place.
bool platzWahl(TDatenModulLager& m, const LagerFenster& fenster) {
    for (;;) {
        // Without a remembered warehouse the list is asked. Closing it, or a code that TLagerOrte
        // does not hold, ends the choice.
        if (m.LagerOrtGemerkt.isEmpty()) {
            m.LagerOrtGemerkt = fenster.lagerOrtWaehlen ? fenster.lagerOrtWaehlen() : QString();
            if (m.LagerOrtGemerkt.isEmpty())
                return false;
            if (!m.TLagerOrte.findKey({m.LagerOrtGemerkt})) {
                m.LagerOrtGemerkt.clear();
                return false;
            }
            // Set only when a warehouse is newly picked; a remembered one keeps the flag from the
            // time it was chosen.
            m.LagerOrtMitBestand = m.TLagerOrte.fieldByName("KeinBestand").asInteger() == 0;
        } else if (!m.TLagerOrte.findKey({m.LagerOrtGemerkt})) {
            // The remembered warehouse no longer exists: it is forgotten, and the next round opens
            // the warehouse list.
            m.LagerOrtGemerkt.clear();
            continue;
        }
        m.TLager.setIndexName(QString());
        // findKey above moved TLagerOrte, and TLager follows it as its detail. A warehouse without
        // places leaves TLager empty, so even a confirmed window then counts as no choice.
        if (fenster.lagerPlatzWaehlen && fenster.lagerPlatzWaehlen(m.LagerOrtMitBestand) &&
            !m.TLager.isEmpty())
            return true;
        m.LagerOrtGemerkt.clear();
        if (!fenster.lagerOrtWaehlen)
            return false;
    }
}

bool zeileVorhanden(TDatenModulLager& m, const QString& artikel, const LagerPlatzKey& p) {
    Table& a = m.TLagerArtikel;
    // Created before the master source and index are changed, since nothing in this function sets
    // them back by hand.
    db::ViewGuard blick(a);
    // With a master still attached, only rows of the current master would be found; the question
    // here concerns one article at one place.
    a.setMasterSource(nullptr);
    a.setIndexName(QStringLiteral("ArtikelIdx"));
    return a.findKey({artikel, p.ort, p.regal, p.boden, p.platz});
}

void zeileFuellen(TDatenModulLager& m, const QString& artikel, const LagerPlatzKey& p) {
    // The row stays pending on return. The caller must post or cancel it.
    Table& a = m.TLagerArtikel;
    a.append();
    a.fieldByName("LagerOrtIDa").setValue(p.ort);
    a.fieldByName("Regal").setValue(p.regal);
    a.fieldByName("Boden").setValue(p.boden);
    a.fieldByName("Platz").setValue(p.platz);
    a.fieldByName("ArtikelIDa").setValue(artikel);
    a.fieldByName("KeinBestand").setValue(m.LagerOrtMitBestand ? 0 : 1);
}

// After the rollback: nothing stays in edit, the places show as stored.
void abbrechen(Table& lager, Table& zeilen) {
    // Either table can be pending, depending on the step that failed, so each state is tested by
    // itself.
    for (Table* t : {&lager, &zeilen})
        if (t->state() != db::State::Browse)
            t->cancel();
    lager.refresh();
}

}  // namespace

std::optional<LagerPlatzKey> ChooseLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster) {
    if (!platzWahl(m, fenster))
        return std::nullopt;
    m.GewaehlterPlatz = platzVon(m.TLager);
    return m.GewaehlterPlatz;
}

bool ChangeLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster) {
    Table& a = m.TLagerArtikel;
    // The empty test stands first, so no window opens when there is no assignment to move.
    if (a.isEmpty() || !platzWahl(m, fenster))
        return false;
    const LagerPlatzKey alt{wahlWert(a, "LagerOrtIDa"), wahlWert(a, "Regal"), wahlWert(a, "Boden"),
                            wahlWert(a, "Platz")};
    const LagerPlatzKey neu = platzVon(m.TLager);
    if (!ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie den Lagerort von ") +
                      platzText(alt) + QStringLiteral(" in ") + platzText(neu) +
                      QStringLiteral(" ändern wollen?")))
        return false;
    a.edit();
    a.fieldByName("LagerOrtIDa").setValue(neu.ort);
    a.fieldByName("Regal").setValue(neu.regal);
    a.fieldByName("Boden").setValue(neu.boden);
    a.fieldByName("Platz").setValue(neu.platz);
    // The pending edit is dropped and the exception goes on to the caller; a false result
    // therefore means only that nothing was selected or the user declined.
    try {
        a.post();
    } catch (...) {
        a.cancel();
        throw;
    }
    return true;
}

bool LagerplatzZuweisungEntfernen(TDatenModulLager& m) {
    Table& a = m.TLagerArtikel;
    if (a.isEmpty() || a.fieldByName("ID").isNull())
        return false;
    // The second question is turned round: deletion needs Yes to the first and No to the second. A
    // No to the first skips the second.
    if (!ui::askYesNo(QStringLiteral("Aktuelle Lagerzuweisung löschen?"), ui::DialogResult::No) ||
        ui::askYesNo(QStringLiteral("Nicht noch einmal anders überlegt?"), ui::DialogResult::Yes))
        return false;
    try {
        // An aborted delete comes back as false, while a db::DbError passes through to the caller.
        a.deleteRecord();
    } catch (const db::Aborted&) {
        return false;
    }
    return true;
}

QString NextPlatzNumber(TDatenModulLager& m) {
    const LagerPlatzKey ebene = platzVon(m.TLager);
    Table& c = m.LagerLesen();
    db::ViewGuard blick(c);
    c.setIndexName(QString());
    // Equal lower and upper values on the first three key fields select every place of this level.
    // The work is done on the reading cursor, so TLager stays on its row.
    c.setRange({ebene.ort, ebene.regal, ebene.boden}, {ebene.ort, ebene.regal, ebene.boden});
    int hoechste = 0;
    for (db::SnapshotWalk walk(c); walk.next();) {
        const QString platz = wahlWert(c, "Platz");
        // The free level's own row has an empty place and is skipped. Places "  7B" and " 10"
        // count as 7 and 10 and give "11"; a level without numbered places gives "1".
        if (!platz.isEmpty())
            hoechste = std::max(hoechste, platzNummer(platz));
    }
    return QString::number(hoechste + 1);
}

bool AssignLagerPlatz(TDatenModulLager& m, const LagerFenster& fenster, const QString& artikel) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return false;
    }
    Table& lager = m.TLager;
    Table& zeilen = m.TLagerArtikel;
    for (;;) {
        if (!platzWahl(m, fenster))
            return false;
        const LagerPlatzKey gewaehlt = platzVon(lager);
        const int frei = lager.fieldByName("PlatzX").asInteger();
        std::optional<PlatzTeilung> teilung;
        // Only a free level is divided. Without a width dialog teilung stays empty and the level
        // is taken whole.
        if (gewaehlt.platz.isEmpty() && fenster.platzBreite) {
            teilung = fenster.platzBreite(frei);
            // Cancelling the width goes back to the choice; the warehouse is still remembered, so
            // the list of places opens directly.
            if (!teilung)
                continue;
        }
        // What the level becomes and which new places it gets, k down to 1.
        LagerPlatzKey ziel = gewaehlt;
        std::optional<QString> ebenePlatz;
        std::vector<QString> neue;
        int w = 0;
        if (teilung) {
            w = teilung->breite;
            const int n = teilung->anzahl;
            const QString basis = NextPlatzNumber(m);
            // One place of the full width needs no new row: the level's row itself takes the
            // number.
            if (w == frei && n == 1) {
                ebenePlatz = basis;
            } else {
                // At full width the level's row becomes the last letter. With basis "4" and n = 3
                // it turns into "4C", and neue holds "4B" and "4A".
                if (w == frei)
                    ebenePlatz = unterPlatz(basis, n);
                for (int k = w == frei ? n - 1 : n; k >= 1; --k)
                    neue.push_back(n > 1 ? unterPlatz(basis, k) : basis);
            }
            // Counting down puts k = 1 at the back, so the article goes to the "A" place or the
            // single new one. If neue is empty, ebenePlatz was set above.
            ziel.platz = lagerTeil(neue.empty() ? *ebenePlatz : neue.back());
        } else if (zeileVorhanden(m, artikel, ziel)) {
            ui::showError(QStringLiteral("Artikel bereits auf diesen Lagerplatz gebucht!"));
            return false;
        }
        // A Kanban row gets its stocking before anything is written.
        const bool kanban = !m.LagerOrtMitBestand;
        if (kanban) {
            // The stocking window works on the pending row, which therefore has to be filled
            // first. Cancelling discards this row before the transaction starts.
            zeileFuellen(m, artikel, ziel);
            if (fenster.kanbanBevorratung && !fenster.kanbanBevorratung()) {
                zeilen.cancel();
                return false;
            }
        }
        try {
            db::Transaction tx(lager.database());
            lager.edit();
            // The level is renamed, narrowed or, when taken whole, left with its place and width.
            // With 1000 mm free and one place of 300 mm it keeps 700.
            if (ebenePlatz)
                lager.fieldByName("Platz").setValue(*ebenePlatz);
            else if (teilung)
                lager.fieldByName("PlatzX").setValue(frei - w);
            // A narrowed level is not marked, so its remaining width can be chosen again.
            if (!teilung || ebenePlatz)
                lager.fieldByName("Belegt").setValue(1);
            lager.post();
            for (const QString& platz : neue) {
                // The copy takes over the other fields of the row TLager stands on; place, width
                // and the occupied mark are then overwritten. Throwing here leads to the same
                // rollback and message as a database error.
                if (!core::DuplicateRecord(lager))
                    throw db::DbError(db::ErrorCode::Sql,
                                      QStringLiteral("Fehler beim Teilen des Lagerplatzes!"));
                lager.fieldByName("Platz").setValue(platz);
                lager.fieldByName("PlatzX").setValue(w);
                lager.fieldByName("Belegt").setValue(1);
                lager.post();
            }
            if (!kanban)
                zeileFuellen(m, artikel, ziel);
            zeilen.post();
            tx.commit();
        } catch (const db::DbError& e) {
            // The transaction has ended by now, so the refresh in abbrechen reads the level as it
            // was before the division.
            abbrechen(lager, zeilen);
            ui::showError(e.message() + fehlerCode(60));
            return false;
        } catch (const db::Aborted&) {
            abbrechen(lager, zeilen);
            return false;
        }
        // The new places show with the level.
        lager.refresh();
        // The remembered place is the one that holds the article, which after a division differs
        // from the level the user picked.
        m.GewaehlterPlatz = ziel;
        return true;
    }
}

}  // namespace vx::stock
