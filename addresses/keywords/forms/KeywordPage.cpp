/*
 * Builds the keyword page inside the address window: the current address's assignments on the
 * left, the keyword list on the right, the buttons and navigator between them. The grids show the
 * data module's tables directly, so the handlers work on those tables' current records. Rules
 * without a window go to KeywordRules and the transfer jobs to the batch runner. Focus decides
 * which buttons are usable: the event filter enables them with the matching grid and also feeds
 * typed characters to the prefix search. KeywordRules calls back through captionsChanged when the
 * remembered keyword changes, and the destructor cuts that link.
 */
#include "addresses/keywords/forms/KeywordPage.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordJobs.h"
#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/WindowButtons.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

// Dereferences without a check, so the data module must exist before the page is built and for as
// long as its handlers can run.
TDatenModul& dm() {
    return *DatenModul();
}

}  // namespace

// The window is the QObject parent and deletes the page with itself unless the page is deleted
// earlier. The rules and the runner are held by reference and must outlive the page.
KeywordPage::KeywordPage(TFormAdressen& form, KeywordRules& rules, batch::BatchRunner& runner)
    : QObject(&form), form_(form), rules_(rules), runner_(runner) {
    setObjectName(QStringLiteral("KeywordPage"));
    QWidget* page = form.PageControl->widget(TFormAdressen::TabSheetStichworte);
    parts_.sheet(page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);

    DBGridAdrStichworte = new ui::DbGrid(page);
    DBGridAdrStichworte->setObjectName(QStringLiteral("DBGridAdrStichworte"));
    DBGridAdrStichworte->setReadOnly(true);
    DBGridAdrStichworte->setDataSource(dm().dataSource(dm().TAdresseStichworte));
    DBGridAdrStichworte->setGridLayout(
        ui::designLayout({{"Stichwort", 260, "Der Adresse zugewiesene Stichwörter"}}));
    // eventFilter() tells the two grids apart by pointer; without this call neither focus nor keys
    // of the grid would reach it.
    DBGridAdrStichworte->installEventFilter(this);
    row->addWidget(DBGridAdrStichworte, 1);

    auto* middle = new QWidget(page);
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    ToolBarPlanung = new QToolBar(middle);
    ToolBarPlanung->setObjectName(QStringLiteral("ToolBarPlanung"));
    ToolBarPlanung->setOrientation(Qt::Vertical);
    ToolButtonPlanung = ui::addToolBarButton(ToolBarPlanung, QStringLiteral("ToolButtonPlanung"),
                                             QStringLiteral("Alle"),
                                             QStringLiteral("Alle Stichworte anzeigen"));
    ToolButtonHinzufuegen = ui::addToolBarButton(
        ToolBarPlanung, QStringLiteral("ToolButtonHinzufuegen"), QStringLiteral("<<"),
        QStringLiteral("Stichwort der Adresse zuweisen"));
    ToolButtonEntfernen = ui::addToolBarButton(
        ToolBarPlanung, QStringLiteral("ToolButtonEntfernen"), QStringLiteral(">>"),
        QStringLiteral("Zugewiesenes Stichwort entfernen"));
    // Both buttons start disabled and follow the focus: "<<" is enabled while the keyword grid has
    // it, ">>" while the grid of assigned keywords has it.
    ToolButtonHinzufuegen->defaultAction()->setEnabled(false);
    ToolButtonEntfernen->defaultAction()->setEnabled(false);
    column->addWidget(ToolBarPlanung);
    DBNavigatorPlanung = new ui::DbNavigator(middle);
    DBNavigatorPlanung->setObjectName(QStringLiteral("DBNavigatorPlanung"));
    DBNavigatorPlanung->setDataSource(dm().dataSource(dm().TStichworte));
    DBNavigatorPlanung->setVisibleButtons({ui::DbNavigator::Insert, ui::DbNavigator::Delete,
                                           ui::DbNavigator::Edit, ui::DbNavigator::Post,
                                           ui::DbNavigator::Cancel});
    // Hints go by position, not by the order of the visible buttons above: counted from zero,
    // entries 4, 5 and 6 belong to insert, delete and edit. The empty entries keep those places
    // aligned.
    DBNavigatorPlanung->setHints({{}, {}, {}, {}, QStringLiteral("Neues Stichwort erfassen"),
                                  QStringLiteral("Stichwort löschen"),
                                  QStringLiteral("Stichwort bearbeiten"), {}, {}, {}});
    // Enabled by keywordGridFocus() once the keyword grid gets the focus and the employee may
    // write.
    DBNavigatorPlanung->setEnabled(false);
    column->addWidget(DBNavigatorPlanung);
    column->addStretch();
    row->addWidget(middle);

    DBGridStichworte = new ui::DbGrid(page);
    DBGridStichworte->setObjectName(QStringLiteral("DBGridStichworte"));
    DBGridStichworte->setDataSource(dm().dataSource(dm().TStichworte));
    DBGridStichworte->setGridLayout(
        ui::designLayout({{"Stichwort", 260, "Stichwort"}, {"Aktiv", 40, "Aktiv"}}));
    DBGridStichworte->installEventFilter(this);
    row->addWidget(DBGridStichworte, 1);

    ui::connectGuarded(ToolButtonPlanung->defaultAction(), &QAction::triggered, this,
                       [this] { ToolButtonPlanungClick(); });
    ui::connectGuarded(ToolButtonHinzufuegen->defaultAction(), &QAction::triggered, this,
                       [this] { ToolButtonHinzufuegenClick(); });
    ui::connectGuarded(ToolButtonEntfernen->defaultAction(), &QAction::triggered, this,
                       [this] { ToolButtonEntfernenClick(); });
    // The pop-up comes first because the captions are written into its items; the callback is set
    // once they exist. The rules may already hold a remembered keyword, so the captions are also
    // applied once without waiting for a change.
    buildPopup();
    buildAddressItems();
    rules_.captionsChanged = [this] { applyTransferCaptions(); };
    applyTransferCaptions();
}

