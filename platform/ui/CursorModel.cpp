#include "platform/ui/CursorModel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

#include <cstdlib>

namespace vx::ui {

namespace {
constexpr int kBlock = 48;         // rows read at once
constexpr int kCacheLimit = 4000;  // rows kept before the cache starts afresh

Qt::Alignment qtAlignment(ColumnAlignment a) {
    switch (a) {
        case ColumnAlignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case ColumnAlignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case ColumnAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString variantText(const QVariant& v) {
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant& x : v.toList())
            parts << x.toString();
        return parts.join(QLatin1Char(','));
    }
    return v.toString();
}
}  // namespace

CursorModel::CursorModel(QObject* parent) : QAbstractTableModel(parent) {}

CursorModel::~CursorModel() = default;

vx::db::Table* CursorModel::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

void CursorModel::setDataSource(vx::db::DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &vx::db::DataSource::dataChanged, this, &CursorModel::follow);
        connect(source_, &vx::db::DataSource::stateChanged, this, &CursorModel::onStateChanged);
    }
    rebuild();
}

void CursorModel::setColumns(const GridLayout& columns) {
    beginResetModel();
    columns_ = columns;
    explicitColumns_ = !columns.isEmpty();
    cache_.clear();
    endResetModel();
    if (!explicitColumns_)
        rebuild();
}

QString CursorModel::fieldOf(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column].fieldName : QString();
}

bool CursorModel::openReader() {
    vx::db::Table* main = table();
    if (!main || !main->isOpen())
        return false;
    // The second cursor carries the main cursor's calculated and lookup fields and their texts.
    auto reader = std::make_unique<vx::db::Table>(main->database(),
                                                  main->objectName() + QStringLiteral("Rows"));
    reader->setFolder(main->folder());
    reader->setTableName(main->tableName());
    for (vx::db::Field* f : main->fields()) {
        if (f->kind() == vx::db::FieldKind::Calculated)
            reader->addCalculatedField(f->fieldName(), f->dataType(), f->size());
        else if (f->kind() == vx::db::FieldKind::Lookup)
            reader->addLookupField(f->fieldName(), f->dataType(), f->size(), f->lookup);
    }
    reader->onCalcFields = main->onCalcFields;
    try {
        reader->open();
        reader->restoreView(main->saveView());
    } catch (const vx::db::DbError&) {
        return false;
    }
    for (vx::db::Field* f : main->fields()) {
        if (vx::db::Field* r = reader->findField(f->fieldName())) {
            r->onGetText = f->onGetText;
            r->setDisplayFormat(f->displayFormat());
            r->setDisplayLabel(f->displayLabel());
        }
    }
    reader_ = std::move(reader);
    return true;
}

QString CursorModel::viewSignature() const {
    vx::db::Table* main = table();
    if (!main || !main->isOpen())
        return {};
    const vx::db::Table::View v = main->saveView();
    QStringList parts{v.indexName, v.indexFieldNames, v.filter, v.filtered ? "1" : "0",
                      v.masterFields.join(';')};
    if (v.range)
        parts << variantText(v.range->start) << variantText(v.range->end)
              << QString::number(v.range->startExclusive) << QString::number(v.range->endExclusive);
    if (v.master && v.master->dataSet() && v.master->dataSet()->isOpen()) {
        for (const QString& name : v.masterFields) {
            const vx::db::Field* f = v.master->dataSet()->findField(name);
            parts << (f ? variantText(f->value()) : QString());
        }
    }
    return parts.join(QChar(0x1f));
}

