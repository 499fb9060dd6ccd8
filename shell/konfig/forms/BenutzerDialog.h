#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::shell {

// A dialog on the logged-in employee's own record: saved with "Speichern" or F2, asked
// "Änderung speichern?" when closed with changes, left without a question when unchanged.
class BenutzerDialog : public ui::Form {
    Q_OBJECT
public:
    BenutzerDialog(const QString& className, db::DataSource* benutzer, QWidget* parent);

    db::Table* table() const;
    bool isEditing() const;

    QPushButton* ButtonSpeichern = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    // Puts the record into edit state unless the employee may only read.
    void startEdit();
    void save();
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    // The buttons below the member's content.
    QWidget* buttonRow();

    db::DataSource* ds_;

private:
    bool post();
    void updateSaveButton();
};

}  // namespace vx::shell
