/*
 * Checks how positions are aligned with the header of their document, how payment and delivery
 * terms are demanded or handed to the address, and how a status is spread over positions. Each
 * test stores a document with dokument(), adds positions with posten(), calls the object behind
 * pruefung() and reads the result back through wert() or adressFeld(). The order matters: the
 * document has to be current in TBelege before the check runs, since its header is what positions
 * are compared with. Message boxes are announced to `dialogs` before the call that raises them.
 */
#include "core/settings/TDatenModulIni.h"
#include "documents/checks/BelegFelderPruefung.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Positions are written through TBelegPositionen but overridden and read back through
// TBelegPosLink, a second cursor on them. For this reason the helpers refresh a cursor before they
// search in it.
class BelegFelderPruefungTest : public vx::test::BelegFixture {
protected:
    vx::documents::BelegFelderPruefung& pruefung() { return module.felderPruefung(); }

    // A stored document of `gruppe`, current in TBelege and not in edit state.
    void dokument(int gruppe, int id, vx::test::FieldValues values = {}) {
        // These defaults equal the header values that posten() writes, so a position given no
        // values of its own already agrees with its document.
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"Status", 1},
                                      {"AdresseID", 1000},
                                      {"MatchCode", "MUELLER"},
                                      {"Belegdatum", QDate(2026, 4, 1)},
                                      {"WaehrungIDa", "EUR"}});
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        // With `values` the record stays in edit, with the values set but not posted. The tests on
        // terms need this state, as they ask before the save; a test that wants a stored value
        // edits and posts it itself.
        if (values.size()) {
            belege().edit();
            for (const auto& v : values)
                f(v.field).setValue(v.value);
        }
    }
    // A position of document (gruppe, id) that copies the header of the first document.
    void posten(int gruppe, int id, int nr, vx::test::FieldValues values = {}) {
        // The header values are constants and not read from the document. Once a test changes the
        // header, say the date to 2 April, a position added with the defaults differs from it.
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                   {"BelegID", id},
                                                   {"ID", nr},
                                                   {"ArtikelIDa", "A"},
                                                   {"MwStSatzID", 1},
                                                   {"Menge", 1.0},
                                                   {"BelegArtID", gruppe},
                                                   {"BelegStatus", 1},
                                                   {"AdresseID", 1000},
                                                   {"MatchCode", "MUELLER"},
                                                   {"Belegdatum", QDate(2026, 4, 1)},
                                                   {"WaehrungIDa", "EUR"}});
        // Without overrides the row is complete, and TBelegPosLink is neither moved nor refreshed.
        if (!values.size())
            return;
        vx::db::Table& t = *dm->TBelegPosLink;
        t.refresh();
        ASSERT_TRUE(t.findKey({gruppe, id, nr, QVariant()}) ||
                    t.locate("BelegGruppeID;BelegID;ID", {gruppe, id, nr}));
        t.edit();
        for (const auto& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
    }
    // Returns the text "missing" for a position not found, because a gtest ASSERT can only stand
    // in a function returning void.
    QVariant wert(int gruppe, int id, int nr, const char* name) {
        vx::db::Table& t = *dm->TBelegPosLink;
        // A range left on the cursor by the code under test could hide the position, so it is
        // dropped before the search.
        t.cancelRange();
        t.refresh();
        if (!t.locate("BelegGruppeID;BelegID;ID", {gruppe, id, nr}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }
    // The result says whether something was corrected: false means that the positions were left as
    // they were. TBelegPosSumme is refreshed first so that it knows the positions the test has
    // just added.
    bool check() {
        dm->TBelegPosSumme->refresh();
        return pruefung().CheckBelegFelder(true);
    }
    void adresse(vx::test::FieldValues values) {
        vx::test::addPlain(*dm->TAdressenLink, values);
        dm->TAdressenLink->refresh();
    }
    // An address not found and a field left empty both give an empty string, since value(0) of an
    // empty list is an invalid QVariant.
    QString adressFeld(int id, const char* name) {
        return dm->TAdressenLink->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(name))
            .value(0)
            .toString();
    }
    // Handed out by reference, so a test switches an option by assigning to it.
    vx::core::BelegeIni& belegeIni() { return DatenModulIni()->Belege; }
};

