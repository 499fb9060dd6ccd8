/*
 * Connects the controls of an invoice window to the current record of the data module's open-item
 * table, which posten() reaches through source_. Changes to the record or its state come back as
 * DataChange() and StateChange(), which bring the date edit and the buttons in line with it.
 * EditDatum is a plain line edit, so DatumUebernehmen() has to carry its text into the record
 * before a save. Cancelling, moving and charging a payable run inside routine(), whose counter
 * lets speichertSelbst() tell their saves from the user's own. formKeyDown() and eventFilter()
 * turn keys and focus changes into calls of these same methods.
 */
#include "accounting/payables/forms/TFormRechnungEingang.h"

#include "accounting/payables/ERSpeichern.h"
#include "accounting/payables/ERStatusFarbe.h"
#include "accounting/payables/ERVerlegen.h"
#include "accounting/payables/MwStZeile.h"
#include "accounting/payables/ScanImport.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ReadOnlyControls.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "shell/lists/VatRates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::db::Table;
namespace payables = vx::accounting::payables;

constexpr int kHilfe = 40500;

vx::db::Field& erFeld(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// The keypad flag is masked out, so a key on the number pad counts as plain; Shift, Ctrl, Alt or
// Meta make this false.
bool ohneModifier(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keeps an empty field apart from a stored 0: null gives nullopt, 0 gives 0.0. MwStFeldBetreten()
// depends on that difference.
std::optional<double> wertVon(Table& t, const QString& feld) {
    const vx::db::Field& f = t.fieldByName(feld);
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

}  // namespace

TFormRechnungEingang::TFormRechnungEingang(QWidget* parent)
    : Form(QStringLiteral("TFormRechnungEingang"), parent) {
    setWindowTitle(QStringLiteral("Eingangs-Rechnungen"));
    setKeyPreview(true);
    setHelpCode(kHilfe);
    TDatenModul* dm = DatenModul();
    // Without a data module or open-item table source_ stays null. posten() then returns null, and
    // the methods that work on the record give up early on that.
    source_ = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
    if (dm && dm->TBenutzer && dm->TBenutzer->isOpen()) {
        // A second Table on the same folder and table name, so the filter and the record position
        // set here belong to this window and leave the data module's TBenutzer as it is.
        benutzer_ = std::make_unique<Table>(*dm->database());
        benutzer_->setFolder(dm->TBenutzer->folder());
        benutzer_->setTableName(dm->TBenutzer->tableName());
        benutzer_->open();
        // Only who may release can be chosen.
        benutzer_->setFilterRecord([](Table& b) {
            return erFeld(b, "Aktiv").asBoolean() && erFeld(b, "ERFreigabe").asInteger() == 1;
        });
        benutzer_->setFiltered(true);
        benutzerQuelle_ = new vx::db::DataSource(benutzer_.get(), this);
    }
    buildControls();
    // Runs for each painted cell and reads the values of its row from the grid's cursor model, not
    // from the table's current record, which is one and the same for all rows.
    DBGrid->setCellStyler([this](int row, int column, bool selected, bool) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* m = DBGrid->cursorModel();
        if (!m)
            return s;
        const auto wert = [m, row](const QString& feld) { return m->value(row, feld); };
        // The Status column takes its colour from the status alone, so a credit note's row is not
        // highlighted in that cell, even when the status has no colour.
        if (m->fieldOf(column) == u"Status") {
            const vx::accounting::openitems::OPStatusFarbe farbe = payables::ERStatusFarbe(
                vx::accounting::openitems::statusDaten(wert), vx::core::Clock::today());
            if (farbe != vx::accounting::openitems::OPStatusFarbe::Keine)
                s.background = QColor::fromRgb(vx::accounting::openitems::statusFarbeRgb(farbe));
        } else if (wert(QStringLiteral("Gutschrift")).toBool()) {
            // A selected credit note turns blue instead of yellow, so the selection stays visible
            // in a highlighted row.
            s.background = selected ? QColor(Qt::blue) : QColor(Qt::yellow);
        }
        return s;
    });
    if (source_) {
        connect(source_, &vx::db::DataSource::dataChanged, this,
                [this](vx::db::Field* f) { vx::ui::guarded([this, f] { DataChange(f); }); });
        connect(source_, &vx::db::DataSource::stateChanged, this,
                [this] { vx::ui::guarded([this] { StateChange(); }); });
    }
    resize(1200, 700);
}

// Defined here and not in the header, because the unique_ptr needs the complete Table type to
// delete it and the header only declares that class.
TFormRechnungEingang::~TFormRechnungEingang() = default;

Table* TFormRechnungEingang::posten() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool TFormRechnungEingang::editing() const {
    const Table* t = posten();
    return t && (t->state() == State::Edit || t->state() == State::Insert);
}

// The nested struct lowers the counter in its destructor, so it is also lowered when `f` throws. A
// counter instead of a flag allows nesting: an inner routine takes it from 1 to 2 and back to 1,
// and the outer one still counts as running.
template <class F>
void TFormRechnungEingang::routine(F&& f) {
    ++routine_;
    struct Zurueck {
        int& n;
        ~Zurueck() { --n; }
    } zurueck{routine_};
    f();
}

// Compares addresses: a save through another Table object on the same data is not the window's,
// nor is one made while the window is hidden or a routine runs.
bool TFormRechnungEingang::speichertSelbst(const Table& t) const {
    return isVisible() && routine_ == 0 && &t == posten();
}

// An edit that was cleared gives an empty string, which a caller can tell from nullopt.
std::optional<QString> TFormRechnungEingang::datumText() const {
    if (!isVisible() || !EditDatum->isEnabled())
        return std::nullopt;
    return EditDatum->text();
}

void TFormRechnungEingang::fokus(const QString& control) {
    if (auto* w = findChild<QWidget*>(control))
        w->setFocus();
}

void TFormRechnungEingang::formShow() {
    // Read again at each showing, since the value decides later which keys formKeyDown() accepts
    // and whether fields may be cleared or filled.
    schreibgeschuetzt_ = vx::core::NurLesen();
    vx::ui::showReadOnly(*DBNavigator, schreibbar_, schreibgeschuetzt_);
    if (benutzer_)
        benutzer_->refresh();
    StornoKnopfZeigen();
    ArchivKnoepfeZeigen();
    // Null stands for the whole record, so everything that depends on the current payable is
    // filled in before the user sees it.
    DataChange(nullptr);
    DBGrid->setFocus();
}

void TFormRechnungEingang::formClose() {
    // The window's routines and checks end with it.
    routine_ = 0;
}

bool TFormRechnungEingang::canClose() {
    return AskSaveChanges();
}

bool TFormRechnungEingang::AskSaveChanges() {
    Table* t = posten();
    if (!t || !editing())
        return true;
    // Esc and closing can arrive while the cursor is still in the date edit, before any focus loss
    // has written its text. Without this call the date just typed would be missing from the saved
    // record.
    DatumUebernehmen();
    return vx::ui::askSaveRecord(*t, t->state() == State::Insert
                                         ? QStringLiteral("Neuen Datensatz speichern?")
                                         : QStringLiteral("Änderung speichern?"));
}

// `field` names the one field that changed, or is null when the whole record may be different.
// Each block handles one dependency: a change of Status refreshes the cancel button and leaves the
// date text alone, while null runs all four.
void TFormRechnungEingang::DataChange(const vx::db::Field* field) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    if (!field || field->fieldName() == u"BelegDatum") {
        const vx::db::Field& d = erFeld(*t, "BelegDatum");
        EditDatum->setText(d.isNull() ? QString() : d.asDate().toString(u"dd.MM.yyyy"));
    }
    if (!field || field->fieldName() == u"Freigabe")
        CheckBoxWiedervorlage->setEnabled(erFeld(*t, "Freigabe").asInteger() == 1);
    if (!field || field->fieldName() == u"Status")
        StornoKnopfZeigen();
    if (!field || field->fieldName() == u"ID")
        SetDateiAblageButton();
}

