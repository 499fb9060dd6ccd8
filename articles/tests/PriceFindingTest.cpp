/*
 * Runs price finding against table rows and checks which price an article yields for a document,
 * which message boxes appear on the way and what the result holds when the call returns false. The
 * fixture's constructor fills the shared master data; pruefen() then turns each Fall into a posted
 * article, a set of expected boxes and one GetArtikelPreis call, and compares the result field by
 * field. Tests that need more control, such as watching the read lock or running through the levy
 * codes, call artikel() and GetArtikelPreis themselves. The last three tests exercise the levy
 * amount, the rounding and the announcement rule on their own, without tables.
 */
#include "articles/LevyAmount.h"
#include "articles/pricing/ArtikelPreis.h"
#include "core/tools/NumberText.h"
#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <vector>

using vx::articles::ArtikelPreisfindung;
using vx::articles::PreisAnfrage;
using vx::articles::PreisErgebnis;
using vx::articles::PreisfindungEinstellungen;
using vx::articles::SteuerBetragBerechnen;
using vx::ui::MessageKind;

namespace {

// The document date in each request. Validity dates in the cases are offsets from it, so the
// outcome does not depend on the day the tests run.
const QDate kStichtag(2026, 6, 15);
using Werte = std::vector<std::pair<const char*, QVariant>>;
using Boxen = std::vector<std::pair<MessageKind, QString>>;

// Expected when a gross base price has to become net. A gross tier or scale price brings the other
// text, so a case also proves which kind of price was converted.
const QString kGrundBox = QStringLiteral("Der Grundpreis wird von Brutto nach Netto umgerechnet!");
const QString kStaffelBox =
    QStringLiteral("Der Staffelpreis wird von Brutto nach Netto umgerechnet!");

// One document's question and what price finding must answer.
struct Fall {
    // Goes into SCOPED_TRACE, so a failed check names its case. The tables fill this struct by
    // position: a new field belongs at the end, or the values after it shift.
    const char* name;
    Werte artikel;  // besides the key, currency EUR and VAT key 11 (19 %)
    // A gross document normally gets a gross price, but with both flags set the tax is taken out:
    // 119.00 gross at 19 % is expected as 100.00.
    bool brutto = false, frei = false;
    // Number of the price column the document asks for as its tier; 0 asks for none, and then just
    // scales, promotion and base price compete.
    int staffel = 0;
    double menge = 1;
    // The document's VAT key. It must match the article's MwStSatzID, so a case that gives the
    // article another key has to change this one too.
    int mwst = 11;
    double preis = 0;
    // Kind of price expected: 0 none found, 1 base price, 2 tier, 3 quantity scale, 4 promotion.
    unsigned art = 0;
    bool rabatt = false;
    // Boxes the call must show. An empty list means that the case registers no box at all.
    Boxen boxen = {};
    // Expected return value. The other expectations count for false as well: a failed currency
    // conversion leaves price 0 but still kind 1.
    bool ok = true;
    // The client-wide start of new prices, copied into the settings for this case. Left empty, no
    // client date is in force.
    QDate mandantAb = {};
    bool melden = true, terminal = false;
    const char* waehrung = "EUR";
    unsigned abgabeCode = 0;
    double abgabeWert = 0;
    int einheit = 1;
};

class PriceFinding : public vx::test::ClientFixture {
protected:
    // Googletest builds a new fixture for each TEST_F, so these rows are the common starting point
    // and no test sees articles added by another.
    PriceFinding() {
        add(*dm->TMwStSaetze, {{"ID", 11}, {"MwStSatzAlt", 19.0}});
        // 19 % until AbDatum, 16 % from it on: the day before, the day itself, the day after.
        add(*dm->TMwStSaetze,
            {{"ID", 12}, {"MwStSatzAlt", 19.0}, {"AbDatum", kStichtag.addDays(-1)}, {"MwStSatzNeu", 16.0}});
        add(*dm->TMwStSaetze,
            {{"ID", 13}, {"MwStSatzAlt", 19.0}, {"AbDatum", kStichtag}, {"MwStSatzNeu", 16.0}});
        add(*dm->TMwStSaetze,
            {{"ID", 14}, {"MwStSatzAlt", 19.0}, {"AbDatum", kStichtag.addDays(1)}, {"MwStSatzNeu", 16.0}});
        // EUR is added only if the lookup comes back empty, so the key is not entered twice when
        // the base fixture already supplies it.
        if (dm->TWaehrungen->lookup(QStringLiteral("IDa"), {QStringLiteral("EUR")},
                                    QStringLiteral("IDa"))
                .isEmpty())
            add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}});
        // An amount is multiplied by the target's factor and divided by the source's: 10.00 in AAA
        // becomes 10.00 * 1.5 / 2.0 = 7.50 in BBB. NUL has factor 0 to reach the error path on
        // either side.
        add(*dm->TWaehrungen, {{"IDa", "AAA"}, {"Umrechnung", 2.0}});
        add(*dm->TWaehrungen, {{"IDa", "BBB"}, {"Umrechnung", 1.5}});
        add(*dm->TWaehrungen, {{"IDa", "NUL"}, {"Umrechnung", 0.0}});
        // The schemes override an article's price columns. BRUTTO1 turns column 1 into a gross
        // tier, EIGEN with code 0 leaves the article's own code in force, and MENGE2 makes column
        // 2 a scale from quantity 4.
        add(*dm->TPreisfindung, {{"IDa", "BRUTTO1"}, {"Bezeichnung", "x"}, {"Code1", 1}});
        add(*dm->TPreisfindung, {{"IDa", "EIGEN"}, {"Bezeichnung", "x"}, {"Code1", 0}});
        add(*dm->TPreisfindung,
            {{"IDa", "MENGE2"}, {"Bezeichnung", "x"}, {"Code2", 3}, {"Menge2", 4.0}});
        add(*dm->TWarengruppen,
            {{"IDa", "WG1"}, {"Bezeichnung", "Pfand"}, {"AbgabeCode", 1}, {"AbgabeWert", 5.0}});
        // The index is the column number. Prices taken from column 1 or 2 must therefore set
        // rabattEntziehen, while those from column 3 or 5 must not, and neither must base prices
        // or promotions.
        e.StaffelRabatt[1] = true;
        e.StaffelRabatt[2] = true;
    }

    // Adds one article with the usual currency and VAT key, then lets the case's values overwrite
    // them.
    void artikel(const QString& ida, const Werte& werte) {
        vx::db::Table& t = *dm->TArtikel;
        t.append();
        t.fieldByName(QStringLiteral("IDa")).setValue(ida);
        t.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
        t.fieldByName(QStringLiteral("MwStSatzID")).setValue(11);
        // Runs after the defaults because a case may replace them, for example with currency AAA,
        // VAT key 12 or an empty currency. Set earlier, those values would be lost again.
        for (const auto& [name, value] : werte)
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
    }

    // Pricing is handed TArtikelLink and not TArtikel, through which artikel() writes, so an
    // article has to be posted before it can be priced.
    vx::articles::PreisTabellen tabellen() {
        return {*dm->TArtikelLink, *dm->TPreisfindung, *dm->TWarengruppen, *dm->TWaehrungen,
                *dm->TMwStSaetze};
    }

    void pruefen(const std::vector<Fall>& faelle) {
        // Numbering starts at P1 on each call, and some expected boxes quote the number.
        // Reordering cases can therefore break them, and a second call in the same test would add
        // the same keys again.
        int n = 0;
        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.name);
            const QString ida = QStringLiteral("P%1").arg(++n);
            artikel(ida, c.artikel);
            for (const auto& [kind, text] : c.boxen)
                dialogs.expect(kind, text);
            // A copy for each case, so that one case's client date or terminal mode does not leak
            // into the next.
            PreisfindungEinstellungen einst = e;
            einst.NeuePreiseAb = c.mandantAb;
            einst.TerminalModus = c.terminal;
            ArtikelPreisfindung pf(tabellen(), einst);
            PreisErgebnis out;
            const PreisAnfrage a{ida,     QString::fromLatin1(c.waehrung), c.menge, c.brutto, c.frei,
                                 c.staffel, c.mwst, kStichtag, c.melden};
            // EXPECT rather than ASSERT, because the fields of the result are to be compared even
            // when the call returns false.
            EXPECT_EQ(pf.GetArtikelPreis(a, out), c.ok);
            EXPECT_DOUBLE_EQ(out.preis, c.preis);
            EXPECT_EQ(out.preisArt, c.art);
            EXPECT_EQ(out.rabattEntziehen, c.rabatt);
            EXPECT_EQ(out.abgabeCode, c.abgabeCode);
            EXPECT_DOUBLE_EQ(out.abgabeWert, c.abgabeWert);
            EXPECT_EQ(out.preisEinheit, c.einheit);
            // Checked inside the loop, so a box that failed to appear is reported under the case
            // that expected it and cannot be used up by a later one.
            dialogs.verifyAllUsed();
        }
    }

    PreisfindungEinstellungen e;
};

