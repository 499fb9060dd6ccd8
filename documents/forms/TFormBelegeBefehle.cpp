/*
 * Builds the document menu and brings it up to date each time it is about to open. Most items hold
 * no logic of their own: they ask RequireBeleg for a document first and then run a catalogue
 * command by name. Two tables at the top drive both halves, creating items in buildBelegMenu and
 * enabling them in updateBelegMenu. Only the item names tie the halves together, so every name
 * looked up during the update must have been added during the build.
 */
#include "documents/forms/TFormBelege.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegEditorSeam.h"
#include "documents/commands/FibuExportBefehle.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string_view>
#include <utility>

namespace doc = vx::documents;

namespace {

// The list's commands on status and kind; each runs the catalogue command of its name.
constexpr struct {
    // Serves as the item's name for item() lookups, as the catalogue command to run and as the key
    // for hasCommand. Renaming an entry means renaming the command and any visibility rule for it
    // in updateBelegMenu as well.
    const char* name;
    // Read as UTF-8 because of the umlauts; read as Latin-1, the "ä" in "Beleg-Art ä&ndern" would
    // turn into two wrong characters. The & marks the access key.
    const char* caption;
} kBelegBefehle[] = {
    {"Statusaufgedrucktsetzen1", "Status auf \"&gedruckt\" setzen"},
    {"Belegtypndern1", "Beleg-Art ä&ndern"},
    {"LieferscheinStatusAendern", "Lieferschein-Status ändern"},
    {"LieferscheineErledigt", "Alle Lieferscheine auf Status erledigt"},
    {"LieferscheinBerechnen", "Lieferschein berechnen"},
    {"LieferscheineInRechnungen", "Offene Lieferscheine in &Rechnungen übernehmen"},
    {"AuftraegeVerarbeiten", "Offenen &Auftrag verarbeiten"},
    {"RechnungGutschreiben", "Rechnung unverändert &gutschreiben"},
};

// The repairs that align positions with the article data.
constexpr struct {
    // Enabled by the same name check as the table above; an entry that depends on a setting needs
    // its own visibility rule in updateBelegMenu.
    const char* name;
    const char* caption;
} kAbgleichBefehle[] = {
    {"AbgleichArtikeltyp", "ArtikelTyp mit Artikelverwaltung"},
    {"AbgleichLieferantenFremdartikelnummer", "Lieferanten Fremd-Artikel-Nummer"},
};

}  // namespace

