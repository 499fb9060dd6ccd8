// The debit run of the open-items list: the check with its kept position, the runner's steps,
// the file and the bookings as one unit, and the messages before and after.
#include "accounting/banking/BankJobs.h"
#include "accounting/fibu/FibuVorbereitung.h"
#include "accounting/openitems/EinzugStart.h"
#include "addresses/BankAccountRules.h"
#include "addresses/CardSecrets.h"
#include "core/datamodule/BookingLock.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/OwnCursor.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ClientRecord.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vx::accounting::banking::BankJobs;
using vx::accounting::openitems::ButtonDTAusClick;
using vx::accounting::openitems::EinzugErgebnis;
using vx::accounting::openitems::EinzugStart;
using vx::accounting::openitems::Laufdatum;
using vx::accounting::records::OPArt;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The expected file names and headlines below carry this day written out, as 20240131 or
// 31.01.2024, so they have to change along with it.
const QDate kEinzugTag{2024, 1, 31};
// The same question serves the debit run and the transfer of credits; the former shows it as a
// confirmation, the latter as a warning.
const QString kBereit =
    QStringLiteral("Alle Prüfungen positiv abgeschlossen, bereit zum Buchen!\rJetzt ausführen?");

// Collects the runner's headlines in the order they appear. Empty texts and a repeat of the last
// one are dropped, so a step that sets its headline several times in a row still counts as one
// entry.
struct Ueberschriften final : vx::batch::RunnerDisplay {
    void headlineChanged(const QString& text) override {
        if (!text.isEmpty() && (liste.isEmpty() || liste.last() != text))
            liste << text;
    }
    QStringList liste;
};

class EinzugStartTest : public vx::test::ClientFixture {
protected:
    // The jobs have to be known to the registry before a run starts. The members used here are
    // already built, since a constructor's body runs after the members' initialisers.
    EinzugStartTest() {
        dm->Mandant.MultiBank = false;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        runner.setDisplay(&ueberschriften);
        EXPECT_TRUE(jobs.registrieren(registry));
    }

    // The account's number 1 comes back in the tests as the KontoID at the end of the booked
    // payments' rows.
    void firmenBank() {
        vx::test::addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID},
                                                 {"ID", 1},
                                                 {"BankArtIDa", QStringLiteral("GIRO")},
                                                 {"Empfaenger", QStringLiteral("Muster GmbH")},
                                                 {"Blz", QStringLiteral("37040044")},
                                                 {"KontoNr", QStringLiteral("532013000")}});
    }
    // The bank details sit on the address itself. With `lastschriftArt` 0 the customer has no kind
    // of debit chosen, which the run's check refuses.
    void kunde(int id, int lastschriftArt = 1) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"Name1", QStringLiteral("Kunde %1").arg(id)},
                                            {"KontoInhaber", QStringLiteral("Kunde %1").arg(id)},
                                            {"Blz", QStringLiteral("12345678")},
                                            {"KontoNr", QStringLiteral("1234567890")},
                                            {"LastschriftArt", lastschriftArt}});
    }
    // For a marked item `abbuchen` and `skonto` together make up what the run settles, such as
    // 98.00 and 2.00 of 100.00. Without a mark `abbuchen` is ignored and the field stays empty; a
    // discount of 0 is stored as empty too.
    void posten(int id, int adresseId, double betrag, double abbuchen, double skonto,
                bool markiert = true) {
        vx::test::addPlain(*dm->TOffenePosten,
                           {{"ID", id},
                            {"OPArt", QStringLiteral("O")},
                            {"Status", QStringLiteral("O")},
                            {"MahnStatus", QStringLiteral("B")},
                            {"AdresseID", adresseId},
                            {"BelegNummer", QString::number(4700 + id)},
                            {"BelegDatum", QDate(2024, 1, 15)},
                            {"WaehrungIDa", QStringLiteral("EUR")},
                            {"Betrag", betrag},
                            {"BisherBezahlt", 0.0},
                            {"BisherBezahltSkonto", 0.0},
                            {"Abbuchen", markiert},
                            {"AbbuchenBetrag", markiert ? QVariant(abbuchen) : QVariant()},
                            {"AbbuchenBetragSkonto", skonto > 0 ? QVariant(skonto) : QVariant()}});
    }
    // A payment of the run date and, with `posten`, its allocation of the whole amount.
    void zahlung(int id, const char* art, int adresseId, double betrag, const char* typ,
                 int posten = 0) {
        // The free amount is what no allocation has used: 0.00 with an item given, the whole
        // amount without. No account is set, so such payments show an empty KontoID in stand().
        vx::test::addPlain(*dm->TZahlungen, {{"ID", id},
                                             {"OPArt", QString::fromLatin1(art)},
                                             {"AdresseID", adresseId},
                                             {"Datum", kEinzugTag},
                                             {"Betrag", betrag},
                                             {"BetragFrei", posten ? 0.0 : betrag},
                                             {"ZahlungsArtIDa", QString::fromLatin1(typ)}});
        if (posten)
            vx::test::addPlain(*dm->TZahlungBuchungen,
                               {{"ZahlungID", id}, {"OffenePostenID", posten}, {"Betrag", betrag}});
    }
    // An automatic instalment payer paying `rate` every 30 days, the last `letzteVor` days ago.
    void ratenKunde(int id, double rate, int letzteVor, bool sperre = false) {
        // The payer is due once 30 days have gone by since the last instalment: with `letzteVor`
        // 30 or 31 he is due on the run date, with 10 he is not.
        kunde(id);
        const auto a = vx::printforms::ownCursor(*dm->TAdressen);
        ASSERT_TRUE(a->locate(QStringLiteral("ID"), {id}));
        a->edit();
        a->fieldByName("Ratenzahler").setValue(true);
        a->fieldByName("RateAutomatisch").setValue(true);
        a->fieldByName("Rate").setValue(rate);
        a->fieldByName("RateTage").setValue(30);
        a->fieldByName("RateLetzte").setValue(kEinzugTag.addDays(-letzteVor));
        a->fieldByName("LastschriftSperre").setValue(sperre);
        a->post();
    }
    // An unmarked item with a discount rate and its value date.
    void skontoPosten(int id, int adresseId, double betrag, double prozent, const QDate& valuta) {
        // Starts as an unmarked item without amounts; rate and value date are added to the stored
        // row, so it is the marking that has to work out the discount.
        posten(id, adresseId, betrag, 0, 0, false);
        const auto op = vx::printforms::ownCursor(*dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {id}));
        op->edit();
        op->fieldByName("SkontoProzent").setValue(prozent);
        op->fieldByName("Valuta").setValue(valuta);
        op->post();
    }
    // Returns the number of items marked, or -1 when the question was declined or the marking
    // failed.
    int raten() {
        return vx::accounting::openitems::ButtonRatenzahlerClick(
            EinzugStart{*dm,
                        runner,
                        jobs,
                        OPArt::Forderung,
                        QLatin1Char('B'),
                        Laufdatum::aus(kEinzugTag),
                        0,
                        {}});
    }
    // A start on the run date for what follows a booked run, and for the credits. Tests that need
    // another kind or day take the result and change `art` or `laufDatum` in it.
    EinzugStart nachlauf() {
        return EinzugStart{
            *dm, runner, jobs, OPArt::Forderung, QLatin1Char('B'), Laufdatum::aus(kEinzugTag),
            0,   {}};
    }
    int stornieren() { return vx::accounting::openitems::BankeinzugStornieren(nachlauf()); }
    // An empty field leaves nothing between its blanks: "True 60  True" is an amount of 60 with no
    // discount, "False" with three blanks an item on which the marking set nothing.
    QStringList marken() {
        return vx::test::tableRows(
            *dm, {{dm->TOffenePosten,
                   {"ID", "Abbuchen", "AbbuchenBetrag", "AbbuchenBetragSkonto", "AlsRateWerten"}}});
    }
    const QString kRatenFrage = QStringLiteral("Abbuchungen für Ratenzahler ermitteln?");

    // A marked item of the card view.
    void kartenPosten(int id, int adresseId, double betrag) {
        // Becomes a card item through MahnStatus "K" alone; amount and mark are the same as for
        // the bank view.
        posten(id, adresseId, betrag, betrag, 0);
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {id}));
        op.edit();
        op.fieldByName("MahnStatus").setValue(QStringLiteral("K"));
        op.post();
    }
    // Two customers' items of 98.00 (2.00 discount) and 50.00, both marked.
    void zweiKunden() {
        // The sum of 98.00 and 50.00 is the 148,00 EUR in erfolg(); changing an amount here means
        // changing that text.
        firmenBank();
        kunde(1001);
        kunde(1002);
        posten(12, 1001, 100.0, 98.0, 2.0);
        posten(13, 1002, 50.0, 50.0, 0);
    }
    // Empties the headline list first, so it holds this run's steps alone. A position other than 0
    // makes the check resume at that place in the view.
    EinzugErgebnis lauf(int fortsetzPosition = 0) {
        ueberschriften.liste.clear();
        return ButtonDTAusClick(EinzugStart{*dm,
                                            runner,
                                            jobs,
                                            OPArt::Forderung,
                                            QLatin1Char('B'),
                                            Laufdatum::aus(kEinzugTag),
                                            fortsetzPosition,
                                            {}});
    }
    QString datei() const {
        return dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131.DTA");
    }
    // Fits the marks of zweiKunden() and no others: two records, 148.00 together. Further items in
    // a test must therefore stay out of the run for this text to match.
    QString erfolg() const {
        return QStringLiteral("2 Buchungssätze erzeugt.\rGesamtbetrag: 148,00 EUR\rDatei: ") +
               datei();
    }
    // One list over the items, payments and allocations, so that a single comparison before and
    // after shows whether a run changed any of these fields. Numbers carry a decimal comma, and
    // payments appear without their own number, since the booking assigns it.
    QStringList stand() {
        return vx::test::tableRows(
            *dm, {{dm->TOffenePosten,
                   {"ID", "BisherBezahlt", "BisherBezahltSkonto", "Abbuchen", "AbbuchenBetrag"}},
                  {dm->TZahlungen, {"AdresseID", "Betrag", "ZahlungsArtIDa", "KontoID"}},
                  {dm->TZahlungBuchungen, {"OffenePostenID", "Betrag", "BetragSkonto"}}});
    }

    // The order of these members matters: the runner is built from the registry and the hooks, so
    // both must stand before it.
    vx::core::FixedClock uhr{kEinzugTag};
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner{registry, hooks};
    BankJobs jobs{*dm};
    Ueberschriften ueberschriften;
};

