/*
 * Tests the surcharge rule window against real tables: opening it by its command, moving rules
 * within a country, and checking a typed article number. The fixture creates two articles and
 * three rules and registers the command in the shared catalogue. Windows and the article list are
 * replaced by scripted answers, so no test waits for a user.
 */
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "document_editor/surcharges/forms/TFormBelegZusatz.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QToolButton>

namespace {

// The rules' window over a client with two German rules and one for every country.
class TFormBelegZusatzTest : public vx::test::ClientFixture {
protected:
    TFormBelegZusatzTest() : modules(*dm) {
        zusatz = vx::beleg::CheckDMBelegZusatz(modules);
        EXPECT_NE(zusatz, nullptr);
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "PORTO"}, {"Bezeichnung", "Porto"}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "MAUT"}, {"Bezeichnung", "Maut"}});
        // The form looks numbers up in TArtikelLink, while the articles were added through
        // TArtikel; the refresh makes PORTO and MAUT known to that lookup.
        dm->TArtikelLink->refresh();
        regel("Überall", "", "PORTO");
        regel("Maut", "D", "MAUT");
        regel("Porto D", "D", "PORTO");
        vx::beleg::registerSurchargeRules(vx::ui::catalogue());
    }
    // The catalogue is shared by the process. Left in place, the article picker of one test would
    // outlive the local variables it captures by reference.
    ~TFormBelegZusatzTest() override { vx::ui::catalogue().clear(); }

    void regel(const char* name, const char* land, const char* artikel) {
        vx::db::Table& t = zusatz->TBelegZusatz;
        t.append();
        t.fieldByName("Bezeichnung").setValue(QString::fromUtf8(name));
        // An empty country leaves the field unset, which makes the rule one for every country.
        if (*land)
            t.fieldByName("LandIDa").setValue(QString::fromLatin1(land));
        t.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(artikel));
        t.post();
    }
    // The rules in the window's order, "country:name".
    QStringList order() {
        vx::db::Table& t = zusatz->TBelegZusatz;
        // The loop moves the same cursor the form works on. Without going back to the bookmark,
        // the next click on a move button would act on another rule.
        const vx::db::Bookmark here = t.bookmark();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("LandIDa").asString() + ':' +
                       t.fieldByName("Bezeichnung").asString();
        t.gotoBookmark(here);
        return out;
    }

    vx::core::OptionalModules modules;
    vx::beleg::TDatenModulBelegZusatz* zusatz = nullptr;
};

TEST_F(TFormBelegZusatzTest, TheDocumentListOpensTheRulesForMaintenance) {
    vx::ui::Catalogue& c = vx::ui::catalogue();
    ASSERT_TRUE(c.hasCommand(QStringLiteral("BelegZusatzpositionen1")));
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormBelegZusatz"), [](vx::ui::Form& f) {
        auto& form = static_cast<TFormBelegZusatz&>(f);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorlagen für Beleg-Zusatzpositionen"));
        // The hidden take action shows that the command switched take mode off.
        EXPECT_FALSE(form.takeAction()->isVisible());
        EXPECT_EQ(form.table()->recordCount(), 3);
        return vx::ui::DialogResult::Cancel;
    });
    c.run(QStringLiteral("BelegZusatzpositionen1"), nullptr);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBelegZusatz")});
}

TEST_F(TFormBelegZusatzTest, RulesMoveOnlyWithinTheirCountry) {
    TFormBelegZusatz form(*zusatz);
    form.show();
    EXPECT_EQ(order(), (QStringList{":Überall", "D:Maut", "D:Porto D"}));
    vx::db::Table& t = zusatz->TBelegZusatz;
    ASSERT_TRUE(t.locate(QStringLiteral("Bezeichnung"), {QStringLiteral("Porto D")}));
    form.ButtonHoch->click();
    EXPECT_EQ(order(), (QStringList{":Überall", "D:Porto D", "D:Maut"}));
    // The cursor stays on the moved rule, so repeated clicks go on moving the same one.
    EXPECT_EQ(t.fieldByName("Bezeichnung").asString(), QStringLiteral("Porto D"));
    // The first of a country does not cross into the rules for every country.
    form.ButtonHoch->click();
    EXPECT_EQ(order(), (QStringList{":Überall", "D:Porto D", "D:Maut"}));
    form.ButtonRunter->click();
    EXPECT_EQ(order(), (QStringList{":Überall", "D:Maut", "D:Porto D"}));
}

TEST_F(TFormBelegZusatzTest, AnUnknownArticleNumberOpensTheListAndNoChoiceRestoresTheOldOne) {
    QStringList searched;
    // Starts without a value, which stands for leaving the list without a choice. The picker
    // captures it by reference, so the assignment further down changes the next answer.
    std::optional<QString> answer;
    vx::ui::catalogue().addPicker(QStringLiteral("ArtikelWaehlen"),
                                  [&](const vx::ui::PickRequest& r) {
                                      searched << r.args.value("suchtext").toString();
                                      return answer;
                                  });
    TFormBelegZusatz form(*zusatz);
    form.show();
    vx::db::Table& t = zusatz->TBelegZusatz;
    ASSERT_TRUE(t.locate(QStringLiteral("Bezeichnung"), {QStringLiteral("Maut")}));
    t.edit();
    // CheckArtikelIDa reads the text of the edit, not the field, so the test relies on the bound
    // edit following the field.
    t.fieldByName("ArtikelIDa").setValue(QStringLiteral("PORTO"));
    form.CheckArtikelIDa();
    EXPECT_TRUE(searched.isEmpty()) << "a known article needs no list";
    t.fieldByName("ArtikelIDa").setValue(QStringLiteral("GIBTSNICHT"));
    form.CheckArtikelIDa();
    EXPECT_EQ(searched, QStringList{QStringLiteral("GIBTSNICHT")});
    // PORTO comes back rather than the rule's stored MAUT, because the check before had accepted
    // PORTO as the number to fall back to.
    EXPECT_EQ(t.fieldByName("ArtikelIDa").asString(), QStringLiteral("PORTO"));
    answer = QStringLiteral("MAUT");
    t.fieldByName("ArtikelIDa").setValue(QStringLiteral("X"));
    form.CheckArtikelIDa();
    EXPECT_EQ(t.fieldByName("ArtikelIDa").asString(), QStringLiteral("MAUT"));
    // Ends the edit without saving, before the form goes out of scope.
    t.cancel();
}

}  // namespace