// An invalid QVariant, used to blank the currency that artikel() fills in by default.
const QVariant kOhneWert;

// Where several prices apply, the lower one wins, and on a tie the tier stays ahead of the
// promotion. Case 9 shows why the comparison needs rounded values: the gross tier 10.71 / 1.19 is
// 9.00, equal to the promotion, so kind 2 is expected and not 4. In case 10 a gross promotion of
// 5.00 does not count in a net document, and the base price 10.00 stands.
TEST_F(PriceFinding, BasePricesTiersPromotionsAndScales) {
    const MessageKind I = MessageKind::Information;
    // Base price and scale price differ, so the result tells whether the threshold of 10 was
    // reached. Quantity 9.9995 still gets 8.00, whereas 9.9991 pays the base price of 10.00.
    const Werte skala10{{"StaffelCode1", 3}, {"StaffelMenge1", 10.0}, {"StaffelPreis1", 8.0},
                        {"VKNetto", 10.0}};
    // Columns are scanned from 5 downwards and the first scale reached wins: in case 13 quantity
    // 200 satisfies both thresholds, yet column 5 gives 7.00 although column 4 would be cheaper.
    // Code 3 marks a net scale and code 4 a gross one; in case 14 the gross document passes over
    // the net column 2 and takes 11.90 / 1.19 = 10.00 from column 1. A negative tier is skipped,
    // but a negative scale price is used. The last case returns false and still reports the price
    // unit 100.
    pruefen({
        {"1 net base", {{"VKNetto", 100.0}, {"VKBrutto", 119.0}}, false, false, 0, 1, 11, 100, 1},
        {"2 gross from net", {{"VKNetto", 100.0}}, true, false, 0, 1, 11, 119, 1},
        // 2.975 gross, stored just below the half in binary: the even neighbour all the same.
        {"2 gross from net on a half", {{"VKNetto", 2.50}}, true, false, 0, 1, 11, 2.98, 1},
        {"3 gross tax-free", {{"VKBrutto", 119.0}}, true, true, 0, 1, 11, 100, 1, false,
         {{I, kGrundBox}}},
        {"4 rate changed the day before", {{"VKBrutto", 119.0}, {"MwStSatzID", 12}}, false, false, 0, 1, 12, 102.59, 1,
         false, {{I, kGrundBox}}},
        {"4 rate changed that day", {{"VKBrutto", 119.0}, {"MwStSatzID", 13}}, false, false, 0, 1, 13, 102.59, 1, false,
         {{I, kGrundBox}}},
        {"4 rate changes the day after", {{"VKBrutto", 119.0}, {"MwStSatzID", 14}}, false, false, 0, 1, 14, 100, 1,
         false, {{I, kGrundBox}}},
        {"5 gross reads the current VKBrutto",
         {{"NeuVKBrutto", 119.0},
          {"VKNetto", 90.0},
          {"NeuePreiseAbMandant", false},
          {"NeuePreiseAb", kStichtag.addDays(-3)}},
         true, false, 0, 1, 11, 107.10, 1},
        {"6 a zero tier beats a scale",
         {{"StaffelCode2", 2}, {"StaffelPreis2", 0.0}, {"StaffelCode5", 3}, {"StaffelMenge5", 1.0},
          {"StaffelPreis5", 5.0}},
         false, false, 2, 10, 11, 0, 2, true},
        {"7 a negative tier is ignored", {{"StaffelCode2", 2}, {"StaffelPreis2", -5.0}, {"VKNetto", 50.0}},
         false, false, 2, 1, 11, 50, 1},
        {"8 an equal promotion leaves the tier",
         {{"StaffelCode1", 2}, {"StaffelPreis1", 8.0}, {"AktionsPreis", 8.0},
          {"AktionsPreisBrutto", false}},
         false, false, 1, 1, 11, 8, 2, true},
        {"9 float noise does not make the promotion lower",
         {{"StaffelCode1", 1}, {"StaffelPreis1", 10.71}, {"AktionsPreis", 9.0},
          {"AktionsPreisBrutto", false}},
         false, false, 1, 1, 11, 9, 2, true, {{I, kStaffelBox}}},
        {"10 a gross promotion in a net document",
         {{"AktionsPreis", 5.0}, {"AktionsPreisBrutto", true}, {"VKNetto", 10.0}}, false, false, 0,
         1, 11, 10, 1},
        {"11 promotion ending that day",
         {{"AktionsPreis", 7.0}, {"AktionsPreisBrutto", false}, {"AktionBis", kStichtag}, {"VKNetto", 10.0}},
         false, false, 0, 1, 11, 7, 4},
        {"11 promotion starting the day after",
         {{"AktionsPreis", 7.0},
          {"AktionsPreisBrutto", false},
          {"AktionVon", kStichtag.addDays(1)},
          {"VKNetto", 10.0}},
         false, false, 0, 1, 11, 10, 1},
        {"11 promotion without gross flag", {{"AktionsPreis", 7.0}, {"VKNetto", 10.0}}, false, false,
         0, 1, 11, 7, 4},
        {"12 quantity 10", skala10, false, false, 0, 10, 11, 8, 3, true},
        {"12 quantity 9.9995", skala10, false, false, 0, 9.9995, 11, 8, 3, true},
        {"12 quantity 9.999", skala10, false, false, 0, 9.999, 11, 10, 1},
        {"12 quantity 9.9991", skala10, false, false, 0, 9.9991, 11, 10, 1},
        {"13 the scan starts at column 5",
         {{"StaffelCode4", 3}, {"StaffelMenge4", 100.0}, {"StaffelPreis4", 6.0},
          {"StaffelCode5", 3}, {"StaffelMenge5", 10.0}, {"StaffelPreis5", 7.0}},
         false, false, 0, 200, 11, 7, 3},
        {"14 gross tax-free scale",
         {{"StaffelCode1", 4}, {"StaffelMenge1", 1.0}, {"StaffelPreis1", 11.90},
          {"StaffelCode2", 3}, {"StaffelMenge2", 1.0}, {"StaffelPreis2", 1.0}},
         true, true, 0, 5, 11, 10, 3, true, {{I, kStaffelBox}}},
        {"15 a lower tier beats the scale",
         {{"StaffelCode3", 3}, {"StaffelPreis3", 7.0}, {"StaffelCode1", 3}, {"StaffelMenge1", 5.0},
          {"StaffelPreis1", 8.0}},
         false, false, 3, 10, 11, 7, 2, false},
        {"15 a lower scale beats the tier",
         {{"StaffelCode3", 3}, {"StaffelPreis3", 7.0}, {"StaffelCode1", 3}, {"StaffelMenge1", 5.0},
          {"StaffelPreis1", 6.0}},
         false, false, 3, 10, 11, 6, 3, true},
        {"16 no sign check on scales",
         {{"StaffelCode1", 3}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", -1.0}}, false, false, 0,
         10, 11, -1, 3, true},
        {"17 the scheme makes column 1 a gross tier",
         {{"StaffelCode1", 3}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", 8.0}, {"VKNetto", 10.0},
          {"PreisFindungIDa", "BRUTTO1"}},
         false, false, 0, 10, 11, 10, 1},
        {"17 the scheme keeps the article's column",
         {{"StaffelCode1", 3}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", 8.0}, {"VKNetto", 10.0},
          {"PreisFindungIDa", "EIGEN"}},
         false, false, 0, 10, 11, 8, 3, true},
        {"the scheme's threshold replaces the article's",
         {{"StaffelCode2", 2}, {"StaffelMenge2", 50.0}, {"StaffelPreis2", 9.0}, {"VKNetto", 10.0},
          {"PreisFindungIDa", "MENGE2"}},
         false, false, 0, 4, 11, 9, 3, true},
        {"price unit and nothing to price",
         {{"PreisEinheit", 100}}, false, false, 0, 1, 11, 0, 0, false, {}, false, {}, true, false,
         "EUR", 0, 0, 100},
    });
}

// The article's own date counts only when NeuePreiseAbMandant is explicitly false; with true or no
// value the client's date decides. Either date includes its first day. A missing new price falls
// back to the current one.
TEST_F(PriceFinding, NewPricesApplyByTheClientsOrTheArticlesDate) {
    const Werte neu{{"VKNetto", 10.0}, {"NeuVKNetto", 12.0}};
    // Appends to a copy of the common prices, old 10.00 and new 12.00, so the expected price shows
    // at once which of the two was in force.
    auto mit = [&](Werte extra) {
        Werte w = neu;
        w.insert(w.end(), extra.begin(), extra.end());
        return w;
    };
    // The article's date has long passed, but without the flag it is not consulted, and an empty
    // client date keeps the old price.
    Fall clientEmpty{"client date empty", mit({{"NeuePreiseAb", kStichtag.addDays(-5)}}), false, false,
                     0, 1, 11, 10, 1};
    Fall articleDate{"article date is the document date",
                     mit({{"NeuePreiseAbMandant", false}, {"NeuePreiseAb", kStichtag}}), false, false,
                     0, 1, 11, 12, 1};
    Fall noNewNet{"no new net price",
                  {{"VKNetto", 10.0}, {"NeuePreiseAbMandant", false}, {"NeuePreiseAb", kStichtag}},
                  false, false, 0, 1, 11, 10, 1};
    Fall clientLater{"client date after the document", mit({{"NeuePreiseAbMandant", true}}), false,
                     false, 0, 1, 11, 10, 1};
    clientLater.mandantAb = kStichtag.addDays(1);
    Fall clientBefore{"client date before the document", mit({}), false, false, 0, 1, 11, 12, 1};
    clientBefore.mandantAb = kStichtag.addDays(-1);
    // The switch covers tier prices too: on the first day the tier moves from 4.00 to 3.00 and
    // remains kind 2.
    Fall newTier{"new tier price", {{"StaffelCode1", 2}, {"StaffelPreis1", 4.0},
                                    {"NeuStaffelPreis1", 3.0}},
                 false, false, 1, 1, 11, 3, 2, true};
    newTier.mandantAb = kStichtag;
    pruefen({clientEmpty, articleDate, noNewNet, clientLater, clientBefore, newTier});
}

TEST_F(PriceFinding, AnnouncingAndTheTerminal) {
    const MessageKind I = MessageKind::Information;
    // Same article as in the terminal case below. The price is converted to 100.00 both times, and
    // just the box is left out.
    Fall stumm{"not announced", {{"VKBrutto", 119.0}}, false, false, 0, 1, 11, 100, 1};
    stumm.melden = false;
    Fall terminal{"terminal", {{"VKBrutto", 119.0}}, false, false, 0, 1, 11, 100, 1};
    terminal.terminal = true;
    // The terminal still shows the currency box: only gross to net is kept quiet there.
    Fall terminalWaehrung{"terminal currency",
                          {{"VKBrutto", 20.0}, {"WaehrungIDa", "AAA"}},
                          false, false, 0, 1, 11, 12.61, 1, false,
                          {{I, "Der Preis des Artikels ist in der Währung AAA und wird nach BBB "
                               "umgerechnet!"}}};
    terminalWaehrung.terminal = true;
    terminalWaehrung.waehrung = "BBB";
    // Net to gross is never announced; each gross-to-net conversion is.
    Fall zweimal{"the gross tier is announced, the net promotion is not",
                 {{"StaffelCode1", 1}, {"StaffelPreis1", 11.90}, {"AktionsPreis", 9.0}},
                 false, false, 1, 1, 11, 9, 4, false, {{I, kStaffelBox}}};
    pruefen({stumm, terminal, terminalWaehrung, zweimal});
}

// Notes, for each box, whether the store's read lock was held while it showed.
class LockWatch final : public vx::ui::DialogService {
public:
    // The previous service is remembered before this one is installed. The other way round,
    // previous_ would point back to this object and message() would call itself without end.
    explicit LockWatch(vx::db::Database& db) : db_(db), previous_(&vx::ui::dialogs()) {
        vx::ui::installDialogService(this);
    }
    // Puts the earlier service back, so this object must go out of scope before that service does;
    // as a local in the test body it is gone before the fixture.
    ~LockWatch() override { vx::ui::installDialogService(previous_); }
    // Notes the transaction state first, then passes the request on, so that expected boxes are
    // still answered and counted by the service installed before.
    vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
        underLock.push_back(db_.backend().inTransaction());
        return previous_->message(r);
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        return previous_->input(r);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return previous_->chooseFiles(r);
    }
    std::vector<bool> underLock;

private:
    vx::db::Database& db_;
    vx::ui::DialogService* previous_;
};

