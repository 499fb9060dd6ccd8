// The open-items list over 100,000 receivables of 5,000 customers: the first screen of each
// sort order, an order change that keeps the item, the account search under "erledigte" that
// ends on the account's latest item, a page with the calculated fields of the open-item rules
// and the payment list that follows each record change, against plain SQLite keyset queries
// with the fields computed in C++ by the same routine.

#include "accounting/openitems/OPListenAnsicht.h"
#include "accounting/openitems/OPSuche.h"
#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/records/OPAnzeige.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/OPZustand.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

// Registers five pairs of cases and builds the client they all read. The cases leave the filled
// tables unchanged and move only cursors, indexes and ranges, so each engine case sets its own
// view before it reads. Each raw twin has to feed its Result the same values in the same order as
// the engine side, and both close every iteration with endIteration().
void registerOpenItemsCases();
void prepareOpenItemsData();

namespace {

namespace opl = accounting::openitems;
using accounting::records::OPArt;

constexpr int kScreen = 40;  // rows the list's grid shows
constexpr int kAdressen = 5000;
constexpr int kZahlungenJeAdresse = 4;

int postenCount() {
    return scaledRows(100'000, 2000);
}
// 7 and 5000 share no factor, so any 5,000 consecutive ids reach each customer once; 100,000 items
// give 20 per customer. Item 1 belongs to address 1007.
int adresseOf(int id) {
    return 1000 + (id * 7) % kAdressen;
}
// Of 20 consecutive ids, 12 are O, 7 are E and one is S; id 1 gives 13 and so E. The items of one
// customer lie 5,000 ids apart, a multiple of 20, so they all share one status. An account
// therefore has either only finished items or none, which the search of case 73 depends on.
const char* statusOf(int id) {
    const int r = (id * 13) % 20;
    return r < 12 ? "O" : r < 19 ? "E" : "S";
}

// Holds the one filled client for all cases of this file. The first call of instance() builds and
// fills it, and later calls return the same object.
class OpenItemsData {
public:
    static OpenItemsData& instance() {
        static OpenItemsData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    db::Table& posten() { return *dm().TOffenePosten; }
    sqlite3* handle() const { return client_.handle(); }
    QString table() { return client_.sqlName(dm().TOffenePosten); }
    QString zahlungenTable() { return client_.sqlName(dm().TZahlungen); }
    // The column list is built from the table's own definition, so that the raw rows carry the
    // same columns as the records the engine side reads.
    QString select() {
        return QStringLiteral("SELECT ") + selectColumns(posten().definition()) +
               QStringLiteral(" FROM ") + table();
    }
    // Handed to the payment list of case 75, which is created anew in each benchmark call while
    // this state stays.
    accounting::records::OPZustand zustand;

private:
    OpenItemsData() : client_("") { fill(); }

    // All rows go in through the raw handle in one transaction, so that SQLite does not commit
    // each insert on its own.
    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt insert(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", "
                                      "\"MahnStatus\", \"AdresseID\", \"MatchCode\", "
                                      "\"DebKredKonto\", \"BelegNummer\", \"BelegID\", "
                                      "\"BelegDatum\", \"NaechsteFaelligkeit\", \"Jahr\", "
                                      "\"LfdNr\", \"Betrag\", \"BisherBezahlt\", \"SkontoTage\", "
                                      "\"NettoTage\", \"SkontoProzent\") VALUES (?, 'O', ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, 2024, ?, ?, ?, 10, 30, 2.0)")
                           .arg(table()));
        Random r(71);
        for (int id = 1; id <= postenCount(); ++id) {
            const int adresse = adresseOf(id);
            const QString status = QString::fromLatin1(statusOf(id));
            const double betrag = double(r.below(500'000)) / 100;
            // The parameters follow the column list, where OPArt, Jahr and the three payment terms
            // are constants. Item 4 has status E, address 1028, account 11028 and number 300004,
            // and is paid in full. Thirty neighbouring ids share a document date, so BelegID and
            // ID decide the order among equal dates.
            insert.bind(1, id)
                .bind(2, status)
                .bind(3, status)
                .bind(4, adresse)
                .bind(5, QString::fromStdString(matchCode(adresse)))
                .bind(6, 10000 + adresse)
                .bind(7, QString::number(300000 + id))
                .bind(8, id)
                .bind(9, QString::fromStdString(isoDate(id / 30)))
                .bind(10, QString::fromStdString(isoDate(id / 30 + 14 + id % 20)))
                .bind(11, id)
                .bind(12, betrag)
                .bind(13, status == QLatin1String("E") ? betrag : 0.0);
            insert.step();
            insert.reset();
        }
        Stmt zahlung(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"AdresseID\", "
                                       "\"Erledigt\", \"Datum\", \"BelegID\", \"Betrag\", "
                                       "\"BetragFrei\") VALUES (?, 'O', ?, ?, ?, ?, 100.0, ?)")
                            .arg(zahlungenTable()));
        for (int i = 1; i <= kAdressen * kZahlungenJeAdresse; ++i) {
            const bool offen = i % 2 == 1;
            // Each customer gets four payments, 5,000 ids apart. As 5,000 is even, the four are
            // all open or all finished: customers with an odd address have open payments, those
            // with an even address have none. Case 75 so meets both filled and empty lists.
            zahlung.bind(1, i)
                .bind(2, 1000 + i % kAdressen)
                .bind(3, offen ? QStringLiteral("N") : QStringLiteral("J"))
                .bind(4, QString::fromStdString(isoDate(i / 10)))
                .bind(5, i)
                .bind(6, offen ? 40.0 : 0.0);
            zahlung.step();
            zahlung.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        // The inserts went past the Table objects, so the cursors are refreshed before a case
        // reads through them.
        for (db::Table* t : {dm().TOffenePosten, dm().TOPMahn, dm().TZahlungen})
            t->refresh();
    }

    BenchClient client_;
};

OpenItemsData& data() {
    return OpenItemsData::instance();
}

// Reads from the record the cursor stands on, not from the start of the list, so callers place the
// cursor first. Near the end of the range it reads fewer than 40 rows, as LIMIT does on the raw
// side.
void readScreen(db::Table& t, std::vector<QVariant>& row, Result& res) {
    for (int i = 0; i < kScreen && !t.eof(); ++i) {
        readAll(t, row, res);
        if (!t.next())
            break;
    }
}

// Index and range are derived from the same view, so the bounds fit the fields of the chosen
// index. The callers still place the cursor themselves afterwards, with first(), locate() or
// findNearest().
void showList(db::Table& t, int sortierung, QChar status) {
    opl::OPListenAnsicht a;
    a.sortierung = sortierung;
    a.status = status;
    t.setIndexName(opl::listenIndex(a));
    const opl::OPBereich b = opl::listenBereich(a);
    t.setRange(b.von, b.bis);
}

// The orders of the six indexes with the primary key after them, as the engine keeps ties; the
// texts of the indexes compare in the German collation, so the conditions do too.
const char* const kOrders[opl::kSortierungen] = {
    " ORDER BY \"DebKredKonto\", \"BelegDatum\", \"BelegID\", \"ID\"",
    " ORDER BY \"MatchCode\" COLLATE DE_CI, \"BelegDatum\", \"BelegID\", \"ID\"",
    " ORDER BY \"AdresseID\", \"BelegDatum\", \"BelegID\", \"ID\"",
    " ORDER BY \"BelegNummer\" COLLATE DE_CI, \"ID\"",
    " ORDER BY \"ID\"",
    " ORDER BY \"NaechsteFaelligkeit\", \"AdresseID\", \"BelegDatum\", \"BelegID\", \"ID\"",
};

// These conditions have to select the same rows as listenBereich() does for the engine. The order
// by OPNummer runs over all statuses, so the status argument has no effect there.
QString whereOf(int sortierung, const char* status = "O") {
    return sortierung == int(opl::Sortierung::OPNummer)
               ? QStringLiteral(" WHERE \"OPArt\" COLLATE DE_CI = 'O'")
               : QStringLiteral(
                     " WHERE \"OPArt\" COLLATE DE_CI = 'O' AND \"Status\" COLLATE "
                     "DE_CI = '%1'")
                     .arg(QLatin1String(status));
}

// --- 71: the first screen of each sort order ----------------------------------------------

void ordersEngine(benchmark::State& state) {
    db::Table& t = data().posten();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // All orders go into one iteration's result, in index order. The raw side keeps its
        // statements in the same order, since the digest compares the screens as one sequence.
        for (int s = 0; s < opl::kSortierungen; ++s) {
            showList(t, s, QLatin1Char('O'));
            t.first();
            readScreen(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * opl::kSortierungen);
}

void ordersRaw(benchmark::State& state) {
    std::vector<std::unique_ptr<Stmt>> screens;
    // The statements are prepared before the timed loop, so only stepping and reading them is
    // measured.
    for (int s = 0; s < opl::kSortierungen; ++s)
        screens.push_back(std::make_unique<Stmt>(
            data().handle(), data().select() + whereOf(s) + QLatin1String(kOrders[s]) +
                                 QStringLiteral(" LIMIT %1").arg(kScreen)));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (auto& s : screens)
            readRows(*s, row, res);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * opl::kSortierungen);
}

// --- 72: order changes between account and due date that keep the item ---------------------

constexpr int kWechsel = 8;
// Open items spread over the list.
int keptItem(int i) {
    // The step of 7919 spreads the start points, and the loop moves on to the next open item,
    // wrapping from the last id to 1. For i = 0 it starts at id 1, which is E, and returns 2; for
    // i = 1 it returns 7920, which is open already. The loop ends because any 20 consecutive ids
    // contain open ones.
    int id = 1 + (i * 7919) % postenCount();
    while (QLatin1String(statusOf(id)) != QLatin1String("O"))
        id = id % postenCount() + 1;
    return id;
}

void changeEngine(benchmark::State& state) {
    db::Table& t = data().posten();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kWechsel; ++i) {
            // Even steps show the account order, odd steps the due-date order, so every step is a
            // real change of index.
            showList(t, i % 2 ? int(opl::Sortierung::Faelligkeit) : int(opl::Sortierung::Konto),
                     QLatin1Char('O'));
            // After the change the item is looked up again by its ID, and the screen is read from
            // there, with the item itself as its first row.
            if (t.locate(QStringLiteral("ID"), {keptItem(i)}))
                readScreen(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kWechsel);
}

void changeRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    const QString screen = QStringLiteral(" LIMIT %1").arg(kScreen);
    // The raw side first fetches the item's sort values, because a keyset query needs them as its
    // starting point. The five columns serve both orders.
    Stmt key(h, QStringLiteral("SELECT \"DebKredKonto\", \"BelegDatum\", \"BelegID\", "
                               "\"NaechsteFaelligkeit\", \"AdresseID\" FROM %1 WHERE \"ID\" = ?")
                    .arg(data().table()));
    // A row-value comparison works from left to right like the ORDER BY, so it continues the list
    // exactly at this item. The >= includes the item itself, and the ID at the end separates rows
    // that are otherwise equal.
    Stmt byKonto(h, data().select() + whereOf(0) +
                        QStringLiteral(" AND (\"DebKredKonto\", \"BelegDatum\", \"BelegID\", "
                                       "\"ID\") >= (?, ?, ?, ?)") +
                        QLatin1String(kOrders[0]) + screen);
    Stmt byDue(h, data().select() + whereOf(5) +
                      QStringLiteral(" AND (\"NaechsteFaelligkeit\", \"AdresseID\", "
                                     "\"BelegDatum\", \"BelegID\", \"ID\") >= (?, ?, ?, ?, ?)") +
                      QLatin1String(kOrders[5]) + screen);
    std::vector<QVariant> k, row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kWechsel; ++i) {
            const int id = keptItem(i);
            key.bind(1, id);
            if (!key.step()) {
                // A missing item adds nothing to the result, as on the engine side when locate()
                // fails.
                key.reset();
                continue;
            }
            key.read(k);
            key.reset();
            if (i % 2) {
                // The binds follow the due-date order, not the order of the key query: due date,
                // address, document date, document ID, then the item's ID.
                byDue.bind(1, k[3]).bind(2, k[4]).bind(3, k[1]).bind(4, k[2]).bind(5, id);
                readRows(byDue, row, res);
            } else {
                byKonto.bind(1, k[0]).bind(2, k[1]).bind(3, k[2]).bind(4, id);
                readRows(byKonto, row, res);
            }
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kWechsel);
}

// --- 73: an account's search under "erledigte" lands on its latest finished item -------------

constexpr int kSuchen = 10;
// An account is 10000 plus the address. The first search is for item 1 and account 11007, which
// has finished items. At 100,000 items the second is for item 390 and account 13730, whose items
// are all open, so that search has to move on to a later account.
int searchedAccount(int i) {
    return 10000 + adresseOf(1 + (i * 389) % postenCount());
}

void searchEngine(benchmark::State& state) {
    db::Table& t = data().posten();
    opl::OPListenAnsicht a;
    a.status = QLatin1Char('E');
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        showList(t, 0, QLatin1Char('E'));
        for (int i = 0; i < kSuchen; ++i) {
            const opl::OPSuchSchluessel s =
                opl::suchSchluessel(a, QString::number(searchedAccount(i)), QDate(2026, 1, 1));
            t.findNearest(*s.schluessel);
            // The account is taken from the record that was reached, not from the searched number,
            // because the nearest key can belong to a later account.
            const QVariant konto = t.fieldByName(QStringLiteral("DebKredKonto")).value();
            // Within the account the order runs by document date, so the latest item is the last
            // one before the account changes. The loop goes one record too far and steps back; if
            // the range ends first, there is no foreign record to step back from.
            while (t.next()) {
                if (t.fieldByName(QStringLiteral("DebKredKonto")).value() != konto) {
                    t.prior();
                    break;
                }
            }
            readAll(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSuchen);
}

void searchRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    // Finds the account on which the engine's nearest search lands: the searched one if it has
    // finished items, otherwise the next higher one that has. At full size 13730 leads to 13742,
    // because the accounts between them hold only O and S items.
    Stmt found(h, QStringLiteral("SELECT \"DebKredKonto\" FROM %1").arg(data().table()) +
                      whereOf(0, "E") + QStringLiteral(" AND \"DebKredKonto\" >= ?") +
                      QLatin1String(kOrders[0]) + QStringLiteral(" LIMIT 1"));
    // Reversing the order within the account yields its latest item as the first row, so the raw
    // side needs no walk through the account.
    Stmt last(h, data().select() + whereOf(0, "E") +
                     QStringLiteral(" AND \"DebKredKonto\" = ? ORDER BY \"BelegDatum\" DESC, "
                                    "\"BelegID\" DESC, \"ID\" DESC LIMIT 1"));
    std::vector<QVariant> k, row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kSuchen; ++i) {
            found.bind(1, searchedAccount(i));
            if (!found.step()) {
                found.reset();
                continue;
            }
            found.read(k);
            found.reset();
            last.bind(1, k[0]);
            readRows(last, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSuchen);
}

// --- 74: a page with the open-item rules' calculated fields ---------------------------------

// A cursor of its own on the open items with the rules' calculated fields.
struct RechenCursor {
    RechenCursor() : regeln(data().dm()), t(*data().dm().database()) {
        t.setFolder(data().posten().folder());
        t.setTableName(data().posten().tableName());
        // The fields are those the display rules work with; the benchmark itself reads only
        // NochOffen, SkontoBetrag and Faelligkeit from them. Text fields get a length of 120, the
        // others 0.
        for (const auto& [name, typ] : std::initializer_list<std::pair<const char*, db::FieldType>>{
                 {"NochOffen", db::FieldType::Float},
                 {"SkontoBetrag", db::FieldType::Float},
                 {"SkontoDatum", db::FieldType::Date},
                 {"NettoDatum", db::FieldType::Date},
                 {"Faelligkeit", db::FieldType::Date},
                 {"Adresse", db::FieldType::String},
                 {"ZahlArt", db::FieldType::String},
                 {"FreigabeText", db::FieldType::String},
                 {"FibuStatusText", db::FieldType::String},
                 {"ZahlungText", db::FieldType::String},
                 {"SummeNetto", db::FieldType::Float},
                 {"SummeMwSt", db::FieldType::Float},
                 {"Summe", db::FieldType::Float},
                 {"Fibu", db::FieldType::String},
                 {"FiBuKontoGrid", db::FieldType::String}})
            t.addCalculatedField(QLatin1String(name), typ, typ == db::FieldType::String ? 120 : 0);
        // The handler captures this object, so a RechenCursor must stay where it was built and
        // must not be copied or moved. Fields and handler are both in place before the cursor is
        // opened.
        t.onCalcFields.add(QStringLiteral("bench"), db::RulePhase::Check,
                           [this](db::Table& r) { regeln.postenAnzeigen(r); });
        t.open();
        showList(t, int(opl::Sortierung::OPNummer), QLatin1Char('O'));
    }
    // Declared before the cursor so that it is built first and destroyed last; the cursor's
    // handler calls into it.
    accounting::records::OPRegeln regeln;
    db::Table t;
};

constexpr int kSeiten = 5;

void calcEngine(benchmark::State& state) {
    // The cursor is created and opened before the loop, so the timing covers only the walk and the
    // calculation.
    RechenCursor c;
    Result res(state);
    for (auto _ : state) {
        c.t.first();
        // Five pages of 40 rows make 200 records per iteration, the same limit as the raw query's.
        for (int i = 0; i < kSeiten * kScreen && !c.t.eof(); ++i) {
            for (const char* f : {"ID", "NochOffen", "SkontoBetrag", "Faelligkeit"})
                res.add(c.t.fieldByName(QLatin1String(f)).value());
            if (!c.t.next())
                break;
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSeiten);
}

void calcRaw(benchmark::State& state) {
    // Only the stored values that the calculation needs are selected, in the order in which the
    // loop reads them as row[0] to row[9]. The order by ID over all statuses matches the engine's
    // OPNummer view.
    Stmt first(data().handle(),
               QStringLiteral("SELECT \"ID\", \"Betrag\", \"BisherBezahlt\", \"Status\", "
                              "\"BelegDatum\", \"NaechsteFaelligkeit\", \"SkontoTage\", "
                              "\"NettoTage\", \"SkontoProzent\", \"MahnStatus\" FROM %1")
                       .arg(data().table()) +
                   whereOf(4) + QLatin1String(kOrders[4]) +
                   QStringLiteral(" LIMIT %1").arg(kSeiten * kScreen));
    const int stellen = data().dm().Mandant.NachKommaWaehrung;
    std::vector<QVariant> row;
    Result res(state);
    // Dates come back from SQLite as text, and a NULL becomes an invalid QDate.
    const auto datum = [](const QVariant& v) {
        return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
    };
    for (auto _ : state) {
        while (first.step()) {
            first.read(row);
            accounting::records::OPWerte op;
            op.OPArt = QStringLiteral("O");
            op.Betrag = row[1].toDouble();
            op.BisherBezahlt = row[2].toDouble();
            op.Status = row[3].toString();
            op.BelegDatum = datum(row[4]);
            op.NaechsteFaelligkeit = datum(row[5]);
            op.SkontoTage = row[6].toInt();
            op.NettoTage = row[7].toInt();
            op.SkontoProzent = row[8].toDouble();
            op.MahnStatus = row[9].toString();
            const accounting::records::OPAnzeige a =
                accounting::records::OPAnzeigeBerechnen(op, OPArt::Forderung, stellen);
            // The four values go in in the order of the engine's field list. An amount that is not
            // set or an invalid date has to be added as an empty variant, not left out, or the
            // sequences would drift apart.
            res.add(row[0]);
            res.add(a.NochOffen ? QVariant(*a.NochOffen) : QVariant());
            res.add(a.SkontoBetrag ? QVariant(*a.SkontoBetrag) : QVariant());
            res.add(a.Faelligkeit.isValid() ? QVariant(a.Faelligkeit) : QVariant());
        }
        first.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSeiten);
}

// --- 75: the payments follow the current item's address at each record change ---------------

constexpr int kSchritte = 100;

void paymentsEngine(benchmark::State& state) {
    db::Table& t = data().posten();
    opl::ZahlungenListe liste(data().dm(), data().zustand);
    liste.install();
    db::Table& z = *data().dm().TZahlungen;
    Result res(state);
    for (auto _ : state) {
        showList(t, int(opl::Sortierung::OPNummer), QLatin1Char('O'));
        t.first();
        for (int i = 0; i < kSchritte && !t.eof(); ++i) {
            // The list follows only when it is told to, so folgen() is called after each move of
            // the item cursor and before the payments are read.
            liste.folgen();
            z.first();
            // A customer without open payments adds an empty value, so each item contributes
            // exactly one value to the result.
            res.add(z.isEmpty() ? QVariant() : z.fieldByName(QStringLiteral("ID")).value());
            if (!t.next())
                break;
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSchritte);
}

void paymentsRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    Stmt items(h, QStringLiteral("SELECT \"AdresseID\" FROM %1").arg(data().table()) + whereOf(4) +
                      QLatin1String(kOrders[4]) + QStringLiteral(" LIMIT %1").arg(kSchritte));
    // The newest open payment of an address, with BelegID and ID deciding between equal dates. For
    // item 1 and address 1007 the candidates are payments 7, 5007, 10007 and 15007; item 2 has
    // address 1014 and finds none.
    Stmt first(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"OPArt\" COLLATE DE_CI = 'O' AND "
                                 "\"AdresseID\" = ? AND \"Erledigt\" COLLATE DE_CI = 'N' ORDER BY "
                                 "\"Datum\" DESC, \"BelegID\", "
                                 "\"ID\" LIMIT 1")
                      .arg(data().zahlungenTable()));
    std::vector<QVariant> row, k;
    Result res(state);
    for (auto _ : state) {
        // Reset in each iteration, so that no answer is carried over from the one before.
        // Neighbouring items here always have different addresses, 7 apart before the wrap, so
        // each of the 100 steps does run a look-up.
        int zuletzt = -1;
        QVariant gefunden;
        while (items.step()) {
            items.read(k);
            // Only another address asks again, as the engine's list does.
            if (k[0].toInt() != zuletzt) {
                zuletzt = k[0].toInt();
                first.bind(1, zuletzt);
                // The comma expression reads the row first and then yields its ID; without a row
                // the result is an empty variant, which is added as well.
                gefunden = first.step() ? (first.read(row), row[0]) : QVariant();
                first.reset();
            }
            res.add(gefunden);
        }
        items.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSchritte);
}

}  // namespace

// The first call of data() fills the tables, here before any case is timed.
void prepareOpenItemsData() {
    data();
}

void registerOpenItemsCases() {
    using benchmark::kMicrosecond;
    // Engine and raw entries share their names and order, so a renamed or added case has to be
    // changed in both lists.
    const std::vector<CaseSide> engine = {
        {"71_openitems_first_screen_each_order", ordersEngine, kMicrosecond},
        {"72_openitems_order_change_keeps_item", changeEngine, kMicrosecond},
        {"73_openitems_account_latest_finished", searchEngine, kMicrosecond},
        {"74_openitems_page_calculated_fields", calcEngine, kMicrosecond},
        {"75_openitems_payments_follow_item", paymentsEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"71_openitems_first_screen_each_order", ordersRaw, kMicrosecond},
        {"72_openitems_order_change_keeps_item", changeRaw, kMicrosecond},
        {"73_openitems_account_latest_finished", searchRaw, kMicrosecond},
        {"74_openitems_page_calculated_fields", calcRaw, kMicrosecond},
        {"75_openitems_payments_follow_item", paymentsRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
