/*
 * Runs the writing side of payables against a client database and checks what is stored
 * afterwards. A test sets up rows, queues the dialogs it expects with their answers, calls the
 * function on the data module's shared table and reads back through a separate cursor. Dialogs
 * have to be queued before the call that raises them, and the shared table has to be positioned
 * again once an earlier step has moved it. Failing writes are staged by a trigger, interrupted
 * ones in a child process. The scan import needs no client, just a temporary folder and a fake
 * archive.
 */
#include "accounting/FibuDienste.h"
#include "accounting/payables/BelegZuweisung.h"
#include "accounting/payables/ERFreigabe.h"
#include "accounting/payables/ERStorno.h"
#include "accounting/payables/ERVerlegen.h"
#include "accounting/payables/KatalogCursor.h"
#include "accounting/payables/ScanImport.h"
#include "accounting/records/OPRegeln.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace er_schreiben_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::test::FieldValues;
using vx::test::setPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using namespace vx::accounting::payables;

const QByteArray kSchalter = "Modus=4\nLeistungen=0\n[DateiAblage]\nStatisch=Ablage";

// A client with a supplier and payables, read and written through the data module's table with
// its rules.
class ERSchreibenTest : public vx::test::ClientFixture {
public:
    // The base class and regeln are complete before this body runs, so dm exists when the rules
    // are installed.
    ERSchreibenTest() : ClientFixture(vx::test::ClientStage::LoggedIn, kSchalter) {
        regeln.install();
    }

