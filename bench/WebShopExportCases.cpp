// The shop's article export of 20,000 waiting articles, each in one or two categories: the
// default form "ExArtShop" run by job 42 over the articles on "ShopIdx", written into the export
// file without a printer, then job 163 booking what the form wrote. The twin reads the same
// articles with one range query, writes the same CSV by hand and books them with one UPDATE of
// the booked list. Both sides' results are the file's bytes and every article's shop state,
// taken after each side's last round; the states are put back outside the measured time.

#include "articles/exports/ShopJobs.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "printforms/DefaultForms.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/PrintJobs.h"
#include "shipping/webshop/TDatenModulWebShop.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace vx::bench {

// Times the article export and its booking through the program's own batch jobs, and the same work
// done by hand in SQL. ShopExportData is built once and holds the client, the shop tables, the job
// runner and a temporary folder with one CSV file per side. Before each round waitAgain() puts the
// articles back to waiting and deletes both files. The round then writes the file first and books
// afterwards, since the booking depends on what was written. digest() joins the file's bytes and
// the articles' states into one number, so both the text format and the booked values have to
// agree.
void registerWebShopExportCases();
void prepareWebShopExportData();

namespace {

// Categories are numbered 1 to 40; fill() folds its links into this range.
constexpr int kKategorien = 40;
// Ends up in ShopExportID on both sides and is part of the digest, so the two must use the same
// number.
constexpr int kExportNummer = 1;

int articleCount() {
    return scaledRows(20000, 500);
}

class ShopExportData {
public:
    // If the constructor throws, the static stays unbuilt and the next call tries again from the
    // start.
    static ShopExportData& instance() {
        static ShopExportData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    const QString& artikel() const { return artikel_; }
    // A file of its own per side, "engine.csv" and "raw.csv", so neither case can overwrite the
    // other's result.
    QString file(const char* side) const {
        return dir_.filePath(QString::fromLatin1(side) + QStringLiteral(".csv"));
    }
    printforms::DocumentPrinting& printing() { return *printing_; }
    articles::ShopJobs& jobs() { return jobs_; }
    batch::BatchRunner& runner() { return runner_; }

    // Every article waiting for export again, as before the first round.
    void waitAgain() {
        // Resets the articles whatever their Shop value is, including those booked out of the shop
        // by the round before.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"ShopStatus\" = 5, \"ShopStatusA\" = 0, "
                                      "\"ShopExportID\" = NULL")
                           .arg(artikel()));
        // The update above went past the engine, so its article table is told to read again.
        dm().TArtikel->refresh();
        // Without the old files, a round that writes nothing cannot pass with the bytes of an
        // earlier one.
        QFile::remove(file("engine"));
        QFile::remove(file("raw"));
    }
    // The file's bytes and every article's shop state.
    quint64 digest(const char* side) const {
        // A file that cannot be opened counts as empty bytes, which changes the number instead of
        // stopping the run.
        QFile f(file(side));
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const quint64 states =
            digestOf(handle(), QStringLiteral("SELECT \"IDa\", \"ShopStatus\", \"ShopStatusA\", "
                                              "\"ShopExportID\" FROM %1 ORDER BY \"IDa\"")
                                   .arg(artikel()));
        // Text and states enter as two values of one row, so a difference in either shows in the
        // result.
        return digestRows({{QVariant(bytes), QVariant(states)}});
    }

private:
    ShopExportData()
        : client_("WebShop=1"),
          shop_(client_.dm()),
          jobs_(client_.dm()),
          runner_(registry_, hooks_) {
        // Checked before anything else is set up, because the export files are placed in this
        // folder.
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        TDatenModul& d = dm();
        artikel_ = client_.sqlName(d.TArtikel);
        // The shop's tables are named and opened before fill() asks for their SQL names.
        shop_.setDatabaseNames(d);
        shop_.openTables(d);
        // Creates the forms, among them the "ExArtShop" that exportEngine looks for; the refresh
        // lets the table show them.
        printforms::createDefaultForms(*d.TFormulare);
        d.TFormulare->refresh();
        // No printer: the export file needs none. The machine's queue list is no part of it.
        printforms::DeviceSources sources = printforms::programDeviceSources(d);
        sources.installed = [] { return QStringList(); };
        printing_ = std::make_unique<printforms::DocumentPrinting>(d, sources);
        // As the program's assembly wires them: the shop's tables and the booked snapshot.
        printing_->setModuleTables([this](const QString& c) -> db::Table* {
            // The names are compared without regard to case. A table that is not one of the two
            // gives a null pointer.
            if (c.compare(u"TKategorien", Qt::CaseInsensitive) == 0)
                return shop_.TKategorien.get();
            if (c.compare(u"TArtikelKategorien", Qt::CaseInsensitive) == 0)
                return shop_.TArtikelKategorien.get();
            return nullptr;
        });
        // Links the two jobs: articles the form reports as exported go to jobs_, whose list the
        // booking uses.
        printing_->setShopArticleExported([this](db::Table& a) { jobs_.MerkeExportiert(a); });
        printJobs_ = std::make_unique<printforms::PrintJobs>(d, *printing_);
        // The client needs no employee records: any number is accepted.
        hooks_.employeeExists = [](int) { return true; };
        // Both sets of jobs have to be registered, or run() could not start the form or the
        // booking.
        if (!printJobs_->registerJobs(registry_) || !articles::registerShopJobs(registry_, jobs_))
            throw std::runtime_error("jobs not registered");
        // Last, because it writes into the tables opened above.
        fill();
    }

