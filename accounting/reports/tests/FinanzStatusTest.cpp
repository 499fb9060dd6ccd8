// The financial status as job 157 writes its table, and the options it reads.
#include "accounting/reports/FinanzReportJobs.h"
#include "accounting/reports/FinanzStatusOptionen.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/IniFile.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QStringList>

namespace finanz_status_test {
namespace {

using vx::test::addPlain;
namespace r = vx::accounting::reports;

// The headlines, and the table as it stands when the job says it is done.
struct Headlines : vx::batch::RunnerDisplay {
    // Collects the headlines in their order, copies the table at the closing one and can abort the
    // job from within the run.
    void headlineChanged(const QString& text) override {
        if (!text.isEmpty())
            gezeigt << text;
        if (text == u"Finanz-Status (fertig)")
            zeilen = runner->listRows();
        // The check for an empty text is needed because every string starts with the empty one;
        // without it each run would be aborted at its first headline.
        if (!abbruchBei.isEmpty() && text.startsWith(abbruchBei))
            runner->state().JobOk = false;
    }
    QString abbruchBei;  // the job is aborted when a headline begins so
    QStringList gezeigt;
    QList<QStringList> zeilen;
    vx::batch::BatchRunner* runner = nullptr;
};

// Holds the job, its runner and the display, with helpers that write single records and run the
// report. The date is 31 May 2012 unless a test moves the clock.
class FinanzStatusTest : public vx::test::ClientFixture {
protected:
    FinanzStatusTest() : clock(QDate(2012, 5, 31)), jobs(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        hooks.employeeExists = [](int) { return true; };
        // The runner is built from registry and hooks, then made known to the display, and only
        // then is the display attached, since a headline reads the runner.
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        anzeige.runner = runner.get();
        runner->setDisplay(&anzeige);
        EXPECT_TRUE(jobs.registerJobs(registry));
    }
    // Detaches the display and removes the jobs before the members they refer to are destroyed.
    ~FinanzStatusTest() override {
        runner->setDisplay(nullptr);
        r::FinanzReportJobs::removeJobs(registry);
    }

    // Only the sections named on, the VAT lines and credits off unless a test wants them.
    static r::FinanzStatusOptionen nur(bool op, bool v, bool auftrag, bool leistung, bool vertrag) {
        // The limits keep their defaults, among them 14 days for receivables, 2 for payables and
        // 95 percent for orders; a test that depends on others sets them itself.
        r::FinanzStatusOptionen o;
        o.OP = op;
        o.V = v;
        o.Auftrag = auftrag;
        o.Leistung = leistung;
        o.Vertrag = vertrag;
        o.UStVA = false;
        o.Guthaben = false;
        return o;
    }

