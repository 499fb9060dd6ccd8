// Price finding against a hand-written twin: the same article, scheme, product-group, VAT and
// currency rows read by plain SQLite statements and the same steps computed in plain C++.

#include "bench/PricingCases.h"

#include "articles/pricing/ArtikelPreis.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>
#include <array>
#include <cmath>
#include <optional>

namespace vx::bench {

namespace {

// Asks for one price per article, first through the program's price finder and then through a twin
// made of SQLite statements and plain C++. PricingData writes the articles, schemes, product
// groups, VAT and currencies once, mixed so that the different price sources and conversions come
// into play. frage() derives the question from the article's number, so both sides answer the same
// ones. Both add price, kind of price, discount flag and surcharge code to their Result in that
// order, and also report a count of message boxes. A change to the data, the question or the
// settings must reach both sides.
const QDate kTag(2026, 6, 15);
constexpr double kUsd = 1.1;

class PricingData {
public:
    static PricingData& instance() {
        static PricingData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    int articles() const { return scaledRows(10'000, 300); }

private:
    PricingData() : client_(QByteArray()) { fill(); }

    void run(const QString& sql) { exec(handle(), sql); }

    // Writes everything by plain SQL in one transaction. The rows have to be there before either
    // side is timed, which preparePricingData() ensures by building the instance.
    void fill() {
        TDatenModul& d = dm();
        run(QStringLiteral("BEGIN"));
        // VAT and currency rows are cleared first, so the keys inserted next cannot collide with
        // rows the folder already holds.
        run(QStringLiteral("DELETE FROM %1").arg(sqlName(d.TMwStSaetze)));
        // The date and the new rate stay null, so the twin's rate lookup ends at the 19 percent of
        // the old rate.
        run(QStringLiteral("INSERT INTO %1 (\"ID\", \"MwStSatzAlt\") VALUES (1, 19)")
                .arg(sqlName(d.TMwStSaetze)));
        run(QStringLiteral("DELETE FROM %1").arg(sqlName(d.TWaehrungen)));
        run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\") VALUES ('EUR', 1), "
                           "('USD', %2)")
                .arg(sqlName(d.TWaehrungen))
                .arg(kUsd));
        // Each scheme replaces a single stage of the article. S0 sets stage 1 to code 1, which it
        // already has; S1 turns stage 3 into a gross quantity price from 5 pieces; S2 turns stage
        // 2 into a net quantity price from 2 pieces.
        run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Code1\") VALUES "
                           "('S0', 'a', 1)")
                .arg(sqlName(d.TPreisfindung)));
        run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Code3\", \"Menge3\") "
                           "VALUES ('S1', 'b', 4, 5)")
                .arg(sqlName(d.TPreisfindung)));
        run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Code2\", \"Menge2\") "
                           "VALUES ('S2', 'c', 3, 2)")
                .arg(sqlName(d.TPreisfindung)));
        // Group WGn carries surcharge code n and the value n + 0.5, so WG3 stands for code 3 with
        // 3.5. Codes that change no price are covered as well.
        for (int c = 0; c <= 8; ++c)
            run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"AbgabeCode\", \"AbgabeWert\") VALUES "
                               "('WG%2', %2, %3)")
                    .arg(sqlName(d.TWarengruppen))
                    .arg(c)
                    .arg(0.5 + c));
        // The literals in VALUES are mixed with the placeholders, so the bind numbers count
        // question marks and not columns. Placeholders 10 to 14 are the prices of stages 1 to 5.
        Stmt a(handle(),
               QStringLiteral(
                   "INSERT INTO %1 (\"IDa\", \"WaehrungIDa\", \"MwStSatzID\", \"ArtikelTyp\", "
                   "\"PreisEinheit\", \"VKNetto\", \"VKBrutto\", \"PreisFindungIDa\", "
                   "\"WarenGruppeIDa\", \"AktionsPreis\", \"AktionsPreisBrutto\", "
                   "\"NeuePreiseAbMandant\", \"NeuePreiseAb\", \"NeuVKNetto\", "
                   "\"StaffelCode1\", \"StaffelPreis1\", \"StaffelCode2\", \"StaffelPreis2\", "
                   "\"StaffelCode3\", \"StaffelMenge3\", \"StaffelPreis3\", \"StaffelCode4\", "
                   "\"StaffelMenge4\", \"StaffelPreis4\", \"StaffelCode5\", \"StaffelMenge5\", "
                   "\"StaffelPreis5\") VALUES (?, ?, 1, 2, 1, ?, ?, ?, ?, ?, 0, 0, ?, ?, 1, ?, 2, "
                   "?, 3, 10, ?, 4, 50, ?, 3, 100, ?)")
                   .arg(sqlName(d.TArtikel)));
        const QVariant leer;
        // The different divisors mix the cases. Since frage() asks gross for odd numbers, product
        // groups, set on odd articles, meet gross questions, while schemes, set on every fourth
        // article, meet net ones. The new price and its start date share the divisor 11, so
        // neither comes without the other.
        for (int i = 0; i < articles(); ++i) {
            const double netto = 10 + i % 50;
            a.bind(1, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')))
                .bind(2, i % 5 == 0 ? QStringLiteral("USD") : QStringLiteral("EUR"))
                .bind(3, netto)
                .bind(4, i % 3 == 0 ? QVariant(netto * 1.19) : leer)
                .bind(5, i % 4 == 0 ? QVariant(QStringLiteral("S%1").arg(i % 3)) : leer)
                .bind(6, i % 2 ? QVariant(QStringLiteral("WG%1").arg(i % 9)) : leer)
                .bind(7, i % 7 == 0 ? QVariant(netto * 0.9) : leer)
                .bind(8, i % 11 == 0 ? QVariant(QStringLiteral("2020-01-01")) : leer)
                .bind(9, i % 11 == 0 ? QVariant(netto + 1) : leer)
                .bind(10, netto * 1.1)
                .bind(11, netto * 0.95)
                .bind(12, netto * 0.97)
                .bind(13, netto * 0.93)
                .bind(14, netto * 0.9);
            a.step();
            a.reset();
        }
        run(QStringLiteral("COMMIT"));
    }

    BenchClient client_;
};

