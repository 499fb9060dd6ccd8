/*
 * Builds a small form for choosing a field, a title and an alignment, and turns the input into a
 * column layout on request. The field list has to be loaded before the form is of use, and the
 * result is read from the controls, so the form must still exist when column() is called.
 */
#include "platform/ui/TDlgFeldAuswahl.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::ui {

TDlgFeldAuswahl::TDlgFeldAuswahl(const QString& caption, QWidget* parent)
    : Form(QStringLiteral("TDlgFeldAuswahl"), parent) {
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboBoxFeld = new QComboBox(this);
    ComboBoxFeld->setObjectName(QStringLiteral("ComboBoxFeld"));
    EditBeschriftung = new QLineEdit(this);
    EditBeschriftung->setObjectName(QStringLiteral("EditBeschriftung"));
    form->addRow(QStringLiteral("Feld"), ComboBoxFeld);
    form->addRow(QStringLiteral("Beschriftung"), EditBeschriftung);
    auto* alignment = new QHBoxLayout;
    // Takes the member pointer by reference so that it can fill it in. All three buttons share the
    // form as parent, which makes Qt treat them as one exclusive group.
    const auto radio = [this, alignment](QRadioButton*& r, const char* name, const char* text) {
        r = new QRadioButton(QString::fromLatin1(text), this);
        r->setObjectName(QString::fromLatin1(name));
        alignment->addWidget(r);
    };
    radio(RadioButtonLeft, "RadioButtonLeft", "links");
    radio(RadioButtonCenter, "RadioButtonCenter", "mittig");
    radio(RadioButtonRight, "RadioButtonRight", "rechts");
    RadioButtonLeft->setChecked(true);
    form->addRow(QStringLiteral("Ausrichtung"), alignment);
    column->addLayout(form);
    const OkCancelButtons buttons = okCancelButtons(this, QStringLiteral("Einfügen"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    column->addLayout(buttonRow(buttons));
    connectGuarded(ButtonOK, &QPushButton::clicked, this,
                   [this] { setModalResult(DialogResult::Ok); });
}

void TDlgFeldAuswahl::LoadFields(const QStringList& fieldNames) {
    ComboBoxFeld->clear();
    ComboBoxFeld->addItems(fieldNames);
    // Adding items to an empty combo box selects the first one; resetting the index makes the user
    // choose, and column() relies on -1 for "nothing chosen".
    ComboBoxFeld->setCurrentIndex(-1);
}

std::optional<ColumnLayout> TDlgFeldAuswahl::column() const {
    // The OK handler does not check for a chosen field, so a caller must expect an empty result
    // even after OK.
    if (ComboBoxFeld->currentIndex() < 0)
        return std::nullopt;
    ColumnLayout c;
    c.fieldName = ComboBoxFeld->currentText();
    c.title = EditBeschriftung->text().trimmed();
    c.alignment = RadioButtonRight->isChecked()  ? ColumnAlignment::Right
                  : RadioButtonLeft->isChecked() ? ColumnAlignment::Left
                                                 : ColumnAlignment::Center;
    // Only a centred column sets the title's alignment as well; for left and right it keeps the
    // default of ColumnLayout.
    if (RadioButtonCenter->isChecked())
        c.titleAlignment = ColumnAlignment::Center;
    return c;
}

}  // namespace vx::ui
