/*
 * Shows today's attendance rows in a four-column grid that can be refreshed by a button.
 * ZeigeAnmeldungen creates the dialog, fills it and opens it only if there are rows. FillGrid
 * appends below the rows counted in zeilen_, so a refresh has to empty the grid and reset that
 * count first. The delegate takes a row's colour from its text in the "bis" column, which ties it
 * to the column order.
 */
#include "worktime/clock/forms/TDlgAnmeldung.h"

#include "core/tools/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "worktime/clock/AnmeldeListe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

// Used for the cells and for the grid's base colour, so the area below the last row matches.
const QColor kInfoBk(0xff, 0xff, 0xe1);

// Present rows green, gone rows red; the name left, the times right.
class AnmeldungDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Each cell looks at column 2 of its own row, so the whole row changes colour once an end
        // time is there.
        const bool offen = index.sibling(index.row(), 2).data().toString().isEmpty();
        option->palette.setColor(QPalette::Text, offen ? Qt::darkGreen : Qt::red);
        option->backgroundBrush = kInfoBk;
        option->displayAlignment =
            (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
    }
};

}  // namespace

// Builds the window only; the rows come from a separate FillGrid call.
TDlgAnmeldung::TDlgAnmeldung(TDatenModulArbeitszeit& az, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgAnmeldung"), parent), az_(az) {
    setWindowTitle(QStringLiteral(" Wer ist angemeldet?"));
    setHelpCode(80600);
    resize(420, 300);
    setMinimumSize(420, 300);
    auto* v = new QVBoxLayout(this);
    StringGrid = new QTableWidget(1, 4, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("von"),
                                           QStringLiteral("bis"), QStringLiteral("Zeit")});
    StringGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: gray; color: white; }"));
    StringGrid->verticalHeader()->hide();
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setItemDelegate(new AnmeldungDelegate(StringGrid));
    QPalette p = StringGrid->palette();
    p.setColor(QPalette::Base, kInfoBk);
    StringGrid->setPalette(p);
    v->addWidget(StringGrid);
    auto* buttons = new QHBoxLayout;
    ButtonRefresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    ButtonRefresh->setObjectName(QStringLiteral("ButtonRefresh"));
    ButtonClose = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addStretch();
    buttons->addWidget(ButtonRefresh);
    buttons->addWidget(ButtonClose);
    v->addLayout(buttons);
    ui::connectGuarded(ButtonRefresh, &QPushButton::clicked, this, [this] {
        // Clearing the cells, shrinking to one row and resetting the count must all come before
        // FillGrid, or the new rows would follow the old ones.
        StringGrid->clearContents();
        StringGrid->setRowCount(1);
        zeilen_ = 0;
        FillGrid();
    });
    ui::connectGuarded(ButtonClose, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    // The viewport is watched rather than the grid, because its width is what the columns share
    // and it also changes when a scroll bar appears.
    StringGrid->viewport()->installEventFilter(this);
    StringGrid->setWordWrap(false);
    sizeColumns();
}

bool TDlgAnmeldung::FillGrid() {
    // The day is asked for on each call, so a refresh after midnight lists the new day.
    const QList<AnmeldeZeile> rows = AnmeldeZeilen(az_, core::Clock::today());
    for (const AnmeldeZeile& z : rows) {
        ++zeilen_;
        // The grid starts with one row and only grows here: the first record uses that row, the
        // second raises the count to 2.
        if (StringGrid->rowCount() < zeilen_)
            StringGrid->setRowCount(zeilen_);
        const int r = zeilen_ - 1;
        int c = 0;
        // The order must match the headers. The grid takes ownership of the items.
        for (const QString& text : {z.name, z.von, z.bis, z.zeit})
            StringGrid->setItem(r, c++, new QTableWidgetItem(text));
    }
    return !rows.isEmpty();
}

bool TDlgAnmeldung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return ui::Form::eventFilter(watched, event);
}

// "von" a sixth of "Name", "bis" and "Zeit" as wide as "von": the name takes two thirds.
void TDlgAnmeldung::sizeColumns() {
    // A width of 420 gives 280 for the name and 46 for each time, 418 together. Integer division
    // rounds down, so the columns never exceed the viewport.
    const int name = StringGrid->viewport()->width() * 2 / 3;
    const int von = name / 6;
    StringGrid->setColumnWidth(0, name);
    for (int c = 1; c <= 3; ++c)
        StringGrid->setColumnWidth(c, von);
}

void ZeigeAnmeldungen(TDatenModulArbeitszeit& az, QWidget* origin) {
    TDlgAnmeldung dlg(az, origin);
    // Filled before it is shown, so an empty day brings only the message. A later refresh that
    // finds nothing leaves the open dialog with one blank row.
    if (!dlg.FillGrid()) {
        ui::showInformation(QStringLiteral("Heute war kein Mitarbeiter angemeldet!"));
        return;
    }
    ui::runModal(dlg);
}

}  // namespace vx::worktime
