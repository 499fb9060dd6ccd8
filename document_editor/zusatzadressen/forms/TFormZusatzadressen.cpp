/*
 * Builds and runs the window that lists the additional addresses of one address, for maintenance
 * or for choosing one. A single form is created on demand and reused, so what belongs to one
 * showing is set before or in showList and undone in formClose. The picker stores the preset, runs
 * the form modally and reads TakeResult afterwards. Two table rules, active only while the window
 * is visible, give new records their address and drop phone prefixes nobody completed. The event
 * filter feeds focus changes and double clicks of the number fields into the same suggestion and
 * dialling methods.
 */
#include "document_editor/zusatzadressen/forms/TFormZusatzadressen.h"

#include "addresses/forms/MemoLinksAnbinden.h"
#include "addresses/forms/PickerBinding.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/InputLists.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::addresses::clearButton;
using vx::db::Table;

// The window's own rule on the additional addresses while it shows: the preset address for new
// records and the suggestion left untouched.
const QString kWindowRule = QStringLiteral("beleg.zusatzadressenWindow");
// Before the address windows go.
constexpr int kShutdownZusatzadressen = 37;

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 12000;
    s.objectText = QStringLiteral("diese Zusatzadresse");
    s.saveQuestionNew = QStringLiteral("Neue Zusatzadresse speichern?");
    s.designSize = {760, 520};
    s.flexibleColumn = 2;
    return s;
}

// Null without a data module; the constructor and buildPanel test for that before they use the
// table or the lists.
vx::db::DataSource* zusatzadressen() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->dataSource(dm->TZusatzadressen) : nullptr;
}

// The QPointer turns null when the form is deleted, by whichever side, so the next request builds
// a new form instead of using a dead one.
QPointer<TFormZusatzadressen>& holder() {
    static QPointer<TFormZusatzadressen> form;
    return form;
}

// Returns the id of the record taken as text, or nothing if the form may not open or no record was
// taken. An argument left out converts to 0, which setPreset treats as no preset.
std::optional<QString> zusatzadresseWaehlen(const vx::ui::PickRequest& r) {
    TFormZusatzadressen* form = vx::beleg::formZusatzadressen();
    if (!form || !vx::ui::mayOpenForm(form, false))
        return std::nullopt;
    // The preset has to be in place before the form shows, because showList reads it to choose the
    // records and the current row.
    form->setPreset(r.args.value(QStringLiteral("adresseId")).toInt(),
                    r.args.value(QStringLiteral("zusatzadresseId")).toInt());
    form->setTakeMode(r.takeMode);
    form->setWindowTitle(r.takeMode ? QStringLiteral("Zusatzadresse auswählen")
                                    : QStringLiteral("Zusatzadressen"));
    vx::ui::placeFormNear(form, r.control);
    vx::ui::runModal(*form);
    // The form outlives this call, so take mode must be switched off again or a later maintenance
    // showing would still offer to take a record.
    form->setTakeMode(false);
    if (TFormZusatzadressen::TakeResult <= 0)
        return std::nullopt;
    return QString::number(TFormZusatzadressen::TakeResult);
}

QPushButton* choiceButton(QGridLayout* g, int row, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, g->parentWidget());
    b->setObjectName(QLatin1String(name));
    g->addWidget(b, row, 0);
    return b;
}

vx::ui::DbText* nameText(QGridLayout* g, int row, const char* name, const char* field,
                         vx::db::DataSource* source) {
    auto* t = new vx::ui::DbText(g->parentWidget());
    t->setObjectName(QLatin1String(name));
    t->setDataSource(source);
    t->setDataField(QLatin1String(field));
    g->addWidget(t, row, 2);
    return t;
}

}  // namespace

