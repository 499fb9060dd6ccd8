/*
 * Runs the documents tab of the address form, which shows either the documents of the current
 * address or their positions. The documents come from the shared TAdresseBelege, narrowed by a
 * range on the address and a filter on the group. The positions come from a cursor of the page's
 * own that lives only while they are shown and is filtered row by row through a callback.
 * Scrolling to another address renews the range, and the group list renews the filter. Double
 * click, Enter and the menu all end in GotoDocument, which positions the shared document tables
 * before the editor or the documents list takes over.
 */
#include "addresses/belege/forms/BelegePage.h"

#include "addresses/belege/BelegGruppen.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

// The name under which the page's table handlers are registered; the destructor removes the scroll
// handler by it.
const QString kRule = QStringLiteral("addresses.documentsPage");
const QString kSchnellBrief = QStringLiteral("I - Schnell-Brief");

TDatenModul& dm() {
    return *DatenModul();
}
db::Table& belege() {
    return *dm().TAdresseBelege;
}
db::Field& f(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The form owns the page and may delete it first; the QPointer then turns null, so attaching and
// detaching never meet a dead page.
QPointer<BelegePage>& page() {
    static QPointer<BelegePage> held;
    return held;
}

}  // namespace

BelegePage::BelegePage(TFormAdressen& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("BelegePage"));
    QWidget* widget = form.PageControl->widget(TFormAdressen::TabSheetBelege);
    parts_.sheet(widget);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    ComboBoxBelegGruppe = new QComboBox(widget);
    ComboBoxBelegGruppe->setObjectName(QStringLiteral("ComboBoxBelegGruppe"));
    ComboBoxBelegGruppe->addItems(belegGruppenAlle());
    ComboBoxBelegGruppe->setCurrentIndex(0);
    top->addWidget(ComboBoxBelegGruppe);
    RadioGroupAnzeige = new QGroupBox(QStringLiteral(" Anzeige "), widget);
    RadioGroupAnzeige->setObjectName(QStringLiteral("RadioGroupAnzeige"));
    auto* radios = new QHBoxLayout(RadioGroupAnzeige);
    radios->setContentsMargins(4, 0, 4, 0);
    RadioBelege = new QRadioButton(QStringLiteral("Belege"), RadioGroupAnzeige);
    RadioBelege->setObjectName(QStringLiteral("RadioBelege"));
    RadioPositionen = new QRadioButton(QStringLiteral("Beleg-Positionen"), RadioGroupAnzeige);
    RadioPositionen->setObjectName(QStringLiteral("RadioPositionen"));
    RadioBelege->setChecked(true);
    radios->addWidget(RadioBelege);
    radios->addWidget(RadioPositionen);
    auto* group = new QButtonGroup(RadioGroupAnzeige);
    group->addButton(RadioBelege, 0);
    group->addButton(RadioPositionen, 1);
    top->addWidget(RadioGroupAnzeige);
    top->addStretch();
    column->addLayout(top);

    DBGridBelege = new ui::DbGrid(widget);
    DBGridBelege->setObjectName(QStringLiteral("DBGridBelege"));
    DBGridBelege->setReadOnly(true);
    DBGridBelege->setDataSource(dm().dataSource(&belege()));
    DBGridBelege->setGridLayout(ui::designLayout({{"BG", 25, "BG"},
                                                  {"ID", 60, "Nummer"},
                                                  {"Belegdatum", 80, "Datum"},
                                                  {"StatusText", 70, "Status"},
                                                  {"WaehrungIDa", 40, "Whg."},
                                                  {"BetragNetto", 90, "Netto"},
                                                  {"BetragBruttoGrid", 90, "Brutto"},
                                                  {"Betreff", 200, "Betreff"},
                                                  {"Positionen", 50, "Pos."}}));
    column->addWidget(DBGridBelege, 1);
    DBGridBelPos = new ui::DbGrid(widget);
    DBGridBelPos->setObjectName(QStringLiteral("DBGridBelPos"));
    DBGridBelPos->setReadOnly(true);
    // The positions carry no status of their own: the document's stays in its list.
    DBGridBelPos->setGridLayout(ui::designLayout({{"BG", 25, "BG"},
                                                  {"BelegID", 60, "Beleg"},
                                                  {"Belegdatum", 80, "Datum"},
                                                  {"ID", 40, "Pos."},
                                                  {"Menge", 70, "Menge"},
                                                  {"MengeneinheitIDa", 40, "ME"},
                                                  {"Multiplikator", 60, "Mult."},
                                                  {"ArtikelIDa", 100, "Artikel"},
                                                  {"BezeichnungGrid", 200, "Bezeichnung"},
                                                  {"EinzelPreis", 80, "Preis"},
                                                  {"WaehrungIDa", 40, "Whg."},
                                                  {"Rabatt", 60, "Rabatt"}}));
    DBGridBelPos->hide();
    // Kept for the destructor, which asks it whether the grid still exists.
    posGrid_ = DBGridBelPos;
    column->addWidget(DBGridBelPos, 1);

    PopupMenuBelege = new QMenu(widget);
    PopupMenuBelege->setObjectName(QStringLiteral("PopupMenuBelege"));
    Beleganzeigen1 = PopupMenuBelege->addAction(QStringLiteral("&Beleg anzeigen"));
    Beleganzeigen1->setObjectName(QStringLiteral("Beleganzeigen1"));
    ZumBelegwechseln1 = PopupMenuBelege->addAction(QStringLiteral("Zum Beleg &wechseln"));
    ZumBelegwechseln1->setObjectName(QStringLiteral("ZumBelegwechseln1"));
    ui::connectGuarded(Beleganzeigen1, &QAction::triggered, this, [this] { GotoDocument(false); });
    ui::connectGuarded(ZumBelegwechseln1, &QAction::triggered, this,
                       [this] { GotoDocument(true); });
    for (ui::DbGrid* grid : {DBGridBelege, DBGridBelPos}) {
        grid->setAlwaysShowSelection(true);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->installEventFilter(this);
        ui::connectGuarded(grid, &QAbstractItemView::doubleClicked, this,
                           [this] { GotoDocument(false); });
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
            // Moving between rows does not update the actions, so they are set for the current row
            // just before the menu opens.
            applyState();
            PopupMenuBelege->popup(grid->viewport()->mapToGlobal(p));
        });
    }

    // `activated` comes only from a choice by the user. The code can therefore refill the list or
    // set its index without starting a filter run.
    connect(ComboBoxBelegGruppe, &QComboBox::activated, this, [this] {
        ui::guarded([this] {
            if (showPositions_)
                ApplyPositionTypeColumn();
            else
                ApplyDocTypeFilter();
        });
    });
    // `idClicked` likewise ignores setChecked, so SetShowPositions can set the radio buttons
    // without being called again.
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { ui::guarded([this, id] { SetShowPositions(id == 1); }); });
    // Leaving the tab closes the positions cursor, which also brings the page back to the
    // documents view. Entering it sets the range before the filter, because scrolling while the
    // tab was hidden left the range alone.
    connect(form.PageControl, &QTabWidget::currentChanged, this, [this] {
        ui::guarded([this] {
            if (!pageActive()) {
                SetPositionsMode(0);
            } else if (!showPositions_) {
                SetDocumentRange();
                ApplyDocTypeFilter();
            }
        });
    });
    // Both calls can be made blindly: the first returns unless the documents are showing, the
    // second unless the positions cursor exists.
    dm().TAdressen->afterScroll.add(kRule, db::RulePhase::After, [this](db::Table&) {
        SetDocumentRange();
        setPositionsRange();
    });
    form.installEventFilter(this);
    FillDocTypeFilter();
    // If the tab is already in front, no currentChanged will come to load it.
    if (pageActive()) {
        SetDocumentRange();
        ApplyDocTypeFilter();
    }
}

