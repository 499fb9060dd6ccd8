/*
 * Drives the documents page of an address list against fixture tables and checks what its group
 * combo, radio buttons, grids and popup commands make of them. The fixture seeds one address with
 * documents and positions, opens the list on the documents tab and replaces the page's hooks with
 * lambdas that record their calls, so a test reads the outcome from members instead of from an
 * editor window. Tests mostly act through the widgets and then walk the tables with documents() or
 * positions(), which moves the table cursor.
 */
#include "addresses/belege/forms/BelegePage.h"
#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The group number is the index itself: rechte({1, 4}) sets r[1] and r[4] of the eleven slots, and
// slot 0 belongs to no group used here. Groups must lie between 0 and 10, as r[g] is not range
// checked.
std::array<bool, 11> rechte(std::initializer_list<int> gruppen) {
    std::array<bool, 11> r{};
    for (int g : gruppen)
        r[g] = true;
    return r;
}

// Keeps the combo's order, so a comparison with the result checks the order of the entries too.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Documents 1/3, 2/5, 4/9 and 10/2 of the address with a contract -4/7, and positions: 1/3/1,
// 2/5/1, 4/9/1 with its sub-line 4/9/2, an open service 4/-1/1 and a line 4/99/1 whose document
// is gone.
class BelegePageTest : public vx::test::AddressFixture {
protected:
    // The rows and the read rights are in place before the form and its pages are built, and the
    // move to the seeded address comes after both pages are attached.
    BelegePageTest() {
        kunde = saveAddress();
        // The ID doubles as the day of January in Belegdatum, so a new row needs an ID from 1 to
        // 31 to get a valid date. Only the first row spells std::tuple; it fixes the element type
        // that the braces after it convert to.
        for (const auto& [g, id, typ] :
             {std::tuple{1, 3, 1}, {2, 5, 1}, {4, 9, 1}, {10, 2, 1}, {-4, 7, 2}})
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", g},
                                              {"ID", id},
                                              {"Typ", typ},
                                              {"AdresseID", kunde},
                                              {"Belegdatum", QDate(2026, 1, id)}});
        // A non-zero ID2 marks the sub-line, a BelegID of -1 the open service, and 99 has no row
        // in the document loop above.
        for (const auto& [g, beleg, id, id2] : {std::tuple{1, 3, 1, 0},
                                                {2, 5, 1, 0},
                                                {4, 9, 1, 0},
                                                {4, 9, 2, 1},
                                                {4, -1, 1, 0},
                                                {4, 99, 1, 0}})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", g},
                                                       {"BelegID", beleg},
                                                       {"ID", id},
                                                       {"ID2", id2},
                                                       {"AdresseID", kunde},
                                                       {"Menge", 1.5},
                                                       {"Belegdatum", QDate(2026, 2, 1)}});
        for (vx::db::Table* t :
             {dm->TAdresseBelege, dm->TBelege, dm->TBelegeLink, dm->TBelegPositionen})
            t->refresh();
        // All groups are readable by default, so a test that never calls setRights starts with the
        // full combo of eleven entries.
        vx::core::BenutzerRechte().BelegLesen.fill(true);
        form = std::make_unique<TFormAdressen>();
        form->PageControl->setCurrentIndex(TFormAdressen::TabSheetBelege);
        // The contracts page is attached as well because its tab shows rows of the same
        // TAdresseBelege, which lets a test switch between both tabs and check which filter is in
        // force.
        vertraege = vx::addresses::attachVertraegePage(*form);
        page = vx::addresses::attachBelegePage(*form);
        dm->TAdressen->findKey({kunde});
        // darfOeffnen is left empty on purpose of the setup: GotoDocument tests still expect the
        // editor hook to be reached without it.
        page->zugang.gruppeZeigen = [this](int g, bool alle) { gezeigt << QPair{g, alle}; };
        // The hook receives no document, so the recorder reads the one TBelege stands on at the
        // moment of the call. That checks that the page has positioned the table beforehand.
        page->zugang.imEditorZeigen = [this](QWidget*) {
            editor << QPair{dm->TBelege->fieldByName(QStringLiteral("GruppeID")).asInteger(),
                            dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger()};
        };
        page->zugang.zurListeWechseln = [this] { ++gewechselt; };
    }
    // The pages go before the form, since BelegePage keeps a reference to it.
    ~BelegePageTest() override {
        vx::addresses::detachBelegePage();
        vx::addresses::detachVertraegePage();
        form.reset();
    }
    // The combo is rebuilt from the new rights first, because the filter applied next depends on
    // the entry chosen in it.
    void setRights(const std::array<bool, 11>& r) {
        vx::core::BenutzerRechte().BelegLesen = r;
        page->FillDocTypeFilter();
        page->ApplyDocTypeFilter();
    }
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is sent by hand. A text that is not in the combo gives index -1 and clears the
    // selection.
    void choose(const QString& entry) {
        page->ComboBoxBelegGruppe->setCurrentIndex(page->ComboBoxBelegGruppe->findText(entry));
        Q_EMIT page->ComboBoxBelegGruppe->activated(page->ComboBoxBelegGruppe->currentIndex());
    }
    // Reads whatever range and filter the table has now and leaves its cursor at the end, so a
    // test must locate its record afterwards. The sort is by text: "1/3" comes before "10/2", and
    // that before "2/5", and expected lists must follow this order.
    QStringList documents() {
        QStringList out;
        vx::db::Table& t = *dm->TAdresseBelege;
        for (t.first(); !t.eof(); t.next())
            out << QStringLiteral("%1/%2")
                       .arg(t.fieldByName(QStringLiteral("GruppeID")).asInteger())
                       .arg(t.fieldByName(QStringLiteral("ID")).asInteger());
        out.sort();
        return out;
    }
    // The entry "closed" tells a table that is not open from an open one without rows, which gives
    // an empty list. ID2 is not part of the text; the sub-line would show up as "4/9/2".
    QStringList positions() {
        QStringList out;
        vx::db::Table* t = page->TAdresseBelPos();
        if (!t)
            return {QStringLiteral("closed")};
        for (t->first(); !t->eof(); t->next())
            out << QStringLiteral("%1/%2/%3")
                       .arg(t->fieldByName(QStringLiteral("BelegGruppeID")).asInteger())
                       .arg(t->fieldByName(QStringLiteral("BelegID")).asInteger())
                       .arg(t->fieldByName(QStringLiteral("ID")).asInteger());
        out.sort();
        return out;
    }

    int kunde = 0;
    std::unique_ptr<TFormAdressen> form;
    vx::addresses::VertraegePage* vertraege = nullptr;
    vx::addresses::BelegePage* page = nullptr;
    // What the hooks recorded: gezeigt holds the group and alleWennGleich of each call, editor the
    // group and ID of each document shown, gewechselt the number of switches to the document list.
    QList<QPair<int, bool>> gezeigt;
    QList<QPair<int, int>> editor;
    int gewechselt = 0;
};