void TFormRechnungEingang::StateChange() {
    EditDatum->setReadOnly(schreibgeschuetzt_);
    // ButtonStornoClick() refuses in edit and insert state too; the button shows that beforehand.
    ButtonStorno->setEnabled(!editing());
}

void TFormRechnungEingang::StornoKnopfZeigen() {
    Table* t = posten();
    // The texts name what a click will do, so a cancelled payable offers the reactivation. With no
    // open table or no record the cancelling text is shown.
    const bool storniert = t && t->isOpen() && !t->isEmpty() && payables::ERStorniert(*t);
    const QString text = storniert ? QStringLiteral("Verbindlichkeit reaktivieren")
                                   : QStringLiteral("Verbindlichkeit stornieren");
    ButtonStorno->setText(storniert ? QStringLiteral("Reaktivieren")
                                    : QStringLiteral("Stornieren"));
    ButtonStorno->setToolTip(text);
}

void TFormRechnungEingang::ArchivKnoepfeZeigen() {
    // The conditions build on each other: the scan import needs the archive switch, the filing
    // service and a folder that exists, and the folder button needs all of that plus its own
    // service. With the switch off, both stay hidden even if the folder exists. Visibility matters
    // beyond the look, because formKeyDown() runs a shortcut only while its button is visible.
    const bool archiv = vx::core::switches().DateiAblageAktiv && bool(dienste_.archiv.dateiAblegen);
    ButtonDokumente->setVisible(archiv && bool(dienste_.archiv.dateienOeffnen));
    const QString ordner = dienste_.scanOrdner ? dienste_.scanOrdner() : QString();
    const bool scan = archiv && !ordner.isEmpty() && QDir(ordner).exists();
    ButtonScanImport->setVisible(scan);
    ButtonScanOrdner->setVisible(scan && bool(dienste_.scanOrdnerZeigen));
    ButtonBelegZuordnen->setVisible(bool(dienste_.belegZuordnen));
    ButtonDateiAblage->setVisible(vx::core::switches().DateiAblageAktiv &&
                                  bool(dienste_.archivStand));
    SetDateiAblageButton();
}

