#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class Kontext;

// The date and number of a new document and the address checks of the editor, on the current
// record of TBelege. A number is drawn only once the date is known, because the client's
// number ranges are chosen by date.
class Nummerierung {
public:
    explicit Nummerierung(Kontext& kontext);

    // The next number of the client's range for the head's group and date; -1: none. Absent:
    // the data module's number ranges.
    std::function<int(db::Table& belege)> naechsteNummer;
    // Whether both dates draw from the same range. Absent: the data module's number ranges.
    std::function<bool(const QDate&, const QDate&)> gleicherNummernkreis;
    // Gives the address its own debtor (true) or creditor account; the account or 0. Absent:
    // no account is given.
    std::function<int(int adresseId, bool debitor)> debKredKontoVergeben;

    // Takes the typed date into Belegdatum; false when it is empty afterwards (a new document
    // asks for it, a stored one gets its old date back). True while the head is browsing.
    bool CheckBelegdatum(const QString& text);
    // Gives a new document its number, or checks a date change of a numbered one against its
    // range. False when the new document got no number: its insert has been cancelled.
    bool AssignBelegNummer();
    // Makes the head's address a customer or supplier as its group needs, and offers it an
    // account.
    void CheckAdressRolle();
    // True while browsing or once the head has an address.
    bool CheckAdresseZugewiesen();

private:
    void vertragsNummer(db::Table& b);
    void belegNummer(db::Table& b);
    void datumPruefen(db::Table& b);

    Kontext& k_;
};

}  // namespace vx::beleg
