/*
 * Shows the links of the current article from TArtikelGehoertZu in a read-only grid and offers a
 * pop-up that flips a link's AutoAngebot flag or deletes the link. Grid and handlers share the
 * data module's table cursor, so the pop-up acts on the row that cursor stands on. folgen() opens
 * the table and ranges it on the IDa of the current TArtikel record; nothing here watches that
 * record, so the call has to be repeated when it changes. The menu's aboutToShow brings caption
 * and enabled state up to date before an item can be chosen.
 */
#include "articles/pages/forms/TArtikelZubehoerSeite.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

db::Table* zubehoer() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TArtikelGehoertZu : nullptr;
}

bool hatZeilen(db::Table* t) {
    return t && t->isOpen() && !t->isEmpty();
}

}  // namespace

TArtikelZubehoerSeite::TArtikelZubehoerSeite(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelZubehoer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    DBGridUnterartikel = new ui::DbGrid(this);
    DBGridUnterartikel->setObjectName(QStringLiteral("DBGridUnterartikel"));
    DBGridUnterartikel->setReadOnly(true);
    layout->addWidget(DBGridUnterartikel);
    PopupMenuGehoertZu = new QMenu(this);
    PopupMenuGehoertZu->setObjectName(QStringLiteral("PopupMenuGehoertZu"));
    AutoAngebot = PopupMenuGehoertZu->addAction(QStringLiteral("Auto-Übernahme aktivieren"));
    AutoAngebot->setObjectName(QStringLiteral("AutoAngebot"));
    DeleteGehoertZu = PopupMenuGehoertZu->addAction(QStringLiteral("Verknüpfung löschen"));
    DeleteGehoertZu->setObjectName(QStringLiteral("DeleteGehoertZu"));
    connect(PopupMenuGehoertZu, &QMenu::aboutToShow, this, [this] { PopupMenuGehoertZuPopup(); });
    ui::connectGuarded(AutoAngebot, &QAction::triggered, this, [this] { AutoAngebotClick(); });
    ui::connectGuarded(DeleteGehoertZu, &QAction::triggered, this,
                       [this] { DeleteGehoertZuClick(); });
    DBGridUnterartikel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridUnterartikel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                PopupMenuGehoertZu->popup(DBGridUnterartikel->viewport()->mapToGlobal(p));
            });
    // Without a data module or table the grid stays without source and columns, and the handlers
    // later stop at hatZeilen().
    if (db::Table* t = zubehoer()) {
        DBGridUnterartikel->setDataSource(DatenModul()->dataSource(t));
        using ui::ColumnAlignment;
        DBGridUnterartikel->setGridLayout({{QStringLiteral("ArtikelIDa"), 110, true,
                                            ColumnAlignment::Left, QStringLiteral("Artikel-Nr.")},
                                           {QStringLiteral("BezeichnungGrid"), 300, true,
                                            ColumnAlignment::Left, QStringLiteral("Bezeichnung")},
                                           {QStringLiteral("AutoAngebot"), 40, true,
                                            ColumnAlignment::Center, QStringLiteral("Auto")}});
    }
}

void TArtikelZubehoerSeite::folgen() {
    TDatenModul* dm = DatenModul();
    db::Table* t = zubehoer();
    if (!t || !dm->TArtikel || !dm->TArtikel->isOpen())
        return;
    if (!t->isOpen())
        t->open();
    // setRange() takes its bounds as keys of the active index, so the index is chosen first; it is
    // left alone when already right.
    if (t->indexName() != u"GehoertZuIdx")
        t->setIndexName(QStringLiteral("GehoertZuIdx"));
    // With no article at hand the bounds become an empty key, so the previous article's range is
    // still replaced.
    const QString ida = dm->TArtikel->isEmpty()
                            ? QString()
                            : dm->TArtikel->fieldByName(QStringLiteral("IDa")).asString();
    t->setRange({ida}, {ida});
}

void TArtikelZubehoerSeite::PopupMenuGehoertZuPopup() {
    db::Table* t = zubehoer();
    const bool da = hatZeilen(t);
    AutoAngebot->setEnabled(da);
    DeleteGehoertZu->setEnabled(da);
    // da is tested first, so the field is read only when a row exists. The caption names the
    // action, not the state: a set flag gives "deaktivieren".
    AutoAngebot->setText(da && t->fieldByName(QStringLiteral("AutoAngebot")).asBoolean()
                             ? QStringLiteral("Auto-Übernahme deaktivieren")
                             : QStringLiteral("Auto-Übernahme aktivieren"));
}

void TArtikelZubehoerSeite::AutoAngebotClick() {
    db::Table* t = zubehoer();
    if (!hatZeilen(t))
        return;
    try {
        t->edit();
        db::Field& f = t->fieldByName(QStringLiteral("AutoAngebot"));
        f.setValue(!f.asBoolean());
        t->post();
    } catch (const db::DbError& e) {
        // Drops the pending edit after a failure, so the shared cursor does not stay in edit
        // state.
        t->cancel();
        ui::showError(e.message());
    }
}

void TArtikelZubehoerSeite::DeleteGehoertZuClick() {
    db::Table* t = zubehoer();
    // The row test comes first, so an empty table raises no question.
    if (!hatZeilen(t) ||
        !ui::askYesNo(QStringLiteral("Wollen Sie die Verknüpfung wirklich löschen?")))
        return;
    t->deleteRecord();
}

}  // namespace vx::articles
