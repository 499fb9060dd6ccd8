/*
 * Shows the current record of the data module's task cursor and edits it in place, in a view mode
 * and an edit mode told apart by `bearbeiten_`. `ShowAufgabe` loads the record into the controls
 * and ends in `UpdateControls`, which fits them to the mode; `toBuffer` and `Speichern` carry the
 * entries back and post them. Some handlers write to the record buffer at once, others only mark a
 * wish that `Speichern` carries out, so leaving an edit has to post or cancel the cursor, which
 * `FrageSpeichern` sees to. `laden_` keeps programmatic filling from counting as a change in
 * `geaendert_`.
 */
#include "calendar/tasks/forms/TDlgWiedervorlage.h"

#include "calendar/tasks/TaskEditing.h"
#include "calendar/tasks/TaskFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vx::calendar::tasks {

namespace {

constexpr int kEditorHelpCode = 91200;

// Sets the object name and hands the widget back, so creation and naming fit in one expression.
// The names matter beyond styling: `Speichern` finds the field to focus after a refusal with
// `findChild` on them.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QString dateText(const std::optional<QDate>& d) {
    return d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A warning question answered Yes.
bool warnungJa(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Anything but an explicit Yes, closing the message included, counts as No.
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// The employee choice: its list is filtered while it is open.
class BenutzerCombo final : public QComboBox {
public:
    using QComboBox::QComboBox;
    // `opened` runs before the base class shows the popup, so the popup already has the filtered
    // rows; `closed` runs after the base class has hidden it, so the list is not rebuilt while it
    // is on screen. Either may be empty.
    std::function<void()> opened, closed;
    void showPopup() override {
        if (opened)
            opened();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closed)
            closed();
    }
};

// Replaces the widget's whole style sheet, so colours from an earlier call do not pile up.
void paint(QWidget* w, const QString& background, const QString& text) {
    w->setAutoFillBackground(true);
    w->setStyleSheet(QStringLiteral("background-color:%1;color:%2;").arg(background, text));
}

}  // namespace

