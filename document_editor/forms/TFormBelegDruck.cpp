// The editor's print button: the document's output through the print service of the run.
#include "document_editor/forms/TFormBeleg.h"

#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QToolBar>
#include <QToolButton>

void TFormBeleg::connectDruck() {
    // Channel 0 the printer, 2 a PDF file.
    const auto ausgeben = [this](int kanal) {
        vx::db::Table& beleg = kontext_.TBelege;
        if (!kontext_.auswahl.BenutzerAktion || !speichern_.BelegVorherSpeichern() ||
            !buchungsDienste.druck || !beleg.isOpen() || beleg.eof() ||
            beleg.fieldByName(QStringLiteral("ID")).isNull())
            return;
        if (buchungsDienste.druck->BelegAusgeben(kanal))
            belegZustandAnzeigen();
    };
    vx::ui::connectGuarded(ToolButtonBelegDrucken, &QToolButton::clicked, this,
                           [ausgeben] { ausgeben(0); });
    auto* pdf = add(new QToolButton(ToolBar), "ButtonPDF");
    pdf->setText(QStringLiteral("PDF"));
    pdf->setToolTip(QStringLiteral("Beleg in PDF drucken"));
    pdf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolActions_.insert(pdf, ToolBar->addWidget(pdf));
    vx::ui::connectGuarded(pdf, &QToolButton::clicked, this, [ausgeben] { ausgeben(2); });
}
