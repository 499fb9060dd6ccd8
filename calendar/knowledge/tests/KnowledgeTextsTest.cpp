/*
 * Pins the text rules of the knowledge base without a database: splitting a keyword line,
 * proposing one from a headline, composing the source text and keeping the source list. The first
 * three compare plain inputs with outputs. The last works on an options file in a temporary folder
 * and reads the raw lines back, so the numbering of the keys is checked as well as the list
 * loaded.
 */
#include "calendar/knowledge/KnowledgeSources.h"
#include "calendar/knowledge/KnowledgeTexts.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::calendar::knowledge;

namespace {

TEST(KnowledgeTextsTest, AKeywordLineGivesItsWordsInOrder) {
    struct Case {
        const char* line;
        QStringList words;
    };
    // Only blanks separate words and runs of them give no empty word; comma and tab stay inside a
    // word. Words are cut to 20 characters, and repeated ones are kept.
    const Case cases[] = {
        {"  Netz  Router Netz ", {"Netz", "Router", "Netz"}},
        {"Drucker,Treiber\tneu", {"Drucker,Treiber\tneu"}},
        {"", {}},
        {"     ", {}},
        {"Donaudampfschifffahrtsgesellschaft x", {"Donaudampfschifffahr", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchlagwortWoerter(QString::fromUtf8(c.line)), c.words) << c.line;
}

TEST(KnowledgeTextsTest, TheHeadlineProposesTheKeywordLine) {
    struct Case {
        const char* headline;
        const char* line;
    };
    // Punctuation is dropped, not turned into a blank, so "Router/Switch" becomes one word. A
    // double blank shrinks to one, but a single leading blank stays.
    const Case cases[] = {
        {"Router/Switch: Konfiguration, Teil-1", "RouterSwitch Konfiguration Teil1"},
        {"E-Mail \"Anhang\";  groß", "EMail Anhang groß"},
        {" vorn", " vorn"},
        {"-/-", ""},
        {"Ende:", "Ende"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchlagwortVorschlag(QString::fromUtf8(c.headline)), QString::fromUtf8(c.line))
            << c.headline;
}

TEST(KnowledgeTextsTest, TheSourceTextNamesIssueAndPageWhenThere) {
    const QVariant none;
    EXPECT_EQ(QuelleText(QStringLiteral("CT"), QStringLiteral("12/05"), 112, true),
              QStringLiteral("CT - 12/05 S.112"));
    // With the last argument false the page is left out although a number is given.
    EXPECT_EQ(QuelleText(QStringLiteral("CT"), QStringLiteral("12/05"), 112, false),
              QStringLiteral("CT - 12/05"));
    EXPECT_EQ(QuelleText(QStringLiteral("CT"), none, none, true), QStringLiteral("CT"));
    // Without a source the separator still precedes the issue.
    EXPECT_EQ(QuelleText(none, QStringLiteral("12/05"), none, true), QStringLiteral(" - 12/05"));
}

TEST(KnowledgeTextsTest, TheSourceListSkipsPlaceholdersAndRewritesItsKeys) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KnowledgeBase.ini"));
    const auto write = [&ini](const QByteArray& text) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    const auto keys = [&ini] {
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    // The list comes back sorted, not in key order. The "-" of key 1 is left out, and so is key 4,
    // which follows the gap at key 3.
    write("[Quellen]\r\n0=PC\r\n1=-\r\n2=CT\r\n4=XX\r\n");
    EXPECT_EQ(QuellenLaden(ini), (QStringList{"CT", "PC"}));
    // A new source: the list sorted into the keys from "0" on.
    EXPECT_TRUE(QuelleAufnehmen(ini, QStringLiteral("ix")));
    EXPECT_FALSE(QuelleAufnehmen(ini, QStringLiteral("CT")));
    EXPECT_EQ(QuellenLaden(ini), (QStringList{"CT", "ix", "PC"}));
    // Removing the last of three: keys 0 and 1 rewritten, key 2 deleted.
    write("[Quellen]\r\n0=A\r\n1=B\r\n2=C\r\n");
    EXPECT_EQ(QuelleEntfernen(ini, QStringLiteral("C")), QuelleEntfernt::Entfernt);
    EXPECT_EQ(keys(), (QStringList{"[Quellen]", "0=A", "1=B"}));
    EXPECT_EQ(QuelleEntfernen(ini, QStringLiteral("Z")), QuelleEntfernt::NichtInListe);
    // Removing the first source moves B from key 1 to key 0, so the keys stay without gaps.
    EXPECT_EQ(QuelleEntfernen(ini, QStringLiteral("A")), QuelleEntfernt::Entfernt);
    EXPECT_EQ(keys(), (QStringList{"[Quellen]", "0=B"}));
}

}  // namespace