// Runs the same two customers once without and once with an accounting file; the bookings must be
// equal, and only the number of steps differs.
TEST_F(EinzugStartTest, TwoCustomersAreCollectedBookedAndUnmarkedInOneRun) {
    const struct {
        int format;
        QStringList schritte;
    } faelle[] = {
        {0,
         {"Schritt 1/3: Offene Posten prüfen", "Schritt 2/3: DTAus-Datei erzeugen",
          "Schritt 3/3: Zahlungseingänge buchen"}},
        {1,
         {"Schritt 1/4: Offene Posten prüfen", "Schritt 2/4: DTAus-Datei erzeugen",
          "Schritt 3/4: DATEV-Datei erzeugen", "Schritt 4/4: Zahlungseingänge buchen"}},
    };
    // With format 1 a step for the accounting file comes between the bank file and the bookings,
    // which makes four steps instead of three.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        // The second pass must start from the same rows: what the first one booked and unmarked
        // would otherwise be left for it.
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten, dm->TZahlungen,
                                      dm->TZahlungBuchungen, dm->TMandantBanken});
        // Without this the check for the file further down would be met by the one the first pass
        // wrote.
        QFile::remove(datei());
        zweiKunden();
        dm->Mandant.FibuFormat = f.format;
        dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
            .expect(MessageKind::Information, erfolg());
        const EinzugErgebnis r = lauf();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(r.gebucht);
        // `gesperrt` tells that the run took the booking lock at some point; that the lock was
        // given back is checked separately below.
        EXPECT_TRUE(r.gesperrt);
        EXPECT_EQ(ueberschriften.liste.join(u'|').toStdString(),
                  f.schritte.join(u'|').toStdString());
        EXPECT_TRUE(QFile::exists(datei()));
        // Item 12 is settled with 98.00 paid and 2.00 discount, its mark gone and its amount
        // emptied, which is the blank at the end. Each payment has one allocation, and the
        // discount is kept in the allocation and not in the payment.
        EXPECT_EQ(stand(),
                  (QStringList{"OffenePosten 12 98 2 False ", "OffenePosten 13 50 0 False ",
                               "Zahlungen 1001 98 BEZ 1", "Zahlungen 1002 50 BEZ 1",
                               "ZahlungBuchungen 12 98 2", "ZahlungBuchungen 13 50 0"}));
        EXPECT_FALSE(dm->bookingLock().held());
        // No job may still be entered as running once the run has returned.
        EXPECT_EQ(jobs.laufend, nullptr);
    }
}

// A client exporting to DATEV gets the run's accounting file beside the bank file's name,
// placed with it; other formats get none.
TEST_F(EinzugStartTest, TheAccountingFileFollowsTheBankFileForDatevOnly) {
    // The two items get what the lines of the accounting file need: a tax rate with its accounts,
    // a country, and an account per customer. The currency record is held back on purpose so that
    // the first attempt with format 1 fails.
    zweiKunden();
    vx::test::addPlain(*dm->TMwStSaetze,
                       {{"ID", 19}, {"FiBuKontoVK", 8400}, {"FiBuSkontoVK", 8736}});
    for (int id : {1001, 1002}) {
        vx::db::Table& a = *dm->TAdressen;
        ASSERT_TRUE(a.locate(QStringLiteral("ID"), {id}));
        a.edit();
        a.fieldByName("LandIDa").setValue(QStringLiteral("D"));
        a.post();
    }
    // The customer accounts differ, 10012 and 10013, while both items share tax rate 19.
    for (int id : {12, 13}) {
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {id}));
        op.edit();
        op.fieldByName("DebKredKonto").setValue(10000 + id);
        op.fieldByName("MwStSatzID1").setValue(19);
        op.post();
    }
    // A mark of the card view is no line of a bank run's accounting file.
    kartenPosten(15, 1001, 30.0);
    // Format 2 goes first because its run is declined at the confirmation and books nothing; the
    // marks are then still there for format 1.
    for (int format : {2, 1}) {
        SCOPED_TRACE(format);
        // The format is written to the stored client record and to the loaded client data, so that
        // the two agree whichever one is read.
        vx::db::Table& m = mandanten();
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName("FiBuSchnittstelle").setValue(format);
        m.post();
        dm->Mandant.FibuFormat = format;
        // Supplies folder and extension for the expected name, which is otherwise the bank file's
        // own without its ending.
        const std::optional<vx::accounting::fibu::FibuLauf> fibu =
            vx::accounting::fibu::PrepareFibuExport(*dm, false);
        ASSERT_TRUE(fibu);
        const QString datevDatei =
            fibu->FibuVerzeichnis + QStringLiteral("O_20240131") + fibu->FibuExtension;
        if (format == 1) {
            // A line that cannot be built (no such currency) stops the run before anything.
            const QStringList vorher = stand();
            // The error comes after the confirmation but before either file is put in place or an
            // item booked. Two boxes follow: the cause, then the step that failed.
            dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
                .expect(MessageKind::Error, QStringLiteral("Fibu: Währung \"EUR\" nicht gefunden!"))
                .expect(MessageKind::Error,
                        QStringLiteral("Fehler beim Erzeugen der Buchungsdatei!"));
            EXPECT_FALSE(lauf().gebucht);
            dialogs.verifyAllUsed();
            EXPECT_EQ(stand(), vorher);
            EXPECT_FALSE(QFile::exists(datei()));
            EXPECT_FALSE(QFile::exists(datevDatei));
            // With the currency on file the same marks go through, which also shows that the
            // failed attempt left them as they were.
            vx::test::addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
            dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
                .expect(MessageKind::Information, erfolg());
            EXPECT_TRUE(lauf().gebucht);
            dialogs.verifyAllUsed();
            // Lines are counted by their ends. The card item 15 must not add to them: with it the
            // file would have at least a fifth line.
            QFile f(datevDatei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datevDatei.toStdString();
            // Header, the first item's amount and discount, the second's amount.
            EXPECT_EQ(f.readAll().count("\r\n"), 4);
        } else {
            // Nothing is collected: the run stops at the confirmation.
            dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::No);
            lauf();
            EXPECT_FALSE(QFile::exists(datevDatei));
        }
    }
}

