#pragma once

#include "calendar/tasks/TaskGroups.h"
#include "platform/ui/Form.h"

#include <vector>

class QComboBox;
class QPushButton;

namespace vx::calendar::tasks {

// Assigns a task to one of the logged-in employee's groups: a sorted choice of the group
// names, each item carrying its group's `ID`, so that groups of equal names stay apart.
class TDlgAufgabenGruppe : public ui::Form {
    Q_OBJECT
public:
    explicit TDlgAufgabenGruppe(QWidget* parent = nullptr);

    void fill(const std::vector<TaskGroup>& groups);
    // The name of group `id`, empty when it is not in the list.
    QString GetGruppeName(int id) const;
    // The first group of that name, 0 when none.
    int GetGruppeID(const QString& name) const;

    // Set by "Zuweisen": the text chosen and its group (0 for a name not in the list).
    QString chosenName() const { return chosenName_; }
    int chosenId() const { return chosenId_; }

    QComboBox* ComboBoxGruppe = nullptr;
    QPushButton* ButtonSpeichern = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    void zuweisen();

    std::vector<TaskGroup> groups_;
    QString chosenName_;
    int chosenId_ = 0;
};

}  // namespace vx::calendar::tasks
