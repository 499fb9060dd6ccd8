/*
 * Drives the invoice editor with typed keys and focus changes and checks the position records,
 * labels and dialogs that result. The fixture fills the VAT, currency, article and set tables;
 * editor() then shows the form on the invoice, the test starts the edit and opens the positions
 * page, and position() enters an article. Much happens as a field loses the focus, so the window
 * must be active and dialog answers must be queued before the step that raises them. The second
 * fixture reuses these records but creates its window through a catalogue entry.
 */
#include "core/settings/TDatenModulIni.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/PositionLager.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageControl.h"
#include "shell/lists/LanguageTexts.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>

namespace {

using vx::test::FieldValues;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An invoice being edited in the editor, with three articles and a set of two of them.
class TFormBelegArtikelTest : public vx::test::BelegFixture {
protected:
    // All records are in place before a form exists. SET is the one article of type 5 and the one
    // with TBaugruppen rows; Position orders its parts, so MUTTER comes before SCHRAUBE.
    TFormBelegArtikelTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        ware("SCHRAUBE", 2, "Schraube M4", 0.10);
        ware("MUTTER", 2, "Mutter M4", 0.05);
        ware("SET", 5, "Befestigungsset", 5.00);
        vx::test::addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "SET"},
                                              {"Position", 1},
                                              {"UnterArtikelIDa", "MUTTER"},
                                              {"Beschriftung", "Mutter"},
                                              {"Menge", 4.0}});
        vx::test::addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "SET"},
                                              {"Position", 2},
                                              {"UnterArtikelIDa", "SCHRAUBE"},
                                              {"Beschriftung", "Schraube"},
                                              {"Menge", 4.0}});
        // beleg() leaves the new invoice in edit. Cancelling ends that, so a test decides itself
        // when editing starts, after the editor is open.
        beleg();
        belege().cancel();
    }
    ~TFormBelegArtikelTest() override { form.reset(); }

    void ware(const char* ida, int typ, const char* text, double preis) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", typ},
                                           {"Bezeichnung", text},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1},
                                           {"RabattFaehig", true},
                                           {"SkontoFaehig", true},
                                           {"WaehrungIDa", "EUR"},
                                           {"VKNetto", preis}});
    }
    // A second invoice, current.
    void kopf2() {
        add(belege(), {{"GruppeID", 4},
                       {"ID", nr + 1},
                       {"ArtID", 4},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 2)},
                       {"WaehrungIDa", "EUR"}});
        // The locate makes the new invoice the current document. ASSERT in a void helper leaves
        // only the helper, so the calling test runs on after a failure.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr + 1}));
    }
    TFormBeleg& editor() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        // The focusWidget() checks in position() and the typing need an active window, hence the
        // wait.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // A new position with the article number typed and the field left for the quantity.
    void position(TFormBeleg& ed, const char* nummer, const char* menge) {
        ed.ButtonRNew->click();
        ASSERT_EQ(QApplication::focusWidget(), ed.EditArtikelIDa);
        vx::test::type(ed.EditArtikelIDa, QString::fromLatin1(nummer));
        // Leaving the article number makes the editor take the article into the position. A dialog
        // about the article must therefore be expected before position() is called.
        ed.EditMenge->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), ed.EditMenge);
        // An empty string types nothing and leaves the quantity as it is. A typed quantity stays
        // in the focused field until a later step leaves it.
        if (*menge)
            vx::test::type(ed.EditMenge, QString::fromLatin1(menge));
    }

    std::unique_ptr<TFormBeleg> form;
};

