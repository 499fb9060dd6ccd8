#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

class TDatenModulDPD;

// What the DPD capture needs of the scanner terminal it runs in; the terminal window implements
// it.
class DpdTerminalPort {
public:
    virtual ~DpdTerminalPort() = default;
    virtual bool timerAktiv() const = 0;
    virtual void setTimerAktiv(bool on) = 0;
    // The remembered numbers of the current shipment; 0 for none.
    virtual int adresseId() const = 0;
    virtual int ansprechpartnerId() const = 0;
    virtual int auftragId() const = 0;
    virtual int lieferscheinId() const = 0;
    // The address's notes before a shipment; false when the user declined.
    virtual bool adressInfoPruefen(int adresseId) = 0;
    // A message that closes by itself.
    virtual void showTimeMessage(const QString& text) = 0;
};

// The windows and rules the capture hands over to; the program fills them.
struct DpdTerminalDialoge {
    // The sender choice: the sender's key and whether the scanned document is used (offered
    // only `mitQuelle`); nothing when cancelled.
    std::function<std::optional<std::pair<QString, bool>>(bool mitQuelle)> versender;
    // The capture dialog on the parcel being edited; true once it saved the parcel.
    std::function<bool(TDatenModulDPD& dpd)> paket;
    // The mail rules of event 2 (with a document) or 3 for the carrier DPD and the sender.
    std::function<void(int ereignis, const QString& sender, int adresse, int kontakt, int gruppe,
                       int beleg)>
        mail;
};

// The dialogs and rules every capture uses; the program fills them.
DpdTerminalDialoge& dpdTerminalDialoge();

// The recipient file of a scanned code: 1 to 32 letters, digits, "-" or "_"; else the reason.
std::optional<QString> EmpfaengerDateiFehler(const QString& code);

// The DPD capture at the terminal: the sender chosen, a parcel filled from `quelle` (the document
// or its address; `quelleIstBeleg` when it is the document itself, `mitBeleg` links the parcel to
// the current document), from the recipient file `empfaengerDatei` or from the remembered
// address, then one capture dialog per parcel with its shipping row and label, and the mail
// rules once every label printed. The terminal's timer is back as it was on every path. The
// number of parcels captured.
int CaptureDPDVersand(TDatenModul& dm, DpdTerminalPort& terminal, const DpdTerminalDialoge& d,
                      db::Table* quelle, bool quelleIstBeleg, const QString& empfaengerDatei,
                      bool mitBeleg);

}  // namespace vx::shipping::dpd
