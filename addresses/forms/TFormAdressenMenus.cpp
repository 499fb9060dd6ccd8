// The menus and pop-ups of the address list, their switches at creation and rights at each show.
#include "addresses/forms/TFormAdressen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

// Entries are registered by name, and applySwitches and applyRights later fetch them with item()
// under the same names, so a renamed entry has to be renamed in all of these places. The odd
// spellings such as Whrungen1 or bersichtEingangsRechnungen1 are therefore keys, while the
// captions can change freely. Some names in the first list, such as WievieleAdressen1 and the
// three bank items, are created in buildPopups and not here.
void TFormAdressen::buildMenus() {
    // Items this window carries out itself; the print forms' attachment (attachPrintItems)
    // carries out the print items.
    useCatalogueItems(
        {QStringLiteral("CloseAdressen"), QStringLiteral("SchnellSuche1"),
         QStringLiteral("IndexSuche1"), QStringLiteral("SucheTelefonnummer"),
         QStringLiteral("WievieleAdressen1"), QStringLiteral("KontoAktivLastschrift"),
         QStringLiteral("KontoAktivUeberweisung"), QStringLiteral("frBeidesaktivieren1")},
        {QStringLiteral("DruckListe"), QStringLiteral("DruckEtiketten"),
         QStringLiteral("DruckFormular"), QStringLiteral("Adressenexportieren1")});
    buildMenuBar(false);

    QMenu* konfig = addMenu("Konfiguration1", QStringLiteral("&Konfiguration"));
    addItem(konfig, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"));
    QMenu* grid = addSubMenu(konfig, "GridEdit", QStringLiteral("Anzeige"));
    grid->setObjectName(QStringLiteral("GridEdit"));
    addItem(grid, "GridNew", QStringLiteral("Spalte hinzufügen"));
    addItem(grid, "GridDelete", QStringLiteral("Rechte Spalte entfernen"));
    addItem(grid, "GridSave", QStringLiteral("Anzeigeform speichern"));
    konfig->addSeparator();
    QAction* close = addItem(konfig, "CloseAdressen", QStringLiteral("Adressfenster &schließen"));
    close->setShortcutVisibleInContextMenu(true);
    // Qt draws the text after the tab in the shortcut column but binds no key to the action, so
    // this only tells the user about Alt+F4.
    close->setText(close->text() + QStringLiteral("\tAlt+F4"));
    vx::ui::connectGuarded(close, &QAction::triggered, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    QMenu* suche = addMenu("Suche1", QStringLiteral("&Suche"));
    // Esc is caption text only. The menu entry runs SchnellSuche1Click, so choosing it with a
    // change pending cancels that change before any search can open.
    QAction* schnell = addItem(suche, "SchnellSuche1", QStringLiteral("Schnellsuche\tEsc"));
    vx::ui::connectGuarded(schnell, &QAction::triggered, this, [this] { SchnellSuche1Click(); });
    // Unlike the Esc entry this one carries a real key sequence. While the action is disabled
    // Ctrl+F does nothing, which matches the state before setIndexSuche supplies the search.
    QAction* index = addItem(suche, "IndexSuche1", QStringLiteral("Index-Suche"),
                             QKeySequence(Qt::CTRL | Qt::Key_F));
    index->setEnabled(false);
    vx::ui::connectGuarded(index, &QAction::triggered, this, [this] { IndexSuche1Click(); });
    // Adding the action to the window as well ties Ctrl+F to the window itself and not only to the
    // action's place in the menu.
    addAction(index);
    suche->addSeparator();
    addItem(suche, "Ansprechpartnerbersicht1", QStringLiteral("Ansprechpartner-Übersicht"));
    QAction* telefon = addItem(suche, "SucheTelefonnummer", QStringLiteral("Telefonnummer-Index"),
                               QKeySequence(Qt::CTRL | Qt::Key_T));
    telefon->setEnabled(false);
    vx::ui::connectGuarded(telefon, &QAction::triggered, this,
                           [this] { SucheTelefonnummerClick(); });
    // As with the index search, Ctrl+T belongs to the window too. applySwitches and applyRights
    // hide this action when the phone index is switched off, and Qt disables the shortcut of a
    // hidden action.
    addAction(telefon);

    QMenu* datenbank = addMenu("Datenbank1", QStringLiteral("&Datenbank"));
    const struct {
        const char* name;
        const char* caption;
    } lists[] = {{"AdressTypen", "Adreß-&Typen"},
                 {"Anredeformen1", "&Anredeformen"},
                 {"Lnderkennungen1", "&Länderkennungen"},
                 {"Zahlungsbedingungen1", "&Zahlungsbedingungen"},
                 {"Lieferbedingungen1", "Liefer&bedingungen"},
                 {"MenuStatus", "Status"},
                 {"MenuKennung1", "Kennung 1"},
                 {"MenuKennung2", "Kennung 2"},
                 {"Whrungen1", "&Währungen"},
                 {"Sprachen1", "S&prachen"},
                 {"Branchen1", "&Branchen"},
                 {"Touren1", "T&ouren"},
                 {"BelegdruckOptionen1", "Belegdruck-Optionen"}};
    // The captions are narrow UTF-8 literals, so fromUtf8 is needed to keep the umlauts. An
    // ampersand marks the access key. The captions "Kennung 1" and "Kennung 2" are placeholders
    // that applySwitches replaces with the configured names when those entries show.
    for (const auto& l : lists)
        addItem(datenbank, l.name, QString::fromUtf8(l.caption));
    datenbank->addSeparator();
    addItem(datenbank, "UPSPaketeanzeigen1", QStringLiteral("UPS-Pakete anzeigen"));
    addItem(datenbank, "DPDPaketeanzeigen1", QStringLiteral("DPD-Pakete anzeigen"));
    addItem(datenbank, "AllgemeineProjekte1", QStringLiteral("Allgemeine &Projekte"));
    // applyRights switches this submenu as a whole, so its two entries need no visibility rule of
    // their own.
    QMenu* ablage = addSubMenu(datenbank, "DateiAblage1", QStringLiteral("Datei-Ablage"));
    addItem(ablage, "AllgemeineAblage", QStringLiteral("allgemein"));
    addItem(ablage, "AdressspezifischeAblage", QStringLiteral("adressspezifisch"));
    QMenu* aufgaben =
        addSubMenu(datenbank, "Aufgabenanzeigen1", QStringLiteral("Aufgaben anzeigen"));
    addItem(aufgaben, "mitAdresseverknpfteAufgaben1",
            QStringLiteral("mit Adresse verknüpfte Aufgaben"));
    addItem(aufgaben, "aufAdresseverweisendeAufgaben1",
            QStringLiteral("auf Adresse verweisende Aufgaben"));

    QMenu* funktion = addMenu("Funktion1", QStringLiteral("&Funktion"));
    addItem(funktion, "VertreterZuweisungndern1", QStringLiteral("Vertreter-Zuweisung ändern"));
    addItem(funktion, "OffenePostenKontoanzeigen1", QStringLiteral("Offene Posten-Konto anzeigen"),
            QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(funktion, "Zahlungsmoral1", QStringLiteral("Zahlungsmoral"));
    addItem(funktion, "EingangsRechnungen1", QStringLiteral("Eingangs-Rechnungen\tAlt+R"));
    addItem(funktion, "bersichtEingangsRechnungen1",
            QStringLiteral("Übersicht Eingangs-Rechnungen"));
    funktion->addSeparator()->setObjectName(QStringLiteral("N12"));
    // A separator does not pass through addItem, so it is entered in the name table by hand for
    // applyRights to find. last() is the separator only as long as nothing is added to the menu
    // between these two statements.
    items_.insert(QStringLiteral("N12"), funktion->actions().last());
    addItem(funktion, "UmsatzsteuerImMonat", QStringLiteral("Umsatzsteuer-Voranmeldung"));
    addItem(funktion, "EinnahmenUeberschuss", QStringLiteral("Einnahmen-Überschuss"));
    addItem(funktion, "OffeneLeistungenanzeigen1", QStringLiteral("Offene Leistungen anzeigen"));
    addItem(funktion, "UebersichtVertraege1", QStringLiteral("Übersicht Verträge"));
    addItem(funktion, "VorgangAnlegen", QStringLiteral("Vorgang anlegen"));

    QMenu* druck = addMenu("Druck1", QStringLiteral("D&ruck"));
    addItem(druck, "DruckListe", QStringLiteral("&Liste"));
    addItem(druck, "DruckEtiketten", QStringLiteral("&Etiketten"));
    addItem(druck, "DruckFormular", QStringLiteral("&Formular"));
    druck->addSeparator()->setObjectName(QStringLiteral("N10"));
    // Registered by hand like N12. This line sits directly above Referenzliste1 and is shown and
    // hidden together with it, so the menu never ends in a bare separator.
    items_.insert(QStringLiteral("N10"), druck->actions().last());
    addItem(druck, "Referenzliste1", QStringLiteral("&Referenzliste"));

    QMenu* exportMenu = addMenu("Export1", QStringLiteral("&Export"));
    addItem(exportMenu, "Steuerdateigenerieren1", QStringLiteral("Steuerdatei generieren"));
    addItem(exportMenu, "Adressenexportieren1", QStringLiteral("Adressen e&xportieren"));

    addMenu("Markierung1", QStringLiteral("&Markierung"));
}

// Needs the address grid, the bank grid and the archive button to exist already, because their
// context menu signals are connected here. The menus are built once and owned by the window; what
// depends on the mode, the rights or the current address is decided each time a menu is requested.
void TFormAdressen::buildPopups() {
    PopupMenuAdrGrid = new QMenu(this);
    PopupMenuAdrGrid->setObjectName(QStringLiteral("PopupMenuAdrGrid"));
    QAction* count =
        addItem(PopupMenuAdrGrid, "WievieleAdressen1", QStringLiteral("Wieviele Adressen ..."));
    vx::ui::connectGuarded(count, &QAction::triggered, this, [this] {
        // Without a table the click shows nothing. With 120 records the message reads "Anzahl
        // Adressen: 120".
        if (vx::db::Table* t = adressen())
            vx::ui::showInformation(QStringLiteral("Anzahl Adressen: ") +
                                    QString::number(t->recordCount()));
    });
    PopupMenuAdrGrid->addSeparator();
    // Shown by the mark mode while it is on.
    addItem(PopupMenuAdrGrid, "AdressemitallenAnsprechpartnernmarkieren1",
            QStringLiteral("Adresse mit allen Ansprechpartnern markieren"))
        ->setVisible(false);
    addItem(PopupMenuAdrGrid, "BelegZuAdresseAnlegen",
            QStringLiteral("Beleg mit dieser Adresse anlegen\tCtrl+B"));
    addItem(PopupMenuAdrGrid, "OffenePostendieserAdresseanzeigen1",
            QStringLiteral("Offene Posten-Konto dieser Adresse anzeigen"));
    connect(DBGridAdressen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Decided anew before each opening, because applyRights looks at the take mode alone. With
        // AnzahlBelegSchreiben at 0 the entry is hidden here even though applyRights has shown it.
        item(QStringLiteral("BelegZuAdresseAnlegen"))
            ->setVisible(!takeMode() && vx::core::BenutzerRechte().AnzahlBelegSchreiben > 0);
        // For a scroll area Qt reports the position relative to the viewport. Mapping it from the
        // grid itself would shift the menu by the size of the headers.
        PopupMenuAdrGrid->popup(DBGridAdressen->viewport()->mapToGlobal(p));
    });

    PopupMenuBank = new QMenu(this);
    PopupMenuBank->setObjectName(QStringLiteral("PopupMenuBank"));
    const struct {
        const char* name;
        const char* caption;
        int art;
    } kinds[] = {{"KontoAktivLastschrift", "aktivieren für Lastschrift", 1},
                 {"KontoAktivUeberweisung", "aktivieren für Überweisung", 2},
                 {"frBeidesaktivieren1", "für Beides aktivieren", 3}};
    // The entries pass 1, 2 or 3 to KontoAktivieren, where 3 covers both kinds. They start
    // disabled because the rules behind them arrive later through setBankAktivierung.
    for (const auto& k : kinds) {
        QAction* a = addItem(PopupMenuBank, k.name, QString::fromUtf8(k.caption));
        a->setEnabled(false);
        // The lambda runs long after this loop and its local table are gone, so it holds its own
        // copy of the number.
        const int art = k.art;
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, art] { KontoAktivieren(art); });
    }
    // Qt emits customContextMenuRequested only under this policy; with the default one the handler
    // below would not run.
    DBGridBank->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridBank, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuBank->popup(DBGridBank->viewport()->mapToGlobal(p));
    });

    // The archive button's pop-up opens only while the address has files.
    PopupMenuDateiAblage = new QMenu(this);
    PopupMenuDateiAblage->setObjectName(QStringLiteral("PopupMenuDateiAblage"));
    addItem(PopupMenuDateiAblage, "AlleabgelegtenDateienexportieren1",
            QStringLiteral("Alle abgelegten Dateien exportieren"));
    ButtonDateiAblage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ButtonDateiAblage, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The check runs on each request, so the answer fits the address that is current at that
        // moment. When it is false, no menu appears at all.
        if (PopupMenuDateiAblagePopup())
            PopupMenuDateiAblage->popup(ButtonDateiAblage->mapToGlobal(p));
    });
}

