// What booking and cancelling leave on a document, with the program's rules and services: the
// status group of the head and the header copies of its positions are what a save through the
// document rules derives, right after each step, so the lists and the position pages show the
// truth at once. And a note of the address meant for booking can stop the booking.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QPushButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The status fields of a document: status, status group and each position's copy of the status.
struct StatusFelder {
    int status = 0, statusGruppe = 0;
    QList<int> positionen;
    bool operator==(const StatusFelder&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StatusFelder& f) {
    os << "Status " << f.status << ", StatusGruppe " << f.statusGruppe << ", BelegStatus";
    for (int p : f.positionen)
        os << ' ' << p;
    return os;
}

class BuchungsFelderImProgrammTest : public vx::test::ClientFixture {
protected:
    BuchungsFelderImProgrammTest() : clock(QDate(2026, 4, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen,
                 {{"ID", 1001}, {"MatchCode", "MUSTER"}, {"DebitorenKonto", 10001}});
        addPlain(
            *dm->TArtikel,
            {{"IDa", "1000"}, {"Bezeichnung", "Schrauben"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}});
        vx::test::registerProgramWindows();
    }
    ~BuchungsFelderImProgrammTest() override { vx::test::endProgramWindows(); }

    // Document `gruppe`/`id` of kind `art` at `status` with two positions of 119.00 gross in all,
    // as an earlier save through the rules left it.
    void beleg(int gruppe, int id, int art, int status) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", art},
                                {"Status", status},
                                {"StatusGruppe", 1},
                                {"AdresseID", 1001},
                                {"MatchCode", "MUSTER"},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"BetragBrutto", 119.0},
                                {"BetragNetto", 100.0},
                                {"Summe", 100.0}});
        for (int pos = 1; pos <= 2; ++pos)
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                             {"BelegID", id},
                                             {"ID", pos},
                                             {"ArtikelIDa", "1000"},
                                             {"ArtikelTyp", 2},
                                             {"MwStSatzID", 1},
                                             {"Menge", 1.0},
                                             {"EinzelPreis", 50.0},
                                             {"BelegArtID", art},
                                             {"BelegStatus", status},
                                             {"AdresseID", 1001},
                                             {"MatchCode", "MUSTER"},
                                             {"WaehrungIDa", "EUR"},
                                             {"Belegdatum", QDate(2026, 4, 1)}});
    }
    StatusFelder felder(int gruppe, int id) {
        StatusFelder f;
        Table b(*dm->database());
        b.setFolder(dm->TBelege->folder());
        b.setTableName(QStringLiteral("Belege"));
        b.open();
        EXPECT_TRUE(b.locate("GruppeID;ID", {gruppe, id}));
        f.status = b.fieldByName(QStringLiteral("Status")).asInteger();
        f.statusGruppe = b.fieldByName(QStringLiteral("StatusGruppe")).asInteger();
        Table p(*dm->database());
        p.setFolder(dm->TBelegPositionen->folder());
        p.setTableName(QStringLiteral("BelegPositionen"));
        p.open();
        p.setRange({gruppe, id}, {gruppe, id});
        for (p.first(); !p.eof(); p.next())
            f.positionen << p.fieldByName(QStringLiteral("BelegStatus")).asInteger();
        return f;
    }
    // The fields a save of the document through the program's rules gives it.
    StatusFelder gespeichert(int gruppe, int id) {
        Table& t = *dm->TBelege;
        t.refresh();
        EXPECT_TRUE(t.locate("GruppeID;ID", {gruppe, id}));
        t.edit();
        t.post();
        return felder(gruppe, id);
    }
    vx::documents::BelegBuchung buchung() {
        return vx::documents::BelegBuchung(*dm,
                                           vx::app::installedRules().documents->buchungsDienste());
    }
    void stehen(int gruppe, int id) {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, id}));
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// One step of a case: book or cancel, the question it asks (empty: none), and the status it
// leaves.
struct Schritt {
    bool buchen;
    const char* frage;
    int status;
    const char* danach = nullptr;  // the offer after the step, declined
};

