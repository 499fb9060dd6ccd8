#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace vx::screens {

// Runs `ausloesen` under the real dialog service and hands every box and modal window of it to
// `antwort` as it comes, checked every `settleMs` (at least 50 ms), so that nothing waits for a
// click.
void mitAntworten(const std::function<void()>& ausloesen,
                  const std::function<void(QWidget* modal)>& antwort, int settleMs);

// The button of `box` captioned `text` ("Ja" finds "&Ja"); the program's boxes have their own
// captions, not the standard buttons. nullptr when there is none.
QAbstractButton* knopf(QMessageBox* box, const QString& text);

// The picture of `fenster` with `meldung` drawn over its middle.
QPixmap mitMeldung(QWidget* fenster, QWidget* meldung);

// Saves `bild` as `datei` and says so on stdout; false for an empty picture or a failed save.
bool gespeichert(const QPixmap& bild, const QString& datei);

}  // namespace vx::screens