// Answers for the current record of the list and changes nothing in the menu itself.
bool TFormAdressen::PopupMenuDateiAblagePopup() {
    vx::db::Table* t = adressen();
    // The order matters: the pointer is tested before it is used, and the ID is read only from an
    // open table that has a record. In the other cases the answer is false without a query.
    if (!t || !t->isOpen() || t->isEmpty())
        return false;
    const QVariantHash args{
        {QStringLiteral("art"), 10},
        {QStringLiteral("id"), t->fieldByName(QStringLiteral("ID")).asInteger()}};
    // Only the exact text 1 counts as yes. For address 57 the query gets art 10 and id 57; a
    // result of 0 and no result at all both give false, the latter through the empty default.
    return vx::ui::catalogue()
               .pick(QStringLiteral("HasLinks"), {this, false, args})
               .value_or(QString()) == u"1";
}

// Requires the pages, menus and tool buttons to be built, since it dereferences them and the tool
// buttons' default actions. The contract page and the phone index entry are set again in
// applyRights, so a changed rule for either belongs in both methods.
void TFormAdressen::applySwitches() {
    const vx::core::SystemSwitches& s = vx::core::switches().System;
    // The page is hidden, not removed, because the Page values are used as tab indexes. Removing
    // this one would move TabSheetVertrag from 7 to 6 and every later use of the enum would hit
    // the wrong page.
    PageControl->setTabVisible(TabSheetTermine, s.Termine);
    ButtonKalender->defaultAction()->setVisible(s.Termine);
    PageControl->setTabVisible(TabSheetVertrag, s.Vertraege);
    item(QStringLiteral("UebersichtVertraege1"))->setVisible(s.Vertraege);
    PageControl->setTabVisible(TabSheetLeistungen, s.Leistungen);
    item(QStringLiteral("OffeneLeistungenanzeigen1"))->setVisible(s.Leistungen);
    item(QStringLiteral("DPDPaketeanzeigen1"))->setVisible(s.VersandDPD);
    item(QStringLiteral("UPSPaketeanzeigen1"))->setVisible(s.VersandUPS);
    item(QStringLiteral("VorgangAnlegen"))->setVisible(s.Vorgaenge);
    item(QStringLiteral("SucheTelefonnummer"))->setVisible(s.TelefonIndex);
    const TDatenModulIni* ini = DatenModulIni();
    // Without settings, or with an empty link, the map button is hidden. The null test has to come
    // first.
    ButtonMapLink->defaultAction()->setVisible(ini && !ini->Map.Link.isEmpty());
    const bool allIn = ini && ini->System.AllIn;
    item(QStringLiteral("VertreterZuweisungndern1"))->setVisible(allIn);
    // Two conditions must hold: the AllIn setting, which counts as off without settings, and an
    // edition other than the excluded one.
    const bool referenz = allIn && !vx::core::switches().EditionSorvanta;
    item(QStringLiteral("Referenzliste1"))->setVisible(referenz);
    item(QStringLiteral("N10"))->setVisible(referenz);
    // The two address codes show under the names the settings give them.
    const struct {
        const char* item;
        QString name;
        bool list;
    } kennungen[] = {
        {"MenuKennung1", ini ? ini->Adressen.Kennung1 : QString(), ini && ini->Adressen.Kennung1L},
        {"MenuKennung2", ini ? ini->Adressen.Kennung2 : QString(), ini && ini->Adressen.Kennung2L}};
    for (const auto& k : kennungen) {
        QAction* a = item(QLatin1String(k.item));
        // An address code needs both a name and its list flag. With the name "Region" and the flag
        // set, the entry shows as "Region"; with an empty name or the flag off it is hidden.
        a->setVisible(!k.name.isEmpty() && k.list);
        // isVisible on an action returns the flag just set, not whether the menu is open, so the
        // test also works while the window is still hidden.
        if (a->isVisible())
            a->setText(k.name);
    }
}

