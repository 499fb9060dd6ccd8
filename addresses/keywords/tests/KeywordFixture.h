#pragma once

#include "addresses/keywords/KeywordJobs.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/tests/AddressFixture.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vx::test {

// Three saved addresses A1-A3 with the keyword rules installed and a runner of the test's own
// on which the keyword jobs are registered.
class KeywordFixture : public AddressFixture {
protected:
    KeywordFixture() : runner(registry, hooks) {
        keywords = std::make_unique<addresses::KeywordRules>(*dm, &rules->state());
        keywords->install();
        addresses::registerKeywordJobs(registry, *keywords);
        for (int& a : adresse)
            a = saveAddress();
    }
    ~KeywordFixture() override { keywords.reset(); }

    db::Table& stichworte() { return *dm->TStichworte; }
    int keyword(const QString& text, bool aktiv = true) {
        // An inactive keyword leaves the filtered view as it is saved.
        stichworte().setFiltered(false);
        add(stichworte(), {{"Stichwort", text}, {"Aktiv", aktiv}});
        const int id = stichworte().fieldByName(QStringLiteral("ID")).asInteger();
        stichworte().setFiltered(true);
        return id;
    }
    void assign(int a, int k) {
        addPlain(*dm->TAdresseStichworte, {{"AdresseID", a}, {"StichwortID", k}});
    }
    // The addresses keyword `k` is assigned to, in order.
    std::vector<int> addressesOf(int k) {
        db::Table& t = core::ownCursor(own, *dm->TAdresseStichworteLink);
        t.setIndexName(QStringLiteral("StichwortIdx"));
        t.setRange({k}, {k});
        std::vector<int> out;
        for (t.first(); !t.eof(); t.next())
            out.push_back(t.fieldByName(QStringLiteral("AdresseID")).asInteger());
        std::sort(out.begin(), out.end());
        return out;
    }
    void standOn(int k) { ASSERT_TRUE(stichworte().locate(QStringLiteral("ID"), {k})); }
    void remember(int k) {
        standOn(k);
        keywords->StichwortMemClick();
    }

    batch::ActionRegistry registry;
    batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    batch::BatchRunner runner;
    std::unique_ptr<addresses::KeywordRules> keywords;
    std::unique_ptr<db::Table> own;
    int adresse[3] = {};
};

}  // namespace vx::test
