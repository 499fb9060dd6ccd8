// DATEV booking lines: 20,000 invoices with three VAT slots each, every line built by the line
// builder over the invoice positioned on a job's own cursor (terms, currency, address and VAT
// code looked up by key for each line), against prepared statements that look up the same rows
// and format the same lines by hand.

#include "accounting/fibu/FibuSatz.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/OwnCursor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerFibuCases();
void prepareFibuData();

namespace {

constexpr int kAdressen = 100;
constexpr int kSlots = 3;
const int kMwSt[kSlots] = {1, 2, 3};
const int kKonto[kSlots] = {8300, 8400, 8200};
const int kSchluessel[kSlots] = {2, 3, 0};

int belegAnzahl() {
    return scaledRows(20000, 200);
}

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
    FibuData() : client_({}) {
        TDatenModul& d = dm();
        d.Mandant.WaehrungIDa = QStringLiteral("EUR");
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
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
        Stmt b(h, QStringLiteral(
                      "INSERT INTO %1 (\"GruppeID\", \"ID\", \"Typ\", \"ArtID\", \"Belegdatum\", "
                      "\"AdresseID\", \"Matchcode\", \"Zeile2\", \"DebKredKonto\", "
                      "\"WaehrungIDa\", \"ZahlungsbedingungIDa\", \"FiBuZone\", "
                      "\"MwStPosSumme1\", \"MwStBetrag1\", \"MwStPosSumme2\", \"MwStBetrag2\", "
                      "\"MwStPosSumme3\", \"MwStBetrag3\") VALUES (4, ?, 1, 4, ?, ?, ?, ?, ?, "
                      "'EUR', 'VK', 0, ?, ?, ?, ?, ?, ?)")
                      .arg(sql(d.TBelege)));
        Random r(119);
        for (int i = 0; i < belegAnzahl(); ++i) {
            const int adresse = 1 + i % kAdressen;
            b.bind(1, 10000 + i)
                .bind(2, QDate(2025, 1, 1).addDays(i % 365).toString(Qt::ISODate))
                .bind(3, 1000 + adresse)
                .bind(4, QStringLiteral("KUNDE%1").arg(adresse))
                .bind(5, QStringLiteral("Kunde; Nummer %1 GmbH").arg(adresse))
                .bind(6, 10000 + adresse);
            for (int s = 0; s < kSlots; ++s) {
                const double netto = (r.below(100000) + 1) / 100.0;
                b.bind(7 + 2 * s, netto)
                    .bind(8 + 2 * s, netto * (s == 0   ? 0.07
                                              : s == 1 ? 0.19
                                                       : 0));
            }
            b.step();
            b.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        for (db::Table* t :
             {d.TMwStSaetze, d.TWaehrungen, d.TZahlungsbedingungen, d.TAdressen, d.TBelege})
            t->refresh();
    }
    BenchClient client_;
};

// Every invoice on a cursor of the job's own, a line for each slot from the builder.
void linesEngine(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*d.dm().TBelege);
    accounting::fibu::FibuLauf lauf;
    lauf.FibuFormat = 1;
    lauf.Csv.CSVMaskieren(2, {{}, QStringLiteral(";"), {}, {}, QStringLiteral(" "), {}});
    accounting::fibu::FibuSatzKontext k(d.dm(), lauf);
    k.fibu = {};
    k.Sorvanta = false;
    k.beleg = belege.get();
    accounting::fibu::FibuSatzBauer bauer(k);
    QString satz;
    for (auto _ : state) {
        Result res(state);
        // An export reads its records in one transaction, as it marks them in one.
        db::Transaction tx(*d.dm().database());
        for (belege->first(); !belege->eof(); belege->next())
            for (int s = 0; s < kSlots; ++s) {
                accounting::fibu::FibuSatzArt a;
                a.Art = 1;
                a.Slot = QChar(u'1' + s);
                a.MwStSatzID = kMwSt[s];
                if (!bauer.GetFibuSatz(satz, a))
                    state.SkipWithError("line not built");
                res.add(satz);
            }
        tx.commit();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * belegAnzahl() * kSlots);
}

QString rawText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString rawKonto(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
}

