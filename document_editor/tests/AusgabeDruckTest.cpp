/*
 * Checks the way from a print request to its result: the form and definition chosen, the runs, the
 * job rows, the boxes, and the status and booking that follow. The first cases call PrintBeleg()
 * directly, with the channel and the distribution flags set in ctx. BelegDruckenTest enters one
 * level higher, through ausgabe, where the questions to the user and the printed status are
 * handled. The fixture's motor records runs and print dialogs, and a case can make it fail, cancel
 * or throw. The last two cases check functions that work on plain values.
 */
#include "document_editor/tests/AusgabeFixture.h"

using vx::test::AusgabeFixture;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class AusgabeDruckTest : public AusgabeFixture {
protected:
    // The document's distribution entries, one per contact form given.
    void verteiler(int gruppe, int id, std::initializer_list<int> formen) {
        // druckRoutine gets only a raw pointer, so eintraege has to own the table until the output
        // is over. A second call replaces the table and hands over the new one at the end.
        eintraege = std::make_unique<vx::db::Table>(*dm->database());
        eintraege->setFolder(dm->TBelege->folder());
        eintraege->setTableName(QStringLiteral("BelegVerteiler"));
        eintraege->open();
        int n = 0;
        for (int form : formen) {
            eintraege->append();
            const std::pair<const char*, QVariant> werte[] = {{"Position", ++n},
                                                              {"BelegGruppeID", gruppe},
                                                              {"BelegID", id},
                                                              {"AdresseID", 1000},
                                                              {"KontaktForm", form}};
            for (const auto& [name, wert] : werte)
                eintraege->fieldByName(QString::fromLatin1(name)).setValue(wert);
            eintraege->post();
        }
        druckRoutine.verteilerEintraege = eintraege.get();
    }
    std::unique_ptr<vx::db::Table> eintraege;
};

