#include "printforms/forms/TDlgDrucken.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "printforms/FormulareRules.h"
#include "printforms/engine/EngineState.h"
#include "shell/search/forms/TDlgHilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString druckenText(vx::db::Table& t, const QString& name) {
    const vx::db::Field* f = t.findField(name);
    return f ? f->asString() : QString();
}

void fillKeys(QComboBox* box, vx::db::Table* t, const QString& keep) {
    box->clear();
    if (!t)
        return;
    if (!t->isOpen())
        t->open();
    for (t->first(); !t->eof(); t->next())
        box->addItem(druckenText(*t, QStringLiteral("IDa")));
    box->setCurrentIndex(box->findText(keep));
}

}  // namespace

TDlgDrucken::TDlgDrucken(const std::array<Choice, 3>& choices, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgDrucken"), parent), choices_(choices) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationName());
    auto* main = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Druckangaben"), this);
    head->setObjectName(QStringLiteral("LabelHeadline"));
    main->addWidget(head);
    auto* grid = new QGridLayout;
    ButtonFormular = new QPushButton(QStringLiteral("Formular"), this);
    ButtonFormular->setObjectName(QStringLiteral("ButtonFormular"));
    ComboBoxFormular = new QComboBox(this);
    ComboBoxFormular->setObjectName(QStringLiteral("ComboBoxFormular"));
    ButtonDruck = new QPushButton(QStringLiteral("Druck"), this);
    ButtonDruck->setObjectName(QStringLiteral("ButtonDruck"));
    ComboBoxDruck = new QComboBox(this);
    ComboBoxDruck->setObjectName(QStringLiteral("ComboBoxDruck"));
    grid->addWidget(ButtonFormular, 0, 0);
    grid->addWidget(ComboBoxFormular, 0, 1);
    grid->addWidget(ButtonDruck, 1, 0);
    grid->addWidget(ComboBoxDruck, 1, 1);
    main->addLayout(grid);
    // Hidden choices take no room: the ones below move up.
    for (int i = 0; i < 3; ++i) {
        CheckBox[i] = new QCheckBox(choices_[i].text, this);
        CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBox[i]->setVisible(!choices_[i].text.isEmpty() && choices_[i].value >= 0);
        main->addWidget(CheckBox[i]);
    }
    auto* buttons = new QHBoxLayout;
    ButtonHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    ButtonHilfe->setObjectName(QStringLiteral("ButtonHilfe"));
    ButtonErweitern = new QPushButton(QStringLiteral("&Erweitern  >>>"), this);
    ButtonErweitern->setObjectName(QStringLiteral("ButtonErweitern"));
    ButtonDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonErweitern);
    buttons->addWidget(ButtonHilfe);
    buttons->addStretch();
    buttons->addWidget(ButtonDrucken);
    buttons->addWidget(ButtonAbbrechen);
    main->addLayout(buttons);
    ListBoxPositionen = new QListWidget(this);
    ListBoxPositionen->setObjectName(QStringLiteral("ListBoxPositionen"));
    main->addWidget(ListBoxPositionen);
    setExpanded(false);

    vx::ui::connectGuarded(ButtonErweitern, &QPushButton::clicked, this,
                           [this] { setExpanded(!expanded_); });
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(ComboBoxFormular, &QComboBox::activated, this, [this] {
        chosenForm_ = ComboBoxFormular->currentText();
        updateHelp();
    });
    vx::ui::connectGuarded(ButtonFormular, &QPushButton::clicked, this, [this] { chooseForm(); });
    vx::ui::connectGuarded(ButtonDruck, &QPushButton::clicked, this,
                           [this] { chooseDefinition(); });
    vx::ui::connectGuarded(ButtonHilfe, &QPushButton::clicked, this, [this] {
        if (formulare_)
            vx::printforms::FormularHilfe(
                *formulare_, chosenForm_,
                [this](const QString& druckenText) { ShowHilfe(druckenText, this); });
    });
    vx::ui::connectGuarded(ComboBoxDruck, &QComboBox::activated, this, [this] {
        chosenDefinition_ = ComboBoxDruck->currentText();
        fillEntries();
    });
}

void TDlgDrucken::setTables(vx::db::Table* formulare, vx::db::Table* druck,
                            vx::db::Table* positionen) {
    formulare_ = formulare;
    druck_ = druck;
    positionen_ = positionen;
}

void TDlgDrucken::propose(const QString& form, const QString& definition) {
    chosenForm_ = form;
    chosenDefinition_ = definition;
    fillKeys(ComboBoxFormular, formulare_, form);
    fillKeys(ComboBoxDruck, druck_, definition);
    ComboBoxFormular->setEnabled(!form.isEmpty());
    ButtonFormular->setEnabled(!form.isEmpty());
    updateHelp();
    fillEntries();
}