// Lower-case input must find the upper-case numbers, and the set must bring its parts along under
// its own position instead of as positions 3 and 4.
TEST_F(TFormBelegArtikelTest, TwoTypedArticleNumbersGiveTwoPricedPositionsOneOfThemASet) {
    TFormBeleg& ed = editor();
    belege().edit();
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position(ed, "schraube", "10");
    position(ed, "set", "");
    // A part is written as position/part, so 2/1 is the first part of position 2. Of these four
    // records the grid model holds two, the positions 1 and 2.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1=SCHRAUBE"), QStringLiteral("2=SET"),
                                   QStringLiteral("2/1=MUTTER"), QStringLiteral("2/2=SCHRAUBE")}));
    EXPECT_DOUBLE_EQ(pos(1, "Menge").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis").toDouble(), 0.10);
    EXPECT_DOUBLE_EQ(pos(2, "EinzelPreis").toDouble(), 5.00);
    // The third argument picks a part: part 1 is MUTTER at its own 0.05, part 2 is SCHRAUBE with 4
    // pieces from TBaugruppen. The set keeps its 5.00, although its parts come to 4 * 0.05 + 4 *
    // 0.10 = 0.60.
    EXPECT_DOUBLE_EQ(pos(2, "EinzelPreis", 1).toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(pos(2, "Menge", 2).toDouble(), 4.0);
    EXPECT_EQ(pos(2, "Bezeichnung").toString(), QStringLiteral("Befestigungsset"));
    EXPECT_EQ(ed.EditArtikelIDa->text(), QStringLiteral("SET")) << "the grid stands on the set";
    EXPECT_EQ(ed.DBGridPositionen->model()->rowCount(), 2) << "the elements stay out of the grid";
    EXPECT_TRUE(ed.ButtonRNew->isEnabled());
}

// With the language texts on, an article typed into a document in another language takes its
// text and unit in that language.
TEST_F(TFormBelegArtikelTest, AnArticleTakesItsTextInTheDocumentsLanguage) {
    setSystemSwitches("Modus=1\nSprachen=1");
    ASSERT_TRUE(dm->TArtikelSprachen && dm->TArtikelSprachen->isOpen());
    vx::test::addPlain(*dm->TArtikelSprachen,
                       {{"MandantID", vx::shell::sprachMandantID(vx::shell::kSpracheArtikel)},
                        {"Table", vx::shell::kSpracheArtikel},
                        {"IDa", "SCHRAUBE"},
                        {"SpracheIDa", "EN"},
                        {"Sprachtext", "Screw M4"},
                        {"MengenEinheitIDa", "pcs"}});
    TFormBeleg& ed = editor();
    belege().edit();
    // The language must stand in the document before an article is typed, as the text is chosen
    // when the article is taken.
    f("SpracheIDa").setValue(QStringLiteral("EN"));
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position(ed, "SCHRAUBE", "1");
    // Queued between the two positions: SCHRAUBE has a text in EN and raises nothing, MUTTER has
    // none and raises this error.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kein Text in Sprache EN für\nArtikel MUTTER definiert!"));
    position(ed, "MUTTER", "1");
    dialogs.verifyAllUsed();
    dm->TBelegPositionen->post();
    EXPECT_EQ(pos(1, "Bezeichnung").toString(), QStringLiteral("Screw M4"));
    EXPECT_EQ(pos(1, "MengenEinheitIDa").toString(), QStringLiteral("pcs"));
    EXPECT_EQ(pos(2, "Bezeichnung").toString(), QStringLiteral("Mutter M4"))
        << "an article without a text in the language keeps its own, after saying so";
}

TEST_F(TFormBelegArtikelTest, TheStockLineAndThePriceScaleFollowTheRecords) {
    vx::db::Table& a = *dm->TArtikel;
    a.refresh();
    ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QStringLiteral("SCHRAUBE")}));
    // The stock figures are posted before the editor is built, so the status line shows stored
    // values.
    a.edit();
    a.fieldByName(QStringLiteral("Bestand")).setValue(10.0);
    a.fieldByName(QStringLiteral("NotBestand")).setValue(2.0);
    a.fieldByName(QStringLiteral("Reserviert")).setValue(9.0);
    a.post();
    TFormBeleg& ed = editor();
    belege().edit();
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position(ed, "SCHRAUBE", "1");
    // A further position is begun and thrown away, and the cursor goes back to the first one. The
    // text checked is thus the one shown after moving between records, not the one left from
    // typing.
    ed.ButtonRNew->click();
    dm->TBelegPositionen->cancel();
    dm->TBelegPositionen->first();
    auto* panel = ed.findChild<QLabel*>(QStringLiteral("StatusBarPanel1"));
    ASSERT_TRUE(panel);
    // Taking both the 2 and the 9 from the 10 would give -1, but the amount available is expected
    // as 0,00 and not as a negative number.
    EXPECT_EQ(panel->text(), QStringLiteral(" Bestand : 10,00   Notbestand : 2,00   Reserviert : "
                                            "9,00   Verfügbar : 0,00"));
    auto* staffel = ed.findChild<QComboBox*>(QStringLiteral("ComboBoxPreisStaffel"));
    ASSERT_TRUE(staffel);
    // With the document in edit the choice goes into the field at once. Cancelling then drops the
    // 3, and the box must follow the record back to 0 by itself.
    staffel->setCurrentIndex(3);
    EXPECT_EQ(f("PreisStaffel").asInteger(), 3);
    belege().cancel();
    EXPECT_EQ(staffel->currentIndex(), 0);
    staffel->setCurrentIndex(3);
    EXPECT_EQ(staffel->currentIndex(), 0) << "outside editing the stored scale shows again";
    EXPECT_EQ(f("PreisStaffel").asInteger(), 0);
}

