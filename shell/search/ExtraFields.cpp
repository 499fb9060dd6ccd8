/*
 * Supplies the logic behind the extra-field window: it decides what each mode shows, narrows the
 * table to the matching rows, and saves and deletes entries. Values, definitions, former contents
 * and deleted records share one table and are told apart by ChangeCount and the link fields.
 * CaptureExtraFieldContext stores the current record in a shared context; from this,
 * applyExtraFeldRange builds the range and initExtraFeldRecord fills new rows with the same key,
 * so that they appear in it. Problems are shown to the user here, and callers get a result code or
 * a count.
 */
#include "shell/search/ExtraFields.h"

#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace vx::shell {

namespace {

// Put into LinkID and LinkGruppeID, with kHeaderLinkIda in LinkIDa, this picks the rows listed as
// deleted records instead of those of a real record.
constexpr int kHeaderLink = -10000;
const QString kHeaderLinkIda = QStringLiteral(").(");
// Highest ChangeCount the change log shows; rows above it are filtered out.
constexpr int kLastShownChange = 32766;

// A local static is built on first use, so the function can be set or asked for at any time, even
// while other globals are being initialised. It stays empty until setDatensatzArtName is called.
DatensatzArtNameFn& artNameFn() {
    static DatensatzArtNameFn fn;
    return fn;
}

// The order must match the field list in extraFeldLabel. ChangeCount has to stay in front, because
// the change log cuts it off with mid(1).
QVariantList linkKey(int changeCount, const ExtraFeldKontext& ctx, const ExtraFeldKey& key) {
    return {changeCount, ctx.mandantId,    ctx.kind,       key.linkId,
            key.linkIda, key.linkGruppeId, key.linkBarcode};
}

QString fieldText(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// Asks twice; the second question appears only after a yes to the first.
bool confirmDelete(const QString& text) {
    return vx::ui::askYesNo(text) && vx::ui::frageNochmal();
}

}  // namespace

// One context for the whole process, returned by reference, so a change made by one caller is seen
// by all others.
ExtraFeldKontext& extraFieldContext() {
    static ExtraFeldKontext ctx;
    return ctx;
}

// Overwrites the context except for definitionKey, which keeps its earlier value. In definition
// mode "Kunden" becomes "Felddefinition Kunden"; an empty caption stays empty and gets no prefix.
void CaptureExtraFieldContext(const vx::core::RecordContext& resolved, bool definition,
                              const QString& caption) {
    ExtraFeldKontext& ctx = extraFieldContext();
    ctx.definition = definition;
    ctx.mandantId = resolved.mandantId;
    ctx.kind = resolved.kind;
    ctx.record = {resolved.linkId, resolved.linkIda, resolved.linkGruppeId, resolved.linkBarcode};
    ctx.caption =
        definition && !caption.isEmpty() ? QStringLiteral("Felddefinition ") + caption : caption;
}

// Kinds not in the list, such as 3, keep no history. A new kind has to be entered here.
bool KeepsChangeHistory(int kind) {
    static constexpr int kKinds[] = {1,  2,  10, 11, 12, 13, 20, 50, 51,
                                     52, 53, 55, 60, 67, 75, 76, 77, 110};
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

void setDatensatzArtName(DatensatzArtNameFn fn) {
    artNameFn() = std::move(fn);
}

// Without a name function the plural flag has no effect and kind 77 gives "- unbekannt - (77)".
QString DatensatzArtName(int kind, bool plural) {
    if (artNameFn())
        return artNameFn()(kind, plural);
    return QStringLiteral("- unbekannt - (%1)").arg(kind);
}

// An empty lookup result means there is no such employee; the number then stays visible, as in
// "unbekannt (5)".
QString EmployeeNameOf(vx::db::Table& benutzer, int employeeId) {
    const QVariantList found =
        benutzer.lookup(QStringLiteral("ID"), {employeeId}, QStringLiteral("Name"));
    if (!found.isEmpty())
        return found.front().toString();
    return QStringLiteral("unbekannt (%1)").arg(employeeId);
}

// Views 2 and 3 win over the definition context, which decides only for the remaining values.
ExtraFeldMode extraFeldMode(int view, bool definitionContext) {
    switch (view) {
        case 2:
            return ExtraFeldMode::ChangeLog;
        case 3:
            return ExtraFeldMode::Deleted;
        default:
            return definitionContext ? ExtraFeldMode::Definitions : ExtraFeldMode::Values;
    }
}

// Works on its arguments alone, apart from the kind name in Deleted mode. The column names must
// exist in the table that applyExtraFeldRange narrows. The flag take matters only for definitions,
// mayDeleteHistory only for the change log.
ExtraFeldView extraFeldView(ExtraFeldMode mode, bool take, const ExtraFeldKontext& ctx,
                            const QString& fieldName, bool mayDeleteHistory) {
    using vx::core::DoubleAmpersands;
    ExtraFeldView v;
    v.mode = mode;
    switch (mode) {
        case ExtraFeldMode::Values:
            v.windowCaption = QStringLiteral("Extra-Felder");
            v.headline = QStringLiteral("  ") + DoubleAmpersands(ctx.caption);
            v.columns = {{QStringLiteral("Feld"), QStringLiteral("Feld")},
                         {QStringLiteral("Inhalt"), QStringLiteral("Inhalt")}};
            v.newShown = v.editShown = v.deleteShown = true;
            v.helpCode = 600;
            break;
        case ExtraFeldMode::Definitions:
            v.windowCaption = QStringLiteral("Extra-Felder");
            v.headline = DoubleAmpersands(ctx.caption);
            v.headlinePurple = v.headlineCentred = true;
            v.columns = {{QStringLiteral("IDa"), QStringLiteral("Kennung")},
                         {QStringLiteral("Inhalt"), QStringLiteral("Bezeichnung")}};
            v.newShown = v.editShown = v.deleteShown = true;
            v.takeShown = take;
            v.helpCode = 601;
            break;
        case ExtraFeldMode::ChangeLog:
            v.windowCaption = QStringLiteral("Feld-Änderungsprotokoll");
            v.headline = QStringLiteral("  ") + DoubleAmpersands(fieldName) + QStringLiteral(" (") +
                         DoubleAmpersands(ctx.caption) + QLatin1Char(')');
            v.headlinePurple = true;
            v.columns = {{QStringLiteral("Inhalt"), QStringLiteral("früherer Inhalt/Wert")},
                         {QStringLiteral("ErfasstDatum"), QStringLiteral("geändert")},
                         {QStringLiteral("ErfasstBenutzerName"), QStringLiteral("geändert von")}};
            // Former contents can at most be deleted, and only with the right to do so; new and
            // edit are not offered.
            v.deleteShown = mayDeleteHistory;
            v.helpCode = 602;
            break;
        case ExtraFeldMode::Deleted:
            v.windowCaption = QStringLiteral("Gelöschte Datensätze");
            // The list covers all records of a kind, so the headline is the plural of the kind and
            // not the caption of the current record.
            v.headline = DoubleAmpersands(DatensatzArtName(ctx.kind, true));
            v.headlinePurple = v.headlineCentred = true;
            v.columns = {{QStringLiteral("Inhalt"), QStringLiteral("Datensatz")},
                         {QStringLiteral("ErfasstDatum"), QStringLiteral("gelöscht")},
                         {QStringLiteral("ErfasstBenutzerName"), QStringLiteral("gelöscht von")}};
            v.helpCode = 603;
            break;
    }
    return v;
}

void applyExtraFeldRange(vx::db::Table& extra, ExtraFeldMode mode, const ExtraFeldKontext& ctx,
                         const QString& fieldName) {
    // The filter of the change log must go first: it hides rows with ChangeCount 0, and exactly
    // those are the values and definitions.
    extra.setFiltered(false);
    extra.setFilterRecord({});
    switch (mode) {
        case ExtraFeldMode::Values:
        case ExtraFeldMode::Definitions: {
            extra.setIndexName(QString());
            // Fixes ChangeCount at 0 and the whole link but leaves IDa open, so the range holds
            // every field of this one record.
            const QVariantList key = linkKey(0, ctx, ctx.record);
            extra.setRange(key, key);
            break;
        }
        case ExtraFeldMode::ChangeLog: {
            // Newest first: the index keeps ChangeCount descending within the field.
            extra.setIndexName(QStringLiteral("ChangeIdx"));
            // ChangeIdx does not begin with ChangeCount, so that part is cut off and the field
            // name added at the end. The range thus spans all change numbers of one field.
            QVariantList key = linkKey(0, ctx, ctx.record).mid(1);
            key << fieldName;
            extra.setRange(key, key);
            // The range cannot limit ChangeCount here, so the filter does it: 0 is the current
            // content and not a former one, and 32767 is already above the limit.
            extra.setFilterRecord([](vx::db::Table& t) {
                const int n = t.fieldByName(QStringLiteral("ChangeCount")).asInteger();
                return n >= 1 && n <= kLastShownChange;
            });
            extra.setFiltered(true);
            break;
        }
        case ExtraFeldMode::Deleted: {
            // Deletion numbers count down, so the key order puts the newest first.
            extra.setIndexName(QString());
            // Gives six parts of the key and leaves LinkBarcode open, so all deletion entries of
            // this kind fall into the range.
            const QVariantList key = {1,           ctx.mandantId,  ctx.kind,
                                      kHeaderLink, kHeaderLinkIda, kHeaderLink};
            extra.setRange(key, key);
            break;
        }
    }
    extra.first();
}

// The table must already be in insert or edit state. The values equal the range key for values and
// definitions, so the new row shows up in the open list; IDa and Inhalt are left to the user.
void initExtraFeldRecord(vx::db::Table& extra, const ExtraFeldKontext& ctx) {
    auto set = [&](const char* name, const QVariant& v) {
        extra.fieldByName(QString::fromLatin1(name)).setValue(v);
    };
    set("ChangeCount", 0);
    set("MandantID", ctx.mandantId);
    set("LinkTable", ctx.kind);
    set("LinkID", ctx.record.linkId);
    set("LinkIDa", ctx.record.linkIda);
    set("LinkGruppeID", ctx.record.linkGruppeId);
    set("LinkBarcode", ctx.record.linkBarcode);
}

// The readable name of a field is the Inhalt of its definition row, found under definitionKey with
// the same IDa. If the definition is gone, the identifier itself serves as the label.
QString extraFeldLabel(vx::db::Table& lookupCursor, const ExtraFeldKontext& ctx,
                       const QString& ida) {
    const QVariantList found = lookupCursor.lookup(
        QStringLiteral(
            "ChangeCount;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;IDa"),
        linkKey(0, ctx, ctx.definitionKey) << ida, QStringLiteral("Inhalt"));
    return found.isEmpty() ? ida : found.front().toString();
}

// Compares counts only: with three definitions the third value may still be added, a fourth is
// refused with a message.
bool mayAddExtraFeldValue(qint64 values, qint64 definitions) {
    if (values < definitions)
        return true;
    vx::ui::showInformation(QStringLiteral(
        "Diesem Datensatz wurden bereits alle definierten Extra-Felder zugewiesen!"));
    return false;
}

// Stops at the first problem, so the user sees one message at a time. The identifier is checked
// before the text, and neither check changes the row.
ExtraFeldSave saveExtraFeld(vx::db::Table& extra, bool definition, const QString& secondCaption) {
    vx::db::Field& ida = extra.fieldByName(QStringLiteral("IDa"));
    if (ida.asString().trimmed().isEmpty()) {
        vx::ui::showError(QStringLiteral("Geben Sie eine Kennung ein!"));
        return ExtraFeldSave::MissingIdentifier;
    }
    if (fieldText(extra, "Inhalt").trimmed().isEmpty()) {
        vx::ui::showError(secondCaption + QStringLiteral(" fehlt!"));
        return ExtraFeldSave::MissingText;
    }
    // Only definitions are put into upper case; a value keeps the identifier it was given.
    if (definition && ida.asString() != ida.asString().toUpper())
        ida.setValue(ida.asString().toUpper());
    try {
        extra.post();
    } catch (const vx::db::DbError&) {
        vx::ui::showError(
            QStringLiteral("Fehler beim Speichern des Eintrages!\n") +
            (definition ? QStringLiteral("Diese Kennung ist wahrscheinlich bereits vergeben.")
                        : QStringLiteral("Dieses Feld ist wahrscheinlich bereits zugewiesen.")));
        return ExtraFeldSave::Failed;
    }
    return ExtraFeldSave::Saved;
}

// Returns the number of rows deleted, and 0 also when the user declines or lacks the right. A
// definition takes the values assigned to it along, for all records of this kind; these are found
// through link, so the range of extra stays as it is.
int deleteExtraFeldEntry(vx::db::Table& extra, vx::db::Table& link, const ExtraFeldKontext& ctx,
                         bool definition, bool mayDeleteDefinitionValues) {
    if (extra.isEmpty())
        return 0;
    if (!definition) {
        if (!confirmDelete(QStringLiteral("Eintrag löschen?")))
            return 0;
        extra.deleteRecord();
        return 1;
    }

    // Copied before anything is deleted, because the row it comes from is among those that go.
    const QString ida = fieldText(extra, "IDa");
    const QVariantList key = {0, ctx.mandantId, ctx.kind, ida};
    link.setIndexName(QStringLiteral("ZuweisungIdx"));
    link.setRange(key, key);
    // The count includes the definition itself. With four rows the message therefore speaks of
    // three entries, and a count of one means that no record uses the field.
    const qint64 size = link.recordCount();
    if (size <= 1) {
        if (!confirmDelete(QStringLiteral("Eintrag löschen?")))
            return 0;
    } else {
        const QString head =
            QStringLiteral("Zu dieser Kennung existieren %1 Einträge!\n").arg(size - 1);
        if (!mayDeleteDefinitionValues) {
            vx::ui::showError(head +
                              QStringLiteral("Ihnen fehlen die nötige Rechte, diese zu löschen!"));
            return 0;
        }
        if (!confirmDelete(head + QStringLiteral("Wollen Sie diese wirklich löschen?")))
            return 0;
    }

    // Checks each row against the key again before it is deleted, so the loop ends rather than
    // touch a row of another field. Upper and lower case of IDa are treated alike.
    auto matches = [&] {
        return link.fieldByName(QStringLiteral("ChangeCount")).asInteger() == 0 &&
               link.fieldByName(QStringLiteral("MandantID")).asInteger() == ctx.mandantId &&
               link.fieldByName(QStringLiteral("LinkTable")).asInteger() == ctx.kind &&
               fieldText(link, "IDa").compare(ida, Qt::CaseInsensitive) == 0;
    };
    int count = 0;
    // Deleting shrinks the range, so the loop returns to its first row each time instead of
    // stepping on.
    for (link.first(); !link.eof() && matches();) {
        link.deleteRecord();
        ++count;
        link.first();
    }
    // Rows already deleted stay deleted when the loop ends early; the message gives expected and
    // actual number, and the actual one is returned.
    if (count != size)
        vx::ui::showError(QStringLiteral("Fehler beim Löschen aller Einträge!\nSoll: %1, Ist: %2")
                              .arg(size)
                              .arg(count));
    // The rows were removed through link, so extra has to reread to drop them from view.
    extra.refresh();
    return count;
}

}  // namespace vx::shell
