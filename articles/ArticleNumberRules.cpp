/*
 * Guards the tables of number areas, number parts and part values with handlers on their events,
 * and carries a changed or deleted area into its dependent rows by a job. For a changed area the
 * order is fixed: afterEdit remembers the old value, beforePost checks the record and asks, and
 * afterPost runs the job once the area itself is saved. NummernBereichAlt connects these steps;
 * empty means that there is nothing to carry over. Deleting turns the order round and runs the job
 * before the record goes. Refusals show a message and throw, which stops the save or delete.
 */
#include "articles/ArticleNumberRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <memory>

namespace vx::articles {

namespace {

using db::Table;

const QString kArticleNumberRulesRule = QStringLiteral("articles.numbers");
const QString kJobsFehlen =
    QStringLiteral("Die Unterlisten der Bereichskennung können derzeit nicht angepasst werden!");

QString articleNumberRulesText(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

[[noreturn]] void refuse(const QString& message) {
    ui::showError(message);
    throw db::Aborted();
}

}  // namespace

ArticleNumberRules::ArticleNumberRules(TDatenModul& dm, batch::BatchRunner* runner,
                                       std::function<bool()> runnerMayOpen)
    : dm_(dm),
      runner_(runner ? runner : &batch::runner()),
      runnerMayOpen_(std::move(runnerMayOpen)) {}

// Takes off what install() added, as most of the handlers hold this object's pointer. The audit
// rule goes too, since install() put it on through auditStamps().
ArticleNumberRules::~ArticleNumberRules() {
    if (Table* t = dm_.TArtikelNummer) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kArticleNumberRulesRule);
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost})
            e->remove(kArticleNumberRulesRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
    }
    if (Table* t = dm_.TArtikelCode) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kArticleNumberRulesRule);
        t->afterPost.remove(kArticleNumberRulesRule);
    }
    if (Table* t = dm_.TArtikelCodeWerte) {
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(kArticleNumberRulesRule);
    }
}

void ArticleNumberRules::install() {
    if (Table* t = dm_.TArtikelNummer) {
        core::TableRules(*t).auditStamps();
        t->onNewRecord.add(kArticleNumberRulesRule, db::RulePhase::Check,
                           [this](Table& r) { newRecord(r); });
        t->beforePost.add(kArticleNumberRulesRule, db::RulePhase::Check,
                          [this](Table& r) { beforePost(r); });
        t->afterEdit.add(kArticleNumberRulesRule, db::RulePhase::After,
                         [this](Table& r) { afterEdit(r); });
        // A new record has no former area, so a value left from an earlier edit must not lead to
        // the question or the job.
        t->afterInsert.add(kArticleNumberRulesRule, db::RulePhase::After,
                           [this](Table&) { NummernBereichAlt.clear(); });
        t->afterPost.add(kArticleNumberRulesRule, db::RulePhase::After,
                         [this](Table& r) { afterPost(r); });
        t->beforeDelete.add(kArticleNumberRulesRule, db::RulePhase::Check,
                            [this](Table& r) { beforeDelete(r); });
    }
    if (Table* t = dm_.TArtikelCode) {
        t->onNewRecord.add(kArticleNumberRulesRule, db::RulePhase::Check,
                           [this](Table& r) { codeNewRecord(r); });
        t->beforePost.add(kArticleNumberRulesRule, db::RulePhase::Check,
                          [this](Table& r) { codeBeforePost(r); });
        // A part without a position takes its ID, so that it sorts where it was added.
        t->afterPost.add(kArticleNumberRulesRule, db::RulePhase::After,
                         [](Table& r) { core::InitPositionFromId(r, true); });
        // Its values go first: a failure there keeps the part.
        t->beforeDelete.add(kArticleNumberRulesRule, db::RulePhase::Check, [this](Table&) {
            // Without a master link the values table would not be narrowed to this part, so its
            // rows are then left alone.
            if (Table* w = dm_.TArtikelCodeWerte; w && w->isOpen() && w->masterSource())
                core::DeleteSubDataSet(*w);
        });
    }
    if (Table* t = dm_.TArtikelCodeWerte) {
        t->onNewRecord.add(kArticleNumberRulesRule, db::RulePhase::Check,
                           [this](Table& r) { werteNewRecord(r); });
        t->beforePost.add(kArticleNumberRulesRule, db::RulePhase::Check,
                          [this](Table& r) { werteBeforePost(r); });
    }
}

