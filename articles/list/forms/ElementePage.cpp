/*
 * Fills the window's element page, which shows either the elements of a set or, for another
 * article, the sets it belongs to. ElementeSeiteEinrichten follows the current article and
 * switches between the two. While elements are being picked the page instead stays on the set in
 * `set_`: ButtonBGNewClick freezes it, ArtikelGewaehlt adds an article for each choice in the
 * list, and pickingEnd puts the list back. The target set is shared through
 * `sets_.ElementeZuArtikelIDa`, and `elements_.UnterArtikelGeladen` holds off reloading meanwhile;
 * both must be put back on every way out.
 */
#include "articles/list/forms/ElementePage.h"

#include "articles/SetElements.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/list/ListCommandTexts.h"
#include "articles/list/forms/PageContent.h"
#include "articles/sets/SetJobs.h"
#include "articles/sets/SetRules.h"
#include "articles/sets/forms/SetRegistration.h"
#include "articles/sets/forms/TDlgBaugruppe.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

db::Field& elementePageField(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Only the first column differs: the element's article in a set, or the owning set otherwise.
ui::GridLayout elementColumns(bool setMode) {
    ui::GridLayout layout = ui::designLayout(
        {{setMode ? "UnterArtikelIDa" : "ArtikelIDa", 90, setMode ? "Artikel-Nr." : "Set-Nr."},
         {"SuchCode", 40, "SC"},
         {"Beschriftung", 100, "Beschriftung"},
         {"BezeichnungGrid", 135, "Bezeichnung"},
         {"Menge", 61, "Menge"},
         {"Drucken", 45, "Druck"},
         {"Optional", 55, "Optional"},
         {"Mehrfach", 60, "Mehrfach"}});
    // The numbers are places in the list above: 4 is Menge and 5 is Drucken. They must be changed
    // together with the order of the columns.
    layout[4].alignment = ui::ColumnAlignment::Right;
    layout[5].alignment = ui::ColumnAlignment::Center;
    return layout;
}

// The one-line description of the article, as its grid shows it.
QString bezeichnungGrid(db::Table& a) {
    if (db::Field* grid = a.findField(QStringLiteral("BezeichnungGrid")))
        return grid->asString();
    // Without the grid field the first line of the description serves; trimming also removes a
    // carriage return. "Regal\r\nweiß" gives "Regal".
    return elementePageField(a, "Bezeichnung").asString().section(u'\n', 0, 0).trimmed();
}

}  // namespace