// With a single readable group the combo has no "Alle" entry and index 0 is that group; with two,
// "Alle" comes first and the filter joins both by "or". The rows "none" and "all ten" share combo,
// filter text and documents and differ only in their positions.
TEST_F(BelegePageTest, ReadRightsDecideGroupsFilterDocumentsAndPositions) {
    // The index of an entry is its group number, with 0 for all groups: "R - Rechnung" stands at 4
    // and filters on GruppeID=4.
    const QStringList alle = {"Alle",
                              "A - Angebot",
                              "T - Auftrag",
                              "L - Lieferschein",
                              "R - Rechnung",
                              "G - Gutschrift",
                              "P - Preisanfrage",
                              "B - Bestellung",
                              "S - Stornierung",
                              "E - Wareneingang",
                              "I - Schnell-Brief"};
    struct Case {
        const char* name;
        std::array<bool, 11> lesen;
        QStringList combo;
        QString filter;
        QStringList documents, positions;
    };
    const Case cases[] = {
        {"invoices only",
         rechte({4}),
         {"R - Rechnung"},
         "GruppeID=4",
         {"4/9"},
         {"4/9/1", "4/99/1"}},
        {"offers and invoices",
         rechte({1, 4}),
         {"Alle", "A - Angebot", "R - Rechnung"},
         "GruppeID=1 or GruppeID=4",
         {"1/3", "4/9"},
         {"1/3/1", "4/9/1", "4/99/1"}},
        {"none", rechte({}), alle, "", {"1/3", "10/2", "2/5", "4/9"}, {}},
        {"all ten",
         rechte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         alle,
         "",
         {"1/3", "10/2", "2/5", "4/9"},
         {"1/3/1", "2/5/1", "4/9/1", "4/99/1"}},
    };
    // The cases share one page, so each round ends in document view, where the next one starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRights(c.lesen);
        EXPECT_EQ(items(page->ComboBoxBelegGruppe), c.combo);
        EXPECT_EQ(page->groupFilterText(), c.filter);
        EXPECT_EQ(page->ComboBoxBelegGruppe->currentIndex(), 0);
        EXPECT_EQ(documents(), c.documents);
        page->RadioPositionen->click();
        // Sub-lines, open services and lines of unreadable groups never show.
        EXPECT_EQ(positions(), c.positions);
        page->RadioBelege->click();
        EXPECT_EQ(positions(), QStringList{"closed"});
    }
}

