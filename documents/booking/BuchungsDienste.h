#pragma once

#include "platform/ui/DialogService.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace vx::documents {

// What a booking step knows of its document, read once before its questions.
struct BelegDaten {
    int GruppeID = 0, ID = 0, ArtID = 0, Status = 0, StatusGruppe = 0, AdresseID = 0;
    double BetragBrutto = 0, Summe = 0;
    QString AuftragsTypIDa;
    bool AuftragsTypNummer = false;
    QVariant Auftragsnummer, EmpfangsCode;
};

// The services of accounting that booking and cancelling call. The checks run before a step's
// transaction and may ask and tell; the bookings and reversals run inside it, ask nothing and
// return false with their message in `fehler`, which is shown after the rollback.
class FibuDienst {
public:
    virtual ~FibuDienst() = default;
    // Client currency set and known, and the document still at the status read before.
    virtual bool CheckMandantWaehrung(const BelegDaten& b) = 0;
    virtual bool CheckDebitorenKonto(const BelegDaten& b) = 0;
    virtual bool OPBuchen(const BelegDaten& b, QString& fehler) = 0;
    // The confirmation of a cash payment (2) or its pay-back (-2), asked before its step;
    // false: not confirmed, nothing is booked.
    virtual bool BarzahlungFragen(const BelegDaten&, int) { return true; }
    // Mode 2 takes the cash payment, -2 pays it back.
    virtual bool BarzahlungBuchen(const BelegDaten& b, int modus, QString& fehler) = 0;
    virtual bool GutschriftBuchen(const BelegDaten& b, QChar art, QString& fehler) = 0;
    // The offer to offset the credit of a credit note just booked, after the step's commit.
    virtual void GutschriftVerrechnen(const BelegDaten&) {}
    // The confirmations cancelling the document's open items needs (allocations handed to
    // accounting), asked before its step; false: not confirmed, nothing is cancelled.
    virtual bool OPStornierenFragen(const BelegDaten&) { return true; }
    virtual bool OPStornieren(const BelegDaten& b, QString& fehler) = 0;
    // Whether the document has an open item not reversed yet.
    virtual bool OPVorhanden(const BelegDaten&) { return false; }
    virtual bool VerbindlichkeitStornieren(const BelegDaten& b, QChar art, QString& fehler) = 0;
};

// A record a service must write inside a step stays locked by another workstation: the step
// rolls back, asks `frage` (yes or no) and runs again on yes; on no it ends unbooked and
// `bericht` goes to the error log under `routine` and `detail`.
struct DatensatzGesperrt {
    QString frage, routine, detail, bericht;
};

// Stock movements and turnover, inside the step's transaction.
class LagerDienst {
public:
    virtual ~LagerDienst() = default;
    // The questions a stock movement asks before its step; false: the document stays unbooked.
    virtual bool MengeBuchenFragen(const BelegDaten&, int) { return true; }
    virtual bool MengeBuchen(const BelegDaten& b, int aktion, QString& fehler) = 0;
    // Mode 1 of the turnover booking; `storno` reverses it.
    virtual bool UmsatzBuchen(const BelegDaten& b, bool storno, QString& fehler) = 0;
    // Whether the document's kind moves stock for articles of `artikelTyp`.
    virtual bool BelegArtBuchtLager(int artikelTyp) const = 0;
};

// The follow-up task of an offer (1 create, 2 delete, 3 done), after the step's commit.
class KalenderDienst {
public:
    virtual ~KalenderDienst() = default;
    virtual void BelegAufgabe(const BelegDaten& b, int modus) = 0;
};

// How a position's measures go into its recipient's record.
enum class MasseUebernahme { Abbrechen, Ueberschreiben, Ergaenzen, Ignorieren };

