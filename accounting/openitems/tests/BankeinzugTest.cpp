// Marking open items for a bank run: the questions, refusals and amounts of one item, the mass
// marking and unmarking, and the run date field.
#include "accounting/openitems/Bankeinzug.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

#include <optional>

namespace {

using vx::accounting::openitems::EinzugAnsicht;
using vx::accounting::openitems::Laufdatum;
using vx::accounting::records::OPArt;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Stands for today as well as for the run date: the fixture's clock, the items' value dates and
// the view are all built from it. As a month's last day it also makes a step of one day cross into
// February.
const QDate kLauf{2024, 1, 31};

// One message box a case expects and the answer it gets. The text is UTF-8 and must match to the
// letter, including the "\r" between its lines.
struct Frage {
    MessageKind kind;
    const char* text;
    DialogResult antwort;
};

// The cases fill this by position, so the order of the members counts: {true} is a blocked
// customer, {false, true} an instalment payer, {false, false, true} one with credit left, {false,
// false, false, 0} one without a kind of debit.
struct Kunde {
    // `guthaben` is no field of the address; kunde() turns it into a payment record with a free
    // amount.
    bool sperre = false, ratenzahler = false, guthaben = false;
    int lastschriftArt = 1;
};

// Filled by position in the table below; a member added or moved here shifts the meaning of the
// values in each row. The members up to `minimum` set the scene, `fragen` scripts the boxes, the
// rest is what must be found afterwards.
struct MarkFall {
    const char* name;
    char art;        // 'O' receivable, 'V' payable
    char einzugArt;  // 'B', 'K'
    Kunde kunde;
    double offen;         // still open
    double skonto;        // percent, 0 none
    int skontoFristTage;  // deadline relative to the run date (negative: passed)
    bool gutschrift;
    bool markiert;   // marked before
    double minimum;  // the client's smallest amount
    std::vector<Frage> fragen;
    bool ergebnis;
    bool danach;                   // marked afterwards
    // An empty field and a stored 0.00 are different results here: an item that is not marked must
    // have the field empty, which wert() reports as nullopt.
    std::optional<double> betrag;  // AbbuchenBetrag afterwards, nullopt empty
    std::optional<double> abzug;   // AbbuchenBetragSkonto afterwards
    bool sperreDanach;
};

class BankeinzugTest : public vx::test::ClientFixture {
protected:
    // Writes the address and, for a customer with credit, an unfinished receivable payment whose
    // 10.00 are still wholly free. That open payment is what brings up the credit question.
    void kunde(int id, const Kunde& k) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"Name1", QStringLiteral("Müller")},
                                            {"LastschriftSperre", k.sperre},
                                            {"Ratenzahler", k.ratenzahler},
                                            {"LastschriftArt", k.lastschriftArt}});
        if (k.guthaben)
            vx::test::addPlain(*dm->TZahlungen, {{"OPArt", QStringLiteral("O")},
                                                 {"AdresseID", id},
                                                 {"Erledigt", QStringLiteral("N")},
                                                 {"Betrag", 10.0},
                                                 {"BetragFrei", 10.0}});
    }
    // With the defaults the item is unmarked, has no discount and falls due on the run date
    // itself, which still counts as due for the mass marking.
    void posten(int id, int adresseId, char art, double offen, double skonto = 0, int fristTage = 0,
                bool gutschrift = false, bool markiert = false, const QDate& faellig = kLauf) {
        // `fristTage` is turned into a value date: for -5 it is 31.01. less 15 days, the 16.01.;
        // ten discount days later, on the 26.01., the deadline has passed by five days. Without a
        // discount the percentage is left empty instead of 0, and an item marked beforehand
        // carries its whole open amount.
        vx::test::addPlain(*dm->TOffenePosten,
                           {{"ID", id},
                            {"OPArt", QString(QLatin1Char(art))},
                            {"Status", QStringLiteral("O")},
                            {"MahnStatus", QStringLiteral("B")},
                            {"AdresseID", adresseId},
                            {"BelegNummer", QString::number(id)},
                            {"WaehrungIDa", QStringLiteral("EUR")},
                            {"Betrag", offen},
                            {"BisherBezahlt", 0.0},
                            {"SkontoProzent", skonto > 0 ? QVariant(skonto) : QVariant()},
                            // The deadline is the value date plus the discount days.
                            {"Valuta", kLauf.addDays(fristTage - 10)},
                            {"SkontoTage", 10},
                            {"NettoTage", 30},
                            {"NaechsteFaelligkeit", faellig},
                            {"Gutschrift", gutschrift},
                            {"Abbuchen", markiert},
                            {"AbbuchenBetrag", markiert ? QVariant(offen) : QVariant()}});
    }
    // Changes the stored record of client 1, so the value stays in force until the next call. A
    // failed assertion in here leaves this helper and not the test that called it.
    void minimum(double betrag) {
        vx::db::Table& m = mandanten();
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {1}));
        m.edit();
        m.fieldByName("MindAbbuchung").setValue(betrag);
        m.post();
    }
    // Puts the shared table itself on the index and range of one kind of item. The second key is
    // "B" whatever the view's `einzugArt`, which fits the items because posten() gives them that
    // MahnStatus.
    vx::db::Table& liste(char art) {
        vx::db::Table& op = *dm->TOffenePosten;
        op.setIndexName(QStringLiteral("BankeinzugIdx"));
        op.setRange({QString(QLatin1Char(art)), QStringLiteral("B")},
                    {QString(QLatin1Char(art)), QStringLiteral("B")});
        op.first();
        return op;
    }
    // Building a view moves the shared table to the start of its range, so a test locates its item
    // afterwards. The three callbacks start empty, and a test sets those it wants to watch.
    EinzugAnsicht ansicht(char art, char einzugArt = 'B') {
        return EinzugAnsicht{
            *dm, liste(art), OPArt(art), QLatin1Char(einzugArt), Laufdatum::aus(kLauf), {}, {}, {}};
    }
    // Reads through a cursor of its own, apart from the range and position the view has left on
    // the shared table. That is how a payable can be looked up while the view is on the
    // receivables.
    std::unique_ptr<vx::db::Table> frisch(int id) {
        std::unique_ptr<vx::db::Table> t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t;
    }
    // Keeps null apart from zero, so that an emptied amount can be told from one set to 0.00.
    static std::optional<double> wert(vx::db::Table& t, const char* feld) {
        const vx::db::Field& f = t.fieldByName(feld);
        return f.isNull() ? std::nullopt : std::optional(f.asFloat());
    }

    // Makes `Laufdatum::heute()` the 31.01.2024, on which the expected day counts and texts of the
    // run date test rest.
    vx::core::FixedClock uhr{kLauf};
};