// Order matters here: pickers_ must exist before buildPanel, whose rows register with it, and the
// phone width can be read only after buildPanel has fixed it.
TFormZusatzadressen::TFormZusatzadressen(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormZusatzadressen"), zusatzadressen(), listSettings(),
                     parent) {
    setWindowTitle(QStringLiteral("Zusatzadressen"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählte Zusatzadresse übernehmen"));
    pickers_ = new vx::addresses::PickerBinding(dataSource(), this);
    buildPanel();
    setGridColumns({{"TypIDa", 40, "Typ"},
                    {"AnredeIDa", 50, "Anrede"},
                    {"Name1", 120, "Name-1"},
                    {"Name2", 120, "Name-2"},
                    {"LandIDa", 40, "Land"},
                    {"Plz", 50, "Plz"},
                    {"Ort", 110, "Ort"},
                    {"Strasse", 150, "Straße"},
                    {"Telefon", 120, "Telefon"}});
    // Both rules capture this form and stay on the table while it is hidden. The isVisible() tests
    // keep them from acting on records that other code creates or saves in the meantime.
    if (Table* t = table()) {
        t->onNewRecord.add(kWindowRule, vx::db::RulePhase::After, [this](Table& r) {
            // With no preset the AdresseID is left as the other rules set it.
            if (isVisible() && presetAdresse_ > 0)
                r.fieldByName(QStringLiteral("AdresseID")).setValue(presetAdresse_);
        });
        // Saving by key from within a phone field brings no FocusOut first, so fieldLeft has not
        // run yet. Without this check a bare "0911-" would be stored as the number.
        t->beforePost.add(kWindowRule, vx::db::RulePhase::Check, [this](Table& r) {
            if (isVisible())
                suggestion_.removeUnchanged(r);
        });
    }
    if (dataSource())
        connect(dataSource(), &vx::db::DataSource::stateChanged, this,
                [this] { vx::ui::guarded([this] { pickers_->updateClearButtons(); }); });
    finishCreate();
    telefonBreite_ = EditTelefon->width();
}

// The rules hold a pointer to this form, so they must leave the table before the form is gone;
// otherwise the next new record or save would call into freed memory.
TFormZusatzadressen::~TFormZusatzadressen() {
    if (Table* t = table()) {
        t->onNewRecord.remove(kWindowRule);
        t->beforePost.remove(kWindowRule);
    }
}

void TFormZusatzadressen::buildPanel() {
    TDatenModul* dm = DatenModul();
    vx::db::DataSource* source = dataSource();
    vx::db::DataSource* listen = dm ? dm->dataSource(dm->TELLink) : nullptr;
    QGridLayout* g = addPanelGroup(QStringLiteral(" Adresse "), QStringLiteral("GroupBoxKennung"));

    // A choice row: button, lookup combo, the name beside it and the clear button. The
    // input-list combos show the code: the list of all kinds may hold it more than once, and
    // the name of the right kind stands beside it.
    struct Row {
        // Addresses of the form's own pointer members: addRow creates the widgets and stores them
        // through these, so one routine can fill any of the rows.
        QPushButton** button;
        vx::ui::DbLookupComboBox** combo;
        QToolButton** clear;
        const char *buttonName, *caption, *comboName, *field, *clearName, *clearHint;
        vx::db::DataSource* list;
        const char* listFields;
        QString routine;  // empty: an input-list key
    };
    const Row rows[] = {
        {&ButtonTyp,
         &ComboBoxTyp,
         &ButtonDelAdrArt,
         "ButtonTyp",
         "Typ",
         "ComboBoxTyp",
         "TypIDa",
         "ButtonDelAdrArt",
         "Zuordnung der Gruppe entfernen",
         listen,
         "IDa",
         {}},
        {&ButtonAnredeFormen, &ComboBoxAnrede, &ButtonDelAnrede, "ButtonAnredeFormen", "Anrede",
         "ComboBoxAnrede", "AnredeIDa", "ButtonDelAnrede", "Anrede-Zuordnung entfernen",
         dm ? dm->dataSource(dm->TAnreden) : nullptr, "IDa;Anrede",
         QStringLiteral("AnredeWaehlen")},
    };
    // Shared by all the lambdas below and advanced as rows are added. It ends up as Typ 0, Anrede
    // 1, names 2 and 3, street 4, Land 5, postcode and town 6, phones 7, Bundesland 8 and GLN 9.
    int row = 0;
    // Advances row when it is done. A name text for the same line must therefore be placed before
    // the call, as for Land and Bundesland, or with a fixed row, as for Typ.
    const auto addRow = [&](const Row& r) {
        *r.button = choiceButton(g, row, r.buttonName, QString::fromUtf8(r.caption));
        // Copied so that the callback below can capture it by value; r refers to a local of
        // buildPanel that no longer exists when the user triggers the combo.
        QPushButton* button = *r.button;
        *r.combo =
            addLookup(g, row, 0, QString(), QLatin1String(r.field), QLatin1String(r.comboName),
                      r.list, QStringLiteral("IDa"), QLatin1String(r.listFields), [this, button] {
                          // Outside editing the callback does nothing, so browsing the list cannot
                          // open a selection for a field that is not being changed.
                          if (isEditing())
                              button->click();
                      });
        *r.clear = clearButton(g->parentWidget(), r.clearName);
        if (*r.clearHint)
            (*r.clear)->setToolTip(QString::fromUtf8(r.clearHint));
        g->addWidget(*r.clear, row, 3);
        // Rows without a routine pass no button, because their clicks are connected to
        // pickInputListKey at the end of buildPanel. The clear button and the combo are registered
        // in either case.
        pickers_->add({QLatin1String(r.field),
                       r.routine,
                       {},
                       r.routine.isEmpty() ? nullptr : button,
                       *r.clear,
                       *r.combo,
                       {},
                       0,
                       {}});
        ++row;
    };
    addRow(rows[0]);
    TextTyp = nameText(g, 0, "TextTyp", "Typ", source);
    // Kind 5 must agree with the kind ButtonTyp passes to pickInputListKey below, or the combo and
    // the button would offer different lists. Bundesland uses kind 2 in the same way.
    bindInputListCombo(ComboBoxTyp, 5);
    addRow(rows[1]);
    setKeyEdit(ComboBoxTyp);

    EditName1 = addEdit(g, row++, 0, QStringLiteral("Name-1"), QStringLiteral("Name1"),
                        QStringLiteral("EditName1"));
    EditName2 = addEdit(g, row++, 0, QStringLiteral("Name-2"), QStringLiteral("Name2"),
                        QStringLiteral("EditName2"));
    EditStrasse = addEdit(g, row++, 0, QStringLiteral("Straße"), QStringLiteral("Strasse"),
                          QStringLiteral("EditStrasse"));

    const Row land{&ButtonLand,
                   &ComboBoxLand,
                   &ButtonDelLand,
                   "ButtonLand",
                   "Land",
                   "ComboBoxLand",
                   "LandIDa",
                   "ButtonDelLand",
                   "Zuordnung der Länderkennung entfernen",
                   dm ? dm->dataSource(dm->TLaender) : nullptr,
                   "IDa;Bezeichnung",
                   QStringLiteral("LandWaehlen")};
    // Placed while row still stands on the Land line, since addRow(land) moves it on.
    TextLand = nameText(g, row, "TextLand", "Land", source);
    addRow(land);

    // Postcode and town, phone and fax each share a row.
    const auto pair = [&](const QString& label, const char* f1, const char* n1, const char* f2,
                          const char* n2, vx::ui::DbEdit*& e1, vx::ui::DbEdit*& e2) {
        e1 = addEdit(g, row, 0, label, QLatin1String(f1), QLatin1String(n1));
        e2 = addEdit(g, row, 2, QString(), QLatin1String(f2), QLatin1String(n2));
        ++row;
    };
    pair(QStringLiteral("Plz / Ort"), "Plz", "EditPlz", "Ort", "EditOrt", EditPlz, EditOrt);
    EditPlz->setMaximumWidth(80);

    // The four number fields sit in a panel of their own across three grid columns, so they can
    // change width without moving the columns of the other rows. ApplyKurzwahlLayout reads the
    // spacing from this panel's layout, so EditTelefon must stay a direct child of it.
    auto* phones = new QWidget(g->parentWidget());
    phones->setObjectName(QStringLiteral("PanelTelefon"));
    auto* line = new QHBoxLayout(phones);
    line->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Telefon / Fax"), g->parentWidget()), row, 0);
    g->addWidget(phones, row++, 1, 1, 3);
    const auto phone = [&](const char* field, const char* name) {
        auto* e = new vx::ui::DbEdit(phones);
        e->setObjectName(QLatin1String(name));
        e->setDataSource(source);
        e->setDataField(QLatin1String(field));
        line->addWidget(e);
        return e;
    };
    EditTelefon = phone("Telefon", "EditTelefon");
    EditTelefonKW = phone("TelefonKW", "EditTelefonKW");
    EditFax = phone("Fax", "EditFax");
    EditFaxKW = phone("FaxKW", "EditFaxKW");
    EditTelefonKW->setToolTip(QStringLiteral("Kurzwahl Telefon"));
    EditFaxKW->setToolTip(QStringLiteral("Kurzwahl Fax"));
    for (vx::ui::DbEdit* kw : {EditTelefonKW, EditFaxKW}) {
        kw->setMaxLength(3);
        // This fixed width is also what the number fields gain when the speed-dial fields are
        // hidden.
        kw->setFixedWidth(45);
    }
    // The constructor keeps this width in telefonBreite_ as the base for later layouts.
    EditTelefon->setFixedWidth(130);
    EditFax->setFixedWidth(130);
    // Takes up the spare room at the right, so the fixed-width fields stay together at the left.
    line->addStretch();

    const Row bundesland{&ButtonLandBundesland,
                         &ComboBoxLandBundesland,
                         &ButtonDelBLand,
                         "ButtonLandBundesland",
                         "Bundesland",
                         "ComboBoxLandBundesland",
                         "BundeslandIDa",
                         "ButtonDelBLand",
                         "",
                         listen,
                         "IDa",
                         {}};
    // As with Land, the name goes in before addRow advances the row.
    TextLandBundesland = nameText(g, row, "TextLandBundesland", "Bundesland", source);
    addRow(bundesland);
    bindInputListCombo(ComboBoxLandBundesland, 2);
    EditGLN = addEdit(g, row++, 0, QStringLiteral("GLN"), QStringLiteral("GLN"),
                      QStringLiteral("EditGLN"));
    EditGLN->setToolTip(QStringLiteral("Global Location Number"));

    QGridLayout* notes =
        addPanelGroup(QStringLiteral(" Notizen "), QStringLiteral("GroupBoxNotizen"));
    MemoNotizen =
        addMemo(notes->parentWidget(), QStringLiteral("Notizen"), QStringLiteral("MemoNotizen"));
    MemoNotizen->setMaximumHeight(40);
    notes->addWidget(MemoNotizen, 0, 0);
    vx::addresses::memoLinksAnbinden(*MemoNotizen);

    vx::ui::connectGuarded(ButtonTyp, &QPushButton::clicked, this, [this] {
        pickInputListKey(5, 1, QStringLiteral("Zusatzadress-Typen"), false,
                         QStringLiteral("TypIDa"));
    });
    vx::ui::connectGuarded(ButtonLandBundesland, &QPushButton::clicked, this, [this] {
        pickInputListKey(2, 5, QStringLiteral("Bundesländerkennungen"), false,
                         QStringLiteral("BundeslandIDa"));
    });
    for (vx::ui::DbEdit* e : {EditTelefon, EditFax, EditGLN})
        e->installEventFilter(this);
}

// Only stores the values: showList applies them and formClose sets them back to 0, so a preset
// holds for one showing and must be given again for the next.
void TFormZusatzadressen::setPreset(int adresseId, int zusatzadresseId) {
    presetAdresse_ = adresseId;
    presetZusatz_ = zusatzadresseId;
}

// The preset wins; otherwise the current record of TAdressen counts. The result is 0 if that table
// is closed or empty, and callers have to expect it.
int TFormZusatzadressen::adresse() const {
    if (presetAdresse_ > 0)
        return presetAdresse_;
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen || !dm->TAdressen->isOpen() || dm->TAdressen->isEmpty())
        return 0;
    return dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
}

// Reads a field of the address the window works for, which need not be the current one. If
// TAdressen stands on it the value comes from there, otherwise from a lookup by ID in
// TAdressenLink. TAdressen itself is not moved, since adresse() may depend on its current record.
// No match gives an empty string.
QString TFormZusatzadressen::adressFeld(const char* field) const {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return {};
    const int id = adresse();
    Table* a = dm->TAdressen;
    if (a && a->isOpen() && !a->isEmpty() && a->fieldByName(QStringLiteral("ID")).asInteger() == id)
        return a->fieldByName(QLatin1String(field)).asString();
    const QVariantList v =
        dm->TAdressenLink && dm->TAdressenLink->isOpen()
            ? dm->TAdressenLink->lookup(QStringLiteral("ID"), {id}, QLatin1String(field))
            : QVariantList();
    return v.isEmpty() ? QString() : v.first().toString();
}

// Prepares one showing. A closed table or a missing data module leaves everything as it is.
void TFormZusatzadressen::showList() {
    TDatenModul* dm = DatenModul();
    Table* t = table();
    if (!dm || !t || !t->isOpen())
        return;
    // A range or master link already on the table is the caller's choice of records and is left
    // alone; only an unrestricted table is narrowed here.
    if (!t->hasRange() && !t->masterSource()) {
        // Made before the index and range change, and released in formClose, so that it spans the
        // whole time the narrowed view is in use.
        view_.emplace(*t);
        t->setIndexName(QStringLiteral("AdresseIdx"));
        // Both ends are the same key, so address 7 gives the range 7 to 7, just its own records.
        // The index has to be set first, because the range values are keys of that index.
        t->setRange({adresse()}, {adresse()});
    }
    // Comes after the range, so the row is looked for in the view the user will see. The value is
    // then cleared, as it counts only for the first positioning.
    if (presetZusatz_ > 0)
        t->locate(QStringLiteral("ID"), {presetZusatz_});
    presetZusatz_ = 0;
    // Remembered before the combos can get the focus: entering the type or Bundesland combo
    // switches this kind to 5 or 2, and formClose has to put the old one back.
    listenArt_ = vx::shell::eingabeListen().EingabeListeSelectArt;
    // formClose detaches the combos from their lists, so they must be attached again on each
    // showing, not only in buildPanel.
    ComboBoxTyp->setListSource(dm->dataSource(dm->TELLink));
    ComboBoxLandBundesland->setListSource(dm->dataSource(dm->TELLink));
    ComboBoxAnrede->setListSource(dm->dataSource(dm->TAnreden));
    ComboBoxLand->setListSource(dm->dataSource(dm->TLaender));
    suggestion_.clear();
    // Done at each showing because the client's switch may have changed since the form was last
    // used.
    ApplyKurzwahlLayout();
    pickers_->updateClearButtons();
    DBGrid->setFocus();
}

void TFormZusatzadressen::formClose() {
    suggestion_.clear();
    // The lists are detached before the kind is restored below, so the hidden combos do not follow
    // a list that now serves the caller.
    for (vx::ui::DbLookupComboBox* c :
         {ComboBoxTyp, ComboBoxAnrede, ComboBoxLand, ComboBoxLandBundesland})
        c->setListSource(nullptr);
    // Ends the narrowed view; if the caller had restricted the table itself, view_ is empty and
    // this does nothing.
    view_.reset();
    // The input-list kind the combos set while the window showed goes back to the caller's.
    if (TDatenModul* dm = DatenModul())
        vx::shell::SetEingabeListeArt(*dm, listenArt_);
    // The form lives on, and a leftover address would decide which records the next showing lists
    // and whom new ones belong to.
    presetAdresse_ = 0;
    presetZusatz_ = 0;
}

void TFormZusatzadressen::ApplyKurzwahlLayout() {
    TDatenModul* dm = DatenModul();
    // Without a client record the layout stays as it was.
    if (!dm || !dm->TMandanten || !vx::core::SetLastMandant(*dm, true))
        return;
    const bool kurzwahl =
        vx::core::MandantDatensatz(*dm->TMandanten, dm->Mandant).TelefonKurzwahl();
    // isVisibleTo asks whether the field would show once the form does. Plain isVisible() is false
    // for every child of a hidden form and would not tell the two layouts apart.
    if (kurzwahl == EditTelefonKW->isVisibleTo(this))
        return;
    EditTelefonKW->setVisible(kurzwahl);
    EditFaxKW->setVisible(kurzwahl);
    // Without speed dial the number reaches to where its speed-dial field ends.
    const int breite = kurzwahl ? telefonBreite_
                                : telefonBreite_ + EditTelefonKW->width() +
                                      EditTelefon->parentWidget()->layout()->spacing();
    EditTelefon->setFixedWidth(breite);
    EditFax->setFixedWidth(breite);
}

// Offers a prefix only while a record is being edited, because the suggestion is written into the
// field. Other controls are ignored.
void TFormZusatzadressen::fieldEntered(QWidget* control) {
    Table* t = table();
    if (!t || !isEditing())
        return;
    using Kind = vx::addresses::SuggestionTracker::Kind;
    if (control == EditTelefon) {
        suggestion_.enter(*t, *EditTelefon, QStringLiteral("Telefon"), adressFeld("Telefon1"),
                          Kind::Phone);
    } else if (control == EditFax) {
        // The fax prefers the phone number of the additional address itself: "040-123" leads to
        // "040-". If that is empty, the address's Telefon1 is used, so "0911-4711" leads to
        // "0911-".
        const QString own = t->fieldByName(QStringLiteral("Telefon")).asString();
        suggestion_.enter(*t, *EditFax, QStringLiteral("Fax"),
                          own.isEmpty() ? adressFeld("Telefon1") : own, Kind::Phone);
    }
}

// Takes back a prefix to which nothing was added: "0911-" goes, while "0911-55" stays.
void TFormZusatzadressen::fieldLeft(QWidget* control) {
    Table* t = table();
    if (t && t->isOpen() && (control == EditTelefon || control == EditFax))
        suggestion_.removeUnchanged(*t);
}

// Blank text dials nothing. The name passed along is Name1 of the address the window works for,
// not that of the additional address in the row.
void TFormZusatzadressen::dial(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || edit->text().trimmed().isEmpty())
        return;
    vx::ui::telefonNummerWaehlen(edit->text().trimmed(), adressFeld("Name1"));
}

