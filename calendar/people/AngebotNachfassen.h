#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar::tasks {
class TaskRules;
}

namespace vx::calendar {

class TDatenModulTermin;

// The appointments of one offer.
struct AngebotTermine {
    std::optional<int> mandantId;
    int gruppeId = 0;
    int belegId = 0;
};

// "Donnerstag den 12. September 2014"; empty without a date.
QString NachfassDatumText(const QDate& datum);

// Where the follow-up dialog opens: the remembered top and left where they still fit the whole
// desktop `desktop` (all screens), otherwise the current ones.
QPoint NachfassPosition(const QPoint& current, const QPoint& remembered, int width,
                        const QRect& desktop);

// The close question of the follow-up; empty when nothing is to be asked.
QString NachfassFrage(int tage, bool kontaktNotizen);

// The follow-up of an offer: its appointments and contacts, a new contact row and the
// follow-up task, on cursors of their own with the shared rules of appointments and tasks, so
// that a booking of the offer meanwhile never posts a half-done edit.
class AngebotNachfassen {
public:
    AngebotNachfassen(TDatenModulTermin& modul, tasks::TaskRules& rules);
    ~AngebotNachfassen();
    AngebotNachfassen(const AngebotNachfassen&) = delete;
    AngebotNachfassen& operator=(const AngebotNachfassen&) = delete;

    // The cursors on the folder and file of the shared appointment view, and the task table.
    void OpenTables();
    void CloseTables();
    bool tablesOpen() const;

    TDatenModul& dataModule() const;
    db::Table& TTerm() const { return *term_; }
    db::Table& TTermNeu() const { return *termNeu_; }
    db::Table& TAufgabe() const { return *aufgabe_; }
    db::DataSource* DSTerm() const { return dsTerm_.get(); }
    db::DataSource* DSTermNeu() const { return dsTermNeu_.get(); }
    db::DataSource* DSAufgabe() const { return dsAufgabe_.get(); }

    // The type of new contact rows (the client's follow-up type).
    QString terminArt;
    // The stop-watch dialog on the edited task with "done" preset; it books the minutes and
    // saves. Absent: a running watch keeps its start and the task is not completed.
    std::function<void(db::Table& aufgabe)> stoppuhrBuchen;

    // 0 to 360; the new planned date follows as today + days.
    int tage() const { return tage_; }
    void setTage(int tage);
    QDate neuesDatum() const { return neuesDatum_; }
    // The days to `datum`; false for a date before today (nothing changes).
    bool datumWaehlen(const QDate& datum);

    // The offer's appointments, the task `aufgabeId` in edit and, when `editierbar`, a new
    // contact row. False when the task is gone.
    bool zeigen(const AngebotTermine& termine, int aufgabeId, bool editierbar);
    bool aufgabeInBearbeitung() const;
    bool kontaktInBearbeitung() const;
    bool kontaktHatNotizen() const;
    // The pending input of the bound controls into the fields.
    void eingabenUebernehmen();

    // The contact (when it has notes) and the task in one transaction; on a failure neither is
    // saved and both stay in edit for another try. Throws what the save threw.
    void SaveAll();
    // The task's planned date := the new planned date, then SaveAll.
    void Aufschieben();
    // Completes the task (a running watch books its minutes first), then SaveAll. False when
    // the watch's dialog was left without booking: nothing is saved.
    bool Erledigen();
    // Cancels the contact row and the task edit.
    void abbrechen();

    // The contact person's text of the contact rows.
    QString ansprechpartnerText(int id);

private:
    void neuerKontakt(db::Table& t);
    void kontaktZeiten();

    TDatenModulTermin& modul_;
    tasks::TaskRules& rules_;
    std::unique_ptr<db::Table> term_, termNeu_, aufgabe_;
    std::unique_ptr<db::DataSource> dsTerm_, dsTermNeu_, dsAufgabe_;
    int tage_ = 1;
    QDate neuesDatum_;
};

}  // namespace vx::calendar
