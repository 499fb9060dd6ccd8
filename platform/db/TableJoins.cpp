// Lookup fields read with the records in one statement, as a left join on the lookup table.
#include "platform/db/Table.h"

#include "platform/db/Database.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

namespace vx::db {

using namespace tablesupport;

namespace {

// Whether a key stored in a field of type `own` is what the single lookup binds for a key
// field of type `key`: then the join's comparison of the columns finds the same record.
bool sameKeyType(FieldType own, FieldType key) {
    const auto integer = [](FieldType t) {
        return t == FieldType::Integer || t == FieldType::AutoInc;
    };
    return own == key || (integer(own) && integer(key));
}

bool sameDef(const LookupDef& a, const LookupDef& b) {
    return a.dataSet == b.dataSet && a.keyFields == b.keyFields &&
           a.lookupKeyFields == b.lookupKeyFields && a.resultField == b.resultField;
}

}  // namespace

void Table::updateJoins() {
    if (joinsKnown_) {
        size_t n = 0;
        bool same = true;
        for (const auto& f : calcFields_) {
            if (f->kind() != FieldKind::Lookup)
                continue;
            const Table* other = f->lookup.dataSet;
            if (n == joinBasis_.size() || joinBasis_[n].field != f.get() ||
                !sameDef(joinBasis_[n].def, f->lookup) ||
                joinBasis_[n].open != (other && other->isOpen()) ||
                joinBasis_[n].generation != (other ? other->viewGeneration_ : 0)) {
                same = false;
                break;
            }
            ++n;
        }
        if (same && n == joinBasis_.size())
            return;
    }
    joinsKnown_ = true;
    joinBasis_.clear();
    joins_.clear();
    joinFields_.clear();
    joinSlot_.assign(calcFields_.size(), -1);
    ++joinSerial_;  // rows read before may hold other columns
    QString shape;
    for (const auto& f : calcFields_) {
        if (f->kind() != FieldKind::Lookup)
            continue;
        const Table* other = f->lookup.dataSet;
        joinBasis_.push_back(
            {f.get(), f->lookup, other ? other->viewGeneration_ : 0, other && other->isOpen()});
        if (!other || !other->isOpen() || other->store_ != store_ || !other->view_.isTrue() ||
            other->filtersByCallback() || other->pkFields_.size() != 1)
            continue;
        const QStringList own = splitFields(f->lookup.keyFields);
        if (own.size() != 1)
            continue;
        const Field* ownField = findField(own.front());
        const Field* result = other->findField(f->lookup.resultField);
        const FieldDef& key = other->def_.fields[size_t(other->pkFields_.front())];
        if (!ownField || ownField->isCalculated() || !result || result->isCalculated() ||
            f->lookup.lookupKeyFields.trimmed().compare(key.name, Qt::CaseInsensitive) != 0 ||
            !sameKeyType(ownField->dataType(), key.type))
            continue;
        joinSlot_[size_t(f->fieldNo())] = int(joins_.size());
        const JoinedColumn column{other->store_, other->def_.name, key.name,
                                  other->def_.fields[size_t(result->fieldNo())].name,
                                  def_.fields[size_t(ownField->fieldNo())].name};
        shape += QLatin1Char('|') + column.store + QLatin1Char('.') + column.table +
                 QLatin1Char('.') + column.key + QLatin1Char('.') + column.result +
                 QLatin1Char('=') + column.own;
        joins_.push_back(column);
        joinFields_.push_back({f.get(), other, ownField->fieldNo(), result->dataType(), 0});
    }
    if (shape != joinShape_) {
        joinShape_ = shape;
        texts_.reset();  // their columns change
    }
}

quint64 Table::joinStamp() const {
    for (Join& j : joinFields_) {
        const quint64 s = j.other->lookupStamp();
        if (j.seen != s) {
            j.seen = s;
            ++joinSerial_;
        }
    }
    return joinSerial_;
}

std::optional<QVariant> Table::joinedValue(const Field& f) const {
    if (state_ != State::Browse || size_t(f.fieldNo()) >= joinSlot_.size())
        return std::nullopt;
    const int slot = joinSlot_[size_t(f.fieldNo())];
    const RowData* row = activeRow();
    if (slot < 0 || !row || row->joined == 0 ||
        row->values.size() != def_.fields.size() + joins_.size() || row->joined != joinStamp())
        return std::nullopt;
    const Join& j = joinFields_[size_t(slot)];
    // A blank key finds a record with a blank key in a lookup, never in a join.
    if (blank(row->values[size_t(j.own)]))
        return std::nullopt;
    const QVariant& stored = row->values[def_.fields.size() + size_t(slot)];
    if (blank(stored))
        return QVariant();
    // A text joined for a text field is the typed value as it is: the general conversion would
    // copy the variant three times on every record shown.
    const FieldType type = f.dataType();
    if (type == j.resultType && (type == FieldType::String || type == FieldType::Memo) &&
        codec::kindOf(stored) == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(stored.constData());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return codec::typed(type, codec::fromStorage(j.resultType, stored), f.fieldName());
}

std::vector<RowData> Table::readRows(SelectSpec& sp, bool inView) {
    if (!sp.kept)
        updateJoins();  // a kept statement's text was taken for the joins as they are
    if (joinReads_ && !joins_.empty()) {
        sp.joined = &joins_;
        sp.joinStamp = joinStamp();
    }
    // Reads for edits fetch the fields edits ask for (see lockForEdit).
    const bool edit = editRead_;
    const bool projected = edit || projectedRead();
    const bool held = !edit && projected && inView && !heldFields_.empty();
    const quint32 part = edit ? editPart_ : part_;
    if (projected) {
        sp.places = edit ? &editPlaces_ : held ? &viewPlaces_ : &readPlaces_;
        sp.width = def_.fields.size();
        // Rows of this cursor keep their part until read whole (see completeRow).
        sp.part = part;
    }
    std::vector<RowData> rows = db_.backend().select(sp);
    const bool ridFromRowId = edit ? ridField_ >= 0 : ridFromRowId_;
    for (RowData& r : rows) {
        r.part = projected ? part : 0;
        // A number in the place of a number (rows are filled again) keeps its storage.
        if (projected && ridFromRowId)
            r.values[size_t(ridField_)].setValue(qint64(r.rid));
        if (held) {
            for (const auto& [field, at] : heldFields_) {
                const QVariant& v = heldLead_[at];
                if (v.typeId() == QMetaType::LongLong)
                    r.values[size_t(field)].setValue(*static_cast<const qint64*>(v.constData()));
                else
                    r.values[size_t(field)] = v;
            }
        }
    }
    return rows;
}

}  // namespace vx::db
