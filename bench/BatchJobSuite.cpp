// Two service jobs against plain-SQLite twins doing the same writes in the same transactions:
// - the birthday check 52 over 20,000 addresses and 5,000 contact persons: the list's linked
//   rows deleted in one, then every record's row looked up by its key and added, changed or
//   removed on its own; both sides' lists are compared;
// - the journal booking 43 over 5,000 invoices of three positions, 4,000 of them up to the
//   cut-off: each booked with its positions' status in one transaction; both sides' documents
//   and positions are compared. Each round starts from the same unbooked invoices, set outside
//   the measured time.

#include "batch/jobs/AusgangsbuchBuchen.h"
#include "batch/jobs/BirthdayJobs.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "calendar/birthdays/GeburtstagFelder.h"
#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/BelegRegeln.h"
#include "documents/DocumentModule.h"
#include "documents/checks/BelegFelderPruefung.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

namespace {

namespace gb = calendar::birthdays;

// The last day the booking takes, and the pivot the invoice dates are laid around. The engine side
// gets it as the number 20261031, the raw side compares the text 2026-10-31, so both follow a
// change made here.
const QDate kJournalBis(2026, 10, 31);

// Holds the one store both sides work on, so that engine and raw meet the same rows. The invoices
// are set back between rounds; the birthday list needs no such step, since each birthday run first
// deletes the linked rows itself.
class BatchData {
public:
    // Built on the first call. The cases fetch it ahead of their loops, so the fill can't fall
    // into a measured iteration.
    static BatchData& instance() {
        static BatchData data;
        return data;
    }
    BenchClient& client() { return client_; }
    QString liste() const { return liste_; }
    documents::DocumentModule& belege() { return *belege_; }
    // Every invoice unbooked again, with its positions.
    void rechnungenZuruecksetzen() {
        // Puts back the values the constructor inserted. Without it a second round would find the
        // invoices up to the cut-off already booked and have nothing to write.
        TDatenModul& dm = client_.dm();
        sqlite3* h = client_.handle();
        exec(h, QStringLiteral("UPDATE %1 SET \"Status\" = 8, \"StatusGruppe\" = 4 WHERE "
                               "\"GruppeID\" = 4")
                    .arg(client_.sqlName(dm.TBelege)));
        exec(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 8 WHERE \"BelegGruppeID\" = 4")
                    .arg(client_.sqlName(dm.TBelegPositionen)));
        // The updates went through the SQLite handle, past these tables, so they are refreshed,
        // the link tables included, before a job reads through them.
        for (db::Table* t : {dm.TBelege, dm.TBelegeLink, dm.TBelegPositionen, dm.TBelegPosLink})
            t->refresh();
    }

private:
    BatchData() : client_("Geburtstag=1") {
        TDatenModul& dm = client_.dm();
        sqlite3* h = client_.handle();
        {
            // The list belongs to a module that lives for this block alone. Its SQL name is kept
            // as text, and the raw statements and the digest use it after the module has gone.
            gb::TDatenModulGeburtstag l(dm);
            l.TGeburtstage.open();
            liste_ = client_.sqlName(&l.TGeburtstage);
            l.CloseTables();
        }
        const int adressen = scaledRows(20'000, 400), kontakte = scaledRows(5'000, 100);
        exec(h, QStringLiteral("BEGIN"));
        // Every third address reports a birthday, every seventh a second person's, an estimate
        // now and then; every other contact person reports one.
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Name2\", \"Geburtstag\", "
                                 "\"GeburtstagMelden\", \"GeburtstagGeschaetzt\", "
                                 "\"Geburtstag2\", \"GeburtstagMelden2\", "
                                 "\"GeburtstagGeschaetzt2\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                 "?7, ?8, 0)")
                      .arg(client_.sqlName(dm.TAdressen)));
        const QDate basis(1950, 1, 1);
        for (int i = 1; i <= adressen; ++i) {
            // Address 21 is divisible by 3 and by 7: it gets 1950-01-22 for the first person and,
            // with twice the offset, 1950-02-12 for the second.
            const bool eins = i % 3 == 0, zwei = i % 7 == 0;
            // A person who doesn't report gets NULL as the date and 0 as the flag. The estimate
            // flag has its own step of 11: address 11 carries it without a birthday and isn't
            // posted, address 33 is posted as an estimate.
            a.bind(1, i)
                .bind(2, QStringLiteral("KUNDE%1").arg(i))
                .bind(3, QStringLiteral("PARTNER%1").arg(i))
                .bind(4, eins ? QVariant(basis.addDays(i).toString(Qt::ISODate)) : QVariant())
                .bind(5, eins ? 1 : 0)
                .bind(6, i % 11 == 0 ? 1 : 0)
                .bind(7, zwei ? QVariant(basis.addDays(2 * i).toString(Qt::ISODate)) : QVariant())
                .bind(8, zwei ? 1 : 0);
            a.step();
            a.reset();
        }
        Stmt k(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"AdresseID\", \"Name\", \"Geburtstag\", "
                                 "\"GeburtstagMelden\", \"GeburtstagGeschaetzt\") VALUES (?1, ?2, "
                                 "?3, ?4, ?5, 0)")
                      .arg(client_.sqlName(dm.TAnsprechpartner)));
        for (int i = 1; i <= kontakte; ++i) {
            // Even contacts report, contact 2 on 1950-01-07. The address 1 + i % adressen stays
            // within 1 to adressen and so names an existing row.
            const bool meldet = i % 2 == 0;
            k.bind(1, i)
                .bind(2, 1 + i % adressen)
                .bind(3, QStringLiteral("KONTAKT%1").arg(i))
                .bind(4, meldet ? QVariant(basis.addDays(3 * i).toString(Qt::ISODate)) : QVariant())
                .bind(5, meldet ? 1 : 0);
            k.step();
            k.reset();
        }
        // The invoices of the first 300 days of the year, every fifth after the cut-off.
        const int rechnungen = scaledRows(5'000, 100);
        Stmt b(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"Typ\", \"ArtID\", "
                                 "\"AdresseID\", \"Belegdatum\", \"Status\", \"StatusGruppe\") "
                                 "VALUES (4, ?1, 1, 4, ?2, ?3, 8, 4)")
                      .arg(client_.sqlName(dm.TBelege)));
        // The second parameter is used twice: the one bound number becomes both the position's ID
        // and its Barcode.
        Stmt p(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                 "\"ID2\", \"Barcode\", \"BelegStatus\") VALUES (4, ?1, ?2, 0, "
                                 "?2, 8)")
                      .arg(client_.sqlName(dm.TBelegPositionen)));
        for (int i = 1; i <= rechnungen; ++i) {
            // Multiples of 5 land 1 to 56 days after the cut-off, the others 1 to 239 days before
            // it: invoice 5 gets 2026-11-06, invoice 1 gets 2026-10-30. No invoice falls on the
            // cut-off day itself.
            const QDate tag = kJournalBis.addDays(i % 5 == 0 ? 1 + i % 60 : -(i % 240));
            b.bind(1, i).bind(2, 1 + i % adressen).bind(3, tag.toString(Qt::ISODate));
            b.step();
            b.reset();
            for (int pos = 1; pos <= 3; ++pos) {
                p.bind(1, i).bind(2, pos);
                p.step();
                p.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        for (db::Table* t : {dm.TAdressen, dm.TAnsprechpartner, dm.TBenutzer, dm.TBelege,
                             dm.TBelegeLink, dm.TBelegPositionen, dm.TBelegPosLink})
            t->refresh();
        belege_ = std::make_unique<documents::DocumentModule>(dm);
    }

    // Declared ahead of belege_, which is built on this client's data module: members are
    // destroyed in reverse order, so the document module goes first.
    BenchClient client_;
    QString liste_;
    std::unique_ptr<documents::DocumentModule> belege_;
};

