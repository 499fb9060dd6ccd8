/*
 * Builds the modal window that shows a batch job and links it with the runner in both directions.
 * The constructor creates the controls, registers the window as the runner's display and hands
 * over the function that shows it modally. Clicks, the close timer and window events then go to
 * the runner, which answers through the display callbacks that change the controls. withLog_ and
 * listLayout_ together decide the window's height and which of the two lists is up. The runner
 * refers to this window until the destructor detaches it.
 */
#include "batch/forms/TDlgProgress.h"

#include "batch/forms/ListViewDelegate.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace vx::batch {

namespace {

constexpr int kListTop = 108;
constexpr int kListHeight = 212;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonsFromBottom = 38;
constexpr int kCloseDelayMs = 100;

template <class W>
W* makeChild(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

Qt::Alignment alignmentOf(ListColumn::Align a) {
    switch (a) {
        case ListColumn::Align::Right:
            return Qt::AlignRight;
        case ListColumn::Align::Center:
            return Qt::AlignHCenter;
        case ListColumn::Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

TDlgProgress::TDlgProgress(BatchRunner& runner, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgProgress"), parent), runner_(runner) {
    setWindowTitle(QLatin1Char(' ') + QGuiApplication::applicationDisplayName());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window is still hidden, so Qt holds back the resize event; otherwise placeBottom would
    // run before the controls it moves exist.
    setFixedSize(kWidth, kNormalHeight);

    PanelHeadline = makeChild<QLabel>(this, "PanelHeadline");
    PanelHeadline->setGeometry(0, 0, kWidth, 28);
    PanelHeadline->setAlignment(Qt::AlignCenter);
    PanelHeadline->setAutoFillBackground(true);
    PanelHeadline->setStyleSheet(QStringLiteral(
        "QLabel { background: grey; color: white; font-weight: bold; font-size: 13px; }"));
    PanelHeadline->setText(QStringLiteral("-- Aktion --"));

    Bevel1 = makeChild<QFrame>(this, "Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(8, 36, kWidth - 16, 64);

    ProgressBar = makeChild<QProgressBar>(this, "ProgressBar");
    ProgressBar->setGeometry(16, 44, kWidth - 32, 18);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);

    LabelDauer = makeChild<QLabel>(this, "LabelDauer");
    LabelDauer->setGeometry(16, 70, 120, 18);
    LabelProzent = makeChild<QLabel>(this, "LabelProzent");
    LabelProzent->setGeometry(kWidth / 2 - 60, 70, 120, 18);
    LabelProzent->setAlignment(Qt::AlignCenter);
    LabelDruckZeile = makeChild<QLabel>(this, "LabelDruckZeile");
    LabelDruckZeile->setGeometry(kWidth / 2 + 64, 70, 100, 18);
    LabelRest = makeChild<QLabel>(this, "LabelRest");
    LabelRest->setGeometry(kWidth - 16 - 120, 70, 120, 18);
    LabelRest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    ListBox = makeChild<QListWidget>(this, "ListBox");
    ListBox->setGeometry(8, kListTop, kWidth - 16, kListHeight);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->hide();

    ListView = makeChild<QTreeWidget>(this, "ListView");
    ListView->setGeometry(ListBox->geometry());
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->setSectionsClickable(false);
    ListView->setItemDelegate(new ListViewDelegate(ListView));
    ListView->hide();

    ButtonSave = makeChild<QToolButton>(this, "ButtonSave");
    ButtonSave->setAutoRaise(true);
    ButtonSave->setText(QStringLiteral("…"));
    ButtonSave->setToolTip(QStringLiteral("Report in Datei speichern"));
    ButtonSave->hide();

    ButtonOK = makeChild<QPushButton>(this, "ButtonOK");
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->hide();
    ButtonAbbrechen = makeChild<QPushButton>(this, "ButtonAbbrechen");
    ButtonAbbrechen->setText(QStringLiteral("Abbrechen"));
    // Push buttons in a dialog are auto-default, so without this Enter could abort the job.
    ButtonAbbrechen->setAutoDefault(false);

    Timer1 = makeChild<QTimer>(this, "Timer1");
    Timer1->setInterval(kCloseDelayMs);
    Timer1->setSingleShot(true);

    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           &TDlgProgress::ButtonAbbrechenClick);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, &TDlgProgress::ButtonOKClick);
    vx::ui::connectGuarded(ButtonSave, &QToolButton::clicked, this, &TDlgProgress::ButtonSaveClick);
    vx::ui::connectGuarded(Timer1, &QTimer::timeout, this, &TDlgProgress::Timer1Timer);

    // ArrangeLog returns early when nothing changes, so the flag is first set to the opposite. The
    // call then really shrinks the window to 366 - 212 - 8 = 146 and places the buttons.
    withLog_ = true;
    ArrangeLog(false);
    runner_.setDisplay(this);
    runner_.setModalHost([this](BatchRunner&) { return ui::runModal(*this); });
}

// Takes the wait cursor off the application if a job left it on, then detaches the runner, which
// would otherwise call into a destroyed window.
TDlgProgress::~TDlgProgress() {
    busyChanged(false);
    runner_.setDisplay(nullptr);
    runner_.setModalHost(nullptr);
}

void TDlgProgress::formShow() {
    queueActivation();
}

void TDlgProgress::queueActivation() {
    // Started after show() returned, so that the window is up before the job runs.
    QMetaObject::invokeMethod(this, &TDlgProgress::FormActivate, Qt::QueuedConnection);
}

// Runs from the event queue, so the window may have been hidden since the call was queued; the job
// is then not started.
void TDlgProgress::FormActivate() {
    if (isVisible())
        runner_.Activate();
}

void TDlgProgress::ButtonAbbrechenClick() {
    runner_.Abort();
}

void TDlgProgress::ButtonOKClick() {
    runner_.Acknowledge();
}

void TDlgProgress::ButtonSaveClick() {
    runner_.SaveLog();
}

void TDlgProgress::Timer1Timer() {
    Timer1->stop();
    runner_.TimerFired();
}

bool TDlgProgress::canClose() {
    return runner_.CloseQuery();
}

void TDlgProgress::formClose() {
    runner_.Closed();
}

// QDialog sends Esc here. The base version is not called, since it would end the dialog; with the
// abort button hidden or disabled the key does nothing.
void TDlgProgress::reject() {
    // Esc is the abort button, never a close.
    if (ButtonAbbrechen->isVisible() && ButtonAbbrechen->isEnabled())
        ButtonAbbrechenClick();
}

// The event is ignored so that Qt does not close the window itself; the dialog ends with Cancel
// through done() instead.
void TDlgProgress::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isVisible())
        done(int(ui::DialogResult::Cancel));
}

