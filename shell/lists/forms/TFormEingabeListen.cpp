/*
 * Maintains the input lists, which share one table and are told apart by their kind number. A
 * single form instance is kept in g_form and reused: EingabeListeWaehlen opens the table, adapts
 * the key column to the kind, limits the records to it, runs the form modally and closes the table
 * again. The form owns its table and data source, while the edit mode follows the check state of
 * ToolButtonEdit. EingabeListenFormErzeugen has to run before a list can be chosen, since without
 * a form EingabeListeWaehlen returns at once.
 */
#include "shell/lists/forms/TFormEingabeListen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/TDatenModulListen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when the form is deleted, so the form can be created again after
// EingabeListenFormFreigeben.
QPointer<TFormEingabeListen> g_form;

constexpr int kFirstColumnWidth = 80;

std::unique_ptr<vx::db::Table> makeTable() {
    TDatenModul* dm = DatenModul();
    auto t = std::make_unique<vx::db::Table>(*dm->database(), QStringLiteral("TEingabeListen"));
    t->setTableName(QStringLiteral("EingabeListen"));
    // Each pass adds one name field: "Erfasst" gives ErfasstBenutzerName, which finds the Name in
    // TBenutzerLink whose ID equals ErfasstBenutzerID.
    for (const char* which : {"Erfasst", "Geaendert"})
        t->addLookupField(
            QString::fromLatin1(which) + QStringLiteral("BenutzerName"), vx::db::FieldType::String,
            44,
            {dm->TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
             QStringLiteral("ID"), QStringLiteral("Name")});
    vx::shell::installEingabeListenRules(*t);
    return t;
}

vx::shell::ListFormSettings eingabeListenListSettings() {
    vx::shell::ListFormSettings s;
    s.objectText = QStringLiteral("diesen Eintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Eintrag speichern?");
    s.fixedWidth = false;
    s.designSize = {460, 420};
    return s;
}

}  // namespace

// The table must exist before the base binds its controls to the data source.
TFormEingabeListen::TFormEingabeListen(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormEingabeListen"), nullptr, eingabeListenListSettings(),
                      parent) {
    // The base was given no data source, because table_ and source_ are members and do not exist
    // until the base is constructed. rebind supplies the source afterwards, before addEdit creates
    // its field.
    table_ = makeTable();
    source_ = std::make_unique<vx::db::DataSource>(table_.get());
    source_->setAutoEdit(false);
    rebind(source_.get());

    ToolButtonEdit = new QToolButton(ToolBar1);
    ToolButtonEdit->setObjectName(QStringLiteral("ToolButtonEdit"));
    ToolButtonEdit->setCheckable(true);
    ToolButtonEdit->setText(QStringLiteral("Bearbeiten"));
    ToolButtonEdit->setToolTip(QStringLiteral("Bearbeitungsmodus"));
    ToolBar1->addWidget(ToolButtonEdit);
    ToolButtonPrint = new QToolButton(ToolBar1);
    ToolButtonPrint->setObjectName(QStringLiteral("ToolButtonPrint"));
    // A widget in a tool bar is shown and hidden through the action that addWidget returns, so the
    // action is hidden and not the button.
    ToolBar1->addWidget(ToolButtonPrint)->setVisible(false);
    vx::ui::connectGuarded(ToolButtonEdit, &QToolButton::toggled, this,
                           [this](bool on) { SetEditMode(on); });
    // After an insert from the navigator the user types into the grid.
    vx::ui::connectGuarded(DBNavigator->button(vx::ui::DbNavigator::Insert), &QToolButton::clicked,
                           this, [this] { DBGrid->setFocus(); });

    auto* box = new QGroupBox(Panel);
    auto* grid = new QGridLayout(box);
    addEdit(grid, 0, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    panelLayout()->insertWidget(0, box);
    // 80 / 4 gives 20 pixels per key character. SetKeyColumns multiplies by this value, so it has
    // to be set before the call.
    keyCharWidth_ = kFirstColumnWidth / 4;
    SetKeyColumns(false, 5, false);
    finishCreate();
}

TFormEingabeListen::~TFormEingabeListen() {
    // The members table_ and source_ are destroyed before the base class deletes the child
    // widgets. Grid and navigator are detached first so that they do not refer to a data source
    // that is gone.
    DBGrid->setDataSource(nullptr);
    DBNavigator->setDataSource(nullptr);
    if (table_)
        table_->close();
}

int TFormEingabeListen::keyOptions() const {
    if (vx::core::NurLesen())
        return 0;
    return vx::ui::KeyOptionInsert | vx::ui::KeyOptionEdit | vx::ui::KeyOptionDelete;
}

void TFormEingabeListen::SetKeyColumns(bool numerisch, int laenge, bool mitNullen) {
    vx::db::Table& t = *table_;
    // The constructor calls this while the table is still closed; index and number format need an
    // open table, so then just the columns are set.
    if (t.isOpen()) {
        t.setIndexName(numerisch ? QString() : QStringLiteral("KennungIDaIdx"));
        // Numbers shown with leading zeros to the kind's length ("007").
        vx::db::Field& id = t.fieldByName(QStringLiteral("ID"));
        // The handler outlives this call and therefore captures laenge by value. With length 3, ID
        // 7 is displayed as "007" but offered as "7" for editing; a null ID gives an empty text.
        // Kinds without leading zeros clear the handler, which an earlier kind may have set.
        if (mitNullen && laenge >= 1)
            id.onGetText = [laenge](const vx::db::Field& f, bool display) {
                if (f.isNull())
                    return QString();
                return display
                           ? QStringLiteral("%1").arg(f.asInteger(), laenge, 10, QLatin1Char('0'))
                           : QString::number(f.asInteger());
            };
        else
            id.onGetText = nullptr;
    }
    // Keys shorter than 5 characters get the width of 4: length 3 gives 80 pixels, length 5 gives
    // 100. The second column takes the rest of the viewport less 40, but at least 80.
    const int first = keyCharWidth_ * (laenge >= 5 ? laenge : 4);
    const int second = qMax(80, DBGrid->viewport()->width() - first - 40);
    if (numerisch)
        setGridColumns({{"ID", first, "Nummer"}, {"Bezeichnung", second, "Bezeichnung"}});
    else
        setGridColumns({{"IDa", first, "Kennung"}, {"Bezeichnung", second, "Bezeichnung"}});
}

void TFormEingabeListen::SetEditMode(bool on) {
    // Button and mode must not drift apart. If they differ, setting the button emits toggled, and
    // the second call, now with equal states, does the work.
    if (ToolButtonEdit->isChecked() != on) {
        ToolButtonEdit->setChecked(on);  // comes back here through toggled
        return;
    }
    vx::ui::setGridEditMode(DBGrid, on);
    DBGrid->cursorModel()->setEditable(on);
    using B = vx::ui::DbNavigator;
    if (on)
        DBNavigator->setVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete,
                                        B::Edit, B::Post, B::Cancel, B::Refresh});
    else
        DBNavigator->setVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Refresh});
}

