/*
 * Asks by how many days the due date is put off and, if wanted, for a new discount rate. The modal
 * result carries the scope: Ok for the current open item, All for those of the customer, Cancel
 * for neither. The check box decides whether the rate can be typed and whether the present one is
 * shown beside it, and ValutaKnoepfePruefen judges from box and text which buttons may be used.
 * Nothing is saved here; the inputs stay in the widgets.
 */
#include "accounting/payments/forms/TDlgValuta.h"

#include "accounting/payments/EingabePruefungen.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace p = vx::accounting::payments;

TDlgValuta::TDlgValuta(vx::db::DataSource* offenePosten, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgValuta"), parent) {
    setHelpCode(90400);
    setWindowTitle(QStringLiteral(" Offene Posten"));
    auto* gruppe = new QGroupBox(QStringLiteral(" Valuta "), this);
    EditTage = new QSpinBox(gruppe);
    EditTage->setObjectName(QStringLiteral("EditTage"));
    // The range excludes 0, so the field starts at 1 and a postponement by no days cannot be
    // entered.
    EditTage->setRange(1, 999);
    EditTage->setAccessibleName(QStringLiteral("Fälligkeit Aufschieben um"));
    // Return and Escape in the spin box are handled in eventFilter.
    EditTage->installEventFilter(this);
    CheckBoxSkonto = new QCheckBox(QStringLiteral("Skonto ändern"), gruppe);
    CheckBoxSkonto->setObjectName(QStringLiteral("CheckBoxSkonto"));
    EditSkonto = new QLineEdit(gruppe);
    EditSkonto->setObjectName(QStringLiteral("EditSkonto"));
    // Locked until the check box is ticked; CheckBoxSkontoClick switches it.
    EditSkonto->setReadOnly(true);
    DBEditSkonto = new vx::ui::DbEdit(gruppe);
    DBEditSkonto->setObjectName(QStringLiteral("DBEditSkonto"));
    DBEditSkonto->setDataSource(offenePosten);
    DBEditSkonto->setDataField(QStringLiteral("SkontoProzent"));
    // Shows the open item's present rate for comparison only. Being bound to the record, it must
    // not accept input, or typing would change the item itself.
    DBEditSkonto->setReadOnly(true);
    LabelAktuell = new QLabel(QStringLiteral("aktuell"), gruppe);
    LabelAktuellProzent = new QLabel(QStringLiteral("%"), gruppe);
    auto* grid = new QGridLayout(gruppe);
    grid->addWidget(new QLabel(QStringLiteral("Fälligkeit Aufschieben um"), gruppe), 0, 0);
    grid->addWidget(EditTage, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tage ab heute"), gruppe), 0, 2);
    grid->addWidget(CheckBoxSkonto, 1, 0);
    grid->addWidget(EditSkonto, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), gruppe), 1, 2);
    grid->addWidget(LabelAktuell, 2, 0);
    grid->addWidget(DBEditSkonto, 2, 1);
    grid->addWidget(LabelAktuellProzent, 2, 2);

    const auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ButtonOK = knopf(QStringLiteral("Nur aktuellen &OP"), "ButtonOK");
    ButtonAlle = knopf(QStringLiteral("&Alle OP des Kunden"), "ButtonAlle");
    ButtonAbbrechen = knopf(QStringLiteral("Abbrechen"), "ButtonAbbrechen");
    ButtonOK->setDefault(true);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    // All is a result of its own, so the caller can tell it from Ok without looking at the
    // buttons.
    vx::ui::connectGuarded(ButtonAlle, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::All); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(CheckBoxSkonto, &QCheckBox::toggled, this, [this] { CheckBoxSkontoClick(); });
    connect(EditSkonto, &QLineEdit::textChanged, this, [this] { EditSkontoChange(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* b : {ButtonOK, ButtonAlle, ButtonAbbrechen})
        knoepfe->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
    // toggled is emitted only on a change, so the handler is run once by hand to set up the
    // unticked state: present rate hidden, new rate locked. It touches ButtonAlle and therefore
    // has to follow the creation of the buttons.
    CheckBoxSkontoClick();
}

// Unticking hides the present rate and locks the new one but keeps its text, so ticking again
// brings the same entry back. The focus moves only on ticking, as the user is then expected to
// type.
void TDlgValuta::CheckBoxSkontoClick() {
    const bool an = CheckBoxSkonto->isChecked();
    // The list type is written out because the three pointers have different classes and no common
    // type would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelAktuell, DBEditSkonto, LabelAktuellProzent})
        w->setVisible(an);
    EditSkonto->setReadOnly(!an);
    if (an)
        EditSkonto->setFocus();
    ButtonAlle->setEnabled(p::ValutaKnoepfePruefen(an, EditSkonto->text()).Alle);
}

// Runs on every change of the text, so the button follows while the rate is being typed.
void TDlgValuta::EditSkontoChange() {
    ButtonOK->setEnabled(
        p::ValutaKnoepfePruefen(CheckBoxSkonto->isChecked(), EditSkonto->text()).NurAktuell);
}

// Makes Return in the days field act like a click on "Nur aktuellen OP" and Escape like
// "Abbrechen". Going through click() uses the same connections as the mouse. With Qt's default
// keyboard tracking a typed number is already the spin box's value, so a "14" is not lost when
// Return is consumed here.
bool TDlgValuta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditTage && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Alt and Ctrl are tested. The keypad's Enter carries a keypad modifier of its
        // own, and comparing with no modifier at all would shut it out.
        const bool ohne =
            !(key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier));
        if (ohne && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (ButtonOK->isEnabled())
                ButtonOK->click();
            // Consumed even while the button is disabled, so Return does not go on to the spin box
            // or the form.
            return true;
        }
        // Unlike Return, Escape counts with any modifier, so Shift+Escape cancels as well.
        if (key->key() == Qt::Key_Escape) {
            ButtonAbbrechen->click();
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
