#pragma once

#include "core/datamodule/ClientModule.h"
#include "worktime/SettleWalk.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::worktime {

// What the daily records form gives the record rules while it exists. Every member may be
// empty: the rules then read neutral values (no form, nothing checked, nothing typed).
struct ArbeitszeitenFormular {
    std::function<bool()> exists;
    // The text of its date edit.
    std::function<QString()> dateText;
    std::function<bool()> break1, break2;
    // Half day (absences) or add (bookings) chosen.
    std::function<bool()> firstChoice;
    std::function<bool()> wholeDay;
    std::function<void()> focusCode;
    std::function<void()> showBookingDirection;
    std::function<void()> uncheckBreaks;
    std::function<void()> findLastSettlement;
    // The compute button's image: 23 nothing pending, 59 a recompute is pending.
    std::function<void(int image)> recalcImage;
    // The record entered or left its edit state: edit colours, the date edit writable.
    std::function<void(bool editing)> editState;
    std::function<void(const QDate& datum)> showDate;
    // The controls of a kind; the balances are writable for an opening record only.
    std::function<void(const QString& meldeArt, bool balancesWritable)> adaptToKind;
    std::function<void(bool break1, bool break2)> setBreakBoxes;
};

// The questions of a booking run: the booking dialog with the employee line, G and U; nullopt
// is cancel. Absent: nothing is booked.
using BuchenDialog =
    std::function<std::optional<BookingChoice>(const QString& mitarbeiter, int g, int u)>;

// The working-time tables in the global data folder, their views and rules, and the settlement.
// Made only while employees sign in and out; the program keeps one.
class TDatenModulArbeitszeit final : public core::ClientModule {
    struct Tabellen;
    std::unique_ptr<Tabellen> own_;  // first: the references below point into it

public:
    explicit TDatenModulArbeitszeit(TDatenModul& dm);
    ~TDatenModulArbeitszeit() override;

    db::Table &TArbeitszeiten, &TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode, &TAZGrenzen,
        &TAZZuschlag, &TAZLink, &TAZAllgemein;
    db::DataSource &DSArbeitszeiten, &DSBenutzerAZ, &DSAZZeiten, &DSAZRundung, &DSAZMeldeCode,
        &DSAZGrenzen, &DSAZZuschlag;

    TDatenModul& datenModul() const { return dm_; }

    void SetDatabaseNames();
    void OpenTables();
    void CloseTables();

    void setDatabaseNames(TDatenModul&) override { SetDatabaseNames(); }
    void openTables(TDatenModul&) override { OpenTables(); }
    void closeTables() override { CloseTables(); }
    int openSteps() const override { return 7; }

    // -1 (invalid date): nothing pending; else kept when earlier than the pending date.
    void SetRecalcFrom(const QDate& date);
    // Now as seconds of the day, remembered as the stamp moment.
    int CurrentSecondOfDay();
    // Warns when the balance before today's first stamp lies outside the employee's limits.
    void CheckFlexitimeLimits();

    // Recomputes the balances of the current record's employee from `abDatum`; with `buchen`
    // books the settlement on `abrDatum`. Everything the run changes is written in one
    // transaction after its questions; false when it stopped (the reason was shown) or the
    // write failed.
    bool CalcAbrechnung(bool buchen, bool drucken, const QDate& abDatum, const QDate& abrDatum);

    // Record-default mode: 0 time clock, 1 general day, 2 employee record, 3 settlement.
    int EingabeModus = 0;
    QDate NeuDatum;
    QDate NeuBerechnenAb;
    QDate LetzteAbrechnung;
    bool AbrechnungLaeuft = false;
    bool AbrechnungGebucht = false;
    bool DatensaetzeFehlen = false;
    qint16 AbrMonat = 0;
    qint16 AbrJahr = 0;
    // The date of the settlement the booking job books.
    QDate AbrechnungsDatum;
    int AktJahresUrlaub = 0;
    double UrlaubLfd = 0, UrlaubVorjahrLfd = 0, UrlaubGenommenLfd = 0;
    QTime StempelZeitpunkt;

    // The values of the time-sheet line being printed, read by the print forms by name.
    DruckWerte Druck;
    QString GetDruckVariable(const QString& name) const { return Druck.GetDruckVariable(name); }
    // Prints the line of `Druck` into the open time-sheet print; false once that print
    // stopped. Set by the print job while its print is open; absent: nothing is printed.
    std::function<bool()> druckZeile;

    ArbeitszeitenFormular formular;
    // The kind of a new employee record ("1" … "7"); nullopt: cancelled. Absent: cancelled.
    std::function<std::optional<QString>()> meldeArtWaehlen;
    BuchenDialog buchenDialog;

private:
    void installRules();
    void installTexts();
    void installShownFields();
    void coupleForm();
    bool formExists() const { return formular.exists && formular.exists(); }
    SettleInput readInput(int benutzerId);
    bool writeResult(int benutzerId, const SettleInput& in, const SettleResult& r);

    TDatenModul& dm_;
};

}  // namespace vx::worktime
