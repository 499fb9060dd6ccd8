/*
 * Builds the terminal's maximised working window and decides what its activations and key presses
 * lead to. The constructor lays out display-only widgets and binds the grid to the time entry
 * table. A showing resets a flag and checks the scanner framing; the first activation after it
 * then starts the countdown to the clock screen or reports the missing framing. Key presses are
 * offered to the scan collector before the window reacts to Escape itself. What lies outside the
 * window is reached through the callbacks in `rahmen_`, each tested for being set before it is
 * called.
 */
#include "worktime/terminal/forms/TFormZeiterfassung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

// Without a focus policy neither a click nor Tab can move the keyboard into the field, so the keys
// of a scan stay with the window. The parent owns the result.
QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Kept out of the focus chain like the single-line displays. The height is capped so that a long
// text cannot take the space of the grid below.
QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setMaximumHeight(60);
    return m;
}

}  // namespace

// The callbacks are taken by value, so they have to be filled before the window is made; a later
// change to the caller's object does not reach `rahmen_`.
TFormZeiterfassung::TFormZeiterfassung(TDatenModul& dm, TerminalRahmen rahmen, QWidget* parent)
    : ui::Form(QStringLiteral("TFormZeiterfassung"), parent), dm_(dm), rahmen_(std::move(rahmen)) {
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowIcon(QApplication::windowIcon());
    setHelpCode(800);
    setSizeGripEnabled(true);
    auto* v = new QVBoxLayout(this);
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* f = new QFormLayout(PanelTop);
    EditMitarbeiter = anzeige(PanelTop, "EditMitarbeiter");
    MemoAuftrag = memo(PanelTop, "MemoAuftrag");
    MemoPosition = memo(PanelTop, "MemoPosition");
    EditKostenstelle = anzeige(PanelTop, "EditKostenstelle");
    EditAVG = anzeige(PanelTop, "EditAVG");
    LabelAVG = new QLabel(QStringLiteral("Arbeitsvorgang"), PanelTop);
    LabelAVG->setObjectName(QStringLiteral("LabelAVG"));
    f->addRow(QStringLiteral("Mitarbeiter"), EditMitarbeiter);
    f->addRow(QStringLiteral("Auftrag"), MemoAuftrag);
    f->addRow(QStringLiteral("Position"), MemoPosition);
    f->addRow(QStringLiteral("Kostenstelle"), EditKostenstelle);
    f->addRow(LabelAVG, EditAVG);
    v->addWidget(PanelTop);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setFocusPolicy(Qt::NoFocus);
    // Without the entry table the grid simply stays unbound; its columns are still set up below.
    if (dm_.TZeiterfassung) {
        source_ = std::make_unique<db::DataSource>(dm_.TZeiterfassung);
        DBGrid->setDataSource(source_.get());
    }
    ui::GridLayout columns;
    const struct {
        const char *field, *title;
    } shown[] = {{"DatumVon", "Datum"},
                 {"ZeitVon", "von"},
                 {"ZeitBis", "bis"},
                 {"BelegGruppe", "Gruppe"},
                 {"Beleg", "Nummer"},
                 {"KostenstelleID", "Kostenstelle"},
                 {"ArbeitsvorgangID", "Arbeitsvorgang"}};
    for (const auto& s : shown) {
        ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.title = QString::fromUtf8(s.title);
        c.width = 100;
        columns << c;
    }
    DBGrid->setGridLayout(columns);
    // The columns fill the grid; the date takes what is left.
    DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(DBGrid, 1);
    setMinimumSize(640, 400);
    // Has to follow setGridLayout: HideArbeitsvorgang looks for the column by its title, which the
    // grid does not have before.
    if (!core::switches().System.ArbVorgaenge)
        HideArbeitsvorgang();
    for (QLineEdit* e : {EditMitarbeiter, EditKostenstelle, EditAVG})
        e->clear();
    MemoAuftrag->clear();
    MemoPosition->clear();
    // `rahmen_` is read when the countdown ends, not here. Capturing `this` is sound because
    // `takt_` is a member and ends with the window.
    takt_.returnToClock = [this] {
        if (rahmen_.returnToClock)
            rahmen_.returnToClock();
    };
    setWindowState(Qt::WindowMaximized);
}

