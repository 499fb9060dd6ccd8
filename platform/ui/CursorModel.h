#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ColumnLayout.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

namespace vx::ui {

// The records of a data source's table as grid rows. The table's own cursor stays the only
// "current record": the rows are read through a second cursor over the same view (index,
// range, filter, master link) in small blocks around the rows asked for, so a grid over a large
// table reads only what it shows. The model follows the table: scrolling moves the current row,
// saving or deleting reads the rows anew, a changed view resets the model.
class CursorModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One grid row: where it is and the values of all the table's fields.
    struct Row {
        vx::db::Bookmark mark;
        QVector<QVariant> values;
        QStringList texts;  // display texts of the columns
    };

    explicit CursorModel(QObject* parent = nullptr);
    ~CursorModel() override;

    void setDataSource(vx::db::DataSource* source);
    vx::db::DataSource* dataSource() const { return source_; }
    vx::db::Table* table() const;

    // Columns shown; empty: every field of the table in its order.
    void setColumns(const GridLayout& columns);
    GridLayout columns() const { return columns_; }
    QString fieldOf(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setEditable(bool on) { editable_ = on; }
    bool editable() const { return editable_; }

    // Row of the table's current record, -1 when none (also while inserting).
    int currentRow() const { return current_; }
    // While the table inserts, the record being written is shown as one more row after the
    // stored ones, so that a grid can type into it (also into an empty table); -1 otherwise.
    int insertRow() const { return inserting_ ? count_ : -1; }
    // Moves the table's cursor to `row`, saving a changed record first; false when refused.
    bool moveTo(int row);
    // A field's value in `row` (read when needed).
    QVariant value(int row, const QString& fieldName) const;
    const Row* rowAt(int row) const;

    // Reads everything anew (after changes the table does not announce).
    void refresh();

    // Records read through the second cursor so far.
    qint64 rowsRead() const { return rowsRead_; }

Q_SIGNALS:
    void currentRowChanged(int row);
    // The record being inserted was given its row.
    void insertRowShown(int row);

private:
    struct ViewKey;
    void rebuild();
    void follow(vx::db::Field* field);
    void onStateChanged();
    bool openReader();
    void fetchAround(int row) const;
    Row readCurrent() const;
    static QString cellText(const vx::db::Field& f);
    QString viewSignature() const;
    void updateCurrent();

    QPointer<vx::db::DataSource> source_;
    std::unique_ptr<vx::db::Table> reader_;
    std::vector<std::unique_ptr<vx::db::Table>> retired_;
    GridLayout columns_;
    bool explicitColumns_ = false;
    bool editable_ = false;
    int current_ = -1;
    int count_ = 0;
    QString signature_;
    mutable QHash<int, Row> cache_;
    mutable std::map<int, vx::db::Bookmark> marks_;
    mutable qint64 rowsRead_ = 0;
    bool resetting_ = false;
    bool inserting_ = false;
};

}  // namespace vx::ui
