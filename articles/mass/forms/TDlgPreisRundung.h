#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbEdit;
}

// One band of the price rounding table, on the record the rounding cursor stands on (appended or
// put into edit by the caller). OK after a save; every other way out cancels the edit.
class TDlgPreisRundung : public vx::ui::Form {
    Q_OBJECT

public:
    // `waehrungDezimalen`: the client currency's decimals, to which the prices are rounded.
    TDlgPreisRundung(vx::db::DataSource& source, int waehrungDezimalen, QWidget* parent = nullptr);

    // False when a check or the save kept the dialog open.
    bool Speichern();

    vx::ui::DbEdit *EditPreisBis = nullptr, *EditTeiler = nullptr, *EditRest = nullptr,
                   *EditMaximal = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::db::DataSource& source_;
    int dezimalen_;
};
