/*
 * Lets one workstation at a time run a booking for a client, by means of a special record whose ID
 * is the negated client number. MandantLock finds or creates that record, takes a lock on it
 * through the lock service, writes operation and user into it and leaves it in edit state;
 * MandantUnlock posts or cancels it and gives everything back. Calls may be nested, and each
 * successful MandantLock needs its MandantUnlock. The two functions at the end are separate from
 * this and switch the article tables between exclusive and shared use.
 */
#include "core/datamodule/BookingLock.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockService.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace vx::core {

namespace {

const QString kId = QStringLiteral("ID");

// Status and user go into the record because refuse reads these two fields on another workstation
// to say who is busy with what. If the post fails, the caller has to cancel the appended record.
void appendLockRecord(db::Table& t, int key, int status) {
    t.append();
    t.fieldByName(kId).setValue(key);
    t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Buchungs-Lock"));
    t.fieldByName(QStringLiteral("InventurStatus")).setValue(status);
    t.fieldByName(QStringLiteral("ErfasstBenutzerID")).setValue(toolsGlobals().CurrentUserID);
    t.post();
}

}  // namespace

// Returns the part of a sentence that follows the user's name, so the texts have a verb in front
// and no full stop.
QString bookingStatusText(int status) {
    const QString books = QStringLiteral("bucht/storniert gerade eine ");
    // Ends without a blank because the cases complete the article: "n Scheckdruck" makes it "einen
    // Scheckdruck", " Kassenbuchung" leaves it "eine Kassenbuchung".
    const QString runs = QStringLiteral("führt gerade eine");
    const QString journal = QStringLiteral("druckt und bucht gerade das Rechnungs-");
    switch (status) {
        case 1:
            return books + QStringLiteral("Rechnung");
        case 2:
            return books + QStringLiteral("Gutschrift");
        case 3:
            return QStringLiteral("storniert gerade eine Eingangsrechnung");
        case 4:
            return QStringLiteral("bucht gerade den Artikelbestand neu");
        case 5:
            return QStringLiteral("bucht gerade den Artikelumsatz neu");
        case 6:
            return QStringLiteral("exportiert gerade die Shop-Artikel");
        case 8:
            return QStringLiteral("verarbeitet zur Zeit offene Aufträge");
        case 9:
            return QStringLiteral("wandelt zur Zeit offene Lieferscheine um");
        case 10:
        case 12:
            return runs + QStringLiteral("n DTAus-Export durch");
        case 11:
            return runs + QStringLiteral(" Kreditkarten-Abbuchung durch");
        case 15:
            return runs + QStringLiteral("n Scheckdruck durch");
        case 16:
            return runs + QStringLiteral("n Fristen-Check durch");
        case 21:
        case 31:
        case 41:
            return runs + QStringLiteral("n Fibu-Export durch");
        case 42:
            return runs + QStringLiteral(" Kassenbuchung durch");
        case 20:
            return journal + QStringLiteral("Aus") + QStringLiteral("gangsbuch");
        case 30:
            return journal + QStringLiteral("Ein") + QStringLiteral("gangsbuch");
        case 50:
            return QStringLiteral("trägt gerade alle Verweise einer Adresse um");
        case 51:
            return QStringLiteral("bereitet den Fibu-Export vor");
        case 55:
            return QStringLiteral("bucht gerade die Adress-Umsätze neu");
        case 144:
            return QStringLiteral("erledigt gerade alle offenen Verbindlichkeiten");
        default:
            return QStringLiteral("führt eine unbekannte Operation aus");
    }
}

BookingLock::~BookingLock() {
    // Whatever takes are still open, the lock goes with its owner.
    depth_ = std::min(depth_, 1);
    // Mode 0 drops an open edit, unless an inner unlock has already asked for a save; that wish
    // still counts here.
    if (held_ || recordLocked_)
        MandantUnlock(0);
}

// Throws if the lock is refused, and recordLocked_ then stays false. Store and key are kept in
// members so that the release names the same lock, even if the current client has changed by then.
void BookingLock::takeRecordLock() {
    db::Table& t = *dm_.TMLock;
    db::Database& db = t.database();
    lockStore_ = db.folderOfStore(db.storeOf(t.folder().isEmpty() ? db.mainFolder() : t.folder()));
    // Matches the ID of the lock record: client 5 locks the key -5.
    lockKey_ = QString::number(-dm_.Mandant.ID);
    if (db::LockService* locks = db.lockService())
        locks->lockRecord(lockStore_, t.tableName().toLower(), lockKey_);
    recordLocked_ = true;
}