const QString kSperre = QStringLiteral("Der Kunde hat eine Lastschriften-Sperre!");

// Each case runs through one toggle: the customer and item are written, the boxes queued, the item
// toggled, and then the stored rows of both item and address are read back.
TEST_F(BankeinzugTest, MarkingOneItemAsksChecksAndSetsTheAmounts) {
    using MK = MessageKind;
    using DR = DialogResult;
    // The figures come from the item: a deadline at -5 gives "5 Tage", a rate of 2 gives "2%".
    const char* spaet =
        "Skontofrist um 5 Tage überschritten!\rSkonto in Höhe von 2% dennoch abziehen?";
    // The amounts follow from 100.00 at 2 %: 98.00 to collect and 2.00 discount, or 100.00 and an
    // empty discount. A receivable keeps its discount 30 days past the deadline without a
    // question, whereas a payable asks as soon as the deadline has passed, and not yet on the day
    // itself.
    const std::vector<MarkFall> faelle = {
        {"receivable with discount past its deadline",
         'O',
         'B',
         {},
         100,
         2,
         -30,
         false,
         false,
         0,
         {},
         true,
         true,
         98.0,
         2.0,
         false},
        {"receivable without discount",
         'O',
         'B',
         {},
         100,
         0,
         0,
         false,
         false,
         0,
         {},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"payable 5 days late, discount refused",
         'V',
         'B',
         {},
         100,
         2,
         -5,
         false,
         false,
         0,
         {{MK::Confirmation, spaet, DR::No}},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"payable 5 days late, discount taken",
         'V',
         'B',
         {},
         100,
         2,
         -5,
         false,
         false,
         0,
         {{MK::Confirmation, spaet, DR::Yes}},
         true,
         true,
         98.0,
         2.0,
         false},
        {"payable on its deadline",
         'V',
         'B',
         {},
         100,
         2,
         0,
         false,
         false,
         0,
         {},
         true,
         true,
         98.0,
         2.0,
         false},
        {"blocked customer charged all the same",
         'O',
         'B',
         {true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Warning, "Der Kunde hat eine Lastschriften-Sperre!", DR::Yes}},
         true,
         true,
         100.0,
         std::nullopt,
         true},
        {"block lifted",
         'O',
         'B',
         {true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Warning, "Der Kunde hat eine Lastschriften-Sperre!", DR::No}},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"block question cancelled",
         'O',
         'B',
         {true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Warning, "Der Kunde hat eine Lastschriften-Sperre!", DR::Cancel}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         true},
        {"no kind of debit in the debit view",
         'O',
         'B',
         {false, false, false, 0},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Information, "Beim Kunde ist keine Lastschrift-Art gesetzt!", DR::Ok}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"no kind of debit in the card view",
         'O',
         'K',
         {false, false, false, 0},
         100,
         0,
         0,
         false,
         false,
         0,
         {},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"credit left, charged",
         'O',
         'B',
         {false, false, true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Warning, "Der Kunde hat noch Guthaben!\rDennoch abbuchen?", DR::Yes}},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"credit left, not charged",
         'O',
         'B',
         {false, false, true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Warning, "Der Kunde hat noch Guthaben!\rDennoch abbuchen?", DR::No}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"instalment payer marked",
         'O',
         'B',
         {false, true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Confirmation, "Der Kunde ist Ratenzahler!\rDennoch markieren?", DR::Yes}},
         true,
         true,
         100.0,
         std::nullopt,
         false},
        {"instalment payer not marked",
         'O',
         'B',
         {false, true},
         100,
         0,
         0,
         false,
         false,
         0,
         {{MK::Confirmation, "Der Kunde ist Ratenzahler!\rDennoch markieren?", DR::No}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"instalment payer unmarked",
         'O',
         'B',
         {false, true},
         100,
         0,
         0,
         false,
         true,
         0,
         {{MK::Confirmation, "Der Kunde ist Ratenzahler!\rDennoch Markierung entfernen?", DR::Yes}},
         true,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"instalment payer kept marked",
         'O',
         'B',
         {false, true},
         100,
         0,
         0,
         false,
         true,
         0,
         {{MK::Confirmation, "Der Kunde ist Ratenzahler!\rDennoch Markierung entfernen?", DR::No}},
         false,
         true,
         100.0,
         std::nullopt,
         false},
        {"below the minimum, not charged",
         'O',
         'B',
         {},
         4,
         0,
         0,
         false,
         false,
         5,
         {{MK::Information,
           "Der abzubuchende Betrag liegt mit 4,00 EUR unter der Grenze von 5,00 "
           "EUR\rDennoch abbuchen?",
           DR::No}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"below the minimum, charged",
         'O',
         'B',
         {},
         4,
         0,
         0,
         false,
         false,
         5,
         {{MK::Information,
           "Der abzubuchende Betrag liegt mit 4,00 EUR unter der Grenze von 5,00 "
           "EUR\rDennoch abbuchen?",
           DR::Yes}},
         true,
         true,
         4.0,
         std::nullopt,
         false},
        {"credit payable refused",
         'V',
         'B',
         {},
         100,
         0,
         0,
         true,
         false,
         0,
         {{MK::Error,
           "Gutschriften können bei der Überweisung noch nicht automatisch verrechnet werden.",
           DR::Ok}},
         false,
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"plain unmarking empties the amounts",
         'V',
         'B',
         {},
         100,
         0,
         0,
         false,
         true,
         0,
         {},
         true,
         false,
         std::nullopt,
         std::nullopt,
         false},
    };
    // The first case gets 101, and each later one the next number, used for the address and the
    // item alike. Rows of earlier cases stay in the tables, so the numbers must not repeat.
    int id = 100;
    for (const MarkFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ++id;
        kunde(id, f.kunde);
        posten(id, id, f.art, f.offen, f.skonto, f.skontoFristTage, f.gutschrift, f.markiert);
        // Written for each case, also when it is 0: otherwise the 5.00 of the two minimum cases
        // would still apply to the cases after them.
        minimum(f.minimum);
        // The boxes have to be queued before the toggle, which asks for them while it runs; a case
        // with an empty list expects to go through without a box.
        for (const Frage& q : f.fragen)
            dialogs.expect(q.kind, QString::fromUtf8(q.text), q.antwort);
        EinzugAnsicht v = ansicht(f.art, f.einzugArt);
        ASSERT_TRUE(v.op.locate(QStringLiteral("ID"), {id}));
        int freigegeben = 0, neuGelesen = 0;
        // The counters stand in for the window: one for giving up the position kept from a check,
        // one for reading the addresses' data again.
        v.positionFreigeben = [&] { ++freigegeben; };
        v.neuLesen = [&] { ++neuGelesen; };
        EXPECT_EQ(vx::accounting::openitems::ToggleAbbuchen(v), f.ergebnis);
        dialogs.verifyAllUsed();
        // Holds for each outcome, including refusals and unmarking: the position is released
        // exactly once per toggle.
        EXPECT_EQ(freigegeben, 1);
        // Looks at the stored row instead of the view's current record, so a value left in an
        // unposted edit would not pass.
        const auto t = frisch(id);
        EXPECT_EQ(t->fieldByName("Abbuchen").asBoolean(), f.danach);
        EXPECT_EQ(wert(*t, "AbbuchenBetrag"), f.betrag);
        EXPECT_EQ(wert(*t, "AbbuchenBetragSkonto"), f.abzug);
        const auto adr = vx::printforms::ownCursor(*dm->TAdressen);
        ASSERT_TRUE(adr->locate(QStringLiteral("ID"), {id}));
        // The answer to the block question changes the address too: No lifts the block for good,
        // Yes charges once and leaves it, Cancel leaves both address and item alone.
        EXPECT_EQ(adr->fieldByName("LastschriftSperre").asBoolean(), f.sperreDanach);
        // Reading again is due only when the block was lifted and the item marked. "block lifted"
        // gives 1; "blocked customer charged all the same" gives 0, since its address did not
        // change.
        EXPECT_EQ(neuGelesen, f.kunde.sperre && !f.sperreDanach && f.ergebnis ? 1 : 0);
        // A refused or cancelled toggle must not leave the table in edit state either.
        EXPECT_EQ(v.op.state(), vx::db::State::Browse);
    }
}