// The answer to "Artikelnummer ändern?" belongs to one document and one showing of the editor.
TEST_F(TFormBelegArtikelTest, TheNumberChangeAnswerIsForgottenWithTheDocument) {
    TFormBeleg& ed = editor();
    // 0 is the forgotten state. The values 2 and 1 are set directly, so both ways of forgetting
    // can be checked without raising the question.
    ed.artikel().ArtikelNrAendernAntwort = 2;
    ed.close();
    EXPECT_EQ(ed.artikel().ArtikelNrAendernAntwort, 0);
    ed.show();
    ed.artikel().ArtikelNrAendernAntwort = 1;
    // The document table moves to another record while the editor stays open; that move alone must
    // clear the answer.
    kopf2();
    EXPECT_EQ(ed.artikel().ArtikelNrAendernAntwort, 0) << "another document";
}

// The document-kind banner of the positions page takes a row of its own below the article row.
TEST_F(TFormBelegArtikelTest, TheKindBannerKeepsClearOfTheArticleRow) {
    TFormBeleg& ed = editor();
    auto* me = ed.findChild<QPushButton*>(QStringLiteral("ButtonME"));
    ASSERT_TRUE(me);
    auto* grid = qobject_cast<QGridLayout*>(ed.GroupBoxPosition->layout());
    ASSERT_TRUE(grid);
    // The layout knows its items by index, so the widget's index is looked up first. Column and
    // spans are filled in because the call asks for them.
    const auto zeile = [grid](QWidget* w) {
        int row = -1, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return row;
    };
    int erste = -1;
    // Two rounds, each ending on another page, so that the positions page is really entered twice.
    // The first records the banner's row; the second would catch a banner that slides one row down
    // with each visit.
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        // Pending layout work must run before the geometries are read. A geometry is relative to
        // the parent widget, which is why the banner's parent is checked before the comparison.
        QApplication::processEvents();
        ASSERT_EQ(ed.StaticTextBelegart->parentWidget(), ed.GroupBoxPosition);
        EXPECT_GT(zeile(ed.StaticTextBelegart), zeile(me));
        EXPECT_FALSE(ed.StaticTextBelegart->geometry().intersects(me->geometry()));
        if (mal == 0)
            erste = zeile(ed.StaticTextBelegart);
        EXPECT_EQ(zeile(ed.StaticTextBelegart), erste) << "the row does not move on";
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetKopfFuss));
    }
}

