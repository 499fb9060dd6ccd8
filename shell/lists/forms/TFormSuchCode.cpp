/*
 * Shows hierarchical codes one level at a time and builds the full code from the levels passed.
 * The path of the higher levels is held outside the form, behind the reference that SuchCodePfad()
 * returns, and it decides which records the table range lets through. StufeRunter and StufeZurueck
 * change that path and then call levelSetup, which brings range, labels, length limit and back
 * button in line with it. Buttons, keys and grid activation all end in these two methods.
 */
#include "shell/lists/forms/TFormSuchCode.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "shell/lists/SearchCodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

using vx::shell::SuchCodePfad;

namespace {

vx::shell::ListFormSettings suchCodeListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 20400;
    s.objectText = QStringLiteral("diesen Such-Code");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {520, 440};
    return s;
}

}  // namespace

TFormSuchCode::TFormSuchCode(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormSuchCode"),
                      DatenModul()->dataSource(DatenModul()->TSuchCode), suchCodeListSettings(),
                      parent) {
    // The variant is read once here, so it must be set before the form is created.
    setWindowTitle(vx::shell::suchCodeCaption(DatenModul()->SuchCodeVariante));
    ButtonBack = new QToolButton(ToolBar1);
    ButtonBack->setObjectName(QStringLiteral("ButtonBack"));
    ButtonBack->setText(QStringLiteral("Zurück"));
    ButtonBack->setToolTip(QStringLiteral("Eine Stufe zurück [Strg]+[Backspace]"));
    ToolBar1->addWidget(ButtonBack);
    vx::ui::connectGuarded(ButtonBack, &QToolButton::clicked, this, [this] { StufeZurueck(); });

    QGridLayout* g = addPanelGroup();
    g->addWidget(new QLabel(QStringLiteral("Code"), g->parentWidget()), 0, 0);
    LabelHauptCode = new QLabel(g->parentWidget());
    LabelHauptCode->setObjectName(QStringLiteral("LabelHauptCode"));
    LabelHauptCode->setStyleSheet(QStringLiteral("color: teal"));
    // The code follows its higher levels' path and the remaining length, next to its label.
    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(4);
    codeRow->addWidget(LabelHauptCode);
    EditCode = new vx::ui::DbEdit(g->parentWidget());
    EditCode->setObjectName(QStringLiteral("EditCode"));
    EditCode->setDataSource(dataSource());
    EditCode->setDataField(QStringLiteral("CodeIDa"));
    EditCode->setUpperCase(true);
    codeRow->addWidget(EditCode, 1);
    LabelRest = new QLabel(QStringLiteral("(noch 16 Zeichen)"), g->parentWidget());
    LabelRest->setObjectName(QStringLiteral("LabelRest"));
    LabelRest->setVisible(false);
    codeRow->addWidget(LabelRest);
    g->addLayout(codeRow, 0, 1);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    // textChanged also fires when the program sets the text, so the count stays right when another
    // record is loaded.
    connect(EditCode, &QLineEdit::textChanged, this, [this] { updateRest(); });
    setKeyEdit(EditCode);
    // This hook lives outside the form and captures this; the destructor has to clear it.
    vx::shell::suchCodeStrichAbgelehnt() = [this] { EditCode->setFocus(); };

    setGridColumns({{"CodeIDa", 120, "Code"}, {"Bezeichnung", 300, "Bezeichnung"}});
    finishCreate();
}

TFormSuchCode::~TFormSuchCode() {
    vx::shell::suchCodeStrichAbgelehnt() = nullptr;
}

QString TFormSuchCode::takenText() const {
    // The path already ends in a dash: path "A-B-" and record "C" give "A-B-C".
    return SuchCodePfad() + vx::shell::fieldText(table(), QStringLiteral("CodeIDa"));
}

// Expects the path to be changed already; every caller sets it first.
void TFormSuchCode::levelSetup() {
    const QString& pfad = SuchCodePfad();
    LabelHauptCode->setText(pfad);
    LabelHauptCode->setVisible(!pfad.isEmpty());
    // The limit stays at 1 or more even when the path has used up the whole length.
    EditCode->setMaxLength(qMax(1, vx::shell::suchCodeRestLaenge(pfad)));
    vx::db::Table& t = *table();
    // Equal lower and upper bounds on the first key part leave just the records of this level.
    t.setRange({pfad}, {pfad});
    t.first();
    ButtonBack->setEnabled(!pfad.isEmpty());
    updateRest();
    // Set only on the way back up: puts the cursor on the level just left, then is cleared so that
    // a later call stays on the first record.
    if (!returnCode_.isEmpty()) {
        t.findKey({pfad, returnCode_});
        returnCode_.clear();
    }
}

void TFormSuchCode::updateRest() {
    const int rest = vx::shell::suchCodeRestLaenge(SuchCodePfad()) - int(EditCode->text().size());
    LabelRest->setText(QStringLiteral("(noch %1 Zeichen)").arg(rest));
}

void TFormSuchCode::StufeRunter() {
    if (!postPending())
        return;
    const QString code = vx::shell::fieldText(table(), QStringLiteral("CodeIDa"));
    // An empty level has no code to descend into.
    if (code.isEmpty())
        return;
    // The dash belongs to the stored path: "A-" plus "B" becomes "A-B-".
    SuchCodePfad() += code + QLatin1Char('-');
    levelSetup();
    // In take mode a level without records means the chosen code is a leaf, so it is taken at
    // once. The test needs the new range, hence after levelSetup.
    if (takeMode() && table()->isEmpty()) {
        TakeResult = vx::shell::suchCodeOhneStrich(SuchCodePfad());
        setModalResult(vx::ui::DialogResult::Ok);
    }
}

void TFormSuchCode::StufeZurueck() {
    // A copy, because the shared path is overwritten below.
    const QString pfad = SuchCodePfad();
    if (pfad.isEmpty())
        return;
    returnCode_ = vx::shell::splitSuchCode(pfad).stufe;
    SuchCodePfad() = vx::shell::suchCodeStufeZurueck(pfad);
    levelSetup();
}

void TFormSuchCode::escapeInBrowse() {
    if (!SuchCodePfad().isEmpty())
        TakeResult = vx::shell::suchCodeOhneStrich(SuchCodePfad());
    setModalResult(vx::ui::DialogResult::Cancel);
}

void TFormSuchCode::stateChanged() {
    const bool inserting = table() && table()->state() == vx::db::State::Insert;
    // The code is fixed once saved: deeper records are found through a path that contains it.
    EditCode->setReadOnly(!inserting);
    LabelRest->setVisible(inserting);
}

bool TFormSuchCode::memberKeyDown(QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, which would make the comparisons below fail.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (isEditing())
        return false;
    if (enter && (mods == Qt::ControlModifier || (mods == Qt::NoModifier && DBGrid->hasFocus()) ||
                  (mods == Qt::NoModifier && takeMode()))) {
        StufeRunter();
        return true;
    }
    if (event.key() == Qt::Key_Backspace && mods == Qt::ControlModifier) {
        // At the top level the key is still consumed, though nothing happens.
        if (ButtonBack->isEnabled())
            StufeZurueck();
        return true;
    }
    return false;
}

void TFormSuchCode::formClose() {
    // The table comes from the data module, so a range left on it would outlast the form.
    if (table()->isOpen())
        table()->cancelRange();
}