// A card run writes the card list instead of a bank file and books its payments as "KK".
TEST_F(EinzugStartTest, ACardRunWritesTheCardListAndBooksCardPayments) {
    // The key file lives in a temporary folder that goes with the test.
    QTemporaryDir schluessel;
    const QString keyFile = schluessel.filePath(QStringLiteral("karten.key"));
    // Two objects work on one key file: this one seals the card data written below, the one inside
    // `regeln` has to open it during the run. With different files the card could not be read.
    vx::addresses::CardSecrets secrets{keyFile};
    vx::addresses::BankAccountRules regeln{*dm,
                                           std::make_unique<vx::addresses::CardSecrets>(keyFile)};
    // The hook hands out a pointer to a local object, so the jobs may use it no longer than this
    // test runs.
    jobs.kartenRegeln = [&] { return &regeln; };
    firmenBank();
    kunde(1001);
    // Bank and Blz go in sealed, KontoNr as it is. AktivLastschrift marks this record as the one
    // for debits.
    vx::test::addPlain(*dm->TBankverbindungen,
                       {{"ID", 7},
                        {"AdresseID", 1001},
                        {"BankArtIDa", QStringLiteral("KK")},
                        {"Empfaenger", QStringLiteral("Kunde 1001")},
                        {"Bank", secrets.seal(QStringLiteral("4111111111111111"))},
                        {"Blz", secrets.seal(QStringLiteral("123"))},
                        {"KontoNr", QStringLiteral("12/27")},
                        {"AktivLastschrift", 1}});
    posten(12, 1001, 99.9, 99.9, 0);
    {
        // Two things make the item part of a card run: MahnStatus "K" puts it in that view, and
        // BankverbindungID ties it to the card record 7.
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {12}));
        op.edit();
        op.fieldByName("MahnStatus").setValue(QStringLiteral("K"));
        op.fieldByName("BankverbindungID").setValue(7);
        op.post();
    }
    // The card list is named by the date alone, without the leading "O_" of the bank file, and
    // ends in .csv.
    const QString liste = dm->tableFolders().data + QStringLiteral("/DTAus/20240131.csv");
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(
            MessageKind::Information,
            QStringLiteral("1 Buchungssätze erzeugt.\rGesamtbetrag: 99,90 EUR\rDatei: ") + liste);
    ueberschriften.liste.clear();
    // lauf() is fixed to the bank view 'B', so the start for 'K' is put together here.
    const EinzugErgebnis r = ButtonDTAusClick(EinzugStart{
        *dm, runner, jobs, OPArt::Forderung, QLatin1Char('K'), Laufdatum::aus(kEinzugTag), 0, {}});
    dialogs.verifyAllUsed();
    EXPECT_TRUE(r.gebucht);
    EXPECT_TRUE(QFile::exists(liste));
    // The name of the bank file must stay unused: the list takes its place and does not come in
    // addition.
    EXPECT_FALSE(QFile::exists(datei()));
    EXPECT_EQ(stand(), (QStringList{"OffenePosten 12 99,9 0 False ", "Zahlungen 1001 99,9 KK 1",
                                    "ZahlungBuchungen 12 99,9 0"}));
}

// Each due instalment payer's rate is spread over his items in the view's order: a whole item
// while it fits, then the rest of the rate; not due, blocked or used up marks nothing. The
// discount holds only for an item whose value date is not before the run date.
TEST_F(EinzugStartTest, TheInstalmentPayersItemsAreMarkedUpToTheirRate) {
    // The rate of 100.00 takes item 21 whole with 60.00 and leaves 40.00 for item 22, which is
    // marked for that part.
    ratenKunde(2001, 100.0, 30);
    posten(21, 2001, 60.0, 0, 0, false);
    posten(22, 2001, 60.0, 0, 0, false);
    // One day overdue is due as well. Item 23 uses up the rate of 50.00 exactly, so nothing is
    // left for item 24.
    ratenKunde(2002, 50.0, 31);
    posten(23, 2002, 50.0, 0, 0, false);
    posten(24, 2002, 30.0, 0, 0, false);
    ratenKunde(2003, 100.0, 10);  // the next instalment is not due yet
    posten(25, 2003, 60.0, 0, 0, false);
    ratenKunde(2004, 100.0, 30, true);  // blocks debits
    posten(26, 2004, 60.0, 0, 0, false);
    // Value date one day before the run: the 2 % are lost and the item is marked with its full
    // 100.00, which just fits the rate.
    ratenKunde(2005, 100.0, 30);
    skontoPosten(27, 2005, 100.0, 2.0, kEinzugTag.addDays(-1));
    // Value date after the run: 98.00 and 2.00. The rate of 200.00 is larger than the item, and
    // the part not needed is simply not collected.
    ratenKunde(2006, 200.0, 30);
    skontoPosten(28, 2006, 100.0, 2.0, kEinzugTag.addDays(5));
    kunde(2007);  // pays no instalments
    posten(29, 2007, 60.0, 0, 0, false);
    dialogs.expect(MessageKind::Confirmation, kRatenFrage, DialogResult::Yes);
    // Items are counted and not payers: 21, 22, 23, 27 and 28.
    EXPECT_EQ(raten(), 5);
    dialogs.verifyAllUsed();
    // The last column, AlsRateWerten, is set on the marked items and stays empty on the others.
    EXPECT_EQ(marken(),
              (QStringList{"OffenePosten 21 True 60  True", "OffenePosten 22 True 40  True",
                           "OffenePosten 23 True 50  True", "OffenePosten 24 False   ",
                           "OffenePosten 25 False   ", "OffenePosten 26 False   ",
                           "OffenePosten 27 True 100  True", "OffenePosten 28 True 98 2 True",
                           "OffenePosten 29 False   "}));
    // The run that collects them makes the instalment the payer's last one.
    firmenBank();
    // One record per marked item, also where two belong to the same payer.
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expectMatch(MessageKind::Information,
                     QRegularExpression(QStringLiteral("^5 Buchungssätze erzeugt.")));
    EXPECT_TRUE(lauf().gebucht);
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TAdressen->lookup("ID", {2001}, QStringLiteral("RateLetzte")).value(0).toDate(),
              kEinzugTag);
    // Payer 2003 was not due and had nothing collected, so his date stays where it was; the run
    // must not move it forward.
    EXPECT_EQ(dm->TAdressen->lookup("ID", {2003}, QStringLiteral("RateLetzte")).value(0).toDate(),
              kEinzugTag.addDays(-10));
    // Cancelling the run makes the instalment due again.
    dialogs.expect(MessageKind::Information, QStringLiteral("5 Zahlungen storniert!"));
    // The date goes back to the 01.01.2024, 30 days before the run. Here that is the earlier date
    // of the last instalment and also the run date less the 30 days of the payer's interval.
    EXPECT_EQ(stornieren(), 5);
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TAdressen->lookup("ID", {2001}, QStringLiteral("RateLetzte")).value(0).toDate(),
              kEinzugTag.addDays(-30));
}

