/*
 * Runs the conversion of an order into a delivery on real tables and checks the new document, the
 * delivered and reserved quantities, the order's status and the message boxes. A case sets the
 * stock where it matters, lays down the order with bestellen(), queues the boxes it expects and
 * then calls DeliverAuftrag(). Queueing comes first because the boxes are answered while the run
 * is going on. The helpers here read results back through table objects opened anew. Runs that are
 * refused or break off are held to the state before them.
 */
#include "core/datamodule/BookingLock.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/conversion/Lieferung.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "platform/db/Database.h"
#include "testsupport/ForeignBookingLock.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <stdexcept>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Records whether a box came while a transaction was open, and passes it on.
class TransaktionsZeuge : public vx::ui::DialogService {
public:
    // The current service is remembered before this one takes its place. In the other order
    // previous_ would point at this object, and message() would call itself without end.
    explicit TransaktionsZeuge(vx::db::Database& db) : db_(db), previous_(&vx::ui::dialogs()) {
        vx::ui::installDialogService(this);
    }
    // Puts the former service back, so the witness has to go before that service does.
    ~TransaktionsZeuge() override { vx::ui::installDialogService(previous_); }
    DialogResult message(const vx::ui::MessageRequest& r) override {
        // Once set, the flag stays set: a later box outside the transaction does not hide an
        // earlier one inside it.
        inTransaktion = inTransaktion || db_.inTransaction();
        return previous_->message(r);
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        return previous_->input(r);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return previous_->chooseFiles(r);
    }
    bool inTransaktion = false;

private:
    vx::db::Database& db_;
    vx::ui::DialogService* previous_;
};

// The order of the cases: A1 × 5; a set of 10 made of A2 × 2 and A3 × 1 per set; a text line.
struct UmwFall {
    const char* name;
    // As the rows of kFaelle expect it, 0 delivers what is there without asking, 1 refuses the
    // whole delivery when something is short, and 2 asks first.
    int kopfTeil;       // TeilLieferung of the head
    // 1 keeps the position from being split: with 2 in stock for 5 ordered it is left out
    // altogether, and the set moves up to ID 1 in the delivery.
    int posTeil;        // TeilLieferung of position 1
    double a1, a2, a3;  // Bestand
    // Delivered quantity of position 1 before the run. From 5 on, bestellen() enters the set
    // position as fully delivered too, with 10.
    double geliefertVorher;
    // Without a value no answer to the question is queued.
    std::optional<DialogResult> frage;  // the answer to the partial-delivery question
    QString ergebnis;
    // "1||A1|2" is position 1 with an empty ID2, article A1 and quantity 2; "2|1|A2|2" is the
    // first component of the set in position 2. An empty list stands for no new document.
    QStringList genommen;    // new positions: ID|ID2|article|Menge
    const char* geliefert;   // A1, SET
    const char* reserviert;  // A1, A2, A3
    // The order's status after the run: 19 in the row that delivers both positions in full, 4 in
    // the others.
    int status;
};

