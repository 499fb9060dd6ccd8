/*
 * Runs the booking and cancel commands against real tables, with fakes standing in for the
 * services around them, and checks status, stock, turnover, journal and the order of the service
 * calls. Each test creates its own document, queues the boxes and choices it expects, gives a
 * command and then reads the tables afresh. Later tests break a step at one write after another,
 * kill a process in the middle of a step or let a second one act in between, and compare whole
 * table contents to show that a step happens completely or not at all.
 */
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/BuchungsTabelle.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/booking/tests/JaDialoge.h"
#include "testsupport/SchreibFehler.h"

#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegRegeln.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/ClientFixture.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <functional>

namespace {

using vx::db::Table;
using vx::test::JaDialoge;
using vx::test::SchreibFehler;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The tables the snapshots compare and the failure tests break writes in. A table that booking
// starts to write must be added here, or a half-done write to it would go unnoticed.
const QStringList kTabellen = {"Belege",       "BelegPositionen", "Artikel",   "ArtikelUmsatz",
                               "OffenePosten", "Kasse",           "Zahlungen", "BuchungsJournal"};

// The folder of a table the booking writes; the journal lives beside the documents.
QString ordner(const TDatenModul& dm, const QString& table) {
    // The journal has no table object in the data module, so the lookup gives null and the folder
    // of the documents is used.
    const Table* like = dm.table(QStringLiteral("T") + table);
    return (like ? like : dm.TBelege)->folder();
}

// Asks the catalogue of one attached store whether the table exists, so that a snapshot can be
// taken before a table has been created. The store is an identifier and has to go into the text of
// the statement; the table name is bound as a value and compared without regard to case.
bool vorhanden(const TDatenModul& dm, const QString& store, const QString& table) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral(
                               "SELECT 1 FROM \"%1\".sqlite_master WHERE type = 'table' "
                               "AND name = ?1 COLLATE NOCASE")
                               .arg(store)
                               .toUtf8();
    sqlite3_prepare_v2(dm.database()->handle(), sql.constData(), -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    // SQLite copies the name here, so the statement does not depend on the byte array.
    sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
    const bool ja = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ja;
}

// Passes each box to the service before it and then runs `dann`: another workstation acting
// while this one waits for an answer.
struct Eingriff final : vx::ui::DialogService {
    // The service that was installed before; it still gives the answers. The destructor puts it
    // back, so these objects must go in the reverse order of their creation, which the tests get
    // by using an inner block.
    vx::ui::DialogService* vorher;
    std::function<void()> dann;
    explicit Eingriff(std::function<void()> f)
        : vorher(vx::ui::installDialogService(this)), dann(std::move(f)) {}
    ~Eingriff() override { vx::ui::installDialogService(vorher); }
    DialogResult message(const vx::ui::MessageRequest& r) override {
        // The answer is fetched first and the action runs before it is returned. The other side's
        // write therefore falls after the question but before the command goes on to its step.
        const DialogResult a = vorher->message(r);
        dann();
        return a;
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        // Inputs and file choices are only passed on; the action runs after message boxes alone.
        return vorher->input(r);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return vorher->chooseFiles(r);
    }
};

class BelegBuchungTest : public vx::test::ClientFixture {
public:
    // Three articles, A1 to A3, each with a stock of 100. The tests read movements as the
    // difference from that: three pieces issued from A3 leave 97.
    BelegBuchungTest() : fakes(*dm), buchung(*dm, fakes.dienste()) {
        for (int i = 1; i <= 3; ++i)
            add(*dm->TArtikel, {{"IDa", QStringLiteral("A%1").arg(i)}, {"Bestand", 100.0}});
    }

    // A document of `art` at `status` with three positions of 1, 2 and 3 pieces, current in
    // TBelege.
    void beleg(int art, int status, vx::test::FieldValues values = {}) {
        // Each call takes a new number, so a loop over cases works on a fresh document while the
        // old ones stay in the table. The helpers for status, fields and journal refer to the
        // document created last.
        ++nr;
        gruppe = vx::documents::BelegArtGruppe(art);
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", nr},
                                          {"ArtID", art},
                                          {"Status", status},
                                          {"AdresseID", 1000},
                                          {"BetragBrutto", 119.0},
                                          {"Summe", 100.0},
                                          {"EmpfangsCode", 1},
                                          {"Belegdatum", QDate(2026, 4, 1)}});
        // Quantities equal the position number, so a mix-up of positions shows in the stock.
        // Action and status start at 5, which is neither the 2 and 1 of an activated order nor the
        // 0 and 0 of one set back, so an alignment that did not run is visible.
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                       {"BelegID", nr},
                                                       {"ID", i},
                                                       {"Barcode", 10 + i},
                                                       {"ArtikelIDa", QStringLiteral("A%1").arg(i)},
                                                       {"Menge", double(i)},
                                                       {"Aktion", 5},
                                                       {"Status", 5}});
        stehen();
        // Extra values are written in a second pass on a separate cursor, which lets them replace
        // a default such as the gross amount. The shared cursor has to be placed again afterwards
        // to show them.
        if (values.size()) {
            Table t(*dm->database());
            t.setFolder(dm->TBelege->folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            ASSERT_TRUE(t.locate("GruppeID;ID", {gruppe, nr}));
            t.edit();
            for (const auto& v : values)
                t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            t.post();
            stehen();
        }
    }
    // Reads the table again and returns to the document, since a command may have written through
    // another cursor or moved this one. A failed assertion leaves only this helper, not the test
    // that called it.
    void stehen() {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, nr}));
    }
    // Goes through the helper above each time, so the value is the stored one and not what the
    // cursor last held.
    int status() {
        stehen();
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    QVariant kopf(const char* field) {
        stehen();
        return dm->TBelege->fieldByName(QString::fromLatin1(field)).value();
    }
    // Opens its own cursor for each reading, so it sees the stored stock and leaves the place of
    // the module's cursor alone.
    double bestand(int artikel) {
        Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QStringLiteral("Artikel"));
        t.open();
        EXPECT_TRUE(t.locate("IDa", {QStringLiteral("A%1").arg(artikel)}));
        return t.fieldByName(QStringLiteral("Bestand")).asFloat();
    }
    double umsatz(int artikel) {
        Table t(*dm->database());
        t.setFolder(dm->TArtikelUmsatz->folder());
        t.setTableName(QStringLiteral("ArtikelUmsatz"));
        t.open();
        // No row counts as 0. A turnover that was never booked and one that was reversed to zero
        // therefore look the same here; the journal tells them apart.
        if (!t.locate("ArtikelIDa", {QStringLiteral("A%1").arg(artikel)}))
            return 0;
        return t.fieldByName(QStringLiteral("RUmsatz")).asFloat();
    }
    // Every row of the tables a booking writes, in store order.
    QStringList stand() {
        // The comparison of two such lists is how the tests prove that nothing was written. It
        // covers each column, so it also catches a change in a field nobody thought of.
        QStringList out;
        for (const QString& name : kTabellen) {
            const QString store = dm->database()->storeOf(ordner(*dm, name));
            // A table that does not exist adds no lines, just like an empty one. A step that
            // creates the journal and is then rolled back still compares equal.
            if (!vorhanden(*dm, store, name))
                continue;
            sqlite3_stmt* st = nullptr;
            // A fixed order by row number makes two snapshots comparable line by line.
            const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\".\"%2\" ORDER BY rowid")
                                       .arg(store, name)
                                       .toUtf8();
            EXPECT_EQ(
                sqlite3_prepare_v2(dm->database()->handle(), sql.constData(), -1, &st, nullptr),
                SQLITE_OK)
                << sql.constData();
            while (sqlite3_step(st) == SQLITE_ROW) {
                // The table name leads each line so that a difference can be traced to its table.
                // NULL and empty text both print as nothing between two bars, so the snapshot does
                // not separate them.
                QString row = name + QLatin1Char(':');
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row += QString::fromUtf8(
                               reinterpret_cast<const char*>(sqlite3_column_text(st, i))) +
                           QLatin1Char('|');
                out << row;
            }
            sqlite3_finalize(st);
        }
        return out;
    }
    // The fakes note each call in order; joined into one string, a wrong order fails just as a
    // wrong call does.
    std::string aufrufe() const { return fakes.aufrufe.join(QLatin1Char('|')).toStdString(); }
    // A call list of the table, "%1" standing for the document's number.
    std::string erwartet(const char* text) const {
        return QString::fromUtf8(text)
            .replace(QLatin1String("%1"), QString::number(nr))
            .toStdString();
    }
    // The journal's balance for the current document under one letter: a test expects 1 after one
    // booking and 0 where none took place.
    int journal(char art) { return buchung.journal().saldo(gruppe, nr, art); }

    // Must stay above the booking object: members are built in the order of declaration, and that
    // object is built from the services of these fakes.
    vx::test::BuchungsFakes fakes;
    vx::documents::BelegBuchung buchung;
    int nr = 0, gruppe = 0;
};

