/*
 * Builds the notes page inside the address form and keeps its grid and memo on the notes of the
 * current address. Both widgets read TAdresseInfos through one data source, so the memo follows
 * the row chosen in the grid. SetInfoRange is the central step: a page change, a scroll in
 * TAdressen and the end of a check all lead to it, since the check leaves its own range on the
 * shared table. New and changed notes go through a modal dialog working on the table's current
 * record, while marking done and deleting act on that record without it.
 */
#include "addresses/infos/forms/InfoPage.h"

#include "addresses/forms/MemoLinksAnbinden.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoRules.h"
#include "addresses/infos/forms/TDlgAdresseInfo.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

const QString kRule = QStringLiteral("addresses.infoPage");
const QColor kDone(128, 128, 128);
const QColor kDoneSelected(192, 192, 192);

TDatenModul& dm() {
    return *DatenModul();
}
db::Table& notes() {
    return *dm().TAdresseInfos;
}
// Needs a current note, so callers ask hasNote first.
int erledigt() {
    return notes().fieldByName(QStringLiteral("Erledigt")).asInteger();
}

}  // namespace

InfoPage::InfoPage(TFormAdressen& form, InfoRules& rules, AdressInfoPruefung& check)
    : QObject(&form), form_(form), rules_(rules), check_(check) {
    setObjectName(QStringLiteral("InfoPage"));
    QWidget* page = form.PageControl->widget(TFormAdressen::TabSheetInfos);
    parts_.sheet(page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    DBGridInfos = new ui::DbGrid(page);
    DBGridInfos->setObjectName(QStringLiteral("DBGridInfos"));
    DBGridInfos->setReadOnly(true);
    DBGridInfos->setDataSource(dm().dataSource(&notes()));
    DBGridInfos->setGridLayout(
        ui::designLayout({{"Datum", 80, "Datum"}, {"Bezeichnung", 240, "Bezeichnung"}}));
    DBGridInfos->setContextMenuPolicy(Qt::CustomContextMenu);
    // Asks the cursor model for row r instead of reading the table, because cells are painted for
    // many rows while the table stands on just one. Rows that are not done keep the default style.
    DBGridInfos->setCellStyler([this](int r, int, bool selected, bool focused) {
        ui::CellStyle style;
        const ui::CursorModel* m = DBGridInfos->cursorModel();
        if (!m || m->value(r, QStringLiteral("Erledigt")).toInt() != 1)
            return style;
        // The lighter grey (192 against 128) is for a cell that is both selected and focused.
        style.foreground = selected && focused ? kDoneSelected : kDone;
        return style;
    });
    left->addWidget(DBGridInfos, 1);
    auto* buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so the buttons are assigned before the connections
    // below use them.
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(ButtonInfoNeu, "ButtonInfoNeu", "Neue Info");
    button(ButtonInfoEdit, "ButtonInfoEdit", "Info Ändern");
    button(ButtonInfoBook, "ButtonInfoBook", "Info erledigt");
    button(ButtonInfoDelete, "ButtonInfoDelete", "Info Löschen");
    left->addLayout(buttons);
    row->addLayout(left, 1);
    MemoInfoNotizen = new ui::DbMemo(page);
    MemoInfoNotizen->setObjectName(QStringLiteral("MemoInfoNotizen"));
    MemoInfoNotizen->setDataSource(dm().dataSource(&notes()));
    MemoInfoNotizen->setDataField(QStringLiteral("Notizen"));
    MemoInfoNotizen->setReadOnly(true);
    memoLinksAnbinden(*MemoInfoNotizen);
    row->addWidget(MemoInfoNotizen, 1);

    PopupMenuInfos = new QMenu(&form);
    // The menu is a child of the form, not of the page, so it has to be registered separately.
    parts_.add(PopupMenuInfos);
    PopupMenuInfos->setObjectName(QStringLiteral("PopupMenuInfos"));
    InfoAktivieren = PopupMenuInfos->addAction(QStringLiteral("Info erledigen"));
    InfoAktivieren->setObjectName(QStringLiteral("InfoAktivieren"));

    ui::connectGuarded(ButtonInfoNeu, &QPushButton::clicked, this,
                       [this] { ButtonInfoNeuClick(); });
    ui::connectGuarded(ButtonInfoEdit, &QPushButton::clicked, this,
                       [this] { ButtonInfoEditClick(); });
    ui::connectGuarded(ButtonInfoBook, &QPushButton::clicked, this,
                       [this] { ButtonInfoBookClick(); });
    ui::connectGuarded(ButtonInfoDelete, &QPushButton::clicked, this,
                       [this] { ButtonInfoDeleteClick(); });
    ui::connectGuarded(InfoAktivieren, &QAction::triggered, this,
                       [this] { InfoAktivierenClick(); });
    connect(DBGridInfos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Text and enabled state are refreshed before each popup, since the current note may have
        // changed since the last one.
        PopupMenuInfosPopup();
        PopupMenuInfos->popup(DBGridInfos->viewport()->mapToGlobal(p));
    });
    // Fires for every page of the form; SetInfoRange returns early unless the notes page is the
    // current one.
    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { SetInfoRange(); }); });
    dm().TAdressen->afterScroll.add(kRule, db::RulePhase::After,
                                    [this](db::Table&) { SetInfoRange(); });
    // There is a single afterCheck slot, so this assignment replaces whatever was set before.
    check_.afterCheck = [this] { SetInfoRange(); };
    applyRights();
    // Covers a form that opens with this page already current, where no page change would trigger
    // it.
    SetInfoRange();
}

