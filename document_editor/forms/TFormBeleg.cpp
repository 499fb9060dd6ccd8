/*
 * Builds the document editor window with its toolbar, its header, position and contract pages and
 * its status bar, and keeps it in step with the document and position tables. Changes reported by
 * the two data sources go to layout_, which works out the look for the document's group, and
 * applyLayout() carries such a description out on the controls. Controls are found by the names
 * they were created with, so these names tie layout, key commands and window together. A key press
 * is judged against a fresh snapshot of the window's state.
 */
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/EreignisBeobachter.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditButtonsState.h"
#include "document_editor/PositionPreisAnschluss.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/PageControl.h"
#include "shell/lists/ListSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

using vx::beleg::EditorView;
using vx::documents::bearbeitet;

namespace {

constexpr int kBelegHelpCode = 30100;
constexpr int kBelegDesignWidth = 860;
constexpr int kBelegDesignHeight = 600;

// The grid's columns in the order the layout numbers them.
struct Spalte {
    const char* field;
    int width;
    const char* title;
    bool visible;
};
// The place in this table is the column number used by layout names such as "DBGridPositionen.2",
// which here means the delivered quantity. A column inserted in the middle shifts the numbers of
// those after it.
constexpr Spalte kSpalten[] = {
    {"Pos", 36, "Pos", true},
    {"MengeGrid", 60, "Menge", true},
    {"GeliefertGrid", 60, "Geliefert", false},
    {"ArtikelIDa", 90, "Artikel", true},
    {"MultiplikatorGrid", 50, "Faktor", true},
    {"BezeichnungGrid", 250, "Bezeichnung", true},
    {"MwStGrid", 40, "MwSt", true},
    {"EinzelPreis", 80, "Einzelpreis", true},
    {"PreisEinheit", 40, "PE", true},
    {"RabattGrid", 50, "Rabatt", true},
    {"GesamtPreis", 90, "Gesamtpreis", true},
};

vx::ui::GridLayout spalten() {
    vx::ui::GridLayout out;
    for (const Spalte& s : kSpalten) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.width = s.width;
        c.title = QString::fromUtf8(s.title);
        c.visible = s.visible;
        out << c;
    }
    return out;
}

// The result is a copy of the switches as they stand at the call; the constructor hands it to the
// layout before the feature layout is applied.
vx::beleg::Merkmale merkmale(TDatenModul& dm) {
    const vx::core::Switches& s = vx::core::switches();
    vx::beleg::Merkmale m;
    m.EditionAuftrag = s.EditionAuftrag;
    m.EditionSorvanta = s.EditionSorvanta;
    m.AufTypen = s.System.AufTypen;
    m.Verteiler = s.System.Verteiler;
    m.Termine = s.System.Termine;
    m.ArtikelTextPlus = s.System.ArtikelTextPlus;
    m.BlockText = s.System.BlockText;
    m.MultiLager = s.System.MultiLager;
    m.ArtikelLose = s.System.ArtikelLose;
    m.ArtikelLosePreis = s.System.ArtikelLosePreis;
    m.FibuKontenIndividuell = dm.Mandant.FibuKontenIndividuell;
    // The settings module may be absent; the field then keeps its default.
    if (const TDatenModulIni* ini = DatenModulIni())
        m.AusfuehrungListe = ini->Belege.AusfuehrungListe;
    return m;
}

// The first row of `grid` nothing occupies: the position group's rows grow as parts of the
// editor add their controls.
int ersteFreieZeile(const QGridLayout& grid) {
    // The inner loop stops at the first occupied cell, and a control spanning several rows
    // occupies each of them. buildPositionen() fills rows 0 to 3, so the first caller gets row 4;
    // if every row is taken, the row below the last is returned.
    for (int zeile = 0; zeile < grid.rowCount(); ++zeile) {
        bool frei = true;
        for (int spalte = 0; frei && spalte < grid.columnCount(); ++spalte)
            frei = grid.itemAtPosition(zeile, spalte) == nullptr;
        if (frei)
            return zeile;
    }
    return grid.rowCount();
}

}  // namespace

