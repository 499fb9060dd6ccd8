#include "core/datamodule/forms/TDlgOpenTables.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TerminalTables.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TDlgOpenTables::TDlgOpenTables(TDatenModul& dm, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgOpenTables"), parent), dm_(dm) {
    setWindowTitle(QStringLiteral(" Tabellen öffnen ..."));
    setFixedSize(293, 62);
    setHelpCode(88400);
    auto* layout = new QVBoxLayout(this);
    LabelProgress = new QLabel(QStringLiteral("Tabelle:"), this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimum(0);
    ProgressBar->setValue(0);
    layout->addWidget(LabelProgress);
    layout->addWidget(ProgressBar);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    vx::ui::connectGuarded(Timer1, &QTimer::timeout, this, [this] { close(); });
}

void TDlgOpenTables::formShow() {
    firstActivation_ = true;
    // Offscreen and on some desktops a shown dialog is never activated: open from the event
    // loop as well; whichever comes first opens, once.
    QTimer::singleShot(0, this, [this] { firstActivation(); });
}

void TDlgOpenTables::changeEvent(QEvent* event) {
    vx::ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        firstActivation();
}

void TDlgOpenTables::firstActivation() {
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    openAll();
}

void TDlgOpenTables::OpenTableStep(vx::db::Table& table) {
    LabelProgress->setText(QStringLiteral("Tabelle: ") + TDatenModul::fileNameOf(table));
    QCoreApplication::processEvents();
    table.open();
    ProgressBar->setValue(ProgressBar->value() + 1);
    QCoreApplication::processEvents();
}

void TDlgOpenTables::openAll() {
    result_ = false;
    const vx::core::TerminalTableSet set = vx::core::terminalTableSet(dm_, mode_);
    ProgressBar->setMaximum(set.progressMaximum());
    try {
        for (vx::db::Table* t : set.beforeAddresses)
            OpenTableStep(*t);
        if (set.addresses) {
            const bool repoint = dm_.TAdressenLink->folder() != dm_.TAdressen->folder();
            if (repoint) {
                dm_.TAnsLink->close();
                dm_.TAdressenLink->close();
                dm_.TAnsLink->setFolder(dm_.TAdressen->folder());
                dm_.TAdressenLink->setFolder(dm_.TAdressen->folder());
            }
            OpenTableStep(*dm_.TAdressen);
            OpenTableStep(*dm_.TAnsprechpartner);
            if (repoint) {
                dm_.TAdressenLink->open();
                dm_.TAnsLink->open();
            }
        }
        for (vx::db::Table* t : set.afterAddresses)
            OpenTableStep(*t);
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
        return;
    } catch (const std::exception& e) {
        vx::ui::showError(QString::fromLocal8Bit(e.what()));
        return;
    }
    result_ = true;
    Timer1->start();
}

bool OpenTablesDialog(int mode) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return false;
    vx::core::setTerminalFolders(*dm);
    static QPointer<TDlgOpenTables> dialog;
    if (!vx::ui::mayOpenForm(dialog.data(), true))
        return false;
    dialog = new TDlgOpenTables(*dm);
    dialog->SetOpenMode(mode);
    vx::ui::runModal(*dialog);
    const bool ok = dialog->result();
    vx::ui::releaseFormAndNil(dialog);
    return ok;
}