// One expected box with the answer the test gives. Messages that only inform are answered with Ok.
struct Frage {
    MessageKind kind;
    const char* text;
    DialogResult answer;
};

// The kind x status table of booking, one row per case of the table's rows that needs a
// question, a setting or a service answer.
TEST_F(BelegBuchungTest, BookingFollowsTheKindAndStatusTable) {
    // `fragen` lists the boxes in the order they must appear, `wahlen` the answers of the choice
    // dialogs, where an empty one means cancelled. `vorher` changes the fakes after the common
    // reset, and `mitFragen` is passed to the command.
    struct Case {
        const char* what;
        int art, status;
        std::vector<Frage> fragen;
        std::vector<std::optional<int>> wahlen;
        int danach;
        const char* aufrufe;  // "%1" is the document's number
        std::function<void(BelegBuchungTest&)> vorher = {};
        bool mitFragen = true;
    };
    const auto ja = [](const char* t) {
        return Frage{MessageKind::Confirmation, t, DialogResult::Yes};
    };
    const auto info = [](const char* t) {
        return Frage{MessageKind::Information, t, DialogResult::Ok};
    };
    const auto fehler = [](const char* t) {
        return Frage{MessageKind::Error, t, DialogResult::Ok};
    };
    // Delivery notes at status 1 get this question first. Yes prints and goes on, Ignore goes on
    // without printing, No ends the command with the status unchanged.
    const char* drucken = "Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?";
    // The call list shows how far a command came: each one starts with the currency check, and a
    // refusal is recognised by what no longer follows. For delivery notes the answer of the choice
    // sets the status: 1 leads to 4, 2 to 5 and 4 to 19. An already booked note changes its status
    // without a stock call. A correction at 2 first takes its goods back and then books the
    // credit, which is why it ends at 9 and a plain credit note at 8.
    const Case cases[] = {
        {"invoice",
         4,
         2,
         {ja("Rechnung buchen?")},
         {},
         8,
         "CheckMandantWaehrung|CheckDebitorenKonto|OPBuchen|UmsatzBuchen 1,4,%1,false"},
        {"invoice booked",
         4,
         7,
         {info("Diese Rechnung ist bereits gebucht!")},
         {},
         7,
         "CheckMandantWaehrung"},
        {"invoice unknown", 4, 3, {info("Unbekannter Status 3!")}, {}, 3, "CheckMandantWaehrung"},
        {"invoice closed",
         4,
         15,
         {{MessageKind::Confirmation, "Rechnung bereits abgeschlossen!", DialogResult::Ok}},
         {},
         15,
         "CheckMandantWaehrung"},
        {"invoice without debtor account",
         4,
         2,
         {},
         {},
         2,
         "CheckMandantWaehrung|CheckDebitorenKonto",
         [](BelegBuchungTest& t) { t.fakes.debitorOk = false; }},
        {"delivery note printed by Ignore",
         3,
         1,
         {{MessageKind::Confirmation, drucken, DialogResult::Ignore}},
         {1},
         4,
         "CheckMandantWaehrung|Wahl Lieferschein-Status ... 0|MengeBuchen 2"},
        {"delivery note not printed",
         3,
         1,
         {{MessageKind::Confirmation, drucken, DialogResult::No}},
         {},
         1,
         "CheckMandantWaehrung"},
        {"delivery note printed",
         3,
         1,
         {{MessageKind::Confirmation, drucken, DialogResult::Yes}},
         {4},
         19,
         "CheckMandantWaehrung|BelegDrucken|Wahl Lieferschein-Status ... 0|MengeBuchen 2"},
        {"delivery note choice cancelled",
         3,
         2,
         {},
         {std::nullopt},
         2,
         "CheckMandantWaehrung|Wahl Lieferschein-Status ... 0"},
        {"delivery note done, not the administrator",
         3,
         19,
         {fehler("Der Lieferschein wurde als erledigt gebucht!")},
         {},
         19,
         "CheckMandantWaehrung",
         [](BelegBuchungTest&) { vx::core::toolsGlobals().CurrentUserID = 2; }},
        {"delivery note done, the administrator",
         3,
         19,
         {ja("Beleg bereits gebucht!\rStatus ändern?")},
         {2},
         5,
         "CheckMandantWaehrung|Wahl Lieferschein-Status ... 0"},
        {"delivery note booked",
         3,
         5,
         {ja("Beleg bereits gebucht!\rStatus ändern?")},
         {2},
         5,
         "CheckMandantWaehrung|Wahl Lieferschein-Status ... 2"},
        {"cash sale without cash book",
         6,
         2,
         {ja("Warenausgang buchen?")},
         {},
         10,
         "CheckMandantWaehrung|MengeBuchen 2|UmsatzBuchen 1,4,%1,false"},
        {"delivery note with invoice",
         5,
         2,
         {ja("Warenausgang buchen?")},
         {},
         7,
         "CheckMandantWaehrung|MengeBuchen 2"},
        {"its open item",
         5,
         7,
         {ja("Offenen Posten anlegen?")},
         {},
         9,
         "CheckMandantWaehrung|CheckDebitorenKonto|OPBuchen|UmsatzBuchen 1,4,%1,false"},
        {"order, automatic take-over",
         2,
         1,
         {},
         {2},
         4,
         "CheckMandantWaehrung|Wahl Auftrag aktivieren ... 1"},
        {"order, manual delivery",
         2,
         1,
         {},
         {1},
         3,
         "CheckMandantWaehrung|Wahl Auftrag aktivieren ... 1|MengeBuchen 11"},
        {"active order without questions",
         2,
         3,
         {},
         {},
         19,
         "CheckMandantWaehrung|MengeBuchen 12",
         {},
         false},
        {"active order to invoicing",
         2,
         3,
         {},
         {1},
         12,
         "CheckMandantWaehrung|Auswahl|MengeBuchen 12"},
        {"active order, choice cancelled",
         2,
         3,
         {},
         {std::nullopt},
         3,
         "CheckMandantWaehrung|Auswahl"},
        {"order taken over",
         2,
         13,
         {fehler("Der Auftrag wurde bereits übernommen!")},
         {},
         13,
         "CheckMandantWaehrung"},
        {"correction whose goods do not come back",
         7,
         2,
         {ja("Gutschrift buchen?"), fehler("Lagerbuchung abgelehnt")},
         {},
         2,
         "CheckMandantWaehrung|CheckDebitorenKonto|MengeBuchen 9",
         [](BelegBuchungTest& t) { t.fakes.mengeAbgelehnt = {9}; }},
        {"correction",
         7,
         2,
         {ja("Gutschrift buchen?")},
         {},
         9,
         "CheckMandantWaehrung|CheckDebitorenKonto|MengeBuchen 9|GutschriftBuchen O|UmsatzBuchen "
         "1,5,%1,false"},
        {"credit note",
         8,
         2,
         {ja("Gutschrift buchen?")},
         {},
         8,
         "CheckMandantWaehrung|CheckDebitorenKonto|GutschriftBuchen O|UmsatzBuchen 1,5,%1,false"},
        {"credit note at 8",
         8,
         8,
         {ja("Gutschrift buchen?")},
         {},
         8,
         "CheckMandantWaehrung|CheckDebitorenKonto"},
        {"credit note unknown",
         8,
         4,
         {info("Unbekannter Status 4!")},
         {},
         4,
         "CheckMandantWaehrung"},
        {"purchase order",
         10,
         1,
         {ja("Bestellung aktivieren?")},
         {},
         3,
         "CheckMandantWaehrung|MengeBuchen 7"},
        {"purchase order done, asked always",
         10,
         3,
         {ja("Bestellung erledigt?")},
         {},
         19,
         "CheckMandantWaehrung|MengeBuchen 8",
         {},
         false},
        {"goods-in note",
         12,
         1,
         {ja("Eingangslieferschein im Warenbestand buchen?")},
         {},
         7,
         "CheckMandantWaehrung|MengeBuchen 3"},
        {"offer", 1, 1, {}, {}, 3, "CheckMandantWaehrung|BelegAufgabe 1"},
        {"offer done",
         1,
         3,
         {ja("Angebot erledigt?")},
         {},
         19,
         "CheckMandantWaehrung|BelegAufgabe 3"},
        {"quick letter done",
         13,
         3,
         {ja("Schnell-Brief erledigt?")},
         {},
         19,
         "CheckMandantWaehrung"},
        {"cancelled order reactivated",
         2,
         20,
         {ja("Dieser Beleg wurde storniert!\rReaktivieren?")},
         {},
         1,
         "CheckMandantWaehrung"},
        {"record check meets a lock",
         4,
         2,
         {fehler("Datensatz gesperrt")},
         {},
         2,
         "CheckMandantWaehrung",
         [](BelegBuchungTest& t) { t.fakes.sperreBeiPruefung = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fakes and the global user number live on between cases, so each case starts by
        // undoing what an earlier one may have set, such as the refused debtor or user 2.
        fakes.aufrufe.clear();
        fakes.debitorOk = true;
        fakes.mengeAbgelehnt.clear();
        fakes.sperreBeiPruefung = false;
        vx::core::toolsGlobals().CurrentUserID = 1;
        beleg(c.art, c.status);
        // After the reset and after the document exists, so that a case can override both.
        if (c.vorher)
            c.vorher(*this);
        // The boxes are queued before the command, because it asks while it runs and does not
        // return in between.
        for (const Frage& f : c.fragen)
            dialogs.expect(f.kind, QString::fromUtf8(f.text), f.answer);
        fakes.wahlen.assign(c.wahlen.begin(), c.wahlen.end());
        buchung.BelegBuchen(c.mitFragen);
        // Checked inside the loop, so that a box that never appeared is reported under its own
        // case and does not answer a question of the next one.
        dialogs.verifyAllUsed();
        // A choice left over means that the dialog was not opened as often as the case expects.
        EXPECT_TRUE(fakes.wahlen.empty());
        EXPECT_EQ(status(), c.danach);
        EXPECT_EQ(aufrufe(), erwartet(c.aufrufe));
    }
}

// The limit is one cent inclusive: 0.009 is refused with the status left at 2, 0.01 is booked. The
// two amounts sit on two separate documents.
TEST_F(BelegBuchungTest, AnInvoiceNeedsACent) {
    beleg(4, 2, {{"BetragBrutto", 0.009}});
    dialogs.expect(MessageKind::Error,
                   "Rechnungen und Gutschriften ohne oder mit negativer Summe können nicht "
                   "gebucht werden!");
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 2);
    beleg(4, 2, {{"BetragBrutto", 0.01}});
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 8);
}

