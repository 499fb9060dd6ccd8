/*
 * Drives list tables through append, edit, post and delete and checks what the installed rules
 * fill in, refuse or report. A test queues the message it awaits with dialogs.expect before the
 * call that raises it; the refusals tested here surface as vx::db::Aborted, mostly followed by a
 * look at the table's state. Settings reached through functions such as eingabeListen(),
 * listenEinstellungen() and SuchCodePfad() are shared by the whole process, so tests that change
 * them put them back. Key checks, payment terms and missing keys run from tables of cases, and the
 * remaining tests walk one scenario step by step.
 */
#include "shell/lists/tests/ListFixture.h"

#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "shell/lists/Countries.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/SearchCodes.h"
#include "shell/lists/TDatenModulListen.h"
#include "shell/lists/VatRates.h"

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using ListRulesTest = vx::test::ListFixture;

// One call of the key check. A key is either a number (id) or a code (ida). The sign of laenge
// picks the rule: 8 allows up to eight characters, -3 demands exactly three, 0 sets no limit.
struct KeyCase {
    const char* name;
    QVariant id;
    const char* ida;
    int laenge;
    const char* message;  // empty: accepted
};

class InputListKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The messages contain umlauts and ß and so are decoded as UTF-8, while the codes are plain ASCII
// and Latin-1 is enough.
TEST_P(InputListKeyTest, LengthRule) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(vx::shell::checkEingabeListeKennung(c.id, QString::fromLatin1(c.ida), c.laenge),
              QString::fromUtf8(c.message));
}

