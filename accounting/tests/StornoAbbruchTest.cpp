// A credit note's booking with its offset, and the cancellations of an invoice, a credit note, a
// payable and a supplier credit, each in a second process killed at each write and once inside each
// commit: after the next start the items, payments, allocations and documents are as before or as
// after each step, never in between.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>

#include <tuple>

// Named apart from the other tests of the batch it is compiled with.
namespace storno_abbruch_test {
namespace {

using vx::test::addPlain;

class StornoAbbruchTest : public vx::test::ClientFixture {
protected:
    StornoAbbruchTest() {
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}, {"DebitorenKonto", 10001}});
    }

    QStringList stand() {
        return vx::test::tableRows(
            *dm, {{dm->TOffenePosten,
                   {"ID", "Status", "MahnStatus", "BisherBezahlt", "BisherBezahltSkonto"}},
                  // Without the numbers a new payment draws anew in each run.
                  {dm->TZahlungen, {"ZahlungsArtIDa", "Betrag", "BetragFrei"}},
                  {dm->TZahlungBuchungen, {"OffenePostenID", "Betrag", "FiBuExport"}},
                  {dm->TBelege, {"GruppeID", "ID", "Status"}}});
    }
    // Puts every table back to the rows of `zeilen` (as addPlain writes them).
    void leeren() {
        vx::test::deleteAllRows(
            *dm, {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen, dm->TBelege});
        vx::test::deleteAllRows(*dm, *dm->TBelege, QStringLiteral("BuchungsJournal"));
    }
    bool lauf(int n, const QString& was, int id) {
        return kinder.run({program.path(), QString::number(n), was, QString::number(id)});
    }

    vx::test::ProbeRuns kinder{QStringLiteral(VX_STORNO_PROBE)};
};

// The invoice 4711 of 119.00 booked with its receivable (60.00 paid, see below), the credit note
// 300 of 119.00 made from it not booked yet; a payable 900 paid by payment 700 (98.00 and 2.00
// discount); a supplier credit 901 with its credit payment 701 offset by 30.00 against payable 902.
void daten(TDatenModul& dm) {
    addPlain(*dm.TBelege, {{"GruppeID", 4},
                           {"ID", 4711},
                           {"ArtID", 4},
                           {"Status", 8},
                           {"AdresseID", 1001},
                           {"DebKredKonto", 10001},
                           {"WaehrungIDa", QStringLiteral("EUR")},
                           {"BetragBrutto", 119.0}});
    addPlain(*dm.TBelege, {{"GruppeID", 8},
                           {"ID", 300},
                           {"ArtID", 8},
                           {"Status", 2},
                           {"AdresseID", 1001},
                           {"Matchcode", QStringLiteral("MUSTER")},
                           {"DebKredKonto", 10001},
                           {"Belegdatum", QDate(2025, 1, 15)},
                           {"WaehrungIDa", QStringLiteral("EUR")},
                           {"BetragBrutto", 119.0},
                           {"UebernommenAusArtID", 4},
                           {"UebernommenAusID", 4711}});
    const auto posten = [&dm](int id, const char* art, const char* status, int beleg, double betrag,
                              double bezahlt, double skonto, bool gutschrift) {
        addPlain(*dm.TOffenePosten, {{"ID", id},
                                     {"OPArt", QString::fromLatin1(art)},
                                     {"Status", QString::fromLatin1(status)},
                                     {"MahnStatus", QString::fromLatin1(status)},
                                     {"AdresseID", 1001},
                                     {"BelegID", beleg},
                                     {"WaehrungIDa", QStringLiteral("EUR")},
                                     {"Gutschrift", gutschrift},
                                     {"Betrag", betrag},
                                     {"BisherBezahlt", bezahlt},
                                     {"BisherBezahltSkonto", skonto}});
    };
    posten(77, "O", "O", 4711, 119.0, 60.0, 0.0, false);
    posten(900, "V", "E", 0, 100.0, 98.0, 2.0, false);
    posten(901, "V", "G", 0, 50.0, 0.0, 0.0, true);
    posten(902, "V", "O", 0, 100.0, 30.0, 0.0, false);
    const auto zahlung = [&dm](int id, const char* art, int beleg, double betrag, double frei) {
        addPlain(*dm.TZahlungen, {{"ID", id},
                                  {"OPArt", QStringLiteral("V")},
                                  {"AdresseID", 1001},
                                  {"BelegID", beleg ? QVariant(beleg) : QVariant()},
                                  {"ZahlungsArtIDa", QString::fromLatin1(art)},
                                  {"Betrag", betrag},
                                  {"BetragFrei", frei}});
    };
    zahlung(700, "UEB", 0, 100.0, 0.0);
    zahlung(701, "GS", 901, 50.0, 20.0);
    addPlain(
        *dm.TZahlungBuchungen,
        {{"ZahlungID", 700}, {"OffenePostenID", 900}, {"Betrag", 98.0}, {"BetragSkonto", 2.0}});
    addPlain(*dm.TZahlungBuchungen,
             {{"ZahlungID", 701}, {"OffenePostenID", 902}, {"Betrag", 30.0}});
    // The invoice's receivable paid with 40.00 of a transfer of 50.00 and with the whole credit
    // of the booked credit note 301 of 20.00.
    addPlain(*dm.TBelege, {{"GruppeID", 8},
                           {"ID", 301},
                           {"ArtID", 8},
                           {"Status", 8},
                           {"AdresseID", 1001},
                           {"DebKredKonto", 10001},
                           {"Belegdatum", QDate(2025, 1, 16)},
                           {"WaehrungIDa", QStringLiteral("EUR")},
                           {"BetragBrutto", 20.0}});
    for (const auto& [id, art, beleg, betrag, frei, verrechnet] :
         {std::tuple{702, "UEB", QVariant(), 50.0, 10.0, 40.0},
          std::tuple{703, "GS", QVariant(301), 20.0, 0.0, 20.0}}) {
        addPlain(*dm.TZahlungen, {{"ID", id},
                                  {"OPArt", QStringLiteral("O")},
                                  {"AdresseID", 1001},
                                  {"BelegID", beleg},
                                  {"ZahlungsArtIDa", QString::fromLatin1(art)},
                                  {"Betrag", betrag},
                                  {"BetragFrei", frei}});
        addPlain(*dm.TZahlungBuchungen,
                 {{"ZahlungID", id}, {"OffenePostenID", 77}, {"Betrag", verrechnet}});
    }
}

