/*
 * Tests the address check on a stored address and a document that holds a matching copy of it.
 * adresse() and dokument() build the same base data, so an unchanged pair yields no differences
 * and each test names just what it alters. codes() and korrigieren() run the comparison and the
 * correction on the record that dokument() leaves in edit state, while other tests go through
 * Pruefen or CheckAdresseVertraege with a hook in place of the dialog. Expected messages are
 * announced through dialogs.expect before the call that raises them.
 */
#include "core/settings/Switches.h"
#include "documents/FeldZugriff.h"
#include "documents/checks/BelegAdresseCheck.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::ui::MessageKind;

// A field and the value to put into it; an empty QVariant removes the base value, as the test
// without an address does with AdresseID.
struct Wert {
    const char* feld;
    QVariant wert;
};

// check() hands out the module's own object by reference. Hooks set through it therefore still
// apply when a later check() call runs the comparison.
class BelegAdresseCheckTest : public vx::test::BelegFixture {
protected:
    vx::documents::BelegAdresseCheck& check() { return module.adresseCheck(); }

    // The fields are written in list order, on a record that must already be in edit state.
    static void setzen(vx::db::Table& t, const std::vector<Wert>& werte) {
        for (const Wert& w : werte)
            t.fieldByName(QString::fromLatin1(w.feld)).setValue(w.wert);
    }
    // Address 1000 as the document below copied it, changed by `werte`.
    void adresse(const std::vector<Wert>& werte, int id = 1000) {
        // The base row is complete in itself; `werte` is applied in a second step, so a field
        // named there replaces the base value instead of clashing with it.
        vx::test::addPlain(*dm->TAdressenLink, {{"ID", id},
                                                {"MatchCode", "MUELLER"},
                                                {"Name1", "Müller GmbH"},
                                                {"Strasse", "Altweg 1"},
                                                {"Plz", "12345"},
                                                {"Ort", "Ort"},
                                                {"WaehrungIDa", "EUR"}});
        vx::db::Table& a = *dm->TAdressenLink;
        a.refresh();
        // ASSERT leaves this helper but not the test that called it, so a failure here is followed
        // by failures further on.
        ASSERT_TRUE(a.findKey({id}));
        a.edit();
        setzen(a, werte);
        a.post();
    }
    // An invoice of address 1000 in edit state with its block, changed by `werte`.
    void dokument(const std::vector<Wert>& werte, int gruppe = 4, int id = 1000) {
        // AdresseID equals `id`, so a document numbered 1001 belongs to address 1001. Name1 is
        // copied to Zeile2, the street to Zeile4, postcode and town to Zeile6; Zeile3 and Zeile5
        // stay empty as room for a second name or a contact.
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", id},
                                      {"MatchCode", "MUELLER"},
                                      {"Zeile2", "Müller GmbH"},
                                      {"Zeile4", "Altweg 1"},
                                      {"Zeile6", "12345 Ort"},
                                      {"WaehrungIDa", "EUR"},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        // Pruefen and Korrigieren expect the document in edit state, so the record is left open
        // here without a post.
        belege().edit();
        setzen(belege(), werte);
    }
    // The first part of each difference line.
    QStringList codes() {
        // "Zeile4", tab, label, tab, "Neuweg 2", tab, "Altweg 1" is reduced to "Zeile4". The call
        // is not purely reading: Unterschiede may already fill a field on its own, as the country
        // test shows.
        QStringList out;
        for (const QString& z : check().Unterschiede(belege()))
            out << z.section(QLatin1Char('\t'), 0, 0);
        return out;
    }
    // Ticks the lines whose first part is in `ticks`.
    void korrigieren(const QStringList& ticks) {
        // The differences are computed afresh and passed on whole, in the order of the check and
        // not of `ticks`. A tick that matches no line is dropped silently, which is why the tests
        // compare codes() as well.
        QStringList gewaehlt;
        for (const QString& z : check().Unterschiede(belege()))
            if (ticks.contains(z.section(QLatin1Char('\t'), 0, 0)))
                gewaehlt << z;
        check().Korrigieren(belege(), gewaehlt);
    }
    QString block() {
        QStringList z;
        // The temporary byte array lives until the end of the full expression, so the pointer is
        // still valid while f() and asString() run.
        for (int i = 3; i <= 6; ++i)
            z << f(QStringLiteral("Zeile%1").arg(i).toLatin1().constData()).asString();
        return z.join(QLatin1Char('|')) + QStringLiteral(" @") +
               f("AnsprechpartnerZeile").asString();
    }
    // The contact is stored under address 1000, although the block cases use addresses from 1001
    // on and still expect its text.
    void kontakt(int id, const char* name, bool aktiv = true) {
        vx::test::addPlain(*dm->TAnsLink,
                           {{"ID", id}, {"AdresseID", 1000}, {"Name", name}, {"Aktiv", aktiv}});
        dm->TAnsLink->refresh();
    }
};

