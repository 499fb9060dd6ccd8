/*
 * Registers two cases that start from the same prepared form designer, one for its find dialog and
 * one for the question about a link in the text. Each saves a picture of its own while the second
 * window is open and then returns the designer. Those pictures are put together from parts,
 * because grabbing a widget gives only that widget and not another window lying over it.
 */
#include "apps/screens/FormDesignerShots.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/ModalPictures.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MemoLinks.h"
#include "printforms/forms/TDlgFormularSuchen.h"
#include "printforms/forms/TFormFormulare.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPen>
#include <QTabWidget>
#include <QTextCursor>

namespace vx::screens {

namespace {

// The designer on the default invoice form, shown on its form text.
std::unique_ptr<TFormFormulare> designer() {
    TDatenModul& dm = *DatenModul();
    auto d = std::make_unique<TFormFormulare>();
    printforms::FormDesignerServices s;
    // The designer is offered the font families Qt knows, so the case does not depend on a
    // printer.
    s.printerFonts = [] { return QFontDatabase::families(); };
    d->setServices(s);
    dm.TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("Rechnung")});
    d->PageControl->setCurrentWidget(d->TabSheetForm);
    d->resize(1000, 700);
    d->show();
    // Lets the window be laid out and painted before one of the cases grabs it.
    QApplication::processEvents();
    return d;
}

// The find dialog is a window of its own: its picture is painted in at its top right.
QPixmap mitDialog(QWidget& fenster, QWidget& dialog) {
    QPixmap bild = fenster.grab();
    const QPixmap box = dialog.grab();
    QPainter maler(&bild);
    // The dialog is placed 24 pixels from the right edge and 90 below the top: in a picture 1000
    // wide, a dialog 300 wide starts at 676.
    const QRect wo(bild.width() - box.width() - 24, 90, box.width(), box.height());
    maler.drawPixmap(wo.topLeft(), box);
    maler.setPen(QPen(Qt::darkGray, 2));
    maler.drawRect(wo.adjusted(-1, -1, 1, 1));
    // The painter has to release the picture before it is returned; its destructor would run only
    // after the return value has been made.
    maler.end();
    return bild;
}

std::unique_ptr<QObject> formDesignerShotsSuchen(ModalPictures& pictures) {
    auto d = designer();
    QTextCursor c = d->Memo->textCursor();
    // Starting at the top makes the first "Summe" in the text the one that is found. The cursor is
    // a copy, so the move counts only once it is set back into the memo.
    c.movePosition(QTextCursor::Start);
    d->Memo->setTextCursor(c);
    d->Memo->setFocus();
    d->SuchenClick(false);
    // The dialog stays open beside the designer while it is filled. If there is none, the extra
    // picture is left out and the designer is still returned.
    if (TDlgFormularSuchen* dlg = d->DlgSuchen) {
        dlg->EditSuchen->setText(QStringLiteral("Summe"));
        d->SuchenWeiter();
        dlg->adjustSize();
        QApplication::processEvents();
        gespeichert(mitDialog(*d, *dlg),
                    pictures.file(QStringLiteral("TFormFormulare-Suchen_Dialog.png")));
        dlg->close();
    }
    return d;
}

// A word of the form text double-clicked: the question what to do with it.
std::unique_ptr<QObject> memoLink(ModalPictures& pictures) {
    auto d = designer();
    const QString text = d->Memo->toPlainText();
    const QString wort = QStringLiteral("info@beispiel.de");
    d->Memo->setPlainText(QStringLiteral("// Rückfragen an %1\n").arg(wort) + text);
    QTextCursor c = d->Memo->textCursor();
    // The added line starts with "// Rückfragen an ", which is 17 characters long, so positions 17
    // to 21 select "info", the beginning of the address. A change to that text has to change both
    // numbers.
    c.setPosition(17);
    c.setPosition(21, QTextCursor::KeepAnchor);
    d->Memo->setTextCursor(c);
    TFormFormulare* shown = d.get();
    mitAntworten([shown] { ui::memoLinkMenu(shown->Memo); },
                 [shown, &pictures](QWidget* modal) {
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     if (!box)
                         return;
                     gespeichert(
                         mitMeldung(shown, box),
                         pictures.file(QStringLiteral("TFormFormulare-MemoLink_Frage.png")));
                     // Closes the question without accepting it, so that memoLinkMenu can return.
                     box->reject();
                 },
                 pictures.settleMs());
    return d;
}

}  // namespace

void addFormDesignerShots(ui::Catalogue& c, ModalPictures& pictures) {
    // The lambdas hold pictures by reference, so it has to outlive the catalogue entries.
    c.addWindow({QStringLiteral("TFormFormulare-Suchen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [&pictures](ui::WindowContext&) { return formDesignerShotsSuchen(pictures); }});
    c.addWindow({QStringLiteral("TFormFormulare-MemoLink"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [&pictures](ui::WindowContext&) { return memoLink(pictures); }});
}

}  // namespace vx::screens
