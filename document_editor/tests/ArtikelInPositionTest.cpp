/*
 * Runs the article take-over of the document editor against an in-memory setup of heads,
 * positions, articles, sets and discounts, and checks both the stored fields and the boxes shown.
 * A typical test opens a head with kopf, types numbers with tippen and reads the result back with
 * feld or rows. The take-over gets its prices from a hook that answers out of the map preise, so a
 * price must be registered there before the number is typed. Expected boxes are queued on dialogs
 * before the step that raises them. State shared by the tests' steps sits in kontext (switches and
 * the last article number) and in the settings of artikel.
 */
#include "articles/pricing/ArtikelPreis.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/PositionLager.h"
#include "document_editor/PositionListe.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QScopedValueRollback>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An open client with a few articles, a fake price finding and the editor's article take-over
// over the document being edited.
class ArtikelInPositionTest : public vx::test::BelegFixture {
protected:
    // The members are built in declaration order: kontext first, then artikel on it, then liste on
    // artikel. The body registers the tax rate and the currency that the articles and heads below
    // refer to by number, and replaces the settings with default ones so that each test switches
    // on what it needs.
    ArtikelInPositionTest()
        : kontext(*dm, module), artikel(kontext, view), liste(kontext, view, artikel) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        artikel.einstellungen = {};
        // The request is logged before the lookup, so anfragen shows that a price was asked for
        // even when there is none. gemeldet keeps the flag of the latest request for an article
        // only. An article without an entry in preise answers false and leaves the result
        // untouched.
        artikel.hooks.preisFinden = [this](const vx::articles::PreisAnfrage& a,
                                           vx::articles::PreisErgebnis& out) {
            anfragen << a.artikel;
            gemeldet[a.artikel] = a.melden;
            if (!preise.contains(a.artikel))
                return false;
            out = preise.value(a.artikel);
            return true;
        };
        // Type 2 articles keep stock and type 1 does not, a difference the service, set deletion
        // and storage place tests depend on.
        ware("SCHRAUBE", 2, "Schraube M4", 0.10);
        ware("MUTTER", 2, "Mutter M4", 0.05);
        ware("SCHEIBE", 1, "Scheibe", 0.02);
    }

    // An article with its price for the fake price finding.
    void ware(const char* ida, int typ, const char* text, double preis,
              vx::test::FieldValues extra = {}) {
        // The last purchase price is half the sale price, so a position shows which of the two it
        // was given: SCHRAUBE sells at 0.10 and is bought at 0.05.
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", typ},
                                           {"Bezeichnung", text},
                                           {"SuchBegriff", text},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1},
                                           {"RabattFaehig", true},
                                           {"SkontoFaehig", true},
                                           {"MengenEinheitIDa", "Stk"},
                                           {"EKLetzter", preis / 2}});
        // Extra fields go into the stored row in a second step, which is why the cursor is
        // refreshed and placed on the article first. If the row is not found, the assertion leaves
        // this helper before the price is registered.
        if (extra.size()) {
            vx::db::Table& a = *dm->TArtikel;
            a.refresh();
            ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QString::fromLatin1(ida)}));
            a.edit();
            for (const vx::test::FieldValue& v : extra)
                a.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            a.post();
        }
        vx::articles::PreisErgebnis p;
        p.preis = preis;
        // Registering the same number again replaces its price, and a test may also change the
        // entry later, before it types the number.
        preise.insert(QString::fromLatin1(ida), p);
    }
    // Adds one row of the parts list of `set`. The sub-article is stored as a plain number without
    // a check, so a test can name one that does not exist, and the same text becomes the caption
    // that ends up in the position's Beschriftung.
    void element(const char* set, int nr, const char* unter, vx::test::FieldValues extra = {}) {
        vx::test::addPlain(*dm->TBaugruppen, {{"ArtikelIDa", set},
                                              {"Position", nr},
                                              {"UnterArtikelIDa", unter},
                                              {"Beschriftung", unter}});
        if (!extra.size())
            return;
        vx::db::Table& b = *dm->TBaugruppen;
        b.refresh();
        ASSERT_TRUE(
            b.locate(QStringLiteral("ArtikelIDa;Position"), {QString::fromLatin1(set), nr}));
        b.edit();
        for (const vx::test::FieldValue& v : extra)
            b.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        b.post();
    }
    // A discount record of address 1000.
    void rabatt(int art, const char* artikelIDa, double wert) {
        // The discounts table is open only when the system switches ask for it, so they are set on
        // first use. This has to come before the folder is read from TRabatte below.
        if (!dm->TRabatte || !dm->TRabatte->isOpen())
            setSystemSwitches("Modus=1\nRabatte=1");
        // A table object of its own does the writing, so the append does not go through the cursor
        // of TRabatte that the code under test may use.
        vx::db::Table r(*dm->database());
        r.setFolder(dm->TRabatte->folder());
        r.setTableName(QStringLiteral("Rabatte"));
        r.open();
        r.append();
        r.fieldByName(QStringLiteral("AdressID")).setValue(1000);
        r.fieldByName(QStringLiteral("RabattArt")).setValue(art);
        r.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(artikelIDa));
        r.fieldByName(QStringLiteral("Rabatt")).setValue(wert);
        r.post();
    }
    // A head of `gruppe` and kind `art`, current and in edit state.
    void kopf(int gruppe, int art) {
        // Each call takes the next document number, so a test can open several heads in one group
        // without a clash; feld uses the same number to find the current document's positions.
        ++nr;
        add(belege(), {{"GruppeID", gruppe},
                       {"ID", nr},
                       {"ArtID", art},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
        // The head is looked up again after the insert and put into edit state, because tests
        // write head fields directly through f and the take-over may write there too, for example
        // the dunning limit.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, nr}));
        belege().edit();
    }
    // Types `ida` into a new position and leaves the field, as the editor does.
    void tippen(const QString& ida) {
        vx::db::Table& p = positionen();
        // A position left open by an earlier step is saved first, so that each call starts a row
        // of its own.
        if (p.state() != vx::db::State::Browse)
            p.post();
        p.append();
        // With the last number still set, typing the same article twice would count as no change
        // and the take-over would do nothing. Clearing it makes every call a real entry.
        kontext.auswahl.LetzteArtikelIDa.clear();
        p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(ida);
        liste.ArtikelNummerUebernehmen();
        // The take-over may already have saved the position, and then there is nothing left to
        // post.
        if (p.state() == vx::db::State::Browse)
            return;
        // A quantity that the article or the test has already supplied is kept; only an empty one
        // becomes 1.
        if (p.fieldByName(QStringLiteral("Menge")).isNull())
            p.fieldByName(QStringLiteral("Menge")).setValue(1);
        p.post();
    }
    // A stored field of a position of the current document, read through a cursor of its own.
    QVariant feld(int id, const char* name, int id2 = 0) {
        // A second cursor sees what was really saved, not the edit buffer of the current position,
        // and leaves the editor's own cursor where it is.
        vx::db::Table t(*dm->database());
        t.setFolder(positionen().folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        // Main positions carry a null ID2 and elements count from 1, so the default 0 is turned
        // into null: feld(1, "Menge") reads position 1 and feld(1, "Menge", 2) its second element.
        const QVariant zwei = id2 ? QVariant(id2) : QVariant();
        // A row that is not there yields a text, not a null value. A check that a field is empty
        // therefore fails for a missing position instead of passing by accident.
        if (!t.locate(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"),
                      {f("GruppeID").value(), nr, id, zwei}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }
    vx::db::Table& positionen() { return *dm->TBelegPositionen; }

    // The order of these four matters: each is handed to the constructors of those after it, so
    // moving one up would pass on an object that is not built yet.
    vx::beleg::Kontext kontext;
    vx::beleg::NullEditorView view;
    vx::beleg::ArtikelInPosition artikel;
    vx::beleg::PositionListe liste;
    QHash<QString, vx::articles::PreisErgebnis> preise;
    // Article numbers in the order in which prices were asked for. Tests clear the list before the
    // step they want to watch.
    QStringList anfragen;
    // Whether each article's price finding was to announce a conversion.
    QHash<QString, bool> gemeldet;
};

TEST_F(ArtikelInPositionTest, ATypedNumberFillsThePositionWithTextUnitAndPrice) {
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1=SCHRAUBE")});
    EXPECT_EQ(feld(1, "Bezeichnung").toString(), QStringLiteral("Schraube M4"));
    EXPECT_EQ(feld(1, "MengenEinheitIDa").toString(), QStringLiteral("Stk"));
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 0.10);
    // Comes from the article's last purchase price, 0.10 / 2.
    EXPECT_DOUBLE_EQ(feld(1, "Einkaufspreis").toDouble(), 0.05);
    EXPECT_EQ(feld(1, "ArtikelTyp").toInt(), 2);
    // The take-over remembers the number it accepted; a later entry is compared with it and a
    // refused one falls back to it.
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("SCHRAUBE"));
}

// The block and substitute rules, the purchase price of kind 10 and the scale price's withdrawal.
TEST_F(ArtikelInPositionTest, TheArticleTable) {
    // The five articles cover the combinations: blocked with a substitute, the substitute itself,
    // blocked without one, blocked with a number that does not exist, and not blocked but with a
    // substitute on offer.
    ware("ALT", 2, "Altes Teil", 1.0, {{"Gesperrt", true}, {"ErsatzIDa", "NEU"}});
    ware("NEU", 2, "Neues Teil", 2.0);
    ware("ZU", 2, "Gesperrt ohne Ersatz", 1.0, {{"Gesperrt", true}});
    ware("WEG", 2, "Ersatz fehlt", 1.0, {{"Gesperrt", true}, {"ErsatzIDa", "NIX"}});
    ware("VORG", 2, "Vorgänger", 3.0, {{"ErsatzIDa", "NEU"}});
    const QString gesperrtFrage = QStringLiteral(
        "Der von Ihnen gewählte Artikel ist gesperrt!\nFolgender Ersatzartikel ist hinterlegt:\n"
        "NEU - Neues Teil\nMöchten Sie diesen verwenden?");
    const QString ersatzFrage = QStringLiteral(
        "Für diesen Artikel gibt es einen Ersatzartikel.\nNEU - Neues Teil\nMöchten Sie diesen "
        "verwenden?");
    struct Case {
        const char* name;
        const char* ida;
        // Goes into ArtNeuNrSilent. With it the substitute's number is used without a question,
        // while text and price stay those of the typed article: VORG becomes NEU but keeps
        // "Vorgänger" and 3.0.
        bool silent;
        std::vector<std::pair<QString, DialogResult>> fragen;  // confirmations, in order
        std::vector<QString> fehler;                           // errors before them
        const char* nummer;  // the position's article afterwards ("" refused)
        const char* text;
        double preis;
    };
    const Case cases[] = {
        {"blocked, substitute taken",
         "ALT",
         false,
         {{gesperrtFrage, DialogResult::Yes}},
         {},
         "NEU",
         "Neues Teil",
         2.0},
        {"blocked, substitute declined",
         "ALT",
         false,
         {{gesperrtFrage, DialogResult::No}},
         {},
         "",
         "",
         0},
        {"blocked without substitute",
         "ZU",
         false,
         {},
         {QStringLiteral("Dieser Artikel ist gesperrt!")},
         "",
         "",
         0},
        {"blocked, substitute missing",
         "WEG",
         false,
         {},
         {QStringLiteral("Der angegebene Ersatzartikel \"NIX\" existiert nicht!"),
          QStringLiteral("Dieser Artikel ist gesperrt!")},
         "",
         "",
         0},
        {"substitute offered, kept",
         "VORG",
         false,
         {{ersatzFrage, DialogResult::No}},
         {},
         "VORG",
         "Vorgänger",
         3.0},
        {"silent: own data, substitute's number", "VORG", true, {}, {}, "NEU", "Vorgänger", 3.0},
    };
    // Every case gets a new head and a new position, and both are cancelled at the end, so no
    // outcome carries over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kopf(4, 4);
        artikel.einstellungen.ArtNeuNrSilent = c.silent;
        // A missing substitute is reported before the block itself, as the case WEG shows with its
        // two errors in that order.
        for (const QString& f : c.fehler)
            dialogs.expect(MessageKind::Error, f);
        for (const auto& [text, antwort] : c.fragen)
            dialogs.expect(MessageKind::Confirmation, text, antwort);
        vx::db::Table& p = positionen();
        p.append();
        kontext.auswahl.LetzteArtikelIDa.clear();
        // ArtikelAnsteuern places the article table on the typed number, and CheckErsatzArtikel
        // then works from that record. They are called directly here because the result of the
        // second is part of the check.
        ASSERT_TRUE(artikel.ArtikelAnsteuern(QString::fromLatin1(c.ida)));
        const bool genommen = artikel.CheckErsatzArtikel();
        dialogs.verifyAllUsed();
        // An empty expected number means that the article was refused, so the call must answer
        // false and the position must hold no number, text or price.
        EXPECT_EQ(genommen, *c.nummer != 0);
        EXPECT_EQ(p.fieldByName(QStringLiteral("ArtikelIDa")).asString(),
                  QString::fromLatin1(c.nummer));
        EXPECT_EQ(p.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                  QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat(), c.preis);
        // The position goes before its head, and neither is stored.
        p.cancel();
        belege().cancel();
    }
}

TEST_F(ArtikelInPositionTest, APurchaseOrderTakesThePurchasePriceAndAsksNoDiscount) {
    artikel.einstellungen.Rabatte = true;
    // Kind 10 is what makes the take-over use the purchase price; discounts are switched on above
    // to show that no box about them comes up for it.
    kopf(7, 10);
    vx::db::Table& p = positionen();
    p.append();
    // A quantity entered before the article is taken in must survive the take-over.
    p.fieldByName(QStringLiteral("Menge")).setValue(7);
    ASSERT_TRUE(artikel.ArtikelAnsteuern(QStringLiteral("SCHRAUBE")));
    ASSERT_TRUE(artikel.CheckErsatzArtikel());
    // Half of the 0.10 that the fake price finding would have given, so the value alone tells the
    // two sources apart.
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat(), 0.05);
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("Menge")).asFloat(), 7);
    EXPECT_TRUE(anfragen.isEmpty()) << "no sale price is looked for";
    p.cancel();
}

