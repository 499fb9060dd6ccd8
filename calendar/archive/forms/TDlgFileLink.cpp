/*
 * Edits one archive entry on a working copy, which the caller reads back once the dialog has
 * ended. Dates and group go into that copy as soon as they are chosen, while name, description and
 * storage kind stay in their widgets until pruefen() has accepted them. Both the save button and a
 * Yes to the close question run through pruefen(), so gespeichert() is true only for a checked
 * entry. SetDialogMode() or SetEditMode() adjusts the finished widgets to the task before the
 * dialog is shown, and the mode they store also decides what kopieren(), zusammen() and
 * BlacklistClick() do. fertig_ marks that the user has already decided, which lets canClose() pass
 * without a question.
 */
#include "calendar/archive/forms/TDlgFileLink.h"

#include "calendar/archive/BeschreibungsVorgaben.h"
#include "calendar/archive/EintragVorgaben.h"
#include "calendar/archive/QuickListen.h"
#include "calendar/archive/forms/TFormFileLinkGruppen.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace vx::calendar {

// The entry is copied twice: eintrag_ is the working copy that changes, vorher_ the constant
// snapshot that geaendert() compares with and BlacklistClick() takes the file name from. Widgets
// must exist before the setters that write to them run, so setDatum() and setAblaufDatum() are
// called only after their fields have been created.
TDlgFileLink::TDlgFileLink(TDatenModulFileLink& modul, const NeuerEintrag& eintrag, QWidget* parent)
    : Form(QStringLiteral("TDlgFileLink"), parent),
      modul_(modul),
      eintrag_(eintrag),
      vorher_(eintrag) {
    setHelpCode(85000);
    setWindowTitle(QStringLiteral(" Datei-Ablage"));
    auto* column = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    EditDateiName = new QLineEdit(eintrag_.DateiName, this);
    EditDateiName->setObjectName(QStringLiteral("EditDateiName"));
    EditDateiName->setMaxLength(100);
    ComboBoxBeschreibung = new QComboBox(this);
    ComboBoxBeschreibung->setObjectName(QStringLiteral("ComboBoxBeschreibung"));
    ComboBoxBeschreibung->setEditable(true);
    // Without NoInsert, pressing Enter in the editable box would add the typed text to the
    // drop-down. The list is meant to change only through the two buttons beside it.
    ComboBoxBeschreibung->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxBeschreibung->setMaxVisibleItems(20);
    EditBeschreibung = ComboBoxBeschreibung->lineEdit();
    EditBeschreibung->setObjectName(QStringLiteral("EditBeschreibung"));
    EditBeschreibung->setMaxLength(50);
    // The list is filled before the entry's description is set, because vorgabenZeigen() puts back
    // whatever the field held at the time, which is still nothing here.
    vorgabenZeigen();
    EditBeschreibung->setText(eintrag_.Beschreibung);
    ButtonAdd = new QPushButton(QStringLiteral("+"), this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonAdd->setToolTip(QStringLiteral("Text in Vorgabeliste aufnehmen"));
    ButtonDelete = new QPushButton(QStringLiteral("-"), this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    ButtonDelete->setToolTip(QStringLiteral("Text aus Vorgabeliste entfernen"));
    auto* beschreibung = new QHBoxLayout;
    beschreibung->addWidget(ComboBoxBeschreibung, 1);
    beschreibung->addWidget(ButtonAdd);
    beschreibung->addWidget(ButtonDelete);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    felder->addRow(QStringLiteral("Dateiname"), EditDateiName);
    felder->addRow(QStringLiteral("Beschreibung"), beschreibung);
    auto* datum = new QHBoxLayout;
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->setReadOnly(true);
    ButtonDatum = new QPushButton(QStringLiteral("..."), this);
    ButtonDatum->setObjectName(QStringLiteral("ButtonDatum"));
    ButtonDatum->setToolTip(QStringLiteral("Kalender"));
    datum->addWidget(EditDatum);
    datum->addWidget(ButtonDatum);
    felder->addRow(QStringLiteral("Datum"), datum);
    // Goes through the setter so that the field gets the same date format as after a later choice.
    setDatum(eintrag_.Datum);
    connect(ButtonDatum, &QPushButton::clicked, this, [this] { ButtonDatumClick(); });
    auto* gruppe = new QHBoxLayout;
    EditGruppe = new QLineEdit(eintrag_.GruppeIDa, this);
    EditGruppe->setObjectName(QStringLiteral("EditGruppe"));
    EditGruppe->setReadOnly(true);
    ButtonSuchCode = new QPushButton(QStringLiteral("Gruppe"), this);
    ButtonSuchCode->setObjectName(QStringLiteral("ButtonSuchCode"));
    ButtonSuchCode->setToolTip(QStringLiteral("Gruppe auswählen [F5]"));
    ButtonDelGruppe = new QPushButton(QStringLiteral("X"), this);
    ButtonDelGruppe->setObjectName(QStringLiteral("ButtonDelGruppe"));
    ButtonDelGruppe->setEnabled(!eintrag_.GruppeIDa.isEmpty());
    gruppe->addWidget(EditGruppe);
    gruppe->addWidget(ButtonSuchCode);
    gruppe->addWidget(ButtonDelGruppe);
    felder->addRow(QStringLiteral("Gruppe"), gruppe);
    connect(ButtonSuchCode, &QPushButton::clicked, this, [this] { ButtonSuchCodeClick(); });
    connect(ButtonDelGruppe, &QPushButton::clicked, this, [this] {
        if (!nurAnsehen_)
            setGruppe({});
    });
    auto* ablauf = new QHBoxLayout;
    EditAblaufDatum = new QLineEdit(this);
    EditAblaufDatum->setObjectName(QStringLiteral("EditAblaufDatum"));
    EditAblaufDatum->setReadOnly(true);
    EditAblaufDatum->setToolTip(QStringLiteral("Rechtsklick für Funktionen"));
    // Replaces the line edit's standard context menu with a signal, which is connected below to
    // the expiry menu.
    EditAblaufDatum->setContextMenuPolicy(Qt::CustomContextMenu);
    ButtonAblauf = new QPushButton(QStringLiteral("..."), this);
    ButtonAblauf->setObjectName(QStringLiteral("ButtonAblauf"));
    ButtonAblaufDatum = new QPushButton(QStringLiteral("..."), this);
    ButtonAblaufDatum->setObjectName(QStringLiteral("ButtonAblaufDatum"));
    ButtonAblaufDatum->setToolTip(QStringLiteral("Kalender"));
    ablauf->addWidget(ButtonAblauf);
    ablauf->addWidget(EditAblaufDatum);
    ablauf->addWidget(ButtonAblaufDatum);
    connect(ButtonAblaufDatum, &QPushButton::clicked, this, [this] { ButtonAblaufDatumClick(); });
    felder->addRow(QStringLiteral("Verfall"), ablauf);
    setAblaufDatum(eintrag_.AblaufDatum);
    connect(ButtonAblauf, &QPushButton::clicked, this,
            [this] { ablaufMenu()->popup(QCursor::pos()); });
    connect(EditAblaufDatum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ablaufMenu()->popup(EditAblaufDatum->mapToGlobal(p)); });
    column->addLayout(felder);
    auto* ablage = new QGroupBox(QStringLiteral("Ablage"), this);
    ablage->setObjectName(QStringLiteral("RadioGroupAblage"));
    auto* kinds = new QHBoxLayout(ablage);
    const AblageVerfuegbarkeit& flags = modul_.verfuegbarkeit();
    // Storage kinds are numbered from 1 and the array from 0, so kind 2 sits at index 1. The
    // buttons get no parent here; adding them to the group box's layout makes the box their
    // parent. That keeps them exclusive among themselves and apart from the move and copy buttons,
    // which are children of the dialog.
    for (int i = 0; i < 3; ++i) {
        const int art = i + 1;
        RadioGroupAblage[size_t(i)] = new QRadioButton(AblageTitel(art, flags.verfuegbar(art)));
        RadioGroupAblage[size_t(i)]->setObjectName(QStringLiteral("RadioAblage%1").arg(art));
        // A storage kind outside 1 to 3 leaves all three buttons unchecked; gewaehlteAblage() then
        // falls back to the entry's own value.
        RadioGroupAblage[size_t(i)]->setChecked(art == eintrag_.Ablage);
        kinds->addWidget(RadioGroupAblage[size_t(i)]);
    }
    column->addWidget(ablage);
    auto* dateien = new QHBoxLayout;
    LabelDateien = new QLabel(QStringLiteral("Datei(en)"), this);
    dateien->addWidget(LabelDateien);
    RadioButtonMove = new QRadioButton(QStringLiteral("verschieben"), this);
    RadioButtonMove->setObjectName(QStringLiteral("RadioButtonMove"));
    RadioButtonMove->setChecked(true);
    RadioButtonCopy = new QRadioButton(QStringLiteral("kopieren und Original(e) erhalten"), this);
    RadioButtonCopy->setObjectName(QStringLiteral("RadioButtonCopy"));
    dateien->addWidget(RadioButtonMove);
    dateien->addWidget(RadioButtonCopy);
    dateien->addStretch();
    column->addLayout(dateien);
    CheckBoxTogether =
        new QCheckBox(QStringLiteral("zusammen in einem Verzeichnis verknüpfen"), this);
    CheckBoxTogether->setObjectName(QStringLiteral("CheckBoxTogether"));
    CheckBoxTogether->setVisible(false);
    column->addWidget(CheckBoxTogether);
    auto* buttons = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setToolTip(QStringLiteral("Eintrag speichern [F2]"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonSkip = new QPushButton(QStringLiteral("&Nächste"), this);
    ButtonSkip->setObjectName(QStringLiteral("ButtonSkip"));
    ButtonSkip->setVisible(false);
    buttons->addStretch();
    buttons->addWidget(ButtonSkip);
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);

    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { ButtonSpeichernClick(); });
    // Both flags are set before the modal result, so canClose() finds the decision made and does
    // not ask about edits. uebersprungen_ is what distinguishes this from a plain cancel, as both
    // give the result Cancel.
    connect(ButtonSkip, &QPushButton::clicked, this, [this] {
        fertig_ = uebersprungen_ = true;
        setModalResult(ui::DialogResult::Cancel);
    });
    ButtonSkip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ButtonSkip, &QPushButton::customContextMenuRequested, this, [this](const QPoint& p) {
        // A new menu is built for each right click and deletes itself on closing; the dialog as
        // parent covers the case that it never closes by itself.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("Dateiname zur Blacklist hinzufügen"), this,
                        [this] { BlacklistClick(); });
        menu->popup(ButtonSkip->mapToGlobal(p));
    });
    // Cancelling counts as a decision too: changes are dropped without the close question, and
    // gespeichert_ stays false.
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] {
        fertig_ = true;
        setModalResult(ui::DialogResult::Cancel);
    });
}

