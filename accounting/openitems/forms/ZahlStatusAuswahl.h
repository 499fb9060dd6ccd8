#pragma once

class QString;
class QWidget;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbRadioGroup;
}

namespace vx::accounting::openitems {

// The choice of an item's payment status (its field Aktion, 1 to 6) on `source`; `bezahlt` is
// the third status's text, how the window names an item paid outright.
ui::DbRadioGroup* zahlStatusAuswahl(QWidget* parent, db::DataSource* source,
                                    const QString& bezahlt);

}  // namespace vx::accounting::openitems
