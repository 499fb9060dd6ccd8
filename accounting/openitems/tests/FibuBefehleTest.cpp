/*
 * Runs the open-items export, reset, journal and cancellation-protocol commands against a test
 * database with scripted dialogs, then reads the status fields back to see what was booked. One
 * fixture builds the client, its rows, the job registry, the runner and the command object; a
 * second one adds print services and two more payables. The dialog answers live in fixture members
 * that the callbacks read when called, so a test steers a command by changing them first. Dialogs
 * are expected before each command, in the order they appear, and checked off after it.
 */
#include "accounting/openitems/FibuBefehle.h"

#include "accounting/fibu/FibuJobs.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ClientRecord.h"
#include "testsupport/client/ProbeRuns.h"

#include <QRegularExpression>

namespace fibu_befehle_test {
namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace x = vx::accounting::exports;
using vx::accounting::records::OPArt;

// A released payable and a payment of January 2025 on a DATEV client, the export jobs
// registered.
class FibuBefehleTest : public vx::test::ClientFixture {
protected:
    // The clock stands at 31.01.2025, so the first proposed export date and the day in the
    // exported file names are fixed.
    FibuBefehleTest() : regeln(*dm), uhr(QDate(2025, 1, 31)) {
        regeln.install();
        // Any employee number counts as existing here, so no employee rows are needed for the jobs
        // to run.
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        EXPECT_TRUE(x::registerFibuExportJobs(registry, *dm, {}));
        // The date prompt is a callback that reads the member when called, so a test can change
        // the answer between two commands without rebuilding this object. It also insists that
        // 31.01.2025 is proposed; a test that moves the clock has to replace the object.
        befehle = std::make_unique<vx::accounting::openitems::FibuBefehle>(
            *dm,
            [this](const QDate& vorgabe) {
                ++gefragt;
                EXPECT_EQ(vorgabe, QDate(2025, 1, 31));
                return antwort;
            },
            runner.get());
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        // The ampersand in the client's name is deliberate test data: the questions built from it
        // are expected with the ampersand doubled.
        vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 1}, {"Bezeichnung", "Muster & Co"}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", "MUELLER"}, {"LandIDa", "D"}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TMwStSaetze, {{"ID", 72}, {"FiBuKontoEK", 3400}, {"FiBuKontoEKBU", 9}});
        // Status 2 is the released state that the payables export picks up; a successful export
        // moves it to 3. The tax rate row 72 added above is the one this payable refers to.
        addPlain(*dm->TOffenePosten, {{"ID", 5},
                                      {"OPArt", "V"},
                                      {"Jahr", 2025},
                                      {"LfdNr", 5},
                                      {"BelegNummer", "900"},
                                      {"BelegDatum", QDate(2025, 1, 10)},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"DebKredKonto", 70005},
                                      {"FiBuStatus", 2},
                                      {"FiBuSplitt", 1},
                                      {"Netto1", 100.0},
                                      {"MwSt1", 19.0},
                                      {"MwStSatzID1", 72}});
        zahlungJanuar();
    }
    // The destructor body runs while the registry member is still alive, so the export jobs can be
    // taken out of it here.
    ~FibuBefehleTest() override { x::removeFibuExportJobs(registry); }

    // The unexported payment of 50.00 of 20.01.2025.
    void zahlungJanuar() {
        addPlain(*dm->TZahlungen, {{"ID", 900},
                                   {"OPArt", "O"},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 1, 20)},
                                   {"Betrag", 50.0},
                                   {"KontoID", 1200},
                                   {"ZahlungsArtIDa", "UEB"},
                                   {"FiBuExport", 0}});
    }

    // Reads one integer field of the row with this ID. A missing row is reported by an EXPECT,
    // since a gtest ASSERT cannot be used in a function that returns a value; the read that
    // follows still takes place, so look at the locate failure first.
    int feld(vx::db::Table& like, int id, const char* name) {
        const auto t = vx::test::cursorOn(*dm, like);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(QString::fromLatin1(name)).asInteger();
    }

    vx::accounting::records::OPRegeln regeln;
    vx::core::FixedClock uhr;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    // Counts how often the date prompt was opened. Tests use it to prove that a command stopped
    // before the question, or that it does not ask at all.
    int gefragt = 0;
    // An empty optional stands for a date dialog that was left; otherwise the pair's first part is
    // the chosen export date.
    std::optional<std::pair<QDate, bool>> antwort{{QDate(2025, 1, 31), false}};
    // Declared after the runner because it holds a raw pointer to it: members are destroyed in
    // reverse order, so the commands go first.
    std::unique_ptr<vx::accounting::openitems::FibuBefehle> befehle;
};

