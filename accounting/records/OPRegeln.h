#pragma once

#include "accounting/records/Mahnstopp.h"
#include "accounting/records/OPAnzeige.h"
#include "accounting/records/OPPorts.h"
#include "accounting/records/OPSpeichern.h"
#include "accounting/records/OPZustand.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// The record rules of open items, payments, allocations and turnover rows on the data
// module's cursors, with the open-item state they share. Every save derives the item's state,
// dates and numbers, the payment's free amount and settled mark and the turnover's total, so
// no writer sets a derived field itself; own cursors of writers take them with regelCursor.
class OPRegeln {
public:
    explicit OPRegeln(TDatenModul& dm);
    ~OPRegeln();
    OPRegeln(const OPRegeln&) = delete;
    OPRegeln& operator=(const OPRegeln&) = delete;

    void install();

    OPZustand& zustand() { return zustand_; }
    OPPorts& ports() { return ports_; }
    const OPPorts& ports() const { return ports_; }
    bool CheckMahnstopp(int adresseId) { return mahnstopp_.CheckMahnstopp(adresseId); }
    // Sets the kind shown and the account column's label of the open-item list.
    void KontoNrCaption(bool debitor);

    // Decimals of a currency: the client's for its own or an empty key, else the currency
    // table's, 2 when it has none.
    int nachkommastellen(const QString& waehrung);

    // The address in one line, or "Adresse-Nr. " and the number when it is not found.
    QString AdresseText(int adresseId);
    // The address fields the lists show, read through a cursor of the rules' own.
    OPAdresse adresseLesen(int adresseId);

    void neuerPosten(db::Table& t);
    void postenSpeichern(db::Table& t);
    void zahlungSpeichern(db::Table& t);
    void buchungSpeichern(db::Table& t);
    void neuerUmsatz(db::Table& t);
    void umsatzSpeichern(db::Table& t);
    void umsatzAnzeigen(db::Table& t);
    void postenAnzeigen(db::Table& t);
    void mahnAnzeigen(db::Table& t);
    void zahlungAnzeigen(db::Table& t);

private:
    struct Cursors;
    int mahnTage1();
    // The rates of the split lines used, as shown while payables are worked on.
    void mwstSaetzeAnzeigen(db::Table& t, const OPWerte& op);
    void neueVerbindlichkeit(db::Table& t);
    // Whether the incoming-invoice form itself saves the record posted through `t`.
    bool eingabeSpeichert(const db::Table& t) const;
    // The steps of a payable typed into the incoming-invoice form: split lines, entry checks,
    // numbering and the sum check.
    void eingabeSchritte(db::Table& t, OPWerte& op, int stellen);
    // A payable whose write failed after it drew its number gives the number back while it is
    // the last drawn, else the gap goes to the error log; the record draws anew next time.
    void nummerZurueck(db::Table& t);

    TDatenModul& dm_;
    OPZustand zustand_;
    OPPorts ports_;
    // The number the payable being saved drew, until its write ends.
    struct GezogeneNummer {
        const db::Table* table;
        int nummer;
        QDate datum;
    };
    std::optional<GezogeneNummer> gezogen_;
    Mahnstopp mahnstopp_;
    std::unique_ptr<Cursors> cursors_;
};

}  // namespace vx::accounting::records
