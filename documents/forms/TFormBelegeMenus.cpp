#include "documents/forms/TFormBelege.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegEditorSeam.h"
#include "documents/BelegListe.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/BuchungsZiel.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/GridColumnEdit.h"
#include "platform/ui/WindowHelpers.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <string_view>

namespace doc = vx::documents;

void TFormBelege::buildMenus() {
    buildMenuBar(true);
    QMenu* funktion = addMenu("Funktion1", QStringLiteral("&Funktion"));
    vx::ui::connectGuarded(addItem(funktion, "Schnellsuche1", QStringLiteral("Schnellsuche")),
                           &QAction::triggered, this, [this] { ShowSchnellsuche(); });
    vx::ui::connectGuarded(
        addItem(funktion, "CloseAdressen", QStringLiteral("Belegfenster &schließen")),
        &QAction::triggered, this, [this] {
            if (!takeMode())
                setModalResult(vx::ui::DialogResult::Cancel);
        });
    QMenu* anzeige = addMenu("GridEdit", QStringLiteral("Anzeige"));
    vx::ui::connectGuarded(addItem(anzeige, "GridNew", QStringLiteral("Spalte hinzufügen")),
                           &QAction::triggered, this, [this] { GridNewClick(); });
    vx::ui::connectGuarded(
        addItem(anzeige, "GridDelete", QStringLiteral("Rechte Spalte entfernen")),
        &QAction::triggered, this, [this] { GridDeleteClick(); });
    vx::ui::connectGuarded(addItem(anzeige, "GridSave", QStringLiteral("Anzeigeform speichern")),
                           &QAction::triggered, this,
                           [this] { GridSaveClick(vx::ui::currentScreenDpiMode()); });

    buildSideMenu();
    buildBelegMenu();
    // The print menu's reports run the commands of their names; one not there stays disabled.
    QMenu* druck = addMenu("Druck1", QStringLiteral("D&ruck"));
    QAction* aussendienst = addItem(druck, "Auendienst1", QStringLiteral("&Außendienst Umsatz"));
    aussendienst->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("Auendienst1")));
    connect(druck, &QMenu::aboutToShow, this, [aussendienst] {
        aussendienst->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("Auendienst1")));
    });
    vx::ui::connectGuarded(aussendienst, &QAction::triggered, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("Auendienst1"), this);
    });
    // The lists, exports and statistics of the print forms.
    for (const auto& [name, caption] :
         {std::pair{"Liste1", "Liste nach Status"},
          std::pair{"ExportnachStatus1", "Export nach Status"}, std::pair{"Liste2", "Liste"},
          std::pair{"Belegeexportieren1", "&Belege exportieren"},
          std::pair{"BelegPositionenexportieren1", "Beleg-&Positionen exportieren"},
          std::pair{"UmsatzStatistikClick", "Umsatz && Erlös"}}) {
        const QString command = QString::fromLatin1(name);
        QAction* a = addItem(druck, name, QString::fromUtf8(caption));
        a->setEnabled(vx::ui::catalogue().hasCommand(command));
        vx::ui::connectGuarded(a, &QAction::triggered, this,
                               [this, command] { vx::ui::catalogue().run(command, this); });
    }
    PopupMenuBelege = new QMenu(this);
    PopupMenuBelege->setObjectName(QStringLiteral("PopupMenuBelege"));
    vx::ui::connectGuarded(
        addItem(PopupMenuBelege, "ZurBuchungwechseln1", QStringLiteral("Zur Buchung wechseln")),
        &QAction::triggered, this, [this] { ZurBuchungwechseln1Click(); });
    vx::ui::connectGuarded(addItem(PopupMenuBelege, "AngebotsTerminanlegen1",
                                   QStringLiteral("Aufgabe zum Nachfassen")),
                           &QAction::triggered, this, [this] {
                               if (RequireBeleg())
                                   vx::ui::catalogue().run(QStringLiteral("AngebotsTerminanlegen1"),
                                                           this);
                           });
    vx::ui::connectGuarded(
        addItem(PopupMenuBelege, "ZurAdressewechseln1", QStringLiteral("Zur Adresse wechseln")),
        &QAction::triggered, this, [this] { ZurAdressewechseln1Click(); });
    PopupMenuPositionen = new QMenu(this);
    PopupMenuPositionen->setObjectName(QStringLiteral("PopupMenuPositionen"));
    vx::ui::connectGuarded(addItem(PopupMenuPositionen, "NachObjektewechseln1",
                                   QStringLiteral("Zur Objekt-Übersicht wechseln")),
                           &QAction::triggered, this, [this] { NachObjektewechseln1Click(); });
    for (const auto& [name, caption] :
         {std::pair{"DruckEinzeltasche2", "&Einzeltasche drucken"},
          std::pair{"DruckNachkalkulation2", "&Nachkalkulation drucken"},
          std::pair{"Zeiterfassung1", "Zeiterfassung anzeigen"},
          std::pair{"Material1", "&Material"}, std::pair{"DruckFormular2", "&Formular drucken"},
          std::pair{"AlsArtikelAnlegenClick", "Als &Artikel anlegen"}}) {
        QAction* a = addItem(PopupMenuPositionen, name, QString::fromUtf8(caption));
        const QString command = QString::fromLatin1(name);
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, command] {
            if (RequireBeleg())
                vx::ui::catalogue().run(command, this);
        });
    }
}