class AuftragUmwandelnTest : public vx::test::UebernahmeFixture {
protected:
    // SET gets article type 5, the type bestellen() also gives the set position. Reserviert starts
    // at 0 for the three stock articles, so that the checks after a run can compare plain totals.
    AuftragUmwandelnTest()
        : auftrag(kontext, takeOver, nummerierung, copier), lieferung(kontext, auftrag) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "SET"}, {"MwStSatzID", 1}, {"ArtikelTyp", 5}});
        for (const char* a : {"A1", "A2", "A3"})
            setze("Artikel", {"IDa"}, {a}, "Reserviert", 0.0);
    }

    void bestand(const char* ida, double menge) {
        setze("Artikel", {"IDa"}, {ida}, "Bestand", menge);
    }
    // Writes one field of one row through a table object of its own; the key names are joined with
    // ';' for locate(). ASSERT_TRUE needs a void function and leaves only this helper: a missing
    // row fails the test, but the caller carries on.
    void setze(const char* tabelle, const QStringList& schluessel, const QVariantList& werte,
               const char* feldName, const QVariant& wert) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QString::fromLatin1(tabelle));
        t.open();
        ASSERT_TRUE(t.locate(schluessel.join(';'), werte));
        t.edit();
        t.fieldByName(QString::fromLatin1(feldName)).setValue(wert);
        t.post();
    }
    // Joins the field's values in the fixed order A1, A2, A3, so "2,20,10" reads as 2 of A1, 20 of
    // A2 and 10 of A3.
    QString artikelWerte(const char* feldName) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QStringLiteral("Artikel"));
        t.open();
        QStringList out;
        for (const char* a : {"A1", "A2", "A3"}) {
            EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {a}));
            out << t.fieldByName(QString::fromLatin1(feldName)).asString();
        }
        return out.join(',');
    }
    // The order (group 2, status 4) with its head and position-1 partial-delivery rules.
    void bestellen(int kopfTeil, int posTeil, double geliefert, double a1Menge = 5,
                   double multiplikator = 0) {
        // Set before the rows are written, since zeile() takes it as their BelegID.
        auftragId = 201;
        gezogen[2] = 1;
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                          {"ID", auftragId},
                                          {"ArtID", 2},
                                          {"Typ", 1},
                                          {"Status", 4},
                                          {"AdresseID", 1000},
                                          {"DebKredKonto", 10000},
                                          {"Belegdatum", QDate(2026, 3, 2)},
                                          {"WaehrungIDa", "EUR"},
                                          {"MwStSatzID1", 1},
                                          {"TeilLieferung", kopfTeil},
                                          {"Positionen", 4}});
        zeile(1, 0, "A1", 2, a1Menge, 3.0, geliefert, posTeil, multiplikator);
        // The set line orders 10 sets, while its component lines carry the quantity per set. Ten
        // sets therefore need 20 of A2 and 10 of A3.
        zeile(2, 0, "SET", 5, 10, 7.0, geliefert >= 5 ? 10 : 0);
        zeile(2, 1, "A2", 2, 2, 0.0);
        zeile(2, 2, "A3", 2, 1, 0.0);
        // The text line: with an empty article name, zeile() stores a null ArtikelIDa.
        zeile(3, 0, "", 0, 0, 0.0);
        stehen(2, auftragId);
        kontext.TBelegPositionen.refresh();
    }
    // An id2 or multiplikator of 0 and an empty article are stored as null, which is how a main
    // position differs from a set component. Barcode is 10 × id + id2, so component 1 of position
    // 2 gets 21 and the five rows of the order stay distinct.
    void zeile(int id, int id2, const char* artikel, int typ, double menge, double preis,
               double geliefert = 0, int teil = 0, double multiplikator = 0) {
        vx::test::addPlain(
            *dm->TBelegPositionen,
            {{"BelegGruppeID", 2},
             {"BelegID", auftragId},
             {"ID", id},
             {"ID2", id2 > 0 ? QVariant(id2) : QVariant()},
             {"Barcode", 10 * id + id2},
             {"BelegArtID", 2},
             {"BelegStatus", 4},
             {"ArtikelIDa", *artikel ? QVariant(artikel) : QVariant()},
             {"ArtikelTyp", typ},
             {"Bezeichnung", QStringLiteral("Text %1").arg(id)},
             {"Menge", menge},
             {"Geliefert", geliefert},
             {"TeilLieferung", teil},
             {"MultiplikatorJN", multiplikator > 0},
             {"Multiplikator", multiplikator > 0 ? QVariant(multiplikator) : QVariant()},
             {"EinzelPreis", preis},
             {"PreisEinheit", 1},
             {"MwStSatzID", 1},
             {"Belegdatum", QDate(2026, 3, 2)}});
    }
    // Keeps the first two rows only, the pair that UmwFall::geliefert names: "2,10" means 2 of A1
    // and 10 sets.
    QString geliefert() {
        return QStringList(positionen(2, auftragId, {"Geliefert"}).mid(0, 2)).join(',');
    }
    int neueBelege() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        int n = 0;
        // Counts documents of every group but 2, the order's own, so a document of an unexpected
        // kind would show up too. Each comparison adds 0 or 1.
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName(QStringLiteral("GruppeID")).asInteger() != 2;
        return n;
    }
    // The positions of the delivery made; its number depends on the runs before it.
    QStringList neuePositionen() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        // Takes the first document of group 4. Without one the result is an empty list, which
        // equals the empty genommen of a case that delivers nothing.
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("GruppeID")).asInteger() == 4)
                return positionen(4, t.fieldByName(QStringLiteral("ID")).asInteger(),
                                  {"ID", "ID2", "ArtikelIDa", "Menge"});
        return {};
    }

    // lieferung is constructed with auftrag, so auftrag has to stay declared before it.
    vx::beleg::Auftrag auftrag;
    vx::beleg::Lieferung lieferung;
    int auftragId = 0;
};