BelegePage::~BelegePage() {
    // The handler captures this page, so it must leave the table before the page is gone. The data
    // module itself may already have been destroyed.
    if (TDatenModul* d = DatenModul(); d && d->TAdressen)
        d->TAdressen->afterScroll.remove(kRule);
    // The grids may have gone with the window before this page.
    if (posGrid_)
        DBGridBelPos->setDataSource(nullptr);
}

bool BelegePage::pageActive() const {
    return form_.PageControl->currentIndex() == TFormAdressen::TabSheetBelege;
}

// Gives 0 without a current address; the ranges are then set on 0 rather than left on the previous
// address.
int BelegePage::currentAddress() const {
    db::Table& a = *dm().TAdressen;
    return a.isOpen() && !a.isEmpty() ? f(a, "ID").asInteger() : 0;
}

// Only the field behind the first column changes; its width and title stay. The layout is not set
// again when the field is already right.
void BelegePage::setFirstColumn(ui::DbGrid* grid, const QString& field) {
    ui::GridLayout layout = grid->gridLayout();
    if (layout.isEmpty() || layout.front().fieldName == field)
        return;
    layout.front().fieldName = field;
    grid->setGridLayout(layout);
}

void BelegePage::FillDocTypeFilter() {
    const BelegGruppenListe liste = belegGruppenListe(core::BenutzerRechte().BelegLesen);
    groupFilter_ = liste.filter;
    // The old state counts too: when a restriction has been lifted, the short list must be
    // replaced by the full one. If neither holds, the list and the user's choice stay untouched.
    if (liste.eingeschraenkt || restricted_) {
        ComboBoxBelegGruppe->clear();
        ComboBoxBelegGruppe->addItems(liste.eintraege);
        ComboBoxBelegGruppe->setCurrentIndex(0);
    }
    restricted_ = liste.eingeschraenkt;
    // Without that entry findText gives -1, which removeItem ignores.
    if (showPositions_)
        ComboBoxBelegGruppe->removeItem(ComboBoxBelegGruppe->findText(kSchnellBrief));
}

