/*
 * Checks the document search: criteria against a single document, then walks through several
 * documents by address, by date and by position. A test fills k, which the replaced criteria
 * dialog hands to SearchBelege; that call starts a walk, and SearchNext goes on from where it
 * stopped. Results are read in two places, the message shown and the record the table is left on.
 * The search keeps its position between calls, so the order of suchen and weiter within a test
 * matters.
 */
#include "document_editor/ListeSicht.h"
#include "document_editor/Suche.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::SuchKriterien;
using vx::ui::MessageKind;

// Builds the complete message of a hit, so a wrong place name fails the comparison. The text is
// read as UTF-8 because some places contain umlauts.
QString fund(const char* ort) {
    return QStringLiteral("Fundstelle: ") + QString::fromUtf8(ort) +
           QStringLiteral("\nWeitersuchen mit [F3].");
}
const QString kSucheKeiner = QStringLiteral("Kein Datensatz gefunden!");

// Documents of group 4 searched through the document table alone.
class SucheTest : public vx::test::UebernahmeFixture {
protected:
    SucheTest() {
        // Reads k at the moment the search asks, so a test changes the criteria by setting k
        // before suchen.
        suche.kriterienFragen = [this] { return std::optional<SuchKriterien>(k); };
        suche.gruppeFragen = [] { return 4; };
    }
    // Searches; the one box the search shows must be `meldung`.
    void suchen(const QString& meldung) {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, meldung);
        suche.SearchBelege();
    }
    void weiter(const QString& meldung) {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, meldung);
        suche.SearchNext();
    }
    int aktuell() { return f("ID").asInteger(); }

    SuchKriterien k;
    // Has to be declared before suche, which takes it in its initializer.
    vx::beleg::TabellenListe liste{belege(), 4};
    vx::beleg::Suche suche{kontext, liste};
};

// One row of the criteria table. Rows about amounts and prices give the number twice, as typed in
// text1 or text2 and as a value in zahl1 or zahl2; rows about texts leave the values at 0.
struct SuchFall {
    const char* name;
    const char* text1;
    const char* text2;
    bool und;
    bool grossKlein;
    vx::beleg::SuchBereiche bereiche;
    double zahl1, zahl2;
    const char* ort;  // nullptr: nothing found
};

// Takes a pointer to a member, so a row can name its area as nur(&B::betreff) while the other
// areas keep their defaults.
vx::beleg::SuchBereiche nur(bool vx::beleg::SuchBereiche::*bereich) {
    vx::beleg::SuchBereiche b;
    b.*bereich = true;
    return b;
}

using B = vx::beleg::SuchBereiche;

