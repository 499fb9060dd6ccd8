/*
 * Builds the page's grid and three buttons and keeps TArtikelSprachen ranged on the article that
 * is current in TArtikel. Tab changes and data changes of the article grid both lead to
 * SetSprachenRange, and the button handlers then act on the current row of that range. Adding and
 * changing go through ArtikelSpracheBearbeiten, while deleting works on the table directly. The
 * write right is applied to the buttons at construction and whenever the window is shown, and each
 * handler asks for it again.
 */
#include "articles/list/forms/SprachenPage.h"

#include "articles/forms/TFormArtikel.h"
#include "articles/list/forms/PageContent.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/forms/Waehlen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::articles {

SprachenPage::SprachenPage(TFormArtikel& form, TDatenModul& dm)
    : QObject(&form), form_(form), dm_(dm) {
    setObjectName(QStringLiteral("SprachenPage"));
    content_ = pageContent(*form.PageControl, TFormArtikel::TabSheetSprachen);
    QWidget* page = content_;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    DBGridSprachen = new ui::DbGrid(page);
    DBGridSprachen->setObjectName(QStringLiteral("DBGridSprachen"));
    DBGridSprachen->setReadOnly(true);
    // Without the table the grid is still built, only with no data source.
    if (dm.TArtikelSprachen)
        DBGridSprachen->setDataSource(dm.dataSource(dm.TArtikelSprachen));
    DBGridSprachen->setGridLayout(ui::designLayout({{"SpracheIDa", 60, "Sprache"},
                                                    {"SprachtextGrid", 400, "Text"},
                                                    {"MengenEinheitIDa", 50, "ME"}}));
    row->addWidget(DBGridSprachen, 1);
    auto* side = new QVBoxLayout;
    // The tuples hold the addresses of the button members, so this loop sets them; the connections
    // below and applyRights need them set.
    for (auto [b, name, caption] : {std::tuple{&ButtonNew, "ButtonNew", "Neue Sprache"},
                                    std::tuple{&ButtonEdit, "ButtonEdit", "Sprache ändern"},
                                    std::tuple{&ButtonDel, "ButtonDel", "Sprache löschen"}}) {
        *b = new QPushButton(QString::fromUtf8(caption), page);
        (*b)->setObjectName(QString::fromLatin1(name));
        side->addWidget(*b);
    }
    side->addStretch();
    row->addLayout(side);
    ui::connectGuarded(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    ui::connectGuarded(DBGridSprachen, &QAbstractItemView::doubleClicked, this,
                       [this] { ButtonEditClick(); });
    ui::connectGuarded(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
    // SetSprachenRange does nothing while another page is current, so an article change made
    // meanwhile is caught up here.
    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { SetSprachenRange(); }); });
    if (db::DataSource* articles = form.DBGridArtikel->dataSource())
        connect(articles, &db::DataSource::dataChanged, this, [this](db::Field* f) {
            // Only a notification without a field, or one for IDa, can change the range key; edits
            // to other article fields are skipped.
            if (!f || f->fieldName() == u"IDa")
                ui::guarded([this] { SetSprachenRange(); });
        });
    applyRights();
    form.installEventFilter(this);
}

bool SprachenPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Show)
        applyRights();
    return QObject::eventFilter(watched, event);
}

SprachenPage::~SprachenPage() {
    // The QPointer is null if the window has already deleted the container, and deleting null does
    // nothing.
    delete content_.data();
}

void SprachenPage::applyRights() {
    const bool mayWrite = !core::NurLesen();
    for (QPushButton* b : {ButtonNew, ButtonEdit, ButtonDel})
        b->setEnabled(mayWrite);
}

void SprachenPage::SetSprachenRange() {
    db::Table* a = dm_.TArtikel;
    db::Table* s = dm_.TArtikelSprachen;
    // Cheap exits first: the tables are tested for null before isOpen, and nothing is ranged while
    // the filter has ArtikelDebugging set.
    if (form_.PageControl->currentIndex() != TFormArtikel::TabSheetSprachen || !a || !a->isOpen() ||
        !s || !s->isOpen() || form_.filter().ArtikelDebugging)
        return;
    // The same key serves as lower and upper bound, so just the rows matching all three parts
    // remain: for IDa "A1", the kSpracheArtikel texts of "A1" under that Mandant.
    const QVariantList key{shell::sprachMandantID(shell::kSpracheArtikel), shell::kSpracheArtikel,
                           a->fieldByName(QStringLiteral("IDa")).asString()};
    s->setRange(key, key);
}

void SprachenPage::ButtonNewClick() {
    if (!ButtonNew->isEnabled() || core::NurLesen())
        return;
    db::Table* a = dm_.TArtikel;
    // Texts are found by the article's IDa, so an article without one cannot be given any.
    if (!a || !a->isOpen() || a->isEmpty() ||
        a->fieldByName(QStringLiteral("IDa")).asString().isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst einen Artikel an!"));
        return;
    }
    ::ArtikelSpracheBearbeiten(ButtonNew, true);
}

// Shared precondition of change and delete. The order matters: the table is tested for null, open
// and not empty before its field is read.
bool SprachenPage::onText(const QPushButton* button) const {
    db::Table* s = dm_.TArtikelSprachen;
    return button->isEnabled() && !core::NurLesen() && s && s->isOpen() && !s->isEmpty() &&
           !s->fieldByName(QStringLiteral("Table")).isNull();
}

void SprachenPage::ButtonEditClick() {
    if (onText(ButtonEdit))
        ::ArtikelSpracheBearbeiten(ButtonEdit, false);
}

void SprachenPage::ButtonDelClick() {
    // The && chain stops at the first refusal, so the record goes only after both questions return
    // true.
    if (onText(ButtonDel) &&
        ui::askYesNo(QStringLiteral("Wollen Sie diesen Sprachtext wirklich löschen?")) &&
        ui::frageNochmal())
        dm_.TArtikelSprachen->deleteRecord();
}

}  // namespace vx::articles
