/*
 * Selects and prepares the table a list or report form runs over. SetListTable reads the
 * definition from left to right: it binds a numbered table or points the report table at a file,
 * then sets the index, then the key range. That order matters, because SetRangeKeys types its
 * values by the fields of the active index. The table's earlier state is held by a handle in the
 * ValueRun, and releasing that handle puts it back.
 */
#include "printforms/values/ListTable.h"

#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/channel/PathPlaceholders.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"
#include "printforms/values/FieldText.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/FormText.h"
#include "printforms/values/ValueReferences.h"

#include <QFileInfo>
#include <QLocale>
#include <memory>
#include <optional>

namespace vx::printforms {

namespace {

// Quotes only switch the separator off and on and are dropped themselves. With quote " and
// separator ; the text "a;b";;c gives a;b, an empty entry and c. Empty input still gives one empty
// entry.
QStringList splitValues(const QString& values, QChar quote, QChar separator) {
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : values) {
        if (c == quote)
            quoted = !quoted;
        else if (c == separator && !quoted) {
            out << current;
            current.clear();
        } else
            current += c;
    }
    out << current;
    return out;
}

// The value as the field's type takes it, read the German way; nullopt when it refuses it.
std::optional<QVariant> keyValue(const db::Field& f, const QString& text) {
    bool ok = true;
    const QLocale german(QLocale::German);
    switch (f.dataType()) {
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc: {
            // Whole numbers are read without group separators, so "1.234" is refused here, while
            // the German reading below takes "1.234,5" as 1234.5.
            const qlonglong n = text.trimmed().toLongLong(&ok);
            return ok ? std::optional<QVariant>(n) : std::nullopt;
        }
        case db::FieldType::Float:
        case db::FieldType::Currency: {
            const double d = german.toDouble(text.trimmed(), &ok);
            return ok ? std::optional<QVariant>(d) : std::nullopt;
        }
        default:
            return QVariant(text);
    }
}

// Returns false so that a caller can report and leave in one statement.
bool stop(FormState& s, const QString& message, const QString& context = {}) {
    FormularError(s.engine, message, context, true);
    return false;
}

}  // namespace

// Adds exactly one key per handled field, so a key's position tells its field. The shorter of the
// two lists sets the count: with two index fields "7;;9" gives 7 and null, and the 9 is ignored.
QVariantList SetRangeKeys(FormState& state, ValueRun& run, db::Table& table, const QString& values,
                          QChar quote, QChar separator) {
    const QStringList given = splitValues(values, quote, separator);
    QVariantList keys;
    QStringList refused;
    const QStringList fields = table.activeKeyFields();
    for (qsizetype i = 0; i < fields.size() && i < given.size(); ++i) {
        const db::Field& f = table.fieldByName(fields.at(i));
        QString text = given.at(i);
        if (text.size() >= 3 && (text.startsWith(u"{V") || text.startsWith(u"{v")) &&
            text.endsWith(u'}')) {
            FormText formText(state, run);
            ValueReferences references(state, run, formText);
            // Cuts off the two leading characters and the closing brace: "{Vab}" has 5 characters,
            // so 2 are taken from position 2, "ab". Resolving overwrites run.last, which the next
            // check reads.
            text = references.ResolveValueReference(text.mid(2, text.size() - 3), false,
                                                    text.at(1) == u'v');
            if (!run.last.SondVar && run.last.CurrentField)
                text = FeldText(run.last.CurrentField->value(), run.last.CurrentField->dataType());
        }
        if (f.dataType() == db::FieldType::Date && !text.isEmpty()) {
            // A text that is no date becomes empty and so ends as a null key below, without a
            // message; a date is added as a QDate and skips keyValue.
            const std::optional<QDate> date = core::TextToDate(text, 2);
            text = date ? date->toString(QStringLiteral("dd.MM.yyyy")) : QString();
            if (date) {
                keys << QVariant(*date);
                continue;
            }
        }
        if (text.isEmpty()) {
            keys << QVariant();
            continue;
        }
        if (const std::optional<QVariant> value = keyValue(f, text)) {
            keys << *value;
        } else {
            // The null holds the place of the refused value, so the keys after it still meet their
            // own fields.
            keys << QVariant();
            refused << QStringLiteral("Ungültiger Inhalt \"") + text +
                           QStringLiteral("\" für Feld \"") + f.fieldName() + QStringLiteral("\"!");
        }
    }
    if (!refused.isEmpty())
        ui::showError(refused.join(u'\n'));
    return keys;
}