void BelegePage::SetDocumentRange() {
    db::Table& t = belege();
    if (!t.isOpen() || !pageActive() || showPositions_)
        return;
    // The range values below are matched against the fields of the active index, so the index has
    // to be set first.
    if (t.indexName() != u"AdresseBelegeIdx")
        t.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    const int id = currentAddress();
    t.setRange({id, 1}, {id, 1});
    t.first();
    applyState();
}

// Puts the chosen group into the filter of the shared table. The first column shows ArtID for a
// single group and BG for all, except under restricted rights, where it is left as it is.
void BelegePage::ApplyDocTypeFilter() {
    db::Table& t = belege();
    if (!t.isOpen())
        return;
    const int index = ComboBoxBelegGruppe->currentIndex();
    const QString text = ComboBoxBelegGruppe->currentText();
    // A restricted employee is filtered even on "Alle": with groups 1 and 4 that gives "GruppeID=1
    // or GruppeID=4", and "R - Rechnung" gives "GruppeID=4". The text is tested besides the index
    // because with just one readable group that group itself stands at index 0.
    if (restricted_) {
        t.setFilter(index <= 0 && text == u"Alle"
                        ? groupFilter_
                        : QStringLiteral("GruppeID=%1").arg(gruppeVonEintrag(text)));
        t.setFiltered(true);
    } else if (index > 0) {
        t.setFilter(QStringLiteral("GruppeID=%1").arg(gruppeVonEintrag(text)));
        setFirstColumn(DBGridBelege, QStringLiteral("ArtID"));
        t.setFiltered(true);
    } else {
        t.setFiltered(false);
        t.setFilter(QString());
        setFirstColumn(DBGridBelege, QStringLiteral("BG"));
    }
    // Tells listClosed that this page has touched the filter of the shared table and has to switch
    // it off.
    docFilterApplied_ = true;
    t.first();
    applyState();
}

void BelegePage::ApplyPositionTypeColumn() {
    db::Table* t = positionen_.get();
    if (!t)
        return;
    setFirstColumn(DBGridBelPos, gruppeVonEintrag(ComboBoxBelegGruppe->currentText()) == 0
                                     ? QStringLiteral("BG")
                                     : QStringLiteral("BelegArtID"));
    // The filter callback reads the group list itself, so a new choice changes nothing on the
    // table. One that is already filtered must be refreshed to have its rows judged again.
    if (t->filtered())
        t->refresh();
    else
        t->setFiltered(true);
    t->first();
    applyState();
}

// "Alle" becomes group 0 here, for which positionSichtbar goes by the read rights instead of
// comparing groups.
bool BelegePage::TAdresseBelPosFilterRecord(db::Table& t) const {
    return positionSichtbar(
        f(t, "BelegGruppeID").asInteger(), f(t, "BelegID").asInteger(), f(t, "ID2").asInteger(),
        gruppeVonEintrag(ComboBoxBelegGruppe->currentText()), core::BenutzerRechte().BelegLesen);
}

