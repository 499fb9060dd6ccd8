#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace vx::db {
class Table;
}

namespace vx::documents {

// The print definitions (key, name) in key order, for a dialog's print box; `druck` stays as
// it stands.
QList<std::pair<QString, QString>> druckDefinitionen(db::Table& druck);

}  // namespace vx::documents
