/*
 * Fills the catalogue with the windows, pickers and commands of the print forms and binds them to
 * getters that are asked when the user opens or clicks something, so a service that is absent then
 * leaves its part without effect. A picker runs its window through the shell's list selection and
 * then reads the window class's static TakeResult, where an empty text means that nothing was
 * taken. The form designer gets its services built anew whenever its picker prepares the window.
 * Its test print switches state on the shared engine, and for dunning forms on the shared dunning
 * values, for the length of one print.
 */
#include "printforms/forms/PrintFormsRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/FormulareRules.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/designer/OffsetCheck.h"
#include "printforms/forms/FormDesignerServices.h"
#include "printforms/forms/StatusReport.h"
#include "printforms/forms/TFormDruck.h"
#include "printforms/forms/TFormDruckJob.h"
#include "printforms/forms/TFormFormulare.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/lists/forms/ListSelection.h"
#include "shell/lists/forms/Waehlen.h"

#include <QFontDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <utility>

namespace vx::printforms {

namespace {

// The QPointer turns null by itself when its window is destroyed, so a later selection never meets
// a dangling pointer. It is static and handed out by reference, which keeps one pointer across the
// picker's calls.
QPointer<TFormDruck>& formDruck() {
    static QPointer<TFormDruck> form;
    return form;
}

QPointer<TFormFormulare>& formFormulare() {
    static QPointer<TFormFormulare> form;
    return form;
}

// A dunning form's test print is the letter of the address the address list stands on: its
// open items, dunned today with both deadlines a week ahead; the items' table is put back.
bool dunningTestPrint(DocumentPrinting& p, db::Table& formulare, int slot) {
    TDatenModul* dm = DatenModul();
    db::Table* items = dm ? dm->TOPMahn : nullptr;
    db::Table* addresses = dm ? dm->TAdressen : nullptr;
    // Without open items or a current address there is no letter to build, so the form prints with
    // the dunning values as they stand.
    if (!items || !items->isOpen() || !addresses || !addresses->isOpen() || addresses->isEmpty())
        return p.PrintFormular(formulare, slot);
    const QVariant address = addresses->fieldByName(QStringLiteral("ID")).value();
    // The guard is taken before the table is changed, so that it holds the earlier view. It is
    // destroyed after the scope guard below, which means the dunning values go back first and the
    // table last.
    const db::ViewGuard view(*items);
    // A master link or a filter left on would narrow the items further than the range does. The
    // index is chosen before the range because the three range values are matched to its fields in
    // order.
    items->setMasterSource(nullptr);
    items->setFiltered(false);
    items->setIndexName(QStringLiteral("AdresseIdx"));
    // Customers' items ("O") that are open ("O").
    const QVariantList range{QStringLiteral("O"), QStringLiteral("O"), address};
    // The same list serves as both ends, which leaves only the items equal in all three values.
    items->setRange(range, range);
    // Two copies are kept: `before` stays untouched for putting back, while `letter` changes three
    // handlers and carries the rest over.
    const DocumentPrinting::DunningValues before = p.dunningValues();
    DocumentPrinting::DunningValues letter = before;
    const QDate today = core::Clock::today();
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    letter.dunningDate = [today] { return today; };
    // Value 30 is the dunning date, 31 and 32 are the deadlines: on 28.02.2025 they give
    // "28.02.2025" and twice "07.03.2025". Other numbers go on to the handler set before, or give
    // nothing when there was none.
    letter.special = [today, date, special = before.special](int n) -> std::optional<QString> {
        if (n == 30)
            return date(today);
        if (n == 31 || n == 32)
            return date(today.addDays(7));
        return special ? special(n) : std::nullopt;
    };
    // The letter's items come from the table narrowed above. Payments and other components fall
    // back to the earlier handler, the payments only when their own table is missing.
    letter.table = [dm, table = before.table](const QString& component) -> db::Table* {
        if (component == u"TOffenePosten")
            return dm->TOPMahn;
        if (component == u"TZahlungen" && dm->TZahlungenMahn)
            return dm->TZahlungenMahn;
        return table ? table(component) : nullptr;
    };
    p.setDunningValues(std::move(letter));
    // The values go back on any way out, an exception included. The guard refers to `before`,
    // which is declared earlier and therefore outlives it.
    const auto back = qScopeGuard([&p, &before] { p.setDunningValues(before); });
    return p.PrintFormular(formulare, slot);
}

}  // namespace

void registerPrintForms(ui::Catalogue& c, PrintFormsServices services) {
    // Without a print service the list's print, fax and PDF buttons stay disabled.
    if (services.druck)
        for (auto [name, kanal] :
             {std::pair{"ButtonDruck", 0}, std::pair{"ButtonFax", 1}, std::pair{"ButtonPDF", 2}})
            c.addCommand(QString::fromLatin1(name),
                         [druck = services.druck, kanal = kanal](QWidget*) {
                             // The service is fetched at the click, not at registration; when the
                             // getter gives null, the click does nothing.
                             if (documents::DruckDienst* d = druck())
                                 d->BelegAusgeben(kanal);
                         });
    const auto rules = services.druckRules;
    c.addWindow({QStringLiteral("TFormDruck"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [rules](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     // The caller owns the new window. Without rules it is still opened and is
                     // given a null pointer for them.
                     auto form = std::make_unique<TFormDruck>();
                     form->setRules(rules ? rules() : nullptr);
                     return form;
                 }});
    c.addPicker(QStringLiteral("DruckWaehlen"),
                [rules](const ui::PickRequest& r) -> std::optional<QString> {
                    shell::runListSelection<TFormDruck>(
                        formDruck(), r.control, r.takeMode, QStringLiteral("-"),
                        QStringLiteral("-"),
                        [rules](TFormDruck& f) { f.setRules(rules ? rules() : nullptr); });
                    // TakeResult is shared by the whole class, so it is read directly after the
                    // selection, before another one can overwrite it.
                    if (TFormDruck::TakeResult.isEmpty())
                        return std::nullopt;
                    return TFormDruck::TakeResult;
                });
    c.addCommand(QStringLiteral("DruckEinstellungen1"),
                 [](QWidget* origin) { DruckWaehlen(origin, false); });
    c.addWindow(ui::plainWindow<TFormDruckJob>());
    c.addCommand(QStringLiteral("UebersichtKuvertix"),
                 [](QWidget* origin) { ShowDruckJobs(origin, 0, QStringLiteral("X"), -1, 0, 0); });
    // The log of the document the list stands on.
    c.addCommand(QStringLiteral("Druckprotokollanzeigen1"), [](QWidget* origin) {
        db::Table& beleg = *DatenModul()->TBelege;
        // The fields below need a current record, so a closed or empty list ends the command
        // without a message.
        if (!beleg.isOpen() || beleg.isEmpty())
            return;
        ShowDruckJobs(origin, 30, QStringLiteral("X"), -1,
                      beleg.fieldByName(QStringLiteral("GruppeID")).asInteger(),
                      beleg.fieldByName(QStringLiteral("ID")).asInteger());
    });
}

void registerStatusReports(ui::Catalogue& c, std::function<PrintJobs*()> printJobs,
                           std::function<core::UserOptionen*()> userOptions) {
    for (auto [name, mode] : {std::pair{"AuftragsStatus1", 1}, std::pair{"ObjektStatus1", 2}})
        c.addCommand(
            QString::fromLatin1(name), [printJobs, userOptions, mode = mode](QWidget* origin) {
                // All three are asked for at the click and needed together, since the report takes
                // them by reference; if one is missing, nothing opens.
                TDatenModul* dm = DatenModul();
                PrintJobs* jobs = printJobs ? printJobs() : nullptr;
                core::UserOptionen* options = userOptions ? userOptions() : nullptr;
                if (!dm || !jobs || !options)
                    return;
                const TDatenModulIni* ini = DatenModulIni();
                // Without settings the slots are filled from eight empty printer names.
                StatusReportDrucken(
                    origin, mode, *dm, *jobs, batch::runner(),
                    FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{}), *options);
            });
}

static FormDesignerServices designerServices(const std::function<DocumentPrinting*()>& printing,
                                             std::function<core::UserOptionen*()> userOptions,
                                             const std::function<FormDesignerServices()>& more) {
    // The services of `more` are the base, and those set below replace its entries of the same
    // name. Without an engine the function returns early, so test print and offset check stay as
    // `more` left them, empty by default.
    FormDesignerServices s = more ? more() : FormDesignerServices{};
    s.userOptions = std::move(userOptions);
    s.printerFonts = [] { return QFontDatabase::families(); };
    DocumentPrinting* p = printing ? printing() : nullptr;
    if (!p)
        return s;
    // The lambda keeps the bare pointer, so the engine's owner must outlive the designer that
    // holds these services.
    s.testPrint = [p](db::Table& formulare, int slot) {
        EngineState& e = p->engine();
        // A test print runs without the document checks and the fax prompt of a real one.
        const bool testPrint = std::exchange(e.TestPrint, true);
        // Slot 9 stands for the fax and switches the output before the print starts.
        if (slot == 9)
            e.Ausgabe = AusgabeModus::Fax;
        // Type 2 is the dunning form, which needs an address's open items; other types print
        // directly.
        const bool printed = formulare.fieldByName(QStringLiteral("TypID")).asInteger() == 2
                                 ? dunningTestPrint(*p, formulare, slot)
                                 : p->PrintFormular(formulare, slot);
        // TestPrint returns to its earlier value, so a nested call would not end an outer test.
        // The output is set to the printer, so that the fax mode of slot 9 does not carry over to
        // the next print.
        e.TestPrint = testPrint;
        e.Ausgabe = AusgabeModus::Drucker;
        return printed;
    };
    s.offsetCheck = [p](db::Table& formulare, int slot) {
        const bool landscape =
            formulare.fieldByName(QStringLiteral("Ausrichtung")).asInteger() == 1;
        return OffsetCheck(p->channel(), p->engine(), channelForm(formulare), slot, landscape);
    };
    return s;
}

void registerFormDesigner(ui::Catalogue& c, std::function<FormulareRules*()> rules,
                          std::function<DocumentPrinting*()> printing,
                          std::function<core::UserOptionen*()> userOptions,
                          std::function<FormDesignerServices()> more) {
    const auto prepare = [rules, printing, userOptions, more](TFormFormulare& f, bool ungefiltert) {
        // The services are set before the rules are checked, so a designer without rules still has
        // them and lacks only the filter.
        f.setServices(designerServices(printing, userOptions, more));
        FormulareRules* r = rules ? rules() : nullptr;
        if (!r)
            return;
        // The callback holds the window and the rules by address, so both must live as long as it
        // can be called.
        f.setFilter(&r->designerFilter(), [r, &f](bool on) {
            db::Table& t = *f.table();
            // The designer's filter applies while its button is down.
            r->hooks().designerVisible = [on] { return on; };
            // The new visibility hook is in place before the filter is touched. Going through off
            // first makes switching on a real change even for a table already filtered; with `on`
            // false the filter simply stays off.
            t.setFiltered(false);
            t.setFiltered(on);
        });
        f.setUngefiltert(ungefiltert);
    };
    c.addPicker(QStringLiteral("FormularWaehlen"),
                [prepare](const ui::PickRequest& r) -> std::optional<QString> {
                    // A missing argument reads as false, so the unfiltered designer must be asked
                    // for expressly.
                    const bool ungefiltert = r.args.value(QStringLiteral("ungefiltert")).toBool();
                    shell::runListSelection<TFormFormulare>(
                        formFormulare(), r.control, r.takeMode, QStringLiteral("-"),
                        QStringLiteral("-"), [&](TFormFormulare& f) { prepare(f, ungefiltert); });
                    if (TFormFormulare::TakeResult.isEmpty())
                        return std::nullopt;
                    return TFormFormulare::TakeResult;
                });
    c.addCommand(QStringLiteral("BelegeFormulare1"),
                 [](QWidget* origin) { FormularWaehlen(origin, false, false); });
}

}  // namespace vx::printforms