// The same lines by hand: the invoices in key order, the terms, currency, address and VAT code
// of each line by key, the texts stripped of the separator, the amount with a decimal comma.
void linesRaw(benchmark::State& state) {
    FibuData& d = FibuData::instance();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.handle();
    Stmt belege(h, QStringLiteral("SELECT \"ID\", \"Belegdatum\", \"AdresseID\", \"Matchcode\", "
                                  "\"Zeile2\", \"DebKredKonto\", \"WaehrungIDa\", "
                                  "\"ZahlungsbedingungIDa\", \"MwStPosSumme1\", \"MwStBetrag1\", "
                                  "\"MwStPosSumme2\", \"MwStBetrag2\", \"MwStPosSumme3\", "
                                  "\"MwStBetrag3\" FROM %1 ORDER BY \"GruppeID\", \"ID\"")
                       .arg(d.sql(dm.TBelege)));
    Stmt bedingung(h, QStringLiteral("SELECT \"SkontoProzent\" FROM %1 WHERE \"IDa\" = ?")
                          .arg(d.sql(dm.TZahlungsbedingungen)));
    Stmt waehrung(h, QStringLiteral("SELECT \"InternationalIDa\" FROM %1 WHERE \"IDa\" = ?")
                         .arg(d.sql(dm.TWaehrungen)));
    Stmt adresse(h, QStringLiteral("SELECT \"LandIDa\", \"FibuSonderkontoVK\" FROM %1 WHERE "
                                   "\"ID\" = ?")
                        .arg(d.sql(dm.TAdressen)));
    Stmt mwst(h, QStringLiteral("SELECT \"AbDatum\", \"FiBuKontoVK\", \"FiBuKontoVKBU\" FROM %1 "
                                "WHERE \"ID\" = ?")
                     .arg(d.sql(dm.TMwStSaetze)));
    std::vector<QVariant> b, row;
    const auto eins = [&row](Stmt& s, const QVariant& key) {
        s.bind(1, key);
        const bool da = s.step();
        if (da)
            s.read(row);
        s.reset();
        return da;
    };
    for (auto _ : state) {
        Result res(state);
        while (belege.step()) {
            belege.read(b);
            const QDate datum = QDate::fromString(b[1].toString(), Qt::ISODate);
            QString text = rawText(b[3]) + u' ' + rawText(b[2]) + u' ' + rawText(b[4]);
            text.remove(u';');
            text.truncate(30);
            for (int s = 0; s < kSlots; ++s) {
                eins(bedingung, b[7]);
                if (!eins(waehrung, b[6]))
                    state.SkipWithError("currency");
                const QString international = rawText(row[0]);
                if (!eins(adresse, b[2]) || rawText(row[0]).isEmpty())
                    state.SkipWithError("address");
                const QString sonder = rawKonto(row[1]);
                QString gegenkonto = sonder, bu;
                if (gegenkonto.isEmpty()) {
                    if (!eins(mwst, kMwSt[s]))
                        state.SkipWithError("vat");
                    gegenkonto = rawKonto(row[1]);
                    bu = rawText(row[2]);
                }
                const double betrag = b[8 + 2 * s].toDouble() + b[9 + 2 * s].toDouble();
                QString umsatz = QString::asprintf("%12.2f", betrag).trimmed();
                umsatz.replace(u'.', u',');
                const QString konto = rawKonto(b[5]);
                const QString zeile =
                    international + u';' + u'+' + u';' + umsatz + u';' + bu + u';' + gegenkonto +
                    u';' + rawText(b[0]) + u';' + u';' +
                    datum.toString(QStringLiteral("ddMMyyyy")) + u';' + konto +
                    QStringLiteral(";;;;;") +
                    (konto.isEmpty() || gegenkonto.isEmpty()
                         ? QStringLiteral("===== ") + rawText(b[2]) + QStringLiteral(" =====")
                         : text);
                res.add(zeile);
            }
        }
        belege.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * belegAnzahl() * kSlots);
}

}  // namespace

void prepareFibuData() {
    FibuData::instance();
}

void registerFibuCases() {
    using benchmark::kMillisecond;
    registerPairs({{"80_fibu_lines", linesEngine, kMillisecond}},
                  {{"80_fibu_lines", linesRaw, kMillisecond}});
}

}  // namespace vx::bench
