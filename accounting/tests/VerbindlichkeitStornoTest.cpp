/*
 * Seeds open items, payments and allocations in the client's tables, runs the two cancellations in
 * this process and compares a text snapshot of the three tables with the one taken before or with
 * the rows expected after. The fixture installs the open-item rules before it writes any row. The
 * first test empties the tables for each case and checks result, message and rows. The second
 * seeds once, makes one kind of write fail per case and relies on each failed run having left the
 * data untouched for the next.
 */
#include "accounting/Storno.h"
#include "accounting/records/OPRegeln.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/TransactionPrompts.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <vector>

// Named apart from the other tests of the batch it is compiled with.
namespace verbindlichkeit_storno_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::test::FieldValues;
using vx::ui::MessageKind;

constexpr int kVerbindlichkeit = 900, kGutschrift = 901, kZahlung = 700, kGsZahlung = 701;

// A payable of 100.00 paid by a payment of 100.00 (98.00 and 2.00 discount), a supplier credit
// of 50.00 with its credit payment, offset by 30.00 against a second payable.
class VerbindlichkeitStornoTest : public vx::test::ClientFixture {
public:
    // The rules are in place before a test adds its first row, so the seeding runs under them as
    // well as the cancellations.
    VerbindlichkeitStornoTest() { regeln.install(); }

    // The case lambdas get the fixture as a parameter and reach the tables through this. The
    // helpers are public because a test body is a derived class, which may not call protected
    // members through a reference to its base.
    TDatenModul& daten() { return *dm; }

    // Adds an open, unpaid item of 100.00 and then overwrites the fields in `mehr` with a second
    // write, so a case names only what differs. The id must be new in the table, since the second
    // write finds its row by id alone.
    void posten(int id, FieldValues mehr) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("V")},
                                      {"AdresseID", 2001},
                                      {"Status", QStringLiteral("O")},
                                      {"MahnStatus", QStringLiteral("O")},
                                      {"Betrag", 100.0},
                                      {"BisherBezahlt", 0.0},
                                      {"BisherBezahltSkonto", 0.0}});
        setzen(*dm->TOffenePosten, id, mehr);
    }
    // Works like posten(): the default is a payment of 100.00 that is used up, and `mehr`
    // overrides it.
    void zahlung(int id, FieldValues mehr) {
        addPlain(*dm->TZahlungen, {{"ID", id},
                                   {"OPArt", QStringLiteral("V")},
                                   {"AdresseID", 2001},
                                   {"Betrag", 100.0},
                                   {"BetragFrei", 0.0}});
        setzen(*dm->TZahlungen, id, mehr);
    }
    // Writes through a cursor of its own. A failed ASSERT here leaves only this helper, and the
    // calling test goes on with the row unchanged.
    void setzen(const Table& like, int id, FieldValues values) {
        std::unique_ptr<Table> t = cursor(like);
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        t->edit();
        for (const auto& v : values)
            t->fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t->post();
    }
    // The payment has nothing free, as 98.00 paid and 2.00 discount settle the item. A
    // cancellation gives back 98.00 and not 100.00, because the discount was never paid. `export_`
    // goes into FiBuExport, where 1 marks the allocation as exported.
    void bezahlt(int export_ = 0) {
        posten(kVerbindlichkeit, {{"BisherBezahlt", 98.0}, {"BisherBezahltSkonto", 2.0}});
        zahlung(kZahlung, {});
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", kZahlung},
                                          {"OffenePostenID", kVerbindlichkeit},
                                          {"Betrag", 98.0},
                                          {"BetragSkonto", 2.0},
                                          {"FiBuExport", export_}});
    }
    // Of the credit's 50.00, 30.00 are offset, which leaves 20.00 free on its credit payment. That
    // payment points to the credit item through BelegID, while the allocation points to the
    // payable. Cancelling the credit therefore has to take the payable from 30.00 back to 0.
    void verrechneteGutschrift(int export_) {
        posten(kVerbindlichkeit, {{"BisherBezahlt", 30.0}});
        posten(kGutschrift, {{"Gutschrift", true}, {"Betrag", 50.0}});
        zahlung(kGsZahlung, {{"BelegID", kGutschrift},
                             {"ZahlungsArtIDa", QStringLiteral("GS")},
                             {"Betrag", 50.0},
                             {"BetragFrei", 20.0}});
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", kGsZahlung},
                                          {"OffenePostenID", kVerbindlichkeit},
                                          {"Betrag", 30.0},
                                          {"FiBuExport", export_}});
    }
    // A separate table object on the same database, already on its first row and owned by the
    // caller, so that seeding and reading need not move the shared table's position.
    std::unique_ptr<Table> cursor(const Table& like) {
        auto t = std::make_unique<Table>(*dm->database());
        t->setFolder(like.folder());
        t->setTableName(like.tableName());
        t->open();
        t->first();
        return t;
    }
    // Every row of the three tables with the fields the cancellations write.
    QStringList stand() {
        QStringList out;
        // The order of tables and fields here fixes the expected strings: "OffenePosten 900 S S 0
        // 0" is item 900 with both statuses S, nothing paid and no discount. Expected lists must
        // follow the same order. A deleted row shows by being absent.
        const std::pair<const Table*, QStringList> tabellen[] = {
            {dm->TOffenePosten,
             {"ID", "Status", "MahnStatus", "BisherBezahlt", "BisherBezahltSkonto"}},
            {dm->TZahlungen, {"ID", "BetragFrei"}},
            {dm->TZahlungBuchungen, {"ZahlungID", "OffenePostenID", "Betrag", "FiBuExport"}},
        };
        for (const auto& [like, felder] : tabellen) {
            std::unique_ptr<Table> t = cursor(*like);
            for (; !t->eof(); t->next()) {
                QStringList zeile{like->tableName()};
                for (const QString& f : felder)
                    zeile << t->fieldByName(f).asString();
                out << zeile.join(u' ');
            }
        }
        return out;
    }
    // Makes every `op` on `like`'s table fail, as a full disk would; false drops it.
    void schreibFehler(const Table* like, const char* op) {
        // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so
        // taking back the earlier writes is up to the code under test. A temp trigger belongs to
        // its connection, hence the database's own handle. It fires per affected row, so a case
        // fails only if the cancellation really touches such a row.
        const QString sql =
            like ? QStringLiteral(
                       "CREATE TEMP TRIGGER vx_fehler BEFORE %1 ON \"%2\".\"%3\" BEGIN "
                       "SELECT RAISE(ABORT, 'Schreibfehler'); END")
                       .arg(QLatin1String(op), dm->database()->storeOf(like->folder()),
                            like->tableName())
                 : QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_fehler");
        ASSERT_EQ(sqlite3_exec(dm->database()->handle(), sql.toUtf8().constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK)
            << sql.toStdString();
    }

    // Built from the base fixture's `dm`, which exists by then because bases are constructed
    // before members.
    vx::accounting::records::OPRegeln regeln{*dm};
};