// Both items belong to address 1; they differ in that item 2 is already marked, so that its toggle
// is an unmarking.
TEST_F(BankeinzugTest, AddressNotesCanStopTheMarkingButNotTheUnmarking) {
    kunde(1, {});
    posten(1, 1, 'O', 100);
    posten(2, 1, 'O', 50, 0, 0, false, true);
    EinzugAnsicht v = ansicht('O');
    QList<int> gefragt;
    // Answers no to whoever asks and notes the address, which shows both that the answer is obeyed
    // and how often the question was put.
    v.adressInfo = [&](int adresse) {
        gefragt << adresse;
        return false;
    };
    ASSERT_TRUE(v.op.locate(QStringLiteral("ID"), {1}));
    EXPECT_FALSE(vx::accounting::openitems::ToggleAbbuchen(v));
    ASSERT_TRUE(v.op.locate(QStringLiteral("ID"), {2}));
    EXPECT_TRUE(vx::accounting::openitems::ToggleAbbuchen(v));
    // One entry for two toggles: the marking asked about address 1, the unmarking did not ask at
    // all.
    EXPECT_EQ(gefragt, QList<int>{1});
    EXPECT_FALSE(frisch(1)->fieldByName("Abbuchen").asBoolean());
    EXPECT_FALSE(frisch(2)->fieldByName("Abbuchen").asBoolean());
}

