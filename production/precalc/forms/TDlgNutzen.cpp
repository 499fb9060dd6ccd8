/*
 * Lets the user edit the raw format, print sheet and ups of one run and shows how the ups come
 * about, lengthwise, crosswise and as the better of both. The edits are bound to the head record,
 * and a change there comes back through its data source and starts the computation again. The
 * arithmetic and the writing of the ups lie with the data module; the dialog only fills its result
 * boxes. While it exists it is registered in the module's upsDialog port, which its destructor
 * empties.
 */
#include "production/precalc/forms/TDlgNutzen.h"

#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/WindowService.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/UpsComputation.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

QLineEdit* resultBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    // Result boxes are for reading only, so Tab and mouse clicks pass them by.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

ui::DbEdit* boundEdit(QWidget* parent, const char* name, db::DataSource* source,
                      const QString& field) {
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDataSource(source);
    e->setDataField(field);
    return e;
}

// The head's fields are written only in these two states; callers ask here first or switch the
// table to edit themselves.
bool headEditing(const db::Table& h) {
    return h.state() == db::State::Edit || h.state() == db::State::Insert;
}

QString productionKindText(const QString& code) {
    if (code == QLatin1String("N"))
        return QStringLiteral("Normal");
    if (code == QLatin1String("U"))
        return QStringLiteral("Umschlagen");
    if (code == QLatin1String("S"))
        return QStringLiteral("Schön & Wider");
    // An empty code ends here too, as does one in lower case.
    return QStringLiteral("Unbekannt");
}

}  // namespace