KeywordPage::~KeywordPage() {
    // The callback captures this page and the rules live on after it, so a later change of the
    // remembered keyword would otherwise call into a deleted object.
    rules_.captionsChanged = nullptr;
}

// The object name is the key by which the items are found again with findChild(), so it must match
// the names used in the menu handler and in applyTransferCaptions().
QAction* KeywordPage::addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void KeywordPage::buildPopup() {
    // The menu is a child of the window, not of this page, so deleting the page does not reach it
    // through the QObject tree; it is handed to parts_ as well.
    PopupMenuStichworte = new QMenu(&form_);
    parts_.add(PopupMenuStichworte);
    PopupMenuStichworte->setObjectName(QStringLiteral("PopupMenuStichworte"));
    QMenu* m = PopupMenuStichworte;
    const auto on = [this](QAction* a, std::function<void()> action) {
        ui::connectGuarded(a, &QAction::triggered, this, std::move(action));
    };
    on(addItem(m, "StichwortFilter", QStringLiteral("Adressen nach Stichwort filtern")),
       [this] { StichwortFilterClick(); });
    on(addItem(m, "StichwortCount", QStringLiteral("Wie oft zugewiesen ? ...")),
       [this] { rules_.StichwortCountClick(); });
    // The ID is read at the moment of the click, from whichever keyword is current then. The false
    // says that the keyword itself stays and only its assignments go.
    on(addItem(m, "StichwortDelete", QStringLiteral("Alle Zuweisungen entfernen ...")), [this] {
        TDatenModul& d = dm();
        if (!d.TStichworte->isEmpty())
            rules_.StichwortZuweisungenEntfernen(
                d.TStichworte->fieldByName(QStringLiteral("ID")).asInteger(), false);
    });
    m->addSeparator();
    on(addItem(m, "StichwortMem", QStringLiteral("Stichwort merken")),
       [this] { rules_.StichwortMemClick(); });
    // Pairs each item name with its operation. The items get no caption here, since their text
    // depends on the remembered keyword and comes from applyTransferCaptions().
    const struct {
        const char* name;
        KeywordTransfer op;
    } transfers[] = {{"StichwortSet", KeywordTransfer::Hinzufuegen},
                     {"StichwortReSet", KeywordTransfer::Abziehen},
                     {"StichwortTausch", KeywordTransfer::Ersetzen},
                     {"StichwortCheck", KeywordTransfer::Zaehlen}};
    for (const auto& t : transfers) {
        // Copied so that the lambda holds the value; t refers into a local array that is gone by
        // the time the item is clicked.
        const KeywordTransfer op = t.op;
        on(addItem(m, t.name, {}), [this, op] { TransferKeyword(rules_, runner_, op); });
    }
    m->addSeparator();
    on(addItem(m, "StichwortAktiv", QStringLiteral("Stichwort aktiv/passiv")),
       [this] { rules_.StichwortAktivClick(); });
    on(addItem(m, "StichwortAdressenLoeschen",
               QStringLiteral("Alle Adressen mit diesem Stichwort löschen")),
       [this] { rules_.StichwortAdressenLoeschenClick(); });
    DBGridStichworte->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right is asked at each opening, so the items follow the employee logged in at that time.
    // Filtering, counting, remembering and the "Wie oft" check stay visible for everyone.
    connect(DBGridStichworte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Read-only employees keep only what changes nothing.
        const bool readOnly = core::NurLesen();
        for (const char* name : {"StichwortDelete", "StichwortSet", "StichwortReSet",
                                 "StichwortTausch", "StichwortAktiv", "StichwortAdressenLoeschen"})
            PopupMenuStichworte->findChild<QAction*>(QLatin1String(name))->setVisible(!readOnly);
        // The position arrives in viewport coordinates, as usual for Qt's scroll areas; mapping it
        // from the grid itself would shift the menu by header and frame.
        PopupMenuStichworte->popup(DBGridStichworte->viewport()->mapToGlobal(p));
    });
}