// The handlers run in addition to the normal handling: the event still goes to the base class, so
// its own filtering is kept.
bool TFormZusatzadressen::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == EditTelefon || w == EditFax || w == EditGLN)) {
        if (event->type() == QEvent::FocusIn)
            vx::ui::guarded([&] { fieldEntered(w); });
        else if (event->type() == QEvent::FocusOut)
            vx::ui::guarded([&] { fieldLeft(w); });
        else if (event->type() == QEvent::MouseButtonDblClick)
            vx::ui::guarded([&] { dial(w); });
    }
    return IntKeyListForm::eventFilter(watched, event);
}

namespace vx::beleg {

// Creates the form at the first request and again after a deletion. Without a data module and an
// existing form the result is null, so callers must check it.
TFormZusatzadressen* formZusatzadressen() {
    if (!holder() && DatenModul())
        holder() = new TFormZusatzadressen();
    return holder().data();
}

// Makes the form known as a window, as the selection routine and as a module. The window itself is
// not built by the factory and picker entries until they are called.
void registerZusatzadressen(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TFormZusatzadressen>());
    c.addPicker(QStringLiteral("ZusatzadresseWaehlen"), zusatzadresseWaehlen);
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.addFactory(QStringLiteral("TFormZusatzadressen"), [] { formZusatzadressen(); });
    // Goes through holder() because formZusatzadressen() could create a form just to delete it.
    // Deleting a null pointer does nothing, so the step also works if the window was never opened.
    registry.addShutdownStep(kShutdownZusatzadressen, [] { delete holder().data(); });
}

}  // namespace vx::beleg
