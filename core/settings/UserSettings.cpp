/*
 * Loads and saves two sets of per-user values: window places and display choices in a QSettings
 * store, and an employee's program options in an ini file. Most window values run through tables
 * that pair a stored key with a member, so loading and saving walk the same lists. Loading fits
 * the main window and the address list onto the screens that exist, and saving refuses a set that
 * was not loaded. Loading the options also hands two of them to the settings module, so the
 * program's own file has to be read first.
 */
#include "core/settings/UserSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QSettings>

namespace vx::core {
namespace {

// Registry values are texts: integers in decimal, booleans "1" or "0".
int readInt(QSettings& s, const QString& key, int def) {
    bool ok = false;
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    // A missing, blank or non-numeric entry gives the default, so the 0 that toInt returns on
    // failure is not taken for a stored 0.
    return ok ? v : def;
}

bool readBool(QSettings& s, const QString& key, bool def) {
    // Any number other than 0 counts as true. A word such as "true" is no number and gives the
    // default.
    return readInt(s, key, def ? 1 : 0) != 0;
}

void writeInt(QSettings& s, const QString& key, int v) {
    s.setValue(key, QString::number(v));
}

void writeBool(QSettings& s, const QString& key, bool v) {
    s.setValue(key, v ? QStringLiteral("1") : QStringLiteral("0"));
}

// One integer or boolean member per registry value, so that reading and writing list each
// value once.
struct IntValue {
    // The stored name. The member pointer beside it is applied as p.*v.member, so a further value
    // needs a field and one table row, with no new line in the load or save code.
    const char* key;
    int FensterPositionen::*member;
};
struct BoolValue {
    const char* key;
    bool FensterPositionen::*member;
};

using F = FensterPositionen;
// Kept apart from the plain values because they are loaded only with ctx.vorgaenge, and saved only
// if FormVMax is also off.
const IntValue kProcessInts[] = {{"FormVX", &F::FormVX},
                                 {"FormVY", &F::FormVY},
                                 {"FormVH", &F::FormVH},
                                 {"FormVW", &F::FormVW},
                                 {"FormPB", &F::FormPB}};
const IntValue kPlainInts[] = {{"NachfassenX", &F::NachfassenX},
                               {"NachfassenY", &F::NachfassenY},
                               {"BelegX", &F::BelegX},
                               {"BelegY", &F::BelegY},
                               {"FormFY", &F::FormFY},
                               {"FormFX", &F::FormFX},
                               {"FormFH", &F::FormFH},
                               {"FormFW", &F::FormFW},
                               {"FormFT", &F::FormFT},
                               {"MahnFY", &F::MahnFY},
                               {"MahnFX", &F::MahnFX},
                               {"MahnFH", &F::MahnFH},
                               {"MahnFW", &F::MahnFW},
                               {"MahnFT", &F::MahnFT},
                               {"UmsatzFY", &F::UmsatzFY},
                               {"UmsatzFX", &F::UmsatzFX},
                               {"UmsatzFH", &F::UmsatzFH},
                               {"UmsatzFW", &F::UmsatzFW},
                               {"PreisAnzeige", &F::PreisAnzeige}};
const BoolValue kPlainBools[] = {{"MarkLokal", &F::MarkLokal}, {"FormFMax", &F::FormFMax},
                                 {"MahnFMax", &F::MahnFMax},   {"UmsatzFMax", &F::UmsatzFMax},
                                 {"Reminder", &F::Reminder},   {"Wizard", &F::Wizard}};
// A table of its own because these values are saved only after KalenderGeaendert was set.
const IntValue kCalendarInts[] = {
    {"FormKY", &F::FormKY}, {"FormKX", &F::FormKX}, {"FormKH", &F::FormKH}, {"FormKW", &F::FormKW}};

QString key(const char* k) {
    return QString::fromLatin1(k);
}

}  // namespace

const QStringList& FensterPositionen::heightKeys() {
    // Each text is both the stored key and the key in Hoehen. Renaming one loses the height saved
    // under the old name.
    static const QStringList keys{"FormAnreden",
                                  "FormAnsprechpartner",
                                  "FormBankverbindungen",
                                  "FormBeleg",
                                  "FormBelegPositionen",
                                  "FormBenutzer",
                                  "FormDruck",
                                  "FormEingabeListen",
                                  "FormLaender",
                                  "FormMandantBanken",
                                  "FormMandanten",
                                  "FormMwStSaetze",
                                  "FormProjekte",
                                  "FormSuchCode",
                                  "FormTextbausteine",
                                  "FormWaehrungen",
                                  "FormWarengruppen",
                                  "FormZahlungsbedingungen",
                                  "FormZusatzadressen",
                                  "ImportAuftrag",
                                  "FormKnowledgeBase",
                                  "FormKnowledgeBasePanel",
                                  "FormLagerOrte",
                                  "FormLager",
                                  "FormKostenstellen",
                                  "FormArbeitsvorgaenge",
                                  "FormProduktionsStufen",
                                  "FormInventar"};
    return keys;
}

int centred(int screenExtent, int windowExtent) {
    // Both halves are rounded down on their own. A window larger than the screen gets a negative
    // place: 600 and 800 give 300 - 400 = -100.
    return screenExtent / 2 - windowExtent / 2;
}

// A window that lies whole on one screen comes back unchanged. Any other, even one that is fully
// visible across two screens, is moved onto a single screen and shrunk if it is larger. Without
// screens there is nothing to fit to, and the window is returned as it is.
QRect clampToScreens(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return window;
    auto fit = [&](const QRect& s) {
        // The size is cut before the place is worked out: a window no larger than the screen keeps
        // the upper limit of qBound from falling below the lower one.
        const QSize size = window.size().boundedTo(s.size());
        // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 with width 1920, a
        // window 800 wide at x = 1500 moves to 1919 - 800 + 1 = 1120.
        const int x = qBound(s.left(), window.left(), s.right() - size.width() + 1);
        const int y = qBound(s.top(), window.top(), s.bottom() - size.height() + 1);
        return QRect(QPoint(x, y), size);
    };
    for (const QRect& s : screens) {
        if (s.contains(window))
            return window;
    }
    // The screen that holds its corner, else the one nearest to it.
    const QRect* best = &screens.front();
    // A negative value means that no screen has been measured yet, so the first one is taken
    // whatever its distance.
    qint64 bestDistance = -1;
    for (const QRect& s : screens) {
        // A screen that holds the corner ends the search at once, even if an earlier one had the
        // nearer centre.
        if (s.contains(window.topLeft()))
            return fit(s);
        const QPoint d = s.center() - window.topLeft();
        // The squared distance is enough for comparing. It is computed in 64 bits because the
        // square of 50000 already exceeds a 32-bit int. On a tie the earlier screen stays.
        const qint64 dist = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (bestDistance < 0 || dist < bestDistance) {
            bestDistance = dist;
            best = &s;
        }
    }
    return fit(*best);
}

FensterPositionen LoadFensterPositionen(QSettings& s, const FensterKontext& ctx) {
    FensterPositionen p;
    p.MainX = readInt(s, key("MainX"), centred(ctx.screen.width(), ctx.mainSize.width()));
    p.MainY = readInt(s, key("MainY"), centred(ctx.screen.height(), ctx.mainSize.height()));
    // The size is read before the place, because the centred defaults below need it: on a screen
    // 1080 high, the default height 550 gives y = 540 - 275 = 265.
    p.FormH = readInt(s, key("FormH"), 550);
    p.FormW = readInt(s, key("FormW"), 750);
    p.FormX = readInt(s, key("FormX"), centred(ctx.screen.width(), p.FormW));
    p.FormY = readInt(s, key("FormY"), centred(ctx.screen.height(), p.FormH));
    p.FormMax = readBool(s, key("FormMax"), false);
    // A place saved on a screen that is gone (or smaller now) comes back onto one that exists.
    if (!ctx.screens.isEmpty()) {
        const QRect main =
            clampToScreens(QRect(QPoint(p.MainX, p.MainY), ctx.mainSize), ctx.screens);
        // Only the place is taken over, since the main window's size comes from `ctx` and is not
        // stored. The list further down also takes over its size, which may have been cut to fit
        // the screen.
        p.MainX = main.x();
        p.MainY = main.y();
        const QRect list = clampToScreens(QRect(p.FormX, p.FormY, p.FormW, p.FormH), ctx.screens);
        p.FormX = list.x();
        p.FormY = list.y();
        p.FormW = list.width();
        p.FormH = list.height();
    }
    // The member's present value serves as the default, so a missing key leaves what a new
    // FensterPositionen starts with.
    for (const IntValue& v : kPlainInts)
        p.*v.member = readInt(s, key(v.key), p.*v.member);
    for (const BoolValue& v : kPlainBools)
        p.*v.member = readBool(s, key(v.key), p.*v.member);
    // Without ctx.vorgaenge these members keep their start values. SaveFensterPositionen has the
    // same condition, so the stored ones are not overwritten with them.
    if (ctx.vorgaenge) {
        p.FormVMax = readBool(s, key("FormVMax"), false);
        for (const IntValue& v : kProcessInts)
            p.*v.member = readInt(s, key(v.key), 0);
    }
    // Each key gets an entry in Hoehen, with 0 when no height is stored.
    for (const QString& k : FensterPositionen::heightKeys())
        p.Hoehen[k] = readInt(s, k, 0);
    for (const IntValue& v : kCalendarInts)
        p.*v.member = readInt(s, key(v.key), p.*v.member);
    p.FormKMax = readBool(s, key("FormKMax"), false);
    if (ctx.massVergleich)
        p.MassVergleich = readBool(s, key("MassVergleich"), false);
    if (ctx.dateiAblage) {
        QString folder = s.value(key("DateiAblageScan")).toString();
        // Has to come before the check for existence: a value that begins with a percent sign is
        // no real path until the program folder is put in.
        ExpandProgramPath(folder);
        if (!folder.isEmpty() && !QDir(folder).exists()) {
            vx::ui::showError(QStringLiteral("Das Verzeichnis \"") + folder +
                              QStringLiteral("\" zum schnellen Importieren von Inhalten in die "
                                             "Dateiablage existiert nicht!"));
            // Only the loaded value is dropped. SaveFensterPositionen does not write this key, so
            // the stored folder stays and the message returns at the next load while the folder is
            // missing.
            folder.clear();
        }
        p.DateiAblageScan = folder;
    }
    // Set last, as the permission for SaveFensterPositionen to write this set.
    p.Geladen = true;
    return p;
}

void SaveFensterPositionen(QSettings& s, FensterPositionen& p, const FensterKontext& ctx) {
    // A set that did not come from LoadFensterPositionen would replace the user's stored places
    // with start values.
    if (!p.Geladen)
        return;
    writeInt(s, key("MainX"), p.MainX);
    writeInt(s, key("MainY"), p.MainY);
    // A maximised list keeps its last normal place.
    if (ctx.addressListNormal) {
        writeInt(s, key("FormX"), p.FormX);
        writeInt(s, key("FormY"), p.FormY);
        writeInt(s, key("FormH"), p.FormH);
        writeInt(s, key("FormW"), p.FormW);
    }
    writeBool(s, key("FormMax"), p.FormMax);
    for (const IntValue& v : kPlainInts)
        writeInt(s, key(v.key), p.*v.member);
    for (const BoolValue& v : kPlainBools)
        writeBool(s, key(v.key), p.*v.member);
    if (ctx.vorgaenge) {
        writeBool(s, key("FormVMax"), p.FormVMax);
        // While FormVMax is set, the stored normal place and size stay as they were. Only the flag
        // itself is written.
        if (!p.FormVMax)
            for (const IntValue& v : kProcessInts)
                writeInt(s, key(v.key), p.*v.member);
    }
    // A height missing from the map is written as 0, which is also what the loader gives for a
    // missing key.
    for (const QString& k : FensterPositionen::heightKeys())
        writeInt(s, k, p.Hoehen.value(k, 0));
    // Untouched calendar values are not written. The mark is cleared after the save, which is why
    // `p` is not const.
    if (p.KalenderGeaendert) {
        for (const IntValue& v : kCalendarInts)
            writeInt(s, key(v.key), p.*v.member);
        writeBool(s, key("FormKMax"), p.FormKMax);
        p.KalenderGeaendert = false;
    }
    if (ctx.massVergleich)
        writeBool(s, key("MassVergleich"), p.MassVergleich);
    // Writes pending changes to the store now instead of leaving that to QSettings at a later
    // time.
    s.sync();
}

QString GetUserIniName(int employeeId) {
    // Employee 7 gets the name "User7.ini", completed to a path by programPath.
    return vx::os::programPath(QStringLiteral("User") + QString::number(employeeId) +
                               QStringLiteral(".ini"));
}

UserOptionen LoadFormOptionen(int employeeId, bool withExtern) {
    UserOptionen o;
    // The settings module may not exist, so each use of `ini` is guarded. Without it, StartCheck
    // begins as true and ArtikelNrAendern as false.
    TDatenModulIni* ini = DatenModulIni();
    o.StartCheck = ini ? ini->System.StartCheck : true;
    o.ArtikelNrAendern = ini && ini->Belege.ArtikelNrAendern;
    IniFile f;
    // If the load fails, the caller gets the start values together with the two taken from the
    // settings module, and nothing is handed back to that module.
    if (!f.load(GetUserIniName(employeeId)))
        return o;
    auto str = [&](const char* sec, const char* k) { return f.readString(key(sec), key(k)); };
    auto num = [&](const char* sec, const char* k, int def) {
        return f.readInt(key(sec), key(k), def);
    };
    auto flag = [&](const char* sec, const char* k, bool def) {
        return f.readBool(key(sec), key(k), def);
    };
    o.TermineTage = num("Termine", "Tage", 7);
    o.TermineTageDruck = num("Termine", "TageDruck", 7);
    o.KnowledgeBaseArtikel = num("KnowledgeBase", "Artikel", -1);
    o.DruckerTest = num("Drucker", "Test", -1);
    o.AufStatusDrucker = num("AufStatus", "Drucker", -1);
    o.AufStatusFormular = str("AufStatus", "Formular");
    o.AufStatusTypen = str("AufStatus", "Typen");
    o.AufStatusOhnePreis = flag("AufStatus", "OhnePreis", false);
    o.AufStatusRechGut = flag("AufStatus", "RechGut", false);
    o.AufStatusPositionen = flag("AufStatus", "Positionen", false);
    o.AufStatusMaterial = flag("AufStatus", "Material", false);
    o.AufStatusZeiten = flag("AufStatus", "Zeiten", false);
    o.AufStatusTermine = flag("AufStatus", "Termine", false);
    o.AufStatusTypAuswahl = flag("AufStatus", "TypAuswahl", false);
    o.ObjektStatusFormular = str("ObjektStatus", "Formular");
    o.ObjektStatusAktionen = str("ObjektStatus", "Aktionen");
    o.ObjektStatusAktionAuswahl = flag("ObjektStatus", "AktionAuswahl", false);
    const bool reportDir = !toolsGlobals().ReportDir.isEmpty();
    // Without a report folder the activity report stays off, whatever the employee's file says.
    o.ReportActivity = reportDir && flag("System", "ReportActivity", false);
    o.Freigabe = flag("System", "Freigabe", true);
    o.FreigabePL = flag("System", "FreigabePL", true);
    // The value from the settings module is only the default here, so the employee's file can turn
    // the check on or off.
    o.StartCheck = flag("System", "StartCheck", o.StartCheck);
    o.GleitzeitInfo = flag("System", "GleitzeitInfo", false);
    o.DebugVorgangBuchen = flag("Debug", "VorgangBuchen", false);
    if (ini && ini->System.ShowDebug && o.DebugVorgangBuchen)
        vx::ui::showInformation(QStringLiteral("Debug User: VorgangBuchen"));
    o.GeburtstagJahr = num("Geburtstag", "Jahr", 0);
    o.GeburtstagMelden = flag("Geburtstag", "Melden", true);
    o.GeburtstagMeldung = num("Geburtstag", "Meldung", 0);
    o.GeburtstagTageVorher = num("Geburtstag", "TageVorher", 5);
    o.GeburtstagTageNachher = num("Geburtstag", "TageNachher", 2);
    o.GeburtstagMitarbeiter = flag("Geburtstag", "Mitarbeiter", false);
    o.InventarMelden = flag("Inventar", "Melden", false);
    o.InventarTageVorher = num("Inventar", "TageVorher", 0);
    o.InventarMeldung = num("Inventar", "Meldung", 0);
    o.ArtikelGesperrteAusblenden = flag("Artikel", "GesperrteAusblenden", false);
    o.BelegeScanPosInObjekte = flag("Belege", "ScanPosInObjekte", false);
    // Index 0 stays unused so that the index equals the number in the key: Ausgabe3 goes to
    // BelegeAusgabe[3].
    for (int n = 1; n <= 10; ++n)
        o.BelegeAusgabe[size_t(n)] =
            f.readInt(key("Belege"), QStringLiteral("Ausgabe") + QString::number(n), 0);
    // Unlike StartCheck, this right can only be widened: if the settings module grants it, the
    // employee's file is not asked and cannot take it away.
    if (!o.ArtikelNrAendern)
        o.ArtikelNrAendern = flag("Belege", "ArtikelNrAendern", false);
    for (int n = 1; n <= 30; ++n) {
        o.LeistungenArtikel[size_t(n)] =
            f.readString(key("Leistungen"), QStringLiteral("Artikel") + QString::number(n))
                .trimmed();
        // LeistungenAnzahl becomes the highest filled number, not the count of filled entries.
        // With only Artikel1 and Artikel4 set it is 4, so code that walks up to it has to expect
        // empty texts between.
        if (!o.LeistungenArtikel[size_t(n)].isEmpty())
            o.LeistungenAnzahl = n;
    }
    o.LeistungenBelegWechsel = flag("Leistungen", "BelegWechsel", false);
    if (switches().System.Vorgaenge)
        o.VorgangTyp = str("Vorgang", "Typ");
    o.ArchivForm = num("DateiAblage", "ArchivForm", 0);

    // Corrections of values out of range. Days above 30 read as 5 (a negative count is as
    // meaningless and reads the same); outputs other than 0 .. 3 read as the system default 0.
    for (int* days : {&o.GeburtstagTageVorher, &o.GeburtstagTageNachher})
        if (*days > 30 || *days < 0)
            *days = 5;
    for (int n = 1; n <= 10; ++n)
        if (o.BelegeAusgabe[size_t(n)] < 0 || o.BelegeAusgabe[size_t(n)] > 3)
            o.BelegeAusgabe[size_t(n)] = 0;

    if (withExtern) {
        // The list ends at the first number without a name or without a call, so the entries must
        // be numbered without gaps: if ExternAufruf3 is empty, ExternName4 is not reached.
        for (int n = 1;; ++n) {
            const QString name =
                f.readString(key("Extern"), QStringLiteral("ExternName") + QString::number(n));
            const QString call =
                f.readString(key("Extern"), QStringLiteral("ExternAufruf") + QString::number(n));
            if (name.isEmpty() || call.isEmpty())
                break;
            o.Extern.emplace_back(name, call);
        }
    }
    if (ini) {
        // Replaces the value from the program's own file, with 0 if the employee's file sets none.
        // A new ReadIniSettings overwrites ArchivForm again but leaves ActivityLogOn alone, so
        // this function has to run again after it.
        ini->DateiAblage.ArchivForm = o.ArchivForm;
        ini->ActivityLogOn = o.ReportActivity;
    }
    // A freshly loaded set counts as unchanged, and SaveFormOptionen writes nothing until this
    // flag is set.
    o.Geaendert = false;
    return o;
}

bool SaveFormOptionen(int employeeId, const UserOptionen& o, bool employeeExists) {
    // False also means that there was nothing to write, so a caller cannot take it for a failed
    // write without checking these two conditions. `o` is const, so Geaendert stays set here after
    // a save and clearing it is left to the caller.
    if (!o.Geaendert || !employeeExists)
        return false;
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    auto n = [](int v) { return QString::number(v); };
    // The edits name single keys. Options that are loaded but not listed here, such as Freigabe or
    // the Geburtstag values, are not part of the save.
    QList<IniEdit> edits{{"Termine", "Tage", n(o.TermineTage)},
                         {"Termine", "TageDruck", n(o.TermineTageDruck)}};
    // -1 is what the loader gives for a missing key, so it is not passed on as an edit.
    // Drucker/Test has no such check and is passed on even as -1.
    if (o.KnowledgeBaseArtikel > -1)
        edits.append({"KnowledgeBase", "Artikel", n(o.KnowledgeBaseArtikel)});
    edits.append({{"Drucker", "Test", n(o.DruckerTest)},
                  {"AufStatus", "Drucker", n(o.AufStatusDrucker)},
                  {"AufStatus", "Formular", o.AufStatusFormular},
                  {"AufStatus", "Typen", o.AufStatusTypen},
                  {"ObjektStatus", "Formular", o.ObjektStatusFormular},
                  {"ObjektStatus", "Aktionen", o.ObjektStatusAktionen},
                  {"AufStatus", "OhnePreis", b(o.AufStatusOhnePreis)},
                  {"AufStatus", "RechGut", b(o.AufStatusRechGut)},
                  {"AufStatus", "Positionen", b(o.AufStatusPositionen)},
                  {"AufStatus", "Material", b(o.AufStatusMaterial)},
                  {"AufStatus", "Zeiten", b(o.AufStatusZeiten)},
                  {"AufStatus", "Termine", b(o.AufStatusTermine)},
                  {"AufStatus", "TypAuswahl", b(o.AufStatusTypAuswahl)},
                  {"ObjektStatus", "AktionAuswahl", b(o.ObjektStatusAktionAuswahl)},
                  {"Artikel", "GesperrteAusblenden", b(o.ArtikelGesperrteAusblenden)},
                  {"Vorgang", "Typ", o.VorgangTyp}});
    return IniFile::update(GetUserIniName(employeeId), edits);
}

}  // namespace vx::core
