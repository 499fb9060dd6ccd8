// The barcode-card transfers: the scan collection as a function of the keys, and the list the
// window keeps on LagerBuchung.
#include "stock/transfer/LagerBuchungsListe.h"

#include "core/datamodule/OptionalModules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/transfer/LagerScan.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::stock::ScanZeichen;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// One character on each side, so a single "[" starts the collecting and the next "]" ends it.
const ScanZeichen kKlammern{QStringLiteral("["), QStringLiteral("]"), QLatin1Char('#')};

// Every key of `tasten` through the collection: the keys that reached the window, and the
// complete scans.
struct Getippt {
    QString durch;
    QStringList scans;
};
Getippt tippen(const ScanZeichen& z, const QString& tasten) {
    // ScanTaste keeps its progress in this buffer, so it has to outlive the single key; a fresh
    // one per call starts each case outside a scan.
    QString puffer;
    Getippt g;
    for (const QChar c : tasten) {
        const vx::stock::ScanSchritt s = vx::stock::ScanTaste(z, puffer, c);
        if (!s.verbraucht)
            g.durch += c;
        // The optional is tested, not the text: "[]" completes a scan whose text is empty, and it
        // must still be counted.
        if (s.fertig)
            g.scans << *s.fertig;
    }
    return g;
}

TEST(LagerScanTest, KeysBecomeCardsBetweenPrefixAndTerminator) {
    struct Fall {
        const char* tasten;
        const char* durch;
        QStringList scans;
    };
    // In "ab[#L7]c" the keys a, b and c pass through while the bracketed part is swallowed, which
    // leaves "abc". "[#L1][#L2]" gives two scans only if the buffer is emptied after the first
    // "]".
    for (const Fall& f :
         {Fall{"[#L1234]", "", {"#L1234"}}, Fall{"x", "x", {}}, Fall{"ab[#L7]c", "abc", {"#L7"}},
          Fall{"[#L1][#L2]", "", {"#L1", "#L2"}}, Fall{"[]", "", {""}}}) {
        SCOPED_TRACE(f.tasten);
        const Getippt g = tippen(kKlammern, QLatin1String(f.tasten));
        EXPECT_EQ(g.durch, QLatin1String(f.durch));
        EXPECT_EQ(g.scans, f.scans);
    }
    // Without prefix or terminator nothing is collected: every key is the window's.
    for (const ScanZeichen& z :
         {ScanZeichen{{}, QStringLiteral("]")}, ScanZeichen{QStringLiteral("["), {}}}) {
        // The trailing \x1b shows that a control character is passed on like the printable keys.
        const Getippt g = tippen(z, QStringLiteral("[#L1]\x1b"));
        EXPECT_EQ(g.durch, QStringLiteral("[#L1]\x1b"));
        EXPECT_TRUE(g.scans.isEmpty());
    }
}

TEST(LagerScanTest, ACardNamesItsRowByUpToTenDigitsWithinTheRowNumbers) {
    struct Fall {
        const char* text;
        std::optional<qint32> id;
        const char* fehler;
    };
    // The number cases sit on the limits: 2147483647 is the largest qint32 and is taken,
    // 2147483648 has ten digits but is one too large, and 99999999999 fails by its eleven digits.
    // Once "#L" and at least one more character are there, a bad number gives the "nicht gefunden"
    // message with the text as scanned; a wrong marker, a wrong letter or a bare "#L" gives the
    // other one.
    for (const Fall& f :
         {Fall{"#L1234", 1234, ""}, Fall{"#L99", 99, ""}, Fall{"#L2147483647", 2147483647, ""},
          Fall{"#L12a", {}, "Lager-Artikel Nr. 12a nicht gefunden!"},
          Fall{"#L99999999999", {}, "Lager-Artikel Nr. 99999999999 nicht gefunden!"},
          Fall{"#L2147483648", {}, "Lager-Artikel Nr. 2147483648 nicht gefunden!"},
          Fall{"#X12", {}, "Dies ist kein gültiger Lager-Barcode!"},
          Fall{"#L", {}, "Dies ist kein gültiger Lager-Barcode!"},
          Fall{"*L12", {}, "Dies ist kein gültiger Lager-Barcode!"}}) {
        SCOPED_TRACE(f.text);
        const vx::stock::ScanKarte k = vx::stock::ScanKarteLesen(kKlammern, QLatin1String(f.text));
        EXPECT_EQ(k.lagerArtikelId, f.id);
        // The expected messages contain umlauts, so they are read as UTF-8; the scan texts above
        // are plain ASCII and can go through QLatin1String.
        EXPECT_EQ(k.fehler, QString::fromUtf8(f.fehler));
    }
}

