/*
 * Builds the window for inventory items and tools: a grid, an editor with four tabs and a task
 * list beside it, over the tables of the inventory module m_. datenGeaendert receives the changed
 * field, or null for a whole row, and refreshes the parts that depend on it. A sort order, the
 * maintenance display and the filter on dynamic values share the item table, so searches leave the
 * maintenance display before they sort or look up. Dialogs and the warehouse module are created on
 * first use and released by nachDemSchliessen, together with the filter.
 */
#include "stock/forms/TFormInventar.h"

#include "core/datamodule/OptionalModules.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/Waehlen.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "stock/forms/InventarAufgaben.h"
#include "stock/forms/InventarDruckItems.h"
#include "stock/forms/LagerFenster.h"
#include "stock/forms/TDlgInventarBuchen.h"
#include "stock/forms/TDlgInventarSuche.h"
#include "stock/forms/TFormInventarWerte.h"
#include "stock/inventory/InventarBuchung.h"
#include "stock/inventory/InventarIndexNeu.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/TDatenModulInventar.h"
#include "stock/inventory/WerteSuche.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

namespace {

using vx::db::Table;
namespace ui = vx::ui;

constexpr int kSuchArtInventar = 19;

vx::shell::ListFormSettings inventarSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 500;
    s.objectText = QStringLiteral("dieses Inventar");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {900, 720};
    s.flexibleColumn = 5;
    return s;
}

// The position in this list is the sort number used throughout the form: sortIndex maps it to an
// index, QuickSearch offers the first three entries, and ShowWerkzeug relies on 3 being the tool
// number. A new entry in the middle would shift all of them.
const QStringList& sortEintraege() {
    static const QStringList e{QStringLiteral("Nummer"), QStringLiteral("Such-Code"),
                               QStringLiteral("Bezeichnung"), QStringLiteral("Werkzeug-ID"),
                               QStringLiteral("Kostenstelle")};
    return e;
}

// Entry 3, for example, gives "WerkzeugIdx". Entry 0 and numbers outside the list give an empty
// QString, so a wrong number does not read past the array.
QString sortIndex(int eintrag) {
    static const char* const namen[] = {"", "SuchCodeIdx", "BezeichnungIdx", "WerkzeugIdx",
                                        "KostenstelleIdx"};
    return eintrag > 0 && eintrag < 5 ? QString::fromLatin1(namen[eintrag]) : QString();
}

// Fetches the label that addEdit has put into the grid, since addEdit returns just the edit. The
// result is null when the cell is empty or holds something other than a label.
QLabel* labelAt(QGridLayout* g, int row, int column) {
    QLayoutItem* item = g->itemAtPosition(row, column);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// The button belongs to the tool bar. addWidget wraps it in an action that becomes the last one of
// the bar, which the constructor uses to hide the filing button.
QToolButton* werkzeugKnopf(QToolBar* bar, const QString& name, const QString& text,
                           const QString& hinweis) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hinweis);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

}  // namespace

