#pragma once

#include "platform/db/Table.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/engine/EngineState.h"
#include "printforms/import/ImportRun.h"
#include "printforms/language/Ports.h"
#include "printforms/printing/FaxHandOver.h"
#include "printforms/values/ValueSources.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::core {
class PortCatalogue;
}

namespace vx::printforms {

class FormInterpreter;
class LabelJob;
class PrintDriver;

// The print engine of the running program: one engine state, the channel of printer slots and
// the interpreter with the ports the other subsystems install, over the data module's tables.
class DocumentPrinting {
public:
    explicit DocumentPrinting(TDatenModul& dm, DeviceSources sources = {});
    DocumentPrinting(const DocumentPrinting&) = delete;
    DocumentPrinting& operator=(const DocumentPrinting&) = delete;

    // Prints the document TBelege stands on with the form its kind has at the active client,
    // on `slot` (8: the PDF device, into `pdfFile` or the file the save dialog asks for).
    // False after the message why not.
    bool PrintBeleg(int slot, const QString& pdfFile = {});
    // A cursor of its own on the form of the document's kind; nullptr after the message why not.
    std::unique_ptr<db::Table> belegFormular();
    // Runs the form `formulare` stands on.
    bool PrintFormular(db::Table& formulare, int slot, const QString& pdfFile = {});
    // Runs the form `formulare` stands on for the print definition's entry `entry` stands on:
    // the entry may turn the page and gives the print texts.
    bool PrintDefinitionEntry(db::Table& formulare, int slot, db::Table& entry);
    // Runs the list form `formulare` stands on over the table of `tableNumber`.
    bool PrintListe(db::Table& formulare, int tableNumber, int slot, const QString& pdfFile = {});
    // What a label print takes: labels per record, the place of the first label on the first
    // sheet, and only the current record instead of every record.
    struct LabelRun {
        int copies = 1;
        int start = 1;
        bool currentOnly = false;
        // The records picked one by one, in the order picked; a record gone since is passed.
        std::vector<db::Bookmark> picked;
        // Labels the caller walks itself, each with its quantity: called with the printer of
        // one label (false: the run stopped); the records are then left where it puts them.
        std::function<void(const std::function<bool(double quantity)>& label)> quantities;
        // Called before each record's labels (not with `quantities`): print them, pass the
        // record by, or end the run there, as the runner's abort does.
        enum class Step { Print, Skip, Stop };
        std::function<Step()> beforeRecord;
    };
    // Prints the labels of the label form for the records of `records`, sheet by sheet, in
    // one job.
    bool PrintEtiketten(db::Table& formulare, db::Table& records, const LabelRun& labels, int slot,
                        const QString& pdfFile = {});
    // Runs the import form `formulare` stands on over the file its initialisation names.
    bool ImportFormular(db::Table& formulare);
    // Opens the piecewise form `formulare` stands on (type 13) on `slot`; `pieces` gets the
    // printer of one piece, which is false once the run stopped. The print is finished on
    // every path. False when it did not open or stopped.
    bool PrintStueckweise(db::Table& formulare, int slot,
                          const std::function<void(const std::function<bool()>& piece)>& pieces,
                          const QString& pdfFile = {});
    // The working-time print variables, nullopt while their module is not there.
    void setArbeitszeitVariablen(std::function<std::optional<QString>(const QString& name)> v) {
        arbeitszeitVariablen_ = std::move(v);
    }
    // The breaks of the employee's time model inside the current time-recording entry, for the
    // forms that print entries without them: `reset` before a run, `minuten` for the entry
    // (nullopt when they could not be found, after the message). Empty while the working-time
    // module is not there.
    struct PausenInMeldung {
        std::function<void()> reset;
        std::function<std::optional<int>()> minuten;
        // What the last `minuten` of the run found, for the form to print; nothing before.
        std::function<std::optional<int>()> zuletzt;
    };
    void setPausenInMeldung(PausenInMeldung pausen) { pausen_ = std::move(pausen); }
    const PausenInMeldung& pausenInMeldung() const { return pausen_; }
    // What imports reach outside: record kind names, the choice dialog.
    ImportPorts& importPorts() { return importPorts_; }

