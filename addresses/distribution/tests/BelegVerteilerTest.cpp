/*
 * Checks the distribution attached to a document: its addresses, its positions and the quantity of
 * each position for each address. The module is built over the data source of the documents table,
 * so moving that table with open() decides which rows the tests see. Helpers add address, position
 * and quantity rows to the current document, and the quantity helper also relies on the current
 * position. The tests cover the rules on single rows first, then deletion, the matching of a
 * distribution to its document, and the label run. Document 78 keeps rows of its own throughout,
 * to show that work on 77 leaves them alone.
 */
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/tests/AddressFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Documents 4/77 and 4/78; the distribution of the first, with contact person 5 of address 1042.
class BelegVerteilerTest : public vx::test::AddressFixture {
protected:
    // Document 78 gets one address and one position first, then 77 is opened and left empty. Tests
    // therefore start on 77 and can count from zero.
    BelegVerteilerTest() {
        for (int id : {77, 78})
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", id}});
        vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", 5},
                                                   {"AdresseID", 1042},
                                                   {"AnredeIDa", QStringLiteral("Fr")},
                                                   {"Name", QStringLiteral("Meier, Eva")},
                                                   {"Aktiv", true}});
        // The documents have to be visible before the module is built on this table's data source
        // and before open() searches for them.
        dm->TBelege->refresh();
        m = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        m->SetClientDatabase();
        m->OpenClientTables();
        open(78);
        address(1043, {});
        position(1, QStringLiteral("Anderes"));
        open(77);
    }
    ~BelegVerteilerTest() override { m.reset(); }
    // A failed ASSERT returns from this function only, so current keeps its old value and the
    // calling test runs on. Being a void function, it can also be used from the constructor, where
    // ASSERT itself is not allowed.
    void open(int beleg) {
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, beleg}));
        current = beleg;
    }
    // The document's key on a position or quantity row, as the preparing job writes it.
    void key(Table& t) {
        t.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("BelegID")).setValue(current);
    }
    Table& v() { return m->TBelegVerteiler(); }
    Table& p() { return m->TBelegVerteilerPos(); }
    Table& q() { return m->TBelegVerteilerPosM(); }
    // Writes no document key, unlike the helpers for positions and quantities: the module fills it
    // in for address rows. An empty QVariant as person leaves the contact person null.
    void address(int adresse, const QVariant& person) {
        v().append();
        v().fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        v().fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(person);
        v().post();
    }
    // One number serves as both barcode and position ID, so a later change of BelegPosID shows
    // that preparing has matched the row to a real document position.
    void position(int barcode, const QString& text) {
        p().append();
        key(p());
        p().fieldByName(QStringLiteral("Barcode")).setValue(barcode);
        p().fieldByName(QStringLiteral("BelegPosID")).setValue(barcode);
        p().fieldByName(QStringLiteral("Bezeichnung")).setValue(text);
        p().post();
    }
    // Takes the barcode from the current position, so p() must stand on the right row before the
    // call. The address ID is written as given, which lets a test create a row for an address that
    // does not exist.
    void quantity(int verteiler, double menge) {
        q().append();
        key(q());
        q().fieldByName(QStringLiteral("Barcode"))
            .setValue(p().fieldByName(QStringLiteral("Barcode")).value());
        q().fieldByName(QStringLiteral("VerteilerID")).setValue(verteiler);
        q().fieldByName(QStringLiteral("Menge")).setValue(menge);
        q().post();
    }
    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> m;
    // Second half of the document key used by key(); open() keeps it in step with the documents
    // table.
    int current = 0;
};

TEST_F(BelegVerteilerTest, AddressRowsBelongToTheDocumentInTheirOrder) {
    address(1042, 5);
    address(1042, {});
    // Only the two rows of 77 count; the address of 78 is left out.
    EXPECT_EQ(m->VerteilerAnzahl(), 2);
    v().first();
    EXPECT_EQ(v().fieldByName(QStringLiteral("BelegGruppeID")).asInteger(), 4);
    EXPECT_EQ(v().fieldByName(QStringLiteral("BelegID")).asInteger(), 77);
    // A new row's position equals its own number, so rows sort in the order they were entered.
    EXPECT_EQ(v().fieldByName(QStringLiteral("Position")).asInteger(),
              v().fieldByName(QStringLiteral("ID")).asInteger());
    // The display name is put together from the salutation key "Fr" and the person's name.
    EXPECT_EQ(v().fieldByName(QStringLiteral("Ansprechpartner")).asString(),
              QStringLiteral("Fr Meier, Eva"));
    // Quick entry adds no row by hand.
    m->ListenModus = true;
    EXPECT_THROW(v().append(), vx::db::Aborted);
    m->ListenModus = false;
    // The count follows the document: back on 78 it is the one address from the constructor.
    open(78);
    EXPECT_EQ(m->VerteilerAnzahl(), 1);
}

