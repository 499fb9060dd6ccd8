#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/contracts/Vertragsjob.h"
#include "documents/tests/BelegFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace vx::documents;
using vx::ui::MessageKind;

// The editor's take-over as far as the job relies on it: a new document of the kind asked for
// with the contract's header, numbered on from 1; positions take article, quantity, text and
// their set number.
struct FakeVertragsEditor : VertragsEditor {
    explicit FakeVertragsEditor(TDatenModul& dm) : dm(dm) {}
    void TakeOverBeleg(int art) override {
        vx::db::Table& t = *dm.TBelege;
        QList<std::pair<QString, QVariant>> kopf;
        for (const char* name : {"AdresseID", "MatchCode", "WaehrungIDa", "ValutaTage"})
            kopf.append(
                {QString::fromLatin1(name), t.fieldByName(QString::fromLatin1(name)).value()});
        t.append();
        for (const auto& [name, wert] : kopf)
            t.fieldByName(name).setValue(wert);
        t.fieldByName(QStringLiteral("GruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("ArtID")).setValue(art);
        t.fieldByName(QStringLiteral("Status")).setValue(1);
    }
    bool AssignBelegNummer() override {
        dm.TBelege->fieldByName(QStringLiteral("ID")).setValue(++nummer);
        return true;
    }
    void CopyPosition() override {
        vx::db::Table& q = *dm.TBelegPosSumme;
        vx::db::Table& z = *dm.TBelegPositionen;
        if (q.fieldByName(QStringLiteral("ArtikelIDa")).asString() == fehlerArtikel)
            throw std::runtime_error("Kopierfehler");
        for (const char* name :
             {"ArtikelIDa", "Menge", "PreisEinheit", "MwStSatzID", "Bezeichnung", "ID2"})
            z.fieldByName(QString::fromLatin1(name))
                .setValue(q.fieldByName(QString::fromLatin1(name)).value());
    }
    void PrintAfterSave(int modus) override {
        gedruckt.push_back({dm.TBelege->fieldByName(QStringLiteral("ID")).asInteger(), modus});
    }

    TDatenModul& dm;
    int nummer = 0;
    QString fehlerArtikel;
    std::vector<std::pair<int, int>> gedruckt;
};

class VertragsjobTest : public vx::test::BelegFixture {
protected:
    VertragsjobTest() : editor(*dm) {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        hooks.employeeExists = [](int) { return true; };
        registerContractsJob(registry, *dm, module, [this] {
            VertragsDienste d;
            d.editor = &editor;
            d.dateiLinksKopieren = dateiLinksKopieren;
            return d;
        });
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        module.zustand().Vertragslauf.Verarbeitung = 0;  // save only
    }
    // A running contract for invoices of address 1000 with positions of these articles ("S/1"
    // is an element of the set before it) and the text "Wartung #M/#J".
    void vertrag(int id, QStringList artikel, vx::test::FieldValues werte) {
        vx::test::addPlain(belege(), {{"GruppeID", -4},
                                      {"ID", id},
                                      {"ArtID", -4},
                                      {"Typ", 2},
                                      {"AdresseID", 1000},
                                      {"MatchCode", "MUELLER"},
                                      {"WaehrungIDa", "EUR"},
                                      {"Belegdatum", QDate(2007, 12, 1)}});
        vx::db::Table& t = *dm->TBelegeLink;
        t.refresh();
        EXPECT_TRUE(t.locate("GruppeID;ID", {-4, id}));
        t.edit();
        for (const auto& w : werte)
            t.fieldByName(QString::fromLatin1(w.field)).setValue(w.value);
        t.post();
        int pos = 0;
        for (const QString& a : artikel) {
            const bool element = a.contains(QLatin1Char('/'));
            if (!element)
                ++pos;
            vx::test::addPlain(
                *dm->TBelegPositionen,
                {{"BelegGruppeID", -4},
                 {"BelegID", id},
                 {"ID", pos},
                 {"ID2", element ? QVariant(a.section(QLatin1Char('/'), 1).toInt()) : QVariant()},
                 {"ArtikelIDa", a},
                 {"Bezeichnung", "Wartung #M/#J"},
                 {"Menge", 1},
                 {"PreisEinheit", 1},
                 {"MwStSatzID", 1}});
        }
    }
    bool run(const QDate& bis) {
        module.zustand().Vertragslauf.Bis = bis;
        belege().cancelRange();
        belege().setIndexName(QString());
        belege().refresh();
        vx::db::Table& v = *dm->TAdresseBelege;
        v.setMasterSource(nullptr);
        v.setIndexName(QStringLiteral("VertragIdx"));
        v.setRange({2, QDate(1899, 12, 31)}, {2, bis});
        v.refresh();
        EXPECT_TRUE(runner.SetAktion(115));
        runner.Execute();
        return runner.state().JobOk;
    }
    QVariant wert(int gruppe, int id, const char* name) {
        dm->TBelegeLink->refresh();
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QString::fromLatin1(name))
            .value(0);
    }
    QStringList positionen(int id) { return gespeichertePositionen(4, id, "Bezeichnung"); }

    FakeVertragsEditor editor;
    std::function<void(int, int, int, int, int, int)> dateiLinksKopieren;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

TEST(VertragsPeriodeTest, ThePeriodAfterTheLastOneWrapsIntoTheNextYears) {
    struct Fall {
        int jahr, monat, turnus, jahrNeu, monatNeu;
    } faelle[] = {{2008, 11, 3, 2009, 2}, {2008, 11, 12, 2009, 11}, {2008, 11, 24, 2010, 11},
                  {2008, 12, 1, 2009, 1}, {2008, 1, 3, 2008, 4},    {2008, 12, 12, 2009, 12}};
    for (const Fall& f : faelle)
        EXPECT_EQ(naechstePeriode(f.jahr, f.monat, f.turnus), std::make_pair(f.jahrNeu, f.monatNeu))
            << f.jahr << "/" << f.monat << " +" << f.turnus;
}

TEST(VertragsPlatzhalterTest, EveryPlaceholderIsReplacedUnlessTheReplacementHoldsIt) {
    struct Fall {
        const char* text;
        const char* ersatz;
        const char* danach;
        bool ersetzt;
    } faelle[] = {{"Wartung #M/#J", "3", "Wartung 3/#J", true},
                  {"#M und #M", "12", "12 und 12", true},
                  {"ohne Platzhalter", "3", "ohne Platzhalter", false},
                  {"Monat #M", "x#My", "Monat #M", false}};
    for (const Fall& f : faelle) {
        QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(PlatzhalterErsetzen(text, QStringLiteral("#M"), QString::fromLatin1(f.ersatz)),
                  f.ersetzt)
            << f.text;
        EXPECT_EQ(text, QString::fromLatin1(f.danach)) << f.text;
    }
}

TEST_F(VertragsjobTest, TwoOverduePeriodsGiveTwoDocumentsEachOnItsOwnDueDate) {
    vertrag(5, {"S", "S/1", "T"},
            {{"VertragTurnus", 3},
             {"VertragErsterJahr", 2008},
             {"VertragErsterMonat", 1},
             {"VertragErstellung", 14},
             {"VertragNext", QDate(2008, 1, 15)}});
    EXPECT_TRUE(run(QDate(2008, 5, 1)));
    EXPECT_EQ(runner.state().Counter1, 2);
    EXPECT_EQ(wert(4, 1, "Belegdatum").toDate(), QDate(2008, 1, 15));
    EXPECT_EQ(wert(4, 2, "Belegdatum").toDate(), QDate(2008, 4, 15));
    EXPECT_EQ(wert(4, 1, "VertragMonat").toInt(), 1);
    EXPECT_EQ(wert(4, 2, "VertragMonat").toInt(), 4);
    EXPECT_EQ(wert(4, 1, "Typ").toInt(), 1);
    // The element stays under its set; the placeholders show the period billed.
    EXPECT_EQ(positionen(1),
              (QStringList{"1=S Wartung 1/2008", "1/1=S/1 Wartung 1/2008", "2=T Wartung 1/2008"}));
    EXPECT_EQ(positionen(2).value(0), QStringLiteral("1=S Wartung 4/2008"));
    EXPECT_EQ(wert(-4, 5, "VertragJahr").toInt(), 2008);
    EXPECT_EQ(wert(-4, 5, "VertragMonat").toInt(), 4);
    EXPECT_EQ(wert(-4, 5, "VertragNext").toDate(), QDate(2008, 7, 15));
    EXPECT_EQ(editor.gedruckt, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
}

TEST_F(VertragsjobTest, EndedIntervalLessOrNotYetDueContractsArePassedOver) {
    // The last period was 6/2009; the next would be 7/2009.
    vertrag(1, {"A"},
            {{"VertragTurnus", 1},
             {"VertragErsterJahr", 2009},
             {"VertragErsterMonat", 1},
             {"VertragJahr", 2009},
             {"VertragMonat", 6},
             {"VertragLetzterJahr", 2009},
             {"VertragLetzterMonat", 6},
             {"VertragNext", QDate(2009, 7, 1)}});
    // Without an interval it would bill the same period for ever.
    vertrag(2, {"B"},
            {{"VertragTurnus", 0},
             {"VertragErsterJahr", 2009},
             {"VertragErsterMonat", 1},
             {"VertragNext", QDate(2009, 1, 1)}});
    vertrag(3, {"C"},
            {{"VertragTurnus", 1},
             {"VertragErsterJahr", 2009},
             {"VertragErsterMonat", 9},
             {"VertragNext", QDate(2009, 9, 1)}});
    EXPECT_TRUE(run(QDate(2009, 8, 1)));
    EXPECT_EQ(runner.state().Counter1, 0);
    EXPECT_TRUE(wert(4, 1, "ID").isNull());
}

TEST_F(VertragsjobTest, AFailingCopyLeavesNoDocumentAndTheContractAsItWas) {
    vertrag(5, {"A", "X"},
            {{"VertragTurnus", 1},
             {"VertragErsterJahr", 2008},
             {"VertragErsterMonat", 1},
             {"VertragNext", QDate(2008, 1, 1)}});
    editor.fehlerArtikel = QStringLiteral("X");
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral(
            "Kopierfehler\nAdresse: 1000, Vertrag: 4-5\nDer Beleg wurde nicht erstellt"));
    EXPECT_FALSE(run(QDate(2008, 2, 1)));
    EXPECT_EQ(runner.state().Counter1, 0);
    EXPECT_TRUE(wert(4, 1, "ID").isNull());
    EXPECT_TRUE(positionen(1).isEmpty());
    EXPECT_TRUE(wert(-4, 5, "VertragJahr").isNull());
    EXPECT_EQ(wert(-4, 5, "VertragNext").toDate(), QDate(2008, 1, 1));
    EXPECT_TRUE(editor.gedruckt.empty());
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
}

// A service booked on the address is billed with a collective contract; its archived files go to
// its new position, which the links name by its barcode.
TEST_F(VertragsjobTest, ABilledServiceTakesItsFilesToItsPosition) {
    setSystemSwitches("Protokoll=0\n[DateiAblage]\nStatisch=%Ablage");
    // A set and its element: the invoice numbers its positions apart from their barcodes.
    vertrag(5, {"S", "S/1"},
            {{"VertragTurnus", 1},
             {"VertragErsterJahr", 2008},
             {"VertragErsterMonat", 1},
             {"VertragNext", QDate(2008, 1, 1)},
             {"Sammelrechnung", true}});
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", -1},
                                               {"ID", 77},
                                               {"AdresseID", 1000},
                                               {"Bestellen", 1},
                                               {"ArtikelIDa", "L"},
                                               {"Bezeichnung", "Leistung"},
                                               {"Menge", 1},
                                               {"PreisEinheit", 1},
                                               {"MwStSatzID", 1}});
    std::vector<std::vector<int>> kopiert;
    dateiLinksKopieren = [&](int g, int id, int pos, int zg, int zid, int zpos) {
        kopiert.push_back({g, id, pos, zg, zid, zpos});
    };
    EXPECT_TRUE(run(QDate(2008, 2, 1)));
    ASSERT_EQ(kopiert.size(), 1u);
    const QVariantList position =
        vx::test::cursorOn(*dm, *dm->TBelegPositionen)
            ->lookup(QStringLiteral("BelegGruppeID;BelegID;ArtikelIDa"),
                     {4, 1, QStringLiteral("L")}, QStringLiteral("ID;Barcode"));
    ASSERT_EQ(position.size(), 2);
    EXPECT_EQ(kopiert[0], (std::vector<int>{4, -1, 77, 4, 1, position[1].toInt()}));
    EXPECT_NE(position[0].toInt(), position[1].toInt());
}

