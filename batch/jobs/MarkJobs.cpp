/*
 * Turns the marks of addresses into marks of their contact persons, one address at a time in
 * ascending number. For each address the persons who meet the choices are marked first, and then,
 * if removal is chosen, the marks of the others are taken away. JobOk is asked before each address
 * and each record, so an abort takes effect between two records. Writes to the mark table go
 * through one wrapper, which cancels the pending edit and ends the run on failure.
 * AdressenMarkieren turns such a failure into a failed job with a report.
 */
#include "batch/jobs/MarkJobs.h"

#include "addresses/marks/TDatenModulMark.h"
#include "batch/jobs/JobSupport.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/JobContext.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vx::batch {

namespace {

using db::Table;

const QString kRoutine = QStringLiteral("AdressenMarkieren");

// A failed save of a mark: reported with its context, the run stops.
struct MarkFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The work of one run, on four cursors of its own. Persons need two of them: personenDerAdresse_
// is held to the range of one address under another index, while personen_ stays without a range,
// so a person can be found by ID.
class Markieren {
public:
    Markieren(JobContext& job, addresses::TDatenModulMark& marks)
        : job_(job), wahl_(marks.AnsWahl), dm_(marks.dataModule()) {
        core::ownCursor(mark_, marks.TMark());
        core::ownCursor(adressen_, *dm_.TAdressen);
        core::ownCursor(personen_, *dm_.TAnsprechpartner);
        core::ownCursor(personenDerAdresse_, *dm_.TAnsprechpartner)
            .setIndexName(QStringLiteral("AdresseIdx"));
    }

    void run();

private:
    bool passt(Table& person) const;
    // Marks the person on which `personen_` stands, unless it is marked already.
    void markieren(int adresse, bool& nurAdresse);
    void entfernen(int adresse);
    // The marks of `adresse` as they are now, in key order.
    std::vector<db::Bookmark> marksOf(int adresse);
    void speichern(Table& t, const std::function<void()>& write);

    JobContext& job_;
    // A copy, so the choices stay the same for the whole run even if the caller's selection
    // changes meanwhile.
    const addresses::MarkAnsWahl wahl_;
    TDatenModul& dm_;
    std::unique_ptr<Table> mark_, adressen_, personen_, personenDerAdresse_;
};

// Tells whether a person meets the choices. One met condition is enough: with advertising mail and
// e-mail both chosen, a person with only an e-mail address passes. With no condition set,
// everybody passes.
bool Markieren::passt(Table& p) const {
    if (wahl_.ohneBedingung())
        return true;
    if (wahl_.werbepost && p.fieldByName("Mail").asBoolean())
        return true;
    if (wahl_.eMail && !p.fieldByName("EMail").asString().isEmpty())
        return true;
    // The contact form is a position in the list of chosen forms. A value outside the list, such
    // as 5 in a list of 4, counts as not chosen instead of reading past the end.
    const int form = p.fieldByName("KontaktForm").asInteger();
    return wahl_.kontaktForm && form >= 0 && form < int(wahl_.kontaktFormen.size()) &&
           wahl_.kontaktFormen[size_t(form)];
}

// Runs one write on t. The pending edit must be cancelled before the exception leaves, or the
// cursor would stay in edit state. The error travels on as MarkFehler, which AdressenMarkieren
// reports under its own label.
void Markieren::speichern(Table& t, const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        jobs::cancelPending(t);
        throw MarkFehler(jobs::failureText(e).toStdString());
    }
}

// The marks are listed before any is touched, because entfernen deletes rows while it walks them.
// The range is lifted again so that later searches on mark_ see the whole table.
std::vector<db::Bookmark> Markieren::marksOf(int adresse) {
    mark_->setRange({adresse}, {adresse});
    std::vector<db::Bookmark> marks = mark_->snapshot();
    mark_->cancelRange();
    return marks;
}

// Marks one person of the address. nurAdresse says whether the address still has a mark without a
// person to give away. Example: address 5 has only its own mark and persons 1 and 2 pass; the row
// 5/null becomes 5/1, and 5/2 is appended.
void Markieren::markieren(int adresse, bool& nurAdresse) {
    const QVariant person = personen_->fieldByName("ID").value();
    const QString name = personen_->fieldByName("Name").asString();
    // A person marked already leaves nurAdresse as it is, so a later person can still take over
    // the address's mark.
    if (mark_->findKey({adresse, person}))
        return;
    if (nurAdresse && mark_->findKey({adresse, QVariant()})) {
        // The first person marked takes over the address's own mark.
        speichern(*mark_, [&] {
            mark_->edit();
            mark_->fieldByName("AnsprechpartnerID").setValue(person);
            mark_->fieldByName("Ansprechpartner").setValue(name);
            mark_->post();
        });
    } else {
        speichern(*mark_, [&] {
            mark_->append();
            mark_->fieldByName("AdresseID").setValue(adresse);
            mark_->fieldByName("AnsprechpartnerID").setValue(person);
            mark_->fieldByName("Ansprechpartner").setValue(name);
            // The new mark copies these fields from adressen_, which run() has placed on the same
            // address.
            for (const char* f : {"LandIDa", "Plz", "MatchCode"})
                mark_->fieldByName(f).setValue(adressen_->fieldByName(f).value());
            mark_->fieldByName("Name").setValue(adressen_->fieldByName("Name1").value());
            mark_->post();
        });
    }
    nurAdresse = false;
}

