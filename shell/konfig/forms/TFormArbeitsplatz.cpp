#include "shell/konfig/forms/TFormArbeitsplatz.h"

#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"
#include "shell/konfig/Arbeitsplatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormArbeitsplatz::TFormArbeitsplatz(vx::core::FensterPositionen& fp, vx::shell::DialSettings& dial,
                                     const QList<vx::shell::DialPortEntry>& ports, QWidget* parent)
    : Form(QStringLiteral("TFormArbeitsplatz"), parent), fp_(fp), dial_(dial) {
    setWindowTitle(QStringLiteral("Arbeitsplatz-Einstellungen"));
    setHelpCode(120);

    auto* optionen = new QWidget;
    optionen->setObjectName(QStringLiteral("TabSheetOptionen"));
    auto* preise = new QGroupBox(QStringLiteral(" Einkaufspreise anzeigen "));
    preise->setObjectName(QStringLiteral("RadioGroupPreise"));
    auto* pl = new QVBoxLayout(preise);
    for (const QString& item :
         {QStringLiteral("klartext"), QStringLiteral("verschlüsselt (Code siehe Einstellungen)"),
          QStringLiteral("aus")}) {
        auto* r = new QRadioButton(item);
        preise_.append(r);
        pl->addWidget(r);
    }
    reminder_ = new QCheckBox(QStringLiteral("Termin-Erinnerung bei Programmstart laden"));
    reminder_->setObjectName(QStringLiteral("CheckBoxReminder"));
    reminder_->setVisible(vx::core::switches().System.Termine);
    wizard_ = new QCheckBox(QStringLiteral("Assistenten verwenden"));
    wizard_->setObjectName(QStringLiteral("CheckBoxWizard"));
    auto* ol = new QVBoxLayout(optionen);
    ol->addWidget(preise);
    ol->addWidget(reminder_);
    ol->addWidget(wizard_);
    ol->addStretch(1);

    auto* telefon = new QWidget;
    telefon->setObjectName(QStringLiteral("TabSheetTelefonwahl"));
    auto* g = new QGridLayout(telefon);
    const auto label = [&](const QString& text, const QString& name, int row) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        g->addWidget(l, row, 0);
        return l;
    };
    const auto lineEdit = [&](const QString& name, int row) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        g->addWidget(e, row, 1);
        return e;
    };
    label(QStringLiteral("Schnittstelle"), QStringLiteral("LabelPort"), 0);
    port_ = new QComboBox;
    port_->setObjectName(QStringLiteral("ComboBoxPort"));
    port_->addItem(QStringLiteral("keine"), 0);
    for (const vx::shell::DialPortEntry& p : ports)
        port_->addItem(p.device, p.dialPort);
    port_->addItem(QStringLiteral("TAPI"), vx::shell::kDialPortTapi);
    g->addWidget(port_, 0, 1);
    vx::ui::connectGuarded(port_, &QComboBox::currentIndexChanged, this,
                           &TFormArbeitsplatz::portRule);
    serial_ << label(QStringLiteral("Baudrate"), QStringLiteral("LabelRate"), 1);
    serial_ << (rate_ = lineEdit(QStringLiteral("EditRate"), 1));
    serial_ << label(QStringLiteral("Parität"), QStringLiteral("LabelParity"), 2);
    auto* parity = new QWidget;
    parity->setObjectName(QStringLiteral("PanelParity"));
    auto* parityLayout = new QHBoxLayout(parity);
    parityLayout->setContentsMargins(0, 0, 0, 0);
    ja_ = new QRadioButton(QStringLiteral("Ja"));
    ja_->setObjectName(QStringLiteral("RadioButtonJa"));
    nein_ = new QRadioButton(QStringLiteral("Nein"));
    nein_->setObjectName(QStringLiteral("RadioButtonNein"));
    parityLayout->addWidget(ja_);
    parityLayout->addWidget(nein_);
    parityLayout->addStretch(1);
    g->addWidget(parity, 2, 1);
    serial_ << parity;
    serial_ << label(QStringLiteral("Datenbits"), QStringLiteral("LabelDataBits"), 3);
    serial_ << (dataBits_ = lineEdit(QStringLiteral("EditDataBits"), 3));
    serial_ << label(QStringLiteral("Stopbits"), QStringLiteral("LabelStopBits"), 4);
    serial_ << (stopBits_ = lineEdit(QStringLiteral("EditStopBits"), 4));
    serial_ << label(QStringLiteral("Wahlbefehl"), QStringLiteral("LabelCode"), 5);
    serial_ << (code_ = lineEdit(QStringLiteral("EditCode"), 5));
    label(QStringLiteral("Amtsholung"), QStringLiteral("LabelLine"), 6);
    line_ = lineEdit(QStringLiteral("EditLine"), 6);
    label(QStringLiteral("Vorwahl"), QStringLiteral("LabelPredial"), 7);
    predial_ = lineEdit(QStringLiteral("EditPredial"), 7);
    replace_ = new QCheckBox(QStringLiteral("Buchstaben durch Ziffern ersetzen"));
    replace_->setObjectName(QStringLiteral("CheckBoxReplace"));
    g->addWidget(replace_, 8, 0, 1, 2);
    g->setRowStretch(9, 1);

    pages_ = new vx::ui::PageControl;
    pages_->setObjectName(QStringLiteral("PageControl"));
    pages_->addTab(optionen, QStringLiteral("Optionen"));
    pages_->addTab(telefon, QStringLiteral("Telefonwahl"));
    pages_->setActivePage(0);

    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this);
    vx::ui::connectGuarded(buttons.ok, &QPushButton::clicked, this, &TFormArbeitsplatz::ButtonOKClick);
    auto* main = new QVBoxLayout(this);
    main->addWidget(pages_);
    main->addLayout(vx::ui::buttonRow(buttons));
}

