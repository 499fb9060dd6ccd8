/*
 * Hooks the events of the inventory tables so that an item's row, its number, keyword rows and
 * change log are saved or undone together. A save passes the rights check, then
 * speichernVorbereiten settles the field values, speichernSchreiben opens the transaction and
 * writes the accompanying rows, and gespeichert commits after the table's own write. A deletion
 * goes through loeschenSchreiben and geloescht in the same way. Zustand carries what the preparing
 * step found over to the later ones. When a writing step fails, fehlgeschlagen rolls back and
 * throws.
 */
#include "stock/inventory/InventarRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/SuchIndex.h"
#include "stock/inventory/TDatenModulInventar.h"

#include <limits>

namespace vx::stock {

using db::Table;

namespace {

const QString kInventarRegel = QStringLiteral("InventarRegeln");
const QString kInventarSpeichern = QStringLiteral("InventarRegeln.speichern");
const QString kInventarRecht = QStringLiteral("InventarRegeln.recht");
constexpr int kAuswahlBreite = 12;

db::Field& regel(Table& t, const char* name) {
    return t.fieldByName(name);
}

// Keeps an empty field apart from a stored 0: a limit of 0 takes part in the maintenance check, a
// missing limit does not.
std::optional<double> wertOderNichts(Table& t, const char* name) {
    const db::Field& f = regel(t, name);
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

QDate datumOderNichts(Table& t, const char* name) {
    const db::Field& f = regel(t, name);
    return f.isNull() ? QDate() : f.asDate();
}

// Every write of the inventory needs an employee who may write.
void inventarSchreibRecht(Table&) {
    // The exception is thrown without a text, so the message has to be shown before it.
    if (!core::NurLesen())
        return;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    throw db::Aborted();
}

QString fehlerText(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d ? d->message() : QString::fromLocal8Bit(e.what());
}

}  // namespace

// Example: "Bohrer", a blank line and "Schraubendreher" become "Bohrer" and "Schraubendre", each
// ended by CR LF. A text made of blank lines alone gives an empty string, not nullopt, because it
// does change.
std::optional<QString> auswahlBereinigt(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QString bereinigt;
    QString rest = text;
    // Pairs are reduced before single CRs; the other way round each CR LF would turn into two
    // breaks.
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    rest.replace(u'\r', u'\n');
    QStringList zeilen = rest.split(u'\n');
    // The break after the last line ends it; it opens no line of its own.
    if (rest.endsWith(u'\n'))
        zeilen.removeLast();
    for (const QString& zeile : zeilen) {
        if (zeile.trimmed().isEmpty())
            continue;
        bereinigt += zeile.left(kAuswahlBreite) + QStringLiteral("\r\n");
    }
    if (bereinigt == text)
        return std::nullopt;
    return bereinigt;
}

// What one save hands from event to event, plus two cursors kept for reuse. `nummerGezogen` marks
// a number this save has drawn and must give back on failure; `indexAendern` says whether the
// keyword rows need writing.
struct InventarRegeln::Zustand {
    std::unique_ptr<Table> nummer, vergleich;
    std::optional<core::PendingProtocol> protokoll;
    bool nummerGezogen = false;
    bool indexAendern = false;
};

InventarRegeln::InventarRegeln(TDatenModulInventar& m) : m_(m), z_(std::make_unique<Zustand>()) {}

// Handlers that call into this object must not outlive it, and the tables must still exist while
// they are removed. The save goes first, as its callback uses this object too.
InventarRegeln::~InventarRegeln() {
    save_.reset();
    for (Table* t : {&m_.TInventar, &m_.TInventarLink, &m_.TInventarWerte, &m_.TInventarAufgaben}) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete}) {
            e->remove(kInventarRegel);
            e->remove(kInventarSpeichern);
            e->remove(kInventarRecht);
        }
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterDelete})
            e->remove(kInventarRegel);
        t->onPostError.remove(kInventarRegel);
    }
}

