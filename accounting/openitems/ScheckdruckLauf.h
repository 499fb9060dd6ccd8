#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::accounting::openitems {

// How the review of one supplier closed.
enum class ScheckAntwort { Drucken, Ueberspringen, Abbrechen };

// What the review of one supplier shows and gives back.
struct ScheckPruefung {
    int adresseId = 0;
    QString titel;      // "Scheckdruck ab " + minimum + currency
    QString lieferant;  // number / creditor account  address
    QString summe;      // the cheque's amount (discount) and currency
    bool weiterFragen = true;
    ScheckAntwort antwort = ScheckAntwort::Drucken;
};

// The dialogs and services of the cheque run; the program fills them, a test gives its own.
struct ScheckdruckPorts {
    // The options dialog: the minimum per cheque and whether each supplier is reviewed;
    // nothing when cancelled.
    std::function<std::optional<std::pair<double, bool>>()> optionen;
    // The review of one supplier, while the data module's look-up cursor shows his marked
    // payables. Without it no supplier is reviewed.
    std::function<void(ScheckPruefung&)> pruefen;
    // Prints the cheque form over `betrag` to the supplier; true when the print engine reports
    // a page printed.
    std::function<bool(int adresseId, double betrag)> drucken;
    // The supplier being handled in the list's status bar (empty: none).
    std::function<void(const QString&)> lieferantAnzeigen;
    // The address in one line.
    std::function<QString(int adresseId)> adresseText;
};

// The cheque run of the transfer view (`einzugArt` its debit letter): one cheque per supplier
// whose marked payables reach the minimum, amount and discount counted; a cheque booked marks
// all his marked payables paid by cheque in one transaction. The number of cheques; -1 when
// the run did not start.
int ScheckdruckLauf(TDatenModul& dm, QChar einzugArt, const ScheckdruckPorts& ports);

}  // namespace vx::accounting::openitems