// A scale price withdraws the position's discount ability, and the discount then stays off
// although the article grants one.
TEST_F(ArtikelInPositionTest, AScalePriceWithdrawsTheDiscountBeforeItIsAsked) {
    artikel.einstellungen.Rabatte = true;
    // Changes the entry registered by the constructor, so the price stays 0.10 and just the
    // withdrawal is added.
    preise[QStringLiteral("SCHRAUBE")].rabattEntziehen = true;
    rabatt(1, "SCHRAUBE", 10);
    kopf(4, 4);
    // This is the one box queued. The 10 % record exists, but once the discount ability is gone no
    // question about it may follow.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Rabattfähigkeit dieser Position wurde aufgrund des "
                                  "zugewiesenen Staffelpreises entzogen!"));
    tippen(QStringLiteral("SCHRAUBE"));
    EXPECT_FALSE(feld(1, "RabattFaehig").toBool());
    EXPECT_TRUE(feld(1, "Rabatt").isNull());
    // Already not discountable: nothing to tell again.
    positionen().edit();
    // The price finding runs again with the withdrawal still set in its answer, but no further box
    // is queued for it.
    artikel.PreisFinden(positionen(), vx::beleg::ArtikelInPosition::Position);
    positionen().post();
}

TEST_F(ArtikelInPositionTest, TheDunningLimitAsksOnlyWhenItDiffers) {
    // The limit of 2 is compared with the head's field each time the article is typed. An empty
    // head asks with the short text, an equal value passes in silence and a different one asks
    // with both numbers.
    ware("MAHN", 2, "Mahnartikel", 1.0, {{"MaxAnzahlMahnungen", 2}});
    kopf(4, 4);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Dieser Artikel hat eine maximale Anzahl von 2 Mahnungen.\nWert "
                                  "für Beleg übernehmen?"),
                   DialogResult::Yes);
    tippen(QStringLiteral("MAHN"));
    EXPECT_EQ(f("MaxAnzahlMahnungen").asInteger(), 2);
    tippen(QStringLiteral("MAHN"));  // equal: silent
    // Written straight into the head, which kopf left in edit state. From here the article's 2
    // stands against the document's 3.
    f("MaxAnzahlMahnungen").setValue(3);
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Die maximale Anzahl von Mahnungen dieses Artikels beträgt 2, die "
                       "des Beleges 3.\nNeuen Wert für Beleg übernehmen?"),
        DialogResult::No);
    tippen(QStringLiteral("MAHN"));
    // The answer No keeps the document's own value.
    EXPECT_EQ(f("MaxAnzahlMahnungen").asInteger(), 3);
}

