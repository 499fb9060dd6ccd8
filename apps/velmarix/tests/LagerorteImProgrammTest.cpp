// The warehouses in the program: "Datenbank" -> "Lagerorte" opens the warehouse list, from a
// warehouse its places, where "Neue Lagerplätze anlegen" generates places; the article
// editor's place button chooses a place through the same windows.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "core/tools/Clock.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "stock/forms/TDlgLager.h"
#include "stock/forms/TDlgLagerPlatz.h"
#include "stock/forms/TFormLager.h"
#include "stock/forms/TFormLagerOrte.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The warehouse list, once it opens in choose mode, takes the warehouse HL.
void halleNehmen(vx::test::ScriptedWindows& windows) {
    // The handler is stored under the window's name and runs when a modal of that name opens, so
    // it has to be registered before the action that opens the list. The static_cast relies on
    // that name matching the form class. The take button sets the form's modal result, and the
    // handler hands this on instead of a fixed value.
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
}

// Tests of the warehouse windows on a logged-in client with Lager and MultiLager switched on. The
// base fixture supplies dm, which has to exist before client is built from it.
class LagerorteImProgrammTest : public vx::test::ClientFixture {
protected:
    // The windows are registered in the constructor body, by which time client and windows are
    // already constructed.
    LagerorteImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Lager=1\nMultiLager=1\n"), client(*dm) {
        vx::test::registerProgramWindows();
    }
    // The destructor body runs before the members are destroyed, so the program's windows are
    // ended while client still exists.
    ~LagerorteImProgrammTest() override { vx::test::endProgramWindows(); }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// The windows nest: the menu opens the warehouse list, its handler clicks through to the places,
// and that handler opens the generating dialog. The three handlers and the expected message are
// therefore in place before the one run call that sets the chain off.
TEST_F(LagerorteImProgrammTest, TheMenuOpensTheWarehousesWhosePlacesAreGenerated) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("LagerOrte1")));
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerorte"));
        EXPECT_EQ(liste.helpCode(), 25000);
        vx::db::Table& orte = *liste.table();
        orte.append();
        orte.fieldByName("IDa").setValue(QStringLiteral("HL"));
        orte.fieldByName("Bezeichnung").setValue(QStringLiteral("Halle"));
        // The new warehouse is posted before the places are opened. The next window's title,
        // "Lagerplätze: HL - Halle", shows that it received both the key and the name of this row.
        orte.post();
        // The click returns after the places window has been closed, so the checks in the nested
        // handlers are finished before this list is cancelled.
        liste.ButtonLager->click();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        EXPECT_EQ(plaetze.windowTitle(), QStringLiteral("Lagerplätze: HL - Halle"));
        // The stocking note belongs to another edition.
        EXPECT_TRUE(plaetze.ButtonLieferschein->isHidden());
        plaetze.ButtonAnlegen->click();
        // The count is read after the click has returned, when the nested dialog is closed and the
        // table holds the generated places: 1 x 1 x 4 = 4.
        EXPECT_EQ(plaetze.table()->recordCount(), 4);
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgLager"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLager&>(f);
        // Each index is one part of the place number with its own from-to range. The ranges 1-1,
        // 1-1 and 1-4 give one, one and four values, so four combinations are generated, the last
        // being 1, 1, 4.
        dlg.EditVon[0]->setText(QStringLiteral("1"));
        dlg.EditBis[0]->setText(QStringLiteral("1"));
        dlg.EditVon[1]->setText(QStringLiteral("1"));
        dlg.EditBis[1]->setText(QStringLiteral("1"));
        dlg.EditVon[2]->setText(QStringLiteral("1"));
        dlg.EditBis[2]->setText(QStringLiteral("4"));
        for (QLineEdit* e : {dlg.EditBreit, dlg.EditHoch, dlg.EditTief})
            e->setText(QStringLiteral("500"));
        dlg.ButtonOK->click();
        return dlg.modalResult();
    });
    // The number in the message has to agree with the record count checked in the places window.
    dialogs.expect(MessageKind::Information, QStringLiteral("4 neue Lagerplätze angelegt!"));
    // Both outer windows end with Cancel, yet the generated places stay stored: the choice below
    // finds the fourth of them.
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("LagerOrte1")));

    // The article editor's choice: the warehouse, then one of its places.
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        // The same form class serves for choosing, with another title. In the menu run above it
        // was called "Lagerorte".
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerort auswählen"));
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        // The cursor goes to the last place so that the returned text proves the selected row was
        // taken; the first row would give 1 as its last part instead of 4.
        plaetze.table()->last();
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    // The chosen place comes back as one text, with tabs between warehouse, Regal, Boden and
    // Platz. The three numbers are padded with blanks to three characters, so place 4 is "  4",
    // and a comparison has to keep those blanks.
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("ChooseLagerPlatz"), {nullptr, true, {}}),
              QStringLiteral("HL\t  1\t  1\t  4"));
}

