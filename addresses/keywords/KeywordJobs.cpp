#include "addresses/keywords/KeywordJobs.h"

#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/TextTools.h"
#include "platform/db/BatchedTransaction.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

using db::Table;

namespace {

constexpr int kAktionZuweisen = 10;
constexpr int kAktionUebertragen = 11;

db::Field& keywordJobsF(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The link table on its primary key for the tests of (address, keyword), then back.
class PairLookup {
public:
    explicit PairLookup(Table& link) : link_(link), view_(link) { link_.setIndexName({}); }
    bool has(int adresse, int keyword) { return link_.findKey({adresse, keyword}); }
    void insert(int adresse, int keyword) {
        link_.append();
        keywordJobsF(link_, "AdresseID").setValue(adresse);
        keywordJobsF(link_, "StichwortID").setValue(keyword);
        link_.post();
    }
    // After has() found the pair.
    void removeFound() { link_.deleteRecord(); }

private:
    Table& link_;
    db::ViewGuard view_;
};

// The walk over the addresses reads their numbers only, and the cursor reads what it did before
// afterwards.
class NumbersOnly {
public:
    explicit NumbersOnly(Table& t) : t_(t), before_(t.neededFields()) {
        t_.setNeededFields(QStringLiteral("ID"));
    }
    ~NumbersOnly() { t_.setNeededFields(before_); }

private:
    Table& t_;
    QString before_;
};

// TAdresseStichworte as the assignments of the current keyword while it lives, and back on the
// current address afterwards, whatever happens in between.
class KeywordDetail {
public:
    KeywordDetail(TDatenModul& dm) : t_(*dm.TAdresseStichworte), controls_(t_), view_(t_) {
        t_.setMasterSource(nullptr);
        t_.setIndexName(QStringLiteral("StichwortIdx"));
        t_.setMasterFields(QStringLiteral("ID"));
        t_.setMasterSource(dm.dataSource(dm.TStichworte));
    }
    ~KeywordDetail() {
        if (t_.state() != db::State::Browse)
            t_.cancel();
    }

private:
    Table& t_;
    db::ControlsGuard controls_;
    db::ViewGuard view_;
};

}  // namespace

void AllenAdressenZuweisen(batch::JobContext& job, TDatenModul& dm, int keyword) {
    Table& adressen = *dm.TAdressen;
    PairLookup pairs(*dm.TAdresseStichworteLink);
    job.SetMaximum(int(adressen.recordCount()));
    batch::JobState& s = job.state();
    db::BatchedTransaction writes(dm.TAdresseStichworteLink->database());
    const NumbersOnly numbers(adressen);
    adressen.first();
    while (job.jobOk() && !adressen.eof()) {
        job.Step();
        ++s.Counter0;
        const int adresse = keywordJobsF(adressen, "ID").asInteger();
        if (!pairs.has(adresse, keyword)) {
            pairs.insert(adresse, keyword);
            ++s.Counter1;
            writes.recordDone();
        }
        adressen.next();
    }
    writes.finish();
}

void StichwortUebertragen(batch::JobContext& job, TDatenModul& dm, int remembered) {
    Table& t = *dm.TAdresseStichworte;
    PairLookup pairs(*dm.TAdresseStichworteLink);
    batch::JobState& s = job.state();
    const auto op = KeywordTransfer(s.KeywordMode);
    job.SetMaximum(int(t.recordCount()));
    db::BatchedTransaction writes(t.database());
    if (op == KeywordTransfer::Ersetzen) {
        // Every visited assignment leaves the keyword's range: the first one left is the next.
        while (job.jobOk() && !t.isEmpty()) {
            t.first();
            job.Step();
            ++s.Counter0;
            if (pairs.has(keywordJobsF(t, "AdresseID").asInteger(), remembered)) {
                t.deleteRecord();
            } else {
                ++s.Counter1;
                t.edit();
                keywordJobsF(t, "StichwortID").setValue(remembered);
                t.post();
            }
            writes.recordDone();
        }
        writes.finish();
        return;
    }
    t.first();
    while (job.jobOk() && !t.eof()) {
        job.Step();
        ++s.Counter0;
        const int adresse = keywordJobsF(t, "AdresseID").asInteger();
        const bool exists = pairs.has(adresse, remembered);
        if (op == KeywordTransfer::Hinzufuegen && !exists) {
            pairs.insert(adresse, remembered);
            ++s.Counter1;
            writes.recordDone();
        } else if (op == KeywordTransfer::Abziehen && exists) {
            pairs.removeFound();
            ++s.Counter1;
            writes.recordDone();
        } else if (op == KeywordTransfer::Zaehlen && exists) {
            ++s.Counter1;
        }
        t.next();
    }
    writes.finish();
}

bool registerKeywordJobs(batch::ActionRegistry& registry, KeywordRules& rules) {
    const auto zuweisen = registry.add(
        kAktionZuweisen, batch::actionOwner(kAktionZuweisen), [&rules](batch::JobContext& job) {
            AllenAdressenZuweisen(job, rules.dataModule(), rules.GemerktesStichwortID());
        });
    const auto uebertragen = registry.add(
        kAktionUebertragen, batch::actionOwner(kAktionUebertragen),
        [&rules](batch::JobContext& job) {
            StichwortUebertragen(job, rules.dataModule(), rules.GemerktesStichwortID());
        });
    return zuweisen == batch::ActionRegistry::Refusal::None &&
           uebertragen == batch::ActionRegistry::Refusal::None;
}

void removeKeywordJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionZuweisen);
    registry.remove(kAktionUebertragen);
}

