#pragma once

#include "articles/mass/PreisRundung.h"
#include "articles/mass/PreisSchema.h"
#include "articles/mass/PreisfindungLauf.h"

#include <QHash>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

class SetElements;

// The sales prices of one article computed from its purchase prices by a price-finding scheme,
// or raised and lowered by a factor or an amount, each written price rounded by the rounding
// table.
class ArtikelPreisRechner {
public:
    // `artikel`: the cursor whose current article is computed; `elemente` sums sets.
    ArtikelPreisRechner(TDatenModul& dm, db::Table& artikel, SetElements& elemente);
    ~ArtikelPreisRechner();
    ArtikelPreisRechner(const ArtikelPreisRechner&) = delete;
    ArtikelPreisRechner& operator=(const ArtikelPreisRechner&) = delete;

    db::Table& artikel() const { return artikel_; }

    PreisfindungLauf lauf;
    PreisRundung rundung;

    // Computes the chosen prices of the current article with the scheme `schema` stands on
    // (none: nullptr, which mode 3 allows). `code` is 0, or 2, 3, 5, 6 for a missing purchase
    // price or a set element that could not be summed; the prices computed from it are cleared.
    // With `post` the article is saved when the run is fine, without counting as a user's edit.
    // False when the article could not be processed (an error box with `showErrors` for a set
    // sum, or an error, which is reported).
    bool ArtikelPreiseBerechnen(db::Table* schema, bool post, bool showErrors, int& code);
    // The same with the scheme's formulas read before (none: nullptr).
    bool PreiseBerechnen(const PreisSchema* schema, bool post, bool showErrors, int& code);

    // While one lives, the article fields are looked up once rather than on every article: for
    // a run over the list, during which the table keeps its layout.
    class FelderHalten {
    public:
        explicit FelderHalten(ArtikelPreisRechner& r) : r_(r) { r_.felderHalten_ = true; }
        ~FelderHalten();
        FelderHalten(const FelderHalten&) = delete;
        FelderHalten& operator=(const FelderHalten&) = delete;

    private:
        ArtikelPreisRechner& r_;
    };

    // An error of a run is reported at once, or kept for FehlerMelden() while this is set (a
    // caller that holds a transaction open shows no box before it ends).
    bool meldungAufschieben = false;
    void FehlerMelden();

    // The text of a result code; empty for the codes without one.
    static QString GetFehlerText(int code);

    // The VAT factor of a VAT key on the run's date; 1 without a key.
    double mwstFaktor(const QVariant& mwstSatzId);

private:
    struct Felder;
    struct Rechnung;
    void berechnen(Rechnung& r, const PreisSchema* schema);
    void pauschal(Rechnung& r, const PreisSchema* schema);
    void formeln(Rechnung& r, const PreisSchema& schema);
    // Reports what ended an article's run (or keeps it for FehlerMelden()); always false.
    bool fehlgeschlagen(const std::exception& e, bool warEditiert);

    TDatenModul& dm_;
    db::Table& artikel_;
    SetElements& elemente_;
    std::unique_ptr<db::Table> mwst_;
    QHash<int, double> faktoren_;
    QDate faktorenDatum_;
    std::optional<std::pair<QString, QString>> fehler_;  // article, message
    std::unique_ptr<Felder> felder_;
    bool felderHalten_ = false;
};

}  // namespace vx::articles
