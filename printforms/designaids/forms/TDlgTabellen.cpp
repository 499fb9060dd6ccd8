/*
 * Lets the user pick a table and then one of its fields, and returns the choice as a value. The
 * rows of the table list match the positions in tables_, while each field row carries its own
 * index into fields_ and may therefore be reordered. Selecting a table starts a short timer whose
 * handler fills the field list; a table preset through TableNumber is loaded directly when the
 * dialog is shown. Taking a field or an extra field stores the choice in wahl_ before the dialog
 * ends with Ok.
 */
#include "printforms/designaids/forms/TDlgTabellen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/protocol/FieldProtocol.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/forms/TFormExtraFelder.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using vx::ui::named;

}  // namespace

TDlgTabellen::TDlgTabellen(TDatenModul& dm, vx::printforms::ModuleTables modules, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgTabellen"), parent), dm_(dm) {
    // The picker for extra fields is reached through this function, which ButtonExtraClick tests
    // before calling; the default uses extraFeldWaehlen.
    chooseExtraField = [this](int tableNumber) { return extraFeldWaehlen(tableNumber, this); };
    setWindowTitle(QStringLiteral(" Feldauswahl"));
    setHelpCode(89700);
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    ListBoxTables = named(new QListWidget(this), "ListBoxTables");
    ListBoxTables->setMinimumWidth(190);
    ListViewFields = named(new QTreeWidget(this), "ListViewFields");
    ListViewFields->setRootIsDecorated(false);
    ListViewFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewFields->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Typ"), QStringLiteral("Länge")});
    ListViewFields->setColumnWidth(0, 150);
    ListViewFields->setColumnWidth(1, 70);
    ListViewFields->setColumnWidth(2, 50);
    ListViewFields->header()->setStretchLastSection(false);
    ListViewFields->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lists->addWidget(ListBoxTables, 2);
    lists->addWidget(ListViewFields, 3);
    top->addLayout(lists, 1);
    LabelHilfe = named(new QLabel(this), "LabelHilfe");
    LabelHilfe->setWordWrap(true);
    top->addWidget(LabelHilfe);
    auto* buttons = new QHBoxLayout;
    ButtonSort = named(new QPushButton(QStringLiteral("A-Z"), this), "ButtonSort");
    ButtonSort->setToolTip(QStringLiteral("Felder alphabetisch sortieren"));
    ButtonExtra = named(new QPushButton(QStringLiteral("Extra-Felder"), this), "ButtonExtra");
    ButtonExtra->setToolTip(QStringLiteral("Extra-Felder zur gewählten Tabelle anzeigen"));
    ButtonTake = named(new QPushButton(QStringLiteral("&Übernehmen"), this), "ButtonTake");
    ButtonTake->setToolTip(QStringLiteral("[F2]"));
    ButtonTake->setEnabled(false);
    ButtonCancel = named(new QPushButton(QStringLiteral("Abbrechen"), this), "ButtonCancel");
    buttons->addWidget(ButtonSort);
    buttons->addWidget(ButtonExtra);
    buttons->addStretch();
    buttons->addWidget(ButtonTake);
    buttons->addWidget(ButtonCancel);
    top->addLayout(buttons);
    TimerLoadFields = named(new QTimer(this), "TimerLoadFields");
    // The timer would repeat; its handler stops it, so one selection leads to one load.
    TimerLoadFields->setInterval(400);

    connect(ListBoxTables, &QListWidget::currentRowChanged, this, [this] { tableClicked(); });
    connect(TimerLoadFields, &QTimer::timeout, this, [this] { TimerLoadFieldsTimer(); });
    // Only a current field can be taken. While the list is being rebuilt, loading_ keeps the
    // button off despite passing changes of the current item.
    connect(ListViewFields, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ButtonTake->setEnabled(item && !loading_); });
    connect(ListViewFields, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonTakeClick(); });
    vx::ui::connectGuarded(ButtonTake, &QPushButton::clicked, this, [this] { ButtonTakeClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(ButtonSort, &QPushButton::clicked, this, [this] { ButtonSortClick(); });
    vx::ui::connectGuarded(ButtonExtra, &QPushButton::clicked, this,
                           [this] { ButtonExtraClick(); });

    // Both lists are filled in the same order and must stay so, because a row number is used
    // directly as an index into tables_.
    tables_ = vx::printforms::ChooserTables(dm_, modules);
    for (const vx::printforms::ChooserTable& t : tables_)
        ListBoxTables->addItem(t.text);
    // The row signal is already connected, so selection and timer are put back to a defined start
    // after filling; formShow relies on selected_ being -1.
    ListBoxTables->setCurrentRow(-1);
    selected_ = -1;
    TimerLoadFields->stop();
    LabelHilfe->setText(
        QStringLiteral("In der Liste der Felder können Sie durch Texteingabe "
                       "springen, sofern ein Eintrag ausgewählt ist."));
    resize(560, 460);
    setMinimumSize(560, 460);
    // Equal minimum and maximum width leave just the height adjustable.
    setMaximumWidth(560);
}

// Returns the name picked, or an empty string if the table number is no record kind or the table
// of extra-field links is absent.
QString TDlgTabellen::extraFeldWaehlen(int tableNumber, QWidget* parent) {
    // A table number is the record kind of its records; the picker shows the kind's
    // definitions, which are kept under the kind-wide link.
    constexpr int kKindWide = -10000;
    if (!vx::core::isProtocolKind(tableNumber) || !dm_.TExtraFelderLink)
        return {};
    vx::core::RecordContext kind;
    kind.kind = vx::core::storedProtocolKind(tableNumber);
    kind.mandantId = vx::core::recordContextClient(tableNumber);
    kind.linkId = kKindWide;
    // ChooseExtraFeld is not told the kind in its arguments, so the context has to be captured
    // before it opens.
    vx::shell::CaptureExtraFieldContext(kind, true,
                                        vx::shell::DatensatzArtName(kind.kind, true).toUpper());
    return ChooseExtraFeld(true, *dm_.TExtraFelderLink, dm_.TBenutzerLink, parent);
}

std::optional<TDlgTabellen::Wahl> TDlgTabellen::Waehlen(TDatenModul& dm, int tableNumber,
                                                        vx::printforms::ModuleTables modules,
                                                        QWidget* parent) {
    TDlgTabellen dlg(dm, std::move(modules), parent);
    // Set before the dialog runs, because formShow reads it to preselect the table.
    dlg.TableNumber = tableNumber;
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.wahl();
}

// Offers the central module's tables alone, since no `modules` function is passed on. Cancelling
// gives an empty string.
QString TDlgTabellen::FeldReferenz(TDatenModul& dm, int tableNumber, QWidget* parent) {
    const std::optional<Wahl> w = Waehlen(dm, tableNumber, {}, parent);
    return w ? w->reference() : QString();
}

void TDlgTabellen::formShow() {
    const TDatenModulIni* ini = DatenModulIni();
    // The button also stays hidden when no settings object exists.
    ButtonExtra->setVisible(ini && ini->System.ExtraFelder);
    // A selection already made is kept when the dialog is shown again, and a number below 1 means
    // that no table is preset.
    if (selected_ >= 0 || TableNumber < 1)
        return;
    for (size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].number != TableNumber)
            continue;
        // With the signal blocked tableClicked does not run, so selected_ is set by hand and the
        // fields are loaded at once instead of after the 400 ms delay.
        const QSignalBlocker block(ListBoxTables);
        ListBoxTables->setCurrentRow(int(i));
        selected_ = int(i);
        TimerLoadFieldsTimer();
        return;
    }
}