    // Adds one open receivable with the document date 1 March 2012, which decides whether its VAT
    // lies after the month chosen in the options. netto1 is 1 by default so that the VAT split
    // counts as present; 0 makes the job look for it in the invoice belegId.
    void forderung(int id, double betrag, const QDate& faellig, int bankeinzug = 0, double mwst = 0,
                   double bezahlt = 0, double gebuehren = 0, int belegId = 0, double netto1 = 1) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("O")},
                                      {"Status", QStringLiteral("O")},
                                      {"Jahr", 2012},
                                      {"LfdNr", id},
                                      {"AdresseID", 1001},
                                      {"BelegID", belegId},
                                      {"BelegDatum", QDate(2012, 3, 1)},
                                      {"Betrag", betrag},
                                      {"Gebuehren", gebuehren},
                                      {"BisherBezahlt", bezahlt},
                                      {"Bankeinzug", bankeinzug},
                                      {"NaechsteFaelligkeit", faellig},
                                      {"Netto1", netto1},
                                      {"MwSt1", mwst}});
    }
    // Adds one document. ausArt and ausId point to the order it was made from, which is how an
    // invoice or credit note counts towards that order; 0 leaves it unlinked.
    void beleg(int gruppe, int id, double netto, int status = 8, int statusGruppe = 3,
               int ausArt = 0, int ausId = 0, const QDate& datum = QDate(2012, 5, 2)) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"Typ", 1},
                                {"ArtID", gruppe},
                                {"AdresseID", 1001},
                                {"Belegdatum", datum},
                                {"Status", status},
                                {"StatusGruppe", statusGruppe},
                                {"WaehrungIDa", QStringLiteral("EUR")},
                                {"BetragNetto", netto},
                                {"UebernommenAusArtID", ausArt},
                                {"UebernommenAusID", ausId}});
    }

    // Runs the report once with the given options and returns its table. The options must be in
    // place before Execute.
    QList<QStringList> lauf(const r::FinanzStatusOptionen& o) {
        // Both lists are emptied first, so that a run that never reaches its closing headline
        // returns an empty table and not the one of the run before.
        anzeige.gezeigt.clear();
        anzeige.zeilen.clear();
        jobs.FinanzStatus = o;
        EXPECT_TRUE(runner->SetAktion(r::kAktionFinanzStatus));
        runner->Execute();
        return anzeige.zeilen;
    }
    // The cells of the row whose caption is `text`, joined by "|"; empty when there is none.
    static QString zeile(const QList<QStringList>& rows, const QString& text) {
        // The first matching row wins. This matters for captions that occur twice, such as the
        // billed share of open and of finished orders.
        for (const QStringList& row : rows)
            if (row.value(0) == u' ' + text)
                return row.mid(1).join(u'|');
        return {};
    }

    // First member, so that the fixed date is there before jobs is constructed and outlasts it.
    vx::core::FixedClock clock;
    r::FinanzReportJobs jobs;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    Headlines anzeige;
    std::unique_ptr<vx::batch::BatchRunner> runner;
};

// Never saved: every section on; stored keys override their defaults one by one; what was
// saved reads back.
TEST_F(FinanzStatusTest, OptionsReadTheirDefaultsAndWhatWasSaved) {
    const QString datei = program.path() + QStringLiteral("/User7.ini");
    // The section does not exist in the file yet. Loading must still succeed and give the
    // defaults, not an empty optional.
    const std::optional<r::FinanzStatusOptionen> neu = r::LoadFinanzStatusOptionen(datei);
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->OP && neu->OPX && neu->V && neu->UStVA && neu->Guthaben && neu->Auftrag &&
                neu->Leistung && neu->Vertrag);
    EXPECT_FALSE(neu->AuftragAlt || neu->AuftragAltSumme);
    // Compared as lists in the same order, so that one check covers all the numeric defaults.
    EXPECT_EQ((QList<int>{neu->OPWert, neu->VWert, neu->UStVAM, neu->UStVAJ, neu->AuftragProzent,
                          neu->AuftragAltMonate, neu->VertragWert}),
              (QList<int>{14, 2, 1, 2014, 95, 12, 0}));

    // Two keys are written one by one, without the rest of the section, to show that each absent
    // key falls back on its own.
    ASSERT_TRUE(vx::core::IniFile::writeInt(datei, QStringLiteral("FinanzStatus"),
                                            QStringLiteral("OPWert"), 30));
    ASSERT_TRUE(vx::core::IniFile::writeBool(datei, QStringLiteral("FinanzStatus"),
                                             QStringLiteral("Vertrag"), false));
    r::FinanzStatusOptionen erwartet;
    erwartet.OPWert = 30;
    erwartet.Vertrag = false;
    EXPECT_EQ(r::LoadFinanzStatusOptionen(datei), erwartet);

    r::FinanzStatusOptionen anders = nur(false, true, false, true, false);
    // Values far from the defaults, a negative one and the year 2999 among them, must come back
    // unchanged; loading neither limits nor corrects them.
    anders.VWert = -7;
    anders.UStVAM = 12;
    anders.UStVAJ = 2999;
    anders.AuftragAlt = anders.AuftragAltSumme = true;
    ASSERT_TRUE(r::SaveFinanzStatusOptionen(datei, anders));
    EXPECT_EQ(r::LoadFinanzStatusOptionen(datei), anders);

    // The VAT lines alone are no section; a stored services choice counts also hidden.
    EXPECT_FALSE(nur(false, false, false, false, false).einAbschnitt());
    EXPECT_TRUE(nur(false, false, false, true, false).einAbschnitt());
}

