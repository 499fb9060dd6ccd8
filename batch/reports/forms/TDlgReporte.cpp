/*
 * Shows one report and lets the user print, export or shorten it. formShow() defers Build(), which
 * has the source make report_ and then has fill() copy it into the tree. Printing and export read
 * report_, not the tree, so a deletion has to change both. The tree's items stand in the order of
 * report_.rows, and the index of one is the index of the other. The mode decides on extras: 1
 * prints the date, 2 offers the delete button, 3 shows the progress bar.
 */
#include "batch/reports/forms/TDlgReporte.h"

#include "batch/forms/ListViewDelegate.h"
#include "batch/reports/ReportCsv.h"
#include "core/tools/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx::batch::reports {

namespace {

constexpr int kHelpCode = 88900;

// Gives the horizontal part only; fill() adds the vertical centring for the rows.
Qt::Alignment alignmentOf(ReportAlign a) {
    switch (a) {
        case ReportAlign::Right:
            return Qt::AlignRight;
        case ReportAlign::Center:
            return Qt::AlignHCenter;
        case ReportAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The hourglass for a scope.
struct Hourglass {
    // Qt stacks override cursors, so each set needs its restore. The destructor does it on early
    // returns and exceptions too, and forbidding copies keeps the pairs matched.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

// Only builds the widgets, which Qt deletes with their parents. The report itself is not made
// here, so a slow builder does not hold up the construction.
TDlgReporte::TDlgReporte(int mode, ReportQuelle quelle, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgReporte"), parent), mode_(mode), quelle_(std::move(quelle)) {
    setWindowTitle(QStringLiteral(" Reporte"));
    setHelpCode(kHelpCode);
    setKeyPreview(true);
    setSizeGripEnabled(true);
    resize(742, 376);
    setMinimumHeight(300);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    ButtonPrint = toolButton(top, "ButtonPrint", QStringLiteral("Drucken"),
                             QStringLiteral("Bericht drucken [F9]"));
    ButtonExport = toolButton(top, "ButtonExport", QStringLiteral("Export"),
                              QStringLiteral("Bericht exportieren"));
    ButtonZeilenlineal = toolButton(top, "ButtonZeilenlineal", QStringLiteral("Lineal"),
                                    QStringLiteral("Zeilenlineal ein/aus [F3]"));
    ButtonZeilenlineal->setCheckable(true);
    ButtonDelete = toolButton(top, "ButtonDelete", QStringLiteral("Entfernen"),
                              QStringLiteral("Eintrag aus Liste entfernen [Strg+Entf]"));
    // Hidden until showDeleteButton() finds the ruler switched on in mode 2.
    ButtonDelete->hide();
    ButtonRepaint = toolButton(top, "ButtonRepaint", QStringLiteral("Neuzeichnen"),
                               QStringLiteral("Neuzeichnen"));
    for (QToolButton* b :
         {ButtonPrint, ButtonExport, ButtonZeilenlineal, ButtonDelete, ButtonRepaint})
        bar->addWidget(b);
    bar->addStretch();
    ButtonOK = new QPushButton(QStringLiteral("OK"), top);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    bar->addWidget(ButtonOK);
    layout->addWidget(top);

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks do nothing, which leaves the rows in report order, as ButtonDeleteClick()
    // needs.
    ListView->header()->setSectionsClickable(false);
    // setItemDelegate does not take ownership; the parent given here deletes the delegate.
    delegate_ = new ListViewDelegate(ListView);
    ListView->setItemDelegate(delegate_);
    layout->addWidget(ListView, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    layout->addWidget(ProgressBar);

    ui::connectGuarded(ButtonPrint, &QToolButton::clicked, this, &TDlgReporte::ButtonPrintClick);
    ui::connectGuarded(ButtonExport, &QToolButton::clicked, this, &TDlgReporte::ButtonExportClick);
    ui::connectGuarded(ButtonZeilenlineal, &QToolButton::clicked, this,
                       &TDlgReporte::ButtonZeilenlinealClick);
    ui::connectGuarded(ButtonDelete, &QToolButton::clicked, this, &TDlgReporte::ButtonDeleteClick);
    ui::connectGuarded(ButtonRepaint, &QToolButton::clicked, this,
                       &TDlgReporte::ButtonRepaintClick);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, &TDlgReporte::ButtonOKClick);
}

TDlgReporte::~TDlgReporte() = default;

// With `this` as the context the timer call is dropped if the dialog is destroyed first. A second
// show before it fires queues another call, which Build() ignores.
void TDlgReporte::formShow() {
    if (built_)
        return;
    startPending_ = true;
    // Built once the window is up, so that the progress shows while it is built.
    QTimer::singleShot(0, this, [this] { Build(); });
}

void TDlgReporte::Build() {
    if (built_)
        return;
    startPending_ = false;
    // Set before the work starts, because the progress lets events run in between and one of them
    // could otherwise start a second build.
    built_ = true;
    Hourglass hourglass;
    if (mode_ == 3)
        ProgressBar->show();
    // The counts are 64 bits wide and the bar takes int, so both are capped. Events run at each
    // 64th position, a compromise between a live window and reading speed; user input is held
    // back, so no click can reach a half-built report.
    const ReportProgress progress = [this](qint64 position, qint64 maximum) {
        ProgressBar->setMaximum(int(std::min<qint64>(maximum, INT_MAX)));
        ProgressBar->setValue(int(std::min<qint64>(position, INT_MAX)));
        if (position % 64 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Without a builder report_ stays empty, and the title set in the constructor remains.
    if (quelle_.build)
        report_ = quelle_.build(progress);
    ProgressBar->hide();
    if (!report_.caption.isEmpty())
        setWindowTitle(report_.caption);
    fill();
}

// Can be repeated, as it clears the rows first. The column count is set before the captions, so
// the header matches the report.
void TDlgReporte::fill() {
    ListView->clear();
    ListView->setColumnCount(int(report_.columns.size()));
    QStringList captions;
    for (const ReportColumn& c : report_.columns)
        captions << c.caption;
    ListView->setHeaderLabels(captions);
    for (int c = 0; c < int(report_.columns.size()); ++c) {
        ListView->setColumnWidth(c, report_.columns[std::size_t(c)].width);
        ListView->headerItem()->setTextAlignment(
            c, alignmentOf(report_.columns[std::size_t(c)].align));
    }
    for (std::size_t r = 0; r < report_.rows.size(); ++r) {
        QStringList cells;
        for (std::size_t c = 0; c < report_.columns.size(); ++c)
            cells << report_.text(r, c);
        // Giving the tree as parent appends the item at the end, which keeps item and row indexes
        // equal. The cell texts go in with their markers.
        auto* item = new QTreeWidgetItem(ListView, cells);
        for (int c = 0; c < int(report_.columns.size()); ++c)
            item->setTextAlignment(
                c, alignmentOf(c == 0 ? ReportAlign::Left : report_.columns[std::size_t(c)].align) |
                       Qt::AlignVCenter);
    }
}

void TDlgReporte::ButtonPrintClick() {
    // A null device ends the click without a message here, as the lookup has either told the
    // reason or found the engine busy.
    print::PrintDevice* device = quelle_.device ? quelle_.device() : nullptr;
    if (!device)
        return;
    ReportPrintOptions o;
    o.druckdatum = mode_ == 1;
    o.jetzt = core::Clock::now();
    // PrintReport shows its own errors, so success alone is announced here.
    if (PrintReport(report_, *device, o))
        ui::showInformation(QStringLiteral("Report gedruckt!"));
}

void TDlgReporte::ButtonExportClick() {
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Bericht exportieren ...");
    request.folder = quelle_.exportFolder;
    request.filter = QStringLiteral("Textdateien (*.csv)");
    request.profile = QStringLiteral("csv");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty())
        return;
    QString path = chosen.first();
    // A name without an extension gets one, "liste" becoming "liste.csv"; "liste.txt" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    bool written = false;
    {
        Hourglass hourglass;
        written = WriteCsv(report_, path);
    }
    if (written)
        ui::showInformation(QStringLiteral("Bericht exportiert!"));
}

void TDlgReporte::showDeleteButton() {
    ButtonDelete->setVisible(ButtonZeilenlineal->isChecked() && mode_ == 2);
}

// Expects the button to have its new state already: a click toggles it beforehand, and the F3
// branch does so by hand.
void TDlgReporte::ButtonZeilenlinealClick() {
    delegate_->setRuler(ButtonZeilenlineal->isChecked());
    showDeleteButton();
    ListView->viewport()->update();
}

void TDlgReporte::ButtonDeleteClick() {
    // The current item can be unselected, and such a row must not be removed.
    QTreeWidgetItem* current = ListView->currentItem();
    if (!current || !current->isSelected())
        return;
    const int index = ListView->indexOfTopLevelItem(current);
    if (index < 0 || std::size_t(index) >= report_.rows.size())
        return;
    // Row and item go together under one index, so that the next print or export matches the list.
    report_.rows.erase(report_.rows.begin() + index);
    delete ListView->takeTopLevelItem(index);
    const int count = ListView->topLevelItemCount();
    if (count == 0)
        return;
    // The row that moved up is selected, or the new last one: deleting index 1 of 5 selects index
    // 1, deleting index 4 selects index 3. Repeated deletions thus work without a new click.
    QTreeWidgetItem* next = ListView->topLevelItem(std::min(index, count - 1));
    ListView->setCurrentItem(next);
    next->setSelected(true);
}

void TDlgReporte::ButtonRepaintClick() {
    ListView->viewport()->update();
}

void TDlgReporte::ButtonOKClick() {
    setModalResult(ui::DialogResult::Ok);
}

// Returns true for a key it has handled. Combinations with Alt are left alone, F3 and F9 count
// without Ctrl, and Delete counts with it.
bool TDlgReporte::formKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::AltModifier)
        return false;
    if (!(m & Qt::ControlModifier)) {
        if (event.key() == Qt::Key_F3) {
            // setChecked() does not emit clicked, so the handler is called directly. For F9,
            // click() emits the signal and takes the same connection as the mouse.
            ButtonZeilenlineal->setChecked(!ButtonZeilenlineal->isChecked());
            ButtonZeilenlinealClick();
            return true;
        }
        if (event.key() == Qt::Key_F9) {
            ButtonPrint->click();
            return true;
        }
        return false;
    }
    // In every mode, although the button shows only for the reference list.
    if (event.key() == Qt::Key_Delete) {
        ButtonDeleteClick();
        return true;
    }
    return false;
}

}  // namespace vx::batch::reports