// `m` has to outlive the form: the form keeps a reference to it, connects to its data source and
// leaves a callback in it that the destructor takes out again.
TFormInventar::TFormInventar(vx::stock::TDatenModulInventar& m, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormInventar"), &m.DSInventar, inventarSettings(), parent),
      m_(m) {
    setWindowTitle(QStringLiteral("Inventar und Werkzeuge"));
    setStoredHeightKey(QStringLiteral("FormInventar"));
    ButtonSchnellsuche =
        werkzeugKnopf(ToolBar1, QStringLiteral("ButtonSchnellsuche"),
                      QStringLiteral("Schnellsuche"), QStringLiteral("Schnellsuche [Esc]"));
    ButtonDrucken = werkzeugKnopf(ToolBar1, QStringLiteral("ButtonDrucken"),
                                  QStringLiteral("Drucken"), QStringLiteral("Drucken"));
    ButtonDateiAblage =
        werkzeugKnopf(ToolBar1, QStringLiteral("ButtonDateiAblage"), QStringLiteral("Ablage"),
                      QStringLiteral("Datei-Ablage [Strg]+[Shift]+[A]"));
    ButtonDateiAblage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    // In a tool bar the visibility belongs to the action around the widget, not to the widget.
    // constLast() is the filing button's action at this point alone, so this line has to stay
    // before the next button is added.
    ToolBar1->actions().constLast()->setVisible(vx::core::switches().DateiAblageAktiv);
    vx::ui::connectGuarded(ButtonDateiAblage, &QToolButton::clicked, this,
                           [this] { ButtonDateiAblageClick(); });
    ButtonFilter = werkzeugKnopf(ToolBar1, QStringLiteral("ButtonFilter"), QStringLiteral("Filter"),
                                 QStringLiteral("Filter an/aus (Suche nach Dynamischen Werten)"));
    ButtonFilter->setCheckable(true);
    // There is nothing to filter by yet. WerteSucheClick enables the button once a search has
    // given bounds.
    ButtonFilter->setEnabled(false);
    ButtonWartung =
        werkzeugKnopf(ToolBar1, QStringLiteral("ButtonWartung"), QStringLiteral("Wartungen"),
                      QStringLiteral("Anzeige fälliger Wartungen"));
    ButtonWartung->setCheckable(true);
    ButtonBuchen =
        werkzeugKnopf(ToolBar1, QStringLiteral("ButtonBuchen"), QStringLiteral("Werkzeug buchen"),
                      QStringLiteral("Werkzeug buchen"));
    auto* sortLabel = new QLabel(QStringLiteral(" S&ortieren "), ToolBar1);
    ToolBar1->addWidget(sortLabel);
    ComboSortieren = new QComboBox(ToolBar1);
    sortLabel->setBuddy(ComboSortieren);
    ComboSortieren->setObjectName(QStringLiteral("ComboSortieren"));
    ComboSortieren->addItems(sortEintraege());
    ToolBar1->addWidget(ComboSortieren);
    vx::ui::connectGuarded(ButtonSchnellsuche, &QToolButton::clicked, this, [this] {
        if (isEditing())
            saveQuestion();
        else
            QuickSearch();
    });
    vx::ui::connectGuarded(ButtonFilter, &QToolButton::clicked, this, [this] { filterAnwenden(); });
    vx::ui::connectGuarded(ButtonWartung, &QToolButton::clicked, this,
                           [this] { ToggleWartungsAnzeige(); });
    vx::ui::connectGuarded(ButtonBuchen, &QToolButton::clicked, this,
                           [this] { ButtonBuchenClick(); });
    // activated comes from a choice by the user and not from setCurrentIndex. Code that sets the
    // combo box itself, such as QuickSearch and ShowWerkzeug, therefore has to call sortieren as
    // well.
    vx::ui::connectGuarded(ComboSortieren, &QComboBox::activated, this,
                           [this](int i) { sortieren(i); });

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(MainMenu);
    // Adds a menu entry with an object name and a guarded handler, and returns the action so that
    // callers can set a shortcut, disable it or hide it.
    const auto eintrag = [this](QMenu* menu, const char* name, const QString& text, auto fn) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        vx::ui::connectGuarded(a, &QAction::triggered, this, fn);
        return a;
    };
    QMenu* konfiguration = MainMenu->addMenu(QStringLiteral("&Konfiguration"));
    QAction* drucker =
        eintrag(konfiguration, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"),
                [this] { vx::ui::catalogue().run(QStringLiteral("Druckerzuweisung1"), this); });
    // The object name of the action is at the same time the name of the catalogue command it runs.
    // Without such a command the entry stays visible but disabled.
    drucker->setEnabled(vx::ui::catalogue().hasCommand(drucker->objectName()));
    QMenu* suchen = MainMenu->addMenu(QStringLiteral("&Suchen"));
    eintrag(suchen, "Schnellsuche1", QStringLiteral("Schnellsuche"), [this] { QuickSearch(); });
    QAction* index =
        eintrag(suchen, "IndexSuche", QStringLiteral("Index-Suche"), [this] { IndexSuche(); });
    index->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // The index search is an optional service of the module. Its presence is read once here for
    // the menu; IndexSuche tests it again before calling it.
    index->setEnabled(bool(m_.dienste().indexSuche));
    eintrag(suchen, "SucheDynamischeWerte", QStringLiteral("Suche nach Dynamischen Werten"),
            [this] { WerteSucheClick(); });
    QMenu* datenbank = MainMenu->addMenu(QStringLiteral("&Datenbank"));
    eintrag(datenbank, "SuchCode1", QStringLiteral("Such-Code"),
            [this] { SuchCodeWaehlen(this, QString(), false, true); });
    QAction* orte = eintrag(datenbank, "LagerOrte1", QStringLiteral("Lager-Orte"), [this] {
        // Forgets the location of the last visit, so ChooseLagerOrt begins with the list of
        // locations and not with the places of the remembered one. The false argument means
        // looking around without taking a place.
        gewaehlterLagerOrt_.clear();
        ChooseLagerOrt(false);
    });
    orte->setVisible(vx::core::switches().System.Lager);
    QMenu* funktion = MainMenu->addMenu(QStringLiteral("&Funktion"));
    eintrag(funktion, "VorgabenDynamischeWerte", QStringLiteral("Vorgaben für Dynamische Werte"),
            [this] {
                // Pending edits are posted first, and if that fails the definitions are not
                // opened. Afterwards the display is forced: a definition may have been changed
                // while the search code of the current item is still the same, which the unforced
                // call would take for no change.
                if (!postPending())
                    return;
                vx::stock::ShowInventarWerte(m_, this, false);
                ShowDynamischeWerte(true);
            });
    eintrag(funktion, "AnstehendeWartungen", QStringLiteral("Anstehende Wartungen anzeigen"),
            [this] { ToggleWartungsAnzeige(); });
    eintrag(funktion, "WerkzeugBuchen", QStringLiteral("Werkzeug buchen"),
            [this] { ButtonBuchenClick(); });
    eintrag(funktion, "SuchindexAktualisieren", QStringLiteral("Suchindex aktualisieren"),
            [this] { SuchindexAktualisieren(); });
    Druck = new vx::stock::InventarDruckItems(*this, *MainMenu, *ButtonDrucken, *DBGrid,
                                              m_.dienste().drucken);

    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    const auto gruppenWahl = [this] {
        pickInputListKey(vx::stock::kInventarGruppenListe, 3, QStringLiteral("Inventargruppen"),
                         false, QStringLiteral("IDa"));
    };
    ComboGruppe = addLookup(k, 0, 0, QStringLiteral("Nummer"), QStringLiteral("IDa"),
                            QStringLiteral("ComboGruppe"), &m_.DSInventarGruppen,
                            QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), gruppenWahl);
    EditID = addEdit(k, 0, 2, QString(), QStringLiteral("ID"), QStringLiteral("EditID"));
    EditNummer =
        addEdit(k, 0, 4, QString(), QStringLiteral("Nummer"), QStringLiteral("EditNummer"));
    EditNummer->setReadOnly(true);
    ComboGehoertZu =
        addLookup(k, 1, 0, QStringLiteral("gehört zu"), QStringLiteral("GehoertZuIDa"),
                  QStringLiteral("ComboGehoertZu"), &m_.DSInventarGruppen, QStringLiteral("IDa"),
                  QStringLiteral("IDa;Bezeichnung"), gruppenWahl);
    EditGehoertZuID = addEdit(k, 1, 2, QString(), QStringLiteral("GehoertZuID"),
                              QStringLiteral("EditGehoertZuID"));
    addEdit(k, 1, 4, QString(), QStringLiteral("GehoertZuNummer"),
            QStringLiteral("EditGehoertZuNummer"))
        ->setReadOnly(true);
    EditBezeichnung = addEdit(k, 2, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    k->addWidget(EditBezeichnung, 2, 1, 1, 5);
    EditSuchCode = addEdit(k, 3, 0, QStringLiteral("Such-Code"), QStringLiteral("SuchCode"),
                           QStringLiteral("EditSuchCode"), true);
    addEdit(k, 3, 2, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
            QStringLiteral("EditMandantID"));
    addEdit(k, 3, 4, QStringLiteral("Mitarbeiter"), QStringLiteral("MitarbeiterID"),
            QStringLiteral("EditMitarbeiterID"));
    // Captions and stored values are matched by position: "in Gebrauch" stores 1 and
    // "ausgesondert" stores 5. A new caption needs its value at the same place in the second list.
    RadioGroupStatus =
        addRadio(k->parentWidget(), QStringLiteral(" Status "), QStringLiteral("Status"),
                 QStringLiteral("RadioGroupStatus"),
                 {QStringLiteral("in Gebrauch"), QStringLiteral("Ersatz (stand by)"),
                  QStringLiteral("dauerhaft verliehen"),
                  QStringLiteral("defekt / Ersatzteilträger"), QStringLiteral("ausgesondert")},
                 {"1", "2", "3", "4", "5"});
    sideBySide(RadioGroupStatus);
    k->addWidget(RadioGroupStatus, 4, 0, 1, 6);

    PageControl = new QTabWidget(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The pages are inserted before the last item of the panel layout, which thus stays at the
    // bottom.
    panelLayout()->insertWidget(panelLayout()->count() - 1, PageControl);
    const auto seite = [this](const QString& titel, const char* name) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(page, titel);
        return new QGridLayout(page);
    };

    QGridLayout* a = seite(QStringLiteral("Anschaffung && Werte"), "TabAnschaffung");
    // Two address rows from one table. The edit shows a text field such as AdresseKunde and is
    // read-only; the buttons beside it change the number field, here KundeAdresseID. The first
    // element is spelled out as std::tuple so that the braces after it can be converted to the
    // same type.
    for (const auto& [zeile, titel, feld, nummer, hinweis] :
         {std::tuple{0, "Kunde", "AdresseKunde", "KundeAdresseID", "Kunde auswählen"},
          {1, "Lieferant", "AdresseLieferant", "LieferantAdresseID", "Lieferant auswählen"}}) {
        ui::DbEdit* e = addEdit(a, zeile, 0, QString::fromUtf8(titel), QString::fromLatin1(feld),
                                QStringLiteral("Edit") + QString::fromLatin1(feld));
        e->setReadOnly(true);
        a->addWidget(e, zeile, 1, 1, 4);
        adressKnoepfe(a, zeile, 5, QString::fromLatin1(nummer), QString::fromUtf8(hinweis), e);
    }
    addEdit(a, 2, 0, QStringLiteral("Datum"), QStringLiteral("Anschaffung"),
            QStringLiteral("EditAnschaffung"));
    addEdit(a, 2, 2, QStringLiteral("Garantie bis"), QStringLiteral("GarantieBis"),
            QStringLiteral("EditGarantieBis"));
    addEdit(a, 2, 4, QStringLiteral("Kennung Anlagenbuchhaltung"), QStringLiteral("AnlBuKennung"),
            QStringLiteral("EditAnlBuKennung"));
    addEdit(a, 3, 0, QStringLiteral("Länge [mm]"), QStringLiteral("Laenge"),
            QStringLiteral("EditLaenge"));
    addEdit(a, 3, 2, QStringLiteral("Breite [mm]"), QStringLiteral("Breite"),
            QStringLiteral("EditBreite"));
    addEdit(a, 3, 4, QStringLiteral("Höhe [mm]"), QStringLiteral("Hoehe"),
            QStringLiteral("EditHoehe"));
    addEdit(a, 4, 0, QStringLiteral("Gewicht [kg]"), QStringLiteral("Gewicht"),
            QStringLiteral("EditGewicht"));
    auto* werte = new QGroupBox(QStringLiteral(" Dynamische Werte "), a->parentWidget());
    werte->setObjectName(QStringLiteral("GroupBoxWerte"));
    a->addWidget(werte, 5, 0, 1, 6);
    auto* d = new QGridLayout(werte);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        // Two values per row, three columns each for label, edit and unit. The fourth value has i
        // = 3, which gives row 1 and column 3: label in column 3, edit in 4, unit in 5.
        const int zeile = i / 2, spalte = (i % 2) * 3;
        EditWert[n] =
            addEdit(d, zeile, spalte, QStringLiteral("Wert%1").arg(i + 1),
                    QStringLiteral("Wert%1").arg(i + 1), QStringLiteral("EditWert%1").arg(i + 1));
        // The label is kept because its caption is provisional: ShowDynamischeWerte replaces
        // "Wert1" and the others with the names from the definition, or hides the row.
        LabelWert[n] = labelAt(d, zeile, spalte);
        LabelEinheit[n] = new QLabel(werte);
        d->addWidget(LabelEinheit[n], zeile, spalte + 2);
    }
    EditWertText =
        addEdit(d, 2, 0, QString(), QStringLiteral("WertText"), QStringLiteral("EditWertText"));
    LabelText = labelAt(d, 2, 0);
    // Bound to the same field WertText as the edit before it. ShowDynamischeWerte shows at most
    // one of the two, depending on whether the definition offers a list of choices.
    ComboWertText = new vx::ui::DbComboBox(werte);
    ComboWertText->setObjectName(QStringLiteral("ComboWertText"));
    ComboWertText->setDataSource(&m_.DSInventar);
    ComboWertText->setDataField(QStringLiteral("WertText"));
    d->addWidget(ComboWertText, 2, 1);

    QGridLayout* w = seite(QStringLiteral("Werkzeug"), "TabWerkzeug");
    EditWerkzeugID = addEdit(w, 0, 0, QStringLiteral("Werkzeug-ID"), QStringLiteral("WerkzeugID"),
                             QStringLiteral("EditWerkzeugID"));
    EditKostenstelle = addEdit(w, 0, 2, QStringLiteral("Kostenstelle"),
                               QStringLiteral("Kostenstelle"), QStringLiteral("EditKostenstelle"));
    EditLagerOrt = addEdit(w, 0, 4, QStringLiteral("Lagerort"), QStringLiteral("LagerOrt"),
                           QStringLiteral("EditLagerOrt"));
    EditLagerOrt->setReadOnly(true);
    ButtonLagerOrt = new QToolButton(w->parentWidget());
    ButtonLagerOrt->setObjectName(QStringLiteral("ButtonLagerOrt"));
    ButtonLagerOrt->setText(QStringLiteral("..."));
    ButtonLagerOrt->setToolTip(QStringLiteral("Lagerort wählen [F5]"));
    w->addWidget(ButtonLagerOrt, 0, 6);
    // The focus moves to the edit even while browsing, but the choice opens only for a record in
    // editing. F5 in the edit arrives here too, by way of click().
    vx::ui::connectGuarded(ButtonLagerOrt, &QToolButton::clicked, this, [this] {
        EditLagerOrt->setFocus();
        if (isEditing())
            ChooseLagerOrt(true);
    });
    // Without the warehouse switch the whole group disappears. The label has to be hidden
    // separately, as it is a widget of its own in the grid.
    for (QWidget* x : {static_cast<QWidget*>(EditLagerOrt), static_cast<QWidget*>(labelAt(w, 0, 4)),
                       static_cast<QWidget*>(ButtonLagerOrt)})
        x->setVisible(vx::core::switches().System.Lager);
    // The position of an entry is the number stored in the field Einsatz, so 0 is "im Lager" and 1
    // "im Einsatz". The cell colours further down depend on the same numbers; the order must not
    // be changed without the stored data.
    ComboVerbleib = auswahl(
        w, 1, 0, QStringLiteral("Verbleib"), "Einsatz",
        {QStringLiteral("im Lager"), QStringLiteral("im Einsatz"), QStringLiteral("zur Wartung"),
         QStringLiteral("kurzzeitig verliehen"), QStringLiteral("ausgemustert")});
    ComboVerbleib->setObjectName(QStringLiteral("ComboVerbleib"));
    ComboEinbuchen = auswahl(
        w, 1, 2, QStringLiteral("Einbuchen"), "NutzungMelden",
        {QStringLiteral("keine Angabe"), QStringLiteral("Nutzwert"), QStringLiteral("Istwert")});
    ComboEinbuchen->setObjectName(QStringLiteral("ComboEinbuchen"));
    ComboEinheit =
        auswahl(w, 1, 4, QStringLiteral("Einheit"), "EinheitNutzung",
                {QStringLiteral("Einsätze"), QStringLiteral("Stunden"), QStringLiteral("Minuten"),
                 QStringLiteral("Kilometer"), QStringLiteral("Zyklen")});
    ComboEinheit->setObjectName(QStringLiteral("ComboEinheit"));
    // The captions come from the settings while the stored values are fixed at 0 to 6, matched by
    // position.
    RadioGroupZustand =
        addRadio(w->parentWidget(), QStringLiteral(" Zustand "), QStringLiteral("Zustand"),
                 QStringLiteral("RadioGroupZustand"), m_.Einstellungen.zustandAuswahl(),
                 {"0", "1", "2", "3", "4", "5", "6"});
    sideBySide(RadioGroupZustand);
    w->addWidget(RadioGroupZustand, 2, 0, 1, 6);
    // Lets the module replace the captions of the condition while the form is open. The lambda
    // captures the form, so the destructor has to clear it.
    m_.zustandAuswahlFuellen = [this](const QStringList& auswahl) {
        RadioGroupZustand->setItems(auswahl);
    };
    auto* nutzung = new QGroupBox(QStringLiteral(" Wartung nach Nutzung "), w->parentWidget());
    nutzung->setObjectName(QStringLiteral("GroupBoxNutzung"));
    w->addWidget(nutzung, 3, 0, 1, 6);
    auto* n = new QGridLayout(nutzung);
    addCheck(n, 0, -1, QStringLiteral("nach bestimmter Nutzung Wartung durchführen"),
             QStringLiteral("WartungNutzung"), QStringLiteral("CheckBoxWartungNutzung"));
    addEdit(n, 1, 0, QStringLiteral("Wartung bei"), QStringLiteral("GrenzWert"),
            QStringLiteral("EditGrenzWert"));
    LabelEinheitGrenze = new QLabel(nutzung);
    n->addWidget(LabelEinheitGrenze, 1, 2);
    addEdit(n, 2, 0, QStringLiteral("bisheriger Nutzwert"), QStringLiteral("NutzWert"),
            QStringLiteral("EditNutzWert"))
        ->setReadOnly(true);
    LabelEinheitNutzung = new QLabel(nutzung);
    n->addWidget(LabelEinheitNutzung, 2, 2);
    addEdit(n, 1, 3, QStringLiteral("Letzte Wartung"), QStringLiteral("LetzteWartung"),
            QStringLiteral("EditLetzteWartung"))
        ->setReadOnly(true);
    addEdit(n, 2, 3, QStringLiteral("Letzte Nutzung"), QStringLiteral("LetzteNutzung"),
            QStringLiteral("EditLetzteNutzung"))
        ->setReadOnly(true);

    QGridLayout* z = seite(QStringLiteral("Wartung nach Zeit"), "TabWartung");
    addCheck(z, 0, -1, QStringLiteral("(regelmäßige) Wartungen"), QStringLiteral("WartungZeit"),
             QStringLiteral("CheckBoxWartungZeit"));
    addEdit(z, 1, 0, QStringLiteral("Wartung alle"), QStringLiteral("WartungMonate"),
            QStringLiteral("EditWartungMonate"));
    z->addWidget(new QLabel(QStringLiteral("Monate"), z->parentWidget()), 1, 2);
    EditNaechsteWartung =
        addEdit(z, 1, 3, QStringLiteral("nächste"), QStringLiteral("NaechsteWartung"),
                QStringLiteral("EditNaechsteWartung"));
    ui::DbEdit* ausfuehrung =
        addEdit(z, 2, 0, QStringLiteral("Ausführung"), QStringLiteral("AdresseWartung"),
                QStringLiteral("EditAdresseWartung"));
    ausfuehrung->setReadOnly(true);
    z->addWidget(ausfuehrung, 2, 1, 1, 3);
    adressKnoepfe(z, 2, 4, QStringLiteral("WartAdresseID"),
                  QStringLiteral("Wartungsadresse auswählen"), ausfuehrung);
    z->addWidget(new QLabel(QStringLiteral("Arbeiten"), z->parentWidget()), 3, 0);
    ui::DbMemo* arbeiten = addMemo(z->parentWidget(), QStringLiteral("WartungsArbeiten"),
                                   QStringLiteral("MemoWartungsArbeiten"));
    z->addWidget(arbeiten, 3, 1, 1, 4);

    QGridLayout* b = seite(QStringLiteral("Beschreibung"), "TabBeschreibung");
    EditSuchBegriffe = addEdit(b, 0, 0, QStringLiteral("Schlagwörter"),
                               QStringLiteral("SuchBegriffe"), QStringLiteral("EditSuchBegriffe"));
    b->addWidget(new QLabel(QStringLiteral("Text"), b->parentWidget()), 1, 0);
    b->addWidget(
        addMemo(b->parentWidget(), QStringLiteral("Bemerkung"), QStringLiteral("MemoBemerkung")), 1,
        1);
    PageControl->setCurrentIndex(0);
    // The function passed in answers whether there is an item the tasks can work on. It refuses
    // with a message while the item is being edited, and without one when the table is closed or
    // empty.
    Aufgaben = new vx::stock::InventarAufgaben(
        m_,
        [this] {
            if (isEditing()) {
                ui::showError(QStringLiteral("Speichern Sie zuerst das Inventar!"));
                return false;
            }
            return m_.TInventar.isOpen() && !m_.TInventar.isEmpty();
        },
        Panel);
    // The item's tasks stand beside its editor.
    auto* unten = new QWidget(this);
    unten->setObjectName(QStringLiteral("PanelEditorAufgaben"));
    auto* nebeneinander = new QHBoxLayout(unten);
    nebeneinander->setContentsMargins(0, 0, 0, 0);
    // replaceWidget puts the new container where Panel stood and returns the layout item that held
    // Panel. That item now belongs to the caller, hence the delete; the Panel widget itself is not
    // deleted and goes into the container next.
    delete layout()->replaceWidget(Panel, unten);
    nebeneinander->addWidget(Panel, 1);
    nebeneinander->addWidget(Aufgaben);

    setKeyEdit(ComboGruppe);
    setGridColumns({{"Meldung", 22, "W"},
                    {"Verbleib", 70, "Verbleib"},
                    {"Nummer", 80, "Nummer"},
                    {"GehoertZuNummer", 80, "Gehört zu"},
                    {"SuchCode", 100, "Such-Code"},
                    {"Bezeichnung", 260, "Bezeichnung"},
                    {"NaechsteWartung", 80, "nächste Wartung"},
                    {"WerkzeugID", 70, "Werkzeug-ID"}});
    // Colours two columns from fields of the same row, not from the text in the cell. The other
    // columns keep the default style.
    DBGrid->setCellStyler([this](int row, int column, bool, bool) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* model = DBGrid->cursorModel();
        const QString feld = model->fieldOf(column);
        if (feld == u"Meldung") {
            const QVariant datum = model->value(row, QStringLiteral("MeldeDatum"));
            // Red needs both a message number above 0 and a date that has been reached. Meldung 1
            // with yesterday's or today's MeldeDatum is red; with tomorrow's date, without a date
            // or with Meldung 0 the cell is green.
            const bool faellig = model->value(row, feld).toInt() > 0 && datum.isValid() &&
                                 !datum.isNull() && datum.toDate() <= vx::core::Clock::today();
            s.background = faellig ? QColor(Qt::red) : QColor(Qt::green);
        } else if (feld == u"Verbleib") {
            const int einsatz = model->value(row, QStringLiteral("Einsatz")).toInt();
            // 0 is green, 1 yellow, and the remaining numbers are red, including a negative one. A
            // value that cannot be read as a number counts as 0.
            s.background = einsatz == 0   ? QColor(Qt::green)
                           : einsatz == 1 ? QColor(Qt::yellow)
                                          : QColor(Qt::red);
        }
        return s;
    });
    // This connection drives the dependent parts of the window: moving to another record and
    // changing a field both end up in datenGeaendert.
    connect(&m_.DSInventar, &vx::db::DataSource::dataChanged, this,
            [this](vx::db::Field* f) { datenGeaendert(f); });
    finishCreate();
}