void AllAdrStichwortSetClick(KeywordRules& rules, batch::BatchRunner& runner) {
    TDatenModul& dm = rules.dataModule();
    if (rules.GemerktesStichwortID() < 1 || runner.isBusy())
        return;
    const QString name = KeywordRules::quotedName(rules.GemerktesStichwort());
    if (!ui::askYesNo(QStringLiteral("Sind Sie sicher, daß Sie allen gefilterten Adressen\r"
                                     "das Stichwort ") +
                      name + QStringLiteral(" zuweisen wollen?")))
        return;
    Table& adressen = *dm.TAdressen;
    {
        db::ControlsGuard controls(adressen);
        const db::Bookmark mark = adressen.bookmark();
        runner.SetAktion(kAktionZuweisen);
        runner.SetHeadline(QStringLiteral("Stichwort ") + core::DoubleAmpersands(name) +
                           QStringLiteral(" zuweisen"));
        runner.Execute();
        if (adressen.bookmarkValid(mark))
            adressen.gotoBookmark(mark);
    }
    const batch::JobState& s = runner.state();
    ui::showInformation((s.JobOk ? QString() : QStringLiteral("Abbruch durch Benutzer!\r")) +
                        QString::number(s.Counter1) + QStringLiteral(" Stichworte zugewiesen, ") +
                        QString::number(s.Counter0 - s.Counter1) +
                        QStringLiteral(" bereits vorhanden."));
    if (dm.TAdresseStichworte->isOpen())
        dm.TAdresseStichworte->refresh();
}

void TransferKeyword(KeywordRules& rules, batch::BatchRunner& runner, KeywordTransfer op) {
    TDatenModul& dm = rules.dataModule();
    if (runner.isBusy())
        return;
    Table& k = *dm.TStichworte;
    const int remembered = rules.GemerktesStichwortID();
    if (remembered == 0) {
        ui::showInformation(QStringLiteral("Kein Stichwort gemerkt!"));
        return;
    }
    if (k.isEmpty())
        return;
    const int keyword = keywordJobsF(k, "ID").asInteger();
    if (keyword == remembered) {
        ui::showError(QStringLiteral("Ein Stichwort kann nicht mit sich selbst verknüpft werden!"));
        return;
    }
    if (op != KeywordTransfer::Zaehlen && !ui::askYesNo(QStringLiteral("Sicher?")))
        return;
    const QString name = KeywordRules::quotedName(keywordJobsF(k, "Stichwort").asString());
    {
        KeywordDetail detail(dm);
        runner.SetAktion(kAktionUebertragen);
        runner.state().KeywordMode = quint8(op);
        const QString caption = op == KeywordTransfer::Zaehlen
                                    ? QStringLiteral("%1 Stichworte prüfen")
                                    : QStringLiteral("%1 Stichworte zuweisen");
        runner.SetHeadline(caption.arg(dm.TAdresseStichworte->recordCount()));
        runner.Execute();
    }
    const batch::JobState& s = runner.state();
    const QString c = QString::number(s.Counter1);
    const QString d = QString::number(s.Counter0 - s.Counter1);
    if (!s.JobOk) {
        ui::showInformation(QStringLiteral("Abbruch durch Benutzer, ") + c +
                            QStringLiteral(" Stichworte verarbeitet."));
    } else if (op == KeywordTransfer::Hinzufuegen) {
        ui::showInformation(c + QStringLiteral(" Stichworte zugewiesen, ") + d +
                            QStringLiteral(" bereits vorhanden."));
    } else if (op == KeywordTransfer::Abziehen) {
        ui::showInformation(c + QStringLiteral(" Stichworte entfernt, ") + d +
                            QStringLiteral(" nicht vorhanden."));
    } else if (op == KeywordTransfer::Ersetzen) {
        if (ui::askYesNo(c + QStringLiteral(" Stichworte übertragen, ") + d +
                         QStringLiteral(" gelöscht, da bereits vorhanden.\rStichwort ") + name +
                         QStringLiteral(" löschen?")) &&
            k.locate(QStringLiteral("ID"), {keyword}))
            k.deleteRecord();
    } else {
        ui::showInformation(c + QStringLiteral(" Stichworte enthalten, ") + d +
                            QStringLiteral(" nicht."));
    }
    if (dm.TAdressen->filtered() && remembered == rules.StichwortFilterID())
        dm.TAdressen->refresh();
    if (dm.TAdresseStichworte->isOpen())
        dm.TAdresseStichworte->refresh();
}

}  // namespace vx::addresses
