/*
 * Checks when the follow-up of an offer and the appointments of a document open in the calendar,
 * and with which data. A recording calendar takes the place of the real one and writes down its
 * calls as text, so the tests compare the calls in order. A follow-up needs an appointment kind
 * set for the client, an existing task in NachfassAufgabeID and a document that is not being
 * edited.
 */
#include "document_editor/Nachfassen.h"
#include "document_editor/tests/KalenderAttrappe.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::BelegTerminKontext;
using vx::beleg::TerminBereich;
using vx::ui::MessageKind;

class NachfassenTest : public vx::test::UebernahmeFixture {
protected:
    // kalender is declared before nachfassen and so destroyed after it, which keeps the pointer
    // set here valid for the whole life of nachfassen.
    NachfassenTest() : nachfassen(kontext) {
        nachfassen.kalender = &kalender;
        mandantSetzen("ANG", 14);
    }
    void mandantSetzen(const QVariant& art, const QVariant& tage) {
        // A failed ASSERT leaves this helper alone; the calling test or constructor goes on.
        ASSERT_TRUE(mandanten().locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("AngebotTerminIDa")).setValue(art);
        mandanten().fieldByName(QStringLiteral("AngebotTerminTage")).setValue(tage);
        mandanten().post();
    }
    // A task of the client linked to document `id` of `gruppe`.
    int aufgabe(int gruppe, int id, int art, int statusGruppe) {
        vx::db::Table& t = *dm->TAufgaben;
        vx::test::addPlain(t, {{"MandantID", dm->Mandant.ID},
                               {"LinkTable", 30},
                               {"LinkID", id},
                               {"LinkIDa", "X"},
                               {"LinkGruppeID", gruppe},
                               {"Art", art},
                               {"StatusGruppe", statusGruppe}});
        // The new task's number is read from the last row after the refresh, so this relies on new
        // tasks sorting to the end.
        t.refresh();
        t.last();
        return t.fieldByName(QStringLiteral("ID")).asInteger();
    }
    // Returns the recorded calls and empties the record, so each check sees what happened since
    // the previous one.
    QStringList nimm() { return std::exchange(kalender.rufe, {}); }

    vx::test::KalenderAttrappe kalender;
    vx::beleg::Nachfassen nachfassen;
};

TEST_F(NachfassenTest, TheOffersOwnTaskOpensTheDialogEditableOnlyWhileOpen) {
    const int angebot = dokument(1, 1, {{"A1", 1, 1.0}});
    const int offen = aufgabe(1, angebot, 4, 2);
    nachfassen.NachfassAufgabeID = offen;
    nachfassen.AngebotNachfassen();
    EXPECT_EQ(nimm(),
              (QStringList{"erzeugen 14 ANG", QStringLiteral("zeigen %1 edit").arg(offen)}));
    EXPECT_EQ(kalender.bereich, (TerminBereich{dm->Mandant.ID, 1, angebot}));

    // A visible dialog is only brought to the front; a closed one is not created again.
    nachfassen.AngebotNachfassen();
    EXPECT_EQ(nimm(), QStringList{"vorn"});
    // The first close finds a visible dialog, the second has nothing left to close.
    EXPECT_TRUE(nachfassen.nachfassenSchliessen());
    EXPECT_FALSE(nachfassen.nachfassenSchliessen());
    // StatusGruppe 5 opens the task for reading, while 2 above opened it for editing.
    const int fertig = aufgabe(1, angebot, 4, 5);
    nachfassen.NachfassAufgabeID = fertig;
    // Drops the calls recorded up to here, so that the next check would reveal a second creation
    // of the dialog.
    nimm();
    nachfassen.AngebotNachfassen();
    EXPECT_EQ(nimm(), QStringList{QStringLiteral("zeigen %1 lesen").arg(fertig)});
    dialogs.verifyAllUsed();
}