// The module lives longer than the form. Without this line it would keep a callback into a
// destroyed object.
TFormInventar::~TFormInventar() {
    m_.zustandAuswahlFuellen = nullptr;
}

// Tries the requested item first, then the one remembered when the form was last closed. The
// requested key counts only with a group and a number above 0. When neither is found, the table is
// refreshed and no particular item is looked up.
void TFormInventar::positionieren(const QString& ida, int id) {
    Table& t = m_.TInventar;
    if (!ida.isEmpty() && id > 0 && t.findKey({ida, id}))
        return;
    if (!GemerktIDa.isEmpty() && t.findKey({GemerktIDa, GemerktID}))
        return;
    t.refresh();
}

// Brings the list to a known state: sorted by number, with the combo box set to match by hand,
// because setting it does not trigger sortieren. The null field makes datenGeaendert refresh all
// dependent parts for the record the table stands on.
void TFormInventar::showList() {
    DBNavigator->setFocus();
    sortieren(0);
    ComboSortieren->setCurrentIndex(0);
    datenGeaendert(nullptr);
    DBGrid->setFocus();
}

void TFormInventar::escapeInBrowse() {
    QuickSearch();
}

// F5 opens the quick search while browsing. While editing, the meaning depends on the focused
// field: group, storage location, one of the address edits or search code. For another field false
// is returned, so the key counts as not handled.
bool TFormInventar::memberKeyDown(QKeyEvent& event) {
    // The keypad flag is masked out, so it alone does not make the key count as modified.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event.key() == Qt::Key_F5 && plain) {
        if (!isEditing()) {
            QuickSearch();
            return true;
        }
        QWidget* fokus = focusWidget();
        if (fokus == ComboGruppe) {
            pickInputListKey(vx::stock::kInventarGruppenListe, 3, QStringLiteral("Inventargruppen"),
                             false, QStringLiteral("IDa"));
            return true;
        }
        if (fokus == EditLagerOrt) {
            ButtonLagerOrt->click();
            return true;
        }
        // adressWahl_ was filled by adressKnoepfe with pairs of the display edit and its chooser,
        // so an address row added through that method gets its F5 without a change here.
        for (const auto& [edit, waehlen] : adressWahl_) {
            if (fokus == edit) {
                waehlen();
                return true;
            }
        }
        if (fokus == EditSuchCode) {
            SuchCodeWaehlen(EditSuchCode, EditSuchCode->text(), true, false);
            if (!TFormSuchCode::TakeResult.isEmpty())
                table()->fieldByName("SuchCode").setValue(TFormSuchCode::TakeResult);
            return true;
        }
        return false;
    }
    return false;
}

