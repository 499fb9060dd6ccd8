// Booking against the same statements in plain SQLite: a 50-position invoice booked from 2 to 8
// through the program's accounting and stock services (the client's booking lock, the open item,
// then the turnover of each position and the customer's month) and the goods issue of a
// 50-position delivery note (stock and the month's stock statistics of each position, status 2
// to 4). Each status step also gives the head its status group and the positions their copy of
// the head. Each round starts from the same state, restored outside the measured time. The raw
// twins hold a record lock in a lock store of their own where the cursors lock a record.

#include "bench/BookingCases.h"

#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BookingEngine.h"
#include "bench/DocumentCases.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionWert.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Table.h"
#include "stock/booking/LagerBuchungen.h"

#include <sqlite3.h>
#include <QDateTime>
#include <memory>

namespace vx::bench {

namespace {

using core::RundeWert;
using documents::feld;

// Both documents carry number 10 and differ by group alone. Statements that filter on the number
// without the group, such as the reset and parts of the digest, therefore reach the invoice and
// the delivery note together.
constexpr int kBeleg = 10, kPositionen = 50;
// The raw inserts for the month's article record and the stock journal write these groups as the
// literals 4 and 3 in their SQL text, so a change here has to be made there too.
constexpr int kRechnung = 4, kLieferschein = 3;  // groups, and kinds alike

// Quantities run through 1 to 5: position 1 gets 2, position 4 gets 5, position 5 gets 1. No
// position has a zero quantity, so each one moves stock and turnover.
double menge(int i) {
    return 1 + i % 5;
}
// Prices step by 1.25 from 2.50 to 12.50: position 1 costs 3.75, position 8 costs 12.50 and
// position 9 starts again at 2.50. Multiples of 1.25 are exact in a double, so the input brings no
// rounding noise of its own into the comparison.
double preis(int i) {
    return 2.5 + (i % 9) * 1.25;
}
// Purchase prices repeat every four positions from 1.00 to 2.50; position 1 has 1.50, position 4
// has 1.00.
double einkauf(int i) {
    return 1.0 + (i % 4) * 0.5;
}
// A document head's key as the lock registry writes it.
QString kopfSchluessel(int gruppe) {
    // The invoice gives "4", the unit separator, "10". The separator keeps the parts apart:
    // without it, group 4 with number 10 and group 41 with number 0 would yield the same key.
    // status() appends the position number to this key.
    return QString::number(gruppe) + QChar(0x1f) + QString::number(kBeleg);
}

// The delivery note's status choice is "no automatic take-over".
class LieferscheinWahl final : public documents::BuchungsDialoge {
public:
    // Answers at once whatever is asked, so a booking with this dialog object does not wait for
    // input inside the measured time.
    std::optional<int> speichernWahl(const QString&, const QStringList&, int) override { return 1; }
    std::optional<int> auswahl(const QString&, const QStringList&, const QStringList&) override {
        return std::nullopt;
    }
};

// The two documents and their articles on the documents' client, and the booking with the real
// stock services.
class BookingData {
public:
    // Built on the first call and kept until the process ends. The first call also writes the
    // records, which is why prepareBookingData() makes it ahead of the measured runs.
    static BookingData& instance() {
        static BookingData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    // The journal's name is taken from that of the document table by swapping the table part, so
    // whatever sqlName() puts around it stays. It depends on the name containing "Belege" in
    // exactly this spelling.
    QString journal() const {
        return sql(client_.dm().TBelege).replace("Belege", "BuchungsJournal");
    }
    documents::BelegBuchung& buchung() { return *buchung_; }

    // Both documents back at status 2, nothing booked.
    void zuruecksetzen() {
        // The reset writes through the bare connection, past the program's table cursors. Taking
        // the write lock at once and committing at the end makes the whole reset one transaction,
        // so no half-reset state is left for the next round to start from.
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h,
             QStringLiteral("UPDATE %1 SET \"Status\" = 2, \"StatusGruppe\" = 1 WHERE \"ID\" = %2")
                 .arg(sql(dm().TBelege))
                 .arg(kBeleg));
        // Of the head's copies in the positions, the status is the one value a raw booking really
        // changes; the others are written again with what fill() stored, so they need no reset.
        exec(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 2 WHERE \"BelegID\" = %2")
                    .arg(sql(dm().TBelegPositionen))
                    .arg(kBeleg));
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"BelegID\" = %2")
                    .arg(sql(dm().TOffenePosten))
                    .arg(kBeleg));
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"BelegID\" = %2").arg(journal()).arg(kBeleg));
        // The turnover tables are emptied completely, not just for this document. The raw twins
        // insert month and customer records without an update branch, so a record left from the
        // round before would be doubled or refused.
        exec(h, QStringLiteral("DELETE FROM %1").arg(sql(dm().TArtikelUmsatz)));
        exec(h, QStringLiteral("DELETE FROM %1").arg(sql(dm().TUmsatz)));
        // Stock goes back to the 100 that fill() gave the articles B1 to B50. Without this, the
        // goods issue would take its quantities off again in every round and the final stock would
        // depend on the number of rounds.
        exec(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = 100 WHERE \"IDa\" LIKE 'B%'")
                    .arg(sql(dm().TArtikel)));
        exec(h, QStringLiteral("COMMIT"));
    }
    void goTo(int gruppe) {
        db::Table& b = *dm().TBelege;
        // The reset has changed the table behind this cursor's back through plain SQL, so the
        // cursor is refreshed before it is placed on the head. The key values follow the order of
        // the field list: group first, then number.
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {gruppe, kBeleg});
    }

