/*
 * Shows the positions of a document's distribution and, for the current position, the quantity for
 * each address. Both grids are bound to tables of the shared TDatenModulBelegVerteiler, whose
 * display settings and window flag are set in formShow and taken back on closing. Quantities are
 * filled with F6 while the position is being edited. Printing is left to callbacks from the owner:
 * a menu entry is enabled only while its callback is set.
 */
#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"

#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "core/clientsettings/DisplayFormats.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowHelpers.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::addresses {

using db::Table;

namespace {

constexpr int kBelegVerteilerPosHelpCode = 36200;
// The window's height, kept for the program run.
int gStoredHeight = 0;

using vx::ui::named;

QPushButton* belegVerteilerPosButton(QWidget* parent, const char* name, const char* text,
                                     const char* hint) {
    return ui::namedButton(parent, name, QString::fromUtf8(text), QString::fromUtf8(hint));
}

// True while the table holds unposted input. It is asked for both tables: for positions it decides
// what the window permits, for quantities whether edit still has to be called.
bool belegVerteilerPosEditing(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

db::Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// The module is held by reference and must outlive this window. The table settings are not touched
// here but in formShow, since the window may be opened several times after one construction.
TFormBelegVerteilerPos::TFormBelegVerteilerPos(TDatenModulBelegVerteiler& module, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBelegVerteilerPos"), parent), module_(module) {
    setWindowTitle(QStringLiteral("Verteiler Mengen"));
    setHelpCode(kBelegVerteilerPosHelpCode);
    setKeyPreview(true);
    db::DataSource* positions = &module.DSBelegVerteilerPos();
    db::DataSource* quantities = &module.DSBelegVerteilerPosM();
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    DBNavigator = named(new ui::DbNavigator(this), "DBNavigator");
    DBNavigator->setDataSource(positions);
    QList<ui::DbNavigator::Button> visible{ui::DbNavigator::First,  ui::DbNavigator::Prior,
                                           ui::DbNavigator::Next,   ui::DbNavigator::Last,
                                           ui::DbNavigator::Post,   ui::DbNavigator::Cancel,
                                           ui::DbNavigator::Refresh};
    // Index 4 places Edit between Last and Post, following the four movement buttons. With
    // read-only rights the button is left out.
    if (!core::NurLesen())
        visible.insert(4, ui::DbNavigator::Edit);
    DBNavigator->setVisibleButtons(visible);
    ToolButton2 = named(new QToolButton(this), "ToolButton2");
    ToolButton2->setText(QStringLiteral("Drucken"));
    ToolButton2->setToolTip(QStringLiteral("Lieferscheine oder Etiketten drucken"));
    PopupMenuPrint = named(new QMenu(this), "PopupMenuPrint");
    Einzelverteiler1 = PopupMenuPrint->addAction(QStringLiteral("Einzel&verteiler"));
    Lieferscheine1 = PopupMenuPrint->addAction(QStringLiteral("&Lieferscheine"));
    Etiketten1 = PopupMenuPrint->addAction(QStringLiteral("&Etiketten"));
    Einzelverteiler1->setObjectName(QStringLiteral("Einzelverteiler1"));
    Lieferscheine1->setObjectName(QStringLiteral("Lieferscheine1"));
    Etiketten1->setObjectName(QStringLiteral("Etiketten1"));
    // The runs come from the caller.
    for (QAction* a : {Einzelverteiler1, Lieferscheine1, Etiketten1})
        a->setEnabled(false);
    ButtonSumme =
        belegVerteilerPosButton(this, "ButtonSumme", "Summe", "Summe der Position ermitteln");
    bar->addWidget(DBNavigator);
    bar->addWidget(ToolButton2);
    bar->addWidget(ButtonSumme);
    bar->addStretch();
    layout->addLayout(bar);

    DBGrid = named(new ui::DbGrid(this), "DBGrid");
    DBGrid->setDataSource(positions);
    ui::GridLayout columns =
        ui::designLayout({{"BezeichnungGrid", 360, "Bezeichnung"}, {"Druck", 40, "Druck"}});
    // Index 1 is the "Druck" column of the layout above; changing the order of the columns there
    // requires changing the index here.
    columns[1].alignment = ui::ColumnAlignment::Center;
    columns[1].titleAlignment = ui::ColumnAlignment::Center;
    DBGrid->setGridLayout(columns);
    DBGrid->installEventFilter(this);
    layout->addWidget(DBGrid, 1);

    auto* kennung = new QGroupBox(QStringLiteral(" Kennung "), this);
    auto* kl = new QHBoxLayout(kennung);
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(new QLabel(QStringLiteral("Bezeichnung"), kennung));
    MemoBezeichnung = named(new ui::DbMemo(kennung), "MemoBezeichnung");
    MemoBezeichnung->setDataSource(positions);
    MemoBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    MemoBezeichnung->setMaximumHeight(96);
    textColumn->addWidget(MemoBezeichnung);
    kl->addLayout(textColumn, 1);
    auto* marks = new QVBoxLayout;
    CheckBoxDrucken = named(new ui::DbCheckBox(kennung), "CheckBoxDrucken");
    CheckBoxDrucken->setText(QStringLiteral("drucken"));
    CheckBoxDrucken->setValueChecked(QStringLiteral("1"));
    CheckBoxDrucken->setValueUnchecked(QStringLiteral("0"));
    CheckBoxDrucken->setDataSource(positions);
    CheckBoxDrucken->setDataField(QStringLiteral("Drucken"));
    ButtonFett =
        belegVerteilerPosButton(kennung, "ButtonFett", "F", "Steuerzeichen für Fettdruck einfügen");
    ButtonKursiv =
        belegVerteilerPosButton(kennung, "ButtonKursiv", "K", "Steuerzeichen für Kursiv einfügen");
    ButtonUnterstrichen = belegVerteilerPosButton(kennung, "ButtonUnterstrichen", "U",
                                                  "Steuerzeichen für Unterstreichung einfügen");
    marks->addWidget(CheckBoxDrucken);
    for (QPushButton* b : {ButtonFett, ButtonKursiv, ButtonUnterstrichen}) {
        // A click must not take the focus from the memo: it writes its text to the record when it
        // is left, and the marks are to be set while the user goes on typing.
        b->setFocusPolicy(Qt::NoFocus);
        marks->addWidget(b);
    }
    marks->addStretch();
    kl->addLayout(marks);
    layout->addWidget(kennung);

    auto* mengenHead = new QHBoxLayout;
    mengenHead->addWidget(new QLabel(QStringLiteral("Mengen"), this));
    LabelMenge = named(new QLabel(QStringLiteral("F6 - Letzte"), this), "LabelMenge");
    LabelMenge->setVisible(false);
    mengenHead->addStretch();
    mengenHead->addWidget(LabelMenge);
    layout->addLayout(mengenHead);
    DBGridPos = named(new ui::DbGrid(this), "DBGridPos");
    DBGridPos->setDataSource(quantities);
    DBGridPos->setGridLayout(
        ui::designLayout({{"Adresse", 210, "Adresse"}, {"Menge", 90, "Menge"}}));
    DBGridPos->installEventFilter(this);
    layout->addWidget(DBGridPos, 1);

    ui::connectGuarded(ToolButton2, &QToolButton::clicked, this,
                       [this] { PopupMenuPrint->popup(QCursor::pos()); });
    ui::connectGuarded(Lieferscheine1, &QAction::triggered, this,
                       [this] { Lieferscheine1Click(); });
    ui::connectGuarded(Etiketten1, &QAction::triggered, this, [this] { Etiketten1Click(); });
    // The position is posted before the callback runs, so the print reads the saved data; if
    // posting fails, nothing is printed.
    ui::connectGuarded(Einzelverteiler1, &QAction::triggered, this, [this] {
        if (einzel_ && ui::postBoundRecord(module_.TBelegVerteilerPos()))
            einzel_();
    });
    ui::connectGuarded(ButtonSumme, &QPushButton::clicked, this, [this] { ButtonSummeClick(); });
    ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                       [this] { DBGridDblClick(); });
    ui::connectGuarded(ButtonFett, &QPushButton::clicked, this, [this] { steuerzeichen(u'B'); });
    ui::connectGuarded(ButtonKursiv, &QPushButton::clicked, this, [this] { steuerzeichen(u'I'); });
    ui::connectGuarded(ButtonUnterstrichen, &QPushButton::clicked, this,
                       [this] { steuerzeichen(u'U'); });
    // Pressing Edit while the position grid has the focus leads to the description. From the
    // quantities grid the focus stays, because there the user wants to enter quantities.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool&) {
        if (b == ui::DbNavigator::Edit && DBGrid->hasFocus())
            MemoBezeichnung->setFocus();
    };
    // The F6 hint depends on the state of the position as well as on the focus, so both kinds of
    // change update it; the focus part is in eventFilter.
    connect(positions, &db::DataSource::stateChanged, this, [this] { updateLabelMenge(); });
    setFixedWidth(520);
    setMinimumHeight(480);
    // Height of the last closed window if it was above 480, otherwise 480. With 600 stored the
    // window opens at 600; on first use the stored value is 0 and 480 applies.
    resize(520, gStoredHeight > 480 ? gStoredHeight : 480);
}

