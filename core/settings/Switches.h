#pragma once

#include <QColor>
#include <QString>

class TDatenModulIni;

namespace vx::core {

// The feature switches of section System, named after their keys.
struct SystemSwitches {
    int Modus = 1;  // 0 not configured, 1 standard, 2 order processing, 4 Sorvanta
    bool PaarAnrede = false;
    bool Geburtstag = true;
    bool KontoPool = false;
    bool Termine = true;
    bool Vertraege = false;
    bool Leistungen = true;
    bool Lager = true;
    bool MultiLager = false;
    bool MultiLieferant = false;
    bool Rabatte = false;
    bool ArtikelLose = false;
    bool ArtikelLosePreis = false;
    bool ArtikelTextPlus = false;
    bool Aufmass = false;
    bool BlockText = false;
    bool EKVerband = false;
    bool Versand = false;
    bool VersandDPD = false;
    bool VersandUPS = false;
    bool Objekte = false;
    bool Verteiler = false;  // the key's default (true) holds only once the file was read
    bool ProdStufen = false;
    bool ArbVorgaenge = false;
    bool AufTypen = false;
    bool Zeiterfassung = false;
    bool ZeitScan = false;
    bool ZeitGlobal = false;
    bool AnAbMelden = false;
    bool Vorgaenge = false;
    bool TelefonIndex = false;
    bool WebShop = false;
    bool AdresseInfo = false;
    bool Sprachen = false;
    QString AufKalk;
    bool Kassenbuch = false;
    QString VorwahlLand = QStringLiteral("49");
    bool Lastschrift = false;
    bool Inventar = false;
    bool ArtRes = false;

    bool operator==(const SystemSwitches&) const = default;
};

// Process-wide switches and the edition. Everyone reads them through switches(); only the settings
// module changes them (when it reads the settings file, at a client switch and for the command
// line), so that all parts of the program see the same edition at all times.
struct Switches {
    SystemSwitches System;
    bool EditionAuftrag = false;
    bool EditionSorvanta = false;
    QString EditionName = QStringLiteral("Velmarix");
    bool TermineGlobal = true;
    // Font colour of edit controls while their record is edited. Invalid: the window-text colour.
    QColor EditModeColor;
    bool DateiAblageAktiv = false;
    bool AufKalkAktiv = false;
    int FormularDateiVersion = 0;
    int FormularDateiUnterversion = 0;

    bool operator==(const Switches&) const = default;
};

const Switches& switches();

// Puts every switch back to its start value (the values that hold until the file is read).
void InitSettingDefaults();

class SwitchesAccess {
    friend class ::TDatenModulIni;
    static Switches& writable();
};

}  // namespace vx::core