void TFormRechnungEingang::SetDateiAblageButton() {
    Table* t = posten();
    if (!dienste_.archivStand || !vx::core::switches().DateiAblageAktiv || !t || !t->isOpen())
        return;
    // The archive is not asked for an empty table or a record still being inserted; both show as
    // having no files.
    const bool files = !t->isEmpty() && t->state() != State::Insert && dienste_.archivStand(*t);
    ButtonDateiAblage->setProperty("imageIndex", files ? 78 : 77);
    ButtonDateiAblage->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormRechnungEingang::ButtonStornoClick() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm || editing())
        return;
    // Runs as a routine so that the saves made on the way are not taken for the user's entry.
    // Status and files are shown afresh afterwards.
    routine([&] { payables::StornoUmschalten(*dm, *t, dienste_.gutschriftBuchen); });
    StornoKnopfZeigen();
    SetDateiAblageButton();
}

// Needs a stored record (ID above 0) in browse state and a remembered address above 0. The order
// of the tests matters: the pointer, the open table and the service are checked before they are
// used. The const_casts serve reading only.
bool TFormRechnungEingang::VerlegenMoeglich() const {
    const Table* t = posten();
    return t && t->isOpen() && !const_cast<Table*>(t)->isEmpty() && t->state() == State::Browse &&
           erFeld(*const_cast<Table*>(t), "ID").asInteger() > 0 && dienste_.gemerkteAdresse &&
           dienste_.gemerkteAdresse() > 0;
}

void TFormRechnungEingang::VerlegenClick() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    // Checked again at the click, since the record's state or the remembered address may have
    // changed after the menu was offered.
    if (!dm || !VerlegenMoeglich())
        return;
    routine([&] { payables::Verlegen(*dm, *t, dienste_.gemerkteAdresse()); });
}

void TFormRechnungEingang::BelegZuordnenClick() {
    Table* t = posten();
    if (!t || t->isEmpty() || editing() || !dienste_.belegZuordnen ||
        !payables::ERSchreibenErlaubt())
        return;
    routine([&] { dienste_.belegZuordnen(this); });
}

