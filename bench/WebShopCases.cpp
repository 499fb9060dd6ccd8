// One order file of the web shop: 5,000 orders of four articles each, 20,000 lines of 61 columns.
// The import converts and checks every line, then stores the orders and their positions in one
// transaction. The twin splits the lines with plain C++, converts the same columns and inserts
// with prepared statements in one transaction. The stored orders and positions are compared
// after each side's last round; the tables are emptied outside the measured time.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "shipping/webshop/OrderFileReader.h"
#include "shipping/webshop/OrderText.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>

namespace vx::bench {

// Measures the shop's order import against a plain SQLite twin on the same generated file. A
// single WebShopData, built on first use, owns the client, the import module and the file's bytes,
// and both cases write through its one database. Each round empties the two import tables with the
// timer stopped, then reads and stores the whole file. After the last round digest() reads the
// tables back, so both sides must store the same values in the same order. The generator, the
// master rows inserted by the constructor and the twin's column numbers depend on one another and
// have to change together.
void registerWebShopCases();
void prepareWebShopData();

namespace {

using shipping::webshop::CorrectNameCase;
using shipping::webshop::NameCase;

// The lines of one order follow one another in the file; importRaw relies on that to notice where
// a new order starts.
constexpr int kArticlesPerOrder = 4;

int orderCount() {
    return scaledRows(5000, 100);
}

QByteArray orderFile() {
    // The heading line comes first and is not an order; the twin starts reading at index 1 for
    // that reason.
    QStringList lines{QStringLiteral("Kopf")};
    for (int o = 1; o <= orderCount(); ++o) {
        for (int a = 1; a <= kArticlesPerOrder; ++a) {
            // Sixty-one empty strings with indices 0 to 60; columns not set below stay empty. The
            // twin reads up to index 59 without checking the length.
            QStringList c(61);
            c[1] = QString::number(100000 + o);
            c[2] = QStringLiteral("1");
            // Every third order has no customer number: order 3 leaves the column empty, order 4
            // carries 4. The twin turns the empty one into Kunde 0 and a NULL KundenID.
            c[5] = o % 3 ? QString::number(o % 9000) : QString();
            c[6] = o % 2 ? QStringLiteral("herr") : QStringLiteral("frau");
            c[7] = QStringLiteral("hans-peter");
            c[8] = QStringLiteral("müller%1").arg(o % 50);
            c[11] = QStringLiteral("hauptstraße %1").arg(o % 200);
            c[12] = QString::number(10000 + o % 80000);
            c[13] = QStringLiteral("am markt");
            c[14] = QStringLiteral("Deutschland");
            c[15] = QStringLiteral("0800 %1").arg(o);
            c[16] = QStringLiteral("k%1@example.org").arg(o);
            // A two-digit year, eight characters in all: order 1 gives "02.02.24". Days stop at
            // 28, so the date exists in every month.
            c[22] = QStringLiteral("%1.%2.24")
                        .arg(1 + o % 28, 2, 10, QLatin1Char('0'))
                        .arg(1 + o % 12, 2, 10, QLatin1Char('0'));
            c[23] = QStringLiteral("Vorkasse");
            c[24] = QStringLiteral("EUR");
            // The tens come from the article and the units from the order, so the four numbers of
            // one order differ: order 1 has A-11, A-21, A-31 and A-41.
            c[55] = QStringLiteral("A-%1").arg(a * 10 + o % 7);
            // The entity ends in a semicolon, which is also the column separator. A reader has to
            // decode it before splitting, or the columns behind it shift by one.
            c[56] = QStringLiteral("Artikel %1 &amp; Zubehör").arg(a);
            c[58] = QString::number(a);
            c[59] = QStringLiteral("%1,%2").arg(o % 90 + 1).arg(a * 10);
            lines << c.join(QLatin1Char(';'));
        }
    }
    // Joined without a line end after the last order, so splitting at the line ends yields no
    // empty line to skip.
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

class WebShopData {
public:
    static WebShopData& instance() {
        // Built by the first caller and shared by both cases, so they read identical bytes and
        // write into the same tables.
        static WebShopData data;
        return data;
    }
    shipping::webshop::TDatenModulImportAuftrag& module() { return *module_; }
    sqlite3* handle() const { return client_.handle(); }
    QString orders() const { return client_.sqlName(&module_->TImportAuftraege); }
    QString positions() const { return client_.sqlName(&module_->TImportPositionen); }
    const QByteArray& file() const { return file_; }
    // Positions go before the orders they point to. The deletes bypass the engine's table object,
    // hence the refresh before the import uses it again.
    void empty() {
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(positions()));
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(orders()));
        module_->TImportAuftraege.refresh();
    }
    // The stored orders with their positions, without the record keys each side numbers.
    quint64 digest() const {
        // The keys serve for joining and sorting but are not selected, so the two sides may number
        // differently. Because the sort follows the keys, the order of insertion still counts. An
        // order without positions drops out of the inner join.
        return digestOf(
            handle(),
            QStringLiteral(
                "SELECT a.\"Order-ID\", a.\"BestellDatum\", a.\"AnredeIDa\", a.\"Name1\", "
                "a.\"Strasse\", a.\"Plz\", a.\"Ort\", a.\"LandIDa\", a.\"Telefon1\", "
                "a.\"EMail\", a.\"Kunde\", a.\"KundenID\", a.\"ZahlBedIDa\", p.\"PosID\", "
                "p.\"IDa\", p.\"ArtikelBezeichnung\", p.\"Menge\", p.\"Einzelpreis\" FROM %1 a "
                "JOIN %2 p ON p.\"AuftragID\" = a.\"ID\" ORDER BY a.\"ID\", p.\"ID\"")
                .arg(orders(), positions()));
    }

private:
    // Creates the two import tables before fetching the module that works on them, then adds the
    // master rows which the file's texts "Vorkasse" and "Deutschland" are matched with.
    WebShopData() : client_(""), modules_(client_.dm()) {
        TDatenModul& dm = client_.dm();
        for (const char16_t* name : {u"ImportAuftraege", u"ImportPositionen"})
            dm.database()->createTable(
                dm.Verzeichnisse().clientFolder(),
                core::schema::Catalogue::instance().byTable(name)->definition(0));
        module_ = shipping::webshop::CheckDMImportAuftrag(modules_);
        exec(handle(),
             QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"WebShop\") VALUES "
                            "('VK', 'Vorkasse', 'Vorkasse')")
                 .arg(client_.sqlName(dm.TZahlungsbedingungen)));
        // The country is added only where the client has none with the key D, so there is no
        // second one.
        if (dm.TLaender->lookup(QStringLiteral("IDa"), {QStringLiteral("D")}, QStringLiteral("IDa"))
                .isEmpty())
            exec(handle(), QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\") VALUES "
                                          "('D', 'Deutschland')")
                               .arg(client_.sqlName(dm.TLaender)));
        landTable_ = client_.sqlName(dm.TLaender);
        file_ = orderFile();
    }

