/*
 * Gives the header panels of the open main windows one common colour. The table pairs each
 * window's object name with the panel to paint; the function settles the colour once and then
 * walks the application's top-level windows against that table.
 */
#include "accounting/views/forms/MandantFarbe.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/WaehrungFormate.h"

#include <QApplication>
#include <QWidget>

namespace vx::accounting::views {

namespace {

// The window (its object name) and the panel in it that shows the colour.
constexpr struct {
    const char* fenster;
    const char* panel;
} kFarbPanels[] = {
    {"TVelmarixMainForm", "PanelFarbe"},
    {"TFormAdressen", "PanelTop"},
    {"TFormArtikel", "PanelTop"},
    {"TFormBelege", "PanelTop"},
    {"TFormBeleg", "PanelTop"},
    {"TFormOffenePosten", "PanelTop"},
    {"TFormObjekte", "PanelTop"},
    {"TFormAdresse", "PanelNavigator"},
    {"TFormArtikelMaske", "PanelNavigator"},
};

}  // namespace

void SetMandantFarbe(bool farbig) {
    const TDatenModul* dm = DatenModul();
    QColor farbe =
        farbig && dm ? beleg::WaehrungFormate::GetMandantFarbe(dm->Mandant.Farbe) : QColor();
    // An invalid colour stands for three cases at once: `farbig` is false, there is no data
    // module, or the lookup gave no usable colour.
    if (!farbe.isValid())
        farbe = QApplication::palette().color(QPalette::Button);
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        for (const auto& p : kFarbPanels) {
            if (fenster->objectName() != QLatin1String(p.fenster))
                continue;
            QWidget* panel = fenster->findChild<QWidget*>(QLatin1String(p.panel));
            if (!panel)
                continue;
            QPalette pal = panel->palette();
            pal.setColor(QPalette::Window, farbe);
            panel->setPalette(pal);
            // A plain child widget does not paint its Window colour by itself, so without this the
            // new palette could stay invisible.
            panel->setAutoFillBackground(true);
        }
    }
}

}  // namespace vx::accounting::views
