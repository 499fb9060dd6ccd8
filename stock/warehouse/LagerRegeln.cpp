/*
 * Hooks checks, defaults and cascades into the events of the warehouse tables. A change passes
 * through three stages: the insert or edit event remembers the old key, the before-event asks the
 * user and begins a save transaction, and the after-event carries the change into dependent rows
 * and commits. Cascades run on cursors of their own, so the views on screen keep their place.
 * Multi-warehouse mode decides whether the assignment rows or the article table are updated.
 */
#include "stock/warehouse/LagerRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerSchluessel.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <cmath>

namespace vx::stock {

using db::Table;

namespace {

// Handlers are registered under these names and removed by them, so a handler added under another
// name would outlive the loops in the destructor.
const QString kRegel = QStringLiteral("LagerRegeln");
const QString kSpeichern = QStringLiteral("LagerRegeln.speichern");
const QString kRecht = QStringLiteral("LagerRegeln.recht");
// Stock below this amount counts as none: 0.0004 does not block a deletion, while 0.001 does, and
// so does -2 because the sign is ignored.
constexpr double kKeinBestand = 0.001;

db::Field& regelFeld(Table& t, const char* name) {
    return t.fieldByName(name);
}

QString regelText(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

// The three parts of a place as one 9-character key, each part padded to 3.
QString regelKennung(Table& t) {
    QString k;
    for (const char* teil : {"Regal", "Boden", "Platz"})
        k += lagerTeil(regelText(t, teil)).rightJustified(3);
    return k;
}

// A free level that becomes a place keeps its shelf and level: no rename.
bool umbenannt(const QString& alt, const QString& neu) {
    if (alt.isEmpty() || alt == neu)
        return false;
    return !(alt.mid(6).trimmed().isEmpty() && alt.left(6) == neu.left(6));
}

// Part i covers characters 3*i to 3*i+2, so in "  A  2  7" part 1 is "  2". Padding is kept
// because the stored fields have it, but an all-blank part comes back as an empty string.
QString kennungTeil(const QString& k, int i) {
    const QString teil = k.mid(3 * i, 3);
    return teil.trimmed().isEmpty() ? QString() : teil;
}

// Every write of the warehouse tables needs an employee who may write.
void schreibRecht(Table&) {
    if (!core::NurLesen())
        return;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    // The user has been told already. The exception is what stops the post or delete.
    throw db::Aborted();
}

// Brings the parts into the padded form before they are compared or stored. Empty parts stay empty
// instead of turning into blanks.
void teileAusrichten(Table& t) {
    for (const char* teil : {"Regal", "Boden", "Platz"}) {
        db::Field& f = regelFeld(t, teil);
        if (!f.asString().isEmpty())
            f.setValue(lagerTeil(f.asString()));
    }
}

}  // namespace

// Cursors for the rules' own reads and writes. The rows and the number have separate ones on the
// same table, so drawing a number does not disturb a walk over the rows.
struct LagerRegeln::Cursors {
    std::unique_ptr<Table> lager, zeilen, artikel, nummer;
};

// Registers nothing yet: the rules take effect only with install().
LagerRegeln::LagerRegeln(TDatenModulLager& m, TDatenModul& dm)
    : m_(m), dm_(dm), cursors_(std::make_unique<Cursors>()) {}

// Defined here because Cursors and SaveTransaction are only declared in the header and must be
// complete to be destroyed. The save transactions go first, then the handlers, several of which
// hold a pointer to this object.
LagerRegeln::~LagerRegeln() {
    orteSave_.reset();
    platzSave_.reset();
    zeileSave_.reset();
    // The loops call remove for all five tables alike, also for rules a table never got, such as
    // the edit rules on TLagerBuchung.
    for (Table* t : {&m_.TLagerOrte, &m_.TLager, &m_.TLagerArtikel, &m_.TLagerArtikelLink,
                     &m_.TLagerBuchung}) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kRegel);
        for (auto* e : {&t->beforePost, &t->beforeDelete}) {
            e->remove(kSpeichern);
            e->remove(kRecht);
        }
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterDelete})
            e->remove(kRegel);
    }
    // The edit stamp that asks the module whether a booking runs goes with the module.
    for (Table* t : {&m_.TLagerArtikel, &m_.TLagerArtikelLink})
        t->beforePost.remove(QString::fromLatin1(core::rule::Audit));
}

