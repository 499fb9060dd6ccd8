/*
 * Plays the user in the appointment dialogs: a test registers a handler under a window's class
 * name, starts an action on the data module, and the handler fills fields and presses buttons
 * while that window is open. Handlers and expected messages have to be queued before the action
 * that triggers them, because the modal call returns only after the handler has finished. Editor
 * and test meet in the module's appointment table, whose current record is written and read
 * through feld(), so a test either saves that record or cancels it before it leaves the editor.
 * The second fixture adds the rows of one order and opens the overview window on them.
 */
#include "calendar/appointments/TerminSchritte.h"
#include "calendar/appointments/forms/TDlgKalender.h"
#include "calendar/appointments/forms/TDlgKalenderDruck.h"
#include "calendar/appointments/forms/TDlgTermin.h"
#include "calendar/appointments/forms/TDlgTerminErledigt.h"
#include "calendar/appointments/forms/TDlgTerminWiederholung.h"
#include "calendar/appointments/forms/TFormTerminArten.h"
#include "calendar/appointments/forms/TFormTerminUebersicht.h"
#include "calendar/appointments/forms/TFormTermine.h"
#include "calendar/appointments/forms/TerminDialoge.h"
#include "calendar/appointments/tests/TerminFixture.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SoundSignals.h"
#include "testsupport/ScriptedWindows.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace vx::test {
namespace {

using calendar::TDlgTermin;
using ui::DialogResult;
using ui::MessageKind;

// A Monday. The weekday texts, the colours by date and the repetition dates expected below are
// worked out from it, so another date would break them.
const QDate kTag(2026, 3, 16);

class TerminFensterTest : public TerminFixture {
protected:
    // The dialogs are built from the module that the base fixture provides, hence in the
    // constructor body, once the base is ready, and they are released again while that module
    // still exists.
    TerminFensterTest() { fenster = std::make_unique<calendar::TerminDialoge>(*modul); }
    ~TerminFensterTest() override { fenster.reset(); }

    // A new appointment of type "BES" at `zeit` in the editor; `play` acts on the editor.
    bool neuerTermin(const QTime& zeit, const std::function<DialogResult(TDlgTermin&)>& play) {
        // The handler captures `zeit` and `play` by reference. That holds because NewTermin below
        // runs the editor to its end before it returns, while both are still alive.
        windows.onModal("TDlgTermin", [&](ui::Form& f) {
            auto& d = static_cast<TDlgTermin&>(f);
            // An invalid time leaves the field as the module filled it.
            if (zeit.isValid())
                feld("Zeit").setValue(zeit);
            // The saving test counts its rows by this type, and the types window test has to clear
            // it first to see another one arrive.
            feld("ArtIDa").setValue(QStringLiteral("BES"));
            return play(d);
        });
        // The result is the module's own answer, not the dialog result that `play` returned; the
        // saving test reads it as true after a Yes.
        return modul->NewTermin(1, QDate());
    }
    // The menu is built anew for each call and belongs to the caller, so the texts are copied out
    // before it is deleted. A test calls this again after changing a field to see the changed
    // offer.
    static QStringList menuTexte(TDlgTermin& d) {
        QMenu* menu = d.erinnerungsMenue();
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                out << a->text();
        delete menu;
        return out;
    }

