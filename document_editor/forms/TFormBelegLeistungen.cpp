// The open services of the invoice's address: offered when a new invoice is saved and by the
// services button of the header.
#include "document_editor/forms/TFormBeleg.h"

#include "document_editor/forms/TDlgAdresseLeistungen.h"
#include "documents/FeldZugriff.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"

namespace {

constexpr int kAuswahlArt = 14;

}  // namespace

void TFormBeleg::connectLeistungen() {
    leistungen_.auswahl = [this](const QString& titel, const QStringList& knoepfe,
                                 const QStringList& texte) -> std::optional<int> {
        vx::ui::SelectRequest r;
        r.headline = titel;
        r.buttons = knoepfe;
        r.texts = texte;
        r.helpNumber = kAuswahlArt;
        return vx::ui::selectChoiceIndex(r, this);
    };
    leistungen_.dialogDarfOeffnen = [] {
        return vx::ui::mayOpenForm(
            vx::ui::FormRegistry::instance().find(QStringLiteral("TDlgAdresseLeistungen")), true);
    };
    leistungen_.dialogZeigen = [this] {
        TDlgAdresseLeistungen dlg(this);
        dlg.SetMode(2);
        return vx::ui::runModal(dlg);
    };
    speichern_.offeneLeistungenPruefen = [this] { return leistungen_.OffeneLeistungenPruefen(); };
    // A browsing invoice is saved with its new positions; one being edited stays so.
    kopfAdresse_.leistungenUebernehmen = [this] {
        leistungen_.LeistungenUebernehmen(false, !vx::documents::bearbeitet(kontext_.TBelege));
    };
}
