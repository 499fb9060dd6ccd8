#pragma once

#include "batch/jobs/CoreJobs.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace vx::batch::test {

using Values = vx::test::FieldValues;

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

// The open client of every data test with the program's jobs in a registry of the test's own,
// and a runner without window on that registry.
class JobsFixture : public vx::test::ClientFixture {
protected:
    JobsFixture() {
        EXPECT_TRUE(registerCoreJobs(registry, jobHooks));
        installRunnerHooks(*dm, runnerHooks);
        runner = std::make_unique<BatchRunner>(registry, runnerHooks);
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
    static void insert(const db::Table& like, Values values) { vx::test::addPlain(like, values); }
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
    // Every row of `table` in `folder`, in key order, as "field/field/...".
    QStringList rows(const QString& folder, const QString& table,
                     std::initializer_list<const char*> fields) {
        db::Table t(*dm->database());
        t.setFolder(folder);
        t.setTableName(table);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList parts;
            for (const char* f : fields)
                parts << t.fieldByName(QString::fromLatin1(f)).asString();
            out << parts.join(u'/');
        }
        return out;
    }
    // The same for the table `like` shows.
    QStringList rows(const db::Table& like, std::initializer_list<const char*> fields) {
        return rows(like.folder(), like.tableName(), fields);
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

    ClientSettingJobHooks jobHooks;
    ActionRegistry registry;
    RunnerHooks runnerHooks;
    std::unique_ptr<BatchRunner> runner;
};

}  // namespace vx::batch::test
