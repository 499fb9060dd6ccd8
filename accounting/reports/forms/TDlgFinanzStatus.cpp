/*
 * Builds the options dialog for the financial status and keeps its controls consistent. Click
 * handlers open or close the controls that depend on a check box, and loading options runs the
 * same handlers, so both ways end in the same state. Opening and closing never changes a tick or a
 * number; options reads the controls whether they are enabled, visible or neither. The dialog
 * accepts only when the options hold at least one section.
 */
#include "accounting/reports/forms/TDlgFinanzStatus.h"

#include "core/settings/Switches.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/SpinEditPlus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using vx::accounting::reports::FinanzStatusOptionen;

QCheckBox* box(QWidget* parent, const char* name, const char* text, bool checked = false) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

vx::ui::TSpinEditPlus* spin(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new vx::ui::TSpinEditPlus(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setValue(value);
    s->setFixedWidth(60);
    return s;
}

// Sets a check box as a click does: the handler runs also when the state stays.
void setzen(QCheckBox* b, bool an, void (TDlgFinanzStatus::*handler)(), TDlgFinanzStatus* d) {
    // Qt emits clicked only for a real click or click(), not for setChecked, so the handler has to
    // be called by hand. Boxes without dependent controls pass null.
    b->setChecked(an);
    if (handler)
        (d->*handler)();
}

}  // namespace

// Creates the controls with their limits and start values, closes the dependent ones, connects the
// handlers and lays out the rows. The controls are children of the form, which deletes them.
TDlgFinanzStatus::TDlgFinanzStatus(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgFinanzStatus"), parent) {
    setWindowTitle(QStringLiteral(" Finanz-Status erstellen"));
    setHelpCode(92600);
    setKeyPreview(true);
    PanelHeadline = label(this, "PanelHeadline", "Bestimmen Sie Zusammensetzung des Finanz-Status");
    QFont f = PanelHeadline->font();
    f.setBold(true);
    PanelHeadline->setFont(f);

    CheckBoxOP = box(this, "CheckBoxOP", "Offene Posten");
    LabelOP1 = label(this, "LabelOP1", "Als überfällig bewerten, wenn mehr als");
    EditOP = spin(this, "EditOP", 0, 999, 14);
    LabelOP2 = label(this, "LabelOP2", "Tage über letzter Fälligkeit");
    CheckBoxOP1 = box(this, "CheckBoxOP1", "überfällige Offene Posten von der Summe abziehen");
    CheckBoxV = box(this, "CheckBoxV", "Verbindlichkeiten");
    LabelV1 = label(this, "LabelV1", "Als fällig bewerten, wenn höchstens");
    EditV = spin(this, "EditV", -7, 99, 2);
    LabelV2 = label(this, "LabelV2", "Tage bis zur Fälligkeit");
    CheckBoxUSt = box(this, "CheckBoxUSt", "Umsatzsteuer-Voranmeldung bis ");
    EditUStMonat = spin(this, "EditUStMonat", 1, 12, 1);
    LabelUSt1 = label(this, "LabelUSt1", "/");
    EditUStJahr = spin(this, "EditUStJahr", 2000, 2999, 2014);
    LabelUSt2 = label(this, "LabelUSt2", "[Monat/Jahr] berücksichtigen");
    CheckBoxGuthaben = box(this, "CheckBoxGuthaben", "Guthaben von Soll und Haben abziehen");
    CheckBoxAuftrag = box(this, "CheckBoxAuftrag", "offene Aufträge, für die weniger als");
    EditAuftrag = spin(this, "EditAuftrag", 1, 100, 95);
    LabelAuftrag = label(this, "LabelAuftrag", "% berechnet wurden");
    CheckBoxAuftrag2 = box(this, "CheckBoxAuftrag2", "Aufträge, die älter als");
    EditAuftrag2 = spin(this, "EditAuftrag2", 1, 99, 12);
    LabelAuftrag2 = label(this, "LabelAuftrag2", "Monate sind gesondert ausweisen");
    CheckBoxAuftrag3 = box(this, "CheckBoxAuftrag3",
                           "Auftragsvolumen um den Wert dieser älteren Aufträge reduzieren");
    CheckBoxLeistung = box(this, "CheckBoxLeistung", "unberechnete Leistungen");
    CheckBoxVertrag = box(this, "CheckBoxVertrag", "fällige Verträge der nächsten");
    EditVertrag = spin(this, "EditVertrag", 0, 99, 0);
    LabelVertrag = label(this, "LabelVertrag", "Tage");
    // Ticked from the start and left alone by LoadOptions, so choices are saved unless the user
    // unticks it.
    CheckBoxSave = box(this, "CheckBoxSave", "Änderungen speichern", true);
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Erstellen"), QStringLiteral("ButtonOK"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;

    // Matches the unticked boxes above, as no handler has run yet. Most of the VAT line is missing
    // here on purpose of order: formShow or a handler settles it through UStRegel.
    for (QWidget* w : std::initializer_list<QWidget*>{
             EditOP, LabelOP1, LabelOP2, CheckBoxOP1, EditV, LabelV1, LabelV2, CheckBoxGuthaben,
             CheckBoxAuftrag2, EditAuftrag2, LabelAuftrag2, CheckBoxAuftrag3})
        w->setEnabled(false);
    // Only with the services and the contracts module.
    const vx::core::SystemSwitches& sw = vx::core::switches().System;
    // Hiding a box does not untick it. A loaded services choice still appears in options and still
    // counts as a section.
    CheckBoxLeistung->setVisible(sw.Leistungen);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxVertrag, EditVertrag, LabelVertrag})
        w->setVisible(sw.Vertraege);

    // Connected to clicked and not to toggled, so a tick set by code does not run the handler by
    // itself; setzen relies on that.
    const auto klick = [this](QCheckBox* b, void (TDlgFinanzStatus::*h)()) {
        vx::ui::connectGuarded(b, &QCheckBox::clicked, this, [this, h] { (this->*h)(); });
    };
    klick(CheckBoxOP, &TDlgFinanzStatus::CheckBoxOPClick);
    klick(CheckBoxV, &TDlgFinanzStatus::CheckBoxVClick);
    klick(CheckBoxAuftrag, &TDlgFinanzStatus::CheckBoxAuftragClick);
    klick(CheckBoxAuftrag2, &TDlgFinanzStatus::CheckBoxAuftrag2Click);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts one row of controls into the next grid line. The indent shows which controls belong to
    // the box above, and the stretch at the end keeps them to the left.
    const auto zeile = [&](std::initializer_list<QWidget*> ws, int indent = 0) {
        auto* h = new QHBoxLayout;
        if (indent)
            h->addSpacing(indent);
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch(1);
        grid->addLayout(h, row++, 0);
    };
    zeile({CheckBoxOP});
    zeile({LabelOP1, EditOP, LabelOP2}, 20);
    zeile({CheckBoxOP1}, 20);
    zeile({CheckBoxV});
    zeile({LabelV1, EditV, LabelV2}, 20);
    zeile({CheckBoxUSt, EditUStMonat, LabelUSt1, EditUStJahr, LabelUSt2});
    zeile({CheckBoxGuthaben}, 20);
    zeile({CheckBoxAuftrag, EditAuftrag, LabelAuftrag});
    zeile({CheckBoxAuftrag2, EditAuftrag2, LabelAuftrag2}, 20);
    zeile({CheckBoxAuftrag3}, 40);
    zeile({CheckBoxLeistung});
    zeile({CheckBoxVertrag, EditVertrag, LabelVertrag});
    zeile({CheckBoxSave});
    // Passing the form makes this its main layout; the grid and the button row become its children
    // and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelHeadline);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow(buttons));
}

