// A year of cash entries recorded day by day: the balance and each month's cash in and out equal
// what the database itself adds up, to the cent.
#include "accounting/records/KasseBuchen.h"
#include "accounting/records/KasseSummen.h"
#include "accounting/records/tests/KasseFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/SqlInteger.h"

#include <QHash>
#include <QRandomGenerator>
#include <optional>

namespace {

using vx::accounting::records::KassenEintrag;

class KasseSummenTest : public vx::test::KasseFixture {
protected:
    // One integer the database computes over the cash table.
    qint64 sql(const QString& where, const char* sign) {
        const QString store = dm->database()->storeOf(dm->TKasse->folder());
        const QString text =
            QStringLiteral(
                "SELECT COALESCE(SUM(ROUND(Betrag * 100) * %1), 0) FROM \"%2\".\"Kasse\" %3")
                .arg(QLatin1String(sign), store, where);
        return vx::test::sqlInteger(*dm->database(), text);
    }
};

TEST_F(KasseSummenTest, AYearOfEntriesAddsUpToTheCent) {
    // Amounts of any cents, mostly in, out while the cash allows; 3,000 over 2025.
    QRandomGenerator zufall(2025);
    qint64 stand = 0;
    const QDate start(2025, 1, 1);
    // One transaction a day, as the lock lets one workstation record after the other.
    std::optional<vx::db::Transaction> tagesTx;
    for (int i = 0; i < 3000; ++i) {
        const QDate tag = start.addDays(i * 365 / 3000);
        if (i == 0 || tag != start.addDays((i - 1) * 365 / 3000)) {
            if (tagesTx)
                tagesTx->commit();
            tagesTx.reset();
            clock.set(QDateTime(tag, QTime(12, 0)));
            tagesTx.emplace(*dm->database());
        }
        const qint64 cent = 1 + qint64(zufall.bounded(99999));
        const bool aus = zufall.bounded(3) == 0 && cent <= stand;
        stand += aus ? -cent : cent;
        const KassenEintrag e{aus ? -1 : 1, QStringLiteral("Eintrag"), double(cent) / 100, 0,
                              QDate()};
        QString fehler;
        ASSERT_EQ(vx::accounting::records::KasseEintragen(*dm, e, fehler), 0)
            << i << " " << qPrintable(fehler);
    }
    tagesTx->commit();
    const qint64 gesamt = sql(QString(), "(CASE WHEN BuchungsArt < 0 THEN -1 ELSE 1 END)");
    EXPECT_EQ(gesamt, stand);
    EXPECT_EQ(vx::accounting::records::KasseStandEinheiten(*dm), gesamt);
    int eintraege = 0;
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE(monat);
        const QString m = QStringLiteral("WHERE substr(Datum, 1, 7) = '2025-%1'")
                              .arg(monat, 2, 10, QLatin1Char('0'));
        const vx::accounting::records::KassenSummen s =
            vx::accounting::records::KasseMonatsSummen(*dm, 2025, monat);
        EXPECT_EQ(s.eingang, sql(m + QStringLiteral(" AND BuchungsArt >= 0"), "1"));
        EXPECT_EQ(s.ausgang, sql(m + QStringLiteral(" AND BuchungsArt < 0"), "1"));
        EXPECT_GT(s.eintraege, 200);
        eintraege += s.eintraege;
    }
    EXPECT_EQ(eintraege, 3000);
}

}  // namespace