// Item 10 is the one that qualifies; the others each fail on a single ground, namely due date,
// instalments, block, missing address or an existing mark.
TEST_F(BankeinzugTest, DueItemsAreMarkedExceptInstalmentPayersAndBlockedCustomers) {
    kunde(1, {});
    kunde(2, {false, true});                                       // instalment payer
    kunde(3, {true});                                              // blocks debits
    posten(10, 1, 'O', 100, 2);                                    // due: 98.00 / 2.00
    posten(11, 1, 'O', 40, 0, 0, false, false, kLauf.addDays(1));  // not yet due
    posten(12, 2, 'O', 30);
    posten(13, 3, 'O', 20);
    posten(14, 9, 'O', 10);                                       // its address is missing
    posten(15, 1, 'O', 60, 0, 0, false, true, kLauf.addDays(5));  // marked, not due: kept
    {
        // Item 15 gets 25.00 in place of its open 60.00. Were the mass marking to work out its
        // amount anew, the 25.00 would be gone, so the check below covers the amount as well as
        // the mark.
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {15}));
        op.edit();
        op.fieldByName("AbbuchenBetrag").setValue(25.0);
        op.post();
    }
    // The missing address is reported on its own and does not end the marking: the closing box
    // with the count still follows.
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Alle bis zum 31.01.2024 fälligen Offene Posten, die nicht zu "
                               "Ratenzahlern gehören, zur Abbuchung markieren?\r(Bereits "
                               "markierte OPs bleiben markiert!)"),
                DialogResult::Yes)
        .expect(MessageKind::Error, QStringLiteral("Adresse Nummer 9 nicht gefunden!"))
        .expect(MessageKind::Information, QStringLiteral("1 Offene Posten markiert!"));
    // Counts newly marked items, hence 1 for item 10; item 15 was marked before and does not add
    // to it.
    EXPECT_EQ(vx::accounting::openitems::FaelligeMarkieren(ansicht('O')), 1);
    const struct {
        int id;
        bool markiert;
        std::optional<double> betrag, abzug;
    } erwartet[] = {{10, true, 98.0, 2.0},
                    {11, false, std::nullopt, std::nullopt},
                    {12, false, std::nullopt, std::nullopt},
                    {13, false, std::nullopt, std::nullopt},
                    {14, false, std::nullopt, std::nullopt},
                    {15, true, 25.0, std::nullopt}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.id);
        const auto t = frisch(e.id);
        EXPECT_EQ(t->fieldByName("Abbuchen").asBoolean(), e.markiert);
        EXPECT_EQ(wert(*t, "AbbuchenBetrag"), e.betrag);
        EXPECT_EQ(wert(*t, "AbbuchenBetragSkonto"), e.abzug);
    }

    // Payables have a wording of their own, without the remark on instalment payers. A refusal
    // returns -1, distinct from 0 for a marking that finds nothing.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle bis zum 31.01.2024 fälligen Verbindlichkeiten zur "
                                  "Überweisung markieren?"),
                   DialogResult::No);
    EXPECT_EQ(vx::accounting::openitems::FaelligeMarkieren(ansicht('V')), -1);
}

