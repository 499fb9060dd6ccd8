/*
 * Joins the label dialog to the print engine and offers the result as the print functions of the
 * addresses. A call fetches the hooks, builds an EtikettenDrucken from them and lets its dialog
 * start the run, which comes back through the hooks into the engine, for labels inside a job when
 * there is one. Runs normally end with the call; only a collection of records picked one by one
 * outlives it, in a slot that the label functions share. The hooks hold the data module and the
 * printing by reference, so both must outlive them.
 */
#include "printforms/forms/ProgramLabelPrint.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/LabelJob.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/ProgramValues.h"

#include <memory>

namespace vx::printforms {

namespace {

// The marked addresses and contact persons.
constexpr int kMarkTable = 19;

// An address is required, a contact person is optional: null, zero or a negative number counts as
// none. With an existing address, contact 0 passes, while contact 7 passes only if record 7 is
// found. A missing table counts as a record not found.
bool markedPersonThere(TDatenModul& dm, db::Table& mark) {
    const auto there = [](db::Table* t, const db::Field& id) {
        return t &&
               !t->lookup(QStringLiteral("ID"), {id.asInteger()}, QStringLiteral("ID")).isEmpty();
    };
    const db::Field& kontakt = mark.fieldByName(QStringLiteral("AnsprechpartnerID"));
    return there(dm.TAdressen, mark.fieldByName(QStringLiteral("AdresseID"))) &&
           (kontakt.isNull() || kontakt.asInteger() <= 0 || there(dm.TAnsprechpartner, kontakt));
}

}  // namespace

EtikettenDruckHooks programEtikettenHooks(TDatenModul& dm, DocumentPrinting& printing) {
    EtikettenDruckHooks h;
    h.formulare = dm.TFormulare;
    h.engine = &printing.engine();
    // The client is copied here, so hooks built before a change of client keep the old one.
    h.activeClient = dm.Mandant.ID;
    h.printerItems = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{});
    };
    h.lookupTable = [&printing](int n) { return tableOfNumber(printing.valueSources(), n); };
    h.printList = [&printing](db::Table& form, int table, int slot) {
        return printing.PrintListe(form, table, slot);
    };
    const auto print = [&printing, &dm](db::Table& form, TDlgEtiketten& dialog,
                                        const std::vector<db::Bookmark>& picked) {
        // The dialog knows its table only by number; a number that yields no table ends the run as
        // not printed.
        db::Table* records = tableOfNumber(printing.valueSources(), dialog.tableNumber());
        if (!records)
            return false;
        DocumentPrinting::LabelRun run;
        run.copies = dialog.labelCount();
        run.start = dialog.labelStart();
        run.currentOnly = dialog.currentRecordOnly();
        run.picked = picked;
        const int slot = dialog.chosenSlot();
        // Captures locals by reference, so it must be run before `print` returns. A null `job`
        // prints the same labels without progress or a way to stop.
        const std::function<bool(batch::JobContext*)> labels = [&](batch::JobContext* job) {
            if (job) {
                batch::JobState& s = job->state();
                // Records picked one by one are worth a question before they are given up.
                s.ConfirmAbort = !picked.empty();
                // The order decides which count applies: the current record beats the picked ones,
                // and these beat the filter. Three picked records give a maximum of 3 even when
                // the table is filtered.
                if (run.currentOnly) {
                    job->SetMaximum(1);
                } else if (!picked.empty()) {
                    job->SetMaximum(int(picked.size()));
                } else if (records->filtered()) {
                    // A filtered list does not know its count.
                    job->SetMaximum(10);
                    // The 10 is no real count, so the progress cycles and no remainder is shown.
                    s.Cycling = true;
                    s.ShowRest = false;
                } else {
                    job->SetMaximum(int(records->recordCount()));
                    s.ShowRest = true;
                }
            }
            run.beforeRecord = [job, records, marks = dialog.tableNumber() == kMarkTable, &dm] {
                using Step = DocumentPrinting::LabelRun::Step;
                if (job) {
                    // The step comes before the checks, so skipped marks advance the progress too,
                    // while Counter1 below counts only records that go on to print. Of 5 marks
                    // with 2 gone, that makes 5 steps and a Counter1 of 3.
                    job->Step();
                    if (!job->jobOk())
                        return Step::Stop;
                }
                // A mark whose address or contact person is gone has nobody to label.
                if (marks && !markedPersonThere(dm, *records))
                    return Step::Skip;
                if (job)
                    ++job->state().Counter1;
                return Step::Print;
            };
            return printing.PrintEtiketten(form, *records, run, slot);
        };
        // Without a label job the same function is called directly, with no job to report to.
        LabelJob* labelJob = printing.labelJob();
        return labelJob ? labelJob->run(labels) : labels(nullptr);
    };
    h.printLabels = [print](db::Table& form, TDlgEtiketten& dialog) {
        // An empty list of picked records leaves the choice to the dialog's settings: the current
        // record or the table.
        return print(form, dialog, {});
    };
    h.printPicked = print;
    h.runImport = [&printing](db::Table& form) { return printing.ImportFormular(form); };
    // The runs read the dialog's manual fields and selections while it is there.
    h.dialogThere = [&printing](TDlgEtiketten* dialog) {
        // With a null dialog the entries stay empty and replace the earlier ones. This must happen
        // before the dialog is destroyed, because the functions below keep its bare pointer.
        DocumentPrinting::DialogEntries entries;
        if (dialog) {
            entries.field = [dialog](int field) { return dialog->manualFieldText(field); };
            entries.setField = [dialog](int field, const QString& text) {
                dialog->setManualFieldText(field, text);
            };
            entries.selection = [dialog](int group) { return dialog->selection(group); };
        }
        printing.setDialogEntries(std::move(entries));
    };
    return h;
}