TDlgWiedervorlage::TDlgWiedervorlage(TDatenModul& dm, QWidget* parent)
    : Form(QStringLiteral("TDlgWiedervorlage"), parent), dm_(dm) {
    setWindowTitle(QStringLiteral(" ") + QGuiApplication::applicationDisplayName());
    setHelpCode(kEditorHelpCode);
    auto* top = new QVBoxLayout(this);

    PanelButtons = named(new QFrame(this), "PanelButtons");
    auto* kinds = new QHBoxLayout(PanelButtons);
    // A button group is exclusive by default: checking one kind unchecks the others, and a click
    // cannot uncheck the current one. `ShowAufgabe` and the Alt keys in `formKeyDown` rely on
    // this.
    auto* kindGroup = new QButtonGroup(this);
    auto kind = [&](const char* name, const char* text) {
        auto* b = named(new QPushButton(QString::fromUtf8(text), PanelButtons), name);
        b->setCheckable(true);
        kindGroup->addButton(b);
        kinds->addWidget(b);
        return b;
    };
    ButtonAufgabe = kind("ButtonAufgabe", "&Aufgabe");
    ButtonEreignis = kind("ButtonEreignis", "&Ereignis");
    ButtonWiedervorlage = kind("ButtonWiedervorlage", "&Wiedervorlage");
    top->addWidget(PanelButtons);

    auto* grid = new QGridLayout;
    LabelDeadline = named(new QLabel(QStringLiteral("Deadline"), this), "LabelDeadline");
    EditDeadline = named(new QLineEdit(this), "EditDeadline");
    ButtonDelDeadline =
        named(new QPushButton(QStringLiteral("Deadline entfernen"), this), "ButtonDelDeadline");
    LabelDatum = named(new QLabel(QStringLiteral("geplant für"), this), "LabelDatum");
    EditDatum = named(new QLineEdit(this), "EditDatum");
    EditDeadline->setAccessibleName(QStringLiteral("Deadline"));
    EditDatum->setAccessibleName(QStringLiteral("Datum"));
    ButtonDelDatum =
        named(new QPushButton(QStringLiteral("Datum löschen"), this), "ButtonDelDatum");
    grid->addWidget(LabelDeadline, 0, 0);
    grid->addWidget(EditDeadline, 0, 1);
    grid->addWidget(ButtonDelDeadline, 0, 2);
    grid->addWidget(LabelDatum, 1, 0);
    grid->addWidget(EditDatum, 1, 1);
    grid->addWidget(ButtonDelDatum, 1, 2);
    StaticTextStatus = named(new QLabel(this), "StaticTextStatus");
    CheckBoxAktivieren =
        named(new QCheckBox(QStringLiteral("aktivieren"), this), "CheckBoxAktivieren");
    LabelNachfassen = named(new QLabel(QStringLiteral("Nachfassen"), this), "LabelNachfassen");
    grid->addWidget(StaticTextStatus, 2, 0);
    grid->addWidget(CheckBoxAktivieren, 2, 1);
    grid->addWidget(LabelNachfassen, 2, 2);
    top->addLayout(grid);

    Calendar = named(new QCalendarWidget(this), "Calendar");
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    top->addWidget(Calendar);
    auto* targets = new QHBoxLayout;
    // Exclusive as well: the checked button says whether a click in the calendar sets the deadline
    // or the planned date.
    auto* targetGroup = new QButtonGroup(this);
    ButtonDeadline =
        named(new QPushButton(QStringLiteral("Kalender wählt Deadline"), this), "ButtonDeadline");
    ButtonDatum =
        named(new QPushButton(QStringLiteral("Kalender wählt Datum"), this), "ButtonDatum");
    for (QPushButton* b : {ButtonDeadline, ButtonDatum}) {
        b->setCheckable(true);
        targetGroup->addButton(b);
        targets->addWidget(b);
    }
    top->addLayout(targets);

    MemoNotizen = named(new QPlainTextEdit(this), "MemoNotizen");
    MemoNotizen->setAccessibleName(QStringLiteral("Beschreibung"));
    MemoNotizen->installEventFilter(this);
    top->addWidget(MemoNotizen);

    auto* links = new QGridLayout;
    CheckBoxLink = named(new QCheckBox(QStringLiteral("verknüpfen mit"), this), "CheckBoxLink");
    EditLink = named(new QLineEdit(this), "EditLink");
    ButtonDelLink =
        named(new QPushButton(QStringLiteral("Verknüpfung entfernen"), this), "ButtonDelLink");
    CheckBoxLink2 = named(new QCheckBox(QStringLiteral("verweisen auf"), this), "CheckBoxLink2");
    EditLink2 = named(new QLineEdit(this), "EditLink2");
    ButtonDelLink2 =
        named(new QPushButton(QStringLiteral("Verweis entfernen"), this), "ButtonDelLink2");
    LabelGruppe = named(new QLabel(QStringLiteral("Gruppe"), this), "LabelGruppe");
    EditGruppe = named(new QLineEdit(this), "EditGruppe");
    ButtonDelGruppe =
        named(new QPushButton(QStringLiteral("aus Gruppe entfernen"), this), "ButtonDelGruppe");
    LabelBenutzer = named(new QLabel(this), "LabelBenutzer");
    auto* benutzer = named(new BenutzerCombo(this), "ComboBoxBenutzer");
    ComboBoxBenutzer = benutzer;
    // Offer follow-ups go to active appointment employees, the others by the employee table's
    // filter; the list is read on a cursor of its own, so the table's view stays as its owner
    // (the week calendar) set it.
    benutzer->opened = [this] {
        db::Table* b = dm_.TBenutzer;
        fillBenutzer(nachfassAufgabe_ ? QStringLiteral("Aktiv=1 and TerminBenutzer=1")
                     : b              ? b->filter()
                                      : QString());
    };
    // Back to the unfiltered list once the popup is closed, so that an employee the popup's filter
    // leaves out can still be found and shown for a task already assigned to them.
    benutzer->closed = [this] { fillBenutzer(); };
    ComboBoxBenutzer->setMaxVisibleItems(26);
    ButtonEigen = named(new QPushButton(QStringLiteral("Eigen"), this), "ButtonEigen");
    ButtonDelUser = named(new QPushButton(QStringLiteral("Mitarbeiter-Zuordnung entfernen"), this),
                          "ButtonDelUser");
    for (QLineEdit* e : {EditLink, EditLink2, EditGruppe})
        e->setReadOnly(true);
    // These fields are read-only, but they still receive key presses; the event filter turns
    // Delete in them into a click on the matching remove button.
    for (QLineEdit* e : {EditLink, EditLink2, EditGruppe})
        e->installEventFilter(this);
    links->addWidget(CheckBoxLink, 0, 0);
    links->addWidget(EditLink, 0, 1);
    links->addWidget(ButtonDelLink, 0, 2);
    links->addWidget(CheckBoxLink2, 1, 0);
    links->addWidget(EditLink2, 1, 1);
    links->addWidget(ButtonDelLink2, 1, 2);
    links->addWidget(LabelGruppe, 2, 0);
    links->addWidget(EditGruppe, 2, 1);
    links->addWidget(ButtonDelGruppe, 2, 2);
    links->addWidget(LabelBenutzer, 3, 0);
    links->addWidget(ComboBoxBenutzer, 3, 1);
    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(ButtonEigen);
    userButtons->addWidget(ButtonDelUser);
    links->addLayout(userButtons, 3, 2);
    top->addLayout(links);

    auto* effort = new QHBoxLayout;
    CheckBoxBerechnen =
        named(new QCheckBox(QStringLiteral("berechnen"), this), "CheckBoxBerechnen");
    EditDauerSoll = named(new QLineEdit(this), "EditDauerSoll");
    EditDauerIst = named(new QLineEdit(this), "EditDauerIst");
    effort->addWidget(CheckBoxBerechnen);
    effort->addWidget(new QLabel(QStringLiteral("Aufwand in Minuten:   Soll"), this));
    effort->addWidget(EditDauerSoll);
    effort->addWidget(new QLabel(QStringLiteral("Ist"), this));
    effort->addWidget(EditDauerIst);
    top->addLayout(effort);

    GroupBoxOptionen = named(new QGroupBox(this), "GroupBoxOptionen");
    auto* options = new QHBoxLayout(GroupBoxOptionen);
    EditIntervall = named(new QLineEdit(GroupBoxOptionen), "EditIntervall");
    // Digits or nothing, hence no minus sign: the sign stored in `Intervall` is chosen with the
    // two radio buttons, not typed.
    EditIntervall->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EditIntervall));
    RadioButton1 =
        named(new QRadioButton(QStringLiteral("Planungsdatum"), GroupBoxOptionen), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("Tag der Erledigung"), GroupBoxOptionen),
                         "RadioButton2");
    ButtonTimer =
        named(new QPushButton(QStringLiteral("Stoppuhr"), GroupBoxOptionen), "ButtonTimer");
    ButtonTimer->setCheckable(true);
    EditStatusDatum = named(new QLineEdit(GroupBoxOptionen), "EditStatusDatum");
    EditStatusDatum->setReadOnly(true);
    options->addWidget(new QLabel(QStringLiteral("Wiederholung alle"), GroupBoxOptionen));
    options->addWidget(EditIntervall);
    options->addWidget(new QLabel(QStringLiteral("Tage"), GroupBoxOptionen));
    options->addWidget(new QLabel(QStringLiteral("Grundlage:"), GroupBoxOptionen));
    options->addWidget(RadioButton1);
    options->addWidget(RadioButton2);
    options->addWidget(ButtonTimer);
    options->addWidget(EditStatusDatum);
    top->addWidget(GroupBoxOptionen);
    LabelSystem = named(new QLabel(QStringLiteral("vom System erzeugt"), this), "LabelSystem");
    top->addWidget(LabelSystem);

    auto* bottom = new QHBoxLayout;
    auto button = [&](const char* name, const char* text) {
        auto* b = named(new QPushButton(QString::fromUtf8(text), this), name);
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    ButtonPrior = button("ButtonPrior", "&Vorherige");
    ButtonNext = button("ButtonNext", "&Nächste");
    ButtonDateiAblage = button("ButtonDateiAblage", "Ablage");
    ButtonDateiAblage->setToolTip(QStringLiteral("Datei-Ablage"));
    ButtonLink = button("ButtonLink", "Ver&knüpfung");
    ButtonConnect = button("ButtonConnect", "Ver&weis");
    ButtonErledigt = button("ButtonErledigt", "Erledigt");
    ButtonGruppe = button("ButtonGruppe", "Gruppieren");
    bottom->addStretch();
    ButtonEdit = button("ButtonEdit", "Ändern");
    ButtonClose = button("ButtonClose", "Schließen");
    ButtonSpeichern = button("ButtonSpeichern", "Speichern");
    ButtonAbbrechen = button("ButtonAbbrechen", "Abbrechen");
    top->addLayout(bottom);

    // The first button stands for two kinds. An offer follow-up (kind 4) stays one when its button
    // is clicked again instead of turning into a plain task (kind 1).
    connect(ButtonAufgabe, &QPushButton::clicked, this,
            [this] { setArt(nachfassAufgabe_ ? 4 : 1); });
    connect(ButtonEreignis, &QPushButton::clicked, this, [this] { setArt(2); });
    connect(ButtonWiedervorlage, &QPushButton::clicked, this, [this] { setArt(3); });
    connect(ButtonDeadline, &QPushButton::clicked, this, [this] {
        kalenderZiel(true);
        EditDeadline->setFocus();
    });
    connect(ButtonDatum, &QPushButton::clicked, this, [this] {
        kalenderZiel(false);
        EditDatum->setFocus();
    });
    // Step 0 only reads what was typed and rewrites it in the standard form; the plus and minus
    // keys pass 1 and -1 through the event filter.
    connect(EditDeadline, &QLineEdit::editingFinished, this,
            [this] { datumUebernehmen(EditDeadline, 0); });
    connect(EditDatum, &QLineEdit::editingFinished, this,
            [this] { datumUebernehmen(EditDatum, 0); });
    EditDeadline->installEventFilter(this);
    EditDatum->installEventFilter(this);
    connect(ButtonDelDeadline, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        deadline_.reset();
        EditDeadline->clear();
        ButtonDelDeadline->setEnabled(false);
        changed();
    });
    connect(ButtonDelDatum, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        datum_.reset();
        EditDatum->clear();
        ButtonDelDatum->setEnabled(false);
        changed();
    });
    // The date goes straight into the member as well as into the field, because `setText` does not
    // emit `editingFinished` and `datumUebernehmen` would not run for it.
    connect(Calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        if (!bearbeiten_)
            return;
        const bool zielDeadline = ButtonDeadline->isChecked();
        (zielDeadline ? deadline_ : datum_) = d;
        (zielDeadline ? EditDeadline : EditDatum)->setText(dateText(d));
        (zielDeadline ? ButtonDelDeadline : ButtonDelDatum)->setEnabled(true);
        changed();
    });
    connect(ButtonDelLink, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_ || !ButtonDelLink->isEnabled())
            return;
        // An event must have a link, so removing it first turns the entry into a plain task, with
        // the user's consent. The kind is written to the record buffer at once; the link fields
        // stay until `Speichern` finds the box unticked.
        if (field("Art") == 2) {
            if (!ui::askYesNo(QStringLiteral("Ereignisse müssen verknüpft werden!\nWollen Sie den "
                                             "Eintrag in eine Aufgabe ändern?"),
                              ui::DialogResult::Yes))
                return;
            task().fieldByName("Art").setValue(1);
            ButtonAufgabe->setChecked(true);
        }
        ButtonDelLink->setEnabled(false);
        CheckBoxLink->setChecked(false);
        changed();
    });
    connect(CheckBoxLink, &QCheckBox::clicked, this, [this](bool on) {
        // Outside an edit the click is undone instead of the box being disabled. The box is shown
        // only for a task that has a link, so ticked is its right state there.
        if (!bearbeiten_) {
            CheckBoxLink->setChecked(true);
            return;
        }
        // Unticking the link also unticks and locks the reference, so saving will treat both as to
        // be removed; ticking it again unlocks the reference but does not tick it.
        const bool mit = on && !nachfassAufgabe_;
        ButtonDelLink->setEnabled(mit);
        CheckBoxLink2->setEnabled(mit);
        if (!mit)
            CheckBoxLink2->setChecked(false);
        changed();
    });
    connect(ButtonDelLink2, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        CheckBoxLink2->setChecked(false);
        ButtonDelLink2->setEnabled(false);
        changed();
    });
    connect(CheckBoxLink2, &QCheckBox::clicked, this, [this](bool on) {
        if (!bearbeiten_) {
            CheckBoxLink2->setChecked(true);
            return;
        }
        ButtonDelLink2->setEnabled(on);
        changed();
    });
    connect(ButtonDelGruppe, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        // Unlike the link, the group is cleared in the record buffer right away and needs no later
        // step in `Speichern`; cancelling the edit brings it back.
        task().fieldByName("GruppeID").clear();
        for (QWidget* w : std::initializer_list<QWidget*>{LabelGruppe, EditGruppe, ButtonDelGruppe})
            w->hide();
        changed();
    });
    connect(ButtonEigen, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        ComboBoxBenutzer->setCurrentIndex(
            ComboBoxBenutzer->findData(core::toolsGlobals().CurrentUserID));
        changed();
    });
    connect(ButtonDelUser, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_)
            return;
        ComboBoxBenutzer->setCurrentIndex(0);
        ButtonDelUser->setEnabled(false);
        changed();
    });
    // Entry 0 is the empty one, no employee, so there is something to remove only above it. The
    // signal also comes when the list is refilled or a task is loaded; `laden_` makes `changed`
    // ignore those calls.
    connect(ComboBoxBenutzer, &QComboBox::currentIndexChanged, this, [this] {
        ButtonDelUser->setEnabled(ComboBoxBenutzer->currentIndex() > 0);
        changed();
    });
    // Without a usable interval there is nothing to choose a basis for, so both buttons are locked
    // and the choice falls back to the planned date.
    connect(EditIntervall, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool basis = IntervallBasisWaehlbar(text);
        RadioButton1->setEnabled(basis);
        RadioButton2->setEnabled(basis);
        if (!basis)
            RadioButton1->setChecked(true);
        changed();
    });
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        connect(r, &QRadioButton::clicked, this, [this] {
            // The group has already moved its check mark when `clicked` arrives, so in view mode
            // it is set again from the record: a negative `Intervall` means counting from the day
            // of completion.
            if (!bearbeiten_) {
                const bool erledigung =
                    !task().fieldByName("Intervall").isNull() && field("Intervall") < 0;
                (erledigung ? RadioButton2 : RadioButton1)->setChecked(true);
                return;
            }
            changed();
        });
    connect(CheckBoxBerechnen, &QCheckBox::clicked, this, [this] {
        if (!bearbeiten_) {
            CheckBoxBerechnen->setChecked(field("Berechnen") > 0);
            return;
        }
        changed();
    });
    // The stopwatch is the field `StatusDatum`: a time in it means running, null means stopped.
    // The click changes only the record buffer, so it takes effect with the save and is undone by
    // cancelling the edit.
    connect(ButtonTimer, &QPushButton::clicked, this, [this](bool on) {
        if (!bearbeiten_) {
            ButtonTimer->setChecked(!task().fieldByName("StatusDatum").isNull());
            return;
        }
        // The warning concerns a stopwatch that was already running when the task was shown, as
        // stopping it here books no time. After a Yes the flag is dropped, and starting and
        // stopping within the same edit asks no more.
        if (stoppuhrLief_) {
            if (!warnungJa(QStringLiteral("Wenn Sie die Stoppuhr jetzt anhalten, findet keine "
                                          "Zeitbuchung statt.\nMöchten Sie fortfahren?"))) {
                ButtonTimer->setChecked(true);
                return;
            }
            stoppuhrLief_ = false;
        }
        db::Field& f = task().fieldByName("StatusDatum");
        if (on)
            f.setValue(core::Clock::now());
        else
            f.clear();
        // Read back from the field, so the text has the same format as in `ShowAufgabe`.
        EditStatusDatum->setText(on ? f.asString() : QString());
        changed();
    });
    // `textChanged` also fires when `ShowAufgabe` fills the memo, which `laden_` covers; the
    // `textEdited` of the minute fields below comes from the user's typing alone.
    connect(MemoNotizen, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    for (QLineEdit* e : {EditDauerSoll, EditDauerIst})
        connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
    connect(CheckBoxAktivieren, &QCheckBox::clicked, this, [this] { changed(); });

    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(ButtonClose, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] {
        if (bearbeiten_ || task().isEmpty())
            return;
        // The cursor goes into edit state before the mode flag is set, so an exception from `edit`
        // leaves the dialog in view mode. `schliessenNachSpeichern_` stays as it is: a dialog
        // opened for viewing returns to viewing after the save.
        task().edit();
        bearbeiten_ = true;
        ShowAufgabe();
    });
    connect(ButtonPrior, &QPushButton::clicked, this, [this] { schritt(-1); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { schritt(1); });
    // Yes and No are no answers here. They close the dialog with results of their own, so the
    // caller can tell a request for the link or the reference from Ok and Cancel.
    connect(ButtonLink, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Yes); });
    connect(ButtonConnect, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::No); });
    connect(ButtonErledigt, &QPushButton::clicked, this, [this] { erledigt(); });
    connect(ButtonDateiAblage, &QPushButton::clicked, this, [this] { ButtonDateiAblageClick(); });
    connect(ButtonGruppe, &QPushButton::clicked, this, [this] {
        if (!bearbeiten_ || !hooks_.gruppeWaehlen)
            return;
        // No choice, or an `ID` of 0 or less, leaves the task's group unchanged. A valid one goes
        // into the record buffer at once, and the group row appears even if no name is found for
        // it.
        const std::optional<int> id = hooks_.gruppeWaehlen();
        if (!id || *id <= 0)
            return;
        task().fieldByName("GruppeID").setValue(*id);
        const std::optional<QString> name =
            hooks_.groupName ? hooks_.groupName(*id) : std::optional<QString>();
        EditGruppe->setText(name.value_or(QString()));
        for (QWidget* w : std::initializer_list<QWidget*>{LabelGruppe, EditGruppe, ButtonDelGruppe})
            w->show();
        changed();
    });
}

