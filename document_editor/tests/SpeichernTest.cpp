/*
 * Checks the path from the save button to the stored document, and the booking, cancelling,
 * recalculating and print job actions beside it. Contract fields are first tested as plain values,
 * then through the button. For the rest, the fixture replaces dialogs and follow-up steps with
 * hooks that count or record calls, so a test can tell how far a save got: refused by a check,
 * stopped at the save choice, or posted and passed on to the follow-up.
 */
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Speichern.h"
#include "documents/tests/BelegFixture.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <vector>

namespace {

using vx::beleg::VertragFelder;
using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The values stand in the order turnus, first month, first year, last month, last year.
struct VertragFall {
    const char* name;
    VertragFelder felder;
    const char* feld;  // nullptr: accepted
    const char* text;
};

TEST(VertragPruefenTest, TheFirstWrongFieldIsReported) {
    const std::optional<int> leer;
    // The rows sit on the limits: 60 months pass and 61 fail, 2009 passes as first year and 2008
    // fails. Last month and last year are either both empty or both given. The last row has two
    // wrong fields, turnus 0 and year 2008, and only the turnus is reported.
    const std::vector<VertragFall> faelle = {
        {"turnus empty",
         {leer, 1, 2010, leer, leer},
         "EditTurnus",
         "Geben Sie einen Turnus ein, max. 60 Monate"},
        {"turnus 0",
         {0, 1, 2010, leer, leer},
         "EditTurnus",
         "Der Turnus muß zwischen 1 und 60 liegen"},
        {"turnus 61",
         {61, 1, 2010, leer, leer},
         "EditTurnus",
         "Der Turnus muß zwischen 1 und 60 liegen"},
        {"turnus 60", {60, 1, 2010, leer, leer}, nullptr, ""},
        {"month empty",
         {1, leer, 2010, leer, leer},
         "EditErstMonat",
         "Der Monat für die erste Ausführung ist ungültig (1-12)"},
        {"month 13",
         {1, 13, 2010, leer, leer},
         "EditErstMonat",
         "Der Monat für die erste Ausführung ist ungültig (1-12)"},
        {"first year 2008",
         {12, 12, 2008, leer, leer},
         "EditErstJahr",
         "Das Jahr für die erste Ausführung ist ungültig"},
        {"first year empty",
         {12, 12, leer, leer, leer},
         "EditErstJahr",
         "Das Jahr für die erste Ausführung ist ungültig"},
        {"first year 2009", {12, 12, 2009, leer, leer}, nullptr, ""},
        {"only last year",
         {3, 1, 2009, leer, 2012},
         "EditLetztMonat",
         "Die Angabe zur letztmaligen Ausführung ist ungültig"},
        {"only last month",
         {3, 1, 2009, 5, leer},
         "EditLetztMonat",
         "Die Angabe zur letztmaligen Ausführung ist ungültig"},
        {"last year 2008",
         {3, 1, 2009, 5, 2008},
         "EditLetztMonat",
         "Die Angabe zur letztmaligen Ausführung ist ungültig"},
        {"last month and year", {3, 1, 2009, 5, 2012}, nullptr, ""},
        {"turnus before year",
         {0, 1, 2008, leer, leer},
         "EditTurnus",
         "Der Turnus muß zwischen 1 und 60 liegen"},
    };
    for (const VertragFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto fehler = vx::beleg::VertragPruefen(fall.felder);
        if (!fall.feld) {
            EXPECT_FALSE(fehler);
            // An accepted row has no error to look into, so the comparisons below are skipped.
            continue;
        }
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->feld, QString::fromLatin1(fall.feld));
        EXPECT_EQ(fehler->text, QString::fromUtf8(fall.text));
    }
}