// Builds the widgets first and connects them afterwards. The pop-up menu and the later dialog are
// children of the window and not of the page, so the destructor deletes them separately.
ElementePage::ElementePage(TFormArtikel& form, SetRules& sets, SetElements& elements,
                           batch::BatchRunner& runner)
    : QObject(&form), form_(form), sets_(sets), elements_(elements), runner_(runner) {
    setObjectName(QStringLiteral("ElementePage"));
    TDatenModul& dm = sets_.dataModule();
    content_ = pageContent(*form.PageControl, TFormArtikel::TabSheetBaugruppen);
    QWidget* page = content_;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    EditElementeZu = new QLineEdit(page);
    EditElementeZu->setObjectName(QStringLiteral("EditElementeZu"));
    EditElementeZu->setReadOnly(true);
    EditElementeZu->setVisible(false);
    left->addWidget(EditElementeZu);
    LabelElementVon = new QLabel(QStringLiteral(" Artikel ist Element von ..."), page);
    LabelElementVon->setObjectName(QStringLiteral("LabelElementVon"));
    LabelElementVon->setVisible(false);
    left->addWidget(LabelElementVon);
    DBGridBaugruppen = new ui::DbGrid(page);
    DBGridBaugruppen->setObjectName(QStringLiteral("DBGridBaugruppen"));
    DBGridBaugruppen->setReadOnly(true);
    DBGridBaugruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridBaugruppen->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridBaugruppen->installEventFilter(this);
    // The grid stays without data if the element table does not exist; the layout is set in either
    // case.
    if (dm.TBaugruppen)
        DBGridBaugruppen->setDataSource(dm.dataSource(dm.TBaugruppen));
    DBGridBaugruppen->setGridLayout(elementColumns(true));
    left->addWidget(DBGridBaugruppen, 1);
    row->addLayout(left, 1);

    auto* side = new QVBoxLayout;
    // Takes the member pointer by reference, so the button is stored in the field passed in and
    // placed in the side column.
    const auto button = [&](QPushButton*& b, const char* name, const char* caption,
                            const char* hint) {
        b = new QPushButton(QString::fromUtf8(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        side->addWidget(b);
    };
    button(ButtonBGNew, "ButtonBGNew", "Element hinzufügen", nullptr);
    ButtonBGNew->setCheckable(true);
    button(ButtonBGEdit, "ButtonBGEdit", "Element bearbeiten", nullptr);
    button(ButtonBGDel, "ButtonBGDel", "Element löschen", nullptr);
    auto* moves = new QHBoxLayout;
    side->addLayout(moves);
    for (auto [b, name, caption, hint] :
         {std::tuple{&ButtonBGUp, "ButtonBGUp", "▲", "Baugruppe nach oben verschieben"},
          std::tuple{&ButtonBGDown, "ButtonBGDown", "▼", "Baugruppe nach unten verschieben"}}) {
        *b = new QPushButton(QString::fromUtf8(caption), page);
        (*b)->setObjectName(QString::fromLatin1(name));
        (*b)->setToolTip(QString::fromUtf8(hint));
        // Pressing one must not take the focus from the grid, which enables them.
        (*b)->setFocusPolicy(Qt::NoFocus);
        (*b)->setEnabled(false);
        moves->addWidget(*b);
    }
    button(ButtonBGCopy, "ButtonBGCopy", "kopieren",
           "[Strg] gedrückt halten, um mehrere Elemente auszuwählen");
    button(ButtonBGInsert, "ButtonBGInsert", "einfügen", nullptr);
    ButtonBGInsert->setEnabled(false);
    button(ButtonBGCalc, "ButtonBGCalc", "Gewicht", "Gewicht der Baugruppen neu berechnen");
    side->addStretch();
    row->addLayout(side);

    PopupMenuBaugruppen = new QMenu(&form);
    PopupMenuBaugruppen->setObjectName(QStringLiteral("PopupMenuBaugruppen"));
    popup_ = PopupMenuBaugruppen;
    ZumArtikelwechseln1 = PopupMenuBaugruppen->addAction(QStringLiteral("Zum Artikel wechseln"));
    ZumArtikelwechseln1->setObjectName(QStringLiteral("ZumArtikelwechseln1"));
    WievieleBGArtikel = PopupMenuBaugruppen->addAction(QStringLiteral("Wieviele Artikel ..."));
    WievieleBGArtikel->setObjectName(QStringLiteral("WievieleBGArtikel"));
    connect(DBGridBaugruppen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuBaugruppen->popup(DBGridBaugruppen->viewport()->mapToGlobal(p));
    });

    ui::connectGuarded(ButtonBGNew, &QPushButton::clicked, this,
                       [this](bool down) { ButtonBGNewClick(down); });
    ui::connectGuarded(ButtonBGEdit, &QPushButton::clicked, this, [this] { ButtonBGEditClick(); });
    // A double click reaches the edit method even when its button is hidden, which is why that
    // method checks visibility itself.
    ui::connectGuarded(DBGridBaugruppen, &QAbstractItemView::doubleClicked, this,
                       [this] { ButtonBGEditClick(); });
    ui::connectGuarded(ButtonBGDel, &QPushButton::clicked, this, [this] { ButtonBGDelClick(); });
    ui::connectGuarded(ButtonBGUp, &QPushButton::clicked, this, [this] { ButtonBGMove(true); });
    ui::connectGuarded(ButtonBGDown, &QPushButton::clicked, this, [this] { ButtonBGMove(false); });
    ui::connectGuarded(ButtonBGCopy, &QPushButton::clicked, this, [this] { ButtonBGCopyClick(); });
    ui::connectGuarded(ButtonBGInsert, &QPushButton::clicked, this,
                       [this] { ButtonBGInsertClick(); });
    ui::connectGuarded(ButtonBGCalc, &QPushButton::clicked, this, [this] { ButtonBGCalcClick(); });
    ui::connectGuarded(ZumArtikelwechseln1, &QAction::triggered, this,
                       [this] { ZumArtikelwechseln1Click(); });
    ui::connectGuarded(WievieleBGArtikel, &QAction::triggered, this,
                       [this] { WievieleBGArtikelClick(); });
    if (QItemSelectionModel* s = DBGridBaugruppen->selectionModel())
        connect(s, &QItemSelectionModel::selectionChanged, this, [this] { trackSelection(); });

    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { ElementeSeiteEinrichten(); }); });
    if (db::DataSource* articles = form.DBGridArtikel->dataSource())
        connect(articles, &db::DataSource::dataChanged, this, [this](db::Field* f) {
            // No field means more than one value may have changed. Otherwise only these two fields
            // matter, because they decide whether the article is a set.
            if (!f || f->fieldName() == u"ArtikelTyp" || f->fieldName() == u"Produktion")
                ui::guarded([this] { ElementeSeiteEinrichten(); });
        });
    // Stays registered after the page is deleted; the null QPointer then declines the choice.
    form.gridChoice.append(
        [page = QPointer<ElementePage>(this)] { return page && page->ArtikelGewaehlt(); });
    form.installEventFilter(this);
    applyRights();
}