// The dialog has no cursor of its own for the task: moving, editing or cancelling here acts on the
// data module's cursor. The cursor must exist, as it is dereferenced without a check.
db::Table& TDlgWiedervorlage::task() {
    return *dm_.TAufgaben;
}

int TDlgWiedervorlage::field(const char* name) {
    return task().fieldByName(name).asInteger();
}

// Keeps a null date apart from a real one, which the members, the buttons that delete a date and
// the status colour depend on.
std::optional<QDate> TDlgWiedervorlage::date(const char* name) {
    const db::Field& f = task().fieldByName(name);
    if (f.isNull())
        return std::nullopt;
    return f.asDate();
}

// Counts a change only during an edit and outside loading. `FrageSpeichern` relies on this:
// without the `laden_` test, merely showing a task would later lead to the question whether to
// save it.
void TDlgWiedervorlage::changed() {
    if (!laden_ && bearbeiten_)
        geaendert_ = true;
}

// The state of the cursor decides how the dialog behaves: opened on a record in edit or insert
// state, it starts editing and closes after the save; opened on a record being browsed, it starts
// as a view. The employee list is filled before `ShowAufgabe`, which looks the task's employee up
// in it.
void TDlgWiedervorlage::formShow() {
    const db::State s = task().state();
    bearbeiten_ = schliessenNachSpeichern_ = s == db::State::Edit || s == db::State::Insert;
    geaendert_ = false;
    fillBenutzer();
    ShowAufgabe();
}