private:
    BookingData() : client_(documentClient()) {
        // The client currency must be the one the documents and open items carry; the raw currency
        // check has 'EUR' fixed in its SQL as well.
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        fill();
        // The open items' save rules, as the program installs them with the client.
        openItems_ = std::make_unique<accounting::records::OPRegeln>(dm());
        openItems_->install();
        fibu_ = std::make_unique<accounting::FibuDienste>(dm());
        fibu_->setOPRegeln(openItems_.get());
        lager_ = stock::makeLagerDienst(dm());
        // This bundle holds plain pointers. The services and the dialog object stay owned by this
        // class and have to outlive the booking object that is given them.
        documents::BuchungsDienste d;
        d.fibu = fibu_.get();
        d.lager = lager_.get();
        d.dialoge = &wahl_;
        buchung_ = std::make_unique<documents::BelegBuchung>(dm(), d);
        // The client's lock record exists before either side books.
        core::BookingLockGuard sperre(dm().bookingLock(), 1);
    }

    // Runs once, from the constructor, in a single transaction. The prepared inserts are used
    // again by bind, step and reset; a statement has to be reset before SQLite accepts new
    // bindings for it.
    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bestand\") "
                                       "VALUES (?, 2, 100)")
                            .arg(sql(dm().TArtikel)));
        for (int i = 1; i <= kPositionen; ++i) {
            artikel.bind(1, QStringLiteral("B%1").arg(i));
            artikel.step();
            artikel.reset();
        }
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\", \"DebitorenKonto\") VALUES "
                               "(1000, 'KUNDE', 10000)")
                    .arg(sql(dm().TAdressen)));
        // The amounts 119 and 100 are fixed and are not the sum of the positions, which comes to
        // more than 100. The raw invoice repeats them as literals, 119 for the open item and 100
        // for the customer's month, so these places must change together.
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"MatchCode\", \"DebKredKonto\", "
                                    "\"WaehrungIDa\", \"Belegdatum\", \"Status\", "
                                    "\"StatusGruppe\", \"BetragBrutto\", \"BetragNetto\", "
                                    "\"Summe\", \"Bruttopreise\", \"Rabattdruck\") VALUES (?, ?, "
                                    "?, 1, 1000, 'KUNDE', 10000, 'EUR', '2026-04-01', 2, 1, 119, "
                                    "100, 100, 0, 0)")
                         .arg(sql(dm().TBelege)));
        // The positions carry the head as its save at status 2 left them.
        Stmt pos(h,
                 QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                "\"PreisEinheit\", \"EinzelPreis\", \"Einkaufspreis\", "
                                "\"Belegdatum\", \"BelegArtID\", \"BelegStatus\", "
                                "\"AdresseID\", \"MatchCode\", \"WaehrungIDa\") VALUES (?, ?, ?, "
                                "?, ?, 2, ?, 1, ?, ?, '2026-04-01', ?, 2, 1000, 'KUNDE', 'EUR')")
                     .arg(sql(dm().TBelegPositionen)));
        for (int gruppe : {kRechnung, kLieferschein}) {
            head.bind(1, gruppe).bind(2, kBeleg).bind(3, gruppe);
            head.step();
            head.reset();
            for (int i = 1; i <= kPositionen; ++i) {
                // The barcode is built from group and position: 4001 to 4050 for the invoice, 3001
                // to 3050 for the delivery note. The ranges stay apart as long as a document has
                // fewer than 1000 positions.
                pos.bind(1, gruppe).bind(2, kBeleg).bind(3, i).bind(4, 1000 * gruppe + i);
                pos.bind(5, QStringLiteral("B%1").arg(i)).bind(6, menge(i)).bind(7, preis(i));
                pos.bind(8, einkauf(i)).bind(9, gruppe);
                pos.step();
                pos.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Members are destroyed in reverse order, so the booking object goes first, and then the
    // services, the save rules and the dialog object it was built with. Keep it last when adding
    // members.
    BenchClient& client_;
    LieferscheinWahl wahl_;
    std::unique_ptr<accounting::records::OPRegeln> openItems_;
    std::unique_ptr<accounting::FibuDienste> fibu_;
    std::unique_ptr<documents::LagerDienst> lager_;
    std::unique_ptr<documents::BelegBuchung> buchung_;
};

BookingData& booking() {
    return BookingData::instance();
}

// What a booking leaves, both sides alike: the heads' status, the open items, the journal, the
// article turnover and stock, the customer's month.
quint64 bookingDigest() {
    BookingData& d = booking();
    sqlite3* h = d.handle();
    // Shared by the open items and the journal. Sorting by rowid compares the records in the order
    // of their row numbers, so entries numbered in another order also count as a difference.
    const QString where = QStringLiteral(" WHERE \"BelegID\" = %1 ORDER BY rowid").arg(kBeleg);
    quint64 digest = digestOf(
        h,
        QStringLiteral("SELECT \"GruppeID\", \"Status\", \"StatusGruppe\" FROM %1 WHERE \"ID\" = "
                       "%2 ORDER BY \"GruppeID\"")
            .arg(d.sql(d.dm().TBelege))
            .arg(kBeleg));
    // Multiplying before the exclusive-or makes the order of the parts count: 2 followed by 5
    // gives 2000003, while 5 followed by 2 gives 5000013. The value is unsigned, so overflow
    // simply wraps round and is well defined.
    const auto mix = [&](const QString& sql) { digest = digest * 1000003 ^ digestOf(h, sql); };
    mix(QStringLiteral("SELECT \"BelegGruppeID\", \"ID\", \"BelegArtID\", \"BelegStatus\", "
                       "\"AdresseID\", \"MatchCode\", \"WaehrungIDa\" FROM %1")
            .arg(d.sql(d.dm().TBelegPositionen)) +
        QStringLiteral(" WHERE \"BelegID\" = %1 ORDER BY \"BelegGruppeID\", \"ID\"").arg(kBeleg));
    mix(QStringLiteral("SELECT \"OPArt\", \"AdresseID\", \"MatchCode\", \"DebKredKonto\", "
                       "\"BelegDatum\", \"Status\", \"MahnStatus\", \"WaehrungIDa\", \"Betrag\", "
                       "\"Verwendungszweck\", \"Valuta\", \"BisherBezahlt\", "
                       "\"BisherBezahltSkonto\", \"Mahnungen\", \"MahnStufe\", "
                       "\"NaechsteFaelligkeit\", \"NaechsteMahnung\", \"NaechsteMahnungIndex\", "
                       "\"BelegNummer\", \"Jahr\", \"LfdNr\", \"Abbuchen\" FROM %1")
            .arg(d.sql(d.dm().TOffenePosten)) +
        where);
    // The journal's Zeitpunkt is left out because it holds the clock time of the booking and would
    // differ between two otherwise equal runs.
    mix(QStringLiteral("SELECT \"BelegGruppeID\", \"Art\", \"Aktion\", \"Vorzeichen\", "
                       "\"Barcode\", \"Offen\" FROM %1")
            .arg(d.journal()) +
        where);
    // Sorted by article as text, so B10 comes before B2. That order is unambiguous for a raw
    // booking, which writes one month record per article, as no two positions share an article.
    mix(QStringLiteral("SELECT \"ArtikelIDa\", \"Jahr\", \"Monat\", \"RMenge\", \"RUmsatz\", "
                       "\"RBetragEK\", \"LMenge\", \"BelegGruppeID\", \"BelegID\", "
                       "\"BelegPositionID\", \"BelegPositionID2\" FROM %1 ORDER BY \"ArtikelIDa\"")
            .arg(d.sql(d.dm().TArtikelUmsatz)));
    mix(QStringLiteral("SELECT \"IDa\", \"Bestand\" FROM %1 WHERE \"IDa\" LIKE 'B%' ORDER BY "
                       "\"IDa\"")
            .arg(d.sql(d.dm().TArtikel)));
    // Monat4 is the April column, matching the document date of 1 April 2026 that both documents
    // carry.
    mix(QStringLiteral("SELECT \"Code\", \"AdresseID\", \"Jahr\", \"Monat4\" FROM %1")
            .arg(d.sql(d.dm().TUmsatz)));
    return digest;
}

void engine(benchmark::State& state, int gruppe) {
    bookThroughEngine(state, booking(), gruppe, bookingDigest);
}

void invoiceEngine(benchmark::State& state) {
    engine(state, kRechnung);
}
void goodsIssueEngine(benchmark::State& state) {
    engine(state, kLieferschein);
}

// The statements both raw twins share: the record check, the journal, the status by
// compare-and-set, the positions and the month's article record.
class RawBooking {
public:
    // Prepares all shared statements once. The twins build this object before their measuring
    // loop, so the time for parsing SQL stays out of the result and the rounds pay for binding and
    // stepping alone.
    explicit RawBooking(int gruppe)
        : d_(booking()),
          h_(d_.handle()),
          gruppe_(gruppe),
          head_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"GruppeID\" = ?1 AND \"ID\" = ?2")
                        .arg(d_.sql(d_.dm().TBelege))),
          status_(h_, QStringLiteral("UPDATE %1 SET \"Status\" = ?3, \"StatusGruppe\" = ?5 WHERE "
                                     "\"GruppeID\" = ?1 AND \"ID\" = ?2 AND \"Status\" = ?4")
                          .arg(d_.sql(d_.dm().TBelege))),
          kopien_(h_, QStringLiteral("UPDATE %1 SET \"BelegArtID\" = ?1, \"BelegStatus\" = ?3, "
                                     "\"AdresseID\" = 1000, \"MatchCode\" = 'KUNDE', \"ProjektID\" "
                                     "= NULL, \"Belegdatum\" = '2026-04-01', \"WaehrungIDa\" = "
                                     "'EUR' WHERE \"BelegGruppeID\" = ?1 AND \"BelegID\" = ?2")
                          .arg(d_.sql(d_.dm().TBelegPositionen))),
          waehrung_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"IDa\" = 'EUR'")
                            .arg(d_.sql(d_.dm().TWaehrungen))),
          journal_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"BelegGruppeID\" = ?1 AND "
                                      "\"BelegID\" = ?2")
                           .arg(d_.journal())),
          eintragen_(h_, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Art\", "
                                        "\"Aktion\", \"Vorzeichen\", \"Barcode\", \"Zeitpunkt\", "
                                        "\"BenutzerID\", \"Offen\") VALUES (?1, ?2, ?3, 1, 1, 0, "
                                        "?4, 1, ?5)")
                             .arg(d_.journal())),
          positionen_(h_, QStringLiteral("SELECT * FROM %1 WHERE \"BelegGruppeID\" = ?1 AND "
                                         "\"BelegID\" = ?2 ORDER BY \"ID\", \"ID2\"")
                              .arg(d_.sql(d_.dm().TBelegPositionen))),
          monatLesen_(h_,
                      QStringLiteral("SELECT * FROM %1 WHERE \"MandantID\" = ?1 AND "
                                     "\"ArtikelIDa\" = ?2 AND \"Jahr\" = 2026 AND \"Monat\" = 4")
                          .arg(d_.sql(d_.dm().TArtikelUmsatz))),
          sperren_(d_.dm().NetzwerkOrdner() + QStringLiteral("/SperrenRoh")) {}

    // The record lock an edit takes, held until the transaction ends (as the cursors hold it).
    void sperren(const QString& tabelle, const QString& schluessel) {
        sperren_.take(tabelle, schluessel);
    }
    void commit() {
        // Commit first, then give the locks back. In the reverse order another holder could take a
        // record's lock while the changes to that record were not yet committed.
        exec(h_, QStringLiteral("COMMIT"));
        sperren_.giveBack();
    }

    // The record check and the pending-turnover look-up before the step.
    void pruefen() {
        // The twins call this before the transaction and again inside it, once the head is locked.
        // What was read before the lock may have changed by then, so the second reading is the one
        // that counts.
        lesen(head_);
        lesen(journal_);
    }

