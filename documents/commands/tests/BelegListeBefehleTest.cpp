#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegListe.h"
#include "documents/commands/BelegKennung.h"
#include "documents/commands/BelegListeBefehle.h"
#include "documents/commands/FibuExportBefehle.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/commands/GutschriftAusRechnung.h"
#include "documents/tests/BelegFixture.h"
#include "testsupport/ForeignBookingLock.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

using vx::documents::BelegListeBefehle;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The stock movements asked for.
struct FakeLager : vx::documents::LagerDienst {
    // Action codes in call order. A code is recorded even when the movement is then refused, so a
    // test can tell a failed movement from one that was not requested.
    std::vector<int> modi;
    bool ok = true;
    bool MengeBuchen(const vx::documents::BelegDaten&, int aktion, QString& fehler) override {
        modi.push_back(aktion);
        // The command is expected to show this text unchanged in its error dialog.
        if (!ok)
            fehler = QStringLiteral("Lager gesperrt");
        return ok;
    }
    bool UmsatzBuchen(const vx::documents::BelegDaten&, bool, QString&) override { return true; }
    bool BelegArtBuchtLager(int) const override { return true; }
};

class BelegListeBefehleTest : public vx::test::BelegFixture {
protected:
    // Starts with full document rights and as user 1, so a test takes away just the right it is
    // about. The services receive pointers to fixture members, which live as long as the test
    // does.
    BelegListeBefehleTest() {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        vx::core::toolsGlobals().CurrentUserID = 1;
        dienste.buchung.lager = &lager;
        hooks.employeeExists = [](int) { return true; };
        dienste.runner = &runner;
    }

    // Adds one document straight to the table. An art of 0 means the kind equals the group, and id
    // is also the day in January 2026, so it has to stay within 1 to 31. For example, doc(4, 5, 4)
    // gives kind 4, dated 5 January, in status group 1; from status 19 upwards the status group is
    // 3.
    void doc(int gruppe, int id, int status, int art = 0) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", art ? art : gruppe},
                                      {"AdresseID", 1000},
                                      {"MatchCode", "M"},
                                      {"Status", status},
                                      {"Belegdatum", QDate(2026, 1, id)},
                                      {"StatusGruppe", status >= 19 ? 3 : 1}});
    }
    // Refreshes before the view is set, so rows added just before are taken in. The cursor ends on
    // the first listed row, which is the one a command treats as current unless the test moves on.
    void liste(int gruppe, vx::documents::BelegAnzeige anzeige) {
        belege().refresh();
        vx::documents::setBelegListe(belege(), 0, gruppe, anzeige);
        belege().first();
    }
    // "group/number=status" of every stored document, in key order.
    QStringList stati() {
        // A table object of its own is used, so the view's filter does not hide rows from the
        // check and the cursor of belege() stays where the command left it.
        vx::db::Table t(*dm->database());
        t.setFolder(belege().folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("GruppeID")).asString() + QLatin1Char('/') +
                       t.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char('=') +
                       t.fieldByName(QStringLiteral("Status")).asString();
        return out;
    }
    // Builds a new command object for each call, so changes a test makes to dienste between two
    // calls take effect.
    BelegListeBefehle befehle() { return BelegListeBefehle(*dm, module.schalter(), dienste); }

    FakeLager lager;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Must stay declared after registry and hooks, because members are initialised in declaration
    // order and both are passed in here.
    vx::batch::BatchRunner runner{registry, hooks};
    vx::documents::ListenBefehleDienste dienste;
    QChar kennungZuletzt;  // outlives the test body, as the services hold its address
};

