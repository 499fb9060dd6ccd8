#pragma once

#include "document_editor/UebernahmeDialoge.h"
#include "document_editor/WaehrungFormate.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {
class DocumentModule;
}

namespace vx::beleg {

// The switches the editor's routines share with the document rules. Those the rules own are
// references to theirs, so that one name is always one variable.
struct Schalter {
    int& BelegModus;
    bool BelegEditierbar = true;
    bool PreiseEditierbar = true;
    bool& SummenNachPost;
    bool& PositionNachPostPruefen;
    bool& PreisPruefungAktiv;
    bool DialogBetrieb = true;  // false: a batch caller, no window
    std::optional<QDate>& BelegNummerDatum;
};

// What a take-over carries from its source to the new document.
struct Uebernahme {
    int QuelleGruppe = 0;
    int QuelleID = 0;
    QDate QuelleDatum;
    int UebernahmeQuelleMwStSatzID = 0;
    int UebernahmeVerknuepfung = 0;
    int& UebernahmeStatusAlt;
    bool LieferscheinBeteiligt = false;
    int QuellPositionenAnzahl = 0;
    bool PositionDoppelt = false;
    int AuflageWahl = 0;
    // The new document is a copy whose second stage has not run yet.
    bool UebernahmeAktiv = false;
    int QuelleArtID = 0;
    // The employee who recorded the source; 0 unknown.
    int QuelleErfasstBenutzerID = 0;
    // The source has a deviating address of its own.
    bool UebernahmeQuelleBelegAdresse = false;
};

// The choices the selection lists hand back and the editor's per-entry state.
struct Auswahl {
    QString AuswahlIDa;
    QString& LetzteArtikelIDa;
    int AuswahlAnsprechpartnerID = 0;
    int AuswahlZusatzadresseID = 0;
    // The description memo was entered after the last price field.
    bool MemoBezeichnungZuletzt = false;
    // One-shot: the next Esc is ignored.
    bool EscVerbraucht = false;
    // A key or a tool-button press: the tool-bar actions act only then.
    bool BenutzerAktion = false;
    // The positions whose unit price the user typed (`PreisSchluessel`); the discount re-run
    // keeps their prices. No field of the position holds this, so it lasts as long as the
    // editor.
    QSet<QString> GetipptePreise{};
};

// The document editor's context in the data module: the document cursors and the state its
// routines share. No widgets; the window and batch callers both work through it.
class Kontext {
public:
    Kontext(TDatenModul& dm, documents::DocumentModule& module);
    Kontext(const Kontext&) = delete;
    Kontext& operator=(const Kontext&) = delete;

    TDatenModul& dm() { return dm_; }
    documents::DocumentModule& module() { return module_; }

    db::Table& TBelege;
    db::Table& TBelegPositionen;
    db::Table& TBelegPosSumme;
    db::Table& TBelegeLink;
    db::Table& TBelegAdressen;
    db::Table& TArtikelLink;
    db::Table& TAdressenLink;

    Schalter schalter;
    Uebernahme uebernahme;
    Auswahl auswahl;
    WaehrungFormate waehrung;
    UebernahmeDialoge dialoge;
    // The handler of the VAT-free switch; steps that set the flag themselves detach it.
    std::function<void()> CheckBoxMwStfreiClick;

private:
    TDatenModul& dm_;
    documents::DocumentModule& module_;
};

}  // namespace vx::beleg
