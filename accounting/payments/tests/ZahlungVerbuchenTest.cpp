/*
 * Tests booking a payment against an open item, undoing that allocation, and paying out or writing
 * off what a payment has left. The fixture writes items and payments into the test database, puts
 * the shared tables on the pair to be booked and answers the allocation dialog with its own
 * proposal. The results are then read through separate cursors, so the checks see stored rows and
 * leave the shared positions alone. Throughout, an item's paid amounts must equal the sum of its
 * allocations, and a payment's free amount must equal its amount less them, also when a write
 * fails halfway.
 */
#include "accounting/payments/Auszahlen.h"
#include "accounting/payments/VerrechnungStornieren.h"
#include "accounting/payments/ZahlungVerbuchen.h"

#include "accounting/records/OPRegeln.h"
#include "core/employees/EmployeeRights.h"
#include "documents/booking/GuthabenAusbuchen.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/TransactionPrompts.h"
#include "testsupport/client/WriteFailure.h"

#include <QRegularExpression>

namespace {

using vx::accounting::payments::OffeneZahlung;
using vx::accounting::payments::VerrechnungSchluessel;
using vx::accounting::payments::VerrechnungsDaten;
using vx::accounting::payments::VerrechnungStornieren;
using vx::accounting::payments::VerrechnungStornoFragen;
using vx::accounting::payments::VerrechnungsWerte;
using vx::accounting::payments::ZahlungVerbuchung;
using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// 15.01. plus the 14 SkontoTage that posten() sets gives 29.01., the last day on which the
// discount holds. zahlung() uses it as its default date, so a payment is in time unless a test
// says otherwise.
const QDate kFrist(2025, 1, 29);  // invoice of 15.01. with 14 days' discount

class ZahlungVerbuchenTest : public vx::test::ClientFixture {
public:
    ZahlungVerbuchenTest()
        : regeln(*dm),
          verbuchung(*dm, regeln, [this](const VerrechnungsDaten& d) { return dialog(d); }) {
        // Installed before a test can save its first item, so the item rules take part in each
        // save made by posten() and by the booking.
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
        // The instalment payer; only the late-payment test uses this address, where the flag turns
        // a silently granted discount into a question.
        addPlain(*dm->TAdressen,
                 {{"ID", 1002}, {"MatchCode", QStringLiteral("RATEN")}, {"Ratenzahler", true}});
    }

    // The dialog saves its proposal unless the test says otherwise.
    std::optional<VerrechnungsWerte> dialog(const VerrechnungsDaten& d) {
        // Recorded before the decision, so a cancelled dialog counts as shown too and its proposal
        // can still be inspected.
        gezeigt.push_back(d);
        if (!speichern)
            return std::nullopt;
        // Returning the proposed amounts unchanged means that the stored figures show what the
        // booking itself calculated.
        return VerrechnungsWerte{d.rechnung.Betrag, d.rechnung.BetragSkonto};
    }

