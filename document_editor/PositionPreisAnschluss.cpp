/*
 * Supplies the callbacks that turn a changed quantity or print run into a price check. Each call
 * builds the price finder and the check anew from the data module's tables and the present
 * settings, runs one of them and discards both, so no state is carried from one entry to the next.
 */
#include "document_editor/PositionPreisAnschluss.h"

#include "articles/pricing/PositionPriceCheck.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionMenge.h"
#include "documents/DocumentModule.h"

namespace vx::beleg {

namespace {

// One check over the current document and position; the settings are read as they are now.
void preisPruefen(Kontext& k, const std::function<bool()>& sichtbar,
                  const std::function<bool()>& editorPruefung, const QString& preisFeld,
                  double menge, bool auflage) {
    // Called without a test for emptiness, so the function handed in must be set; an empty one
    // would throw here.
    if (!editorPruefung())
        return;
    TDatenModul& dm = k.dm();
    const TDatenModulIni* ini = DatenModulIni();
    // The tables are dereferenced below, so one missing table or missing settings drop the whole
    // check silently.
    if (!ini || !dm.TArtikelLink || !dm.TPreisfindung || !dm.TWarengruppen || !dm.TWaehrungen ||
        !dm.TMwStSaetze)
        return;
    const articles::PreisfindungEinstellungen e = articles::PreisfindungEinstellungen::from(
        *ini, dm.Mandant, k.module().zustand().TerminalModus);
    articles::ArtikelPreisfindung preise(
        {*dm.TArtikelLink, *dm.TPreisfindung, *dm.TWarengruppen, *dm.TWaehrungen, *dm.TMwStSaetze},
        e);
    bool& aktiv = k.schalter.PreisPruefungAktiv;
    articles::PositionPreisHooks hooks;
    hooks.editorPreisPruefung = editorPruefung;
    hooks.editorSichtbar = sichtbar;
    // Captured by reference, so the check sees the flag as it stands at the moment of asking,
    // including changes made while it runs.
    hooks.positionsEreignisse = [&aktiv] { return aktiv; };
    articles::PositionPreisPruefung pruefung(k.TBelege, k.TBelegPositionen, preise,
                                             *dm.TArtikelLink, e, std::move(hooks),
                                             core::switches().EditionSorvanta);
    if (auflage)
        pruefung.CheckArtikelPreisAuflage(preisFeld, menge);
    else
        pruefung.CheckArtikelPreis(preisFeld, menge);
}

}  // namespace

void PreisPruefungAnschliessen(PositionMenge& menge, Kontext& k, std::function<bool()> sichtbar,
                               std::function<bool()> pruefen) {
    // Both functions are copied into the callbacks, but the context is held by reference and must
    // outlive them. The table passed in is ignored, as the check takes the positions from the
    // context. Run 3 with 500 copies becomes a check of Preis3 at 500.
    menge.editorSichtbar = sichtbar;
    menge.CheckArtikelPreis = [&k, sichtbar, pruefen](db::Table&, const QString& preisFeld,
                                                      double m) {
        preisPruefen(k, sichtbar, pruefen, preisFeld, m, false);
    };
    menge.CheckArtikelPreisAuflage = [&k, sichtbar, pruefen](db::Table&, int lauf, double auflage) {
        preisPruefen(k, sichtbar, pruefen, QStringLiteral("Preis") + QString::number(lauf), auflage,
                     true);
    };
}

}  // namespace vx::beleg