// A job can be pending while the window is already up and no show event comes; becoming active
// then queues the start. StartPending keeps ordinary window switching from doing so.
void TDlgProgress::changeEvent(QEvent* event) {
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && runner_.StartPending())
        queueActivation();
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // The runner stands for the whole program: minimising it minimises every window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && !w->isMinimized())
                w->showMinimized();
    }
}

void TDlgProgress::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    placeBottom();
}

// Places what depends on the window's height. At 366 the buttons sit at y 328 and the list is 328
// - 8 - 108 = 212 high, the value of kListHeight; at 146 they sit at 108, and the list's -8 is
// raised to 0.
void TDlgProgress::placeBottom() {
    const int y = height() - kButtonsFromBottom;
    ButtonOK->setGeometry(kWidth - 8 - kButtonWidth, y, kButtonWidth, kButtonHeight);
    // With a log the abort button takes the OK button's place at x 496, which works because
    // buttonsChanged shows one of the two at a time. Without a log it stands near the middle, at
    // (592 - 88 - 6) / 2 = 249.
    const int abortX = withLog_ ? ButtonOK->x() : (kWidth - kButtonWidth - 6) / 2;
    ButtonAbbrechen->setGeometry(abortX, y, kButtonWidth, kButtonHeight);
    ButtonSave->setGeometry(8, y, kButtonHeight, kButtonHeight);
    const int listHeight = qMax(0, y - 8 - kListTop);
    ListBox->setGeometry(8, kListTop, kWidth - 16, listHeight);
    ListView->setGeometry(ListBox->geometry());
}

// Switches between the tall and the short window. While ListView is up the user may have made the
// window taller, so a greater height is kept; otherwise the size is fixed.
void TDlgProgress::ArrangeLog(bool withLog) {
    if (withLog == withLog_)
        return;
    withLog_ = withLog;
    const int h = withLog ? kNormalHeight : kNormalHeight - kListHeight - 8;
    if (listLayout_)
        resize(kWidth, qMax(h, height()));
    else
        setFixedSize(kWidth, h);
    // A hidden window gets its resize event only when shown, so the controls are placed here as
    // well.
    placeBottom();
}

void TDlgProgress::headlineChanged(const QString& text) {
    PanelHeadline->setText(text);
    PanelHeadline->repaint();
}

void TDlgProgress::captionChanged(const QString& text) {
    setWindowTitle(text);
}

// A range of 0 to 0 would make QProgressBar show its busy animation, so a maximum of 0 becomes the
// range 0 to 1 with the value 0.
void TDlgProgress::progressChanged(int position, int maximum) {
    ProgressBar->setRange(0, qMax(1, maximum));
    ProgressBar->setValue(maximum == 0 ? 0 : position);
}