// A box waits for the user, and a read lock held meanwhile would last just as long. The gross tier
// of 11.90 is chosen because its conversion to 10.00 has to be announced.
TEST_F(PriceFinding, ItsBoxesShowOnceTheReadLockIsReleased) {
    artikel(QStringLiteral("P1"), {{"StaffelCode1", 1}, {"StaffelPreis1", 11.90}});
    dialogs.expect(MessageKind::Information, kStaffelBox);
    LockWatch watch(*dm->database());
    ArtikelPreisfindung pf(tabellen(), e);
    PreisErgebnis out;
    EXPECT_TRUE(pf.GetArtikelPreis(
        {QStringLiteral("P1"), QStringLiteral("EUR"), 1, false, false, 1, 11, kStichtag, true}, out));
    EXPECT_DOUBLE_EQ(out.preis, 10.0);
    // Compares the whole list, so it demands exactly one box as well as a released lock.
    EXPECT_EQ(watch.underLock, std::vector<bool>{false});
    EXPECT_FALSE(dm->database()->backend().inTransaction());
}

TEST_F(PriceFinding, MissingMasterDataEndsWithFalse) {
    const MessageKind E = MessageKind::Error;
    const MessageKind I = MessageKind::Information;
    // Article types 7 and 8 end with false and no box, even though a net price is present.
    Fall typ7{"text article", {{"ArtikelTyp", 7}, {"VKNetto", 1.0}}, false, false, 0, 1, 11, 0, 0,
              false, {}, false};
    Fall typ8{"long text article", {{"ArtikelTyp", 8}, {"VKNetto", 1.0}}, false, false, 0, 1, 11,
              0, 0, false, {}, false};
    // Must stay third in the list below, because the box quotes article number P3.
    Fall ohneWaehrung{"no currency", {{"WaehrungIDa", kOhneWert}, {"VKNetto", 1.0}}, false, false, 0, 1,
                      11, 0, 0, false,
                      {{E, "Zur Preisermittlung muß beim Artikel P3 eine Währung hinterlegt werden!"}},
                      false};
    Fall mwst{"other VAT key", {{"VKNetto", 1.0}}, false, false, 0, 1, 12, 0, 0, false,
              {{E, "Zur Preisermittlung aus den Artikeldaten ist eine einheitliche "
                   "Umsatzsteuerkennung erforderlich."}},
              false};
    Fall schema{"scheme missing", {{"VKNetto", 1.0}, {"PreisFindungIDa", "FEHLT"}}, false, false,
                0, 1, 11, 0, 0, false, {{E, "Preisfindungs-Formel \"FEHLT\" nicht gefunden!"}},
                false};
    // Both the base price and the tier are gross and would need the missing rate, yet the message
    // may come only once.
    Fall satz{"VAT rate missing, the box once",
              {{"MwStSatzID", 99}, {"VKBrutto", 119.0}, {"StaffelCode1", 1}, {"StaffelPreis1", 5.0}},
              false, false, 1, 1, 99, 0, 0, false,
              {{E, "Der Umsatzsteuersatz zur Kennung 99 konnte nicht geladen werden!"}}, false};
    // A net price in a net document needs no tax rate, so the unknown key 99 does no harm here and
    // 4.00 is returned.
    Fall ohneSatzNetto{"VAT rate missing, nothing to convert",
                       {{"MwStSatzID", 99}, {"VKNetto", 4.0}}, false, false, 0, 1, 99, 4, 1};
    // The conversion is announced before the target currency is looked up, hence two boxes. The
    // price was already found, so kind 1 remains beside price 0.
    Fall zielFehlt{"target currency missing", {{"VKNetto", 10.0}}, false, false, 0, 1, 11, 0, 1,
                   false,
                   {{I, "Der Preis des Artikels ist in der Währung EUR und wird nach XXX "
                        "umgerechnet!"},
                    {E, "Währung soll \"XXX\" nicht gefunden!"}},
                   false};
    zielFehlt.waehrung = "XXX";
    Fall nullFaktor{"article currency factor 0", {{"VKNetto", 10.0}, {"WaehrungIDa", "NUL"}}, false,
                    false, 0, 1, 11, 0, 1, false,
                    {{I, "Der Preis des Artikels ist in der Währung NUL und wird nach EUR "
                         "umgerechnet!"},
                     {E, "Der Umrechnungsfaktor der Währung \"NUL\" ist 0!"}},
                    false};
    Fall umrechnen{"10.00 from factor 2 to 1.5", {{"VKNetto", 10.0}, {"WaehrungIDa", "AAA"}}, false,
                   false, 0, 1, 11, 7.50, 1, false,
                   {{I, "Der Preis des Artikels ist in der Währung AAA und wird nach BBB "
                        "umgerechnet!"}}};
    umrechnen.waehrung = "BBB";
    Fall zielNull{"target currency factor 0", {{"VKNetto", 10.0}}, false, false, 0, 1, 11, 0, 1,
                  false,
                  {{I, "Der Preis des Artikels ist in der Währung EUR und wird nach NUL "
                       "umgerechnet!"},
                   {E, "Der Umrechnungsfaktor der Währung \"NUL\" ist 0!"}},
                  false};
    zielNull.waehrung = "NUL";
    pruefen({typ7, typ8, ohneWaehrung, mwst, schema, satz, ohneSatzNetto, zielFehlt, nullFaktor,
             umrechnen, zielNull});

    ArtikelPreisfindung pf(tabellen(), e);
    PreisErgebnis out;
    // No box is registered yet: an empty article number is expected to end quietly with false.
    EXPECT_FALSE(pf.GetArtikelPreis({QString(), QStringLiteral("EUR"), 1, false, false, 0, 11, kStichtag}, out));
    dialogs.expect(E, "Keine Preisermittlung ohne Währungsangabe!")
        .expect(E, "Artikel \"NIRGENDS\" zur Preisermittlung nicht gefunden!");
    // P1 exists from the cases above, which leaves the empty document currency as the reason for
    // the failure.
    EXPECT_FALSE(pf.GetArtikelPreis({QStringLiteral("P1"), QString(), 1, false, false, 0, 11, kStichtag}, out));
    EXPECT_FALSE(pf.GetArtikelPreis({QStringLiteral("NIRGENDS"), QStringLiteral("EUR"), 1, false,
                                     false, 0, 11, kStichtag},
                                    out));
}

