// F4 in the article field: the current position from a position of this or other documents.
#include "document_editor/forms/TFormBeleg.h"

#include "document_editor/PositionListe.h"
#include "document_editor/forms/TDlgBelegGruppe.h"
#include "documents/forms/TFormBelegPositionen.h"
#include "platform/ui/WindowService.h"

void TFormBeleg::connectHerkunft() {
    herkunft_.artikelNummerUebernehmen = [this] { positionListe().ArtikelNummerUebernehmen(); };
    herkunft_.gruppeWaehlen = [] { return BelegGruppeWaehlen(); };
    herkunft_.positionWaehlen = [this](const QString& caption, bool gruppeSpalte) {
        TFormBelegPositionen liste(this);
        liste.setWindowTitle(caption);
        liste.setGruppeSichtbar(gruppeSpalte);
        // Beside the editor, so that the position stays in sight.
        liste.move(frameGeometry().topLeft() + QPoint(40, 80));
        return vx::ui::runModal(liste) == vx::ui::DialogResult::Ok;
    };
    keys_.setAction(QStringLiteral("PositionUebernehmen"),
                    [this] { herkunft_.PositionUebernehmen(); });
}
