// The stock re-booking in the program: the article list's "Inventur" menu starts the runner's
// job, which books the documents again and files its protocol.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class BestandsNeuBuchungImProgrammTest : public vx::test::ClientFixture {
protected:
    BestandsNeuBuchungImProgrammTest() : client(*dm) {
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::test::runJobsToTheirEnd(windows);
    }
    ~BestandsNeuBuchungImProgrammTest() override { vx::test::endProgramWindows(); }

    double wert(const QString& ida, const char* feld = "Bestand") {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(dm->TArtikel->tableName());
        t.open();
        return t.locate(QStringLiteral("IDa"), {ida}) ? t.fieldByName(QLatin1String(feld)).asFloat()
                                                      : -1;
    }
    double bestand(const QString& ida) { return wert(ida); }

    // The question of a re-booking, its second thoughts, the exclusive use and the closing
    // message that names the protocol.
    void neuBuchenGefragt(const QString& frage) {
        dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        dialogs.expectMatch(
            MessageKind::Confirmation,
            QRegularExpression(QStringLiteral("^Diese Funktion benötigt exklusiven")),
            DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Protokoll der Buchung in\r")));
    }

    // A stock article of the main client, which keeps its own articles: its stock, its value
    // at the last stock-taking and its count (null: none).
    void lagerArtikel(const char* ida, double bestand, const QVariant& inventur = {},
                      const QVariant& gezaehlt = {}) {
        addPlain(*dm->TArtikel, {{"IDa", ida},
                                 {"ArtikelTyp", 2},
                                 {"Bestand", bestand},
                                 {"InventurBestand", inventur},
                                 {"InventurBestandNeu", gezaehlt},
                                 {"MwStSatzID", 1},
                                 {"WaehrungIDa", "EUR"},
                                 {"SpracheIDa", "DE"}});
        dm->TArtikel->refresh();
        dm->Mandant.EigeneArtikelDaten = true;
    }
    // A delivery note of 1 April 2026 that issued 2 of A1.
    void gebuchterLieferschein() {
        addPlain(*dm->TBelege, {{"GruppeID", 3},
                                {"ID", 1},
                                {"ArtID", 3},
                                {"Status", 4},
                                {"AdresseID", 1000},
                                {"Belegdatum", QDate(2026, 4, 1)}});
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                         {"BelegID", 1},
                                         {"ID", 1},
                                         {"ArtikelIDa", "A1"},
                                         {"ArtikelTyp", 2},
                                         {"Menge", 2.0}});
    }
    // The articles A1 counted 10 and A2 uncounted, with stocks 3 and 6.
    void gezaehlteArtikel() {
        lagerArtikel("A1", 3.0, {}, 10.0);
        lagerArtikel("A2", 6.0);
    }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

}  // namespace