// The print type and the settings against the messages, the runs and the job rows.
TEST_F(AusgabeDruckTest, PrintsEachPrintTypeAsItsSettingsSay) {
    formular("REFAX");
    druck("DALT");
    const struct {
        const char* fall;
        // kanal goes into ctx.AusgabeArt: 0 is the printer, 1 the fax and 3 the hand-off to mail.
        int drucktyp, kanal;
        // Runs after the defaults of the row have been set, so it can override them.
        std::function<void()> vorher;
        QStringList boxen;
        // Each run reads form/definition/channel: "REFAX/DRE/1" is form REFAX with definition DRE
        // by fax.
        QStringList laeufe;
        // A job row begins with the print type and the form and ends with the address, which stays
        // empty for the printer. The fourth part is 0 after a good run, 50 after a failed one and
        // 51 when the mail address is missing or unusable.
        QStringList jobs;
        bool ergebnis;
    } rows[] = {
        {"type 0", 0, 0, {}, {"Unbekannter Drucktyp 0"}, {}, {}, false},
        {"type 9", 9, 0, {}, {"Unbekannter Drucktyp 9"}, {}, {}, false},
        {"printer", 1, 0, {}, {}, {"RE/DRE/0"}, {"1/RE/0/0/"}, true},
        {"alternative definition",
         1,
         0,
         [this] { ctx.AlternativDruck = QStringLiteral("DALT"); },
         {},
         {"RE/DALT/0"},
         {"1/RE/0/0/"},
         true},
        {"no bag form",
         2,
         0,
         [this] {
             // Print type 2 takes its form from FormularAT; type 3 in the next row uses the pair
             // FormularATE and DruckATE.
             aendern(*dm->TMandanten, dm->Mandant.ID, {{"FormularAT", ""}});
         },
         {"Kein Formular für \"Gesamttasche\" definiert!"},
         {},
         {},
         false},
        {"no bag definition",
         3,
         0,
         [this] {
             // The form is given here, so that the check gets past it and stops at the missing
             // definition.
             aendern(*dm->TMandanten, dm->Mandant.ID, {{"FormularATE", "RE"}, {"DruckATE", ""}});
         },
         {"Kein Druck für \"Einzeltasche\" definiert!"},
         {},
         {},
         false},
        {"form deleted",
         1,
         0,
         [this] {
             // A name that is set but has no form behind it gets a different box from an empty
             // name.
             aendern(*dm->TMandanten, dm->Mandant.ID, {{"Formular4", "WEG"}});
         },
         {"Formular  \"WEG\" nicht gefunden!"},
         {},
         {},
         false},
        {"definition deleted",
         1,
         0,
         [this] {
             aendern(*dm->TMandanten, dm->Mandant.ID, {{"Druck4", "WEG"}});
         },
         {"Druckdefinition  \"WEG\" nicht gefunden!"},
         {},
         {},
         false},
        {"fax with the alternative form of its slot",
         1,
         1,
         [this] {
             druckEintrag("DRE", 1, 1, "RE");
             // The entry named "Fax" carries REFAX, so the run and the job use that form in place
             // of RE, while the definition remains DRE.
             druckEintrag("DRE", 2, 9, "REFAX", "Fax");
         },
         {},
         {"REFAX/DRE/1"},
         {"1/REFAX/0/0/1000"},
         true},
        {"alternative form deleted",
         1,
         1,
         [this] { druckEintrag("DRE", 1, 9, "GONE", "Fax"); },
         {"Alternatives Formular \"GONE\" des Drucks \"Fax\" nicht gefunden!"},
         {"RE/DRE/1"},
         {"1/RE/0/0/1000"},
         true},
        {"mail hand-off without address", 1, 3, {}, {}, {}, {"1/RE/10/51/3000"}, false},
        {"failed run", 1, 0, [this] { motor.ok = false; }, {}, {"RE/DRE/0"}, {"1/RE/0/50/"}, false},
        {"mail hand-off to an address without a dot in its domain",
         1,
         3,
         [this] {
             // An address of this shape ends like no address at all: nothing runs, the result is
             // false, but a job row with 51 is still written.
             aendern(*dm->TAdressen, 3000, {{"EMail", "a@b"}});
         },
         {},
         {},
         {"1/RE/10/51/3000"},
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fall);
        // The rows share one fixture, so whatever a row may have changed is set back first. The
        // channel can be entered only after ctx has been cleared.
        ctx = {};
        ctx.AusgabeArt = r.kanal;
        motor = {};
        dm->TDruckPositionen->refresh();
        // Address 3000 is the one the mail rows use; the other rows go to 1000.
        dokument(4, 1, {}, {{"AdresseID", r.kanal == 3 ? 3000 : 1000}});
        // Repairs the form and definition names that earlier rows emptied or pointed at "WEG".
        aendern(*dm->TMandanten, dm->Mandant.ID,
                {{"Formular4", "RE"}, {"Druck4", "DRE"}, {"FormularAT", "RE"}, {"DruckAT", "DRE"}});
        for (const QString& box : r.boxen)
            dialogs.expect(MessageKind::Error, box);
        // Jobs of earlier rows stay in the table. The count taken here lets mid() below pick out
        // the new ones.
        const int vorher = int(jobs().size());
        if (r.vorher)
            r.vorher();
        EXPECT_EQ(druckRoutine.PrintBeleg(r.drucktyp), r.ergebnis);
        dialogs.verifyAllUsed();
        EXPECT_EQ(motor.laeufe, r.laeufe);
        EXPECT_EQ(jobs().mid(vorher), r.jobs);
        // Clean the entries for the next row.
        vx::db::Table& e = *dm->TDruckPositionen;
        e.refresh();
        // There is no next() in this loop: it comes to an end because each delete leaves the table
        // on a following record. Stepping on as well would skip entries.
        for (e.first(); !e.eof();)
            e.deleteRecord();
    }
}

