// The address list's "Funktion" > "Umsatzsteuer-Voranmeldung" and "Einnahmen-Überschuss" in the
// program: the period or year is asked, then the runner writes the report's log.
#include "accounting/reports/forms/TDlgFinanzStatus.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"

namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;

// Runs the reports through the same menu entries a user would choose and reads the result from the
// batch runner. The runner is reached through a global function, and the period dialog is
// installed globally too, so the fixture connects both in the constructor and removes the dialog
// at the end.
class UmsatzsteuerImProgrammTest : public vx::test::ClientFixture {
protected:
    UmsatzsteuerImProgrammTest() : client(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // The items show with an accounting interface.
        dm->Mandant.FibuFormat = 1;
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::batch::installPeriodDialog(perioden);
        // Two invoices lie in different quarters of 2012: February with 100 net and 19 VAT, June
        // with 1000 net and 190 VAT. A report for months 1 to 3 must see only the first, one for
        // the whole year both.
        for (const auto& [id, datum, summe, mwst] :
             {std::tuple{1, QDate(2012, 2, 1), 100.0, 19.0},
              std::tuple{2, QDate(2012, 6, 1), 1000.0, 190.0}})
            addPlain(*dm->TBelege, {{"GruppeID", 4},
                                    {"ID", id},
                                    {"Typ", 1},
                                    {"ArtID", 4},
                                    {"AdresseID", 1001},
                                    {"Belegdatum", datum},
                                    {"Status", 8},
                                    {"WaehrungIDa", QStringLiteral("EUR")},
                                    {"MwStProzent1", 19.0},
                                    {"MwStPosSumme1", summe},
                                    {"MwStBetrag1", mwst}});
    }
    ~UmsatzsteuerImProgrammTest() override {
        vx::test::endProgramWindows();
        // The installed dialog was given perioden, a member of this fixture, so it is removed here
        // before that member is destroyed.
        vx::ui::setPeriodDialog(nullptr);
    }

    // The period dialog answered with the year and, where it asks for them, the months.
    void zeitraum(int jahr, int von, int bis) {
        windows.onModal("TDlgJahrMonat", [jahr, von, bis](vx::ui::Form& f) {
            f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->setValue(jahr);
            f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditMonatVon"))->setValue(von);
            f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditMonatBis"))->setValue(bis);
            f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
            // Confirms that the dialog accepted the values and closed with OK.
            EXPECT_EQ(f.modalResult(), vx::ui::DialogResult::Ok);
            return f.modalResult();
        });
    }

    vx::app::ClientAssembly client;
    vx::batch::PeriodFields perioden;
    vx::test::ScriptedWindows windows;
};

TEST_F(UmsatzsteuerImProgrammTest, TheQuartersVatAndTheYearsSurplusShowInTheRunnersLog) {
    TFormAdressen* liste = nullptr;
    // openAddressList() hands the window back through its reference parameter. The macro ends the
    // test if it failed fatally, so liste isn't used while still null.
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(liste));
    QAction* ust = liste->item(QStringLiteral("UmsatzsteuerImMonat"));
    ASSERT_TRUE(ust && ust->isEnabled());
    zeitraum(2012, 1, 3);
    ust->trigger();
    // Exactly one window, so the report asked for the period once and for nothing else.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TDlgJahrMonat")});
    QStringList log = vx::batch::runner().logLines();
    // Guards the access by index below: with an empty log, at(0) would abort the whole test
    // program instead of failing one test.
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log.at(0), QStringLiteral("Summe der Umsatzsteuer 1-3/2012"));
    // Only February's invoice falls into months 1 to 3. Had June's been counted, the line would
    // read 1.100,00 and 209,00.
    EXPECT_TRUE(log.contains(QStringLiteral("19% MwSt:  \t100,00  (19,00)")))
        << qPrintable(log.join(u'\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("Umsatzsteuer:  \t19,00 EUR")));

    // Without VAT the surplus warns first; it covers the whole year.
    dm->Mandant.UmsatzsteuerSystem = 2;
    QAction* eu = liste->item(QStringLiteral("EinnahmenUeberschuss"));
    ASSERT_TRUE(eu && eu->isEnabled());
    // The warning must be expected before the trigger, as it appears while the action runs.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Der Überschuss wird nach §19UStG ermittelt, d.h. "
                                  "Eingangsrechnungen werden inkl. Umsatzsteuer summiert!"));
    zeitraum(2012, 1, 12);
    eu->trigger();
    dialogs.verifyAllUsed();
    // The log is fetched again, since the earlier list is a copy from the first report. The new
    // heading on its first line shows that the second report doesn't continue the old log.
    log = vx::batch::runner().logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.at(0), QStringLiteral("Einnahmen-Überschuss 2012"));
    // 100 from February plus 1000 from June gives 1.100,00; the VAT of 19 and 190 is not part of
    // it, otherwise the sum would be 1.309,00.
    EXPECT_TRUE(log.contains(QStringLiteral("Überschuss:       \t1.100,00 EUR")))
        << qPrintable(log.join(u'\n'));
}

