/*
 * Positions tables for a form's locate commands and finds extra field values. TableLocate splits a
 * command into target table and key reference, has ValueReferences resolve the key, searches the
 * table by its descriptor's locateKey and records the outcome in TableUsed, which later references
 * to that table check. Table 69 branches off to listLocate, which takes up to eight keys.
 * NamedFieldReference stands apart and answers references whose field name starts with "#".
 */
#include "printforms/values/TableLocate.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"
#include "printforms/values/FieldText.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/ValueReferences.h"

#include <exception>

namespace vx::printforms {

namespace {

// Numbers outside the array are ignored, so a table number typed in a form cannot write past it.
void setUsed(RunState& run, int number, bool used) {
    if (number >= 0 && number < TableNumberCount)
        run.TableUsed[std::size_t(number)] = used;
}

void listLocate(FormState& s, ValueRun& v, ValueReferences& references, const QString& command,
                const QString& keys) {
    ValueState& st = v.last;
    // The keys are gathered in the shared ValueState: AddLocateKeyValue fills one slot per part,
    // which is why count, slots and flag are reset first.
    st.KeyCount = 0;
    st.Keys = {};
    st.AllKeysEmpty = true;
    for (const QString& key : keys.split(u';'))
        references.AddLocateKeyValue(key, command);
    setUsed(s.run(), 69, false);
    // More than eight keys, keys that are all empty or a stopped run leave table 69 marked unused.
    if (st.KeyCount > 8 || st.AllKeysEmpty || !s.engine.Running)
        return;
    db::Table* list = references.tableOf(69);
    if (!list)
        return;
    try {
        const QVariantList key(st.Keys.begin(), st.Keys.begin() + st.KeyCount);
        setUsed(s.run(), 69, list->findKey(key));
    } catch (const std::exception& e) {
        FormularError(
            s.engine,
            QStringLiteral("Fehler bei FreeTable-Locate!\n") + QString::fromLocal8Bit(e.what()),
            command, true);
    }
}

}  // namespace

// For "L10,30.AdresseID" the target is table 10 and the key is the current AdresseID of table 30;
// TAdressen is then searched by its locateKey ID, and because of the upper-case "L" a miss is
// reported.
void TableLocate(FormState& s, ValueRun& v, ValueReferences& references, const QString& command) {
    const bool report = command.startsWith(u'L');
    const QString body = command.mid(1);
    const qsizetype comma = body.indexOf(u',');
    if (comma < 0) {
        FormularError(s.engine, QStringLiteral("Fehlerhafte Angabe für Table-Locate"), command,
                      true);
        return;
    }
    if (body.startsWith(QStringLiteral("69,"))) {
        listLocate(s, v, references, command, body.mid(3));
        return;
    }
    if (body.startsWith(u'E') || body.startsWith(u'e')) {
        setUsed(s.run(), 70, false);  // the input lists are not bound in this program yet
        return;
    }
    try {
        // The single key keeps a leading "V": it is part of the reference.
        const QString result = references.ResolveValueReference(body.mid(comma + 1), false, false);
        const ValueState& st = v.last;
        // SondVar tells where the value is: in the returned text, or in CurrentField as a typed
        // value. The call above passes keepState as false so that this flag is still the key's.
        const bool textMode = st.SondVar;
        QVariant key;
        if (textMode && !result.isEmpty())
            key = result;
        else if (!textMode && st.CurrentField && !st.CurrentField->isNull())
            key = st.CurrentField->value();
        bool number = false;
        const int table = body.left(comma).toInt(&number);
        if (!number) {
            FormularError(s.engine, QStringLiteral("Fehler in Table-Locate\nUngültige Tabelle"),
                          command, true);
            return;
        }
        // Unmarked before the null test, so an empty key leaves the table unused without a report.
        setUsed(s.run(), table, false);
        if (key.isNull())
            return;
        const TableDescriptor* d = tableDescriptor(table);
        db::Table* t = d ? references.tableOf(table) : nullptr;
        const QString field = d ? QString::fromLatin1(d->locateKey) : QString();
        bool found = false;
        // A key of several fields, like "IDa;Regal" of table 26, cannot be served by one value and
        // counts as not found.
        if (t && !field.isEmpty() && !field.contains(u';'))
            found = field == u"index" ? t->findKey({key}) : t->locate(field, {key});
        setUsed(s.run(), table, found);
        if (found || !report)
            return;
        const QString keyText = textMode ? result : FeldText(key, st.CurrentField->dataType());
        const QString kind = d ? QString::fromLatin1(d->table) : QString::number(table);
        FormularError(s.engine,
                      (textMode ? QStringLiteral("SV-Locate fehlerhaft (")
                                : QStringLiteral("Locate fehlerhaft (")) +
                          kind + QStringLiteral(" \"") + keyText +
                          QStringLiteral("\" nicht gefunden)"),
                      command, true);
    } catch (const std::exception& e) {
        FormularError(s.engine,
                      QStringLiteral("Fehler in Table-Locate\n") + QString::fromLocal8Bit(e.what()),
                      command, true);
    }
}

const db::Field* NamedFieldReference(const ValueSources& sources, int number,
                                    const QString& name) {
    // The record itself supplies the owner: recordContext turns it into the link values that the
    // search below needs, and the name is searched in upper case.
    db::Table* record = tableOfNumber(sources, number);
    if (!record || !record->isOpen() || !sources.recordContext || !sources.table)
        return nullptr;
    const std::optional<core::RecordContext> c = sources.recordContext(number, *record);
    db::Table* extra = sources.table(QStringLiteral("TExtraFelderLink"));
    if (!c || !extra || !extra->isOpen())
        return nullptr;
    // Values are stored under change count 0; the older counts are their history.
    if (!extra->locate(QStringLiteral("ChangeCount;MandantID;LinkTable;LinkID;LinkIDa;"
                                      "LinkGruppeID;LinkBarcode;IDa"),
                       {0, c->mandantId, c->kind, c->linkId, c->linkIda, c->linkGruppeId,
                        c->linkBarcode, name.toUpper()}))
        return nullptr;
    return &extra->fieldByName(QStringLiteral("Inhalt"));
}

}  // namespace vx::printforms
