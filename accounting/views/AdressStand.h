#pragma once

#include "printforms/printing/BelegDruck.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::accounting::records {
struct OPZustand;
}

namespace vx::accounting::views {

// The credit limit as the payment-behaviour dialog shows it: its text and the value L the
// open amounts are held against (-1: none).
struct Kreditlimit {
    QString text;
    double wert = -1;
};

// The address's own limit `adresse` (empty: the client's `mandant` applies) with `stellen`
// decimals in the client currency `waehrung`. A limit that rounds to 0 or less is "keines ".
Kreditlimit KreditlimitBestimmen(std::optional<double> adresse, std::optional<double> mandant,
                                 int stellen, const QString& waehrung);
// Whether a limit applies for the check before a new document: the address's own of at least
// 1, or none of its own and a client default.
bool KreditlimitGilt(std::optional<double> adresse, std::optional<double> mandant);

// What the payment-behaviour dialog of one address shows beside its list.
struct ZahlungsmoralWerte {
    int AdresseID = -1;
    Kreditlimit limit;
    // The open receivables and the open order volume in the client currency, in its smallest
    // unit (cents with 2 decimals).
    qint64 offenCent = 0, auftragCent = 0;
    int stellen = 2;
    QString opText, auftragText;
    bool auftragFehler = false;  // the orders could not be read: " error "
    // The limit is exceeded (always with "keines "): white on red.
    bool limitRot = false;
};

// The statement's values the print reads while it runs.
struct KontoauszugWerte {
    bool laeuft = false;
    QDate Stichtag, Zahlungsziel, NaechsteMahnungAb;
};

// What a statement hands to job 1: its headline, form and print definition.
struct KontoauszugDruck {
    QString headline, formular, druck;
};

// What the routines reach outside the data: an empty port skips its step (a missing check
// lets it pass).
struct AdressStandPorts {
    // The dialog or the runner may be opened now.
    std::function<bool()> mayOpenDialog, mayOpenRunner;
    // Shows the payment-behaviour dialog modally over the open-item cursor TOPMahn as it is
    // prepared.
    std::function<void(const ZahlungsmoralWerte&)> zeigen;
    // The print engine's statement switch: items that reached their dunning letters print too.
    std::function<void(bool an)> kontoauszugModus;
    // The print dialog, for an employee who may change the print settings.
    printforms::DruckDialog druckDialog;
    // Runs job 1 on the form and print definition; false when it did not run to its end.
    std::function<bool(const KontoauszugDruck&)> drucken;
    // The parcel list of the shipping module (2: the current address, 3: the current document).
    std::function<void(int modus)> showDPDPakete;
};

// An address's standing: its payment behaviour and credit limit, its account statement, and
// the parcel list of shipping. Every cursor it ranges is back as it was on every way out.
class AdressStand {
public:
    AdressStand(TDatenModul& dm, records::OPZustand& zustand, AdressStandPorts ports = {});

    AdressStandPorts& ports() { return ports_; }

    // The limit, open receivables and order volume of `adresseId`; nothing when the address is
    // missing (after its message).
    std::optional<ZahlungsmoralWerte> ZahlungsmoralBerechnen(int adresseId);
    // Shows the payment behaviour of `adresseId`; with `nurMitKreditlimit` only when a limit
    // applies.
    void ZahlungsmoralAnzeigen(int adresseId, bool nurMitKreditlimit);
    // Prints the statement of the address TAdressen stands on.
    void KontoauszugDrucken();
    void ShowDPDPakete(int modus);

    // While a statement prints: its reference and follow-up dates.
    const KontoauszugWerte& kontoauszug() const { return kontoauszug_; }

private:
    TDatenModul& dm_;
    records::OPZustand& zustand_;
    AdressStandPorts ports_;
    KontoauszugWerte kontoauszug_;
};

}  // namespace vx::accounting::views
