#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vx::shell {

// Offsets added to the page code of help codes above 99999: entry n serves the codes
// n × 100000 … n × 100000 + 99999. Entry 1 follows the type of the print form selected in the
// print-form list; the others stay 0.
std::array<int, 10>& helpCodeOffsets();

// The state of other windows that some help codes depend on.
struct HelpPageState {
    std::optional<int> clientSettingsTab;  // tab of the client settings form when it exists
    bool paarAnrede = false;
    QChar openItemsMode = QLatin1Char('O');  // "O" receivables
    std::optional<int> addressServicesMode;  // mode of the address services dialog when it exists
    std::array<int, 10> offsets{};
};

// Fills the state when a lookup runs; the program installs one that asks its windows. Without
// one the switches and offsets of the run are used.
using HelpPageStateFn = std::function<HelpPageState()>;
void setHelpPageStateProvider(HelpPageStateFn fn);
HelpPageState currentHelpPageState();

// The page code of a help code; negative when the code has none (below 1).
int helpPageCode(int helpCode, const HelpPageState& state);

// The wiki page of a page code from the lines of the page-map file (five-digit code, one
// separator, page name; sorted by code). Empty when no line has the code.
QString wikiPageOf(const QString& mapText, int pageCode);

// The page-map file in the program folder.
QString helpWikiMapPath();

// "/index.php/" + the page of the active window's help code, or an empty text (lookup off, no
// help code, no entry). A file error is shown once and switches the lookup off for the run.
QString FindHelpWikiPage();
// Opens the wiki's base address followed by FindHelpWikiPage in the browser.
bool OpenHelpWikiPage();
// The same for the user's Online-Hilfe commands: when no browser could be started the user is
// told so, with the address to open by hand.
bool OnlineHilfeAufrufen();

// Whether the lookup is on (true at start); tests switch it back on.
bool helpWikiEnabled();
void setHelpWikiEnabled(bool on);

// The wiki's and the forum's web addresses.
QString helpWikiBaseAddress();
void setHelpWikiBaseAddress(const QString& address);
QString helpForumAddress();
void setHelpForumAddress(const QString& address);

// The key map shown by the global help (formatted text).
QString globalHelpText();

}  // namespace vx::shell