namespace {

bool mayDesignForms() {
    if (vx::core::BenutzerRechte().ModulFormulare)
        return true;
    vx::ui::showError(QStringLiteral("Ihnen fehlen die nötigen Rechte."));
    return false;
}

// The key chosen in the selection `picker`, when it is still a key of `t`.
std::optional<QString> chosenKey(const QString& picker, QWidget* control, vx::db::Table* t) {
    vx::ui::PickRequest r;
    r.control = control;
    const std::optional<QString> key = vx::ui::catalogue().pick(picker, r);
    if (!key || !t)
        return key;
    if (!t->isOpen())
        t->open();
    if (t->lookup(QStringLiteral("IDa"), {*key}, QStringLiteral("IDa")).isEmpty())
        return QString();
    return key;
}

}  // namespace

void TDlgDrucken::chooseForm() {
    if (!mayDesignForms())
        return;
    const std::optional<QString> key =
        chosenKey(QStringLiteral("FormularWaehlen"), ButtonFormular, formulare_);
    if (key)
        chosenForm_ = *key;
    fillKeys(ComboBoxFormular, formulare_, chosenForm_);
    if (ComboBoxFormular->currentIndex() < 0)
        chosenForm_.clear();
    updateHelp();
}

void TDlgDrucken::chooseDefinition() {
    if (!mayDesignForms())
        return;
    const std::optional<QString> key =
        chosenKey(QStringLiteral("DruckWaehlen"), ButtonDruck, druck_);
    if (key)
        chosenDefinition_ = *key;
    fillKeys(ComboBoxDruck, druck_, chosenDefinition_);
    if (ComboBoxDruck->currentIndex() < 0)
        chosenDefinition_.clear();
    fillEntries();
}

void TDlgDrucken::updateHelp() {
    ButtonHilfe->setEnabled(formulare_ &&
                            vx::printforms::FormularHilfeDa(*formulare_, chosenForm_));
}

bool TDlgDrucken::formKeyDown(QKeyEvent& e) {
    if (e.key() != Qt::Key_F1 || e.modifiers() != Qt::NoModifier)
        return false;
    if (ButtonHilfe->isEnabled())
        ButtonHilfe->click();
    return true;
}

void TDlgDrucken::setExpanded(bool on) {
    expanded_ = on;
    ListBoxPositionen->setVisible(on);
    ButtonErweitern->setText(on ? QStringLiteral("&Reduzieren  <<<")
                                : QStringLiteral("&Erweitern  >>>"));
    if (on)
        ListBoxPositionen->setFocus();
    adjustSize();
}

void TDlgDrucken::fillEntries() {
    ListBoxPositionen->clear();
    if (!positionen_ || chosenDefinition_.isEmpty())
        return;
    vx::db::Table& p = *positionen_;
    if (!p.isOpen())
        p.open();
    vx::db::ViewGuard view(p);
    p.setIndexName(QStringLiteral("DruckIdx"));
    p.setRange({chosenDefinition_}, {chosenDefinition_});
    for (p.first(); !p.eof(); p.next()) {
        const QString drucker = p.findField(QStringLiteral("DruckerName"))
                                    ? druckenText(p, QStringLiteral("DruckerName"))
                                    : druckenText(p, QStringLiteral("Drucker"));
        const QString line = druckenText(p, QStringLiteral("Bezeichnung")) +
                             QStringLiteral("    ") + drucker + QStringLiteral("    (") +
                             druckenText(p, QStringLiteral("Drucktext1")) + u'/' +
                             druckenText(p, QStringLiteral("Drucktext2")) + u'/' +
                             druckenText(p, QStringLiteral("Drucktext3")) + QStringLiteral(") ") +
                             druckenText(p, QStringLiteral("FormularIDa"));
        auto* item = new QListWidgetItem(line, ListBoxPositionen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rule_ && rule_(p) ? Qt::Checked : Qt::Unchecked);
    }
}

QList<bool> TDlgDrucken::entryMarks() const {
    QList<bool> marks;
    for (int i = 0; i < ListBoxPositionen->count(); ++i)
        marks << (ListBoxPositionen->item(i)->checkState() == Qt::Checked);
    return marks;
}

void TDlgDrucken::formShow() {
    setHelpCode(84400);
    for (int i = 0; i < 3; ++i)
        CheckBox[i]->setChecked(choices_[i].value >= 1);
    ButtonDrucken->setDefault(true);
}

void TDlgDrucken::formClose() {
    ComboBoxFormular->setEnabled(true);
    ButtonFormular->setEnabled(true);
    if (!engine_)
        return;
    engine_->ManualChoices = {};
    for (int i = 0; i < 3; ++i)
        engine_->ManualChoices[std::size_t(i)] =
            CheckBox[i]->isVisibleTo(this) && CheckBox[i]->isChecked();
}