// The order of the body matters: first the controls are built, then the signals and the parts that
// use them are connected, and the layout is applied last. The data module must exist by now, since
// it is dereferenced in the initializer list, and the members after kontext_ are built from it.
TFormBeleg::TFormBeleg(vx::documents::DocumentModule& module, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBeleg"), parent),
      kontext_(*DatenModul(), module),
      layout_(*this),
      keys_(vx::beleg::KeyMap::editor()),
      ende_(kontext_, *this),
      seitenwechsel_(kontext_),
      menge_(kontext_) {
    TDatenModul& dm = kontext_.dm();
    buchungsDienste = module.buchungsDienste();
    belege_ = dm.dataSource(&kontext_.TBelege);
    positionen_ = dm.dataSource(&kontext_.TBelegPositionen);
    setWindowTitle(QStringLiteral("Beleg"));
    setKeyPreview(true);
    setHelpCode(kBelegHelpCode);
    setStoredHeightKey(QStringLiteral("FormBeleg"));

    auto* column = new QVBoxLayout(this);
    buildToolBar();
    column->addWidget(ToolBar);
    PageControl = add(new vx::ui::PageControl(this), "PageControl");
    // The header, and the position page with all its parts, hold more rows than the window's
    // least height shows: they scroll rather than squeezing them.
    const auto rollend = [this](const char* seite, const char* inhalt) {
        // Builds one scrolling page and returns the scroll area with its content widget: the area
        // becomes the tab, the content receives the controls.
        auto* rahmen = add(new QScrollArea(PageControl), seite);
        auto* w = add(new QWidget(rahmen), inhalt);
        // A minimum height policy makes the content's size hint its least height, so the area
        // scrolls instead of shrinking the rows.
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        rahmen->setFrameShape(QFrame::NoFrame);
        rahmen->setWidgetResizable(true);
        rahmen->setWidget(w);
        // A scroll area follows the Tab key by itself, but not a focus set from code, as the key
        // commands do. With the area as context object the connection ends together with it.
        connect(qApp, &QApplication::focusChanged, rahmen, [w, rahmen](QWidget*, QWidget* neu) {
            if (neu && w->isAncestorOf(neu))
                rahmen->ensureWidgetVisible(neu);
        });
        return std::pair{rahmen, w};
    };
    const auto [kopfSeite, kopf] = rollend("TabSheetKopfFuss", "ScrollBoxKopfFuss");
    const auto [posSeite, pos] = rollend("TabSheetPositionen", "ScrollBoxPositionen");
    auto* vertrag = add(new QWidget(PageControl), "TabSheetVertrag");
    // Pages are addressed by index through the TabSheet constants, so the tabs must be added in
    // the order of those constants.
    PageControl->addTab(kopfSeite, QStringLiteral("Kopf-/Fußdaten"));
    PageControl->addTab(posSeite, QStringLiteral("Positionen"));
    PageControl->addTab(vertrag, QStringLiteral(" Angaben zum Vertrag "));
    // The contract page starts hidden; applyLayout() shows it when a layout asks for it.
    PageControl->setPageVisible(TabSheetVertrag, false);
    buildKopf(kopf);
    buildPositionen(pos);
    column->addWidget(PageControl, 1);
    buildStatusBar();
    column->addWidget(StatusBar);

    // The editor grows only in height.
    resize(kBelegDesignWidth, kBelegDesignHeight);
    setMinimumSize(kBelegDesignWidth, kBelegDesignHeight);
    setMaximumWidth(kBelegDesignWidth);

    // Only the page being left is looked at: the filter passes on whether it is the header page
    // and ignores the target.
    PageControl->setChangingFilter([this](int from, int) {
        return seitenwechsel_.PageControlChanging(from == TabSheetKopfFuss);
    });
    connect(PageControl, &vx::ui::PageControl::pageChanged, this, &TFormBeleg::onPageChanged);
    // Moving the focus on makes the field run its leave handling, so a number or search term still
    // being typed is dealt with. Any other focused field, or a document not being edited, is left
    // alone.
    ende_.commitKeyFieldEdit = [this] {
        QWidget* f = QApplication::focusWidget();
        if (bearbeitet(kontext_.TBelege) &&
            (f == EditAdresseID || f == EditMatchCode || f == EditArtikelIDa))
            focusNextChild();
    };

    // The window is laid out again only when no single field is named, so a change to one field
    // does not rearrange it.
    connect(belege_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        if (!field)
            belegGeaendert();
    });
    connect(belege_, &vx::db::DataSource::stateChanged, this,
            [this] { SetEditButtons(bearbeitet(kontext_.TBelege)); });
    connect(positionen_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        if (!field)
            positionGeaendert();
    });

    connectAnzeige();

    // The two conditions are passed as functions because they are asked at the time of a check,
    // not now: whether the window is on screen and whether the user has entered a price field.
    vx::beleg::PreisPruefungAnschliessen(
        menge_, kontext_, [this] { return isVisible(); }, [this] { return preisPruefung_; });
    menge_.install();
    layout_.setMerkmale(merkmale(dm));
    registerKeys();
    connectArtikel();
    connectKopf();
    connectUebernahme();
    connectLieferung();
    connectKopfAktionen();
    connectLeistungen();
    connectKopfWahl();
    connectAktionen();
    connectDruck();
    connectWerkzeuge();
    connectPositionFelder();
    connectKalkulation();
    connectVorgaben();
    connectSprung();
    connectNachfassen();
    connectEingabeListen();
    connectHerkunft();
    connectTextbausteine();
    connectArtikelText();
    connectPositionsText();
    connectKopfRegeln();
    connectPositionen();
    werkzeugDruckBeobachten();
    connectPreisPruefung();
    connectTasten();
    // Once every part has added its controls.
    layout_.ApplyFeatureLayout();
    // The state signal reports changes only, so the buttons get their first state by hand.
    SetEditButtons(bearbeitet(kontext_.TBelege));
    PageControl->setActivePage(TabSheetKopfFuss);
}

// preisPruefung_ turns true when the focus enters the quantity or the unit price and stays true
// until the position is no longer being edited. The price check attached in the constructor reads
// it through its second condition.
void TFormBeleg::connectPreisPruefung() {
    auto* eintritt = new EreignisBeobachter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            preisPruefung_ = true;
        // Returning false lets the field handle the focus event as usual; the observer only takes
        // note.
        return false;
    });
    for (QWidget* w : {static_cast<QWidget*>(EditMenge), static_cast<QWidget*>(EditEinzelPreis)})
        if (w)
            w->installEventFilter(eintritt);
    // Saving or discarding the position ends the permission, so the next position starts without
    // it.
    connect(positionen_, &vx::db::DataSource::stateChanged, this, [this] {
        if (!bearbeitet(kontext_.TBelegPositionen))
            preisPruefung_ = false;
    });
}