// The rows sit on both sides of each limit: 12345678 passes a maximum of 8 and 123456789 does not.
// Numbers are measured by their digits, so 12 fails the exact length 3 and 123 passes. With both
// parts filled, 12 and "AB" pass the exact rule although each of them fails it alone. The lambda
// turns name into the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, InputListKeyTest,
    ::testing::Values(
        KeyCase{"NoKey", QVariant(), "", 3, "Geben Sie eine Nummer/Kennung ein!"},
        KeyCase{"NumberTooLong", 123456789, "", 8, "Die Kennung darf maximal 8 Zeichen lang sein!"},
        KeyCase{"NumberAtMaximum", 12345678, "", 8, ""},
        KeyCase{"CodeTooLong", QVariant(), "ABCD", 3,
                "Die Kennung darf maximal 3 Zeichen lang sein!"},
        KeyCase{"CodeAtMaximum", QVariant(), "ABC", 3, ""},
        KeyCase{"CodeNotExact", QVariant(), "AB", -3, "Die Kennung muß genau 3 Zeichen lang sein!"},
        KeyCase{"CodeExact", QVariant(), "ABC", -3, ""},
        KeyCase{"NumberNotExact", 12, "", -3, "Die Kennung muß genau 3 Zeichen lang sein!"},
        KeyCase{"NumberExact", 123, "", -3, ""},
        KeyCase{"BothFilledPassExactRule", 12, "AB", -3, ""},
        KeyCase{"NoRule", QVariant(), "ABCDEFGHIJ", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens two cursors on the same table. Only lists carries the rules under test; raw writes rows
// past them, so a test can set up entries such as a permanent one.
class InputListRulesTest : public vx::test::ListFixture {
protected:
    InputListRulesTest() {
        // The loop runs over the addresses of the two members, so each pass creates a table, hands
        // its ownership to owned and stores the plain pointer in raw or lists.
        for (vx::db::Table** t : {&raw, &lists}) {
            owned.push_back(std::make_unique<vx::db::Table>(*dm->database()));
            *t = owned.back().get();
            (*t)->setFolder(dm->TELLink->folder());
            (*t)->setTableName(QStringLiteral("EingabeListen"));
        }
        vx::shell::installEingabeListenRules(*lists);
        raw->open();
        lists->open();
        lists->setIndexName(QStringLiteral("KennungIDaIdx"));
        // Start and end of the range are both 4, the leading field of the index, so lists shows
        // entries of kind 4 and nothing else.
        lists->setRange({4}, {4});
        // One locked and one free entry of the same kind, so that a test can show the refusal and
        // the permitted case side by side.
        add(*raw, {{"Kennung", 4}, {"IDa", "FE"}, {"Bezeichnung", "fest"}, {"Permanent", true}});
        add(*raw, {{"Kennung", 4}, {"IDa", "LO"}, {"Bezeichnung", "lose"}, {"Permanent", false}});
        // The two rows were written through the other cursor; lists has to reread before its count
        // can serve as the baseline.
        lists->refresh();
        before = lists->recordCount();
        // The rules take the kind of new entries and the key length from here: kind 4, at most two
        // characters.
        auto& s = vx::shell::eingabeListen();
        s.EingabeListeArt = 4;
        s.EingabeListeLaenge = 2;
    }
    // The settings outlive the fixture, so they go back to their defaults or the next test would
    // start with kind and length of this one.
    ~InputListRulesTest() override { vx::shell::eingabeListen() = {}; }

    // Owns the tables behind raw and lists. Members of a derived class are destroyed before the
    // base class, so the tables go before the fixture that holds their database.
    std::vector<std::unique_ptr<vx::db::Table>> owned;
    vx::db::Table* raw = nullptr;
    vx::db::Table* lists = nullptr;
    qint64 before = 0;  // entries of kind 4, the delivered ones included
};

// Refusal comes from edit() itself, not from a later post, so the table never leaves Browse. The
// same steps on the entry that is not permanent succeed and lower the count by exactly one.
TEST_F(InputListRulesTest, PermanentEntriesCanNeitherBeEditedNorDeleted) {
    // Edit and delete act on the current row, so a failed search has to end the test here rather
    // than let it work on another entry.
    ASSERT_TRUE(lists->locate(QStringLiteral("IDa"), {QStringLiteral("FE")}));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Eintrag darf nicht geändert werden!"));
    EXPECT_THROW(lists->edit(), vx::db::Aborted);
    EXPECT_EQ(lists->state(), State::Browse);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Eintrag darf nicht gelöscht werden!"));
    EXPECT_THROW(lists->deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(lists->recordCount(), before);

    ASSERT_TRUE(lists->locate(QStringLiteral("IDa"), {QStringLiteral("LO")}));
    lists->edit();
    lists->fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("locker"));
    lists->post();
    lists->deleteRecord();
    EXPECT_EQ(lists->recordCount(), before - 1);
}

// A refused post leaves the row in Insert with its contents, so one row can run through all three
// attempts: "ABC" is longer than 2, "LO" already exists from the fixture, and "AB" is stored.
TEST_F(InputListRulesTest, NewEntriesTakeTheKindAndAreNotPermanentAndKeysAreChecked) {
    lists->append();
    EXPECT_EQ(lists->fieldByName(QStringLiteral("Kennung")).asInteger(), 4);
    EXPECT_FALSE(lists->fieldByName(QStringLiteral("Permanent")).asBoolean());
    lists->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("ABC"));
    lists->fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("zu lang"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Kennung darf maximal 2 Zeichen lang sein!"));
    EXPECT_THROW(lists->post(), vx::db::Aborted);
    EXPECT_EQ(lists->state(), State::Insert);
    lists->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("LO"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    EXPECT_THROW(lists->post(), vx::db::Aborted);
    lists->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("AB"));
    lists->post();
    EXPECT_EQ(lists->state(), State::Browse);
}

// The code "GS" is accepted in the general list but not through TZahlungsArten, so the reservation
// belongs to that view and not to the table behind it.
TEST_F(InputListRulesTest, CreditNoteCodeIsRefusedOnlyByThePaymentKindView) {
    vx::shell::eingabeListen().EingabeListeArt = 13;
    vx::shell::eingabeListen().EingabeListeLaenge = 3;
    // The new entry is of kind 13 and would lie outside the range on kind 4 set by the fixture.
    lists->cancelRange();
    add(*lists, {{"IDa", "GS"}, {"Bezeichnung", "Gutschrift"}});  // the editor accepts it

    TDatenModulListen views(*dm->database());
    views.OpenClientTables(*dm);
    // "GS" was just added under kind 13 and is visible, while "LO" exists only under kind 4 and is
    // not: the view is limited to its own kind.
    EXPECT_TRUE(views.TZahlungsArten->locate(QStringLiteral("IDa"), {QStringLiteral("GS")}));
    EXPECT_FALSE(views.TZahlungsArten->locate(QStringLiteral("IDa"), {QStringLiteral("LO")}));
    views.TZahlungsArten->append();
    // Here the test sets the kind itself. An entry 13/"GS" already exists, yet the awaited message
    // is the one about the reserved code, not the one about a duplicate.
    views.TZahlungsArten->fieldByName(QStringLiteral("Kennung")).setValue(13);
    views.TZahlungsArten->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("GS"));
    views.TZahlungsArten->fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("x"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Kennung \"GS\" ist für Gutschriften reserviert!"));
    EXPECT_THROW(views.TZahlungsArten->post(), vx::db::Aborted);
    views.TZahlungsArten->cancel();
    // Opening the client tables leaves TFibuKonten closed; it opens only on request through
    // SetFibuKontenActive. CloseClientTables closes it together with the others.
    EXPECT_FALSE(views.TFibuKonten->isOpen());
    views.SetFibuKontenActive(true);
    EXPECT_TRUE(views.TFibuKonten->isOpen());
    views.CloseClientTables();
    EXPECT_FALSE(views.TFibuKonten->isOpen());
    EXPECT_FALSE(views.TZahlungsArten->isOpen());
}

