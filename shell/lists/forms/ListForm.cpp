#include "shell/lists/forms/ListForm.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/Picker.h"
#include "shell/lists/forms/EingabeListeFokus.h"
#include "shell/lists/forms/TFormEingabeListen.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::shell {

namespace {

QString storedHeightKey(const QString& className) {
    // "TFormAnreden" keeps its height as "FormAnreden".
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

// F5 and Del of a lookup combo box.
class LookupKeys : public QObject {
public:
    LookupKeys(QObject* parent, std::function<void()> pick, std::function<void()> clear)
        : QObject(parent), pick_(std::move(pick)), clear_(std::move(clear)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_F5 && pick_) {
            pick_();
            return true;
        }
        if (key->key() == Qt::Key_Delete && clear_) {
            clear_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> pick_, clear_;
};

// Switches an input-list combo's list between the kind and all entries.
class InputListFocus : public QObject {
public:
    InputListFocus(ui::DbLookupComboBox* combo, int art)
        : QObject(combo), combo_(combo), art_(art) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        TDatenModul* dm = DatenModul();
        const bool fokus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        if (fokus && EigenesListenfeld(*combo_, *static_cast<QFocusEvent*>(event)))
            return QObject::eventFilter(watched, event);
        if (dm && event->type() == QEvent::FocusIn) {
            SetEingabeListeArt(*dm, art_);
            combo_->setListSource(dm->dataSource(dm->TELSelect));
        } else if (dm && event->type() == QEvent::FocusOut) {
            combo_->setListSource(dm->dataSource(dm->TELLink));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ui::DbLookupComboBox* combo_;
    int art_;
};

}  // namespace

QString fieldText(db::Table* table, const QString& field) {
    if (!table || !table->isOpen())
        return {};
    db::Field* f = table->findField(field);
    return f ? f->asString() : QString();
}

ListForm::ListForm(const QString& className, db::DataSource* source, ListFormSettings settings,
                   QWidget* parent)
    : ui::Form(className, parent),
      source_(source),
      settings_(std::move(settings)),
      fields_(std::make_unique<ui::FieldLayout>(source)) {
    setKeyPreview(true);
    setHelpCode(settings_.helpCode);
    setStoredHeightKey(storedHeightKey(className));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelNavigator = new QWidget(this);
    PanelNavigator->setObjectName(QStringLiteral("PanelNavigator"));
    auto* navLayout = new QHBoxLayout(PanelNavigator);
    navLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(PanelNavigator);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButtonTake = new QToolButton(ToolBar1);
    ToolButtonTake->setObjectName(QStringLiteral("ToolButtonTake"));
    ToolButtonTake->setText(QStringLiteral("Übernehmen"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Eintrag übernehmen"));
    ToolButtonTake->setAutoRaise(true);
    takeAction_ = ToolBar1->addWidget(ToolButtonTake);
    Trenner = new QToolButton(ToolBar1);
    Trenner->setObjectName(QStringLiteral("Trenner"));
    Trenner->setEnabled(false);
    Trenner->setAutoRaise(true);
    Trenner->setFixedWidth(8);
    trennerAction_ = ToolBar1->addWidget(Trenner);
    DBNavigator = new ui::DbNavigator(ToolBar1);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(ui::navigatorHintText());
    ToolBar1->addWidget(DBNavigator);
    navLayout->addWidget(ToolBar1);
    navLayout->addStretch();
    layout->addWidget(PanelNavigator);
    vx::ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this, [this] { take(); });
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool&) {
        if (b == ui::DbNavigator::Insert && keyEdit_)
            keyEdit_->setFocus();
    };

    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setAlwaysShowSelection(true);
    layout->addWidget(DBGrid, 1);
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { gridActivated(); });

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    panelLayout_ = new QVBoxLayout(Panel);
    panelLayout_->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Panel);
    buildAudit();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    rebind(source_);
    // Until the opener says otherwise the form maintains its list.
    setTakeMode(false);
    takeAction_->setVisible(false);
}

ListForm::~ListForm() = default;

void ListForm::buildAudit() {
    GroupBoxEdit = new QGroupBox(QStringLiteral(" Bearbeitung "), Panel);
    GroupBoxEdit->setObjectName(QStringLiteral("GroupBoxEdit"));
    auto* grid = new QGridLayout(GroupBoxEdit);
    const struct {
        const char* label;
        const char* date;
        const char* name;
    } rows[] = {{"erfasst", "ErfasstDatum", "ErfasstBenutzerName"},
                {"geändert", "GeaendertDatum", "GeaendertBenutzerName"}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r].label), GroupBoxEdit), r, 0);
        for (int c = 0; c < 2; ++c) {
            const char* field = c == 0 ? rows[r].date : rows[r].name;
            auto* e = new ui::DbEdit(GroupBoxEdit);
            e->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(field));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(e, r, c + 1);
        }
    }
    panelLayout_->addWidget(GroupBoxEdit);
}

