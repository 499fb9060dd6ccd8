/*
 * Runs the editor window of one address: it carries the record's state into layout, buttons and
 * page captions and applies entry rules as the focus moves. Signals of the data source lead to
 * recordChanged and the button update; focus events lead to fieldEntered and fieldLeft, which
 * handle suggestions, the match code and the duplicate check. SaveRecord and AskSaveChanges first
 * finish a focused name or town field and withdraw an untouched suggestion, then post or ask.
 * formKeyDown tests its keys in a fixed order, with the editor's own save ahead of the general
 * data set keys.
 */
#include "addresses/forms/TFormAdresse.h"

#include "addresses/AddressRules.h"
#include "addresses/AddressSearch.h"
#include "addresses/DuplicateKey.h"
#include "addresses/PhoneKinds.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/MassOeffner.h"
#include "addresses/forms/PickerBinding.h"
#include "addresses/forms/TDlgAdresseBelegKennung.h"
#include "addresses/forms/TFormAdresseDoppelt.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/NameText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/forms/EingabeListeFokus.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::db::Table;

// The editor's own rule on the address table: a new record is checked for duplicates anew.
const QString kEditorRule = QStringLiteral("addresses.editor");
// The input list of the document print options.
constexpr int kDruckOptionenListe = 25;

// The keypad flag is ignored, so a key of the numeric block counts as unmodified.
bool plain(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QString text(Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asString();
}

}  // namespace

TFormAdresse::TFormAdresse(QWidget* parent) : Form(QStringLiteral("TFormAdresse"), parent) {
    setWindowTitle(QStringLiteral("Adresse"));
    setKeyPreview(true);
    TDatenModul* dm = DatenModul();
    source_ = dm ? dm->dataSource(dm->TAdressen) : nullptr;
    pickers_ = new vx::addresses::PickerBinding(source_, this);
    buildToolBar();
    buildAddress();
    buildPages();
    applyFeatures();
    if (dm && dm->TAdressen) {
        dm->TAdressen->afterInsert.add(kEditorRule, vx::db::RulePhase::After,
                                       [this](Table&) { lastCheckedKey_.clear(); });
    }
    if (source_) {
        // A null field is treated as a change of the whole record. Otherwise just the fields that
        // decide layout, captions or the price tier cause a refresh, so typing in other fields
        // does not rebuild the page.
        connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
            if (!f || f->fieldName() == u"AnredeIDa" || f->fieldName() == u"Name1" ||
                f->fieldName() == u"Name2" || f->fieldName() == u"Ratenzahler" ||
                f->fieldName() == u"GruppeIDa" || f->fieldName() == u"PreisStaffel")
                vx::ui::guarded([this] { recordChanged(); });
        });
        // The address number can be typed only while editing, and the association box swaps its
        // combo box for a read view, so both follow the state and not the data.
        connect(source_, &vx::db::DataSource::stateChanged, this, [this] {
            vx::ui::guarded([this] {
                EditAdresseID->setReadOnly(!editing());
                UpdateAssociationLayout();
                updateServiceButtons();
            });
        });
    }
    PageControl->setActivePage(TabSheetCom);
    resize(900, 640);
}

// The services are optional functions. They may be handed over after construction, so the buttons
// are brought into line here as well as in formShow.
void TFormAdresse::setServices(Services services) {
    services_ = std::move(services);
    updateServiceButtons();
}

// Drawing an account number writes to the record and needs both editing and the service. The list
// buttons need just their service, because the check list is told whether it may edit and can also
// be opened for reading.
void TFormAdresse::updateServiceButtons() {
    const bool edit = editing();
    ButtonDebKonto->setEnabled(edit && bool(services_.kontoZiehen));
    ButtonKredKonto->setEnabled(edit && bool(services_.kontoZiehen));
    ButtonBelegArtikelText->setEnabled(bool(services_.checkList));
    ButtonDruckOptionen->setEnabled(bool(services_.checkList));
    ButtonEKVBRefresh->setEnabled(bool(services_.einkaufsverbaende));
}

TFormAdresse::~TFormAdresse() {
    // The rule captures this and hangs on a table of the data module; left in place it would call
    // into a destroyed window at the next insert.
    if (TDatenModul* dm = DatenModul(); dm && dm->TAdressen)
        dm->TAdressen->afterInsert.remove(kEditorRule);
}

// Requires source_ and its data set to be present, as both are dereferenced here. Callers test
// them first, often by way of editing().
Table& TFormAdresse::adressen() const {
    return *source_->dataSet();
}

bool TFormAdresse::editing() const {
    if (!source_ || !source_->dataSet())
        return false;
    const State s = adressen().state();
    return s == State::Edit || s == State::Insert;
}

