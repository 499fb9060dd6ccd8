/*
 * Checks the rules that run when a document is created, saved, deleted or cancelled, and when its
 * currency changes. The tests act on the document table as an editor would, announce the dialogs
 * they expect beforehand and then look at the stored record, its positions and the module's state.
 * A rule that refuses an action shows a message and throws Aborted; one that merely corrects a
 * field lets the save go on. Hooks, rights and links that a test bends are shared objects and are
 * put back before the next step relies on them.
 */
#include "documents/tests/BelegFixture.h"

#include "core/employees/EmployeeRights.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegTexte.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

using vx::db::Table;
using vx::documents::GetStatusForBelegArt;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class BelegRegelnTest : public vx::test::BelegFixture {
protected:
    // Master data the rules look up: two currencies with their rates and decimals, and the VAT
    // rate of key 1 that position() uses. The client's own currency is the default of a new
    // document.
    BelegRegelnTest() {
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(*dm->TWaehrungen, {{"IDa", "USD"}, {"Umrechnung", 1.1}, {"NachkommaStellen", 2}});
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    }
    vx::documents::BelegZustand& zustand() { return module.zustand(); }
    // A new, unsaved invoice as the editor starts one.
    void neu(vx::test::FieldValues values = {}) {
        // Leaves the record in insert state and without a number. The values come last, so a test
        // can override group, kind or address.
        belege().append();
        f("GruppeID").setValue(4);
        f("ArtID").setValue(4);
        f("AdresseID").setValue(1000);
        for (const vx::test::FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
};

TEST(BelegRegeln, TheProcessingLevelOfEachKindAndStatus) {
    struct Case {
        int art, status, level;
    };
    // The same status means different levels depending on the kind: 15 is level 9 for an order but
    // 6 for an invoice.
    const Case cases[] = {
        {2, 12, 4}, {2, 3, 1},  {2, 15, 9},             // orders
        {4, 8, 4},  {4, 15, 6}, {4, 16, 9}, {4, 1, 1},  // invoices
        {3, 6, 1},  {3, 7, 9},                          // delivery notes
        {6, 10, 4}, {6, 9, 4},  {6, 15, 6},             // cash sales
        {8, 8, 4},  {5, 9, 4},  {7, 15, 6},  // credit note, delivery note with invoice, correction
        {1, 6, 1},  {1, 20, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStatusForBelegArt(c.art, c.status), c.level) << c.art << "/" << c.status;
    // The cash flag raises the threshold of kind 6 from status 9 to 10, which is why status 9
    // already reaches level 4 in the table above.
    EXPECT_EQ(vx::documents::BelegArtStatusSchwelle(6, true), 10);
    EXPECT_EQ(vx::documents::BelegArtStatusSchwelle(6, false), 9);
    EXPECT_EQ(vx::documents::BelegArtGruppe(12), 9);
}

// Each document kind belongs to one group; the new-document wizard and the texts agree on it.
TEST(BelegArtGruppe, EachKindHasItsGroup) {
    // Indexed by kind. Kinds 4, 5 and 6 share group 4, and 7 and 8 share group 5, so from kind 5
    // on the two numbers part. 0 and 14 are no kinds and give group 0.
    const int gruppen[] = {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10, 0};
    for (int art = 0; art <= 14; ++art) {
        EXPECT_EQ(vx::documents::BelegArtGruppe(art), gruppen[art]) << art;
        EXPECT_EQ(vx::documents::BelegArtIDGruppe(art), gruppen[art]) << art;
    }
}

TEST_F(BelegRegelnTest, ANewDocumentTakesTheClientsDefaults) {
    struct Case {
        int umsatzsteuer;
        bool mwstfrei;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}}) {
        // Must be set before neu(), since the defaults are filled in while the record is appended.
        // System 2 makes new documents free of VAT.
        dm->Mandant.UmsatzsteuerSystem = c.umsatzsteuer;
        neu();
        EXPECT_EQ(f("Status").asInteger(), 1);
        EXPECT_EQ(f("MwStfrei").asBoolean(), c.mwstfrei);
        EXPECT_EQ(f("WaehrungIDa").asString(), "EUR");
        EXPECT_EQ(f("Typ").asInteger(), 1);
        EXPECT_EQ(f("EmpfangsCode").asInteger(), 1);
        EXPECT_EQ(f("Mitarbeiter2ID").asInteger(), 1);
        // Without a number the record is dropped silently, which leaves the table free for the
        // next case.
        belege().cancel();
    }
}

TEST_F(BelegRegelnTest, SavingAHeadChecksAndDerivesItsFields) {
    struct Case {
        const char* what;
        vx::test::FieldValues values;
        const char* message;  // shown; empty: none
        const char* field;    // checked after the save
        // An invalid QVariant expects the field to be null after the save, as for the down payment
        // of 0.004, which rounds to zero; 0.006 rounds up to 0.01.
        QVariant expected;
    };
    const Case cases[] = {
        {"level from kind and status",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"Status", 15}},
         "",
         "StatusGruppe",
         6},
        {"a down payment below a cent goes",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"Anzahlung", 0.004}},
         "",
         "Anzahlung",
         QVariant()},
        {"a down payment rounds to the currency",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"Anzahlung", 0.006}},
         "",
         "Anzahlung",
         0.01},
        {"a partial invoice with two VAT rates",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"Abschlag", true}, {"MwStBetrag2", 1.0}},
         "Abschlagsrechnungen dürfen nur einen MwSt-Satz enthalten!",
         "Abschlag",
         false},
        {"a partial invoice with gross prices",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"Abschlag", true}, {"Bruttopreise", true}},
         "Abschlagsrechnungen müssen Nettopreise enthalten!",
         "Abschlag",
         false},
        {"a document with VAT is domestic",
         {{"Belegdatum", QDate(2026, 4, 1)}, {"FiBuZone", 2}},
         "Bei Belegen mit Umsatzsteuer muß die Fibu-Zone \"Inland\" lauten!\nFibu-Zone geändert.",
         "FiBuZone",
         0},
    };
    // Numbers run from 101 in the order of the cases. The sixth case, number 106, is the one whose
    // message is a warning, so a case inserted before it shifts that number and the check below
    // must follow.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        neu(c.values);
        f("ID").setValue(++id);
        if (*c.message)
            dialogs.expect(id == 106 ? MessageKind::Warning : MessageKind::Error,
                           QString::fromUtf8(c.message));
        // The save goes through even where a message appears: the rule resets the offending field
        // and carries on, so the corrected value can be read right after.
        belege().post();
        EXPECT_EQ(f(c.field).value(), c.expected);
        dialogs.verifyAllUsed();
    }
}