void BelegePage::SetShowPositions(bool positionen) {
    // A call that arrives in the middle of a switch is dropped. The scope guard below clears the
    // flag on every way out, also when opening the positions throws.
    if (positionen == showPositions_ || switching_)
        return;
    switching_ = true;
    const auto fertig = qScopeGuard([this] { switching_ = false; });
    // Must be set before the steps below: SetDocumentRange does nothing while it is true, and
    // CloseAddressPositions would ask for another switch back.
    showPositions_ = positionen;
    (positionen ? RadioPositionen : RadioBelege)->setChecked(true);
    QComboBox* c = ComboBoxBelegGruppe;
    if (positionen) {
        // Quick letters have no positions.
        if (const int i = c->findText(kSchnellBrief); i >= 0) {
            // Moves the choice to the first entry before the removal, so that the combo box does
            // not pick a neighbour by itself.
            if (c->currentIndex() == i)
                c->setCurrentIndex(0);
            c->removeItem(i);
        }
        DBGridBelege->hide();
        // The grid appears only after the cursor has been opened, ranged and filtered.
        SetPositionsMode(1);
        DBGridBelPos->show();
    } else {
        // Only an entry the employee may read comes back.
        const bool lesbar = !restricted_ || core::BenutzerRechte().BelegLesen[10];
        if (lesbar && c->findText(kSchnellBrief) < 0)
            c->addItem(kSchnellBrief);
        DBGridBelPos->hide();
        SetPositionsMode(0);
        SetDocumentRange();
        ApplyDocTypeFilter();
        DBGridBelege->show();
    }
}

// Opens the positions once, through an own cursor, so that range, filter and calculated fields
// stay off the shared TBelegPositionen, which GotoDocument moves.
void BelegePage::OpenAddressPositions() {
    if (positionen_)
        return;
    db::Table& t = core::ownCursor(positionen_, *dm().TBelegPositionen);
    for (const char* name : {"BG", "BezeichnungGrid"})
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, 50);
    t.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& r) {
        // Group 4 reads index 3 and shows R. The bounds keep a missing or foreign group number
        // from reading outside the letters; it shows an empty text.
        const int g = f(r, "BelegGruppeID").asInteger();
        f(r, "BG").setValue(g >= 1 && g <= 10 ? QString(QChar(kGruppenBuchstaben[g - 1]))
                                              : QString());
        f(r, "BezeichnungGrid").setValue(core::TextToOneLine(f(r, "Bezeichnung").asString(), 50));
    });
    positionsFormate(t, dm().Mandant.NachKommaPreis, dm().Mandant.NachKommaMenge,
                     dm().Mandant.NachKommaRabatt);
    t.setFilterRecord([this](db::Table& r) { return TAdresseBelPosFilterRecord(r); });
    DSAdresseBelPos_ = std::make_unique<db::DataSource>(&t);
}

void BelegePage::CloseAddressPositions() {
    if (!positionen_)
        return;
    // Taken down from user to used: the grid lets go of the data source, the source goes, then the
    // table. Any other order would leave one of them pointing at a destroyed object.
    DBGridBelPos->setDataSource(nullptr);
    DSAdresseBelPos_.reset();
    positionen_.reset();
    // Reset so that the next SetPositionsMode(1) opens a new cursor instead of returning early.
    positionsMode_ = 0;
    // The switch back calls this method again through SetPositionsMode(0), but the cursor is
    // already gone by then, so the inner call returns at once.
    if (showPositions_)
        SetShowPositions(false);
}

// Moves the open cursor to the current address without reopening it; filter and index stay as they
// are.
void BelegePage::setPositionsRange() {
    db::Table* t = positionen_.get();
    if (!t)
        return;
    const int id = currentAddress();
    t->setRange({id}, {id});
    t->first();
}

void BelegePage::SetPositionsMode(int mode) {
    if (mode == 0) {
        CloseAddressPositions();
        return;
    }
    if (mode == positionsMode_)
        return;
    OpenAddressPositions();
    // The range is a single address ID, so the address index must be active before
    // setPositionsRange runs.
    positionen_->setIndexName(QStringLiteral("AdresseIdx"));
    positionsMode_ = 1;
    setPositionsRange();
    ApplyPositionTypeColumn();
    // Attached last, so the grid starts with the final rows instead of following each step above.
    DBGridBelPos->setDataSource(DSAdresseBelPos_.get());
}