TEST_F(BelegFelderPruefungTest, ADocumentWithoutPositionsOrWithMatchingOnesIsLeftAlone) {
    // Both callbacks only count. Zero at the end shows that neither was called, with no position
    // and with one that matches.
    int gezaehlt = 0, termine = 0;
    pruefung().zaehlerSetzen = [&](int, int) { ++gezaehlt; };
    pruefung().terminAdresseErsetzen = [&](int, int, const QVariant&, int, int) { ++termine; };
    dokument(4, 1);
    EXPECT_FALSE(check());
    posten(4, 1, 1);
    EXPECT_FALSE(check());
    EXPECT_EQ(gezaehlt, 0);
    EXPECT_EQ(termine, 0);
}

TEST_F(BelegFelderPruefungTest, DifferingPositionsTakeTheHeaderAndMoveTheirAppointments) {
    std::vector<std::pair<int, int>> zaehler;
    std::vector<std::pair<int, int>> termine;
    pruefung().zaehlerSetzen = [&](int b, int p) { zaehler.push_back({b, p}); };
    pruefung().terminAdresseErsetzen = [&](int, int, const QVariant&, int alt, int neu) {
        termine.push_back({alt, neu});
    };
    dokument(4, 1);
    // Position 1 differs in address and status, position 2 in match code and date, position 3 in
    // nothing. Together they cover the four fields compared below.
    posten(4, 1, 1, {{"AdresseID", 999}, {"BelegStatus", 0}});
    posten(4, 1, 2, {{"MatchCode", "ALT"}, {"Belegdatum", QDate(2026, 3, 1)}});
    posten(4, 1, 3);
    EXPECT_TRUE(check());
    for (int nr : {1, 2, 3}) {
        EXPECT_EQ(wert(4, 1, nr, "AdresseID").toInt(), 1000) << nr;
        EXPECT_EQ(wert(4, 1, nr, "MatchCode").toString(), QStringLiteral("MUELLER")) << nr;
        EXPECT_EQ(wert(4, 1, nr, "Belegdatum").toDate(), QDate(2026, 4, 1)) << nr;
        EXPECT_EQ(wert(4, 1, nr, "BelegStatus").toInt(), 1) << nr;
    }
    // Two of the three positions needed correcting, and two calls are expected, with 0 and then 1
    // as second argument. Only position 1 had another address, so one pair, 999 to 1000, is all
    // the appointments get.
    EXPECT_EQ(zaehler, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
    EXPECT_EQ(termine, (std::vector<std::pair<int, int>>{{999, 1000}}));
}

// Positions a job saved with the header's values are not read again by the next alignment of
// that document while the header keeps them; another document, a header changed since or a
// second alignment reads them as ever.
TEST_F(BelegFelderPruefungTest, PositionsKnownAlignedAreNotReadAgainByTheNextAlignment) {
    using Ausgerichtet = vx::documents::BelegFelderPruefung::Ausgerichtet;
    // The cases run one after another on the same document (4, 1), each adding one position, so
    // `nr` is also the number of positions present: 1, 2, 3 and 4.
    const struct {
        const char* fall;
        int id;
        int fremde;  // positions besides those the job saved
        bool kopfGeaendert;
        bool korrigiert;
    } faelle[] = {
        {"the document as the job left it", 1, 0, false, false},
        {"another document", 2, 0, false, true},
        {"a position the job did not save", 1, 1, false, true},
        {"the header changed since", 1, 0, true, true},
    };
    dokument(4, 1);
    int nr = 0;
    // In the third case `nr` is 3 and `fremde` 1, so 2 positions are announced as saved while 3
    // exist, and the walk has to take place.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // A misaligned position: only a walk over the positions corrects it.
        posten(4, 1, ++nr, {{"MatchCode", "ALT"}});
        // Taken before the header may change. In the last case the remembered values therefore
        // still hold 1 April while the header says 2 April, which must force the walk.
        const QVariantList werte = pruefung().BelegFelder();
        if (fall.kopfGeaendert) {
            belege().edit();
            f("Belegdatum").setValue(QDate(2026, 4, 2));
            belege().post();
        }
        pruefung().PositionenAusgerichtet = Ausgerichtet{4, fall.id, nr - fall.fremde, werte};
        EXPECT_EQ(check(), fall.korrigiert);
        // The note serves one alignment only and is gone afterwards, whether it matched or not.
        EXPECT_FALSE(pruefung().PositionenAusgerichtet.has_value()) << "taken by the alignment";
        EXPECT_EQ(wert(4, 1, nr, "MatchCode").toString(),
                  fall.korrigiert ? QStringLiteral("MUELLER") : QStringLiteral("ALT"));
        // Besides proving that the note is used up, this second check corrects the position, so
        // the next case starts with its own position as the only wrong one.
        if (!fall.korrigiert) {
            EXPECT_TRUE(check()) << "the next alignment walks the positions again";
        }
    }
    // Position 1 was aligned in the first case already. It has the new date because the walk in
    // the last case takes in all positions of the document.
    EXPECT_EQ(wert(4, 1, 1, "Belegdatum").toDate(), QDate(2026, 4, 2));
}

