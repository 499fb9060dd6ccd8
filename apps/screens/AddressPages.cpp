/*
 * Registers the address list in several states and the windows for marks, distribution lists and
 * mail merge, each with a factory that fills in what the picture needs. Modules that a window only
 * refers to are kept by the context and have their tables opened before a row is read or written;
 * the window is built last. Two helpers serve two windows each: one builds the list when keyword
 * rules are installed, the other prepares a document's distribution. Distribution rows go into
 * empty tables only, while quantities are written anew each time. Where a required part or
 * document is absent, the factory returns nullptr.
 */
#include "apps/screens/AddressPages.h"

#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"
#include "addresses/distribution/forms/TFormVerteiler.h"
#include "addresses/filter/forms/FilterPage.h"
#include "addresses/filter/forms/FilterRegistration.h"
#include "addresses/forms/AddressPrintItems.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/keywords/forms/KeywordPage.h"
#include "addresses/keywords/forms/KeywordRegistration.h"
#include "addresses/mailmerge/forms/TDlgSteuerdatei.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QTabWidget>

namespace vx::screens {

namespace {

// The list with the pages the program's list gets from the installed keyword rules; nullptr
// without them.
std::unique_ptr<TFormAdressen> listWith(addresses::KeywordRules*& keywords) {
    // Hands the rules back through the parameter as well, since the caller needs them to attach
    // its page.
    keywords = app::installedKeywordRules();
    if (!keywords)
        return nullptr;
    DatenModul()->TAdressen->first();
    return std::make_unique<TFormAdressen>();
}

// The distribution of document 4/1 with three addresses and their quantities, kept with the
// window; nullptr without the document.
addresses::TDatenModulBelegVerteiler* verteilerModul(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    // Also moves the shared document table to 4/1, and this must come first: the module is built
    // on that table's data source below.
    if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1}))
        return nullptr;
    auto* m = context.keep(
        std::make_unique<addresses::TDatenModulBelegVerteiler>(dm, *dm.dataSource(dm.TBelege)));
    // The order matters: the database is chosen, then its tables are opened, and only then can the
    // emptiness test below read them.
    m->SetClientDatabase();
    m->OpenClientTables();
    db::Table& v = m->TBelegVerteiler();
    if (v.isEmpty()) {
        int n = 0;
        // Stops at the third address or at the end of the list, so fewer addresses simply give
        // fewer rows. The number and name are copied into the distribution row.
        for (dm.TAdressen->first(); !dm.TAdressen->eof() && n < 3; ++n) {
            v.append();
            v.fieldByName(QStringLiteral("AdresseID"))
                .setValue(dm.TAdressen->fieldByName(QStringLiteral("ID")).value());
            v.fieldByName(QStringLiteral("Bezeichnung"))
                .setValue(dm.TAdressen->fieldByName(QStringLiteral("Name1")).asString());
            v.post();
            dm.TAdressen->next();
        }
    }
    // Runs after the addresses are in, also when they were there already; the quantities below go
    // into the rows then found in the position table.
    m->VerteilerVorbereiten();
    db::Table& q = m->TBelegVerteilerPosM();
    const double mengen[] = {25, 12, 5.5};
    int i = 0;
    // Quantities go round the three values: rows 1 to 4 get 25, 12, 5.5 and 25. This is repeated
    // on each call, so both distribution windows show the same figures.
    for (q.first(); !q.eof(); q.next(), ++i) {
        q.edit();
        q.fieldByName(QStringLiteral("Menge")).setValue(mengen[i % 3]);
        q.post();
    }
    return m;
}

}  // namespace

