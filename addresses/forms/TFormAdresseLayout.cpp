// The controls of the address editor and the parts of them the feature switches decide.
#include "addresses/forms/PickerBinding.h"
#include "addresses/forms/TFormAdresse.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

using vx::addresses::clearButton;
using vx::ui::DbEdit;
using vx::ui::DbLookupComboBox;

}  // namespace

// Rows of captioned controls in the editor's grids; lookups get their picker and clear button
// through the editor's one picker binding.
class TFormAdresse::Builder : public vx::ui::FieldLayout {
public:
    // Builders share the form's data source and its map of controls by field, but each has its own
    // row counter. Several can therefore work on one form: buildPages uses a second one for the
    // terms box, massZeile a temporary one.
    explicit Builder(TFormAdresse& f) : FieldLayout(f.source_, &f.byField_), f_(f) {}
    using FieldLayout::edit;

    // Starting a grid sets the row counter back to 0, so a builder fills one grid at a time.
    // Finish a box before calling this for the next, as buildAddress does with its two group
    // boxes.
    QGridLayout* grid(QGroupBox* box) {
        auto* g = new QGridLayout(box);
        g->setContentsMargins(6, 6, 6, 6);
        g->setVerticalSpacing(3);
        row_ = 0;
        return g;
    }
    // The label goes into column 0 of the current row without moving on. As buddy of the control,
    // a label with an accelerator such as "&Straße" passes the focus to that field.
    QLabel* caption(QGridLayout* g, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, g->parentWidget());
        l->setBuddy(buddy);
        g->addWidget(l, row_, 0);
        return l;
    }
    // Places a field in the current row and stays there, so that several fields can share a row:
    // Plz takes column 1, Ort then columns 2 and 3. The caller ends the row with next(). The base
    // class's edit overloads, which buildPages uses, stay reachable through the using declaration
    // above.
    DbEdit* edit(QGridLayout* g, const QString& label, const char* field, const char* name,
                 int column = 1, int span = 3) {
        DbEdit* e = boundEdit(g->parentWidget(), QLatin1String(field), QLatin1String(name));
        // The test is for a null string, not an empty one: QString() leaves column 0 free for
        // another label or for none, while an empty literal would still add a blank label.
        if (!label.isNull())
            caption(g, label, e);
        g->addWidget(e, row_, column, 1, span);
        return e;
    }
    // Picker button (or plain caption), lookup combo, clear button.
    DbLookupComboBox* lookup(QGridLayout* g, const QString& label, const char* pickName,
                             const char* comboName, const char* field, const char* clearName,
                             vx::db::Table* list, const char* key, const char* listFields,
                             const char* routine, QVariantHash args = {}, int listKind = 0) {
        // Fills one whole row: button or caption in column 0, combo in columns 1 and 2, clear
        // button in column 3. Unlike edit, it moves to the next row itself, so a next() after it
        // would leave a gap.
        QWidget* parent = g->parentWidget();
        DbLookupComboBox* c = boundLookup(parent, QLatin1String(field), QLatin1String(comboName));
        // Callers pass null when there is no data module, and the combo is then built without a
        // list. A table that is passed comes from the data module, which is why DatenModul() can
        // be used here without a test.
        if (list) {
            c->setListSource(f_.source_ ? DatenModul()->dataSource(list) : nullptr);
            c->setKeyField(QLatin1String(key));
            c->setListFields(QLatin1String(listFields));
        }
        // Many combos list from the same table, TELLink, and differ only in this number. It is
        // stored on the combo as a property, so that the form's event filter, which is handed just
        // the widget, can tell which kind it has before it.
        if (listKind > 0) {
            c->setProperty("listKind", listKind);
            c->installEventFilter(&f_);
        }
        QPushButton* pick = nullptr;
        if (pickName) {
            pick = new QPushButton(label, parent);
            pick->setObjectName(QLatin1String(pickName));
            pick->setFlat(true);
            // The button is the caption: screen readers name the list after it.
            c->setAccessibleName(QString(label).remove(u'&'));
            g->addWidget(pick, row_, 0);
        } else {
            caption(g, label, c);
        }
        g->addWidget(c, row_, 1, 1, 2);
        // Without a name there is no clear button, and the entry below gets a null pointer for it.
        QToolButton* clear = clearName ? clearButton(parent, clearName) : nullptr;
        if (clear)
            g->addWidget(clear, row_, 3);
        // The entry ties field, picker routine, buttons and combo together, so pickers_ must exist
        // before a build method runs. The members are given by position, and the last three start
        // empty; buildAddress sets allowed and minimumKey afterwards through entry().
        f_.pickers_->add({QLatin1String(field),
                          routine ? QLatin1String(routine) : QString(),
                          std::move(args),
                          pick,
                          clear,
                          c,
                          {},
                          0,
                          {}});
        ++row_;
        return c;
    }
    void next() { ++row_; }

private:
    TFormAdresse& f_;
    int row_ = 0;
};