void LagerRegeln::install() {
    using db::RulePhase;
    // The right to write is checked for posts and deletes on all five tables, transfers included.
    for (Table* t : {&m_.TLagerOrte, &m_.TLager, &m_.TLagerArtikel, &m_.TLagerArtikelLink,
                     &m_.TLagerBuchung}) {
        t->beforePost.add(kRecht, RulePhase::Check, &schreibRecht);
        t->beforeDelete.add(kRecht, RulePhase::Check, &schreibRecht);
    }
    m_.TLagerBuchung.onNewRecord.add(kRegel, RulePhase::Check,
                                     [](Table& t) { regelFeld(t, "Gebucht").setValue(0); });

    Table& orte = m_.TLagerOrte;
    core::TableRules(orte).auditStamps().duplicateKeyMessage();
    orte.onNewRecord.add(kRegel, RulePhase::Check, [](Table& t) {
        for (const char* name : {"KeinBestand", "InventurStatus", "DruckdatenBearbeiten"})
            regelFeld(t, name).setValue(0);
    });
    // Runs after insert and after edit, so a value left over from a cancelled edit is overwritten
    // before it can matter. On a new record IDa is still empty, and that empty key later marks it
    // as new.
    const auto orteMerken = [this](Table& t) {
        alterOrt_ = m_.AlteKennung = regelText(t, "IDa");
        m_.AlterKeinBestand = regelFeld(t, "KeinBestand").asInteger();
    };
    orte.afterInsert.add(kRegel, RulePhase::After, orteMerken);
    orte.afterEdit.add(kRegel, RulePhase::After, orteMerken);
    orte.beforePost.add(kRegel, RulePhase::Check, [this](Table& t) { ortePost(t); });
    orte.afterPost.add(kRegel, RulePhase::After, [this](Table& t) { orteNachPost(t); });
    orte.beforeDelete.add(kRegel, RulePhase::Check, [this](Table& t) { orteLoeschen(t); });
    // Ends the transaction that orteLoeschen began. The warehouse record and its dependents become
    // final together.
    orte.afterDelete.add(kRegel, RulePhase::After, [this](Table&) { orteSave_->commit(); });
    orteSave_ = std::make_unique<core::SaveTransaction>(orte, kSpeichern);

    Table& lager = m_.TLager;
    core::TableRules(lager).auditStamps().duplicateKeyMessage();
    // A new place belongs to the warehouse that is current in TLagerOrte.
    lager.onNewRecord.add(kRegel, RulePhase::Check, [this](Table& t) {
        regelFeld(t, "LagerOrtIDa").setValue(regelText(m_.TLagerOrte, "IDa"));
    });
    // The empty key marks the place as new, so neither the rename question nor the cascade applies
    // to it.
    lager.afterInsert.add(kRegel, RulePhase::After,
                          [this](Table&) { alterPlatz_ = m_.AlteKennung = QString(); });
    lager.afterEdit.add(kRegel, RulePhase::After,
                        [this](Table& t) { alterPlatz_ = m_.AlteKennung = regelKennung(t); });
    lager.beforePost.add(kRegel, RulePhase::Check, [this](Table& t) { platzPost(t); });
    lager.afterPost.add(kRegel, RulePhase::After, [this](Table& t) { platzNachPost(t); });
    lager.beforeDelete.add(kRegel, RulePhase::Check, [this](Table& t) { platzLoeschen(t); });
    lager.afterDelete.add(kRegel, RulePhase::After, [this](Table&) { platzSave_->commit(); });
    platzSave_ = std::make_unique<core::SaveTransaction>(lager, kSpeichern);

    // Both tables get the same rules, since rows can be changed through either of them.
    for (Table* t : {&m_.TLagerArtikel, &m_.TLagerArtikelLink}) {
        core::TableRules(*t).auditStamps().duplicateKeyMessage();
        t->onNewRecord.add(kRegel, RulePhase::Check, [](Table& r) {
            regelFeld(r, "KeinBestand").setValue(0);
            regelFeld(r, "InventurGebucht").setValue(0);
        });
        // A booking keeps the rows' change stamps: the shared edit stamp only outside one.
        t->beforePost.add(QString::fromLatin1(core::rule::Audit), RulePhase::Stamp,
                          [this](Table& r) {
                              if (!m_.BuchungLaeuft)
                                  core::SetEditUser(r);
                          });
        // Clearing the article is enough to drop the kept info line: BuildLagerInfo reuses the
        // text only when a non-empty article matches. Rows of other articles leave it alone.
        const auto infoVergessen = [this](Table& r) {
            if (!m_.InfoArtikelIDa.isEmpty() && regelText(r, "ArtikelIDa") == m_.InfoArtikelIDa)
                m_.InfoArtikelIDa.clear();
        };
        t->afterPost.add(kRegel, RulePhase::After, infoVergessen);
        t->afterDelete.add(kRegel, RulePhase::After, infoVergessen);
        // Rows with KeinBestand 1 may go whatever their stock says. The others need a stock below
        // the threshold in either direction.
        t->beforeDelete.add(kRegel, RulePhase::Check, [](Table& r) {
            if (regelFeld(r, "KeinBestand").asInteger() != 1 &&
                std::fabs(regelFeld(r, "Bestand").asFloat()) >= kKeinBestand) {
                ui::showError(
                    QStringLiteral("Lagerplatz-Zuweisungen können nur gelöscht werden, "
                                   "wenn kein Bestand vorhanden ist!"));
                throw db::Aborted();
            }
        });
    }
    Table& zeilen = m_.TLagerArtikel;
    zeilen.beforePost.add(kRegel, RulePhase::Check, [this](Table& t) { zeilePost(t); });
    // The number is drawn after every question, inside the save's transaction.
    zeilen.beforePost.add(kSpeichern, RulePhase::Protocol, [this](Table& t) { nummerZiehen(t); });
    zeileSave_ = std::make_unique<core::SaveTransaction>(zeilen, kSpeichern);
    const auto zeileFertig = [this](Table&) { zeileSave_->commit(); };
    zeilen.afterPost.add(kSpeichern, RulePhase::After, zeileFertig);
}

