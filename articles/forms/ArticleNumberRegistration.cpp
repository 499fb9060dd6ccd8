/*
 * Lets the user put together a number key level by level in one form that is shown again for each
 * level. Each round passes its key back through the static TakeResult, and the picker appends it
 * to what was taken before.
 */
#include "articles/forms/ArticleNumberRegistration.h"

#include "articles/ArticleNumberRules.h"
#include "articles/forms/TFormArtikelNummer.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

namespace vx::articles {

namespace {

// One level of the list; the key taken there, nullopt when nothing was taken.
std::optional<QString> takeAtLevel(TFormArtikelNummer& form) {
    // Cleared first, so that closing the form without taking anything is not read as the key of
    // the round before.
    TFormArtikelNummer::TakeResult.clear();
    ui::runModal(form);
    if (TFormArtikelNummer::TakeResult.isEmpty())
        return std::nullopt;
    return TFormArtikelNummer::TakeResult;
}

}  // namespace

void registerArticleNumbers(ui::Catalogue& c, std::function<ArticleNumberRules*()> numbers) {
    c.addPicker(QStringLiteral("ArtikelNummerKennungWaehlen"),
                [numbers](const ui::PickRequest& r) -> std::optional<QString> {
                    ArticleNumberRules* rules = numbers ? numbers() : nullptr;
                    if (!rules || !DatenModul())
                        return std::nullopt;
                    rules->NummernStufe = 0;
                    TFormArtikelNummer form(*rules);
                    form.setTakeMode(r.takeMode);
                    std::optional<QString> nummer = takeAtLevel(form);
                    // Outside take mode only the first level is shown. The keys are joined without
                    // anything in between, so "A" and "B" give "AB". SetLevel returning false ends
                    // the loop with the number so far, while a level left without a key drops the
                    // whole number.
                    for (int level = 1; nummer && r.takeMode && level <= 3; ++level) {
                        if (!form.SetLevel(level))
                            break;
                        const std::optional<QString> key = takeAtLevel(form);
                        nummer = key ? std::optional<QString>(*nummer + *key) : std::nullopt;
                    }
                    form.SetLevel(0);
                    return r.takeMode ? nummer : std::nullopt;
                });
}

}  // namespace vx::articles