// The digit of `run` is pasted into the field names, so it must be one of the head's runs, 1 to 4.
// All edits work on the current head record directly; there is no copy that could be discarded on
// closing.
TDlgNutzen::TDlgNutzen(TDatenModulSorvantaKalk& kalk, int run, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgNutzen"), parent), kalk_(kalk), run_(run) {
    setWindowTitle(QStringLiteral("Nutzenberechnung Auflage-%1").arg(run));
    setHelpCode(88300);
    setKeyPreview(true);
    db::DataSource* head = kalk.DSVorkalkulation();
    const QString n = QString::number(run);

    auto* v = new QVBoxLayout(this);
    auto* formats = new QGridLayout;
    // The raw format has no run digit: it is shared by all runs, so changing it here affects the
    // others as well.
    EditRohFormat1 = boundEdit(this, "EditRohFormat1", head, QStringLiteral("RohFormat1"));
    EditRohFormat2 = boundEdit(this, "EditRohFormat2", head, QStringLiteral("RohFormat2"));
    // The run digit comes before the side digit: run 2 uses DruckBogen21 and DruckBogen22.
    EditDruckBogen1 =
        boundEdit(this, "EditDruckBogen1", head, QStringLiteral("DruckBogen") + n + u'1');
    EditDruckBogen2 =
        boundEdit(this, "EditDruckBogen2", head, QStringLiteral("DruckBogen") + n + u'2');
    EditNutzen = boundEdit(this, "EditNutzen", head, QStringLiteral("Nutzen") + n);
    CheckBoxAutomatisch = new ui::DbCheckBox(this);
    CheckBoxAutomatisch->setObjectName(QStringLiteral("CheckBoxAutomatisch"));
    CheckBoxAutomatisch->setText(QStringLiteral("automatisch"));
    // These texts match the 1 and 0 that automaticClicked writes to the same field.
    CheckBoxAutomatisch->setValueChecked(QStringLiteral("1"));
    CheckBoxAutomatisch->setValueUnchecked(QStringLiteral("0"));
    CheckBoxAutomatisch->setDataSource(head);
    CheckBoxAutomatisch->setDataField(QStringLiteral("NutzenRechnen") + n);
    formats->addWidget(new QLabel(QStringLiteral("Roh-Format"), this), 0, 0);
    formats->addWidget(EditRohFormat1, 0, 1);
    formats->addWidget(new QLabel(QStringLiteral("x"), this), 0, 2);
    formats->addWidget(EditRohFormat2, 0, 3);
    formats->addWidget(new QLabel(QStringLiteral("Druckbogen"), this), 1, 0);
    formats->addWidget(EditDruckBogen1, 1, 1);
    formats->addWidget(new QLabel(QStringLiteral("x"), this), 1, 2);
    formats->addWidget(EditDruckBogen2, 1, 3);
    formats->addWidget(new QLabel(QStringLiteral("Nutzen"), this), 2, 0);
    formats->addWidget(EditNutzen, 2, 1);
    formats->addWidget(CheckBoxAutomatisch, 2, 3);
    v->addLayout(formats);

    auto* group = new QGroupBox(QStringLiteral(" Berechnung "), this);
    auto* grid = new QGridLayout(group);
    // Each row holds the addresses of three member pointers. The loop below creates the boxes and
    // stores them through these addresses, so all nine members are set before the first
    // computation fills them.
    const struct {
        const char* caption;
        QLineEdit** a;
        QLineEdit** b;
        QLineEdit** count;
        const char* names[3];
    } rows[] = {{"Längs", &EditN11, &EditN12, &EditN1, {"EditN11", "EditN12", "EditN1"}},
                {"Quer", &EditN21, &EditN22, &EditN2, {"EditN21", "EditN22", "EditN2"}},
                {"Maximum", &EditN31, &EditN32, &EditN3, {"EditN31", "EditN32", "EditN3"}}};
    int r = 0;
    for (const auto& row : rows) {
        *row.a = resultBox(group, row.names[0]);
        *row.b = resultBox(group, row.names[1]);
        *row.count = resultBox(group, row.names[2]);
        // The captions are plain char literals with an umlaut in "Längs", hence the conversion
        // from UTF-8.
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), group), r, 0);
        grid->addWidget(*row.a, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("x"), group), r, 2);
        grid->addWidget(*row.b, r, 3);
        grid->addWidget(new QLabel(QStringLiteral("="), group), r, 4);
        grid->addWidget(*row.count, r, 5);
        ++r;
    }
    v->addWidget(group);
    StaticTextArt = new QLabel(this);
    StaticTextArt->setObjectName(QStringLiteral("StaticTextArt"));
    v->addWidget(StaticTextArt);

    auto* buttons = new QHBoxLayout;
    ButtonDruckbogen = new QPushButton(QStringLiteral("Druckbogen"), this);
    ButtonDruckbogen->setObjectName(QStringLiteral("ButtonDruckbogen"));
    ButtonHalbieren = new QPushButton(QStringLiteral("1/2"), this);
    ButtonHalbieren->setObjectName(QStringLiteral("ButtonHalbieren"));
    ButtonHalbieren->setToolTip(QStringLiteral("Druckbogen halbieren [F6]"));
    ButtonVerdoppeln = new QPushButton(QStringLiteral("x2"), this);
    ButtonVerdoppeln->setObjectName(QStringLiteral("ButtonVerdoppeln"));
    ButtonVerdoppeln->setToolTip(QStringLiteral("Druckbogen verdoppeln [F5]"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    for (QPushButton* b : {ButtonDruckbogen, ButtonHalbieren, ButtonVerdoppeln})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    v->addLayout(buttons);

    ui::connectGuarded(ButtonDruckbogen, &QPushButton::clicked, this,
                       [this] { TakeMaterialSheet(); });
    ui::connectGuarded(ButtonHalbieren, &QPushButton::clicked, this,
                       [this] { HalveOrDouble(true); });
    ui::connectGuarded(ButtonVerdoppeln, &QPushButton::clicked, this,
                       [this] { HalveOrDouble(false); });
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
    // clicked is emitted for user action only, not when the bound field sets the box, so loading a
    // record does not run the handler.
    ui::connectGuarded(CheckBoxAutomatisch, &QCheckBox::clicked, this,
                       [this] { automaticClicked(); });
    // A change of the run's formats or switch computes again; any change of its values marks.
    connect(head, &db::DataSource::dataChanged, this, [this, n](db::Field* field) {
        // A notice without a field names no single change and is passed over. While the dialog is
        // hidden nothing needs refreshing, since formShow computes on its own.
        if (!field || !isVisible())
            return;
        const QString name = field->fieldName();
        // The prefix covers both raw sides; the other names carry the run digit, so changes to the
        // sheets of other runs are ignored.
        const bool format = name.startsWith(QLatin1String("RohFormat")) ||
                            name == QLatin1String("DruckBogen") + n + u'1' ||
                            name == QLatin1String("DruckBogen") + n + u'2' ||
                            name == QLatin1String("NutzenRechnen") + n;
        // The ups field is deliberately not among the formats: the computation may write it, and
        // its notice then only marks a change instead of starting another computation.
        if (format)
            ComputeNutzen(false);
        if (format || name == QLatin1String("Nutzen") + n)
            changed_ = true;
    });
    // The function captures this dialog, so it must not outlive it; the destructor sees to that.
    // The module has a single port, so a second dialog on the same module would replace this
    // entry.
    kalk_.upsDialog.showing = [this] { return isVisible(); };
}

TDlgNutzen::~TDlgNutzen() {
    // Replacing the whole port drops every function in it, whoever set it.
    kalk_.upsDialog = UpsDialogPort{};
}

void TDlgNutzen::formShow() {
    db::Table& h = kalk_.TVorkalkulation;
    StaticTextArt->setText(productionKindText(h.fieldByName("ProduktionsCode").asString()));
    // While the run computes its ups, a value typed by hand would be overwritten by the next
    // computation, so the edit is locked.
    EditNutzen->setReadOnly(CheckBoxAutomatisch->isChecked());
    ui::colorEditControls(this, kalk_.EditMode);
    // Hiding the buttons does not disable F5 and F6; HalveOrDouble checks the state of the head
    // itself.
    ButtonHalbieren->setVisible(kalk_.EditMode);
    ButtonVerdoppeln->setVisible(kalk_.EditMode);
    // Reset before the display-only computation, which writes nothing to the head, so merely
    // opening the dialog does not count as a change.
    changed_ = false;
    ComputeNutzen(true);
}

// Fills the nine boxes from the module's result. With displayOnly false the module may also write
// the ups to the head; the boxes are filled the same way in both cases.
void TDlgNutzen::ComputeNutzen(bool displayOnly) {
    const std::optional<UpsResult> ups = kalk_.ComputeNutzen(run_, displayOnly);
    QLineEdit* const boxes[] = {EditN11, EditN12, EditN1,  EditN21, EditN22,
                                EditN2,  EditN31, EditN32, EditN3};
    // Without a complete set of formats old figures would be misleading, so all boxes are emptied.
    if (!ups) {
        for (QLineEdit* b : boxes)
            b->clear();
        return;
    }
    const auto factor = [](double q) { return core::FormatNumber(q, 2); };
    EditN11->setText(factor(ups->q11));
    EditN12->setText(factor(ups->q12));
    EditN1->setText(QString::number(ups->lengthwise));
    // q22 stands before q21 so that the row follows the sheet sides, first side first, like the
    // other rows. Raw 300 x 200 on sheet 700 x 500 has q22 = 3.5 and q21 = 1.67 but a count of 3,
    // because only whole pieces are multiplied.
    EditN21->setText(factor(ups->q22));
    EditN22->setText(factor(ups->q21));
    EditN2->setText(QString::number(ups->crosswise));
    EditN31->setText(QString::number(ups->factor1));
    EditN32->setText(QString::number(ups->factor2));
    EditN3->setText(QString::number(ups->count));
}

void TDlgNutzen::flushTyping() {
    // A value typed but not yet written reaches its field.
    if (auto* edit = qobject_cast<ui::DbEdit*>(focusWidget())) {
        // Moving the focus to OK makes the edit lose it, which is what hands the typed text over;
        // the focus then returns so the user can go on typing. With the focus elsewhere nothing
        // happens.
        ButtonOK->setFocus();
        edit->setFocus();
    }
}

void TDlgNutzen::HalveOrDouble(bool halve) {
    // Must come before the fields are read, otherwise a side just typed would be missing from the
    // calculation.
    flushTyping();
    db::Table& h = kalk_.TVorkalkulation;
    const QString n = QString::number(run_);
    db::Field& d1 = h.fieldByName(QStringLiteral("DruckBogen") + n + u'1');
    db::Field& d2 = h.fieldByName(QStringLiteral("DruckBogen") + n + u'2');
    // Both sides are needed since they swap places. Outside editing, F5 and F6 end here without a
    // message.
    if (!headEditing(h) || d1.isNull() || d2.isNull())
        return;
    if (!ui::askYesNo(QStringLiteral("Druckbogen ") +
                      (halve ? QStringLiteral("halbieren") : QStringLiteral("verdoppeln")) +
                      QStringLiteral("?")))
        return;
    // Halving 700 x 1000 gives 500 x 700, and doubling that gives 700 x 1000 again. With an odd
    // second side the way back ends one millimetre short: 701 becomes 350 and then 700.
    const SheetSides sides = halve ? HalveSheet(d1.asInteger(), d2.asInteger())
                                   : DoubleSheet(d1.asInteger(), d2.asInteger());
    // Both results were worked out before either field is written, so the first write cannot
    // distort the second.
    d1.setValue(sides.side1);
    d2.setValue(sides.side2);
}

void TDlgNutzen::TakeMaterialSheet() {
    // The button stays visible outside edit mode, so the refusal has to happen here.
    if (!kalk_.EditMode)
        return;
    db::Table& material = kalk_.TPMaterial;
    if (material.isEmpty()) {
        ui::showError(QStringLiteral("Kein Material definiert!"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("Materialbogen setzen?")))
        return;
    // Only the first material line supplies the sheet. This moves the current record of the shared
    // material table, which stays there afterwards.
    material.first();
    db::Table& h = kalk_.TVorkalkulation;
    // A head already in edit or insert state is left as it is, keeping its pending values.
    if (h.state() == db::State::Browse)
        h.edit();
    const QString n = QString::number(run_);
    h.fieldByName(QStringLiteral("DruckBogen") + n + u'1')
        .setValue(material.fieldByName("Bogen1").value());
    h.fieldByName(QStringLiteral("DruckBogen") + n + u'2')
        .setValue(material.fieldByName("Bogen2").value());
}

void TDlgNutzen::automaticClicked() {
    db::Table& h = kalk_.TVorkalkulation;
    const bool on = CheckBoxAutomatisch->isChecked();
    if (headEditing(h)) {
        db::Field& f = h.fieldByName(QStringLiteral("NutzenRechnen") + QString::number(run_));
        // The check box is bound to this same field and may have written it already; comparing
        // first avoids a second write and with it a needless computation.
        if (f.asInteger() != (on ? 1 : 0))
            f.setValue(on ? 1 : 0);
    }
    // Follows the box even when the head is not being edited and nothing was written.
    EditNutzen->setReadOnly(on);
}

bool TDlgNutzen::canClose() {
    // F2 closes without moving the focus, so a value still being typed is handed over here.
    // Closing is never refused.
    flushTyping();
    return true;
}

bool TDlgNutzen::formKeyDown(QKeyEvent& event) {
    // The keypad modifier is not in this list and does no harm. Return is not handled below; OK is
    // the default button.
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event.key()) {
        case Qt::Key_F5:
            HalveOrDouble(false);
            return true;
        case Qt::Key_F6:
            HalveOrDouble(true);
            return true;
        case Qt::Key_F2:
            setModalResult(ui::DialogResult::Ok);
            return true;
        default:
            return false;
    }
}

ui::DialogResult ShowUpsDialog(TDatenModulSorvantaKalk& kalk, int run, QWidget* parent) {
    // The dialog lives only for this call, so the module's port is empty again when the function
    // returns. Changes remain in the head whatever the result.
    TDlgNutzen dlg(kalk, run, parent);
    return ui::runModal(dlg);
}

}  // namespace vx::production