TEST_F(BuchungsFelderImProgrammTest, EachStepLeavesWhatASaveThroughTheRulesWouldGive) {
    // "Er&ledigt" of the delivery-note status choice.
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave4"))->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgText"), [](vx::ui::Form&) { return DialogResult::Ok; });
    const struct {
        const char* was;
        int gruppe, art, status;
        std::vector<Schritt> schritte;
    } cases[] = {
        {"invoice booked, its open item cancelled, then the invoice",
         4,
         4,
         2,
         {{true, "Rechnung buchen?", 8},
          {false, "OP-Buchung stornieren?", 1},
          {false, nullptr, 20}}},
        {"delivery note booked done", 3, 3, 2, {{true, nullptr, 19}}},
        {"offer activated and done",
         1,
         1,
         1,
         {{true, nullptr, 3}, {true, "Angebot erledigt?", 19}}},
        {"credit note booked and cancelled",
         8,
         8,
         2,
         {{true, "Gutschrift buchen?", 8,
           "Möchten Sie Offene Posten des Kunden auswählen, um das Guthaben zu verrechnen?"},
          {false, "Gutschrift-Buchung stornieren?", 1}}},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.was);
        beleg(c.gruppe, ++id, c.art, c.status);
        for (const Schritt& s : c.schritte) {
            SCOPED_TRACE(s.status);
            stehen(c.gruppe, id);
            if (s.frage)
                dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(s.frage),
                               DialogResult::Yes);
            if (s.danach)
                dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(s.danach),
                               DialogResult::No);
            if (s.buchen)
                buchung().BelegBuchen(true);
            else
                buchung().BelegStornieren();
            dialogs.verifyAllUsed();
            const StatusFelder danach = felder(c.gruppe, id);
            EXPECT_EQ(danach.status, s.status);
            EXPECT_EQ(danach, gespeichert(c.gruppe, id));
        }
    }
}

// A printed invoice that has an open item (one booked before its status followed) is not
// cancelled past it: the open item is reversed in the same step.
TEST_F(BuchungsFelderImProgrammTest, CancellingAPrintedInvoiceReversesItsOpenItem) {
    beleg(4, 1, 4, 2);
    stehen(4, 1);
    QString fehler;
    vx::documents::FibuDienst& fibu = *vx::app::installedRules().documents->buchungsDienste().fibu;
    ASSERT_TRUE(fibu.OPBuchen(vx::documents::belegDatenLesen(*dm->TBelege), fehler));
    windows.onModal(QStringLiteral("TDlgText"), [](vx::ui::Form&) { return DialogResult::Ok; });
    stehen(4, 1);
    buchung().BelegStornieren();
    dialogs.verifyAllUsed();
    EXPECT_EQ(felder(4, 1).status, 20);
    Table op(*dm->database());
    op.setFolder(dm->TOffenePosten->folder());
    op.setTableName(QStringLiteral("OffenePosten"));
    op.open();
    ASSERT_TRUE(op.locate("OPArt;BelegID", {QStringLiteral("O"), 1}));
    EXPECT_EQ(op.fieldByName(QStringLiteral("Status")).asString(), QStringLiteral("S"));
}

// A note of the address meant for booking shows before anything is booked; "Abbrechen" on it
// stops the booking with nothing written, and going on books as usual.
TEST_F(BuchungsFelderImProgrammTest, ANoteForBookingCanStopTheBooking) {
    addPlain(*dm->TAdresseInfos, {{"AdresseID", 1001},
                                  {"Datum", QDate(2026, 4, 9)},
                                  {"Bezeichnung", "Nur gegen Vorkasse"},
                                  {"Option1", 4},
                                  {"Erledigt", 0}});
    dm->TAdresseInfos->refresh();
    beleg(4, 1, 4, 2);
    const StatusFelder vorher = felder(4, 1);
    windows.onModal(QStringLiteral("TDlgAdresseInfo"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    stehen(4, 1);
    buchung().BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TDlgAdresseInfo")});
    EXPECT_EQ(felder(4, 1), vorher);
    EXPECT_EQ(rowsOf(*dm->TOffenePosten, "BelegID", 1), 0);

    windows.onModal(QStringLiteral("TDlgAdresseInfo"),
                    [](vx::ui::Form&) { return DialogResult::Ok; });
    stehen(4, 1);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   DialogResult::Yes);
    buchung().BelegBuchen(true);
    dialogs.verifyAllUsed();
    EXPECT_EQ(felder(4, 1).status, 8);
    EXPECT_EQ(rowsOf(*dm->TOffenePosten, "BelegID", 1), 1);
}

}  // namespace