// "Alle Bestände neu buchen": both questions and the exclusive use, then the job brings the
// stock back to what the booked delivery note left and the protocol names the deviation.
TEST_F(BestandsNeuBuchungImProgrammTest, TheInventoryMenuRebooksTheStockAndFilesItsProtocol) {
    lagerArtikel("A1", 3.0, 10.0);
    gebuchterLieferschein();
    neuBuchenGefragt(QStringLiteral("Alle Bestände neu buchen?"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("AlleBestaendeNeuBuchen1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(bestand(QStringLiteral("A1")), 8.0);
    QFile protokoll(dm->UniqueFileName);
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly)) << qPrintable(dm->UniqueFileName);
    const QString text = QString::fromLatin1(protokoll.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("A1\t3,00\t8,00\t5,00"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1 Abweichungen gefunden"))) << qPrintable(text);
}

// "Inventur buchen": the dialog " Inventur buchen" takes the date and what uncounted articles
// keep, and the runner books the counts: the counted article gets its count, the uncounted one
// keeps today's stock.
TEST_F(BestandsNeuBuchungImProgrammTest, BookingTheStockTakingBooksTheCounts) {
    vx::core::FixedClock uhr{QDate(2026, 5, 4)};
    gezaehlteArtikel();
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    dm->TMandanten->edit();
    dm->TMandanten->fieldByName(QStringLiteral("InventurStatus")).setValue(1);
    dm->TMandanten->post();
    windows.onModal("TDlgInventurBuchen", [](vx::ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Inventur buchen"));
        f.findChild<QLineEdit*>(QStringLiteral("EditInventurDatum"))
            ->setText(QStringLiteral("04.05.2026"));
        f.findChild<QRadioButton*>(QStringLiteral("RadioUebernehmen"))->setChecked(true);
        f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion benötigt exklusiven")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Inventur auf den 04.05.2026 buchen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Inventurbuchen1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert(QStringLiteral("A1")), 10.0);
    EXPECT_EQ(wert(QStringLiteral("A1"), "InventurBestand"), 10.0);
    EXPECT_EQ(wert(QStringLiteral("A2")), 6.0);
    EXPECT_EQ(wert(QStringLiteral("A2"), "InventurBestand"), 6.0);
    EXPECT_EQ(wert(QStringLiteral("A2"), "InventurGebucht"), 1.0);
    dm->TMandanten->refresh();
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    EXPECT_EQ(dm->TMandanten->fieldByName(QStringLiteral("InventurStatus")).asInteger(), 0);
    EXPECT_EQ(dm->TMandanten->fieldByName(QStringLiteral("InventurDatum")).asDate(),
              QDate(2026, 5, 4));
}

// A stock-taking booking that did not end is completed at the client switch with the date and
// option it stored; a client whose counts are still being entered is left alone.
TEST_F(BestandsNeuBuchungImProgrammTest, AnInterruptedStockTakingIsCompletedWithWhatItStored) {
    gezaehlteArtikel();
    const auto zustand = [this](int status) {
        ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
        dm->TMandanten->edit();
        dm->TMandanten->fieldByName(QStringLiteral("InventurStatus")).setValue(status);
        dm->TMandanten->fieldByName(QStringLiteral("InventurDatum")).setValue(QDate(2026, 5, 4));
        // 2: the stock of articles without a count is deleted.
        dm->TMandanten->fieldByName(QStringLiteral("InventurAltbestand")).setValue(2);
        dm->TMandanten->post();
    };
    zustand(1);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("InventurNachholen")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert(QStringLiteral("A1")), 3.0) << "counts being entered are not booked";

    zustand(2);
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion benötigt exklusiven")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Inventurbuchung erfolgreich abgeschossen!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("InventurNachholen")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert(QStringLiteral("A1")), 10.0);
    EXPECT_EQ(wert(QStringLiteral("A2")), 0.0) << "option 2 deletes the uncounted stock";
    dm->TMandanten->refresh();
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    EXPECT_EQ(dm->TMandanten->fieldByName(QStringLiteral("InventurStatus")).asInteger(), 0);
    EXPECT_EQ(dm->TMandanten->fieldByName(QStringLiteral("InventurDatum")).asDate(),
              QDate(2026, 5, 4));
}

// "Artikel-Umsatz neu buchen": the year, both questions and the exclusive use, then the job
// books the year's statistics again from the booked delivery note and files the deviation.
TEST_F(BestandsNeuBuchungImProgrammTest, TheTurnoverRebookingRebuildsTheYearsStatistics) {
    lagerArtikel("A1", 8.0);
    gebuchterLieferschein();
    addPlain(*dm->TArtikelUmsatz, {{"MandantID", dm->Mandant.ID},
                                   {"ArtikelIDa", "A1"},
                                   {"Jahr", 2026},
                                   {"Monat", 4},
                                   {"LMenge", 5.0}});
    const auto vorher = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    vx::ui::setPeriodDialog([](const vx::ui::PeriodRequest&) {
        return std::optional<vx::ui::Period>(vx::ui::Period{2026, 0, 0, {}, {}});
    });
    neuBuchenGefragt(QStringLiteral("Alle Umsätze für 2026 neu buchen?"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ArtikelUmsatzneubuchen1")));
    dialogs.verifyAllUsed();
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TArtikelUmsatz->folder());
    t.setTableName(dm->TArtikelUmsatz->tableName());
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("ArtikelIDa;Jahr;Monat"), {"A1", 2026, 4}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("LMenge")).asFloat(), 2.0);
    EXPECT_EQ(t.fieldByName(QStringLiteral("PruefWert2")).asFloat(), 5.0);
    EXPECT_EQ(bestand(QStringLiteral("A1")), 8.0) << "the stock is not touched";
    QFile protokoll(dm->UniqueFileName);
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly)) << qPrintable(dm->UniqueFileName);
    const QString text = QString::fromUtf8(protokoll.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("A1\tVerkauf\t5,00\t2,00\t-3,00")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1 Abweichungen gefunden"))) << qPrintable(text);
}
