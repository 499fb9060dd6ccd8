/*
 * Edits calculation templates in a list form and, for the current template, its lines in a second,
 * read-only grid. A line is changed through a name dialog; a new line then goes through
 * chooseKeys, which asks for cost centre, work process and performance value in turn. EditLine
 * saves the pending template first and posts the line itself at the end. The arrow buttons follow
 * the focus of the line grid through eventFilter, and memberKeyDown turns keys into clicks on the
 * other line buttons. The tables belong to the data modules passed in, which must outlive the
 * form.
 */
#include "production/precalc/forms/TFormKalkVorgabe.h"

#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgBezeichnung.h"
#include "production/precalc/forms/TDlgLeistung.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

shell::ListFormSettings vorgabeSettings() {
    shell::ListFormSettings s;
    s.helpCode = 35100;
    s.objectText = QStringLiteral("diese Vorgabe");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {600, 640};
    return s;
}

QPushButton* lineButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // The lines grid keeps the focus while a button is pressed.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TFormKalkVorgabe::TFormKalkVorgabe(TDatenModulSorvantaKalk& kalk,
                                   TDatenModulArbeitsvorgang* workshop, QWidget* parent)
    : ListForm(QStringLiteral("TFormKalkVorgabe"), kalk.DSKalkVorgabe(), vorgabeSettings(), parent),
      kalk_(kalk),
      workshop_(workshop) {
    setWindowTitle(QStringLiteral("Kalkulation-Vorgaben"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    EditBezeichnung = addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    QGridLayout* p = addPanelGroup({}, QStringLiteral("GroupBoxPos"));
    QWidget* box = p->parentWidget();
    p->addWidget(new QLabel(QStringLiteral("Definition der Kostenstellen zur Vorgabe"), box), 0, 0,
                 1, 2);
    DBGridPos = new ui::DbGrid(box);
    DBGridPos->setObjectName(QStringLiteral("DBGridPos"));
    DBGridPos->setReadOnly(true);
    DBGridPos->setDataSource(kalk.DSKalkVorgabePos());
    ui::GridLayout columns;
    for (const auto& [field, width, title] :
         {std::tuple{"KostenstelleID", 40, "Kost"}, std::tuple{"ArbeitsvorgangID", 40, "Avg"},
          std::tuple{"LeistungID", 40, "Leist"}, std::tuple{"Bezeichnung", 240, "Bezeichnung"}}) {
        ui::ColumnLayout c;
        c.fieldName = QLatin1String(field);
        c.width = width;
        c.title = QLatin1String(title);
        columns << c;
    }
    DBGridPos->setGridLayout(columns);
    DBGridPos->setMinimumHeight(140);
    DBGridPos->installEventFilter(this);
    p->addWidget(DBGridPos, 1, 0);
    auto* buttons = new QVBoxLayout;
    ButtonRUp = lineButton(box, "ButtonRUp", QStringLiteral("▲"));
    ButtonRDown = lineButton(box, "ButtonRDown", QStringLiteral("▼"));
    ButtonRNew = lineButton(box, "ButtonRNew", QStringLiteral("Neu"));
    ButtonRDel = lineButton(box, "ButtonRDel", QStringLiteral("Löschen"));
    ButtonREdit = lineButton(box, "ButtonREdit", QStringLiteral("Ändern"));
    for (QPushButton* b : {ButtonRUp, ButtonRDown, ButtonRNew, ButtonRDel, ButtonREdit})
        buttons->addWidget(b);
    buttons->addStretch();
    p->addLayout(buttons, 1, 1);
    // The arrows start disabled and eventFilter enables them on FocusIn of the grid. As the
    // buttons refuse the focus, pressing one does not cause the FocusOut that would disable it
    // before its click arrives.
    ButtonRUp->setEnabled(false);
    ButtonRDown->setEnabled(false);
    // When NurLesen holds, the three editing buttons stay disabled. This also stops the keys in
    // memberKeyDown, since click() does nothing on a disabled button.
    const bool nurLesen = core::NurLesen();
    for (QPushButton* b : {ButtonRNew, ButtonRDel, ButtonREdit})
        b->setEnabled(!nurLesen);
    ui::connectGuarded(ButtonRUp, &QPushButton::clicked, this, [this] { ButtonRUpClick(); });
    ui::connectGuarded(ButtonRDown, &QPushButton::clicked, this, [this] { ButtonRDownClick(); });
    ui::connectGuarded(ButtonRNew, &QPushButton::clicked, this, [this] { EditLine(true); });
    ui::connectGuarded(ButtonRDel, &QPushButton::clicked, this, [this] { ButtonRDelClick(); });
    ui::connectGuarded(ButtonREdit, &QPushButton::clicked, this, [this] {
        if (!kalk_.TKalkVorgabePos.isEmpty())
            EditLine(false);
    });
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 80, "Kennung"}, {"Bezeichnung", 300, "Bezeichnung"}});
    finishCreate();
}