void BelegePage::applyState() {
    // In the positions view the pointer is null while no cursor exists; `da` then stays false and
    // both actions are disabled.
    db::Table* t = showPositions_ ? positionen_.get() : &belege();
    const bool da = t && t->isOpen() && !t->isEmpty() && !f(*t, "ID").isNull();
    // The callbacks in `zugang` may be unset. Enabling the actions only when the needed ones are
    // there lets GotoDocument call them without further tests.
    const bool offen = da && bool(zugang.gruppeZeigen) && bool(zugang.imEditorZeigen);
    Beleganzeigen1->setEnabled(offen);
    ZumBelegwechseln1->setEnabled(offen && bool(zugang.zurListeWechseln) && !form_.takeMode() &&
                                  !form_.globalMode());
}

// Shows the document of the current row in the editor, or with `wechseln` in the documents list.
// Enter and double click do not pass through the menu, so the state is worked out afresh and the
// action's enabled flag decides for them too.
void BelegePage::GotoDocument(bool wechseln) {
    applyState();
    if (!(wechseln ? ZumBelegwechseln1 : Beleganzeigen1)->isEnabled())
        return;
    // An unset callback means no objection.
    if (zugang.darfOeffnen && !zugang.darfOeffnen())
        return;
    // The two views name their keys differently. On position 3 of document 120 in group 4, `id` is
    // 3, `gruppe` 4 and `beleg` 120; on a document row `id` and `beleg` are the same number.
    db::Table& quelle = showPositions_ ? *positionen_ : belege();
    const int id = f(quelle, "ID").asInteger();
    const int gruppe = f(quelle, showPositions_ ? "BelegGruppeID" : "GruppeID").asInteger();
    const int beleg = showPositions_ ? f(quelle, "BelegID").asInteger() : id;
    try {
        zugang.gruppeZeigen(gruppe, !showPositions_);
        // For a position the document is first looked up in TBelegeLink, and only if it is there
        // is TBelege moved. A document row goes straight to the locate.
        const bool gefunden =
            (!showPositions_ ||
             !dm().TBelegeLink
                  ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, beleg}, QStringLiteral("ID"))
                  .isEmpty()) &&
            dm().TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, beleg});
        if (!gefunden) {
            ui::showError(QStringLiteral("Zugehöriger Beleg nicht gefunden!"));
            return;
        }
        // The document is shown even if this locate does not find the position.
        if (showPositions_)
            dm().TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                          {gruppe, beleg, id});
    } catch (const std::exception& e) {
        // The report carries the keys as position, group and document, such as "3-4-120".
        // Returning here keeps the editor and the list from opening on some other record.
        core::ReportError(
            QStringLiteral("AdresseZumBeleg"),
            QStringLiteral("%1-%2-%3").arg(id).arg(gruppe).arg(beleg),
            QString::fromUtf8(e.what()) + QStringLiteral("|Belegzuordnung fehlgeschlagen"));
        return;
    }
    if (!wechseln) {
        zugang.imEditorZeigen(&form_);
        return;
    }
    zugang.zurListeWechseln();
    // The list's own way into the documents module: closes it and asks the main window.
    form_.ToolButtonBelege->defaultAction()->trigger();
}

void BelegePage::listClosed() {
    // Has to come before the filter is switched off: closing the positions returns to the
    // documents view, which applies the group filter again.
    SetPositionsMode(0);
    // The table is shared, so the page's filter must not outlast the list. Showing the form again
    // sets it anew when this tab is in front.
    if (docFilterApplied_ && DatenModul() && belege().isOpen()) {
        belege().setFiltered(false);
        docFilterApplied_ = false;
    }
}

// Watches the form for being hidden and shown, and both grids for Enter. Each showing reads the
// employee's rights again through FillDocTypeFilter.
bool BelegePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        if (event->type() == QEvent::Hide)
            ui::guarded([this] { listClosed(); });
        else if (event->type() == QEvent::Show)
            ui::guarded([this] {
                FillDocTypeFilter();
                SetDocumentRange();
                if (pageActive() && !showPositions_)
                    ApplyDocTypeFilter();
            });
    } else if (event->type() == QEvent::KeyPress &&
               (watched == DBGridBelege || watched == DBGridBelPos)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { GotoDocument(false); });
            // Consumes the key, so the grid does not act on Enter as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Keeps one page at a time: the same form gets its existing page back, while another form first
// has the old page destroyed.
BelegePage* attachBelegePage(TFormAdressen& form) {
    if (page() && page()->parent() == &form)
        return page();
    detachBelegePage();
    page() = new BelegePage(form);
    return page();
}

void detachBelegePage() {
    // Deleting null does nothing, and the QPointer clears itself, so this may be called
    // repeatedly.
    delete page().data();
}

}  // namespace vx::addresses