// Called again whenever the window is shown, so that the three buttons follow the employee's
// current right to write.
void ElementePage::applyRights() {
    const bool mayWrite = !core::NurLesen();
    for (QPushButton* b : {ButtonBGNew, ButtonBGEdit, ButtonBGDel})
        b->setEnabled(mayWrite);
}

// Clears the target set and lifts the hold on loading, which outlive the page. Unlike pickingEnd
// it does not touch the window's menus, grid or sort order.
ElementePage::~ElementePage() {
    // The window may be going: only the shared state is put back.
    if (picking_) {
        sets_.ElementeZuArtikelIDa.clear();
        elements_.UnterArtikelGeladen = true;
    }
    delete dialog_.data();
    delete popup_.data();
    delete content_.data();
}

QString ElementePage::currentIDa() const {
    db::Table* a = sets_.dataModule().TArtikel;
    return a && a->isOpen() && !a->isEmpty() ? elementePageField(*a, "IDa").asString() : QString();
}

// The test decides both the page's mode and whether picking may start; no current article counts
// as no set.
bool ElementePage::currentIsSet() const {
    db::Table* a = sets_.dataModule().TArtikel;
    if (!a || !a->isOpen() || a->isEmpty())
        return false;
    return elementePageField(*a, "ArtikelTyp").asInteger() == 5 ||
           elementePageField(*a, "Produktion").asInteger() == 1;
}

void ElementePage::setFirstColumn(bool setMode) {
    DBGridBaugruppen->setGridLayout(elementColumns(setMode));
}

// Brings buttons, label and first column into line with the current article, then loads its rows.
// It runs on a change of page and on changes of the article.
void ElementePage::ElementeSeiteEinrichten() {
    // During picking the flag is false, so moving through the articles leaves the elements of the
    // chosen set on the page.
    if (core::switches().EditionSorvanta || !elements_.UnterArtikelGeladen)
        return;
    const bool setMode = currentIsSet();
    // The look changes only when the page is in front and the mode really differs. Otherwise
    // `elementeDesSets_` keeps the mode last shown, and turning to the page catches up.
    if (form_.PageControl->currentIndex() == TFormArtikel::TabSheetBaugruppen &&
        setMode != elementeDesSets_) {
        for (QPushButton* b : {ButtonBGNew, ButtonBGEdit, ButtonBGDel, ButtonBGCopy, ButtonBGInsert,
                               ButtonBGCalc, ButtonBGUp, ButtonBGDown})
            b->setVisible(setMode);
        LabelElementVon->setVisible(!setMode);
        setFirstColumn(setMode);
        elementeDesSets_ = setMode;
    }
    // Loads even when the page is not in front, so the element table follows the article there
    // too.
    elements_.LoadUnterArtikel();
}

