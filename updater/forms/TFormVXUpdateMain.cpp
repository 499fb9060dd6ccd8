/*
 * Shows the stored database version and a list of target versions, and has a StepDriver raise the
 * database to the chosen one. The constructor builds the widgets; the first show opens the
 * database, and FormActivate then either creates the driver or shows the start error. A run takes
 * place inside ButtonRunClick: before that call returns, the driver reports through the UpdateUi
 * methods, and showHeadline and cancelRequested let pending events through so the window can
 * repaint and take clicks. running_ and cancelAsked_ carry the state between these nested calls.
 */
#include "updater/forms/TFormVXUpdateMain.h"

#include "updater/StepDriver.h"
#include "updater/UpdaterContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace vx::updater;

namespace {

// Shared by the start panel, the start error and the final line of a failed run.
const char* const kMaroon = "#800000";

// The object name is the key for findChild, by which the tests look the widgets up; renaming one
// breaks them. The parent owns the label.
QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(text);
    return b;
}

}  // namespace

// Appears in brackets in the window title and serves as the display name until the window is
// built.
QString updaterProgramVersion() {
    return QStringLiteral("1.08");
}

// Leaves the database unopened: the window is built before the user has accepted the terms, and
// the checks wait for the first show.
TFormVXUpdateMain::TFormVXUpdateMain(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), ctx_(std::make_unique<UpdaterContext>(programFolder)) {
    setObjectName(QStringLiteral("TFormVXUpdateMain"));
    const QString title = QStringLiteral("Velmarix-Updater ") +
                          FormatVersion(kHighestTargetVersion) + QStringLiteral(" (") +
                          updaterProgramVersion() + QStringLiteral(")");
    // Replaces the bare program version that VXConvertProgram::start set as display name.
    QApplication::setApplicationDisplayName(title);
    setWindowTitle(QLatin1Char(' ') + title);
    setWindowIcon(QApplication::windowIcon());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);

    panelStart_ = new QFrame(central);
    panelStart_->setObjectName(QStringLiteral("PanelStart"));
    panelStart_->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(kMaroon)));
    auto* startLayout = new QVBoxLayout(panelStart_);
    labelHelp_ = label(panelStart_, "LabelHelp");
    labelHelp_->setWordWrap(true);
    labelHelp_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    labelHelp_->setText(QStringLiteral(
        "Der Velmarix-Updater VXConvert.exe muss im Verzeichnis von Velmarix ausgeführt werden "
        "und erkennt automatisch die aktuelle Version der Datenbank. Nach Auswahl der "
        "Ziel-Version können Sie sämtliche Tabellen auf den Stand dieser Version bringen "
        "lassen."));
    startLayout->addWidget(labelHelp_);
    column->addWidget(panelStart_);

    auto* grid = new QGridLayout;
    labelAktuell_ = label(central, "LabelAktuell", QStringLiteral("Aktuelle Version"));
    editAktuell_ = new QLineEdit(central);
    editAktuell_->setObjectName(QStringLiteral("EditAktuell"));
    editAktuell_->setReadOnly(true);
    editAktuell_->setAccessibleName(QStringLiteral("Aktuelle Version"));
    labelAktuell_->setBuddy(editAktuell_);
    labelZiel_ = label(central, "LabelZiel", QStringLiteral("Ziel-Version"));
    comboBoxZiel_ = new QComboBox(central);
    comboBoxZiel_->setObjectName(QStringLiteral("ComboBoxZiel"));
    comboBoxZiel_->setAccessibleName(QStringLiteral("Ziel-Version"));
    labelZiel_->setBuddy(comboBoxZiel_);
    grid->addWidget(labelAktuell_, 0, 0);
    grid->addWidget(editAktuell_, 0, 1);
    grid->addWidget(labelZiel_, 1, 0);
    grid->addWidget(comboBoxZiel_, 1, 1);
    column->addLayout(grid);

    labelError_ = label(central, "LabelError");
    labelError_->setWordWrap(true);
    labelError_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(kMaroon)));
    labelError_->hide();
    column->addWidget(labelError_);

    panelHeadline_ =
        label(central, "PanelHeadline", QStringLiteral("Wählen Sie die Ziel-Version aus."));
    panelHeadline_->setAlignment(Qt::AlignCenter);
    panelHeadline_->setStyleSheet(
        QStringLiteral("background: grey; color: white; font-weight: bold; padding: 4px;"));
    // Stays hidden until FormActivate finds a database that can be raised; the same holds for the
    // progress frame below.
    panelHeadline_->hide();
    column->addWidget(panelHeadline_);

    bevelProgress_ = new QFrame(central);
    bevelProgress_->setObjectName(QStringLiteral("BevelProgress"));
    bevelProgress_->setFrameShape(QFrame::StyledPanel);
    auto* progressLayout = new QVBoxLayout(bevelProgress_);
    progressBar_ = new QProgressBar(bevelProgress_);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressLayout->addWidget(progressBar_);
    auto* times = new QHBoxLayout;
    labelDauer_ = label(bevelProgress_, "LabelDauer");
    labelProzent_ = label(bevelProgress_, "LabelProzent");
    labelRest_ = label(bevelProgress_, "LabelRest");
    times->addWidget(labelDauer_);
    times->addWidget(labelProzent_);
    times->addWidget(labelRest_);
    progressLayout->addLayout(times);
    // Prepared for success in text and colour, so runEnded has to change it just for a failure.
    labelFinale_ =
        label(bevelProgress_, "LabelFinale", QStringLiteral("Update erfolgreich beendet."));
    labelFinale_->setAlignment(Qt::AlignCenter);
    labelFinale_->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    labelFinale_->hide();
    progressLayout->addWidget(labelFinale_);
    bevelProgress_->hide();
    column->addWidget(bevelProgress_);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttonRun_ = button(central, "ButtonRun", QStringLiteral("Konvertierung starten"));
    buttonAbbrechen_ = button(central, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    buttonAbbrechen_->hide();
    buttonClose_ = button(central, "ButtonClose", QStringLiteral("Programm beenden"));
    buttonClose_->setDefault(true);
    buttons->addWidget(buttonRun_);
    buttons->addWidget(buttonAbbrechen_);
    buttons->addWidget(buttonClose_);
    column->addLayout(buttons);
    // Escape works like the cancel button and only while that button is visible, which is during a
    // run; at other times it does nothing.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (buttonAbbrechen_->isVisible())
            ButtonAbbrechenClick();
    });
    connect(buttonRun_, &QPushButton::clicked, this, &TFormVXUpdateMain::ButtonRunClick);
    connect(buttonAbbrechen_, &QPushButton::clicked, this,
            &TFormVXUpdateMain::ButtonAbbrechenClick);
    connect(buttonClose_, &QPushButton::clicked, this, &TFormVXUpdateMain::ButtonCloseClick);

    editAktuell_->clear();
    // The entries keep the order of kTargetVersions, because ButtonRunClick hands the driver the
    // list index and not the version. With 13 targets, the preselected last entry has index 12.
    for (const int v : kTargetVersions)
        comboBoxZiel_->addItem(FormatVersion(v));
    comboBoxZiel_->setCurrentIndex(comboBoxZiel_->count() - 1);
    labelDauer_->clear();
    labelProzent_->clear();
    labelRest_->clear();
    resize(560, 380);
}