// Group and number together are the key by which items are found, so they can be entered for a new
// record alone and are locked afterwards. The combo boxes are set again because a cancelled edit
// may have left them on a value that was not stored.
void TFormInventar::stateChanged() {
    const bool neu = table()->state() == vx::db::State::Insert;
    ComboGruppe->setEnabled(neu);
    EditID->setReadOnly(!neu);
    verbleibZeigen();
}

// While labels are being collected, activating a row adds it to the collection. Outside of that
// the inherited behaviour applies.
void TFormInventar::gridActivated() {
    if (Druck->sammelt()) {
        Druck->etikettSammeln();
        return;
    }
    IntKeyListForm::gridActivated();
}

// Clears what belongs to one visit of the window, and remembers the current item for
// positionieren.
void TFormInventar::nachDemSchliessen() {
    Druck->sammlungAbbrechen();
    Table& t = m_.TInventar;
    // The key is read first, since the steps below lift the range and change index and filter,
    // which may move the cursor to another item.
    GemerktIDa = t.fieldByName("IDa").asString();
    GemerktID = t.fieldByName("ID").asInteger();
    WartungsAnzeigeBeenden();
    ButtonFilter->setChecked(false);
    ButtonFilter->setEnabled(false);
    // The filter is switched off before its bounds in m_.Werte are dropped, so the table is not
    // left filtering by bounds that are gone.
    t.setFiltered(false);
    m_.Werte.reset();
    // Dropping the dialog also drops the bounds typed into it; the next search starts with empty
    // fields. The booking dialog and the warehouse module are likewise created anew when needed.
    suche_.reset();
    buchen_.reset();
    lagerModule_.reset();
}