void TFormBelege::buildSideMenu() {
    // The windows of other subsystems reached from the list; a command that is not there stays
    // disabled. The master-data lists open for maintenance.
    QMenu* extras = MainMenu->addMenu(QStringLiteral("&Extras"));
    extras->menuAction()->setObjectName(QStringLiteral("Extras1"));
    const struct {
        const char* name;
        const char* caption;
        bool pick;
    } side[] = {
        {"UebersichtLiefertermine", "Übersicht Liefertermine", false},
        {"BelegVerteiler1", "Beleg-Verteiler", false},
        {"BelegZusatzpositionen1", "Beleg-Zusatzpositionen", false},
        {"BarcodeinFeldAusfhrungscannen1", "Versandnummer in Feld \"Ausführung\" scannen", false},
        {"VersandnummerinFeldAusfhrungmanuell1", "Versandnummer in Feld \"Ausführung\" manuell",
         false},
        {"UPSPaketeanzeigen1", "UPS-Pakete anzeigen", false},
        {"DPDPaketeanzeigen1", "DPD-Pakete anzeigen", false},
        {"Zahlungsmoral1", "Zahlungsmoral", false},
        {"AllgemeineAblage", "Datei-Ablage allgemein", false},
        {"BelegspezifischeAblage", "Datei-Ablage belegspezifisch", false},
        {"mitBelegverknpfteAufgaben1", "mit Beleg verknüpfte Aufgaben", false},
        {"aufBelegverweisendeAufgaben1", "auf Beleg verweisende Aufgaben", false},
        {"GeneralSuche1", "General-Suche", false},
        {"VorgangAnlegen", "Vorgang anlegen", false},
        {"AllgemeineProjekte1", "Allgemeine &Projekte", false},
        {"ZahlungsbedingungWaehlen", "&Zahlungsbedingungen", true},
        {"LieferbedingungWaehlen", "Liefer&bedingungen", true},
        {"TextbausteinWaehlen", "Te&xtbausteine", true},
        {"WaehrungWaehlen", "&Währungen", true},
        {"MwStSatzWaehlen", "&USt-Sätze", true},
    };
    for (const auto& e : side) {
        const QString name = QString::fromLatin1(e.name);
        QAction* a = addItem(extras, e.name, QString::fromUtf8(e.caption));
        a->setEnabled(e.pick ? vx::ui::catalogue().hasPicker(name)
                             : vx::ui::catalogue().hasCommand(name));
        const bool pick = e.pick;
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, name, pick] {
            if (pick)
                vx::ui::catalogue().pick(name, {this, false, {}});
            else if (RequireBeleg())
                vx::ui::catalogue().run(name, this);
        });
    }
    // The employee's own text blocks, without a document.
    QAction* texte =
        addItem(extras, "MitarbeiterTextbausteine1", QStringLiteral("MitarbeiterTextbausteine"));
    texte->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("MitarbeiterTextbausteine")));
    vx::ui::connectGuarded(texte, &QAction::triggered, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("MitarbeiterTextbausteine"), this);
    });
    // The tours, maintained from here without a document.
    QAction* touren = addItem(extras, "Touren1", QStringLiteral("&Touren"));
    touren->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("Touren1")));
    vx::ui::connectGuarded(touren, &QAction::triggered, this,
                           [this] { vx::ui::catalogue().run(QStringLiteral("Touren1"), this); });
    // The production stages of the screen-printing edition, maintained from here.
    QAction* stufen = addItem(extras, "Produktionsstufen1", QStringLiteral("Produktions-Stufen"));
    stufen->setVisible(vx::core::switches().EditionSorvanta);
    stufen->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("Produktionsstufen1")));
    vx::ui::connectGuarded(stufen, &QAction::triggered, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("Produktionsstufen1"), this);
    });
    // The order types of the order edition, maintained from here without a document.
    QAction* typen = addItem(extras, "AuftragsTypen1", QStringLiteral("&Auftrags-Typen"));
    typen->setEnabled(vx::ui::catalogue().hasCommand(QStringLiteral("AuftragsTypen1")));
    vx::ui::connectGuarded(typen, &QAction::triggered, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("AuftragsTypen1"), this);
    });
    for (const auto& [name, caption] : {std::pair{"Belegbernommenaus1", "Beleg übernommen aus"},
                                        std::pair{"Belegbernommenin1", "Beleg übernommen in"}}) {
        QAction* a = addItem(extras, name, QString::fromUtf8(caption));
        const bool aus = std::string_view(name) == "Belegbernommenaus1";
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, aus] {
            if (!editor_)
                return;
            if (aus)
                editor_->GotoQuellBeleg();
            else
                editor_->ShowFolgeBelege();
        });
    }
}

