/*
 * Registers the form body with number 21, which imports a text file into a table under the control
 * of the form's own text. It reads the set-up lines, expands the path and asks the user before the
 * file is opened. From there an ImportRun holds the state, ImportCsv takes it through the file,
 * and two callbacks tie it to the interpreter: runLine hands over a line, importField brings an
 * assignment back. A faulty set-up, a file that is missing or cannot be opened, or a declined
 * question clears the engine's Running flag.
 */
#include "printforms/printing/ImportBody.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/channel/PathPlaceholders.h"
#include "printforms/engine/EngineState.h"
#include "printforms/import/ImportCsv.h"
#include "printforms/language/FormInterpreter.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/FormValues.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace vx::printforms {

bool readImportSetup(const QString& formName, const QString& initialisierung, ImportSetup& setup,
                     EngineState& engine) {
    // "\r\n" has to come first in the pattern: matched as two breaks, it would put an empty line
    // after each line and shift every position.
    const QStringList lines =
        initialisierung.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lines.size() < 3) {
        ui::showError(QStringLiteral("Unzureichende Initialisierung im Formular!"));
        engine.Running = false;
        return false;
    }
    if (lines.at(1).isEmpty()) {
        ui::showError(QStringLiteral("Im Import-Formular \"") + formName +
                      QStringLiteral("\" fehlt in der zweiten Zeile der Initialisierung das "
                                     "Separierungszeichen!"));
        engine.Running = false;
        return false;
    }
    setup.fileName = lines.at(0).trimmed();
    // Only the first character counts, and the line is not trimmed, so a tab or a space works as
    // separator.
    setup.separator = lines.at(1).at(0);
    setup.quote = lines.at(2).isEmpty() ? QChar() : lines.at(2).at(0);
    setup.startLine = 1;
    if (lines.size() > 3 && !lines.at(3).trimmed().isEmpty()) {
        bool ok = false;
        setup.startLine = lines.at(3).trimmed().toInt(&ok);
        if (!ok) {
            ui::showError(QStringLiteral("Der Wert für die Startzeile in der vierten Zeile der "
                                         "Initialisierung des Import-Formular \"") +
                          formName + QStringLiteral("\" ist ungültig!"));
            engine.Running = false;
            return false;
        }
    }
    setup.keySpec = lines.size() > 4 ? lines.at(4).trimmed() : QString();
    return true;
}

void addImportBody(BodyRegistry& registry, TDatenModul& dm, FormInterpreter& in, FormValues& values,
                   ImportPorts ports) {
    // `dm`, `in` and `values` are held by reference and must outlive the registered body; `ports`
    // is copied into it.
    registry.add(21, [&dm, &in, &values, ports](BodyContext& c) {
        EngineState& e = c.engine;
        FormState& s = in.state();
        const QString formName = c.form.fieldByName(QStringLiteral("Bezeichnung")).asString();
        ImportSetup setup;
        if (!readImportSetup(formName,
                             c.form.fieldByName(QStringLiteral("Initialisierung")).asString(),
                             setup, e))
            return;
        const core::schema::TableFolders folders = dm.tableFolders();
        const std::optional<QString> fileName = ExpandPathPlaceholders(
            setup.fileName,
            {folders.address, folders.client, folders.data, folders.program, folders.article}, e);
        if (!fileName)
            return;
        setup.fileName = *fileName;
        const int target = c.form.fieldByName(QStringLiteral("TabellenNummer")).asInteger();
        // Without the name port, the form's name stands in for the table's in the question and in
        // the import.
        const QString tabelle =
            ports.recordKindName ? ports.recordKindName(target, true) : formName;
        if (!QFileInfo::exists(setup.fileName)) {
            ui::showError(QStringLiteral("Datei \"") + setup.fileName +
                          QStringLiteral("\" nicht gefunden!"));
            e.Running = false;
            return;
        }
        if (!ui::askYesNo(QStringLiteral("Den Inhalt der Datei \"") + setup.fileName +
                          QStringLiteral("\" in die Tabelle ") + tabelle +
                          QStringLiteral(" importieren?"))) {
            e.Running = false;
            return;
        }
        QFile file(setup.fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            ui::showError(QStringLiteral("IO-Error ") + QString::number(int(file.error())) +
                          QStringLiteral("!\r\"") + setup.fileName + u'"');
            e.Running = false;
            return;
        }
        if (s.ports.progress && s.ports.progress->visible())
            s.ports.progress->setRange(20);
        // Tabs and collection are emptied so that the first line doesn't start with what an
        // earlier run left.
        s.layers[0].tabs = TabSet();
        s.importCollection.clear();

        ImportRun run(e);
        // A copy: the callbacks set below refer to locals of this call and must not get into the
        // registered ports, which serve the next run too. `target` and `addressLookup` are always
        // replaced, while `matchCode` and `reportError` get a default only when empty.
        run.ports = ports;
        run.ports.debugger = run.ports.debugger || e.FormularDebugger;
        run.targetNumber = target;
        run.ports.target = [&](int n) { return BindTable(e, c.run, values.sources(), n); };
        std::shared_ptr<db::Table> addresses = ownCursor(*dm.TAdressen);
        // The lookup shares ownership of the cursor, which therefore lives as long as the run's
        // ports.
        run.ports.addressLookup = [addresses] { return addresses.get(); };
        if (!run.ports.matchCode)
            run.ports.matchCode = [](const QString& n1, const QString& n2, const QString& ort) {
                return core::BuildMatchCode(n1, n2, ort, false, {});
            };
        if (!run.ports.reportError)
            run.ports.reportError = [](const QString& r, const QString& ctx, const QString& m) {
                core::ReportError(r, ctx, m, true);
            };
        // The interpreter sees the import's state for each line and hands back what it changed.
        run.ports.runLine = [&](int number, const QString& line) {
            // Key, field text, collection and the new-record mark go in before the line's text
            // runs; the two flags are cleared so that a request from the previous line doesn't
            // count again.
            s.importKey = run.keyText;
            s.importFieldText = run.fieldText;
            s.importCollection = run.collection;
            s.importIsNew = run.recordNew;
            s.skipImportLine = false;
            s.matchCode = false;
            in.lines().PrepareLine(TextKind::Formular, number, line);
            // Only what the form text can change is taken back. `skipLine` is set afresh by each
            // line, whereas `rebuildMatchCode` is or-ed: once a line has asked for it, a later
            // line that doesn't ask leaves it set.
            run.collection = s.importCollection;
            run.skipLine = s.skipImportLine;
            run.rebuildMatchCode = run.rebuildMatchCode || s.matchCode;
        };
        values.sources().importField = [&](int table, const QString& field, const QString& text) {
            // An assignment can arrive while the line's text is still running, before runLine has
            // copied the collection back, so the run gets the current one first.
            run.collection = s.importCollection;
            ApplyImportField(run, table, field, text);
        };
        ImportCsv csv(run, setup, s.formLines, tabelle);
        csv.run(file);
        // The callback refers to `run`, which ends with this call, while `values` lives on; left
        // in place, a later assignment would reach a destroyed object.
        values.sources().importField = {};
        e.PageDirty = true;
    });
}

}  // namespace vx::printforms
