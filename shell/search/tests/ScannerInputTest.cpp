#include "shell/search/ScannerInput.h"

#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using vx::shell::ScannerInput;
using vx::shell::ScanResult;
using vx::shell::ScanSettings;
using vx::ui::MessageKind;

namespace {

ScanSettings framed(bool zeitGlobal = false, bool inventar = false) {
    ScanSettings s;
    s.header = QStringLiteral("~");
    s.terminator = QStringLiteral("\r");
    s.zeitGlobal = zeitGlobal;
    s.inventar = inventar;
    s.activeMandantID = 2;
    return s;
}

struct Case {
    const char* name;
    ScanSettings settings;
    QString keys;
    // One letter per key: O ordinary, S swallowed, C complete, R refused.
    const char* steps;
    int kind;
    QString text;
    QString error;  // the error box shown, if any
};

QString run(ScannerInput& scanner, const QString& keys, ScanResult& result) {
    QString steps;
    for (QChar c : keys) {
        switch (scanner.key(c, result)) {
            case ScannerInput::Step::Ordinary:
                steps += QLatin1Char('O');
                break;
            case ScannerInput::Step::Swallowed:
                steps += QLatin1Char('S');
                break;
            case ScannerInput::Step::Complete:
                steps += QLatin1Char('C');
                break;
            case ScannerInput::Step::Refused:
                steps += QLatin1Char('R');
                break;
            case ScannerInput::Step::HandedBack:
                steps += QLatin1Char('H');
                break;
        }
    }
    return steps;
}

TEST(ScannerInput, KeySequences) {
    ScanSettings noHeader = framed();
    noHeader.header.clear();
    ScanSettings noEnd = framed();
    noEnd.terminator.clear();
    ScanSettings twoChar = framed();
    twoChar.header = QStringLiteral("AB");
    twoChar.terminator = QStringLiteral("\r\n");
    ScanSettings ownMarker = framed();
    ownMarker.marker = QLatin1Char('*');

    const std::vector<Case> cases = {
        {"no prefix: never a scan", noHeader, "~#2X\r", "OOOOO", 0, "", ""},
        {"no end text: never a scan", noEnd, "~#2X\r", "OOOOO", 0, "", ""},
        {"article with marker", framed(), "~#2ART-1\r", "SSSSSSSSC", 20, "ART-1", ""},
        {"caret after the marker is dropped", framed(), "~#^2ART\r", "SSSSSSSC", 20, "ART", ""},
        {"no marker: kind 100, whole code", framed(), "~12345\r", "SSSSSSC", 100, "12345", ""},
        {"short marker code counts as unmarked", framed(), "~#2\r", "SSSC", 100, "#2", ""},
        {"address", framed(), "~#17\r", "SSSSC", 10, "7", ""},
        {"document", framed(), "~#3A17\r", "SSSSSSC", 30, "A17", ""},
        {"open item", framed(), "~#477\r", "SSSSSC", 40, "77", ""},
        {"project", framed(), "~#55\r", "SSSSC", 54, "5", ""},
        {"cost centre", framed(), "~#61\r", "SSSSC", 6, "1", ""},
        {"employee", framed(), "~#83\r", "SSSSC", 8, "3", ""},
        {"document position", framed(), "~#91P2\r", "SSSSSSC", 31, "1P2", ""},
        {"inventory with the switch", framed(false, true), "~#IX1\r", "SSSSSC", 110, "X1", ""},
        {"inventory without the switch", framed(), "~#IX1\r", "SSSSSC", 0, "X1", ""},
        {"unknown type character", framed(), "~#7X\r", "SSSSC", 0, "X", ""},
        {"own marker character", ownMarker, "~*2A\r", "SSSSC", 20, "A", ""},
        {"# is no marker when the client has another", ownMarker, "~#2A\r", "SSSSC", 100, "#2A",
         ""},
        {"key before the prefix goes on", framed(), "x~#2A\r", "OSSSSC", 20, "A", ""},
        {"broken prefix lets the key through", twoChar, "AXAB#2Q\r\n", "SOSSSSSSC", 20, "Q", ""},
        {"client digit of the active client", framed(true), "~#32A5\r", "SSSSSSC", 30, "A5", ""},
        {"client digit on a position", framed(true), "~#921P1\r", "SSSSSSSC", 31, "1P1", ""},
        {"client digit 0", framed(true), "~#30A5\r", "SSSSSSR", 30, "A5",
         "Mandantennummer in Scan fehlt!"},
        {"client digit missing", framed(true), "~#3A5\r", "SSSSSR", 30, "5",
         "Mandantennummer in Scan fehlt!"},
        {"another client's document", framed(true), "~#33A5\r", "SSSSSSR", 0, "",
         "Dieser Beleg gehört zu einem anderen Mandanten!"},
        {"client digit only for documents", framed(true), "~#232\r", "SSSSSC", 20, "32", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::ScriptedDialogs dialogs;
        if (!c.error.isEmpty())
            dialogs.expect(MessageKind::Error, c.error);
        ScannerInput scanner;
        scanner.reset(c.settings);
        ScanResult result;
        EXPECT_EQ(run(scanner, c.keys, result), QString::fromLatin1(c.steps));
        EXPECT_EQ(result.ScanKind, c.kind);
        EXPECT_EQ(result.ScanText, c.text);
        EXPECT_TRUE(scanner.buffer().isEmpty());
    }
}

// After the prefix no more is taken than the longest code with its end: a longer run (5 MB
// pasted or typed after a prefix character) comes back whole, the prefix first, and the keys
// after it go on as typed.
TEST(ScannerInput, ARunLongerThanAnyCodeIsHandedBack) {
    for (const QString& terminator : {QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        ScanSettings settings = framed();
        settings.header = QStringLiteral("~!");
        settings.terminator = terminator;
        ScannerInput scanner;
        scanner.reset(settings);
        const QString run = settings.header + QString(5 * 1024 * 1024, QLatin1Char('x'));
        QString typed;
        qsizetype swallowed = 0, handedBack = 0;
        ScanResult result;
        for (const QChar c : run) {
            switch (scanner.key(c, result)) {
                case ScannerInput::Step::Ordinary:
                    typed += c;
                    break;
                case ScannerInput::Step::Swallowed:
                    ++swallowed;
                    break;
                case ScannerInput::Step::HandedBack:
                    ++handedBack;
                    typed += scanner.handedBack();
                    break;
                default:
                    ADD_FAILURE() << "a code read";
            }
        }
        EXPECT_EQ(handedBack, 1);
        EXPECT_EQ(swallowed,
                  settings.header.size() + ScannerInput::kLongestCode + terminator.size() - 1);
        EXPECT_EQ(typed, run);
        EXPECT_TRUE(scanner.buffer().isEmpty());

        // The longest code itself is still read.
        const QString longest(ScannerInput::kLongestCode, QLatin1Char('7'));
        QString steps;
        const QString scan = settings.header + longest + terminator;
        for (const QChar c : scan)
            steps += scanner.key(c, result) == ScannerInput::Step::Complete ? 'C' : '.';
        EXPECT_TRUE(steps.endsWith('C'));
        EXPECT_EQ(result.ScanText, longest);
    }
}

// A scanner types its keys close together: after a longer pause the keys taken come back as
// typed, and the key after the pause starts afresh (a new prefix, or typed with the rest).
TEST(ScannerInput, APauseLongerThanAScannerMakesHandsTheKeysBack) {
    const struct {
        const char* name;
        const char* keys;
        int pauseVor;  // index of the key after a pause of 300 ms (the others 5 ms apart)
        const char* steps;
        const char* handedBack;  // what the last handing back gave
        int kind;
    } cases[] = {
        {"a scanner's pace", "~#2A\r", -1, "SSSSC", "", 20},
        {"a pause inside the code", "~#2A\r", 3, "SSSHO", "~#2A", 0},
        {"a pause before a new scan", "~#2~#2B\r", 3, "SSSHSSSC", "~#2", 20},
        {"just a prefix, then typing", "~ab", 1, "SHO", "~a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerInput scanner;
        scanner.reset(framed());
        ScanResult result;
        QString steps;
        qint64 time = 1000;
        const QString keys = QString::fromLatin1(c.keys);
        for (int i = 0; i < keys.size(); ++i) {
            time += i == c.pauseVor ? 300 : 5;
            const ScannerInput::Step s = scanner.key(keys.at(i), result, time);
            steps += s == ScannerInput::Step::Ordinary     ? 'O'
                     : s == ScannerInput::Step::Swallowed  ? 'S'
                     : s == ScannerInput::Step::Complete   ? 'C'
                     : s == ScannerInput::Step::HandedBack ? 'H'
                                                           : 'R';
        }
        EXPECT_EQ(steps, QString::fromLatin1(c.steps));
        EXPECT_EQ(scanner.handedBack(), QString::fromLatin1(c.handedBack));
        EXPECT_EQ(result.ScanKind, c.kind);
    }
}

TEST(ScannerInput, ClientOfTheScanAndNextScanAfterARefusal) {
    vx::test::ScriptedDialogs dialogs;
    ScannerInput scanner;
    scanner.reset(framed(true));
    ScanResult result;
    EXPECT_EQ(scanner.scanMandantID(), 2);

    dialogs.expect(MessageKind::Error, "Dieser Beleg gehört zu einem anderen Mandanten!");
    run(scanner, "~#35A9\r", result);
    EXPECT_EQ(scanner.scanMandantID(), 5);

    // The dialog stays open; the next scan starts from an empty buffer.
    EXPECT_EQ(run(scanner, "~#22ART\r", result), "SSSSSSSC");
    EXPECT_EQ(result.ScanKind, 20);
    EXPECT_EQ(result.ScanText, "2ART");
    EXPECT_EQ(scanner.scanMandantID(), 2);
}

}  // namespace
