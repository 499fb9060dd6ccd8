/*
 * Builds the contracts page inside the address list and keeps it in step with the current address.
 * A change of tab or a scroll in TAdressen leads to SetDocumentRange, which sets range and filter
 * on the shared table TAdresseBelege and then lets applyState enable the buttons. Buttons, double
 * click and Enter act on the row that table stands on. Editing and running go through callbacks
 * installed from outside, after which applyState has to be called; deleting goes through
 * VertragLoeschen.
 */
#include "addresses/contracts/forms/VertraegePage.h"

#include "addresses/contracts/Vertraege.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

// The name under which the scroll rule is added and removed; both must use the same one.
const QString kRule = QStringLiteral("addresses.contractsPage");

TDatenModul& dm() {
    return *DatenModul();
}
db::Table& vertraege() {
    return *dm().TAdresseBelege;
}

// The single page of the program. The QPointer becomes null when the form, as the parent, deletes
// the page, so no dangling pointer stays behind.
QPointer<VertraegePage>& page() {
    static QPointer<VertraegePage> held;
    return held;
}

}  // namespace

// An ended contract is red whatever its date. An active one is due from the day of naechster on:
// with today the 17th, a next date of the 17th gives blue and the 18th gives green. Without a
// valid next date it is never due. The background is set just for a selected row in a focused
// grid; otherwise the text carries the colour.
ui::CellStyle vertragFarbe(bool aktiv, const QDate& heute, const QDate& naechster, bool selected,
                           bool focused) {
    ui::CellStyle s;
    const bool faellig = aktiv && naechster.isValid() && heute >= naechster;
    const QColor text = !aktiv ? QColor(Qt::red) : faellig ? QColor(Qt::blue) : QColor(Qt::green);
    if (selected && focused) {
        s.foreground = Qt::black;
        s.background = !aktiv ? QColor(Qt::red) : faellig ? QColor(Qt::yellow) : QColor(0, 255, 0);
    } else {
        s.foreground = text;
    }
    return s;
}

// The form becomes the QObject parent and so owns the page, which keeps form_ valid for the page's
// lifetime.
VertraegePage::VertraegePage(TFormAdressen& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("VertraegePage"));
    QWidget* widget = form.PageControl->widget(TFormAdressen::TabSheetVertrag);
    parts_.sheet(widget);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(2, 2, 2, 2);
    DBGridVertrag = new ui::DbGrid(widget);
    DBGridVertrag->setObjectName(QStringLiteral("DBGridVertrag"));
    DBGridVertrag->setReadOnly(true);
    DBGridVertrag->setDataSource(dm().dataSource(&vertraege()));
    DBGridVertrag->setGridLayout(ui::designLayout({{"VG", 25, "VG"},
                                                   {"ID", 60, "Nummer"},
                                                   {"Belegdatum", 80, "Datum"},
                                                   {"BetragBruttoGrid", 90, "Endbetrag"},
                                                   {"VertragTurnus", 30, "T"},
                                                   {"VertragErstellung", 30, "E"},
                                                   {"VertragErster", 60, "Beginn"},
                                                   {"VertragZuletzt", 60, "Zuletzt"},
                                                   {"VertragNext", 80, "Nächster"},
                                                   {"VertragKuendigung", 80, "Gekündigt"},
                                                   {"VertragLetzter", 60, "Letzter"},
                                                   {"StatusText", 80, "Status"}}));
    // Lets eventFilter see the Enter key before the grid does.
    DBGridVertrag->installEventFilter(this);
    DBGridVertrag->setCellStyler([this](int r, int, bool selected, bool focused) {
        const ui::CursorModel* m = DBGridVertrag->cursorModel();
        // A row without an ID is no contract and keeps the default look.
        if (!m || m->value(r, QStringLiteral("ID")).isNull())
            return ui::CellStyle{};
        const QVariant aktiv = m->value(r, QStringLiteral("aktiv"));
        // A missing value for aktiv counts as active, so such a row is not shown as ended.
        return vertragFarbe(!aktiv.isValid() || aktiv.toBool(), core::Clock::today(),
                            m->value(r, QStringLiteral("VertragNext")).toDate(), selected, focused);
    });
    row->addWidget(DBGridVertrag, 1);
    auto* side = new QVBoxLayout;
    // Creates a button, stores it in the member passed by reference and appends it to the side
    // column, so the order of the calls below is the order on the page.
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), widget);
        b->setObjectName(QString::fromLatin1(name));
        side->addWidget(b);
    };
    button(ButtonNew, "ButtonNew", "Neuer Vertrag");
    button(ButtonEdit, "ButtonEdit", "Vertrag ändern");
    button(ButtonDel, "ButtonDel", "Vertrag löschen");
    button(ButtonDo, "ButtonDo", "Verträge ausführen");
    ButtonDo->setToolTip(QStringLiteral("Verträge dieser Adresse ausführen"));
    side->addStretch();
    row->addLayout(side);
    ui::connectGuarded(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    ui::connectGuarded(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
    ui::connectGuarded(ButtonDo, &QPushButton::clicked, this, [this] { ButtonDoClick(); });
    // Start key 0 opens the contract, unlike 119 from the change button. The grid can be
    // double-clicked when it is empty or no editor is installed, hence the test.
    ui::connectGuarded(DBGridVertrag, &QAbstractItemView::doubleClicked, this, [this] {
        if (vertragsEditor && hatVertrag())
            EditContract(0);
    });
    // Fires on entering as well as on leaving the page; SetDocumentRange tells the two apart by
    // the current tab.
    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { SetDocumentRange(); }); });
    // The contracts follow the address as the user scrolls. The rule captures this page, so the
    // destructor has to remove it.
    dm().TAdressen->afterScroll.add(kRule, db::RulePhase::After,
                                    [this](db::Table&) { SetDocumentRange(); });
    // The page may be built while its tab is already in front, when no change of tab would follow.
    SetDocumentRange();
}