// The contract -4/7 fits neither GruppeID=1 nor GruppeID=4. It can show on the contracts tab only
// if the group filter does not apply there, and the filter has to be back once the documents tab
// is active again.
TEST_F(BelegePageTest, ChosenGroupFiltersAndContractsPageLeavesTheFilterAlone) {
    setRights(rechte({1, 4}));
    choose(QStringLiteral("R - Rechnung"));
    EXPECT_EQ(documents(), QStringList{"4/9"});
    choose(QStringLiteral("Alle"));
    EXPECT_EQ(documents(), (QStringList{"1/3", "4/9"}));
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetVertrag);
    EXPECT_EQ(documents(), QStringList{"-4/7"});
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetBelege);
    EXPECT_EQ(documents(), (QStringList{"1/3", "4/9"}));

    // With all groups readable "Alle" needs no filter, but a single choice still has to narrow the
    // rows. The choice of T also carries over into the positions view, which therefore opens with
    // 2/5/1 alone.
    setRights(rechte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    choose(QStringLiteral("T - Auftrag"));
    EXPECT_EQ(documents(), QStringList{"2/5"});
    page->RadioPositionen->click();
    EXPECT_EQ(positions(), QStringList{"2/5/1"});
    choose(QStringLiteral("Alle"));
    EXPECT_EQ(positions(), (QStringList{"1/3/1", "2/5/1", "4/9/1", "4/99/1"}));
}

// Only the cursor of TAdressen moves here; the test calls none of the page's range methods, so the
// page has to follow the address by itself.
TEST_F(BelegePageTest, MovingToAnotherAddressShowsItsDocumentsAndPositions) {
    const int andere = saveAddress();
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                      {"ID", 11},
                                      {"Typ", 1},
                                      {"AdresseID", andere},
                                      {"Belegdatum", QDate(2026, 3, 1)}});
    // This row sets no ID2 and is still expected in the list, so a position without a value there
    // counts as a main line.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", 11},
                                               {"ID", 1},
                                               {"AdresseID", andere},
                                               {"Belegdatum", QDate(2026, 3, 1)}});
    // The document was added after the fixture's refresh, so the address's view of the documents
    // is read again before it is checked.
    dm->TAdresseBelege->refresh();
    ASSERT_TRUE(dm->TAdressen->findKey({andere}));
    EXPECT_EQ(documents(), QStringList{"4/11"});
    page->RadioPositionen->click();
    EXPECT_EQ(positions(), QStringList{"4/11/1"});
    // The positions table is open during this move, so it has to change its range along with the
    // address.
    ASSERT_TRUE(dm->TAdressen->findKey({kunde}));
    EXPECT_EQ(positions(), (QStringList{"1/3/1", "2/5/1", "4/9/1", "4/99/1"}));
    page->RadioBelege->click();
    EXPECT_EQ(documents(), (QStringList{"1/3", "10/2", "2/5", "4/9"}));
}

