#include "worktime/forms/TDlgArbeitszeitAbrechnung.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

QString arbeitszeitAbrechnungDatumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

TDlgArbeitszeitAbrechnung::TDlgArbeitszeitAbrechnung(QWidget* parent)
    : ui::Form(QStringLiteral("TDlgArbeitszeitAbrechnung"), parent) {
    setWindowTitle(QStringLiteral(" Arbeitszeit-Abrechnung"));
    setHelpCode(80700);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), this), 0, 0);
    LabelMitarbeiter = new QLabel(this);
    LabelMitarbeiter->setObjectName(QStringLiteral("LabelMitarbeiter"));
    g->addWidget(LabelMitarbeiter, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Abrechnung für"), this), 1, 0);
    const QDate heute = core::Clock::today();
    EditMonat = new QLineEdit(QString::number(heute.month()), this);
    EditMonat->setObjectName(QStringLiteral("EditMonat"));
    EditJahr = new QLineEdit(QString::number(heute.year()), this);
    EditJahr->setObjectName(QStringLiteral("EditJahr"));
    g->addWidget(EditMonat, 1, 1);
    g->addWidget(EditJahr, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("[Monat / Jahr]"), this), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Arbeitszeiten bis"), this), 2, 0);
    EditDatum = new QLineEdit(arbeitszeitAbrechnungDatumText(heute), this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->installEventFilter(this);
    g->addWidget(EditDatum, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("[Datum]"), this), 2, 3);
    v->addLayout(g);
    auto* buttons = new QHBoxLayout;
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonWeiter);
    buttons->addWidget(abbrechen);
    v->addLayout(buttons);
    ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                       &TDlgArbeitszeitAbrechnung::ButtonWeiterClick);
    ui::connectGuarded(abbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
}

void TDlgArbeitszeitAbrechnung::setMitarbeiter(const QString& text) {
    LabelMitarbeiter->setText(text);
}

int TDlgArbeitszeitAbrechnung::monat() const {
    return EditMonat->text().trimmed().toInt();
}

int TDlgArbeitszeitAbrechnung::jahr() const {
    return EditJahr->text().trimmed().toInt();
}

QDate TDlgArbeitszeitAbrechnung::datum() const {
    return core::TextToDate(EditDatum->text()).value_or(QDate());
}

bool TDlgArbeitszeitAbrechnung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditDatum && event->type() == QEvent::FocusOut) {
        const QDate d = datum();
        if (d.isValid())
            EditDatum->setText(arbeitszeitAbrechnungDatumText(d));
    }
    if (watched == EditDatum && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == u"+" || text == u"-") {
            const QDate d = datum();
            if (d.isValid())
                EditDatum->setText(
                    arbeitszeitAbrechnungDatumText(d.addDays(text == u"+" ? 1 : -1)));
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TDlgArbeitszeitAbrechnung::ButtonWeiterClick() {
    const auto refuse = [](QLineEdit* field, const QString& text) {
        ui::showError(text);
        field->setFocus();
    };
    bool monatOk = false, jahrOk = false;
    const int m = EditMonat->text().trimmed().toInt(&monatOk);
    if (!monatOk)
        return refuse(EditMonat, QStringLiteral("Ungültiger Monat!"));
    const int j = EditJahr->text().trimmed().toInt(&jahrOk);
    if (!jahrOk)
        return refuse(EditJahr, QStringLiteral("Ungültiges Jahr!"));
    const QDate d = datum();
    if (m < 1 || m > 12)
        return refuse(EditMonat, QStringLiteral("Ungültiger Monat!"));
    if (j < 2005)
        return refuse(EditJahr, QStringLiteral("Das Jahr liegt zu weit in der Vergangenheit!"));
    if (d.isValid() && d > core::Clock::today())
        return refuse(EditDatum, QStringLiteral("Das Datum liegt in der Zukunft!"));
    if (!d.isValid() || d < QDate(2005, 1, 1))
        return refuse(EditDatum, QStringLiteral("Das Datum liegt zu weit in der Vergangenheit!"));
    if (d.month() != m || d.year() != j)
        return refuse(EditDatum, QStringLiteral("Das Datum liegt nicht im Abrechnungsmonat!"));
    setModalResult(ui::DialogResult::Ok);
}

}  // namespace vx::worktime
