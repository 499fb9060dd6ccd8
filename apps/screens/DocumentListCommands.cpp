/*
 * Registers two windows that show the document list with a menu dropped down and one that shows
 * the period dialog set up for a group print. Registering only stores the functions; a list or
 * dialog is built when its entry is opened.
 */
#include "apps/screens/DocumentListCommands.h"

#include "apps/screens/MenuPicture.h"

#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace vx::screens {

namespace {

// The list on `gruppe` with its Beleg menu dropped down, as one picture.
std::unique_ptr<QObject> listeMitMenu(ui::WindowContext& context, int gruppe) {
    // The context takes the list over because the function returns a different object, the one
    // windowWithMenu makes from it. A list owned by this function would be gone on return.
    TFormBelege* liste = context.keep(std::make_unique<TFormBelege>());
    liste->resize(1000, 600);
    liste->show();
    liste->SwitchToBelegGruppe(gruppe);
    return windowWithMenu(*liste, *liste->MainMenu, *liste->item(QStringLiteral("MenuBeleg")));
}

// Mode 2 for the invoices, with last month and the unprinted documents chosen.
std::unique_ptr<QObject> gruppenDruck(ui::WindowContext&) {
    auto dlg = std::make_unique<TDlgBelegeExport>();
    dlg->SetMode(2, 4);
    dlg->bereichWaehlen(QStringLiteral("letztenMonat1"));
    dlg->CheckBoxen[0]->setChecked(true);
    dlg->CheckBoxStatus->setChecked(true);
    return dlg;
}

}  // namespace

void addDocumentListCommands(ui::Catalogue& c) {
    for (const auto& [name, gruppe] : {std::pair{"TFormBelege_MenueRechnungen", 4},
                                       std::pair{"TFormBelege_MenueLieferscheine", 3}}) {
        // The lambda needs its own copy: it runs long after the loop has ended, and before C++20 a
        // structured binding cannot be captured.
        const int g = gruppe;
        c.addWindow({QString::fromLatin1(name), 0, QStringLiteral("-"), QStringLiteral("-"),
                     [g](ui::WindowContext& context) { return listeMitMenu(context, g); }});
    }
    c.addWindow({QStringLiteral("TDlgBelegeExport_Gruppendruck"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), gruppenDruck});
}

}  // namespace vx::screens