// Adds to a menu that belongs to the window, so the separator and both items are registered one by
// one in parts_ instead of the whole menu.
void KeywordPage::buildAddressItems() {
    QMenu* m = form_.PopupMenuAdrGrid;
    parts_.add(m->addSeparator());
    QAction* one = addItem(m, "AdrStichwortSet", QStringLiteral("Gemerktes Stichwort zuweisen"));
    QAction* all = addItem(m, "AllAdrStichwortSet",
                           QStringLiteral("Allen gefilterten Adressen gemerktes Stichwort zuweisen"));
    parts_.add(one);
    parts_.add(all);
    // Only the single assignment needs a current address and checks for one; the item for all
    // addresses leaves its conditions to the job.
    ui::connectGuarded(one, &QAction::triggered, this, [this] {
        if (form_.CheckAddressPresent())
            rules_.AdrStichwortSetClick();
    });
    ui::connectGuarded(all, &QAction::triggered, this,
                       [this] { AllAdrStichwortSetClick(rules_, runner_); });
    // The captions depend on whether the address list is filtered, and no signal here reports
    // that, so they are fetched anew just before the menu shows.
    connect(m, &QMenu::aboutToShow, this, [this, one, all] {
        const AddressKeywordCaptions c =
            rules_.StichwortMenuesAktualisieren(dm().TAdressen->filtered());
        one->setText(c.zuweisen);
        all->setText(c.allenZuweisen);
        const bool may = c.enabled && !core::NurLesen();
        one->setEnabled(may);
        all->setEnabled(may);
    });
    applyTransferCaptions();
}

// Runs from the constructor and from every change of the remembered keyword. Without a remembered
// keyword the rules deliver general captions with enabled false, so the four items stay visible
// but grey.
void KeywordPage::applyTransferCaptions() {
    if (!PopupMenuStichworte)
        return;
    const TransferCaptions c = rules_.transferCaptions();
    // Texts and names are matched by index: a new or moved entry has to change in both arrays and
    // in the loop bound.
    const QString texts[] = {c.hinzufuegen, c.abziehen, c.ersetzen, c.enthalten};
    const char* names[] = {"StichwortSet", "StichwortReSet", "StichwortTausch", "StichwortCheck"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = PopupMenuStichworte->findChild<QAction*>(QLatin1String(names[i]));
        a->setText(texts[i]);
        a->setEnabled(c.enabled);
    }
}

// The button names what the next click does, not what is shown now. With the filter on, showAll is
// true: the filter goes off, all keywords appear and the caption becomes "Aktive"; the next click
// reverses it. The initial caption "Alle" therefore fits a table that starts out filtered.
void KeywordPage::ToolButtonPlanungClick() {
    db::Table& k = *dm().TStichworte;
    const bool showAll = k.filtered();
    k.setFiltered(!showAll);
    ToolButtonPlanung->defaultAction()->setText(showAll ? QStringLiteral("Aktive")
                                                        : QStringLiteral("Alle"));
    ToolButtonPlanung->defaultAction()->setToolTip(
        showAll ? QStringLiteral("Nur aktive Stichworte anzeigen")
                : QStringLiteral("Alle Stichworte anzeigen"));
}

