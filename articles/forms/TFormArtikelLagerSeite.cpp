// The stock page of the article list: the places of the current article and the button that
// puts it on a place, through the place choice the stock module registers.
#include "articles/forms/TFormArtikel.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the controls; the grid gets its data and columns in showStockPage.
void TFormArtikel::buildStockPage() {
    QWidget* page = PageControl->widget(TabSheetLager);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridLager = new vx::ui::DbGrid(page);
    DBGridLager->setObjectName(QStringLiteral("DBGridLager"));
    DBGridLager->setReadOnly(true);
    layout->addWidget(DBGridLager, 1);
    auto* knoepfe = new QHBoxLayout;
    ButtonTNew = new QPushButton(QStringLiteral("Neuen &Lagerplatz zuweisen"), page);
    ButtonTNew->setObjectName(QStringLiteral("ButtonTNew"));
    knoepfe->addWidget(ButtonTNew);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    vx::ui::connectGuarded(ButtonTNew, &QPushButton::clicked, this, [this] { ButtonTNewClick(); });
}

// Brings the grid to the current article. It returns early unless the stock page is in front, so
// the places table is opened when the page is first looked at and not before.
void TFormArtikel::showStockPage() {
    vx::db::Table* t = artikel();
    TDatenModul* dm = DatenModul();
    if (!t || !t->isOpen() || !dm || PageControl->currentIndex() != TabSheetLager)
        return;
    // Table and data source are created once and kept with the window; later calls just move the
    // range.
    if (!lagerZeilen_) {
        // The rows of the places table, read by the article's number.
        lagerZeilen_ = std::make_unique<vx::db::Table>(*dm->database());
        // The places are read from the same folder as the article table.
        lagerZeilen_->setFolder(t->folder());
        lagerZeilen_->setTableName(QStringLiteral("LagerArtikel"));
        // The range below is given in keys of this index, so it must be set for the article's
        // number to select anything.
        lagerZeilen_->setIndexName(QStringLiteral("ArtikelIdx"));
        lagerQuelle_ = std::make_unique<vx::db::DataSource>(lagerZeilen_.get());
        lagerQuelle_->setAutoEdit(false);
    }
    if (!lagerZeilen_->isOpen()) {
        lagerZeilen_->open();
        DBGridLager->setDataSource(lagerQuelle_.get());
        DBGridLager->setGridLayout(vx::ui::designLayout({{"LagerOrtIDa", 60, "Lager-Ort"},
                                                         {"Regal", 50, "Regal"},
                                                         {"Boden", 50, "Boden"},
                                                         {"Platz", 50, "Platz"},
                                                         {"Bestand", 80, "Bestand"},
                                                         {"Bedarf", 80, "Bedarf"}}));
    }
    // Lower and upper bound are the same number, so a range from "4711" to "4711" leaves just the
    // places of article 4711.
    const QString ida = t->isEmpty() ? QString() : t->fieldByName("IDa").asString();
    lagerZeilen_->setRange({ida}, {ida});
    // Assigning a place needs an article number as well as a place choice registered in the
    // catalogue.
    ButtonTNew->setEnabled(!ida.isEmpty() &&
                           vx::ui::catalogue().hasPicker(QStringLiteral("LagerplatzZuweisen")));
}

// Hands the article's number to the place choice as "ida". The answer is not used; the places are
// read again in any case, so a new one appears.
void TFormArtikel::ButtonTNewClick() {
    vx::db::Table* t = artikel();
    if (!t || t->isEmpty() || t->fieldByName("IDa").asString().isEmpty())
        return;
    vx::ui::catalogue().pick(
        QStringLiteral("LagerplatzZuweisen"),
        {ButtonTNew, true, {{QStringLiteral("ida"), t->fieldByName("IDa").asString()}}});
    if (lagerZeilen_ && lagerZeilen_->isOpen())
        lagerZeilen_->refresh();
}