// A part below the client's minimum instalment is asked about: the part, all of the item, or
// nothing; a collective debit takes the part without a question.
TEST_F(EinzugStartTest, APartBelowTheMinimumInstalmentIsAskedAbout) {
    // The helper's own assertions would end the helper alone; wrapped like this, a failure in it
    // ends the test.
    ASSERT_NO_FATAL_FAILURE(vx::test::setClientFields(*dm, {{"MindAbbuchungRate", 30.0}}));
    ratenKunde(2001, 100.0, 30);
    posten(21, 2001, 60.0, 0, 0, false);
    posten(22, 2001, 60.0, 0, 0, false);
    // 40.00 is what is left of the rate after item 21, and 20.00 is what would remain open on item
    // 22. Of the two it is the remainder that lies below the 30.00.
    const QString frage = QStringLiteral(
        "Mindestbetrag von 30,00 EUR unterschritten!\r\rAbzubuchender Betrag: \t40,00 EUR\r"
        "Restbetrag:           \t20,00 EUR");
    // Cancel leaves item 22 unmarked, No takes it whole with 60.00 and so goes beyond the rate,
    // Yes takes the part of 40.00.
    const struct {
        DialogResult antwort;
        const char* zweiter;
    } faelle[] = {
        {DialogResult::Cancel, "OffenePosten 22 False   "},
        {DialogResult::No, "OffenePosten 22 True 60  True"},
        {DialogResult::Yes, "OffenePosten 22 True 40  True"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zweiter);
        {
            // Takes the marks of the previous answer off again, so that each answer meets two
            // unmarked items. AlsRateWerten is emptied and not set to false, because the expected
            // rows show an unmarked item with an empty field.
            const auto op = vx::printforms::ownCursor(*dm->TOffenePosten);
            for (op->first(); !op->eof(); op->next()) {
                op->edit();
                op->fieldByName("Abbuchen").setValue(false);
                op->fieldByName("AbbuchenBetrag").clear();
                op->fieldByName("AlsRateWerten").clear();
                op->post();
            }
        }
        dialogs.expect(MessageKind::Confirmation, kRatenFrage, DialogResult::Yes)
            .expect(MessageKind::Confirmation, frage, f.antwort);
        // The count is not looked at here; the rows compared below tell the three answers apart.
        raten();
        dialogs.verifyAllUsed();
        EXPECT_EQ(marken(),
                  (QStringList{"OffenePosten 21 True 60  True", QString::fromUtf8(f.zweiter)}));
    }
    // Declining the first question marks nothing.
    const QStringList vorher = marken();
    // The marks of the last answer are still set at this point; declining must neither add to them
    // nor take them away, and returns -1.
    dialogs.expect(MessageKind::Confirmation, kRatenFrage, DialogResult::No);
    EXPECT_EQ(raten(), -1);
    EXPECT_EQ(marken(), vorher);
}

// The marks are written as one: a failed save leaves every item unmarked.
TEST_F(EinzugStartTest, AFailedInstalmentMarkLeavesEveryItemUnmarked) {
    ratenKunde(2001, 100.0, 30);
    posten(21, 2001, 60.0, 0, 0, false);
    posten(22, 2001, 60.0, 0, 0, false);
    const QStringList vorher = marken();
    // Makes the write numbered by arm() fail, counted over the open items table.
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("OffenePosten")});
    // With n = 1 the first mark already fails. With n = 2 item 21 has been written when item 22
    // fails, and that first write has to be undone.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        // The pattern asks for no more than a text that is not empty; the wording of the cause is
        // left open.
        dialogs.expect(MessageKind::Confirmation, kRatenFrage, DialogResult::Yes)
            .expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        EXPECT_EQ(raten(), -1);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(marken(), vorher);
    }
}

// A booked run is written again from its payments, and cancelled as a whole: its bank payments
// go, their items are open again, the day's card payment stays; a failed write cancels none.
TEST_F(EinzugStartTest, ABookedRunIsWrittenAgainAndCancelledAsAWhole) {
    // The renewal comes before the cancellation because it reads the booked payments, which the
    // cancellation removes.
    zweiKunden();
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information, erfolg());
    ASSERT_TRUE(lauf().gebucht);
    // Added after the run with the same customer and day, so the payment type is what keeps it out
    // of both the new file and the cancellation.
    vx::test::addPlain(*dm->TZahlungen, {{"OPArt", QStringLiteral("O")},
                                         {"AdresseID", 1001},
                                         {"Datum", kEinzugTag},
                                         {"Betrag", 10.0},
                                         {"BetragFrei", 10.0},
                                         {"ZahlungsArtIDa", QStringLiteral("KK")}});
    // The new file gets a name of its own and does not overwrite the one written by the run.
    const QString neu = dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131_Neu.DTA");
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("2 Lastschriften erzeugt.\rGesamtbetrag: 148,00  EUR\rDatei: ") + neu);
    // With both flags false the day's payments are written as they were. The first flag turns them
    // round, the second returns the discount instead.
    EXPECT_EQ(vx::accounting::openitems::BankeinzugErneuern(nachlauf(), false, false), 2);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFile::exists(neu));
    // The state to return to after each failed cancellation; it already includes the card payment
    // added above.
    const QStringList gebucht = stand();
    {
        vx::test::SchreibFehler fehler(*dm,
                                       {QStringLiteral("OffenePosten"), QStringLiteral("Zahlungen"),
                                        QStringLiteral("ZahlungBuchungen")});
        // Two payments with three writes each, one in each of the tables named above. From n = 2
        // on, something has already been written when the failure comes.
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            fehler.arm(n);
            // The cause is shown first, then the fixed text naming the action that failed.
            dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")))
                .expect(MessageKind::Error, QStringLiteral("Fehler beim Stornieren!"));
            EXPECT_EQ(stornieren(), -1);
            dialogs.verifyAllUsed();
            EXPECT_TRUE(fehler.fired());
            EXPECT_EQ(stand(), gebucht);
            // The lock has to be given back on the way out of a failure too, or the next attempt
            // would not get it.
            EXPECT_FALSE(dm->bookingLock().held());
        }
    }
    // The failing writes ended with the block above, so this attempt meets an intact store.
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Zahlungen storniert!"));
    EXPECT_EQ(stornieren(), 2);
    dialogs.verifyAllUsed();
    // The items are open again but not marked again: paid amounts 0 and 0, mark false, amount
    // empty. Collecting them anew needs a new marking.
    EXPECT_EQ(stand(), (QStringList{"OffenePosten 12 0 0 False ", "OffenePosten 13 0 0 False ",
                                    "Zahlungen 1001 10 KK "}));
}