void addAddressPages(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Stichworte"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     addresses::KeywordRules* keywords = nullptr;
                     std::unique_ptr<TFormAdressen> form = listWith(keywords);
                     if (!form)
                         return nullptr;
                     // Attached first, so that the page is in place when its tab is selected.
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
                     // Mark mode goes on before the module is asked for. module() may give
                     // nullptr, and marks are set only when it holds none, so a set already there
                     // is kept.
                     mode->SetMarkierenModus(true);
                     // Three marked rows among unmarked ones, the cursor on an unmarked row.
                     if (addresses::TDatenModulMark* marks = mode->module();
                         marks && marks->count() == 0)
                         for (int id : {1001, 1003, 1004})
                             marks->MarkierungSetzen(id, 0);
                     // The refresh follows the marks, so that the rows are read again with the
                     // marks in place; the cursor then goes one row below the first.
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
                     // The callbacks stand in for the label dialog: this one accepts each address
                     // by returning true, the other has nothing to close. Both are set before the
                     // print items are attached.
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
                     // The mark table is prepared and then opened before the first mark is set;
                     // the window gets the module by reference, and the context keeps it alive.
                     marks->PrepareMarkTable();
                     marks->OpenMarkTable();
                     int n = 0;
                     // Up to four addresses are marked, starting at the top; a shorter list ends
                     // the loop early.
                     for (dm.TAdressen->first(); !dm.TAdressen->eof() && n < 4; ++n) {
                         marks->MarkierungSetzen(
                             dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger(), 0);
                         dm.TAdressen->next();
                     }
                     return std::make_unique<addresses::TFormAdressenMark>(*marks);
                 }});
    c.addWindow(
        {QStringLiteral("TFormVerteiler"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             auto* m = context.keep(std::make_unique<addresses::TDatenModulVerteiler>(dm));
             m->SetClientDatabase();
             m->OpenClientTables();
             db::Table& v = m->TVerteiler();
             if (v.isEmpty()) {
                 const char* const lists[][2] = {{"KUNDEN", "Kundenbrief Frühjahr"},
                                                 {"PRESSE", "Presseverteiler"}};
                 for (const auto& l : lists) {
                     v.append();
                     v.fieldByName(QStringLiteral("IDa")).setValue(QString::fromUtf8(l[0]));
                     v.fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromUtf8(l[1]));
                     m->VerteilerSpeichern();
                 }
                 // The appends leave the table on the list added last, so it goes back to the
                 // first before the recipients are added; they are given no list key of their own
                 // here.
                 v.first();
                 db::Table& a = m->TVerteilerAdressen();
                 int n = 0;
                 for (dm.TAdressen->first(); !dm.TAdressen->eof() && n < 3; ++n) {
                     a.append();
                     a.fieldByName(QStringLiteral("AdresseID"))
                         .setValue(dm.TAdressen->fieldByName(QStringLiteral("ID")).value());
                     a.fieldByName(QStringLiteral("Bezeichnung"))
                         .setValue(dm.TAdressen->fieldByName(QStringLiteral("Name1")).asString());
                     // n runs from 0 to 2, so the three recipients get the contact forms 0, 1 and
                     // 2; the remainder would matter only from a fifth recipient on.
                     a.fieldByName(QStringLiteral("KontaktForm")).setValue(n % 4);
                     a.post();
                     dm.TAdressen->next();
                 }
                 a.first();
             }
             return std::make_unique<addresses::TFormVerteiler>(*m);
         }});
    c.addWindow({QStringLiteral("TFormBelegVerteilerPos"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     addresses::TDatenModulBelegVerteiler* m = verteilerModul(context);
                     if (!m)
                         return nullptr;
                     m->TBelegVerteilerPos().first();
                     return std::make_unique<addresses::TFormBelegVerteilerPos>(*m);
                 }});
    // The window the distribution's runs start from, with the program's jobs and outputs.
    c.addWindow({QStringLiteral("TFormBelegVerteiler"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     // The distribution is prepared before the jobs are looked up, so its sample
                     // rows exist even when the window is then given up for want of jobs.
                     addresses::TDatenModulBelegVerteiler* m = verteilerModul(context);
                     const app::InstalledVerteiler installed = app::installedVerteiler();
                     if (!m || !installed.jobs)
                         return nullptr;
                     m->TBelegVerteiler().first();
                     auto form = std::make_unique<addresses::TFormBelegVerteiler>(*m);
                     form->setLaeufe(installed.jobs, &batch::runner());
                     form->setDruck(installed.druck);
                     return form;
                 }});
    c.addWindow(
        {QStringLiteral("TDlgSteuerdatei"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<addresses::TDlgSteuerdatei>(); }});
    // With a single return statement the lambda's result converts to the catalogue's type by
    // itself; the factories that may also return nullptr have to spell out their return type.
    c.addWindow({QStringLiteral("TDlgMarkAns"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return std::make_unique<addresses::TDlgMarkAns>(0); }});
}

}  // namespace vx::screens
