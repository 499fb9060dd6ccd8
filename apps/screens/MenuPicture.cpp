/*
 * Composes a single picture from two separate grabs, the window and its open menu, and returns it
 * as a label of the same size.
 */
#include "apps/screens/MenuPicture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace vx::screens {

std::unique_ptr<QObject> windowWithMenu(QWidget& window, QMenuBar& bar, QAction& item) {
    QTest::qWait(100);
    QMenu* menu = item.menu();
    const QRect oben = bar.actionGeometry(&item);
    // One point in window coordinates serves twice: mapped to the screen it places the popup,
    // unmapped it places the menu's picture.
    const QPoint ort = bar.mapTo(&window, oben.bottomLeft());
    menu->popup(window.mapToGlobal(ort));
    QTest::qWait(100);
    QPixmap bild = window.grab();
    {
        QPainter p(&bild);
        p.drawPixmap(ort, menu->grab());
    }
    menu->hide();
    window.hide();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(bild);
    label->resize(bild.size());
    return label;
}

}  // namespace vx::screens