void InventarRegeln::install() {
    using db::RulePhase;
    // The rights check sits on all four tables under a name of its own, in the Check phase, so a
    // refused write stops before anything has been written.
    for (Table* t : {&m_.TInventar, &m_.TInventarLink, &m_.TInventarWerte, &m_.TInventarAufgaben}) {
        t->beforePost.add(kInventarRecht, RulePhase::Check, &inventarSchreibRecht);
        t->beforeDelete.add(kInventarRecht, RulePhase::Check, &inventarSchreibRecht);
    }

    Table& t = m_.TInventar;
    // Without an archive service the link check answers false.
    core::TableRules(t).auditStamps().duplicateKeyMessage().linkCheck(
        core::RecordKind::Inventar, [this](int art, Table& r) {
            return m_.dienste().archivLinks && m_.dienste().archivLinks(art, r);
        });
    t.onNewRecord.add(kInventarRegel, RulePhase::Check, [this](Table& r) { neu(r); });
    // The keywords from before the change are remembered for the save. A new item has none, so its
    // rows are added; an edited item compares with the text it started from, and its old rows are
    // replaced.
    t.afterInsert.add(kInventarRegel, RulePhase::After,
                      [this](Table&) { m_.AlteSuchBegriffe.clear(); });
    t.afterEdit.add(kInventarRegel, RulePhase::After, [this](Table& r) {
        m_.AlteSuchBegriffe = regel(r, "SuchBegriffe").asString();
    });
    // After the stamp: the values as they will be written, then the rows that go with them.
    t.beforePost.add(kInventarRegel, RulePhase::Protocol,
                     [this](Table& r) { speichernVorbereiten(r); });
    t.beforePost.add(kInventarSpeichern, RulePhase::After,
                     [this](Table& r) { speichernSchreiben(r); });
    t.afterPost.add(kInventarRegel, RulePhase::After, [this](Table& r) { gespeichert(r); });
    t.beforeDelete.add(kInventarSpeichern, RulePhase::After,
                       [this](Table& r) { loeschenSchreiben(r); });
    t.afterDelete.add(kInventarRegel, RulePhase::After, [this](Table& r) { geloescht(r); });
    // A retried write finds its rows rolled back with the failed one: they are written again.
    // A write that failed gives its drawn number back: a retry draws again inside its own save.
    t.onPostError.add(kInventarRegel, db::ErrorPhase::Undo,
                      [this](Table& r, const db::DbError&, db::ErrorAction&) {
                          // Reading and resetting the flag in one step gives a number back once,
                          // and an ID that this save did not draw stays untouched.
                          if (std::exchange(z_->nummerGezogen, false))
                              regel(r, "ID").clear();
                      });
    // The callback receives just the table, so its state has to tell the two cases apart: editing
    // or inserting means a save, anything else is taken as a deletion.
    save_ = std::make_unique<core::SaveTransaction>(t, kInventarSpeichern, [this](Table& r) {
        if (r.state() == db::State::Edit || r.state() == db::State::Insert)
            speichernSchreiben(r);
        else
            loeschenSchreiben(r);
    });

    Table& werte = m_.TInventarWerte;
    core::TableRules(werte).auditStamps().duplicateKeyMessage();
    werte.beforePost.add(kInventarRegel, RulePhase::Check, [this](Table& r) { werteSpeichern(r); });

    Table& aufgaben = m_.TInventarAufgaben;
    // The group is read before the deletion, because afterwards the cursor no longer stands on the
    // deleted row.
    aufgaben.beforeDelete.add(kInventarRegel, RulePhase::Check, [this](Table& r) {
        m_.GeloeschteAufgabeGruppeID = regel(r, "GruppeID").asInteger();
    });
    aufgaben.afterDelete.add(kInventarRegel, RulePhase::After, [this](Table&) {
        // Resetting to 0 keeps a later deletion from using this group again. A task with group 0
        // belongs to no chain, so nothing is rebuilt for it.
        const int gruppe = std::exchange(m_.GeloeschteAufgabeGruppeID, 0);
        if (gruppe > 0 && m_.dienste().aufgabenGruppeNeu)
            m_.dienste().aufgabenGruppeNeu(gruppe);
    });
}

// The codes start at 0 instead of empty, so a new item shows "Lager" as its whereabouts and "neu"
// as its condition, and its usage limit is left out of the maintenance check.
void InventarRegeln::neu(Table& t) {
    regel(t, "Status").setValue(1);
    for (const char* name : {"Werkzeug", "WartungZeit", "Zustand", "Einsatz", "EinheitNutzung",
                             "WartungNutzung", "NutzungMelden"})
        regel(t, name).setValue(0);
}