addresses::AddressPrinting addressPrinting(
    std::function<std::optional<EtikettenDruckHooks>()> hooks) {
    using Run = std::function<bool(EtikettenDrucken&, const QString& purpose, int table)>;
    const auto through = [hooks](Run run) {
        // The hooks are asked for at each call, so they match the program's state at that moment.
        // The family is local, and its dialog goes with it when the run is over.
        return [hooks, run](const QString& purpose, int table) {
            const std::optional<EtikettenDruckHooks> h = hooks ? hooks() : std::nullopt;
            if (!h)
                return false;
            EtikettenDrucken family(*h);
            return run(family, purpose, table);
        };
    };
    addresses::AddressPrinting p;
    p.liste = through([](EtikettenDrucken& f, const QString& purpose, int table) {
        return f.ListeDrucken(purpose, table, 3);
    });
    p.exportieren = through([](EtikettenDrucken& f, const QString& purpose, int table) {
        return f.EtikettenFormatDrucken(purpose, table, 3);
    });
    // The label dialog that collects the records picked one by one, while it does.
    auto collection = std::make_shared<std::unique_ptr<EtikettenDrucken>>();
    // The slot is held through a shared pointer, so the four label functions, and copies of them,
    // see the same collection.
    p.etiketten = [hooks, collection](const QString& purpose, int table) {
        const std::optional<EtikettenDruckHooks> h = hooks ? hooks() : std::nullopt;
        if (!h)
            return false;
        auto family = std::make_unique<EtikettenDrucken>(*h);
        const bool printed = family->EtikettenBogenDrucken(purpose, table);
        // Only a collecting family is kept, and storing it destroys one still in the slot.
        // Otherwise it ends here together with its dialog.
        if (family->collecting())
            *collection = std::move(family);
        return printed;
    };
    p.sammelt = [collection] { return *collection && (*collection)->collecting(); };
    p.etikettSammeln = [collection] {
        if (*collection)
            (*collection)->PrintLabels();
    };
    p.sammlungBeenden = [collection](bool drucken) {
        // Moving the family out empties the slot before the labels print, so `sammelt` already
        // answers false meanwhile and a second call finds nothing to end. The family is destroyed
        // once EndCollection has returned.
        if (std::unique_ptr<EtikettenDrucken> family = std::move(*collection))
            family->EndCollection(drucken);
    };
    p.formular = through([](EtikettenDrucken& f, const QString& purpose, int table) {
        return f.FormularDrucken(purpose, table, 8);
    });
    return p;
}

}  // namespace vx::printforms
