/*
 * Builds the terminal's settings dialog and moves its values between the controls and the settings
 * file. Each stored control has its file key as object name, so IniAccess loads and saves by
 * walking the child widgets. Showing the form loads the file; OK or F2 checks the times, writes
 * them and closes, while Abbrechen closes without writing. The class also holds the day values
 * that LoadToday reads for the current weekday class. A shared instance can live for the whole
 * run, and ShowEinstellungenZeit makes a temporary one when there is none.
 */
#include "worktime/terminal/forms/TDlgEinstellungenZeit.h"

#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vx::worktime {

namespace {

QLineEdit* timeEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Five characters are enough for "23:59".
    e->setMaxLength(5);
    e->setMaximumWidth(60);
    return e;
}

// Owner of the shared dialog. FreeEinstellungenZeit empties it explicitly, because a widget left
// to static destruction would be destroyed after main has ended.
std::unique_ptr<TDlgEinstellungenZeit>& holder() {
    static std::unique_ptr<TDlgEinstellungenZeit> d;
    return d;
}

}  // namespace

TDlgEinstellungenZeit::TDlgEinstellungenZeit(QWidget* parent)
    : ui::Form(QStringLiteral("TDlgEinstellungenZeit"), parent), datei_(ZeitEinstellungenDatei()) {
    setWindowTitle(QStringLiteral(" Einstellungen Zeiterfassung"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int j = 0; j < 3; ++j) {
        auto* kopf = new QLabel(QStringLiteral("Zeit Anzeigen ") + QString::number(j + 1), this);
        g->addWidget(kopf, 0, 1 + 2 * j, 1, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(QStringLiteral("von"), this), 1, 1 + 2 * j);
        g->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 2 + 2 * j);
    }
    g->addWidget(new QLabel(QStringLiteral("Programm beenden"), this), 0, 7, 1, 2, Qt::AlignCenter);
    const char* const klassen[] = {"Montags bis Donnerstags", "Freitags", "Samstags",
                                   "Sonn- und Feiertags"};
    for (int c = 1; c <= 4; ++c) {
        const QString n = QString::number(c);
        g->addWidget(new QLabel(QString::fromUtf8(klassen[c - 1]), this), 1 + c, 0);
        for (int j = 1; j <= 3; ++j) {
            for (const char* art : {"EditV", "EditB"}) {
                // The object name is the key in the file, for example "EditV21" for class 2,
                // window 1. ZeitTagesWerteLaden builds the same names, so a change here must be
                // made there as well.
                QLineEdit* e = timeEdit(this, QString::fromLatin1(art) + n + QString::number(j));
                TimeEdits << e;
                // The fifth letter of the name tells start from end: window 2 puts "EditV" in
                // column 3 and "EditB" in column 4, under its "von" and "bis" headings.
                g->addWidget(e, 1 + c, (j - 1) * 2 + (art[4] == 'V' ? 1 : 2));
            }
        }
        QLineEdit* exit = timeEdit(this, QStringLiteral("EditExit") + n);
        TimeEdits << exit;
        g->addWidget(exit, 1 + c, 7);
        auto* shut = new QCheckBox(QStringLiteral("ShutDown"), this);
        shut->setObjectName(QStringLiteral("ShutDown") + n);
        g->addWidget(shut, 1 + c, 8);
    }
    LabelDPD = new QLabel(QStringLiteral("DPD-Express Fax um"), this);
    DPDZeit = timeEdit(this, QStringLiteral("DPDZeit"));
    // TimeEdits decides which edits get the key filter and the check on OK. DPDFax stays out of it
    // and so takes free text.
    TimeEdits << DPDZeit;
    LabelFax = new QLabel(QStringLiteral("an Faxnummer"), this);
    DPDFax = new QLineEdit(this);
    DPDFax->setObjectName(QStringLiteral("DPDFax"));
    g->addWidget(LabelDPD, 6, 0);
    g->addWidget(DPDZeit, 6, 1);
    g->addWidget(LabelFax, 6, 2, 1, 2);
    g->addWidget(DPDFax, 6, 4, 1, 5);
    v->addLayout(g);
    auto* buttons = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonAbbrechen);
    v->addLayout(buttons);
    for (QLineEdit* e : TimeEdits)
        e->installEventFilter(this);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this,
                       &TDlgEinstellungenZeit::ButtonOKClick);
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
}

// The fax controls are merely hidden when the switch is off. IniAccess still finds them as
// children, so their values are loaded and written back with the rest.
void TDlgEinstellungenZeit::formShow() {
    const bool fax = core::switches().System.VersandDPD;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelDPD, DPDZeit, LabelFax, DPDFax})
        w->setVisible(fax);
    IniAccess('A');
}

