/*
 * Runs the distribution jobs, and the functions that start form and delivery-note printing,
 * against a recorder instead of a printer. The fixture fills the tables, opens a module on the
 * current document, hands module and recorder to the jobs and registers these on its own runner. A
 * test then calls run with an action code and reads JobOk, the counters, the recorded entries and
 * the display. The recorder's answers are plain fields that a test sets before the run. A derived
 * fixture adds forms, a print definition and a form job that records its calls.
 */
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/VerteilerDruck.h"
#include "addresses/distribution/VerteilerJobs.h"
#include "addresses/tests/AddressFixture.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using vx::addresses::VerteilerJobs;
using vx::db::Table;
using vx::ui::MessageKind;

// Records what the distribution prints: per delivery note (address, contact person, entry
// position); the print-form dialog answers `wahl`, the delivery notes' dialog `dialogOk`.
struct RecordingDruck : vx::addresses::VerteilerDruck {
    bool belegFuerAdresse(int, Table&, bool) override { return false; }
    std::optional<vx::addresses::FormularAuswahl> formularWaehlen(int typ, const QString& zweck,
                                                                  bool liste) override {
        gefragt = {typ, zweck, liste};
        return wahl;
    }
    // Counted so that a test can see the choice released after failed and cancelled runs as well
    // as after a good one.
    void formularWahlFreigeben() override { ++freigegeben; }
    bool lieferscheinDialog(QString& formular, QString& definition) override {
        dialog = formular + u'/' + definition;
        return dialogOk;
    }
    struct Frage {
        int typ = 0;
        QString zweck;
        bool liste = false;
        bool operator==(const Frage&) const = default;
    };
    Frage gefragt;
    std::optional<vx::addresses::FormularAuswahl> wahl;
    int freigegeben = 0;
    QString dialog;
    bool dialogOk = true;

    // The recipient stays in force for the entries that follow until the next call replaces it, so
    // a missing reload would show up as the wrong address in gedruckt.
    void empfaengerLaden(int adresse, int ansprechpartner) override {
        empfaenger = {adresse, ansprechpartner};
    }
    // There are two sources for the answer: with dialogListe the zero-based item number is looked
    // up in angehakt and the record's own flag is ignored; otherwise Inaktiv decides and nummer is
    // ignored.
    bool eintragAktiv(Table& eintrag, int nummer, bool dialogListe) override {
        if (dialogListe)
            return angehakt.contains(nummer);
        return !eintrag.fieldByName(QStringLiteral("Inaktiv")).asBoolean();
    }
    // Appends first and compares afterwards, so the failing entry is recorded too. scheitertBei
    // counts from 1: with 3 the third call returns false and gedruckt holds three entries. The
    // default -1 becomes the largest size_t, a size the vector does not reach, so no call fails.
    bool eintragDrucken(Table& eintrag) override {
        gedruckt.push_back({empfaenger.first, empfaenger.second,
                            eintrag.fieldByName(QStringLiteral("Position")).asInteger()});
        return gedruckt.size() != size_t(scheitertBei);
    }
    struct Druck {
        int adresse, ansprechpartner, eintrag;
        bool operator==(const Druck&) const = default;
    };
    std::pair<int, int> empfaenger;
    std::vector<Druck> gedruckt;
    QList<int> angehakt;
    int scheitertBei = -1;
};

// What the runner showed of the last job: its maximum and headlines.
struct Anzeige : vx::batch::RunnerDisplay {
    void headlineChanged(const QString& text) override { titel << text; }
    void progressChanged(int, int max) override { maxima << max; }
    QStringList titel;
    QList<int> maxima;
};