// The production orders of the order edition.
class ProduktionDienst {
public:
    virtual ~ProduktionDienst() = default;
    // Asks, before the step, how the position's measures are stored with the recipient;
    // Ignorieren when it has none, Abbrechen books nothing.
    virtual MasseUebernahme StoreMasseFragen(int gruppe, int belegId, int barcode,
                                             const QString& text) = 0;
    // Stores them as answered, inside the step's transaction; false with the reason.
    virtual bool StoreMasseInAdresse(int gruppe, int code, int belegId, int barcode,
                                     int empfaengerId, MasseUebernahme wahl, QString& fehler) = 0;
    // Books (or reverses) the material lines of one position, inside the step's transaction.
    virtual bool BookAllMaterial(int gruppe, int belegId, int barcode, bool storno,
                                 QString& fehler) = 0;
};

// The editor's output of a document, as booking and the document list reach it; the document
// editor installs it. Each output goes through the editor's print of the document, with its
// print job; a print sets status 2.
class DruckDienst {
public:
    virtual ~DruckDienst() = default;
    // Booking's print of the document `b` TBelege stands on, on the printer.
    virtual void BelegDrucken(const BelegDaten& b) = 0;
    // The output the list's buttons ask for on channel `kanal` (0 printer, 1 fax, 2 PDF); true
    // when it printed. Without an engine nothing prints.
    virtual bool BelegAusgeben(int kanal) {
        Q_UNUSED(kanal);
        return false;
    }
    // The same print without the output's questions and without marking the document printed:
    // the group print marks only when it is asked to.
    virtual bool PrintBeleg(int kanal) {
        Q_UNUSED(kanal);
        return false;
    }
    // The print definition the outputs use in place of the kind's own while a group print asks
    // for one; empty: the kind's own.
    virtual void setAlternativDruck(const QString& druck) { Q_UNUSED(druck); }
};

// The object location the user gave an order's positions: the action they take, whether they
// are marked, and the address of a location with address (0 none).
struct ObjektOrtWahl {
    int Aktion = 0;
    bool Markieren = false;
    int AdresseID = 0;
};

// The choice dialogs of booking, which the window layer provides.
class BuchungsDialoge {
public:
    virtual ~BuchungsDialoge() = default;
    // The save-choice dialog in `modus` with its numbered options (1 first); nullopt: cancelled.
    virtual std::optional<int> speichernWahl(const QString& modus, const QStringList& optionen,
                                             int vorgabe) = 0;
    // The three-choice dialog: the index of the button pressed; nullopt when it was closed or
    // could not be opened.
    virtual std::optional<int> auswahl(const QString& titel, const QStringList& knoepfe,
                                       const QStringList& texte) = 0;
    // The optional reason of a cancellation, trimmed; nullopt: the cancellation stops. By
    // default the input box of the dialog service.
    virtual std::optional<QString> stornoGrund();
    // The object location for the positions of an order that become active, shown on the
    // position `positionId` of the document `gruppe`/`belegId` with the location `aktion`
    // preset; nullopt: cancelled or not offered, the preset stays.
    virtual std::optional<ObjektOrtWahl> objektOrt(int aktion, int gruppe, int belegId,
                                                   int positionId) {
        Q_UNUSED(aktion);
        Q_UNUSED(gruppe);
        Q_UNUSED(belegId);
        Q_UNUSED(positionId);
        return std::nullopt;
    }
};

// The services booking reaches; a missing one books nothing and refuses what needs it.
struct BuchungsDienste {
    FibuDienst* fibu = nullptr;
    LagerDienst* lager = nullptr;
    KalenderDienst* kalender = nullptr;
    ProduktionDienst* produktion = nullptr;
    DruckDienst* druck = nullptr;
    BuchungsDialoge* dialoge = nullptr;
    // The notes of the address meant for booking documents of `gruppe`; false ("Abbrechen")
    // stops the booking before anything is written.
    std::function<bool(int adresseId, int gruppe)> adressInfoBuchen;
};

}  // namespace vx::documents