void TDlgProgress::labelsChanged(const ProgressLabels& labels) {
    if (labels.dauer)
        LabelDauer->setText(*labels.dauer);
    if (labels.prozent)
        LabelProzent->setText(*labels.prozent);
    // While a print runs, the print engine may own this label.
    if (labels.rest)
        LabelRest->setText(*labels.rest);
}

void TDlgProgress::clearLabels() {
    for (QLabel* l : {LabelDauer, LabelProzent, LabelRest, LabelDruckZeile})
        l->clear();
}

// Starts an empty log. ListView takes precedence: while it is up, ListBox stays hidden and the
// window tall even when no log is asked for.
void TDlgProgress::logLayoutChanged(bool withLog) {
    ListBox->clear();
    ListBox->setVisible(withLog && !listLayout_);
    ArrangeLog(withLog || listLayout_);
}

// Brings the log into view if the window was laid out without one. isVisibleTo is asked because
// isVisible is false for every control until the window itself is shown.
void TDlgProgress::lineAppended(const QString& line) {
    if (!ListBox->isVisibleTo(this) && !listLayout_) {
        ListBox->show();
        ArrangeLog(true);
    }
    ListBox->addItem(line);
    ListBox->setCurrentRow(ListBox->count() - 1);
    ListBox->repaint();
}

void TDlgProgress::saveButtonChanged(bool shown) {
    ButtonSave->setVisible(shown);
}

// OK and abort exclude each other. OK becomes the default button for Enter, but ListView gets the
// focus when it is up, so that its rows can be scrolled with the keyboard.
void TDlgProgress::buttonsChanged(bool okShown, bool abortEnabled) {
    ButtonOK->setVisible(okShown);
    ButtonOK->setDefault(okShown);
    ButtonAbbrechen->setVisible(!okShown);
    ButtonAbbrechen->setEnabled(abortEnabled);
    if (okShown) {
        if (ListView->isVisibleTo(this))
            ListView->setFocus();
        else
            ButtonOK->setFocus();
    }
}

void TDlgProgress::listViewChanged() {
    const bool shown = runner_.listViewShown();
    if (shown != listLayout_) {
        listLayout_ = shown;
        if (shown) {
            ListBox->hide();
            ListView->show();
            ArrangeLog(true);
            // Sizeable in height only, never below the normal height.
            setMinimumSize(kWidth, kNormalHeight);
            setMaximumSize(kWidth, QWIDGETSIZE_MAX);
        } else {
            ListView->hide();
            ListView->clear();
            ListView->setColumnCount(0);
            ListBox->setVisible(withLog_);
            setFixedSize(kWidth, withLog_ ? kNormalHeight : kNormalHeight - kListHeight - 8);
        }
        placeBottom();
    }
    syncListView();
}

// Takes the runner's rows as growing at the end only. Another column count or caption, or fewer
// rows than items shown, forces a rebuild; a changed text in a row already shown is not noticed.
void TDlgProgress::syncListView() {
    const QList<ListColumn>& columns = runner_.listColumns();
    const QList<QStringList>& rows = runner_.listRows();
    bool rebuild =
        ListView->columnCount() != columns.size() || ListView->topLevelItemCount() > rows.size();
    if (!rebuild && ListView->headerItem())
        for (int c = 0; c < columns.size() && !rebuild; ++c)
            rebuild = ListView->headerItem()->text(c) != columns.at(c).caption;
    if (rebuild) {
        ListView->clear();
        ListView->setColumnCount(int(columns.size()));
        QStringList captions;
        for (const ListColumn& c : columns)
            captions << c.caption;
        ListView->setHeaderLabels(captions);
        for (int c = 0; c < columns.size(); ++c) {
            ListView->setColumnWidth(c, columns.at(c).width);
            ListView->headerItem()->setTextAlignment(c, alignmentOf(columns.at(c).align));
        }
    }
    // After a rebuild this starts at 0 and fills in all rows; otherwise it adds the new ones: with
    // 5 items shown and 8 rows, rows 5 to 7.
    for (qsizetype r = ListView->topLevelItemCount(); r < rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(ListView, rows.at(r));
        for (int c = 0; c < columns.size(); ++c)
            item->setTextAlignment(c, alignmentOf(columns.at(c).align) | Qt::AlignVCenter);
    }
}

void TDlgProgress::closeTimerChanged(bool running) {
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

void TDlgProgress::closeRequested(ui::DialogResult result) {
    setModalResult(result);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore; comparing with
// busy_ keeps them paired when a state is reported twice.
void TDlgProgress::busyChanged(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Lets clicks and repaints through during a job, so the button slots above can run in the middle
// of it and call the runner again.
void TDlgProgress::pump() {
    QCoreApplication::processEvents();
}

}  // namespace vx::batch