    // Values, conditions, the text layer and the rest; what is not installed is not present.
    FormPorts& ports() { return ports_; }
    // Called with each run's interpreter before it starts, for ports that print through it.
    void setInterpreterBinding(std::function<void(FormInterpreter&)> bind) {
        bind_ = std::move(bind);
    }
    // The tables of the modules other subsystems own (the marks' "TMark"), by component name;
    // nullptr while a module is not there.
    void setModuleTables(std::function<db::Table*(const QString& component)> tables) {
        moduleTables_ = std::move(tables);
    }
    const std::function<db::Table*(const QString& component)>& moduleTables() const {
        return moduleTables_;
    }
    // The name of a measure by its layout character, from the order module; absent: none.
    void setMassName(std::function<QString(QChar)> name) { massName_ = std::move(name); }
    const std::function<QString(QChar)>& massName() const { return massName_; }
    // Text 1, 2 or 3 of the current production order, for the order table's text names.
    void setOrderText(std::function<QString(int)> text) { orderText_ = std::move(text); }
    // The period the statistics dialog chose for the turnover statistics; none: no period.
    void setStatisticsPeriod(std::function<std::pair<QDate, QDate>()> period) {
        statisticsPeriod_ = std::move(period);
    }
    // The last day of the journal being printed: its forms pass by later documents. Invalid:
    // no journal runs, nothing is passed by.
    void setPeriodEnd(const QDate& end) { periodEnd_ = end; }
    // Which entries of its print definition a letter to an address prints (a dunning letter):
    // those ticked in the print dialog, or without it those the address's copy flag and print
    // options make active. An address of 0: the entries follow the current document.
    struct LetterEntries {
        int adresseId = 0;
        std::optional<QList<int>> ticked;
    };
    void setLetterEntries(LetterEntries entries) { letterEntries_ = std::move(entries); }
    const LetterEntries& letterEntries() const { return letterEntries_; }
    // What a dunning letter hands to its form: the run's date, each item's open amount and net
    // date, the special variables of the letter (level, dates) and its items and payments as
    // the open items' and payments' tables; a slot left empty keeps the engine's own answer.
    struct DunningValues {
        std::function<QDate()> dunningDate;
        std::function<double(db::Table& item)> openAmount;
        std::function<QDate(db::Table& item)> netDate;
        std::function<std::optional<QString>(int number)> special;
        // The letter's own cursor in place of a data module's table (by component name).
        std::function<db::Table*(const QString& component)> table;
    };
    void setDunningValues(DunningValues values) { dunning_ = std::move(values); }
    const DunningValues& dunningValues() const { return dunning_; }
    // The folder a sorted print keeps its temporary table in, asked at each run: the
    // workstation's own folder when the user keeps his marks there; empty for the client's
    // data folder.
    void setSortFolder(std::function<QString()> folder) { sortFolder_ = std::move(folder); }
    // Hears of each article a shop export writes.
    void setShopArticleExported(std::function<void(db::Table& article)> exported) {
        shopArticleExported_ = std::move(exported);
    }
    // The archive's pictures of the web-shop exports: the first file of a record's links made
    // current, its copy into the pictures folder, an article's pictures (each in the folder when
    // one is set) and the picture of a category made current. Empty while no archive is there.
    struct ShopPictures {
        std::function<bool(int tableNumber, db::Table& record)> linkFiles;
        std::function<void(const QString& folder)> copyCurrent;
        std::function<bool(db::Table& article, const QString& folder,
                           const std::function<bool()>& print)>
            articlePictures;
        std::function<bool(int category)> categoryHasPicture;
        std::function<bool(int category)> locateCategoryPicture;
    };
    void setShopPictures(ShopPictures pictures) { shopPictures_ = std::move(pictures); }
    QString sortTableFolder() const;
    QString sortTableName() const;
    // Where the runs find their tables and values: the data module's and the modules'.
    ValueSources valueSources() const;
    EngineState& engine() { return engine_; }
    DeviceChannel& channel() { return channel_; }
    // The file work of the fax hand-over to the converter's folder.
    void setSpoolFileOps(SpoolFileOps ops) { spoolOps_ = std::move(ops); }
    // A run is going: the engine runs one form at a time, so every print returns false now.
    bool busy() const { return running_; }
    // Each run hands the hooks it builds for its driver, bodies and special variables to
    // `catalogue`, which notes the slots left empty; nullptr: nobody checks them.
    void reportHooksTo(const core::PortCatalogue* catalogue) { catalogue_ = catalogue; }
    // A print job a run left open for the runs that follow it.
    bool jobHeld() const { return engine_.OpenJobSlot > 0; }
    // Ends the held job: printed, or dropped; the runs that follow start jobs of their own.
    void endHeldJob(bool print);
    // What the label and list dialog holds while it is there for the runs (its manual fields
    // and selection groups); empty members when it is not.
    struct DialogEntries {
        std::function<std::optional<QString>(int field)> field;
        std::function<void(int field, const QString& text)> setField;  // a running number
        std::function<int(int group)> selection;
    };
    void setDialogEntries(DialogEntries entries) { dialogEntries_ = std::move(entries); }
    // The tables a caller hands to the runs in the outside slots 85-88 (the parcel services'
    // sender, parcels, services and depots), which make 86 the runs' main table, and the record
    // count a list of them shows; an empty value: none.
    struct OutsideTables {
        std::array<db::Table*, 4> tables{};
        std::optional<int> listCount;
    };
    void setOutsideTables(OutsideTables tables) { outside_ = tables; }
    // Told whether a job is held each time that changes, for the menu that ends it.
    void setHeldJobShown(std::function<void(bool held)> shown) { heldJobShown_ = std::move(shown); }
    // Puts the article's elements back on the current article after every run.
    void setSubArticlesReload(std::function<void()> reload) { subArticles_ = std::move(reload); }
    // The runner's job the label dialog's prints run under; nullptr: they run without a job.
    void setLabelJob(LabelJob* job) { labelJob_ = job; }
    LabelJob* labelJob() const { return labelJob_; }

private:
    bool runWith(db::Table& formulare, int slot, const QString& pdfFile,
                 const std::function<bool(PrintDriver&)>& job);