    // Stores an open item of 15.01.2025 and returns its ID. With the defaults it carries 2 %
    // discount for 14 days, so 100.00 can be settled with 98.00 up to kFrist. Pass a skonto of 0
    // where the allocated amount has to equal the item's amount.
    int posten(double betrag, int adresse = 1001, int bankeinzug = 0, bool abbuchen = false,
               double skonto = 2.0) {
        Table& op = *dm->TOffenePosten;
        op.append();
        feld(op, "AdresseID").setValue(adresse);
        feld(op, "BelegID").setValue(4711);
        feld(op, "BelegDatum").setValue(QDate(2025, 1, 15));
        feld(op, "Valuta").setValue(QDate(2025, 1, 15));
        feld(op, "WaehrungIDa").setValue(QStringLiteral("EUR"));
        feld(op, "Betrag").setValue(betrag);
        feld(op, "SkontoProzent").setValue(skonto);
        feld(op, "SkontoTage").setValue(14);
        feld(op, "NettoTage").setValue(30);
        feld(op, "Bankeinzug").setValue(bankeinzug);
        feld(op, "Abbuchen").setValue(abbuchen);
        // Left unset for an unmarked item; a test later expects the field to be null again once
        // the mark has been cleared.
        if (abbuchen)
            feld(op, "AbbuchenBetrag").setValue(betrag);
        op.post();
        // The ID is not set here, so it is read back from the row on which the cursor stands after
        // the save.
        return feld(op, "ID").asInteger();
    }
    // Stores a payment of which nothing is allocated yet, hence BetragFrei equals Betrag, and
    // which has not been exported (FiBuExport 0). The address is 1001 whatever item it is later
    // booked against.
    int zahlung(double betrag, const QDate& datum = kFrist) {
        Table& z = *dm->TZahlungen;
        z.append();
        feld(z, "OPArt").setValue(QStringLiteral("O"));
        feld(z, "AdresseID").setValue(1001);
        feld(z, "Datum").setValue(datum);
        feld(z, "WaehrungIDa").setValue(QStringLiteral("EUR"));
        feld(z, "ZahlungsArtIDa").setValue(QStringLiteral("UEB"));
        feld(z, "Betrag").setValue(betrag);
        feld(z, "BetragFrei").setValue(betrag);
        feld(z, "FiBuExport").setValue(0);
        z.post();
        return feld(z, "ID").asInteger();
    }
    // Puts the shared tables on the rows that the booking works with, since it is given no IDs.
    // The refresh comes first so that locate finds rows written through other cursors. A z of 0
    // leaves the payment table alone, for a payment that is not stored yet. It is a void function
    // of its own because ASSERT_TRUE cannot be used in one that returns a value.
    void stehen(int op, int z) {
        dm->TOffenePosten->refresh();
        ASSERT_TRUE(dm->TOffenePosten->locate(QStringLiteral("ID"), {op}));
        if (z) {
            dm->TZahlungen->refresh();
            ASSERT_TRUE(dm->TZahlungen->locate(QStringLiteral("ID"), {z}));
        }
    }
    // Books the stored payment z against the item. The empty optional says that no payment is
    // pending, and the rest is needed only for the call, so its value is dropped.
    bool verbuchen(int op, int z, int skontoOP = 0) {
        stehen(op, z);
        std::optional<OffeneZahlung> keine;
        double rest = 0;
        return verbuchung.ZahlungVerbuchen(skontoOP, keine, rest);
    }
    // A field of the record `id` on a cursor of its own.
    QVariant wert(const Table& like, const char* key, const QVariantList& id, const char* name) {
        // A second cursor on the same folder and table reads what was stored and does not move the
        // shared table, whose position the next booking relies on.
        Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        // A missing record gives this text instead of a null value, so it differs from an empty
        // field. As a number the text converts to 0, so a test for absence has to compare the text
        // itself.
        if (!t.locate(QString::fromLatin1(key), id))
            return QStringLiteral("fehlt");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }
    QVariant op(int id, const char* name) { return wert(*dm->TOffenePosten, "ID", {id}, name); }
    QVariant zw(int id, const char* name) { return wert(*dm->TZahlungen, "ID", {id}, name); }
    // The sums the allocations must always agree with.
    struct Summen {
        int buchungen = 0;
        double bezahlt = 0, skonto = 0;
    };
    // Adds up the allocations whose given field, ZahlungID or OffenePostenID, holds the ID. It
    // reads the whole table and counts reversed rows as well, so the count stays at 1 after an
    // exported allocation has been undone.
    Summen summen(const char* field, int id) {
        Summen s;
        Table t(*dm->database());
        t.setFolder(dm->TZahlungBuchungen->folder());
        t.setTableName(dm->TZahlungBuchungen->tableName());
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            if (t.fieldByName(QString::fromLatin1(field)).asInteger() != id)
                continue;
            ++s.buchungen;
            s.bezahlt += t.fieldByName(QStringLiteral("Betrag")).asFloat();
            s.skonto += t.fieldByName(QStringLiteral("BetragSkonto")).asFloat();
        }
        return s;
    }
    static vx::db::Field& feld(Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name));
    }
    // Makes writes of one kind (INSERT, UPDATE or DELETE) on the given table fail until it is
    // called again with an false. The tests switch it off right after the step, so that the next
    // pass has a single failing write.
    void schreibFehler(const Table& like, const char* op, bool an) {
        vx::test::failWrites(*dm, like, op, an);
    }

    // Declared before verbuchung because members are built in this order and verbuchung is
    // constructed from it.
    vx::accounting::records::OPRegeln regeln;
    ZahlungVerbuchung verbuchung;
    // Set to false, the dialog answers like one that was cancelled. The callback reads this member
    // and gezeigt, which are built after verbuchung, so it may run only once the fixture is
    // complete.
    bool speichern = true;
    // What the dialog was given, oldest first; a loop over cases clears it to check one booking at
    // a time.
    std::vector<VerrechnungsDaten> gezeigt;
};