// The article list's page "Lager": "Neuen Lagerplatz zuweisen" puts the current article on a
// free level of a chosen warehouse, divided in the width dialog, and the page shows the place.
TEST_F(LagerorteImProgrammTest, TheArticleListPutsItsArticleOnAPlace) {
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"SuchBegriff", "Schraube"}});
    // The table is reread after the insert, before A1 is looked up in it further down.
    dm->TArtikel->refresh();
    {
        // The stock module is borrowed just for the test data: CheckDMLager hands it out and
        // FreeDMLager gives it back before the article list is created. The pointer m must not be
        // used after that.
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(modules);
        ASSERT_TRUE(m);
        add(m->TLagerOrte, {{"IDa", "HL"}, {"Bezeichnung", "Halle"}});
        // This level has Regal and Boden but no Platz value, which makes it the free level that is
        // still to be divided. The numbers carry the same blank padding as generated ones.
        vx::test::addPlain(
            m->TLager,
            {{"LagerOrtIDa", "HL"}, {"Regal", "  1"}, {"Boden", "  1"}, {"PlatzX", 1000}});
        vx::stock::FreeDMLager(modules);
    }
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    // The form is created by its name and then fetched through formArtikel(). Both steps are
    // asserted because the rest of the test works through the pointer.
    ASSERT_TRUE(registry.create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_NE(list, nullptr);
    list->show();
    ASSERT_TRUE(list->PageControl->isTabVisible(TFormArtikel::TabSheetLager));
    // A1 is made the current row before the page is opened and the button clicked, as the
    // assignment goes to the current article.
    ASSERT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("A1")}));
    list->PageControl->setCurrentIndex(TFormArtikel::TabSheetLager);
    ASSERT_TRUE(list->ButtonTNew->isEnabled());
    // The empty grid is the starting point that gives the count of 1 after the assignment its
    // meaning.
    EXPECT_EQ(list->DBGridLager->model()->rowCount(), 0);

    // The handlers for the three windows are registered before the button is clicked, because the
    // click does not return until the last of them has closed.
    halleNehmen(windows);
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        plaetze.table()->first();
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgLagerPlatz"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLagerPlatz&>(f);
        // Two at a width of 250 come to 500, which stays below the level's PlatzX of 1000.
        dlg.EditBreite->setText(QStringLiteral("250"));
        dlg.SpinAnzahl->setValue(2);
        dlg.ButtonSpeichern->click();
        return dlg.modalResult();
    });
    list->ButtonTNew->click();
    dialogs.verifyAllUsed();
    // The order counts too: warehouse, then place, then width. The article list itself does not
    // appear here, as it was opened with show() and not as a modal window.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormLagerOrte"), QStringLiteral("TFormLager"),
                           QStringLiteral("TDlgLagerPlatz")}));
    EXPECT_EQ(list->DBGridLager->model()->rowCount(), 1);
    // The assignment must leave the article table as it was, with A1 neither doubled nor lost.
    EXPECT_EQ(rowsOf(*dm->TArtikel, "IDa", QStringLiteral("A1")), 1);
    // A table object of its own is opened on the same database and folder, so the check reads the
    // stored row and not what the form's grid displays.
    vx::db::Table zeilen(*dm->database());
    zeilen.setFolder(dm->TArtikel->folder());
    zeilen.setTableName(QStringLiteral("LagerArtikel"));
    zeilen.open();
    ASSERT_TRUE(zeilen.findKey({1}));
    EXPECT_EQ(zeilen.fieldByName("ArtikelIDa").asString(), QStringLiteral("A1"));
    // The place code is three characters long: the number padded to two, then a letter. The first
    // part of the divided level is thus " 1A", while an undivided place 1 would be "  1".
    EXPECT_EQ(zeilen.fieldByName("Platz").asString(), QStringLiteral(" 1A"));
    list->hide();
}