    void fill() {
        sqlite3* h = handle();
        // One transaction for the whole data set, as a commit per row would make the preparation
        // slow.
        exec(h, QStringLiteral("BEGIN"));
        Stmt kat(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Bezeichnung\", \"Tiefe\", "
                                   "\"Pfad\", \"Position\", \"Aktiv\") VALUES (?, ?, 0, ?, ?, 1)")
                        .arg(client_.sqlName(shop_.TKategorien.get())));
        for (int k = 1; k <= kKategorien; ++k) {
            // The ID serves as path and position too: category 7 has the path "7" and the position
            // 7 at depth 0.
            kat.bind(1, k)
                .bind(2, QStringLiteral("Kategorie %1").arg(k))
                .bind(3, QString::number(k))
                .bind(4, k);
            kat.step();
            kat.reset();
        }
        Stmt art(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"SuchBegriff\", "
                                   "\"Shop\", \"ShopStatus\", \"ShopStatusA\", \"VKBrutto\", "
                                   "\"InhaltMenge\", \"GrundpreisEinheit\") VALUES (?, ?, ?, ?, "
                                   "5, 0, ?, 1, 1)")
                        .arg(artikel()));
        Stmt link(h, QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"KategorieID\") VALUES "
                                    "(?, ?)")
                         .arg(client_.sqlName(shop_.TArtikelKategorien.get())));
        for (int i = 1; i <= articleCount(); ++i) {
            // Six digits with leading zeros, so that text order equals number order: S000009 comes
            // before S000010. The twin sorts by this column.
            const QString ida = QStringLiteral("S%1").arg(i, 6, 10, QChar(u'0'));
            // Every 25th leaves the shop: the booking removes it there.
            art.bind(1, ida)
                .bind(2, i % 7 ? QStringLiteral("Artikel %1").arg(i)
                               : QStringLiteral("Artikel \"%1\"").arg(i))
                .bind(3, QStringLiteral("ARTIKEL %1").arg(i))
                .bind(4, i % 25 ? 1 : 0)
                .bind(5, (100 + (i * 37) % 90000) / 100.0);
            art.step();
            art.reset();
            // Even articles get one category, odd ones two. Article 1 is linked to 2 and 15; the
            // offset of 13 keeps the pair different even where the count wraps at 40.
            for (int k = 0; k <= i % 2; ++k) {
                link.bind(1, ida).bind(2, 1 + (i + k * 13) % kKategorien);
                link.step();
                link.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // These rows were inserted past the engine, so the three tables have to read again.
        dm().TArtikel->refresh();
        shop_.TKategorien->refresh();
        shop_.TArtikelKategorien->refresh();
    }

    QuietDialogs quiet_;
    // Stands before shop_ and jobs_, which are built from client_.dm(), and so outlives them. In
    // the same way registry_ and hooks_ stand before runner_.
    BenchClient client_;
    QTemporaryDir dir_;
    shipping::webshop::TDatenModulWebShop shop_;
    articles::ShopJobs jobs_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    batch::BatchRunner runner_;
    std::unique_ptr<printforms::DocumentPrinting> printing_;
    std::unique_ptr<printforms::PrintJobs> printJobs_;
    QString artikel_;
};

// Runs one job to its end and returns its success. An action the runner does not accept returns
// false before any state is set.
bool run(batch::BatchRunner& runner, int aktion, int maximum, int slot) {
    if (!runner.SetAktion(qint16(aktion)))
        return false;
    runner.state().PresetMax = maximum;
    runner.state().PrinterSlot = qint16(slot);
    runner.Execute();
    return runner.state().JobOk;
}

