// The cash payment of a cash-sale invoice at booking and its pay-back at cancelling, as entries
// of the cash book.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"
#include "accounting/records/KasseBuchen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting {

using documents::BelegDaten;
using documents::feld;

namespace {

const QString kOhneSumme =
    QStringLiteral("Rechnungen ohne oder mit negativer Summe können nicht gebucht werden!");

// The amount to take or pay out: the final amount less the terms' cash discount (`prozent`,
// 0 when none); nullopt with the message when the document cannot be paid in cash.
std::optional<double> barBetrag(FibuDaten& d, const BelegDaten& b, double& prozent,
                                QString& fehler) {
    // Set before the first exit, so a caller's variable is 0 on every path without a discount;
    // BarzahlungFragen adds its discount line only for a value other than 0.
    prozent = 0;
    if (!d.beleg(b))
        return std::nullopt;
    db::Table& beleg = *d.belege;
    // BetragBrutto itself is tested here, before any down payment is taken off: 0 and negative
    // amounts end with the message.
    if (feld(beleg, "BetragBrutto").asFloat() < 0.01) {
        fehler = kOhneSumme;
        return std::nullopt;
    }
    double a = d.endbetrag();
    const QString key = feld(beleg, "ZahlungsbedingungIDa").asString();
    if (!key.isEmpty()) {
        if (!d.bedingung(key)) {
            fehler = bedingungFehlt(key) + QLatin1Char('!');
            return std::nullopt;
        }
        const db::Field& skonto = feld(*d.bedingungen, "SkontoProzent");
        if (!skonto.isNull() && skonto.asFloat() != 0) {
            prozent = skonto.asFloat();
            // An end amount of 200 with 3 percent gives 200 / 100 * 97 = 194, then rounded to the
            // client's currency decimals.
            a = d.runden(a / 100 * (100 - prozent));
        }
    }
    return a;
}

}  // namespace

bool FibuDienste::BarzahlungFragen(const BelegDaten& b, int modus) {
    FibuDaten d(dm_);
    double prozent = 0;
    QString fehler;
    const std::optional<double> a = barBetrag(d, b, prozent, fehler);
    if (!a) {
        // A document that is no longer found leaves `fehler` empty, so the question ends without a
        // message box.
        if (!fehler.isEmpty())
            ui::showError(fehler);
        return false;
    }
    // A negative `modus` means paying out and changes only the wording; the amount is worked out
    // the same way in both directions.
    QString text =
        (modus < 0 ? QStringLiteral("Auszuzahlender") : QStringLiteral("Zu kassierender")) +
        QStringLiteral(" Betrag: ") + core::FormatAmount(*a, dm_.Mandant.NachKommaWaehrung) +
        dm_.Mandant.WaehrungIDa;
    if (prozent != 0)
        text +=
            QStringLiteral("\r(gemindert um ") + prozentText(prozent) + QStringLiteral("% Skonto)");
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::Cancel};
    r.buttonTexts = {QStringLiteral("&Buchen"), QString()};
    if (ui::dialogs().message(r) != ui::DialogResult::Yes)
        return false;
    // The cash date is confirmed last, only after Yes, and that answer decides the result.
    return records::KasseDatumBestaetigen(ziffer_());
}

bool FibuDienste::BarzahlungBuchen(const BelegDaten& b, int modus, QString& fehler) {
    FibuDaten d(dm_);
    double prozent = 0;
    // The amount is worked out again from the records instead of being handed over from
    // BarzahlungFragen. Errors go to `fehler` and no dialog opens, as this runs inside the
    // caller's step.
    const std::optional<double> a = barBetrag(d, b, prozent, fehler);
    if (!a)
        return false;
    const records::KassenEintrag e{modus, QString(), *a, b.ID,
                                   feld(*d.belege, "Belegdatum").asDate()};
    // Only a result of 0 from KasseEintragen counts as booked.
    return records::KasseEintragen(dm_, e, fehler) == 0;
}

}  // namespace vx::accounting
