/*
 * Checks how a customer's open services become positions of an invoice. The fixture stores the
 * services as position rows of document -1 and replaces both dialogs by callbacks, so a test sets
 * the answer beforehand and can count afterwards how often the list was shown. The tests run the
 * check on the invoice the head table stands on, then compare the rows read back from the table
 * with the head's counters. The rows must have moved from -1 to the invoice, and the counters must
 * have grown by the same number.
 */
#include "document_editor/Kontext.h"
#include "document_editor/Leistungen.h"
#include "document_editor/Markierung.h"
#include "documents/FeldZugriff.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Invoice 1 of customer 1000 with two positions whose barcodes ran ahead to 5, and open services
// L1 to L3 of the customer; L1 and L3 are marked for the automatic take-over. L9 belongs to
// another address.
class LeistungenTest : public vx::test::BelegFixture {
protected:
    // The two positions use numbers 1 and 2 but barcodes 1 and 5, so LetzteID and Barcode differ
    // in the head. A take-over that mixed up the two counters would show in the expected rows.
    LeistungenTest() : kontext(*dm, module), leistungen(kontext) {
        beleg({{"LetzteID", 2},
               {"Barcode", 5},
               {"Positionen", 2},
               {"MatchCode", "LK"},
               {"EmpfangsCode", 3}});
        position(1, {{"Barcode", 1}});
        position(2, {{"Barcode", 5}});
        leistung(1, 1);
        leistung(2, 0);
        leistung(3, 1);
        leistung(9, 1, 1001);
        belege().post();
        // The rows above were written through dm->TBelegPositionen, so the table of the context is
        // refreshed before a test counts services in it.
        kontext.TBelegPosSumme.refresh();
        // Records title and buttons and returns antwort, the index of the button: 0 is automatic,
        // 1 the list, 2 cancel. An empty optional is a selection closed without a choice.
        leistungen.auswahl = [this](const QString& titel, const QStringList& knoepfe,
                                    const QStringList&) {
            auswahlTitel << titel;
            auswahlKnoepfe = knoepfe;
            return antwort;
        };
        leistungen.dialogZeigen = [this] {
            ++listen;
            // Without a callback in liste the list counts as aborted, which is what the cancel
            // test relies on.
            return liste ? liste(kontext.TBelegPosSumme) : DialogResult::Abort;
        };
    }
    void leistung(int id, int bestellen, int adresse = 1000) {
        // An open service is an ordinary position row with BelegID -1. Its currency USD and its
        // date in January differ from what the invoice's rows are expected to carry, so a
        // take-over that left these fields alone would be noticed.
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                   {"BelegID", -1},
                                                   {"ID", id},
                                                   {"Barcode", id},
                                                   {"AdresseID", adresse},
                                                   {"Bestellen", bestellen},
                                                   {"ArtikelIDa", QStringLiteral("L%1").arg(id)},
                                                   {"MwStSatzID", 1},
                                                   {"Menge", 1.0},
                                                   {"WaehrungIDa", "USD"},
                                                   {"Belegdatum", QDate(2026, 1, 5)}});
    }
    // The stored rows of document `id` of group 4: number, article, barcode, date, currency,
    // match code, mark.
    QStringList zeilen(int id) {
        // Reads through a table object of its own, so neither the position nor the range of the
        // tables under test is disturbed. The range {4, id} covers one document, -1 included.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        t.setRange({4, id}, {4, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList w;
            for (const char* name :
                 {"ID", "ArtikelIDa", "Barcode", "Belegdatum", "WaehrungIDa", "MatchCode"})
                w << t.fieldByName(QString::fromLatin1(name)).asString();
            w << QString::number(t.fieldByName(QStringLiteral("Checked")).asBoolean());
            out << w.join(QLatin1Char('|'));
        }
        return out;
    }
    // Gives LetzteID/Barcode/Positionen of the head after a refresh, so the stored values are
    // compared.
    QString zaehler() {
        belege().refresh();
        return f("LetzteID").asString() + '/' + f("Barcode").asString() + '/' +
               f("Positionen").asString();
    }

    vx::beleg::Kontext kontext;
    vx::beleg::Leistungen leistungen;
    std::optional<int> antwort = 0;
    std::function<DialogResult(vx::db::Table&)> liste;
    QStringList auswahlTitel, auswahlKnoepfe;
    int listen = 0;
};