// Three outcomes for kind 25: a known code gives its text, an unknown code gives the placeholder,
// and no code gives no text, so an unset option is not shown as unknown.
TEST_F(InputListRulesTest, OptionTextNamesTheEntryOrItsAbsence) {
    add(*raw, {{"Kennung", 25}, {"IDa", "P"}, {"Bezeichnung", "Papier"}, {"Permanent", false}});
    // The entry was written through raw, so the cursor used for the lookup must reread first.
    dm->TELLink->refresh();
    EXPECT_EQ(vx::shell::eingabeListeText(*dm->TELLink, 25, QStringLiteral("P")),
              QStringLiteral("Papier"));
    EXPECT_EQ(vx::shell::eingabeListeText(*dm->TELLink, 25, QStringLiteral("Q")),
              QStringLiteral("- unbekannt -"));
    EXPECT_EQ(vx::shell::eingabeListeText(*dm->TELLink, 25, QString()), QString());
}

// A kind without a name keeps its number in the text, as in "- unbekannt - (77)", so the unknown
// value can still be traced.
TEST(InputListKinds, NamesAndPlurals) {
    EXPECT_EQ(vx::shell::EingabeListeArtName(2, false), QStringLiteral("Bundesland"));
    EXPECT_EQ(vx::shell::EingabeListeArtName(2, true), QStringLiteral("Bundesländer"));
    EXPECT_EQ(vx::shell::EingabeListeArtName(18, true), QStringLiteral("Fibukonten"));
    EXPECT_EQ(vx::shell::EingabeListeArtName(77, false), QStringLiteral("- unbekannt - (77)"));
}

// Payment terms before a save.
struct TermsCase {
    const char* name;
    int bankeinzug;
    // Values as typed by the user, before the rules run on post.
    QVariant skonto, skontoTage, nettoTage, prozent1;
    // When true, the test ends after the refusal and the expected values below are not looked at.
    bool refused;
    // What the stored row must hold after rounding and emptying.
    QVariant expSkonto, expSkontoTage, expNettoTage, expProzent1;
};

class PaymentTermsTest : public vx::test::ListFixture,
                         public ::testing::WithParamInterface<TermsCase> {};

// Fills one new row from the case and posts it. A refused row must remain in Insert and is then
// cancelled; an accepted one is located again by its key, and the comparison runs on what the
// rules left in it.
TEST_P(PaymentTermsTest, BeforeSave) {
    const TermsCase& c = GetParam();
    vx::db::Table& t = *dm->TZahlungsbedingungen;
    t.append();
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("Z1"));
    t.fieldByName(QStringLiteral("Bankeinzug")).setValue(c.bankeinzug);
    t.fieldByName(QStringLiteral("SkontoProzent")).setValue(c.skonto);
    t.fieldByName(QStringLiteral("SkontoTage")).setValue(c.skontoTage);
    t.fieldByName(QStringLiteral("NettoTage")).setValue(c.nettoTage);
    t.fieldByName(QStringLiteral("Prozent1")).setValue(c.prozent1);
    if (c.refused) {
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Die Skonto-Tage müssen weniger als die Netto-Tage betragen!"));
        EXPECT_THROW(t.post(), vx::db::Aborted);
        EXPECT_EQ(t.state(), State::Insert);
        t.cancel();
        return;
    }
    t.post();
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("Z1")}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("SkontoProzent")).value(), c.expSkonto);
    EXPECT_EQ(t.fieldByName(QStringLiteral("SkontoTage")).value(), c.expSkontoTage);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NettoTage")).value(), c.expNettoTage);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Prozent1")).value(), c.expProzent1);
}