void TFormAdresse::watch(vx::ui::DbEdit* edit) {
    edit->installEventFilter(this);
}

bool TFormAdresse::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A lookup's own drop-down opening or closing is not leaving or entering the field.
    if (auto* combo = qobject_cast<vx::ui::DbLookupComboBox*>(w);
        combo && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        vx::shell::EigenesListenfeld(*combo, *static_cast<QFocusEvent*>(event)))
        return Form::eventFilter(watched, event);
    // The focus rules run guarded and before the base class sees the event. The event is passed on
    // in either case, so the control still handles its own focus change.
    if (w && event->type() == QEvent::FocusIn)
        vx::ui::guarded([&] { fieldEntered(w); });
    else if (w && event->type() == QEvent::FocusOut)
        vx::ui::guarded([&] { fieldLeft(w); });
    return Form::eventFilter(watched, event);
}

void TFormAdresse::fieldEntered(QWidget* control) {
    if (!source_)
        return;
    // Remembers the text on entry, so that fieldLeft can tell whether the match code has to be
    // rebuilt. Both town fields remember the text of EditOrt, because the match code is made from
    // Ort and not from the post box town.
    if (control == EditName1 || control == EditName2)
        kept_[control] = static_cast<QLineEdit*>(control)->text();
    else if (control == EditOrt || control == EditPostfachOrt)
        kept_[control] = EditOrt->text();
    using Kind = vx::addresses::SuggestionTracker::Kind;
    const struct {
        vx::ui::DbEdit* edit;
        const char* field;
        const char* source;
        Kind kind;
    } suggestions[] = {{EditTelefon2, "Telefon2", "Telefon1", Kind::Phone},
                       {EditFax, "Fax", "Telefon1", Kind::Phone},
                       {EditHomepage1, "Homepage", "EMail", Kind::Homepage},
                       {EditHomepage2, "Homepage2", "EMail2", Kind::Homepage},
                       {EditEmail1, "EMail", "Homepage", Kind::EMail},
                       {EditEmail2, "EMail2", "Homepage2", Kind::EMail}};
    // Homepage and mail address are each other's source, so whichever is filled first helps with
    // the second. Entering EditFax, for example, offers a text made from Telefon1, provided Fax is
    // still empty.
    for (const auto& s : suggestions) {
        if (control == s.edit) {
            suggestion_.enter(adressen(), *s.edit, QLatin1String(s.field),
                              text(adressen(), s.source), s.kind);
            return;
        }
    }
    // Tagged combo boxes offer only their own input list while they have the focus.
    if (auto* combo = qobject_cast<vx::ui::DbLookupComboBox*>(control);
        combo && combo->property("listKind").toInt() > 0) {
        if (TDatenModul* dm = DatenModul()) {
            // The kind is set before the combo box is attached to the selected list, so it opens
            // on the entries of its own kind. fieldLeft attaches it to TELLink again.
            vx::shell::SetEingabeListeArt(*dm, combo->property("listKind").toInt());
            combo->setListSource(dm->dataSource(dm->TELSelect));
        }
    }
}

// Counterpart of fieldEntered. Combo boxes and suggestions are dealt with first, whatever the
// record's state; the rules after them write to the record and therefore need an edit or insert in
// progress.
void TFormAdresse::fieldLeft(QWidget* control) {
    if (!source_)
        return;
    if (auto* combo = qobject_cast<vx::ui::DbLookupComboBox*>(control);
        combo && combo->property("listKind").toInt() > 0) {
        if (TDatenModul* dm = DatenModul())
            combo->setListSource(dm->dataSource(dm->TELLink));
        return;
    }
    auto* edit = qobject_cast<vx::ui::DbEdit*>(control);
    if (!edit)
        return;
    for (QWidget* s :
         {EditTelefon2, EditFax, EditHomepage1, EditHomepage2, EditEmail1, EditEmail2}) {
        if (control == s) {
            // Comes before the editing test, so that the suggestion is forgotten even if the
            // record is no longer being edited.
            RemoveUnchangedSuggestion();
            return;
        }
    }
    if (!editing())
        return;
    if (control == EditPostfachPlz) {
        // The typed text has to reach the field first, because the test below reads the record and
        // not the control. With a post box postcode, an empty PostfachOrt and "Köln" in Ort,
        // PostfachOrt becomes "Köln"; a town already entered stays.
        edit->link()->updateRecord();
        Table& t = adressen();
        if (!text(t, "PostfachPlz").isEmpty() && text(t, "PostfachOrt").isEmpty())
            t.fieldByName(QStringLiteral("PostfachOrt")).setValue(text(t, "Ort"));
        return;
    }
    const bool town = control == EditOrt || control == EditPostfachOrt;
    if (!town && control != EditName1 && control != EditName2)
        return;
    // The match code and the duplicate key are built from the record's fields, so nothing further
    // runs if the text could not be taken over.
    if (!edit->link()->updateRecord())
        return;
    const QString now = town ? EditOrt->text() : edit->text();
    // The new text is remembered at once, so leaving the field a second time without a change does
    // not rebuild the match code.
    if (now != kept_.value(control)) {
        kept_[control] = now;
        buildMatchCode(control);
    }
    // Runs even if the town is unchanged, since other parts of the key may have changed in the
    // meantime. CheckDuplicate itself skips a key it has just looked up.
    if (town)
        CheckDuplicate();
}

