/*
 * Tests how a shop order becomes a document: the plain rules for prices, rates, lots and texts,
 * the delivery lines, and the booking that saves a document and marks the order with its key. The
 * fixture holds one open order, 77, and its save() writes one document head with one position.
 * state() turns the three tables into text for comparison before and after, and reset() reopens
 * the order between runs. Failed writes, killed processes and two competing processes check that
 * document and mark appear together or not at all.
 */
#include "shipping/webshop/ImportDocument.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QRegularExpression>

namespace vx::shipping::webshop::test {
namespace {

using ui::MessageKind;

TEST(ImportDocumentRulesTest, PricesRatesLotsAndNumbers) {
    // A gross shop price without its VAT.
    EXPECT_DOUBLE_EQ(NettoAusBrutto(11.90, 19, 2), 10.00);
    // 10.70 / 1.07 = 10.00, just as 11.90 / 1.19 = 10.00 above.
    EXPECT_DOUBLE_EQ(NettoAusBrutto(10.70, 7, 2), 10.00);
    const QDate today(2026, 5, 4);
    // The first rate holds while today lies before its date: with tomorrow's date 16 applies, with
    // today's own date already 19. An invalid QDate gives 19 as well.
    EXPECT_EQ(MwStSatzAm(16, today.addDays(1), 19, today), 16);
    EXPECT_EQ(MwStSatzAm(16, today, 19, today), 19);
    EXPECT_EQ(MwStSatzAm(16, QDate(), 19, today), 19);

    struct LotCase {
        const char* name;
        std::vector<LosKandidat> lose;
        double menge;
        std::optional<int> expected;
    };
    // Each candidate is an ID with its free quantity. In the first case both lots cover 2 and ID 2
    // wins although lot 1 has more free, so the ID decides and not the quantity. In the third,
    // 1.9998 is 0.0002 short of 2, which drops lot 2 and leaves lot 1.
    const LotCase lots[] = {
        {"free quantity equal to the order", {{1, 5}, {2, 2}}, 2, 2},
        {"the highest ID of several", {{1, 5}, {2, 9}, {3, 1}}, 2, 2},
        {"short by more than the margin", {{1, 5}, {2, 1.9998}}, 2, 1},
        {"none enough", {{1, 1}}, 2, std::nullopt},
    };
    for (const LotCase& c : lots)
        EXPECT_EQ(WaehleLos(c.lose, c.menge), c.expected) << c.name;

    // 3 created of 5 leaves 2, the first number in the text. With nothing missing the text is
    // empty.
    EXPECT_EQ(FehlendePositionenText(3, 5),
              QStringLiteral("2 von 5 Positionen konnten nicht angelegt werden!"));
    EXPECT_EQ(FehlendePositionenText(5, 5), QString());
    // Spaces, the tab and the control character go, also from the middle of the number, while the
    // hyphen stays.
    EXPECT_EQ(CleanArticleNumber(QStringLiteral(" A 1\t\x01-2 ")), QStringLiteral("A1-2"));
    EXPECT_EQ(PreisFrageText("A-100", "Schraube", 10, 11.9, 12.5),
              QStringLiteral("Preisunterschied bei\rA-100 \"Schraube\"!\rBestellt für: 10,00  "
                             "(11,90 brutto)\rPreis in Artikelverwaltung: 12,50 \rWelchen Preis "
                             "wollen Sie verwenden?"));
}

// A test client with the two import tables and one open order. It counts the saves and collects
// the announcements, so a test can tell what a booking called besides what it wrote.
class ImportDocumentTest : public vx::test::ClientFixture {
protected:
    ImportDocumentTest() : modules(*dm) {
        for (const char16_t* name : {u"ImportAuftraege", u"ImportPositionen"})
            dm->database()->createTable(
                dm->Verzeichnisse().clientFolder(),
                core::schema::Catalogue::instance().byTable(name)->definition(0));
        module = CheckDMImportAuftrag(modules);
        // Fatal gtest assertions cannot be used in a constructor, so a null module just ends the
        // setup and each test begins with ASSERT_TRUE(module).
        if (!module)
            return;
        add(module->TImportAuftraege, {{"Order-ID", 77}});
        module->TImportAuftraege.first();
        mail.auftragImportiert = [this](int mandant, const QString& text) {
            mailed << QString::number(mandant) + QLatin1Char(' ') + text;
        };
    }