// An order's position shows the article's stock over its places and the open orders of other
// documents in the editor's status bar.
TEST_F(LagerorteImProgrammTest, TheEditorShowsTheStockLineOfAnOrdersArticle) {
    // Rights, currency, address and article are set up before the editor is created, since the
    // order below refers to address 1001, currency EUR and article A1.
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}});
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"ArtikelTyp", 2}});
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(modules);
        ASSERT_TRUE(m);
        // This row supplies the 20 shown as "Bestand" in the status line.
        vx::test::addPlain(m->TLagerArtikelLink, {{"ID", 1},
                                                  {"ArtikelIDa", "A1"},
                                                  {"LagerOrtIDa", "HL"},
                                                  {"Platz", "  1"},
                                                  {"Bestand", 20.0}});
        vx::stock::FreeDMLager(modules);
    }
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                      {"ID", 1},
                                      {"ArtID", 2},
                                      {"Status", 1},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
    // The order's own position of 3 is there to be left out. If it were counted, the line would
    // show 8 instead of 5.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                               {"BelegID", 1},
                                               {"ID", 1},
                                               {"ArtikelIDa", "A1"},
                                               {"ArtikelTyp", 2},
                                               {"Menge", 3.0},
                                               {"Auftrag", "X"},
                                               {"Status", 1}});
    // The position of another document, number 2 in group 10, supplies the 5. No document row is
    // added for it, so the expected sum rests on the position rows.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 10},
                                               {"BelegID", 2},
                                               {"ID", 1},
                                               {"ArtikelIDa", "A1"},
                                               {"ArtikelTyp", 2},
                                               {"Menge", 5.0},
                                               {"Auftrag", "X"},
                                               {"Status", 1}});
    // Quantities are set to no decimals before the editor formats them, which is why the expected
    // text reads 20 and 5 without a decimal part.
    dm->Mandant.NachKommaMenge = 0;
    dm->TBelege->refresh();
    // The order is made the current document before the editor is created and shown.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ed->show();
    // The label is looked up by its object name. findChild gives null when there is no such child,
    // hence the assertion before the text is read.
    auto* panel = ed->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ed->positionFelder().UpdateAuftragArtikelButton());
    // The open 5 of a document of the other group count; this order's own 3 do not.
    EXPECT_EQ(panel->text(), QStringLiteral(" Bestand: 20  Bedarf: 0  Auftrag: 5 "))
        << qPrintable(panel->text());
    ed->close();
}

