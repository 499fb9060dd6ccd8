/*
 * Checks the jobs that print bags, labels and lists by recording each print as a line of text
 * instead of printing it. BagPrints stands in for both printing interfaces the jobs are registered
 * with and reads the form and position cursors at the moment of the print, so a line also proves
 * where the job had put them. The fixture supplies the forms, the bag entries, the positions and
 * the client's settings; lauf clears the record, runs one job and returns the lines.
 */
#include "batch/jobs/PrintingJobs.h"
#include "batch/jobs/tests/JobsFixture.h"
#include "documents/commands/DruckLaeufe.h"

#include <QRegularExpression>

namespace vx::batch::test {
namespace {

using vx::test::addPlain;

// Records each print as "slot:form[/position]"; print number `fehlschlag` (1-based) fails.
struct BagPrints final : documents::FormularDruck {
    explicit BagPrints(TDatenModul& dm) : dm(dm) {}
    int AusgabeKanal() const override { return 0; }
    bool PrintCurrentForm(int slot, int modus) override {
        QString line = QString::number(slot) + QLatin1Char(':') +
                       dm.TFormulare->fieldByName(QStringLiteral("IDa")).asString();
        // Only the single bag's form adds the current position, so "3:TASE/1" is the single bag of
        // position 1 on slot 3.
        if (line.endsWith(u"TASE"))
            line += QLatin1Char('/') +
                    dm.TBelegPositionen->fieldByName(QStringLiteral("ID")).asString();
        if (modus)
            line += QStringLiteral(" m") + QString::number(modus);
        prints << line;
        if (bar)
            maximum = bar();
        // The line is appended before this comparison, so the size is at least 1 and a
        // `fehlschlag` of 0 never fails a print.
        return prints.size() != fehlschlag;
    }
    bool GetAlternativFormular(const QString&, int slot) override {
        return PrintCurrentForm(slot, 0);
    }
    bool IsDruckPositionActive(db::Table& e) override {
        return !e.fieldByName(QStringLiteral("Inaktiv")).asBoolean();
    }
    // The number is the entry's place counted from 0: with {1} the second entry, on slot 4, is
    // ticked.
    bool EintragAngehakt(int nummer) override { return angehakt.contains(nummer); }

    TDatenModul& dm;
    QStringList prints;
    QList<int> angehakt;
    int fehlschlag = 0;
    // The runner's maximum while it prints.
    std::function<int()> bar;
    int maximum = 0;
};

// A document with positions 1, 2 (a set element of 1) and 3 and the bag definition "DT" with
// its entries on slots 3, 4 (inactive) and 5.
class PrintingJobs : public JobsFixture {
protected:
    PrintingJobs() : druck(*dm) {
        EXPECT_TRUE(registerPrintingJobs(registry, *dm,
                                         {[this] { return &druck; }, [this] { return &druck; }}));
        addPlain(*dm->TFormulare, {{"IDa", "TAS"}, {"MandantID", 0}});
        addPlain(*dm->TFormulare, {{"IDa", "TASE"}, {"MandantID", 0}});
        addPlain(*dm->TFormulare, {{"IDa", "LISTE"}, {"MandantID", 0}});
        dm->TFormulare->refresh();
        addPlain(*dm->TDruck, {{"IDa", "DT"}});
        dm->TDruck->refresh();
        EXPECT_TRUE(dm->TDruck->locate("IDa", {QStringLiteral("DT")}));
        int position = 0;
        for (const auto& [slot, inaktiv] : {std::pair{3, false}, {4, true}, {5, false}})
            addPlain(*dm->TDruckPositionen, {{"DruckIDa", "DT"},
                                             {"Position", ++position},
                                             {"Drucker", slot},
                                             {"Inaktiv", inaktiv}});
        for (const auto& [id, id2] : {std::pair{1, 0}, {2, 1}, {3, 0}})
            addPlain(*dm->TBelegPositionen,
                     {{"BelegGruppeID", 2}, {"BelegID", 7}, {"ID", id}, {"ID2", id2}});
        dm->TBelegPositionen->refresh();
        mandant("TAS", "TASE");
        druck.bar = [this] { return runner->Maximum(); };
    }
    // The registered callbacks return the address of `druck`, while the registry sits in the base
    // class and outlives it. The jobs are therefore taken out here, while `druck` still exists.
    ~PrintingJobs() override { removePrintingJobs(registry); }

    // Sets the client's forms for the total and the single bag, and 6 as its list printer. The
    // refresh lets the module's own cursor see the change, which was written past it.
    void mandant(const char* gesamt, const char* einzeln) {
        ASSERT_TRUE(vx::test::changePlain(
            *dm->TMandanten, "ID", dm->Mandant.ID,
            {{"FormularAT", gesamt}, {"FormularATE", einzeln}, {"ListenDrucker", 6}}));
        dm->TMandanten->refresh();
    }
    QStringList lauf(int code) {
        druck.prints.clear();
        run(code);
        return druck.prints;
    }

