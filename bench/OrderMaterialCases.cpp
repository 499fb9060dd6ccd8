// The activation (2 -> 3) of an order of 50 positions with two material lines each in the order
// edition, through the booking with the program's stock services and the order module: the
// stock of each line's article goes down, each position's material is journaled once, the
// positions and the head take their status. Each round starts from the same state, restored
// outside the measured time. The raw twin does the same reads and writes in one transaction.

#include "bench/OrderMaterialCases.h"

#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BookingEngine.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Table.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "stock/booking/LagerBuchungen.h"

#include <sqlite3.h>
#include <QDateTime>
#include <memory>

namespace vx::bench {

namespace {

// Both cases work on one database, which OrderData builds on first use: it opens the order
// edition's tables, fills them by SQL and wires the booking with its services. engine passes
// OrderData, the order number and orderDigest to bookThroughEngine, while raw runs its own
// statements on the same SQLite handle. As the two sides share the rows, a round has to begin with
// zuruecksetzen, or the order would no longer be at status 2. orderDigest then reduces the
// resulting tables to one number for either side.
constexpr int kBeleg = 31, kAnzahl = 50;
// An active order's positions: delivered by hand, open.
constexpr int kAktion = 2, kStatus = 1;

double materialMenge(int zeile) {
    return 1 + zeile % 3;
}

// "Manuelle Auslieferung" for the order's activation.
class Manuell final : public documents::BuchungsDialoge {
public:
    std::optional<int> speichernWahl(const QString&, const QStringList&, int) override { return 1; }
    std::optional<int> auswahl(const QString&, const QStringList&, const QStringList&) override {
        return std::nullopt;
    }
};

// Owns the client, the order module and the services until the process ends. The constructor is
// private, so both cases get the same object and the same tables through instance().
class OrderData {
public:
    static OrderData& instance() {
        static OrderData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    // Derives the journal's name from that of the documents' table, which keeps whatever sqlName
    // puts around it. QString::replace exchanges each occurrence, so the rest of the name must not
    // contain "Belege" as well.
    QString journal() const {
        return sql(dm_->TBelege)
            .replace(QStringLiteral("Belege"), QStringLiteral("BuchungsJournal"));
    }
    QString material() const { return sql(auftrag_->TAuftragMaterial.get()); }
    documents::BelegBuchung& buchung() { return *buchung_; }

    // The order back at status 2, the articles full again, nothing journaled.
    void zuruecksetzen() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // The values here and below repeat what fill() inserts: 2 and 1 for the head, 5 and 5 for
        // the positions, 1000 in stock. A change to the start state there has to be made here too.
        // The material lines need no reset, as the raw side only reads them.
        exec(h, QStringLiteral("UPDATE %1 SET \"Status\" = 2, \"StatusGruppe\" = 1 WHERE "
                               "\"GruppeID\" = 2 AND \"ID\" = %2")
                    .arg(sql(dm_->TBelege))
                    .arg(kBeleg));
        exec(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 2, \"Aktion\" = 5, \"Status\" "
                               "= 5, \"AktionInfo\" = NULL WHERE \"BelegGruppeID\" = 2 AND "
                               "\"BelegID\" = %2")
                    .arg(sql(dm_->TBelegPositionen))
                    .arg(kBeleg));
        exec(h, QStringLiteral("DELETE FROM %1").arg(journal()));
        exec(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = 1000 WHERE \"IDa\" LIKE 'M%'")
                    .arg(sql(dm_->TArtikel)));
        exec(h, QStringLiteral("COMMIT"));
    }
    void goTo(int beleg) {
        db::Table& b = *dm_->TBelege;
        // The reset writes through the SQLite handle, past the table object, so the table is
        // refreshed before the cursor is put on the order.
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {2, beleg});
    }

