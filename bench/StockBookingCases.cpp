// The goods issue of two 50-position delivery notes on a multi-warehouse client with batches,
// booked from 2 to 4 through the program's stock services: one takes each position's quantity
// from its from-place to its to-place under the booking lock on row 0 of the assignments, the
// other from the free quantity of each position's batch; both write the month's stock statistics,
// the journal, the status and the positions' copy of the head. Each round starts from the same
// state, restored outside the measured time. The raw twins hold a record lock in a lock store of
// their own where the cursors lock a record.

#include "bench/StockBookingCases.h"

#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"
#include "articles/batches/BatchRules.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BookingEngine.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Table.h"
#include "stock/booking/LagerBuchungen.h"

#include <sqlite3.h>
#include <QDateTime>
#include <memory>

namespace vx::bench {

namespace {

using core::RundeWert;

// kPlaetze and kLose are the numbers of the two delivery notes in group 3, kAnzahl the positions
// on each. The reset, the raw statements and the lock keys all build on these numbers.
constexpr int kPlaetze = 20, kLose = 21, kAnzahl = 50;

// Quantities run from 1 to 5: position 4 gets 5, position 5 gets 1 again. Against a stock of 100
// no place or batch ever runs empty, so a booking takes the same branch for every position.
double lagerMenge(int i) {
    return 1 + i % 5;
}
// Pads to three characters, so 7 becomes two blanks and "7", the same width as the literal '  1'
// of shelf and floor. The place rows and the positions that name them both go through here, so
// their texts match.
QString platzTeil(int i) {
    return QString::number(i).rightJustified(3);
}
// Key text of a note's head for the lock store: the group 3 and the note's number with the unit
// separator 0x1f between them. abschliessen() appends more parts to it for the positions' keys.
QString lagerKopf(int beleg) {
    return QStringLiteral("3") + QChar(0x1f) + QString::number(beleg);
}

// "Keine automatische Übernahme" for the delivery notes' status.
class KeineUebernahme final : public documents::BuchungsDialoge {
public:
    // Both answers are fixed, so a booking that asks gets the same reply in every round and
    // nothing waits for a user.
    std::optional<int> speichernWahl(const QString&, const QStringList&, int) override { return 1; }
    std::optional<int> auswahl(const QString&, const QStringList&, const QStringList&) override {
        return std::nullopt;
    }
};

// The one client that the engine cases and the raw twins share. Since all of them book on the same
// rows, a round is only comparable after zuruecksetzen().
class StockData {
public:
    static StockData& instance() {
        static StockData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    // For a table that is addressed by name: takes the quoted SQL name of the article table and
    // swaps its ending, so a name ending in Artikel" then ends in LagerArtikel". The closing quote
    // belongs to the pattern, so only the end of the quoted name matches.
    QString sql(const char* name) const {
        return sql(dm_->TArtikel)
            .replace(QStringLiteral("Artikel\""), QLatin1String(name) + QLatin1Char('"'));
    }
    // The journal's name is derived in the same way from that of the documents table, and so
    // depends on "Belege" being part of it.
    QString journal() const {
        return sql(dm_->TBelege)
            .replace(QStringLiteral("Belege"), QStringLiteral("BuchungsJournal"));
    }
    documents::BelegBuchung& buchung() { return *buchung_; }

    // Both notes back at status 2, the places and batches full again, nothing booked.
    void zuruecksetzen() {
        // Plain SQL in one transaction, past the data module's tables. Both notes are reset
        // whichever one was booked, so the cases may run in any order.
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, QStringLiteral("UPDATE %1 SET \"Status\" = 2, \"StatusGruppe\" = 1 WHERE "
                               "\"GruppeID\" = 3 AND \"ID\" IN (%2, %3)")
                    .arg(sql(dm_->TBelege))
                    .arg(kPlaetze)
                    .arg(kLose));
        exec(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 2 WHERE \"BelegGruppeID\" = 3 AND "
                               "\"BelegID\" IN (%2, %3)")
                    .arg(sql(dm_->TBelegPositionen))
                    .arg(kPlaetze)
                    .arg(kLose));
        // Journal and month statistics are emptied whole, not by note. RawIssue::monat() relies on
        // this: it inserts without regard to an existing row.
        exec(h, QStringLiteral("DELETE FROM %1").arg(journal()));
        exec(h, QStringLiteral("DELETE FROM %1").arg(sql(dm_->TArtikelUmsatz)));
        // Odd numbers are the from-places and even ones the to-places, as fill() numbers them: row
        // 13 goes back to 100, row 14 to 0. The four marker columns are cleared on all rows,
        // including a row 0.
        exec(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = CASE WHEN \"ID\" % 2 = 1 THEN 100 "
                               "ELSE 0 END, \"BelegGruppeID\" = NULL, \"BelegID\" = NULL, "
                               "\"BelegPositionID\" = NULL, \"BelegPositionID2\" = NULL")
                    .arg(sql("LagerArtikel")));
        // Only the free quantity is put back. The raw twin leaves at least 95 free in each batch
        // and so writes "N" for Erledigt, the value fill() gave it.
        exec(h, QStringLiteral("UPDATE %1 SET \"MengeFrei\" = 100").arg(sql(dm_->TArtikelLose)));
        exec(h, QStringLiteral("COMMIT"));
    }
    // The refresh comes first because zuruecksetzen() changes the rows by SQL and not through this
    // table object. The cursor then goes to the note by its full key, group and number.
    void goTo(int beleg) {
        db::Table& b = *dm_->TBelege;
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {3, beleg});
    }