// Two different refusals: first the write right for group 4 is taken away, then it is given back
// and a read-only login takes its place. Each must stop the command with its own message.
TEST_F(BelegBuchungTest, BookingAndCancellingNeedTheGroupsWriteRight) {
    beleg(4, 2);
    vx::core::BenutzerRechte().BelegSchreiben[4] = false;
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    buchung.BelegBuchen(true);
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    buchung.BelegStornieren();
    // Given back before the login so that the next refusal can only come from the read-only state;
    // the rights are global and would also reach later tests.
    vx::core::BenutzerRechte().BelegSchreiben[4] = true;
    login(1, true, true);
    dialogs.expect(MessageKind::Error, "Sie haben Nur-Lese-Status!");
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 2);
    // Not even the currency check was called, so the rights are tested before any service is
    // asked.
    EXPECT_EQ(aufrufe(), "");
}

// Walks one order through the statuses 1, 3, 1, 3, 1, 20 and back to 1, and reads the positions on
// the way. They must follow the head each time, also on the second activation, when they start
// from 0 and not from the 5 of the fixture.
TEST_F(BelegBuchungTest, ActivationAlignsThePositionsAndReactivationSetsThemBack) {
    beleg(2, 1);
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 3);
    Table pos(*dm->database());
    pos.setFolder(dm->TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    const auto feld = [&](const char* f) {
        QStringList out;
        // The positions are written through another cursor, so this one must read again before
        // each walk. It has no range; that works because this test creates a single document and
        // the table holds just its three positions.
        pos.refresh();
        for (pos.first(); !pos.eof(); pos.next())
            out << pos.fieldByName(QString::fromLatin1(f)).asString();
        return out.join(QLatin1Char(','));
    };
    // Activation turned 5 and 5 into action 2 and status 1, with the mark set on each position.
    EXPECT_EQ(feld("Aktion"), "2,2,2");
    EXPECT_EQ(feld("Status"), "1,1,1");
    EXPECT_EQ(feld("AktionInfo"), "N,N,N");
    dialogs.expect(MessageKind::Confirmation, "Auftrag auf \"erfasst\" zurücksetzen?",
                   DialogResult::Yes);
    buchung.BelegStornieren();
    ASSERT_EQ(status(), 1);
    EXPECT_EQ(feld("Aktion"), "0,0,0");
    EXPECT_EQ(feld("Status"), "0,0,0");
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    EXPECT_EQ(feld("Aktion"), "2,2,2");
    EXPECT_EQ(feld("AktionInfo"), "N,N,N");
    // Cancelled and reactivated: back to recorded, positions with it.
    dialogs.expect(MessageKind::Confirmation, "Auftrag auf \"erfasst\" zurücksetzen?",
                   DialogResult::Yes);
    buchung.BelegStornieren();
    // At status 1 no cancel row fits an order, so this command cancels the document itself: it
    // asks for a reason, and an empty one is accepted.
    dialogs.expectInput("Stornierungsgrund (Optional)", QString());
    buchung.BelegStornieren();
    ASSERT_EQ(status(), 20);
    dialogs.expect(MessageKind::Confirmation, "Dieser Beleg wurde storniert!\rReaktivieren?",
                   DialogResult::Yes);
    buchung.BelegBuchen(true);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(feld("Aktion"), "0,0,0");
    EXPECT_EQ(feld("Status"), "0,0,0");
}

