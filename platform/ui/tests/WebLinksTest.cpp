/*
 * Checks how texts become links and calls: web and mail addresses, map templates, words picked
 * from a memo, and phone numbers. Pure conversions run through tables of cases in which an empty
 * expectation means refusal. Tests that would open something use a fixture that diverts the URLs
 * into a list, while message boxes are answered from a script and dialling goes to a fake that
 * records it.
 */
#include "platform/os/Shell.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/MapLinks.h"
#include "platform/ui/MemoLinks.h"
#include "platform/ui/WebLinks.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

using namespace vx::ui;
using vx::test::ScriptedDialogs;

namespace {

// The list lives outside the fixture because the sink captures nothing; it therefore outlasts each
// test and has to be cleared in SetUp.
QList<QUrl>& opened() {
    static QList<QUrl> urls;
    return urls;
}

// Catches everything handed to the desktop.
class UrlSinkFixture : public testing::Test {
protected:
    void SetUp() override {
        opened().clear();
        vx::os::setUrlSink([](const QUrl& u) {
            opened() << u;
            return true;
        });
    }
    void TearDown() override { vx::os::setUrlSink(nullptr); }
};

}  // namespace

TEST(BrowserUrl, PrefixesAddressesWithoutSchemeAndRefusesOtherSchemes) {
    struct Case {
        QString input;
        QString url;  // empty: refused
    };
    // Only the host is put in lower case; path and query keep their spelling. In
    // "firma.de:8080/shop" the part before the colon is a host with a port and must not be taken
    // for a scheme.
    const std::vector<Case> cases = {
        {"www.x.de", "http://www.x.de"},
        {"WWW.X.DE/a?b=1", "http://www.x.de/a?b=1"},
        {"firma.de", "http://firma.de"},
        {"https://firma.de/x", "https://firma.de/x"},
        {"HTTP://firma.de", "http://firma.de"},
        {"firma.de:8080/shop", "http://firma.de:8080/shop"},
        // a "www" name that looks like a program stays a web address
        {"www.x.exe", "http://www.x.exe"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://x", ""},
        {"mailto:a@b.de", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const QUrl url = browserUrl(c.input);
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), c.url);
    }
}