// Two payments on the deadline settle 1404.00 at 2 %: the first pays a part and earns the
// discount of that part, the second closes the item with the rest of the discount.
TEST_F(ZahlungVerbuchenTest, APartialThenAFullPaymentSettleTheItemWithItsDiscount) {
    const int id = posten(1404.0);
    // 700.00 is 98 % of 714.29, so this part earns 14.29 discount and the item keeps 1404.00 -
    // 714.29 = 689.71 open.
    const int z1 = zahlung(700.0);
    ASSERT_TRUE(verbuchen(id, z1));
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_TRUE(gezeigt[0].rechnung.Teilzahlung);
    EXPECT_EQ(gezeigt[0].rechnung.SkontoText, "2,00");
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), 700.0);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), 14.29);
    EXPECT_EQ(op(id, "Status").toString(), "O");
    EXPECT_FALSE(op(id, "BezahltDatum").toDate().isValid());
    // The payment is used up and done although the item stays open; the two states are kept
    // independently.
    EXPECT_DOUBLE_EQ(zw(z1, "BetragFrei").toDouble(), 0.0);
    EXPECT_EQ(zw(z1, "Erledigt").toString(), "J");

    // The full discount is 28.08, so 1375.92 settles the item; less the 700.00 already paid,
    // 675.92 remains.
    const int z2 = zahlung(675.92);
    ASSERT_TRUE(verbuchen(id, z2));
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_DOUBLE_EQ(gezeigt[1].OFrei, 689.71);
    EXPECT_FALSE(gezeigt[1].rechnung.Teilzahlung);
    // 28.08 less the 14.29 already granted. The two parts have to add up to the discount of the
    // whole invoice, or a cent would stay open.
    EXPECT_DOUBLE_EQ(gezeigt[1].rechnung.BetragSkonto, 13.79);
    EXPECT_TRUE(gezeigt[1].rechnung.Erledigt);
    EXPECT_EQ(op(id, "Status").toString(), "E");
    // The paid date is the date of the payment that closed the item, which was empty after the
    // partial payment.
    EXPECT_EQ(op(id, "BezahltDatum").toDate(), kFrist);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), 28.08);
    // The item's allocations list stands on the new one.
    EXPECT_EQ(dm->TOffenePostenZahlungen->fieldByName(QStringLiteral("ZahlungID")).asInteger(), z2);
}

