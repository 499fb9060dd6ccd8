/*
 * Edits one note record, or shows it while a check is running. Date, title and text are bound to
 * the current record of TAdresseInfos, whereas the check boxes are plain widgets: LoadOptions
 * unpacks them from the record's number fields and StoreOptions packs them back just before
 * SaveInfo posts. formShow clears the saved mark and loads whatever record is current, so one
 * dialog can be shown for several notes in turn. The mode decides whether the OK button saves or
 * merely goes on, and closing with an open edit runs through AskSaveInfo.
 */
#include "addresses/infos/forms/TDlgAdresseInfo.h"

#include "addresses/forms/MemoLinksAnbinden.h"
#include "addresses/infos/InfoMoments.h"
#include "addresses/infos/forms/TDlgInfoBelegGruppe.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using vx::db::State;

// Indexed by moment 0 to 2, in step with CheckBox, ButtonGruppen and StaticText; reordering one of
// them alone would store a group set under the wrong moment.
const char* const kSets[3] = {"Belege1", "Belege2", "BelegeAktion"};

vx::db::Field& f(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

TDlgAdresseInfo::TDlgAdresseInfo(QWidget* parent)
    : Form(QStringLiteral("TDlgAdresseInfo"), parent) {
    setWindowTitle(QStringLiteral(" Adress-Info"));
    setHelpCode(80200);
    vx::db::DataSource* source = DatenModul()->dataSource(&notes());
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EditDatum = new vx::ui::DbEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditBezeichnung = new vx::ui::DbEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    MemoNotizen = new vx::ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    vx::addresses::memoLinksAnbinden(*MemoNotizen);
    const std::pair<QWidget*, const char*> bound[] = {
        {EditDatum, "Datum"}, {EditBezeichnung, "Bezeichnung"}, {MemoNotizen, "Notizen"}};
    EditDatum->setDataSource(source);
    EditDatum->setDataField(QStringLiteral("Datum"));
    EditBezeichnung->setDataSource(source);
    EditBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    MemoNotizen->setDataSource(source);
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    for (const auto& [w, label] : bound)
        form->addRow(QString::fromLatin1(label), w);
    column->addLayout(form);

    GroupBoxBearbeitung = new QGroupBox(QStringLiteral(" Bearbeitung "), this);
    GroupBoxBearbeitung->setObjectName(QStringLiteral("GroupBoxBearbeitung"));
    auto* edit = new QGridLayout(GroupBoxBearbeitung);
    CheckBoxErledigt = new QCheckBox(QStringLiteral("erledigt"), GroupBoxBearbeitung);
    CheckBoxErledigt->setObjectName(QStringLiteral("CheckBoxErledigt"));
    edit->addWidget(CheckBoxErledigt, 0, 0, 1, 3);
    auto text = [&](const char* name, const char* field) {
        auto* t = new vx::ui::DbText(GroupBoxBearbeitung);
        t->setObjectName(QString::fromLatin1(name));
        t->setDataSource(source);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    TextErfasstDatum = text("TextErfasstDatum", "ErfasstDatum");
    TextErfasstName = text("TextErfasstName", "ErfasstBenutzerName");
    TextGeaendertDatum = text("TextGeaendertDatum", "GeaendertDatum");
    TextGeaendertName = text("TextGeaendertName", "GeaendertBenutzerName");
    edit->addWidget(new QLabel(QStringLiteral("erfasst"), GroupBoxBearbeitung), 1, 0);
    edit->addWidget(TextErfasstDatum, 1, 1);
    edit->addWidget(TextErfasstName, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("geändert"), GroupBoxBearbeitung), 2, 0);
    edit->addWidget(TextGeaendertDatum, 2, 1);
    edit->addWidget(TextGeaendertName, 2, 2);
    column->addWidget(GroupBoxBearbeitung);

    GroupBoxOptionen = new QGroupBox(QStringLiteral(" Optionen "), this);
    GroupBoxOptionen->setObjectName(QStringLiteral("GroupBoxOptionen"));
    auto* options = new QGridLayout(GroupBoxOptionen);
    options->addWidget(new QLabel(QStringLiteral("Anzeigen bei"), GroupBoxOptionen), 0, 0, 1, 3);
    // The order is part of the stored format: captions 0 to 7 stand for bits 0 to 7 of Option1,
    // and caption 8 for bit 0 of Option2. Moving a caption changes the meaning of existing notes.
    const char* captions[9] = {
        "Beleg-Anlage oder -Übernahme aus einem vorhandenen",
        "Druck eines Beleges",
        "Buchen eines Beleges",
        "Erfassen von Artikel-Rabatten",
        "Erfassen eines Versandes",
        "Anzeige der Offenen Posten eines Kunden zum Mahnungs-Druck",
        "Erfassung eines Zahlungseingang",
        "Markierung eines Offenen Posten zum Bankeinzug/KK oder einer Verbindlichkeit zur "
        "Überweisung",
        "Erfassen von Leistungen"};
    const char* buttons[3] = {"ButtonAnlage", "ButtonDruck", "ButtonBuchen"};
    const char* summaries[3] = {"StaticTextAnlage", "StaticTextDruck", "StaticTextBuchen"};
    for (int n = 0; n < 9; ++n) {
        CheckBox[n] = new QCheckBox(QString::fromUtf8(captions[n]), GroupBoxOptionen);
        CheckBox[n]->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
        options->addWidget(CheckBox[n], n + 1, 0);
        // Only the first three moments depend on document groups, so only they get a chooser
        // button and a summary text.
        if (n < 3) {
            ButtonGruppen[n] = new QPushButton(QStringLiteral("..."), GroupBoxOptionen);
            ButtonGruppen[n]->setObjectName(QString::fromLatin1(buttons[n]));
            StaticText[n] = new QLabel(GroupBoxOptionen);
            StaticText[n]->setObjectName(QString::fromLatin1(summaries[n]));
            options->addWidget(ButtonGruppen[n], n + 1, 1);
            options->addWidget(StaticText[n], n + 1, 2);
            vx::ui::connectGuarded(ButtonGruppen[n], &QPushButton::clicked, this,
                                   [this, n] { ChooseDocGroups(n); });
            // clicked fires for the user's clicks but not for setChecked, so code that ticks a box
            // has to call showSummary itself.
            vx::ui::connectGuarded(CheckBox[n], &QCheckBox::clicked, this,
                                   [this, n] { showSummary(n); });
        }
    }
    column->addWidget(GroupBoxOptionen);

    auto* row = new QHBoxLayout;
    ButtonEdit = new QPushButton(QStringLiteral("Ändern"), this);
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonEdit->setToolTip(QStringLiteral("Eintrag ändern"));
    ButtonEdit->hide();
    ButtonOK = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    row->addWidget(ButtonEdit);
    row->addStretch();
    row->addWidget(ButtonOK);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { ButtonAbbrechenClick(); });
    vx::ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    vx::ui::connectGuarded(CheckBoxErledigt, &QCheckBox::clicked, this,
                           [this] { CheckBoxErledigtClick(); });
    // The edit colour follows the note's state while the dialog exists.
    connect(source, &vx::db::DataSource::stateChanged, this,
            [this] { vx::ui::colorEditControls(this, editing()); });
}