// Invoices of 10 x 5.00 at 19 %; the save-choice dialog is scripted through its hook.
class SpeichernTest : public vx::test::BelegFixture {
protected:
    SpeichernTest() : kontext(*dm, module), speichern(kontext, fenster) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        speichern.fokus = [this](const QString& c) { fokus = c; };
        // Records the document group it is asked for. An empty answer is a cancelled dialog; a
        // number is the chosen button, which printAfterSave gets after the save.
        speichern.speichernWahl = [this](int gruppe) {
            gefragt << gruppe;
            return wahl;
        };
        speichern.printAfterSave = [this](int knopf) { folge << knopf; };
        // Booking through the tool button must ask the user, hence the check that the flag is
        // true.
        speichern.belegBuchen = [this](bool fragen) {
            EXPECT_TRUE(fragen);
            ++gebucht;
        };
        speichern.belegStornieren = [this] { ++storniert; };
    }
    // The contract test switches the mode to 2, so 1 is put back after each test.
    ~SpeichernTest() override { kontext.schalter.BelegModus = 1; }

    // LetzteID is 1 to match the one position, so the next appended position gets number 2. The
    // net amount can be given wrongly on purpose: 10 x 5.00 makes 50, and a stored 1.0 lets a test
    // see whether recalculation wrote anything.
    int gespeicherteRechnung(double netto = 50.0) {
        beleg({{"LetzteID", 1}});
        position(1, {{"Menge", 10}, {"EinzelPreis", 5.0}});
        f("BetragNetto").setValue(netto);
        belege().post();
        return nr;
    }
    // An invoice being entered, not saved yet.
    void neueRechnung() {
        belege().append();
        f("GruppeID").setValue(4);
        f("ID").setValue(++nr);
        f("ArtID").setValue(4);
        f("AdresseID").setValue(1000);
        f("Belegdatum").setValue(QDate(2026, 4, 1));
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
    }
    // Refreshes and locates the invoice again, so the value comes from the stored record and not
    // from what a test has just set. The cursor is left on that invoice.
    QVariant gespeichert(int id, const char* field) {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, id}));
        return f(field).value();
    }

    vx::beleg::Kontext kontext;
    vx::beleg::NullEditorView fenster;
    vx::beleg::Speichern speichern;
    QString fokus;
    std::optional<int> wahl = 2;
    QList<int> gefragt, folge;
    int gebucht = 0, storniert = 0;
};

// One contract as it is entered, with the message and the focused field expected on refusal. The
// first month is not listed because the test always sets it to 1.
struct SpeicherFall {
    const char* name;
    QVariant turnus, ersterJahr, letzterMonat, letzterJahr;
    const char* meldung;  // nullptr: saved
    const char* feld;
};