// An invalid QVariant: as input it leaves a field empty, as expectation it demands that the field
// was emptied.
const QVariant none;

// Rounding to two places comes with emptying: 0.004 becomes 0.00 and is stored as no discount,
// while 2.3456 becomes 2.35. Without a discount the 10 discount days are dropped too. Discount
// days must be strictly below net days, so 30 against 30 is refused, and empty net days count as
// too few for 10. With direct debit the net days are emptied, and there the 10 discount days are
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentTermsTest,
    ::testing::Values(
        TermsCase{"TinyDiscountIsEmptied", 0, 0.004, none, 30, none, false, none, none, 30, none},
        TermsCase{"DirectDebitDropsNetDays", 1, 2.0, 10, 30, none, false, 2.0, 10, none, none},
        TermsCase{"DiscountDaysNotBelowEmptyNetDays", 0, 2.0, 10, none, none, true, none, none,
                  none, none},
        TermsCase{"DiscountDaysEqualNetDays", 0, 2.0, 30, 30, none, true, none, none, none, none},
        TermsCase{"NoDiscountNoDiscountDays", 0, none, 10, 30, none, false, none, none, 30, none},
        TermsCase{"RoundedToTwoPlaces", 0, 2.3456, 10, 30, 33.3333, false, 2.35, 10, 30, 33.33}),
    [](const auto& info) { return std::string(info.param.name); });

// Value 7 has no text of its own and falls back to the text of 0.
TEST(PaymentKind, TextFollowsTheStoredValue) {
    EXPECT_EQ(vx::shell::ListRules::zahlArtText(0), QStringLiteral("normal"));
    EXPECT_EQ(vx::shell::ListRules::zahlArtText(3), QStringLiteral("Vorkasse"));
    EXPECT_EQ(vx::shell::ListRules::zahlArtText(1), QStringLiteral("Bankeinzug"));
    EXPECT_EQ(vx::shell::ListRules::zahlArtText(2), QStringLiteral("Kreditkarte"));
    EXPECT_EQ(vx::shell::ListRules::zahlArtText(7), QStringLiteral("normal"));
}

// Rate 1 changes from 16 to 19 on a given day. Rate 2 has a new value but no day on which it
// starts.
class VatRateTest : public vx::test::ListFixture {
protected:
    VatRateTest() {
        add(*dm->TMwStSaetze, {{"ID", 1},
                               {"MwStSatzAlt", 16.0},
                               {"AbDatum", QDate(2021, 1, 1)},
                               {"MwStSatzNeu", 19.0}});
        add(*dm->TMwStSaetze, {{"ID", 2}, {"MwStSatzAlt", 7.0}, {"MwStSatzNeu", 5.0}});
    }
};

