/*
 * Checks the translations of master records and the forms that depend on the language and pair
 * salutation switches. The tests fill TSprachen or TArtikelSprachen through the data module, call
 * the helpers or click in a real form, and compare the table's state and records afterwards.
 * Translations belong to an owner given by the number in "Table" together with the key in "IDa",
 * so several tests store the same key under different numbers. Expected dialogs are queued before
 * the step that raises them.
 */
#include "shell/lists/tests/ListFixture.h"

#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/Waehlen.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <stdexcept>

using vx::ui::MessageKind;

namespace {

class LanguageTest : public vx::test::ListFixture {
protected:
    // The owner is the pair of art and ida; the same ida under another art is a different owner's
    // text.
    void addText(int art, const char* ida, const char* sprache, const char* text, int mandant = 0) {
        add(*dm->TSprachen, {{"MandantID", mandant},
                             {"Table", art},
                             {"IDa", ida},
                             {"SpracheIDa", sprache},
                             {"Sprachtext", text}});
    }
    // Counts by key alone, across all owner numbers. It opens a second table on the same folder,
    // so neither the cursor nor a range of dm->TSprachen affects the count or is disturbed by it.
    int textsOf(const char* ida) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TSprachen->folder());
        t.setTableName(QStringLiteral("Sprachen"));
        t.open();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName(QStringLiteral("IDa")).asString() == QLatin1String(ida) ? 1 : 0;
        return n;
    }
};

TEST_F(LanguageTest, RenamingATextBlockCarriesItsTranslations) {
    // Switched on before the first text is added; the next line makes sure that TSprachen is open
    // with it.
    setSystemSwitches("Sprachen=1");
    ASSERT_TRUE(dm->TSprachen->isOpen());
    add(*dm->TTextbausteine, {{"IDa", "AGB"}, {"Bezeichnung", "Geschäftsbedingungen"}});
    addText(250, "AGB", "EN", "Terms");
    addText(250, "AGB", "FR", "Conditions");
    // Same key but a different owner number, so the rename below must not touch it.
    addText(51, "AGB", "EN", "other owner");
    vx::db::Table& t = *dm->TTextbausteine;
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("AGB")}));
    t.edit();
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("AGB2"));
    // The translations are renamed by the post itself. Two of the three "AGB" texts belong to
    // number 250 and move to "AGB2"; one stays.
    t.post();
    EXPECT_EQ(textsOf("AGB2"), 2);
    EXPECT_EQ(textsOf("AGB"), 1);  // the salutation's text stays

    QString text, unit;
    // Also shows that the moved texts can be found under the new key, with the language still
    // telling "EN" and "FR" apart.
    EXPECT_TRUE(vx::shell::GetSprachText(*dm->TSprachen, 250, QStringLiteral("AGB2"), true, text,
                                         unit, QStringLiteral("FR")));
    EXPECT_EQ(text, QStringLiteral("Conditions"));
}

TEST_F(LanguageTest, MissingTextIsReportedOnlyWhenAskedAndOnlyWithTheSwitch) {
    QString text, unit;
    // No dialog is expected before this call, although reporting is asked for with true.
    EXPECT_FALSE(vx::shell::GetSprachText(*dm->TSprachen, 20, QStringLiteral("4711"), true, text,
                                          unit, QStringLiteral("EN")));  // switch off: silent
    setSystemSwitches("Sprachen=1");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kein Text in Sprache EN für\nArtikel 4711 definiert!"));
    EXPECT_FALSE(vx::shell::GetSprachText(*dm->TSprachen, 20, QStringLiteral("4711"), true, text,
                                          unit, QStringLiteral("EN")));
    // The same search with reporting turned off: it still returns false, but raises no second
    // message.
    EXPECT_FALSE(vx::shell::GetSprachText(*dm->TSprachen, 20, QStringLiteral("4711"), false, text,
                                          unit, QStringLiteral("EN")));
    EXPECT_EQ(vx::shell::SprachTabelleName(73), QStringLiteral("Preiseinheit"));
    EXPECT_EQ(vx::shell::SprachTabelleName(9), QStringLiteral("unbekannt"));
}

