#pragma once

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

class QSettings;

namespace vx::core {

// Window places and workstation options kept in the user registry (per workstation and login).
struct FensterPositionen {
    int MainX = 0, MainY = 0;
    int FormX = 0, FormY = 0, FormH = 550, FormW = 750;
    bool FormMax = false;
    int NachfassenX = 10, NachfassenY = 10, BelegX = 10, BelegY = 10;
    bool MarkLokal = false;
    bool FormVMax = false;
    int FormVX = 0, FormVY = 0, FormVH = 0, FormVW = 0, FormPB = 0;
    QMap<QString, int> Hoehen;  // remembered heights of the windows of heightKeys()
    int FormFY = 0, FormFX = 0, FormFH = 0, FormFW = 0, FormFT = 0;
    bool FormFMax = false;
    int MahnFY = 0, MahnFX = 0, MahnFH = 0, MahnFW = 0, MahnFT = 0;
    bool MahnFMax = false;
    int UmsatzFY = 0, UmsatzFX = 0, UmsatzFH = 0, UmsatzFW = 0;
    bool UmsatzFMax = false;
    int FormKY = 0, FormKX = 0, FormKH = 547, FormKW = 931;
    bool FormKMax = false;
    int PreisAnzeige = 0;
    bool Reminder = false, Wizard = false, MassVergleich = false;
    QString DateiAblageScan;
    bool KalenderGeaendert = false;  // the calendar marked its values as changed
    bool Geladen = false;            // read in this run: only then are they written back

    // The names of the windows whose height is remembered.
    static const QStringList& heightKeys();
};

// What the reading and writing depend on.
struct FensterKontext {
    QRect screen;                   // available area of the primary screen
    QList<QRect> screens;           // available areas of all screens; places are kept on them
    QSize mainSize;                 // current size of the main window
    bool vorgaenge = false;         // the processes list exists
    bool massVergleich = false;     // order edition with the order module
    bool dateiAblage = false;       // the file archive is in use
    bool addressListNormal = true;  // the address list is neither maximised nor minimised
};

// Half the screen's extent minus half the window's, each halved toward zero.
int centred(int screenExtent, int windowExtent);
// A window rectangle moved (and if need be shrunk) so that it lies on one of `screens`; one
// that already lies on a screen stays as it is.
QRect clampToScreens(const QRect& window, const QList<QRect>& screens);

// Reads the registry values; a missing or unreadable value gives its default. A quick-import
// folder that does not exist is reported and forgotten.
FensterPositionen LoadFensterPositionen(QSettings& registry, const FensterKontext& ctx);
// Writes them back; nothing unless they were read in this run. Clears the calendar's mark.
void SaveFensterPositionen(QSettings& registry, FensterPositionen& p, const FensterKontext& ctx);

// The options of one employee kept in his user file "User<n>.ini" in the program folder.
struct UserOptionen {
    int TermineTage = 7, TermineTageDruck = 7;
    int KnowledgeBaseArtikel = -1;
    int DruckerTest = -1;
    int AufStatusDrucker = -1;
    QString AufStatusFormular, AufStatusTypen;
    bool AufStatusOhnePreis = false, AufStatusRechGut = false, AufStatusPositionen = false,
         AufStatusMaterial = false, AufStatusZeiten = false, AufStatusTermine = false,
         AufStatusTypAuswahl = false;
    QString ObjektStatusFormular, ObjektStatusAktionen;
    bool ObjektStatusAktionAuswahl = false;
    bool ReportActivity = false;
    bool Freigabe = true, FreigabePL = true;
    bool StartCheck = true;
    bool GleitzeitInfo = false;
    bool DebugVorgangBuchen = false;
    int GeburtstagJahr = 0;
    bool GeburtstagMelden = true;
    int GeburtstagMeldung = 0;
    int GeburtstagTageVorher = 5, GeburtstagTageNachher = 2;
    bool GeburtstagMitarbeiter = false;
    bool InventarMelden = false;
    int InventarTageVorher = 0, InventarMeldung = 0;
    bool ArtikelGesperrteAusblenden = false;
    bool BelegeScanPosInObjekte = false;
    std::array<int, 11> BelegeAusgabe{};  // 1 .. 10
    // In force for this employee: the settings file's value, or his own while that is off.
    bool ArtikelNrAendern = false;
    std::array<QString, 31> LeistungenArtikel;  // 1 .. 30
    int LeistungenAnzahl = 0;
    bool LeistungenBelegWechsel = false;
    QString VorgangTyp;
    int ArchivForm = 0;
    std::vector<std::pair<QString, QString>> Extern;  // name, call
    bool Geaendert = false;  // an option that SaveFormOptionen writes was changed
};

// "User" + employee number + ".ini" in the program folder.
QString GetUserIniName(int employeeId);

// Reads the employee's user file, corrects values out of range and hands the file-archive form
// and the activity-log switch to the settings module. With `withExtern` his own entries of the
// Extern menu are read too.
UserOptionen LoadFormOptionen(int employeeId, bool withExtern);
// Writes the options this module owns back, when one was changed and the employee exists.
bool SaveFormOptionen(int employeeId, const UserOptionen& o, bool employeeExists);

}  // namespace vx::core