    // Time stands still at 10:00 on kTag, so "today" and "already due" mean the same on each run.
    // As a member it is in place before the constructor body creates the dialogs.
    core::FixedClock clock{QDateTime(kTag, QTime(10, 0))};
    ScriptedWindows windows;
    std::unique_ptr<calendar::TerminDialoge> fenster;
};

// The end time wraps at midnight in both directions: Minus takes 0:10 back by 30 minutes to 23:40,
// and Plus takes 23:30 forward by an hour to 0:30. With no end time set, even Minus gives an end
// after the start, 9:00 becoming 9:30.
TEST_F(TerminFensterTest, TheEndTimeStepsFromTheEditorsButtons) {
    const struct {
        QTime zeit, zeitBis;
        const char* knopf;
        QTime erwartet;
    } cases[] = {
        {QTime(0, 0), QTime(0, 10), "ButtonZeitBisMinus", QTime(23, 40)},
        {QTime(22, 0), QTime(23, 30), "ButtonZeitBisPlus", QTime(0, 30)},
        {QTime(9, 0), QTime(), "ButtonZeitBisMinus", QTime(9, 30)},
    };
    for (const auto& c : cases) {
        neuerTermin(c.zeit, [&](TDlgTermin& d) {
            // The third case leaves the end empty on purpose, as the button then has to start from
            // the begin time.
            if (c.zeitBis.isValid())
                feld("ZeitBis").setValue(c.zeitBis);
            // The button is looked up by its object name, so renaming it in the dialog would leave
            // a null pointer here.
            d.findChild<QPushButton*>(QString::fromLatin1(c.knopf))->click();
            EXPECT_EQ(feld("ZeitBis").asTime(), c.erwartet) << c.knopf;
            // Dropping the pending record first lets the editor close without its question about
            // saving, for which no answer is queued here.
            termine().cancel();
            d.ButtonAbbrechen->click();
            return d.modalResult();
        });
    }
    // Three editors were opened and cancelled; an insert left open by one of them would show up
    // here as another state.
    EXPECT_EQ(termine().state(), db::State::Browse);
}

TEST_F(TerminFensterTest, TheReminderMenuOffersWhatFitsTheAppointmentsTime) {
    // Half an hour before 0:15 would fall on the previous day, so that entry is missing while the
    // one for the start itself is there. The entry that removes a reminder is missing too, since
    // none is set yet.
    neuerTermin(QTime(0, 15), [&](TDlgTermin& d) {
        EXPECT_EQ(d.windowTitle(), u" Termin");
        const QStringList items = menuTexte(d);
        EXPECT_FALSE(items.contains(QStringLiteral("halbe Stunde vorher")));
        EXPECT_TRUE(items.contains(QStringLiteral("bei Beginn")));
        EXPECT_FALSE(items.contains(QStringLiteral("keine Erinnerung")));
        feld("Zeit").setValue(QTime(8, 30));
        // A reminder at 9:00 for an appointment at 8:30 would come too late. The editor reports it
        // and leaves the reminder time null instead of storing a late one.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Die Erinnerung läge später als der Termin!"));
        d.Erinnerung(calendar::ErinnerungsPunkt::Um9);
        EXPECT_TRUE(feld("ErinnernZeit").isNull());
        // Counted back from the start now in the field: 8:30 less 30 minutes is 8:00. With a
        // reminder stored, the menu built next also offers to remove it.
        d.Erinnerung(calendar::ErinnerungsPunkt::HalbeStundeVorher);
        EXPECT_EQ(feld("ErinnernZeit").asTime(), QTime(8, 0));
        EXPECT_TRUE(menuTexte(d).contains(QStringLiteral("keine Erinnerung")));
        termine().cancel();
        return DialogResult::Cancel;
    });
}

TEST_F(TerminFensterTest, ClosingANewChangedAppointmentAsksToSaveIt) {
    // The two answers are used up in order, Cancel by the first click and Yes by the second. The
    // double blank belongs to the message and is compared with it.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen  Termin speichern?"),
                   DialogResult::Cancel);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen  Termin speichern?"),
                   DialogResult::Yes);
    const bool ok = neuerTermin(QTime(9, 0), [&](TDlgTermin& d) {
        // The record is still a pending insert here, as nothing cancels it, and that is what makes
        // closing ask.
        d.ButtonAbbrechen->click();
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the editor open";
        d.ButtonAbbrechen->click();
        EXPECT_FALSE(d.isVisible());
        return d.modalResult();
    });
    EXPECT_TRUE(ok);
    // One row, although closing was tried twice: the attempt answered with Cancel must not have
    // stored anything.
    EXPECT_EQ(rowsOf(termine(), "ArtIDa", QStringLiteral("BES")), 1);
}