void ListForm::rebind(db::DataSource* source) {
    source_ = source;
    fields_->setSource(source);
    if (!source_)
        return;
    source_->setAutoEdit(false);
    DBNavigator->setDataSource(source_);
    DBGrid->setDataSource(source_);
    for (ui::DbEdit* e : GroupBoxEdit->findChildren<ui::DbEdit*>()) {
        const QString field = e->objectName().mid(4);
        e->setDataSource(source_);
        if (table() && table()->findField(field))
            e->setDataField(field);
    }
    connect(source_, &db::DataSource::stateChanged, this, &ListForm::onStateChanged,
            Qt::UniqueConnection);
}

db::Table* ListForm::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

void ListForm::setTakeMode(bool on) {
    trennerAction_->setVisible(on);
}

bool ListForm::takeMode() const {
    return takeAction_->isVisible();
}

bool ListForm::isEditing() const {
    const db::Table* t = table();
    return t && (t->state() == db::State::Edit || t->state() == db::State::Insert);
}

bool ListForm::postPending() {
    return !isEditing() || ui::postBoundRecord(*table());
}

bool ListForm::saveQuestion() {
    if (!isEditing())
        return true;
    db::Table& t = *table();
    return ui::askSaveRecord(t, t.state() == db::State::Edit ? QStringLiteral("Änderung speichern?")
                                                             : settings_.saveQuestionNew);
}

void ListForm::take() {
    if (!postPending())
        return;
    storeTakeResult();
    setModalResult(ui::DialogResult::Ok);
}

void ListForm::gridActivated() {
    if (settings_.gridTakes && takeMode())
        take();
}

void ListForm::escapeInBrowse() {
    setModalResult(ui::DialogResult::Cancel);
}

int ListForm::keyOptions() const {
    if (core::NurLesen())
        return ui::KeyOptionNavigateAlt;
    if (settings_.keyOptions >= 0)
        return settings_.keyOptions;
    return core::TastenRechte().unicode();
}

QString ListForm::firstColumnText() const {
    const auto* model = DBGrid->cursorModel();
    const int row = model->currentRow();
    if (row < 0)
        return fieldText(table(), model->fieldOf(0));
    return model->value(row, model->fieldOf(0)).toString();
}

QGridLayout* ListForm::addPanelGroup(const QString& title, const QString& name) {
    auto* box = new QGroupBox(title, Panel);
    box->setObjectName(name);
    panelLayout_->insertWidget(panelLayout_->count() - 1, box);
    return new QGridLayout(box);
}

ui::DbEdit* ListForm::addEdit(QGridLayout* grid, int row, int column, const QString& label,
                              const QString& field, const QString& name, bool upperCase) {
    auto* l = new QLabel(label, grid->parentWidget());
    grid->addWidget(l, row, column);
    ui::DbEdit* e = fields_->boundEdit(grid->parentWidget(), field, name);
    e->setUpperCase(upperCase);
    l->setBuddy(e);
    grid->addWidget(e, row, column + 1);
    return e;
}

ui::DbLookupComboBox* ListForm::addLookup(QGridLayout* grid, int row, int column,
                                          const QString& label, const QString& field,
                                          const QString& name, db::DataSource* list,
                                          const QString& keyField, const QString& listFields,
                                          std::function<void()> pick) {
    auto* l = new QLabel(label, grid->parentWidget());
    grid->addWidget(l, row, column);
    ui::DbLookupComboBox* c = fields_->boundLookup(grid->parentWidget(), field, name);
    c->setKeyField(keyField);
    c->setListFields(listFields);
    if (list)
        c->setListSource(list);
    l->setBuddy(c);
    c->installEventFilter(
        new LookupKeys(c, std::move(pick), [this, field] { clearFieldWhileEditing(field); }));
    grid->addWidget(c, row, column + 1);
    return c;
}

ui::DbCheckBox* ListForm::addCheck(QGridLayout* grid, int row, int column, const QString& caption,
                                   const QString& field, const QString& name) {
    ui::DbCheckBox* c = fields_->boundCheck(grid->parentWidget(), caption, field, name);
    grid->addWidget(c, row, column + 1);
    return c;
}

ui::DbMemo* ListForm::addMemo(QWidget* parent, const QString& field, const QString& name) {
    return fields_->boundMemo(parent, field, name);
}

