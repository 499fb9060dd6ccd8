/*
 * Produces one picture of the main window with a menu and its sub-menu open, and returns it as a
 * label holding that picture. The factory creates the main window through its own catalogue entry,
 * gives it administrator rights, opens both menus for real, grabs the three widgets separately and
 * paints them together.
 */
#include "apps/screens/WartungMenuShot.h"

#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace vx::screens {

namespace {

// A menu is a window of its own: the main window's picture gets the menu and its open
// sub-menu painted in where they opened.
std::unique_ptr<QObject> wartungOffen(ui::WindowContext& context) {
    // TVelmarixMainForm must already be in the catalogue when this factory runs; without it there
    // is no picture.
    const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TVelmarixMainForm"));
    if (!w)
        return nullptr;
    std::unique_ptr<QObject> object = w->create(context);
    auto* main = qobject_cast<TVelmarixMainForm*>(object.get());
    if (!main)
        return nullptr;
    // The context takes ownership here, so main stays usable as a plain pointer and the window
    // outlives this function.
    context.keep(std::move(object));
    main->resize(1200, 600);
    main->ApplyFeatureSwitches();
    shell::SessionRights admin;
    admin.DarfBenutzerBearbeiten = true;
    admin.Administrator = true;
    main->applyRights(admin);
    main->EnableSessionControls(true);
    main->show();
    QTest::qWait(100);

    QAction* wartung = main->item(QStringLiteral("Wartung"));
    QAction* adressen = main->item(QStringLiteral("WartungAdressen"));
    if (!wartung || !adressen)
        return nullptr;
    const QRect oben = main->menuBar()->actionGeometry(wartung);
    const QPoint ort = main->menuBar()->mapTo(main, oben.bottomLeft());
    QMenu* menu = wartung->menu();
    menu->popup(main->mapToGlobal(ort));
    QTest::qWait(100);
    const QRect zeile = menu->actionGeometry(adressen);
    // The sub-menu overlaps its parent by 4 pixels and starts level with the row that opens it:
    // with ort at x 50 and a menu 200 wide, it begins at x 246.
    const QPoint unterOrt = ort + QPoint(menu->width() - 4, zeile.top());
    QMenu* unter = adressen->menu();
    unter->popup(main->mapToGlobal(unterOrt));
    QTest::qWait(100);
    QPixmap bild = main->grab();
    {
        // The inner scope ends the painter before the pixmap is handed to the label.
        QPainter p(&bild);
        p.drawPixmap(ort, menu->grab());
        p.drawPixmap(unterOrt, unter->grab());
    }
    unter->hide();
    menu->hide();
    main->hide();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(bild);
    label->resize(bild.size());
    return label;
}

}  // namespace

void addWartungMenuShot(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TVelmarixMainForm_Wartung"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), wartungOffen});
}

}  // namespace vx::screens