public:
    QString landTable_;

private:
    // The order of these members matters: modules_ is built from client_.dm(), so client_ has to
    // be constructed before it and destroyed after it.
    BenchClient client_;
    core::OptionalModules modules_;
    shipping::webshop::TDatenModulImportAuftrag* module_ = nullptr;
    QByteArray file_;
};

void importEngine(benchmark::State& state) {
    WebShopData& d = WebShopData::instance();
    QuietDialogs quiet;
    for (auto _ : state) {
        state.PauseTiming();
        d.empty();
        state.ResumeTiming();
        shipping::webshop::OrderFileReader reader(d.module(), {1, QStringLiteral("Kopf")});
        const std::optional<shipping::webshop::OrderBatch> batch = reader.read(d.file());
        // The test of batch comes first, so store() never gets an empty optional.
        if (!batch || !reader.store(*batch))
            state.SkipWithError("import failed");
    }
    Result res(state, false);
    // Taken after the loop, so reading the tables back costs no measured time.
    res.set(d.digest());
    // A dialog during the import means the data was not accepted without a question, so the timing
    // is not counted as a valid run.
    if (quiet.shown > 0)
        state.SkipWithError("the import asked");
}

// An empty column becomes a null value instead of an empty text, which the digest of the stored
// rows could tell apart.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void importRaw(benchmark::State& state) {
    WebShopData& d = WebShopData::instance();
    sqlite3* h = d.handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.empty();
        state.ResumeTiming();
        // The look-ups once per run, as a hand-written import would keep them.
        QHash<QString, QString> land;
        {
            Stmt s(h, QStringLiteral("SELECT \"Bezeichnung\", \"IDa\" FROM %1").arg(d.landTable_));
            std::vector<QVariant> row;
            while (s.step()) {
                s.read(row);
                // Keyed in lower case because the file's country is lowered before the look-up:
                // "Deutschland" finds D through "deutschland". An unknown country gives an empty
                // text and so a null value.
                land.insert(row[0].toString().toLower(), row[1].toString());
            }
        }
        // Takes the write lock at once and spares a commit per row.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        Stmt order(h,
                   QStringLiteral("INSERT INTO %1 (\"Order-ID\", \"BestellDatum\", \"AnredeIDa\", "
                                  "\"Name1\", \"Strasse\", \"Plz\", \"Ort\", \"LandIDa\", "
                                  "\"Telefon1\", \"EMail\", \"Kunde\", \"KundenID\", "
                                  "\"ZahlBedIDa\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(d.orders()));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"AuftragID\", \"PosID\", \"IDa\", "
                                   "\"ArtikelBezeichnung\", \"Menge\", \"Einzelpreis\") VALUES "
                                   "(?, ?, ?, ?, ?, ?)")
                        .arg(d.positions()));
        const QStringList lines = QString::fromUtf8(d.file()).split(QStringLiteral("\r\n"));
        QString previous;
        qint64 orderId = 0;
        int posKey = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QString line = lines[i];
            // Decoded before the split, since the entity contains the separator. One replacement
            // is enough because the generator writes one entity per line.
            const qsizetype amp = line.indexOf(QLatin1String("&amp;"));
            if (amp >= 0)
                line.replace(amp, 5, QStringLiteral("&"));
            QStringList c = line.split(QLatin1Char(';'));
            for (QString& f : c)
                f = f.trimmed();
            // A changed order number starts a new order. The first line differs from the empty
            // start value, so it opens one too.
            if (c[1] != previous) {
                previous = c[1];
                // Read when the order changes and kept for its other lines, so the four positions
                // share the value of column 2.
                posKey = c[2].toInt();
                QString datum = c[22];
                // "02.02.24" becomes "02.02.2024", which the four-digit year of the pattern below
                // needs.
                if (datum.size() == 8)
                    datum.insert(6, QStringLiteral("20"));
                const QDate date = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
                const QString given = CorrectNameCase(c[7], NameCase::GivenName);
                const QString family = CorrectNameCase(c[8], NameCase::FamilyName);
                order.bind(1, c[1].toLongLong())
                    .bind(2, date.toString(QStringLiteral("yyyy-MM-dd")))
                    .bind(3, textOrNull(c[6].toUpper()))
                    .bind(4, textOrNull(given.isEmpty() ? family
                                                        : family + QStringLiteral(", ") + given))
                    .bind(5, textOrNull(CorrectNameCase(c[11], NameCase::Street)))
                    .bind(6, textOrNull(c[12]))
                    .bind(7, textOrNull(CorrectNameCase(c[13], NameCase::Town)))
                    .bind(8, textOrNull(land.value(c[14].toLower())))
                    .bind(9, textOrNull(c[15]))
                    .bind(10, textOrNull(c[16]))
                    .bind(11, c[5].isEmpty() ? 0 : 1)
                    .bind(12, c[5].isEmpty() ? QVariant() : QVariant(c[5].toLongLong()))
                    .bind(13, c[23] == QLatin1String("Vorkasse") ? QVariant(QStringLiteral("VK"))
                                                                 : QVariant());
                order.step();
                order.reset();
                // Has to be read before the first position is inserted, because that insert
                // changes the connection's last row id. digest() joins the positions to their
                // order through it.
                orderId = sqlite3_last_insert_rowid(h);
            }
            // Copies, because replace() changes the string it is called on; "2,10" is bound as
            // 2.1.
            QString menge = c[58], preis = c[59];
            pos.bind(1, orderId)
                .bind(2, posKey)
                .bind(3, textOrNull(c[55]))
                .bind(4, textOrNull(c[56]))
                .bind(5, menge.replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                .bind(6, preis.replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            pos.step();
            pos.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state, false);
    res.set(d.digest());
}

}  // namespace

// Builds the client, the tables and the file; the calls at the top of both cases then return the
// finished object.
void prepareWebShopData() {
    WebShopData::instance();
}

void registerWebShopCases() {
    using benchmark::kMillisecond;
    // Both sides run under the same name with the same settings, so their times and results stand
    // for the same work.
    registerPairs({{"60_webshop_order_file", importEngine, kMillisecond, 3}},
                  {{"60_webshop_order_file", importRaw, kMillisecond, 3}});
}

}  // namespace vx::bench