// Document 4/77 with the positions 1 and 2, three distribution addresses (the second with
// contact person 5) and the delivery-note definition "LS" of three entries, the second
// inactive; the jobs registered on a runner of the test's own.
class VerteilerJobsTest : public vx::test::AddressFixture {
protected:
    VerteilerJobsTest() : runner(registry, hooks), jobs(*dm) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}});
        for (int barcode : {1, 2})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                       {"BelegID", 77},
                                                       {"ID", barcode},
                                                       {"Barcode", barcode},
                                                       {"Bezeichnung", QStringLiteral("Plakat")}});
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(*dm->TDruckPositionen, {{"Position", i},
                                                       {"DruckIDa", QStringLiteral("LS")},
                                                       {"Drucker", i},
                                                       {"Inaktiv", i == 2}});
        for (const auto& [id, name] :
             {std::pair{1042, "Bauer & Sohn"}, std::pair{1043, "Kurz"}, std::pair{1044, "Lang"}})
            vx::test::addPlain(adressen(), {{"ID", id},
                                            {"Name1", QString::fromUtf8(name)},
                                            {"LandIDa", QStringLiteral("D")},
                                            {"Plz", QStringLiteral("80331")},
                                            {"Ort", QStringLiteral("München")}});
        dm->TBelege->refresh();
        dm->TAdressenLink->refresh();
        // The module below is built on the data source of TBelege, so the cursor is put on
        // document 4/77 first.
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
        m = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        m->SetClientDatabase();
        m->OpenClientTables();
        for (const auto& [adresse, person] : {std::pair{1042, 0}, {1043, 5}, {1044, 0}}) {
            v().append();
            v().fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            if (person)
                v().fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(person);
            v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::number(adresse));
            v().post();
        }
        jobs.setModule(m.get());
        jobs.setDruck(&druck);
        jobs.lieferscheine().druck = QStringLiteral("LS");
        EXPECT_TRUE(jobs.registerJobs(registry));
        runner.setDisplay(&anzeige);
    }
    ~VerteilerJobsTest() override {
        // anzeige is declared after runner and so destroyed before it; the pointer is cleared
        // first to keep the runner from holding a dead display.
        runner.setDisplay(nullptr);
        m.reset();
    }
    Table& v() { return m->TBelegVerteiler(); }
    // Selects the action by its code, runs it and returns the job's own verdict. A refused code
    // shows up in the expectation on SetAktion, apart from a job that ran and failed.
    bool run(int code) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.Execute();
        return runner.state().JobOk;
    }

    // Declaration order matters here: members are initialised from top to bottom, and runner is
    // built from registry and hooks.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    VerteilerJobs jobs;
    RecordingDruck druck;
    Anzeige anzeige;
    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> m;
};

TEST_F(VerteilerJobsTest, PreparingBuildsEveryPairAndCountsWhatVanished) {
    ASSERT_TRUE(run(vx::addresses::kAktionVerteilerVorbereiten));
    // Two document positions times three addresses make six pairs.
    EXPECT_TRUE(anzeige.maxima.contains(6));
    EXPECT_EQ(m->TBelegVerteilerPos().recordCount(), 2);
    m->TBelegVerteilerPos().first();
    // The detail table follows the current position and shows its three addresses.
    EXPECT_EQ(m->TBelegVerteilerPosM().recordCount(), 3);
    EXPECT_EQ(runner.state().Counter1 + runner.state().Counter0, 0);

    ASSERT_TRUE(
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 77, 2}));
    // One document position and one distribution row go away, and the second run has to report one
    // of each.
    dm->TBelegPositionen->deleteRecord();
    v().last();
    v().deleteRecord();
    ASSERT_TRUE(run(vx::addresses::kAktionVerteilerVorbereiten));
    EXPECT_EQ(runner.state().Counter1, 1);
    EXPECT_EQ(runner.state().Counter0, 1);
    EXPECT_EQ(vx::addresses::TDatenModulBelegVerteiler::vorbereitungMeldung({1, 1}),
              QStringLiteral("1 Beleg-Positionen und 1 Verteiler-Positionen gelöscht."));
}