    // Adds a payable that passes the checks of a move: open, FiBuStatus 1, nothing paid, not
    // marked as a credit. id also serves as running number, so payables with different ids do not
    // share year and number. mehr is written over the defaults.
    void posten(int id, FieldValues mehr = {}) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("V")},
                                      {"AdresseID", 2001},
                                      {"DebKredKonto", 72001},
                                      {"MatchCode", QStringLiteral("ALT")},
                                      {"Jahr", 2012},
                                      {"LfdNr", id},
                                      {"Status", QStringLiteral("O")},
                                      {"MahnStatus", QStringLiteral("O")},
                                      {"Betrag", 119.0},
                                      {"BelegDatum", QDate(2012, 3, 1)},
                                      {"FiBuStatus", 1},
                                      {"BisherBezahlt", 0.0},
                                      {"BisherBezahltSkonto", 0.0}});
        setPlain(*dm->TOffenePosten, id, mehr);
    }
    // The fields of payable `id` as stored.
    QString gespeichert(int id, const QStringList& felder) {
        // A second cursor on the same table sees what has been stored, not an edit still pending
        // in the data module's table.
        Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(dm->TOffenePosten->tableName());
        t.open();
        if (!t.locate(QStringLiteral("ID"), {id}))
            return QStringLiteral("missing");
        // Values are joined by a space and an empty field adds nothing, so for Freigabe and
        // FreigabeBenutzerID "1 " is a waiting payable without employee, and " 1" an employee with
        // Freigabe emptied.
        QStringList werte;
        for (const QString& f : felder)
            werte << t.fieldByName(f).asString();
        return werte.join(u' ');
    }
    Table& op() { return *dm->TOffenePosten; }
    // Puts the shared table on payable id. A range left by a release list would hide the row, so
    // range and index are dropped first. A missing row is reported by EXPECT, as ASSERT cannot be
    // used in a function that returns a value; the table is returned all the same.
    Table& aufPosten(int id) {
        op().cancelRange();
        op().setIndexName(QString());
        op().refresh();
        EXPECT_TRUE(op().locate(QStringLiteral("ID"), {id}));
        return op();
    }
    // By default an active employee of client 1 with the release right; mehr then takes away or
    // adds what a case needs.
    void mitarbeiter(int id, const char* name, FieldValues mehr) {
        addPlain(*dm->TBenutzer, {{"ID", id},
                                  {"Name", QString::fromUtf8(name)},
                                  {"Aktiv", true},
                                  {"ERFreigabe", 1},
                                  {"MandantID", 1}});
        setPlain(*dm->TBenutzer, id, mehr);
    }
    // Every row of `name` (a catalogue table) as its `felder`.
    QStringList zeilen(const char* name, const QStringList& felder) {
        QStringList out;
        std::unique_ptr<Table> t = katalogCursor(*dm, QString::fromLatin1(name));
        // Answered with a marker row, so that a missing table cannot pass for an empty one.
        if (!t)
            return {QStringLiteral("no table")};
        for (t->first(); !t->eof(); t->next()) {
            QStringList z;
            for (const QString& f : felder)
                z << t->fieldByName(f).asString();
            out << z.join(u' ');
        }
        return out;
    }
    // Makes every insert into the catalogue table `name` fail, as a full disk would.
    void einfuegenScheitert(const char* name) {
        // The trigger is temporary: it belongs to this connection and is not stored in the
        // database file. ABORT undoes the failing statement and leaves an open transaction open,
        // so undoing earlier writes is up to the code under test.
        std::unique_ptr<Table> t = katalogCursor(*dm, QString::fromLatin1(name));
        ASSERT_TRUE(t);
        // The trigger's name has to match the one keinFehler drops: here it is built from the
        // cursor's table name, there from the catalogue name.
        const QString sql = QStringLiteral(
                                "CREATE TEMP TRIGGER vx_fehler_%1 BEFORE INSERT ON \"%2\".\"%1\" "
                                "BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END")
                                .arg(t->tableName(), dm->database()->storeOf(t->folder()));
        ASSERT_EQ(sqlite3_exec(dm->database()->handle(), sql.toUtf8().constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    // Has to run before the table can take inserts again. IF EXISTS lets it pass when no trigger
    // was set.
    void keinFehler(const char* name) {
        const QString sql = QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_fehler_%1")
                                .arg(QString::fromLatin1(name));
        sqlite3_exec(dm->database()->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    // As a member it is built after the base class has set dm, and destroyed before the base class
    // is.
    vx::accounting::records::OPRegeln regeln{*dm};
};

// The fields a move changes, in the order of the danach texts: "2001 72001 ALT" before, "70012
// 70012 MUELLER" after.
const QStringList kOrt{"AdresseID", "DebKredKonto", "MatchCode"};

// Moving a payable to the remembered address: each refusal in its order leaves it, a No too;
// Yes moves supplier, payables account and match code together.
TEST_F(ERSchreibenTest, APayableMovesToTheRememberedAddressOnlyWhenEveryCheckPasses) {
    addPlain(*dm->TAdressen, {{"ID", 70012},
                              {"Name1", QStringLiteral("Müller GmbH")},
                              {"Plz", QStringLiteral("12345")},
                              {"Ort", QStringLiteral("Berlin")},
                              {"KreditorenKonto", 70012},
                              {"MatchCode", QStringLiteral("MUELLER")}});
    // Has no KreditorenKonto: such an address is found, and the move is refused only after the
    // question.
    addPlain(*dm->TAdressen, {{"ID", 70013},
                              {"Name1", QStringLiteral("Ohne Konto")},
                              {"Plz", QStringLiteral("1")},
                              {"Ort", QStringLiteral("X")}});
    const QString frage = QStringLiteral(
        "Diese Eingangsrechnung zur Adresse\r70012 - Müller GmbH, 12345 Berlin\r"
        "verlegen?");
    struct Case {
        const char* name;
        // Held as a vector: a brace list in a table outlives its array only to the end of the
        // table's initialisation.
        std::vector<vx::test::FieldValue> felder;
        int adresse;
        // The boxes in the order they come up, each with its answer.
        std::vector<std::pair<QString, DialogResult>> boxen;
        const char* danach;
    };
    // A cent in BisherBezahltSkonto is enough to stop a move, so discount taken counts as paid.
    // The account is looked at last: the row without creditor account has its question answered
    // Yes and gets the error afterwards.
    const std::vector<Case> cases{
        {"booked",
         {{"FiBuStatus", 2}},
         70012,
         {{QStringLiteral("Diese Eingangsrechnung wurde bereits verbucht "
                          "(Rechnungs-Eingangsbuch/Fibu) und kann nicht mehr verlegt werden!"),
           DialogResult::Ok}},
         "2001 72001 ALT"},
        {"credit",
         {{"Gutschrift", true}},
         70012,
         {{QStringLiteral("Gutschriften können nicht verlegt werden!"), DialogResult::Ok}},
         "2001 72001 ALT"},
        {"paid a cent",
         {{"BisherBezahltSkonto", 0.01}},
         70012,
         {{QStringLiteral("Auf diese Eingangsrechnung wurden bereits Zahlungen verbucht.\r"
                          "Verlegen nicht mehr möglich."),
           DialogResult::Ok}},
         "2001 72001 ALT"},
        {"address gone",
         {},
         999,
         {{QStringLiteral("Gemerkte Adresse Nr. 999 nicht gefunden!"), DialogResult::Ok}},
         "2001 72001 ALT"},
        {"no creditor account",
         {},
         70013,
         {{QStringLiteral("Diese Eingangsrechnung zur Adresse\r70013 - Ohne Konto, 1 X\r"
                          "verlegen?"),
           DialogResult::Yes},
          {QStringLiteral("Die gemerkte Adresse hat kein Kreditorenkonto!\r"
                          "Verlegen nicht möglich."),
           DialogResult::Ok}},
         "2001 72001 ALT"},
        {"answered No", {}, 70012, {{frage, DialogResult::No}}, "2001 72001 ALT"},
        {"moved", {}, 70012, {{frage, DialogResult::Yes}}, "70012 70012 MUELLER"},
    };
    int id = 100;
    for (const Case& c : cases) {
        // A payable of its own for each case, 101 to 107, so no row starts from what the one
        // before it left.
        posten(++id);
        for (const auto& [feld, wert] : c.felder)
            setPlain(*dm->TOffenePosten, id, {{feld, wert}});
        // An Ok answer stands for an error box, Yes and No for a question.
        for (const auto& [text, antwort] : c.boxen)
            dialogs.expect(
                antwort == DialogResult::Ok ? MessageKind::Error : MessageKind::Confirmation, text,
                antwort);
        // True is expected just where danach differs from the starting values, that is in the
        // moved row.
        EXPECT_EQ(Verlegen(*dm, aufPosten(id), c.adresse),
                  QString::fromLatin1(c.danach) != QStringLiteral("2001 72001 ALT"))
            << c.name;
        EXPECT_EQ(gespeichert(id, kOrt), QString::fromLatin1(c.danach)) << c.name;
        // Checked per case, so a box that failed to appear is blamed on its own row.
        dialogs.verifyAllUsed();
    }
    // A read-only employee moves nothing.
    posten(200);
    // An error and no question is queued for this call: access is checked before the user is
    // asked.
    ini->NurLesen = true;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_FALSE(Verlegen(*dm, aufPosten(200), 70012));
    EXPECT_EQ(gespeichert(200, kOrt), QStringLiteral("2001 72001 ALT"));
}

// Cancelling asks and leaves the payable cancelled; reactivating asks and opens it again, a
// supplier credit only when its credit is booked again, which sees it no longer cancelled.
TEST_F(ERSchreibenTest, CancelAndReactivateAskAndACreditStaysCancelledWhenItsBookingFails) {
    const QString stornieren = QStringLiteral("Verbindlichkeit stornieren?");
    const QString reaktivieren =
        QStringLiteral("Verbindlichkeit wurde bereits storniert!\rReaktivieren?");
    const QStringList status{"Status", "MahnStatus"};
    vx::accounting::FibuDienste fibu(*dm);
    fibu.setOPRegeln(&regeln);
    // imSchritt is handed on to the booking, which ties the reopening of the payable to the credit
    // payment: both are kept or neither.
    const GutschriftNeuBuchen buchen = [&fibu](int id, const std::function<void()>& imSchritt) {
        return fibu.VerbindlichkeitGutschriftBuchen(id, imSchritt);
    };

    posten(10);
    dialogs.expect(MessageKind::Confirmation, stornieren, DialogResult::No);
    EXPECT_FALSE(StornoUmschalten(*dm, aufPosten(10), buchen));
    EXPECT_EQ(gespeichert(10, status), QStringLiteral("O O"));
    dialogs.expect(MessageKind::Confirmation, stornieren, DialogResult::Yes);
    EXPECT_TRUE(StornoUmschalten(*dm, aufPosten(10), buchen));
    EXPECT_EQ(gespeichert(10, status), QStringLiteral("S S"));
    // Asks the shared cursor, which has to agree with the stored row read above.
    EXPECT_TRUE(ERStorniert(op()));
    dialogs.expect(MessageKind::Confirmation, reaktivieren, DialogResult::No);
    EXPECT_FALSE(StornoUmschalten(*dm, aufPosten(10), buchen));
    EXPECT_EQ(gespeichert(10, status), QStringLiteral("S S"));
    dialogs.expect(MessageKind::Confirmation, reaktivieren, DialogResult::Yes);
    EXPECT_TRUE(StornoUmschalten(*dm, aufPosten(10), buchen));
    EXPECT_EQ(gespeichert(10, status), QStringLiteral("O O"));
    // An ordinary payable is reopened without a payment being booked.
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "BelegID", 10), 0);

    // A credit whose booking fails inside its step stays cancelled, without credit payment.
    posten(11, {{"Gutschrift", true},
                {"Status", QStringLiteral("S")},
                {"MahnStatus", QStringLiteral("S")}});
    // Booking the credit inserts into Zahlungen, so it fails there, after the user has said Yes.
    einfuegenScheitert("Zahlungen");
    dialogs.expect(MessageKind::Confirmation, reaktivieren, DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Fehler beim Buchen der Gutschrift")));
    EXPECT_FALSE(StornoUmschalten(*dm, aufPosten(11), buchen));
    keinFehler("Zahlungen");
    EXPECT_EQ(gespeichert(11, status), QStringLiteral("S S"));
    // The cursor too is back to cancelled; a reopening made inside the failed step must not linger
    // in it.
    EXPECT_TRUE(ERStorniert(op()));
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "BelegID", 11), 0);
    dialogs.verifyAllUsed();
    // Booked: open as a credit with its credit payment; the offset is offered afterwards.
    dialogs.expect(MessageKind::Confirmation, reaktivieren, DialogResult::Yes);
    // This question follows the booking, and No to it does not take the booking back: the call
    // returns true and the payment stays.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie Verbindlichkeiten bei diesem Lieferanten "
                                  "auswählen, um das Guthaben zu verrechnen?"),
                   DialogResult::No);
    EXPECT_TRUE(StornoUmschalten(*dm, aufPosten(11), buchen));
    // A credit reopens as G, where the ordinary payable above reopened as O.
    EXPECT_EQ(gespeichert(11, status), QStringLiteral("G O"));
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "BelegID", 11), 1);

    // A read-only employee changes nothing.
    ini->NurLesen = true;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_FALSE(StornoUmschalten(*dm, aufPosten(10), buchen));
    EXPECT_EQ(gespeichert(10, status), QStringLiteral("O O"));
}

