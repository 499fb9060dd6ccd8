#include "shell/search/HelpWiki.h"

#include "platform/os/Shell.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QUrl>

using namespace vx::shell;
using vx::ui::MessageKind;

namespace {

TEST(HelpPageCode, SpecialCasesAndHighCodes) {
    HelpPageState s;
    s.offsets[1] = 7;
    struct Case {
        const char* name;
        int code;
        std::function<void(HelpPageState&)> change;
        int page;
    };
    const auto none = [](HelpPageState&) {};
    const std::vector<Case> cases = {
        {"no code", 0, none, -1},
        {"plain code", 600, none, 600},
        {"client settings closed", 2200, none, 2200},
        {"client settings on tab 3", 2200, [](auto& st) { st.clientSettingsTab = 3; }, 2203},
        {"salutations", 9510, none, 9510},
        {"couple salutations", 9510, [](auto& st) { st.paarAnrede = true; }, 9511},
        {"open items, receivables", 40100, none, 40100},
        {"open items, payables", 40100, [](auto& st) { st.openItemsMode = 'K'; }, 40110},
        {"address services closed", 80400, none, 80400},
        {"address services mode 1", 80400, [](auto& st) { st.addressServicesMode = 1; }, 80400},
        {"address services mode 2", 80400, [](auto& st) { st.addressServicesMode = 2; }, 80401},
        {"highest plain code", 99999, none, 99999},
        {"print form type added", 100600, none, 607},
        {"no offset for 2xxxxx", 200600, none, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpPageState st = s;
        c.change(st);
        EXPECT_EQ(helpPageCode(c.code, st), c.page);
    }
}

TEST(WikiPageOf, ReadsTheSortedMap) {
    const QString map = QStringLiteral(
        "Kopfzeile ohne Code\r\n"
        "\r\n"
        "00600 Extra-Felder\r\n"
        "00601\tExtra-Felder_Definition\r\n"
        "00607 Formular_Typ_7\r\n"
        "02203 Mandant_Register_3\n"
        "40100 Offene_Posten\n");
    struct Case {
        int page;
        QString name;
    };
    for (const Case& c : std::vector<Case>{{600, "Extra-Felder"},
                                           {601, "Extra-Felder_Definition"},
                                           {607, "Formular_Typ_7"},
                                           {2203, "Mandant_Register_3"},
                                           {40100, "Offene_Posten"},
                                           {602, ""},  // between two codes: the search stops
                                           {99999, ""}}) {
        EXPECT_EQ(wikiPageOf(map, c.page), c.name) << c.page;
    }
    // The stop at the first larger code: an entry after it is never reached.
    EXPECT_EQ(wikiPageOf("00700 A\n00500 B\n", 500), "");
    // A map with bare CR line ends has a line per code, not one line of them all.
    EXPECT_EQ(wikiPageOf("00600 Extra-Felder\r00601 Definitionen\r", 600), "Extra-Felder");
    EXPECT_EQ(wikiPageOf("00600 Extra-Felder\r00601 Definitionen\r", 601), "Definitionen");
}

TEST(FindHelpWikiPage, LooksUpTheActiveCodeAndReportsAMissingFileOnce) {
    vx::test::TempProgramFolder dir;
    setHelpWikiEnabled(true);
    helpCodeOffsets()[1] = 1;
    const int previous = vx::ui::exchangeHelpCode(600);

    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error,
                       "Datei " + dir.filePath("Velmarix.wiki") + " nicht gefunden!");
        EXPECT_EQ(FindHelpWikiPage(), "");
        EXPECT_EQ(FindHelpWikiPage(), "");  // silent from now on
        EXPECT_FALSE(helpWikiEnabled());
    }

    setHelpWikiEnabled(true);
    dir.writeFile("Velmarix.wiki", "00600 Extra-Felder\n00601 Definitionen\n");
    {
        vx::test::ScriptedDialogs dialogs;
        EXPECT_EQ(FindHelpWikiPage(), "/index.php/Extra-Felder");
        vx::ui::exchangeHelpCode(100600);  // print-form type 1 selected
        EXPECT_EQ(FindHelpWikiPage(), "/index.php/Definitionen");
        vx::ui::exchangeHelpCode(700);
        EXPECT_EQ(FindHelpWikiPage(), "");
        vx::ui::exchangeHelpCode(0);
        EXPECT_EQ(FindHelpWikiPage(), "");
        EXPECT_TRUE(helpWikiEnabled());
    }
    // A map cut off inside a UTF-8 character is Windows-1252: the last byte is a character too.
    dir.writeFile("Velmarix.wiki", QByteArray("00600 Men\xC3"));
    {
        vx::test::ScriptedDialogs dialogs;
        vx::ui::exchangeHelpCode(600);
        EXPECT_EQ(FindHelpWikiPage(), QString::fromUtf8("/index.php/MenÃ"));
    }
    helpCodeOffsets()[1] = 0;
    vx::ui::exchangeHelpCode(previous);
}

TEST(OnlineHilfe, SaysSoWhenNoBrowserCanBeStarted) {
    vx::test::TempProgramFolder dir;
    setHelpWikiEnabled(false);
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        vx::os::setUrlSink(opens ? +[](const QUrl&) { return true; }
                                 : +[](const QUrl&) { return false; });
        vx::test::ScriptedDialogs dialogs;
        if (!opens)
            dialogs.expect(MessageKind::Error,
                           "Die Online-Hilfe konnte nicht im Browser geöffnet werden.\nAdresse: " +
                               helpWikiBaseAddress());
        EXPECT_EQ(OnlineHilfeAufrufen(), opens);
    }
    vx::os::setUrlSink(nullptr);
    setHelpWikiEnabled(true);
}

// The key map names the global keys as the menus and the manual do: "Shift", and the help
// wiki's key in brackets.
TEST(GlobalHelpText, IsTheKeyMap) {
    const QString text = globalHelpText();
    EXPECT_TRUE(text.contains("Tastenbelegung"));
    for (const char* key : {"Globale Tastenfunktionen", "Strg+Shift+1", "Strg+Shift+Alt+A",
                            "Strg+Shift+X", "Strg+Shift+F3", "[Strg]+[F1]", "F12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
    EXPECT_FALSE(text.contains("Umschalt"));
    EXPECT_LT(text.indexOf("Strg+Shift+F3"), text.indexOf("[Strg]+[F1]"));
}

}  // namespace