// The new rate counts from the day itself: 31 December 2020 still gives 16, 1 January 2021 gives
// 19. Without a start date the old rate stays in force, so rate 2 gives 7 even in 2030.
TEST_F(VatRateTest, RateValidOnADate) {
    struct {
        int id;
        QDate date;
        double rate;
    } cases[] = {{1, QDate(2020, 12, 31), 16.0},
                 {1, QDate(2021, 1, 1), 19.0},
                 {1, QDate(2030, 6, 1), 19.0},
                 {2, QDate(2030, 6, 1), 7.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vx::shell::LoadMwStSatz(c.id, c.date), c.rate)
            << c.id << " " << c.date.toString().toStdString();
    // An unknown number is reported to the user and yields 0.0, so a caller cannot tell it from a
    // real rate of zero by the result alone.
    dialogs.expect(MessageKind::Error, QStringLiteral("MwSt-Kennung 9 nicht gefunden!"));
    EXPECT_DOUBLE_EQ(vx::shell::LoadMwStSatz(9, QDate(2021, 1, 1)), 0.0);
}

// Zero is the lowest number accepted, -1 is refused on post. The rights, in contrast, are checked
// as early as append and edit, so the table stays in Browse.
TEST_F(VatRateTest, NumbersBelowZeroAreRefusedAndOnlyAdministratorsChangeRates) {
    add(*dm->TMwStSaetze, {{"ID", 0}});
    vx::db::Table& t = *dm->TMwStSaetze;
    t.append();
    t.fieldByName(QStringLiteral("ID")).setValue(-1);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Nummer eines Umsatzsteuersatzes muss positiv sein!"));
    EXPECT_THROW(t.post(), vx::db::Aborted);
    // The refused row is still in Insert and must be dropped before the user changes, since the
    // next append has to start from Browse.
    t.cancel();

    login(1, false);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie dürfen keine Umsatzsteuersätze anlegen!"));
    EXPECT_THROW(t.append(), vx::db::Aborted);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie dürfen keine Umsatzsteuersätze ändern!"));
    EXPECT_THROW(t.edit(), vx::db::Aborted);
    EXPECT_EQ(t.state(), State::Browse);
}

// Only two of the empty results come with a message: a country without an ISO code and a country
// that does not exist, each with its own wording. An empty country code gives an empty result
// silently.
TEST_F(ListRulesTest, CountryIsoCodeAndItsMessages) {
    add(*dm->TLaender, {{"IDa", "D"}, {"ISO2", "DE"}});
    add(*dm->TLaender, {{"IDa", "XX"}});
    EXPECT_EQ(vx::shell::GetLandISOCode(QStringLiteral("D")), QStringLiteral("DE"));
    EXPECT_EQ(vx::shell::GetLandISOCode(QString()), QString());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Für die Länderkennung \"XX\" ist kein 2stelliger ISO-Code "
                                  "hinterlegt!"));
    EXPECT_EQ(vx::shell::GetLandISOCode(QStringLiteral("XX")), QString());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Länderkennung \"Q\" zum Laden des 2stelligen ISO-Code nicht "
                                  "gefunden!"));
    EXPECT_EQ(vx::shell::GetLandISOCode(QStringLiteral("Q")), QString());
    // Neither of the rows added above sets EGLand, so the false comes from the defaults for a new
    // country.
    EXPECT_FALSE(dm->TLaender->fieldByName(QStringLiteral("EGLand")).asBoolean());
}

// Numbers run separately for each address and carry it as a prefix, "1000 - 1" and "1000 - 2".
// With -1 there is no address and the row gets the bare number "1", unaffected by the two rows
// before it.
TEST_F(ListRulesTest, ProjectsAreNumberedPerAddress) {
    vx::db::Table& t = *dm->TProjekte;
    vx::shell::listenEinstellungen().ProjektAdresseID = 1000;
    add(t, {{"Bezeichnung", "erstes"}});
    add(t, {{"Bezeichnung", "zweites"}});
    // The address is read when a row is added, so switching it between two adds is enough to start
    // another series.
    vx::shell::listenEinstellungen().ProjektAdresseID = -1;
    add(t, {{"Bezeichnung", "ohne Adresse"}});
    vx::shell::listenEinstellungen() = {};
    // Sorted by address, the project without one comes first, followed by the two of address 1000;
    // last() therefore lands on the second of them and prior() on the first.
    t.setIndexName(QStringLiteral("AdresseIdx"));
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asString(), QStringLiteral("1"));
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asString(), QStringLiteral("1000 - 2"));
    t.prior();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nummer")).asString(), QStringLiteral("1000 - 1"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("StatusText")).asString(), QStringLiteral("aktiv"));
}

// Refusal shows only in the exception and the unchanged count, as no dialog is queued. The flag
// StundensatzErhoehend is true although the row sets only its ID, so it comes from the defaults
// for new rows.
TEST_F(ListRulesTest, CostCentreCannotBeDeletedWithoutTheWorkProcessModule) {
    vx::db::Table& t = *dm->TKostenstellen;
    ASSERT_TRUE(t.isOpen());
    add(t, {{"ID", 5}});
    EXPECT_TRUE(t.fieldByName(QStringLiteral("StundensatzErhoehend")).asBoolean());
    EXPECT_THROW(t.deleteRecord(), vx::db::Aborted);  // no message
    EXPECT_EQ(t.recordCount(), 1);
}

