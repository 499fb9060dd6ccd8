/*
 * Builds the period dialog in code and runs it on request. installPeriodDialog registers a handler
 * that presets the year, constructs the dialog from the shared PeriodFields, lets SetMode choose
 * the visible controls and runs it modally. ButtonOKClick checks the visible fields and only then
 * writes the period back, so a cancelled dialog leaves the months untouched. The number lists and
 * the check box are not part of PeriodFields; the handler reads them from the dialog after OK.
 */
#include "batch/forms/TDlgJahrMonat.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vx::batch {

namespace {

constexpr int kHelpCode = 86600;

// The parent owns the widget. The requires test lets the same helper build widgets that have no
// setText.
template <class W>
W* make(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (requires { w->setText(text); })
        if (!text.isEmpty())
            w->setText(text);
    return w;
}

// The limits go in before the value, so that the value is set against the final range.
ui::TSpinEditPlus* makeSpin(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = make<ui::TSpinEditPlus>(parent, name);
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setMaxLength(4);
    s->setValue(value);
    return s;
}

}  // namespace

// One set of hooks for the whole program, created at the first call; the reference lets callers
// fill it in.
PeriodDialogHooks& periodDialogHooks() {
    static PeriodDialogHooks hooks;
    return hooks;
}

// The fields are read here for the starting values and kept by reference for OK, so they must
// outlive the dialog.
TDlgJahrMonat::TDlgJahrMonat(PeriodFields& fields, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgJahrMonat"), parent), fields_(fields) {
    setWindowTitle(QStringLiteral(" Zeitraum"));
    setHelpCode(kHelpCode);
    setKeyPreview(true);

    EditJahr = makeSpin(this, "EditJahr", 0, 3000, fields.PeriodeJahr);
    EditMonatVon = makeSpin(this, "EditMonatVon", 1, 12, fields.PeriodeMonatVon);
    EditMonatBis = makeSpin(this, "EditMonatBis", 1, 12, fields.PeriodeMonatBis);
    LabelJahr = make<QLabel>(this, "LabelJahr", QStringLiteral("Jahr"));
    LabelMonat = make<QLabel>(this, "LabelMonat", QStringLiteral("Monat"));
    LabelBis = make<QLabel>(this, "LabelBis", QStringLiteral("bis"));
    LabelMandant = make<QLabel>(this, "LabelMandant", QStringLiteral("Mandant"));
    const QString several = QStringLiteral("Mehrere Nummern durch Semikolon trennen");
    EditMitarbeiter = make<QLineEdit>(this, "EditMitarbeiter");
    EditMitarbeiter->setToolTip(several);
    EditMitarbeiterVorjahr = make<QLineEdit>(this, "EditMitarbeiterVorjahr");
    EditMitarbeiterVorjahr->setToolTip(several);
    ButtonVertreter = make<QPushButton>(this, "ButtonVertreter", QStringLiteral("Vertreter"));
    ButtonVertreterVorjahr =
        make<QPushButton>(this, "ButtonVertreterVorjahr", QStringLiteral("Vertreter Vorjahr"));
    const QString choose = QStringLiteral("Adresse auswählen");
    SpeedButtonVertreter = make<QToolButton>(this, "SpeedButtonVertreter", QStringLiteral("…"));
    SpeedButtonVertreter->setToolTip(choose);
    SpeedButtonVertreterVorjahr =
        make<QToolButton>(this, "SpeedButtonVertreterVorjahr", QStringLiteral("…"));
    SpeedButtonVertreterVorjahr->setToolTip(choose);
    CheckBox1 = make<QCheckBox>(this, "CheckBox1");
    ButtonOK = make<QPushButton>(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = make<QPushButton>(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    for (QPushButton* b : {ButtonVertreter, ButtonVertreterVorjahr, ButtonAbbrechen})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelJahr, 0, 0);
    grid->addWidget(EditJahr, 0, 1);
    grid->addWidget(LabelMonat, 1, 0);
    grid->addWidget(EditMonatVon, 1, 1);
    grid->addWidget(LabelBis, 1, 2);
    grid->addWidget(EditMonatBis, 1, 3);
    // This label and the next button share one cell. SetMode's table never shows both: the label
    // is for mode 5, where the button is hidden.
    grid->addWidget(LabelMandant, 2, 0);
    grid->addWidget(ButtonVertreter, 2, 0);
    grid->addWidget(EditMitarbeiter, 2, 1, 1, 2);
    grid->addWidget(SpeedButtonVertreter, 2, 3);
    grid->addWidget(ButtonVertreterVorjahr, 3, 0);
    grid->addWidget(EditMitarbeiterVorjahr, 3, 1, 1, 2);
    grid->addWidget(SpeedButtonVertreterVorjahr, 3, 3);
    grid->addWidget(CheckBox1, 4, 0, 1, 4);
    grid->addWidget(ButtonOK, 5, 2);
    grid->addWidget(ButtonAbbrechen, 5, 3);
    // The layout holds the window at its size hint, so it shrinks when SetMode hides controls.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, &TDlgJahrMonat::ButtonOKClick);
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(SpeedButtonVertreter, &QToolButton::clicked, this,
                           &TDlgJahrMonat::SpeedButtonVertreterClick);
    vx::ui::connectGuarded(ButtonVertreter, &QPushButton::clicked, this,
                           &TDlgJahrMonat::SpeedButtonVertreterClick);
    vx::ui::connectGuarded(SpeedButtonVertreterVorjahr, &QToolButton::clicked, this,
                           &TDlgJahrMonat::SpeedButtonVertreterVorjahrClick);
    vx::ui::connectGuarded(ButtonVertreterVorjahr, &QPushButton::clicked, this,
                           &TDlgJahrMonat::SpeedButtonVertreterVorjahrClick);
}

// Visibility set here also decides what ButtonOKClick demands, because that method checks only
// fields that are shown.
void TDlgJahrMonat::SetMode(quint8 mode) {
    mode_ = mode;
    // Mode 7 and numbers outside 1 to 9 leave caption and controls as they are; mode_ is stored
    // all the same.
    if (mode < 1 || mode > 9 || mode == 7)
        return;
    struct Row {
        const char* caption;  // nullptr: unchanged
        bool year, month, range, firstNumber, secondNumber, repButtons, speedButtons, check;
    };
    // Modes 1 to 9 (7 unused).
    static const Row rows[] = {
        {" Umsatz-Statistik", true, true, false, true, true, true, true, true},
        {" Vertreter ändern", false, false, false, true, true, true, true, false},
        {" Mitarbeiter-Zeiten", true, true, false, false, false, false, false, false},
        {nullptr, true, false, false, false, false, false, false, false},
        {" Leistungs-Abrechnung", true, true, false, true, false, false, false, false},
        {" Artikel Umsatzstatistik", true, true, true, false, false, false, false, false},
        {nullptr, true, true, true, true, true, true, true, true},
        {nullptr, true, true, false, false, false, false, false, false},
        {nullptr, true, true, true, false, false, false, false, false},
    };
    // Mode 1 is rows[0] and mode 5 is rows[4]; the row for 7 is never read but keeps 8 and 9 at
    // the right index.
    const Row& r = rows[mode - 1];
    if (r.caption)
        setWindowTitle(QString::fromUtf8(r.caption));
    EditJahr->setVisible(r.year);
    LabelJahr->setVisible(r.year);
    EditMonatVon->setVisible(r.month);
    LabelMonat->setVisible(r.month);
    EditMonatBis->setVisible(r.range);
    LabelBis->setVisible(r.range);
    EditMitarbeiter->setVisible(r.firstNumber);
    EditMitarbeiterVorjahr->setVisible(r.secondNumber);
    ButtonVertreter->setVisible(r.repButtons);
    ButtonVertreterVorjahr->setVisible(r.repButtons);
    SpeedButtonVertreter->setVisible(r.speedButtons);
    SpeedButtonVertreterVorjahr->setVisible(r.speedButtons);
    CheckBox1->setVisible(r.check);
    LabelMandant->setVisible(mode == 5);
    if (mode == 1)
        CheckBox1->setText(QStringLiteral("Warengruppen ohne Umsatz ausblenden"));
    if (mode == 5)
        EditMitarbeiter->setFixedWidth(EditMonatVon->sizeHint().width());
}

QString TDlgJahrMonat::mitarbeiter() const {
    return EditMitarbeiter->text();
}

QString TDlgJahrMonat::mitarbeiterVorjahr() const {
    return EditMitarbeiterVorjahr->text();
}

bool TDlgJahrMonat::checked() const {
    return CheckBox1->isChecked();
}

// isVisibleTo answers as if the dialog were on screen, so it goes by SetMode's choice even before
// the window is shown.
bool TDlgJahrMonat::shown(const QWidget* w) const {
    return w->isVisibleTo(this);
}

// No modal result is set, so the dialog stays open with the focus on the field to correct.
void TDlgJahrMonat::refuse(const QString& text, QWidget* field) {
    ui::showInformation(text);
    field->setFocus();
}

void TDlgJahrMonat::ButtonOKClick() {
    // A hidden year (the change of representatives) asks nothing of it.
    if (shown(EditJahr) && EditJahr->value() < 1980)
        return refuse(QStringLiteral("Ungültiges Jahr!"), EditJahr);
    // A range from 5 to 3 is refused, while 5 to 5 is a period of one month.
    if (shown(EditMonatBis) && EditMonatBis->value() < EditMonatVon->value())
        return refuse(QStringLiteral("Ungültiger Zeitraum"), EditMonatBis);
    // Only a blank text is refused; the numbers themselves are not checked, and
    // EditMitarbeiterVorjahr may stay empty.
    if (shown(EditMitarbeiter) && EditMitarbeiter->text().trimmed().isEmpty())
        return refuse(mode_ == 5
                          ? QStringLiteral("Geben Sie eine Mandantennummer ein!")
                          : QStringLiteral("Geben Sie mindestens eine Mitarbeiternummer an!"),
                      EditMitarbeiter);
    // From here on nothing can refuse, so the three fields change together or not at all. Hidden
    // controls are written too, with the value they hold; the spin limits, 3000 at most, fit into
    // qint16.
    fields_.PeriodeJahr = qint16(EditJahr->value());
    fields_.PeriodeMonatVon = qint16(EditMonatVon->value());
    fields_.PeriodeMonatBis = qint16(EditMonatBis->value());
    setModalResult(ui::DialogResult::Ok);
}

// Adds the chosen number at the end after a semicolon: "12" and 7 become "12;7". An unset hook or
// a result of 0 or less leaves the text alone.
void TDlgJahrMonat::appendNumber(QLineEdit* field) {
    const auto& choose = periodDialogHooks().chooseEmployee;
    if (!choose)
        return;
    const int number = choose();
    if (number <= 0)
        return;
    QString text = field->text();
    if (!text.isEmpty())
        text += QLatin1Char(';');
    field->setText(text + QString::number(number));
}

void TDlgJahrMonat::SpeedButtonVertreterClick() {
    appendNumber(EditMitarbeiter);
}

void TDlgJahrMonat::SpeedButtonVertreterVorjahrClick() {
    appendNumber(EditMitarbeiterVorjahr);
}

// Returns true for a key that is used up here. Enter runs the OK checks and Escape cancels,
// whichever control has the focus.
bool TDlgJahrMonat::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        ButtonOKClick();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    // The lookup key works only without modifiers and only in the two number fields; otherwise the
    // result is false.
    if (event.key() == periodDialogHooks().lookupKey && event.modifiers() == Qt::NoModifier) {
        if (focusWidget() == EditMitarbeiter) {
            SpeedButtonVertreterClick();
            return true;
        }
        if (focusWidget() == EditMitarbeiterVorjahr) {
            SpeedButtonVertreterVorjahrClick();
            return true;
        }
    }
    return false;
}

// The handler keeps a reference to the fields, so they must live as long as it stays installed.
void installPeriodDialog(PeriodFields& fields) {
    ui::setPeriodDialog([&fields](const ui::PeriodRequest& request) -> std::optional<ui::Period> {
        // The year has to be set before the dialog is made, because the constructor reads it. It
        // stays in the fields even if the dialog is cancelled.
        if (request.year)
            fields.PeriodeJahr = qint16(*request.year);
        TDlgJahrMonat dialog(fields);
        // Set before SetMode, which replaces it in modes that bring a caption of their own; it
        // lasts in modes 4, 8 and 9.
        if (!request.caption.isEmpty())
            dialog.setWindowTitle(request.caption);
        dialog.SetMode(quint8(request.mode));
        if (ui::runModal(dialog) != ui::DialogResult::Ok)
            return std::nullopt;
        return ui::Period{fields.PeriodeJahr,   fields.PeriodeMonatVon,      fields.PeriodeMonatBis,
                          dialog.mitarbeiter(), dialog.mitarbeiterVorjahr(), dialog.checked()};
    });
}

}  // namespace vx::batch
