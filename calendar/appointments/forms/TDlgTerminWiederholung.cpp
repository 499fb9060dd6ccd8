/*
 * Asks for the number of copies and their distance in days, and confirms before closing with OK.
 * The caller sets Basis and the text fields after construction; formShow then computes the first
 * preview, and each change of a spin box computes it again through vorschau(). The confirmation
 * question quotes that preview text. No appointment is created here: the caller reads anzahl(),
 * abstand() and the reminder box after OK.
 */
#include "calendar/appointments/forms/TDlgTerminWiederholung.h"

#include "calendar/appointments/TerminSchritte.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx::calendar {

TDlgTerminWiederholung::TDlgTerminWiederholung(QWidget* parent)
    : Form(QStringLiteral("TDlgTerminWiederholung"), parent) {
    setWindowTitle(QStringLiteral("Termin-Wiederholung"));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    EditTermin = new QLineEdit(this);
    EditTermin->setObjectName(QStringLiteral("EditTermin"));
    EditTermin->setReadOnly(true);
    MemoNotizen = new QPlainTextEdit(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    MemoNotizen->setReadOnly(true);
    EditAnzahl = new QSpinBox(this);
    EditAnzahl->setObjectName(QStringLiteral("EditAnzahl"));
    // The lower limit of 1 in both spin boxes keeps zero and negative values from reaching
    // vorschau() and the caller.
    EditAnzahl->setRange(1, 99);
    EditAbstand = new QSpinBox(this);
    EditAbstand->setObjectName(QStringLiteral("EditAbstand"));
    // The upper limit equals the "Jahr" step below. A larger step would be cut to 360 by the spin
    // box without notice.
    EditAbstand->setRange(1, 360);
    EditTerminLast = new QLineEdit(this);
    EditTerminLast->setObjectName(QStringLiteral("EditTerminLast"));
    EditTerminLast->setReadOnly(true);
    CheckBoxErinnerung = new QCheckBox(QStringLiteral("Erinnerung äquivalent mitkopieren"), this);
    CheckBoxErinnerung->setObjectName(QStringLiteral("CheckBoxErinnerung"));
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Termin"), this), row, 0);
    grid->addWidget(EditTermin, row++, 1, 1, 5);
    grid->addWidget(MemoNotizen, row++, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Wiederholungen"), this), row, 0);
    grid->addWidget(EditAnzahl, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Abstand"), this), row, 0);
    grid->addWidget(EditAbstand, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tage"), this), row, 2);
    // Steps are fixed numbers of days, not calendar units: "Monat" sets 30 and "Jahr" 360,
    // whatever the length of the month or year concerned.
    const struct {
        QPushButton** button;
        const char *name, *text;
        int tage;
    } schritte[] = {{&ButtonTag, "ButtonTag", "Tag", 1},
                    {&ButtonWoche, "ButtonWoche", "Woche", 7},
                    {&ButtonMonat, "ButtonMonat", "Monat", 30},
                    {&ButtonJahr, "ButtonJahr", "Jahr", 360}};
    auto* knoepfe = new QHBoxLayout;
    for (const auto& s : schritte) {
        auto* b = new QPushButton(QString::fromLatin1(s.text), this);
        b->setObjectName(QString::fromLatin1(s.name));
        const int tage = s.tage;
        // Setting the spin box raises valueChanged when the number differs, so the preview follows
        // without a call here. Choosing the step already set changes nothing.
        connect(b, &QPushButton::clicked, this, [this, tage] { EditAbstand->setValue(tage); });
        knoepfe->addWidget(b);
        *s.button = b;
    }
    // The step buttons share the row of the distance field, in columns 3 to 5. That is why row is
    // not advanced until this call.
    grid->addLayout(knoepfe, row++, 3, 1, 3);
    grid->addWidget(CheckBoxErinnerung, row++, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("letzter Termin"), this), row, 0);
    grid->addWidget(EditTerminLast, row++, 1, 1, 5);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    ButtonAnlegen = new QPushButton(QStringLiteral("Anlegen"), this);
    ButtonAnlegen->setObjectName(QStringLiteral("ButtonAnlegen"));
    ButtonAnlegen->setToolTip(QStringLiteral("Legt die weiteren Termine an"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonAnlegen);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);
    // Connected after the ranges are set, so that building the dialog does not compute a preview
    // while Basis is still unset.
    connect(EditAnzahl, &QSpinBox::valueChanged, this, [this] { vorschau(); });
    connect(EditAbstand, &QSpinBox::valueChanged, this, [this] { vorschau(); });
    ui::connectGuarded(ButtonAnlegen, &QPushButton::clicked, this,
                       [this] { ButtonAnlegenClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
}

int TDlgTerminWiederholung::anzahl() const {
    return EditAnzahl->value();
}

int TDlgTerminWiederholung::abstand() const {
    return EditAbstand->value();
}

// The first preview has to wait until here because Basis is assigned after the constructor has
// finished.
void TDlgTerminWiederholung::formShow() {
    vorschau();
}

// Takes both numbers from the spin boxes and the start from Basis. Without a resulting date the
// field is cleared, so no date from an earlier input remains.
void TDlgTerminWiederholung::vorschau() {
    const std::optional<QDate> letzter = WiederholungLetzter(Basis, abstand(), anzahl());
    EditTerminLast->setText(letzter ? WochentagDatumText(*letzter) : QString());
}

// A count of 1 gets its own sentence: "Möchten Sie für <date> einen weiteren Termin anlegen?". A
// count of 3 gives "Möchten Sie 3 neue Termine anlegen, den letzten für <date>?". Any answer but
// Yes leaves the dialog open with its values unchanged.
void TDlgTerminWiederholung::ButtonAnlegenClick() {
    const QString letzter = EditTerminLast->text();
    const QString text =
        anzahl() == 1
            ? QStringLiteral("für ") + letzter + QStringLiteral(" einen weiteren Termin anlegen")
            : QString::number(anzahl()) +
                  QStringLiteral(" neue Termine anlegen, den letzten für ") + letzter;
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = QStringLiteral("Möchten Sie ") + text + u'?';
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) == ui::DialogResult::Yes)
        setModalResult(ui::DialogResult::Ok);
}

}  // namespace vx::calendar