// Starts picking when the button goes down and ends it when it comes up. The click has already
// toggled the button, so each refusal has to release it again; setChecked emits no `clicked` and
// does not lead back here.
void ElementePage::ButtonBGNewClick(bool down) {
    if (!down) {
        pickingEnd();
        return;
    }
    if (core::NurLesen() || !form_.CheckNotGlobal()) {
        ButtonBGNew->setChecked(false);
        return;
    }
    // Label collecting would claim the same choices in the grid, so it ends before picking begins.
    if (etikettenBeenden)
        etikettenBeenden();
    if (!currentIsSet()) {
        ui::showError(
            QStringLiteral("Dieser Artikel ist nicht vom Typ \"Set (Stückliste)\"\n"
                           "und auch nicht als Produktions-Artikel markiert!"));
        ButtonBGNew->setChecked(false);
        updateCopyButtons();
        return;
    }
    db::Table& a = *sets_.dataModule().TArtikel;
    // The element cursor stays on the set while other articles become current.
    elements_.UnterArtikelGeladen = false;
    picking_ = true;
    set_ = elementePageField(a, "IDa").asString();
    // Hidden so that no command of these menus is started in the middle of picking; pickingEnd
    // shows them again.
    for (const char* menu : {"Funktion1", "Inventur1"})
        if (QAction* m = form_.item(QLatin1String(menu))) {
            m->setVisible(false);
            m->setEnabled(false);
        }
    QPalette silver = form_.DBGridArtikel->palette();
    silver.setColor(QPalette::Base, QColor(192, 192, 192));
    form_.DBGridArtikel->setPalette(silver);
    // Tells the set rules which set the new elements belong to; it must stay set until picking
    // ends.
    sets_.ElementeZuArtikelIDa = set_;
    // Remembered because the user may sort the list differently while searching for articles.
    savedIndex_ = form_.ComboBoxIndex->currentIndex();
    // Narrows the element table to this one set: the old range goes first, then the index by
    // article is chosen, and the range runs from `set_` to `set_`.
    if (db::Table* b = sets_.dataModule().TBaugruppen; b && b->isOpen()) {
        b->cancelRange();
        if (b->indexName() != u"ArtikelIdx")
            b->setIndexName(QStringLiteral("ArtikelIdx"));
        b->setRange({set_}, {set_});
    }
    EditElementeZu->setText(set_ + QStringLiteral(" - ") + bezeichnungGrid(a));
    EditElementeZu->setVisible(true);
    updateCopyButtons();
}

// Undoes what ButtonBGNewClick did and returns the list to the set. It is also called when nothing
// is being picked, and then only reloads the page.
void ElementePage::pickingEnd() {
    ButtonBGNew->setChecked(false);
    if (!picking_) {
        elements_.LoadUnterArtikel();
        updateCopyButtons();
        return;
    }
    // Cleared early, so that later steps and the copy buttons already see picking as ended.
    picking_ = false;
    EditElementeZu->setVisible(false);
    form_.DBGridArtikel->setPalette(QPalette());
    const bool readOnly = core::NurLesen();
    if (QAction* m = form_.item(QStringLiteral("Funktion1"))) {
        // Visibility is worked out afresh from the rights and the window's mode instead of being
        // restored, as these may have changed meanwhile.
        m->setVisible(!readOnly && !form_.globalMode());
        m->setEnabled(true);
    }
    if (QAction* m = form_.item(QStringLiteral("Inventur1"))) {
        m->setVisible(!readOnly && !form_.globalMode() && !form_.takeMode());
        m->setEnabled(true);
    }
    // The search text belongs to the order used during picking and is cleared only when that order
    // is given up.
    if (savedIndex_ != form_.ComboBoxIndex->currentIndex()) {
        form_.ComboBoxIndex->setCurrentIndex(savedIndex_);
        form_.ApplyIndex();
        form_.EditSuchtext->clear();
    }
    db::Table* a = sets_.dataModule().TArtikel;
    // Moves only if another article became current; `set_` is still needed here and is therefore
    // cleared further down.
    if (a && a->isOpen() && currentIDa() != set_)
        a->locate(QStringLiteral("IDa"), {set_});
    elements_.LoadUnterArtikel();
    sets_.ElementeZuArtikelIDa.clear();
    set_.clear();
    updateCopyButtons();
}

