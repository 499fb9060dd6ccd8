#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <memory>
#include <optional>
#include <utility>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;
class TDatenModul;

namespace vx::ui {
class Catalogue;
class DbEdit;
}  // namespace vx::ui

namespace vx::calendar::projects {

class Ladeliste;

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
    // Runs the plug-in's `prozedur` for the current project (nothing without a project or
    // procedure).
    void RunLadelisteProcedure(const QString& prozedur);
    // Writes the evaluation sheet of the current project and opens it with the desktop's
    // program; false (the user told) when it could not be written or opened.
    bool ExcelSchnittstelle1Click();
    // The date edits' texts while a project is edited, nothing otherwise.
    std::optional<std::pair<QString, QString>> datumTexte() const;

    QToolButton* ButtonAktiv = nullptr;
    QToolButton* ButtonErledigt = nullptr;
    QToolButton* ButtonSetStatus = nullptr;
    QLineEdit* EditDatum = nullptr;
    QLineEdit* EditSubmission = nullptr;
    ui::DbEdit* EditBezeichnung = nullptr;
    ui::DbEdit* EditBemerkung = nullptr;
    ui::DbEdit* EditFibuKonto = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* ExcelSchnittstelle1 = nullptr;
    // Only while the plug-in lies in the program folder.
    QMenu* Ladeliste1 = nullptr;

protected:
    void showList() override;
    void stateChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool canClose() override;
    void afterDataSetKey() override;

private:
    void showDates();
    // The text of a date edit into its field while the project is edited.
    void takeDate(QLineEdit* edit, const char* field, int mode);
    // "+" and "-" in a date edit; true consumes the key.
    bool dateKey(QLineEdit* edit, QKeyEvent& event);

    void buildMenu();

    TDatenModul& dm_;
    int adresse_;
    std::unique_ptr<Ladeliste> ladeliste_;
};

// Shows the projects of `adresse` (-1: the general ones) under `titel`; with `take` the chosen
// project's number comes back (nothing when none was taken).
std::optional<int> ShowProjekte(TDatenModul& dm, int adresse, const QString& titel, bool take,
                                QWidget* parent);

// The texts of the open projects window's date edits (Datum, Submission) while it edits a
// project: a save takes them as typed, also when the edit was never left. Nothing otherwise.
std::optional<std::pair<QString, QString>> ProjekteDatumTexte();

// The lists' "Projekte" items and the editor's project choice.
void registerProjectWindows(ui::Catalogue& c);

}  // namespace vx::calendar::projects