// Answering No does not stop the save: the old key is put back and the other changes are stored.
// The transaction begins after the question, so it is not held open while the user decides.
void LagerRegeln::ortePost(Table& t) {
    const QString neu = regelText(t, "IDa");
    if (!alterOrt_.isEmpty() && neu != alterOrt_) {
        if (!ui::askYesNo(QStringLiteral("Sie haben die Lager-Kennung von \"") + alterOrt_ +
                              QStringLiteral("\" in \"") + neu +
                              QStringLiteral("\" geändert!\nSind Sie sich dessen sicher?"),
                          ui::DialogResult::No))
            regelFeld(t, "IDa").setValue(alterOrt_);
    }
    orteSave_->begin();
}

void LagerRegeln::orteNachPost(Table& t) {
    // The remembered key is used up here. A second post without a new edit would otherwise repeat
    // the cascade.
    const QString alt = std::exchange(alterOrt_, QString());
    const QString neu = regelText(t, "IDa");
    const int keinBestand = regelFeld(t, "KeinBestand").asInteger();
    // This local hides the function of the same name, which compares the keys of places, not
    // warehouses.
    const bool umbenannt = !alt.isEmpty() && neu != alt;
    // Nothing needs carrying over for a new warehouse, or when neither the key nor KeinBestand
    // changed. The transaction begun in ortePost must still be committed.
    if (alt.isEmpty() || (!umbenannt && keinBestand == m_.AlterKeinBestand)) {
        orteSave_->commit();
        return;
    }
    try {
        if (umbenannt)
            umtragen(core::ownCursor(cursors_->lager, m_.TLager), QString(), {alt},
                     [&](Table& c) { regelFeld(c, "LagerOrtIDa").setValue(neu); });
        // With several warehouses the rows take over both values, so this pass also runs when only
        // KeinBestand changed. In simple mode the articles hold just the warehouse key, and only a
        // rename touches them.
        if (m_.multiLager()) {
            umtragen(core::ownCursor(cursors_->zeilen, m_.TLagerArtikelLink),
                     QStringLiteral("LagerOrtIdx"), {alt}, [&](Table& c) {
                         regelFeld(c, "LagerOrtIDa").setValue(neu);
                         regelFeld(c, "KeinBestand").setValue(keinBestand);
                     });
        } else if (umbenannt) {
            umtragen(core::ownCursor(cursors_->artikel, *dm_.TArtikel),
                     QStringLiteral("LagerOrtIdx"), {alt},
                     [&](Table& c) { regelFeld(c, "LagerOrtIDa").setValue(neu); });
        }
        m_.AlterKeinBestand = keinBestand;
        orteSave_->commit();
    } catch (const db::DbError& e) {
        cascadeFehlgeschlagen(t, e.message());
    }
    // The places were changed through another cursor, so the module's view has to read them again.
    // After a failed cascade this shows the stored keys.
    if (umbenannt)
        m_.TLager.refresh();
}

