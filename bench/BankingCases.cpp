// A debit run: 10,000 marked receivables of 2,000 addresses with two bank connections each
// (the second released for debits), every item checked and written into a DTAUS file, against
// statements that read the same rows and C++ that lays out the same records. Both files must be
// byte-equal. The whole run adds the bookings of every item written in one transaction, against
// prepared statements doing the same writes; files and booked rows must be equal. Cancelling a
// booked day of 5,000 payments gives every allocation back to its item and deletes payment and
// allocation in one transaction, against prepared statements doing the same reads and writes;
// the rows left must be equal.

#include "accounting/banking/BankJobs.h"
#include "accounting/banking/ExportDTAus.h"
#include "accounting/export/ExportRun.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <string>

namespace vx::bench {

// Builds one database of addresses, bank connections and marked items, then times three jobs on
// it, each through the program's own code and through a handwritten twin. Every case works on the
// single BankingData object, so a case that books or cancels has to put the rows back before the
// next round or case reads them. RohDTAus lays out the twin's bank file and also gives the path
// where the engine's booked file is looked up. After each round the file or the rows left behind
// are digested as that side's result, outside the timed part where bookings are compared.
void registerBankingCases();
void prepareBankingData();

namespace {

// Items are handed out five to an address by 1 + i / 5, so item index 9999 lands on address 2000.
// The two constants have to keep that ratio, or items would point at addresses that were never
// inserted.
constexpr int kPosten = 10000;
constexpr int kAdressen = 2000;

// The constructor is private and instance() holds the one object, so the rows are inserted once
// per process and the cases share one connection and one set of tables.
class BankingData {
public:
    static BankingData& instance() {
        static BankingData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString tabelle(const db::Table* t) { return client_.sqlName(t); }
    QString ordner() { return dm().tableFolders().data + QStringLiteral("/DTAus"); }

    // The engine and the twin both take the sender's bank from here, so the header and the sender
    // fields of their files come from the same values. The ID is not set here; debitRunEngine adds
    // it, because its payments are booked on an account.
    accounting::banking::DTAusAuftrag auftrag() const {
        accounting::banking::DTAusAuftrag a;
        a.firmenBank.Blz = QStringLiteral("37040044");
        a.firmenBank.KontoNr = QStringLiteral("532013000");
        a.firmenBank.Empfaenger = QStringLiteral("Muster GmbH");
        return a;
    }

    // The file a side wrote, then none.
    quint64 datei(const QString& path) {
        // A file that cannot be opened digests like an empty one. Latin-1 maps each byte to
        // exactly one character, so two digests stand for the bytes themselves and not for decoded
        // text. Removing the file keeps a later round from digesting an old one.
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        QFile::remove(path);
        return digestRows({{QVariant(QString::fromLatin1(bytes))}});
    }

private:
    BankingData() : client_({}) {
        dm().Mandant.MultiBank = true;
        sqlite3* h = handle();
        // One transaction covers the 2,000 addresses, 4,000 connections and 10,000 items; without
        // it SQLite would commit each of the 16,000 inserts by itself.
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"LastschriftArt\", "
                                 "\"SammelAbbuchung\", \"SammelAbbuchungListe\") VALUES "
                                 "(?, ?, ?, ?, ?)")
                      .arg(tabelle(dm().TAdressen)));
        Stmt b(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"AdresseID\", \"BankArtIDa\", "
                                 "\"Empfaenger\", \"KontoNr\", \"Blz\", \"AktivLastschrift\", "
                                 "\"AktivUeberweisung\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(tabelle(dm().TBankverbindungen)));
        for (int i = 1; i <= kAdressen; ++i) {
            // The flags follow from the number: address 1 gets debit kind 2 and collects its items
            // into one record, address 2 gets kind 3 and one record per item, address 3 gets kind
            // 1 and collects again.
            a.bind(1, i).bind(2, QStringLiteral("Müller %1").arg(i)).bind(3, 1 + i % 3);
            a.bind(4, i % 2).bind(5, i % 10 == 0 ? 1 : 0);
            a.step();
            a.reset();
            for (int k = 0; k < 2; ++k) {
                // IDs 2 * i + k stay unique: address 1 has 2 and 3, address 2 has 4 and 5.
                // Connection k = 1 is the one released for debits, k = 0 the one for transfers, so
                // a side that simply took the first connection would write a different file.
                b.bind(1, 2 * i + k).bind(2, i).bind(3, QStringLiteral("GIRO"));
                b.bind(4, QStringLiteral("Inhaber %1 %2").arg(i).arg(k));
                b.bind(5, QString::number(1000000 + i * 7 + k));
                // The bank code is stored with a blank in the middle, "3704 1001" for address 1,
                // so both sides have to strip it before they check for 8 digits or write the
                // field.
                b.bind(6,
                       QStringLiteral("%1 %2").arg(3704).arg(1000 + i % 9000, 4, 10, QChar('0')));
                b.bind(7, k).bind(8, 1 - k);
                b.step();
                b.reset();
            }
        }
        Stmt o(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"AdresseID\", "
                                 "\"BelegNummer\", \"BelegDatum\", \"Betrag\", \"BisherBezahlt\", "
                                 "\"Abbuchen\", \"AbbuchenBetrag\", \"MahnStatus\") VALUES "
                                 "(?, 'O', ?, ?, ?, ?, ?, 1, ?, 'B')")
                      .arg(tabelle(dm().TOffenePosten)));
        for (int i = 0; i < kPosten; ++i) {
            // Steps of 1.25 are multiples of a quarter and exact in binary, so sums and
            // differences of these amounts carry no rounding error. The amounts run from 10.00 to
            // 10 + 996 * 1.25 = 1255.00.
            const double betrag = 10 + (i % 997) * 1.25;
            o.bind(1, i + 1).bind(2, 1 + i / 5).bind(3, QString::number(100000 + i));
            o.bind(4, QDate(2024, 1, 1).addDays(i % 30).toString(Qt::ISODate));
            // Every 50th item, beginning with ID 1, is already paid in full yet still marked.
            // These 200 items must be passed over, which leaves 9,800 to be written.
            o.bind(5, betrag).bind(6, i % 50 == 0 ? betrag : 0.0).bind(7, betrag);
            o.step();
            o.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        // The rows went in through the raw handle, past the table objects, so tables that are
        // already open are refreshed.
        for (db::Table* t : {dm().TAdressen, dm().TBankverbindungen, dm().TOffenePosten}) {
            if (t->isOpen())
                t->refresh();
        }
    }
    BenchClient client_;
};

// The run as the program makes it: every item checked, the file written pending and placed.
void dtausEngine(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    QuietDialogs quiet;
    for (auto _ : state) {
        accounting::exports::ExportRun run;
        std::vector<accounting::banking::SkontoRuecknahme> korrekturen;
        const accounting::banking::BankLauf l =
            accounting::banking::ExportDTAus(d.dm(), d.auftrag(), run, korrekturen);
        // The file is only pending until finish places it, so this has to come before datei reads
        // it below.
        run.finish(*d.dm().database(), [] { return true; });
        state.PauseTiming();
        if (!l.JobAktiv || quiet.shown)
            state.SkipWithError("run stopped");
        // The digest is taken while the clock stands, so reading and deleting the file is not
        // charged to the engine.
        const quint64 digest = d.datei(l.ExportDatei);
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// The twin's records.
std::string n(std::string v, size_t w) {
    // A numeric field: blanks are dropped, then the value is set to the right and filled with
    // zeros. "3704 1001" at width 8 gives "37041001" and "532013000" at width 10 gives
    // "0532013000". A value that is too long keeps its last w characters.
    std::string s;
    for (char c : v)
        if (c != ' ')
            s += c;
    if (s.size() >= w)
        return s.substr(s.size() - w);
    return std::string(w - s.size(), '0') + s;
}
std::string t(const std::string& v, size_t w) {
    // A text field: set to the left, filled with blanks, and cut at the end when too long, the
    // opposite of n.
    return v.size() >= w ? v.substr(0, w) : v + std::string(w - v.size(), ' ');
}
std::string z(long long v, int w) {
    char b[32];
    // The width is only a minimum for snprintf, so n afterwards cuts a longer number to its last w
    // digits and the field never shifts the ones behind it.
    std::snprintf(b, sizeof b, "%0*lld", w, v);
    return n(b, size_t(w));
}
void pad(std::string& s) {
    // Fills up to the next multiple of 128 and adds nothing when the length already is one, so
    // calling it twice is harmless.
    if (s.size() % 128)
        s += std::string(128 - s.size() % 128, ' ');
}
long long zahl(const std::string& s) {
    // The blanks have to go first, because stoll stops at the first one: "3704 1001" would count
    // as 3704 instead of 37041001. The string must hold at least one digit, since stoll throws on
    // an empty one.
    std::string d;
    for (char c : s)
        if (c != ' ')
            d += c;
    return std::stoll(d);
}
std::string latin(const QVariant& v) {
    // Latin-1 gives one byte per character, so the field widths, which are counted in bytes, also
    // hold for names with umlauts.
    return v.toString().toLatin1().toStdString();
}

// The record being collected. anzahl == 0 means that none is open; once anzahl is above 0, zwecke
// holds at least one line, which schreiben relies on.
struct Tx {
    int adresse = 0, anzahl = 0, art = 0;
    std::string blz, konto, name, einzel;
    std::vector<std::string> zwecke;
    long long cents = 0;
};

// The same run by hand: plain reads of the items, addresses and connections, the checks and
// the records in C++.
class RohDTAus {
public:
    // The items come in ID order, which keeps the five items of an address next to each other;
    // lauf needs that to collect them and to read each address once. The connections are ordered
    // by holder and then ID, so the first one that fits is always the same.
    explicit RohDTAus(BankingData& d)
        : d_(d),
          items(d.handle(),
                QStringLiteral("SELECT \"ID\", \"AdresseID\", \"BelegNummer\", \"BelegDatum\", "
                               "\"AbbuchenBetrag\", \"Betrag\", \"Gebuehren\", "
                               "\"BisherBezahlt\", \"BisherBezahltSkonto\", "
                               "\"BankverbindungID\" FROM %1 WHERE \"OPArt\" = 'O' AND "
                               "\"Abbuchen\" <> 0 AND \"MahnStatus\" = 'B' ORDER BY \"ID\"")
                    .arg(d.tabelle(d.dm().TOffenePosten))),
          adresse(d.handle(), QStringLiteral("SELECT \"LastschriftArt\", \"SammelAbbuchung\", "
                                             "\"SammelAbbuchungListe\" FROM %1 WHERE \"ID\" = ?")
                                  .arg(d.tabelle(d.dm().TAdressen))),
          konten(d.handle(), QStringLiteral("SELECT \"Empfaenger\", \"KontoNr\", \"Blz\", "
                                            "\"AktivLastschrift\", \"BankArtIDa\" FROM %1 WHERE "
                                            "\"AdresseID\" = ? ORDER BY \"Empfaenger\", \"ID\"")
                                 .arg(d.tabelle(d.dm().TBankverbindungen))) {}

    // For 31 January 2024 the name is O_20240131.DTA. debitRunEngine digests the program's file
    // under this path, so the folder and the name have to match what the program writes.
    QString pfad() const {
        return d_.ordner() + QStringLiteral("/O_") +
               core::Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".DTA");
    }

    // The file's bytes; `geschrieben` gets the items written with their cents, `leer` the marked
    // items with nothing left open.
    std::string lauf(benchmark::State& state, std::vector<std::pair<int, long long>>* geschrieben,
                     std::vector<int>* leer) {
        const accounting::banking::DTAusAuftrag auf = d_.auftrag();
        const std::string fBlz = n(latin(auf.firmenBank.Blz), 8);
        const std::string fKonto = n(latin(auf.firmenBank.KontoNr), 10);
        const std::string fName = t(latin(auf.firmenBank.Empfaenger), 27);
        // The opening record adds up to 128 bytes: 7 + 8 + 8 + 27 + 6 + 4 + 10 + 57 + 1. A change
        // to one field has to be made up in another.
        std::string out = "0128ALK" + fBlz + "00000000" + fName +
                          core::Clock::today().toString(QStringLiteral("ddMMyy")).toStdString() +
                          std::string(4, ' ') + fKonto + std::string(57, ' ') + "1";
        long long satzAnzahl = 0, summe = 0, sKonto = 0, sBlz = 0;
        Tx tx;
        bool sammel = false, liste = false;
        int art = 0, letzte = 0;
        std::string kBlz, kKonto, kName;
        const auto schreiben = [&] {
            // The first purpose line sits in the fixed part, the others become extensions, at most
            // 15. The subtraction is unsigned, so zwecke must not be empty here; both callers
            // check anzahl > 0 first.
            const int teile = int(std::min<size_t>(tx.zwecke.size() - 1, 15));
            std::string c(1, '0');
            // The length counts 187 bytes of fixed part and 29 for each extension, without the
            // padding: one extension gives 216, written as "0216". Debit kind 2 gets "04", the
            // others "05". A record of a single item carries the text with the date, a collected
            // one its first purpose line.
            c += z(187 + 29 * teile, 3) + "C00000000" + n(tx.blz, 8) + n(tx.konto, 10) + "0" +
                 z(tx.adresse, 11) + "0" + (tx.art == 2 ? "04" : "05") + "000 00000000000" + fBlz +
                 fKonto + z(tx.cents, 11) + "   " + t(tx.name, 27) + std::string(8, ' ') + fName +
                 t(tx.anzahl == 1 ? tx.einzel : tx.zwecke[0], 27) + "1  " + z(teile, 2);
            for (int i = 1; i <= teile; ++i) {
                // An extension must not run across a 128-byte block. Two fit behind the fixed
                // part, 187 + 58 = 245, so the third starts a new block at 256; after that four
                // fit in each block, 4 * 29 = 116, and the seventh starts at 384.
                if (i >= 3 && (i - 3) % 4 == 0)
                    pad(c);
                c += "02" + t(tx.zwecke[size_t(i)], 27);
            }
            pad(c);
            out += c;
            ++satzAnzahl;
            summe += tx.cents;
            // The closing record carries the sums of account numbers and bank codes as check
            // totals. They are added once per record and not per item, so this belongs here and
            // not in the item loop.
            sKonto += zahl(tx.konto);
            sBlz += zahl(tx.blz);
            // Adresse, bank and name may stay, since they are set again when anzahl is 0; the
            // lines, the cents and the count must be emptied or the next record would add to them.
            tx.zwecke.clear();
            tx.cents = 0;
            tx.anzahl = 0;
        };
        while (items.step()) {
            items.read(row);
            const int adr = row[1].toInt();
            const double betrag = row[4].toDouble();
            if (betrag < 0.01)
                continue;
            // Address and connection are read only when the address changes, 2,000 times instead
            // of 10,000. letzte starts at 0, which no address has, so the first item reads too.
            if (adr != letzte) {
                letzte = adr;
                adresse.bind(1, adr);
                adresse.step();
                adresse.read(a);
                adresse.reset();
                art = a[0].toInt();
                sammel = a[1].toInt() != 0;
                liste = a[2].toInt() != 0;
                konten.bind(1, adr);
                kBlz.clear();
                while (konten.step()) {
                    konten.read(k);
                    // An empty kBlz doubles as the sign that no connection was found yet, which
                    // keeps the first match while the loop reads on to the end. For address 1 that
                    // is connection 3 with account 1000008. If none matches, kBlz stays empty and
                    // the check for 8 digits below fails, even though kName and kKonto still hold
                    // the previous address's values.
                    if (kBlz.empty() && k[3].toInt() == 1 && k[4].toString() != u"KK") {
                        kName = latin(k[0]);
                        kKonto = latin(k[1]);
                        kBlz = latin(k[2]);
                    }
                }
                konten.reset();
                // The checks: a holder, a bank code of 8 digits, an account of 1 to 10.
                const auto ziffern = [](std::string v, size_t von, size_t bis) {
                    std::string s;
                    for (char c : v)
                        if (c != ' ')
                            s += c;
                    if (s.size() < von || s.size() > bis)
                        return false;
                    for (char c : s)
                        if (c < '0' || c > '9')
                            return false;
                    return true;
                };
                if (kName.empty() || !ziffern(kBlz, 8, 8) || !ziffern(kKonto, 1, 10))
                    state.SkipWithError("no usable connection");
            }
            // Amount plus fees less what was paid and the discount taken; an empty column counts
            // as 0. The limit below a tenth of a cent absorbs rounding. Item 1 gives 10 + 0 - 10 -
            // 0 = 0, so it goes to leer and into no record.
            const double offen =
                row[5].toDouble() + row[6].toDouble() - row[7].toDouble() - row[8].toDouble();
            if (offen <= 0.0009) {
                if (leer)
                    leer->push_back(row[0].toInt());
                continue;
            }
            const std::string beleg = latin(row[2]);
            const std::string datum = latin(row[3]);
            // The open record is closed before the new item is added: on another address, when the
            // address does not collect, or when 16 purpose lines are in use, the first plus 15
            // extensions. This has to stand before the block below, which starts a record only
            // when none is open.
            if (tx.anzahl > 0 && (adr != tx.adresse || !sammel || tx.zwecke.size() > 15))
                schreiben();
            if (tx.anzahl == 0) {
                tx.adresse = adr;
                tx.blz = kBlz;
                tx.konto = kKonto;
                tx.name = kName;
                tx.art = art;
                tx.einzel = "RE " + beleg + ", " + datum.substr(8, 2) + "." + datum.substr(5, 2) +
                            "." + datum.substr(0, 4);
            }
            // Each amount is rounded to whole cents before it is added, 11.25 becoming 1125, so
            // the sums stay in integers.
            tx.cents += std::llround(betrag * 100);
            if (geschrieben)
                geschrieben->push_back({row[0].toInt(), std::llround(betrag * 100)});
            ++tx.anzahl;
            // Document numbers are joined with ", " while the line stays within 27 characters.
            // Address 1 has items 2 to 5 left: "RE 100001, 100002, 100003" is 25 long, another 8
            // would make 33, so "100004" opens a second line and the record gets one extension.
            if (tx.zwecke.empty())
                tx.zwecke.push_back("RE " + beleg);
            else if (liste)
                tx.zwecke[0] = "ABBUCHUNG NACH AUFSTELLUNG";
            else if (tx.zwecke.back().size() + beleg.size() + 2 <= 27)
                tx.zwecke.back() += ", " + beleg;
            else
                tx.zwecke.push_back(beleg);
        }
        // Rewinds the statement, so that lauf can be called again in the next iteration.
        items.reset();
        // The loop writes a record only when a following item pushes it out, so the last one is
        // still open here.
        if (tx.anzahl > 0)
            schreiben();
        // The closing record is 128 bytes as well: 5 + 5 + 7 + 13 + 17 + 17 + 13 + 51. It has to
        // follow the last schreiben, which still changes the totals.
        out += "0128E" + std::string(5, ' ') + z(satzAnzahl, 7) + std::string(13, '0') +
               z(sKonto, 17) + z(sBlz, 17) + z(summe, 13) + std::string(51, ' ');
        return out;
    }

private:
    BankingData& d_;
    std::vector<QVariant> row, a, k;

public:
    // Members are built in the order they are declared, so d_ is set before these statements. They
    // are prepared once and reused by every call of lauf.
    Stmt items, adresse, konten;
};

// Writes the file a twin laid out where the program puts it.
void rohSchreiben(BankingData& d, const QString& pfad, const std::string& out) {
    QDir().mkpath(d.ordner());
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(out.data(), qint64(out.size()));
    f.close();
}

void dtausRaw(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    RohDTAus roh(d);
    const QString pfad = roh.pfad();
    for (auto _ : state) {
        // Without lists to fill, lauf only lays out the file; debitRunRaw passes both to know what
        // to book.
        rohSchreiben(d, pfad, roh.lauf(state, nullptr, nullptr));
        setResultUntimed(state, [&] { return d.datei(pfad); });
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// The items marked again and the bookings of a run gone, so that every iteration books alike.
void buchungenZurueck(BankingData& d) {
    sqlite3* h = d.handle();
    // All payments and allocations go, not only those of the last run, so a case must not keep
    // rows of its own in these two tables.
    exec(h, QStringLiteral("DELETE FROM %1").arg(d.tabelle(d.dm().TZahlungBuchungen)));
    exec(h, QStringLiteral("DELETE FROM %1").arg(d.tabelle(d.dm().TZahlungen)));
    // Restores what the constructor inserted: (ID - 1) % 50 = 0 picks the same items as i % 50 ==
    // 0 there, as ID is i + 1. If one rule changes, the other has to follow.
    exec(h, QStringLiteral("UPDATE %1 SET \"Abbuchen\" = 1, \"AbbuchenBetrag\" = \"Betrag\", "
                           "\"AbbuchenBetragSkonto\" = NULL, \"BisherBezahltSkonto\" = NULL, "
                           "\"BisherBezahlt\" = CASE WHEN (\"ID\" - 1) % 50 = 0 THEN "
                           "\"Betrag\" ELSE 0 END, \"MahnStatus\" = 'B', \"Status\" = NULL, "
                           "\"BezahltDatum\" = NULL")
                .arg(d.tabelle(d.dm().TOffenePosten)));
    for (db::Table* t : {d.dm().TOffenePosten, d.dm().TZahlungen, d.dm().TZahlungBuchungen})
        if (t->isOpen())
            t->refresh();
}

// Every row `sql` gives, appended to `rows`.
void zeilenLesen(BankingData& d, const QString& sql, std::vector<std::vector<QVariant>>& rows) {
    Stmt s(d.handle(), sql);
    std::vector<QVariant> row;
    while (s.step()) {
        s.read(row);
        rows.push_back(row);
    }
}

// The program's runner with the bank jobs registered, its boxes counted.
struct BankLaeufer {
    // The members are built in the order below: the runner takes the registry and the hooks, so
    // both stand before it. The jobs are registered once all of them exist.
    explicit BankLaeufer(BankingData& d, benchmark::State& state) : jobs(d.dm()) {
        if (!jobs.registrieren(registry))
            state.SkipWithError("jobs not registered");
    }
    QuietDialogs quiet;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    batch::BatchRunner runner{registry, hooks};
    accounting::banking::BankJobs jobs;
};

// What a run booked: the file, the payments and allocations, and the items' paid amounts and
// marks.
quint64 gebucht(BankingData& d, const QString& pfad) {
    // datei also removes the file, so the next round starts without one. Payment IDs are not
    // selected, only address, amount, kind and account, so the two sides may number their payments
    // differently and still be equal.
    std::vector<std::vector<QVariant>> rows{{QVariant(d.datei(pfad))}};
    const auto lesen = [&](const QString& sql) { zeilenLesen(d, sql, rows); };
    lesen(QStringLiteral("SELECT \"AdresseID\", \"Betrag\", \"ZahlungsArtIDa\", \"KontoID\" "
                         "FROM %1 ORDER BY \"AdresseID\", \"Betrag\"")
              .arg(d.tabelle(d.dm().TZahlungen)));
    lesen(QStringLiteral("SELECT \"OffenePostenID\", \"Betrag\" FROM %1 ORDER BY "
                         "\"OffenePostenID\"")
              .arg(d.tabelle(d.dm().TZahlungBuchungen)));
    lesen(QStringLiteral("SELECT \"ID\", \"BisherBezahlt\", \"Abbuchen\", "
                         "\"AbbuchenBetrag\" FROM %1 ORDER BY \"ID\"")
              .arg(d.tabelle(d.dm().TOffenePosten)));
    return digestRows(rows);
}

// The whole debit run as the program makes it: the check, the bank file, the bookings of
// every item written in one transaction, the file placed.
void debitRunEngine(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    BankLaeufer l(d, state);
    const QString pfad = RohDTAus(d).pfad();
    for (auto _ : state) {
        accounting::banking::EinzugLauf e;
        e.auftrag = d.auftrag();
        // The twin books its payments with KontoID 1, so the order has to name the same account.
        e.auftrag.firmenBank.ID = 1;
        e.schritte = 3;
        // The jobs reach the run through this pointer. e lives for one iteration only, so the
        // pointer is cleared after the last job.
        l.jobs.laufend = &e;
        batch::JobStart schritt;
        schritt.aktion = accounting::banking::kAktionEinzugPruefen;
        batch::runJob(l.runner, schritt);
        schritt.aktion = accounting::banking::kAktionEinzugDatei;
        // The file job starts only after the check job has passed the run; otherwise the round
        // ends in the error below.
        if (e.geprueft)
            batch::runJob(l.runner, schritt);
        l.jobs.laufend = nullptr;
        state.PauseTiming();
        if (!e.fertig || l.quiet.shown)
            state.SkipWithError("run stopped");
        {
            Result res(state);
            res.set(gebucht(d, pfad));
        }
        buchungenZurueck(d);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// The same run by hand: the twin's file, then in one transaction per item written a payment,
// its allocation and the item's paid amount, and the marks of the items passed over cleared.
void debitRunRaw(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    sqlite3* h = d.handle();
    RohDTAus roh(d);
    const QString pfad = roh.pfad();
    // Payment and allocation both take the date first and the item's ID second, which lets one
    // loop bind them. The allocation gets its payment through last_insert_rowid(), so it has to
    // run directly after the payment, with no other insert on this connection in between.
    Stmt zahlung(h, QStringLiteral("INSERT INTO %1 (\"OPArt\", \"AdresseID\", \"Datum\", "
                                   "\"Betrag\", \"BetragFrei\", \"ZahlungsArtIDa\", "
                                   "\"KontoID\") SELECT 'O', \"AdresseID\", ?, "
                                   "\"AbbuchenBetrag\", 0, 'BEZ', 1 FROM %2 WHERE \"ID\" = ?")
                        .arg(d.tabelle(d.dm().TZahlungen), d.tabelle(d.dm().TOffenePosten)));
    Stmt buchung(h, QStringLiteral("INSERT INTO %1 (\"ZahlungID\", \"OffenePostenID\", "
                                   "\"Datum\", \"Betrag\") SELECT last_insert_rowid(), "
                                   "\"ID\", ?, \"AbbuchenBetrag\" FROM %2 WHERE \"ID\" = ?")
                        .arg(d.tabelle(d.dm().TZahlungBuchungen), d.tabelle(d.dm().TOffenePosten)));
    // SQLite reads the old row for every right-hand side, so the amount is added although the same
    // statement sets it to NULL. The mark in the condition keeps an item from being booked twice.
    Stmt posten(h, QStringLiteral("UPDATE %1 SET \"BisherBezahlt\" = \"BisherBezahlt\" + "
                                  "\"AbbuchenBetrag\", \"Abbuchen\" = 0, "
                                  "\"AbbuchenBetrag\" = NULL WHERE \"ID\" = ? AND "
                                  "\"Abbuchen\" <> 0")
                       .arg(d.tabelle(d.dm().TOffenePosten)));
    Stmt leer(h, QStringLiteral("UPDATE %1 SET \"Abbuchen\" = 0, \"AbbuchenBetrag\" = NULL "
                                "WHERE \"ID\" = ?")
                     .arg(d.tabelle(d.dm().TOffenePosten)));
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    for (auto _ : state) {
        std::vector<std::pair<int, long long>> geschrieben;
        std::vector<int> ohne;
        const std::string out = roh.lauf(state, &geschrieben, &ohne);
        // The file stands under a temporary name until the bookings are committed, so the final
        // name never shows a file whose payments are not in the database.
        rohSchreiben(d, pfad + QStringLiteral(".neu"), out);
        exec(h, QStringLiteral("BEGIN"));
        long long cent = 0;
        for (const auto& [id, cents] : geschrieben) {
            for (Stmt* st : {&zahlung, &buchung}) {
                st->bind(1, heute).bind(2, id);
                st->step();
                st->reset();
            }
            // Comes after the two inserts, because they read AbbuchenBetrag and this statement
            // empties it.
            posten.bind(1, id);
            posten.step();
            posten.reset();
            cent += cents;
        }
        // The items with nothing open get no payment, but their marks go too, or the rows would
        // differ from the program's.
        for (int id : ohne) {
            leer.bind(1, id);
            leer.step();
            leer.reset();
        }
        if (cent <= 0)
            state.SkipWithError("nothing booked");
        exec(h, QStringLiteral("COMMIT"));
        // QFile::rename does not overwrite an existing file, so an old one has to be removed
        // first.
        QFile::remove(pfad);
        QFile::rename(pfad + QStringLiteral(".neu"), pfad);
        state.PauseTiming();
        {
            Result res(state);
            res.set(gebucht(d, pfad));
        }
        buchungenZurueck(d);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// A booked day as the debit run leaves it: one payment "BEZ" of the whole amount for each of the
// first items (5,000, the quick pass 500), its allocation and the item settled.
int stornoPosten() {
    return sizes().quick ? 500 : 5000;
}

void tagGebucht(BankingData& d) {
    // Clears the payments first, so the fixed IDs inserted below cannot clash with rows of an
    // earlier round.
    buchungenZurueck(d);
    sqlite3* h = d.handle();
    const QString op = d.tabelle(d.dm().TOffenePosten);
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    const QString welche = QStringLiteral("\"ID\" <= %1").arg(stornoPosten());
    exec(h, QStringLiteral("BEGIN"));
    // Each payment takes the ID of its item, which lets the allocation below use that one ID for
    // both its payment and its item.
    exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"AdresseID\", \"Datum\", "
                           "\"Betrag\", \"BetragFrei\", \"ZahlungsArtIDa\", \"KontoID\", "
                           "\"FiBuExport\") SELECT \"ID\", 'O', \"AdresseID\", '%2', "
                           "\"Betrag\", 0, 'BEZ', 1, 0 FROM %3 WHERE %4")
                .arg(d.tabelle(d.dm().TZahlungen), heute, op, welche));
    exec(h, QStringLiteral("INSERT INTO %1 (\"ZahlungID\", \"OffenePostenID\", \"Datum\", "
                           "\"Betrag\", \"FiBuExport\") SELECT \"ID\", \"ID\", '%2', "
                           "\"Betrag\", 0 FROM %3 WHERE %4")
                .arg(d.tabelle(d.dm().TZahlungBuchungen), heute, op, welche));
    // Items that were already paid are set to their full amount as well, so cancelling takes them
    // to 0: item 1 goes from 10 to 10 and then to 0.
    exec(h, QStringLiteral("UPDATE %1 SET \"BisherBezahlt\" = \"Betrag\", \"Abbuchen\" = 0, "
                           "\"AbbuchenBetrag\" = NULL, \"Status\" = 'E', \"BezahltDatum\" = "
                           "'%2' WHERE %3")
                .arg(op, heute, welche));
    exec(h, QStringLiteral("COMMIT"));
    for (db::Table* t : {d.dm().TOffenePosten, d.dm().TZahlungen, d.dm().TZahlungBuchungen})
        if (t->isOpen())
            t->refresh();
}

// What a cancel left: the payments and allocations, the items' paid amounts and states.
quint64 storniert(BankingData& d) {
    std::vector<std::vector<QVariant>> rows;
    const auto lesen = [&](const QString& sql) { zeilenLesen(d, sql, rows); };
    lesen(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabelle(d.dm().TZahlungen)));
    lesen(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabelle(d.dm().TZahlungBuchungen)));
    lesen(QStringLiteral("SELECT \"ID\", \"BisherBezahlt\", \"BisherBezahltSkonto\", "
                         "\"Status\" FROM %1 WHERE \"ID\" <= %2 ORDER BY \"ID\"")
              .arg(d.tabelle(d.dm().TOffenePosten))
              .arg(stornoPosten()));
    return digestRows(rows);
}

// What the cancel left as the side's result, then the day booked again for the next round.
void naechsterTag(benchmark::State& state, BankingData& d) {
    {
        // The rows have to be digested before tagGebucht books them anew. Both callers have
        // stopped the clock, so neither step is measured.
        Result res(state);
        res.set(storniert(d));
    }
    tagGebucht(d);
}

// The day's run cancelled as the program does it: job 28 on the run date.
void cancelRunEngine(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    BankLaeufer l(d, state);
    // naechsterTag books the following day only after a round, so the first round needs its day
    // booked here.
    tagGebucht(d);
    for (auto _ : state) {
        accounting::banking::EinzugLauf e;
        e.auftrag.OPArt = QLatin1Char('O');
        // The job finds the payments by date, so this has to be the day tagGebucht put into them.
        e.auftrag.laufDatum = core::Clock::today();
        l.jobs.laufend = &e;
        batch::JobStart schritt;
        schritt.aktion = accounting::banking::kAktionEinzugStornieren;
        batch::runJob(l.runner, schritt);
        l.jobs.laufend = nullptr;
        state.PauseTiming();
        if (!e.fertig || e.gebucht != stornoPosten() || l.quiet.shown)
            state.SkipWithError("cancel stopped");
        naechsterTag(state, d);
        state.ResumeTiming();
    }
    // The other cases share these rows and expect marked items without payments, so the last
    // booked day is taken back.
    buchungenZurueck(d);
    state.SetItemsProcessed(state.iterations() * stornoPosten());
}

// The same by hand: the day's payments in date order, then in one transaction per payment its
// allocations given back to their items and deleted, the payment deleted and its address's
// instalment date read.
void cancelRunRaw(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    sqlite3* h = d.handle();
    const QString op = d.tabelle(d.dm().TOffenePosten);
    const QString zt = d.tabelle(d.dm().TZahlungen);
    const QString bt = d.tabelle(d.dm().TZahlungBuchungen);
    Stmt tag(h, QStringLiteral("SELECT \"ID\", \"AdresseID\" FROM %1 WHERE \"OPArt\" = 'O' "
                               "AND \"Datum\" = ? AND \"ZahlungsArtIDa\" = 'BEZ' ORDER BY "
                               "\"Datum\", \"AdresseID\", \"ID\"")
                    .arg(zt));
    Stmt zahlung(h, QStringLiteral("SELECT \"Betrag\", \"BetragFrei\", \"FiBuExport\", "
                                   "\"BelegID\" FROM %1 WHERE \"ID\" = ?")
                        .arg(zt));
    Stmt buchungen(h, QStringLiteral("SELECT rowid, \"OffenePostenID\", \"Betrag\", "
                                     "\"BetragSkonto\", \"FiBuExport\" FROM %1 WHERE "
                                     "\"ZahlungID\" = ?")
                          .arg(bt));
    // Only the paid amount changes; Status keeps the 'E' set by tagGebucht, and storniert digests
    // it.
    Stmt posten(h, QStringLiteral("UPDATE %1 SET \"BisherBezahlt\" = \"BisherBezahlt\" - ? "
                                  "WHERE \"ID\" = ?")
                       .arg(op));
    Stmt buchungWeg(h, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(bt));
    Stmt zahlungWeg(h, QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(zt));
    Stmt rate(h, QStringLiteral("SELECT \"RateLetzte\" FROM %1 WHERE \"ID\" = ?")
                     .arg(d.tabelle(d.dm().TAdressen)));
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    std::vector<QVariant> row;
    tagGebucht(d);
    for (auto _ : state) {
        // The day's payments are collected and the query reset before anything is deleted, so no
        // row disappears from under a running SELECT. The allocations below are handled the same
        // way.
        std::vector<std::pair<qint64, qint64>> tagesZahlungen;
        tag.bind(1, heute);
        while (tag.step()) {
            tag.read(row);
            tagesZahlungen.emplace_back(row[0].toLongLong(), row[1].toLongLong());
        }
        tag.reset();
        exec(h, QStringLiteral("BEGIN"));
        int anzahl = 0;
        for (const auto& [id, adresse] : tagesZahlungen) {
            // The values read are not used further; the read is made because it belongs to the
            // work being compared. The address query below is stepped for the same reason.
            zahlung.bind(1, id);
            zahlung.step();
            zahlung.read(row);
            zahlung.reset();
            std::vector<std::pair<qint64, std::pair<qint64, double>>> offen;
            buchungen.bind(1, id);
            while (buchungen.step()) {
                buchungen.read(row);
                // Allocations with FiBuExport 2 or higher are left out; tagGebucht writes 0, so
                // each payment here has its one allocation in the list.
                if (row[4].toInt() < 2)
                    offen.push_back(
                        {row[0].toLongLong(), {row[1].toLongLong(), row[2].toDouble()}});
            }
            buchungen.reset();
            for (const auto& [buchung, ziel] : offen) {
                // An amount of practically nothing needs no update of the item, but its allocation
                // is deleted all the same.
                if (ziel.second > 0.0009) {
                    posten.bind(1, ziel.second).bind(2, ziel.first);
                    posten.step();
                    posten.reset();
                }
                buchungWeg.bind(1, buchung);
                buchungWeg.step();
                buchungWeg.reset();
            }
            zahlungWeg.bind(1, id);
            zahlungWeg.step();
            zahlungWeg.reset();
            rate.bind(1, adresse);
            rate.step();
            rate.reset();
            ++anzahl;
        }
        exec(h, QStringLiteral("COMMIT"));
        state.PauseTiming();
        // A wrong date or kind in the query would find no payments and make the twin look fast, so
        // the count has to match the booked day.
        if (anzahl != stornoPosten())
            state.SkipWithError("not the day's payments");
        naechsterTag(state, d);
        state.ResumeTiming();
    }
    buchungenZurueck(d);
    state.SetItemsProcessed(state.iterations() * stornoPosten());
}

}  // namespace

void prepareBankingData() {
    // The first call inserts all rows, so the cases find them ready; later calls only return the
    // object.
    BankingData::instance();
}

void registerBankingCases() {
    using benchmark::kMillisecond;
    // A case and its twin carry the same name in both lists, so a renamed or added case needs its
    // change in each of them.
    registerPairs({{"80_banking_dtaus_debit_run", dtausEngine, kMillisecond},
                   {"81_banking_debit_run_booked", debitRunEngine, kMillisecond},
                   {"82_banking_debit_run_cancelled", cancelRunEngine, kMillisecond}},
                  {{"80_banking_dtaus_debit_run", dtausRaw, kMillisecond},
                   {"81_banking_debit_run_booked", debitRunRaw, kMillisecond},
                   {"82_banking_debit_run_cancelled", cancelRunRaw, kMillisecond}});
}

}  // namespace vx::bench
