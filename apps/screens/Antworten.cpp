/*
 * Lets an action that opens modal boxes run to its end unattended by answering them from a timer,
 * and makes and saves pictures of windows and boxes.
 */
#include "apps/screens/Antworten.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace vx::screens {

void mitAntworten(const std::function<void()>& ausloesen,
                  const std::function<void(QWidget* modal)>& antwort, int settleMs) {
    ui::QtDialogService service;
    ui::DialogService* before = ui::installDialogService(&service);
    QTimer takt;
    // The timer keeps firing inside a modal box's own event loop, which is why a box that blocks
    // the action can still be answered.
    QObject::connect(&takt, &QTimer::timeout, [&antwort] {
        if (QWidget* modal = QApplication::activeModalWidget())
            antwort(modal);
    });
    takt.start(qMax(50, settleMs));
    // As the program's event loop runs a click: a refusal ends it, an error is reported.
    ui::guarded(ausloesen);
    takt.stop();
    // The former service goes back in before the local one is destroyed.
    ui::installDialogService(before);
}

QAbstractButton* knopf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    return nullptr;
}

QPixmap mitMeldung(QWidget* fenster, QWidget* meldung) {
    QPixmap bild = fenster->grab();
    QPainter maler(&bild);
    const QPixmap box = meldung->grab();
    // Centres the box: 200 by 100 in a window of 800 by 600 lands at 300, 250.
    maler.drawPixmap((bild.width() - box.width()) / 2, (bild.height() - box.height()) / 2, box);
    maler.end();
    return bild;
}

bool gespeichert(const QPixmap& bild, const QString& datei) {
    const bool ok = !bild.isNull() && bild.save(datei);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qUtf8Printable(datei));
    return ok;
}

}  // namespace vx::screens