    // A document of one position, as the editor's save leaves it.
    ImportedDocument save() {
        // Counted before the first write, so a call whose writes fail is counted too.
        ++saves;
        // The cursors are owned by the fixture and not by this method, so they outlive the call
        // while the booking that called it goes on.
        db::Table& b = core::ownCursor(ownHead, *dm->TBelege);
        db::Table& p = core::ownCursor(ownPos, *dm->TBelegPositionen);
        b.append();
        b.fieldByName("GruppeID").setValue(4);
        b.fieldByName("ID").setValue(401);
        b.fieldByName("ArtID").setValue(4);
        b.fieldByName("AdresseID").setValue(1000);
        b.post();
        p.append();
        p.fieldByName("BelegGruppeID").setValue(4);
        p.fieldByName("BelegID").setValue(401);
        p.fieldByName("ID").setValue(1);
        p.post();
        // Has to agree with the rows posted above: the booking marks the order with this group,
        // number and address.
        return {4, 401, 1000};
    }

    // The documents, their positions and the order's mark.
    QStringList state() {
        // One string per row: the table's name, then the fields parted by spaces. An empty field
        // keeps its place, so an order without AdresseID ends in a space.
        return vx::test::tableRows(*dm, {{dm->TBelege, {"GruppeID", "ID"}},
                                         {dm->TBelegPositionen, {"BelegID", "ID"}},
                                         {&module->TImportAuftraege,
                                          {"Order-ID", "BelegGruppeID", "BelegID", "AdresseID"}}});
    }
    void reset() {
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
        std::unique_ptr<db::Table> own;
        db::Table& o = core::ownCursor(own, module->TImportAuftraege);
        // The order's row stays and just its three mark fields are emptied, which makes order 77
        // open again.
        for (o.first(); !o.eof(); o.next()) {
            o.edit();
            for (const char* f : {"BelegGruppeID", "BelegID", "AdresseID"})
                o.fieldByName(f).clear();
            o.post();
        }
        // The rows were changed through another cursor, so the module's table is reread and put
        // back on the order that the next booking works on.
        module->TImportAuftraege.refresh();
        module->TImportAuftraege.first();
    }