// Copying rests during picking; inserting also needs remembered elements. Call it after each
// change of `picking_`.
void ElementePage::updateCopyButtons() {
    ButtonBGCopy->setEnabled(!picking_);
    ButtonBGInsert->setEnabled(!picking_ && !sets_.GemerkteElemente.isEmpty());
}

// Turns an article chosen in the list into a new element of the set. False leaves the choice to
// others; true means it was dealt with here, also when the article was refused or the dialog could
// not open.
bool ElementePage::ArtikelGewaehlt() {
    if (!picking_)
        return false;
    // Asked before anything is appended, so that no second record is begun while the dialog cannot
    // be opened again.
    if (dialog_ && !ui::mayOpenForm(dialog_.data(), false))
        return true;
    TDatenModul& dm = sets_.dataModule();
    db::Table& a = *dm.TArtikel;
    if (!dm.TBaugruppen || a.isEmpty())
        return true;
    if (!sets_.ElementErlaubt(elementePageField(a, "IDa").asString(),
                              elementePageField(a, "ArtikelTyp").asInteger()))
        return true;
    // Made at the first choice and reused for the later ones, so the set's name has to be written
    // into it each time.
    if (!dialog_)
        dialog_ = new TDlgBaugruppe(*dm.dataSource(dm.TBaugruppen), &form_);
    db::Table& b = *dm.TBaugruppen;
    // Begins an unsaved record with values from the article; the dialog works on the same data
    // source and decides what becomes of it.
    b.append();
    elementePageField(b, "UnterArtikelIDa").setValue(elementePageField(a, "IDa").asString());
    elementePageField(b, "ArtikelTyp").setValue(elementePageField(a, "ArtikelTyp").value());
    elementePageField(b, "Beschriftung").setValue(elementePageField(a, "Beschriftung").value());
    if (ui::askYesNo(QStringLiteral("Bezeichnung für Änderung übernehmen?")))
        elementePageField(b, "Bezeichnung").setValue(elementePageField(a, "Bezeichnung").value());
    // A missing multiplier stays null in the element instead of turning into a number.
    if (elementePageField(a, "Multiplikator").isNull())
        elementePageField(b, "Multiplikator").clear();
    else
        elementePageField(b, "Multiplikator")
            .setValue(elementePageField(a, "Multiplikator").value());
    dialog_->EditArtikel->setText(EditElementeZu->text());
    ui::runModal(*dialog_);
    // The sets are recalculated only after result 1; any other ending skips it.
    if (dialog_->result() == 1)
        sets_.BaugruppeNeuBerechnen();
    return true;
}

// Opens the editing of all elements of a set: the one being picked for, or else the current
// article.
void ElementePage::ButtonBGEditClick() {
    if (!ButtonBGEdit->isVisible() || core::NurLesen() || !form_.CheckNotGlobal())
        return;
    // During picking the current article is usually a candidate and not the set, so `set_` has to
    // be taken.
    const QString ida = picking_ ? set_ : currentIDa();
    if (ida.isEmpty())
        return;
    QString caption = QStringLiteral("Elemente zu ");
    if (picking_) {
        caption += EditElementeZu->text();
    } else {
        sets_.ElementeZuArtikelIDa = ida;
        caption += ida + QStringLiteral(" - ") + bezeichnungGrid(*sets_.dataModule().TArtikel);
    }
    // Outside picking the target was set only for this call and is cleared on leaving; during
    // picking it must survive, or later choices would have no set.
    const auto clear = qScopeGuard([this] {
        if (!picking_)
            sets_.ElementeZuArtikelIDa.clear();
    });
    BaugruppenBearbeiten(sets_, caption, &form_);
}

