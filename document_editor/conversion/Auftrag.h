#pragma once

#include "platform/db/Table.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vx::beleg {

class Kontext;
class Nummerierung;
class PositionCopier;
class TakeOver;

// Below it a quantity counts as none; a stock covers a need when stock plus it exceeds the need.
inline constexpr double Mengentoleranz = 0.0009;

// The closing text of a conversion's result code.
QString UmwandelnErgebnisText(int code);

// An active order turned into a new document with every position the stock can serve: sets by
// their complete sets, the partial-delivery rules of head and position, the reservations, the
// delivered quantities written back, and the order done when all was served. The writes are one
// transaction: what cannot finish leaves nothing behind, and boxes wait until it has ended.
class Auftrag {
public:
    Auftrag(Kontext& kontext, TakeOver& takeOver, Nummerierung& nummerierung,
            PositionCopier& copier);
    ~Auftrag();
    Auftrag(const Auftrag&) = delete;
    Auftrag& operator=(const Auftrag&) = delete;

    // The source's additional address into the new document; absent: skipped.
    std::function<void()> zusatzadresseKopieren;

    // The order's document on the client's articles for the quantities available to orders.
    bool OpenArtikelAuftrag();
    void CloseArtikelAuftrag();
    // Bestand - Reserviert - NotBestand of the article TArtikelAuftrag stands on.
    double ArtikelVerfuegbar() const;

    // Converts the order TBelege stands on into a new document of kind `Zielart`; the result
    // code (0 done, see UmwandelnErgebnisText).
    int Umwandeln(int Zielart, bool MeldungAnzahl);

    // Whether the current position can be served from the available quantity; a shortfall
    // clears the all-deliverable flag.
    bool MengeLieferbar(bool streng);

private:
    enum class Ausgang { Fertig, Zurueck, Fragen };
    Ausgang durchlauf(int zielart, bool teilBestaetigt);
    bool anlegen(int zielart);
    void schleife();
    void position(db::Table& quelle);
    void setPruefen(db::Table& quelle);
    void uebernehmen(db::Table& quelle, bool element);
    void erledigen();
    void aufraeumen();
    void meldung(const QString& text);
    bool artikelSuchen(const QString& ida);

    Kontext& k_;
    TakeOver& takeOver_;
    Nummerierung& nummerierung_;
    PositionCopier& copier_;
    std::unique_ptr<db::Table> artikel_;

    // The working state of one run.
    int quelleGruppe_ = 0, quelleId_ = 0, teilLieferung_ = 0;
    int neuGruppe_ = 0, neuId_ = 0;
    bool weiter_ = true, alleLieferbar_ = true, elternGenommen_ = false;
    int anzahl_ = 0, schritt_ = 0, code_ = 99;
    double menge_ = 0, setFaktor_ = 1.0, verfuegbar_ = 0;
    bool positionTeilbar_ = true;
    // A repeated run after the question: its messages were told in the first one.
    bool wiederholung_ = false;
    QStringList gemeldet_;
};

}  // namespace vx::beleg