void TDlgWiedervorlage::formClose() {
    // The list belongs to the caller and may be gone by the next call, so the pointer is kept no
    // longer than one showing.
    liste_ = nullptr;
    navigation_ = false;
}

bool TDlgWiedervorlage::canClose() {
    return FrageSpeichern();
}

// Rebuilds the choice and keeps the selected employee by `ID`, since the row numbers change with
// the filter. The first entry has an invalid value and means no employee, which `toBuffer` turns
// into null. The former value of `laden_` is put back rather than false, so a call during loading
// does not end the loading early.
void TDlgWiedervorlage::fillBenutzer(const QString& filter) {
    const bool was = laden_;
    laden_ = true;
    const QVariant chosen = ComboBoxBenutzer->currentData();
    ComboBoxBenutzer->clear();
    ComboBoxBenutzer->addItem(QString(), QVariant());
    if (db::Table* b = dm_.TBenutzer; b && b->isOpen()) {
        // The second cursor is created once, on the same folder and table, and then reused with a
        // new filter for later fillings.
        if (!benutzer_) {
            benutzer_ = std::make_unique<db::Table>(b->database(), QStringLiteral("TBenutzerWahl"));
            benutzer_->setFolder(b->folder());
            benutzer_->setTableName(b->tableName());
        }
        db::Table& t = *benutzer_;
        if (!t.isOpen())
            t.open();
        t.setFilter(filter);
        t.setFiltered(!filter.isEmpty());
        for (t.first(); !t.eof(); t.next())
            ComboBoxBenutzer->addItem(t.fieldByName("Name").asString(),
                                      t.fieldByName("ID").asInteger());
    }
    // `findData` gives -1 when the former choice is not among the rows; `max` turns that into the
    // empty entry 0.
    ComboBoxBenutzer->setCurrentIndex(std::max(0, ComboBoxBenutzer->findData(chosen)));
    laden_ = was;
}