TEST(MailUrl, HeadersAreEncodedAndHostileAddressesRefused) {
    struct Case {
        QString address, subject, body;
        QByteArray encoded;  // empty: refused
    };
    // A "?", "&", "#" or blank in the address is refused, as it could add headers or cut the link
    // short. In subject and body the same characters are encoded instead: "a&b" becomes "a%26b",
    // and "ß" its two UTF-8 bytes, %C3%9F.
    const std::vector<Case> cases = {
        {"a@b.de", "", "", "mailto:a@b.de"},
        {"a@b.de", "Hallo", "", "mailto:a@b.de?subject=Hallo"},
        {"a@b.de", "", "Text", "mailto:a@b.de?body=Text"},
        // the second header joins with an ampersand
        {"a@b.de", "Re", "Gruß", "mailto:a@b.de?subject=Re&body=Gru%C3%9F"},
        // delimiters in texts stay inside their header
        {"a@b.de", "a&b=c#d", "x?bcc=e@f.de",
         "mailto:a@b.de?subject=a%26b%3Dc%23d&body=x%3Fbcc%3De%40f.de"},
        {"a@b.de?bcc=c", "", "", ""},
        {"a@b.de&cc=c", "", "", ""},
        {"a@b.de#x", "", "", ""},
        {"a b@c.de", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const QUrl url = mailUrl(c.address, c.subject, c.body);
        // The encoded bytes are compared because toString may decode some escapes and hide a
        // difference.
        EXPECT_EQ(url.isValid() ? url.toEncoded() : QByteArray(), c.encoded);
    }
}

TEST_F(UrlSinkFixture, OpeningHandsOnlyCheckedLinksToTheDesktop) {
    EXPECT_TRUE(browserOeffnen("www.velmarix.de"));
    EXPECT_FALSE(browserOeffnen("file:///bin/sh"));
    EXPECT_TRUE(emailSchreiben("a@b.de", "x"));
    EXPECT_FALSE(emailSchreiben("a@b.de?bcc=c"));
    // Refused links never reach the sink, so four calls leave two entries.
    ASSERT_EQ(opened().size(), 2);
    EXPECT_EQ(opened()[0].toString(), "http://www.velmarix.de");
    EXPECT_EQ(opened()[1].scheme(), "mailto");
}

TEST(PosAb, FindsAtOrAfterTheStart) {
    // Positions count from 1 and 0 means not found. In "abcb" a search from 3 skips the b at 2 and
    // finds the one at 4; a start beyond the end finds nothing.
    EXPECT_EQ(posAb("b", "abcb", 1), 2);
    EXPECT_EQ(posAb("b", "abcb", 3), 4);
    EXPECT_EQ(posAb("x", "abcb", 1), 0);
    EXPECT_EQ(posAb("b", "abcb", 5), 0);
}

TEST(ShellTexts, KnownCodesAndEmptyOtherwise) {
    EXPECT_EQ(shellExecuteFehlerText(2), "The specified file was not found");
    EXPECT_EQ(shellExecuteFehlerText(62), "LOG-Datei für Ergebnis fehlt");
    EXPECT_EQ(shellExecuteFehlerText(33), "");
}

TEST(MapTemplate, FillsAddressesAndFieldsEncoded) {
    MapSettings s;
    // The replacements stand in the order ä, Ä, ö, Ö, ü, Ü, ß.
    s.umlauts = {"ae", "Ae", "oe", "Oe", "ue", "Ue", "ss"};
    const MapAddress client{"Marktplatz 1", "10115", "Berlin"};
    const MapAddress target{"Hauptstraße 5&6#", "80331", "München"};
    const auto field = [](const QString& name) {
        return name == "Name1" ? QString("Müller & Söhne") : QString();
    };
    // Umlauts are spelled out in the addresses only: München turns into Muenchen, while the field
    // value Müller keeps its ü in percent encoding. Address parts are joined by "+", blanks within
    // a part become %20, and a field without a value leaves "u=" empty.
    EXPECT_EQ(fillMapTemplate("https://maps.example/?from=##S##&to=##Z##&n=##Name1##&u=##Bank##", s,
                              client, target, field),
              "https://maps.example/?from=Marktplatz%201+10115+Berlin"
              "&to=Hauptstrasse%205%266%23+80331+Muenchen&n=M%C3%BCller%20%26%20S%C3%B6hne&u=");
    // a value that looks like a placeholder is not expanded again
    const auto sneaky = [](const QString&) { return QString("##S##"); };
    EXPECT_EQ(fillMapTemplate("x=##Ort2##", s, client, target, sneaky), "x=%23%23S%23%23");
    // without street the address starts with the postcode; empty umlaut texts keep the letter
    MapSettings plain;
    EXPECT_EQ(mapAddressText({"", "1", "Köln"}, plain), "1+K%C3%B6ln");
    QString text = "Äß";
    mapUmlauteErsetzen(text, s);
    EXPECT_EQ(text, "Aess");
}

TEST_F(UrlSinkFixture, MapMenuAsksOnlyWhenMapAndRouteAreBothSet) {
    MapSettings s;
    s.route = "https://r.example/##S##/##Z##";
    const MapAddress client{"", "1", "A"};
    const MapAddress target{"Weg 2", "3", "B"};
    int asked = 0;
    const MapChooser chooser = [&](const QString& headline, bool search) {
        ++asked;
        EXPECT_EQ(headline, "Weg 2, 3 B");
        EXPECT_FALSE(search);
        return std::optional<MapChoice>(MapChoice::Map);
    };
    // With only a route set there is nothing to choose, so the route opens without a question. The
    // client has no street, which shortens its address to "1+A".
    EXPECT_TRUE(karteRouteMenu(s, client, target, {}, chooser));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0].toString(QUrl::FullyEncoded), "https://r.example/1+A/Weg%202+3+B");

    // With the map link set too, the chooser is asked, and its answer Map opens this link instead
    // of the route.
    s.link = "https://m.example/##Z##";
    EXPECT_TRUE(karteRouteMenu(s, client, target, {}, chooser));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened().last().host(), "m.example");

    const MapChooser cancel = [](const QString&, bool) { return std::optional<MapChoice>(); };
    EXPECT_FALSE(karteRouteMenu(s, client, target, {}, cancel));
    EXPECT_FALSE(karteRouteMenu(MapSettings{}, client, target, {}, chooser));
    // Neither the cancelled choice nor the settings without any link opened anything.
    EXPECT_EQ(opened().size(), 2);
}

TEST(MemoWords, SelectionsWidenToWholeWords) {
    struct Case {
        QString text;
        int from, to;
        QString word;  // empty: nothing
    };
    const std::vector<Case> cases = {
        {"Mail an info@firma.de. Danke", 10, 12, "info@firma.de."},
        {"abc def", 1, 1, ""},
        {"abc def", 5, 6, "def"},
        {"abc def  ", 4, 9, "def"},
        {"eins\r\nzwei drei", 7, 8, "zwei"},
        {"www.x.de", 0, 8, "www.x.de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto span = widenToWords(c.text, c.from, c.to);
        EXPECT_EQ(span ? c.text.mid(span->start, span->end - span->start) : QString(), c.word);
    }
}

TEST_F(UrlSinkFixture, MemoLinkOffersMailWithoutTheTrailingStop) {
    ScriptedDialogs dialogs;
    // Ok stands for the third button, which offers mail here; Yes is the clipboard and No the
    // browser.
    dialogs.expect(MessageKind::Confirmation, "Markierter Text:\ninfo@firma.de.", DialogResult::Ok);
    QPlainTextEdit memo("Mail an info@firma.de. Danke");
    QTextCursor c = memo.textCursor();
    c.setPosition(10);
    c.setPosition(12, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    EXPECT_EQ(memoLinkMenu(&memo), MemoLinkResult::Mail);
    // The memo's selection is widened with the full stop included; only the link leaves it out.
    EXPECT_EQ(memo.textCursor().selectedText(), "info@firma.de.");
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0].toString(), "mailto:info@firma.de");
    EXPECT_EQ(
        dialogs.transcript().at(0).buttonTexts,
        (QStringList{"in &Zwischenablage kopieren", "im &Browser öffnen", "e&Mail schreiben", ""}));
}