// Every visibility is assigned in both directions, so a show in take mode leaves nothing hidden
// for a later show in normal mode.
void TFormAdressen::applyRights() {
    const vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    const bool readOnly = vx::core::NurLesen();
    const bool take = takeMode();
    TDatenModul* dm = DatenModul();
    const bool belege = r.AnzahlBelegLesen > 0;
    PageControl->setTabVisible(TabSheetBelege, belege);
    // This overrides what applySwitches set, so the module switch has to be part of the condition.
    // With the document right alone, the page would reappear although contracts are switched off.
    PageControl->setTabVisible(TabSheetVertrag, vx::core::switches().System.Vertraege && belege);
    // Hides the whole menu in global mode and for read-only users; the rules for its single
    // entries below matter only when it shows.
    item(QStringLiteral("Funktion1"))->setVisible(!global_ && !readOnly);
    item(QStringLiteral("OffenePostenKontoanzeigen1"))->setVisible(r.ModulOffenePosten);
    // Needs a data module, a nonzero FibuFormat and the Buchhaltung right. With FibuFormat 0 both
    // incoming-invoice entries stay hidden even for a user who has the right.
    const bool fibu = dm && dm->Mandant.FibuFormat != 0 && r.Buchhaltung;
    item(QStringLiteral("EingangsRechnungen1"))->setVisible(fibu);
    item(QStringLiteral("bersichtEingangsRechnungen1"))->setVisible(fibu);
    // The separator stays as long as the open-items entry or the incoming-invoice entries above it
    // are shown.
    item(QStringLiteral("N12"))->setVisible(r.ModulOffenePosten || fibu);
    item(QStringLiteral("Steuerdateigenerieren1"))->setVisible(r.ModulDruck);
    ButtonKontoauszug->defaultAction()->setVisible(r.Buchhaltung);
    // While an address is being chosen, this button and the next three are hidden whatever the
    // user's rights are.
    ToolButtonArtikel->defaultAction()->setVisible(r.ModulArtikel && !take);
    ToolButtonBelege->defaultAction()->setVisible(r.ModulBelege && !take);
    ToolButtonOP->defaultAction()->setVisible(r.ModulOffenePosten && !take);
    ToolButtonAuftrag->defaultAction()->setVisible(r.ModulBelege &&
                                                   vx::core::switches().System.Objekte && !take);
    const bool ablage = vx::core::switches().DateiAblageAktiv;
    ButtonDateiAblage->defaultAction()->setVisible(ablage);
    item(QStringLiteral("DateiAblage1"))->setVisible(ablage);
    vx::db::Table* t = adressen();
    // The button follows the table's real filter state and is up when there is no table.
    // setChecked emits toggled but not triggered, so a slot on triggered does not run from here.
    ButtonFilter->defaultAction()->setChecked(t && t->filtered());
    const bool multiBank = dm && dm->Mandant.MultiBank;
    // The button and the bank page depend on the same flag and have to change together, or the
    // button would point to a hidden page.
    ButtonBankverbindungen->setVisible(multiBank);
    PageControl->setTabVisible(TabSheetBank, multiBank);
    item(QStringLiteral("BelegZuAdresseAnlegen"))->setVisible(!take);
    item(QStringLiteral("SucheTelefonnummer"))
        ->setVisible(vx::core::switches().System.TelefonIndex);
    // Depends on the tax system and the Buchhaltung right, but not on FibuFormat as the incoming
    // invoices do. With UmsatzsteuerSystem 2, or without a data module, the entry is hidden.
    item(QStringLiteral("UmsatzsteuerImMonat"))
        ->setVisible(dm && dm->Mandant.UmsatzsteuerSystem != 2 && r.Buchhaltung);
}
