#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <optional>

class QLineEdit;
class QToolButton;
class TDatenModul;

namespace vx::ui {
class Catalogue;
class DbEdit;
}  // namespace vx::ui

namespace vx::calendar::projects {

// The projects of one address, or the general ones (address -1): the active or the done ones,
// each set done or reactivated; in take mode the chosen project goes back to the caller.
class TFormProjekte : public shell::IntKeyListForm<TFormProjekte, 0> {
    Q_OBJECT

public:
    TFormProjekte(TDatenModul& dm, int adresse, QWidget* parent = nullptr);
    ~TFormProjekte() override;

    // Shows the active or the done projects of the address.
    void ApplyStatusFilter();
    bool showsDone() const;
    void setShowsDone(bool done);
    // Asks "Projekt erledigt?" or "Projekt reaktivieren?" and moves the project to the other view.
    void ButtonSetStatusClick();

    QToolButton* ButtonAktiv = nullptr;
    QToolButton* ButtonErledigt = nullptr;
    QToolButton* ButtonSetStatus = nullptr;
    QLineEdit* EditDatum = nullptr;
    QLineEdit* EditSubmission = nullptr;
    ui::DbEdit* EditBezeichnung = nullptr;
    ui::DbEdit* EditBemerkung = nullptr;
    ui::DbEdit* EditFibuKonto = nullptr;

protected:
    void showList() override;
    void stateChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void afterDataSetKey() override;

private:
    void showDates();
    // The text of a date edit into its field while the project is edited.
    void takeDate(QLineEdit* edit, const char* field, int mode);
    // "+" and "-" in a date edit; true consumes the key.
    bool dateKey(QLineEdit* edit, QKeyEvent& event);

    TDatenModul& dm_;
    int adresse_;
};

// Shows the projects of `adresse` (-1: the general ones) under `titel`; with `take` the chosen
// project's number comes back (nothing when none was taken).
std::optional<int> ShowProjekte(TDatenModul& dm, int adresse, const QString& titel, bool take,
                                QWidget* parent);

// The lists' "Projekte" items and the editor's project choice.
void registerProjectWindows(ui::Catalogue& c);

}  // namespace vx::calendar::projects
