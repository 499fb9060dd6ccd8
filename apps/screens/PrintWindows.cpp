#include "apps/screens/PrintWindows.h"

#include "apps/screens/ModalPictures.h"
#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"
#include "printforms/OwnCursor.h"
#include "shell/ModuleRegistry.h"

#include <QDate>
#include <QFile>
#include <QPointer>
#include <QToolButton>
#include <cstdio>

namespace vx::screens {

namespace {

// Definition "RE" for invoices: the original on slot 1, the employee's CUPS queue, and a copy
// on slot 8, the PDF; the client prints its invoices with it.
void invoiceDefinition(TDatenModul& dm) {
    if (!dm.TDruck->locate(QStringLiteral("IDa"), {QStringLiteral("RE")})) {
        addSampleRow(*dm.TDruck,
                     {{"IDa", QStringLiteral("RE")}, {"Bezeichnung", QStringLiteral("Rechnung")}});
        addSampleRow(*dm.TDruckPositionen, {{"Position", 1},
                                            {"DruckIDa", QStringLiteral("RE")},
                                            {"Bezeichnung", QStringLiteral("Original")},
                                            {"Drucker", 1},
                                            {"ErfasstBenutzerID", 1},
                                            {"ErfasstDatum", QDate(2026, 3, 2)}});
        addSampleRow(*dm.TDruckPositionen, {{"Position", 2},
                                            {"DruckIDa", QStringLiteral("RE")},
                                            {"Bezeichnung", QStringLiteral("Kopie als PDF")},
                                            {"Drucker", 8},
                                            {"ErfasstBenutzerID", 1},
                                            {"ErfasstDatum", QDate(2026, 3, 2)}});
        const std::unique_ptr<db::Table> mandant = printforms::ownCursor(*dm.TMandanten);
        if (mandant->locate(QStringLiteral("ID"), {dm.Mandant.ID})) {
            mandant->edit();
            mandant->fieldByName(QStringLiteral("Druck4")).setValue(QStringLiteral("RE"));
            // The firm's line above the address.
            for (auto [name, value] : {std::pair{"Name1", "Werkzeughandel Sonnberg GmbH"},
                                       {"Strasse", "Industriestraße 4"},
                                       {"Plz", "79108"},
                                       {"Ort", "Freiburg"}})
                if (db::Field& f = mandant->fieldByName(QString::fromLatin1(name));
                    f.asString().isEmpty())
                    f.setValue(QString::fromUtf8(value));
            mandant->post();
        }
        const std::unique_ptr<db::Table> benutzer = printforms::ownCursor(*dm.TBenutzer);
        if (benutzer->locate(QStringLiteral("ID"), {1})) {
            benutzer->edit();
            benutzer->fieldByName(QStringLiteral("Drucker1"))
                .setValue(QStringLiteral("Buero_Laser"));
            benutzer->post();
        }
        for (db::Table* t : {dm.TDruck, dm.TDruckPositionen, dm.TMandanten, dm.TBenutzer})
            t->refresh();
    }
    // The queue's slot has its name in the settings, as the configuration gives it.
    if (TDatenModulIni* ini = DatenModulIni(); ini && ini->Drucker.Name[1].isEmpty())
        ini->Drucker.Name[1] = QStringLiteral("Büro-Laser");
    dm.TDruck->locate(QStringLiteral("IDa"), {QStringLiteral("RE")});
}

// Answers the save dialog with one file; every other prompt goes to the service before.
class SaveAs final : public ui::DialogService {
public:
    explicit SaveAs(QString file) : file_(std::move(file)), before_(ui::dialogs()) {
        previous_ = ui::installDialogService(this);
    }
    ~SaveAs() override { ui::installDialogService(previous_); }
    ui::DialogResult message(const ui::MessageRequest& r) override { return before_.message(r); }
    std::optional<QString> input(const ui::InputRequest& r) override { return before_.input(r); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {file_}; }

private:
    QString file_;
    ui::DialogService& before_;
    ui::DialogService* previous_ = nullptr;
};

// The editor on invoice 4/1 with the invoices' definition, shown, and `klick` run on it as a
// click of the user's.
std::unique_ptr<QObject> editorAufRechnung(ui::WindowContext& context,
                                           const std::function<void(TFormBeleg&)>& klick) {
    TDatenModul& dm = *DatenModul();
    invoiceDefinition(dm);
    const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"));
    if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1}))
        return nullptr;
    std::unique_ptr<QObject> object = w->create(context);
    QPointer<TFormBeleg> ed = qobject_cast<TFormBeleg*>(object.get());
    if (!ed)
        return nullptr;
    ed->show();
    ed->kontext().auswahl.BenutzerAktion = true;
    klick(*ed);
    return object;
}

}  // namespace