// The number field follows the box, and the labels and the deduction box follow the field.
// UStRegel comes last because the VAT line depends on this box too.
void TDlgFinanzStatus::CheckBoxOPClick() {
    EditOP->setEnabled(CheckBoxOP->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{LabelOP1, LabelOP2, CheckBoxOP1})
        w->setEnabled(EditOP->isEnabled());
    UStRegel();
}

void TDlgFinanzStatus::CheckBoxVClick() {
    EditV->setEnabled(CheckBoxV->isChecked());
    LabelV1->setEnabled(EditV->isEnabled());
    LabelV2->setEnabled(EditV->isEnabled());
    UStRegel();
}

// The VAT line and the credits box are open while open items or payables are chosen, and closed
// when neither is. The tick in CheckBoxUSt itself plays no part, so month and year can be edited
// before it is set. Ticks survive closing and are back in use when a section is chosen again.
void TDlgFinanzStatus::UStRegel() {
    CheckBoxUSt->setEnabled(CheckBoxOP->isChecked() || CheckBoxV->isChecked());
    const bool ust = CheckBoxUSt->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{EditUStMonat, LabelUSt1, EditUStJahr,
                                                      LabelUSt2, CheckBoxGuthaben})
        w->setEnabled(ust);
}

// Opens the age limit for older orders. EditAuftrag stays open throughout, and CheckBoxAuftrag3 is
// not touched, since it follows the tick of CheckBoxAuftrag2 alone.
void TDlgFinanzStatus::CheckBoxAuftragClick() {
    CheckBoxAuftrag2->setEnabled(CheckBoxAuftrag->isChecked());
    EditAuftrag2->setEnabled(CheckBoxAuftrag2->isEnabled());
    LabelAuftrag2->setEnabled(CheckBoxAuftrag2->isEnabled());
}