TEST_F(BelegRegelnTest, ADateIsRequiredUnlessTheNumberHasOne) {
    neu({{"ID", 7}});
    dialogs.expect(MessageKind::Error, "Geben Sie zuerst das Belegdatum ein!");
    EXPECT_THROW(belege().post(), vx::db::Aborted);
    // A refused save keeps the new record open with its entries, so the date can be added and the
    // same record posted.
    EXPECT_EQ(belege().state(), vx::db::State::Insert);
    f("Belegdatum").setValue(QDate(2026, 4, 1));
    belege().post();

    // Emptied later: the date under which the number was drawn comes back.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 7}));
    belege().edit();
    f("Belegdatum").clear();
    dialogs.expect(MessageKind::Error, "Ungültiges Belegdatum!\nDatum wird zurückgesetzt.");
    belege().post();
    EXPECT_EQ(f("Belegdatum").asDate(), QDate(2026, 4, 1));
}

TEST_F(BelegRegelnTest, WritingNeedsTheGroupsWriteRightAndNoReadOnlyStatus) {
    beleg();
    belege().post();
    auto& rechte = vx::core::BenutzerRechte();
    // A copy, because the rights are reached by reference and outlive this test; without putting
    // them back, later tests could not write invoices.
    const auto vorher = rechte.BelegSchreiben;
    rechte.BelegSchreiben[4] = false;
    belege().edit();
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    EXPECT_THROW(belege().post(), vx::db::Aborted);
    // The refused save leaves the record in edit state. It is cancelled first so that the deletion
    // is tested on its own.
    belege().cancel();
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    EXPECT_THROW(belege().deleteRecord(), vx::db::Aborted);
    rechte.BelegSchreiben = vorher;
    EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
}