// Group 4 lies between one document each of groups 3 and 5, which must stay at status 1. Inside
// the filter, status 1 becomes 2, while the 2 of document 3 and the higher 4 of document 5 are
// kept.
TEST_F(BelegListeBefehleTest, GedrucktForAllListedStaysInRangeAndFilterAndSkipsNone) {
    doc(3, 1, 1);
    for (int i = 1; i <= 4; ++i)
        doc(4, i, i == 3 ? 2 : 1);
    doc(4, 5, 4);
    doc(4, 6, 1);
    doc(5, 1, 1);
    liste(4, vx::documents::BelegAnzeige::Alle);
    // Document 6 belongs to the group but not to the filter, so it must still have status 1
    // afterwards.
    belege().setFilter(QStringLiteral("ID<6"));
    belege().setFiltered(true);
    belege().first();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Alle gelisteten Belege?"),
                   DialogResult::Yes);
    befehle().StatusGedrucktSetzen();
    EXPECT_EQ(stati(), (QStringList{"3/1=1", "4/1=2", "4/2=2", "4/3=2", "4/4=2", "4/5=4", "4/6=1",
                                    "5/1=1"}));
    // The walk leaves the cursor on the last row that passes the filter.
    EXPECT_EQ(f("ID").asInteger(), 5);
}

// Answering No does not cancel the command: it narrows it to the current row, here 4/1, where
// liste() put the cursor.
TEST_F(BelegListeBefehleTest, GedrucktForOneTouchesOnlyTheCurrentDocument) {
    doc(4, 1, 1);
    doc(4, 2, 1);
    liste(4, vx::documents::BelegAnzeige::Alle);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Alle gelisteten Belege?"),
                   DialogResult::No);
    befehle().StatusGedrucktSetzen();
    EXPECT_EQ(stati(), (QStringList{"4/1=2", "4/2=1"}));
}

TEST_F(BelegListeBefehleTest, ReadOnlyAndMissingWriteRightChangeNothing) {
    doc(4, 1, 1);
    liste(4, vx::documents::BelegAnzeige::Alle);
    // Group and kind of this document are both 4, so entry 4 is the right that applies to it. Both
    // commands have to stop at this check, before their own confirmation, as the error is the one
    // dialog scripted for each.
    vx::core::BenutzerRechte().BelegSchreiben[4] = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    befehle().StatusGedrucktSetzen();
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    befehle().SetStatusManuell(19);
    EXPECT_EQ(stati(), (QStringList{"4/1=1"}));
}

// Covers three outcomes: an equal status returns early, No keeps status 2 and Yes writes 19. The
// empty movement list at the end backs the promise in the question that nothing is booked.
TEST_F(BelegListeBefehleTest, ManualStatusAsksAndLeavesAnEqualStatusAlone) {
    doc(4, 1, 2);
    liste(4, vx::documents::BelegAnzeige::Alle);
    befehle().SetStatusManuell(2);  // no question at all
    const QString frage = QStringLiteral(
        "Sind sie sicher, dass Sie den Status ändern wollen?\rEs finden keine Buchungen statt.");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    befehle().SetStatusManuell(19);
    EXPECT_EQ(stati(), (QStringList{"4/1=2"}));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    befehle().SetStatusManuell(19);
    EXPECT_EQ(stati(), (QStringList{"4/1=19"}));
    EXPECT_TRUE(lager.modi.empty());
}

// The choice counts through the two kinds other than the current one, in ascending order: from 5,
// choice 1 is 4 and choice 2 is 6. With reservation switched on, leaving kind 4 requests stock
// action 5 and returning to it requests action 6. A change between 5 and 6 requests none, and
// neither does any listed change with reservation off.
TEST_F(BelegListeBefehleTest, KindChangeTable) {
    const struct {
        int alt, wahl;
        bool reservierung;
        int neu, modus;
    } faelle[] = {
        {4, 1, true, 5, 5}, {4, 2, true, 6, 5}, {4, 1, false, 5, 0}, {5, 1, true, 4, 6},
        {5, 2, true, 6, 0}, {6, 1, true, 4, 6}, {6, 2, true, 5, 0},  {6, 1, false, 4, 0},
    };
    int id = 0;
    for (const auto& c : faelle) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.alt).arg(c.wahl).arg(c.reservierung).toStdString());
        ini->Belege.ArtikelReservierung = c.reservierung;
        // Each case gets a fresh document in group 4, whatever its kind. The earlier ones stay in
        // the table with their changed kind.
        doc(4, ++id, 1, c.alt);
        liste(4, vx::documents::BelegAnzeige::Alle);
        // liste() goes back to the first row, so without this the second case onwards would change
        // the document of the first case.
        ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, id}));
        lager.modi.clear();
        int gefragt = 0;
        // Also notes the kind passed to the dialog, which must be the one before the change.
        dienste.belegArtWahl = [&](int art) {
            gefragt = art;
            return std::optional<int>(c.wahl);
        };
        befehle().BelegArtAendern();
        EXPECT_EQ(gefragt, c.alt);
        EXPECT_EQ(f("ArtID").asInteger(), c.neu);
        // A modus of 0 in the table stands for no call at all, so it is compared with an empty
        // list and not with a list holding 0.
        EXPECT_EQ(lager.modi, c.modus ? std::vector<int>{c.modus} : std::vector<int>{});
    }
}