    BagPrints druck;
};

TEST_F(PrintingJobs, BagsPrintPerActiveEntryTheTotalBagAndOneSingleBagPerTopPosition) {
    // The entry on slot 4 is inactive and position 2 belongs to position 1, so neither shows up in
    // a line. For all bags the order is entry by entry: slot 3 prints its total bag and then its
    // single bags before slot 5 begins.
    const struct {
        int code;
        QStringList prints;
    } cases[] = {
        {kAktionGesamtTasche, {"3:TAS", "5:TAS"}},
        {kAktionEinzelTaschen, {"3:TASE/1", "3:TASE/3", "5:TASE/1", "5:TASE/3"}},
        {kAktionAlleTaschen, {"3:TAS", "3:TASE/1", "3:TASE/3", "5:TAS", "5:TASE/1", "5:TASE/3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(lauf(c.code), c.prints);
        EXPECT_TRUE(state().JobOk);
        // Three although only two entries print, since the inactive one is counted as well.
        EXPECT_EQ(state().Counter1, 3) << "every entry counted";
        EXPECT_EQ(druck.maximum, 3);
    }
    // The form cursor and the positions stand where they stood.
    EXPECT_EQ(dm->TDruckPositionen->recordCount(), 3);
}

TEST_F(PrintingJobs, TheDialogsTicksChooseTheEntriesByTheirPlace) {
    druck.angehakt = {1};
    ASSERT_TRUE(runner->SetAktion(kAktionGesamtTasche));
    // Has to be set after SetAktion and before Execute, so this test cannot use lauf.
    state().UseCheckList = true;
    druck.prints.clear();
    runner->Execute();
    // The inactive second entry prints because it was ticked; the others were not.
    EXPECT_EQ(druck.prints, QStringList{"4:TAS"});
}

TEST_F(PrintingJobs, AMissingBagFormIsReportedOnceAndPrintsNothingMore) {
    mandant("FEHLT", "TASE");
    dialogs.expect(ui::MessageKind::Error,
                   QStringLiteral("Formular \"FEHLT\" für Gesamttasche nicht gefunden!"));
    // Two entries are active, yet a single message is expected: the run ends at the first missing
    // form.
    EXPECT_EQ(lauf(kAktionAlleTaschen), QStringList{});
    EXPECT_FALSE(state().JobOk);
    dialogs.verifyAllUsed();

    mandant("TAS", "WEG");
    dialogs.expect(ui::MessageKind::Error,
                   QStringLiteral("Formular \"WEG\" für Einzeltasche nicht gefunden!"));
    // The total bag on slot 3 is out before the single bag's form is looked for, and slot 5 is no
    // longer reached.
    EXPECT_EQ(lauf(kAktionAlleTaschen), QStringList{"3:TAS"});
    EXPECT_FALSE(state().JobOk);
    dialogs.verifyAllUsed();
    // The total bag alone does not need the single bag's form.
    EXPECT_EQ(lauf(kAktionGesamtTasche), (QStringList{"3:TAS", "5:TAS"}));
}

TEST_F(PrintingJobs, AFailedPrintEndsTheBagRun) {
    druck.fehlschlag = 2;
    // The second print fails, so neither position 3 nor slot 5 follows it.
    EXPECT_EQ(lauf(kAktionAlleTaschen), (QStringList{"3:TAS", "3:TASE/1"}));
    EXPECT_FALSE(state().JobOk);
}

TEST_F(PrintingJobs, SinglePrintsUseTheirSlotAndKeepTheirResult) {
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("LISTE")}));
    // `slot` is what the caller asks for and `print` what has to come out. The label and the list
    // printer override the caller's 2, with 0 and with the client's 6; the other two jobs keep the
    // slot given.
    const struct {
        int code, slot;
        QString print;
    } cases[] = {
        {kAktionEtikett, 2, "0:LISTE m1"},     // a label: slot 0 in label mode
        {kAktionListenDrucker, 2, "6:LISTE"},  // the client's list printer
        {kAktionServiceAbrechnung, 2, "2:LISTE"},
        {kAktionKalenderDruck, 7, "7:LISTE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each job runs once with a print that succeeds and once with its first print failing.
        for (int fehlschlag : {0, 1}) {
            druck.fehlschlag = fehlschlag;
            druck.prints.clear();
            ASSERT_TRUE(runner->SetAktion(qint16(c.code)));
            state().PrinterSlot = qint16(c.slot);
            runner->Execute();
            EXPECT_EQ(druck.prints, QStringList{c.print});
            // A print that did not come out is a failed run, not a finished one.
            EXPECT_EQ(state().JobOk, fehlschlag == 0);
            EXPECT_EQ(state().Counter1, 1);
        }
    }
}

}  // namespace
}  // namespace vx::batch::test
