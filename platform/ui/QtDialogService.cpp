/*
 * Carries out dialog requests with Qt's modal dialogs and translates their outcome: a cancelled
 * input, font or colour choice becomes nullopt, a cancelled file choice an empty list. Calls block
 * until the user answers, or in timedMessage until the time is up. The only state kept between
 * calls is the folder last used under each profile.
 */
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vx::ui {

namespace {

// Used for buttons that come without a text of their own. The ampersand marks the shortcut letter;
// NoToAll takes the e, which leaves the N to "&Nein".
QString germanButtonText(DialogResult r) {
    switch (r) {
        case DialogResult::Ok:
            return QStringLiteral("OK");
        case DialogResult::Cancel:
            return QStringLiteral("Abbrechen");
        case DialogResult::Abort:
            return QStringLiteral("Abbruch");
        case DialogResult::Retry:
            return QStringLiteral("&Wiederholen");
        case DialogResult::Ignore:
            return QStringLiteral("&Ignorieren");
        case DialogResult::Yes:
            return QStringLiteral("&Ja");
        case DialogResult::No:
            return QStringLiteral("&Nein");
        case DialogResult::All:
            return QStringLiteral("&Alle");
        case DialogResult::NoToAll:
            return QStringLiteral("N&ein für alle");
        case DialogResult::YesToAll:
            return QStringLiteral("Ja für &alle");
        case DialogResult::None:
            break;
    }
    return {};
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Messages built with CR or CR LF as their line break show it as one.
QString boxText(QString text) {
    // The pair has to go first: replacing single CRs first would turn "a\r\nb" into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QWidget* parentWindow() {
    // A modal dialog is preferred so that a box opened from it lies above it. With no active
    // window the result is null and the box has no parent.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

}  // namespace

DialogResult QtDialogService::message(const MessageRequest& request) {
    QMessageBox box(parentWindow());
    box.setIcon(iconOf(request.kind));
    box.setWindowTitle(request.caption.isEmpty() ? standardCaption(request.kind) : request.caption);
    box.setText(boxText(request.text));
    const QList<DialogResult> buttons = effectiveButtons(request);
    const DialogResult def = effectiveDefault(request);
    // Several buttons share AcceptRole and may carry custom texts, so the clicked button itself is
    // mapped back to its result.
    QHash<QAbstractButton*, DialogResult> results;
    for (int i = 0; i < buttons.size(); ++i) {
        // The text list may be shorter than the button list or hold empty entries; both fall back
        // to the German standard text.
        const QString own = i < request.buttonTexts.size() ? request.buttonTexts[i] : QString();
        const QString text = own.isEmpty() ? germanButtonText(buttons[i]) : own;
        QPushButton* b =
            box.addButton(text, buttons[i] == DialogResult::Cancel ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole);
        results.insert(b, buttons[i]);
        if (buttons[i] == def)
            box.setDefaultButton(b);
        // Escape and the window's close button then count as a click on Cancel.
        if (buttons[i] == DialogResult::Cancel)
            box.setEscapeButton(b);
    }
    if (request.halfTop) {
        // The box needs its size before it can be placed. A quarter of the free height stays above
        // it: a height of 200 on a screen of 1000 starts 200 below the top.
        box.adjustSize();
        const QRect screen = box.screen()->availableGeometry();
        const QSize size = box.sizeHint();
        box.move(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 4);
    }
    box.exec();
    // Covers a box that ended without one of the mapped buttons: Cancel if it was offered,
    // otherwise None.
    return results.value(box.clickedButton(), buttons.contains(DialogResult::Cancel)
                                                  ? DialogResult::Cancel
                                                  : DialogResult::None);
}

void QtDialogService::timedMessage(const MessageRequest& request, int milliseconds) {
    QMessageBox box(parentWindow());
    box.setIcon(iconOf(request.kind));
    box.setWindowTitle(request.caption.isEmpty() ? standardCaption(request.kind) : request.caption);
    box.setText(boxText(request.text));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // Started before exec, which blocks, and fired by the box's own event loop. With the box as
    // context the timer call lapses if the user closes the box earlier.
    QTimer::singleShot(milliseconds, &box, &QMessageBox::accept);
    box.exec();
}

std::optional<QFont> QtDialogService::chooseFont(const QFont& initial, const QString& caption) {
    bool ok = false;
    // On cancel getFont still returns a font, so only the flag tells the two cases apart.
    const QFont font = QFontDialog::getFont(&ok, initial, parentWindow(), caption);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogService::chooseColor(const QColor& initial, const QString& caption) {
    const QColor c = QColorDialog::getColor(initial, parentWindow(), caption);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QString> QtDialogService::input(const InputRequest& request) {
    bool ok = false;
    const QString text = QInputDialog::getText(
        parentWindow(), request.caption, request.prompt,
        request.password ? QLineEdit::Password : QLineEdit::Normal, request.value, &ok);
    // An empty text confirmed with OK is a valid answer and differs from nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

QStringList QtDialogService::chooseFiles(const FileRequest& request) {
    QString folder = request.folder;
    // The folder remembered for the profile outranks the one in the request.
    if (!request.profile.isEmpty() && lastFolders_.contains(request.profile))
        folder = lastFolders_.value(request.profile);
    // An absolute file name passes through unchanged, and the folder then plays no part.
    const QString start =
        request.fileName.isEmpty() ? folder : QDir(folder).absoluteFilePath(request.fileName);
    QStringList chosen;
    switch (request.mode) {
        case FileRequest::Mode::Open:
            chosen << QFileDialog::getOpenFileName(parentWindow(), request.caption, start,
                                                   request.filter);
            break;
        case FileRequest::Mode::OpenMany:
            chosen = QFileDialog::getOpenFileNames(parentWindow(), request.caption, start,
                                                   request.filter);
            break;
        case FileRequest::Mode::Save:
            chosen << QFileDialog::getSaveFileName(parentWindow(), request.caption, start,
                                                   request.filter);
            break;
        case FileRequest::Mode::Folder:
            // Choosing a folder starts from the folder alone; file name and filter are not used.
            chosen << QFileDialog::getExistingDirectory(parentWindow(), request.caption, folder);
            break;
    }
    // A cancelled single choice has added an empty string; without this the list would not be
    // empty.
    chosen.removeAll(QString());
    if (!chosen.isEmpty() && !request.profile.isEmpty()) {
        const QFileInfo first(chosen.first());
        // A chosen folder is remembered itself, a file by its directory: "/a/b.txt" stores "/a".
        // After a cancel the earlier entry stays.
        lastFolders_.insert(request.profile, request.mode == FileRequest::Mode::Folder
                                                 ? first.absoluteFilePath()
                                                 : first.absolutePath());
    }
    return chosen;
}

}  // namespace vx::ui