// Removes the current element after two confirmations and then recalculates the sets, as their
// values depend on their elements.
void ElementePage::ButtonBGDelClick() {
    db::Table* b = sets_.dataModule().TBaugruppen;
    if (!ButtonBGDel->isEnabled() || !ButtonBGDel->isVisible() || core::NurLesen() || !b ||
        !b->isOpen() || b->isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("Wollen Sie dieses Element wirklich löschen?")) ||
        !ui::frageNochmal())
        return;
    b->deleteRecord();
    sets_.BaugruppeNeuBerechnen();
}

// Moves the current element by one place within its own set or, at the end, only beeps.
void ElementePage::ButtonBGMove(bool up) {
    db::Table* b = sets_.dataModule().TBaugruppen;
    if (!b || !b->isOpen())
        return;
    // A record still being edited has to be saved first, because moving works on stored records.
    if (b->state() == db::State::Edit || b->state() == db::State::Insert) {
        ui::showError(QStringLiteral("Speichern Sie zuerst das Element!"));
        return;
    }
    if (!core::MovePosition(*b, up, QStringLiteral("ArtikelIDa")))
        QApplication::beep();
}

// Remembers the order in which rows were selected, since the selection model does not keep it.
// With 7 and 3 remembered, adding 5 gives 7, 3, 5, whatever the order of the rows; deselecting 7
// then leaves 3, 5. Record IDs are kept because row numbers change when the table is reloaded.
void ElementePage::trackSelection() {
    const ui::CursorModel* m = DBGridBaugruppen->cursorModel();
    QItemSelectionModel* s = DBGridBaugruppen->selectionModel();
    if (!m || !s)
        return;
    QList<int> now;
    for (const QModelIndex& r : s->selectedRows())
        now << m->value(r.row(), QStringLiteral("ID")).toInt();
    // Keep the order of selecting: the rows still selected stay, the new ones follow.
    QList<int> order;
    for (int id : std::as_const(selected_))
        if (now.contains(id))
            order << id;
    for (int id : std::as_const(now))
        if (!order.contains(id))
            order << id;
    selected_ = order;
}

// Replaces the remembered elements by the selected ones in the order of selecting; with nothing
// selected it empties the list and disables inserting.
void ElementePage::ButtonBGCopyClick() {
    if (!ButtonBGCopy->isEnabled())
        return;
    sets_.GemerkteElemente.clear();
    for (int id : std::as_const(selected_)) {
        // Tested before adding: 30 selected elements pass without a message, while the 31st brings
        // the error and the first 30 stay remembered. The text names the number itself and must be
        // changed along with the constant.
        if (sets_.GemerkteElemente.size() == kGemerkteElementeMax) {
            ui::showError(QStringLiteral("Es können nur max. 30 Elemente gemerkt werden!"));
            break;
        }
        sets_.GemerkteElemente << id;
    }
    // Must follow the loop: clearing the selection calls trackSelection, which empties the list
    // being read.
    DBGridBaugruppen->clearSelection();
    selected_.clear();
    const int n = int(sets_.GemerkteElemente.size());
    ButtonBGInsert->setEnabled(n > 0);
    ButtonBGInsert->setToolTip(GemerktHinweis(n));
}

// Lets the job add the remembered elements to the current article. They stay remembered here, so
// they can be inserted into further articles.
void ElementePage::ButtonBGInsertClick() {
    if (!ButtonBGInsert->isEnabled() || picking_ || runner_.isBusy())
        return;
    const QString ida = currentIDa();
    if (ida.isEmpty())
        return;
    // Keeps the user from changing the selection or opening an element while the job writes to the
    // table.
    DBGridBaugruppen->setEnabled(false);
    sets_.ElementeZuArtikelIDa = ida;
    // Clears the target set and frees the grid on every exit, also if the job throws.
    const auto restore = qScopeGuard([this] {
        sets_.ElementeZuArtikelIDa.clear();
        DBGridBaugruppen->setEnabled(true);
    });
    if (runner_.SetAktion(kAktionBaugruppenElemente))
        runner_.Execute();
    // Runs before the guard fires, so the target set is still known during the recalculation.
    sets_.BaugruppeNeuBerechnen();
}