// Builds the code from Name1, Name2 and Ort and passes the old code along. The field is written
// only if the result differs, which spares the record a needless change.
void TFormAdresse::buildMatchCode(QWidget*) {
    Table& t = adressen();
    const QString old = text(t, "MatchCode");
    const QString code =
        vx::core::BuildMatchCode(text(t, "Name1"), text(t, "Name2"), text(t, "Ort"), true, old);
    if (code != old && editing())
        t.fieldByName(QStringLiteral("MatchCode")).setValue(code);
}

// Looks for stored addresses with the same key while a new one is being entered. A hit opens a
// modal list; if the user settles on an existing address, the new record is cancelled and the
// editor moves to the chosen one. Callers must therefore expect that the record is no longer being
// inserted afterwards.
void TFormAdresse::CheckDuplicate() {
    TDatenModul* dm = DatenModul();
    if (!dm || !source_ || adressen().state() != State::Insert)
        return;
    Table& t = adressen();
    const QString key = vx::addresses::AdresseDoppeltSchluessel(t, dm->Mandant.DoppeltIndexHausNr);
    // Without postcode, town and street there is nothing to compare.
    if (key.isEmpty() || key == lastCheckedKey_)
        return;
    // Remembered before the search, so the same key is neither searched nor reported again,
    // whatever the outcome. The afterInsert rule empties it for the next new record.
    lastCheckedKey_ = key;
    // Most checks find nothing: they ask a cursor of the editor's own, kept on the duplicate
    // index, and only a hit sets up the list's cursor.
    Table& own = vx::core::ownCursor(duplicates_, *dm->TAdressenLink);
    // The cursor is kept between checks, so the index usually has to be set just the first time.
    if (own.indexName() != u"DoppeltIdx")
        own.setIndexName(QStringLiteral("DoppeltIdx"));
    // The same key at both ends limits the range to records with exactly this key; being at the
    // end after first() means there are none.
    own.setRange({key}, {key});
    own.first();
    if (own.eof())
        return;
    Table& link = *dm->TAdressenLink;
    int chosen = 0;
    {
        // The guard covers the index and range set on the shared link table and ends with this
        // block. That is why the chosen number is copied into chosen and used only after it.
        const vx::db::ViewGuard view(link);
        link.setIndexName(QStringLiteral("DoppeltIdx"));
        link.setRange({key}, {key});
        link.first();
        if (link.eof() || !vx::ui::mayOpenForm(nullptr, true))
            return;
        TFormAdresseDoppelt list(dm->dataSource(&link), this);
        // Cancel with a record still under the cursor is the result that leads to the existing
        // address. With another result chosen stays 0 and the new entry goes on.
        if (vx::ui::runModal(list) == vx::ui::DialogResult::Cancel && !link.eof())
            chosen = link.fieldByName(QStringLiteral("ID")).asInteger();
    }
    if (chosen <= 0)
        return;
    // Tells CommitFocusedNameField, which may have started this check, that the insert is gone and
    // there is nothing left to post.
    duplicateCancelled_ = true;
    // The unsaved record has to be given up before the table can be moved to another address.
    t.cancel();
    vx::addresses::positionAddress(t, link, chosen);
}

// Finishes the name or town field that has the focus as if it had been left, because a save by key
// does not move the focus. Returns true if the save may go on, and false if the duplicate check
// replaced the record or the editing ended.
bool TFormAdresse::CommitFocusedNameField() {
    QWidget* w = focusWidget();
    if (!editing() || (w != EditName1 && w != EditName2 && w != EditOrt))
        return true;
    // The exit rules run here, before the post, never inside it.
    duplicateCancelled_ = false;
    fieldLeft(w);
    if (duplicateCancelled_ || !editing())
        return false;
    // focusNextChild triggers fieldLeft once more through the event filter; with the current text
    // remembered, that second pass finds no change.
    kept_[w] = w == EditOrt ? EditOrt->text() : static_cast<QLineEdit*>(w)->text();
    focusNextChild();
    // Asked again, since the focus move has run further rules.
    return editing();
}

void TFormAdresse::RemoveUnchangedSuggestion() {
    if (source_ && source_->dataSet())
        suggestion_.removeUnchanged(adressen());
}