// `codes` is compared with its order. In the table below `ticks` repeats it each time, so whatever
// is offered is also corrected.
struct AdressCheckFall {
    const char* name;
    std::vector<Wert> adresse, beleg;
    QStringList codes;  // the lines, by field or code
    QStringList ticks;
    QString block;  // Zeile3|Zeile4|Zeile5|Zeile6 @AnsprechpartnerZeile afterwards
};

// Each case builds an address and a document, checks which lines are offered, ticks them and
// compares the resulting block.
TEST_F(BelegAdresseCheckTest, DifferencesAndTheirCorrectionsOfTheBlock) {
    // The client puts "z.Hd." before every contact line.
    mandanten().edit();
    // Contact texts in the table are expected with this prefix: "Frau Neu" arrives in the block as
    // "z.Hd. Frau Neu".
    mandanten()
        .fieldByName(QStringLiteral("TextVorAnsprechpartner"))
        .setValue(QStringLiteral("z.Hd."));
    mandanten().post();
    kontakt(7, "Frau Neu");
    kontakt(8, "Herr Alt", false);
    const AdressCheckFall faelle[] = {
        {"identical", {}, {}, {}, {}, "|Altweg 1||12345 Ort @"},
        {"new street",
         {{"Strasse", "Neuweg 2"}},
         {},
         {"Zeile4"},
         {"Zeile4"},
         "|Neuweg 2||12345 Ort @"},
        {"street below a filled line 5",
         {{"Strasse", "Neuweg 2"}},
         {{"Zeile4", "Abteilung"}, {"Zeile5", "Altweg 1"}},
         {"Zeile5"},
         {"Zeile5"},
         "|Abteilung|Neuweg 2|12345 Ort @"},
        {"new name 2 into an empty line 3",
         {{"Name2", "Filiale"}},
         {},
         {"Zeile3"},
         {"Zeile3"},
         "Filiale|Altweg 1||12345 Ort @"},
        {"name 2 gone", {}, {{"Zeile3", "Filiale"}}, {"#6"}, {"#6"}, "|Altweg 1||12345 Ort @"},
        {"postbox without a postbox postcode",
         {{"Postfach", "99"}},
         {{"Postfach", true}, {"Zeile4", "Postfach 99"}, {"Zeile6", "54321 Ort"}},
         {"#2"},
         {"#2"},
         "|Altweg 1||12345 Ort @"},
        {"postbox",
         {{"Postfach", "99"}, {"PostfachPlz", "54321"}},
         {{"Postfach", true}},
         {"Zeile4", "Zeile6"},
         {"Zeile4", "Zeile6"},
         "|Postfach 99||54321 Ort @"},
        // Contact on line 3, street on 4; the address gained a name 2, a new contact text and
        // a new street: everything ticked ends as name 2, contact, street.
        {"name 2, contact and street together",
         {{"Name2", "Filiale"}, {"Strasse", "Neuweg 2"}},
         {{"AnprechpartnerID", 7}, {"AnsprechpartnerZeile", 3}, {"Zeile3", "Frau Alt"}},
         {"#7", "Zeile3", "Zeile4"},
         {"#7", "Zeile3", "Zeile4"},
         "Filiale|z.Hd. Frau Neu|Neuweg 2|12345 Ort @4"},
        {"no room for name 2",
         {{"Name2", "Filiale"}},
         {{"AnprechpartnerID", 7},
          {"AnsprechpartnerZeile", 3},
          {"Zeile3", "z.Hd. Frau Neu"},
          {"Zeile4", "Abteilung"},
          {"Zeile5", "Altweg 1"}},
         {"#7"},
         {"#7"},
         "z.Hd. Frau Neu|Abteilung|Altweg 1|12345 Ort @3"},
        // The contact on line 5 is not taken for the street, which stays on line 4.
        {"contact on line 5",
         {{"Strasse", "Neuweg 2"}},
         {{"AnprechpartnerID", 7}, {"AnsprechpartnerZeile", 5}, {"Zeile5", "Frau Alt"}},
         {"Zeile5", "Zeile4"},
         {"Zeile5", "Zeile4"},
         "|Neuweg 2|z.Hd. Frau Neu|12345 Ort @5"},
        {"contact no longer active, street below it",
         {},
         {{"AnprechpartnerID", 8},
          {"AnsprechpartnerZeile", 4},
          {"Zeile4", "Herr Alt"},
          {"Zeile5", "Altweg 1"}},
         {"#8"},
         {"#8"},
         "|Altweg 1||12345 Ort @"},
    };
    dialogs.expect(MessageKind::Error, QString::fromUtf8("Im Adressblock ist kein Platz "
                                                         "vorhanden, um \"Name-2\" einzufügen!"));
    // Raised before use, so the first case gets 1001. A number per case keeps its address and
    // document apart from the rows of the earlier ones.
    int id = 1000;
    for (const AdressCheckFall& fall : faelle) {
        // Adds the case's name to a failure message, since all cases share the same expectations.
        SCOPED_TRACE(fall.name);
        ++id;
        adresse(fall.adresse, id);
        dokument(fall.beleg, 4, id);
        EXPECT_EQ(codes(), fall.codes);
        korrigieren(fall.ticks);
        EXPECT_EQ(block(), fall.block);
        // Ends the edit without saving, so the next dokument() finds the cursor free to refresh
        // and locate.
        belege().cancel();
    }
}

