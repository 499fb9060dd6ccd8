/*
 * Checks the rules that act when a position is created, saved, cancelled or deleted through
 * TBelegPositionen. Appending fills defaults from the document head, posting validates and rounds
 * the values and can refuse the save, and after that come warnings, totals and any linked
 * production order. Deleting releases reservations first and then renumbers and totals. The rules
 * reach other parts through PositionHooks, which the tests replace with recorders. The switches
 * PositionsPruefung and SummenAutomatik decide whether warnings and totals run, so tests set them
 * before saving.
 */
#include "documents/tests/BelegFixture.h"

#include "core/settings/Switches.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace {

using vx::db::Table;
using vx::test::FieldValue;
using vx::test::FieldValues;
using vx::ui::MessageKind;

class PositionRegelnTest : public vx::test::BelegFixture {
protected:
    // A VAT rate with key 1 and a currency with two decimals are the base data the saved positions
    // refer to.
    PositionRegelnTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        // The warnings after a save are asked for where a test wants them.
        module.schalter().PositionsPruefung = false;
    }
    Table& positionen() { return *dm->TBelegPositionen; }
    vx::db::Field& p(const char* name) { return positionen().fieldByName(name); }
    // A new position of the current document with `values`, left unsaved.
    void neu(FieldValues values) {
        positionen().append();
        for (const FieldValue& v : values)
            p(v.field).setValue(v.value);
    }
};

TEST_F(PositionRegelnTest, ANewPositionTakesItsNumberAndDefaultsFromTheDocument) {
    beleg({{"Positionen", 3}, {"Barcode", 20}});
    neu({});
    // With no last number stored, the count of 3 leads to number 4. The new number goes into
    // LetzteID right at the append, so cancelling does not give it back and the next position gets
    // 5.
    EXPECT_EQ(p("ID").asInteger(), 4);
    EXPECT_EQ(p("Barcode").asInteger(), 21);
    EXPECT_EQ(p("BelegGruppeID").asInteger(), 4);
    EXPECT_EQ(p("BelegID").asInteger(), nr);
    EXPECT_TRUE(p("RabattFaehig").asBoolean());
    EXPECT_EQ(f("LetzteID").asInteger(), 4);
    positionen().cancel();
    neu({});
    EXPECT_EQ(p("ID").asInteger(), 5) << "one above LetzteID from now on";
    positionen().cancel();

    struct Case {
        int gruppe, status, aktion, posStatus;
    };
    // The head is changed in place, without a save, and the next append already follows it. In
    // group 2 the status decides about action and position status; group 1 gets 0 for both.
    for (const Case& c : {Case{2, 13, 9, 2}, Case{2, 5, 2, 1}, Case{1, 5, 0, 0}}) {
        f("GruppeID").setValue(c.gruppe);
        f("Status").setValue(c.status);
        neu({});
        EXPECT_EQ(p("Aktion").asInteger(), c.aktion) << c.gruppe << "/" << c.status;
        EXPECT_EQ(p("Status").asInteger(), c.posStatus) << c.gruppe << "/" << c.status;
        positionen().cancel();
    }
}

TEST_F(PositionRegelnTest, ANewPositionFindsItsFieldsAfterTheFieldListChanged) {
    beleg({{"Positionen", 3}, {"Barcode", 20}, {"MatchCode", "MEIER"}, {"AdresseID", 1000}});
    // Each round another field list of the positions: the defaults land in its fields.
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        neu({});
        // Each cancelled row has used up its number and its barcode, so both grow by one per
        // round.
        EXPECT_EQ(p("ID").asInteger(), 4 + runde);
        EXPECT_EQ(p("Barcode").asInteger(), 21 + runde);
        EXPECT_EQ(p("MatchCode").asString(), "MEIER");
        EXPECT_EQ(p("AdresseID").asInteger(), 1000);
        EXPECT_EQ(p("AktionInfo").asString(), " ");
        EXPECT_TRUE(p("Drucken").asBoolean());
        positionen().cancel();
        // The field list is changed while the table is closed. Fields looked up before this point
        // must not be used after the reopening, which is what the next round tests.
        positionen().close();
        positionen().addCalculatedField(QStringLiteral("Extra%1").arg(runde),
                                        vx::db::FieldType::String, 10);
        positionen().open();
    }
}