// Loads everything afresh from the record, in either mode. Entries that are not yet in the record
// buffer are overwritten, so `setArt` calls `toBuffer` first. `geaendert_` is left alone, so a
// change made before a reload during an edit still counts.
void TDlgWiedervorlage::ShowAufgabe() {
    laden_ = true;
    db::Table& t = task();
    // The kinds as the code uses them: 0 group, 1 task, 2 event, 3 resubmission, 4 offer
    // follow-up.
    const int art = field("Art");
    const bool gruppe = art == 0;
    // Remembered for `schritt`, which compares it with the row the list stands on.
    gezeigt_ = field("ID");
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonAufgabe, ButtonEreignis, ButtonWiedervorlage, EditDeadline, ButtonDelDeadline,
             LabelDeadline, ButtonDeadline, StaticTextStatus, ComboBoxBenutzer, ButtonEigen,
             ButtonDelUser, CheckBoxBerechnen, EditDauerSoll, EditDauerIst})
        w->setVisible(!gruppe);
    if (gruppe)
        paint(PanelButtons, QStringLiteral("teal"), QStringLiteral("white"));
    else
        PanelButtons->setStyleSheet({});
    PanelButtons->setToolTip(gruppe ? QStringLiteral("Gruppe") : QString());

    CheckBoxAktivieren->setChecked(true);
    datum_ = date("Datum");
    deadline_ = date("Deadline");
    ButtonDelDatum->setEnabled(datum_.has_value());
    ButtonDelDeadline->setEnabled(deadline_.has_value());
    nachfassAufgabe_ = art == 4;
    LabelNachfassen->setVisible(nachfassAufgabe_);
    CheckBoxLink->setEnabled(!nachfassAufgabe_);

    EditDeadline->setText(dateText(deadline_));
    EditDatum->setText(dateText(datum_));
    const int statusGruppe = StatusGruppeOf(field("Status"));
    StaticTextStatus->setText(StatusText(statusGruppe, art));
    LabelSystem->setText(field("System") > 0 ? QStringLiteral("vom System erzeugt")
                                             : dm_.MitarbeiterText(field("ErfasstBenutzerID")));

    // The group row needs both a positive `GruppeID` and a name from the hook; a group the hook
    // does not know is not shown, and the field keeps its value.
    std::optional<QString> gruppenName;
    if (field("GruppeID") > 0 && hooks_.groupName)
        gruppenName = hooks_.groupName(field("GruppeID"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelGruppe, EditGruppe, ButtonDelGruppe})
        w->setVisible(gruppenName.has_value());
    EditGruppe->setText(gruppenName.value_or(QString()));

    // A group has no link or reference of its own to show, whatever its fields contain.
    const bool link = !gruppe && field("LinkTable") > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxLink, EditLink, ButtonDelLink})
        w->setVisible(link);
    // Ticked means keep. Each load starts that way, so a link is removed only after the user
    // unticks the box in this edit.
    CheckBoxLink->setChecked(true);
    ButtonDelLink->setEnabled(!nachfassAufgabe_);
    EditLink->setText(link ? t.fieldByName("Link").asString() : QString());
    const bool verweis =
        !gruppe && !t.fieldByName("BelegGruppeID").isNull() && field("BelegGruppeID") != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxLink2, EditLink2, ButtonDelLink2})
        w->setVisible(verweis);
    CheckBoxLink2->setChecked(true);
    CheckBoxLink2->setEnabled(true);
    ButtonDelLink2->setEnabled(true);
    EditLink2->setText(verweis ? t.fieldByName("Verweis").asString() : QString());

    const db::Field& benutzer = t.fieldByName("BenutzerID");
    ComboBoxBenutzer->setCurrentIndex(
        benutzer.isNull() ? 0 : std::max(0, ComboBoxBenutzer->findData(benutzer.asInteger())));
    // Setting the index may just have switched this button through its signal, so the record
    // decides last. A stored -1 counts as no employee, like null.
    ButtonDelUser->setEnabled(!benutzer.isNull() && benutzer.asInteger() != -1);

    // 0 is off, 1 is on and 2 is on and fixed: with 2 the box is ticked, locked and reads
    // "berechnet". `UpdateControls` takes the locked box as the sign to keep the minutes
    // read-only, so the box must be set before it runs.
    const int berechnen = field("Berechnen");
    CheckBoxBerechnen->setChecked(berechnen > 0);
    CheckBoxBerechnen->setEnabled(berechnen < 2);
    CheckBoxBerechnen->setText(berechnen == 2 ? QStringLiteral("berechnet")
                                              : QStringLiteral("berechnen"));
    EditDauerSoll->setText(
        t.fieldByName("DauerSoll").isNull() ? QString() : t.fieldByName("DauerSoll").asString());
    EditDauerIst->setText(
        t.fieldByName("DauerIst").isNull() ? QString() : t.fieldByName("DauerIst").asString());

    const db::Field& statusDatum = t.fieldByName("StatusDatum");
    stoppuhrLief_ = !statusDatum.isNull();
    ButtonTimer->setChecked(stoppuhrLief_);
    // Finished status groups, 7 and above, and groups of tasks have no stopwatch to show.
    const bool uhr = !gruppe && statusGruppe < 7;
    ButtonTimer->setVisible(uhr);
    EditStatusDatum->setVisible(uhr);
    EditStatusDatum->setText(stoppuhrLief_ ? statusDatum.asString() : QString());

    MemoNotizen->setPlainText(t.fieldByName("Beschreibung").asString());
    // Focus and calendar go where the kind is usually filled in: the text of an offer follow-up,
    // the planned date of a resubmission or group, otherwise the deadline. For a group the
    // deadline controls are hidden, so the calendar must aim at the planned date.
    if (nachfassAufgabe_) {
        MemoNotizen->setFocus();
        if (bearbeiten_)
            MemoNotizen->selectAll();
    } else if (art == 3 || gruppe) {
        kalenderZiel(false);
        EditDatum->setFocus();
    } else {
        kalenderZiel(true);
        EditDeadline->setFocus();
    }

    // Kind 0 checks none of them; the buttons are hidden for a group.
    if (art == 1 || art == 4)
        ButtonAufgabe->setChecked(true);
    else if (art == 2)
        ButtonEreignis->setChecked(true);
    else if (art > 0)
        ButtonWiedervorlage->setChecked(true);
    LabelDatum->setText(art == 2 ? QStringLiteral("eingetreten am")
                                 : QStringLiteral("geplant für"));

    // Activation is offered for a linked plain task below status 10 while it is edited;
    // `Speichern` writes exactly that 10. The focus is moved before the box is hidden, as Qt would
    // otherwise pass it to a widget of its own choosing.
    const bool aktivierbar = bearbeiten_ && art == 1 && link && field("Status") < 10;
    if (!aktivierbar && CheckBoxAktivieren->hasFocus())
        EditDatum->setFocus();
    CheckBoxAktivieren->setVisible(aktivierbar);

    LabelBenutzer->setText(gruppe     ? QStringLiteral("Gruppe von")
                           : art == 2 ? QStringLiteral("Intern zuständig")
                           : art == 3 ? QStringLiteral("Wiedervorlage für")
                                      : QStringLiteral("Aufgabe für"));
    ButtonEigen->setToolTip(art == 2 ? QStringLiteral("persönliches Ereignis")
                                     : QStringLiteral("eigene ") + ArtName(art));

    GroupBoxOptionen->setVisible(art != 2);
    const bool wiederholung = art < 4;
    for (QWidget* w : std::initializer_list<QWidget*>{EditIntervall, RadioButton1, RadioButton2})
        w->setVisible(wiederholung);
    // The number shown is the amount and the sign is the basis: 14 shows "14" with the planned
    // date, -14 shows "14" with the day of completion. Null shows an empty field and the planned
    // date.
    const db::Field& intervall = t.fieldByName("Intervall");
    EditIntervall->setText(intervall.isNull() ? QString()
                                              : QString::number(std::abs(intervall.asInteger())));
    (intervall.isNull() || intervall.asInteger() >= 0 ? RadioButton1 : RadioButton2)
        ->setChecked(true);
    // Repeats the rule of the `textChanged` handler, because that signal stays away when the new
    // text equals the old one, and when it does come it runs before the basis is read from the
    // record.
    const bool basis = IntervallBasisWaehlbar(EditIntervall->text());
    RadioButton1->setEnabled(basis);
    RadioButton2->setEnabled(basis);
    if (!basis)
        RadioButton1->setChecked(true);

    // The marks of unseen changes are for the employee the task is assigned to, so a look by
    // someone else leaves them, as does a task whose status group is no longer open.
    if (field("BenutzerID") == core::toolsGlobals().CurrentUserID && IsOpenGroup(statusGruppe) &&
        !t.fieldByName("Update").isNull() && field("Update") != 0) {
        // An edit in progress stays one: the marks go with its save.
        if (t.state() == db::State::Browse) {
            if (hooks_.gelesen)
                hooks_.gelesen();
        } else {
            t.fieldByName("Update").clear();
        }
    }
    // Ended before the last call: `UpdateControls` changes only states, visibility and colours, no
    // entries.
    laden_ = false;
    UpdateControls();
}

