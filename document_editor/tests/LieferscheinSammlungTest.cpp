/*
 * Checks how an invoice collects the positions of a customer's released delivery notes. The button
 * first asks for the scope: Yes takes all notes of the customer, No those of the invoice's
 * project, Cancel nothing. A note that was taken goes from status 6 to 13 and its positions are
 * numbered on in the invoice, which is still in edit state at that time. Because notes are thus
 * saved before the invoice is, the tests also cover a note that refuses its save and an invoice
 * that never gets saved.
 */
#include "core/tools/ToolsGlobals.h"
#include "document_editor/LieferscheinSammlung.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/FeldZugriff.h"
#include "documents/UebernahmeJournal.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>
#include <utility>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

const char* const kFrage =
    "Positionen aus Lieferscheinen des Status \"Sammelrechnung erlaubt\" "
    "dieses Kunden übernehmen.";

// The two nouns are chosen independently, as 2 positions from 1 note shows. The plural starts
// above 1, so 0 takes the singular form.
TEST(LieferscheinSammlungTextTest, SingularAndPlural) {
    const struct {
        int positionen, lieferscheine;
        const char* text;
    } faelle[] = {
        {1, 1, "1 Position aus 1 Lieferschein übernommen."},
        {2, 1, "2 Positionen aus 1 Lieferschein übernommen."},
        {3, 2, "3 Positionen aus 2 Lieferscheinen übernommen."},
        {0, 0, "0 Position aus 0 Lieferschein übernommen."},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(vx::beleg::LieferscheinSammlungText(c.positionen, c.lieferscheine),
                  QString::fromUtf8(c.text));
}

// Customer 1000's delivery notes: two of status 6 (the second in project 5), one of status 4;
// one of status 6 of customer 2000; and the invoice of project 5 in edit state.
class LieferscheinSammlungTest : public vx::test::UebernahmeFixture {
protected:
    // The invoice is created last so that belege() stands on it when edit() is called. The four
    // notes differ in one property each: project, status or customer, so a wrong filter shows up
    // as a particular foreign article or quantity.
    LieferscheinSammlungTest() : sammlung(kontext, copier) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000}, {"GruppeIDa", "LK"}});
        erster = dokument(3, 6, {{"A1", 2, 5.0}, {"A2", 1, 3.0}});
        projekt = dokument(3, 6, {{"A3", 4, 1.5}}, {{"ProjektID", 5}});
        gebucht = dokument(3, 4, {{"A1", 9, 1.0}});
        fremd = dokument(3, 6, {{"A2", 7, 1.0}}, {{"AdresseID", 2000}});
        rechnung = dokument(4, 1, {}, {{"ProjektID", 5}});
        belege().edit();
        // Collects the calls of the hook as group-id-status, so a test can check which notes were
        // reported and in which order.
        module.hooks().setBelegStatus = [this](int gruppe, int id, int status) {
            vermerkt << QStringLiteral("%1-%2-%3").arg(gruppe).arg(id).arg(status);
        };
    }
    // Ends an edit a test left open. This runs before the base fixture is destroyed, while its
    // tables still exist.
    ~LieferscheinSammlungTest() override {
        if (vx::documents::bearbeitet(belege()))
            belege().cancel();
    }
    int status(int id) { return kopf(3, id, "Status").toInt(); }
    QStringList genommen() { return positionen(4, rechnung, {"ID", "ArtikelIDa", "Menge"}); }

    vx::beleg::LieferscheinSammlung sammlung;
    int erster = 0, projekt = 0, gebucht = 0, fremd = 0, rechnung = 0;
    QStringList vermerkt;
};