// Run this before buildAddress and buildPages, because it installs the form's main layout to which
// both add their parts. source_ has to be set by then, as the navigator takes it here.
void TFormAdresse::buildToolBar() {
    PanelTools = new QWidget(this);
    PanelTools->setObjectName(QStringLiteral("PanelTools"));
    PanelTools->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(PanelTools);
    row->setContentsMargins(2, 2, 2, 2);
    DBNavigator = new vx::ui::DbNavigator(PanelTools);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(vx::ui::navigatorHintText());
    DBNavigator->setDataSource(source_);
    // The navigator's save is the editor's save; its insert puts the focus on the first field.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        // The navigator's own post is cancelled whether SaveRecord succeeded or not. Otherwise it
        // would post a second time, or post a record that SaveRecord had just refused. Other
        // navigator buttons pass through untouched.
        if (b == vx::ui::DbNavigator::Post) {
            SaveRecord();
            cancel = true;
        }
    };
    row->addWidget(DBNavigator);
    // The button is taken by reference to its pointer, so the member is already assigned when
    // tool() returns and can be connected in the next statement. Buttons appear from left to right
    // in the order of the calls.
    const auto tool = [&](QToolButton*& b, const char* name, const QString& caption,
                          const QString& hint) {
        b = new QToolButton(PanelTools);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(hint);
        row->addWidget(b);
    };
    tool(ButtonQuickEdit, "ButtonQuickEdit", QStringLiteral("Schnell"),
         QStringLiteral("Schnellbearbeitung"));
    // As the button is checkable, clicked carries its new state, and ButtonQuickEditClick receives
    // true when it was just pressed down.
    ButtonQuickEdit->setCheckable(true);
    vx::ui::connectGuarded(ButtonQuickEdit, &QToolButton::clicked, this,
                           [this](bool down) { ButtonQuickEditClick(down); });
    tool(ButtonAns, "ButtonAns", QStringLiteral("Ansprechpartner"),
         QStringLiteral("Ansprechpartner [Alt]+[F2]"));
    tool(ButtonZusatzadressen, "ButtonZusatzadressen", QStringLiteral("Zusatzadressen"),
         QStringLiteral("Zusatzadressen [Alt]+[F3]"));
    tool(ButtonBank, "ButtonBank", QStringLiteral("Bank"),
         QStringLiteral("Bankverbindungen zur Adresse"));
    tool(ButtonKalender, "ButtonKalender", QStringLiteral("Termine"),
         QStringLiteral("Termin-Übersicht [Strg]+[Shift]+[T]"));
    // The appointment calendar is not installed: the button stays hidden.
    ButtonKalender->setVisible(false);
    row->addStretch();
    // The first pair spells out its type and thereby fixes that of the whole list. The numbers are
    // the kinds OpenRelatedList expects.
    for (auto [b, kind] : {std::pair{ButtonAns, 1}, {ButtonZusatzadressen, 2}, {ButtonBank, 3}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // It is captured by value because the click comes long after the loop has ended.
        const int k = kind;
        vx::ui::connectGuarded(b, &QToolButton::clicked, this, [this, k] { OpenRelatedList(k); });
    }
    // The layout is created on the form itself, so layout() returns it from now on. It must remain
    // a QVBoxLayout, since buildAddress casts to that type without a check.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(PanelTools);
}

