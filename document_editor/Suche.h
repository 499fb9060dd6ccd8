#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::beleg {

class Kontext;
class ListeSicht;

// The parts of a document a search looks at.
struct SuchBereiche {
    bool adresse = false;
    bool betreff = false;
    bool text = false;
    bool betrag = false;
    bool artikel = false;
    bool position = false;
    bool einzelpreis = false;
};

// The criteria of a document search as its dialog hands them over. The texts are upper-cased
// already unless `grossKlein`; the numbers are the texts read as numbers.
struct SuchKriterien {
    QString text1, text2;
    bool und = true;
    double zahl1 = 0, zahl2 = 0;
    bool grossKlein = false;
    std::optional<QDate> startDatum;
    int adresseId = 0;
    bool rueckwaerts = true;
    // Only the documents the list shows, in its filter and order.
    bool nurOffene = false;
    SuchBereiche bereiche;
};

// The places of a match.
enum Fundstelle {
    FundZeile1 = 1,  // to 6: the address lines
    FundBetreff = 10,
    FundKopftext = 11,
    FundFusstext = 12,
    FundAusfuehrung = 13,
    FundSumme = 21,
    FundNetto = 22,
    FundBrutto = 23,
    FundArtikel = 30,
    FundPositionstext = 31,
    FundEinzelpreis = 40
};
QString SucheFeldName(int fundstelle);

// The search text occurs in the field's text, which is upper-cased by the locale first unless
// `grossKlein`; on a match `fundstelle` takes `feld`.
bool SucheTextPasst(const QString& suchwert, const QString& feldwert, int feld, bool grossKlein,
                    int& fundstelle);
// The field's value equals the search number exactly.
bool SucheZahlPasst(double suchwert, double feldwert, int feld, int& fundstelle);

// One area of a document: text 1 in one of its fields and (when given) text 2 in one of them
// with "und"; text 1, else text 2, with "oder". The numbers likewise.
using TextFelder = std::vector<std::pair<int, QString>>;
using ZahlFelder = std::vector<std::pair<int, double>>;
bool TextBereichPasst(const SuchKriterien& k, const TextFelder& felder, int& fundstelle);
bool ZahlBereichPasst(const SuchKriterien& k, const ZahlFelder& felder, int& fundstelle);
// An area of one field, without building a list for it.
bool TextBereichPasst(const SuchKriterien& k, int feld, const QString& wert, int& fundstelle);
bool ZahlBereichPasst(const SuchKriterien& k, int feld, double wert, int& fundstelle);

// The search through the documents from a start in a direction, one document per pass, until
// a document matches; F3 goes on from there. The texts are compared here, never handed to a
// filter or a statement.
class Suche {
public:
    Suche(Kontext& kontext, ListeSicht& liste);
    ~Suche();

    // Asks the criteria; nullopt: cancelled.
    std::function<std::optional<SuchKriterien>()> kriterienFragen;
    // Asks the group to search (1-10, 0 cancelled); absent: the list's group.
    std::function<int()> gruppeFragen;
    // Lets the window handle what is pending, so that Esc can stop the walk.
    std::function<void()> ereignisse;

    void SearchBelege();
    void SearchNext();
    bool aktiv() const { return aktiv_; }
    const SuchKriterien& kriterien() const { return kriterien_; }
    int fundstelle() const { return fundstelle_; }

private:
    void startSetzen(int gruppe);
    bool belegPasst();
    bool positionenPassen();

    Kontext& k_;
    ListeSicht& liste_;
    SuchKriterien kriterien_;
    bool aktiv_ = false;
    bool ersterDurchgang_ = false;
    int fundstelle_ = 0;
    struct Positionen;
    std::unique_ptr<Positionen> positionen_;
};

}  // namespace vx::beleg
