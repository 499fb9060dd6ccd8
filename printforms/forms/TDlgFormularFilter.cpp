/*
 * Shows the criteria of a DesignerFilter in radio groups, check boxes and combo boxes and writes
 * them back on confirmation. formShow() loads the filter into the controls and store() does the
 * reverse, so both must use the same mappings: radio id = 2 - value, type index = type - 1, table
 * index = place in numbers_. reset() changes the controls alone, so its effect reaches the filter
 * only through a later store(). The filter is held by reference and has to outlive the dialog.
 */
#include "printforms/forms/TDlgFormularFilter.h"

#include "platform/ui/ActionGuard.h"
#include "printforms/Formulartyp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ids count up from 0 in the order of `items`, and formShow() and store() calculate with them, so
// reordering the texts changes what is stored. No button is checked here; formShow() does that. A
// button's object name is the group's name plus its id, such as "RadioGroupAktiv0".
QButtonGroup* radioGroup(QWidget* parent, QVBoxLayout* into, const QString& title, const char* name,
                         std::initializer_list<const char*> items) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    int id = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), box);
        b->setObjectName(QString::fromLatin1(name) + QString::number(id));
        group->addButton(b, id++);
        row->addWidget(b);
    }
    into->addWidget(box);
    return group;
}

}  // namespace