// Items appear in the order they are added, so moving a block here moves it in the menu. Enabled
// and visible states that can change are left to updateBelegMenu; only permanently hidden entries
// are hidden here.
void TFormBelege::buildBelegMenu() {
    QMenu* menu = addMenu("MenuBeleg", QStringLiteral("&Beleg"));
    // Refreshing on aboutToShow means the states follow the group checked at that moment, with no
    // need to update the menu whenever the group changes.
    connect(menu, &QMenu::aboutToShow, this, [this] { updateBelegMenu(); });
    for (const auto& [name, command] :
         {std::pair{"Belegbuchen1", "ToolButtonBelegBuchen"},
          std::pair{"Belegstornieren1", "ToolButtonBelegStornieren"}}) {
        // Both names are plain char pointers, so the string_view makes this compare the text and
        // not the addresses.
        QAction* a =
            addItem(menu, name,
                    name == std::string_view("Belegbuchen1") ? QStringLiteral("Beleg buchen")
                                                             : QStringLiteral("Beleg stornieren"));
        // The handler runs long after the loop has ended, so it captures its own copy of the
        // command name.
        const QString c = QString::fromLatin1(command);
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, c] {
            if (RequireBeleg())
                vx::ui::catalogue().run(c, this);
        });
    }
    // Goes straight to the editor without RequireBeleg, by the same call as F4, so the menu and
    // the key behave alike.
    vx::ui::connectGuarded(addItem(menu, "Belegbernehmen1", QStringLiteral("Beleg übernehmen")),
                           &QAction::triggered, this,
                           [this] { OpenEditorWithKey(doc::BelegEditorSeam::Uebernahme); });
    menu->addSeparator();
    for (const auto& e : kBelegBefehle) {
        const QString name = QString::fromLatin1(e.name);
        vx::ui::connectGuarded(addItem(menu, e.name, QString::fromUtf8(e.caption)),
                               &QAction::triggered, this, [this, name] {
                                   if (RequireBeleg())
                                       vx::ui::catalogue().run(name, this);
                               });
    }
    // The item's name differs from its command: it runs ButtonGruppenDruck, and updateBelegMenu
    // must test that name too.
    vx::ui::connectGuarded(
        addItem(menu, "GruppevonBelegendrucken1", QStringLiteral("Gruppe von Belegen drucken")),
        &QAction::triggered, this, [this] {
            if (RequireBeleg())
                vx::ui::catalogue().run(QStringLiteral("ButtonGruppenDruck"), this);
        });
    vx::ui::connectGuarded(
        addItem(menu, "Druckprotokollanzeigen1", QStringLiteral("Druckprotokoll anzeigen")),
        &QAction::triggered, this, [this] {
            if (RequireBeleg())
                vx::ui::catalogue().run(QStringLiteral("Druckprotokollanzeigen1"), this);
        });
    vx::ui::connectGuarded(addItem(menu, "Belegmailen1", QStringLiteral("eMail zum Beleg")),
                           &QAction::triggered, this, [this] {
                               if (RequireBeleg())
                                   vx::ui::catalogue().run(QStringLiteral("Belegmailen1"), this);
                           });
    // The manual status is kept for support; its submenu is never shown.
    QMenu* status = addSubMenu(menu, "Statussetzen1", QStringLiteral("Status setzen"));
    // Hiding the submenu's own action removes the whole branch from the menu, while its items
    // still exist and stay connected.
    status->menuAction()->setVisible(false);
    for (const char* name : {"erfasst1", "gedruckt1", "gebucht1", "erledigt1"}) {
        QString caption = QString::fromLatin1(name);
        // Drops the trailing digit for display, so "gedruckt1" is shown as "gedruckt"; the command
        // keeps the full name.
        caption.chop(1);
        const QString command = QString::fromLatin1(name);
        vx::ui::connectGuarded(addItem(status, name, caption), &QAction::triggered, this,
                               [this, command] {
                                   if (RequireBeleg())
                                       vx::ui::catalogue().run(command, this);
                               });
    }
    // The accounting items run the commands of their names; one not there stays disabled.
    const auto fibuItems =
        [this, menu](std::initializer_list<std::pair<const char*, const char*>> items) {
            // Appends to the end of the menu at the time of the call. That is why the helper is
            // called twice, with the cancellation submenu placed between the two groups.
            for (const auto& [name, caption] : items) {
                const QString command = QString::fromLatin1(name);
                vx::ui::connectGuarded(addItem(menu, name, QString::fromUtf8(caption)),
                                       &QAction::triggered, this, [this, command] {
                                           if (RequireBeleg())
                                               vx::ui::catalogue().run(command, this);
                                       });
            }
        };
    fibuItems({{"RechnungsAusgangsbuch1", "Rechnungs-Ausgangsbuch"},
               {"FibuExport1", "&Fibu-Export"},
               {"FibuExportvom090720091", "Fibu-Export bis vom 09.07.2009"},
               {"FibudateiaufDiskette1", "Fibu-Datei auf &Diskette"}});
    // Stays hidden for good, since updateBelegMenu changes only its enabled state.
    item(QStringLiteral("FibuExportvom090720091"))->setVisible(false);
    QMenu* storno =
        addSubMenu(menu, "FibuExportstornieren1", QStringLiteral("Fibu-Export stornieren"));
    for (const auto& [name, caption] :
         {std::pair{"aktuellenBeleg1", "nur aktueller Beleg"},
          std::pair{"aktuellerBelegundallefolgenden1", "aktueller Beleg und alle folgenden"}}) {
        const QString command = QString::fromLatin1(name);
        vx::ui::connectGuarded(addItem(storno, name, QString::fromUtf8(caption)),
                               &QAction::triggered, this, [this, command] {
                                   if (RequireBeleg())
                                       vx::ui::catalogue().run(command, this);
                               });
    }
    fibuItems({{"DebitorenSammelkontozuweisen1", "Debitoren-Kontonummer zuweisen"},
               {"DebitorenkontoSammelnummern1", "Debitorenkonto-Sammelnummern"}});
    QMenu* abgleich = addSubMenu(menu, "AbgleichderBelegpositionen1",
                                 QStringLiteral("Abgleich der Belegpositionen .."));
    for (const auto& e : kAbgleichBefehle) {
        const QString name = QString::fromLatin1(e.name);
        vx::ui::connectGuarded(addItem(abgleich, e.name, QString::fromUtf8(e.caption)),
                               &QAction::triggered, this, [this, name] {
                                   if (RequireBeleg())
                                       vx::ui::catalogue().run(name, this);
                               });
    }
    // Purchase proposals come from a batch job; the item only keeps its place.
    addItem(menu, "Bestellvorschlaege", QStringLiteral("&Bestellvorschläge"));
}

