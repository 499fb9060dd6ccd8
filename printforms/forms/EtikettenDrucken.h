#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Table.h"

class TDlgEtiketten;

namespace vx::batch {
class BatchRunner;
}

namespace vx::printforms {

struct EngineState;

// What the label dialog's openers reach: the forms, the printer items, the tables of the
// look-up fields and the runs they start.
struct EtikettenDruckHooks {
    db::Table* formulare = nullptr;
    EngineState* engine = nullptr;
    int activeClient = 0;
    std::function<QStringList()> printerItems;
    std::function<db::Table*(int tableNumber)> lookupTable;
    // Prints the chosen list form over the table; true when it printed.
    std::function<bool(db::Table& form, int tableNumber, int slot)> printList;
    // Prints the labels the dialog asks for.
    std::function<bool(db::Table& form, TDlgEtiketten& dialog)> printLabels;
    // Prints the labels of the records picked one by one, in one job.
    std::function<bool(db::Table& form, TDlgEtiketten& dialog,
                       const std::vector<db::Bookmark>& picked)>
        printPicked;
    // Told of the dialog when it is set up for a run and with nullptr when it goes, so that
    // the runs read its manual fields and selections.
    std::function<void(TDlgEtiketten* dialog)> dialogThere;
    // Runs the chosen import form over the file its initialisation names.
    std::function<bool(db::Table& form)> runImport;
};

// Opens the label, list and export dialog with the form and printer the employee used last for
// the same purpose, remembers a new choice in his user file and starts the list print.
class EtikettenDrucken {
public:
    explicit EtikettenDrucken(EtikettenDruckHooks hooks);
    ~EtikettenDrucken();

    // A form the next opening proposes instead of the remembered one; it is not remembered.
    void setPresetForm(const QString& form) { presetForm_ = form; }

    // Mode 0 list, 1 form, 2 labels. False without the print module's right or the user file.
    bool open(const QString& purpose, int formType, int tableNumber, int mode);
    bool ListeDrucken(const QString& purpose, int tableNumber, int formType);
    bool EtikettenFormatDrucken(const QString& purpose, int tableNumber, int formType);
    // The dialog in import mode: the chosen import form reads its file into its table. True when
    // it ran.
    bool FormularImportieren(const QString& purpose);
    // The dialog in form mode: the chosen single form prints once over the table.
    bool FormularDrucken(const QString& purpose, int tableNumber, int formType);
    // The dialog in list mode without a table: the chosen statistics form prints through the
    // runner's job 42, `count` its preset maximum. True when it printed.
    bool StatistikFormularDrucken(const QString& purpose, int formType, int count,
                                  batch::BatchRunner& runner);
    // The article turnover forms' dialog over the table in `mode` (0 list, 2 export): the chosen
    // form runs through the runner's job 139 over the months `from` to `to`, after
    // `beforeRun`, which runs only then. True when it printed.
    bool ArtikelUmsatzDrucken(const QString& purpose, int tableNumber, int mode, const QDate& from,
                              const QDate& to, const std::function<void()>& beforeRun,
                              batch::BatchRunner& runner);
    // The label dialog over the table; its labels print from the dialog. True when they did,
    // or when the user chose to pick the records one by one: the dialog then stays, collecting,
    // until EndCollection.
    bool EtikettenBogenDrucken(const QString& purpose, int tableNumber);
    bool collecting() const { return collecting_; }
    // Adds the current record of the table to the labels collected.
    void PrintLabels();
    // Prints the labels collected, when `print`, in one job, and releases the dialog. True when
    // they printed.
    bool EndCollection(bool print);
    // Clears the preset form and releases the dialog.
    void FreeDlgEtiketten();

    TDlgEtiketten* dialog() const { return dialog_.get(); }

private:
    bool printChosen(const QString& purpose, int tableNumber, int formType, int mode);

    EtikettenDruckHooks hooks_;
    QString presetForm_;
    std::unique_ptr<TDlgEtiketten> dialog_;
    bool collecting_ = false;
    int collectTable_ = 0;
    std::vector<db::Bookmark> picked_;
};

}  // namespace vx::printforms