TEST_F(PositionRegelnTest, SavingAPositionChecksAndRoundsIt) {
    struct Case {
        const char* what;
        FieldValues values;
        const char* message;  // an error box; with "!" at the start the save is refused
        const char* field;
        QVariant expected;
    };
    // Refusals and corrections differ: equal storage places stop the save, while a discount of
    // 100.5 shows a box, is cut to 100 and is saved. At 100.000005 the excess is small enough to
    // be dropped without a box. Discounts of 0 or below become null. The price 1.005 ends as 1.00
    // because the nearest double lies slightly below 1.005.
    const Case cases[] = {
        {"an article needs a VAT key",
         {{"ArtikelIDa", "A1"}, {"MwStSatzID", QVariant()}},
         "!Die Belegposition hat keinen Umsatzsteuersatz!",
         "",
         {}},
        {"a text line does without",
         {{"ArtikelIDa", QVariant()}, {"MwStSatzID", QVariant()}},
         "",
         "MwStSatzID",
         QVariant()},
        {"equal places refused",
         {{"ArtikelIDa", "A1"}, {"AbLagerOrtIDa", "L1"}, {"ZuLagerOrtIDa", "L1"}},
         "!Der Ausgangslagerort entspricht dem Eingangslagerort!",
         "",
         {}},
        {"both places empty", {{"ArtikelIDa", "A1"}}, "", "AbLagerOrtIDa", QVariant()},
        {"discount -5 goes", {{"ArtikelIDa", "A1"}, {"Rabatt", -5.0}}, "", "Rabatt", QVariant()},
        {"discount 0 goes", {{"ArtikelIDa", "A1"}, {"Rabatt", 0.0}}, "", "Rabatt", QVariant()},
        {"discount a hair above 100 stays",
         {{"ArtikelIDa", "A1"}, {"Rabatt", 100.000005}},
         "",
         "Rabatt",
         100.0},
        {"discount 100.5 becomes 100",
         {{"ArtikelIDa", "A1"}, {"Rabatt", 100.5}},
         "Der Rabatt kann nicht mehr als 100% betragen!",
         "Rabatt",
         100.0},
        {"no cash discount, no discount",
         {{"ArtikelIDa", "A1"}, {"SkontoFaehig", false}},
         "Nicht skontofähige Artikel dürfen nicht rabattfähig sein!",
         "RabattFaehig",
         false},
        {"price unit at least 1",
         {{"ArtikelIDa", "A1"}, {"PreisEinheit", 0}},
         "",
         "PreisEinheit",
         1},
        {"empty multiplier is 1", {{"ArtikelIDa", "A1"}}, "", "Multiplikator", 1.0},
        {"prices to the price decimals",
         {{"ArtikelIDa", "A1"}, {"EinzelPreis", 1.005}},
         "",
         "EinzelPreis",
         1.0},
        {"group digit", {{"ArtikelIDa", "A1"}, {"ArtikelTyp", 1}}, "", "Auftrag", "4"},
    };
    beleg();
    // The checks alone: totals would name the text line as incomplete after every save.
    module.schalter().SummenAutomatik = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The VAT key is a starting value that a case may overwrite, even with null.
        neu({{"MwStSatzID", 1}});
        for (const FieldValue& v : c.values)
            p(v.field).setValue(v.value);
        const QString message = QString::fromUtf8(c.message);
        const bool refused = message.startsWith(QLatin1Char('!'));
        if (!message.isEmpty())
            dialogs.expect(MessageKind::Error, refused ? message.mid(1) : message);
        // A text line has neither article nor VAT key. The required marks must be lifted for it,
        // or the post would fail on them and never show what the rule does.
        const bool ohneArtikel = p("ArtikelIDa").isNull();
        p("ArtikelIDa").setRequired(!ohneArtikel);
        p("MwStSatzID").setRequired(!ohneArtikel);
        if (refused) {
            // A refused post leaves the row pending, so it is cancelled before the next case
            // appends another.
            EXPECT_THROW(positionen().post(), vx::db::Aborted);
            positionen().cancel();
        } else {
            positionen().post();
            // The value is read back from the saved row, so it shows what the rules made of the
            // input.
            EXPECT_EQ(p(c.field).value(), c.expected);
        }
        // The marks belong to the table and not to the row, so they would otherwise leak into the
        // next case.
        p("ArtikelIDa").setRequired(true);
        p("MwStSatzID").setRequired(true);
        dialogs.verifyAllUsed();
    }
}