bool TFormAdresse::SaveRecord() {
    if (!editing())
        return true;
    if (!CommitFocusedNameField())
        return false;
    RemoveUnchangedSuggestion();
    return vx::ui::postBoundRecord(adressen());
}

// True means that the caller may go on, for instance close the window.
bool TFormAdresse::AskSaveChanges() {
    if (!editing())
        return true;
    // If the commit failed because the duplicate check cancelled the insert, nothing is pending
    // and the answer is true. If the record is still being edited, it is false.
    if (!CommitFocusedNameField())
        return !editing();
    RemoveUnchangedSuggestion();
    const bool inserting = adressen().state() == State::Insert;
    return vx::ui::askSaveRecord(adressen(), inserting ? QStringLiteral("Neue Adresse speichern?")
                                                       : QStringLiteral("Änderung speichern?"));
}

bool TFormAdresse::canClose() {
    return AskSaveChanges();
}

void TFormAdresse::formShow() {
    setHelpCode(10100);
    // A read-only employee gets a key set without insert and edit, and below a navigator without
    // the Insert, Delete and Edit buttons.
    keyRights_ = vx::core::NurLesen() ? vx::ui::KeyOptionNavigateAlt : vx::ui::DefaultKeyOptions;
    DBNavigator->setVisibleButtons(
        vx::core::NurLesen()
            ? QList<vx::ui::DbNavigator::Button>{vx::ui::DbNavigator::First,
                                                 vx::ui::DbNavigator::Prior,
                                                 vx::ui::DbNavigator::Next,
                                                 vx::ui::DbNavigator::Last,
                                                 vx::ui::DbNavigator::Post,
                                                 vx::ui::DbNavigator::Cancel,
                                                 vx::ui::DbNavigator::Refresh}
            : QList<vx::ui::DbNavigator::Button>{
                  vx::ui::DbNavigator::First, vx::ui::DbNavigator::Prior, vx::ui::DbNavigator::Next,
                  vx::ui::DbNavigator::Last, vx::ui::DbNavigator::Insert,
                  vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit, vx::ui::DbNavigator::Post,
                  vx::ui::DbNavigator::Cancel, vx::ui::DbNavigator::Refresh});
    // Typing starts an edit only in quick edit; the list keeps its own way.
    if (source_ && !autoEditKept_) {
        // The optional also marks that a value is already held. Showing the window again without a
        // close in between would otherwise overwrite the original setting with the false set here.
        autoEditKept_ = source_->autoEdit();
        source_->setAutoEdit(false);
    }
    EinkaufsverbaendeLaden();
    // The size combo boxes choose from the order module's size tables.
    if (const auto& groessen = vx::addresses::massOeffner().groessen) {
        for (const char* name : {"ComboBoxKonfektionsgroesse", "ComboBoxKonfektionsgroesse2"}) {
            if (auto* c = findChild<vx::ui::DbLookupComboBox*>(QLatin1String(name)))
                c->setListSource(groessen());
        }
    }
    recordChanged();
    updateServiceButtons();
    if (TDatenModul* dm = DatenModul()) {
        // Several accounts per address live in their own list, not on the page.
        const bool multi = dm->Mandant.MultiBank;
        // The bank page is left before it is hidden, so the active page is not one that has no
        // visible tab.
        if (multi && PageControl->activePageIndex() == TabSheetBank)
            PageControl->setActivePage(TabSheetCom);
        PageControl->setPageVisible(TabSheetBank, !multi);
        ButtonBank->setVisible(multi);
    }
    // A record that is already being inserted when the window opens starts at its first field.
    if (source_ && adressen().state() == State::Insert)
        FocusFirstField();
    pickers_->updateClearButtons();
}

void TFormAdresse::formClose() {
    // Has to come before the restore below: leaving quick edit switches automatic editing off and
    // would otherwise override the value put back.
    LeaveQuickEdit();
    if (source_ && autoEditKept_)
        source_->setAutoEdit(*autoEditKept_);
    autoEditKept_.reset();
    suggestion_.clear();
    if (TDatenModul* dm = DatenModul(); dm && dm->TAdressenLink && dm->TAdressenLink->isOpen())
        dm->TAdressenLink->refresh();
    // The marker dialog lives from its first use until here. Its memory of reported codes ends
    // with it, so a missing code is reported again after the editor is reopened.
    delete belegKennung_;
    belegKennung_ = nullptr;
}

void TFormAdresse::recordChanged() {
    if (!source_ || !adressen().isOpen())
        return;
    // Without the switch the couple page and its captions are left untouched.
    if (vx::core::switches().System.PaarAnrede) {
        UpdateCoupleLayout();
        // Called separately because UpdateCoupleLayout returns early when the page is already
        // right, while a changed name still needs new captions.
        UpdateCoupleCaptions();
    }
    UpdateInstalmentLayout();
    UpdateAssociationLayout();
    ShowPriceTier();
}

