/*
 * Fills a table of callbacks with lambdas that ask the user through modal windows, so the caller
 * of the callbacks needs no dialog class. Each lambda prepares its dialog, runs it and turns the
 * result into plain values: a bool, a number, a small struct or an empty optional on Cancel. The
 * lambdas capture nothing, so the table can be copied and kept freely.
 */
#include "document_editor/forms/UebernahmeDialogeFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "document_editor/forms/TDlgBelegAdresseCheck.h"
#include "document_editor/forms/TDlgBelegPosCopy.h"
#include "document_editor/forms/TDlgBelegPosCopySV.h"
#include "document_editor/forms/TDlgBelegPosUebernehmen.h"
#include "document_editor/forms/TDlgBelegPositionen.h"
#include "document_editor/forms/TDlgRechnungInGutschrift.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vx::beleg {

using ui::DialogResult;

UebernahmeDialoge uebernahmeDialogeFenster() {
    UebernahmeDialoge d;
    d.positionenWaehlen = [] {
        TDlgBelegPositionen dlg;
        return ui::runModal(dlg) == DialogResult::Ok;
    };
    d.positionBestaetigen = [](int modus, double rest) {
        PositionAntwort a;
        // With block texts the position is shown with its text.
        if (modus == 1 && core::switches().System.BlockText) {
            // This branch leaves LieferMenge at the default of PositionAntwort; just the other
            // dialog fills it.
            TDlgBelegPosCopySV dlg;
            dlg.SetMode(1);
            a.Ergebnis = ui::runModal(dlg);
            return a;
        }
        TDlgBelegPosCopy dlg;
        dlg.SetMode(modus);
        if (modus == 2) {
            // Without a data module there is no client setting, so 2 stands in for NachKommaMenge.
            TDatenModul* dm = DatenModul();
            dlg.EditLiefern->setText(
                core::FormatNumber(rest, dm ? dm->Mandant.NachKommaMenge : 2, false, true));
        }
        a.Ergebnis = ui::runModal(dlg);
        // The quantity typed counts on Yes alone. With rest 5 and 3 typed, Yes gives 3; another
        // answer gives 5.
        a.LieferMenge = a.Ergebnis == DialogResult::Yes ? dlg.LieferMenge() : rest;
        return a;
    };
    d.kopierQuelle = [](bool projektSichtbar) {
        // This dialog is held by reference and not created here, so the project choice is set anew
        // before it is shown.
        TDlgBelegPosUebernehmen& dlg = DlgBelegPosUebernehmen();
        dlg.SetProjektSichtbar(projektSichtbar);
        return ui::runModal(dlg) == DialogResult::Ok ? dlg.Wahl() : 0;
    };
    d.rechnungInGutschrift = []() -> std::optional<GutschriftWahl> {
        TDlgRechnungInGutschrift dlg;
        if (ui::runModal(dlg) != DialogResult::Ok)
            return std::nullopt;
        return GutschriftWahl{dlg.GewaehlteArt(), dlg.CheckBoxDrucken->isChecked(),
                              dlg.CheckBoxDruckenNotEdit->isChecked(),
                              dlg.CheckBoxBuchen->isChecked(), dlg.CheckBoxRechnung->isChecked()};
    };
    d.abweichungenWaehlen = [](int modus, const QString& vertrag,
                               const QStringList& eintraege) -> std::optional<QList<bool>> {
        TDlgBelegAdresseCheck dlg;
        dlg.SetMode(modus, vertrag);
        for (const QString& e : eintraege)
            dlg.addEntry(e);
        if (ui::runModal(dlg) != DialogResult::Ok)
            return std::nullopt;
        // A confirmed dialog without ticks gives a list of false values, which differs from the
        // empty optional of Cancel.
        QList<bool> ticks;
        for (int i = 0; i < dlg.count(); ++i)
            ticks << dlg.isChecked(i);
        return ticks;
    };
    return d;
}

}  // namespace vx::beleg
