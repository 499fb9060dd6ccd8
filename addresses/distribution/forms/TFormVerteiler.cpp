/*
 * Shows a two-part window over two tables of the data module: distribution lists above, and below
 * the addresses entered in a list. Both halves edit through data sources, so widgets, navigators
 * and keys act on the same current rows. A list in edit is saved through the module before entries
 * are inserted or navigated with their navigator, and before a list is taken over. Key presses go
 * to the list or to the entries depending on which widget has the focus. In choosing mode the
 * window also serves as a picker and ends with Ok once the current list is saved.
 */
#include "addresses/distribution/forms/TFormVerteiler.h"

#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/EntryChoice.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::addresses {

using db::Table;

namespace {

constexpr int kVerteilerHelpCode = 36000;

using vx::ui::named;

ui::DbEdit* verteilerEdit(QWidget* parent, const char* name, db::DataSource* source,
                          const char* field, bool readOnly = false) {
    auto* e = named(new ui::DbEdit(parent), name);
    e->setDataSource(source);
    e->setDataField(QString::fromLatin1(field));
    e->setReadOnly(readOnly);
    return e;
}

// Insert counts as editing too, so a new row that was never posted is saved or asked about just
// like a changed one.
bool verteilerEditing(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// The list keys for the lists: a deletion takes the entries along in one transaction.
class ListKeys final : public ui::KeyDataSet {
public:
    // The constructor takes the table from the parameter and keeps a reference to the module, so
    // the module must outlive the object. The form builds one afresh for each key press or delete
    // click.
    explicit ListKeys(TDatenModulVerteiler& m) : m_(m), keys_(m.TVerteiler()) {}
    const void* identity() const override { return keys_.identity(); }
    bool isEditing() const override { return keys_.isEditing(); }
    bool isFiltered() const override { return keys_.isFiltered(); }
    bool isEmpty() const override { return keys_.isEmpty(); }
    void first() override { keys_.first(); }
    void last() override { keys_.last(); }
    void prior() override { keys_.prior(); }
    void next() override { keys_.next(); }
    void insert() override { keys_.insert(); }
    void edit() override { keys_.edit(); }
    // Saving and deleting go through the module instead of the plain table, so the keys follow the
    // same path as the navigator's buttons. The navigation, insert and edit calls are passed
    // straight to the table keys.
    void post() override { m_.VerteilerSpeichern(); }
    void remove() override { m_.VerteilerLoeschen(); }
    bool copyRecordAsNew() override { return core::CopyRecordAsNew(m_.TVerteiler()); }

private:
    TDatenModulVerteiler& m_;
    ui::TableKeys keys_;
};

}  // namespace

// Builds the widgets by hand and binds the upper half to the lists and the lower half to the
// entries. The widgets receive pointers to the module's data sources, so the module has to live
// longer than the form.
TFormVerteiler::TFormVerteiler(TDatenModulVerteiler& module, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormVerteiler"), parent), module_(module) {
    setWindowTitle(QStringLiteral("Verteiler"));
    setHelpCode(kVerteilerHelpCode);
    setKeyPreview(true);
    setStoredHeightKey(QStringLiteral("TFormVerteiler"));
    db::DataSource* lists = &module.DSVerteiler();
    db::DataSource* entries = &module.DSVerteilerAdressen();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    ToolButtonTake = named(new QToolButton(bar), "ToolButtonTake");
    ToolButtonTake->setText(QStringLiteral("Übernehmen"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    ToolButtonTake->setVisible(false);
    bar->addWidget(ToolButtonTake);
    DBNavigator = named(new ui::DbNavigator(bar), "DBNavigator");
    DBNavigator->setDataSource(lists);
    bar->addWidget(DBNavigator);
    layout->addWidget(bar);

    auto* top = new QHBoxLayout;
    DBGrid = named(new ui::DbGrid(this), "DBGrid");
    DBGrid->setDataSource(lists);
    DBGrid->setGridLayout(
        ui::designLayout({{"IDa", 90, "Kennung"}, {"Bezeichnung", 200, "Bezeichnung"}}));
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(DBGrid, 1);
    auto* right = new QVBoxLayout;
    auto* kennung = new QGroupBox(QStringLiteral(" Kennung "), this);
    auto* kg = new QGridLayout(kennung);
    EditKennung = verteilerEdit(kennung, "EditKennung", lists, "IDa");
    EditKennung->setUpperCase(true);
    EditBezeichnung = verteilerEdit(kennung, "EditBezeichnung", lists, "Bezeichnung");
    kg->addWidget(new QLabel(QStringLiteral("Kennung"), kennung), 0, 0);
    kg->addWidget(EditKennung, 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Bezeichnung"), kennung), 1, 0);
    kg->addWidget(EditBezeichnung, 1, 1);
    right->addWidget(kennung);
    auto* audit = new QGroupBox(QStringLiteral(" Bearbeitung "), this);
    auto* ag = new QGridLayout(audit);
    EditErfasst = verteilerEdit(audit, "EditErfasst", lists, "ErfasstDatum", true);
    EditErfasstVon = verteilerEdit(audit, "EditErfasstVon", lists, "ErfasstBenutzerName", true);
    EditGeaendert = verteilerEdit(audit, "EditGeaendert", lists, "GeaendertDatum", true);
    EditGeaendertVon =
        verteilerEdit(audit, "EditGeaendertVon", lists, "GeaendertBenutzerName", true);
    ag->addWidget(new QLabel(QStringLiteral("erfasst"), audit), 0, 0);
    ag->addWidget(EditErfasst, 0, 1);
    ag->addWidget(EditErfasstVon, 0, 2);
    ag->addWidget(new QLabel(QStringLiteral("geändert"), audit), 1, 0);
    ag->addWidget(EditGeaendert, 1, 1);
    ag->addWidget(EditGeaendertVon, 1, 2);
    right->addWidget(audit);
    right->addStretch();
    top->addLayout(right, 1);
    layout->addLayout(top);

    auto* entryBar = new QHBoxLayout;
    DBNavigator1 = named(new ui::DbNavigator(this), "DBNavigator1");
    DBNavigator1->setDataSource(entries);
    ButtonRUp = named(new QPushButton(QStringLiteral("▲"), this), "ButtonRUp");
    ButtonRUp->setToolTip(QStringLiteral("Position nach oben verschieben"));
    ButtonRDown = named(new QPushButton(QStringLiteral("▼"), this), "ButtonRDown");
    ButtonRDown->setToolTip(QStringLiteral("Position nach unten verschieben"));
    // The buttons must not take the focus: they are enabled while the entry grid has it, and a
    // click that moved the focus would disable them through eventFilter before it took effect.
    // Without auto-default, Enter does not trigger them either.
    for (QPushButton* b : {ButtonRUp, ButtonRDown}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    entryBar->addWidget(DBNavigator1);
    entryBar->addWidget(ButtonRUp);
    entryBar->addWidget(ButtonRDown);
    entryBar->addStretch();
    layout->addLayout(entryBar);

    auto* bottom = new QHBoxLayout;
    DBGridVerteilerAdressen = named(new ui::DbGrid(this), "DBGridVerteilerAdressen");
    DBGridVerteilerAdressen->setDataSource(entries);
    DBGridVerteilerAdressen->setGridLayout(
        ui::designLayout({{"AdresseID", 70, "Nummer"}, {"Bezeichnung", 220, "Adressen"}}));
    DBGridVerteilerAdressen->horizontalHeader()->setStretchLastSection(true);
    bottom->addWidget(DBGridVerteilerAdressen, 1);
    auto* eg = new QGridLayout;
    ButtonAdresse = named(new QPushButton(QStringLiteral("Nummer"), this), "ButtonAdresse");
    ButtonAdresse->setToolTip(QStringLiteral("Adresse auswählen"));
    // Read-only because the number comes from the address choice, not from typing. The contact
    // name below is handled the same way, with its own button.
    EditAdresseID = verteilerEdit(this, "EditAdresseID", entries, "AdresseID", true);
    MemoAdresse = named(new QPlainTextEdit(this), "MemoAdresse");
    MemoAdresse->setReadOnly(true);
    MemoAdresse->setMinimumHeight(120);
    ButtonAnsprechpartner =
        named(new QPushButton(QStringLiteral("Ansprechpartner"), this), "ButtonAnsprechpartner");
    ButtonAnsprechpartner->setToolTip(QStringLiteral("Adresse auswählen"));
    EditAnsprechpartner =
        verteilerEdit(this, "EditAnsprechpartner", entries, "Ansprechpartner", true);
    // Lets eventFilter see the Delete key here, since a read-only field offers no other way to
    // empty the contact.
    EditAnsprechpartner->installEventFilter(this);
    EditBezeich = verteilerEdit(this, "EditBezeich", entries, "Bezeichnung");
    DBRadioGroupKontaktForm = named(new ui::DbRadioGroup(this), "DBRadioGroupKontaktForm");
    DBRadioGroupKontaktForm->setTitle(QStringLiteral(" bevorzugte Kontakt-Form "));
    DBRadioGroupKontaktForm->setItems({QStringLiteral("keine"), QStringLiteral("Post"),
                                       QStringLiteral("Fax"), QStringLiteral("eMail")});
    // Captions and stored values match by position: "Fax" is the third item and so stands for the
    // value 2. A change in the order of one list needs the same change in the other.
    DBRadioGroupKontaktForm->setValues(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBRadioGroupKontaktForm->setDataSource(entries);
    DBRadioGroupKontaktForm->setDataField(QStringLiteral("KontaktForm"));
    eg->addWidget(ButtonAdresse, 0, 0);
    eg->addWidget(EditAdresseID, 0, 1);
    eg->addWidget(MemoAdresse, 1, 0, 1, 2);
    eg->addWidget(ButtonAnsprechpartner, 2, 0);
    eg->addWidget(EditAnsprechpartner, 2, 1);
    eg->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 3, 0);
    eg->addWidget(EditBezeich, 3, 1);
    eg->addWidget(DBRadioGroupKontaktForm, 4, 0, 1, 2);
    bottom->addLayout(eg, 1);
    layout->addLayout(bottom, 1);

    ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this,
                       [this] { ToolButtonTakeClick(); });
    ui::connectGuarded(ButtonRUp, &QPushButton::clicked, this, [this] { ButtonRUpClick(); });
    ui::connectGuarded(ButtonRDown, &QPushButton::clicked, this, [this] { ButtonRDownClick(); });
    ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                       [this] { ButtonAdresseClick(); });
    ui::connectGuarded(ButtonAnsprechpartner, &QPushButton::clicked, this,
                       [this] { ButtonAnsprechpartnerClick(); });
    // Runs before the navigator acts. Setting cancel suppresses the navigator's own action, which
    // is needed for Post and Delete because the module does the work here; without it the action
    // would run a second time on the table.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        if (b == ui::DbNavigator::Post) {
            cancel = true;
            ui::guarded([this] { module_.VerteilerSpeichern(); });
        } else if (b == ui::DbNavigator::Delete) {
            // As the delete key: through the list keys and their two questions.
            cancel = true;
            ListKeys keys(module_);
            ui::guarded([&] {
                ui::handleDataSetKey(ui::KeyDelete, Qt::NoModifier, keys, true, ui::KeyOptionDelete,
                                     QStringLiteral("diesen Verteiler"));
            });
        } else if (b == ui::DbNavigator::Insert ||
                   (b == ui::DbNavigator::Edit && DBGrid->hasFocus())) {
            // A new list starts in the key field. For Edit the focus moves only when it is in the
            // grid, so a user already standing in an edit field stays there.
            EditKennung->setFocus();
        }
    };
    DBNavigator1->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        entryBeforeAction(int(b), cancel);
        // The hook runs before the row is inserted, so the address choice is queued and opens from
        // the event loop after the navigator has finished. Called directly, it would work on the
        // previously current entry. A cancelled insert opens nothing.
        if (!cancel && b == ui::DbNavigator::Insert)
            QMetaObject::invokeMethod(
                this, [this] { ButtonAdresseClick(); }, Qt::QueuedConnection);
    };
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (ToolButtonTake->isVisible())
            ToolButtonTakeClick();
    });
    DBGridVerteilerAdressen->installEventFilter(this);
    // The memo is a plain text widget without a data binding, so it has to be refilled whenever
    // the entries report a change, such as a move to another row.
    connect(entries, &db::DataSource::dataChanged, this, [this] { showAddress(); });
    // With read-only rights the list navigator loses Insert, Edit and Delete; formKeyDown limits
    // the keys to navigation to match.
    if (core::NurLesen())
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Post, ui::DbNavigator::Cancel,
                                        ui::DbNavigator::Refresh});
    resize(640, 560);
}