// Looks up the salutation of the record in the salutation table. An unknown salutation gives an
// empty result and counts as no couple, as does a missing or closed table.
bool TFormAdresse::couple() const {
    TDatenModul* dm = DatenModul();
    if (!vx::core::switches().System.PaarAnrede || !dm || !dm->TAnreden || !dm->TAnreden->isOpen())
        return false;
    const QVariantList paar = dm->TAnreden->lookup(
        QStringLiteral("IDa"), {text(adressen(), "AnredeIDa")}, QStringLiteral("PaarAnrede"));
    return !paar.isEmpty() && paar.first().toBool();
}

// The visibility of the second person's page serves as the remembered layout, so nothing is done
// unless it differs from what the salutation asks for.
void TFormAdresse::UpdateCoupleLayout() {
    const bool paar = couple();
    if (paar == PageControl->isPageVisible(TabSheetPA))
        return;
    if (paar) {
        LabelName1->setText(QStringLiteral("&Name der Frau"));
        LabelName2->setText(QStringLiteral("Name des Mannes"));
    } else {
        PageControl->setTabText(TabSheetCom, QStringLiteral("Persönliche Angaben"));
        // Leaves the page while it is still visible, before it is hidden below.
        if (PageControl->activePageIndex() == TabSheetPA)
            PageControl->setActivePage(TabSheetCom);
        LabelName1->setText(QStringLiteral("&Name-1"));
        LabelName2->setText(QStringLiteral("Name-2"));
    }
    PageControl->setPageVisible(TabSheetPA, paar);
    // Must follow setPageVisible, because the captions are chosen by whether the page is visible.
    if (paar)
        UpdateCoupleCaptions();
}

// The tabs carry the names of the two people; an empty name falls back to the general caption.
// Without the second page the first gets its neutral caption back.
void TFormAdresse::UpdateCoupleCaptions() {
    if (!PageControl->isPageVisible(TabSheetPA)) {
        PageControl->setTabText(TabSheetCom, QStringLiteral("Persönliche Angaben"));
        return;
    }
    const QString name1 = text(adressen(), "Name1");
    const QString name2 = text(adressen(), "Name2");
    PageControl->setTabText(TabSheetCom, name1.isEmpty()
                                             ? QStringLiteral("Persönliche Angaben Frau")
                                             : vx::core::JoinNameList(name1));
    PageControl->setTabText(TabSheetPA, name2.isEmpty() ? QStringLiteral("Persönliche Angaben Mann")
                                                        : vx::core::JoinNameList(name2));
}

void TFormAdresse::UpdateInstalmentLayout() {
    const bool on = adressen().fieldByName(QStringLiteral("Ratenzahler")).asBoolean();
    for (QWidget* w : instalmentControls)
        w->setVisible(on);
}

void TFormAdresse::UpdateAssociationLayout() {
    // Group "E" swaps the box for the association an address belongs to for the discount box.
    const bool verband = text(adressen(), "GruppeIDa") == u"E";
    GroupBoxEKVB->setVisible(!verband);
    GroupBoxEKVBRabatt->setVisible(verband);
    // The two controls share one role: the combo box chooses while editing, the edit shows the
    // association otherwise. One of them is visible at a time.
    ComboBoxEinkaufsverband->setVisible(editing());
    EditEKVBAdresse->setVisible(!editing());
    // Showing the stored association must not arrive as a choice of the user, which would write to
    // the record.
    const QSignalBlocker block(ComboBoxEinkaufsverband);
    ComboBoxEinkaufsverband->setCurrentIndex(vx::addresses::AddressRules::EinkaufsverbandAnzeigen(
        verbaende_, adressen().fieldByName(QStringLiteral("EKVBID")).asInteger()));
}

void TFormAdresse::ButtonMasseClick(int person) {
    if (!source_ || !source_->dataSet() || !adressen().isOpen())
        return;
    // A new record is refused because the window opened below is told the ID of a saved address.
    if (adressen().state() == State::Insert) {
        vx::ui::showError(QStringLiteral("Sie müssen die Adresse zuerst speichern!"));
        return;
    }
    const int id = adressen().fieldByName(QStringLiteral("ID")).asInteger();
    if (const auto& anzeigen = vx::addresses::massOeffner().anzeigen; anzeigen && id > 0)
        anzeigen(-person, id, this);
}

