/*
 * Checks when the order material window offers its change buttons, and what its delete and insert
 * steps do to a line and its stock. Windows are built on the fixture's position cursor, with
 * callbacks that record into `zurueck` and `neu`; an empty list therefore means the window did not
 * reach that step. Expected messages are announced to `dialogs` before the click that raises them.
 */
#include "worktime/entries/forms/TFormAuftragMaterial.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The order edition's position 3 (barcode 77) of order 1042, whose lines book 5 of article "A1".
class AuftragMaterialFenster : public ZeiterfassungFixture {
protected:
    // The window is handed the cursor and not a key, so the cursor has to stand on position 3
    // before a test builds one. EXPECT is used because ASSERT cannot return from a constructor.
    AuftragMaterialFenster() : ZeiterfassungFixture("Modus=2\n") {
        vx::test::addPlain(
            *dm->TBelegPosSumme,
            {{"BelegGruppeID", 2}, {"BelegID", 1042}, {"ID", 3}, {"ID2", 0}, {"Barcode", 77}});
        EXPECT_TRUE(dm->TBelegPosSumme->locate("BelegGruppeID;BelegID;ID", {2, 1042, 3}));
    }
    // Adds the order's head and does not update one, so a caller that goes through several states
    // has to delete the row in between. Without a call the order has no head.
    void auftrag(int status) {
        vx::test::addPlain(*dm->TBelegeLink, {{"GruppeID", 2}, {"ID", 1042}, {"Status", status}});
        dm->TBelegeLink->refresh();
    }
    void zeile(db::Table& m) {
        vx::test::addPlain(m, {{"BelegGruppeID", 2},
                               {"BelegID", 1042},
                               {"Barcode", 77},
                               {"ArtikelIDa", QStringLiteral("A1")},
                               {"Menge", 5.0}});
        m.refresh();
    }
    // The production side: the dialog is there, returns are logged and remove the line.
    AuftragMaterialDienste dienste() {
        AuftragMaterialDienste d;
        d.dialogBereit = [] { return true; };
        d.neueZeile = [this](db::Table&, bool gebucht) { neu << gebucht; };
        // Deletes the record itself, so on this path the line is gone once the callback returns.
        // The quantity is noted first.
        d.zurueckbuchen = [this](db::Table& m, double menge) {
            zurueck << menge;
            m.deleteRecord();
        };
        return d;
    }
    QList<double> zurueck;
    QList<bool> neu;
};

TEST_F(AuftragMaterialFenster, AReadOnlyEmployeeSeesTheLinesWithoutChangeButtons) {
    DatenModulIni()->NurLesen = true;
    TFormAuftragMaterial form(*dm, *dm->TBelegPosSumme, dienste());
    // The flag is dropped before the buttons are looked at: they must have taken their state while
    // the window was built. It also cannot stay set if the ASSERT below ends the test.
    DatenModulIni()->NurLesen = false;
    ASSERT_TRUE(form.table());
    EXPECT_EQ(form.helpCode(), 35500);
    for (QPushButton* b : {form.ButtonEinfuegen, form.ButtonAendern, form.ButtonLoeschen})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(form.ButtonSchliessen->isEnabled());
}

TEST_F(AuftragMaterialFenster, StepsWhoseOrderModulePartIsMissingAreNotOffered) {
    TFormAuftragMaterial form(*dm, *dm->TBelegPosSumme, {});
    for (QPushButton* b : {form.ButtonEinfuegen, form.ButtonAendern, form.ButtonLoeschen})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    TFormAuftragMaterial voll(*dm, *dm->TBelegPosSumme, dienste());
    EXPECT_TRUE(voll.ButtonEinfuegen->isEnabled());
    EXPECT_TRUE(voll.ButtonLoeschen->isEnabled());
}

TEST_F(AuftragMaterialFenster, WithdrawingReturnsStockOnlyFromABookedOrder) {
    // 2 and 3, 19 and 20 are neighbours on either side of a change: 3 and 19 give back the 5
    // booked, 2 and 20 give back nothing. The line goes in all four cases.
    const struct {
        int status;
        QList<double> zurueck;
    } cases[] = {{2, {}}, {3, {5.0}}, {19, {5.0}}, {20, {}}};
    for (const auto& c : cases) {
        auftrag(c.status);
        zurueck.clear();
        TFormAuftragMaterial form(*dm, *dm->TBelegPosSumme, dienste());
        db::Table& m = *form.table();
        zeile(m);
        ASSERT_EQ(m.recordCount(), 1);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Materialbuchung löschen?"),
                       DialogResult::Yes);
        form.ButtonLoeschenClick();
        EXPECT_EQ(m.recordCount(), 0) << c.status;
        EXPECT_EQ(zurueck, c.zurueck) << c.status;
        // The next round adds order 1042 again with another status; a leftover head would leave
        // two records under one key.
        vx::test::deleteAllRows(*dm, {dm->TBelegeLink});
    }
}

TEST_F(AuftragMaterialFenster, ALineWhoseOrderIsGoneStays) {
    // `auftrag` is not called here, so the line refers to an order without a head. The question is
    // still asked first, and the error follows the Yes.
    TFormAuftragMaterial form(*dm, *dm->TBelegPosSumme, dienste());
    db::Table& m = *form.table();
    zeile(m);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Materialbuchung löschen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
    form.ButtonLoeschenClick();
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_TRUE(zurueck.isEmpty());
    // A new line is not started on it either.
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
    form.ButtonEinfuegenClick();
    // Back in Browse with `neu` empty: the refused insert leaves neither a half-open row nor a
    // call to the order module.
    EXPECT_EQ(m.state(), db::State::Browse);
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_TRUE(neu.isEmpty());
}

}  // namespace
}  // namespace vx::worktime::test
