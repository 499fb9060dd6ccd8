#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/tests/SwitchTable.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

using vx::core::IniFile;
using vx::core::switches;
using vx::test::fileBytes;
using vx::test::ScriptedDialogs;
using vx::test::sortedNames;
using vx::test::switchesOn;
using Kind = vx::ui::MessageKind;

namespace {

QByteArray fixtureBytes(const char* name) {
    return fileBytes(QStringLiteral(VX_SETTINGS_FIXTURES "/") + QLatin1String(name));
}

class SettingsModule : public ::testing::Test {
protected:
    SettingsModule() { vx::core::InitSettingDefaults(); }
    ~SettingsModule() override { vx::core::InitSettingDefaults(); }

    QString writeIni(const QByteArray& bytes) { return folder.writeFile("Velmarix.ini", bytes); }

    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(SettingsModule, StartWithTheFixtureHoldsExactlyTheSwitchesOfTheFile) {
    writeIni(fixtureBytes("Velmarix.ini"));
    // Before the file is read the start values hold.
    EXPECT_EQ(switches().System.Modus, 1);
    EXPECT_FALSE(switches().System.Verteiler);

    TDatenModulIni module;
    EXPECT_EQ(DatenModulIni(), &module);
    EXPECT_TRUE(module.ReadError().isEmpty());
    const vx::core::Switches& s = switches();
    EXPECT_EQ(s.System.Modus, 2);
    EXPECT_EQ(switchesOn(s.System),
              sortedNames({"Termine", "Lager", "MultiLager", "Vertraege", "Rabatte", "Kassenbuch",
                           "TelefonIndex", "Verteiler", "AufTypen", "Objekte"}));
    EXPECT_TRUE(s.EditionAuftrag);
    EXPECT_FALSE(s.EditionSorvanta);
    EXPECT_EQ(s.EditionName, "Velmarix");
    EXPECT_EQ(s.EditModeColor, QColor(200, 0, 0));
    EXPECT_EQ(s.System.VorwahlLand, "43");
    EXPECT_EQ(s.System.AufKalk, "12");
    EXPECT_TRUE(s.DateiAblageAktiv);
    EXPECT_FALSE(s.AufKalkAktiv);

    EXPECT_TRUE(module.System.Init);
    EXPECT_EQ(module.System.KasseDatum, QDate(2024, 6, 30));
    EXPECT_EQ(module.Drucker.Name[1], QString::fromUtf8("Laser Büro"));
    EXPECT_EQ(module.Drucker.Name[2], "Etiketten");
    EXPECT_EQ(module.Drucker.Name[3], "");
    EXPECT_EQ(module.Artikel.Staffel[1], QString::fromUtf8("Händler"));
    EXPECT_TRUE(module.Artikel.StaffelRabatt[1]);
    EXPECT_EQ(module.DateiAblage.Statisch, folder.path() + "/Ablage/");
    EXPECT_EQ(module.Belege.Ausgabe[1], 3);
    EXPECT_EQ(module.Belege.ExportPrinter, QString::fromUtf8("Laser Büro"));
    EXPECT_EQ(module.ArtIDaAend.Anzahl, 2);
    EXPECT_EQ(module.ArtIDaAend.Bez[2], "Fracht");
    EXPECT_FALSE(module.IsWow64Result);
}

TEST_F(SettingsModule, ASecondReadGivesTheSameSwitchesAndKeepsTheRunValues) {
    writeIni(fixtureBytes("Velmarix.ini"));
    TDatenModulIni module;
    module.SetVersandUPSFromCommandLine();
    module.SetAufKalkAktiv(2);
    module.NurLesen = true;
    module.ActivityLogOn = true;
    const vx::core::Switches first = switches();
    EXPECT_TRUE(first.System.VersandUPS);
    EXPECT_TRUE(first.AufKalkAktiv);

    ASSERT_TRUE(module.ReadIniSettings());
    EXPECT_TRUE(switches() == first);
    EXPECT_EQ(switchesOn(switches().System), switchesOn(first.System));
    EXPECT_TRUE(module.NurLesen);
    EXPECT_TRUE(module.ActivityLogOn);
    EXPECT_EQ(module.Drucker.Name[1], QString::fromUtf8("Laser Büro"));
}

TEST_F(SettingsModule, ReadingAChangedFileGivesWhatAFreshStartGives) {
    const QString path = writeIni(
        "[System]\r\nModus=4\r\nLeistungen=0\r\n[ArtIDaAend]\r\nAnzahl=2\r\nIDa1=1\r\nIDa2=2\r\n"
        "[DateiAblage]\r\nStatisch=/srv/ablage\r\nCheck=1\r\n");
    vx::core::Switches again;
    {
        TDatenModulIni module;
        EXPECT_EQ(switches().EditionName, "Sorvanta");
        EXPECT_TRUE(switches().System.BlockText);

        ASSERT_TRUE(IniFile::update(path, {{"System", "Modus", "1"},
                                           {"ArtIDaAend", "Anzahl", "1"},
                                           {"DateiAblage", "Statisch", ""}}));
        ASSERT_TRUE(module.ReadIniSettings());
        again = switches();
        EXPECT_EQ(again.EditionName, "Velmarix");
        EXPECT_FALSE(again.System.BlockText);
        EXPECT_EQ(module.ArtIDaAend.IDa[2], "");
        EXPECT_FALSE(module.DateiAblage.Check);
    }
    vx::core::InitSettingDefaults();
    TDatenModulIni fresh;
    EXPECT_TRUE(switches() == again);
}

TEST_F(SettingsModule, MissingAndUnreadableFile) {
    {
        TDatenModulIni module;
        EXPECT_TRUE(module.ReadError().isEmpty());
        EXPECT_EQ(switches().System.Modus, 0);
        EXPECT_EQ(switchesOn(switches().System), sortedNames(vx::test::defaultSwitchesOn()));
        // The first write creates the file.
        ASSERT_TRUE(IniFile::writeBool(TDatenModulIni::IniFileName(), "System", "Init", true));
        ASSERT_TRUE(module.ReadIniSettings());
        EXPECT_TRUE(module.System.Init);

        // A file that cannot be read changes nothing and says so.
        QFile::remove(TDatenModulIni::IniFileName());
        QDir().mkpath(TDatenModulIni::IniFileName());
        EXPECT_FALSE(module.ReadIniSettings());
        EXPECT_FALSE(module.ReadError().isEmpty());
        EXPECT_TRUE(module.System.Init);
        EXPECT_EQ(switches().System.Modus, 0);
    }
    vx::core::InitSettingDefaults();
    TDatenModulIni atStart;
    EXPECT_FALSE(atStart.ReadError().isEmpty());
    EXPECT_EQ(switches().System.Modus, 1);
    EXPECT_FALSE(atStart.System.Init);
}

TEST_F(SettingsModule, InventoryNumbers) {
    writeIni("[System]\nInventarNummer=3\n");
    TDatenModulIni module;
    struct Case {
        const char* kennung;
        const char* nummer;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {"PC", "4", 3, "PC-004"},
        {"PC", "12345", 3, "PC-12345"},
        {"PC", "", 3, ""},
        {"", "4", 3, ""},
        {"X", "7", 5, "X-00007"},
        {"X", "7", 0, "X-7"},
        // Digits set past the reader stay within what the configuration offers.
        {"PC", "4", 1500000000, "PC-00000004"},
        {"PC", "4", -2, "PC-4"},
    };
    for (const Case& c : cases) {
        module.System.InventarNummer = c.digits;
        EXPECT_EQ(module.BuildInventarNummer(c.kennung, c.nummer), c.expected)
            << c.kennung << "/" << c.nummer;
    }
}

TEST_F(SettingsModule, PromotionalPricesForTheShopExport) {
    writeIni("[WebShop]\nPseudoAktion=1\n");
    TDatenModulIni module;
    const QDateTime exportDay(QDate(2024, 5, 10), QTime(0, 0));
    module.ShopExportDate = exportDay;
    const QDateTime before = exportDay.addDays(-1);
    const QDateTime after = exportDay.addDays(1);
    struct Case {
        const char* name;
        std::optional<double> price;
        QDateTime von;
        QDateTime bis;
        bool expected;
    };
    const Case cases[] = {
        {"no price", std::nullopt, {}, {}, false},
        {"price 0 without dates", 0.0, {}, {}, true},
        {"just below the limit", -0.0005, {}, {}, true},
        {"negative", -0.002, {}, {}, false},
        {"starts later", 5.0, after, {}, false},
        {"started", 5.0, before, after, true},
        {"ends on the export day", 5.0, before, exportDay, true},
        {"ended", 5.0, {}, before, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(module.IsAktionsPreisValid({c.price, c.von, c.bis}), c.expected) << c.name;
    module.WebShop.PseudoAktion = false;
    EXPECT_FALSE(module.IsAktionsPreisValid({5.0, {}, {}}));
}

TEST_F(SettingsModule, OrderCalculationPerClient) {
    writeIni("[System]\nAufKalk=12\n");
    TDatenModulIni module;
    for (const auto& [client, expected] :
         {std::pair{1, true}, {2, true}, {12, true}, {3, false}, {21, false}}) {
        module.SetAufKalkAktiv(client);
        EXPECT_EQ(switches().AufKalkAktiv, expected) << client;
    }
}

TEST_F(SettingsModule, TheTitleNamesTheEdition) {
    writeIni("[System]\nModus=4\nLeistungen=0\n");
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("2.05.42");
    TDatenModulIni module;
    AppendEditionToTitle();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "2.05.42 Sorvanta");
    QGuiApplication::setApplicationDisplayName(before);
}

}  // namespace
