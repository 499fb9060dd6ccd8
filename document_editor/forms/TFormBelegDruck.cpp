// The editor's print button: the document's output through the print service of the run.
#include "document_editor/forms/TFormBeleg.h"

#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QToolButton>

void TFormBeleg::connectDruck() {
    vx::ui::connectGuarded(ToolButtonBelegDrucken, &QToolButton::clicked, this, [this] {
        vx::db::Table& beleg = kontext_.TBelege;
        if (!kontext_.auswahl.BenutzerAktion || !speichern_.BelegVorherSpeichern() ||
            !buchungsDienste.druck || !beleg.isOpen() || beleg.eof() ||
            beleg.fieldByName(QStringLiteral("ID")).isNull())
            return;
        if (buchungsDienste.druck->BelegAusgeben(0))
            belegZustandAnzeigen();
    });
}