// Fits the controls to the mode, the kind and the record, and relies on what `ShowAufgabe` has
// just set, such as the checked kind and the visible link rows. `isVisibleTo` is used where a
// row's own state matters, as `isVisible` is false for every child while the dialog is not on
// screen.
void TDlgWiedervorlage::UpdateControls() {
    db::Table& t = task();
    const int art = field("Art");
    const bool link = field("LinkTable") > 0;
    // In view mode the checked kind alone stays enabled, so it is shown clearly and the others
    // cannot be clicked. In an edit, an event also needs a link, and an offer follow-up cannot
    // change into another kind.
    ButtonAufgabe->setEnabled(ButtonAufgabe->isChecked() || bearbeiten_);
    ButtonEreignis->setEnabled(ButtonEreignis->isChecked() ||
                               (bearbeiten_ && link && !nachfassAufgabe_));
    ButtonWiedervorlage->setEnabled(ButtonWiedervorlage->isChecked() ||
                                    (bearbeiten_ && !nachfassAufgabe_));
    ButtonTimer->setEnabled(bearbeiten_);
    // Stepping is for viewing only, as moving on would have to end the edit first; `schritt` tests
    // the same two conditions for the keys.
    const bool schritte = !bearbeiten_ && liste_;
    ButtonPrior->setVisible(schritte);
    ButtonNext->setVisible(schritte);
    ButtonLink->setVisible(navigation_ && schritte && EditLink->isVisibleTo(this));
    ButtonConnect->setVisible(navigation_ && schritte && EditLink2->isVisibleTo(this));
    SetDateiAblageButton();
    ButtonEdit->setVisible(!bearbeiten_);
    ButtonClose->setVisible(!bearbeiten_);
    ButtonSpeichern->setVisible(bearbeiten_);
    ButtonAbbrechen->setVisible(bearbeiten_);
    const int statusGruppe = StatusGruppeOf(field("Status"));
    // Completing needs a saved task in status group 2 that does not repeat. A new record is left
    // out, since there is nothing stored yet to complete.
    ButtonErledigt->setVisible(bearbeiten_ && t.state() != db::State::Insert && art > 0 &&
                               statusGruppe == 2 && t.fieldByName("Intervall").isNull());
    ButtonGruppe->setVisible(bearbeiten_ && art > 0 && hooks_.hatGruppen && hooks_.hatGruppen());
    for (QLineEdit* e : {EditDeadline, EditDatum, EditIntervall, EditDauerSoll, EditDauerIst})
        e->setReadOnly(!bearbeiten_);
    // Stricter than the loop above, so it must come after it: minutes that the system computes
    // stay read-only during an edit too. `toBuffer` uses this state to decide whether to write
    // them.
    EditDauerSoll->setReadOnly(!bearbeiten_ || !CheckBoxBerechnen->isEnabled());
    EditDauerIst->setReadOnly(!bearbeiten_ || !CheckBoxBerechnen->isEnabled());
    MemoNotizen->setReadOnly(!bearbeiten_);
    switch (EditorStatusFarbe(bearbeiten_, statusGruppe, date("Datum"), date("Deadline"),
                              core::Clock::today())) {
        case StatusFarbe::Neutral:
            // This replaces the style sheet without a background, so the colour of a task shown
            // earlier disappears.
            StaticTextStatus->setStyleSheet(QStringLiteral("color:black;"));
            break;
        case StatusFarbe::Vorbereitung:
            paint(StaticTextStatus, QStringLiteral("fuchsia"), QStringLiteral("white"));
            break;
        case StatusFarbe::Ueberfaellig:
            paint(StaticTextStatus, QStringLiteral("red"), QStringLiteral("white"));
            break;
        case StatusFarbe::Zukunft:
            paint(StaticTextStatus, QStringLiteral("lime"), QStringLiteral("black"));
            break;
        case StatusFarbe::Heute:
            paint(StaticTextStatus, QStringLiteral("yellow"), QStringLiteral("black"));
            break;
    }
}

// Copies text, dates, employee and minutes into the record buffer without posting. The remaining
// entries are written by their own handlers or by `Speichern`. The cursor must be in edit or
// insert state.
void TDlgWiedervorlage::toBuffer() {
    db::Table& t = task();
    t.fieldByName("Beschreibung").setValue(MemoNotizen->toPlainText());
    auto setDate = [&t](const char* name, const std::optional<QDate>& d) {
        if (d)
            t.fieldByName(name).setValue(*d);
        else
            t.fieldByName(name).clear();
    };
    setDate("Datum", datum_);
    setDate("Deadline", deadline_);
    // The choice is hidden for a group, and a hidden one is not written, so the group's employee
    // is kept as stored.
    if (ComboBoxBenutzer->isVisibleTo(this)) {
        const QVariant b = ComboBoxBenutzer->currentData();
        if (b.isValid())
            t.fieldByName("BenutzerID").setValue(b.toInt());
        else
            t.fieldByName("BenutzerID").clear();
    }
    auto setMinutes = [&t](const char* name, QLineEdit* e) {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        // " 45 " is stored as 45; an empty field or a text such as "abc" is no number and clears
        // the minutes rather than storing 0.
        if (ok)
            t.fieldByName(name).setValue(n);
        else
            t.fieldByName(name).clear();
    };
    // One test serves both fields because `UpdateControls` sets their read-only states alike.
    if (!EditDauerSoll->isReadOnly()) {
        setMinutes("DauerSoll", EditDauerSoll);
        setMinutes("DauerIst", EditDauerIst);
    }
}