void TFormAdresse::ButtonKonfektionClick(int person) {
    const auto& waehlen = vx::addresses::massOeffner().groesseWaehlen;
    if (!waehlen || !source_ || !source_->dataSet())
        return;
    // The chooser also opens outside editing and is told so; a size is taken over only if the
    // record is being edited when it returns. Person 1 goes to the first size field, another
    // number to the second.
    const std::optional<QString> gewaehlt = waehlen(editing(), this);
    if (gewaehlt && !gewaehlt->isEmpty() && editing())
        adressen()
            .fieldByName(person == 1 ? QStringLiteral("Konfektionsgroesse")
                                     : QStringLiteral("Konfektionsgroesse2"))
            .setValue(*gewaehlt);
}

void TFormAdresse::EinkaufsverbaendeLaden() {
    // Without the service the list consists of the entry for "none" alone. The combo box is filled
    // from the same list in the same order, so an index is valid for both.
    verbaende_ = services_.einkaufsverbaende ? services_.einkaufsverbaende()
                                             : QStringList{QStringLiteral("- keiner -")};
    {
        // Emptying and refilling change the current index, which must not count as a choice.
        const QSignalBlocker block(ComboBoxEinkaufsverband);
        ComboBoxEinkaufsverband->clear();
        ComboBoxEinkaufsverband->addItems(verbaende_);
    }
    if (source_ && adressen().isOpen())
        UpdateAssociationLayout();
}

void TFormAdresse::ComboBoxEinkaufsverbandChange(int index) {
    if (!editing())
        return;
    vx::db::Field& f = adressen().fieldByName(QStringLiteral("EKVBID"));
    // Index 0 is the entry for "none" and empties the field, as does an index outside the list.
    // For the others the number in front of the first space is stored: "12 Nord" gives 12.
    if (index <= 0 || index >= verbaende_.size())
        f.clear();
    else
        f.setValue(verbaende_[index].section(u' ', 0, 0).toInt());
}

void TFormAdresse::ButtonKontoClick(bool debitor) {
    if (!editing() || !services_.kontoZiehen)
        return;
    // A field that already holds a number is left alone.
    if (!adressen()
             .fieldByName(debitor ? QStringLiteral("DebitorenKonto")
                                  : QStringLiteral("KreditorenKonto"))
             .isNull())
        return;
    // The service is told just which side is wanted, true for the debtor account; nothing is
    // written to the record here.
    services_.kontoZiehen(debitor);
}

// Use 1 edits the markers for article texts, which must be set up in the ini file; another use
// edits the print options, which must exist as an input list. If the basis is missing, a message
// appears and the record stays as it is.
void TFormAdresse::ButtonCheckListClick(int use) {
    if (!services_.checkList)
        return;
    if (use == 1) {
        const TDatenModulIni* ini = DatenModulIni();
        if (!ini || ini->Artikel.TextKennungen.isEmpty()) {
            vx::ui::showError(
                QStringLiteral("Es wurden keine optionalen Artikeltextkennungen in "
                               "der Velmarix.ini definiert!"));
            return;
        }
    } else if (!printOptionsDefined()) {
        // The options are entered first, in their own list.
        vx::ui::showInformation(QStringLiteral("Es wurden noch keine Druckoptionen definiert!"));
        vx::ui::catalogue().pick(QStringLiteral("EingabeListeWaehlen"),
                                 {this, false, {{QStringLiteral("art"), kDruckOptionenListe}}});
        return;
    }
    const QString field =
        use == 1 ? QStringLiteral("BelegArtikelText") : QStringLiteral("DruckOptionen");
    const std::optional<QString> chosen =
        services_.checkList(use, adressen().fieldByName(field).asString(), editing(), this);
    // No result leaves the field alone, while an empty text is a valid choice and is stored. The
    // state is asked again because the list ran in between.
    if (chosen && editing())
        adressen().fieldByName(field).setValue(*chosen);
}

// A lookup by list kind that returns anything shows that at least one option exists; a closed list
// counts as none defined.
bool TFormAdresse::printOptionsDefined() const {
    TDatenModul* dm = DatenModul();
    return dm && dm->TELLink && dm->TELLink->isOpen() &&
           !dm->TELLink
                ->lookup(QStringLiteral("Kennung"), {kDruckOptionenListe}, QStringLiteral("IDa"))
                .isEmpty();
}

void TFormAdresse::ButtonQuickEditClick(bool down) {
    if (!down) {
        LeaveQuickEdit();
        return;
    }
    const int help = helpCode();
    // The question has its own help page, so the window's help code is swapped for the time it is
    // open and put back whatever the answer.
    setHelpCode(60000);
    const bool yes =
        vx::ui::askYesNo(QStringLiteral("Möchten Sie die Schnellbearbeitungsfunktion aktivieren?"));
    setHelpCode(help);
    if (yes)
        EnterQuickEdit();
    else
        ButtonQuickEdit->setChecked(false);
}