// The table as it stands when the financial status says it is done.
struct Tabelle : vx::batch::RunnerDisplay {
    // Called by the runner on each change of headline. The rows are copied only at the finished
    // one, so zeilen stays empty as long as no financial status has completed, which is what the
    // cancelled run is checked by.
    void headlineChanged(const QString& text) override {
        if (text == u"Finanz-Status (fertig)")
            zeilen = vx::batch::runner().listRows();
    }
    QList<QStringList> zeilen;
};

// "&Reporte" > "&Finanz-Status": the dialog opens with the choices of a user who never saved,
// "Erstellen" keeps the changed choice and the runner's table shows the receivables.
TEST_F(UmsatzsteuerImProgrammTest, TheFinancialStatusKeepsItsChoiceAndListsTheItems) {
    // One open receivable whose parts add up: 420.17 net and 79.83 VAT make the 500.00 that the
    // table must show.
    addPlain(*dm->TOffenePosten, {{"ID", 1},
                                  {"OPArt", QStringLiteral("O")},
                                  {"Status", QStringLiteral("O")},
                                  {"Jahr", 2012},
                                  {"LfdNr", 1},
                                  {"AdresseID", 1001},
                                  {"BelegDatum", QDate(2012, 3, 1)},
                                  {"Betrag", 500.0},
                                  {"Netto1", 420.17},
                                  {"MwSt1", 79.83},
                                  {"NaechsteFaelligkeit", QDate(2012, 4, 15)}});
    const QString datei = vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID);
    Tabelle tabelle;
    // The runner keeps a pointer to this local object, so it is detached again below, before the
    // object goes out of scope.
    vx::batch::runner().setDisplay(&tabelle);
    // Cancelled: nothing is kept and no report runs.
    windows.onModal("TDlgFinanzStatus", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFinanzStatus&>(f);
        // Changes a choice before cancelling; without a change, the check that nothing was kept
        // would prove little.
        d.CheckBoxV->click();
        d.ButtonAbbrechen->click();
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FinanzStatus")));
    EXPECT_TRUE(tabelle.zeilen.isEmpty());
    {
        vx::core::IniFile vorher;
        // The file itself must be readable, otherwise a missing section would only mean that
        // nothing had been loaded.
        ASSERT_TRUE(vorher.load(datei));
        EXPECT_FALSE(vorher.hasSection(QStringLiteral("FinanzStatus")));
    }

    windows.onModal("TDlgFinanzStatus", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFinanzStatus&>(f);
        EXPECT_TRUE(d.CheckBoxOP->isChecked());
        EXPECT_TRUE(d.EditOP->isEnabled());
        d.EditOP->setValue(30);
        // One click turns the box off only if it starts out ticked. Had the cancelled dialog kept
        // its click, this one would tick it again and the last check of the test would fail.
        d.CheckBoxV->click();
        d.ButtonOK->click();
        return f.modalResult();
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FinanzStatus")));
    vx::batch::runner().setDisplay(nullptr);
    // Two entries: the cancelled call and the confirmed one each opened the dialog exactly once.
    EXPECT_EQ(windows.shown(), (QStringList{QStringLiteral("TDlgFinanzStatus"),
                                            QStringLiteral("TDlgFinanzStatus")}));
    // Needed before first(), which must not be called on an empty list.
    ASSERT_FALSE(tabelle.zeilen.isEmpty());
    EXPECT_EQ(tabelle.zeilen.first(),
              (QStringList{" Offene Posten", "1 ", "500,00 ", " ", "500,00 "}));
    bool verbindlichkeiten = false;
    // value(0) returns an empty string for a row without columns, so such rows are passed over
    // without an index error.
    for (const QStringList& z : tabelle.zeilen)
        verbindlichkeiten = verbindlichkeiten || z.value(0) == u" Verbindlichkeiten";
    EXPECT_FALSE(verbindlichkeiten);

    vx::core::IniFile ini;
    ASSERT_TRUE(ini.load(datei));
    // The defaults are the opposite of what is expected: 0 against 30 here and true against false
    // below. A value that was never stored therefore can't pass.
    EXPECT_EQ(ini.readInt(QStringLiteral("FinanzStatus"), QStringLiteral("OPWert"), 0), 30);
    EXPECT_FALSE(ini.readBool(QStringLiteral("FinanzStatus"), QStringLiteral("V"), true));
}

}  // namespace
