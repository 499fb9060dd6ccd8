/*
 * Shows and stores the personal settings of one employee: birthday reminders, maintenance
 * reminders and the output choice for ten document groups. RunEinstBenutzer fixes the order of
 * calls: FillPrintOnSaveChoices fills the lists, setWerte puts the options into the widgets, and
 * only after OK does werte read them back for SaveEinstBenutzer. The widgets hold the pending
 * state in between, so the caller's options stay untouched on cancel. enablingRule keeps the
 * dependent fields in step with their two main check boxes.
 */
#include "shell/konfig/forms/TFormEinstBenutzer.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/WindowService.h"
#include "shell/konfig/EinstBenutzer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the three day counts, so each accepts 0 to 30 days.
vx::ui::TSpinEditPlus* spin(const QString& name) {
    auto* s = new vx::ui::TSpinEditPlus;
    s->setObjectName(name);
    s->setMinValue(0);
    s->setMaxValue(30);
    s->setMaximumWidth(60);
    return s;
}

QLabel* label(const QString& text, const QString& name) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

// The order is part of the data format: output number 1 is "Drucken", 2 "Faxen", 3 "PDF-Export".
// The number serves as list position in FillPrintOnSaveChoices and as stored value in setWerte and
// werte.
const QStringList& ausgabeNamen() {
    static const QStringList names = {QStringLiteral("Drucken"), QStringLiteral("Faxen"),
                                      QStringLiteral("PDF-Export")};
    return names;
}

}  // namespace

TFormEinstBenutzer::TFormEinstBenutzer(QWidget* parent)
    : Form(QStringLiteral("TFormEinstBenutzer"), parent) {
    setWindowTitle(QStringLiteral(" Mitarbeiter-Einstellungen"));
    setHelpCode(1200);

    auto* geb = new QWidget;
    geb->setObjectName(QStringLiteral("TabSheetGeburtstage"));
    auto* gl = new QGridLayout(geb);
    melden_ = new QCheckBox(QStringLiteral("Geburtstage bei Programmstart melden"));
    melden_->setObjectName(QStringLiteral("CheckBoxMelden"));
    gl->addWidget(melden_, 0, 0, 1, 2);
    gl->addWidget(
        labelTageVor_ = label(QStringLiteral("Tage vorher"), QStringLiteral("LabelTageVor")), 1, 0);
    gl->addWidget(tageVor_ = spin(QStringLiteral("EditTageVor")), 1, 1);
    gl->addWidget(
        labelTageNach_ = label(QStringLiteral("Tage nachher"), QStringLiteral("LabelTageNach")), 2,
        0);
    gl->addWidget(tageNach_ = spin(QStringLiteral("EditTageNach")), 2, 1);
    user_ = new QCheckBox(QStringLiteral("nur Mitarbeiter-Geburtstage"));
    user_->setObjectName(QStringLiteral("CheckBoxUser"));
    gl->addWidget(user_, 3, 0, 1, 2);
    gl->setRowStretch(4, 1);
    gl->setColumnStretch(2, 1);

    auto* aufgaben = new QWidget;
    aufgaben->setObjectName(QStringLiteral("TabSheetAufgaben"));
    auto* inventar = new QGroupBox(QStringLiteral(" Inventar "));
    auto* il = new QGridLayout(inventar);
    inventarMelden_ =
        new QCheckBox(QStringLiteral("Anstehende Wartungen bei Programmstart melden"));
    inventarMelden_->setObjectName(QStringLiteral("CheckBoxInventarMelden"));
    il->addWidget(inventarMelden_, 0, 0, 1, 2);
    il->addWidget(labelInventarTageVor_ =
                      label(QStringLiteral("Tage vorher"), QStringLiteral("LabelInventarTageVor")),
                  1, 0);
    il->addWidget(inventarTageVor_ = spin(QStringLiteral("EditInventarTageVor")), 1, 1);
    il->setColumnStretch(2, 1);
    auto* al = new QVBoxLayout(aufgaben);
    al->addWidget(inventar);
    al->addStretch(1);

    auto* belege = new QWidget;
    belege->setObjectName(QStringLiteral("TabSheetBelege"));
    auto* bl = new QGridLayout(belege);
    auto* hint =
        new QLabel(QStringLiteral("Wählen Sie, wie beim Speichern von Belegen das Drucken "
                                  "für die einzelnen Beleg-Gruppen erfolgen soll."));
    hint->setWordWrap(true);
    bl->addWidget(hint, 0, 0, 1, 2);
    const QStringList groups = {QStringLiteral("Angebote"),
                                QStringLiteral("Aufträge"),
                                QStringLiteral("Lieferscheine"),
                                QStringLiteral("Rechnungen"),
                                QStringLiteral("Gutschriften"),
                                QStringLiteral("Preisanfragen"),
                                QStringLiteral("Bestellungen"),
                                QStringLiteral("Stornierungen"),
                                QStringLiteral("Eingangslieferscheine"),
                                QStringLiteral("Schnell-Briefe")};
    // Group numbers run from 1 to 10 and index combos_ directly, so element 0 of the array of
    // eleven stays null. The captions are counted from 0, hence n - 1. The lists are still empty
    // here.
    for (int n = 1; n <= 10; ++n) {
        combos_[size_t(n)] = new QComboBox;
        combos_[size_t(n)]->setObjectName(QStringLiteral("ComboBox%1").arg(n));
        bl->addWidget(new QLabel(groups[n - 1]), n, 0);
        bl->addWidget(combos_[size_t(n)], n, 1);
    }

    pages_ = new vx::ui::PageControl;
    pages_->setObjectName(QStringLiteral("PageControl"));
    // The tab order must match the enum Seite, whose values are used as page numbers.
    pages_->addTab(geb, QStringLiteral("Geburtstage"));
    pages_->addTab(aufgaben, QStringLiteral("Aufgaben"));
    pages_->addTab(belege, QStringLiteral("Belege"));

    // The signal clicked comes from the user alone; setChecked does not emit it, which is why
    // setWerte and formShow call enablingRule themselves.
    vx::ui::connectGuarded(melden_, &QCheckBox::clicked, this, &TFormEinstBenutzer::enablingRule);
    vx::ui::connectGuarded(inventarMelden_, &QCheckBox::clicked, this,
                           &TFormEinstBenutzer::enablingRule);

    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this);
    vx::ui::connectGuarded(buttons.ok, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(pages_);
    main->addLayout(vx::ui::buttonRow(buttons));
}

