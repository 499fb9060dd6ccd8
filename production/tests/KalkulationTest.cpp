#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/orders/KalkulationSummen.h"
#include "production/orders/TDatenModulKalkulation.h"
#include "production/tests/AuftragFixture.h"
#include "testsupport/SchreibFehler.h"

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::production {

namespace {

// The post-calculation of order 2/1, position 11, whose order has the wages 40, 30 and 20.
class KalkulationTest : public AuftragFixture {
protected:
    KalkulationTest() {
        beleg(1, 1);
        test::addPlain(*dm->TKostenstellen, {{"ID", 4}, {"Bezeichnung", "Zuschnitt"}});
        test::addPlain(*auftrag->TAuftraege, {{"BelegGruppeID", 2},
                                              {"BelegID", 1},
                                              {"Barcode", 11},
                                              {"Kalkulation", true},
                                              {"Stundenlohn1", 40.0},
                                              {"Stundenlohn2", 30.0},
                                              {"Stundenlohn3", 20.0}});
        dm->TKostenstellen->refresh();
        auftrag->TAuftraege->refresh();
        stehen();
    }
    void stehen() {
        ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, 11}));
    }
    std::unique_ptr<TDatenModulKalkulation> modul() {
        auto k = std::make_unique<TDatenModulKalkulation>(*dm, *auftrag);
        k->SetDatabaseNames();
        k->OpenTables();
        return k;
    }
    void arbeit(TDatenModulKalkulation& k, int zeit1, double satz, bool erhoehend) {
        Table& a = k.TArbeit;
        a.append();
        a.fieldByName("KostenstelleID").setValue(4);
        a.fieldByName("KostenstellenSatz").setValue(satz);
        a.fieldByName("StundensatzErhoehend").setValue(erhoehend);
        a.fieldByName("Zeit1").setText(zeitText(zeit1));
        a.post();
    }
    static QString zeitText(int minutes) {
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    void zeile(Table& t, const char* artikel, double menge, double preis) {
        t.append();
        t.fieldByName("ArtikelIDa").setValue(QString::fromLatin1(artikel));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Teil"));
        t.fieldByName("Menge").setValue(menge);
        t.fieldByName("Preis").setValue(preis);
        t.post();
    }
    int count(const char* table) {
        Table t(*dm->database());
        t.setFolder(auftrag->TAuftraege->folder());
        t.setTableName(QString::fromLatin1(table));
        t.open();
        return int(t.recordCount());
    }
};

}  // namespace

// A labour line's amount is its minutes at the order's wage, raised by the cost centre's rate
// only when the cost centre says so; its times show as hours and minutes.
TEST_F(KalkulationTest, ALabourLineIsPricedWithTheWageAndTheRaisingRate) {
    const struct {
        bool erhoehend;
        double betrag;
    } cases[] = {{true, 75.0}, {false, 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.erhoehend);
        auto k = modul();
        arbeit(*k, 90, 10.0, c.erhoehend);
        Table& a = k->TArbeit;
        EXPECT_EQ(a.fieldByName("SummeBetrag").asFloat(), c.betrag);
        EXPECT_EQ(a.fieldByName("SummeZeit").displayText(), QStringLiteral("1:30"));
        EXPECT_EQ(a.fieldByName("Zeit2").displayText(), QString());
        EXPECT_EQ(a.fieldByName("Kostenstelle").asString(), QStringLiteral("Zuschnitt"));
        EXPECT_EQ(k->SummeArbeit(), c.betrag);
        a.deleteRecord();
    }
}

TEST_F(KalkulationTest, AnInvalidTimeIsRefusedAndEmptiesTheField) {
    auto k = modul();
    Table& a = k->TArbeit;
    a.append();
    a.fieldByName("Zeit1").setText(QStringLiteral("1:15"));
    EXPECT_EQ(a.fieldByName("Zeit1").asInteger(), 75);
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert!"));
    a.fieldByName("Zeit1").setText(QStringLiteral("x"));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(a.fieldByName("Zeit1").isNull());
    a.fieldByName("Zeit2").setText(QStringLiteral("2:00"));
    a.fieldByName("Zeit2").setText(QString());
    EXPECT_TRUE(a.fieldByName("Zeit2").isNull());
    a.cancel();
}

// New lines take the position's keys, their ID as position and come last; another position's
// lines are not shown.
TEST_F(KalkulationTest, NewLinesBelongToThePositionAndComeLast) {
    auto k = modul();
    for (Table* t : {&k->TMaterial, &k->TFremdleistung}) {
        SCOPED_TRACE(t->tableName().toStdString());
        zeile(*t, "M1", 2, 1.5);
        zeile(*t, "M2", 1, 3);
        t->first();
        EXPECT_EQ(t->fieldByName("ArtikelIDa").asString(), QStringLiteral("M1"));
        EXPECT_EQ(t->fieldByName("Barcode").asInteger(), 11);
        EXPECT_EQ(t->fieldByName("Position").asInteger(), t->fieldByName("ID").asInteger());
        EXPECT_EQ(t->fieldByName("Gesamt").asFloat(), 3.0);
        t->last();
        EXPECT_EQ(t->fieldByName("ArtikelIDa").asString(), QStringLiteral("M2"));
    }
    EXPECT_EQ(k->SummeMaterial(), 6.0);
    EXPECT_EQ(k->SummeFremd(), 6.0);
}

