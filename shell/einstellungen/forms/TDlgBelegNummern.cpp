/*
 * Edits one number-range record directly on the cursor of its data source, with labels, visible
 * rows and help code chosen by the record's code. Ticking the shared-range box writes to the
 * record and lays the dialog out again. Saving is the one way out that keeps the changes; closing
 * in any other way cancels a record still in editing. Two flags steer this: `loading_` separates
 * the program's own ticks from the user's, and `closingAfterSave_` tells canClose() that the
 * record was saved.
 */
#include "shell/einstellungen/forms/TDlgBelegNummern.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"
#include "shell/einstellungen/Nummernkreise.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vx::db::State;
using vx::ui::DialogResult;

TDlgBelegNummern::TDlgBelegNummern(vx::db::DataSource& source, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegNummern"), parent), source_(source) {
    auto* grid = new QGridLayout;
    auto* labelDatum = new QLabel(QStringLiteral("ab Datum"), this);
    labelDatum->setObjectName(QStringLiteral("LabelAbDatum"));
    editAbDatum_ = new vx::ui::DbEdit(this);
    editAbDatum_->setObjectName(QStringLiteral("EditAbDatum"));
    editAbDatum_->setDataSource(&source_);
    editAbDatum_->setDataField(QStringLiteral("AbDatum"));
    grid->addWidget(labelDatum, 0, 0);
    grid->addWidget(editAbDatum_, 0, 1);

    checkShared_ = new QCheckBox(
        QStringLiteral("Gemeinsamer Nummernkreis für Rechnungen und Gutschriften"), this);
    checkShared_->setObjectName(QStringLiteral("CheckBoxGutWieRech"));
    vx::ui::connectGuarded(checkShared_, &QCheckBox::toggled, this,
                           &TDlgBelegNummern::onSharedToggled);
    grid->addWidget(checkShared_, 1, 0, 1, 3);

    // Row numbers start at 1 in names and fields, and two grid rows lie above them: `i` = 0 is
    // Nummer1 in grid row 2, `i` = 9 is Nummer10 in grid row 11.
    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(QStringLiteral("EditNummer%1").arg(i + 1));
        e->setDataSource(&source_);
        e->setDataField(QStringLiteral("Nummer%1").arg(i + 1));
        grid->addWidget(l, i + 2, 0);
        grid->addWidget(e, i + 2, 1);
        labels_[size_t(i)] = l;
        edits_[size_t(i)] = e;
    }
    noteFirst_ = new QLabel(this);
    noteFirst_->setObjectName(QStringLiteral("LabelNotiz1"));
    // Shares its grid cell with the copy button; updateCopyButton() shows only one of the two at a
    // time.
    grid->addWidget(noteFirst_, 2, 2);
    noteWieRechnung_ = new QLabel(vx::shell::wieRechnungText(), this);
    noteWieRechnung_->setObjectName(QStringLiteral("LabelWieRechnung"));
    // Grid row 6 belongs to `edits_[4]`, the Nummer5 field. applyLayout() hides that field for a
    // shared range, and this note takes its place.
    grid->addWidget(noteWieRechnung_, 6, 1);

    buttonDown_ = new QPushButton(QStringLiteral("Übertragen"), this);
    buttonDown_->setObjectName(QStringLiteral("ButtonDown"));
    buttonDown_->setToolTip(QStringLiteral("Nummer nach unten übertragen"));
    // The button is visible only while the first number has the focus. If a click moved the focus
    // to the button, focusChanged would hide it and the copy would be lost.
    buttonDown_->setFocusPolicy(Qt::NoFocus);
    buttonDown_->setAutoDefault(false);
    vx::ui::connectGuarded(buttonDown_, &QPushButton::clicked, this, &TDlgBelegNummern::copyDown);
    grid->addWidget(buttonDown_, 2, 2);

    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(
        this, QStringLiteral("Speichern"), QStringLiteral("ButtonOK"), this);
    buttonOK_ = buttons.ok;
    buttonCancel_ = buttons.cancel;
    vx::ui::connectGuarded(buttonOK_, &QPushButton::clicked, this, &TDlgBelegNummern::save);
    buttonCancel_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow(buttons));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Kept in a member so that the destructor can cut the connection early.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this] { updateCopyButton(); });
    buttonDown_->hide();
}

// QWidget deletes the child widgets after this body, when the members of this class are already
// gone. A focus change at that point would still reach updateCopyButton() through the connection.
TDlgBelegNummern::~TDlgBelegNummern() {
    // The focus moves while the children go.
    disconnect(focusConnection_);
}

// Looked up through the source on each call, so the source must have a data set whenever the
// dialog uses it.
vx::db::Table& TDlgBelegNummern::table() const {
    return *source_.dataSet();
}

