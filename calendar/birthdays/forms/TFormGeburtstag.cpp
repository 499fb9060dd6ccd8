/*
 * Shows the birthday table in a grid with buttons to switch between all and acute rows, and to
 * add, edit and delete them. The form holds no copy of the data: it drives the table of the
 * TDatenModulGeburtstag passed in, and the table's state decides what a button, key or close does.
 * A double click on a linked row stores its keys and ends the dialog with Ok, after which the
 * caller reads wahl(). The list object must outlive the form, whose destructor still calls it.
 */
#include "calendar/birthdays/forms/TFormGeburtstag.h"

#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::calendar::birthdays {

namespace {

// The parent widget owns the button and deletes it, so the form never does.
QToolButton* knopf(QWidget* parent, const char* name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setText(hint);
    return b;
}

}  // namespace

// Nothing here opens the table or sets a range. The rows to show are chosen by setAkut, of which
// only the acute branch opens the table, through ShowAkuteGeburtstage.
TFormGeburtstag::TFormGeburtstag(TDatenModulGeburtstag& liste, int vorher, int nachher,
                                 QWidget* parent)
    : Form(QStringLiteral("TFormGeburtstag"), parent),
      liste_(liste),
      vorher_(vorher),
      nachher_(nachher) {
    setHelpCode(140);
    setWindowTitle(QStringLiteral("Velmarix - Geburtstags-Melder"));
    setMinimumSize(602, 500);
    auto* column = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    ToolButtonCheck = knopf(this, "ToolButtonCheck", QStringLiteral("alle Geburtstage anzeigen"));
    ToolButtonCheck->setCheckable(true);
    ToolButtonNew = knopf(this, "ToolButtonNew", QStringLiteral("Neuen Geburtstag eintragen"));
    ToolButtonEdit = knopf(this, "ToolButtonEdit", QStringLiteral("Geburtstag bearbeiten"));
    ToolButtonDelete = knopf(this, "ToolButtonDelete", QStringLiteral("Geburtstag löschen"));
    CheckBoxMitarbeiter = new QCheckBox(QStringLiteral("nur Mitarbeiter anzeigen"), this);
    CheckBoxMitarbeiter->setObjectName(QStringLiteral("CheckBoxMitarbeiter"));
    CheckBoxErinnern = new QCheckBox(QStringLiteral("heute erneut erinnern"), this);
    CheckBoxErinnern->setObjectName(QStringLiteral("CheckBoxErinnern"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ToolButtonCheck, ToolButtonNew, ToolButtonEdit,
                                         ToolButtonDelete, CheckBoxMitarbeiter, CheckBoxErinnern})
        tools->addWidget(w);
    tools->addStretch();
    column->addLayout(tools);
    DBGridGeburtstag = new ui::DbGrid(this);
    DBGridGeburtstag->setObjectName(QStringLiteral("DBGridGeburtstag"));
    DBGridGeburtstag->setDataSource(liste.DSGeburtstage());
    // Alter, NochTage and Sternzeichen are the calculated fields that the list rules fill; the
    // field names must match those added in the data module.
    ui::GridLayout cols;
    for (const auto& [field, width, title] :
         {std::tuple{"Name", 160, "Name"}, std::tuple{"Datum", 80, "Datum"},
          std::tuple{"Alter", 60, "Alter"}, std::tuple{"NochTage", 90, "Nächster"},
          std::tuple{"Sternzeichen", 80, "Sternzeichen"},
          std::tuple{"Bemerkung", 160, "Bemerkung"}}) {
        ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        c.title = QString::fromUtf8(title);
        cols.push_back(c);
    }
    DBGridGeburtstag->setGridLayout(cols);
    DBGridGeburtstag->setReadOnly(true);
    column->addWidget(DBGridGeburtstag, 1);

    // The button holds the mode, so a click and a call of setAkut end up in the same place.
    ui::connectGuarded(ToolButtonCheck, &QToolButton::toggled, this,
                       [this](bool on) { setAkut(on); });
    ui::connectGuarded(ToolButtonNew, &QToolButton::clicked, this, [this] {
        liste_.TGeburtstage.append();
        DBGridGeburtstag->setReadOnly(false);
    });
    ui::connectGuarded(ToolButtonEdit, &QToolButton::clicked, this, [this] { editRow(); });
    ui::connectGuarded(ToolButtonDelete, &QToolButton::clicked, this, [this] { deleteRow(); });
    ui::connectGuarded(CheckBoxMitarbeiter, &QCheckBox::toggled, this, [this] { filterChanged(); });
    ui::connectGuarded(DBGridGeburtstag, &QAbstractItemView::doubleClicked, this,
                       [this] { rowChosen(); });
    // The grid is writable only during Edit or Insert. Following the state rather than the buttons
    // locks it again after every post or cancel, whether it came from F2, the delete button or
    // closing. With the form as context the connection ends with the form, although the data
    // source lives on.
    connect(liste.DSGeburtstage(), &db::DataSource::stateChanged, this,
            [this] { DBGridGeburtstag->setReadOnly(!editing()); });
    liste_.setListRules(true, vorher_, nachher_);
}