TFormBeleg::~TFormBeleg() {
    // The rule belongs to this window but hangs on the table, so it is taken out before anything
    // is torn down; otherwise a later insert would call into a deleted window.
    kontext_.TBelegPositionen.beforeInsert.remove(positionRegel_);
    // The controls outlive the members their handlers use; a focus leaving one of them while
    // they are deleted must not reach those handlers.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
    // The same for the parts' event filters (plain objects of this window): deleting one
    // removes it from the controls it watches.
    for (QObject* c : findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        if (c->metaObject() == &QObject::staticMetaObject)
            delete c;
}

// A widget placed in a toolbar is shown and hidden through the action that addWidget() returned;
// calling setVisible() on the widget itself has no lasting effect there. Code that may meet a
// toolbar control has to come through here.
void TFormBeleg::setShown(QWidget* control, bool shown) {
    if (QAction* a = toolActions_.value(control))
        a->setVisible(shown);
    else
        control->setVisible(shown);
}

// isHidden() tells whether the control itself was hidden, not whether it is on screen. A control
// on a page in the background therefore still counts as shown, which the key commands rely on.
bool TFormBeleg::isShown(QWidget* control) const {
    if (QAction* a = toolActions_.value(control))
        return a->isVisible();
    return !control->isHidden();
}

void TFormBeleg::buildToolBar() {
    ToolBar = add(new QToolBar(this), "ToolBar");
    DBNavigator = add(new vx::ui::DbNavigator(ToolBar), "DBNavigator");
    DBNavigator->setDataSource(belege_);
    DBNavigator->setHints(vx::ui::navigatorHintText());
    // Insert and edit run the editor's key commands instead of the navigator's own.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        // The other buttons keep the navigator's own behaviour.
        if (b != vx::ui::DbNavigator::Insert && b != vx::ui::DbNavigator::Edit)
            return;
        cancel = true;
        // Insert is sent on as F2 and edit as F8, both without modifiers, so the toolbar and the
        // keyboard obey the same conditions from keyLage().
        keys_.dispatch(b == vx::ui::DbNavigator::Insert ? Qt::Key_F2 : Qt::Key_F8, 0, keyLage());
    };
    // The action is remembered because setShown() and isShown() need it for toolbar controls.
    toolActions_.insert(DBNavigator, ToolBar->addWidget(DBNavigator));
    const auto knopf = [this](const char* name, const char* text) {
        auto* b = add(new QToolButton(ToolBar), name);
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolActions_.insert(b, ToolBar->addWidget(b));
        return b;
    };
    ButtonCopy = knopf("ButtonCopy", "Übernehmen");
    ButtonSpeichern = knopf("ButtonSpeichern", "Speichern");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    ToolButtonBelegBuchen = knopf("ToolButtonBelegBuchen", "Buchen");
    ToolButtonBelegStornieren = knopf("ToolButtonBelegStornieren", "Stornieren");
    ToolButtonBelegDrucken = knopf("ToolButtonBelegDrucken", "Drucken");
    ButtonDelete = knopf("ButtonDelete", "Löschen");
    // Starts hidden; formShow() decides by the user who is logged in.
    setShown(ButtonDelete, false);
    connect(ButtonAbbrechen, &QToolButton::clicked, this, [this] {
        BearbeitungBeenden();
        PageControl->setFocus();
    });
}