// Each part gets its own mark-up, the total its own; an empty mark-up adds nothing.
TEST(KalkulationSummen, MarkUpsOfThePartsAndOfTheTotal) {
    const KalkulationSummen s = BerechneKalkulation(100.0, 50.0, 0.0, {10.0, 20.0, {}, 5.0}, 2);
    EXPECT_EQ(s.arbeit.mitAufschlag, 110.0);
    EXPECT_EQ(s.material.mitAufschlag, 60.0);
    EXPECT_EQ(s.fremd.mitAufschlag, 0.0);
    EXPECT_EQ(s.summe, 170.0);
    EXPECT_EQ(s.aufschlagGesamt, 8.5);
    EXPECT_EQ(s.endbetrag, 178.5);
    EXPECT_EQ(s.produktionskosten, 150.0);
    // Mark-up amounts are rounded as they are formed.
    const KalkulationSummen r = BerechneKalkulation(0.05, 0, 0, {10.0, {}, {}, {}}, 2);
    EXPECT_EQ(r.arbeit.aufschlag, 0.0);
}

// A document that may not be changed shows only an existing post-calculation; a missing one is
// made on request from the client's defaults, and closing writes the results into the order.
TEST_F(KalkulationTest, OpeningMakesAMissingCalculationFromTheClientsDefaults) {
    Table& a = *auftrag->TAuftraege;
    a.edit();
    a.fieldByName("Kalkulation").setValue(false);
    a.post();
    int shown = 0;
    dialogs.expect(MessageKind::Information, QStringLiteral("Keine Kalkulation vorhanden!"));
    ShowKalkulation(*dm, *auftrag, false, [&](TDatenModulKalkulation&) { ++shown; });
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 0);

    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::No);
    ShowKalkulation(*dm, *auftrag, true, [&](TDatenModulKalkulation&) { ++shown; });
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(a.fieldByName("Kalkulation").asBoolean());

    Table& m = *dm->TMandanten;
    ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    m.edit();
    m.fieldByName("Stundenlohn1").setValue(50.0);
    m.fieldByName("AufschlagGesamt").setValue(5.0);
    m.post();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Keine Kalkulation vorhanden!\rAnlegen?"), DialogResult::Yes);
    ShowKalkulation(*dm, *auftrag, true, [&](TDatenModulKalkulation& k) {
        ++shown;
        EXPECT_TRUE(k.editable());
        arbeit(k, 60, 0, false);
        k.ErgebnisSchreiben();
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, 1);
    stehen();
    EXPECT_EQ(a.state(), db::State::Browse);
    EXPECT_TRUE(a.fieldByName("Kalkulation").asBoolean());
    EXPECT_EQ(a.fieldByName("Stundenlohn1").asFloat(), 50.0);
    EXPECT_EQ(a.fieldByName("KalkulationEK").asFloat(), 50.0);
    EXPECT_EQ(a.fieldByName("KalkulationVK").asFloat(), 52.5);
}

// The whole delete takes the lines of the three tables and the order's calculation fields in
// one transaction: a failing write anywhere keeps all of them.
TEST_F(KalkulationTest, DeletingTheWholeCalculationTakesEverythingOrNothing) {
    {
        auto k = modul();
        arbeit(*k, 30, 0, false);
        zeile(k->TMaterial, "M1", 1, 2);
        zeile(k->TFremdleistung, "F1", 1, 2);
    }
    Table& a = *auftrag->TAuftraege;
    const auto stand = [&] {
        return QList<int>{count("Arbeit"), count("Material"), count("Fremdleistung"),
                          int(a.fieldByName("Kalkulation").asBoolean()),
                          int(a.fieldByName("Stundenlohn1").asFloat())};
    };
    ASSERT_EQ(stand(), (QList<int>{1, 1, 1, 1, 40}));
    auto k = modul();
    test::SchreibFehler fehler(
        *dm, {&k->TArbeit, &k->TMaterial, &k->TFremdleistung, auftrag->TAuftraege.get()});
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 20);
        stehen();
        fehler.arm(n);
        bool failed = false;
        try {
            k->KalkulationLoeschen();
        } catch (const std::exception&) {
            failed = true;
        }
        if (!fehler.fired()) {
            EXPECT_FALSE(failed);
            break;
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(stand(), (QList<int>{1, 1, 1, 1, 40}));
    }
    EXPECT_GT(n, 4);
    fehler.arm(0);
    EXPECT_EQ(stand(), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(a.fieldByName("Stundenlohn1").isNull());
    EXPECT_TRUE(a.fieldByName("KalkulationEK").isNull());
}

}  // namespace vx::production