TEST_F(VerteilerJobsTest, AnAbortedPreparingStopsAtOnce) {
    ASSERT_TRUE(run(vx::addresses::kAktionVerteilerVorbereiten));
    ASSERT_TRUE(
        dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 77, 2}));
    dm->TBelegPositionen->deleteRecord();
    struct AbortAtOnce : vx::batch::RunnerDisplay {
        vx::batch::BatchRunner* r = nullptr;
        // Aborts as soon as the runner pumps the display during a job; the isRunning check leaves
        // pumps outside a job without effect.
        void pump() override {
            if (r->isRunning())
                r->Abort();
        }
    } abort;
    abort.r = &runner;
    runner.setDisplay(&abort);
    EXPECT_FALSE(run(vx::addresses::kAktionVerteilerVorbereiten));
    runner.setDisplay(&anzeige);
    // Still two, although one document position is gone: the run ended before its row was removed.
    EXPECT_EQ(m->TBelegVerteilerPos().recordCount(), 2);
}

TEST_F(VerteilerJobsTest, DeliveryNotesPrintEachActiveEntryForTheirAddresses) {
    using D = RecordingDruck::Druck;
    struct Fall {
        int code;
        // zeile counts from 1, so 2 takes one next() and lands on address 1043 with contact person
        // 5.
        int zeile;
        bool dialogListe;
        std::vector<D> erwartet;
    };
    const std::vector<Fall> faelle = {
        {vx::addresses::kAktionLieferscheineAlle,
         2,
         false,
         {{1042, 0, 1}, {1042, 0, 3}, {1043, 5, 1}, {1043, 5, 3}, {1044, 0, 1}, {1044, 0, 3}}},
        {vx::addresses::kAktionLieferscheinAktuell, 2, false, {{1043, 5, 1}, {1043, 5, 3}}},
        // The print dialog's list: item 1 is the second entry, inactive in the definition.
        {vx::addresses::kAktionLieferscheinAktuell, 3, true, {{1044, 0, 2}}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.code);
        druck.gedruckt.clear();
        // Filled for all cases but read in the last one, where dialogListe is set; the first two
        // go by Inaktiv and print entries 1 and 3.
        druck.angehakt = {1};
        jobs.lieferscheine().dialogListe = c.dialogListe;
        v().first();
        for (int i = 1; i < c.zeile; ++i)
            v().next();
        // The row's ID is noted so that the check after the run shows the cursor back where it
        // stood, even when the job has walked over all addresses.
        const int zeile = v().fieldByName(QStringLiteral("ID")).asInteger();
        ASSERT_TRUE(run(c.code));
        EXPECT_EQ(druck.gedruckt, c.erwartet);
        EXPECT_EQ(v().fieldByName(QStringLiteral("ID")).asInteger(), zeile);
    }
    // The ampersand in a name is doubled for the headline, since a Qt label takes a single one as
    // a shortcut mark.
    EXPECT_TRUE(anzeige.titel.contains(QStringLiteral("Bauer && Sohn")));
    EXPECT_TRUE(anzeige.titel.contains(QStringLiteral("Lang")));
}

TEST_F(VerteilerJobsTest, AFailedDeliveryNoteStopsTheRunAsFailed) {
    // The third call is entry 1 of address 1043, after two entries for 1042. A size of exactly
    // three shows that nothing was sent once it failed.
    druck.scheitertBei = 3;
    EXPECT_FALSE(run(vx::addresses::kAktionLieferscheineAlle));
    EXPECT_EQ(druck.gedruckt.size(), 3u);
    // With the failure switched off and the record cleared, the missing recorder is the one reason
    // left for the job to fail.
    jobs.setDruck(nullptr);
    druck.scheitertBei = -1;
    druck.gedruckt.clear();
    EXPECT_FALSE(run(vx::addresses::kAktionLieferscheineAlle));
    EXPECT_TRUE(druck.gedruckt.empty());
}

