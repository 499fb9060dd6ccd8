/*
 * Checks the colours of contract rows and the contracts page on a real address list with test
 * tables. The fixture stores one customer with three contracts and an invoice, grants all reading
 * rights and attaches the page with its tab in front. The tests change rights or data, call
 * SetDocumentRange or applyState where the page cannot notice the change itself, and look at the
 * rows left in TAdresseBelege. Editor and run are replaced by callbacks that record what they see.
 */
#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using vx::addresses::vertragFarbe;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(VertragFarbe, DueRunningAndEndedContracts) {
    // A fixed day, passed in as a value, so the result does not depend on the clock.
    const QDate heute(2026, 12, 17);
    struct Case {
        const char* name;
        bool aktiv;
        QDate next;
        bool selected;
        QColor text, background;
    };
    // Covers both sides of the due date: the day itself and three days before it are due, one day
    // later is still running. The ended rows carry dates from both groups to show that the date no
    // longer counts. An empty background stands for an invalid QColor, meaning none was set.
    const Case cases[] = {
        {"due today", true, heute, false, Qt::blue, {}},
        {"due, selected", true, heute.addDays(-3), true, Qt::black, Qt::yellow},
        {"running", true, heute.addDays(1), false, Qt::green, {}},
        {"running, selected", true, heute.addDays(1), true, Qt::black, QColor(0, 255, 0)},
        {"ended", false, heute, false, Qt::red, {}},
        {"ended, selected", false, heute.addDays(9), true, Qt::black, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run with the grid focused; the missing focus is checked separately at the end.
        const vx::ui::CellStyle s = vertragFarbe(c.aktiv, heute, c.next, c.selected, true);
        EXPECT_EQ(s.foreground, c.text);
        EXPECT_EQ(s.background, c.background);
    }
    // Without the focus a selected row keeps its text colour.
    EXPECT_EQ(vertragFarbe(false, heute, heute, true, false).foreground, QColor(Qt::red));
}

// Contracts -1/3, -4/7 (two positions) and -5/2 of the address, and one invoice of it.
class VertraegePageTest : public vx::test::AddressFixture {
protected:
    VertraegePageTest() {
        kunde = saveAddress();
        // The invoice has type 1 and a positive group, so it must not show up in any list below.
        // The id also serves as the day of the document date.
        for (const auto& [g, id, typ] : {std::tuple{-1, 3, 2}, {-4, 7, 2}, {-5, 2, 2}, {4, 9, 1}})
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", g},
                                              {"ID", id},
                                              {"Typ", typ},
                                              {"AdresseID", kunde},
                                              {"Belegdatum", QDate(2026, 1, id)}});
        // Two rows, so that a deletion stopping after the first position would be noticed.
        for (int pos : {1, 2})
            vx::test::addPlain(*dm->TBelegPositionen,
                               {{"BelegGruppeID", -4}, {"BelegID", 7}, {"ID", pos}});
        // The rows were added through TBelege, and this table has to read them in.
        dm->TAdresseBelege->refresh();
        // Full rights make the filter empty, so the tests start with all three contracts visible.
        vx::core::BenutzerRechte().BelegLesen.fill(true);
        form = std::make_unique<TFormAdressen>();
        // The tab is chosen before the page is attached, so the page finds itself active when it
        // is built.
        form->PageControl->setCurrentIndex(TFormAdressen::TabSheetVertrag);
        page = vx::addresses::attachVertraegePage(*form);
        // Makes the saved customer the current address; the range of the page is built from its
        // ID.
        dm->TAdressen->findKey({kunde});
        page->SetDocumentRange();
    }
    ~VertraegePageTest() override {
        // The page goes first, while the form and the grid's tab still exist.
        vx::addresses::detachVertraegePage();
        form.reset();
    }
    // The groups the page's table lets through at the moment, sorted so that the index order does
    // not matter. It leaves the cursor at the end, so a test that needs a certain contract has to
    // call locate afterwards.
    QList<int> shown() {
        QList<int> out;
        vx::db::Table& t = *dm->TAdresseBelege;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("GruppeID")).asInteger();
        std::sort(out.begin(), out.end());
        return out;
    }
    // Moves the table behind the grid, which is the same as selecting that contract on the page.
    bool locate(int g, int id) {
        return dm->TAdresseBelege->locate(QStringLiteral("GruppeID;ID"), {g, id});
    }

    int kunde = 0;
    std::unique_ptr<TFormAdressen> form;
    vx::addresses::VertraegePage* page = nullptr;
};

TEST_F(VertraegePageTest, RestrictedRightsShowOnlyTheContractsOfReadableGroups) {
    EXPECT_EQ(shown(), (QList<int>{-5, -4, -1}));
    vx::core::BenutzerRechte().BelegLesen.fill(false);
    vx::core::BenutzerRechte().BelegLesen[1] = true;
    vx::core::BenutzerRechte().BelegLesen[4] = true;
    // The rights were changed behind the page's back. With groups 1 and 4 readable the filter
    // becomes "GruppeID=-1 or GruppeID=-4", and contract -5/2 drops out.
    page->SetDocumentRange();
    EXPECT_EQ(shown(), (QList<int>{-4, -1}));
    // Leaving the page takes its filter away.
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetBelege);
    EXPECT_FALSE(dm->TAdresseBelege->filtered());
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetVertrag);
    // Coming back needs no explicit call: the change of tab sets range and filter again.
    EXPECT_EQ(shown(), (QList<int>{-4, -1}));
}