// Each cursor asked about is judged by its own record, also when the questions alternate
// between two cursors of the positions.
TEST_F(BelegFelderPruefungTest, APositionIsJudgedInTheCursorAskedAbout) {
    dokument(2, 1);
    posten(2, 1, 1);
    posten(2, 1, 2, {{"MatchCode", "ANDERS"}});
    vx::db::Table& link = *dm->TBelegPosLink;
    link.refresh();
    // The two cursors stand on different positions of the same document: TBelegPosLink on 2, which
    // differs, and TBelegPositionen on 1, which matches.
    ASSERT_TRUE(link.locate("BelegGruppeID;BelegID;ID", {2, 1, 2}));
    vx::db::Table& p = *dm->TBelegPositionen;
    p.refresh();
    ASSERT_TRUE(p.locate("BelegGruppeID;BelegID;ID", {2, 1, 1}));
    // Two rounds give the sequence p, link, p, link, so the second round asks about each cursor
    // again after the other one has been used.
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        EXPECT_TRUE(pruefung().PositionWieBeleg(p, false));
        EXPECT_FALSE(pruefung().PositionWieBeleg(link, false));
    }
    // Entry 3 of the header values is the match code.
    EXPECT_EQ(pruefung().BelegFelder().value(3).toString(), QStringLiteral("MUELLER"));
}

TEST_F(BelegFelderPruefungTest, AChangedOrderTypeSetsQuantitiesToOneOnlyInOrders) {
    // Order types come with the order edition.
    setSystemSwitches("Modus=2\nLeistungen=0\n");
    struct Fall {
        int gruppe;
        double menge;
        const char* typ;  // of the position afterwards
        quint16 bits;
        double mengeDanach;
        bool korrigiert;
    } faelle[] = {
        {2, 3.0, "NEU", 4, 1.0, true},   // an order: quantity 1, bit 2 set
        {2, 1.0, "NEU", 0, 1.0, true},   // quantity 1 already: only the type
        {3, 3.0, "ALT", 0, 3.0, false},  // a delivery note compares no order type
    };
    int id = 0;
    // Each case gets a document number of its own, so no case sees the positions of another.
    for (const Fall& fall : faelle) {
        ++id;
        dokument(fall.gruppe, id);
        belege().edit();
        // dokument() sets no order type, so it is stored here, before the position with "ALT" is
        // added.
        f("AuftragsTypIDa").setValue(QStringLiteral("NEU"));
        belege().post();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {fall.gruppe, id}));
        posten(fall.gruppe, id, 1, {{"Menge", fall.menge}, {"AuftragsTypIDa", "ALT"}});
        // The flags are cleared for each case; otherwise the 4 set by the first case would still
        // be there in the second, which expects 0.
        module.schalter().PosKorrekturFlags = 0;
        EXPECT_EQ(check(), fall.korrigiert) << id;
        EXPECT_EQ(module.schalter().PosKorrekturFlags, fall.bits) << id;
        EXPECT_EQ(wert(fall.gruppe, id, 1, "Menge").toDouble(), fall.mengeDanach) << id;
        EXPECT_EQ(wert(fall.gruppe, id, 1, "AuftragsTypIDa").toString(),
                  QString::fromLatin1(fall.typ))
            << id;
    }
}