TEST_F(ArtikelInPositionTest, AServiceAcceptsOnlyArticlesWithoutStock) {
    kopf(4, 4);
    vx::db::Table& p = positionen();
    p.append();
    // Plays the number that stood in the field before, because a refused article puts this one
    // back.
    kontext.auswahl.LetzteArtikelIDa = QStringLiteral("SCHEIBE");
    ASSERT_TRUE(artikel.ArtikelAnsteuern(QStringLiteral("SCHRAUBE")));
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Zulässige Artikel-Typen für die Leistungserfassung:\nArtikel ohne "
                       "Bestandsführung, Dienstleistungen und Texte"));
    // SCHRAUBE is of type 2 and therefore refused for a service. The number returns to SCHEIBE,
    // and the empty ArtikelTyp shows that nothing else of the refused article was written.
    artikel.SetPositionArtikel(p, vx::beleg::ArtikelInPosition::Leistung);
    EXPECT_EQ(p.fieldByName(QStringLiteral("ArtikelIDa")).asString(), QStringLiteral("SCHEIBE"));
    EXPECT_TRUE(p.fieldByName(QStringLiteral("ArtikelTyp")).isNull());
    p.cancel();
}

// An optional element answered No and a set inside the set leave no gap in the element numbers,
// and the next position follows the set directly.
TEST_F(ArtikelInPositionTest, ASetExpandsIntoItsElementsWithoutGaps) {
    // Type 5 marks a set. INNEN is one too, which makes it unusable as an element of SET.
    ware("INNEN", 5, "Inneres Set", 1.0);
    ware("SET", 5, "Befestigungsset", 1.0);
    // Of the five elements two survive: SCHRAUBE becomes 1/1, INNEN is refused, MUTTER is
    // declined, SCHEIBE moves up to 1/2 and FEHLT is not found.
    element("SET", 1, "SCHRAUBE", {{"Menge", 4.0}});
    element("SET", 2, "INNEN");
    element("SET", 3, "MUTTER", {{"Optional", true}});
    element("SET", 4, "SCHEIBE", {{"Bezeichnung", "Unterlegscheibe"}});
    element("SET", 5, "FEHLT");
    kopf(4, 4);
    // The boxes are queued in the order of the elements that cause them: number 2, number 3 and
    // number 5.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Artikel \"INNEN - Inneres Set\"\nist selbst ein Set-Artikel und "
                                  "kann nicht als Element verwendet werden!"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Element \"MUTTER\" hinzufügen?"),
                   DialogResult::No);
    dialogs.expect(MessageKind::Error, QStringLiteral("Element \"FEHLT\" nicht gefunden!"));
    tippen(QStringLiteral("SET"));
    // A plain article typed after the set must get position number 2, whatever was skipped inside
    // the set.
    tippen(QStringLiteral("MUTTER"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1=SET"), QStringLiteral("1/1=SCHRAUBE"),
                                   QStringLiteral("1/2=SCHEIBE"), QStringLiteral("2=MUTTER")}));
    EXPECT_DOUBLE_EQ(feld(1, "Menge", 1).toDouble(), 4.0);
    // A text given in the parts list wins over the article's own "Scheibe", while the caption
    // stays the one of the parts list row.
    EXPECT_EQ(feld(1, "Bezeichnung", 2).toString(), QStringLiteral("Unterlegscheibe"));
    EXPECT_EQ(feld(1, "Beschriftung", 2).toString(), QStringLiteral("SCHEIBE"));
    // The head counts main positions alone: the set is 1 and the nut is 2, and the elements do not
    // raise it.
    EXPECT_EQ(f("LetzteID").asInteger(), 2);
    // The expansion must hand back the switches and the table's controls as it found them,
    // otherwise later posts would skip their totals and checks.
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.schalter.PositionNachPostPruefen);
    EXPECT_FALSE(positionen().controlsDisabled());
}