// Settles the field values and writes no other rows. It runs ahead of speichernSchreiben, so the
// change log compares values that are already rounded and carry their final maintenance notice.
void InventarRegeln::speichernVorbereiten(Table& t) {
    for (const char* name : {"Wert1", "Wert2", "Wert3", "Wert4"}) {
        db::Field& f = regel(t, name);
        // An empty value stays empty instead of becoming a number.
        if (!f.isNull())
            f.setValue(core::RundeWert(3, f.asFloat()));
    }
    const int zustand = regel(t, "Zustand").asInteger();
    WartungsEingabe e;
    e.naechsteWartung = datumOderNichts(t, "NaechsteWartung");
    e.nachNutzung = regel(t, "WartungNutzung").asInteger() == 1;
    e.grenzWert = wertOderNichts(t, "GrenzWert");
    e.nutzWert = wertOderNichts(t, "NutzWert");
    // The number comes from the stored record, so it is checked against the array before it is
    // used as an index. An unknown condition counts as not asking for maintenance.
    e.beiZustand = zustand > 0 && zustand < int(m_.WartungBeiZustand.size()) &&
                   m_.WartungBeiZustand[size_t(zustand)];
    e.meldung = regel(t, "Meldung").asInteger();
    e.meldeDatum = datumOderNichts(t, "MeldeDatum");
    const WartungsMeldung w = wartungsMeldung(e, core::Clock::today());
    regel(t, "Meldung").setValue(w.meldung);
    // An invalid date stands for none and has to become an empty field.
    if (w.meldeDatum.isValid())
        regel(t, "MeldeDatum").setValue(w.meldeDatum);
    else
        regel(t, "MeldeDatum").clear();
    if (w.melderLeeren)
        regel(t, "MeldeBenutzerID").clear();
    // The history compares with the stored item, gathered once the values are final.
    z_->protokoll.reset();
    // Just edited items get an entry here, and only with EditStamped on. For a new item
    // `protokoll` stays empty and protokollSchreiben does nothing.
    const bool bearbeitet = t.state() == db::State::Edit && core::auditSwitch().EditStamped;
    if (bearbeitet && m_.dm().fieldProtocol())
        z_->protokoll = m_.dm().fieldProtocol()->ProtokollChanging(
            kInventarArt, t, core::ownCursor(z_->vergleich, t), false);
    // "Bohrer" changed to "Bohrer Akku" rewrites the rows; saving other fields leaves the index
    // alone.
    z_->indexAendern = regel(t, "SuchBegriffe").asString() != m_.AlteSuchBegriffe;
}

// Runs before the item's own row is written, and again through the callback of `save_` when a
// write is retried. begin() stands outside abgesichert: if the transaction cannot be opened, there
// is nothing to roll back.
void InventarRegeln::speichernSchreiben(Table& t) {
    save_->begin();
    abgesichert(t, [&] {
        db::Field& id = regel(t, "ID");
        const QString ida = regel(t, "IDa").asString();
        // A number is drawn only for an item that has a group code and no number yet, so an
        // existing number is kept.
        if (!ida.isEmpty() && id.isNull()) {
            // Read inside the transaction that writes the item: nobody else draws it too.
            Table& nummer = core::ownCursor(z_->nummer, m_.TInventarLink);
            nummer.setIndexName(QString());
            // The range spans every number of the group up to the largest 32-bit value, so last()
            // stands on the highest one.
            nummer.setRange({ida}, {ida, std::numeric_limits<qint32>::max()});
            nummer.refresh();
            nummer.last();
            const db::Field& hoechste = regel(nummer, "ID");
            // Numbers count per group: a highest number of 7 gives 8, a group without items gives
            // 1. Gaps are not filled, so with 3 deleted out of 1 to 7 the next is still 8.
            id.setValue(nummer.isEmpty() || hoechste.isNull() ? 1 : hoechste.asInteger() + 1);
            nummer.cancelRange();
            z_->nummerGezogen = true;
        }
        // Comes after the drawing, because the keyword rows carry the item's number. Keywords that
        // were emptied go through the replacing mode, which clears the old rows and adds none.
        if (z_->indexAendern) {
            QString fehler;
            m_.UpdateSuchIndex(m_.AlteSuchBegriffe.isEmpty() ? SuchIndexHinzu : SuchIndexErsetzen,
                               ida, regel(t, "SuchBegriffe").asString(), id.asInteger(), &fehler);
            if (!fehler.isEmpty())
                indexFehlgeschlagen(t, fehler);
        }
        protokollSchreiben(t, z_->protokoll);
    });
}