// The address string holds one marker per kind, and the kind is the position counted from 1. In
// the string used here position 5 is the middle dot, which means no marker, and position 6 is F.
// Choice 1 turns kind 4 into 5 and yields an empty field; choice 2 turns it into 6 and yields F.
TEST_F(BelegListeBefehleTest, TheKindChangeTakesTheAddressMarkerOfTheNewKind) {
    vx::test::addPlain(*dm->TAdressen,
                       {{"ID", 1000}, {"BelegKennungIDa", QStringLiteral("ABCD\u00b7F")}});
    dm->TAdressenLink->refresh();
    // The command reports the marker it applied through this pointer, with QChar(0) for none.
    dienste.kennungZeichen = &kennungZuletzt;
    const struct {
        int wahl;
        const char* kennung;
        QChar zeichen;
    } faelle[] = {{1, "", QChar(0)}, {2, "F", QLatin1Char('F')}};
    int id = 0;
    for (const auto& c : faelle) {
        doc(4, ++id, 1, 4);
        liste(4, vx::documents::BelegAnzeige::Alle);
        ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, id}));
        dienste.belegArtWahl = [&](int) { return std::optional<int>(c.wahl); };
        befehle().BelegArtAendern();
        EXPECT_EQ(f("KennungIDa").asString(), QString::fromLatin1(c.kennung));
        EXPECT_EQ(kennungZuletzt, c.zeichen);
    }
}

// With the string AB, kind 2 finds B at position 2, while kind 4 lies past the end. In that case
// the old X must be cleared to null and the reported marker reset from B to QChar(0), so that
// nothing from an earlier document lingers.
TEST_F(BelegListeBefehleTest, AShortMarkerStringMeansNoMarkerForTheMissingKinds) {
    doc(2, 1, 1);
    doc(4, 1, 1);
    liste(2, vx::documents::BelegAnzeige::Alle);
    QChar zuletzt;
    // ApplyBelegKennung sets the field of a row that is already being edited. Opening the edit and
    // then posting or cancelling it is left to the caller.
    belege().edit();
    vx::documents::ApplyBelegKennung(belege(), QStringLiteral("AB"), zuletzt);
    EXPECT_EQ(f("KennungIDa").asString(), QStringLiteral("B"));
    EXPECT_EQ(zuletzt, QLatin1Char('B'));
    belege().post();
    liste(4, vx::documents::BelegAnzeige::Alle);
    belege().edit();
    f("KennungIDa").setValue(QStringLiteral("X"));
    vx::documents::ApplyBelegKennung(belege(), QStringLiteral("AB"), zuletzt);
    EXPECT_TRUE(f("KennungIDa").isNull());
    EXPECT_EQ(zuletzt, QChar(0));
    belege().cancel();
}

// Three attempts fail for different reasons: the wrong group, a status above 2, and a refused
// stock movement. The single recorded action 5 shows that the first two were turned away before
// the stock service was called.
TEST_F(BelegListeBefehleTest, KindChangeRefusalsAndAFailedStockMovementKeepTheKind) {
    ini->Belege.ArtikelReservierung = true;
    dienste.belegArtWahl = [](int) { return std::optional<int>(1); };
    doc(2, 1, 1);
    doc(4, 1, 3);
    doc(4, 2, 1);
    liste(2, vx::documents::BelegAnzeige::Alle);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Geändert werden können nur ungebuchte Rechnungen!"));
    befehle().BelegArtAendern();
    liste(4, vx::documents::BelegAnzeige::Alle);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Belege mit einem höheren Status als \"gedruckt\" können nicht "
                                  "geändert werden!"));
    befehle().BelegArtAendern();
    // Moves from 4/1, refused for its status 3, to 4/2, whose status 1 lets the command get as far
    // as the stock movement.
    belege().next();
    lager.ok = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Lager gesperrt"));
    befehle().BelegArtAendern();
    // The row is fetched again, so the kind compared below is the stored one and not a leftover of
    // the interrupted edit.
    belege().refresh();
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 2}));
    EXPECT_EQ(f("ArtID").asInteger(), 4);
    EXPECT_EQ(lager.modi, std::vector<int>{5});
}