// With production objects and block texts an order becoming active asks once, before its
// step, for the object location: from the first position not yet aligned it is the action
// target, with the mark and the address given; cancelled, the preset stays.
TEST_F(BelegBuchungTest, ActivationAsksForTheObjectLocationOnce) {
    setSystemSwitches("Modus=4\nObjekte=1\nLeistungen=0");
    // The choice carries the target action, the mark and the address. The expected strings list
    // positions 2 and 3 only. An address of 0 leaves the field empty, and a cancelled choice gives
    // the same result as an activation without the question: action 2, mark set, no address.
    const struct {
        const char* name;
        std::optional<vx::documents::ObjektOrtWahl> wahl;
        const char *aktion, *info, *adresse;
    } faelle[] = {
        {"a location with address", vx::documents::ObjektOrtWahl{3, false, 1000}, "3,3", ",",
         "1000,1000"},
        {"marked, without address", vx::documents::ObjektOrtWahl{7, true, 0}, "7,7", "N,N", ","},
        {"cancelled", std::nullopt, "2,2", "N,N", ","},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        beleg(2, 1);
        Table pos(*dm->database());
        pos.setFolder(dm->TBelegPositionen->folder());
        pos.setTableName(QStringLiteral("BelegPositionen"));
        pos.open();
        // Limits the cursor to the current document, since the earlier rounds of the loop left
        // theirs in the table and position numbers repeat.
        pos.setRange({gruppe, nr}, {gruppe, nr});
        // The first position is at its place already.
        ASSERT_TRUE(pos.locate(QStringLiteral("ID"), {1}));
        pos.edit();
        // Action 2 with status 1 is what an activation would write, so this position counts as
        // aligned. The address 5 on it is a value no case uses, which shows later that it was not
        // overwritten.
        pos.fieldByName(QStringLiteral("Aktion")).setValue(2);
        pos.fieldByName(QStringLiteral("Status")).setValue(1);
        pos.fieldByName(QStringLiteral("ExternAdresseID")).setValue(5);
        pos.post();
        fakes.aufrufe.clear();
        fakes.wahlen = {1};
        fakes.objektOrtWahl = c.wahl;
        buchung.BelegBuchen(true);
        ASSERT_EQ(status(), 3);
        // Two positions still need aligning, yet the question appears once; its answer then holds
        // for both.
        EXPECT_EQ(fakes.aufrufe.filter(QStringLiteral("ObjektOrt")),
                  QStringList{QStringLiteral("ObjektOrt 2 2")});
        pos.refresh();
        const auto feld = [&](const char* f) {
            QStringList out;
            for (pos.first(); !pos.eof(); pos.next())
                if (pos.fieldByName(QStringLiteral("ID")).asInteger() > 1)
                    out << pos.fieldByName(QString::fromLatin1(f)).asString();
            return out.join(QLatin1Char(','));
        };
        EXPECT_EQ(feld("Aktion"), c.aktion);
        EXPECT_EQ(feld("AktionInfo"), c.info);
        EXPECT_EQ(feld("ExternAdresseID"), c.adresse);
        EXPECT_EQ(feld("Status"), "1,1");
        ASSERT_TRUE(pos.locate(QStringLiteral("ID"), {1}));
        // The chosen location must not reach a position that was already in place: it keeps action
        // 2 and address 5 even where the others went to 3 or 7.
        EXPECT_EQ(pos.fieldByName(QStringLiteral("Aktion")).asInteger(), 2);
        EXPECT_EQ(pos.fieldByName(QStringLiteral("ExternAdresseID")).asInteger(), 5);
    }
    // Without block texts nothing is asked.
    setSystemSwitches("Modus=1\nObjekte=1");
    // With the mode at 1 the same activation runs without the location question, although objects
    // are still switched on.
    beleg(2, 1);
    fakes.aufrufe.clear();
    fakes.wahlen = {1};
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 3);
    EXPECT_TRUE(fakes.aufrufe.filter(QStringLiteral("ObjektOrt")).isEmpty());
}

