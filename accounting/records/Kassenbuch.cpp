/*
 * Runs the cash book window's work on the data module's one cash table, whose index, range and
 * filter decide what the grid shows. Jahr and Monat are the month on view, AktJahr and AktMonat
 * the month of the entry recorded last; SetMonth turns the first pair into a date range. Book
 * checks the input and hands the entry to KasseBuchen, while ButtonBookClick finds the oldest open
 * month and has monatBuchen print and then book it through the job runner. Look-ups that must not
 * move the grid use separate cursors.
 */
#include "accounting/records/Kassenbuch.h"

#include "accounting/records/KasseJob.h"
#include "accounting/records/KasseSummen.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/settings/VorgabeTexte.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/engine/EngineState.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace vx::accounting::records {

namespace {

constexpr int kKasseSatzart = 47;
constexpr int kKasseListenDruck = 147;
const QString kVorgaben = QStringLiteral("Kasse");

QString benutzerDatei() {
    return core::GetUserIniName(core::toolsGlobals().CurrentUserID);
}

QStringList vorgabenAus(const core::IniFile& ini) {
    return core::LeseVorgabeTexte(ini, kVorgaben);
}

// `alteAnzahl` is the number of texts before the change, which a shortened list can't tell by
// itself. The callers take over the new list only when this returns true.
bool vorgabenSchreiben(core::IniFile& ini, const QStringList& liste, int alteAnzahl) {
    core::SchreibeVorgabeTexte(ini, kVorgaben, liste, alteAnzahl);
    return ini.save(benutzerDatei());
}

}  // namespace

Kassenbuch::Kassenbuch(TDatenModul& dm, batch::BatchRunner& runner, KasseZiffer ziffer, Ports ports)
    : dm_(dm), runner_(runner), ziffer_(std::move(ziffer)), ports_(std::move(ports)) {}

void Kassenbuch::datumsOrdnung() {
    dm_.TKasse->setIndexName(QStringLiteral("DatumIdx"));
}

void Kassenbuch::gebuchtFilter(bool an) {
    db::Table& t = *dm_.TKasse;
    t.setFilter(an ? QStringLiteral("Gebucht = 0") : QString());
    t.setFiltered(an);
}

void Kassenbuch::Anzeigen() {
    db::Table& t = *dm_.TKasse;
    t.cancelRange();
    t.setIndexName(QString());
    // ShowBalance has to come first, as it sets the date the current month is taken from. An empty
    // book leaves AktJahr at 0, and Book relies on that mark.
    ShowBalance();
    AktJahr = letzteBuchung_.isValid() ? letzteBuchung_.year() : 0;
    AktMonat = letzteBuchung_.isValid() ? letzteBuchung_.month() : 0;
    datumsOrdnung();
    SetMonth(0);
}

void Kassenbuch::Schliessen() {
    db::Table& t = *dm_.TKasse;
    gebuchtFilter(false);
    t.cancelRange();
    t.setIndexName(QString());
}

void Kassenbuch::SetMonth(int mode) {
    db::Table& t = *dm_.TKasse;
    // Year 0 means that no month was chosen yet; today's month is then taken whatever the mode
    // asks for.
    if (Jahr == 0) {
        const QDate heute = core::Clock::today();
        Jahr = heute.year();
        Monat = heute.month();
    } else if (mode == -2 || mode == 2) {
        const std::unique_ptr<db::Table> k = printforms::ownCursor(t);
        if (mode == 2)
            k->last();
        else
            k->first();
        const QDate d =
            k->isEmpty() ? core::Clock::today() : k->fieldByName(QStringLiteral("Datum")).asDate();
        Jahr = d.year();
        Monat = d.month();
    } else if (mode == -1 || mode == 1) {
        // Counting from the first of the month carries over the year: mode 1 from December 2023
        // gives January 2024, so both parts are read back.
        const QDate d = QDate(Jahr, Monat, 1).addMonths(mode);
        Jahr = d.year();
        Monat = d.month();
    }
    const QDate von(Jahr, Monat, 1);
    // The range values are dates, so the date index must be active before the range is set.
    datumsOrdnung();
    t.setRange({von}, {von.addMonths(1).addDays(-1)});
}