// The stocking note of a place in the edition that offers it: one delivery note to the
// address the settings give, with a position per row of the place, of the row's demand units
// plus one times its demand quantity; without that address no note stays.
class LagerLieferscheinImProgrammTest : public vx::test::ClientFixture {
protected:
    // The settings decide what the tests see: LieferscheinAdresse is the id that erstlager()
    // creates, and BetreffPraefix returns at the start of the note's subject.
    LagerLieferscheinImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn,
                        "Modus=4\nLeistungen=0\nLager=1\nMultiLager=1\n"
                        "[Lager]\nLieferscheinAdresse=1000070\nBetreffPraefix=EB-\n"),
          clock(QDate(2026, 4, 10)),
          client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        vx::test::addPlain(
            *dm->TArtikel,
            {{"IDa", "A1"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}, {"WaehrungIDa", "EUR"}});
        dm->TArtikel->refresh();
        // The number range applies from 1 January 2026, so it covers the fixed date of 10 April.
        // Nummer3 belongs to document group 3, and the first note gets the stored 500 itself, not
        // 501.
        add(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                   {"Code", 2},
                                   {"AbDatum", QDate(2026, 1, 1)},
                                   {"Nummer3", 500}});
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(modules);
        // ASSERT macros return from the function and cannot be used in a constructor, so EXPECT is
        // used here.
        EXPECT_TRUE(m);
        // LagerCode1 becomes part of the note's subject, where K7 is looked for later.
        add(m->TLagerOrte, {{"IDa", "HL"}, {"Bezeichnung", "Halle"}, {"LagerCode1", "K7"}});
        vx::test::addPlain(m->TLager, {{"LagerOrtIDa", "HL"},
                                       {"Regal", "  4"},
                                       {"Boden", "  1"},
                                       {"Platz", "  1"},
                                       {"Belegt", 1}});
        // The row names its place by the same four values as the TLager row above: warehouse,
        // Regal, Boden and Platz. Its demand gives the delivered quantity: 4 units plus one, times
        // 25, is 125.
        vx::test::addPlain(m->TLagerArtikel, {{"ID", 1},
                                              {"ArtikelIDa", "A1"},
                                              {"LagerOrtIDa", "HL"},
                                              {"Regal", "  4"},
                                              {"Boden", "  1"},
                                              {"Platz", "  1"},
                                              {"KeinBestand", 1},
                                              {"BedarfEinheiten", 4},
                                              {"BedarfMenge", 25.0}});
        vx::stock::FreeDMLager(modules);
        vx::test::registerProgramWindows();
        // The document editor is created by name, after the windows have been registered and the
        // stock module has been given back.
        EXPECT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    }
    ~LagerLieferscheinImProgrammTest() override { vx::test::endProgramWindows(); }

    // The address the settings give the stocking notes.
    void erstlager() {
        // The address is kept out of the constructor so that a test can run without it. Its ID has
        // to equal LieferscheinAdresse in the settings.
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000070},
                                            {"MatchCode", "ERSTLAGER"},
                                            {"GruppeIDa", "K"},
                                            {"DebitorenKonto", 10069},
                                            {"WaehrungIDa", "EUR"}});
        dm->TAdressen->refresh();
    }
    // "Lieferschein anlegen" from the places of HL, answered with "Ja", then `folge`.
    void anlegen(MessageKind art, const QString& folge) {
        // The question and the message that follows it are both announced before the menu command
        // runs, because the command returns after the windows have closed again.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Lieferschein für die Erstebestückung anlegen?"),
                       DialogResult::Yes);
        dialogs.expect(art, folge);
        windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
            auto& liste = static_cast<TFormLagerOrte&>(f);
            EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
            liste.ButtonLager->click();
            return DialogResult::Cancel;
        });
        windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
            auto& plaetze = static_cast<TFormLager&>(f);
            // With this fixture's settings the button is offered when the places are opened from
            // the menu. In the other fixture the same path hides it.
            EXPECT_FALSE(plaetze.ButtonLieferschein->isHidden());
            plaetze.ButtonLieferschein->click();
            return DialogResult::Cancel;
        });
        // The command reports success even when the note itself fails, so the outcome is judged by
        // the expected message and by noten().
        EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("LagerOrte1")));
        // This catches a message that was announced but did not appear, for example when the click
        // had no effect.
        dialogs.verifyAllUsed();
    }
    // Counts the documents of group 3, the delivery notes, through a table of its own, so the
    // cursor of dm->TBelege stays where the test put it.
    int noten() {
        vx::db::Table b(*dm->database());
        b.setFolder(dm->TBelege->folder());
        b.setTableName(dm->TBelege->tableName());
        b.open();
        int n = 0;
        // The comparison yields 0 or 1, so each delivery note adds one to n and other documents
        // add nothing.
        for (b.first(); !b.eof(); b.next())
            n += b.fieldByName("GruppeID").asInteger() == 3;
        return n;
    }

    // Members are built in this order and destroyed in reverse. The fixed date is therefore in
    // force before the client is created and remains until after it is gone.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(LagerLieferscheinImProgrammTest, AKanbanRowBecomesAPositionBoundForItsPlace) {
    erstlager();
    anlegen(MessageKind::Information,
            QStringLiteral("Lieferschien Nummer 500 mit 1 Positionen angelegt."));
    ASSERT_EQ(noten(), 1);
    vx::db::Table& b = *dm->TBelege;
    // The shared table is reread before the new note is looked up by group 3 and number 500.
    b.refresh();
    ASSERT_TRUE(b.locate(QStringLiteral("GruppeID;ID"), {3, 500}));
    EXPECT_EQ(b.fieldByName("AdresseID").asInteger(), 1000070);
    // The subject is put together from the prefix EB-, the warehouse's code K7 and the fixed date
    // as 260410, among other parts. Without the fixed clock it would change from day to day.
    EXPECT_EQ(b.fieldByName("Betreff").asString(), QStringLiteral("EB-4K7260410.txt"));
    vx::db::Table p(*dm->database());
    p.setFolder(dm->TBelegPositionen->folder());
    p.setTableName(dm->TBelegPositionen->tableName());
    p.open();
    // Each position is flattened into one text, so a single comparison checks both the number of
    // rows and their values. The blanks inside "  4" and "  1" are part of the stored place
    // numbers.
    QStringList zeilen;
    for (p.first(); !p.eof(); p.next())
        if (p.fieldByName("BelegGruppeID").asInteger() == 3)
            zeilen << QStringList{p.fieldByName("BelegID").asString(),
                                  p.fieldByName("ArtikelIDa").asString(),
                                  QString::number(p.fieldByName("Menge").asFloat()),
                                  p.fieldByName("ZuLagerOrtIDa").asString(),
                                  p.fieldByName("ZuLagerRegal").asString(),
                                  p.fieldByName("ZuLagerPlatz").asString()}
                          .join(QLatin1Char('|'));
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("500|A1|125|HL|  4|  1")});
}