VertraegePage::~VertraegePage() {
    // The data module or its address table may already be gone at this point, and then there is no
    // rule left to remove.
    if (TDatenModul* d = DatenModul(); d && d->TAdressen)
        d->TAdressen->afterScroll.remove(kRule);
}

// True when the current row is a contract: it has an ID and a negative group. The order matters,
// since the fields are read just when the table is open and not empty.
bool VertraegePage::hatVertrag() const {
    db::Table& t = vertraege();
    return t.isOpen() && !t.isEmpty() && !t.fieldByName(QStringLiteral("ID")).isNull() &&
           t.fieldByName(QStringLiteral("GruppeID")).asInteger() < 0;
}

// Sets the view of TAdresseBelege for the active page or undoes it for the others. Calling it
// again is how a change of address, rights or data reaches the grid and the buttons.
void VertraegePage::SetDocumentRange() {
    db::Table& t = vertraege();
    if (!t.isOpen())
        return;
    if (form_.PageControl->currentIndex() != TFormAdressen::TabSheetVertrag) {
        // The documents page applies its own filter again.
        if (std::exchange(gefiltert_, false)) {
            // Runs once after the page was active. Without the gefiltert_ mark, a later scroll on
            // the documents page would wipe the filter which that page has set.
            t.setFiltered(false);
            t.setFilter(QString());
        }
        return;
    }
    db::Table& a = *dm().TAdressen;
    // Without a current address the id is 0, and the range below is set for that instead of
    // keeping the previous address's contracts.
    const int id = a.isOpen() && !a.isEmpty() ? a.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    if (t.indexName() != u"AdresseBelegeIdx")
        t.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    const QString filter = vertragsFilter(core::BenutzerRechte().BelegLesen);
    // An empty filter means no restriction, so filtering is then switched off. The rights are read
    // anew on each call.
    t.setFilter(filter);
    t.setFiltered(!filter.isEmpty());
    gefiltert_ = true;
    // The key pairs the address with type 2: for address 12 the range is {12, 2} to {12, 2}, which
    // leaves out its documents of other types, such as invoices.
    t.setRange({id, 2}, {id, 2});
    t.first();
    // Comes last because hatVertrag reads the row that first() has just made current.
    applyState();
}

// All four buttons need the right to write. New needs the editor but no contract, Edit both,
// Delete a contract, and Do the run callback and a contract. Installing a callback does not call
// this by itself.
void VertraegePage::applyState() {
    const bool may = !core::NurLesen();
    const bool vertrag = hatVertrag();
    ButtonNew->setEnabled(may && bool(vertragsEditor));
    ButtonEdit->setEnabled(may && bool(vertragsEditor) && vertrag);
    ButtonDel->setEnabled(may && vertrag);
    ButtonDo->setEnabled(may && bool(vertraegeAusfuehren) && vertrag);
}

