/*
 * Builds the cancellation dialog, fills in its wording by mode and checks the input before it
 * closes. The mode has to be set before the dialog is shown, because formShow reports a dialog
 * still at -1. The date text is read into StornoDatum when the field is left and once more on OK,
 * while eventFilter offers the field's events to the date keys first. The OK button and F2 both
 * end in ButtonOKClick, which sets the modal result only after the date checks have passed. The
 * remaining inputs are not copied anywhere; they stay in the public widgets.
 */
#include "accounting/payments/forms/TDlgGebuehren.h"

#include "accounting/forms/EingabeHilfen.h"
#include "accounting/payments/EingabePruefungen.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace p = vx::accounting::payments;

TDlgGebuehren::TDlgGebuehren(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgGebuehren"), parent) {
    setHelpCode(85300);
    setKeyPreview(true);
    const auto box = [this](QWidget* parent, const QString& text, const char* name) {
        auto* b = new QCheckBox(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    GroupBoxFibu = new QGroupBox(QStringLiteral(" Stornoangaben für Fibu "), this);
    GroupBoxFibu->setObjectName(QStringLiteral("GroupBoxFibu"));
    EditDatum = new QLineEdit(GroupBoxFibu);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->setAccessibleName(QStringLiteral("Datum"));
    // Events for the date field pass through eventFilter before the edit itself gets them.
    EditDatum->installEventFilter(this);
    MemoKommentar = new QPlainTextEdit(GroupBoxFibu);
    MemoKommentar->setObjectName(QStringLiteral("MemoKommentar"));
    MemoKommentar->setAccessibleName(QStringLiteral("Kommentar"));
    // Tab leaves the comment instead of inserting a tab character, so the keyboard can reach the
    // fields below.
    MemoKommentar->setTabChangesFocus(true);
    auto* fibu = new QGridLayout(GroupBoxFibu);
    fibu->addWidget(new QLabel(QStringLiteral("Datum"), GroupBoxFibu), 0, 0);
    fibu->addWidget(EditDatum, 0, 1);
    fibu->addWidget(new QLabel(QStringLiteral("Kommentar"), GroupBoxFibu), 1, 0, Qt::AlignTop);
    fibu->addWidget(MemoKommentar, 1, 1);

    GroupBoxOP = new QGroupBox(
        QStringLiteral(" Offene Posten, mit denen der Bankeinzug verrechnet wurde "), this);
    GroupBoxOP->setObjectName(QStringLiteral("GroupBoxOP"));
    LabelGebuehren = new QLabel(QStringLiteral("Rücklastschriftgebühren"), GroupBoxOP);
    EditGebuehren = new QLineEdit(GroupBoxOP);
    EditGebuehren->setObjectName(QStringLiteral("EditGebuehren"));
    // Six characters at most, decimal separator included: "123,45" just fits.
    EditGebuehren->setMaxLength(6);
    LabelGebuehren->setBuddy(EditGebuehren);
    CheckBoxBankeinzug = box(GroupBoxOP, QStringLiteral("Keinen weiteren Bankeinzug durchführen"),
                             "CheckBoxBankeinzug");
    CheckBoxSkonto = box(GroupBoxOP, QStringLiteral("Kein Skonto mehr gewähren"), "CheckBoxSkonto");
    auto* op = new QGridLayout(GroupBoxOP);
    op->addWidget(LabelGebuehren, 0, 0);
    op->addWidget(EditGebuehren, 0, 1);
    op->addWidget(new QLabel(QStringLiteral("(werden dem ersten OP zugerechnet)"), GroupBoxOP), 0,
                  2);
    op->addWidget(CheckBoxBankeinzug, 1, 0, 1, 3);
    op->addWidget(CheckBoxSkonto, 2, 0, 1, 3);

    GroupBoxAdresse = new QGroupBox(QStringLiteral(" Aktuelle Einstellungen der Adresse "), this);
    GroupBoxAdresse->setObjectName(QStringLiteral("GroupBoxAdresse"));
    CheckBoxRatenzahler =
        box(GroupBoxAdresse, QStringLiteral("Ratenzahler, Rate automatisch abbuchen"),
            "CheckBoxRatenzahler");
    CheckBoxLastschriftSperre =
        box(GroupBoxAdresse, QStringLiteral("Lastschriften-Sperre"), "CheckBoxLastschriftSperre");
    CheckBoxLiefersperre =
        box(GroupBoxAdresse, QStringLiteral("Liefer-Sperre"), "CheckBoxLiefersperre");
    auto* adresse = new QVBoxLayout(GroupBoxAdresse);
    for (QCheckBox* b : {CheckBoxRatenzahler, CheckBoxLastschriftSperre, CheckBoxLiefersperre})
        adresse->addWidget(b);

    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("OK"), QStringLiteral("ButtonOK"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    ButtonOK->setDefault(true);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    // Runs on every change of the text, whether typed or set by the program. Until the first
    // change the button keeps its initial state, because the check is not run here. formKeyDown
    // asks for the same enabled state, so F2 follows this check too.
    connect(EditGebuehren, &QLineEdit::textChanged, this,
            [this](const QString& text) { ButtonOK->setEnabled(p::GebuehrenOkErlaubt(text)); });
    connect(EditDatum, &QLineEdit::editingFinished, this, [this] { EditDatumExit(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxFibu);
    layout->addWidget(GroupBoxOP);
    layout->addWidget(GroupBoxAdresse);
    layout->addLayout(vx::ui::buttonRow(buttons));
    setMinimumWidth(480);
}

// Only mode 1 puts "Bankeinzug" into the title; a card payment (2) shares "Zahlungseingang" with
// mode 0, giving " Offene Posten - Zahlungseingang stornieren". The debit check box is hidden for
// 0 and shown for any other mode, and 2 also changes its text.
void TDlgGebuehren::SetModus(int m) {
    const QString wort = m == 1 ? QStringLiteral("Bankeinzug") : QStringLiteral("Zahlungseingang");
    LabelGebuehren->setText(QStringLiteral("Gebühren"));
    CheckBoxBankeinzug->setVisible(m != 0);
    if (m == 2)
        CheckBoxBankeinzug->setText(
            QStringLiteral("Keine weitere Kreditkartenabbuchung "
                           "durchführen"));
    setWindowTitle(QStringLiteral(" Offene Posten - ") + wort + QStringLiteral(" stornieren"));
    Modus = m;
}

// Shrinks the dialog by the group's preferred height and 3 pixels, but not below its minimum size
// hint. With a height of 500, a group of 150 and a minimum of 300 it becomes 347; with a minimum
// of 400 it stays at 400. Hiding the group also switches off the date checks in ButtonOKClick.
void TDlgGebuehren::HideFibuGroup() {
    const int h = GroupBoxFibu->sizeHint().height();
    GroupBoxFibu->hide();
    resize(width(), qMax(minimumSizeHint().height(), height() - h - 3));
}

// Drops the date of an earlier showing, so a StornoDatum set before the dialog is shown does not
// survive. The text in the date field is not touched.
void TDlgGebuehren::formShow() {
    StornoDatum = {};
    if (Modus == -1)
        vx::core::ReportError(QStringLiteral("DlgGebuehren"), QStringLiteral("NoInit"),
                              QStringLiteral("Der Dialog wurde nicht initialisiert"), true);
}

// An empty field is not converted, so the focus can pass through it without a complaint;
// ButtonOKClick is what refuses an empty date.
void TDlgGebuehren::EditDatumExit() {
    if (!EditDatum->text().trimmed().isEmpty())
        StornoDatum = DatumAusEdit(*EditDatum, 0);
}

bool TDlgGebuehren::ButtonOKClick() {
    // isHidden is true only for a widget hidden explicitly, so the checks also apply while the
    // dialog itself is not on screen, where isVisible would be false.
    if (!GroupBoxFibu->isHidden() && !EditDatum->isHidden()) {
        const QString text = EditDatum->text().trimmed();
        if (text.isEmpty()) {
            vx::ui::showError(QStringLiteral("Geben Sie ein Datum ein!"));
            EditDatum->setFocus();
            return false;
        }
        // Read again because F2 can arrive while the cursor is still in the field, before
        // editingFinished has run.
        StornoDatum = DatumAusEdit(*EditDatum, 0);
        if (!StornoDatum.isValid()) {
            // Reading can rewrite the field, so the typed text is put back for the user to
            // correct.
            EditDatum->setText(text);
            vx::ui::showError(QStringLiteral("Ungültiges Datum!"));
            return false;
        }
        // An empty question means there is nothing to confirm. Otherwise anything but a yes keeps
        // the dialog open with the date still in place.
        const QString frage = p::StornoDatumFrage(StornoDatum, vx::core::Clock::today());
        if (!frage.isEmpty() && !vx::ui::askYesNo(frage))
            return false;
    }
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// F2 counts only without modifiers. It is consumed even while OK is disabled, so it then simply
// does nothing.
bool TDlgGebuehren::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        if (ButtonOK->isEnabled())
            ButtonOKClick();
        return true;
    }
    return false;
}

bool TDlgGebuehren::eventFilter(QObject* watched, QEvent* event) {
    // "+" and "-" move the date by a day instead of typing.
    if (watched == EditDatum && DatumTaste(*EditDatum, *event, 0, StornoDatum))
        return true;
    return vx::ui::Form::eventFilter(watched, event);
}