TDlgFileLink::~TDlgFileLink() = default;

// Copying is open to modes 1 and 2 only. From mode 3 on, a `kopieren` of true is ignored, the move
// button is checked and both buttons are disabled.
void TDlgFileLink::SetDialogMode(int mode, bool kopieren) {
    mode_ = mode;
    RadioButtonMove->setEnabled(mode < 3);
    RadioButtonCopy->setEnabled(mode < 3);
    (kopieren && mode < 3 ? RadioButtonCopy : RadioButtonMove)->setChecked(true);
    // With mode 2 the name is fixed but still read from the field and checked by pruefen() on
    // saving.
    EditDateiName->setReadOnly(mode == 2);
    CheckBoxTogether->setChecked(false);
    CheckBoxTogether->setVisible(mode == 2);
    ButtonSkip->setVisible(mode == 4);
}

void TDlgFileLink::SetEditMode(bool nurAnsehen) {
    // Mode 5 lies outside the ranges tested by kopieren() and zusammen(), so both return false
    // here whatever the hidden buttons hold.
    mode_ = 5;
    nurAnsehen_ = nurAnsehen;
    // Hands over the group the entry already has to the object whose anwenden() later decides in
    // ApplyGroupDefaults() whether a group's defaults are to be applied.
    vorgabe_.bearbeiten(eintrag_.GruppeIDa);
    ButtonDelGruppe->setEnabled(!nurAnsehen && !eintrag_.GruppeIDa.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(LabelDateien), static_cast<QWidget*>(RadioButtonMove),
                       static_cast<QWidget*>(RadioButtonCopy),
                       static_cast<QWidget*>(CheckBoxTogether), static_cast<QWidget*>(ButtonSkip)})
        w->setVisible(false);
    EditDateiName->setReadOnly(nurAnsehen);
    EditBeschreibung->setReadOnly(nurAnsehen);
    for (QRadioButton* r : RadioGroupAblage)
        r->setEnabled(!nurAnsehen);
    ButtonSpeichern->setVisible(!nurAnsehen);
}