// A set that asks nothing goes in as one save of all its elements; the box about a missing
// element still shows, after them.
TEST_F(ArtikelInPositionTest, ASetThatAsksNothingGoesInAtOnce) {
    ware("SET", 5, "Befestigungsset", 1.0);
    element("SET", 1, "SCHRAUBE");
    // Placed in the middle so that the elements after it prove the numbering closes up: SCHEIBE is
    // 1/2 and MUTTER 1/3.
    element("SET", 2, "FEHLT");
    element("SET", 3, "SCHEIBE");
    element("SET", 4, "MUTTER");
    kopf(4, 4);
    dialogs.expect(MessageKind::Error, QStringLiteral("Element \"FEHLT\" nicht gefunden!"));
    tippen(QStringLiteral("SET"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1=SET"), QStringLiteral("1/1=SCHRAUBE"),
                                   QStringLiteral("1/2=SCHEIBE"), QStringLiteral("1/3=MUTTER")}));
    // The elements are saved together, so a transaction left open here would take every later
    // change with it.
    EXPECT_FALSE(dm->database()->inTransaction());
}

// An element whose article offers its dunning limit to the document asks about it; the set then
// goes in element by element, so that the question waits outside any transaction.
TEST_F(ArtikelInPositionTest, ASetWhoseElementAsksGoesInElementByElement) {
    ware("SET", 5, "Befestigungsset", 1.0);
    // The limit is added to an article that exists since the constructor. It is what makes this
    // element ask, and so turns the set away from the single save.
    vx::db::Table& a = *dm->TArtikel;
    ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QStringLiteral("MUTTER")}));
    a.edit();
    a.fieldByName(QStringLiteral("MaxAnzahlMahnungen")).setValue(3);
    a.post();
    element("SET", 1, "SCHRAUBE");
    element("SET", 2, "MUTTER");
    kopf(4, 4);
    // Records whether a transaction is open while a box shows.
    struct Zeuge : vx::ui::DialogService {
        // The earlier service is picked up in the initialiser list, before the body installs this
        // one; the other way round it would forward to itself without end.
        explicit Zeuge(vx::db::Database& db) : db_(db), vorher_(&vx::ui::dialogs()) {
            vx::ui::installDialogService(this);
        }
        ~Zeuge() override { vx::ui::installDialogService(vorher_); }
        vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
            // Noted before the call is passed on, so the entry reflects the state at the moment
            // the box would open.
            offen << db_.inTransaction();
            return vorher_->message(r);
        }
        std::optional<QString> input(const vx::ui::InputRequest& r) override {
            return vorher_->input(r);
        }
        QStringList chooseFiles(const vx::ui::FileRequest& r) override {
            return vorher_->chooseFiles(r);
        }
        vx::db::Database& db_;
        vx::ui::DialogService* vorher_;
        QList<bool> offen;
    } zeuge(*dm->database());
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Dieser Artikel hat eine maximale Anzahl von 3 Mahnungen.\nWert "
                                  "für Beleg übernehmen?"),
                   DialogResult::Yes);
    tippen(QStringLiteral("SET"));
    dialogs.verifyAllUsed();
    // One entry means that one box was shown, and its value says that no transaction was waiting
    // for the answer.
    EXPECT_EQ(zeuge.offen, QList<bool>{false});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1=SET"), QStringLiteral("1/1=SCHRAUBE"),
                                   QStringLiteral("1/2=MUTTER")}));
    EXPECT_EQ(f("MaxAnzahlMahnungen").asInteger(), 3);
}

// The client's announce setting decides for the set and for its elements whether the price
// finding may announce a conversion.
TEST_F(ArtikelInPositionTest, TheAnnounceSettingDecidesForMainPositionsAndElements) {
    ware("SET", 5, "Befestigungsset", 1.0);
    element("SET", 1, "SCHRAUBE");
    // The two settings as input and the flag expected for the set and for its element.
    struct Case {
        int melden, baugruppe;
        bool set, element;
    };
    // The first number decides for the set: 2 turns the announcement off, 0 and 1 leave it on. The
    // element announces in the second case alone, where both settings are 0; a 1 in the first
    // setting or a 2 in the second silences it.
    const Case cases[] = {
        {1, 0, true, false}, {0, 0, true, true}, {0, 2, true, false}, {2, 0, false, false}};
    kopf(4, 4);
    vx::core::BelegeIni& b = DatenModulIni()->Belege;
    // The settings object is shared beyond this test, so both values are put back when the scope
    // ends, also when an assertion leaves the loop early.
    const QScopedValueRollback<int> melden(b.BNUmrechnungMelden), baugruppe(b.Baugruppe);
    for (const Case& c : cases) {
        b.BNUmrechnungMelden = c.melden;
        b.Baugruppe = c.baugruppe;
        // Without this the flags of the previous case could answer for a request that was not
        // made.
        gemeldet.clear();
        tippen(QStringLiteral("SET"));
        EXPECT_EQ(gemeldet.value(QStringLiteral("SET")), c.set) << c.melden << " " << c.baugruppe;
        EXPECT_EQ(gemeldet.value(QStringLiteral("SCHRAUBE")), c.element)
            << c.melden << " " << c.baugruppe;
        // value() gives false for a missing key, so an expected false would also pass if the
        // element's price had not been asked for at all. This makes sure that it was.
        ASSERT_TRUE(gemeldet.contains(QStringLiteral("SCHRAUBE")));
    }
}

// Deleting a set of a delivery note releases each stock element's reservation, by the set's
// quantity times the element's.
TEST_F(ArtikelInPositionTest, DeletingASetOfADeliveryNoteReleasesItsElementsReservations) {
    ware("SET", 5, "Befestigungsset", 1.0);
    // With a set quantity of 3 the releases are 3 × 4 = 12 for SCHRAUBE and 3 × 1 = 3 for MUTTER,
    // booked as negative amounts.
    element("SET", 1, "SCHRAUBE", {{"Menge", 4.0}});
    element("SET", 2, "SCHEIBE", {{"Menge", 2.0}});
    element("SET", 3, "MUTTER", {{"Menge", 1.0}});
    artikel.einstellungen.ArtikelReservierung = true;
    std::vector<QString> gebucht;
    // Takes the place of the real booking and notes article and amount as text; true reports the
    // booking as done.
    module.positionRegeln().hooks().reservierungBuchen =
        [&gebucht](const vx::documents::BelPosStand& s, double menge) {
            gebucht.push_back(s.ArtikelIDa + QLatin1Char('=') + QString::number(menge));
            return true;
        };
    kopf(3, 3);
    tippen(QStringLiteral("SET"));
    // The quantity is changed after the set has been expanded, so the release has to use the
    // stored 3 and not the 1 it was typed with.
    positionen().edit();
    positionen().fieldByName(QStringLiteral("Menge")).setValue(3);
    positionen().post();
    // Drops what inserting and changing the set have booked, so that the deletion's bookings stand
    // alone.
    gebucht.clear();
    // A null ID2 selects the set itself and not one of its elements, since deletion works on the
    // current row.
    ASSERT_TRUE(positionen().locate(QStringLiteral("ID;ID2"), {1, QVariant()}));
    // The delete button does nothing in a document that is not editable.
    kontext.schalter.BelegEditierbar = true;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll die Position 1 wirklich gelöscht werden?"),
                   DialogResult::Yes);
    liste.ButtonRDelClick();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(gebucht,
              (std::vector<QString>{QStringLiteral("SCHRAUBE=-12"), QStringLiteral("MUTTER=-3")}))
        << "the plain article SCHEIBE keeps no stock";
}