int TDlgBelegNummern::code() const {
    return table().fieldByName(QStringLiteral("Code")).asInteger();
}

bool TDlgBelegNummern::editing() const {
    const State s = table().state();
    return s == State::Edit || s == State::Insert;
}

void TDlgBelegNummern::prepare() {
    setHelpCode(vx::shell::nummernkreisLayout(code()).hilfeCode);
}

void TDlgBelegNummern::formShow() {
    applyLayout();
    vx::ui::colorEditControls(this, editing());
    editAbDatum_->setFocus();
    updateCopyButton();
}

void TDlgBelegNummern::applyLayout() {
    const vx::shell::NummernkreisLayout l = vx::shell::nummernkreisLayout(code());
    setWindowTitle(l.caption);
    // The flag counts only for a layout of document numbers; with other codes the box stays
    // unticked whatever the field holds.
    const bool shared =
        l.belegNummern() &&
        table().fieldByName(QStringLiteral("GutschriftWieRechnung")).asInteger() == 1;
    // setChecked() emits toggled when the state changes. Without the flag, merely displaying a
    // record would write to it and start the layout again.
    loading_ = true;
    checkShared_->setChecked(shared);
    loading_ = false;
    checkShared_->setVisible(l.gemeinsamSichtbar);
    for (size_t i = 0; i < 10; ++i) {
        const bool visible = !l.labels[i].isEmpty();
        labels_[i]->setText(l.labels[i]);
        labels_[i]->setVisible(visible);
        // Index 4 is Nummer5. It disappears while the range is shared, but its label stays beside
        // the note.
        edits_[i]->setVisible(visible && !(i == 4 && shared));
    }
    noteFirst_->setText(l.notizErsteZeile);
    noteFirst_->setVisible(!l.notizErsteZeile.isEmpty());
    noteWieRechnung_->setVisible(shared);
    updateCopyButton();
}

void TDlgBelegNummern::onSharedToggled(bool on) {
    if (loading_)
        return;
    if (!editing()) {
        // Browsing: the box only shows the record.
        loading_ = true;
        // The user's tick is taken back: `on` is already the new state, so `!on` is the one
        // before. `loading_` swallows the signal this causes.
        checkShared_->setChecked(!on);
        loading_ = false;
        return;
    }
    table().fieldByName(QStringLiteral("GutschriftWieRechnung")).setValue(on ? 1 : 0);
    // Swaps the Nummer5 field and the note according to the new value.
    applyLayout();
}

void TDlgBelegNummern::updateCopyButton() {
    if (!buttonDown_)
        return;
    // Copying is offered only for code 2, with the record in editing and the cursor in the first
    // number.
    const bool show = edits_[0]->hasFocus() && code() == 2 && editing();
    // While hidden on a layout where the first row's note stands, the note shows instead.
    buttonDown_->setVisible(show);
    if (show)
        noteFirst_->hide();
    else
        noteFirst_->setVisible(!noteFirst_->text().isEmpty());
}

// The text comes from the edit control, so a number just typed counts before it has reached the
// record. It is copied as text: "0100" arrives as "0100" in Nummer2 to Nummer10, replacing what
// stood there.
void TDlgBelegNummern::copyDown() {
    if (code() != 2 || !editing())
        return;
    const QString text = edits_[0]->text().trimmed();
    if (text.isEmpty())
        return;
    if (!vx::ui::askYesNo(QStringLiteral("Nummer nach unten übertragen?")))
        return;
    // Pending input goes to the record before the fields are set, so that it can't be written over
    // the copied numbers later.
    vx::ui::updateBoundControls(table());
    for (int i = 2; i <= 10; ++i)
        table().fieldByName(QStringLiteral("Nummer%1").arg(i)).setAsString(text);
}

// Input that can't be taken over or a failed save leaves the dialog open with the record still at
// hand. If the date is missing, the focus moves to it.
void TDlgBelegNummern::save() {
    if (!vx::ui::updateBoundControls(table()))
        return;
    if (!vx::shell::speichereNummernkreis(table())) {
        if (table().fieldByName(QStringLiteral("AbDatum")).isNull())
            editAbDatum_->setFocus();
        return;
    }
    // Raised only around setModalResult(), so the close that follows the save isn't treated as
    // giving up, while a later one is.
    closingAfterSave_ = true;
    setModalResult(DialogResult::Ok);
    closingAfterSave_ = false;
}

bool TDlgBelegNummern::canClose() {
    // Any way out but a save gives the changes up.
    if (!closingAfterSave_ && editing())
        table().cancel();
    return true;
}

bool TDlgBelegNummern::formKeyDown(QKeyEvent& event) {
    // F2 saves only without modifier keys; other combinations are passed on.
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        save();
        return true;
    }
    return false;
}
