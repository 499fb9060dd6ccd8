/*
 * Turns a stored invoice into a credit note and checks what is copied, what is reset and which
 * booking steps follow. The command gets its choices, number, date and group change through
 * callbacks, and the booking fakes log their calls in `aufrufe`, so a test can check both the
 * outcome and the order. The source is always invoice 4/1 and the result 5/77, read back by key
 * because the list may stand on either of them afterwards. Several tests fail a step on purpose to
 * show what must remain in the tables.
 */
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "documents/BelegListe.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/commands/GutschriftAusRechnung.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using vx::documents::GutschriftOptionen;
using vx::ui::MessageKind;

// Invoice 1 (kind 4, address 1000) with instalment, audit and export marks; its credit note
// gets number 77.
class GutschriftAusRechnungTest : public vx::test::BelegFixture {
protected:
    GutschriftAusRechnungTest() : fakes(*dm) {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.DruckdatenBearbeiten = true;
        // The values are chosen to be recognisable: user 7, 2 April 2026 and export state 1500
        // would show at once if they were carried into the credit note.
        beleg({{"Abschlag", true},
               {"AbschlagNetto", 50.0},
               {"AbschlagAnzahl", 2},
               {"ErfasstBenutzerID", 7},
               {"GeaendertDatum", QDate(2026, 4, 2)},
               {"StatusExport", 1500},
               {"Status", 8},
               {"Summe", 119.0},
               {"BetragBrutto", 119.0},
               {"Betreff", "B-1"}});
        belege().post();
        dienste.buchung = fakes.dienste();
        // Both callbacks read members when they are called, so a test sets `optionen` or
        // `nummerOk` after construction and just before run().
        dienste.wahl = [this] { return optionen; };
        dienste.nummerVergeben = [this] {
            if (!nummerOk) {
                // A refused number also has to drop the new record; otherwise the list would stay
                // in insert with an unfinished credit note.
                belege().cancel();
                return false;
            }
            f("ID").setValue(77);
            return true;
        };
        dienste.gruppeWaehlen = [this](int g) {
            vx::documents::setBelegListe(belege(), 0, g, vx::documents::BelegAnzeige::Alle);
        };
        dienste.heute = [] { return QDate(2026, 5, 4); };
        vx::documents::setBelegListe(belege(), 0, 4, vx::documents::BelegAnzeige::Alle);
        // The command copies the document the list stands on, so the cursor must be on the invoice
        // before each run.
        EXPECT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 1}));
    }

    void run() {
        vx::documents::GutschriftAusRechnung(*dm, module, dienste).RechnungGutschreiben();
    }
    // A stored field of document 5/77, "missing" without one.
    QVariant gs(const char* field) {
        const QVariantList v = dm->TBelegeLink->lookup(QStringLiteral("GruppeID;ID"), {5, 77},
                                                       QString::fromLatin1(field));
        // The text tells a missing document from one with an empty field. Turned into a number it
        // is 0 as well, so tests for a missing note compare the text.
        return v.isEmpty() ? QVariant(QStringLiteral("missing")) : v.first();
    }
    // Positions of the credit note: "ID=article" in key order.
    QStringList gsPositionen(const char* field = nullptr) {
        // Opens a table object of its own, so that neither the list nor the fixture's position
        // table is moved by the check.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        // The range fixes the first two key columns and leaves the position columns free, which
        // yields the whole note in position order.
        t.setRange({5, 77}, {5, 77});
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << (field ? t.fieldByName(QString::fromLatin1(field)).asString()
                          : t.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char('=') +
                                t.fieldByName(QStringLiteral("ArtikelIDa")).asString());
        return out;
    }

    vx::test::BuchungsFakes fakes;
    vx::documents::GutschriftDienste dienste;
    std::optional<GutschriftOptionen> optionen = GutschriftOptionen{8};
    bool nummerOk = true;
};

