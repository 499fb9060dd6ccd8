/*
 * Lets the user complete an element that was already appended to the table behind the data source,
 * then posts or cancels it. Label, text and quantity are bound to fields, while the print boxes
 * are unbound and reach the field Druck only during a save. The save button, F2 and the question
 * asked on abandoning all go through Speichern(), so the same checks apply on each path. typed_
 * decides whether abandoning asks first, and formClose() drops an append that is still pending.
 */
#include "articles/sets/forms/TDlgBaugruppe.h"

#include "articles/forms/SatelliteSave.h"
#include "articles/sets/SetRules.h"
#include "articles/sets/forms/PrintClassBoxes.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A freshly appended element is in Insert, not Edit, so both states count as open for writing.
bool editing(vx::db::Table& t) {
    return t.state() == vx::db::State::Edit || t.state() == vx::db::State::Insert;
}

}  // namespace

// Only a reference to `source` is kept, so the data source must outlive the dialog.
TDlgBaugruppe::TDlgBaugruppe(vx::db::DataSource& source, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBaugruppe"), parent), source_(source) {
    setWindowTitle(QStringLiteral("Element anlegen"));
    setHelpCode(91800);
    setKeyPreview(true);
    EditArtikel = new QLineEdit(this);
    EditArtikel->setObjectName(QStringLiteral("EditArtikel"));
    EditArtikel->setReadOnly(true);
    // Generic over the control type, so the same binding serves DbEdit and DbMemo and still
    // returns the exact pointer type its member needs.
    const auto bound = [this](auto* control, const char* field, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        control->setDataSource(&source_);
        control->setDataField(QString::fromLatin1(field));
        return control;
    };
    EditBeschriftung = bound(new vx::ui::DbEdit(this), "Beschriftung", "EditBeschriftung");
    MemoBezeichnung = bound(new vx::ui::DbMemo(this), "Bezeichnung", "MemoBezeichnung");
    EditMenge = bound(new vx::ui::DbEdit(this), "Menge", "EditMenge");
    // Typing in the text, not loading it, counts.
    MemoBezeichnung->installEventFilter(this);

    GroupBoxDruck = new QGroupBox(QStringLiteral(" Drucken auf ... "), this);
    GroupBoxDruck->setObjectName(QStringLiteral("GroupBoxDruck"));
    auto* boxes = new QGridLayout(GroupBoxDruck);
    const QStringList klassen = vx::articles::elementDruckKlassen();
    for (int n = 0; n < 8; ++n) {
        QCheckBox* b = new QCheckBox(klassen[n], GroupBoxDruck);
        b->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
        // The boxes start ticked without looking at the record's Druck; left untouched, they save
        // 255.
        b->setChecked(true);
        // Filled column by column, four to a column: box 6 (n = 5) lands in row 1, column 1.
        // Column 2 stays free for the two buttons.
        boxes->addWidget(b, n % 4, n / 4);
        CheckBoxDruck[size_t(n)] = b;
    }
    ButtonAlle = new QPushButton(QStringLiteral("alle"), GroupBoxDruck);
    ButtonAlle->setObjectName(QStringLiteral("ButtonAlle"));
    ButtonKeiner = new QPushButton(QStringLiteral("keiner"), GroupBoxDruck);
    ButtonKeiner->setObjectName(QStringLiteral("ButtonKeiner"));
    boxes->addWidget(ButtonAlle, 0, 2);
    boxes->addWidget(ButtonKeiner, 1, 2);
    vx::ui::connectGuarded(ButtonAlle, &QPushButton::clicked, this, [this] { setAll(true); });
    vx::ui::connectGuarded(ButtonKeiner, &QPushButton::clicked, this, [this] { setAll(false); });

    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Artikel"), this), 0, 0);
    grid->addWidget(EditArtikel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beschriftung"), this), 1, 0);
    grid->addWidget(EditBeschriftung, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(MemoBezeichnung, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Menge"), this), 3, 0);
    grid->addWidget(EditMenge, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(GroupBoxDruck);
    layout->addLayout(vx::ui::buttonRow({ButtonSpeichern, ButtonAbbrechen}));
    resize(520, 420);
}

int TDlgBaugruppe::druck() const {
    return vx::articles::druckBits(CheckBoxDruck);
}

void TDlgBaugruppe::setAll(bool on) {
    vx::articles::setDruckBits(CheckBoxDruck, on ? 0xFF : 0);
}

// Any key press in the memo sets the flag, cursor keys included. The event is still handed on, so
// the memo receives the key.
bool TDlgBaugruppe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemoBezeichnung && event->type() == QEvent::KeyPress)
        typed_ = true;
    return Form::eventFilter(watched, event);
}

// Shows the edit colours only when the record can be written, and puts the cursor where work is
// left: in the text when the label is already filled, otherwise in the label.
void TDlgBaugruppe::formShow() {
    vx::db::Table* t = source_.dataSet();
    vx::ui::colorEditControls(
        this, t && (t->state() == vx::db::State::Insert || t->state() == vx::db::State::Edit));
    if (t && !t->fieldByName(QStringLiteral("Beschriftung")).asString().isEmpty())
        MemoBezeichnung->setFocus();
    else
        EditBeschriftung->setFocus();
    // Cleared at each showing, so that only keys pressed from now on make abandoning ask.
    typed_ = false;
}

// Catches closing by a route other than the two buttons: a pending append is cancelled here. After
// a successful save the table has left Insert and nothing happens.
void TDlgBaugruppe::formClose() {
    vx::db::Table* t = source_.dataSet();
    if (t && t->state() == vx::db::State::Insert)
        t->cancel();
}

// Returns true even when the save was refused, so F2 counts as handled either way.
bool TDlgBaugruppe::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        Speichern();
        return true;
    }
    return false;
}