void ArticleNumberRules::codeNewRecord(Table& t) {
    // The part belongs to the article the data module's table stands on; with that table closed
    // the number stays unset.
    if (Table* a = dm_.TArtikel; a && a->isOpen())
        t.fieldByName("ArtikelIDa").setValue(articleNumberRulesText(*a, "IDa"));
    t.fieldByName("LaengeGenau").setValue(true);
    t.fieldByName("EigenePreise").setValue(false);
}

void ArticleNumberRules::werteNewRecord(Table& t) {
    if (Table* c = dm_.TArtikelCode; c && c->isOpen() && !c->isEmpty())
        t.fieldByName("ArtikelCodeID").setValue(c->fieldByName("ID").value());
    t.fieldByName("EigeneZeile").setValue(false);
}

// On the levels above 0 a record lies inside an area and takes over its identifier; on level 0 the
// user enters the area itself.
void ArticleNumberRules::newRecord(Table& t) {
    t.fieldByName("Stufe").setValue(NummernStufe);
    if (NummernStufe > 0)
        t.fieldByName("IDa").setValue(NummernBereich);
}

// Both values are kept because the answer No in beforePost puts them back together. On the other
// levels no change of area is tracked, so neither question nor job follows.
void ArticleNumberRules::afterEdit(Table& t) {
    if (NummernStufe == 0) {
        NummernBereichAlt = articleNumberRulesText(t, "IDa");
        NummernVorgabeAlt = articleNumberRulesText(t, "VorgabeIDa");
    } else {
        NummernBereichAlt.clear();
    }
}

void ArticleNumberRules::beforePost(Table& t) {
    const QString ida = articleNumberRulesText(t, "IDa");
    const QString vorgabe = articleNumberRulesText(t, "VorgabeIDa");
    if (NummernStufe == 0 && ida.isEmpty())
        refuse(QStringLiteral("Geben Sie eine Bereichskennung ein!"));
    if (NummernStufe > 0 && articleNumberRulesText(t, "UnterIDa").isEmpty())
        refuse(QStringLiteral("Geben Sie eine Kennung ein!"));
    if (articleNumberRulesText(t, "Bezeichnung").isEmpty())
        refuse(QStringLiteral("Geben Sie eine Bezeichnung ein!"));
    if (!vorgabe.isEmpty() && vorgabe.left(ida.size()) != ida)
        refuse(
            QStringLiteral("Der Anfang der \"Erste Nummer\" entspricht nicht der "
                           "Bereichskennung!"));
    if (!vorgabe.isEmpty() && vorgabe.size() < 3)
        refuse(QStringLiteral("Die \"Erste Nummer\" muss mindestens drei Zeichen lang sein!"));
    const db::Field& erhoehen = t.fieldByName("Erhoehen");
    // An unset Erhoehen passes, while an entered value below 2 is refused when there is a first
    // number.
    if (!vorgabe.isEmpty() && !erhoehen.isNull() && erhoehen.asInteger() < 2)
        refuse(QStringLiteral("Der Wert für die Position der Erhöhung ist zu klein!"));
    const QString trenn = articleNumberRulesText(t, "Trennzeichen");
    if (trenn == u".")
        refuse(QStringLiteral("Ein Punkt als Trennzeichen ist nicht zulässig!"));
    // Adds up the longest possible number: a first number of 8 characters, sub-lengths 3, 2 and 0
    // and a separator give 8 + 4 + 3 + 0 = 15, which passes, as 16 still would. A sub-length of 0
    // adds no separator, and a separator counts as one character whatever its text.
    int laenge = int(vorgabe.size());
    for (int n = 1; n <= 3; ++n) {
        const int l = t.fieldByName(QStringLiteral("UnterLaenge%1").arg(n)).asInteger();
        if (l > 5)
            refuse(QStringLiteral(
                "Die Kennungen von Unterlisten dürfen maximal fünf Zeichen lang sein!"));
        laenge += l + (!trenn.isEmpty() && l > 0 ? 1 : 0);
    }
    if (laenge >= 17)
        refuse(
            QStringLiteral("Die Artikelnummer mit allen Unternummern darf eine Länge von 16 "
                           "Zeichen nicht überschreiten!"));
    // The question comes only for an edited area on level 0 that now differs from the remembered
    // one. It stands after the checks, so the user is not asked about a record that is refused
    // anyway.
    if (NummernStufe != 0 || NummernBereichAlt.isEmpty() || NummernBereichAlt == ida)
        return;
    ui::MessageRequest frage;
    frage.kind = ui::MessageKind::Warning;
    frage.text = QStringLiteral("Sind Sie sicher, dass Sie die Bereichskennung von \"") +
                 NummernBereichAlt + QStringLiteral("\" in \"") + ida +
                 QStringLiteral(
                     "\" ändern wollen?\r(Vorhandene Artikel werden dadurch nicht "
                     "verändert.)");
    frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
    switch (ui::dialogs().message(frage)) {
        case ui::DialogResult::Yes:
            // The key rows go along only through their job: without it the area stays.
            if (!JobsMoeglich())
                refuse(kJobsFehlen);
            break;
        case ui::DialogResult::No:
            // The record is still saved, but with its old area and first number. Clearing the
            // remembered area makes afterPost return early, so no job runs.
            t.fieldByName("IDa").setValue(NummernBereichAlt);
            t.fieldByName("VorgabeIDa").setValue(NummernVorgabeAlt);
            NummernBereichAlt.clear();
            break;
        default:
            // Cancel stops the save as a whole, including the other changes to the record.
            throw db::Aborted();
    }
}

