#include "document_editor/forms/TDlgSelectArtikelText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An invoice in the editor whose position names an article with sections; employee 1 keeps
// module NEU for invoices; address 1000 wants the markers "AB".
class TFormBelegTextbausteineTest : public vx::test::BelegFixture {
protected:
    TFormBelegTextbausteineTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"BelegKennungIDa", "AB"}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "PLUS"},
                                           {"Bezeichnung", "^A Angebot\r\n^L Liefer\r\n^X Extra"},
                                           {"MwStSatzID", 1}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "OHNE"}, {"Bezeichnung", "schlicht"}});
        vx::test::addPlain(*dm->TTextbausteine, {{"IDa", "NEU"}, {"Uebernahme", 2}});
        dm->TAdressenLink->refresh();
        dm->TArtikelLink->refresh();
        dm->TTextbausteine->refresh();
        beleg();
        position(1, {{"ArtikelIDa", "PLUS"}, {"Bezeichnung", "Basis"}, {"Menge", 1.0}});
        position(2, {{"ArtikelIDa", "OHNE"}, {"Bezeichnung", "Zwei"}, {"Menge", 1.0}});
        position(3, {{"ArtikelIDa", "WEG"}, {"Bezeichnung", "Drei"}, {"Menge", 1.0}});
        belege().post();
        vx::db::Table& benutzer = *dm->TBenutzer;
        EXPECT_TRUE(benutzer.locate("ID", {1}));
        benutzer.edit();
        benutzer.fieldByName(QStringLiteral("TBSKopf14")).setValue(QStringLiteral("NEU"));
        benutzer.post();
        dm->TBenutzerLink->refresh();
    }
    ~TFormBelegTextbausteineTest() override { form.reset(); }

    TFormBeleg& editor() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }

    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegTextbausteineTest, TheTakeOverAndTheMarkersReachTheRules) {
    TFormBeleg& ed = editor();
    ed.takeOver().GewaehlteArt = 2;
    ed.takeOver().TakeOverBeleg(true, true);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(f("ArtID").asInteger(), 2);
    EXPECT_TRUE(f("TBSKopf1IDa").isNull()) << "employee 1 keeps nothing for orders";
    // The second stage and the address take-over set the marker of the kind.
    f("KennungIDa").setValue(QStringLiteral("X"));
    ASSERT_TRUE(ed.stufe2().hooks.belegKennung);
    ed.stufe2().hooks.belegKennung();
    EXPECT_EQ(f("KennungIDa").asString(), QStringLiteral("B"));
    ASSERT_TRUE(ed.adresse().applyBelegKennung);
    ed.adresse().applyBelegKennung(QStringLiteral("A\u00b7"));
    EXPECT_TRUE(f("KennungIDa").isNull());
    EXPECT_TRUE(module.zustand().BelegKennungZeichen.isNull());
    belege().cancel();

    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.takeOver().GewaehlteArt = 4;
    ed.takeOver().TakeOverBeleg(true, true);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(f("TBSKopf1IDa").asString(), QStringLiteral("NEU"));
    belege().cancel();
}

TEST_F(TFormBelegTextbausteineTest, TheTextSelectionAppendsTheTakenSections) {
    setSystemSwitches("ArtikelTextPlus=1");
    TFormBeleg& ed = editor();
    auto* button = qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonTextSelect")));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(),
              QStringLiteral("Bereiche aus Artikeltext übernehmen [F6] (in Bezeichung)"));
    belege().edit();
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSelectArtikelText"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSelectArtikelText&>(f);
        dlg.ButtonJa->click();    // A
        dlg.ButtonNein->click();  // L
        dlg.ButtonJa->click();    // X
        return dlg.modalResult();
    });
    button->click();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSelectArtikelText"});
    EXPECT_EQ(ed.MemoBezeichnung->toPlainText(), QStringLiteral("Basis\nAngebot\nExtra"));
    dm->TBelegPositionen->post();
    EXPECT_EQ(pos(1, "Bezeichnung").toString(), QStringLiteral("Basis\nAngebot\nExtra"));
    belege().cancel();
}

TEST_F(TFormBelegTextbausteineTest, TheTextSelectionsRefusals) {
    setSystemSwitches("ArtikelTextPlus=1");
    TFormBeleg& ed = editor();
    vx::db::Table& p = *dm->TBelegPositionen;
    // No window may open for either.
    vx::test::ScriptedWindows windows;
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), {2}));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Der Text dieses Artikels enthält keine Bereiche!"));
    ed.ButtonTextSelectClick();
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), {3}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Artikel \"WEG\" nicht gefunden!"));
    ed.ButtonTextSelectClick();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(ed.MemoBezeichnung->toPlainText(), QStringLiteral("Drei"));
}

}  // namespace
