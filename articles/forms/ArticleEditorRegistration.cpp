#include "articles/forms/ArticleEditorRegistration.h"

#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>

namespace vx::articles {

namespace {

// Before the article list goes.
constexpr int kShutdownArtikelMaske = 40;

struct Editor {
    QPointer<TFormArtikelMaske> form;
    ArticleRulesSource rules;
};

Editor& editor() {
    static Editor e;
    return e;
}

}  // namespace

TFormArtikelMaske* formArtikelMaske() {
    Editor& e = editor();
    if (!e.form && DatenModul())
        e.form = new TFormArtikelMaske(e.rules);
    return e.form.data();
}

ArticleEditor* articleEditorOfRun() {
    return editor().form.data();
}

void registerArticleEditor(ui::Catalogue& c, ArticleRulesSource rules) {
    editor().rules = std::move(rules);
    c.addWindow(
        {QStringLiteral("TFormArtikelMaske"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<TFormArtikelMaske>(editor().rules); }});
    c.addCommand(QStringLiteral("ButtonArtikelMaske"), [](QWidget*) {
        if (TFormArtikelMaske* form = formArtikelMaske())
            ui::runModal(*form);
    });
    shell::ModuleRegistry::instance().addShutdownStep(kShutdownArtikelMaske,
                                                      [] { delete editor().form.data(); });
}

}  // namespace vx::articles