// Repeats the cleanup of formClose for a window destroyed without being closed. The table may be
// closed by then, and its fields are touched only while it is open.
TFormBelegVerteilerPos::~TFormBelegVerteilerPos() {
    module_.MengenFensterOffen = false;
    if (module_.TBelegVerteilerPosM().isOpen())
        f(module_.TBelegVerteilerPosM(), "Adresse").setReadOnly(false);
}

// An empty function is allowed and disables the menu entry, which is how the owner withdraws the
// print.
void TFormBelegVerteilerPos::setLieferscheinDruck(LieferscheinDruck druck) {
    druck_ = std::move(druck);
    Lieferscheine1->setEnabled(bool(druck_));
}

// Runs at each opening. The address column is locked because the quantities grid is for entering
// quantities; the lock sits on the field of the shared table and must be lifted again on closing.
void TFormBelegVerteilerPos::formShow() {
    Table& m = module_.TBelegVerteilerPosM();
    module_.MengenFensterOffen = true;
    f(m, "Adresse").setReadOnly(true);
    // The quantities are shown with the number of decimals set for the client; without the data
    // module the format of the field stays unchanged.
    if (TDatenModul* dm = DatenModul())
        f(m, "Menge").setDisplayFormat(core::quantityFormat(dm->Mandant.NachKommaMenge));
    DBGrid->setFocus();
}