TEST_F(PositionRegelnTest, TheOrderGroupsMarkTheirProductionPositions) {
    struct Case {
        int gruppe, typ;
        const char* auftrag;
    };
    // The mark depends on group and article type together: type 1 gives "X" in group 2 but the
    // group's digit in group 3, and type 7 in group 2 gives the digit again. Group 10 needs kind
    // 13, as its kind number differs from its group number.
    for (const Case& c : {Case{10, 8, ":"}, Case{2, 1, "X"}, Case{3, 1, "3"}, Case{2, 7, "2"}}) {
        beleg({{"GruppeID", c.gruppe}, {"ArtID", c.gruppe == 10 ? 13 : c.gruppe}});
        neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"ArtikelTyp", c.typ}});
        positionen().post();
        EXPECT_EQ(p("Auftrag").asString(), c.auftrag) << c.gruppe << "/" << c.typ;
        belege().post();
    }
}

TEST_F(PositionRegelnTest, ABookedBackQuantityNeverExceedsTheCreditedOne) {
    dm->Mandant.NachKommaMenge = 4;
    beleg({{"GruppeID", 5}, {"ArtID", 7}});
    // The comparison has a tolerance: with four decimals an excess of 0.00005 over the quantity of
    // 5 passes, while 0.0002 further down is refused.
    neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"Menge", 5.0}, {"Geliefert", 5.00005}});
    positionen().post();
    positionen().edit();
    p("Geliefert").setValue(5.0002);
    dialogs.expect(
        MessageKind::Error,
        "Die zurückzubuchen Menge darf nicht größer sein,\nals die gutgeschreibene Menge!");
    EXPECT_THROW(positionen().post(), vx::db::Aborted);
    positionen().cancel();
}

TEST_F(PositionRegelnTest, WarningsAfterASaveAndTheTotals) {
    // The fixture turned these checks off; here they are the subject.
    module.schalter().PositionsPruefung = true;
    beleg();
    struct Case {
        FieldValues values;
        const char* warning;
    };
    // The third case passes the plain comparison, 5.00 against 4.80, and is caught only after the
    // 10% discount, at 4.50. The last case stays above its purchase price and must not warn.
    const Case cases[] = {
        {{{"Menge", 0.0}, {"EinzelPreis", 5.0}}, "Keine Menge eingetragen!"},
        {{{"Menge", 1.0}, {"EinzelPreis", 5.0}, {"Einkaufspreis", 6.0}}, "Preis unter EK!"},
        {{{"Menge", 1.0}, {"EinzelPreis", 5.0}, {"Einkaufspreis", 4.8}, {"Rabatt", 10.0}},
         "Preis nach Rabatt unter EK!"},
        {{{"Menge", 1.0}, {"EinzelPreis", 5.0}, {"Einkaufspreis", 4.0}}, ""},
    };
    for (const Case& c : cases) {
        neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}});
        for (const FieldValue& v : c.values)
            p(v.field).setValue(v.value);
        // An empty text means that no dialog is expected.
        if (*c.warning)
            dialogs.expect(MessageKind::Warning, QString::fromUtf8(c.warning));
        positionen().post();
        dialogs.verifyAllUsed();
    }
    // Each save totals the document: 5.00 + 5.00 + 4.50 + 0.
    EXPECT_DOUBLE_EQ(f("Summe").asFloat(), 14.5);
    // All four positions count, so a warning does not stop the save.
    EXPECT_EQ(f("Positionen").asInteger(), 4);
}