void TFormRechnungEingang::ScanImportClick() {
    Table* t = posten();
    if (!t || t->isEmpty() || !dienste_.scanOrdner || !payables::ERSchreibenErlaubt())
        return;
    // Only a new, unsaved record is refused; a stored payable being edited still takes the import.
    if (t->state() == State::Insert) {
        vx::ui::showError(QStringLiteral("Speichern Sie zuerst die Verbindlichkeit!"));
        return;
    }
    // Adresse is looked up with findField() because the table may lack that column; the text is
    // then empty.
    payables::ScanPosten op{
        erFeld(*t, "ID").asInteger(), erFeld(*t, "Jahr").asString(), erFeld(*t, "LfdNr").asString(),
        t->findField(QStringLiteral("Adresse")) ? erFeld(*t, "Adresse").asString() : QString()};
    payables::ScanImport(dienste_.archiv, dienste_.scanOrdner(), op);
    SetDateiAblageButton();
}

void TFormRechnungEingang::ScanOrdnerClick() {
    if (dienste_.scanOrdner && dienste_.scanOrdnerZeigen)
        dienste_.scanOrdnerZeigen(dienste_.scanOrdner());
}

void TFormRechnungEingang::DokumenteAnzeigenClick() {
    Table* t = posten();
    if (!t || t->isEmpty() || !dienste_.archiv.dateienOeffnen)
        return;
    if (t->state() == State::Insert) {
        vx::ui::showError(QStringLiteral("Speichern Sie zuerst die Verbindlichkeit!"));
        return;
    }
    dienste_.archiv.dateienOeffnen(erFeld(*t, "ID").asInteger());
}

void TFormRechnungEingang::ButtonWaehrungClick() {
    // The state is taken before the list opens and checked again after it closes, because editing
    // may have ended in between. The key is written only if the record was open for editing at
    // both moments.
    const bool nehmen = editing();
    const std::optional<QString> key =
        vx::ui::catalogue().pick(QStringLiteral("WaehrungWaehlen"), {ComboBoxWaehrung, nehmen, {}});
    if (nehmen && key && !key->isEmpty() && editing())
        erFeld(*posten(), "WaehrungIDa").setValue(*key);
}

void TFormRechnungEingang::ButtonMwStSatzClick() {
    const bool nehmen = editing();
    const std::optional<QString> key = vx::ui::catalogue().pick(QStringLiteral("MwStSatzWaehlen"),
                                                                {ComboBoxMwStSatz[0], nehmen, {}});
    // toInt() returns 0 for text that is no number, so `zahl` is what separates a failed
    // conversion from a real key 0. The key \"3\" writes 3 into MwStSatzID1; the other four lines
    // are not touched.
    bool zahl = false;
    const int id = key ? key->toInt(&zahl) : 0;
    if (nehmen && zahl && editing())
        erFeld(*posten(), "MwStSatzID1").setValue(id);
}

void TFormRechnungEingang::ButtonZahlBedClick() {
    const bool nehmen = editing();
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("ZahlungsbedingungWaehlen"), {ComboBoxZahlBed, nehmen, {}});
    // The field's change handler copies the term's discount and days.
    if (nehmen && key && !key->isEmpty() && editing())
        erFeld(*posten(), "ZahlungsbedingungIDa").setValue(*key);
}

void TFormRechnungEingang::FeldLeeren(const QString& feld, const QWidget* control) {
    Table* t = posten();
    // `control` may be null; then the record's state and the write protection alone decide.
    if (!t || !editing() || schreibgeschuetzt_ ||
        (control && control->property("readOnly").toBool()))
        return;
    t->fieldByName(feld).clear();
}

