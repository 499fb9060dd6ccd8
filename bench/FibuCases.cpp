// DATEV booking lines: 20,000 invoices with three VAT slots each, every line built by the line
// builder over the invoice positioned on a job's own cursor (terms, currency, address and VAT
// code looked up by key for each line), against prepared statements that look up the same rows
// and format the same lines by hand. IBM lines of the taxed slots and the Varial main and tax
// records likewise for the first 10,000 invoices. The whole export of the 10,000 invoices that
// wait for accounting as job 44 makes it, its file written pending and put in place after every
// invoice was marked handed to accounting in one transaction, against prepared statements that
// read, write and mark the same; files and marks must be equal. The payments export of 20,000
// payments with 30,000 settlements likewise, its booking file and report against the same
// written by hand.

#include "accounting/export/ExportCents.h"
#include "accounting/export/ExportFields.h"
#include "accounting/fibu/FibuExport.h"
#include "accounting/fibu/FibuSatz.h"
#include "accounting/fibu/FibuZahlungenExport.h"
#include "accounting/fibu/VarialSatzBauer.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/OwnCursor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cmath>

namespace vx::bench {

// Compares the accounting exports with hand-written SQLite twins, pairing an engine and a raw
// function under one case name. Two singletons hold the data: FibuData builds the invoices and
// ZahlungenData adds payments on top, each in one transaction on first use. Both sides work on the
// same database handle. The line cases feed their lines into a Result; the export cases digest the
// files and marks they leave, then put the marks back with the timer stopped, so that every run
// finds the same work waiting.
void registerFibuCases();
void prepareFibuData();

namespace {

constexpr int kAdressen = 100;
constexpr int kSlots = 3;
// This array and the two below run in parallel by slot: slot 0 is VAT code 1 with account 8300 and
// key 2. The invoice insert in FibuData writes the codes 1, 2, 3 as literals and must agree with
// them.
const int kMwSt[kSlots] = {1, 2, 3};
const int kKonto[kSlots] = {8300, 8400, 8200};
const int kSchluessel[kSlots] = {2, 3, 0};

int belegAnzahl() {
    return scaledRows(20000, 200);
}

// Takes the first invoices of the same set, so it must not exceed belegAnzahl: the item counts are
// worked out from this number, not from the rows read.
int ibmAnzahl() {
    return scaledRows(10000, 100);
}

// The invoices that wait for accounting (journal booked), the first ones of the set.
int exportAnzahl() {
    return scaledRows(10000, 100);
}

// Only the slots with 7 and 19 per cent get IBM lines; the third slot's rate is 0. The company
// number below also goes into the Varial records.
constexpr int kIbmSlots = 2;
constexpr int kIbmFirma = 7;
constexpr int kIbmMitarbeiter = 1;

// Owns the client and the invoice data for all cases of the program. The constructor is private,
// so the rows are inserted once, on the first call of instance().
class FibuData {
public:
    static FibuData& instance() {
        static FibuData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }

private:
    // Writes all rows through the raw handle in one transaction, then has the table objects catch
    // up. The order matters at the end: wartend() sets the statuses after the commit, and the
    // refreshes come last.
    FibuData() : client_({}) {
        TDatenModul& d = dm();
        d.Mandant.WaehrungIDa = QStringLiteral("EUR");
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // Cleared first, so that the table holds just the three codes inserted below.
        exec(h, QStringLiteral("DELETE FROM %1").arg(sql(d.TMwStSaetze)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"InternationalIDa\") VALUES ('EUR', "
                               "'EUR')")
                    .arg(sql(d.TWaehrungen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"SkontoProzent\") VALUES ('VK', 2)")
                    .arg(sql(d.TZahlungsbedingungen)));
        Stmt mwst(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"FiBuKontoVK\", \"FiBuKontoVKBU\") "
                                    "VALUES (?, ?, ?)")
                         .arg(sql(d.TMwStSaetze)));
        for (int s = 0; s < kSlots; ++s) {
            mwst.bind(1, kMwSt[s]).bind(2, kKonto[s]).bind(3, kSchluessel[s]);
            mwst.step();
            mwst.reset();
        }
        // Addresses 1001 to 1100 with the debtor accounts 10001 to 10100. The name holds a
        // semicolon on purpose of the format: it is the field separator, so both sides have to
        // strip it from the text.
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\", \"Name1\", \"LandIDa\", "
                                 "\"DebitorenKonto\") VALUES (?, ?, ?, 'D', ?)")
                      .arg(sql(d.TAdressen)));
        for (int i = 1; i <= kAdressen; ++i) {
            a.bind(1, 1000 + i)
                .bind(2, QStringLiteral("KUNDE%1").arg(i))
                .bind(3, QStringLiteral("Kunde; Nummer %1 GmbH").arg(i))
                .bind(4, 10000 + i);
            a.step();
            a.reset();
        }
        // Fourteen values are bound. Numbers 1 to 6 are the invoice's head, 7 to 12 the net and
        // tax amounts of the three slots in turn, 13 and 14 the totals; group, currency, term,
        // rates and VAT codes are literals.
        Stmt b(h, QStringLiteral(
                      "INSERT INTO %1 (\"GruppeID\", \"ID\", \"Typ\", \"ArtID\", \"Belegdatum\", "
                      "\"AdresseID\", \"Matchcode\", \"Zeile2\", \"DebKredKonto\", "
                      "\"WaehrungIDa\", \"ZahlungsbedingungIDa\", \"FiBuZone\", "
                      "\"MwStPosSumme1\", \"MwStBetrag1\", \"MwStPosSumme2\", \"MwStBetrag2\", "
                      "\"MwStPosSumme3\", \"MwStBetrag3\", \"MwStProzent1\", \"MwStProzent2\", "
                      "\"MwStProzent3\", \"MwStSatzID1\", \"MwStSatzID2\", \"MwStSatzID3\", "
                      "\"BetragNetto\", \"BetragBrutto\") VALUES (4, ?, 1, 4, ?, ?, ?, ?, ?, "
                      "'EUR', 'VK', 0, ?, ?, ?, ?, ?, ?, 7, 19, 0, 1, 2, 3, ?, ?)")
                      .arg(sql(d.TBelege)));
        // A constant start value, so that the amounts do not depend on the run.
        Random r(119);
        for (int i = 0; i < belegAnzahl(); ++i) {
            // Invoices go round the addresses: for i = 250 this is 51, which gives address 1051
            // and account 10051.
            const int adresse = 1 + i % kAdressen;
            b.bind(1, 10000 + i)
                .bind(2, QDate(2025, 1, 1).addDays(i % 365).toString(Qt::ISODate))
                .bind(3, 1000 + adresse)
                .bind(4, QStringLiteral("KUNDE%1").arg(adresse))
                .bind(5, QStringLiteral("Kunde; Nummer %1 GmbH").arg(adresse))
                .bind(6, 10000 + adresse);
            double summeNetto = 0, summeMwSt = 0;
            for (int s = 0; s < kSlots; ++s) {
                const double netto = (r.below(100000) + 1) / 100.0;
                const double mwst = netto * (s == 0 ? 0.07 : s == 1 ? 0.19 : 0);
                // Slot s binds to 7 + 2s and 8 + 2s, so slot 2 uses 11 and 12. The tax is stored
                // unrounded: 12.34 at 7 per cent stays 0.8638, and rounding is left to the
                // formatting of the lines.
                b.bind(7 + 2 * s, netto).bind(8 + 2 * s, mwst);
                summeNetto += netto;
                summeMwSt += mwst;
            }
            b.bind(13, summeNetto).bind(14, summeNetto + summeMwSt);
            b.step();
            b.reset();
        }
        // The Varial tax record carries this number, so the codes get 1, 2 and 3 here.
        exec(h,
             QStringLiteral("UPDATE %1 SET \"FiBuSatzNummer\" = \"ID\"").arg(sql(d.TMwStSaetze)));
        exec(h, QStringLiteral("COMMIT"));
        wartend();
        // The rows went in past the table objects, which have to be refreshed before a cursor can
        // be expected to show them.
        for (db::Table* t :
             {d.TMwStSaetze, d.TWaehrungen, d.TZahlungsbedingungen, d.TAdressen, d.TBelege})
            t->refresh();
    }

public:
    // The export's folder, with its separator.
    QString ordner() { return dm().tableFolders().data + QStringLiteral("/Fibu/"); }
    // The first invoices wait for accounting again, the others are done.
    void wartend() {
        // Invoice numbers start at 10000, so with 10,000 to export the invoices 10000 to 19999
        // become waiting. Status and group are set together because exportRaw selects by the group
        // and marks by the status.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Status\" = CASE WHEN \"ID\" < %2 THEN 15 "
                                      "ELSE 5 END, \"StatusGruppe\" = CASE WHEN \"ID\" < %2 THEN 6 "
                                      "ELSE 3 END")
                           .arg(sql(dm().TBelege))
                           .arg(10000 + exportAnzahl()));
        dm().TBelege->refresh();
    }
    // The booking file a side wrote (then none) and every invoice's status.
    quint64 ergebnis(const QString& datei) {
        QFile f(datei);
        // A file that can't be opened counts as empty, which shows up as a different digest
        // instead of stopping the run.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        // Removed so that the next run can't be credited with an old file; QFile::rename in the
        // raw twin would also refuse a target that exists.
        QFile::remove(datei);
        // Latin-1 maps every byte to one character, so each byte of the file counts. The statuses
        // are read in ID order, which makes the digest independent of the order in which they were
        // written.
        return digestRows({{QVariant(QString::fromLatin1(bytes))},
                           {QVariant(QString::number(digestOf(
                               handle(), QStringLiteral("SELECT \"ID\", \"Status\", "
                                                        "\"StatusGruppe\" FROM %1 ORDER BY \"ID\"")
                                             .arg(sql(dm().TBelege)))))}});
    }

