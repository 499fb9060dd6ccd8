#include "printforms/forms/TDlgAuftragsStatus.h"

#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "printforms/labels/StatusSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The details; positions (index 2) enable the three after it.
const char* const kAngaben[] = {"Aufträge ohne Preisvereinbarung",
                                "Rechnungen / Gutschriften",
                                "Auftrags-Positionen",
                                "gebuchtes Material",
                                "bisher erfasste Zeiten",
                                "offene Termine"};

}  // namespace

TDlgAuftragsStatus::TDlgAuftragsStatus(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgAuftragsStatus"), parent) {
    auto* main = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    ComboBoxFormular = new QComboBox(this);
    ComboBoxFormular->setObjectName(QStringLiteral("ComboBoxFormular"));
    ComboBoxDrucker = new QComboBox(this);
    ComboBoxDrucker->setObjectName(QStringLiteral("ComboBoxDrucker"));
    top->addWidget(new QLabel(QStringLiteral("Formular"), this), 0, 0);
    top->addWidget(ComboBoxFormular, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Drucker"), this), 1, 0);
    top->addWidget(ComboBoxDrucker, 1, 1);
    main->addLayout(top);
    GroupAngaben = new QGroupBox(QStringLiteral("Angaben drucken:"), this);
    GroupAngaben->setObjectName(QStringLiteral("GroupAngaben"));
    auto* details = new QVBoxLayout(GroupAngaben);
    for (int i = 0; i < 6; ++i) {
        CheckBoxAngabe[i] = new QCheckBox(QString::fromUtf8(kAngaben[i]), GroupAngaben);
        CheckBoxAngabe[i]->setObjectName(QStringLiteral("CheckBoxAngabe%1").arg(i + 1));
        details->addWidget(CheckBoxAngabe[i]);
    }
    main->addWidget(GroupAngaben);
    CheckBoxAuswahl = new QCheckBox(this);
    CheckBoxAuswahl->setObjectName(QStringLiteral("CheckBoxAuswahl"));
    ListAuswahl = new QListWidget(this);
    ListAuswahl->setObjectName(QStringLiteral("ListAuswahl"));
    ButtonAlle = new QPushButton(QStringLiteral("Alle"), this);
    ButtonAlle->setObjectName(QStringLiteral("ButtonAlle"));
    ButtonKeine = new QPushButton(QStringLiteral("Keine"), this);
    ButtonKeine->setObjectName(QStringLiteral("ButtonKeine"));
    main->addWidget(CheckBoxAuswahl);
    main->addWidget(ListAuswahl);
    auto* selectButtons = new QHBoxLayout;
    selectButtons->addWidget(ButtonAlle);
    selectButtons->addWidget(ButtonKeine);
    main->addLayout(selectButtons);
    auto* buttons = new QHBoxLayout;
    CheckBoxSpeichern = new QCheckBox(QStringLiteral("Änderungen speichern"), this);
    CheckBoxSpeichern->setObjectName(QStringLiteral("CheckBoxSpeichern"));
    ButtonDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(CheckBoxSpeichern);
    buttons->addStretch();
    buttons->addWidget(ButtonDrucken);
    buttons->addWidget(ButtonAbbrechen);
    main->addLayout(buttons);
    fillSelection(false);

    vx::ui::connectGuarded(CheckBoxAngabe[2], &QCheckBox::toggled, this,
                           [this] { followPositions(); });
    vx::ui::connectGuarded(CheckBoxAuswahl, &QCheckBox::toggled, this,
                           [this](bool on) { fillSelection(on); });
    for (auto [button, state] :
         {std::pair{ButtonAlle, Qt::Checked}, std::pair{ButtonKeine, Qt::Unchecked}})
        vx::ui::connectGuarded(button, &QPushButton::clicked, this, [this, state = state] {
            for (int i = 0; i < ListAuswahl->count(); ++i)
                ListAuswahl->item(i)->setCheckState(state);
        });
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this, [this] { print(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(ComboBoxFormular, &QComboBox::currentIndexChanged, this,
                           [this](int i) { ButtonDrucken->setEnabled(i >= 0); });
}

void TDlgAuftragsStatus::SetMode(int mode, bool orderTypesSwitch, bool sorvanta,
                                 const QStringList& orderTypes) {
    mode_ = mode == 2 ? 2 : 1;
    orderTypes_ = orderTypes;
    GroupAngaben->setVisible(mode_ == 1);
    const bool selection = mode_ == 2 || (orderTypesSwitch && !sorvanta);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBoxAuswahl, ListAuswahl, ButtonAlle, ButtonKeine})
        w->setVisible(selection);
    setWindowTitle(mode_ == 1 ? QStringLiteral(" Auftrags-Status")
                              : QStringLiteral(" Objekt-Status"));
    CheckBoxAuswahl->setText(mode_ == 1 ? QStringLiteral("Auftragstypen auswählen")
                                        : QStringLiteral("Objektorte auswählen"));
    ComboBoxFormular->clear();
    if (formulare_) {
        vx::db::Table& t = *formulare_;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("TypID")).asInteger() == formType() &&
                t.fieldByName(QStringLiteral("DateiAusgabe")).asInteger() == 0 &&
                t.fieldByName(QStringLiteral("Aktiv")).asInteger() == 1)
                ComboBoxFormular->addItem(t.fieldByName(QStringLiteral("IDa")).asString());
    }
    ComboBoxFormular->setCurrentIndex(ComboBoxFormular->count() > 0 ? 0 : -1);
    ButtonDrucken->setEnabled(ComboBoxFormular->currentIndex() >= 0);
}