PricingData& data() {
    return PricingData::instance();
}

// One question to the price finder: article key, quantity, gross or net, and the stage asked for,
// where 0 asks for none.
struct Frage {
    QString ida;
    double menge;
    bool brutto;
    int staffel;
};

// Quantities run from 1 to 120 and so cross the thresholds 10, 50 and 100. Article 12 is asked for
// 13 pieces, net, without a stage. The key must be built exactly as in fill().
Frage frage(int i) {
    return {QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), double(1 + i % 120), i % 2 == 1,
            i % 6};
}

void pricingEngine(benchmark::State& state) {
    PricingData& d = data();
    TDatenModul& dm = d.dm();
    // Stands in for the dialogs during the whole run, so that no message box halts the loop, and
    // counts them for the counter below.
    QuietDialogs quiet;
    articles::PreisfindungEinstellungen e;
    // The twin repeats these two flags in its rabatt array; both must change together.
    e.StaffelRabatt[1] = e.StaffelRabatt[3] = true;
    articles::ArtikelPreisfindung pf(
        {*dm.TArtikelLink, *dm.TPreisfindung, *dm.TWarengruppen, *dm.TWaehrungen, *dm.TMwStSaetze},
        e);
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < d.articles(); ++i) {
            const Frage f = frage(i);
            articles::PreisErgebnis out;
            pf.GetArtikelPreis(
                {f.ida, QStringLiteral("EUR"), f.menge, f.brutto, false, f.staffel, 1, kTag, true},
                out);
            // The order and the types of these four values must match the twin's, or the results
            // differ even where the prices agree.
            res.add(out.preis);
            res.add(int(out.preisArt));
            res.add(out.rabattEntziehen);
            res.add(int(out.abgabeCode));
        }
        res.endIteration();
    }
    state.counters["boxes"] = quiet.shown;
}

// --- the twin ---------------------------------------------------------------------------

std::optional<double> real(sqlite3_stmt* st, int col) {
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(st, col);
}

// Copies the text, so the string stays valid after the statement is reset. Null becomes an empty
// string, which the twin reads as a missing key or date.
QString text(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p) : QString();
}

// Prices round as the program's do: the shared routine decides halves on the decimal value.
double runde(double v) {
    return core::RundeWert(2, v);
}

