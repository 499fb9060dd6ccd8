/*
 * Edits print definitions and, below them, the outputs belonging to the current definition. The
 * outputs are a detail table linked to the definition by its key, so moving in the list above
 * changes the set shown below. Most output controls are bound to positionen_; the printer combo
 * box is not, so druckerAnzeigen() and its activated handler carry its value in both directions.
 * positionZustand() recalculates what is enabled after changes to either table. Keys pass through
 * memberKeyDown(), which treats outputs first and leaves the rest to the window.
 */
#include "printforms/forms/TFormDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/TableKeys.h"
#include "printforms/DruckRules.h"
#include "printforms/channel/PrinterLocate.h"
#include "shell/lists/Picker.h"
#include "shell/lists/forms/TFormEingabeListen.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9760;
    s.objectText = QStringLiteral("diese Druckdefinition");
    s.saveQuestionNew = QStringLiteral("Neuen Druck speichern?");
    s.designSize = {760, 600};
    return s;
}

// Covers both a changed and a newly inserted record; positionBearbeitet() rests on it.
bool editing(const vx::db::Table& t) {
    return t.state() == vx::db::State::Edit || t.state() == vx::db::State::Insert;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

}  // namespace

TFormDruck::TFormDruck(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormDruck"), DatenModul()->dataSource(DatenModul()->TDruck),
                      listSettings(), parent) {
    setWindowTitle(QStringLiteral("Belegdruck-Definition"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 80, "Kennung"}, {"Bezeichnung", 240, "Bezeichnung"}});

    // The outputs of the current definition, always in their order.
    TDatenModul* dm = DatenModul();
    // The table belongs to the data module, not to this window, so the index and master link set
    // here remain on it until something changes them; the destructor undoes the link.
    vx::db::Table& p = *dm->TDruckPositionen;
    positionen_ = dm->dataSource(&p);
    p.setIndexName(QStringLiteral("DruckIdx"));
    p.setMasterFields(QStringLiteral("IDa"));
    p.setMasterSource(dataSource());
    positionen_->setAutoEdit(false);
    // Has to follow the assignment of positionen_, because the controls are bound to it and
    // positionen() dereferences it.
    buildPositionen();

    auto* menu = new QMenu(DBGrid);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    EintragMerken1 = menu->addAction(QStringLiteral("Eintrag merken"));
    EintragMerken1->setObjectName(QStringLiteral("EintragMerken1"));
    AusdruckeUebernehmen1 =
        menu->addAction(QStringLiteral("Definition der Ausdrucke übernehmen ..."));
    AusdruckeUebernehmen1->setObjectName(QStringLiteral("AusdruckeUebernehmen1"));
    // Both entries start disabled: EintragMerken1 waits for setRules(), AusdruckeUebernehmen1 for
    // a definition that merken() has remembered.
    AusdruckeUebernehmen1->setEnabled(false);
    EintragMerken1->setEnabled(false);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal's position is relative to the viewport, so it is mapped from
    // there; mapping from the grid itself would shift the menu by the header and frame.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(DBGrid->viewport()->mapToGlobal(at)); });
    vx::ui::connectGuarded(EintragMerken1, &QAction::triggered, this, [this] { merken(); });
    vx::ui::connectGuarded(AusdruckeUebernehmen1, &QAction::triggered, this,
                           [this] { uebernehmen(); });
    finishCreate();
}

// The table can outlive this window, so its master link is removed before the window goes. Module
// and table are tested because either may be absent by then.
TFormDruck::~TFormDruck() {
    if (TDatenModul* dm = DatenModul(); dm && dm->TDruckPositionen)
        dm->TDruckPositionen->setMasterSource(nullptr);
}

// The rules are not owned and must stay valid while set; null disables remembering.
void TFormDruck::setRules(vx::printforms::DruckRules* rules) {
    rules_ = rules;
    EintragMerken1->setEnabled(rules_ != nullptr);
}

vx::db::Table& TFormDruck::positionen() const {
    return *positionen_->dataSet();
}