private:
    // Closes the private part; the table pointers and the handle given out by the methods above
    // belong to this client.
    BenchClient client_;
};

// The builder's lines of the first `slots` slots of the first `anzahl` invoices of `belege`. An
// export reads its records in one transaction, as it marks them in one.
void builderLines(benchmark::State& state, FibuData& d, accounting::fibu::FibuSatzBauer& bauer,
                  db::Table& belege, int anzahl, int slots) {
    QString satz;
    for (auto _ : state) {
        // Made anew in each iteration, so a result holds the lines of one pass.
        Result res(state);
        db::Transaction tx(*d.dm().database());
        int n = 0;
        // Stops at the end of the table or after `anzahl` invoices, whichever comes first.
        for (belege.first(); !belege.eof() && n < anzahl; belege.next(), ++n)
            for (int s = 0; s < slots; ++s) {
                accounting::fibu::FibuSatzArt a;
                a.Art = 1;
                // The builder takes the slot as a character: index 0 is '1' with VAT code 1, index
                // 2 is '3' with VAT code 3.
                a.Slot = QChar(u'1' + s);
                a.MwStSatzID = kMwSt[s];
                // SkipWithError marks the run as failed but does not leave the function, so the
                // inner loops still finish their pass.
                if (!bauer.GetFibuSatz(satz, a))
                    state.SkipWithError("line not built");
                res.add(satz);
            }
        tx.commit();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * anzahl * slots);
}

// Every invoice on a cursor of the job's own, a line for each slot from the builder.
void linesEngine(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    // Declared before the context and the builder because the context keeps its plain address;
    // being destroyed in reverse order, they are gone before the cursor is.
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*d.dm().TBelege);
    accounting::fibu::FibuLauf lauf;
    lauf.FibuFormat = 1;
    // The semicolon is the separator here as in datevLauf. RohZeilen mirrors this by joining with
    // ';' and removing it from the text.
    lauf.Csv.CSVMaskieren(2, {{}, QStringLiteral(";"), {}, {}, QStringLiteral(" "), {}});
    accounting::fibu::FibuSatzKontext k(d.dm(), lauf);
    k.fibu = {};
    k.Sorvanta = false;
    k.beleg = belege.get();
    accounting::fibu::FibuSatzBauer bauer(k);
    builderLines(state, d, bauer, *belege, belegAnzahl(), kSlots);
}

// Null becomes an empty field. A stored 0 is not null and stays "0".
QString rawText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// An account number of 0 means no account, just as null does, and gives an empty text. Callers
// test for that emptiness to choose the counter account or the fallback text.
QString rawKonto(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
}

// The row of `key` read by the lookup `s` into `row`; false when there is none.
bool zeileLesen(Stmt& s, const QVariant& key, std::vector<QVariant>& row) {
    // Resets the statement on a hit and on a miss, so the next key can be bound straight away. On
    // a miss `row` keeps what it held before, so the return value has to be checked before the row
    // is used.
    s.bind(1, key);
    const bool da = s.step();
    if (da)
        s.read(row);
    s.reset();
    return da;
}

// One invoice's DATEV lines by hand from its row `b` (as the twins' statement reads it): the
// terms, currency, address and VAT code of each line by key, the texts stripped of the
// separator, the amount with a decimal comma.
class RohZeilen {
public:
    // Prepares the four lookups once for all invoices. The state is held by reference to report
    // failures, so the object must not outlive the benchmark run.
    RohZeilen(FibuData& d, benchmark::State& state)
        : state_(state),
          bedingung_(d.handle(),
                     QStringLiteral("SELECT \"SkontoProzent\" FROM %1 WHERE \"IDa\" = ?")
                         .arg(d.sql(d.dm().TZahlungsbedingungen))),
          waehrung_(d.handle(),
                    QStringLiteral("SELECT \"InternationalIDa\" FROM %1 WHERE \"IDa\" = ?")
                        .arg(d.sql(d.dm().TWaehrungen))),
          adresse_(d.handle(), QStringLiteral("SELECT \"LandIDa\", \"FibuSonderkontoVK\" FROM %1 "
                                              "WHERE \"ID\" = ?")
                                   .arg(d.sql(d.dm().TAdressen))),
          mwst_(d.handle(), QStringLiteral("SELECT \"AbDatum\", \"FiBuKontoVK\", \"FiBuKontoVKBU\" "
                                           "FROM %1 WHERE \"ID\" = ?")
                                .arg(d.sql(d.dm().TMwStSaetze))) {}

    // The order of these columns is a contract with zeilen(), which reads by position: 1 is the
    // date, 5 the account, and slot s has its net amount at 8 + 2s and its tax at 9 + 2s, so slot
    // 2 ends at the last column, 13. Both linesRaw and exportRaw select through this list.
    static QString spalten() {
        return QStringLiteral(
            "\"ID\", \"Belegdatum\", \"AdresseID\", \"Matchcode\", "
            "\"Zeile2\", \"DebKredKonto\", \"WaehrungIDa\", "
            "\"ZahlungsbedingungIDa\", \"MwStPosSumme1\", \"MwStBetrag1\", "
            "\"MwStPosSumme2\", \"MwStBetrag2\", \"MwStPosSumme3\", "
            "\"MwStBetrag3\"");
    }