TEST_F(BelegRegelnTest, ADocumentGoesWithItsPositionsOrNotAtAll) {
    beleg();
    position(1);
    position(2);
    belege().post();
    // A position that cannot be deleted keeps the document and all its positions.
    int deletes = 0;
    // Fails at the second position, when the first has already been deleted. Finding both rows
    // afterwards shows that the deletion is undone as a whole.
    dm->TBelegPositionen->beforeDelete = [&deletes](Table&) {
        if (++deletes == 2)
            throw std::runtime_error("Platte voll");
    };
    dialogs.expect(MessageKind::Error, "Platte voll");
    EXPECT_THROW(belege().deleteRecord(), vx::db::Aborted);
    // The hook refers to a local counter and would also disturb the second deletion, so it is
    // removed at once.
    dm->TBelegPositionen->beforeDelete = nullptr;
    EXPECT_EQ(rows(), QStringList({"1=A1", "2=A2"}));
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    // The automatic totals are switched off during a deletion and must come back after a failed
    // one too, or later position changes would leave the head's totals stale.
    EXPECT_TRUE(module.schalter().SummenAutomatik);

    // Starts as true, so false can come from nowhere but the hook, which reads the switch while a
    // position is being deleted.
    bool summenWaehrend = true;
    dm->TBelegPositionen->beforeDelete = [&](Table&) {
        summenWaehrend = module.schalter().SummenAutomatik;
    };
    belege().deleteRecord();
    dm->TBelegPositionen->beforeDelete = nullptr;
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(belege().locate("GruppeID;ID", {4, nr}));
    EXPECT_FALSE(summenWaehrend) << "no totals while the document goes";
    EXPECT_TRUE(module.schalter().SummenAutomatik);
}

// Positions on another index or another master would not be the document's: the delete stops
// and says which link is damaged.
TEST_F(BelegRegelnTest, ADamagedPositionLinkKeepsTheDocumentAndSaysWhy) {
    const struct {
        bool index;
        const char* text;
    } cases[] = {
        {true, "Schwerer Fehler beim Löschen!\n Index der Belegpositionen falsch (BarcodeIdx) !"},
        {false, "Schwerer Fehler beim Löschen!\n MasterSource der Belegpositionen falsch!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        beleg();
        position(1);
        belege().post();
        Table& p = *dm->TBelegPositionen;
        // Kept so that the link can be restored below; otherwise the damage would carry over into
        // the next case.
        vx::db::DataSource* master = p.masterSource();
        if (c.index)
            p.setIndexName(QStringLiteral("BarcodeIdx"));
        else
            p.setMasterSource(nullptr);
        // Compares just the beginning of the message, escaped so that brackets and dots count
        // literally; further text may follow.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(
                                                                      QString::fromUtf8(c.text))));
        EXPECT_THROW(belege().deleteRecord(), vx::db::Aborted);
        dialogs.verifyAllUsed();
        // Both are restored whichever was damaged.
        p.setIndexName(QString());
        p.setMasterSource(master);
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        EXPECT_EQ(rows(), QStringList{"1=A1"});
    }
}

TEST_F(BelegRegelnTest, ACancelledNewDocumentEndsInOneOfThreeWays) {
    // Without a number it simply goes.
    neu({{"Belegdatum", QDate(2026, 4, 1)}});
    belege().cancel();
    EXPECT_FALSE(belege().locate("GruppeID;ID", {4, 9}));

    // With a number whose range cannot take it back, and no positions: a cancelled entry.
    neu({{"Belegdatum", QDate(2026, 4, 1)}, {"ID", 9}, {"Zeile1", "Müller"}});
    // Saved as it is, so the cancel itself does not happen.
    EXPECT_THROW(belege().cancel(), vx::db::Aborted);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 9}));
    // The number stays in use by a record that is clearly void: status 20, address -1, a remark in
    // the second line and the entered name removed. Group and kind are kept, so it still appears
    // among the invoices.
    EXPECT_EQ(f("Status").asInteger(), 20);
    EXPECT_EQ(f("AdresseID").asInteger(), -1);
    EXPECT_EQ(f("Zeile2").asString(), "Eingabe abgebrochen ...");
    EXPECT_TRUE(f("Zeile1").isNull());
    EXPECT_EQ(f("ArtID").asInteger(), 4);
    EXPECT_EQ(f("VertragNext").asDate(), QDate(1899, 12, 31));

    // Positions that cannot be deleted: kept, marked as failed, without status.
    neu({{"Belegdatum", QDate(2026, 4, 1)}, {"ID", 10}});
    // The record was made by neu(), which does not count up nr. position() and pos() use nr, so it
    // must name document 10 here.
    nr = 10;
    position(1);
    // Aborted carries no text of its own, unlike the runtime_error in the deletion test, so no
    // message is expected here.
    dm->TBelegPositionen->beforeDelete = [](Table&) { throw vx::db::Aborted(); };
    EXPECT_THROW(belege().cancel(), vx::db::Aborted);
    dm->TBelegPositionen->beforeDelete = nullptr;
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 10}));
    EXPECT_EQ(f("Zeile3").asString(), "Stornierung fehlgeschlagen!");
    EXPECT_TRUE(f("Status").isNull());
}

