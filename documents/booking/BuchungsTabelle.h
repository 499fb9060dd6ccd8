#pragma once

#include <span>

namespace vx::documents {

// What a booking command does with a document of a kind at a status.
enum class Buchung {
    Nichts,
    Fehler,         // error box with the text
    Info,           // information box with the text (InfoMeldung)
    Abgeschlossen,  // box with the question icon and OK only
    Unbekannt,      // "Unbekannter Status n!"
    Speichern,      // edit and save: status to the target, then the offer's task (mode 1)
    Erledigt,       // asked; to the target, then the offer's task is done (mode 3)
    AuftragAktivieren,
    AuftragErledigen,
    LieferscheinGebucht,  // the status change, asked always (19 only for the administrator)
    LieferscheinAusgang,  // goods issue with the status choice
    OffenerPosten,        // debtor check, asked, open item, turnover
    Warenausgang,         // asked, stock action 2
    Barzahlung,           // cash payment (cash book on), turnover
    Gutschrift,           // debtor check, asked, (correction at 2: stock return), credit, turnover
    BestellungErledigt,   // asked always, stock action 8
    Lagerbuchung,         // asked, stock action of the row, to the target
};

// One row of the kind x status table of booking; the first row that fits decides. `frage` is the
// question (asked only with questions on, but where `immer` is set), `text` the message.
struct BuchungsRegel {
    int art, von, bis;
    Buchung schritt;
    const char* text = nullptr;
    const char* frage = nullptr;
    int ziel = 0;
    int aktion = 0;
    bool immer = false;
};
std::span<const BuchungsRegel> buchungsRegeln();
const BuchungsRegel* buchungsRegel(int art, int status);

// What a cancel command does with a document of a kind at a status.
enum class Storno {
    Nichts,
    Unbekannt,
    Zuruecksetzen,     // offers: status 1 and the task deleted
    AuftragZurueck,    // asked; order set back to 1 (releasing reservations at 3)
    Lagerbuchung,      // asked; stock action of the row, to the target
    OPStorno,          // asked, accounting lock; open item reversed, turnover reversed
    KasseStorno,       // asked (Yes/No box), accounting lock; cash paid back, turnover reversed
    GutschriftStorno,  // asked, accounting lock; liability reversed, turnover, correction return
    Markieren,         // cancelled outright (status 20), no reason
};

struct StornoRegel {
    int art, von, bis;
    Storno schritt;
    const char* frage = nullptr;  // the text before " stornieren?", or the whole question
    int ziel = 0;
    int aktion = 0;
    bool fibuSperre = false;
    bool ganzeFrage = false;  // `frage` is the whole question
};
std::span<const StornoRegel> stornoRegeln();
const StornoRegel* stornoRegel(int art, int status);

}  // namespace vx::documents