TFormVerteiler::~TFormVerteiler() = default;

// The button's visibility is also the mode flag: the double click in the list grid and the Enter
// key test it before they take a list.
void TFormVerteiler::setChoosingMode(bool on) {
    ToolButtonTake->setVisible(on);
}

void TFormVerteiler::formShow() {
    showAddress();
    DBGrid->setFocus();
}

// An entry still in edit is posted without a question, unlike a list, for which canClose asks.
void TFormVerteiler::formClose() {
    Table& a = module_.TVerteilerAdressen();
    if (verteilerEditing(a))
        ui::guarded([&a] { a.post(); });
}

bool TFormVerteiler::listEditing() const {
    return verteilerEditing(module_.TVerteiler());
}

// Returns true when nothing is pending or the save succeeded. Callers stop on false, so a list
// that could not be saved stays in edit and neither the takeover nor a new entry goes ahead.
bool TFormVerteiler::saveList() {
    if (!listEditing())
        return true;
    return ui::guarded([this] { module_.VerteilerSpeichern(); });
}

bool TFormVerteiler::canClose() {
    Table& v = module_.TVerteiler();
    if (!verteilerEditing(v))
        return true;
    // A row put into insert or edit but never changed is dropped silently, so opening a new list
    // by mistake does not lead to a question.
    if (!v.modified()) {
        v.cancel();
        return true;
    }
    const ui::DialogResult r = ui::askYesNoCancel(v.state() == db::State::Insert
                                                      ? QStringLiteral("Neuen Datensatz speichern?")
                                                      : QStringLiteral("Änderung speichern?"));
    // The form may close only if the save worked. Any answer other than Yes or No keeps the row in
    // edit and the form open.
    if (r == ui::DialogResult::Yes)
        return saveList();
    if (r == ui::DialogResult::No) {
        v.cancel();
        return true;
    }
    return false;
}

