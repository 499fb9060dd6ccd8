/*
 * Finds the wiki page for the active window's help code and opens it in the browser. The help code
 * becomes a page code, which is looked up in the map file, and the name found there is appended to
 * the base address. One state object for the run holds the lookup switch, the optional provider
 * and both web addresses. A missing or unreadable map file clears the switch, after which lookups
 * return an empty text without touching the file.
 */
#include "shell/search/HelpWiki.h"

#include "core/settings/Switches.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/WebLinks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>

namespace vx::shell {

namespace {

const QString kMapFile = QStringLiteral("Velmarix.wiki");

struct HelpWikiState {
    bool enabled = true;
    HelpPageStateFn provider;
    QString wiki = QStringLiteral("https://wiki.velmarix.de");
    QString forum = QStringLiteral("https://forum.velmarix.de");
};

HelpWikiState& state() {
    static HelpWikiState s;
    return s;
}

// Tries UTF-8 first and falls back to Windows-1252 for the whole text on any decoding error. A
// lone byte 0xFC, for example, is invalid UTF-8 and becomes "ü" in the fallback.
QString decodeText(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end is an error, not a character still to come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    return cp1252.decode(bytes);
}

// The five-digit code a map line starts with; nullopt for a line without one.
std::optional<int> lineCode(const QString& line) {
    if (line.size() < 5)
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        if (line.at(i) < QLatin1Char('0') || line.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    // Leading zeros are dropped: a line starting with "02200" has the code 2200.
    return line.left(5).toInt();
}

}  // namespace

std::array<int, 10>& helpCodeOffsets() {
    static std::array<int, 10> offsets{};
    return offsets;
}

void setHelpPageStateProvider(HelpPageStateFn fn) {
    state().provider = std::move(fn);
}

HelpPageState currentHelpPageState() {
    // An installed provider replaces the defaults entirely, so the offsets of the run count only
    // if it copies them into its result.
    if (state().provider)
        return state().provider();
    HelpPageState s;
    s.paarAnrede = vx::core::switches().System.PaarAnrede;
    s.offsets = helpCodeOffsets();
    return s;
}

int helpPageCode(int helpCode, const HelpPageState& s) {
    if (helpCode < 1)
        return -1;
    // These codes depend on the state of a window or a switch; with tab 3 open, 2200 becomes 2203.
    // Without a tab it stays 2200.
    switch (helpCode) {
        case 2200:
            return 2200 + s.clientSettingsTab.value_or(0);
        case 9510:
            return s.paarAnrede ? 9511 : 9510;
        case 40100:
            return s.openItemsMode == QLatin1Char('O') ? 40100 : 40110;
        case 80400:
            return s.addressServicesMode == 2 ? 80401 : 80400;
        default:
            break;
    }
    if (helpCode <= 99999)
        return helpCode;
    // The map's lines hold five-digit codes, so these are compared as numbers like the others.
    const int n = helpCode / 100000;
    // Code 123456 gives n = 1 and, with an offset of 2 in entry 1, page 23456 + 2 = 23458. From
    // 1000000 on, n lies beyond the ten entries and the offset is 0.
    const int offset = n < int(s.offsets.size()) ? s.offsets[size_t(n)] : 0;
    return helpCode - n * 100000 + offset;
}

QString wikiPageOf(const QString& mapText, int pageCode) {
    // Lines may end in CR LF, LF or a bare CR.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = mapText.split(lineEnd);
    for (const QString& line : lines) {
        const auto code = lineCode(line);
        if (!code)
            continue;
        // Skips five digits and the separator. The first line with the code wins, and a line
        // without a name gives an empty text, just like a missing code.
        if (*code == pageCode)
            return line.mid(6).trimmed();
        // Relies on the ascending order of the file: a line placed after a higher code is not
        // found.
        if (*code > pageCode)
            break;
    }
    return {};
}

QString helpWikiMapPath() {
    return QDir(vx::os::programFolder()).filePath(kMapFile);
}

QString FindHelpWikiPage() {
    if (!state().enabled)
        return {};
    const int page = helpPageCode(vx::ui::currentHelpCode(), currentHelpPageState());
    if (page < 0)
        return {};
    const QString path = helpWikiMapPath();
    QFile file(path);
    if (!file.exists()) {
        state().enabled = false;
        vx::ui::showError(QStringLiteral("Datei ") + path + QStringLiteral(" nicht gefunden!"));
        return {};
    }
    // Cleared so that an older error number is not reported; if opening sets none, the file
    // object's own error code is shown.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int e = errno != 0 ? errno : int(file.error());
        state().enabled = false;
        // The number is filled in before the path is appended, so a "%1" within the path stays as
        // it is.
        vx::ui::showError(QStringLiteral("IO-Error %1!\n").arg(e) + path);
        return {};
    }
    const QString name = wikiPageOf(decodeText(file.readAll()), page);
    file.close();
    return name.isEmpty() ? QString() : QStringLiteral("/index.php/") + name;
}

bool OpenHelpWikiPage() {
    // Through the browser opener, which lets only web addresses pass.
    return vx::ui::browserOeffnen(helpWikiBaseAddress() + FindHelpWikiPage());
}

bool OnlineHilfeAufrufen() {
    // Built once, because the lookup may show an error box, and the message below must name the
    // address that was tried.
    const QString address = helpWikiBaseAddress() + FindHelpWikiPage();
    if (vx::ui::browserOeffnen(address))
        return true;
    vx::ui::showError(QStringLiteral("Die Online-Hilfe konnte nicht im Browser geöffnet "
                                     "werden.\nAdresse: ") +
                      address);
    return false;
}

bool helpWikiEnabled() {
    return state().enabled;
}

void setHelpWikiEnabled(bool on) {
    // Switching the lookup on again makes the next call try the map file afresh.
    state().enabled = on;
}

QString helpWikiBaseAddress() {
    return state().wiki;
}

void setHelpWikiBaseAddress(const QString& address) {
    state().wiki = address;
}

QString helpForumAddress() {
    return state().forum;
}

void setHelpForumAddress(const QString& address) {
    state().forum = address;
}

QString globalHelpText() {
    // Read from the program's Qt resources; the text is empty if it cannot be opened.
    QFile file(QStringLiteral(":/vx/search/HILFETEXT.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace vx::shell