void addPrintWindows(ui::Catalogue& c, ModalPictures& pictures) {
    c.addWindow({QStringLiteral("TFormDruck_Rechnung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     invoiceDefinition(*DatenModul());
                     const ui::WindowEntry* w =
                         ui::catalogue().window(QStringLiteral("TFormDruck"));
                     return w ? w->create(context) : nullptr;
                 }});
    // The document list's PDF command prints invoice 4/1 by the definition's PDF entry, then its
    // log; the list shows the invoice as printed.
    c.addWindow(
        {QStringLiteral("TFormBelege_Gedruckt"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             invoiceDefinition(dm);
             const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBelege"));
             if (!w || !dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1}))
                 return nullptr;
             // The list shows the groups the login granted.
             if (dm.TBenutzer->locate(QStringLiteral("ID"), {1}))
                 core::LoadBelegRechte(*dm.TBenutzer);
             std::unique_ptr<QObject> list = w->create(context);
             // The list shows the invoices, among them the one it prints.
             if (auto* belege = qobject_cast<TFormBelege*>(list.get())) {
                 belege->SwitchToBelegGruppe(4);
                 dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1});
             }
             const QString pdf = pictures.file(QStringLiteral("Rechnung-4-1.pdf"));
             QFile::remove(pdf);
             {
                 // The command prints through the single editor of the run, the recipient it
                 // finds confirmed; an editor the case starts goes before the rules it runs on.
                 const bool eigenerEditor = !beleg::formBeleg();
                 if (eigenerEditor)
                     shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg"));
                 ui::WindowService& fenster = ui::WindowService::instance();
                 ui::WindowService::ModalRunner vorher;
                 vorher = fenster.setModalRunner([&vorher](ui::Form& dlg) {
                     return dlg.objectName() == u"TDlgFaxPdf" ? ui::DialogResult::Ok : vorher(dlg);
                 });
                 SaveAs saveAs(pdf);
                 ui::catalogue().run(QStringLiteral("ButtonPDF"));
                 fenster.setModalRunner(std::move(vorher));
                 if (eigenerEditor)
                     delete beleg::formBeleg();
             }
             std::printf("%s %s\n", QFile::exists(pdf) ? "wrote" : "FAILED", qUtf8Printable(pdf));
             pictures.photographNext(QStringLiteral("TFormDruckJob"),
                                     QStringLiteral("TFormDruckJob_Rechnung"));
             ui::catalogue().run(QStringLiteral("Druckprotokollanzeigen1"));
             // The picture shows the printed invoice current.
             dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1});
             return list;
         }});
    // The editor's PDF button on invoice 4/1: the output dialog with the recipient found, then
    // the editor with its print, fax and PDF buttons.
    c.addWindow({QStringLiteral("TFormBeleg_Ausgabe"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     return editorAufRechnung(context, [&pictures](TFormBeleg& ed) {
                         pictures.photographNext(QStringLiteral("TDlgFaxPdf"),
                                                 QStringLiteral("TDlgFaxPdf_Rechnung"));
                         if (auto* pdf = ed.findChild<QToolButton*>(QStringLiteral("ButtonPDF")))
                             pdf->click();
                     });
                 }});
    // The editor's print button for an employee who may edit print data: the print dialog under
    // the invoice's headline with the definition's entries, cancelled, so nothing prints.
    c.addWindow({QStringLiteral("TFormBeleg_Drucken"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     return editorAufRechnung(context, [&pictures](TFormBeleg& ed) {
                         bool& recht = core::BenutzerRechte().DruckdatenBearbeiten;
                         const bool vorher = recht;
                         recht = true;
                         pictures.photographNext(QStringLiteral("TDlgDrucken"),
                                                 QStringLiteral("TDlgDrucken_Rechnung-drucken"));
                         ed.ToolButtonBelegDrucken->click();
                         recht = vorher;
                     });
                 }});
}

}  // namespace vx::screens
