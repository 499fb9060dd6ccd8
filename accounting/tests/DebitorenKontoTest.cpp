/*
 * Checks how a document gets its customer account before booking, and how a new number is drawn
 * for an address. The fixture stores addresses and invoices in a client database and replaces the
 * account pool by two callbacks that record their calls. Each test queues the dialogs it expects
 * together with their answers, calls the checked function, and then compares the result, the
 * stored account and the number counter. The counter is read before and after a call, because a
 * refused or failed assignment must not use up a number.
 */
#include "accounting/DebitorenKonto.h"

#include "core/records/NumberRanges.h"
#include "documents/BelegRegeln.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <vector>

// Named apart from the other tests of the batch it is compiled with.
namespace debitorenkonto_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using Kind = MessageKind;
using R = DialogResult;

// kVerband is an offset: the association of address 2020 gets the ID 7020. No address is ever
// stored under kFehlt, and its number 1009 also appears in the expected messages.
constexpr int kRechnung = 4, kAdresse = 1001, kVerband = 5000, kFehlt = 1009;
// Three different numbers, so the account a document ends up with shows which search key found it.
constexpr int kPoolMatchcode = 30003, kPoolName = 30004, kPoolZeile2 = 30005;

struct Box {
    Kind kind;
    const char* text;  // a pattern for the boxes of the error report
    // For error boxes, which need no decision, the default is enough.
    R answer = R::Ok;
};

