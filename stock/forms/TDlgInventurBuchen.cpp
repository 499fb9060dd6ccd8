/*
 * Asks for the booking date of a stock-taking and for what happens to articles without a count.
 * InventurBuchenWaehlen is the way in: it fills the edit, runs the dialog and turns the result
 * into a pair, or nullopt when the dialog ends without OK. Datum mirrors the edit and is set by
 * EditInventurDatumExit, on leaving the edit and once more at the start of ButtonOKClick, and by
 * the day keys in eventFilter. The dialog closes with OK only through ButtonOKClick, after its
 * checks have passed.
 */
#include "stock/forms/TDlgInventurBuchen.h"

#include "accounting/forms/EingabeHilfen.h"
#include "core/tools/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TDlgInventurBuchen::TDlgInventurBuchen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgInventurBuchen"), parent) {
    setWindowTitle(QStringLiteral(" Inventur buchen"));
    setHelpCode(86500);
    EditInventurDatum = new QLineEdit(this);
    EditInventurDatum->setObjectName(QStringLiteral("EditInventurDatum"));
    // Needed for the day keys: without the filter eventFilter would not see the key events of this
    // edit.
    EditInventurDatum->installEventFilter(this);
    connect(EditInventurDatum, &QLineEdit::editingFinished, this,
            [this] { EditInventurDatumExit(); });
    auto* label = new QLabel(QStringLiteral("Buchungsdatum"), this);
    label->setBuddy(EditInventurDatum);
    LabelBuchungsDatum = new QLabel(
        QStringLiteral("Bestandsbuchungen werden nur noch für Belege mit einem neueren Datum "
                       "durchgeführt. Ältere Belege ändern bei Lagerbuchung und -stornierung nur "
                       "ihren Status. Lagerbewegungen bereits gebuchter Belege, deren Datum nach "
                       "diesem liegt, werden bei der Inventurbuchung berücksichtigt"),
        this);
    LabelBuchungsDatum->setObjectName(QStringLiteral("LabelBuchungsDatum"));
    LabelBuchungsDatum->setWordWrap(true);
    RadioGroupAltbestand = new QGroupBox(
        QStringLiteral(
            " Was geschieht mit Artikeln, bei denen kein Inventur-Bestand eingetragen ist? "),
        this);
    RadioGroupAltbestand->setObjectName(QStringLiteral("RadioGroupAltbestand"));
    RadioUebernehmen =
        new QRadioButton(QStringLiteral("den jetzigen Bestand übernehmen"), RadioGroupAltbestand);
    RadioUebernehmen->setObjectName(QStringLiteral("RadioUebernehmen"));
    RadioLoeschen = new QRadioButton(QStringLiteral("alle Bestände löschen"), RadioGroupAltbestand);
    RadioLoeschen->setObjectName(QStringLiteral("RadioLoeschen"));
    // The group ties the two radio buttons to the numbers that altbestand() returns. Neither
    // button is checked here, so the dialog opens without a choice and the user has to make one.
    altbestand_ = new QButtonGroup(this);
    altbestand_->addButton(RadioUebernehmen, 0);
    altbestand_->addButton(RadioLoeschen, 1);
    auto* radios = new QVBoxLayout(RadioGroupAltbestand);
    radios->addWidget(RadioUebernehmen);
    radios->addWidget(RadioLoeschen);
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this, QStringLiteral("Weiter"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

    auto* datum = new QHBoxLayout;
    datum->addWidget(label);
    datum->addWidget(EditInventurDatum);
    datum->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(datum);
    layout->addWidget(LabelBuchungsDatum);
    layout->addWidget(RadioGroupAltbestand);
    layout->addLayout(vx::ui::buttonRow(buttons));
    setMinimumWidth(460);
}

// checkedId() returns -1 while no button is checked, and ButtonOKClick relies on that to demand a
// choice.
int TDlgInventurBuchen::altbestand() const {
    return altbestand_->checkedId();
}

void TDlgInventurBuchen::EditInventurDatumExit() {
    Datum = DatumAusEdit(*EditInventurDatum, -1);
}

bool TDlgInventurBuchen::ButtonOKClick() {
    // Reads the edit again, so the checks below work on the text as it stands now and not on
    // whether the edit has lost the focus before.
    EditInventurDatumExit();
    const QDate heute = vx::core::Clock::today();
    if (!Datum.isValid()) {
        vx::ui::showError(QStringLiteral("Geben Sie ein Datum für die Buchung der Inventur ein!"));
        return false;
    }
    if (Datum > heute) {
        vx::ui::showError(QStringLiteral("Die Buchung darf nicht in der Zukunft liegen!"));
        return false;
    }
    if (altbestand() < 0) {
        vx::ui::showError(
            QStringLiteral("Wählen Sie, was mit Artikel-Beständen passieren soll, "
                           "bei denen kein Inventur-Bestand eingetragen ist!"));
        return false;
    }
    // Up to two days back passes without a question. With today the 10th, the 8th gives 10 < 10
    // and goes through, while the 7th gives 9 < 10 and asks about 3 days. Answering no keeps the
    // dialog open with the date unchanged.
    if (Datum.addDays(2) < heute &&
        !WarnungJaNein(QStringLiteral("Sind Sie sicher, dass Sie die Buchung ") +
                       QString::number(Datum.daysTo(heute)) +
                       QStringLiteral(" Tage rückdatieren wollen?")))
        return false;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// Returning true swallows the key, so the character does not end up in the edit as well. Other
// events go on to the base class.
bool TDlgInventurBuchen::eventFilter(QObject* watched, QEvent* event) {
    // "+" and "-" move the date by one day instead of typing.
    if (watched == EditInventurDatum && DatumTaste(*EditInventurDatum, *event, -1, Datum))
        return true;
    return vx::ui::Form::eventFilter(watched, event);
}

std::optional<std::pair<QDate, bool>> InventurBuchenWaehlen(const QDate& heute, QWidget* parent) {
    TDlgInventurBuchen dlg(parent);
    // setText does not emit editingFinished, so Datum stays invalid at this point; ButtonOKClick
    // reads it from the edit before it is used below.
    dlg.EditInventurDatum->setText(heute.toString(kDatumFormat));
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    // Both values are taken while the dialog still exists. The bool is true for item 1, deleting
    // the stocks; item 0 gives false, and -1 cannot arrive here because OK refuses it.
    return std::pair{dlg.Datum, dlg.altbestand() == 1};
}