// Builds the lower half of the window: navigator and move buttons, the grid, the entry fields and
// the audit fields, followed by the handlers. Handlers come last because they use the controls
// created before them.
void TFormDruck::buildPositionen() {
    GroupBoxPositionen = new QGroupBox(QStringLiteral("Definition der Ausdrucke"), this);
    GroupBoxPositionen->setObjectName(QStringLiteral("GroupBoxPositionen"));
    // Below the definition's panel, which colours with the definition's edits only.
    auto* main = static_cast<QVBoxLayout*>(layout());
    // Relies on the window's main layout being a QVBoxLayout. Inserting at the status bar's index
    // puts the group directly above it, and the stretch of 1 gives it a share of the spare height.
    main->insertWidget(main->indexOf(StatusBar), GroupBoxPositionen, 1);
    auto* box = new QVBoxLayout(GroupBoxPositionen);

    auto* bar = new QHBoxLayout;
    DBNavigatorPositionen = new vx::ui::DbNavigator(GroupBoxPositionen);
    DBNavigatorPositionen->setObjectName(QStringLiteral("DBNavigatorPositionen"));
    DBNavigatorPositionen->setHints(vx::ui::navigatorHintText());
    DBNavigatorPositionen->setDataSource(positionen_);
    // An employee who may only read moves through the outputs and changes none.
    if (vx::core::NurLesen())
        DBNavigatorPositionen->setVisibleButtons(
            {vx::ui::DbNavigator::First, vx::ui::DbNavigator::Prior, vx::ui::DbNavigator::Next,
             vx::ui::DbNavigator::Last, vx::ui::DbNavigator::Refresh});
    bar->addWidget(DBNavigatorPositionen);
    ButtonPositionHoch = toolButton(GroupBoxPositionen, "ButtonPositionHoch", QStringLiteral("▲"));
    ButtonPositionHoch->setToolTip(QStringLiteral("Position nach oben verschieben"));
    ButtonPositionRunter =
        toolButton(GroupBoxPositionen, "ButtonPositionRunter", QStringLiteral("▼"));
    ButtonPositionRunter->setToolTip(QStringLiteral("Position nach unten verschieben"));
    bar->addWidget(ButtonPositionHoch);
    bar->addWidget(ButtonPositionRunter);
    bar->addStretch();
    box->addLayout(bar);

    DBGridPositionen = new vx::ui::DbGrid(GroupBoxPositionen);
    DBGridPositionen->setObjectName(QStringLiteral("DBGridPositionen"));
    // The grid only displays and selects; values are changed in the fields beneath it.
    DBGridPositionen->setReadOnly(true);
    DBGridPositionen->setAlwaysShowSelection(true);
    DBGridPositionen->setDataSource(positionen_);
    vx::ui::GridLayout columns;
    for (auto [field, width, title] :
         {std::tuple{"Position", 50, "Pos."}, std::tuple{"Bezeichnung", 200, "Bezeichnung"},
          std::tuple{"Drucker", 60, "Drucker"}, std::tuple{"FormularIDa", 80, "Form"}}) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        c.title = QString::fromUtf8(title);
        columns << c;
    }
    DBGridPositionen->setGridLayout(columns);
    DBGridPositionen->setMinimumHeight(90);
    box->addWidget(DBGridPositionen, 1);

    vx::ui::FieldLayout fields(positionen_);
    auto* g = new QGridLayout;
    box->addLayout(g);
    QWidget* w = GroupBoxPositionen;
    // Places the label at `column` and the bound field in the next one, so each call takes up two
    // grid columns.
    const auto edit = [&](int row, int column, const QString& label, const char* field) {
        g->addWidget(new QLabel(label, w), row, column);
        vx::ui::DbEdit* e = fields.boundEdit(w, QString::fromLatin1(field));
        g->addWidget(e, row, column + 1);
        return e;
    };
    // Four rows in two halves: the window has to fit a small screen.
    edit(0, 0, QStringLiteral("Bezeichnung"), "Bezeichnung");
    g->addWidget(new QLabel(QStringLiteral("Drucker"), w), 0, 3);
    ComboBoxDrucker = new QComboBox(w);
    ComboBoxDrucker->setObjectName(QStringLiteral("ComboBoxDrucker"));
    const TDatenModulIni* ini = DatenModulIni();
    // Without settings, eight empty names are passed.
    ComboBoxDrucker->addItems(
        vx::printforms::FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{}));
    g->addWidget(ComboBoxDrucker, 0, 4, 1, 2);
    edit(1, 0, QStringLiteral("Drucktext-1"), "Drucktext1");
    edit(1, 3, QStringLiteral("Drucktext-2"), "Drucktext2");
    edit(2, 0, QStringLiteral("Drucktext-3"), "Drucktext3");
    auto* checks = new QHBoxLayout;
    checks->addWidget(
        fields.boundCheck(w, QStringLiteral("Rechnungskopie"), QStringLiteral("RechnungsKopie")));
    checks->addWidget(fields.boundCheck(w, QStringLiteral("andere Ausrichtung"),
                                        QStringLiteral("AndereAusrichtung")));
    checks->addWidget(fields.boundCheck(w, QStringLiteral("inaktiv"), QStringLiteral("Inaktiv")));
    g->addLayout(checks, 2, 3, 1, 3);

    TDatenModul* dm = DatenModul();
    ButtonOption = toolButton(w, "ButtonOption", QStringLiteral("Aktiv-Wechsel bei Option"));
    g->addWidget(ButtonOption, 3, 0);
    ComboBoxOption =
        fields.boundLookup(w, QStringLiteral("OptionIDa"), QStringLiteral("ComboBoxOption"));
    ComboBoxOption->setKeyField(QStringLiteral("IDa"));
    ComboBoxOption->setListFields(QStringLiteral("IDa;Bezeichnung"));
    ComboBoxOption->setListSource(dm->dataSource(dm->TELLink));
    // ButtonOption passes the same number 25 to EingabeListeWaehlen() below; change both together
    // so that combo box and picker keep offering the same list.
    bindInputListCombo(ComboBoxOption, 25);
    g->addWidget(ComboBoxOption, 3, 1);
    ButtonDelOption = toolButton(w, "ButtonDelOption", QStringLiteral("X"));
    g->addWidget(ButtonDelOption, 3, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("alternatives Formular"), w), 3, 3);
    ComboBoxFormular =
        fields.boundLookup(w, QStringLiteral("FormularIDa"), QStringLiteral("ComboBoxFormular"));
    ComboBoxFormular->setKeyField(QStringLiteral("IDa"));
    ComboBoxFormular->setListFields(QStringLiteral("IDa;Bezeichnung"));
    ComboBoxFormular->setListSource(dm->dataSource(dm->TFormulare));
    g->addWidget(ComboBoxFormular, 3, 4);
    ButtonDelFormular = toolButton(w, "ButtonDelFormular", QStringLiteral("X"));
    g->addWidget(ButtonDelFormular, 3, 5, Qt::AlignLeft);

    // The audit fields are the outputs': definitions carry none.
    for (vx::ui::DbEdit* e : GroupBoxEdit->findChildren<vx::ui::DbEdit*>()) {
        e->setDataSource(positionen_);
        // Drops the four-character prefix of the object name to get the field name: "EditAbc"
        // would bind to "Abc". If the outputs have no such field, the control keeps its previous
        // data field.
        if (const QString field = e->objectName().mid(4); positionen().findField(field))
            e->setDataField(field);
    }
    // Adding it to this layout also moves it into GroupBoxPositionen, so inPositionen() counts
    // focus in the audit fields as focus in the outputs.
    box->addWidget(GroupBoxEdit);

    // The X buttons are enabled by content, not by edit state, so a click outside an edit gets
    // here and must change nothing.
    const auto clear = [this](const char* field) {
        if (positionBearbeitet())
            positionen().fieldByName(QString::fromLatin1(field)).clear();
    };
    vx::ui::connectGuarded(ButtonDelOption, &QToolButton::clicked, this,
                           [clear] { clear("OptionIDa"); });
    vx::ui::connectGuarded(ButtonDelFormular, &QToolButton::clicked, this,
                           [clear] { clear("FormularIDa"); });
    vx::ui::connectGuarded(ButtonOption, &QToolButton::clicked, this, [this] {
        EingabeListeWaehlen(25, 1, QStringLiteral("Druck-Optionen"), false, false,
                            positionBearbeitet());
        vx::shell::uebernehmeAuswahl(positionen(), QStringLiteral("OptionIDa"),
                                     TFormEingabeListen::TakeResult);
    });
    // activated fires for the user's choice only, so druckerAnzeigen() can set the index without
    // writing to the record. The slot is taken from the item's first character, not its index,
    // because unnamed slots are left out: if slot 2 has no name, the item beginning with 3 is
    // second in the list yet still stores 3.
    vx::ui::connectGuarded(ComboBoxDrucker, &QComboBox::activated, this, [this](int index) {
        if (positionBearbeitet() && index >= 0)
            positionen()
                .fieldByName(QStringLiteral("Drucker"))
                .setValue(ComboBoxDrucker->itemText(index).left(1).toInt());
    });
    vx::ui::connectGuarded(ButtonPositionHoch, &QToolButton::clicked, this,
                           [this] { positionVerschieben(true); });
    vx::ui::connectGuarded(ButtonPositionRunter, &QToolButton::clicked, this,
                           [this] { positionVerschieben(false); });
    vx::ui::connectGuarded(DBGridPositionen, &QAbstractItemView::doubleClicked, this,
                           [this] { positionZuruecksetzen(); });
    // The printer combo box is not bound and has to follow by hand: on a change reported without a
    // field, or on one to "Drucker". Other fields only affect the buttons.
    connect(positionen_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == u"Drucker")
            druckerAnzeigen();
        positionZustand();
    });
    connect(positionen_, &vx::db::DataSource::stateChanged, this, [this] {
        vx::ui::colorEditControls(GroupBoxPositionen, positionBearbeitet());
        positionZustand();
    });
}

