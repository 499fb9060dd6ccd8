#pragma once

#include <QObject>
#include <vector>

namespace vx::db {

class Field;
class Table;

// The link between a table and the controls bound to it, and the master side of detail links.
// dataChanged(nullptr) means the whole record (moved, refreshed); a field means that field.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Table* table, QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(Table* table);
    Table* dataSet() const { return table_; }

    // A control that changes a field puts the table into edit state first when this is on.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Edit state for a control about to change a field; false when the table stays in browse.
    bool edit();

    // Called by the table.
    void sendDataChanged(Field* field);
    void sendStateChanged();
    void followMaster();
    void addDetail(Table* detail);
    void removeDetail(Table* detail);

Q_SIGNALS:
    void dataChanged(vx::db::Field* field);
    void stateChanged();

private:
    Table* table_ = nullptr;
    bool autoEdit_ = true;
    bool enabled_ = true;
    std::vector<Table*> details_;
};

}  // namespace vx::db