// The copy of a payable gets a number of its own on saving and starts unpaid.
TEST_F(ERSchreibenTest, ACopyStartsWithoutNumberUnpaidAndNotExported) {
    // The row is appended and never posted; what counts is the values in the edit buffer.
    Table& t = op();
    t.append();
    // The outer loop runs once. It keeps the braced list alive while the inner loop reads it.
    for (const FieldValues& werte : {FieldValues{{"Jahr", 2012},
                                                 {"LfdNr", 17},
                                                 {"Aktion", 4},
                                                 {"FiBuStatus", 3},
                                                 {"BisherBezahlt", 50.0},
                                                 {"BisherBezahltSkonto", 1.0},
                                                 {"Abbuchen", true},
                                                 {"AlsRateWerten", true},
                                                 {"Mahnbescheid", true},
                                                 {"Betrag", 119.0}}})
        for (const auto& v : werte)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
    KopieVorbereiten(t);
    QStringList werte;
    for (const char* f :
         {"Jahr", "LfdNr", "Aktion", "FiBuStatus", "BisherBezahlt", "BisherBezahltSkonto",
          "Abbuchen", "AlsRateWerten", "Mahnbescheid", "Betrag"})
        werte << t.fieldByName(QString::fromLatin1(f)).asString();
    // Discards the row, so the values have to be collected before it.
    t.cancel();
    // In the order of the list: year and number empty, Aktion from 4 to 1, FiBuStatus from 3 to 1,
    // both paid sums empty, the three flags off, the amount of 119 kept.
    EXPECT_EQ(werte.join(u'|'), QStringLiteral("||1|1|||False|False|False|119"));
}