// Without a data module the same controls are built, only with no lists behind the lookups. The
// pointers filled here are used by other methods of the form, so these must not run before the
// build is complete.
void TFormAdresse::buildAddress() {
    TDatenModul* dm = DatenModul();
    // One builder serves both group boxes in turn; the second call of grid() starts its rows again
    // at 0.
    Builder b(*this);
    auto* top = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(top);

    GroupBoxAnschrift = new QGroupBox(QStringLiteral(" Anschrift "), this);
    GroupBoxAnschrift->setObjectName(QStringLiteral("GroupBoxAnschrift"));
    QGridLayout* g = b.grid(GroupBoxAnschrift);
    EditAdresseID = b.edit(g, QStringLiteral("Adress-Nr."), "ID", "EditAdresseID", 1, 1);
    EditAdresseID->setReadOnly(true);
    {
        // The group lookup shares row 0 with the address number, so it is laid out by hand:
        // lookup() would claim the whole row. It has to repeat what lookup() does, including the
        // listKind property, the event filter and the picker entry. The value 4 appears both as
        // listKind and as "art" and must stay the same in both.
        DbLookupComboBox* c = b.boundLookup(GroupBoxAnschrift, QStringLiteral("GruppeIDa"),
                                            QStringLiteral("ComboBoxAdresseIDa"));
        c->setProperty("listKind", 4);
        c->installEventFilter(this);
        if (dm) {
            c->setListSource(dm->dataSource(dm->TELLink));
            c->setKeyField(QStringLiteral("IDa"));
            c->setListFields(QStringLiteral("IDa;Bezeichnung"));
        }
        auto* pick = new QPushButton(QStringLiteral("Gruppe"), GroupBoxAnschrift);
        pick->setObjectName(QStringLiteral("ButtonAdressGruppen"));
        pick->setFlat(true);
        auto* clear = clearButton(GroupBoxAnschrift, "ButtonDelAdrArt");
        g->addWidget(pick, 0, 2);
        g->addWidget(c, 0, 3);
        g->addWidget(clear, 0, 4);
        pickers_->add({QStringLiteral("GruppeIDa"),
                       QStringLiteral("EingabeListeWaehlen"),
                       {{QStringLiteral("art"), 4}},
                       pick,
                       clear,
                       c,
                       {},
                       0,
                       {}});
        // Ends row 0. Anrede therefore lands in row 1 and, as lookup() moves on by itself, Name-1
        // in row 2.
        b.next();
    }
    vx::db::Table* anreden = dm ? dm->TAnreden : nullptr;
    ComboBoxAnrede =
        b.lookup(g, QStringLiteral("&Anrede"), "ButtonAnredeFormen", "ComboBoxAnrede", "AnredeIDa",
                 "ButtonDelAnrede", anreden, "IDa", "IDa;Anrede", "AnredeWaehlen");
    // The click the accelerator of "&Anrede" makes after Alt+A opens nothing.
    pickers_->entry(QStringLiteral("AnredeIDa"))->allowed = [this] {
        // Reading the flag also clears it, so one set flag blocks one click. With focusJump_ true
        // the first call returns false and resets it; the next call returns true and the picker
        // may open. Asking thus has a side effect and should not be done just to look.
        return !std::exchange(focusJump_, false);
    };
    // The two name labels are made by hand because the form keeps pointers to them. Their rows 2
    // and 3 are written as numbers and must agree with the builder's counter: a row inserted above
    // needs both changed, or label and field drift apart.
    LabelName1 = new QLabel(QStringLiteral("&Name-1"), GroupBoxAnschrift);
    g->addWidget(LabelName1, 2, 0);
    EditName1 = b.edit(g, QString(), "Name1", "EditName1");
    EditName1->setToolTip(QStringLiteral("Nachname, Vorname, Titel, Zusatz"));
    LabelName1->setBuddy(EditName1);
    b.next();
    LabelName2 = new QLabel(QStringLiteral("Name-2"), GroupBoxAnschrift);
    g->addWidget(LabelName2, 3, 0);
    EditName2 = b.edit(g, QString(), "Name2", "EditName2");
    b.next();
    EditStrasse = b.edit(g, QStringLiteral("&Straße"), "Strasse", "EditStrasse");
    b.next();
    // The clear button and the picker both work on LandIDa, the field that stores the key; the
    // combo shows the key together with the name.
    b.lookup(g, QStringLiteral("Land"), "ButtonLand", "ComboBoxLand", "LandIDa", "ButtonDelLand",
             dm ? dm->TLaender : nullptr, "IDa", "IDa;Bezeichnung", "LandWaehlen");
    EditPlz = b.edit(g, QStringLiteral("Plz / Ort"), "Plz", "EditPlz", 1, 1);
    EditOrt = b.edit(g, QString(), "Ort", "EditOrt", 2, 2);
    EditOrt->setAccessibleName(QStringLiteral("Ort"));  // shares the row's caption with Plz
    b.next();
    // Three fields under one caption, each one column wide in columns 1, 2 and 3. A single next()
    // follows them.
    EditPostfachPlz =
        b.edit(g, QStringLiteral("Postfach-Plz/-Ort/-Nr."), "PostfachPlz", "EditPostfachPlz", 1, 1);
    EditPostfachOrt = b.edit(g, QString(), "PostfachOrt", "EditPostfachOrt", 2, 1);
    b.edit(g, QString(), "Postfach", "EditPostfach", 3, 1);
    b.next();
    EditTelefon1 = b.edit(g, QStringLiteral("Telefon / Fax"), "Telefon1", "EditTelefon1", 1, 1);
    EditFax = b.edit(g, QString(), "Fax", "EditFax", 2, 2);
    b.next();
    b.lookup(g, QStringLiteral("Bundesland"), "ButtonLandBundesland", "ComboBoxLandBundesland",
             "BundeslandIDa", "ButtonDelBLand", dm ? dm->TELLink : nullptr, "IDa",
             "IDa;Bezeichnung", "EingabeListeWaehlen", {{QStringLiteral("art"), 2}}, 2);
    {
        auto* checks = new QWidget(GroupBoxAnschrift);
        auto* row = new QHBoxLayout(checks);
        row->setContentsMargins(0, 0, 0, 0);
        // The flag marks fields that hold "1" and "0". KeineKuvertix and BelegeOnline get these
        // values explicitly, while Mail and NieAnschreiben keep the check box's own pair.
        for (auto [caption, field, numeric] : {std::tuple{"Werbepost", "Mail", false},
                                               {"nie anschreiben", "NieAnschreiben", false},
                                               {"keine Kuvertix", "KeineKuvertix", true},
                                               {"Belege online", "BelegeOnline", true}}) {
            vx::ui::DbCheckBox* c =
                b.boundCheck(checks, QString::fromUtf8(caption), QLatin1String(field));
            if (numeric) {
                c->setValueChecked(QStringLiteral("1"));
                c->setValueUnchecked(QStringLiteral("0"));
            }
            row->addWidget(c);
        }
        // The row is a fixed number. Bundesland stands in row 9 and leaves the counter at 10, so
        // one more row fits above; a second one would land on 11 and overlap the check boxes. The
        // span of 5 also covers column 4, which the group's clear button opened.
        g->addWidget(checks, 11, 0, 1, 5);
    }
    top->addWidget(GroupBoxAnschrift, 3);

    GroupBoxSonstiges = new QGroupBox(QStringLiteral(" sonstige Angaben "), this);
    GroupBoxSonstiges->setObjectName(QStringLiteral("GroupBoxSonstiges"));
    g = b.grid(GroupBoxSonstiges);
    EditMatchCode = b.edit(g, QStringLiteral("Match-Code"), "MatchCode", "EditMatchCode");
    EditMatchCode->setUpperCase(true);
    b.next();
    vx::db::Table* el = dm ? dm->TELLink : nullptr;
    // Wraps a list number as the argument of the picker routine. In the calls below the number is
    // given twice, once here for the picker and once as listKind for the combo; if they differed,
    // button and combo of one field would stand for different lists.
    const auto list = [](int art) { return QVariantHash{{QStringLiteral("art"), art}}; };
    b.lookup(g, QStringLiteral("Status"), "ButtonStatus", "ComboBoxAdressStatus", "StatusIDa",
             "ButtonDelStatus", el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(9), 9);
    // The captions of the two Kennung rows are only starting values. applyFeatures replaces them
    // by the captions from the settings or hides the rows.
    b.lookup(g, QStringLiteral("Kennung1"), "ButtonKennung1", "ComboBoxKennung1", "Kennung1IDa",
             "ButtonDelKennung1", el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(20),
             20);
    b.lookup(g, QStringLiteral("Kennung2"), "ButtonKennung2", "ComboBoxKennung2", "Kennung2IDa",
             "ButtonDelKennung2", el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(21),
             21);
    vx::db::Table* benutzer = dm ? dm->TBenutzerLink : nullptr;
    // Mind the field names: the Sachbearbeiter is stored in Mitarbeiter2ID and the Vertreter in
    // MitarbeiterID. Both choose from the same user table with the same routine, so a mix-up would
    // show no error.
    b.lookup(g, QStringLiteral("Sachbearbeiter"), "ButtonSachbearbeiter", "ComboBoxSachbearbeiter",
             "Mitarbeiter2ID", "ButtonDelSachbearbeiter", benutzer, "ID", "ID;Name",
             "MitarbeiterWaehlen");
    b.lookup(g, QStringLiteral("Vertreter"), "ButtonVertreter", "ComboBoxVertreter",
             "MitarbeiterID", "ButtonDelVertreter", benutzer, "ID", "ID;Name",
             "MitarbeiterWaehlen");
    // This loop has to follow the two lookups, since entry() is used here without a null test and
    // the entries are registered by those calls.
    for (const char* field : {"Mitarbeiter2ID", "MitarbeiterID"}) {
        vx::addresses::PickerBinding::Entry* e = pickers_->entry(QLatin1String(field));
        // The right is read whenever the question is asked, not once while building, so the answer
        // follows the rights in force at that moment.
        e->allowed = [] { return vx::core::BenutzerRechte().DarfBenutzerBearbeiten; };
        e->minimumKey = 1;
    }
    b.edit(g, QStringLiteral("Beruf"), "Beruf", "EditBeruf");
    b.next();
    b.lookup(g, QStringLiteral("Währung"), "ButtonWaehrungen", "ComboBoxWaehrung", "WaehrungIDa",
             "ButtonDelWaehrung", dm ? dm->TWaehrungen : nullptr, "IDa", "IDa;Bezeichnung",
             "WaehrungWaehlen");
    b.lookup(g, QStringLiteral("Sprache"), "ButtonSprache", "ComboBoxSprache", "SpracheIDa",
             "ButtonDelSprache", el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(3), 3);
    b.lookup(g, QStringLiteral("Branche"), "ButtonBranche", "ComboBoxBranche", "BrancheIDa",
             "ButtonDelBranche", el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(6), 6);
    b.lookup(g, QStringLiteral("Tour"), "ButtonTour", "ComboBoxTour", "TourIDa", "ButtonDelTour",
             el, "IDa", "IDa;Bezeichnung", "EingabeListeWaehlen", list(7), 7);
    b.edit(g, QStringLiteral("Steuer-Nr."), "SteuerNr", "EditSteuerNr");
    b.next();
    b.edit(g, QStringLiteral("UStID"), "UmsatzSteuerID", "EditUStID");
    b.next();
    b.edit(g, QStringLiteral("Handelsregisterblatt"), "HandelsRegisterBlatt", "EditHRB");
    top->addWidget(GroupBoxSonstiges, 2);

    // The pointers are passed by value, so the fields must exist by now. The remaining watched
    // fields sit on the pages and are added at the end of buildPages.
    for (DbEdit* e : {EditName1, EditName2, EditOrt, EditPostfachOrt, EditPostfachPlz, EditFax})
        watch(e);
}