// Cancelling, command after command, with the stock and turnover each step leaves.
TEST_F(BelegBuchungTest, CancellingReversesOneStepPerCommand) {
    // Two bookings bring the document from 2 over 7 to 9: the first moves the goods, the second
    // creates the open item and the turnover. The third article then stands at 100 - 3 = 97 with a
    // turnover of 3.
    beleg(5, 2);
    dialogs.expect(MessageKind::Confirmation, "Warenausgang buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    dialogs.expect(MessageKind::Confirmation, "Offenen Posten anlegen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 9);
    EXPECT_EQ(bestand(3), 97.0);
    EXPECT_EQ(umsatz(3), 3.0);
    struct Schritt {
        const char* frage;
        int danach;
        double bestand3, umsatz3;
    };
    // The way back in three commands: 9 to 7 takes only the turnover, 7 to 2 brings the goods back
    // from 97 to 100, and at 2 nothing is left to reverse, so the document itself is cancelled
    // after the input of a reason.
    for (const Schritt& s :
         {Schritt{"OP-Buchung stornieren?", 7, 97.0, 0.0},
          Schritt{"Lagerbuchung stornieren?", 2, 100.0, 0.0}, Schritt{nullptr, 20, 100.0, 0.0}}) {
        if (s.frage)
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(s.frage),
                           DialogResult::Yes);
        else
            dialogs.expectInput("Stornierungsgrund (Optional)", QString());
        buchung.BelegStornieren();
        EXPECT_EQ(status(), s.danach);
        EXPECT_EQ(bestand(3), s.bestand3);
        EXPECT_EQ(umsatz(3), s.umsatz3);
    }
    // A fourth command finds status 20 and only says so.
    dialogs.expect(MessageKind::Information, "Der Beleg ist bereits storniert!");
    buchung.BelegStornieren();
}

// Booking a correction takes goods in, so article 2 rises from 100 to 102; cancelling must hand
// them out again along with the credit and the turnover.
TEST_F(BelegBuchungTest, ACorrectionGivesItsGoodsBackWhenItsCreditGoes) {
    beleg(7, 2);
    dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 9);
    EXPECT_EQ(bestand(2), 102.0);
    // Drops the calls of the booking so that the list below holds only those of the cancel
    // command.
    fakes.aufrufe.clear();
    dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(bestand(2), 100.0);
    EXPECT_EQ(umsatz(2), 0.0);
    // The order matters: the liability and the turnover go first, the goods last. The last value
    // of the turnover call is true for a reversal and false for a booking.
    EXPECT_EQ(aufrufe(), erwartet("CheckMandantWaehrung|VerbindlichkeitStornieren O|"
                                  "UmsatzBuchen 1,5,%1,true|MengeBuchen 10"));
    // At 7 it holds the goods but no credit: they go, and nothing else is reversed.
    beleg(7, 7);
    fakes.aufrufe.clear();
    dialogs.expect(MessageKind::Confirmation, "Gutschrift-Buchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(aufrufe(), "CheckMandantWaehrung|MengeBuchen 10");
}