// Offsetting the discount twice starts from the article's price each time.
TEST_F(ArtikelInPositionTest, DiscountsFoundAgainLeaveTheSamePrices) {
    artikel.einstellungen.Rabatte = true;
    rabatt(1, "SCHRAUBE", 12.5);
    kopf(4, 4);
    // A round price keeps the arithmetic plain: 100 less 12.5 % is 87.5.
    preise[QStringLiteral("SCHRAUBE")].preis = 100.0;
    const QString frage = QStringLiteral(
        "Beim Kunden ist für diesen Artikel ein Rabatt von 12,500 % hinterlegt!\nWie soll der "
        "Rabatt übernommen werden?");
    // No means that the discount is taken off the price instead of being entered in the position,
    // so the price is 87.5 and the discount field stays empty.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    tippen(QStringLiteral("SCHRAUBE"));
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 87.5);
    EXPECT_TRUE(feld(1, "Rabatt").isNull());
    // Once RabattInPosition is assigned, it decides how the discount is taken and no question is
    // queued any more.
    artikel.einstellungen.RabattInPosition = false;
    // Run twice on purpose. Starting from the reduced price, the second run would give 76.5625
    // instead of 87.5.
    artikel.rabatt.RabatteNeuErmitteln();
    artikel.rabatt.RabatteNeuErmitteln();
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 87.5);
    // Back to a discount in its own field: the price returns to the full 100 and the 12.5 % stand
    // beside it.
    artikel.einstellungen.RabattInPosition = true;
    artikel.rabatt.RabatteNeuErmitteln();
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(feld(1, "Rabatt").toDouble(), 12.5);
    // Prices that may not change stay as they are.
    kontext.schalter.PreiseEditierbar = false;
    artikel.einstellungen.RabattInPosition = false;
    artikel.rabatt.RabatteNeuErmitteln();
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 100.0);
}

// A price the user typed survives the discount re-run with its discount; the looked-up price
// beside it is found and discounted again.
TEST_F(ArtikelInPositionTest, TheDiscountRerunKeepsATypedPrice) {
    artikel.einstellungen.Rabatte = true;
    artikel.einstellungen.RabattInPosition = false;
    rabatt(1, "SCHRAUBE", 12.5);
    kopf(4, 4);
    preise[QStringLiteral("SCHRAUBE")].preis = 100.0;
    // Both positions start the same, at 87.5 with the discount already taken off, so any later
    // difference comes from the typed price.
    tippen(QStringLiteral("SCHRAUBE"));
    tippen(QStringLiteral("SCHRAUBE"));
    vx::db::Table& p = positionen();
    ASSERT_TRUE(p.locate(QStringLiteral("ID;ID2"), {2, QVariant()}));
    p.edit();
    p.fieldByName(QStringLiteral("EinzelPreis")).setValue(50.0);
    // Marks the current price as typed by hand, and has to happen while the position is still in
    // edit state, before the post. Without the mark the run below would replace the 50 like any
    // other price.
    artikel.rabatt.PreisGetippt(true);
    p.post();
    artikel.einstellungen.RabattInPosition = true;
    artikel.rabatt.RabatteNeuErmitteln();
    // Position 1 is found again at 100 with 12.5 % in its field. Position 2 keeps 50 and no
    // discount.
    const struct {
        int id;
        double preis;
        QVariant rabatt;
    } faelle[] = {{1, 100.0, 12.5}, {2, 50.0, QVariant()}};
    for (const auto& c : faelle) {
        EXPECT_DOUBLE_EQ(feld(c.id, "EinzelPreis").toDouble(), c.preis) << c.id;
        EXPECT_EQ(feld(c.id, "Rabatt").isNull(), c.rabatt.isNull()) << c.id;
        if (!c.rabatt.isNull()) {
            EXPECT_DOUBLE_EQ(feld(c.id, "Rabatt").toDouble(), c.rabatt.toDouble()) << c.id;
        }
    }
    // Taking the article in again finds its price, which the next run recalculates.
    ASSERT_TRUE(p.locate(QStringLiteral("ID;ID2"), {2, QVariant()}));
    // SetPositionArtikel reads the article from the current record of TArtikel, so that table has
    // to stand on SCHRAUBE first.
    ASSERT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("SCHRAUBE")}));
    p.edit();
    artikel.SetPositionArtikel(p, vx::beleg::ArtikelInPosition::Position);
    p.post();
    artikel.einstellungen.RabattInPosition = false;
    artikel.rabatt.RabatteNeuErmitteln();
    // 87.5 shows that the typed mark is gone: a price still marked would have been passed over by
    // this run.
    EXPECT_DOUBLE_EQ(feld(2, "EinzelPreis").toDouble(), 87.5);
}

// A position still being inserted is saved by the discount re-run and takes its discount with
// the others.
TEST_F(ArtikelInPositionTest, TheDiscountRerunSavesAPositionBeingInserted) {
    artikel.einstellungen.Rabatte = true;
    artikel.einstellungen.RabattInPosition = false;
    rabatt(1, "SCHRAUBE", 12.5);
    kopf(4, 4);
    preise[QStringLiteral("SCHRAUBE")].preis = 100.0;
    tippen(QStringLiteral("SCHRAUBE"));
    vx::db::Table& p = positionen();
    // These steps follow tippen but leave out the final post, which keeps the position in insert
    // state.
    p.append();
    kontext.auswahl.LetzteArtikelIDa.clear();
    p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("SCHRAUBE"));
    liste.ArtikelNummerUebernehmen();
    p.fieldByName(QStringLiteral("Menge")).setValue(1);
    // The test says nothing unless the row is still unsaved when the run starts.
    ASSERT_EQ(p.state(), vx::db::State::Insert);
    artikel.einstellungen.RabattInPosition = true;
    artikel.rabatt.RabatteNeuErmitteln();
    // The run may not leave the row open, because it goes over the stored positions and would miss
    // it.
    EXPECT_EQ(p.state(), vx::db::State::Browse);
    for (int id : {1, 2}) {
        EXPECT_DOUBLE_EQ(feld(id, "EinzelPreis").toDouble(), 100.0) << id;
        EXPECT_DOUBLE_EQ(feld(id, "Rabatt").toDouble(), 12.5) << id;
    }
}