// Has to stay above kFaelle: objects at this level in one source file are initialised from top to
// bottom, and the table copies these strings.
const QString kErledigt = vx::beleg::UmwandelnErgebnisText(0);
const QString kKeiner = vx::beleg::UmwandelnErgebnisText(2);

// In AskAnsweredYes, 2 of the 5 ordered A1 are in stock and go out. The ten sets need 20 of A2 and
// 10 of A3, both covered, so all ten go; three A1 stay open and the status stays 4. In
// ThreeCompleteSets the 6 of A2 are enough for 6 / 2 = 3 sets, however much A3 there is. The
// component rows of the delivery keep the quantity per set, 2 and 1, while the reservations grow
// by the totals, 6 and 3.
const UmwFall kFaelle[] = {
    {"AllShort", 0, 0, 0, 0, 0, 0, {}, kKeiner, {}, "0,0", "0,0,0", 4},
    {"ForbiddenOneShort",
     1,
     0,
     2,
     100,
     100,
     0,
     {},
     vx::beleg::UmwandelnErgebnisText(1),
     {},
     "0,0",
     "0,0,0",
     4},
    {"AskAnsweredNo", 2, 0, 2, 100, 100, 0, DialogResult::No, kKeiner, {}, "0,0", "0,0,0", 4},
    {"AskAnsweredYes",
     2,
     0,
     2,
     100,
     100,
     0,
     DialogResult::Yes,
     kErledigt,
     {"1||A1|2", "2||SET|10", "2|1|A2|2", "2|2|A3|1"},
     "2,10",
     "2,20,10",
     4},
    {"ThreeCompleteSets",
     0,
     0,
     100,
     6,
     100,
     0,
     {},
     kErledigt,
     {"1||A1|5", "2||SET|3", "2|1|A2|2", "2|2|A3|1"},
     "5,3",
     "5,6,3",
     4},
    {"APositionThatMayNotBeSplit",
     0,
     1,
     2,
     100,
     100,
     0,
     {},
     kErledigt,
     {"1||SET|10", "1|1|A2|2", "1|2|A3|1"},
     "0,10",
     "0,20,10",
     4},
    {"EverythingInStock",
     0,
     0,
     100,
     100,
     100,
     0,
     {},
     kErledigt,
     {"1||A1|5", "2||SET|10", "2|1|A2|2", "2|2|A3|1"},
     "5,10",
     "5,20,10",
     19},
    {"AllDeliveredEarlier", 0, 0, 100, 100, 100, 5, {}, kKeiner, {}, "5,10", "0,0,0", 4},
};

class AuftragFaelle : public AuftragUmwandelnTest, public testing::WithParamInterface<UmwFall> {};