void TFormBeleg::buildKopf(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    GroupBoxBelegKopf =
        add(new QGroupBox(QStringLiteral(" Belegkopf "), page), "GroupBoxBelegKopf");
    GroupBoxBelegfuss = add(new QGroupBox(QStringLiteral(" Belegfuß "), page), "GroupBoxBelegfuss");
    column->addWidget(GroupBoxBelegKopf, 3);
    column->addWidget(GroupBoxBelegfuss, 2);

    auto* grid = new QGridLayout(GroupBoxBelegKopf);
    const auto edit = [this](QWidget* parent, const char* name, const char* field) {
        auto* e = add(new vx::ui::DbEdit(parent), name);
        e->setDataSource(belege_);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    const auto label = [this](QWidget* parent, const char* name, const char* text, QWidget* buddy) {
        auto* l = add(new QLabel(QString::fromUtf8(text), parent), name);
        // The buddy receives the focus for the label's shortcut, so "&Datum" puts Alt+D on the
        // document date.
        l->setBuddy(buddy);
        labels_.insert(QString::fromLatin1(name), l);
        return l;
    };
    StaticTextBelegart = add(new QLabel(GroupBoxBelegKopf), "StaticTextBelegart");
    QFont fett = StaticTextBelegart->font();
    fett.setBold(true);
    StaticTextBelegart->setFont(fett);
    grid->addWidget(StaticTextBelegart, 0, 0, 1, 4);

    EditBelegeBelegDatum = edit(GroupBoxBelegKopf, "EditBelegeBelegDatum", "Belegdatum");
    grid->addWidget(label(GroupBoxBelegKopf, "LabelBelegdatum", "&Datum", EditBelegeBelegDatum), 1,
                    0);
    grid->addWidget(EditBelegeBelegDatum, 1, 1);
    EditGueltigBis = edit(GroupBoxBelegKopf, "EditGueltigBis", "GueltigBis");
    EditAuftragsnummer = edit(GroupBoxBelegKopf, "EditAuftragsnummer", "Auftragsnummer");
    grid->addWidget(label(GroupBoxBelegKopf, "LabelGueltigBis", "gültig bis", EditGueltigBis), 1,
                    2);
    // Both fields share one grid cell; when one is hidden, the other takes its room.
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(EditGueltigBis);
    nummer->addWidget(EditAuftragsnummer);
    grid->addLayout(nummer, 1, 3);

    EditAdresseID = edit(GroupBoxBelegKopf, "EditAdresseID", "AdresseID");
    grid->addWidget(label(GroupBoxBelegKopf, "LabelAdresseID", "&Nummer", EditAdresseID), 2, 0);
    grid->addWidget(EditAdresseID, 2, 1);
    EditMatchCode = edit(GroupBoxBelegKopf, "EditMatchCode", "MatchCode");
    grid->addWidget(label(GroupBoxBelegKopf, "LabelMatchCode", "&Suchbegriff", EditMatchCode), 2,
                    2);
    grid->addWidget(EditMatchCode, 2, 3);
    ButtonBelegAdresse =
        add(new QPushButton(QStringLiteral("Adresse"), GroupBoxBelegKopf), "ButtonBelegAdresse");
    grid->addWidget(ButtonBelegAdresse, 2, 4);
    // The deviating address, shown only while the document has one.
    auto* belegAdresse = add(new QLabel(GroupBoxBelegKopf), "EditBelegAdresse");
    belegAdresse->setVisible(false);
    grid->addWidget(belegAdresse, 3, 4, 2, 1, Qt::AlignTop);
    for (int i = 1; i <= 6; ++i) {
        const QByteArray name = "EditZeile" + QByteArray::number(i);
        const QByteArray field = "Zeile" + QByteArray::number(i);
        grid->addWidget(edit(GroupBoxBelegKopf, name.constData(), field.constData()), 2 + i, 1, 1,
                        3);
    }
    MemoKopftext = add(new vx::ui::DbMemo(GroupBoxBelegKopf), "MemoKopftext");
    MemoKopftext->setDataSource(belege_);
    MemoKopftext->setDataField(QStringLiteral("Kopftext"));
    ButtonAnrede =
        add(new QPushButton(QStringLiteral("&Kopftext"), GroupBoxBelegKopf), "ButtonAnrede");
    grid->addWidget(ButtonAnrede, 9, 0, Qt::AlignTop);
    grid->addWidget(MemoKopftext, 9, 1, 1, 4);
    MemoAnlagen = add(new vx::ui::DbMemo(GroupBoxBelegKopf), "MemoAnlagen");
    MemoAnlagen->setDataSource(belege_);
    // This is the same field as that of MemoFusstext, so both controls show one text. The one here
    // starts hidden together with its label.
    MemoAnlagen->setDataField(QStringLiteral("Fusstext"));
    grid->addWidget(label(GroupBoxBelegKopf, "LabelAnlagen", "Anlagen", MemoAnlagen), 10, 0,
                    Qt::AlignTop);
    grid->addWidget(MemoAnlagen, 10, 1, 1, 4);
    MemoAnlagen->setVisible(false);
    labels_.value(QStringLiteral("LabelAnlagen"))->setVisible(false);
    grid->setColumnStretch(3, 1);

    auto* fuss = new QGridLayout(GroupBoxBelegfuss);
    MemoFusstext = add(new vx::ui::DbMemo(GroupBoxBelegfuss), "MemoFusstext");
    MemoFusstext->setDataSource(belege_);
    MemoFusstext->setDataField(QStringLiteral("Fusstext"));
    fuss->addWidget(MemoFusstext, 0, 0, 6, 1);
    // Creates one read-only amount of the footer in the given row, with its label in column 1 and
    // the value in column 2. The document's fields supply the amounts; nothing is added up here.
    const auto summe = [&](int row, const QByteArray& name, const QByteArray& labelName,
                           const QByteArray& field, const QByteArray& text) {
        auto* e = edit(GroupBoxBelegfuss, name.constData(), field.constData());
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        fuss->addWidget(label(GroupBoxBelegfuss, labelName.constData(), text.constData(), e), row,
                        1);
        fuss->addWidget(e, row, 2);
        return e;
    };
    summe(0, "EditBetragNetto", "LabelBetragNetto", "BetragNetto", "Netto");
    // Row and number go together: n = 2 gives EditMwStBetrag2 and EditMwStSatz2 in row 2, labelled
    // "+ 2. MwSt". Net stands above in row 0, gross and revenue below in rows 4 and 5.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray nr = QByteArray::number(n);
        auto* e = summe(n, "EditMwStBetrag" + nr, "LabelMwSt" + nr, "MwStBetrag" + nr,
                        n == 1 ? QByteArray("MwSt") : "+ " + nr + ". MwSt");
        const QByteArray satzName = "EditMwStSatz" + nr, satzFeld = "MwStProzent" + nr;
        auto* satz = edit(GroupBoxBelegfuss, satzName.constData(), satzFeld.constData());
        satz->setReadOnly(true);
        satz->setAlignment(Qt::AlignRight);
        satz->setMaximumWidth(60);
        fuss->addWidget(satz, n, 3);
        // Only the first tax rate starts visible. The label is fetched from labels_, where the
        // label helper has entered it under its name.
        if (n > 1) {
            e->setVisible(false);
            satz->setVisible(false);
            labels_.value(QStringLiteral("LabelMwSt%1").arg(n))->setVisible(false);
        }
    }
    summe(4, "EditBetragBrutto", "LabelBetragBrutto", "BetragBrutto", "Brutto");
    // The revenue, in clear or by its code as the workstation's price display says.
    summe(5, "EditErloesBetrag", "LabelErloes", "ErloesBetrag", "Erlös o. Skonto");
    fuss->setColumnStretch(0, 1);
}