void TDlgAuftragsStatus::setPrinterItems(const QStringList& items) {
    ComboBoxDrucker->clear();
    ComboBoxDrucker->addItems(items);
    ComboBoxDrucker->setCurrentIndex(-1);
}

void TDlgAuftragsStatus::fillSelection(bool on) {
    ListAuswahl->clear();
    ListAuswahl->setEnabled(on);
    const bool any = on && (mode_ == 2 || !orderTypes_.isEmpty());
    ButtonAlle->setEnabled(any);
    ButtonKeine->setEnabled(any);
    if (!on)
        return;
    QStringList items = orderTypes_;
    if (mode_ == 2) {
        items.clear();
        const QStringList places = vx::printforms::objectPlaces();
        for (int i = 0; i < places.size(); ++i)
            items << QString::number(i + 1) + QStringLiteral(" - ") + places.at(i);
    }
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, ListAuswahl);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const QString key = u'-' + text.section(u' ', 0, 0) + u'-';
        item->setCheckState(remembered_.contains(key) ? Qt::Checked : Qt::Unchecked);
    }
}

void TDlgAuftragsStatus::followPositions() {
    const bool on = CheckBoxAngabe[2]->isChecked();
    for (int i = 3; i < 6; ++i)
        CheckBoxAngabe[i]->setEnabled(on);
}

void TDlgAuftragsStatus::print() {
    if (ComboBoxDrucker->currentIndex() < 0) {
        vx::ui::showError(QStringLiteral("Wählen Sie einen Drucker aus!"));
        ComboBoxDrucker->setFocus();
        return;
    }
    chosenForm_ = ComboBoxFormular->currentText();
    if (!CheckBoxAngabe[2]->isChecked())
        for (int i = 3; i < 6; ++i)
            CheckBoxAngabe[i]->setChecked(false);
    QStringList checked;
    for (int i = 0; i < ListAuswahl->count(); ++i)
        if (ListAuswahl->item(i)->checkState() == Qt::Checked)
            checked << ListAuswahl->item(i)->text();
    const vx::printforms::StatusSelection s = vx::printforms::statusSelection(checked, mode_);
    keys_ = s.keys;
    text_ = s.text;
    chosenSlot_ = ComboBoxDrucker->currentText().left(1).toInt();
    printRequested_ = 1;
    setModalResult(vx::ui::DialogResult::Ok);
}

void TDlgAuftragsStatus::formShow() {
    setHelpCode(81600);
    printRequested_ = 2;
    followPositions();
}