ui::DbRadioGroup* ListForm::addRadio(QWidget* parent, const QString& title, const QString& field,
                                     const QString& name, const QStringList& items,
                                     const QStringList& values) {
    return fields_->boundRadio(parent, title, field, items, values, name);
}

void ListForm::sideBySide(ui::DbRadioGroup* group) {
    if (auto* box = qobject_cast<QBoxLayout*>(group->layout()))
        box->setDirection(QBoxLayout::LeftToRight);
}

QWidget* ListForm::scrolledPage(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

void ListForm::pickInputListKey(int art, int laenge, const QString& caption, bool numerisch,
                                const QString& field) {
    EingabeListeWaehlen(art, laenge, caption, numerisch, false, isEditing());
    if (db::Table* t = table())
        uebernehmeAuswahl(*t, field, TFormEingabeListen::TakeResult);
}

void ListForm::pickFibuKonto(const QString& field, const QString& noInterfaceText) {
    if (listenEinstellungen().FiBuSchnittstelle == 0) {
        ui::showError(noInterfaceText);
        return;
    }
    pickInputListKey(18, 8, QStringLiteral("Fibu-Konten"), true, field);
}

void ListForm::bindInputListCombo(ui::DbLookupComboBox* combo, int art) {
    combo->setProperty("tag", art);
    combo->installEventFilter(new InputListFocus(combo, art));
}

void ListForm::clearFieldWhileEditing(const QString& field) {
    if (isEditing())
        table()->fieldByName(field).clear();
}

void ListForm::setGridColumns(std::initializer_list<Column> columns) {
    ui::GridLayout layout;
    for (const Column& c : columns) {
        ui::ColumnLayout col;
        col.fieldName = QString::fromLatin1(c.field);
        col.width = c.width;
        col.title = QString::fromUtf8(c.title);
        layout << col;
    }
    DBGrid->setGridLayout(layout);
    // A title is never cut off, whatever width the member gave its column.
    QHeaderView* header = DBGrid->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
        DBGrid->setColumnWidth(i, qMax(DBGrid->columnWidth(i), header->sectionSizeHint(i)));
}

void ListForm::finishCreate() {
    // The grid keeps a few rows to choose from however much the member's panel holds.
    constexpr int gridRows = 5;
    DBGrid->setMinimumHeight(DBGrid->horizontalHeader()->sizeHint().height() +
                             gridRows * DBGrid->verticalHeader()->defaultSectionSize() +
                             2 * DBGrid->frameWidth());
    // The design size grows to what the panel needs, so that no control is squeezed.
    QSize size = settings_.designSize.expandedTo(minimumSizeHint());
    // Wide enough for the whole tool bar: nothing hides behind its extension button.
    size.setWidth(qMax(size.width(), PanelNavigator->sizeHint().width()));
    resize(size);
    setMinimumSize(size);
    if (settings_.fixedWidth)
        setMaximumWidth(size.width());
    ui::fitGridColumns(DBGrid, settings_.flexibleColumn);
    if (core::NurLesen()) {
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Post, ui::DbNavigator::Cancel,
                                        ui::DbNavigator::Refresh});
    }
    onStateChanged();
}

void ListForm::formShow() {
    takeAction_->setVisible(trennerAction_->isVisible());
    resetTakeResult();
    showList();
    DBGrid->setFocus();
}

bool ListForm::canClose() {
    return saveQuestion();
}

bool ListForm::formKeyDown(QKeyEvent& event) {
    if (memberKeyDown(event))
        return true;
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event.key() == Qt::Key_Escape && plain) {
        if (isEditing())
            saveQuestion();
        else
            escapeInBrowse();
        return true;
    }
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && plain) {
        // Enter saves the record being edited, as F2 does; a memo keeps its line breaks.
        if (isEditing()) {
            QWidget* focus = focusWidget();
            if (focus && (focus->inherits("QPlainTextEdit") || focus->inherits("QTextEdit")))
                return false;
            postPending();
            return true;
        }
        if (!settings_.gridTakes || !takeMode())
            return false;
        gridActivated();
        return true;
    }
    db::Table* t = table();
    if (!t || !t->isOpen())
        return false;
    const bool gridFocused = DBGrid->hasFocus();
    if (!ui::handleDataSetKey(event.key(), event.modifiers(), *t, settings_.askTwice, keyOptions(),
                              settings_.objectText))
        return false;
    afterDataSetKey();
    if (keyEdit_ &&
        (t->state() == db::State::Insert ||
         (settings_.keyFocusOnGridEdit && gridFocused && t->state() == db::State::Edit)))
        keyEdit_->setFocus();
    return true;
}

void ListForm::onStateChanged() {
    ui::colorEditControls(Panel, isEditing());
    stateChanged();
}

}  // namespace vx::shell
