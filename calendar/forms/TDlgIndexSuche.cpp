/*
 * Shows a word index in a grid, moves to the nearest word while the user types, and takes the
 * current row's key. Typing, arrow keys and character keys pressed in the grid all act on the one
 * table attached to DSIndex. Enter, F2, a double click and the OK button all end in TakeEntry,
 * which fills the result fields of IndexMode and closes with OK. The results are cleared at each
 * show and survive closing, so the caller reads them afterwards.
 */
#include "calendar/forms/TDlgIndexSuche.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 420;
constexpr int kHelpCode = 86000;
constexpr int kTextWidth = 140;
constexpr int kSecondWidth = 64;
constexpr int kNameWidth = 499;

// A missing field and a null one both give a null QVariant, so TakeEntry can ask any index table
// for a key and needs only one test.
QVariant keyValue(vx::db::Table& t, const char* name) {
    const vx::db::Field* f = t.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->value() : QVariant();
}

// The client whose addresses are in use: the phone index shows its entries and employees.
int adressMandant() {
    const TDatenModul* dm = DatenModul();
    return dm ? dm->Mandant.AdressMandantID : 0;
}

}  // namespace

TDlgIndexSuche::TDlgIndexSuche(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgIndexSuche"), parent) {
    setWindowTitle(QStringLiteral(" Index-Suche"));
    setHelpCode(kHelpCode);
    setKeyPreview(true);
    DSIndex = new vx::db::DataSource(this);
    DSIndex->setObjectName(QStringLiteral("DSIndex"));
    // Browsing or typing must not put an index row into edit mode.
    DSIndex->setAutoEdit(false);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    auto* label = new QLabel(QStringLiteral("Suchtext"), top);
    label->setObjectName(QStringLiteral("LabelSuchtext"));
    EditSuchtext = new QLineEdit(top);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    EditSuchtext->setToolTip(QStringLiteral("Gehe zu Text ..."));
    label->setBuddy(EditSuchtext);
    auto* topRow = new QHBoxLayout(top);
    topRow->addWidget(label);
    topRow->addWidget(EditSuchtext, 1);

    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setAlwaysShowSelection(true);
    DBGrid->setDataSource(DSIndex);

    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("gehe zu ..."));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    // No button may take Enter by itself: formKeyDown decides what the key does, depending on
    // where the focus is.
    ButtonOK->setDefault(false);
    ButtonOK->setAutoDefault(false);
    ButtonAbbrechen->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(vx::ui::buttonRow(buttons));

    vx::ui::connectGuarded(EditSuchtext, &QLineEdit::textChanged, this,
                           [this](const QString& text) { EditSuchtextChange(text); });
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { TakeEntry(); });
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { TakeEntry(); });

    // Only the height may change.
    resize(kWidth, kHeight);
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);
    clearResults();
}

TDlgIndexSuche::~TDlgIndexSuche() = default;

// Passing nullptr leaves the grid's last column layout in place, as applyColumns does nothing
// without a table.
void TDlgIndexSuche::setIndexTable(vx::db::Table* table) {
    DSIndex->setDataSet(table);
    applyColumns();
}

vx::db::Table* TDlgIndexSuche::indexTable() const {
    return DSIndex->dataSet();
}

void TDlgIndexSuche::setSecondColumnField(const QString& fieldName) {
    secondField_ = fieldName;
    applyColumns();
}

// Called from both setters, so the table and the second field may be set in either order; without
// a table the field name simply waits for the next setIndexTable.
void TDlgIndexSuche::applyColumns() {
    if (!indexTable())
        return;
    vx::ui::GridLayout columns;
    for (const auto& [name, width] : {std::pair{QStringLiteral("Suchtext"), kTextWidth},
                                      {secondField_, kSecondWidth},
                                      {QStringLiteral("Bezeichnung"), kNameWidth}}) {
        vx::ui::ColumnLayout c;
        c.fieldName = name;
        c.title = name;
        c.width = width;
        columns << c;
    }
    DBGrid->setGridLayout(columns);
}

void TDlgIndexSuche::clearResults() {
    IndexResultID = 0;
    IndexResultIDa.clear();
    IndexResultTableNr = 0;
}

void TDlgIndexSuche::formShow() {
    clearResults();
    EditSuchtext->setFocus();
    // A given start text is selected so that the first key typed replaces it. Without one no
    // search has placed the table, so it goes to its first row.
    if (!EditSuchtext->text().isEmpty())
        EditSuchtext->selectAll();
    else if (vx::db::Table* t = indexTable(); t && t->isOpen())
        t->first();
    // The third column takes the width the first two leave. A grid 700 wide with columns of 140
    // and 64 gives 700 - 140 - 64 - 24 = 472. If nothing is left, the column keeps its width.
    const int rest = DBGrid->width() - DBGrid->columnWidth(0) - DBGrid->columnWidth(1) - 24;
    if (rest > 0)
        DBGrid->setColumnWidth(2, rest);
}

