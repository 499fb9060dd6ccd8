/*
 * Shows how long a task's stopwatch has run and lets the user correct the minutes before they are
 * added to the task. The constructor builds the widgets, connects them and then fills them from
 * the task row; the minutes come last and trigger the calculation of the sum. Saving gathers the
 * inputs and hands them to AufgabeZeitBuchen, and closes the dialog only when that succeeds. The
 * dialog works on the caller's table by reference, so the table must outlive it.
 */
#include "worktime/entries/forms/TDlgAufgabeZeit.h"

#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"
#include "worktime/entries/AufgabeZeit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

// The hour has no leading zero, minutes and seconds have two digits: "8:07:09 Uhr".
QString zeitpunkt(const QDateTime& t) {
    return t.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
           t.time().toString(QStringLiteral("H:mm:ss")) + QStringLiteral(" Uhr");
}

// A field for display only. Without a focus policy the Tab key passes over it and stops only at
// what the user can change.
QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    return b;
}

}  // namespace

TDlgAufgabeZeit::TDlgAufgabeZeit(db::Table& aufgabe, bool erledigt, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgAufgabeZeit"), parent), aufgabe_(aufgabe) {
    setWindowTitle(QStringLiteral(" Aufgabe - Stoppuhr"));
    setHelpCode(91210);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Stoppuhr gestartet"), this), 0, 0);
    EditStart = anzeige(this, "EditStart");
    kopf->addWidget(EditStart, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Jetzt ist"), this), 1, 0);
    EditJetzt = anzeige(this, "EditJetzt");
    kopf->addWidget(EditJetzt, 1, 1);
    v->addLayout(kopf);
    auto* gruppe = new QGroupBox(QStringLiteral(" Verstrichene Zeit zur Aufgabe addieren "), this);
    auto* g = new QGridLayout(gruppe);
    g->addWidget(new QLabel(QStringLiteral("volle Minuten"), gruppe), 0, 0);
    EditMinuten = new QLineEdit(gruppe);
    EditMinuten->setObjectName(QStringLiteral("EditMinuten"));
    g->addWidget(EditMinuten, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("+ bereits gespeichert"), gruppe), 1, 0);
    EditGespeichert = anzeige(gruppe, "EditGespeichert");
    g->addWidget(EditGespeichert, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("= Summe"), gruppe), 2, 0);
    EditSumme = anzeige(gruppe, "EditSumme");
    g->addWidget(EditSumme, 2, 1);
    v->addWidget(gruppe);
    CheckBoxBerechnen = box(this, "CheckBoxBerechnen", QStringLiteral("Zeit-Summe berechnen"),
                            QStringLiteral("In jeder Aufgabe lässt sich definieren, ob die "
                                           "ermittelte Zeit-Summe berechnet werden soll"));
    CheckBoxErledigt =
        box(this, "CheckBoxErledigt", QStringLiteral("Aufgabe erledigt"),
            QStringLiteral("Ist die Aufgabe mit der Buchung der Stoppuhr erledigt?"));
    CheckBoxDatum =
        box(this, "CheckBoxDatum", QStringLiteral("Planungs-Datum entfernen"),
            QStringLiteral("Gehört die Aufgabe einer Gruppe an, kann das "
                           "Planungs-Datum mit dem Buchen der Stoppuhr entfernt werden"));
    for (QCheckBox* b : {CheckBoxBerechnen, CheckBoxErledigt, CheckBoxDatum})
        v->addWidget(b);
    const ui::OkCancelButtons buttons =
        ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    v->addLayout(ui::buttonRow(buttons));
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       &TDlgAufgabeZeit::ButtonSpeichernClick);
    // Connected before the fields are filled, so the first text set in EditMinuten already
    // computes the sum.
    ui::connectGuarded(EditMinuten, &QLineEdit::textChanged, this,
                       &TDlgAufgabeZeit::minutenGeaendert);

    // Taken once, so the time shown and the minutes computed from it below agree.
    const QDateTime jetzt = core::Clock::now();
    const QDateTime start = aufgabe_.fieldByName("StatusDatum").asDateTime();
    EditStart->setText(zeitpunkt(start));
    EditJetzt->setText(zeitpunkt(jetzt));
    EditGespeichert->setText(QString::number(aufgabe_.fieldByName("DauerIst").asInteger()));
    const int berechnen = aufgabe_.fieldByName("Berechnen").asInteger();
    // 0 and 1 are the user's choice and set the box. From 2 on the box is hidden, and
    // ButtonSpeichernClick then passes no choice on.
    CheckBoxBerechnen->setVisible(berechnen < 2);
    CheckBoxBerechnen->setChecked(berechnen == 1);
    CheckBoxErledigt->setChecked(erledigt);
    // Removing the planning date is offered only for a task that has one and belongs to a group;
    // the box is then ticked from the start.
    const bool planbar =
        !aufgabe_.fieldByName("Datum").isNull() && aufgabe_.fieldByName("GruppeID").asInteger() > 0;
    CheckBoxDatum->setVisible(planbar);
    CheckBoxDatum->setChecked(planbar);
    // Comes last, because the sum needs the connection above. textChanged fires here since the
    // field was empty before.
    EditMinuten->setText(QString::number(StoppuhrMinuten(start, jetzt)));
}

void TDlgAufgabeZeit::formShow() {
    EditMinuten->setFocus();
}

// With 45 minutes stored and 20 typed the sum shows 65. A negative result stands for a text that
// gives no minutes and empties the sum, so no old value stays beside it.
void TDlgAufgabeZeit::minutenGeaendert() {
    const int minuten = MinutenAusText(EditMinuten->text());
    EditSumme->setText(
        minuten < 0 ? QString()
                    : QString::number(aufgabe_.fieldByName("DauerIst").asInteger() + minuten));
}

void TDlgAufgabeZeit::ButtonSpeichernClick() {
    AufgabeZeitEingabe e;
    // The text is passed on as typed; the sum shown in the dialog is not used for the booking.
    e.minuten = EditMinuten->text();
    // isHidden asks whether the box itself was hidden. isVisible would also be false while the
    // dialog is not on screen, and the choice would be lost.
    if (!CheckBoxBerechnen->isHidden())
        e.berechnen = CheckBoxBerechnen->isChecked();
    e.erledigt = CheckBoxErledigt->isChecked();
    // The tick alone is not enough: a hidden box must not remove a date.
    e.planungsDatumEntfernen = !CheckBoxDatum->isHidden() && CheckBoxDatum->isChecked();
    // On failure the dialog stays open with the inputs, so the user can correct them.
    if (AufgabeZeitBuchen(aufgabe_, e))
        setModalResult(ui::DialogResult::Ok);
}

void AufgabeZeitAnzeigen(db::Table& aufgabe, bool erledigt) {
    TDlgAufgabeZeit dlg(aufgabe, erledigt);
    // The result is not needed, because the booking has already been made in the button's handler
    // when the dialog closes.
    ui::runModal(dlg);
}

}  // namespace vx::worktime
