// The appointments of two years (200,000, one in four with an address, every thirtieth a week
// appointment, among five types and five employees), 30,000 tasks and 20,000 working-time rows
// with absences. Each iteration builds three weeks of employee 1's appointment view: the engine
// reads them by the calendar's walks on the module's cursors (calculated customer, looked-up
// type); the raw twin reads the same rows by range queries joined to types and addresses and
// builds the lines with the same builder. Both sides' lines are compared.

#include "bench/CalendarCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "calendar/appointments/KalenderAufbau.h"
#include "calendar/appointments/KalenderLesen.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "platform/db/Table.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <sqlite3.h>
#include <QDateTime>

namespace vx::bench {

namespace {

// Offsets 0 to 729 from this day reach 30 December 2025, because 2024 has 366 days.
const QDate kErster(2024, 1, 1);
constexpr int kTage = 730;
constexpr int kAdressen = 5'000;
// Each date must be a Monday inside the filled range, since it is taken as the first of seven
// days.
const QDate kWochen[] = {QDate(2024, 6, 3), QDate(2024, 11, 18), QDate(2025, 3, 10)};

// Times as the tables store them.
const QString kZeitText = QStringLiteral("HH:mm:ss.zzz");

QString isoTag(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Owns the one filled database that both sides read, built on the first call of instance(). The
// cases only read it afterwards, so the engine and its raw twin see identical rows.
class KalenderDaten {
public:
    static KalenderDaten& instance() {
        static KalenderDaten data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    calendar::TDatenModulTermin& modul() { return *modul_; }
    db::Table& zeit() { return *zeit_; }
    sqlite3* handle() const { return client_.handle(); }
    QString name(const db::Table* t) const { return client_.sqlName(t); }

private:
    // The order matters: the tables must exist before fill() inserts into them, and zeit_ can be
    // opened only once the working-time module has made its table.
    KalenderDaten() : client_("Termine=1\nAnAbMelden=1\nZeiterfassung=1\n") {
        TDatenModul& d = client_.dm();
        modul_ = std::make_unique<calendar::TDatenModulTermin>(d);
        modul_->SetDatabaseNames();
        modul_->OpenTables();
        // The working-time module makes the program folder's working-time tables.
        arbeitszeit_ = std::make_unique<worktime::TDatenModulArbeitszeit>(d);
        arbeitszeit_->SetDatabaseNames();
        arbeitszeit_->OpenTables();
        zeit_ = std::make_unique<db::Table>(*d.database(), QStringLiteral("TZeit"));
        zeit_->setTableName(QStringLiteral("Arbeitszeiten"));
        core::pointAtFolder(
            *zeit_, core::catalogueFolder(QStringLiteral("Arbeitszeiten"), core::schemaSwitches(),
                                          d.tableFolders()));
        zeit_->open();
        // fill() writes through the SQLite handle and past the table objects, so the cursors
        // opened above are refreshed afterwards. The loop skips tables that are null or not open.
        fill();
        for (db::Table* t : {modul_->TTermine.get(), modul_->TTerminArten.get(), zeit_.get(),
                             d.TAufgaben, d.TAdressenLink})
            if (t && t->isOpen())
                t->refresh();
    }

    // One transaction around the inserts spares SQLite a commit for each row.
    void fill() {
        sqlite3* h = handle();
        TDatenModul& d = client_.dm();
        exec(h, QStringLiteral("BEGIN"));
        Stmt art(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\") VALUES (?1, ?2)")
                        .arg(name(modul_->TTerminArten.get())));
        for (int a = 1; a <= 5; ++a) {
            art.bind(1, QStringLiteral("A%1").arg(a))
                .bind(2, QStringLiteral("Terminart %1").arg(a));
            art.step();
            art.reset();
        }
        Stmt adr(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Ort\") VALUES (?, ?, ?)")
                        .arg(name(d.TAdressen)));
        // The IDs run from 1 to 5,000 without gaps, so an appointment's random address ID finds a
        // row. Address 100 becomes Kunde 100 in Ort 3, as 100 % 97 is 3.
        for (int a = 1; a <= kAdressen; ++a) {
            adr.bind(1, a).bind(2, QStringLiteral("Kunde %1").arg(a));
            adr.bind(3, QStringLiteral("Ort %1").arg(a % 97));
            adr.step();
            adr.reset();
        }
        // The fixed seed makes the rows repeatable. One generator serves the three loops below, so
        // an added or removed draw changes the rows that follow, tasks and working times included.
        Random r(85);
        Stmt termin(h, QStringLiteral("INSERT INTO %1 (\"TerminKontakt\", \"MandantID\", "
                                      "\"BenutzerID\", \"Datum\", \"Zeit\", \"ZeitBis\", "
                                      "\"Kalenderwoche\", \"Status\", \"ArtIDa\", \"AdresseID\", "
                                      "\"Notizen\", \"Farbe\", \"Privat\", \"Erinnern\") VALUES "
                                      "(?1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)")
                           .arg(name(modul_->TTermine.get())));
        const int termine = scaledRows(200'000, 3'000);
        for (int i = 0; i < termine; ++i) {
            const QDate tag = kErster.addDays(r.below(kTage));
            const bool woche = r.below(30) == 0;
            // Starts run from 07:00 to 17:45 in quarter hours. An end is 5,400 seconds later, at
            // the latest 19:15, so it never passes midnight.
            const QTime zeit(7 + r.below(11), 15 * r.below(4));
            // The condition for parameter 5 reads as (woche || r.below(2)) ? null : end, so a week
            // appointment has no end and about half of the others have none either. About one row
            // in ten is of kind K, which the raw query leaves out.
            termin.bind(1, r.below(10) == 0 ? QStringLiteral("K") : QStringLiteral("T"))
                .bind(2, r.below(6))  // 0: a general appointment
                .bind(3, isoTag(tag))
                .bind(4, woche ? QVariant() : QVariant(zeit.toString(kZeitText)))
                .bind(5, woche || r.below(2) ? QVariant()
                                             : QVariant(zeit.addSecs(5400).toString(kZeitText)))
                .bind(6, woche ? 1 : 0)
                .bind(7, r.below(5) == 0 ? QStringLiteral("E") : QStringLiteral("O"))
                .bind(8, QStringLiteral("A%1").arg(1 + r.below(5)))
                .bind(9, r.below(4) == 0 ? QVariant(1 + r.below(kAdressen)) : QVariant())
                .bind(10, QStringLiteral("Notiz %1\r\nzweite Zeile").arg(i))
                .bind(11, r.below(7))
                .bind(12, r.below(20) == 0 ? 1 : 0)
                .bind(13, r.below(8) == 0 ? 1 : 0);
            termin.step();
            termin.reset();
        }
        Stmt aufgabe(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"StatusGruppe\", \"Art\", "
                                       "\"MandantID\", \"Position\", \"Datum\", "
                                       "\"DeadlineIndex\", \"Deadline\", \"Beschreibung\") "
                                       "VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, ?8)")
                            .arg(name(d.TAufgaben)));
        const int aufgaben = scaledRows(30'000, 500);
        for (int i = 0; i < aufgaben; ++i) {
            // This is the day of DeadlineIndex, the column the raw query selects a week by. Datum
            // lies up to nine days before it; Deadline, set in about one row of three, up to 19
            // days after it.
            const QDate tag = kErster.addDays(r.below(kTage));
            aufgabe.bind(1, 1 + r.below(5))
                .bind(2, r.below(10) == 0 ? 8 : 2)
                .bind(3, r.below(5))
                .bind(4, r.below(4))
                .bind(5, isoTag(tag.addDays(-r.below(10))))
                .bind(6, QDateTime(tag, QTime(r.below(24), r.below(60)))
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                .bind(7, r.below(3) == 0 ? QVariant(isoTag(tag.addDays(r.below(20)))) : QVariant())
                .bind(8, QStringLiteral("Aufgabe %1").arg(i));
            aufgabe.step();
            aufgabe.reset();
        }
        Stmt zeit(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"Datum\", \"MeldeArt\", "
                                    "\"MeldeCodeIDa\", \"ZeitVon\") VALUES (?1, ?2, ?3, ?4, ?5)")
                         .arg(name(zeit_.get())));
        const int zeiten = scaledRows(20'000, 400);
        static const char* const arten[] = {"1", "2", "3", "4", "5"};
        static const char* const codes[] = {"U", "K", "S", "F", "D"};
        for (int i = 0; i < zeiten; ++i) {
            // One row a day and employee: the table keeps one per kind and start.
            const int k = r.below(5);
            // Row i belongs to employee 1 + i % 28 on day i / 28, so no pair of employee and day
            // comes twice. At 20,000 rows the last one, i = 19,999, is employee 8 on day 714,
            // still inside kTage.
            zeit.bind(1, 1 + i % 28)
                .bind(2, isoTag(kErster.addDays(i / 28)))
                .bind(3, QString::fromLatin1(arten[k]))
                .bind(4, QString::fromLatin1(codes[k]))
                .bind(5, r.below(2) ? 480 : 780);
            zeit.step();
            zeit.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Declared first and so destroyed last: the modules and zeit_ were made from its data module
    // and database and must go before it.
    BenchClient client_;
    std::unique_ptr<calendar::TDatenModulTermin> modul_;
    std::unique_ptr<worktime::TDatenModulArbeitszeit> arbeitszeit_;
    std::unique_ptr<db::Table> zeit_;
};

KalenderDaten& daten() {
    return KalenderDaten::instance();
}

// Both sides build with these options. heute is fixed to the Wednesday of the second week instead
// of the system date, so the result doesn't depend on the day of the run. benutzerName answers
// from the number alone and costs neither side a table read.
calendar::WochenOptionen optionen() {
    calendar::WochenOptionen o;
    o.viewMode = 1;
    o.benutzerId = 1;
    o.mandantId = 1;
    o.heute = QDate(2024, 11, 20);
    o.benutzerName = [](int id) -> std::optional<QString> {
        return QStringLiteral("Mitarbeiter %1").arg(id);
    };
    return o;
}

// The lines of the weeks in order, each with its data's key.
quint64 wochenDigest(const std::vector<calendar::WochenListen>& wochen) {
    std::vector<std::vector<QVariant>> rows;
    for (const calendar::WochenListen& w : wochen)
        for (const auto& tag : w)
            for (const calendar::KalenderZeile& z : tag) {
                // Stays 0 for a line that holds data other than TerminZeilenDaten.
                int schluessel = 0;
                if (const auto* t = std::get_if<calendar::TerminZeilenDaten>(&z.daten))
                    schluessel = t->id;
                rows.push_back({z.spalte0, z.text, z.farbe, z.fett, z.aufgabeId, schluessel});
            }
    return digestRows(rows);
}

// wochen is cleared at the start of each iteration, so after the loop it holds the last
// iteration's weeks, and these are digested outside the clock.
void wochenEngine(benchmark::State& state) {
    KalenderDaten& d = daten();
    const calendar::WochenFilter filter;
    const calendar::WochenOptionen o = optionen();
    std::vector<calendar::WochenListen> wochen;
    for (auto _ : state) {
        wochen.clear();
        for (const QDate& montag : kWochen) {
            calendar::WochenDaten w;
            w.montag = montag;
            w.fehltage = calendar::LeseFehltage(d.zeit(), montag);
            // Only the task reader is given the employee. The other two calls pass just the week,
            // and BuildWeek gets the employee through o; the raw queries divide the work the same
            // way.
            w.aufgaben = calendar::LeseAufgaben(*d.dm().TAufgaben, o.benutzerId, montag);
            w.termine = calendar::LeseTermine(*d.modul().TTermine, montag);
            wochen.push_back(calendar::BuildWeek(w, filter, o));
        }
    }
    Result res(state);
    res.set(wochenDigest(wochen));
}

// left(10) drops a time part, so 2024-06-03T14:05:00.000 gives 3 June 2024. Null, as in a task
// without Deadline, becomes an invalid QDate.
QDate tagVon(const QVariant& v) {
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
// The text must match kZeitText in full, milliseconds included, or the time is invalid, as it is
// for the null times of a week appointment.
QTime zeitVon(const QVariant& v) {
    return v.isNull() ? QTime() : QTime::fromString(v.toString(), kZeitText);
}

// The range queries compare with the tables' own collation, so that they run on the indexes.
void wochenRaw(benchmark::State& state) {
    KalenderDaten& d = daten();
    sqlite3* h = d.handle();
    // The three statements are prepared before the loop, so that work isn't timed. Each ORDER BY
    // settles the order in which BuildWeek receives the rows, with rowid or ID at the end to break
    // ties.
    Stmt fehltage(h, QStringLiteral("SELECT \"BenutzerID\", \"Datum\", \"MeldeArt\", "
                                    "\"MeldeCodeIDa\", \"ZeitVon\" FROM %1 WHERE \"Datum\" >= ?1 "
                                    "AND \"Datum\" < ?2 ORDER BY \"Datum\", \"BenutzerID\", "
                                    "\"MeldeArt\" COLLATE DE_CI, \"ZeitVon\", rowid")
                         .arg(d.name(&d.zeit())));
    // DeadlineIndex holds date and time while the limits are bare dates. As text,
    // 2024-06-09T23:59:00.000 is below 2024-06-10 and 2024-06-10T00:00:00.000 is above it, so >=
    // and < catch exactly seven days. BETWEEN with the Sunday as its end would lose that day's
    // tasks.
    Stmt aufgaben(h, QStringLiteral("SELECT \"ID\", \"DeadlineIndex\", \"Datum\", \"Deadline\", "
                                    "\"Art\", \"StatusGruppe\", \"Beschreibung\" FROM %1 WHERE "
                                    "\"BenutzerID\" = ?1 AND \"StatusGruppe\" = 2 AND "
                                    "\"DeadlineIndex\" >= ?2 AND \"DeadlineIndex\" < ?3 ORDER BY "
                                    "\"DeadlineIndex\", \"Position\", \"ID\"")
                         .arg(d.name(d.dm().TAufgaben)));
    // The left joins keep appointments without an address, about three in four; an inner join
    // would drop them. SQLite sorts null first, so week appointments, which have no Zeit, lead
    // their day.
    Stmt termine(
        h, QStringLiteral("SELECT t.\"ID\", t.\"Datum\", t.\"Zeit\", t.\"ZeitBis\", "
                          "t.\"Kalenderwoche\", t.\"Status\", t.\"MandantID\", t.\"BenutzerID\", "
                          "t.\"ArtIDa\", a.\"Bezeichnung\", t.\"AdresseID\", "
                          "t.\"AnsprechpartnerID\", ad.\"Name1\", ad.\"Ort\", t.\"Notizen\", "
                          "t.\"Farbe\", t.\"Privat\", t.\"Erinnern\" FROM %1 t LEFT JOIN %2 a ON "
                          "a.\"IDa\" = t.\"ArtIDa\" LEFT JOIN %3 ad ON ad.\"ID\" = t.\"AdresseID\" "
                          "WHERE t.\"TerminKontakt\" = 'T' COLLATE DE_CI AND t.\"Datum\" >= ?1 AND "
                          "t.\"Datum\" < ?2 ORDER BY t.\"Datum\", t.\"Zeit\", t.\"ID\"")
               .arg(d.name(d.modul().TTermine.get()), d.name(d.modul().TTerminArten.get()),
                    d.name(d.dm().TAdressen)));
    const calendar::WochenFilter filter;
    const calendar::WochenOptionen o = optionen();
    std::vector<calendar::WochenListen> wochen;
    std::vector<QVariant> row;
    for (auto _ : state) {
        wochen.clear();
        for (const QDate& montag : kWochen) {
            calendar::WochenDaten w;
            w.montag = montag;
            // bis is the following Monday, which the < in each query excludes.
            const QString von = isoTag(montag), bis = isoTag(montag.addDays(7));
            fehltage.bind(1, von).bind(2, bis);
            while (fehltage.step()) {
                fehltage.read(row);
                // Columns are taken by position, so the SELECT list and these indexes have to
                // change together.
                w.fehltage.push_back({row[0].toInt(), tagVon(row[1]), row[2].toString(),
                                      row[3].toString(), row[4].toInt()});
            }
            // SQLite refuses new bindings on a statement that was stepped and not reset, so each
            // one is reset before the next week binds its limits.
            fehltage.reset();
            aufgaben.bind(1, o.benutzerId).bind(2, von).bind(3, bis);
            while (aufgaben.step()) {
                aufgaben.read(row);
                calendar::WochenAufgabe a;
                a.id = row[0].toInt();
                a.deadlineIndex = tagVon(row[1]);
                a.datum = tagVon(row[2]);
                a.deadline = tagVon(row[3]);
                // Null becomes -1 because 0 is a real value here: the fill draws Art from 0 to 4.
                a.art = row[4].isNull() ? -1 : row[4].toInt();
                a.statusGruppe = row[5].toInt();
                a.beschreibung = row[6].toString();
                w.aufgaben.push_back(a);
            }
            aufgaben.reset();
            termine.bind(1, von).bind(2, bis);
            while (termine.step()) {
                termine.read(row);
                calendar::WochenTermin t;
                t.id = row[0].toInt();
                t.datum = tagVon(row[1]);
                t.zeit = zeitVon(row[2]);
                t.zeitBis = zeitVon(row[3]);
                t.kalenderwoche = row[4].toInt() != 0;
                t.status = row[5].toString();
                t.mandantId = row[6].toInt();
                t.benutzerId = row[7].toInt();
                t.artIDa = row[8].toString();
                t.art = row[9].toString();
                t.adresseId = row[10].toInt();
                t.ansprechpartnerId = row[11].toInt();
                // A null AdresseID reads as 0 and leaves kunde empty. Otherwise name and town are
                // joined by a comma and two blanks, the form the engine's calculated customer has
                // to match.
                if (t.adresseId > 0)
                    t.kunde = row[12].toString() + QStringLiteral(",  ") + row[13].toString();
                t.notizen = row[14].toString();
                t.farbe = row[15].toInt();
                t.privat = row[16].toInt() != 0;
                t.erinnern = row[17].toInt() == 1;
                w.termine.push_back(t);
            }
            termine.reset();
            wochen.push_back(calendar::BuildWeek(w, filter, o));
        }
    }
    Result res(state);
    res.set(wochenDigest(wochen));
}

}  // namespace

// Building the data here keeps the long fill out of the first case that runs.
void prepareCalendarData() {
    daten();
}

void registerCalendarCases() {
    using benchmark::kMillisecond;
    // The case name is the same in both lists; rename the two together.
    registerPairs({{"98_calendar_weeks_appointments", wochenEngine, kMillisecond}},
                  {{"98_calendar_weeks_appointments", wochenRaw, kMillisecond}});
}

}  // namespace vx::bench
