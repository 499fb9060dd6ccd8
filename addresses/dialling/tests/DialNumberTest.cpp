/*
 * Tests DialNumber against a line that records its calls instead of opening a device. Each case
 * sets up scripted dialogs and a fresh FakeLine, dials, and then compares the messages shown, the
 * order of the calls on the line and the bytes written. The cases cover how numbers are reduced to
 * digits, the question between phone and mobile, failures of the port, and dialling that is not
 * set up.
 */
#include "addresses/dialling/DialNumber.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::DialNumber;
using vx::shell::DialSettings;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Records what reaches the serial line.
class FakeLine final : public vx::addresses::DialLine {
public:
    bool open(const QString& device) override {
        calls << QStringLiteral("open ") + device;
        return opens;
    }
    bool setUp(int rate, bool parity, int dataBits, int stopBits) override {
        calls << QStringLiteral("setUp %1 %2 %3 %4")
                     .arg(rate)
                     .arg(parity)
                     .arg(dataBits)
                     .arg(stopBits);
        return setsUp;
    }
    // Kept apart from calls, so the tests can compare the bytes exactly and check the open, setUp
    // and close sequence separately.
    void write(const QByteArray& bytes) override { writes << bytes; }
    void close() override { calls << QStringLiteral("close"); }

    // Set to false by a test to make that step fail.
    bool opens = true, setsUp = true;
    QStringList calls;
    QList<QByteArray> writes;
};

// Port 2 is /dev/ttyS0 in kPorts, and "089" is the area code to be cut. Everything else keeps its
// default, which is where the "9600 0 8 1" and "AT&V0" expected below come from.
DialSettings settings(int port = 2) {
    DialSettings s;
    s.DialPort = port;
    s.DialSetup = true;
    s.DialPredial = QStringLiteral("089");
    return s;
}

const QList<vx::shell::DialPortEntry> kPorts{{1, QStringLiteral("/dev/ttyUSB0")},
                                             {2, QStringLiteral("/dev/ttyS0")}};

TEST(DialNumber, OnlyTheDigitsOfTheNumberReachTheModemInOneWrite) {
    // In "+49 (0)89 12345" the country code turns into 0 and the bracketed 0 stays, so the digits
    // start with 0089 and the area code is not cut. A foreign code is kept behind 00. Letters are
    // dropped, or with DialReplace turned into keypad digits, FLOWERS giving 3569377. "089" is
    // nothing but the area code, so no digits remain.
    const struct {
        const char* typed;
        bool replace;
        const char* dialled;  // nullptr: "Keine Nummer vorhanden!"
    } cases[] = {
        {"+49 89 12345", false, "12345"},
        {" 089/12345 ", false, "12345"},
        {"+49 (0)89 12345", false, "008912345"},
        {"+43 1 234", false, "00431234"},
        {"0800-FLOWERS", false, "0800"},
        {"0800-FLOWERS", true, "08003569377"},
        {"0711 123\r\nATH", false, "0711123"},
        {"089", false, nullptr},
        {"abc", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        vx::test::ScriptedDialogs dialogs;
        FakeLine line;
        DialSettings s = settings();
        s.DialReplace = c.replace;
        if (c.dialled)
            dialogs.expect(
                MessageKind::Information,
                QStringLiteral("Meier\rNummer %1 gewählt.").arg(QString::fromLatin1(c.dialled)));
        else
            dialogs.expect(MessageKind::Error, QStringLiteral("Keine Nummer vorhanden!"));
        // The country code is left at its default "49", which the "+49" cases rely on.
        DialNumber(s, QString::fromUtf8(c.typed), {}, QStringLiteral("Meier"), line, kPorts);
        dialogs.verifyAllUsed();
        if (!c.dialled) {
            // The digits are checked before the device is opened, so the line sees no call at all.
            EXPECT_TRUE(line.calls.isEmpty());
            continue;
        }
        EXPECT_EQ(line.calls, (QStringList{"open /dev/ttyS0", "setUp 9600 0 8 1", "close"}));
        // The command has to go out as a single write, from the configured texts to the line end.
        ASSERT_EQ(line.writes.size(), 1);
        EXPECT_EQ(line.writes[0], QByteArray("AT&V0") + c.dialled + "\r\n");
    }
}

TEST(DialNumber, BothNumbersAskWhichOne) {
    // Yes stands for the phone number and No for the mobile one; each is written behind "AT&V0",
    // so 01701 gives "AT&V001701".
    const struct {
        DialogResult answer;
        const char* written;  // nullptr: nothing dialled
    } cases[] = {{DialogResult::Yes, "AT&V04711\r\n"}, {DialogResult::No, "AT&V001701\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        vx::test::ScriptedDialogs dialogs;
        FakeLine line;
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Meier\rTelefon 4711\rMobil 01701"), c.answer);
        if (c.written)
            dialogs.expectMatch(MessageKind::Information,
                                QRegularExpression(QStringLiteral("gewählt")));
        DialNumber(settings(), QStringLiteral("4711"), QStringLiteral("01701"),
                   QStringLiteral("Meier"), line, kPorts);
        dialogs.verifyAllUsed();
        EXPECT_EQ(line.writes, c.written ? QList<QByteArray>{c.written} : QList<QByteArray>{});
    }
    // Only the mobile number: dialled without a question.
    vx::test::ScriptedDialogs dialogs;
    FakeLine line;
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("01701")));
    // An empty phone number makes DialNumber take the mobile one directly.
    DialNumber(settings(), {}, QStringLiteral("01701"), QStringLiteral("Meier"), line, kPorts);
    EXPECT_EQ(line.writes.size(), 1);
}