// 31 May 2012, overdue after 30 days: the limit is 30 April; each receivable lands in one
// bucket and the overdue ones lower the Haben total.
TEST_F(FinanzStatusTest, ReceivablesFallIntoTheirDueBuckets) {
    // Item 1 is overdue, 2 is a direct debit due today, 3 is due but not yet overdue, and 4 is due
    // later. With the 5 open on the last item they make 500 + 300 + 200 + 100 + 5 = 1105.
    forderung(1, 500, QDate(2012, 4, 15), 0, 79.83);
    forderung(2, 300, QDate(2012, 5, 31), 1);
    forderung(3, 200, QDate(2012, 5, 20));
    forderung(4, 100, QDate(2012, 6, 10));
    // Fees alone are open on an item of amount 0: its VAT share is 0.
    forderung(5, 0, QDate(2012, 1, 10), 0, 19, 5, 10);
    r::FinanzStatusOptionen o;
    o.OPWert = 30;
    o.UStVAJ = 2012;
    o.UStVAM = 4;
    const QList<QStringList> rows = lauf(o);
    EXPECT_EQ(anzeige.gezeigt.value(0), QStringLiteral("Schritt 1/7: Offene Posten"));
    EXPECT_EQ(anzeige.gezeigt.last(), QStringLiteral("Finanz-Status (fertig)"));
    // All five items stand here and in the Haben column; the overdue row takes its 505 off again,
    // which leaves 600 in the totals.
    EXPECT_EQ(zeile(rows, "Offene Posten"), QStringLiteral("5 |1.105,00 | |1.105,00 "));
    EXPECT_EQ(zeile(rows, "   davon Bankeinzug"), QStringLiteral("1 |300,00 | | "));
    EXPECT_EQ(zeile(rows, "      davon fällig"), QStringLiteral("1 |300,00 | | "));
    EXPECT_EQ(zeile(rows, "   davon sonstige fällig (höchstens 30 Tage)"),
              QStringLiteral("1 |200,00 | | "));
    EXPECT_EQ(zeile(rows, "   davon überfällig (vor dem 30.04.2012)"),
              QStringLiteral("2 |505,00 | |-505,00 "));
    // The count is 2 although only the first item brings VAT: the item of amount 0 is counted with
    // a share of 0 and must not lead to a division by its amount.
    EXPECT_EQ(zeile(rows, "       für überfällige OPs abgeführte USt"),
              QStringLiteral("2 |79,83 | | "));
    EXPECT_EQ(zeile(rows, "   übrige, nicht fällig"), QStringLiteral("1 |100,00 | | "));
    // All documents date from 1 March, so none lies after April and the row shows zeros instead of
    // being left out.
    EXPECT_EQ(zeile(rows, "Abzuführende Umsatzsteuer (nach 4/2012)"),
              QStringLiteral("0 |0,00 |0,00 | "));
    EXPECT_EQ(zeile(rows, "Summen"), QStringLiteral(" | |0,00 |600,00 "));
    EXPECT_EQ(zeile(rows, "MwSt-Differenz"), QStringLiteral(" |0,00 | | "));

    // Without subtracting, the overdue row names the days and the Haben keeps them.
    o.OPX = false;
    // Same records, one option changed: the overdue row keeps its count and amount but loses the
    // Haben cell, so the total stays at 1105.
    const QList<QStringList> ohne = lauf(o);
    EXPECT_EQ(zeile(ohne, "   davon überfällig (>30 Tage)"), QStringLiteral("2 |505,00 | | "));
    EXPECT_EQ(zeile(ohne, "Summen"), QStringLiteral(" | |0,00 |1.105,00 "));
}