void TFormAdresse::EnterQuickEdit() {
    quickEdit_ = true;
    ButtonQuickEdit->setChecked(true);
    // From here on typing into a field starts an edit by itself, which formShow had switched off.
    if (source_)
        source_->setAutoEdit(true);
    // Starts from the panel's current palette, so that only the background changes as a sign of
    // the mode.
    QPalette aqua = PanelTools->palette();
    aqua.setColor(QPalette::Window, Qt::cyan);
    PanelTools->setPalette(aqua);
}

void TFormAdresse::LeaveQuickEdit() {
    // Nothing to undo if neither the flag nor the button shows the mode, so callers such as
    // formClose need not check first.
    if (!quickEdit_ && !ButtonQuickEdit->isChecked())
        return;
    quickEdit_ = false;
    ButtonQuickEdit->setChecked(false);
    if (source_)
        source_->setAutoEdit(false);
    // An empty palette sets no colours of its own, so the panel takes those it inherits again.
    PanelTools->setPalette(QPalette());
}

void TFormAdresse::ShowPriceTier() {
    const int tier = adressen().fieldByName(QStringLiteral("PreisStaffel")).asInteger();
    const QSignalBlocker block(ComboBoxAdressenPreisStaffel);
    // The tier is used directly as the item index: tier 2 selects the third item.
    if (tier >= 0 && tier < ComboBoxAdressenPreisStaffel->count())
        ComboBoxAdressenPreisStaffel->setCurrentIndex(tier);
}

void TFormAdresse::FocusFirstField() {
    PageControl->setActivePage(TabSheetCom);
    // If the number is a required field the user has to type it, so entry starts there; otherwise
    // it starts at the group, if the page has that field.
    if (adressen().fieldByName(QStringLiteral("ID")).required())
        EditAdresseID->setFocus();
    else if (QWidget* group = byField_.value(QStringLiteral("GruppeIDa")))
        group->setFocus();
}

// Meant for a record made by copying another; either account being filled is enough for the
// warning.
void TFormAdresse::WarnAccountsCopied() {
    Table& t = adressen();
    if (!t.fieldByName(QStringLiteral("DebitorenKonto")).isNull() ||
        !t.fieldByName(QStringLiteral("KreditorenKonto")).isNull())
        vx::ui::showWarning(
            QStringLiteral("Beachten Sie, dass Debitoren- und Kreditorenkonto mitkopiert wurden!"));
}

// Opens a list that belongs to the address shown, so the address must be stored first. A new
// record is refused, pending changes are saved, and a failed save stops the opening.
void TFormAdresse::OpenRelatedList(int kind) {
    Table& t = adressen();
    if (t.state() == State::Insert) {
        vx::ui::showError(QStringLiteral("Speichern Sie zuerst die Adresse!"));
        return;
    }
    if (t.state() == State::Edit && !SaveRecord())
        return;
    // Covers the case without a current address, where there is no ID to attach the list to.
    if (t.fieldByName(QStringLiteral("ID")).isNull()) {
        vx::ui::showError(QStringLiteral("Legen Sie zuerst eine Adresse an!"));
        return;
    }
    static const char* const routines[] = {"AnsprechpartnerWaehlen", "ZusatzadresseWaehlen",
                                           "BankverbindungWaehlen"};
    // Kinds count from 1 and the array from 0: kind 2 runs "ZusatzadresseWaehlen". Other kinds do
    // nothing.
    if (kind >= 1 && kind <= 3)
        vx::ui::catalogue().pick(QLatin1String(routines[kind - 1]), {this, false, {}});
}

void TFormAdresse::ButtonBelegKennungIDaClick() {
    if (!belegKennung_)
        belegKennung_ = new TDlgAdresseBelegKennung(this);
    Table& t = adressen();
    // The dialog is reused, so it gets the current value and edit flag each time. It also opens
    // for viewing; its value is written back only after OK and while editing.
    belegKennung_->setValue(text(t, "BelegKennungIDa"), editing());
    if (vx::ui::runModal(*belegKennung_) == vx::ui::DialogResult::Ok && editing())
        t.fieldByName(QStringLiteral("BelegKennungIDa")).setValue(belegKennung_->value());
}

// Forward the focus goes round from the address box to the match code, on to the pages and back to
// the salutation; backward it takes the same ring the other way. A focus outside both boxes, or
// none at all, is treated as being on the pages.
void TFormAdresse::moveGroup(bool forward) {
    QWidget* w = focusWidget();
    const bool inAddress = w && GroupBoxAnschrift->isAncestorOf(w);
    const bool inOther = w && GroupBoxSonstiges->isAncestorOf(w);
    QWidget* target = nullptr;
    if (forward)
        target = inAddress ? EditMatchCode
                 : inOther ? static_cast<QWidget*>(PageControl)
                           : static_cast<QWidget*>(ComboBoxAnrede);
    else
        target = inOther     ? static_cast<QWidget*>(ComboBoxAnrede)
                 : inAddress ? static_cast<QWidget*>(PageControl)
                             : static_cast<QWidget*>(EditMatchCode);
    target->setFocus();
}

