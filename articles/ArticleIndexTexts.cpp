/*
 * Fills a display field of the word index by looking up the article of the entry; the constructor
 * attaches the handler and the destructor takes it away again.
 */
#include "articles/ArticleIndexTexts.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

const QString kArticleIndexTextsRule = QStringLiteral("articles.indexTexts");

}  // namespace

ArticleIndexTexts::ArticleIndexTexts(TDatenModul& dm) : dm_(dm) {
    db::Table& words = *dm_.TArtikelIndex;
    // The destructor leaves the field on the table, so a later object finds it and must not add it
    // twice.
    if (!words.findField(QStringLiteral("Bezeichnung")))
        words.addCalculatedField(QStringLiteral("Bezeichnung"), db::FieldType::String, 200);
    words.onCalcFields.add(kArticleIndexTextsRule, db::RulePhase::Check, [this](db::Table& t) {
        db::Table& artikel = core::ownCursor(artikel_, *dm_.TArtikelLink);
        const QVariantList found =
            artikel.lookup(QStringLiteral("IDa"), {t.fieldByName(QStringLiteral("IDa")).value()},
                           QStringLiteral("SuchBegriff"));
        t.fieldByName(QStringLiteral("Bezeichnung"))
            .setValue(found.isEmpty() ? QVariant() : found.first());
    });
}

ArticleIndexTexts::~ArticleIndexTexts() {
    // The handler holds this object's pointer and must not be called after the object is gone.
    dm_.TArtikelIndex->onCalcFields.remove(kArticleIndexTextsRule);
}

}  // namespace vx::articles