void ElementePage::ButtonBGCalcClick() {
    sets_.BaugruppeNeuBerechnen();
}

// Makes the article behind the current row the current one in the list: the element's article in a
// set, or the owning set otherwise.
void ElementePage::ZumArtikelwechseln1Click() {
    db::Table* b = sets_.dataModule().TBaugruppen;
    db::Table* a = sets_.dataModule().TArtikel;
    if (!b || !a || !b->isOpen() || b->isEmpty())
        return;
    const QString id = elementePageField(*b, "ID").asString();
    QString ziel;
    if (elementeDesSets_) {
        // An element that is a search code has no article to go to, so this is explained and not
        // reported as an error.
        if (elementePageField(*b, "SuchCode").asBoolean()) {
            ui::showInformation(QStringLiteral(
                "Dieses Element verweist auf keinen Artikel, sondern ermöglicht über einen "
                "Such-Code die schnelle Auswahl bei der Übernahme auf einen Beleg."));
            return;
        }
        ziel = elementePageField(*b, "UnterArtikelIDa").asString();
        // Outside search codes an element must name an article; a missing one is reported with the
        // element's own ID.
        if (ziel.isEmpty()) {
            core::ReportError(QStringLiteral("Baugruppen"), id,
                              QStringLiteral("Diesem Element ist kein Artikel zugewiesen"));
            return;
        }
    } else {
        ziel = elementePageField(*b, "ArtikelIDa").asString();
    }
    // A failed search means the row names an article that is not found, and the report gives that
    // number.
    if (!a->locate(QStringLiteral("IDa"), {ziel}))
        core::ReportError(
            QStringLiteral("Baugruppen"), ziel,
            QStringLiteral("Artikel \"") + ziel + QStringLiteral("\" nicht gefunden"));
}

// Counts the rows now in the element table; a closed table gives 0. The mode last shown decides
// whether they are called elements or sets.
void ElementePage::WievieleBGArtikelClick() {
    db::Table* b = sets_.dataModule().TBaugruppen;
    const qint64 n = b && b->isOpen() ? b->recordCount() : 0;
    ui::showInformation(QStringLiteral("Anzahl ") +
                        (elementeDesSets_ ? QStringLiteral("Elemente") : QStringLiteral("Sets")) +
                        QStringLiteral(": ") + QString::number(n));
}

// Reached from the grid's pop-up menu: turns to the page and opens the editing there, provided the
// page is available.
void ElementePage::EditBaugruppenGridClick() {
    const int page = TFormArtikel::TabSheetBaugruppen;
    if (!form_.PageControl->isTabVisible(page))
        return;
    form_.PageControl->setCurrentIndex(page);
    // Turning the page has already run ElementeSeiteEinrichten, which hides the button for an
    // article that is no set; testing before the turn could see the state of an earlier article.
    if (!ButtonBGEdit->isHidden())
        ButtonBGEditClick();
}

// Watches the grid's focus and the window's showing and hiding. It only looks on: each event is
// passed to the base class and still reaches its target.
bool ElementePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridBaugruppen) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool in = event->type() == QEvent::FocusIn;
            // The move buttons work on the grid's current row and are enabled only while the grid
            // has the focus.
            ButtonBGUp->setEnabled(in);
            ButtonBGDown->setEnabled(in);
        }
    } else if (watched == &form_ && event->type() == QEvent::Show) {
        applyRights();
    } else if (watched == &form_ && event->type() == QEvent::Hide && picking_ &&
               qobject_cast<TFormArtikel*>(watched)) {
        // Not while the window is being destroyed: it is no list any more then.
        ui::guarded([this] { pickingEnd(); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx::articles