// The cancellations of a payable and of a supplier credit: the allocations go back to their
// payments (out of a credit payment for a supplier credit), an exported one stays as reversed,
// the item stays cancelled; a cancelled payable and an exported offset refuse with nothing
// written.
TEST_F(VerbindlichkeitStornoTest, APayableOrSupplierCreditIsCancelledWithItsAllocations) {
    using Lauf = std::function<bool(TDatenModul&)>;
    const Lauf eingang = [](TDatenModul& dm) {
        return vx::accounting::EingangsrechnungStornieren(dm, kVerbindlichkeit);
    };
    const Lauf gutschrift = [](TDatenModul& dm) {
        return vx::accounting::VerbindlichkeitStornieren(dm, kGutschrift);
    };
    // A null `meldung` means that the case expects no error message.
    struct Case {
        const char* name;
        std::function<void(VerbindlichkeitStornoTest&)> daten;
        Lauf lauf;
        const char* meldung;
        bool ergebnis;
        QStringList danach;  // empty: as before
    };
    // An allocation with FiBuExport 0 is deleted, one with 1 stays and becomes 2, and one already
    // at 2 is left as it is.
    const std::vector<Case> cases{
        {"paid payable",
         [](VerbindlichkeitStornoTest& t) { t.bezahlt(); },
         eingang,
         nullptr,
         true,
         {"OffenePosten 900 S S 0 0", "Zahlungen 700 98"}},
        {"exported allocation",
         [](VerbindlichkeitStornoTest& t) { t.bezahlt(1); },
         eingang,
         nullptr,
         true,
         {"OffenePosten 900 S S 0 0", "Zahlungen 700 98", "ZahlungBuchungen 700 900 98 2"}},
        {"allocation reversed already",
         [](VerbindlichkeitStornoTest& t) {
             // The 100.00 are free on the payment already. Counting the reversed allocation again
             // would make it 200.00.
             t.posten(kVerbindlichkeit, {});
             t.zahlung(kZahlung, {{"BetragFrei", 100.0}});
             addPlain(*t.daten().TZahlungBuchungen, {{"ZahlungID", kZahlung},
                                                     {"OffenePostenID", kVerbindlichkeit},
                                                     {"Betrag", 100.0},
                                                     {"FiBuExport", 2}});
         },
         eingang,
         nullptr,
         true,
         {"OffenePosten 900 S S 0 0", "Zahlungen 700 100", "ZahlungBuchungen 700 900 100 2"}},
        {"cancelled payable",
         [](VerbindlichkeitStornoTest& t) {
             // Status S makes the call return false without a message.
             t.bezahlt();
             t.setzen(*t.daten().TOffenePosten, kVerbindlichkeit,
                      {{"Status", QStringLiteral("S")}, {"MahnStatus", QStringLiteral("S")}});
         },
         eingang,
         nullptr,
         false,
         {}},
        {"supplier credit payable",
         [](VerbindlichkeitStornoTest& t) {
             // For an item marked as a credit the sign turns: the allocated 30.00 are taken off
             // the payment's free amount, 50.00 - 30.00 = 20.00, instead of being added.
             t.posten(kVerbindlichkeit, {{"Gutschrift", true}, {"BisherBezahlt", 30.0}});
             t.zahlung(kZahlung, {{"BetragFrei", 50.0}});
             addPlain(
                 *t.daten().TZahlungBuchungen,
                 {{"ZahlungID", kZahlung}, {"OffenePostenID", kVerbindlichkeit}, {"Betrag", 30.0}});
         },
         eingang,
         nullptr,
         true,
         {"OffenePosten 900 S S 0 0", "Zahlungen 700 20"}},
        {"credit never offset",
         [](VerbindlichkeitStornoTest& t) {
             // With no allocation, the credit payment of 50.00 is simply deleted, so the cancelled
             // item is the only row left.
             t.posten(kGutschrift, {{"Gutschrift", true}, {"Betrag", 50.0}});
             t.zahlung(kGsZahlung, {{"BelegID", kGutschrift},
                                    {"ZahlungsArtIDa", QStringLiteral("GS")},
                                    {"Betrag", 50.0},
                                    {"BetragFrei", 50.0}});
         },
         gutschrift,
         nullptr,
         true,
         {"OffenePosten 901 S S 0 0"}},
        {"credit offset",
         [](VerbindlichkeitStornoTest& t) { t.verrechneteGutschrift(0); },
         gutschrift,
         nullptr,
         true,
         {"OffenePosten 900 O O 0 0", "OffenePosten 901 S S 0 0"}},
        {"credit offset and exported",
         [](VerbindlichkeitStornoTest& t) { t.verrechneteGutschrift(1); },
         gutschrift,
         "Mindestens eine Verrechnung der Gutschrift wurde bereits an die Fibu übergeben!\r"
         "Stornieren nicht möglich.",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same ids, so rows of the previous case would falsify both the
        // lookups and the snapshot.
        for (const Table* t : {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen}) {
            std::unique_ptr<Table> r = cursor(*t);
            while (!r->isEmpty())
                r->deleteRecord();
        }
        c.daten(*this);
        const QStringList vorher = stand();
        // Has to be registered before the call; verifyAllUsed() afterwards shows that the message
        // really came.
        if (c.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.meldung));
        // Must exist while the cancellation runs, as the check below demands that no prompt
        // appeared inside a transaction.
        vx::test::TransactionPrompts wache(*dm->database());
        EXPECT_EQ(c.lauf(*dm), c.ergebnis);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(wache.shownInTransaction);
        EXPECT_EQ(stand(), c.danach.isEmpty() ? vorher : c.danach);
    }
}