void CursorModel::rebuild() {
    beginResetModel();
    resetting_ = true;
    cache_.clear();
    marks_.clear();
    count_ = 0;
    inserting_ = false;
    vx::db::Table* main = table();
    const bool same = reader_ && main && main->isOpen() &&
                      reader_->tableName() == main->tableName() &&
                      reader_->folder() == main->folder();
    if (!same && reader_) {
        // The old cursor may be in the middle of a notification round of a master: it goes
        // once that round is over. It lets go of its store now, since its database may be gone
        // by then (a closed cursor ignores its master).
        try {
            reader_->close();
        } catch (const vx::db::DbError&) {
            // A failing release leaves a dead session, which the lock registry clears.
        }
        retired_.push_back(std::move(reader_));
        QMetaObject::invokeMethod(
            this, [this] { retired_.clear(); }, Qt::QueuedConnection);
    }
    bool ready = same;
    if (same) {
        try {
            reader_->restoreView(main->saveView());
        } catch (const vx::db::DbError&) {
            ready = false;
        }
    } else if (main && main->isOpen()) {
        ready = openReader();
    }
    if (ready) {
        if (!explicitColumns_) {
            columns_.clear();
            for (const vx::db::Field* f : main->fields()) {
                ColumnLayout c;
                c.fieldName = f->fieldName();
                c.title = f->displayLabel();
                columns_ << c;
            }
        }
        try {
            count_ = int(reader_->recordCount());
        } catch (const vx::db::DbError&) {
            count_ = 0;
        }
        signature_ = viewSignature();
    }
    inserting_ = ready && main->state() == vx::db::State::Insert;
    resetting_ = false;
    endResetModel();
    updateCurrent();
}

void CursorModel::refresh() {
    rebuild();
}

void CursorModel::updateCurrent() {
    vx::db::Table* main = table();
    int row = -1;
    if (main && main->isOpen() && main->state() != vx::db::State::Insert && !main->isEmpty())
        row = int(main->recNo()) - 1;
    if (row != current_) {
        current_ = row;
        Q_EMIT currentRowChanged(row);
    }
}

void CursorModel::follow(vx::db::Field* field) {
    vx::db::Table* main = table();
    if (resetting_)
        return;
    if (!main || !main->isOpen()) {
        if (reader_ || count_)
            rebuild();
        return;
    }
    if (!reader_) {
        rebuild();
        return;
    }
    if (field) {
        // A field of the current record changed: that row is read anew when shown.
        if (current_ >= 0 && cache_.remove(current_))
            Q_EMIT dataChanged(index(current_, 0), index(current_, columnCount() - 1));
        else if (inserting_)
            Q_EMIT dataChanged(index(count_, 0), index(count_, columnCount() - 1));
        return;
    }
    if (inserting_)
        return;
    if (viewSignature() != signature_ || main->recordCount() != count_) {
        rebuild();
        return;
    }
    updateCurrent();
}

void CursorModel::onStateChanged() {
    vx::db::Table* main = table();
    if (!main || !main->isOpen() || main->state() == vx::db::State::Browse) {
        rebuild();
        return;
    }
    updateCurrent();
    if (main->state() == vx::db::State::Insert && !inserting_ && reader_) {
        beginInsertRows({}, count_, count_);
        inserting_ = true;
        endInsertRows();
        Q_EMIT insertRowShown(count_);
    }
}

QString CursorModel::cellText(const vx::db::Field& f) {
    // A flag reads as a word, not as "True" or "False".
    if (f.dataType() == vx::db::FieldType::Boolean && !f.onGetText)
        return f.isNull()      ? QString()
               : f.asBoolean() ? QStringLiteral("ja")
                               : QStringLiteral("nein");
    return f.displayText();
}

CursorModel::Row CursorModel::readCurrent() const {
    Row r;
    r.mark = reader_->bookmark();
    for (const vx::db::Field* f : reader_->fields())
        r.values << f->value();
    for (const ColumnLayout& c : columns_) {
        const vx::db::Field* f = reader_->findField(c.fieldName);
        r.texts << (f ? cellText(*f) : QString());
    }
    ++rowsRead_;
    return r;
}