TEST_F(PositionRegelnTest, DeletingRenumbersAndTotals) {
    beleg();
    for (double preis : {1.0, 2.0, 3.0}) {
        neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"Menge", 1.0}, {"EinzelPreis", preis}});
        positionen().post();
    }
    ASSERT_TRUE(positionen().locate("ID", {2}));
    positionen().deleteRecord();
    // The articles are all alike, so this shows only that the gap was closed. The total of 1.00 +
    // 3.00 tells that the middle one went.
    EXPECT_EQ(rows(), QStringList({"1=A1", "2=A1"}));
    EXPECT_DOUBLE_EQ(f("Summe").asFloat(), 4.0);
}

TEST_F(PositionRegelnTest, ADeliveryPositionReleasesItsReservationOnlyBeforeTheGoodsIssue) {
    ini->Belege.ArtikelReservierung = true;
    dm->Mandant.InventurDatum = QDate(2026, 1, 1);
    std::vector<double> gebucht;
    // Records the quantity booked for each release; returning true reports success and lets the
    // deletion go on.
    module.positionRegeln().hooks().reservierungBuchen = [&](const auto&, double menge) {
        gebucht.push_back(menge);
        return true;
    };
    struct Case {
        int status;
        std::vector<double> released;
        // Further fields to set on the position; the empty default lets a case leave them out.
        std::vector<std::pair<const char*, QVariant>> menge = {};  // multiplier, price unit
    };
    // A release books the quantity with a minus sign. It uses the effective quantity: 3 × 2.5 / 2
    // = 3.75. With the multiplier's flag off, 2.5 is ignored and 3 remains. At status 5 nothing is
    // booked.
    const Case cases[] = {
        {1, {-3.0}},
        {5, {}},
        {1, {-3.75}, {{"Multiplikator", 2.5}, {"MultiplikatorJN", true}, {"PreisEinheit", 2}}},
        {1, {-3.0}, {{"Multiplikator", 2.5}, {"MultiplikatorJN", false}}},
    };
    for (const Case& c : cases) {
        gebucht.clear();
        // The renumbering after a deletion switches the checks on again.
        module.schalter().PositionsPruefung = false;
        beleg({{"GruppeID", 3}, {"ArtID", 3}, {"Status", c.status}});
        neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"ArtikelTyp", 2}, {"Menge", 3.0}});
        for (const auto& [name, wert] : c.menge)
            positionen().fieldByName(QString::fromLatin1(name)).setValue(wert);
        positionen().post();
        positionen().deleteRecord();
        EXPECT_EQ(gebucht, c.released) << "status " << c.status;
        belege().post();
    }

    // A release that fails keeps the position.
    module.positionRegeln().hooks().reservierungBuchen = [](const auto&, double) { return false; };
    module.schalter().PositionsPruefung = false;
    beleg({{"GruppeID", 3}, {"ArtID", 3}, {"Status", 1}});
    neu({{"ArtikelIDa", "A7"}, {"MwStSatzID", 1}, {"ArtikelTyp", 2}, {"Menge", 3.0}});
    positionen().post();
    dialogs.expect(MessageKind::Error,
                   "Die reservierten Artikel (A7) konnten nicht freigegeben "
                   "werden!\nVersuchen Sie es später erneut.");
    // The release is tried before the row is removed, so a failure can still abort the deletion
    // and keep the position.
    EXPECT_THROW(positionen().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(rows().size(), 1);
}

}  // namespace

