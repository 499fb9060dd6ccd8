/*
 * Runs the job that prepares the sales journal through a batch runner on test tables and compares
 * the account it writes into FiBuKontoEx of the positions. The fixture registers the accounting
 * jobs and fills the tables with one common data set; the tests change single fields of it, start
 * the job with lauf() and then read the positions, the error log and the row on which the shared
 * document view stands. An expected dialog is announced before the run that raises it. Before the
 * data set is built a second time, its tables are emptied.
 */
#include "accounting/fibu/AusgangsbuchVorbereitung.h"

#include "accounting/fibu/FibuErledigung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace ausgangsbuch_vorbereitung_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;
namespace f = vx::accounting::fibu;

// The expected texts and places further down hold these IDs as the literals 71 and 72, so a new
// value here has to be carried over there.
constexpr int kMwSt7 = 71, kMwSt19 = 72;

// Invoice 4711 (domestic, 15.01.2025) and credit note 12 (EU, 20.01.2025) waiting for the journal
// of 31.01.2025, invoice 4712 dated after it; product groups with a domestic account only
// ("HW"), with an EU account too ("SW") and without accounts ("LEER").
class AusgangsbuchVorbereitungTest : public vx::test::ClientFixture {
public:
    AusgangsbuchVorbereitungTest() {
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        hooks.employeeExists = [](int) { return true; };
        // The checks in a constructor have to be EXPECT: ASSERT leaves the function with a return
        // statement that a constructor does not permit.
        EXPECT_TRUE(f::registerFibuJobs(registry, *dm, {}));
        daten();
    }
    // The body runs before the members are destroyed, so the registry still exists when the jobs
    // are taken out of it.
    ~AusgangsbuchVorbereitungTest() override { f::removeFibuJobs(registry); }