// A missing product group is reported but does not stop pricing: the call returns true with the
// price and no levy. Code 1 is just handed on with its value and leaves the price at 10.00.
TEST_F(PriceFinding, TheProductGroupGivesTheLevy) {
    // Has to come first, since the box names article P1.
    Fall fehlt{"group missing", {{"VKNetto", 10.0}, {"WarenGruppeIDa", "WG9"}}, false, false, 0, 1,
               11, 10, 1, false,
               {{MessageKind::Error, "Warengruppe \"WG9\" zum Artikel \"P1\" nicht gefunden"}}};
    Fall da{"group with levy code 1", {{"VKNetto", 10.0}, {"WarenGruppeIDa", "WG1"}}, false, false, 0,
            1, 11, 10, 1};
    da.abgabeCode = 1;
    da.abgabeWert = 5;
    pruefen({fehlt, da});
}

// Every levy code in a net and a gross document: the surcharge codes add their amount once,
// and the position's levy amount is exactly what was added.
TEST_F(PriceFinding, SurchargeLeviesAddWhatTheLevyAmountGivesBack) {
    struct Levy {
        int code;
        double wert;
        double netto, brutto;  // the price found in a net and in a gross document
    };
    // Codes 3 and 4 add a percentage: 5 % of 19.99 rounds to 1.00, giving 20.99. Code 7 adds a
    // fixed net amount, so 2.00 becomes 2.38 in the gross document; code 8 adds a fixed gross
    // amount, so 2.38 becomes 2.00 in the net one. The other codes leave the price unchanged.
    const Levy levies[] = {
        {0, 5, 19.99, 23.79},  {1, 5, 19.99, 23.79},    {2, 5, 19.99, 23.79},
        {3, 5, 20.99, 24.98},  {4, 5, 20.99, 24.98},    {5, 2, 19.99, 23.79},
        {6, 2.38, 19.99, 23.79}, {7, 2, 21.99, 26.17}, {8, 2.38, 21.99, 26.17},
    };
    int n = 0;
    for (const Levy& l : levies) {
        const QString gruppe = QStringLiteral("L%1").arg(l.code);
        add(*dm->TWarengruppen, {{"IDa", gruppe}, {"AbgabeCode", l.code}, {"AbgabeWert", l.wert}});
        const QString ida = QStringLiteral("L%1").arg(++n);
        artikel(ida, {{"VKNetto", 19.99}, {"WarenGruppeIDa", gruppe}});
        for (const bool brutto : {false, true}) {
            SCOPED_TRACE(QStringLiteral("code %1 %2").arg(l.code).arg(brutto).toStdString());
            ArtikelPreisfindung pf(tabellen(), e);
            PreisErgebnis out;
            // ASSERT, because without a price the comparisons below would mean nothing.
            ASSERT_TRUE(pf.GetArtikelPreis(
                {ida, QStringLiteral("EUR"), 1, brutto, false, 0, 11, kStichtag}, out));
            // The price before any surcharge: 19.99 * 1.19 = 23.7881, rounded to 23.79.
            const double basis = brutto ? 23.79 : 19.99;
            EXPECT_DOUBLE_EQ(out.preis, brutto ? l.brutto : l.netto);
            EXPECT_EQ(out.abgabeCode, unsigned(l.code));
            // Only these codes change the price. The difference is rounded because subtracting two
            // doubles, such as 24.98 - 23.79, can leave binary noise beside the 1.19.
            if (l.code == 3 || l.code == 4 || l.code == 7 || l.code == 8) {
                EXPECT_DOUBLE_EQ(
                    SteuerBetragBerechnen(l.code, !brutto, out.preis, l.wert, 19, 2),
                    vx::core::RundeWert(2, out.preis - basis));
            }
        }
    }
    // Net prices turned into gross ones are not announced, so the whole run must stay silent.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

// Code 3 is worked back out of a price that already contains it: 20.99 * 5 / 105 is just under
// 1.00 and rounds to it. Taking 5 % of 20.99 would give 1.05.
TEST(LevyAmountCases, TheListedCases) {
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(1, true, 200, 5, 19, 2), 10.00);
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(2, true, 119, 19, 19, 2), 19.00);
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(6, true, 10, 1.19, 19, 2), 1.00);
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(5, false, 10, 2, 19, 2), 2.38);
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(8, true, 10, 2.38, 19, 2), 2.00);
    EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(3, true, 20.99, 5, 19, 2), 1.00);
}

