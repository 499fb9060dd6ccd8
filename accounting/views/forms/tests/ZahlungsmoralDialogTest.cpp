// The payment-behaviour dialog as the standing shows it: the customer's receivables coloured by
// how each stands or how late it was paid, the totals, a limit exceeded in white on red, the
// legend of late payments; the cursor is back as it was once it closes.
#include "accounting/records/OPRegeln.h"
#include "accounting/records/forms/TDlgZahlungsmoral.h"
#include "accounting/views/AdressStand.h"
#include "accounting/views/forms/AdressStandRegistration.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;

class ZahlungsmoralDialogTest : public vx::test::ClientFixture {
protected:
    ZahlungsmoralDialogTest() : clock(QDate(2025, 6, 16)), regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 5}, {"Name1", "Kunde"}, {"Kreditlimit", 100.0}});
        // Paid 3 days late, overdue under a dunning stop, not yet due.
        const struct {
            int id;
            const char *status, *mahnStatus;
            QDate beleg, bezahlt;
        } posten[] = {{1, "E", "O", QDate(2025, 5, 1), QDate(2025, 5, 18)},
                      {2, "O", "L", QDate(2025, 5, 2), QDate()},
                      {3, "O", "O", QDate(2025, 6, 10), QDate()}};
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten,
                     {{"ID", p.id},
                      {"OPArt", "O"},
                      {"Status", p.status},
                      {"MahnStatus", p.mahnStatus},
                      {"AdresseID", 5},
                      {"BelegNummer", QString::number(p.id)},
                      {"BelegDatum", p.beleg},
                      {"Valuta", p.beleg},
                      {"NettoTage", 14},
                      {"BezahltDatum", p.bezahlt.isValid() ? QVariant(p.bezahlt) : QVariant()},
                      {"WaehrungIDa", "EUR"},
                      {"Betrag", 80.0}});
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TOffenePosten, dm->TOPMahn})
            t->refresh();
    }

    vx::core::FixedClock clock;
    vx::accounting::records::OPRegeln regeln;
    vx::test::ScriptedWindows windows;
};

TEST_F(ZahlungsmoralDialogTest, ZeilenfarbenSummenUndLegende) {
    vx::accounting::views::AdressStand stand(*dm, regeln.zustand());
    stand.ports().zeigen = vx::accounting::views::ZahlungsmoralDialogZeigen;
    bool gezeigt = false;
    windows.onModal(QStringLiteral("TDlgZahlungsmoral"), [&](vx::ui::Form& form) {
        auto& d = static_cast<TDlgZahlungsmoral&>(form);
        gezeigt = true;
        EXPECT_EQ(d.windowTitle(), "Zahlungsmoral");
        EXPECT_EQ(d.AnzeigeAdresseID, 5);
        EXPECT_EQ(d.StaticTextOP->text(), "160,00 EUR ");
        EXPECT_EQ(d.StaticTextKreditlimit->text(), "100,00 EUR ");
        EXPECT_EQ(d.StaticTextKreditlimit->palette().color(QPalette::Window), QColor(Qt::red));
        EXPECT_EQ(d.StaticTextKreditlimit->palette().color(QPalette::WindowText),
                  QColor(Qt::white));
        // Rows in date order: the status cell of the open ones, the paid date of the paid one.
        EXPECT_EQ(d.DBGrid->model()->rowCount(), 3);
        const auto farbe = [&d](int row, int column) {
            return d.DBGrid->cellStyle(row, column, false, true).background;
        };
        EXPECT_EQ(farbe(0, 7), QColor(0xFF, 0xFF, 0x00));
        EXPECT_FALSE(farbe(0, 0).isValid());
        EXPECT_EQ(farbe(1, 0), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(farbe(2, 0), QColor(0x00, 0xFF, 0x00));
        EXPECT_FALSE(farbe(2, 4).isValid());
        // The amounts read with the currency's decimals.
        const QAbstractItemModel* m = d.DBGrid->model();
        EXPECT_EQ(m->index(1, 5).data().toString(), m->index(1, 4).data().toString());
        EXPECT_EQ(m->index(1, 4).data().toString(), "80,00");
        EXPECT_EQ(d.Legende[0]->text(), "2");
        EXPECT_EQ(d.Legende[0]->toolTip(), "bis 2 Tage zu spät ausgeglichen");
        EXPECT_EQ(d.Legende[5]->text(), ">10");
        EXPECT_EQ(d.Legende[5]->toolTip(), "über 10 Tage zu spät ausgeglichen");
        EXPECT_EQ(d.Legende[5]->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
        EXPECT_EQ(d.LabelTage->toolTip(), "Farbkennung für verspätete Zahlung");
        EXPECT_FALSE(d.ButtonGeheZu->isVisible());
        return DialogResult::Cancel;
    });
    dm->TOPMahn->setIndexName(QStringLiteral("BelegIdx"));
    stand.ZahlungsmoralAnzeigen(5, false);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(dm->TOPMahn->indexName(), "BelegIdx");
    EXPECT_FALSE(dm->TOPMahn->filtered());
}

// It keeps its width and may grow in height only.
TEST_F(ZahlungsmoralDialogTest, NurDieHoeheWaechst) {
    TDlgZahlungsmoral d(dm->dataSource(dm->TOPMahn));
    d.show();
    const int breite = d.width();
    EXPECT_EQ(d.minimumWidth(), breite);
    EXPECT_EQ(d.maximumWidth(), breite);
    EXPECT_EQ(d.minimumHeight(), d.height());
    EXPECT_GT(d.maximumHeight(), d.height());
}

}  // namespace