// False without a focused widget, for instance while another application is active.
bool TFormDruck::inPositionen() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && GroupBoxPositionen->isAncestorOf(focus);
}

bool TFormDruck::positionBearbeitet() const {
    return editing(positionen());
}

// Brings the unbound controls in line with the current output.
void TFormDruck::showList() {
    druckerAnzeigen();
    positionZustand();
}

// The state of the definition matters here as well, because it decides whether the key field is
// read-only.
void TFormDruck::stateChanged() {
    positionZustand();
}

// A closed or empty table counts as slot 0, which shows no printer. Slots 1 to 9 are looked up by
// their digit, and findText() returns -1 when that slot has no item, so the box goes blank rather
// than showing a wrong printer. The upper limit keeps the number to the one digit the items are
// matched by.
void TFormDruck::druckerAnzeigen() {
    vx::db::Table& p = positionen();
    const int slot =
        p.isOpen() && !p.isEmpty() ? p.fieldByName(QStringLiteral("Drucker")).asInteger() : 0;
    // Unnamed slots have no item, so the item is found by its first character.
    ComboBoxDrucker->setCurrentIndex(
        slot >= 1 && slot <= 9
            ? ComboBoxDrucker->findText(QString::number(slot), Qt::MatchStartsWith)
            : -1);
}