// Outside edit and insert state nothing happens, not even to the edit's text, so a caller that
// wants to change the date must open the record first.
void TFormRechnungEingang::DatumUebernehmen(int tage) {
    Table* t = posten();
    if (!t || !editing())
        return;
    const vx::db::Field& f = erFeld(*t, "BelegDatum");
    // Starts from the date in the record; ValidateDateText() then works the typed text into it.
    std::optional<QDate> datum = f.isNull() ? std::nullopt : std::optional(f.asDate());
    vx::core::ValidateDateText(EditDatum->text().trimmed(), datum);
    // The shift applies to the date just read from the text, not to the stored one: text
    // 31.01.2025 with `tage` 1 gives 01.02.2025. With no date there is nothing to move and it
    // stays empty.
    if (datum && tage != 0)
        datum = datum->addDays(tage);
    // The date as it stands is no change: an edit that changed nothing ends without a question.
    const std::optional<QDate> vorher = f.isNull() ? std::nullopt : std::optional(f.asDate());
    if (datum != vorher) {
        if (datum)
            erFeld(*t, "BelegDatum").setValue(*datum);
        else
            erFeld(*t, "BelegDatum").clear();
    }
    // Written back even when the record did not change, so the edit ends up showing the accepted
    // date in the same form DataChange() uses.
    EditDatum->setText(datum ? datum->toString(u"dd.MM.yyyy") : QString());
}

void TFormRechnungEingang::MwStFeldBetreten(int zeile, bool mwst) {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm || !editing() || schreibgeschuetzt_)
        return;
    const QString n = QString::number(zeile);
    payables::MwStZeileWerte w;
    w.betrag = wertVon(*t, QStringLiteral("Betrag"));
    w.netto = wertVon(*t, QStringLiteral("Netto") + n);
    w.mwst = wertVon(*t, QStringLiteral("MwSt") + n);
    const vx::db::Field& key = t->fieldByName(QStringLiteral("MwStSatzID") + n);
    const vx::db::Field& datum = erFeld(*t, "BelegDatum");
    // The rate depends on the invoice date as well as the key, so without either of them the line
    // has no rate.
    if (!key.isNull() && !datum.isNull() && dm->TMwStSaetze)
        w.satz = vx::shell::MwStSatz(*dm->TMwStSaetze, key.asInteger(), datum.asDate());
    // The first line goes without its rate as long as the invoice has no total amount; the other
    // lines keep theirs.
    if (zeile == 1 && !w.betrag)
        w.satz.reset();
    // Rounding follows the currency's decimals, or 2 when no service supplies them. No result
    // leaves the field as it is.
    const std::optional<double> neu = payables::MwStZeileVervollstaendigen(
        zeile, mwst ? payables::MwStFeld::MwSt : payables::MwStFeld::Netto, w,
        dienste_.stellen ? dienste_.stellen(erFeld(*t, "WaehrungIDa").asString()) : 2);
    if (neu)
        t->fieldByName((mwst ? QStringLiteral("MwSt") : QStringLiteral("Netto")) + n)
            .setValue(*neu);
}

