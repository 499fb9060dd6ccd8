/*
 * Edits one open item, a receivable or a payable, on the record the shared TOffenePosten table
 * stands on; the window keeps no copy of the data. Showing it connects the table's events and
 * refreshes the labels, after which DataChange and StateChange keep them current. Kind, direct
 * debit and instalment flags decide which fields appear and what they are called. Look-ups write
 * their choice into the record only in edit or insert state, and closing or Escape asks about
 * unsaved changes first.
 */
#include "accounting/openitems/forms/TFormOffenerPosten.h"

#include "accounting/openitems/OffenePostenEreignisse.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/ReadOnlyControls.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/KeyPorts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::db::Table;

constexpr int kHilfe = 40100;
// Documents of the invoice group, for the appointment context.
constexpr int kRechnungsGruppe = 4;

vx::db::Field& opFeldF(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// A calculated text the open-item rules add; empty without them.
QString textFeld(Table& t, const char* name) {
    // findField is used because the field may be missing, which the null test turns into an empty
    // text.
    const vx::db::Field* f = t.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// The keypad flag is masked out, so Delete on the numeric keypad counts as plain, whereas
// Shift+Delete or Ctrl+Delete does not.
bool plainKey(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// Works without a data module too: source_ is then null, posten() returns null and the methods
// built on it step aside. The controls have to exist before ApplyOPArt, which shows, hides and
// renames them.
TFormOffenerPosten::TFormOffenerPosten(vx::accounting::openitems::EreignisQuelle ereignisse,
                                       QWidget* parent)
    : Form(QStringLiteral("TFormOffenerPosten"), parent), ereignisse_(std::move(ereignisse)) {
    setWindowTitle(QStringLiteral("Offener Posten"));
    setKeyPreview(true);
    // Shown, the window's help code stands in for the one before, which comes back on closing.
    setHelpCode(kHilfe);
    TDatenModul* dm = DatenModul();
    source_ = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
    buildControls();
    // The groups of the kind before the first showing sizes the window.
    ApplyOPArt();
    // The calendar comes with appointments and the calendar's ports.
    const vx::shell::KeyPorts& ports = vx::shell::keyPorts();
    ButtonKalender->setVisible(vx::core::switches().System.Termine && ports.setTerminKontext &&
                               ports.showKalenderTermine);
    resize(1180, 620);
}

TFormOffenerPosten::~TFormOffenerPosten() = default;

Table* TFormOffenerPosten::posten() const {
    return source_ ? source_->dataSet() : nullptr;
}

// True only if there is a table, so code behind this test may use posten() without checking it for
// null.
bool TFormOffenerPosten::editing() const {
    const Table* t = posten();
    return t && (t->state() == State::Edit || t->state() == State::Insert);
}

// Asks for the event object anew on each showing and reconnects only if it has changed. Dropping
// the old connections first keeps events of the earlier object from reaching this window.
void TFormOffenerPosten::verbinden() {
    vx::accounting::openitems::OffenePostenEreignisse* e = ereignisse_ ? ereignisse_() : nullptr;
    if (e == verbunden_)
        return;
    if (verbunden_)
        disconnect(verbunden_, nullptr, this, nullptr);
    verbunden_ = e;
    if (!e)
        return;
    using vx::accounting::openitems::OffenePostenEreignisse;
    connect(e, &OffenePostenEreignisse::DSOffenePostenDataChange, this,
            [this](const vx::db::Field* f) {
                // Record changes are skipped while the window is hidden, since formShow brings the
                // labels up to date anyway. State changes are passed on in either case.
                if (isVisible())
                    vx::ui::guarded([this, f] { DataChange(f); });
            });
    connect(e, &OffenePostenEreignisse::DSOffenePostenStateChange, this,
            [this](bool on) { vx::ui::guarded([this, on] { StateChange(on); }); });
}

// The order matters: the write protection is read before ApplyOPArt and StateChange, which both
// use it to lock fields. StateChange comes last and takes the state the table is already in, as no
// event reports that.
void TFormOffenerPosten::formShow() {
    verbinden();
    schreibgeschuetzt_ = vx::core::NurLesen();
    vx::ui::showReadOnly(*DBNavigator, schreibbar_, schreibgeschuetzt_);
    ApplyOPArt();
    ShowStatus();
    ApplyBankeinzugLabels();
    UpdateOPBankButton();
    if (Table* t = posten(); t && t->isOpen()) {
        ZeigeFreigabeText();
        StaticTextFibuStatus->setText(u' ' + textFeld(*t, "FibuStatusText"));
        ButtonDelZahlBed->setEnabled(!opFeldF(*t, "ZahlungsbedingungIDa").isNull());
        showAudit();
    }
    StateChange(editing());
}

bool TFormOffenerPosten::canClose() {
    return AskSaveChanges();
}

// Just the letter V makes a payable; a missing or closed table counts as a receivable, which also
// gives the constructor a layout to start with.
void TFormOffenerPosten::ApplyOPArt() {
    Table* t = posten();
    const bool forderung = !t || !t->isOpen() || opFeldF(*t, "OPArt").asString() != u"V";
    PanelMahnung->setVisible(forderung);
    RadioGroupBankeinzug->setVisible(forderung);
    // The value date is open for entry only on payables, and there only without write protection.
    EditValuta->setReadOnly(forderung || schreibgeschuetzt_);
    StaticTextFreigabe->setVisible(!forderung);
    StaticTextFibuStatus->setVisible(!forderung);
    RadioGroupAktion->setVisible(!forderung);
    setWindowTitle(forderung ? QStringLiteral("Offener Posten")
                             : QStringLiteral("Verbindlichkeit"));
    LabelDebKredKonto->setText(forderung ? QStringLiteral("Debitor.Konto")
                                         : QStringLiteral("Kreditor.Konto"));
    GroupBoxMahnung->setTitle(forderung ? QStringLiteral(" Mahnung ")
                                        : QStringLiteral(" Freigabe / Fibu-Status "));
}

// A letter other than these four, or no open table, clears the text instead of leaving that of the
// previous item.
void TFormOffenerPosten::ShowStatus() {
    Table* t = posten();
    const QString s = t && t->isOpen() ? opFeldF(*t, "Status").asString() : QString();
    QString text;
    if (s == u"O")
        text = QStringLiteral(" offen");
    else if (s == u"E")
        text = QStringLiteral(" erledigt");
    else if (s == u"G")
        text = QStringLiteral(" Gutschrift");
    else if (s == u"S")
        text = QStringLiteral(" storniert");
    StaticTextStatus->setText(text);
}

// Names the two lines of terms for three cases. Without direct debit they are discount and net;
// with it only the debit date remains; with automatic instalments the second line returns as the
// amount due afterwards, without a date. Payables count as having no direct debit, whatever their
// field holds.
void TFormOffenerPosten::ApplyBankeinzugLabels() {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    const bool forderung = opFeldF(*t, "OPArt").asString() != u"V";
    const bool einzug = forderung && opFeldF(*t, "Bankeinzug").asInteger() > 0;
    bool rate = false;
    // The address is looked up only for direct debits. The item counts as paid by instalments if
    // both flags are set; the size test covers an address that wasn't found.
    if (TDatenModul* dm = DatenModul(); einzug && dm && dm->TAdressen && dm->TAdressen->isOpen()) {
        const QVariantList r =
            dm->TAdressen->lookup(QStringLiteral("ID"), {opFeldF(*t, "AdresseID").asInteger()},
                                  QStringLiteral("Ratenzahler;RateAutomatisch"));
        rate = r.size() == 2 && r[0].toBool() && r[1].toBool();
    }
    // A connection of its own to debit from comes with several bank connections.
    TDatenModul* dm = DatenModul();
    ButtonOPBank->setVisible(einzug && dm && dm->Mandant.MultiBank);
    // Hiding a focused field makes Qt move the focus on by itself, so it is first put on the field
    // that stays visible.
    if (einzug && EditNettoTage->hasFocus())
        EditSkontoTage->setFocus();
    EditNettoTage->setVisible(!einzug);
    LabelNettoTage->setVisible(!einzug);
    LabelSkontoTage->setText(einzug ? QStringLiteral("Valuta Tage")
                                    : QStringLiteral("Skonto Tage"));
    LabelSkontoDatum->setText(!einzug ? QStringLiteral("Skonto bis Datum")
                              : rate  ? QStringLiteral("Abbuchung bis Datum")
                                      : QStringLiteral("Abbuchung ab Datum"));
    LabelNettoDatum->setText(einzug && rate ? QStringLiteral("danach")
                                            : QStringLiteral("Netto bis Datum"));
    const bool nettoZeile = !einzug || rate;
    LabelNettoDatum->setVisible(nettoZeile);
    EditNettoBetrag->setVisible(nettoZeile);
    EditNettoDatum->setVisible(!einzug);
}

// The button is on when a connection can be chosen or one is already stored. A new item still
// without an ID can't take one, while an item merely being viewed can show the one it has.
void TFormOffenerPosten::UpdateOPBankButton() {
    Table* t = posten();
    if (!t || !t->isOpen()) {
        ButtonOPBank->setEnabled(false);
        return;
    }
    ButtonOPBank->setEnabled((editing() && !opFeldF(*t, "ID").isNull()) ||
                             !opFeldF(*t, "BankverbindungID").isNull());
}

// True means that the caller may go on, which is at once the case if nothing is being edited.
// Otherwise askSaveRecord decides, and canClose passes its answer on.
bool TFormOffenerPosten::AskSaveChanges() {
    Table* t = posten();
    if (!t || !editing())
        return true;
    return vx::ui::askSaveRecord(*t, t->state() == State::Insert
                                         ? QStringLiteral("Neuen Datensatz speichern?")
                                         : QStringLiteral("Änderung speichern?"));
}

void TFormOffenerPosten::ZeigeFreigabeText() {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    StaticTextFreigabe->setText(u' ' + textFeld(*t, "FreigabeText"));
    QPalette p = StaticTextFreigabe->palette();
    // The normal colour is set explicitly in the other case, or the red of an earlier item would
    // remain.
    p.setColor(QPalette::WindowText, opFeldF(*t, "Freigabe").asInteger() == 2
                                         ? QColor(Qt::red)
                                         : palette().color(QPalette::WindowText));
    StaticTextFreigabe->setPalette(p);
}

// Expects an open table, which formShow and DataChange have checked before calling it. In each
// line date and user are independent: with a null date the text consists of the user alone.
void TFormOffenerPosten::showAudit() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm)
        return;
    const auto zeile = [&](const char* datum, const char* benutzer) {
        const vx::db::Field& d = opFeldF(*t, datum);
        const vx::db::Field& b = opFeldF(*t, benutzer);
        QString text = d.isNull() ? QString() : d.asDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (!b.isNull())
            text += QStringLiteral("  ") + dm->MitarbeiterText(b.asInteger());
        return text;
    };
    StaticTextErfasst->setText(zeile("ErfasstDatum", "ErfasstBenutzerID"));
    StaticTextGeaendert->setText(zeile("GeaendertDatum", "GeaendertBenutzerID"));
}

void TFormOffenerPosten::DataChange(const vx::db::Field* field) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    // A null field stands for a change of the whole record and matches any name, so everything is
    // refreshed. If only Bankeinzug changes, just the debit labels are redone.
    const auto geaendert = [field](const char* name) {
        return !field || field->fieldName() == QLatin1String(name);
    };
    if (!field)
        ApplyOPArt();
    if (geaendert("Status"))
        ShowStatus();
    if (geaendert("Bankeinzug"))
        ApplyBankeinzugLabels();
    if (geaendert("BankverbindungID"))
        UpdateOPBankButton();
    if (geaendert("ZahlungsbedingungIDa"))
        ButtonDelZahlBed->setEnabled(!opFeldF(*t, "ZahlungsbedingungIDa").isNull());
    if (geaendert("Freigabe"))
        ZeigeFreigabeText();
    if (geaendert("FibuStatusText"))
        StaticTextFibuStatus->setText(u' ' + textFeld(*t, "FibuStatusText"));
    if (!field)
        showAudit();
}

