/*
 * Registers the document editor with the window catalogue and the module registry, and keeps the
 * one editor of the run. The document list, the print service and the search command look that
 * editor up through formBeleg() at each call instead of storing a pointer, so they do nothing
 * while there is none. Extensions have to be added before an editor is built, since they run once
 * on each new one. At shutdown the list loses its way to the editor before the editor is deleted.
 */
#include "document_editor/forms/EditorRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/EditorSeam.h"
#include "document_editor/forms/TDlgText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegBemerkung.h"
#include "documents/DocumentModule.h"
#include "documents/forms/DocumentListRegistration.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace vx::beleg {

namespace {

// Before the document list, which holds the seam to it.
constexpr int kShutdownBeleg = 40;

// The QPointer turns null by itself when the form is deleted, so a stale address is not handed
// out. It does not own the form; releaseDocumentEditor deletes it.
QPointer<TFormBeleg>& holder() {
    static QPointer<TFormBeleg> form;
    return form;
}

// A local static is built on first use, so an extension can be added at whatever point of the
// start-up.
std::vector<std::function<void(TFormBeleg&)>>& extensions() {
    static std::vector<std::function<void(TFormBeleg&)>> list;
    return list;
}

// Runs the extensions in the order they were added. One added later does not reach an editor that
// already exists.
std::unique_ptr<TFormBeleg> erweitert(std::unique_ptr<TFormBeleg> form) {
    for (const auto& extend : extensions())
        extend(*form);
    return form;
}

// The list's start keys run as the editor's own keys.
std::shared_ptr<EditorSeam> seamFor() {
    // The seam gets the function formBeleg itself, not its present result, and so can ask for the
    // editor afresh.
    auto seam = std::make_shared<EditorSeam>(formBeleg);
    seam->startTaste = [](int startkey) {
        TFormBeleg* editor = formBeleg();
        if (!editor)
            return;
        // Translates the list's start keys: Neu becomes F2, Uebernahme F4 and Bearbeiten F8. An
        // unknown start key is ignored.
        switch (startkey) {
            case documents::BelegEditorSeam::Neu:
                editor->VorgemerkteTaste(Qt::Key_F2);
                break;
            case documents::BelegEditorSeam::Uebernahme:
                editor->VorgemerkteTaste(Qt::Key_F4);
                break;
            case documents::BelegEditorSeam::Bearbeiten:
                editor->VorgemerkteTaste(Qt::Key_F8);
                break;
            case documents::BelegEditorSeam::NachUebernahme:
                editor->VorgemerkteTaste(kTastePositionen);
                break;
            default:
                break;
        }
    };
    return seam;
}

}  // namespace

void addEditorExtension(std::function<void(TFormBeleg&)> extension) {
    extensions().push_back(std::move(extension));
}

TFormBeleg* formBeleg() {
    return holder().data();
}

// The service returned holds no editor and may be made before there is one. Without an editor its
// void calls do nothing and the two output calls return false, so a caller sees that nothing was
// printed.
std::unique_ptr<documents::DruckDienst> makeEditorDruckDienst() {
    class Weiterleitung final : public documents::DruckDienst {
    public:
        void BelegDrucken(const documents::BelegDaten& b) override {
            if (TFormBeleg* editor = formBeleg())
                editor->druckDienst().BelegDrucken(b);
        }
        bool BelegAusgeben(int kanal) override {
            TFormBeleg* editor = formBeleg();
            return editor && editor->druckDienst().BelegAusgeben(kanal);
        }
        bool PrintBeleg(int kanal) override {
            TFormBeleg* editor = formBeleg();
            return editor && editor->druckDienst().PrintBeleg(kanal);
        }
        void setAlternativDruck(const QString& druck) override {
            if (TFormBeleg* editor = formBeleg())
                editor->druckDienst().setAlternativDruck(druck);
        }
    };
    return std::make_unique<Weiterleitung>();
}

// The list's seam is taken away first, so that the list cannot reach a form being deleted. Running
// this twice does no harm: the holder is null after the first time, and deleting null does
// nothing.
void releaseDocumentEditor() {
    if (TFormBelege* liste = documents::formBelege())
        liste->setEditor(nullptr);
    delete holder().data();
}

void belegModusSetzen(int modus) {
    if (TFormBeleg* editor = formBeleg())
        editor->layout().SetBelegMode(editor->kontext().schalter.BelegModus, modus);
}

// Both functions are copied into the lambdas, which run long after this call has returned. They
// are called only when a window or the editor is made, so the rules need not be installed at
// registration.
void registerDocumentEditor(ui::Catalogue& c, std::function<documents::DocumentModule*()> installed,
                            std::function<DruckMotor*()> motor) {
    c.addWindow({QStringLiteral("TFormBeleg"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [installed, motor](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     // An empty std::function would throw when called, hence the test before the
                     // call.
                     documents::DocumentModule* module = installed ? installed() : nullptr;
                     // Rules of its own go after the window; they take their handlers with them.
                     if (!module) {
                         module = context.keep(
                             std::make_unique<documents::DocumentModule>(*DatenModul()));
                         module->install();
                     }
                     // This editor belongs to the window that asked for it and does not go into
                     // the holder, so formBeleg() does not return it.
                     auto editor = std::make_unique<TFormBeleg>(*module);
                     // Set before the extensions run, so they find the editor with its print motor
                     // in place.
                     editor->druckMotor = motor;
                     return erweitert(std::move(editor));
                 }});
    c.addWindow({QStringLiteral("TFormBelegBemerkung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     return std::make_unique<TFormBelegBemerkung>(*dm.TBelege, *dm.TBelegeLink);
                 }});
    c.addWindow({QStringLiteral("TDlgText"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto dlg = std::make_unique<TDlgText>();
                     // The same mode in which booking asks for its cancellation reason.
                     TDlgText::SetStornoMode(*dlg, 1);
                     return dlg;
                 }});
    // The document info window next to the control that asked for it.
    c.addPicker(QStringLiteral("BelegBemerkungBearbeiten"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    TDatenModul& dm = *DatenModul();
                    // The parent is the window of the asking control, or none when the request
                    // names no control.
                    TFormBelegBemerkung info(*dm.TBelege, *dm.TBelegeLink,
                                             r.control ? r.control->window() : nullptr);
                    ui::runModal(info);
                    // The window works on the tables directly, so there is no picked text to hand
                    // back.
                    return std::nullopt;
                });
    // The document list's general search runs as the editor's.
    c.addCommand(QStringLiteral("GeneralSuche1"), [](QWidget*) {
        if (TFormBeleg* editor = formBeleg())
            editor->SearchBelege();
    });
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    // The single editor of the run, over the installed rules, and the list's way to it.
    registry.addFactory(QStringLiteral("TFormBeleg"), [installed, motor] {
        // Unlike the catalogue window, the run's editor does not install rules of its own: without
        // an installed module none is made, and a later call can try again.
        documents::DocumentModule* module = installed ? installed() : nullptr;
        if (!module)
            return;
        // A second call keeps the existing editor and only renews the list's link to it.
        if (!holder()) {
            auto editor = std::make_unique<TFormBeleg>(*module);
            editor->druckMotor = motor;
            // The unique_ptr gives up the form here, and from now on the shutdown step is what
            // deletes it.
            holder() = erweitert(std::move(editor)).release();
        }
        // Also when the editor came first: a list made since gets its way to it.
        if (TFormBelege* liste = documents::formBelege())
            liste->setEditor(seamFor());
    });
    registry.addShutdownStep(kShutdownBeleg, releaseDocumentEditor);
}

}  // namespace vx::beleg