// The payables list exports the released payables straight away; with IBM and no company it
// refuses first.
TEST_F(FibuBefehleTest, ThePayablesListExportsTheReleasedPayables) {
    // A fatal failure inside a helper only leaves the helper. The wrapper makes it end the test
    // too, which would otherwise go on with the wrong interface setting.
    ASSERT_NO_FATAL_FAILURE(vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 2}}));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
    befehle->FibuExport1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    // The refusal comes before any booking: the payable is still released and can be exported by
    // the second attempt below.
    EXPECT_EQ(feld(*dm->TOffenePosten, 5, "FiBuStatus"), 2);
    ASSERT_NO_FATAL_FAILURE(vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 1}}));
    // The directory varies from run to run and is matched loosely, while the file name is exact:
    // its 250131 is the fixed clock's day, 31.01.2025.
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Neue Buchungen : 1\rExportiert nach "
                                                          "\".*/K_2025_250131\\.1\"\\.$")));
    befehle->FibuExport1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TOffenePosten, 5, "FiBuStatus"), 3);
    // Neither attempt opened the date prompt; that belongs to the receivables side of the same
    // command.
    EXPECT_EQ(gefragt, 0);
}

// The receivables list: a cancelled exported payment waits for its protocol before any date is
// asked; a cancelled date or a "Nein" exports nothing; "Ja" exports the payments up to the date.
TEST_F(FibuBefehleTest, TheReceivablesListAsksTheDateAndTheQuestionBeforeThePaymentsGo) {
    // Export state 2 marks a payment cancelled after it was exported. One such row is enough to
    // hold back the whole payments export.
    addPlain(*dm->TZahlungen, {{"ID", 901},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 1, 2)},
                               {"Betrag", 1.0},
                               {"FiBuExport", 2}});
    // No print services are set in this fixture, so the command ends with the notice. With them
    // set, the protocol would be printed and the export could go on.
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Es wurden Zahlungen storniert")));
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt, 0);
    // Clears the blocking payment together with the January one, then adds the January one again.
    // Exactly one payment is left, which is why the later message counts 1.
    vx::test::deleteAllRows(*dm, {dm->TZahlungen});
    zahlungJanuar();

    // Leaving the date dialog ends the command silently: the prompt is counted once, but no
    // confirmation is expected.
    antwort.reset();
    befehle->FibuExport1Click(OPArt::Forderung);
    EXPECT_EQ(gefragt, 1);
    antwort = {{QDate(2025, 1, 31), false}};
    // The date in the question is the one the prompt returned, and the client's name appears with
    // its ampersand doubled.
    const QString frage = QStringLiteral(
        "Alle Zahlungseingänge des Mandanten\rMuster && Co\rbis 31.01.2025 exportieren?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    // After "Nein" the payment is still at 0, unexported, so the same row can serve the "Ja" case.
    EXPECT_EQ(feld(*dm->TZahlungen, 900, "FiBuExport"), 0);

    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral(
                            "^1 Buchungssätze exportiert\\.\rDatei: .*/Z_2025_250131\\.1$")));
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TZahlungen, 900, "FiBuExport"), 1);
    // The chosen date can still be read from the commands after the export has finished.
    EXPECT_EQ(befehle->FibuBisDatum(), QDate(2025, 1, 31));
}

