#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/os/UserRegistry.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace vx::core;

namespace {

class UserSettings : public ::testing::Test {
protected:
    UserSettings() {
        InitSettingDefaults();
        ini = std::make_unique<TDatenModulIni>();
        ctx.screen = QRect(0, 0, 1920, 1080);
        ctx.mainSize = QSize(801, 600);
    }
    ~UserSettings() override { toolsGlobals().ReportDir.clear(); }

    void writeUserFile(int id, const QByteArray& text) {
        dir.writeFile(QStringLiteral("User%1.ini").arg(id), text);
    }

    vx::test::TempProgramFolder dir;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> ini;
    FensterKontext ctx;
};

TEST_F(UserSettings, FirstStartCentresTheWindowsAndPositionsRoundTrip) {
    auto reg = vx::os::userRegistry();
    FensterPositionen p = LoadFensterPositionen(*reg, ctx);
    EXPECT_EQ(p.MainX, 960 - 400);  // each half truncated
    EXPECT_EQ(p.MainY, 540 - 300);
    EXPECT_EQ(p.FormW, 750);
    EXPECT_EQ(p.FormH, 550);
    EXPECT_EQ(p.FormX, 960 - 375);
    EXPECT_EQ(p.FormY, 540 - 275);
    EXPECT_EQ(p.FormKH, 547);
    EXPECT_EQ(p.FormKW, 931);
    EXPECT_EQ(p.NachfassenX, 10);

    p.FormX = 11;
    p.FormMax = true;
    p.MarkLokal = true;
    p.Hoehen["FormBenutzer"] = 480;
    p.FormKH = 600;  // not marked as changed: stays unwritten
    ctx.addressListNormal = false;
    SaveFensterPositionen(*reg, p, ctx);
    EXPECT_EQ(reg->value("FormMax").toString(), "1");
    EXPECT_FALSE(reg->contains("FormX"));  // a maximised list keeps its last normal place
    EXPECT_FALSE(reg->contains("FormKH"));

    ctx.addressListNormal = true;
    p.KalenderGeaendert = true;
    SaveFensterPositionen(*reg, p, ctx);
    EXPECT_FALSE(p.KalenderGeaendert);
    const FensterPositionen back = LoadFensterPositionen(*reg, ctx);
    EXPECT_EQ(back.FormX, 11);
    EXPECT_TRUE(back.FormMax);
    EXPECT_TRUE(back.MarkLokal);
    EXPECT_EQ(back.Hoehen.value("FormBenutzer"), 480);
    EXPECT_EQ(back.FormKH, 600);

    // Unreadable values give their defaults; values not read in this run are never written.
    reg->setValue("FormW", "breit");
    EXPECT_EQ(LoadFensterPositionen(*reg, ctx).FormW, 750);
    FensterPositionen notLoaded;
    notLoaded.MainX = 5;
    SaveFensterPositionen(*reg, notLoaded, ctx);
    EXPECT_NE(reg->value("MainX").toString(), "5");
}

TEST_F(UserSettings, PlacesAreKeptOnTheScreens) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* name;
        QRect in, out;
    };
    const Case cases[] = {
        {"inside", QRect(100, 100, 750, 550), QRect(100, 100, 750, 550)},
        {"on the second screen", QRect(2000, 50, 750, 550), QRect(2000, 50, 750, 550)},
        {"screen gone", QRect(5000, 100, 750, 550), QRect(3200 - 750, 100, 750, 550)},
        {"above the top", QRect(100, -400, 750, 550), QRect(100, 0, 750, 550)},
        {"over the right edge", QRect(3000, 100, 750, 550), QRect(3200 - 750, 100, 750, 550)},
        {"larger than the screen", QRect(0, 0, 4000, 3000), QRect(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampToScreens(c.in, screens), c.out) << c.name;

    auto reg = vx::os::userRegistry();
    reg->setValue("FormX", "5000");
    reg->setValue("MainY", "-3000");
    ctx.screens = screens;
    const FensterPositionen p = LoadFensterPositionen(*reg, ctx);
    EXPECT_EQ(p.FormX, 3200 - 750);
    EXPECT_EQ(p.MainY, 0);
}

TEST_F(UserSettings, UserFileValuesAreCorrected) {
    struct Case {
        QByteArray line;
        int vorher, nachher, ausgabe3;
    };
    const Case cases[] = {
        {"[Geburtstag]\nTageVorher=45\nTageNachher=30\n[Belege]\nAusgabe3=7\n", 5, 30, 0},
        {"[Geburtstag]\nTageVorher=-2\n[Belege]\nAusgabe3=-1\n", 5, 2, 0},
        {"[Geburtstag]\nTageVorher=12\n[Belege]\nAusgabe3=3\n", 12, 2, 3},
        {"[Geburtstag]\nTageVorher=viele\n", 5, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        writeUserFile(4, c.line);
        const UserOptionen o = LoadFormOptionen(4, false);
        EXPECT_EQ(o.GeburtstagTageVorher, c.vorher);
        EXPECT_EQ(o.GeburtstagTageNachher, c.nachher);
        EXPECT_EQ(o.BelegeAusgabe[3], c.ausgabe3);
    }
}

TEST_F(UserSettings, UserFileReadsServicesExternEntriesAndTheOwnArticleNumberSwitch) {
    writeUserFile(3,
                  "[Leistungen]\nArtikel2= Montage \nArtikel5=Fahrt\n"
                  "[Extern]\nExternName1=Rechner\nExternAufruf1=calc\nExternName2=Ohne\n"
                  "ExternName3=Nie\nExternAufruf3=x\n"
                  "[Belege]\nArtikelNrAendern=1\n[DateiAblage]\nArchivForm=2\n");
    ini->DateiAblage.ArchivForm = 4;
    UserOptionen o = LoadFormOptionen(3, true);
    EXPECT_EQ(o.LeistungenAnzahl, 5);
    EXPECT_EQ(o.LeistungenArtikel[2], "Montage");
    EXPECT_EQ(o.LeistungenArtikel[3], "");
    ASSERT_EQ(o.Extern.size(), 1u);  // the first incomplete pair ends the list
    EXPECT_EQ(o.Extern[0].second, "calc");
    EXPECT_TRUE(o.ArtikelNrAendern);
    EXPECT_EQ(ini->DateiAblage.ArchivForm, 2);
    EXPECT_TRUE(LoadFormOptionen(3, false).Extern.empty());

    // The user file cannot forbid what the settings file allows.
    writeUserFile(3, "[Belege]\nArtikelNrAendern=0\n");
    ini->Belege.ArtikelNrAendern = true;
    EXPECT_TRUE(LoadFormOptionen(3, false).ArtikelNrAendern);
    ini->Belege.ArtikelNrAendern = false;
    EXPECT_FALSE(LoadFormOptionen(3, false).ArtikelNrAendern);
    // Nor is the activity log on without a report folder.
    writeUserFile(3, "[System]\nReportActivity=1\n");
    EXPECT_FALSE(LoadFormOptionen(3, false).ReportActivity);
    toolsGlobals().ReportDir = dir.path();
    EXPECT_TRUE(LoadFormOptionen(3, false).ReportActivity);
    EXPECT_TRUE(ini->ActivityLogOn);
}

TEST_F(UserSettings, SavedOptionsRoundTripPerEmployee) {
    UserOptionen o = LoadFormOptionen(5, false);
    EXPECT_EQ(o.TermineTage, 7);
    EXPECT_TRUE(o.GeburtstagMelden);
    o.TermineTage = 14;
    o.AufStatusFormular = "Status; mit, Zeichen";
    o.AufStatusZeiten = true;
    o.ArtikelGesperrteAusblenden = true;
    o.VorgangTyp = "ANG";
    EXPECT_FALSE(SaveFormOptionen(5, o, true));  // nothing changed
    EXPECT_FALSE(QFile::exists(GetUserIniName(5)));
    o.Geaendert = true;
    EXPECT_FALSE(SaveFormOptionen(5, o, false));  // no such employee
    ASSERT_TRUE(SaveFormOptionen(5, o, true));

    const UserOptionen back = LoadFormOptionen(5, false);
    EXPECT_EQ(back.TermineTage, 14);
    EXPECT_EQ(back.AufStatusFormular, "Status; mit, Zeichen");
    EXPECT_TRUE(back.AufStatusZeiten);
    EXPECT_TRUE(back.ArtikelGesperrteAusblenden);
    // The process type is read only while processes are on; the file keeps it.
    IniFile file;
    ASSERT_TRUE(file.load(GetUserIniName(5)));
    EXPECT_EQ(file.readString("Vorgang", "Typ"), "ANG");
    EXPECT_EQ(back.KnowledgeBaseArtikel, -1);
    // Another employee on the same workstation keeps his own file.
    EXPECT_EQ(LoadFormOptionen(6, false).TermineTage, 7);
    EXPECT_NE(GetUserIniName(5), GetUserIniName(6));
    EXPECT_TRUE(GetUserIniName(5).endsWith("/User5.ini"));
}

}  // namespace