TEST_F(VerteilerJobsTest, TheKeywordJobAddsLogsAndSumsUp) {
    // Four addresses carry keyword 9: 1042 and 1044 are already in the distribution, 1045 is new,
    // and 1099 below has no address record. That gives one added, two present, one not found, and
    // a maximum of 4.
    for (int adresse : {1042, 1045, 1044})
        vx::test::addPlain(*dm->TAdresseStichworte, {{"AdresseID", adresse}, {"StichwortID", 9}});
    vx::test::addPlain(adressen(), {{"ID", 1045},
                                    {"Name1", QStringLiteral("Neu")},
                                    {"LandIDa", QStringLiteral("A")},
                                    {"Plz", QStringLiteral("1010")},
                                    {"Ort", QStringLiteral("Wien")},
                                    {"KontaktForm", 2}});
    vx::test::addPlain(*dm->TAdresseStichworte, {{"AdresseID", 1099}, {"StichwortID", 9}});
    runner.state().ParamID = 9;
    runner.state().JobVariante = 1;
    ASSERT_TRUE(run(vx::addresses::kAktionStichwortVerteilen));
    EXPECT_EQ(runner.state().Counter1, 1);
    EXPECT_EQ(runner.state().Counter2, 2);
    EXPECT_EQ(runner.state().Counter3, 1);
    EXPECT_TRUE(anzeige.maxima.contains(4));
    EXPECT_TRUE(runner.logLines().contains(
        QStringLiteral("bereits vorhanden  1042 - Bauer & Sohn, D-80331 München")));
    EXPECT_TRUE(
        runner.logLines().contains(QStringLiteral("FEHLER! Nicht gefunden: Adresse Nummer 1099")));
    EXPECT_TRUE(runner.logLines().last().startsWith(
        QStringLiteral("1 Adressen zugewiesen, 2 bereits vorhanden, 1 nicht gefunden")));
    // The new row's text is put together from the address as name, country, postcode and town, and
    // its KontaktForm is taken over.
    ASSERT_TRUE(v().locate(QStringLiteral("AdresseID"), {1045}));
    EXPECT_EQ(v().fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Neu, A-1010 Wien"));
    EXPECT_EQ(v().fieldByName(QStringLiteral("KontaktForm")).asInteger(), 2);

    // Run twice, nothing is added.
    runner.state().ParamID = 9;
    ASSERT_TRUE(run(vx::addresses::kAktionStichwortVerteilen));
    EXPECT_EQ(runner.state().Counter1, 0);
    EXPECT_EQ(v().recordCount(), 4);
}

TEST_F(VerteilerJobsTest, WithoutAnOpenDistributionTheJobsFail) {
    jobs.setModule(nullptr);
    runner.state().ParamID = 9;
    for (int code : {80, 81, 82, 131}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(run(code));
    }
}

// The form job of the print engine, recording the form it stands on and the slot.
class VerteilerFormularTest : public VerteilerJobsTest {
protected:
    VerteilerFormularTest() {
        for (const auto& [name, text] :
             {std::pair{"GesV", "Gesamt & Verteiler"}, std::pair{"VLfr", "Lieferschein"},
              std::pair{"VLfr2", "Lieferschein 2"}})
            vx::test::addPlain(*dm->TFormulare, {{"IDa", QString::fromLatin1(name)},
                                                 {"Bezeichnung", QString::fromUtf8(text)}});
        vx::test::addPlain(*dm->TDruck, {{"IDa", QStringLiteral("LS")}});
        dm->TFormulare->refresh();
        dm->TDruck->refresh();
        // The job reads the form table and formularOk at the moment it runs. The recorded text
        // therefore shows that the caller had placed the cursor on the chosen form and set the
        // slot beforehand, and a test can change the outcome after registration.
        registry.add(6, 11, [this](vx::batch::JobContext& job) {
            gedruckt << dm->TFormulare->fieldByName(QStringLiteral("IDa")).asString() +
                            QStringLiteral("@%1").arg(job.state().PrinterSlot);
            job.state().JobOk = formularOk;
        });
    }
    void mandant(const QString& formular, const QString& definition) {
        ASSERT_TRUE(mandanten().locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("Formular3")).setValue(formular);
        mandanten().fieldByName(QStringLiteral("Druck3")).setValue(definition);
        mandanten().post();
    }
    QStringList gedruckt;
    bool formularOk = true;
};

TEST_F(VerteilerFormularTest, TheChosenDistributionFormPrintsOnceOnItsSlot) {
    using vx::addresses::VerteilerFormularDrucken;
    druck.wahl = vx::addresses::FormularAuswahl{QStringLiteral("GesV"), 3};
    EXPECT_TRUE(
        VerteilerFormularDrucken(*dm, runner, druck, 15, QStringLiteral("Gesamtverteiler"), false));
    EXPECT_EQ(druck.gefragt, (RecordingDruck::Frage{15, QStringLiteral("Gesamtverteiler"), false}));
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("GesV@3")});
    EXPECT_TRUE(anzeige.titel.contains(QStringLiteral("Gesamt && Verteiler")));

    // A failed run, a missing form and a cancelled dialog report no success.
    formularOk = false;
    EXPECT_FALSE(
        VerteilerFormularDrucken(*dm, runner, druck, 16, QStringLiteral("Einzelverteiler"), true));
    druck.wahl->name = QStringLiteral("Fehlt");
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular Fehlt nicht gefunden!"));
    EXPECT_FALSE(
        VerteilerFormularDrucken(*dm, runner, druck, 16, QStringLiteral("Einzelverteiler"), true));
    dialogs.verifyAllUsed();
    druck.wahl.reset();
    EXPECT_FALSE(
        VerteilerFormularDrucken(*dm, runner, druck, 16, QStringLiteral("Einzelverteiler"), true));
    // The good run and the failed run reached the form job; the missing form and the cancelled
    // dialog did not. The choice was released after all four calls.
    EXPECT_EQ(gedruckt.size(), 2);
    EXPECT_EQ(druck.freigegeben, 4);
}

