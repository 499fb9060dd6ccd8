/*
 * Runs the two match code jobs on a small set of documents, positions, document addresses and open
 * items and compares the stored codes, the headlines and the counters. The fixture makes the
 * renamed address the current record, since that is where the job takes the new code from. A write
 * failure set for the positions table shows where a broken run stops and what it leaves behind.
 * KopfLauf stands in for the job runner and records the headlines.
 */
#include "stock/maintenance/MatchcodeBelege.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Keeps the headlines a job sets.
class KopfLauf : public vx::test::AbbruchLauf {
public:
    // The base class still gets the headline, so its own handling stays in force.
    void SetHeadline(const QString& t) override {
        koepfe << t;
        AbbruchLauf::SetHeadline(t);
    }
    QStringList koepfe;
};

// Address 5000 now called "NEU"; documents 1 and 3 still carry "ALT" with two positions each,
// document 2 already "NEU"; document 9 belongs to another address.
class MatchcodeBelegeTest : public vx::test::ClientFixture {
protected:
    // Every table gets records that must change and records that must not. With this data a full
    // run changes two documents, one document address and two open items, the numbers expected of
    // the three counters.
    MatchcodeBelegeTest() : ClientFixture(vx::test::ClientStage::LoggedIn) {
        add(*dm->TAdressen, {{"ID", 5000}, {"MatchCode", "NEU"}});
        for (const auto& [id, adresse, mc] :
             {std::tuple{1, 5000, "ALT"}, std::tuple{2, 5000, "NEU"}, std::tuple{3, 5000, "ALT"},
              std::tuple{9, 6000, "ALT"}}) {
            add(*dm->TBelege, {{"GruppeID", 4},
                               {"ID", id},
                               {"ArtID", 4},
                               {"AdresseID", adresse},
                               {"Typ", 1},
                               {"Belegdatum", QDate(2026, 4, 1)},
                               {"MatchCode", mc}});
            for (int pos = 1; pos <= 2; ++pos)
                add(*dm->TBelegPositionen,
                    {{"BelegGruppeID", 4}, {"BelegID", id}, {"ID", pos}, {"MatchCode", mc}});
        }
        // Only the address of document 1 is outdated; the one of document 2 already has the new
        // code and must not be counted.
        add(*dm->TBelegAdressen,
            {{"BelegGruppeID", 4}, {"BelegID", 1}, {"AdresseID", 5000}, {"Matchcode", "ALT"}});
        add(*dm->TBelegAdressen,
            {{"BelegGruppeID", 4}, {"BelegID", 2}, {"AdresseID", 5000}, {"Matchcode", "NEU"}});
        // One outdated item of each kind, O and V, shows that both letters are handled; item 3 is
        // already up to date.
        for (const auto& [id, art, mc] :
             {std::tuple{1, "O", "ALT"}, std::tuple{2, "V", "ALT"}, std::tuple{3, "O", "NEU"}})
            add(*dm->TOffenePosten,
                {{"ID", id}, {"OPArt", art}, {"AdresseID", 5000}, {"MatchCode", mc}});
        dm->TAdressen->refresh();
        // The job works on the current address, so the table must stand on 5000 before a test
        // calls Anpassen.
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {5000}));
    }

    // "group-number:code" of the documents and "number.position:code" of their positions.
    QStringList belege() {
        QStringList r;
        for (const auto* t : {dm->TBelege, dm->TBelegPositionen}) {
            // A cursor of its own reads the stored records, whatever range or position the job
            // left on the shared tables.
            vx::db::Table c(*dm->database());
            c.setFolder(t->folder());
            c.setTableName(t->tableName());
            c.open();
            const bool pos = t == dm->TBelegPositionen;
            for (c.first(); !c.eof(); c.next())
                r << c.fieldByName(pos ? QStringLiteral("BelegID") : QStringLiteral("ID"))
                             .asString() +
                         (pos ? u'.' + c.fieldByName(QStringLiteral("ID")).asString() : QString()) +
                         u':' + c.fieldByName(QStringLiteral("MatchCode")).asString();
        }
        return r;
    }

    vx::stock::MatchcodeBelege job{*dm};
};