void TFormBeleg::buildPositionen(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    DBGridPositionen = add(new vx::ui::DbGrid(page), "DBGridPositionen");
    DBGridPositionen->setDataSource(positionen_);
    DBGridPositionen->setGridLayout(spalten());
    DBGridPositionen->setAlwaysShowSelection(true);
    DBGridPositionen->horizontalHeader()->setStretchLastSection(true);
    // The grid takes the height the position's parts leave, at least a few rows.
    DBGridPositionen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    const int zeile = DBGridPositionen->verticalHeader()->defaultSectionSize();
    // Four rows, the header and both frame edges: with rows of 24, a header of 26 and a frame of 1
    // pixel that is 96 + 26 + 2 = 124.
    DBGridPositionen->setMinimumHeight(zeile * 4 +
                                       DBGridPositionen->horizontalHeader()->sizeHint().height() +
                                       2 * DBGridPositionen->frameWidth());
    column->addWidget(DBGridPositionen, 1);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const char* text) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), page), name);
        knoepfe->addWidget(b);
        return b;
    };
    ButtonRNew = knopf("ButtonRNew", "Neu");
    ButtonRDel = knopf("ButtonRDel", "Löschen");
    ButtonRUp = knopf("ButtonRUp", "Nach oben");
    ButtonRDown = knopf("ButtonRDown", "Nach unten");
    knoepfe->addStretch(1);
    column->addLayout(knoepfe);

    GroupBoxPosition = add(new QGroupBox(QStringLiteral(" Position "), page), "GroupBoxPosition");
    column->addWidget(GroupBoxPosition);
    auto* grid = new QGridLayout(GroupBoxPosition);
    int spalte = 0;
    // Each call takes the next column, label above field, so the order of the calls is the order
    // from left to right. After the nine calls below, spalte is 9, which the description
    // underneath uses as its width in columns.
    const auto feld = [&](const char* name, const char* field, const char* labelName,
                          const char* text) {
        auto* e = add(new vx::ui::DbEdit(GroupBoxPosition), name);
        e->setDataSource(positionen_);
        e->setDataField(QString::fromLatin1(field));
        auto* l = add(new QLabel(QString::fromUtf8(text), GroupBoxPosition), labelName);
        l->setBuddy(e);
        labels_.insert(QString::fromLatin1(labelName), l);
        grid->addWidget(l, 0, spalte);
        grid->addWidget(e, 1, spalte);
        ++spalte;
        return e;
    };
    EditArtikelIDa = feld("EditArtikelIDa", "ArtikelIDa", "LabelArtikelIDa", "&Artikel");
    EditMenge = feld("EditMenge", "Menge", "LabelMenge", "Menge");
    EditEinzelPreis = feld("EditEinzelPreis", "EinzelPreis", "LabelEinzelPreis", "Einzelpreis");
    EditPosRabatt = feld("EditPosRabatt", "Rabatt", "LabelPosRabatt", "Rabatt");
    feld("EditEPNetto", "EinzelpreisNetto", "LabelEinzelpreis", "Netto-EP");
    EditEKNetto = feld("EditEKNetto", "Einkaufspreis", "LabelVKNetto", "Netto-VK");
    // The position's purchase sum (or its time value), as the price display says.
    feld("EditSummeEK", "SummeEK", "LabelSummeEK", "Summe-EK")->setReadOnly(true);
    EditKurzbezeichnung =
        feld("EditKurzbezeichnung", "Beschriftung", "LabelKurzbezeichnung", "Kurzbezeichnung");
    feld("EditGewichtPos", "Gewicht", "LabelGewichtPos", "Gewicht");
    // controls_ holds labels as well as fields under the names given to add(). A name misspelt
    // here would yield a null pointer that is used at once.
    for (const char* n : {"LabelVKNetto", "EditEPNetto", "LabelEinzelpreis", "LabelKurzbezeichnung",
                          "EditKurzbezeichnung"})
        controls_.value(QString::fromLatin1(n))->setVisible(false);
    MemoBezeichnung = add(new vx::ui::DbMemo(GroupBoxPosition), "MemoBezeichnung");
    MemoBezeichnung->setDataSource(positionen_);
    MemoBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    MemoBezeichnung->setToolTip(QStringLiteral(
        "Druckeinschränkung\r^A - Angebote\r^T - Auftragstasche\r^L - Lieferscheine\r"
        "^R - alle außer Angebote"));
    auto* l = add(new QLabel(QStringLiteral("Bezeichnung"), GroupBoxPosition), "LabelBezeichnung");
    l->setBuddy(MemoBezeichnung);
    grid->addWidget(l, 2, 0, 1, spalte);
    grid->addWidget(MemoBezeichnung, 3, 0, 1, spalte);
}

// Carries out a layout description. Each property of a control is optional, and one that is not
// set leaves the control as it is, so several descriptions can be applied one after the other.
// Names fall into three kinds: grid columns, tab pages and ordinary controls; the first two take
// only visibility.
void TFormBeleg::applyLayout(const vx::beleg::LayoutSpec& spec) {
    for (auto it = spec.controls().cbegin(); it != spec.controls().cend(); ++it) {
        const QString& name = it.key();
        const vx::beleg::ControlState& s = *it;
        if (name.startsWith(QLatin1String("DBGridPositionen."))) {
            // "DBGridPositionen.2" gives column 2, counted as in kSpalten.
            const int col = name.mid(name.indexOf(u'.') + 1).toInt();
            if (s.visible)
                DBGridPositionen->setColumnHidden(col, !*s.visible);
            continue;
        }
        if (name.startsWith(QLatin1String("TabSheet"))) {
            // The three main pages become an index; any other name starting with "TabSheet" gives
            // -1 and is looked up as a page nested further inside.
            const int page = name == u"TabSheetKopfFuss"     ? TabSheetKopfFuss
                             : name == u"TabSheetPositionen" ? TabSheetPositionen
                             : name == u"TabSheetVertrag"    ? TabSheetVertrag
                                                             : -1;
            if (page >= 0 && s.visible)
                PageControl->setPageVisible(page, *s.visible);
            else if (QWidget* w = controls_.value(name); w && s.visible) {
                // A page of the position area shows and hides as its tab.
                for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                    // A tab widget keeps its pages in an inner container, so it is never the
                    // page's direct parent and the search climbs upwards. The indexOf() test
                    // passes over outer tab widgets that merely contain the page somewhere below.
                    auto* tabs = qobject_cast<QTabWidget*>(p);
                    if (tabs && tabs->indexOf(w) >= 0) {
                        tabs->setTabVisible(tabs->indexOf(w), *s.visible);
                        break;
                    }
                }
            }
            continue;
        }
        QWidget* w = controls_.value(name);
        // A layout may name controls this window does not have; they are skipped.
        if (!w)
            continue;
        if (s.visible)
            setShown(w, *s.visible);
        if (s.enabled)
            w->setEnabled(*s.enabled);
        // There are three cases: no colour set leaves the palette alone, a valid colour is used,
        // and an invalid one goes back to the window's own colour. Text and WindowText are both
        // set because input fields paint with the first and labels with the second.
        if (s.color) {
            QPalette p = w->palette();
            p.setColor(QPalette::Text,
                       s.color->isValid() ? *s.color : palette().color(QPalette::Text));
            p.setColor(QPalette::WindowText,
                       s.color->isValid() ? *s.color : palette().color(QPalette::WindowText));
            w->setPalette(p);
        }
        if (s.checked) {
            // Only a button that is not yet checked is touched: a layout can tick it, but does not
            // take back a tick that is already there.
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->isChecked())
                button->setChecked(*s.checked);
        }
        if (s.index) {
            if (auto* box = qobject_cast<QComboBox*>(w))
                box->setCurrentIndex(*s.index);
        }
        if (s.hint)
            w->setToolTip(*s.hint);
        if (s.caption) {
            // A caption means the text of a label or button or the title of a group box; for other
            // kinds of control it is ignored.
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(*s.caption);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(*s.caption);
            else if (auto* box = qobject_cast<QGroupBox*>(w))
                box->setTitle(*s.caption);
        }
        if (s.buddy) {
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setBuddy(controls_.value(*s.buddy));
        }
        // The three data-bound controls are handled one by one: edits and memos can be pointed at
        // another field, while the lookup box takes only the read-only state.
        if (auto* edit = qobject_cast<vx::ui::DbEdit*>(w)) {
            if (s.field)
                edit->setDataField(*s.field);
            if (s.readOnly)
                edit->setReadOnly(*s.readOnly);
        } else if (auto* memo = qobject_cast<vx::ui::DbMemo*>(w)) {
            if (s.field)
                memo->setDataField(*s.field);
            if (s.readOnly)
                memo->setReadOnly(*s.readOnly);
        } else if (auto* wahl = qobject_cast<vx::ui::DbLookupComboBox*>(w)) {
            if (s.readOnly)
                wahl->setReadOnly(*s.readOnly);
        }
    }
}