TEST_F(VertraegePageTest, DeleteAsksTwiceAndIsRefusedAfterARun) {
    ASSERT_TRUE(locate(-4, 7));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diesen Vertrag wirklich löschen?"),
                   DialogResult::Yes);
    // The second question is put the other way round, so No is the answer that goes ahead with the
    // deletion.
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::No);
    page->ButtonDel->click();
    EXPECT_EQ(shown(), (QList<int>{-5, -1}));
    // An empty lookup shows that both positions went with the contract.
    EXPECT_TRUE(dm->TBelegPositionen
                    ->lookup(QStringLiteral("BelegGruppeID;BelegID"), {-4, 7}, QStringLiteral("ID"))
                    .isEmpty());

    vx::db::Table& b = *dm->TBelege;
    b.refresh();
    ASSERT_TRUE(b.locate(QStringLiteral("GruppeID;ID"), {-1, 3}));
    b.edit();
    // A value in this field marks the contract as having run, which turns the same click into a
    // refusal.
    b.fieldByName(QStringLiteral("VertragMonat")).setValue(1);
    b.post();
    page->SetDocumentRange();
    ASSERT_TRUE(locate(-1, 3));
    // Just the error message is expected here: neither of the two questions comes before the
    // refusal.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Verträge, die bereits einmal ausgeführt wurden, können nicht "
                                  "gelöscht werden und müssen gekündigt werden!"));
    page->ButtonDel->click();
    EXPECT_EQ(shown(), (QList<int>{-5, -1}));
}

TEST_F(VertraegePageTest, EnterChangesTheContractInTheEditorWhileTheAddressIsHeld) {
    // Rights and a contract are there, so the missing editor is what keeps the button off.
    EXPECT_FALSE(page->ButtonEdit->isEnabled());
    QList<int> keys;
    QList<QVariantList> seen;
    // Notes the start key, the contract TBelege stands on and whether the address is in edit, all
    // at the moment the editor would be open.
    page->vertragsEditor = [&](int key) {
        keys << key;
        vx::db::Table& b = *dm->TBelege;
        seen << QVariantList{b.fieldByName(QStringLiteral("GruppeID")).value(),
                             b.fieldByName(QStringLiteral("ID")).value(),
                             dm->TAdressen->state() == vx::db::State::Edit};
    };
    // Assigning the callback changes nothing on the page by itself; this call enables the buttons.
    page->applyState();
    ASSERT_TRUE(page->ButtonEdit->isEnabled());
    ASSERT_TRUE(locate(-5, 2));
    // Enter goes through the event filter and gives 119; the new button then gives 113.
    QTest::keyClick(page->DBGridVertrag, Qt::Key_Return);
    page->ButtonNew->click();
    EXPECT_EQ(keys, (QList<int>{119, 113}));
    // The editor was called on the contract selected in the grid, with the address held in edit.
    EXPECT_EQ(seen.value(0), (QVariantList{-5, 2, true}));
    // The address is released and the documents table keeps its view.
    EXPECT_EQ(dm->TAdressen->state(), vx::db::State::Browse);
    // EditContract had put a range on TBelege, and it must be gone after the editor has closed.
    EXPECT_FALSE(dm->TBelege->hasRange());
    // No run callback was installed, so this button stays off although a contract is selected.
    EXPECT_FALSE(page->ButtonDo->isEnabled());
}

// "Verträge ausführen" runs the contracts the page shows: those of this address, readable
// ones only, offered while a contract is there and the employee may write.
TEST_F(VertraegePageTest, TheRunGoesOverThePagesContracts) {
    vx::core::BenutzerRechte().BelegLesen.fill(false);
    vx::core::BenutzerRechte().BelegLesen[4] = true;
    page->SetDocumentRange();
    QList<QList<int>> laeufe;
    // Lists the contracts visible during the run, so the result shows what a run would have
    // covered.
    page->vertraegeAusfuehren = [&] { laeufe << shown(); };
    page->applyState();
    ASSERT_TRUE(page->ButtonDo->isEnabled());
    page->ButtonDo->click();
    EXPECT_EQ(laeufe, (QList<QList<int>>{{-4}}));

    vx::core::BenutzerRechte().BelegLesen.fill(false);
    // Group 2 is readable, but the customer has no contract -2. The filter leaves no row, and the
    // button goes off although the callback is still installed.
    vx::core::BenutzerRechte().BelegLesen[2] = true;
    page->SetDocumentRange();
    EXPECT_FALSE(page->ButtonDo->isEnabled());
    // Qt ignores click() on a disabled button, so the count of runs stays at one.
    page->ButtonDo->click();
    EXPECT_EQ(laeufe.size(), 1);
}

}  // namespace