// The chosen date stays with the data module: the commands of another open-items window (a
// second window, or the list opened again) propose it, not today.
TEST_F(FibuBefehleTest, TheExportDateIsProposedAgainByAnotherWindow) {
    // Clock and answer must differ here. With 14.02. as today and 31.01. as the chosen date, the
    // later proposal shows which of the two was used; in the fixture's setup both are 31.01. and
    // prove nothing.
    uhr.set(QDateTime(QDate(2025, 2, 14), QTime(12, 0)));
    antwort = {{QDate(2025, 1, 31), false}};
    // Replaces the fixture's commands, whose prompt expects 31.01. to be proposed; this first one
    // has no earlier choice to offer and must propose today, 14.02.
    befehle = std::make_unique<vx::accounting::openitems::FibuBefehle>(
        *dm,
        [this](const QDate& vorgabe) {
            EXPECT_EQ(vorgabe, QDate(2025, 2, 14));
            return antwort;
        },
        runner.get());
    // The export is declined on purpose: the date is kept as soon as it is chosen, whether or not
    // anything is exported.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Zahlungseingänge des Mandanten\rMuster && Co\rbis "
                                  "31.01.2025 exportieren?"),
                   DialogResult::No);
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->FibuBisDatum, QDate(2025, 1, 31));
    QDate vorgeschlagen;
    // A second command object on the same data module plays the other window. Its prompt notes the
    // proposal and is then left, so no confirmation follows.
    vx::accounting::openitems::FibuBefehle anderes(
        *dm,
        [&vorgeschlagen](const QDate& vorgabe) -> std::optional<std::pair<QDate, bool>> {
            vorgeschlagen = vorgabe;
            return std::nullopt;
        },
        runner.get());
    anderes.FibuExport1Click(OPArt::Forderung);
    EXPECT_EQ(vorgeschlagen, QDate(2025, 1, 31));
    // Leaving the prompt does not clear the kept date.
    EXPECT_EQ(anderes.FibuBisDatum(), QDate(2025, 1, 31));
}

// "Fibu-Export stornieren" of either list: refused without the right to edit employees before
// any question; "Nein" to the first question or "Doch" to the second sets nothing back; both
// confirmed, the payments list sets every exported payment and settlement back and counts
// them, the payables list its exported payables.
TEST_F(FibuBefehleTest, TheResetOfTheWholeExportNeedsTheRightAndBothAnswers) {
    // Together with the settlement below, this gives the payments reset one row of each kind to
    // set back; payment 900 is unexported and must not be counted.
    addPlain(*dm->TZahlungen, {{"ID", 901},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 1, 2)},
                               {"Betrag", 1.0},
                               {"FiBuExport", 1}});
    addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 901},
                                      {"OffenePostenID", 5},
                                      {"Datum", QDate(2025, 1, 2)},
                                      {"Betrag", 1.0},
                                      {"FiBuExport", 3}});
    {
        // The payable is raised from released (2) to exported (3) so that its reset has something
        // to undo. The block ends the cursor before any command runs.
        const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {5}));
        op->edit();
        op->fieldByName(QStringLiteral("FiBuStatus")).setValue(3);
        op->post();
    }
    // Condenses the four states into one string: payment 900, payment 901, the settlement, payable
    // 5. Taking the first settlement is enough because the table holds just one.
    const auto stand = [this] {
        const auto b = vx::test::cursorOn(*dm, *dm->TZahlungBuchungen);
        b->first();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(feld(*dm->TZahlungen, 900, "FiBuExport"))
            .arg(feld(*dm->TZahlungen, 901, "FiBuExport"))
            .arg(b->fieldByName(QStringLiteral("FiBuExport")).asInteger())
            .arg(feld(*dm->TOffenePosten, 5, "FiBuStatus"));
    };
    const QString vorher = stand();
    ASSERT_EQ(vorher, QStringLiteral("0 1 3 3"));
    const QString zahlungen = QStringLiteral(
        "Den gesamten Fibu-Export der Zahlungseingänge des Mandanten\rMuster && Co\rzurücksetzen?");
    const QString verbindlichkeiten = QStringLiteral(
        "Den gesamten Fibu-Export der Eingangsrechnungen des Mandanten\rMuster && "
        "Co\rzurücksetzen?");
    const QString nochmal = QStringLiteral("Nicht nochmal anders überlegt?");
    // A reference into the rights shared beyond this fixture, so the old value has to be put back
    // at the end. The checks in between are EXPECTs, which do not return; an ASSERT added there
    // would skip the restore and leave the change to later tests.
    bool& recht = vx::core::BenutzerRechte().DarfBenutzerBearbeiten;
    const bool rechtVorher = recht;
    recht = false;
    // Both lists must refuse with the error alone, before the first question.
    for (const OPArt art : {OPArt::Forderung, OPArt::Verbindlichkeit}) {
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Ihnen fehlen die nötigen Rechte um gesamten Fibu-Export "
                                      "zurückzusetzen!"));
        befehle->FibuExportstornieren1Click(art);
        dialogs.verifyAllUsed();
    }
    recht = true;
    dialogs.expect(MessageKind::Confirmation, zahlungen, DialogResult::No);
    befehle->FibuExportstornieren1Click(OPArt::Forderung);
    // The second question is worded the other way round: "Yes" means having thought better of it,
    // so this pair of answers stops the reset.
    dialogs.expect(MessageKind::Confirmation, verbindlichkeiten, DialogResult::Yes)
        .expect(MessageKind::Warning, nochmal, DialogResult::Yes);
    befehle->FibuExportstornieren1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stand(), vorher);

    // Yes, then No is the combination that goes through. Payment 901 goes from 1 to 0 and the
    // settlement from 3 to 0, one of each in the message, and the payable stays at 3.
    dialogs.expect(MessageKind::Confirmation, zahlungen, DialogResult::Yes)
        .expect(MessageKind::Warning, nochmal, DialogResult::No)
        .expect(MessageKind::Information,
                QStringLiteral("1 Zahlungseingänge und 1 Verbuchungen zurückgesetzt."));
    befehle->FibuExportstornieren1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stand(), QStringLiteral("0 0 0 3"));
    // Payables go back to 2, released, rather than to 0, so they can be exported again. No closing
    // message is expected here, unlike for the payments.
    dialogs.expect(MessageKind::Confirmation, verbindlichkeiten, DialogResult::Yes)
        .expect(MessageKind::Warning, nochmal, DialogResult::No);
    befehle->FibuExportstornieren1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stand(), QStringLiteral("0 0 0 2"));
    recht = rechtVorher;
}