// The editor's from-place comes from the stock's list of the article's places holding stock,
// asked under its caption; the place taken goes into the position.
TEST_F(TFormBelegArtikelTest, TheFromPlaceIsTakenFromTheStocksList) {
    setSystemSwitches("Modus=1\nLager=1\nMultiLager=1");
    vx::db::Table plaetze(*dm->database());
    plaetze.setFolder(dm->TArtikel->folder());
    plaetze.setTableName(QStringLiteral("LagerArtikel"));
    plaetze.open();
    // Two places for one article, neither flagged KeinBestand. The picker answers with the second,
    // so simply taking the first row would not pass.
    for (const auto& [id, ort] : {std::pair{7, "HL"}, std::pair{8, "NL"}}) {
        plaetze.append();
        plaetze.fieldByName(QStringLiteral("ID")).setValue(id);
        plaetze.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("SCHRAUBE"));
        plaetze.fieldByName(QStringLiteral("LagerOrtIDa")).setValue(QString::fromLatin1(ort));
        plaetze.fieldByName(QStringLiteral("KeinBestand")).setValue(0);
        plaetze.post();
    }
    QStringList gefragt;
    vx::ui::catalogue().addPicker(
        QStringLiteral("ArtikelLagerplatzWaehlen"), [&gefragt](const vx::ui::PickRequest& r) {
            // Each request is noted as caption, article and, if nurBelegt is set, "belegt".
            // Comparing with a one-entry list checks all three arguments and also that the
            // question came exactly once.
            gefragt << r.args.value(QStringLiteral("caption")).toString() + QLatin1Char(' ') +
                           r.args.value(QStringLiteral("ida")).toString() +
                           (r.args.value(QStringLiteral("nurBelegt")).toBool()
                                ? QStringLiteral(" belegt")
                                : QString());
            // The answer is the ID of the LagerArtikel row as text, not the place itself. The
            // position must end up with both the 8 and the NL of that row.
            return std::optional<QString>(QStringLiteral("8"));
        });
    TFormBeleg& ed = editor();
    belege().edit();
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position(ed, "SCHRAUBE", "1");
    ed.positionLager().SetPositionLagerplatz(true, false);
    // The first picker refers to this test's local list, while the catalogue is shared and
    // outlives the test. The name therefore gets a picker without such a reference before the list
    // goes.
    vx::ui::catalogue().addPicker(QStringLiteral("ArtikelLagerplatzWaehlen"),
                                  [](const vx::ui::PickRequest&) { return std::nullopt; });
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Artikel-Lagerplatz auswählen SCHRAUBE belegt")});
    EXPECT_EQ(dm->TBelegPositionen->fieldByName(QStringLiteral("AbLagerArtikelID")).asInteger(), 8);
    EXPECT_EQ(dm->TBelegPositionen->fieldByName(QStringLiteral("AbLagerOrtIDa")).asString(),
              QStringLiteral("NL"));
    dm->TBelegPositionen->cancel();
    belege().cancel();
}

// The editor as the program's window catalogue makes it, with an article whose price falls to
// 0.08 from 10 pieces; a scale price withdraws the discount.
class TFormBelegPreisPruefungTest : public TFormBelegArtikelTest {
protected:
    // The settings object is shared beyond this test, so the switch is turned on through a
    // rollback that restores the old value when the fixture is destroyed.
    TFormBelegPreisPruefungTest() : staffelRabatt(DatenModulIni()->Artikel.StaffelRabatt[1], true) {
        ware("STAFFEL", 2, "Staffelware", 0.10);
        vx::db::Table& a = *dm->TArtikel;
        a.refresh();
        EXPECT_TRUE(a.locate(QStringLiteral("IDa"), {QStringLiteral("STAFFEL")}));
        // ware() sets no scale, so the stored article is given one here: 9 pieces still cost 0.10
        // each, 10 pieces cost 0.08 each.
        a.edit();
        a.fieldByName(QStringLiteral("StaffelCode1")).setValue(3);
        a.fieldByName(QStringLiteral("StaffelMenge1")).setValue(10.0);
        a.fieldByName(QStringLiteral("StaffelPreis1")).setValue(0.08);
        a.post();
        vx::beleg::registerDocumentEditor(catalogue, [this] { return &module; });
    }
    ~TFormBelegPreisPruefungTest() override { fenster.reset(); }