// Uses two means: a command missing from the catalogue mostly greys its item out, while group,
// user, edition and settings decide whether an item is shown. With group 2 checked outside the
// Sorvanta edition, AuftraegeVerarbeiten is shown, but the three delivery note items for group 3
// and RechnungGutschreiben for group 4 are hidden.
void TFormBelege::updateBelegMenu() {
    const int g = GetCheckedGruppe();
    const bool sorvanta = vx::core::switches().EditionSorvanta;
    const auto command = [](const char* name) {
        return vx::ui::catalogue().hasCommand(QString::fromLatin1(name));
    };
    // Asked again at each opening, so a command registered after the menu was built still enables
    // its item.
    for (const auto& e : kBelegBefehle)
        item(QString::fromLatin1(e.name))->setEnabled(command(e.name));
    for (const auto& e : kAbgleichBefehle)
        item(QString::fromLatin1(e.name))->setEnabled(command(e.name));
    item(QStringLiteral("AbgleichLieferantenFremdartikelnummer"))
        ->setVisible(vx::core::switches().System.MultiLieferant);
    // LieferscheineErledigt is not in this list because it depends on the user and not on the
    // group.
    for (const char* name :
         {"LieferscheinStatusAendern", "LieferscheinBerechnen", "LieferscheineInRechnungen"})
        item(QString::fromLatin1(name))->setVisible(g == 3);
    // FibuExportstornieren1 is a submenu, so hiding it also takes its two entries out of reach in
    // the menu.
    for (const char* name : {"LieferscheineErledigt", "FibuExportstornieren1"})
        item(QString::fromLatin1(name))->setVisible(vx::core::toolsGlobals().CurrentUserID == 1);
    for (const char* name : {"aktuellenBeleg1", "aktuellerBelegundallefolgenden1",
                             "RechnungsAusgangsbuch1", "FibuExport1", "FibuExportvom090720091",
                             "DebitorenSammelkontozuweisen1", "DebitorenkontoSammelnummern1"})
        item(QString::fromLatin1(name))->setEnabled(command(name));
    // The floppy copy needs the file the settings name for the floppy.
    item(QStringLiteral("FibudateiaufDiskette1"))
        ->setEnabled(command("FibudateiaufDiskette1") && !doc::FibuDisketteZiel().isEmpty());
    // These two are also in the list above: the setting decides whether they show, the catalogue
    // whether they can be used.
    for (const char* name : {"DebitorenSammelkontozuweisen1", "DebitorenkontoSammelnummern1"})
        item(QString::fromLatin1(name))->setVisible(vx::core::switches().System.KontoPool);
    item(QStringLiteral("AuftraegeVerarbeiten"))->setVisible(g == 2 && !sorvanta);
    item(QStringLiteral("RechnungGutschreiben"))->setVisible(g == 4);
    item(QStringLiteral("GruppevonBelegendrucken1"))->setEnabled(command("ButtonGruppenDruck"));
    item(QStringLiteral("Druckprotokollanzeigen1"))->setEnabled(command("Druckprotokollanzeigen1"));
    // Mailing needs the companion mail program's folder.
    const TDatenModulIni* ini = DatenModulIni();
    // The null check comes first, so without settings the item is simply hidden. Unlike the
    // others, it disappears when its command is missing instead of turning grey.
    item(QStringLiteral("Belegmailen1"))
        ->setVisible(ini && ini->KuvertixVerzeichnisOK && command("Belegmailen1"));
    // Visibility is all there is to set, as the item has no handler and no command to test.
    item(QStringLiteral("Bestellvorschlaege"))->setVisible(g == 7 && !sorvanta);
    // Tests the toolbar command this item runs, not the item's own name.
    item(QStringLiteral("Belegbuchen1"))->setEnabled(command("ToolButtonBelegBuchen"));
    item(QStringLiteral("Belegstornieren1"))->setEnabled(command("ToolButtonBelegStornieren"));
}