// A code with its two expected parts. A non-empty pfad keeps its closing dash; stufe never has
// one.
struct SplitCase {
    const char* code;
    const char* pfad;
    const char* stufe;
};

// A closing dash does not open a new level: "MET-ROH" and "MET-ROH-" both split into "MET-" and
// "ROH". Going back one level removes the last name with its dash, and from the top level it leads
// to the empty path. A path of eight characters leaves eight for what follows.
TEST(SearchCodeText, SplitsIntoParentPathAndLastLevel) {
    const SplitCase cases[] = {{"", "", ""},
                               {"MET", "", "MET"},
                               {"MET-ROH", "MET-", "ROH"},
                               {"MET-ROH-", "MET-", "ROH"},
                               {"MET-ROH-12", "MET-ROH-", "12"}};
    for (const auto& c : cases) {
        const auto t = vx::shell::splitSuchCode(QString::fromLatin1(c.code));
        EXPECT_EQ(t.pfad, QString::fromLatin1(c.pfad)) << c.code;
        EXPECT_EQ(t.stufe, QString::fromLatin1(c.stufe)) << c.code;
    }
    EXPECT_EQ(vx::shell::suchCodeStufeZurueck(QStringLiteral("MET-ROH-")), QStringLiteral("MET-"));
    EXPECT_EQ(vx::shell::suchCodeStufeZurueck(QStringLiteral("MET-")), QString());
    EXPECT_EQ(vx::shell::suchCodeRestLaenge(QStringLiteral("MET-ROH-")), 8);
}

class SearchCodeRulesTest : public vx::test::ListFixture {
protected:
    // The current path is shared by the whole process, so it is emptied or later tests would add
    // their codes below it.
    ~SearchCodeRulesTest() override { vx::shell::SuchCodePfad().clear(); }
};

// The length check sits in append, so a path that is too long stops the user before anything is
// typed. The check for dashes waits for post and leaves the row open for correction.
TEST_F(SearchCodeRulesTest, NoRoomBelowALongPathAndNoDashInACode) {
    vx::db::Table& t = *dm->TSuchCode;
    vx::shell::SuchCodePfad() = QStringLiteral("ABCDEFGHIJKLMN-");  // 15 characters
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Platz für weitere Untereinträge!"));
    EXPECT_THROW(t.append(), vx::db::Aborted);
    EXPECT_EQ(t.state(), State::Browse);

    vx::shell::SuchCodePfad() = QStringLiteral("ABCDEFGHIJKLM-");  // 14: one more level fits
    t.append();
    // The parent path is filled in from SuchCodePfad when the row is created.
    EXPECT_EQ(t.fieldByName(QStringLiteral("HauptCodeIDa")).asString(),
              QStringLiteral("ABCDEFGHIJKLM-"));
    // The dash separates the levels of a path, so "A-B" would later split into the parent "A-" and
    // the level "B".
    t.fieldByName(QStringLiteral("CodeIDa")).setValue(QStringLiteral("A-B"));
    t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("x"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Im Such-Code sind keine Bindestriche erlaubt!"));
    EXPECT_THROW(t.post(), vx::db::Aborted);
    t.fieldByName(QStringLiteral("CodeIDa")).setValue(QStringLiteral("AB"));
    t.post();
    EXPECT_EQ(t.state(), State::Browse);
}

}  // namespace