namespace {

// The view of `t` (and, for the report table, the file it was open on) until the run ends.
std::shared_ptr<void> keepListTable(db::Table& t) {
    // Holds the table by reference, so the table has to outlive the handle.
    struct Kept {
        db::Table& table;
        QString folder, file;
        bool open;
        std::optional<db::Table::View> view;
    };
    auto kept = std::make_shared<Kept>(Kept{t, t.folder(), t.tableName(), t.isOpen(), {}});
    if (kept->open)
        kept->view = t.saveView();
    // The deleter ignores its pointer and works through the captured `kept`, which also keeps the
    // struct alive until the last copy of the handle is gone.
    return std::shared_ptr<void>(kept.get(), [kept](void*) {
        db::Table& table = kept->table;
        // An exception leaving a shared_ptr deleter would end the program, so it is caught here.
        try {
            // Reopening is needed only when the table now points at another file; otherwise
            // restoring the view is enough. A table that was closed before is not reopened and has
            // no view to restore.
            if (table.folder() != kept->folder || table.tableName() != kept->file) {
                table.close();
                table.setFolder(kept->folder);
                table.setTableName(kept->file);
                if (kept->open)
                    table.open();
            }
            if (kept->view && table.isOpen())
                table.restoreView(*kept->view);
        } catch (const std::exception&) {
            // The run is over; a table that cannot be put back is opened afresh by its user.
        }
    });
}

}  // namespace

