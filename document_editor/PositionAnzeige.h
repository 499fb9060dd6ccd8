#pragma once

#include "document_editor/LayoutSpec.h"

#include <QList>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The editor routines a change of the current position asks for, beside its control states.
enum class PositionAufruf {
    PositionEinfuegenItem,
    EinkaufspreisMode,
    EinzelpreisVisible,
    LayoutPositionPage,
    ArtikelBestand,
    AuftragArtikelButton,
    PositionTextZeilen,
    WizardLosControls,
};

struct PositionAnzeigeLage {
    bool EditionSorvanta = false;
    bool ArtikelLose = false;
    bool BlockText = false;
    bool AufKalkAktiv = false;
    bool Bearbeitbar = false;  // the positions' source allows editing
    bool Browse = true;        // the positions table is in browse state
    bool WizardSichtbar = false;
    int WiderrufAnzahl = 0;  // items of the revocation box
};

struct PositionAnzeige {
    LayoutSpec controls;
    QList<PositionAufruf> aufrufe;
};

// What a new current position (`feld` empty) or the change of one of its fields shows.
PositionAnzeige PositionDatenAenderung(db::Table& positionen, const QString& feld,
                                       const PositionAnzeigeLage& lage);

// What the positions' change of state shows; `gruppeWahlSichtbar`: the take-over source was
// being chosen.
struct PositionZustand {
    bool Browse = true;
    bool Bearbeitbar = false;
    bool LosGefuellt = false;
    bool GruppeWahlSichtbar = false;
};
PositionAnzeige PositionZustandAenderung(const PositionZustand& z);

}  // namespace vx::beleg