// After the deadline the setting and the kind of collection decide who is asked.
TEST_F(ZahlungVerbuchenTest, ALatePaymentAsksOrNotAsTheSettingAndTheItemSay) {
    // The 5 days match the payment date of kFrist plus 5 used for the cases below.
    const QString frist = QStringLiteral(
        "Skontofrist um 5 Tage überschritten!\rSkonto in Höhe von 2% dennoch akzeptieren?");
    // tageAsk is the largest delay in days for which the user is still asked, with 0 for no limit.
    // An empty frage means that the case expects no question, and skonto tells whether the
    // discount is granted in the end.
    struct Case {
        const char* name;
        int tageAsk, adresse, bankeinzug;
        QString frage;
        DialogResult antwort;
        bool skonto;
    };
    // With 5 days' delay, a limit of 3 drops the discount without asking, while a limit of 5 still
    // asks. A debited item keeps its discount unasked, unless its address pays by instalments.
    const Case cases[] = {
        {"ask always, yes", 0, 1001, 0, frist, DialogResult::Yes, true},
        {"up to 3 days", 3, 1001, 0, {}, DialogResult::None, false},
        {"up to 5 days, no", 5, 1001, 0, frist, DialogResult::No, false},
        {"debit", 0, 1001, 1, {}, DialogResult::None, true},
        {"debit instalment payer, yes", 0, 1002, 1, QStringLiteral("Skonto gewähren?"),
         DialogResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini->OP.TageSkontoAsk = c.tageAsk;
        const int id = posten(100.0, c.adresse, c.bankeinzug);
        const int z = zahlung(98.0, kFrist.addDays(5));
        if (!c.frage.isEmpty())
            dialogs.expect(MessageKind::Confirmation, c.frage, c.antwort);
        // Emptied so that the size check and gezeigt[0] refer to this case's booking and not to an
        // earlier one.
        gezeigt.clear();
        ASSERT_TRUE(verbuchen(id, z));
        dialogs.verifyAllUsed();
        ASSERT_EQ(gezeigt.size(), 1u);
        // With the discount 98.00 closes 100.00; without it pays a part.
        EXPECT_EQ(gezeigt[0].rechnung.Teilzahlung, !c.skonto);
        // 2 % of 100.00 closes the item together with the 98.00; refused, no discount is booked
        // and 2.00 stays open.
        EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), c.skonto ? 2.0 : 0.0);
    }
}

// The pending payment is written only with its allocation, for the allocated amount.
TEST_F(ZahlungVerbuchenTest, APendingPaymentIsStoredForWhatItsAllocationTakes) {
    // No discount here, so the allocation takes exactly 60.00 of the 100.00 and the expected rest
    // is easy to see.
    const int id = posten(60.0, 1001, 0, false, 0.0);
    std::optional<OffeneZahlung> neu =
        OffeneZahlung{kFrist,
                      QStringLiteral("EUR"),
                      {{QStringLiteral("OPArt"), QStringLiteral("O")},
                       {QStringLiteral("AdresseID"), 1001},
                       {QStringLiteral("ZahlungsArtIDa"), QStringLiteral("BAR")}},
                      {}};
    double rest = 100.0;
    // Only the item is located, as the payment has no row yet.
    stehen(id, 0);
    // Cancelling comes first: the pending payment and the rest must survive it unchanged, because
    // the second call books with the same two variables.
    speichern = false;
    EXPECT_FALSE(verbuchung.ZahlungVerbuchen(0, neu, rest));
    EXPECT_TRUE(neu.has_value());
    EXPECT_DOUBLE_EQ(rest, 100.0);
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "AdresseID", 1001), 0);

    speichern = true;
    ASSERT_TRUE(verbuchung.ZahlungVerbuchen(0, neu, rest));
    // Once stored, the pending payment is emptied, so a further call cannot create it again, and
    // the rest falls to 100.00 - 60.00 = 40.00.
    EXPECT_FALSE(neu.has_value());
    EXPECT_DOUBLE_EQ(rest, 40.0);
    ASSERT_EQ(rowsOf(*dm->TZahlungen, "AdresseID", 1001), 1);
    // The payment's ID is found through its allocation. If there is not exactly one, 0 is used,
    // which makes the checks below fail instead of reading some other payment.
    const int z = summen("OffenePostenID", id).buchungen == 1
                      ? wert(*dm->TZahlungBuchungen, "OffenePostenID", {id}, "ZahlungID").toInt()
                      : 0;
    EXPECT_DOUBLE_EQ(zw(z, "Betrag").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 0.0);
    EXPECT_EQ(zw(z, "ZahlungsArtIDa").toString(), "BAR");
    EXPECT_EQ(op(id, "Status").toString(), "E");
}

// The mark consists of a flag and an amount, and both have to go: the amount must become null, not
// 0. The user is told, but not asked.
TEST_F(ZahlungVerbuchenTest, AllocatingToAnItemMarkedForCollectionClearsTheMark) {
    const int id = posten(100.0, 1001, 0, true);
    const int z = zahlung(98.0);
    dialogs.expect(MessageKind::Information,
                   "Der Offene Posten war zum Einzug markiert.\rDie Markierung wurde entfernt.");
    ASSERT_TRUE(verbuchen(id, z));
    EXPECT_FALSE(op(id, "Abbuchen").toBool());
    EXPECT_TRUE(op(id, "AbbuchenBetrag").isNull());
}