void TFormBeleg::showPage(Seite seite) {
    const int page = seite == Seite::Kopf         ? TabSheetKopfFuss
                     : seite == Seite::Positionen ? TabSheetPositionen
                                                  : TabSheetVertrag;
    PageControl->setActivePage(page);
}

EditorView::Seite TFormBeleg::aktiveSeite() const {
    // The reverse of showPage(). Any other index, also -1 for no page, counts as the header.
    switch (PageControl->activePageIndex()) {
        case TabSheetPositionen:
            return Seite::Positionen;
        case TabSheetVertrag:
            return Seite::Vertrag;
        default:
            return Seite::Kopf;
    }
}

void TFormBeleg::focusArticleNumber() {
    showPage(Seite::Positionen);
    // The page change goes through the changing filter and may not happen, so the focus is set
    // only if the position page really is in front. A field that already has the focus is left in
    // peace.
    if (PageControl->activePageIndex() == TabSheetPositionen && !EditArtikelIDa->hasFocus())
        EditArtikelIDa->setFocus();
}

void TFormBeleg::statusText(const QString& text) {
    // The window title serves as the status line; an empty text brings back the plain title.
    setWindowTitle(text.isEmpty() ? QStringLiteral("Beleg") : text);
}

void TFormBeleg::closeEditor() {
    close();
}

void TFormBeleg::SetEditButtons(bool bearbeiten) {
    // With no table open there is no status to read, and 0 stands in. The decision which buttons
    // work is left entirely to editButtonsState(); the lines below only carry it out.
    const int status = kontext_.TBelege.isOpen()
                           ? kontext_.TBelege.fieldByName(QStringLiteral("Status")).asInteger()
                           : 0;
    const vx::beleg::EditButtonsState s =
        vx::beleg::editButtonsState(bearbeiten, status, vx::core::switches().EditionSorvanta);
    DBNavigator->setEnabled(s.navigatorEnabled);
    ButtonCopy->setEnabled(s.copyEnabled);
    setShown(ButtonSpeichern, s.speichernVisible);
    setShown(ButtonAbbrechen, s.abbrechenVisible);
    ButtonRNew->setEnabled(s.neuEnabled);
    ButtonRDel->setEnabled(s.loeschenEnabled);
    ButtonRUp->setEnabled(s.verschiebenEnabled);
    ButtonRDown->setEnabled(s.verschiebenEnabled);
    // A booked document takes no delivery notes' positions.
    for (const auto& [name, aktiv] : {std::pair{"ButtonLieferscheine", s.lieferscheineEnabled},
                                      std::pair{"ButtonSorten", s.sortenEnabled}})
        if (QWidget* w = control(QString::fromLatin1(name)))
            w->setEnabled(aktiv);
}

void TFormBeleg::SetupForBelegArt(int gruppe) {
    // The module's current group wins if it is set; at 0 the document's own group is used instead.
    // For a document of group 3 the layout thus gets 3 in both places.
    const int aktuell = kontext_.module().zustand().BelegGruppeAktuell;
    // The second argument is a plain yes or no: true only if the function has been supplied and
    // returns a number other than 0.
    layout_.SetupForBelegArt(gruppe, auftragsTypNummer && auftragsTypNummer(),
                             aktuell > 0 ? aktuell : gruppe, positionLage(),
                             kontext_.TBelege.fieldByName(QStringLiteral("ArtID")).asInteger());
}

// Describes the current position for the layout and the key commands, and returns the defaults
// when there is none.
vx::beleg::PositionLage TFormBeleg::positionLage() const {
    vx::beleg::PositionLage p;
    vx::db::Table& t = kontext_.TBelegPositionen;
    // A position just being inserted counts even if the table stands at its end, because it is
    // already being edited.
    if (!t.isOpen() || (t.eof() && !bearbeitet(t)))
        return p;
    const auto f = [&t](const char* name) -> vx::db::Field& {
        return t.fieldByName(QString::fromLatin1(name));
    };
    // Set only when the field holds a value, so an empty field is not mistaken for the number 0.
    if (!f("ID2").isNull())
        p.ID2 = f("ID2").asInteger();
    p.ArtikelTyp = f("ArtikelTyp").asInteger();
    p.BelegGruppeID = f("BelegGruppeID").asInteger();
    // An empty discount is recorded as such, since it is not the same as a discount of 0.
    p.RabattLeer = f("Rabatt").isNull();
    p.EKRabattLeer = f("EKRabatt").isNull();
    p.MultiplikatorJN = f("MultiplikatorJN").asBoolean();
    return p;
}

