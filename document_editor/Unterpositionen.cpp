/*
 * Removes the elements that belong to the current set position and, for certain kinds of document,
 * first books their reserved quantity back. The key comes from TBelegPositionen, while the rows
 * are found and deleted through TBelegPosSumme, whose view is changed for that time only. The
 * positions cursor is therefore refreshed afterwards to match.
 */
#include "document_editor/Unterpositionen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/ArtikelEinstellungen.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"

namespace vx::beleg {

using documents::feld;

bool Unterpositionen::DeleteUnterpositionen() {
    db::Table& p = k_.TBelegPositionen;
    db::Table& s = k_.TBelegPosSumme;
    db::Table& b = k_.TBelege;
    const int gruppe = feld(p, "BelegGruppeID").asInteger();
    const int beleg = feld(p, "BelegID").asInteger();
    const int id = feld(p, "ID").asInteger();
    const double setMenge =
        documents::GesamtMenge(documents::PositionFelder::zeile(p), e_.NachKommaMenge, e_.Sorvanta);
    const int art = feld(b, "ArtID").asInteger();
    const auto& buchen = k_.module().positionRegeln().hooks().reservierungBuchen;
    // An empty hook turns only the release off; the elements are deleted all the same.
    const bool freigeben = (art == 3 || art == 5 || art == 6) && e_.ArtikelReservierung && buchen;

    // Decides the return value and the refresh, which is left out while a position is being
    // edited.
    bool geloescht = false;
    {
        db::ControlsGuard ruhig(p);
        db::ViewGuard zurueck(s);
        // The totals cursor hides the elements; here they are all it shows.
        s.setMasterSource(nullptr);
        s.setFiltered(false);
        s.setIndexName(QString());
        // ID2 starts at 1 so that the set position itself, with ID2 0, is not deleted.
        s.setRange({gruppe, beleg, id, 1}, {gruppe, beleg, id, 32767});
        // There is no next() because deleting a row moves the cursor to the one after it; a
        // further step would skip an element.
        for (s.first(); !s.eof();) {
            const int typ = feld(s, "ArtikelTyp").asInteger();
            if (freigeben && typ >= 2 && typ <= 4) {
                const double multi = feld(s, "Multiplikator").asFloat();
                double q = feld(s, "Menge").asFloat();
                // Menge 2 with Multiplikator 1.5 gives 3 per set; for a setMenge of 4 the hook is
                // then called with -12.
                if (feld(s, "MultiplikatorJN").asBoolean() && multi > 0.0009 && !e_.Sorvanta)
                    q *= multi;
                q = core::RundeWert(e_.NachKommaMenge, q);
                if (q > 0.0009) {
                    documents::BelPosStand element;
                    element.ArtikelIDa = feld(s, "ArtikelIDa").asString();
                    element.ArtikelTyp = typ;
                    element.BelegGruppeID = gruppe;
                    element.BelegID = beleg;
                    element.ID = id;
                    element.ID2 = feld(s, "ID2").asInteger();
                    element.GesamtMenge = q;
                    buchen(element, -setMenge * q);
                }
            }
            // Comes after the booking, which still reads its values from this row.
            s.deleteRecord();
            geloescht = true;
        }
    }
    // The positions cursor still holds the rows it read before.
    if (geloescht && p.state() == db::State::Browse)
        p.refresh();
    return geloescht;
}

}  // namespace vx::beleg
