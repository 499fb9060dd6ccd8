#pragma once

#include "articles/sets/SetJobs.h"
#include "articles/sets/SetRules.h"
#include "articles/tests/ArticleFixture.h"

#include <memory>

namespace vx::test {

// The article fixture with the set rules installed and their two jobs registered with the
// test's runner. `systemSwitches` as for ArticleFixture.
class SetFixture : public ArticleFixture {
protected:
    explicit SetFixture(const QByteArray& systemSwitches = {}) : ArticleFixture(systemSwitches) {
        sets = std::make_unique<articles::SetRules>(*dm);
        sets->install();
        articles::registerSetJobs(registry, *sets, rules->elements());
    }
    ~SetFixture() override {
        articles::removeSetJobs(registry);
        sets.reset();
    }

    db::Table& elemente() { return *dm->TBaugruppen; }
    // An element of `set` naming `element`, saved through the element rules.
    void addElement(const QString& set, const QString& element, QVariant menge,
                    bool suchCode = false) {
        sets->ElementeZuArtikelIDa = set;
        add(elemente(), {{"UnterArtikelIDa", element},
                         {"Beschriftung", element},
                         {"Bezeichnung", QString(QStringLiteral("Text ") + element)},
                         {"SuchCode", suchCode},
                         {"Menge", menge}});
        sets->ElementeZuArtikelIDa.clear();
    }
    // The value of `name` of the article `ida`, read past every cursor the rules use.
    QVariant articleValue(const QString& ida, const char* name) {
        return dm->TArtikelLink->lookup(QStringLiteral("IDa"), {ida}, QString::fromLatin1(name))
            .value(0);
    }
    void runJob(int code) {
        ASSERT_TRUE(runner->SetAktion(qint16(code)));
        runner->Execute();
    }

    std::unique_ptr<articles::SetRules> sets;
};

}  // namespace vx::test