TEST_F(GutschriftAusRechnungTest, AnInvoiceWithoutPositionsGivesAHeaderCopyWithoutTheNineFields) {
    run();
    EXPECT_TRUE(gsPositionen().isEmpty());
    EXPECT_EQ(gs("ArtID").toInt(), 8);
    // The invoice stood at 8, but the credit note starts at 1 as a new, unprinted document.
    EXPECT_EQ(gs("Status").toInt(), 1);
    // The pair 4 and 1 points back to the invoice from which the note was taken.
    EXPECT_EQ(gs("UebernommenAusArtID").toInt(), 4);
    EXPECT_EQ(gs("UebernommenAusID").toInt(), 1);
    EXPECT_EQ(gs("Belegdatum").toDate(), QDate(2026, 5, 4));
    EXPECT_TRUE(gs("Summendruck").toBool());
    EXPECT_EQ(gs("AdresseID").toInt(), 1000);
    EXPECT_EQ(gs("Betreff").toString(), QStringLiteral("B-1"));
    EXPECT_DOUBLE_EQ(gs("Summe").toDouble(), 119.0);
    for (const char* leer : {"AbschlagNetto", "AbschlagAnzahl"})
        EXPECT_TRUE(gs(leer).isNull() || gs(leer).toInt() == 0) << leer;
    // The audit stamps are the new document's own.
    EXPECT_NE(gs("ErfasstBenutzerID").toInt(), 7);
    EXPECT_NE(gs("GeaendertDatum").toDate(), QDate(2026, 4, 2));
    EXPECT_FALSE(gs("Abschlag").toBool());
    // A credit note that counted as exported would never reach accounting.
    EXPECT_EQ(gs("StatusExport").toInt(), 0);
    // With nothing but the kind chosen, neither printing nor booking may be started.
    EXPECT_TRUE(fakes.aufrufe.isEmpty());
}

