#include "core/datamodule/TableCheckList.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"

#include <QStringList>

namespace vx::core {

CheckConditions CheckConditions::current() {
    const Switches& s = switches();
    CheckConditions c;
    c.Sprachen = s.System.Sprachen;
    c.Rabatte = s.System.Rabatte;
    c.EditionAuftrag = s.EditionAuftrag;
    c.EditionSorvanta = s.EditionSorvanta;
    c.Lager = s.System.Lager;
    c.MultiLager = s.System.MultiLager;
    c.MultiLieferant = s.System.MultiLieferant;
    c.ArtikelLose = s.System.ArtikelLose;
    c.WebShop = s.System.WebShop;
    c.Kassenbuch = s.System.Kassenbuch;
    c.Zeiterfassung = s.System.Zeiterfassung;
    c.AnAbMelden = s.System.AnAbMelden;
    c.KontoPool = s.System.KontoPool;
    c.ProdStufen = s.System.ProdStufen;
    c.ArbVorgaenge = s.System.ArbVorgaenge;
    c.Geburtstag = s.System.Geburtstag;
    c.Termine = s.System.Termine;
    c.Versand = s.System.Versand;
    c.Verteiler = s.System.Verteiler;
    c.VersandDPD = s.System.VersandDPD;
    c.VersandUPS = s.System.VersandUPS;
    c.DateiAblageAktiv = s.DateiAblageAktiv;
    c.Vorgaenge = s.System.Vorgaenge;
    c.Inventar = s.System.Inventar;
    c.AufKalkAktiv = s.AufKalkAktiv;
    if (const TDatenModulIni* ini = DatenModulIni()) {
        c.KnowledgeBase = ini->System.KnowledgeBase;
        c.InventarArtikel = ini->System.InventarArtikel;
        c.KuvertixVerzeichnisOK = ini->KuvertixVerzeichnisOK;
    }
    return c;
}

std::vector<CheckItem> tablesToCheck(const CheckConditions& c) {
    std::vector<CheckItem> items;
    auto add = [&items](std::initializer_list<const char*> names) {
        for (const char* n : names)
            items.push_back({QString::fromUtf8(n), 0});
    };
    add({"Formulare",
         "Druck",
         "DruckPositionen",
         "EingabeListen",
         "MwStSaetze",
         "Anreden",
         "Zahlungsbedingungen",
         "Lieferbedingungen",
         "Waehrungen",
         "Laender",
         "Textbausteine",
         "Preisfindung",
         "Stichworte",
         "Adressen",
         "Ansprechpartner",
         "Zusatzadressen",
         "Bankverbindungen",
         "Umsatz",
         "AdresseStichworte",
         "AdresseInfos",
         "AdressenIndex",
         "Warengruppen",
         "SuchCode",
         "Artikel",
         "ArtikelNummer",
         "ArtikelCode",
         "ArtikelCodeWerte"});
    if (c.Sprachen)
        add({"Sprachen"});
    if (c.Rabatte)
        add({"Rabatte"});
    add({"ArtikelGehoertZu"});
    if (!c.EditionSorvanta)
        add({"Baugruppen"});
    add({"ArtikelIndex", "ArtikelUmsatz", "Projekte", "Belege", "BelegPositionen", "BelegAdressen",
         "BelegZusatz"});
    if (c.EditionAuftrag)
        add({"Auftraege", "AuftragsTypen", "Masse", "AdresseMasse", "AuftragMaterial", "Arbeit",
             "Material", "Fremdleistung"});
    if (c.EditionSorvanta)
        add({"Preiseinheiten", "Vorkalkulation", "KalkVorgabe", "KalkVorgabePos", "Aufschlag",
             "PProduktion", "PMaterial", "PFremdleistung", "ZeitMaterial"});
    add({"Vorgaben", "BuchungsJournal", "UebernahmeOffen"});
    if (c.Lager) {
        add({"LagerOrte", "Lager"});
        if (c.MultiLager)
            add({"LagerArtikel", "LagerBuchung"});
    }
    if (c.MultiLieferant)
        add({"ArtikelLieferanten"});
    if (c.ArtikelLose)
        add({"ArtikelLose"});
    if (c.WebShop)
        add({"ImportAuftraege", "ImportPositionen", "Kategorien", "ArtikelKategorien",
             "ShopExport"});
    add({"OffenePosten", "Zahlungen", "ZahlungBuchungen", "Mahnungen"});
    if (c.Kassenbuch)
        add({"Kasse"});
    if (c.Zeiterfassung)
        add({"Zeiterfassung"});
    if (c.AnAbMelden)
        add({"BenutzerAZ", "Arbeitszeiten", "AZZeiten", "AZGrenzen", "AZZuschlag", "AZMeldeCode",
             "AZRundung"});
    if (c.KontoPool)
        add({"DebKtoPool"});
    add({"Kostenstellen"});
    if (c.ProdStufen)
        add({"ProduktionsStufen"});
    if (c.ArbVorgaenge)
        add({"KostAvg", "Leistungen"});
    if (c.Geburtstag)
        add({"Geburtstage"});
    if (c.Termine)
        add({"Termine", "TerminArten"});
    if (c.Versand)
        add({"Versand"});
    if (c.Verteiler)
        add({"Verteiler", "VerteilerAdressen", "BelegVerteiler", "BelegVerteilerPos",
             "BelegVerteilerPosM"});
    if (c.VersandDPD)
        add({"DPDMandanten", "DPDPakete", "DPDExpressPlz"});
    if (c.VersandUPS)
        add({"UPSPakete"});
    if (c.DateiAblageAktiv)
        add({"DateiAblage", "DateiLink", "DateiGruppen"});
    if (c.Vorgaenge)
        add({"VorgangTypen", "Vorgaenge"});
    if (c.KnowledgeBase) {
        add({"KnowledgeBase", "KnowledgeBaseIndex"});
        items.push_back({QStringLiteral("KnowledgeBaseSuchCode"), 1});
    }
    if (c.Inventar) {
        add({"Inventar"});
        items.push_back({QStringLiteral("InventarSuchCode"), 2});
        add({"InventarIndex", "InventarWerte"});
        if (c.InventarArtikel)
            add({"InventarArtikel"});
    }
    if (c.AufKalkAktiv)
        add({"AufKalkVorgabe", "AufKalkVorstufe", "AufKalkAuflage"});
    if (c.KuvertixVerzeichnisOK)
        add({"Kuvertix"});
    return items;
}

QStringList globalTables(bool protokollOrExtraFelder) {
    QStringList names{QStringLiteral("Benutzer"),      QStringLiteral("Mandanten"),
                      QStringLiteral("MandantBanken"), QStringLiteral("MandantNummern"),
                      QStringLiteral("Aufgaben"),      QStringLiteral("AufgabenBezug"),
                      QStringLiteral("DruckJob"),      QStringLiteral("TelefonIndex")};
    if (protokollOrExtraFelder)
        names << QStringLiteral("ExtraFelder");
    return names;
}

}  // namespace vx::core