// One invoice: its texts, amounts and two positions (A1 at 10.5, A2 at 20) against each kind of
// criteria.
TEST_F(SucheTest, CriteriaAgainstOneDocument) {
    // Summe and BetragNetto both hold 30.5, so the place reported for that number also shows which
    // of the two is met first.
    const int id = dokument(4, 3, {{"A1", 1, 10.5}, {"A2", 1, 20}},
                            {{"Zeile1", "Müller GmbH"},
                             {"Zeile3", "Hauptstraße 5"},
                             {"Betreff", "Angebot Gerüst"},
                             {"Ausfuehrung", "frei Haus"},
                             {"Kopftext", "Wir danken"},
                             {"Fusstext", "Rabatt 5% auf 'Sonder'"},
                             {"Summe", 30.5},
                             {"BetragNetto", 30.5},
                             {"BetragBrutto", 36.3}});
    // An empty second text sets no condition, with und as well as with oder. With und the two
    // words may stand in different fields of the area: GERÜST is in the subject and HAUS in
    // Ausfuehrung, and the place reported is that of the second word. "R%T" would match "Rabatt"
    // if the percent sign were a wildcard. Prices are compared as numbers, so 10 does not hit 10.5
    // although its digits begin the same way.
    const SuchFall faelle[] = {
        {"address, upper-cased", "MÜLLER", "", true, false, nur(&B::adresse), 0, 0,
         "Adressblock Zeile 1"},
        {"umlaut inside", "ÜLLER G", "", true, false, nur(&B::adresse), 0, 0,
         "Adressblock Zeile 1"},
        {"line 3", "HAUPT", "", true, false, nur(&B::adresse), 0, 0, "Adressblock Zeile 3"},
        {"case kept, other case", "müller", "", true, true, nur(&B::adresse), 0, 0, nullptr},
        {"case kept, same case", "Müller", "", true, true, nur(&B::adresse), 0, 0,
         "Adressblock Zeile 1"},
        {"und, empty second", "GERÜST", "", true, false, nur(&B::betreff), 0, 0, "Betreff"},
        {"oder, empty second", "GERÜST", "", false, false, nur(&B::betreff), 0, 0, "Betreff"},
        {"und, both in the area", "GERÜST", "HAUS", true, false, nur(&B::betreff), 0, 0,
         "Ausführung"},
        {"und, second missing", "GERÜST", "FEHLT", true, false, nur(&B::betreff), 0, 0, nullptr},
        {"oder, second only", "FEHLT", "HAUS", false, false, nur(&B::betreff), 0, 0, "Ausführung"},
        {"oder, neither", "FEHLT", "AUCH", false, false, nur(&B::betreff), 0, 0, nullptr},
        {"head text", "DANKEN", "", true, false, nur(&B::text), 0, 0, "Freier Kopftext"},
        {"quote and percent literally", "5% AUF 'SONDER'", "", true, false, nur(&B::text), 0, 0,
         "Freier Fußtext"},
        {"percent is no wildcard", "R%T", "", true, false, nur(&B::text), 0, 0, nullptr},
        {"total", "30.5", "", true, false, nur(&B::betrag), 30.5, 0, "Beleg-Summe"},
        {"gross", "36.3", "", true, false, nur(&B::betrag), 36.3, 0, "Belegbetrag brutto"},
        {"amount oder", "1", "36.3", false, false, nur(&B::betrag), 1, 36.3, "Belegbetrag brutto"},
        {"10 does not find 10.5", "10", "", true, false, nur(&B::einzelpreis), 10, 0, nullptr},
        {"unit price", "10.5", "", true, false, nur(&B::einzelpreis), 10.5, 0,
         "Positions-Einzelpreis"},
        {"article number", "A2", "", true, false, nur(&B::artikel), 0, 0, "Artikelnummer"},
        {"position text", "TEXT A2", "", true, false, nur(&B::position), 0, 0, "Positionstext"},
        {"position text, other area", "TEXT A2", "", true, false, nur(&B::adresse), 0, 0, nullptr},
    };
    for (const SuchFall& c : faelle) {
        SCOPED_TRACE(c.name);
        // Clears the row before, or its area and numbers would still take part in this search.
        k = {};
        k.text1 = QString::fromUtf8(c.text1);
        k.text2 = QString::fromUtf8(c.text2);
        k.und = c.und;
        k.grossKlein = c.grossKlein;
        k.bereiche = c.bereiche;
        k.zahl1 = c.zahl1;
        k.zahl2 = c.zahl2;
        suchen(c.ort ? fund(c.ort) : kSucheKeiner);
        // The group holds a single document, so the table must stand on it after a miss as well as
        // after a hit.
        EXPECT_EQ(aktuell(), id);
    }
}

TEST_F(SucheTest, PlaceNames) {
    EXPECT_EQ(vx::beleg::SucheFeldName(6), "Adressblock Zeile 6");
    // The place numbers have gaps: 6 is still an address line, 7 has no name, and 12 is the foot
    // text.
    EXPECT_EQ(vx::beleg::SucheFeldName(7), "Unbekannt");
    EXPECT_EQ(vx::beleg::SucheFeldName(12), "Freier Fußtext");
    // Starts with a value that neither call hands in. A miss must leave it alone, while a match
    // overwrites it with the place passed, here 31.
    int ort = 5;
    EXPECT_FALSE(vx::beleg::SucheTextPasst("X", "abc", 31, false, ort));
    EXPECT_EQ(ort, 5);
    EXPECT_TRUE(vx::beleg::SucheTextPasst("ÄÖÜ", "xäöüx", 31, false, ort));
    EXPECT_EQ(ort, 31);
}