void VertraegePage::ButtonNewClick() {
    if (ButtonNew->isEnabled())
        EditContract(113);
}

void VertraegePage::ButtonEditClick() {
    // The Enter key arrives here without passing through the button, so its enabled state is
    // tested again.
    if (ButtonEdit->isEnabled() && hatVertrag())
        EditContract(119);
}

// Positions TBelege for the editor, locks the address, runs the editor and refreshes the grid. It
// returns without opening the editor when none is installed, no address is present or another
// workstation holds the address.
void VertraegePage::EditContract(int startkey) {
    if (!vertragsEditor || !form_.CheckAddressPresent())
        return;
    db::Table& b = *dm().TBelege;
    // Puts the view of TBelege back on every way out, since index and range are changed just
    // below.
    const db::ViewGuard ansicht(b);
    const int adresse = dm().TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
    b.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    b.setRange({adresse, 2}, {adresse, 2});
    // The editor works on the row TBelege stands on, so the grid's contract is looked up there by
    // its two-part key.
    if (hatVertrag())
        b.locate(QStringLiteral("GruppeID;ID"),
                 {vertraege().fieldByName(QStringLiteral("GruppeID")).value(),
                  vertraege().fieldByName(QStringLiteral("ID")).value()});
    db::Table& a = *dm().TAdressen;
    try {
        // Going into edit takes the lock on the address. A locked record is reported and ends the
        // method; other errors go on to the guarded caller.
        a.edit();
    } catch (const db::DbError& e) {
        if (e.code() != db::ErrorCode::RecordLocked)
            throw;
        ui::showError(
            QStringLiteral("Diese Adresse wird gerade von einem anderen Mitarbeiter bearbeitet."));
        return;
    }
    // Set up after edit() has succeeded, so it releases a lock taken here, also when the editor
    // throws. If the editor has already posted or cancelled the address, there is nothing left to
    // cancel.
    const auto freigeben = qScopeGuard([&a] {
        if (a.state() == db::State::Edit)
            a.cancel();
    });
    vertragsEditor(startkey);
    // The editor wrote through TBelege; the grid shows a different table object and has to read
    // again.
    vertraege().refresh();
}

void VertraegePage::ButtonDoClick() {
    // The button is enabled just when the callback is set, which matters because calling an empty
    // std::function throws.
    if (ButtonDo->isEnabled() && hatVertrag())
        vertraegeAusfuehren();
}

void VertraegePage::ButtonDelClick() {
    if (!ButtonDel->isEnabled() || !hatVertrag())
        return;
    db::Table& t = vertraege();
    // The key is copied first: VertragLoeschen refreshes this table, after which it may stand on
    // another row.
    const int gruppe = t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
    const int adresse = t.fieldByName(QStringLiteral("AdresseID")).asInteger();
    // A contract that has run is refused in any case, so the user gets the reason at once and is
    // not asked two questions first.
    if (!t.fieldByName(QStringLiteral("VertragMonat")).isNull()) {
        VertragLoeschen(dm(), gruppe, id, adresse);  // says why it refuses
        return;
    }
    // Both questions must be passed; the second is not shown when the first is declined.
    if (!ui::askYesNo(QStringLiteral("Diesen Vertrag wirklich löschen?")) || !ui::frageNochmal())
        return;
    VertragLoeschen(dm(), gruppe, id, adresse);
    // Sets the range anew and updates the buttons, which go off when the last contract is gone.
    SetDocumentRange();
}

// Enter works like the change button. Returning true keeps the key from the grid, and guarded() is
// used because an exception must not leave a Qt event handler. Other keys and events take the
// usual way.
bool VertraegePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridVertrag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { ButtonEditClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Calling it again for the same form returns the existing page with its callbacks. For another
// form the old page is deleted before the new one is built; the other way round, its destructor
// would remove the scroll rule the new page had just added under the same name.
VertraegePage* attachVertraegePage(TFormAdressen& form) {
    if (page() && page()->parent() == &form)
        return page();
    detachVertraegePage();
    page() = new VertraegePage(form);
    return page();
}

void detachVertraegePage() {
    // Deleting clears the QPointer as well, and with no page this deletes a null pointer, which
    // does nothing. So it can be called repeatedly.
    delete page().data();
}

}  // namespace vx::addresses