void TDlgWiedervorlage::setArt(int art) {
    if (!bearbeiten_) {
        // The click has already moved the check mark to another kind; loading the record again
        // puts it back.
        ShowAufgabe();
        return;
    }
    // Saves the entries from the reload below, which fills the controls from the record.
    toBuffer();
    db::Table& t = task();
    t.fieldByName("Art").setValue(art);
    // Events and resubmissions get today's date and the logged-in employee when these are missing;
    // existing values are kept. The date is set in the member and in the record, so both agree
    // before the reload.
    if (art != 1 && art != 4) {
        if (!datum_) {
            datum_ = core::Clock::today();
            t.fieldByName("Datum").setValue(*datum_);
        }
        if (t.fieldByName("BenutzerID").isNull())
            t.fieldByName("BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    }
    geaendert_ = true;
    ShowAufgabe();
    // `ShowAufgabe` treats an event like a task and aims the calendar at the deadline; for a newly
    // chosen event it is turned to the date of occurrence, and the text is next to be typed.
    if (art == 2) {
        kalenderZiel(false);
        MemoNotizen->setFocus();
    }
}

void TDlgWiedervorlage::kalenderZiel(bool zielDeadline) {
    (zielDeadline ? ButtonDeadline : ButtonDatum)->setChecked(true);
    const std::optional<QDate>& d = zielDeadline ? deadline_ : datum_;
    // Without a date the calendar only points to today. Selecting it in code does not emit
    // `clicked`, so the task still has no date until the user picks one.
    Calendar->setSelectedDate(d.value_or(core::Clock::today()));
}

// Reads a date field into its member and writes the result back in the standard form. Just leaving
// a field changes nothing: the new date is compared with the former one, so `geaendert_` is set
// only for a different date. View mode and loading are left out.
void TDlgWiedervorlage::datumUebernehmen(QLineEdit* edit, int step) {
    if (!bearbeiten_ || laden_)
        return;
    const bool zielDeadline = edit == EditDeadline;
    std::optional<QDate>& ziel = zielDeadline ? deadline_ : datum_;
    const std::optional<QDate> vorher = ziel;
    ziel = EditorDatum(edit->text(), field("Art"), step);
    const QString text = dateText(ziel);
    if (edit->text() != text)
        edit->setText(text);
    (zielDeadline ? ButtonDelDeadline : ButtonDelDatum)->setEnabled(ziel.has_value());
    if (ziel != vorher)
        changed();
}

// Checks, writes and posts the edit; true means the record is stored. With `offenLassen` the
// dialog neither closes nor changes its mode, which is then up to the caller, as in
// `FrageSpeichern` and `erledigt`.
bool TDlgWiedervorlage::Speichern(bool offenLassen) {
    if (!bearbeiten_)
        return false;
    // Saving with F2 leaves the focus in the field, so `editingFinished` may not have come yet;
    // without these calls a date just typed would be missed.
    datumUebernehmen(EditDeadline, 0);
    datumUebernehmen(EditDatum, 0);
    db::Table& t = task();
    const int art = field("Art");
    EditorEntry e;
    e.art = art;
    e.status = field("Status");
    e.datum = datum_;
    e.deadline = deadline_;
    e.beschreibungLeer = MemoNotizen->toPlainText().trimmed().isEmpty();
    e.hatBenutzer = ComboBoxBenutzer->currentData().isValid();
    e.gruppeId = field("GruppeID");
    e.hatLink = field("LinkTable") > 0;
    e.linkBehalten = CheckBoxLink->isChecked();
    e.aktivieren = CheckBoxAktivieren->isChecked();
    e.aktivierenSichtbar = CheckBoxAktivieren->isVisibleTo(this);
    e.stoppuhr = ButtonTimer->isChecked();
    e.intervallText = EditIntervall->isVisibleTo(this) ? EditIntervall->text() : QString();
    // The check works on a copy of the entries before anything is written, so a refusal leaves the
    // record buffer as it was. `focus` is the object name of the field to correct and may be
    // empty.
    if (const std::optional<SaveRefusal> r = EditorSaveCheck(e)) {
        ui::showError(r->text);
        if (QWidget* w = r->focus.isEmpty() ? nullptr : findChild<QWidget*>(r->focus))
            w->setFocus();
        return false;
    }
    const bool neu = t.state() == db::State::Insert;
    toBuffer();
    if (EditorAktiviert(e))
        t.fieldByName("Status").setValue(10);
    // A value of 2 is left alone; the box can only switch between 0 and 1.
    if (CheckBoxBerechnen->isEnabled() && field("Berechnen") < 2)
        t.fieldByName("Berechnen").setValue(CheckBoxBerechnen->isChecked() ? 1 : 0);
    // The wish to drop the link is carried out here. A new task has no stored link to lose and is
    // not asked about. After a No the box is ticked again and the save goes on with the link kept.
    if (CheckBoxLink->isVisibleTo(this) && !CheckBoxLink->isChecked()) {
        if (neu || warnungJa(QStringLiteral("Sind Sie sicher, dass Sie die Verknüpfung "
                                            "entfernen möchten?"))) {
            // The link fields are reset together, so no part of the old link remains beside an
            // empty `LinkTable`.
            t.fieldByName("LinkTable").clear();
            t.fieldByName("LinkID").setValue(-1);
            t.fieldByName("LinkIDa").setValue(QStringLiteral("X"));
            t.fieldByName("LinkGruppeID").setValue(-1);
            t.fieldByName("LinkBarcode").setValue(-1);
        } else {
            CheckBoxLink->setChecked(true);
        }
    }
    if (CheckBoxLink2->isVisibleTo(this) && !CheckBoxLink2->isChecked()) {
        if (neu || warnungJa(QStringLiteral("Sind Sie sicher, dass Sie die Verweis entfernen "
                                            "möchten?"))) {
            t.fieldByName("BelegGruppeID").clear();
            t.fieldByName("BelegID").clear();
        } else {
            CheckBoxLink2->setChecked(true);
        }
    }
    const std::optional<int> intervall =
        EditorIntervall(e.intervallText, RadioButton2->isChecked(), art);
    if (intervall)
        t.fieldByName("Intervall").setValue(*intervall);
    else
        t.fieldByName("Intervall").clear();
    try {
        t.post();
    } catch (const db::Aborted&) {
        return false;
    } catch (const std::exception& ex) {
        ui::showError(QString::fromUtf8(ex.what()));
        return false;
    }
    geaendert_ = false;
    // Opened for editing, the dialog closes with Ok; opened as a view, it goes back to viewing and
    // loads the stored record, including what the post itself changed.
    if (schliessenNachSpeichern_ && !offenLassen) {
        setModalResult(ui::DialogResult::Ok);
        return true;
    }
    if (!offenLassen) {
        bearbeiten_ = false;
        ShowAufgabe();
    }
    return true;
}

// Tells whether the dialog may leave the record. True also means that no edit is pending on the
// cursor; false means that the user wants to go on or that the save failed.
bool TDlgWiedervorlage::FrageSpeichern() {
    db::Table& t = task();
    if (t.state() != db::State::Edit && t.state() != db::State::Insert)
        return true;
    if (!geaendert_) {
        // An edit without changes is cancelled without a question; otherwise the data module's
        // cursor would stay in edit state after the dialog has closed.
        t.cancel();
        return true;
    }
    switch (ui::askYesNoCancel(FrageSpeichernText(t.state() == db::State::Insert, field("Art")))) {
        case ui::DialogResult::Yes:
            // Saved with `offenLassen`, because the caller is already closing or changing the mode
            // and a second modal result must not come from here.
            return Speichern(true);
        case ui::DialogResult::No:
            t.cancel();
            geaendert_ = false;
            return true;
        default:
            return false;
    }
}

// A dialog opened for editing closes, and the question about unsaved changes is left to
// `canClose`. One opened as a view asks here and, unless the user wants to go on, returns to
// viewing.
void TDlgWiedervorlage::abbrechen() {
    if (schliessenNachSpeichern_) {
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    if (FrageSpeichern()) {
        bearbeiten_ = false;
        ShowAufgabe();
    }
}

void TDlgWiedervorlage::erledigt() {
    const int id = field("ID");
    // The task is stored first, as the hook is called without a record and so depends on the
    // cursor. Posting may move the cursor, so the state and the `ID` are compared before another
    // task could be completed by mistake.
    if (!Speichern(true) || task().state() != db::State::Browse || field("ID") != id)
        return;
    try {
        if (hooks_.erledigen)
            hooks_.erledigen();
    } catch (const std::exception& ex) {
        core::ReportError(QStringLiteral("AufgabeBuchen"), QStringLiteral("Benutzer"),
                          QString::fromUtf8(ex.what()));
        return;
    }
    if (schliessenNachSpeichern_) {
        setModalResult(ui::DialogResult::Ok);
        return;
    }
    bearbeiten_ = false;
    ShowAufgabe();
}

// The button needs the switch and both hooks. `ButtonDateiAblageClick` relies on this: a visible
// button means that `hooks_.ablage` can be called.
void TDlgWiedervorlage::SetDateiAblageButton() {
    const bool ablage = core::switches().DateiAblageAktiv && hooks_.dateien && hooks_.ablage;
    ButtonDateiAblage->setVisible(ablage);
    if (!ablage)
        return;
    db::Table& t = task();
    // A new record is not looked up for files, since it is not stored yet.
    const bool files =
        t.isOpen() && !t.isEmpty() && t.state() != db::State::Insert && hooks_.dateien(t);
    ButtonDateiAblage->setProperty("imageIndex", files ? 78 : 77);
    ButtonDateiAblage->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TDlgWiedervorlage::ButtonDateiAblageClick() {
    if (!ButtonDateiAblage->isVisible())
        return;
    if (task().state() == db::State::Insert) {
        // Saved without closing; the dialog goes on in browse mode.
        const bool schliessen = schliessenNachSpeichern_;
        schliessenNachSpeichern_ = false;
        if (!Speichern()) {
            // The save was refused or failed, so the former behaviour is restored and a later
            // successful save closes the dialog again.
            schliessenNachSpeichern_ = schliessen;
            return;
        }
    }
    if (task().isEmpty() || task().state() == db::State::Insert)
        return;
    hooks_.ablage(this);
    // Files may have been added or removed meanwhile, so the mark on the button is determined
    // again.
    SetDateiAblageButton();
}

// Moves the caller's list and shows the task it then stands on: -1 and 1 are one row back and
// forward, -2 and 2 the first and last row. Nothing happens without a list or during an edit.
void TDlgWiedervorlage::schritt(int wie) {
    if (!liste_ || bearbeiten_)
        return;
    db::Table& l = *liste_;
    // If the list no longer stands on the task shown, its current row is itself the next one to
    // show. With 12 shown and the list on 12, a step moves it; with the list already on 15, 15 is
    // shown without a move, so no row is skipped.
    const bool aufGezeigtem = !l.isEmpty() && l.fieldByName("ID").asInteger() == gezeigt_;
    const char* action = wie == -1   ? "ButtonPrior"
                         : wie == 1  ? "ButtonNext"
                         : wie == -2 ? "First"
                                     : "Last";
    try {
        if (wie == -2)
            l.first();
        else if (wie == 2)
            l.last();
        else if (aufGezeigtem) {
            // At either end of the list the dialog stays on the task shown.
            if (!(wie > 0 ? l.next() : l.prior()))
                return;
        }
    } catch (const std::exception& ex) {
        core::ReportError(QStringLiteral("DlgWiedervorlage"), QString::fromLatin1(action),
                          QString::fromUtf8(ex.what()));
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    ShowListenZeile(action);
}

// Brings the task cursor to the list's row by `ID`. An empty list, or a task the cursor cannot
// find, closes the dialog, as there would be no matching record to show. `liste_` must be set.
void TDlgWiedervorlage::ShowListenZeile(const char* action) {
    db::Table& l = *liste_;
    if (l.isEmpty()) {
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    const int id = l.fieldByName("ID").asInteger();
    if (!task().locate(QStringLiteral("ID"), {id})) {
        core::ReportError(QStringLiteral("DlgWiedervorlage"), QString::fromLatin1(action),
                          QStringLiteral("Aufgabe nicht gefunden!"));
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    ShowAufgabe();
}

// Replaces the selection by itself between the two marks and selects the result, marks included,
// so a second format can be put around it. With "abc" selected at position 5, Ctrl+B gives
// "{B}abc{b}" and selects positions 5 to 14.
void TDlgWiedervorlage::memoKlammer(const QString& auf, const QString& zu) {
    QTextCursor c = MemoNotizen->textCursor();
    const int start = c.selectionStart();
    const QString text = auf + c.selectedText() + zu;
    c.insertText(text);
    c.setPosition(start);
    c.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
    MemoNotizen->setTextCursor(c);
}

void TDlgWiedervorlage::memoLink(QChar kind) {
    QTextCursor c = MemoNotizen->textCursor();
    // With "Text" selected and kind B the result is "{@}B;; Text"; without a selection only the
    // prefix is inserted.
    c.insertText(QStringLiteral("{@}") + kind + QStringLiteral(";; ") + c.selectedText());
    MemoNotizen->setTextCursor(c);
}

bool TDlgWiedervorlage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    // False leaves the key to the memo, so its usual shortcuts such as Ctrl+C go on working, in
    // view mode as well.
    if (watched == MemoNotizen && key.modifiers() == Qt::ControlModifier) {
        if (!bearbeiten_)
            return false;
        switch (key.key()) {
            case Qt::Key_B:
                memoKlammer(QStringLiteral("{B}"), QStringLiteral("{b}"));
                return true;
            case Qt::Key_K:
                memoKlammer(QStringLiteral("{I}"), QStringLiteral("{i}"));
                return true;
            case Qt::Key_U:
                memoKlammer(QStringLiteral("{U}"), QStringLiteral("{u}"));
                return true;
            case Qt::Key_L:
                memoLink(u'B');
                return true;
            case Qt::Key_R:
                memoLink(u'R');
                return true;
            default:
                return false;
        }
    }
    if ((watched == EditDeadline || watched == EditDatum) && bearbeiten_ &&
        (key.text() == u"+" || key.text() == u"-")) {
        datumUebernehmen(static_cast<QLineEdit*>(watched), key.text() == u"+" ? 1 : -1);
        return true;
    }
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
        // Goes through the button's own handler with its checks for view mode and events; `click`
        // does nothing while the button is disabled.
        if (watched == EditLink) {
            ButtonDelLink->click();
            return true;
        }
        if (watched == EditLink2) {
            ButtonDelLink2->click();
            return true;
        }
        if (watched == EditGruppe) {
            ButtonDelGruppe->click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TDlgWiedervorlage::telefonWahl() {
    db::Table& t = *dm_.TAufgaben;
    if (!hooks_.telefonWahl || !t.isOpen() || t.isEmpty())
        return;
    const auto wert = [&t](const char* name) { return t.fieldByName(name).asInteger(); };
    DialLink link;
    // Passed separately, so the receiver can tell a null `LinkID` from a stored number.
    link.hatLinkId = !t.fieldByName("LinkID").isNull();
    link.linkTable = wert("LinkTable");
    link.linkId = wert("LinkID");
    link.linkGruppeId = wert("LinkGruppeID");
    link.belegGruppeId = wert("BelegGruppeID");
    link.belegId = wert("BelegID");
    hooks_.telefonWahl(link);
}

bool TDlgWiedervorlage::formKeyDown(QKeyEvent& event) {
    // Keys of the number pad carry this modifier; without masking it, Alt with Home or Page Up
    // from there would not match.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier) {
        QPushButton* kind = nullptr;
        switch (event.key()) {
            case Qt::Key_A:
                kind = ButtonAufgabe;
                break;
            case Qt::Key_E:
                kind = ButtonEreignis;
                break;
            case Qt::Key_W:
                kind = ButtonWiedervorlage;
                break;
            case Qt::Key_PageUp:
                schritt(-1);
                return true;
            case Qt::Key_PageDown:
                schritt(1);
                return true;
            case Qt::Key_Home:
                schritt(-2);
                return true;
            case Qt::Key_End:
                schritt(2);
                return true;
            case Qt::Key_D:
                telefonWahl();
                return true;
            default:
                return false;
        }
        // `click` alone runs the handler that changes the kind; a button already checked is passed
        // over, so the task is not reloaded for nothing. The key counts as handled even when no
        // change is possible.
        if (bearbeiten_ && kind->isVisible() && kind->isEnabled() && !kind->isChecked()) {
            kind->setChecked(true);
            kind->click();
        }
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            if (bearbeiten_)
                Speichern();
            return true;
        case Qt::Key_F8:
            if (!bearbeiten_)
                ButtonEdit->click();
            return true;
        case Qt::Key_Escape:
            // In an edit the first Escape goes through `abbrechen` with its handling of unsaved
            // changes; in view mode it simply closes.
            if (bearbeiten_)
                abbrechen();
            else
                setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

}  // namespace vx::calendar::tasks
