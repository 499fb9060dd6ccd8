#include "apps/screens/AddressPages.h"

#include "addresses/filter/forms/FilterPage.h"
#include "addresses/filter/forms/FilterRegistration.h"
#include "addresses/forms/AddressPrintItems.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/keywords/forms/KeywordPage.h"
#include "addresses/keywords/forms/KeywordRegistration.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QTabWidget>

namespace vx::screens {

namespace {

// The list with the pages the program's list gets from the installed keyword rules; nullptr
// without them.
std::unique_ptr<TFormAdressen> listWith(addresses::KeywordRules*& keywords) {
    keywords = app::installedKeywordRules();
    if (!keywords)
        return nullptr;
    DatenModul()->TAdressen->first();
    return std::make_unique<TFormAdressen>();
}

}  // namespace

void addAddressPages(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Stichworte"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     addresses::KeywordRules* keywords = nullptr;
                     std::unique_ptr<TFormAdressen> form = listWith(keywords);
                     if (!form)
                         return nullptr;
                     addresses::attachKeywordPage(*form, keywords);
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetStichworte);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressen_Filter"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     addresses::KeywordRules* keywords = nullptr;
                     std::unique_ptr<TFormAdressen> form = listWith(keywords);
                     if (!form)
                         return nullptr;
                     addresses::attachFilterPage(*form, keywords)->FillFilterFields();
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetFilter);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressen_Markieren"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) {
                     TDatenModul& dm = *DatenModul();
                     auto form = std::make_unique<TFormAdressen>();
                     // The mode the address rules ask for the marks the rows are drawn by.
                     addresses::MarkMode* mode = addresses::attachMarkMode(
                         *form, dm, true, QDir(dm.programDir()).filePath(QStringLiteral("Lokal")));
                     mode->SetMarkierenModus(true);
                     // Three marked rows among unmarked ones, the cursor on an unmarked row.
                     if (addresses::TDatenModulMark* marks = mode->module();
                         marks && marks->count() == 0)
                         for (int id : {1001, 1003, 1004})
                             marks->MarkierungSetzen(id, 0);
                     dm.TAdressen->refresh();
                     dm.TAdressen->first();
                     dm.TAdressen->next();
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressen_Etikettensammlung"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) {
                     DatenModul()->TAdressen->first();
                     auto form = std::make_unique<TFormAdressen>();
                     // The list while the label dialog collects the addresses picked one by
                     // one: the grid in its colour, the print button down.
                     addresses::AddressPrinting printing;
                     printing.etiketten = [](const QString&, int) { return true; };
                     printing.sammlungBeenden = [](bool) {};
                     addresses::attachPrintItems(*form, printing)->beginLabelCollection();
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressenMark"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& context) {
                     TDatenModul& dm = *DatenModul();
                     auto* marks = context.keep(std::make_unique<addresses::TDatenModulMark>(
                         dm, true, QDir(dm.programDir()).filePath(QStringLiteral("Lokal"))));
                     marks->PrepareMarkTable();
                     marks->OpenMarkTable();
                     int n = 0;
                     for (dm.TAdressen->first(); !dm.TAdressen->eof() && n < 4; ++n) {
                         marks->MarkierungSetzen(
                             dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger(), 0);
                         dm.TAdressen->next();
                     }
                     return std::make_unique<addresses::TFormAdressenMark>(*marks);
                 }});
    c.addWindow({QStringLiteral("TDlgMarkAns"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return std::make_unique<addresses::TDlgMarkAns>(0); }});
}

}  // namespace vx::screens