TEST_F(BelegRegelnTest, AlignedPositionsResaveTheHeadAndSaySo) {
    struct Case {
        quint16 bits;
        const char* text;
    };
    // The bits combine: 2 stands for deleted fees, 4 for the quantity set to 1, and 6 is both and
    // has its own sentence.
    const Case cases[] = {
        {6, "Die Gebühren der Belegpositionen wurden gelöscht und die Menge auf \"1\" gesetzt!"},
        {2, "Die Gebühren der Belegpositionen wurden gelöscht!"},
        {4, "Die Menge der Belegpositionen wurden auf \"1\" gesetzt!"},
    };
    for (const Case& c : cases) {
        // Removes the hook of the previous pass before beleg() writes the next invoice, so that no
        // correction bits are raised while it is being set up.
        module.hooks().checkBelegFelder = nullptr;
        beleg();
        // Stands in for the field check that aligns the positions. It adds its bits with OR,
        // leaving others as they are; the save then finds them and reports what was changed.
        module.hooks().checkBelegFelder = [this, &c] {
            module.schalter().PosKorrekturFlags |= c.bits;
        };
        dialogs.expect(
            MessageKind::Warning,
            QStringLiteral("Sie haben den Auftagstyp geändert.\n") + QString::fromUtf8(c.text));
        belege().post();
        dialogs.verifyAllUsed();
        // Saving the head a second time must not leave it open for editing.
        EXPECT_EQ(belege().state(), vx::db::State::Browse);
    }
    // The hook holds a reference to the loop's case, so it must not outlive the loop.
    module.hooks().checkBelegFelder = nullptr;
}

TEST_F(BelegRegelnTest, TheCurrencyQuestionComesOnlyWithPositions) {
    beleg();
    f("WaehrungIDa").setValue("USD");
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    // Without positions there is nothing to convert, but the new currency is still remembered as
    // the one to compare the next change with.
    EXPECT_EQ(zustand().BelegWaehrungAlt, "USD");
    belege().post();

    beleg();
    position(1, {{"Menge", 1}, {"EinzelPreis", 11.0}});
    dialogs.expect(MessageKind::Confirmation,
                   "Sie haben die Beleg-Währung von EUR nach USD geändert.\n"
                   "Sollen die Positionen umgerechnet werden?",
                   DialogResult::Yes);
    // The question comes when the field changes, not at the save, so the answer has to be prepared
    // before this line.
    f("WaehrungIDa").setValue("USD");
    // Read from the stored position while the head is still unsaved: 11.00 EUR at a rate of 1.1
    // gives 12.10 USD.
    EXPECT_DOUBLE_EQ(pos(1, "EinzelPreis").toDouble(), 12.1);
}

}  // namespace

namespace {

// What a save leaves for the follow-up routines names the document and its contact person.
TEST_F(BelegRegelnTest, ASaveRemembersTheDocumentAndItsContactPerson) {
    beleg({{"AnprechpartnerID", 17}, {"AdresseID", 1000}});
    belege().post();
    // Filled by the save above. The contact person is read from the column AnprechpartnerID, whose
    // spelling differs from the member's by one letter.
    const vx::documents::BelegBezug& b = module.zustand().Bezug;
    EXPECT_EQ(b.GruppeID, 4);
    EXPECT_EQ(b.ID, nr);
    EXPECT_EQ(b.AdresseID, 1000);
    EXPECT_EQ(b.AnsprechpartnerID, 17);
}

}  // namespace
