/*
 * Opens the two stock-taking grids as modal windows on the data module's shared cursors and
 * registers the commands that start them. Each opening function changes the cursor's view, its
 * automatic editing and its rules for as long as the window is open. Scope guards undo these
 * changes in reverse order on every way out, also after an exception. Nothing opens when the
 * cursor is missing or closed.
 */
#include "articles/stocktaking/forms/StockTakingRegistration.h"

#include "articles/batches/BatchRules.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/stocktaking/forms/TFormArtikelLosInventur.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QScopeGuard>

namespace vx::articles {

namespace {

// The data source edits by itself while the grid is open.
auto autoEditWhileOpen(db::DataSource& source) {
    const bool before = source.autoEdit();
    source.setAutoEdit(true);
    // The caller must keep the returned guard in a named variable; a discarded one would restore
    // the old setting at once.
    return qScopeGuard([&source, before] { source.setAutoEdit(before); });
}

// The grid edits the articles by itself but creates none: an insert while it is open stops
// without a message.
auto noInsertsWhileOpen(db::Table& t) {
    static const QString kRule = QStringLiteral("articles.entryGrid");
    // Throwing in the check phase stops the insert before a record is begun. The guard removes the
    // rule by the same name, so the article cursor accepts inserts again afterwards.
    t.beforeInsert.add(kRule, db::RulePhase::Check, [](db::Table&) { throw db::Aborted(); });
    return qScopeGuard([&t] { t.beforeInsert.remove(kRule); });
}

}  // namespace

void LosInventurErfassen(TDatenModul& dm, BatchRules* rules, batch::BatchRunner& runner,
                         QWidget* parent) {
    db::Table* lose = dm.TArtikelLose;
    if (!lose || !lose->isOpen())
        return;
    const QString ida = dm.TArtikel && dm.TArtikel->isOpen()
                            ? dm.TArtikel->fieldByName(QStringLiteral("IDa")).asString()
                            : QString();
    db::ViewGuard view(*lose);
    db::DataSource& source = *dm.dataSource(lose);
    const auto autoEdit = autoEditWhileOpen(source);
    // The former value is kept rather than assumed to be false, so a suspension already in force
    // outlasts this window.
    const bool suspended = rules && rules->StateChangeAusgesetzt;
    if (rules)
        rules->StateChangeAusgesetzt = true;
    const auto resume = qScopeGuard([rules, suspended] {
        if (rules)
            rules->StateChangeAusgesetzt = suspended;
    });
    // The old range goes before the index changes, because its limits belong to the old index's
    // fields.
    lose->cancelRange();
    lose->setIndexName(QStringLiteral("InventurIdx"));
    lose->setRange({1}, {1});
    // The key repeats the range's 1 in front of the article number. If the current article has no
    // such batch, or no article is open, the grid starts at the first record of the range.
    if (!lose->findKey({1, ida}))
        lose->first();
    TFormArtikelLosInventur form(source, runner, parent);
    ui::runModal(form);
}

void ArtikelInventurErfassen(TDatenModul& dm, int mode, batch::BatchRunner& runner,
                             EntryGridPrinting printing, int& sortOrder, QWidget* parent,
                             const QStringList& priceColumns) {
    db::Table* artikel = dm.TArtikel;
    if (!artikel || !artikel->isOpen())
        return;
    // Created before the filter is set and destroyed last, after the form and the other guards.
    db::ViewGuard view(*artikel);
    db::DataSource& source = *dm.dataSource(artikel);
    const auto autoEdit = autoEditWhileOpen(source);
    const auto noInserts = noInsertsWhileOpen(*artikel);
    // Every mode except 2 is limited to the article types 2 to 4, which leaves out sets, whose
    // type is 5.
    if (mode != 2) {
        artikel->setFilter(QStringLiteral("ArtikelTyp>1 and ArtikelTyp<5"));
        artikel->setFiltered(true);
    }
    TFormArtikelInventur form(source, runner, std::move(printing), parent);
    form.SetSortOrder(sortOrder);
    form.SetMode(mode, priceColumns);
    ui::runModal(form);
    // The order chosen in the window goes back to the caller once it closes; the early return
    // above leaves the caller's value alone.
    sortOrder = form.sortOrder();
}

void registerStockTakingCommands(ui::Catalogue& c, std::function<BatchRules*()> batches) {
    // The batch rules are asked for on each run of the command, not at registration, so they may
    // be created later.
    c.addCommand(QStringLiteral("LosInventurErfassen1"), [batches](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            LosInventurErfassen(*dm, batches ? batches() : nullptr, batch::runner(),
                                origin ? origin->window() : nullptr);
    });
    for (const auto& [name, m] :
         {std::pair{"InventurErfassen1", 1}, std::pair{"BestellwesenAnpassen1", 3}}) {
        // The lambda needs a plain variable, since C++17 does not allow a structured binding to be
        // captured.
        const int mode = m;
        c.addCommand(QLatin1String(name), [mode](QWidget* origin) {
            // The order lives only for this call, so these commands open the grid with sort order
            // 0 each time.
            int sortOrder = 0;
            if (TDatenModul* dm = DatenModul())
                ArtikelInventurErfassen(*dm, mode, batch::runner(), {}, sortOrder,
                                        origin ? origin->window() : nullptr);
        });
    }
}

}  // namespace vx::articles