// Called on changes of the edit state and at the end of formShow. The terms box stays open for
// entry on a new item, where there is nothing to replace yet.
void TFormOffenerPosten::StateChange(bool bearbeiten) {
    vx::ui::colorEditControls(this, bearbeiten);
    // The terms of an existing item change only through the button, with its question.
    Table* t = posten();
    ComboBoxKZahlBed->setReadOnly(schreibgeschuetzt_ || (t && t->state() == State::Edit));
    UpdateOPBankButton();
}

void TFormOffenerPosten::ButtonKunZahlBedClick() {
    Table* t = posten();
    if (!t)
        return;
    // The list opens in any state, but a choice counts only if editing was on beforehand. The
    // state is tested again after the dialog because the edit may have ended while it was open.
    const bool nehmen = editing();
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("ZahlungsbedingungWaehlen"), {ComboBoxKZahlBed, nehmen, {}});
    if (!nehmen || !key || key->isEmpty() || !editing())
        return;
    if (!vx::ui::askYesNo(QStringLiteral("Zahlungsbedingung wirklich ändern?")))
        return;
    // The change handler of the field copies the terms' days.
    opFeldF(*t, "ZahlungsbedingungIDa").setValue(*key);
}

void TFormOffenerPosten::ButtonWaehrungenClick() {
    Table* t = posten();
    if (!t)
        return;
    const bool nehmen = editing();
    const std::optional<QString> key =
        vx::ui::catalogue().pick(QStringLiteral("WaehrungWaehlen"), {ComboBoxWaehrung, nehmen, {}});
    if (nehmen && key && !key->isEmpty() && editing())
        opFeldF(*t, "WaehrungIDa").setValue(*key);
}