void TFormVerteiler::ToolButtonTakeClick() {
    if (!saveList())
        return;
    setModalResult(ui::DialogResult::Ok);
}

// Runs before every action of the entry navigator, whichever button it is, hence the unused first
// parameter. The list is saved first so that entries hang on a stored row; the check for an empty
// list table comes after that, because a list just typed in counts once it is saved.
void TFormVerteiler::entryBeforeAction(int, bool& cancel) {
    if (!saveList()) {
        cancel = true;
        return;
    }
    if (module_.TVerteiler().isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst einen Verteiler an!"));
        cancel = true;
    }
}

// Moves the current entry one step within its list; a beep tells the user that no move took place.
void TFormVerteiler::move(bool up) {
    Table& a = module_.TVerteilerAdressen();
    if (a.isEmpty())
        return;
    if (!core::MovePosition(a, up, QStringLiteral("VerteilerIDa")))
        QApplication::beep();
}

// On a completed choice the focus goes to the label field, so the user can adjust the text at
// once. The flag and the contact button are handed on for a contact choice that follows directly.
void TFormVerteiler::ButtonAdresseClick(bool danachAnsprechpartner) {
    if (chooseEntryAddress(module_.dataModule(), module_.TVerteilerAdressen(), ButtonAdresse,
                           EntryLabel::Name1, danachAnsprechpartner, ButtonAnsprechpartner))
        EditBezeich->setFocus();
}

