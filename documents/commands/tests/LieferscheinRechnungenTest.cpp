/*
 * Runs the batch job that turns delivery notes into invoices, from the choice of date and mode to
 * saved, printed and booked documents. The editor and the printer are small recording classes,
 * while accounting and stock are the program's own services, so the booking tests check real open
 * items and turnover. Notes are written plainly, then run() refreshes the tables, holds the copy
 * reservation and executes the job; the booking fixture adds the booking lock around it. Tests
 * that stop the job halfway check that finished invoices stay whole and later notes stay
 * untouched. A last part checks the date typed into the dialog.
 */
#include "accounting/FibuDienste.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/UtilityRoutines.h"
#include "documents/commands/DruckLaeufe.h"
#include "documents/commands/LieferscheinRechnungen.h"
#include "documents/tests/BelegFixture.h"
#include "stock/booking/LagerBuchungen.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace vx::documents;
using vx::ui::MessageKind;

// The editor's take-over as far as the job relies on it: a new invoice with the note's
// customer and price flags, numbered on from 1; positions take article and quantity.
struct FakeEditor : RechnungsEditor {
    explicit FakeEditor(TDatenModul& dm) : dm(dm) {}
    void TakeOverBeleg() override {
        vx::db::Table& t = *dm.TBelege;
        // The values are collected before append(), because the table then stands on the empty new
        // record and the note's fields can no longer be read from it.
        QList<std::pair<QString, QVariant>> kopf;
        for (const char* name : {"AdresseID", "ZusatzadressID", "FiBuZone", "Bruttopreise",
                                 "MwStfrei", "WaehrungIDa", "MatchCode", "ZahlungsbedingungIDa"})
            kopf.append(
                {QString::fromLatin1(name), t.fieldByName(QString::fromLatin1(name)).value()});
        t.append();
        for (const auto& [name, wert] : kopf)
            t.fieldByName(name).setValue(wert);
        // Fields outside the copied list start afresh; group, kind and status make the record an
        // unprinted invoice instead of a second delivery note.
        t.fieldByName(QStringLiteral("GruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("ArtID")).setValue(4);
        t.fieldByName(QStringLiteral("Status")).setValue(1);
    }
    // Numbers count 1, 2, 3 in the order in which invoices are created, so the tests can tell that
    // order from the IDs. A refusal leaves the counter alone.
    bool AssignBelegNummer() override {
        if (!nummern)
            return false;
        dm.TBelege->fieldByName(QStringLiteral("ID")).setValue(++nummer);
        return true;
    }
    void BelegZusatzadresseKopieren(int, int id) override { zusatz.push_back(id); }
    // Copies fields only: it neither appends nor posts, so the target must already be in a
    // writable state, and the position numbers are left to the job.
    void CopyPosition() override {
        vx::db::Table& q = *dm.TBelegPosSumme;
        vx::db::Table& z = *dm.TBelegPositionen;
        for (const char* name :
             {"ArtikelIDa", "Menge", "PreisEinheit", "MwStSatzID", "EinzelPreis"})
            z.fieldByName(QString::fromLatin1(name))
                .setValue(q.fieldByName(QString::fromLatin1(name)).value());
        // Keeps the number of the delivery note, so a collective invoice still shows from which
        // note a position came.
        z.fieldByName(QStringLiteral("UebernahmeBelID"))
            .setValue(q.fieldByName(QStringLiteral("BelegID")).value());
    }
    void LieferscheineVormerken(const QList<BelegSchluessel>& n) override {
        // Replaces the former list instead of adding to it, so a test sees the last call.
        vorgemerkt = std::vector<BelegSchluessel>(n.begin(), n.end());
    }
    void UebernahmeOffenLoeschen() override { ++geloescht; }

    TDatenModul& dm;
    int nummer = 0, geloescht = 0;
    bool nummern = true;
    std::vector<int> zusatz;
    std::vector<BelegSchluessel> vorgemerkt;
};

// Agrees to every question and notes the slots, so an empty `slots` means that no form was
// printed.
struct FakeLieferDruck : FormularDruck {
    int AusgabeKanal() const override { return 0; }
    bool PrintCurrentForm(int slot, int) override {
        slots.push_back(slot);
        return true;
    }
    bool GetAlternativFormular(const QString&, int) override { return true; }
    bool IsDruckPositionActive(vx::db::Table&) override { return true; }
    bool EintragAngehakt(int) override { return true; }
    std::vector<int> slots;
};

class LieferscheinRechnungenTest : public vx::test::BelegFixture {
protected:
    LieferscheinRechnungenTest() : editor(*dm) {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        // The job books through the services hung into the module, so they are set before it is
        // registered and must live as long as the fixture.
        module.buchungsDienste().fibu = &fibu;
        module.buchungsDienste().lager = lager.get();
        hooks.employeeExists = [](int) { return true; };
        registerInvoicesFromNotesJob(registry, *dm, module, [this] {
            LfrInRechDienste d;
            d.editor = &editor;
            d.druck = &druck;
            // Hands out the current `wahl` at each call, so a test can still change mode or date
            // after the job has been registered.
            d.wahl = [this] { return wahl; };
            return d;
        });
        wahl.datum = QDate(2026, 5, 4);
        wahl.ausfuehrung = LfrInRechWahl::Speichern;
    }
    // A delivery note with one position per article, each at 100.00 net.
    void note(int id, int adresse, int status, QStringList artikel, bool brutto = false,
              const QString& zahlung = {}) {
        vx::test::addPlain(belege(), {{"GruppeID", 3},
                                      {"ID", id},
                                      {"ArtID", 3},
                                      {"AdresseID", adresse},
                                      {"MatchCode", "M"},
                                      {"Status", status},
                                      {"StatusGruppe", 1},
                                      {"Bruttopreise", brutto},
                                      {"MwStfrei", false},
                                      {"WaehrungIDa", "EUR"},
                                      {"ZahlungsbedingungIDa", zahlung},
                                      {"Belegdatum", QDate(2026, 5, 1)}});
        // A plain article raises the number, an element with a slash keeps that of the set before
        // it. A, S, S/1, S/2 become 1, 2, 2/1 and 2/2, so elements must follow their set in the
        // list.
        int pos = 0;
        for (const QString& a : artikel) {
            const bool element = a.contains(QLatin1Char('/'));
            if (!element)
                ++pos;
            vx::test::addPlain(
                *dm->TBelegPositionen,
                {{"BelegGruppeID", 3},
                 {"BelegID", id},
                 {"ID", pos},
                 {"ID2", element ? QVariant(a.section(QLatin1Char('/'), 1).toInt()) : QVariant()},
                 {"ArtikelIDa", a},
                 {"Menge", 1},
                 {"PreisEinheit", 1},
                 {"EinzelPreis", 100.0},
                 {"MwStSatzID", 1}});
        }
    }
    bool run(int adresse = 0) {
        belege().refresh();
        dm->TBelegPositionen->refresh();
        // The reservation is held until run() returns; the job copies through the shared copy
        // view, which nobody else may use meanwhile.
        vx::core::BelegCopyReservation kopie(*dm->belegCopyView(), *dm->TBelegeLink);
        EXPECT_TRUE(bool(kopie));
        // 0 stands for no restriction; another value limits the run to that customer.
        runner.state().ParamID = adresse;
        EXPECT_TRUE(runner.SetAktion(40));
        runner.Execute();
        return runner.state().JobOk;
    }
    QVariant wert(int gruppe, int id, const char* name) {
        // A missing document gives an empty value, which tests use to show that no invoice was
        // created.
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QString::fromLatin1(name))
            .value(0);
    }
    QStringList positionen(int id) { return gespeichertePositionen(4, id); }
    // Sets the client's form and print definition for group 4, the invoices; an empty print
    // definition is a case of its own below.
    void mandantDruck(const char* formular, const char* druck) {
        mandanten().edit();
        mandanten()
            .fieldByName(QStringLiteral("Formular4"))
            .setValue(QString::fromLatin1(formular));
        mandanten().fieldByName(QStringLiteral("Druck4")).setValue(QString::fromLatin1(druck));
        mandanten().post();
    }

    FakeEditor editor;
    FakeLieferDruck druck;
    vx::accounting::FibuDienste fibu{*dm};
    std::unique_ptr<LagerDienst> lager = vx::stock::makeLagerDienst(*dm);
    LfrInRechWahl wahl;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

TEST_F(LieferscheinRechnungenTest, SingleInvoicesOnePerNote) {
    // Status 5 marks notes for single invoices and 6 those for a collective one; the mode of the
    // run decides which of them are taken.
    note(1, 1000, 5, {"A"});
    note(2, 1001, 5, {"B", "C"});
    note(3, 1000, 5, {"D"});
    note(4, 1000, 6, {"E"});  // for a collective invoice
    EXPECT_TRUE(run());
    EXPECT_EQ(runner.state().Counter0, 3);
    EXPECT_EQ(runner.state().Counter1, 3);
    // Address order: customer 1000's notes first.
    EXPECT_EQ(positionen(1), QStringList{"1=A"});
    // Invoice 2 comes from note 3 and not from note 2, because customer 1000 is finished before
    // 1001 is started.
    EXPECT_EQ(positionen(2), QStringList{"1=D"});
    EXPECT_EQ(positionen(3), (QStringList{"1=B", "2=C"}));
    for (int id : {1, 2, 3}) {
        // A note that has been invoiced ends at status 13 in status group 9, which also keeps it
        // out of a later run.
        EXPECT_EQ(wert(3, id, "Status").toInt(), 13);
        EXPECT_EQ(wert(3, id, "StatusGruppe").toInt(), 9);
        EXPECT_FALSE(wert(4, id, "Sammelrechnung").toBool());
        EXPECT_EQ(wert(4, id, "Belegdatum").toDate(), QDate(2026, 5, 4));
        EXPECT_EQ(wert(4, id, "Status").toInt(), 1);
    }
    EXPECT_EQ(wert(3, 4, "Status").toInt(), 6);
    // The open take-over is cleared once for the run, not once for each of the three invoices.
    EXPECT_EQ(editor.geloescht, 1);
    EXPECT_FALSE(belege().state() == vx::db::State::Insert);
}

TEST_F(LieferscheinRechnungenTest, CollectiveInvoicesPerCustomerAndSetsKeepTheirParent) {
    wahl.sammel = true;
    note(1, 1000, 6, {"A", "S", "S/1", "S/2"});
    note(2, 1000, 6, {"B"});
    note(3, 1001, 6, {"C"});
    EXPECT_TRUE(run());
    EXPECT_EQ(runner.state().Counter1, 2);
    // Numbering runs on across the notes: after positions 1 and 2 of the first note, position 1 of
    // the second becomes 3. The elements stay under their set.
    EXPECT_EQ(positionen(1), (QStringList{"1=A", "2=S", "2/1=S/1", "2/2=S/2", "3=B"}));
    EXPECT_TRUE(wert(4, 1, "Sammelrechnung").toBool());
    EXPECT_EQ(positionen(2), QStringList{"1=C"});
    // Customer 1001 has a single note, so his invoice is not marked as collective although the run
    // was.
    EXPECT_FALSE(wert(4, 2, "Sammelrechnung").toBool());
    // The count includes the two set elements: three positions and two elements make 5.
    EXPECT_EQ(wert(4, 1, "Positionen").toInt(), 5);
}

TEST_F(LieferscheinRechnungenTest, ANoteWithOtherPricesIsRefusedAndEndsTheJob) {
    wahl.sammel = true;
    note(1, 1000, 6, {"A"});
    // Gross prices differ from the net prices of note 1, and one invoice cannot hold both.
    note(2, 1000, 6, {"B"}, true);
    note(3, 1001, 6, {"C"});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Lieferschein Nr. 2 hat, im Gegensatz zum vorangegangenen, "
                                  "Brutto-Preise\nund kann nicht zur Sammelrechnung hinzugefügt "
                                  "werden"));
    // The job fails as a whole, yet what was collected before the refusal is saved: invoice 1 with
    // note 1, while notes 2 and 3 keep status 6.
    EXPECT_FALSE(run());
    EXPECT_EQ(positionen(1), QStringList{"1=A"});
    EXPECT_EQ(wert(3, 1, "Status").toInt(), 13);
    EXPECT_EQ(wert(3, 2, "Status").toInt(), 6);
    EXPECT_EQ(wert(3, 3, "Status").toInt(), 6);
    EXPECT_TRUE(wert(4, 2, "ID").isNull());
}