// A receivable without its VAT split gets it from its invoice; nothing else changes.
TEST_F(FinanzStatusTest, AMissingVatSplitIsCompletedFromTheInvoice) {
    // With gross prices the position sums contain the VAT: 119 - 19 and 107 - 7 each leave a net
    // of 100, the figures expected in the completed receivable.
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 77},
                            {"Typ", 1},
                            {"ArtID", 4},
                            {"Status", 8},
                            {"Bruttopreise", true},
                            {"MwStPosSumme1", 119.0},
                            {"MwStBetrag1", 19.0},
                            {"MwStSatzID1", 1},
                            {"MwStPosSumme2", 107.0},
                            {"MwStBetrag2", 7.0},
                            {"MwStSatzID2", 2}});
    // 226 is the sum of both rates, 119 + 107. Netto1 is 0, so this item lacks its split.
    forderung(1, 226, QDate(2012, 6, 1), 0, 0, 0, 0, 77, 0);
    // Tied to the same invoice but with Netto1 at 40, so its split counts as present and must stay
    // as it is.
    forderung(2, 50, QDate(2012, 6, 1), 0, 9.5, 0, 0, 77, 40);
    const QStringList felder = {"ID",     "Netto1", "MwSt1",       "MwStSatzID1",
                                "Netto2", "MwSt2",  "MwStSatzID2", "Betrag"};
    const auto stand = [&] {
        return vx::test::tableRows(*dm, {{dm->TOffenePosten,
                                          {"ID", "Netto1", "MwSt1", "MwStSatzID1", "Netto2",
                                           "MwSt2", "MwStSatzID2", "Betrag"}}});
    };
    // Taken before the first run; the later comparisons need the state as it was written.
    QStringList erwartet = stand();
    // A save that fails is told in a box, and the scan goes on.
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", true);
    // Must be announced before the run. The pattern accepts any text, as only the kind of box and
    // its appearance matter here.
    dialogs.expectMatch(vx::ui::MessageKind::Information, QRegularExpression(QStringLiteral(".")));
    const QList<QStringList> rows = lauf(nur(true, false, false, false, false));
    dialogs.verifyAllUsed();
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", false);
    // Both amounts are in the sum, 226 + 50, although the split of the first one could not be
    // saved.
    EXPECT_EQ(zeile(rows, "Offene Posten"), QStringLiteral("2 |276,00 | |276,00 "));
    EXPECT_EQ(stand(), erwartet);

    // With writes allowed again the same scan fills in the split. Only the first row of the
    // snapshot is replaced, so the comparison also proves that the second item was not touched.
    lauf(nur(true, false, false, false, false));
    // Net 100 with 19 at rate 1, net 100 with 7 at rate 2; the amount of 226 is unchanged.
    erwartet[0] = QStringLiteral("OffenePosten 1 100 19 1 100 7 2 226");
    EXPECT_EQ(stand(), erwartet);
}

// An abort among the receivables still counts the credits whole and writes the closing rows;
// the later sections do not run.
TEST_F(FinanzStatusTest, AnAbortKeepsTheCreditsAndTheClosingRows) {
    forderung(1, 100, QDate(2012, 6, 10));
    // Two unsettled credits of 30 each. Both must appear after the abort, which shows that this
    // section is counted to its end.
    for (const int id : {1, 2})
        addPlain(*dm->TZahlungen, {{"ID", id},
                                   {"OPArt", QStringLiteral("O")},
                                   {"Erledigt", QStringLiteral("N")},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2012, 5, 2)},
                                   {"Betrag", 30.0},
                                   {"BetragFrei", 30.0}});
    // Only the beginning is given, so the match does not depend on the total number of steps. The
    // abort falls before the first receivable is counted.
    anzeige.abbruchBei = QStringLiteral("Schritt 1/");
    r::FinanzStatusOptionen o = nur(true, true, true, false, false);
    o.Guthaben = true;
    const QList<QStringList> rows = lauf(o);
    anzeige.abbruchBei.clear();
    // The headlines prove the order: after the abort only the credits and the closing follow, with
    // no step for payables or orders, though both are switched on.
    EXPECT_EQ(anzeige.gezeigt,
              (QStringList{"Schritt 1/6: Offene Posten", "Schritt 2/6: Fremdguthaben",
                           "Finanz-Status (fertig)"}));
    // The receivable of 100 is not in the sum, but the row itself is written with zeros.
    EXPECT_EQ(zeile(rows, "Offene Posten"), QStringLiteral("0 |0,00 | |0,00 "));
    EXPECT_EQ(zeile(rows, "Fremdguthaben"), QStringLiteral("2 |60,00 |60,00 | "));
    // An empty text means that the row is missing altogether, unlike a section that ran and found
    // nothing.
    EXPECT_EQ(zeile(rows, "Verbindlichkeiten"), QString());
    EXPECT_EQ(zeile(rows, "Summen"), QStringLiteral(" | |60,00 |0,00 "));
}