TDlgFormularFilter::TDlgFormularFilter(vx::printforms::DesignerFilter& filter,
                                       const QStringList& tables, const QList<int>& tableNumbers,
                                       int activeClient, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgFormularFilter"), parent),
      filter_(filter),
      numbers_(tableNumbers) {
    setWindowTitle(QLatin1Char(' ') + QApplication::applicationDisplayName());
    setHelpCode(91700);
    auto* main = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Formulare filtern"), this);
    head->setObjectName(QStringLiteral("LabelHeadline"));
    main->addWidget(head);
    RadioGroupAktiv = radioGroup(this, main, QStringLiteral(" aktiv / passiv "), "RadioGroupAktiv",
                                 {"beide", "nur aktive", "nur passive"});
    RadioGroupPrintExport =
        radioGroup(this, main, QStringLiteral(" Druck / Export "), "RadioGroupPrintExport",
                   {"beide", "nur Druck", "nur Export"});
    auto* grid = new QGridLayout;
    CheckBoxTyp = new QCheckBox(QStringLiteral("Typ"), this);
    CheckBoxTyp->setObjectName(QStringLiteral("CheckBoxTyp"));
    ComboBoxTyp = new QComboBox(this);
    ComboBoxTyp->setObjectName(QStringLiteral("ComboBoxTyp"));
    // Types are added from 1 without gaps, so index + 1 is the type number; sorting or shortening
    // this list would break the conversions in formShow() and store().
    for (int t = 1; t <= vx::printforms::FormulartypMax; ++t)
        ComboBoxTyp->addItem(vx::printforms::FormulartypName(t));
    CheckBoxTabelle = new QCheckBox(QStringLiteral("Tabelle"), this);
    CheckBoxTabelle->setObjectName(QStringLiteral("CheckBoxTabelle"));
    ComboBoxTable = new QComboBox(this);
    ComboBoxTable->setObjectName(QStringLiteral("ComboBoxTable"));
    // The entries must stand in the same order as numbers_, because an entry's index is the only
    // link to its table number.
    ComboBoxTable->addItems(tables);
    grid->addWidget(CheckBoxTyp, 0, 0);
    grid->addWidget(ComboBoxTyp, 0, 1);
    grid->addWidget(CheckBoxTabelle, 1, 0);
    grid->addWidget(ComboBoxTable, 1, 1);
    main->addLayout(grid);
    CheckBoxMandant =
        new QCheckBox(QStringLiteral("nur allgemeine und solche für aktuellen Mandanten (") +
                          QString::number(activeClient) + QLatin1Char(')'),
                      this);
    CheckBoxMandant->setObjectName(QStringLiteral("CheckBoxMandant"));
    main->addWidget(CheckBoxMandant);
    auto* row = new QHBoxLayout;
    ButtonFilter = new QPushButton(QStringLiteral("Filter aktualisieren"), this);
    ButtonFilter->setObjectName(QStringLiteral("ButtonFilter"));
    ButtonFilter->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonReset = new QPushButton(QStringLiteral("Filter zurücksetzen"), this);
    ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
    row->addWidget(ButtonReset);
    row->addStretch(1);
    row->addWidget(ButtonFilter);
    row->addWidget(ButtonAbbrechen);
    main->addLayout(row);
    vx::ui::connectGuarded(ButtonFilter, &QPushButton::clicked, this, [this] { store(); });
    vx::ui::connectGuarded(ButtonReset, &QPushButton::clicked, this, [this] { reset(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // reset() relies on this too: unchecking a box there disables its combo box through the
    // signal.
    for (QCheckBox* c : {CheckBoxTyp, CheckBoxTabelle})
        connect(c, &QCheckBox::toggled, this, [this] { follow(); });
}

void TDlgFormularFilter::formShow() {
    // Converts the stored value to a radio id: 2 gives button 0 (both), 1 gives button 1 (active
    // only), 0 gives button 2 (passive only). The bounds keep button() from returning null for
    // other values; a stored 5 would give -3 and becomes 0.
    RadioGroupAktiv->button(qBound(0, 2 - filter_.aktiv, 2))->setChecked(true);
    RadioGroupPrintExport->button(qBound(0, 2 - filter_.druckExport, 2))->setChecked(true);
    // A type outside the list leaves the combo box as it is.
    if (filter_.typ >= 1 && filter_.typ <= ComboBoxTyp->count())
        ComboBoxTyp->setCurrentIndex(filter_.typ - 1);
    // A table number that is not in the list also keeps the current choice.
    if (const qsizetype i = numbers_.indexOf(filter_.tabelle); i >= 0)
        ComboBoxTable->setCurrentIndex(int(i));
    CheckBoxTyp->setChecked(filter_.typAn);
    CheckBoxTabelle->setChecked(filter_.tabelleAn);
    CheckBoxMandant->setChecked(filter_.nurMandant);
    // Needed although toggled is connected: setChecked() emits nothing when the state stays the
    // same, so a box that was off and remains off would not disable its combo box.
    follow();
}

void TDlgFormularFilter::follow() {
    ComboBoxTyp->setEnabled(CheckBoxTyp->isChecked());
    ComboBoxTable->setEnabled(CheckBoxTabelle->isChecked());
}

void TDlgFormularFilter::reset() {
    RadioGroupAktiv->button(0)->setChecked(true);
    RadioGroupPrintExport->button(0)->setChecked(true);
    for (QCheckBox* c : {CheckBoxTyp, CheckBoxTabelle, CheckBoxMandant})
        c->setChecked(false);
}

void TDlgFormularFilter::store() {
    // The inverse of formShow(): id 1 (active only) stores 1, id 2 (passive only) stores 0.
    filter_.aktiv = 2 - RadioGroupAktiv->checkedId();
    filter_.druckExport = 2 - RadioGroupPrintExport->checkedId();
    filter_.typAn = CheckBoxTyp->isChecked();
    filter_.typ = ComboBoxTyp->currentIndex() + 1;
    const int table = ComboBoxTable->currentIndex();
    // With an empty table list the index is -1, and the table criterion is stored as off even if
    // its box is checked.
    filter_.tabelleAn = CheckBoxTabelle->isChecked() && table >= 0;
    // The old table number survives while the criterion is off, so formShow() can offer it again.
    // The type, by contrast, is stored whether or not its box is checked.
    if (filter_.tabelleAn)
        filter_.tabelle = numbers_.value(table);
    filter_.nurMandant = CheckBoxMandant->isChecked();
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgFormularFilter::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && !event.modifiers()) {
        store();
        return true;
    }
    return false;
}
