#include "apps/screens/AddressPages.h"

#include "addresses/filter/forms/FilterPage.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/keywords/forms/KeywordPage.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QTabWidget>

namespace vx::screens {

namespace {

// The list with the keyword rules its pages need, which live as long as the window.
std::unique_ptr<TFormAdressen> listWith(ui::WindowContext& context,
                                        addresses::KeywordRules*& keywords) {
    TDatenModul& dm = *DatenModul();
    keywords = context.keep(std::make_unique<addresses::KeywordRules>(dm));
    keywords->install();
    dm.TAdressen->first();
    return std::make_unique<TFormAdressen>();
}

}  // namespace

void addAddressPages(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Stichworte"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& context) {
                     addresses::KeywordRules* keywords = nullptr;
                     std::unique_ptr<TFormAdressen> form = listWith(context, keywords);
                     new addresses::KeywordPage(*form, *keywords, batch::runner());
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetStichworte);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressen_Filter"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& context) {
                     addresses::KeywordRules* keywords = nullptr;
                     std::unique_ptr<TFormAdressen> form = listWith(context, keywords);
                     auto* page = new addresses::FilterPage(*form, *keywords);
                     page->FillFilterFields();
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetFilter);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdressen_Markieren"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) {
                     TDatenModul& dm = *DatenModul();
                     auto form = std::make_unique<TFormAdressen>();
                     auto* mode = new addresses::MarkMode(
                         *form, dm, true, QDir(dm.programDir()).filePath(QStringLiteral("Lokal")));
                     mode->SetMarkierenModus(true);
                     dm.TAdressen->first();
                     if (mode->module() && mode->module()->count() == 0)
                         mode->module()->MarkierungUmschalten(false, false, true);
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