TEST_F(AusgabeDruckTest, ADistributionListIsServedByTheContactFormOfTheChannel) {
    const int id = dokument(1, 1, {});
    // Contact form 2 is the fax, which channel 1 serves. Three of the five entries have it, hence
    // three runs, three jobs and "3 von 5" in the box.
    verteiler(1, id, {2, 1, 2, 3, 2});
    ctx.AusgabeArt = 1;
    ctx.VerteilerDruck = true;
    dialogs.expect(MessageKind::Information,
                   "3 von 5 Verteiler-Adressen (jene mit Kontakt-Form \"Fax\") angefaxt.");
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    dialogs.verifyAllUsed();
    EXPECT_EQ(motor.laeufe.size(), 3);
    EXPECT_EQ(jobs().size(), 3);
    EXPECT_TRUE(faxPdf.anfragen.empty()) << "a whole list asks nothing";

    // A list without entries of the fax form: the box names the channel.
    const int zweiter = dokument(1, 1, {});
    verteiler(1, zweiter, {1, 1});
    ctx.AusgabeArt = 1;
    ctx.VerteilerDruck = true;
    dialogs.expect(MessageKind::Information,
                   "Keine Verteiler-Adressen hat die Kontakt-Form \"Fax\"!");
    EXPECT_FALSE(druckRoutine.PrintBeleg(1));
    dialogs.verifyAllUsed();
    // Still the three jobs of the first list; the second one added none.
    EXPECT_EQ(jobs().size(), 3);
}

TEST_F(AusgabeDruckTest, OneDistributionEntryIsServedWhereTheCallerStands) {
    const int id = dokument(1, 1, {});
    verteiler(1, id, {1, 2, 1});
    eintraege->first();
    // Moves to the second entry, the one with contact form 2. The single output has to serve the
    // entry the table stands on.
    eintraege->next();
    const int zeile = eintraege->fieldByName(QStringLiteral("ID")).asInteger();
    ctx.AusgabeArt = 0;
    ctx.VerteilerDruck = true;
    ctx.VerteilerEinzeln = true;
    // Printed although the entry prefers the fax, with no summary box.
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.laeufe.size(), 1);
    EXPECT_EQ(jobs().size(), 1);
    // The same ID as before: the output must leave the caller's table on its record.
    EXPECT_EQ(eintraege->fieldByName(QStringLiteral("ID")).asInteger(), zeile);
}

TEST_F(AusgabeDruckTest, ARunningBatchJobPrintsWithoutASecondRunner) {
    dokument(4, 1, {});
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.runner.size(), 1);
    EXPECT_TRUE(motor.runner.first().startsWith("Rechnung ")) << motor.runner.first().toStdString();
    EXPECT_TRUE(motor.runner.first().endsWith("#1"));
    // From here on the batch job counts as already open. The second print adds a run but must not
    // start another runner.
    motor.sichtbar = true;
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.runner.size(), 1);
    EXPECT_EQ(motor.laeufe.size(), 2);
}

TEST_F(AusgabeDruckTest, AContractIsNeverOutput) {
    dokument(4, 1, {});
    belege().edit();
    f("GruppeID").setValue(-4);
    belege().post();
    // Makes sure the negative group survived the save, since the refusal below depends on it.
    ASSERT_EQ(f("GruppeID").asInteger(), -4);
    EXPECT_FALSE(druckRoutine.PrintBeleg(1));
    EXPECT_TRUE(motor.laeufe.isEmpty());
    EXPECT_TRUE(jobs().isEmpty());
}

TEST_F(AusgabeDruckTest, ThePrintDialogComesOnceBeforeTheFirstOutput) {
    dokument(2, 1, {});
    ctx.MitDruckDialog = true;
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.dialoge, QStringList{"Auftragsbestätigung drucken"});
    dokument(4, 1, {});
    // Stands for the user cancelling the print dialog. The title is still recorded, as the dialog
    // did open.
    motor.dialogOk = false;
    EXPECT_FALSE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.dialoge.last(), "Rechnung drucken");
    EXPECT_EQ(jobs().size(), 1) << "a cancelled dialog writes no job";
    EXPECT_EQ(motor.laeufe.size(), 1) << "and runs nothing";

    // The form and definition chosen there print, and the job names that form.
    formular("REKOPIE");
    druck("DKOPIE");
    motor.dialogOk = true;
    // Stands for the user choosing another form and definition in the dialog; both exist, as they
    // were created just above.
    motor.dialogFormular = QStringLiteral("REKOPIE");
    motor.dialogDruck = QStringLiteral("DKOPIE");
    EXPECT_TRUE(druckRoutine.PrintBeleg(1));
    EXPECT_EQ(motor.laeufe.last(), "REKOPIE/DKOPIE/0");
    EXPECT_EQ(jobs().last(), "1/REKOPIE/0/0/");
}

// The output of the editor: the preferred contact form, the printed status.
class BelegDruckenTest : public AusgabeDruckTest {};