    // Formats the three lines of one invoice and passes each to `zeile`, so the caller decides
    // whether it is digested or written to a file. The lookups are repeated for every line, since
    // the builder is called line by line too.
    template <typename Zeile>
    void zeilen(const std::vector<QVariant>& b, Zeile&& zeile) {
        const QDate datum = QDate::fromString(b[1].toString(), Qt::ISODate);
        // Matchcode, address number and name. The semicolon goes before the cut: "KUNDE5 1005
        // Kunde; Nummer 5 GmbH" has 32 characters, 31 without it, and is cut to "KUNDE5 1005 Kunde
        // Nummer 5 Gmb". Cutting first would leave 29 characters and a different line.
        QString text = rawText(b[3]) + u' ' + rawText(b[2]) + u' ' + rawText(b[4]);
        text.remove(u';');
        text.truncate(30);
        for (int s = 0; s < kSlots; ++s) {
            // Nothing of the term is printed; the row is read so that this side does the same
            // lookups.
            eins(bedingung_, b[7]);
            if (!eins(waehrung_, b[6]))
                state_.SkipWithError("currency");
            // Copied out at once, because the next lookup overwrites the shared row.
            const QString international = rawText(row_[0]);
            if (!eins(adresse_, b[2]) || rawText(row_[0]).isEmpty())
                state_.SkipWithError("address");
            const QString sonder = rawKonto(row_[1]);
            // An account of the address's own wins. In that case the VAT code isn't read and the
            // key field stays empty. The addresses inserted above don't set one, so the account
            // normally comes from the VAT code.
            QString gegenkonto = sonder, bu;
            if (gegenkonto.isEmpty()) {
                if (!eins(mwst_, kMwSt[s]))
                    state_.SkipWithError("vat");
                gegenkonto = rawKonto(row_[1]);
                bu = rawText(row_[2]);
            }
            // The gross amount of the slot, rounded only by the formatting: 100 net and 19 tax
            // print as "      119.00", are trimmed and become "119,00".
            const double betrag = b[8 + 2 * s].toDouble() + b[9 + 2 * s].toDouble();
            QString umsatz = QString::asprintf("%12.2f", betrag).trimmed();
            umsatz.replace(u'.', u',');
            const QString konto = rawKonto(b[5]);
            // Fourteen fields. Slot 1 of invoice 10000 with 100 net gives
            // "EUR;+;119,00;3;8400;10000;;01012025;10001;;;;;" followed by the text. If either
            // account is missing, the text is replaced by the address number between equals signs,
            // such as "===== 1001 =====".
            zeile(international + u';' + u'+' + u';' + umsatz + u';' + bu + u';' + gegenkonto +
                  u';' + rawText(b[0]) + u';' + u';' + datum.toString(QStringLiteral("ddMMyyyy")) +
                  u';' + konto + QStringLiteral(";;;;;") +
                  (konto.isEmpty() || gegenkonto.isEmpty()
                       ? QStringLiteral("===== ") + rawText(b[2]) + QStringLiteral(" =====")
                       : text));
        }
    }

private:
    // Reads into the one shared row, so a lookup makes the values of the previous one invalid.
    bool eins(Stmt& s, const QVariant& key) { return zeileLesen(s, key, row_); }

    benchmark::State& state_;
    Stmt bedingung_, waehrung_, adresse_, mwst_;
    std::vector<QVariant> row_;
};

// The same lines by hand: the invoices in key order, the terms, currency, address and VAT code
// of each line by key, the texts stripped of the separator, the amount with a decimal comma.
void linesRaw(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.handle();
    // No limit, as this case covers the whole set. The key order matches the walk of the builder's
    // cursor, which matters because the lines are compared in sequence.
    Stmt belege(h, QStringLiteral("SELECT %1 FROM %2 ORDER BY \"GruppeID\", \"ID\"")
                       .arg(RohZeilen::spalten(), d.sql(dm.TBelege)));
    RohZeilen roh(d, state);
    std::vector<QVariant> b;
    for (auto _ : state) {
        Result res(state);
        // The outer statement stays open during the lookups, so SQLite keeps one read transaction
        // for the whole pass, much as the engine side opens one explicitly.
        while (belege.step()) {
            belege.read(b);
            roh.zeilen(b, [&res](const QString& zeile) { res.add(zeile); });
        }
        // Ends that read and makes the statement ready for the next iteration.
        belege.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * belegAnzahl() * kSlots);
}

// The IBM lines of the taxed slots, from the builder over a job's own cursor.
void ibmEngine(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    // A global that stays set after the case. The raw twin writes the same number into its
    // 20-character user field.
    core::toolsGlobals().CurrentUserID = kIbmMitarbeiter;
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*d.dm().TBelege);
    accounting::fibu::FibuLauf lauf;
    lauf.FibuFormat = 2;
    accounting::fibu::FibuSatzKontext k(d.dm(), lauf);
    k.FibuFirma = kIbmFirma;
    k.beleg = belege.get();
    accounting::fibu::FibuSatzBauer bauer(k);
    // Passing kIbmSlots leaves out the third slot, whose rate is 0; ibmRaw loops over the same
    // two.
    builderLines(state, d, bauer, *belege, ibmAnzahl(), kIbmSlots);
}

// Fits a text to exactly `breite` characters, keeping the right end if it is too long: "7" in
// width 2 with '0' gives "07", and "12345" in width 3 gives "345".
QString rechtsBuendig(const QString& s, int breite, QChar fuell = u' ') {
    return s.size() >= breite ? s.right(breite) : s.rightJustified(breite, fuell);
}

// The counterpart for texts: pads on the right and keeps the left end if it is too long.
QString linksBuendig(const QString& s, int breite) {
    return s.size() >= breite ? s.left(breite) : s.leftJustified(breite, u' ');
}

QString kurzDatum(const QDate& d) {
    return d.toString(QStringLiteral("ddMMyy"));
}

// The same IBM lines by hand: the invoice, its term by key, the fixed credit account of the
// slot's rate, the fields padded to their widths.
void ibmRaw(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.handle();
    // Read by position below: slot s has its amounts at 6 + 2s and 7 + 2s and its rate at 10 + s.
    // The limit is bound again in each iteration.
    Stmt belege(h, QStringLiteral("SELECT \"ID\", \"Belegdatum\", \"Zeile2\", \"DebKredKonto\", "
                                  "\"ZahlungsbedingungIDa\", \"ValutaTage\", \"MwStPosSumme1\", "
                                  "\"MwStBetrag1\", \"MwStPosSumme2\", \"MwStBetrag2\", "
                                  "\"MwStProzent1\", \"MwStProzent2\" FROM %1 ORDER BY "
                                  "\"GruppeID\", \"ID\" LIMIT ?")
                       .arg(d.sql(dm.TBelege)));
    Stmt bedingung(h, QStringLiteral("SELECT \"SkontoTage\", \"NettoTage\", \"SkontoProzent\" "
                                     "FROM %1 WHERE \"IDa\" = ?")
                          .arg(d.sql(dm.TZahlungsbedingungen)));
    std::vector<QVariant> b, row;
    // Constant for all lines, so it is built once outside the loop: for company 7 it is "3  BFIA
    // 07".
    const QString kopf =
        QStringLiteral("3  BFIA ") + rechtsBuendig(QString::number(kIbmFirma), 2, u'0');
    const QString mitarbeiter = linksBuendig(QString::number(kIbmMitarbeiter), 20);
    for (auto _ : state) {
        Result res(state);
        belege.bind(1, ibmAnzahl());
        while (belege.step()) {
            belege.read(b);
            const QDate datum = QDate::fromString(b[1].toString(), Qt::ISODate);
            const int valuta = b[5].toInt();
            for (int s = 0; s < kIbmSlots; ++s) {
                // Looked up for every line rather than once per invoice, to match the builder's
                // work.
                bedingung.bind(1, b[4]);
                const bool mit = bedingung.step();
                if (mit)
                    bedingung.read(row);
                bedingung.reset();
                // Blanks of the full width, so that an invoice without a term still yields a line
                // of the same length: 11 characters stand for two day counts of 3 and a percentage
                // of 5. The due date then stays the invoice date.
                QString bed = QString(11, u' ');
                QDate faellig = datum;
                QString skontoDatum = QString(6, u' ');
                if (mit) {
                    // With 0 days for both and 2 per cent the field reads "  0  0 2,00".
                    QString p = QString::asprintf("%5.2f", row[2].toDouble());
                    p.replace(u'.', u',');
                    bed = rechtsBuendig(QString::number(row[0].toInt()), 3) +
                          rechtsBuendig(QString::number(row[1].toInt()), 3) + p;
                    // The value days shift both dates. The discount date is filled in only if
                    // there are discount days; otherwise its six blanks remain.
                    faellig = datum.addDays(valuta + row[1].toInt());
                    if (row[0].toInt() > 0)
                        skontoDatum = kurzDatum(datum.addDays(valuta + row[0].toInt()));
                }
                // The rate is rounded to a whole number for the key, so 7 gives "M07" and 19 gives
                // "M19".
                const int prozent = qRound(b[10 + s].toDouble());
                const QString schluessel = u'M' + rechtsBuendig(QString::number(prozent), 2, u'0');
                // These accounts are fixed by rate and are not those of the VAT code table, where
                // the 7 per cent code has 8300.
                const QString haben =
                    prozent == 7 ? QStringLiteral("8510") : QStringLiteral("8400");
                // Not trimmed, unlike the DATEV amount: the twelve characters are the field's
                // width.
                QString betrag =
                    QString::asprintf("%12.2f", b[6 + 2 * s].toDouble() + b[7 + 2 * s].toDouble());
                betrag.replace(u'.', u',');
                const QString id = rechtsBuendig(rawText(b[0]), 7);
                // Every part has a fixed width, which adds up to 175 characters as long as the
                // amount fits its 12. The first date is the last day of the invoice's month, found
                // by going from the first of the month to the next month and one day back: 14
                // February 2025 leads to 1 March and then "280225".
                const QString zeile =
                    kopf + linksBuendig(QStringLiteral("R ") + rawText(b[2]), 20) + mitarbeiter +
                    schluessel + QString(3, u' ') + bed + QString(7, u' ') +
                    kurzDatum(QDate(datum.year(), datum.month(), 1).addMonths(1).addDays(-1)) +
                    kurzDatum(datum) + kurzDatum(faellig) + skontoDatum + QString(7, u' ') + id +
                    rechtsBuendig(haben, 7) + rechtsBuendig(rawText(b[3]), 7) + id + id + betrag +
                    u'+' + QString(22, u' ');
                res.add(zeile);
            }
        }
        belege.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * ibmAnzahl() * kIbmSlots);
}

