/*
 * Carries out finished scans at the time terminal: they sign an employee on, select a cost centre
 * or run a command. CollectScanKey() feeds the keys to the collector and hands a complete scan to
 * ProcessScan(), which decodes it and branches by kind. The current selection and the employee's
 * rights live in the shared TDatenModulZeit; Anmelden() resets them and StartWork() writes a new
 * entry from them. The running entry is the last row of the employee's range for the day, if its
 * `ZeitBis` is null, so setRange() has to come before any search for it.
 */
#include "worktime/terminal/ScanDispatcher.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "worktime/terminal/TDatenModulZeit.h"

namespace vx::worktime {

namespace {

void melden(const QString& text) {
    TDatenModulZeit::ShowTimeMessage(text);
}

}  // namespace

ScanDispatcher::ScanDispatcher(TDatenModulZeit& zeit) : zeit_(zeit) {}

// Signs the employee on and loads the rights from the employee's record. An unknown or inactive
// number returns before anything is assigned, so the current user and the selection stay as they
// were.
bool ScanDispatcher::Anmelden(qint32 nummer) {
    TDatenModul& dm = zeit_.datenModul();
    db::Table* b = dm.TBenutzer;
    if (!b || !b->isOpen() || !b->locate(QStringLiteral("ID"), {nummer})) {
        melden(QStringLiteral("Mitarbeiter Nr. ") + QString::number(nummer) +
               QStringLiteral(" nicht gefunden!"));
        return false;
    }
    const QString name = b->fieldByName(QStringLiteral("Name")).asString();
    if (!b->fieldByName(QStringLiteral("Aktiv")).asBoolean()) {
        melden(QStringLiteral("Der Mitarbeiter \"") + name + QStringLiteral("\" ist nicht aktiv!"));
        return false;
    }
    // setRange() below reads this ID, so it has to be set first.
    core::toolsGlobals().CurrentUserID = nummer;
    // A new employee starts from nothing: no order, cost centre or right of the last one.
    TDatenModulZeit& z = zeit_;
    z.ScanGruppeID = 0;
    z.ScanBelegID = z.ScanBelegPosID = z.ScanBarcode = z.ScanAdresseID = 0;
    z.PositionProdStufe = 0;
    z.AuftragText.clear();
    z.KostenstelleID = z.KostenstelleProdStufe = 0;
    z.KostenstelleOhneAuftrag = false;
    z.ArbeitsvorgangID = 0;
    const auto recht = [b](const char* feld) {
        return b->fieldByName(QString::fromLatin1(feld)).asBoolean();
    };
    z.DarfOhneAuftrag = recht("ZeitOhneAuftrag");
    z.DarfKostenstelle = recht("ZeitKostenstelle");
    z.DarfMaterial = recht("ZeitMaterial");
    z.DarfLieferscheine = recht("AZLieferscheine");
    z.DarfInfo = recht("ZeitInfo");
    z.DarfParallel = recht("ZeitParallel");
    if (angemeldet)
        angemeldet(QString::number(nummer) + QStringLiteral(" - ") + name);
    setRange();
    // An open entry gives its cost centre back.
    if (db::Table* t = dm.TZeiterfassung; t && t->isOpen()) {
        // The range has just been set to the new employee and today, so the last row is the latest
        // entry of this employee and not of the one before.
        t->last();
        if (!t->isEmpty() && t->fieldByName(QStringLiteral("ZeitBis")).isNull()) {
            const int kst = t->fieldByName(QStringLiteral("KostenstelleID")).asInteger();
            if (kst > 0)
                SelectKostenstelle(kst);
        }
    }
    return true;
}

// Both bounds are the same pair of employee and date, so exactly the entries of one employee on
// one day stay visible.
void ScanDispatcher::setRange() {
    db::Table* t = zeit_.datenModul().TZeiterfassung;
    if (!t || !t->isOpen())
        return;
    const QVariantList von{core::toolsGlobals().CurrentUserID, core::Clock::today()};
    t->setIndexName(QString());
    t->setRange(von, von);
}

// Refreshes the table before the search, so that a cost centre added meanwhile is found. An
// unknown number only shows a message and keeps the previous selection.
void ScanDispatcher::SelectKostenstelle(qint32 nummer) {
    db::Table* k = zeit_.datenModul().TKostenstellen;
    if (k && k->isOpen())
        k->refresh();
    if (!k || !k->isOpen() || !k->locate(QStringLiteral("ID"), {nummer})) {
        melden(QStringLiteral("Kostenstelle Nr. ") + QString::number(nummer) +
               QStringLiteral(" nicht gefunden!"));
        return;
    }
    TDatenModulZeit& z = zeit_;
    z.KostenstelleID = qint16(nummer);
    z.KostenstelleProdStufe =
        qint16(k->fieldByName(QStringLiteral("ProduktionsStufe")).asInteger());
    z.KostenstelleOhneAuftrag = k->fieldByName(QStringLiteral("OhneAuftrag")).asBoolean();
    // The work step is dropped with the change, so a step chosen for the previous cost centre does
    // not get into the next entry.
    z.ArbeitsvorgangID = 0;
    if (kostenstelleAnzeigen)
        kostenstelleAnzeigen(QString::number(nummer) + QStringLiteral(" - ") +
                             k->fieldByName(QStringLiteral("Bezeichnung")).asString());
}

// Tells whether the open entry already has the selected order, barcode, cost centre and work step.
// Without an open entry it is false. It moves the cursor to the last row and uses the table
// unchecked, so the caller must have made sure that it is open.
bool ScanDispatcher::laufenderGleich() {
    db::Table& t = *zeit_.datenModul().TZeiterfassung;
    t.last();
    if (t.isEmpty() || !t.fieldByName(QStringLiteral("ZeitBis")).isNull())
        return false;
    const TDatenModulZeit& z = zeit_;
    const auto wert = [&t](const char* feld) {
        return t.fieldByName(QString::fromLatin1(feld)).asInteger();
    };
    return wert("BelegGruppeID") == z.ScanGruppeID && wert("BelegID") == z.ScanBelegID &&
           wert("Barcode") == z.ScanBarcode && wert("KostenstelleID") == z.KostenstelleID &&
           wert("ArbeitsvorgangID") == z.ArbeitsvorgangID;
}

// Ends the open entry at `jetzt`. The result says whether the caller may go on, not whether
// something was closed: it is true without an open entry too, and only `geschlossen` reports a
// real close. False comes back when a new start would repeat the running entry; a stop skips that
// comparison.
bool ScanDispatcher::closeOpen(bool stop, const QTime& jetzt, bool* geschlossen) {
    db::Table& t = *zeit_.datenModul().TZeiterfassung;
    t.last();
    if (t.isEmpty() || !t.fieldByName(QStringLiteral("ZeitBis")).isNull()) {
        if (stop)
            melden(QStringLiteral("Kein offener Auftrag vorhanden!"));
        return true;
    }
    if (!stop && laufenderGleich()) {
        melden(QStringLiteral("Die Daten entsprechen dem laufenden Auftrag!"));
        return false;
    }
    t.edit();
    t.fieldByName(QStringLiteral("ZeitBis")).setValue(jetzt);
    // The bit is added to the status and the others are kept: an entry started with 1 becomes 3.
    t.fieldByName(QStringLiteral("Status"))
        .setAsInteger(t.fieldByName(QStringLiteral("Status")).asInteger() | 2);
    t.post();
    if (geschlossen)
        *geschlossen = true;
    return true;
}

// Ends the running entry on its own, without a new one. A stop with nothing open shows its message
// and still returns true.
bool ScanDispatcher::CloseRunningEntry(bool stop) {
    db::Table* t = zeit_.datenModul().TZeiterfassung;
    if (!t || !t->isOpen())
        return false;
    bool geschlossen = false;
    try {
        if (!closeOpen(stop, core::Clock::now().time(), &geschlossen))
            return false;
    } catch (const std::exception&) {
        // The failed edit is cancelled first, then the refresh shows the stored values again.
        t->cancel();
        t->refresh();
        melden(QStringLiteral("Fehler beim Speichern der Zeiterfassung!"));
        return false;
    }
    // The selection goes only with an entry that was open; a stop of nothing keeps it.
    if (stop && geschlossen) {
        TDatenModulZeit& z = zeit_;
        z.KostenstelleID = z.KostenstelleProdStufe = 0;
        z.KostenstelleOhneAuftrag = false;
        z.ArbeitsvorgangID = 0;
        z.ScanGruppeID = 0;
        z.ScanBelegID = z.ScanBelegPosID = z.ScanBarcode = z.ScanAdresseID = 0;
        z.AuftragText.clear();
        if (kostenstelleAnzeigen)
            kostenstelleAnzeigen(QString());
    }
    return true;
}

// Starts a new entry from the current selection and ends the running one in the same step. Missing
// or contradicting selections are refused with a message before the table is touched.
void ScanDispatcher::StartWork() {
    const TDatenModulZeit& z = zeit_;
    if (core::switches().EditionAuftrag) {
        // An order may be missing if either the cost centre or the employee's right allows it. The
        // reverse is stricter: a cost centre that works without orders refuses one, whatever the
        // employee's rights.
        if (z.ScanBelegID == 0 && !z.KostenstelleOhneAuftrag && !z.DarfOhneAuftrag) {
            melden(QStringLiteral("Wählen Sie eine Auftragsposition!"));
            return;
        }
        if (z.ScanBelegID != 0 && z.KostenstelleOhneAuftrag) {
            melden(QStringLiteral("Die gewählte Kostenstelle erwartet keinen Auftrag!"));
            return;
        }
    }
    if (z.KostenstelleID == 0) {
        melden(QStringLiteral("Wählen Sie eine Kostenstelle!"));
        return;
    }
    db::Table* tp = zeit_.datenModul().TZeiterfassung;
    if (!tp || !tp->isOpen())
        return;
    db::Table& t = *tp;
    // The old entry ends the moment the new one starts.
    const QDateTime jetzt = core::Clock::now();
    // Asked before the transaction: no message is shown while one is open.
    if (laufenderGleich()) {
        melden(QStringLiteral("Die Daten entsprechen dem laufenden Auftrag!"));
        return;
    }
    try {
        // Closing the old entry and adding the new one belong together. Without the commit at the
        // end neither is kept, so a failed insert does not leave the employee with the old entry
        // closed and no new one.
        db::Transaction tx(*zeit_.datenModul().database());
        if (!closeOpen(false, jetzt.time()))
            return;
        t.append();
        t.fieldByName(QStringLiteral("BenutzerID"))
            .setAsInteger(core::toolsGlobals().CurrentUserID);
        t.fieldByName(QStringLiteral("DatumVon")).setAsDate(jetzt.date());
        t.fieldByName(QStringLiteral("ZeitVon")).setValue(jetzt.time());
        t.fieldByName(QStringLiteral("Status")).setAsInteger(1);
        // Without an order its fields are left unset in the new row.
        if (z.ScanBelegID != 0) {
            t.fieldByName(QStringLiteral("BelegGruppeID")).setAsInteger(z.ScanGruppeID);
            t.fieldByName(QStringLiteral("BelegID")).setAsInteger(z.ScanBelegID);
            t.fieldByName(QStringLiteral("BelegPosID")).setAsInteger(z.ScanBelegPosID);
            t.fieldByName(QStringLiteral("Barcode")).setAsInteger(z.ScanBarcode);
        }
        t.fieldByName(QStringLiteral("KostenstelleID")).setAsInteger(z.KostenstelleID);
        if (z.ArbeitsvorgangID > 0)
            t.fieldByName(QStringLiteral("ArbeitsvorgangID")).setAsInteger(z.ArbeitsvorgangID);
        t.post();
        tx.commit();
    } catch (const std::exception& e) {
        // The stack is unwound before a handler runs, so the transaction object is already gone
        // here and its rollback done. Only then does the refresh read the state that counts.
        t.cancel();
        // What the rolled-back writes left in the view is read again.
        t.refresh();
        melden(QStringLiteral("Fehler beim Speichern der Zeiterfassung!"));
    }
}

// Decodes the scan before looking at its kind, so a bad payload ends with the decoder's message
// and a number of 0 or less ends silently, whatever the kind.
void ScanDispatcher::ProcessScan(const Scan& scan) {
    const ScanInhalt i = ScanLesen(scan, core::switches().System.ZeitGlobal);
    if (i.folge == ScanInhalt::Folge::Fehler) {
        melden(i.meldung);
        return;
    }
    if (i.folge == ScanInhalt::Folge::Ignorieren)
        return;
    switch (scan.ScanArt) {
        case 1:
            Anmelden(i.nummer);
            break;
        case 6:
            SelectKostenstelle(i.nummer);
            break;
        case 7:
            if (!core::switches().System.ArbVorgaenge)
                melden(QStringLiteral("Keine Verarbeitung von Arbeitsvorgängen!"));
            break;
        case 20:
            melden(QStringLiteral("Artikel an dieser Stelle nicht zulässig!"));
            break;
        case 40:
            melden(QStringLiteral("Offene Posten an dieser Stelle nicht zulässig!"));
            break;
        case 31:
            // Groups 2 and 10 are let through; the group character "A" is read as 10. A barcode of
            // 0 means that the scan had no number after "P".
            if (i.gruppe != 2 && i.gruppe != 10)
                melden(
                    QStringLiteral("Für die Zeiterfassung müssen Sie die Position eines "
                                   "Auftrages oder einer Produktion scannen!"));
            else if (i.barcode == 0)
                melden(QStringLiteral("Keine gültige Positionsnummer!"));
            break;
        case 99:
            Befehl(i.nummer);
            break;
        default:
            break;
    }
}

// Runs the command whose number was the payload of a scan of kind 99.
void ScanDispatcher::Befehl(qint32 n) {
    const TDatenModulZeit& z = zeit_;
    switch (n) {
        // Commands whose work is done elsewhere and is not wired to the terminal here.
        case 1:
        case 2:
        case 6:
        case 7:
        case 9:
        case 20:
        case 21:
        case 22:
        case 23:
        case 25:
        case 27:
        case 30:
            break;
        case 3:
            StartWork();
            break;
        case 5:
            // A stop is asked for here, so the entry is closed without comparing it with the
            // selection.
            CloseRunningEntry(true);
            break;
        case 4:
            // The callback is optional; without one the command does nothing.
            if (returnToClock)
                returnToClock();
            break;
        case 10:
            // Without the right the command ends silently.
            if (z.DarfKostenstelle)
                melden(QStringLiteral("Kostenstelle"));
            break;
        case 11:
            if (z.DarfKostenstelle)
                melden(QStringLiteral("Arbeitsvorgang"));
            break;
        case 15:
            if (z.DarfMaterial)
                melden(QStringLiteral("Material"));
            break;
        case 35:
            melden(QStringLiteral("Funktion noch nicht verfügbar!"));
            break;
        default:
            // The number is put before the text, for example "8 - Unbekannter Befehl!".
            melden(QString::number(n) + QStringLiteral(" - Unbekannter Befehl!"));
            break;
    }
}

// True means that the key belonged to a scan and must not be handled as ordinary input. That also
// holds for an overrun buffer and for a complete scan whose content is refused.
bool CollectScanKey(ScanCollector& collector, ScanDispatcher& dispatcher, QChar key) {
    switch (collector.feed(key)) {
        case ScanCollector::Ergebnis::Weitergeben:
            return false;
        case ScanCollector::Ergebnis::Verschluckt:
            return true;
        case ScanCollector::Ergebnis::Ungueltig:
            melden(QStringLiteral("Ungültiger Scan! (1)"));
            return true;
        case ScanCollector::Ergebnis::Fertig:
            // scan() refers to the collector's own copy, which the next complete scan overwrites,
            // so it is processed before another key is fed.
            dispatcher.ProcessScan(collector.scan());
            return true;
    }
    // The cases above all return; this line gives the function a result for a value outside the
    // enumeration.
    return true;
}

}  // namespace vx::worktime