TEST_F(StornoAbbruchTest, AKilledCreditOrCancelLeavesEachStepWholeOrNotAtAll) {
    struct Case {
        const char* was;
        int id;
        int schritte;        // the states a run may leave: before and after each committed step
        const char* danach;  // a row the run leaves
    };
    int kills = 0;
    for (const Case& c : {Case{"gutschrift", 300, 2, "ZahlungBuchungen 77 59 0"},
                          Case{"rechnung", 4711, 1, "Zahlungen GS 20 20"},
                          Case{"gutschriftstorno", 301, 1, "OffenePosten 77 O O 40 0"},
                          Case{"eingang", 900, 1, "OffenePosten 900 S S 0 0"},
                          Case{"verbindlichkeit", 901, 1, "OffenePosten 902 O O 0 0"}}) {
        SCOPED_TRACE(c.was);
        leeren();
        daten(*dm);
        const QStringList vorher = stand();
        ASSERT_TRUE(lauf(0, QString::fromLatin1(c.was), c.id)) << qPrintable(kinder.output());
        openClient(1);
        const QStringList nachher = stand();
        ASSERT_NE(nachher, vorher) << qPrintable(kinder.output());
        ASSERT_TRUE(nachher.contains(QString::fromLatin1(c.danach)))
            << qPrintable(nachher.join('\n'));
        // The credit note's own step without its offset: the credit booked, nothing offset.
        QStringList zwischen;
        if (c.schritte == 2) {
            zwischen = vorher;
            zwischen.replace(zwischen.indexOf(QStringLiteral("Belege 8 300 2")),
                             QStringLiteral("Belege 8 300 8"));
            zwischen << QStringLiteral("Zahlungen GS 119 119");
            zwischen.sort();
        }
        kills += vx::test::eachWriteKilled(60, [&](int n, bool& durch) {
            leeren();
            daten(*dm);
            durch = lauf(n, QString::fromLatin1(c.was), c.id);
            openClient(1);
            const QStringList jetzt = stand();
            if (durch) {
                EXPECT_EQ(jetzt, nachher) << n;
                return;
            }
            QStringList sortiert = jetzt;
            sortiert.sort();
            EXPECT_TRUE(jetzt == vorher || jetzt == nachher ||
                        (!zwischen.isEmpty() && sortiert == zwischen))
                << "killed at " << n << ":\n"
                << qPrintable(jetzt.join('\n')) << qPrintable(kinder.output());
        });
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(kills, 25);
}

}  // namespace
}  // namespace storno_abbruch_test