void Kassenbuch::ShowBalance() {
    const std::unique_ptr<db::Table> k = printforms::ownCursor(*dm_.TKasse);
    k->last();
    const bool leer = k->isEmpty();
    Kassenstand = leer ? 0.0 : k->fieldByName(QStringLiteral("Saldo")).asFloat();
    letzteBuchung_ = leer ? QDate() : k->fieldByName(QStringLiteral("Datum")).asDate();
}

QString Kassenbuch::monatJahrText() const {
    // Before the first SetMonth the month is 0 and there is no name to show. The names count from
    // 0, so month 8 reads position 7.
    if (Monat < 1 || Monat > 12)
        return QString();
    return core::MonthNames().at(Monat - 1) + QLatin1Char(' ') + QString::number(Jahr);
}

QString Kassenbuch::kassenstandText() const {
    return core::FormatAmount(Kassenstand, dm_.Mandant.NachKommaWaehrung) + dm_.Mandant.WaehrungIDa;
}

Kassenbuch::Ergebnis Kassenbuch::Book(int richtung, const QString& betragText,
                                      const QString& text) {
    // Asked twice: before the question and again after a possible move. An employee who declines
    // to move is still in the other month at the second check, and the recording ends there. An
    // empty book (AktJahr 0) has no current month to differ from.
    const auto anderer = [this] { return AktJahr != 0 && (Monat != AktMonat || Jahr != AktJahr); };
    if (anderer()) {
        if (ui::askYesNo(QStringLiteral("Sie befinden sich nicht im aktuellen Monat des "
                                        "Kassenbuches!\rDorthin wechseln?")))
            SetMonth(2);
    } else if (AktJahr == 0) {
        SetMonth(2);
    }
    if (anderer())
        return Ergebnis::Abgebrochen;
    const int stellen = dm_.Mandant.NachKommaWaehrung;
    bool zahl = false;
    double betrag = core::DottedTextToFloat(betragText.trimmed(), &zahl);
    if (!zahl || betragText.trimmed().isEmpty()) {
        ui::showError(QStringLiteral("Ungültiger Betrag!"));
        return Ergebnis::BetragFalsch;
    }
    // Rounded ahead of the checks, so that the amount tested, the one in the question and the one
    // recorded are the same.
    betrag = core::RundeWert(stellen, betrag);
    const QString eintrag = text.trimmed();
    if (eintrag.isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie einen Buchungstext ein!"));
        return Ergebnis::TextFalsch;
    }
    // With two decimals 0.004 becomes 0 units and is refused. A negative amount fails here as
    // well, so the direction comes from `richtung` alone.
    if (KasseEinheiten(betrag, stellen) < 1) {
        ui::showError(QStringLiteral("Der Betrag muss mindestens 0,01 betragen!"));
        return Ergebnis::BetragFalsch;
    }
    // Whole units let the exact balance be paid out: a balance held as 0.30000000000000004 and an
    // amount of 0.30 are both 30. The balance is the one read last; KasseEintragen checks again
    // under the lock.
    if (richtung < 0 && KasseEinheiten(betrag, stellen) > KasseEinheiten(Kassenstand, stellen)) {
        ui::showError(
            QStringLiteral("Es befindet sich leider nicht genügend Geld in der Kasse,\rum Ihrem "
                           "Buchungswunsch nachzukommen!"));
        return Ergebnis::BetragFalsch;
    }
    const QString frage = core::FormatAmount(betrag, stellen) + dm_.Mandant.WaehrungIDa +
                          QLatin1Char(' ') +
                          (richtung > 0 ? QStringLiteral("in die") : QStringLiteral("aus der")) +
                          QStringLiteral(" Kasse buchen?\rBuchungstext: ") + text;
    const QString knopf = (richtung > 0 ? QStringLiteral("Ein") : QStringLiteral("Aus")) +
                          QStringLiteral("gang buchen");
    if (ui::askWithButtons(frage, ui::MessageKind::Confirmation,
                           {ui::DialogResult::Yes, ui::DialogResult::Cancel},
                           {knopf, QString()}) != ui::DialogResult::Yes)
        return Ergebnis::Abgebrochen;
    db::Table& t = *dm_.TKasse;
    // The table goes back to recording order without a range for the append, and the controls are
    // off so that the grid doesn't follow these changes.
    t.disableControls();
    t.cancelRange();
    t.setIndexName(QString());
    const bool gebucht = KasseBuchen(dm_, {richtung, eintrag, betrag, 0, QDate()}, ziffer_);
    // Read again after a failure too, since the balance on view may have been out of date. Without
    // a new entry Jahr and Monat are unchanged, and SetMonth(0) brings the same month back.
    ShowBalance();
    // The new entry's month is the current one now, and shown.
    if (gebucht && letzteBuchung_.isValid()) {
        AktJahr = Jahr = letzteBuchung_.year();
        AktMonat = Monat = letzteBuchung_.month();
    }
    datumsOrdnung();
    SetMonth(0);
    t.enableControls();
    t.last();
    return gebucht ? Ergebnis::Gebucht : Ergebnis::Abgebrochen;
}