const QString kFrageEingangsbuch = QStringLiteral(
    "Ist der Druck des Rechnungs-Eingangsbuches in Ordnung?\rWählen Sie \"Nein\" um den Druck "
    "zu wiederholen.");

// The payables list's journal over two payables released for it (20.01. and 05.02.2025) and the
// protocol of cancelled exported payments; their prints stand-ins that note what they printed
// over, their bookings the real jobs.
class FibuDruckTest : public FibuBefehleTest {
protected:
    FibuDruckTest() {
        addPlain(*dm->TAdressen, {{"ID", 2001}, {"LandIDa", "D"}, {"KreditorenKonto", 70001}});
        // The loop's date hides the member of the same name, which is the answer of the day
        // prompt. No account is given to these payables, so it reads as 0 until the journal
        // booking fills it in from the supplier's 70001.
        for (const auto& [id, datum] :
             {std::pair{6, QDate(2025, 1, 20)}, std::pair{7, QDate(2025, 2, 5)}})
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", "V"},
                                          {"Jahr", 2025},
                                          {"LfdNr", id},
                                          {"BelegDatum", datum},
                                          {"AdresseID", 2001},
                                          {"FiBuStatus", 1}});
        // The rows were added through another table object; the refresh lets the one the journal
        // works on take them up.
        dm->TOPMahn->refresh();
        // Stands in for the print and notes the conditions it ran under: the active index, the
        // preset of the job and whether the booking lock was held. These can only be seen while
        // the job runs, since the command resets index and lock afterwards.
        registry.add(46, 11, [this](vx::batch::JobContext& job) {
            vx::db::Table& op = *dm->TOPMahn;
            gedruckt << QStringLiteral("%1:%2:%3")
                            .arg(op.indexName())
                            .arg(job.state().PresetMax)
                            .arg(dm->bookingLock().held());
        });
        // Notes one thing more than the journal's print: whether the settlements were detached
        // from their master table, so that they are not limited to the current payment.
        registry.add(126, 11, [this](vx::batch::JobContext& job) {
            gedruckt << QStringLiteral("%1:%2:%3:%4")
                            .arg(dm->TZahlungen->indexName())
                            .arg(job.state().PresetMax)
                            .arg(dm->bookingLock().held())
                            .arg(dm->TZahlungBuchungen->masterSource() == nullptr);
        });
        // Each proposal is recorded before the answer is given, so even a run that stops right
        // afterwards leaves a trace.
        d.datum = [this](const QDate& vorgabe) -> std::optional<QDate> {
            vorgaben << vorgabe;
            return datum;
        };
        // Checks that the form proposed fits the print type, and answers with it unchanged; an
        // empty result stands for a print dialog that was left.
        d.formularWahl = [this](int typ, const QString& vorgabe) -> std::optional<QString> {
            EXPECT_EQ(typ == 19 ? u"RechEinBuch" : u"ZEFibuStorno", vorgabe) << typ;
            return formular ? std::optional<QString>(vorgabe) : std::nullopt;
        };
        d.formularVorhanden = [this](const QString& name) { return name != fehlt; };
        // Records the calls in order, so a test can see that each rest of the payments list is
        // also ended.
        d.zahlungenRuhen = [this](bool ruhen) { ruhepausen << ruhen; };
        d.freigeben = [this] { ++freigegeben; };
        // Works because the base constructor has already built the commands.
        befehle->setDruckDienste(d);
    }
    // This body runs before the derived members and the base go away. The print jobs capture the
    // fixture, so they leave the registry while it is still whole.
    ~FibuDruckTest() override {
        registry.remove(46);
        registry.remove(126);
    }

    // Runs the journal command and checks what must hold however it ended, printed, cancelled or
    // refused: lock released, index reset and range removed.
    void run() {
        befehle->RechnungsEingangsbuch1Click();
        dialogs.verifyAllUsed();
        EXPECT_FALSE(dm->bookingLock().held());
        EXPECT_TRUE(dm->TOPMahn->indexName().isEmpty());
        EXPECT_FALSE(dm->TOPMahn->hasRange());
    }
    // The journal states of payables 6 and 7 and the account 6 was given.
    QString stand() {
        return QStringLiteral("%1 %2 %3")
            .arg(feld(*dm->TOffenePosten, 6, "FiBuStatus"))
            .arg(feld(*dm->TOffenePosten, 7, "FiBuStatus"))
            .arg(feld(*dm->TOffenePosten, 6, "DebKredKonto"));
    }

    vx::accounting::openitems::FibuDruckDienste d;
    std::optional<QDate> datum = QDate(2025, 1, 31);
    bool formular = true;
    QString fehlt;
    QList<QDate> vorgaben;
    QList<bool> ruhepausen;
    QStringList gedruckt;
    int freigegeben = 0;
};