TEST(VerteilerAnzahlFuer, TheCountFitsTheDocumentsField) {
    EXPECT_EQ(vx::addresses::VerteilerAnzahlFuer(5), 5);
    EXPECT_EQ(vx::addresses::VerteilerAnzahlFuer(32767), 32767);
    // 40000 does not fit 16 bits and still comes through unchanged. The limit is the largest
    // 32-bit int, so 2 to the power of 40 is cut to 2147483647, and a negative count becomes 0.
    EXPECT_EQ(vx::addresses::VerteilerAnzahlFuer(40000), 40000);
    EXPECT_EQ(vx::addresses::VerteilerAnzahlFuer(qint64(1) << 40), 2147483647);
    EXPECT_EQ(vx::addresses::VerteilerAnzahlFuer(-1), 0);
}

TEST_F(BelegVerteilerTest, PositionsArePrintedOnlyWithAText) {
    p().append();
    // A new position starts out marked for printing, which is why posting it without a text runs
    // into the rule below.
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 1);
    key(p());
    p().fieldByName(QStringLiteral("Barcode")).setValue(7);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Position braucht zum Drucken eine Bezeichnung!"));
    // The post reports the missing text but does not throw; it turns the print mark off, so
    // Drucken goes from 1 to 0 and the Druck column stays empty.
    p().post();
    dialogs.verifyAllUsed();
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 0);
    EXPECT_EQ(p().fieldByName(QStringLiteral("Druck")).asString(), QString());
    position(8, QStringLiteral("Plakat\r\nA1"));
    ASSERT_TRUE(p().locate(QStringLiteral("Barcode"), {8}));
    EXPECT_EQ(p().fieldByName(QStringLiteral("Druck")).asString(), QStringLiteral("X"));
    // The grid column shows the text without its line feed, although the stored "Plakat\r\nA1" has
    // one.
    EXPECT_FALSE(p().fieldByName(QStringLiteral("BezeichnungGrid")).asString().contains(u'\n'));
}

TEST_F(BelegVerteilerTest, QuantitiesAreRememberedAndKeptWhileTheirWindowShows) {
    address(1042, {});
    const int verteiler = v().fieldByName(QStringLiteral("ID")).asInteger();
    position(1, QStringLiteral("Plakat"));
    m->MengenFensterOffen = true;
    // While the quantity window is open, rows can be changed but neither added nor deleted. The
    // flag is turned off again so that the helper can add its row.
    EXPECT_THROW(q().append(), vx::db::Aborted);
    m->MengenFensterOffen = false;
    quantity(verteiler, 3);
    // The 3 was posted with the window closed, so it is not remembered; the 12.5 posted below with
    // the window open is.
    EXPECT_EQ(m->LetzteMenge, 0);
    m->MengenFensterOffen = true;
    q().edit();
    q().fieldByName(QStringLiteral("Menge")).setValue(12.5);
    q().post();
    EXPECT_EQ(m->LetzteMenge, 12.5);
    EXPECT_THROW(q().deleteRecord(), vx::db::Aborted);
    p().edit();
    // Starting to edit the position already resets the remembered quantity, before anything is
    // posted.
    EXPECT_EQ(m->LetzteMenge, 0);
    p().cancel();
    m->MengenFensterOffen = false;
}

TEST_F(BelegVerteilerTest, TheLastAddressDeletedMayTakeThePositionsAlong) {
    // No runs first and leaves the position and its quantity in place. The second pass finds them
    // again, which is why both are added only if missing, and then Yes removes them.
    for (DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(int(answer));
        address(1042, {});
        const int verteiler = v().fieldByName(QStringLiteral("ID")).asInteger();
        if (p().isEmpty())
            position(1, QStringLiteral("Plakat"));
        // Quantities are shown for the current position, so one must be selected before q() can be
        // tested for being empty.
        p().first();
        if (q().isEmpty())
            quantity(verteiler, 2);
        dialogs.expect(MessageKind::Warning,
                       QStringLiteral("Sie haben die letzte Adresse aus dem Verteiler "
                                      "gelöscht!\rSoll auch der ganze Verteiler gelöscht werden?"),
                       answer);
        // The address added in this pass is the only one of document 77, so deleting it raises the
        // question.
        v().deleteRecord();
        dialogs.verifyAllUsed();
        EXPECT_EQ(p().isEmpty(), answer == DialogResult::Yes);
        // After No the quantity row stays, although the address it refers to is gone.
        EXPECT_EQ(rowsOf(q(), "BelegID", 77), answer == DialogResult::Yes ? 0 : 1);
    }
    // The other document keeps its own.
    EXPECT_EQ(rowsOf(p(), "BelegID", 78), 1);
}

