// The DPD parcel list over 200,000 parcels of four senders, 250 days and 10,000 addresses of two
// clients. The day page is mode 1 (one sender's parcels of one day, about 200), the address page
// mode 2 (one address's parcels of the client, about 20, in number order: the store ends every
// order with the row number rising, the index's falling ID notwithstanding); each round puts the
// table on the mode's index and range and reads the page's first 40 rows with the grid's fields
// and the calculated status text, bar code and check character, the sender's depot looked up.
// The raw twin asks SQLite the same range with the depot joined and computes the calculated
// fields with the same code. Both sides' rows are compared.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/DpdParcelList.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <sqlite3.h>

#include <QDate>

namespace vx::bench {

// The code measures how fast one page of the parcel list comes up, once by sender and day and once
// by client and address. DpdPaketDaten fills senders and parcels by direct SQL and then refreshes
// the tables that the engine reads. seitenRange supplies the page's keys, seiteEngine walks the
// table object through them, and seiteRaw binds the same keys to a joined query. Both build rows
// of twelve values in the same order and add them to a Result, so a column changed on one side
// must be changed on the other.
void registerDpdPaketCases();
void prepareDpdPaketData();

namespace {

constexpr int kPaketSeite = 40;
constexpr int kSender = 4;
constexpr int kTage = 250;
const QDate kErsterTag(2026, 1, 5);
// The pages measured: sender D2 on the 100th day, address 4711 of client 1 (a middle one in the
// quick pass).
const QString kSeitenSender = QStringLiteral("D2");
// The first day plus 99 is the 100th day, 14 April 2026. It is computed from kErsterTag, which
// must therefore stay defined above it.
const QDate kSeitenTag = kErsterTag.addDays(99);

int paketAnzahl() {
    return scaledRows(200'000, 2'000);
}
// Twenty parcels per address on average, whatever the scale: 200,000 parcels give 10,000
// addresses. At least 10 remain, so the middle address below is never 0.
int adressAnzahl() {
    return std::max(10, paketAnzahl() / 20);
}
// With 10,000 addresses the smaller value is 4711; with only 100 it is 50, so the page's address
// exists at each scale.
int seitenAdresse() {
    return std::min(4711, adressAnzahl() / 2);
}

// The data of both pages, built once on first use. client_ is declared before modules_, whose
// constructor takes the client's data module.
class DpdPaketDaten {
public:
    static DpdPaketDaten& instance() {
        static DpdPaketDaten data;
        return data;
    }
    shipping::dpd::TDatenModulDPD& modul() { return *modul_; }
    sqlite3* handle() const { return client_.handle(); }
    QString pakete() const { return client_.sqlName(&modul_->TDPDPakete); }
    QString sender() const { return client_.sqlName(&modul_->TDPDMandanten); }

private:
    DpdPaketDaten() : client_("VersandDPD=1\n"), modules_(client_.dm()) {
        modul_ = shipping::dpd::CheckDMDPD(modules_);
        if (!modul_)
            throw std::runtime_error("the DPD tables could not be opened");
        // The rows are written past the table objects, so both tables are refreshed afterwards;
        // the order matters.
        fill();
        modul_->TDPDMandanten.refresh();
        modul_->TDPDPakete.refresh();
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt s(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", "
                                 "\"GeoPostDepotNumber\") VALUES (?1, ?2, ?3)")
                      .arg(sender()));
        for (int i = 1; i <= kSender; ++i) {
            // The senders are D1 to D4 with the depots 0161 to 0164. The measured sender D2 thus
            // brings 0162 into its parcels' bar codes.
            s.bind(1, QStringLiteral("D%1").arg(i))
                .bind(2, QStringLiteral("Versand %1").arg(i))
                .bind(3, QStringLiteral("01%1").arg(60 + i));
            s.step();
            s.reset();
        }
        const int anzahl = paketAnzahl();
        const int adressen = adressAnzahl();
        Stmt p(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"DPDMandantIDa\", \"PaketNummer\", "
                                 "\"ServiceCode\", \"Status\", \"Datum\", \"AdresseID\", "
                                 "\"MandantID\", \"Name1\", \"ISOAlpha2CountryCode\", \"Plz\", "
                                 "\"Ort\", \"PaketAnzahl\", \"Paket\", \"Gewicht\") VALUES (?1, "
                                 "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
                      .arg(pakete()));
        static const char* const kServices[] = {"101", "136", "155", "179", "225", "350"};
        // A fixed start value gives the same parcels on every run. The draws inside the chained
        // binds below happen from left to right, as C++17 orders them, so moving a bind that draws
        // changes all later data.
        Random r(156);
        for (int i = 1; i <= anzahl; ++i) {
            // The measured address has its parcels with client 1 only.
            const int adresse = 1 + r.below(adressen);
            // With both clients mixed in, the address page would hold only about half of the
            // address's parcels.
            const int mandant = adresse == seitenAdresse() ? 1 : 1 + r.below(2);
            // Some values traced: parcel 42 gets the number 0000000042. Address 4711 gets the
            // postcode 10000 + 32977 = 42977 and the town Ort 211. The remainder keeps each
            // postcode at five digits. The status is 1 for eight draws in ten, otherwise -1 or 0
            // with equal chance, and never NULL.
            p.bind(1, i)
                .bind(2, QStringLiteral("D%1").arg(1 + r.below(kSender)))
                .bind(3, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')))
                .bind(4, QString::fromLatin1(kServices[r.below(6)]))
                .bind(5, r.below(10) - 1 > 0 ? 1 : r.below(2) - 1)
                .bind(6, kErsterTag.addDays(r.below(kTage)).toString(Qt::ISODate))
                .bind(7, adresse)
                .bind(8, mandant)
                .bind(9, QStringLiteral("Kunde %1").arg(adresse))
                .bind(10, QStringLiteral("DE"))
                .bind(11, QString::number(10000 + adresse * 7 % 89999))
                .bind(12, QStringLiteral("Ort %1").arg(adresse % 500))
                .bind(13, 1)
                .bind(14, 1)
                .bind(15, 0.5 + r.below(300) / 10.0);
            p.step();
            p.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    BenchClient client_;
    core::OptionalModules modules_;
    shipping::dpd::TDatenModulDPD* modul_ = nullptr;
};

DpdPaketDaten& daten() {
    return DpdPaketDaten::instance();
}

// The keys of both modes are filled in together. In the raw twin, mode 1 uses sender and day and
// mode 2 client and address.
shipping::dpd::PaketRange seitenRange(int mode) {
    shipping::dpd::PaketRange r;
    r.mode = mode;
    r.sender = kSeitenSender;
    r.day = kSeitenTag;
    r.client = 1;
    r.address = seitenAdresse();
    return r;
}

// The grid's fields in its order, then the calculated ones.
const char* const kSpalten[] = {"Datum",      "PaketNummer", "Name1", "ISOAlpha2CountryCode",
                                "Plz",        "Ort",         "Paket", "PaketAnzahl",
                                "ServiceCode"};

void seiteEngine(benchmark::State& state, int mode) {
    DpdPaketDaten& d = daten();
    db::Table& t = d.modul().TDPDPakete;
    Result res(state);
    std::vector<QVariant> row;
    for (auto _ : state) {
        // The range is set anew in each round, so its cost is part of the measured page. Reading
        // starts from the row this call leaves the table on and stops early at the end of a range
        // shorter than 40 rows.
        shipping::dpd::ApplyPaketRange(t, seitenRange(mode));
        for (int n = 0; n < kPaketSeite && !t.eof(); ++n, t.next()) {
            row.clear();
            for (const char* f : kSpalten)
                row.push_back(t.fieldByName(QLatin1String(f)).value());
            for (const char* f : {"StatusText", "Barcode", "PaketNummerX"})
                row.push_back(t.fieldByName(QLatin1String(f)).asString());
            res.add(row);
        }
        res.endIteration();
    }
    // The table object is shared by both cases, so the range is taken off again at the end.
    t.cancelRange();
}

void seiteRaw(benchmark::State& state, int mode) {
    DpdPaketDaten& d = daten();
    // The row number closes both orders. Without it, parcels of equal keys could come in any order
    // and LIMIT could cut out other rows than the engine shows.
    const QString where = mode == 1 ? QStringLiteral(
                                          "p.\"DPDMandantIDa\" = ?1 AND p.\"Datum\" = ?2 "
                                          "ORDER BY p.\"DPDMandantIDa\", p.\"Datum\", "
                                          "p.\"ID\"")
                                    : QStringLiteral(
                                          "p.\"MandantID\" = ?1 AND p.\"AdresseID\" = "
                                          "?2 ORDER BY p.\"MandantID\", "
                                          "p.\"AdresseID\", p.\"ID\"");
    // The first arg call fills %1 to %3 in one go and leaves %4 for the row limit. The left join
    // keeps a parcel whose sender is missing, with an empty depot.
    Stmt s(d.handle(),
           QStringLiteral("SELECT p.\"Datum\", p.\"PaketNummer\", p.\"Name1\", "
                          "p.\"ISOAlpha2CountryCode\", p.\"Plz\", p.\"Ort\", p.\"Paket\", "
                          "p.\"PaketAnzahl\", p.\"ServiceCode\", p.\"Status\", "
                          "m.\"GeoPostDepotNumber\" FROM %1 p LEFT JOIN %2 m ON m.\"IDa\" = "
                          "p.\"DPDMandantIDa\" WHERE %3 LIMIT %4")
               .arg(d.pakete(), d.sender(), where)
               .arg(kPaketSeite));
    std::vector<QVariant> raw;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        if (mode == 1)
            s.bind(1, kSeitenSender).bind(2, kSeitenTag.toString(Qt::ISODate));
        else
            s.bind(1, 1).bind(2, seitenAdresse());
        while (s.step()) {
            s.read(raw);
            // The first nine columns stand in the order of kSpalten; status and depot only feed
            // the calculated fields. SQLite returns the date as text, so it is turned into a QDate
            // to match the engine's field value.
            row.assign(raw.begin(), raw.begin() + 9);
            row[0] = QDate::fromString(raw[0].toString(), Qt::ISODate);
            const shipping::dpd::ParcelBarcode b = shipping::dpd::BarcodeOf(
                raw[4].toString(), raw[10].toString(), raw[1].toString(), raw[8].toString(), {});
            // NULL has to be tested first, because toInt would make it 0, a status that parcels do
            // have.
            row.push_back(raw[9].isNull() ? shipping::dpd::PaketStatusText(2)
                                          : shipping::dpd::PaketStatusText(raw[9].toInt()));
            row.push_back(b.barcode);
            row.push_back(QString(b.parcelCheck));
            res.add(row);
        }
        // SQLite refuses to bind a statement that is still running, so the reset must come before
        // the next round's bind.
        s.reset();
        res.endIteration();
    }
}

}  // namespace

// Opening the tables and filling them happens here, outside the measured rounds; a failure to open
// them throws at this point.
void prepareDpdPaketData() {
    daten();
}

void registerDpdPaketCases() {
    using benchmark::kMicrosecond;
    // The inner function captures the mode by value because it is called long after the outer one
    // has returned.
    const auto engine = [](int m) { return [m](benchmark::State& s) { seiteEngine(s, m); }; };
    const auto raw = [](int m) { return [m](benchmark::State& s) { seiteRaw(s, m); }; };
    registerPairs({{"60_dpd_parcels_day_page", engine(1), kMicrosecond},
                   {"61_dpd_parcels_address_page", engine(2), kMicrosecond}},
                  {{"60_dpd_parcels_day_page", raw(1), kMicrosecond},
                   {"61_dpd_parcels_address_page", raw(2), kMicrosecond}});
}

}  // namespace vx::bench