TEST_F(ArtikelInPositionTest, TheArticleNumberOfALockedDocumentNeedsTheGroupsWriteRight) {
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    artikel.einstellungen.ArtikelNrAendern = true;
    // A reference into the shared rights, indexed by the document group, here 4 as in the head
    // above. Writing to it changes the right at once, so the old value is kept and put back at the
    // end.
    bool& recht = vx::core::BenutzerRechte().BelegSchreiben[4];
    const bool vorher = recht;
    ASSERT_TRUE(positionen().locate(QStringLiteral("ID;ID2"), {1, QVariant()}));
    recht = false;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie haben keine Berechtigung, die Artikelnummer in diesem Beleg "
                                  "zu ändern!"));
    artikel.ArtikelNummerAendern(QStringLiteral("MUTTER"));
    EXPECT_EQ(feld(1, "ArtikelIDa").toString(), QStringLiteral("SCHRAUBE"));
    recht = true;
    // The cursor is placed again, since the change is made to the current position.
    ASSERT_TRUE(positionen().locate(QStringLiteral("ID;ID2"), {1, QVariant()}));
    artikel.ArtikelNummerAendern(QStringLiteral("MUTTER"));
    EXPECT_EQ(feld(1, "ArtikelIDa").toString(), QStringLiteral("MUTTER"));
    EXPECT_EQ(feld(1, "Bezeichnung").toString(), QStringLiteral("Schraube M4")) << "nothing else";
    // The change of the number suspends the position's rules while it saves; the handler has to be
    // in place again for the next ordinary post.
    EXPECT_TRUE(static_cast<bool>(positionen().beforePost)) << "the rules are back";
    recht = vorher;
}

// A delivery note takes the one place that holds the article without asking; with two the list
// opens. Places marked as holding nothing do not count, and the places table's view comes back.
TEST_F(ArtikelInPositionTest, ADeliveryNoteChoosesItsFromPlace) {
    // The storage switches come first, so that the setup with several places is in force before
    // its table is opened.
    setSystemSwitches("Modus=1\nLager=1\nMultiLager=1");
    vx::db::Table plaetze(*dm->database());
    plaetze.setFolder(dm->TArtikel->folder());
    plaetze.setTableName(QStringLiteral("LagerArtikel"));
    plaetze.open();
    // Adds a storage place of an article. A 1 in the last argument marks the place as holding
    // nothing.
    const auto platz = [&plaetze](int id, const char* artikel, const char* ort, int keinBestand) {
        plaetze.append();
        plaetze.fieldByName(QStringLiteral("ID")).setValue(id);
        plaetze.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(artikel));
        plaetze.fieldByName(QStringLiteral("LagerOrtIDa")).setValue(QString::fromLatin1(ort));
        plaetze.fieldByName(QStringLiteral("Regal")).setValue(QStringLiteral("R1"));
        plaetze.fieldByName(QStringLiteral("KeinBestand")).setValue(keinBestand);
        plaetze.post();
    };
    // SCHRAUBE has two places but one is marked as empty, so one counts. MUTTER has two that both
    // count and therefore needs the list.
    platz(1, "SCHRAUBE", "HL", 0);
    platz(2, "SCHRAUBE", "AL", 1);
    platz(3, "MUTTER", "HL", 0);
    platz(4, "MUTTER", "NL", 0);
    // Gives the table an index and a known row count, so the checks at the end can tell whether
    // the choice left a filter, a range or another index behind.
    plaetze.setIndexName(QStringLiteral("LagerOrtIdx"));
    plaetze.first();
    const qint64 alle = plaetze.recordCount();

    vx::beleg::PositionLager lager(kontext, view, artikel);
    artikel.einstellungen.MultiLager = true;
    // Connects the take-over with the storage logic: after an article is taken in, this hook is
    // what leads to the choice of a place.
    artikel.hooks.lagerplatz = [&lager](bool ab, bool automatisch) {
        lager.SetPositionLagerplatz(ab, automatisch);
    };
    lager.lagerArtikel = [&plaetze] { return &plaetze; };
    // Stock is booked just for document kind 3 with article type 2, which matches the delivery
    // note and both articles used here.
    lager.buchtBestand = [](int art, int typ) { return art == 3 && typ == 2; };
    QStringList listen;
    // Notes the caption and how many rows the list offers, then moves to the last one as a user
    // would. The place is read from the row the cursor stands on when this returns.
    lager.platzWaehlen = [&listen](vx::db::Table& t, bool uebernehmen, const QString& caption) {
        listen << caption + QStringLiteral(": ") + QString::number(t.recordCount());
        t.last();
        return uebernehmen;
    };
    kopf(3, 3);
    tippen(QStringLiteral("SCHRAUBE"));
    EXPECT_TRUE(listen.isEmpty());
    // The only remaining place is taken straight away, with its number and shelf.
    EXPECT_EQ(feld(1, "AbLagerOrtIDa").toString(), QStringLiteral("HL"));
    EXPECT_EQ(feld(1, "AbLagerArtikelID").toInt(), 1);
    EXPECT_EQ(feld(1, "AbLagerRegal").toString(), QStringLiteral("R1"));
    tippen(QStringLiteral("MUTTER"));
    // A count of 2 shows that the list was narrowed to the article, out of the four rows in the
    // table.
    EXPECT_EQ(listen, QStringList{QStringLiteral("Artikel-Lagerplatz auswählen: 2")});
    EXPECT_EQ(feld(2, "AbLagerOrtIDa").toString(), QStringLiteral("NL"));
    EXPECT_TRUE(feld(2, "ZuLagerOrtIDa").isNull());
    // Index, filter, range and row count must all be as they were, since other users of the table
    // rely on its view.
    EXPECT_EQ(plaetze.indexName(), QStringLiteral("LagerOrtIdx"));
    EXPECT_FALSE(plaetze.filtered());
    EXPECT_FALSE(plaetze.hasRange());
    EXPECT_EQ(plaetze.recordCount(), alle);
}

// The typed number: the same one again does nothing, digits look up the EAN index only with
// the client's setting, and an unknown number without a list puts the old one back.
TEST_F(ArtikelInPositionTest, ATypedNumberIsLookedUpByEanCodeNumberOrList) {
    // The digits 4001 are both the number of one article and the EAN code of another, so the
    // result tells which index was searched.
    ware("4001", 2, "Nummer aus Ziffern", 1.0);
    ware("DOSE", 2, "Dose", 2.0, {{"EANCode", "4001"}});
    kopf(4, 4);
    // The flag `preis` says whether the entry should reach the price finding; the two cases that
    // take no article in must not ask for a price.
    struct Case {
        const char* name;
        bool ean;
        const char* getippt;
        const char* letzte;
        const char* artikel;
        bool preis;
    };
    const Case cases[] = {
        {"digits by number without the setting", false, "4001", "", "4001", true},
        {"digits by EAN code with it", true, "4001", "", "DOSE", true},
        {"a number by number with it", true, "MUTTER", "", "MUTTER", true},
        {"the same number again", false, "MUTTER", "MUTTER", "MUTTER", false},
        {"unknown, no list: the old number back", false, "GIBTSNICHT", "SCHEIBE", "SCHEIBE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        artikel.einstellungen.SucheEANCode = c.ean;
        vx::db::Table& p = positionen();
        p.append();
        p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(c.getippt));
        // Set after the field, as the editor would have remembered it. An equal value is the case
        // without change, and SCHEIBE is what an unknown number falls back to.
        kontext.auswahl.LetzteArtikelIDa = QString::fromLatin1(c.letzte);
        anfragen.clear();
        EXPECT_TRUE(liste.ArtikelNummerUebernehmen());
        EXPECT_EQ(p.fieldByName(QStringLiteral("ArtikelIDa")).asString(),
                  QString::fromLatin1(c.artikel));
        EXPECT_EQ(!anfragen.isEmpty(), c.preis);
        // The row is dropped, so each case starts with a new position in the same document.
        p.cancel();
    }
}