vx::db::Table& TDlgAdresseInfo::notes() const {
    return *DatenModul()->TAdresseInfos;
}

bool TDlgAdresseInfo::editing() const {
    const State s = notes().state();
    return s == State::Edit || s == State::Insert;
}

void TDlgAdresseInfo::setCaptionSuffix(const QString& suffix) {
    setWindowTitle(QStringLiteral(" Adress-Info") + suffix);
}

// saved_ is cleared on each show because the dialog may be reused; otherwise a note saved earlier
// would make the next one look saved too.
void TDlgAdresseInfo::formShow() {
    saved_ = false;
    LoadOptions(editing());
    vx::ui::colorEditControls(this, editing());
    if (editing())
        EditBezeichnung->setFocus();
}

// Fills the boxes from the current record. Option1 = 10 is binary 1010, so boxes 1 and 3 are
// ticked; box 8 comes from Option2. It overwrites ticks that have not been stored yet.
void TDlgAdresseInfo::LoadOptions(bool editable) {
    vx::db::Table& t = notes();
    // While guard_ is set, CheckBoxErledigtClick does nothing. It starts out true, so that handler
    // stays idle until a record has been loaded.
    guard_ = true;
    CheckBoxErledigt->setChecked(f(t, "Erledigt").asInteger() == 1);
    const int option1 = f(t, "Option1").asInteger();
    for (int n = 0; n < 8; ++n)
        CheckBox[n]->setChecked(option1 & (1 << n));
    CheckBox[8]->setChecked(f(t, "Option2").asInteger() & 1);
    for (int m = 0; m < 3; ++m) {
        // Without editing, a group button works only for a ticked moment, where there is a set to
        // look at.
        ButtonGruppen[m]->setEnabled(editable || CheckBox[m]->isChecked());
        showSummary(m);
    }
    guard_ = false;
}

// Reads the tick from the widget but the set from the record, so a newly chosen set must be
// written to its field before this is called.
void TDlgAdresseInfo::showSummary(int moment) {
    StaticText[moment]->setText(vx::addresses::docGroupSummary(
        CheckBox[moment]->isChecked(), f(notes(), kSets[moment]).asInteger()));
}

// Lets the user pick the document groups for moment 0, 1 or 2. The result goes straight into the
// bound record, not into a widget, which is why StoreOptions does not write the three sets.
void TDlgAdresseInfo::ChooseDocGroups(int moment) {
    TDlgInfoBelegGruppe chooser(this);
    vx::db::Table& t = notes();
    chooser.setSet(f(t, kSets[moment]).asInteger());
    chooser.setReadOnly(mode_ == 2);
    // The chooser may be opened just for looking; its result counts only after OK, in mode 1 and
    // with the record in an edit state.
    if (vx::ui::runModal(chooser) != vx::ui::DialogResult::Ok || mode_ == 2 || !editing())
        return;
    // An empty choice is stored as null rather than 0. Since the box is ticked below, the summary
    // then speaks of all documents, not of none.
    if (chooser.set() <= 0)
        f(t, kSets[moment]).clear();
    else
        f(t, kSets[moment]).setValue(chooser.set());
    CheckBox[moment]->setChecked(true);
    showSummary(moment);
}