TEST_F(GutschriftAusRechnungTest, PositionsAreCopiedWithTheirTakeOverLinksAndChecksComeBack) {
    // The first position carries marks that belong to the invoice alone: external address, booked
    // and checked. They must not reach the copy.
    position(1, {{"Barcode", 11}, {"ExternAdresseID", 5}, {"Gebucht", true}, {"Checked", true}});
    position(2, {{"Barcode", 12}});
    // An element below position 2: it shares the number 2 and is told apart by its second number,
    // 1.
    position(2, {{"Barcode", 13}}, 1);
    // Switched on beforehand so that the check afterwards proves something: the switch must be on
    // again once the copying is over.
    module.schalter().PositionsPruefung = true;
    run();
    EXPECT_EQ(gsPositionen(), (QStringList{"1=A1", "2=A2", "2=A2/1"}));
    EXPECT_EQ(gsPositionen("UebernahmeGruppeID"), (QStringList{"4", "4", "4"}));
    EXPECT_EQ(gsPositionen("UebernahmeBelID"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(gsPositionen("UebernahmeID"), (QStringList{"1", "2", "2"}));
    // The second number is filled only for the element, so the link leads to exactly one row of
    // the invoice.
    EXPECT_EQ(gsPositionen("UebernahmeID2"), (QStringList{"", "", "1"}));
    EXPECT_EQ(gsPositionen("UebernahmeBarcode"), (QStringList{"11", "12", "13"}));
    // The take-over date is 01.04.2026 and not the credit note's own date of 04.05.2026.
    EXPECT_EQ(gsPositionen("UebernahmeDatum"), QStringList(3, QStringLiteral("01.04.2026")));
    EXPECT_EQ(gsPositionen("BelegArtID"), (QStringList{"8", "8", "8"}));
    EXPECT_EQ(gsPositionen("ExternAdresseID"), (QStringList{"", "", ""}));
    EXPECT_EQ(gsPositionen("Gebucht"), (QStringList{"False", "False", "False"}));
    EXPECT_EQ(gsPositionen("Checked"), (QStringList{"", "", ""}));
    EXPECT_TRUE(module.schalter().PositionsPruefung);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    // The invoice keeps its positions.
    EXPECT_EQ(rows(), (QStringList{"1=A1", "2=A2", "2/1=A2/1"}));
}

// A position that cannot be written takes the whole credit note back: no head with the
// invoice's totals and only some of its positions.
TEST_F(GutschriftAusRechnungTest, AFailingPositionLeavesNoCreditNote) {
    position(1);
    position(2);
    // The trigger lets position 1 of the credit note pass and aborts on position 2. Head and first
    // row are thus already written when the error comes, and they have to be rolled back too.
    const QString fehler =
        QStringLiteral(
            "CREATE TEMP TRIGGER vx_fehler BEFORE INSERT ON \"%1\".\"BelegPositionen\" "
            "WHEN NEW.BelegGruppeID = 5 AND NEW.ID = 2 BEGIN SELECT RAISE(ABORT, 'Platte voll'); "
            "END")
            .arg(dm->database()->storeOf(dm->TBelegPositionen->folder()));
    ASSERT_EQ(sqlite3_exec(dm->database()->handle(), fehler.toUtf8().constData(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_ANY_THROW(run());
    // The temporary trigger lives as long as the connection, so it is dropped before the tables
    // are read further.
    sqlite3_exec(dm->database()->handle(), "DROP TRIGGER IF EXISTS temp.vx_fehler", nullptr,
                 nullptr, nullptr);
    EXPECT_EQ(gs("ID"), QVariant(QStringLiteral("missing")));
    EXPECT_TRUE(gsPositionen().isEmpty());
    EXPECT_EQ(rows(), (QStringList{"1=A1", "2=A2"}));
    // The list table must not be left in insert either, or the next command would meet the
    // half-made record.
    EXPECT_NE(belege().state(), vx::db::State::Insert);
}

TEST_F(GutschriftAusRechnungTest, AnUnprintedCorrectionStopsBeforeTheStockReturn) {
    position(1);
    // Kind 7 with the print flag off, while the last flag still asks to go back to the invoice.
    optionen = GutschriftOptionen{7, false, false, true, true};
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Gutschrift muß vor der Lagerbuchung gedruckt werden!"));
    run();
    // The refusal concerns the booking only: the copied credit note stays stored, unprinted, at
    // status 1.
    EXPECT_EQ(gs("Status").toInt(), 1);
    EXPECT_TRUE(fakes.aufrufe.isEmpty());
    // No return to the invoice after a failure.
    EXPECT_EQ(f("GruppeID").asInteger(), 5);
}

TEST_F(GutschriftAusRechnungTest, PrintStockReturnAndCreditRunInThisOrderThenBackToTheInvoice) {
    position(1);
    optionen = GutschriftOptionen{7, true, true, true, true};
    run();
    EXPECT_EQ(gs("Status").toInt(), 9);
    const qsizetype druck = fakes.aufrufe.indexOf(QStringLiteral("BelegDrucken"));
    const qsizetype lager = fakes.aufrufe.indexOf(QStringLiteral("MengeBuchen 9"));
    const qsizetype gutschrift = fakes.aufrufe.indexOf(QStringLiteral("GutschriftBuchen O"));
    // indexOf gives -1 for a call that was not made. Print has to be at 0 and the others strictly
    // later, so the comparisons also catch a step that is left out.
    EXPECT_EQ(druck, 0) << fakes.aufrufe.join(u',').toStdString();
    EXPECT_GT(lager, druck);
    EXPECT_GT(gutschrift, lager);
    // All steps succeeded and the last flag is set, so the list stands on invoice 4/1 again.
    EXPECT_EQ(f("GruppeID").asInteger(), 4);
    EXPECT_EQ(f("ID").asInteger(), 1);
    EXPECT_TRUE(vx::core::BenutzerRechte().DruckdatenBearbeiten);
}

TEST_F(GutschriftAusRechnungTest, ACreditNotePrintedAndBookedMovesNoStock) {
    position(1);
    // Same steps with kind 8: the credit is booked, but no quantity is. The last flag is off, so
    // the list stays on the credit note's group 5.
    optionen = GutschriftOptionen{8, true, false, true, false};
    run();
    EXPECT_EQ(gs("Status").toInt(), 8);
    EXPECT_TRUE(fakes.aufrufe.filter(QStringLiteral("MengeBuchen")).isEmpty());
    EXPECT_TRUE(fakes.aufrufe.contains(QStringLiteral("GutschriftBuchen O")));
    EXPECT_EQ(f("GruppeID").asInteger(), 5);
}

TEST_F(GutschriftAusRechnungTest, NoNumberNoDocumentAndNothingElseRuns) {
    position(1);
    nummerOk = false;
    // Printing and booking are requested, so the empty call log shows that the refused number
    // stopped them and not a lack of options.
    optionen = GutschriftOptionen{8, true, false, true, true};
    run();
    EXPECT_EQ(gs("Status").toString(), QStringLiteral("missing"));
    EXPECT_TRUE(gsPositionen().isEmpty());
    EXPECT_TRUE(fakes.aufrufe.isEmpty());
}

TEST_F(GutschriftAusRechnungTest, CancelledDialogOrNoWriteRightChangesNothing) {
    // An empty choice means that the dialog was cancelled; no message is scripted for it.
    optionen = std::nullopt;
    run();
    optionen = GutschriftOptionen{8};
    // The right is looked up under 5, the group of the credit note; the right to write invoices
    // does not help.
    vx::core::BenutzerRechte().BelegSchreiben[5] = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    run();
    EXPECT_EQ(gs("Status").toString(), QStringLiteral("missing"));
}

}  // namespace
