/*
 * Prints labels through the real label dialog and takes a picture of the progress window while the
 * job is running. Two global hooks are replaced for the duration: the dialog service, which
 * answers file questions with a fixed PDF path, and the modal runner, which operates the label
 * dialog and photographs the progress dialog. Other forms and questions are passed to the previous
 * hooks. Both hooks are put back before the function returns.
 */
#include "apps/screens/LabelRunShot.h"

#include "apps/velmarix/Subsystems.h"
#include "batch/forms/TDlgProgress.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"

#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace vx::screens {

namespace {

// The PDF printer's save dialog answered with a file in the output folder; the other questions
// go to the dialogs that were there.
class PdfTarget final : public ui::DialogService {
public:
    // Installing returns the service that was active, which is kept for forwarding and for the
    // destructor. Such objects must therefore be destroyed in reverse order of creation.
    explicit PdfTarget(QString file)
        : file_(std::move(file)), previous_(ui::installDialogService(this)) {}
    ~PdfTarget() override { ui::installDialogService(previous_); }
    PdfTarget(const PdfTarget&) = delete;
    PdfTarget& operator=(const PdfTarget&) = delete;
    ui::DialogResult message(const ui::MessageRequest& r) override { return previous_->message(r); }
    std::optional<QString> input(const ui::InputRequest& r) override { return previous_->input(r); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {file_}; }

private:
    QString file_;
    ui::DialogService* previous_;
};

}  // namespace

bool photographLabelRun(const QDir& out, int settleMs) {
    TDatenModul* dm = DatenModul();
    printforms::DocumentPrinting* printing = app::installedRules().printing;
    if (!dm || !printing)
        return false;
    // Created here if no such form is registered yet; it stays alive until the function returns,
    // past the end of the print run.
    std::unique_ptr<batch::TDlgProgress> runnerWindow;
    if (!ui::FormRegistry::instance().find(QStringLiteral("TDlgProgress")))
        runnerWindow = std::make_unique<batch::TDlgProgress>();
    const PdfTarget pdf(out.filePath(QStringLiteral("Etiketten.pdf")));
    bool saved = false;
    ui::WindowService& fenster = ui::WindowService::instance();
    // Captured by reference and filled by the assignment below. The lambda reads it when a dialog
    // runs, by which time it holds the previous runner.
    ui::WindowService::ModalRunner vorher;
    vorher = fenster.setModalRunner([&](ui::Form& dlg) {
        if (dlg.objectName() == u"TDlgEtiketten") {
            auto& d = static_cast<TDlgEtiketten&>(dlg);
            if (d.ComboBoxFormular->count() > 0) {
                d.ComboBoxFormular->setCurrentIndex(0);
                // setCurrentIndex does not emit activated, which Qt reserves for a choice by the
                // user, so the signal is sent by hand to reach the dialog's handlers.
                Q_EMIT d.ComboBoxFormular->activated(0);
            }
            // The loop does not stop at a match: if several entries start with 8, the last one is
            // selected.
            for (int i = 0; i < d.ComboBoxDrucker->count(); ++i)
                if (d.ComboBoxDrucker->itemText(i).startsWith(u'8'))
                    d.ComboBoxDrucker->setCurrentIndex(i);
            if (auto* aktion = dlg.findChild<QPushButton*>(QStringLiteral("ButtonAktion")))
                aktion->click();
            return dlg.modalResult();
        }
        if (dlg.objectName() != u"TDlgProgress")
            return vorher(dlg);
        dlg.show();
        dlg.activateWindow();
        // The job runs once the window is active; its steps turn the message loop, where the
        // window is taken while the labels print.
        QPixmap during;
        // An interval of zero fires on each pass of the event loop, so the grabber gets its turn
        // between the steps of the job.
        QTimer grabber;
        QObject::connect(&grabber, &QTimer::timeout, &dlg, [&dlg, &during] {
            const batch::BatchRunner& r = batch::runner();
            // Each grab replaces the one before, so the last picture taken while the job was busy
            // and past position 0 remains. A job that ends without such a moment leaves the pixmap
            // null, and nothing is saved.
            if (r.isBusy() && r.Position() > 0)
                during = dlg.grab();
        });
        grabber.start(0);
        QTest::qWait(settleMs + 200);
        grabber.stop();
        saved = !during.isNull() && during.save(out.filePath(QStringLiteral("Etiketten-Lauf.png")));
        dlg.hide();
        return dlg.modalResult();
    });
    printforms::EtikettenDrucken family(printforms::programEtikettenHooks(*dm, *printing));
    const bool printed = family.EtikettenBogenDrucken(QStringLiteral("Etiketten"), 10);
    // The lambda refers to locals of this function, so it must be removed before they go out of
    // scope.
    fenster.setModalRunner(vorher);
    return saved && printed;
}

}  // namespace vx::screens
