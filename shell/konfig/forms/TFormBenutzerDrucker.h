#pragma once

#include "shell/konfig/forms/BenutzerDialog.h"

#include <QStringList>

namespace vx::shell {
class DruckerZuweisung;
}
namespace vx::ui {
class DbEdit;
}

// The logged-in employee assigns the installed printers to his nine printer slots.
class TFormBenutzerDrucker : public vx::shell::BenutzerDialog {
    Q_OBJECT
public:
    TFormBenutzerDrucker(vx::db::DataSource* benutzer, const QStringList& printers,
                         QWidget* parent = nullptr);

    vx::ui::DbEdit* EditName = nullptr;
    vx::shell::DruckerZuweisung* drucker = nullptr;

protected:
    void formShow() override;
};

namespace vx::shell {

// Opens the printer assignment of the logged-in employee near `control`; afterwards his
// option to see the print dialog first takes effect at once. False when his record is missing.
bool RunBenutzerDrucker(QWidget* control);

}  // namespace vx::shell