private:
    // Fits statements whose first two parameters are group and document number. Each row is read
    // out in full into the shared row_, whose content is overwritten by the next read; the point
    // is to do the reading work, not to keep the values.
    void lesen(Stmt& s) {
        s.bind(1, gruppe_).bind(2, kBeleg);
        while (s.step())
            s.read(row_);
        s.reset();
    }

public:
    void eintragen(const QString& art, bool offen) {
        eintragen_.bind(1, gruppe_).bind(2, kBeleg).bind(3, art);
        // The time is taken afresh for each entry, as part of the measured work.
        eintragen_.bind(4, QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
        eintragen_.bind(5, offen ? 1 : 0);
        eintragen_.step();
        eintragen_.reset();
    }
    // The status with its status group, and every position's copy of the head, each position
    // locked as its edit locks it.
    void status(int von, int nach, int statusGruppe) {
        // Parameter 3 is the new status and parameter 4 the expected one. For the invoice the
        // update finds the head only while its status is still 2; a head with another status keeps
        // what it has.
        status_.bind(1, gruppe_).bind(2, kBeleg).bind(3, nach).bind(4, von).bind(5, statusGruppe);
        status_.step();
        status_.reset();
        // This takes 50 locks, held until commit(), though one UPDATE then writes all the
        // positions. A key reads group, 10, position number, and the closing separator leaves one
        // more part empty at the end.
        for (int i = 1; i <= kPositionen; ++i)
            sperren(QStringLiteral("belegpositionen"),
                    kopfSchluessel(gruppe_) + QChar(0x1f) + QString::number(i) + QChar(0x1f));
        // Parameter 1 serves twice in this statement, as the group to look for and as the kind to
        // write, which works because group and kind have the same number for both documents.
        kopien_.bind(1, gruppe_).bind(2, kBeleg).bind(3, nach);
        kopien_.step();
        kopien_.reset();
    }
    // The client currency's check before a booking.
    void waehrung() {
        while (waehrung_.step())
            waehrung_.read(row_);
        waehrung_.reset();
    }
    // Each position's article, quantity, price and purchase price.
    struct Position {
        QString artikel;
        int id = 0;
        double menge = 0, preis = 0, einkauf = 0;
    };
    // Collects all positions before returning, so the read statement is already reset when the
    // caller starts to write records for them.
    std::vector<Position> positionen() {
        std::vector<Position> out;
        positionen_.bind(1, gruppe_).bind(2, kBeleg);
        while (positionen_.step()) {
            Stmt& p = positionen_;
            const int c = sqlite3_column_count(p.get());
            Position pos;
            // The statement selects all columns, so the five needed are found by name and the code
            // does not depend on the column order of the table. The comparison is case-sensitive.
            // An SQL null arrives as 0 or as an empty text.
            for (int i = 0; i < c; ++i) {
                const QLatin1String name(sqlite3_column_name(p.get(), i));
                // The text SQLite hands out is valid only until the statement moves on, so it is
                // converted into a QString of its own here.
                if (name == QLatin1String("ArtikelIDa"))
                    pos.artikel = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(p.get(), i)));
                else if (name == QLatin1String("ID"))
                    pos.id = sqlite3_column_int(p.get(), i);
                else if (name == QLatin1String("Menge"))
                    pos.menge = sqlite3_column_double(p.get(), i);
                else if (name == QLatin1String("EinzelPreis"))
                    pos.preis = sqlite3_column_double(p.get(), i);
                else if (name == QLatin1String("Einkaufspreis"))
                    pos.einkauf = sqlite3_column_double(p.get(), i);
            }
            out.push_back(pos);
        }
        positionen_.reset();
        return out;
    }
    // Whether the month's record of `artikel` is there (read whole, as the cursor does).
    bool monat(const QString& artikel) {
        // Client number 1 is fixed here, as it is in the inserts for the month's record. After a
        // reset the look-up finds nothing; the twins still do it before each insert because it
        // belongs to the work being compared.
        monatLesen_.bind(1, 1).bind(2, artikel);
        const bool da = monatLesen_.step();
        if (da)
            monatLesen_.read(row_);
        monatLesen_.reset();
        return da;
    }

    BookingData& d_;
    sqlite3* h_;
    int gruppe_;
    std::vector<QVariant> row_;