// The Varial main and tax records of each invoice divided by its rates, from the builder.
void varialEngine(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*d.dm().TBelege);
    accounting::fibu::FibuLauf lauf;
    lauf.FibuFormat = 3;
    // The export date is part of both records' head, so it must equal the date varialRaw uses.
    lauf.ExportDatum = QDate(2025, 12, 31);
    accounting::fibu::FibuSatzKontext k(d.dm(), lauf);
    k.FibuFirma = kIbmFirma;
    k.fibu = {};
    k.beleg = belege.get();
    accounting::fibu::VarialSatzBauer bauer(k);
    QString satz, steuer;
    for (auto _ : state) {
        Result res(state);
        // Record numbers start again in each pass. Without this the second iteration would carry
        // on counting, and its records would differ from those of the raw side, which starts at 0
        // too.
        k.lauf.VarialSatzNr = k.lauf.VarialSplitNr = 0;
        db::Transaction tx(*d.dm().database());
        int n = 0;
        for (belege->first(); !belege->eof() && n < ibmAnzahl(); belege->next(), ++n) {
            // Set afresh for every invoice, so nothing is carried over from the one before.
            double rest = -1;
            if (!bauer.GetVarialSatz(satz, steuer, rest, accounting::fibu::VarialSatzBauer::Div,
                                     kMwSt[0], 0, 0, 7))
                state.SkipWithError("record not built");
            // Main record first, then tax record; the raw side adds them in the same order.
            res.add(satz);
            res.add(steuer);
        }
        tx.commit();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * ibmAnzahl());
}

// A number field: blanks as '0', right-aligned, '0'-filled, the rightmost digits kept.
QString zahlFeld(const QString& v, int breite) {
    // An empty value leaves the field blank instead of filling it with zeros, which sets a missing
    // number apart from 0: "7" in width 3 gives "007", an empty text gives three blanks.
    if (v.isEmpty())
        return QString(breite, u' ');
    QString z = v;
    z.replace(u' ', u'0');
    return rechtsBuendig(z, breite, u'0');
}

// An empty text is shown as "*" and then padded like any other.
QString textFeld(const QString& v, int breite) {
    return linksBuendig(v.isEmpty() ? QStringLiteral("*") : v, breite);
}

// The sign follows the amount and counts towards the 15 characters: 119.5 with '+' becomes
// "00000000119,50+".
QString varialBetrag(double b, QChar vorzeichen) {
    QString s = QString::asprintf("%1.2f", b);
    s.replace(u'.', u',');
    return zahlFeld(s + vorzeichen, 15);
}

// The same records by hand: the invoice, its term and its rates' tax numbers by key.
void varialRaw(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.handle();
    // The loop below reads these by position: 10 to 12 are the discount sums, 13 to 15 the VAT
    // codes, 16 to 18 the tax and 19 to 21 the net amounts of the three slots. A column added in
    // between shifts all of them.
    Stmt belege(h, QStringLiteral(
                       "SELECT \"ID\", \"Belegdatum\", \"AdresseID\", \"Matchcode\", \"Zeile2\", "
                       "\"DebKredKonto\", \"ZahlungsbedingungIDa\", \"ValutaTage\", "
                       "\"BetragBrutto\", \"BetragNetto\", \"SkontoSumme1\", \"SkontoSumme2\", "
                       "\"SkontoSumme3\", \"MwStSatzID1\", \"MwStSatzID2\", \"MwStSatzID3\", "
                       "\"MwStBetrag1\", \"MwStBetrag2\", \"MwStBetrag3\", \"MwStPosSumme1\", "
                       "\"MwStPosSumme2\", \"MwStPosSumme3\" FROM %1 ORDER BY \"GruppeID\", "
                       "\"ID\" LIMIT ?")
                       .arg(d.sql(dm.TBelege)));
    Stmt bedingung(h, QStringLiteral("SELECT \"SkontoProzent\", \"SkontoTage\", \"NettoTage\", "
                                     "\"Bankeinzug\" FROM %1 WHERE \"IDa\" = ?")
                          .arg(d.sql(dm.TZahlungsbedingungen)));
    Stmt satzNr(h, QStringLiteral("SELECT \"FiBuSatzNummer\" FROM %1 WHERE \"ID\" = ?")
                       .arg(d.sql(dm.TMwStSaetze)));
    // Must stay equal to the ExportDatum of varialEngine, since it appears in every record.
    const QDate export_(2025, 12, 31);
    const QString ex = accounting::exports::FormatExportDate(export_);
    const QString firma = zahlFeld(QString::number(kIbmFirma), 3);
    std::vector<QVariant> b, row;
    for (auto _ : state) {
        Result res(state);
        // Both counters begin at 0 in each pass and are raised before use, so the first record has
        // number 1.
        int nr = 0, splitNr = 0;
        belege.bind(1, ibmAnzahl());
        while (belege.step()) {
            belege.read(b);
            const QDate datum = QDate::fromString(b[1].toString(), Qt::ISODate);
            // Shared by the main and the tax record of the invoice: "VX", the company as "007",
            // the invoice's year and month, the export date and a constant.
            const QString kopf = QStringLiteral("VX") + firma +
                                 zahlFeld(datum.toString(QStringLiteral("yyyyMM")), 6) + ex +
                                 QStringLiteral("000001");
            const QDate valuta = datum.addDays(b[7].toInt());
            // The form for an invoice without payment terms. Its 3 and 53 characters match the 56
            // of the filled block below, so the fields after it keep their place.
            QString block = QStringLiteral("000") + QString(53, u' ');
            bedingung.bind(1, b[6]);
            if (bedingung.step()) {
                bedingung.read(row);
                const double sp = row[0].toDouble();
                const int st = row[1].toInt(), nt = row[2].toInt();
                int skonto = 0, netto = 0;
                QString prozent = QStringLiteral("0,00");
                bool ohne = false;
                // With Bankeinzug set, the net days don't come from the term but from the discount
                // days: 10 days at 2 per cent give 10 and 17, and without a percentage the net
                // days are 10, or 7 if there are no discount days. Percentages up to 0.009 count
                // as none.
                if (row[3].toInt() > 0) {
                    netto = sp > 0.009 ? st + 7 : (st > 0 ? st : 7);
                    skonto = sp > 0.009 ? st : 0;
                } else if (sp > 0.009) {
                    // The net date must lie after the discount date. Net days that don't exceed
                    // the discount days are replaced by the discount days plus 7, so 14 and 14
                    // become 14 and 21.
                    skonto = st;
                    netto = nt > st ? nt : st + 7;
                } else if (nt > 0) {
                    netto = nt;
                } else {
                    // Neither a discount nor net days: the blank block stays.
                    ohne = true;
                }
                if (skonto > 0 || sp > 0.009)
                    prozent = QString::asprintf("%1.2f", sp).replace(u'.', u',');
                // The amount open to discount is the sum over the slots; a null sum counts as 0.
                const double faehig = b[10].toDouble() + b[11].toDouble() + b[12].toDouble();
                // The block starts with "999" instead of "000". Both dates count from the value
                // date, and without discount days the discount date is written as zeros.
                if (!ohne)
                    block =
                        QStringLiteral("999") + zahlFeld(QString::number(skonto), 3) +
                        zahlFeld(prozent, 5) + QStringLiteral("00000,00") +
                        zahlFeld(QString::number(netto), 4) +
                        (skonto > 0 ? accounting::exports::FormatExportDate(valuta.addDays(skonto))
                                    : QStringLiteral("000000")) +
                        QStringLiteral("000000") +
                        accounting::exports::FormatExportDate(valuta.addDays(netto)) +
                        varialBetrag(faehig, u'+');
            }
            // Reset here, after the row was copied, whether or not a term was found.
            bedingung.reset();
            // A missing account gives eight blanks; account 10001 gives "00010001".
            const QString konto = zahlFeld(rawKonto(b[5]), 8);
            const QString id = zahlFeld(rawText(b[0]), 11);
            const QString belegDatum = accounting::exports::FormatExportDate(datum);
            const double brutto = b[8].toDouble();
            const QString text = rawText(b[3]) + u' ' + rawText(b[2]) + u' ' + rawText(b[4]);
            // Fields in the record's fixed order. The tax is written as gross less net with a
            // minus sign behind it, and the text is cut or padded to 50 characters. The counter is
            // raised inside the expression, so this must run exactly once per invoice.
            const QString satz =
                kopf + zahlFeld(QString::number(++nr), 5) + QStringLiteral("00000DIV   1") + konto +
                QString(20, u' ') + id + QString(3, u' ') + belegDatum +
                accounting::exports::FormatExportDate(valuta) + QStringLiteral("AR ") +
                QString(6, u' ') + QStringLiteral("RechAus   1 ") + varialBetrag(brutto, u'+') +
                varialBetrag(brutto - b[9].toDouble(), u'-') + QString(15, u' ') +
                QStringLiteral("999") + QString(5, u' ') + QStringLiteral("000,00") +
                QString(93, u' ') + QStringLiteral("000") + QString(67, u' ') +
                textFeld(text + u' ', 50) + QString(73, u' ') + block + QString(115, u' ') + u'J';
            res.add(satz);
            QString steuerNr, mwst, netto;
            // The tax record has room for five rates but an invoice has three slots. The last two,
            // and any slot without a VAT code, are filled with blanks of the same width.
            for (int s = 0; s < 5; ++s) {
                // The test on s comes first, since for s = 3 the index 13 + s would already reach
                // the tax amounts.
                if (s < 3 && !b[13 + s].isNull()) {
                    satzNr.bind(1, b[13 + s]);
                    // The row is read only after a successful step, and only then tested for null.
                    // A missing number becomes an empty text, which zahlFeld turns into three
                    // blanks.
                    const QString nrText = satzNr.step() && (satzNr.read(row), !row[0].isNull())
                                               ? row[0].toString()
                                               : QString();
                    satzNr.reset();
                    steuerNr += zahlFeld(nrText, 3);
                    mwst += varialBetrag(b[16 + s].toDouble(), u'-');
                    netto += varialBetrag(b[19 + s].toDouble(), u'-');
                } else {
                    steuerNr += QString(3, u' ');
                    mwst += QString(15, u' ');
                    netto += QString(15, u' ');
                }
            }
            // One tax record per invoice, so its counter runs level with that of the main records.
            // The numbers of the three codes stand first, then all five tax amounts, then all five
            // net amounts.
            res.add(QString(kopf + zahlFeld(QString::number(++splitNr), 5) +
                            QStringLiteral("000001") + konto + id + QString(3, u' ') + belegDatum +
                            QString(5, u' ') + steuerNr + mwst + netto + QString(157, u' ')));
        }
        belege.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * ibmAnzahl());
}