TFormGeburtstag::~TFormGeburtstag() {
    // The data module outlives the form; without this its table would go on calculating for the
    // list and refusing to delete linked rows.
    liste_.setListRules(false);
}

// True for a changed row as well as a new one; the handlers below ask this before they leave or
// replace the current row.
bool TFormGeburtstag::editing() const {
    const db::State s = liste_.TGeburtstage.state();
    return s == db::State::Edit || s == db::State::Insert;
}

bool TFormGeburtstag::akut() const {
    return ToolButtonCheck->isChecked();
}

void TFormGeburtstag::setAkut(bool on) {
    // Setting the button fires toggled, which calls setAkut again with the button already
    // matching. The work is therefore done once, in that inner call, and the outer one just
    // returns. Without the return it would run twice.
    if (ToolButtonCheck->isChecked() != on) {
        ToolButtonCheck->setChecked(on);
        return;
    }
    // The tip names what the next click will do, not what is shown now.
    ToolButtonCheck->setToolTip(on ? QStringLiteral("alle Geburtstage anzeigen")
                                   : QStringLiteral("akute Geburtstage anzeigen"));
    CheckBoxErinnern->setVisible(on);
    db::Table& t = liste_.TGeburtstage;
    if (on) {
        liste_.ShowAkuteGeburtstage(vorher_, nachher_);
    } else {
        // Dropping the range brings back every date, and GebIdx1 sorts them from January to
        // December, also when the window had been using GebIdx2.
        t.cancelRange();
        t.setIndexName(QStringLiteral("GebIdx1"));
    }
}

void TFormGeburtstag::filterChanged() {
    db::Table& t = liste_.TGeburtstage;
    // Code 3 is Mitarbeiter. The text is set each time, but it takes effect only while the box is
    // checked; the filter is independent of the acute range, so both can apply together.
    t.setFilter(QStringLiteral("Code=-1 or Code=3"));
    t.setFiltered(CheckBoxMitarbeiter->isChecked());
}

void TFormGeburtstag::editRow() {
    db::Table& t = liste_.TGeburtstage;
    if (t.isEmpty())
        return;
    // A row with a MasterID is written by PostGeburtstag from its record, so a change made here
    // could be replaced at that record's next save.
    if (!t.fieldByName("MasterID").isNull()) {
        ui::showError(
            QStringLiteral("Dieser Geburtstag stammt aus der Fakturierung und kann hier "
                           "nicht bearbeitet werden!"));
        return;
    }
    t.edit();
}

void TFormGeburtstag::deleteRow() {
    db::Table& t = liste_.TGeburtstage;
    // During an edit the delete button gives up the edit and leaves the stored row alone; a new
    // row not yet posted disappears this way.
    if (editing()) {
        t.cancel();
        return;
    }
    if (t.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("Eintrag \"") + t.fieldByName("Name").asString() +
                      QStringLiteral("\" wirklich löschen?")))
        return;
    // The delete rule has already told the user why a linked row stays, so Aborted needs no second
    // message. Other errors pass on to the caller.
    try {
        t.deleteRecord();
    } catch (const db::Aborted&) {
    }
}

void TFormGeburtstag::rowChosen() {
    db::Table& t = liste_.TGeburtstage;
    // An open edit has to be posted or cancelled first, since choosing a row ends the dialog.
    if (editing()) {
        ui::showError(QStringLiteral("Speichern Sie zuerst den Geburtstag!"));
        return;
    }
    if (t.isEmpty() || t.fieldByName("MasterID").asInteger() <= 0) {
        ui::showError(QStringLiteral("Dieser Geburtstag ist nicht verknüpft!"));
        return;
    }
    // The keys are stored before the result is set, so that a caller seeing Ok finds them filled.
    // After a refusal above, wahl_ keeps its zeros.
    wahl_ = {t.fieldByName("Code").asInteger(), t.fieldByName("MandantID").asInteger(),
             t.fieldByName("MasterID").asInteger()};
    setModalResult(ui::DialogResult::Ok);
}

bool TFormGeburtstag::canClose() {
    db::Table& t = liste_.TGeburtstage;
    if (!editing())
        return true;
    // An edit in which nothing was changed is dropped without a question.
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    const ui::DialogResult r = ui::askYesNoCancel(
        t.state() == db::State::Insert ? QStringLiteral("Neuen Geburtstag speichern?")
                                       : QStringLiteral("Änderung speichern?"));
    // Cancel keeps both the form and the edit open. With Yes, a post that throws leaves before
    // true is returned, so the typed values are not given up as if they had been saved.
    if (r == ui::DialogResult::Cancel)
        return false;
    if (r == ui::DialogResult::Yes)
        t.post();
    else
        t.cancel();
    return true;
}

bool TFormGeburtstag::formKeyDown(QKeyEvent& event) {
    // F2 saves only while a row is being edited; otherwise, or with a modifier such as Shift, it
    // falls through and is reported as not handled.
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier && editing()) {
        liste_.TGeburtstage.post();
        return true;
    }
    // Escape closes the whole form rather than just cancelling the edit.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

}  // namespace vx::calendar::birthdays