// Null stands for a change of the whole record: the name stays empty and every test below answers
// yes. With a field given, only the block that names it runs; names are compared without regard to
// case.
void TFormInventar::datenGeaendert(vx::db::Field* f) {
    const QString name = f ? f->fieldName() : QString();
    const auto betrifft = [&name](std::initializer_list<const char*> felder) {
        if (name.isEmpty())
            return true;
        for (const char* feld : felder)
            if (name.compare(QLatin1String(feld), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // A new key means another item: its tasks have to be selected and the mark for filed documents
    // looked up again.
    if (betrifft({"IDa", "ID"})) {
        m_.RangeAufgaben();
        SetDateiAblageButton();
    }
    if (betrifft({"Einsatz", "NutzungMelden", "EinheitNutzung"}))
        verbleibZeigen();
    if (betrifft({"SuchCode"}))
        ShowDynamischeWerte(false);
}

// Creates a combo box whose list position is the stored number. It is not bound to the data
// source: verbleibZeigen carries the field into the box, and the handler below carries a choice
// into the field. The entry in auswahlen_ is what makes verbleibZeigen include it.
QComboBox* TFormInventar::auswahl(QGridLayout* g, int row, int column, const QString& label,
                                  const char* feld, const QStringList& eintraege) {
    g->addWidget(new QLabel(label, g->parentWidget()), row, column);
    auto* c = new QComboBox(g->parentWidget());
    c->addItems(eintraege);
    g->addWidget(c, row, column + 1);
    const QString name = QString::fromLatin1(feld);
    auswahlen_.push_back({c, name});
    // While browsing a choice has no effect: it shows the stored value again.
    vx::ui::connectGuarded(c, &QComboBox::activated, this, [this, name](int i) {
        if (isEditing())
            table()->fieldByName(name).setValue(i);
        verbleibZeigen();
    });
    return c;
}

// Shows the stored numbers in the combo boxes made by auswahl. Setting the index from here does
// not trigger their activated handler, so nothing is written back to the record.
void TFormInventar::verbleibZeigen() {
    for (const auto& [c, name] : auswahlen_) {
        const vx::db::Field& f = table()->fieldByName(name);
        // Null and numbers outside the list both end in -1, which shows an empty box. With five
        // entries, 4 selects the last one and 5 selects nothing.
        const int i = f.isNull() ? -1 : f.asInteger();
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    }
    // Uses the unit just set by the loop, so it has to come after it. Index 1 gives "[Stunden]"
    // behind the limit and the usage value; without a unit both labels are empty.
    const int einheit = ComboEinheit->currentIndex();
    const QString text = einheit < 0 ? QString() : u'[' + ComboEinheit->currentText() + u']';
    LabelEinheitGrenze->setText(text);
    LabelEinheitNutzung->setText(text);
}

// Shows whether there are files for the item. The service may be absent or return no answer; a
// missing answer counts as no files.
void TFormInventar::SetDateiAblageButton() {
    const auto& dateien = m_.dienste().ablageDateien;
    if (!vx::core::switches().DateiAblageAktiv || !dateien)
        return;
    const bool vorhanden = dateien().value_or(false);
    ButtonDateiAblage->setProperty("imageIndex", vorhanden ? 78 : 77);
    ButtonDateiAblage->setText(vorhanden ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormInventar::ButtonDateiAblageClick() {
    // The record is posted first. The last test asks whether the optional holds a value, not which
    // one: an answer of false, meaning no files yet, still opens the filing window, and nullopt
    // does not.
    const auto& d = m_.dienste();
    if (!postPending() || !d.ablageDateien || !d.ablageZeigen || !d.ablageDateien())
        return;
    d.ablageZeigen(this);
    // Files may have been added or removed in the window just closed, so the mark is looked up
    // again.
    SetDateiAblageButton();
}

// Has no effect during the maintenance display, because the table then uses that display's own
// index and range. sortierung_ keeps the last chosen order, which ToggleWartungsAnzeige restores
// when the display ends.
void TFormInventar::sortieren(int eintrag) {
    if (wartungsAnzeige_)
        return;
    sortierung_ = eintrag;
    m_.TInventar.setIndexName(sortIndex(eintrag));
    DBGrid->setFocus();
}

void TFormInventar::QuickSearch() {
    if (isEditing()) {
        saveQuestion();
        return;
    }
    // The quick search offers number, search code and description. With the list sorted by tool
    // number or cost centre, 3 or 4, it starts on the number instead.
    const int option = sortierung_ > 2 ? 0 : sortierung_;
    const QStringList optionen = sortEintraege().mid(0, 3);
    const vx::ui::DialogResult r = runQuickSearch(kSuchArtInventar, optionen, false, option);
    // A scanned inventory label ends the dialog with its own result instead of OK. ShowWerkzeug
    // then moves to the item, and the next test leaves the function, since there is no typed text
    // to look for.
    if (r == TDlgSchnellsuche::kRecordKey &&
        vx::shell::scanResult().ScanKind == vx::stock::kInventarArt)
        ShowWerkzeug(vx::shell::scanResult().ScanText);
    if (r != vx::ui::DialogResult::Ok) {
        DBGrid->setFocus();
        return;
    }
    const TDlgSchnellsuche& dlg = DlgSchnellsuche();
    // Has to come before the sorting, which sortieren would refuse during the maintenance display.
    // It also restores sortierung_ on the table, so the comparison below matches the index in use.
    WartungsAnzeigeBeenden();
    const int gewaehlt = qBound(0, dlg.SearchRow, 2);
    if (gewaehlt != sortierung_) {
        ComboSortieren->setCurrentIndex(gewaehlt);
        sortieren(gewaehlt);
    }
    Table& t = m_.TInventar;
    if (gewaehlt == 0) {
        // In number order the index consists of two parts, so the typed number is split into group
        // and number. The other two orders are searched with the text as typed. findNearest moves
        // to the closest entry when there is no exact match.
        const auto [ida, id] = vx::stock::inventarNummerTeile(dlg.SearchText);
        t.findNearest({ida, id});
    } else {
        t.findNearest({dlg.SearchText});
    }
    DBGrid->setFocus();
}

// Goes to the item with the scanned tool number. findKey looks in the current index, so the
// maintenance display has to end and the order has to be switched to the tool number before it is
// called.
void TFormInventar::ShowWerkzeug(const QString& schluessel) {
    WartungsAnzeigeBeenden();
    constexpr int kSortWerkzeug = 3;
    if (sortierung_ != kSortWerkzeug) {
        ComboSortieren->setCurrentIndex(kSortWerkzeug);
        sortieren(kSortWerkzeug);
    }
    bool zahl = false;
    const int id = schluessel.trimmed().toInt(&zahl);
    // A text that is not a number skips the lookup and gets the same message as a number that is
    // not found.
    if (!zahl || !m_.TInventar.findKey({id}))
        ui::showError(QStringLiteral("Werkzeug-ID ") + schluessel +
                      QStringLiteral(" nicht gefunden!"));
    // Marks the scan as used, whether or not an item was found, so that it is not taken up a
    // second time.
    vx::shell::scanResult().ScanKind = 0;
}

// Can be called at any moment: it switches the display off when it is on and otherwise does
// nothing, unlike the toggle itself.
void TFormInventar::WartungsAnzeigeBeenden() {
    if (wartungsAnzeige_)
        ToggleWartungsAnzeige();
}

void TFormInventar::ToggleWartungsAnzeige() {
    Table& t = m_.TInventar;
    // The flag is turned over first because sortieren tests it. On the way out it is already
    // false, so the call below can restore the order.
    wartungsAnzeige_ = !wartungsAnzeige_;
    ButtonWartung->setChecked(wartungsAnzeige_);
    ComboSortieren->setEnabled(!wartungsAnzeige_);
    if (wartungsAnzeige_) {
        t.setFiltered(false);
        ButtonFilter->setEnabled(false);
        // The range applies to the current index, so the index comes first. The display then holds
        // the items whose entry in this index lies between 1 and 2.
        t.setIndexName(QStringLiteral("MeldungIdx"));
        t.setRange({1}, {2});
        t.first();
        return;
    }
    // The range is lifted before the index changes back to the order chosen last.
    t.cancelRange();
    sortieren(sortierung_);
    // WerteSucheClick writes the filter text to the status bar, and that text serves here as the
    // sign that there is a filter. The button keeps its checked state during the display, so a
    // filter that was on comes back with the next call.
    ButtonFilter->setEnabled(!StatusBar->currentMessage().isEmpty());
    filterAnwenden();
}

// Single place that derives the table's filter from the button. It takes a checked and enabled
// button as well as an existing search dialog and stored bounds; if one of them is missing, the
// table shows its items unfiltered.
void TFormInventar::filterAnwenden() {
    m_.TInventar.setFiltered(ButtonFilter->isChecked() && ButtonFilter->isEnabled() && suche_ &&
                             m_.Werte);
}

// Needs a current item without pending changes, as the booking writes to the same record.
void TFormInventar::ButtonBuchenClick() {
    Table& t = m_.TInventar;
    if (t.isEmpty() || !postPending())
        return;
    // The dialog is kept for further bookings. vorbereiten fills it from the current item before
    // each run, so entries for the previous tool do not carry over.
    if (!buchen_)
        buchen_ = std::make_unique<TDlgInventarBuchen>(this);
    buchen_->vorbereiten(vx::stock::buchungVorbereiten(t), m_.Einstellungen.zustandAuswahl());
    if (vx::ui::runModal(*buchen_) != vx::ui::DialogResult::Ok)
        return;
    // The question about resetting the usage value is passed as a function, so InventarBuchen
    // decides whether it has to be asked at all.
    vx::stock::InventarBuchen(t, buchen_->eingabe(), [] {
        return vx::ui::askYesNo(
            QStringLiteral("Das Werkzeug kommt von der Wartung zurück.\r"
                           "Soll der Nutzwert zurückgesetzt werden?"));
    });
}

// Searches items by bounds on their dynamic values: choose a search code, find its definition, ask
// for the bounds and filter the table by them. Up to the OK of the dialog the list remains as it
// was.
void TFormInventar::WerteSucheClick() {
    if (!postPending())
        return;
    if (!suche_)
        suche_ = std::make_unique<TDlgInventarSuche>(this);
    // TakeResult is shared by all users of the search code form. Without clearing it, closing the
    // form without a choice would look like taking the previous code.
    TFormSuchCode::TakeResult.clear();
    SuchCodeWaehlen(this, QString(), true, true);
    QString code = TFormSuchCode::TakeResult;
    if (code.isEmpty())
        code = m_.TInventar.fieldByName("SuchCode").asString();
    // The code comes from three sources in turn: the one just chosen, that of the current item,
    // and if both are empty the one still in the dialog from the last search.
    if (!code.isEmpty())
        suche_->EditSuchCode->setText(code);
    code = suche_->EditSuchCode->text();
    if (vx::stock::FindWerteDefinition(m_.TInventarWerte, code).isEmpty()) {
        vx::ui::showError(vx::stock::keineWerteDefinitionText(code));
        return;
    }
    // Takes just the table and reads the row on which FindWerteDefinition has placed it, so
    // nothing may move that table between the two calls.
    const vx::stock::WerteDefinition definition = vx::stock::werteDefinition(m_.TInventarWerte);
    suche_->SetupFields(definition);
    if (vx::ui::runModal(*suche_) != vx::ui::DialogResult::Ok)
        return;
    // Comes before the filter is set up, because ending the maintenance display enables or
    // disables the filter button by the old status text.
    WartungsAnzeigeBeenden();
    const vx::stock::WerteFilter filter = suche_->filter();
    StatusBar->showMessage(QStringLiteral(" Filter: ") + filter.suchCode +
                           vx::stock::werteFilterText(filter, definition));
    // The bounds have to be in the module before filterAnwenden, which leaves the filter off
    // without them. The button is enabled and checked for the same reason.
    m_.Werte = filter;
    ButtonFilter->setEnabled(true);
    ButtonFilter->setChecked(true);
    filterAnwenden();
}

// Rebuilds the keyword index as a batch job with a question beforehand. The item count at the
// start serves as the maximum for the job.
void TFormInventar::SuchindexAktualisieren() {
    if (!postPending())
        return;
    Table& t = m_.TInventar;
    vx::batch::JobStart start;
    start.aktion = vx::stock::kAktionInventarIndex;
    start.headline = QStringLiteral("Inventar-Suchindex erstellen");
    start.frage = QStringLiteral(
        "Diese Funktion aktualisiert den Inventar-Schlagwörterindex und\rsollte nur "
        "durchgeführt werden, wenn der Index fehlerhaft ist.\rDazu müssen alle anderen "
        "Benutzer die Inventarverwaltung verlassen!\rJetzt ausführen?");
    start.maximum = int(t.recordCount());
    // Gives the job the items without filter and maintenance range, so that none is left out, and
    // closes the form's own hold on the index table while it is rebuilt.
    start.vorbereitung = [this] {
        WartungsAnzeigeBeenden();
        m_.TInventar.setFiltered(false);
        m_.TInventarIndex.close();
        return true;
    };
    const std::optional<vx::batch::JobErgebnis> r = vx::batch::runJob(vx::batch::runner(), start);
    // Runs whatever the outcome was, including a refused question or an interrupted job, since the
    // form needs the index table again. It may still be open when the preparation did not run.
    if (!m_.TInventarIndex.isOpen())
        m_.TInventarIndex.open();
    filterAnwenden();
    // The count is reported after a complete run alone; a cancelled one ends without this message.
    if (r && r->vollstaendig)
        vx::ui::showInformation(QStringLiteral("%1 Inventarteile indexiert.").arg(r->counter1));
}

// Adapts the fields for dynamic values to the definition that belongs to the item's search code.
// It runs on each record change, so it stops early twice: when the code is the one already shown,
// and when another code leads to the same definition. `erzwingen` skips both tests, for use after
// the definitions were edited.
void TFormInventar::ShowDynamischeWerte(bool erzwingen) {
    const QString code = m_.TInventar.fieldByName("SuchCode").asString();
    if (!erzwingen && werteGezeigt_ && code == angezeigterSuchCode_)
        return;
    angezeigterSuchCode_ = code;
    const QString gefunden = vx::stock::FindWerteDefinition(m_.TInventarWerte, code);
    if (!erzwingen && werteGezeigt_ && gefunden == angezeigteDefinition_)
        return;
    werteGezeigt_ = true;
    angezeigteDefinition_ = gefunden;
    // Without a definition this stays empty, and the code below then hides the four values and the
    // text.
    vx::stock::WerteDefinition d;
    if (!gefunden.isEmpty())
        d = vx::stock::werteDefinition(m_.TInventarWerte);
    for (size_t i = 0; i < 4; ++i) {
        const bool an = !d.wert[i].isEmpty();
        LabelWert[i]->setText(d.wert[i]);
        LabelEinheit[i]->setText(d.einheit[i]);
        for (QWidget* x : {static_cast<QWidget*>(LabelWert[i]), static_cast<QWidget*>(EditWert[i]),
                           static_cast<QWidget*>(LabelEinheit[i])})
            x->setVisible(an);
    }
    const bool text = !d.text.isEmpty();
    LabelText->setText(d.text);
    LabelText->setVisible(text);
    // Three cases: no text name hides both inputs; a name without choices shows the free edit; a
    // name with choices shows the combo box. A definition with the text "Farbe" and no list thus
    // gives the edit.
    EditWertText->setVisible(text && d.auswahl.isEmpty());
    ComboWertText->setVisible(text && !d.auswahl.isEmpty());
    // Clears the choices of the previous definition before the new ones are added, otherwise the
    // lists would pile up from item to item.
    ComboWertText->clear();
    ComboWertText->addItems(d.auswahl);
}

// Adds the two buttons of an address row: one chooses an address, the other removes the
// assignment. `anzeige` is the edit that shows the address and receives F5.
void TFormInventar::adressKnoepfe(QGridLayout* g, int row, int column, const QString& feld,
                                  const QString& hinweis, QWidget* anzeige) {
    auto* waehlen = new QToolButton(g->parentWidget());
    waehlen->setObjectName(QStringLiteral("ButtonWahl") + feld);
    waehlen->setText(QStringLiteral("..."));
    waehlen->setToolTip(hinweis);
    auto* leeren = new QToolButton(g->parentWidget());
    leeren->setObjectName(QStringLiteral("ButtonLeeren") + feld);
    leeren->setText(QStringLiteral("X"));
    leeren->setToolTip(QStringLiteral("Zuordnung entfernen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(waehlen);
    knoepfe->addWidget(leeren);
    g->addLayout(knoepfe, row, column);
    const auto wahl = [this, feld, waehlen] { ChooseAdresse(feld, waehlen); };
    // F5 and the button run the same function. The lambda holds its own copy of the field name, as
    // the parameter is gone when it is called.
    adressWahl_.push_back({anzeige, wahl});
    vx::ui::connectGuarded(waehlen, &QToolButton::clicked, this, wahl);
    vx::ui::connectGuarded(leeren, &QToolButton::clicked, this,
                           [this, feld] { clearFieldWhileEditing(feld); });
}

// The address list also opens while browsing and is told through isEditing() whether something can
// be taken. A cancelled choice or a text that is no number gives 0, and the field is left alone.
void TFormInventar::ChooseAdresse(const QString& feld, QWidget* knopf) {
    const std::optional<QString> genommen =
        ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {knopf, isEditing(), {}});
    const int id = genommen ? genommen->toInt() : 0;
    if (id > 0 && isEditing())
        table()->fieldByName(feld).setValue(id);
}

// Lets the user walk through storage locations and their places, and with `waehlen` copies the
// chosen place into the item being edited. Both this method and the caller's checks matter: with
// `waehlen` but no record in editing, nothing is written.
void TFormInventar::ChooseLagerOrt(bool waehlen) {
    if (!vx::core::switches().System.Lager)
        return;
    // The warehouse module is loaded on the first call and kept until nachDemSchliessen. If it is
    // not available, the method ends before changing any state.
    if (!lagerModule_)
        lagerModule_ = std::make_unique<vx::core::OptionalModules>(m_.dm());
    vx::stock::TDatenModulLager* lager = vx::stock::CheckDMLager(*lagerModule_);
    if (!lager)
        return;
    Table& link = m_.TInventarLink;
    lager->InventarPlatzwahl = true;
    try {
        // The place form lists the items stored at each place.
        link.setIndexName(QStringLiteral("LagerOrtIdx"));
        // Makes the link table follow the place selected in the warehouse table, matched by
        // location, shelf, level and place. The index has to be set to the same fields first.
        link.setMasterSource(&lager->DSLager);
        link.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
    } catch (const std::exception&) {
        // A table made without warehouse places has no index by place: no list of items then.
        link.setMasterSource(nullptr);
        link.setIndexName(QString());
    }
    // Alternates between the list of locations and the places of one location. A remembered
    // location skips the list in the first round. Leaving the places without taking one clears it
    // and returns to the list; leaving the list without a choice ends the loop, as does a location
    // that is no longer found.
    for (;;) {
        if (gewaehlterLagerOrt_.isEmpty())
            gewaehlterLagerOrt_ = vx::stock::ShowLagerOrte(*lager, EditLagerOrt, waehlen);
        if (gewaehlterLagerOrt_.isEmpty() || !lager->TLagerOrte.findKey({gewaehlterLagerOrt_}))
            break;
        // With `waehlen` false this does not succeed, whatever the place form returns, so looking
        // around goes back to the list of locations. After a successful choice the location stays
        // remembered, and the next call starts with its places.
        if (vx::stock::ShowLager(*lager, EditLagerOrt, true, false) && waehlen) {
            if (isEditing()) {
                Table& t = *table();
                Table& platz = lager->TLager;
                // The item receives the full address of the place, the location and its three
                // parts. They are set in the record being edited and stored when the user saves
                // it.
                t.fieldByName("LagerOrtIDa").setValue(platz.fieldByName("LagerOrtIDa").value());
                for (const auto& [ziel, quelle] : {std::pair{"LagerRegal", "Regal"},
                                                   {"LagerBoden", "Boden"},
                                                   {"LagerPlatz", "Platz"}})
                    t.fieldByName(ziel).setValue(platz.fieldByName(quelle).value());
            }
            break;
        }
        gewaehlterLagerOrt_.clear();
    }
    // Undoes the setup made before the loop, so the link table no longer follows the warehouse
    // table and its index is set back.
    lager->InventarPlatzwahl = false;
    link.setMasterSource(nullptr);
    link.setIndexName(QString());
    // Reads the items again while browsing. A record in editing is spared, since its entries are
    // not stored yet.
    if (!isEditing())
        m_.TInventar.refresh();
}

void TFormInventar::IndexSuche() {
    if (!m_.dienste().indexSuche || !postPending())
        return;
    const std::optional<std::pair<QString, int>> genommen =
        m_.dienste().indexSuche(m_.TInventarIndex, letzterIndexSuchtext_);
    // No choice and a number that is not above 0 both leave the list where it is.
    if (!genommen || genommen->second <= 0)
        return;
    // The maintenance range could exclude the chosen item, so it is lifted before the key is
    // looked up.
    WartungsAnzeigeBeenden();
    m_.TInventar.findKey({genommen->first, genommen->second});
    DBGrid->setFocus();
}