void BookingLock::releaseRecordLock() {
    if (!recordLocked_)
        return;
    // Cleared before the attempt, so a failed unlock is not tried a second time.
    recordLocked_ = false;
    if (db::LockService* locks = dm_.TMLock->database().lockService()) {
        try {
            locks->unlockRecord(lockStore_, dm_.TMLock->tableName().toLower(), lockKey_);
        } catch (const db::DbError& e) {
            // Reported and not passed on, since this also runs from the destructor and
            // MandantUnlock still has to close the table afterwards.
            ReportError(QStringLiteral("MandantUnlock"), QString::number(dm_.Mandant.ID),
                        e.message(), true);
        }
    }
}

// Relies on the table being open and standing on the lock record, so it has to run before
// MandantUnlock closes it.
void BookingLock::refuse() {
    db::Table& t = *dm_.TMLock;
    // The holder posted status and user after locking; a record read earlier could still show the
    // previous operation.
    t.refreshRecord();
    const int holder = t.fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger();
    const int status = t.fieldByName(QStringLiteral("InventurStatus")).asInteger();
    QString who = QStringLiteral("Ein unbekannter Benutzer");
    // The employee table may be absent or closed; the message then speaks of an unknown user.
    if (dm_.TBenutzerLink && dm_.TBenutzerLink->isOpen()) {
        const QVariantList name = dm_.TBenutzerLink->lookup(kId, {holder}, QStringLiteral("Name"));
        if (!name.isEmpty() && !name.first().isNull())
            who = QStringLiteral("Der Benutzer ") + JoinNameList(name.first().toString());
    }
    ui::showError(who + QLatin1Char(' ') + bookingStatusText(status) +
                  QStringLiteral("!\nVersuchen Sie die Funktion später erneut."));
}

bool BookingLock::MandantLock(int status) {
    // The same owner may lock again. The new status is not written, so others still see the
    // operation that started first.
    if (held_) {
        ++depth_;
        return true;
    }
    // Without a client the negated number would name no lock record of its own.
    if (dm_.Mandant.ID < 1)
        return false;
    if (!SetLastMandant(dm_, true))
        return false;
    db::Table& t = *dm_.TMLock;
    const int key = -dm_.Mandant.ID;
    try {
        // Range and index are reset after opening, because the search below is for the ID alone
        // and must see the whole table.
        t.open();
        t.cancelRange();
        t.setIndexName(QString());
    } catch (const db::DbError&) {
        // On this and the later failure paths held_ is still false, so the call skips the nesting
        // branch and clears up whatever has been reached so far.
        MandantUnlock(0);
        return false;
    }
    fibuFirma_ = dm_.TMandanten->fieldByName(QStringLiteral("FibuFirma")).asInteger();

    bool created = false;
    try {
        if (!t.findKey({key})) {
            try {
                appendLockRecord(t, key, status);
                created = true;
            } catch (const db::DbError& e) {
                // The failed append has to be dropped before the table can be read afresh.
                t.cancel();
                // Another workstation made it a moment earlier: use that one.
                if (e.code() != db::ErrorCode::KeyViolation)
                    throw;
                t.refresh();
            }
        }
    } catch (const db::DbError& e) {
        ReportError(
            QStringLiteral("MandantLock"), QString::number(dm_.Mandant.ID),
            e.message() + QStringLiteral("|Fehler bei Anlage des Mandanten-Buchungs-Satzes!"));
        MandantUnlock(0);
        return false;
    }
    // Searched again in every case: this puts the cursor on the record, whether it was found,
    // created here or made by another workstation.
    if (!t.findKey({key})) {
        MandantUnlock(0);
        return false;
    }

    try {
        takeRecordLock();
    } catch (const db::DbError& e) {
        // Only a lock held by someone else leads to the message about the busy user; other errors
        // return false without it.
        if (e.code() != db::ErrorCode::RecordLocked) {
            MandantUnlock(0);
            return false;
        }
        refuse();
        MandantUnlock(0);
        return false;
    }
    try {
        t.edit();
        // A record created just now already carries status and user; an existing one still has
        // those of the last operation.
        if (!created) {
            t.fieldByName(QStringLiteral("InventurStatus")).setValue(status);
            t.fieldByName(QStringLiteral("ErfasstBenutzerID"))
                .setValue(toolsGlobals().CurrentUserID);
            t.post();  // still ours: the record lock taken above stays
            // The post makes the new values readable for others, and the record goes back into
            // edit state so that MandantUnlock can decide between saving and cancelling.
            t.edit();
        }
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("MandantLock"), QString::number(dm_.Mandant.ID), e.message(),
                    true, e.detail());
        MandantUnlock(0);
        return false;
    }
    // Set last, when nothing can fail any more; from here on the nesting count applies.
    held_ = true;
    depth_ = 1;
    innerMode_ = 0;
    return true;
}