bool TFormRechnungEingang::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditDatum) {
        if (event->type() == QEvent::FocusOut) {
            vx::ui::guarded([this] { DatumUebernehmen(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Plus and minus move the date by a day and are swallowed, so neither character can be
            // typed into the edit. With 31.12.2024 in it, plus gives 01.01.2025.
            if (k->text() == u"+" || k->text() == u"-") {
                const int tage = k->text() == u"+" ? 1 : -1;
                vx::ui::guarded([this, tage] {
                    // The record has to be in edit state first, or DatumUebernehmen() would return
                    // without doing anything. In a write-protected window no edit is started, and
                    // the key has no effect.
                    if (posten() && !editing() && !schreibgeschuetzt_)
                        source_->edit();
                    DatumUebernehmen(tage);
                });
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        for (int n = 0; n < 5; ++n) {
            if (watched == static_cast<QObject*>(EditNetto[n]) ||
                watched == static_cast<QObject*>(EditMwSt[n])) {
                const bool mwst = watched == static_cast<QObject*>(EditMwSt[n]);
                // The arrays count from 0 and the VAT lines from 1, hence n + 1.
                vx::ui::guarded([this, n, mwst] { MwStFeldBetreten(n + 1, mwst); });
                // Selected after the filling, so that typing replaces a proposed amount instead of
                // adding to it.
                if (auto* e = qobject_cast<QLineEdit*>(watched))
                    e->selectAll();
                break;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Forward, the path goes from the invoice and VAT fields to EditBemerkung, then CheckBoxFreigabe,
// RadioGroupAktion and EditDatum. Back, it is coarser: from the invoice and VAT fields to
// RadioGroupAktion, from there to CheckBoxFreigabe, and from anywhere else to EditDatum. A null
// `von` or a focus in the list also leads to EditDatum.
QWidget* TFormRechnungEingang::FeldGruppeZiel(const QWidget* von, bool vor) const {
    const auto in = [von](const QWidget* gruppe) {
        return von && gruppe && (von == gruppe || gruppe->isAncestorOf(von));
    };
    const QWidget* rechnung = findChild<QWidget*>(QStringLiteral("GroupBoxRechnung"));
    const QWidget* mwst = findChild<QWidget*>(QStringLiteral("GroupBoxMwSt"));
    const QWidget* zahlung = findChild<QWidget*>(QStringLiteral("GroupBoxZahlung"));
    const QWidget* status = findChild<QWidget*>(QStringLiteral("GroupBoxStatus"));
    const bool aktion = in(RadioGroupAktion);
    const bool buchungstext = in(EditBemerkung) || in(zahlung);
    // EditBemerkung counts as its own stop even if it lies inside one of these groups; otherwise
    // moving forward from it would lead back to itself.
    const bool rechnungsFelder = !buchungstext && (in(rechnung) || in(mwst));
    if (vor) {
        if (rechnungsFelder)
            return EditBemerkung;
        if (buchungstext)
            return CheckBoxFreigabe;
        if (in(status) && !aktion)
            return RadioGroupAktion;
        return EditDatum;
    }
    if (rechnungsFelder)
        return RadioGroupAktion;
    if (aktion)
        return CheckBoxFreigabe;
    return EditDatum;
}

bool TFormRechnungEingang::formKeyPress(QChar& c) {
    // Tab and line feed would only beep in the fields.
    return c == u'\t' || c == u'\n';
}

bool TFormRechnungEingang::formKeyDown(QKeyEvent& event) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return false;
    const int key = event.key();
    // Comes before the table's keys, so that Ctrl with Page Up or Page Down moves between field
    // groups and never reaches handleDataSetKey().
    if ((event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown ||
         key == Qt::Key_PageUp)) {
        if (QWidget* ziel = FeldGruppeZiel(focusWidget(), key != Qt::Key_PageUp))
            ziel->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape && ohneModifier(event)) {
        // During an entry Esc only settles the record and the window stays open whatever the
        // answer; with no entry open it closes the window.
        if (editing())
            AskSaveChanges();
        else
            setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    // These shortcuts work only outside edit and insert state; during an entry the same keys go on
    // to the table's key handling below.
    if (ohneModifier(event) && !editing()) {
        if (key == vx::ui::KeyLookup && ButtonBelegZuordnen->isVisible()) {
            BelegZuordnenClick();
            return true;
        }
        if (key == Qt::Key_F10 && ButtonScanImport->isVisible()) {
            ScanImportClick();
            return true;
        }
        if (key == vx::ui::KeySearch && ButtonDokumente->isVisible()) {
            DokumenteAnzeigenClick();
            return true;
        }
    }
    // Passes just the navigation options and no copy function, so the keys can move through the
    // payables but not change them.
    if (schreibgeschuetzt_)
        return vx::ui::handleDataSetKey(key, event.modifiers(), *t, true,
                                        vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt,
                                        QStringLiteral("diese Rechnung"));
    // Noted before the key is handled, because handling it may move the focus.
    const bool liste = DBGrid->hasFocus();
    const bool handled =
        vx::ui::handleDataSetKey(key, event.modifiers(), *t, true, vx::ui::DefaultKeyOptions,
                                 QStringLiteral("diese Rechnung"),
                                 [](Table& tab) { return vx::core::CopyRecordAsNew(tab); });
    // A plain new record is in insert state too, so dataSetKeyCopied() is needed to prepare copies
    // only.
    if (handled && t->state() == State::Insert && vx::ui::dataSetKeyCopied()) {
        payables::KopieVorbereiten(*t);
        EditDatum->setFocus();
    } else if (handled && t->state() == State::Edit && liste) {
        // Editing started from the list moves on to the first field; started from within a field,
        // the focus stays where the user is.
        EditDatum->setFocus();
    }
    return handled;
}