// A payment's key allows one allocation per item: the second is refused before any write.
TEST_F(ZahlungVerbuchenTest, ThePaymentAllocatedToTheItemTwiceIsRefused) {
    const int id = posten(1404.0);
    // 1000.00 earns 20.41 discount and leaves 383.59 open, so the second attempt is refused
    // because of the existing allocation and not because the item is closed.
    const int z = zahlung(1000.0);
    ASSERT_TRUE(verbuchen(id, z));
    EXPECT_FALSE(gezeigt[0].schonVerrechnet);
    // Taken after the first booking; the refused one must leave exactly these values.
    const double frei = zw(z, "BetragFrei").toDouble();
    const double bezahlt = op(id, "BisherBezahlt").toDouble();
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("Evtl\\. haben Sie bereits einen Teilbetrag dieses "
                                           "Zahlungseinganges mit selbigem Offenen Posten"));
    EXPECT_FALSE(verbuchen(id, z));
    // The dialog is shown the second time as well, now with the flag that the pair is already
    // allocated; the refusal follows after it.
    EXPECT_TRUE(gezeigt[1].schonVerrechnet);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), frei);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), bezahlt);
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 1);
}

// A write failing anywhere takes the others with it: the item's paid amounts stay the sum of
// its allocations and the payment's free amount its amount less them.
TEST_F(ZahlungVerbuchenTest, AFailedWriteLeavesPaymentAllocationAndItemAsBefore) {
    const int id = posten(1404.0);
    const int z = zahlung(700.0);
    struct Case {
        const Table* table;
        const char* op;
        const char* kontext;
    };
    // One entry for each table that a booking writes, so every one of the three writes fails once.
    // The third value only labels the pass in the test output.
    const Case cases[] = {{dm->TZahlungen, "UPDATE", "Error-4"},
                          {dm->TZahlungBuchungen, "INSERT", "Speichern"},
                          {dm->TOffenePosten, "UPDATE", "Error-6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kontext);
        schreibFehler(*c.table, c.op, true);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
        // The passes share one item and one payment, so anything left behind by a failed booking
        // would show up in the next pass.
        EXPECT_FALSE(verbuchen(id, z));
        schreibFehler(*c.table, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(summen("ZahlungID", z).buchungen, 0);
        EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 700.0);
        EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), 0.0);
    }
    // And it goes through afterwards: the lists were left in browse mode.
    ASSERT_TRUE(verbuchen(id, z));
    // The stored amounts are compared with the sums of the allocations rather than with fixed
    // figures, as that agreement is the rule being kept.
    const Summen s = summen("OffenePostenID", id);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), s.bezahlt);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), s.skonto);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 700.0 - s.bezahlt);
}