TEST_P(AuftragFaelle, DeliversWhatTheStockServes) {
    const UmwFall& f = GetParam();
    bestand("A1", f.a1);
    bestand("A2", f.a2);
    bestand("A3", f.a3);
    bestellen(f.kopfTeil, f.posTeil, f.geliefertVorher);
    if (f.frage)
        dialogs.expect(MessageKind::Confirmation,
                       "Es sind nicht alle Artikel lieferbar!\nTeil-Lieferung durchführen?",
                       *f.frage);
    // The box counts main positions only. The pattern wants digits followed by two bars, meaning
    // an empty ID2, so the four rows of EverythingInStock count as 2.
    if (!f.genommen.isEmpty())
        dialogs.expect(
            MessageKind::Information,
            QString::number(f.genommen.filter(QRegularExpression("^\\d+\\|\\|")).size()) +
                " Positionen übernommen.");
    dialogs.expect(MessageKind::Information, f.ergebnis);
    {
        // The witness lives for the run only; its destructor puts the scripted dialogs back before
        // they are verified.
        TransaktionsZeuge zeuge(*dm->database());
        // The return value is false for deliveries and refusals alike. The outcome has to be read
        // from the boxes and the tables.
        EXPECT_FALSE(lieferung.DeliverAuftrag());
        EXPECT_FALSE(zeuge.inTransaktion) << "a box inside the transaction";
    }
    dialogs.verifyAllUsed();

    EXPECT_EQ(neuePositionen(), f.genommen);
    EXPECT_EQ(neueBelege(), f.genommen.isEmpty() ? 0 : 1);
    EXPECT_EQ(geliefert(), QString::fromLatin1(f.geliefert));
    EXPECT_EQ(artikelWerte("Reserviert"), QString::fromLatin1(f.reserviert));
    EXPECT_EQ(kopf(2, auftragId, "Status").toInt(), f.status);
    // These checks hold for every row: a refusal has to give back the transaction, the lock and
    // the table's edit state just as a delivery does.
    EXPECT_FALSE(dm->database()->inTransaction());
    EXPECT_FALSE(dm->bookingLock().held());
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
}

// The row's name becomes part of the test's name. GoogleTest takes only letters, digits and
// underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Fixture, AuftragFaelle, testing::ValuesIn(kFaelle),
                         [](const testing::TestParamInfo<UmwFall>& i) { return i.param.name; });

TEST_F(AuftragUmwandelnTest, TextPositionsAreNeverCopied) {
    bestellen(0, 0, 0);
    dialogs.expect(MessageKind::Information, "2 Positionen übernommen.");
    dialogs.expect(MessageKind::Information, kErledigt);
    lieferung.DeliverAuftrag();
    // Section 2 of "ID|ID2|article|Menge" is the article. The order's text line has none, so an
    // empty section would mean that it had been copied.
    for (const QString& p : neuePositionen())
        EXPECT_FALSE(p.section('|', 2, 2).isEmpty()) << p.toStdString();
    // The rows 1, 2, 2/1 and 2/2 make 4 in Positionen, set components included, while LetzteID
    // holds the highest position number, 2.
    EXPECT_EQ(kopf(4, 401, "Positionen").toInt(), 4);
    EXPECT_EQ(kopf(4, 401, "LetzteID").toInt(), 2);
}

TEST_F(AuftragUmwandelnTest, ARollBackReturnsAMultipliedDeliveryExactly) {
    // 0.333 × 7 is 2.33 ordered, 1.83 to deliver, 0.26 in the new position; taking back
    // 0.26 × 7 = 1.82 would leave a hundredth behind.
    bestand("A2", 1);
    // One A2 does not fill a set that needs two, and head rule 1 forbids a partial delivery. What
    // position 1 has received by then has to be taken back.
    bestellen(1, 0, 0.5, 0.333, 7);
    dialogs.expect(MessageKind::Information, vx::beleg::UmwandelnErgebnisText(1));
    lieferung.DeliverAuftrag();
    dialogs.verifyAllUsed();
    vx::db::Table p(*dm->database());
    p.setFolder(dm->TBelegPositionen->folder());
    p.setTableName(QStringLiteral("BelegPositionen"));
    p.open();
    ASSERT_TRUE(p.locate("BelegGruppeID;BelegID;ID", {2, auftragId, 1}));
    // EXPECT_EQ compares the doubles exactly. Subtracting 1.82 from the 2.33 reached would give
    // 0.51; only restoring the former value gives 0.5.
    EXPECT_EQ(p.fieldByName(QStringLiteral("Geliefert")).asFloat(), 0.5) << "exactly, no drift";
    EXPECT_EQ(neueBelege(), 0);
    EXPECT_EQ(artikelWerte("Reserviert"), QStringLiteral("0,0,0"));
}