// Amounts in another currency are converted first; a currency that cannot be converted is
// told once, left out of every sum and named in an error row.
TEST_F(FinanzStatusTest, ForeignAmountsAreConvertedOrLeftOutWithOneErrorRow) {
    // Replaces the currencies of the fixture, so that only EUR and USD can be converted and XYZ is
    // certain to be unknown.
    vx::test::deleteAllRows(*dm, {dm->TWaehrungen});
    addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}, {"Umrechnung", 1.0}});
    addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("USD")}, {"Umrechnung", 1.25}});
    forderung(1, 100, QDate(2012, 6, 10), 0, 19);
    // Becomes the USD item below: 125 / 1.25 = 100 and VAT 25 / 1.25 = 20. With the EUR item this
    // makes 200 and 39.
    forderung(2, 125, QDate(2012, 6, 10), 0, 25);
    forderung(3, 50, QDate(2012, 6, 10), 0, 8);
    forderung(4, 70, QDate(2012, 6, 10), 0, 11);
    // forderung writes no currency, so it is set afterwards. Items 3 and 4 share the unknown one,
    // to show that it is reported once and not for each item.
    for (const auto& [id, waehrung] : {std::pair{2, "USD"}, {3, "XYZ"}, {4, "XYZ"}}) {
        const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
        // The cursor must stand on the right record before edit; a failed search ends the test
        // instead of changing another row.
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {id}));
        op->edit();
        op->fieldByName(QStringLiteral("WaehrungIDa")).setValue(QString::fromLatin1(waehrung));
        op->post();
    }
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Währung ist \"XYZ\" nicht gefunden!"));
    r::FinanzStatusOptionen o = nur(true, false, false, false, false);
    o.UStVA = true;
    // January as the last month declared puts the documents of 1 March after it, so their VAT
    // counts as still to pay.
    o.UStVAM = 1;
    o.UStVAJ = 2012;
    const QList<QStringList> rows = lauf(o);
    dialogs.verifyAllUsed();
    // The VAT still to pay is converted as the amounts are.
    EXPECT_EQ(zeile(rows, "Abzuführende Umsatzsteuer (nach 1/2012)"),
              QStringLiteral("2 |39,00 |39,00 | "));
    // The error row precedes the sections and has a single cell, which begins with the character
    // of code 5.
    EXPECT_EQ(rows.value(0),
              QStringList{QChar(5) + QStringLiteral(" FEHLER: Währung ist \"XYZ\" nicht "
                                                    "gefunden!")});
    EXPECT_EQ(zeile(rows, "Offene Posten"), QStringLiteral("2 |200,00 | |200,00 "));
}

