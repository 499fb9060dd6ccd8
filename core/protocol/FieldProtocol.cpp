/*
 * Turns the difference between a stored record and the one about to be posted or deleted into
 * history rows of the extra-fields table. ProtokollChanging has to run before the record is
 * written, while the comparison cursor still reads the old values; it gathers the entries in
 * memory and writes nothing. write() appends them later, asking nextDeletionNumber or
 * nextChangeCount for the number of each row. These steps share the cursor extra_ and depend on
 * its current index: ChangeIdx while counting changes, the primary one while numbering deletions.
 */
#include "core/protocol/FieldProtocol.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <array>
#include <exception>

namespace vx::core {
namespace {

using db::Field;
using db::FieldType;
using db::Table;

// The deletion headers of a client and kind share one artificial link key, -10000, ").(", -10000,
// and differ in LinkBarcode, so one prefix search finds them.
constexpr int kHeaderLink = -10000;
// Deletion numbers count down from here, so the newest deletion has the lowest number and comes
// first in ascending key order.
constexpr int kFirstDeletionNumber = 2000000000;
constexpr int kMaxChangeCount = 32767;
const QString kHeaderLinkIda = QStringLiteral(").(");

enum class KeyKind { Id, Ida, IdaAndId };

struct KindInfo {
    int kind;
    KeyKind key;
};

// Which key fields identify a record of each kind. A kind missing here keeps no history:
// isProtocolKind is false for it and ProtokollChanging gathers nothing.
constexpr std::array<KindInfo, 20> kKinds{{
    {1, KeyKind::Id},   {2, KeyKind::Id},   {10, KeyKind::Id},        {11, KeyKind::Id},
    {12, KeyKind::Id},  {13, KeyKind::Id},  {20, KeyKind::Ida},       {49, KeyKind::Id},
    {50, KeyKind::Id},  {51, KeyKind::Ida}, {52, KeyKind::Ida},       {53, KeyKind::Ida},
    {55, KeyKind::Ida}, {60, KeyKind::Ida}, {67, KeyKind::Ida},       {75, KeyKind::Ida},
    {76, KeyKind::Ida}, {77, KeyKind::Id},  {110, KeyKind::IdaAndId}, {200, KeyKind::Id},
}};

const KindInfo* kindInfo(int kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// Asked for edits alone, where the stamps of the save would otherwise add entries of their own; a
// deletion does keep the last values of these fields.
bool isAuditField(const QString& name) {
    static const QStringList audit{
        QStringLiteral("ErfasstBenutzerID"), QStringLiteral("ErfasstDatum"),
        QStringLiteral("GeaendertBenutzerID"), QStringLiteral("GeaendertDatum")};
    return audit.contains(name, Qt::CaseInsensitive);
}

bool keepsHistory(const Field& f) {
    if (f.isCalculated())
        return false;
    switch (f.dataType()) {
        case FieldType::Memo:
        case FieldType::Blob:
            return false;
        default:
            return !isSecretField(f.fieldName());
    }
}

// Two empty values are equal; an empty and a non-empty one differ; else by value of the type.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

QString text(Table& t, const char* field) {
    const Field* f = t.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

// Uses the kind as passed in, not the stored one: an edit of kind 49 is logged as 49-0, a deletion
// of kind 51 as 51-1.
QString contextText(int kind, bool deletion) {
    return QString::number(kind) + QLatin1Char('-') + QLatin1Char(deletion ? '1' : '0');
}

QString addressName(Table& stored) {
    const QString name = text(stored, "Name1");
    const Switches& s = switches();
    return (s.EditionAuftrag || s.EditionSorvanta) ? name : JoinNameList(name);
}

// The values must come in the order of the names in keyFields, IDa before ID for kind 110, since
// locate pairs them by position.
QVariantList keyValues(KeyKind key, Table& dataSet) {
    // The stored record is the one read before the edit, also when its key changes now.
    auto value = [&](const char* name) {
        Field& f = dataSet.fieldByName(QString::fromLatin1(name));
        return dataSet.state() == db::State::Edit ? f.oldValue() : f.value();
    };
    switch (key) {
        case KeyKind::Id:
            return {value("ID")};
        case KeyKind::Ida:
            return {value("IDa")};
        case KeyKind::IdaAndId:
            return {value("IDa"), value("ID")};
    }
    return {};
}

QString keyFields(KeyKind key) {
    switch (key) {
        case KeyKind::Id:
            return QStringLiteral("ID");
        case KeyKind::Ida:
            return QStringLiteral("IDa");
        case KeyKind::IdaAndId:
            return QStringLiteral("IDa;ID");
    }
    return {};
}

}  // namespace

bool isProtocolKind(int kind) {
    return kindInfo(kind) != nullptr;
}

int storedProtocolKind(int kind) {
    if (kind == 49)
        return 10;
    if (kind == 200)
        return 11;
    return kind;
}

bool isSecretField(const QString& fieldName) {
    return fieldName.compare(QLatin1String("Passwort"), Qt::CaseInsensitive) == 0 ||
           fieldName.compare(QLatin1String("PasswortHash"), Qt::CaseInsensitive) == 0;
}

int recordContextClient(int kind) {
    return (kind == 1 || kind == 2) ? 0 : toolsGlobals().CurrentMandantID;
}

// Fills just the key parts the kind uses and leaves the rest at their defaults: salutation H of
// client 1 gives kind 51, link number -1, link text H; employee 5 gives client 0, number 5, text
// X. A missing or null key means there is no record to attach history to, hence nullopt.
std::optional<RecordContext> defaultRecordContext(int kind, Table& record) {
    const KindInfo* info = kindInfo(kind);
    if (!info || !record.isOpen())
        return std::nullopt;
    RecordContext ctx;
    ctx.kind = storedProtocolKind(kind);
    ctx.mandantId = recordContextClient(kind);
    if (info->key != KeyKind::Ida) {
        const Field* id = record.findField(QStringLiteral("ID"));
        if (!id || id->isNull())
            return std::nullopt;
        ctx.linkId = id->asInteger();
    }
    if (info->key != KeyKind::Id) {
        const Field* ida = record.findField(QStringLiteral("IDa"));
        if (!ida || ida->isNull())
            return std::nullopt;
        ctx.linkIda = ida->asString();
    }
    return ctx;
}

FieldProtocol::FieldProtocol(Table& extraFelder, RecordContextResolver resolver)
    : extra_(extraFelder), resolver_(std::move(resolver)) {}

bool FieldProtocol::switchedOn() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->System.Protokoll;
}

// Mapping the kind first lets 49 use the address text of 10 and 200 the text of 11. A salutation H
// with the text Herr gives "H - Herr".
QString FieldProtocol::deletionDescription(int kind, Table& stored) {
    const QString dash = QStringLiteral(" - ");
    // A text, not the builder of the sum: that would outlive the two texts it refers to.
    auto plzOrt = [&]() -> QString {
        return text(stored, "Plz") + QLatin1Char(' ') + text(stored, "Ort");
    };
    switch (storedProtocolKind(kind)) {
        case 1:
            return text(stored, "ID") + dash + text(stored, "Kennung") + QLatin1Char(' ') +
                   text(stored, "Name");
        case 2:
        case 50:
            return text(stored, "ID") + dash + text(stored, "Bezeichnung");
        case 10:
            return text(stored, "ID") + dash + addressName(stored) + QStringLiteral(", ") +
                   plzOrt();
        case 12:
            return text(stored, "AdresseID") + dash + addressName(stored) + QStringLiteral(", ") +
                   plzOrt();
        case 11:
            return text(stored, "AdresseID") + dash + text(stored, "Name");
        case 13:
            return text(stored, "AdresseID") + dash + text(stored, "IBAN");
        case 20: {
            const QString code = text(stored, "SuchCode");
            return text(stored, "IDa") + dash +
                   (code.isEmpty() ? QString() : code + QStringLiteral(" / ")) +
                   text(stored, "Suchbegriff");
        }
        case 51:
            return text(stored, "IDa") + dash + text(stored, "Anrede");
        case 77:
            return text(stored, "DruckIDa") + dash + text(stored, "Bezeichnung");
        case 110: {
            const TDatenModulIni* ini = DatenModulIni();
            const QString number =
                ini ? ini->BuildInventarNummer(text(stored, "IDa"), text(stored, "ID"))
                    : text(stored, "IDa") + QLatin1Char('-') + text(stored, "ID");
            return number + dash + text(stored, "Bezeichnung");
        }
        default:
            return text(stored, "IDa") + dash + text(stored, "Bezeichnung");
    }
}

// Nullopt means nothing could be compared: switched off, unlisted kind, stored row not found, no
// record context or a reported read error. An edit without recordable changes still returns a
// value, one whose empty() is true, and write() accepts it as done.
std::optional<PendingProtocol> FieldProtocol::ProtokollChanging(int kind, Table& dataSet,
                                                                Table& comparison,
                                                                bool deletion) const {
    if (!switchedOn())
        return std::nullopt;
    const KindInfo* info = kindInfo(kind);
    const QString ctxText = contextText(kind, deletion);
    // A comparison table named TReport is pointed at dataSet's table for this call and closed
    // again on each way out by the guard below. With another name it must already be open on the
    // same table.
    const bool spare = comparison.objectName() == QLatin1String("TReport");
    struct CloseSpare {
        Table& t;
        bool on;
        ~CloseSpare() {
            if (on)
                t.close();
        }
    } closeSpare{comparison, spare};

    bool found = false;
    try {
        if (!comparison.indexName().isEmpty())
            comparison.setIndexName(QString());
        if (spare) {
            comparison.close();
            comparison.setFolder(dataSet.folder());
            comparison.setTableName(dataSet.tableName());
            comparison.open();
        }
        if (!info)
            return std::nullopt;
        // A deletion can take over the position of dataSet. An edit searches by key instead, and a
        // row that is not there leaves found false, which ends in nullopt.
        if (deletion) {
            comparison.gotoCurrent(dataSet);
            found = true;
        } else {
            found = comparison.locate(keyFields(info->key), keyValues(info->key, dataSet));
        }
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("DatenModulIni.ProtokollChanging"), ctxText, e.message(), false,
                    e.detail());
        return std::nullopt;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("DatenModulIni.ProtokollChanging"), ctxText,
                    QString::fromLocal8Bit(e.what()));
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;