// Covers the fields outside the block, each changed on the address and still empty or different in
// the document.
TEST_F(BelegAdresseCheckTest, FieldsOfTheAddressAndTheirCorrections) {
    mandanten().edit();
    // The client has the same country as the address. The document has none and receives "D"
    // without a line being offered.
    mandanten().fieldByName(QStringLiteral("LandIDa")).setValue(QStringLiteral("D"));
    mandanten().post();
    adresse({{"LandIDa", "D"},
             {"TourIDa", "T1"},
             {"SpracheIDa", "EN"},
             {"PreisStaffel", 2},
             {"OhneMehrwertsteuer", true},
             {"KundenZahlBedIDa", "Z30"},
             {"KundenLieferBedIDa", "FREI"},
             {"DebitorenKonto", 10000}});
    // The price level differs as 0 against 2 and appears under the code "#5" and not under its
    // field name. In this group 4 document the terms come from the address's customer fields and
    // the account from DebitorenKonto.
    dokument({{"PreisStaffel", 0}, {"MwStfrei", false}, {"ZahlungsbedingungIDa", "Z10"}});
    // An empty country is taken silently; the others are offered.
    EXPECT_EQ(codes(), (QStringList{"TourIDa", "SpracheIDa", "#5", "MwStFrei", "LieferbedingungIDa",
                                    "ZahlungsbedingungIDa", "DebKredKonto"}));
    // This stands before the correction on purpose: the country must be there after the comparison
    // alone.
    EXPECT_EQ(f("LandIDa").asString(), QStringLiteral("D"));
    korrigieren({"TourIDa", "SpracheIDa", "#5", "MwStFrei", "LieferbedingungIDa",
                 "ZahlungsbedingungIDa", "DebKredKonto"});
    EXPECT_EQ(f("TourIDa").asString(), QStringLiteral("T1"));
    EXPECT_EQ(f("SpracheIDa").asString(), QStringLiteral("EN"));
    EXPECT_EQ(f("PreisStaffel").asInteger(), 2);
    EXPECT_TRUE(f("MwStfrei").asBoolean());
    EXPECT_EQ(f("LieferbedingungIDa").asString(), QStringLiteral("FREI"));
    EXPECT_EQ(f("ZahlungsbedingungIDa").asString(), QStringLiteral("Z30"));
    EXPECT_EQ(f("DebKredKonto").asInteger(), 10000);
    // Comparing once more after the correction finds nothing, so what was written is what the
    // comparison reads.
    EXPECT_TRUE(check().Unterschiede(belege()).isEmpty());
}