namespace {

using vx::documents::PositionHooks;

// Adds the edition with production orders and replaces the order hooks by ones that write to a
// log, so tests can check which hooks ran and in what order. The hooks read the members when they
// are called, so a test can change them between two saves.
class AuftragsPositionTest : public PositionRegelnTest {
protected:
    AuftragsPositionTest() {
        setSystemSwitches("Modus=2");
        PositionHooks& h = module.positionRegeln().hooks();
        h.auftragTextUebernehmen = [this] { log << "text"; };
        h.auftragInBearbeitung = [this] { return inBearbeitung; };
        // An empty result means the order was saved; a text is the error to show.
        h.auftragSpeichern = [this] {
            log << "save";
            return fehler;
        };
        h.auftragSchluessel = [] { return QStringLiteral("4:1:B7"); };
        h.auftragVerwerfen = [this] { log << "drop"; };
        h.positionAuftragLoeschen = [this](Table&) { log << "delete order"; };
        h.vorkalkulationLoeschen = [this](Table&) { log << "delete calculation"; };
    }
    QStringList log;
    // Answers whether an order row is being edited; true is the starting point for each test.
    bool inBearbeitung = true;
    std::optional<QString> fehler;
};

TEST_F(AuftragsPositionTest, APositionSavesOrDropsItsProductionOrder) {
    ASSERT_TRUE(vx::core::switches().EditionAuftrag);
    struct Case {
        const char* what;
        int typ;
        bool inBearbeitung;
        std::optional<QString> fehler;
        QStringList log;
    };
    // Article type 9 takes over the order text, then saves the order if its row is being edited.
    // Type 1 does not belong to an order, so a row in progress is dropped. After a failed save the
    // row is dropped as well, so it cannot hang over into the next position.
    const Case cases[] = {
        {"order article saved", 9, true, {}, {"text", "save"}},
        {"order row not edited", 9, false, {}, {"text"}},
        {"other article drops the row", 1, true, {}, {"drop"}},
        {"failed save", 9, true, QStringLiteral("Gesperrt"), {"text", "save", "drop"}},
    };
    beleg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        inBearbeitung = c.inBearbeitung;
        fehler = c.fehler;
        // The box combines the hook's error, a fixed sentence and the order's key from
        // auftragSchluessel.
        if (c.fehler)
            dialogs.expectMatch(MessageKind::Error,
                                QRegularExpression("^Gesperrt\\s+Fehler beim Speichern der "
                                                   "Auftrags-Zusatzdaten!\\s+4:1:B7$"));
        neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"ArtikelTyp", c.typ}});
        positionen().post();
        // The position is saved even when its order is not.
        EXPECT_EQ(positionen().state(), vx::db::State::Browse);
        EXPECT_EQ(log, c.log);
    }
    dialogs.verifyAllUsed();
}

TEST_F(AuftragsPositionTest, DeletingOrCancellingAPositionReachesItsOrderOrCalculation) {
    beleg();
    neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"ArtikelTyp", 1}});
    positionen().post();
    // Saving the position has already written to the log, so it is emptied before the step under
    // test.
    log.clear();
    positionen().edit();
    positionen().cancel();
    // Cancelling an edit of the position also gives up the order row that was being edited.
    EXPECT_EQ(log, QStringList({"drop"}));
    log.clear();
    positionen().deleteRecord();
    EXPECT_EQ(log, QStringList({"delete order"}));

    // Switches the edition in the middle of the test; the rules look at the switches when a
    // position is deleted, so the same deletion now reaches the calculation and not the order.
    setSystemSwitches("Modus=4\nLeistungen=0");
    beleg();
    neu({{"ArtikelIDa", "A1"}, {"MwStSatzID", 1}, {"ArtikelTyp", 1}, {"Menge", 1.0}});
    positionen().post();
    log.clear();
    positionen().deleteRecord();
    EXPECT_EQ(log, QStringList({"delete calculation"}));
}

}  // namespace
