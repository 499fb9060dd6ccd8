#pragma once

#include "articles/pricing/PreisfindungEinstellungen.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// Kind of a price found; its word comes before "preis" in the position price check.
enum class PreisArt : unsigned { Keine = 0, Grund = 1, Staffel = 2, Mengenstaffel = 3, Aktion = 4 };
QString PreisArtWort(unsigned preisArt);

// One question to price finding: this article, for this document.
struct PreisAnfrage {
    QString artikel;   // IDa
    QString waehrung;  // target currency
    double menge = 1;
    bool brutto = false;    // prices shown gross
    bool mwstFrei = false;  // tax-free document
    int staffel = 0;        // the address's price tier, 0 none, 1 to 5
    int mwstSatzID = 0;     // VAT key of the position
    QDate datum;
    bool melden = true;  // may announce gross-to-net conversions
};

struct PreisErgebnis {
    double preis = 0;
    double abgabeWert = 0;
    int preisEinheit = 1;
    unsigned preisArt = 0;
    unsigned abgabeCode = 0;
    bool rabattEntziehen = false;
};

// The cursors price finding reads by key; none of them moves.
struct PreisTabellen {
    db::Table& artikel;
    db::Table& preisfindung;
    db::Table& warengruppen;
    db::Table& waehrungen;
    db::Table& mwstSaetze;
};

// What an article costs for a document: base prices, the five columns as tiers and scales,
// the promotion, new prices, the article's scheme, gross/net, the product group's levy and the
// currency. Messages go through the dialog service.
class ArtikelPreisfindung {
public:
    ArtikelPreisfindung(PreisTabellen tabellen, const PreisfindungEinstellungen& einstellungen)
        : t_(tabellen), e_(einstellungen) {}

    // True when a price was found; `out` is reset first. False after a missing article,
    // currency, VAT key or scheme, or a failed conversion: the caller keeps its price.
    bool GetArtikelPreis(const PreisAnfrage& anfrage, PreisErgebnis& out);

private:
    bool ermitteln(const PreisAnfrage& anfrage, PreisErgebnis& out);

    PreisTabellen t_;
    const PreisfindungEinstellungen& e_;
};

}  // namespace vx::articles