TEST_F(LieferscheinRechnungenTest, TheRestrictionTakesOnlyThatCustomer) {
    note(1, 1000, 5, {"A"});
    note(2, 1001, 5, {"B"});
    // Note 2 becomes invoice 1, since numbers are given only to invoices that are really created.
    EXPECT_TRUE(run(1001));
    EXPECT_EQ(positionen(1), QStringList{"1=B"});
    EXPECT_EQ(wert(3, 1, "Status").toInt(), 5);
}

TEST_F(LieferscheinRechnungenTest, ForEditingOneInvoiceStaysOpenAndItsNotesArePending) {
    wahl.sammel = true;
    wahl.ausfuehrung = LfrInRechWahl::Bearbeiten;
    note(1, 1000, 6, {"A"});
    note(2, 1000, 6, {"B"});
    note(3, 1001, 6, {"C"});
    // False although nothing went wrong: the job stops with the first invoice open in the editor
    // and does not reach customer 1001.
    EXPECT_FALSE(run());
    EXPECT_EQ(belege().state(), vx::db::State::Insert);
    EXPECT_EQ(f("ID").asInteger(), 1);
    // The notes are only remembered as group and number. They keep status 6 until the invoice is
    // really saved, so giving it up loses nothing.
    EXPECT_EQ(editor.vorgemerkt, (std::vector<BelegSchluessel>{{3, 1}, {3, 2}}));
    for (int id : {1, 2})
        EXPECT_EQ(wert(3, id, "Status").toInt(), 6);
    EXPECT_EQ(runner.state().Counter1, 1);
    // Only the editor may throw its copied rows away; the list's rules refuse here.
    try {
        // Tidies up the open record. A refusal comes as an exception and is swallowed, because it
        // is not what this test is about.
        belege().cancel();
    } catch (const std::exception&) {
    }
}

