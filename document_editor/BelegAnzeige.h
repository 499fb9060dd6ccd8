#pragma once

#include "document_editor/LayoutSpec.h"

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The settings the editor's head display depends on.
struct AnzeigeMerkmale {
    bool EditionAuftrag = false;
    bool EditionSorvanta = false;
    bool Leistungen = false;
    bool MultiLager = false;
    bool AufTypen = false;
    int EinkaufspreisAnzeige = 0;  // 0 plain, 1 coded, 2 off
    bool GesamtRabatt = true;
    bool AnzeigeSummeBrutto = false;
    QString PreisCode;
    int TeilLieferungAnzahl = 0;  // items of the partial-delivery box
    int FibuZoneAnzahl = 0;       // items of the accounting-zone box
};

// What the editor's head shows of the current document when it changes: for a new current
// record (`feld` empty) every rule, otherwise only the rules of the field named.
LayoutSpec BelegDatenAenderung(db::Table& belege, const QString& feld, const AnzeigeMerkmale& m);

// The status-bar text of a taken-over document: " Übernommen aus Rechnung Nr. 12", empty when
// either source field is empty.
QString UebernommenAusText(db::Table& belege);

// What the edit state decides of the editor's head and position controls.
struct ZustandLage {
    bool Bearbeiten = false;  // the document is in edit or insert state
    bool BelegEditierbar = true;
    bool PreiseEditierbar = true;
    bool Vertragsmodus = false;  // contracts keep address and match code read-only
    bool Objektmodus = false;
    bool EditionSorvanta = false;
};
LayoutSpec BelegZustandAenderung(const ZustandLage& z);

// The editor's info buttons by the document's content.
LayoutSpec BelegInfoButtons(db::Table& belege, bool bearbeiten, bool belegAdresseOffen,
                            bool abweichendeAdresse);

// The contact person's address line drawn in teal, the other of lines 3 and 4 like line 2.
LayoutSpec AnsprechpartnerZeileFarbe(bool mitAnsprechpartner, int zeile, const QColor& zeile2,
                                     const char* zeile3Name, const char* zeile4Name);

}  // namespace vx::beleg
