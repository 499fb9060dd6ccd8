/*
 * Asks for the invoice date and for the services to bill, and closes with Ok only when the date
 * passes rechnungsdatumGueltig. datum_ is the value that counts: the text is read into it on
 * leaving the edit, before a "+" or "-" step and again on "Berechnen". wahl() combines it with the
 * radio choice and is meant to be read after Ok.
 */
#include "addresses/services/forms/TDlgLeistungenBerechnen.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kLeistungenBerechnenFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TDlgLeistungenBerechnen::TDlgLeistungenBerechnen(QWidget* parent)
    : Form(QStringLiteral("TDlgLeistungenBerechnen"), parent), datum_(vx::core::Clock::today()) {
    setWindowTitle(u' ' + QApplication::applicationName());
    setHelpCode(92200);
    auto* column = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Leistungen berechnen"), this);
    head->setObjectName(QStringLiteral("PanelHeadline"));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    column->addWidget(head);
    auto* form = new QFormLayout;
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    // The filter sees the keys before the edit does, which lets "+" and "-" step the date instead
    // of being typed.
    EditDatum->installEventFilter(this);
    form->addRow(QStringLiteral("Rechnungsdatum"), EditDatum);
    column->addLayout(form);
    auto* group = new QGroupBox(QStringLiteral(" berechnen "), this);
    group->setObjectName(QStringLiteral("RadioGroupAuswahl"));
    auto* radios = new QVBoxLayout(group);
    RadioAlle = new QRadioButton(QStringLiteral("alle Leistungen"), group);
    RadioAlle->setObjectName(QStringLiteral("RadioAlle"));
    RadioMarkierte = new QRadioButton(QStringLiteral("nur markierte Leistungen"), group);
    RadioMarkierte->setObjectName(QStringLiteral("RadioMarkierte"));
    // The choice is preset here and not in formShow, so showing the same object again keeps the
    // last one.
    RadioAlle->setChecked(true);
    radios->addWidget(RadioAlle);
    radios->addWidget(RadioMarkierte);
    column->addWidget(group);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ButtonBerechnen = new QPushButton(QStringLiteral("Berechnen"), this);
    ButtonBerechnen->setObjectName(QStringLiteral("ButtonBerechnen"));
    ButtonBerechnen->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    row->addWidget(ButtonBerechnen);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);
    vx::ui::connectGuarded(ButtonBerechnen, &QPushButton::clicked, this,
                           [this] { ButtonBerechnenClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(EditDatum, &QLineEdit::editingFinished, this, [this] { EditDatumExit(); });
}

void TDlgLeistungenBerechnen::formShow() {
    // datum_ is today only from construction on; later showings start with the date last taken. An
    // invalid one gives an empty edit.
    EditDatum->setText(datum_.toString(kLeistungenBerechnenFormat));
    EditDatum->setFocus();
}

vx::addresses::AbrechnungsWahl TDlgLeistungenBerechnen::wahl() const {
    // The two radios exclude each other, so asking one is enough. The last value is not offered in
    // the dialog and is fixed at false.
    return {datum_, RadioMarkierte->isChecked(), false};
}

void TDlgLeistungenBerechnen::EditDatumExit() {
    // Unreadable text turns into an invalid date and an empty edit, which "Berechnen" then has to
    // judge.
    datum_ = vx::core::TextToDate(EditDatum->text()).value_or(QDate());
    EditDatum->setText(datum_.isValid() ? datum_.toString(kLeistungenBerechnenFormat) : QString());
}

void TDlgLeistungenBerechnen::ButtonBerechnenClick() {
    // The date is read again because the text may have been set without the edit being left;
    // otherwise the check would run on the previous datum_.
    EditDatumExit();
    // A refused date returns without a modal result, so the dialog stays open for a correction.
    // The page test gets here with a date 1000 days back.
    if (!vx::addresses::rechnungsdatumGueltig(datum_, vx::core::Clock::today())) {
        vx::ui::showError(QStringLiteral("Ungültiges Datum!"));
        return;
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgLeistungenBerechnen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditDatum && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == u"+" || text == u"-") {
            EditDatumExit();
            // Stepping from an empty or unreadable date starts at today, so "+" gives tomorrow and
            // "-" yesterday. TDlgLeistungZeit differs here: it leaves such a row empty.
            const QDate d = datum_.isValid() ? datum_ : vx::core::Clock::today();
            datum_ = d.addDays(text == u"+" ? 1 : -1);
            EditDatum->setText(datum_.toString(kLeistungenBerechnenFormat));
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