void TFormOffenerPosten::ComboBoxKZahlBedKeyDown(int key) {
    if (key == Qt::Key_Delete && editing())
        opFeldF(*posten(), "ZahlungsbedingungIDa").clear();
}

void TFormOffenerPosten::ComboBoxWaehrungKeyDown(int key) {
    if (key == Qt::Key_Delete && editing())
        opFeldF(*posten(), "WaehrungIDa").clear();
}

// Tells the user why the list doesn't open; eventFilter calls it in place of the drop-down while
// an existing item is being edited.
void TFormOffenerPosten::ComboBoxKZahlBedDropDown() {
    Table* t = posten();
    if (t && t->state() == State::Edit)
        vx::ui::showInformation(QStringLiteral("Hier nicht änderbar!"));
}

void TFormOffenerPosten::ButtonKalenderClick() {
    const vx::shell::KeyPorts& ports = vx::shell::keyPorts();
    Table* t = posten();
    // Both ports are needed, because the calendar reads its address and document from the context
    // that is set just before it is shown.
    if (!t || !ports.setTerminKontext || !ports.showKalenderTermine)
        return;
    vx::shell::TerminKontext k;
    k.adresseId = opFeldF(*t, "AdresseID").asInteger();
    k.gruppeId = kRechnungsGruppe;
    k.belegId = opFeldF(*t, "BelegID").asInteger();
    ports.setTerminKontext(k);
    ports.showKalenderTermine();
}

