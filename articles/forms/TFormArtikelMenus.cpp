// The menus of the article list; items the window does not carry out itself run the catalogue
// command of their name and stay disabled while no subsystem provides one.
#include "articles/forms/TFormArtikel.h"

#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

// Builds the menu bar and the grid's popup menu once. The names of items handled here are
// registered before the items are made. Whoever adds such an item has to enter its name in this
// list and connect it below; an item that is merely added is left to the catalogue under its name.
void TFormArtikel::buildMenus() {
    // Items this window carries out itself.
    useCatalogueItems({QStringLiteral("CloseArtikel"), QStringLiteral("SchnellSuche1"),
                       QStringLiteral("IndexSuche1"), QStringLiteral("SchnellFilter1"),
                       QStringLiteral("WievieleArtikel1"), QStringLiteral("GridNew"),
                       QStringLiteral("GridDelete"), QStringLiteral("GridSave"),
                       QStringLiteral("GesperrteArtikelausblenden1")});
    setItemKeysOnWindow(true);
    buildMenuBar(false);

    QMenu* konfig = addMenu("Konfiguration1", QStringLiteral("&Konfiguration"));
    addItem(konfig, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"));
    QMenu* grid = addSubMenu(konfig, "GridEdit", QStringLiteral("Anzeige"));
    // The connection hangs on the action that addItem returns, so these items need no member
    // pointer. Other code can find them by name.
    vx::ui::connectGuarded(addItem(grid, "GridNew", QStringLiteral("Spalte hinzufügen")),
                           &QAction::triggered, this, [this] { GridNewClick(); });
    vx::ui::connectGuarded(addItem(grid, "GridDelete", QStringLiteral("Rechte Spalte entfernen")),
                           &QAction::triggered, this, [this] { GridDeleteClick(); });
    vx::ui::connectGuarded(addItem(grid, "GridSave", QStringLiteral("Anzeigeform speichern")),
                           &QAction::triggered, this, [this] { GridSaveClick(); });
    konfig->addSeparator();
    // A checkable action flips its mark before triggered is sent, so the handler already sees the
    // new state. Setting the mark from code does not send triggered and hence does not run the
    // handler.
    QAction* gesperrt = addItem(konfig, "GesperrteArtikelausblenden1",
                                QStringLiteral("Gesperrte Artikel ausblenden"));
    gesperrt->setCheckable(true);
    vx::ui::connectGuarded(gesperrt, &QAction::triggered, this,
                           [this] { GesperrteArtikelausblenden1Click(); });
    konfig->addSeparator();
    QAction* close = addItem(konfig, "CloseArtikel", QStringLiteral("Artikelfenster &schließen"));
    // Text after a tab is shown in the shortcut column of the menu but registers no key. The item
    // therefore displays Alt+F4 without claiming it for itself.
    close->setText(close->text() + QStringLiteral("\tAlt+F4"));
    // Closing goes through the modal result, so a caller that opened the window for a choice
    // receives Cancel and no article.
    vx::ui::connectGuarded(close, &QAction::triggered, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    QMenu* suche = addMenu("Suche1", QStringLiteral("&Suche"));
    // Esc is display text here too, after the tab in the caption. The two searches below pass a
    // real key sequence instead.
    vx::ui::connectGuarded(addItem(suche, "SchnellSuche1", QStringLiteral("Schnellsuche\tEsc")),
                           &QAction::triggered, this, [this] { QuickSearch(); });
    QAction* index = addItem(suche, "IndexSuche1", QStringLiteral("Index-Suche"),
                             QKeySequence(Qt::CTRL | Qt::Key_F));
    // The index search starts disabled and has to be enabled elsewhere. Until then Ctrl+F has no
    // effect either, because a disabled action ignores its shortcut.
    index->setEnabled(false);
    vx::ui::connectGuarded(index, &QAction::triggered, this, [this] { IndexSuche1Click(); });
    vx::ui::connectGuarded(addItem(suche, "SchnellFilter1", QStringLiteral("Schnell-Filter"),
                                   QKeySequence(Qt::CTRL | Qt::Key_S)),
                           &QAction::triggered, this, [this] { QuickFilter(); });
    suche->addSeparator();
    // This item has no connection of its own, like the bulk of those in the menus that follow. Its
    // name is what ties it to a command.
    addItem(suche, "ArtikelLosnummersuchen1", QStringLiteral("&Artikel-Losnummer suchen ..."));

    QMenu* datenbank = addMenu("Datenbank1", QStringLiteral("&Datenbank"));
    // The names are plain keys and keep their spelling even where letters are absent, as in
    // Whrungen1; a corrected name would no longer match its command. Only the captions are meant
    // for the reader.
    const struct {
        const char* name;
        const char* caption;
    } lists[] = {{"Warengruppen1", "&Warengruppen"},
                 {"Mengeneinheiten1", "&Mengeneinheiten"},
                 {"Whrungen1", "W&ährungen"},
                 {"MwStStze1", "M&wSt-Sätze"},
                 {"Sprachen1", "S&prachen"},
                 {"SuchCode1", "&Such-Code"},
                 {"MenuKennungen", "Artikel-Kennungen"},
                 {"MenuKennungen2", "Kennungen 2"},
                 {"MenuKennungen3", "Kennungen 3"}};
    // The captions hold umlauts as UTF-8 bytes and have to be decoded as such. Read as Latin-1,
    // the "ä" in "Währungen" would turn into two characters.
    for (const auto& l : lists)
        addItem(datenbank, l.name, QString::fromUtf8(l.caption));
    datenbank->addSeparator();
    QMenu* ablage = addSubMenu(datenbank, "DateiAblage1", QStringLiteral("Datei-Ablage"));
    addItem(ablage, "AllgemeineAblage", QStringLiteral("allgemein"));
    addItem(ablage, "ArtikelspezifischeAblage", QStringLiteral("artikelspezifisch"));
    addItem(datenbank, "Aufgabenanzeigen1", QStringLiteral("Aufgaben anzeigen"));
    addItem(datenbank, "WebShopKategorien1", QStringLiteral("WebShop-Kategorien"));

    QMenu* funktion = addMenu("Funktion1", QStringLiteral("&Funktion"));
    addItem(funktion, "PreiseNeuAlt1", QStringLiteral("Neue Preise als Standardpreise übernehmen"));
    addItem(funktion, "Preiseberarbeiten1", QStringLiteral("Preise in Liste überarbeiten"));
    QMenu* vk =
        addSubMenu(funktion, "VKPreiseneuberechnen1", QStringLiteral("VK-&Preise neu berechnen"));
    addItem(vk, "HinterlegteFormelnverwenden1",
            QStringLiteral("Hinterlegte Preisfindungsformeln verwenden"));
    addItem(vk, "Formelfreiwhlen1", QStringLiteral("Preisfindungsformel frei wählen"));
    addItem(vk, "PauschaleSenkungErhhung1", QStringLiteral("Pauschale Senkung/Erhöhung"));
    addItem(funktion, "RabattVereinbarungsdatumsetzen1",
            QStringLiteral("Rabatt-Vereinbarungsdatum setzen"));
    addItem(funktion, "Feldinhaltersetzen1", QStringLiteral("Feldinhalt ersetzen"));
    addItem(funktion, "EKPreisederBaugruppensummieren1",
            QStringLiteral("Sets: EK-Preise und Gewichte aus Elementen neu summieren"));
    // This submenu is made directly on the menu, so its object name is set by hand. The name sits
    // on the menu's action, not on the menu itself, and a search by name has to look for an
    // action.
    QMenu* staffel = funktion->addMenu(QStringLiteral("Staffelpreis hervorheben"));
    staffel->menuAction()->setObjectName(QStringLiteral("MenuStaffel"));
    // Gives the names MenuStaffel1 to MenuStaffel5; for n = 3 the caption is "Staffel 3: ". The
    // temporary byte array lives until the end of the statement, so the name pointer is good for
    // the duration of the call and no longer.
    for (int n = 1; n <= 5; ++n)
        addItem(staffel, QStringLiteral("MenuStaffel%1").arg(n).toLatin1().constData(),
                QStringLiteral("Staffel %1: ").arg(n));

    QMenu* inventur = addMenu("Inventur1", QStringLiteral("&Inventur"));
    addItem(inventur, "Inventurbestndeerfassen1", QStringLiteral("Inventurbestände &erfassen"));
    addItem(inventur, "InventurBestandLosArtikel1",
            QStringLiteral("Inventurbestände der Los-Artikel erfassen"));
    addItem(inventur, "Inventurbuchen1", QStringLiteral("Inventur &buchen"));
    inventur->addSeparator();
    addItem(inventur, "AlleBestaendeNeuBuchen1", QStringLiteral("Alle Bestände &neu buchen"));
    // Created hidden, so the name exists and other code can show the action without rebuilding the
    // menu.
    addItem(inventur, "BestanddesaktuellenArtikelsseitInventurneubuchen1",
            QStringLiteral("Bestand des aktuellen Artikels seit Inventur neu buchen"))
        ->setVisible(false);
    addItem(inventur, "ArtikelReservierungNeuBuchen1",
            QStringLiteral("Artikel-Reservierungen neu buchen"));
    addItem(inventur, "ArtikelUmsatzneubuchen1", QStringLiteral("Artikel-Umsatz neu buchen"));
    // Shown only while an article-number range for it is set.
    addItem(inventur, "EANCodesvervollstaendigen1", QStringLiteral("EAN-Codes vervollständigen"))
        ->setVisible(false);

    QMenu* druck = addMenu("Druck1", QStringLiteral("D&ruck"));
    addItem(druck, "DruckListe", QStringLiteral("&Liste"));
    addItem(druck, "DruckEtiketten", QStringLiteral("&Etiketten"));
    addItem(druck, "DruckFormular", QStringLiteral("&Formular"));
    addItem(druck, "Umsatzliste1", QStringLiteral("Artikel-Umsatzliste"));

    QMenu* exportMenu = addMenu("Export1", QStringLiteral("&Export"));
    addItem(exportMenu, "ArtikeleXportieren1", QStringLiteral("Artikel e&xportieren"));
    addItem(exportMenu, "ArtikelUmstze1", QStringLiteral("Artikel-Umsätze"));
    QMenu* shop = addSubMenu(exportMenu, "WebShopExport1", QStringLiteral("WebShop"));
    addItem(shop, "WebShopExportKategorien", QStringLiteral("Kategorien"));
    addItem(shop, "WebShopExportArtikel", QStringLiteral("Artikel"));
    addItem(shop, "ArtikelExportReset", QStringLiteral("Artikel-Export zurücksetzen"));
    // A submenu is shown or hidden through its action in the parent menu. The switch is read once,
    // while the menus are built, so a later change of the setting does not reach this entry by
    // itself.
    shop->menuAction()->setVisible(vx::core::switches().System.WebShop);

    // The popup belongs to the window and is destroyed with it. It is not part of the menu bar;
    // the object name lets other code find it.
    QMenu* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenuArtGrid"));
    QAction* count = addItem(popup, "WievieleArtikel1", QStringLiteral("Wieviele Artikel ..."));
    // The table is fetched at the click and not while the menu is built, because it may be absent
    // or a different one by then. Without a table the item does nothing, and the count describes
    // the table as it stands at that moment.
    vx::ui::connectGuarded(count, &QAction::triggered, this, [this] {
        if (vx::db::Table* t = artikel())
            vx::ui::showInformation(QStringLiteral("Anzahl Artikel: ") +
                                    QString::number(t->recordCount()));
    });
}