TEST_F(MatchcodeBelegeTest, CarriesTheMatchCodeIntoEveryTableInFourSteps) {
    KopfLauf lauf;
    job.Anpassen(lauf);
    EXPECT_TRUE(lauf.state().JobOk);
    // Two fixed steps plus one for each letter of kOPArten make four, and the letter ends the
    // headline.
    EXPECT_EQ(lauf.koepfe,
              (QStringList{"Schritt 1/4: Matchcode auf Belegen anpassen ...",
                           "Schritt 2/4: Matchcode auf Beleg-Zusatzadressen anpassen ...",
                           "Schritt 3/4: Matchcode in Offene Posten/Verbindlichkeiten O",
                           "Schritt 4/4: Matchcode in Offene Posten/Verbindlichkeiten V"}));
    EXPECT_EQ(lauf.state().Counter1, 2);
    EXPECT_EQ(lauf.state().Counter2, 1);
    EXPECT_EQ(lauf.state().Counter3, 2);
    // Document 9 has the same old code but belongs to address 6000, so it and its positions must
    // keep it.
    EXPECT_EQ(belege(),
              (QStringList{"1:NEU", "2:NEU", "3:NEU", "9:ALT", "1.1:NEU", "1.2:NEU", "2.1:NEU",
                           "2.2:NEU", "3.1:NEU", "3.2:NEU", "9.1:ALT", "9.2:ALT"}));
    EXPECT_EQ(dm->TBelegAdressen->lookup(QStringLiteral("BelegGruppeID;BelegID"), {4, 1},
                                         QStringLiteral("Matchcode")),
              QVariantList{QStringLiteral("NEU")});
    for (const int id : {1, 2})
        EXPECT_EQ(
            dm->TOffenePosten->lookup(QStringLiteral("ID"), {id}, QStringLiteral("MatchCode")),
            QVariantList{QStringLiteral("NEU")});
}

// A failed position save leaves its document and positions as they were and stops the run;
// documents saved before (the newest first) keep the new code, and a later run changes the rest.
TEST_F(MatchcodeBelegeTest, AFailedPositionSaveLeavesItsDocumentAsItWas) {
    vx::test::SchreibFehler fehler(*dm, QStringList{QStringLiteral("BelegPositionen")});
    const QStringList vorher = belege();
    struct Fall {
        int n;
        QStringList stand;
        qint32 belege;
    };
    // The number says which position save fails. Document 3 comes first with two positions:
    // failing at the second undoes all of document 3, so nothing has changed. Failing at the third
    // hits the first position of document 1, when document 3 is already saved, so one document
    // counts as changed.
    const Fall faelle[] = {
        {2, vorher, 0},
        {3,
         {"1:ALT", "2:NEU", "3:NEU", "9:ALT", "1.1:ALT", "1.2:ALT", "2.1:NEU", "2.2:NEU", "3.1:NEU",
          "3.2:NEU", "9.1:ALT", "9.2:ALT"},
         1},
    };
    // The cases share the data and depend on their order: the first leaves everything as it was,
    // so the second starts from the same state. Each gets a new run object, so its counters and
    // headlines start afresh.
    for (const Fall& f : faelle) {
        fehler.arm(f.n);
        // The pattern accepts any text that is not empty; what matters is that an error is shown.
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        KopfLauf lauf;
        job.Anpassen(lauf);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired()) << f.n;
        EXPECT_FALSE(lauf.state().JobOk) << f.n;
        EXPECT_EQ(lauf.state().Counter1, f.belege) << f.n;
        // A single headline proves that the run stopped in the first step and did not go on to the
        // addresses or open items.
        EXPECT_EQ(lauf.koepfe.size(), 1) << f.n;
        EXPECT_EQ(belege(), f.stand) << f.n;
    }
    // Switches the failure off. Only document 1 is left to change, hence a count of one.
    fehler.arm(0);
    KopfLauf lauf;
    job.Anpassen(lauf);
    EXPECT_TRUE(lauf.state().JobOk);
    EXPECT_EQ(lauf.state().Counter1, 1);
    EXPECT_EQ(belege().filter(QStringLiteral("ALT")), (QStringList{"9:ALT", "9.1:ALT", "9.2:ALT"}));
}

TEST_F(MatchcodeBelegeTest, TheWebShopExportOnlyNamesItsSteps) {
    KopfLauf lauf;
    const QStringList vorher = belege();
    vx::stock::MatchcodeBelege::WebShopExport(lauf);
    EXPECT_EQ(lauf.koepfe, (QStringList{"Schritt 1/2: WebShop-Export Artikel",
                                        "Schritt 2/2: WebShop-Export Warengruppen"}));
    // Compares the codes in documents and positions only.
    EXPECT_EQ(belege(), vorher);
}

}  // namespace