private:
    StockData()
        : client_("Lager=1\nMultiLager=1\nArtikelLose=1\n"), dm_(&client_.dm()), lose_(*dm_) {
        // Has to be the currency that fill() inserts and that both heads and all positions carry.
        dm_->Mandant.WaehrungIDa = QStringLiteral("EUR");
        fill();
        lose_.install();
        // The open items' save rules and the accounting, as the program installs them.
        openItems_ = std::make_unique<accounting::records::OPRegeln>(*dm_);
        // The rules are handed on as a plain pointer below; openItems_ keeps the ownership and is
        // declared before fibu_, so it outlives it.
        openItems_->install();
        fibu_ = std::make_unique<accounting::FibuDienste>(*dm_);
        fibu_->setOPRegeln(openItems_.get());
        lager_ = std::make_unique<stock::LagerBuchungen>(*dm_);
        // The services go in as plain pointers to members of this class. They are declared before
        // buchung_ and are therefore destroyed after it.
        documents::BuchungsDienste d;
        d.fibu = fibu_.get();
        d.lager = lager_.get();
        d.dialoge = &wahl_;
        buchung_ = std::make_unique<documents::BelegBuchung>(*dm_, d);
    }

    void fill() {
        sqlite3* h = handle();
        // One transaction around all the inserts; otherwise SQLite would commit each row on its
        // own.
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\") VALUES (1000, 'KUNDE')")
                    .arg(sql(dm_->TAdressen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm_->TWaehrungen)));
        // Every article starts with a stock of 100. The M articles, type 2, belong to the note
        // with places, the L articles, type 9, to the one with batches.
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bestand\") "
                                       "VALUES (?, ?, 100)")
                            .arg(sql(dm_->TArtikel)));
        Stmt platz(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"LagerOrtIDa\", \"Regal\", "
                                     "\"Boden\", \"Platz\", \"ArtikelIDa\", \"KeinBestand\", "
                                     "\"Bestand\") VALUES (?, ?, '  1', '  1', ?, ?, 0, ?)")
                          .arg(sql("LagerArtikel")));
        Stmt los(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"ArtikelIDa\", \"Menge\", "
                                   "\"MengeFrei\", \"Erledigt\", \"Checked\", \"Aktiv\", "
                                   "\"AktivKopie\") VALUES (?, ?, 100, 100, 'N', 0, 1, 1)")
                        .arg(sql(dm_->TArtikelLose)));
        for (int i = 1; i <= kAnzahl; ++i) {
            artikel.bind(1, QStringLiteral("M%1").arg(i)).bind(2, 2);
            artikel.step();
            artikel.reset();
            artikel.bind(1, QStringLiteral("L%1").arg(i)).bind(2, 9);
            artikel.step();
            artikel.reset();
            // Two place rows for each M article: the from-place in HL with the odd number and 100
            // in stock, the to-place in VS with the even number and none. For i = 7 these are rows
            // 13 and 14. The reset tells them apart by this parity alone.
            for (const bool ab : {true, false}) {
                platz.bind(1, ab ? 2 * i - 1 : 2 * i).bind(2, ab ? "HL" : "VS");
                platz.bind(3, platzTeil(i)).bind(4, QStringLiteral("M%1").arg(i));
                platz.bind(5, ab ? 100.0 : 0.0);
                platz.step();
                platz.reset();
            }
            // The batch has the number of its article, so batch 7 belongs to L7, and a position
            // can use its own number as LosID.
            los.bind(1, i).bind(2, QStringLiteral("L%1").arg(i));
            los.step();
            los.reset();
        }
        // The two heads differ only in their number. Their date puts the month's statistics into
        // April 2026, which the raw statements have as constants.
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"MatchCode\", \"WaehrungIDa\", "
                                    "\"Belegdatum\", \"Status\", \"StatusGruppe\", \"Summe\") "
                                    "VALUES (3, ?, 3, 1, 1000, 'KUNDE', 'EUR', '2026-04-01', 2, 1, "
                                    "100)")
                         .arg(sql(dm_->TBelege)));
        // The parameters are numbered so that one value can fill two columns: ?10 is both shelf
        // and floor of the from-place, ?14 both of the to-place.
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                   "\"PreisEinheit\", \"Belegdatum\", \"BelegArtID\", "
                                   "\"BelegStatus\", \"AdresseID\", \"MatchCode\", "
                                   "\"WaehrungIDa\", \"LosID\", \"AbLagerArtikelID\", "
                                   "\"AbLagerOrtIDa\", \"AbLagerRegal\", \"AbLagerBoden\", "
                                   "\"AbLagerPlatz\", \"ZuLagerArtikelID\", \"ZuLagerOrtIDa\", "
                                   "\"ZuLagerRegal\", \"ZuLagerBoden\", \"ZuLagerPlatz\") VALUES "
                                   "(3, ?1, ?2, ?3, ?4, ?5, ?6, 1, '2026-04-01', 3, 2, 1000, "
                                   "'KUNDE', 'EUR', ?7, ?8, ?9, ?10, ?10, ?11, ?12, ?13, ?14, "
                                   "?14, ?15)")
                        .arg(sql(dm_->TBelegPositionen)));
        for (const int beleg : {kPlaetze, kLose}) {
            head.bind(1, beleg);
            head.step();
            head.reset();
            for (int i = 1; i <= kAnzahl; ++i) {
                const bool plaetze = beleg == kPlaetze;
                // The barcode is distinct over both notes: 20001 to 20050 for the places, 21001 to
                // 21050 for the batches.
                pos.bind(1, beleg).bind(2, i).bind(3, 1000 * beleg + i);
                pos.bind(4, QStringLiteral("%1%2").arg(plaetze ? 'M' : 'L').arg(i));
                pos.bind(5, plaetze ? 2 : 9).bind(6, lagerMenge(i));
                // A position has either a batch or a pair of places, never both; the other side
                // stays NULL.
                pos.bind(7, plaetze ? QVariant() : QVariant(i));
                if (plaetze) {
                    pos.bind(8, 2 * i - 1).bind(9, "HL").bind(10, "  1").bind(11, platzTeil(i));
                    pos.bind(12, 2 * i).bind(13, "VS").bind(14, "  1").bind(15, platzTeil(i));
                } else {
                    // The nulls are bound expressly because SQLite keeps bound values over a
                    // reset, and the note inserted before this one filled these parameters with
                    // its places.
                    for (int k = 8; k <= 15; ++k)
                        pos.bind(k, QVariant());
                }
                pos.step();
                pos.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // The order of the members matters: the client opens first, dm_ points into it, and the
    // services refer to both. Destruction runs the other way, so buchung_ goes before the services
    // it points to.
    BenchClient client_;
    TDatenModul* dm_;
    articles::BatchRules lose_;
    KeineUebernahme wahl_;
    std::unique_ptr<accounting::records::OPRegeln> openItems_;
    std::unique_ptr<accounting::FibuDienste> fibu_;
    std::unique_ptr<stock::LagerBuchungen> lager_;
    std::unique_ptr<documents::BelegBuchung> buchung_;
};

StockData& stockData() {
    return StockData::instance();
}

// What a goods issue leaves, both sides alike: the notes' status, the positions' copy, the
// journal, the place rows with their markers, the batches, the month's statistics.
quint64 stockDigest() {
    // Every query has a fixed order, since the digest depends on the order of the rows.
    StockData& d = stockData();
    sqlite3* h = d.handle();
    quint64 digest = digestOf(h, QStringLiteral("SELECT \"ID\", \"Status\", \"StatusGruppe\" FROM "
                                                "%1 WHERE \"GruppeID\" = 3 ORDER BY \"ID\"")
                                     .arg(d.sql(d.dm().TBelege)));
    // Multiplying before the XOR makes the order of the tables count, so equal digests of two
    // tables do not cancel out. The product may overflow; unsigned arithmetic wraps.
    const auto mix = [&](const QString& sql) { digest = digest * 1000003 ^ digestOf(h, sql); };
    mix(QStringLiteral("SELECT \"BelegID\", \"ID\", \"BelegArtID\", \"BelegStatus\", "
                       "\"AdresseID\" FROM %1 ORDER BY \"BelegID\", \"ID\"")
            .arg(d.sql(d.dm().TBelegPositionen)));
    // The rows come in the order they were written. The time stamp is left out because it differs
    // from one run to the next.
    mix(QStringLiteral("SELECT \"BelegGruppeID\", \"BelegID\", \"Art\", \"Aktion\", "
                       "\"Vorzeichen\", \"Barcode\", \"Offen\" FROM %1 ORDER BY rowid")
            .arg(d.journal()));
    mix(QStringLiteral("SELECT \"ID\", \"Bestand\", \"BelegGruppeID\", \"BelegID\", "
                       "\"BelegPositionID\", \"BelegPositionID2\" FROM %1 ORDER BY \"ID\"")
            .arg(d.sql("LagerArtikel")));
    mix(QStringLiteral("SELECT \"ID\", \"Menge\", \"MengeFrei\" FROM %1 ORDER BY \"ID\"")
            .arg(d.sql(d.dm().TArtikelLose)));
    mix(QStringLiteral("SELECT \"ArtikelIDa\", \"Jahr\", \"Monat\", \"LMenge\", "
                       "\"BelegGruppeID\", \"BelegID\", \"BelegPositionID\", \"BelegPositionID2\" "
                       "FROM %1 ORDER BY \"ArtikelIDa\"")
            .arg(d.sql(d.dm().TArtikelUmsatz)));
    // The raw twins never write the articles' stock, so a change to it on the engine's side would
    // show up here as a difference.
    mix(QStringLiteral("SELECT \"IDa\", \"Bestand\" FROM %1 ORDER BY \"IDa\"")
            .arg(d.sql(d.dm().TArtikel)));
    return digest;
}

void engine(benchmark::State& state, int beleg) {
    bookThroughEngine(state, stockData(), beleg, stockDigest);
}

// A registered case takes nothing but the benchmark's state, so each note has a function of its
// own that fixes the number.
void placesEngine(benchmark::State& state) {
    engine(state, kPlaetze);
}
void batchesEngine(benchmark::State& state) {
    engine(state, kLose);
}

// One position as both twins read it.
struct LagerPosition {
    QString artikel;
    // A NULL column reads as 0 through sqlite3_column_int: on the note with places los is 0, on
    // the one with batches ab and zu are.
    int id = 0, los = 0, ab = 0, zu = 0;
    double menge = 0;
};

// The statements both raw twins share: the head and journal checks, the positions, the article,
// the month's record, the journal row, the status and the positions' copy of the head.
class RawIssue {
public:
    // All statements are prepared here, once, before the measured loop starts. The positions'
    // query names its six columns ahead of the star, so that positionen() can read them at 0 to 5
    // whatever the table's layout is.
    explicit RawIssue(int beleg)
        : d_(stockData()),
          h_(d_.handle()),
          beleg_(beleg),
          head_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"GruppeID\" = 3 AND \"ID\" = ?1")
                        .arg(d_.sql(d_.dm().TBelege))),
          waehrung_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"IDa\" = 'EUR'")
                            .arg(d_.sql(d_.dm().TWaehrungen))),
          journal_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"BelegGruppeID\" = 3 AND "
                                      "\"BelegID\" = ?1")
                           .arg(d_.journal())),
          positionen_(h_, QStringLiteral("SELECT \"ArtikelIDa\", \"ID\", \"Menge\", \"LosID\", "
                                         "\"AbLagerArtikelID\", \"ZuLagerArtikelID\", * FROM %1 "
                                         "WHERE \"BelegGruppeID\" = 3 AND \"BelegID\" = ?1 "
                                         "ORDER BY \"ID\", \"ID2\"")
                              .arg(d_.sql(d_.dm().TBelegPositionen))),
          artikel_(
              h_,
              QStringLiteral("SELECT * FROM %1 WHERE \"IDa\" = ?1").arg(d_.sql(d_.dm().TArtikel))),
          monatLesen_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"MandantID\" = ?1 AND "
                                         "\"ArtikelIDa\" = ?2 AND \"Jahr\" = 2026 AND "
                                         "\"Monat\" = 4")
                              .arg(d_.sql(d_.dm().TArtikelUmsatz))),
          monatNeu_(h_, QStringLiteral("INSERT INTO %1 (\"MandantID\", \"ArtikelIDa\", \"Jahr\", "
                                       "\"Monat\", \"LMenge\", \"BelegGruppeID\", \"BelegID\", "
                                       "\"BelegPositionID\") VALUES (?1, ?2, 2026, 4, ?3, 3, ?4, "
                                       "?5)")
                            .arg(d_.sql(d_.dm().TArtikelUmsatz))),
          eintragen_(h_, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Art\", "
                                        "\"Aktion\", \"Vorzeichen\", \"Barcode\", \"Zeitpunkt\", "
                                        "\"BenutzerID\", \"Offen\") VALUES (3, ?1, 'L', 2, 1, 0, "
                                        "?2, 1, 0)")
                             .arg(d_.journal())),
          status_(h_, QStringLiteral("UPDATE %1 SET \"Status\" = 4, \"StatusGruppe\" = 1 WHERE "
                                     "\"GruppeID\" = 3 AND \"ID\" = ?1 AND \"Status\" = 2")
                          .arg(d_.sql(d_.dm().TBelege))),
          kopien_(h_, QStringLiteral("UPDATE %1 SET \"BelegArtID\" = 3, \"BelegStatus\" = 4, "
                                     "\"AdresseID\" = 1000, \"MatchCode\" = 'KUNDE', \"ProjektID\" "
                                     "= NULL, \"Belegdatum\" = '2026-04-01', \"WaehrungIDa\" = "
                                     "'EUR' WHERE \"BelegGruppeID\" = 3 AND \"BelegID\" = ?1")
                          .arg(d_.sql(d_.dm().TBelegPositionen))),
          sperren_(d_.dm().NetzwerkOrdner() + QStringLiteral("/SperrenRoh")) {}

    // Reads all columns of every row into row_ and drops them; what counts is the reading itself.
    // The statement must take the note's number as ?1, which is why the currency has its own loop.
    void lesen(Stmt& s) {
        s.bind(1, beleg_);
        while (s.step())
            s.read(row_);
        s.reset();
    }
    // The record check and the pending-turnover look-up before the step.
    // The data set back outside the clock, then the start of every booking: the currency, the
    // head and journal checks and the transaction.
    void anfangen(benchmark::State& state) {
        // The reset commits its own transaction before beginnen() opens the next, as SQLite does
        // not nest them. The checks run here once outside the transaction and again inside it.
        state.PauseTiming();
        d_.zuruecksetzen();
        state.ResumeTiming();
        waehrung();
        pruefen();
        beginnen();
    }
    void pruefen() {
        lesen(head_);
        lesen(journal_);
    }
    // The client currency's check before a booking.
    void waehrung() {
        while (waehrung_.step())
            waehrung_.read(row_);
        waehrung_.reset();
    }
    void beginnen() {
        // IMMEDIATE takes SQLite's write lock at the start and not at the first update. The head's
        // lock follows, and only then are head and journal read again, so that this second look
        // holds until the commit.
        exec(h_, QStringLiteral("BEGIN IMMEDIATE"));
        sperren(QStringLiteral("belege"), lagerKopf(beleg_));
        pruefen();
    }
    // Locks add up over a booking; none is returned before abschliessen() gives them all back.
    void sperren(const QString& tabelle, const QString& schluessel) {
        sperren_.take(tabelle, schluessel);
    }
    // Collects the positions and resets the query before anything is booked, so no reading cursor
    // is open during the updates.
    std::vector<LagerPosition> positionen() {
        std::vector<LagerPosition> out;
        positionen_.bind(1, beleg_);
        while (positionen_.step()) {
            sqlite3_stmt* p = positionen_.get();
            LagerPosition pos;
            // Copies the text, because SQLite's pointer is only valid until the statement steps on
            // or is reset.
            pos.artikel =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(p, 0)));
            pos.id = sqlite3_column_int(p, 1);
            pos.menge = sqlite3_column_double(p, 2);
            pos.los = sqlite3_column_int(p, 3);
            pos.ab = sqlite3_column_int(p, 4);
            pos.zu = sqlite3_column_int(p, 5);
            positionen_.read(row_);
            out.push_back(pos);
        }
        positionen_.reset();
        return out;
    }
    void artikel(const QString& ida) {
        artikel_.bind(1, ida);
        if (artikel_.step())
            artikel_.read(row_);
        artikel_.reset();
    }
    // Looks for the month's record, then inserts one. After the reset the table is empty and each
    // article occurs once on a note, so the look-up finds nothing and is there for its cost.
    // Position 7 of the places' note leaves M7, 2026, 4 with LMenge 3.
    void monat(const LagerPosition& p, double q) {
        const int mandant = d_.dm().Mandant.ID;
        monatLesen_.bind(1, mandant).bind(2, p.artikel);
        if (monatLesen_.step())
            monatLesen_.read(row_);
        monatLesen_.reset();
        monatNeu_.bind(1, mandant).bind(2, p.artikel).bind(3, q).bind(4, beleg_).bind(5, p.id);
        monatNeu_.step();
        monatNeu_.reset();
    }
    void abschliessen() {
        eintragen_.bind(1, beleg_).bind(2,
                                        QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
        eintragen_.step();
        eintragen_.reset();
        status_.bind(1, beleg_);
        status_.step();
        status_.reset();
        // One update writes all the copies, but every position is locked on its own before it. The
        // key of position 7 on note 20 has the parts 3, 20, 7 and an empty last one, for ID2.
        for (int i = 1; i <= kAnzahl; ++i)
            sperren(QStringLiteral("belegpositionen"),
                    lagerKopf(beleg_) + QChar(0x1f) + QString::number(i) + QChar(0x1f));
        kopien_.bind(1, beleg_);
        kopien_.step();
        kopien_.reset();
        // The commit comes before the locks go back, so nobody can get a lock on a row whose new
        // state is not yet visible.
        exec(h_, QStringLiteral("COMMIT"));
        sperren_.giveBack();
    }

    // Open to the twins, which prepare their own statements on h_ and read into row_. row_ is
    // scratch space that each read overwrites. These members stand before the statements because
    // the statements' initialisers use them.
    StockData& d_;
    sqlite3* h_;
    int beleg_;
    std::vector<QVariant> row_;

private:
    Stmt head_, waehrung_, journal_, positionen_, artikel_, monatLesen_, monatNeu_, eintragen_,
        status_, kopien_;
    RawLocks sperren_;
};