TEST_F(UrlSinkFixture, MemoLinkChoicesAndKnowledgeBaseLinks) {
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, "Markierter Text:\nwww.x.de.", DialogResult::No);
        EXPECT_EQ(memoLinkForWord("www.x.de."), MemoLinkResult::Browser);
        EXPECT_EQ(opened().last().toString(), "http://www.x.de");
        EXPECT_EQ(dialogs.transcript().at(0).buttonTexts.at(2), "Nummer &wählen");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, "Markierter Text:\n0711.", DialogResult::Yes);
        // The clipboard gets the text as marked, with its stop, unlike the browser link above.
        EXPECT_EQ(memoLinkForWord("0711."), MemoLinkResult::Clipboard);
        EXPECT_EQ(QApplication::clipboard()->text(), "0711.");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error, "Ungültiger KnowledgeBase-Link!\n{KBx1}");
        EXPECT_EQ(memoLinkForWord("{KBx1}"), MemoLinkResult::Nothing);
    }
    int shownId = 0;
    setKnowledgeBaseLinkHandler([&](int id) { shownId = id; });
    EXPECT_EQ(memoLinkForWord("{KB42}"), MemoLinkResult::KnowledgeBase);
    EXPECT_EQ(memoLinkForWord("{KB0}"), MemoLinkResult::Nothing);
    // The handler refers to a local variable, so it is taken out before the test ends.
    setKnowledgeBaseLinkHandler({});
    // Still 42: {KB0} did not reach the handler.
    EXPECT_EQ(shownId, 42);
}

namespace {
class FakeDialler final : public Dialler {
public:
    bool confirmed = true;
    bool checkPasses = true;
    // Index into the offered entries, counted from 0.
    std::optional<int> choice;
    QStringList dialled;
    int checks = 0;
    int choices = 0;
    bool workstationConfirmed() const override { return confirmed; }
    bool checkWorkstation() override {
        ++checks;
        return checkPasses;
    }
    void dial(const QString& number, const QString& name) override {
        dialled << number + "/" + name;
    }
    std::optional<int> choose(const QString&, const QList<PhoneEntry>& entries) override {
        ++choices;
        EXPECT_FALSE(entries.isEmpty());
        return choice;
    }
};
}  // namespace

TEST(Dialling, OneNumberIsDialledAtOnceOthersAreOffered) {
    FakeDialler d;
    // The dialler is a local object installed by address, so it must be uninstalled before it goes
    // out of scope.
    installDialler(&d);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, "Keine Rufnummer hinterlegt.");
        // A blank number counts as none, just like an empty one.
        EXPECT_FALSE(telefonwahlDialog(" Meier", {{"Meier", " ", 1}, {"Meier", "", 3}}));
    }
    EXPECT_TRUE(telefonwahlDialog(" Meier", {{"Meier", "0711", 1}, {"Meier", "", 3}}));
    EXPECT_EQ(d.dialled, QStringList{"0711/Meier"});
    EXPECT_EQ(d.choices, 0);

    d.choice = 1;
    // Two usable numbers bring up the choice; index 1 dials the second entry under that entry's
    // own name.
    EXPECT_TRUE(telefonwahlDialog(" Meier", {{"Meier", "0711", 1}, {"Frau Meier", "0170", 3}}));
    EXPECT_EQ(d.dialled.last(), "0170/Frau Meier");

    // not yet confirmed: even one number goes through the choice, then the check
    d.confirmed = false;
    d.checkPasses = false;
    d.choice = 0;
    EXPECT_FALSE(telefonwahlDialog(" Meier", {{"Meier", "0711", 1}}));
    // One choice came from the two-number call and one from this call. The single check shows that
    // the confirmed calls did without it, and as it failed, the dialled list stays at two.
    EXPECT_EQ(d.choices, 2);
    EXPECT_EQ(d.checks, 1);
    EXPECT_EQ(d.dialled.size(), 2);
    installDialler(nullptr);
}