TEST_F(ArtikelInPositionTest, ALockedDocumentKeepsItsPositions) {
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    // No box is queued, so the delete button has to stop before its confirmation and the new
    // button before it appends anything.
    kontext.schalter.BelegEditierbar = false;
    liste.ButtonRNewClick();
    liste.ButtonRDelClick();
    EXPECT_EQ(positionen().state(), vx::db::State::Browse);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1=SCHRAUBE")});
    kontext.schalter.BelegEditierbar = true;
}

// A locked document asks once whether the number may change, and then changes only the number.
TEST_F(ArtikelInPositionTest, ChoosingInALockedDocumentChangesOnlyTheNumberAfterOneQuestion) {
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    artikel.einstellungen.ArtikelNrAendern = true;
    QStringList gefragt;
    // Answers every choice with MUTTER and notes the search text, the index and the flag, which
    // lets the test see what the list was opened with.
    artikel.hooks.artikelWaehlen = [&gefragt](const QString& text, int index, bool nehmen) {
        gefragt << text + QLatin1Char('/') + QString::number(index) + QLatin1Char('/') +
                       QString::number(nehmen);
        return std::optional<QString>(QStringLiteral("MUTTER"));
    };
    vx::db::DataSource* quelle = dm->dataSource(dm->TBelegPositionen);
    // With automatic editing off on the positions' data source the document counts as locked, and
    // the choice goes through the change of number and not through a take-over.
    quelle->setAutoEdit(false);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Artikelnummer ändern?"),
                   DialogResult::Yes);
    // The answer is false although the number was changed, because no article was taken into the
    // position.
    EXPECT_FALSE(artikel.ArtikelAuswaehlen(2, false));
    EXPECT_EQ(feld(1, "ArtikelIDa").toString(), QStringLiteral("MUTTER"));
    EXPECT_DOUBLE_EQ(feld(1, "EinzelPreis").toDouble(), 0.10) << "the price stays";
    // The second choice uses an answer that notes nothing, so gefragt holds the first call alone.
    artikel.hooks.artikelWaehlen = [](const QString&, int, bool) {
        return std::optional<QString>(QStringLiteral("SCHEIBE"));
    };
    // No confirmation is queued for this one; the Yes given before still holds for the document.
    EXPECT_FALSE(artikel.ArtikelAuswaehlen(0, false)) << "asked once per document";
    EXPECT_EQ(feld(1, "ArtikelIDa").toString(), QStringLiteral("SCHEIBE"));
    quelle->setAutoEdit(true);
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("SCHRAUBE/2/1")});
}

// An element chosen by search code is asked for until nothing is chosen when it may repeat.
TEST_F(ArtikelInPositionTest, AnElementBySearchCodeRepeatsUntilNothingIsChosen) {
    ware("SET", 5, "Sortiment", 1.0);
    // "M" is a search text here and not an article number. Mehrfach lets the question come back
    // after each choice.
    element("SET", 1, "M", {{"SuchCode", true}, {"Mehrfach", true}});
    element("SET", 2, "SCHEIBE");
    // Two choices and then none: the hook is asked three times, and the empty third answer ends
    // the repetition.
    QStringList wahl{QStringLiteral("SCHRAUBE"), QStringLiteral("MUTTER")};
    QStringList texte;
    artikel.hooks.artikelWaehlen = [&](const QString& text, int index, bool) {
        texte << text + QLatin1Char('/') + QString::number(index);
        return wahl.isEmpty() ? std::nullopt : std::optional<QString>(wahl.takeFirst());
    };
    kopf(4, 4);
    tippen(QStringLiteral("SET"));
    // Each choice takes the next element number, so the fixed element behind them becomes 1/3.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1=SET"), QStringLiteral("1/1=SCHRAUBE"),
                                   QStringLiteral("1/2=MUTTER"), QStringLiteral("1/3=SCHEIBE")}));
    EXPECT_EQ(texte,
              (QStringList{QStringLiteral("M/1"), QStringLiteral("M/1"), QStringLiteral("M/1")}));
}

// The association switch offers the discounts again; a position whose article is gone is told.
TEST_F(ArtikelInPositionTest, SwitchingTheAssociationOffersTheDiscountsAgain) {
    artikel.einstellungen.Rabatte = true;
    artikel.einstellungen.RabattInPosition = true;
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    tippen(QStringLiteral("MUTTER"));
    vx::db::Table& a = *dm->TArtikel;
    ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QStringLiteral("MUTTER")}));
    // The position keeps its number while the article behind it disappears, which the run over the
    // discounts has to report without stopping.
    a.deleteRecord();
    bool konto = false;
    // Records whether the switch also asked for the debtor account to be set.
    artikel.rabatt.debitorKontoSetzen = [&konto] { konto = true; };
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rabatte neu ermitteln?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("Artikel MUTTER nicht gefunden!"));
    artikel.rabatt.CheckBoxEKVBClick(true);
    EXPECT_TRUE(f("BelegAnEKVB").asBoolean());
    EXPECT_TRUE(konto);
    // The same value is compared with the one in the head, so neither the question nor the message
    // about MUTTER comes a second time.
    artikel.rabatt.CheckBoxEKVBClick(true);  // unchanged: nothing asked
}

