/*
 * Books entries into the cash book, where each row carries the running balance and a number
 * counted within the month. KasseBuchen is the outer path: it has the date confirmed, takes the
 * booking lock, runs KasseEintragen in a transaction and shows a failure. KasseEintragen derives
 * the new row from the last one, so the lock has to cover everything from that read to the commit.
 */
#include "accounting/records/KasseBuchen.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QRandomGenerator>
#include <memory>

namespace vx::accounting::records {

namespace {

// Both booking functions take this lock number, KasseEintragen while KasseBuchen already holds it;
// they rely on the lock being granted again to its holder.
constexpr int kKassenSperre = 42;

db::Field& kfeld(db::Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

}  // namespace

KasseZiffer zufallsZiffer() {
    // The upper bound is exclusive, so the digit is 1 or 2, matching the two numbered buttons of
    // the date question.
    return [] { return int(QRandomGenerator::global()->bounded(1, 3)); };
}

// Asks once per day: a confirmed date is remembered in the settings, and further bookings on that
// day pass without a question. The digit to press is named only in the text, so the user has to
// read it.
bool KasseDatumBestaetigen(int ziffer) {
    TDatenModulIni* ini = DatenModulIni();
    const QDate heute = core::Clock::today();
    if (ini && ini->System.KasseDatum == heute)
        return true;
    const QString text = QStringLiteral("Heute ist der ") + heute.toString(u"dd.MM.yyyy") +
                         QStringLiteral(
                             "\rWenn dies stimmt, wählen Sie bitte %1,\rwenn nicht, "
                             "korrigieren Sie das Systemdatum und buchen Sie erneut.")
                             .arg(ziffer);
    const ui::DialogResult r = ui::askWithButtons(
        text, ui::MessageKind::Confirmation,
        {ui::DialogResult::Yes, ui::DialogResult::Cancel, ui::DialogResult::Abort,
         ui::DialogResult::Retry},
        {QStringLiteral("&Falsch"), QString(), QStringLiteral("&1"), QStringLiteral("&2")});
    // Abort carries the caption 1 and Retry the caption 2. With ziffer 2 only Retry passes; every
    // other answer, closing included, ends the booking.
    if (r != (ziffer == 1 ? ui::DialogResult::Abort : ui::DialogResult::Retry)) {
        ui::showWarning(
            QStringLiteral("Buchung abgebrochen!\rKorrigieren Sie zunächst das Systemdatum."));
        return false;
    }
    if (ini) {
        // Set in memory for this run and written to the ini file for the next start.
        ini->System.KasseDatum = heute;
        core::IniFile::writeDate(TDatenModulIni::IniFileName(), QStringLiteral("System"),
                                 QStringLiteral("KasseDatum"), heute);
    }
    return true;
}

// Returns 0 when booked, 2, 3 or 4 with a text in `fehler` for a refusal, and -1 without a text
// when there is no cash table or the lock was not granted. Database errors are thrown on, and the
// transaction is the caller's.
int KasseEintragen(TDatenModul& dm, const KassenEintrag& e, QString& fehler) {
    if (core::NurLesen()) {
        fehler = QStringLiteral("Kein Zugriff!");
        return 4;
    }
    if (!dm.TKasse)
        return -1;
    core::BookingLockGuard sperre(dm.bookingLock(), kKassenSperre);
    if (!sperre)
        return -1;
    // A cursor of its own leaves the position of dm.TKasse alone.
    const std::unique_ptr<db::Table> kasse = printforms::ownCursor(*dm.TKasse);
    const QDate heute = core::Clock::today();
    kasse->last();
    const bool leer = kasse->isEmpty();
    const double saldo = leer ? 0.0 : kfeld(*kasse, "Saldo").asFloat();
    const QDate letzte = leer ? QDate() : kfeld(*kasse, "Datum").asDate();
    // The balance is kept in cents, so a pay-out of exactly the balance goes through.
    if (e.art < 0 && saldo + 0.009 < e.betrag) {
        // With a balance of 50.00, paying out 50.00 passes, since 50.009 is not below it; 50.01 is
        // refused.
        fehler =
            QStringLiteral("Der Betrag in der Kasse ist zu klein um Ihre Buchung auszuführen!");
        return 2;
    }
    // A row dated before its predecessor would break the date order that the month comparison
    // below builds on.
    if (letzte.isValid() && letzte > heute) {
        fehler = QStringLiteral("Das Datum der letzten Buchung liegt nach dem heutigen!");
        return 3;
    }
    // Numbering restarts at 1 each month: after number 17 on 31 May, a booking on 2 June gets 1,
    // while another on 31 May gets 18. The year is compared as well, so January after December
    // counts as new.
    const bool neuerMonat = leer || letzte.year() < heute.year() ||
                            (letzte.year() == heute.year() && letzte.month() < heute.month());
    const int lfdNr = neuerMonat ? 1 : kfeld(*kasse, "LfdNr").asInteger() + 1;
    try {
        kasse->append();
        kfeld(*kasse, "LfdNr").setValue(lfdNr);
        kfeld(*kasse, "Datum").setValue(heute);
        kfeld(*kasse, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        if (e.belegId > 0) {
            kfeld(*kasse, "BelegDatum").setValue(e.belegDatum);
            kfeld(*kasse, "BelegID").setValue(e.belegId);
        }
        kfeld(*kasse, "BuchungsArt").setValue(e.art);
        kfeld(*kasse, "BuchungsText").setValue(e.text.left(45));
        kfeld(*kasse, "Betrag").setValue(e.betrag);
        // Betrag is stored as given; the direction shows in BuchungsArt and here. A balance of
        // 50.00 with a pay-out of 20.00 gives 30.00, rounded to the client's currency decimals so
        // that no fractions build up from row to row.
        kfeld(*kasse, "Saldo")
            .setValue(core::RundeWert(dm.Mandant.NachKommaWaehrung,
                                      e.art > 0 ? saldo + e.betrag : saldo - e.betrag));
        kfeld(*kasse, "Gebucht").setValue(0);
        kasse->post();
    } catch (...) {
        // The entry being inserted goes; the caller tells the failure.
        if (kasse->state() != db::State::Browse)
            kasse->cancel();
        throw;
    }
    return 0;
}

bool KasseBuchen(TDatenModul& dm, const KassenEintrag& e, const KasseZiffer& ziffer) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return false;
    }
    // Asked before the lock is taken, so an open dialog does not hold up other bookings. Without a
    // digit source the answer is 1.
    if (!KasseDatumBestaetigen(ziffer ? ziffer() : 1))
        return false;
    core::BookingLockGuard sperre(dm.bookingLock(), kKassenSperre);
    if (!sperre)
        return false;
    QString fehler;
    int code = 0;
    {
        db::Transaction tx(*dm.database());
        try {
            code = KasseEintragen(dm, e, fehler);
            if (code == 0)
                tx.commit();
        } catch (const db::DbError& x) {
            code = 1;
            fehler = x.message();
        }
    }  // rolled back here unless committed
    // Released only after the block above has ended the transaction, so the next booking reads a
    // settled balance.
    sperre.release(0);
    // Code 1 is a database error caught above; -1 has no text, so it gives false without a message
    // from here.
    if (code > 0)
        ui::showError(fehler);
    return code == 0;
}

}  // namespace vx::accounting::records