// The pool of the tests: ranges for the document's match code, the address's name and the
// document's second line; the list hands back what the case chooses there.
class DebitorenKontoTest : public vx::test::ClientFixture {
public:
    DebitorenKontoTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "KontoPool=1\n") {
        // Stands in for the pool search. The expected keys are the first four characters of a
        // text: MUSTER gives MUST, Herrmann KG gives Herr and Frau Muster gives Frau. For any
        // other key it returns 0, meaning that no range matches, and the code under test turns to
        // the list.
        pool.SammelKontoSuchen = [this](Table&, const QString& key, bool meldungen) {
            gesucht << key;
            EXPECT_TRUE(meldungen);
            return key == QStringLiteral("MUST")   ? kPoolMatchcode
                   : key == QStringLiteral("Herr") ? kPoolName
                   : key == QStringLiteral("Frau") ? kPoolZeile2
                                                   : 0;
        };
        // Stands in for the list the user picks from. A listenWahl of 0 means that nothing was
        // chosen.
        pool.ShowDebKtoPool = [this] {
            ++listen;
            return listenWahl;
        };
        // Gives the counter a defined start; the call returns 1 when the value was set.
        EXPECT_EQ(
            nummern().NummerVergeben(vx::core::NummerSetzen, vx::core::NummernStamm, 2, {}, 20000),
            1);
    }

    vx::core::NumberRanges& nummern() { return *dm->numberRanges(); }
    // Reads the number that would be drawn next without using it up, so a test may call it before
    // and after the checked function.
    int naechsteNummer() {
        return nummern().NummerVergeben(vx::core::NummerLesen, vx::core::NummernStamm, 2, {});
    }
    // A null konto stores an address without an account.
    void adresse(int id, const QVariant& konto) {
        addPlain(*dm->TAdressen,
                 {{"ID", id}, {"Name1", QStringLiteral("Herrmann KG")}, {"DebitorenKonto", konto}});
    }
    // An invoice to `adresseId` (billed to the association `verband` when given), current in
    // TBelege.
    vx::documents::BelegDaten beleg(int adresseId, const QVariant& konto,
                                    const QVariant& verband = {},
                                    const QString& zeile2 = QStringLiteral("Frau Muster")) {
        // Raised before use, so nr names the newest document, which belegKonto() then reads.
        ++nr;
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", nr},
                                {"ArtID", kRechnung},
                                {"Status", 2},
                                {"AdresseID", adresseId},
                                {"Matchcode", QStringLiteral("MUSTER")},
                                {"Zeile2", zeile2},
                                {"Zeile6", QStringLiteral("Berlin")},
                                {"DebKredKonto", konto},
                                {"BelegAnEKVB", !verband.isNull()},
                                {"EKVBID", verband}});
        // The row has to be visible to the shared table before locate() can make it the current
        // one.
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, nr}));
        // Carries the key values of the stored row, but not its account, which stands only in the
        // table.
        vx::documents::BelegDaten b;
        b.GruppeID = gruppe;
        b.ID = nr;
        b.ArtID = kRechnung;
        b.Status = 2;
        b.AdresseID = adresseId;
        return b;
    }
    QVariant konto(const Table& like, const char* key, const QVariantList& values,
                   const char* field) {
        // Opens a table of its own on the same data. It reads what was really stored and leaves
        // the position of the shared table alone.
        Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        // A missing row gives a text instead of null, so it cannot pass for a row with an empty
        // account.
        if (!t.locate(QString::fromLatin1(key), values))
            return QStringLiteral("fehlt");
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
    QVariant belegKonto() {
        return konto(*dm->TBelege, "GruppeID;ID", {gruppe, nr}, "DebKredKonto");
    }
    // A text that starts with ^ is matched as a pattern, any other must be equal. Patterns serve
    // where a message goes on after the part that is known.
    void expect(const std::vector<Box>& boxes) {
        for (const Box& b : boxes) {
            const QString text = QString::fromUtf8(b.text);
            if (text.startsWith(u'^'))
                dialogs.expectMatch(b.kind, QRegularExpression(text), b.answer);
            else
                dialogs.expect(b.kind, text, b.answer);
        }
    }
    // Makes every update of the address table fail, as a full disk would.
    void adressenSchreibfehler() {
        // The trigger lives in the temporary schema of this connection and fires on updates only,
        // so addresses can still be read and inserted. RAISE(ABORT) makes the UPDATE fail and
        // undoes what the statement had changed.
        const QString sql =
            QStringLiteral(
                "CREATE TEMP TRIGGER vx_fehler BEFORE UPDATE ON \"%1\".\"%2\" "
                "BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END")
                .arg(dm->database()->storeOf(dm->TAdressen->folder()), dm->TAdressen->tableName());
        ASSERT_EQ(sqlite3_exec(dm->database()->handle(), sql.toUtf8().constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }

    vx::accounting::DebKtoPoolPorts pool;
    QStringList gesucht;
    int listen = 0, listenWahl = 0;
    // The first document therefore gets the number 4711.
    int nr = 4710;
    const int gruppe = vx::documents::BelegArtGruppe(kRechnung);
};

// Both account numbers are part of the text, so the cases that expect this box must use 10001 for
// the address and 20002 for the document.
const char* const kAnders =
    "Bei der Adresse ist eine andere Debitoren-Kontonummer (10001) als beim Beleg (20002) "
    "hinterlegt!\rNummer aus Adresse übernehmen?";
const char* const kNeueFrage =
    "Die Adresse hat kein Debitoren-Konto!\rSoll das nächste freie zugewiesen werden?";
// The customer is named from Zeile2 and Zeile6 of the document, not from the name of the address,
// which is Herrmann KG.
const char* const kKunde = "Der Kunde \"Frau Muster, Berlin\" hat keine Debitoren-Kontonummer!";
const char* const kHolen = "Sammel-Kontonummer holen über ...";
const char* const kLaden = "^Fehler beim Laden der Adresse Nummer 1009!";
const char* const kVerbandText =
    "Einkaufsverbände benötigen eigene Debitoren-Konten und können nicht auf Sammelkonten "
    "gebucht werden!";

// Each collective-account mode over the accounts address and document carry: the address's
// number is taken over, a document's own number stays, a differing one only on Yes; without
// any, mode 0 draws after its question, mode 1 asks new or collective, modes 2 and 3 search the
// pool by the address's name or the document's match code, a key without range leads to the
// list; an association's document without account is never booked.
TEST_F(DebitorenKontoTest, EachModeGivesTheDocumentItsAccount) {
    // Verband stands for an invoice whose own address has an account while the association it is
    // billed to has none.
    enum Adresse { MitKonto, OhneKonto, Fehlt, Verband };
    struct Case {
        const char* name;
        int modus;
        Adresse adresse;
        QVariant belegKonto;
        std::vector<Box> boxes;
        // What the list returns in this case, while listen below tells how often it may be opened.
        int listenWahl;
        bool ergebnis;
        QVariant danach;  // the document's account afterwards; -1: the number drawn
        QStringList gesucht;
        int listen;
    };
    const QVariant ohne;
    // An address that cannot be loaded has no name to search by. Mode 2 then reports that nothing
    // was found and opens the list, whereas mode 3 still succeeds through the document's match
    // code. In mode 0 even a Yes ends in false, because there is no address to store the number
    // with, and the counter must stay. For an association the 10001 of the invoice address must
    // not be used.
    const std::vector<Case> cases{
        {"address only", 0, MitKonto, ohne, {}, 0, true, 10001, {}, 0},
        {"address only, mode 3", 3, MitKonto, ohne, {}, 0, true, 10001, {}, 0},
        {"document only", 0, OhneKonto, 20002, {}, 0, true, 20002, {}, 0},
        {"document only, mode 2", 2, OhneKonto, 20002, {}, 0, true, 20002, {}, 0},
        {"both differ, Yes",
         1,
         MitKonto,
         20002,
         {{Kind::Warning, kAnders, R::Yes}},
         0,
         true,
         10001,
         {},
         0},
        {"both differ, No",
         2,
         MitKonto,
         20002,
         {{Kind::Warning, kAnders, R::No}},
         0,
         true,
         20002,
         {},
         0},
        {"neither, mode 0",
         0,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kNeueFrage, R::Yes}},
         0,
         true,
         -1,
         {},
         0},
        {"neither, mode 0, No",
         0,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kNeueFrage, R::No}},
         0,
         false,
         ohne,
         {},
         0},
        {"neither, mode 1, new",
         1,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kKunde, R::Yes}},
         0,
         true,
         -1,
         {},
         0},
        {"neither, mode 1, cancel",
         1,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kKunde, R::Cancel}},
         0,
         false,
         ohne,
         {},
         0},
        {"neither, mode 1, match code",
         1,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kKunde, R::No}, {Kind::Confirmation, kHolen, R::Yes}},
         0,
         true,
         kPoolMatchcode,
         {"MUST"},
         0},
        {"neither, mode 1, second line",
         1,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kKunde, R::No}, {Kind::Confirmation, kHolen, R::No}},
         0,
         true,
         kPoolZeile2,
         {"Frau"},
         0},
        {"neither, mode 1, list",
         1,
         OhneKonto,
         ohne,
         {{Kind::Confirmation, kKunde, R::No}, {Kind::Confirmation, kHolen, R::Ok}},
         40004,
         true,
         40004,
         {},
         1},
        {"neither, mode 2", 2, OhneKonto, ohne, {}, 0, true, kPoolName, {"Herr"}, 0},
        {"neither, mode 3", 3, OhneKonto, ohne, {}, 0, true, kPoolMatchcode, {"MUST"}, 0},
        {"address missing, mode 0",
         0,
         Fehlt,
         ohne,
         {{Kind::Error, kLaden}, {Kind::Confirmation, kNeueFrage, R::Yes}},
         0,
         false,
         ohne,
         {},
         0},
        {"address missing, mode 2, list",
         2,
         Fehlt,
         ohne,
         {{Kind::Error, kLaden},
          {Kind::Error,
           "Es konnte keine Sammel-Kontonummer für \"Adresse Nr. 1009\" gefunden werden!"}},
         40004,
         true,
         40004,
         {},
         1},
        {"address missing, mode 2, nothing chosen",
         2,
         Fehlt,
         ohne,
         {{Kind::Error, kLaden},
          {Kind::Error,
           "Es konnte keine Sammel-Kontonummer für \"Adresse Nr. 1009\" gefunden werden!"}},
         0,
         false,
         ohne,
         {},
         1},
        {"address missing, mode 3",
         3,
         Fehlt,
         ohne,
         {{Kind::Error, kLaden}},
         0,
         true,
         kPoolMatchcode,
         {"MUST"},
         0},
        {"association, mode 0",
         0,
         Verband,
         ohne,
         {{Kind::Error, kVerbandText}},
         0,
         false,
         ohne,
         {},
         0},
        {"association, mode 3",
         3,
         Verband,
         ohne,
         {{Kind::Error, kVerbandText}},
         0,
         false,
         ohne,
         {},
         0},
        {"association with account", 2, Verband, 20002, {}, 0, true, 20002, {}, 0},
    };
    int id = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an address of its own, so an account assigned in one case cannot decide
        // the next.
        ++id;
        // An association's document: its own address has an account, the association none.
        adresse(id, c.adresse == MitKonto || c.adresse == Verband ? QVariant(10001) : QVariant());
        QVariant verband;
        if (c.adresse == Verband) {
            verband = kVerband + id;
            adresse(verband.toInt(), QVariant());
        }
        // For a missing address the document points to 1009 instead of the row just stored.
        vx::documents::BelegDaten b =
            beleg(c.adresse == Fehlt ? kFehlt : id, c.belegKonto, verband);
        dm->Mandant.SammelDebKto = c.modus;
        // The recorders are cleared for each case, since the pool callbacks only ever add to them.
        gesucht.clear();
        listen = 0;
        listenWahl = c.listenWahl;
        const int vorher = naechsteNummer();
        expect(c.boxes);
        EXPECT_EQ(vx::accounting::DebitorenKontoPruefen(*dm, b, pool), c.ergebnis);
        dialogs.verifyAllUsed();
        // The drawn number depends on the cases before, so the table holds -1 and the comparison
        // uses the number read just before the call.
        const bool gezogen = c.danach == QVariant(-1);
        EXPECT_EQ(belegKonto(), gezogen ? QVariant(vorher) : c.danach);
        // Moves on by exactly one when a number was drawn. In all other cases, among them a
        // declined question and a missing address, it must stay where it was.
        EXPECT_EQ(naechsteNummer(), gezogen ? vorher + 1 : vorher);
        if (gezogen) {
            // A new number belongs to the address as well as the document, so that the customer's
            // next document finds it there.
            EXPECT_EQ(konto(*dm->TAdressen, "ID", {id}, "DebitorenKonto").toInt(), vorher);
        }
        EXPECT_EQ(gesucht, c.gesucht);
        EXPECT_EQ(listen, c.listen);
    }
}