// The renewal of a booked day by kind and option: the records written and the closing box, the
// file named after its kind with "_Neu", debits as "LK", reverse bookings as "GK"; a day
// without payments of the kind writes an empty file and says so.
TEST_F(EinzugStartTest, ARenewalWritesTheDaysPaymentsOfItsKindAgain) {
    // Uses a run really booked for the debits, and payments added by hand for the kinds which that
    // run does not produce.
    zweiKunden();
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information, erfolg());
    ASSERT_TRUE(lauf().gebucht);
    // A supplier paid by the transfer run of the day, and a card payment no file takes.
    kunde(2001);
    // Already fully paid, as a transfer run would leave it; the renewal needs the item for its
    // reference and not for a booking.
    vx::test::addPlain(*dm->TOffenePosten, {{"ID", 40},
                                            {"OPArt", QStringLiteral("V")},
                                            {"AdresseID", 2001},
                                            {"BelegNummer", QStringLiteral("R-40")},
                                            {"Betrag", 30.0},
                                            {"BisherBezahlt", 30.0}});
    zahlung(40, "V", 2001, 30.0, "DTA", 40);
    // Would turn the 148.00 of the debits into 158.00 if the renewal took card payments as well.
    zahlung(41, "O", 1001, 10.0, "KK");
    // The word in the box follows `umkehr` and not the kind of item: the transfers row reads
    // "Lastschriften" too, while its file is marked "GK". The row without payments has the 30.01.
    // as run date, yet its file carries the 31.01., the day the fixed clock gives.
    const struct {
        const char* name;
        OPArt art;
        QDate tag;
        bool umkehr;
        const char* text;
        const char* datei;
        const char* kennung;
    } faelle[] = {
        {"debits", OPArt::Forderung, kEinzugTag, false,
         "2 Lastschriften erzeugt.\rGesamtbetrag: 148,00  EUR", "O_20240131_Neu.DTA", "LK"},
        {"reversed", OPArt::Forderung, kEinzugTag, true,
         "2 Überweisungen erzeugt.\rGesamtbetrag: 148,00  EUR", "O_20240131_Neu.DTA", "GK"},
        {"no payments that day", OPArt::Forderung, kEinzugTag.addDays(-1), false,
         "0 Lastschriften erzeugt.\rGesamtbetrag: 0,00  EUR", "O_20240131_Neu.DTA", "LK"},
        {"transfers", OPArt::Verbindlichkeit, kEinzugTag, false,
         "1 Lastschriften erzeugt.\rGesamtbetrag: 30,00  EUR", "V_20240131_Neu.DTA", "GK"},
    };
    const QStringList gebucht = stand();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad =
            dm->tableFolders().data + QStringLiteral("/DTAus/") + QString::fromLatin1(f.datei);
        // Three of the rows share one file name, so the file of the row before has to go if
        // finding one is to prove anything.
        QFile::remove(pfad);
        EinzugStart s = nachlauf();
        s.art = f.art;
        s.laufDatum = Laufdatum::aus(f.tag);
        dialogs.expect(MessageKind::Information,
                       QString::fromUtf8(f.text) + QStringLiteral("\rDatei: ") + pfad);
        // The expected return value is the number the box text starts with: "2 Lastschriften ..."
        // gives 2, "0 Lastschriften ..." gives 0.
        EXPECT_EQ(vx::accounting::openitems::BankeinzugErneuern(s, f.umkehr, false),
                  QString::fromUtf8(f.text).section(u' ', 0, 0).toInt());
        dialogs.verifyAllUsed();
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // Skips the first five bytes of the file and reads the two after them, where the file's
        // kind stands.
        EXPECT_EQ(datei.read(7).mid(5), QByteArray(f.kennung));
        EXPECT_FALSE(dm->bookingLock().held());
    }
    // Nothing was booked anew.
    EXPECT_EQ(stand(), gebucht);
}

// The discount return of a day: a payment that took an item at 2 % whole gives the discount
// back as a reverse booking, its allocation corrected to 98.00 / 2.00 and the item's paid
// amounts with it; a file that cannot be written corrects nothing.
TEST_F(EinzugStartTest, TheDiscountReturnCorrectsTheAllocationAndWritesOneReverseRecord) {
    // The starting point is an item of 100.00 at 2 % that was paid with the full 100.00, so the
    // customer has not had his discount yet.
    firmenBank();
    kunde(1001);
    posten(12, 1001, 100.0, 0, 0, false);
    {
        // Rate and paid amount are set on the stored row, since posten() creates items with
        // nothing paid and no rate.
        const auto op = vx::printforms::ownCursor(*dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {12}));
        op->edit();
        op->fieldByName("SkontoProzent").setValue(2.0);
        op->fieldByName("BisherBezahlt").setValue(100.0);
        op->post();
    }
    // Type "BEZ" makes it a bank payment of the day, and its allocation to item 12 uses all of it.
    zahlung(7, "O", 1001, 100.0, "BEZ", 12);
    const QString pfad = dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131_Neu.DTA");
    const QStringList vorher = stand();
    // A file where the files' folder should be: nothing is corrected, and the box says so.
    const QString ordner = dm->tableFolders().data + QStringLiteral("/DTAus");
    // rmdir removes a folder only while it is empty. Were it not to go, opening the file of the
    // same name below would fail and end the test.
    QDir().rmdir(ordner);
    {
        // The file stays behind after this block; its name is what keeps the folder from being
        // created.
        QFile sperre(ordner);
        ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    }
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")))
        .expect(MessageKind::Error, QStringLiteral("Fehler beim Retournieren!"));
    // -1 tells a failed return from one that finds nothing to return. The rows must be unchanged
    // although the corrections belong to the same operation.
    EXPECT_EQ(vx::accounting::openitems::BankeinzugErneuern(nachlauf(), false, true), -1);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stand(), vorher);
    // Clears the way for the folder, so the second call differs from the first in nothing else.
    QFile::remove(ordner);

    // 2 % of 100.00 are 2.00, given back in a single record for the one payment.
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("1 Rückbuchungen erzeugt!\rGesamtbetrag: 2,00  EUR\rDatei: ") + pfad);
    EXPECT_EQ(vx::accounting::openitems::BankeinzugErneuern(nachlauf(), false, true), 1);
    dialogs.verifyAllUsed();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // Money goes back to the customer, so the file bears the same code as a reversed run.
    EXPECT_EQ(datei.read(7).mid(5), QByteArray("GK"));
    // The payment itself drops to 98.00 as well, in step with its allocation. Its account stays
    // empty because zahlung() set none.
    EXPECT_EQ(stand(), (QStringList{"OffenePosten 12 98 2 False ", "Zahlungen 1001 98 BEZ ",
                                    "ZahlungBuchungen 12 98 2"}));
}

// The credits marked for transfer are checked, written into the transfer file and paid out from
// the client account in one unit; a failed write pays out none and leaves no file.
class GuthabenLaufTest : public EinzugStartTest {
protected:
    // Runs after the base class's constructor and so overrides its MultiBank = false. Customers
    // 1001 and 1002 get the bank connections 11 and 12, which the credits refer to.
    GuthabenLaufTest() {
        dm->Mandant.MultiBank = true;
        firmenBank();
        for (int id : {1001, 1002}) {
            kunde(id);
            vx::test::addPlain(*dm->TBankverbindungen, {{"ID", id - 990},
                                                        {"AdresseID", id},
                                                        {"BankArtIDa", QStringLiteral("GIRO")},
                                                        {"Empfaenger", QStringLiteral("Kunde")},
                                                        {"Blz", QStringLiteral("12345678")},
                                                        {"KontoNr", QStringLiteral("1234567890")},
                                                        {"AktivUeberweisung", 1}});
        }
        // The two marked credits make 65.50. The third belongs to the same customer as the second
        // but is unmarked, so it has to keep its 9.00.
        guthaben(31, 1001, 40.0, 11);
        guthaben(32, 1002, 25.5, 12);
        guthaben(33, 1002, 9.0, 0);
    }
    // A credit of the address, marked for transfer through `bank` (0: not marked).
    void guthaben(int id, int adresseId, double betrag, int bank) {
        // `bank` decides three fields at once: above 0 the credit is marked, with its whole amount
        // and the connection; at 0 it is unmarked and both are left empty.
        vx::test::addPlain(*dm->TZahlungen,
                           {{"ID", id},
                            {"OPArt", QStringLiteral("O")},
                            {"AdresseID", adresseId},
                            {"Datum", QDate(2024, 1, 20)},
                            {"Betrag", betrag},
                            {"BetragFrei", betrag},
                            {"Erledigt", QStringLiteral("N")},
                            {"ZahlungsArtIDa", QStringLiteral("UEB")},
                            {"Ueberweisen", bank > 0 ? 1 : 0},
                            {"UWBetrag", bank > 0 ? QVariant(betrag) : QVariant()},
                            {"UWBankverbindungID", bank > 0 ? QVariant(bank) : QVariant()}});
    }
    bool ueberweisen() { return vx::accounting::openitems::GuthabenDTAusClick(nachlauf()); }
    // Payments are listed with their numbers here, because which credit was paid out matters; the
    // second part shows the bookings of the payout.
    QStringList guthabenStand() {
        return vx::test::tableRows(*dm,
                                   {{dm->TZahlungen, {"ID", "BetragFrei", "Ueberweisen"}},
                                    {dm->TZahlungBuchungen, {"ZahlungID", "Betrag", "FiBuKonto"}}});
    }
    // The leading "G" keeps a transfer of credits apart from the files of the receivables and
    // payables of the same day.
    QString ueberweisung() const {
        return dm->tableFolders().data + QStringLiteral("/DTAus/G_20240131.DTA");
    }
};