TEST_F(LieferscheinSammlungTest, AllTakesTheCustomersReleasedNotesOnly) {
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "3 Positionen aus 2 Lieferscheinen übernommen.");
    sammlung.ButtonLieferscheineClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(genommen(), (QStringList{"1|A1|2", "2|A2|1", "3|A3|4"}));
    EXPECT_EQ(f("Positionen").asInteger(), 3);
    // 2 x 5.0 + 1 x 3.0 + 4 x 1.5 = 19.0, the sum over both notes.
    EXPECT_NEAR(f("BetragNetto").asFloat(), 19.0, 1e-9);
    EXPECT_EQ(status(erster), 13);
    EXPECT_EQ(status(projekt), 13);
    // StatusGruppe has to follow the status: 13 belongs to group 9, while 6 belongs to group 1, as
    // the reset in the last test sets it.
    EXPECT_EQ(kopf(3, erster, "StatusGruppe").toInt(), 9);
    EXPECT_EQ(status(gebucht), 4);
    EXPECT_EQ(status(fremd), 6) << "another customer's note is never collected";
    EXPECT_EQ(vermerkt, (QStringList{QStringLiteral("3-%1-13").arg(erster),
                                     QStringLiteral("3-%1-13").arg(projekt)}));
    EXPECT_TRUE(module.zustand().UebernommeneRechnung);
    EXPECT_TRUE(kontext.schalter.SummenNachPost);
    EXPECT_TRUE(kontext.TBelegeLink.indexName().isEmpty()) << "the second view is back";
}

TEST_F(LieferscheinSammlungTest, OnlyProjectTakesTheNotesOfTheInvoicesProject) {
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::No);
    dialogs.expect(MessageKind::Information, "1 Position aus 1 Lieferschein übernommen.");
    sammlung.ButtonLieferscheineClick();
    dialogs.verifyAllUsed();
    // The invoice and the second note share project 5. The note without that project keeps status
    // 6 and can still be collected later.
    EXPECT_EQ(genommen(), QStringList{"1|A3|4"});
    EXPECT_EQ(status(erster), 6);
    EXPECT_EQ(status(projekt), 13);
}

TEST_F(LieferscheinSammlungTest, CancelWithoutAddressOrNotesTakesNothing) {
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Cancel);
    sammlung.ButtonLieferscheineClick();
    // The order of the checks shows in the dialogs: the question comes before the search for
    // notes, so an address without any gets both question and message. A missing address is
    // reported before the question is asked.
    f("AdresseID").setValue(2001);
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "Der Kunde hat keine offenen Lieferscheine!");
    sammlung.ButtonLieferscheineClick();
    f("AdresseID").clear();
    dialogs.expect(MessageKind::Error, "Wählen Sie für die Rechnung erst eine Adresse.");
    sammlung.ButtonLieferscheineClick();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(genommen().isEmpty());
    EXPECT_EQ(status(erster), 6);
    EXPECT_FALSE(module.zustand().UebernommeneRechnung);
}

// A note whose save to status 13 fails keeps its status and none of its positions is taken;
// the walk goes on with the next one and ends.
TEST_F(LieferscheinSammlungTest, ANoteThatCannotBeSavedIsReportedAndSkipped) {
    const int gesperrt = erster;
    // The rule throws just for this note and just for status 13, so other saves through the table
    // pass. It is removed again after the click.
    dm->TBelegeLink->beforePost.add(
        QStringLiteral("Test"), vx::db::RulePhase::Check, [gesperrt](vx::db::Table& t) {
            if (t.fieldByName(QStringLiteral("ID")).asInteger() == gesperrt &&
                t.fieldByName(QStringLiteral("Status")).asInteger() == 13)
                throw std::runtime_error("gesperrt");
        });
    QTemporaryDir berichte;
    // The failure path gets a temporary report folder. The global setting is put back by hand
    // after the click, so an ASSERT added in between would return early and leave it pointing at a
    // deleted folder.
    const QString vorher = std::exchange(vx::core::toolsGlobals().ReportDir, berichte.path());
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    // The pattern is anchored at the start alone; whatever follows the sentence in the message is
    // left open.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Lieferschein Nummer %1 konnte nicht "
                                                          "übernommen werden!")
                                               .arg(gesperrt)));
    dialogs.expect(MessageKind::Information, "1 Position aus 1 Lieferschein übernommen.");
    sammlung.ButtonLieferscheineClick();
    vx::core::toolsGlobals().ReportDir = vorher;
    dm->TBelegeLink->beforePost.remove(QStringLiteral("Test"));
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(gesperrt), 6);
    EXPECT_EQ(status(projekt), 13);
    // A3 gets number 1, so the note that failed used up no position number either.
    EXPECT_EQ(genommen(), QStringList{"1|A3|4"}) << "the failed note's positions are gone";
    EXPECT_EQ(f("Positionen").asInteger(), 1);
    EXPECT_EQ(vermerkt, QStringList{QStringLiteral("3-%1-13").arg(projekt)});
}

}  // namespace

