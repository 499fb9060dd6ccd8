/*
 * Gathers the settings for printing calendar sheets and passes them in and out as one
 * KalenderDruckOptionen value. The constructor builds the controls, setOptionen() fills them and
 * optionen() reads them back, while freigeben() keeps dependent controls enabled or disabled to
 * match two check boxes. Form and printer take another path: optionen() returns FormName and
 * PrinterSlot, which ButtonPrintClick() updates only when its checks have passed. A caller
 * therefore fills the dialog first, runs it and reads the options after Ok.
 */
#include "calendar/appointments/forms/TDlgKalenderDruck.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace vx::calendar {

namespace {

// The text is read as UTF-8 because some captions contain umlauts. The parent owns the new
// control, so nothing here deletes it.
QCheckBox* druckKasten(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The range also applies to values set by code: a stored month of 0 is shown as 1 by setOptionen()
// and comes back as 1 from optionen().
QSpinBox* druckZahl(QWidget* parent, const char* name, int von, int bis) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(von, bis);
    return s;
}

}  // namespace

TDlgKalenderDruck::TDlgKalenderDruck(QWidget* parent)
    : Form(QStringLiteral("TDlgKalenderDruck"), parent) {
    setWindowTitle(QStringLiteral(" Kalenderblatt drucken"));
    setHelpCode(86800);
    auto* column = new QVBoxLayout(this);
    CheckBoxKalender = druckKasten(this, "CheckBoxKalender", "Übersichtskalender drucken");
    column->addWidget(CheckBoxKalender);
    auto* g = new QGridLayout;
    // Each caption made here joins uebersicht_, so it is greyed together with the field it
    // describes. Captions further down are created directly, since they do not depend on the
    // overview calendar.
    const auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        uebersicht_.push_back(l);
        return l;
    };
    EditMonat = druckZahl(this, "EditMonat", 1, 12);
    EditJahr = druckZahl(this, "EditJahr", 1980, 2999);
    EditUmfang = druckZahl(this, "EditUmfang", 1, 24);
    EditZeile = druckZahl(this, "EditZeile", 1, 12);
    g->addWidget(label("Kalender ab"), 0, 0);
    g->addWidget(EditMonat, 0, 1);
    g->addWidget(label("/"), 0, 2);
    g->addWidget(EditJahr, 0, 3);
    g->addWidget(label("[Monat / Jahr]"), 0, 4);
    g->addWidget(label("Umfang"), 1, 0);
    g->addWidget(EditUmfang, 1, 1);
    g->addWidget(label("[Monate]"), 1, 2, 1, 3);
    g->addWidget(label("Monate pro Zeile"), 2, 0);
    g->addWidget(EditZeile, 2, 1);
    g->addWidget(label("[Monate]"), 2, 2, 1, 3);
    CheckBoxKW = druckKasten(this, "CheckBoxKW", "Kalenderwochen");
    CheckBoxMarkTerm = druckKasten(this, "CheckBoxMarkTerm", "Termine markieren");
    g->addWidget(CheckBoxKW, 3, 0, 1, 2);
    g->addWidget(CheckBoxMarkTerm, 3, 2, 1, 3);
    column->addLayout(g);
    // The casts give the braced list a single element type. The two radio groups and the border
    // box are left out, because they also depend on CheckBoxMarkTerm and freigeben() handles them
    // separately.
    for (QWidget* w : {static_cast<QWidget*>(EditMonat), static_cast<QWidget*>(EditJahr),
                       static_cast<QWidget*>(EditUmfang), static_cast<QWidget*>(EditZeile),
                       static_cast<QWidget*>(CheckBoxKW), static_cast<QWidget*>(CheckBoxMarkTerm)})
        uebersicht_.push_back(w);

    auto* marken = new QHBoxLayout;
    // Takes the addresses of the member pointers, so that each new button is stored in its member
    // while the box is being built. The button group belongs to the box and lets only one of its
    // buttons be checked.
    const auto gruppe = [this](
                            const char* name, const char* titel,
                            std::initializer_list<std::pair<QRadioButton**, const char*>> knoepfe) {
        auto* box = new QGroupBox(QString::fromUtf8(titel), this);
        box->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(box);
        auto* ids = new QButtonGroup(box);
        for (const auto& [knopf, text] : knoepfe) {
            *knopf = new QRadioButton(QString::fromUtf8(text), box);
            ids->addButton(*knopf);
            l->addWidget(*knopf);
        }
        return box;
    };
    RadioGroupAuswahl = gruppe("RadioGroupAuswahl", " Auswahl ",
                               {{&AuswahlAlle, "alle"},
                                {&AuswahlAb, "ab Wochenkalender"},
                                {&AuswahlNach, "nach Wochenkalender"}});
    RadioGroupForm =
        gruppe("RadioGroupForm", " Form ", {{&FormKreis, "Kreis"}, {&FormRechteck, "Rechteck"}});
    CheckBoxUmranden = druckKasten(this, "CheckBoxUmranden", "umranden");
    marken->addWidget(RadioGroupAuswahl);
    marken->addWidget(RadioGroupForm);
    marken->addWidget(CheckBoxUmranden);
    column->addLayout(marken);

    column->addWidget(new QLabel(
        QStringLiteral("Terminkalender drucken, beginnend mit der angezeigten Woche"), this));
    auto* wochen = new QHBoxLayout;
    EditKalenderWochen = druckZahl(this, "EditKalenderWochen", 1, 5);
    wochen->addWidget(new QLabel(QStringLiteral("Anzahl Wochen"), this));
    wochen->addWidget(EditKalenderWochen);
    wochen->addStretch(1);
    column->addLayout(wochen);
    CheckBoxSchrift = druckKasten(this, "CheckBoxSchrift", "kleine Schrift");
    CheckBoxFarbe = druckKasten(this, "CheckBoxFarbe", "Farbe");
    CheckBoxTerminAdresse = druckKasten(this, "CheckBoxTerminAdresse", "Adressdaten zu Terminen");
    CheckBoxTermine = druckKasten(this, "CheckBoxTermine", "weitere Termine");
    CheckBoxWiedervorlage = druckKasten(this, "CheckBoxWiedervorlage", "Wiedervorlagen");
    CheckBoxToDo = druckKasten(this, "CheckBoxToDo", "ToDo s");
    for (QCheckBox* c : {CheckBoxSchrift, CheckBoxFarbe, CheckBoxTerminAdresse, CheckBoxTermine,
                         CheckBoxWiedervorlage, CheckBoxToDo})
        column->addWidget(c);
    // These two boxes are hidden but still filled and read, so stored values for them come through
    // the dialog unchanged.
    CheckBoxWiedervorlage->hide();
    CheckBoxToDo->hide();

    auto* druck = new QGroupBox(QStringLiteral(" Druck "), this);
    auto* d = new QGridLayout(druck);
    ComboBoxFormulare = new QComboBox(druck);
    ComboBoxFormulare->setObjectName(QStringLiteral("ComboBoxFormulare"));
    ComboBoxFormulare->setAccessibleName(QStringLiteral("Formular"));
    ComboBoxDrucker = new QComboBox(druck);
    ComboBoxDrucker->setObjectName(QStringLiteral("ComboBoxDrucker"));
    ComboBoxDrucker->setAccessibleName(QStringLiteral("Drucker"));
    d->addWidget(new QLabel(QStringLiteral("Formular"), druck), 0, 0);
    d->addWidget(ComboBoxFormulare, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Drucker"), druck), 1, 0);
    d->addWidget(ComboBoxDrucker, 1, 1);
    column->addWidget(druck);
    CheckBoxSave = druckKasten(this, "CheckBoxSave", "Änderungen speichern");
    // This box is not part of the options: setOptionen() does not change it and optionen() does
    // not report it, so its state has to be read from the control.
    CheckBoxSave->setChecked(true);
    column->addWidget(CheckBoxSave);
    auto* knoepfe = new QHBoxLayout;
    ButtonPrint = new QPushButton(QStringLiteral("Drucken"), this);
    ButtonPrint->setObjectName(QStringLiteral("ButtonPrint"));
    // Lets Enter trigger printing from elsewhere in the dialog.
    ButtonPrint->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(ButtonPrint);
    knoepfe->addWidget(ButtonAbbrechen);
    column->addLayout(knoepfe);

    connect(CheckBoxKalender, &QCheckBox::toggled, this, [this] { freigeben(); });
    connect(CheckBoxMarkTerm, &QCheckBox::toggled, this, [this] { freigeben(); });
    ui::connectGuarded(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
}

// Works on two levels. Without the overview calendar everything belonging to it is disabled; the
// marking controls need CheckBoxMarkTerm as well. If that box is checked but the calendar is off,
// they stay disabled, and the check mark itself is kept for when the calendar is switched on
// again.
void TDlgKalenderDruck::freigeben() {
    const bool kalender = CheckBoxKalender->isChecked();
    for (QWidget* w : uebersicht_)
        w->setEnabled(kalender);
    const bool marken = kalender && CheckBoxMarkTerm->isChecked();
    RadioGroupAuswahl->setEnabled(marken);
    RadioGroupForm->setEnabled(marken);
    CheckBoxUmranden->setEnabled(marken);
}

// Can be called again, since both lists are emptied before they are filled. An `auswahl` other
// than 1 or 2 selects "alle", and a `form` other than 1 selects the circle.
void TDlgKalenderDruck::setOptionen(const KalenderDruckOptionen& o, const Formulare& formulare,
                                    const QStringList& drucker) {
    // The whole value is kept so that optionen() can start from it, and anything without a control
    // here is returned as it came.
    rest_ = o;
    CheckBoxKalender->setChecked(o.kalender);
    EditMonat->setValue(o.monat);
    EditJahr->setValue(o.jahr);
    EditUmfang->setValue(o.umfang);
    EditZeile->setValue(o.zeile);
    CheckBoxKW->setChecked(o.kw);
    CheckBoxMarkTerm->setChecked(o.markieren);
    (o.auswahl == 1 ? AuswahlAb : o.auswahl == 2 ? AuswahlNach : AuswahlAlle)->setChecked(true);
    (o.form == 1 ? FormRechteck : FormKreis)->setChecked(true);
    CheckBoxUmranden->setChecked(o.rahmen);
    EditKalenderWochen->setValue(o.wochen);
    CheckBoxSchrift->setChecked(o.schriftKlein);
    CheckBoxFarbe->setChecked(o.farbe);
    CheckBoxTerminAdresse->setChecked(o.adresse);
    CheckBoxTermine->setChecked(o.termine);
    CheckBoxWiedervorlage->setChecked(o.wiedervorlagen);
    CheckBoxToDo->setChecked(o.todos);
    ComboBoxFormulare->clear();
    // The blank entry has empty data and becomes current as the first item of an empty box. It
    // stands for "no form chosen", which ButtonPrintClick() refuses.
    ComboBoxFormulare->addItem(QString(), QString());
    FormName.clear();
    for (const auto& [ida, bezeichnung] : formulare) {
        // The name is shown and the key is stored as item data, so forms with equal names can
        // still be told apart.
        ComboBoxFormulare->addItem(bezeichnung, ida);
        // A stored form no longer among them is forgotten.
        if (ida == o.formular) {
            FormName = ida;
            // The entry just added is the last one. Counting from the end allows for the blank
            // entry at the front.
            ComboBoxFormulare->setCurrentIndex(ComboBoxFormulare->count() - 1);
        }
    }
    ComboBoxDrucker->clear();
    ComboBoxDrucker->addItems(drucker);
    // The stored slot is kept even if none of the listed printers has it, and optionen() returns
    // it until another printer is confirmed.
    PrinterSlot = o.drucker;
    // Qt makes the first item current when an empty box is filled. Without this reset an unknown
    // stored printer would look as if the first one in the list had been chosen.
    ComboBoxDrucker->setCurrentIndex(-1);
    // Printers are matched by slot number and not by their text; if several entries gave the same
    // slot, the last would be selected.
    for (int i = 0; i < ComboBoxDrucker->count(); ++i)
        if (DruckerSlot(ComboBoxDrucker->itemText(i)) == o.drucker)
            ComboBoxDrucker->setCurrentIndex(i);
    // The check boxes signal only when their state changes. If the options match what was already
    // shown, no signal comes, so the enabled states are set here in any case.
    freigeben();
}

// Can be called at any time after setOptionen(). Most values are read from the controls as they
// stand, even if the dialog was cancelled.
KalenderDruckOptionen TDlgKalenderDruck::optionen() const {
    KalenderDruckOptionen o = rest_;
    o.kalender = CheckBoxKalender->isChecked();
    o.monat = EditMonat->value();
    o.jahr = EditJahr->value();
    o.umfang = EditUmfang->value();
    o.zeile = EditZeile->value();
    o.kw = CheckBoxKW->isChecked();
    o.markieren = CheckBoxMarkTerm->isChecked();
    // Uses the same numbers as setOptionen(). A stored value of 7 was shown as "alle" and so comes
    // back as 0.
    o.auswahl = AuswahlAb->isChecked() ? 1 : AuswahlNach->isChecked() ? 2 : 0;
    o.form = FormRechteck->isChecked() ? 1 : 0;
    o.rahmen = CheckBoxUmranden->isChecked();
    o.wochen = EditKalenderWochen->value();
    o.schriftKlein = CheckBoxSchrift->isChecked();
    o.farbe = CheckBoxFarbe->isChecked();
    o.adresse = CheckBoxTerminAdresse->isChecked();
    o.termine = CheckBoxTermine->isChecked();
    o.wiedervorlagen = CheckBoxWiedervorlage->isChecked();
    o.todos = CheckBoxToDo->isChecked();
    // Taken from the members and not from the lists: a form or printer that was selected but not
    // confirmed with the print button does not appear in the result.
    o.formular = FormName;
    o.drucker = PrinterSlot;
    return o;
}

// Checks the form first and then the printer, and each failure returns with the dialog still open.
// The members are set only after the last check, so a refused attempt does not mix a new form with
// the old printer.
void TDlgKalenderDruck::ButtonPrintClick() {
    // The blank entry and an empty selection both give an empty string here.
    const QString gewaehlt = ComboBoxFormulare->currentData().toString();
    if (gewaehlt.isEmpty()) {
        ui::showError(QStringLiteral("Wählen Sie ein Formular aus!"));
        ComboBoxFormulare->setFocus();
        return;
    }
    // The list was filled when the dialog was set up, and a form may have disappeared since. If
    // the callback is set, the forms are fetched again and the chosen key is looked up among them;
    // if it is not set, the selection is accepted as it is.
    if (formulareJetzt) {
        const Formulare jetzt = formulareJetzt();
        if (std::none_of(jetzt.begin(), jetzt.end(),
                         [&gewaehlt](const auto& f) { return f.first == gewaehlt; })) {
            ui::showError(QStringLiteral("Formular \"") + gewaehlt +
                          QStringLiteral("\" nicht gefunden!"));
            // Forgets the stored form as well and goes back to the blank entry, so pressing the
            // button again asks for a choice.
            FormName.clear();
            ComboBoxFormulare->setCurrentIndex(0);
            return;
        }
    }
    // The slot is derived from the entry's text, as in setOptionen(). A negative number means that
    // no usable printer is selected, while 0 is accepted.
    const int slot = DruckerSlot(ComboBoxDrucker->currentText());
    if (slot < 0) {
        ui::showError(QStringLiteral("Wählen Sie einen Drucker aus!"));
        ComboBoxDrucker->setFocus();
        return;
    }
    // From here on optionen() reports the new form and printer, and Ok tells the caller that both
    // have been checked.
    FormName = gewaehlt;
    PrinterSlot = slot;
    setModalResult(ui::DialogResult::Ok);
}

}  // namespace vx::calendar