void pricingRaw(benchmark::State& state) {
    PricingData& d = data();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.handle();
    // The twin reads these columns by position: 0 to 15 are the named ones, followed by four
    // groups of five for the stages. A column added or moved here shifts the numbers used below.
    QString felder = QStringLiteral(
        "\"ArtikelTyp\", \"PreisEinheit\", \"PreisFindungIDa\", \"WaehrungIDa\", \"MwStSatzID\", "
        "\"WarenGruppeIDa\", \"VKNetto\", \"VKBrutto\", \"NeuVKNetto\", \"NeuVKBrutto\", "
        "\"AktionsPreis\", \"AktionsPreisBrutto\", \"AktionVon\", \"AktionBis\", "
        "\"NeuePreiseAb\", \"NeuePreiseAbMandant\"");
    for (const char* name : {"StaffelCode", "StaffelMenge", "StaffelPreis", "NeuStaffelPreis"})
        for (int n = 1; n <= 5; ++n)
            felder += QStringLiteral(", \"%1%2\"").arg(QLatin1String(name)).arg(n);
    Stmt artikel(
        h,
        QStringLiteral("SELECT %1 FROM %2 WHERE \"IDa\" = ?").arg(felder, d.sqlName(dm.TArtikel)));
    // Codes come back in columns 0 to 4 and thresholds in 5 to 9, which the stage loop below
    // relies on.
    Stmt schema(h, QStringLiteral("SELECT \"Code1\", \"Code2\", \"Code3\", \"Code4\", \"Code5\", "
                                  "\"Menge1\", \"Menge2\", \"Menge3\", \"Menge4\", \"Menge5\" "
                                  "FROM %1 WHERE \"IDa\" = ?")
                       .arg(d.sqlName(dm.TPreisfindung)));
    Stmt gruppe(h, QStringLiteral("SELECT \"AbgabeCode\", \"AbgabeWert\" FROM %1 WHERE \"IDa\" = ?")
                       .arg(d.sqlName(dm.TWarengruppen)));
    Stmt satz(h, QStringLiteral("SELECT \"AbDatum\", \"MwStSatzAlt\", \"MwStSatzNeu\" FROM %1 "
                                "WHERE \"ID\" = ?")
                     .arg(d.sqlName(dm.TMwStSaetze)));
    Stmt waehrung(h, QStringLiteral("SELECT \"Umrechnung\" FROM %1 WHERE \"IDa\" = ?")
                         .arg(d.sqlName(dm.TWaehrungen)));
    // Indexed by stage, with place 0 unused: stages 1 and 3 withdraw the discount, as set in
    // pricingEngine.
    const std::array<bool, 6> rabatt{false, true, false, true, false, false};
    // ISO text sorts like the dates themselves, so the comparisons with stored dates below need no
    // parsing.
    const QString tag = kTag.toString(Qt::ISODate);
    // Counts where the twin takes the engine to show a box: on turning gross into net and on
    // converting a currency. It is not cleared between iterations.
    int shown = 0;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < d.articles(); ++i) {
            const Frage f = frage(i);
            artikel.bind(1, f.ida);
            artikel.step();
            sqlite3_stmt* a = artikel.get();
            // Index 0 stays empty so that the stage number is the index. Columns 16 to 20 hold the
            // codes, 21 to 25 the thresholds, 26 to 30 the prices and 31 to 35 the new prices.
            std::array<int, 6> code{};
            std::array<std::optional<double>, 6> schwelle, preis, neuPreis;
            for (int n = 1; n <= 5; ++n) {
                code[n] = sqlite3_column_int(a, 15 + n);
                schwelle[n] = real(a, 20 + n);
                preis[n] = real(a, 25 + n);
                neuPreis[n] = real(a, 30 + n);
            }
            const QString schemaKey = text(a, 2);
            if (!schemaKey.isEmpty()) {
                schema.bind(1, schemaKey);
                schema.step();
                for (int n = 1; n <= 5; ++n)
                    if (const int c = sqlite3_column_int(schema.get(), n - 1); c != 0) {
                        // A scheme replaces the stage's code and threshold together, but the price
                        // stays the article's. A null threshold from the scheme overwrites the
                        // article's too, and the stage then cannot serve as a quantity price.
                        code[n] = c;
                        schwelle[n] = real(schema.get(), 4 + n);
                    }
                schema.reset();
            }
            int abgabeCode = 0;
            double abgabeWert = 0;
            const QString gruppeKey = text(a, 5);
            if (!gruppeKey.isEmpty()) {
                gruppe.bind(1, gruppeKey);
                // A missing group or a code of 0 leaves both values at zero, so no surcharge is
                // applied.
                if (gruppe.step() && sqlite3_column_int(gruppe.get(), 0) > 0) {
                    abgabeCode = sqlite3_column_int(gruppe.get(), 0);
                    abgabeWert = sqlite3_column_double(gruppe.get(), 1);
                }
                gruppe.reset();
            }
            // New prices by the client's date, which the benchmark client does not set, or by
            // the article's.
            const bool mandant =
                sqlite3_column_type(a, 15) == SQLITE_NULL || sqlite3_column_int(a, 15) != 0;
            const QString ab = text(a, 14);
            // Needs a start date that has been reached. An empty date must be ruled out first,
            // because it would sort before any day.
            const bool neu = !mandant && !ab.isEmpty() && ab <= tag;
            // A new price counts just when it is filled in. The stages have no new prices in this
            // data, so they keep the old one even on articles whose new prices apply.
            auto wert = [&](std::optional<double> alt, std::optional<double> neuer) {
                return neu && neuer ? neuer : alt;
            };
            const bool zielNetto = !f.brutto;
            // Holds the VAT factor for this article, so the rate row is read at most once, and not
            // at all when no conversion is needed.
            std::optional<double> faktor;
            auto fak = [&] {
                if (!faktor) {
                    // The fixed key 1 is enough because fill() gives each article this VAT row.
                    satz.bind(1, 1);
                    satz.step();
                    const QString seit = text(satz.get(), 0);
                    const double s = seit.isEmpty() || seit > tag
                                         ? sqlite3_column_double(satz.get(), 1)
                                         : sqlite3_column_double(satz.get(), 2);
                    satz.reset();
                    faktor = 1 + s / 100;
                }
                return *faktor;
            };
            // Brings a price to the kind asked for: 9.30 gross becomes 9.30 / 1.19 = 7.815 net,
            // unrounded. Rounding waits until the end, so no error builds up over the steps.
            auto modus = [&](double v, bool quelleNetto) {
                if (quelleNetto == zielNetto)
                    return v;
                if (!quelleNetto) {
                    const double f = fak();
                    ++shown;
                    return v / f;
                }
                return v * fak();
            };
            // Lower by more than noise. On equal prices the answer is no, so the stage asked for
            // wins over the action price, and the quantity price wins over both.
            auto tiefer = [](double x, double y) { return x < y - 1e-7; };
            std::optional<double> sonder;
            int art = 0, sonderArt = 0;
            bool entziehen = false;
            // The stage asked for applies whatever the quantity. The bound of -0.001 lets a price
            // of 0 through and turns negative ones away. Codes 2 and 3 mark net prices, the others
            // count as gross.
            if (f.staffel >= 1 && f.staffel <= 5) {
                const auto p = wert(preis[f.staffel], neuPreis[f.staffel]);
                if (p && *p > -0.001) {
                    sonder = modus(*p, code[f.staffel] == 2 || code[f.staffel] == 3);
                    sonderArt = 2;
                    entziehen = rabatt[f.staffel];
                }
            }
            const auto aktion = real(a, 10);
            // The action price takes part only if it is of the kind asked for. The data stores it
            // as net, so gross questions pass it by. It has to undercut the stage's price and then
            // clears the discount flag.
            if (aktion && (sqlite3_column_int(a, 11) != 0) == f.brutto) {
                const double p = modus(*aktion, sqlite3_column_int(a, 11) == 0);
                if (!sonder || tiefer(p, *sonder)) {
                    sonder = p;
                    sonderArt = 4;
                    entziehen = false;
                }
            }
            std::optional<double> skala;
            int spalte = 0;
            // Goes from stage 5 down and stops at the first match, so with thresholds 10 and 100 a
            // quantity of 101 takes the one at 100 and never reaches the one at 10.
            for (int n = 5; n >= 1 && !spalte; --n) {
                const auto p = wert(preis[n], neuPreis[n]);
                // Gross questions look for code 4, net ones for code 3. The 0.0009 makes a
                // quantity equal to the threshold count: 10.0009 is above 10.
                if (code[n] == (f.brutto ? 4 : 3) && schwelle[n] && p &&
                    f.menge + 0.0009 > *schwelle[n]) {
                    skala = modus(*p, !f.brutto);
                    spalte = n;
                }
            }
            std::optional<double> ergebnis;
            // The lower of quantity price and special price wins. Article 100, net, 101 pieces,
            // stage 4: the quantity price is 10 * 0.9 = 9.00, the stage gives 9.30 / 1.19 = 7.815,
            // so the stage's price and its discount flag stay.
            if (skala) {
                if (sonder && tiefer(*sonder, *skala)) {
                    ergebnis = sonder;
                    art = sonderArt;
                } else {
                    // Article 12 ends here: 13 pieces reach stage 3, so the price is 22 * 0.97 =
                    // 21.34, of kind 3, with the discount withdrawn.
                    ergebnis = skala;
                    art = 3;
                    entziehen = rabatt[spalte];
                }
            } else if (sonder) {
                ergebnis = sonder;
                art = sonderArt;
            } else {
                const auto netto = wert(real(a, 6), real(a, 8));
                const auto brutto = wert(real(a, 7), real(a, 9));
                // Tests the old gross price, not the new one. If it exists, wert() returns a value
                // in either case, so the gross price can be read below without a further check.
                const bool bruttoDa = real(a, 7).has_value();
                // A gross question prefers the stored gross price and otherwise computes it from
                // the net one. A net question falls back on gross just when there is no net price.
                const bool ausBrutto = f.brutto ? bruttoDa : !netto && bruttoDa;
                if (ausBrutto || netto) {
                    ergebnis = ausBrutto ? modus(*brutto, false) : modus(*netto, true);
                    art = 1;
                }
            }
            double p = ergebnis.value_or(0);
            // The surcharge comes after the choice of source, so it cannot change which price
            // wins. Codes 3 and 4 are percentages: with 3.5, the price is multiplied by 1.035.
            if (ergebnis) {
                if (abgabeCode == 3 || abgabeCode == 4)
                    p *= 1 + abgabeWert / 100;
                else if (abgabeCode == 7 || abgabeCode == 8) {
                    // Code 7 holds a net amount, code 8 a gross one. The 7.5 of WG7 adds 7.5 *
                    // 1.19 = 8.925 to a gross price, while the 8.5 of WG8 is added to it
                    // unchanged.
                    if ((abgabeCode == 7) == zielNetto)
                        p += abgabeWert;
                    else
                        p += zielNetto ? abgabeWert / fak() : abgabeWert * fak();
                }
            }
            const QString von = text(a, 3);
            // Prices, surcharge included, are still in the article's currency here. Article 100
            // goes from 7.815 USD to 7.815 / 1.1 * 1 = 7.10 EUR, rounded just once at the end.
            if (von != u"EUR") {
                ++shown;
                waehrung.bind(1, von);
                waehrung.step();
                const double fv = sqlite3_column_double(waehrung.get(), 0);
                // The statement serves both currencies in turn and must be reset in between, as
                // SQLite refuses to bind on one that still stands on a row.
                waehrung.reset();
                waehrung.bind(1, QStringLiteral("EUR"));
                waehrung.step();
                const double fn = sqlite3_column_double(waehrung.get(), 0);
                waehrung.reset();
                p = runde(p / fv * fn);
            } else {
                p = runde(p);
            }
            // Comes after the last read through the row pointer taken above, whose columns are
            // gone once the statement is reset.
            artikel.reset();
            res.add(ergebnis ? p : 0.0);
            res.add(art);
            res.add(entziehen);
            res.add(abgabeCode);
        }
        res.endIteration();
    }
    state.counters["boxes"] = shown;
}

}  // namespace

void preparePricingData() {
    data();
}

void registerPricingCases() {
    using benchmark::kMillisecond;
    // Both sides share one name, under which registerPairs matches them.
    registerPairs({{"40_price_finding", pricingEngine, kMillisecond}},
                  {{"40_price_finding", pricingRaw, kMillisecond}});
}

}  // namespace vx::bench