bool TDlgEinstellungenZeit::IniAccess(char mode) {
    const QString s = ZeitEinstellungenAbschnitt();
    if (mode >= '1' && mode <= '4') {
        // The mode is a digit character, so '3' becomes class 3. Here the values go to `Heute` and
        // the controls stay untouched.
        Heute = ZeitTagesWerteLaden(datei_, mode - '0');
        return true;
    }
    if (mode == 'A') {
        core::IniFile ini;
        ini.load(datei_);
        // Finds the edits by type, so a new line edit on this form is loaded and saved too and
        // needs a unique object name. All but the fax number are stored as minutes.
        for (QLineEdit* e : findChildren<QLineEdit*>()) {
            if (e == DPDFax)
                e->setText(ini.readString(s, e->objectName()));
            else
                e->setText(MinutesOrEmptyText(ini.readInt(s, e->objectName(), -1)));
        }
        for (QCheckBox* b : findChildren<QCheckBox*>())
            b->setChecked(ini.readBool(s, b->objectName(), false));
        return true;
    }
    if (mode != 'B')
        return false;
    QList<core::IniEdit> edits;
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        QString value = e->text();
        // An empty edit is written as -1, which loads as empty again; "7:30" is written as 450.
        if (e != DPDFax)
            value = QString::number(value.isEmpty() ? -1 : core::TextToMinutes(value));
        edits << core::IniEdit{s, e->objectName(), value};
    }
    for (QCheckBox* b : findChildren<QCheckBox*>())
        edits << core::IniEdit{s, b->objectName(),
                               b->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
    QString error;
    // The edits are gathered first and handed over in one update, so a failure gives one message
    // and a false result that keeps the dialog open.
    if (!core::IniFile::update(datei_, edits, &error)) {
        ui::showError(error);
        return false;
    }
    return true;
}

void TDlgEinstellungenZeit::LoadToday() {
    // The date is taken once, so that the class and `LetzterTag` belong to the same day even
    // around midnight. On a Saturday the mode becomes '3'.
    const QDate heute = core::Clock::today();
    IniAccess(char('0' + ZeitKlasse(heute)));
    LetzterTag = heute;
}

// Called by the event filter when a time edit loses the focus. Empty is valid and means no time; a
// valid entry is rewritten in the standard form, anything else is cleared after the message.
void TDlgEinstellungenZeit::TimeEditExit(QLineEdit* edit) {
    if (edit->text().isEmpty())
        return;
    const int m = core::TextToMinutes(edit->text());
    if (m >= 0 && m <= 1440) {
        edit->setText(core::MinutesToText(m));
        return;
    }
    ui::showError(QStringLiteral("Ungültiger Zeitwert!"));
    edit->clear();
}

void TDlgEinstellungenZeit::ButtonOKClick() {
    // All times are checked before the file is touched. The first bad one gets the focus and ends
    // the attempt with nothing written.
    for (QLineEdit* e : TimeEdits) {
        if (e->text().isEmpty())
            continue;
        const int m = core::TextToMinutes(e->text());
        // A time typed and confirmed with F2 was never left: beyond 23:59 is refused here too.
        if (m < 0 || m >= 1440) {
            ui::showError(QStringLiteral("Ungültiger Zeitwert (00:00 bis 23:59]!"));
            e->setFocus();
            return;
        }
    }
    if (IniAccess('B'))
        setModalResult(ui::DialogResult::Ok);
}

bool TDlgEinstellungenZeit::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 &&
        !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // F2 clicks the button instead of calling the handler, so it takes the same guarded path
        // as the mouse.
        ButtonOK->click();
        return true;
    }
    return false;
}

bool TDlgEinstellungenZeit::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) {
        // The event is not consumed: it goes on to the base class below, and the edit still
        // handles its own loss of focus.
        TimeEditExit(edit);
    } else if (edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Just single printable characters are filtered; Backspace, cursor keys and other control
        // keys pass to the edit unchanged.
        if (key->key() != Qt::Key_Backspace && text.size() == 1 && text.front().isPrint()) {
            const QChar c = ZeitTaste(text.front());
            // A changed character means the original key must not arrive. A typed "," is swallowed
            // and ":" inserted in its place, a letter is swallowed with nothing inserted, and a
            // digit falls through to normal handling.
            if (c != text.front()) {
                if (!c.isNull())
                    edit->insert(QString(c));
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

TDlgEinstellungenZeit* EinstellungenZeit() {
    return holder().get();
}

void CreateEinstellungenZeit() {
    // A second call keeps the existing dialog, so pointers from EinstellungenZeit() stay valid
    // until it is freed.
    if (!holder())
        holder() = std::make_unique<TDlgEinstellungenZeit>();
}

void FreeEinstellungenZeit() {
    holder().reset();
}

bool ShowEinstellungenZeit(QWidget* origin) {
    // Owns the temporary dialog until the modal run is over. When the shared dialog exists,
    // `origin` is not used.
    std::unique_ptr<TDlgEinstellungenZeit> own;
    TDlgEinstellungenZeit* d = holder().get();
    if (!d) {
        own = std::make_unique<TDlgEinstellungenZeit>(origin);
        d = own.get();
    }
    return ui::runModal(*d) == ui::DialogResult::Ok;
}

}  // namespace vx::worktime