void TDlgFinanzStatus::CheckBoxAuftrag2Click() {
    CheckBoxAuftrag3->setEnabled(CheckBoxAuftrag2->isChecked());
}

// Carries a set of options into the controls, ticking boxes that are closed as well, so that
// options gives the same choices back.
void TDlgFinanzStatus::LoadOptions(const FinanzStatusOptionen& o) {
    setzen(CheckBoxOP, o.OP, &TDlgFinanzStatus::CheckBoxOPClick, this);
    EditOP->setValue(o.OPWert);
    setzen(CheckBoxOP1, o.OPX, nullptr, this);
    // The handler for open items ran UStRegel while this box still had its old tick. Its second
    // run here sees both boxes as loaded and settles the VAT line.
    setzen(CheckBoxV, o.V, &TDlgFinanzStatus::CheckBoxVClick, this);
    EditV->setValue(o.VWert);
    setzen(CheckBoxUSt, o.UStVA, nullptr, this);
    EditUStMonat->setValue(o.UStVAM);
    EditUStJahr->setValue(o.UStVAJ);
    setzen(CheckBoxGuthaben, o.Guthaben, nullptr, this);
    setzen(CheckBoxAuftrag, o.Auftrag, &TDlgFinanzStatus::CheckBoxAuftragClick, this);
    EditAuftrag->setValue(o.AuftragProzent);
    setzen(CheckBoxAuftrag2, o.AuftragAlt, &TDlgFinanzStatus::CheckBoxAuftrag2Click, this);
    EditAuftrag2->setValue(o.AuftragAltMonate);
    setzen(CheckBoxAuftrag3, o.AuftragAltSumme, nullptr, this);
    setzen(CheckBoxLeistung, o.Leistung, nullptr, this);
    setzen(CheckBoxVertrag, o.Vertrag, nullptr, this);
    EditVertrag->setValue(o.VertragWert);
}

// Reads ticks and numbers as they stand. A VAT tick on a closed line is therefore still reported
// as true, and the number of an unticked section is kept for the next time.
FinanzStatusOptionen TDlgFinanzStatus::options() const {
    FinanzStatusOptionen o;
    o.OP = CheckBoxOP->isChecked();
    o.OPWert = EditOP->value();
    o.OPX = CheckBoxOP1->isChecked();
    o.V = CheckBoxV->isChecked();
    o.VWert = EditV->value();
    o.UStVA = CheckBoxUSt->isChecked();
    o.UStVAM = EditUStMonat->value();
    o.UStVAJ = EditUStJahr->value();
    o.Guthaben = CheckBoxGuthaben->isChecked();
    o.Auftrag = CheckBoxAuftrag->isChecked();
    o.AuftragProzent = EditAuftrag->value();
    o.AuftragAlt = CheckBoxAuftrag2->isChecked();
    o.AuftragAltMonate = EditAuftrag2->value();
    o.AuftragAltSumme = CheckBoxAuftrag3->isChecked();
    o.Leistung = CheckBoxLeistung->isChecked();
    o.Vertrag = CheckBoxVertrag->isChecked();
    o.VertragWert = EditVertrag->value();
    return o;
}

bool TDlgFinanzStatus::saveWanted() const {
    return CheckBoxSave->isChecked();
}

// Without a section the modal result stays unset, so the dialog remains open with the entries
// kept. The VAT line alone is not enough.
void TDlgFinanzStatus::ButtonOKClick() {
    if (!options().einAbschnitt()) {
        vx::ui::showError(QStringLiteral("Wählen Sie zumindest eine Option!"));
        return;
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

// Needed when the dialog opens without loaded options: no handler has run then, and the VAT line
// would be open although neither item section is ticked.
void TDlgFinanzStatus::formShow() {
    UStRegel();
}

bool TDlgFinanzStatus::formKeyDown(QKeyEvent& event) {
    // Only plain F2 counts; with Shift, Ctrl or Alt the key is left to others.
    if (event.key() != Qt::Key_F2 ||
        (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    ButtonOKClick();
    // The key is reported as used even if ButtonOKClick refused and the dialog stays open.
    return true;
}
