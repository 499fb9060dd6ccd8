/*
 * Books the free amount of the current payment out by adding a payment booking and, where asked,
 * lowers that free amount in the same transaction. Two entry points open their own transaction,
 * report a failure and return false; the third works inside the caller's transaction and throws
 * instead. All of them act on the record on which the shared payments cursor stands, so the caller
 * must position it first.
 */
#include "documents/booking/GuthabenAusbuchen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <exception>

namespace vx::documents {

namespace {

// Writes through its own cursor and only reads the payment, so the payment's free amount is still
// untouched when it is copied.
void buchungAnhaengen(TDatenModul& dm, db::Table& zahlung, int Konto) {
    db::Table t(*dm.database());
    t.setFolder(dm.TZahlungBuchungen->folder());
    t.setTableName(QStringLiteral("ZahlungBuchungen"));
    t.open();
    const TDatenModulIni* ini = DatenModulIni();
    t.append();
    try {
        feld(t, "ZahlungID").setValue(feld(zahlung, "ID").value());
        feld(t, "Datum").setValue(core::Clock::today());
        if (Konto < 0) {
            // The code is stored as it is: positive numbers are real open items.
            feld(t, "OffenePostenID").setValue(Konto);
            // Takes the whole free amount, so this has to run before the payment is set to zero.
            feld(t, "Betrag").setValue(feld(zahlung, "BetragFrei").value());
            // Only codes -1 and -2 have an account in the settings. Another code, absent settings
            // or an account of 0 leave the account field unset.
            const int fibu = !ini ? 0 : Konto == -1 ? ini->Fibu.K1 : Konto == -2 ? ini->Fibu.K2 : 0;
            if (fibu > 0)
                feld(t, "FiBuKonto").setValue(fibu);
        } else {
            feld(t, "Betrag").setValue(feld(zahlung, "UWBetrag").value());
            feld(t, "BetragSkonto").setValue(feld(zahlung, "UWVersand").value());
            if (!feld(zahlung, "UWBankverbindungID").isNull())
                feld(t, "BankverbindungID").setValue(feld(zahlung, "UWBankverbindungID").value());
            // A plain transfer, with 0, leaves the account unset.
            if (Konto > 0)
                feld(t, "FiBuKonto").setValue(Konto);
        }
        feld(t, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        t.post();
    } catch (...) {
        // The started record is dropped before the error travels on, so the cursor is not closed
        // in the middle of an edit.
        if (bearbeitet(t))
            t.cancel();
        throw;
    }
}

// The booking and, with `rest`, the payment's free amount, in the caller's transaction.
void buchen(TDatenModul& dm, int Konto, bool rest) {
    db::Table& zahlung = *dm.TZahlungen;
    buchungAnhaengen(dm, zahlung, Konto);
    if (!rest)
        return;
    // The edit follows the booking: if the booking fails, the payment was never put into edit.
    zahlung.edit();
    // The free amount loses what was booked out of it: all of it under a code, the amount
    // transferred for a pay-out.
    const double frei = Konto < 0 ? 0.0
                                  : feld(zahlung, "BetragFrei").asFloat() -
                                        feld(zahlung, "UWBetrag").asFloat();
    // With 100 free and 30 to transfer, 70 stay free; under a negative code the result is 0.
    feld(zahlung, "BetragFrei").setValue(frei);
    zahlung.post();
}

bool ausbuchen(TDatenModul& dm, int Konto, bool rest) {
    db::Table& zahlung = *dm.TZahlungen;
    // Read before anything is written, so the report names the payment even if the cursor is
    // disturbed later.
    const QString kontext =
        feld(zahlung, "AdresseID").asString() + QLatin1Char('-') + feld(zahlung, "ID").asString();
    QString fehler;
    {
        // The inner block ends the transaction before the refresh and the report, so neither runs
        // while it is open.
        db::Transaction tx(*dm.database());
        try {
            buchen(dm, Konto, rest);
            tx.commit();
            return true;
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        if (bearbeitet(zahlung))
            zahlung.cancel();
    }
    // The shared cursor reads the stored values again after the rollback.
    zahlung.refresh();
    core::ReportError(QStringLiteral("GuthabenAusbuchen"), kontext,
                      fehler + QStringLiteral("|Fehler beim Ausbuchen des Guthaben!"));
    return false;
}

}  // namespace

bool GuthabenAusbuchen(TDatenModul& dm, int Konto) {
    return ausbuchen(dm, Konto, false);
}

bool ZahlungRestAuszahlen(TDatenModul& dm, int Konto) {
    return ausbuchen(dm, Konto, true);
}

void ZahlungRestAuszahlenImSchritt(TDatenModul& dm, int Konto) {
    try {
        buchen(dm, Konto, true);
    } catch (...) {
        // The caller's cursor must not stay in edit; the rollback itself is the caller's.
        if (bearbeitet(*dm.TZahlungen))
            dm.TZahlungen->cancel();
        throw;
    }
}

}  // namespace vx::documents