// Keeps the height for the next window that is constructed and releases what formShow set in the
// module, so that other users of the table can write the address column again.
void TFormBelegVerteilerPos::formClose() {
    gStoredHeight = height();
    module_.MengenFensterOffen = false;
    f(module_.TBelegVerteilerPosM(), "Adresse").setReadOnly(false);
}

bool TFormBelegVerteilerPos::positionEditing() const {
    return belegVerteilerPosEditing(module_.TBelegVerteilerPos());
}

// Only the position table is checked for pending input. Nothing pending allows closing at once;
// otherwise the user's answer decides, with a wording for new or changed records.
bool TFormBelegVerteilerPos::canClose() {
    Table& p = module_.TBelegVerteilerPos();
    if (!belegVerteilerPosEditing(p))
        return true;
    return ui::askSaveRecord(p, p.state() == db::State::Insert
                                    ? QStringLiteral("Neuen Datensatz speichern?")
                                    : QStringLiteral("Änderung speichern?"));
}

// F6 works only in the quantities grid while the position is being edited, so the hint appears
// under the same two conditions.
void TFormBelegVerteilerPos::updateLabelMenge() {
    LabelMenge->setVisible(DBGridPos->hasFocus() && positionEditing());
}

// Adds the quantities of the current position by walking its rows. The result is shown with the
// client's decimals, or with two when there is no data module.
void TFormBelegVerteilerPos::ButtonSummeClick() {
    Table& m = module_.TBelegVerteilerPosM();
    double sum = 0;
    for (m.first(); !m.eof(); m.next())
        sum += f(m, "Menge").asFloat();
    TDatenModul* dm = DatenModul();
    const int decimals = dm ? dm->Mandant.NachKommaMenge : 2;
    ui::showInformation(QStringLiteral("Summe: ") + core::FormatAmount(sum, decimals).trimmed());
}