TEST_F(AuftragUmwandelnTest, AFailingSecondPositionLeavesNoNewDocument) {
    // Throws when the set's row is about to be saved. The A1 position comes before it, so the run
    // breaks off with work to undo.
    dm->TBelegPositionen->beforePost.add(
        QStringLiteral("Test"), vx::db::RulePhase::Check, [](vx::db::Table& t) {
            if (t.fieldByName(QStringLiteral("ArtikelIDa")).asString() == u"SET")
                throw std::runtime_error("kaputt");
        });
    bestellen(0, 0, 0);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Fehler 30!")));
    dialogs.expect(MessageKind::Information, vx::beleg::UmwandelnErgebnisText(99));
    lieferung.DeliverAuftrag();
    dialogs.verifyAllUsed();
    dm->TBelegPositionen->beforePost.remove(QStringLiteral("Test"));
    EXPECT_EQ(neueBelege(), 0);
    EXPECT_EQ(neuePositionen(), QStringList());
    EXPECT_EQ(geliefert(), QStringLiteral("0,0"));
    EXPECT_EQ(artikelWerte("Reserviert"), QStringLiteral("0,0,0"));
    EXPECT_EQ(kopf(2, auftragId, "Status").toInt(), 4);
}

TEST_F(AuftragUmwandelnTest, ARefusedLockDeliversNothing) {
    bestellen(0, 0, 0);
    // Another workstation holds the client's lock.
    {
        // The foreign lock is held until this block ends, so the run has to take place inside it.
        // refusal() supplies the pattern for the expected box.
        vx::test::ForeignBookingLock fremd(*dm->database());
        dialogs.expectMatch(vx::ui::MessageKind::Error, fremd.refusal());
        EXPECT_FALSE(lieferung.DeliverAuftrag());
    }
    dialogs.verifyAllUsed();
    EXPECT_FALSE(dm->bookingLock().held());
    EXPECT_EQ(neueBelege(), 0);
    EXPECT_EQ(geliefert(), QStringLiteral("0,0"));
    EXPECT_EQ(kopf(2, auftragId, "Status").toInt(), 4);
}

// The run detaches the documents' after-save rule for its own saves; it is back afterwards.
TEST_F(AuftragUmwandelnTest, TheAfterSaveRuleIsBackAfterTheRun) {
    int nachSpeichern = 0;
    // The former rule is kept so that the counting one can still call it and the end of the test
    // can put it back.
    const vx::db::TableAfterEvent regel = belege().afterPost;
    belege().afterPost = [&](vx::db::Table& t) {
        ++nachSpeichern;
        if (regel)
            regel(t);
    };
    bestellen(0, 0, 0);
    dialogs.expect(MessageKind::Information, "2 Positionen übernommen.");
    dialogs.expect(MessageKind::Information, kErledigt);
    lieferung.DeliverAuftrag();
    dialogs.verifyAllUsed();
    EXPECT_EQ(neueBelege(), 1);
    EXPECT_EQ(nachSpeichern, 0) << "the run's own saves pass by the rule";
    // A save by hand after the run must reach the rule again. Without this step, the count of 0
    // above would also fit a rule that had been lost for good.
    stehen(2, auftragId);
    belege().edit();
    f("Betreff").setValue(QStringLiteral("danach"));
    belege().post();
    EXPECT_EQ(nachSpeichern, 1);
    // The counting rule refers to locals of this test, so it has to come off before they go out of
    // scope.
    belege().afterPost = regel;
}

TEST_F(AuftragUmwandelnTest, ResultTexts) {
    EXPECT_EQ(vx::beleg::UmwandelnErgebnisText(4),
              QStringLiteral("Teil-Lieferung einer Position untersagt"));
    EXPECT_EQ(vx::beleg::UmwandelnErgebnisText(50), QStringLiteral("Set-Artikel nicht gefunden"));
    // 7 has no text of its own and gets the general one.
    EXPECT_EQ(vx::beleg::UmwandelnErgebnisText(7), QStringLiteral("Nicht definierter Fehlercode"));
}

