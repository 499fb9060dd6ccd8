/*
 * Builds the options dialog for invoicing delivery notes and turns its controls into the choices
 * the job reads. The caller sets the customer with setAdresse, shows the dialog and calls wahl()
 * after OK. `Datum` is the date that counts, and the edit field is only its text: leaving the
 * field, a plus or minus key and the OK button each carry the text over into `Datum` and write it
 * back formatted. Between these moments the two can differ.
 */
#include "documents/commands/forms/TDlgLfrInRech.h"

#include "core/tools/DateTools.h"
#include "documents/commands/LieferscheinRechnungen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace doc = vx::documents;

namespace {

// The button ids are the item indexes, so checkedId() gives the chosen item directly. The object
// names carry the same index, as in "RadioGroupStatus1". A preset outside the list checks nothing.
QGroupBox* radioGroup(const char* name, const QString& title, const QStringList& items, int vorgabe,
                      QButtonGroup*& buttons, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    // Owned by the box, so the pointer handed back is valid as long as the box lives.
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(QString::fromLatin1(name) + QString::number(i));
        b->setChecked(i == vorgabe);
        buttons->addButton(b, i);
        layout->addWidget(b);
    }
    return box;
}

}  // namespace

TDlgLfrInRech::TDlgLfrInRech(QWidget* parent, std::function<QDate()> tag)
    : vx::ui::Form(QStringLiteral("TDlgLfrInRech"), parent), heute_(std::move(tag)) {
    setWindowTitle(QStringLiteral(" Lieferscheine in Rechnungen"));
    setHelpCode(87400);
    auto* layout = new QVBoxLayout(this);
    RadioGroupStatus = radioGroup(
        "RadioGroupStatus", QStringLiteral(" Erzeugen "),
        {QStringLiteral("Einzelrechnungen"), QStringLiteral("Sammelrechnungen")}, 0, status_, this);
    layout->addWidget(RadioGroupStatus);

    auto* rechnung = new QGroupBox(QStringLiteral(" Rechnung "), this);
    rechnung->setObjectName(QStringLiteral("GroupBoxRechnung"));
    auto* datum = new QHBoxLayout(rechnung);
    auto* label = new QLabel(QStringLiteral("Datum"), rechnung);
    EditDatum = new QLineEdit(rechnung);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    // Lets eventFilter see plus and minus before the field would insert them.
    EditDatum->installEventFilter(this);
    label->setBuddy(EditDatum);
    datum->addWidget(label);
    datum->addWidget(EditDatum);
    layout->addWidget(rechnung);

    // The order of the items is bound to the values of LfrInRechWahl, as wahl() hands on the index
    // unchanged. Moving an item would change what the job does.
    RadioGroupRechnung = radioGroup(
        "RadioGroupRechnung", QStringLiteral(" Ausführung "),
        {QStringLiteral("übernehmen zum bearbeiten"), QStringLiteral("speichern"),
         QStringLiteral("speichern und drucken"), QStringLiteral("speichern, drucken und buchen")},
        doc::LfrInRechWahl::SpeichernDruckenBuchen, rechnung_, this);
    layout->addWidget(RadioGroupRechnung);

    auto* optionen = new QGroupBox(QStringLiteral(" Optionen "), this);
    optionen->setObjectName(QStringLiteral("GroupBoxOptionen"));
    auto* o = new QVBoxLayout(optionen);
    CheckBoxAdresse = new QCheckBox(QStringLiteral("nur Lieferscheine des Kunden:"), optionen);
    CheckBoxAdresse->setObjectName(QStringLiteral("CheckBoxAdresse"));
    StaticTextAdresse = new QLabel(optionen);
    StaticTextAdresse->setObjectName(QStringLiteral("StaticTextAdresse"));
    o->addWidget(CheckBoxAdresse);
    o->addWidget(StaticTextAdresse);
    layout->addWidget(optionen);

    auto* knoepfe = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("Übernehmen"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonOK);
    knoepfe->addWidget(ButtonAbbrechen);
    layout->addLayout(knoepfe);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    // Set only at construction, so a dialog that is kept shows its last date again and not a new
    // today.
    Datum = heute();
    datumZeigen();
}

// A customer counts only with a positive number and a text; otherwise the restriction is locked.
// Going from one customer to another keeps the tick, which then applies to the new one.
void TDlgLfrInRech::setAdresse(int adresseId, const QString& text) {
    adresse_ = adresseId > 0 && !text.isEmpty() ? adresseId : 0;
    CheckBoxAdresse->setEnabled(adresse_ > 0);
    // Disabling alone would keep the tick, and it would come back into force with the next
    // customer.
    if (!adresse_)
        CheckBoxAdresse->setChecked(false);
    StaticTextAdresse->setText(adresse_ ? text + QStringLiteral("\n Adressnummer ") +
                                              QString::number(adresse_)
                                        : QString());
}

// Reads `Datum` and not the field, so text typed since the last transfer is missing until OK or a
// change of focus.
doc::LfrInRechWahl TDlgLfrInRech::wahl() const {
    doc::LfrInRechWahl w;
    w.nurAdresse = adresse_ > 0 && CheckBoxAdresse->isChecked();
    w.sammel = status_->checkedId() == 1;
    w.datum = Datum;
    // checkedId() is -1 when no button is checked; that becomes 0, the first item.
    w.ausfuehrung = std::max(0, rechnung_->checkedId());
    return w;
}

void TDlgLfrInRech::datumZeigen() {
    EditDatum->setText(Datum.isValid() ? Datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

// Text that gives no valid date makes `Datum` invalid and empties the field.
void TDlgLfrInRech::datumLesen() {
    const std::optional<QDate> d = vx::core::TextToDate(EditDatum->text().trimmed(), 1);
    Datum = d && d->isValid() ? *d : QDate();
    datumZeigen();
}

// The check works on the raw text and may ask the user. Without a date the dialog stays open with
// the old `Datum`; otherwise `Datum` is set before the result, so that wahl() gives the confirmed
// date.
void TDlgLfrInRech::ButtonOKClick() {
    const std::optional<QDate> d = doc::lfrInRechDatumPruefen(EditDatum->text(), heute());
    if (!d) {
        EditDatum->setFocus();
        return;
    }
    Datum = *d;
    datumZeigen();
    setModalResult(vx::ui::DialogResult::Ok);
}

// With 20.05.2026 in the field, plus gives 21.05.2026 and minus 19.05.2026. The key is swallowed
// even when there is no valid date to move, so the sign never lands in the text.
bool TDlgLfrInRech::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditDatum) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text == u"+" || text == u"-") {
                // Text typed but not yet taken over has to be read first, or the step would start
                // from the older date.
                datumLesen();
                if (Datum.isValid())
                    Datum = Datum.addDays(text == u"+" ? 1 : -1);
                datumZeigen();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event goes on to the base class afterwards, as the field still needs it.
            datumLesen();
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
