#include "stock/jobs/UmsatzPruefung.h"

#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/booking/BuchungsJournal.h"
#include "stock/booking/tests/LagerFixture.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/ForeignBookingLock.h"
#include "testsupport/SchreibFehler.h"

#include <QDate>

namespace {

using vx::test::AbbruchLauf;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A year of invoices and credits of customer 1000, booked or not, with its stored turnover.
class UmsatzPruefungTest : public vx::test::LagerFixture {
protected:
    UmsatzPruefungTest() {
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    }
    // An invoice or credit of customer `adresse` at `status` for `netto` less `abschlag`.
    void rechnung(int belegArt, int status, double netto, QDate datum, double abschlag = 0,
                  int adresse = 1000) {
        beleg(belegArt, status, {},
              {{"BetragNetto", netto},
               {"AbschlagNetto", abschlag},
               {"Belegdatum", datum},
               {"AdresseID", adresse},
               {"WaehrungIDa", QStringLiteral("EUR")}});
    }
    void gespeichert(int code, int adresse, int jahr,
                     std::vector<std::pair<const char*, QVariant>> monate) {
        const auto t = vx::accounting::records::regelCursor(*dm->TUmsatz);
        t->append();
        t->fieldByName(QStringLiteral("Code")).setValue(code);
        t->fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        t->fieldByName(QStringLiteral("Jahr")).setValue(jahr);
        for (const auto& [f, v] : monate)
            t->fieldByName(QString::fromLatin1(f)).setValue(v);
        t->post();
    }
    QVariant wert(int code, int adresse, const char* feld, int jahr = 2026) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TUmsatz->folder());
        t.setTableName(QStringLiteral("Umsatz"));
        t.open();
        if (!t.findKey({code, adresse, jahr}))
            return {};
        return t.fieldByName(QString::fromLatin1(feld)).value();
    }
    void lauf(AbbruchLauf& l, bool kunden = true) {
        l.state().JobYear = 2026;
        pruefung.CheckUmsatzBuchung(l, kunden);
    }

    vx::stock::UmsatzPruefung pruefung{*dm};
};

TEST_F(UmsatzPruefungTest, TheJobBooksTheYearAgainAsTheBookingBooksIt) {
    gespeichert(1, 1000, 2026, {{"Monat4", 1234.5}});
    gespeichert(1, -1, 2026, {{"Monat1", 999.0}});
    rechnung(4, 8, 200, QDate(2026, 12, 31));
    rechnung(4, 8, 1100, QDate(2026, 4, 2), 20);  // the deduction stays out, as when booked
    rechnung(8, 8, 80, QDate(2026, 4, 3));
    rechnung(4, 2, 500, QDate(2026, 4, 4));    // not booked
    rechnung(4, 8, 300, QDate(2025, 12, 31));  // another year
    // A correction whose journal holds no turnover adds nothing.
    rechnung(7, 7, 30, QDate(2026, 4, 5));
    vx::documents::BuchungsJournal(*dm).eintragen(gruppe, nr, 'L', 1, 1);

    dialogs.expect(MessageKind::Information,
                   "Differenz gefunden!\rVorher : 1.234,50\rNachher : 1.200,00");
    AbbruchLauf l;
    lauf(l);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(l.state().JobOk);
    EXPECT_EQ(wert(1, 1000, "Monat12").toDouble(), 200.0);
    EXPECT_EQ(wert(1, 1000, "Monat4").toDouble(), 1000.0);
    EXPECT_EQ(wert(1, 1000, "Summe").toDouble(), 1200.0);
    EXPECT_TRUE(wert(1, 1000, "Monat5").isNull());
    EXPECT_EQ(wert(1, -1, "Monat1").toDouble(), 999.0);

    dialogs.expect(MessageKind::Information,
                   "Umsätze neu gebucht, keine Summen-Differenz gefunden!");
    AbbruchLauf wieder;
    lauf(wieder);
}

TEST_F(UmsatzPruefungTest, AnInvoiceBookedWithADeductionGivesNoDifference) {
    rechnung(4, 8, 100, QDate(2026, 4, 2), 20);
    QString fehler;
    ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler));
    ASSERT_EQ(kundenUmsatz("Monat4").toDouble(), 80.0);
    dialogs.expect(MessageKind::Information,
                   "Umsätze neu gebucht, keine Summen-Differenz gefunden!");
    AbbruchLauf l;
    lauf(l);
}

TEST_F(UmsatzPruefungTest, TheSuppliersTurnoverComesFromTheOpenItems) {
    const struct {
        int id;
        const char* status;
        bool gutschrift;
        double netto1, netto2;
    } posten[] = {{1, "", false, 100, 10}, {2, "S", false, 500, 0}, {3, "", true, 30, 0}};
    for (const auto& p : posten)
        vx::test::addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                                {"OPArt", QStringLiteral("V")},
                                                {"Status", QString::fromLatin1(p.status)},
                                                {"AdresseID", 2000},
                                                {"BelegDatum", QDate(2026, 6, 1)},
                                                {"WaehrungIDa", QStringLiteral("EUR")},
                                                {"Gutschrift", p.gutschrift},
                                                {"Netto1", p.netto1},
                                                {"Netto2", p.netto2}});
    dialogs.expect(MessageKind::Information, "Differenz gefunden!\rVorher : 0,00\rNachher : 80,00");
    AbbruchLauf l;
    lauf(l, false);
    EXPECT_EQ(wert(2, 2000, "Monat6").toDouble(), 80.0);
}