void KeywordPage::ToolButtonHinzufuegenClick() {
    if (!form_.CheckAddressPresent())
        return;
    TDatenModul& d = dm();
    db::Table& k = *d.TStichworte;
    // Settles a keyword still being edited before its ID is read. The test for an empty table
    // follows because settling can change whether there is a row.
    k.checkBrowseMode();
    if (k.isEmpty())
        return;
    db::Table& a = *d.TAdresseStichworte;
    // The new row needs both IDs before post(): the current address from TAdressen and the current
    // keyword from TStichworte.
    a.append();
    a.fieldByName(QStringLiteral("AdresseID"))
        .setValue(d.TAdressen->fieldByName(QStringLiteral("ID")).value());
    a.fieldByName(QStringLiteral("StichwortID")).setValue(k.fieldByName(QStringLiteral("ID")).value());
    try {
        a.post();
    } catch (...) {
        // A refused post, for instance for a keyword the address already has, would leave the
        // table in the middle of an insert. The row is dropped first, then the exception goes on
        // to the caller.
        a.cancel();
        throw;
    }
}

void KeywordPage::ToolButtonEntfernenClick() {
    db::Table& a = *dm().TAdresseStichworte;
    // Deleting needs a current row; without one the click only beeps. Otherwise the assignment
    // goes and the keyword itself remains.
    if (a.isEmpty()) {
        QApplication::beep();
        return;
    }
    a.deleteRecord();
}

void KeywordPage::StichwortFilterClick() {
    TDatenModul& d = dm();
    db::Table& k = *d.TStichworte;
    if (k.isEmpty())
        return;
    // Set before the address table is touched, so that the re-reading below already applies the
    // new keyword.
    rules_.setStichwortFilterID(k.fieldByName(QStringLiteral("ID")).asInteger());
    db::Table& adressen = *d.TAdressen;
    // Any filter text is dropped, so that an old condition does not narrow the keyword's addresses
    // further. If the table is filtered without a text, clearing it would change nothing, so a
    // refresh makes the new keyword take effect. An unfiltered table loses its text first and is
    // then switched on, which avoids a pass with the old condition.
    if (adressen.filtered()) {
        if (!adressen.filter().isEmpty())
            adressen.setFilter({});
        else
            adressen.refresh();
    } else {
        adressen.setFilter({});
        adressen.setFiltered(true);
    }
    // The table was switched here and not through the window's filter button, so the button is set
    // to show the state.
    form_.ButtonFilter->defaultAction()->setChecked(true);
}

void KeywordPage::keywordGridFocus(bool in) {
    const bool may = in && !core::NurLesen();
    ToolButtonHinzufuegen->defaultAction()->setEnabled(may);
    DBNavigatorPlanung->setEnabled(may);
    // Leaving the grid ends what was begun in it: an open edit is settled and the typed prefix
    // forgotten, so the next visit starts a new search. The table can already be closed when the
    // focus goes, hence the check.
    if (!in) {
        db::Table& k = *dm().TStichworte;
        if (k.isOpen())
            k.checkBrowseMode();
        rules_.clearPrefix();
    }
}

bool KeywordPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridStichworte) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool in = event->type() == QEvent::FocusIn;
            // Settling an edit can throw, and Qt does not support exceptions leaving an event
            // handler.
            ui::guarded([this, in] { keywordGridFocus(in); });
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            db::Table& k = *dm().TStichworte;
            // Characters count as a search only while browsing; during an edit or insert they, and
            // Esc, must reach the grid's editor.
            if (k.state() == db::State::Browse) {
                if (key->key() == Qt::Key_Escape) {
                    rules_.clearPrefix();
                    return true;
                }
                const QString text = key->text();
                // Takes exactly one printable character without Ctrl or Alt. Shift+M gives "M" and
                // is searched; Ctrl+M and Backspace fall through to the grid. Returning true keeps
                // the grid from also treating the character as input.
                if (text.size() == 1 && text[0].isPrint() &&
                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                    ui::guarded([this, text] { rules_.typePrefix(text[0]); });
                    return true;
                }
            }
        }
    } else if (watched == DBGridAdrStichworte &&
               (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Any focus loss yields false here, so the button is off again as soon as the grid is
        // left.
        ToolButtonEntfernen->defaultAction()->setEnabled(event->type() == QEvent::FocusIn &&
                                                         !core::NurLesen());
    }
    // Focus events are only observed and still go to the grids, which need them for their own
    // drawing and editing.
    return QObject::eventFilter(watched, event);
}

}  // namespace vx::addresses