// Addresses 1000 (two documents), 1500 and 2000 (two documents), searched by subject.
class SucheAdresseTest : public SucheTest {
protected:
    // By date the documents run a1, b1, c1, c2, a2, but by address and then date a1, a2, b1, c1,
    // c2. The two sort orders therefore give different walks. ZIEL stands in a1, a2 and c2.
    SucheAdresseTest() {
        a1 = beleg(1000, 1, "ZIEL alt");
        a2 = beleg(1000, 5, "ZIEL neu");
        b1 = beleg(1500, 2, "nichts");
        c1 = beleg(2000, 3, "nichts");
        c2 = beleg(2000, 4, "ZIEL");
        k.text1 = QStringLiteral("ZIEL");
        k.bereiche.betreff = true;
    }
    int beleg(int adresse, int tag, const char* betreff) {
        return dokument(
            4, 3, {},
            {{"AdresseID", adresse}, {"Belegdatum", QDate(2026, 3, tag)}, {"Betreff", betreff}});
    }
    int a1 = 0, a2 = 0, b1 = 0, c1 = 0, c2 = 0;
};

TEST_F(SucheAdresseTest, BackwardsFromTheNewestOfTheAddressAndF3GoesOnFromTheNext) {
    // The direction is left at its default, which is backwards: a2 of the 5th comes before a1 of
    // the 1st.
    k.adresseId = 1000;
    suchen(fund("Betreff"));
    EXPECT_EQ(aktuell(), a2);
    EXPECT_EQ(liste.sortierung(), vx::documents::IndexAdresse);
    weiter(fund("Betreff"));
    EXPECT_EQ(aktuell(), a1);
    // Nothing is left before a1. The first F3 reports that no further document matches, and the
    // one after it that the oldest document has been reached.
    weiter("Kein weiterer Datensatz gefunden!");
    weiter("Ältesten Beleg erreicht!");
}

TEST_F(SucheAdresseTest, AnAddressWithoutDocumentsEndsInTheFirstPass) {
    k.adresseId = 1700;
    suchen("Kein Datensatz für Adresse-Nr. 1700 gefunden!");
    // Address 1700 would lie between 1500 and 2000; the table is left on b1, the nearest document
    // below it.
    EXPECT_EQ(aktuell(), b1);
    // Address 1500 does have a document, but b1 lacks the word, and the message is the same as for
    // an address with no documents at all.
    k.adresseId = 1500;
    suchen("Kein Datensatz für Adresse-Nr. 1500 gefunden!");
}

// The nearest key after the highest address is the end of the group: its newest document is
// the last one and is searched first, not passed over.
TEST_F(SucheAdresseTest, TheHighestAddressStartsAtItsOwnNewestDocument) {
    k.adresseId = 2000;
    suchen(fund("Betreff"));
    EXPECT_EQ(aktuell(), c2);
}

TEST_F(SucheAdresseTest, ByDateForwardsAndBackwards) {
    k.rueckwaerts = false;
    // From the 2nd onwards the walk passes b1 and c1, which lack the word, and stops at c2. The
    // document a1 of the 1st lies before the start.
    k.startDatum = QDate(2026, 3, 2);
    suchen(fund("Betreff"));
    EXPECT_EQ(aktuell(), c2);
    EXPECT_EQ(liste.sortierung(), vx::documents::IndexDatum);
    weiter(fund("Betreff"));
    EXPECT_EQ(aktuell(), a2);
    weiter("Kein weiterer Datensatz gefunden!");
    weiter("Neuesten Beleg erreicht!");

    k.rueckwaerts = true;
    // The start date itself belongs to the walk, so c2 of the 4th is the first hit. The later a2
    // is left out, and the next hit is a1, past c1 and b1.
    k.startDatum = QDate(2026, 3, 4);
    suchen(fund("Betreff"));
    EXPECT_EQ(aktuell(), c2);
    weiter(fund("Betreff"));
    EXPECT_EQ(aktuell(), a1);
}

TEST_F(SucheAdresseTest, EscStopsTheWalkWithoutAMessage) {
    k.text1 = QStringLiteral("NIRGENDS");
    k.rueckwaerts = false;
    int durchgaenge = 0;
    // The flag is true while the walk runs, and clearing it ends the walk. Doing so on the second
    // call plays the Esc key without a real keyboard event.
    suche.ereignisse = [&] {
        EXPECT_TRUE(kontext.auswahl.EscVerbraucht);
        if (++durchgaenge == 2)
            kontext.auswahl.EscVerbraucht = false;
    };
    vx::test::ScriptedDialogs dialogs;
    suche.SearchBelege();
    EXPECT_EQ(durchgaenge, 2);
    EXPECT_TRUE(dialogs.transcript().empty());
    EXPECT_FALSE(kontext.auswahl.EscVerbraucht);
    // By date b1 comes second, so the table stays on the document reached when the walk was
    // stopped.
    EXPECT_EQ(aktuell(), b1);
}

