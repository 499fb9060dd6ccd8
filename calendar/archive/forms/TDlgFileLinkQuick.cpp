/*
 * Asks for the caption and icon of one quick import and turns them into the single text that the
 * list stores. The caller fills the fields through the setters, runs the dialog modally and reads
 * item() only after an Ok result. Both the button and F2 go through ButtonSpeichernClick, which
 * checks the caption against the list passed in. The dialog itself changes nothing in that list.
 * It holds the list by reference, so the list has to outlive the dialog.
 */
#include "calendar/archive/forms/TDlgFileLinkQuick.h"

#include "calendar/archive/QuickListen.h"
#include "platform/ui/DialogService.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::calendar {

TDlgFileLinkQuick::TDlgFileLinkQuick(const QuickListen& listen, int aendern, QWidget* parent)
    : Form(QStringLiteral("TDlgFileLinkQuick"), parent), listen_(listen), aendern_(aendern) {
    setHelpCode(85100);
    setWindowTitle(QStringLiteral(" Schnell-Import"));
    auto* column = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    EditBeschriftung = new QLineEdit(this);
    EditBeschriftung->setObjectName(QStringLiteral("EditBeschriftung"));
    EditBeschriftung->setMaxLength(20);
    felder->addRow(QStringLiteral("Beschriftung"), EditBeschriftung);
    auto* icons = new QHBoxLayout;
    auto* gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    // The button's position in the array is its icon number and its id in the group. Icon 0 starts
    // pressed, and the exclusive group keeps exactly one pressed from then on.
    for (int i = 0; i < int(ButtonsIcon.size()); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("ButtonIcon%1").arg(i));
        b->setText(QString::number(i));
        b->setCheckable(true);
        b->setChecked(i == 0);
        gruppe->addButton(b, i);
        icons->addWidget(b);
        ButtonsIcon[size_t(i)] = b;
    }
    felder->addRow(QStringLiteral("Icon"), icons);
    column->addLayout(felder);
    auto* buttons = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonSpeichern->setToolTip(QStringLiteral("Speichern [F2]"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);
    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { ButtonSpeichernClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
}

TDlgFileLinkQuick::~TDlgFileLinkQuick() = default;

void TDlgFileLinkQuick::setBeschriftung(const QString& caption) {
    EditBeschriftung->setText(caption);
}

// A number outside 0 to 8 is ignored and leaves the pressed icon as it was. Pressing one button
// releases the previous one through the exclusive group.
void TDlgFileLinkQuick::setIcon(int icon) {
    if (icon >= 0 && icon < int(ButtonsIcon.size()))
        ButtonsIcon[size_t(icon)]->setChecked(true);
}

QString TDlgFileLinkQuick::beschriftung() const {
    return EditBeschriftung->text();
}

int TDlgFileLinkQuick::icon() const {
    for (int i = 0; i < int(ButtonsIcon.size()); ++i)
        if (ButtonsIcon[size_t(i)]->isChecked())
            return i;
    return 0;
}

// Icon 3, caption "Scans" and folder "C:/Scans/" give "3Scans", a tab and "C:/Scans/". With nine
// icons the number is always one digit, so the caption starts at the second character.
QString TDlgFileLinkQuick::item(const QString& folder) const {
    return QString::number(icon()) + beschriftung() + u'\t' + folder;
}

void TDlgFileLinkQuick::ButtonSpeichernClick() {
    // The trimmed text goes back into the field before the check, so that the check and the later
    // item() see the same caption.
    EditBeschriftung->setText(EditBeschriftung->text().trimmed());
    if (const auto refusal = quickBeschriftungVerweigert(listen_, beschriftung(), aendern_)) {
        ui::showError(*refusal);
        EditBeschriftung->setFocus();
        return;
    }
    setModalResult(ui::DialogResult::Ok);
}

// Returning true marks F2 as handled; with a modifier held the key is left to others.
bool TDlgFileLinkQuick::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonSpeichernClick();
        return true;
    }
    return false;
}

}  // namespace vx::calendar