// Reads over the SQLite handle, whichever side wrote the list. The ID is left out because a row
// deleted and added again may get another number, and the ORDER BY is needed because digestRows
// depends on the order of the rows.
quint64 listDigest(BenchClient& client) {
    Stmt s(client.handle(), QStringLiteral("SELECT \"Code\", \"MandantID\", \"MasterID\", "
                                           "\"Name\", \"Datum\", \"Bemerkung\", \"Geschaetzt\", "
                                           "\"GebKey1\", \"GebKey2\" FROM %1 ORDER BY \"Code\", "
                                           "\"MandantID\", \"MasterID\"")
                                .arg(BatchData::instance().liste()));
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    while (s.step()) {
        s.read(row);
        rows.push_back(row);
    }
    return digestRows(rows);
}

void birthdaysEngine(benchmark::State& state) {
    BenchClient& client = BatchData::instance().client();
    TDatenModul& dm = client.dm();
    for (auto _ : state) {
        QuietDialogs still;
        batch::ActionRegistry registry;
        batch::BatchRunner runner(registry);
        batch::GeburtstagsverweisePruefen(runner, dm, true, true);
        if (!runner.state().JobOk)
            state.SkipWithError("the job failed");
        state.counters["posted"] = runner.state().Counter1;
        setResultUntimed(state, [&client] { return listDigest(client); });
    }
}

