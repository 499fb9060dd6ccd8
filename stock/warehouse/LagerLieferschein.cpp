/*
 * Writes a delivery note for the current place of TLager by driving a document editor through a
 * fixed sequence. The rows of the place are collected first, then the note is started, numbered
 * and given its subject and address record. Positions, totals and the note itself are posted
 * inside one transaction. The editor and this code share the current records of TBelege, TAdressen
 * and TBelegPositionen, so the order of the calls matters.
 */
#include "stock/warehouse/LagerLieferschein.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <vector>

namespace vx::stock {

namespace {

using db::Table;

bool lieferscheinBearbeitet(const Table& t) {
    return t.state() == db::State::Insert || t.state() == db::State::Edit;
}

// One row of the place, copied out of the table so that nothing depends on a cursor once the
// editor starts.
struct LieferZeile {
    QString artikel;
    double menge = 0;
};

}  // namespace

int LagerLieferscheinAnlegen(TDatenModulLager& m, LagerLieferscheinEditor& editor,
                             const LagerLieferscheinWahl& wahl) {
    TDatenModul& dm = m.dm();
    Table& lager = m.TLager;
    if (lager.isEmpty() || !editor.verfuegbar())
        return 0;
    // The four key values are copied here and serve twice, as the range of the rows to read and as
    // the target place of the positions.
    const QVariantList platz = {
        lager.fieldByName("LagerOrtIDa").value(), lager.fieldByName("Regal").value(),
        lager.fieldByName("Boden").value(), lager.fieldByName("Platz").value()};
    // The rows of the place are read before the note starts, so the editor's work cannot move
    // the link view under the loop.
    std::vector<LieferZeile> zeilen;
    {
        // A separate table object on the same file is used, so the range does not disturb the
        // module's own view of the rows.
        Table r(*dm.database());
        r.setFolder(m.TLagerArtikel.folder());
        r.setTableName(m.TLagerArtikel.tableName());
        r.setIndexName(QStringLiteral("LagerOrtIdx"));
        r.open();
        r.setRange(platz, platz);
        // The quantity is (units + 1) times the demand quantity: 3 units of 50 give 200, and 0
        // units still give 50.
        for (r.first(); !r.eof(); r.next())
            zeilen.push_back({r.fieldByName("ArtikelIDa").asString(),
                              (r.fieldByName("BedarfEinheiten").asFloat() + 1) *
                                  r.fieldByName("BedarfMenge").asFloat()});
    }
    QString code1;
    // This moves TLagerOrte to the warehouse of the place. If it is not found, code1 stays empty
    // and the subject simply lacks that part.
    if (m.TLagerOrte.findKey({platz[0]}))
        code1 = m.TLagerOrte.fieldByName("LagerCode1").asString();

    Table& b = *dm.TBelege;
    editor.TakeOverBeleg();
    // All later field writes go into the inserted record. If the editor did not start one, they
    // would hit an existing document, so the work ends here.
    if (b.state() != db::State::Insert)
        return 0;
    const QDate datum = wahl.datum.isValid() ? wahl.datum : core::Clock::today();
    b.fieldByName("Belegdatum").setValue(datum);
    // The date is already set when the number is drawn. If no number comes, the record is
    // cancelled only if it is still open.
    if (!editor.AssignBelegNummer()) {
        if (lieferscheinBearbeitet(b))
            b.cancel();
        return 0;
    }
    // Kept in a local for the closing message and the return value, so neither depends on where
    // TBelege stands later.
    const int nummer = b.fieldByName("ID").asInteger();
    b.fieldByName("Betreff").setValue(QString(wahl.betreffPraefix + platz[1].toString().trimmed() +
                                              code1 + datum.toString(QStringLiteral("yyMMdd")) +
                                              QStringLiteral(".txt")));
    Table& adressen = *dm.TAdressen;
    // A filter could hide the address from locate. The record found has to stay current, because
    // SetBelegAdresse takes its data from it.
    adressen.setFiltered(false);
    if (!adressen.locate(QStringLiteral("ID"), {wahl.adresse})) {
        ui::showError(QStringLiteral("Adresse Nummer ") + QString::number(wahl.adresse) +
                      QStringLiteral(" nicht gefunden!"));
        b.cancel();
        return 0;
    }
    Table& p = *dm.TBelegPositionen;
    int positionen = 0;
    QString fehler;
    bool gesagt = false;
    {
        db::Transaction tx(*dm.database());
        try {
            editor.SetBelegAdresse();
            for (const LieferZeile& z : zeilen) {
                // The position must be appended first, since SetPositionArtikel fills the pending
                // record. A missing article costs only its own position: the record is cancelled
                // and the loop goes on, so the note can have fewer positions than the place has
                // rows.
                p.append();
                if (!editor.SetPositionArtikel(z.artikel)) {
                    p.cancel();
                    ui::showError(QStringLiteral("Artikel \"") + z.artikel +
                                  QStringLiteral("\" nicht gefunden!"));
                    continue;
                }
                p.fieldByName("Menge").setValue(z.menge);
                p.fieldByName("ZuLagerOrtIDa").setValue(platz[0]);
                p.fieldByName("ZuLagerRegal").setValue(platz[1]);
                p.fieldByName("ZuLagerBoden").setValue(platz[2]);
                p.fieldByName("ZuLagerPlatz").setValue(platz[3]);
                p.post();
                ++positionen;
            }
            // The totals need the posted positions, and the note's own post has to carry the
            // totals, which fixes the order of these steps.
            editor.KalkBelegSumme();
            b.post();
            tx.commit();
        } catch (const std::exception& e) {
            // The pending position is dropped first, then the posted ones are rolled back, and the
            // note comes last. Its ID is cleared before the cancel, so the record no longer
            // carries the number when it is dropped.
            if (lieferscheinBearbeitet(p))
                p.cancel();
            tx.rollback();
            if (lieferscheinBearbeitet(b)) {
                b.fieldByName("ID").clear();
                b.cancel();
            }
            // A refusal of the document rules has told the user already.
            gesagt = dynamic_cast<const db::Aborted*>(&e) != nullptr;
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            fehler = d ? d->message() : QString::fromLocal8Bit(e.what());
        }
    }
    // The message waits until the transaction's scope has closed, so no transaction stays open
    // while the user reads it.
    if (!fehler.isEmpty()) {
        b.refresh();
        if (!gesagt)
            ui::showError(QStringLiteral("Der Lieferschein wurde nicht angelegt: ") + fehler);
        return 0;
    }
    ui::showInformation(QStringLiteral("Lieferschien Nummer ") + QString::number(nummer) +
                        QStringLiteral(" mit ") + QString::number(positionen) +
                        QStringLiteral(" Positionen angelegt."));
    return nummer;
}

}  // namespace vx::stock
