// A debit run: 10,000 marked receivables of 2,000 addresses with two bank connections each
// (the second released for debits), every item checked and written into a DTAUS file, against
// statements that read the same rows and C++ that lays out the same records. Both files must be
// byte-equal.

#include "accounting/banking/ExportDTAus.h"
#include "accounting/export/ExportRun.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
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

void registerBankingCases();
void prepareBankingData();

namespace {

constexpr int kPosten = 10000;
constexpr int kAdressen = 2000;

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

    accounting::banking::DTAusAuftrag auftrag() const {
        accounting::banking::DTAusAuftrag a;
        a.firmenBank.Blz = QStringLiteral("37040044");
        a.firmenBank.KontoNr = QStringLiteral("532013000");
        a.firmenBank.Empfaenger = QStringLiteral("Muster GmbH");
        return a;
    }

    // The file a side wrote, then none.
    quint64 datei(const QString& path) {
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
            a.bind(1, i).bind(2, QStringLiteral("Müller %1").arg(i)).bind(3, 1 + i % 3);
            a.bind(4, i % 2).bind(5, i % 10 == 0 ? 1 : 0);
            a.step();
            a.reset();
            for (int k = 0; k < 2; ++k) {
                b.bind(1, 2 * i + k).bind(2, i).bind(3, QStringLiteral("GIRO"));
                b.bind(4, QStringLiteral("Inhaber %1 %2").arg(i).arg(k));
                b.bind(5, QString::number(1000000 + i * 7 + k));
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
            const double betrag = 10 + (i % 997) * 1.25;
            o.bind(1, i + 1).bind(2, 1 + i / 5).bind(3, QString::number(100000 + i));
            o.bind(4, QDate(2024, 1, 1).addDays(i % 30).toString(Qt::ISODate));
            o.bind(5, betrag).bind(6, i % 50 == 0 ? betrag : 0.0).bind(7, betrag);
            o.step();
            o.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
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
        run.finish(*d.dm().database(), [] { return true; });
        state.PauseTiming();
        if (!l.JobAktiv || quiet.shown)
            state.SkipWithError("run stopped");
        const quint64 digest = d.datei(l.ExportDatei);
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// The twin's records.
std::string n(std::string v, size_t w) {
    std::string s;
    for (char c : v)
        if (c != ' ')
            s += c;
    if (s.size() >= w)
        return s.substr(s.size() - w);
    return std::string(w - s.size(), '0') + s;
}
std::string t(const std::string& v, size_t w) {
    return v.size() >= w ? v.substr(0, w) : v + std::string(w - v.size(), ' ');
}
std::string z(long long v, int w) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", w, v);
    return n(b, size_t(w));
}
void pad(std::string& s) {
    if (s.size() % 128)
        s += std::string(128 - s.size() % 128, ' ');
}
long long zahl(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c != ' ')
            d += c;
    return std::stoll(d);
}
std::string latin(const QVariant& v) {
    return v.toString().toLatin1().toStdString();
}

struct Tx {
    int adresse = 0, anzahl = 0, art = 0;
    std::string blz, konto, name, einzel;
    std::vector<std::string> zwecke;
    long long cents = 0;
};

// The same run by hand: plain reads of the items, addresses and connections, the checks and
// the records in C++.
void dtausRaw(benchmark::State& state) {
    BankingData& d = BankingData::instance();
    sqlite3* h = d.handle();
    Stmt items(h, QStringLiteral("SELECT \"ID\", \"AdresseID\", \"BelegNummer\", \"BelegDatum\", "
                                 "\"AbbuchenBetrag\", \"Betrag\", \"Gebuehren\", "
                                 "\"BisherBezahlt\", \"BisherBezahltSkonto\", "
                                 "\"BankverbindungID\" FROM %1 WHERE \"OPArt\" = 'O' AND "
                                 "\"Abbuchen\" <> 0 AND \"MahnStatus\" = 'B' ORDER BY \"ID\"")
                      .arg(d.tabelle(d.dm().TOffenePosten)));
    Stmt adresse(h, QStringLiteral("SELECT \"LastschriftArt\", \"SammelAbbuchung\", "
                                   "\"SammelAbbuchungListe\" FROM %1 WHERE \"ID\" = ?")
                        .arg(d.tabelle(d.dm().TAdressen)));
    Stmt konten(h, QStringLiteral("SELECT \"Empfaenger\", \"KontoNr\", \"Blz\", "
                                  "\"AktivLastschrift\", \"BankArtIDa\" FROM %1 WHERE "
                                  "\"AdresseID\" = ? ORDER BY \"Empfaenger\", \"ID\"")
                       .arg(d.tabelle(d.dm().TBankverbindungen)));
    std::vector<QVariant> row, a, k;
    const accounting::banking::DTAusAuftrag auf = d.auftrag();
    const std::string fBlz = n(latin(auf.firmenBank.Blz), 8);
    const std::string fKonto = n(latin(auf.firmenBank.KontoNr), 10);
    const std::string fName = t(latin(auf.firmenBank.Empfaenger), 27);
    const QString pfad = d.ordner() + QStringLiteral("/O_") +
                         core::Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral(".DTA");
    for (auto _ : state) {
        std::string out = "0128ALK" + fBlz + "00000000" + fName +
                          core::Clock::today().toString(QStringLiteral("ddMMyy")).toStdString() +
                          std::string(4, ' ') + fKonto + std::string(57, ' ') + "1";
        long long satzAnzahl = 0, summe = 0, sKonto = 0, sBlz = 0;
        Tx tx;
        bool sammel = false, liste = false;
        int art = 0, letzte = 0;
        std::string kBlz, kKonto, kName;
        const auto schreiben = [&] {
            const int teile = int(std::min<size_t>(tx.zwecke.size() - 1, 15));
            std::string c(1, '0');
            c += z(187 + 29 * teile, 3) + "C00000000" + n(tx.blz, 8) + n(tx.konto, 10) + "0" +
                 z(tx.adresse, 11) + "0" + (tx.art == 2 ? "04" : "05") + "000 00000000000" + fBlz +
                 fKonto + z(tx.cents, 11) + "   " + t(tx.name, 27) + std::string(8, ' ') + fName +
                 t(tx.anzahl == 1 ? tx.einzel : tx.zwecke[0], 27) + "1  " + z(teile, 2);
            for (int i = 1; i <= teile; ++i) {
                if (i >= 3 && (i - 3) % 4 == 0)
                    pad(c);
                c += "02" + t(tx.zwecke[size_t(i)], 27);
            }
            pad(c);
            out += c;
            ++satzAnzahl;
            summe += tx.cents;
            sKonto += zahl(tx.konto);
            sBlz += zahl(tx.blz);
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
            const double offen =
                row[5].toDouble() + row[6].toDouble() - row[7].toDouble() - row[8].toDouble();
            if (offen <= 0.0009)
                continue;
            const std::string beleg = latin(row[2]);
            const std::string datum = latin(row[3]);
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
            tx.cents += std::llround(betrag * 100);
            ++tx.anzahl;
            if (tx.zwecke.empty())
                tx.zwecke.push_back("RE " + beleg);
            else if (liste)
                tx.zwecke[0] = "ABBUCHUNG NACH AUFSTELLUNG";
            else if (tx.zwecke.back().size() + beleg.size() + 2 <= 27)
                tx.zwecke.back() += ", " + beleg;
            else
                tx.zwecke.push_back(beleg);
        }
        items.reset();
        if (tx.anzahl > 0)
            schreiben();
        out += "0128E" + std::string(5, ' ') + z(satzAnzahl, 7) + std::string(13, '0') +
               z(sKonto, 17) + z(sBlz, 17) + z(summe, 13) + std::string(51, ' ');
        QDir().mkpath(d.ordner());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(out.data(), qint64(out.size()));
        f.close();
        setResultUntimed(state, [&] { return d.datei(pfad); });
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

}  // namespace

void prepareBankingData() {
    BankingData::instance();
}

void registerBankingCases() {
    using benchmark::kMillisecond;
    registerPairs({{"80_banking_dtaus_debit_run", dtausEngine, kMillisecond}},
                  {{"80_banking_dtaus_debit_run", dtausRaw, kMillisecond}});
}

}  // namespace vx::bench