TEST_F(NachfassenTest, AnotherOffersTaskWarnsAndTakesThisOffersOwnFollowUp) {
    const int fremd = dokument(1, 1, {{"A1", 1, 1.0}});
    const int angebot = dokument(1, 1, {{"A2", 1, 1.0}});
    const int fremdeAufgabe = aufgabe(1, fremd, 4, 2);
    const struct {
        bool eigene;  // this offer has a follow-up task after a task of another kind
        QString erwartet;
    } faelle[] = {{false, QString()}, {true, QStringLiteral("zeigen %1 edit")}};
    // The case without an own task has to run first, because the second one adds tasks to the same
    // offer.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.eigene);
        int eigene = 0;
        if (c.eigene) {
            // The task of kind 3 comes first on purpose: a search that took the offer's first
            // task, whatever its kind, would show the wrong number.
            aufgabe(1, angebot, 3, 2);
            eigene = aufgabe(1, angebot, 4, 2);
        }
        stehen(1, angebot);
        nachfassen.NachfassAufgabeID = fremdeAufgabe;
        dialogs.expect(MessageKind::Warning,
                       "Dies ist nicht das Angebot, welches Sie nachfassen wollten!");
        if (!c.eigene)
            dialogs.expect(MessageKind::Error,
                           "Zum aktiven Angebot liegt keine Nachfass-Aufgabe vor!");
        nachfassen.AngebotNachfassen();
        dialogs.verifyAllUsed();
        QStringList rufe = nimm();
        // The creation of the dialog is taken out, since this test is about which task is shown,
        // if any.
        rufe.removeAll(QStringLiteral("erzeugen 14 ANG"));
        EXPECT_EQ(rufe.join(','), c.eigene ? c.erwartet.arg(eigene) : QString());
    }
}

TEST_F(NachfassenTest, NothingOpensWithoutItsConditions) {
    const int angebot = dokument(1, 1, {{"A1", 1, 1.0}});
    const int offen = aufgabe(1, angebot, 4, 2);
    // Without an appointment kind of the client the dialog is not created.
    mandantSetzen(QVariant(), QVariant());
    nachfassen.NachfassAufgabeID = offen;
    dialogs.expect(MessageKind::Error,
                   "In den Einstellungen zum Mandanten muss unter Belege-2 eine Termin-Art für das "
                   "Nachfassen hinterlegt sein!");
    nachfassen.AngebotNachfassen();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(nimm().isEmpty());
    // Without days the dialog keeps its own.
    mandantSetzen("ANG", QVariant());
    stehen(1, angebot);
    nachfassen.AngebotNachfassen();
    // value(0) gives an empty string for an empty list, so a missing call fails the comparison
    // instead of ending the program.
    EXPECT_EQ(nimm().value(0), QStringLiteral("erzeugen - ANG"));
    // With the dialog still marked visible, the next calls could simply bring it to the front and
    // the conditions below would not be tested.
    kalender.sichtbar = false;

    // Not from a task, a task that is gone, an edited document, or no calendar at all.
    nachfassen.NachfassAufgabeID = 0;
    nachfassen.AngebotNachfassen();
    nachfassen.NachfassAufgabeID = offen + 100;
    nachfassen.AngebotNachfassen();
    // The task is valid again, so the open edit is the one thing that can stop the next call.
    nachfassen.NachfassAufgabeID = offen;
    belege().edit();
    nachfassen.AngebotNachfassen();
    belege().cancel();
    // Without a calendar all three entry points must do nothing, and closing reports false.
    nachfassen.kalender = nullptr;
    nachfassen.AngebotNachfassen();
    nachfassen.BelegTermineZeigen();
    EXPECT_FALSE(nachfassen.nachfassenSchliessen());
    EXPECT_TRUE(nimm().isEmpty());
}

TEST_F(NachfassenTest, TheAppointmentsShowTheDocumentsRangeAndContext) {
    const int rechnung = dokument(4, 1, {{"A1", 1, 1.0}}, {{"AnprechpartnerID", 7}});
    nachfassen.BelegTermineZeigen();
    EXPECT_EQ(nimm(), QStringList{"termine"});
    EXPECT_EQ(kalender.bereich, (TerminBereich{dm->Mandant.ID, 4, rechnung}));
    // Address 1000 comes from the fixture, 7 is the contact set above, followed by the document's
    // number and its group.
    EXPECT_EQ(kalender.kontext, (BelegTerminKontext{1000, 7, rechnung, 4}));
    // Appointments kept per client leave the client out of the range.
    setSystemSwitches("Termine=0\n");
    nachfassen.BelegTermineZeigen();
    // The range loses the client but still names group and document.
    EXPECT_EQ(kalender.bereich, (TerminBereich{std::nullopt, 4, rechnung}));
}

}  // namespace
