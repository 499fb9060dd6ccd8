// The controls of the article editor.
#include "addresses/forms/PickerBinding.h"
#include "articles/ArticleRules.h"
#include "articles/forms/ArticleBlockText.h"
#include "articles/forms/BlockTextMemo.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/PageControl.h"
#include "shell/lists/forms/EingabeListeFokus.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::addresses::clearButton;
using vx::ui::DbEdit;
using vx::ui::DbLookupComboBox;

// Makes the flat button that stands in the label column of a form row, so the caption itself can
// be clicked. The parent owns it. The object name goes through QLatin1String and must therefore be
// plain ASCII, while the caption comes in as a ready QString and may hold umlauts. The name
// matters beyond styling: buildPages finds ButtonKennung again through it.
QPushButton* pickButton(QWidget* parent, const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    return b;
}

// One lookup row as plain data, consumed by the lookups lambda in buildPages. A row draws its list
// either from the shared table TELLink (listKind above 0) or from a table of its own (listKind 0),
// and the two settings have to agree: Mengeneinheit has 11 and nullptr, Warengruppe has 0 and
// &TDatenModul::TWarengruppen.
struct LookupRow {
    // Read as UTF-8 because captions such as "Währung" hold umlauts; the other strings of the row
    // are read as Latin-1 and have to stay ASCII.
    const char* caption;
    const char* pick;
    const char* combo;
    const char* field;
    const char* clear;
    // Name of the picker routine handed to pickers_. Rows may share one: the input list rows name
    // EingabeListeWaehlen and differ by the "art" argument.
    const char* routine;
    int listKind;  // an input list (0: the table below)
    // A pointer to member, resolved against the data module when the row is built. It may be
    // nullptr only if listKind is above 0, since otherwise it is dereferenced whenever a data
    // module exists.
    vx::db::Table* TDatenModul::*table;
    // Column of the list table that is matched with the bound field. It is also the first column
    // shown in the list.
    const char* key;
};

}  // namespace

// Builds the tool bar and, at its end, the form's outer layout. It has to run before buildArticle
// and buildPages, because both add their parts to the layout created here.
void TFormArtikelMaske::buildToolBar() {
    PanelTools = new QWidget(this);
    PanelTools->setObjectName(QStringLiteral("PanelTools"));
    PanelTools->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(PanelTools);
    row->setContentsMargins(2, 2, 2, 2);
    DBNavigator = new vx::ui::DbNavigator(PanelTools);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(vx::ui::navigatorHintText());
    // The navigator works on the same source_ that is handed to FieldLayout for the bound
    // controls, so moving to another record changes what those controls show.
    DBNavigator->setDataSource(source_);
    // Post is diverted to SaveRecord, so the bar saves by the form's own path. Setting cancel
    // keeps the navigator from posting the record a second time by itself. Other buttons leave
    // cancel untouched and go on as usual.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        if (b == vx::ui::DbNavigator::Post) {
            SaveRecord();
            cancel = true;
        }
    };
    // After the navigator's own insert.
    vx::ui::connectGuarded(DBNavigator->button(vx::ui::DbNavigator::Insert), &QToolButton::clicked,
                           this, [this] { FocusNummer(); });
    row->addWidget(DBNavigator);
    ToolButtonCopy = new QToolButton(PanelTools);
    ToolButtonCopy->setObjectName(QStringLiteral("ToolButtonCopy"));
    ToolButtonCopy->setText(QStringLiteral("Kopieren"));
    ToolButtonCopy->setToolTip(QStringLiteral("Artikel kopieren [F4]"));
    row->addWidget(ToolButtonCopy);
    vx::ui::connectGuarded(ToolButtonCopy, &QToolButton::clicked, this,
                           [this] { ToolButtonCopyClick(); });
    ButtonQuickEdit = new QToolButton(PanelTools);
    ButtonQuickEdit->setObjectName(QStringLiteral("ButtonQuickEdit"));
    ButtonQuickEdit->setText(QStringLiteral("Schnell"));
    ButtonQuickEdit->setToolTip(QStringLiteral("Schnellbearbeitung"));
    // Qt flips the checked state of a checkable button before it emits clicked, so
    // ButtonQuickEditClick already runs with the new state.
    ButtonQuickEdit->setCheckable(true);
    row->addWidget(ButtonQuickEdit);
    vx::ui::connectGuarded(ButtonQuickEdit, &QToolButton::clicked, this,
                           [this] { ButtonQuickEditClick(); });
    ButtonCheckText = new QToolButton(PanelTools);
    ButtonCheckText->setObjectName(QStringLiteral("ButtonCheckText"));
    ButtonCheckText->setText(QStringLiteral("Text"));
    ButtonCheckText->setToolTip(
        QStringLiteral("Testet den Artikeltext für verschiedene Belegtypen"));
    row->addWidget(ButtonCheckText);
    vx::ui::connectGuarded(ButtonCheckText, &QToolButton::clicked, this,
                           [this] { ButtonCheckTextClick(); });
    // Creates one text format button. The first parameter is a reference to the member pointer, so
    // the new button is stored in the form. Capturing by reference is fine here because wrap is
    // called only while buildToolBar is still running.
    const auto wrap = [&](QToolButton*& b, const char* name, const QString& caption,
                          const QString& hint, QChar letter) {
        b = new QToolButton(PanelTools);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(hint);
        // Neither a click nor the Tab key can move the focus onto these buttons. The memo being
        // edited thus keeps the focus while its selection is wrapped.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        // The click comes long after this function has returned, so the handler copies the letter
        // instead of referring to the parameter: a click on ButtonFett passes 'b'.
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this, letter] { WrapActiveMemoSelection(letter); });
    };
    wrap(ButtonFett, "ButtonFett", QStringLiteral("F"), QStringLiteral("Fett [Strg+B]"),
         QLatin1Char('b'));
    wrap(ButtonKursiv, "ButtonKursiv", QStringLiteral("K"), QStringLiteral("Kursiv [Strg+K]"),
         QLatin1Char('i'));
    wrap(ButtonUnterstrichen, "ButtonUnterstrichen", QStringLiteral("U"),
         QStringLiteral("Unterstrichen [Strg+U]"), QLatin1Char('u'));
    row->addStretch();
    // Passing this installs the column as the form's layout. Its type matters, as buildArticle
    // casts layout() back to QVBoxLayout.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(PanelTools);
}