private:
    // The order of the steps matters. dm_ points into client_. The order module must be open
    // before fill(), because material() takes the table name from it. The services are handed on
    // as plain pointers, so they are created before the BelegBuchung that receives them.
    OrderData() : client_("Modus=2\n"), dm_(&client_.dm()) {
        dm_->Mandant.WaehrungIDa = QStringLiteral("EUR");
        {
            // Without measure names the module says so once.
            QuietDialogs quiet;
            auftrag_ = std::make_unique<production::TDatenModulAuftrag>(*dm_);
            auftrag_->SetDatabaseNames();
            auftrag_->OpenTables();
        }
        fill();
        openItems_ = std::make_unique<accounting::records::OPRegeln>(*dm_);
        openItems_->install();
        fibu_ = std::make_unique<accounting::FibuDienste>(*dm_);
        fibu_->setOPRegeln(openItems_.get());
        lager_ = std::make_unique<stock::LagerBuchungen>(*dm_);
        documents::BuchungsDienste d;
        d.fibu = fibu_.get();
        d.lager = lager_.get();
        d.dialoge = &wahl_;
        d.produktion = auftrag_.get();
        buchung_ = std::make_unique<documents::BelegBuchung>(*dm_, d);
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\") VALUES (1000, 'KUNDE')")
                    .arg(sql(dm_->TAdressen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm_->TWaehrungen)));
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bestand\") "
                                       "VALUES (?, ?, 1000)")
                            .arg(sql(dm_->TArtikel)));
        artikel.bind(1, QStringLiteral("P1")).bind(2, 9);
        artikel.step();
        artikel.reset();
        for (int i = 1; i <= 2 * kAnzahl; ++i) {
            artikel.bind(1, QStringLiteral("M%1").arg(i)).bind(2, 2);
            artikel.step();
            artikel.reset();
        }
        exec(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"AdresseID\", "
                               "\"MatchCode\", \"WaehrungIDa\", \"Belegdatum\", \"Status\", "
                               "\"StatusGruppe\") VALUES (2, %2, 2, 1000, 'KUNDE', 'EUR', "
                               "'2026-04-01', 2, 1)")
                    .arg(sql(dm_->TBelege))
                    .arg(kBeleg));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                   "\"Belegdatum\", \"BelegArtID\", \"BelegStatus\", "
                                   "\"AdresseID\", \"Aktion\", \"Status\") VALUES (2, ?1, ?2, "
                                   "?3, 'P1', 9, 1, '2026-04-01', 2, 2, 1000, 5, 5)")
                        .arg(sql(dm_->TBelegPositionen)));
        Stmt zeile(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", "
                                     "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                     "\"Multiplikator\") VALUES (2, ?1, ?2, ?3, 2, ?4, 1)")
                          .arg(material()));
        for (int i = 1; i <= kAnzahl; ++i) {
            pos.bind(1, kBeleg).bind(2, i).bind(3, 100 + i);
            pos.step();
            pos.reset();
            for (int k = 2 * i - 1; k <= 2 * i; ++k) {
                zeile.bind(1, kBeleg).bind(2, 100 + i).bind(3, QStringLiteral("M%1").arg(k));
                zeile.bind(4, materialMenge(k));
                zeile.step();
                zeile.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Declared first and so destroyed last, since the other members work on its data module. For
    // the same reason buchung_ stands at the end: it goes before the services it was given.
    BenchClient client_;
    TDatenModul* dm_;
    std::unique_ptr<production::TDatenModulAuftrag> auftrag_;
    Manuell wahl_;
    std::unique_ptr<accounting::records::OPRegeln> openItems_;
    std::unique_ptr<accounting::FibuDienste> fibu_;
    std::unique_ptr<stock::LagerBuchungen> lager_;
    std::unique_ptr<documents::BelegBuchung> buchung_;
};

OrderData& orderData() {
    return OrderData::instance();
}

// What the activation leaves, both sides alike: the order's status, the positions' action and
// status, the lines, the journal and the articles' stock.
quint64 orderDigest() {
    // Zeitpunkt is left out of the journal query below, as it differs from run to run. After a raw
    // round the journal holds 51 rows, one for the stock action and one for each position.
    OrderData& d = orderData();
    sqlite3* h = d.handle();
    quint64 digest =
        digestOf(h, QStringLiteral("SELECT \"ID\", \"Status\" FROM %1 WHERE \"GruppeID\" = 2")
                        .arg(d.sql(d.dm().TBelege)));
    // Multiplication binds tighter than XOR, so the running value is scaled before the next digest
    // is mixed in. The order of the queries therefore counts: the same digests in another order
    // give another number.
    const auto mix = [&](const QString& sql) { digest = digest * 1000003 ^ digestOf(h, sql); };
    mix(QStringLiteral("SELECT \"ID\", \"Aktion\", \"Status\" FROM %1 ORDER BY \"ID\"")
            .arg(d.sql(d.dm().TBelegPositionen)));
    mix(QStringLiteral("SELECT \"ID\", \"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\" "
                       "FROM %1 ORDER BY \"ID\"")
            .arg(d.material()));
    mix(QStringLiteral("SELECT \"Art\", \"Aktion\", \"Vorzeichen\", \"Barcode\", \"Offen\" "
                       "FROM %1 ORDER BY rowid")
            .arg(d.journal()));
    mix(QStringLiteral("SELECT \"IDa\", \"Bestand\" FROM %1 ORDER BY \"IDa\"")
            .arg(d.sql(d.dm().TArtikel)));
    return digest;
}

void engine(benchmark::State& state) {
    bookThroughEngine(state, orderData(), kBeleg, orderDigest);
}

// The raw twin: the head and journal checks, the transaction, the stock action's journal row,
// per position its lines' articles read and written and its journal row, the positions'
// status, the head's status by compare-and-set.
void raw(benchmark::State& state) {
    OrderData& d = orderData();
    sqlite3* h = d.handle();
    TDatenModul& dm = d.dm();
    Stmt head(h, QStringLiteral("SELECT * FROM %1 WHERE \"GruppeID\" = 2 AND \"ID\" = ?1")
                     .arg(d.sql(dm.TBelege)));
    Stmt journalLesen(h, QStringLiteral("SELECT * FROM %1 WHERE \"BelegGruppeID\" = 2 AND "
                                        "\"BelegID\" = ?1")
                             .arg(d.journal()));
    Stmt eintragen(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Art\", "
                                     "\"Aktion\", \"Vorzeichen\", \"Barcode\", \"Zeitpunkt\", "
                                     "\"BenutzerID\", \"Offen\") VALUES (2, ?1, ?2, ?3, 1, ?4, "
                                     "?5, 1, 0)")
                          .arg(d.journal()));
    // The column needed by index stands in front of the star, so it is column 0 whatever the
    // table's own order, and the full row still comes along.
    Stmt positionen(h, QStringLiteral("SELECT \"Barcode\", * FROM %1 WHERE \"BelegGruppeID\" = 2 "
                                      "AND \"BelegID\" = ?1 ORDER BY \"ID\", \"ID2\"")
                           .arg(d.sql(dm.TBelegPositionen)));
    Stmt zeilen(h, QStringLiteral("SELECT \"ID\", \"ArtikelIDa\", \"Menge\", * FROM %1 WHERE "
                                  "\"BelegGruppeID\" = 2 AND \"BelegID\" = ?1 AND \"Barcode\" = "
                                  "?2 ORDER BY \"ID\"")
                       .arg(d.material()));
    Stmt artikel(
        h,
        QStringLiteral("SELECT \"Bestand\", * FROM %1 WHERE \"IDa\" = ?1").arg(d.sql(dm.TArtikel)));
    Stmt bestand(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = ?2 WHERE \"IDa\" = ?1")
                        .arg(d.sql(dm.TArtikel)));
    Stmt position(
        h, QStringLiteral("UPDATE %1 SET \"Aktion\" = ?3, \"AktionInfo\" = 'N', \"Status\" = ?4 "
                          "WHERE "
                          "\"BelegGruppeID\" = 2 AND \"BelegID\" = ?1 AND \"Barcode\" "
                          "= ?2")
               .arg(d.sql(dm.TBelegPositionen)));
    // The row matches only while the head is still at 2. A round without the reset before it would
    // find 3 here and change nothing.
    Stmt status(h, QStringLiteral("UPDATE %1 SET \"Status\" = 3 WHERE \"GruppeID\" = 2 AND "
                                  "\"ID\" = ?1 AND \"Status\" = 2")
                       .arg(d.sql(dm.TBelege)));
    std::vector<QVariant> row;
    // Runs a query to its end and overwrites the same buffer with each row, since the cost of
    // reading is what counts. SQLite accepts new bindings only after the reset.
    const auto lesen = [&row](Stmt& s) {
        while (s.step())
            s.read(row);
        s.reset();
    };
    const auto zeitpunkt = [] { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs); };
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        head.bind(1, kBeleg);
        lesen(head);
        journalLesen.bind(1, kBeleg);
        lesen(journalLesen);
        // IMMEDIATE takes SQLite's write lock now and not at the first INSERT. The head read that
        // follows sees a status no other connection can change before the COMMIT.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        head.bind(1, kBeleg);
        lesen(head);
        // This entry concerns the order as a whole, hence barcode 0. It comes before the
        // positions' entries, and the digest, which reads the journal by rowid, depends on that
        // place.
        eintragen.bind(1, kBeleg).bind(2, QStringLiteral("L")).bind(3, 11).bind(4, 0);
        eintragen.bind(5, zeitpunkt());
        eintragen.step();
        eintragen.reset();
        // The barcodes are gathered and the query is reset before the loop below, because the loop
        // updates the same table. SQLite does not define whether a running SELECT sees rows
        // changed under it.
        std::vector<int> barcodes;
        positionen.bind(1, kBeleg);
        while (positionen.step()) {
            barcodes.push_back(sqlite3_column_int(positionen.get(), 0));
            positionen.read(row);
        }
        positionen.reset();
        for (const int barcode : barcodes) {
            // The journal grows during the round, so this reads one row for the first position and
            // 50 for the last, 1275 in all.
            journalLesen.bind(1, kBeleg);
            lesen(journalLesen);
            struct Zeile {
                QString artikel;
                double menge;
            };
            std::vector<Zeile> material;
            zeilen.bind(1, kBeleg).bind(2, barcode);
            while (zeilen.step()) {
                // The pointer from sqlite3_column_text is valid only until the next step or reset,
                // so the text is copied into a QString.
                material.push_back({QString::fromUtf8(reinterpret_cast<const char*>(
                                        sqlite3_column_text(zeilen.get(), 1))),
                                    sqlite3_column_double(zeilen.get(), 2)});
                zeilen.read(row);
            }
            zeilen.reset();
            for (const Zeile& z : material) {
                artikel.bind(1, z.artikel);
                double vorher = 0;
                if (artikel.step()) {
                    vorher = sqlite3_column_double(artikel.get(), 0);
                    artikel.read(row);
                }
                artikel.reset();
                // The new stock is computed from the value just read, which holds because the
                // transaction keeps other writers out. Position 2 takes 1 of M3 and 2 of M4, so
                // their stock goes from 1000 to 999 and 998. For an article that is not found the
                // UPDATE matches no row either.
                bestand.bind(1, z.artikel).bind(2, vorher - z.menge);
                bestand.step();
                bestand.reset();
            }
            eintragen.bind(1, kBeleg).bind(2, QStringLiteral("M")).bind(3, 1).bind(4, barcode);
            eintragen.bind(5, zeitpunkt());
            eintragen.step();
            eintragen.reset();
            position.bind(1, kBeleg).bind(2, barcode).bind(3, kAktion).bind(4, kStatus);
            position.step();
            position.reset();
        }
        status.bind(1, kBeleg);
        status.step();
        status.reset();
        exec(h, QStringLiteral("COMMIT"));
    }
    // Taken after the loop, so it costs no measured time. It covers the state the last round left,
    // which stands for the others because they start alike.
    res.set(orderDigest());
}

}  // namespace

// The first call builds and fills the database, so the cases find it ready.
void prepareOrderMaterialData() {
    orderData();
}

void registerOrderMaterialCases() {
    using benchmark::kMicrosecond;
    registerPairs({{"48_order_material", engine, kMicrosecond}},
                  {{"48_order_material", raw, kMicrosecond}});
}

}  // namespace vx::bench
