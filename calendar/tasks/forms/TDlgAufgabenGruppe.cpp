/*
 * Lets the user pick or type a group name and returns the text together with the group's `ID`. A
 * caller loads the groups with `fill`, runs the dialog and reads `chosenName` and `chosenId` after
 * Ok. The assign button and the F2, Return and Enter keys end in `zuweisen`, which stores both
 * values before it sets the modal result; cancelling leaves them as they were.
 */
#include "calendar/tasks/forms/TDlgAufgabenGruppe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vx::calendar::tasks {

namespace {

constexpr int kHelpCode = 83600;

}  // namespace

TDlgAufgabenGruppe::TDlgAufgabenGruppe(QWidget* parent)
    : Form(QStringLiteral("TDlgAufgabenGruppe"), parent) {
    setWindowTitle(QStringLiteral(" Aufgaben-Gruppen"));
    setHelpCode(kHelpCode);
    auto* layout = new QVBoxLayout(this);
    ComboBoxGruppe = new QComboBox(this);
    ComboBoxGruppe->setObjectName(QStringLiteral("ComboBoxGruppe"));
    ComboBoxGruppe->setEditable(true);
    // A typed name never becomes an item of the list; `zuweisen` reads it as plain text.
    ComboBoxGruppe->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxGruppe->setMaxVisibleItems(26);
    ComboBoxGruppe->setMinimumWidth(300);
    layout->addWidget(ComboBoxGruppe);
    auto* buttons = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("Zuweisen"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    layout->addLayout(buttons);
    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { zuweisen(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
}

void TDlgAufgabenGruppe::fill(const std::vector<TaskGroup>& groups) {
    groups_ = groups;
    std::vector<TaskGroup> sorted = groups;
    // Sorts a copy, so `groups_` keeps the caller's order and `GetGruppeID` returns the first
    // match in that order, not in the displayed one.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TaskGroup& a, const TaskGroup& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    ComboBoxGruppe->clear();
    for (const TaskGroup& g : sorted)
        ComboBoxGruppe->addItem(g.name, g.id);
}

QString TDlgAufgabenGruppe::GetGruppeName(int id) const {
    for (const TaskGroup& g : groups_)
        if (g.id == id)
            return g.name;
    return {};
}

int TDlgAufgabenGruppe::GetGruppeID(const QString& name) const {
    for (const TaskGroup& g : groups_)
        if (g.name == name)
            return g.id;
    return 0;
}

void TDlgAufgabenGruppe::zuweisen() {
    chosenName_ = ComboBoxGruppe->currentText();
    // The item chosen names its group; a typed name only when it is one of the list.
    const int at = ComboBoxGruppe->currentIndex();
    // The text is compared too, because typing can leave the former index in place: after choosing
    // "Einkauf" and typing "Verkauf" the index alone would still give the group of "Einkauf".
    chosenId_ = at >= 0 && ComboBoxGruppe->itemText(at) == chosenName_
                    ? ComboBoxGruppe->itemData(at).toInt()
                    : GetGruppeID(chosenName_);
    // Closes with Ok for an unknown name as well, so a caller has to look at `chosenId` for 0.
    setModalResult(ui::DialogResult::Ok);
}

bool TDlgAufgabenGruppe::formKeyDown(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_F2:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            zuweisen();
            return true;
        case Qt::Key_Escape:
            setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

}  // namespace vx::calendar::tasks
