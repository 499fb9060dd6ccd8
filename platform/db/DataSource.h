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
    // Asks the bound controls for their pending text; false when one of them refused it.
    bool sendUpdateData();
    // For a control answering updateData() whose text its field refused.
    void rejectUpdate() { rejected_ = true; }
    // `changed`: only that field of the record changed.
    void followMaster(const Field* changed = nullptr);
    bool hasDetails() const { return !details_.empty(); }
    void addDetail(Table* detail);
    void removeDetail(Table* detail);

Q_SIGNALS:
    void dataChanged(vx::db::Field* field);
    void stateChanged();
    // Sent when a post() or checkBrowseMode() begins, before beforePost and before the table
    // decides whether the record was modified (not while its controls are disabled): a
    // control writes the text typed but not yet written into its field now. A control whose
    // text the field refuses tells the user and calls rejectUpdate(); the save then stops
    // with Aborted.
    void updateData();

private:
    Table* table_ = nullptr;
    bool autoEdit_ = true;
    bool enabled_ = true;
    bool rejected_ = false;
    std::vector<Table*> details_;
};

}  // namespace vx::db
