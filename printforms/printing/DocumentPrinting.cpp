/*
 * Runs a print form from start to end on one engine state and one device channel. The print
 * methods set the engine fields for their kind of run and pass a job to runWith, which refuses
 * nested calls, selects the device, wires values, calculator, graphics and record bodies into a
 * PrintDriver and calls the job. Label and piecewise jobs call the driver repeatedly between an
 * opening and a closing call, so they share one setup. Afterwards runWith hands over fax and mail
 * text, closes the text file and resets the output mode. The default forms of a client are also
 * installed from here.
 */
#include "printforms/printing/DocumentPrinting.h"

#include "printforms/PrintEntryPoints.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/ClientDefaults.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/AnsiTextFile.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/PortCatalogue.h"
#include "core/tools/TextTools.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"
#include "printforms/DefaultForms.h"
#include "printforms/OwnCursor.h"
#include "printforms/PrintDriver.h"
#include "printforms/PrintEntryPoints.h"
#include "printforms/bodies/DocumentBodies.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/bodies/PostCalcBody.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/FormConditions.h"
#include "printforms/engine/FormularError.h"
#include "printforms/graphics/FormGraphics.h"
#include "printforms/language/CategoryRank.h"
#include "printforms/language/FormInterpreter.h"
#include "printforms/language/InterpreterHooks.h"
#include "printforms/printing/ChannelHandOver.h"
#include "printforms/printing/DocumentPaymentTerm.h"
#include "printforms/printing/FaxHandOver.h"
#include "printforms/printing/ImportBody.h"
#include "printforms/printing/ProgramSpecials.h"
#include "printforms/printing/SlotSettingsReader.h"
#include "printforms/values/CalculatorPorts.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/FormValues.h"
#include "printforms/values/ListTable.h"
#include "printforms/values/ProgramValues.h"
#include "printforms/values/SortTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <memory>
#include <utility>

namespace vx::printforms {

namespace {

GraphicsSources graphicsSources(const TDatenModul& dm) {
    GraphicsSources g;
    g.dataFolder = dm.Datenpfad;
    g.programFolder = os::programFolder();
    if (const core::ClientSettings* cs = core::clientSettings())
        if (!cs->Mandant.BarcodeChar.isNull())
            g.barcodePrefix = cs->Mandant.BarcodeChar;
    // The client number is filled in when ZeitGlobal is on; otherwise the field keeps its initial
    // value.
    if (core::switches().System.ZeitGlobal)
        g.clientNumber = QString::number(core::toolsGlobals().CurrentMandantID);
    return g;
}

// The bodies receive the data module's own cursors, not copies. A body that moves one of them
// moves it for everything else that reads the data module, which is why places that must not
// disturb a position use ownCursor instead.
DocumentTables documentTables(TDatenModul& dm) {
    DocumentTables t;
    t.belege = dm.TBelege;
    t.positionen = dm.TBelegPositionen;
    t.belegeLink = dm.TBelegeLink;
    t.belegPosLink = dm.TBelegPosLink;
    t.bankverbindungen = dm.TBankverbindungen;
    t.zahlungsbedingungen = dm.TZahlungsbedingungen;
    t.lieferbedingungen = dm.TLieferbedingungen;
    t.adressenLink = dm.TAdressenLink;
    t.artikelLink = dm.TArtikelLink;
    return t;
}

ListTables listTables(TDatenModul& dm) {
    ListTables t;
    t.belege = dm.TBelege;
    t.belegeLink = dm.TBelegeLink;
    t.adressenLink = dm.TAdressenLink;
    t.zusatzadressen = dm.TZusatzadressen;
    t.opMahn = dm.TOPMahn;
    t.zahlungenMahn = dm.TZahlungenMahn;
    t.offenePosten = dm.TOffenePosten;
    t.offenePostenZahlungen = dm.TOffenePostenZahlungen;
    t.zahlungen = dm.TZahlungen;
    t.zahlungBuchungen = dm.TZahlungBuchungen;
    t.positionen = dm.TBelegPositionen;
    t.zeiterfassung = dm.TZeiterfassung;
    t.artikel = dm.TArtikel;
    t.artikelUmsatz = dm.TArtikelUmsatzBook;
    return t;
}

// The names of the first file-output line: the text up to the first ";", the one up to the
// next and the rest.
struct FileOutputParts {
    QString first, second, third;
    // Tells a line with one name from a line that has a semicolon: "{WXa}" and "{WXa;}" both give
    // "a" as the first name, but the second one sets this flag. The fax spool file depends on it.
    bool separated = false;
};

// The first line that starts with "{WX" decides and later ones are ignored. "{WXtxt; ctl ;x;y}"
// gives "txt", "ctl" and "x"; a fourth part is dropped. A form without such a line gives three
// empty names.
FileOutputParts fileOutputParts(const QString& formText) {
    FileOutputParts p;
    for (const QString& line : formText.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("{WX")))
            continue;
        // Trimming also removes the carriage return that splitting at the line feed leaves on text
        // with Windows line ends.
        QString rest = line.mid(3).trimmed();
        if (const qsizetype close = rest.indexOf(u'}'); close >= 0)
            rest.remove(close, 1);
        const QStringList parts = rest.split(u';');
        p.separated = parts.size() > 1;
        p.first = parts.value(0).trimmed();
        p.second = parts.value(1).trimmed();
        p.third = parts.value(2).trimmed();
        break;
    }
    return p;
}

// Page feeds are none and the lines go into a text: the control area of a file-output line.
class TextCollector final : public OutputHandOver {
public:
    bool pageFeed(FormState&) override { return true; }
    void writeText(FormState&, const QString& text) override { collected += text; }
    void endTextLine(FormState&) override { collected += QStringLiteral("\r\n"); }
    QString collected;
};

// Runs the form's control area through the same interpreter, with the output port turned to a
// local collector, and returns the lines as one text with CRLF line ends. Variables and tables are
// those of the run, so it has to be called while the run's state still exists.
QString controlText(FormState& state, FormInterpreter& in) {
    TextCollector collector;
    OutputHandOver* output = std::exchange(state.ports.output, &collector);
    const bool textFile = std::exchange(state.engine.TextFileMode, true);
    const QStringList lines = in.areas().controlArea();
    in.lines().runLines(TextKind::Formular, lines, 0, int(lines.size()));
    // Both values go back before the function returns. A port left on the collector would point to
    // an object that ends with this function.
    state.engine.TextFileMode = textFile;
    state.ports.output = output;
    return collector.collected;
}