// Keeps entry, field and delete button in step. It does not test nurAnsehen_ before changing the
// entry, so the callers in this class do that first.
void TDlgFileLink::setGruppe(const QString& gruppe) {
    eintrag_.GruppeIDa = gruppe;
    EditGruppe->setText(gruppe);
    ButtonDelGruppe->setEnabled(!gruppe.isEmpty() && !nurAnsehen_);
}

void TDlgFileLink::ButtonSuchCodeClick() {
    // The groups list also opens when the entry is only viewed, but is then told so by its second
    // argument, and a choice is dropped below.
    const QString gewaehlt = ShowGruppen(modul_, !nurAnsehen_, this);
    if (nurAnsehen_ || gewaehlt.isEmpty())
        return;
    // The group must be set first, since ApplyGroupDefaults() reads it from the entry rather than
    // taking it as an argument.
    setGruppe(gewaehlt);
    ApplyGroupDefaults();
}

void TDlgFileLink::ApplyGroupDefaults() {
    const QString gruppe = eintrag_.GruppeIDa;
    // The order matters: anwenden() is asked last, so it is not consulted for a viewed entry or an
    // empty group.
    if (nurAnsehen_ || gruppe.isEmpty() || !vorgabe_.anwenden(gruppe))
        return;
    const QVariantList g = modul_.TDateiGruppen().lookup(
        QStringLiteral("IDa"), {gruppe},
        QStringLiteral(
            "AblaufTage;Beschreibung;Ablage;BildAnzeige;BildWerbung;BildWebShop;DateiKlasse"));
    // The values are read by position, in the order of the field names above. Any other count
    // means there is no complete record, and the entry keeps what it has.
    if (g.size() != 7)
        return;
    // The expiry is counted from today, not from the entry's own date. A null, zero or negative
    // number of days leaves the present expiry untouched.
    if (!g[0].isNull() && g[0].toInt() > 0)
        setAblaufDatum(core::AddDaysAsMonths(g[0].toInt(), core::Clock::today()));
    if (!g[1].toString().isEmpty())
        EditBeschreibung->setText(GruppenBeschreibung(g[1].toString(), EditBeschreibung->text()));
    // A null value converts to 0 and falls outside the range, so the current choice stays. A value
    // of 3 checks the button at index 2, and the group box unchecks the others.
    if (const int art = g[2].toInt(); art >= 1 && art <= 3)
        RadioGroupAblage[size_t(art - 1)]->setChecked(true);
    // These values have no widget and go straight into the entry. A null picture value becomes 0
    // and overwrites the old one, whereas a null DateiKlasse keeps the entry's present class.
    eintrag_.BildAnzeige = g[3].toInt();
    eintrag_.BildWerbung = g[4].toInt();
    eintrag_.BildWebShop = g[5].toInt();
    eintrag_.DateiKlasse = g[6].isNull() ? eintrag_.DateiKlasse : g[6].toInt();
}