// Group -4 makes the document a contract. The difference is offered like others, but ticking it
// leads to a warning.
TEST_F(BelegAdresseCheckTest, GrossPricesAreOnlyWarnedAboutWithTheContractWording) {
    adresse({{"BruttoPreise", true}});
    dokument({{"Bruttopreise", false}}, -4);
    EXPECT_EQ(codes(), QStringList{"BruttoPreise"});
    dialogs.expect(MessageKind::Warning,
                   QString::fromUtf8("Aufgrund etwaiger Umrechnungen kann der Wert für "
                                     "Bruttopreise in Verträgen nicht automatisch angepasst "
                                     "werden!\nSie müssen jeden Vertrag händisch anpassen."));
    korrigieren({"BruttoPreise"});
    // Although ticked, the field keeps its old value.
    EXPECT_FALSE(f("Bruttopreise").asBoolean());
}

// Pruefen has to show the lines, take the answer by position and leave the record open.
TEST_F(BelegAdresseCheckTest, TheDialogGetsTheLinesAndOnlyTheTickedOnesAreCorrected) {
    adresse({{"Strasse", "Neuweg 2"}, {"MatchCode", "NEU"}});
    dokument({});
    QStringList gezeigt;
    int reaktion = 0;
    // Off counts -1 and on counts +1. The sum must be -1 while the dialog is open and 0 after
    // Pruefen, so the reaction is off during the check and on again at the end.
    check().mwstFreiReaktion = [&](bool an) { reaktion += an ? 1 : -1; };
    check().dialog = [&](int modus, const QString& vertrag,
                         const QStringList& zeilen) -> std::optional<QList<bool>> {
        EXPECT_EQ(modus, 1);
        EXPECT_TRUE(vertrag.isEmpty());
        EXPECT_EQ(reaktion, -1);
        gezeigt = zeilen;
        // One tick per line in the order shown: the match code is declined and the street
        // accepted, so MatchCode stays "MUELLER" while Zeile4 becomes "Neuweg 2".
        return QList<bool>{false, true};
    };
    check().Pruefen(1, belege());
    // Pins the layout of a line: field or code, label, value of the address, value of the
    // document.
    EXPECT_EQ(gezeigt, (QStringList{"MatchCode\tMatch-Code\tNEU\tMUELLER",
                                    QString::fromUtf8("Zeile4\tStraße\tNeuweg 2\tAltweg 1")}));
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MUELLER"));
    EXPECT_EQ(f("Zeile4").asString(), QStringLiteral("Neuweg 2"));
    EXPECT_EQ(reaktion, 0);
    // Posting is left to the caller, so the document must still be in edit state.
    EXPECT_TRUE(vx::documents::bearbeitet(belege()));
}

// No address is stored in this test. An empty AdresseID must end the check quietly, a number that
// leads nowhere with a message, and neither may open the dialog.
TEST_F(BelegAdresseCheckTest, WithoutAddressNothingAndAMissingAddressIsNamed) {
    dokument({{"AdresseID", QVariant()}});
    int dialoge = 0;
    check().dialog = [&](int, const QString&, const QStringList&) -> std::optional<QList<bool>> {
        ++dialoge;
        return std::nullopt;
    };
    check().Pruefen(1, belege());
    // The document is still open from dokument(), so the number can be changed directly. The
    // message is announced after the first call and belongs to the second one alone.
    f("AdresseID").setValue(4711);
    dialogs.expect(MessageKind::Error,
                   QString::fromUtf8("Zum Beleg gehörige Adresse Nr. 4711 nicht gefunden!"));
    check().Pruefen(1, belege());
    EXPECT_EQ(dialoge, 0);
}

// Sets the contracts switch before each test body. Without it CheckAdresseVertraege asks nothing,
// as the end of the last test shows.
class AdresseVertraegeTest : public BelegAdresseCheckTest {
protected:
    void SetUp() override { setSystemSwitches("Vertraege=1\n"); }
};