// The release list: releasing in release mode puts a payable wanting follow-up into the
// follow-up list, closing it there clears it, the next payable becomes current; refusing asks;
// without the right nothing is saved.
TEST_F(ERSchreibenTest, ReleasingMovesAPayableOnAndNeedsTheRight) {
    // The rights that count are those of employee 1, whose number the releases below store.
    setPlain(*dm->TBenutzer, 1, {{"ERFreigabe", 1}});
    posten(10, {{"Freigabe", 1}, {"Wiedervorlage", 1}});
    posten(11, {{"Freigabe", 1}});
    posten(12, {{"Freigabe", 1}});
    const QStringList felder{"Freigabe", "FreigabeBenutzerID"};
    // Narrows the shared table to the V rows whose Freigabe equals the mode's number; both ends of
    // the range are the same, so it works as an equality filter. The table is returned by
    // reference: t and w below are one table, and a later call changes the range for both.
    const auto liste = [this](FreigabeModus m) -> Table& {
        Table& t = op();
        t.setIndexName(QStringLiteral("FreigabeIdx"));
        t.setRange({QStringLiteral("V"), int(m)}, {QStringLiteral("V"), int(m)});
        t.first();
        return t;
    };
    const auto aktuell = [this] { return op().fieldByName(QStringLiteral("ID")).asInteger(); };

    Table& t = liste(FreigabeModus::Freigabe);
    ASSERT_TRUE(SetFreigabe(*dm, t, FreigabeModus::Freigabe, FreigabeAktion::Freigeben));
    // 3 is the number of the follow-up list. Payable 10 has Wiedervorlage set, so its release
    // passes it on; payable 11 below has not, and its Freigabe is emptied.
    EXPECT_EQ(gespeichert(10, felder), QStringLiteral("3 1"));
    // Payable 10 has dropped out of the range, so the cursor has to stand on the one after it.
    EXPECT_EQ(aktuell(), 11);
    ASSERT_TRUE(SetFreigabe(*dm, t, FreigabeModus::Freigabe, FreigabeAktion::Freigeben));
    EXPECT_EQ(gespeichert(11, felder), QStringLiteral(" 1"));
    EXPECT_EQ(aktuell(), 12);

    const QString zurueck =
        QStringLiteral("Die vorliegende Eingangs-Rechnung wirklich zurückweisen?");
    dialogs.expect(MessageKind::Confirmation, zurueck, DialogResult::No);
    EXPECT_FALSE(SetFreigabe(*dm, t, FreigabeModus::Freigabe, FreigabeAktion::Ablehnen));
    EXPECT_EQ(gespeichert(12, felder), QStringLiteral("1 "));
    dialogs.expect(MessageKind::Confirmation, zurueck, DialogResult::Yes);
    EXPECT_TRUE(SetFreigabe(*dm, t, FreigabeModus::Freigabe, FreigabeAktion::Ablehnen));
    // 2 marks the refusal, and the employee is stored as for a release.
    EXPECT_EQ(gespeichert(12, felder), QStringLiteral("2 1"));
    // 12 was the last row of this range, so the end of the table is accepted as well as another
    // row.
    EXPECT_TRUE(op().eof() || aktuell() != 12);

    Table& w = liste(FreigabeModus::Wiedervorlage);
    // Payable 10 came into this range by its release above.
    EXPECT_EQ(aktuell(), 10);
    ASSERT_TRUE(SetFreigabe(*dm, w, FreigabeModus::Wiedervorlage, FreigabeAktion::Freigeben));
    EXPECT_EQ(gespeichert(10, felder), QStringLiteral(" 1"));

    // Without the release right, or read-only, nothing is saved; closing a follow-up also takes
    // the follow-up right.
    posten(20, {{"Freigabe", 1}});
    posten(21, {{"Freigabe", 3}});
    // The follow-up right without the release right: releasing and assigning an employee are
    // refused, closing a follow-up goes through.
    setPlain(*dm->TBenutzer, 1, {{"ERFreigabe", 0}, {"ERWiedervorlage", 1}});
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_FALSE(SetFreigabe(*dm, liste(FreigabeModus::Freigabe), FreigabeModus::Freigabe,
                             FreigabeAktion::Freigeben));
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_FALSE(FreigabeMitarbeiter(*dm, liste(FreigabeModus::Freigabe), 1));
    EXPECT_EQ(gespeichert(20, felder), QStringLiteral("1 "));
    EXPECT_TRUE(SetFreigabe(*dm, liste(FreigabeModus::Wiedervorlage), FreigabeModus::Wiedervorlage,
                            FreigabeAktion::Freigeben));
    EXPECT_EQ(gespeichert(21, felder), QStringLiteral(" 1"));
    // The right is given back, so that the refusal below is due to the read-only flag and not to a
    // missing right.
    setPlain(*dm->TBenutzer, 1, {{"ERFreigabe", 1}});
    ini->NurLesen = true;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_FALSE(SetFreigabe(*dm, liste(FreigabeModus::Freigabe), FreigabeModus::Freigabe,
                             FreigabeAktion::Freigeben));
    EXPECT_EQ(gespeichert(20, felder), QStringLiteral("1 "));
}

