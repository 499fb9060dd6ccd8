#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// Taking a typed article number into the current service. The take-over itself (texts, unit,
// VAT, prices) is the document editor's; while it is absent nothing is taken and the number
// typed before comes back.
class LeistungArtikel {
public:
    LeistungArtikel(TDatenModul& dm, db::Table& service);
    ~LeistungArtikel();
    LeistungArtikel(const LeistungArtikel&) = delete;
    LeistungArtikel& operator=(const LeistungArtikel&) = delete;

    // The editor's take-over of the article `artikel` stands on into the service.
    std::function<void(db::Table& artikel)> setPositionArtikel;
    // The article selection by number, starting from `suchtext`: the chosen number, or empty.
    std::function<QString(const QString& suchtext)> artikelWaehlen;

    // The number the service had when its article edit was entered.
    QString gemerkt;

    // True when the number is the remembered one. Otherwise the article is looked up (by EAN
    // code first where the client searches them and the text begins with a digit, then by
    // number, then chosen) and taken over; false either way.
    bool ArtikelPruefen();
    // Takes the article `artikel` stands on into the service when its type is allowed (1, 6,
    // 7, 8); else says so and puts the remembered number back. True when taken.
    bool uebernehmen(db::Table& artikel);
    // Whether articles of `typ` may be services.
    static bool typZulaessig(int typ);

private:
    void zurueck();

    TDatenModul& dm_;
    db::Table& service_;
    std::unique_ptr<db::Table> artikel_;
};

}  // namespace vx::addresses