void Kassenbuch::LoadTextPresets() {
    core::IniFile ini;
    ini.load(benutzerDatei());
    vorgaben_ = vorgabenAus(ini);
}

void Kassenbuch::AddTextPreset(const QString& text) {
    const QString eintrag = text.trimmed();
    if (eintrag.isEmpty() || !ui::askYesNo(QStringLiteral("Eintrag \"") + eintrag +
                                           QStringLiteral("\" in Vorgabeliste aufnehmen?")))
        return;
    core::IniFile ini;
    // The list is read afresh before the change, so texts saved since the last load aren't
    // overwritten. A file that exists but can't be read stops here, as saving would replace its
    // contents; a missing file counts as an empty list.
    if (!ini.load(benutzerDatei()) && ini.existed())
        return;
    vorgaben_ = vorgabenAus(ini);
    // This comparison heeds upper and lower case while the sorting below ignores it, so "Porto"
    // and "porto" may both be in the list.
    if (vorgaben_.contains(eintrag))
        return;
    const int vorher = int(vorgaben_.size());
    QStringList neu = vorgaben_;
    neu << eintrag;
    std::sort(neu.begin(), neu.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (vorgabenSchreiben(ini, neu, vorher))
        vorgaben_ = neu;
}

void Kassenbuch::RemoveTextPreset(const QString& text) {
    const QString eintrag = text.trimmed();
    if (eintrag.isEmpty() || !ui::askYesNo(QStringLiteral("Eintrag \"") + eintrag +
                                           QStringLiteral("\" aus Vorgabeliste entfernen?")))
        return;
    core::IniFile ini;
    if (!ini.load(benutzerDatei()) && ini.existed())
        return;
    vorgaben_ = vorgabenAus(ini);
    if (!vorgaben_.contains(eintrag)) {
        ui::showError(QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"));
        return;
    }
    const int vorher = int(vorgaben_.size());
    QStringList neu = vorgaben_;
    // Takes out every copy of the text, should the file hold it more than once.
    neu.removeAll(eintrag);
    if (vorgabenSchreiben(ini, neu, vorher))
        vorgaben_ = neu;
}

void Kassenbuch::ButtonPrintClick() {
    if (ports_.drucken)
        ports_.drucken();
}

void Kassenbuch::ButtonBookClick() {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return;
    }
    db::Table& t = *dm_.TKasse;
    t.disableControls();
    t.cancelRange();
    // The oldest open entry: the one after the entry booked last.
    const std::unique_ptr<db::Table> k = printforms::ownCursor(t);
    k->last();
    // Booking is taken to go forward in recording order: when the last entry is booked, nothing
    // before it is expected to be open.
    const bool nichts = k->isEmpty() || k->fieldByName(QStringLiteral("Gebucht")).asInteger() == 1;
    if (!nichts) {
        k->setFilter(QStringLiteral("Gebucht = 1"));
        k->setFiltered(true);
        k->last();
        const int bisher = k->isEmpty() ? 0 : k->fieldByName(QStringLiteral("ID")).asInteger();
        // The filter must go before the range is read, or the open entries would stay hidden. With
        // IDs 1 to 5 booked up to 3, `bisher` is 3 and the range leaves its bounds out, so first()
        // lands on 4. With nothing booked it starts above 0.
        k->setFiltered(false);
        k->setRange({bisher}, {std::numeric_limits<int>::max()}, true);
        k->first();
        const QDate d = k->fieldByName(QStringLiteral("Datum")).asDate();
        Jahr = d.year();
        Monat = d.month();
        datumsOrdnung();
        SetMonth(0);
        // Until the filter is taken off again, the cash table holds the open entries of this one
        // month, the same selection the booking job makes.
        gebuchtFilter(true);
        if (const std::optional<DruckWahl> wahl =
                ports_.druckDialog ? ports_.druckDialog() : std::nullopt)
            monatBuchen(*wahl);
        if (ports_.druckDialogFreigeben)
            ports_.druckDialogFreigeben();
    } else {
        ui::showInformation(
            QStringLiteral("Es befinden sich keine ungebuchten Einträge im Kassenbuch."));
        // For an empty book the year stays 0, which makes SetMonth fall back to today's month.
        Jahr = 0;
        const std::unique_ptr<db::Table> l = printforms::ownCursor(t);
        l->last();
        if (!l->isEmpty()) {
            const QDate d = l->fieldByName(QStringLiteral("Datum")).asDate();
            Jahr = d.year();
            Monat = d.month();
        }
        SetMonth(0);
    }
    gebuchtFilter(false);
    t.enableControls();
}

// Prints the month, asks whether the paper is right, and books only after a Yes. The lock is held
// from the count to the end, so that recordings that need the same lock can't slip in between
// print and booking. The booking job asks for lock 42 again while this guard still holds it.
bool Kassenbuch::monatBuchen(const DruckWahl& wahl) {
    if (!dm_.TFormulare || !dm_.TFormulare->locate(QStringLiteral("IDa"), {wahl.formular})) {
        ui::showError(QStringLiteral("Formular ") + wahl.formular +
                      QStringLiteral(" nicht gefunden!"));
        return false;
    }
    if (runner_.isBusy())
        return false;
    core::BookingLockGuard sperre(dm_.bookingLock(), 42);
    if (!sperre)
        return false;
    // Counted once, before the first print, and used as the progress maximum of both jobs.
    const int offen = offeneKassenEintraege(dm_, Jahr, Monat);
    for (;;) {
        if (printforms::EngineState* e = ports_.engine ? ports_.engine() : nullptr) {
            e->FormTableNumber = kKasseSatzart;
            e->Running = true;
        }
        bool gedruckt = false;
        if (runner_.SetAktion(kKasseListenDruck)) {
            runner_.state().PresetMax = offen;
            runner_.state().PrinterSlot = qint16(wahl.slot);
            runner_.SetHeadline(QStringLiteral("Kassenbuch drucken"));
            runner_.Execute();
            gedruckt = runner_.state().JobOk;
        }
        // A print that failed or could not start isn't asked about; it counts as Cancel, and
        // nothing is booked. No prints again, Yes goes on to the booking.
        const ui::DialogResult antwort =
            gedruckt ? ui::askYesNoCancel(QStringLiteral(
                           "Ist der Druck des Kassenbuches in Ordnung?\rWählen Sie \"Nein\" um "
                           "den Druck zu wiederholen."))
                     : ui::DialogResult::Cancel;
        if (antwort == ui::DialogResult::No)
            continue;
        if (antwort != ui::DialogResult::Yes)
            return false;
        break;
    }
    // A retry needs no new print: a failed job rolls the whole month back, so the printed entries
    // are still the ones to book.
    for (;;) {
        bool gebucht = false;
        if (runner_.SetAktion(kAktionKasseBuchen)) {
            runner_.state().PresetMax = offen;
            // The job reads the year from JobYear and the month from ParamID.
            runner_.state().JobYear = qint16(Jahr);
            runner_.state().ParamID = Monat;
            runner_.SetHeadline(QStringLiteral("Kassenbuch buchen"));
            runner_.Execute();
            gebucht = runner_.state().JobOk;
        }
        dm_.TKasse->refresh();
        if (gebucht) {
            ui::showInformation(QStringLiteral("Kassenbuch erfolgreich gebucht!"));
            return true;
        }
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Error;
        r.text = QStringLiteral("Fehler bei Buchung des Kassenbuches!\rErneut versuchen?");
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) == ui::DialogResult::No) {
            ui::showInformation(QStringLiteral(
                "Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem "
                "Kassenbucheintrag beginnen, der nicht gebucht werden konnte. Verwenden sie in "
                "jedem Fall den ersten Ausdruck!"));
            return false;
        }
    }
}

}  // namespace vx::accounting::records
