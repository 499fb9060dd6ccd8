/*
 * Holds the single article editor of the run together with the rule sources it is built from.
 * Registration stores the sources first, then adds a window, a command and a shutdown step that
 * read them when they run. The command goes through formArtikelMaske, which makes the editor on
 * first use, while the catalogue window gets a separate instance of its own.
 */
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
    ArticleNumberRulesSource numbers;
};

Editor& editor() {
    static Editor e;
    return e;
}

std::unique_ptr<TFormArtikelMaske> makeEditor() {
    auto form = std::make_unique<TFormArtikelMaske>(editor().rules);
    form->setNumberRules(editor().numbers);
    return form;
}

}  // namespace

TFormArtikelMaske* formArtikelMaske() {
    Editor& e = editor();
    // Ownership passes to the QPointer holder, which does not delete; the shutdown step does. If
    // the form is destroyed earlier, the pointer turns null and the next call makes a new one.
    if (!e.form && DatenModul())
        e.form = makeEditor().release();
    return e.form.data();
}

ArticleEditor* articleEditorOfRun() {
    return editor().form.data();
}

void registerArticleEditor(ui::Catalogue& c, ArticleRulesSource rules,
                           ArticleNumberRulesSource numbers) {
    editor().rules = std::move(rules);
    editor().numbers = std::move(numbers);
    c.addWindow({QStringLiteral("TFormArtikelMaske"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> { return makeEditor(); }});
    c.addCommand(QStringLiteral("ButtonArtikelMaske"), [](QWidget*) {
        if (TFormArtikelMaske* form = formArtikelMaske())
            ui::runModal(*form);
    });
    // When the editor was never opened the pointer is null, and the delete does nothing.
    shell::ModuleRegistry::instance().addShutdownStep(kShutdownArtikelMaske,
                                                      [] { delete editor().form.data(); });
}

}  // namespace vx::articles
