/*
 * Checks how a document takes over the deviating address stored for the document it was copied
 * from, and how contact lines, head text and post office boxes are handled along the way. The
 * fixture's constructor seeds the source order and the master address; each test adds what it
 * needs through the helpers and then calls `zusatz`. Results are read in two places: the current
 * record through `f` and `zeilen`, and the stored address rows through `gespeichert`. Dialogs have
 * to be queued before the call that raises them.
 */
#include "document_editor/BelegZusatzadresse.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An order 2/1 as the source; the new document is an invoice 4/n (or a delivery note 3/n),
// current and in edit state, with its own address block.
class BelegZusatzadresseTest : public vx::test::BelegFixture {
protected:
    // Street, postcode and town of address 1000 are the house address expected in the post office
    // box cases, so changing them here changes those expected lines as well.
    BelegZusatzadresseTest() {
        add(*dm->TAdressen,
            {{"ID", 1000}, {"Strasse", "Hausweg 7"}, {"Plz", "12345"}, {"Ort", "Bergdorf"}});
        add(belege(), {{"GruppeID", 2},
                       {"ID", 1},
                       {"ArtID", 2},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
    }

    void quelleMitZusatzadresse(QVariant kontakt) {
        vx::test::addPlain(*dm->TBelegAdressen,
                           {{"BelegGruppeID", 2},
                            {"BelegID", 1},
                            {"AdresseID", 2000},
                            {"Matchcode", "LIEFER"},
                            {"Zeile1", "Lager Süd"},
                            {"Zeile2", "Rampe 3"},
                            {"AnprechpartnerID", kontakt},
                            {"AnsprechpartnerZeile", kontakt.isNull() ? QVariant() : QVariant(2)}});
    }
    void neuerBeleg(vx::test::FieldValues values) {
        beleg({{"Zeile1", "Kunde AG"},
               {"Zeile2", "Frau Meier"},
               {"Zeile3", "Ring 1"},
               {"AnprechpartnerID", 9},
               {"AnsprechpartnerZeile", 2}});
        for (const vx::test::FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
    // A new delivery note with these lines, current and in edit state.
    void lieferschein(vx::test::FieldValues values) {
        // A fresh number per call keeps the key 3/n unique when one test creates several delivery
        // notes in a loop.
        const int id = ++lieferscheine;
        add(belege(), {{"GruppeID", 3},
                       {"ID", id},
                       {"ArtID", 3},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
        // A failed ASSERT ends only this helper, not the calling test; the macro also requires the
        // helper to return void.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {3, id}));
        belege().edit();
        for (const vx::test::FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
    QStringList zeilen() {
        QStringList out;
        for (int i = 1; i <= 6; ++i)
            out << f(QStringLiteral("Zeile%1").arg(i).toLatin1().constData()).asString();
        return out;
    }
    // The stored deviating address of a document, read with the link in place.
    QVariant gespeichert(int gruppe, int id, const char* field) {
        // A table object of its own does the lookup, so the position and the master link of
        // `TBelegAdressen` stay as the tested call left them and can be checked afterwards.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegAdressen->folder());
        t.setTableName(QStringLiteral("BelegAdressen"));
        t.open();
        // A missing row yields the text "missing" rather than a null value, which keeps "no row"
        // apart from "row with an empty field".
        if (!t.locate(QStringLiteral("BelegGruppeID;BelegID"), {gruppe, id}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(field)).value();
    }

    vx::beleg::BelegZusatzadresse zusatz{*dm};
    int lieferscheine = 0;
};

TEST_F(BelegZusatzadresseTest, SwappingWithASourceWithoutContactEmptiesTheContact) {
    quelleMitZusatzadresse({});
    neuerBeleg({});
    // The third argument asks for the swap, the fourth suppresses the questions, so no dialog is
    // queued here.
    zusatz.BelegZusatzadresseKopieren(2, 1, true, true);
    EXPECT_EQ(zeilen(), (QStringList{"Lager Süd", "Rampe 3", "", "", "", ""}));
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    // Contact 9 belonged to the old block; left in place it would point at a person who has
    // nothing to do with address 2000.
    EXPECT_TRUE(f("AnprechpartnerID").isNull());
    EXPECT_TRUE(f("AnsprechpartnerZeile").isNull());
    // The document's own block became its deviating address, contact and all.
    EXPECT_EQ(gespeichert(4, nr, "Zeile1").toString(), QStringLiteral("Kunde AG"));
    EXPECT_EQ(gespeichert(4, nr, "AdresseID").toInt(), 1000);
    EXPECT_EQ(gespeichert(4, nr, "AnprechpartnerID").toInt(), 9);
    EXPECT_EQ(gespeichert(4, nr, "AnsprechpartnerZeile").toInt(), 2);
    // The link follows the document again.
    EXPECT_EQ(dm->TBelegAdressen->masterSource(), dm->dataSource(dm->TBelege));
    // Beyond the link itself, the linked table has to stand on the row just written for the new
    // document.
    EXPECT_EQ(dm->TBelegAdressen->fieldByName(QStringLiteral("BelegID")).asInteger(), nr);
}

TEST_F(BelegZusatzadresseTest, SwappingWithAContactTakesItOver) {
    quelleMitZusatzadresse(5);
    neuerBeleg({{"ArtID", 2}});  // an order keeps its contact person
    zusatz.BelegZusatzadresseKopieren(2, 1, true, true);
    EXPECT_EQ(f("AnprechpartnerID").asInteger(), 5);
    EXPECT_EQ(f("AnsprechpartnerZeile").asInteger(), 2);
}

TEST_F(BelegZusatzadresseTest, TheCopyIsAskedForAndASecondCopyIsRefused) {
    quelleMitZusatzadresse({});
    neuerBeleg({});
    // Answering No must leave the new document without a row, which the "missing" result below
    // confirms.
    dialogs.expect(MessageKind::Confirmation,
                   "Der kopierte Beleg hat eine Zusatzadresse.\rMöchten Sie diese auch übernehmen?",
                   DialogResult::No);
    zusatz.BelegZusatzadresseKopieren(2, 1, false, false);
    EXPECT_EQ(gespeichert(4, nr, "Zeile1"), QStringLiteral("missing"));
    // With the fourth argument true the copy happens without asking, so nothing is queued for it.
    zusatz.BelegZusatzadresseKopieren(2, 1, false, true);
    EXPECT_EQ(gespeichert(4, nr, "Zeile1").toString(), QStringLiteral("Lager Süd"));
    // The source still has its row: the address is copied, not moved.
    EXPECT_EQ(gespeichert(2, 1, "Zeile1").toString(), QStringLiteral("Lager Süd"));
    // The document's own block stays.
    EXPECT_EQ(f("Zeile1").asString(), QStringLiteral("Kunde AG"));
    // The row written by the previous call triggers the refusal, and the message appears even
    // though questions are suppressed.
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Zu der Belegnummer %1 existiert bereits eine Zusatzadresse!").arg(nr));
    zusatz.BelegZusatzadresseKopieren(2, 1, false, true);
    // The master link has to be in place after the refused copy as well, not just after a
    // successful one.
    EXPECT_EQ(dm->TBelegAdressen->masterSource(), dm->dataSource(dm->TBelege));
}

struct PostfachFall {
    const char* name;
    const char* zeile4;
    const char* zeile5;
    // `None` marks a case in which no question is expected, so the loop queues no dialog for it.
    DialogResult antwort;
    QStringList danach;  // lines 4 to 6
};

TEST_F(BelegZusatzadresseTest, ADeliveryNoteOffersTheHouseAddressForAPostOfficeBox) {
    const std::vector<PostfachFall> faelle = {
        {"box in line 5",
         "Einkauf",
         "Postfach 12 34",
         DialogResult::Yes,
         {"Einkauf", "Hausweg 7", "12345 Bergdorf"}},
        {"box in line 4", "Postfach 9", "", DialogResult::Yes, {"Hausweg 7", "", "12345 Bergdorf"}},
        // The filled line next to the box stays.
        {"box in line 4, line 5 filled",
         "Postfach 9",
         "Tor 2",
         DialogResult::Yes,
         {"Hausweg 7", "Tor 2", "12345 Bergdorf"}},
        {"answered No", "Postfach 9", "", DialogResult::No, {"Postfach 9", "", "99999 Post"}},
        {"no box", "Einkauf", "Tor 2", DialogResult::None, {"Einkauf", "Tor 2", "99999 Post"}},
    };
    for (const PostfachFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        lieferschein({{"Zeile4", fall.zeile4}, {"Zeile5", fall.zeile5}, {"Zeile6", "99999 Post"}});
        if (fall.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Warning,
                           "Der übernommene Beleg hat eine Postfach-Adresse!\r"
                           "Soll die Haus-Anschrift verwendet werden?",
                           fall.antwort);
        zusatz.BelegZusatzadresseKopieren(2, 1, false, false);
        // Checked inside the loop, so a question that was never asked is reported under its own
        // case name.
        dialogs.verifyAllUsed();
        EXPECT_EQ(zeilen().mid(3), fall.danach);
        // Drops the edits of this case before the next delivery note becomes the current record.
        belege().cancel();
    }
    // Without questions there is no offer.
    lieferschein({{"Zeile5", "Postfach 1"}});
    zusatz.BelegZusatzadresseKopieren(2, 1, false, true);
    EXPECT_EQ(f("Zeile5").asString(), QStringLiteral("Postfach 1"));
}

struct ZusatzKontaktFall {
    const char* name;
    int art;
    // A QVariant, so that a contact line that is not set can be a case of its own beside 0 and 7.
    QVariant zeile;
    QStringList danach;
    bool kontaktWeg;
};

TEST_F(BelegZusatzadresseTest, TheContactLeavesTheBlockOfInvoicesCreditsAndGoodsIn) {
    const QStringList block{"Kunde AG",          "Einkauf",   "Ring 1",
                            "z. Hd. Frau Meier", "Postweg 2", "12345 Bergdorf"};
    const std::vector<ZusatzKontaktFall> faelle = {
        {"invoice, line 4",
         4,
         4,
         {"Kunde AG", "Einkauf", "Ring 1", "Postweg 2", "", "12345 Bergdorf"},
         true},
        {"credit, line 2",
         7,
         2,
         {"Kunde AG", "", "Ring 1", "z. Hd. Frau Meier", "Postweg 2", "12345 Bergdorf"},
         true},
        {"goods in, line 6",
         12,
         6,
         {"Kunde AG", "Einkauf", "Ring 1", "z. Hd. Frau Meier", "Postweg 2", ""},
         true},
        {"line 0", 4, 0, block, false},
        {"line 7", 4, 7, block, false},
        {"no line", 4, {}, block, false},
        {"order", 2, 4, block, false},
    };
    for (const ZusatzKontaktFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Pins down the grouping the table relies on: of the types used here, only 12 belongs to
        // group 9.
        ASSERT_EQ(vx::documents::BelegArtGruppe(fall.art) == 9, fall.art == 12);
        neuerBeleg(
            {{"ArtID", fall.art}, {"AnprechpartnerID", 9}, {"AnsprechpartnerZeile", fall.zeile}});
        // Replaces the default lines of `neuerBeleg`; the list counts from 0, the field names from
        // 1.
        for (int i = 0; i < 6; ++i)
            f(QStringLiteral("Zeile%1").arg(i + 1).toLatin1().constData()).setValue(block[i]);
        zusatz.KopftextLoeschen(true);
        EXPECT_EQ(zeilen(), fall.danach);
        EXPECT_EQ(f("AnprechpartnerID").isNull(), fall.kontaktWeg);
        belege().cancel();
    }
}

TEST_F(BelegZusatzadresseTest, TheHeadTextGoesWhenTheSalutationIsWrittenIntoIt) {
    mandanten().edit();
    mandanten().fieldByName(QStringLiteral("AutoanredeInText")).setValue(true);
    mandanten().post();
    // Without the flag the user decides: No keeps the head text, Yes sets it to null.
    for (const DialogResult antwort : {DialogResult::No, DialogResult::Yes}) {
        neuerBeleg({{"AnsprechpartnerZeile", 3}, {"Kopftext", "Sehr geehrte Frau Meier,"}});
        dialogs.expect(MessageKind::Confirmation, "Soll der Kopftext gelöscht werden!", antwort);
        zusatz.KopftextLoeschen(false);
        EXPECT_EQ(f("Kopftext").isNull(), antwort == DialogResult::Yes);
        belege().cancel();
    }
    neuerBeleg({{"AnsprechpartnerZeile", 3}, {"Kopftext", "Sehr geehrte Frau Meier,"}});
    // Passing true clears the text without a question, so no dialog is queued.
    zusatz.KopftextLoeschen(true);
    EXPECT_TRUE(f("Kopftext").isNull());
}

}  // namespace