TEST(DialNumber, PortFailuresAreReportedAndTheLineClosed) {
    // How far each case gets shows in its calls. A failed open is not followed by close, a refused
    // set-up is. Port 9 has no entry in kPorts, so the line is not even opened, yet the message is
    // the same as for a failed open. Ports 5 and 6 end without a message.
    const struct {
        const char* what;
        int port;
        bool opens, setsUp;
        const char* error;  // nullptr: nothing shown
        QStringList calls;
    } cases[] = {
        {"no such device",
         1,
         false,
         true,
         "Fehler beim Öffnen der Schnittstelle!",
         {"open /dev/ttyUSB0"}},
        {"port not on this machine", 9, true, true, "Fehler beim Öffnen der Schnittstelle!", {}},
        {"set-up refused",
         2,
         true,
         false,
         "Fehler beim Initialisieren der Schnittstelle!",
         {"open /dev/ttyS0", "setUp 9600 0 8 1", "close"}},
        {"telephony service", 5, true, true, nullptr, {}},
        {"telephony service with its own name", 6, true, true, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vx::test::ScriptedDialogs dialogs;
        FakeLine line;
        line.opens = c.opens;
        line.setsUp = c.setsUp;
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        DialNumber(settings(c.port), QStringLiteral("0711 1"), {}, QStringLiteral("Meier"), line,
                   kPorts);
        dialogs.verifyAllUsed();
        EXPECT_EQ(line.calls, c.calls);
        EXPECT_TRUE(line.writes.isEmpty());
    }
}

TEST(DialNumber, NothingHappensWhileDiallingIsNotSetUp) {
    // Either condition alone is enough to stop: port 0 with set-up on, or port 2 with set-up off.
    for (auto [port, setup] : {std::pair{0, true}, {2, false}}) {
        vx::test::ScriptedDialogs dialogs;
        FakeLine line;
        DialSettings s = settings(port);
        s.DialSetup = setup;
        // Both numbers are given, so the question about which to dial would come up if the set-up
        // were not checked first.
        DialNumber(s, QStringLiteral("0711 1"), QStringLiteral("0170"), QStringLiteral("Meier"),
                   line, kPorts);
        EXPECT_TRUE(line.calls.isEmpty());
    }
}

}  // namespace
