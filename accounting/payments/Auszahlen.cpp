/*
 * Checks a refund of a payment's free credit, words the dialog's questions and books the result.
 * AuszahlenFehler rounds the entered amounts in place, so it has to run before Teilauszahlung and
 * GuthabenAuszahlen, which take them as they are. GuthabenAuszahlen and RestAusbuchen work on the
 * record TZahlungen stands on and first let schonAusgebucht look for a booking with the same
 * target. Write-offs and cash refunds then go on to documents::ZahlungRestAuszahlen, while a
 * transfer ends once the payment record is posted.
 */
#include "accounting/payments/Auszahlen.h"

#include "accounting/payments/ZahlungVerbuchen.h"

#include "addresses/CardSecrets.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/GuthabenAusbuchen.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting::payments {

using documents::bearbeitet;
using documents::feld;

namespace {

// Binary noise of a sum never decides a limit.
constexpr double kRauschen = 1e-9;

}  // namespace

QString AuszahlenFehler(AuszahlenWerte& w, double frei, int stellen) {
    w.UWBetrag = core::RundeWert(stellen, w.UWBetrag);
    // Only rounded: shipping costs are refunded on top and do not count against the credit.
    if (w.UWVersand)
        w.UWVersand = core::RundeWert(stellen, *w.UWVersand);
    if (w.UWBetrag < 0.01)
        return QStringLiteral("Betrag zu klein!");
    // The 0.009 tolerates a remainder below one cent. With a credit of 50.00, 50.00 passes and
    // 50.01 exceeds 50.009 and is refused.
    if (w.UWBetrag > frei + 0.009 + kRauschen)
        return QStringLiteral(
            "Sie können nicht mehr zurückzahlen als bezahlt wurde!\r"
            "Geben Sie zusätzliche Erstattungen bei Versand ein.");
    return {};
}

// True once at least 0.009 of the credit would remain. With 50.00 free, 49.99 gives 49.999 and is
// partial; 50.00 gives 50.009 and is not.
bool Teilauszahlung(const AuszahlenWerte& w, double frei) {
    return w.UWBetrag + 0.009 <= frei + kRauschen;
}

QString teilauszahlungFrage() {
    return QStringLiteral(
        "Sind Sie sicher, dass Sie nicht den gesamten Restbetrag Zurückerstatten möchten?");
}

QString barFrage() {
    return QStringLiteral(
        "Sie haben keine Bankverbindung gewählt!\rMöchten Sie den Betrag jetzt bar ausbuchen?");
}

QString bankText(int id, const BankDaten& b,
                 const std::function<QString(const QString&)>& maskiert) {
    if (!b.gefunden)
        return QStringLiteral("- ID ") + QString::number(id) + QStringLiteral(" nicht gefunden -");
    // For this kind the card number is in Bank, so that field must pass through maskiert before it
    // is shown.
    if (b.BankArtIDa == u"KK")
        return maskiert(b.Bank) + QStringLiteral(", Kto ") + b.KontoNr;
    return b.Bank + QStringLiteral(", Blz ") + b.Blz + QStringLiteral(", Kto ") + b.KontoNr;
}

QString bankTextLesen(TDatenModul& dm, int id, bool& gefunden) {
    BankDaten b;
    // Without the table gefunden stays false, and the text falls back to the "nicht gefunden"
    // wording with the id.
    if (dm.TBankverbindungen) {
        const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TBankverbindungen);
        b.gefunden = t->locate(QStringLiteral("ID"), {id});
        if (b.gefunden) {
            b.BankArtIDa = feld(*t, "BankArtIDa").asString();
            b.Bank = feld(*t, "Bank").asString();
            b.Blz = feld(*t, "Blz").asString();
            b.KontoNr = feld(*t, "KontoNr").asString();
        }
    }
    gefunden = b.gefunden;
    return bankText(id, b, [](const QString& gespeichert) {
        using addresses::CardSecrets;
        if (!CardSecrets::isSealed(gespeichert))
            return CardSecrets::mask(gespeichert);
        const std::optional<QString> klar = CardSecrets().open(gespeichert);
        // A sealed number that cannot be opened shows as asterisks, so the stored text itself
        // never reaches the dialog.
        return klar ? CardSecrets::mask(*klar) : QStringLiteral("****");
    });
}

namespace {

// The payment's key allows one row per target, a pay-out's empty one included: a second is
// refused with the booking's own words before anything is written.
bool schonAusgebucht(TDatenModul& dm, db::Table& z, const QVariant& ziel) {
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm.TZahlungBuchungen);
    const int id = feld(z, "ID").asInteger();
    b->setIndexName(QString());
    b->setRange({id}, {id});
    for (b->first(); !b->eof(); b->next()) {
        const db::Field& f = feld(*b, "OffenePostenID");
        // An empty target matches only an empty OffenePostenID, a number only the same number. A
        // write-off to -1 therefore blocks neither one to -2 nor a payout.
        if (ziel.isNull() ? f.isNull() : !f.isNull() && f.asInteger() == ziel.toInt()) {
            // section drops the first line of the shared text, because the sentence above takes
            // its place.
            core::ReportError(
                QStringLiteral("GuthabenAusbuchen"),
                feld(z, "AdresseID").asString() + QLatin1Char('-') + QString::number(id),
                QStringLiteral("Die Zahlung ist bereits so ausgebucht.") +
                    QStringLiteral("|Fehler beim Ausbuchen des Guthaben!\r") +
                    schonVerrechnetText().section(QLatin1Char('\r'), 1));
            return true;
        }
    }
    return false;
}

}  // namespace

bool RestAusbuchen(TDatenModul& dm, int konto) {
    if (schonAusgebucht(dm, *dm.TZahlungen, konto))
        return false;
    return documents::ZahlungRestAuszahlen(dm, konto);
}

bool GuthabenAuszahlen(TDatenModul& dm, const AuszahlenWerte& w) {
    db::Table& z = *dm.TZahlungen;
    if (schonAusgebucht(dm, z, QVariant()))
        return false;
    try {
        z.edit();
        feld(z, "UWBetrag").setValue(w.UWBetrag);
        // An absent value is cleared explicitly, so that nothing from an earlier refund entry
        // stays in the record.
        if (w.UWVersand)
            feld(z, "UWVersand").setValue(*w.UWVersand);
        else
            feld(z, "UWVersand").clear();
        if (w.UWBankverbindungID)
            feld(z, "UWBankverbindungID").setValue(*w.UWBankverbindungID);
        else
            feld(z, "UWBankverbindungID").clear();
        // A transfer waits for the next transfer run; cash is booked now.
        feld(z, "Ueberweisen").setValue(w.UWBankverbindungID ? 1 : 0);
        z.post();
    } catch (const std::exception& e) {
        // A failed post can leave the record in edit mode; cancelling drops the half-entered
        // refund before the error is reported.
        if (bearbeitet(z))
            z.cancel();
        core::ReportError(QStringLiteral("GuthabenAuszahlen"), feld(z, "ID").asString(),
                          QString::fromUtf8(e.what()));
        return false;
    }
    if (w.UWBankverbindungID)
        return true;
    // Cash has no target account, hence the 0; the check above looked for this payout by its empty
    // target.
    return documents::ZahlungRestAuszahlen(dm, 0);
}

}  // namespace vx::accounting::payments
