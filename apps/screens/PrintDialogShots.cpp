/*
 * Registers the print-related dialogs with the values they would have in use: form designer, fax
 * prompt, label and list dialogs, status reports and the invoice print dialog. The dialogs are
 * created when their entry is opened, and the data module must exist by then, since most of the
 * functions dereference it directly. The form table and the printer items are handed over before
 * the mode is set and a form proposed. Only the print dialog may write sample rows, through
 * sampleDefinition, and it does so before it opens its cursors.
 */
#include "apps/screens/PrintDialogShots.h"

#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "printforms/PrintDefinitions.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/forms/TDlgAuftragsStatus.h"
#include "printforms/forms/TDlgDokument.h"
#include "printforms/forms/TDlgDrucken.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/TFormFormulare.h"

#include <QFontDatabase>
#include <QTabWidget>

#include <QLineEdit>

namespace vx::screens {

namespace {

QStringList printerItems() {
    const TDatenModulIni* ini = DatenModulIni();
    // Without settings eight empty names are passed, so the slot list is still built.
    return printforms::FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{});
}

// The first print definition of the sample, or one written for the picture: an original on
// the first slot and an inactive copy as PDF.
QString sampleDefinition(TDatenModul& dm) {
    db::Table& druck = *dm.TDruck;
    // Refreshing and going to the first record makes eof() mean that the table is empty. Any
    // existing definition is then taken as it is, and the sample rows are not written.
    druck.refresh();
    druck.first();
    if (!druck.eof())
        return druck.fieldByName(QStringLiteral("IDa")).asString();
    addSampleRow(druck,
                 {{"IDa", QStringLiteral("STD")}, {"Bezeichnung", QStringLiteral("Standard")}});
    // The entries belong to their definition through DruckIDa, which has to equal the IDa of the
    // row above.
    addSampleRow(*dm.TDruckPositionen, {{"Position", 1},
                                        {"DruckIDa", QStringLiteral("STD")},
                                        {"Bezeichnung", QStringLiteral("Original")},
                                        {"Drucker", 1},
                                        {"Drucktext1", QStringLiteral("Original")},
                                        {"FormularIDa", QStringLiteral("Rechnung")}});
    addSampleRow(*dm.TDruckPositionen, {{"Position", 2},
                                        {"DruckIDa", QStringLiteral("STD")},
                                        {"Bezeichnung", QStringLiteral("Kopie als PDF")},
                                        {"Drucker", 8},
                                        {"Inaktiv", true}});
    // Both tables are read again, so the new rows are there for the cursors the caller derives
    // from them.
    druck.refresh();
    dm.TDruckPositionen->refresh();
    return QStringLiteral("STD");
}

}  // namespace