// An abort at any step, a write that fails, or another workstation's booking leaves the year as
// it was.
TEST_F(UmsatzPruefungTest, AnAbortAFailedWriteOrAForeignBookingLeavesTheYear) {
    gespeichert(1, 1000, 2026, {{"Monat4", 50.0}});
    gespeichert(1, 1001, 2026, {{"Monat4", 60.0}});
    rechnung(4, 8, 200, QDate(2026, 3, 1));
    rechnung(4, 8, 100, QDate(2026, 4, 1), 0, 1002);
    const QStringList tabellen = {QStringLiteral("Umsatz")};
    const std::string vorher = tabellenStand(tabellen);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        AbbruchLauf l;
        l.abbruchNach = k;
        lauf(l);
        EXPECT_EQ(l.zeilen, QStringList{QStringLiteral("Abbruch nach Fehler!")});
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
    {
        vx::test::ForeignBookingLock fremd(*dm->database());
        dialogs.expectMatch(MessageKind::Error, vx::test::ForeignBookingLock::refusal());
        AbbruchLauf l;
        lauf(l);
        EXPECT_FALSE(l.state().JobOk);
        ASSERT_EQ(tabellenStand(tabellen), vorher);
        dialogs.verifyAllUsed();
    }
    vx::test::SchreibFehler fehler(*dm, tabellen);
    // Two records go and two come back.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("verletzt"));
        AbbruchLauf l;
        lauf(l);
        ASSERT_TRUE(fehler.fired());
        EXPECT_FALSE(l.state().JobOk);
        ASSERT_EQ(tabellenStand(tabellen), vorher);
        dialogs.verifyAllUsed();
    }
    fehler.arm(5);
    dialogs.expect(MessageKind::Information,
                   "Differenz gefunden!\rVorher : 110,00\rNachher : 300,00");
    AbbruchLauf l;
    lauf(l);
    EXPECT_FALSE(fehler.fired());
    EXPECT_TRUE(wert(1, 1001, "Summe").isNull());
    EXPECT_EQ(wert(1, 1002, "Monat4").toDouble(), 100.0);
}

TEST_F(UmsatzPruefungTest, TheAddressCheckOffersToStoreOrDeleteTheYear) {
    struct Case {
        const char* what;
        int art;
        int jahr;
        const char* text;
        MessageKind kind;
        DialogResult antwort;
    };
    rechnung(4, 8, 1000, QDate(2026, 4, 1));
    rechnung(4, 8, 10.004, QDate(2026, 5, 1));
    rechnung(8, 8, 10, QDate(2026, 5, 2));
    gespeichert(1, 1000, 2026, {{"Monat4", 990.0}});
    gespeichert(1, 1000, 2025, {{"Monat4", 50.0}});
    const Case cases[] = {
        {"suppliers", 2, 2026, "Lieferantenumsatz noch nicht fertig!", MessageKind::Error,
         DialogResult::Ok},
        {"a deviation", 1, 2026,
         "Abweichung im Umsatz: Soll = 1.000,00  Ist = 990,00\rNeuen Wert speichern?",
         MessageKind::Confirmation, DialogResult::Yes},
        {"then equal", 1, 2026, "Umsatz 2026 geprüft.", MessageKind::Information, DialogResult::Ok},
        {"a row without documents", 1, 2025,
         "Obwohl kein Beleg gefunden wurde, ist für das Jahr 2025 ein Umsatz von 50,00 "
         "hinterlegt.\rUmsatz löschen?",
         MessageKind::Confirmation, DialogResult::Yes},
        {"then nothing at all", 1, 2025,
         "Keine gebuchten Rechnungen oder Gutschriften für das Jahr 2025 gefunden!",
         MessageKind::Information, DialogResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expect(c.kind, QString::fromUtf8(c.text), c.antwort);
        pruefung.CheckAdresseUmsatz(1000, c.jahr, c.art);
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(wert(1, 1000, "Monat4").toDouble(), 1000.0);
    EXPECT_TRUE(wert(1, 1000, "Monat5").isNull()) << "a month of 0.004 is stored empty";
    EXPECT_EQ(wert(1, 1000, "Summe").toDouble(), 1000.0);
    EXPECT_TRUE(wert(1, 1000, "Summe", 2025).isNull());

    // A year the address has documents for but no row: stored after the question.
    rechnung(4, 8, 70, QDate(2024, 2, 1));
    dialogs.expect(MessageKind::Confirmation,
                   "Die Prüfung hat einen Umsatz von 70,00 ergeben, der aber bei der Adresse "
                   "nicht hinterlegt ist.\rUmsatz speicher?",
                   DialogResult::Yes);
    pruefung.CheckAdresseUmsatz(1000, 2024, 1);
    EXPECT_EQ(wert(1, 1000, "Monat2", 2024).toDouble(), 70.0);
}

}  // namespace