TEST_F(SucheAdresseTest, NothingStartsBeforeASearchAndACancelledDialogStartsNone) {
    vx::test::ScriptedDialogs dialogs;
    // With no search begun there is no place to go on from, so this call has to do nothing and
    // stay silent.
    suche.SearchNext();
    // An empty optional is the cancelled dialog; the search must not become active through it.
    suche.kriterienFragen = [] { return std::optional<SuchKriterien>(); };
    suche.SearchBelege();
    EXPECT_FALSE(suche.aktiv());
    EXPECT_TRUE(dialogs.transcript().empty());
}

// Positions of five invoices whose dates do not follow their numbers, two without positions:
// the search reads them in the documents' date order, whatever the order of the numbers.
class SuchePositionenTest : public SucheTest {
protected:
    // By date the order is d2, d4, d3, d5, d1. A1 is the first position of d1 but the second of d3
    // and d4, while d2 and d5 have no positions. Forwards, the hits must therefore be d4, d3, d1.
    SuchePositionenTest() {
        d1 = beleg(5, {{"A1", 1, 1.0}, {"A2", 1, 2.0}});
        d2 = beleg(1, {});
        d3 = beleg(3, {{"A3", 1, 3.0}, {"A1", 1, 1.0}});
        d4 = beleg(2, {{"A2", 1, 7.0}, {"A1", 1, 1.0}});
        d5 = beleg(4, {});
        k.bereiche.artikel = true;
        k.text1 = QStringLiteral("A1");
    }
    int beleg(int tag, const std::vector<vx::test::QuellPosition>& positionen) {
        return dokument(4, 3, positionen, {{"Belegdatum", QDate(2026, 3, tag)}});
    }
    // The editor's positions show the document the walk ended on.
    void positionenFolgen() {
        // Fails if the position table still shows rows of another document. An empty table would
        // pass, but the callers come here after a hit on a position.
        vx::db::Table& p = kontext.TBelegPositionen;
        for (p.first(); !p.eof(); p.next())
            EXPECT_EQ(p.fieldByName(QStringLiteral("BelegID")).asInteger(), aktuell());
    }
    int d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
};

TEST_F(SuchePositionenTest, EachDocumentsPositionsInDateOrderBothWays) {
    const struct {
        bool rueckwaerts;
        std::vector<int> funde;
    } faelle[] = {{false, {d4, d3, d1}}, {true, {d1, d3, d4}}};
    // Both directions must give the same three documents in mirrored order, without stopping at
    // the empty d2 and d5.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.rueckwaerts);
        k.rueckwaerts = c.rueckwaerts;
        suchen(fund("Artikelnummer"));
        EXPECT_EQ(aktuell(), c.funde[0]);
        positionenFolgen();
        for (size_t i = 1; i < c.funde.size(); ++i) {
            weiter(fund("Artikelnummer"));
            EXPECT_EQ(aktuell(), c.funde[i]);
            positionenFolgen();
        }
        weiter("Kein weiterer Datensatz gefunden!");
    }
}

TEST_F(SuchePositionenTest, ANewWalkReadsTheMatchedDocumentFromItsFirstPositionAndSeesNewOnes) {
    // The first match stands on the second position of d4.
    k.rueckwaerts = false;
    suchen(fund("Artikelnummer"));
    ASSERT_EQ(aktuell(), d4);
    // Starting there again finds its first position, by its unit price.
    k = {};
    k.rueckwaerts = false;
    k.startDatum = QDate(2026, 3, 2);
    k.bereiche.einzelpreis = true;
    // The price 7 belongs to d4's first position, whereas the search before stopped on its second.
    // A new walk that kept that place would miss it.
    k.zahl1 = 7.0;
    k.text1 = QStringLiteral("7");
    suchen(fund("Positions-Einzelpreis"));
    EXPECT_EQ(aktuell(), d4);
    // A position the empty d5 gets meanwhile is found by the next walk.
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                               {"BelegID", d5},
                                               {"ID", 1},
                                               {"ArtikelIDa", "A3"},
                                               {"EinzelPreis", 7.0},
                                               {"MwStSatzID", 1}});
    // On the way from d4 to d5 lies d3 of the 3rd, whose prices 3 and 1 do not match. The hit
    // proves that the position just added is seen.
    weiter(fund("Positions-Einzelpreis"));
    EXPECT_EQ(aktuell(), d5);
    positionenFolgen();
}

}  // namespace