TEST_F(BelegFelderPruefungTest, OnceBoundASavedDocumentAlignsItsPositionsUnlessSwitchedOff) {
    module.felderPruefungAnbinden();
    dokument(4, 1);
    posten(4, 1, 1, {{"MatchCode", "ALT"}});
    // Switched off after the binding, so the test also shows that the switch is looked at when a
    // document is saved and not when the check is bound.
    module.schalter().BelegFelderPruefenAktiv = false;
    belege().edit();
    belege().post();
    EXPECT_EQ(wert(4, 1, 1, "MatchCode").toString(), QStringLiteral("ALT"));
    module.schalter().BelegFelderPruefenAktiv = true;
    // The save may have moved the cursor, so the document is made current again before the second
    // edit.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
    belege().edit();
    belege().post();
    EXPECT_EQ(wert(4, 1, 1, "MatchCode").toString(), QStringLiteral("MUELLER"));
}

TEST_F(BelegFelderPruefungTest, AnUnlinkedPositionCursorIsReportedAndNothingChanges) {
    dokument(4, 1);
    // The position differs on purpose: an alignment that ran despite the missing link would return
    // true and change the match code.
    posten(4, 1, 1, {{"MatchCode", "ALT"}});
    dm->TBelegPosSumme->setMasterSource(nullptr);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datenquelle TBelegPosSumme nicht an DSBelege gekoppelt"));
    EXPECT_FALSE(pruefung().CheckBelegFelder(true));
    EXPECT_EQ(wert(4, 1, 1, "MatchCode").toString(), QStringLiteral("ALT"));
    // The link is put back to the source the error text calls for.
    dm->TBelegPosSumme->setMasterSource(dm->dataSource(dm->TBelege));
}

// In the table a group that needs both terms and has neither gets the payment box alone; the
// delivery box comes once a payment term is there. A true result means that the save may go on.
TEST_F(BelegFelderPruefungTest, CompulsoryTermsRefuseTheSaveWithOneBox) {
    belegeIni().ZahlBedA = true;
    belegeIni().LieferBedA = true;
    belegeIni().LieferBedL = true;
    struct Fall {
        int gruppe;
        const char* zahl;
        const char* liefer;
        const char* box;  // nullptr: saved without a box
    } faelle[] = {
        {10, "", "", nullptr},  // a quick letter has no terms
        {4, "", "", "Der Beleg benötigt eine Zahlungsbedingung!"},
        {-4, "", "", "Der Beleg benötigt eine Zahlungsbedingung!"},  // a contract: customer
        {4, "Z1", "", "Der Beleg benötigt eine Lieferbedingung!"},
        {4, "Z1", "L1", nullptr},
        {7, "", "", "Der Beleg benötigt eine Lieferbedingung!"},  // supplier: no payment need
        {7, "", "L1", nullptr},
    };
    int id = 0;
    for (const Fall& fall : faelle) {
        dokument(fall.gruppe, ++id,
                 {{"ZahlungsbedingungIDa", fall.zahl}, {"LieferbedingungIDa", fall.liefer}});
        if (fall.box)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.box));
        EXPECT_EQ(pruefung().BedingungenAbgleichen(belege()), fall.box == nullptr) << id;
        // Checked inside the loop, so a box that failed to appear is reported with its own case
        // and does not stay waiting for the next one.
        dialogs.verifyAllUsed();
        // dokument() has left the record in edit because it was given values. They are dropped
        // before the next document is added.
        belege().cancel();
    }
}

TEST_F(BelegFelderPruefungTest, TermsGoToAnAddressWithoutThemOnlyWhenTheUserSaysYes) {
    belegeIni().ZahlBedAAdresse = true;
    belegeIni().LieferBedAAdresse = true;
    adresse({{"ID", 1000}, {"MatchCode", "MUELLER"}, {"KundenLieferBedIDa", "FREI"}});
    dokument(4, 1, {{"ZahlungsbedingungIDa", "Z30"}, {"LieferbedingungIDa", "L1"}});
    // The address has a delivery term: only the payment term is offered.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll die Zahlungsbedingung \"Z30\" bei der Adresse "
                                  "hinterlegt werden?"),
                   DialogResult::No);
    // True although the user said no: declining the offer does not hold up the save. The address
    // stays without the term, so the second call below asks the same question again.
    EXPECT_TRUE(pruefung().BedingungenAbgleichen(belege()));
    EXPECT_EQ(adressFeld(1000, "KundenZahlBedIDa"), QString());
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll die Zahlungsbedingung \"Z30\" bei der Adresse "
                                  "hinterlegt werden?"),
                   DialogResult::Yes);
    EXPECT_TRUE(pruefung().BedingungenAbgleichen(belege()));
    EXPECT_EQ(adressFeld(1000, "KundenZahlBedIDa"), QStringLiteral("Z30"));
    // "L1" from the document never replaces the "FREI" that the address had.
    EXPECT_EQ(adressFeld(1000, "KundenLieferBedIDa"), QStringLiteral("FREI"));
}

