/*
 * Runs two batch jobs on article sets: one builds twin sets for a variant article, the other
 * copies remembered elements into a set. Both read element rows into plain value lists, swap the
 * set number and append them through the shared TBaugruppen table, so that the handlers put there
 * by SetRules run. Look-ups that must not disturb that table use cursors of their own. A failed
 * save is cancelled and the loop goes on; jobOk() is asked before each set or element.
 * registerSetJobs binds the jobs to SetRules and SetElements by reference.
 */
#include "articles/sets/SetJobs.h"

#include "articles/SetElements.h"
#include "articles/pricing/PositionTexts.h"
#include "articles/sets/SetRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/OwnCursor.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <memory>
#include <utility>
#include <vector>

namespace vx::articles {

namespace {

using db::Table;
using Values = std::vector<std::pair<QString, QVariant>>;

db::Field& setJobsField(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString quoted(const QString& s) {
    return u'"' + s + u'"';
}

// Group 2 in address mode without an address: adressBuchstabenWeg gives A as the letter to drop,
// and no letters are shown. auftragsTasche and zeigeI count in kind mode only, so their values
// have no effect here.
QString prepared(const QString& text) {
    return TextPlatzhalterErsetzen(text, 2, 0, false, false, false);
}

// The element's data fields a copy takes over.
Values elementValues(Table& t) {
    // ID, Position and the audit fields belong to the new row; copying them would carry over the
    // source's identity, order and stamps.
    static const QStringList skip = QStringList{QStringLiteral("ID"), QStringLiteral("Position")}
                                    << core::auditFieldNames();
    Values v;
    for (db::Field* f : t.fields()) {
        if (!f->isCalculated() && !skip.contains(f->fieldName(), Qt::CaseInsensitive))
            v.emplace_back(f->fieldName(), f->value());
    }
    return v;
}

// Saves the record being edited or inserted; false (and cancelled) when the save failed.
bool saved(Table& t) {
    // A rule may refuse with db::Aborted and the database with DbError; both end as false. The
    // record may still be open then, and cancel() takes the table out of editing before the caller
    // moves on.
    try {
        t.post();
        return true;
    } catch (const db::DbError&) {
    } catch (const db::Aborted&) {
    }
    if (t.state() != db::State::Browse)
        t.cancel();
    return false;
}

// Appends the element to the shared element cursor, whose rules stamp and number it.
bool insertElement(Table& t, const Values& values) {
    // append() runs SetRules::elementNewRecord, which fills in defaults such as ArtikelIDa from
    // ElementeZuArtikelIDa. The copied values are written after it and win, so the list must
    // already carry the right set number.
    t.append();
    for (const auto& [name, value] : values)
        t.fieldByName(name).setValue(value);
    return saved(t);
}

// Leaves the cursor on ArtikelIdx without a range, whatever it had before. Start and end of the
// range are the same key, so the count covers just the rows of this set.
int elementCount(Table& t, const QString& set) {
    t.cancelRange();
    if (t.indexName() != u"ArtikelIdx")
        t.setIndexName(QStringLiteral("ArtikelIdx"));
    t.setRange({set}, {set});
    const int n = int(t.recordCount());
    t.cancelRange();
    return n;
}

// The new number: R's positions take C's character where C and R differ, else S's; the rest of
// S beyond R's length stays.
QString twinNumber(const QString& s, const QString& r, const QString& c) {
    // S must be at least as long as R. With S S100-X, R T100 and C T200 the second character alone
    // differs, which gives S200-X. Where C is shorter than R, S's characters stay; what C has
    // beyond R's length is ignored.
    QString n;
    for (int i = 0; i < r.size(); ++i)
        n += i < c.size() && c[i] != r[i] ? c[i] : s[i];
    return n + s.mid(r.size());
}

// Keeps the record-copy flag on for a scope, off again on every way out.
class CopyFlag {
public:
    explicit CopyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~CopyFlag() { flag_ = false; }
    CopyFlag(const CopyFlag&) = delete;
    CopyFlag& operator=(const CopyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// R and C must have the same tax rate, and both early exits come before the filter or index of the
// article table is touched. Inside the loop a set that cannot be twinned is skipped and the next
// one is tried.
void CreateBaugruppenArtikel(batch::JobContext& job, SetRules& rules, SetElements& elements,
                             const QString& r, const QString& c) {
    TDatenModul& dm = rules.dataModule();
    Table& artikel = *dm.TArtikel;
    std::unique_ptr<Table> own;
    Table& look = core::ownCursor(own, *dm.TArtikelLink);
    // C is read first because the same cursor moves on to R. If C is not found, its text is empty
    // and its tax key 0.
    const QString ct =
        look.findKey({c}) ? prepared(setJobsField(look, "Bezeichnung").asString()) : QString();
    const int steuer = look.findKey({c}) ? setJobsField(look, "MwStSatzID").asInteger() : 0;
    if (!look.findKey({r})) {
        job.AddLine(QStringLiteral("FEHLER: Gemerkter Artikel ") + quoted(r) +
                    QStringLiteral(" nicht gefunden!"));
        return;
    }
    if (setJobsField(look, "MwStSatzID").asInteger() != steuer) {
        job.AddLine(QStringLiteral("FEHLER: Der gemerkte Artikel ") + quoted(r) +
                    QStringLiteral(" und der aktuelle haben unterschiedliche Umsatzsteuersätze!"));
        return;
    }
    const QString rt = prepared(setJobsField(look, "Bezeichnung").asString());

    // The look-ups in the loop go by article number, so no filter may hide a record and the
    // default index has to be active. The old index is put back after the loop.
    artikel.setFiltered(false);
    const QString oldIndex = artikel.indexName();
    if (!oldIndex.isEmpty())
        artikel.setIndexName(QString());
    Table& b = *dm.TBaugruppen;
    std::unique_ptr<Table> setsOwn, rowsOwn;
    Table& sets = core::ownCursor(setsOwn, b);
    sets.setIndexName(QStringLiteral("UnterArtikelIdx"));
    sets.setRange({r}, {r});
    // The sets that hold R, taken before any twin is made.
    QStringList setNumbers;
    // A set holding R twice is listed twice. The second round then finds the twin with its
    // elements and skips it.
    for (sets.first(); !sets.eof(); sets.next())
        setNumbers << setJobsField(sets, "ArtikelIDa").asString();
    sets.cancelRange();
    job.SetMaximum(int(setNumbers.size()));
    Table& rows = core::ownCursor(rowsOwn, b);

    for (const QString& s : std::as_const(setNumbers)) {
        if (!job.jobOk())
            break;
        // Stepping before the checks lets skipped sets count towards the progress too.
        job.Step();
        if (!look.findKey({s})) {
            job.AddLine(s + QStringLiteral(" - Artikel nicht gefunden!"));
            continue;
        }
        // twinNumber reads S at each position of R, so a shorter S would be read past its end.
        if (s.size() < r.size()) {
            job.AddLine(s + QStringLiteral(" - Artikel-Nummer des Baugruppen-Artikel zu kurz!"));
            continue;
        }
        const QString n = twinNumber(s, r, c);
        // With R T100 and C T200, the set T500 would turn into T200, which is C.
        if (n == c) {
            job.AddLine(n + QStringLiteral(" - übersprungen, da das Set sich selbst enthielte"));
            continue;
        }
        const bool exists = artikel.findKey({n});
        // An existing article without elements may still be filled; one with elements is left
        // alone so that two element lists do not mix.
        if (exists && elementCount(rows, n) > 0) {
            job.AddLine(
                n + QStringLiteral(" - übersprungen, da Artikel mit Baugruppen bereits vorhanden"));
            continue;
        }
        bool changed = false;
        // Type 5 is a set head and Produktion from 1 a production article. If the article is
        // neither, the user picks: Yes and No are just slots for the two relabelled buttons, and
        // whatever else comes back skips the set.
        if (exists && setJobsField(artikel, "ArtikelTyp").asInteger() != 5 &&
            setJobsField(artikel, "Produktion").asInteger() < 1) {
            const ui::DialogResult a = ui::askWithButtons(
                QStringLiteral("Ein Artikel mit der Nummer ") + n +
                    QStringLiteral(" ist bereits vorhanden\rund weder Baugruppen-Kopf noch "
                                   "Produktionsartikel!\rMöchten Sie diesen Artikel ändern oder "
                                   "überspringen?"),
                ui::MessageKind::Confirmation,
                {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
                {QStringLiteral("&Baugruppen-Kopf"), QStringLiteral("&Produktion"),
                 QStringLiteral("&Überspringen")});
            if (a != ui::DialogResult::Yes && a != ui::DialogResult::No) {
                job.AddLine(n + QStringLiteral(" - übersprungen"));
                continue;
            }
            // edit() can fail as well as the post, so it has a try of its own; saved() covers just
            // the post.
            try {
                artikel.edit();
                if (a == ui::DialogResult::Yes)
                    setJobsField(artikel, "ArtikelTyp").setValue(5);
                else
                    setJobsField(artikel, "Produktion").setValue(1);
            } catch (const db::DbError&) {
                if (artikel.state() != db::State::Browse)
                    artikel.cancel();
                continue;
            }
            if (!saved(artikel))
                continue;
            // The user has agreed by choosing a kind, so the next question is left out.
            changed = true;
        }
        if (exists && !changed &&
            !ui::askYesNo(QStringLiteral("Es existiert bereits ein Artikel mit der Nummer ") + n +
                          QStringLiteral("!\rSollen für diesen die Baugruppen kopiert werden?"))) {
            job.AddLine(n + QStringLiteral(" - übersprungen, da Artikelnummer bereits vorhanden"));
            continue;
        }
        if (!exists) {
            // DatensatzKopie stays on until this block is left, so it also covers the post in
            // saved(), not just the copying.
            CopyFlag copying(rules.DatensatzKopie);
            // The copy is made from the current record, and findKey({n}) has moved the cursor, so
            // it goes back to S. The text of S is read now because Bezeichnung is among the fields
            // the copy leaves out.
            artikel.findKey({s});
            const QString sText = setJobsField(artikel, "Bezeichnung").asString();
            const QStringList except =
                QStringList{QStringLiteral("IDa"), QStringLiteral("Bezeichnung"),
                            QStringLiteral("SuchBegriff"), QStringLiteral("ShopStatus"),
                            QStringLiteral("ShopStatusA")}
                << core::auditFieldNames();
            bool ok = false;
            try {
                ok = core::CopyRecordAsNew(artikel, except);
            } catch (const db::DbError&) {
            }
            if (ok) {
                setJobsField(artikel, "IDa").setValue(n);
                // The first place where R's text occurs in S's text gets C's text: "Regal Buche,
                // Set" with R "Regal Buche" and C "Regal Eiche" becomes "Regal Eiche, Set". An
                // empty R text would match at 0, so it counts as not found; C's text then stands
                // alone.
                const int at = rt.isEmpty() ? -1 : sText.indexOf(rt);
                setJobsField(artikel, "Bezeichnung")
                    .setValue(at < 0 ? ct : QString(sText).replace(at, rt.size(), ct));
                setJobsField(artikel, "SuchBegriff").setValue(core::TextToOneLine(ct, 30));
                ok = saved(artikel);
            } else if (artikel.state() != db::State::Browse) {
                // An exception can leave the half-made copy open; in the other branch saved() has
                // done its own cancel.
                artikel.cancel();
            }
            if (!ok) {
                job.AddLine(setJobsField(artikel, "IDa").asString() +
                            QStringLiteral(" - Fehler beim Kopieren des Artikels"));
                continue;
            }
        }
        // The elements of S, read before the first copy joins the table.
        std::vector<Values> copies;
        rows.setIndexName(QStringLiteral("ArtikelIdx"));
        rows.setRange({s}, {s});
        for (rows.first(); !rows.eof() && job.jobOk(); rows.next())
            copies.push_back(elementValues(rows));
        rows.cancelRange();
        for (Values& v : copies) {
            if (!job.jobOk())
                break;
            QString element;
            // Two passes, so that the order of the fields does not matter: this one sets the set
            // number and finds the element's number, the next swaps number and text if the element
            // is R. Bezeichnung might otherwise come before the number that decides about it.
            for (auto& [name, value] : v) {
                if (name == u"ArtikelIDa")
                    value = n;
                else if (name == u"UnterArtikelIDa")
                    element = value.toString();
            }
            if (element == r) {
                for (auto& [name, value] : v) {
                    if (name == u"UnterArtikelIDa")
                        value = c;
                    else if (name == u"Bezeichnung")
                        value = ct;
                }
            }
            // A failed element is logged and the others follow; the set still counts as made
            // below.
            if (!insertElement(b, v))
                job.AddLine(s + QStringLiteral(" - Fehler beim Kopieren des Elements"));
        }
        ++job.state().Counter1;
    }
    if (!oldIndex.isEmpty() && artikel.indexName() != oldIndex)
        artikel.setIndexName(oldIndex);
    elements.LoadUnterArtikel();
}

void CopyBaugruppenElemente(batch::JobContext& job, SetRules& rules, SetElements& elements) {
    TDatenModul& dm = rules.dataModule();
    const QString target = rules.ElementeZuArtikelIDa;
    elements.UnterArtikelGeladen = true;
    Table& b = *dm.TBaugruppen;
    // findKey({id}) needs the default index and no range, as the remembered elements may belong to
    // other sets.
    b.cancelRange();
    b.setIndexName(QString());
    std::unique_ptr<Table> own;
    // The duplicate look-up runs on a second cursor, because b has to stay on the source element
    // until elementValues has read it.
    Table& inSet = core::ownCursor(own, b);
    inSet.setIndexName(QStringLiteral("UnterArtikelIdx"));
    bool yesToAll = false, noToAll = false;
    job.SetMaximum(int(rules.GemerkteElemente.size()));
    for (int id : std::as_const(rules.GemerkteElemente)) {
        if (!job.jobOk())
            break;
        job.Step();
        if (!b.findKey({id})) {
            ++job.state().Counter3;
            continue;
        }
        const QString element = setJobsField(b, "UnterArtikelIDa").asString();
        // With SuchCode set the row passes even if its text equals the set's number;
        // BaugruppeNeuBerechnen does not look such rows up as articles either.
        if (element == target && !setJobsField(b, "SuchCode").asBoolean()) {
            job.AddLine(element + QStringLiteral(" - übersprungen, da ein Set nicht sein eigenes "
                                                 "Element sein kann"));
            continue;
        }
        // After Yes to all the look-up is not even made. No to all skips further duplicates
        // without question, log line or counter, while elements not yet in the set are still
        // inserted.
        if (!yesToAll && inSet.findKey({element, target})) {
            if (noToAll)
                continue;
            ui::MessageRequest q;
            q.kind = ui::MessageKind::Confirmation;
            q.text = QStringLiteral("Der Artikel ") + quoted(element) +
                     QStringLiteral(
                         " ist bereits Element des aktuellen Artikels!\r"
                         "Dennoch einfügen?");
            q.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel,
                         ui::DialogResult::NoToAll, ui::DialogResult::YesToAll};
            const ui::DialogResult a = ui::dialogs().message(q);
            if (a == ui::DialogResult::Cancel) {
                // Cancel ends the whole job; elements inserted so far stay.
                job.state().JobOk = false;
                break;
            }
            yesToAll = a == ui::DialogResult::YesToAll;
            noToAll = a == ui::DialogResult::NoToAll;
            if (a != ui::DialogResult::Yes && !yesToAll)
                continue;
        }
        Values v = elementValues(b);
        // Without this the copied ArtikelIDa would overwrite the number set on append and put the
        // new row into its source set.
        for (auto& [name, value] : v) {
            if (name == u"ArtikelIDa")
                value = target;
        }
        if (insertElement(b, v))
            ++job.state().Counter1;
        else
            ++job.state().Counter3;
    }
    elements.LoadUnterArtikel();
}

// Both registrations are tried even if the first is refused, so false can mean that one job is in
// place; removeSetJobs takes out both codes.
bool registerSetJobs(batch::ActionRegistry& registry, SetRules& rules, SetElements& elements) {
    const auto add = [&registry](int code, batch::JobHandler h) {
        return registry.add(code, batch::actionOwner(code), std::move(h)) ==
               batch::ActionRegistry::Refusal::None;
    };
    const bool a = add(kAktionBaugruppenArtikel, [&rules, &elements](batch::JobContext& job) {
        // C is copied out when the job runs, since CreateBaugruppenArtikel moves this very table.
        const QString c =
            rules.dataModule().TArtikel->fieldByName(QStringLiteral("IDa")).asString();
        CreateBaugruppenArtikel(job, rules, elements, rules.GemerkterArtikel, c);
    });
    const bool b = add(kAktionBaugruppenElemente, [&rules, &elements](batch::JobContext& job) {
        CopyBaugruppenElemente(job, rules, elements);
    });
    return a && b;
}

void removeSetJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionBaugruppenArtikel);
    registry.remove(kAktionBaugruppenElemente);
}

}  // namespace vx::articles