// The accounting run of the DATEV client: its folder and extension, the CSV mode of accounting.
accounting::fibu::FibuLauf datevLauf(FibuData& d) {
    // Used by the invoice and the payments export alike. Folder and extension must agree with
    // exportDatei, zahlungenDatei and zahlungenBericht, which build the paths under which the
    // results are looked for.
    accounting::fibu::FibuLauf lauf;
    lauf.FibuFormat = 1;
    lauf.FibuFormatZeichen = QStringLiteral("1");
    lauf.FibuVerzeichnis = d.ordner();
    lauf.FibuExtension = QStringLiteral(".1");
    lauf.Csv.CSVMaskieren(2, {{}, QStringLiteral(";"), {}, {}, QStringLiteral(" "), {}});
    return lauf;
}

// The name holds the accounting year and the day of the export. It takes the day from the same
// clock as ExportDatum in exportEngine, so both sides arrive at one path.
QString exportDatei(FibuData& d) {
    return d.ordner() + QStringLiteral("D_2025_") +
           core::Clock::today().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".1");
}

// The export as the program runs it: the waiting invoices' lines into the pending booking file,
// every invoice marked in one transaction, the file put in place.
void exportEngine(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    // The folder has to exist before a file can be opened in it; mkpath also succeeds if it is
    // already there.
    QDir().mkpath(d.ordner());
    QuietDialogs quiet;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    batch::BatchRunner runner(registry, hooks);
    const accounting::fibu::FibuLauf lauf = datevLauf(d);
    accounting::exports::FibuExportAuftrag a;
    a.FibuJahr = 2025;
    a.ExportDatum = core::Clock::today();
    for (auto _ : state) {
        // The job's state and the dialog count are put back before every run, so that one
        // iteration can't affect the check of the next.
        runner.state().JobOk = true;
        quiet.shown = 0;
        const accounting::exports::FibuExportErgebnis e =
            accounting::exports::FibuExport(runner, d.dm(), lauf, a);
        state.PauseTiming();
        // A run counts only if it was booked, took exactly the waiting invoices and showed a
        // single dialog. Anything less would be timed as if it were the whole work.
        if (!e.gebucht || e.neue != exportAnzahl() || quiet.shown != 1)
            state.SkipWithError("run not booked");
        {
            Result res(state);
            // Must come before wartend(), because the statuses set by the run are part of the
            // digest.
            res.set(d.ergebnis(exportDatei(d)));
        }
        // Makes the same invoices wait again, outside the timing.
        d.wartend();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * exportAnzahl());
}