// Prices round on their decimal value, halves to the even neighbour.
TEST(RundeWertPrices, PinnedValues) {
    struct Case {
        double value, expected;
    };
    // 2.675 is stored slightly below the half, but counts as a decimal tie and goes to the even
    // 2.68. 15.5 * 1.19 is 18.445 and goes down to 18.44 for the same reason.
    const Case cases[] = {{0.125, 0.12}, {0.375, 0.38}, {2.675, 2.68}, {1.005, 1.00},
                          {15.5 * 1.19, 18.44}, {1.115, 1.12}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vx::core::RundeWert(2, c.value), c.expected) << c.value;
    // With 6 as the first argument the value comes back as it is, not shortened to 1.234568.
    EXPECT_DOUBLE_EQ(vx::core::RundeWert(6, 1.2345678), 1.2345678);
}

TEST(UmrechnungMeldenCases, BySettingAndPosition) {
    struct Case {
        int melden, baugruppe;
        bool haupt, expected;
    };
    // With BNUmrechnungMelden 1 only the main position reports. With 0, Baugruppe 1 reports for a
    // sub-position as well, while Baugruppe 2 again limits it to the main one. With 2 nothing is
    // reported, even for the main position.
    const Case cases[] = {{1, 0, true, true},  {1, 0, false, false}, {0, 1, false, true},
                          {0, 2, false, false}, {0, 2, true, true},   {2, 0, true, false}};
    for (const Case& c : cases) {
        PreisfindungEinstellungen e;
        e.BNUmrechnungMelden = c.melden;
        e.Baugruppe = c.baugruppe;
        EXPECT_EQ(vx::articles::UmrechnungMelden(e, c.haupt), c.expected)
            << c.melden << " " << c.baugruppe << " " << c.haupt;
    }
}

}  // namespace