// A new invoice that collected the notes: when the program dies before its save, the next
// start gives the notes back and removes the positions left without their invoice; saved, or
// discarded as the user confirmed, the notes stay taken over.
TEST_F(LieferscheinSammlungTest, ANewInvoiceNeverSavedGivesItsNotesBackAtTheNextStart) {
    // The three ways the new invoice can end after collecting: still unsaved when the repair runs,
    // posted, or cancelled.
    enum class Ende { Gestorben, Gespeichert, Verworfen };
    const struct {
        const char* name;
        Ende ende;
        // zurueck is the expected result of the repair, the number of notes given back; status and
        // positionen are what notes and invoice must show after it.
        int zurueck, status, positionen;
    } faelle[] = {
        {"the program died", Ende::Gestorben, 2, 6, 0},
        {"saved", Ende::Gespeichert, 0, 13, 3},
        {"discarded", Ende::Verworfen, 0, 13, 0},
    };
    int neu = rechnung;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Puts both notes back to status 6 and group 1, since the saved case leaves them at 13 and
        // the next case would find nothing to collect. A separate table object is used, so the
        // tables under test keep their position.
        for (const int id : {erster, projekt}) {
            vx::db::Table t(*dm->database());
            t.setFolder(dm->TBelege->folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            ASSERT_TRUE(t.locate("GruppeID;ID", {3, id}));
            t.edit();
            t.fieldByName(QStringLiteral("Status")).setValue(6);
            t.fieldByName(QStringLiteral("StatusGruppe")).setValue(1);
            t.post();
        }
        // In the first round this drops the edit the fixture opened on its own invoice.
        if (vx::documents::bearbeitet(belege()))
            belege().cancel();
        belege().append();
        for (const auto& [name, wert] : {std::pair<const char*, QVariant>{"GruppeID", 4},
                                         {"ArtID", 4},
                                         {"ID", ++neu},
                                         {"Typ", 1},
                                         {"AdresseID", 1000},
                                         {"WaehrungIDa", "EUR"},
                                         {"Belegdatum", QDate(2026, 3, 2)}})
            f(name).setValue(wert);
        dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
        dialogs.expect(MessageKind::Information, "3 Positionen aus 2 Lieferscheinen übernommen.");
        sammlung.ButtonLieferscheineClick();
        dialogs.verifyAllUsed();
        ASSERT_EQ(status(erster), 13);
        if (fall.ende == Ende::Gespeichert) {
            belege().post();
        } else if (fall.ende == Ende::Verworfen) {
            try {
                belege().cancel();
            } catch (const vx::db::Aborted&) {
                // The number is not given back: the entry stays as an aborted one.
            }
        }
        // The next start.
        EXPECT_EQ(vx::documents::UebernahmenReparieren(*dm), fall.zurueck);
        EXPECT_EQ(status(erster), fall.status);
        EXPECT_EQ(status(projekt), fall.status);
        EXPECT_EQ(kopf(3, projekt, "StatusGruppe").toInt(), fall.status == 6 ? 1 : 9);
        EXPECT_EQ(positionen(4, neu, {"ArtikelIDa"}).size(), fall.positionen);
        if (fall.ende == Ende::Gestorben) {
            // What the dead program held goes without its rules: it kept no number.
            f("ID").clear();
            belege().cancel();
        }
    }
}
