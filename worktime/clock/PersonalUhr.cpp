/*
 * Writes and reads one employee's clock records in the working-time table of the data module. The
 * actions work from a status snapshot that refreshStatus builds from the day's records, so it must
 * run once before the first stamp; each action that writes reads it again. Sign-in and sign-out
 * also recompute the balances, which konten then reads from the records. All methods share one
 * table cursor, so each sets its own range and index and none may count on the position another
 * left.
 */
#include "worktime/clock/PersonalUhr.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/WorktimeTexts.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QScopeGuard>
#include <algorithm>

namespace vx::worktime {

namespace {

// Seconds since midnight, 28800, the same unit as the start and end of an attendance.
constexpr int kAchtUhr = 8 * 3600;

QString stempelText(const QString& was, const QDate& tag, const QTime& zeit) {
    return was + QLatin1Char('\r') + tag.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(",  ") + zeit.toString(QStringLiteral("hh:mm:ss")) +
           QStringLiteral(" Uhr");
}

// Cancelling is tied to a pending edit or insert, so error handlers can call this without knowing
// how far the write got.
void cancelOpen(db::Table& t) {
    if (t.state() == db::State::Edit || t.state() == db::State::Insert)
        t.cancel();
}

QString failureText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Every writer of the clock inserts as the clock: the logged-in employee's attendance.
struct Stempelmodus {
    TDatenModulArbeitszeit& az;
    int vorher;
    // The former mode is back as soon as neuerSatz returns, before its caller posts. The clock
    // mode therefore covers the append and the first field writes, not the post.
    explicit Stempelmodus(TDatenModulArbeitszeit& a) : az(a), vorher(a.EingabeModus) {
        az.EingabeModus = 0;
    }
    ~Stempelmodus() { az.EingabeModus = vorher; }
};

}  // namespace

void ShowMeldung(const QString& text, bool error) {
    ui::MessageRequest r;
    r.kind = error ? ui::MessageKind::Error : ui::MessageKind::Information;
    r.caption = error ? QStringLiteral("Fehler") : QStringLiteral("Info");
    r.text = text;
    ui::dialogs().timedMessage(r, error ? 2000 : 5000);
}

// The day is taken once here and kept, so a clock left open past midnight goes on stamping the day
// it was created on.
PersonalUhr::PersonalUhr(TDatenModulArbeitszeit& az, int benutzerId)
    : az_(az), benutzer_(benutzerId), heute_(core::Clock::today()) {
    az_.TArbeitszeiten.cancelRange();
    az_.TArbeitszeiten.setIndexName(QString());
}

UhrMitarbeiter PersonalUhr::mitarbeiter() const {
    UhrMitarbeiter m;
    db::Table* b = az_.datenModul().TBenutzer;
    if (!b || !b->isOpen())
        return m;
    const QVariantList v =
        b->lookup(QStringLiteral("ID"), {benutzer_},
                  QStringLiteral("Name;AZPausenStempeln;AZLieferscheine;AZNachtraege"));
    // A lookup without a full row leaves gefunden false and the switches off, the same answer as
    // for a closed employee table.
    if (v.size() < 4)
        return m;
    m.gefunden = true;
    m.name = v[0].toString();
    m.pausenStempeln = v[1].toBool();
    m.lieferscheine = v[2].toBool();
    m.nachtraege = v[3].toBool();
    return m;
}

// Rebuilds the snapshot from nothing; the last attendance in index order decides. With 8:00 to
// 12:00 closed and a second record open since 12:30, the employee is signed in, the bookmark
// points to the second record and letzteAbmeldung stays 43200.
void PersonalUhr::refreshStatus() {
    status_ = {};
    db::Table& t = az_.TArbeitszeiten;
    t.cancelRange();
    t.setIndexName(QString());
    t.findNearest({benutzer_, heute_});
    for (; !t.eof(); t.next()) {
        // findNearest may stop at a later day or another employee, so both keys are tested on each
        // record.
        if (t.fieldByName("BenutzerID").asInteger() != benutzer_ ||
            t.fieldByName("Datum").asDate() != heute_)
            break;
        const QString art = t.fieldByName("MeldeArt").asString();
        if (art == QLatin1String("2")) {
            status_.pause1 = t.fieldByName("ZeitVon").asInteger() == 1;
            status_.pause2 = t.fieldByName("ZeitBis").asInteger() == 1;
        } else if (art == QLatin1String("4")) {
            status_.zeitText = t.fieldByName("Zeit").asString();
            const db::Field& bis = t.fieldByName("ZeitBis");
            status_.angemeldet = bis.isNull();
            if (status_.angemeldet) {
                status_.anmeldung = t.bookmark();
            } else {
                status_.anmeldung.reset();
                status_.letzteAbmeldung = bis.asInteger();
            }
        }
    }
}

void PersonalUhr::anmelden(bool gleitzeitInfo) {
    if (status_.angemeldet) {
        ShowMeldung(QStringLiteral("Sie sind bereits angemeldet!"), true);
        return;
    }
    db::Table& t = az_.TArbeitszeiten;
    bool pruefen = false;
    try {
        neuerSatz("4", az_.CurrentSecondOfDay());
        t.post();
        // The first sign-in of a new working day follows a record of an earlier day.
        if (gleitzeitInfo && t.prior() && !t.bof())
            pruefen = t.fieldByName("BenutzerID").asInteger() == benutzer_ &&
                      t.fieldByName("Datum").asDate() < heute_;
    } catch (const std::exception&) {
        cancelOpen(t);
        ShowMeldung(QStringLiteral("Fehler bei der Anmeldung!"), true);
        refreshStatus();
        return;
    }
    // The previous-record test had to come before this call, which moves the shared cursor. The
    // limits are checked only after the balances are recomputed.
    recalcAbrechnung();
    if (pruefen)
        az_.CheckFlexitimeLimits();
    ShowMeldung(
        stempelText(QStringLiteral("Sie haben sich angemeldet!"), heute_, az_.StempelZeitpunkt),
        false);
    refreshStatus();
}

// Returns whether the stamp was committed; the result of the recalculation afterwards does not
// change it. A failure in either table undoes both writes.
bool PersonalUhr::abmelden(bool zeiterfassung) {
    db::Table& t = az_.TArbeitszeiten;
    db::Database& db = *az_.datenModul().database();
    try {
        // Declared inside the try block, so it is already destroyed, and an uncommitted
        // transaction ended, when the handler runs.
        db::Transaction tx(db);
        // Taken once before the writes, so the attendance and the time entry end at the same
        // moment.
        const int jetzt = az_.CurrentSecondOfDay();
        const QTime moment = az_.StempelZeitpunkt;
        if (status_.angemeldet && status_.anmeldung && t.gotoBookmark(*status_.anmeldung)) {
            t.edit();
        } else {
            // Never a start after the end: before 8:00 the record starts now.
            const int beginn = status_.letzteAbmeldung > 0 ? status_.letzteAbmeldung : kAchtUhr;
            neuerSatz("4", std::min(beginn, jetzt));
        }
        t.fieldByName("ZeitBis").setAsInteger(jetzt);
        t.post();
        if (zeiterfassung)
            closeOpenEntry(moment);
        tx.commit();
    } catch (const std::exception& e) {
        cancelOpen(t);
        if (db::Table* z = az_.datenModul().TZeiterfassung)
            cancelOpen(*z);
        // What the rolled-back writes left in the views is read again.
        t.refresh();
        core::ReportError(QStringLiteral("PersonalZeiterfassung"), QStringLiteral("Abmeldung"),
                          QStringLiteral("Fehler bei der Abmeldung!\r") + failureText(e));
        refreshStatus();
        return false;
    }
    ShowMeldung(
        stempelText(QStringLiteral("Sie haben sich abgemeldet!"), heute_, az_.StempelZeitpunkt),
        false);
    recalcAbrechnung();
    refreshStatus();
    return true;
}

void PersonalUhr::neuerSatz(const char* meldeArt, int zeitVon) {
    db::Table& t = az_.TArbeitszeiten;
    Stempelmodus modus(az_);
    // The insert runs on the unrestricted primary index, which anmelden needs when it steps back
    // to the record before the new one.
    t.cancelRange();
    t.setIndexName(QString());
    t.append();
    t.fieldByName("MeldeArt").setAsString(QString::fromLatin1(meldeArt));
    t.fieldByName("Datum").setAsDate(heute_);
    t.fieldByName("ZeitVon").setAsInteger(zeitVon);
}

// Runs inside abmelden's transaction and catches nothing, so that an error here also rolls back
// the attendance. Only the employee's last entry is looked at; an older one left open stays as it
// is.
void PersonalUhr::closeOpenEntry(const QTime& ende) {
    db::Table* zp = az_.datenModul().TZeiterfassung;
    if (!zp || !zp->isOpen())
        return;
    db::Table& z = *zp;
    db::DataSource* master = z.masterSource();
    const QString masterFields = z.masterFields();
    const QString index = z.indexName();
    // Set up before the first change, so the master link and index come back on the early returns
    // and on errors too.
    const auto back = qScopeGuard([&] {
        z.cancelRange();
        z.setIndexName(index);
        z.setMasterFields(masterFields);
        z.setMasterSource(master);
    });
    // The link to the master is taken off first, so that the range on the employee alone selects
    // the records.
    z.setMasterSource(nullptr);
    z.setIndexName(QString());
    z.setRange({benutzer_}, {benutzer_});
    z.last();
    if (z.isEmpty())
        return;
    // The calendar date, not the day the window was opened on.
    if (z.fieldByName("DatumVon").asDate() != core::Clock::today() ||
        !z.fieldByName("ZeitBis").isNull())
        return;
    z.edit();
    z.fieldByName("ZeitBis").setValue(ende);
    // The flag is added with OR, so status bits already set are kept.
    z.fieldByName("Status").setAsInteger(z.fieldByName("Status").asInteger() |
                                         ZeiterfassungRegeln::kSystemEnde);
    z.post();
}

void PersonalUhr::pause() {
    db::Table& t = az_.TArbeitszeiten;
    t.cancelRange();
    t.setIndexName(QString());
    t.findNearest({benutzer_, heute_, QStringLiteral("2")});
    // The search only gets near the key, so all three parts are compared before anything is
    // deleted.
    const bool gefunden = !t.isEmpty() && !t.eof() &&
                          t.fieldByName("BenutzerID").asInteger() == benutzer_ &&
                          t.fieldByName("Datum").asDate() == heute_ &&
                          t.fieldByName("MeldeArt").asString() == QLatin1String("2");
    if (gefunden) {
        if (ui::askYesNo(QStringLiteral("Wollen Sie den Pausenvermerk löschen?"))) {
            try {
                // Removes the whole record, and with it a mark for the second break.
                t.deleteRecord();
            } catch (const std::exception& e) {
                ui::showError(failureText(e));
            }
        }
    } else {
        try {
            // The 1 goes into the start field, which refreshStatus reads as the first break worked
            // through.
            neuerSatz("2", 1);
            t.post();
        } catch (const std::exception&) {
            cancelOpen(t);
            ShowMeldung(QStringLiteral("Fehler bei speichern der Pause!"), true);
        }
    }
    refreshStatus();
}

UhrKonten PersonalUhr::konten() {
    UhrKonten k;
    db::Table& t = az_.TArbeitszeiten;
    t.cancelRange();
    t.setIndexName(QString());
    t.findNearest({benutzer_, heute_});
    if (t.isEmpty())
        return k;
    // The balances come from today's break record if the search lands on it, otherwise from the
    // record before. If today starts with an attendance, that is the employee's last record of an
    // earlier day.
    if (t.eof() || t.fieldByName("BenutzerID").asInteger() != benutzer_ ||
        t.fieldByName("MeldeArt").asString() != QLatin1String("2"))
        t.prior();
    // Stepping back can reach another employee's record, whose balances must not be shown; the
    // texts then stay empty.
    if (t.fieldByName("BenutzerID").asInteger() != benutzer_)
        return k;
    const auto zahl = [&t](const char* name) -> QString {
        // Up to ten significant digits with a decimal comma: 12.5 becomes "12,5 ".
        return QString::number(t.fieldByName(name).asFloat(), 'g', 10)
                   .replace(QLatin1Char('.'), QLatin1Char(',')) +
               QLatin1Char(' ');
    };
    const auto stunden = [&t](const char* name) -> QString {
        return core::MinutesToText(t.fieldByName(name).asInteger()) + QLatin1Char(' ');
    };
    k.urlaub = zahl("Urlaub");
    k.vorjahr = zahl("UrlaubVorjahr");
    k.genommen = zahl("UrlaubGenommen");
    k.gleitzeit = stunden("GleitZeit");
    k.ueberstunden = stunden("UeberStunden");
    return k;
}

bool PersonalUhr::recalcAbrechnung() {
    if (!mitarbeiter().gefunden) {
        ui::showError(
            QStringLiteral("Fehler beim Laden der Benutzer-Daten!\r"
                           "Buchen von Gleitzeit und Überstunden nicht möglich!"));
        return false;
    }
    db::Table& t = az_.TArbeitszeiten;
    // Takes off the employee range and index however the method ends, also when the calculation
    // throws.
    const auto back = qScopeGuard([&t] {
        t.cancelRange();
        t.setIndexName(QString());
    });
    t.setIndexName(QStringLiteral("BenutzerIdx"));
    t.setRange({benutzer_}, {benutzer_});
    t.first();
    // An employee without records has nothing to compute, which counts as success.
    if (t.isEmpty())
        return true;
    return az_.CalcAbrechnung(false, false, heute_.addDays(-1), QDate());
}

}  // namespace vx::worktime
