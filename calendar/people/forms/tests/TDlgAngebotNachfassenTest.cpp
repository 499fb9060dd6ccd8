/*
 * Tests the follow-up dialog over a real AngebotNachfassen and real tables. zeigen() creates a
 * task, loads it into nf and then shows the dialog; the tests press its buttons or close it, and
 * check the stored task with gespeichert(). Expected messages are queued before the action that
 * raises them. A dialog left open has to be ended with Abbrechen() before the next task is shown.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "calendar/people/AngebotNachfassen.h"
#include "calendar/people/forms/TDlgAngebotNachfassen.h"
#include "calendar/tasks/TaskRules.h"
#include "core/settings/Switches.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbMemo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace vx::test {
namespace {

using calendar::AngebotNachfassen;
using calendar::TDlgAngebotNachfassen;
using ui::DialogResult;
using ui::MessageKind;

const QDate kDlgHeute(2026, 3, 16);
constexpr int kDlgAngebot = 1023;

// The members build on each other in the order of declaration: the clock first, then the rules, nf
// over the rules and the dialog over nf. The dialog is made once the tables are open and released
// before they are closed.
class TDlgAngebotNachfassenTest : public TerminFixture {
protected:
    TDlgAngebotNachfassenTest() {
        rules.install();
        nf.terminArt = QStringLiteral("BES");
        nf.OpenTables();
        dlg = std::make_unique<TDlgAngebotNachfassen>(nf);
    }
    ~TDlgAngebotNachfassenTest() override {
        dlg.reset();
        nf.CloseTables();
    }
    // A new active follow-up task of its own offer for employee `benutzer`, shown in the dialog.
    int zeigen(int benutzer = 1) {
        // The table stays on the posted row, so its new ID can be read right after post().
        db::Table& t = *dm->TAufgaben;
        t.append();
        // Only the first entry spells out std::pair and QVariant; the type of the list comes from
        // it and the other entries are converted.
        for (const auto& [name, value] : {std::pair{"Art", QVariant(4)},
                                          {"Status", 10},
                                          {"Datum", kDlgHeute.addDays(-1)},
                                          {"BenutzerID", benutzer},
                                          {"MandantID", 1},
                                          {"LinkTable", 30},
                                          {"LinkID", ++angebot},
                                          {"LinkIDa", QStringLiteral("X")},
                                          {"LinkGruppeID", 1},
                                          {"LinkBarcode", -1}})
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
        const int id = t.fieldByName("ID").asInteger();
        // With TermineGlobal the appointments are named with client 1, otherwise without a client.
        const std::optional<int> mandant =
            core::switches().TermineGlobal ? std::optional<int>(1) : std::nullopt;
        EXPECT_TRUE(nf.zeigen({mandant, 1, angebot}, id, true));
        dlg->zeigen(true);
        return id;
    }
    // Looks the value up by ID in the task table, so it tells what was stored and not what stands
    // in the dialog.
    QVariant gespeichert(int id, const char* field) {
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
    int kontakte() { return rowsOf(termine(), "TerminKontakt", QStringLiteral("K")); }

    core::FixedClock clock{QDateTime(kDlgHeute, QTime(10, 30))};
    calendar::tasks::TaskRules rules{*dm};
    AngebotNachfassen nf{*modul, rules};
    std::unique_ptr<TDlgAngebotNachfassen> dlg;
    // Raised before each use, so the first task belongs to offer 1024 and no two tasks of a test
    // share an offer.
    int angebot = kDlgAngebot;
};

// Each case shows a new task planned for yesterday, enters days, description and notes, and closes
// the dialog. The question depends on the input: days above 0 ask about postponing, and notes add
// the contact to it.
TEST_F(TDlgAngebotNachfassenTest, ClosingAsksOnlyForChangesAndMovesTheDateOnlyWhenPostponing) {
    struct Case {
        const char* what;
        const char* beschreibung;  // nullptr: unchanged
        const char* notizen;
        int tage;
        // Without a value no message is announced, so the case expects the dialog to close without
        // asking.
        std::optional<DialogResult> antwort;  // nullopt: nothing asked
        const char* frage;
        bool offen;
        QDate datum;
        int kontakte;
    };
    const QDate vorher = kDlgHeute.addDays(-1);
    // Five days alone do not count as a change: the first case closes unasked and keeps 15 March.
    // Yes with 0 days saves but leaves the date, Yes with 3 days moves it to 19 March. No discards
    // the input, and Cancel keeps the dialog open.
    const Case cases[] = {
        {"unchanged", nullptr, "", 5, std::nullopt, "", false, vorher, 0},
        {"changed, 0 days, yes", "neu", "", 0, DialogResult::Yes,
         "Änderung der Nachfass-Aufgabe speichern?", false, vorher, 0},
        {"contact, 3 days, yes", nullptr, "angerufen", 3, DialogResult::Yes,
         "Nachfass-Aufgabe aufschieben\nund Kontakt anlegen?", false, kDlgHeute.addDays(3), 1},
        {"changed, no", "neu", "", 3, DialogResult::No, "Nachfass-Aufgabe aufschieben?", false,
         vorher, 0},
        {"changed, cancel", "neu", "", 3, DialogResult::Cancel, "Nachfass-Aufgabe aufschieben?",
         true, vorher, 0},
    };
    for (const Case& c : cases) {
        // Contacts of earlier cases stay in the table, so only the difference is compared.
        const int vorherKontakte = kontakte();
        const int id = zeigen();
        dlg->setTage(c.tage);
        if (c.beschreibung)
            nf.TAufgabe().fieldByName("Beschreibung").setValue(QString::fromUtf8(c.beschreibung));
        dlg->MemoNotizen->setPlainText(QString::fromUtf8(c.notizen));
        if (c.antwort)
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(c.frage), *c.antwort);
        dlg->close();
        // Checked in each round, so a question that was not asked is reported with its own case
        // and not at the end.
        dialogs.verifyAllUsed();
        EXPECT_EQ(dlg->isVisible(), c.offen) << c.what;
        EXPECT_EQ(nf.aufgabeInBearbeitung(), c.offen) << c.what;
        EXPECT_EQ(gespeichert(id, "Datum").toDate(), c.datum) << c.what;
        EXPECT_EQ(kontakte() - vorherKontakte, c.kontakte) << c.what;
        // After Cancel the task is still in edit; Abbrechen() ends that without a further
        // question, so the next case can start.
        if (c.offen)
            dlg->Abbrechen();
        EXPECT_FALSE(dlg->isVisible()) << c.what;
    }
}

TEST_F(TDlgAngebotNachfassenTest, BesideAModalEditorItStillTakesClicks) {
    // The program runs the document editor modally; the follow-up shown beside it must not be
    // blocked by it.
    QWindow editor;  // a bare window: the tests' watch closes modal widgets left open
    editor.setModality(Qt::ApplicationModal);
    editor.show();
    zeigen();
    // The click below is sent to the native window, so the window must exist by now.
    ASSERT_TRUE(dlg->windowHandle());
    QSignalSpy eigen(dlg->ButtonEigen, &QPushButton::clicked);
    // Qt holds back input for a blocked window at the window level. A click sent this way would be
    // stopped by the modal editor, while ButtonEigen->click() would get past it and prove nothing.
    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                      dlg->ButtonEigen->mapTo(dlg.get(), dlg->ButtonEigen->rect().center()));
    editor.hide();
    EXPECT_EQ(eigen.count(), 1);
    dlg->Abbrechen();
}

// One task goes through the buttons in turn. It belongs to employee 2 first, then to the current
// employee 1, then to nobody, and completing it gives it to employee 1 again.
TEST_F(TDlgAngebotNachfassenTest, OwnerContactAndDateChoiceButtons) {
    const int id = zeigen(2);
    db::Table& a = nf.TAufgabe();
    EXPECT_TRUE(dlg->ButtonDelUser->isEnabled());
    dlg->ButtonEigen->click();
    EXPECT_EQ(a.fieldByName("BenutzerID").asInteger(), 1);
    dlg->ButtonDelUser->click();
    EXPECT_TRUE(a.fieldByName("BenutzerID").isNull());
    EXPECT_FALSE(dlg->ButtonDelUser->isEnabled());
    // No document was open: the contact has no address to choose a person from.
    EXPECT_FALSE(dlg->ButtonDelAns->isEnabled());
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Kontakt ist keiner Adresse zugeordnet!"));
    dlg->ButtonAnsprechpartner->click();
    dialogs.verifyAllUsed();

    // The date picker: a past date is refused with an empty box, a later one sets the days.
    QDate gewaehlt = kDlgHeute.addDays(-2);
    QVariant start;
    // The picker refers to the locals, so giving gewaehlt a new value changes what the next click
    // returns, and start keeps the date the dialog passed in.
    ui::catalogue().addPicker(QStringLiteral("KalenderDatumWaehlen"),
                              [&](const ui::PickRequest& r) -> std::optional<QString> {
                                  start = r.args.value(QStringLiteral("datum"));
                                  return gewaehlt.toString(QStringLiteral("dd.MM.yyyy"));
                              });
    dlg->setTage(4);
    dialogs.expect(MessageKind::Error, QString());
    dlg->ButtonKalender->click();
    dialogs.verifyAllUsed();
    // The picker started from the date planned at that moment, 16 March plus 4 days, and the
    // refused choice of 14 March left the 4 days as they were.
    EXPECT_EQ(start.toDate(), kDlgHeute.addDays(4));
    EXPECT_EQ(dlg->EditTage->text(), u"4");
    gewaehlt = kDlgHeute.addDays(10);
    dlg->ButtonKalender->click();
    EXPECT_EQ(dlg->EditTage->text(), u"10");
    EXPECT_EQ(dlg->EditNeuesDatum->text(), u"Donnerstag den 26. März 2026");
    // Unlike the picker above, this one refers to no locals of the test, which are gone when it
    // ends. It returns nothing, as if the choice had been cancelled.
    ui::catalogue().addPicker(QStringLiteral("KalenderDatumWaehlen"),
                              [](const ui::PickRequest&) { return std::optional<QString>(); });

    // "Erledigt": done by the current employee, saved, closed.
    dlg->ButtonErledigt->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(gespeichert(id, "Status").toInt(), 100);
    // The owner had been cleared above, so the 1 comes from completing the task.
    EXPECT_EQ(gespeichert(id, "BenutzerID").toInt(), 1);
}

}  // namespace
}  // namespace vx::test