void TFormVerteiler::chooseContact(bool fromAddressChoice) {
    chooseEntryContact(module_.dataModule(), module_.TVerteilerAdressen(), ButtonAnsprechpartner,
                       fromAddressChoice);
}

void TFormVerteiler::showAddress() {
    Table& a = module_.TVerteilerAdressen();
    // The table is tested for being open and non-empty before the field is read; otherwise the
    // memo is cleared, so no address of an earlier row remains.
    MemoAdresse->setPlainText(
        a.isOpen() && !a.isEmpty()
            ? module_.adresseText(a.fieldByName(QStringLiteral("AdresseID")).value())
            : QString());
}

// Works by exclusion: whatever is not the list navigator, the list grid or the two list edit
// fields counts as the entry part, and so does a form without a focus widget. The ancestor test
// catches inner widgets, such as a cell editor inside the grid. A new input field for the list has
// to be added here, or its keys will act on the entries.
bool TFormVerteiler::inEntryPart() const {
    const QWidget* w = focusWidget();
    for (const QWidget* list :
         {static_cast<const QWidget*>(DBNavigator), static_cast<const QWidget*>(DBGrid),
          static_cast<const QWidget*>(EditKennung), static_cast<const QWidget*>(EditBezeichnung)})
        if (w && (w == list || list->isAncestorOf(w)))
            return false;
    return true;
}