private:
    // Members are initialised in the order of declaration. These statements use the connection and
    // the table names from d_ and h_, so they must stay declared after those two.
    Stmt head_, status_, kopien_, waehrung_, journal_, eintragen_, positionen_, monatLesen_;
    RawLocks sperren_;
};

void invoiceRaw(benchmark::State& state) {
    RawBooking r(kRechnung);
    BookingData& d = booking();
    sqlite3* h = r.h_;
    const int mandant = d.dm().Mandant.ID;
    Stmt adresse(
        h, QStringLiteral("SELECT * FROM %1 WHERE \"ID\" = 1000").arg(d.sql(d.dm().TAdressen)));
    // MahnTage1 is named ahead of the star so that it is column 0 whatever the layout of the
    // table.
    Stmt mandantLesen(h, QStringLiteral("SELECT \"MahnTage1\", * FROM %1 WHERE \"ID\" = ?1")
                             .arg(d.sql(d.dm().TMandanten)));
    Stmt sperrSatz(h,
                   QStringLiteral("UPDATE %1 SET \"InventurStatus\" = 1, \"ErfasstBenutzerID\" = 1 "
                                  "WHERE \"ID\" = ?1")
                       .arg(d.sql(d.dm().TMandanten)));
    Stmt posten(h, QStringLiteral("SELECT * FROM %1 WHERE \"OPArt\" = 'O' AND \"BelegID\" = ?1")
                       .arg(d.sql(d.dm().TOffenePosten)));
    // Parameter 4 is used twice, for the date of the next reminder and for its index field, so
    // these two cannot drift apart.
    Stmt op(h, QStringLiteral("INSERT INTO %1 (\"OPArt\", \"AdresseID\", \"MatchCode\", "
                              "\"DebKredKonto\", \"BelegDatum\", \"BelegID\", \"Status\", "
                              "\"MahnStatus\", \"WaehrungIDa\", \"Betrag\", \"Verwendungszweck\", "
                              "\"Valuta\", \"BisherBezahlt\", \"BisherBezahltSkonto\", "
                              "\"Mahnungen\", \"MahnStufe\", \"NaechsteFaelligkeit\", "
                              "\"NaechsteMahnung\", \"NaechsteMahnungIndex\", \"BelegNummer\", "
                              "\"Jahr\", \"LfdNr\", \"Abbuchen\") VALUES ('O', 1000, 'KUNDE', "
                              "10000, '2026-04-01', ?1, 'O', 'O', 'EUR', 119, 0, ?2, 0, 0, 0, 0, "
                              "?3, ?4, ?4, ?5, 0, ?6, 0)")
                   .arg(d.sql(d.dm().TOffenePosten)));
    // The item's dates as the accounting works them out: no terms, no value days.
    const QDate datum(2026, 4, 1);
    const QDate valuta = core::AddDaysAsMonths(0, datum);
    const QDate faellig = core::AddDaysAsMonths(0, valuta);
    const auto iso = [](const QDate& t) { return t.toString(Qt::ISODate); };
    Stmt offenLoeschen(h, QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = ?1 AND "
                                         "\"BelegID\" = ?2 AND \"Art\" = 'U' AND \"Offen\" = 1")
                              .arg(d.journal()));
    Stmt kunde(h, QStringLiteral("SELECT * FROM %1 WHERE \"Code\" = 1 AND \"AdresseID\" = 1000 "
                                 "AND \"Jahr\" = 2026")
                      .arg(d.sql(d.dm().TUmsatz)));
    Stmt kundeNeu(h, QStringLiteral("INSERT INTO %1 (\"Code\", \"AdresseID\", \"Jahr\", "
                                    "\"Monat4\") VALUES (1, 1000, 2026, ?1)")
                         .arg(d.sql(d.dm().TUmsatz)));
    Stmt monatNeu(h, QStringLiteral("INSERT INTO %1 (\"MandantID\", \"ArtikelIDa\", \"Jahr\", "
                                    "\"Monat\", \"RMenge\", \"RUmsatz\", \"RBetragEK\", "
                                    "\"BelegGruppeID\", \"BelegID\", \"BelegPositionID\") VALUES "
                                    "(1, ?1, 2026, 4, ?2, ?3, ?4, 4, ?5, ?6)")
                         .arg(d.sql(d.dm().TArtikelUmsatz)));
    // Decimal places for prices. Turnover and purchase value are rounded with it, while the
    // quantities below use the setting for quantities.
    const int nk = d.dm().Mandant.NachKommaPreis;
    Result res(state);
    for (auto _ : state) {
        // The clock stands still while the state is restored, so that the reset's many writes do
        // not count as booking time.
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        r.waehrung();
        r.pruefen();
        // The debtor account: the head and its address.
        r.pruefen();
        adresse.step();
        adresse.read(r.row_);
        adresse.reset();
        // The open item with the status, under the client's booking lock.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        r.sperren(QStringLiteral("belege"), kopfSchluessel(kRechnung));
        r.pruefen();
        r.sperren(QStringLiteral("mandanten"), QString::number(-mandant));
        // The client's lock record is the row whose ID is the negated client number, -1 for client
        // 1. Writing to it leaves the client's own row untouched; that row is read further down
        // under the positive number.
        sperrSatz.bind(1, -mandant);
        sperrSatz.step();
        sperrSatz.reset();
        posten.bind(1, kBeleg);
        // Looks for an open item the document already has. The reset has deleted it, so this loop
        // normally runs zero times and the insert below adds the one item.
        while (posten.step())
            posten.read(r.row_);
        posten.reset();
        mandantLesen.bind(1, mandant);
        // Stays 0 when the client record is not found; the reminder date is then the due date
        // itself.
        int mahnTage = 0;
        if (mandantLesen.step())
            mahnTage = sqlite3_column_int(mandantLesen.get(), 0);
        mandantLesen.reset();
        op.bind(1, kBeleg).bind(2, iso(valuta)).bind(3, iso(faellig));
        // The first reminder falls the given number of days after the due date: due on 1 April
        // with 10 days gives 11 April.
        op.bind(4, iso(faellig.addDays(mahnTage))).bind(5, QString::number(kBeleg));
        // Stores the document date as a count of days from 30 December 1899; 1 April 2026 is
        // 46113.
        op.bind(6, int(QDate(1899, 12, 30).daysTo(datum)));
        op.step();
        op.reset();
        // The entry marked open goes in with the status change in one transaction. Should the work
        // stop after this commit, the journal still shows that the turnover is outstanding.
        r.eintragen(QStringLiteral("U"), true);
        r.status(2, 8, 4);
        r.commit();
        // The turnover, a step of its own.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // The commit above gave back all locks, so the second transaction has to lock the head
        // again and repeat the check.
        r.sperren(QStringLiteral("belege"), kopfSchluessel(kRechnung));
        r.pruefen();
        kunde.step();
        kunde.reset();
        kundeNeu.bind(1, RundeWert(2, 100.0));
        kundeNeu.step();
        kundeNeu.reset();
        for (const RawBooking::Position& p : r.positionen()) {
            // The quantity is rounded before it is multiplied, so the stored quantity and the
            // values derived from it agree. Position 1 has quantity 2 and purchase price 1.50,
            // which makes a purchase value of 3.00.
            const double q = RundeWert(d.dm().Mandant.NachKommaMenge, p.menge);
            const double wert = documents::PositionWert({.preis = p.preis,
                                                         .rabatt = std::nullopt,
                                                         .faktor = q,
                                                         .rabattdruck = false,
                                                         .preisNachkomma = nk});
            r.monat(p.artikel);
            monatNeu.bind(1, p.artikel).bind(2, q).bind(3, RundeWert(nk, wert));
            monatNeu.bind(4, RundeWert(nk, p.einkauf * q)).bind(5, kBeleg).bind(6, p.id);
            monatNeu.step();
            monatNeu.reset();
        }
        // Removes the open entry from the first transaction, and the closed one is written next.
        // Both happen together with the turnover records, so the mark disappears exactly when the
        // turnover is there.
        offenLoeschen.bind(1, kRechnung).bind(2, kBeleg);
        offenLoeschen.step();
        offenLoeschen.reset();
        r.eintragen(QStringLiteral("U"), false);
        r.commit();
    }
    // Taken after the loop, outside the measured time. Since every round starts from the same
    // reset state, the state after the last round stands for all of them.
    res.set(bookingDigest());
}