void placesRaw(benchmark::State& state) {
    RawIssue r(kPlaetze);
    StockData& d = stockData();
    sqlite3* h = r.h_;
    Stmt zeile(h, QStringLiteral("SELECT \"Bestand\", * FROM %1 WHERE \"ID\" = ?1")
                      .arg(d.sql("LagerArtikel")));
    Stmt buchen(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = ?2, \"BelegGruppeID\" = 3, "
                                  "\"BelegID\" = ?3, \"BelegPositionID\" = ?4, "
                                  "\"BelegPositionID2\" = NULL WHERE \"ID\" = ?1")
                       .arg(d.sql("LagerArtikel")));
    Stmt marke(h, QStringLiteral("UPDATE %1 SET \"BelegGruppeID\" = ?2, \"BelegID\" = ?3, "
                                 "\"GeaendertBenutzerID\" = 1 WHERE \"ID\" = ?1")
                      .arg(d.sql("LagerArtikel")));
    // Returns the stock of a place, or 0 if there is no such row, and reads the whole row besides.
    const auto lesen = [&](int id) {
        zeile.bind(1, id);
        double bestand = 0;
        if (zeile.step()) {
            bestand = sqlite3_column_double(zeile.get(), 0);
            zeile.read(r.row_);
        }
        zeile.reset();
        return bestand;
    };
    // The number of decimals for quantities, from the client's settings; the moved quantity and
    // each new stock are rounded to it.
    const int nk = d.dm().Mandant.NachKommaMenge;
    Result res(state);
    for (auto _ : state) {
        r.anfangen(state);
        const std::vector<LagerPosition> positionen = r.positionen();
        // Both rows of every position, then the lock on row 0 with its marker.
        for (const LagerPosition& p : positionen) {
            lesen(p.ab);
            lesen(p.zu);
        }
        lesen(0);
        r.sperren(QStringLiteral("lagerartikel"), QStringLiteral("0"));
        // Marks row 0 with group 3 and this note for as long as the booking runs.
        marke.bind(1, 0).bind(2, 3).bind(3, kPlaetze);
        marke.step();
        marke.reset();
        for (const LagerPosition& p : positionen) {
            const double q = RundeWert(nk, p.menge);
            r.artikel(p.artikel);
            // First out of the from-place, then into the to-place. Position 7 moves 3 pieces: row
            // 13 goes from 100 to 97, row 14 from 0 to 3.
            for (const auto& [id, um] : {std::pair{p.ab, -q}, std::pair{p.zu, q}}) {
                // The stock is read anew for this step and not taken from the pass above, whose
                // values were dropped.
                const double vorher = lesen(id);
                r.sperren(QStringLiteral("lagerartikel"), QString::number(id));
                buchen.bind(1, id).bind(2, RundeWert(nk, vorher + um)).bind(3, kPlaetze);
                buchen.bind(4, p.id);
                buchen.step();
                buchen.reset();
            }
            r.monat(p, q);
        }
        lesen(0);
        // Clears the marker in the same transaction that set it, so the committed row 0 carries
        // none.
        marke.bind(1, 0).bind(2, QVariant()).bind(3, QVariant());
        marke.step();
        marke.reset();
        r.abschliessen();
    }
    // Taken once after the loop, outside the measured time. Every round starts from the reset, so
    // the digest does not depend on the number of rounds.
    res.set(stockDigest());
}