// Runs when the document record as a whole has changed, and from formShow(). The window is set up
// for the group first; the mode that depends on the order type and on whether the document may be
// edited comes on top.
void TFormBeleg::belegGeaendert() {
    vx::db::Table& b = kontext_.TBelege;
    if (!b.isOpen() || b.eof())
        return;
    const int gruppe = b.fieldByName(QStringLiteral("GruppeID")).asInteger();
    SetupForBelegArt(gruppe);
    const int aktuell = kontext_.module().zustand().BelegGruppeAktuell;
    layout_.SetObjektMode(auftragsTypPreise && auftragsTypPreise(), gruppe,
                          kontext_.schalter.BelegEditierbar, aktuell > 0 ? aktuell : gruppe,
                          positionLage());
}

void TFormBeleg::positionGeaendert() {
    const int aktuell = kontext_.module().zustand().BelegGruppeAktuell;
    const vx::beleg::PositionLage p = positionLage();
    // Moving between positions does not set the group up anew; only the modes and the position
    // page are applied again. With no current group in the module, the one the layout was last set
    // up for is used.
    layout_.applyModes(aktuell > 0 ? aktuell : layout_.eingerichteteGruppe(), p);
    layout_.LayoutPositionPage(p,
                               kontext_.TBelege.fieldByName(QStringLiteral("ArtID")).asInteger());
}

void TFormBeleg::buildStatusBar() {
    StatusBar = add(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    uebernommenAus_ = add(new QLabel(StatusBar), "StatusBarUebernommen");
    StatusBar->addWidget(uebernommenAus_, 1);
    // Permanent panels sit at the right and are not covered by temporary messages, unlike the
    // stretched label at the left.
    const auto panel = [this](const char* name) {
        auto* l = add(new QLabel(StatusBar), name);
        StatusBar->addPermanentWidget(l);
        return l;
    };
    StaticTextKunde = panel("StaticTextKunde");
    StaticTextID = panel("StaticTextID");
    StaticTextDatum = panel("StaticTextDatum");
    StaticTextStatus = panel("StaticTextStatus");
    // The revenue and the purchase sum, each behind its caption.
    for (const auto& [caption, name, text] :
         {std::tuple{"LabelSTErloes", "StaticTextErloes", "Erlös"},
          std::tuple{"LabelSTSummeEK", "StaticTextEK", "Summe EK"}}) {
        panel(caption)->setText(QString::fromUtf8(text));
        panel(name);
    }
}

void TFormBeleg::onPageChanged(int index) {
    seite_ = index;
    // The document-kind banner goes with the page that shows.
    QGroupBox* ziel = index == TabSheetPositionen ? GroupBoxPosition : GroupBoxBelegKopf;
    // There is one banner label for all pages, and it moves into the group box of the page in
    // front; the contract page leaves it in the header. Nothing is done if it is already there.
    if (StaticTextBelegart->parentWidget() != ziel) {
        // Taking a new parent removes the label from the old group's layout, so it must be added
        // to the new grid below: in row 0 of the header, or in the first free row of the position
        // group.
        StaticTextBelegart->setParent(ziel);
        if (auto* grid = qobject_cast<QGridLayout*>(ziel->layout()))
            grid->addWidget(StaticTextBelegart,
                            index == TabSheetPositionen ? ersteFreieZeile(*grid) : 0, 0, 1, 4);
        // setParent() hides a widget, so the label has to be shown again.
        StaticTextBelegart->show();
    }
}

// Takes a snapshot of everything the key map may ask about: focus, page, edit state, switches and
// the names of the controls. It is rebuilt for each dispatch, so no change elsewhere has to be
// reported to the key map.
vx::beleg::KeyLage TFormBeleg::keyLage() const {
    vx::beleg::KeyLage l;
    vx::db::Table& b = kontext_.TBelege;
    l.belegBearbeitet = bearbeitet(b);
    l.kopfSeite = PageControl->activePageIndex() == TabSheetKopfFuss;
    l.positionenSeite = PageControl->activePageIndex() == TabSheetPositionen;
    QWidget* f = QApplication::focusWidget();
    l.fokus = f ? f->objectName() : QString();
    l.fokusImKopf = f && GroupBoxBelegKopf->isAncestorOf(f);
    l.fokusImRaster = f == DBGridPositionen;
    l.fokusInPosition = f && GroupBoxPosition->isAncestorOf(f);
    l.fokusSeiten = f == PageControl;
    l.positionenEditierbar = positionen_->autoEdit();
    l.belegEditierbar = kontext_.schalter.BelegEditierbar;
    // A closed table counts as having no address, and further down as kind 0, since its fields
    // cannot be read.
    l.adresseZugewiesen = b.isOpen() && !b.fieldByName(QStringLiteral("AdresseID")).isNull();
    const vx::core::Switches& s = vx::core::switches();
    l.sorvanta = s.EditionSorvanta;
    l.blockText = s.System.BlockText;
    l.prodStufen = s.System.ProdStufen;
    l.artId = b.isOpen() ? b.fieldByName(QStringLiteral("ArtID")).asInteger() : 0;
    // The keys of a print article's position depend on its article type.
    l.artikelTyp = positionLage().ArtikelTyp;
    l.belegModus = kontext_.schalter.BelegModus;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        // isShown() also counts controls on a page in the background, so a key can lead to another
        // page. A control counts as enabled only if its parents are enabled too.
        if (isShown(it.value()))
            l.sichtbar.insert(it.key());
        if (it.value()->isEnabled())
            l.aktiv.insert(it.key());
    }
    return l;
}