// Both callbacks capture this and must go before the page does. check_ therefore has to outlive
// the page, whereas the data module may already be gone and is tested.
InfoPage::~InfoPage() {
    check_.afterCheck = nullptr;
    if (TDatenModul* d = DatenModul(); d && d->TAdressen)
        d->TAdressen->afterScroll.remove(kRule);
}

// Run again with every effective SetInfoRange, so a changed read-only right reaches the buttons at
// the next scroll or page change.
void InfoPage::applyRights() {
    const bool may = !core::NurLesen();
    for (QPushButton* b : {ButtonInfoNeu, ButtonInfoEdit, ButtonInfoBook, ButtonInfoDelete})
        b->setEnabled(may);
}

// Does nothing while the page is hidden or the notes table is closed; the page change makes up for
// it later, so scrolling through addresses on other pages costs no range change.
void InfoPage::SetInfoRange() {
    if (form_.PageControl->currentIndex() != TFormAdressen::TabSheetInfos || !notes().isOpen())
        return;
    applyRights();
    db::Table& a = *dm().TAdressen;
    // Without a current address the range is set to 0, so the notes of the previous address do not
    // stay on display.
    const int id = a.isOpen() && !a.isEmpty() ? a.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    InfoRules::showNotesOf(notes(), id);
}

bool InfoPage::hasNote() const {
    return notes().isOpen() && !notes().isEmpty();
}

void InfoPage::editNote() {
    // Taken before the dialog opens: a check started meanwhile would set another range and move
    // the table away from the record being edited.
    AdressInfoPruefung::Busy inUse(check_);
    TDlgAdresseInfo dlg(&form_);
    ui::runModal(dlg);
    // Still in insert or edit state means that the dialog did not save: an appended note
    // disappears, a changed one returns to its stored values.
    if (notes().state() != db::State::Browse)
        notes().cancel();
}

void InfoPage::ButtonInfoNeuClick() {
    // The enabled state is asked here too, because this public method can be called without the
    // button. A running check also blocks it, as it is walking the same table.
    if (!ButtonInfoNeu->isEnabled() || !form_.CheckAddressPresent() || check_.busy())
        return;
    // Sets the range to the current address first, so the new note, which newRecord gives the same
    // address, belongs to the notes on display.
    SetInfoRange();
    notes().append();
    editNote();
}

void InfoPage::ButtonInfoEditClick() {
    if (!ButtonInfoEdit->isEnabled() || !hasNote() || check_.busy())
        return;
    notes().edit();
    editNote();
}

void InfoPage::ButtonInfoBookClick() {
    if (!ButtonInfoBook->isEnabled() || !hasNote())
        return;
    // Read once, before the question, so that question and branch rest on the same value. Both
    // answers lead to the same toggle, which turns 0 into 1 and 1 into 0; any other value asks
    // nothing.
    const int e = erledigt();
    if (e == 0 && ui::askYesNo(QStringLiteral("Diese Info als \"Erledigt\" vermerken?")))
        InfoAktivierenClick();
    else if (e == 1 &&
             ui::askYesNo(QStringLiteral("Diese Info ist bereits erledigt!\rReaktivieren?")))
        InfoAktivierenClick();
}

void InfoPage::InfoAktivierenClick() {
    rules_.toggleDone();
}

void InfoPage::PopupMenuInfosPopup() {
    InfoAktivieren->setEnabled(hasNote());
    // hasNote comes first in the condition, so the done mark is not read from an empty or closed
    // table.
    InfoAktivieren->setText(hasNote() && erledigt() == 1 ? QStringLiteral("Info reaktivieren")
                                                         : QStringLiteral("Info erledigen"));
}

void InfoPage::ButtonInfoDeleteClick() {
    if (!ButtonInfoDelete->isEnabled() || !hasNote())
        return;
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = QStringLiteral("Möchten Sie diese Info wirklich löschen?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // The second question appears only after Yes to the first, and the note is deleted only when
    // both are confirmed. The beforeDelete handler from InfoRules then still runs its right check.
    if (ui::dialogs().message(r) == ui::DialogResult::Yes && ui::frageNochmal())
        notes().deleteRecord();
}

}  // namespace vx::addresses