// Undoing an allocation: the questions come first, then payment, allocation and item change
// together; the item opens again by its save.
TEST_F(ZahlungVerbuchenTest, UndoingAnAllocationGivesPaymentAndItemTheirAmountsBack) {
    const QString nochmal = QStringLiteral("Nicht nochmal anders überlegt?");
    const int id = posten(100.0);
    const int z = zahlung(98.0);
    ASSERT_TRUE(verbuchen(id, z));
    ASSERT_EQ(op(id, "Status").toString(), "E");
    // Payment first, then item: the pair that identifies an allocation.
    const VerrechnungSchluessel v{z, id};
    // Watches from here to the end of the test whether a dialog appears while a transaction is
    // open, which would hold it for as long as the user takes to answer.
    vx::test::TransactionPrompts wache(*dm->database());

    // A No to the first question ends it at once, and no second question is expected.
    dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?", DialogResult::No);
    EXPECT_FALSE(VerrechnungStornoFragen(0));
    dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?", DialogResult::Yes);
    // This question is put the other way round: No means that the user has not changed their mind,
    // so the undo goes on.
    dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
    ASSERT_TRUE(VerrechnungStornoFragen(0));
    // The allocation went to accounting meanwhile: the step refuses what nobody was asked.
    {
        // Changed through a separate cursor, as another workplace would do it, between the user's
        // answer and the undo.
        Table b(*dm->database());
        b.setFolder(dm->TZahlungBuchungen->folder());
        b.setTableName(dm->TZahlungBuchungen->tableName());
        b.open();
        ASSERT_TRUE(b.locate(QStringLiteral("ZahlungID;OffenePostenID"), {z, id}));
        b.edit();
        b.fieldByName(QStringLiteral("FiBuExport")).setValue(1);
        b.post();
    }
    dialogs.expect(MessageKind::Error,
                   "Diese Verrechnung wurde bereits an die Fibu übergeben!\r"
                   "Stornieren nicht möglich.");
    // The last argument is the export state the user was asked about. It says 0 while the row now
    // holds 1, so the undo stops without changing anything.
    EXPECT_FALSE(VerrechnungStornieren(*dm, v, 0));
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 1);

    // Exported: kept as reversed, and a second undo is refused.
    dialogs.expect(MessageKind::Confirmation,
                   "Diese Verrechnung wurde bereits an die Fibu übergeben!\r"
                   "Wollen Sie wirklich Stornieren?",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
    ASSERT_TRUE(VerrechnungStornoFragen(1));
    ASSERT_TRUE(VerrechnungStornieren(*dm, v, 1));
    dialogs.verifyAllUsed();
    // The export state runs from 0 (not exported) through 1 (exported) to 2 (reversed). An
    // exported row is kept with 2, while the payment gets its 98.00 back and the item opens again.
    EXPECT_EQ(wert(*dm->TZahlungBuchungen, "ZahlungID;OffenePostenID", {z, id}, "FiBuExport"), 2);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 98.0);
    EXPECT_EQ(zw(z, "Erledigt").toString(), "N");
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(op(id, "BisherBezahltSkonto").toDouble(), 0.0);
    EXPECT_EQ(op(id, "Status").toString(), "O");
    dialogs.expect(MessageKind::Error, "Diese Verrechnung wurde bereits storniert!");
    // For a reversed allocation the error comes straight away, without a confirmation.
    EXPECT_FALSE(VerrechnungStornoFragen(2));
    EXPECT_FALSE(wache.shownInTransaction);
    // The reversed row keeps the key: the payment cannot be allocated to the item again.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("Evtl\\. haben Sie bereits"));
    // The item is open and the payment has 98.00 free, so the kept row alone is the reason for
    // this refusal.
    EXPECT_FALSE(verbuchen(id, z));
    EXPECT_TRUE(gezeigt.back().schonVerrechnet);
}

// An allocation whose payment is gone is removed only by an administrator who confirmed it,
// whatever the caller asked; the item opens again and nobody gets the amount back.
TEST_F(ZahlungVerbuchenTest, UndoingAnAllocationWithoutItsPaymentNeedsTheAdministrator) {
    const int id = posten(100.0);
    const int z = zahlung(98.0);
    ASSERT_TRUE(verbuchen(id, z));
    {
        // Deletes the payment's row directly, so its allocation stays behind without a payment.
        Table t(*dm->database());
        t.setFolder(dm->TZahlungen->folder());
        t.setTableName(dm->TZahlungen->tableName());
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {z}));
        t.deleteRecord();
    }
    const QString verweigert =
        "Zugehörige Zahlung nicht gefunden!\rWenden Sie sich an den Administrator.";
    // The right to administer users, the confirmation passed to the undo, and whether the
    // allocation is expected to go.
    struct Case {
        bool admin, bestaetigt, storniert;
    };
    // The successful case has to come last, because it removes the allocation on which the refused
    // ones are tried.
    for (const Case& c : {Case{false, false, false}, Case{false, true, false},
                          Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.admin << c.bestaetigt);
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = c.admin;
        if (!c.storniert)
            dialogs.expect(MessageKind::Error, verweigert);
        vx::test::TransactionPrompts wache(*dm->database());
        EXPECT_EQ(VerrechnungStornieren(*dm, {z, id}, 0, c.bestaetigt), c.storniert);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(wache.shownInTransaction);
        EXPECT_EQ(summen("ZahlungID", z).buchungen, c.storniert ? 0 : 1);
        // A refusal leaves the 98.00 paid and the item closed; the successful undo sets the item
        // back to 0.00 and open.
        EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), c.storniert ? 0.0 : 98.0);
        EXPECT_EQ(op(id, "Status").toString(), c.storniert ? "O" : "E");
        // The undo must not bring the payment back either.
        EXPECT_EQ(zw(z, "ID"), QVariant(QStringLiteral("fehlt")));
    }
    // Before the transaction the window asks nobody who may not.
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = false;
    dialogs.expect(MessageKind::Error, verweigert);
    EXPECT_FALSE(vx::accounting::payments::VerrechnungOhneZahlungErlaubt());
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
    EXPECT_TRUE(vx::accounting::payments::VerrechnungOhneZahlungErlaubt());
    dialogs.verifyAllUsed();
}