TEST_F(VerteilerFormularTest, DeliveryNotesNeedTheirFormAndDefinition) {
    struct Fall {
        const char* formular;
        const char* definition;
        const char* meldung;
    };
    // Each row breaks one setting. An empty name and a name without a record give different
    // messages, and all four end before an entry is printed.
    const Fall faelle[] = {
        {"", "LS", "Kein Formular für \"Verteiler-Lieferschein\" definiert!"},
        {"VLfr", "", "Kein Druck für \"Verteiler-Lieferschein\" definiert!"},
        {"Fehlt", "LS", "Formular  \"Fehlt\" nicht gefunden!"},
        {"VLfr", "Fehlt", "Druckdefinition  \"Fehlt\" nicht gefunden!"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.meldung);
        mandant(QString::fromLatin1(c.formular), QString::fromLatin1(c.definition));
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.meldung));
        EXPECT_FALSE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, druck, true));
        dialogs.verifyAllUsed();
    }
    EXPECT_TRUE(druck.gedruckt.empty());
}

TEST_F(VerteilerFormularTest, DeliveryNotesPrintPerAddressAfterTheirDialog) {
    mandant(QStringLiteral("VLfr"), QStringLiteral("LS"));
    // The settings' form comes before the client's.
    ini->Belege.VerteilerLfrs = QStringLiteral("VLfr2");
    // With this right the delivery notes' dialog is asked, and its refusal ends the call before
    // the job prints.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = true;
    druck.dialogOk = false;
    EXPECT_FALSE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, druck, true));
    EXPECT_EQ(druck.dialog, QStringLiteral("VLfr2/LS"));
    EXPECT_TRUE(druck.gedruckt.empty());

    druck.dialogOk = true;
    // Items 0 and 2 are entries 1 and 3, the same two that are active in the definition, so three
    // addresses give six prints whichever list decides.
    druck.angehakt = {0, 2};
    EXPECT_TRUE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, druck, true));
    EXPECT_EQ(druck.gedruckt.size(), 6u);
    EXPECT_EQ(dm->TFormulare->fieldByName(QStringLiteral("IDa")).asString(),
              QStringLiteral("VLfr2"));

    vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
    // The list has to be emptied because scheitertBei is compared with its size: with six entries
    // left over, the next would be the seventh and the value 1 would not be met.
    druck.gedruckt.clear();
    druck.scheitertBei = 1;
    EXPECT_FALSE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, druck, false));
    EXPECT_EQ(druck.gedruckt.size(), 1u);
}

}  // namespace