// Nothing waiting up to the day, a print dialog left or a form missing: nothing prints, nothing
// is booked; the day chosen is the next one proposed.
TEST_F(FibuDruckTest, NothingPrintsWithoutPayablesUpToTheDayOrAForm) {
    // The earliest waiting payable is dated 20.01., so up to 15.01. there is nothing to print.
    datum = QDate(2025, 1, 15);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es liegen keine ungedrucken Eingangsbelege bis zum gewählten "
                                  "Datum vor!"));
    run();
    // From here payable 6 qualifies and the run gets as far as the form. Leaving that dialog gives
    // no message, while a missing form gives an error.
    datum = QDate(2025, 1, 31);
    formular = false;
    run();
    formular = true;
    fehlt = QStringLiteral("RechEinBuch");
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular RechEinBuch nicht gefunden!"));
    run();
    EXPECT_TRUE(gedruckt.isEmpty());
    EXPECT_EQ(freigegeben, 2);
    // First today, then the days chosen in the first and second run. The day is kept although both
    // runs ended without a print.
    EXPECT_EQ(vorgaben, (QList<QDate>{QDate(2025, 1, 31), QDate(2025, 1, 15), QDate(2025, 1, 31)}));
    EXPECT_EQ(stand(), QStringLiteral("1 1 0"));
}