void TFormDruck::positionZustand() {
    vx::db::Table& p = positionen();
    const bool bearbeitet = positionBearbeitet();
    ComboBoxDrucker->setEnabled(bearbeitet);
    ButtonDelOption->setEnabled(!vx::shell::fieldText(&p, QStringLiteral("OptionIDa")).isEmpty());
    ButtonDelFormular->setEnabled(
        !vx::shell::fieldText(&p, QStringLiteral("FormularIDa")).isEmpty());
    // A definition that has outputs keeps its key.
    vx::db::Table* d = table();
    // The outputs are linked through IDa, so changing the key of an existing definition would
    // separate them from it. The lock applies only in Edit state with at least one output; a new
    // definition can still be given its key.
    EditKennung->setReadOnly(d && d->state() == vx::db::State::Edit && p.isOpen() && !p.isEmpty());
}

// Shared by the arrow buttons and Ctrl+Home/End, so the read-only check here covers both. DruckIDa
// names the field passed to MovePosition() along with the direction; a beep reports a move that
// did not happen.
void TFormDruck::positionVerschieben(bool hoch) {
    if (vx::core::NurLesen())
        return;
    if (!vx::core::MovePosition(positionen(), hoch, QStringLiteral("DruckIDa")))
        QApplication::beep();
}