TEST_F(AuftragUmwandelnTest, TheF4Questions) {
    const QString manuell = QStringLiteral(
        "Möchten Sie für den aktiven Auftrag manuell eine (Teil-)Lieferung zusammenstellen?");
    const QString alle = QStringLiteral(
        "Möchten Sie für den aktiven Auftrag eine Lieferung aller lieferbaren Artikel ausführen?");
    const QString berechnen = QStringLiteral("Möchten Sie den Lieferschein berechnen?");
    const struct {
        int gruppe, status;
        QString frage;
        DialogResult antwort;
        const char* aktion;  // m manual delivery, r invoice, k conversion
        // The expected return value of CreateFolgeBeleg(). For an order at status 3, No and Cancel
        // both do nothing, but Cancel returns true and No returns false.
        bool verbraucht;
    } faelle[] = {
        {2, 3, manuell, DialogResult::Yes, "m", true},
        {2, 3, manuell, DialogResult::No, "", false},
        {2, 3, manuell, DialogResult::Cancel, "", true},
        {2, 4, alle, DialogResult::Yes, "k", true},
        {2, 4, alle, DialogResult::No, "", false},
        {2, 19, {}, DialogResult::Yes, "", false},
        {3, 6, berechnen, DialogResult::Yes, "r", true},
        {3, 6, berechnen, DialogResult::No, "", false},
        {3, 7, {}, DialogResult::Yes, "", false},
        {4, 1, {}, DialogResult::Yes, "", false},
    };
    bestellen(0, 0, 0);
    vx::test::addPlain(*dm->TBelege,
                       {{"GruppeID", 3}, {"ID", 301}, {"ArtID", 3}, {"AdresseID", 1000}});
    vx::test::addPlain(*dm->TBelege,
                       {{"GruppeID", 4}, {"ID", 499}, {"ArtID", 4}, {"AdresseID", 1000}});
    QString aktion;
    // Both hooks append to the same local string, so one comparison shows which was called and
    // that the other was not.
    lieferung.hooks.manuelleLieferung = [&] { aktion += 'm'; };
    lieferung.hooks.rechnungAusLieferschein = [&] { aktion += 'r'; };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.gruppe << "/" << c.status << " " << int(c.antwort));
        const int id = c.gruppe == 2 ? auftragId : c.gruppe == 3 ? 301 : 499;
        {
            // Writes the status for each case before stehen() goes to the document. This also
            // undoes the 19 that the conversion leaves on the order, so the next case starts from
            // 4 again.
            vx::db::Table t(*dm->database());
            t.setFolder(dm->TBelege->folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            ASSERT_TRUE(t.locate("GruppeID;ID", {c.gruppe, id}));
            t.edit();
            t.fieldByName(QStringLiteral("Status")).setValue(c.status);
            t.post();
        }
        stehen(c.gruppe, id);
        aktion.clear();
        if (!c.frage.isEmpty())
            dialogs.expect(MessageKind::Confirmation, c.frage, c.antwort);
        // QByteArray compares the characters, where == on two char pointers would compare
        // addresses. Only one row may convert: the order is built once, and a second run would
        // find everything delivered.
        if (QByteArray(c.aktion) == "k") {
            dialogs.expect(MessageKind::Information, "2 Positionen übernommen.");
            dialogs.expect(MessageKind::Information, kErledigt);
        }
        EXPECT_EQ(lieferung.CreateFolgeBeleg(), c.verbraucht);
        dialogs.verifyAllUsed();
        // The conversion has no hook to record it, so it shows in the order's status instead.
        if (QByteArray(c.aktion) == "k")
            EXPECT_EQ(kopf(2, auftragId, "Status").toInt(), 19);
        else
            EXPECT_EQ(aktion, QString::fromLatin1(c.aktion));
    }
}

}  // namespace