// Once the commit is through the number belongs to the item, so the flag is dropped and a later
// failure cannot clear it.
void InventarRegeln::gespeichert(Table& t) {
    festschreiben(t);
    z_->nummerGezogen = false;
    z_->protokoll.reset();
}

// The entry is gathered while the row still exists and before the transaction opens. Unlike a
// save, a deletion does not ask for EditStamped.
void InventarRegeln::loeschenSchreiben(Table& t) {
    std::optional<core::PendingProtocol> protokoll;
    if (m_.dm().fieldProtocol())
        protokoll = m_.dm().fieldProtocol()->ProtokollChanging(
            kInventarArt, t, core::ownCursor(z_->vergleich, t), true);
    save_->begin();
    abgesichert(t, [&] {
        QString fehler;
        const bool entfernt = m_.UpdateSuchIndex(SuchIndexEntfernen, regel(t, "IDa").asString(),
                                                 QString(), regel(t, "ID").asInteger(), &fehler);
        if (!fehler.isEmpty())
            indexFehlgeschlagen(t, fehler);
        // An item without keyword rows still answers true, so false means the clearing itself
        // failed. With no message to show, the deletion then ends silently.
        if (!entfernt)
            fehlgeschlagen(t, {});
        protokollSchreiben(t, protokoll);
    });
}

void InventarRegeln::geloescht(Table& t) {
    festschreiben(t);
}

// Aborted passes through untouched. A DbError is rolled back and thrown on as it is, which keeps
// its error code for the retry handling; any other standard exception is turned into a DbError
// with its text.
void InventarRegeln::abgesichert(Table& t, const std::function<void()>& schreiben) {
    try {
        schreiben();
    } catch (const db::Aborted&) {
        throw;
    } catch (const db::DbError&) {
        fehlgeschlagen(t, {}, true);
    } catch (const std::exception& e) {
        fehlgeschlagen(t, fehlerText(e));
    }
}

// `protokoll` is filled only when a field protocol exists, so the pointer needs no second test. A
// log that cannot be written fails the whole save, so no logged change is stored without its
// entry.
void InventarRegeln::protokollSchreiben(Table& t,
                                        const std::optional<core::PendingProtocol>& protokoll) {
    if (protokoll && !m_.dm().fieldProtocol()->write(*protokoll))
        fehlgeschlagen(t, QStringLiteral("Das Änderungsprotokoll konnte nicht geschrieben "
                                         "werden."));
}

void InventarRegeln::festschreiben(Table& t) {
    try {
        save_->commit();
    } catch (const std::exception&) {
        // The cursor still shows the write that is being undone. Refreshing before the rollback
        // would read those same values again.
        save_->rollback();
        t.refresh();
        throw;
    }
}

void InventarRegeln::fehlgeschlagen(Table& t, const QString& text, bool weiter) {
    save_->rollback();
    if (std::exchange(z_->nummerGezogen, false))
        regel(t, "ID").clear();
    // The bare throw passes on the exception being handled, so `weiter` may be true only when
    // called from a catch block; elsewhere it would terminate the program.
    if (weiter)
        throw;
    if (text.isEmpty())
        throw db::Aborted();
    // As a failed write of the item itself: the caller that saves shows it.
    throw db::DbError(db::ErrorCode::Sql, text, t.tableName());
}

// The report names the item by its number, so it is made before fehlgeschlagen clears a number
// drawn in this save.
void InventarRegeln::indexFehlgeschlagen(Table& t, const QString& text) {
    suchIndexFehlerMelden(regel(t, "ID").asInteger(), text, true);
    fehlgeschlagen(t, text + QStringLiteral("|Suchbegriffsindex aktualisieren"));
}

// The warning does not stop the save; the cleaned list is stored. Line ends alone can trigger it,
// as a list typed with LF differs from the kept CR LF form.
void InventarRegeln::werteSpeichern(Table& t) {
    db::Field& auswahl = regel(t, "Auswahl");
    if (const std::optional<QString> bereinigt = auswahlBereinigt(auswahl.asString())) {
        auswahl.setValue(*bereinigt);
        ui::showWarning(
            QStringLiteral("Texte für die Auswahl überarbeitet!\r(Auf 12 Zeichen "
                           "begrenzen und Leerzeilen entfernen)"));
    }
}

}  // namespace vx::stock