// An invalid date stands for no expiry: it is stored as such and shown as an empty field.
void TDlgFileLink::setAblaufDatum(const QDate& datum) {
    eintrag_.AblaufDatum = datum;
    EditAblaufDatum->setText(datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy"))
                                             : QString());
}

// Builds the menu without showing it; the caller pops it up. It deletes itself when closed, so the
// pointer must not be kept for a second use.
QMenu* TDlgFileLink::ablaufMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Takes a function instead of a finished date, so the date is worked out when the item is
    // chosen. A menu left open past midnight therefore counts from the new day.
    const auto item = [this](QMenu* m, const QString& text, const std::function<QDate()>& datum) {
        QAction* a = m->addAction(text, this, [this, datum] { setAblaufDatum(datum()); });
        a->setEnabled(!nurAnsehen_);
    };
    // The items are computed in months although two labels speak of days: the 30-day item passes
    // 1, the 90-day item 3 and the one-year item 12.
    const auto monate = [](int n) {
        return [n] { return AblaufInMonaten(core::Clock::today(), n); };
    };
    item(menu, QStringLiteral("30 Tage ab heute"), monate(1));
    item(menu, QStringLiteral("90 Tage ab heute"), monate(3));
    item(menu, QStringLiteral("1 Jahr ab heute"), monate(12));
    QMenu* jahre = menu->addMenu(QStringLiteral("mehrere Jahre ..."));
    for (int n = 2; n <= 10; ++n)
        item(jahre,
             QString::number(n) + (n == 6 ? QStringLiteral(" jahre") : QStringLiteral(" Jahre")),
             [n] { return AblaufInJahren(core::Clock::today(), n); });
    QAction* kalender =
        menu->addAction(QStringLiteral("Kalender"), this, [this] { ButtonAblaufDatumClick(); });
    kalender->setEnabled(!nurAnsehen_);
    // The item that removes the expiry appears only while there is one. It returns an invalid
    // date, which setAblaufDatum() stores as no expiry.
    if (eintrag_.AblaufDatum.isValid()) {
        menu->addSeparator();
        item(menu, QStringLiteral("nicht automatisch löschen"), [] { return QDate(); });
    }
    return menu;
}