// The work process list is made on first use in chooseKeys, so the pointer can still be null here,
// and deleting null does nothing. Deleting the list at this point ends it before the members and
// child widgets of the form are torn down.
TFormKalkVorgabe::~TFormKalkVorgabe() {
    delete arbeitsvorgaenge_.data();
}

// In any state other than Edit the key can be typed, so a new template can still get one.
void TFormKalkVorgabe::stateChanged() {
    // The key of a stored template stays as it is.
    db::Table* t = table();
    ui::setFieldReadOnly(EditKennung, t && t->state() == db::State::Edit);
}

void TFormKalkVorgabe::ButtonRUpClick() {
    core::MovePosition(kalk_.TKalkVorgabePos, true, QStringLiteral("VorgabeIDa"));
}

void TFormKalkVorgabe::ButtonRDownClick() {
    core::MovePosition(kalk_.TKalkVorgabePos, false, QStringLiteral("VorgabeIDa"));
}

// The grid gets the focus before the question. A closed or empty line table ends the call without
// asking.
void TFormKalkVorgabe::ButtonRDelClick() {
    if (!ButtonRDel->isEnabled())
        return;
    DBGridPos->setFocus();
    db::Table& l = kalk_.TKalkVorgabePos;
    if (l.isOpen() && !l.isEmpty() &&
        ui::askYesNo(QStringLiteral("Position löschen?"), ui::DialogResult::No))
        l.deleteRecord();
}

// A line needs a template with a key, so postPending runs first and an empty key ends the call
// with a message. The dialog comes before append or edit; cancelling it therefore leaves the line
// table untouched.
void TFormKalkVorgabe::EditLine(bool neu) {
    QPushButton* button = neu ? ButtonRNew : ButtonREdit;
    if (!button->isEnabled() || !postPending())
        return;
    db::Table& v = kalk_.TKalkVorgabe;
    if (v.isEmpty() || v.fieldByName(QStringLiteral("IDa")).asString().isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie zuerst eine Kennung ein!"));
        return;
    }
    db::Table& line = kalk_.TKalkVorgabePos;
    TDlgBezeichnung dlg(this);
    if (!neu)
        dlg.EditBezeichnung->setText(line.fieldByName(QStringLiteral("Bezeichnung")).asString());
    ui::placeFormNear(&dlg, this);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return;
    if (neu)
        line.append();
    else
        line.edit();
    line.fieldByName(QStringLiteral("Bezeichnung")).setValue(dlg.EditBezeichnung->text());
    // Keys are chosen for a new line only; editing an existing one changes its name alone. When a
    // choice is cancelled the line is still posted, with the keys set so far.
    if (neu)
        chooseKeys(line);
    ui::postBoundRecord(line);
}