bool TFormEingabeListen::editMode() const {
    return ToolButtonEdit->isChecked();
}

void TFormEingabeListen::showList() {
    ToolButtonEdit->setChecked(false);
    // Needed besides setChecked(false): a button that is already unchecked emits no signal, and
    // grid and navigator would not be set to the viewing state.
    SetEditMode(false);
    ToolButtonEdit->setEnabled(!vx::core::NurLesen());
}

void TFormEingabeListen::gridActivated() {
    // In edit mode the activation belongs to the work in the grid, so the base class does not get
    // it.
    if (!editMode())
        TextKeyListForm::gridActivated();
}

void TFormEingabeListen::afterDataSetKey() {
    // A key can start an insert or edit while the edit mode is off. The mode is then switched on,
    // so that the grid accepts input and the navigator offers its post and cancel buttons.
    if (isEditing() && !editMode())
        SetEditMode(true);
}

TFormEingabeListen* FormEingabeListen() {
    return g_form.data();
}

TFormEingabeListen* EingabeListenFormErzeugen() {
    // The form has no parent, so it lives until EingabeListenFormFreigeben deletes it; further
    // calls return the same instance.
    if (!g_form)
        g_form = new TFormEingabeListen();
    return g_form.data();
}

void EingabeListenFormFreigeben() {
    delete g_form.data();
}

void EingabeListeWaehlen(int art, int laenge, const QString& caption, bool numerisch,
                         bool mitNullen, bool takeMode) {
    TFormEingabeListen* form = g_form.data();
    if (!form || !vx::ui::mayOpenForm(form, false))
        return;
    TDatenModul* dm = DatenModul();
    vx::db::Table& t = *form->TEingabeListen();
    try {
        if (!t.isOpen()) {
            // The folder has to be set before opening. Kind 30 is read from the program folder,
            // the others from the folder of TELLink or, if that is empty, from Datenpfad.
            t.setFolder(art == 30 ? dm->programDir()
                                  : (dm->TELLink->folder().isEmpty() ? dm->Datenpfad
                                                                     : dm->TELLink->folder()));
            t.open();
        }
    } catch (const vx::db::DbError& e) {
        // Nothing on the form has been changed yet, so a failed open leaves just the message.
        vx::ui::showError(e.message());
        return;
    }
    form->setTakeMode(takeMode);
    form->setWindowTitle(caption);
    auto& state = vx::shell::eingabeListen();
    state.EingabeListeArt = qint16(art);
    state.EingabeListeLaenge = qint16(laenge);
    form->setHelpCode(3000 + art);
    // Comes after opening, as the index and the number format are skipped on a closed table, and
    // before setRange, because the range works on the index selected here.
    form->SetKeyColumns(numerisch, laenge, mitNullen);
    t.setRange({art}, {art});
    t.first();
    struct Close {
        vx::db::Table& table;
        // Runs on every way out from here on, exceptions included. An insert or edit still pending
        // is cancelled first, then the table is closed, so the next call can choose the folder
        // anew.
        ~Close() {
            if (table.state() != vx::db::State::Browse && table.isOpen())
                table.cancel();
            table.close();
        }
    } close{t};
    vx::ui::runModal(*form);
    // Lookups read the lists through the module's cursors.
    for (vx::db::Table* c : {dm->TELLink, dm->TELSelect}) {
        if (c->isOpen())
            c->refresh();
    }
    // So do the ready-filtered views of the combo boxes (accounts, payment kinds).
    if (TDatenModulListen* views = DatenModulListen())
        views->RefreshOpenTables();
}

void EingabeListeWaehlen(int art, bool takeMode) {
    const auto info = vx::shell::eingabeListeArt(art);
    // An unknown kind opens nothing and gives no message.
    if (!info)
        return;
    EingabeListeWaehlen(
        art, info->laenge,
        info->caption.isEmpty() ? vx::shell::EingabeListeArtName(art, true) : info->caption,
        info->numerisch, info->mitNullen, takeMode);
}