void LagerRegeln::orteLoeschen(Table& t) {
    const QString ort = regelText(t, "IDa");
    // A range with only the warehouse key covers all of its places. The stock check comes before
    // the question, so the user is not asked about a deletion that would be refused.
    if (m_.multiLager() && bestandAm({ort})) {
        ui::showError(
            QStringLiteral("Der Lagerort kann nicht gelöscht werden, solange noch "
                           "Bestände zugewiesen sind!"));
        throw db::Aborted();
    }
    Table& plaetze = core::ownCursor(cursors_->lager, m_.TLager);
    db::ViewGuard blick(plaetze);
    plaetze.setIndexName(QString());
    plaetze.setRange({ort}, {ort});
    const qint64 n = plaetze.recordCount();
    // A warehouse without places is deleted without a question.
    if (n > 0 &&
        !ui::askYesNo(QStringLiteral("Sind Sie sicher?\nDie Bestände aller ") + QString::number(n) +
                          QStringLiteral(" dem Lager zugewiesenen Artikel gehen verloren"),
                      ui::DialogResult::No))
        throw db::Aborted();
    // The warehouse goes with its places and rows, or nothing goes.
    orteSave_->begin();
    try {
        // Each deletion shifts the range, so the loop goes back to the first row until none is
        // left. A failing delete leaves the loop by its exception.
        while (!plaetze.isEmpty()) {
            plaetze.first();
            plaetze.deleteRecord();
        }
        if (m_.multiLager()) {
            Table& zeilen = core::ownCursor(cursors_->zeilen, m_.TLagerArtikelLink);
            db::ViewGuard zeilenBlick(zeilen);
            zeilen.setIndexName(QStringLiteral("LagerOrtIdx"));
            zeilen.setRange({ort}, {ort});
            while (!zeilen.isEmpty()) {
                zeilen.first();
                zeilen.deleteRecord();
            }
        }
    } catch (...) {
        // Rethrowing after the rollback is essential: it keeps the warehouse record itself from
        // being deleted once its dependents are restored. On success the transaction stays open
        // until afterDelete.
        orteSave_->rollback();
        throw;
    }
}