void TFormArbeitsplatz::showTelefonwahl() {
    pages_->setActivePage(1);
}

void TFormArbeitsplatz::formShow() {
    if (fp_.PreisAnzeige >= 0 && fp_.PreisAnzeige < preise_.size())
        preise_[fp_.PreisAnzeige]->setChecked(true);
    if (vx::core::switches().System.Termine)
        reminder_->setChecked(fp_.Reminder);
    wizard_->setChecked(fp_.Wizard);
    fillDialPage();
}

void TFormArbeitsplatz::fillDialPage() {
    // A port this machine does not offer leaves the list without a choice.
    port_->setCurrentIndex(port_->findData(dial_.DialPort));
    rate_->setText(QString::number(dial_.DialRate));
    (dial_.DialParity ? ja_ : nein_)->setChecked(true);
    dataBits_->setText(QString::number(dial_.DialDataBits));
    stopBits_->setText(QString::number(dial_.DialStopBits));
    code_->setText(dial_.DialCode);
    line_->setText(dial_.DialLine);
    predial_->setText(dial_.DialPredial);
    replace_->setChecked(dial_.DialReplace);
    portRule();
}

void TFormArbeitsplatz::portRule() {
    const int port = port_->currentIndex() < 0 ? -1 : port_->currentData().toInt();
    const bool serial = port > 0 && port != vx::shell::kDialPortTapi && port != 6;
    for (QWidget* w : serial_)
        w->setVisible(serial);
}

void TFormArbeitsplatz::ButtonOKClick() {
    vx::shell::ArbeitsplatzEingabe e;
    for (int i = 0; i < preise_.size(); ++i)
        if (preise_[i]->isChecked())
            e.preisAnzeige = i;
    e.reminder = reminder_->isChecked();
    e.wizard = wizard_->isChecked();
    e.dialPort = port_->currentIndex() < 0 ? -1 : port_->currentData().toInt();
    e.rate = rate_->text();
    e.dataBits = dataBits_->text();
    e.stopBits = stopBits_->text();
    e.parity = ja_->isChecked();
    e.code = code_->text();
    e.line = line_->text();
    e.predial = predial_->text();
    e.replace = replace_->isChecked();
    if (vx::shell::arbeitsplatzUebernehmen(e, vx::core::switches().System.Termine, fp_, dial_)) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    fillDialPage();
}

bool TFormArbeitsplatz::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonOKClick();
        return true;
    }
    return false;
}

namespace vx::shell {

bool RunArbeitsplatz(core::FensterPositionen& fp, DialSettings& dial, bool telefonwahl,
                     QWidget* parent) {
    TFormArbeitsplatz form(fp, dial, dialPorts(), parent);
    if (telefonwahl)
        form.showTelefonwahl();
    return ui::runModal(form) == ui::DialogResult::Ok;
}

}  // namespace vx::shell
