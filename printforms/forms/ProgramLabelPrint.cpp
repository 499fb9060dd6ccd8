#include "printforms/forms/ProgramLabelPrint.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/ProgramValues.h"

namespace vx::printforms {

EtikettenDruckHooks programEtikettenHooks(TDatenModul& dm, DocumentPrinting& printing) {
    EtikettenDruckHooks h;
    h.formulare = dm.TFormulare;
    h.engine = &printing.engine();
    h.activeClient = dm.Mandant.ID;
    h.printerItems = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{});
    };
    h.lookupTable = [&dm](int n) { return tableOfNumber(programValueSources(dm), n); };
    h.printList = [&printing](db::Table& form, int table, int slot) {
        return printing.PrintListe(form, table, slot);
    };
    h.printLabels = [&dm, &printing](db::Table& form, TDlgEtiketten& dialog) {
        db::Table* records = tableOfNumber(programValueSources(dm), dialog.tableNumber());
        if (!records)
            return false;
        DocumentPrinting::LabelRun run;
        run.copies = dialog.labelCount();
        run.start = dialog.labelStart();
        run.currentOnly = dialog.currentRecordOnly();
        return printing.PrintEtiketten(form, *records, run, dialog.chosenSlot());
    };
    return h;
}

}  // namespace vx::printforms
