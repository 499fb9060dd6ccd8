// The cash payment of a cash-sale invoice at booking and its pay-back at cancelling, as entries
// of the cash book.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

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
    prozent = 0;
    if (!d.beleg(b))
        return std::nullopt;
    db::Table& beleg = *d.belege;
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
            a = d.runden(a / 100 * (100 - prozent));
        }
    }
    return a;
}

// The system date, confirmed once a day by pressing the digit the box names.
bool datumBestaetigt(int ziffer) {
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
    if (r != (ziffer == 1 ? ui::DialogResult::Abort : ui::DialogResult::Retry)) {
        ui::showWarning(
            QStringLiteral("Buchung abgebrochen!\rKorrigieren Sie zunächst das Systemdatum."));
        return false;
    }
    if (ini) {
        ini->System.KasseDatum = heute;
        core::IniFile::writeDate(TDatenModulIni::IniFileName(), QStringLiteral("System"),
                                 QStringLiteral("KasseDatum"), heute);
    }
    return true;
}

// One entry of the cash book with its running number within the month and the balance after
// it; false with the message when the balance is too small or the book lies in the future.
bool kasseBuchen(TDatenModul& dm, int art, double betrag, int belegId, const QDate& belegDatum,
                 QString& fehler) {
    core::BookingLockGuard sperre(dm.bookingLock(), 42);
    if (!sperre)
        return false;
    const std::unique_ptr<db::Table> kasse = printforms::ownCursor(*dm.TKasse);
    const int nachkomma = dm.Mandant.NachKommaWaehrung;
    const QDate heute = core::Clock::today();
    kasse->last();
    const bool leer = kasse->isEmpty();
    const double saldo = leer ? 0.0 : feld(*kasse, "Saldo").asFloat();
    const QDate letzte = leer ? QDate() : feld(*kasse, "Datum").asDate();
    // The balance is kept in cents, so a pay-out of exactly the balance goes through.
    if (art < 0 && saldo + 0.009 < betrag) {
        fehler =
            QStringLiteral("Der Betrag in der Kasse ist zu klein um Ihre Buchung auszuführen!");
        return false;
    }
    if (letzte.isValid() && letzte > heute) {
        fehler = QStringLiteral("Das Datum der letzten Buchung liegt nach dem heutigen!");
        return false;
    }
    const bool neuerMonat = leer || letzte.year() < heute.year() ||
                            (letzte.year() == heute.year() && letzte.month() < heute.month());
    const int lfdNr = neuerMonat ? 1 : feld(*kasse, "LfdNr").asInteger() + 1;
    kasse->append();
    feld(*kasse, "LfdNr").setValue(lfdNr);
    feld(*kasse, "Datum").setValue(heute);
    feld(*kasse, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    if (belegId > 0) {
        feld(*kasse, "BelegDatum").setValue(belegDatum);
        feld(*kasse, "BelegID").setValue(belegId);
    }
    feld(*kasse, "BuchungsArt").setValue(art);
    feld(*kasse, "BuchungsText").setValue(QString());
    feld(*kasse, "Betrag").setValue(betrag);
    feld(*kasse, "Saldo")
        .setValue(core::RundeWert(nachkomma, art > 0 ? saldo + betrag : saldo - betrag));
    feld(*kasse, "Gebucht").setValue(0);
    kasse->post();
    return true;
}

}  // namespace

bool FibuDienste::BarzahlungFragen(const BelegDaten& b, int modus) {
    FibuDaten d(dm_);
    double prozent = 0;
    QString fehler;
    const std::optional<double> a = barBetrag(d, b, prozent, fehler);
    if (!a) {
        if (!fehler.isEmpty())
            ui::showError(fehler);
        return false;
    }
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
    return datumBestaetigt(ziffer_());
}

bool FibuDienste::BarzahlungBuchen(const BelegDaten& b, int modus, QString& fehler) {
    FibuDaten d(dm_);
    double prozent = 0;
    const std::optional<double> a = barBetrag(d, b, prozent, fehler);
    if (!a)
        return false;
    return kasseBuchen(dm_, modus, *a, b.ID, feld(*d.belege, "Belegdatum").asDate(), fehler);
}

}  // namespace vx::accounting