    // Finds the window entry by name, lets it create the window and casts the QObject to the form.
    // Unlike editor() it also starts the edit and opens the positions page. The window belongs to
    // fenster; the inherited form stays empty.
    TFormBeleg& katalogEditor() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        const vx::ui::WindowEntry* e = catalogue.window(QStringLiteral("TFormBeleg"));
        EXPECT_TRUE(e);
        fenster = e->create(context);
        auto* ed = qobject_cast<TFormBeleg*>(fenster.get());
        EXPECT_TRUE(ed);
        ed->show();
        ed->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ed));
        belege().edit();
        EXPECT_TRUE(ed->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        return *ed;
    }
    // Types a new value into an edit of the current position and leaves it.
    void eintippen(TFormBeleg& ed, QLineEdit* edit, const char* text) {
        edit->setFocus();
        // With everything selected, typing replaces the old value instead of adding to it.
        edit->selectAll();
        vx::test::type(edit, QString::fromLatin1(text));
        // Leaving the edit takes the value over and runs the price check, so the dialogs must be
        // expected before eintippen() is called.
        ed.EditArtikelIDa->setFocus();
    }
    vx::db::Field& p(const char* name) {
        return dm->TBelegPositionen->fieldByName(QString::fromLatin1(name));
    }

    QScopedValueRollback<bool> staffelRabatt;
    vx::ui::Catalogue catalogue;
    vx::ui::WindowContext context;
    std::unique_ptr<QObject> fenster;
};

TEST_F(TFormBelegPreisPruefungTest,
       AQuantityIntoTheScaleOffersTheScalePriceAndWithdrawsTheDiscount) {
    TFormBeleg& ed = katalogEditor();
    position(ed, "STAFFEL", "1");
    // One piece is below the 10 of the scale, so leaving the quantity asks nothing and the
    // article's 0.10 stands.
    ed.EditArtikelIDa->setFocus();
    EXPECT_DOUBLE_EQ(p("EinzelPreis").asFloat(), 0.10);
    EXPECT_TRUE(p("RabattFaehig").asBoolean());
    // Order matters: the offer comes first, the notice about the discount follows once it is
    // accepted. 25 pieces are past the 10 of the scale, hence 0,08.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Beleg-Preis: 0,10 EUR\rSoll der Mengenstaffelpreis 0,08 EUR aus "
                                  "dem Artikelstamm übernommen werden?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Rabattfähigkeit dieser Position wurde aufgrund des "
                                  "zugewiesenen Staffelpreises entzogen!"));
    eintippen(ed, ed.EditMenge, "25");
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(p("Menge").asFloat(), 25.0);
    EXPECT_DOUBLE_EQ(p("EinzelPreis").asFloat(), 0.08);
    EXPECT_FALSE(p("RabattFaehig").asBoolean());
    dm->TBelegPositionen->cancel();
    belege().cancel();
}

TEST_F(TFormBelegPreisPruefungTest, AHandTypedPriceBelowTheArticlesIsKeptOnNo) {
    TFormBeleg& ed = katalogEditor();
    position(ed, "SCHRAUBE", "1");
    // Leaving the price itself raises no question, although 0,07 is below the article's 0,10. It
    // comes with the next change of quantity, and No rejects only the price offered: the 2 pieces
    // are still taken.
    eintippen(ed, ed.EditEinzelPreis, "0,07");
    EXPECT_DOUBLE_EQ(p("EinzelPreis").asFloat(), 0.07);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Beleg-Preis: 0,07 EUR\rSoll der Grundpreis 0,10 EUR aus dem "
                                  "Artikelstamm übernommen werden?"),
                   DialogResult::No);
    eintippen(ed, ed.EditMenge, "2");
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(p("Menge").asFloat(), 2.0);
    EXPECT_DOUBLE_EQ(p("EinzelPreis").asFloat(), 0.07);
    dm->TBelegPositionen->cancel();
    belege().cancel();
}

}  // namespace