// Mode 1 offers one candidate button when match code and second line start alike, else two,
// each between quotes, beside the list and Cancel.
TEST_F(DebitorenKontoTest, TheCollectiveQuestionNamesEachCandidateOnce) {
    struct Case {
        const char* zeile2;
        QList<R> buttons;
        QStringList texte;
    };
    // MUSTERMANN and the match code MUSTER both shorten to MUST, which leaves one candidate. Yes
    // takes the match code, No the second line and Ok the list; with one candidate the No button
    // is missing.
    const std::vector<Case> cases{
        {"MUSTERMANN", {R::Yes, R::Ok, R::Cancel}, {"\"MUST\"", "&Liste", ""}},
        {"Frau Muster", {R::Yes, R::No, R::Ok, R::Cancel}, {"\"MUST\"", "\"Frau\"", "&Liste", ""}},
    };
    dm->Mandant.SammelDebKto = 1;
    adresse(kAdresse, QVariant());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zeile2);
        vx::documents::BelegDaten b = beleg(kAdresse, QVariant(), {}, c.zeile2);
        // No to the first question asks for a collective account and leads to the second.
        // Cancelling there leaves the address without an account, so the next case can use it
        // again.
        dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Der Kunde"), R::No);
        dialogs.expect(Kind::Confirmation, kHolen, R::Cancel);
        // The transcript grows over both cases, so its size is compared with the one before the
        // call.
        const size_t vorher = dialogs.transcript().size();
        EXPECT_FALSE(vx::accounting::DebitorenKontoPruefen(*dm, b, pool));
        ASSERT_EQ(dialogs.transcript().size(), vorher + 2);
        const auto& frage = dialogs.transcript().back();
        EXPECT_EQ(frage.buttons, c.buttons);
        EXPECT_EQ(frage.buttonTexts, c.texte);
        EXPECT_TRUE(belegKonto().isNull());
    }
    // The oldest entry is the first question of the first case. Its Yes button assigns a new
    // number and its No button leads to the collective account.
    const auto& kunde = dialogs.transcript().front();
    EXPECT_EQ(kunde.buttonTexts, (QStringList{"&Neue vergeben", "&Sammel-Konto", ""}));
}

