#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {

// A record remembered to link tasks to: its link values and the caption of the record.
// `linkTable` -1: nothing remembered.
struct RememberedLink {
    int mandantId = 0;
    int linkTable = -1;
    int linkId = 0;
    QString linkIDa;
    int linkGruppeId = 0;
    int linkBarcode = 0;
    QString kontextText;
};

// A three-way question of the shared choice dialog.
struct ChoiceRequest {
    QString headline;
    QStringList buttons, texts;
    int helpNumber = 0;
};

// What the operations reach in windows and modules that come later; an empty entry is one not
// present, and its step is left out.
struct TaskOperationHooks {
    // The record context of the current record of `kind`, with its caption after `prefix`;
    // nullopt after its own message when there is none.
    std::function<std::optional<RememberedLink>(int kind, const QString& prefix)> datensatzKontext;
    // The choice dialog: whether it may be shown now, and its answer (the button's index,
    // nullopt when closed).
    std::function<bool()> choiceFree;
    std::function<std::optional<int>(const ChoiceRequest&)> choose;
    // The group dialog's name of a group (nullopt while the dialog does not exist).
    std::function<std::optional<QString>(int gruppeId)> groupName;
    // The stop-watch dialog on the task view's edited row, its "done" box preset; it books the
    // minutes and saves. Absent: a running watch stays as it is.
    std::function<void(bool done)> stopWatchDialog;
    // The one-line text of an address; absent: "Adresse-Nr. " and the number.
    std::function<QString(int adresseId)> adresseText;
    // The task editor: whether it may be shown, and showing it on the task view's row.
    std::function<bool()> createEditor;
    std::function<int()> showEditor;
    // Starts a program or opens a file or web address; absent: the desktop's.
    std::function<bool(const QString& program)> startProgram;
    std::function<bool(const QString& path)> openPath;
    std::function<bool(const QString& address)> openBrowser;
};

// The offer a follow-up task is made for.
struct OfferRef {
    int artId = 0, gruppeId = 0, id = 0, status = 0, adresseId = 0;
    // The document's clerk (`Mitarbeiter2ID`), 0 when none.
    int mitarbeiter2Id = 0;
};

// The operations on tasks the desk, the editors and other modules call. They work on the data
// module's task views, so every save runs the task rules.
class TaskOperations {
public:
    explicit TaskOperations(TDatenModul& dm);

    TaskOperationHooks& hooks() { return hooks_; }

    // The desk's row, saved through the task view: `days` above 0 in commercial months from
    // its planned date or today, -1 to today; a valid `date` is taken as it is.
    void AufgabeAufschieben(int days, const QDate& date = {});
    // Activates, completes or reactivates the task view's row; `ask` asks first.
    void AufgabeErledigen(bool ask);
    // Starts the watch on the task view's row, or stops it through the stop-watch dialog.
    void AufgabeStoppuhr(bool done);
    // Clears the unseen-change marks of the task view's row; false when the save failed.
    bool AufgabeGelesen();
    // The reference's text of `code` and `key`.
    QString VerweisText(int code, int key);
    // Follows the "{@}" link of the task's description.
    void InternerLinkAusfuehren(db::Table& task);
    // Remembers the current record of `kind` for linking tasks to it.
    void MerkenFuerVerknuepfung(int kind);
    void merken(const RememberedLink& link) { merker_ = link; }
    const RememberedLink& merker() const { return merker_; }
    // Links the current task of `task` (any task cursor) with the remembered record.
    void AufgabeVerknuepfen(db::Table& task);
    // The follow-up task of an offer: 1 creates or opens it, 2 deletes it, 3 completes it.
    void AngebotNachfassen(bool ask, int mode, const OfferRef& offer);

private:
    // The task view on the row `id`; false after "Aufgabe nicht gefunden!".
    bool positionTask(int id);
    // The offer's active follow-up task, 0 when none.
    int findFollowUp(int offerId);

    TDatenModul& dm_;
    TaskOperationHooks hooks_;
    RememberedLink merker_;
};

}  // namespace vx::calendar::tasks