void addPrintDialogShots(ui::Catalogue& c) {
    // The form designer on the default invoice form, its form text shown.
    c.addWindow({QStringLiteral("TFormFormulare-Rechnung"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     auto d = std::make_unique<TFormFormulare>();
                     printforms::FormDesignerServices s;
                     // Supplies the font list from Qt's font database, so the picture depends on
                     // the fonts installed on the machine.
                     s.printerFonts = [] { return QFontDatabase::families(); };
                     d->setServices(s);
                     // Puts the shared form table on the invoice form, the record the designer is
                     // to show.
                     dm.TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("Rechnung")});
                     d->PageControl->setCurrentWidget(d->TabSheetForm);
                     return d;
                 }});
    // The prompt of a direct print on the fax slot.
    c.addWindow({QStringLiteral("TDlgDokument-Fax"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto d = std::make_unique<TDlgDokument>();
                     // The kind of output is chosen first and the number entered after it, so the
                     // number is what remains in the field.
                     d->SetAusgabeArt(TDlgDokument::kFaxDruck);
                     d->Edit1->setText(QStringLiteral("030 1234567"));
                     return d;
                 }});
    c.addWindow({QStringLiteral("TDlgEtiketten-Adressetiketten"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     auto d = std::make_unique<TDlgEtiketten>();
                     d->setFormTable(dm.TFormulare, dm.Mandant.ID);
                     d->setPrinterItems(printerItems());
                     // The label variant; the two list entries below call the same dialog with 3
                     // as the first value and 0 as the last.
                     d->SetMode(4, 10, 1);
                     d->propose(QStringLiteral("AdrEtikett"), 1);
                     return d;
                 }});
    // The list of the address window's print button and of the mark list.
    for (auto [name, table] : {std::pair{"TDlgEtiketten-Adressliste", 10},
                               std::pair{"TDlgEtiketten-Markierungsliste", 19}})
        c.addWindow({QString::fromLatin1(name), 0, QStringLiteral("-"), QStringLiteral("-"),
                     [table = table](ui::WindowContext&) -> std::unique_ptr<QObject> {
                         // The lambda holds its own copy of table, made at registration, so the
                         // two windows keep 10 and 19 after the loop has ended.
                         TDatenModul& dm = *DatenModul();
                         auto d = std::make_unique<TDlgEtiketten>();
                         d->setFormTable(dm.TFormulare, dm.Mandant.ID);
                         d->setPrinterItems(printerItems());
                         d->SetMode(3, table, 0);
                         d->propose(QStringLiteral("AdrListe"), 1);
                         return d;
                     }});
    // The main window's two status reports.
    for (auto [name, mode] :
         {std::pair{"TDlgAuftragsStatus-Auftraege", 1}, std::pair{"TDlgAuftragsStatus-Objekte", 2}})
        c.addWindow({QString::fromLatin1(name), 0, QStringLiteral("-"), QStringLiteral("-"),
                     [mode = mode](ui::WindowContext&) -> std::unique_ptr<QObject> {
                         auto d = std::make_unique<TDlgAuftragsStatus>();
                         d->setFormTable(DatenModul()->TFormulare);
                         d->setPrinterItems(printerItems());
                         // As with the lists above, mode is a copy per entry: 1 for the orders, 2
                         // for the objects.
                         d->SetMode(mode, false, false, {});
                         return d;
                     }});
    c.addWindow(
        {QStringLiteral("TDlgDrucken-Rechnung"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             // Stand as defaults for the three options; the third is empty.
             std::array<TDlgDrucken::Choice, 3> choices{
                 TDlgDrucken::Choice{QStringLiteral("AGB beilegen"), 1},
                 TDlgDrucken::Choice{QStringLiteral("Lieferschein mitdrucken"), 0},
                 TDlgDrucken::Choice{}};
             // The first text decides for all three: if it is filled, the settings replace the
             // whole set, including texts that are empty. If it is empty, the defaults stay even
             // when the second or third is filled.
             if (const TDatenModulIni* ini = DatenModulIni();
                 ini && !ini->Belege.Auswahl1Text.isEmpty())
                 choices = {TDlgDrucken::Choice{ini->Belege.Auswahl1Text, ini->Belege.Auswahl1},
                            TDlgDrucken::Choice{ini->Belege.Auswahl2Text, ini->Belege.Auswahl2},
                            TDlgDrucken::Choice{ini->Belege.Auswahl3Text, ini->Belege.Auswahl3}};
             auto d = std::make_unique<TDlgDrucken>(choices);
             // Has to run before the cursors are made, since it may still add the definition they
             // are to show.
             const QString definition = sampleDefinition(dm);
             // Cursors of their own, which live as long as the dialog.
             std::shared_ptr<db::Table> druck = printforms::ownCursor(*dm.TDruck);
             std::shared_ptr<db::Table> positionen = printforms::ownCursor(*dm.TDruckPositionen);
             // The dialog receives plain pointers and does not keep the cursors alive by itself.
             d->setTables(dm.TFormulare, druck.get(), positionen.get());
             // The slot does nothing when called; its captures are what counts. The connection
             // holds both shared pointers and is released only in the QObject part of the
             // destructor, after the dialog's own members are gone, so the cursors outlast any use
             // by them.
             QObject::connect(d.get(), &QObject::destroyed, [druck, positionen] {});
             d->setEntryRule([](db::Table& entry) {
                 // Copies the three fields the rule needs out of the current record. For the
                 // sample's PDF copy inaktiv is true, while the original leaves it unset.
                 printforms::DruckEintrag e;
                 e.inaktiv = entry.fieldByName(QStringLiteral("Inaktiv")).asBoolean();
                 e.rechnungsKopie = entry.fieldByName(QStringLiteral("RechnungsKopie")).asBoolean();
                 e.optionIDa = entry.fieldByName(QStringLiteral("OptionIDa")).asString();
                 return printforms::IsDruckPositionActive(e, false, false, {});
             });
             // Proposes the definition found or written above, so "STD" appears here only if the
             // sample had none of its own.
             d->propose(QStringLiteral("Rechnung"), definition);
             d->setExpanded(true);
             return d;
         }});
}

}  // namespace vx::screens