void TFormOffenerPosten::RadioGroupBankeinzugChange(int index) {
    // Maps button positions to stored values, which run in a different order: the third button,
    // index 2, stores 1. Index -1, no button chosen, is turned away below.
    static const int werte[] = {0, 3, 1, 2};
    if (!editing() || index < 0 || index > 3)
        return;
    opFeldF(*posten(), "Bankeinzug").setValue(werte[index]);
}

// Lets the user choose one of the address's bank connections, or just look at them outside an
// edit. The choice is carried out of the inner block in gewaehlt, where 0 means none.
void TFormOffenerPosten::ButtonOPBankClick() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm || !dm->TBankverbindungen)
        return;
    const int adresse = opFeldF(*t, "AdresseID").asInteger();
    if (adresse <= 0) {
        vx::ui::showError(QStringLiteral("Der Offene Posten hat keine Adresse!"));
        return;
    }
    Table& bank = *dm->TBankverbindungen;
    const bool offen = bank.isOpen();
    if (!offen)
        bank.open();
    int gewaehlt = 0;
    {
        // The customer's connections only; index, range and link come back on every exit.
        const vx::db::ViewGuard zurueck(bank);
        // A master link would tie the table to another record's address, so it is cut before the
        // range for this address is set.
        bank.setMasterSource(nullptr);
        bank.setIndexFieldNames(QStringLiteral("AdresseID"));
        bank.setRange({adresse}, {adresse});
        const bool bearbeiten = editing();
        const int gespeichert = opFeldF(*t, "BankverbindungID").asInteger();
        // The stored connection is not among those of this address. While viewing, the method
        // stops after the message; while editing, the reference is removed and the choice goes on.
        if (gespeichert > 0 && !bank.locate(QStringLiteral("ID"), {gespeichert})) {
            if (!bearbeiten) {
                vx::ui::showError(
                    QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden!"));
                return;
            }
            vx::ui::showError(
                QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden, der "
                               "Verweis wird gelöscht!"));
            opFeldF(*t, "BankverbindungID").clear();
        }
        const std::optional<QString> key = vx::ui::catalogue().pick(
            QStringLiteral("BankverbindungWaehlen"),
            {ButtonOPBank, bearbeiten, {{QStringLiteral("adresseId"), adresse}}});
        gewaehlt = bearbeiten && key ? key->toInt() : 0;
    }
    // Closes the table only if this method opened it. The inner block has ended by now, so the
    // guard restored the view while the table was still open.
    if (!offen)
        bank.close();
    if (gewaehlt > 0 && editing())
        opFeldF(*t, "BankverbindungID").setValue(gewaehlt);
}