// The same by hand: the waiting invoices read by a prepared statement, their lines formatted
// and written beside the target, every one marked by a prepared update in one transaction, the
// file renamed into place.
void exportRaw(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    QDir().mkpath(d.ordner());
    sqlite3* h = d.handle();
    // ISO dates sort as text in the order of the calendar, so BETWEEN works on them directly. The
    // order by group and number decides the order of lines in the file.
    Stmt belege(h, QStringLiteral("SELECT %1 FROM %2 WHERE \"StatusGruppe\" = 6 AND \"GruppeID\" "
                                  "BETWEEN 4 AND 5 AND \"Belegdatum\" BETWEEN '2025-01-01' AND "
                                  "'2025-12-31' ORDER BY \"GruppeID\", \"ID\"")
                       .arg(RohZeilen::spalten(), d.sql(d.dm().TBelege)));
    // The status in the condition means that only an invoice still waiting is marked. The new
    // values must be those the engine sets, since the digest covers them.
    Stmt markieren(h, QStringLiteral("UPDATE %1 SET \"Status\" = 17, \"StatusGruppe\" = 9 WHERE "
                                     "\"GruppeID\" = 4 AND \"ID\" = ? AND \"Status\" = 15")
                          .arg(d.sql(d.dm().TBelege)));
    RohZeilen roh(d, state);
    // Names the same fourteen fields that RohZeilen writes.
    const QByteArray kopf =
        "Waehrung;Soll_Haben;Umsatz;BU;Gegenkonto;Belegfeld1;Belegfeld2;Datum;Konto;Kostfeld1;"
        "Kostfeld2;Kostmenge;Skonto;Buchungstext\r\n";
    std::vector<QVariant> b;
    for (auto _ : state) {
        const QString ziel = exportDatei(d);
        // Written under a pending name, so the target appears only when it is complete.
        QFile datei(ziel + QStringLiteral(".neu"));
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("file");
        datei.write(kopf);
        // The numbers are collected first and marked later: changing StatusGruppe while a query
        // filtering on it is still running could affect which rows that query visits.
        std::vector<qint64> ids;
        // Spans reading and marking, so both see one state of the invoices.
        exec(h, QStringLiteral("BEGIN"));
        while (belege.step()) {
            belege.read(b);
            roh.zeilen(b,
                       [&datei](const QString& zeile) { datei.write(zeile.toLatin1() + "\r\n"); });
            ids.push_back(b[0].toLongLong());
        }
        // The query is finished before the updates begin.
        belege.reset();
        datei.close();
        for (const qint64 id : ids) {
            markieren.bind(1, id);
            markieren.step();
            markieren.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        // After the commit, so the file stands under its final name only once the marks are
        // stored. The rename needs a free target; ergebnis() removed the file of the previous
        // iteration.
        QFile::rename(ziel + QStringLiteral(".neu"), ziel);
        state.PauseTiming();
        // Guards against a condition or a reset that left some invoices out, which would make this
        // side look faster.
        if (int(ids.size()) != exportAnzahl())
            state.SkipWithError("not every invoice");
        {
            Result res(state);
            res.set(d.ergebnis(ziel));
        }
        d.wartend();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * exportAnzahl());
}

int zahlungAnzahl() {
    return scaledRows(20000, 200);
}

constexpr int kBankKonto = 1200;
constexpr int kVerrechnungsKonto = 4711;
// The discount accounts by slot, in step with kMwSt: VAT code 1 gets 8730.
constexpr int kSkontoKonto[kSlots] = {8730, 8736, 8700};

// The payments of 2025 on the invoices of the set: each allocated to its invoice's open item,
// every third only in part, every fourth with a cash discount; every second also books a
// rest to an account without an open item; every fiftieth is a credit ("GS"). 20,000 payments,
// 30,000 settlements.
class ZahlungenData {
public:
    // The payments are inserted on the first call, which both payments cases make before their
    // timed loop.
    static ZahlungenData& instance() {
        static ZahlungenData data;
        return data;
    }
    FibuData& d() { return d_; }
    // Bound as text in the raw queries. It has to agree with FibuBisDatum in zahlungenEngine and
    // with the day in the file names.
    QString bis() const { return QStringLiteral("2025-12-31"); }
    // Nothing exported yet.
    void offen() {
        // Undoes the marks of a run in both tables, then refreshes the table objects, as the
        // updates went past them.
        for (db::Table* t : {d_.dm().TZahlungen, d_.dm().TZahlungBuchungen})
            exec(d_.handle(), QStringLiteral("UPDATE %1 SET \"FiBuExport\" = 0").arg(d_.sql(t)));
        for (db::Table* t : {d_.dm().TZahlungen, d_.dm().TZahlungBuchungen})
            t->refresh();
    }
    // Both files a side wrote (then none) and every payment's and settlement's mark.
    quint64 ergebnis(const QString& datei, const QString& bericht) {
        std::vector<std::vector<QVariant>> rows;
        // Both files are read, added and removed one after the other; a missing one adds an empty
        // row, so the number of rows stays the same.
        for (const QString& pfad : {datei, bericht}) {
            QFile f(pfad);
            rows.push_back({QVariant(
                QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()))});
            f.close();
            QFile::remove(pfad);
        }
        rows.push_back({QVariant(QString::number(digestOf(
            d_.handle(), QStringLiteral("SELECT \"ID\", \"FiBuExport\" FROM %1 ORDER BY \"ID\"")
                             .arg(d_.sql(d_.dm().TZahlungen)))))});
        // Settlements without an open item have a null there. A payment has at most one of these,
        // so payment and open item together give a definite order.
        rows.push_back({QVariant(QString::number(digestOf(
            d_.handle(), QStringLiteral("SELECT \"ZahlungID\", \"OffenePostenID\", \"FiBuExport\" "
                                        "FROM %1 ORDER BY 1, 2")
                             .arg(d_.sql(d_.dm().TZahlungBuchungen)))))});
        return digestRows(rows);
    }

private:
    // Fetching FibuData first makes sure that the invoices, addresses and VAT codes exist before
    // payments refer to them.
    ZahlungenData() : d_(FibuData::instance()) {
        TDatenModul& dm = d_.dm();
        sqlite3* h = d_.handle();
        exec(h, QStringLiteral("BEGIN"));
        // Adds the discount accounts to the VAT codes that FibuData inserted.
        for (int s = 0; s < kSlots; ++s)
            exec(h, QStringLiteral("UPDATE %1 SET \"FiBuSkontoVK\" = %2 WHERE \"ID\" = %3")
                        .arg(d_.sql(dm.TMwStSaetze))
                        .arg(kSkontoKonto[s])
                        .arg(kMwSt[s]));
        Stmt z(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"AdresseID\", \"Datum\", "
                                 "\"Betrag\", \"KontoID\", \"ZahlungsArtIDa\", \"FiBuExport\") "
                                 "VALUES (?, 'O', ?, ?, ?, ?, ?, 0)")
                      .arg(d_.sql(dm.TZahlungen)));
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Jahr\", \"LfdNr\", "
                                  "\"BelegID\", \"BelegNummer\", \"AdresseID\", \"DebKredKonto\", "
                                  "\"WaehrungIDa\", \"Status\") VALUES (?, 'O', 2025, ?, ?, ?, ?, "
                                  "?, 'EUR', 'E')")
                       .arg(d_.sql(dm.TOffenePosten)));
        Stmt b(h, QStringLiteral("INSERT INTO %1 (\"ZahlungID\", \"OffenePostenID\", \"Datum\", "
                                 "\"Betrag\", \"BetragSkonto\", \"FiBuKonto\", \"FiBuExport\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, 0)")
                      .arg(d_.sql(dm.TZahlungBuchungen)));
        Random r(211);
        for (int i = 0; i < zahlungAnzahl(); ++i) {
            const int id = i + 1;
            const int adresse = 1 + i % kAdressen;
            // Payment i belongs to invoice 10000 + i and starts over if there are more payments
            // than invoices.
            const int beleg = 10000 + i % belegAnzahl();
            const QString datum = QDate(2025, 1, 1).addDays(i % 365).toString(Qt::ISODate);
            // At least 2.00, so that half of it is still a real amount and leaves a remainder of
            // more than a cent.
            const double betrag = (r.below(200000) + 200) / 100.0;
            z.bind(1, id)
                .bind(2, 1000 + adresse)
                .bind(3, datum)
                .bind(4, betrag)
                .bind(5, kBankKonto)
                .bind(6, i % 50 == 0 ? QStringLiteral("GS") : QStringLiteral("UEB"));
            z.step();
            z.reset();
            // The open item takes the payment's number as its own, which is why the settlement
            // below binds the same id twice.
            op.bind(1, id)
                .bind(2, id)
                .bind(3, beleg)
                .bind(4, QString::number(beleg))
                .bind(5, 1000 + adresse)
                .bind(6, 10000 + adresse);
            op.step();
            op.reset();
            // A part payment is half the amount rounded to cents: 12.34 times 50 is 617, which
            // gives 6.17. Otherwise the settlement covers the whole amount.
            const double teil = i % 3 == 0 ? std::round(betrag * 50) / 100.0 : betrag;
            const double skonto = i % 4 == 0 ? (r.below(500) + 1) / 100.0 : 0.0;
            b.bind(1, id).bind(2, id).bind(3, datum).bind(4, teil).bind(5, skonto).bind(6, {});
            b.step();
            b.reset();
            // The additional settlement of 5.00 has a null open item and names its account itself.
            // With 20,000 payments this adds 10,000 rows and makes 30,000.
            if (i % 2 == 0) {
                b.bind(1, id).bind(2, {}).bind(3, datum).bind(4, 5.0).bind(5, 0.0).bind(
                    6, kVerrechnungsKonto);
                b.step();
                b.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // Again the rows bypassed the table objects; the VAT codes are included because their
        // discount accounts changed.
        for (db::Table* t : {dm.TMwStSaetze, dm.TZahlungen, dm.TOffenePosten, dm.TZahlungBuchungen})
            t->refresh();
    }

    FibuData& d_;
};

// The day in the name is the fixed end date of the export, not today's date as in exportDatei, so
// the path stays the same on any day.
QString zahlungenDatei(FibuData& d) {
    return d.ordner() + QStringLiteral("Z_2025_251231.1");
}

