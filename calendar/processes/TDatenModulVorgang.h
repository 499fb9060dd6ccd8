#pragma once

#include "core/datamodule/OptionalModules.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db

namespace vx::calendar::tasks {
class TaskRules;
}

namespace vx::calendar::processes {

// What the process rules reach in the windows; an empty entry is a window not shown, and its
// step is left out.
struct VorgangHooks {
    // The processes window is the active form: a save missing its deadline goes back to it.
    std::function<bool()> windowActive;
    std::function<void()> focusDeadline;
    // The processes window lists done processes; `showOpen` switches it to the open ones.
    std::function<bool()> windowShowsDone;
    std::function<void()> showOpen;
    // The order choice of the process types window while it exists.
    std::function<std::optional<int>()> typesWindowOrder;
    // The texts of the calculated fields: an address, a document reference, an input-list entry.
    std::function<QString(int adresseId)> adresseText;
    std::function<std::optional<QString>(int kind, const QString& code)> kennungText;
    std::function<QString(int gruppe, int beleg)> verweisText;
};

// The processes of the active client: the process types with their counters and numbers, the
// processes, and the view of the tasks linked to the current process, with every rule of their
// data. Inserting, deleting, booking done and reactivating a process change the type's count of
// open processes in the same transaction; the type row is locked, asking, before it starts.
class TDatenModulVorgang : public core::TDatenModulOptional {
    // First: the task view below refers to it.
    std::unique_ptr<db::Table> aufgaben_;

public:
    TDatenModulVorgang(TDatenModul& dm, tasks::TaskRules* taskRules);
    ~TDatenModulVorgang() override;

    db::Table& TVorgangTypen;
    db::Table& TVorgaenge;
    db::Table& TVorgangAufgaben;
    db::DataSource* DSVorgangTypen() const { return sources_[0].get(); }
    db::DataSource* DSVorgaenge() const { return sources_[1].get(); }
    db::DataSource* DSVorgangAufgaben() const { return sources_[2].get(); }

    void SetDatabaseNames() override;
    void OpenTables() override;
    void CloseTables() override;

    // The input-list kind of the current type's code field and the decimals of its value.
    int KennungListe = 0;
    int WertNachkomma = 2;
    // A new process for this record when the processes window opens next.
    int NeuAdresseID = 0, NeuAnsprechpartnerID = 0, NeuBelegID = 0, NeuBelegGruppeID = 0;

    // Limits the task view to the tasks of the current process.
    void SetVorgangAufgabenRange();
    // Changes the count of open processes of `typIDa` by one and, when `drawNumber`, draws its
    // next number: the number, or 0. Asks while the type is locked elsewhere; failures are
    // reported with their code.
    int VorgangTypCount(const QString& typIDa, bool add, bool drawNumber);
    // The deadline of the current process from its tasks (`editAndPost` false: into the
    // record being edited).
    void VorgangFristAktualisieren(bool editAndPost = true);
    // The deadline of the active client's process `id` from its tasks; false when there is no
    // such process. For the task rules, inside the task's save.
    bool FristNachAufgabe(int id);
    // Books the current process done, or reactivates a done one, with its type's count.
    void VorgangBuchen();
    // The calculated fields of processes, live only while the processes window shows.
    void setCalcFieldsLive(bool on);
    // The deadline's typed text: blank clears it, an invalid date is told and clears it.
    static void DatumSetText(db::Field& field, const QString& text);

    VorgangHooks& hooks() { return hooks_; }
    // Expires when the module goes: a window that outlives it leaves its hooks alone.
    std::weak_ptr<const bool> lifetime() const { return lifetime_; }
    TDatenModul& dataModule() const { return dm_; }
    int mandantId() const;
    // The type rows as stored, after a change of the counts elsewhere.
    void refreshCounter();
    // The pause between two attempts to lock a type row (100 ms); tests shorten it.
    void setLockPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // The rules of a cursor on the process table; the module's own cursors carry them.
    void attachProcessRules(db::Table& t);
    void detachProcessRules(db::Table& t);

    // The type row locked for one count change, taken before the transaction of the change.
    struct TypSperre {
        db::Table* counter = nullptr;
        QString typ;
        bool add = true;
        bool draw = false;
        QString fehler;  // the failed count write, reported once its transaction is gone
        ~TypSperre();    // gives the row back
    };
    std::unique_ptr<TypSperre> sperreTyp(const QString& typIDa, bool add, bool drawNumber);
    // The count change on a locked type row, inside the caller's transaction; the number drawn
    // or 0. Throws when the write fails, after the report.
    int zaehlen(TypSperre& sperre, bool add);

private:
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
    struct Cursor;
    Cursor& cursor(db::Table& t);
    void newProcess(db::Table& t);
    void beforeInsertProcess(db::Table& t);
    void beforePostProcess(Cursor& c);
    void afterPostProcess(Cursor& c);
    void beforeDeleteProcess(Cursor& c);
    void afterDeleteProcess(Cursor& c);
    void failed(Cursor& c);
    void processCalcFields(db::Table& t);
    // Throws when `inner` (inside the caller's transaction), else reports.
    void applyFrist(db::Table& process, bool editAndPost, bool inner);
    void typeRules();
    void report(int code, bool add, bool draw, const QString& error);

    TDatenModul& dm_;
    tasks::TaskRules* taskRules_;
    // The type rows the counts change, and the processes the tasks' deadlines reach, apart from
    // what the windows show.
    std::unique_ptr<db::Table> counter_;
    std::unique_ptr<db::Table> vorgang_;
    std::vector<std::unique_ptr<db::DataSource>> sources_;
    std::vector<std::unique_ptr<Cursor>> cursors_;
    VorgangHooks hooks_;
    std::function<void()> pause_;
};

// Creates the processes module in `modules` on demand and opens its tables; nullptr after the
// reported error ("Die Tabellen für die Vorgänge existieren nicht!" when they are missing).
TDatenModulVorgang* CheckDMVorgang(core::OptionalModules& modules, tasks::TaskRules* taskRules);

}  // namespace vx::calendar::processes
