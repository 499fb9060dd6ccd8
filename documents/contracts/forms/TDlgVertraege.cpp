/*
 * Builds the dialog that starts a contracts run and collects its choices. The opener fills the
 * print list, then sets the headline and the last choices, then shows the dialog; the result is
 * meaningful once it has closed with Ok. Date fields are normalised when they lose the focus and
 * again on Run, and step by a day with plus and minus. Run passes the texts to
 * vertragslaufEingabenPruefen, which yields either an error and the field to focus or the choices
 * kept in wahl_.
 */
#include "documents/contracts/forms/TDlgVertraege.h"

#include "core/employees/EmployeeRights.h"
#include "core/tools/DateTools.h"
#include "documents/contracts/VertragslaufEingaben.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

QLineEdit* datumFeld(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

// heute_ must be set in the initialiser list, because the body already calls heute() to fill
// EditDatum.
TDlgVertraege::TDlgVertraege(QWidget* parent, std::function<QDate()> tag)
    : vx::ui::Form(QStringLiteral("TDlgVertraege"), parent), heute_(std::move(tag)) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setHelpCode(91000);
    auto* layout = new QVBoxLayout(this);
    PanelHeadline = new QLabel(QStringLiteral("Verträge ausführen"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    QFont f = PanelHeadline->font();
    f.setBold(true);
    PanelHeadline->setFont(f);
    layout->addWidget(PanelHeadline);

    auto* felder = new QGridLayout;
    EditDatum = datumFeld("EditDatum", this);
    EditBelegDatum = datumFeld("EditBelegDatum", this);
    EditValuta = datumFeld("EditValuta", this);
    CheckBoxAbHeute = new QCheckBox(QStringLiteral("ab heute"), this);
    CheckBoxAbHeute->setObjectName(QStringLiteral("CheckBoxAbHeute"));
    int zeile = 0;
    for (const auto& [text, edit] :
         {std::pair{"Zu erstellende Belege bis", EditDatum},
          std::pair{"Beleg-Datum", EditBelegDatum}, std::pair{"Valuta", EditValuta}}) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(edit);
        felder->addWidget(label, zeile, 0);
        felder->addWidget(edit, zeile, 1);
        ++zeile;
    }
    // Row 2 is the row the loop gave to Valuta; an entry inserted before it would have to move
    // this checkbox along.
    felder->addWidget(CheckBoxAbHeute, 2, 2);
    layout->addLayout(felder);
    // Only the two date fields get the plus and minus keys and the clean-up on leaving;
    // eventFilter checks for the same two.
    for (QLineEdit* e : {EditDatum, EditBelegDatum})
        e->installEventFilter(this);

    RadioGroupVerarbeitung = new QGroupBox(QStringLiteral(" Verarbeitung "), this);
    RadioGroupVerarbeitung->setObjectName(QStringLiteral("RadioGroupVerarbeitung"));
    auto* v = new QVBoxLayout(RadioGroupVerarbeitung);
    verarbeitung_ = new QButtonGroup(RadioGroupVerarbeitung);
    const QStringList punkte = {
        QStringLiteral("&Speichern"), QStringLiteral("Speichern und &Drucken"),
        QStringLiteral("Speichern und &Buchen"), QStringLiteral("S&peichern, Drucken, Buchen")};
    // The index becomes the button id, which ButtonRunClick reads back as Verarbeitung, so the
    // order of the texts carries meaning: 1 saves and prints, 2 saves and books. The ids must stay
    // within the 0 to 3 that the check accepts. Nothing is selected yet, and checkedId() gives -1
    // until something is.
    for (int i = 0; i < punkte.size(); ++i) {
        auto* b = new QRadioButton(punkte[i], RadioGroupVerarbeitung);
        b->setObjectName(QStringLiteral("RadioGroupVerarbeitung") + QString::number(i));
        verarbeitung_->addButton(b, i);
        v->addWidget(b);
    }
    layout->addWidget(RadioGroupVerarbeitung);

    auto* druck = new QHBoxLayout;
    CheckBoxDruck = new QCheckBox(QStringLiteral("alternative Drucksteuerung verwenden"), this);
    CheckBoxDruck->setObjectName(QStringLiteral("CheckBoxDruck"));
    ButtonDruck = new QPushButton(QStringLiteral("Druck"), this);
    ButtonDruck->setObjectName(QStringLiteral("ButtonDruck"));
    ComboBoxDruck = new QComboBox(this);
    ComboBoxDruck->setObjectName(QStringLiteral("ComboBoxDruck"));
    druck->addWidget(CheckBoxDruck);
    druck->addWidget(ComboBoxDruck, 1);
    druck->addWidget(ButtonDruck);
    layout->addLayout(druck);

    CheckBoxSave = new QCheckBox(QStringLiteral("Änderungen speichern"), this);
    CheckBoxSave->setObjectName(QStringLiteral("CheckBoxSave"));
    CheckBoxSave->setChecked(true);
    layout->addWidget(CheckBoxSave);

    LabelHilfe = new QLabel(
        QStringLiteral("Geben Sie kein Beleg-Datum an, erhält der Beleg das errechnete "
                       "Erstellungsdatum. Eine Angabe von Valuta überschreibt einen evtl. im "
                       "Vertrag vorgegebenen Wert."),
        this);
    LabelHilfe->setObjectName(QStringLiteral("LabelHilfe"));
    LabelHilfe->setWordWrap(true);
    layout->addWidget(LabelHilfe);

    const vx::ui::OkCancelButtons knoepfe = vx::ui::okCancelButtons(
        this, QStringLiteral("Ausführen"), QStringLiteral("ButtonRun"), this);
    ButtonRun = knoepfe.ok;
    ButtonAbbrechen = knoepfe.cancel;
    layout->addLayout(vx::ui::buttonRow(knoepfe));

    connect(ButtonRun, &QPushButton::clicked, this, [this] { ButtonRunClick(); });
    connect(ButtonDruck, &QPushButton::clicked, this, [this] { ButtonDruckClick(); });
    connect(CheckBoxDruck, &QCheckBox::toggled, this, [this] { druckSchalten(); });
    // The box is disabled but keeps its tick, so deleting the document date brings the earlier
    // choice back.
    connect(EditBelegDatum, &QLineEdit::textChanged, this,
            [this](const QString& text) { CheckBoxAbHeute->setEnabled(text.trimmed().isEmpty()); });

    EditDatum->setText(heute().toString(kDatumFormat));
    // toggled has not fired for the initial unchecked state, so the print controls have to be
    // switched off by hand.
    druckSchalten();
}

// The key is stored as item data because the list is searched and read by key while it shows "RECH
// - Rechnung"; a definition without a name shows its key alone. Refilling drops the selection, so
// this has to come before vorbereiten.
void TDlgVertraege::setDrucke(const QList<std::pair<QString, QString>>& drucke) {
    ComboBoxDruck->clear();
    for (const auto& [key, name] : drucke)
        ComboBoxDruck->addItem(name.isEmpty() ? key : key + QStringLiteral(" - ") + name, key);
}

void TDlgVertraege::setDruckWaehlen(std::function<std::optional<QString>()> waehlen) {
    druckWaehlen_ = std::move(waehlen);
}

void TDlgVertraege::vorbereiten(const QString& headline, const doc::VertragslaufWahl& start) {
    PanelHeadline->setText(headline);
    // button() gives nullptr for a number outside 0 to 3; the selection then stays as it was.
    if (QAbstractButton* b = verarbeitung_->button(start.Verarbeitung))
        b->setChecked(true);
    // A key missing from the list gives -1 and so no selection; ButtonRunClick then passes on an
    // empty key, and the check turns the alternative print off.
    ComboBoxDruck->setCurrentIndex(ComboBoxDruck->findData(start.Druck));
    CheckBoxDruck->setChecked(start.AltDruck);
    // setChecked emits toggled only on a change, so the controls are brought in line here in
    // either case.
    druckSchalten();
}

void TDlgVertraege::druckSchalten() {
    ButtonDruck->setEnabled(CheckBoxDruck->isChecked());
    ComboBoxDruck->setEnabled(CheckBoxDruck->isChecked());
}

// Rewrites the field as dd.MM.yyyy, or empties it when its text is no valid date.
void TDlgVertraege::datumLesen(QLineEdit* edit) {
    const std::optional<QDate> d = vx::core::TextToDate(edit->text().trimmed(), 1);
    edit->setText(d && d->isValid() ? d->toString(kDatumFormat) : QString());
}

// The right is checked before the chooser opens. A cancelled choice keeps the current selection,
// while a chosen key that the list doesn't hold clears it.
void TDlgVertraege::ButtonDruckClick() {
    if (!vx::core::BenutzerRechte().ModulFormulare) {
        vx::ui::showError(QStringLiteral("Ihnen fehlen die nötigen Rechte."));
        return;
    }
    if (!druckWaehlen_)
        return;
    const std::optional<QString> key = druckWaehlen_();
    if (key)
        ComboBoxDruck->setCurrentIndex(ComboBoxDruck->findData(*key));
}

void TDlgVertraege::ButtonRunClick() {
    // F2 runs the dialog without moving the focus, so the field being edited has had no FocusOut
    // yet. This must also come before the checkbox is read: emptying EditBelegDatum enables
    // CheckBoxAbHeute again through textChanged.
    for (QLineEdit* e : {EditDatum, EditBelegDatum})
        datumLesen(e);
    doc::VertragslaufEingaben e;
    e.bis = EditDatum->text();
    e.belegDatum = EditBelegDatum->text();
    e.valuta = EditValuta->text();
    e.verarbeitung = verarbeitung_->checkedId();
    // A tick that remains under a disabled box doesn't count.
    e.abHeute = CheckBoxAbHeute->isEnabled() && CheckBoxAbHeute->isChecked();
    e.altDruck = CheckBoxDruck->isChecked();
    e.druck = ComboBoxDruck->currentData().toString();
    const auto ergebnis = doc::vertragslaufEingabenPruefen(e, heute());
    if (const auto* fehler = std::get_if<doc::VertragslaufFehler>(&ergebnis)) {
        vx::ui::showError(fehler->text);
        // Indexed by VertragslaufFehler::Feld, so the widgets must stand in the order of that
        // enum: Valuta is 2 and leads to EditValuta.
        QWidget* fokus[] = {EditDatum, EditBelegDatum, EditValuta, RadioGroupVerarbeitung};
        fokus[fehler->feld]->setFocus();
        return;
    }
    // Reached only when every entry passed; a refused run leaves wahl_ untouched and the dialog
    // open.
    wahl_ = std::get<doc::VertragslaufWahl>(ergebnis);
    // Unchecked, the run uses these choices once and the stored ones stay.
    wahl_.Speichern = CheckBoxSave->isChecked();
    setModalResult(vx::ui::DialogResult::Ok);
}

// F2 without modifiers acts like the Run button; other keys keep the form's own handling.
void TDlgVertraege::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        ButtonRunClick();
        return;
    }
    vx::ui::Form::keyPressEvent(event);
}

bool TDlgVertraege::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == EditDatum || edit == EditBelegDatum)) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text == u"+" || text == u"-") {
                // The step starts from the date in the field, or from today when there is none:
                // "31.05.2026" and plus give "01.06.2026".
                const std::optional<QDate> d = vx::core::TextToDate(edit->text().trimmed(), 1);
                const QDate basis = d && d->isValid() ? *d : heute();
                edit->setText(basis.addDays(text == u"+" ? 1 : -1).toString(kDatumFormat));
                // Swallows the key, so the sign itself never lands in the field.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event goes on to the base class afterwards, so the field still handles losing
            // the focus itself.
            datumLesen(edit);
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