TEST_F(LieferscheinRechnungenTest, PrintingWithoutAPrintDefinitionSavesAndEnds) {
    wahl.ausfuehrung = LfrInRechWahl::SpeichernDrucken;
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "RE"}});
    dm->TFormulare->refresh();
    // The form exists but no print is named, so the check for the print definition is the one that
    // stops the job.
    mandantDruck("RE", "");
    note(1, 1000, 5, {"A"});
    note(2, 1001, 5, {"B"});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("In den Einstellungen ist kein Druck für Rechnungen definiert!"));
    EXPECT_FALSE(run());
    // Saving comes before printing: invoice 1 is stored at status 1 and its note is closed, while
    // the second note was not started.
    EXPECT_EQ(wert(4, 1, "Status").toInt(), 1);
    EXPECT_EQ(wert(3, 1, "Status").toInt(), 13);
    EXPECT_EQ(wert(3, 2, "Status").toInt(), 5);
    EXPECT_TRUE(druck.slots.empty());
}

// The job books what it says with the program's accounting and stock services, while the list
// holds the client's booking lock for the whole run: each invoice reaches its booked status with
// its open item and its turnover, as the editor's booking leaves it.
class LieferscheinRechnungenBuchenTest : public LieferscheinRechnungenTest {
protected:
    LieferscheinRechnungenBuchenTest() {
        wahl.ausfuehrung = LfrInRechWahl::SpeichernDruckenBuchen;
        wahl.sammel = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // Currency, tax rate and customers' accounts are what booking has to look up. With 19
        // percent, a position of 100.00 net becomes an open item of 119.00.
        vx::test::addPlain(*dm->TWaehrungen,
                           {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        vx::test::addPlain(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        for (int adresse : {1000, 1001, 1002})
            vx::test::addPlain(*dm->TAdressen,
                               {{"ID", adresse}, {"DebitorenKonto", 10000 + adresse}});
        vx::test::addPlain(*dm->TFormulare, {{"IDa", "RE"}});
        vx::test::addPlain(*dm->TDruck, {{"IDa", "RD"}});
        vx::test::addPlain(*dm->TDruckPositionen,
                           {{"DruckIDa", "RD"}, {"Position", 1}, {"Drucker", 2}});
        // The rows were added plainly, so the tables are refreshed before the services look
        // anything up in them.
        for (vx::db::Table* t :
             {dm->TWaehrungen, dm->TMwStSaetze, dm->TAdressen, dm->TFormulare, dm->TDruck})
            t->refresh();
        mandantDruck("RE", "RD");
    }
    bool runGesperrt() {
        // The guard holds the lock until this method returns. The job has to book under a lock
        // already held by its caller and must not wait for it.
        vx::core::BookingLockGuard sperre(dm->bookingLock(), 5);
        EXPECT_TRUE(bool(sperre));
        return run();
    }
    // The open items of invoice `id`: their gross amounts.
    std::vector<double> posten(int id) {
        // Reads the stored items through a table of its own and goes through all rows, keeping
        // those of kind "O" that carry the invoice's number.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        std::vector<double> out;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("OPArt")).asString() == u"O" &&
                t.fieldByName(QStringLiteral("BelegID")).asInteger() == id)
                out.push_back(t.fieldByName(QStringLiteral("Betrag")).asFloat());
        return out;
    }
    // The customer's turnover of May 2026.
    double umsatz(int adresse) {
        // Month 5 matches the invoice date set by the fixture, 4 May 2026. A customer without a
        // turnover row reads as 0.0.
        return dm->TUmsatz
            ->lookup(QStringLiteral("Code;AdresseID;Jahr"), {1, adresse, 2026},
                     QStringLiteral("Monat5"))
            .value(0)
            .toDouble();
    }
};

TEST_F(LieferscheinRechnungenBuchenTest, EveryInvoiceIsBookedWithItsOpenItemAndTurnover) {
    note(1, 1000, 6, {"A"});
    note(2, 1001, 6, {"B"});
    note(3, 1002, 6, {"C"});
    EXPECT_TRUE(runGesperrt());
    // Checked first, so that a dialog left over or a missing one is reported before the figures
    // are compared.
    dialogs.verifyAllUsed();
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(wert(4, id, "Status").toInt(), 8);
        EXPECT_EQ(wert(4, id, "StatusGruppe").toInt(), 4);
        EXPECT_EQ(posten(id), std::vector<double>{119.0});
        // Invoices 1 to 3 belong to customers 1000 to 1002, hence 999 + id. Turnover is net,
        // 100.00, while the open item holds the gross 119.00.
        EXPECT_DOUBLE_EQ(umsatz(999 + id), 100.0);
        EXPECT_EQ(wert(3, id, "Status").toInt(), 13);
        EXPECT_EQ(wert(3, id, "StatusGruppe").toInt(), 9);
    }
    // The lock is free again once runGesperrt() has returned, so the job has not kept it.
    EXPECT_FALSE(dm->bookingLock().held());
}

// The second invoice's open item fails on its unknown payment term: the first stays booked
// whole, the second unbooked and the third note untouched, and the user reads why.
TEST_F(LieferscheinRechnungenBuchenTest, AFailedOpenItemStopsTheJobWithItsText) {
    note(1, 1000, 6, {"A"});
    // No payment term "ZZ" is stored, so the invoice can be saved and printed, but its open item
    // cannot be built.
    note(2, 1001, 6, {"B"}, false, QStringLiteral("ZZ"));
    note(3, 1002, 6, {"C"});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Laden der Zahlungsbedingung \"ZZ\"!"));
    EXPECT_FALSE(runGesperrt());
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert(4, 1, "Status").toInt(), 8);
    EXPECT_EQ(posten(1), std::vector<double>{119.0});
    EXPECT_DOUBLE_EQ(umsatz(1000), 100.0);
    // Status 2 is printed but not booked. Open item and turnover belong together: neither may
    // remain from the failed booking.
    EXPECT_EQ(wert(4, 2, "Status").toInt(), 2);
    EXPECT_TRUE(posten(2).empty());
    EXPECT_DOUBLE_EQ(umsatz(1001), 0.0);
    EXPECT_EQ(wert(3, 3, "Status").toInt(), 6);
    // Two invoices exist and not three: the job stopped at the failure and did not begin on the
    // note of customer 1002.
    EXPECT_EQ(rowsOf(belege(), "GruppeID", 4), 2);
}