// The document list the user left at orders turns to the delivery notes and shows the new one.
TEST_F(LagerLieferscheinImProgrammTest, TheDocumentListTurnsToTheNewDeliveryNote) {
    erstlager();
    // The list is created and switched before the note is made, since the test is about an already
    // open list following the change.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->SwitchToBelegGruppe(2);
    // Group 2 is asserted as the starting point; otherwise the 3 found afterwards would not prove
    // that the list had turned.
    ASSERT_EQ(liste->GetCheckedGruppe(), 2);
    anlegen(MessageKind::Information,
            QStringLiteral("Lieferschien Nummer 500 mit 1 Positionen angelegt."));
    EXPECT_EQ(liste->GetCheckedGruppe(), 3);
    EXPECT_TRUE(liste->windowTitle().endsWith(QStringLiteral("Belege Gruppe: Lieferschein")))
        << qPrintable(liste->windowTitle());
    ASSERT_EQ(noten(), 1);
    vx::db::Table& b = *dm->TBelege;
    b.refresh();
    EXPECT_TRUE(b.locate(QStringLiteral("GruppeID;ID"), {3, 500}));
    EXPECT_EQ(b.fieldByName("GruppeID").asInteger(), 3);
}

// erstlager() is left out on purpose here. The question is still asked and answered with "Ja"; the
// missing address shows up afterwards as an error naming the number from the settings, and the
// count proves that no half-made note is left.
TEST_F(LagerLieferscheinImProgrammTest, WithoutTheAddressNoNoteStays) {
    anlegen(MessageKind::Error, QStringLiteral("Adresse Nummer 1000070 nicht gefunden!"));
    EXPECT_EQ(noten(), 0);
}

TEST_F(LagerLieferscheinImProgrammTest, AChoiceOfPlaceOffersNoNote) {
    halleNehmen(windows);
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        // The settings are the same as in the tests above that create a note, so it is the choose
        // mode alone that hides the button.
        EXPECT_TRUE(plaetze.ButtonLieferschein->isHidden());
        // The cursor is not moved first: the fixture stores a single place, and that is the
        // current row when the window opens.
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("ChooseLagerPlatz"), {nullptr, true, {}}),
              QStringLiteral("HL\t  4\t  1\t  1"));
    // Choosing a place must not leave a document behind.
    EXPECT_EQ(noten(), 0);
}

}  // namespace