// The employee menu offers the active releasers of this client and those who may change
// clients, in name order with "&" doubled; assigning one, or nobody, is saved.
TEST_F(ERSchreibenTest, ReleasersAreTheActiveEmployeesWithTheRight) {
    // At the start no employee has the right: the list is empty, and the error tells the user why.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kein aktiver Mitarbeiter hat die Berechtigung zur Freigabe "
                                  "von Eingangsrechnungen!"));
    EXPECT_TRUE(FreigabeMitarbeiterListe(*dm).empty());
    dialogs.verifyAllUsed();

    setPlain(*dm->TBenutzer, 1, {{"ERFreigabe", 1}});
    // 50 and 51 belong in the menu; 51 is of client 2 but may change clients. The other three each
    // miss one condition: 52 is of client 2 without that permission, 53 is inactive, 54 lacks the
    // release right. The "&" in this name is doubled because a menu takes a single one as the mark
    // of a shortcut letter.
    mitarbeiter(50, "M&M", {});
    mitarbeiter(51, "Zander", {{"MandantID", 2}, {"DarfMandantWechseln", true}});
    mitarbeiter(52, "Anders", {{"MandantID", 2}});
    mitarbeiter(53, "Berger", {{"Aktiv", false}});
    mitarbeiter(54, "Clausen", {{"ERFreigabe", 0}});
    QStringList menu;
    for (const FreigabeMitarbeiterEintrag& e : FreigabeMitarbeiterListe(*dm))
        menu << QStringLiteral("%1 %2").arg(e.id).arg(e.caption);
    // The name comes with the fixture, so it is looked up, and the expected list is sorted below
    // rather than written in a fixed order.
    const QString name1 = dm->TBenutzer->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Name"))
                              .value(0)
                              .toString();
    QStringList erwartet{QStringLiteral("50 M&&M"), QStringLiteral("51 Zander"),
                         QStringLiteral("1 ") + name1};
    // section(u' ', 1) leaves out the number, so the order is by caption and not by ID.
    std::sort(erwartet.begin(), erwartet.end(), [](const QString& a, const QString& b) {
        return a.section(u' ', 1) < b.section(u' ', 1);
    });
    EXPECT_EQ(menu, erwartet);

    posten(30, {{"Freigabe", 1}});
    ASSERT_TRUE(FreigabeMitarbeiter(*dm, aufPosten(30), 50));
    EXPECT_EQ(gespeichert(30, {"FreigabeBenutzerID"}), QStringLiteral("50"));
    // 0 stands for nobody and leaves the field empty.
    ASSERT_TRUE(FreigabeMitarbeiter(*dm, aufPosten(30), 0));
    EXPECT_EQ(gespeichert(30, {"FreigabeBenutzerID"}), QString());
}