    // Also called for every error case, so it has to bring back whatever a case changed: the rows
    // by inserting them again, the client's settings by writing all three fields anew.
    void daten() {
        Table& m = mandanten();
        EXPECT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName(QStringLiteral("FiBuKontoVKEU")).setValue(8125);
        m.fieldByName(QStringLiteral("FiBuKontoVKWelt")).setValue(8120);
        m.fieldByName(QStringLiteral("FibuStSatzNrOhneMwSt")).setValue(9);
        m.post();
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19},
                                    {"FiBuSatzNummer", 3},
                                    {"FiBuKontoVK", 8400},
                                    {"FiBuSkontoVK", 8736}});
        // The start date is the date of invoice 4711 itself, which tests the boundary: on
        // 15.01.2025 the new values already apply, so position 4 gets 8310 and not 8300.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7},
                                    {"AbDatum", QDate(2025, 1, 15)},
                                    {"FiBuSatzNummer", 2},
                                    {"FiBuKontoVK", 8300},
                                    {"FiBuSatzNummerNeu", 12},
                                    {"FiBuKontoVKNeu", 8310}});
        addPlain(*dm->TWarengruppen, {{"IDa", "HW"}, {"FiBuKontoVK", 8401}});
        addPlain(*dm->TWarengruppen,
                 {{"IDa", "SW"}, {"FiBuKontoVK", 8402}, {"FiBuKontoVKEU", 8452}});
        addPlain(*dm->TWarengruppen, {{"IDa", "LEER"}});
        beleg(4, 4711, QDate(2025, 1, 15), 0);
        position(4, 4711, 1, 0, "HW", 0, kMwSt19);
        position(4, 4711, 2, 0, "HW", 8999, kMwSt19);
        position(4, 4711, 2, 1, "HW", 0, kMwSt19);
        position(4, 4711, 4, 0, "", 0, kMwSt7);
        position(4, 4711, 5, 0, "LEER", 0, kMwSt19);
        beleg(5, 12, QDate(2025, 1, 20), 1);
        position(5, 12, 1, 0, "SW", 0, kMwSt19);
        position(5, 12, 2, 0, "LEER", 0, kMwSt19);
        // Dated one day after the journal date, so the document has to stay out of the run and its
        // position keeps an empty account.
        beleg(4, 4712, QDate(2025, 2, 1), 7);
        position(4, 4712, 1, 0, "HW", 0, kMwSt19);
    }

    // Every document starts with kMwSt19 as its first VAT code and without a second one; error
    // cases that need something else set it afterwards.
    void beleg(int gruppe, int id, QDate datum, int zone) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", gruppe},
                                {"Belegdatum", datum},
                                {"Status", 14},
                                {"StatusGruppe", 4},
                                {"FiBuZone", zone},
                                {"MwStSatzID1", kMwSt19}});
    }
    void position(int gruppe, int beleg, int id, int id2, const char* warengruppe, int konto,
                  int mwst) {
        // A `konto` of 0 is stored as null, so the position has no account of its own and the job
        // has to find one.
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                         {"BelegID", beleg},
                                         {"ID", id},
                                         {"ID2", id2},
                                         {"WarenGruppeIDa", warengruppe},
                                         {"FiBuKonto", konto == 0 ? QVariant() : konto},
                                         {"MwStSatzID", mwst}});
    }
    static void setze(Table& t, const QString& key, const QVariantList& werte, const char* feld,
                      const QVariant& wert) {
        // A failed ASSERT leaves just this function: the failure is recorded, but the calling test
        // goes on with the field unchanged.
        ASSERT_TRUE(t.locate(key, werte));
        t.edit();
        t.fieldByName(QString::fromLatin1(feld)).setValue(wert);
        t.post();
    }
    void belegSetzen(int gruppe, int id, const char* feld, const QVariant& wert) {
        const auto t = vx::test::cursorOn(*dm, *dm->TBelege);
        setze(*t, QStringLiteral("GruppeID;ID"), {gruppe, id}, feld, wert);
    }
    void positionSetzen(int gruppe, int beleg, int id, const char* feld, const QVariant& wert) {
        const auto t = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        // ID2 is fixed at 0, so a part of a set, such as position 2 with ID2 1, cannot be changed
        // through this method.
        setze(*t, QStringLiteral("BelegGruppeID;BelegID;ID;ID2"), {gruppe, beleg, id, 0}, feld,
              wert);
    }
    void mwstSetzen(int id, const char* feld, const QVariant& wert) {
        const auto t = vx::test::cursorOn(*dm, *dm->TMwStSaetze);
        setze(*t, QStringLiteral("ID"), {id}, feld, wert);
    }
    void mandantSetzen(const char* feld, const QVariant& wert) {
        setze(mandanten(), QStringLiteral("ID"), {dm->Mandant.ID}, feld, wert);
    }

    // The run as the journal command starts it: the second view on the waiting documents.
    bool lauf() {
        Table& link = *dm->TBelegeLink;
        // The range bounds are keys of the current index, so the index is chosen first. The bounds
        // differ in their second value alone, 4 to 5, which keeps invoices and credit notes in one
        // view.
        link.setIndexName(QStringLiteral("BearbeitungIdx"));
        link.setRange({4, 4}, {4, 5});
        // An action that cannot be set gives false just like a run that fails, so a test expecting
        // false also has to check the dialog and the log to know what happened.
        if (!runner->SetAktion(f::kAktionAusgangsbuchVorbereiten))
            return false;
        // The journal date as a number, year * 10000 + month * 100 + day: 31.01.2025 gives
        // 20250131.
        runner->state().ParamID = 20250131;
        runner->SetHeadline(QStringLiteral("Rechnungen && Gutschriften vorbereiten"));
        runner->Execute();
        return runner->state().JobOk;
    }

    // The accounts the positions got, in key order.
    QStringList konten() {
        // A row becomes one text of table name and column values with blanks between them. An
        // empty account therefore leaves a blank at the end, which the tests use to recognise
        // positions that were not touched.
        return vx::test::tableRows(
            *dm,
            {{dm->TBelegPositionen, {"BelegGruppeID", "BelegID", "ID", "ID2", "FiBuKontoEx"}}});
    }

    // The last line of the error log.
    QString letzterFehler() {
        QFile log(QDir(vx::core::toolsGlobals().ReportDir)
                      .filePath(vx::core::errorLogFileName(QDate::currentDate())));
        // An unreadable log gives an empty text, so the callers' contains() checks fail instead of
        // passing unnoticed.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // Without trimmed() the line break at the end of the file would make the last element of
        // the split an empty one.
        const QList<QByteArray> zeilen = log.readAll().trimmed().split('\n');
        return QString::fromUtf8(zeilen.last());
    }

    // Members are destroyed in reverse order, so the runner goes before the registry and the hooks
    // it was built with. Keep it declared last.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
};

// How the accounts arise: 8401 from group HW, 8999 from the position itself, -1 for the part of a
// set although its group has an account, 8310 from VAT code 71 as there is no group, 8400 from VAT
// code 72 as LEER has no account. The credit note in zone 1 gets 8452 from SW and, for LEER, the
// client's 8125.
const QStringList kKonten = {"BelegPositionen 4 4711 1 0 8401", "BelegPositionen 4 4711 2 0 8999",
                             "BelegPositionen 4 4711 2 1 -1",   "BelegPositionen 4 4711 4 0 8310",
                             "BelegPositionen 4 4711 5 0 8400", "BelegPositionen 5 12 1 0 8452",
                             "BelegPositionen 5 12 2 0 8125",   "BelegPositionen 4 4712 1 0 "};