// Defined here, where StepDriver and UpdaterContext are complete types, as their unique_ptr
// members need. Members go in reverse order of declaration, so driver_ is destroyed before the
// context it was given by reference.
TFormVXUpdateMain::~TFormVXUpdateMain() = default;

void TFormVXUpdateMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormActivate();
}

// Runs once per window. showEvent comes again after every hide and show, and a second round of
// checks would meet the tables this window already holds.
void TFormVXUpdateMain::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    ctx_->ReadUpdaterIni();
    ctx_->setStartError(0);
    // The version is read only if the tables could be opened. driver_ is created only if both
    // succeed; without it ButtonRunClick does nothing.
    if (ctx_->OpenUpdaterTables() && ctx_->ReadDatabaseVersion()) {
        panelHeadline_->show();
        bevelProgress_->show();
        progressBar_->show();
        driver_ = std::make_unique<StepDriver>(*ctx_, *this);
    }
    // Independent of the outcome above: a version too old to be raised, such as 2.05.02, still
    // appears beside the error.
    if (ctx_->versionRead())
        editAktuell_->setText(FormatVersion(ctx_->currentVersion()));
    if (ctx_->startError() > 0)
        ShowStartError();
    // Start error 4 comes up when the database is already at the highest version. A run killed
    // after its last stamp may have left a notice that no later run would show, so a temporary
    // driver shows it now. The error text is already set when the box opens.
    if (ctx_->startError() == 4)
        StepDriver(*ctx_, *this).showNoticesLeftBehind();
}

