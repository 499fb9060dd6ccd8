/*
 * Checks what the installed language rules do to records when they are appended and posted,
 * without any window. Article texts take their keys from the current article, while translations
 * take theirs from the SprachText fields, which must be set before the append. The parameterised
 * cases cover the offer to copy the source text into a new translation.
 */
#include "articles/languages/tests/LanguageFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/lists/LanguageTexts.h"

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class LanguageRulesTest : public vx::test::LanguageFixture {};

// Appending alone fills the client, the table number 20, the article key and the entry date; the
// grid text is checked after the post.
TEST_F(LanguageRulesTest, ANewArticleTextBelongsToTheClientAndTheCurrentArticle) {
    ASSERT_TRUE(texte().isOpen());
    texte().append();
    EXPECT_EQ(value(texte(), "MandantID").toInt(), vx::shell::sprachMandantID(20));
    EXPECT_EQ(value(texte(), "Table").toInt(), 20);
    EXPECT_EQ(value(texte(), "IDa").toString(), u"4711");
    EXPECT_FALSE(value(texte(), "ErfasstDatum").isNull());
    texte().fieldByName(QStringLiteral("SpracheIDa")).setValue(QStringLiteral("EN"));
    texte().fieldByName(QStringLiteral("Sprachtext")).setValue(QStringLiteral("Screw\r\nzinc"));
    texte().post();
    // The line break \r\n becomes a single space, so the text fits on one grid row.
    EXPECT_EQ(value(texte(), "SprachtextGrid").toString(), u"Screw zinc");
    EXPECT_EQ(texte().fieldByName(QStringLiteral("MengenEinheitIDa")).displayLabel(), u"ME");
}

// No SprachTextTable is set here, so the append reports the error, throws Aborted and leaves the
// dataset in Browse with no half-made row.
TEST_F(LanguageRulesTest, ATranslationWithoutItsKindIsRefused) {
    dialogs.expect(MessageKind::Error, QStringLiteral("Sprachcode nicht initialisiert!"));
    EXPECT_THROW(sprachen().append(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    EXPECT_EQ(sprachen().state(), vx::db::State::Browse);
}

// One answer to the copy question and the text the new translation should then hold.
struct TemplateCase {
    const char* name;
    const char* vorlage;
    DialogResult answer;  // None: no question
    const char* text;
};

class TranslationTemplateTest : public LanguageRulesTest,
                                public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TranslationTemplateTest, TheTextBlocksOwnTextIsOfferedForTranslation) {
    const TemplateCase& c = GetParam();
    rules->SprachTextTable = 251;
    rules->SprachTextIDa = QStringLiteral("AGB");
    rules->SprachTextVorlage = QString::fromUtf8(c.vorlage);
    // With an empty template no question is queued, as there is nothing to offer.
    if (c.answer != DialogResult::None)
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Bezeichnung zum Übersetzen übernehmen?"), c.answer);
    sprachen().append();
    dialogs.verifyAllUsed();
    EXPECT_EQ(value(sprachen(), "MandantID").toInt(), 0);
    EXPECT_EQ(value(sprachen(), "Table").toInt(), 251);
    EXPECT_EQ(value(sprachen(), "IDa").toString(), u"AGB");
    EXPECT_EQ(value(sprachen(), "Sprachtext").toString(), QString::fromUtf8(c.text));
    sprachen().cancel();
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationTemplateTest,
    ::testing::Values(TemplateCase{"Yes", "Lieferbedingungen", DialogResult::Yes,
                                   "Lieferbedingungen"},
                      TemplateCase{"No", "Lieferbedingungen", DialogResult::No, ""},
                      TemplateCase{"NoTemplate", "", DialogResult::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
