/*
 * Shows the mail rules as a list with edit fields, working on the table of a TDatenModulKuvertix
 * it refers to. While shown, it lends the module two callbacks, one that asks for a new rule's key
 * and one that moves the focus, and takes them back on closing. Each change of data runs
 * datenGeaendert(), which fits the controls to the current rule's event. The print forms come from
 * a table of the window's own, whose filter follows the focus of the form field.
 */
#include "shipping/mail/forms/TFormKuvertix.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/WindowService.h"
#include "shipping/mail/KuvertixTexte.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/mail/forms/TDlgKuvertixNeu.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings kuvertixListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 39100;
    s.objectText = QStringLiteral("diesen Kuvertix-Auftrag");
    s.saveQuestionNew = QStringLiteral("Neuen Kuvertix-Auftrag speichern?");
    s.designSize = {560, 620};
    return s;
}

// The base class needs the data source as a constructor argument, before the window can be a
// parent. It is made without an owner here and the constructor's body adopts it.
vx::db::DataSource* kuvertixQuelle(vx::shipping::mail::TDatenModulKuvertix& modul) {
    return new vx::db::DataSource(&modul.TKuvertix);
}

// Gives 0 for a missing, closed or empty table, so callers can compare event numbers without a
// check of their own.
int kuvertixFeld(vx::db::Table* t, const char* name) {
    return t && t->isOpen() && !t->isEmpty() ? t->fieldByName(QLatin1String(name)).asInteger() : 0;
}

void kuvertixEinsNull(vx::ui::DbCheckBox* box) {
    box->setValueChecked(QStringLiteral("1"));
    box->setValueUnchecked(QStringLiteral("0"));
}

}  // namespace

class TFormKuvertix::Halter : public QObject {
public:
    using QObject::QObject;
    // Owns the table behind formulare_.
    std::unique_ptr<vx::db::Table> formulare;
    // Filled only by mitEigenenRegeln(); otherwise the module belongs to the caller and this stays
    // empty.
    std::unique_ptr<vx::shipping::mail::TDatenModulKuvertix> modul;
};