void TFormBelegVerteilerPos::DBGridDblClick() {
    Table& p = module_.TBelegVerteilerPos();
    // A position that is already being edited is left alone, since the toggle posts at once and
    // would save the unfinished input with it.
    if (p.isEmpty() || belegVerteilerPosEditing(p) || core::NurLesen())
        return;
    p.edit();
    // Toggles the print mark: 1 becomes 0, and any other value becomes 1.
    f(p, "Drucken").setValue(f(p, "Drucken").asInteger() == 1 ? 0 : 1);
    p.post();
}

// Wraps the selected text in a pair of marks, upper case to open and lower case to close: "Karton"
// with B becomes "{B}Karton{b}". Without a selection an empty pair "{B}{b}" is inserted. It needs
// a position in edit or insert state, because the field is written directly.
void TFormBelegVerteilerPos::steuerzeichen(QChar mark) {
    if (!positionEditing())
        return;
    QTextCursor cursor = MemoBezeichnung->textCursor();
    const QString open = QStringLiteral("{") + mark.toUpper() + QStringLiteral("}");
    const QString close = QStringLiteral("{") + mark.toLower() + QStringLiteral("}");
    // The selected text is read before insertText replaces it, so it survives between the marks.
    // The cursor ends up behind the closing mark.
    cursor.insertText(open + cursor.selectedText() + close);
    MemoBezeichnung->setTextCursor(cursor);
    // The memo writes its text when it is left: hand it over now.
    f(module_.TBelegVerteilerPos(), "Bezeichnung").setValue(MemoBezeichnung->toPlainText());
}

// Writes the remembered quantity into the current row and goes to the next one, so that repeated
// F6 fills the addresses downwards. Nothing happens unless the position is being edited.
void TFormBelegVerteilerPos::letzteMengeUebernehmen() {
    if (!positionEditing())
        return;
    // Below 0.01 a quantity counts as not remembered: 0 or 0.005 gives the message, 0.01 is taken
    // over.
    if (module_.LetzteMenge < 0.01) {
        ui::showError(QStringLiteral("Kein Menge gemerkt!"));
        return;
    }
    Table& m = module_.TBelegVerteilerPosM();
    if (m.isEmpty())
        return;
    if (!belegVerteilerPosEditing(m))
        m.edit();
    const double menge = module_.LetzteMenge;
    f(m, "Menge").setValue(menge);
    m.post();
    m.next();
}