// The lot list shows the article's open lots; a lot no longer open is cleared when none is
// chosen.
TEST_F(ArtikelInPositionTest, TheLotComesFromTheArticlesOpenLots) {
    setSystemSwitches("Modus=1\nArtikelLose=1");
    ASSERT_TRUE(dm->TArtikelLose && dm->TArtikelLose->isOpen());
    // Three lots: 1 is open and 2 is finished, both of SCHRAUBE, and the third is open but belongs
    // to MUTTER. For SCHRAUBE the list may therefore show lot 1 alone.
    for (const auto& [ida, erledigt] :
         {std::pair{"SCHRAUBE", "N"}, {"SCHRAUBE", "J"}, {"MUTTER", "N"}})
        vx::test::addPlain(*dm->TArtikelLose, {{"ArtikelIDa", ida}, {"Erledigt", erledigt}});
    vx::beleg::PositionLager lager(kontext, view, artikel);
    std::vector<int> angewandt;
    QStringList gezeigt;
    int wahl = 0;
    // Notes row count and current lot as "count:number" and answers with `wahl`, where 0 stands
    // for nothing chosen.
    lager.losWaehlen = [&](vx::db::Table& lose, bool) {
        gezeigt << QString::number(lose.recordCount()) + QLatin1Char(':') +
                       lose.fieldByName(QStringLiteral("ID")).asString();
        return wahl;
    };
    lager.artikelLosAnwenden = [&angewandt](int los) { angewandt.push_back(los); };
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    wahl = 1;
    lager.LosAuswaehlen();
    EXPECT_EQ(positionen().fieldByName(QStringLiteral("LosID")).asInteger(), 1);
    // Choosing nothing keeps lot 1, because it is among the open ones, and nothing is applied.
    wahl = 0;
    lager.LosAuswaehlen();
    EXPECT_EQ(positionen().fieldByName(QStringLiteral("LosID")).asInteger(), 1) << "still open";
    // Lot 2 is finished, so it is not in the list; with nothing chosen the field is emptied.
    positionen().fieldByName(QStringLiteral("LosID")).setValue(2);
    lager.LosAuswaehlen();
    EXPECT_TRUE(positionen().fieldByName(QStringLiteral("LosID")).isNull());
    // One call for choosing lot 1 and one with 0 for clearing lot 2. The choice that changed
    // nothing makes no call.
    EXPECT_EQ(angewandt, (std::vector<int>{1, 0}));
    EXPECT_EQ(gezeigt,
              (QStringList{QStringLiteral("1:1"), QStringLiteral("1:1"), QStringLiteral("1:1")}));
    positionen().cancel();
}

// The switches come back and the totals are taken once, also when the work fails.
TEST_F(ArtikelInPositionTest, ABulkOfPositionsRestoresItsSwitchesOnEveryExit) {
    kopf(4, 4);
    tippen(QStringLiteral("SCHRAUBE"));
    // Emptied so that the 0.10 at the end can only come from totals calculated when the bulk ends.
    f("BetragNetto").clear();
    try {
        // Switches are turned off by the constructor and given back by the destructor. The
        // exception leaves the block, so the destructor runs before the handler does.
        vx::beleg::PositionBulk bulk(kontext);
        EXPECT_FALSE(kontext.schalter.SummenNachPost);
        EXPECT_FALSE(kontext.schalter.PositionNachPostPruefen);
        EXPECT_TRUE(positionen().controlsDisabled());
        throw std::runtime_error("abgebrochen");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.schalter.PositionNachPostPruefen);
    EXPECT_FALSE(positionen().controlsDisabled());
    // The single position, 1 × 0.10.
    EXPECT_DOUBLE_EQ(f("BetragNetto").asFloat(), 0.10);
}

// Del in a lookup combo, the unit and text-module choices and the order-article button.
TEST_F(ArtikelInPositionTest, ThePositionFieldHandlers) {
    vx::beleg::PositionFeldRegeln felder(kontext, view, artikel);
    // Hands out a unit only when the caller may take one over, so a position that is merely
    // browsed gets nothing.
    felder.mengeneinheitWaehlen = [](bool nehmen) {
        return nehmen ? std::optional<QString>(QStringLiteral("kg")) : std::nullopt;
    };
    felder.textbausteinWaehlen = [](bool) {
        return std::optional<QString>(QStringLiteral("Danke"));
    };
    kopf(2, 2);
    tippen(QStringLiteral("SCHRAUBE"));

    felder.FeldLeeren(QStringLiteral("MwStSatzID"));
    EXPECT_TRUE(positionen().fieldByName(QStringLiteral("MwStSatzID")).isNull());
    // Clearing the field has put the position into edit state, and cancelling brings the tax rate
    // back for the next step.
    positionen().cancel();
    kontext.schalter.BelegEditierbar = false;
    felder.FeldLeeren(QStringLiteral("MwStSatzID"));
    EXPECT_EQ(positionen().state(), vx::db::State::Browse) << "a locked document stays as it is";
    kontext.schalter.BelegEditierbar = true;

    felder.ButtonMEClick();
    EXPECT_EQ(feld(1, "MengenEinheitIDa").toString(), QStringLiteral("Stk")) << "browsing";
    positionen().edit();
    felder.ButtonMEClick();
    EXPECT_EQ(positionen().fieldByName(QStringLiteral("MengenEinheitIDa")).asString(),
              QStringLiteral("kg"));
    positionen().cancel();

    f("Kopftext").setValue(QStringLiteral("Alt"));
    felder.TextbausteinInFeld(QStringLiteral("Kopftext"));
    EXPECT_EQ(f("Kopftext").asString(), QStringLiteral("Danke")) << "replaced, not inserted";

    // The status line is part of the several-places setup, so the setting comes before the first
    // update.
    artikel.einstellungen.MultiLager = true;
    QStringList zeilen;
    felder.statusZeile = [&zeilen](const QString& t) { zeilen << t; };
    felder.lagerZeile = [](const QString& a) {
        return std::optional<QString>(a + QStringLiteral(" überall"));
    };
    // Without the booking rule the button stays off, and the status line is still written, with an
    // empty text. That is the first entry in zeilen.
    EXPECT_FALSE(felder.UpdateAuftragArtikelButton()) << "no stock booking known";
    // Kind 2 with type 2 matches the head and SCHRAUBE, so the second update turns the button on
    // and shows the article's storage line.
    felder.buchtBestand = [](int art, int typ) { return art == 2 && typ == 2; };
    EXPECT_TRUE(felder.UpdateAuftragArtikelButton());
    EXPECT_EQ(zeilen, (QStringList{QString(), QStringLiteral("SCHRAUBE überall")}));
}

// The first three amounts are stock, emergency stock and reserved, the fourth is what is on order,
// and the second argument sets the decimals. Available is stock less emergency stock less
// reserved: 10 - 2 - 5 = 3.
TEST(BestandsZeile, TheAvailableAmountNeverFallsBelowZero) {
    EXPECT_EQ(vx::beleg::BestandsZeile({10, 2, 5, 0}, 2),
              QStringLiteral(" Bestand : 10,00   Notbestand : 2,00   Reserviert : 5,00   "
                             "Verfügbar : 3,00"));
    // An emergency stock of 0 is left out of the line, and an amount on order appears at the end
    // once it is not 0.
    EXPECT_EQ(vx::beleg::BestandsZeile({10, 0, 9, 4}, 0),
              QStringLiteral(" Bestand : 10   Reserviert : 9   Verfügbar : 1   Bestellt : 4"));
    // 10 - 2 - 9 would be -1, which is shown as 0,0.
    EXPECT_EQ(vx::beleg::BestandsZeile({10, 2, 9, 0}, 1),
              QStringLiteral(" Bestand : 10,0   Notbestand : 2,0   Reserviert : 9,0   "
                             "Verfügbar : 0,0"));
}

}  // namespace