QString zahlungenBericht(FibuData& d) {
    return d.ordner() + QStringLiteral("Z_2025_251231.csv");
}

// The payments export as job 124 makes it: both files pending, every payment and settlement
// marked in one transaction, the files put in place.
void zahlungenEngine(benchmark::State& state) {
    ZahlungenData& z = ZahlungenData::instance();
    FibuData& d = z.d();
    QDir().mkpath(d.ordner());
    QuietDialogs quiet;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    batch::BatchRunner runner(registry, hooks);
    const accounting::fibu::FibuLauf lauf = datevLauf(d);
    accounting::exports::FibuZahlungenAuftrag a;
    a.FibuBisDatum = QDate(2025, 12, 31);
    for (auto _ : state) {
        // As in exportEngine, nothing may carry over from the previous run.
        runner.state().JobOk = true;
        quiet.shown = 0;
        const accounting::exports::FibuZahlungenErgebnis e =
            accounting::exports::ExportFibuZahlungen(runner, d.dm(), lauf, a);
        state.PauseTiming();
        // Here a proper run shows no dialog at all, whereas the invoice export shows one.
        if (!e.gebucht || quiet.shown != 0)
            state.SkipWithError("run not booked");
        {
            Result res(state);
            // Digest first, reset after: offen() clears the very marks that the digest covers.
            res.set(z.ergebnis(zahlungenDatei(d), zahlungenBericht(d)));
        }
        z.offen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * zahlungAnzahl());
}

// Two decimals with a comma and no separator between thousands: 1234.5 gives "1234,50".
QString rohBetrag(double betrag) {
    QString s = QString::asprintf("%.2f", betrag);
    s.replace(u'.', u',');
    return s;
}

// An amount with '.' between the thousands and one blank after it, as the report shows it.
QString berichtBetrag(double betrag) {
    // The sign is taken off first and put back at the end; left in place it would count as a
    // digit, and -123.45 would come out as "-.123,45".
    QString s = QString::asprintf("%.2f", std::fabs(betrag));
    s.replace(u'.', u',');
    // Starts in front of the last three digits before the comma and moves left by three.
    // "1234567,80" has 10 characters, so points go in at 4 and 1, giving "1.234.567,80"; "123,45"
    // starts at 0 and gets none.
    for (qsizetype i = s.size() - 6; i > 0; i -= 3)
        s.insert(i, u'.');
    return (betrag < 0 ? QStringLiteral("-") : QString()) + s + u' ';
}

// A null or unreadable date gives an empty text, since an invalid QDate prints as nothing.
QString datevDatum(const QVariant& iso) {
    return QDate::fromString(iso.toString(), Qt::ISODate).toString(QStringLiteral("ddMMyyyy"));
}