TEST_F(BelegDruckenTest, APreferredContactFormIsAskedForExceptOnInvoices) {
    // Contact form 2 makes the fax the preferred way, and the form of address "H" appears as
    // "Herrn" in the question.
    aendern(*dm->TAdressen, 1000, {{"KontaktForm", 2}, {"AnredeIDa", "H"}});
    dokument(1, 1, {});
    dialogs.expect(MessageKind::Confirmation,
                   "Herrn Lehmann KG bevorzugt die Kontakt-Form Fax!\rDennoch ausgeben?",
                   DialogResult::No);
    ausgabe.BelegDrucken(0, false);
    EXPECT_TRUE(motor.laeufe.isEmpty());
    // Declining leaves the status at 1. Only the fax output below, which does run, raises it to 2.
    EXPECT_EQ(f("Status").asInteger(), 1);

    // By fax it is what the address wants.
    ausgabe.BelegDrucken(1, false);
    EXPECT_EQ(motor.laeufe.size(), 1);
    EXPECT_EQ(f("Status").asInteger(), 2);

    // With Summendruck set, the question about an invoice without a sum stays away too, so any box
    // here would be the one about the contact form.
    dokument(4, 1, {}, {{"Summendruck", true}});
    ausgabe.BelegDrucken(0, false);
    EXPECT_EQ(motor.laeufe.size(), 2) << "an invoice never asks";
    dialogs.verifyAllUsed();
}

TEST_F(BelegDruckenTest, AnInvoiceWithoutSumAsksOnlyFromTheToolBar) {
    dokument(4, 1, {});
    dialogs.expect(MessageKind::Confirmation,
                   "Sind Sie sicher, dass Sie die Rechnung ohne Summe drucken wollen?",
                   DialogResult::No);
    ausgabe.BelegDrucken(0, false);
    EXPECT_TRUE(motor.laeufe.isEmpty());
    // The same invoice with true as second argument prints at once, without a question.
    ausgabe.BelegDrucken(0, true);
    EXPECT_EQ(motor.laeufe.size(), 1);
    dialogs.verifyAllUsed();
}

TEST_F(BelegDruckenTest, APdfMarksTheDocumentPrintedAsTheSettingSays) {
    const struct {
        // 0 leaves the status alone, 1 marks the document as printed, and 2 asks and follows the
        // answer.
        int modus;
        std::optional<DialogResult> frage;
        int status;
    } rows[] = {{0, {}, 1}, {1, {}, 2}, {2, DialogResult::Yes, 2}, {2, DialogResult::No, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.modus);
        ini->Belege.PDFSetztGedruckt = r.modus;
        dokument(4, 1, {}, {{"Summendruck", true}});
        if (r.frage)
            dialogs.expect(MessageKind::Confirmation, "Beleg auf \"gedruckt\" setzen?", *r.frage);
        ausgabe.BelegDrucken(2, true);
        dialogs.verifyAllUsed();
        EXPECT_EQ(f("Status").asInteger(), r.status);
    }
    // A failed output never marks it; a higher status is never lowered.
    motor.ok = false;
    dokument(4, 1, {}, {{"Summendruck", true}});
    ausgabe.BelegDrucken(0, true);
    EXPECT_EQ(f("Status").asInteger(), 1);
    motor.ok = true;
    dokument(4, 8, {}, {{"Summendruck", true}});
    ausgabe.BelegDrucken(0, true);
    EXPECT_EQ(f("Status").asInteger(), 8);
}