// Gives the output its own ID as its position, which restores a usable value when positions have
// become muddled: ID 57 at position 3 moves to position 57. An output already in edit is left
// alone, since the post() below would save its unfinished changes too.
void TFormDruck::positionZuruecksetzen() {
    vx::db::Table& p = positionen();
    if (vx::core::NurLesen() || !p.isOpen() || p.isEmpty() || positionBearbeitet())
        return;
    // Read before the question, so the ID shown to the user is the one written afterwards.
    const QString id = p.fieldByName(QStringLiteral("ID")).asString();
    if (!vx::ui::askYesNo(QStringLiteral("Diese Funktion korrigiert die Sortierung der "
                                         "Positionen.\rID=") +
                          id + QStringLiteral(", Position=") +
                          p.fieldByName(QStringLiteral("Position")).asString() +
                          QStringLiteral("\rZurücksetzen?")))
        return;
    p.edit();
    p.fieldByName(QStringLiteral("Position")).setValue(id.toInt());
    p.post();
}

// If nothing could be remembered, the menu keeps its former text and state. Otherwise the entry
// names the remembered definition, so the user sees the origin before taking over its outputs.
void TFormDruck::merken() {
    if (!rules_ || !rules_->EintragMerken())
        return;
    AusdruckeUebernehmen1->setText(QStringLiteral("Definition der Ausdrucke von ") +
                                   rules_->gemerkt() + QStringLiteral(" übernehmen"));
    AusdruckeUebernehmen1->setEnabled(true);
}

void TFormDruck::uebernehmen() {
    if (rules_)
        rules_->AusdruckeUebernehmen();
}

// Returns true for keys dealt with here. The order matters: Escape and Delete are tested before
// the focus check, Return and the remaining Escape before the general table keys, which would
// otherwise receive them.
bool TFormDruck::memberKeyDown(QKeyEvent& event) {
    vx::db::Table& p = positionen();
    // The Enter key of the number pad carries the keypad modifier; masking it makes that key count
    // as plain.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // An output being edited is kept when it is complete enough to print, otherwise dropped.
    if (event.key() == Qt::Key_Escape && plain && positionBearbeitet()) {
        // A name and a printer slot above 0 are required: "Kopie" with slot 2 is posted, "Kopie"
        // without a slot is cancelled. This applies wherever the focus is in the window.
        if (!p.fieldByName(QStringLiteral("Bezeichnung")).asString().isEmpty() &&
            p.fieldByName(QStringLiteral("Drucker")).asInteger() > 0)
            p.post();
        else
            p.cancel();
        return true;
    }
    // positionZustand() enables the combo box only during an edit, so it normally has the focus
    // only then. The index is reset as well because the box is not bound to the field.
    if (event.key() == Qt::Key_Delete && plain && ComboBoxDrucker->hasFocus()) {
        if (positionBearbeitet())
            p.fieldByName(QStringLiteral("Drucker")).clear();
        ComboBoxDrucker->setCurrentIndex(-1);
        return true;
    }
    // From here on keys concern the outputs only while the focus is among them; otherwise they are
    // left to the definition list.
    if (!inPositionen() || !p.isOpen())
        return false;
    // Ctrl+Home moves the output up and Ctrl+End down. Tested before handleDataSetKey(), so that
    // the combination is not passed on as a table key.
    if (event.modifiers() == Qt::ControlModifier &&
        (event.key() == Qt::Key_End || event.key() == Qt::Key_Home)) {
        positionVerschieben(event.key() == Qt::Key_Home);
        return true;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // Return saves an output in edit; with a modifier or without an edit it is passed on.
        if (!plain || !positionBearbeitet())
            return false;
        p.post();
        return true;
    }
    // Escape without an output in edit belongs to the window.
    if (event.key() == Qt::Key_Escape)
        return false;
    // The text names the record in terms of an output, in contrast to the definition's "diese
    // Druckdefinition".
    return vx::ui::handleDataSetKey(event.key(), event.modifiers(), p, false, keyOptions(),
                                    QStringLiteral("diesen Ausdruck"));
}