TEST_F(LanguageTest, LanguageButtonOnlyWithTheSwitchAndItRefusesWhileEditing) {
    add(*dm->TTextbausteine, {{"IDa", "AGB"}});
    {
        // This form lives in its own block so that it is gone before the switch changes; the
        // second form is built with the switch on.
        TFormTextbausteine form;
        form.show();
        EXPECT_FALSE(form.sprachenAction()->isVisible());
    }
    setSystemSwitches("Sprachen=1");
    // Only the first of these three matches both number 250 and key "AGB". The second differs in
    // the key and the third in the number, so a restriction on just one of them would show two
    // records.
    addText(250, "AGB", "EN", "Terms");
    addText(250, "AGB2", "EN", "Other terms");
    addText(251, "AGB", "FR", "Form text");
    int opened = 0;
    // Stands in for the translation window and runs while TSprachen is restricted, so the checks
    // on its records have to be made in here.
    vx::ui::catalogue().addPicker(QStringLiteral("SprachenZuTextBearbeiten"),
                                  [&](const vx::ui::PickRequest& r) -> std::optional<QString> {
                                      ++opened;
                                      EXPECT_EQ(r.args.value("art").toInt(), 250);
                                      EXPECT_EQ(r.args.value("ida").toString(),
                                                QStringLiteral("AGB"));
                                      EXPECT_EQ(r.args.value("caption").toString(),
                                                QStringLiteral("Sprachen zu Textbaustein AGB"));
                                      // The window sees the text block's translations only.
                                      EXPECT_EQ(dm->TSprachen->recordCount(), 1);
                                      EXPECT_EQ(dm->TSprachen->fieldByName("Sprachtext").asString(),
                                                QStringLiteral("Terms"));
                                      // No choice is handed back, as this window only edits.
                                      return std::nullopt;
                                  });
    TFormTextbausteine form;
    form.show();
    EXPECT_TRUE(form.sprachenAction()->isVisible());
    EXPECT_TRUE(form.hatUebersetzungen());
    dm->TTextbausteine->edit();
    // The first click meets a text block in edit and must end in this message without reaching the
    // picker. After cancel the second click opens it, so the counter ends at 1.
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst den Textbaustein!"));
    form.ButtonSprachen->click();
    dm->TTextbausteine->cancel();
    form.ButtonSprachen->click();
    EXPECT_EQ(opened, 1);
    // Once the picker has returned, the range is gone and all three texts are visible again.
    EXPECT_FALSE(dm->TSprachen->hasRange());
    EXPECT_EQ(dm->TSprachen->recordCount(), 3);
    // The registered picker refers to the local counter, so it must be removed before the test
    // ends.
    vx::ui::catalogue().clear();
}

TEST_F(LanguageTest, TheCaptionNamesFormTextBlocks) {
    EXPECT_EQ(vx::shell::sprachenCaption(251, QStringLiteral("KOPF")),
              QStringLiteral("Sprachen zu Formular-Textbaustein KOPF"));
    EXPECT_EQ(vx::shell::sprachenCaption(250, QStringLiteral("KOPF")),
              QStringLiteral("Sprachen zu Textbaustein KOPF"));
}

// A failing window still gives the language texts back unrestricted.
TEST_F(LanguageTest, TheRestrictionGoesAlsoWhenTheWindowFails) {
    setSystemSwitches("Sprachen=1");
    addText(250, "AGB", "EN", "Terms");
    addText(51, "HERR", "EN", "Mr");
    // Calls the helper directly with a throwing callback: the exception must reach the caller, and
    // the range must be lifted on the way out.
    EXPECT_THROW(vx::shell::SprachenZuTextBearbeiten(*dm->TSprachen, 250, QStringLiteral("AGB"),
                                                     [] { throw std::runtime_error("kaputt"); }),
                 std::runtime_error);
    EXPECT_FALSE(dm->TSprachen->hasRange());
    // The two texts have different owners, so a remaining range would show only one.
    EXPECT_EQ(dm->TSprachen->recordCount(), 2);
}