void CursorModel::fetchAround(int row) const {
    if (!reader_ || row < 0 || row >= count_)
        return;
    if (cache_.size() > kCacheLimit)
        cache_.clear();
    // Start from the nearest place known: a row seen before, the first or the last record.
    int from = 0;
    int distance = row;
    bool positioned = false;
    auto below = marks_.upper_bound(row);
    std::optional<std::pair<int, vx::db::Bookmark>> near;
    if (below != marks_.begin()) {
        auto it = std::prev(below);
        near = *it;
    }
    if (below != marks_.end() && (!near || below->first - row < row - near->first))
        near = *below;
    if (near && std::abs(near->first - row) < distance &&
        std::abs(near->first - row) < count_ - 1 - row) {
        if (reader_->gotoBookmark(near->second)) {
            from = near->first;
            positioned = true;
        } else {
            marks_.clear();
        }
    }
    if (!positioned) {
        if (count_ - 1 - row < row) {
            reader_->last();
            from = count_ - 1;
        } else {
            reader_->first();
            from = 0;
        }
    }
    const int moved = reader_->moveBy(row - from);
    rowsRead_ += std::abs(moved);
    int at = from + moved;
    // After last() the reader stands on the last record with eof set, so only both marks
    // together tell an empty view; next() tells the end after that. The reader was just
    // positioned, so asking isEmpty() would only poll the store again.
    if (reader_->bof() && reader_->eof())
        return;
    for (int n = 0; n < kBlock && at < count_; ++n) {
        if (!cache_.contains(at)) {
            Row r = readCurrent();
            marks_[at] = r.mark;
            cache_.insert(at, std::move(r));
        }
        if (!reader_->next())
            break;
        ++at;
    }
}

const CursorModel::Row* CursorModel::rowAt(int row) const {
    if (row < 0 || row >= count_)
        return nullptr;
    auto it = cache_.constFind(row);
    if (it == cache_.constEnd()) {
        try {
            fetchAround(row);
        } catch (const vx::db::DbError&) {
            // The row cannot be read now (the store changed beneath); it shows empty.
            return nullptr;
        }
        it = cache_.constFind(row);
        if (it == cache_.constEnd())
            return nullptr;
    }
    return &it.value();
}

QVariant CursorModel::value(int row, const QString& fieldName) const {
    const Row* r = rowAt(row);
    if (!r || !reader_)
        return {};
    const vx::db::Field* f = reader_->findField(fieldName);
    if (!f || f->fieldNo() < 0)
        return {};
    const auto& fields = reader_->fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[size_t(i)] == f)
            return i < r->values.size() ? r->values[i] : QVariant();
    }
    return {};
}

int CursorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_ + (inserting_ ? 1 : 0);
}

int CursorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant CursorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlignment(columns_[index.column()].alignment));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.row() == insertRow()) {
        const vx::db::Field* f = table()->findField(fieldOf(index.column()));
        return f ? cellText(*f) : QString();
    }
    const Row* r = rowAt(index.row());
    if (!r || index.column() >= r->texts.size())
        return {};
    return r->texts[index.column()];
}

QVariant CursorModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return columns_[section].title.isEmpty() ? columns_[section].fieldName
                                                 : columns_[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlignment(columns_[section].titleAlignment));
    return {};
}

Qt::ItemFlags CursorModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid() && table()) {
        const vx::db::Field* field = table()->findField(fieldOf(index.column()));
        if (field && !field->readOnly() && field->kind() == vx::db::FieldKind::Data)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool CursorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable_ || !source_ || !moveTo(index.row()))
        return false;
    vx::db::Field* f = table()->findField(fieldOf(index.column()));
    if (!f)
        return false;
    bool ok = false;
    guarded([&] { ok = source_->edit() && (f->setText(value.toString()), true); });
    return ok;
}

bool CursorModel::moveTo(int row) {
    vx::db::Table* main = table();
    if (!main || !main->isOpen())
        return false;
    if (row == current_ || row == insertRow())
        return true;
    const Row* r = rowAt(row);
    if (!r)
        return false;
    const vx::db::Bookmark mark = r->mark;
    bool moved = false;
    // A refused save of the record being left keeps the grid on it.
    guarded([&] {
        if (!updateBoundControls(*main))
            return;
        main->checkBrowseMode();
        moved = main->gotoBookmark(mark);
        if (!moved)
            rebuild();
    });
    if (!moved)
        return false;
    updateCurrent();
    return current_ == row;
}

}  // namespace vx::ui