// Without the pool switch every mode is the individual numbers' mode; with an empty counter the
// booking is refused before any question and the counter stays as it was.
TEST_F(DebitorenKontoTest, WithoutPoolOrCounterOnlyIndividualNumbersCount) {
    setSystemSwitches("KontoPool=0\n");
    // With the pool switched on, mode 3 would search by match code without asking. The question
    // expected below belongs to mode 0.
    dm->Mandant.SammelDebKto = 3;
    adresse(kAdresse, QVariant());
    vx::documents::BelegDaten b = beleg(kAdresse, QVariant());
    dialogs.expect(Kind::Confirmation, kNeueFrage, R::No);
    EXPECT_FALSE(vx::accounting::DebitorenKontoPruefen(*dm, b, pool));
    EXPECT_TRUE(gesucht.isEmpty());

    // Nor is a missing address looked for in the pool then.
    b = beleg(kFehlt, QVariant());
    dialogs.expectMatch(Kind::Error, QRegularExpression(kLaden));
    EXPECT_FALSE(vx::accounting::DebitorenKontoPruefen(*dm, b, pool));

    // A counter of 0 counts as no number on file, so there is nothing a question could offer.
    ASSERT_EQ(nummern().NummerVergeben(vx::core::NummerSetzen, vx::core::NummernStamm, 2, {}, 0),
              1);
    const QVariant zaehler = naechsteNummer();
    b = beleg(kAdresse, QVariant());
    dialogs.expect(Kind::Error,
                   "Die Adresse hat kein Debitoren-Konto und im Mandantenstamm ist keine Nummer "
                   "hinterlegt!\rBuchen nicht möglich.");
    EXPECT_FALSE(vx::accounting::DebitorenKontoPruefen(*dm, b, pool));
    EXPECT_EQ(naechsteNummer(), zaehler);
    dialogs.verifyAllUsed();
}

