/*
 * Gives the employee's clock a window with function-key buttons, a status display and balance
 * boxes that can be opened. The stamping itself is done by uhr_; the form calls it and then
 * redraws from its status. Opening the window loads the employee's switches and the day's status
 * before anything is drawn. The edits are display only and pass the focus on to a stamp button.
 */
#include "worktime/clock/forms/TFormPersonalZeiterfassung.h"

#include "core/settings/Switches.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "worktime/WorktimeTexts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

QLineEdit* readOnlyEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// The colour number holds red in the lowest byte, then green, then blue: 65280 is 0x00FF00 and
// gives green, 255 gives red.
void paint(QLineEdit* e, int bgr) {
    const QColor c(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    e->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

}  // namespace

// Creates the clock, and with it the fixed day, before any widget exists. Employee data and status
// are not read until formShow.
TFormPersonalZeiterfassung::TFormPersonalZeiterfassung(TDatenModulArbeitszeit& az, int benutzerId,
                                                       PersonalUhrDienste dienste, QWidget* parent)
    : ui::Form(QStringLiteral("TFormPersonalZeiterfassung"), parent),
      uhr_(az, benutzerId),
      dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("Personal-Zeiterfassung"));
    setHelpCode(830);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QFormLayout;
    EditMitarbeiter = readOnlyEdit(this, "EditMitarbeiter");
    EditStatus = readOnlyEdit(this, "EditStatus");
    EditZeit = readOnlyEdit(this, "EditZeit");
    EditPause = readOnlyEdit(this, "EditPause");
    LabelPause = new QLabel(QStringLiteral("Pausen"), this);
    LabelPause->setObjectName(QStringLiteral("LabelPause"));
    kopf->addRow(QStringLiteral("Mitarbeiter"), EditMitarbeiter);
    kopf->addRow(QStringLiteral("Status"), EditStatus);
    kopf->addRow(QStringLiteral("Zeit"), EditZeit);
    kopf->addRow(LabelPause, EditPause);
    v->addLayout(kopf);

    auto* tasten = new QGridLayout;
    // Holds the addresses of the button members, so the loop can create each button and store it
    // in its member.
    const struct {
        QPushButton** button;
        const char* name;
        const char* text;
    } buttons[] = {
        {&Button1, "Button1", "[F2]      Anmelden"},
        {&Button2, "Button2", "[F3]      Pause durchgearbeitet"},
        {&Button3, "Button3", "[F4]      Lieferscheine"},
        {&Button4, "Button4", "[F5]      Versand buchen"},
        {&Button5, "Button5", "[F6]      Mitteilung erfassen"},
        {&Button6, "Button6", "[F7]      Zeit- und Urlaubskonto"},
        {&Button7, "Button7", "[F9]      Optionen"},
        {&Button8, "Button8", "[F10]    Abmelden"},
    };
    int i = 0;
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.text), this);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setMinimumHeight(40);
        // Two buttons to a row, filled from left to right: the sixth has i = 5 and lands in row 2,
        // column 1, counted from 0.
        tasten->addWidget(*b.button, i / 2, i % 2);
        ++i;
    }
    v->addLayout(tasten);

    GroupBoxZeiten = new QGroupBox(QStringLiteral(" Zeit-Konto "), this);
    GroupBoxZeiten->setObjectName(QStringLiteral("GroupBoxZeiten"));
    auto* zeiten = new QFormLayout(GroupBoxZeiten);
    EditGleitzeit = readOnlyEdit(GroupBoxZeiten, "EditGleitzeit");
    EditUeberstunden = readOnlyEdit(GroupBoxZeiten, "EditUeberstunden");
    zeiten->addRow(QStringLiteral("Gleitzeit"), EditGleitzeit);
    zeiten->addRow(QStringLiteral("Überstunden"), EditUeberstunden);
    GroupBoxUrlaub = new QGroupBox(QStringLiteral(" Urlaubs-Konto "), this);
    GroupBoxUrlaub->setObjectName(QStringLiteral("GroupBoxUrlaub"));
    auto* urlaub = new QFormLayout(GroupBoxUrlaub);
    EditUrlaub = readOnlyEdit(GroupBoxUrlaub, "EditUrlaub");
    EditVorjahr = readOnlyEdit(GroupBoxUrlaub, "EditVorjahr");
    EditGenommen = readOnlyEdit(GroupBoxUrlaub, "EditGenommen");
    urlaub->addRow(QStringLiteral("Rest laufendes Jahr"), EditUrlaub);
    urlaub->addRow(QStringLiteral("Rest Vorjahr"), EditVorjahr);
    urlaub->addRow(QStringLiteral("bisher genommen"), EditGenommen);
    // The unit shows only while an edit is empty, so a number replaces it.
    for (QLineEdit* e : {EditUrlaub, EditVorjahr, EditGenommen})
        e->setPlaceholderText(QStringLiteral("Tage"));
    auto* konten = new QHBoxLayout;
    konten->addWidget(GroupBoxZeiten);
    konten->addWidget(GroupBoxUrlaub);
    v->addLayout(konten);

    // The display edits hand the focus on: the name to sign-out, the others to sign-in.
    EditMitarbeiter->installEventFilter(this);
    for (QLineEdit* e : {EditStatus, EditZeit, EditPause, EditGleitzeit, EditUeberstunden,
                         EditUrlaub, EditVorjahr, EditGenommen})
        e->installEventFilter(this);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] {
        // The service is optional: if it is not set, the sign-in goes ahead without the check of
        // the flexitime limits.
        uhr_.anmelden(dienste_.gleitzeitInfo && dienste_.gleitzeitInfo());
        afterStamp();
    });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] {
        // The clock has already read its status again when this returns, also after a refused or
        // failed change, so redrawing is enough. Focus and balances stay as they are.
        uhr_.pause();
        refreshStatus();
    });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [] {
        ui::showInformation(QStringLiteral("Scannen Sie den Auftrag und dann \"Lieferschein\"!"));
    });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [] {
        ui::showInformation(QStringLiteral("Scannen Sie den Auftrag und dann \"DPD-Versand\"!"));
    });
    ui::connectGuarded(Button6, &QPushButton::clicked, this, [this] {
        // isVisibleTo tells whether the box itself is switched on, even while the whole form is
        // hidden. The leave box decides and the time box follows, so the two never differ.
        GroupBoxUrlaub->setVisible(!GroupBoxUrlaub->isVisibleTo(this));
        GroupBoxZeiten->setVisible(GroupBoxUrlaub->isVisibleTo(this));
        // The balances are read when the boxes open, not while they are hidden.
        if (GroupBoxUrlaub->isVisibleTo(this))
            showKonten();
    });
    ui::connectGuarded(Button7, &QPushButton::clicked, this, [this] {
        // Without this service the button does nothing.
        if (dienste_.optionen)
            dienste_.optionen(this);
    });
    ui::connectGuarded(Button8, &QPushButton::clicked, this, [this] {
        // The result is not needed here: abmelden reports a failure itself and reads the status
        // again on both paths, so the display matches the records either way.
        uhr_.abmelden(core::switches().System.Zeiterfassung);
        afterStamp();
    });
}