    std::optional<RecordContext> ctx =
        resolver_ ? resolver_(kind, dataSet) : defaultRecordContext(kind, dataSet);
    if (!ctx)
        return std::nullopt;
    // A resolver may leave the kind at 0, which stands for the kind passed in. The default context
    // is already mapped; mapping it again changes nothing, as 10 and 11 map to themselves.
    ctx->kind = storedProtocolKind(ctx->kind ? ctx->kind : kind);

    PendingProtocol out;
    out.context = *ctx;
    out.deletion = deletion;
    out.contextText = ctxText;
    // Runs over the stored row and finds the partner by name, so a field that dataSet lacks is
    // skipped in an edit. When Herr becomes Herrn the entry holds Herr: the history keeps the
    // value being replaced.
    for (Field* f : comparison.fields()) {
        if (!keepsHistory(*f))
            continue;
        const QVariant stored = f->value();
        if (deletion) {
            if (stored.isNull())
                continue;
        } else {
            if (isAuditField(f->fieldName()))
                continue;
            const Field* now = dataSet.findField(f->fieldName());
            if (!now || sameValue(stored, now->value()))
                continue;
        }
        // The first field becomes the header instead of an entry of its own. A null one was
        // skipped above, so such a deletion gets no header.
        if (deletion && f->fieldNo() == 0) {
            out.header = true;
            out.description = deletionDescription(kind, comparison);
            continue;
        }
        out.entries.push_back({f->fieldNo(), f->fieldName(), f->asString()});
    }
    return out;
}

// The key stops before LinkBarcode, so the search lands on the lowest number given so far for this
// client and kind: none yet gives 2000000000, the next deletion gets 1999999999. The leading 1 is
// the ChangeCount that write() gives a header.
int FieldProtocol::nextDeletionNumber(const RecordContext& ctx) const {
    extra_.setIndexName(QString());
    const bool found =
        extra_.findKey({1, ctx.mandantId, ctx.kind, kHeaderLink, kHeaderLinkIda, kHeaderLink});
    const int number = found ? extra_.fieldByName(QStringLiteral("LinkBarcode")).asInteger() - 1
                             : kFirstDeletionNumber;
    extra_.setIndexName(QStringLiteral("ChangeIdx"));
    return number;
}

// Needs ChangeIdx to be active and relies on the search landing on the field's highest count: no
// row gives 1, a row with count 2 gives 3.
int FieldProtocol::nextChangeCount(const RecordContext& ctx, const QString& field) const {
    if (!extra_.findKey({ctx.mandantId, ctx.kind, ctx.linkId, ctx.linkIda, ctx.linkGruppeId,
                         ctx.linkBarcode, field}))
        return 1;
    return extra_.fieldByName(QStringLiteral("ChangeCount")).asInteger() + 1;
}

// Of ctx only the client and kind are used; the link key comes separately because a deletion
// header is filed under the artificial key, not the record's own. An empty text is stored as null.
void FieldProtocol::append(const RecordContext& ctx, int changeCount, const QString& ida,
                           const QString& inhalt, int linkId, const QString& linkIda, int gruppe,
                           int barcode) const {
    extra_.append();
    auto set = [&](const char* name, const QVariant& v) {
        extra_.fieldByName(QString::fromLatin1(name)).setValue(v);
    };
    set("ChangeCount", changeCount);
    set("MandantID", ctx.mandantId);
    set("LinkTable", ctx.kind);
    set("LinkID", linkId);
    set("LinkIDa", linkIda);
    set("LinkGruppeID", gruppe);
    set("LinkBarcode", barcode);
    set("IDa", ida);
    set("Inhalt", inhalt.isEmpty() ? QVariant() : QVariant(inhalt));
    set("ErfasstBenutzerID", toolsGlobals().CurrentUserID);
    set("ErfasstDatum", Clock::now());
    extra_.post();
}

bool FieldProtocol::write(const PendingProtocol& pending) const {
    if (pending.empty())
        return true;
    bool ok = true;
    const RecordContext& ctx = pending.context;
    // Each row is attempted on its own: an exception is reported with the field number and makes
    // the result false, but the rows after it are still tried.
    auto attempt = [&](int fieldNo, const std::function<void()>& step) {
        QString message;
        try {
            step();
            return;
        } catch (const db::DbError& e) {
            message = e.message();
        } catch (const std::exception& e) {
            message = QString::fromLocal8Bit(e.what());
        }
        ok = false;
        // A failed post can leave the new row open; it must be dropped before the next append.
        if (extra_.state() == db::State::Insert)
            extra_.cancel();
        ReportError(QStringLiteral("ProtokollChanging"), pending.contextText,
                    QStringLiteral("Feld ") + QString::number(fieldNo) + QLatin1Char(' ') + message,
                    true);
    };
    try {
        extra_.setIndexName(QStringLiteral("ChangeIdx"));
    } catch (const db::DbError& e) {
        ReportError(QStringLiteral("ProtokollChanging"), pending.contextText, e.message(), true,
                    e.detail());
        return false;
    }
    if (pending.header) {
        attempt(0, [&] {
            append(ctx, 1, QStringLiteral("Delete"), pending.description, kHeaderLink,
                   kHeaderLinkIda, kHeaderLink, nextDeletionNumber(ctx));
        });
    }
    for (const PendingProtocol::Entry& e : pending.entries) {
        attempt(e.fieldNo, [&] {
            const int count = nextChangeCount(ctx, e.field);
            // Once a field has its entry 32767, the next count would be 32768 and the change is
            // passed over; that is neither logged nor counted as a failure.
            if (count > kMaxChangeCount)
                return;
            append(ctx, count, e.field, e.previous, ctx.linkId, ctx.linkIda, ctx.linkGruppeId,
                   ctx.linkBarcode);
        });
    }
    try {
        // A failure here leaves the result alone, as the rows have been dealt with by then.
        extra_.setIndexName(QString());
    } catch (const db::DbError&) {
    }
    return ok;
}

}  // namespace vx::core
