#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

// The contact persons of every address of the client by name, with the jump to a person's
// address. Its delete of a person without an address runs the contact persons' own rules.
class TFormAnsprechpartnerSuche : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormAnsprechpartnerSuche(QWidget* parent = nullptr);
    ~TFormAnsprechpartnerSuche() override;

    void Suchen();
    void ButtonAdresseClick();
    // The cursor of the overview (open while it shows).
    vx::db::Table* tans() const { return tans_.get(); }

    QLineEdit* EditSuchtext = nullptr;
    QPushButton *SpeedButtonTake = nullptr, *ButtonAdresse = nullptr, *ButtonClose = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void deletePerson(const QString& question);

    std::unique_ptr<vx::db::Table> tans_;
    std::unique_ptr<vx::db::Table> adressen_;
    vx::db::DataSource* source_ = nullptr;
    int lastShown_ = 0;
};
