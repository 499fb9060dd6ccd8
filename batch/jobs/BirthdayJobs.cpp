/*
 * Feeds the birthday list from three sources in turn: employees, addresses and contact persons.
 * Each walk passes its records through the local function post, which decides whether a record is
 * handed to PostGeburtstag and counts the changes. The intensive run can first clear the posted
 * rows with leeren, in a transaction that is committed before the first walk starts. Several
 * tables are shared with the rest of the program, so guards bring back the current employee and
 * the contact persons' view.
 */
#include "batch/jobs/BirthdayJobs.h"

#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>
#include <utility>

namespace vx::batch {

namespace {

using calendar::birthdays::TDatenModulGeburtstag;
namespace gb = calendar::birthdays;

constexpr int kBirthdayJobsOwner = 11;

db::Field& gebFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// A report flag without a date would put an undated row into the list; the saves clear such a
// flag, and so does the job.
bool meldet(db::Table& t, const char* tag, const char* melden) {
    return gebFeld(t, melden).asBoolean() && !gebFeld(t, tag).isNull();
}

// Deletes, in one transaction, every row that a record of the active client posted (employees'
// rows are everyone's): the rows the walks post again. Rows typed into the list and other
// clients' rows stay. The number deleted.
int leeren(TDatenModul& dm, TDatenModulGeburtstag& liste) {
    db::Table& t = liste.TGeburtstage;
    if (!t.isOpen())
        t.open();
    const db::ViewGuard ansicht(t);
    t.setFiltered(false);
    // The range below gives values for code and client, so it needs an index that begins with
    // these two. It must be set before setRange.
    t.setIndexName(QStringLiteral("BuchenIdx"));
    int geloescht = 0;
    db::Transaction tx(*dm.database());
    for (const int code :
         {gb::AdressePerson1, gb::AdressePerson2, gb::Ansprechpartner, gb::Mitarbeiter}) {
        // The client depends on the code, since employees' rows do not belong to a single client.
        const int mandant = liste.mandantFuer(code);
        t.setRange({code, mandant}, {code, mandant});
        for (t.first(); !t.eof();) {
            // A row without a MasterID was not posted by a record. No walk would bring it back, so
            // it is kept.
            if (gebFeld(t, "MasterID").isNull()) {
                t.next();
                continue;
            }
            // There is no next() after a delete: the cursor then stands on the following row, and
            // another step would skip it.
            t.deleteRecord();
            ++geloescht;
        }
    }
    t.cancelRange();
    // An exception before this point leaves the deletions uncommitted, so the list is not left
    // half emptied.
    tx.commit();
    return geloescht;
}

}  // namespace

void GeburtstagsverweisePruefen(JobContext& job, TDatenModul& dm, bool intensiv,
                                bool ohneRueckfrage) {
    JobState& s = job.state();
    s.ConfirmAbort = true;
    TDatenModulGeburtstag liste(dm);
    // Closes the list's tables on every exit, including an exception from one of the walks.
    const auto schliessen = qScopeGuard([&liste] { liste.CloseTables(); });
    // Answering no only skips the emptying. The walks below still run in intensive mode and post
    // every record.
    if (intensiv &&
        (ohneRueckfrage || ui::askYesNo(QStringLiteral("Alle Einträge in Geburtstags-Datenbank neu "
                                                       "eintragen?")))) {
        s.Counter1 = leeren(dm, liste);
        if (!ohneRueckfrage)
            ui::showInformation(QString::number(s.Counter1) + QStringLiteral(" gelöscht!"));
        // The counter only carried the number of deleted rows for the message; from here on it
        // counts the postings.
        s.Counter1 = 0;
    }

    db::Table& mitarbeiter = *dm.TBenutzer;
    db::Table& adressen = *dm.TAdressen;
    db::Table& ansprechpartner = *dm.TAnsprechpartner;
    // The address list's filter stays off; the contact persons follow the addresses again,
    // with their filter, however the job ends.
    if (adressen.filtered())
        adressen.setFiltered(false);
    // Has to be taken before the master source and the filter are changed, as it restores the
    // state it finds here.
    const db::ViewGuard ansprechAnsicht(ansprechpartner);
    // While tied to the addresses the table would show only the current address's contact persons,
    // and the count and the walk below would miss the others.
    ansprechpartner.setMasterSource(nullptr);
    ansprechpartner.setFiltered(false);

    job.SetMaximum(
        int(mitarbeiter.recordCount() + adressen.recordCount() + ansprechpartner.recordCount()));
    const auto post = [&](int code, int id, const QString& name, const QString& bezug, db::Table& t,
                          const char* tag, const char* melden, const char* geschaetzt) {
        // The simple run passes over records without a date. The intensive run hands them on with
        // an empty date, so PostGeburtstag also learns of birthdays that are gone.
        if (!intensiv && gebFeld(t, tag).isNull())
            return;
        // Only postings that report a change are counted. One address can add two to Counter1, for
        // its two persons, while it is a single step of the progress. Employees pass no field for
        // an estimated date, so theirs is never marked as estimated.
        if (liste.PostGeburtstag(code, id, name, bezug, gebFeld(t, tag).asDate(),
                                 meldet(t, tag, melden),
                                 geschaetzt && gebFeld(t, geschaetzt).asBoolean()))
            ++s.Counter1;
    };

    job.SetHeadline(QStringLiteral("Geburtstagsverweise prüfen: Mitarbeiter"));
    {
        // The logged-in employee is the current record again afterwards.
        const auto zurueck = qScopeGuard([&mitarbeiter] {
            // The walk moves the shared employee cursor off the logged-in user. The block ends
            // here so that the cursor is back before the address walk begins.
            mitarbeiter.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID});
        });
        for (mitarbeiter.first(); job.jobOk() && !mitarbeiter.eof(); mitarbeiter.next()) {
            post(gb::Mitarbeiter, gebFeld(mitarbeiter, "ID").asInteger(),
                 gebFeld(mitarbeiter, "Name").asString(), {}, mitarbeiter, "Geburtstag",
                 "GeburtstagMelden", nullptr);
            job.Step();
        }
    }

    job.SetHeadline(QStringLiteral("Geburtstagsverweise prüfen: Adressen"));
    for (adressen.first(); job.jobOk() && !adressen.eof(); adressen.next()) {
        const int id = gebFeld(adressen, "ID").asInteger();
        // Both persons of an address refer to the address's own number, whereas a contact person
        // refers to the AdresseID it belongs to.
        const QString bezug = QString::number(id);
        post(gb::AdressePerson1, id, gebFeld(adressen, "Name1").asString(), bezug, adressen,
             "Geburtstag", "GeburtstagMelden", "GeburtstagGeschaetzt");
        // With or without the couple salutation the second person's stored birthday is
        // posted as it is stored.
        post(gb::AdressePerson2, id, gebFeld(adressen, "Name2").asString(), bezug, adressen,
             "Geburtstag2", "GeburtstagMelden2", "GeburtstagGeschaetzt2");
        job.Step();
    }

    job.SetHeadline(QStringLiteral("Geburtstagsverweise prüfen: Ansprechpartner"));
    for (ansprechpartner.first(); job.jobOk() && !ansprechpartner.eof(); ansprechpartner.next()) {
        post(gb::Ansprechpartner, gebFeld(ansprechpartner, "ID").asInteger(),
             gebFeld(ansprechpartner, "Name").asString(),
             gebFeld(ansprechpartner, "AdresseID").asString(), ansprechpartner, "Geburtstag",
             "GeburtstagMelden", "GeburtstagGeschaetzt");
        job.Step();
    }
}

bool registerBirthdayJobs(ActionRegistry& registry, TDatenModul& dm, BirthdayJobPorts ports) {
    bool ok = true;
    // add() stands before "&& ok", so the second code is still registered when the first was
    // refused. The result is true only if both were accepted.
    for (const int code : {kAktionGeburtstageEinfach, kAktionGeburtstageIntensiv})
        ok = registry.add(code, kBirthdayJobsOwner,
                          [&dm, code, ports](JobContext& job) {
                              // The port is asked at the start of each run, so the answer fits
                              // that moment and not the registration. A port that is not set means
                              // the question is asked.
                              GeburtstagsverweisePruefen(
                                  job, dm, code == kAktionGeburtstageIntensiv,
                                  ports.ohneRueckfrage && ports.ohneRueckfrage());
                          }) == ActionRegistry::Refusal::None &&
             ok;
    return ok;
}

void removeBirthdayJobs(ActionRegistry& registry) {
    registry.remove(kAktionGeburtstageEinfach);
    registry.remove(kAktionGeburtstageIntensiv);
}

}  // namespace vx::batch