void LagerRegeln::platzPost(Table& t) {
    // The padding comes before the comparison. Otherwise a part typed without its blanks would be
    // stored in another form than the key it is compared with.
    teileAusrichten(t);
    if (umbenannt(alterPlatz_, regelKennung(t)) &&
        !ui::askYesNo(QStringLiteral("Sie haben die Lagerplatz-Kennung geändert!\nSind Sie sich "
                                     "dessen sicher?"),
                      ui::DialogResult::No)) {
        // After a No the old key is split back in the same order in which regelKennung joined it,
        // and the save goes on with it.
        int i = 0;
        for (const char* teil : {"Regal", "Boden", "Platz"})
            regelFeld(t, teil).setValue(kennungTeil(alterPlatz_, i++));
    }
    platzSave_->begin();
}

void LagerRegeln::platzNachPost(Table& t) {
    // If the user took the rename back, old and new key are equal again and the function ends with
    // a plain commit.
    const QString alt = std::exchange(alterPlatz_, QString());
    if (!umbenannt(alt, regelKennung(t))) {
        platzSave_->commit();
        return;
    }
    const QString ort = regelText(t, "LagerOrtIDa");
    const QString regal = regelText(t, "Regal"), boden = regelText(t, "Boden"),
                  platz = regelText(t, "Platz");
    // The range names all four key fields of the old place: "  A  2  7" gives the warehouse, "
    // A", "  2" and "  7". Other places on the same level are not touched.
    const QVariantList bereich = {ort, kennungTeil(alt, 0), kennungTeil(alt, 1),
                                  kennungTeil(alt, 2)};
    try {
        if (m_.multiLager()) {
            umtragen(core::ownCursor(cursors_->zeilen, m_.TLagerArtikelLink),
                     QStringLiteral("LagerOrtIdx"), bereich, [&](Table& c) {
                         regelFeld(c, "Regal").setValue(regal);
                         regelFeld(c, "Boden").setValue(boden);
                         regelFeld(c, "Platz").setValue(platz);
                     });
        } else {
            // In simple mode the place is kept in the article itself, under field names with the
            // prefix Lager.
            umtragen(core::ownCursor(cursors_->artikel, *dm_.TArtikel),
                     QStringLiteral("LagerOrtIdx"), bereich, [&](Table& c) {
                         regelFeld(c, "LagerRegal").setValue(regal);
                         regelFeld(c, "LagerBoden").setValue(boden);
                         regelFeld(c, "LagerPlatz").setValue(platz);
                     });
        }
        platzSave_->commit();
    } catch (const db::DbError& e) {
        cascadeFehlgeschlagen(t, e.message());
    }
}

void LagerRegeln::platzLoeschen(Table& t) {
    const QVariantList platz = {regelText(t, "LagerOrtIDa"), regelText(t, "Regal"),
                                regelText(t, "Boden"), regelText(t, "Platz")};
    if (!m_.multiLager())
        return;
    // The full key limits the check to this one place, unlike the warehouse deletion, which passes
    // only the first field.
    if (bestandAm(platz)) {
        ui::showError(
            QStringLiteral("Der Lagerort kann nicht gelöscht werden, solange noch "
                           "Bestände zugewiesen sind!"));
        throw db::Aborted();
    }
    // Left open on success and committed by the afterDelete handler, so the rows and the place go
    // together. An exception restores the rows and stops the deletion of the place.
    platzSave_->begin();
    try {
        Table& zeilen = core::ownCursor(cursors_->zeilen, m_.TLagerArtikelLink);
        db::ViewGuard blick(zeilen);
        zeilen.setIndexName(QStringLiteral("LagerOrtIdx"));
        zeilen.setRange(platz, platz);
        while (!zeilen.isEmpty()) {
            zeilen.first();
            zeilen.deleteRecord();
        }
    } catch (...) {
        platzSave_->rollback();
        throw;
    }
}