    core::OptionalModules modules;
    TDatenModulImportAuftrag* module = nullptr;
    std::unique_ptr<db::Table> ownHead, ownPos;
    WebShopMail mail;
    QStringList mailed;
    int saves = 0;
};

TEST_F(ImportDocumentTest, TheOrderIsMarkedWithItsSavedDocumentAndAnnounced) {
    ASSERT_TRUE(module);
    const QStringList before = state();
    // A cancelled save choice saves nothing and leaves the order open.
    EXPECT_EQ(FinishImport(
                  *module, [] { return std::nullopt; }, [this] { return save(); }, {}, mail),
              ImportDone::Kept);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(state(), before);

    // Collects what the print callback receives: the choice 2 has to arrive there unchanged and
    // once.
    QList<int> printed;
    EXPECT_EQ(FinishImport(
                  *module, [] { return std::optional<int>(2); }, [this] { return save(); },
                  [&](int choice) { printed << choice; }, mail),
              ImportDone::Done);
    EXPECT_EQ(printed, QList<int>{2});
    EXPECT_EQ(state(), QStringList({"Belege 4 401", "BelegPositionen 401 1",
                                    "ImportAuftraege 77 4 401 1000"}));
    // A single announcement although FinishImport ran twice: the kept order sent none.
    EXPECT_EQ(mailed, QStringList{QString::number(dm->Mandant.ID) + " X"});
    // Without the mail rules nothing is mailed, and nothing fails.
    reset();
    // Order 77 had to be reopened first, otherwise the answer would be Taken. The empty braces are
    // a WebShopMail without a callback.
    EXPECT_EQ(MarkImportDone(*module, [this] { return save(); }, {}), ImportDone::Done);
}

// The delivery lines a document gets: the country's name only abroad.
TEST_F(ImportDocumentTest, ADeliveryAddressGivesItsLines) {
    ASSERT_TRUE(module);
    add(*dm->TAnreden, {{"IDa", "HERR"}, {"Anrede", "Herrn"}});
    db::Table& laender = *dm->TLaender;
    laender.setIndexName(QString());
    // findKey keeps a country that the client already has from being added a second time.
    for (const auto& [ida, name] : {std::pair{"D", "Deutschland"}, std::pair{"A", "Österreich"}}) {
        if (!laender.findKey({QString::fromLatin1(ida)}))
            add(laender, {{"IDa", ida}, {"Bezeichnung", name}});
    }
    // With D as the client's country, an address in A gets its country's name and one in D an
    // empty landText. The code itself is handed over in both cases.
    dm->Mandant.LandIDa = QStringLiteral("D");
    struct Case {
        const char* land;
        const char* landText;
    };
    for (const Case& c : {Case{"A", "Österreich"}, Case{"D", ""}}) {
        SCOPED_TRACE(c.land);
        std::unique_ptr<db::Table> own;
        db::Table& z = core::ownCursor(own, *dm->TZusatzadressen);
        // The record is filled but not posted: LieferZeilenAus reads it while it is being
        // inserted, and the cancel() below drops it, so both cases can use ID 31.
        z.append();
        z.fieldByName("ID").setValue(31);
        z.fieldByName("AnredeIDa").setValue(QStringLiteral("HERR"));
        z.fieldByName("Name1").setValue(QStringLiteral("Müller, Hans"));
        z.fieldByName("Strasse").setValue(QStringLiteral("Hof 2"));
        z.fieldByName("Plz").setValue(QStringLiteral("5020"));
        z.fieldByName("Ort").setValue(QStringLiteral("Salzburg"));
        z.fieldByName("LandIDa").setValue(QString::fromLatin1(c.land));
        const LieferZeilen l = LieferZeilenAus(*dm, z);
        z.cancel();
        // HERR is replaced by its text from TAnreden and the comma in the name goes. Empty lines
        // keep their place instead of closing up, so a line's position tells its meaning.
        EXPECT_EQ(QStringList(std::begin(l.zeilen), std::end(l.zeilen)),
                  QStringList({"Herrn", "Müller Hans", "", "Hof 2", "", "5020 Salzburg"}));
        EXPECT_EQ(l.landIDa, QLatin1String(c.land));
        EXPECT_EQ(l.landText, QString::fromUtf8(c.landText));
        EXPECT_EQ(l.zusatzadressId, 31);
    }
}

TEST_F(ImportDocumentTest, AnOrderTakenMeanwhileGetsNoSecondDocument) {
    ASSERT_TRUE(module);
    {
        // Plays the other workstation: the mark is set through a separate cursor, which is gone
        // again before the booking starts.
        std::unique_ptr<db::Table> own;
        db::Table& o = core::ownCursor(own, module->TImportAuftraege);
        o.first();
        o.edit();
        o.fieldByName("BelegGruppeID").setValue(4);
        o.fieldByName("BelegID").setValue(400);
        o.post();
    }
    dialogs.expect(MessageKind::Error, "Der Auftrag Order-DI 77 wurde bereits importiert!");
    EXPECT_EQ(MarkImportDone(
                  *module, [this] { return save(); }, mail),
              ImportDone::Taken);
    // The mark is checked before the save callback runs. Document 400 of the other workstation
    // stays as it was, with the address still empty.
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(state(), QStringList({"ImportAuftraege 77 4 400 "}));
    EXPECT_TRUE(mailed.isEmpty());
}

TEST_F(ImportDocumentTest, AFailedWriteLeavesNoDocumentAndNoMark) {
    ASSERT_TRUE(module);
    const QStringList before = state();
    vx::test::SchreibFehler fehler(*dm,
                                   {dm->TBelege, dm->TBelegPositionen, &module->TImportAuftraege});
    // With 0 no write fails and the run just counts them: head, position and order mark make 3.
    // The loop then lets each of the three fail in turn.
    fehler.arm(0);
    ASSERT_EQ(MarkImportDone(
                  *module, [this] { return save(); }, mail),
              ImportDone::Done);
    const int writes = fehler.writes();
    ASSERT_EQ(writes, 3);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        // Comes before arm(n), because reset() itself writes to the watched order table.
        reset();
        fehler.arm(n);
        dialogs.expectMatch(
            MessageKind::Error,
            QRegularExpression(
                "Fehler beim Erledigen des WebShop-Auftrages![\\s\\S]Order-ID: 77$"));
        EXPECT_EQ(MarkImportDone(
                      *module, [this] { return save(); }, mail),
                  ImportDone::Failed);
        dialogs.verifyAllUsed();
        // Whichever write failed, the rows written before it have to be gone as well. For n = 3
        // these are a complete head and position.
        EXPECT_EQ(state(), before);
    }
    // The one announcement comes from the counting run; the three failed bookings sent none.
    EXPECT_EQ(mailed.size(), 1);
}

TEST_F(ImportDocumentTest, AKilledTakeOverLeavesTheDocumentWithItsMarkOrNeither) {
    ASSERT_TRUE(module);
    vx::test::ProbeRuns children(QStringLiteral(VX_WEBSHOP_PROBE));
    // Lets a child process take the order over. The number says where it is to be killed, and 0
    // lets it finish.
    const auto run = [&](int n) {
        return children.run({program.path(), QString::number(n), QStringLiteral("take")});
    };
    const QStringList before = state();
    ASSERT_TRUE(run(0)) << qPrintable(children.output());
    const QStringList after = state();
    // The child does not use this fixture's save(), hence document 1 here and not 401.
    ASSERT_EQ(after,
              QStringList({"Belege 4 1", "BelegPositionen 1 1", "ImportAuftraege 77 4 1 1000"}));
    reset();
    // Hands over how to run, read and restore, and the two states allowed after a kill: the
    // untouched order or the finished booking.
    const vx::test::KilledRuns runs{run, [this] { return state(); }, [this] { reset(); }, before,
                                    after};
    // Three rows and the commit.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, children), 4);
}

TEST_F(ImportDocumentTest, OfTwoWorkstationsTakingOverOneOrderOneGetsIt) {
    ASSERT_TRUE(module);
    vx::test::ChildProcesses children;
    const QStringList args{program.path(), QStringLiteral("0"), QStringLiteral("take")};
    // Both are started before either is waited for; finishing the first one beforehand would leave
    // no competition between them.
    vx::test::ChildProcess& a = children.start(QStringLiteral(VX_WEBSHOP_PROBE), args);
    vx::test::ChildProcess& b = children.start(QStringLiteral(VX_WEBSHOP_PROBE), args);
    a.finish();
    b.finish();
    const QList<int> codes{a.exitCode(), b.exitCode()};
    // One took it; the other found it taken or held by the first.
    EXPECT_EQ(codes.count(0), 1) << codes[0] << " " << codes[1];
    // Whichever process wins, there is one document, and the order's mark points to it.
    EXPECT_EQ(state(),
              QStringList({"Belege 4 1", "BelegPositionen 1 1", "ImportAuftraege 77 4 1 1000"}));
}

}  // namespace
}  // namespace vx::shipping::webshop::test
