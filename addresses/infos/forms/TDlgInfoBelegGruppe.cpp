/*
 * Edits a set of document groups as eleven check boxes that map to the bits of one integer. The
 * caller gives the set and the read-only flag before showing; formShow then ticks the boxes
 * through ShowSet. Ticks live only in the widgets until ButtonWeiterClick packs them into set_, so
 * leaving with Cancel keeps the set that was passed in.
 */
#include "addresses/infos/forms/TDlgInfoBelegGruppe.h"

#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TDlgInfoBelegGruppe::TDlgInfoBelegGruppe(QWidget* parent)
    : Form(QStringLiteral("TDlgInfoBelegGruppe"), parent) {
    setWindowTitle(QStringLiteral(" Beleg-Gruppe"));
    setHelpCode(86200);
    auto* column = new QVBoxLayout(this);
    GroupBoxDruck = new QGroupBox(this);
    GroupBoxDruck->setObjectName(QStringLiteral("GroupBoxDruck"));
    // The group box has no double-click signal, so its mouse events are caught in eventFilter.
    GroupBoxDruck->installEventFilter(this);
    auto* grid = new QGridLayout(GroupBoxDruck);
    // The position in this list is the bit number in the stored set, so the order must not change.
    const char* captions[Boxes] = {"&Angebot",    "Auf&trag",     "&Lieferschein",
                                   "&Rechnung",   "&Gutschrift",  "&Preisanfrage",
                                   "&Bestellung", "&Stornierung", "Waren&eingangs-Lieferschein",
                                   "Pro&duktion", "Schnellbr&ief"};
    for (int n = 0; n < Boxes; ++n) {
        CheckBox[n] = new QCheckBox(QString::fromUtf8(captions[n]), GroupBoxDruck);
        CheckBox[n]->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
        // Fills columns of six: box 5 lands in row 5, column 0, and box 7 in row 1, column 1.
        grid->addWidget(CheckBox[n], n % 6, n / 6);
    }
    column->addWidget(GroupBoxDruck);
    auto* row = new QHBoxLayout;
    ButtonAlle = new QPushButton(QStringLiteral("alle"), this);
    ButtonAlle->setObjectName(QStringLiteral("ButtonAlle"));
    ButtonAlle->setToolTip(QStringLiteral("alle Optionen markieren"));
    ButtonKeiner = new QPushButton(QStringLiteral("keiner"), this);
    ButtonKeiner->setObjectName(QStringLiteral("ButtonKeiner"));
    ButtonKeiner->setToolTip(QStringLiteral("keine Option markieren"));
    ButtonWeiter = new QPushButton(QStringLiteral("&Übernehmen"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    for (QPushButton* b : {ButtonAlle, ButtonKeiner})
        row->addWidget(b);
    row->addStretch();
    for (QPushButton* b : {ButtonWeiter, ButtonAbbrechen})
        row->addWidget(b);
    column->addLayout(row);
    vx::ui::connectGuarded(ButtonAlle, &QPushButton::clicked, this, [this] { CheckAll(true); });
    vx::ui::connectGuarded(ButtonKeiner, &QPushButton::clicked, this, [this] { CheckAll(false); });
    vx::ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                           [this] { ButtonWeiterClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // In read-only use a click on the first box is undone.
    vx::ui::connectGuarded(CheckBox[0], &QCheckBox::clicked, this, [this] {
        if (readOnly_ && !filling_)
            ShowSet();
    });
}

void TDlgInfoBelegGruppe::formShow() {
    ShowSet();
    ButtonWeiter->setVisible(!readOnly_);
}

void TDlgInfoBelegGruppe::ShowSet() {
    filling_ = true;
    // A set of 8 ticks box 3 alone. The test for a positive value matters for -1, which has every
    // bit set but must tick nothing.
    for (int n = 0; n < Boxes; ++n)
        CheckBox[n]->setChecked(set_ > 0 && (set_ & (1 << n)));
    filling_ = false;
}

void TDlgInfoBelegGruppe::CheckAll(bool checked) {
    for (QCheckBox* c : CheckBox)
        c->setChecked(checked);
}

// The only place, apart from setSet, that changes set_. Boxes 0 and 3 give 1 + 8 = 9; no ticks
// give 0, which the note dialog stores as null.
void TDlgInfoBelegGruppe::ButtonWeiterClick() {
    int set = 0;
    for (int n = 0; n < Boxes; ++n)
        if (CheckBox[n]->isChecked())
            set |= 1 << n;
    set_ = set;
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgInfoBelegGruppe::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        // In read-only use the button is hidden and F2 does nothing, yet the key still counts as
        // handled.
        if (ButtonWeiter->isVisible())
            ButtonWeiter->click();
        return true;
    }
    return false;
}

// A double click on the group box itself acts as a switch for all boxes: with nothing ticked it
// ticks them all, and with even one ticked it clears them all. Everything else goes on to the base
// class.
bool TDlgInfoBelegGruppe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBoxDruck && event->type() == QEvent::MouseButtonDblClick && !readOnly_) {
        bool any = false;
        for (QCheckBox* c : CheckBox)
            any = any || c->isChecked();
        CheckAll(!any);
        return true;
    }
    return Form::eventFilter(watched, event);
}