// Warehouse HL with the refill places of A1 (row 1) and A2 (row 2), A1 kept at place row 10,
// A2 at the rows 20 and 21.
class LagerBuchungsListeTest : public vx::test::ClientFixture {
protected:
    LagerBuchungsListeTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Lager=1\nMultiLager=1"),
          modules(*dm),
          m(*vx::stock::CheckDMLager(modules)),
          liste(m) {
        // Rows 1 and 2 are targets that keep no stock and carry a refill quantity. Rows 10, 20 and
        // 21 keep stock, so A1 has one possible source and A2 has two.
        zeile(1, "A1", "  1", 1, 5.0);
        zeile(2, "A2", "  1", 1, 3.0);
        zeile(10, "A1", "  9", 0, 0, 9.995);
        zeile(20, "A2", "  8", 0, 0, 4.0);
        zeile(21, "A2", "  9", 0, 0, 4.0);
        m.TLagerArtikel.refresh();
    }
    // Boden and Platz are the same in every row, so the places differ by Regal alone, given in its
    // padded form such as "  1".
    void zeile(int id, const char* artikel, const char* regal, int keinBestand, double bedarf,
               double bestand = 0) {
        vx::test::addPlain(m.TLagerArtikel, {{"ID", id},
                                             {"ArtikelIDa", artikel},
                                             {"LagerOrtIDa", "HL"},
                                             {"Regal", regal},
                                             {"Boden", "  1"},
                                             {"Platz", "  1"},
                                             {"KeinBestand", keinBestand},
                                             {"BedarfMenge", bedarf},
                                             {"Bestand", bestand}});
    }
    // The entries of the list: LfdNr, article, quantity, source row.
    QStringList eintraege() {
        // An entry without a source ends in a blank, as in "2 A2 3 ", because the empty source row
        // is still joined on. The walk moves the cursor of TLagerBuchung, so a test that needs a
        // certain entry must position the table afterwards.
        QStringList out;
        vx::db::Table& b = m.TLagerBuchung;
        for (b.first(); !b.eof(); b.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(b.fieldByName("LfdNr").asInteger())
                       .arg(b.fieldByName("ArtikelIDa").asString())
                       .arg(b.fieldByName("Menge").asFloat())
                       .arg(b.fieldByName("AbLagerArtikelID").asString());
        return out;
    }

    // A fixed day lets the tests spell out dates in messages and typed input, such as 05.05.2026
    // for the day before.
    const QDate heute{2026, 5, 6};
    // Members are initialised in the order of their declaration: the module comes out of
    // `modules`, and the list is built on the module, so these three must keep this order.
    vx::core::OptionalModules modules;
    vx::stock::TDatenModulLager& m;
    vx::stock::LagerBuchungsListe liste;
};

TEST_F(LagerBuchungsListeTest, ACardAddsItsEntryWithTheOnlySourceAndNoneOfTwo) {
    ASSERT_TRUE(liste.oeffnen(heute));
    EXPECT_TRUE(liste.scanBuchen(kKlammern, QStringLiteral("#L1")));
    EXPECT_TRUE(liste.scanBuchen(kKlammern, QStringLiteral("#L2")));
    // The expected box is registered before the call that raises it. Card 99 is well formed and
    // gets past ScanKarteLesen; it is refused because no such place row exists, with the same text
    // as an unreadable number.
    dialogs.expect(MessageKind::Error, QStringLiteral("Lager-Artikel Nr. 99 nicht gefunden!"));
    EXPECT_FALSE(liste.scanBuchen(kKlammern, QStringLiteral("#L99")));
    dialogs.expect(MessageKind::Error, QStringLiteral("Dies ist kein gültiger Lager-Barcode!"));
    EXPECT_FALSE(liste.scanBuchen(kKlammern, QStringLiteral("#X1")));
    // A1 takes its refill quantity 5 and source row 10. A2 takes 3 and stays without a source,
    // since choosing between rows 20 and 21 is left open. The two refused cards leave no entry
    // behind.
    EXPECT_EQ(eintraege(), (QStringList{"1 A1 5 10", "2 A2 3 "}));
    EXPECT_EQ(liste.nummer(), 1);
    EXPECT_EQ(liste.anzahl(), 2);
    // The listing above left the cursor elsewhere. The first entry shows the direction: the
    // scanned row 1 is the target on shelf "  1", and the stock row is the source on shelf "  9".
    m.TLagerBuchung.first();
    EXPECT_EQ(m.TLagerBuchung.fieldByName("ZuLagerArtikelID").asInteger(), 1);
    EXPECT_EQ(m.TLagerBuchung.fieldByName("ZuLagerRegal").asString(), QStringLiteral("  1"));
    EXPECT_EQ(m.TLagerBuchung.fieldByName("AbLagerRegal").asString(), QStringLiteral("  9"));
    // A2 has two stock-keeping places: the check stops.
    dialogs.expect(MessageKind::Error, QStringLiteral("Lagerort fehlt!"));
    EXPECT_FALSE(liste.pruefen());
}

// The entries of one article summed against its source: 4 + 4 + 2 from 9.995 pass, from 9.99
// the user is asked.
TEST_F(LagerBuchungsListeTest, TheCheckAsksWhenTheSourceHoldsLessThanTheArticlesEntries) {
    // Both extra places keep no stock, so row 10 remains the only source of A1 and each scan gets
    // it automatically.
    zeile(3, "A1", "  2", 1, 4.0);
    zeile(4, "A1", "  3", 1, 2.0);
    m.TLagerArtikel.refresh();
    ASSERT_TRUE(liste.oeffnen(heute));
    // The same card may be scanned twice and makes two entries, so the check has to add up 4 + 4 +
    // 2 = 10 for the article; no single entry exceeds the stock.
    for (const char* karte : {"#L3", "#L3", "#L4"})
        ASSERT_TRUE(liste.scanBuchen(kKlammern, QLatin1String(karte)));
    EXPECT_TRUE(liste.pruefen());
    // Against 9.995 the sum of 10 was short by 0.005 and passed without a question; now it is
    // short by 0.01 and the user decides.
    vx::test::setPlain(m.TLagerArtikel, 10, {{"Bestand", 9.99}});
    const QString frage = QStringLiteral(
        "Artikel Nummer A1\rBestand geringer als benötigte Menge!\rDennoch fortfahren?");
    dialogs.expect(MessageKind::Warning, frage, DialogResult::No);
    EXPECT_FALSE(liste.pruefen());
    dialogs.expect(MessageKind::Warning, frage, DialogResult::Yes);
    EXPECT_TRUE(liste.pruefen());
}

TEST_F(LagerBuchungsListeTest, AnUnfinishedListIsResumedAndAFinishedOneFollowedByTheNext) {
    // These entries are written without a source row, which is why the old entry shows up below as
    // "2 A1 1 " with nothing at its end.
    const auto alt = [this](QDate datum, int nr, int lfd, int gebucht) {
        vx::test::addPlain(m.TLagerBuchung, {{"Datum", datum},
                                             {"Nr", nr},
                                             {"LfdNr", lfd},
                                             {"ArtikelIDa", "A1"},
                                             {"Menge", 1.0},
                                             {"Gebucht", gebucht}});
        m.TLagerBuchung.refresh();
    };
    // Yesterday's list 2, its entry 1 deleted, not booked.
    alt(heute.addDays(-1), 2, 2, 0);
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Nicht abgeschlossenen Scan vom 05.05.2026 gefunden!"));
    ASSERT_TRUE(liste.oeffnen(heute));
    // The resumed list keeps its own date; it is not moved to today.
    EXPECT_EQ(liste.datum(), heute.addDays(-1));
    EXPECT_EQ(liste.nummer(), 2);
    // The highest entry number is 2 and number 1 is gone, so the list counts 2 - 1 = 1 entry. The
    // next entry continues after the highest number and becomes 3.
    EXPECT_EQ(liste.anzahl(), 1);
    ASSERT_TRUE(liste.eintragAnlegen(1));
    EXPECT_EQ(eintraege(), (QStringList{"2 A1 1 ", "3 A1 5 10"}));

    // Today's list 4 booked: the next is 5, and its first entry is 1.
    alt(heute, 4, 1, 1);
    ASSERT_TRUE(liste.oeffnen(heute));
    EXPECT_EQ(liste.nummer(), 5);
    EXPECT_EQ(liste.anzahl(), 0);
    ASSERT_TRUE(liste.eintragAnlegen(2));
    // Only the new list's entry is seen, although the entries of both older lists are still in the
    // table.
    EXPECT_EQ(eintraege(), (QStringList{"1 A2 3 "}));
    EXPECT_EQ(m.TLagerBuchung.fieldByName("Datum").asDate(), heute);
}

// Another workstation started a list of today meanwhile: the first entry draws the number after
// it, so both lists stay apart.
TEST_F(LagerBuchungsListeTest, ANewListTakesTheNumberAfterTheOneStartedMeanwhile) {
    ASSERT_TRUE(liste.oeffnen(heute));
    // This number is provisional: nothing has been saved under it, so another list can still take
    // it.
    EXPECT_EQ(liste.nummer(), 1);
    vx::test::addPlain(m.TLagerBuchung,
                       {{"Datum", heute}, {"Nr", 1}, {"LfdNr", 1}, {"ArtikelIDa", "A2"}});
    ASSERT_TRUE(liste.eintragAnlegen(1));
    // The save found list 1 taken and moved to 2. The entry numbering starts at 1 within the new
    // list, and the other station's A2 entry does not appear in it.
    EXPECT_EQ(liste.nummer(), 2);
    EXPECT_EQ(eintraege(), (QStringList{"1 A1 5 10"}));
}

TEST_F(LagerBuchungsListeTest, ADeletedEntrysNumberIsNotTakenAgainAndDiscardingNeedsYesThenNo) {
    ASSERT_TRUE(liste.oeffnen(heute));
    ASSERT_TRUE(liste.eintragAnlegen(1));
    ASSERT_TRUE(liste.eintragAnlegen(2));
    // eintragLoeschen works on the current entry, so the cursor is put on entry 2, the one for A2,
    // which the question then names.
    m.TLagerBuchung.last();
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression("^Den Eintrag \"A2 .*\" wirklich löschen\\?$"),
                        DialogResult::Yes);
    ASSERT_TRUE(liste.eintragLoeschen(false));
    EXPECT_EQ(liste.anzahl(), 1);
    ASSERT_TRUE(liste.eintragAnlegen(2));
    // Entry 2 was deleted, yet the new one becomes 3. The count is then 3 numbers drawn less 1
    // deleted, which is 2.
    EXPECT_EQ(eintraege(), (QStringList{"1 A1 5 10", "3 A2 3 "}));
    EXPECT_EQ(liste.anzahl(), 2);