// Has to run before setWerte: an index can only be selected in a list that has entries. Running it
// again empties the lists and loses the selection.
void TFormEinstBenutzer::FillPrintOnSaveChoices() {
    pages_->setActivePage(Geburtstage);
    const TDatenModulIni* ini = DatenModulIni();
    for (int n = 1; n <= 10; ++n) {
        // Without settings, or with a number outside 1 to 3, the system choice counts as 1. A
        // system value of 3 gives the first entry "Systemvorgabe (PDF-Export)".
        int system = ini ? ini->Belege.Ausgabe[size_t(n)] : 1;
        if (system < 1 || system > 3)
            system = 1;
        QComboBox* c = combos_[size_t(n)];
        c->clear();
        c->addItem(QStringLiteral("Systemvorgabe (") + ausgabeNamen()[system - 1] + u')');
        c->addItems(ausgabeNamen());
    }
}

// An output value is the list index: 0 follows the system, 1 to 3 are the employee's own choice.
// So 2 selects "Faxen", because the system entry sits in front of the three names.
void TFormEinstBenutzer::setWerte(const vx::core::UserOptionen& o) {
    melden_->setChecked(o.GeburtstagMelden);
    tageVor_->setValue(o.GeburtstagTageVorher);
    tageNach_->setValue(o.GeburtstagTageNachher);
    user_->setChecked(o.GeburtstagMitarbeiter);
    inventarMelden_->setChecked(o.InventarMelden);
    inventarTageVor_->setValue(o.InventarTageVorher);
    for (int n = 1; n <= 10; ++n)
        combos_[size_t(n)]->setCurrentIndex(o.BelegeAusgabe[size_t(n)]);
    enablingRule();
}

// Writes just the fields that have a widget; everything else in the options keeps its value. A
// list without selection reports -1, which is stored as 0, the system choice. Day counts are taken
// over even while their fields are disabled.
void TFormEinstBenutzer::werte(vx::core::UserOptionen& o) const {
    o.GeburtstagMelden = melden_->isChecked();
    o.GeburtstagTageVorher = tageVor_->value();
    o.GeburtstagTageNachher = tageNach_->value();
    o.GeburtstagMitarbeiter = user_->isChecked();
    o.InventarMelden = inventarMelden_->isChecked();
    o.InventarTageVorher = inventarTageVor_->value();
    for (int n = 1; n <= 10; ++n)
        o.BelegeAusgabe[size_t(n)] = std::max(0, combos_[size_t(n)]->currentIndex());
}

void TFormEinstBenutzer::formShow() {
    // The birthday page is offered only when the system-wide switch is on. Otherwise the tasks
    // page is activated before the birthday page is hidden, so that the hidden page is not the
    // active one.
    if (vx::core::switches().System.Geburtstag) {
        pages_->setPageVisible(Geburtstage, true);
        pages_->setActivePage(Geburtstage);
    } else {
        pages_->setActivePage(Aufgaben);
        pages_->setPageVisible(Geburtstage, false);
    }
    enablingRule();
}

void TFormEinstBenutzer::enablingRule() {
    // The casts give the list one common element type, since labels, spin fields and the check box
    // are different classes. Disabling leaves the contents as they are, so switching a reminder on
    // again brings back the earlier numbers.
    for (QWidget* w : {static_cast<QWidget*>(labelTageVor_), static_cast<QWidget*>(tageVor_),
                       static_cast<QWidget*>(labelTageNach_), static_cast<QWidget*>(tageNach_),
                       static_cast<QWidget*>(user_)})
        w->setEnabled(melden_->isChecked());
    labelInventarTageVor_->setEnabled(inventarMelden_->isChecked());
    inventarTageVor_->setEnabled(inventarMelden_->isChecked());
}

namespace vx::shell {

bool RunEinstBenutzer(int employeeId, core::UserOptionen& o, QWidget* parent) {
    TFormEinstBenutzer form(parent);
    form.FillPrintOnSaveChoices();
    form.setWerte(o);
    if (ui::runModal(form) != ui::DialogResult::Ok)
        return false;
    // Reads into the options passed in, not into a fresh object, so that SaveEinstBenutzer also
    // receives the values this dialog does not show.
    form.werte(o);
    SaveEinstBenutzer(employeeId, o);
    return true;
}

}  // namespace vx::shell
