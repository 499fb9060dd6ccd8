/*
 * Runs the number gap check on invoices (group 4) and credit notes (group 5) and compares the log
 * line by line. The helpers write just the fields the check reads, and laufen() starts the job for
 * a year and returns its log. Both numbering modes are covered, along with the edges of the
 * business year, traces of missing numbers and a copy source that is already taken.
 */
#include "stock/maintenance/RechnungsNummern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/UtilityRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>

namespace {

using vx::test::AbbruchLauf;
using vx::ui::MessageKind;

class RechnungsNummernTest : public vx::test::ClientFixture {
protected:
    RechnungsNummernTest() : ClientFixture(vx::test::ClientStage::LoggedIn) {}

    void beleg(int gruppe, int id, const QDate& datum = QDate(2015, 6, 1)) {
        add(*dm->TBelege,
            {{"GruppeID", gruppe}, {"ID", id}, {"ArtID", gruppe}, {"Belegdatum", datum}});
    }
    void rechnungen(std::initializer_list<int> ids) {
        for (const int id : ids)
            beleg(4, id);
    }
    // A failed ASSERT only leaves this helper; the test that called it goes on.
    void mandantSetzen(const char* feld, const QVariant& wert) {
        vx::db::Table& m = *dm->TMandanten;
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName(QString::fromLatin1(feld)).setValue(wert);
        m.post();
    }
    // The start date lies long before the tested year, so the entry is in force on its first day.
    void gemeinsameNummern() {
        add(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                   {"Code", 2},
                                   {"AbDatum", QDate(2000, 1, 1)},
                                   {"GutschriftWieRechnung", 1}});
    }

    // The log belongs to the fixture's one run object and is not emptied here, so a second call in
    // a test would return the lines of both runs.
    QStringList laufen(int jahr = 2015) {
        lauf.state().JobYear = qint16(jahr);
        job.Pruefen(lauf);
        return lauf.zeilen;
    }

    vx::stock::RechnungsNummern job{*dm};
    AbbruchLauf lauf;
};

TEST_F(RechnungsNummernTest, SeparateNumberingListsTheGapAsOneRun) {
    rechnungen({100, 101, 104});
    EXPECT_EQ(laufen(), (QStringList{"Rechnungsnummern von 100 bis 104",
                                     "fehlende Rechnungsnummern:", "102 - 103"}));
    // Two numbers are missing, but they form one gap.
    EXPECT_EQ(lauf.state().Counter1, 1);
    EXPECT_TRUE(lauf.state().ConfirmAbort);
}

// A number with traces stands on a line of its own, ending the run before it.
TEST_F(RechnungsNummernTest, TracesOfAMissingNumberAreCounted) {
    rechnungen({100, 103, 106});
    // The status "O" puts this item under OP-O. The three positions below belong to number 104 and
    // must appear as one sum, not as three lines.
    add(*dm->TOffenePosten, {{"OPArt", "O"}, {"BelegID", 101}, {"Status", "O"}});
    for (int i = 1; i <= 3; ++i)
        add(*dm->TBelegPositionen, {{"BelegGruppeID", 4}, {"BelegID", 104}, {"ID", i}});
    EXPECT_EQ(laufen(), (QStringList{"Rechnungsnummern von 100 bis 106",
                                     "fehlende Rechnungsnummern:", "101, OP-O: 1", "102",
                                     "104, BP: 3", "105"}));
    // 101 to 102 and 104 to 105 are two gaps; the lines within them do not add to the count.
    EXPECT_EQ(lauf.state().Counter1, 2);
}

TEST_F(RechnungsNummernTest, SharedNumberingCountsCreditNotesAsTaken) {
    gemeinsameNummern();
    // The credit note fills 101, so only 102 is left between the invoices.
    rechnungen({100, 103});
    beleg(5, 101);
    EXPECT_EQ(laufen(), (QStringList{"Belegnummern von 100 bis 103",
                                     "fehlende Rechnungs-/Gutschriftnummern:", "102"}));
}

TEST_F(RechnungsNummernTest, SharedNumberingStopsWhenTheCopySourceIsInUse) {
    gemeinsameNummern();
    rechnungen({100, 103});
    // Occupies the copy view before the job runs, so the job's own reservation fails.
    ASSERT_TRUE(dm->belegCopyView()->InitBelegCopy(*dm->TBelegeLink));
    // The reservation reports first, then the check adds its own message.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datenquelle für Belegkopie bereits in Verwendung!"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datenquelle für die Prüfung der Gutschriften konnte nicht "
                                  "geöffnet werden"));
    // The check gives up before it writes the range line, so the log stays empty.
    EXPECT_TRUE(laufen().isEmpty());
    dialogs.verifyAllUsed();
    EXPECT_FALSE(lauf.state().JobOk);
    dm->belegCopyView()->DoneBelegCopy();
}

TEST_F(RechnungsNummernTest, TheBusinessYearStartsInItsMonth) {
    mandantSetzen("WirtschaftsJahrMonat", 4);
    // 90 and 110 lie one day outside the year at either end. If one of them were let in, the range
    // line would start at 90 or end at 110.
    beleg(4, 90, QDate(2015, 3, 31));
    beleg(4, 100, QDate(2015, 4, 1));
    beleg(4, 102, QDate(2016, 3, 31));
    beleg(4, 110, QDate(2016, 4, 1));
    EXPECT_EQ(laufen(), (QStringList{"Rechnungsnummern von 100 bis 102",
                                     "fehlende Rechnungsnummern:", "101"}));
}

TEST_F(RechnungsNummernTest, NoDocumentsInTheYearWriteNothing) {
    // The last day of the previous year is too early whatever month the business year starts in.
    beleg(4, 100, QDate(2014, 12, 31));
    EXPECT_TRUE(laufen().isEmpty());
    EXPECT_EQ(lauf.state().Counter1, 0);
}

TEST_F(RechnungsNummernTest, CreditNotesGetTheirOwnStep) {
    rechnungen({100, 102});
    beleg(5, 7);
    beleg(5, 9);
    // The range line of the credit notes is written before their walk, so the empty line and the
    // heading follow it.
    EXPECT_EQ(
        laufen(),
        (QStringList{"Rechnungsnummern von 100 bis 102", "fehlende Rechnungsnummern:", "101",
                     "Gutschriftnummern von 7 bis 9", "", "fehlende Gutschriftnummern:", "8"}));
}

}  // namespace