// "Nein" prints again and Cancel books nothing; "Ja" books the payables up to the day into the
// journal with their supplier's account, under the booking lock the print held too.
TEST_F(FibuDruckTest, TheConfirmedPrintIsBookedUpToTheDay) {
    // One run, two prints: "Nein" repeats the print and asks again, then Cancel ends it with both
    // payables still waiting.
    dialogs.expect(MessageKind::Confirmation, kFrageEingangsbuch, DialogResult::No)
        .expect(MessageKind::Confirmation, kFrageEingangsbuch, DialogResult::Cancel);
    run();
    EXPECT_EQ(stand(), QStringLiteral("1 1 0"));
    dialogs.expect(MessageKind::Confirmation, kFrageEingangsbuch, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("Rechnungseingang erfolgreich gebucht!"));
    run();
    const QString druck = QStringLiteral("VerbStatusIdx:2:1");
    EXPECT_EQ(gedruckt, (QStringList{druck, druck, druck}));
    // Payable 6 of 20.01. is booked, 1 to 2, with the supplier's account. Payable 7 of 05.02. lies
    // after the chosen day and stays at 1.
    EXPECT_EQ(stand(), QStringLiteral("2 1 70001"));
    // Once for each of the two runs, not for each of the three prints.
    EXPECT_EQ(freigegeben, 2);
}

const QString kFrageProtokoll = QStringLiteral(
    "Ist der Druck des Protokoll in Ordnung?\rWählen Sie \"Nein\" um den Druck zu wiederholen.");

// A payment and a settlement cancelled after their export: the payments export waits for their
// protocol. Cancel books nothing and exports nothing; "Nein" prints again, "Ja" books both as
// reported and the export goes on to its date; the payments list rests meanwhile.
TEST_F(FibuDruckTest, TheCancellationProtocolIsPrintedAndBookedBeforeThePaymentsExport) {
    addPlain(*dm->TZahlungen, {{"ID", 901},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 1, 2)},
                               {"Betrag", 1.0},
                               {"FiBuExport", 2}});
    // The settlement belongs to payment 900, which itself is unexported: a settlement carries its
    // own export state, and both kinds must be booked by the protocol.
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 900}, {"OffenePostenID", 31}, {"FiBuExport", 2}});
    const QString hinweis = QStringLiteral(
        "Es wurden Zahlungen storniert, die bereits an die Fibu exportiert wurden.\rDas "
        "zugehörige Protokoll muß zuerst gedruckt werden!");
    dialogs.expect(MessageKind::Information, hinweis)
        .expect(MessageKind::Confirmation, kFrageProtokoll, DialogResult::Cancel);
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    // Cancel ends the whole command: the export's date is not even asked, and the payment keeps
    // state 2, so the next attempt brings the notice again.
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(feld(*dm->TZahlungen, 901, "FiBuExport"), 2);

    antwort.reset();  // the export's date dialog is left
    // The print is repeated once, then booked. Only after the booking does the command go on to
    // the date prompt, which the reset answer leaves, so no export question is expected.
    dialogs.expect(MessageKind::Information, hinweis)
        .expect(MessageKind::Confirmation, kFrageProtokoll, DialogResult::No)
        .expect(MessageKind::Confirmation, kFrageProtokoll, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Zahlungseingang-Fibu-Storno erfolgreich gebucht!"));
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt, 1);
    // Reported cancellations move from 2 to 3, the payment here and the settlement below alike.
    EXPECT_EQ(feld(*dm->TZahlungen, 901, "FiBuExport"), 3);
    const auto buchung = vx::test::cursorOn(*dm, *dm->TZahlungBuchungen);
    ASSERT_TRUE(buchung->locate(QStringLiteral("OffenePostenID"), {31}));
    EXPECT_EQ(buchung->fieldByName(QStringLiteral("FiBuExport")).asInteger(), 3);
    // Index, preset, lock held, settlements detached. The print ran once in the first command and
    // twice in the second, three times under the same conditions.
    const QString druck = QStringLiteral("FiBuIdx:2:1:1");
    EXPECT_EQ(gedruckt, (QStringList{druck, druck, druck}));
    // One rest and one resume for each command, even when the print is repeated, and also when it
    // ends with Cancel.
    EXPECT_EQ(ruhepausen, (QList<bool>{true, false, true, false}));
    // The settlements were detached for the print and must be linked to their master again
    // afterwards.
    EXPECT_NE(dm->TZahlungBuchungen->masterSource(), nullptr);
    EXPECT_FALSE(dm->bookingLock().held());
    // With nothing left in state 2 the check passes without a notice, so the next payments export
    // is no longer held back.
    EXPECT_TRUE(befehle->CheckFibuStornoProtokoll());
}

}  // namespace
}  // namespace fibu_befehle_test
