/*
 * Shows the elements of one set as a list with edit fields and keeps the controls in step with the
 * current record. Most fields are bound, but the eight print boxes are not: loadDruck() fills them
 * from Druck, and SetRules fetches them through the druck hook when a save needs them. Changes of
 * record, field or edit state run the follow methods, which enable, show or hide controls. The
 * rules and this window share ElementeGeaendert, cleared on showing and read on closing to decide
 * whether the set's weight is recomputed.
 */
#include "articles/sets/forms/TFormBaugruppen.h"

#include "articles/sets/SetRules.h"
#include "articles/sets/forms/PrintClassBoxes.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "shell/lists/forms/Waehlen.h"
#include "shell/lists/forms/TFormSuchCode.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 20500;
    s.objectText = QStringLiteral("dieses Element");
    s.askTwice = true;
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    // Goes with the hidden take actions and the empty gridActivated(): activating a row takes
    // nothing.
    s.gridTakes = false;
    s.keyFocusOnGridEdit = true;
    s.designSize = {640, 560};
    s.flexibleColumn = 2;
    return s;
}

vx::db::Field& field(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// The base class is built before rules_ is initialised, so its arguments must use the parameter
// `rules`, not the member.
TFormBaugruppen::TFormBaugruppen(vx::articles::SetRules& rules, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormBaugruppen"),
                     rules.dataModule().dataSource(rules.dataModule().TBaugruppen),
                     listSettings(), parent),
      rules_(rules) {
    setWindowTitle(QStringLiteral("Elemente im Set"));
    QGridLayout* g = addPanelGroup();
    LabelArtikel = new QLabel(QStringLiteral("Artikel"), g->parentWidget());
    LabelArtikel->setObjectName(QStringLiteral("LabelArtikel"));
    ButtonSuchCode = new QPushButton(QStringLiteral("Such-Code"), g->parentWidget());
    ButtonSuchCode->setObjectName(QStringLiteral("ButtonSuchCode"));
    ButtonSuchCode->setToolTip(QStringLiteral("Such-Code auswählen [F5]"));
    g->addWidget(LabelArtikel, 0, 0);
    // Shares the grid cell with LabelArtikel; followSuchCode() shows one of the two at a time.
    g->addWidget(ButtonSuchCode, 0, 0);
    EditUnterArtikelIDa = addEdit(g, 0, 0, QString(), QStringLiteral("UnterArtikelIDa"),
                                  QStringLiteral("EditUnterArtikelIDa"), true);
    ButtonSuchCodeWahl = new QToolButton(g->parentWidget());
    ButtonSuchCodeWahl->setObjectName(QStringLiteral("ButtonSuchCodeWahl"));
    ButtonSuchCodeWahl->setText(QStringLiteral("..."));
    g->addWidget(ButtonSuchCodeWahl, 0, 2);
    EditUnterArtikelIDa->installEventFilter(this);
    addEdit(g, 1, 0, QStringLiteral("Beschriftung"), QStringLiteral("Beschriftung"),
            QStringLiteral("EditBeschriftung"));
    addEdit(g, 2, 0, QStringLiteral("Menge"), QStringLiteral("Menge"),
            QStringLiteral("EditMenge"));
    g->addWidget(addMemo(g->parentWidget(), QStringLiteral("Bezeichnung"),
                         QStringLiteral("MemoBezeichnung")),
                 3, 1, 1, 3);
    addCheck(g, 4, 0, QStringLiteral("Optional"), QStringLiteral("Optional"),
             QStringLiteral("CheckBoxOptional"));
    CheckBoxMehrfach = addCheck(g, 5, 0, QStringLiteral("Mehrfach-Auswahl"),
                                QStringLiteral("Mehrfach"), QStringLiteral("CheckBoxMehrfach"));
    auto* note = new QLabel(QStringLiteral("(nur bei Elementen mit Such-Code verfügbar)"),
                            g->parentWidget());
    note->setObjectName(QStringLiteral("LabelMehrfach"));
    g->addWidget(note, 5, 2, 1, 2);
    CheckBoxDrucken = addCheck(g, 6, 0, QStringLiteral("Element auf Belege drucken"),
                               QStringLiteral("Drucken"), QStringLiteral("CheckBoxDrucken"));

    QGridLayout* d = addPanelGroup(QStringLiteral(" Drucken auf ... "),
                                   QStringLiteral("GroupBoxDruck"));
    GroupBoxDruck = qobject_cast<QGroupBox*>(d->parentWidget());
    // Needed for the double click on the group, which eventFilter() turns into ticking or clearing
    // all boxes.
    GroupBoxDruck->installEventFilter(this);
    const QStringList klassen = vx::articles::elementDruckKlassen();
    for (int n = 0; n < 8; ++n) {
        QCheckBox* b = new QCheckBox(klassen[n], GroupBoxDruck);
        b->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
        d->addWidget(b, n % 4, n / 4);
        CheckBoxDruck[size_t(n)] = b;
        // Outside editing a click is undone.
        connect(b, &QCheckBox::clicked, this, [this] {
            // clicked is not emitted by setChecked(), so reloading the boxes cannot call this
            // handler again.
            if (!isEditing())
                loadDruck();
        });
    }
    ButtonAlle = new QPushButton(QStringLiteral("alle"), GroupBoxDruck);
    ButtonAlle->setObjectName(QStringLiteral("ButtonAlle"));
    ButtonKeiner = new QPushButton(QStringLiteral("keiner"), GroupBoxDruck);
    ButtonKeiner->setObjectName(QStringLiteral("ButtonKeiner"));
    d->addWidget(ButtonAlle, 0, 2);
    d->addWidget(ButtonKeiner, 1, 2);
    ButtonUp = new QPushButton(QStringLiteral("▲"), GroupBoxDruck);
    ButtonUp->setObjectName(QStringLiteral("ButtonUp"));
    ButtonDown = new QPushButton(QStringLiteral("▼"), GroupBoxDruck);
    ButtonDown->setObjectName(QStringLiteral("ButtonDown"));
    d->addWidget(ButtonUp, 2, 2);
    d->addWidget(ButtonDown, 3, 2);

    vx::ui::connectGuarded(ButtonAlle, &QPushButton::clicked, this, [this] { setAll(true); });
    vx::ui::connectGuarded(ButtonKeiner, &QPushButton::clicked, this, [this] { setAll(false); });
    vx::ui::connectGuarded(ButtonUp, &QPushButton::clicked, this, [this] { move(true); });
    vx::ui::connectGuarded(ButtonDown, &QPushButton::clicked, this, [this] { move(false); });
    vx::ui::connectGuarded(ButtonSuchCode, &QPushButton::clicked, this,
                           [this] { chooseSuchCode(); });
    vx::ui::connectGuarded(ButtonSuchCodeWahl, &QToolButton::clicked, this,
                           [this] { chooseSuchCode(); });
    // The print group follows the box at once while editing, before the save.
    connect(CheckBoxDrucken, &QCheckBox::clicked, this, [this](bool on) {
        // The field is written first because followDrucken() reads the field, not the box. Outside
        // editing nothing is written, and the group keeps following the stored value.
        if (isEditing())
            field(*table(), "Drucken").setValue(on);
        followDrucken();
    });
    // A null field stands for a change of the whole record and refreshes everything; a single
    // field refreshes only what depends on it. The boxes are not reloaded while editing, as that
    // would overwrite ticks that have not been saved yet.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == u"SuchCode")
            followSuchCode();
        if (!f && !isEditing())
            loadDruck();
        if (!f || f->fieldName() == u"Drucken")
            followDrucken();
    });

    setKeyEdit(EditUnterArtikelIDa);
    setGridColumns({{"UnterArtikelIDa", 100, "Artikel"},
                    {"Beschriftung", 140, "Beschriftung"},
                    {"BezeichnungGrid", 200, "Bezeichnung"},
                    {"Menge", 70, "Menge"},
                    {"SuchCode", 24, "SC"},
                    {"Optional", 24, "O"},
                    {"Mehrfach", 24, "M"},
                    {"Drucken", 24, "D"}});
    finishCreate();
    takeAction()->setVisible(false);
    trennerAction()->setVisible(false);

    // Both hooks capture this window, so they may stay installed only as long as it exists.
    // `shown` tests visibility, since a window that is built but not shown must not change how the
    // rules treat new elements.
    rules_.list().shown = [this] { return isVisible(); };
    rules_.list().druck = [this] { return druck(); };
}