void ArticleNumberRules::afterPost(Table& t) {
    const QString ida = articleNumberRulesText(t, "IDa");
    if (NummernStufe != 0 || NummernBereichAlt.isEmpty() || NummernBereichAlt == ida)
        return;
    // The job reads NummernBereichAlt and bereichNeu_ when it runs, so both must be set before it
    // starts.
    bereichNeu_ = ida;
    runJob(kAktionNummernVerschieben);
    // From now on the new area counts as the old one, so a further save of the unchanged area
    // starts no second job.
    NummernBereichAlt = ida;
}

void ArticleNumberRules::beforeDelete(Table& t) {
    if (NummernStufe != 0)
        return;
    // Tested before anything is changed, so that a missing or busy runner leaves the area and its
    // rows as they are.
    if (!JobsMoeglich())
        refuse(kJobsFehlen);
    NummernBereichAlt = articleNumberRulesText(t, "IDa");
    bereichNeu_.clear();
    // The area goes only when its key rows went first.
    if (!runJob(kAktionNummernLoeschen))
        throw db::Aborted();
}

// Both jobs must be registered, although a caller needs just one of them; the runner must also be
// idle and its window allowed to open. An empty runnerMayOpen_ counts as permission.
bool ArticleNumberRules::JobsMoeglich() const {
    return runner_->isRegistered(kAktionNummernVerschieben) &&
           runner_->isRegistered(kAktionNummernLoeschen) && !runner_->isBusy() &&
           (!runnerMayOpen_ || runnerMayOpen_());
}

// The result is the JobOk left by the run, so a job that failed while saving counts as a failure
// just like a refused code.
bool ArticleNumberRules::runJob(int code) {
    if (!runner_->SetAktion(qint16(code)))
        return false;
    runner_->Execute();
    return runner_->state().JobOk;
}

// Returns the message to show, or an empty string when the length fits. One character is reckoned
// on top: with 10 taken, 5 more give 16 and pass, while 6 give 17 and are refused with the hint
// that 15 - 10 = 5 are left.
QString ArticleNumberRules::TeilLaengePruefen(int laenge, int belegt) {
    if (laenge < 1 || laenge > 8)
        return QStringLiteral("Die Länge der Teilnummer muß zwischen 1 und 8 liegen!");
    if (laenge + belegt + 1 >= 17)
        return QStringLiteral("In der Artikelnummer ist nur noch Platz für ") +
               QString::number(15 - belegt) + QStringLiteral(" Zeichen!");
    return {};
}