// Each position gets its account: its own, -1 as part of a set, its product group's for the
// zone, the VAT code's from its date on, the client's EU account; a later document stays; a
// rerun sets every account again.
TEST_F(AusgangsbuchVorbereitungTest, PositionsGetTheirSalesAccounts) {
    ASSERT_TRUE(lauf());
    QStringList erwartet = kKonten;
    QStringList ist = konten();
    // Both lists are sorted because the expected one is not in the order of the keys: it names
    // credit note 12 before invoice 4712.
    std::sort(erwartet.begin(), erwartet.end());
    std::sort(ist.begin(), ist.end());
    EXPECT_EQ(ist, erwartet);
    // Wrong accounts are planted in two positions that were already done; the second run has to
    // replace 1 by 8401 and 2 by 8125 instead of skipping filled positions.
    positionSetzen(4, 4711, 1, "FiBuKontoEx", 1);
    positionSetzen(5, 12, 2, "FiBuKontoEx", 2);
    ASSERT_TRUE(lauf());
    ist = konten();
    std::sort(ist.begin(), ist.end());
    EXPECT_EQ(ist, erwartet);
    dialogs.verifyAllUsed();
}

// One error case: `setzen` spoils a single setting of the fresh data set, `text` is the whole
// message of the dialog, and `ort` is a part that the last line of the log has to contain.
struct Fehler {
    const char* name;
    std::function<void(AusgangsbuchVorbereitungTest&)> setzen;
    const char* ort;
    const char* text;
};

