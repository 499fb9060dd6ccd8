#pragma once

#include "articles/forms/TFormArtikel.h"
#include "articles/list/forms/ArticleListParts.h"
#include "articles/sets/tests/SetFixture.h"

#include <memory>

namespace vx::test {

// The set fixture with the article list shown and its parts attached; `printing` as the test
// gives it before calling show().
class ListPartsFixture : public SetFixture {
protected:
    // Several suppliers per article and language texts: their pages are there.
    explicit ListPartsFixture(const QByteArray& switches = "MultiLieferant=1\nSprachen=1")
        : SetFixture(switches) {}
    ~ListPartsFixture() override {
        if (form)
            articles::detachArticleListParts(*form);
        form.reset();
    }

    void show(articles::ArticlePrinting printing = {},
              articles::SupplierRules* suppliers = nullptr) {
        form = std::make_unique<TFormArtikel>();
        parts = articles::attachArticleListParts(*form, {sets.get(), &rules->elements(), suppliers},
                                                 *runner, std::move(printing));
        form->show();
    }
    // Makes `ida` the current article.
    void go(const char* ida) { ASSERT_TRUE(artikel().findKey({QString::fromLatin1(ida)})); }

    std::unique_ptr<TFormArtikel> form;
    articles::ArticleListParts parts;
};

}  // namespace vx::test