// The second question asks whether the user wants to think again, so No is the answer that goes
// ahead and Yes backs out. Documents 1, 3 and 4 must all reach 19 although finishing one may take
// it out of the open view during the walk. The 20 of document 2 and group 4 stay as they are.
TEST_F(BelegListeBefehleTest, AllDoneRunsOnlyOnYesThenNoAndWalksTheWholeOpenView) {
    for (int i = 1; i <= 4; ++i)
        doc(3, i, i == 2 ? 20 : 5);
    doc(3, 5, 19);
    doc(4, 1, 1);
    const QString erste =
        QStringLiteral("Alle offenen Lieferscheine auf den Status \"erledigt\" setzen?");
    const QString zweite = QStringLiteral(
        "ACHTUNG: Diese Funktion führt keine Lagerbuchung durch!\rNicht nochmal anders überlegt?");
    liste(3, vx::documents::BelegAnzeige::Offene);
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::No);
    befehle().LieferscheineErledigt();
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::Yes)
        .expect(MessageKind::Confirmation, zweite, DialogResult::Yes);
    befehle().LieferscheineErledigt();
    // Neither stopping at the first question nor backing out at the second may have written
    // anything.
    EXPECT_EQ(stati()[0], QStringLiteral("3/1=5"));
    // Switched on before the run that writes, and checked again after it: a command that turns the
    // switch off for its walk has to restore it.
    module.schalter().SummenAutomatik = true;
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::Yes)
        .expect(MessageKind::Confirmation, zweite, DialogResult::No);
    befehle().LieferscheineErledigt();
    EXPECT_EQ(stati(), (QStringList{"3/1=19", "3/2=20", "3/3=19", "3/4=19", "3/5=19", "4/1=1"}));
    EXPECT_TRUE(module.schalter().SummenAutomatik);
}

// The first call is made as user 1 but on group 4 and ends with an error. The second is made on
// delivery notes but as user 2 and ends silently.
TEST_F(BelegListeBefehleTest, AllDoneIsForEmployeeOneAndDeliveryNotesOnly) {
    doc(3, 1, 5);
    doc(4, 1, 1);
    liste(4, vx::documents::BelegAnzeige::Alle);
    dialogs.expect(MessageKind::Error, QStringLiteral("Dies sind keine Lieferscheine!"));
    befehle().LieferscheineErledigt();
    liste(3, vx::documents::BelegAnzeige::Alle);
    vx::core::toolsGlobals().CurrentUserID = 2;
    befehle().LieferscheineErledigt();  // no question
    EXPECT_EQ(stati()[0], QStringLiteral("3/1=5"));
}

// Sets up one delivery note for address 1000 and registers a small body as job 40. That body notes
// what the command passed on and returns a result the test picks through maximum.
class LieferscheineInRechnungenTest : public BelegListeBefehleTest {
protected:
    LieferscheineInRechnungenTest() {
        doc(3, 1, 5);
        liste(3, vx::documents::BelegAnzeige::Alle);
        // Reads wahl when the command asks, so tests can change it after construction. An empty
        // optional stands for a cancelled dialog.
        dienste.lfrInRechWahl = [this](int adresse) {
            gefragtFuer = adresse;
            return wahl;
        };
        registry.add(40, 5, [this](vx::batch::JobContext& job) {
            ++laeufe;
            filter = job.state().ParamID;
            variante = job.state().JobVariante;
            // Sampled inside the job, because the lock has to be held during the run and released
            // again by the time the command returns.
            sperreGehalten = dm->bookingLock().held();
            job.SetMaximum(maximum);
            // The job result the command bases its message on: 0 leads to the nothing-to-invoice
            // text and 3 to the text with the count.
            job.state().Counter0 = maximum;
            job.state().Counter1 = maximum;
        });
    }

