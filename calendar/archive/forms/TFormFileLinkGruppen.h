#pragma once

#include "shell/lists/forms/ListUnits.h"

namespace vx::calendar {

class TDatenModulFileLink;

// The archive's groups: maintained ("Datei-Ablage Gruppen"), or one taken for an entry in choose
// mode ("Datei-Ablage Gruppe auswählen"). The built-in group's code, name and description stay
// as they are.
class TFormFileLinkGruppen : public shell::TextKeyListForm<TFormFileLinkGruppen> {
    Q_OBJECT

public:
    explicit TFormFileLinkGruppen(TDatenModulFileLink& modul, QWidget* parent = nullptr);

protected:
    void stateChanged() override;
};

// Shows the groups window modally, in choose mode with the take-over button; the group code
// taken, empty when none was.
QString ShowGruppen(TDatenModulFileLink& modul, bool waehlen, QWidget* parent);

}  // namespace vx::calendar
