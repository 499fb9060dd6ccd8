#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::documents {

// Key and reference data of the document saved last.
struct BelegBezug {
    int Status = 0, ArtID = 0, GruppeID = 0;
    int ID = 0, AdresseID = 0, AnsprechpartnerID = 0;
};

// The choices of a contracts run, as its dialog left them for the contracts job.
struct VertragslaufWahl {
    QDate Bis;                        // documents due up to this date
    std::optional<QDate> BelegDatum;  // none: each document on its due date
    int Valuta = -1;                  // value days; -1 none
    bool AbHeute = false;             // value days counted from today
    int Verarbeitung = -1;  // 0 save, 1 and print, 2 and book, 3 all three; -1 none chosen
    bool AltDruck = false;  // with the alternative print definition `Druck`
    QString Druck;
    bool Speichern = true;  // keep these choices for the next run
};

// What the document rules keep about the document being edited: one record for the whole
// program, shared by the editor, the lists and the batch jobs.
struct BelegZustand {
    int BelegModus = 1;  // 1 documents, 2 contracts
    // The date under which the number was drawn, or the stored date at edit start; none while
    // a new document has no number.
    std::optional<QDate> BelegNummerDatum;
    QString BelegWaehrungAlt;
    BelegBezug Bezug;
    int BelegGruppeAktuell = 0;
    bool BelegListeNachfuehren = true;
    // A contracts run is creating documents; the take-over reads it.
    bool VertragslaufAktiv = false;
    VertragslaufWahl Vertragslauf;
    // One-shot: a save clears them for itself, the after-save sets them again.
    bool BelegWiederfinden = true;
    bool PositionenAbgleichen = true;
    bool BruttopreisePositionen = false;
    // The status the source of a take-over had before the take-over booked it, and its key.
    int UebernahmeStatusAlt = 0;
    struct {
        int GruppeID = 0, ID = 0;
    } UebernahmeQuelle;
    int DateiLinkQuelleGruppe = 0, DateiLinkQuelleID = 0;
    int DateiLinkZielGruppe = 0, DateiLinkZielID = 0;
    bool UebernommeneRechnung = false;
    bool LeistungenAnbieten = false;
    bool PreisPruefungAktiv = true;
    QChar BelegKennungZeichen;
    // A general search filter is in force on the document list.
    bool GeneralsucheAktiv = false;
    // The program runs as the time-recording terminal.
    bool TerminalModus = false;
};

// What the document rules ask of the windows and of the subsystems above them; each is empty
// while its provider is not there, which counts as "not shown" or "nothing to do".
struct BelegHooks {
    // The editor window, while it exists and is shown.
    std::function<bool()> editorSichtbar;
    // The date the editor's date field holds while it has the focus (still being typed).
    std::function<std::optional<std::optional<QDate>>()> editorBelegdatum;
    // The valid-until date of the editor while its field is shown.
    std::function<std::optional<std::optional<QDate>>()> editorGueltigBis;
    std::function<void(int gruppe)> editorEinrichten;
    // The document list.
    std::function<bool()> listeVorhanden;
    std::function<void(int gruppe)> listeGruppeWaehlen;
    std::function<void()> listeAnforderungVerwerfen;
    // Copies a document's status onto its positions.
    std::function<void(int gruppe, int id, int status)> setBelegStatus;
    // Aligns the positions with the head; sets bits of the correction flags.
    std::function<void()> checkBelegFelder;
    // Brings the positions back to a status the document had before.
    std::function<void(int statusVorher)> positionenStatusAbgleichen;
    // Moves archived file links back to the document they came from.
    std::function<void(int quelleGruppe, int quelleId, int zielGruppe, int zielId)>
        dateiLinksZurueck;
    // Whether the address takes part in the online export of documents.
    std::function<bool(int adresseId)> adresseBelegeOnline;
};

}  // namespace vx::documents