// The quick letter is the chosen entry when the view changes, so its removal also has to move the
// selection, to index 0.
TEST_F(BelegePageTest, PositionsViewDropsQuickLettersAndBringsThemBackOnce) {
    QComboBox* c = page->ComboBoxBelegGruppe;
    choose(QStringLiteral("I - Schnell-Brief"));
    EXPECT_EQ(documents(), QStringList{"10/2"});
    page->RadioPositionen->click();
    EXPECT_TRUE(page->showPositions());
    EXPECT_EQ(page->positionsMode(), 1);
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(c->findText(QStringLiteral("I - Schnell-Brief")), -1);
    // The form is not shown in this test, so isVisible() would be false for both grids; isHidden()
    // tells which one the page hid itself.
    EXPECT_TRUE(page->DBGridBelege->isHidden());
    EXPECT_FALSE(page->DBGridBelPos->isHidden());
    // The second round trip checks that removing and adding the entry balance: a duplicate would
    // raise the count above 11. Index 10 checks that it returns to its place at the end.
    page->RadioBelege->click();
    page->RadioPositionen->click();
    page->RadioBelege->click();
    EXPECT_EQ(c->count(), 11);
    EXPECT_EQ(c->itemText(10), QStringLiteral("I - Schnell-Brief"));
    EXPECT_FALSE(page->DBGridBelege->isHidden());
    EXPECT_TRUE(page->DBGridBelPos->isHidden());

    // An employee who may not read quick letters never gets their entry.
    setRights(rechte({1, 4}));
    page->RadioPositionen->click();
    page->RadioBelege->click();
    EXPECT_EQ(items(c), (QStringList{"Alle", "A - Angebot", "R - Rechnung"}));

    // Leaving the page closes the positions and puts the page back to documents.
    page->RadioPositionen->click();
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetData);
    EXPECT_EQ(page->TAdresseBelPos(), nullptr);
    EXPECT_FALSE(page->showPositions());
    EXPECT_TRUE(page->RadioBelege->isChecked());
}

// Each number is the count of digits after the point: 3 for quantities gives "0.000" at the end,
// and 0 drops the point as well.
TEST_F(BelegePageTest, PositionsTakeTheClientsDecimals) {
    struct Case {
        int preis, menge, rabatt;
        const char *preisFormat, *mengeFormat, *rabattFormat;
    };
    const Case cases[] = {{2, 3, 1, "#,###,##0.00", "#,###,##0.000", "##0.0 %"},
                          {4, 0, 0, "#,###,##0.0000", "#,###,##0", "##0 %"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preisFormat);
        // The client's values are set before the click, because the positions table opens with it.
        // The switch back at the end of the round closes the table, so the next case opens it with
        // its own formats.
        dm->Mandant.NachKommaPreis = c.preis;
        dm->Mandant.NachKommaMenge = c.menge;
        dm->Mandant.NachKommaRabatt = c.rabatt;
        page->RadioPositionen->click();
        // Taken anew in each round, since the table is gone once the page returns to documents.
        vx::db::Table& t = *page->TAdresseBelPos();
        for (const char* name : {"EinzelPreis", "Einkaufspreis", "Preis4", "KalkPreis1"})
            EXPECT_EQ(t.fieldByName(QString::fromLatin1(name)).displayFormat(),
                      QString::fromLatin1(c.preisFormat))
                << name;
        for (const char* name : {"Menge", "Multiplikator", "Auflage2"})
            EXPECT_EQ(t.fieldByName(QString::fromLatin1(name)).displayFormat(),
                      QString::fromLatin1(c.mengeFormat))
                << name;
        for (const char* name : {"Rabatt", "EKRabatt"})
            EXPECT_EQ(t.fieldByName(QString::fromLatin1(name)).displayFormat(),
                      QString::fromLatin1(c.rabattFormat))
                << name;
        page->RadioBelege->click();
    }
}