// Whether category `a` ranks above `b` by their paths; a path that does not parse is the
// form's error.
bool categoryRanksAbove(db::Table& categories, int a, int b, EngineState& engine) {
    // An empty lookup gives a null value, so a category that does not exist is treated like one
    // without a path and does not rank above another.
    const auto field = [&categories](int category, const char* name) {
        const QVariantList v =
            categories.lookup(QStringLiteral("ID"), {category}, QString::fromLatin1(name));
        return v.isEmpty() ? QVariant() : v.first();
    };
    const QVariant pathA = field(a, "Pfad");
    const QVariant pathB = field(b, "Pfad");
    if (pathA.isNull() || pathB.isNull())
        return false;
    QString error;
    const std::optional<bool> above = HoeherePrioritaet(
        pathA.toString(), pathB.toString(), field(a, "Tiefe").toInt(), field(b, "Tiefe").toInt(),
        [&field](int category) -> std::optional<int> {
            const QVariant v = field(category, "Preference");
            // A category without a preference is passed on as nullopt and not as 0, so the
            // comparison can tell the two apart.
            return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        },
        &error);
    if (!above)
        FormularError(engine, error, {}, true);
    // A comparison that failed has been reported by now and counts as "not above".
    return above.value_or(false);
}

}  // namespace

ChannelForm channelForm(db::Table& f) {
    const auto real = [&f](const char* name) {
        return f.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    ChannelForm c;
    c.name = f.fieldByName(QStringLiteral("Bezeichnung")).asString();
    c.margins = {real("RandOben"), real("RandUnten"), real("RandLinks"), real("RandRechts")};
    c.label = f.fieldByName(QStringLiteral("TypID")).asInteger() == 4;
    c.directPrint = f.fieldByName(QStringLiteral("DirectPrint")).asInteger() != 0;
    // Both conditions are needed: form type 1 and file output 1. The flag is read again at the end
    // of runWith, where it lets the channel stay set for the next document of a batch.
    c.documentExport = f.fieldByName(QStringLiteral("TypID")).asInteger() == 1 &&
                       f.fieldByName(QStringLiteral("DateiAusgabe")).asInteger() == 1;
    return c;
}

// Works in two separate steps, each with its own try block, so a failure while creating the forms
// is reported and the print definitions are still attempted. Within a step the order counts: the
// forms or definitions are created first, and then the client record is pointed at them.
void bringDefaultForms(TDatenModul& dm) {
    try {
        createDefaultForms(*dm.TFormulare);
        // The client record is read again when the assignment reports success, and then only in
        // Browse state, so that a record being edited is not reloaded under the user.
        if (assignDefaultForms(*dm.TMandanten, *dm.TFormulare, dm.Mandant.ID) &&
            dm.TMandanten->isOpen() && dm.TMandanten->state() == db::State::Browse)
            dm.TMandanten->refreshRecord();
        fillBlankoForms(*dm.TMandanten, *dm.TFormulare, dm.Mandant.ID);
    } catch (const std::exception& e) {
        // The client works without them; the forms can be written in the designer.
        core::ReportError(QStringLiteral("installDefaultForms"), QStringLiteral("Formulare"),
                          QString::fromLocal8Bit(e.what()), true);
    }
    // A client whose tables were just created gets what an invoice needs, once.
    try {
        core::createClientDefaults(dm);
        if (core::neuAngelegt(dm, *dm.TDruck)) {
            createDefaultPrintDefinitions(*dm.TDruck, *dm.TDruckPositionen);
            // The three results are kept in variables of their own so that all three assignments
            // run. Joined directly with "||", the first success would skip the others.
            const bool druck =
                assignDefaultPrintDefinitions(*dm.TMandanten, *dm.TDruck, dm.Mandant.ID);
            const bool mahnung = assignDefaultDunningForms(*dm.TMandanten, *dm.TFormulare,
                                                           *dm.TDruck, dm.Mandant.ID);
            const bool auszug = assignDefaultStatementForm(*dm.TMandanten, *dm.TFormulare,
                                                           *dm.TDruck, dm.Mandant.ID);
            if ((druck || mahnung || auszug) && dm.TMandanten->isOpen() &&
                dm.TMandanten->state() == db::State::Browse)
                dm.TMandanten->refreshRecord();
            // These two cursors were open while the definitions were written; the refresh brings
            // the new records into view, again only in Browse state.
            for (db::Table* t : {dm.TDruck, dm.TDruckPositionen})
                if (t->isOpen() && t->state() == db::State::Browse)
                    t->refresh();
        }
    } catch (const std::exception& e) {
        // Each of them can be entered in its list.
        core::ReportError(QStringLiteral("installDefaultForms"), QStringLiteral("Vorgaben"),
                          QString::fromLocal8Bit(e.what()), true);
    }
}

// Sets the callback and creates nothing yet: the forms are brought when the data module reports
// its client tables as opened.
void installDefaultForms(TDatenModul& dm) {
    dm.hooks().clientTablesOpened = [&dm] { bringDefaultForms(dm); };
}

// The slot settings and the mail folder are read each time the channel asks, so a changed setting
// counts from the next request on. Without loaded program settings the printer names, the export
// printer and the mail folder are empty.
DeviceSources programDeviceSources(TDatenModul& dm) {
    DeviceSources s;
    s.slots = [&dm] {
        const TDatenModulIni* ini = DatenModulIni();
        return readSlotSettings(*dm.TBenutzer, core::toolsGlobals().CurrentUserID,
                                ini ? ini->Drucker.Name : std::array<QString, 8>{},
                                ini ? ini->Belege.ExportPrinter : QString());
    };
    s.mailFolder = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return ini ? ini->Kuvertix.Verzeichnis : QString();
    };
    return s;
}

DocumentPrinting::DocumentPrinting(TDatenModul& dm, DeviceSources sources)
    : dm_(dm), channel_(std::move(sources)) {}

// The folder from the callback is used when it is not empty and exists or can be created. In the
// other cases the sort table goes into the data folder.
QString DocumentPrinting::sortTableFolder() const {
    const QString own = sortFolder_ ? sortFolder_() : QString();
    if (!own.isEmpty() && QDir().mkpath(own))
        return own;
    return dm_.Datenpfad;
}

// The user's number is part of the name, so that two users who share a folder do not write into
// the same table: user 7 gets "User7List".
QString DocumentPrinting::sortTableName() const {
    return QStringLiteral("User%1List").arg(core::toolsGlobals().CurrentUserID);
}