const QStringList kLinkFelder{"ID",           "LinkTable",   "LinkID", "LinkIDa",
                              "LinkGruppeID", "LinkBarcode", "Anzeige"};
const QStringList kMaterialFelder{"BelegGruppeID", "BelegID",     "BelegPosID",
                                  "Barcode",       "Bezeichnung", "Beleg",
                                  "Menge",         "EinzelPreis", "OPID"};

// Charging a payable to an order position: its archive entries are linked to the document and
// the position once however often it is charged, the material record follows; without entries
// the material record is still written; a failing write leaves links and material as they were.
TEST_F(ERSchreibenTest, AssignmentLinksEntriesOnceAndBooksMaterialInOneStep) {
    std::unique_ptr<Table> links = katalogCursor(*dm, QStringLiteral("DateiLink"));
    ASSERT_TRUE(links);
    ASSERT_TRUE(katalogCursor(*dm, QStringLiteral("ZeitMaterial")));
    // ID is the number of the archive entry and not of the row: an entry has one row for each
    // thing it is linked to. Here LinkTable 40 with LinkIDa V links it to payable opId.
    const auto link = [&](int entry, int opId) {
        addPlain(*links, {{"ID", entry},
                          {"MandantID", 1},
                          {"LinkTable", 40},
                          {"LinkID", opId},
                          {"LinkIDa", QStringLiteral("V")},
                          {"LinkGruppeID", 0},
                          {"LinkBarcode", 0},
                          {"Anzeige", 1}});
    };
    link(5, 900);
    // Belongs to another payable, so charging 900 must leave this entry alone.
    link(6, 901);
    // Group, document, position and barcode, in the order in which they appear in the material
    // record checked below.
    const BelegWahl wahl{2, 300, 17, 4711};
    const MaterialBuchung material{QStringLiteral("Müller GmbH"), QStringLiteral("2012-17 R-5"),
                                   100.0};
    const ZuweisungPosten op900{900, QDate(2012, 3, 1)};
    const QStringList vorher = zeilen("DateiLink", kLinkFelder);

    // Each of the two tables is made to fail in turn. Whichever is written second, the first write
    // must have been undone, so both tables are compared after each run.
    for (const char* tabelle : {"DateiLink", "ZeitMaterial"}) {
        einfuegenScheitert(tabelle);
        dialogs.expectMatch(
            MessageKind::Error,
            QRegularExpression(QStringLiteral("Tabelle .%1.").arg(QString::fromLatin1(tabelle))));
        EXPECT_FALSE(BelegZuweisungSpeichern(*dm, op900, wahl, material)) << tabelle;
        // Otherwise the trigger would also stop the assignment that is meant to succeed below.
        keinFehler(tabelle);
        EXPECT_EQ(zeilen("DateiLink", kLinkFelder), vorher) << tabelle;
        EXPECT_EQ(zeilen("ZeitMaterial", kMaterialFelder), QStringList()) << tabelle;
        dialogs.verifyAllUsed();
    }

    ASSERT_TRUE(BelegZuweisungSpeichern(*dm, op900, wahl, material));
    // Charged again without material: the links are there already and are not added twice, and
    // nullopt writes no material record.
    ASSERT_TRUE(BelegZuweisungSpeichern(*dm, op900, wahl, std::nullopt));
    // Entry 5 gets two links to document 300 of group 2: one under LinkTable 30 with barcode -1
    // for the document, one under 31 with barcode 4711 for the position.
    const QStringList neu{QStringLiteral("5 30 300 X 2 -1 0"),
                          QStringLiteral("5 31 300 X 2 4711 0")};
    QStringList danach = zeilen("DateiLink", kLinkFelder), erwartet = vorher + neu;
    // Sorted, as the order of the rows is not part of the check.
    danach.sort();
    erwartet.sort();
    EXPECT_EQ(danach, erwartet);
    // One record for both calls: quantity 1 at a price of 100, with the payable's number 900 at
    // the end.
    EXPECT_EQ(zeilen("ZeitMaterial", kMaterialFelder),
              QStringList{QStringLiteral("2 300 17 4711 Müller GmbH 2012-17 R-5 1 100 900")});

    // No entries, no position: only the material record, nothing for amounts of 0.
    ASSERT_TRUE(
        BelegZuweisungSpeichern(*dm, {902, QDate(2012, 3, 2)}, {4, 55, 0, -1},
                                MaterialBuchung{QStringLiteral("X"), QStringLiteral("Y"), 12.5}));
    ASSERT_TRUE(
        BelegZuweisungSpeichern(*dm, {902, QDate(2012, 3, 2)}, {4, 55, 0, -1},
                                MaterialBuchung{QStringLiteral("X"), QStringLiteral("Y"), 0.0}));
    // Payable 902 has no archive entries, so the count stays at the two links made above. Of its
    // two calls, the one over 12.5 wrote a material record and the one over 0 did not.
    EXPECT_EQ(zeilen("DateiLink", kLinkFelder).size(), vorher.size() + 2);
    EXPECT_EQ(zeilen("ZeitMaterial", kMaterialFelder).size(), 2);
    EXPECT_EQ(zeilen("ZeitMaterial", kMaterialFelder).value(1),
              QStringLiteral("4 55 0 -1 X Y 1 12,5 902"));
}