void goodsIssueRaw(benchmark::State& state) {
    RawBooking r(kLieferschein);
    BookingData& d = booking();
    sqlite3* h = r.h_;
    // Bestand comes first so that it can be fetched as column 0; the star makes the read cover the
    // whole article record.
    Stmt artikel(h, QStringLiteral("SELECT \"Bestand\", * FROM %1 WHERE \"IDa\" = ?1")
                        .arg(d.sql(d.dm().TArtikel)));
    Stmt bestand(h, QStringLiteral("UPDATE %1 SET \"Bestand\" = ?2 WHERE \"IDa\" = ?1")
                        .arg(d.sql(d.dm().TArtikel)));
    Stmt monatNeu(h, QStringLiteral("INSERT INTO %1 (\"MandantID\", \"ArtikelIDa\", \"Jahr\", "
                                    "\"Monat\", \"LMenge\", \"BelegGruppeID\", \"BelegID\", "
                                    "\"BelegPositionID\") VALUES (1, ?1, 2026, 4, ?2, 3, ?3, ?4)")
                         .arg(d.sql(d.dm().TArtikelUmsatz)));
    Stmt lager(h,
               QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Art\", "
                              "\"Aktion\", \"Vorzeichen\", \"Barcode\", \"Zeitpunkt\", "
                              "\"BenutzerID\", \"Offen\") VALUES (3, ?1, 'L', 2, 1, 0, ?2, 1, 0)")
                   .arg(d.journal()));
    const int nk = d.dm().Mandant.NachKommaMenge;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        r.waehrung();
        r.pruefen();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        r.sperren(QStringLiteral("belege"), kopfSchluessel(kLieferschein));
        r.pruefen();
        for (const RawBooking::Position& p : r.positionen()) {
            const double q = RundeWert(nk, p.menge);
            // The article is locked before its stock is read. The new stock is computed from the
            // value read, so a change by someone else between reading and writing would be lost.
            r.sperren(QStringLiteral("artikel"), p.artikel);
            artikel.bind(1, p.artikel);
            double vorher = 0;
            if (artikel.step()) {
                artikel.read(r.row_);
                vorher = sqlite3_column_double(artikel.get(), 0);
            }
            artikel.reset();
            // Position 1 takes 2 from 100 and leaves 98; position 4 takes 5 and leaves 95. An
            // article that is not found counts as 0 before, and the update then matches no row.
            bestand.bind(1, p.artikel).bind(2, RundeWert(nk, vorher - q));
            bestand.step();
            bestand.reset();
            r.monat(p.artikel);
            monatNeu.bind(1, p.artikel).bind(2, q).bind(3, kBeleg).bind(4, p.id);
            monatNeu.step();
            monatNeu.reset();
        }
        // One stock entry for the whole document, written after all positions. Unlike the
        // invoice's turnover it is never marked open, because stock, statistics, journal and
        // status are committed together.
        lager.bind(1, kBeleg).bind(2, QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
        lager.step();
        lager.reset();
        // The status group stays 1, the value the reset gives it; only the invoice moves to
        // another group.
        r.status(2, 4, 1);
        r.commit();
    }
    res.set(bookingDigest());
}

}  // namespace

void prepareBookingData() {
    booking();
}

void registerBookingCases() {
    using benchmark::kMicrosecond;
    // A case has to bear the same name in both lists: the closing ratios are formed by pairing the
    // engine and raw times found under one case name.
    registerPairs({{"44_invoice_booking", invoiceEngine, kMicrosecond},
                   {"45_goods_issue", goodsIssueEngine, kMicrosecond}},
                  {{"44_invoice_booking", invoiceRaw, kMicrosecond},
                   {"45_goods_issue", goodsIssueRaw, kMicrosecond}});
}

}  // namespace vx::bench