// A number is drawn only for an address without one; when storing it fails the number goes
// back to the counter, so the next address gets it.
TEST_F(DebitorenKontoTest, AFailedAddressSaveGivesTheNumberBack) {
    // An address that already has an account is refused with -1 before the counter is touched.
    adresse(kAdresse, 10001);
    const int vorher = naechsteNummer();
    dialogs.expectMatch(Kind::Error, QRegularExpression("hat bereits eine Debitoren-Kontonummer"));
    EXPECT_EQ(vx::accounting::AssignDebKredKto(*dm, kAdresse, true), -1);
    EXPECT_EQ(naechsteNummer(), vorher);

    adresse(kAdresse + 1, QVariant());
    // Installed only after the address is stored, so the failure hits the moment when the drawn
    // number is written to it.
    adressenSchreibfehler();
    dialogs.expectMatch(Kind::Error, QRegularExpression("Fehler beim Zuweisen des Kontos!$"));
    EXPECT_EQ(vx::accounting::AssignDebKredKto(*dm, kAdresse + 1, true), -1);
    // The number had already been drawn when the update failed. Had it not been returned, the
    // counter would stand one higher and leave a gap.
    EXPECT_EQ(naechsteNummer(), vorher);
    EXPECT_TRUE(konto(*dm->TAdressen, "ID", {kAdresse + 1}, "DebitorenKonto").isNull());
    // Once the trigger is gone the same call succeeds and gets the very number that was handed
    // back.
    ASSERT_EQ(sqlite3_exec(dm->database()->handle(), "DROP TRIGGER temp.vx_fehler", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(vx::accounting::AssignDebKredKto(*dm, kAdresse + 1, true), vorher);
    EXPECT_EQ(naechsteNummer(), vorher + 1);
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace debitorenkonto_test
