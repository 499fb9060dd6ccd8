#pragma once

#include "addresses/services/LeistungWerte.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::core {
class SaveTransaction;
}

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The files the archive links to services, while the archive is in use; each hook may stay
// empty. A service's links carry its number, so they follow it when it is renumbered.
struct LeistungDateien {
    // Whether files are linked to service `nummer`.
    std::function<bool(int nummer)> vorhanden;
    // Re-points the links of service `alt` to `neu`, inside the caller's transaction.
    std::function<void(int alt, int neu)> umhaengen;
    // Carries the links of billed service `alt` over to position `position` of invoice
    // `beleg`, after the billing was committed.
    std::function<void(int alt, int beleg, int position)> kopieren;
};

// The services booked on addresses: open rows of the document positions (invoice group 4,
// document -1) in the services view TAdresseBelPos, with their defaults, roundings, numbering,
// shown values and the operations of the services page. A new service's number is the highest
// open-service number of all addresses plus one, read in the write transaction of its save.
// Employees with read-only status change no service.
class LeistungRegeln {
public:
    explicit LeistungRegeln(TDatenModul& dm);
    ~LeistungRegeln();
    LeistungRegeln(const LeistungRegeln&) = delete;
    LeistungRegeln& operator=(const LeistungRegeln&) = delete;

    // Opens the services view on the client's positions and installs its rules.
    void install();
    TDatenModul& dataModule() const { return dm_; }
    // The view, re-pointed after a client switch.
    db::Table& TAdresseBelPos();
    db::DataSource& DSAdresseBelPos();

    // The open services of address `adresseId` in number order.
    void SetServiceRange(int adresseId);
    // The address the view shows (0 none).
    int adresse() const { return adresse_; }

    // The date a new service starts with.
    QDate gemerktesDatum;
    LeistungDateien dateien;

    void TAdresseBelPosNewRecord(db::Table& t);
    void TAdresseBelPosBeforePost(db::Table& t);
    void TAdresseBelPosCalcFields(db::Table& t);

    // Saves the current service. A new one that fails is tried once more with the next number;
    // when that fails too, its number is cleared and the user is told. False when not saved;
    // the row stays in its edit state.
    bool LeistungSpeichern();
    // Swaps the current service with the one above (`hoch`) or below, in one transaction,
    // the links following the numbers. False when there is none or the swap failed (the user
    // has been told); both keep their numbers then.
    bool LeistungVerschieben(bool hoch);
    // Marks the current service, or takes its mark away. False without a service.
    bool LeistungMarkierungWechseln();
    // Switches the automatic take-over of the current service on or off.
    bool AutomatischWechseln();
    // Books the current service on address `adresseId` instead. False when the address does
    // not exist.
    bool LeistungVerlegen(int adresseId);
    // Deletes the current service; refused while files are linked to it.
    bool LeistungLoeschen();
    // Whether the current row is a saved service.
    bool istLeistung();

    Nachkommastellen nachkomma() const;

private:
    void addFields(db::Table& t);
    void nummerieren(db::Table& t);
    // Sets the current service's field to `an`, or to `aus` when it holds `an`.
    bool wechseln(const char* name, const QVariant& an, const QVariant& aus);
    void checkRight();

    TDatenModul& dm_;
    std::unique_ptr<db::Table> view_;
    std::unique_ptr<db::Table> nummern_;
    std::unique_ptr<db::Table> adressen_;
    std::unique_ptr<db::Table> benutzer_;
    std::unique_ptr<db::DataSource> source_;
    std::unique_ptr<core::SaveTransaction> save_;
    int adresse_ = 0;
};

}  // namespace vx::addresses