// A killed assignment leaves the links and the material as before or wholly written.
TEST_F(ERSchreibenTest, AKilledAssignmentLeavesLinksAndMaterialAsBeforeOrDone) {
    // Sets the state before an assignment: both tables emptied, then two archive entries linked to
    // payable 900. The kill runs use it as their reset too. dm is read through this at each call,
    // so the lambda follows the client that is open at the time.
    const auto anfang = [this] {
        for (const char* name : {"DateiLink", "ZeitMaterial"})
            if (std::unique_ptr<Table> t = katalogCursor(*dm, QString::fromLatin1(name)))
                vx::test::deleteAllRows(*dm, *t, t->tableName());
        std::unique_ptr<Table> links = katalogCursor(*dm, QStringLiteral("DateiLink"));
        ASSERT_TRUE(links);
        for (const int entry : {5, 6})
            addPlain(*links, {{"ID", entry},
                              {"MandantID", 1},
                              {"LinkTable", 40},
                              {"LinkID", 900},
                              {"LinkIDa", QStringLiteral("V")},
                              {"LinkGruppeID", 0},
                              {"LinkBarcode", 0},
                              {"Anzeige", 1}});
    };
    // Links and material in one sorted list, so that an assignment written by half differs from
    // both accepted states.
    const auto stand = [this] {
        QStringList s = zeilen("DateiLink", kLinkFelder) + zeilen("ZeitMaterial", kMaterialFelder);
        s.sort();
        return s;
    };
    // The assignment runs in a child process, as a kill inside the test's own process would end
    // the test as well.
    vx::test::ProbeRuns kinder(QStringLiteral(VX_ZUWEISUNG_PROBE));
    const auto lauf = [&](int n) { return kinder.run({program.path(), QString::number(n)}); };
    anfang();
    const QStringList vorher = stand();
    // The run with 0 has to finish; the state it leaves is taken as the wholly written one.
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    // The child wrote to the same client, so the client is opened again before its rows are read.
    openClient(1);
    const QStringList nachher = stand();
    // Two entries with a document link and a position link each, plus one material record: 2 * 2 +
    // 1 = 5.
    ASSERT_EQ(nachher.size(), vorher.size() + 5);
    anfang();
    // How to run the child, how to read the state after reopening the client, how to reset it, and
    // the two states accepted after a kill. The result must be at least 5, one for each row an
    // assignment writes.
    const vx::test::KilledRuns runs{lauf,
                                    [&] {
                                        openClient(1);
                                        return stand();
                                    },
                                    anfang, vorher, nachher};
    // Four links and the material record at least.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder), 5);
}