TEST_F(GuthabenLaufTest, TheMarkedCreditsAreTransferredAndPaidOutInOneUnit) {
    const QStringList vorher = guthabenStand();
    {
        // The open items are not among the tables, since paying out a credit writes to the
        // payments and their bookings alone.
        vx::test::SchreibFehler fehler(
            *dm, {QStringLiteral("Zahlungen"), QStringLiteral("ZahlungBuchungen")});
        // Two credits of a payout, the free amount and the mark each; whichever write fails,
        // one box after the rollback names the failure (none while the run's transaction is
        // open).
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            fehler.arm(n);
            dialogs.expect(MessageKind::Warning, kBereit, DialogResult::Yes);
            // The pattern asks for at least one character after the line break, so the box has to
            // name the cause and not just the step.
            dialogs.expectMatch(
                MessageKind::Error,
                QRegularExpression(QStringLiteral("^Fehler beim Buchen der Zahlungseingänge!\r.")));
            EXPECT_FALSE(ueberweisen());
            dialogs.verifyAllUsed();
            EXPECT_TRUE(fehler.fired());
            EXPECT_EQ(guthabenStand(), vorher);
            // The file step comes before the bookings, so a failure in the bookings must also take
            // back what that step produced.
            EXPECT_FALSE(QFile::exists(ueberweisung()));
            EXPECT_FALSE(dm->bookingLock().held());
        }
    }
    dialogs.expect(MessageKind::Warning, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("2 Buchungssätze erzeugt.\rGesamtbetrag: 65,50  EUR\rDatei: ") +
                    ueberweisung());
    // ueberweisen() does not empty the list as lauf() does, and the failed runs above have left
    // their headlines in it.
    ueberschriften.liste.clear();
    EXPECT_TRUE(ueberweisen());
    dialogs.verifyAllUsed();
    EXPECT_EQ(ueberschriften.liste.join(u'|').toStdString(),
              "Schritt 1/3: Zahlungen prüfen|Schritt 2/3: DTAus-Datei erzeugen|"
              "Schritt 3/3: Zahlungsausgänge buchen");
    EXPECT_TRUE(QFile::exists(ueberweisung()));
    // Both credits have nothing free and no mark left, and each has one booking over its amount.
    // Credit 33 is as it was and has none.
    EXPECT_EQ(guthabenStand(),
              (QStringList{"Zahlungen 31 0 0", "Zahlungen 32 0 0", "Zahlungen 33 9 0",
                           "ZahlungBuchungen 31 40 1", "ZahlungBuchungen 32 25,5 1"}));
    // Nothing is marked any more.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie haben kein Guthaben zur Überweisung markiert!"));
    // Paying out takes the marks away, so calling it a second time pays nobody twice: it stops
    // with an error before the confirmation.
    EXPECT_FALSE(ueberweisen());
    dialogs.verifyAllUsed();
}

// The transfer run in a second process killed at each write and inside each commit: after the
// next start no credit is paid out and no file is in place, or all of it is.
TEST_F(GuthabenLaufTest, AKilledTransferRunPaysOutNoneOrAll) {
    const QString ordner = dm->tableFolders().data + QStringLiteral("/DTAus");
    const auto dateien = [&] {
        return QDir(ordner).entryList({QStringLiteral("*.DTA")}, QDir::Files);
    };
    // Puts back what the run can change: the folder with its file, the payments and their
    // bookings. The credits get the same numbers again because guthabenStand() lists them;
    // customers and accounts are not rebuilt.
    const auto zurueck = [&] {
        QDir(ordner).removeRecursively();
        vx::test::deleteAllRows(*dm, {dm->TZahlungen, dm->TZahlungBuchungen});
        guthaben(31, 1001, 40.0, 11);
        guthaben(32, 1002, 25.5, 12);
        guthaben(33, 1002, 9.0, 0);
    };
    vx::test::ProbeRuns kinder(QStringLiteral(VX_EINZUG_PROBE));
    // The third argument selects the transfer in the probe. `n` is the write at which it kills
    // itself, a negative `n` the commit, and 0 lets it run to the end.
    const auto lauf = [&](int n) {
        return kinder.run({program.path(), QString::number(n), QStringLiteral("guthaben")});
    };
    const QStringList vorher = guthabenStand();
    // An undisturbed run comes first: it yields the state that a killed run may reach at most.
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    // Opening the client again is the next start at which an interrupted run is settled, so rows
    // and files are looked at only after it.
    openClient(1);
    const QStringList nachher = guthabenStand();
    // Three payments and two bookings. The size is checked so that an unchanged state cannot pass
    // for the finished one.
    ASSERT_EQ(nachher.size(), 5) << nachher.join(u'|').toStdString();
    ASSERT_EQ(dateien().size(), 1);
    zurueck();
    const vx::test::KilledRuns runs{lauf,
                                    [&] {
                                        openClient(1);
                                        const QStringList s = guthabenStand();
                                        // Ties the file to the rows: with the rows as before there
                                        // must be no file, otherwise exactly one. Money booked
                                        // without a file, or a file without bookings, fails here.
                                        EXPECT_EQ(dateien().size(), s == vorher ? 0 : 1);
                                        return s;
                                    },
                                    zurueck, vorher, nachher};
    // Two credits of a payout, the free amount and the mark each.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder), 6);
}

TEST_F(GuthabenLaufTest, ACreditWithoutTransferAccountOrWithACardStopsTheCheck) {
    // Belongs to the right customer and is active for transfers, so being a card is the one thing
    // wrong with it.
    vx::test::addPlain(*dm->TBankverbindungen, {{"ID", 13},
                                                {"AdresseID", 1002},
                                                {"BankArtIDa", QStringLiteral("KK")},
                                                {"Empfaenger", QStringLiteral("Kunde")},
                                                {"Bank", QStringLiteral("4111111111111111")},
                                                {"Blz", QStringLiteral("123")},
                                                {"KontoNr", QStringLiteral("12/27")},
                                                {"AktivUeberweisung", 1}});
    // -1 stands for no connection at all and empties the field; 13 points the credit at the card.
    const struct {
        int bank;
        const char* meldung;
    } faelle[] = {
        {-1,
         "Fehler in Zahlung-Nummer: 32!\rFür Überweisungen muß im Guthaben eine Bankverbindung "
         "hinterlegt sein!"},
        {13, "Die zur Überweisung hinterlegte Bankverbindung ist eine Kreditkarte!"},
    };
    const QStringList vorher = guthabenStand();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bank);
        {
            // Credit 32 alone is changed; credit 31 stays in order and would be ready for
            // transfer.
            const auto z = vx::printforms::ownCursor(*dm->TZahlungen);
            ASSERT_TRUE(z->locate(QStringLiteral("ID"), {32}));
            z->edit();
            if (f.bank > 0)
                z->fieldByName("UWBankverbindungID").setValue(f.bank);
            else
                z->fieldByName("UWBankverbindungID").clear();
            z->post();
        }
        dialogs.expect(MessageKind::Error, QString::fromUtf8(f.meldung));
        EXPECT_FALSE(ueberweisen());
        dialogs.verifyAllUsed();
        EXPECT_FALSE(QFile::exists(ueberweisung()));
    }
    // One faulty credit stops the whole run: the sound credit 31 is not paid out on its own.
    EXPECT_EQ(rowsOf(*dm->TZahlungBuchungen, "ZahlungID", 31), 0);
}

// A bank run takes the marks of its own view only; the card view's mark stays for its run.
TEST_F(EinzugStartTest, ARunTakesOnlyTheMarksOfItsOwnView) {
    // Item 15 is marked just like the others and belongs to the first customer, so the view is the
    // sole difference.
    zweiKunden();
    kartenPosten(15, 1001, 30.0);
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information, erfolg());
    EXPECT_TRUE(lauf().gebucht);
    dialogs.verifyAllUsed();
    // Its mark and the 30.00 are untouched, and the payment of customer 1001 is still 98.00 and
    // not 128.00.
    EXPECT_EQ(stand(), (QStringList{"OffenePosten 12 98 2 False ", "OffenePosten 13 50 0 False ",
                                    "OffenePosten 15 0 0 True 30", "Zahlungen 1001 98 BEZ 1",
                                    "Zahlungen 1002 50 BEZ 1", "ZahlungBuchungen 12 98 2",
                                    "ZahlungBuchungen 13 50 0"}));
}