void TFormBeleg::registerKeys() {
    for (const QString& aktion : keys_.aktionen()) {
        if (!aktion.startsWith(QLatin1String("Fokus:")))
            continue;
        // "Fokus:EditMenge" gives "EditMenge"; the prefix is six characters long.
        const QString name = aktion.mid(6);
        keys_.setAction(aktion, [this, name] {
            // The control is looked up when the key is pressed, not now, because other parts add
            // theirs after this method has run. A missing or hidden control makes the key do
            // nothing.
            QWidget* w = controls_.value(name);
            if (w && !w->isHidden())
                w->setFocus();
        });
    }
    vx::db::Table& b = kontext_.TBelege;
    keys_.setAction(QStringLiteral("NaechsterBeleg"), [&b] { b.next(); });
    keys_.setAction(QStringLiteral("VorherigerBeleg"), [&b] { b.prior(); });
    // These commands click the buttons instead of calling their handlers, so a disabled button
    // also blocks its key.
    keys_.setAction(QStringLiteral("ButtonRUp"), [this] { ButtonRUp->click(); });
    keys_.setAction(QStringLiteral("ButtonRDown"), [this] { ButtonRDown->click(); });
    keys_.setAction(QStringLiteral("ButtonRDel"), [this] { ButtonRDel->click(); });
    keys_.setAction(QStringLiteral("ButtonBelegAdresse"), [this] { ButtonBelegAdresse->click(); });
    keys_.setAction(QStringLiteral("ToolButtonBelegBuchen"),
                    [this] { ToolButtonBelegBuchen->click(); });
    keys_.setAction(QStringLiteral("ToolButtonBelegDrucken"),
                    [this] { ToolButtonBelegDrucken->click(); });
}

// Brings the window up to date each time it is shown, since document, rights and settings may have
// changed in between. The layout is set up first, then the displays are filled.
void TFormBeleg::formShow() {
    layout_.erlaubeEinrichten();
    // The workstation's price display, which may have changed while the editor was hidden.
    layout_.ApplyPreisAnzeige(vx::shell::listenEinstellungen().EKPreisModus);
    UpdateSummeEKStatus();
    vx::db::Table& b = kontext_.TBelege;
    // A document without a group gives no layout to set up, so that step is left out; the position
    // is still refreshed.
    if (b.isOpen() && !b.eof() && !b.fieldByName(QStringLiteral("GruppeID")).isNull())
        belegGeaendert();
    positionGeaendert();
    belegAnzeigen(QString());
    belegZustandAnzeigen();
    positionAnzeigen(QString());
    belegAdresseAnzeigen();
    setShown(ButtonDelete, vx::core::toolsGlobals().CurrentUserID == 1);
    werkzeugeAnzeigen();
    InitAusfuehrungListe();
    // The answer is meant for one showing of the window, so it is reset here and again in
    // formClose().
    artikel().ArtikelNrAendernAntwort = 0;
}

void TFormBeleg::formClose() {
    kontext_.auswahl.BenutzerAktion = false;
    vonAufrufer_ = false;
    nachfassenVergessen();
    artikel().ArtikelNrAendernAntwort = 0;
}

bool TFormBeleg::canClose() {
    // The edit is ended first, and its outcome goes into the follow-up step, which has the last
    // word on closing.
    return nachfassenBeimSchliessen(BearbeitungBeenden());
}

bool TFormBeleg::formKeyDown(QKeyEvent& event) {
    kontext_.auswahl.BenutzerAktion = true;
    // Esc with Alt or Ctrl is not caught here and goes to the key map; Shift makes no difference.
    if (event.key() == Qt::Key_Escape &&
        !(event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        // The mark says that this Esc has already been used elsewhere. It is cleared at once so
        // that the next Esc works again.
        if (kontext_.auswahl.EscVerbraucht) {
            kontext_.auswahl.EscVerbraucht = false;
            return true;
        }
        // While the document is being edited, Esc only ends the edit; it takes another Esc to
        // close the window.
        if (bearbeitet(kontext_.TBelege)) {
            BearbeitungBeenden();
            return true;
        }
        close();
        return true;
    }
    return keys_.dispatch(event.key(), int(event.modifiers()), keyLage());
}

// Plus and minus move a date by one day, but only while the document is being edited and the
// cursor is in one of the two date fields. In all other cases false lets the character be typed as
// usual.
bool TFormBeleg::formKeyPress(QChar& c) {
    if (c != u'+' && c != u'-')
        return false;
    if (!bearbeitet(kontext_.TBelege))
        return false;
    QWidget* f = QApplication::focusWidget();
    const int tage = c == u'+' ? 1 : -1;
    if (f == EditBelegeBelegDatum && !EditBelegeBelegDatum->isReadOnly()) {
        tagVerschieben(EditBelegeBelegDatum, "Belegdatum", tage);
        return true;
    }
    if (f == EditGueltigBis && !EditGueltigBis->isReadOnly()) {
        tagVerschieben(EditGueltigBis, "GueltigBis", tage);
        return true;
    }
    return false;
}

void TFormBeleg::tagVerschieben(vx::ui::DbEdit* edit, const char* field, int tage) {
    vx::db::Field& f = kontext_.TBelege.fieldByName(QString::fromLatin1(field));
    // What was typed counts first.
    QDate d = QLocale().toDate(edit->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // Text that is not a complete date, such as "5.3.", is ignored in favour of the stored date;
    // if that is empty too, today counts, so plus then gives tomorrow.
    if (!d.isValid())
        d = f.asDate();
    if (!d.isValid())
        d = QDate::currentDate();
    // Month and year ends are handled by addDays(): 28.02.2025 and plus give 01.03.2025. The value
    // goes into the field, not into the edit, so the typed text is not written separately.
    f.setValue(d.addDays(tage));
}