// Starts from the program's sources and lays over them what the windows have set. When module
// tables are available, the old lookup functions are copied into the new lambdas and asked first;
// a module is consulted when the program has no answer.
ValueSources DocumentPrinting::valueSources() const {
    ValueSources s = programValueSources(dm_);
    s.dialogField = dialogEntries_.field;
    s.dialogSelection = dialogEntries_.selection;
    s.arbeitszeitVariable = arbeitszeitVariablen_;
    s.orderText = orderText_;
    if (!moduleTables_)
        return s;
    // A module counts as present while it hands out its table.
    s.table = [table = s.table, modules = moduleTables_](const QString& component) {
        db::Table* t = table ? table(component) : nullptr;
        return t ? t : modules(component);
    };
    // A module's table counts as present only if its descriptor asks for a module and the module
    // hands the table out at this moment.
    s.present = [present = s.present, modules = moduleTables_](const TableDescriptor& d) {
        return (present && present(d)) ||
               (d.need == TableNeed::Module && modules(QString::fromLatin1(d.component)));
    };
    return s;
}

bool DocumentPrinting::PrintBeleg(int slot, const QString& pdfFile) {
    // A null form means that belegFormular has already shown its message, so nothing more is
    // reported here. The cursor is owned by this method and lives until the print has returned.
    const std::unique_ptr<db::Table> form = belegFormular();
    return form && PrintFormular(*form, slot, pdfFile);
}

std::unique_ptr<db::Table> DocumentPrinting::belegFormular() {
    db::Table& beleg = *dm_.TBelege;
    const int kind = beleg.fieldByName(QStringLiteral("ArtID")).asInteger();
    QString key;
    // The kind selects the column of the client record: kind 3 reads "Formular3". A kind outside 1
    // to 13, a missing client record and an empty column all leave the key empty and end in the
    // same message.
    if (kind >= 1 && kind <= 13) {
        const QVariantList slotValue = dm_.TMandanten->lookup(
            QStringLiteral("ID"), {dm_.Mandant.ID}, QStringLiteral("Formular%1").arg(kind));
        if (!slotValue.isEmpty())
            key = slotValue.first().toString();
    }
    if (key.isEmpty()) {
        ui::showError(QStringLiteral("Für diese Belegart ist kein Formular hinterlegt!"));
        return nullptr;
    }
    // A cursor of its own: the designer's and the lists' form cursor stays where it is.
    std::unique_ptr<db::Table> form = ownCursor(*dm_.TFormulare);
    if (!form->locate(QStringLiteral("IDa"), {key})) {
        ui::showError(QStringLiteral("Formular \"") + key + QStringLiteral("\" nicht gefunden!"));
        return nullptr;
    }
    return form;
}

// Prints the whole form with one driver call. The driver's result alone is not enough: the channel
// may have noted a failed job, so both are checked.
bool DocumentPrinting::PrintFormular(db::Table& formulare, int slot, const QString& pdfFile) {
    return runWith(formulare, slot, pdfFile, [this, slot](PrintDriver& driver) {
        return driver.PrintFormular(slot, false) && !channel_.lastJobFailed();
    });
}

bool DocumentPrinting::PrintDefinitionEntry(db::Table& formulare, int slot, db::Table& entry) {
    // The entry is remembered for the length of the run because the special variables 51 to 53 and
    // the orientation hook read it. The guard clears the pointer on every way out, so the caller's
    // cursor is not used after the call.
    definitionEntry_ = &entry;
    const auto done = qScopeGuard([this] { definitionEntry_ = nullptr; });
    return runWith(formulare, slot, {}, [this, slot](PrintDriver& driver) {
        return driver.PrintFormular(slot, false, true) && !channel_.lastJobFailed();
    });
}

bool DocumentPrinting::PrintListe(db::Table& formulare, int tableNumber, int slot,
                                  const QString& pdfFile) {
    // The table number has to be set before the run starts, since the bodies and the special
    // variables read it from the engine.
    engine_.FormTableNumber = tableNumber;
    const bool printed = PrintFormular(formulare, slot, pdfFile);
    // Starting at the current record and the reverse order apply to one print. They are taken back
    // whether or not it succeeded, so that the next list starts at its beginning again.
    engine_.StartAtCurrent = false;
    engine_.ReverseOrder = false;
    return printed;
}

bool DocumentPrinting::ImportFormular(db::Table& formulare) {
    // The import runs through the same path as a print. Import mode makes page feeds do nothing,
    // and it is switched off again afterwards so that the next run prints.
    engine_.ImportMode = true;
    engine_.FormTableNumber = formulare.fieldByName(QStringLiteral("TabellenNummer")).asInteger();
    // The PDF slot only lends its metrics: an import starts no job.
    const bool imported = PrintFormular(formulare, 8);
    engine_.ImportMode = false;
    return imported;
}

// Prints labels as one job on the driver's three calls: the slot number opens the job, 0 prints a
// label and -1 closes it. Where the records come from is decided by the first of these that is
// given: quantities, picked bookmarks, the current record alone, and last the whole table
// backwards or forwards.
bool DocumentPrinting::PrintEtiketten(db::Table& formulare, db::Table& records,
                                      const LabelRun& labels, int slot, const QString& pdfFile) {
    engine_.FormTableNumber = formulare.fieldByName(QStringLiteral("TabellenNummer")).asInteger();
    return runWith(formulare, slot, pdfFile, [&](PrintDriver& driver) {
        if (!driver.PrintFormular(slot, true))
            return false;
        // The first label goes to the place asked for; one beyond the sheet starts a new one.
        engine_.Labels.nextPosition = std::max(1, labels.start);
        // One flag stops the whole run. It turns false when a label fails or the callback says
        // Stop, and the loops below test it before they go on.
        bool running = true;
        const auto printRecord = [&] {
            using Step = LabelRun::Step;
            const Step step = labels.beforeRecord ? labels.beforeRecord() : Step::Print;
            // A step that is neither Print nor Stop leaves out this record and lets the run go on
            // with the next one.
            if (step != Step::Print) {
                running = step != Step::Stop;
                return;
            }
            // With 3 copies the record is printed three times in a row, and a failure on the
            // second leaves out the third. With 0 copies the record is passed over.
            for (int i = 0; running && i < labels.copies; ++i)
                running = driver.PrintFormular(0, true);
        };
        // Here the callback drives the run and passes a quantity for each label. The quantity is
        // put into the engine first because special variable 1 reads it while the label prints.
        // The returned flag tells the callback whether to go on.
        if (labels.quantities) {
            labels.quantities([&](double quantity) {
                engine_.Labels.recordValue = quantity;
                running = running && driver.PrintFormular(0, true);
                return running;
            });
            // Cleared so that a later run on the same engine does not print the last quantity of
            // this one.
            engine_.Labels.recordValue.reset();
        } else if (!labels.picked.empty()) {
            // A bookmark whose record can no longer be reached is skipped without ending the run.
            for (const db::Bookmark& mark : labels.picked)
                if (running && records.bookmarkValid(mark) && records.gotoBookmark(mark))
                    printRecord();
        } else if (labels.currentOnly)
            printRecord();
        else if (engine_.ReverseOrder)
            // "rückwärts": the last record's label comes first.
            for (records.last(); running && !records.bof(); records.prior())
                printRecord();
        else
            for (records.first(); running && !records.eof(); records.next())
                printRecord();
        engine_.ReverseOrder = false;
        // The job is closed also after a stop: what was printed so far is discarded there.
        const bool closed = driver.PrintFormular(-1, true);
        return running && closed && !channel_.lastJobFailed();
    });
}