// The client account goes into every record of the file: an account kept as IBAN only is
// refused before a single item is checked.
TEST_F(EinzugStartTest, TheClientAccountIsCheckedBeforeTheItems) {
    // Has neither Blz nor KontoNr, so the complaint is about the bank code although an IBAN is
    // there.
    vx::test::addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID},
                                             {"ID", 1},
                                             {"Empfaenger", QStringLiteral("Muster GmbH")},
                                             {"IBAN", QStringLiteral("DE02370400440532013000")}});
    posten(12, 1009, 100.0, 100.0, 0);  // its address is missing: the check would stop here
    const QStringList vorher = stand();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die gewählte Firmen-Bank hat eine ungültige Bankleitzahl!"));
    const EinzugErgebnis r = lauf();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(r.geprueft);
    // -1 means there is no item or field for the window to go to; the fault lies with the client's
    // account.
    EXPECT_EQ(r.fehlerZiel, -1);
    // The list being empty shows that the refusal came before the first step even set its
    // headline.
    EXPECT_TRUE(ueberschriften.liste.isEmpty()) << ueberschriften.liste.join(u'|').toStdString();
    EXPECT_EQ(stand(), vorher);
}

// Takes away one obstacle at a time, and the next message appears: no client bank, no items, no
// mark. That also fixes the order of the checks.
TEST_F(EinzugStartTest, ARunThatCannotStartSaysWhy) {
    dialogs.expect(MessageKind::Error, QStringLiteral("Es wurde noch keine Firmen-Bank angelegt!"));
    EXPECT_FALSE(lauf().geprueft);
    firmenBank();
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Keine Offenen Posten zum Bankeinzug vorhanden!"));
    EXPECT_FALSE(lauf().geprueft);
    kunde(1001);
    posten(12, 1001, 100.0, 0, 0, false);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie haben keinen Offenen Posten zum Einzug markiert!"));
    EXPECT_FALSE(lauf().geprueft);
    // A missing mark is noticed during the first step, after its headline, unlike the missing
    // account.
    EXPECT_TRUE(ueberschriften.liste.contains(QStringLiteral("Schritt 1/3: Offene Posten prüfen")));
    // Declining the confirmation books nothing and takes no lock.
    posten(13, 1001, 50.0, 50.0, 0);
    const QStringList vorher = stand();
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::No);
    const EinzugErgebnis r = lauf();
    // Checked but not locked: the lock is taken after the confirmation, so a window waiting for an
    // answer does not hold up other bookings.
    EXPECT_TRUE(r.geprueft);
    EXPECT_FALSE(r.gesperrt);
    EXPECT_EQ(stand(), vorher);
    EXPECT_FALSE(QFile::exists(datei()));
}

// The faults sit on the second and third item, the first being in order, so each stop happens at a
// different position.
TEST_F(EinzugStartTest, AFailingCheckKeepsItsItemAndTheNextRunResumesThere) {
    firmenBank();
    kunde(1001);
    kunde(1002, 0);  // no kind of debit
    posten(12, 1001, 100.0, 98.0, 2.0);
    posten(13, 1002, 50.0, 50.0, 0);
    posten(14, 1009, 30.0, 30.0, 0);  // its address is missing
    // Positions count from 0 in the view's order: item 13 is at 1, item 14 at 2. `ziel` tells the
    // window what to go to and depends on the kind of fault, 4 for the missing debit procedure and
    // 2 for the missing address.
    const struct {
        const char* meldung;
        int ziel, opId, position;
    } stopps[] = {
        {"Fehler in OP-Nummer: 13!\rBei der Adresse Nummer 1002 ist kein "
         "Lastschriften-Verfahren ausgewählt!",
         4, 13, 1},
        {"Fehler in OP-Nummer: 14!\rAdresse Nummer 1009 nicht gefunden!", 2, 14, 2},
    };
    // Starts at the beginning; after a stop the position returned is handed to the next run.
    int position = 0;
    for (const auto& s : stopps) {
        SCOPED_TRACE(s.opId);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(s.meldung));
        const EinzugErgebnis r = lauf(position);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(r.geprueft);
        EXPECT_EQ(r.fehlerZiel, s.ziel);
        EXPECT_EQ(r.fehlerOPID, s.opId);
        EXPECT_EQ(r.fortsetzPosition, s.position);
        // The user mends it; the next run starts at the kept item.
        position = r.fortsetzPosition;
        // Mends the first fault only. The second run then gets past item 13 and stops at item 14,
        // whose address stays missing.
        if (s.opId == 13) {
            vx::db::Table& a = *dm->TAdressen;
            ASSERT_TRUE(a.locate(QStringLiteral("ID"), {1002}));
            a.edit();
            a.fieldByName("LastschriftArt").setValue(1);
            a.post();
        }
    }
    // Neither run got past its check, so neither reached the step that writes the file.
    EXPECT_FALSE(QFile::exists(datei()));
}

TEST_F(EinzugStartTest, AnItemPaidMeanwhileIsLeftOutUnmarkedAndLogged) {
    zweiKunden();
    posten(14, 1001, 30.0, 30.0, 0);
    {
        // Still marked for 30.00, but its whole amount is already paid, as if the money had come
        // in after the marking.
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {14}));
        op.edit();
        op.fieldByName("BisherBezahlt").setValue(30.0);
        op.post();
    }
    // The texts are those for two items and 148.00: item 14 is in neither the count nor the sum,
    // and no extra box mentions it.
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information, erfolg());
    EXPECT_TRUE(lauf().gebucht);
    dialogs.verifyAllUsed();
    const auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
    ASSERT_TRUE(t->locate(QStringLiteral("ID"), {14}));
    EXPECT_FALSE(t->fieldByName("Abbuchen").asBoolean());
    EXPECT_TRUE(t->fieldByName("AbbuchenBetrag").isNull());
    // The paid amount stays at 30.00; collected once more it would be 60.00.
    EXPECT_EQ(t->fieldByName("BisherBezahlt").asFloat(), 30.0);
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "ZahlungsArtIDa", QStringLiteral("BEZ")), 2);
    // With no box about it, the runner's log is where the user can learn that the item was left
    // out.
    EXPECT_TRUE(runner.logLines().join(u'\n').contains(QStringLiteral("OP-Nummer 14")))
        << runner.logLines().join(u'\n').toStdString();
}

TEST_F(EinzugStartTest, AFailedBookingLeavesNoFileAndEveryMarkAsItWas) {
    zweiKunden();
    const QStringList vorher = stand();
    {
        // Covers the three tables a booking writes to, so that a failure can hit the payment, its
        // allocation or the item.
        vx::test::SchreibFehler fehler(*dm,
                                       {QStringLiteral("OffenePosten"), QStringLiteral("Zahlungen"),
                                        QStringLiteral("ZahlungBuchungen")});
        // Two items of three writes each.
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
                .expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(
                                                     "^Fehler beim Buchen der Zahlungseingänge!")));
            fehler.arm(n);
            const EinzugErgebnis r = lauf();
            // This also makes sure that the error box was shown: a run that failed silently would
            // leave it unused.
            dialogs.verifyAllUsed();
            EXPECT_TRUE(fehler.fired());
            EXPECT_FALSE(r.gebucht);
            EXPECT_EQ(stand(), vorher);
            // At this point the bank file had been produced in step 2; after the failed bookings
            // of step 3 it may not be in place.
            EXPECT_FALSE(QFile::exists(datei()));
            EXPECT_FALSE(dm->bookingLock().held());
        }
    }
    // With the store whole again the same marks are collected.
    dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
        .expect(MessageKind::Information, erfolg());
    // Fits the texts of an ordinary run, so the six failures left neither a lock nor half a
    // booking in the way.
    EXPECT_TRUE(lauf().gebucht);
}