// The size button and combo and "Maße anzeigen" of person 1 or 2, shown in the order edition.
QWidget* TFormAdresse::massZeile(QWidget* parent, int person) {
    // The field names of person 1 have no number, those of person 2 end in 2: Konfektionsgroesse
    // and Konfektionsgroesse2. The panel and the measurements button carry the number for both
    // persons, and applyFeatures looks for PanelMasse1 and PanelMasse2.
    const QString n = person == 1 ? QString() : QStringLiteral("2");
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("PanelMasse") + QString::number(person));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* groesse = new QPushButton(QStringLiteral("Konfektionsgröße"), row);
    groesse->setObjectName(QStringLiteral("ButtonKonfektion") + n);
    groesse->setFlat(true);
    // A temporary builder is enough here, since boundLookup needs no row counter. The combo
    // outlives it because it belongs to the row widget.
    DbLookupComboBox* combo =
        Builder(*this).boundLookup(row, QStringLiteral("Konfektionsgroesse") + n,
                                   QStringLiteral("ComboBoxKonfektionsgroesse") + n);
    // Key and display fields are set, but no list source. The combo has no rows to offer until one
    // is assigned elsewhere.
    combo->setKeyField(QStringLiteral("IDa"));
    combo->setListFields(QStringLiteral("IDa;Bezeichnung"));
    combo->setAccessibleName(QStringLiteral("Konfektionsgröße"));
    auto* masse = new QPushButton(QStringLiteral("Maße anzeigen"), row);
    masse->setObjectName(QStringLiteral("ButtonMasse") + QString::number(person));
    h->addWidget(groesse);
    h->addWidget(combo, 1);
    h->addWidget(masse);
    vx::ui::connectGuarded(groesse, &QPushButton::clicked, this,
                           [this, person] { ButtonKonfektionClick(person); });
    vx::ui::connectGuarded(masse, &QPushButton::clicked, this,
                           [this, person] { ButtonMasseClick(person); });
    return row;
}