// Item 1 is marked, item 2 unmarked with an amount left over, item 3 has neither, and item 4 is a
// marked payable outside the view.
TEST_F(BankeinzugTest, NoneRemovesEveryMarkAndStrayAmount) {
    kunde(1, {});
    posten(1, 1, 'O', 100, 0, 0, false, true);
    posten(2, 1, 'O', 50);
    posten(3, 1, 'O', 70);
    posten(4, 1, 'V', 80, 0, 0, false, true);  // other kind: not in the view
    {
        // Gives item 2 a discount amount without a mark, a state that posten() does not produce by
        // itself.
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {2}));
        op.edit();
        op.fieldByName("AbbuchenBetragSkonto").setValue(1.0);
        op.post();
    }
    // The first pass declines: -1 comes back and item 1 is still marked, so the second pass starts
    // from the same rows.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Markierungen zur Abbuchung entfernen?"), DialogResult::No);
    EXPECT_EQ(vx::accounting::openitems::MarkierungenEntfernen(ansicht('O')), -1);
    EXPECT_TRUE(frisch(1)->fieldByName("Abbuchen").asBoolean());
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Alle Markierungen zur Abbuchung entfernen?"), DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("2 Markierungen entfernt!"));
    // The count is 2 because item 2's leftover amount counts as a removed mark; item 3 had nothing
    // to remove and is left out.
    EXPECT_EQ(vx::accounting::openitems::MarkierungenEntfernen(ansicht('O')), 2);
    for (int id : {1, 2, 3}) {
        const auto t = frisch(id);
        EXPECT_FALSE(t->fieldByName("Abbuchen").asBoolean()) << id;
        EXPECT_FALSE(wert(*t, "AbbuchenBetrag")) << id;
        EXPECT_FALSE(wert(*t, "AbbuchenBetragSkonto")) << id;
    }
    EXPECT_TRUE(frisch(4)->fieldByName("Abbuchen").asBoolean());
}