// The run in a second process killed at each write and inside each commit: after the next
// start either every item is marked as before and no file is in place, or the whole run is.
TEST_F(EinzugStartTest, AKilledRunLeavesEveryMarkAndNoFileOrTheWholeRun) {
    const QString ordner = dm->tableFolders().data + QStringLiteral("/DTAus");
    // Takes any name ending in .DTA, so the count does not depend on the date or prefix in the
    // name.
    const auto dateien = [&] {
        return QDir(ordner).entryList({QStringLiteral("*.DTA")}, QDir::Files);
    };
    // Rebuilds customers, items and client account from nothing, because zweiKunden() adds all of
    // them again and they would be there twice.
    const auto zurueck = [&] {
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten, dm->TZahlungen,
                                      dm->TZahlungBuchungen, dm->TMandantBanken});
        QDir(ordner).removeRecursively();
        zweiKunden();
    };
    zweiKunden();
    vx::test::ProbeRuns kinder(QStringLiteral(VX_EINZUG_PROBE));
    // Without a third argument the probe does the debit run itself.
    const auto einzug = [&](int n) { return kinder.run({program.path(), QString::number(n)}); };
    const QStringList vorher = stand();
    ASSERT_TRUE(einzug(0)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    // The same rows as after a run in this process, which shows that the probe does the same work
    // before the killed runs are measured against it.
    ASSERT_EQ(nachher, (QStringList{"OffenePosten 12 98 2 False ", "OffenePosten 13 50 0 False ",
                                    "Zahlungen 1001 98 BEZ 1", "Zahlungen 1002 50 BEZ 1",
                                    "ZahlungBuchungen 12 98 2", "ZahlungBuchungen 13 50 0"}));
    ASSERT_EQ(dateien().size(), 1);
    zurueck();
    // Run, read the state, put everything back, then the two states allowed: each killed run has
    // to end in one of them.
    const vx::test::KilledRuns runs{einzug,
                                    [&] {
                                        openClient(1);
                                        const QStringList s = stand();
                                        // A file in place while the items are still marked would
                                        // be collected twice, bookings without a file not at all;
                                        // both fail here.
                                        EXPECT_EQ(dateien().size(), s == vorher ? 0 : 1);
                                        return s;
                                    },
                                    zurueck, vorher, nachher};
    // Two items of a payment, an allocation and the item's own write each.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder), 6);
}

// Cancelling a transfer run of payables takes the day's transfers only: direct debits and card
// payments of that day stay.
TEST_F(EinzugStartTest, CancellingATransferRunTakesTheTransfersOnly) {
    // Three payments alike but for their type, and without allocations, so the cancellation has no
    // items to reopen.
    for (const auto& [id, art] : {std::pair{41, "DTA"}, std::pair{42, "BEZ"}, std::pair{43, "KK"}})
        vx::test::addPlain(*dm->TZahlungen, {{"ID", id},
                                             {"OPArt", QStringLiteral("V")},
                                             {"AdresseID", 1001},
                                             {"Datum", kEinzugTag},
                                             {"Betrag", 10.0},
                                             {"BetragFrei", 10.0},
                                             {"ZahlungsArtIDa", QString::fromLatin1(art)}});
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Zahlungen storniert!"));
    // The kind decides which type goes: for payables it is "DTA", while for receivables, as in the
    // other cancellations here, it is "BEZ".
    EinzugStart s = nachlauf();
    s.art = OPArt::Verbindlichkeit;
    ueberschriften.liste.clear();
    EXPECT_EQ(vx::accounting::openitems::BankeinzugStornieren(s), 1);
    dialogs.verifyAllUsed();
    // Cancelling is a single step, so its headline has no "Schritt" count and names the day
    // instead.
    EXPECT_EQ(ueberschriften.liste, QStringList{"Überweisung vom 31.01.2024 stornieren"});
    EXPECT_EQ(vx::test::tableRows(*dm, {{dm->TZahlungen, {"ID", "ZahlungsArtIDa"}}}),
              (QStringList{"Zahlungen 42 BEZ", "Zahlungen 43 KK"}));
}

// The cancellation of a booked run in a second process killed at each write and inside each
// commit: afterwards the run is booked as before or cancelled whole.
TEST_F(EinzugStartTest, AKilledCancellationLeavesTheRunBookedOrCancelledWhole) {
    // Books a fresh run in this process. It serves as the starting point and, between killed runs,
    // as the way back to it, so it queues the boxes of a run each time.
    const auto gebucht = [&] {
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten, dm->TZahlungen,
                                      dm->TZahlungBuchungen, dm->TMandantBanken});
        QDir(dm->tableFolders().data + QStringLiteral("/DTAus")).removeRecursively();
        zweiKunden();
        dialogs.expect(MessageKind::Confirmation, kBereit, DialogResult::Yes)
            .expect(MessageKind::Information, erfolg());
        EXPECT_TRUE(lauf().gebucht);
        dialogs.verifyAllUsed();
    };
    gebucht();
    vx::test::ProbeRuns kinder(QStringLiteral(VX_EINZUG_PROBE));
    // A date as third argument makes the probe cancel that day's run; it parses ISO format, hence
    // the conversion.
    const auto storno = [&](int n) {
        return kinder.run({program.path(), QString::number(n), kEinzugTag.toString(Qt::ISODate)});
    };
    const QStringList vorher = stand();
    ASSERT_TRUE(storno(0)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    // No payment or allocation is left, and the items are open and unmarked.
    ASSERT_EQ(nachher, (QStringList{"OffenePosten 12 0 0 False ", "OffenePosten 13 0 0 False "}));
    gebucht();
    // Rows alone are compared here, as the cancellation is about the bookings; the run's file is
    // not looked at.
    const vx::test::KilledRuns runs{storno,
                                    [&] {
                                        openClient(1);
                                        return stand();
                                    },
                                    gebucht, vorher, nachher};
    // Two payments of an allocation, an item and the payment's own write each.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder), 6);
}

// Calls the booking step directly, without the steps before it, because the change has to fall
// between the file and the bookings.
TEST_F(EinzugStartTest, AnItemChangedDuringTheRunUndoesTheWholeRun) {
    zweiKunden();
    vx::accounting::banking::EinzugLauf e;
    e.auftrag.OPArt = QLatin1Char('O');
    vx::accounting::banking::BankLauf l;
    // What the file is taken to contain, in cents: 98.00 for item 12 and 50.00 for item 13,
    // together 148.00.
    l.posten = {{12, 9800}, {13, 5000}};
    l.PostenAnzahl = 2;
    l.SummeCent = 14800;
    // Another workstation changed item 13's amount after the file was written.
    {
        // Item 13 now asks for 40.00 where the file has 50.00. Booking either amount would make
        // bank and books disagree, so the step has to refuse.
        const auto op = vx::printforms::ownCursor(*dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {13}));
        op->edit();
        op->fieldByName("AbbuchenBetrag").setValue(40.0);
        op->post();
    }
    // Taken after the change, so the 40.00 belong to the state that must be kept; what is undone
    // is the run and not the other workstation's edit.
    const QStringList vorher = stand();
    {
        // The booking step reports failure and leaves the transaction to its caller. Item 12 comes
        // first and may already be written when item 13 is refused, so the rollback is needed to
        // undo it.
        vx::db::Transaction tx(*dm->database());
        EXPECT_FALSE(vx::accounting::banking::EinzugBuchen(runner, *dm, l, e));
        tx.rollback();
    }
    // The reason is handed back in the run's data and not shown as a box here, so the caller can
    // show it once the transaction is closed.
    EXPECT_EQ(e.fehler,
              QStringLiteral("Der Offene Posten Nummer 13 wurde während des Laufs geändert!"));
    EXPECT_EQ(stand(), vorher);
}

}  // namespace