TFormKuvertix::TFormKuvertix(vx::shipping::mail::TDatenModulKuvertix& modul, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormKuvertix"), kuvertixQuelle(modul), kuvertixListSettings(),
                     parent),
      modul_(modul) {
    dataSource()->setParent(this);
    setWindowTitle(QStringLiteral("Konfiguration automatischer eMail-Versand"));
    TDatenModul* dm = DatenModul();
    // A second table over the same print forms, so the filter and record position here leave the
    // data module's TFormulare alone. The local pointer owns it until the holder takes over at the
    // end.
    auto formulare = std::make_unique<vx::db::Table>(*dm->database());
    formulare_ = formulare.get();
    formulare_->setFolder(dm->TFormulare->folder());
    formulare_->setTableName(dm->TFormulare->tableName());
    // The filter reads formularArt_ for each record it tests, so a new kind needs no new filter.
    // With 0 every form passes; with 3 only forms whose TypID is 3 do.
    formulare_->setFilterRecord([this](vx::db::Table& t) {
        return formularArt_ == 0 ||
               t.fieldByName(QStringLiteral("TypID")).asInteger() == formularArt_;
    });
    formulare_->open();
    formularListe_ = new vx::db::DataSource(formulare_, this);

    auto* box = new QGroupBox(Panel);
    auto* g = new QGridLayout(box);
    EditEreignis = addEdit(g, 0, 0, QStringLiteral("Ereignis"), QStringLiteral("Ereignis"),
                           QStringLiteral("EditEreignis"));
    EditEreignis->setReadOnly(true);
    EditBezeichnung = addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    EditBezeichnung->setToolTip(QStringLiteral("für den Frage-Dialog"));
    ComboBoxFormular = addLookup(g, 2, 0, QStringLiteral("Formular"), QStringLiteral("FormularIDa"),
                                 QStringLiteral("ComboBoxFormular"), formularListe_,
                                 QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), {});
    ComboBoxFormular->setDropDownRows(20);
    ComboBoxFormular->setMinimumWidth(250);
    ComboBoxFormular->installEventFilter(this);
    ButtonDelFormular = new QPushButton(QStringLiteral("X"), box);
    ButtonDelFormular->setObjectName(QStringLiteral("ButtonDelFormular"));
    ButtonDelFormular->setToolTip(QStringLiteral("Formular-Zuordnung entfernen"));
    ButtonDelFormular->setFixedWidth(ButtonDelFormular->sizeHint().height());
    g->addWidget(ButtonDelFormular, 2, 2);
    DBCheckBoxAktiv = addCheck(g, 3, 0, QStringLiteral("aktiv"), QStringLiteral("Aktiv"),
                               QStringLiteral("DBCheckBoxAktiv"));
    CheckBoxAnEmpfaenger = addCheck(
        g, 4, 0, QStringLiteral("eMail an Empfänger, sofern kein neutraler Versand vereinbart"),
        QStringLiteral("AnEmpfaenger"), QStringLiteral("CheckBoxAnEmpfaenger"));
    CheckBoxAnAuftraggeber = addCheck(
        g, 5, 0,
        QStringLiteral("eMail an Auftraggeber, wenn Lieferschein aus Auftrag übernommen wurde"),
        QStringLiteral("AnAuftraggeber"), QStringLiteral("CheckBoxAnAuftraggeber"));
    for (vx::ui::DbCheckBox* b : {DBCheckBoxAktiv, CheckBoxAnEmpfaenger, CheckBoxAnAuftraggeber})
        kuvertixEinsNull(b);
    g->setColumnStretch(1, 1);
    panelLayout()->insertWidget(0, box);
    DBRadioGroupAktion = addRadio(Panel, QStringLiteral(" eMail-Aktion "), QStringLiteral("Aktion"),
                                  QStringLiteral("DBRadioGroupAktion"),
                                  {QStringLiteral("eMail automatisch versenden"),
                                   QStringLiteral("eMail für späteres Versenden vorbereiten"),
                                   QStringLiteral("Frage-Dialog anzeigen")},
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    panelLayout()->insertWidget(1, DBRadioGroupAktion);
    auto* notizen = new QGroupBox(QStringLiteral(" Notizen "), Panel);
    notizen->setObjectName(QStringLiteral("GroupBoxNotizen"));
    auto* nl = new QVBoxLayout(notizen);
    DBMemoNotizen = addMemo(notizen, QStringLiteral("Notizen"), QStringLiteral("DBMemoNotizen"));
    nl->addWidget(DBMemoNotizen);
    panelLayout()->insertWidget(2, notizen);
    setKeyEdit(EditBezeichnung);
    setGridColumns({{"A", 31, "Aktiv"}, {"Ereignis", 367, "Ereignis"}});

    vx::ui::connectGuarded(ButtonDelFormular, &QPushButton::clicked, this, [this] {
        // Outside edit mode the click does nothing, as the field belongs to a record that is not
        // being changed.
        if (isEditing())
            table()->fieldByName(QStringLiteral("FormularIDa")).clear();
    });
    connect(dataSource(), &vx::db::DataSource::dataChanged, this,
            [this](vx::db::Field*) { datenGeaendert(); });
    finishCreate();
    // Made after the controls and data sources, because children are deleted in the order they
    // were added. Made earlier, it would take the table away while they still point at it.
    halter_ = new Halter(this);
    halter_->formulare = std::move(formulare);
}

// Builds the window on a module with no services set, enough to show and edit rules. The rules are
// opened before the form is made on them.
std::unique_ptr<TFormKuvertix> TFormKuvertix::mitEigenenRegeln(TDatenModul& dm) {
    auto modul = std::make_unique<vx::shipping::mail::TDatenModulKuvertix>(
        dm, vx::shipping::mail::KuvertixDienste{});
    modul->OpenKuvertixRules(false);
    auto form = std::make_unique<TFormKuvertix>(*modul);
    // Only the pointer moves, the module stays where it is, so the form's modul_ reference remains
    // valid. From here on the module lives as long as the window's children.
    form->halter_->modul = std::move(modul);
    return form;
}