TEST_F(AdresseVertraegeTest, WhileADocumentIsEditedOnlyTheContractsWarning) {
    adresse({{"Strasse", "Neuweg 2"}});
    // The contract still has the old street, so there is a difference that would be offered if the
    // contracts were compared.
    vx::test::addPlain(belege(), {{"GruppeID", -4},
                                  {"ID", 5},
                                  {"ArtID", -4},
                                  {"Typ", 2},
                                  {"AdresseID", 1000},
                                  {"Zeile4", "Altweg 1"},
                                  {"Belegdatum", QDate(2026, 4, 1)}});
    // This second document puts the cursor into edit state, which is what keeps the contracts from
    // being walked.
    dokument({});
    int dialoge = 0;
    check().dialog = [&](int, const QString&, const QStringList&) -> std::optional<QList<bool>> {
        ++dialoge;
        return std::nullopt;
    };
    dialogs.expect(MessageKind::Warning,
                   QString::fromUtf8("Für diese Adresse liegen Verträge vor.\nDa Sie gerade "
                                     "einen Beleg bearbeiten, können die Verträge nicht auf "
                                     "etwaige Feldanpassungen überprüft werden."));
    check().CheckAdresseVertraege(1000);
    EXPECT_EQ(dialoge, 0);
    // Read through TBelegeLink, so the check for an untouched contract does not move the cursor
    // that is still editing.
    EXPECT_EQ(dm->TBelegeLink->lookup("GruppeID;ID", {-4, 5}, "Zeile4").value(0).toString(),
              QStringLiteral("Altweg 1"));
}

// The two contracts differ in number and end alone: 5 has no last month, 6 ends in June 2008. Just
// 5 may be offered and saved.
TEST_F(AdresseVertraegeTest, OnlyRunningContractsAreComparedAndSaved) {
    adresse({{"Strasse", "Neuweg 2"}});
    for (int id : {5, 6})
        vx::test::addPlain(belege(), {{"GruppeID", -4},
                                      {"ID", id},
                                      {"ArtID", -4},
                                      {"Typ", 2},
                                      {"AdresseID", 1000},
                                      {"MatchCode", "MUELLER"},
                                      {"Zeile2", "Müller GmbH"},
                                      {"Zeile4", "Altweg 1"},
                                      {"Zeile6", "12345 Ort"},
                                      {"WaehrungIDa", "EUR"},
                                      {"VertragTurnus", 1},
                                      {"VertragErsterJahr", 2008},
                                      {"VertragErsterMonat", 1},
                                      {"VertragJahr", 2008},
                                      {"VertragMonat", 6},
                                      {"VertragLetzterJahr", id == 6 ? QVariant(2008) : QVariant()},
                                      {"VertragLetzterMonat", id == 6 ? QVariant(6) : QVariant()},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
    belege().refresh();
    QStringList vertraege;
    check().dialog = [&](int modus, const QString& vertrag,
                         const QStringList& zeilen) -> std::optional<QList<bool>> {
        // Mode 2 comes with a contract name, here "4-5" for group -4 and number 5.
        EXPECT_EQ(modus, 2);
        vertraege << vertrag;
        // Ticks whatever is offered, so a contract that stays unchanged was not walked rather than
        // declined.
        return QList<bool>(zeilen.size(), true);
    };
    // Remembered beforehand because the walk must hand this switch back as it found it, whichever
    // value that is.
    const bool abgleich = module.schalter().AbbruchAbgleich;
    check().CheckAdresseVertraege(1000);
    EXPECT_EQ(vertraege, QStringList{"4-5"});
    // Looks at the stored record through the link cursor, which shows that the corrected contract
    // was posted and not just edited.
    auto zeile4 = [this](int id) {
        return dm->TBelegeLink->lookup("GruppeID;ID", {-4, id}, "Zeile4").value(0).toString();
    };
    EXPECT_EQ(zeile4(5), QStringLiteral("Neuweg 2"));
    EXPECT_EQ(zeile4(6), QStringLiteral("Altweg 1"));
    EXPECT_EQ(module.schalter().AbbruchAbgleich, abgleich);
    // After the walk both switches have to be on and the range lifted, or later work on the
    // document cursor would run under the settings of the walk.
    EXPECT_TRUE(module.schalter().StatusAnPositionenAktiv);
    EXPECT_TRUE(module.schalter().BelegFelderPruefenAktiv);
    EXPECT_FALSE(belege().hasRange());
    // Without the contracts module nothing is looked at.
    setSystemSwitches("");
    // The list still holds "4-5" from the first run, and the dialog hook is still in place and
    // would add to it.
    vertraege.clear();
    check().CheckAdresseVertraege(1000);
    EXPECT_TRUE(vertraege.isEmpty());
}

}  // namespace
