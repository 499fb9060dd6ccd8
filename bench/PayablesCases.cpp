// The incoming invoices over 20,000 payables, 5,000 of them one supplier's: the window's range
// on that supplier and its first grid page with the calculated fields of the open-item rules,
// and the release reminder's count of the waiting payables with the employee's own and the
// unassigned ones, against plain SQLite on the same indexes with the fields computed in C++ by
// the same routine.

#include "accounting/records/OPAnzeige.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/EingangsRechnungenFreigabeMelden.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

// Both cases run on one payables table, which PayablesData fills by SQL on first use and then
// refreshes through its table object with the open-item rules installed. Case 81 takes a page's
// values from the table's fields on one side and from a SELECT plus OPAnzeigeBerechnen on the
// other. Case 82 sets the text of the reminder's question, caught by Frage, against the same text
// built from one aggregate query. The two sides of a case add their values to Result in the same
// order, so a change to one needs the same change in the other.
void registerPayablesCases();
void preparePayablesData();

namespace {

using accounting::records::OPArt;

constexpr int kSeite = 30;  // rows the window's grid shows
constexpr int kLieferant = 7001;
constexpr int kAndere = 50;
constexpr int kIch = 1;

int postenCount() {
    return scaledRows(20'000, 800);
}
// Every fourth payable is the supplier's.
int adresseOf(int id) {
    // The other payables go to the numbers 7100 to 7149, which never meet 7001, so the supplier's
    // range holds exactly the ids divisible by 4.
    return id % 4 == 0 ? kLieferant : 7100 + id % kAndere;
}
// The test for 5 comes first, so id 85, divisible by both 5 and 17, gets 1. A 0 is stored as NULL
// by the insert.
int freigabeOf(int id) {
    return id % 5 == 0 ? 1 : id % 17 == 0 ? 3 : 0;
}

// Answers the reminder's question with "later" and keeps its text.
class Frage final : public ui::DialogService {
public:
    // Installs itself for its own lifetime and puts the previous service back at the end, so
    // instances must be destroyed in the reverse order of their creation.
    Frage() : previous_(ui::installDialogService(this)) {}
    ~Frage() override { ui::installDialogService(previous_); }
    ui::DialogResult message(const ui::MessageRequest& r) override {
        text = r.text;
        return ui::DialogResult::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
    QString text;

private:
    ui::DialogService* previous_;
};

class PayablesData {
public:
    static PayablesData& instance() {
        static PayablesData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    db::Table& posten() { return *dm().TOffenePosten; }
    sqlite3* handle() const { return client_.handle(); }
    QString table() { return client_.sqlName(dm().TOffenePosten); }
    accounting::records::OPRegeln& regeln() { return *regeln_; }

private:
    // The current user is set first, as the reminder's count of the employee's own payables
    // depends on it. The rows are written past the table object, hence the refresh at the end,
    // after the rules are installed.
    PayablesData() : client_("") {
        core::toolsGlobals().CurrentUserID = kIch;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // 'V', 'EUR', 3400 and the closing 0 are literals and take no parameter number, so
        // parameter 11 is Bemerkung and parameter 16 is FiBuKonto2.
        Stmt insert(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", "
                                      "\"MahnStatus\", \"AdresseID\", \"DebKredKonto\", "
                                      "\"BelegNummer\", \"BelegDatum\", \"Jahr\", \"LfdNr\", "
                                      "\"Betrag\", \"WaehrungIDa\", \"Bemerkung\", \"Netto1\", "
                                      "\"MwSt1\", \"FiBuKonto1\", \"Netto2\", \"MwSt2\", "
                                      "\"FiBuKonto2\", \"Freigabe\", \"FreigabeBenutzerID\", "
                                      "\"Gutschrift\") VALUES (?, 'V', ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, 'EUR', ?, ?, ?, 3400, ?, ?, ?, ?, ?, 0)")
                           .arg(table()));
        Random r(81);
        for (int id = 1; id <= postenCount(); ++id) {
            const int adresse = adresseOf(id);
            const double netto = double(r.below(400'000)) / 100;
            // 19 percent, rounded to whole cents: a net of 123.45 gives 2345.55, rounded to 2346,
            // so 23.46. The amount is then 146.91, or 157.61 where the second split adds 10.00 and
            // 0.70.
            const double mwst = double(qRound64(netto * 19)) / 100;
            const bool zwei = id % 3 == 0;
            const double netto2 = zwei ? 10.0 : 0.0, mwst2 = zwei ? 0.7 : 0.0;
            const QString status = id % 7 == 0 ? QStringLiteral("E") : QStringLiteral("O");
            const int freigabe = freigabeOf(id);
            // Jahr and LfdNr both follow the id, so the newest payables have the highest ids. The
            // release user goes by id % 3: 0 is kIch, 1 is NULL, 2 is user 2. With 20,000 rows,
            // 4,000 have Freigabe 1; of these 1,333 are the employee's own and 1,333 have no user.
            insert.bind(1, id)
                .bind(2, status)
                .bind(3, status)
                .bind(4, adresse)
                .bind(5, 70000 + adresse % 1000)
                .bind(6, QStringLiteral("R-%1").arg(id))
                .bind(7, QString::fromStdString(isoDate(id / 10)))
                .bind(8, 2015 + id / 4000)
                .bind(9, id)
                .bind(10, netto + mwst + netto2 + mwst2)
                .bind(11, QStringLiteral("Wareneingang %1").arg(id % 97))
                .bind(12, netto)
                .bind(13, mwst)
                .bind(14, zwei ? QVariant(10.0) : QVariant())
                .bind(15, zwei ? QVariant(0.7) : QVariant())
                .bind(16, zwei ? QVariant(3300) : QVariant())
                .bind(17, freigabe ? QVariant(freigabe) : QVariant())
                .bind(18, id % 3 == 1 ? QVariant() : QVariant(id % 3 == 0 ? kIch : 2));
            insert.step();
            insert.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
        regeln_->KontoNrCaption(false);
        posten().refresh();
    }

    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
};

PayablesData& data() {
    return PayablesData::instance();
}

// Brings the table's date to the ISO text that the raw side reads from the column, so both add the
// same value. Null stays null.
QVariant tag(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant(v.toDate().toString(Qt::ISODate));
}
QVariant betrag(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// --- 81: the supplier's range and its first grid page with the calculated fields -------------

void pageEngine(benchmark::State& state) {
    db::Table& t = data().posten();
    const auto f = [&t](const char* name) { return &t.fieldByName(QLatin1String(name)); };
    db::Field *jahr = f("Jahr"), *lfdNr = f("LfdNr"), *datum = f("BelegDatum"),
              *nummer = f("BelegNummer"), *summe = f("Betrag"), *waehrung = f("WaehrungIDa"),
              *status = f("Status"), *text = f("Bemerkung"), *netto = f("SummeNetto"),
              *mwst = f("SummeMwSt"), *fibu = f("Fibu");
    for (auto _ : state) {
        Result res(state);
        // The guard, the index and the range are set up inside the loop, so their cost is part of
        // each measured round.
        db::ViewGuard ansicht(t);
        t.setIndexName(QStringLiteral("AdresseVIdx"));
        // Equal lower and upper bounds leave just the rows with this OPArt and this supplier, the
        // same rows the raw side selects with its WHERE.
        t.setRange({QStringLiteral("V"), kLieferant}, {QStringLiteral("V"), kLieferant});
        res.add(qint64(t.recordCount()));
        int n = 0;
        for (t.first(); !t.eof() && n < kSeite; t.next(), ++n) {
            res.add(jahr->value());
            res.add(lfdNr->value());
            res.add(tag(datum->value()));
            res.add(nummer->value());
            res.add(summe->value());
            res.add(waehrung->value());
            res.add(status->value());
            res.add(text->value());
            res.add(netto->value());
            res.add(mwst->value());
            res.add(fibu->value());
        }
    }
}

void pageRaw(benchmark::State& state) {
    PayablesData& d = data();
    Stmt anzahl(d.handle(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"OPArt\" = 'V' AND "
                                           "\"AdresseID\" = ?")
                                .arg(d.table()));
    // The ORDER BY has to give the order in which AdresseVIdx delivers the rows, or the two pages
    // differ. With 20,000 rows the page runs from id 20000 in steps of 4 down to 19884. The code
    // below reads the columns by position, so their order is fixed too.
    Stmt seite(d.handle(),
               QStringLiteral("SELECT \"Jahr\", \"LfdNr\", \"BelegDatum\", \"BelegNummer\", "
                              "\"Betrag\", \"WaehrungIDa\", \"Status\", \"Bemerkung\", "
                              "\"Netto1\", \"MwSt1\", \"FiBuKonto1\", \"Netto2\", \"MwSt2\", "
                              "\"FiBuKonto2\", \"Netto3\", \"MwSt3\", \"Netto4\", \"MwSt4\", "
                              "\"Netto5\", \"MwSt5\" FROM %1 WHERE \"OPArt\" = 'V' AND "
                              "\"AdresseID\" = ? ORDER BY \"Jahr\" DESC, \"LfdNr\" DESC LIMIT ?")
                   .arg(d.table()));
    const int stellen = d.dm().Mandant.NachKommaWaehrung;
    std::vector<QVariant> row;
    // Keeps a missing amount apart from an amount of 0. It looks at the shared row at the time of
    // the call, so the row must have been read before.
    const auto wert = [&row](int i) {
        return row[i].isNull() ? std::nullopt : std::optional<double>(row[i].toDouble());
    };
    for (auto _ : state) {
        Result res(state);
        anzahl.bind(1, kLieferant);
        anzahl.step();
        anzahl.read(row);
        anzahl.reset();
        res.add(row[0]);
        seite.bind(1, kLieferant).bind(2, kSeite);
        while (seite.step()) {
            seite.read(row);
            accounting::records::OPWerte op;
            op.OPArt = QStringLiteral("V");
            op.Betrag = wert(4);
            for (int z = 0; z < 5; ++z) {
                // The first two splits take three columns each, net, tax and account, and the
                // other three take two. The net columns are therefore 8, 11, 14, 16 and 18, and
                // the tax follows directly after.
                const int netto = z < 2 ? 8 + 3 * z : 14 + 2 * (z - 2);
                op.Splitt[z].Netto = wert(netto);
                op.Splitt[z].MwSt = wert(netto + 1);
                if (z < 2 && !row[netto + 2].isNull())
                    op.Splitt[z].FiBuKonto = row[netto + 2].toInt();
            }
            const accounting::records::OPAnzeige a =
                accounting::records::OPAnzeigeBerechnen(op, OPArt::Verbindlichkeit, stellen);
            // Columns 0 to 7 stand in the order in which the engine side adds its fields. The date
            // is added as text to match tag().
            for (int i = 0; i < 8; ++i)
                res.add(i == 2 ? QVariant(row[i].toString()) : row[i]);
            res.add(betrag(a.SummeNetto));
            res.add(betrag(a.SummeMwSt));
            res.add(a.Fibu);
        }
        seite.reset();
    }
}

// --- 82: the release reminder's count with the own and the unassigned payables ---------------

void countEngine(benchmark::State& state) {
    PayablesData& d = data();
    // Installed once for all rounds, before the reminder first asks, so no real dialog can stop
    // the run.
    Frage frage;
    for (auto _ : state) {
        Result res(state);
        accounting::views::EingangsRechnungenFreigabeMelden(d.dm(), d.regeln(), false, true,
                                                            [](int) {});
        res.add(frage.text);
    }
}

void countRaw(benchmark::State& state) {
    PayablesData& d = data();
    // A comparison yields 1 or 0 in SQLite, so SUM counts the rows where it is true. For a NULL
    // user the first comparison is NULL and SUM skips it, while the second sum counts that row
    // through IS NULL. Without matching rows both sums are NULL, which toLongLong turns into 0.
    Stmt zaehlen(d.handle(),
                 QStringLiteral("SELECT COUNT(*), SUM(\"FreigabeBenutzerID\" = ?), "
                                "SUM(\"FreigabeBenutzerID\" IS NULL OR \"FreigabeBenutzerID\" = "
                                "0) FROM %1 WHERE \"OPArt\" = 'V' AND \"Freigabe\" = 1")
                     .arg(d.table()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        zaehlen.bind(1, kIch);
        zaehlen.step();
        zaehlen.read(row);
        zaehlen.reset();
        const qint64 anzahl = row[0].toLongLong(), eigene = row[1].toLongLong(),
                     ohne = row[2].toLongLong();
        res.add(vx::accounting::views::FreigabeFrageText(anzahl, eigene, ohne));
    }
}

}  // namespace

void preparePayablesData() {
    data();
}

void registerPayablesCases() {
    using benchmark::kMicrosecond;
    // Both lists name the same cases in the same order; a new case needs an entry in each.
    const std::vector<CaseSide> engine = {
        {"81_payables_supplier_page_calculated", pageEngine, kMicrosecond},
        {"82_payables_release_reminder_count", countEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"81_payables_supplier_page_calculated", pageRaw, kMicrosecond},
        {"82_payables_release_reminder_count", countRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