// Builds the upper half of the form: article data on the left, stock on the right. The block text
// parts come last because they are placed into containers from both boxes.
void TFormArtikelMaske::buildArticle() {
    // Controls made through b are bound to source_ and recorded in byField_ under their field
    // name. The map belongs to the form and outlives this local helper; buildPages passes the same
    // map to its own FieldLayout.
    vx::ui::FieldLayout b(source_, &byField_);
    auto* top = new QHBoxLayout;
    // QLayout has no public addLayout, hence the cast. It is unchecked and holds as long as
    // buildToolBar installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(top);

    GroupBoxArtikel = new QGroupBox(QStringLiteral(" Artikel "), this);
    GroupBoxArtikel->setObjectName(QStringLiteral("GroupBoxArtikel"));
    auto* g = new QFormLayout(GroupBoxArtikel);
    ButtonIDa = pickButton(GroupBoxArtikel, QStringLiteral("Nummer"), "ButtonIDa");
    EditNummer = b.boundEdit(GroupBoxArtikel, QStringLiteral("IDa"), QStringLiteral("EditNummer"));
    EditNummer->setUpperCase(true);
    EditNummer->setAccessibleName(QStringLiteral("Nummer"));  // captioned by its pick button
    // Events of this edit now pass through the form's eventFilter before the edit sees them. The
    // same is set up for the memo, the reserved stock, the two article number edits for
    // replacement and option, and the start date of the new prices.
    EditNummer->installEventFilter(this);
    g->addRow(ButtonIDa, EditNummer);
    // The entry is positional: field, routine, arguments, pick button, clear button, then the
    // control that shows the value. nullptr in the fifth place means this row has no clear button,
    // unlike the lookup rows in buildPages.
    pickers_->add({QStringLiteral("IDa"),
                   QStringLiteral("ArtikelNummerKennungWaehlen"),
                   {},
                   ButtonIDa,
                   nullptr,
                   EditNummer,
                   {},
                   0,
                   {}});
    EditEANCode =
        b.boundEdit(GroupBoxArtikel, QStringLiteral("EANCode"), QStringLiteral("EditEANCode"));
    g->addRow(QStringLiteral("EAN-Code"), EditEANCode);
    ButtonSuchCode = pickButton(GroupBoxArtikel, QStringLiteral("Such-Code"), "ButtonSuchCode");
    EditSuchCode =
        b.boundEdit(GroupBoxArtikel, QStringLiteral("SuchCode"), QStringLiteral("EditSuchCode"));
    EditSuchCode->setUpperCase(true);
    g->addRow(ButtonSuchCode, EditSuchCode);
    pickers_->add({QStringLiteral("SuchCode"),
                   QStringLiteral("SuchCodeWaehlen"),
                   {},
                   ButtonSuchCode,
                   nullptr,
                   EditSuchCode,
                   {},
                   0,
                   {}});
    // This combo box is not bound to a field, so the form has to carry its value to and from the
    // record. The signal activated fires on a choice by the user and not when code sets the index,
    // so filling the box does not run ComboBoxTypChange.
    ComboBoxTyp = new QComboBox(GroupBoxArtikel);
    ComboBoxTyp->setObjectName(QStringLiteral("ComboBoxTyp"));
    g->addRow(QStringLiteral("Typ"), ComboBoxTyp);
    vx::ui::connectGuarded(ComboBoxTyp, &QComboBox::activated, this,
                           [this](int i) { ComboBoxTypChange(i); });
    ButtonBezeichnung =
        pickButton(GroupBoxArtikel, QStringLiteral("Bezeichnung"), "ButtonBezeichnung");
    vx::ui::connectGuarded(ButtonBezeichnung, &QPushButton::clicked, this,
                           [this] { ButtonBezeichnungClick(); });
    // A form layout row takes one widget on its field side, so the memo and the block text columns
    // share this panel.
    auto* text = new QWidget(GroupBoxArtikel);
    text->setObjectName(QStringLiteral("PanelText"));
    auto* textRow = new QHBoxLayout(text);
    textRow->setContentsMargins(0, 0, 0, 0);
    MemoBezeichnung =
        b.boundMemo(text, QStringLiteral("Bezeichnung"), QStringLiteral("MemoBezeichnung"));
    // Tab moves on to the next control instead of putting a tab character into the text.
    MemoBezeichnung->setTabChangesFocus(true);
    MemoBezeichnung->setAccessibleName(QStringLiteral("Bezeichnung"));
    MemoBezeichnung->installEventFilter(this);
    textRow->addWidget(MemoBezeichnung);
    // Stays empty until ArticleBlockText receives it further down, and is hidden at the end of
    // this function.
    auto* columns = new QWidget(text);
    columns->setObjectName(QStringLiteral("PanelBlockText"));
    textRow->addWidget(columns);
    // The label side also needs a container: the print button of the block text is added below
    // ButtonBezeichnung once blockText_ exists.
    auto* left = new QWidget(GroupBoxArtikel);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(ButtonBezeichnung);
    g->addRow(left, text);
    auto* textInBeleg =
        b.boundCheck(GroupBoxArtikel, QStringLiteral("Text in Beleg"),
                     QStringLiteral("TextInBeleg"), QStringLiteral("CheckBoxTextInBeleg"));
    textInBeleg->setValueChecked(QStringLiteral("1"));
    textInBeleg->setValueUnchecked(QStringLiteral("0"));
    // Bound again so that the stored value is shown by these values.
    textInBeleg->setDataField(QStringLiteral("TextInBeleg"));
    g->addRow(QString(), textInBeleg);
    CheckBoxTextInBeleg = textInBeleg;
    EditSuchbegriff = b.boundEdit(GroupBoxArtikel, QStringLiteral("SuchBegriff"),
                                  QStringLiteral("EditSuchbegriff"));
    g->addRow(QStringLiteral("Suchbegriff"), EditSuchbegriff);
    // The stretch factors 3 here and 2 for the stock box divide the width: of 1000 pixels about
    // 600 and 400 are given, as far as the minimum sizes permit.
    top->addWidget(GroupBoxArtikel, 3);

    GroupBoxBestaende = new QGroupBox(QStringLiteral(" Bestände "), this);
    GroupBoxBestaende->setObjectName(QStringLiteral("GroupBoxBestaende"));
    auto* s = new QFormLayout(GroupBoxBestaende);
    // The order of this table is the order of the rows on screen. Bestand, Reserviert and Bestellt
    // are shown but cannot be typed over; the four limits and quantities after them can be edited.
    const struct {
        const char* caption;
        const char* field;
        bool readOnly;
    } stocks[] = {{"Bestand", "Bestand", true},
                  {"Reserviert", "Reserviert", true},
                  {"Bestellt", "Bestellt", true},
                  {"Meldebestand", "MeldeBestand", false},
                  {"Mindestbestand", "MindestBestand", false},
                  {"Notbestand", "NotBestand", false},
                  {"mind. Bestellmenge", "BestellMenge", false}};
    for (const auto& row : stocks) {
        // No object name is passed here. Code that needs one of these edits later takes it from
        // byField_ by its field name, as is done below for two of them.
        DbEdit* e = b.boundEdit(GroupBoxBestaende, QLatin1String(row.field));
        e->setReadOnly(row.readOnly);
        s->addRow(QString::fromUtf8(row.caption), e);
    }
    {
        ButtonLagerOrt =
            pickButton(GroupBoxBestaende, QStringLiteral("Lagerort"), "ButtonLagerOrt");
        // Edit, "..." button and clear button have to share one cell, because the form layout
        // accepts one widget beside the caption.
        auto* cell = new QWidget(GroupBoxBestaende);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        EditLagerOrtIDa =
            b.boundEdit(cell, QStringLiteral("LagerOrt"), QStringLiteral("EditLagerOrtIDa"));
        // Typing is switched off; the storage place is changed through the buttons of this row.
        EditLagerOrtIDa->setReadOnly(true);
        h->addWidget(EditLagerOrtIDa, 1);
        ButtonSelectLagerort = new QToolButton(cell);
        ButtonSelectLagerort->setObjectName(QStringLiteral("ButtonSelectLagerort"));
        ButtonSelectLagerort->setText(QStringLiteral("..."));
        h->addWidget(ButtonSelectLagerort);
        ButtonDelLagerOrt = clearButton(cell, "ButtonDelLagerOrt");
        h->addWidget(ButtonDelLagerOrt);
        s->addRow(ButtonLagerOrt, cell);
        // The caption button and the "..." button do the same thing. The casts to the common base
        // are needed because a braced list of QPushButton* and QToolButton* has no single type to
        // deduce.
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(ButtonLagerOrt),
                                        static_cast<QAbstractButton*>(ButtonSelectLagerort)})
            vx::ui::connectGuarded(button, &QAbstractButton::clicked, this,
                                   [this] { ButtonLagerOrtClick(); });
        vx::ui::connectGuarded(ButtonDelLagerOrt, &QToolButton::clicked, this,
                               [this] { ButtonDelLagerOrtClick(); });
    }
    // Works only after the loop above has created the edits. The key must match the field name in
    // the table exactly, including case, as in "MeldeBestand": value() returns a null pointer for
    // an unknown key, and the pointer is used at once.
    EditReserviert = static_cast<DbEdit*>(byField_.value(QStringLiteral("Reserviert")));
    EditReserviert->installEventFilter(this);
    EditMeldebestand = static_cast<DbEdit*>(byField_.value(QStringLiteral("MeldeBestand")));
    // Set by hand because the loop passes no name to boundEdit.
    EditMeldebestand->setObjectName(QStringLiteral("EditMeldebestand"));
    auto* produktion = b.boundCheck(GroupBoxBestaende, QStringLiteral("Produktions-Artikel"),
                                    QStringLiteral("Produktion"));
    produktion->setValueChecked(QStringLiteral("1"));
    produktion->setValueUnchecked(QStringLiteral("0"));
    // Must follow the two value calls, as with TextInBeleg: boundCheck has already bound the box
    // once, before "1" and "0" were known to it.
    produktion->setDataField(QStringLiteral("Produktion"));
    s->addRow(QString(), produktion);
    top->addWidget(GroupBoxBestaende, 2);
    // The codec is passed as a function, so it is asked for when needed and not fixed at build
    // time. The constructor already creates ButtonDruck and GroupBoxDruck, which the next lines
    // place in the layouts.
    blockText_ = new ArticleBlockText(
        source_, [this] { return codec(); }, columns, GroupBoxBestaende);
    leftColumn->addWidget(blockText_->ButtonDruck);
    leftColumn->addStretch();
    s->addRow(blockText_->GroupBoxDruck);
    // The columns and their print button start hidden, so a newly built form shows the plain memo
    // by itself.
    columns->setVisible(false);
    blockText_->ButtonDruck->setVisible(false);
}

