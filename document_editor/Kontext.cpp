/*
 * Binds the document cursors, the rule module's switches and the shared editor state into one
 * object, then installs the currency formats.
 */
#include "document_editor/Kontext.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"

namespace vx::beleg {

// The table pointers are dereferenced here, so they must be set beforehand. The initialisers use
// the parameters because `dm_` and `module_` are initialised last.
Kontext::Kontext(TDatenModul& dm, documents::DocumentModule& module)
    : TBelege(*dm.TBelege),
      TBelegPositionen(*dm.TBelegPositionen),
      TBelegPosSumme(*dm.TBelegPosSumme),
      TBelegeLink(*dm.TBelegeLink),
      TBelegAdressen(*dm.TBelegAdressen),
      TArtikelLink(*dm.TArtikelLink),
      TAdressenLink(*dm.TAdressenLink),
      schalter{module.zustand().BelegModus,
               true,
               true,
               module.schalter().SummenNachPost,
               module.schalter().PositionNachPostPruefen,
               module.zustand().PreisPruefungAktiv,
               true,
               module.zustand().BelegNummerDatum},
      uebernahme{0, 0, {}, 0, 0, module.zustand().UebernahmeStatusAlt},
      auswahl{{}, module.positionRegeln().LetzteArtikelIDa},
      waehrung(dm),
      dm_(dm),
      module_(module) {
    waehrung.install();
}

}  // namespace vx::beleg