// Orders: billed documents lower what is left; the share decides whether an order counts.
TEST_F(FinanzStatusTest, OrdersCountWhileTheirBilledShareIsSmall) {
    // Order 1 over 1000 has an invoice of 600 and a credit note of 100, so 500 or 50 percent is
    // billed.
    beleg(2, 1, 1000, 2, 1);
    beleg(4, 10, 600, 8, 3, 2, 1);
    beleg(5, 11, 100, 9, 3, 2, 1);
    beleg(4, 12, 999, 5, 3, 2, 1);  // not booked: not billed
    // Dated more than 12 months back and billed with 960, that is 96 percent: left out at a limit
    // of 95, counted at 100.
    beleg(2, 2, 1000, 2, 1, 0, 0, QDate(2010, 1, 4));
    beleg(4, 13, 960, 8, 3, 2, 2);
    beleg(2, 3, 400, 2, 4);  // ready for invoicing
    // One set of options with the cells it must produce. An empty text stands for a row that must
    // not appear.
    struct Fall {
        int prozent;
        bool alt, altSumme;
        QString offen, davonAlt, berechnet, fertig, summen;
    };
    // Haben in the four cases: 1000 - 500 + 400 = 900; 2000 - 1460 + 400 = 940; 2000 - 1000 - 500
    // + 400 = 900; and 940 again. In the third case the old order is taken out whole, so its
    // billed 960 leaves the billed row and is not subtracted a second time.
    const Fall faelle[] = {
        {95, false, false, "1 |1.000,00 | |1.000,00 ", "", "1 |500,00 | |-500,00 ",
         "1 |400,00 | |400,00 ", " | |0,00 |900,00 "},
        {100, false, false, "2 |2.000,00 | |2.000,00 ", "", "2 |1.460,00 | |-1.460,00 ",
         "1 |400,00 | |400,00 ", " | |0,00 |940,00 "},
        {100, true, true, "2 |2.000,00 | |2.000,00 ", "1 |1.000,00 | |-1.000,00 ",
         "1 |500,00 | |-500,00 ", "1 |400,00 | |400,00 ", " | |0,00 |900,00 "},
        {100, true, false, "2 |2.000,00 | |2.000,00 ", "1 |1.000,00 | | ",
         "2 |1.460,00 | |-1.460,00 ", "1 |400,00 | |400,00 ", " | |0,00 |940,00 "},
    };
    for (const Fall& f : faelle) {
        // Gives each case its own number in a failure message: 950, 1000, 1003 and 1002.
        SCOPED_TRACE(f.prozent * 10 + f.alt * 2 + f.altSumme);
        r::FinanzStatusOptionen o = nur(false, false, true, false, false);
        o.AuftragProzent = f.prozent;
        o.AuftragAlt = f.alt;
        o.AuftragAltSumme = f.altSumme;
        const QList<QStringList> rows = lauf(o);
        EXPECT_EQ(zeile(rows, "Offene Aufträge"), f.offen);
        EXPECT_EQ(zeile(rows, "   davon vor dem 31.05.2011 angelegt"), f.davonAlt);
        // Reads the row under the open orders, the first one with this caption.
        EXPECT_EQ(zeile(rows, "   davon bisher berechnet"), f.berechnet);
        EXPECT_EQ(zeile(rows, "Aufträge fertig zur Berechnung"), f.fertig);
        EXPECT_EQ(zeile(rows, "Summen"), f.summen);
    }

    // The copy view in use elsewhere: an error row, and the later sections still run.
    vx::core::BelegCopyReservation belegt(*dm->belegCopyView(), *dm->TBelege);
    // The reservation has to succeed for the test to mean anything, and it is held until the end
    // of the scope, so throughout the run below.
    ASSERT_TRUE(belegt);
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    const QList<QStringList> rows = lauf(nur(false, false, true, true, false));
    dialogs.verifyAllUsed();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(
        rows.first(),
        QStringList{QChar(5) + QStringLiteral(" FEHLER: Datenquelle für Aufträge konnte nicht "
                                              "geöffnet werden!")});
    // Zeros, not a missing row: the services section ran although the orders before it could not
    // be read.
    EXPECT_EQ(zeile(rows, "Unberechnete Leistungen"), QStringLiteral("0 |0,00 | |0,00 "));
}