TEST_F(BelegFelderPruefungTest, LocateBelegRemembersTheKey) {
    // Group and number differ, so keys stored the wrong way round would show.
    dokument(3, 17);
    pruefung().LocateBeleg(belege());
    EXPECT_EQ(pruefung().LocateGruppeID, 3);
    EXPECT_EQ(pruefung().LocateID, 17);
}

TEST_F(BelegFelderPruefungTest, StatusOntoPositionsFollowsTheGroupAskedFor) {
    // An order with one position already at 13 and two others.
    dokument(2, 1);
    // Position 1 carries the target status 13 and the production values 1 and 2. It must keep
    // them, while positions 2 and 3 go from 0 and 0 to 2 and 9.
    posten(2, 1, 1, {{"BelegStatus", 13}, {"Status", 1}, {"Aktion", 2}});
    posten(2, 1, 2, {{"Status", 0}, {"Aktion", 0}});
    posten(2, 1, 3, {{"Status", 0}, {"Aktion", 0}});
    dokument(3, 1);
    posten(3, 1, 1, {{"Status", 0}, {"Aktion", 0}});
    // The document cursor stands on the delivery note while the order's key is given.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {3, 1}));
    // An index chosen elsewhere is set on the cursor beforehand. The call has to find the
    // positions all the same, and the index name is expected to be empty at the end.
    dm->TBelegPosLink->setIndexName(QStringLiteral("ArtikelIdx"));
    pruefung().SetBelegStatus(2, 1, 13);
    struct Erwartet {
        int nr, belegStatus, status, aktion;
    } erwartet[] = {{1, 13, 1, 2}, {2, 13, 2, 9}, {3, 13, 2, 9}};
    for (const Erwartet& e : erwartet) {
        EXPECT_EQ(wert(2, 1, e.nr, "BelegStatus").toInt(), e.belegStatus) << e.nr;
        EXPECT_EQ(wert(2, 1, e.nr, "Status").toInt(), e.status) << e.nr;
        EXPECT_EQ(wert(2, 1, e.nr, "Aktion").toInt(), e.aktion) << e.nr;
    }
    // A delivery note's positions only get the status, also while the order is current.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {2, 1}));
    // Here the cursor and the key are the other way round: the order is current, the delivery note
    // is asked for. Status and Aktion staying 0 shows that the group given decides, not the
    // current document.
    pruefung().SetBelegStatus(3, 1, 5);
    EXPECT_EQ(wert(3, 1, 1, "BelegStatus").toInt(), 5);
    EXPECT_EQ(wert(3, 1, 1, "Status").toInt(), 0);
    EXPECT_EQ(wert(3, 1, 1, "Aktion").toInt(), 0);
    EXPECT_TRUE(dm->TBelegPosLink->indexName().isEmpty());
    EXPECT_FALSE(dm->TBelegPosLink->hasRange());
}

TEST_F(BelegFelderPruefungTest, ProductionValuesByStatus) {
    struct Fall {
        int status, prod, aktion;
    } faelle[] = {{2, 0, 0}, {3, 1, 2}, {12, 1, 2}, {13, 2, 9}};
    dokument(2, 1);
    // Starting from 7 and 7, values in none of the cases, the zeros expected for status 2 prove
    // that they were written.
    posten(2, 1, 1, {{"Status", 7}, {"Aktion", 7}});
    // One position runs through all cases. Each status differs from the one before, which matters
    // because a position already at the status asked for keeps its production values.
    for (const Fall& fall : faelle) {
        pruefung().SetBelegStatus(2, 1, fall.status);
        EXPECT_EQ(wert(2, 1, 1, "Status").toInt(), fall.prod) << fall.status;
        EXPECT_EQ(wert(2, 1, 1, "Aktion").toInt(), fall.aktion) << fall.status;
    }
}

}  // namespace