// With a length of 4, "123" is refused when genau is set and accepted when it is not; "12345" is
// refused either way.
QString ArticleNumberRules::TeilNummerPruefen(const QString& teil, int laenge, bool genau) {
    if (genau && teil.size() != laenge)
        return QStringLiteral("Die Teil-Nummer muß genau ") + QString::number(laenge) +
               QStringLiteral(" Zeichen lang sein!");
    if (!genau && teil.size() > laenge)
        return QStringLiteral("Die Teil-Nummer darf maximal ") + QString::number(laenge) +
               QStringLiteral(" Zeichen lang sein!");
    return {};
}

void ArticleNumberRules::codeBeforePost(Table& t) {
    const QString fehler =
        TeilLaengePruefen(t.fieldByName("Laenge").asInteger(), NummernLaengeBelegt);
    if (!fehler.isEmpty())
        refuse(fehler);
}

void ArticleNumberRules::werteBeforePost(Table& t) {
    Table* code = dm_.TArtikelCode;
    if (!code || !code->isOpen())
        return;
    const QVariantList part =
        code->lookup(QStringLiteral("ID"), {t.fieldByName("ArtikelCodeID").value()},
                     QStringLiteral("Laenge;LaengeGenau"));
    // No part was found for the value, so there is no length to test against and the value is
    // accepted.
    if (part.size() != 2)
        return;
    const QString fehler =
        TeilNummerPruefen(articleNumberRulesText(t, "TeilIDa"), part[0].toInt(), part[1].toBool());
    if (!fehler.isEmpty())
        refuse(fehler);
}

// Walks the levels 1 to 3 and renames the rows under alt, or deletes them when neu is empty. The
// level 0 record is left to the save or delete that started the job. A renamed or deleted row
// leaves the range, so the first row is again the next one to do; alt and neu must differ for
// that.
void NummernUnterlistenAnpassen(batch::JobContext& job, TDatenModul& dm, const QString& alt,
                                const QString& neu) {
    std::unique_ptr<Table> cursor;
    Table& t = core::ownCursor(cursor, *dm.TArtikelNummer);
    t.setIndexName(QString());
    for (int stufe = 1; stufe <= 3 && job.jobOk(); ++stufe) {
        t.setRange({stufe, alt}, {stufe, alt});
        try {
            while (job.jobOk() && !t.isEmpty()) {
                job.Step();
                t.first();
                if (neu.isEmpty()) {
                    t.deleteRecord();
                } else {
                    t.edit();
                    t.fieldByName("IDa").setValue(neu);
                    t.post();
                }
                ++job.state().Counter1;
            }
        } catch (const db::DbError& e) {
            // A pending edit is dropped first, so that the range can be released below. The
            // cleared JobOk then ends the loop over the levels and reaches runJob as false, which
            // keeps beforeDelete from deleting the area.
            if (t.state() != db::State::Browse)
                t.cancel();
            job.state().JobOk = false;
            core::ReportError(QStringLiteral("ArtikelNummer"), alt, e.message(), true);
        }
        t.cancelRange();
    }
}

bool registerArticleNumberJobs(batch::ActionRegistry& registry, ArticleNumberRules& rules) {
    // One lambda builds both jobs, which differ only in whether the new area is passed or an empty
    // text for deleting. The areas are read from rules when a job runs, so rules must stay alive
    // until the jobs are removed.
    const auto job = [&rules](bool loeschen) {
        return [&rules, loeschen](batch::JobContext& job) {
            NummernUnterlistenAnpassen(job, rules.dataModule(), rules.NummernBereichAlt,
                                       loeschen ? QString() : rules.bereichNeu());
        };
    };
    const bool a =
        registry.add(kAktionNummernVerschieben, batch::actionOwner(kAktionNummernVerschieben),
                     job(false)) == batch::ActionRegistry::Refusal::None;
    const bool b = registry.add(kAktionNummernLoeschen, batch::actionOwner(kAktionNummernLoeschen),
                                job(true)) == batch::ActionRegistry::Refusal::None;
    return a && b;
}

// Has to run before the rules object goes, as the registered jobs refer to it.
void removeArticleNumberJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionNummernVerschieben);
    registry.remove(kAktionNummernLoeschen);
}

}  // namespace vx::articles