TEST_F(LieferscheinRechnungenTest, AFailedNumberingLeavesNoInvoiceAndEveryNoteOpen) {
    editor.nummern = false;
    note(1, 1000, 5, {"A"});
    EXPECT_FALSE(run());
    // The record begun by the take-over must be dropped when no number is given, otherwise the
    // list would stay in insert.
    EXPECT_NE(belege().state(), vx::db::State::Insert);
    EXPECT_EQ(wert(3, 1, "Status").toInt(), 5);
    EXPECT_EQ(rowsOf(belege(), "GruppeID", 4), 0);
}

}  // namespace

namespace {

class LfrInRechDatumTest : public vx::test::BelegFixture {};

TEST_F(LfrInRechDatumTest, EmptyOrFarDatesAreCheckedBeforeTheDialogCloses) {
    // Today is passed in, so the comparison with the typed date does not depend on the day the
    // test runs.
    const QDate heute(2026, 5, 20);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Geben Sie eine Datum für die Rechnungen ein!"));
    // Empty input gives a message and no date, which tells the caller to keep the dialog open.
    EXPECT_FALSE(vx::documents::lfrInRechDatumPruefen(QString(), heute));
    // 7 May lies 13 days before the given day and is accepted without a question.
    EXPECT_EQ(vx::documents::lfrInRechDatumPruefen(QStringLiteral("07.05.2026"), heute),
              QDate(2026, 5, 7));
    const QString frage = QStringLiteral("Sind Sie sicher, dass das Datum 30.04.2026 richtig ist?");
    // 30 April lies 20 days back and has to be confirmed. No returns no date, so the user can
    // correct the entry; Yes takes the date as typed.
    dialogs.expect(MessageKind::Confirmation, frage, vx::ui::DialogResult::No);
    EXPECT_FALSE(vx::documents::lfrInRechDatumPruefen(QStringLiteral("30.04.2026"), heute));
    dialogs.expect(MessageKind::Confirmation, frage, vx::ui::DialogResult::Yes);
    EXPECT_EQ(vx::documents::lfrInRechDatumPruefen(QStringLiteral("30.04.2026"), heute),
              QDate(2026, 4, 30));
}

}  // namespace