// Gives null when no row is selected, so callers have to test the result.
const vx::printforms::ChooserTable* TDlgTabellen::selectedTable() const {
    return selected_ >= 0 && selected_ < int(tables_.size()) ? &tables_[size_t(selected_)]
                                                             : nullptr;
}

void TDlgTabellen::tableClicked() {
    // Becomes -1 if the list has no current row; the load then just empties the field list.
    selected_ = ListBoxTables->currentRow();
    // Moving through the list with the keys loads only the table the selection rests on.
    TimerLoadFields->start();
}

// Refills the field list from the selected table. The loading_ flag rejects a nested call and must
// be reset at the end, or no later load would run.
void TDlgTabellen::TimerLoadFieldsTimer() {
    if (loading_)
        return;
    TimerLoadFields->stop();
    const vx::printforms::ChooserTable* table = selectedTable();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    loading_ = true;
    ListViewFields->clear();
    // Sorting by the widget stays off so that the fields appear in the order ChooserFields
    // delivers.
    ListViewFields->setSortingEnabled(false);
    fields_.clear();
    if (table)
        fields_ = vx::printforms::ChooserFields(*table->table, table->number,
                                                vx::core::switches().EditionAuftrag);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const vx::printforms::ChooserField& f = fields_[i];
        auto* item = new QTreeWidgetItem(ListViewFields, {f.name, f.type, QString::number(f.size)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // The index into fields_ travels with the item, so a row still finds its field after
        // ButtonSortClick has moved it.
        item->setData(0, Qt::UserRole, int(i));
    }
    ListViewFields->setCurrentItem(nullptr);
    ButtonTake->setEnabled(false);
    // The fresh list is in the table's own order again, so sorting is offered anew.
    ButtonSort->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    loading_ = false;
}

// Reached by button, double click, F2 and Enter, so it checks the conditions itself and does
// nothing if one is not met.
void TDlgTabellen::ButtonTakeClick() {
    const vx::printforms::ChooserTable* table = selectedTable();
    QTreeWidgetItem* item = ListViewFields->currentItem();
    if (!table || !item || !ButtonTake->isEnabled())
        return;
    // Looked up through the stored index, not the row number, which differs once the list is
    // sorted.
    const vx::printforms::ChooserField& f = fields_[size_t(item->data(0, Qt::UserRole).toInt())];
    wahl_ = {table->number, f.name, f.calculated, f.type == u"Memo"};
    TableNumber = table->number;
    setModalResult(vx::ui::DialogResult::Ok);
}

void TDlgTabellen::ButtonSortClick() {
    // By name without regard to case, as the list of the table's own order reads.
    QList<QTreeWidgetItem*> items;
    // Taking an item out hands it to the caller without deleting it; the items have to go back
    // into the tree below or they would leak.
    while (ListViewFields->topLevelItemCount() > 0)
        items << ListViewFields->takeTopLevelItem(0);
    // Names that differ only in case count as equal and keep their previous order.
    std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    ListViewFields->addTopLevelItems(items);
    // A second sort would change nothing; the next load enables the button again.
    ButtonSort->setEnabled(false);
}

// Needs a selected table but no selected field. An empty name, as after a cancelled pick, leaves
// the dialog open.
void TDlgTabellen::ButtonExtraClick() {
    const vx::printforms::ChooserTable* table = selectedTable();
    if (!table)
        return;
    TableNumber = table->number;
    const QString name = chooseExtraField ? chooseExtraField(table->number) : QString();
    if (name.isEmpty())
        return;
    // The leading # marks an extra field, so the name "Farbe" is returned as "#Farbe"; it counts
    // neither as calculated nor as a memo.
    wahl_ = {table->number, u'#' + name, false, false};
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgTabellen::formKeyDown(QKeyEvent& event) {
    // Enter on the number pad arrives with the keypad modifier, so that one is accepted like no
    // modifier at all.
    const bool plain =
        event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
    if (event.key() == Qt::Key_F2 && plain) {
        // F2 is used up even when nothing can be taken.
        if (ButtonTake->isEnabled())
            ButtonTakeClick();
        return true;
    }
    // Enter takes the field only while the field list has the focus; elsewhere the key is reported
    // as not handled.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && plain &&
        ListViewFields->hasFocus() && ListViewFields->currentItem()) {
        ButtonTakeClick();
        return true;
    }
    return false;
}