// A write failing anywhere in either cancellation leaves the items, payments and allocations
// as they were, and says so.
TEST_F(VerbindlichkeitStornoTest, AFailedWriteLeavesAllAsBefore) {
    struct Case {
        const char* name;
        const Table* tabelle;
        const char* op;
        bool gutschrift;
    };
    // The first three cases break the writes of the payable's cancellation, the last three those
    // of the credit's. A credit payment is deleted where an ordinary payment is updated.
    const std::vector<Case> cases{
        {"payment", dm->TZahlungen, "UPDATE", false},
        {"allocation", dm->TZahlungBuchungen, "DELETE", false},
        {"payable", dm->TOffenePosten, "UPDATE", false},
        {"credit payment", dm->TZahlungen, "DELETE", true},
        {"offset", dm->TZahlungBuchungen, "DELETE", true},
        {"offset item", dm->TOffenePosten, "UPDATE", true},
    };
    // The allocation is not exported; an exported one would be updated, and the DELETE trigger
    // would never fire. Payable 900 gets the offset of credit 901 too, so one set of rows serves
    // both cancellations.
    bezahlt();
    posten(kGutschrift, {{"Gutschrift", true}, {"Betrag", 50.0}});
    zahlung(kGsZahlung, {{"BelegID", kGutschrift},
                         {"ZahlungsArtIDa", QStringLiteral("GS")},
                         {"Betrag", 50.0},
                         {"BetragFrei", 20.0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", kGsZahlung}, {"OffenePostenID", kVerbindlichkeit}, {"Betrag", 30.0}});
    // Taken once for all cases: each must end in this state, which is also where the next one
    // starts.
    const QStringList vorher = stand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set only after the seeding, which the trigger would otherwise block.
        schreibFehler(c.tabelle, c.op);
        // Either text will do, since the message depends on which write failed.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression("Fehler bei der Stornierung der Verbindlichkeit!"
                                               "|Fehler bei der Buchung des Offenen Posten"));
        EXPECT_FALSE(c.gutschrift
                         ? vx::accounting::VerbindlichkeitStornieren(*dm, kGutschrift)
                         : vx::accounting::EingangsrechnungStornieren(*dm, kVerbindlichkeit));
        // The trigger name is fixed, so the next case could not create its own while this one
        // exists.
        schreibFehler(nullptr, nullptr);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stand(), vorher);
    }
}

}  // namespace
}  // namespace verbindlichkeit_storno_test
