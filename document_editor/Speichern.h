#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::beleg {

class EditorView;
class Kontext;

// The contract fields of a document as stored; empty fields are nullopt.
struct VertragFelder {
    std::optional<int> Turnus, ErsterMonat, ErsterJahr, LetzterMonat, LetzterJahr;
};

// The first contract field that is wrong: the control to focus and the message.
struct VertragFeldFehler {
    QString feld;
    QString text;
};

// Checks the contract fields in their fixed order; nullopt when they may be saved.
std::optional<VertragFeldFehler> VertragPruefen(const VertragFelder& v);

// The editor's save button and the tool-bar actions that need a saved document. Each post is
// its own transaction; the record rules do the rest.
class Speichern {
public:
    Speichern(Kontext& k, EditorView& view) : k_(k), view_(view) {}

    // Hooks of the window and of other subsystems; each absent one is skipped as noted.
    std::function<bool()> mayOpenForm;            // absent: may
    std::function<bool()> bedingungenAbgleichen;  // terms of document and address; absent: agree
    std::function<void()> commitKeyFieldEdit;     // absent: nothing pending
    // Gives a new document without a number its date check and number (as leaving its date
    // does); false when it has none afterwards. Absent: numbered by whoever made it.
    std::function<bool()> nummerieren;
    std::function<void(const QString& control)> fokus;
    std::function<bool()> memoTextGeaendert;    // block text of the position; absent: no
    std::function<bool()> checkBankverbindung;  // absent: fine
    // Offers the open services of the address; true when it saved the document itself.
    std::function<bool()> offeneLeistungenPruefen;
    // The save-choice dialog for the group: the button chosen, nullopt when not confirmed.
    // Absent: confirmed without a follow-up (0).
    std::function<std::optional<int>(int gruppe)> speichernWahl;
    // The follow-up of the chosen button (print, fax, PDF ...); absent: none.
    std::function<void(int knopf)> printAfterSave;
    // Shown for a caller: closes with OK; absent: stays.
    std::function<void()> vonAufruferSchliessen;
    // Booking and cancelling of the current document; absent: not possible here.
    std::function<void(bool fragen)> belegBuchen;
    std::function<void()> belegStornieren;
    // The current output channel (0 printer, 1 fax, 2 PDF, 3 mail program); absent: printer.
    std::function<int()> ausgabeArt;
    // Creates the job-bag dialog on first use and sets its mode; absent: there is none.
    std::function<bool(int modus)> druckDialog;

    // True when the document was saved.
    bool ButtonSpeichernClick();
    // True when the document is browsing or was saved now.
    bool BelegVorherSpeichern();
    void ToolButtonBelegBuchenClick();
    void ToolButtonBelegStornierenClick();
    void ButtonBerechnenClick();
    void AppendDruckJob();
    bool PrepareDlgDruck(int modus);

private:
    // Saves the position being edited; a new one without changes is dropped.
    void positionSichern();
    bool vertragOk();

    Kontext& k_;
    EditorView& view_;
};

}  // namespace vx::beleg