// The pages must be created in the order of the enum Page, because applyFeatures addresses them by
// those values. TabSheetBank is 3, for example, and Bank is the fourth page made. A new page
// belongs at the same position in both places.
void TFormAdresse::buildPages() {
    TDatenModul* dm = DatenModul();
    PageControl = new vx::ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout()->addWidget(PageControl);
    Builder b(*this);
    b.setPages(PageControl);

    QWidget* p = b.page(QStringLiteral("Kontakt"));
    p->setObjectName(QStringLiteral("TabSheetCom"));
    b.group(QStringLiteral(" persönliche Angaben "));
    b.edit(QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"));
    b.check(QStringLiteral("geschätzt"), QStringLiteral("GeburtstagGeschaetzt"));
    b.check(QStringLiteral("melden"), QStringLiteral("GeburtstagMelden"));
    b.edit(QStringLiteral("Telefon Mobil/Zusatz"), QStringLiteral("TelefonMobil"));
    // boundEdit gives the field a chosen object name and leaves its placing to addRow. The shorter
    // b.edit does both in one step and is used where no particular name is needed.
    EditTelefon2 = b.boundEdit(b.box(), QStringLiteral("Telefon2"), QStringLiteral("EditTelefon2"));
    b.addRow(QStringLiteral("Telefon-2"), EditTelefon2);
    EditEmail1 = b.boundEdit(b.box(), QStringLiteral("EMail"), QStringLiteral("EditEmail1"));
    b.addRow(QStringLiteral("eMail"), EditEmail1);
    b.addRow(QString(), massZeile(b.box(), 1));
    EditHomepage1 =
        b.boundEdit(b.box(), QStringLiteral("Homepage"), QStringLiteral("EditHomepage1"));
    b.addRow(QStringLiteral("Homepage"), EditHomepage1);
    b.group(QStringLiteral(" Notizen "));
    b.add(b.boundMemo(b.box(), QStringLiteral("Notizen"), QStringLiteral("MemoNotizen")));

    p = b.page(QStringLiteral("Persönliche Angaben"));
    p->setObjectName(QStringLiteral("TabSheetPA"));
    b.group(QStringLiteral(" persönliche Angaben "));
    // This page mirrors the contact page for the second person, and its fields bear the same names
    // with a 2 at the end. A field added for one person usually needs its counterpart here.
    b.edit(QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag2"));
    b.check(QStringLiteral("geschätzt"), QStringLiteral("GeburtstagGeschaetzt2"));
    b.check(QStringLiteral("melden"), QStringLiteral("GeburtstagMelden2"));
    b.edit(QStringLiteral("Telefon Mobil"), QStringLiteral("TelefonMobil2"));
    EditEmail2 = b.boundEdit(b.box(), QStringLiteral("EMail2"), QStringLiteral("EditEmail2"));
    b.addRow(QStringLiteral("eMail"), EditEmail2);
    b.addRow(QString(), massZeile(b.box(), 2));
    EditHomepage2 =
        b.boundEdit(b.box(), QStringLiteral("Homepage2"), QStringLiteral("EditHomepage2"));
    b.addRow(QStringLiteral("Homepage"), EditHomepage2);
    b.group(QStringLiteral(" Notizen "));
    b.add(b.boundMemo(b.box(), QStringLiteral("Notizen2"), QStringLiteral("MemoNotizen2")));

    p = b.page(QStringLiteral("Kunden-Angaben"));
    b.group(QString());
    // An account field with the button that draws the next free number into it.
    const auto accountRow = [&](const QString& caption, const char* field, const char* button,
                                QToolButton*& draw, bool debitor) {
        // Field and button share a small row widget, so that the form layout sees them as one
        // control. The lambda returns the field and hands the button back through the reference
        // `draw`, which stands for a member of the form.
        auto* row = new QWidget(b.box());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        DbEdit* e = b.boundEdit(row, QLatin1String(field));
        e->setMaxLength(7);
        draw = new QToolButton(row);
        draw->setObjectName(QLatin1String(button));
        draw->setText(QStringLiteral("…"));
        draw->setToolTip(QStringLiteral("Nächstes freies Konto vergeben"));
        // The button starts disabled, since the service that supplies account numbers is not known
        // while the pages are being built.
        draw->setEnabled(false);
        // `debitor` is captured by value because it is a parameter of the enclosing lambda and is
        // gone by the time of a click.
        vx::ui::connectGuarded(draw, &QToolButton::clicked, this,
                               [this, debitor] { ButtonKontoClick(debitor); });
        h->addWidget(e, 1);
        h->addWidget(draw);
        b.addRow(caption, row);
        return e;
    };
    EditDebKto = accountRow(QStringLiteral("Debitorenkonto"), "DebitorenKonto", "ButtonDebKonto",
                            ButtonDebKonto, true);
    b.edit(QStringLiteral("eigene Liefer-Nr."), QStringLiteral("KundenLieferantenNr"));
    b.edit(QStringLiteral("Rabatt"), QStringLiteral("Rabatt"));
    b.check(QStringLiteral("als Skonto"), QStringLiteral("VorSummenSkonto"));
    b.edit(QStringLiteral("Kreditlimit"), QStringLiteral("Kreditlimit"));
    ComboBoxAdressenPreisStaffel = new QComboBox(b.box());
    ComboBoxAdressenPreisStaffel->setObjectName(QStringLiteral("ComboBoxAdressenPreisStaffel"));
    // The position in the list is the stored value: Grundpreis is 0 and Staffel 3 is 3. The base
    // price must therefore stay first and the tiers in unbroken order, or existing records would
    // show another tier.
    ComboBoxAdressenPreisStaffel->addItem(QStringLiteral("Grundpreis"));
    for (int n = 1; n <= 5; ++n)
        ComboBoxAdressenPreisStaffel->addItem(QStringLiteral("Staffel %1").arg(n));
    b.addRow(QStringLiteral("Preisstaffel"), ComboBoxAdressenPreisStaffel);
    // activated is emitted for a choice of the user and not when code sets the index, so
    // displaying a record's tier writes nothing back. The combo is not bound to the field, so this
    // handler does the writing: while editing it sets PreisStaffel, otherwise it leaves the record
    // alone and calls ShowPriceTier.
    connect(ComboBoxAdressenPreisStaffel, &QComboBox::activated, this, [this](int index) {
        vx::ui::guarded([&] {
            if (editing())
                adressen().fieldByName(QStringLiteral("PreisStaffel")).setValue(index);
            else
                ShowPriceTier();
        });
    });
    for (auto [caption, field] :
         {std::pair{"Bruttopreise", "BruttoPreise"},
          {"ohne Umsatzsteuer", "OhneMehrwertsteuer"},
          {"Liefersperre", "Liefersperre"},
          {"Artikel-Rabatte von Pos.-Summe abziehen", "RabatteAufBelegen"},
          {"erhält Rechnungskopie", "RechnungsKopie"},
          {"Sammelrechnungen aus Lieferscheinen erstellen", "SammelRechnung"}})
        b.check(QString::fromUtf8(caption), QLatin1String(field));

    p = b.page(QStringLiteral("Bank"));
    GroupBoxBank = b.group(QStringLiteral(" Bankverbindung "), QStringLiteral("GroupBoxBank"));
    for (auto [caption, field] : {std::pair{"Kontoinhaber", "KontoInhaber"},
                                  {"Bank", "Bank"},
                                  {"Konto-Nr.", "KontoNr"},
                                  {"Blz", "Blz"},
                                  {"BIC", "BIC"},
                                  {"IBAN", "IBAN"}})
        b.edit(QString::fromUtf8(caption), QLatin1String(field))->setUpperCase(field[0] == 'I');

    p = b.page(QStringLiteral("Lastschrift"));
    b.radio(QStringLiteral(" Lastschrift-Art "), QStringLiteral("LastschriftArt"),
            {QStringLiteral("keine Lastschrift"), QStringLiteral("Einzugsermächtigungsverfahren"),
             QStringLiteral("Abbuchungsauftragsverfahren")});
    b.group(QString());
    b.check(QStringLiteral("Lastschriften-Sperre"), QStringLiteral("LastschriftSperre"));
    b.check(QStringLiteral("Sammelabbuchung von Offenen Posten"),
            QStringLiteral("SammelAbbuchung"));
    b.check(QStringLiteral("Liste bei mehreren OP drucken"),
            QStringLiteral("SammelAbbuchungListe"));
    vx::ui::DbCheckBox* raten =
        b.check(QStringLiteral("Ratenzahler"), QStringLiteral("Ratenzahler"));
    raten->setObjectName(QStringLiteral("CheckBoxRatenzahler"));
    // The controls that depend on the instalment check box are collected in one list so that they
    // can be handled together; the check box itself is not in it. The rows come out in the written
    // order, because since C++17 the left side of << is evaluated first.
    instalmentControls << b.edit(QStringLiteral("Höhe der Rate"), QStringLiteral("Rate"))
                       << b.edit(QStringLiteral("alle … Tage"), QStringLiteral("RateTage"))
                       << b.edit(QStringLiteral("Letzte Rate"), QStringLiteral("RateLetzte"), true)
                       << b.check(QStringLiteral("Rate automatisch abbuchen"),
                                  QStringLiteral("RateAutomatisch"));

    p = b.page(QStringLiteral("Mahnung"));
    b.group(QString());
    b.edit(QStringLiteral("max. Mahnstufe"), QStringLiteral("MaximaleMahnstufe"));
    b.check(QStringLiteral("nicht weiter anmahnen"), QStringLiteral("Mahnstopp"));
    b.addRow(QStringLiteral("Mahnungs-Text"),
             b.boundMemo(b.box(), QStringLiteral("MahnungsText"), QStringLiteral("MemoMahnText")));
    b.check(QStringLiteral("Mahnungs-Text drucken"), QStringLiteral("MahnungsTextDruck"));
    b.group(QStringLiteral(" Kontakt Buchhaltung "));
    b.edit(QStringLiteral("Fax"), QStringLiteral("BuchhaltungFax"));
    b.edit(QStringLiteral("eMail"), QStringLiteral("BuchhaltungEMail"));
    b.radio(QStringLiteral(" bevorzugte Kontakt-Form "), QStringLiteral("KontaktForm"),
            {QStringLiteral("keine"), QStringLiteral("Post"), QStringLiteral("Fax"),
             QStringLiteral("eMail")});
    b.group(QStringLiteral(" Bearbeitung "));
    b.edit(QStringLiteral("erfasst"), QStringLiteral("ErfasstDatum"), true);
    b.edit(QString(), QStringLiteral("ErfasstBenutzerName"), true);
    b.edit(QStringLiteral("geändert"), QStringLiteral("GeaendertDatum"), true);
    b.edit(QString(), QStringLiteral("GeaendertBenutzerName"), true);

    p = b.page(QStringLiteral("Lieferanten-Angaben"));
    b.group(QString());
    // The same row as for the debtor, with false so that the button draws a creditor number.
    EditKredKto = accountRow(QStringLiteral("Kreditorenkonto"), "KreditorenKonto",
                             "ButtonKredKonto", ButtonKredKonto, false);
    for (auto [caption, field] : {std::pair{"eigene Kunden-Nr.", "LieferantenKundenNr"},
                                  {"Grundgarantie", "GrundGarantieMonate"},
                                  {"Mindestbestellwert", "MindestBestellwert"},
                                  {"Mindermengenzuschlag", "MinderMengenZuschlag"},
                                  {"Einkaufs-Rabatt", "EKRabatt"},
                                  {"Global Location Number (GLN)", "GLN"}})
        b.edit(QString::fromUtf8(caption), QLatin1String(field));
    b.check(QStringLiteral("Basis für EK- und VK-Berechnung gleich"),
            QStringLiteral("LieferantenEKwieVK"));
    {
        // The payment and delivery terms of both sides.
        auto* box = new QGroupBox(QStringLiteral(" Bedingungen "), p);
        // The second builder brings its own grid and row counter, so that the terms can use the
        // lookup rows of the address part while `b` stays on the form layout of the page.
        Builder terms(*this);
        QGridLayout* g = terms.grid(box);
        // Customer and supplier share the lists and routines for payment and delivery terms; only
        // the field tells where the choice is stored. All captions here are plain ASCII, as they
        // are read as Latin-1 below. One with an umlaut would need fromUtf8, as in the other
        // loops.
        const struct {
            const char *caption, *pick, *combo, *field, *clear, *routine;
            vx::db::Table* list;
        } rows[] = {
            {"Kunde Zahlung", "ButtonKunZahlBed", "ComboBoxKZahlBed", "KundenZahlBedIDa",
             "ButtonDelKunZahlBed", "ZahlungsbedingungWaehlen",
             dm ? dm->TZahlungsbedingungen : nullptr},
            {"Kunde Lieferung", "ButtonKunLiefBed", "ComboBoxKLieferBed", "KundenLieferBedIDa",
             "ButtonDelKunLfrBed", "LieferbedingungWaehlen", dm ? dm->TLieferbedingungen : nullptr},
            {"Lieferant Zahlung", "ButtonLiefZahlBed", "ComboBoxLZahlBed", "LieferantenZahlBedIDa",
             "ButtonDelLfrZahlBed", "ZahlungsbedingungWaehlen",
             dm ? dm->TZahlungsbedingungen : nullptr},
            {"Lieferant Lieferung", "ButtonLiefLiefBed", "ComboBoxLLieferBed",
             "LieferantenLieferBedIDa", "ButtonDelLfrLfrBed", "LieferbedingungWaehlen",
             dm ? dm->TLieferbedingungen : nullptr}};
        for (const auto& r : rows)
            terms.lookup(g, QLatin1String(r.caption), r.pick, r.combo, r.field, r.clear, r.list,
                         "IDa", "IDa;Bezeichnung", r.routine);
        // The box was created directly and not by b.group(), so it has to be added to the page's
        // layout by hand.
        p->layout()->addWidget(box);
    }

    p = b.page(QStringLiteral("Rabatte"));
    b.group(QString());
    b.label(QStringLiteral("Die Rabatte der Adresse werden in ihrer Liste gepflegt."),
            QStringLiteral("LabelRabatte"));

    p = b.page(QStringLiteral("Einkaufsverband"));
    GroupBoxEKVB = b.group(QStringLiteral(" Einkaufsverbands-Zugehörigkeit "),
                           QStringLiteral("GroupBoxEKVB"));
    {
        // The choice while editing, the association's text while browsing.
        auto* row = new QWidget(b.box());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        ComboBoxEinkaufsverband = new QComboBox(row);
        ComboBoxEinkaufsverband->setObjectName(QStringLiteral("ComboBoxEinkaufsverband"));
        ComboBoxEinkaufsverband->installEventFilter(this);
        // The text field is read-only because the association is changed through the combo; it
        // merely shows what the record holds in EKVBAdresse.
        EditEKVBAdresse = b.boundEdit(row, QStringLiteral("EKVBAdresse"));
        EditEKVBAdresse->setReadOnly(true);
        ButtonEKVBRefresh = new QToolButton(row);
        ButtonEKVBRefresh->setObjectName(QStringLiteral("ButtonEKVBRefresh"));
        ButtonEKVBRefresh->setText(QStringLiteral("↻"));
        ButtonEKVBRefresh->setToolTip(QStringLiteral("Einkaufsverbände neu laden"));
        // Combo and text have the same stretch, and a hidden widget takes no room in the layout.
        // Whichever of the two is visible fills the row up to the refresh button.
        h->addWidget(ComboBoxEinkaufsverband, 1);
        h->addWidget(EditEKVBAdresse, 1);
        h->addWidget(ButtonEKVBRefresh);
        b.addRow(QStringLiteral("Einkaufsverband"), row);
        // As activated follows user choices only, the list can be refilled or its index set from
        // code without running the change handler.
        connect(ComboBoxEinkaufsverband, &QComboBox::activated, this, [this](int index) {
            vx::ui::guarded([&] { ComboBoxEinkaufsverbandChange(index); });
        });
        vx::ui::connectGuarded(ButtonEKVBRefresh, &QToolButton::clicked, this,
                               [this] { EinkaufsverbaendeLaden(); });
    }
    b.edit(QStringLiteral("Kundenkennung"), QStringLiteral("EKVBNummer"));
    GroupBoxEKVBRabatt =
        b.group(QStringLiteral(" Einkaufsverbands-Rabatt "), QStringLiteral("GroupBoxEKVBRabatt"));
    b.edit(QStringLiteral("Sonderrabatt %"), QStringLiteral("EKVBRabatt"));
    // Captions and stored values are matched by position. The values count from 1, so the second
    // choice is stored as "2" and not as its index 1. Reordering the captions without the values
    // would change the meaning of existing records.
    b.add(b.boundRadio(b.box(), QStringLiteral(" Sonderrabatt addieren ... "),
                       QStringLiteral("EKVBCode"),
                       {QStringLiteral("nur wenn Kundenrabatt > Verbandsrabatt"),
                        QStringLiteral("auch wenn Kundenrabatt = Verbandsrabatt"),
                        QStringLiteral("sogar wenn Differenz Kundenrabatt/Verbandsrabatt < "
                                       "Sonderrabatt")},
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    p = b.page(QStringLiteral("Optionen"));
    b.group(QStringLiteral(" Werber "));
    b.edit(QStringLiteral("Kunde geworben von"), QStringLiteral("WerberID"));
    vx::ui::DbCheckBox* provision =
        b.check(QStringLiteral("einmalige Provision"), QStringLiteral("WerbeProvision"));
    // The field holds "1" or "0", as do the numeric check boxes of the address part.
    provision->setValueChecked(QStringLiteral("1"));
    provision->setValueUnchecked(QStringLiteral("0"));
    b.edit(QStringLiteral("Umsatz-Provision"), QStringLiteral("WerbeProvProzent"));
    QGroupBox* options = b.group(QStringLiteral(" Optionen für Beleganpassung "));
    auto* og = new QGridLayout;
    // The group's layout is taken to be a form layout, as the cast does not check it. Adding the
    // grid without a label lets it span both columns.
    static_cast<QFormLayout*>(options->layout())->addRow(og);
    // `target` points to the member that is to receive the edit field, so the loop can fill three
    // different members from one table.
    const struct {
        const char *caption, *button, *edit, *field, *clear;
        DbEdit** target;
    } choosers[] = {{"Vorgabe Beleg-Kennungen", "ButtonBelegKennungIDa", "EditBelegKennungIDa",
                     "BelegKennungIDa", "ButtonDelBelegKennungIDa", &EditBelegKennungIDa},
                    {"Artikeltext-Kennungen", "ButtonBelegArtikelText", "EditBelegArtikelText",
                     "BelegArtikelText", "ButtonDelBelegArtikelText", &EditBelegArtikelText},
                    {"Belegdruck-Optionen", "ButtonDruckOptionen", "EditDruckOptionen",
                     "DruckOptionen", "ButtonDelDruckOptionen", &EditDruckOptionen}};
    int r = 0;
    for (const auto& c : choosers) {
        auto* button = new QPushButton(QString::fromUtf8(c.caption), options);
        button->setObjectName(QLatin1String(c.button));
        DbEdit* e = b.boundEdit(options, QLatin1String(c.field), QLatin1String(c.edit));
        // The text cannot be typed. It changes through the chooser button beside it or through the
        // clear button.
        e->setReadOnly(true);
        *c.target = e;
        QToolButton* clear = clearButton(options, c.clear);
        og->addWidget(button, r, 0);
        og->addWidget(e, r, 1);
        og->addWidget(clear, r, 2);
        // Registered for the clear button alone: there is no routine, no picker button and no
        // combo. The chooser buttons are connected separately below.
        pickers_->add({QLatin1String(c.field), QString(), {}, nullptr, clear, nullptr, {}, 0, {}});
        (r == 0   ? ButtonBelegKennungIDa
         : r == 1 ? ButtonBelegArtikelText
                  : ButtonDruckOptionen) = button;
        // r is both the grid row and the key that picks the button member: 0, 1 and 2 stand for
        // the entries of `choosers` in their order. Moving an entry means changing the selection
        // above as well.
        ++r;
    }
    // This can only be connected after the loop, which assigns the button pointers.
    vx::ui::connectGuarded(ButtonBelegKennungIDa, &QPushButton::clicked, this,
                           [this] { ButtonBelegKennungIDaClick(); });
    // The check-list choosers wait for their dialog.
    for (auto [button, use] : {std::pair{ButtonBelegArtikelText, 1}, {ButtonDruckOptionen, 2}}) {
        button->setEnabled(false);
        // Copied for the capture, as in buildToolBar.
        const int u = use;
        vx::ui::connectGuarded(button, &QPushButton::clicked, this,
                               [this, u] { ButtonCheckListClick(u); });
    }

    // The second part of the watched fields. They are created on the pages above, so buildAddress
    // could not include them.
    for (DbEdit* e : {EditTelefon2, EditEmail1, EditEmail2, EditHomepage1, EditHomepage2})
        watch(e);
}

// Must run after the three build methods, as it uses PageControl and looks controls up by object
// name. A name that is not found is skipped silently: after a renaming, the control simply keeps
// its visibility, with no error to point to it.
void TFormAdresse::applyFeatures() {
    const vx::core::Switches& sw = vx::core::switches();
    // No switch decides about the second person's page; it starts hidden here in any case.
    PageControl->setPageVisible(TabSheetPA, false);
    PageControl->setPageVisible(TabSheetLastschrift, sw.System.Lastschrift);
    PageControl->setPageVisible(TabSheetEinkaufsverband, sw.System.EKVerband);
    PageControl->setPageVisible(TabSheetRabatte, sw.System.Rabatte);
    // These names match "CheckBox" followed by the field name given to b.check, with the 2 of the
    // second person. Changing a field name there means checking the names here.
    for (const char* name : {"CheckBoxGeburtstagMelden", "CheckBoxGeburtstagMelden2"}) {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(sw.System.Geburtstag);
    }
    // Hiding the panel takes the size button, the combo and the measurements button away together,
    // as all three are its children.
    for (const char* name : {"PanelMasse1", "PanelMasse2"}) {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(sw.EditionAuftrag);
    }
    if (QWidget* online = findChild<QWidget*>(QStringLiteral("CheckBoxBelegeOnline")))
        online->setVisible(sw.EditionSorvanta);
    // Kuvertix hand-off is not set up on this platform.
    if (QWidget* k = findChild<QWidget*>(QStringLiteral("CheckBoxKeineKuvertix")))
        k->setVisible(false);
    // The table refers to the captions in the settings object instead of copying them, which holds
    // because it is used up within this block.
    if (const TDatenModulIni* ini = DatenModulIni()) {
        const struct {
            const QString& caption;
            bool listed;
            const char *pick, *combo, *clear;
        } ids[] = {{ini->Adressen.Kennung1, ini->Adressen.Kennung1L, "ButtonKennung1",
                    "ComboBoxKennung1", "ButtonDelKennung1"},
                   {ini->Adressen.Kennung2, ini->Adressen.Kennung2L, "ButtonKennung2",
                    "ComboBoxKennung2", "ButtonDelKennung2"}};
        for (const auto& id : ids) {
            auto* pick = findChild<QPushButton*>(QLatin1String(id.pick));
            // An empty caption in the settings switches the whole row off. With "Kundentyp", say,
            // the button shows that text and combo and clear button stay visible; with an empty
            // one all three disappear.
            const bool shown = !id.caption.isEmpty();
            if (pick) {
                pick->setVisible(shown);
                if (shown)
                    pick->setText(id.caption);
            }
            for (const char* n : {id.combo, id.clear}) {
                if (QWidget* w = findChild<QWidget*>(QLatin1String(n)))
                    w->setVisible(shown);
            }
        }
    } else {
        // Without a settings object there are no captions, so both rows are hidden just as if the
        // captions were empty.
        for (const char* n : {"ButtonKennung1", "ComboBoxKennung1", "ButtonDelKennung1",
                              "ButtonKennung2", "ComboBoxKennung2", "ButtonDelKennung2"}) {
            if (QWidget* w = findChild<QWidget*>(QLatin1String(n)))
                w->setVisible(false);
        }
    }
}