// The dialog outlives the caller's search, so it must not keep hold of the table. The result
// fields are left alone for the caller.
void TDlgIndexSuche::formClose() {
    DSIndex->setDataSet(nullptr);
}

void TDlgIndexSuche::EditSuchtextChange(const QString& text) {
    vx::db::Table* t = indexTable();
    // The nearest match is sought in the table's active order, so the caller must have set the
    // order by Suchtext first.
    if (t && t->isOpen())
        t->findNearest({text});
}

// Each early return leaves the dialog open with its results still cleared; only a row with the
// keys its mode needs reaches the end and closes it.
void TDlgIndexSuche::TakeEntry() {
    vx::db::Table* t = indexTable();
    if (!t || !t->isOpen() || t->isEmpty())
        return;
    const QVariant id = keyValue(*t, "ID");
    switch (IndexMode) {
        case Artikel: {
            const QVariant ida = keyValue(*t, "IDa");
            if (ida.isNull())
                return;
            IndexResultIDa = ida.toString();
            break;
        }
        case Adressen:
        case KnowledgeBase:
            if (id.isNull())
                return;
            IndexResultID = id.toInt();
            break;
        case Telefon: {
            if (id.isNull())
                return;
            const int tableNr = keyValue(*t, "TableNr").toInt();
            const int mandant = keyValue(*t, "MandantID").toInt();
            // Employees belong to every client; the other owners only to their own.
            if (tableNr > 1 && mandant != adressMandant()) {
                vx::ui::showError(QStringLiteral("Wechseln Sie zur Anzeige zu Mandant ") +
                                  QString::number(mandant) + u'!');
                return;
            }
            IndexResultTableNr = tableNr;
            IndexResultID = id.toInt();
            break;
        }
        // Only IDa is required here; a null ID is passed on as 0.
        case Inventar: {
            const QVariant ida = keyValue(*t, "IDa");
            if (ida.isNull())
                return;
            IndexResultIDa = ida.toString();
            IndexResultID = id.toInt();
            break;
        }
        default:
            return;
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

// An ä (U+00E4) passes, while blanks, minus signs and control characters such as Backspace do not
// and stay with the control that has the focus.
bool TDlgIndexSuche::isSearchCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           (u >= 0xC0 && u <= 0xFF);
}

bool TDlgIndexSuche::formKeyDown(QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    // Only these three modifiers count. The Enter of the number pad carries Qt's keypad modifier,
    // which would otherwise make it look like a combined key.
    const Qt::KeyboardModifiers shifts =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter on the cancel button cancels, as a click would.
    if ((enter || key == Qt::Key_F2) && shifts == Qt::NoModifier &&
        focusWidget() != ButtonAbbrechen) {
        TakeEntry();
        return true;
    }
    // Outside the edit the movement keys are left to the focused control, so the grid scrolls in
    // its own way.
    if (focusWidget() != EditSuchtext)
        return false;
    int step = 0;
    // From the edit, the page keys move one row just as the arrows do.
    if (key == Qt::Key_Up || key == Qt::Key_PageUp)
        step = -1;
    else if (key == Qt::Key_Down || key == Qt::Key_PageDown)
        step = 1;
    if (step == 0)
        return false;
    if (vx::db::Table* t = indexTable(); t && t->isOpen())
        t->moveBy(step);
    // The focus moves along, so the next arrow key goes to the grid itself.
    DBGrid->setFocus();
    return true;
}

bool TDlgIndexSuche::formKeyPress(QChar& c) {
    if (focusWidget() == EditSuchtext || !isSearchCharacter(c))
        return false;
    // The character replaces the old search text, and the change starts a new search. The cursor
    // then goes behind it so that the next key is appended, and returning true keeps the character
    // from being handled a second time.
    EditSuchtext->setText(QString(c));
    EditSuchtext->setFocus();
    EditSuchtext->setCursorPosition(1);
    return true;
}

TDlgIndexSuche& DlgIndexSuche() {
    // The QPointer turns null when the dialog is destroyed, so a later call makes a new one
    // instead of returning a dead object.
    static QPointer<TDlgIndexSuche> dialog;
    if (!dialog) {
        dialog = new TDlgIndexSuche;
        // The dialog has no parent to delete it, and a widget must be gone before the application
        // object is.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete dialog.data(); });
    }
    return *dialog;
}