void TFormVerteiler::newEntry() {
    ButtonAdresseClick();
}

bool TFormVerteiler::formKeyDown(QKeyEvent& event) {
    const bool readOnly = core::NurLesen();
    if (inEntryPart()) {
        Table& a = module_.TVerteilerAdressen();
        const bool lists = !module_.TVerteiler().isEmpty();
        // Without any list there is nothing to attach an entry to, so Insert and Copy are masked
        // out while the other keys remain.
        int options =
            readOnly ? ui::KeyOptionNavigate
                     : (lists ? ui::DefaultKeyOptions
                              : ui::DefaultKeyOptions & ~(ui::KeyOptionInsert | ui::KeyOptionCopy));
        // An entry must not be created under an unsaved list. If saving fails, the key is reported
        // as handled and nothing is inserted.
        if ((event.key() == ui::KeyInsert || event.key() == ui::KeyCopy) && !saveList())
            return true;
        // Remembered before the key is processed, because the key itself changes the state. Browse
        // before and Insert after means a new row has just begun, and the address choice opens; a
        // row already in insert does not open it again.
        const bool wasEditing = verteilerEditing(a);
        const bool done = ui::handleDataSetKey(event.key(), event.modifiers(), a, false, options,
                                               QStringLiteral("diese Adresse aus dem Verteiler"));
        if (done && !wasEditing && a.state() == db::State::Insert)
            newEntry();
        return done;
    }
    ListKeys keys(module_);
    const int options = readOnly ? ui::KeyOptionNavigate : ui::DefaultKeyOptions;
    // Escape closes the form in browse state. While a list is being edited it runs the save
    // question instead, and the form stays open whatever the answer; a second Escape then closes
    // it.
    if (event.key() == Qt::Key_Escape) {
        if (!listEditing()) {
            setModalResult(ui::DialogResult::Cancel);
        } else {
            canClose();
        }
        return true;
    }
    // Enter takes the list only in choosing mode and when no edit is pending; during an edit it
    // goes on to the normal key handling.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && !listEditing() &&
        ToolButtonTake->isVisible()) {
        ToolButtonTakeClick();
        return true;
    }
    // Starts as true so that a key whose action fails with an exception still counts as handled:
    // the assignment inside is then skipped.
    bool done = true;
    ui::guarded([&] {
        done = ui::handleDataSetKey(event.key(), event.modifiers(), keys, true, options,
                                    QStringLiteral("diesen Verteiler"));
    });
    // Reached after a key that began an insert or edit, and also when a save failed and the row is
    // still in edit; in both cases input continues in the key field.
    if (done && listEditing())
        EditKennung->setFocus();
    return done;
}

bool TFormVerteiler::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still passed on to the base class, so the grid handles its
    // focus as usual.
    if (watched == DBGridVerteilerAdressen &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool on = event->type() == QEvent::FocusIn;
        ButtonRUp->setEnabled(on);
        ButtonRDown->setEnabled(on);
    }
    if (watched == EditAnsprechpartner && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Table& a = module_.TVerteilerAdressen();
        // Clears the contact's ID rather than the displayed name, and only while the entry is in
        // edit or insert. The key is swallowed in either case.
        if (verteilerEditing(a))
            a.fieldByName(QStringLiteral("AnsprechpartnerID")).clear();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::addresses
