#pragma once

#include "articles/ArticleNumberJob.h"
#include "articles/ArticleRules.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <sqlite3.h>
#include <memory>

namespace vx::test {

// The open client with the article rules installed, their number-change job run by a runner of
// the test's own (its registry starts empty). `systemSwitches` as for ClientFixture.
class ArticleFixture : public ClientFixture {
protected:
    explicit ArticleFixture(const QByteArray& systemSwitches = {})
        : ClientFixture(ClientStage::LoggedIn, systemSwitches) {
        runnerHooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<batch::BatchRunner>(registry, runnerHooks);
        rules = std::make_unique<articles::ArticleRules>(*dm, articles::ArticleHooks{}, nullptr,
                                                         runner.get());
        rules->install();
    }
    ~ArticleFixture() override {
        rules.reset();
        runner.reset();
    }

    db::Table& artikel() { return *dm->TArtikel; }
    db::Field& f(const char* name) { return artikel().fieldByName(QString::fromLatin1(name)); }

    // A new article with the fields a save needs, then `values`, left in insert state.
    void startArticle(const QString& ida, FieldValues values = {}) {
        artikel().append();
        f("IDa").setValue(ida);
        f("Bezeichnung").setValue(QStringLiteral("Schraube"));
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
        f("SpracheIDa").setValue(QStringLiteral("DE"));
        f("MwStSatzID").setValue(1);
        for (const FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
    void saveArticle(const QString& ida, FieldValues values = {}) {
        startArticle(ida, values);
        artikel().post();
    }
    // Edits the article `ida` (the cursor moves to it).
    void editArticle(const QString& ida) {
        ASSERT_TRUE(artikel().findKey({ida}));
        artikel().edit();
    }

    // The stored value of `feld` of article `ida`, whatever filter the table has on; null when
    // there is no such article.
    QVariant storedValue(const QString& ida, const char* feld) {
        db::Table& t = artikel();
        const bool filtered = t.filtered();
        t.setFiltered(false);
        const QVariantList v = t.lookup(QStringLiteral("IDa"), {ida}, QString::fromLatin1(feld));
        t.setFiltered(filtered);
        return v.isEmpty() ? QVariant() : v.first();
    }

    // A stand-in for the number-change job that counts its runs and whether a transaction was
    // open while it ran.
    void installFakeJob() {
        registry.add(articles::kAktionArtikelNrAendern, 11, [this](batch::JobContext&) {
            ++jobRuns;
            jobInsideTransaction = sqlite3_get_autocommit(dm->database()->handle()) == 0;
        });
    }
    void installRealJob() { articles::registerArticleJobs(registry, *rules); }

    batch::ActionRegistry registry;
    batch::RunnerHooks runnerHooks;
    std::unique_ptr<batch::BatchRunner> runner;
    std::unique_ptr<articles::ArticleRules> rules;
    int jobRuns = 0;
    bool jobInsideTransaction = false;
};

}  // namespace vx::test