// `platz` may hold one to four leading fields of the index. The search ends at the first row with
// stock; rows with KeinBestand 1 do not count. The guard restores the cursor's view on either
// return.
bool LagerRegeln::bestandAm(const QVariantList& platz) {
    Table& zeilen = core::ownCursor(cursors_->zeilen, m_.TLagerArtikelLink);
    db::ViewGuard blick(zeilen);
    zeilen.setIndexName(QStringLiteral("LagerOrtIdx"));
    zeilen.setRange(platz, platz);
    for (db::SnapshotWalk walk(zeilen); walk.next();)
        if (regelFeld(zeilen, "KeinBestand").asInteger() != 1 &&
            std::fabs(regelFeld(zeilen, "Bestand").asFloat()) >= kKeinBestand)
            return true;
    return false;
}

void LagerRegeln::zeilePost(Table& t) {
    Table& link = m_.TLagerArtikelLink;
    // TLagerArtikelLink must be without a master and on its default index before any row of
    // TLagerArtikel is posted, edits included. Code that ranges the link view has to restore it
    // first.
    if (link.masterSource() || !link.indexName().isEmpty()) {
        ui::showError(
            QStringLiteral("Datenquelle TLagerArtikelLink in falschem Zustand zur "
                           "Vergabe der Zuordnungsnummer Lager/Artikel!"));
        throw db::Aborted();
    }
    teileAusrichten(t);
}

void LagerRegeln::nummerZiehen(Table& t) {
    // Begins for edits as well, since the afterPost handler commits after each post. A row that
    // already has an ID keeps it.
    zeileSave_->begin();
    if (t.state() != db::State::Insert || !regelFeld(t, "ID").isNull())
        return;
    // Read inside the transaction that writes the row: no other program can draw it too.
    Table& nummer = core::ownCursor(cursors_->nummer, m_.TLagerArtikelLink);
    // On the default index the last row carries the highest ID. The refresh brings in rows written
    // elsewhere, so 41 as the highest gives 42, and an empty table starts at 1.
    nummer.setIndexName(QString());
    nummer.refresh();
    nummer.last();
    const db::Field& hoechste = regelFeld(nummer, "ID");
    regelFeld(t, "ID").setValue(nummer.isEmpty() || hoechste.isNull() ? 1
                                                                      : hoechste.asInteger() + 1);
    // Checks that the field really took the number. The transaction is rolled back before the
    // message, so it is not held open behind the dialog.
    if (regelFeld(t, "ID").isNull()) {
        zeileSave_->rollback();
        ui::showError(QStringLiteral("Fehler bei Vergabe der Zuordnungsnummer Lager/Artikel!"));
        throw db::Aborted();
    }
}

void LagerRegeln::umtragen(Table& c, const QString& index, const QVariantList& range,
                           const std::function<void(Table&)>& setzen) {
    db::ViewGuard blick(c);
    c.setIndexName(index);
    c.setRange(range, range);
    // `setzen` may change the very fields the range is built on, so a posted row can drop out of
    // the range or move within it. Walking a snapshot keeps the remaining rows from being skipped.
    for (db::SnapshotWalk walk(c, db::SnapshotWalk::EditEach); walk.next();) {
        c.edit();
        setzen(c);
        c.post();
    }
}

void LagerRegeln::cascadeFehlgeschlagen(Table& t, const QString& text) {
    // Both cascades end up here and the function is not told which one failed, so both
    // transactions are rolled back. The error goes no further: the caller of post gets a message
    // on screen, not an exception.
    for (core::SaveTransaction* s : {orteSave_.get(), platzSave_.get()})
        s->rollback();
    ui::showError(QStringLiteral("Fehler beim Anpassen der Lagerplätze!\n") + text);
    t.refresh();
}

}  // namespace vx::stock