// As the article list's export runs it once the form is chosen: the waiting articles on
// "ShopIdx", the form into the settings' file, then the booking under the log record.
void exportEngine(benchmark::State& state) {
    ShopExportData& d = ShopExportData::instance();
    TDatenModul& dm = d.dm();
    db::Table& a = *dm.TArtikel;
    for (auto _ : state) {
        state.PauseTiming();
        d.waitAgain();
        state.ResumeTiming();
        a.setIndexName(QStringLiteral("ShopIdx"));
        // Restricts the cursor to ShopStatus 5, the waiting articles; the twin's WHERE clause
        // makes the same choice.
        a.setRange({5}, {5});
        a.first();
        // Counted while the range is set, and handed to the form's job as its maximum.
        const int anzahl = int(a.recordCount());
        if (!dm.TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("ExArtShop")}))
            state.SkipWithError("no form ExArtShop");
        printforms::EngineState& e = d.printing().engine();
        // The output settings belong to the shared engine state and have to be in place before the
        // job starts.
        e.PresetOutputFile = d.file("engine");
        e.PresetOverwrite = true;
        e.TextFileMode = true;
        e.FormTableNumber = 20;
        // Drops the previous round's list, so that only what this round's form reports is booked.
        d.jobs().Exportiert.clear();
        const bool written = run(d.runner(), printforms::kAktionFormularDrucken, anzahl, -1);
        d.jobs().ShopExportNummer = kExportNummer;
        // If the form failed, the booking is not started and the articles keep waiting.
        const bool booked = written && run(d.runner(), articles::kAktionShopExportBuchen, -1, -1);
        // Lifts the range only after the booking, because both jobs run while the cursor is
        // restricted.
        a.cancelRange();
        a.setIndexName(QString());
        if (!booked)
            state.SkipWithError("the export did not complete");
    }
    Result res(state, false);
    res.set(d.digest("engine"));
}

// "Spaten "Profi"" as the export form quotes a text value.
QByteArray quoted(const QString& s) {
    QString q = s;
    // Inner marks are doubled before the outer ones are added: Artikel "7" becomes "Artikel
    // ""7""".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + q.toLatin1() + '"';
}

QByteArray price(double value) {
    // Two decimals and a comma whatever the machine's locale: 1.37 becomes 1,37.
    return QByteArray::number(value, 'f', 2).replace('.', ',');
}

void exportRaw(benchmark::State& state) {
    ShopExportData& d = ShopExportData::instance();
    sqlite3* h = d.handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.waitAgain();
        state.ResumeTiming();
        // The heading and the line ends are part of the compared bytes.
        QByteArray out("Artikel;Bezeichnung;Preis;Status\r\n");
        QStringList booked;
        {
            Stmt s(h, QStringLiteral("SELECT \"IDa\", \"Bezeichnung\", \"VKBrutto\", "
                                     "\"ShopStatusA\" FROM %1 WHERE \"ShopStatus\" = 5 ORDER BY "
                                     "\"IDa\"")
                          .arg(d.artikel()));
            std::vector<QVariant> row;
            while (s.step()) {
                s.read(row);
                const QString ida = row[0].toString();
                // Article 1 gives "S000001";"Artikel 1";1,37;0 with the state as it was before
                // booking.
                out += quoted(ida) + ';' + quoted(row[1].toString()) + ';' +
                       price(row[2].toDouble()) + ';' + QByteArray::number(row[3].toInt()) + "\r\n";
                // Kept so that exactly the written articles are booked.
                booked << ida;
            }
        }
        QFile f(d.file("raw"));
        if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
            state.SkipWithError("file not written");
        // Closing flushes the buffered bytes, so that work stays inside the measured time and the
        // digest finds a complete file.
        f.close();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // The temporary table lives as long as the connection. Later rounds find it there, hence
        // IF NOT EXISTS and the delete after it.
        exec(h, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Gebucht (\"IDa\" TEXT PRIMARY "
                               "KEY)"));
        exec(h, QStringLiteral("DELETE FROM temp.Gebucht"));
        {
            Stmt add(h, QStringLiteral("INSERT INTO temp.Gebucht VALUES (?)"));
            for (const QString& ida : booked) {
                add.bind(1, ida);
                add.step();
                add.reset();
            }
        }
        // An article with Shop 1 ends as status 1 with ShopStatusA 1; one with Shop 0, such as
        // article 25, ends as 9 with 0.
        exec(h, QStringLiteral("UPDATE %1 SET \"ShopStatus\" = CASE WHEN \"Shop\" = 1 THEN 1 "
                               "ELSE 9 END, \"ShopStatusA\" = CASE WHEN \"Shop\" = 0 THEN 0 ELSE "
                               "1 END, \"ShopExportID\" = %2 WHERE \"ShopStatus\" = 5 AND \"IDa\" "
                               "IN (SELECT \"IDa\" FROM temp.Gebucht)")
                    .arg(d.artikel())
                    .arg(kExportNummer));
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state, false);
    res.set(d.digest("raw"));
}

}  // namespace

// The first call fills the client; later calls return the same object.
void prepareWebShopExportData() {
    ShopExportData::instance();
}

void registerWebShopExportCases() {
    using benchmark::kMillisecond;
    // One iteration a round: the engine books each article in a commit of its own.
    registerPairs({{"61_webshop_article_export", exportEngine, kMillisecond, 1}},
                  {{"61_webshop_article_export", exportRaw, kMillisecond, 1}});
}

}  // namespace vx::bench