// Packs the boxes into the record, which must already be in Edit or Insert. With only box 1 ticked
// Option1 becomes 2; boxes 1 and 3 give 2 + 8 = 10.
void TDlgAdresseInfo::StoreOptions() {
    vx::db::Table& t = notes();
    int option1 = 0;
    for (int n = 0; n < 8; ++n)
        if (CheckBox[n]->isChecked())
            option1 |= 1 << n;
    f(t, "Option1").setValue(option1);
    f(t, "Option2").setValue(CheckBox[8]->isChecked() ? 1 : 0);
    f(t, "Erledigt").setValue(CheckBoxErledigt->isChecked() ? 1 : 0);
}

bool TDlgAdresseInfo::SaveInfo() {
    // saved_ is raised before the post and taken back when the post fails, so code that asks
    // during the post already sees true.
    saved_ = true;
    StoreOptions();
    if (vx::ui::postBoundRecord(notes()))
        return true;
    saved_ = false;
    return false;
}

// Settles an open edit before closing. Yes returns the outcome of the save, so a failed post keeps
// the dialog open; No discards the edit; any other answer leaves the record in its edit state and
// returns false.
bool TDlgAdresseInfo::AskSaveInfo() {
    vx::db::Table& t = notes();
    if (!editing())
        return true;
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    const vx::ui::DialogResult r =
        vx::ui::askYesNoCancel(t.state() == State::Insert ? QStringLiteral("Neue Info speichern?")
                                                          : QStringLiteral("Änderung speichern?"));
    if (r == vx::ui::DialogResult::Yes)
        return SaveInfo();
    if (r == vx::ui::DialogResult::No) {
        t.cancel();
        return true;
    }
    return false;
}

bool TDlgAdresseInfo::canClose() {
    return AskSaveInfo();
}

// The constructor already builds the look of mode 1 and mode_ starts at 1, so SetMode(1) on a new
// dialog returns at once. The window is resized at the end because the options box appears or
// disappears.
void TDlgAdresseInfo::SetMode(int mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    ButtonEdit->setVisible(mode == 2);
    ButtonOK->setText(mode == 1 ? QStringLiteral("Speichern") : QStringLiteral("Weiter"));
    GroupBoxOptionen->setVisible(mode == 1);
    adjustSize();
}

// Saves only in mode 1 with an open edit. When the save fails, no modal result is set and the user
// can correct the entry. In mode 2 it just ends with Ok.
void TDlgAdresseInfo::ButtonOKClick() {
    if (mode_ == 1 && editing() && !SaveInfo())
        return;
    setModalResult(vx::ui::DialogResult::Ok);
}

void TDlgAdresseInfo::ButtonAbbrechenClick() {
    // The edit is dropped before the result is set, so AskSaveInfo, if asked afterwards, finds no
    // open edit and puts no question.
    if (editing())
        notes().cancel();
    setModalResult(vx::ui::DialogResult::Cancel);
}

// Turns the view of a note into an edit. LoadOptions(true) runs again because the group buttons of
// unticked moments were disabled in the view. Mode 1 stays in force until the viewer sets mode 2
// for its next note.
void TDlgAdresseInfo::ButtonEditClick() {
    SetMode(1);
    notes().edit();
    LoadOptions(true);
}

// In mode 1 the box is an ordinary option that waits for StoreOptions. In mode 2 a click acts at
// once: it asks, saves the note as done and ends the dialog with Ok.
void TDlgAdresseInfo::CheckBoxErledigtClick() {
    if (guard_ || mode_ != 2)
        return;
    vx::db::Table& t = notes();
    guard_ = true;
    if (f(t, "Erledigt").asInteger() == 0 &&
        vx::ui::askYesNo(QStringLiteral("Diese Info als \"Erledigt\" vermerken?"))) {
        // The record enters its edit state only after the Yes, so a refused question leaves
        // nothing to cancel.
        t.edit();
        CheckBoxErledigt->setChecked(true);
        guard_ = false;
        // A failed post sets no result, so the dialog stays open on the same note.
        if (SaveInfo())
            setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    // Reached when the note is already done or the user said No; the click has toggled the box, so
    // it is set back to the stored value.
    CheckBoxErledigt->setChecked(f(t, "Erledigt").asInteger() == 1);
    guard_ = false;
}

bool TDlgAdresseInfo::formKeyDown(QKeyEvent& event) {
    // F2 without modifiers goes through the button's own click, so it takes the same guarded path
    // as the mouse.
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonOK->click();
        return true;
    }
    return false;
}
