/*
 * Writes one import assignment's value into a field of the run's target record. ApplyImportField
 * screens table and field first, then goes by the shape of the value text: empty clears, quoted or
 * plain text goes through applyText, and "#", "$" or "@" goes through applySource. The run
 * supplies the source texts, the ports and the error state. An exception during the write ends in
 * fieldError, which counts and logs it and may stop the engine through engine.Running, the flag
 * applySource also checks before it writes.
 */
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "printforms/conditions/ColumnCommands.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/import/ImportRun.h"

namespace vx::printforms {

namespace {

const QStringList kTrueWords{QStringLiteral("1"), QStringLiteral("TRUE"), QStringLiteral("WAHR"),
                             QStringLiteral("JA")};
const QStringList kFalseWords{QStringLiteral("0"), QStringLiteral("FALSE"),
                              QStringLiteral("UNWAHR"), QStringLiteral("FALSCH"),
                              QStringLiteral("NEIN")};

// The comparison ignores case, so "bestand" is refused as well. It holds for table 20 alone; a
// field of the same name in another import table passes.
bool isProtectedStockField(int tableNumber, const QString& field) {
    const QString upper = field.toUpper();
    return tableNumber == 20 &&
           (upper == QStringLiteral("BESTAND") || upper == QStringLiteral("RESERVIERT") ||
            upper == QStringLiteral("BESTELLT"));
}

// A source ("#", "$", "@") with its column commands and modifiers.
void applySource(ImportRun& run, db::Field& f, const QString& valueText) {
    // Must be tested before the general case, which would read "$N" as the source "$" with the
    // column command "N".
    if (valueText == QStringLiteral("$N")) {
        f.setAsString(run.recordNew ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    const QChar source = valueText.at(0);
    // A copy, so the column commands change only what is written here and the run's texts stay
    // intact for the next assignment.
    QString value = source == u'#' ? run.collection : source == u'$' ? run.keyText : run.fieldText;
    QString markers;
    const QString commands = valueText.mid(1);
    if (!commands.isEmpty())
        markers = ApplyColumnCommands(run.engine, value, commands);
    const bool append = markers.contains(u'+');
    const bool clearEmpty = markers.contains(u'X');
    // Column commands can stop the engine, as the modifier in "@Q" does; the field must then keep
    // its content.
    if (!run.engine.Running)
        return;
    // An empty source leaves the field alone unless the marker X asks for clearing. Returning
    // before the append step also keeps a memo from gaining an empty last line.
    if (value.isEmpty()) {
        if (clearEmpty)
            f.setValue(QVariant());
        return;
    }
    if (append) {
        const QString old = f.asString();
        // Only a memo that already holds text gets a line break: "alt" and "neu" become
        // "alt\r\nneu", an empty memo becomes just "neu", and other field types are joined
        // directly.
        const bool memoBreak = f.dataType() == db::FieldType::Memo && !old.isEmpty();
        f.setAsString(old + (memoBreak ? QStringLiteral("\r\n") : QString()) + value);
        return;
    }
    f.setAsString(value);
}

void applyText(ImportRun& run, db::Field& f, const QString& text) {
    if (f.dataType() != db::FieldType::Boolean) {
        f.setAsString(text);
        return;
    }
    // Upper-casing lets "ja" or "Nein" match the word lists. A word in neither list raises a form
    // error and assigns nothing.
    const QString upper = text.toUpper();
    if (kTrueWords.contains(upper))
        f.setAsBoolean(true);
    else if (kFalseWords.contains(upper))
        f.setAsBoolean(false);
    else
        FormularError(run.engine, QStringLiteral("Ungültiger Wert für boolsche Zuweisung"), text,
                      true);
}

void fieldError(ImportRun& run, const QString& failure) {
    // Every refused value is counted and logged, also when nobody can be asked.
    ++run.fieldErrorCount;
    if (run.log)
        run.log(QStringLiteral("FieldError ") + run.keyText + QStringLiteral(": ") + failure);
    // A missing choose port means that nobody can be asked and the import goes on; a missing
    // mayChoose port counts as permission.
    if (!run.askFieldErrors || !run.ports.choose || (run.ports.mayChoose && !run.ports.mayChoose()))
        return;
    const std::optional<int> choice = run.ports.choose(
        run.keyText + QStringLiteral(": ") + failure,
        {QStringLiteral("&Weiter"), QStringLiteral("&Ignorieren"), QStringLiteral("&Abbrechen")},
        {QStringLiteral("Weist das Feld nicht zu, fährt aber mit dem Import fort."),
         QStringLiteral("Weist das Feld nicht zu, fährt mit dem Import fort und meldet keine "
                        "weiteren Feldzuweisungsfehler."),
         QStringLiteral("Bricht den Import ab.")},
        8);
    // Button 0 carries on, and button 1 carries on without further questions. Everything else
    // stops the engine: button 2, but also a closed dialog, because an empty optional differs from
    // 0.
    if (choice == 1)
        run.askFieldErrors = false;
    else if (choice != 0)
        run.engine.Running = false;
}

}  // namespace

bool isImportTable(int tableNumber) {
    return tableNumber == 10 || tableNumber == 11 || tableNumber == 12 || tableNumber == 20;
}

// Without a recordKindName port the bare number stands in, so table 30 is named "30".
QString importRefusal(const ImportRun& run, int tableNumber) {
    const QString name = run.ports.recordKindName ? run.ports.recordKindName(tableNumber, true)
                                                  : QString::number(tableNumber);
    return QStringLiteral("Für Tabelle \"") + name +
           QStringLiteral("\" kann in dieser Programmversion kein Import durchgeführt werden");
}

// The table number only decides whether the write is allowed. The value goes to run.target, so the
// caller has to keep target and number in step.
void ApplyImportField(ImportRun& run, int tableNumber, const QString& field,
                      const QString& valueText) {
    if (!isImportTable(tableNumber)) {
        FormularError(run.engine, importRefusal(run, tableNumber), valueText, true);
        return;
    }
    // Reported through its own port and not through fieldError: the error count stays as it is and
    // the import continues.
    if (isProtectedStockField(tableNumber, field)) {
        if (run.ports.reportError)
            run.ports.reportError(QStringLiteral("Datenbank.Import"),
                                  QStringLiteral("GespertesFeld"),
                                  QStringLiteral("Das Feld \"") + field +
                                      QStringLiteral("\" kann über einen Import nicht verändert "
                                                     "werden!"));
        return;
    }
    if (!run.target)
        return;
    // The field keeps its old content whenever the value is refused.
    try {
        db::Field& f = run.target->fieldByName(field);
        const QVariant before = f.value();
        // The inner try restores the field and rethrows; the outer one also covers an unknown
        // field name, where there is nothing to restore yet.
        try {
            if (valueText.isEmpty()) {
                f.setValue(QVariant());
            } else if (valueText.size() >= 2 && valueText.startsWith(u'\'') &&
                       valueText.endsWith(u'\'')) {
                // Quotes allow a literal that starts with a source sign: '#3' writes #3. The size
                // check keeps a single quote character from counting as both opening and closing
                // quote.
                applyText(run, f, valueText.mid(1, valueText.size() - 2));
            } else if (valueText.at(0) == u'#' || valueText.at(0) == u'$' ||
                       valueText.at(0) == u'@') {
                applySource(run, f, valueText);
            } else {
                applyText(run, f, valueText);
            }
        } catch (...) {
            f.setValue(before);
            throw;
        }
    } catch (const db::DbError& e) {
        fieldError(run, e.message());
    } catch (const std::exception& e) {
        // Other standard exceptions count as refused values too. Anything not derived from
        // std::exception passes on to the caller after the field has been restored.
        fieldError(run, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace vx::printforms