TEST_F(BelegDruckenTest, TheDistributionListIsClosedAfterTheOutput) {
    setSystemSwitches("Modus=1\nVerteiler=1");
    // VerteilerAnzahl agrees with the two entries that verteiler() writes. Only the one with
    // contact form 1 is served by the printer, which gives "1 von 2".
    const int id = dokument(1, 1, {}, {{"VerteilerAnzahl", 2}});
    verteiler(1, id, {1, 2});
    int geschlossen = 0;
    ausgabe.verteilerOeffnen = [this] { return eintraege.get(); };
    ausgabe.verteilerSchliessen = [&geschlossen] { ++geschlossen; };
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg hat einen Verteiler mit 2 Adressen. Soll dieser für die Ausgabe "
                   "verwendet werden?",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   "1 von 2 Verteiler-Adressen (jene mit Kontakt-Form \"Post\") ausgedruckt.");
    ausgabe.BelegDrucken(0, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(geschlossen, 1);
    // The flag has to fall back, or the next output would start as a distribution run.
    EXPECT_FALSE(ctx.VerteilerDruck);
    EXPECT_EQ(motor.laeufe.size(), 1);

    // A PDF never offers it, and a failing run still closes it.
    ausgabe.BelegDrucken(2, false);
    EXPECT_EQ(geschlossen, 1);
    // Throws from inside the run, when the list is already open. The exception has to reach the
    // caller, yet the list must be closed and the flag cleared on the way out.
    motor.vorLauf = [] { throw std::runtime_error("Drucker weg"); };
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg hat einen Verteiler mit 2 Adressen. Soll dieser für die Ausgabe "
                   "verwendet werden?",
                   DialogResult::Yes);
    EXPECT_THROW(ausgabe.BelegDrucken(0, false), std::runtime_error);
    EXPECT_EQ(geschlossen, 2);
    EXPECT_FALSE(ctx.VerteilerDruck);
    dialogs.verifyAllUsed();
}

// The job-bag dialog as a test answers it.
class FakeDruckWahl : public vx::beleg::DruckWahl {
public:
    bool sichtbar() const override { return offen; }
    bool vorbereiten(int modus) override {
        // Records the mode the dialog was prepared with, so that a case can check which one the
        // output asked for.
        modi << modus;
        return true;
    }
    bool zeigen() override { return ok; }
    std::array<bool, 6> angehakt() const override { return wahl; }
    QList<int> modi;
    // The ticks by index, as the cases below use them: 0 is the confirmation, 1 and 2 are the two
    // kinds of job bag, and 5 is the labels.
    std::array<bool, 6> wahl{};
    bool ok = true, offen = false;
};