void TDlgFileLink::setDatum(const QDate& datum) {
    eintrag_.Datum = datum;
    EditDatum->setText(datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

std::optional<QDate> TDlgFileLink::datumWaehlen(QWidget* feld, const QDate& start) {
    // An empty field lets the picker open on the date chosen last.
    const QDate von = start.isValid() ? start : letzteWahl_;
    // If neither the field nor an earlier choice gives a date, an empty variant is passed instead
    // of an invalid date.
    const QVariantHash args{{QStringLiteral("datum"), von.isValid() ? QVariant(von) : QVariant()}};
    const std::optional<QString> tag =
        ui::catalogue().pick(QStringLiteral("KalenderDatumWaehlen"), {feld, true, args});
    // The picker answers in text, which must match this format: "05.03.2024" becomes 5 March 2024.
    // Text that does not parse is treated like a cancelled choice.
    const QDate d = tag ? QDate::fromString(*tag, QStringLiteral("dd.MM.yyyy")) : QDate();
    // Remembered before the view-only test, so even a date that is not taken becomes the next
    // starting point. Both date fields share this memory.
    if (d.isValid())
        letzteWahl_ = d;
    if (!d.isValid() || nurAnsehen_)
        return std::nullopt;
    return d;
}

void TDlgFileLink::ButtonDatumClick() {
    if (const std::optional<QDate> d = datumWaehlen(EditDatum, eintrag_.Datum))
        setDatum(*d);
}

void TDlgFileLink::ButtonAblaufDatumClick() {
    if (const std::optional<QDate> d = datumWaehlen(EditAblaufDatum, eintrag_.AblaufDatum))
        setAblaufDatum(*d);
}

// Clearing and refilling an editable combo box also changes its text, as the first item added
// becomes the current one. The typed description is therefore saved first and put back afterwards.
void TDlgFileLink::vorgabenZeigen() {
    const QString text = EditBeschreibung->text();
    ComboBoxBeschreibung->clear();
    ComboBoxBeschreibung->addItems(
        LadeBeschreibungen(core::GetUserIniName(core::toolsGlobals().CurrentUserID)));
    EditBeschreibung->setText(text);
}

void TDlgFileLink::ButtonAddClick() {
    const QString text = EditBeschreibung->text().trimmed();
    // An empty text ends here before the question is asked. The list receives the trimmed text,
    // while the field keeps what was typed.
    if (text.isEmpty() || !ui::askYesNo(QStringLiteral("Eintrag \"") + text +
                                        QStringLiteral("\" in Vorgabeliste aufnehmen?")))
        return;
    BeschreibungAufnehmen(core::GetUserIniName(core::toolsGlobals().CurrentUserID), text);
    vorgabenZeigen();
}

void TDlgFileLink::ButtonDeleteClick() {
    const QString text = EditBeschreibung->text().trimmed();
    if (!ui::askYesNo(QStringLiteral("Eintrag \"") + text +
                      QStringLiteral("\" aus Vorgabeliste entfernen?")))
        return;
    const VorgabeAenderung r =
        BeschreibungEntfernen(core::GetUserIniName(core::toolsGlobals().CurrentUserID), text);
    if (r == VorgabeAenderung::NichtInListe) {
        ui::showError(QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"));
        return;
    }
    // Emptied before the refill, so that vorgabenZeigen() carries the empty text over. A viewed
    // entry keeps its description, since only the list may change then.
    if (r == VorgabeAenderung::Geaendert && !nurAnsehen_)
        EditBeschreibung->clear();
    vorgabenZeigen();
}

// The mode is tested as well as the button, because SetEditMode() only hides the buttons and may
// leave the copy choice checked.
bool TDlgFileLink::kopieren() const {
    return mode_ < 3 && RadioButtonCopy->isChecked();
}

bool TDlgFileLink::zusammen() const {
    return mode_ == 2 && CheckBoxTogether->isChecked();
}

// Turns the checked button back into a kind from 1 to 3. With none checked the entry's stored
// value is returned unchanged, so an unknown kind is neither replaced nor reported as a change.
int TDlgFileLink::gewaehlteAblage() const {
    for (int i = 0; i < 3; ++i)
        if (RadioGroupAblage[size_t(i)]->isChecked())
            return i + 1;
    return eintrag_.Ablage;
}

// Name, description and storage kind are compared from the widgets, because they reach eintrag_
// only through pruefen(). The dates are compared from eintrag_, which their setters keep current.
bool TDlgFileLink::geaendert() const {
    return EditDateiName->text() != vorher_.DateiName ||
           EditBeschreibung->text() != vorher_.Beschreibung ||
           gewaehlteAblage() != vorher_.Ablage || eintrag_.AblaufDatum != vorher_.AblaufDatum ||
           eintrag_.Datum != vorher_.Datum;
}

// Stops at the first refusal, shows it and leaves name, description and storage kind in eintrag_
// as they were. Those three are written together only after the last check, so a refused save
// never stores half of them.
bool TDlgFileLink::pruefen() {
    if (const auto refusal = PruefeAblage(gewaehlteAblage(), modul_.verfuegbarkeit())) {
        ui::showError(*refusal);
        RadioGroupAblage[0]->setFocus();
        return false;
    }
    // Matters only for a move, which has to take the file away from its place. An empty path means
    // that no source was given, and the check is skipped.
    if (!kopieren() && !quelle_.isEmpty())
        if (const auto refusal = PruefeQuelleFrei(quelle_)) {
            ui::showError(*refusal);
            return false;
        }
    QString name = EditDateiName->text();
    if (const auto refusal = PruefeDateiName(name)) {
        ui::showError(*refusal);
        EditDateiName->setFocus();
        return false;
    }
    eintrag_.DateiName = name;
    eintrag_.Beschreibung = EditBeschreibung->text();
    eintrag_.Ablage = gewaehlteAblage();
    return true;
}

void TDlgFileLink::ButtonSpeichernClick() {
    if (!pruefen())
        return;
    // Set before the modal result so that canClose() lets the dialog go without asking again.
    fertig_ = gespeichert_ = true;
    setModalResult(ui::DialogResult::Ok);
}

void TDlgFileLink::BlacklistClick() {
    if (mode_ < 3)
        return;
    // The scanned file's own name: the one the next scan finds again.
    const QString name =
        (vorher_.DateiName +
         (vorher_.DateiErweiterung.isEmpty() ? QString() : u'.' + vorher_.DateiErweiterung))
            .toUpper();
    // The name is compared and stored in upper case, so spellings that differ only in case give
    // one item. For example, "scan01" with the extension "pdf" becomes "SCAN01.PDF", and without
    // an extension "SCAN01". An edit in the name field has no influence.
    QuickListen& l = modul_.quickListen();
    // The change flag is raised only for a real addition; a name already listed leaves the list
    // and its flag alone, yet the file is still skipped.
    if (!l.ignore.contains(name)) {
        l.ignore << name;
        l.ignoreChanged = true;
    }
    fertig_ = uebersprungen_ = true;
    setModalResult(ui::DialogResult::Cancel);
}

// Asks only if nothing was decided and something differs. No closes and leaves gespeichert_ false;
// Yes closes only if pruefen() accepts the entry; any other answer keeps the dialog open. This
// path does not call setModalResult(), so gespeichert() is what reports a completed entry in both
// cases.
bool TDlgFileLink::canClose() {
    if (fertig_ || !geaendert())
        return true;
    const ui::DialogResult a = ui::askYesNoCancel(QStringLiteral("Verlinkung fertigstellen?"));
    if (a == ui::DialogResult::No)
        return true;
    if (a != ui::DialogResult::Yes || !pruefen())
        return false;
    // Finished by the question: the entry goes to the caller as saved.
    fertig_ = gespeichert_ = true;
    return true;
}

bool TDlgFileLink::formKeyDown(QKeyEvent& event) {
    // F5 depends on the focus: a date field opens its calendar, and everywhere else the groups
    // list appears. Returning true reports the key as handled.
    if (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier) {
        if (EditDatum->hasFocus())
            ButtonDatumClick();
        else if (EditAblaufDatum->hasFocus())
            ButtonAblaufDatumClick();
        else
            ButtonSuchCodeClick();
        return true;
    }
    // The save button's visibility doubles as the permission to save, so F2 does nothing while an
    // entry is only viewed.
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier &&
        ButtonSpeichern->isVisible()) {
        ButtonSpeichernClick();
        return true;
    }
    return false;
}

}  // namespace vx::calendar