// A new article translation: the question decides whether the description is copied, Cancel
// opens nothing, and without the window nothing happens at all.
TEST_F(LanguageTest, ANewArticleTranslationAsksWhetherToTakeTheDescription) {
    setSystemSwitches("Sprachen=1");
    vx::db::Table& artikel = *dm->TArtikel;
    vx::db::Table& texte = *dm->TArtikelSprachen;
    ASSERT_TRUE(texte.isOpen());
    add(artikel, {{"IDa", "4711"}, {"Bezeichnung", "Schraube"}});
    ASSERT_TRUE(artikel.locate(QStringLiteral("IDa"), {QStringLiteral("4711")}));
    struct Case {
        vx::ui::DialogResult answer;
        bool shown;
        QString text;
    };
    // Yes appends a translation holding "Schraube", No appends one with an empty text, and Cancel
    // never calls the window and leaves the table in Browse.
    for (const Case& c : {Case{vx::ui::DialogResult::Yes, true, QStringLiteral("Schraube")},
                          Case{vx::ui::DialogResult::No, true, QString()},
                          Case{vx::ui::DialogResult::Cancel, false, QString()}}) {
        SCOPED_TRACE(int(c.answer));
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Bezeichnung zum Übersetzen übernehmen?"), c.answer);
        bool shown = false;
        vx::shell::ArtikelSpracheBearbeiten(artikel, texte, true, [&] {
            shown = true;
            EXPECT_EQ(texte.state(), vx::db::State::Insert);
            EXPECT_EQ(texte.fieldByName("Sprachtext").asString(), c.text);
            // Drops the appended record so that the next case starts from Browse again.
            texte.cancel();
        });
        dialogs.verifyAllUsed();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(texte.state(), vx::db::State::Browse);
    }
    // Not present: no question, no record.
    ArtikelSpracheBearbeiten(nullptr, true);
    EXPECT_EQ(texte.state(), vx::db::State::Browse);
    EXPECT_TRUE(dialogs.transcript().size() == 3);
}

TEST_F(LanguageTest, PairSalutationShowsTheSecondLetterSalutationOnlyWithTheSwitch) {
    add(*dm->TAnreden, {{"IDa", "EHE"}, {"PaarAnrede", true}});
    {
        // Built while the switch is off: the pair fields stay hidden although the record has
        // PaarAnrede set.
        TFormAnreden form;
        form.show();
        EXPECT_FALSE(form.CheckBoxPaarAnrede->isVisible());
        EXPECT_FALSE(form.EditBriefanrede2->isVisible());
        EXPECT_EQ(form.LabelBriefanrede->text(), QStringLiteral("Briefanrede"));
    }
    setSystemSwitches("PaarAnrede=1");
    TFormAnreden form;
    form.show();
    ASSERT_TRUE(dm->TAnreden->locate(QStringLiteral("IDa"), {QStringLiteral("EHE")}));
    EXPECT_TRUE(form.EditBriefanrede2->isVisible());
    EXPECT_EQ(form.LabelBriefanrede->text(), QStringLiteral("Briefanrede Frau"));
    // Opened first so that the click changes a record in edit; cancel at the end discards the
    // change.
    dm->TAnreden->edit();
    form.CheckBoxPaarAnrede->click();  // off
    // The field and the layout follow the click at once, before any post.
    EXPECT_FALSE(dm->TAnreden->fieldByName(QStringLiteral("PaarAnrede")).asBoolean());
    EXPECT_FALSE(form.EditBriefanrede2->isVisible());
    EXPECT_EQ(form.LabelBriefanrede->text(), QStringLiteral("Briefanrede"));
    dm->TAnreden->cancel();
}

}  // namespace