// A contract is counted for each of its dates up to the horizon; one without a turn is not.
TEST_F(FinanzStatusTest, ContractsAreCountedForEachDateUpToTheHorizon) {
    // The contracts section needs this switch, which the constructor of this fixture does not set.
    setSystemSwitches("Vertraege=1\n");
    // All contracts start from March 2012 with their next date on 1 June. With a turn of 3 the
    // date after that is 1 September; letzterMonat of 0 means no end.
    const auto vertrag = [&](int gruppe, int id, int turnus, int letzterMonat) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"Typ", 2},
                                {"ArtID", gruppe},
                                {"WaehrungIDa", QStringLiteral("EUR")},
                                {"BetragNetto", 100.0},
                                {"VertragJahr", 2012},
                                {"VertragMonat", 3},
                                {"VertragTurnus", turnus},
                                {"VertragErstellung", 0},
                                {"VertragLetzterJahr", letzterMonat ? 2012 : 0},
                                {"VertragLetzterMonat", letzterMonat},
                                {"VertragNext", QDate(2012, 6, 1)}});
    };
    // An open-ended invoice contract, one ending in June, one without a turn, and an open-ended
    // credit contract.
    vertrag(-4, 1, 3, 0);
    vertrag(-4, 2, 3, 6);
    vertrag(-4, 3, 0, 0);
    vertrag(-5, 4, 3, 0);
    r::FinanzStatusOptionen o = nur(false, false, false, false, true);
    o.VertragWert = 99;
    // The horizon is the current date plus 99 days: 20 May leads to 27 August, just short of the
    // second date.
    clock.set(QDateTime(QDate(2012, 5, 20), QTime(12, 0)));
    QList<QStringList> rows = lauf(o);
    // Contracts 1 and 2 count once each, for 1 June; the end month June is still included.
    EXPECT_EQ(zeile(rows, "Vertrags-Rechnungen bis 27.08.2012"),
              QStringLiteral("2 |200,00 | |200,00 "));
    EXPECT_EQ(zeile(rows, "Vertrags-Gutschriften bis 27.08.2012"),
              QStringLiteral("1 |100,00 |100,00 | "));
    // Five days later the horizon is exactly 1 September, and a date on the horizon counts.
    // Contract 1 and the credit contract gain a second date, while contract 2 has ended.
    clock.set(QDateTime(QDate(2012, 5, 25), QTime(12, 0)));
    rows = lauf(o);
    EXPECT_EQ(zeile(rows, "Vertrags-Rechnungen bis 01.09.2012"),
              QStringLiteral("3 |300,00 | |300,00 "));
    // Invoices stand in Haben and credit notes in Soll: three times 100 against twice 100.
    EXPECT_EQ(zeile(rows, "Summen"), QStringLiteral(" | |200,00 |300,00 "));
}

// Services: an address with gross prices needs the VAT rate of each service.
TEST_F(FinanzStatusTest, ServicesOfGrossPriceAddressesNeedTheirRate) {
    addPlain(*dm->TAdressen,
             {{"ID", 123}, {"Name1", QStringLiteral("Brutto")}, {"BruttoPreise", true}});
    addPlain(*dm->TAdressen, {{"ID", 124}, {"Name1", QStringLiteral("Netto")}});
    int id = 0;
    // Adds an unbilled service of quantity 2. id is captured by reference and goes up with each
    // call, so the services are numbered in the order of the calls; an empty satz leaves the rate
    // unset.
    const auto leistung = [&](int adresse, double preis, QVariant satz) {
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                         {"BelegID", -1},
                                         {"ID", ++id},
                                         {"ID2", 0},
                                         {"AdresseID", adresse},
                                         {"Menge", 2.0},
                                         {"EinzelPreis", preis},
                                         {"MwStSatzID", satz}});
    };
    // Three cases without a rate: a gross price address, where this is an error; a net price
    // address, where it does not matter; and an address that does not exist.
    leistung(123, 50, QVariant());
    leistung(124, 25, QVariant());
    leistung(999, 10, QVariant());
    const QList<QStringList> rows = lauf(nur(false, false, false, true, false));
    const QChar marke(5);
    // The errors come in the order of the services, each as a row of one cell ahead of the
    // section.
    EXPECT_EQ(rows.value(0),
              QStringList{marke + QStringLiteral(" FEHLER: Leistung zu Adresse Nr. 123 hat "
                                                 "keinen MwSt-Satz!")});
    EXPECT_EQ(rows.value(1),
              QStringList{marke + QStringLiteral(" FEHLER: Adresse Nr. 999 zu Leistung "
                                                 "nicht gefunden!")});
    // Only the service of the net price address is left, 2 * 25 = 50. The two faulty ones are
    // missing from the count as well as from the amount.
    EXPECT_EQ(zeile(rows, "Unberechnete Leistungen"), QStringLiteral("1 |50,00 | |50,00 "));
}

}  // namespace
}  // namespace finanz_status_test
