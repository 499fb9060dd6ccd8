#pragma once

#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/PasswordHash.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QVariant>
#include <memory>
#include <utility>

namespace vx::batch::test {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

inline const QString kAbortQuestion = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");

// Clicks the abort button while the runner processes window events for the n-th time.
class AbortingDisplay final : public RunnerDisplay {
public:
    AbortingDisplay(BatchRunner& runner, int atPump) : runner_(runner), left_(atPump) {}
    void pump() override {
        if (left_ > 0 && --left_ == 0)
            runner_.Abort();
    }

private:
    BatchRunner& runner_;
    int left_;
};

// A started data module on a fresh program folder with client 1 open, the program's jobs in a
// registry of the test's own, and a runner without window on that registry. Employee 1 (the
// administrator a new database holds) is logged in.
class JobsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core::toolsGlobals().ReportDir = program.path();
        core::toolsGlobals().CurrentUserID = 1;
        core::setFastPasswordHashing(true);
        dm = std::make_unique<TDatenModul>(program.path());
        ASSERT_TRUE(dm->DatenModulCreate());
        // The client a new database holds, opened with the folders its record names.
        ASSERT_TRUE(dm->TMandanten->findKey({1}));
        dm->NeuerMandant = true;
        dm->CheckTables(false);
        db::Table& m = *dm->TMandanten;
        core::MandantOrdnerDaten mandant;
        mandant.ID = 1;
        mandant.DatenVerzeichnis = m.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
        mandant.EigeneDatenbank = m.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
        mandant.EigeneAdressen = m.fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
        mandant.EigeneArtikel = m.fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
        ASSERT_TRUE(dm->MandantOeffnen(mandant));
        ASSERT_TRUE(registerCoreJobs(registry, jobHooks));
        installRunnerHooks(*dm, runnerHooks);
        runner = std::make_unique<BatchRunner>(registry, runnerHooks);
    }
    void TearDown() override {
        runner.reset();
        dm.reset();
        core::setFastPasswordHashing(false);
        core::toolsGlobals().ReportDir.clear();
        core::toolsGlobals().CurrentUserID = 0;
    }

    // Runs a job as a caller does; `variante` is the caller's JobVariante.
    void run(int code, int variante = -1) {
        ASSERT_TRUE(runner->SetAktion(qint16(code)));
        runner->SetHeadline(QStringLiteral("Test"));
        runner->state().JobVariante = qint16(variante);
        runner->Execute();
    }
    // The same with the abort button clicked at the n-th refresh of the display.
    void runAborting(int code, int atPump, int variante = -1) {
        AbortingDisplay display(*runner, atPump);
        runner->setDisplay(&display);
        run(code, variante);
        runner->setDisplay(nullptr);
    }
    JobState& state() { return runner->state(); }

    // A record written past every rule, through a cursor of the test's own.
    void insert(const db::Table& like, Values values) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        t.append();
        for (const auto& [field, value] : values)
            t.fieldByName(QString::fromLatin1(field)).setValue(value);
        t.post();
    }
    // One field of the record with this key, read afresh.
    QVariant value(const db::Table& like, const QString& keyFields, const QVariantList& key,
                   const char* field) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        const QVariantList v = t.lookup(keyFields, key, QString::fromLatin1(field));
        return v.isEmpty() ? QVariant() : v.first();
    }
    qint64 count(const db::Table& like) {
        db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        return t.recordCount();
    }
    QVariant address(int id, const char* field) {
        return value(*dm->TAdressen, QStringLiteral("ID"), {id}, field);
    }

    vx::test::TempProgramFolder program;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModul> dm;
    ClientSettingJobHooks jobHooks;
    ActionRegistry registry;
    RunnerHooks runnerHooks;
    std::unique_ptr<BatchRunner> runner;
};

}  // namespace vx::batch::test