// The same by hand: the unexported payments and settlements up to the date read by prepared
// statements in key order, the counter account and document of each payment from its
// settlements' open items, the discount split over the invoice's gross shares, both files
// written beside their targets, every record marked in the same transaction and the files
// renamed into place.
void zahlungenRaw(benchmark::State& state) {
    ZahlungenData& z = ZahlungenData::instance();
    FibuData& d = z.d();
    TDatenModul& dm = d.dm();
    QDir().mkpath(d.ordner());
    sqlite3* h = d.handle();
    Stmt zahlungen(h, QStringLiteral("SELECT \"ID\", \"AdresseID\", \"Datum\", \"Betrag\", "
                                     "\"KontoID\", \"ZahlungsArtIDa\" FROM %1 WHERE "
                                     "\"FiBuExport\" = 0 AND \"Datum\" BETWEEN ? AND ? ORDER BY "
                                     "\"FiBuExport\", \"Datum\", \"ID\"")
                          .arg(d.sql(dm.TZahlungen)));
    // The payment of a settlement, read by key. Its columns stand in another order than in the
    // statement above: the amount is at 2 here and at 3 there.
    Stmt zahlung(h, QStringLiteral("SELECT \"AdresseID\", \"Datum\", \"Betrag\", "
                                   "\"ZahlungsArtIDa\" FROM %1 WHERE \"ID\" = ?")
                        .arg(d.sql(dm.TZahlungen)));
    Stmt buchungen(h, QStringLiteral("SELECT \"ZahlungID\", \"OffenePostenID\", \"Datum\", "
                                     "\"Betrag\", \"BetragSkonto\", \"FiBuKonto\" FROM %1 WHERE "
                                     "\"FiBuExport\" = 0 AND \"Datum\" BETWEEN ? AND ? ORDER BY "
                                     "\"FiBuExport\", \"Datum\", \"ZahlungID\", "
                                     "\"OffenePostenID\"")
                          .arg(d.sql(dm.TZahlungBuchungen)));
    // Takes all settlements of the payment, exported or not, because they are needed to find its
    // counter account.
    Stmt ihreBuchungen(h, QStringLiteral("SELECT \"OffenePostenID\", \"Betrag\" FROM %1 WHERE "
                                         "\"ZahlungID\" = ? ORDER BY \"OffenePostenID\"")
                              .arg(d.sql(dm.TZahlungBuchungen)));
    Stmt posten(h, QStringLiteral("SELECT \"DebKredKonto\", \"BelegID\" FROM %1 WHERE \"ID\" = ?")
                       .arg(d.sql(dm.TOffenePosten)));
    Stmt rechnung(h, QStringLiteral("SELECT \"ID\", \"DebKredKonto\", \"MwStPosSumme1\", "
                                    "\"MwStBetrag1\", \"MwStPosSumme2\", \"MwStBetrag2\", "
                                    "\"BetragBrutto\", \"MwStSatzID1\", \"MwStSatzID2\", "
                                    "\"MwStSatzID3\" FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = ?")
                         .arg(d.sql(dm.TBelege)));
    Stmt skontoKonto(h, QStringLiteral("SELECT \"FiBuSkontoVK\" FROM %1 WHERE \"ID\" = ?")
                            .arg(d.sql(dm.TMwStSaetze)));
    Stmt zMarke(h, QStringLiteral("UPDATE %1 SET \"FiBuExport\" = 1 WHERE \"ID\" = ? AND "
                                  "\"FiBuExport\" = 0")
                       .arg(d.sql(dm.TZahlungen)));
    // IS instead of = because settlements without an open item have null there, and = never
    // matches null.
    Stmt bMarke(h, QStringLiteral("UPDATE %1 SET \"FiBuExport\" = 1 WHERE \"ZahlungID\" = ? AND "
                                  "\"OffenePostenID\" IS ? AND \"FiBuExport\" = 0")
                       .arg(d.sql(dm.TZahlungBuchungen)));
    // The payment's counter account and, when it was allocated whole, its document: from the
    // first of its settlements whose open item is there.
    const auto ausBuchungen = [&](const QVariant& zahlungId, double betrag, QString& gegenkonto,
                                  QString& belegfeld) {
        std::vector<QVariant> b, o;
        ihreBuchungen.bind(1, zahlungId);
        // Ends at the first settlement that yields an account. Null sorts first in SQLite, so a
        // rest without an open item comes up first and is passed over.
        while (gegenkonto.isEmpty() && ihreBuchungen.step()) {
            ihreBuchungen.read(b);
            if (b[0].isNull() || b[0].toLongLong() <= 0 || !zeileLesen(posten, b[0], o))
                continue;
            gegenkonto = rawKonto(o[0]);
            // The document is named only if this settlement covers the payment to within a cent:
            // 10.00 against 10.00 names it, 10.00 against 5.00 leaves it empty.
            if (betrag - b[1].toDouble() < 0.01)
                belegfeld = rawText(o[1]);
        }
        // The loop usually stops with the statement still on a row, so it must be reset before the
        // next payment is bound.
        ihreBuchungen.reset();
    };
    const QByteArray kopf =
        "Waehrung;Soll_Haben;Umsatz;BU;Gegenkonto;Belegfeld1;Belegfeld2;Datum;Konto;Kostfeld1;"
        "Kostfeld2;Kostmenge;Skonto;Buchungstext\r\n";
    const QByteArray berichtKopf =
        "\"Datum\";\"Fibu-Konto\";\"AdressNr.\";\"Betrag\";\"RechNr.\"\r\n";
    // Writes one booking line with the same fourteen fields as the invoice lines; the VAT key
    // stays empty, and the text is the address number with a blank after it.
    const auto zeile = [](QFile& f, QChar vorzeichen, qint64 cent, const QString& gegenkonto,
                          const QString& belegfeld, const QString& datum, const QString& konto,
                          const QString& adresse) {
        f.write(QString(QStringLiteral("EUR;") + vorzeichen + u';' + rohBetrag(cent / 100.0) +
                        QStringLiteral(";;") + gegenkonto + u';' + belegfeld +
                        QStringLiteral(";;") + datum + u';' + konto + QStringLiteral(";;;;;") +
                        adresse + u' ')
                    .toLatin1() +
                "\r\n");
    };
    // `p` serves both loops below with different column orders, and `row` is reused by several
    // lookups, so values needed later are copied out first.
    std::vector<QVariant> p, b, row, r;
    for (auto _ : state) {
        const QString ziel = zahlungenDatei(d), berichtZiel = zahlungenBericht(d);
        QFile datei(ziel + QStringLiteral(".neu")), bericht(berichtZiel + QStringLiteral(".neu"));
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !bericht.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("file");
        bericht.write(berichtKopf);
        datei.write(kopf);
        std::vector<qint64> zIds;
        std::vector<std::pair<qint64, QVariant>> bIds;
        // One transaction covers both queries and all the marks.
        exec(h, QStringLiteral("BEGIN"));
        zahlungen.bind(1, QStringLiteral("2025-01-01")).bind(2, z.bis());
        while (zahlungen.step()) {
            zahlungen.read(p);
            // Noted before the test for credits: a credit gets no payment line but is still marked
            // as exported. Its settlements are handled in the second loop like all others.
            zIds.push_back(p[0].toLongLong());
            if (p[5].toString() == u"GS")
                continue;
            QString gegenkonto, belegfeld;
            ausBuchungen(p[0], p[3].toDouble(), gegenkonto, belegfeld);
            zeile(datei, u'+', accounting::exports::toCents(p[3].toDouble()), gegenkonto, belegfeld,
                  datevDatum(p[2]), rawKonto(p[4]), rawText(p[1]));
        }
        zahlungen.reset();
        buchungen.bind(1, QStringLiteral("2025-01-01")).bind(2, z.bis());
        while (buchungen.step()) {
            buchungen.read(b);
            // A settlement without its payment is neither written nor marked.
            if (!zeileLesen(zahlung, b[0], p))
                continue;
            const QString adresse = rawText(p[0]);
            // A rest booked to an account of its own. Payment 5 was allocated whole to invoice
            // 10004 and gives "EUR;-;5,00;;10005;10004;;05012025;4711;;;;;1005 ".
            if (b[1].isNull()) {
                QString gegenkonto, belegfeld;
                ausBuchungen(b[0], p[2].toDouble(), gegenkonto, belegfeld);
                zeile(datei, u'-', accounting::exports::toCents(b[3].toDouble() + b[4].toDouble()),
                      gegenkonto, belegfeld, datevDatum(b[2]), rawKonto(b[5]), adresse);
                bIds.emplace_back(b[0].toLongLong(), b[1]);
                continue;
            }
            const double skonto = b[4].toDouble();
            // The small allowance keeps a difference of exactly one cent from being missed when
            // floating point puts it just under 0.01.
            const bool teil = p[2].toDouble() - b[3].toDouble() >= 0.01 - 1e-9;
            // A settlement that covers its payment without a discount writes nothing more, since
            // the payment line already says it all; it is still marked at the end of the loop.
            if (skonto > 0.009 || teil) {
                if (!zeileLesen(posten, b[1], row))
                    state.SkipWithError("open item");
                // Account and document are copied here because the loop over the slots reads the
                // discount accounts into the same row.
                QString gegenkonto = rawKonto(row[0]);
                const QString belegId = rawText(row[1]);
                if (skonto > 0.009) {
                    if (!zeileLesen(rechnung, row[1], r))
                        state.SkipWithError("invoice");
                    const double brutto = r[6].toDouble();
                    // The discount is divided by each slot's share of the gross amount, and the
                    // third slot takes what is left, so that the parts add up. With 300 gross, 100
                    // in each slot and 1.00 discount, the first two get 0.33 and the third 0.34.
                    const qint64 c1 = accounting::exports::toCents(
                        (r[2].toDouble() + r[3].toDouble()) / brutto * skonto);
                    const qint64 c2 = accounting::exports::toCents(
                        (r[4].toDouble() + r[5].toDouble()) / brutto * skonto);
                    const qint64 c3 =
                        accounting::exports::toCents(skonto - c1 / 100.0 - c2 / 100.0);
                    // The invoice's account replaces that of the open item, in the discount lines
                    // and in the report line below.
                    gegenkonto = rawKonto(r[1]);
                    const qint64 teile[kSlots] = {c1, c2, c3};
                    // All three slots get a line, even if a share is 0, each with the discount
                    // account of its VAT code.
                    for (int s = 0; s < kSlots; ++s) {
                        if (!zeileLesen(skontoKonto, r[7 + s], row))
                            state.SkipWithError("vat");
                        zeile(datei, u'+', teile[s], gegenkonto, rawText(r[0]), datevDatum(p[1]),
                              rawKonto(row[0]), adresse);
                    }
                }
                // Only part payments go into the report, with the amount allocated to the item,
                // not that of the payment.
                if (teil)
                    bericht.write(QString(u'"' +
                                          QDate::fromString(p[1].toString(), Qt::ISODate)
                                              .toString(QStringLiteral("dd.MM.yyyy")) +
                                          QStringLiteral("\";\"") + gegenkonto +
                                          QStringLiteral("\";\"") + adresse +
                                          QStringLiteral("\";\"") + berichtBetrag(b[3].toDouble()) +
                                          QStringLiteral("\";\"") + belegId + u'"')
                                      .toLatin1() +
                                  "\r\n");
            }
            bIds.emplace_back(b[0].toLongLong(), b[1]);
        }
        // Both queries are finished before the marks change the column they filter on.
        buchungen.reset();
        datei.close();
        bericht.close();
        // The pairs identify the settlements; a null open item is passed on as null and matched by
        // IS.
        for (const auto& [zahlungId, postenId] : bIds) {
            bMarke.bind(1, zahlungId).bind(2, postenId);
            bMarke.step();
            bMarke.reset();
        }
        for (const qint64 id : zIds) {
            zMarke.bind(1, id);
            zMarke.step();
            zMarke.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        // As in exportRaw, the files move to their names after the commit, and ergebnis() has to
        // have removed the earlier ones.
        QFile::rename(ziel + QStringLiteral(".neu"), ziel);
        QFile::rename(berichtZiel + QStringLiteral(".neu"), berichtZiel);
        state.PauseTiming();
        // Credits are in this count too, so it must equal the full number of payments.
        if (int(zIds.size()) != zahlungAnzahl())
            state.SkipWithError("not every payment");
        {
            Result res(state);
            res.set(z.ergebnis(ziel, berichtZiel));
        }
        z.offen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * zahlungAnzahl());
}

}  // namespace

// Builds the invoices ahead of the cases. The payments are left to the first case that needs them.
void prepareFibuData() {
    FibuData::instance();
}

void registerFibuCases() {
    using benchmark::kMillisecond;
    // Engine sides first, raw sides second, under the same names; a new case needs an entry in
    // both lists.
    registerPairs({{"81_fibu_lines", linesEngine, kMillisecond},
                   {"82_fibu_ibm", ibmEngine, kMillisecond},
                   {"83_fibu_varial", varialEngine, kMillisecond},
                   {"84_fibu_export", exportEngine, kMillisecond},
                   {"85_fibu_zahlungen", zahlungenEngine, kMillisecond}},
                  {{"81_fibu_lines", linesRaw, kMillisecond},
                   {"82_fibu_ibm", ibmRaw, kMillisecond},
                   {"83_fibu_varial", varialRaw, kMillisecond},
                   {"84_fibu_export", exportRaw, kMillisecond},
                   {"85_fibu_zahlungen", zahlungenRaw, kMillisecond}});
}

}  // namespace vx::bench