bool SetListTable(FormState& s, ValueRun& v, const QString& definition) {
    RunState& r = s.run();
    // The old table is put back before anything else. If the same table is chosen again, the new
    // snapshot then records its original state rather than the one set by the last definition.
    v.listTableRestore.reset();
    v.listTable = nullptr;
    r.TableUsed[69] = false;
    r.ListTableNumber = 0;
    r.MasterSlaveNumber = 0;
    QStringList tokens = definition.split(u'/');
    const QString first = tokens.value(0).trimmed();
    if (first.isEmpty())
        return stop(s, QStringLiteral("Keine Tabelle für Report definiert"));
    ValueSources& sources = v.sources;
    db::Table* list = nullptr;
    bool ok = false;
    // "%30" gives 30. "%M1" and "%T33" are no numbers after the percent sign, so they go on to the
    // report table branch, as does a plain file.
    const int number = first.startsWith(u'%') ? first.mid(1).toInt(&ok) : 0;
    if (ok && number != 0) {
        list = BindTable(s.engine, r, sources, number);
        if (!list)
            return false;
        v.listTableRestore = keepListTable(*list);
        r.ListTableNumber = number;
    } else {
        db::Table* report = sources.table ? sources.table(QStringLiteral("TReport")) : nullptr;
        if (!report)
            return stop(s, QStringLiteral("Keine Tabelle für Report definiert"), first);
        const QChar kind = first.size() > 1 ? first.at(1).toUpper() : QChar();
        QString folder, file, index;
        if (kind == u'M') {
            const int master = first.mid(2).toInt(&ok);
            if (!ok || master != 1)
                return stop(s, QStringLiteral("Ungültige Nummer für Master/Slave-Tabelle"), first);
            r.MasterSlaveNumber = master;
            // The report table opens the same file as table 31, so the list has its own position
            // and range and leaves that table's alone.
            db::Table* positions = tableOfNumber(sources, 31);
            if (!positions)
                return stop(s, QStringLiteral("Keine Tabelle für Report definiert"), first);
            folder = positions->folder();
            file = positions->tableName();
            index = QStringLiteral("AuftragArtikelIdx");
        } else if (kind == u'T' && (first.mid(2).toInt(&ok), ok)) {
            // The condition converts first and then tests ok: "%T33" gives 33, while a path with T
            // as its second letter and no number after it goes to the branch below.
            db::Table* source = BindTable(s.engine, r, sources, first.mid(2).toInt());
            if (!source)
                return false;
            folder = source->folder();
            file = source->tableName();
        } else {
            const std::optional<QString> path = ExpandPathPlaceholders(
                first, sources.folders ? sources.folders() : PlaceholderFolders{}, s.engine);
            if (!path)
                return false;
            const QFileInfo info(*path);
            folder = info.path();
            file = info.fileName();
        }
        // Taken before the close, while the folder, file and view are still the earlier ones.
        v.listTableRestore = keepListTable(*report);
        report->close();
        // Range and index belong to the old file, so both are cleared before the new one is set;
        // the new index follows once the table is open.
        report->cancelRange();
        report->setIndexName({});
        report->setFolder(folder);
        report->setTableName(file);
        report->open();
        if (!index.isEmpty())
            report->setIndexName(index);
        if (report->isOpen()) {
            list = report;
            r.ListTableNumber = 69;
            sources.engineTables.insert(69, report);
        }
    }
    v.listTable = list;
    if (!list)
        return s.running();
    // Three cases: no slash leaves the index as it is, an empty name as in "%30//5" clears it, and
    // a name must be among the table's indexes.
    if (tokens.size() > 1) {
        const QString name = tokens.at(1).trimmed();
        if (name.isEmpty()) {
            if (!list->indexName().isEmpty())
                list->setIndexName({});
        } else {
            QString found;
            // Case is ignored, but the table's own spelling is kept, so the comparison with the
            // current index name below is exact.
            for (const db::IndexDef& d : list->indexDefs())
                if (d.name.compare(name, Qt::CaseInsensitive) == 0)
                    found = d.name;
            if (found.isEmpty())
                return stop(s, QStringLiteral("Index nicht gefunden"), name);
            if (found != list->indexName())
                list->setIndexName(found);
        }
    }
    // What follows the index: the start keys, then "/" and the end keys.
    const QString rest = tokens.size() > 2 ? tokens.mid(2).join(u'/') : QString();
    // "%30/Idx//" leaves just "/" here, which means no keys at all, so no range is set.
    if (!s.running() || rest.isEmpty() || rest == u"/")
        return s.running();
    // For "%30/Idx/1;2/%5;6" the rest is "1;2/%5;6": the start is 1 and 2, the end 5 and 6,
    // exclusive.
    const qsizetype slash = rest.indexOf(u'/');
    QString start = slash < 0 ? rest : rest.left(slash);
    const bool startExclusive = start.startsWith(u'%');
    if (startExclusive)
        start.remove(0, 1);
    const QVariantList from = SetRangeKeys(s, v, *list, start, u'"', u';');
    // Without an end the range runs to the last record; a lone "/" repeats the start.
    QVariantList to;
    bool endExclusive = false;
    if (slash >= 0) {
        // "7/" and "7//" both keep this copy, so the range covers the records with key 7.
        to = from;
        QString end = rest.mid(slash + 1);
        if (end != u"/" && !end.isEmpty()) {
            // A doubled slash before the end keys counts as one: "1//5" means the same as "1/5".
            if (end.startsWith(u'/'))
                end.remove(0, 1);
            endExclusive = end.startsWith(u'%');
            if (endExclusive)
                end.remove(0, 1);
            to = SetRangeKeys(s, v, *list, end, u'"', u';');
        }
    }
    list->setRange(from, to, startExclusive, endExclusive);
    // Resolving references in the keys can stop the run, so its state is asked again.
    return s.running();
}

}  // namespace vx::printforms
