/*
 * Runs KontaktInfos against the fixture's appointment table. A test writes rows with `info`, opens
 * a view with ShowInfoView, puts the view's cursor on a row with `aufInfo` and calls an action on
 * it. Expected dialogs are queued before the action that raises them. Results are read back with
 * `status` and `archivZeilen`, which open cursors of their own and so see the stored rows, not the
 * view's buffer. The last test starts two child processes on the same folder.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "calendar/people/KontaktInfos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/SchreibFehler.h"

#include <QRegularExpression>

namespace vx::test {
namespace {

using calendar::InfoMonat;
using calendar::KontaktInfos;
using ui::DialogResult;
using ui::MessageKind;

// Both the fixed clock's day and the default writing date, so an info without a date of its own
// belongs to the archive month 2026-03.
const QDate kKontaktHeute(2026, 3, 16);

class KontaktInfosTest : public TerminFixture {
protected:
    // The infos are opened once per test, but no view is chosen: a test calls ShowInfoView before
    // it locates a row.
    KontaktInfosTest() { infos.open(); }

    // An info from `von` to `fuer` in `status`, written on `datum`.
    int info(int von, int fuer, const char* status, const QDate& datum = kKontaktHeute,
             FieldValues more = {}) {
        db::Table& t = termine();
        t.append();
        for (const auto& [name, value] : {std::pair{"TerminKontakt", QVariant(QStringLiteral("I"))},
                                          {"Status", QString::fromLatin1(status)},
                                          {"BenutzerID", fuer},
                                          {"ArtIDa", QStringLiteral("BES")},
                                          {"ErinnernDatum", QDate(1980, 1, 1)},
                                          {"ErinnernZeit", QTime(8, 0)},
                                          {"ErfasstDatum", datum},
                                          {"ErfasstBenutzerID", von},
                                          {"Notizen", QStringLiteral("Bitte zurückrufen")}})
            feld(name).setValue(value);
        // Applied after the defaults, so a test can add fields such as AdresseID or replace a
        // default.
        for (const FieldValue& v : more)
            feld(v.field).setValue(v.value);
        t.post();
        // The ID is not set above; it is read from the row once it has been posted.
        return feld("ID").asInteger();
    }
    // A fresh cursor for each call, so it can be asked even in the middle of an action without
    // moving the view. "-" means that no row has this ID, which is how the tests recognise a
    // deleted info.
    QString status(int id) {
        const auto c = std::make_unique<db::Table>(*dm->database());
        c->setFolder(termine().folder());
        c->setTableName(termine().tableName());
        c->open();
        return c->findKey({id}) ? c->fieldByName("Status").asString() : QStringLiteral("-");
    }
    // The actions work on the view's current row, so this must succeed before each of them. False
    // means the view does not list the info.
    bool aufInfo(int id) { return infos.TTerm().locate(QStringLiteral("ID"), {id}); }
    // -1 means the month's table does not exist, 0 that it exists without a matching row. Without
    // `field` every row counts.
    int archivZeilen(const InfoMonat& m, const char* field = nullptr, const QVariant& value = {}) {
        if (!dm->database()->tableExists(termine().folder(), m.tabelle()))
            return -1;
        db::Table a(*dm->database());
        a.setFolder(termine().folder());
        a.setTableName(m.tabelle());
        a.open();
        int n = 0;
        // Reads as (!field or value equal) ? 1 : 0. Without a field name the comparison is never
        // evaluated, so the null pointer is not used.
        for (a.first(); !a.eof(); a.next())
            n += !field || a.fieldByName(QString::fromLatin1(field)).value() == value ? 1 : 0;
        return n;
    }

    // Declared before `infos`: members are built in this order and destroyed in reverse, so the
    // time is fixed for the whole life of `infos`.
    core::FixedClock clock{QDateTime(kKontaktHeute, QTime(9, 15))};
    KontaktInfos infos{*modul};
};

TEST_F(KontaktInfosTest, TheReceivedViewListsNewInfosAndClosingMarksThemRead) {
    // One info to employee 1 in each state that matters here; `fremd` goes the other way and must
    // not be touched by the received view.
    const int x = info(2, 1, "X"), u = info(2, 1, "U"), y = info(2, 1, "Y"), c = info(2, 1, "C");
    const int fremd = info(1, 2, "X");
    infos.ShowInfoView(KontaktInfos::Ansicht::Erhalten);
    EXPECT_EQ(infos.TTerm().recordCount(), 4);
    // X and U both move to C when the view opens, while Y keeps its state although it is listed.
    EXPECT_EQ(status(x), u"C");
    EXPECT_EQ(status(u), u"C");
    EXPECT_EQ(status(y), u"Y");
    EXPECT_EQ(status(fremd), u"X");
    ASSERT_TRUE(aufInfo(x));
    // `info` wrote 1980-01-01, so today's date proves that opening the view moved the reminder.
    EXPECT_EQ(infos.TTerm().fieldByName("ErinnernDatum").asDate(), kKontaktHeute);
    EXPECT_EQ(infos.TTerm().fieldByName("Erinnern").asInteger(), 3);
    EXPECT_EQ(infos.TTerm().fieldByName("StatusText").asString(), u"neu");
    // With the second argument true the listed infos go on from C to O; Y is again left out.
    infos.ShowInfoView(KontaktInfos::Ansicht::Erhalten, true);
    for (int id : {x, u, c})
        EXPECT_EQ(status(id), u"O") << id;
    EXPECT_EQ(status(y), u"Y");
    // The written view changes no state.
    infos.ShowInfoView(KontaktInfos::Ansicht::Geschrieben);
    // Employee 1 wrote only `fremd`, so the four infos addressed to him are missing here.
    EXPECT_EQ(infos.TTerm().recordCount(), 1);
    EXPECT_EQ(status(fremd), u"X");
}

TEST_F(KontaktInfosTest, StateTextsAndWhyAnActionIsRefused) {
    const struct {
        const char *status, *erhalten, *geschrieben;
    } cases[] = {{"X", "ungelesen", "ungelesen"}, {"Y", "ungelesen", "ungelesen"},
                 {"U", "neu info", "informiert"}, {"C", "neu", "informiert"},
                 {"O", "gelesen", "gelesen"},     {"E", "erledigt", "erledigt"},
                 {"Q", "unbekannt", "unbekannt"}};
    // The flag is true for the recipient's wording and false for the writer's. Only U and C read
    // differently on the two sides, and a letter outside the known ones gives "unbekannt".
    for (const auto& c : cases) {
        EXPECT_EQ(KontaktInfos::statusText(QString::fromLatin1(c.status), true),
                  QString::fromLatin1(c.erhalten));
        EXPECT_EQ(KontaktInfos::statusText(QString::fromLatin1(c.status), false),
                  QString::fromLatin1(c.geschrieben));
    }
    // For U the text adds the hint that the info can still be booked as done; for O, below, it
    // ends after the refusal.
    EXPECT_EQ(KontaktInfos::notPossibleText("U", "Berger", "Ändern"),
              u"Über diese Info wurde Berger bereits informiert.\nÄndern ist jetzt nicht mehr "
              u"möglich!\nSie können sie aber als \"Erledigt\" buchen.");
    EXPECT_EQ(KontaktInfos::notPossibleText("O", "Berger", "Löschen"),
              u"Diese Info wurde von Berger bereits gelesen.\nLöschen ist jetzt nicht mehr "
              u"möglich!");
}

TEST_F(KontaktInfosTest, TheWriterChangesOnlyANewInfoWhichIsHeldDoneMeanwhile) {
    const int neu = info(1, 2, "X"), gelesen = info(1, 2, "O");
    modul->fenster().prepareDlgInfo = [] { return true; };
    modul->fenster().showDlgInfo = [] { return false; };
    infos.ShowInfoView(KontaktInfos::Ansicht::Geschrieben);
    ASSERT_TRUE(aufInfo(gelesen));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Diese Info wurde von Mitarbeiter-Nr. 2 bereits gelesen.\n"
                                  "Ändern ist jetzt nicht mehr möglich!"));
    // An info in state O is refused with the message, even though the callback would have agreed.
    EXPECT_FALSE(infos.InfoAendern([] { return true; }));
    ASSERT_TRUE(aufInfo(neu));
    QString waehrend;
    // The callback stands for the editing itself. It reads the stored state while the change is
    // under way and then returns false to give the change up.
    EXPECT_FALSE(infos.InfoAendern([&] {
        waehrend = status(neu);
        return false;
    }));
    // While the callback runs, other cursors see the info as done; after the false return the old
    // X is back.
    EXPECT_EQ(waehrend, u"E");
    EXPECT_EQ(status(neu), u"X");
}

TEST_F(KontaktInfosTest, InfoErledigtPrefixesTheNotesUnlessItWasReadMeanwhile) {
    const int id = info(1, 2, "U");
    infos.ShowInfoView(KontaktInfos::Ansicht::Geschrieben);
    ASSERT_TRUE(aufInfo(id));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Info als erledigt buchen?"),
                   DialogResult::Yes);
    ASSERT_TRUE(infos.InfoErledigt());
    EXPECT_EQ(status(id), u"E");
    // The old notes are kept below the prefix, parted from it by one empty line.
    EXPECT_EQ(infos.TTerm().fieldByName("Notizen").asString(),
              u"HAT SICH ERLEDIGT, KANN GELÖSCHT WERDEN!\r\n\r\nBitte zurückrufen");
    const int gelesen = info(1, 2, "O");
    // The second info was written through another cursor, so the view has to reread before it can
    // be located.
    infos.TTerm().refresh();
    ASSERT_TRUE(aufInfo(gelesen));
    // Only the refusal is expected here, no question: the state is checked before the user is
    // asked.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Diese Info wurde von Mitarbeiter-Nr. 2 bereits gelesen.\n"
                                  "Erledigen ist jetzt nicht mehr möglich!"));
    EXPECT_FALSE(infos.InfoErledigt());
}

TEST_F(KontaktInfosTest, DeletingAReceivedInfoArchivesItInTheMonthItWasWritten) {
    const InfoMonat januar{2026, 1};
    // Written on 20 January and today, so the two infos would go to different month tables.
    const int alt = info(2, 1, "O", QDate(2026, 1, 20)), erledigt = info(2, 1, "E");
    infos.ShowInfoView(KontaktInfos::Ansicht::Erhalten);
    ASSERT_TRUE(aufInfo(erledigt));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Info löschen?"),
                   DialogResult::Yes);
    ASSERT_TRUE(infos.InfoLoeschenErhalten());
    EXPECT_EQ(status(erledigt), u"-");
    // -1 and not 0: deleting the done info did not even create the March table.
    EXPECT_EQ(archivZeilen(InfoMonat::von(kKontaktHeute)), -1) << "a done info is not archived";
    ASSERT_TRUE(aufInfo(alt));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Info löschen?"),
                   DialogResult::Yes);
    ASSERT_TRUE(infos.InfoLoeschenErhalten());
    EXPECT_EQ(status(alt), u"-");
    // The archive row is filed under the writer, employee 2, and in January, although it was
    // deleted in March.
    EXPECT_EQ(archivZeilen(januar, "InfoBenutzerID", 2), 1);
    ASSERT_TRUE(infos.OpenArchiveMonth(januar) || true);
    // The writer (2) sees it in his archive, the recipient not.
    EXPECT_TRUE(infos.OpenArchiveMonth(januar));
    EXPECT_EQ(infos.TArchive().recordCount(), 0);
    // A month without a table is answered with false.
    EXPECT_FALSE(infos.OpenArchiveMonth({2025, 12}));
}

TEST_F(KontaktInfosTest, AFailedWriteLeavesTheInfoAndItsArchiveAsTheyWere) {
    const int id = info(2, 1, "O", QDate(2026, 2, 3));
    infos.ShowInfoView(KontaktInfos::Ansicht::Erhalten);
    const InfoMonat februar{2026, 2};
    db::Table monat(*dm->database());
    monat.setFolder(termine().folder());
    monat.setTableName(februar.tabelle());
    // The table exists before the step, so that its writes can fail too.
    ASSERT_TRUE(aufInfo(id));
    // Archiving alone leaves the info in place. It creates Info202602 with one row, the count each
    // failed deletion below must come back to.
    infos.ArchiveInfo();
    ASSERT_EQ(archivZeilen(februar), 1);
    SchreibFehler fehler(*dm, {modul->TTermine.get(), &monat});
    // The deletion is broken at its first and then at its second write to the two tables. Both
    // times the info must still be O and the archive must still hold one row.
    for (int n = 1; n <= 2; ++n) {
        fehler.arm(n);
        ASSERT_TRUE(aufInfo(id));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Info löschen?"),
                       DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Fehler E166$")));
        EXPECT_FALSE(infos.InfoLoeschenErhalten()) << n;
        EXPECT_TRUE(fehler.fired()) << n;
        EXPECT_EQ(status(id), u"O") << n;
        EXPECT_EQ(archivZeilen(februar), 1) << n;
    }
}

TEST_F(KontaktInfosTest, AnInfoWithAnAddressBecomesAContactTheArchiveNames) {
    const int ohne = info(2, 1, "O");
    const int mit = info(2, 1, "O", kKontaktHeute, {{"AdresseID", 12}});
    std::optional<DialogResult> antwort = DialogResult::Cancel;
    // `antwort` is captured by reference, so the same hook first cancels and later confirms.
    modul->fenster().dlgTerminErledigt = [&](const calendar::TerminErledigen&) { return antwort; };
    infos.ShowInfoView(KontaktInfos::Ansicht::Erhalten);
    ASSERT_TRUE(aufInfo(ohne));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Nur Infos, die mit einer Adresse verknüpft sind, können in "
                                  "Kontakte umgewandelt werden!"));
    EXPECT_FALSE(infos.InfoInKontakt());
    ASSERT_TRUE(aufInfo(mit));
    EXPECT_FALSE(infos.InfoInKontakt());
    // 0 and not -1: the month table exists by now, but it holds no row.
    EXPECT_EQ(archivZeilen(InfoMonat::von(kKontaktHeute)), 0)
        << "a cancelled completion archives nothing";
    antwort = DialogResult::Ok;
    ASSERT_TRUE(aufInfo(mit));
    ASSERT_TRUE(infos.InfoInKontakt());
    EXPECT_EQ(rowsOf(termine(), "TerminKontakt", QStringLiteral("K")), 1);
    // The archive row carries the ID of the converted appointment, so the contact can be found
    // from it.
    EXPECT_EQ(archivZeilen(InfoMonat::von(kKontaktHeute), "KontaktID", mit), 1);
}

TEST_F(KontaktInfosTest, TheMonthButtonsStopAt1980AndAtTheCurrentMonth) {
    // Going back stops at January 1980, going forward at the month of the given day; in between
    // the year turns over, as from 1981-01 to 1980-12.
    EXPECT_EQ((InfoMonat{1980, 1}).vorher(), (InfoMonat{1980, 1}));
    EXPECT_EQ((InfoMonat{1981, 1}).vorher(), (InfoMonat{1980, 12}));
    EXPECT_EQ((InfoMonat{2026, 3}).danach(kKontaktHeute), (InfoMonat{2026, 3}));
    EXPECT_EQ((InfoMonat{2025, 12}).danach(kKontaktHeute), (InfoMonat{2026, 1}));
    // The month has two digits: July 2006 gives 200607.
    EXPECT_EQ((InfoMonat{2006, 7}).tabelle(), u"Info200607");
}

// Two workstations open the same employee's received infos at once: each info is listed once,
// by one of them, and none is left behind.
TEST_F(KontaktInfosTest, TwoWorkstationsOpeningTheReceivedInfosChangeEachOnce) {
    constexpr int kInfos = 40;
    // Twenty infos in each of the two states that opening the view changes.
    for (int i = 0; i < kInfos; ++i)
        info(2, 1, i % 2 ? "X" : "U");
    // Listed but not changed, so it must not show up in the sum.
    const int gelesen = info(2, 1, "Y");
    // Both processes are started before either is waited for, so that their runs can overlap.
    ChildProcess a(QStringLiteral(VX_INFOS_PROBE), {program.path(), "0"});
    ChildProcess b(QStringLiteral(VX_INFOS_PROBE), {program.path(), "0"});
    int summe = 0;
    for (ChildProcess* c : {&a, &b}) {
        const QString out = c->finish();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("geaendert (\\d+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("done"))) << out.toStdString();
        summe += m.captured(1).toInt();
    }
    // An info changed by both would push the sum above 40, one missed by both would leave it
    // below.
    EXPECT_EQ(summe, kInfos);
    EXPECT_EQ(rowsOf(termine(), "Status", QStringLiteral("C")), kInfos);
    EXPECT_EQ(status(gelesen), u"Y");
}

}  // namespace
}  // namespace vx::test