    TDatenModul& dm_;
    EngineState engine_;
    DeviceChannel channel_;
    FormPorts ports_;
    ImportPorts importPorts_;
    std::function<void(FormInterpreter&)> bind_;
    std::function<db::Table*(const QString&)> moduleTables_;
    std::function<std::optional<QString>(const QString&)> arbeitszeitVariablen_;
    PausenInMeldung pausen_;
    std::function<QString(QChar)> massName_;
    std::function<QString(int)> orderText_;
    std::function<QString()> sortFolder_;
    std::function<void(db::Table&)> shopArticleExported_;
    ShopPictures shopPictures_;
    std::function<std::pair<QDate, QDate>()> statisticsPeriod_;
    QDate periodEnd_;
    LetterEntries letterEntries_;
    DunningValues dunning_;
    bool running_ = false;
    SpoolFileOps spoolOps_;
    const core::PortCatalogue* catalogue_ = nullptr;
    std::function<void(bool)> heldJobShown_;
    std::function<void()> subArticles_;
    DialogEntries dialogEntries_;
    OutsideTables outside_;
    db::Table* definitionEntry_ = nullptr;  // while a print definition's entry runs
    LabelJob* labelJob_ = nullptr;
};

// The name, margins and kind of the form `formulare` stands on, for the channel's margin check.
ChannelForm channelForm(db::Table& formulare);

// The default forms into an empty form table of the open client, into its form slots when it
// has none, and the letterhead of a client printing on blank paper; and when its tables were
// just created, the lists an invoice needs and a print definition per document kind on the PDF
// printer, named in the client's slots.
void bringDefaultForms(TDatenModul& dm);
// The same each time a client's tables open.
void installDefaultForms(TDatenModul& dm);

// The slots' devices of the running program: the current employee's printers and the slot
// names of the settings.
DeviceSources programDeviceSources(TDatenModul& dm);

}  // namespace vx::printforms
