#pragma once

#include <QDate>
#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The sums of a set's or production article's elements.
struct BaugruppenSummen {
    int code = 0;  // 0 done, 5 a supplier of an element not found, 6 an element not found
    double fixSumme = 0;
    double ekSumme = 0;
    double ekRechSumme = 0;
    double gewicht = 0;
    bool ekFehlt = false;
    bool ekRechFehlt = false;
    QString meldung;
};

// The set elements of an article as seen from the article (table Baugruppen): the element
// cursor's range on the current article, where an article is used as an element, deleting a
// set's elements and summing their prices and weights. Reads go through cursors of its own, so
// that neither the article cursor nor the element list moves.
class SetElements {
public:
    explicit SetElements(TDatenModul& dm);
    ~SetElements();
    SetElements(const SetElements&) = delete;
    SetElements& operator=(const SetElements&) = delete;

    // Element checks on (outside the Sorvanta edition).
    bool ElementPruefung() const;
    // TBaugruppen has been ranged on the current article.
    bool UnterArtikelGeladen = true;
    // The reference date for purchase prices.
    QDate PreisDatum;

    // Ranges TBaugruppen on the current article: a set or production article shows its
    // elements, any other the sets that contain it.
    void LoadUnterArtikel();
    int ElementVerwendungZaehlen(const QString& ida);
    bool IstElementVerwendet(const QString& ida) { return ElementVerwendungZaehlen(ida) > 0; }

    // The current article's elements: in the delete form those of a set or production article
    // only (any other shows the sets that contain it, which a delete has refused before).
    int ElementeZaehlen(bool forDelete);
    // Asks (when `ask`) whether the `n` elements may go; true when they may or there are none.
    static bool ElementeLoeschenFragen(int n, bool forDelete, bool ask = true);
    // Deletes them; in the type-change form the element cursor's range follows.
    void ElementeEntfernen(bool forDelete);
    // Both: true when the elements are gone or there were none, false when the user declined.
    bool BaugruppenElementeLoeschen(bool ask, bool forDelete);

    // The sums over the current article's elements, always over a range of its own on them.
    BaugruppenSummen BaugruppenEKBerechnen();

    // `preis` after a supplier discount (when above 0) and the element's EKRabatt1 to EKRabatt4.
    static double EKRabattieren(double preis, double lieferantRabatt, db::Table& element);

private:
    db::Table& own(std::unique_ptr<db::Table>& cursor, db::Table* like);
    QString current() const;
    bool isSet() const;

    TDatenModul& dm_;
    std::unique_ptr<db::Table> elements_, articles_, addresses_;
};

}  // namespace vx::articles
