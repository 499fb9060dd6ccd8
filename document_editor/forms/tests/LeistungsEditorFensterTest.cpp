/*
 * Bills a customer's open services through the editor and checks the stored invoice, the services
 * left open and the number drawn. The fixture sets up client, customer and services, installs the
 * service rules and then creates the editor window, which the adapter drives during the billing
 * run. One test follows a run that succeeds, the other a run that breaks off halfway and is then
 * repeated.
 */
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/LeistungenAbrechnen.h"
#include "document_editor/forms/LeistungsEditorFenster.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Billing the open services of a customer through the editor of the run: its new invoice,
// numbering, address and totals. Customer 1000 has two services, 1.5 h maintenance at 68 and
// 20 km at 1.
class LeistungsEditorFensterTest : public vx::test::BelegFixture {
protected:
    // The adapter is built before the window exists, so it gets a function that looks up `form` at
    // each call instead of a pointer that would still be null here.
    LeistungsEditorFensterTest() : adapter(*dm, module, [this] { return form.get(); }) {
        vx::test::editorMandantEinrichten(*dm, QDate(2000, 1, 1));
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                            {"MatchCode", "MUELLER"},
                                            {"GruppeIDa", "K"},
                                            {"LandIDa", "D"},
                                            {"WaehrungIDa", "EUR"}});
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        services = std::make_unique<vx::addresses::LeistungRegeln>(*dm);
        services->install();
        int id = 0;
        // Both services are stored in group 4 with BelegID -1, that is, on no invoice yet. They
        // get the IDs 1 and 2 in this order, which the invoice's positions show again.
        for (const auto& [artikel, menge, preis] :
             {std::tuple{"WARTUNG", 1.5, 68.0}, std::tuple{"KM", 20.0, 1.0}})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                       {"BelegID", -1},
                                                       {"ID", ++id},
                                                       {"AdresseID", 1000},
                                                       {"ArtikelIDa", artikel},
                                                       {"Menge", menge},
                                                       {"EinzelPreis", preis},
                                                       {"PreisEinheit", 1},
                                                       {"MwStSatzID", 1},
                                                       {"Checked", false}});
        form = std::make_unique<TFormBeleg>(module);
        EXPECT_TRUE(dm->TAdressen->findKey({1000}));
        services->SetServiceRange(1000);
    }
    ~LeistungsEditorFensterTest() override {
        // The window goes first, while the service rules still exist; plain member destruction
        // would remove the rules before it.
        form.reset();
        services.reset();
    }
    // Sets the range to customer 1000 again before each run, then returns the new invoice's
    // number, or 0 when the run failed.
    int abrechnen() {
        services->SetServiceRange(1000);
        return vx::addresses::LeistungenAbrechnen(*services, adapter,
                                                  {QDate(2026, 12, 1), false, false});
    }
    // Refreshes first so that the lookup sees what the run has stored. Without a matching invoice
    // in group 4 the result is an invalid QVariant, which the failure test relies on.
    QVariant wert(int id, const char* name) {
        dm->TBelegeLink->refresh();
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {4, id}, QString::fromLatin1(name))
            .value(0);
    }

    std::unique_ptr<TFormBeleg> form;
    std::unique_ptr<vx::addresses::LeistungRegeln> services;
    vx::beleg::LeistungsEditorFenster adapter;
    vx::test::ScriptedWindows windows;
};

TEST_F(LeistungsEditorFensterTest, TheServicesBecomeASavedInvoiceOfTheAddressShownInTheEditor) {
    int gezeigt = 0;
    // Notes which invoice is current at the moment the window is shown, then closes it; Cancel
    // does not undo the saved invoice.
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form&) {
        gezeigt = dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger();
        return DialogResult::Cancel;
    });
    form->speichern().offeneLeistungenPruefen = [] { return false; };
    const int nummer = abrechnen();
    // Group 4 starts at 4 × 1000, so the first invoice is 4000.
    ASSERT_EQ(nummer, 4000);
    EXPECT_EQ(gezeigt, 4000);
    EXPECT_EQ(wert(nummer, "AdresseID").toInt(), 1000);
    EXPECT_EQ(wert(nummer, "Belegdatum").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(wert(nummer, "Positionen").toInt(), 2);
    // 1.5 × 68 + 20 × 1 = 102 + 20 = 122.
    EXPECT_DOUBLE_EQ(wert(nummer, "Summe").toDouble(), 122.0);
    EXPECT_EQ(gespeichertePositionen(4, nummer),
              (QStringList{QStringLiteral("1=WARTUNG"), QStringLiteral("2=KM")}));
    // The billed services are no longer open, and both switches are on again for normal editing.
    EXPECT_TRUE(services->TAdresseBelPos().isEmpty());
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
    // The editor offers the address's open services again on the next new invoice.
    EXPECT_TRUE(bool(form->speichern().offeneLeistungenPruefen));
}

// A failure inside the run leaves no invoice and draws the same number next time.
TEST_F(LeistungsEditorFensterTest, AFailedRunGivesItsNumberBack) {
    int saves = 0;
    services->TAdresseBelPos().beforePost.add(
        QStringLiteral("test.fail"), vx::db::RulePhase::Check, [&saves](vx::db::Table&) {
            // Fails on the second post, when one position has already gone through, so the run has
            // something to take back.
            if (++saves == 2)
                throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
        });
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("gesperrt")));
    EXPECT_EQ(abrechnen(), 0);
    // The rule holds a reference to the local `saves`, so it must go before the test ends, and the
    // second run needs it gone to succeed.
    services->TAdresseBelPos().beforePost.remove(QStringLiteral("test.fail"));
    EXPECT_FALSE(wert(4000, "ID").isValid());
    // Both services are open again, including the one posted before the failure.
    EXPECT_EQ(services->TAdresseBelPos().recordCount(), 2);
    windows.onModal(QStringLiteral("TFormBeleg"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_EQ(abrechnen(), 4000);
}

}  // namespace