// Both callbacks capture this window, and a shared module outlives it, so they must go even if
// formClose() never ran. A module of the window's own is still alive here, since the holder is
// deleted later, by the base class.
TFormKuvertix::~TFormKuvertix() {
    modul_.neueRegelWaehlen = {};
    modul_.fokus = {};
}

void TFormKuvertix::showList() {
    if (!neu_)
        neu_ = std::make_unique<TDlgKuvertixNeu>();
    modul_.neueRegelWaehlen = [this]() -> std::optional<vx::shipping::mail::NeueKuvertixRegel> {
        // A dialog already on screen refuses a second request instead of being run modally inside
        // itself.
        if (!neu_ || neu_->isVisible())
            return std::nullopt;
        if (vx::ui::runModal(*neu_) != vx::ui::DialogResult::Ok)
            return std::nullopt;
        return neu_->ergebnis();
    };
    modul_.fokus = [this](const QString& feld) { fokus(feld); };
    // The take button has no use here: the rules are kept, not chosen.
    takeAction()->setVisible(false);
    trennerAction()->setVisible(false);
    // Sets the controls for the current rule once, without waiting for a first change of data.
    datenGeaendert();
}

// Undoes what showList() and the form field's focus set up. The callbacks are emptied before the
// dialog they use is destroyed, and without neueRegelWaehlen the module inserts no rule. The next
// showList() makes a new dialog.
void TFormKuvertix::formClose() {
    IntKeyListForm::formClose();
    modul_.neueRegelWaehlen = {};
    modul_.fokus = {};
    neu_.reset();
    formularArt_ = 0;
    formulare_->setFiltered(false);
}

// Limits the print forms to the kind the current rule's event mails when the form field gets the
// focus, and lifts the limit when it loses it. The event is passed on in either case, so the field
// still handles its focus itself.
bool TFormKuvertix::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBoxFormular) {
        if (event->type() == QEvent::FocusIn) {
            // The kind is set before the filter is switched on, and the list is reloaded last. In
            // another order it would be filled with the forms of the previous kind.
            formularArt_ = vx::shipping::mail::KuvertixFormularArt(kuvertixFeld(table(), "ID"));
            formulare_->setFiltered(true);
            ComboBoxFormular->reloadList();
        } else if (event->type() == QEvent::FocusOut) {
            formularArt_ = 0;
            formulare_->setFiltered(false);
        }
    }
    return IntKeyListForm::eventFilter(watched, event);
}

// Fits the controls to the current rule. For event 2 or 4 the recipient box can be changed and the
// client box shows. For event 3, say, the recipient box stays visible but greyed and the client
// box is hidden. With no rule the event reads as 0 and is treated likewise.
void TFormKuvertix::datenGeaendert() {
    vx::db::Table* t = table();
    const bool daten = t && t->isOpen() && !t->isEmpty();
    // There is something to remove only when the rule names a form.
    ButtonDelFormular->setEnabled(
        daten && !t->fieldByName(QStringLiteral("FormularIDa")).asString().isEmpty());
    const int ereignis = kuvertixFeld(t, "ID");
    const bool empfaengerWahl = ereignis == 2 || ereignis == 4;
    CheckBoxAnEmpfaenger->setEnabled(empfaengerWahl);
    CheckBoxAnAuftraggeber->setVisible(empfaengerWahl);
}

// Carries out the module's focus request, and ignores it while the window is hidden. Any name
// other than the first two leads to the recipient box.
void TFormKuvertix::fokus(const QString& feld) {
    if (!isVisible())
        return;
    if (feld == u"FormularIDa")
        ComboBoxFormular->setFocus();
    else if (feld == u"Bezeichnung")
        EditBezeichnung->setFocus();
    else
        CheckBoxAnEmpfaenger->setFocus();
}