// Removes the marks of persons who do not meet the choices, and the address's own mark unless
// keeping is chosen.
void Markieren::entfernen(int adresse) {
    const std::vector<db::Bookmark> marks = marksOf(adresse);
    // Counts the marks the address still has. With keeping chosen and three marks of unsuitable
    // persons, two are deleted, the count falls from 3 to 1, and the third is turned into the
    // address's own mark.
    int anzahl = int(marks.size());
    for (const db::Bookmark& b : marks) {
        if (!job_.jobOk())
            return;
        job_.Step();
        if (!mark_->gotoBookmark(b))
            continue;
        const db::Field& person = mark_->fieldByName("AnsprechpartnerID");
        if (person.isNull()) {
            if (wahl_.behalten)
                continue;
            speichern(*mark_, [&] { mark_->deleteRecord(); });
            --anzahl;
            continue;
        }
        // A person deleted meanwhile keeps its mark, as does one who meets the choices.
        if (!personen_->findKey({person.value()}) || passt(*personen_))
            continue;
        // The last mark is emptied of its person instead of deleted, so the address itself stays
        // marked.
        if (anzahl == 1 && wahl_.behalten) {
            speichern(*mark_, [&] {
                mark_->edit();
                mark_->fieldByName("AnsprechpartnerID").clear();
                mark_->fieldByName("Ansprechpartner").clear();
                mark_->post();
            });
        } else {
            speichern(*mark_, [&] { mark_->deleteRecord(); });
            --anzahl;
        }
    }
}

// Walks the marked addresses. ParamID 0 means all of them; any other number handles that address
// once and returns.
void Markieren::run() {
    const int nur = job_.state().ParamID;
    int adresse = nur;
    Table& personenDerAdresse = *personenDerAdresse_;
    while (job_.jobOk()) {
        // The next marked address in ascending number, or the chosen one once.
        mark_->findNearest({adresse});
        // Goes past the marks of the address just handled. With marks on 5, 5 and 9, the second
        // round starts at 5 again, skips both rows and stops on 9; without this step the loop
        // would not advance.
        if (nur == 0)
            while (!mark_->eof() && mark_->fieldByName("AdresseID").asInteger() <= adresse)
                mark_->next();
        if (mark_->eof() || mark_->isEmpty())
            return;
        const int a = mark_->fieldByName("AdresseID").asInteger();
        // The search can land on a higher number when the chosen address has no mark.
        if (nur != 0 && a != nur)
            return;
        adresse = a;
        bool nurAdresse = mark_->fieldByName("AnsprechpartnerID").isNull();
        // A mark whose address record is not found is left untouched.
        if (adressen_->findKey({a})) {
            personenDerAdresse.setRange({a}, {a});
            // An address without contact persons can only lose its mark, and only with removal
            // chosen and keeping not chosen.
            if (personenDerAdresse.isEmpty()) {
                if (wahl_.entfernen && !wahl_.behalten)
                    speichern(*mark_, [&] { mark_->deleteRecord(); });
            } else {
                for (const db::Bookmark& b : personenDerAdresse.snapshot()) {
                    if (!job_.jobOk())
                        break;
                    job_.Step();
                    if (personen_->gotoBookmark(b) && passt(*personen_))
                        markieren(a, nurAdresse);
                }
                // Removal comes after marking, so a suitable person has already taken over the
                // address's mark before it could be deleted. After an abort it is left out.
                if (wahl_.entfernen && job_.jobOk()) {
                    job_.Step();
                    entfernen(a);
                }
            }
        }
        if (nur != 0)
            return;
    }
}

}  // namespace

void AdressenMarkieren(JobContext& job, addresses::TDatenModulMark& marks) {
    JobState& st = job.state();
    st.ConfirmAbort = true;
    st.Cycling = true;
    job.SetHeadline(QStringLiteral("Ansprechpartner markieren"));
    job.SetMaximum(20);
    try {
        // The temporary object owns the cursors; they are gone before a handler below reports the
        // failure.
        Markieren(job, marks).run();
    } catch (const MarkFehler& e) {
        st.JobOk = false;
        core::ReportError(kRoutine, QStringLiteral("Ansprechpartner"),
                          QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        st.JobOk = false;
        core::ReportError(kRoutine, QStringLiteral("Progress"), jobs::failureText(e));
    }
}

bool registerMarkJob(ActionRegistry& registry, std::function<addresses::TDatenModulMark*()> marks) {
    return registry.add(kAktionAdressenMarkieren, actionOwner(kAktionAdressenMarkieren),
                        [marks = std::move(marks)](JobContext& job) {
                            addresses::TDatenModulMark* m = marks ? marks() : nullptr;
                            // This is thrown outside AdressenMarkieren, so its handlers do not see
                            // it and it goes on to whoever called the job.
                            if (!m)
                                throw std::runtime_error("Die Markierungen sind nicht geöffnet.");
                            AdressenMarkieren(job, *m);
                        }) == ActionRegistry::Refusal::None;
}

void removeMarkJob(ActionRegistry& registry) {
    registry.remove(kAktionAdressenMarkieren);
}

}  // namespace vx::batch