// A fake archive filing scanned files by moving them; it refuses the file `scheitertBei`.
struct ArchivFake {
    // Counts from 1. With 0 nothing is refused, as the number compared with it is at least 1.
    int scheitertBei = 0;
    QStringList eintraege;
    ArchivPort port() {
        ArchivPort p;
        // The function captures this, so the fake has to outlive the port it hands out.
        p.dateiAblegen = [this](const QString& datei, int opId, const QString& name,
                                const QString& beschreibung) {
            // The count grows only when a file is filed, so after its first refusal the fake goes
            // on refusing.
            if (eintraege.size() + 1 == scheitertBei)
                return false;
            // name and beschreibung are filled in by one arg call, so a percent sign in the name
            // is not taken as the place for the description.
            eintraege << QStringLiteral("%1 %2 %3 %4")
                             .arg(QFileInfo(datei).fileName())
                             .arg(opId)
                             .arg(name, beschreibung);
            // Removing the source is what makes the filing a move, and a failed removal is
            // reported as a failure.
            return QFile::remove(datei);
        };
        return p;
    }
};

// Hidden files are listed as well, so a leftover .c.pdf would show; sorting by name gives the list
// a fixed order to compare.
QStringList dateienIn(const QString& ordner) {
    return QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The scan import files every regular file of the folder for the payable after one question,
// leaves links and subfolders, says so when there is nothing, and stops at the first file the
// archive refuses.
TEST(ScanImportTest, ScannedFilesAreFiledUntilTheFirstFailure) {
    // A plain TEST without the client fixture, so it brings its own dialogs.
    vx::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path();
    // These values come back in the archive entry: 17 as the payable's number, ER2012-17 as the
    // name and Rechnung Müller GmbH as the description.
    const ScanPosten op{17, QStringLiteral("2012"), QStringLiteral("17"),
                        QStringLiteral("Müller GmbH")};
    const auto dateien = [&](const QStringList& namen) {
        for (const QString& n : namen) {
            // f is closed at the end of each round, so the files are complete before the import
            // looks at them.
            QFile f(ordner + u'/' + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("scan");
        }
    };

    ArchivFake leer;
    dialogs.expect(MessageKind::Information, QStringLiteral("Keine Datei im Verzeichnis \"") +
                                                 ordner + QStringLiteral("\" gefunden!"));
    EXPECT_EQ(ScanImport(leer.port(), ordner, op), 0);

    // .c.pdf is hidden on Unix and still counted, hence the 3 in the question.
    dateien({"a.pdf", "b.pdf", ".c.pdf"});
    ArchivFake archiv;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("3 Dateien im Scan-Import-Verzeichnis gefunden!\r"
                                  "Alle importieren?"),
                   DialogResult::No);
    EXPECT_EQ(ScanImport(archiv.port(), ordner, op), 0);
    EXPECT_EQ(dateienIn(ordner).size(), 3);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("3 Dateien im Scan-Import-Verzeichnis gefunden!\r"
                                  "Alle importieren?"),
                   DialogResult::Yes);
    EXPECT_EQ(ScanImport(archiv.port(), ordner, op), 3);
    // Filed in name order, with the leading dot before the letters.
    EXPECT_EQ(archiv.eintraege,
              (QStringList{QStringLiteral(".c.pdf 17 ER2012-17 Rechnung Müller GmbH"),
                           QStringLiteral("a.pdf 17 ER2012-17 Rechnung Müller GmbH"),
                           QStringLiteral("b.pdf 17 ER2012-17 Rechnung Müller GmbH")}));
    EXPECT_TRUE(dateienIn(ordner).isEmpty());

    // A link and a subfolder stay; one file is filed without a question.
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("unter")));
    dateien({"d.pdf"});
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("unter")),
                            dir.filePath(QStringLiteral("verweis"))));
    ArchivFake eins;
    // The subfolder and the link to it do not count as files: d.pdf alone is filed, and since it
    // is a single file no question is queued.
    EXPECT_EQ(ScanImport(eins.port(), ordner, op), 1);
    EXPECT_EQ(dateienIn(ordner), (QStringList{QStringLiteral("unter"), QStringLiteral("verweis")}));

    // The archive failing at file 2: file 1 filed, 2 and 3 where they were.
    QDir(ordner).removeRecursively();
    // removeRecursively takes the folder itself away as well, so it has to be made again.
    QDir().mkpath(ordner);
    dateien({"e1.pdf", "e2.pdf", "e3.pdf"});
    ArchivFake bricht{2, {}};
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("3 Dateien im Scan-Import-Verzeichnis gefunden!\r"
                                  "Alle importieren?"),
                   DialogResult::Yes);
    // The result counts the files filed before the refusal, so a caller can tell a broken import
    // from a full one by comparing it with the number of files.
    EXPECT_EQ(ScanImport(bricht.port(), ordner, op), 1);
    EXPECT_EQ(bricht.eintraege.size(), 1);
    EXPECT_EQ(dateienIn(ordner), (QStringList{QStringLiteral("e2.pdf"), QStringLiteral("e3.pdf")}));
}

}  // namespace
}  // namespace er_schreiben_test
