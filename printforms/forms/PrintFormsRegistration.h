#pragma once

#include <functional>

namespace vx::core {
struct UserOptionen;
}

namespace vx::documents {
class DruckDienst;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::printforms {

class DruckRules;
class DocumentPrinting;
class FormulareRules;
struct FormDesignerServices;
class PrintJobs;

// What the print forms' windows and commands reach of the running program; a getter that
// gives nothing leaves its part inert.
struct PrintFormsServices {
    std::function<documents::DruckDienst*()> druck;
    std::function<DruckRules*()> druckRules;
};

// The document list's print, fax, PDF and log commands, the print definitions window with its
// picker `DruckWaehlen` and its menu item, the job log with the main window's mail overview.
void registerPrintForms(ui::Catalogue& catalogue, PrintFormsServices services);

// The main window's order-status and object-status reports over the jobs `printJobs` gives,
// with the logged-in employee's options `userOptions` gives.
void registerStatusReports(ui::Catalogue& catalogue, std::function<PrintJobs*()> printJobs,
                           std::function<core::UserOptionen*()> userOptions);

// The form designer with its chooser `FormularWaehlen` and the main window's menu item, over the
// form rules `rules` gives (their list filter). Its test print, offset check and printer fonts
// run on the engine `printing` gives, its test printer is kept in the options `userOptions`
// gives; `more` brings the services of the other windows (field chooser, text modules,
// exchange files, import wizard, printer assignment).
void registerFormDesigner(ui::Catalogue& catalogue, std::function<FormulareRules*()> rules,
                          std::function<DocumentPrinting*()> printing,
                          std::function<core::UserOptionen*()> userOptions,
                          std::function<FormDesignerServices()> more = {});

}  // namespace vx::printforms