// Each choice narrows the next: with cost centre 12 and process 3 the performance rows are limited
// to {12, 3}, in the order of the index fields. A result below 1, which a cancelled pick also
// gives, ends the method and leaves the later fields as they are. `line` must already be open for
// writing, which EditLine ensures by calling append.
void TFormKalkVorgabe::chooseKeys(db::Table& line) {
    const std::optional<QString> kost = ui::catalogue().pick(
        QStringLiteral("KostenstelleWaehlen"), {this, true, {{QStringLiteral("modus"), 0}}});
    const int k = kost ? kost->toInt() : 0;
    if (k < 1)
        return;
    line.fieldByName(QStringLiteral("KostenstelleID")).setValue(k);
    if (!workshop_)
        return;
    db::Table& avg = workshop_->TKostAvg;
    // The list is kept for the next new line instead of being built again, with this form as its
    // parent.
    if (!arbeitsvorgaenge_)
        arbeitsvorgaenge_ = new TFormArbeitsvorgaenge(*workshop_, this);
    TFormArbeitsvorgaenge& f = *arbeitsvorgaenge_;
    avg.setRange({k}, {k});
    ui::placeFormNear(&f, this);
    f.setWindowTitle(QStringLiteral("Arbeitsvorgänge ") + QString::number(k));
    f.setTakeMode(true);
    // TakeResult is static and could still hold the process of an earlier choice when the list
    // closes without taking one.
    TFormArbeitsvorgaenge::TakeResult = 0;
    ShowArbeitsvorgaenge(f, false);
    // The range and any filter set while the list showed are removed from the module's table
    // before the result is checked, so the early return below leaves neither behind.
    if (avg.filtered()) {
        avg.setFiltered(false);
        avg.setFilter(QString());
    }
    avg.cancelRange();
    const int a = TFormArbeitsvorgaenge::TakeResult;
    if (a < 1)
        return;
    line.fieldByName(QStringLiteral("ArbeitsvorgangID")).setValue(a);
    db::Table& rows = workshop_->TLeistungen;
    db::ViewGuard keep(rows);
    workshop_->linkLeistungen(false);
    rows.setIndexFieldNames(QStringLiteral("KostenstelleID;ArbeitsvorgangID"));
    rows.setRange({k, a}, {k, a});
    // Without matching rows no dialog opens and LeistungID is not set.
    if (!rows.isEmpty()) {
        ShowLeistungen(*workshop_, this, true, a, k);
        if (TDlgLeistung::ChosenLeistungID >= 1)
            line.fieldByName(QStringLiteral("LeistungID")).setValue(TDlgLeistung::ChosenLeistungID);
    }
    rows.cancelRange();
}

bool TFormKalkVorgabe::memberKeyDown(QKeyEvent& event) {
    if (!DBGridPos->hasFocus())
        return false;
    // Keypad keys carry KeypadModifier, which is masked out so that they count as plain too. With
    // Shift, Ctrl or Alt the key is not handled here.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return false;
    if (event.key() == ui::KeyInsert) {
        ButtonRNew->click();
        return true;
    }
    if (event.key() == ui::KeyDelete) {
        ButtonRDel->click();
        return true;
    }
    if (event.key() == ui::KeyEdit) {
        ButtonREdit->click();
        return true;
    }
    return false;
}

bool TFormKalkVorgabe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridPos &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        ButtonRUp->setEnabled(in);
        ButtonRDown->setEnabled(in);
    }
    return ListForm::eventFilter(watched, event);
}

void TFormKalkVorgabe::changeEvent(QEvent* event) {
    ListForm::changeEvent(event);
    ui::minimiseProgramWith(*this, event, lastState_);
}

ui::DialogResult ShowKalkVorgabe(TDatenModulSorvantaKalk& kalk, TDatenModulArbeitsvorgang* workshop,
                                 QWidget* control, bool choose) {
    TFormKalkVorgabe form(kalk, workshop, control ? control->window() : nullptr);
    form.setTakeMode(choose);
    ui::placeFormNear(&form, control);
    return ui::runModal(form);
}

}  // namespace vx::production