// A pay-out gives its amount back and touches no item; a written-off rest has no item to give
// back to and changes nothing.
TEST_F(ZahlungVerbuchenTest, UndoingAPayoutOrAWriteOff) {
    const int z = zahlung(50.0);
    // The row without an item is a pay-out, the one with item -1 a written-off rest.
    addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", z}, {"Betrag", 20.0}, {"FiBuExport", 0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", z}, {"OffenePostenID", -1}, {"Betrag", 10.0}, {"FiBuExport", 0}});
    // The rows were added directly, which does not touch the payment, so its free amount is set by
    // hand to 50.00 - 20.00 - 10.00 = 20.00.
    Table& zl = *dm->TZahlungen;
    zl.refresh();
    ASSERT_TRUE(zl.locate(QStringLiteral("ID"), {z}));
    zl.edit();
    feld(zl, "BetragFrei").setValue(20.0);
    zl.post();

    dialogs.expect(MessageKind::Error, "Offener Posten Nummer -1 nicht gefunden!");
    EXPECT_FALSE(VerrechnungStornieren(*dm, {z, -1}, 0));
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 2);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 20.0);

    // Without an item in the key the pay-out is meant: its 20.00 go back, giving 40.00 free, and
    // the written-off 10.00 stay booked.
    ASSERT_TRUE(VerrechnungStornieren(*dm, {z, std::nullopt}, 0));
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 1);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 40.0);
    dialogs.verifyAllUsed();
}

TEST_F(ZahlungVerbuchenTest, AFailedWriteLeavesTheAllocationInPlace) {
    const int id = posten(100.0);
    const int z = zahlung(98.0);
    ASSERT_TRUE(verbuchen(id, z));
    struct Case {
        const Table* table;
        const char* op;
    };
    // The allocation has not been exported, so undoing it deletes the row; that is why DELETE is
    // the write that fails here.
    const Case cases[] = {{dm->TZahlungen, "UPDATE"},
                          {dm->TZahlungBuchungen, "DELETE"},
                          {dm->TOffenePosten, "UPDATE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table->tableName().toStdString());
        schreibFehler(*c.table, c.op, true);
        // The shared error suffix follows what failed.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression("(Schreibfehler|verletzt).*\nFehler E142$",
                                               QRegularExpression::DotMatchesEverythingOption));
        EXPECT_FALSE(VerrechnungStornieren(*dm, {z, id}, 0));
        schreibFehler(*c.table, c.op, false);
        dialogs.verifyAllUsed();
        const Summen s = summen("ZahlungID", z);
        EXPECT_EQ(s.buchungen, 1);
        EXPECT_DOUBLE_EQ(op(id, "BisherBezahlt").toDouble(), s.bezahlt);
        // The allocation still takes the whole 98.00, so the free amount has to be 0.00 after each
        // failed undo.
        EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 98.0 - s.bezahlt);
        EXPECT_EQ(op(id, "Status").toString(), "E");
    }
}