// With no cash book the goods issue runs straight on to status 10 and books the turnover in the
// same command. Cancelling takes two commands, and the turnover must go with the first one only.
TEST_F(BelegBuchungTest, ACashSaleWithoutCashBookReversesItsTurnoverOnce) {
    beleg(6, 2);
    dialogs.expect(MessageKind::Confirmation, "Warenausgang buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 10);
    EXPECT_EQ(umsatz(1), 1.0);
    dialogs.expect(MessageKind::Information, "Diese Rechnung ist bereits gebucht!");
    buchung.BelegBuchen(true);
    // The repeated booking only informs; a second turnover would show as 2 here.
    EXPECT_EQ(umsatz(1), 1.0);
    dialogs.expect(MessageKind::Confirmation, "Kassenbuchung umkehren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 7);
    EXPECT_EQ(umsatz(1), 0.0);
    dialogs.expect(MessageKind::Confirmation, "Lagerbuchung stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
    // Still 0 after the goods came back: a second reversal would have made it -1.
    EXPECT_EQ(umsatz(1), 0.0);
    EXPECT_EQ(bestand(1), 100.0);
}

// The cancel row for a letter at 19 names stock action 4, but this letter never moved any goods.
// The call list must therefore hold no stock call, while the status still goes back to 1.
TEST_F(BelegBuchungTest, AQuickLetterDoneWithoutGoodsReversesNone) {
    beleg(13, 1);
    buchung.BelegBuchen(true);
    dialogs.expect(MessageKind::Confirmation, "Schnell-Brief erledigt?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    ASSERT_EQ(status(), 19);
    fakes.aufrufe.clear();
    dialogs.expect(MessageKind::Confirmation, "Umbuchung der Waren stornieren?", DialogResult::Yes);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(aufrufe(), "CheckMandantWaehrung");
}

// The cancel table does have a row for kind 4 at 17, so the question is asked first and the
// refusal comes after the Yes. The liability and turnover services are not reached.
TEST_F(BelegBuchungTest, HandedToAccountingCannotBeCancelled) {
    beleg(4, 17);
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    dialogs.expect(MessageKind::Error,
                   "Dieser Beleg wurde bereits an die Fibu übergeben\rund "
                   "kann nicht mehr storniert werden!");
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 17);
    EXPECT_EQ(aufrufe(), "CheckMandantWaehrung");
}

TEST_F(BelegBuchungTest, TheReasonGoesIntoTheRemarkOnItsOwnLine) {
    struct Case {
        const char* grund;
        const char* bemerkung;
    };
    // The reason is trimmed: two blanks count as none and leave the remark as it was, while " x "
    // is added as x under a heading on its own line. The two instalment fields are emptied in both
    // cases.
    for (const Case& c : {Case{"  ", "a"}, Case{" x ", "a\r\nStornierungsgrund:\r\nx"}}) {
        beleg(4, 2, {{"Bemerkung", "a"}, {"AbschlagNetto", 5.0}, {"AbschlagAnzahl", 2}});
        dialogs.expectInput("Stornierungsgrund (Optional)", QString::fromUtf8(c.grund));
        buchung.BelegStornieren();
        EXPECT_EQ(status(), 20);
        EXPECT_EQ(kopf("Bemerkung").toString(), QString::fromUtf8(c.bemerkung));
        EXPECT_TRUE(kopf("AbschlagNetto").isNull());
        EXPECT_TRUE(kopf("AbschlagAnzahl").isNull());
    }
    beleg(4, 2);
    // A closed input box gives no value and stops the command; an empty text, by contrast, is a
    // confirmation without a reason and cancels.
    dialogs.expectInput("Stornierungsgrund (Optional)", std::nullopt);
    buchung.BelegStornieren();
    EXPECT_EQ(status(), 2);
}

TEST_F(BelegBuchungTest, CancellingFollowsItsTable) {
    struct Case {
        int art, status;
        std::vector<Frage> fragen;
        int danach;
        const char* aufrufe;
    };
    const auto ja = [](const char* t) {
        return Frage{MessageKind::Confirmation, t, DialogResult::Yes};
    };
    const auto nein = [](const char* t) {
        return Frage{MessageKind::Confirmation, t, DialogResult::No};
    };
    // Three ways without a question are told apart here: kind 10 at 5 has a row that does nothing
    // and stays silent, kind 4 at 5 has no row and reports an unknown status, and kind 9 is
    // cancelled outright with 20. Answering No leaves the status and calls no stock action.
    const Case cases[] = {
        {1, 19, {}, 1, "CheckMandantWaehrung|BelegAufgabe 2"},
        {3, 4, {ja("Lagerbuchung stornieren?")}, 2, "CheckMandantWaehrung|MengeBuchen 1"},
        {3, 4, {nein("Lagerbuchung stornieren?")}, 4, "CheckMandantWaehrung"},
        {10,
         19,
         {ja("Erledigte Bestellung auf \"aktiv\" zurücksetzen?")},
         3,
         "CheckMandantWaehrung|MengeBuchen 7"},
        {10,
         3,
         {ja("Aktive Bestellung auf \"erfasst\" zurücksetzen?")},
         1,
         "CheckMandantWaehrung|MengeBuchen 8"},
        {10, 5, {}, 5, "CheckMandantWaehrung"},
        {12,
         7,
         {ja("Buchung des Wareneingangs stornieren?")},
         1,
         "CheckMandantWaehrung|MengeBuchen 4"},
        {13, 3, {ja("Produktion stornieren?")}, 20, "CheckMandantWaehrung"},
        {9, 5, {}, 20, "CheckMandantWaehrung"},
        {4,
         5,
         {{MessageKind::Information, "Unbekannter Status 5!", DialogResult::Ok}},
         5,
         "CheckMandantWaehrung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.art).arg(c.status).toStdString());
        fakes.aufrufe.clear();
        beleg(c.art, c.status);
        for (const Frage& f : c.fragen)
            dialogs.expect(f.kind, QString::fromUtf8(f.text), f.answer);
        buchung.BelegStornieren();
        // A box left over from one case would otherwise answer the next.
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), c.danach);
        EXPECT_EQ(aufrufe(), erwartet(c.aufrufe));
    }
}

// Each step, failed at each of its writes: afterwards every table is as before; then it runs
// through and moves each position once.
TEST_F(BelegBuchungTest, AStepFailingAtAnyWriteLeavesEveryTableAsItWas) {
    struct Case {
        const char* what;
        int art, status;
        bool kassenbuch;
        std::vector<std::optional<int>> wahlen;
        bool storno;
        int danach;
        double bewegt3;  // stock of the third article moved by the step
    };
    // The last number is the expected change of article 3, whose position has three pieces: an
    // issue takes 3, its reversal brings 3 back, and the reversal of a correction gives away the 3
    // that had been taken in. The open item, the cash sale at 7 and the credit move no goods.
    const Case cases[] = {
        {"goods issue", 3, 2, false, {1}, false, 4, -3.0},
        {"order activation", 2, 1, false, {1}, false, 3, 0.0},
        {"open item", 4, 2, false, {}, false, 8, 0.0},
        {"cash sale", 6, 7, true, {}, false, 10, 0.0},
        {"credit", 8, 2, false, {}, false, 8, 0.0},
        {"stock reversal", 3, 4, false, {}, true, 2, 3.0},
        {"correction reversal", 7, 7, false, {}, true, 2, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSystemSwitches(c.kassenbuch ? "Kassenbuch=1\n" : "Kassenbuch=0\n");
        beleg(c.art, c.status);
        JaDialoge ja;
        SchreibFehler fehler(*dm, kTabellen);
        // Taken after the document and the switches are set up, so that it holds exactly the state
        // each failed attempt has to return to.
        const QStringList vorher = stand();
        const double bestand3 = bestand(3);
        int n = 1;
        // Round n lets the n-th write fail. Because a failed step leaves the tables unchanged, the
        // next round starts from the same state and gets one write further, until the step runs
        // through.
        for (;; ++n) {
            fehler.arm(n);
            // Filled again in each round, since an attempt uses up its choices before it fails.
            fakes.wahlen.assign(c.wahlen.begin(), c.wahlen.end());
            c.storno ? buchung.BelegStornieren() : buchung.BelegBuchen(true);
            // Past the step (its turnover, a step of its own, failed): see the pending test.
            if (!fehler.fired() || status() != c.status)
                break;
            ASSERT_EQ(stand().join('\n').toStdString(), vorher.join('\n').toStdString())
                << "write " << n;
            // Ends the test if the failure keeps firing without the step ever getting through.
            ASSERT_LT(n, 100);
        }
        // At least the first two writes were broken and rolled back; a smaller number would mean
        // that the loop hardly tested anything.
        EXPECT_GT(n, 2);
        fehler.arm(0);
        // The loop also stops when the step was committed and only the turnover after it failed.
        // With the failure switched off, one more booking makes up for it.
        if (buchung.journal().umsatzOffen(gruppe, nr))
            buchung.BelegBuchen(true);
        EXPECT_EQ(status(), c.danach);
        // Exactly one movement, although the step was started several times.
        EXPECT_EQ(bestand(3), bestand3 + c.bewegt3);
        EXPECT_FALSE(buchung.journal().umsatzOffen(gruppe, nr));
    }
}

// Records each box with whether a transaction was open when it showed; questions get Yes.
class BoxZeitpunkte final : public vx::ui::DialogService {
public:
    // Installs itself on creation and puts the former service back at the end, so it must live in
    // the block of the case it observes.
    explicit BoxZeitpunkte(vx::db::Database& db)
        : db_(db), previous_(vx::ui::installDialogService(this)) {}
    ~BoxZeitpunkte() override { vx::ui::installDialogService(previous_); }
    DialogResult message(const vx::ui::MessageRequest& r) override {
        // The prefix marks a box that appeared inside a transaction. Expected texts carry no
        // prefix, so such a box fails the comparison.
        gezeigt.push_back((db_.inTransaction() ? "offen: " : "") + r.text.toStdString());
        return r.buttons.contains(DialogResult::Yes) ? DialogResult::Yes : DialogResult::Ok;
    }
    std::optional<QString> input(const vx::ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
    std::vector<std::string> gezeigt;

private:
    vx::db::Database& db_;
    vx::ui::DialogService* previous_;
};

// A service's box inside a step waits for the commit or the rollback, and keeps its place before
// the step's own refusal.
TEST_F(BelegBuchungTest, AServicesBoxShowsAfterTheStepsTransaction) {
    struct Case {
        const char* what;
        bool abgelehnt;
        std::vector<std::string> gezeigt;
        int danach;
    };
    // When the step is refused, the service's message still comes before the refusal; when it
    // commits, the message alone follows the question.
    const Case cases[] = {
        {"committed", false, {"Warenausgang buchen?", "Lager knapp"}, 7},
        {"rolled back", true, {"Warenausgang buchen?", "Lager knapp", "Lagerbuchung abgelehnt"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(5, 2);
        // Makes the stock service show a box during its call, that is, inside the transaction of
        // the step.
        fakes.mengeMeldung = QStringLiteral("Lager knapp");
        fakes.mengeAbgelehnt.clear();
        if (c.abgelehnt)
            fakes.mengeAbgelehnt.insert(2);
        // Created after the document, once per case, so the list holds only the boxes of this one
        // command.
        BoxZeitpunkte boxen(*dm->database());
        buchung.BelegBuchen(true);
        EXPECT_EQ(boxen.gezeigt, c.gezeigt);
        EXPECT_EQ(status(), c.danach);
    }
    fakes.mengeMeldung.clear();
}

TEST_F(BelegBuchungTest, AFailedTurnoverStaysPendingAndTheNextBookingBooksItOnce) {
    beleg(4, 2);
    JaDialoge ja;
    SchreibFehler fehler(*dm, {"ArtikelUmsatz"});
    // The second write to the turnover table fails, when the first one has already gone through.
    // The turnover of article 1 must be 0 all the same.
    fehler.arm(2);
    buchung.BelegBuchen(true);
    ASSERT_TRUE(fehler.fired());
    // The open item is a step of its own and stays committed; only the turnover is rolled back and
    // noted as pending.
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(umsatz(1), 0.0);
    EXPECT_TRUE(buchung.journal().umsatzOffen(gruppe, nr));
    EXPECT_EQ(ja.texte.size(), 2);  // the question and the failure
    fehler.arm(0);
    // At status 8 this command books the pending turnover and creates no second open item.
    buchung.BelegBuchen(true);
    EXPECT_FALSE(buchung.journal().umsatzOffen(gruppe, nr));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(umsatz(i), double(i));
    // With nothing pending any more, the command gives the usual information and adds no turnover.
    buchung.BelegBuchen(true);
    EXPECT_EQ(ja.texte.last(), "Diese Rechnung ist bereits gebucht!");
    EXPECT_EQ(umsatz(3), 3.0);
}

// A service the program does not provide refuses what needs it and says so; nothing is written.
TEST_F(BelegBuchungTest, AMissingServiceIsNamed) {
    struct Case {
        const char* what;
        int art, status;
        // A plain function pointer that takes one service away; the lambdas in the table capture
        // nothing and so convert to it.
        void (*ohne)(vx::documents::BuchungsDienste&);
        std::vector<Frage> fragen;
        bool stornieren = false;
    };
    const auto ja = [](const char* t) {
        return Frage{MessageKind::Confirmation, t, DialogResult::Yes};
    };
    const auto fehlt = [](const char* t) { return Frage{MessageKind::Error, t, DialogResult::Ok}; };
    // The expected boxes show when each service is needed: accounting is checked before any
    // question, so it refuses at once, while stock and printing are noticed only after the user
    // has said Yes.
    const Case cases[] = {
        {"booking without accounting",
         4,
         2,
         [](auto& d) { d.fibu = nullptr; },
         {fehlt("Die Buchhaltung steht nicht zur Verfügung!")}},
        {"cancelling without accounting",
         4,
         8,
         [](auto& d) { d.fibu = nullptr; },
         {fehlt("Die Buchhaltung steht nicht zur Verfügung!")},
         true},
        {"goods issue without stock",
         5,
         2,
         [](auto& d) { d.lager = nullptr; },
         {ja("Warenausgang buchen?"), fehlt("Die Lagerbuchung steht nicht zur Verfügung!")}},
        {"activation without its dialog",
         2,
         1,
         [](auto& d) { d.dialoge = nullptr; },
         {fehlt("Der Auswahldialog steht nicht zur Verfügung!")}},
        {"printing without output",
         4,
         1,
         [](auto& d) { d.druck = nullptr; },
         {ja("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?"),
          fehlt("Der Belegdruck steht nicht zur Verfügung!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(c.art, c.status);
        const QStringList vorher = stand();
        // A copy for this case; the services of the fixture stay complete for the next one.
        vx::documents::BuchungsDienste d = fakes.dienste();
        c.ohne(d);
        for (const Frage& f : c.fragen)
            dialogs.expect(f.kind, QString::fromUtf8(f.text), f.answer);
        vx::documents::BelegBuchung b(*dm, d);
        if (c.stornieren)
            b.BelegStornieren();
        else
            b.BelegBuchen(true);
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), c.status);
        // The refusal has to leave each table as it was, not just the status.
        EXPECT_EQ(stand(), vorher);
    }
}

// Without stock the turnover stays pending, and says so; cancelling drops what was never
// booked, so that the document is booked again as a whole.
TEST_F(BelegBuchungTest, ACancelDropsAPendingTurnover) {
    beleg(4, 2);
    vx::documents::BuchungsDienste d = fakes.dienste();
    // The invoice itself needs no stock service, only its turnover does. The open item is
    // therefore committed and the status reaches 8 before the error appears.
    d.lager = nullptr;
    vx::documents::BelegBuchung ohneLager(*dm, d);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Error, "Die Lagerbuchung steht nicht zur Verfügung!");
    ohneLager.BelegBuchen(true);
    EXPECT_EQ(status(), 8);
    EXPECT_TRUE(buchung.journal().umsatzOffen(gruppe, nr));
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    // Cancelling works although the stock service is still absent: the turnover was never booked,
    // so there is nothing to reverse and its pending entry is simply dropped.
    ohneLager.BelegStornieren();
    EXPECT_EQ(status(), 1);
    EXPECT_FALSE(buchung.journal().umsatzOffen(gruppe, nr));
    vx::documents::BelegDaten gedruckt;
    gedruckt.GruppeID = gruppe;
    gedruckt.ID = nr;
    // The document is back at status 1, where booking would first ask to print it. Printing
    // through the fake beforehand leaves only the booking question.
    fakes.BelegDrucken(gedruckt);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    buchung.BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 8);
    // One turnover per position: neither the dropped one nor a doubled one is found.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(umsatz(i), double(i));
}

// Another workstation books the document between the record check and the step: the step finds
// the status moved and writes nothing.
TEST_F(BelegBuchungTest, AStatusMovedMeanwhileRefusesTheStep) {
    // The user says Yes, and before the command goes on the status moves from 2 to 8. The step was
    // prepared for 2, reads 8 from the record and refuses without a message.
    beleg(4, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    // The other one's booking, committed before this one's step.
    const auto andere = [&] {
        Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        ASSERT_TRUE(t.locate("GruppeID;ID", {gruppe, nr}));
        t.edit();
        t.fieldByName(QStringLiteral("Status")).setValue(8);
        t.post();
    };
    {
        // The inner block puts the normal dialogs back before the results are checked.
        Eingriff eingriff(andere);
        buchung.BelegBuchen(true);
    }
    // 8 is also what this booking would have written, so the status alone proves nothing. The
    // absent open item and the empty journal show that the step did not run.
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(rowsOf(*dm->TOffenePosten, "BelegID", nr), 0);
    EXPECT_EQ(journal('U'), 0);
}

// A booking process killed at each write of its step, and once inside its commit: the stores come
// back as they were before the step; the run that gets through moves each position once.
TEST_F(BelegBuchungTest, AProcessKilledAtAnyWriteLeavesTheStoresAsTheyWere) {
    struct Case {
        const char* what;
        int art, status;
        const char* modus;
        int danach;
        double bestand3, umsatz3;  // moved by the run that gets through
    };
    // The invoice case covers two steps, the open item and the turnover after it, so a late kill
    // can leave the first one booked.
    const Case cases[] = {
        {"goods issue", 3, 2, "book", 4, -3.0, 0.0},
        {"open item and turnover", 4, 2, "book", 8, 0.0, 3.0},
        {"stock reversal", 3, 4, "cancel", 2, 3.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(c.art, c.status);
        const QStringList vorher = stand();
        const double bestand3 = bestand(3), umsatz3 = umsatz(3);
        vx::test::ChildProcesses kinder;
        // The number is passed to the child as the point at which it dies. Counting on from 0
        // covers the commit first and then the writes in turn, until a child gets to its end.
        int n = 0;  // 0: inside the commit
        for (;; ++n) {
            ASSERT_LT(n, 100);
            vx::test::ChildProcess& kind =
                kinder.start(QStringLiteral(VX_BOOKING_PROBE),
                             {QString::fromLatin1(c.modus), program.path(), QString::number(gruppe),
                              QString::number(nr), QString::number(n)});
            const QString ende = kind.finish();
            // The child prints a last line beginning with done when it got through; this ends the
            // loop.
            if (ende.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
                break;
            // An ordinary exit without that line would mean that the child failed for another
            // reason and the kill was never tested.
            ASSERT_EQ(kind.process().exitStatus(), QProcess::CrashExit)
                << kind.exitCode() << " " << qPrintable(ende);
            // Killed inside a later step (the turnover): the step before stays booked.
            if (status() == c.status) {
                // Opening the stores again after the kill must have undone the unfinished step
                // completely.
                ASSERT_EQ(stand().join('\n').toStdString(), vorher.join('\n').toStdString())
                    << "killed at write " << n;
            }
        }
        // Guards against a loop that ends before at least three kills took place, the one in the
        // commit included.
        EXPECT_GT(n, 2);
        EXPECT_EQ(status(), c.danach);
        // The movement appears once, although the step was begun by several processes before.
        EXPECT_EQ(bestand(3), bestand3 + c.bestand3);
        EXPECT_EQ(umsatz(3), umsatz3 + c.umsatz3);
        EXPECT_FALSE(buchung.journal().umsatzOffen(gruppe, nr));
    }
}

// A second process books the invoice while this one waits for its answer: this one's step finds
// the status moved and books nothing more.
TEST_F(BelegBuchungTest, ASecondProcessBookingTheSameDocumentFirstRefusesThisOne) {
    beleg(4, 2);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    vx::test::ChildProcesses kinder;
    QString ende;
    {
        // The child runs to its end inside the answer to the question, so its booking is complete
        // when this process starts its step. The -1 names no write, and the child is expected to
        // finish.
        Eingriff eingriff([&] {
            ende = kinder
                       .start(QStringLiteral(VX_BOOKING_PROBE),
                              {QStringLiteral("book"), program.path(), QString::number(gruppe),
                               QString::number(nr), QStringLiteral("-1")})
                       .finish();
        });
        buchung.BelegBuchen(true);
    }
    // Checked first, because the numbers below mean nothing if the child did not book.
    EXPECT_TRUE(ende.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
        << qPrintable(ende);
    EXPECT_EQ(status(), 8);
    // One open item, one turnover and one journal entry, all from the child. A second booking
    // would show as 2 rows and a turnover of 6.
    EXPECT_EQ(rowsOf(*dm->TOffenePosten, "BelegID", nr), 1);
    EXPECT_EQ(umsatz(3), 3.0);
    EXPECT_EQ(journal('U'), 1);
    EXPECT_EQ(journal('L'), 0);
}

// Kinds 9 and 11 are passed over because they have no booking rows; for kind 9 the lookup must
// therefore give null.
TEST(BuchungsTabelle, EveryKindHasItsRows) {
    for (int art = 1; art <= 13; ++art) {
        if (art == 9 || art == 11)
            continue;
        bool eine = false;
        for (const auto& r : vx::documents::buchungsRegeln())
            eine = eine || r.art == art;
        EXPECT_TRUE(eine) << art;
    }
    EXPECT_EQ(vx::documents::buchungsRegel(9, 1), nullptr);
    // 42 is outside the known kinds and takes the last cancel row. Appending a different row at
    // the end of that table would make this fail.
    EXPECT_EQ(vx::documents::stornoRegel(42, 3)->schritt, vx::documents::Storno::Markieren);
}

}  // namespace
