#pragma once

#include "calendar/appointments/TerminFenster.h"
#include "calendar/appointments/TerminRegeln.h"
#include "core/datamodule/ClientModule.h"
#include "shell/keys/KeyPorts.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
class ViewGuard;
}  // namespace vx::db

namespace vx::calendar {

class TDatenModulTermin;

// Holds the shared appointment view for one window; gives it free again when it goes.
class TermineShowHold {
public:
    TermineShowHold(TDatenModulTermin& module, int holder) : module_(module), holder_(holder) {}
    ~TermineShowHold();
    TermineShowHold(const TermineShowHold&) = delete;
    TermineShowHold& operator=(const TermineShowHold&) = delete;
    int holder() const { return holder_; }

private:
    TDatenModulTermin& module_;
    int holder_;
};

// The appointments, contact records and infos of the program: the cursors on Termine and
// TerminArten, the shared view TermineShow, the contact persons as a lookup, the rules of every
// cursor that writes appointments, and the operations through which any window creates,
// completes and moves appointments for the record it shows. One instance, opened and closed
// with the active client's tables.
class TDatenModulTermin final : public core::ClientModule {
public:
    explicit TDatenModulTermin(TDatenModul& dm);
    ~TDatenModulTermin() override;
    TDatenModulTermin(const TDatenModulTermin&) = delete;
    TDatenModulTermin& operator=(const TDatenModulTermin&) = delete;

    // The tables follow TermineGlobal: the program folder, else the active client's folder;
    // the contact persons always the client's address folder.
    void setDatabaseNames(TDatenModul& dm) override;
    void openTables(TDatenModul& dm) override;
    void closeTables() override;
    int openSteps() const override { return 4; }
    void SetDatabaseNames() { setDatabaseNames(dm_); }
    void OpenTables() { openTables(dm_); }
    void CloseTables() { closeTables(); }

    TerminRegeln& regeln() { return regeln_; }
    TerminFenster& fenster() { return fenster_; }
    TDatenModul& dataModule() const { return dm_; }

    // Puts the appointment rules on another cursor on Termine (a window's own), and off again.
    void attachRules(db::Table& t) { regeln_.attach(t); }
    void detachRules(db::Table& t) { regeln_.detach(t); }

    // The context of the next new appointment, contact or info; 0 is "not set".
    void SetTerminKontext(const shell::TerminKontext& kontext) { TerminKontext = kontext; }
    // Kind 1 appointment, 2 contact record, 3 appointment with the reminder ten minutes ahead;
    // a date after today becomes its date. True when the editor closed with OK.
    bool NewTermin(int kind, const QDate& date);
    bool NewInfo();
    // Forwards (reply false) or answers the current info.
    bool CopyInfo(bool reply);
    // Completes the current row of `dataset` (TTermine, TTermineShow or a window's own cursor
    // with the appointment rules) through the completion dialog. True when it was saved.
    // `mitSpeichern` writes what belongs to the completion (an info's archive row) in the same
    // transaction, after the dialog; a failure there leaves the row as it was.
    bool CompleteTermin(db::Table& dataset, db::DataSource* source, const QString& prefix,
                        const std::function<void()>& mitSpeichern = {});
    // The shared view bound to `holder` (1..6) with its index; nullptr, after the message, when
    // another window holds it. The view is free again when the result goes.
    std::unique_ptr<TermineShowHold> BindTermineShow(int holder);
    void EditShownTermin();
    void CompleteShownTermin();
    // The same on a window's own cursor with the appointment rules: the editor on the row of
    // `s`, and completion, a contact refused and a done row reactivated after the question.
    void EditTermin(db::Table& s);
    void CompleteRow(db::Table& s, db::DataSource* source);
    // Moves the appointments of one document position from address `alt` to `neu`, in one
    // transaction with the change stamp only; a row locked elsewhere is passed over. False when
    // the move failed (nothing moved); inside an open transaction the failure passes on.
    bool ReplaceTerminAdresse(int gruppe, int beleg, int barcode, int alt, int neu);
    // Copies the print, colour and signal defaults of the current type into the current row.
    void ApplyTerminArtDefaults();
    bool PrepareDlgTermin() const;
    bool PrepareDlgInfo() const;
    // The employee choices of the appointment windows offer only employees taking part in
    // appointments, by name; true when this call switched it on. Unfiltering gives the employee
    // table the view it had before.
    bool FilterTerminBenutzer();
    void UnfilterTerminBenutzer();
    bool terminBenutzerGefiltert() const { return bool(benutzerFilter_); }

    // A contact person as "Anrede Name" (or the name only); "unbekannt" when it is not there.
    QString ansprechpartnerText(int id, bool mitAnrede);

    // The name of a holder in the refusal message ("den Adressen").
    static QString holderName(int holder);

    // Cursors and data sources; TTermineANS: the contact persons.
    std::unique_ptr<db::Table> TTermine, TTermineShow, TTerminArten, TTermineANS;
    std::unique_ptr<db::DataSource> DSTermine, DSTermineShow, DSTerminArten;
    shell::TerminKontext TerminKontext;
    int TermineShowHolder = 0;

private:
    friend class TermineShowHold;
    void addFields();
    void calcTermine(db::Table& t);
    void calcTermineShow(db::Table& t);
    QString kundeText(int adresse);
    void applyKontext(db::Table& t);
    bool findeTerminArt(const QString& ida);
    void refreshShow();

    TDatenModul& dm_;
    TerminRegeln regeln_;
    TerminFenster fenster_;
    std::unique_ptr<db::Table> adressen_, positionen_, aenderung_;
    std::unique_ptr<db::ViewGuard> benutzerFilter_;
};

}  // namespace vx::calendar