TEST_F(VertragsjobTest, ValueDaysFromTodayOrAsEntered) {
    const QDate heute = QDate::currentDate();
    struct Fall {
        const char* name;
        int faelligVor;  // days before today
        std::optional<QDate> belegDatum;
        int valuta;
        bool abHeute;
        int valutaTage;  // -1 empty
        QDate belegdatum;
    } faelle[] = {
        {"ab heute, 10 days due, plus 5", 10, std::nullopt, 5, true, 15, heute.addDays(-10)},
        {"ab heute, due today", 0, std::nullopt, -1, true, -1, heute},
        {"entered date and value days", 3, heute.addDays(1), 30, false, 30, heute.addDays(1)},
    };
    int id = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ++id;
        vertrag(id, {"A"},
                {{"VertragTurnus", 12},
                 {"VertragErsterJahr", heute.year()},
                 {"VertragErsterMonat", heute.month()},
                 {"VertragNext", heute.addDays(-f.faelligVor)}});
        module.zustand().Vertragslauf.BelegDatum = f.belegDatum;
        module.zustand().Vertragslauf.Valuta = f.valuta;
        module.zustand().Vertragslauf.AbHeute = f.abHeute;
        EXPECT_TRUE(run(heute));
        const QVariant tage = wert(4, id, "ValutaTage");
        EXPECT_EQ(tage.isNull() ? -1 : tage.toInt(), f.valutaTage);
        EXPECT_EQ(wert(4, id, "Belegdatum").toDate(), f.belegdatum);
    }
}

}  // namespace