// Mode 0 cancels the open record, 1 posts it with today's date in InventurDatum, a higher one
// posts it without touching the date. Inner calls only count down and leave their mode for the
// outermost one: an inner 2 followed by an outer 0 ends in a post without the date.
void BookingLock::MandantUnlock(int mode) {
    if (held_ && depth_ > 1) {
        --depth_;
        innerMode_ = std::max(innerMode_, mode);
        return;
    }
    // Saving today's date is the strongest wish; any save wins over a cancel.
    if (innerMode_ == 1 || (innerMode_ > 1 && mode < 1))
        mode = innerMode_;
    innerMode_ = 0;
    depth_ = 0;
    db::Table& t = *dm_.TMLock;
    try {
        if (t.state() == db::State::Edit || t.state() == db::State::Insert) {
            if (mode < 1) {
                t.cancel();
            } else {
                if (mode == 1)
                    t.fieldByName(QStringLiteral("InventurDatum")).setValue(Clock::today());
                t.post();
            }
        }
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("MandantUnlock"), QString::number(dm_.Mandant.ID), e.message(),
                    true, e.detail());
        // The record must leave edit state even if the post failed; the caller learns of the
        // failure only through the report.
        t.cancel();
    }
    // After the post, so that the next holder finds the saved values, and before the table is
    // closed.
    releaseRecordLock();
    held_ = false;
    t.close();
}

// On true both article tables are open exclusively and the caller has to end this with
// ArtikelExklusivSchliessen. On false after a failed opening they have already been switched back
// to shared use; if the user declines, they are not touched.
bool ArtikelExklusivOeffnen(TDatenModul& dm, const QString& mandantName) {
    QString name = mandantName;
    // A single ampersand would be taken as a shortcut mark in the dialog text; R&B becomes R&&B
    // and is shown as R&B.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString text = QStringLiteral(
                             "Diese Funktion benötigt exklusiven Zugriff auf den Artikelstamm.\n"
                             "Alle Mitarbeiter, die mit den Artikeln des Mandanten \"") +
                         QString::number(dm.Mandant.ID) + QStringLiteral(" - ") + name +
                         QStringLiteral(
                             "\" arbeiten,\nmüssen das Programm verlassen oder den Mandanten "
                             "wechseln.\nFunktion ausführen?");
    if (!ui::askYesNo(text))
        return false;
    db::Table& artikel = *dm.TArtikel;
    db::Table& link = *dm.TArtikelLink;
    // Both are closed before the mode changes, since a shared opening by this program itself would
    // stand in the way of the exclusive one.
    link.close();
    artikel.close();
    artikel.setExclusive(true);
    link.setExclusive(true);
    try {
        artikel.open();
    } catch (const db::DbError&) {
        ui::showError(
            QStringLiteral("Die Artikel-Tabelle konnte nicht exklusiv geöffnet werden!\n"
                           "Mögliche Ursache ist ein Benutzer, der das Programm nicht "
                           "verlassen hat."));
        ArtikelExklusivSchliessen(dm);
        return false;
    }
    try {
        link.open();
    } catch (const db::DbError&) {
    }
    // The exception is swallowed above, so the state of the table decides. Unlike a failure of the
    // main table, this one shows no message.
    if (link.isOpen())
        return true;
    ArtikelExklusivSchliessen(dm);
    return false;
}

// Ends exclusive use and also serves as the way back when ArtikelExklusivOeffnen gets only
// halfway, so it must cope with tables that are closed already.
void ArtikelExklusivSchliessen(TDatenModul& dm) {
    db::Table& artikel = *dm.TArtikel;
    db::Table& link = *dm.TArtikelLink;
    link.close();
    artikel.close();
    artikel.setExclusive(false);
    link.setExclusive(false);
    try {
        // If this throws, the link table is not opened either; the error is reported and the
        // caller gets no result to test.
        artikel.open();
        link.open();
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("ArtikelExklusivSchliessen"), QString(), e.message(), false,
                    e.detail());
    }
}

}  // namespace vx::core
