#include "printforms/forms/BelegDruckDialog.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "printforms/OwnCursor.h"
#include "printforms/forms/TDlgDrucken.h"

#include <QLabel>

namespace vx::printforms {

DruckDialog belegDruckDialog(TDatenModul& dm, EngineState* engine) {
    return [&dm, engine](
               const QString& ueberschrift, const QString& formular, const QString& druck,
               const std::function<bool(db::Table&)>& regel) -> std::optional<DruckDialogWahl> {
        std::array<TDlgDrucken::Choice, 3> choices{};
        if (const TDatenModulIni* ini = DatenModulIni())
            choices = {TDlgDrucken::Choice{ini->Belege.Auswahl1Text, ini->Belege.Auswahl1},
                       TDlgDrucken::Choice{ini->Belege.Auswahl2Text, ini->Belege.Auswahl2},
                       TDlgDrucken::Choice{ini->Belege.Auswahl3Text, ini->Belege.Auswahl3}};
        // Cursors of its own: the output's cursors stay on the records it uses.
        const std::unique_ptr<db::Table> formulare = ownCursor(*dm.TFormulare);
        const std::unique_ptr<db::Table> definitionen = ownCursor(*dm.TDruck);
        const std::unique_ptr<db::Table> eintraege = ownCursor(*dm.TDruckPositionen);
        TDlgDrucken dlg(choices);
        dlg.setTables(formulare.get(), definitionen.get(), eintraege.get());
        dlg.setEngine(engine);
        dlg.setEntryRule(regel);
        if (auto* kopf = dlg.findChild<QLabel*>(QStringLiteral("LabelHeadline")))
            kopf->setText(ueberschrift);
        dlg.propose(formular, druck);
        if (ui::runModal(dlg) != ui::DialogResult::Ok)
            return std::nullopt;
        DruckDialogWahl wahl{dlg.chosenForm(), dlg.chosenDefinition(), {}};
        // The list shows the chosen definition's entries in their order.
        const QList<bool> marken = dlg.entryMarks();
        db::Table& e = *eintraege;
        e.setIndexName(QStringLiteral("DruckIdx"));
        e.setRange({wahl.druck}, {wahl.druck});
        qsizetype i = 0;
        for (e.first(); !e.eof() && i < marken.size(); e.next(), ++i)
            if (marken.at(i))
                wahl.eintraege << e.fieldByName(QStringLiteral("Position")).asInteger();
        return wahl;
    };
}

}  // namespace vx::printforms