    const QString erste = QStringLiteral("Alle gescannten Karten verwerfen?");
    const QString zweite = QStringLiteral("Vielleicht doch anders überlegt?");
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::Yes);
    // The second question asks whether the user has changed their mind, so a Yes here keeps the
    // list and only Yes followed by No discards it.
    dialogs.expect(MessageKind::Warning, zweite, DialogResult::Yes);
    EXPECT_FALSE(liste.verwerfen());
    // A No to the first question ends the matter, and the second box is not expected.
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::No);
    EXPECT_FALSE(liste.verwerfen());
    EXPECT_EQ(eintraege().size(), 2);
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, zweite, DialogResult::No);
    EXPECT_TRUE(liste.verwerfen());
    EXPECT_TRUE(eintraege().isEmpty());
    EXPECT_EQ(liste.anzahl(), 0);
    dialogs.expect(MessageKind::Information, QStringLiteral("Die Liste ist leer."));
    EXPECT_FALSE(liste.verwerfen());
    // Discarding deletes the entries but does not reset the numbering: after 1, 2 and 3 the next
    // entry is 4.
    ASSERT_TRUE(liste.eintragAnlegen(1));
    EXPECT_EQ(eintraege(), (QStringList{"4 A1 5 10"}));
}

// Once the list's entries went into delivery notes, no card is added and the check passes them
// over; a read-only employee's scan adds nothing.
TEST_F(LagerBuchungsListeTest, AListInDeliveryNotesTakesNoMoreCards) {
    ASSERT_TRUE(liste.oeffnen(heute));
    ASSERT_TRUE(liste.eintragAnlegen(1));
    vx::db::Table& b = m.TLagerBuchung;
    // eintragAnlegen leaves the table on the new entry, so it can be edited directly; setting
    // BelegID is what marks it as being in a delivery note.
    b.edit();
    b.fieldByName("BelegID").setValue(500);
    b.post();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Für diese Positionen wurden bereits Lieferscheine angelegt!\rEs "
                                  "können keine Positionen hinzugebucht werden. Buchen Sie diese "
                                  "Artikel und beginnen Sie erneut."));
    EXPECT_FALSE(liste.scanBuchen(kKlammern, QStringLiteral("#L2")));
    EXPECT_TRUE(liste.pruefen()) << "an entry in a note is that note's";
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es wurde bereits ein Lieferschein erzeugt.\rLöschen nicht mehr "
                                  "möglich!"));
    EXPECT_FALSE(liste.eintragLoeschen(false));
    EXPECT_EQ(liste.anzahl(), 1);

    // The note is taken off again so that the next refusal can come only from the employee's
    // rights and not from the entry being in a note.
    b.edit();
    b.fieldByName("BelegID").clear();
    b.post();
    login(1, true, true);
    EXPECT_FALSE(liste.scanBuchen(kKlammern, QStringLiteral("#L2")));
    EXPECT_EQ(liste.anzahl(), 1);
}