// Builds the tab pages under the article part. Pages, groups and rows appear in the order of the
// calls, since each call on b adds to the page or group opened last; moving a line moves the
// control on screen.
void TFormArtikelMaske::buildPages() {
    TDatenModul* dm = DatenModul();
    PageControl = new vx::ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout()->addWidget(PageControl);
    vx::ui::FieldLayout b(source_, &byField_);
    b.setPages(PageControl);

    // Turns LookupRow data into finished rows: pick button as caption, then combo box and clear
    // button, with one pickers_ entry tying them together. The rows land in the group that is open
    // at the time of the call, so b.group has to come first.
    const auto lookups = [&](std::initializer_list<LookupRow> rows) {
        for (const LookupRow& l : rows) {
            QWidget* parent = b.box();
            DbLookupComboBox* c =
                b.boundLookup(parent, QLatin1String(l.field), QLatin1String(l.combo));
            // Chooses the list table. With listKind 11 this gives TELLink and l.table is not
            // touched; with 0 it gives the member named in the row, such as TWarengruppen. Without
            // a data module the result is null: the row is still built and bound, but its combo
            // box gets no list.
            vx::db::Table* list = dm ? (l.listKind > 0 ? dm->TELLink : dm->*l.table) : nullptr;
            if (list) {
                c->setListSource(dm->dataSource(list));
                c->setKeyField(QLatin1String(l.key));
                // The names are separated by a semicolon, key first: "IDa;Bezeichnung" for most
                // rows, "ID;Bezeichnung" for the tax rate.
                c->setListFields(QLatin1String(l.key) + QStringLiteral(";Bezeichnung"));
            }
            QVariantHash args;
            if (l.listKind > 0) {
                // The input list combos share one table, TELLink, which by itself does not tell
                // their lists apart. The kind therefore has to be tied to the single combo box
                // here.
                vx::shell::EingabeListeBeimFokus(c, l.listKind);
                // The picker needs the same kind, because one routine serves the different input
                // lists. Rows with their own table leave args empty.
                args.insert(QStringLiteral("art"), l.listKind);
            }
            QPushButton* pick = pickButton(parent, QString::fromUtf8(l.caption), l.pick);
            // The button is the caption: screen readers name the list after it.
            c->setAccessibleName(QString::fromUtf8(l.caption));
            auto* cell = new QWidget(parent);
            auto* h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(c, 1);
            QToolButton* clear = clearButton(cell, l.clear);
            h->addWidget(clear);
            b.addRow(pick, cell);
            // Same positional layout as in buildArticle, here with a clear button in the fifth
            // place and the combo box as the control.
            pickers_->add({QLatin1String(l.field),
                           QLatin1String(l.routine),
                           args,
                           pick,
                           clear,
                           c,
                           {},
                           0,
                           {}});
        }
    };

    b.page(QStringLiteral(" Beschreibung 1 "));
    b.group(QStringLiteral(" Zuordnung "), QStringLiteral("GroupBoxZuordnung"));
    // Rows with 11, 3 and 18 read from TELLink and pass nullptr as table; rows with 0 name a table
    // member. A new row must follow one of these two patterns.
    lookups({{"Warengruppe", "ButtonWarengruppe", "ComboBoxWarengruppe", "WarenGruppeIDa",
              "ButtonDelWarengruppe", "WarengruppeWaehlen", 0, &TDatenModul::TWarengruppen, "IDa"},
             {"Mengeneinheit", "ButtonMengenEinheit", "ComboBoxMengenEinheit", "MengenEinheitIDa",
              "ButtonDelMengenEinheit", "EingabeListeWaehlen", 11, nullptr, "IDa"},
             {"Währung", "ButtonWaehrungen", "ComboBoxWaehrung", "WaehrungIDa", "ButtonDelWaehrung",
              "WaehrungWaehlen", 0, &TDatenModul::TWaehrungen, "IDa"},
             {"Sprache", "ButtonSprache", "ComboBoxSprache", "SpracheIDa", "ButtonDelSprache",
              "EingabeListeWaehlen", 3, nullptr, "IDa"},
             {"Fibu-Konto", "ButtonFibuKonto", "ComboBoxFibuKonto", "FiBuKonto",
              "ButtonDelFibuKonto", "EingabeListeWaehlen", 18, nullptr, "IDa"}});
    b.edit(QStringLiteral("Preis-/Gewichtseinheit"), QStringLiteral("PreisEinheit"));
    b.edit(QStringLiteral("Verpackungseinheit"), QStringLiteral("VerpackungsEinheit"));
    b.edit(QStringLiteral("Multiplikator"), QStringLiteral("Multiplikator"));
    b.edit(QStringLiteral("Gewicht [kg]"), QStringLiteral("Gewicht"));
    EditInhaltMenge = b.edit(QStringLiteral("Menge des Inhalts"), QStringLiteral("InhaltMenge"));
    // The name is set separately, since edit() is given just the caption and the field.
    EditInhaltMenge->setObjectName(QStringLiteral("EditInhaltMenge"));
    CheckBoxSkontoFaehig = b.check(QStringLiteral("skontofähig"), QStringLiteral("SkontoFaehig"));
    CheckBoxRabattFaehig = b.check(QStringLiteral("rabattfähig"), QStringLiteral("RabattFaehig"));
    // The signal clicked is emitted when the user operates the box and not when code changes its
    // state, so showing another record does not run these handlers.
    vx::ui::connectGuarded(CheckBoxSkontoFaehig, &QCheckBox::clicked, this,
                           [this] { CheckBoxSkontoFaehigClick(); });
    vx::ui::connectGuarded(CheckBoxRabattFaehig, &QCheckBox::clicked, this,
                           [this] { CheckBoxRabattFaehigClick(); });
    b.edit(QStringLiteral("Volumenpunkte"), QStringLiteral("VolumenPunkte"));
    b.edit(QStringLiteral("Beschriftung"), QStringLiteral("Beschriftung"))
        ->setToolTip(QStringLiteral("für die Verwendung als Baugruppe"));
    b.group(QStringLiteral(" Ersatz / Option "), QStringLiteral("GroupBoxErsatz"));
    b.check(QStringLiteral("Artikel gesperrt"), QStringLiteral("Gesperrt"));
    {
        QWidget* parent = b.box();
        ButtonErsatzIDa =
            pickButton(parent, QStringLiteral("Ersatz Artikel-Nr."), "ButtonErsatzIDa");
        EditErsatzIDa =
            b.boundEdit(parent, QStringLiteral("ErsatzIDa"), QStringLiteral("EditErsatzIDa"));
        b.addRow(ButtonErsatzIDa, EditErsatzIDa);
        SpeedButton1 = pickButton(parent, QStringLiteral("Options Artikel-Nr."), "SpeedButton1");
        EditOptionsArtikelIDa = b.boundEdit(parent, QStringLiteral("OptionsArtikelIDa"),
                                            QStringLiteral("EditOptionsArtikelIDa"));
        b.addRow(SpeedButton1, EditOptionsArtikelIDa);
        // Both edits hold article numbers, so they get the same treatment as EditNummer: capitals
        // and the form's event filter.
        for (DbEdit* e : {EditErsatzIDa, EditOptionsArtikelIDa}) {
            e->setUpperCase(true);
            e->installEventFilter(this);
        }
        // These two buttons are wired to handlers of the form and have no entry in pickers_,
        // unlike the lookup rows.
        vx::ui::connectGuarded(ButtonErsatzIDa, &QPushButton::clicked, this,
                               [this] { ButtonErsatzIDaClick(); });
        vx::ui::connectGuarded(SpeedButton1, &QPushButton::clicked, this,
                               [this] { ButtonOptionsIDaClick(); });
    }
    b.stretch();

    b.page(QStringLiteral(" Beschreibung 2 "));
    b.group(QStringLiteral(" Allgemein "), QStringLiteral("GroupBoxAllgemein"));
    b.edit(QStringLiteral("max. Anzahl Mahnungen"), QStringLiteral("MaxAnzahlMahnungen"));
    b.edit(QStringLiteral("Garantie [Monate]"), QStringLiteral("GarantieMonate"));
    CheckBoxGarantieHersteller =
        b.check(QStringLiteral("Hersteller"), QStringLiteral("GarantieHersteller"));
    lookups({{"Kennung", "ButtonKennung", "ComboBoxKennung", "KennungIDa", "ButtonDelKennung",
              "EingabeListeWaehlen", 15, nullptr, "IDa"},
             {"Kennung2", "ButtonKennung2", "ComboBoxKennung2", "Kennung2IDa", "ButtonDelKennung2",
              "EingabeListeWaehlen", 22, nullptr, "IDa"},
             {"Kennung3", "ButtonKennung3", "ComboBoxKennung3", "Kennung3IDa", "ButtonDelKennung3",
              "EingabeListeWaehlen", 23, nullptr, "IDa"}});
    // The lambda keeps no pointers to the buttons it makes, so this one is fetched by its object
    // name. That works only after the lookups call above; findChild compares the whole name, so
    // ButtonKennung2 is not a match.
    ButtonKennung = findChild<QPushButton*>(QStringLiteral("ButtonKennung"));
    // Kennung2 and Kennung3 now each have two rows bound to the same field: the lookup row from
    // above and a plain edit with label. The plain variants are kept in members so the form can
    // reach them.
    keyRow(b, 2, QStringLiteral("Kennung2"));
    keyRow(b, 3, QStringLiteral("Kennung3"));
    b.group(QStringLiteral(" Etiketten "), QStringLiteral("GroupBoxEtiketten"));
    b.edit(QStringLiteral("Menge"), QStringLiteral("EtikettMenge"));
    b.edit(QStringLiteral("Formular"), QStringLiteral("EtikettFormularIDa"));
    b.radio(QStringLiteral(" Etiketten-Druck "), QStringLiteral("EtikettDruckCode"),
            {QStringLiteral("je Stück"), QStringLiteral("je Verpackungseinheit"),
             QStringLiteral("je Wareneingang")},
            1);
    b.stretch();

    // Receives the same b, so its page comes between "Beschreibung 2" and "Preise".
    buildWebShopPage(b);

    b.page(QStringLiteral("Preise"));
    b.group(QStringLiteral(" Staffelpreise "), QStringLiteral("GroupBoxStaffel"));
    lookups(
        {{"Preisfindung", "ButtonPreisfindung", "ComboBoxPreisfindung", "PreisFindungIDa",
          "ButtonDelPreisfindung", "PreisfindungWaehlen", 0, &TDatenModul::TPreisfindung, "IDa"}});
    {
        QWidget* parent = b.box();
        auto* buttons = new QWidget(parent);
        auto* h = new QHBoxLayout(buttons);
        h->setContentsMargins(0, 0, 0, 0);
        ButtonKalk = new QPushButton(QStringLiteral("Preise neu berechnen"), buttons);
        ButtonKalk->setObjectName(QStringLiteral("ButtonKalk"));
        // The calculation and its dialog come with the mass price functions.
        ButtonKalk->setEnabled(false);
        vx::ui::connectGuarded(ButtonKalk, &QPushButton::clicked, this, [this] {
            // Without an article number there is nothing to calculate, and the click is ignored.
            if (!artikel().fieldByName(QStringLiteral("IDa")).asString().isEmpty())
                vx::ui::catalogue().run(QStringLiteral("ButtonKalk"), this);
        });
        ButtonMassenPreise = new QPushButton(QStringLiteral("Massen-Preise"), buttons);
        ButtonMassenPreise->setObjectName(QStringLiteral("ButtonMassenPreise"));
        ButtonMassenPreise->setEnabled(false);
        h->addWidget(ButtonKalk);
        h->addWidget(ButtonMassenPreise);
        h->addStretch();
        b.add(buttons);
        auto* rows = new QWidget(parent);
        auto* grid = new QGridLayout(rows);
        grid->setContentsMargins(0, 0, 0, 0);
        // n counts from 0 while names and fields count from 1: n = 0 gives StaffelCode1,
        // StaffelMenge1, StaffelPreis1 and EditPreis1, and n = 4 gives the last set, ending in 5.
        for (int n = 0; n < 5; ++n) {
            const QString num = QString::number(n + 1);
            StaffelCode[n] = new QComboBox(rows);
            StaffelCode[n]->setObjectName(QStringLiteral("StaffelCode") + num);
            StaffelCode[n]->addItems({QStringLiteral("Brutto"), QStringLiteral("Netto"),
                                      QStringLiteral("Menge"), QStringLiteral("Menge B")});
            // n is copied into the handler because the loop variable is gone by the time of a
            // click. i is the position in the list above, from 0 for "Brutto" to 3 for "Menge B",
            // so reordering the items changes what StaffelCodeChange receives.
            vx::ui::connectGuarded(StaffelCode[n], &QComboBox::activated, this,
                                   [this, n](int i) { StaffelCodeChange(n, i); });
            // SchemeCode and SchemeMenge are plain read-only edits without a field, so their text
            // has to be set by code.
            SchemeCode[n] = new QLineEdit(rows);
            SchemeCode[n]->setObjectName(QStringLiteral("EditPFCode") + num);
            SchemeCode[n]->setReadOnly(true);
            StaffelMenge[n] = b.boundEdit(rows, QStringLiteral("StaffelMenge") + num);
            SchemeMenge[n] = new QLineEdit(rows);
            SchemeMenge[n]->setObjectName(QStringLiteral("EditPFMenge") + num);
            SchemeMenge[n]->setReadOnly(true);
            LabelStaffel[n] = new QLabel(QStringLiteral("Staffel ") + num, rows);
            LabelStaffel[n]->setObjectName(QStringLiteral("LabelStaffel") + num);
            DbEdit* preis = b.boundEdit(rows, QStringLiteral("StaffelPreis") + num,
                                        QStringLiteral("EditPreis") + num);
            // Controls placed in the same grid cell lie on top of each other. Column 0 holds
            // StaffelCode and SchemeCode, column 1 holds StaffelMenge, SchemeMenge and
            // LabelStaffel; one of each group should be visible at a time. The price in column 2
            // has its cell to itself.
            grid->addWidget(StaffelCode[n], n, 0);
            grid->addWidget(SchemeCode[n], n, 0);
            grid->addWidget(StaffelMenge[n], n, 1);
            grid->addWidget(SchemeMenge[n], n, 1);
            grid->addWidget(LabelStaffel[n], n, 1);
            grid->addWidget(preis, n, 2);
        }
        b.add(rows);
    }
    b.group(QStringLiteral(" Einzelpreise "), QStringLiteral("GroupBoxEinzelpreise"));
    EditVKNetto = b.edit(QStringLiteral("Netto VK"), QStringLiteral("VKNetto"));
    b.edit(QStringLiteral("Brutto VK"), QStringLiteral("VKBrutto"));
    EditEKDurch =
        b.edit(QStringLiteral("Durchschnitts EK"), QStringLiteral("EKDurchschnitt"), true);
    EditEKLetzter = b.edit(QStringLiteral("Letzter EK"), QStringLiteral("EKLetzter"), true);
    EditEKNettoBerechnet =
        b.edit(QStringLiteral("rech. Netto EK"), QStringLiteral("EKNettoBerechnet"), true);
    EditEKNettoBerechnet->setObjectName(QStringLiteral("EditEKNettoBerechnet"));
    // The one lookup whose key is "ID" instead of "IDa", matching the bound field MwStSatzID.
    lookups({{"USt-Satz", "ButtonMwStSatz", "ComboBoxMwStSatz", "MwStSatzID", "ButtonDelMwStSatz",
              "MwStSatzWaehlen", 0, &TDatenModul::TMwStSaetze, "ID"}});
    b.group(QStringLiteral(" Aktionspreis "), QStringLiteral("GroupBoxAktion"));
    b.edit(QStringLiteral("Preis"), QStringLiteral("AktionsPreis"));
    b.check(QStringLiteral("Brutto"), QStringLiteral("AktionsPreisBrutto"));
    b.edit(QStringLiteral("gültig von"), QStringLiteral("AktionVon"));
    b.edit(QStringLiteral("bis"), QStringLiteral("AktionBis"));
    b.edit(QStringLiteral("Menge"), QStringLiteral("AktionMenge"));
    b.stretch();

    b.page(QStringLiteral("Einkauf"));
    b.group(QStringLiteral(" Lieferant "), QStringLiteral("GroupBoxLieferant"));
    {
        QWidget* parent = b.box();
        ButtonStammLfr = pickButton(parent, QStringLiteral("Stammlieferant"), "ButtonStammLfr");
        // LieferantID and LieferantIDa differ by one letter but are separate fields. This one is
        // the main supplier, read-only and set through its button; the other, below, is typed in
        // and captioned as the foreign article number.
        EditStammLieferant = b.boundEdit(parent, QStringLiteral("LieferantID"),
                                         QStringLiteral("EditStammLieferant"));
        EditStammLieferant->setReadOnly(true);
        b.addRow(ButtonStammLfr, EditStammLieferant);
        vx::ui::connectGuarded(ButtonStammLfr, &QPushButton::clicked, this,
                               [this] { ButtonStammLfrClick(); });
    }
    b.edit(QStringLiteral("Fremd-Artikel-Nummer"), QStringLiteral("LieferantIDa"));
    lookups({{"Land", "ButtonLand", "ComboBoxLand", "LandIDa", "ButtonDelLand", "LandWaehlen", 0,
              &TDatenModul::TLaender, "IDa"}});
    b.check(QStringLiteral("Basis für EK- und VK-Berechnung gleich"), QStringLiteral("EKwieVK"));
    b.group(QStringLiteral(" Einkaufspreis "), QStringLiteral("GroupBoxEinkaufspreis"));
    b.edit(QStringLiteral("Netto EK"), QStringLiteral("EKNetto"));
    b.stretch();

    b.page(QStringLiteral("neue Preise"));
    b.group(QStringLiteral(" neue Preise "), QStringLiteral("GroupBoxNeuePreise"));
    // Not bound to a field, in contrast to the price edits below it, so the form has to load and
    // store the date itself. The event filter lets it notice what happens in the edit.
    EditNeuePreiseAb = new QLineEdit(b.box());
    EditNeuePreiseAb->setObjectName(QStringLiteral("EditNeuePreiseAb"));
    EditNeuePreiseAb->installEventFilter(this);
    b.addRow(QStringLiteral("gültig ab"), EditNeuePreiseAb);
    CheckBoxNeuePreiseAbMandant =
        b.check(QStringLiteral("gültig ab (Einstellungen)"), QStringLiteral("NeuePreiseAbMandant"));
    EditNeuVKNetto = b.edit(QStringLiteral("Netto VK"), QStringLiteral("NeuVKNetto"));
    b.edit(QStringLiteral("Brutto VK"), QStringLiteral("NeuVKBrutto"));
    b.edit(QStringLiteral("Netto EK"), QStringLiteral("NeuEKNetto"));
    b.stretch();

    buildUnterartikelPage();
    // Finds a row's label by the name "Label" plus the field name, so "VolumenPunkte" leads to
    // LabelVolumenPunkte. It relies on FieldLayout naming its labels this way and gives null if
    // there is no match. The calls stand at the end because findChild sees just those controls
    // that already exist.
    const auto labelOf = [this](const char* field) {
        return findChild<QLabel*>(QStringLiteral("Label") + QLatin1String(field));
    };
    LabelVolumenPunkte = labelOf("VolumenPunkte");
    LabelEKDurch = labelOf("EKDurchschnitt");
    LabelEKLetzter = labelOf("EKLetzter");
    LabelEKNettoBerechnet = labelOf("EKNettoBerechnet");
    LabelGarantieMonate = labelOf("GarantieMonate");
}

// Adds the plain input row for identifier 2 or 3 to the open group. For n = 2 it binds Kennung2IDa
// and names the controls EditKennung2 and LabelKennung2. Only these two numbers are meant:
// anything other than 2 is stored in the members for 3.
void TFormArtikelMaske::keyRow(vx::ui::FieldLayout& b, int n, const QString& caption) {
    // Without a list of its own the identifier is typed in a plain field.
    const QString field = QStringLiteral("Kennung%1IDa").arg(n);
    DbEdit* e = b.boundEdit(b.box(), field, QStringLiteral("EditKennung%1").arg(n));
    // The label is made here instead of passing the caption to addRow, because it needs its own
    // object name and is kept in a member next to the edit.
    auto* l = new QLabel(caption, b.box());
    l->setObjectName(QStringLiteral("LabelKennung%1").arg(n));
    b.addRow(l, e);
    (n == 2 ? EditKennung2 : EditKennung3) = e;
    (n == 2 ? LabelKennung2 : LabelKennung3) = l;
}