// Checks in turn that there is a current address and a marked position, and asks for the scope
// only then, so the user is not questioned about a print that cannot take place.
void TFormBelegVerteilerPos::Lieferscheine1Click() {
    if (!druck_)
        return;
    Table& m = module_.TBelegVerteilerPosM();
    Table& v = module_.TBelegVerteiler();
    // Locating makes the address of the current quantity row the current distribution row, to
    // which the choice "nur aktuelle Adresse" refers. The test for an empty table comes first, as
    // there would be no VerteilerID to read.
    if (m.isEmpty() || !v.locate(QStringLiteral("ID"), {f(m, "VerteilerID").value()})) {
        ui::showError(QStringLiteral("Fehler beim Lokalisieren der Verteiler-Position \"") +
                      (m.isEmpty() ? QString() : f(m, "Adresse").asString()) +
                      QStringLiteral("\"!"));
        return;
    }
    Table& p = module_.TBelegVerteilerPos();
    bool marked = false;
    // One marked position is enough, so the search stops at the first one and leaves it as the
    // current position.
    for (p.first(); !p.eof(); p.next())
        if (f(p, "Drucken").asInteger() == 1) {
            marked = true;
            break;
        }
    if (!marked) {
        ui::showError(QStringLiteral("Keine Position zum Druck markiert!"));
        return;
    }
    // Yes and No carry other captions here: Yes stands for all addresses, No for the current one.
    // The empty third text belongs to Cancel.
    const ui::DialogResult answer = ui::askWithButtons(
        QStringLiteral("Welche Lieferscheine möchten Sie drucken!"), ui::MessageKind::Confirmation,
        {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
        {QStringLiteral("A&lle"), QStringLiteral("&nur aktuelle Adresse"), QString()});
    if (answer != ui::DialogResult::Yes && answer != ui::DialogResult::No)
        return;
    // True prints the delivery notes for all addresses, false for the one located above.
    druck_(answer == ui::DialogResult::Yes);
}

void TFormBelegVerteilerPos::setEinzelverteiler(std::function<void()> druck) {
    einzel_ = std::move(druck);
    Einzelverteiler1->setEnabled(bool(einzel_));
}

void TFormBelegVerteilerPos::setEtikettenDruck(EtikettenDruck druck) {
    etiketten_ = std::move(druck);
    Etiketten1->setEnabled(bool(etiketten_));
}

// Saves the pending position first, because the labels are computed from the stored quantities; a
// failed save ends the action.
void TFormBelegVerteilerPos::Etiketten1Click() {
    if (!etiketten_ || !ui::postBoundRecord(module_.TBelegVerteilerPos()))
        return;
    // Control runs backwards here: the print side receives a function, calls it with the packing
    // it wants and gets its label callback called by the module with a number per label. The
    // function captures this window, so it must not be kept beyond the window's life.
    etiketten_([this](const TDatenModulBelegVerteiler::Packung& packung,
                      const std::function<bool(double)>& label) {
        return module_.EtikettenLauf(packung, label);
    });
}

bool TFormBelegVerteilerPos::formKeyDown(QKeyEvent& event) {
    Table& p = module_.TBelegVerteilerPos();
    // Enter in one of the two grids is used up here so that it does not act on the window. In
    // other fields false is returned and Enter keeps its usual effect, such as a new line in the
    // memo.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return DBGrid->hasFocus() || DBGridPos->hasFocus();
    // Escape closes the window when the position has no pending input. Otherwise the question
    // about saving appears and the window stays open.
    if (event.key() == Qt::Key_Escape) {
        if (!belegVerteilerPosEditing(p))
            setModalResult(ui::DialogResult::Cancel);
        else
            canClose();
        return true;
    }
    const int options = core::NurLesen() ? ui::KeyOptionNavigate : ui::DefaultKeyOptions;
    const bool done = ui::handleDataSetKey(event.key(), event.modifiers(), p, true, options,
                                           QStringLiteral("diese Position"));
    // A new position always starts in the description. For an edit the focus moves there only from
    // the position grid, so that someone in the quantities grid can go on entering quantities.
    if (done &&
        (p.state() == db::State::Insert || (p.state() == db::State::Edit && DBGrid->hasFocus())))
        MemoBezeichnung->setFocus();
    return done;
}

// Watches both grids but handles only the quantities grid; events of the position grid go straight
// to the base class. Focus events are observed, not consumed.
bool TFormBelegVerteilerPos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridPos) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F6 && key->modifiers() == Qt::NoModifier &&
                positionEditing()) {
                ui::guarded([this] { letzteMengeUebernehmen(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Queued so that hasFocus is asked after the focus change has been fully processed,
            // not in the middle of it.
            QMetaObject::invokeMethod(
                this, [this] { updateLabelMenge(); }, Qt::QueuedConnection);
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::addresses