    std::optional<vx::documents::LfrInRechWahl> wahl = vx::documents::LfrInRechWahl{};
    // The values of -1 tell a field the job or dialog did not reach from a genuine 0, which is a
    // valid filter and a valid variant.
    int gefragtFuer = -1, laeufe = 0, filter = -1, variante = -1, maximum = 0;
    bool sperreGehalten = false;
};

// Restricting to the address passes the current document's AdresseID 1000 as the job parameter.
// The invoicing style becomes JobVariante 1 for sammel and 0 otherwise.
TEST_F(LieferscheineInRechnungenTest, NothingToInvoiceNamesTheInvoicingStyle) {
    for (bool sammel : {false, true}) {
        wahl = vx::documents::LfrInRechWahl{};
        wahl->nurAdresse = true;
        wahl->sammel = sammel;
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Kein Lieferschein zur Übernahme in ") +
                           (sammel ? QStringLiteral("Samm") : QStringLiteral("Einz")) +
                           QStringLiteral("elrechnung vorhanden!"));
        befehle().LieferscheineInRechnungen();
        EXPECT_EQ(filter, 1000);
        EXPECT_EQ(variante, sammel ? 1 : 0);
    }
    EXPECT_EQ(gefragtFuer, 1000);
    EXPECT_TRUE(sperreGehalten);
    EXPECT_FALSE(dm->bookingLock().held());
}

TEST_F(LieferscheineInRechnungenTest, ReportsTheCountAndReleasesTheLockAndTheCopyView) {
    // Three reported invoices select the success message. As the choice is not restricted to one
    // address, the job parameter must be 0.
    maximum = 3;
    wahl = vx::documents::LfrInRechWahl{};
    bool zuGruppe3 = false;
    dienste.zuLieferscheinen = [&] { zuGruppe3 = true; };
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Rechnungen erzeugt!"));
    befehle().LieferscheineInRechnungen();
    EXPECT_EQ(filter, 0);
    EXPECT_TRUE(zuGruppe3);
    EXPECT_FALSE(dm->bookingLock().held());
    // The copy view is free again for the next run.
    vx::core::BelegCopyReservation wieder(*dm->belegCopyView(), *dm->TBelegeLink);
    EXPECT_TRUE(bool(wieder));
}

TEST_F(LieferscheineInRechnungenTest, ARefusedLockRunsNoJob) {
    {
        // Takes the booking lock from elsewhere for the length of this block, so the command meets
        // a lock it cannot get.
        vx::test::ForeignBookingLock fremd(*dm->database());
        dialogs.expectMatch(MessageKind::Error, fremd.refusal());
        befehle().LieferscheineInRechnungen();
    }
    // Makes sure the refusal was really shown; the zero run count alone would also fit a command
    // that did nothing at all.
    dialogs.verifyAllUsed();
    EXPECT_EQ(laeufe, 0);
    EXPECT_FALSE(dm->bookingLock().held());
}

TEST_F(LieferscheineInRechnungenTest, CancelledDialogOrMissingJobRunsNothing) {
    wahl = std::nullopt;
    befehle().LieferscheineInRechnungen();
    EXPECT_EQ(laeufe, 0);
    // The constructor registered job 40, so removing it is what makes the command report itself as
    // unavailable.
    registry.remove(40);
    EXPECT_FALSE(befehle().lieferscheineInRechnungenMoeglich());
}

// Statuses 3 and 4 are handed on for delivery without a message, which gives the count of 2.
// Statuses 1, 8 and 20 each produce their own text and no delivery.
TEST_F(BelegListeBefehleTest, OpenOrderMessagesByStatus) {
    int geliefert = 0;
    dienste.deliverAuftrag = [&] { ++geliefert; };
    const struct {
        int status;
        const char* text;
    } faelle[] = {
        {1, "Für die Verarbeitung müssen Sie den Auftrag erst aktivieren!"},
        {3, nullptr},
        {4, nullptr},
        {8, "Dieser Auftrag ist bereits erledigt."},
        {20, "Dieser Auftrag wurde storniert!"},
    };
    int id = 0;
    for (const auto& c : faelle) {
        doc(2, ++id, c.status);
        liste(2, vx::documents::BelegAnzeige::Alle);
        ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {2, id}));
        if (c.text)
            dialogs.expect(MessageKind::Information, QString::fromUtf8(c.text));
        befehle().AuftragVerarbeiten();
    }
    EXPECT_EQ(geliefert, 2);
}