void TFormBelege::ZurAdressewechseln1Click() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    vx::db::Table* t = belege();
    if (takeMode() || !jump || !RequireBeleg())
        return;
    const vx::db::Field& adresse = t->fieldByName(QStringLiteral("AdresseID"));
    if (adresse.isNull() || adresse.asInteger() <= 0)
        return;
    jump->Key = adresse.asString();
    jump->DatensatzArt = 10;
    switchModule(1);
}

void TFormBelege::ZurBuchungwechseln1Click() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    TDatenModul* dm = DatenModul();
    const int g = GetCheckedGruppe();
    if (takeMode() || !jump || !dm || (g != 4 && g != 5) || !RequireBeleg())
        return;
    const std::optional<doc::BuchungsPosten> posten =
        doc::buchungsPosten(*dm, doc::belegDatenLesen(*belege()));
    if (!posten)
        return;
    jump->Key = QString::number(posten->posten);
    jump->ZahlungID = posten->zahlung;
    jump->DatensatzArt = 40;
    switchModule(4);
}

void TFormBelege::NachObjektewechseln1Click() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    TDatenModul* dm = DatenModul();
    vx::db::Table* p = dm ? dm->TBelegPositionen : nullptr;
    if (takeMode() || !jump || !p || !p->isOpen() || p->isEmpty())
        return;
    const auto value = [p](const char* f) {
        return p->fieldByName(QString::fromLatin1(f)).asInteger();
    };
    jump->Key = doc::positionsCode(value("BelegGruppeID"), value("BelegID"), value("Barcode"));
    jump->DatensatzArt = 31;
    switchModule(5);
}

void TFormBelege::GridNewClick() {
    vx::db::Table* t = belege();
    if (!t)
        return;
    QStringList names;
    for (const vx::db::FieldDef& field : t->definition().fields)
        names << field.name;
    addGridColumn(*DBGridBelege, names);
}

void TFormBelege::GridDeleteClick() {
    removeGridColumn(*DBGridBelege);
}

void TFormBelege::updatePopups() {
    updateBelegMenu();
    const int g = GetCheckedGruppe();
    vx::db::Table* t = belege();
    const int status = t && t->isOpen() && !t->isEmpty()
                           ? t->fieldByName(QStringLiteral("Status")).asInteger()
                           : 0;
    const auto command = [](const char* name) {
        return vx::ui::catalogue().hasCommand(QString::fromLatin1(name));
    };
    item(QStringLiteral("ZurBuchungwechseln1"))->setEnabled(g == 4 || g == 5);
    item(QStringLiteral("AngebotsTerminanlegen1"))->setVisible(g == 1);
    item(QStringLiteral("AngebotsTerminanlegen1"))
        ->setEnabled(status == 3 && command("AngebotsTerminanlegen1"));
    TDatenModul* dm = DatenModul();
    const bool position = dm && dm->TBelegPositionen && dm->TBelegPositionen->isOpen() &&
                          !dm->TBelegPositionen->isEmpty();
    for (const char* name :
         {"DruckEinzeltasche2", "DruckNachkalkulation2", "Zeiterfassung1", "Material1"}) {
        item(QString::fromLatin1(name))->setVisible(g == 2 && position);
        item(QString::fromLatin1(name))->setEnabled(command(name));
    }
    item(QStringLiteral("NachObjektewechseln1"))->setVisible(g == 2 && position && status == 3);
    for (const char* name : {"DruckFormular2", "AlsArtikelAnlegenClick"})
        item(QString::fromLatin1(name))->setEnabled(command(name));
}