TEST_F(LeistungenTest, TheMarkedServicesBecomePositionsAfterTheExistingOnes) {
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
    EXPECT_TRUE(leistungen.OffeneLeistungenPruefen());
    EXPECT_EQ(auswahlTitel,
              QStringList{QStringLiteral("3 offene Leistungen, davon 2 automatische Übernahme")});
    EXPECT_EQ(auswahlKnoepfe, (QStringList{QStringLiteral("&Automatisch"), QStringLiteral("&Liste"),
                                           QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(listen, 0);
    // Numbers follow the last position, barcodes the head's counter, never an existing one.
    EXPECT_EQ(zeilen(1), (QStringList{"1|A1|1||||0", "2|A2|5||||0", "3|L1|6|01.04.2026|EUR|LK|0",
                                      "4|L3|7|01.04.2026|EUR|LK|0"}));
    EXPECT_EQ(zeilen(-1), (QStringList{"2|L2|2|05.01.2026|USD||0", "9|L9|9|05.01.2026|USD||0"}));
    // Two services were taken, so each counter grew by two: LetzteID 2 to 4, Barcode 5 to 7,
    // Positionen 2 to 4.
    EXPECT_EQ(zaehler(), QStringLiteral("4/7/4"));
    EXPECT_FALSE(vx::documents::bearbeitet(belege()));
    // The take-over borrows the shared table, so its link to the head must be back and no range
    // left on it; otherwise later readers would see the wrong rows.
    EXPECT_EQ(kontext.TBelegPosSumme.masterSource(), dm->dataSource(dm->TBelege));
    EXPECT_FALSE(kontext.TBelegPosSumme.hasRange());
}

TEST_F(LeistungenTest, WithoutMarkedServicesTheQuestionLeadsToTheList) {
    // L1 and L3 lose their automatic mark.
    {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        // Runs over the whole table, so invoice positions and L9 get the 0 as well. The three
        // services of customer 1000 stay open and are merely unmarked.
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName(QStringLiteral("Bestellen")).setValue(0);
            t.post();
        }
    }
    const QString frage = QStringLiteral(
        "Die Adresse des Beleges hat 3 offene Leistungen, welche aber nicht für die automatische "
        "Übernahme markiert sind.\nLeistungen zur Übernahme anzeigen?");
    struct Fall {
        DialogResult frage;
        int listen;
        QString zaehler;
    };
    // Both cases work on the same invoice, so their order matters. No must leave 2/5/2 and all
    // three services, or the question in the second case would name another number; Yes then takes
    // one service and gives 3/6/3.
    const Fall faelle[] = {{DialogResult::No, 0, "2/5/2"}, {DialogResult::Yes, 1, "3/6/3"}};
    // The list marks L2 and takes it.
    liste = [](vx::db::Table& s) {
        // Invoice 1 has a position 2 of its own, so finding L2 by ID alone depends on the table
        // showing the open services here. EXPECT is used because ASSERT cannot return from a
        // lambda with a result.
        EXPECT_TRUE(s.locate("ID", {2}));
        vx::beleg::MarkeSetzen(s, true);
        return DialogResult::Yes;
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.frage));
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
        dialogs.expect(MessageKind::Confirmation, frage, fall.frage);
        EXPECT_EQ(leistungen.OffeneLeistungenPruefen(), fall.frage == DialogResult::Yes);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(auswahlTitel.isEmpty());
        EXPECT_EQ(listen, fall.listen);
        EXPECT_EQ(zaehler(), fall.zaehler);
    }
    EXPECT_EQ(zeilen(1).last(), QStringLiteral("3|L2|6|01.04.2026|EUR|LK|0"));
}

TEST_F(LeistungenTest, ACancelledListTakesNothingAndClearsTheMarks) {
    antwort = 1;
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
    // The result is true although nothing is taken: choosing the list is enough. Cancel and a
    // closed selection below give false.
    EXPECT_TRUE(leistungen.OffeneLeistungenPruefen());
    EXPECT_EQ(listen, 1);
    EXPECT_EQ(zeilen(1).size(), 2);
    // The last column is Checked. It must be 0 for L1 and L3 too, or a later take-over could find
    // marks from the cancelled list.
    EXPECT_EQ(zeilen(-1), (QStringList{"1|L1|1|05.01.2026|USD||0", "2|L2|2|05.01.2026|USD||0",
                                       "3|L3|3|05.01.2026|USD||0", "9|L9|9|05.01.2026|USD||0"}));
    EXPECT_EQ(zaehler(), QStringLiteral("2/5/2"));
    EXPECT_FALSE(vx::documents::bearbeitet(belege()));

    antwort = 2;
    EXPECT_FALSE(leistungen.OffeneLeistungenPruefen());
    antwort = std::nullopt;
    EXPECT_FALSE(leistungen.OffeneLeistungenPruefen());
    EXPECT_EQ(listen, 1);
    EXPECT_EQ(zaehler(), QStringLiteral("2/5/2"));
}

TEST_F(LeistungenTest, AnAddressWithoutOpenServicesIsToldOnlyWhenAsked) {
    beleg({{"AdresseID", 1002}});
    belege().post();
    EXPECT_FALSE(leistungen.OffeneLeistungenPruefen());
    EXPECT_TRUE(auswahlTitel.isEmpty());
    // With true as first argument the missing services are passed over silently; with false,
    // below, the user is told. Both calls return 0.
    EXPECT_EQ(leistungen.LeistungenUebernehmen(true, true), 0);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Zur Adresse der Rechnung liegen keine offenen Leistungen vor!"));
    EXPECT_EQ(leistungen.LeistungenUebernehmen(false, true), 0);
    EXPECT_FALSE(vx::documents::bearbeitet(belege()));
}

}  // namespace