// Opens a job, lets the caller print pieces into it and closes it. The caller's function receives
// a callback that prints one piece and returns whether to continue. After the first failure the
// callback returns false without calling the driver again.
bool DocumentPrinting::PrintStueckweise(
    db::Table& formulare, int slot,
    const std::function<void(const std::function<bool()>& piece)>& pieces, const QString& pdfFile) {
    engine_.FormTableNumber = formulare.fieldByName(QStringLiteral("TabellenNummer")).asInteger();
    return runWith(formulare, slot, pdfFile, [&](PrintDriver& driver) {
        if (!driver.PrintFormular(slot, true)) {
            // A failed opening may still have left a run going. It is closed here, while Running
            // tells that there is something to close.
            if (engine_.Running)
                driver.PrintFormular(-1, true);
            return false;
        }
        bool running = true;
        try {
            pieces([&] { return running = running && driver.PrintFormular(0, true); });
        } catch (...) {
            // An exception from the caller's function must not leave the job open, so it is closed
            // before the exception is passed on.
            driver.PrintFormular(-1, true);
            throw;
        }
        const bool closed = driver.PrintFormular(-1, true);
        return running && closed && !channel_.lastJobFailed();
    });
}

// Builds the objects of one run as locals, calls the job with the driver and finishes the output.
// The lambdas below capture many of these locals by reference, which holds because the driver does
// its work before this method returns. A false result may mean a run already in progress, a device
// that could not be selected, or a failed job or hand-over.
bool DocumentPrinting::runWith(db::Table& formulare, int slot, const QString& pdfFile,
                               const std::function<bool(PrintDriver&)>& job) {
    // A caller reached from inside a run (the message loop turns between records) must wait.
    if (running_)
        return false;
    // Set after the check above and cleared by the guard, so every later return and every
    // exception frees the object for the next run.
    running_ = true;
    const auto done = qScopeGuard([this] { running_ = false; });
    EngineState& e = engine_;
    // Slot 8 stands for PDF whatever mode the caller had set; other slots leave the mode as it is.
    if (slot == 8)
        e.Ausgabe = AusgabeModus::Pdf;
    channel_.setPdfFile(pdfFile);
    channel_.clearLastJob();
    ChannelForm form = channelForm(formulare);
    const FileOutputParts names =
        fileOutputParts(formulare.fieldByName(QStringLiteral("Formular")).asString());
    // The spool file takes its name from the first part only when the line has a semicolon.
    if (e.Ausgabe == AusgabeModus::Fax && names.separated)
        form.spoolFile = names.first;
    if (e.Ausgabe == AusgabeModus::Kuvertix && e.TextFileMode) {
        // For "{WXtxt;ctl}" the lines go to a "txt" file and the control area to a "ctl" file. For
        // "{WXtxt;txt}" the control extension stays empty, which later makes the control area
        // follow the lines in the same file.
        form.mailExtension = names.first;
        form.controlExtension = names.second == names.first ? QString() : names.second;
    }
    // The article export writes its categories and pictures beside the articles.
    if (formulare.fieldByName(QStringLiteral("TypID")).asInteger() == 24)
        if (const TDatenModulIni* ini = DatenModulIni())
            form.sideFiles = {ini->WebShop.ExArtKatFile, ini->WebShop.ExArtPicFile};
    channel_.setForm(form);
    // The run measures on the slot's device from its first line on.
    if (!channel_.select(e, slot)) {
        // No run took place, but the mode goes back to printer, so that a failed PDF print does
        // not make the next run a PDF as well.
        e.Ausgabe = AusgabeModus::Drucker;
        return false;
    }
    RunState unbound;
    FormState state(e, unbound, *channel_.device());
    // The ports set from outside are copied into this run's state. The defaults further down fill
    // the gaps in the copy, so no pointer to a local object stays behind in ports_.
    state.ports = ports_;
    FormConditions conditions;
    if (!state.ports.conditions)
        state.ports.conditions = &conditions;
    // The variables live for the job: its pieces share them.
    FormCalculator calculations;
    // The calculator's settings are tied to the "Formulare" folder below the data path and to this
    // form's key.
    calculations.ini().setUp(dm_.Datenpfad + QStringLiteral("Formulare"),
                             formulare.fieldByName(QStringLiteral("IDa")).asString());
    if (!state.ports.calculations)
        state.ports.calculations = &calculations;
    FormInterpreter in(state);
    // The program's values and text layer, unless a port was put in their place.
    FormValues values(valueSources());
    values.sources().form = &formulare;
    bool outside = false;
    // The outside tables take the numbers from 85 upwards by their place: the first becomes table
    // 85, the second 86. Empty places are left out and keep their number free.
    for (int i = 0; i < int(outside_.tables.size()); ++i)
        if (db::Table* t = outside_.tables[std::size_t(i)]) {
            values.sources().engineTables.insert(85 + i, t);
            outside = true;
        }
    // A run with at least one outside table is made to walk table 86, whatever number the caller
    // had set.
    if (outside)
        e.FormTableNumber = 86;
    const auto markOutside = [this](RunState& run) {
        for (int i = 0; i < int(outside_.tables.size()); ++i)
            if (outside_.tables[std::size_t(i)])
                run.markUsed(85 + i);
    };
    // The order status's second cursor on the documents, the run's table 97 while it lasts.
    std::unique_ptr<db::Table> followUps;
    // Names are resolved in a fixed order: the order status's second cursor while it exists, then
    // the dunning letter's tables, then the sources set up before. The previous function is copied
    // into the lambda, and followUps is captured by reference because its cursor is created during
    // the run.
    values.sources().table = [this, table = values.sources().table,
                              &followUps](const QString& component) -> db::Table* {
        if (followUps && component == u"TCreate")
            return followUps.get();
        if (dunning_.table)
            if (db::Table* letter = dunning_.table(component))
                return letter;
        return table ? table(component) : nullptr;
    };
    // Assignments and special variables go to the calculator the conditions use.
    // A sorted print collects into its own temporary table, which goes with the run however
    // the run ends.
    SortTable sortTable(*dm_.database(), sortTableFolder(), sortTableName());
    // Filled by the bindList hook during the run and read by the sort table's callback below, so
    // both refer to the same variable.
    db::Table* listTable = nullptr;
    values.formTables().setSortTable(&sortTable, [this, &listTable, &values](FormState& s) {
        // The form type decides which table a sorted print goes through. Types not listed get no
        // table from here.
        switch (s.form.typ) {
            case 3:
            case 20:
                // The list body's table, else the one the form's "O" command named.
                return listTable ? listTable : values.run().listTable;
            case 23:
                return dm_.TArtikel;
            case 30:
                return dm_.TBelegeLink;
            default:
                // The cast keeps the lambda's return type the same in all branches; a bare nullptr
                // would have a type of its own and not compile.
                return static_cast<db::Table*>(nullptr);
        }
    });
    // Uses the calculator in the port, which may be one set from outside and need not be the local
    // one created above.
    CalculatorPorts calculatorPorts(*state.ports.calculations);
    calculatorPorts.install(values.sources());
    // The letter salutation is read from the document; the cash-book list's caption is not.
    SpecialVariableHooks& specials = state.ports.calculations->specials().hooks();
    if (!specials.external)
        specials.external = [this, &values](FormState& s, int number,
                                            int type) -> std::optional<QString> {
            // Table 47 is left out here, so number 20 falls through all the tests below to the
            // dunning callback at the end.
            if (number == 20 && s.engine.FormTableNumber != 47)
                return values.letterSalutation();
            // The number of records of a list of the outside tables.
            if (number == 3 && outside_.listCount)
                return QString::number(*outside_.listCount);
            if (number == 1 && type == 4 && s.engine.Labels.recordValue)
                return core::FormatNumber(*s.engine.Labels.recordValue, 2, false, true);
            // The label and list dialog's fields 1-5, as the form's manual fields read them.
            if (number >= 25 && number <= 29) {
                // The variables 25 to 29 map to the dialog fields 1 to 5: number 27 reads field 3.
                // Without a dialog there is no value.
                const auto& field = values.sources().dialogField;
                return field ? field(number - 24) : std::nullopt;
            }
            // Whether the document has an address of its own.
            if (number == 35) {
                // Looked up on a separate cursor, so the current record of TBelegAdressen does not
                // move. Group and ID together identify the document.
                const std::unique_ptr<db::Table> addresses = ownCursor(*dm_.TBelegAdressen);
                const bool own =
                    addresses->locate(QStringLiteral("BelegGruppeID;BelegID"),
                                      {dm_.TBelege->fieldByName(QStringLiteral("GruppeID")).value(),
                                       dm_.TBelege->fieldByName(QStringLiteral("ID")).value()});
                return own ? QStringLiteral("1") : QStringLiteral("0");
            }
            // Whether the labels stand for the article window's lots; the services settlement
            // (14) reads its own records.
            if (number == 37 && type != 7 && type != 14)
                return s.engine.LotLabels ? QStringLiteral("1") : QStringLiteral("0");
            // A post-calculation's time record by bit 7 of its status.
            if (number == 37 && type == 7) {
                db::Table* times = dm_.TZeiterfassung;
                if (!times || !times->isOpen() || times->isEmpty())
                    return std::nullopt;
                // The record read is the one the time table stands on at this moment, so the
                // answer changes as the body moves through the records.
                const int status = times->fieldByName(QStringLiteral("Status")).asInteger();
                return core::IsBitSet(quint32(status), 7) ? QStringLiteral("T")
                                                          : QStringLiteral("S");
            }
            // The breaks inside the time record the run stands on, as its body found them.
            if (number == 10 && (type == 7 || type == 14)) {
                // The minutes count only when the switch is on and a break source is set. A
                // missing value, 0 or a negative number gives an empty text, not "0".
                const std::optional<int> minutes =
                    core::switches().System.AnAbMelden && pausen_.zuletzt ? pausen_.zuletzt()
                                                                          : std::nullopt;
                return minutes && *minutes > 0 ? core::MinutesToText(*minutes) : QString();
            }
            // The print texts of the print definition's entry, on a fax or PDF only when the
            // entry prints there.
            if (number >= 51 && number <= 53) {
                // During a definition run the entry handed to PrintDefinitionEntry is used;
                // otherwise it is the entry TDruckPositionen stands on.
                db::Table& entry = definitionEntry_ ? *definitionEntry_ : *dm_.TDruckPositionen;
                if (!entry.isOpen() || entry.isEmpty())
                    return std::nullopt;
                const int slot = entry.fieldByName(QStringLiteral("Drucker")).asInteger();
                // Slots 9 and 8 are those of fax and PDF. The texts of an entry for slot 3
                // therefore appear on paper and are left out when the same document goes out as a
                // fax or PDF. Number 52 reads "Drucktext2".
                if ((s.engine.Ausgabe == AusgabeModus::Fax && slot != 9) ||
                    (s.engine.Ausgabe == AusgabeModus::Pdf && slot != 8))
                    return std::nullopt;
                return entry.fieldByName(QStringLiteral("Drucktext%1").arg(number - 50)).asString();
            }
            if (number == -1)
                return stockTakingDateText(dm_);
            if (number == 60) {
                if (!dm_.TBaugruppen || !dm_.TArtikelLink)
                    return std::nullopt;
                return firstComponent(dm_.TArtikel, *dm_.TBaugruppen, *dm_.TArtikelLink);
            }
            // The article turnover and the web-shop export read the current article.
            if ((number == 2 || number == 3) && (type == 23 || type == 24)) {
                db::Table* article = dm_.TArtikel;
                const TDatenModulIni* ini = DatenModulIni();
                // This text comes from the program settings and needs no article, so it is
                // answered before the check for a current article.
                if (number == 3 && type == 24)
                    return ini ? ini->WebShop.PseudoArtikelAdd : QString();
                if (!article || article->isEmpty())
                    return std::nullopt;
                if (number == 3)
                    return article->fieldByName(QStringLiteral("IDa")).asString();
                // Number 2 is answered here for type 24 alone. For type 23 it leaves this block
                // and ends at the dunning callback.
                if (type == 24)
                    return actionPriceValid(*article) ? QStringLiteral("1") : QStringLiteral("0");
            }
            // The period wins over the dunning text below, which has the same number. If no period
            // function is set, a form of type 23 goes on to that test.
            if (number == 36 && type == 23 && statisticsPeriod_) {
                const auto [from, to] = statisticsPeriod_();
                return monthRangeText(from, to);
            }
            if (number == 36 && type != 14) {
                db::Table* items =
                    dunning_.table ? dunning_.table(QStringLiteral("TOffenePosten")) : nullptr;
                int missing = 0;
                // The function reports an address it could not find through its last argument; a
                // number other than 0 becomes a form error, and the text is returned all the same.
                std::optional<QString> text = dunningText(*dm_.TAdressen, items, missing);
                if (missing)
                    FormularError(s.engine, QStringLiteral("Adresse nicht gefunden"),
                                  QString::number(missing), true);
                return text;
            }
            // The total distribution counts its positions.
            if (number == 13 && type == 15) {
                // A missing or closed table 91 counts as 0 positions.
                db::Table* positions = tableOfNumber(values.sources(), 91);
                return QString::number(positions && positions->isOpen() ? positions->recordCount()
                                                                        : 0);
            }
            // Numbers that no test above has answered go to the dunning callback; without one the
            // variable has no value.
            return dunning_.special ? dunning_.special(number) : std::nullopt;
        };
    // This hook and the two after it are defaults: a function already set on the calculator stays
    // in place.
    if (!specials.paymentTerm)
        specials.paymentTerm = [this](FormState& s) { return documentPaymentTerm(dm_, s); };
    if (!specials.clientDecimals)
        specials.clientDecimals = [this] { return dm_.Mandant.NachKommaWaehrung; };
    if (!specials.documentName)
        specials.documentName = [this](bool kind, bool printed) {
            db::Table& beleg = *dm_.TBelege;
            if (!kind)
                return documents::BelegGruppeName(
                    beleg.fieldByName(QStringLiteral("GruppeID")).asInteger());
            const int art = beleg.fieldByName(QStringLiteral("ArtID")).asInteger();
            // Two kinds have a longer name on paper than in the program: 2 prints as
            // "Auftragsbestätigung" and 12 as "Eingangslieferschein". Other kinds use the same
            // name in both places.
            if (printed && art == 2)
                return QStringLiteral("Auftragsbestätigung");
            if (printed && art == 12)
                return QStringLiteral("Eingangslieferschein");
            return documents::BelegArtIDName(art);
        };
    // The values object is bound to the interpreter first and then offered for three ports:
    // values, text and tables. Each port is taken only if it is still free.
    values.bind(in);
    if (!state.ports.values)
        state.ports.values = &values;
    if (!state.ports.text)
        state.ports.text = &values;
    if (!state.ports.tables)
        state.ports.tables = &values.tables();
    GraphicsSources quellen = graphicsSources(dm_);
    quellen.massName = massName_;
    FormGraphics graphics(in, quellen);
    if (!state.ports.graphics)
        state.ports.graphics = &graphics;
    // Page feeds, printer changes and text-file lines reach the channel.
    ChannelHandOver output(channel_, [&in](FormState&) { in.page().setUpGeometry(); });
    if (!state.ports.output)
        state.ports.output = &output;
    // Called after the ports have been filled, so the callback meets an interpreter that is fully
    // connected and can still change it before the driver is built.
    if (bind_)
        bind_(in);
    DriverHooks hooks;
    // Fills the hooks with the interpreter's functions. This has to come before the lines below,
    // which copy some of these functions in order to wrap them or share them with the bodies.
    installInterpreter(hooks, in);
    hooks.showOpenJob = [this] {
        if (heldJobShown_)
            heldJobShown_(true);
    };
    hooks.reloadSubArticles = subArticles_;
    // The interpreter's own function is copied and called first; the client's tables and the
    // outside tables are then marked on the run. The setBereiche hook repeats the marking after
    // setting the areas.
    hooks.prepareRun = [this, prepare = hooks.prepareRun, markOutside](BodyContext& c) {
        prepare(c);
        markClientTables(c.run, dm_);
        markOutside(c.run);
    };
    hooks.setBereiche = [this, areas = hooks.setBereiche, markOutside](BodyContext& c) {
        areas(c);
        markClientTables(c.run, dm_);
        markOutside(c.run);
    };
    // The entry of the print definition being run may ask for the other orientation.
    hooks.andereAusrichtung = [this] {
        return definitionEntry_ &&
               definitionEntry_->fieldByName(QStringLiteral("AndereAusrichtung")).asBoolean();
    };
    // A label's running number counts on in the label dialog's field it was typed into.
    hooks.labelFieldText = dialogEntries_.field;
    hooks.setLabelFieldText = dialogEntries_.setField;
    db::Table* positions = dm_.TBelegPositionen;
    hooks.belegHatPositionen = [positions] { return positions && !positions->isEmpty(); };
    // Collects the parts of the job title when the driver asks for them. The dunning ID is added
    // only while TOPMahn is open and has records.
    hooks.titleData = [this] {
        JobTitleData d;
        d.edition = core::switches().EditionName;
        db::Table& beleg = *dm_.TBelege;
        d.belegBuchstabe =
            documents::BelegArtBuchstabe(beleg.fieldByName(QStringLiteral("GruppeID")).asInteger());
        d.belegId = beleg.fieldByName(QStringLiteral("ID")).asString();
        if (db::Table* items = dm_.TOPMahn; items && items->isOpen() && !items->isEmpty())
            d.mahnId = items->fieldByName(QStringLiteral("ID")).asString();
        return d;
    };
    DocumentBodyHooks bodyHooks;
    bodyHooks.printArea = hooks.printArea;
    // Resets the first layer's tab stops and the collected text, so that the text of one record is
    // not carried into the sort text of the next.
    bodyHooks.recordReset = [&state](BodyContext&) {
        TabSet& tabs = state.layers[0].tabs;
        tabs.count = 0;
        tabs.capture = false;
        state.importCollection.clear();
    };
    bodyHooks.waehrungsDruck = [] {
        const TDatenModulIni* ini = DatenModulIni();
        // Without loaded settings the currency print is treated as 0.
        return ini ? ini->System.WaehrungsDruck : 0;
    };
    bodyHooks.clientCountry = [this] { return dm_.Mandant.LandIDa; };
    // With assemblies in documents an element position prints as one.
    bodyHooks.assemblies = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return ini && ini->Belege.Baugruppe > 0;
    };
    BodyRegistry bodies;
    addDocumentBodies(bodies, documentTables(dm_), bodyHooks);
    ListBodyHooks listHooks;
    listHooks.printArea = hooks.printArea;
    listHooks.recordReset = bodyHooks.recordReset;
    listHooks.waehrungsDruck = bodyHooks.waehrungsDruck;
    listHooks.clientCountry = bodyHooks.clientCountry;
    // Besides returning the table, this stores it in listTable, from which the sort table learns
    // what records it has to find again.
    listHooks.bindList = [&values, &listTable](BodyContext& c, int number) {
        listTable = BindTable(c.engine, c.run, values.sources(), number);
        return listTable;
    };
    // A report's table comes from its definition: a table number, or the report table opened
    // on the file the definition names.
    listHooks.reportTable = [&state, &values](BodyContext&, const QString& definition) {
        // The definition is resolved into the run's list table; null tells the body that no table
        // could be set.
        return SetListTable(state, values.run(), definition) ? values.run().listTable : nullptr;
    };
    listHooks.printSubLists = [&in](BodyContext&) { in.areas().PrintUnterlisten(); };
    // The address and contact person of each mark a list or a label prints.
    const auto locateRelated = [&values](BodyContext& c, int number) {
        // A number without a table is passed over and no record is located.
        if (db::Table* t = tableOfNumber(values.sources(), number))
            LocateUnterlisteSatz(c.run, values.sources(), *t, number, c.engine.FormTableNumber);
    };
    listHooks.locateSubListRecord = locateRelated;
    // Labels use the same search, with the form's own table number in place of a sub list's.
    hooks.locateRecord = [locateRelated](BodyContext& c) {
        locateRelated(c, c.engine.FormTableNumber);
    };
    // A sorted print goes through three states. While Collecting, each record's text is written to
    // the sort table; sortWalk.first changes to SortedPass and the collected records are walked in
    // order; clearSort sets the state back to None.
    listHooks.collecting = [&state](BodyContext&) { return state.sort == SortState::Collecting; };
    listHooks.printSorted = [&in](BodyContext&) { in.areas().PrintSortiert(); };
    // The collected text of a record is its sort text; the statistics bodies walk the table
    // themselves, each record with the first else of its sort block pending.
    listHooks.writeSortRecord = [&state, &sortTable](BodyContext& c) {
        sortTable.write(c.engine, state.importCollection);
    };
    listHooks.sortWalk.first = [&state, &sortTable] {
        state.sort = SortState::SortedPass;
        return sortTable.first();
    };
    listHooks.sortWalk.next = [&sortTable] { return sortTable.next(); };
    listHooks.sortWalk.locate = [&state, &sortTable](BodyContext&) {
        state.firstElsePending = true;
        return sortTable.locate();
    };
    listHooks.sortWalk.close = [&sortTable] { sortTable.close(); };
    listHooks.clearSort = [&state](BodyContext&) { state.sort = SortState::None; };
    // The progress hooks are set only when a progress display exists, so without one they stay
    // empty.
    if (ListProgress* progress = state.ports.progress) {
        listHooks.progressVisible = [progress] { return progress->visible(); };
        listHooks.progressRange = [progress](qint64 n) { progress->setRange(int(n)); };
        listHooks.progressStep = [progress] { progress->step({}); };
    }
    // A turn of the message loop between records, so that the user can stop the run.
    listHooks.processEvents = [] { QCoreApplication::processEvents(); };
    // These switches are read when a body asks for them and are not copied at the start of the
    // run.
    listHooks.orderTypes = [] { return core::switches().System.AufTypen; };
    listHooks.timeRecording = [] { return core::switches().System.Zeiterfassung; };
    listHooks.zeitGlobal = [] { return core::switches().System.ZeitGlobal; };
    listHooks.appointmentsOn = [] { return core::switches().System.Termine; };
    listHooks.orderEdition = [] { return core::switches().EditionAuftrag; };
    listHooks.clientId = [this] { return dm_.Mandant.ID; };
    listHooks.statisticsPeriod = statisticsPeriod_;
    listHooks.periodEnd = [this] { return periodEnd_; };
    listHooks.dunningDate = dunning_.dunningDate;
    listHooks.openAmount = dunning_.openAmount;
    listHooks.netDate = dunning_.netDate;
    // Creates the second cursor on the documents at the first call and returns the same one
    // afterwards. While it exists, the name "TCreate" resolves to it; releasing it gives the name
    // back to the usual lookup.
    listHooks.followUpCursor = [this, &followUps](BodyContext&) {
        if (!followUps)
            followUps = ownCursor(*dm_.TBelege);
        return followUps.get();
    };
    listHooks.releaseFollowUpCursor = [&followUps](BodyContext&) { followUps.reset(); };
    listHooks.printSubListsFrom = [&in](BodyContext&, int first, int reserved) {
        in.areas().PrintUnterlisten(first, reserved, false);
    };
    // Reading the stop request clears it, so it ends one sub list and does not carry over to the
    // next.
    listHooks.takeSubListStop = [&state](BodyContext&) {
        return std::exchange(state.stopSubList, false);
    };
    listHooks.moduleTable = [&values](BodyContext&, int number) {
        return tableOfNumber(values.sources(), number);
    };
    listHooks.resetCategoryNumber = [&state](BodyContext&) { state.categoryNumber = 0; };
    listHooks.picturesFolder = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return ini ? ini->WebShop.ExPicDir : QString();
    };
    listHooks.pseudoAktion = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return ini && ini->WebShop.PseudoAktion;
    };
    listHooks.actionPriceValid = [](BodyContext&, db::Table& article) {
        return actionPriceValid(article);
    };
    // The wrapper is installed only around a function that is set. A wrapper around an empty one
    // would look like a valid hook and throw when called.
    if (shopArticleExported_)
        listHooks.articleExported = [exported = shopArticleExported_](
                                        BodyContext&, db::Table& article) { exported(article); };
    listHooks.selectFile = [this](BodyContext&, int index) {
        return channel_.textFiles().select(index);
    };
    // linkFiles stands for the whole group: the other picture functions are wrapped without a test
    // of their own and have to be set together with it.
    if (const ShopPictures& p = shopPictures_; p.linkFiles) {
        listHooks.linkFiles = [f = p.linkFiles](BodyContext&, int number, db::Table& record) {
            return f(number, record);
        };
        listHooks.copyPicture = [f = p.copyCurrent](BodyContext&, db::Table&,
                                                    const QString& folder) { f(folder); };
        listHooks.articlePictures = [f = p.articlePictures](BodyContext&, db::Table& article,
                                                            const std::function<bool()>& print) {
            const TDatenModulIni* ini = DatenModulIni();
            // The export folder is read from the settings at each call and is empty when none are
            // loaded.
            return f(article, ini ? ini->WebShop.ExPicDir : QString(), print);
        };
        listHooks.categoryHasPicture = [f = p.categoryHasPicture](BodyContext&, int category) {
            return f(category);
        };
        listHooks.locateCategoryPicture = [f = p.locateCategoryPicture](
                                              BodyContext&, int category) { return f(category); };
    }
    listHooks.categoryRanksAbove = [&values](BodyContext& c, int a, int b) {
        // Table 115 supplies the categories; if it is missing, no category ranks above another.
        db::Table* categories = tableOfNumber(values.sources(), 115);
        return categories && categoryRanksAbove(*categories, a, b, c.engine);
    };
    // The bodies are registered after the list hooks have been filled, and all four groups receive
    // the same set.
    addListBodies(bodies, listTables(dm_), listHooks);
    addStatusBodies(bodies, listTables(dm_), listHooks);
    addWebShopBodies(bodies, listTables(dm_), listHooks);
    addDistributionBodies(bodies, listHooks);
    PostCalcHooks postCalcHooks;
    postCalcHooks.printArea = hooks.printArea;
    postCalcHooks.moduleTable = listHooks.moduleTable;
    postCalcHooks.priceDecimals = [this] { return dm_.Mandant.NachKommaPreis; };
    postCalcHooks.clientId = listHooks.clientId;
    postCalcHooks.resetBreaks = [this] {
        if (pausen_.reset)
            pausen_.reset();
    };
    // Without a break counter the answer is 0 minutes and not nullopt, so the body can calculate
    // with it.
    postCalcHooks.breakMinutes = [this]() -> std::optional<int> {
        return pausen_.minuten ? pausen_.minuten() : std::optional(0);
    };
    addPostCalcBody(bodies, {dm_.TBelegPositionen, dm_.TZeiterfassung}, postCalcHooks);
    addImportBody(bodies, dm_, in, values, importPorts_);
    // The catalogue is shown the hooks after all of them have been assigned; a hook added below
    // this point would be missing from it.
    if (catalogue_) {
        catalogue_->built(hooks);
        catalogue_->built(bodyHooks);
        catalogue_->built(listHooks);
        catalogue_->built(listHooks.sortWalk);
        catalogue_->built(specials);
    }
    PrintDriver driver(e, formulare, channel_, bodies, hooks);
    // Remembered before the job, because a start on another slot can end the held job and the
    // display then has to be taken back.
    const bool heldBefore = jobHeld();
    bool printed = job(driver);
    // A start on another slot prints the held job first.
    if (heldBefore && !jobHeld() && heldJobShown_)
        heldJobShown_(false);
    // A fax with a file-output line goes on to the converter's folder.
    if (printed && e.Running && e.Ausgabe == AusgabeModus::Fax && state.fileOutputLine &&
        !state.mailMode)
        printed = FaxSpoolHandOver(state.filePart1, state.filePart2, state.filePart3,
                                   controlText(state, in), spoolOps_);
    // A mail file takes its control area behind its lines, or gives it a file of its own.
    if (printed && e.Running && e.Ausgabe == AusgabeModus::Kuvertix && state.fileOutputLine) {
        // The control area is run after the job, while the interpreter and its variables still
        // hold the values of the print.
        const QString control = controlText(state, in);
        // No extension of its own means that the control text follows the printed lines in the
        // same file, after a line break.
        if (form.controlExtension.isEmpty()) {
            channel_.textFiles().write(QStringLiteral("\r\n") + control);
        } else {
            // The mail program reads this file only beside the other: a failure stays silent.
            core::AnsiTextFile file;
            if (file.open(channel_.mailFile(e, form.controlExtension))) {
                file.write(control);
                file.finish(true);
            }
        }
    }
    // A mail file kept open for its control area goes in place now, or away after a failure.
    if (channel_.textFiles().isOpen()) {
        // A run that was stopped counts as failed here even if the job returned true, so its file
        // is not kept as a finished one.
        const bool succeeded = printed && e.Running;
        // Closing stands first in the condition because it must happen after a failure too. Its
        // result matters only if the run had succeeded until then: a file that cannot be put in
        // place turns the print into a failure.
        if (!channel_.textFiles().close(succeeded) && succeeded)
            printed = false;
    }
    // The next caller starts clean: no fax number or mail choice of a run that went out stays;
    // only a document export keeps its channel for the next document of its batch. A run whose
    // channel never opened leaves what its caller set.
    if (channel_.started())
        ResetFormularOutput(e, form.documentExport);
    // Text-file mode and suppressed output apply to one run and are cleared whether or not it
    // succeeded.
    e.TextFileMode = false;
    e.OutputSuppressed = false;
    // The next run starts as a print again, whoever asked for a file.
    e.Ausgabe = AusgabeModus::Drucker;
    return printed;
}

// Ends a job that was kept open for further prints. With nothing held it does nothing, and during
// a run it leaves the job alone, since that run is still using the channel.
void DocumentPrinting::endHeldJob(bool print) {
    if (!jobHeld() || running_)
        return;
    // Both cases finish the job in the same way; the difference is that PageDirty is cleared
    // beforehand when the page is not to be printed.
    if (!print)
        engine_.PageDirty = false;
    channel_.finish(engine_, true);
    engine_.PageDirty = false;
    // Cleared so that the next print does not keep its job open unless it is asked to again. The
    // display is told last, when the job has ended.
    engine_.KeepJobOpen = false;
    if (heldJobShown_)
        heldJobShown_(false);
}

}  // namespace vx::printforms