// Takes the hooks out before the window is gone, so the rules cannot call into a destroyed object.
// Both functions are empty afterwards, and calling an empty one throws.
TFormBaugruppen::~TFormBaugruppen() {
    rules_.list() = {};
}

int TFormBaugruppen::druck() const {
    return vx::articles::druckBits(CheckBoxDruck);
}

// A missing, closed or empty table counts as 0 and clears all boxes. A stored 5 ticks boxes 1 and
// 3.
void TFormBaugruppen::loadDruck() {
    vx::db::Table* t = table();
    const int bits = t && t->isOpen() && !t->isEmpty() ? field(*t, "Druck").asInteger() : 0;
    vx::articles::setDruckBits(CheckBoxDruck, bits);
}

// Changes only the boxes; Druck keeps its value until the element is saved.
void TFormBaugruppen::setAll(bool on) {
    vx::articles::setDruckBits(CheckBoxDruck, on ? 0xFF : 0);
}

// Switches between the two kinds of element. For a search code the number can be typed or chosen
// and multiple choice is available; for an article the number is read-only under a plain label. A
// missing or closed table is treated like an article.
void TFormBaugruppen::followSuchCode() {
    vx::db::Table* t = table();
    const bool code = t && t->isOpen() && field(*t, "SuchCode").asBoolean();
    ButtonSuchCode->setVisible(code);
    ButtonSuchCodeWahl->setVisible(code);
    LabelArtikel->setVisible(!code);
    EditUnterArtikelIDa->setReadOnly(!code);
    CheckBoxMehrfach->setEnabled(code);
}