TFormZeiterfassung::~TFormZeiterfassung() = default;

// The column is found by its title, so the text compared here must stay equal to the title in the
// constructor's column table. If they differ, the label and field are hidden but the column stays
// visible.
void TFormZeiterfassung::HideArbeitsvorgang() {
    LabelAVG->hide();
    EditAVG->hide();
    for (int i = 0; i < DBGrid->model()->columnCount(); ++i)
        if (DBGrid->model()->headerData(i, Qt::Horizontal).toString() == u"Arbeitsvorgang")
            DBGrid->setColumnHidden(i, true);
}

// Changes only the widgets; the selection held by the data module is reset elsewhere. Reached from
// the dispatcher's `angemeldet` callback after an employee card was read.
void TFormZeiterfassung::ShowMitarbeiter(const QString& mitarbeiter) {
    EditMitarbeiter->setText(mitarbeiter);
    for (QLineEdit* e : {EditKostenstelle, EditAVG})
        e->clear();
    MemoAuftrag->clear();
    MemoPosition->clear();
}

void TFormZeiterfassung::StartClock() {
    takt_.start(3);
}

void TFormZeiterfassung::formShow() {
    aktiviert_ = false;
    const auto& m = dm_.Mandant;
    // Worked out anew at each showing, so changed settings count from the next one. The marker
    // character is not required here: the collector falls back to "#" when none is set.
    ScannerBereit = !m.BarcodeHeader.isEmpty() && !m.BarcodeTerminator.isEmpty();
}

void TFormZeiterfassung::changeEvent(QEvent* event) {
    ui::Form::changeEvent(event);
    // Qt sends this event for losing the activation as well as for gaining it; isActiveWindow
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormZeiterfassung::FormActivate() {
    // The box below activates the window again when it closes.
    if (aktiviert_)
        return;
    // Set before the box opens. Set after it, the activation that comes while the box closes would
    // still find false and open a second box.
    aktiviert_ = true;
    if (ScannerBereit)
        StartClock();
    else
        ui::showError(QStringLiteral(
            "In den Einstellungen fehlen Angaben zu Scanner-Header und -Terminator!"));
}

bool TFormZeiterfassung::formKeyPress(QChar& c) {
    // The collector comes first, so a character that belongs to a scan never acts as a command,
    // not even 0x1b.
    if (rahmen_.collectScanKey && rahmen_.collectScanKey(c))
        return true;
    if (c == QChar(0x1b)) {
        if (rahmen_.returnToClock)
            rahmen_.returnToClock();
        // Escape counts as handled even without a callback, so it is not passed on as an unhandled
        // key.
        return true;
    }
    return false;
}

bool TFormZeiterfassung::formKeyDown(QKeyEvent& event) {
    // Only a build with the scan debugger sets it (and only with an employee to simulate).
    if (rahmen_.debugScanKey && event.key() == Qt::Key_F2 &&
        !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        rahmen_.debugScanKey();
        return true;
    }
    // Escape is a key press of its own: the clock screen returns instead of the window closing.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        // Goes through formKeyPress instead of calling returnToClock directly, so the scan
        // collector sees Escape like other characters. Only the bare key is caught; with Shift,
        // for example, it falls through to the false below.
        QChar c(0x1b);
        return formKeyPress(c);
    }
    return false;
}

bool TFormZeiterfassung::canClose() {
    // With nobody signed on, the window closes without a question.
    if (core::toolsGlobals().CurrentUserID <= 0)
        return true;
    return ui::askYesNo(QStringLiteral("Zeiterfassung beenden?"));
}

}  // namespace vx::worktime