// First the field is left with a text in it, which may ask about the date; then it is stepped by a
// day, which asks nothing.
TEST_F(BankeinzugTest, RunDateFieldReadsStepsAndAsksAboutOldDates) {
    const auto frage = [](const char* datum) -> QString {
        return QStringLiteral("Ist das Datum ") + QString::fromLatin1(datum) +
               QStringLiteral(" für die Fälligkeit richtig?");
    };
    // `antwort` without a value means that no question may come up; `gefragt` is the date named in
    // the question, which can differ from the text left in the field afterwards.
    struct Fall {
        const char* text;
        std::optional<DialogResult> antwort;  // the 90-day question
        const char* gefragt;
        const char* gezeigt;
        qint64 tag;  // expected count relative to today; kLeer: -1
    };
    // Day counts start at 30.12.1899 as 0, so the empty date's -1 reads as 29.12.1899 once it is
    // written out.
    const qint64 heute = Laufdatum::heute().tag();
    // The limit lies between 90 and 91 days: 02.11.2023 is 90 days before the run date and passes,
    // 01.11.2023 is 91 and is asked about. An unreadable text becomes the empty date, is asked
    // about as 29.12.1899, and stays empty on Yes. No puts today in its place.
    const Fall faelle[] = {
        {"", std::nullopt, "", "31.01.2024", heute},
        {"  ", std::nullopt, "", "31.01.2024", heute},
        {"15.01.2024", std::nullopt, "", "15.01.2024", heute - 16},
        {"02.11.2023", std::nullopt, "", "02.11.2023", heute - 90},
        {"01.11.2023", DialogResult::Yes, "01.11.2023", "01.11.2023", heute - 91},
        {"01.11.2023", DialogResult::No, "01.11.2023", "31.01.2024", heute},
        {"abc", DialogResult::Yes, "29.12.1899", "", -1},
        {"abc", DialogResult::No, "29.12.1899", "31.01.2024", heute},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        if (f.antwort)
            dialogs.expect(MessageKind::Confirmation, frage(f.gefragt), *f.antwort);
        const Laufdatum l = Laufdatum::verlassen(QString::fromLatin1(f.text));
        dialogs.verifyAllUsed();
        EXPECT_EQ(l.tag(), f.tag);
        EXPECT_EQ(l.text(), QString::fromLatin1(f.gezeigt));
    }

    // An empty or unreadable field steps from -1: one day back gives -2, still shown as empty, and
    // one day on gives 0, shown as 30.12.1899. From 01.03.2024 a step back reaches 29.02., a leap
    // day, which is 29 days after the 31.01.
    const struct {
        const char* text;
        int tage;
        qint64 tag;
        const char* gezeigt;
    } schritte[] = {{"", -1, -2, ""},
                    {"", +1, 0, "30.12.1899"},
                    {"abc", -1, -2, ""},
                    {"31.01.2024", +1, heute + 1, "01.02.2024"},
                    {"01.03.2024", -1, heute + 29, "29.02.2024"}};
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.text);
        const Laufdatum l = Laufdatum::schritt(QString::fromLatin1(s.text), s.tage);
        EXPECT_EQ(l.tag(), s.tag);
        EXPECT_EQ(l.text(), QString::fromLatin1(s.gezeigt));
    }
}

}  // namespace