namespace {

// Works with its own rule set that has a protocol attached, then counts the rows in ExtraFelder:
// both an edit and a deletion must add at least one.
TEST_F(ListRulesTest, EditsAndDeletionsOfCountriesAreProtocolled) {
    ini->System.Protokoll = true;
    // The table may be absent from the test directory, in which case it is built from the schema
    // catalogue. It must exist and be open before the protocol is given a reference to it.
    if (!dm->database()->tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
        dm->database()->createTable(
            dm->programDir(),
            vx::core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
    if (!dm->TExtraFelderLink->isOpen())
        dm->TExtraFelderLink->open();
    vx::core::FieldProtocol protocol(*dm->TExtraFelderLink);
    vx::shell::ListRuleHooks hooks;
    hooks.protocol = &protocol;
    // The fixture's rule set goes first, so that two sets are never attached to the same tables at
    // once.
    rules.reset();
    rules = std::make_unique<vx::shell::ListRules>(*dm, hooks);
    rules->install();
    vx::db::Table& t = *dm->TLaender;
    add(t, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}});
    // Taken after the insert, so whatever that wrote does not count towards the edit.
    const qint64 before = dm->TExtraFelderLink->recordCount();
    t.edit();
    t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("BRD"));
    t.post();
    dm->TExtraFelderLink->refresh();
    const qint64 afterEdit = dm->TExtraFelderLink->recordCount();
    EXPECT_GT(afterEdit, before);
    t.deleteRecord();
    dm->TExtraFelderLink->refresh();
    EXPECT_GT(dm->TExtraFelderLink->recordCount(), afterEdit);
    rules.reset();  // before `protocol` goes
}

}  // namespace

namespace {

// Every list whose key the user types refuses a row without it; nothing is stored.
struct EmptyKeyCase {
    const char* list;
    // A pointer to member, because the cases are built without a data module; the test applies it
    // to the dm of its own fixture.
    vx::db::Table* TDatenModul::*table;
    const char* other;  // a field the user did fill in
    const char* message;
    const char* system = nullptr;  // [System] lines of an edition the table belongs to
};

class EmptyKeyTest : public vx::test::ListFixture,
                     public ::testing::WithParamInterface<EmptyKeyCase> {};

// Fills some other field so that the row is not blank and the refusal is due to the key alone. The
// count before and after, with a reread in between, shows that nothing reached the table.
TEST_P(EmptyKeyTest, ARowWithoutItsKeyIsRefused) {
    const EmptyKeyCase& c = GetParam();
    // The switches are set before the table is picked and opened, since they decide whether the
    // edition has it.
    if (c.system)
        setSystemSwitches(c.system);
    // The operator ->* needs the plain pointer, hence get().
    vx::db::Table& t = *(dm.get()->*c.table);
    // Some of the lists are not opened by the fixture.
    if (!t.isOpen())
        t.open();
    const qint64 before = t.recordCount();
    t.append();
    t.fieldByName(QString::fromLatin1(c.other)).setValue(QStringLiteral("Muster"));
    dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
    EXPECT_THROW(t.post(), vx::db::Aborted);
    EXPECT_EQ(t.state(), State::Insert);
    t.cancel();
    t.refresh();
    EXPECT_EQ(t.recordCount(), before);
}

// The wording follows the key: lists with a numeric key ask for a "Nummer", the others for a
// "Kennung". Only Preiseinheiten needs switches of its own; the other rows leave system null.
INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyKeyTest,
    ::testing::Values(
        EmptyKeyCase{"Anreden", &TDatenModul::TAnreden, "Anrede", "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Waehrungen", &TDatenModul::TWaehrungen, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"MwStSaetze", &TDatenModul::TMwStSaetze, "Bezeichnung",
                     "Geben Sie eine Nummer ein!"},
        EmptyKeyCase{"Zahlungsbedingungen", &TDatenModul::TZahlungsbedingungen, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Lieferbedingungen", &TDatenModul::TLieferbedingungen, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Laender", &TDatenModul::TLaender, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Preiseinheiten", &TDatenModul::TPreiseinheiten, "Bezeichnung",
                     "Geben Sie eine Kennung ein!", "Modus=4\r\nLeistungen=0\r\n"},
        EmptyKeyCase{"Textbausteine", &TDatenModul::TTextbausteine, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"SuchCode", &TDatenModul::TSuchCode, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Warengruppen", &TDatenModul::TWarengruppen, "Bezeichnung",
                     "Geben Sie eine Kennung ein!"},
        EmptyKeyCase{"Kostenstellen", &TDatenModul::TKostenstellen, "Bezeichnung",
                     "Geben Sie eine Nummer ein!"},
        EmptyKeyCase{"Mandanten", &TDatenModul::TMandanten, "Bezeichnung",
                     "Geben Sie eine Nummer ein!"}),
    [](const auto& info) { return std::string(info.param.list); });

}  // namespace
