#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::batch {
class BatchRunner;
}

namespace vx::shell {

// The client settings whose change needs follow-up work on the client's records.
struct Folgewerte {
    bool doppeltIndexHausNr = false;
    bool gutschriftOhneSkonto = false;
    bool multiBank = false;
    bool rechnungsKopie = false;
    bool operator==(const Folgewerte&) const = default;
};
// The values of the record the client table stands on.
Folgewerte leseFolgewerte(db::Table& mandanten);

// What decides which follow-ups are offered after the settings were saved.
struct FolgeLage {
    Folgewerte vorher, nachher;
    bool eigeneDatenbank = false;
    bool eigeneAdressen = false;
    bool adressenVorhanden = false;  // the address table holds records
};

enum class Folge {
    DoppeltIndex,    // recompute the duplicate keys of the addresses
    Rechnungskopie,  // the invoice-copy dialog, then its job
    Gutschriften,    // book the credit notes not yet booked anew
    BankInListe,     // several accounts per address: copy the address's account into the list
    BankInAdresse,   // one account per address: copy the first listed account back
};

// The follow-ups in the order they are offered. The address follow-ups only for a client that
// keeps its own database or its own addresses and has addresses; a client sharing another's
// addresses takes their duplicate key and bank mode from that client anyway.
std::vector<Folge> folgen(const FolgeLage& lage);

// One follow-up job of the batch runner.
struct FolgeAuftrag {
    int aktion = 0;
    QString frage;     // the Yes/No question; empty for the invoice copy (its dialog asks)
    QString headline;  // "%d" is filled with the number of addresses
    QString meldung;   // shown behind the count when the job ended normally
};
FolgeAuftrag folgeAuftrag(Folge folge);

// The choice of the invoice-copy dialog.
enum class RechnungskopieWahl {
    Keine = 0,
    HakenEntfernen = 1,
    AuswahlUmkehren = 2,
    Zuruecknehmen = 3
};

// What running the follow-ups needs of the windows and the program.
struct FolgeUmgebung {
    vx::batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
    int adressAnzahl = 0;
    // The invoice-copy dialog; an empty hook or Keine does nothing.
    std::function<RechnungskopieWahl()> rechnungskopieWaehlen;
    // Takes the invoice-copy setting back (choice 3).
    std::function<void()> rechnungskopieZuruecknehmen;
    // Opens (true) and closes (false) the bank-account table around the copy back.
    std::function<void(bool offen)> bankverbindungen;
};

// Asks the follow-ups and runs the jobs the user agreed to, one after the other.
void fuehreFolgenAus(const std::vector<Folge>& liste, FolgeUmgebung& umgebung);

// Runs one job of the runner by its code with the headline and the job variant. The count of
// changed records when the job ended normally; nullopt when it failed, was aborted or no job is
// registered for the code (then the user has been told that it is not available).
std::optional<int> starteFolgearbeit(vx::batch::BatchRunner& runner, int aktion,
                                     const QString& headline, int maximum, int variante = -1);

// The information shown when no job is registered for a follow-up.
QString nichtVerfuegbarText(const QString& headline);

}  // namespace vx::shell
