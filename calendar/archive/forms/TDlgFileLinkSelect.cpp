/*
 * Shows one text per row and lets the user pick exactly one by button or double click. The
 * constructor fills the table in the order of the texts and selects the first row. The caller runs
 * the dialog and, after Ok, uses chosen() as an index into its own list.
 */
#include "calendar/archive/forms/TDlgFileLinkSelect.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::calendar {

TDlgFileLinkSelect::TDlgFileLinkSelect(const QStringList& texts, QWidget* parent)
    : Form(QStringLiteral("TDlgFileLinkSelect"), parent) {
    setHelpCode(85200);
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    auto* column = new QVBoxLayout(this);
    PanelHeadline = new QLabel(QStringLiteral("Wählen Sie eine Verknüpfung aus!"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    column->addWidget(PanelHeadline);
    DBGrid = new QTableWidget(int(texts.size()), 1, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Verknüpfung")});
    DBGrid->setColumnWidth(0, 300);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->verticalHeader()->hide();
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is not switched on for the table, so row i stays texts[i] for as long as the dialog
    // lives.
    for (int i = 0; i < int(texts.size()); ++i)
        DBGrid->setItem(i, 0, new QTableWidgetItem(texts[i]));
    // With a first row selected, the default button gives a usable answer at once. An empty list
    // has no current cell, and chosen() then returns -1.
    if (!texts.isEmpty())
        DBGrid->setCurrentCell(0, 0);
    column->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    ButtonGeheZu = new QPushButton(QStringLiteral("Gehe zu ..."), this);
    ButtonGeheZu->setObjectName(QStringLiteral("ButtonGeheZu"));
    ButtonGeheZu->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonGeheZu);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);
    resize(340, 260);
    connect(ButtonGeheZu, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
    // A double click means the same as the default button: the click has already made its row the
    // current one.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this,
            [this] { setModalResult(ui::DialogResult::Ok); });
}

TDlgFileLinkSelect::~TDlgFileLinkSelect() = default;

// The caller has to check for -1 before using the row as an index, since Ok can be pressed on an
// empty table too.
int TDlgFileLinkSelect::chosen() const {
    return DBGrid->currentRow();
}

}  // namespace vx::calendar