// An employee with every write right but read-only: none of the list's writing commands
// writes, runs a job or asks anything; each says why once.
TEST_F(BelegListeBefehleTest, AReadOnlyEmployeeWritesWithNoCommand) {
    doc(2, 1, 3);
    doc(3, 1, 1);
    doc(3, 2, 4);
    doc(4, 1, 1);
    ini->NurLesen = true;
    ASSERT_TRUE(vx::core::NurLesen());
    // The write right is still in place, so a refusal below can come from the read-only state
    // alone.
    ASSERT_TRUE(vx::core::BenutzerRechte().BelegSchreiben[4]);

    // The callbacks and jobs below all work, so a command that slipped past the read-only check
    // would show up in a counter or a changed status.
    int auftraege = 0, laeufe = 0;
    dienste.deliverAuftrag = [&auftraege] { ++auftraege; };
    dienste.belegArtWahl = [](int) { return std::optional<int>(1); };
    dienste.lfrInRechWahl = [](int) { return std::optional(vx::documents::LfrInRechWahl{}); };
    for (int job : {40, 120})
        registry.add(job, 5, [&laeufe](vx::batch::JobContext&) { ++laeufe; });
    const auto gruppenDruck = [this] {
        vx::documents::GruppeDrucken(
            *dm, 4,
            [] {
                return std::optional(vx::documents::BelegAusgabeWahl{{}, {}, {}, true});
            },
            nullptr, &runner);
    };
    vx::documents::GutschriftDienste gutschrift;
    gutschrift.wahl = [] { return std::optional<vx::documents::GutschriftOptionen>(); };
    gutschrift.nummerVergeben = [] { return true; };
    const struct {
        const char* befehl;
        int gruppe;
        std::function<void()> ausfuehren;
    } faelle[] = {
        {"gedruckt", 4, [this] { befehle().StatusGedrucktSetzen(); }},
        {"Status setzen", 4, [this] { befehle().SetStatusManuell(19); }},
        {"Beleg-Art", 4, [this] { befehle().BelegArtAendern(); }},
        {"Gruppendruck", 4, gruppenDruck},
        {"Gutschrift", 4,
         [&] {
             vx::documents::GutschriftAusRechnung(*dm, module, gutschrift).RechnungGutschreiben();
         }},
        {"Fibu-Export stornieren", 4,
         [this] {
             vx::documents::FibuExportStornieren(*dm, false, vx::documents::BelegAnzeige::Alle, 0);
         }},
        {"Debitorenkonto", 4,
         [this] { vx::documents::DebitorenKontoZuweisen(*dm, [] { return 7; }); }},
        {"Lieferschein-Status", 3, [this] { befehle().LieferscheinStatusAendern(); }},
        {"Lieferscheine erledigt", 3, [this] { befehle().LieferscheineErledigt(); }},
        {"Lieferscheine in Rechnungen", 3, [this] { befehle().LieferscheineInRechnungen(); }},
        {"Auftrag verarbeiten", 2, [this] { befehle().AuftragVerarbeiten(); }},
    };
    const QStringList vorher = stati();
    // Inside this loop f is the table row and hides the fixture's field accessor of the same name.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        liste(f.gruppe, vx::documents::BelegAnzeige::Alle);
        dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
        f.ausfuehren();
        // Checked within the loop, so a missing message is reported for the command that caused it
        // and cannot be used up by the next one.
        dialogs.verifyAllUsed();
    }
    // The delivery note of status 4 takes the other way of its status command.
    liste(3, vx::documents::BelegAnzeige::Alle);
    // The last row is 3/2 with status 4, whereas the loop ran the same command on 3/1 with status
    // 1.
    belege().last();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    befehle().LieferscheinStatusAendern();
    EXPECT_EQ(stati(), vorher);
    EXPECT_EQ(auftraege, 0);
    EXPECT_EQ(laeufe, 0);
}

}  // namespace