// Takes two inputs away from the look-up boxes: plain Delete clears the field through the record,
// and a mouse press on the terms box brings the notice while an existing item is edited. Returning
// true keeps the box from handling the event too; everything else goes on to the base class.
bool TFormOffenerPosten::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBoxKZahlBed || watched == ComboBoxWaehrung) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete && plainKey(*k)) {
                vx::ui::guarded([this, watched] {
                    if (watched == ComboBoxKZahlBed)
                        ComboBoxKZahlBedKeyDown(Qt::Key_Delete);
                    else
                        ComboBoxWaehrungKeyDown(Qt::Key_Delete);
                });
                // Delete is swallowed outside an edit as well; the handlers then do nothing.
                return true;
            }
        }
        if (watched == ComboBoxKZahlBed && event->type() == QEvent::MouseButtonPress) {
            Table* t = posten();
            if (t && t->state() == State::Edit) {
                vx::ui::guarded([this] { ComboBoxKZahlBedDropDown(); });
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

bool TFormOffenerPosten::formKeyDown(QKeyEvent& event) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return false;
    const int key = event.key();
    // During an edit Escape only settles the pending changes and the window stays open; a further
    // Escape, with nothing left to save, closes it.
    if (key == Qt::Key_Escape && plainKey(event)) {
        if (editing())
            AskSaveChanges();
        else
            setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    // The key serves two purposes: within an edit it opens the list belonging to the focused box,
    // otherwise it starts the quick search if one was supplied. It counts as handled even if
    // neither applies.
    if (key == vx::ui::KeyLookup && plainKey(event)) {
        if (editing()) {
            QWidget* w = focusWidget();
            if (w == ComboBoxKZahlBed)
                ButtonKunZahlBedClick();
            else if (w == ComboBoxWaehrung)
                ButtonWaehrungenClick();
        } else if (schnellsuche) {
            schnellsuche();
            const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
            // A kind above 0 means that a jump is still waiting, so the window closes to make way
            // for it. ProcessJump sets the kind back to 0 once a jump is done.
            if (jump && jump->DatensatzArt > 0)
                setModalResult(vx::ui::DialogResult::Cancel);
        }
        return true;
    }
    // Under write protection the edit option is left out, so the shared key handler is given
    // navigation only.
    const int rechte =
        schreibgeschuetzt_
            ? vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt
            : vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt | vx::ui::KeyOptionEdit;
    return vx::ui::handleDataSetKey(key, event.modifiers(), *t, true, rechte,
                                    QStringLiteral("diesen Offenen Posten"));
}
