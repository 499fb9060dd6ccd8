#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// Edits one definition or value row of the extra-fields window's cursor.
class TDlgExtraFeld : public vx::ui::Form {
    Q_OBJECT
public:
    // `source` is the window's cursor; `definitions` lists the kind's definitions.
    TDlgExtraFeld(vx::db::DataSource& source, vx::db::Table& definitions,
                  QWidget* parent = nullptr);
    ~TDlgExtraFeld() override;

    // Lays the dialog out for the context's mode, for a new row or the current one.
    void PrepareEdit(bool editing);

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void save();
    void abandon();
    bool definitionMode() const;

    vx::db::DataSource& source_;
    std::unique_ptr<vx::db::DataSource> definitionsSource_;
    QLabel* labelKennung_ = nullptr;
    QLabel* labelBezeichnung_ = nullptr;
    vx::ui::DbEdit* editKennung_ = nullptr;
    vx::ui::DbEdit* editBezeichnung_ = nullptr;
    vx::ui::DbLookupComboBox* comboKennung_ = nullptr;
};