bool TDlgBaugruppe::Speichern() {
    vx::db::Table* t = source_.dataSet();
    // Without a table, or with one that is not being edited, the save fails without a message.
    if (!t || !editing(*t))
        return false;
    // What is typed reaches the fields before they are checked.
    for (vx::ui::FieldLink* link :
         {EditBeschriftung->link(), MemoBezeichnung->link(), EditMenge->link()}) {
        if (!link->updateRecord())
            return false;
    }
    // A label of blanks alone is refused like an empty one.
    if (t->fieldByName(QStringLiteral("Beschriftung")).asString().trimmed().isEmpty()) {
        vx::ui::showError(QStringLiteral("Feld Beschriftung muss einen Wert haben!"));
        EditBeschriftung->setFocus();
        return false;
    }
    // Only a null quantity asks; an entered 0 passes. "Yes" is the button for saving without a
    // quantity and leaves Menge null, while any other answer returns to the quantity field.
    if (t->fieldByName(QStringLiteral("Menge")).isNull() &&
        vx::ui::askWithButtons(QStringLiteral("Sie haben keine Menge eingetragen!"),
                               vx::ui::MessageKind::Confirmation,
                               {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No},
                               {QStringLiteral("Ohne &Speichern"),
                                QStringLiteral("&Menge nachtragen")}) !=
            vx::ui::DialogResult::Yes) {
        EditMenge->setFocus();
        return false;
    }
    // The boxes have no field link, so their bits are written here, after the checks and before
    // the post. With boxes 2 and 8 cleared this is 255 - 2 - 128 = 125.
    t->fieldByName(QStringLiteral("Druck")).setValue(druck());
    // A database error is shown, an aborted post ends silently. In both cases no modal result is
    // set, so the dialog stays open for another try.
    try {
        t->post();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
        return false;
    } catch (const vx::db::Aborted&) {
        return false;
    }
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// Asks only if typed_ is set. Any outcome but GivenUp returns early: either Speichern() has
// already set its own result, or the dialog stays open with the element still pending.
void TDlgBaugruppe::Abbrechen() {
    vx::db::Table* t = source_.dataSet();
    // The list filled the fields: only typing counts as a change.
    const auto save = [this] { return Speichern(); };
    if (t && typed_ &&
        vx::articles::askSave(*t, QStringLiteral("Neus Element speicher?"), save) !=
            vx::articles::SaveAnswer::GivenUp)
        return;
    // Reached when nothing was typed or the user gave the element up; the append must be undone
    // before the dialog ends.
    if (t && editing(*t))
        t->cancel();
    setModalResult(vx::ui::DialogResult::Abort);
}