void batchesRaw(benchmark::State& state) {
    RawIssue r(kLose);
    StockData& d = stockData();
    sqlite3* h = r.h_;
    Stmt los(h, QStringLiteral("SELECT \"MengeFrei\", * FROM %1 WHERE \"ID\" = ?1")
                    .arg(d.sql(d.dm().TArtikelLose)));
    Stmt frei(h, QStringLiteral("UPDATE %1 SET \"MengeFrei\" = ?2, \"Erledigt\" = ?3 WHERE "
                                "\"ID\" = ?1")
                     .arg(d.sql(d.dm().TArtikelLose)));
    const int nk = d.dm().Mandant.NachKommaMenge;
    Result res(state);
    for (auto _ : state) {
        r.anfangen(state);
        // Unlike the places, the batches need no lock on row 0: each batch is locked by itself,
        // after it is read and before it is written.
        for (const LagerPosition& p : r.positionen()) {
            const double q = RundeWert(nk, p.menge);
            r.artikel(p.artikel);
            los.bind(1, p.los);
            double vorher = 0;
            if (los.step()) {
                vorher = sqlite3_column_double(los.get(), 0);
                los.read(r.row_);
            }
            los.reset();
            r.sperren(QStringLiteral("artikellose"), QString::number(p.los));
            const double danach = RundeWert(nk, vorher - q);
            // A batch counts as used up below 0.001, which leaves room for rounding in the
            // doubles. Position 7 takes 3 from 100, so 97 stay free and Erledigt is "N".
            frei.bind(1, p.los).bind(2, danach).bind(3, danach < 0.001 ? "J" : "N");
            frei.step();
            frei.reset();
            r.monat(p, q);
        }
        r.abschliessen();
    }
    res.set(stockDigest());
}

}  // namespace

// Builds the client and its rows ahead of the cases, so that the first one does not pay for it.
void prepareStockBookingData() {
    stockData();
}

void registerStockBookingCases() {
    using benchmark::kMicrosecond;
    // Engine and raw case of a pair carry the same name.
    registerPairs({{"46_goods_issue_places", placesEngine, kMicrosecond},
                   {"47_goods_issue_batches", batchesEngine, kMicrosecond}},
                  {{"46_goods_issue_places", placesRaw, kMicrosecond},
                   {"47_goods_issue_batches", batchesRaw, kMicrosecond}});
}

}  // namespace vx::bench