TEST_F(TerminFensterTest, TheEditorOffersOnlyAppointmentEmployeesWhileItIsOpen) {
    // The employee table is shared with the rest of the program. The editor narrows and sorts it
    // for its own list, so it has to hand back filter text, filter switch and index as it found
    // them; each of the three is compared on its own.
    db::Table& b = *dm->TBenutzer;
    const QString filter = b.filter();
    const bool filtered = b.filtered();
    const QString index = b.indexName();
    neuerTermin(QTime(9, 0), [&](TDlgTermin& d) {
        EXPECT_EQ(b.indexName(), u"NameIdx");
        EXPECT_EQ(b.filter(), u"TerminBenutzer=1");
        EXPECT_TRUE(b.filtered());
        termine().cancel();
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    // The editor has been closed by now, since neuerTermin returns only after the modal run.
    EXPECT_EQ(b.filter(), filter);
    EXPECT_EQ(b.filtered(), filtered);
    EXPECT_EQ(b.indexName(), index);
}

TEST_F(TerminFensterTest, TheTypeTakenInTheTypesWindowBringsItsDefaults) {
    // Colour 5, signal 4 and the false print flag are there to be recognised again in the
    // appointment after the type has been taken.
    add(*modul->TTerminArten, {{"IDa", "TEL"},
                               {"Bezeichnung", "Telefonat"},
                               {"Farbe", 5},
                               {"Signal", 4},
                               {"DruckTasche", false}});
    QString titel;
    bool takeSichtbar = false;
    // This window opens from inside the editor's own handler, as a second modal level, so its
    // handler has to be registered before the editor starts. Title and visibility are copied out
    // because they are checked after the window has closed.
    windows.onModal("TFormTerminArten", [&](ui::Form& f) {
        auto& w = static_cast<calendar::TFormTerminArten&>(f);
        titel = w.windowTitle();
        takeSichtbar = w.takeAction()->isVisible();
        // take() works on the current row, so the cursor has to stand on the wanted type first.
        EXPECT_TRUE(w.table()->locate(QStringLiteral("IDa"), {QStringLiteral("TEL")}));
        w.take();
        return w.modalResult();
    });
    neuerTermin(QTime(9, 0), [&](TDlgTermin& d) {
        // Without clearing, the field would still hold the type set by neuerTermin; empty, it can
        // get TEL only from the types window.
        feld("ArtIDa").clear();
        d.ButtonTerminArt->click();
        EXPECT_EQ(feld("ArtIDa").asString(), u"TEL");
        EXPECT_EQ(feld("Farbe").asInteger(), 5);
        EXPECT_EQ(feld("Signal").asInteger(), 4);
        EXPECT_FALSE(feld("DruckTasche").asBoolean());
        // The colour number is also the position in the colour list, so the list must keep its
        // order.
        EXPECT_EQ(d.ComboBoxFarbe->currentIndex(), 5);
        termine().cancel();
        return DialogResult::Cancel;
    });
    EXPECT_EQ(titel, u"Termin-Art auswählen");
    EXPECT_TRUE(takeSichtbar);
}

// Four rows serve three lists. Mode 1 finds the two with status O, the past one included; mode 2
// finds the two of employee 1; mode 3 finds the single row with a reminder, due at 8:00 and thus
// before the fixed 10:00.
TEST_F(TerminFensterTest, TheAppointmentListsShowOpenPersonalOrPendingRows) {
    const QDate morgen = kTag.addDays(1);
    termin({{"Status", "O"}, {"BenutzerID", 2}, {"Datum", kTag.addDays(-2)}});
    termin(
        {{"Status", "O"}, {"BenutzerID", 2}, {"Datum", morgen}, {"Notizen", "Zeile 1\r\nZeile 2"}});
    termin({{"Status", "N"}, {"BenutzerID", 1}, {"Datum", morgen}});
    termin({{"Status", "N"},
            {"BenutzerID", 1},
            {"Datum", kTag.addDays(3)},
            {"ErinnernDatum", kTag},
            {"ErinnernZeit", QTime(8, 0)}});
    const struct {
        int mode;
        qint64 zeilen;
        const char* titel;
    } cases[] = {{1, 2, "Übersicht offener Termine"},
                 {2, 2, "Persönliche Termine "},
                 {3, 1, "Erinnerungen "}};
    for (const auto& c : cases) {
        calendar::TFormTermine form(*modul);
        form.setMode(c.mode, kTag);
        EXPECT_EQ(form.TTermineLook().recordCount(), c.zeilen) << c.mode;
        // Only the beginning of the title is compared, so text after it is left open.
        EXPECT_TRUE(form.windowTitle().startsWith(QString::fromUtf8(c.titel))) << c.mode;
        if (c.mode == 1) {
            // Positioned at the first open appointment from the start date on.
            EXPECT_EQ(form.TTermineLook().fieldByName("Datum").asDate(), morgen);
            form.show();
            form.ButtonOKClick();
            // OK hands over the date of the row the list was positioned on, here tomorrow, without
            // the test having moved the cursor.
            EXPECT_EQ(form.TermineWahlDatum, morgen);
            EXPECT_EQ(form.modalResult(), DialogResult::Ok);
        }
        if (c.mode == 2) {
            EXPECT_EQ(form.ButtonOK->text(), u"Gehe zu ...");
        }
    }
    calendar::TFormTermine leer(*modul);
    leer.setMode(1, kTag.addDays(100));
    // No row added here has the value Q, so this range empties the list. OK must then end like
    // Cancel and leave the chosen date invalid, as there is no row to take it from.
    leer.TTermineLook().setRange({QStringLiteral("Q")}, {QStringLiteral("Q")});
    leer.show();
    leer.ButtonOKClick();
    EXPECT_EQ(leer.modalResult(), DialogResult::Cancel);
    EXPECT_FALSE(leer.TermineWahlDatum.isValid());
}

// The list is static and outlives a single test, so whoever uses it clears it first.
QStringList& gespielt() {
    static QStringList played;
    return played;
}

TEST_F(TerminFensterTest, ThePlayButtonPlaysTheChosenSignalWhileItIsDown) {
    gespielt().clear();
    // The file has to exist in the program folder under the name that belongs to signal 2. Only
    // the file name is recorded, which keeps the check independent of that folder's path.
    program.writeFile(QStringLiteral("Velmarix2.wav"), "RIFF");
    ui::setSoundSink([](const QString& path) { gespielt() << QFileInfo(path).fileName(); });
    neuerTermin(QTime(9, 0), [&](TDlgTermin& d) {
        EXPECT_FALSE(d.ButtonPlay->isEnabled()) << "no signal";
        feld("Signal").setValue(2);
        EXPECT_TRUE(d.ButtonPlay->isEnabled());
        // The first click presses the button down and plays; the second releases it and must stay
        // silent. That is why the record below holds one entry and not two.
        d.ButtonPlay->click();
        d.ButtonPlay->click();
        EXPECT_EQ(d.ComboBoxSignal->currentIndex(), 2);
        termine().cancel();
        return DialogResult::Cancel;
    });
    // The sink is set globally, so it is taken out again before another test could play into this
    // one's list.
    ui::setSoundSink(nullptr);
    EXPECT_EQ(gespielt(), QStringList{QStringLiteral("Velmarix2.wav")});
}

// The user confirms the deletion, yet the link check reports the appointment as in use. The editor
// has to stay open on it and the row has to survive.
TEST_F(TerminFensterTest, ARefusedDeletionKeepsTheEditorOpen) {
    dm->Mandant.TermineLoeschen = true;
    const int id = termin({{"BenutzerID", 1}});
    // Answering true for whatever is asked stands for "still linked". The hook is removed at the
    // end of the test.
    dm->hooks().checkLinks = [](int, int) { return true; };
    windows.onModal("TDlgTermin", [&](ui::Form& f) {
        auto& d = static_cast<TDlgTermin&>(f);
        EXPECT_TRUE(d.ButtonDelete->isVisible());
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diesen Termin wirklich löschen?"),
                       DialogResult::Yes);
        d.ButtonDelete->click();
        EXPECT_TRUE(d.isVisible());
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    // EditShownTermin opens the current row of the shown table, so the test stops here if the
    // cursor cannot be placed.
    ASSERT_TRUE(modul->TTermineShow->locate(QStringLiteral("ID"), {id}));
    modul->EditShownTermin();
    EXPECT_EQ(rowsOf(termine(), "ID", id), 1);
    dm->hooks().checkLinks = nullptr;
}

TEST_F(TerminFensterTest, TheCompletionDialogsButtonsAnswerTheCompletion) {
    termin({{"Status", "O"}, {"BenutzerID", 1}, {"TerminKontakt", "I"}});
    QString caption;
    windows.onModal("TDlgTerminErledigt", [&](ui::Form& f) {
        caption = f.windowTitle();
        static_cast<calendar::TDlgTerminErledigt&>(f).ButtonOK->click();
        return f.modalResult();
    });
    EXPECT_TRUE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(caption, u"Info erledigen");
    EXPECT_EQ(feld("TerminKontakt").asString(), u"K");
    EXPECT_EQ(feld("Status").asString(), u"E");
}

TEST_F(TerminFensterTest, TheDatePickerTakesADoubleClickOnlyOnTheSameDateTwice) {
    ui::Catalogue catalogue;
    calendar::registerDatumWaehlen(catalogue);
    // One script word is taken per opening of the picker. The handler holds the list by reference,
    // so it can be filled after the handler has been registered.
    QStringList plays;
    windows.onModal("TDlgKalender", [&](ui::Form& f) {
        auto& d = static_cast<calendar::TDlgKalender&>(f);
        const QString play = plays.takeFirst();
        if (play == u"today") {
            EXPECT_EQ(d.Calendar->selectedDate(), kTag);
            // The key goes straight to the dialog and does not depend on which child has the
            // focus. Return accepts the preset day.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &enter);
        } else if (play == u"esc") {
            d.reject();
        } else {
            // The clicks are made by calling the dialog's own methods, which bypasses the calendar
            // widget, so its selection is set by hand.
            d.Calendar->setSelectedDate(QDate(2026, 4, 1));
            // The dialog compares the last two clicked dates. 31 March followed by 1 April is
            // refused as a choice; one more click on 1 April makes the pair equal, and the double
            // click then closes the dialog.
            d.clicked(QDate(2026, 3, 31));
            d.clicked(QDate(2026, 4, 1));
            d.doubleClicked();
            EXPECT_TRUE(d.isVisible()) << "two dates: no choice";
            d.clicked(QDate(2026, 4, 1));
            d.doubleClicked();
        }
        return d.modalResult();
    });
    plays = {"today", "esc", "double"};
    EXPECT_EQ(catalogue.pick(QStringLiteral("KalenderDatumWaehlen"), {}), u"16.03.2026");
    // Leaving the picker gives no value at all, which a caller can tell apart from an empty text.
    EXPECT_EQ(catalogue.pick(QStringLiteral("KalenderDatumWaehlen"), {}), std::nullopt);
    EXPECT_EQ(catalogue.pick(QStringLiteral("KalenderDatumWaehlen"), {}), u"01.04.2026");
}

TEST_F(TerminFensterTest, TheRepetitionPreviewFollowsCountAndInterval) {
    calendar::TDlgTerminWiederholung d;
    // 15 March 2026 is a Sunday. Untouched inputs give the next day; three monthly steps end on 15
    // June, and four weekly steps add 28 days and end on 12 April.
    d.Basis = QDate(2026, 3, 15);
    d.show();
    EXPECT_EQ(d.EditTerminLast->text(), u"Montag, 16.03.2026");
    d.EditAnzahl->setValue(3);
    d.ButtonMonat->click();
    EXPECT_EQ(d.EditTerminLast->text(), u"Montag, 15.06.2026");
    d.EditAnzahl->setValue(4);
    d.ButtonWoche->click();
    EXPECT_EQ(d.EditTerminLast->text(), u"Sonntag, 12.04.2026");
    // The question repeats count and last date from the preview, so both have to come from the
    // same calculation.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie 4 neue Termine anlegen, den letzten für Sonntag, "
                                  "12.04.2026?"),
                   DialogResult::Yes);
    d.ButtonAnlegen->click();
    EXPECT_EQ(d.modalResult(), DialogResult::Ok);
    calendar::TDlgTerminWiederholung januar;
    januar.Basis = QDate(2026, 1, 31);
    januar.EditAbstand->setValue(30);
    januar.show();
    EXPECT_TRUE(januar.EditTerminLast->text().isEmpty());
}

// A document's appointments: order 7 of group 2 with two appointments and a contact, and an
// appointment of another document that stays out of the list.
class TerminUebersichtTest : public TerminFensterTest {
protected:
    // Each row covers one case: overdue and open, done with a whole week instead of a day, and a
    // contact. Their ids are kept because tests find the rows by id and not by position.
    TerminUebersichtTest() {
        dm->Mandant.TermineLoeschen = true;
        gestern = termin({{"BelegGruppeID", 2},
                          {"BelegID", 7},
                          {"BenutzerID", 1},
                          {"Datum", kTag.addDays(-1)},
                          {"Status", "O"},
                          {"TerminKontakt", "T"}});
        // 11 February 2026 lies in calendar week 7, which the list shows in place of the date.
        // Contact person 999 cannot be found and therefore appears as "unbekannt".
        woche = termin({{"BelegGruppeID", 2},
                        {"BelegID", 7},
                        {"BenutzerID", 1},
                        {"Datum", QDate(2026, 2, 11)},
                        {"Kalenderwoche", true},
                        {"Status", "E"},
                        {"TerminKontakt", "T"},
                        {"AnsprechpartnerID", 999}});
        kontakt = termin({{"BelegGruppeID", 2},
                          {"BelegID", 7},
                          {"BenutzerID", 1},
                          {"Datum", kTag},
                          {"Status", "E"},
                          {"TerminKontakt", "K"}});
        termin({{"BelegGruppeID", 2}, {"BelegID", 8}, {"Datum", kTag}, {"BenutzerID", 1}});
    }
    // The overview of order 7 with `play` acting on it.
    void zeigen(const std::function<void(calendar::TFormTerminUebersicht&)>& play) {
        windows.onModal("TFormTerminUebersicht", [&](ui::Form& f) {
            play(static_cast<calendar::TFormTerminUebersicht&>(f));
            // The handler ends the window with Cancel whatever `play` did, so what a test sees
            // comes from the buttons it pressed.
            return DialogResult::Cancel;
        });
        // Without this count, a window that failed to open would let a test pass silently, as none
        // of the checks inside `play` would run.
        const qsizetype vorher = windows.shown().count(QStringLiteral("TFormTerminUebersicht"));
        // Shared appointment tables: the client leads the document's range.
        const int mandant = core::switches().TermineGlobal ? dm->Mandant.ID : 0;
        calendar::ShowFormTerminUebersicht(*modul, mandant, 2, 7,
                                           {.adresseId = 12, .gruppeId = 2, .belegId = 7});
        ASSERT_EQ(windows.shown().count(QStringLiteral("TFormTerminUebersicht")), vorher + 1);
    }
    // Moves the window's own cursor, and the window's buttons act on the row it stands on.
    static bool aufZeile(calendar::TFormTerminUebersicht& f, int id) {
        return f.TTerm().locate(QStringLiteral("ID"), {id});
    }
    int gestern = 0, woche = 0, kontakt = 0;
};

TEST_F(TerminUebersichtTest, ListsTheDocumentsRowsWithTheirDateAndContactColumns) {
    QStringList zeilen;
    QString titel;
    int hilfe = 0;
    zeigen([&](calendar::TFormTerminUebersicht& f) {
        titel = f.windowTitle();
        hilfe = f.helpCode();
        db::Table& t = f.TTerm();
        // The walk uses the window's own table, so the expected list also fixes the order by date:
        // 11 February, 15 March, 16 March. The contact column stays empty for rows without a
        // contact person.
        for (t.first(); !t.eof(); t.next())
            zeilen << feld(t, "DatumGrid").asString() + u'|' +
                          feld(t, "Ansprechpartner").asString();
    });
    EXPECT_EQ(titel, u"Übersicht");
    EXPECT_EQ(hilfe, 240);
    EXPECT_EQ(zeilen, (QStringList{"      KW 7|unbekannt", "15.03.2026 So|", "16.03.2026 Mo|"}));
}

TEST_F(TerminUebersichtTest, OpenAppointmentsAreColouredByTheirDate) {
    const int heute = termin({{"BelegGruppeID", 2},
                              {"BelegID", 7},
                              {"Datum", kTag},
                              {"Status", "O"},
                              {"TerminKontakt", "T"},
                              {"BenutzerID", 1}});
    const int morgen = termin({{"BelegGruppeID", 2},
                               {"BelegID", 7},
                               {"Datum", kTag.addDays(1)},
                               {"Status", "O"},
                               {"TerminKontakt", "T"},
                               {"BenutzerID", 1}});
    // An open appointment is red when overdue, blue for today and green for later, with its own
    // background when selected. Done rows and contacts get no colour, written as an invalid
    // QColor.
    const struct {
        int* id;
        QColor text, selectedBackground;
    } cases[] = {
        {&gestern, QColor(0xFF, 0, 0), QColor(0xFF, 0, 0)},
        {nullptr, QColor(0, 0, 0xFF), QColor(0xFF, 0xFF, 0)},
        {nullptr, QColor(0, 0x80, 0), QColor(0, 0xFF, 0)},
        {&woche, QColor(), QColor()},
        {&kontakt, QColor(), QColor()},
    };
    // Entry i belongs to cases[i], so both lists have to keep the same order.
    const int ids[] = {gestern, heute, morgen, woche, kontakt};
    zeigen([&](calendar::TFormTerminUebersicht& f) {
        const ui::CursorModel& m = *f.DBGridTermine->cursorModel();
        for (size_t i = 0; i < std::size(cases); ++i) {
            int row = -1;
            // The grid sorts by date, so the row number is looked up by id.
            for (int r = 0; r < m.rowCount(); ++r)
                if (m.value(r, QStringLiteral("ID")).toInt() == ids[i])
                    row = r;
            ASSERT_GE(row, 0) << i;
            EXPECT_EQ(f.DBGridTermine->cellStyle(row, 1, false, false).foreground, cases[i].text)
                << i;
            const ui::CellStyle s = f.DBGridTermine->cellStyle(row, 1, true, true);
            EXPECT_EQ(s.background, cases[i].selectedBackground) << i;
            // Black text is demanded only on the coloured backgrounds; the rows without one keep
            // what the grid gives them.
            if (cases[i].selectedBackground.isValid()) {
                EXPECT_EQ(s.foreground, QColor(Qt::black)) << i;
            }
        }
    });
}

TEST_F(TerminUebersichtTest, DeletingTakesTwoYesAndCompletionRefusesContacts) {
    zeigen([&](calendar::TFormTerminUebersicht& f) {
        ASSERT_TRUE(f.ButtonLoeschen->isVisible());
        ASSERT_TRUE(aufZeile(f, gestern));
        // The second question is the real gate: Yes then No keeps the row, and only Yes twice
        // removes it. The count is taken from the module's table, so it checks the stored rows and
        // not just the display.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diesen Termin wirklich löschen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::No);
        f.ButtonLoeschen->click();
        EXPECT_EQ(rowsOf(termine(), "ID", gestern), 1);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diesen Termin wirklich löschen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes);
        f.ButtonLoeschen->click();
        EXPECT_EQ(rowsOf(termine(), "ID", gestern), 0);
        // The deletion took away the row the cursor stood on, so the next one has to be located
        // afresh.
        ASSERT_TRUE(aufZeile(f, kontakt));
        dialogs.expect(MessageKind::Error, QStringLiteral("Kontakte können nicht gebucht werden!"));
        f.ButtonErledigt->click();
        EXPECT_EQ(feld(f.TTerm(), "Status").asString(), u"E");
        ASSERT_TRUE(aufZeile(f, woche));
        // On a finished appointment the same button goes the other way. No leaves status E; Yes
        // sets it back to O and also clears who completed it.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Termin bereits erledigt!\rReaktivieren?"), DialogResult::No);
        f.ButtonErledigt->click();
        EXPECT_EQ(feld(f.TTerm(), "Status").asString(), u"E");
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Termin bereits erledigt!\rReaktivieren?"),
                       DialogResult::Yes);
        f.ButtonErledigt->click();
        ASSERT_TRUE(aufZeile(f, woche));
        EXPECT_EQ(feld(f.TTerm(), "Status").asString(), u"O");
        EXPECT_TRUE(feld(f.TTerm(), "ErledigtBenutzerID").isNull());
    });
    // Fails if a queued question was never asked, for instance if deleting stopped asking twice.
    dialogs.verifyAllUsed();
}