TEST_F(SpeichernTest, AContractIsSavedOnlyWithSoundFields) {
    const std::vector<SpeicherFall> faelle = {
        {"turnus 0", 0, 2010, {}, {}, "Der Turnus muß zwischen 1 und 60 liegen!", "EditTurnus"},
        {"turnus 61", 61, 2010, {}, {}, "Der Turnus muß zwischen 1 und 60 liegen!", "EditTurnus"},
        {"turnus empty",
         {},
         2010,
         {},
         {},
         "Geben Sie einen Turnus ein, max. 60 Monate!",
         "EditTurnus"},
        {"first year 2008",
         12,
         2008,
         {},
         {},
         "Das Jahr für die erste Ausführung ist ungültig!",
         "EditErstJahr"},
        {"only last year",
         12,
         2009,
         {},
         2012,
         "Die Angabe zur letztmaligen Ausführung ist ungültig!",
         "EditLetztMonat"},
        {"first year 2009", 12, 2009, {}, {}, nullptr, nullptr},
        {"without end", 1, 2030, {}, {}, nullptr, nullptr},
    };
    // Contract mode; without it the button does not look at these fields.
    kontext.schalter.BelegModus = 2;
    for (const SpeicherFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        beleg({{"VertragTurnus", fall.turnus},
               {"VertragErsterMonat", 1},
               {"VertragErsterJahr", fall.ersterJahr},
               {"VertragLetzterMonat", fall.letzterMonat},
               {"VertragLetzterJahr", fall.letzterJahr}});
        // Starts on another page and with no recorded focus, so the contract page and the field
        // name seen afterwards must come from this save.
        fenster.showPage(vx::beleg::EditorView::Seite::Kopf);
        fokus.clear();
        // The button shows the texts of VertragPruefen with an exclamation mark added.
        if (fall.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
        const bool ok = speichern.ButtonSpeichernClick();
        dialogs.verifyAllUsed();
        EXPECT_EQ(ok, !fall.meldung);
        if (fall.meldung) {
            // A refused save leaves the document in edit state with its input, so the user can
            // correct it.
            EXPECT_EQ(belege().state(), State::Edit);
            EXPECT_EQ(fenster.aktiveSeite(), vx::beleg::EditorView::Seite::Vertrag);
            EXPECT_EQ(fokus, QString::fromLatin1(fall.feld));
            // Discards the refused contract so that the next row can start a new one.
            belege().cancel();
        } else {
            EXPECT_EQ(belege().state(), State::Browse);
            EXPECT_EQ(gespeichert(nr, "VertragErsterJahr"), fall.ersterJahr);
        }
    }
}

TEST_F(SpeichernTest, OutsideContractModeTheContractFieldsAreNotChecked) {
    // Turnus 0 would be refused in contract mode.
    beleg({{"VertragTurnus", 0}});
    EXPECT_TRUE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(belege().state(), State::Browse);
}

TEST_F(SpeichernTest, AnEmptyNewPositionIsDroppedAndItsNumberGivenBack) {
    const int id = gespeicherteRechnung();
    belege().edit();
    dm->TBelegPositionen->append();
    // Appending already takes number 2 and raises LetzteID in the open document, before anything
    // is saved.
    EXPECT_EQ(dm->TBelegPositionen->fieldByName(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_EQ(f("LetzteID").asInteger(), 2);
    EXPECT_TRUE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(dm->TBelegPositionen->state(), State::Browse);
    EXPECT_EQ(rows(), QStringList{"1=A1"});
    // Dropping the empty position must also set the counter back from 2 to 1, or the numbering
    // would have a gap.
    EXPECT_EQ(gespeichert(id, "LetzteID").toInt(), 1);
}

TEST_F(SpeichernTest, AChangedPositionIsSavedWithTheDocument) {
    const int id = gespeicherteRechnung();
    belege().edit();
    vx::db::Table& p = *dm->TBelegPositionen;
    p.edit();
    // Only the position is changed and it is not posted here; the save button has to post it along
    // with the document.
    p.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("B1"));
    EXPECT_TRUE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(rows(), QStringList{"1=B1"});
    // An existing position keeps its number, so nothing is counted up or given back.
    EXPECT_EQ(gespeichert(id, "LetzteID").toInt(), 1);
}

TEST_F(SpeichernTest, TheSaveChoiceDecidesAndItsButtonGoesToTheFollowUp) {
    beleg({{"Betreff", "neu"}});
    // A cancelled choice keeps the document open and runs no follow-up. The second click asks
    // again, which is why group 4 is recorded twice.
    wahl = std::nullopt;
    EXPECT_FALSE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(belege().state(), State::Edit);
    EXPECT_TRUE(folge.isEmpty());
    wahl = 3;
    EXPECT_TRUE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(gefragt, (QList<int>{4, 4}));
    EXPECT_EQ(folge, QList<int>{3});
    EXPECT_EQ(gespeichert(nr, "Betreff").toString(), QStringLiteral("neu"));
}

// Only a new invoice offers the open services of its address, before the save choice; taking
// them is the save.
TEST_F(SpeichernTest, ANewInvoiceOffersTheOpenServicesBeforeTheSaveChoice) {
    struct Fall {
        const char* name;
        bool neu;
        bool genommen;  // what the offer answers
        bool angeboten, wahlGefragt;
    };
    // In the edited row the offer would answer true and skip the save choice, so the choice being
    // asked proves that the offer was not consulted.
    const Fall faelle[] = {
        {"edited", false, true, false, true},
        {"new, none taken", true, false, true, true},
        // Last: the take-over, not run here, would save the invoice.
        {"new, taken", true, true, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        int angeboten = 0;
        // Answers of the previous row would otherwise count for this one.
        gefragt.clear();
        speichern.offeneLeistungenPruefen = [&] {
            ++angeboten;
            return fall.genommen;
        };
        if (fall.neu) {
            neueRechnung();
        } else {
            beleg();
        }
        EXPECT_TRUE(speichern.ButtonSpeichernClick());
        EXPECT_EQ(angeboten, fall.angeboten ? 1 : 0);
        EXPECT_EQ(!gefragt.isEmpty(), fall.wahlGefragt);
    }
}

TEST_F(SpeichernTest, WithoutServicesANewInvoiceOffersNone) {
    // With services switched off the hook must not run. It would answer true and end the save
    // before the choice, so the recorded group 4 also shows that the normal path was taken.
    setSystemSwitches("Leistungen=0");
    bool angeboten = false;
    speichern.offeneLeistungenPruefen = [&] { return angeboten = true; };
    neueRechnung();
    EXPECT_TRUE(speichern.ButtonSpeichernClick());
    EXPECT_FALSE(angeboten);
    EXPECT_EQ(gefragt, QList<int>{4});
}

TEST_F(SpeichernTest, RefusedTermsOrBankAccountSaveNothing) {
    beleg();
    speichern.bedingungenAbgleichen = [] { return false; };
    EXPECT_FALSE(speichern.ButtonSpeichernClick());
    // The terms now agree, so the second refusal can only come from the bank account.
    speichern.bedingungenAbgleichen = [] { return true; };
    speichern.checkBankverbindung = [] { return false; };
    EXPECT_FALSE(speichern.ButtonSpeichernClick());
    EXPECT_EQ(belege().state(), State::Edit);
    // Both refusals come before the save choice, so the user is not asked how to save something
    // that will not be saved.
    EXPECT_TRUE(gefragt.isEmpty());
}

// Book and cancel act only after a press of a tool button, and on a saved document.
TEST_F(SpeichernTest, BookingNeedsAPressAndASavedDocument) {
    gespeicherteRechnung();
    speichern.ToolButtonBelegBuchenClick();
    speichern.ToolButtonBelegStornierenClick();
    EXPECT_EQ(gebucht + storniert, 0);
    // Set once, it holds for the presses that follow in this test.
    kontext.auswahl.BenutzerAktion = true;
    speichern.ToolButtonBelegBuchenClick();
    EXPECT_EQ(gebucht, 1);
    // An open edit makes the document unsaved, so cancelling first asks to save. No leaves the
    // edit open and cancels nothing; Yes stores the change and then cancels.
    belege().edit();
    f("Betreff").setValue(QStringLiteral("vorher"));
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?", DialogResult::No);
    speichern.ToolButtonBelegStornierenClick();
    EXPECT_EQ(storniert, 0);
    EXPECT_EQ(belege().state(), State::Edit);
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?", DialogResult::Yes);
    speichern.ToolButtonBelegStornierenClick();
    EXPECT_EQ(storniert, 1);
    EXPECT_EQ(gespeichert(nr, "Betreff").toString(), QStringLiteral("vorher"));
    // Saved before acting: the save button's own checks and dialog do not run.
    EXPECT_TRUE(gefragt.isEmpty());
}

TEST_F(SpeichernTest, RecomputeWritesBelowStatusEight) {
    // The stored net amount 1.0 contradicts the position total of 50. The first click comes
    // without a user action and must leave it; the second corrects and posts it.
    const int id = gespeicherteRechnung(1.0);
    speichern.ButtonBerechnenClick();
    EXPECT_DOUBLE_EQ(gespeichert(id, "BetragNetto").toDouble(), 1.0);
    kontext.auswahl.BenutzerAktion = true;
    speichern.ButtonBerechnenClick();
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_DOUBLE_EQ(gespeichert(id, "BetragNetto").toDouble(), 50.0);
}

TEST_F(SpeichernTest, RecomputeOfABookedInvoiceOnlyChecks) {
    const QString gebuchtText = QStringLiteral(
        "Dieser Beleg wurde bereits gebucht!\rStornieren Sie diesen zuerst, bevor Sie die Summe "
        "neu berechnen.\rDie Summe wird jetzt nur geprüft!");
    kontext.auswahl.BenutzerAktion = true;
    for (const double netto : {1.0, 50.0}) {
        SCOPED_TRACE(netto);
        const int id = gespeicherteRechnung();
        belege().edit();
        // Calculates real totals first, so that the 50.0 round passes the check. The 1.0 round
        // then overwrites the sum with a wrong value, before status 8 marks the invoice as booked.
        module.summen().KalkBelegSumme(false, false, true);
        if (netto == 1.0)
            f("Summe").setValue(netto);
        f("Status").setValue(8);
        belege().post();
        // The dialogs come in this order: the notice that the invoice is booked, then the result
        // of the check.
        dialogs.expect(MessageKind::Error, gebuchtText);
        if (netto == 1.0)
            dialogs.expectMatch(MessageKind::Error,
                                QRegularExpression(QStringLiteral(
                                    "^FEHLER IN DER BELEGSUMME!\rBeleg-Summe: soll ")));
        else
            dialogs.expect(MessageKind::Information, "Summe geprüft und bestätigt!");
        speichern.ButtonBerechnenClick();
        dialogs.verifyAllUsed();
        EXPECT_EQ(belege().state(), State::Browse);
        // The stored sum is the same as before in both rounds, so even a wrong 1.0 is reported and
        // not corrected.
        EXPECT_DOUBLE_EQ(gespeichert(id, "Summe").toDouble(), netto);
    }
}

TEST_F(SpeichernTest, APrintJobNamesTheDocument) {
    const int id = gespeicherteRechnung();
    // Supplies the output type, which must arrive in the job as DruckArt.
    speichern.ausgabeArt = [] { return 3; };
    speichern.AppendDruckJob();
    vx::db::Table& job = *dm->TDruckJob;
    job.refresh();
    // The job just added is expected as the last row, after the refresh has made it visible.
    job.last();
    const auto j = [&job](const char* n) {
        return job.fieldByName(QString::fromLatin1(n)).value();
    };
    // Document ID and group are stored together, since the invoice is looked up by both, as in
    // gespeichert.
    EXPECT_EQ(j("LinkTable").toInt(), 30);
    EXPECT_EQ(j("LinkID").toInt(), id);
    EXPECT_EQ(j("LinkIDa").toString(), QStringLiteral("X"));
    EXPECT_EQ(j("LinkGruppeID").toInt(), 4);
    EXPECT_EQ(j("LinkBarcode").toInt(), -1);
    EXPECT_EQ(j("DruckArt").toInt(), 3);
    EXPECT_FALSE(speichern.PrepareDlgDruck(1));
}

}  // namespace