void TFormPersonalZeiterfassung::formShow() {
    GroupBoxZeiten->hide();
    GroupBoxUrlaub->hide();
    loadMitarbeiter();
    // The clock must read the records first, since the form's own refreshStatus only draws what
    // the clock holds. The focus then goes to the action that comes next: sign-out for someone
    // signed in, otherwise sign-in.
    uhr_.refreshStatus();
    refreshStatus();
    (uhr_.status().angemeldet ? Button8 : Button1)->setFocus();
}

void TFormPersonalZeiterfassung::loadMitarbeiter() {
    const UhrMitarbeiter m = uhr_.mitarbeiter();
    // Noting a worked-through break is blocked only for a known employee whose breaks are stamped.
    // Someone not found in the employee table keeps this button, while those for delivery notes
    // and options need a known employee with the matching switch.
    Button2->setEnabled(!m.gefunden || !m.pausenStempeln);
    Button3->setEnabled(m.gefunden && m.lieferscheine);
    EditMitarbeiter->setText(m.gefunden ? QStringLiteral(" ") + m.name : QString());
    nachtraege_ = m.gefunden && m.nachtraege;
    // Copies the state of Button3, so it has to come after that has been set.
    Button4->setEnabled(Button3->isEnabled());
    Button5->setEnabled(false);
    Button7->setEnabled(nachtraege_);
}

void TFormPersonalZeiterfassung::refreshStatus() {
    const UhrStatus& s = uhr_.status();
    EditStatus->setText(s.angemeldet ? QStringLiteral(" angemeldet")
                                     : QStringLiteral(" abgemeldet"));
    paint(EditStatus, s.angemeldet ? 65280 : 255);
    EditZeit->setText(s.zeitText);
    // With neither break worked through, label and edit are hidden, so the text "keine Pause
    // gearbeitet" does not appear in this window.
    const bool pause = s.pause1 || s.pause2;
    EditPause->setVisible(pause);
    LabelPause->setVisible(pause);
    EditPause->setText(pause ? QStringLiteral(" ") + FormatBreakWorkedText(s.pause1, s.pause2)
                             : QString());
}

// Follows both sign-in and sign-out. A stamp recomputes the balances, so open boxes are read
// again. The focus leaves the stamp buttons, so pressing the space bar next opens or closes the
// balances instead of stamping again.
void TFormPersonalZeiterfassung::afterStamp() {
    refreshStatus();
    if (GroupBoxUrlaub->isVisibleTo(this))
        showKonten();
    Button6->setFocus();
}

// If the clock finds no record to read from, the texts are empty and clear what was shown before;
// the leave edits then show their unit again.
void TFormPersonalZeiterfassung::showKonten() {
    const UhrKonten k = uhr_.konten();
    EditUrlaub->setText(k.urlaub);
    EditVorjahr->setText(k.vorjahr);
    EditGenommen->setText(k.genommen);
    EditGleitzeit->setText(k.gleitzeit);
    EditUeberstunden->setText(k.ueberstunden);
}

// Returns true when the key belongs to this window. Combinations with Shift, Ctrl or Alt are left
// to others, so Alt+F4 does not trigger Button3.
bool TFormPersonalZeiterfassung::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    QPushButton* b = nullptr;
    switch (event.key()) {
        case Qt::Key_F2:
            b = Button1;
            break;
        case Qt::Key_F3:
            b = Button2;
            break;
        case Qt::Key_F4:
            b = Button3;
            break;
        case Qt::Key_F5:
            b = Button4;
            break;
        case Qt::Key_F6:
            b = Button5;
            break;
        case Qt::Key_F7:
            b = Button6;
            break;
        case Qt::Key_F9:
            b = Button7;
            break;
        case Qt::Key_F10:
            b = Button8;
            break;
        default:
            return false;
    }
    // click() runs the same handler as the mouse. The key of a disabled button does nothing but
    // still counts as handled.
    if (b->isEnabled())
        b->click();
    return true;
}

bool TFormPersonalZeiterfassung::eventFilter(QObject* watched, QEvent* event) {
    // The edits never keep the focus: tabbing into or clicking the name leads to sign-out, any
    // other edit to sign-in. The event still goes on to the base class.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        (watched == EditMitarbeiter ? Button8 : Button1)->setFocus();
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::worktime