// The boxes depend on Drucken alone, because a click outside editing is undone. The two buttons
// also need edit mode: they use setChecked(), which would not trigger that undo.
void TFormBaugruppen::followDrucken() {
    vx::db::Table* t = table();
    const bool drucken = t && t->isOpen() && field(*t, "Drucken").asBoolean();
    for (QCheckBox* b : CheckBoxDruck)
        b->setEnabled(drucken);
    ButtonAlle->setEnabled(drucken && isEditing());
    ButtonKeiner->setEnabled(drucken && isEditing());
}

// Leaving edit mode reloads the boxes, so ticks dropped by a cancel go back to the stored Druck.
void TFormBaugruppen::stateChanged() {
    followSuchCode();
    followDrucken();
    if (!isEditing())
        loadDruck();
}

// The flag is cleared at each showing, so closing recomputes the weight only for changes made
// since then. The controls are set up here as well, without waiting for a data event.
void TFormBaugruppen::showList() {
    rules_.ElementeGeaendert = false;
    loadDruck();
    followSuchCode();
    followDrucken();
    DBGrid->setFocus();
}

// The rules set the flag when an element is saved or deleted; a visit that only looked at the list
// costs no recalculation.
void TFormBaugruppen::formClose() {
    if (rules_.ElementeGeaendert)
        rules_.BaugruppeNeuBerechnen();
}

// ArtikelIDa is passed as the group field, so the element changes places only within its own set.
// A beep tells the user that the move did not happen.
void TFormBaugruppen::move(bool up) {
    if (isEditing()) {
        vx::ui::showError(QStringLiteral("Speichern Sie zuerst das Element!"));
        return;
    }
    if (!vx::core::MovePosition(*table(), up, QStringLiteral("ArtikelIDa")))
        QApplication::beep();
}

// The choice window also opens outside editing, but its result is then ignored. TakeResult is
// static and empty when nothing was taken; in that case the number stays as it was.
void TFormBaugruppen::chooseSuchCode() {
    vx::db::Table& t = *table();
    SuchCodeWaehlen(EditUnterArtikelIDa, EditUnterArtikelIDa->text(), isEditing(), false);
    if (isEditing() && !TFormSuchCode::TakeResult.isEmpty()) {
        field(t, "UnterArtikelIDa").setValue(TFormSuchCode::TakeResult);
        EditUnterArtikelIDa->end(false);
    }
}

// F5 works only with the cursor in the number field of an element being edited; otherwise the key
// is left to others.
bool TFormBaugruppen::memberKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier &&
        EditUnterArtikelIDa->hasFocus() && isEditing()) {
        chooseSuchCode();
        return true;
    }
    return false;
}

bool TFormBaugruppen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBoxDruck && event->type() == QEvent::MouseButtonDblClick && isEditing()) {
        // The first box decides for all eight: if it is ticked, all are cleared, whatever the
        // other seven show; if not, all are ticked.
        setAll(!CheckBoxDruck[0]->isChecked());
        return true;
    }
    return IntKeyListForm::eventFilter(watched, event);
}