// "F2 - Abschließen" waits for every note of the list to be booked; a list loaded again in change
// mode takes a new entry without note, booked with its list.
TEST_F(LagerBuchungsListeTest, AListIsFinishedOnceItsNotesAreBookedAndLoadedAgainByDateAndNumber) {
    ASSERT_TRUE(liste.oeffnen(heute));
    ASSERT_TRUE(liste.eintragAnlegen(1));
    ASSERT_TRUE(liste.eintragAnlegen(2));
    vx::db::Table& b = m.TLagerBuchung;
    // The first entry goes into note 500 and the second into 501, so the two notes can differ in
    // status.
    int beleg = 500;
    for (b.first(); !b.eof(); b.next()) {
        b.edit();
        b.fieldByName("BelegID").setValue(beleg++);
        b.post();
    }
    // Status 4 counts as booked here and status 2 does not, so note 501 alone holds the list back
    // and is the one the message names.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 3}, {"ID", 500}, {"ArtID", 3}, {"Status", 4}});
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 3}, {"ID", 501}, {"ArtID", 3}, {"Status", 2}});
    const auto gebucht = [&] {
        QList<int> g;
        for (b.first(); !b.eof(); b.next())
            g << b.fieldByName("Gebucht").asInteger();
        return g;
    };
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Lieferschein Nummer 501 wurde noch nicht gebucht!"));
    EXPECT_FALSE(liste.abschliessen());
    {
        // A second cursor on the same table changes the status without moving the module's own
        // TBelege. The block ends its life before the list is checked again.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(dm->TBelege->tableName());
        t.open();
        ASSERT_TRUE(t.findKey({3, 501}));
        t.edit();
        t.fieldByName("Status").setValue(4);
        t.post();
    }
    const QString frage =
        QStringLiteral("Alle Listen fehlerfrei gedruckt und Buchung abschließen?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_FALSE(liste.abschliessen());
    // Declining leaves every entry unmarked; the marks are set only after the confirmation.
    EXPECT_EQ(gebucht(), (QList<int>{0, 0}));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_TRUE(liste.abschliessen());
    EXPECT_EQ(gebucht(), (QList<int>{1, 1}));

    // List 1 is finished, so opening on the same day moves on to number 2 instead of resuming.
    ASSERT_TRUE(liste.oeffnen(heute));
    EXPECT_EQ(liste.nummer(), 2);
    // One box carries both parts, the failed number conversion and the general refusal, joined by
    // \r.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("'x' ist kein gültiger Integerwert\rUngültige Werte!"));
    EXPECT_FALSE(liste.laden(QStringLiteral("06.05.2026"), QStringLiteral("x")));
    ASSERT_TRUE(liste.laden(QStringLiteral("06.05.2026"), QStringLiteral("1")));
    EXPECT_EQ(liste.anzahl(), 2);
    EXPECT_TRUE(liste.mitLieferschein());
    // The loaded list already has entries, so it keeps number 1 and no new list number is drawn.
    // The entry continues at 3, has no note of its own although its neighbours have one, and takes
    // over the booked mark of its list.
    ASSERT_TRUE(liste.eintragAnlegen(1));
    EXPECT_EQ(liste.nummer(), 1);
    EXPECT_EQ(b.fieldByName("LfdNr").asInteger(), 3);
    EXPECT_TRUE(b.fieldByName("BelegID").isNull());
    EXPECT_EQ(b.fieldByName("Gebucht").asInteger(), 1);
}

}  // namespace
