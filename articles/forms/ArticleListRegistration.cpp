/*
 * Creates the single article list of the run and opens it as a picker, as a module window or by
 * the global key. The registered factory builds the list and runs the extensions on it; the ways
 * of opening it then reach it through formArtikel and give up quietly when it is null. The static
 * ArtikelAuswahlIDa carries the search text into a selection and the chosen key out of it.
 */
#include "articles/forms/ArticleListRegistration.h"

#include "core/datamodule/DatenModulFlags.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListSelection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <vector>

namespace vx::articles {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownArtikel = 41;

QPointer<TFormArtikel>& holder() {
    static QPointer<TFormArtikel> form;
    return form;
}

// A function-local static exists from its first use, so extensions can be added whatever the order
// of the registrations.
std::vector<std::function<void(TFormArtikel&)>>& extensions() {
    static std::vector<std::function<void(TFormArtikel&)>> list;
    return list;
}

std::optional<QString> artikelWaehlen(const ui::PickRequest& r) {
    TFormArtikel* form = formArtikel();
    if (!form)
        return std::nullopt;
    // Without an "index" argument the value is -1, which fails the range check and leaves the
    // list's index as it is.
    const int index = r.args.value(QStringLiteral("index"), -1).toInt();
    if (index >= 0 && index < form->ComboBoxIndex->count()) {
        form->ComboBoxIndex->setCurrentIndex(index);
        form->ApplyIndex();
    }
    // The caller's search text places the list before it shows.
    if (r.args.contains(QStringLiteral("suchtext")))
        TFormArtikel::ArtikelAuswahlIDa = r.args.value(QStringLiteral("suchtext")).toString();
    // The text may also be left from before, when the caller gave none. An empty "suchtext" clears
    // it, and then no search is made.
    if (!TFormArtikel::ArtikelAuswahlIDa.isEmpty()) {
        form->EditSuchtext->setText(TFormArtikel::ArtikelAuswahlIDa);
        form->SearchArticle();
    }
    form->runSelection(r.control, r.takeMode, QStringLiteral(" - Artikel auswählen"),
                       QStringLiteral(" - Artikel"));
    if (TFormArtikel::ArtikelAuswahlIDa.isEmpty())
        return std::nullopt;
    return TFormArtikel::ArtikelAuswahlIDa;
}

int showModule() {
    TFormArtikel* form = formArtikel();
    if (!form)
        return 0;
    // Must live until the modal run has ended, so it is a named local and not a temporary.
    const core::ActiveListScope shown(20);
    ui::runModal(*form);
    return form->nextModule();
}

}  // namespace

void addArticleListExtension(std::function<void(TFormArtikel&)> extension) {
    // The factory goes through this list once, when it creates the form; an extension added after
    // that is not run.
    extensions().push_back(std::move(extension));
}

TFormArtikel* formArtikel() {
    return holder().data();
}

void artikelGlobal(QWidget* control) {
    TFormArtikel* form = formArtikel();
    if (!form)
        return;
    const core::ActiveListScope shown(20);
    form->runGlobal(control);
}

void registerArticleList(ui::Catalogue& c, TFormArtikel::IndexSuche indexSuche) {
    c.addWindow(ui::plainWindow<TFormArtikel>());
    c.addPicker(QStringLiteral("ArtikelWaehlen"), artikelWaehlen);
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.addFactory(QStringLiteral("TFormArtikel"), [indexSuche] {
        // A second call of the factory keeps the existing list and does not extend it twice.
        if (holder())
            return;
        holder() = new TFormArtikel();
        holder()->setIndexSuche(indexSuche);
        for (const auto& extend : extensions())
            extend(*holder());
    });
    registry.addModuleWindow(shell::Modul::Artikel, showModule);
    // Deleting the form clears the QPointer, so formArtikel returns nullptr from then on.
    registry.addShutdownStep(kShutdownArtikel, [] { delete holder().data(); });
}

}  // namespace vx::articles