// The twin of one posting: the row of (code, client, record) added, changed or removed.
class RawPosting {
public:
    RawPosting(sqlite3* h, const QString& liste)
        : find_(h, QStringLiteral("SELECT \"ID\", \"Datum\", \"Geschaetzt\" FROM %1 WHERE "
                                  "\"Code\" = ?1 AND \"MandantID\" = ?2 AND \"MasterID\" = ?3")
                       .arg(liste)),
          insert_(h, QStringLiteral("INSERT INTO %1 (\"Code\", \"MandantID\", \"MasterID\", "
                                    "\"Name\", \"Datum\", \"Geschaetzt\", \"Bemerkung\", "
                                    "\"GebKey1\", \"GebKey2\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                    "?7, ?8, ?9)")
                         .arg(liste)),
          update_(h, QStringLiteral("UPDATE %1 SET \"Datum\" = ?2, \"Geschaetzt\" = ?3, "
                                    "\"Bemerkung\" = ?4, \"GebKey1\" = ?5, \"GebKey2\" = ?6 "
                                    "WHERE \"ID\" = ?1")
                         .arg(liste)),
          delete_(h, QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?1").arg(liste)) {}

    // Returns whether the list was written to, which the caller adds up as 0 or 1. A record that
    // doesn't report loses its row if it has one; one that reports is inserted, or updated when
    // date or estimate differ. Address 1 has neither birthday nor row: false, after the lookup
    // alone.
    bool post(int code, int mandant, int master, const QVariant& name, const QVariant& tag,
              bool melden, bool geschaetzt, const QString& bemerkung) {
        find_.bind(1, code).bind(2, mandant).bind(3, master);
        const bool found = find_.step();
        // The row is copied out before the reset, since the column values can't be read after it.
        // The copied ID then serves the delete or the update.
        if (found)
            find_.read(row_);
        find_.reset();
        if (!found && !melden)
            return false;
        if (found && !melden) {
            delete_.bind(1, row_[0]);
            delete_.step();
            delete_.reset();
            return true;
        }
        const QString datum = tag.toString();
        // Dates are compared as ISO texts, the form this class stores. An unchanged row costs no
        // write and isn't counted.
        if (found && row_[1].toString() == datum && (row_[2].toInt() == 1) == geschaetzt)
            return false;
        // The keys come from the calendar code's own functions: the digest covers both, and a
        // second formula here could drift.
        const QDate d = QDate::fromString(datum, Qt::ISODate);
        const QString text = bemerkung + (geschaetzt ? QStringLiteral(" geschätzt") : QString());
        // The numbering differs between the two: the date is parameter 5 of the insert but 2 of
        // the update, where 1 is the row's ID.
        Stmt& s = found ? update_ : insert_;
        if (found)
            s.bind(1, row_[0])
                .bind(2, datum)
                .bind(3, geschaetzt ? 1 : 0)
                .bind(4, text)
                .bind(5, gb::GebKey1(d))
                .bind(6, gb::GebKey2(d));
        else
            s.bind(1, code)
                .bind(2, mandant)
                .bind(3, master)
                .bind(4, name)
                .bind(5, datum)
                .bind(6, geschaetzt ? 1 : 0)
                .bind(7, text)
                .bind(8, gb::GebKey1(d))
                .bind(9, gb::GebKey2(d));
        s.step();
        s.reset();
        return true;
    }

private:
    Stmt find_, insert_, update_, delete_;
    std::vector<QVariant> row_;
};

void birthdaysRaw(benchmark::State& state) {
    BenchClient& client = BatchData::instance().client();
    TDatenModul& dm = client.dm();
    sqlite3* h = client.handle();
    const QString liste = BatchData::instance().liste();
    // A positive AdressMandantID wins over the client's own ID. With 0 there and an ID of 2, the
    // list is kept under 2.
    const int mandant = dm.Mandant.AdressMandantID > 0 ? dm.Mandant.AdressMandantID : dm.Mandant.ID;
    // Rows without a MasterID stay: they are linked to no record, so the loops below couldn't add
    // them again.
    Stmt leeren(h, QStringLiteral("DELETE FROM %1 WHERE \"MasterID\" IS NOT NULL AND "
                                  "((\"Code\" = 3 AND \"MandantID\" = 0) OR (\"Code\" IN (0, 1, "
                                  "2) AND \"MandantID\" = ?1))")
                       .arg(liste));
    Stmt mitarbeiter(h, QStringLiteral("SELECT \"ID\", \"Name\", \"Geburtstag\", "
                                       "\"GeburtstagMelden\" FROM %1 ORDER BY \"ID\"")
                            .arg(client.sqlName(dm.TBenutzer)));
    Stmt adressen(h, QStringLiteral("SELECT \"ID\", \"Name1\", \"Geburtstag\", "
                                    "\"GeburtstagMelden\", \"GeburtstagGeschaetzt\", \"Name2\", "
                                    "\"Geburtstag2\", \"GeburtstagMelden2\", "
                                    "\"GeburtstagGeschaetzt2\" FROM %1 ORDER BY \"ID\"")
                         .arg(client.sqlName(dm.TAdressen)));
    Stmt kontakte(h, QStringLiteral("SELECT \"ID\", \"Name\", \"AdresseID\", \"Geburtstag\", "
                                    "\"GeburtstagMelden\", \"GeburtstagGeschaetzt\" FROM %1 ORDER "
                                    "BY \"ID\"")
                         .arg(client.sqlName(dm.TAnsprechpartner)));
    RawPosting posting(h, liste);
    // A date without the flag, or the flag without a date, counts as not reporting, so post
    // returns before it would store a null date.
    const auto meldet = [](const QVariant& tag, const QVariant& melden) {
        return !tag.isNull() && melden.toInt() == 1;
    };
    std::vector<QVariant> r;
    for (auto _ : state) {
        // Only the clearing is one transaction. After the COMMIT none is open, so each write below
        // commits by itself; a BEGIN around the loops would make this side do less work than the
        // job it is compared with.
        exec(h, QStringLiteral("BEGIN"));
        leeren.bind(1, mandant);
        leeren.step();
        leeren.reset();
        exec(h, QStringLiteral("COMMIT"));
        int gepostet = 0;
        // The SELECT stays open while post writes on the same connection. The writes go to the
        // list, not to the table being read, so they don't disturb the scan.
        while (mitarbeiter.step()) {
            mitarbeiter.read(r);
            gepostet += posting.post(gb::Mitarbeiter, 0, r[0].toInt(), r[1], r[2],
                                     meldet(r[2], r[3]), false, QStringLiteral("Mitarbeiter"));
        }
        mitarbeiter.reset();
        while (adressen.step()) {
            adressen.read(r);
            // Both persons share the record's ID and the remark and are told apart by the code. At
            // 20,000 addresses this loop posts 6,666 first and 2,857 second persons.
            const QString bezug = QStringLiteral("Adresse ") + r[0].toString();
            gepostet += posting.post(gb::AdressePerson1, mandant, r[0].toInt(), r[1], r[2],
                                     meldet(r[2], r[3]), r[4].toInt() == 1, bezug);
            gepostet += posting.post(gb::AdressePerson2, mandant, r[0].toInt(), r[5], r[6],
                                     meldet(r[6], r[7]), r[8].toInt() == 1, bezug);
        }
        adressen.reset();
        while (kontakte.step()) {
            kontakte.read(r);
            gepostet += posting.post(gb::Ansprechpartner, mandant, r[0].toInt(), r[1], r[3],
                                     meldet(r[3], r[4]), r[5].toInt() == 1,
                                     QStringLiteral("Ansprechpartner Adresse ") + r[2].toString());
        }
        kontakte.reset();
        state.counters["posted"] = gepostet;
        setResultUntimed(state, [&client] { return listDigest(client); });
    }
}

// Puts heads and positions into one list, each sorted by its key, so that a difference in either
// table changes the one digest.
quint64 journalDigest(BenchClient& client) {
    TDatenModul& dm = client.dm();
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    for (const QString& sql :
         {QStringLiteral("SELECT \"ID\", \"Status\", \"StatusGruppe\" FROM %1 WHERE "
                         "\"GruppeID\" = 4 ORDER BY \"ID\"")
              .arg(client.sqlName(dm.TBelege)),
          QStringLiteral("SELECT \"BelegID\", \"ID\", \"BelegStatus\" FROM %1 WHERE "
                         "\"BelegGruppeID\" = 4 ORDER BY \"BelegID\", \"ID\"")
              .arg(client.sqlName(dm.TBelegPositionen))}) {
        Stmt s(client.handle(), sql);
        while (s.step()) {
            s.read(row);
            rows.push_back(row);
        }
    }
    return digestRows(rows);
}

void journalEngine(benchmark::State& state) {
    BatchData& data = BatchData::instance();
    TDatenModul& dm = data.client().dm();
    db::Table& link = *dm.TBelegeLink;
    for (auto _ : state) {
        state.PauseTiming();
        data.rechnungenZuruecksetzen();
        state.ResumeTiming();
        QuietDialogs still;
        batch::ActionRegistry registry;
        batch::BatchRunner runner(registry);
        // The journal's cursor as its command leaves it after the print.
        link.setIndexName(QStringLiteral("BearbeitungIdx"));
        // Status group 4 in the groups 4 to 5, the rows the raw side's selection asks for. The
        // index has to be set first, as its fields give the bounds their meaning.
        link.setRange({4, 4}, {4, 5});
        runner.state().ParamID = kJournalBis.toString(QStringLiteral("yyyyMMdd")).toInt();
        batch::AusgangsbuchBuchen(runner, dm, [&data](int gruppe, int id, int status) {
            data.belege().felderPruefung().SetBelegStatus(gruppe, id, status);
        });
        // The link table is shared by all rounds, so range and index are taken off again and the
        // next round starts from the plain table.
        link.cancelRange();
        link.setIndexName(QString());
        if (!runner.state().JobOk)
            state.SkipWithError("the job failed");
        setResultUntimed(state, [&data] { return journalDigest(data.client()); });
    }
}

void journalRaw(benchmark::State& state) {
    BatchData& data = BatchData::instance();
    BenchClient& client = data.client();
    TDatenModul& dm = client.dm();
    sqlite3* h = client.handle();
    Stmt auswahl(h, QStringLiteral("SELECT \"GruppeID\", \"ID\", \"Belegdatum\", \"ArtID\" "
                                   "FROM %1 WHERE \"StatusGruppe\" = 4 AND \"GruppeID\" BETWEEN "
                                   "4 AND 5 ORDER BY \"StatusGruppe\", \"GruppeID\", \"ID\"")
                        .arg(client.sqlName(dm.TBelege)));
    Stmt kopf(h, QStringLiteral("UPDATE %1 SET \"Status\" = 15, \"StatusGruppe\" = ?3 WHERE "
                                "\"GruppeID\" = ?1 AND \"ID\" = ?2")
                     .arg(client.sqlName(dm.TBelege)));
    Stmt positionen(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 15 WHERE "
                                      "\"BelegGruppeID\" = ?1 AND \"BelegID\" = ?2 AND "
                                      "\"BelegStatus\" <> 15")
                           .arg(client.sqlName(dm.TBelegPositionen)));
    const QString bis = kJournalBis.toString(Qt::ISODate);
    std::vector<QVariant> r;
    for (auto _ : state) {
        state.PauseTiming();
        data.rechnungenZuruecksetzen();
        state.ResumeTiming();
        // The selection as it was: a booked document leaves it.
        std::vector<std::vector<QVariant>> gewaehlt;
        while (auswahl.step()) {
            auswahl.read(r);
            gewaehlt.push_back(r);
        }
        auswahl.reset();
        for (const std::vector<QVariant>& b : gewaehlt) {
            // ISO dates sort as text in the order of their days: 2026-11-06 is greater than
            // 2026-10-31 and is skipped, while the cut-off day itself would be booked. An invoice
            // without a date is skipped too.
            if (b[2].isNull() || b[2].toString() > bis)
                continue;
            exec(h, QStringLiteral("BEGIN"));
            // The status group is derived from the document's ArtID and the new status 15 by the
            // documents code, so this side keeps no rule of its own.
            kopf.bind(1, b[0]).bind(2, b[1]).bind(
                3, documents::GetStatusForBelegArt(b[3].toInt(), 15));
            kopf.step();
            kopf.reset();
            positionen.bind(1, b[0]).bind(2, b[1]);
            positionen.step();
            positionen.reset();
            exec(h, QStringLiteral("COMMIT"));
        }
        setResultUntimed(state, [&client] { return journalDigest(client); });
    }
}

}  // namespace

// A program can link one definition of benchSuite, so each suite file belongs in a program of its
// own.
const Suite& benchSuite() {
    static const Suite suite{[] {
                                 using benchmark::kMillisecond;
                                 // registerPairs matches the sides by name, so a case needs the
                                 // same text in both lists; a raw name with no engine partner
                                 // throws.
                                 registerPairs(
                                     {{"51_birthday_refill", birthdaysEngine, kMillisecond},
                                      {"52_journal_booking", journalEngine, kMillisecond}},
                                     {{"51_birthday_refill", birthdaysRaw, kMillisecond},
                                      {"52_journal_booking", journalRaw, kMillisecond}});
                             },
                             [] { BatchData::instance(); },
                             {}};
    return suite;
}

}  // namespace vx::bench