// Takes away the target choice and the run button, leaving closing as the one action. The headline
// and progress frame need no hiding, since they were not shown on this path.
void TFormVXUpdateMain::ShowStartError() {
    labelZiel_->hide();
    comboBoxZiel_->hide();
    labelError_->setText(startErrorText(ctx_->startError(), ctx_->programFolder()));
    labelError_->show();
    buttonRun_->hide();
    buttonAbbrechen_->hide();
    buttonClose_->show();
}

void TFormVXUpdateMain::ButtonRunClick() {
    // running_ also stops a second run from being started out of the events handled during the
    // first.
    if (!driver_ || running_)
        return;
    // Returns when the run is over. runStarted sets running_ on the way; it is cleared here and
    // not in runEnded, so the window still refuses to close while the driver shows its closing
    // boxes.
    driver_->ButtonRunClick(comboBoxZiel_->currentIndex());
    running_ = false;
}

// The run button stays hidden and the target list disabled, as runStarted left them: one run per
// program start. That is why the texts and colours changed here are not set back anywhere.
void TFormVXUpdateMain::runEnded(bool ok) {
    // Shown before the boxes at the end of the run.
    progressBar_->hide();
    labelDauer_->hide();
    labelProzent_->hide();
    labelRest_->hide();
    if (!ok) {
        labelFinale_->setText(QStringLiteral("!!!  Update fehlerhaft  !!!"));
        labelFinale_->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(kMaroon)));
    }
    labelFinale_->show();
    buttonClose_->show();
    buttonAbbrechen_->hide();
}

// Runs nested inside the driver's call, through the events pollWindow handles, so it just leaves a
// flag and touches neither the tables nor the driver.
void TFormVXUpdateMain::ButtonAbbrechenClick() {
    // Asked once the open work is rolled back: the driver's next poll picks it up.
    cancelAsked_ = true;
}

// close() leads to closeEvent, which closes the tables once more, so CloseUpdaterTables has to
// bear a repeated call.
void TFormVXUpdateMain::ButtonCloseClick() {
    ctx_->CloseUpdaterTables();
    close();
}

void TFormVXUpdateMain::runStarted() {
    running_ = true;
    buttonClose_->hide();
    buttonRun_->hide();
    buttonAbbrechen_->show();
    comboBoxZiel_->setEnabled(false);
    // Starts the 50 ms count with the run, so the first poll that handles events comes at least
    // that long after it.
    lastPoll_.start();
}

// The new text may be painted late: if the last poll was under 50 ms ago, it waits for a later
// one.
void TFormVXUpdateMain::showHeadline(const QString& text) {
    panelHeadline_->setText(text);
    pollWindow();
}

// The maximum comes from the caller; with 0 Qt shows a busy bar without a percentage.
void TFormVXUpdateMain::setProgress(int position, int maximum) {
    progressBar_->setRange(0, maximum);
    progressBar_->setValue(position);
}

void TFormVXUpdateMain::showVersion(int version) {
    editAktuell_->setText(FormatVersion(version));
}

// Polls first, so that a click still waiting in the queue can count in this answer. Reading clears
// the flag: one click gives one true, and the next call gives false unless cancel was asked again.
bool TFormVXUpdateMain::cancelRequested() {
    pollWindow();
    return std::exchange(cancelAsked_, false);
}

void TFormVXUpdateMain::pollWindow() {
    // For calls at 0, 30 and 60 ms the first handles events, the second returns at once and the
    // third handles them again. A timer never started is invalid and does not hold back the first
    // call.
    if (lastPoll_.isValid() && lastPoll_.elapsed() < 50)
        return;
    // Restarted before the events are handled, so a poll made from within one of their handlers
    // normally returns here instead of nesting deeper.
    lastPoll_.start();
    QApplication::processEvents();
}

void TFormVXUpdateMain::closeEvent(QCloseEvent* event) {
    // The work of a running step lives in this window's call: it must not go away under it.
    if (running_) {
        event->ignore();
        return;
    }
    // Closing by the title bar comes straight here without ButtonCloseClick, so the tables must be
    // given back here too.
    ctx_->CloseUpdaterTables();
    QMainWindow::closeEvent(event);
}