// A cash refund books its payout and lowers the free amount together; the payment's key allows
// one payout, so a second one is refused and changes nothing.
TEST_F(ZahlungVerbuchenTest, ACashRefundIsBookedOnceWithItsFreeAmount) {
    using vx::accounting::payments::AuszahlenWerte;
    using vx::accounting::payments::GuthabenAuszahlen;
    const int z = zahlung(40.0);
    // The new item is there only to give the item table a row to stand on; the refund itself
    // concerns the payment.
    stehen(posten(10.0), z);
    // With neither of the two optional values the refund is paid in cash and booked immediately,
    // lowering the free amount from 40.00 to 30.00.
    ASSERT_TRUE(GuthabenAuszahlen(*dm, AuszahlenWerte{10.0, std::nullopt, std::nullopt}));
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 30.0);
    EXPECT_EQ(zw(z, "Ueberweisen").toInt(), 0);
    ASSERT_EQ(summen("ZahlungID", z).buchungen, 1);

    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("Fehler beim Ausbuchen des Guthaben!\\s+Evtl\\. "
                                           "haben Sie bereits einen Teilbetrag"));
    stehen(posten(10.0), z);
    EXPECT_FALSE(GuthabenAuszahlen(*dm, AuszahlenWerte{10.0, std::nullopt, std::nullopt}));
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 30.0);
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 1);

    // A rest written off as dunning fees once; a second write-off is refused.
    stehen(posten(10.0), z);
    // Writes off the remaining 30.00 under item -1, a key different from that of the pay-out, so
    // both rows can exist for one payment.
    ASSERT_TRUE(vx::accounting::payments::RestAusbuchen(*dm, -1));
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 0.0);
    stehen(posten(10.0), z);
    // Gives the payment a free amount again, so that the second write-off has something to book
    // and fails on the existing key. stehen() has to come before it, as the edit works on the
    // current row.
    dm->TZahlungen->edit();
    feld(*dm->TZahlungen, "BetragFrei").setValue(30.0);
    dm->TZahlungen->post();
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("Evtl\\. haben Sie bereits"));
    EXPECT_FALSE(vx::accounting::payments::RestAusbuchen(*dm, -1));
    dialogs.verifyAllUsed();
    EXPECT_EQ(summen("ZahlungID", z).buchungen, 2);
    EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 30.0);

    // A transfer is only marked for the next transfer run.
    const int z2 = zahlung(30.0);
    stehen(posten(10.0), z2);
    // With both optional values given the refund becomes a transfer: the payment is marked, but
    // its 30.00 stay free and no allocation is written.
    ASSERT_TRUE(GuthabenAuszahlen(*dm, AuszahlenWerte{30.0, 1.5, 77}));
    EXPECT_EQ(zw(z2, "Ueberweisen").toInt(), 1);
    EXPECT_DOUBLE_EQ(zw(z2, "BetragFrei").toDouble(), 30.0);
    EXPECT_EQ(summen("ZahlungID", z2).buchungen, 0);
}

// A cash refund and a written-off rest keep the payment's free amount its amount less its
// allocations when a write fails.
TEST_F(ZahlungVerbuchenTest, AFailedWriteLeavesARefundOrWriteOffUnbooked) {
    using vx::accounting::payments::AuszahlenWerte;
    const int z = zahlung(40.0);
    // Both ways of using up the free amount, run against the same failures.
    const std::function<bool()> schritte[] = {
        [&] {
            return vx::accounting::payments::GuthabenAuszahlen(
                *dm, AuszahlenWerte{40.0, std::nullopt, std::nullopt});
        },
        [&] { return vx::documents::ZahlungRestAuszahlen(*dm, -1); }};
    struct Case {
        const Table* table;
        const char* op;
    };
    // Both writes of a refund or write-off fail in turn. The same payment serves all four passes,
    // so its 40.00 must be untouched after each one.
    const Case cases[] = {{dm->TZahlungBuchungen, "INSERT"}, {dm->TZahlungen, "UPDATE"}};
    for (const auto& schritt : schritte) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.table->tableName().toStdString());
            stehen(posten(10.0), z);
            schreibFehler(*c.table, c.op, true);
            dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
            EXPECT_FALSE(schritt());
            schreibFehler(*c.table, c.op, false);
            dialogs.verifyAllUsed();
            EXPECT_EQ(summen("ZahlungID", z).buchungen, 0);
            EXPECT_DOUBLE_EQ(zw(z, "BetragFrei").toDouble(), 40.0);
        }
    }
}

}  // namespace