TEST_F(BelegVerteilerTest, PreparingMatchesPositionsAndQuantitiesToTheDocument) {
    for (auto [id, barcode, text] : {std::tuple{10, 1, "Plakat"}, std::tuple{11, 2, "Flyer"}})
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                   {"BelegID", 77},
                                                   {"ID", id},
                                                   {"Barcode", barcode},
                                                   {"Bezeichnung", QString::fromLatin1(text)}});
    address(1042, {});
    address(1043, {});
    // Barcode 9 has no partner among the document's positions and will be removed. Barcode 1 has
    // one and will be kept.
    position(9, QStringLiteral("Weg"));
    position(1, QStringLiteral("Alt"));
    // No address has the ID 999, so this row is the one quantity that preparing deletes.
    quantity(999, 2);
    const auto first = m->VerteilerVorbereiten();
    EXPECT_EQ(vx::addresses::TDatenModulBelegVerteiler::vorbereitungMeldung(first),
              QStringLiteral("1 Beleg-Positionen und 1 Verteiler-Positionen gelöscht."));
    EXPECT_EQ(rowsOf(p(), "BelegID", 77), 2);
    // One row for each pair of position and address: 2 positions times 2 addresses.
    EXPECT_EQ(rowsOf(q(), "BelegID", 77), 4);
    EXPECT_EQ(rowsOf(p(), "BelegID", 78), 1);
    ASSERT_TRUE(p().locate(QStringLiteral("Barcode"), {1}));
    // The kept position was created with BelegPosID 1 and now carries 10, the ID of the document
    // position with the same barcode. Its own text "Alt" is not overwritten by "Plakat".
    EXPECT_EQ(p().fieldByName(QStringLiteral("BelegPosID")).asInteger(), 10);
    EXPECT_EQ(p().fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Alt"));
    ASSERT_TRUE(p().locate(QStringLiteral("Barcode"), {2}));
    EXPECT_EQ(p().fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Flyer"));
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 1);
    // Only the rows of the current position are visible here, 2 of the 4.
    ASSERT_EQ(q().recordCount(), 2);
    for (v().first(); !v().eof(); v().next()) {
        ASSERT_TRUE(q().locate(QStringLiteral("VerteilerID"),
                               {v().fieldByName(QStringLiteral("ID")).value()}));
        EXPECT_EQ(q().fieldByName(QStringLiteral("Adresse")).asString(),
                  v().fieldByName(QStringLiteral("Bezeichnung")).asString());
        EXPECT_EQ(q().fieldByName(QStringLiteral("Position")).value(),
                  v().fieldByName(QStringLiteral("Position")).value());
        // Rows added by preparing have no quantity yet, which is null and not 0.
        EXPECT_TRUE(q().fieldByName(QStringLiteral("Menge")).isNull());
    }
    // A renamed address carries its name onto its quantity rows; nothing is added twice.
    v().first();
    v().edit();
    v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Neu"));
    v().post();
    const auto second = m->VerteilerVorbereiten();
    // Nothing was deleted this time, and then the message is empty.
    EXPECT_TRUE(vx::addresses::TDatenModulBelegVerteiler::vorbereitungMeldung(second).isEmpty());
    EXPECT_EQ(rowsOf(p(), "BelegID", 77), 2);
    EXPECT_EQ(rowsOf(q(), "BelegID", 77), 4);
    // The renamed address has one quantity row under each of the two positions, and both take the
    // new name.
    EXPECT_EQ(rowsOf(q(), "Adresse", QStringLiteral("Neu")), 2);
}

TEST_F(BelegVerteilerTest, TheLabelRunPacksEachAddressQuantityWithItsAddressCurrent) {
    address(1042, {});
    const int erste = v().fieldByName(QStringLiteral("ID")).asInteger();
    address(1043, {});
    const int zweite = v().fieldByName(QStringLiteral("ID")).asInteger();
    position(1, QStringLiteral("Plakat"));
    quantity(erste, 25);
    quantity(zweite, 12);
    const vx::addresses::TDatenModulBelegVerteiler::Packung packung{10, 2, 0};
    QList<std::pair<int, double>> labels;
    // Reads the address ID from the table while the run is under way, so the list proves that the
    // run has moved to the right address before each label. Returning true lets it go on.
    auto record = [&](double menge) {
        labels.append({v().fieldByName(QStringLiteral("ID")).asInteger(), menge});
        return true;
    };
    // With this packing 25 splits into 10, 10 and 5, and 12 into 10 and 2: five labels. The result
    // is the number of labels accepted.
    EXPECT_EQ(m->EtikettenLauf(packung, record), 5);
    const QList<std::pair<int, double>> expected{
        {erste, 10}, {erste, 10}, {erste, 5}, {zweite, 10}, {zweite, 2}};
    EXPECT_EQ(labels, expected);
    // A refused label stops the run.
    int calls = 0;
    // The third call returns false, so three calls are made but only two labels count.
    EXPECT_EQ(m->EtikettenLauf(packung, [&](double) { return ++calls < 3; }), 2);
    EXPECT_EQ(calls, 3);
    // A quantity row whose address is gone stops the run after the labels so far.
    ASSERT_TRUE(v().locate(QStringLiteral("ID"), {zweite}));
    v().edit();
    // Changing the ID cuts the link: the quantity row still names the old one and no longer finds
    // its address.
    v().fieldByName(QStringLiteral("ID")).setValue(999);
    v().post();
    labels.clear();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Lokalisieren der Verteiler-Adresse!"));
    // The three labels of the first address are out before the second address is looked up and
    // missed.
    EXPECT_EQ(m->EtikettenLauf(packung, record), 3);
    dialogs.verifyAllUsed();
    EXPECT_EQ(labels.size(), 3);
}

}  // namespace
