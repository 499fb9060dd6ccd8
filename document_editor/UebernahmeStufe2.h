#pragma once

#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "platform/ui/DialogService.h"

#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class Kontext;

// The answer to the question for one source position.
enum class PositionWahl { Ja, Nein, Alle, Abbruch };
// The answer a box or a position dialog gave: "all" may come as All or as Yes to all.
PositionWahl positionWahl(ui::DialogResult r);

// What the second stage reaches in other parts of the editor and in the subsystems above it;
// each step is skipped while its provider is absent.
struct UebernahmeStufe2Hooks {
    // The document list's preselected address for a new document (above 0), and putting an
    // address into the head: false when it is not found.
    std::function<int()> listenAdresse;
    std::function<bool(int adresseId)> adresseSetzen;
    // The address's document marker into the head.
    std::function<void()> belegKennung;
    // The source's additional address into the new document, swapped when a delivery note takes
    // part.
    std::function<void(bool tauschen)> zusatzadresseKopieren;
    // Rebuilds the head's address block from its address.
    std::function<void()> adressBlock;
    // Offers the source's archived file links (false: those of the document itself).
    std::function<void(bool positionen)> dateiLinks;
    // The per-position question; absent: a Yes/No/Cancel box through the dialog service.
    std::function<PositionWahl(db::Table& quelle)> positionFragen;
    // The marking list over the source positions (their Checked); false: left with Abort.
    std::function<bool(db::Table& quelle)> schnellwahl;
};

// Leaving the head's date field: the date and number, then, once after a take-over, the second
// stage that brings over the source's positions one by one or offers a down-payment position.
class UebernahmeStufe2 {
public:
    UebernahmeStufe2(Kontext& kontext, Nummerierung& nummerierung, PositionCopier& copier);

    UebernahmeStufe2Hooks hooks;

    void EditBelegeBelegDatumExit(const QString& datumText);

private:
    enum class Uebernahme { Keine, Einige, Alle, Schnellwahl };
    Uebernahme positionsFrage();
    void positionenUebernehmen(Uebernahme wahl);
    // The number of rows written: 2 for a position with double prices.
    int positionKopieren(bool element, bool preiseBehalten);
    void abschlag();

    Kontext& k_;
    Nummerierung& nummerierung_;
    PositionCopier& copier_;
};

}  // namespace vx::beleg