// Both bags of an order with only the single bags' definition: one run of action 9 on it,
// one job of form 10 without form name; a configuration gap ends with its box.
TEST_F(BelegDruckenTest, BothJobBagsPrintInOneRunOfTheSingleBagsDefinition) {
    formular("TAS");
    formular("TASE");
    druck("DTE");
    aendern(*dm->TMandanten, dm->Mandant.ID,
            {{"FormularAT", "TAS"}, {"FormularATE", "TASE"}, {"DruckAT", ""}, {"DruckATE", "DTE"}});
    FakeDruckWahl wahl;
    wahl.wahl = {false, true, true, false, false, false};
    ausgabe.druckWahl = &wahl;
    const int id = dokument(2, 1, {});
    ausgabe.BelegDrucken(0, false);
    // Outside the order edition the dialog is prepared in mode 1; the order edition below gives 2.
    EXPECT_EQ(wahl.modi, QList<int>{1});
    // The part after # is the action, here 9. A single runner entry shows that both ticked bags
    // went out together.
    EXPECT_EQ(motor.runner, QStringList{QStringLiteral("Auftrags-Taschen %1#9").arg(id)});
    EXPECT_EQ(motor.laeufe, QStringList{"TASE/DTE/0"});
    EXPECT_EQ(jobs(), QStringList{"10//0/0/"});
    EXPECT_TRUE(ctx.TaschenDruck);

    // An open dialog: a second output does nothing.
    wahl.offen = true;
    ausgabe.BelegDrucken(0, false);
    EXPECT_EQ(motor.laeufe.size(), 1);
    wahl.offen = false;

    // Cancelled: nothing.
    wahl.ok = false;
    ausgabe.BelegDrucken(0, false);
    EXPECT_EQ(motor.laeufe.size(), 1);
    wahl.ok = true;

    // Now only the other bag's definition is set. It does not stand in for the missing one: the
    // run ends with a box and writes no second job.
    aendern(*dm->TMandanten, dm->Mandant.ID, {{"DruckATE", ""}, {"DruckAT", "DTE"}});
    dialogs.expect(MessageKind::Error, "Kein Druck für Einzeltaschen definiert!");
    ausgabe.BelegDrucken(0, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(jobs().size(), 1);
}

// In the order edition an order prints what the job-bag dialog ticks, with the forms of its
// order type: its confirmation (print type 4) once and its labels (type 8) per position; the
// confirmation's print marks it printed. A type the table does not hold ends with its box.
TEST_F(BelegDruckenTest, AnOrderPrintsWithTheFormsOfItsOrderType) {
    setSystemSwitches("Modus=2");
    for (const char* name : {"AB", "ETI"})
        formular(name);
    for (const char* name : {"DAB", "DETI"})
        druck(name);
    vx::db::Table typen(*dm->database());
    typen.setFolder(dm->TBelege->folder());
    typen.setTableName(QStringLiteral("AuftragsTypen"));
    typen.open();
    // The type names forms 1 and 5 only, which belong to the two ticks set below, the confirmation
    // and the labels.
    vx::test::addPlain(typen, {{"IDa", "DR"},
                               {"Bezeichnung", "Druck & Satz"},
                               {"Formular1", "AB"},
                               {"Druck1", "DAB"},
                               {"Formular5", "ETI"},
                               {"Druck5", "DETI"}});
    // Lets the print routine look up forms and definitions in the order type. Print types 4 and 8
    // take theirs from here, not from the client.
    druckRoutine.auftragsTyp = [this](const QString& name) {
        return vx::beleg::AuftragsTypFeld(*dm, name);
    };
    FakeDruckWahl wahl;
    wahl.wahl = {true, false, false, false, false, true};
    ausgabe.druckWahl = &wahl;
    // Two positions, so the labels run twice while the confirmation runs once.
    const int id = dokument(2, 1, {{"A1", 1, 1}, {"A2", 2, 1}}, {{"AuftragsTypIDa", "DR"}});
    ausgabe.BelegDrucken(0, false);
    EXPECT_EQ(wahl.modi, QList<int>{2});
    EXPECT_EQ(motor.laeufe, (QStringList{"AB/DAB/0", "ETI/DETI/0", "ETI/DETI/0"}));
    ASSERT_EQ(motor.runner.size(), 3);
    // The & of the type's name arrives doubled, since a single one marks a shortcut key in Qt
    // labels.
    EXPECT_EQ(motor.runner.first(), QStringLiteral("Druck && Satz - Bestätigung %1#1").arg(id));
    EXPECT_EQ(motor.runner.last(), QStringLiteral("Druck && Satz - Etikett %1#1").arg(id));
    EXPECT_EQ(jobs(), (QStringList{"4/AB/0/0/", "8/ETI/0/0/", "8/ETI/0/0/"}));
    EXPECT_EQ(f("Status").asInteger(), 2);

    dokument(2, 1, {}, {{"AuftragsTypIDa", "XX"}});
    dialogs.expect(MessageKind::Error, "Auftrags-Typ \"XX\" nicht gefunden!");
    ausgabe.BelegDrucken(0, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(motor.laeufe.size(), 3);
    // The unknown type stops the output before anything runs, so this second order is not marked
    // as printed.
    EXPECT_EQ(f("Status").asInteger(), 1);
}

// The print and booking chosen in the save dialog.
TEST_F(BelegDruckenTest, PrintAfterSaveBooksOrdersBeforeAndOthersAfterAPrint) {
    // Collects booking and printing in the order they happen, each with the status found at that
    // moment. "buchen 1", "drucken 3" therefore shows that the print already saw the booked order.
    QStringList ablauf;
    ausgabe.belegBuchen = [this, &ablauf](bool) {
        const int status = f("Status").asInteger();
        ablauf << QStringLiteral("buchen %1").arg(status);
        belege().edit();
        // Raises the status to 3 but never lowers a higher one.
        f("Status").setValue(status < 3 ? 3 : status);
        belege().post();
    };
    motor.vorLauf = [this, &ablauf] {
        ablauf << QStringLiteral("drucken %1").arg(f("Status").asInteger());
    };
    const struct {
        const char* fall;
        // art is the document group. wahl is the choice from the save dialog: 1 saves only, 2
        // prints, 3 books, 4 does both.
        int art, wahl;
        bool druckOk;
        QStringList ablauf;
        int status;
    } rows[] = {
        {"order: booked, then printed", 2, 4, true, {"buchen 1", "drucken 3"}, 3},
        {"offer printed, then booked", 1, 4, true, {"drucken 1", "buchen 2"}, 3},
        {"print cancelled: not booked", 4, 4, false, {"drucken 1"}, 1},
        {"save and print", 4, 2, true, {"drucken 1"}, 2},
        {"save and book", 1, 3, true, {"buchen 1"}, 3},
        {"save only", 1, 1, true, {}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fall);
        ablauf.clear();
        // When the print fails, the run is still recorded, but booking has to stay out and the
        // status stays 1. For the offer that does print, the status is already 2 when the booking
        // starts, hence "buchen 2".
        motor.ok = r.druckOk;
        dokument(r.art, 1, {}, {{"Summendruck", true}});
        ausgabe.PrintAfterSave(r.wahl, 1);
        EXPECT_EQ(ablauf, r.ablauf);
        EXPECT_EQ(f("Status").asInteger(), r.status);
    }
}

TEST(EndStatusVon, IsTheFinalBookingStatusOfEachKind) {
    // The position in the array is the kind, from 0 to 14, so it needs exactly one value for each
    // turn of the loop. Kind 2 ends at 3, for example, and kind 4 at 8.
    const int erwartet[] = {0, 3, 3, 4, 8, 9, 9, 8, 8, 1, 3, 1, 7, 3, 0};
    for (int art = 0; art <= 14; ++art)
        EXPECT_EQ(vx::beleg::EndStatusVon(art), erwartet[art]) << art;
}

TEST(DruckWahlVorgabenVon, OpensWithTheClientsDefaults) {
    using vx::beleg::DruckWahlDaten;
    // Builds an order with one position for which the confirmation and both kinds of bag are
    // configured, then lets the row change it. Each row below thus states only how it differs from
    // this base.
    const auto mit = [](auto aendern) {
        DruckWahlDaten d;
        d.gruppe = 2;
        d.positionen = 1;
        d.druckAB = d.druckGesamttasche = d.druckEinzeltaschen = true;
        d.druckATE = d.formularATE = true;
        aendern(d);
        return d;
    };
    const struct {
        const char* fall;
        DruckWahlDaten daten;
        // An option can be visible without being ticked. Option 1, the collective bag, starts
        // unticked for a single position with single bags configured. It is ticked when there are
        // two positions, or when the single bags lack form and definition.
        std::array<bool, 6> angehakt, sichtbar;
        // True as long as options 3 to 5 stay hidden.
        bool kurz;
    } rows[] = {
        {"one position with single bags",
         mit([](DruckWahlDaten&) {}),
         {true, false, true, false, false, false},
         {true, true, true, false, false, false},
         true},
        {"two positions",
         mit([](DruckWahlDaten& d) { d.positionen = 2; }),
         {true, true, true, false, false, false},
         {true, true, true, false, false, false},
         true},
        {"no single bags configured",
         mit([](DruckWahlDaten& d) { d.druckATE = d.formularATE = false; }),
         {true, true, true, false, false, false},
         {true, true, true, false, false, false},
         true},
        {"not an order",
         mit([](DruckWahlDaten& d) { d.gruppe = 10; }),
         {false, false, true, false, false, false},
         {true, true, true, false, false, false},
         true},
        {"order type with its forms",
         mit([](DruckWahlDaten& d) {
             d.modus = 2;
             d.aufTypen = d.auftragsTypGenannt = true;
             // Options 3 and 5 are ticked because their forms are set. Option 4 has none here, so
             // it is shown but left unticked.
             d.formular3 = d.formular5 = true;
         }),
         {true, false, true, true, false, true},
         {true, true, true, true, true, true},
         false},
        {"order types off",
         mit([](DruckWahlDaten& d) {
             // aufTypen stays false in this row, so the named type and its form 3 count for
             // nothing and the short dialog comes up.
             d.modus = 2;
             d.auftragsTypGenannt = d.formular3 = true;
         }),
         {true, false, true, false, false, false},
         {true, true, true, false, false, false},
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fall);
        const vx::beleg::DruckWahlVorgaben v = vx::beleg::DruckWahlVorgabenVon(r.daten);
        EXPECT_EQ(v.angehakt, r.angehakt);
        EXPECT_EQ(v.sichtbar, r.sichtbar);
        EXPECT_EQ(v.kurz, r.kurz);
    }
}

}  // namespace