TEST_F(TerminUebersichtTest, ReadOnlyEmployeesKeepOnlyTheCalendarAndDeletingFollowsTheClient) {
    // The two cases keep the switches apart. Read-only disables the delete button but leaves it
    // visible, while the client's setting hides it and leaves it enabled.
    const struct { bool nurLesen, loeschen; } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        DatenModulIni()->NurLesen = c.nurLesen;
        dm->Mandant.TermineLoeschen = c.loeschen;
        zeigen([&](calendar::TFormTerminUebersicht& f) {
            EXPECT_TRUE(f.ButtonKalender->isEnabled());
            for (QPushButton* b : {f.ButtonNeu, f.ButtonKontakt, f.ButtonAendern, f.ButtonLoeschen,
                                   f.ButtonErledigt})
                EXPECT_EQ(b->isEnabled(), !c.nurLesen) << b->objectName().toStdString();
            EXPECT_EQ(f.ButtonLoeschen->isVisible(), c.loeschen);
        });
    }
    // The settings object is reached through a free function and not through the fixture, so the
    // flag is put back for the tests that follow.
    DatenModulIni()->NurLesen = false;
}

TEST_F(TerminUebersichtTest, ANewContactComesFromTheDocumentAndIsShown) {
    // The editor opens from within the overview, so its handler is set up first. Order 7 and
    // address 12 are the values that zeigen passed to the window.
    windows.onModal("TDlgTermin", [&](ui::Form& f) {
        auto& d = static_cast<TDlgTermin&>(f);
        EXPECT_EQ(feld("BelegID").asInteger(), 7);
        EXPECT_EQ(feld("AdresseID").asInteger(), 12);
        EXPECT_EQ(feld("TerminKontakt").asString(), u"K");
        feld("ArtIDa").setValue(QStringLiteral("BES"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    int neu = 0;
    zeigen([&](calendar::TFormTerminUebersicht& f) {
        f.ButtonKontakt->click();
        // After saving, the module's table still stands on the new record, and the window has to
        // have moved its own cursor there too.
        neu = feld("ID").asInteger();
        EXPECT_EQ(feld(f.TTerm(), "ID").asInteger(), neu);
    });
    // Also catches a run in which the window never opened, as `neu` would still be 0.
    EXPECT_GT(neu, kontakt);
    // Three rows from the fixture and the new one; the row of order 8 does not count.
    EXPECT_EQ(rowsOf(termine(), "BelegID", 7), 4);
}

TEST_F(TerminFensterTest, TheSheetDialogEnablesItsOptionsAndPrintsOnlyWithFormAndPrinter) {
    calendar::TDlgKalenderDruck d;
    calendar::KalenderDruckOptionen o;
    o.jahr = 2026;
    o.formular = QStringLiteral("ALT");  // no longer among the forms: forgotten
    o.drucker = 9;
    const calendar::TDlgKalenderDruck::Formulare formulare{{"KAL", "Terminblatt"}};
    d.setOptionen(o, formulare, {"1 - Laser", "8 - PDF-Drucker", "9 - Fax"});
    EXPECT_EQ(d.windowTitle(), u" Kalenderblatt drucken");
    EXPECT_EQ(d.helpCode(), 86800);
    EXPECT_TRUE(d.FormName.isEmpty());
    // The printer is found by the number its entry starts with: 9 selects the third entry.
    EXPECT_EQ(d.ComboBoxDrucker->currentText(), u"9 - Fax");
    // The marking only with the overview and its marks, the overview only with its box.
    const struct {
        bool kalender, markieren;
        bool monat, marken;
    } cases[] = {{true, false, true, false}, {true, true, true, true}, {false, true, false, false}};
    // In the third case the marking box is ticked without the overview box, and both groups stay
    // off: the inner box counts only together with the outer one.
    for (const auto& c : cases) {
        d.CheckBoxKalender->setChecked(c.kalender);
        d.CheckBoxMarkTerm->setChecked(c.markieren);
        EXPECT_EQ(d.EditMonat->isEnabled(), c.monat) << c.kalender << c.markieren;
        EXPECT_EQ(d.RadioGroupAuswahl->isEnabled(), c.marken) << c.kalender << c.markieren;
        EXPECT_EQ(d.CheckBoxUmranden->isEnabled(), c.marken) << c.kalender << c.markieren;
    }
    // Printing is refused three times, for no form, a form that has vanished and no printer. The
    // dialog has to stay open each time, which the None result below confirms.
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie ein Formular aus!"));
    d.ButtonPrint->click();
    d.ComboBoxFormulare->setCurrentIndex(1);
    // Forms are asked for again at the moment of printing, so one deleted since the dialog opened
    // is noticed. The choice then falls back to the empty first entry.
    d.formulareJetzt = [] { return calendar::TDlgKalenderDruck::Formulare{}; };
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular \"KAL\" nicht gefunden!"));
    d.ButtonPrint->click();
    EXPECT_EQ(d.ComboBoxFormulare->currentIndex(), 0);
    d.formulareJetzt = [&] { return formulare; };
    // The failed attempt reset the form, so it is chosen again; otherwise the missing form would
    // be reported before the missing printer.
    d.ComboBoxFormulare->setCurrentIndex(1);
    d.ComboBoxDrucker->setCurrentIndex(-1);
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie einen Drucker aus!"));
    d.ButtonPrint->click();
    EXPECT_EQ(d.modalResult(), DialogResult::None);
    // The third entry is "9 - Fax", so the slot becomes 9, taken from the entry's text and not
    // from its index 2.
    d.ComboBoxDrucker->setCurrentIndex(2);
    d.ButtonPrint->click();
    EXPECT_EQ(d.modalResult(), DialogResult::Ok);
    EXPECT_EQ(d.FormName, u"KAL");
    EXPECT_EQ(d.PrinterSlot, 9);
    EXPECT_EQ(d.optionen().drucker, 9);
    EXPECT_EQ(d.optionen().formular, u"KAL");
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::test