// Each missing setting: its report with place and text, the run stopped there with the view on
// the document, and nothing of the later documents changed.
TEST_F(AusgangsbuchVorbereitungTest, EachErrorStopsTheRunWithItsReport) {
    using T = AusgangsbuchVorbereitungTest;
    // E1 to E6 spoil what is checked for the document as a whole, E7 to E12 what is needed for the
    // account of a position. Both kinds can concern the same VAT code, so the texts tell them
    // apart.
    const Fehler faelle[] = {
        {"E1", [](T& t) { t.belegSetzen(4, 4711, "FiBuZone", 3); }, "3",
         "Ungültige Fibu-Zone 3 der Rechnung Nr. 4711 nicht gefunden"},
        {"E2", [](T& t) { t.mwstSetzen(kMwSt19, "FiBuSatzNummer", QVariant()); }, "72",
         "Im MwSt-Satz 72 der Rechnung Nr. 4711 ist keine Steuersatznummer hinterlegt"},
        {"E2 Neu",
         [](T& t) {
             // Code 71 has new values from the invoice date on, so the new tax number is the one
             // required; the old number 2 is still there and must not be used in its place.
             t.belegSetzen(4, 4711, "MwStSatzID1", kMwSt7);
             t.mwstSetzen(kMwSt7, "FiBuSatzNummerNeu", QVariant());
         },
         "71", "Im MwSt-Satz 71 der Rechnung Nr. 4711 ist keine SteuersatznummerNeu hinterlegt"},
        {"E3", [](T& t) { t.mwstSetzen(kMwSt19, "FiBuKontoVK", QVariant()); }, "72",
         "Im MwSt-Satz 72 der Rechnung Nr. 4711 ist keine Verkaufskonto hinterlegt"},
        {"E4",
         [](T& t) {
             // The discount account is asked for because the document has such a discount; the
             // successful run covers documents without one.
             t.belegSetzen(4, 4711, "VorSummenSkonto", true);
             t.mwstSetzen(kMwSt19, "FiBuSkontoVK", QVariant());
         },
         "72",
         "Im MwSt-Satz 72 der Rechnung Nr. 4711 ist keine Konto für das Vor-Summen-Skonto "
         "hinterlegt"},
        {"E5", [](T& t) { t.belegSetzen(4, 4711, "MwStSatzID2", 99); }, "99",
         "MwSt-Satz 99 der Rechnung Nr. 4711 nicht gefunden"},
        {"E6",
         [](T& t) {
             // A document free of VAT takes its tax number from the client's settings, so the
             // setting is cleared there and not in a VAT code.
             t.belegSetzen(4, 4711, "MwStfrei", true);
             t.mandantSetzen("FibuStSatzNrOhneMwSt", QVariant());
         },
         "Steuersatznummer0",
         "In den Einstellungen ist für Belege ohne Umsatzsteuer keine Steuersatznummer "
         "hinterlegt"},
        {"E7", [](T& t) { t.positionSetzen(5, 12, 1, "WarenGruppeIDa", "HW"); }, "HW",
         "In der Warengruppe HW ist ein VK-Konto für Inland, aber keines für EU zugewiesen"},
        {"E8", [](T& t) { t.positionSetzen(4, 4711, 1, "WarenGruppeIDa", "XX"); }, "XX",
         "Warengruppe XX zur Position 1 der Rechnung Nr. 4711 nicht gefunden"},
        {"E9", [](T& t) { t.mwstSetzen(kMwSt7, "FiBuKontoVKNeu", QVariant()); }, "71",
         "In MwSt-Satz 71 ist kein VK-KontoNeu definiert"},
        {"E10", [](T& t) { t.positionSetzen(4, 4711, 4, "MwStSatzID", 98); }, "98",
         "MwSt-Satz 98 der Position 4 der Rechnung Nr. 4711 nicht gefunden"},
        {"E11", [](T& t) { t.mandantSetzen("FiBuKontoVKEU", QVariant()); }, "FiBuKontoVKEU",
         "In den Einstellungen zum Mandanten ist kein Fibu-Konto für VK-EU hinterlegt, benötigt "
         "für Gutschrift Nr. 12"},
        {"E12",
         [](T& t) {
             // Zone 2 needs the client's account for the rest of the world, but not before a group
             // without accounts leaves the choice to the client. Position 1 is therefore moved
             // from SW to LEER.
             t.belegSetzen(5, 12, "FiBuZone", 2);
             t.positionSetzen(5, 12, 1, "WarenGruppeIDa", "LEER");
             t.mandantSetzen("FiBuKontoVKWelt", QVariant());
         },
         "FiBuKontoVKWelt",
         "In den Einstellungen zum Mandanten ist kein Fibu-Konto für VK-Welt hinterlegt, "
         "benötigt für Gutschrift Nr. 12"},
    };
    for (const Fehler& c : faelle) {
        SCOPED_TRACE(c.name);
        // The client table is not emptied, since daten() edits the client's existing row and so
        // undoes E6, E11 and E12.
        vx::test::deleteAllRows(
            *dm, {dm->TBelege, dm->TBelegPositionen, dm->TMwStSaetze, dm->TWarengruppen});
        daten();
        AusgangsbuchVorbereitungTest& neu = *this;
        c.setzen(neu);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        EXPECT_FALSE(neu.lauf());
        dialogs.verifyAllUsed();
        const QString log = neu.letzterFehler();
        EXPECT_TRUE(log.contains(QStringLiteral("Progress-41"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.ort))) << log.toStdString();
        // These three cases spoil the credit note alone. Invoice 4711 comes first and passes, so
        // the view has to stop on document 12. QByteArray compares the characters of the names,
        // not the pointers.
        const bool gutschrift = QByteArray(c.name) == "E7" || QByteArray(c.name) == "E11" ||
                                QByteArray(c.name) == "E12";
        EXPECT_EQ(dm->TBelegeLink->fieldByName(QStringLiteral("ID")).asInteger(),
                  gutschrift ? 12 : 4711);
        // The credit note after the invoice stays untouched when the invoice stopped the run.
        if (!gutschrift) {
            const QStringList rest = neu.konten().filter(QStringLiteral("BelegPositionen 5 12"));
            EXPECT_EQ(rest,
                      QStringList({"BelegPositionen 5 12 1 0 ", "BelegPositionen 5 12 2 0 "}));
        }
    }
}

// A save that fails is reported with its exception and stops the run; the positions saved
// before keep their accounts.
TEST_F(AusgangsbuchVorbereitungTest, AFailedSaveIsReportedAndStops) {
    // Switched on after the fixture has inserted its rows, and for updates alone, so the job meets
    // the failure when it saves an account.
    vx::test::failWrites(*dm, *dm->TBelegPositionen, "UPDATE", true);
    // The wording of the exception is left open; any text that is not empty will do.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    EXPECT_FALSE(lauf());
    vx::test::failWrites(*dm, *dm->TBelegPositionen, "UPDATE", false);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(letzterFehler().contains(QStringLiteral("Set FiBuKontoEx")))
        << letzterFehler().toStdString();
    // The very first save already fails, so no position has an account and every row ends in a
    // blank.
    for (const QString& z : konten())
        EXPECT_TRUE(z.endsWith(u' ')) << z.toStdString();
}

}  // namespace
}  // namespace ausgangsbuch_vorbereitung_test
