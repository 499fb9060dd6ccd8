/*
 * Lists the files of a mail job and shows the text of the current entry beside the list. fill()
 * sets the folder and the entries, and the selection handler loads a text only when its entry
 * becomes current, up to kMaxBytes.
 */
#include "printforms/forms/TDlgKuvertixFile.h"

#include "platform/ui/ActionGuard.h"
#include "printforms/KuvertixJobs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// A mail file is a short text; a large one is shown as far as this.
constexpr qint64 kMaxBytes = 1 << 20;

}  // namespace

TDlgKuvertixFile::TDlgKuvertixFile(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgKuvertixFile"), parent) {
    setWindowTitle(QStringLiteral("Kuvertix-Dateien"));
    auto* row = new QHBoxLayout(this);
    ListBoxFiles = new QListWidget(this);
    ListBoxFiles->setObjectName(QStringLiteral("ListBoxFiles"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    row->addWidget(ListBoxFiles, 1);
    row->addWidget(Memo, 3);
    resize(720, 420);
    vx::ui::connectGuarded(
        ListBoxFiles, &QListWidget::currentTextChanged, this, [this](const QString& entry) {
            Memo->setPlainText(vx::printforms::KuvertixDateiText(folder_, entry, kMaxBytes));
        });
}

void TDlgKuvertixFile::fill(const QString& mailFolder, int id) {
    // Set before the list changes, because the selection handler passes folder_ along with the
    // entry's text.
    folder_ = mailFolder;
    // Override cursors are stacked, so this call needs its matching restore after the files are
    // collected.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList files = vx::printforms::KuvertixDateien(mailFolder, id);
    QApplication::restoreOverrideCursor();
    ListBoxFiles->clear();
    ListBoxFiles->addItems(files);
}