// True reports the key as handled. The order of the tests matters: an earlier match keeps the key
// from the general handling further down.
bool TFormAdresse::formKeyDown(QKeyEvent& event) {
    if (!source_ || !adressen().isOpen())
        return false;
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    // The save key goes through the editor's own save: the exit rules first.
    if (key == vx::ui::KeyPost && plain(event) && editing()) {
        // Without the right to insert or edit, the key is still consumed, but nothing is saved.
        if (keyRights_ & (vx::ui::KeyOptionInsert | vx::ui::KeyOptionEdit))
            SaveRecord();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_S && editing()) {
        // Saving ends the edit, so it is started again for the user to go on typing. After a
        // failed save the state is left as it is.
        if (SaveRecord())
            adressen().edit();
        return true;
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                        key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        // Only PageUp goes backward; Enter, Return and PageDown go forward.
        moveGroup(key != Qt::Key_PageUp);
        return true;
    }
    if (vx::ui::handleDataSetKey(key, event.modifiers(), adressen(), true, keyRights_,
                                 QStringLiteral("diese Adresse"))) {
        // If the key has begun a new record, the cursor goes to the first field. After a copy the
        // warning about the accounts comes first, so the focus is set once the message is closed.
        if (adressen().state() == State::Insert) {
            if (vx::ui::dataSetKeyCopied())
                WarnAccountsCopied();
            FocusFirstField();
        }
        return true;
    }
    if (mods == Qt::AltModifier) {
        switch (key) {
            case Qt::Key_A:
                if (ComboBoxAnrede->isVisible()) {
                    ComboBoxAnrede->setFocus();
                    focusJump_ = true;
                }
                // Consumed even when the salutation is hidden and cannot take the focus.
                return true;
            case Qt::Key_D: {
                Table& t = adressen();
                QList<vx::ui::PhoneEntry> entries = {
                    {text(t, "Name1"), text(t, "Telefon1"), vx::addresses::kPhoneTelefon},
                    {text(t, "Name1"), text(t, "Telefon2"), vx::addresses::kPhoneZusatz},
                    {text(t, "Name1"), text(t, "TelefonMobil"), vx::addresses::kPhoneMobil}};
                // The second mobile number belongs to the other person, so it is listed under
                // Name2 and only for couples.
                if (couple())
                    entries.append(
                        {text(t, "Name2"), text(t, "TelefonMobil2"), vx::addresses::kPhoneMobil});
                vx::ui::telefonwahlDialog(text(t, "Name1"), entries);
                return true;
            }
            case Qt::Key_F2:
                OpenRelatedList(1);
                return true;
            case Qt::Key_F3:
                OpenRelatedList(2);
                return true;
            default:
                return false;
        }
    }
    // The keys below work without modifiers; other combinations go back to the caller.
    if (!plain(event))
        return false;
    switch (key) {
        case vx::ui::KeyLookup:
            // While editing, the focused field decides: markers, check lists and accounts have
            // their own dialogs, and the remaining controls go to the pickers. Outside editing the
            // same key starts the quick search of the address list, if that list exists.
            if (editing()) {
                QWidget* w = focusWidget();
                if (w == EditBelegKennungIDa)
                    ButtonBelegKennungIDaClick();
                else if (w == EditBelegArtikelText || w == EditDruckOptionen)
                    ButtonCheckListClick(w == EditBelegArtikelText ? 1 : 2);
                else if (w == EditDebKto || w == EditKredKto)
                    ButtonKontoClick(w == EditDebKto);
                else
                    pickers_->pickFor(w);
            } else if (TFormAdressen* list = vx::addresses::formAdressen()) {
                // The list's quick search moves the address shown here; a record's key is
                // opened by the list's caller, which needs this window closed.
                if (list->QuickSearch() == TDlgSchnellsuche::kRecordKey)
                    setModalResult(vx::ui::DialogResult::Cancel);
            }
            // Consumed even if the focused control has no picker.
            return true;
        case Qt::Key_F11:
            PageControl->setFocus();
            return true;
        case Qt::Key_Escape:
            // Escape gives up one thing per press: first the running edit, with the question about
            // saving, then quick edit, and only then the window.
            if (editing())
                AskSaveChanges();
            else if (quickEdit_)
                LeaveQuickEdit();
            else
                setModalResult(vx::ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

bool TFormAdresse::formKeyPress(QChar& c) {
    // Tab and Ctrl+Enter move the focus only.
    return c == QChar(9) || c == QChar(10);
}