TEST_F(BelegePageTest, GotoDocumentReachesTheDocumentListThroughItsSeam) {
    // The key press acts on the record the table stands on, so the cursor is placed first.
    ASSERT_TRUE(dm->TAdresseBelege->locate(QStringLiteral("GruppeID;ID"), {4, 9}));
    QTest::keyClick(page->DBGridBelege, Qt::Key_Return);
    EXPECT_EQ(gezeigt, (QList<QPair<int, bool>>{{4, true}}));
    EXPECT_EQ(editor, (QList<QPair<int, int>>{{4, 9}}));
    EXPECT_EQ(gewechselt, 0);

    // In positions view the document of the position, and the position itself, become current.
    page->RadioPositionen->click();
    ASSERT_TRUE(
        page->TAdresseBelPos()->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {1, 3, 1}));
    // Cleared so that the second half sees only its own calls. The flag differs by view: true when
    // opened from the documents, false when opened from a position.
    gezeigt.clear();
    editor.clear();
    QTest::keyClick(page->DBGridBelPos, Qt::Key_Return);
    EXPECT_EQ(gezeigt, (QList<QPair<int, bool>>{{1, false}}));
    EXPECT_EQ(editor, (QList<QPair<int, int>>{{1, 3}}));
    // The editor hook is given no position, so TBelegPositionen itself has to stand on the line
    // that was opened.
    vx::db::Table& pos = *dm->TBelegPositionen;
    EXPECT_EQ(pos.fieldByName(QStringLiteral("BelegGruppeID")).asInteger(), 1);
    EXPECT_EQ(pos.fieldByName(QStringLiteral("BelegID")).asInteger(), 3);

    // Switching hands the document to the list and closes the address list.
    form->show();
    ASSERT_TRUE(
        page->TAdresseBelPos()->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {1, 3, 1}));
    // Raises the popup as a right click on the grid would and closes it again; the command is then
    // triggered directly.
    Q_EMIT page->DBGridBelPos->customContextMenuRequested(QPoint());
    page->PopupMenuBelege->close();
    page->ZumBelegwechseln1->trigger();
    EXPECT_EQ(gewechselt, 1);
    EXPECT_EQ(form->nextModule(), 3);
}

TEST_F(BelegePageTest, PositionWithoutItsDocumentOpensNothing) {
    // The line of the vanished document shows with all groups; it cannot be opened.
    page->RadioPositionen->click();
    ASSERT_TRUE(
        page->TAdresseBelPos()->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 99, 1}));
    // Registered before the trigger, because the message appears while the command runs.
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehöriger Beleg nicht gefunden!"),
                   DialogResult::Ok);
    Q_EMIT page->DBGridBelPos->customContextMenuRequested(QPoint());
    page->PopupMenuBelege->close();
    page->Beleganzeigen1->trigger();
    EXPECT_TRUE(editor.isEmpty());
    EXPECT_EQ(gewechselt, 0);

    // Without the documents module both commands stay disabled.
    page->zugang = {};
    page->RadioBelege->click();
    // A disabled QAction ignores trigger(), so no hook is reached. Calling one of the now empty
    // std::function members would throw std::bad_function_call.
    page->Beleganzeigen1->trigger();
    EXPECT_FALSE(page->Beleganzeigen1->isEnabled());
    EXPECT_FALSE(page->ZumBelegwechseln1->isEnabled());
    EXPECT_TRUE(editor.isEmpty());
}

}  // namespace
