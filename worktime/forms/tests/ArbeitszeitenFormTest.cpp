#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/RunnerHooks.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/MonatsAbrechnung.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/forms/TDlgArbeitszeitAbrechnung.h"
#include "worktime/forms/TDlgArbeitszeitBuchen.h"
#include "worktime/forms/TDlgArbeitszeitHerkunft.h"
#include "worktime/forms/TDlgMeldeArt.h"
#include "worktime/forms/TFormAZMeldeCode.h"
#include "worktime/forms/TFormArbeitszeiten.h"
#include "worktime/jobs/ArbeitszeitJobs.h"
#include "worktime/tests/SettleFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

// Items of the employee form's "Zeiten" menu.
constexpr int kArbeitszeiten = 1;
constexpr int kAllgemeineTage = 3;

// Runs the records window on the worktime module. The deferred deletions are delivered in the
// destructor, because no event loop runs between tests and the module must still exist then.
class ArbeitszeitenForm : public WorktimeModule {
protected:
    ~ArbeitszeitenForm() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs `body` inside the employee's records window opened from the employee form's item.
    void open(std::function<void(TFormArbeitszeiten&)> body, int item = kArbeitszeiten) {
        // The checks of a test sit inside the body, so a window that never opened would pass them
        // all unseen. This flag turns that into a failure.
        bool ran = false;
        windows.onModal("TFormArbeitszeiten", [&](ui::Form& f) {
            ran = true;
            body(static_cast<TFormArbeitszeiten&>(f));
            // Closing after the body runs the window's own clean-up and a pending recalculation
            // before ZeitenOeffnen returns, so tests can check their results right after open.
            f.close();
            return f.modalResult();
        });
        ZeitenOeffnen(*az, item, 1);
        EXPECT_TRUE(ran);
    }

    // Searches in table order and leaves the cursor on the first record of that day, which is what
    // the callers use it for. Without a match the cursor is at the end, so they assert the result
    // before going on.
    static bool onDay(db::Table& t, const QDate& d) {
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName("Datum").asDate() == d)
                return true;
        return false;
    }

    vx::test::ScriptedWindows windows;
};

// The line rows() gives for 30 April once the month has been calculated. The times are seconds
// since midnight: 28800 is 8:00 and 50400 is 14:00. The 550 are minutes, shown as 9:10 in the
// booking dialog. The seeded month does not contain this line, so its presence tells whether a
// recalculation ran.
constexpr const char* kRecomputed = "Arbeitszeiten 1 30.04.2024 4 28800 50400 550 853 24,5 0 3,5";

// Item 1 shows the records of employee 1 in input mode 2, item 3 the general days, stored under
// employee 0, in mode 1. Mode, filter and last settlement live in the module and outlast the
// window, so closing must reset them.
TEST_F(ArbeitszeitenForm, ShowsOnlyTheEmployeesOrTheGeneralRecordsInItsModeAndLeavesNoTrace) {
    seed(April2024());
    const QString name =
        dm->TBenutzer->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Name")).first().toString();
    struct Case {
        int item;
        QString title;
        int benutzer;
        int modus;
    };
    const Case cases[] = {
        {kArbeitszeiten, QStringLiteral("Arbeitszeiten Mitarbeiter ") + name, 1, 2},
        {kAllgemeineTage, QStringLiteral("Allgemeine Urlaubs- und Feiertage"), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        int count = 0, modus = -1;
        QString title;
        bool takeShown = true, berechnen = false;
        open(
            [&](TFormArbeitszeiten& f) {
                title = f.windowTitle();
                modus = az->EingabeModus;
                takeShown = f.ToolButtonTake->isVisible();
                berechnen = f.ButtonBerechnen->isVisibleTo(&f);
                db::Table& t = *f.table();
                for (t.first(); !t.eof(); t.next()) {
                    ++count;
                    EXPECT_EQ(t.fieldByName("BenutzerID").asInteger(), c.benutzer);
                }
                // Set from inside the window, so that the invalid date expected after closing
                // proves a reset and not merely a value never set.
                az->LetzteAbrechnung = april(1);
            },
            c.item);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(modus, c.modus);
        // The loop above checks nothing on an empty list; a count above zero makes sure that it
        // saw records.
        EXPECT_GT(count, 0);
        EXPECT_FALSE(takeShown);
        EXPECT_EQ(berechnen, c.modus == 2);
        EXPECT_EQ(az->EingabeModus, 0);
        EXPECT_FALSE(az->LetzteAbrechnung.isValid());
        EXPECT_FALSE(az->TArbeitszeiten.filtered());
        EXPECT_FALSE(az->formular.exists);
    }
}

// One record of each of five kinds is visited in the same window, so controls left over from the
// kind before would show up as well. An empty label or choice in the table means that the control
// must be hidden.
TEST_F(ArbeitszeitenForm, EachKindShowsItsControlsAndItsTimeEditsTakeItsKeys) {
    SettleInput in = ModelSet();
    in.records = {rec(april(2), "2", 1, 0), rec(april(3), "3", 1, 1, "NB"),
                  rec(april(4), "4", hms(8, 0), hms(12, 0)), rec(april(5), "5", 1, 1),
                  rec(april(8), "6", 30, 0)};
    seed(in);
    struct Case {
        int day;
        const char* von;  // "" hidden label
        bool vonEdit;
        const char* bis;
        bool bisEdit;
        bool code, breaks;
        const char* zu;  // "" no choice
        const char* typed;
        const char* shown;
    };
    // The same keys mean different things by kind. In a clock time 1.5 becomes 1:5 and in
    // flexitime 0,30 becomes 0:30, while vacation days keep the comma as a decimal sign and drop
    // the x and the colon, so 1,5x: leaves 1,5.
    const Case cases[] = {
        {2, "", false, "", false, false, true, "", nullptr, nullptr},
        {3, "Fehlzeit", false, "", false, true, false, "halber Tag", nullptr, nullptr},
        {4, "Zeit von", true, "Zeit bis", true, false, false, "", "1.5", "1:5"},
        {5, "Urlaubstage", true, "Verarbeitung", false, false, false, "zubuchen", "1,5x:", "1,5"},
        {8, "Gleitzeit", true, "Verarbeitung", false, false, false, "zubuchen", "0,30", "0:30"},
    };
    open([&](TFormArbeitszeiten& f) {
        db::Table& t = *f.table();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.day);
            ASSERT_TRUE(onDay(t, april(c.day)));
            EXPECT_EQ(f.LabelZeitVon->isVisibleTo(&f), *c.von != 0);
            if (*c.von) {
                EXPECT_EQ(f.LabelZeitVon->text(), QString::fromUtf8(c.von));
            }
            EXPECT_EQ(f.EditZeitVon->isVisibleTo(&f), c.vonEdit);
            EXPECT_EQ(f.LabelZeitBis->isVisibleTo(&f), *c.bis != 0);
            if (*c.bis) {
                EXPECT_EQ(f.LabelZeitBis->text(), QString::fromUtf8(c.bis));
            }
            EXPECT_EQ(f.EditZeitBis->isVisibleTo(&f), c.bisEdit);
            EXPECT_EQ(f.ComboBoxMeldeCode->isVisibleTo(&f), c.code);
            EXPECT_EQ(f.ButtonMeldeCode->isVisibleTo(&f), c.code);
            EXPECT_EQ(f.CheckBoxPause1->isVisibleTo(&f), c.breaks);
            EXPECT_EQ(f.RadioButtonZu->isVisibleTo(&f), *c.zu != 0);
            if (*c.zu) {
                EXPECT_EQ(f.RadioButtonZu->text(), QString::fromUtf8(c.zu));
                // Absences and bookings share the two radio buttons; the kinds with a report code
                // name them half and whole day, the others credit and debit.
                EXPECT_EQ(f.RadioButtonAb->text(),
                          c.code ? QStringLiteral("ganzer Tag") : QStringLiteral("abbuchen"));
                // ZeitBis 1 is "zubuchen" / "halber Tag".
                EXPECT_EQ(f.RadioButtonZu->isChecked(), t.fieldByName("ZeitBis").asInteger() == 1);
            }
            if (c.breaks) {
                // The break record was seeded with start 1 and end 0, and the two boxes show these
                // two values.
                EXPECT_TRUE(f.CheckBoxPause1->isChecked());
                EXPECT_FALSE(f.CheckBoxPause2->isChecked());
                // Browsing, a click gives the box back its field's value.
                f.CheckBoxPause2->click();
                EXPECT_FALSE(f.CheckBoxPause2->isChecked());
            }
            if (c.typed) {
                t.edit();
                f.EditZeitVon->setFocus();
                f.EditZeitVon->clear();
                vx::test::type(f.EditZeitVon, QString::fromUtf8(c.typed));
                EXPECT_EQ(f.EditZeitVon->text(), QString::fromUtf8(c.shown));
                // The record has to leave edit here, since the next case moves the cursor and a
                // typed value must not be saved on the way.
                t.cancel();
            }
        }
    });
}

// The sign keys work on the text in the edit and not on the stored date: the field still holds 4
// April when 10.04. is set, and + gives 11 April. Two minus signs then lead to 9 April. The signs
// themselves do not stay in the text, and cancel brings back the record's own date.
TEST_F(ArbeitszeitenForm, TheDateEditMovesTheDateByPlusAndMinusOnlyWhileEditing) {
    SettleInput in = ModelSet();
    in.records = {rec(april(4), "4", hms(8, 0), hms(12, 0))};
    seed(in);
    open([&](TFormArbeitszeiten& f) {
        db::Table& t = *f.table();
        ASSERT_TRUE(onDay(t, april(4)));
        EXPECT_EQ(f.EditDatum->text(), QStringLiteral("04.04.2024"));
        EXPECT_TRUE(f.EditDatum->isReadOnly());
        t.edit();
        EXPECT_FALSE(f.EditDatum->isReadOnly());
        f.EditDatum->setFocus();
        f.EditDatum->setText(QStringLiteral("10.04.2024"));
        vx::test::type(f.EditDatum, QStringLiteral("+"));
        EXPECT_EQ(t.fieldByName("Datum").asDate(), april(11));
        vx::test::type(f.EditDatum, QStringLiteral("--"));
        EXPECT_EQ(t.fieldByName("Datum").asDate(), april(9));
        EXPECT_EQ(f.EditDatum->text(), QStringLiteral("09.04.2024"));
        t.cancel();
        EXPECT_TRUE(f.EditDatum->isReadOnly());
        EXPECT_EQ(f.EditDatum->text(), QStringLiteral("04.04.2024"));
    });
}

// NB is the unpaid code and UR the paid one. In a normal row red is the text colour, in a selected
// row the background, so the mark stays visible under the selection; the paid absence must show it
// in neither.
TEST_F(ArbeitszeitenForm, UnpaidAbsencesAreDrawnRed) {
    SettleInput in = ModelSet();
    in.records = {rec(april(3), "3", 1, 1, "NB"), rec(april(4), "3", 1, 1, "UR")};
    seed(in);
    open([&](TFormArbeitszeiten& f) {
        db::Table& t = *f.table();
        for (int day : {3, 4}) {
            SCOPED_TRACE(day);
            ASSERT_TRUE(onDay(t, april(day)));
            const int row = f.DBGrid->cursorModel()->currentRow();
            const ui::CellStyle plain = f.DBGrid->cellStyle(row, 1, false, false);
            const ui::CellStyle selected = f.DBGrid->cellStyle(row, 1, true, true);
            EXPECT_EQ(plain.foreground == QColor(Qt::red), day == 3);
            EXPECT_EQ(selected.background == QColor(Qt::red), day == 3);
        }
    });
}

TEST_F(ArbeitszeitenForm, RecomputesByF9OnlyWithTheRightAndNotBeforeTheLastSettlement) {
    seed(April2024());
    // Adding a second employee brings up this warning, so it has to be scripted before the record
    // is added.
    dialogs.expectMatch(MessageKind::Warning,
                        QRegularExpression(QStringLiteral("weiteren Mitarbeiter")));
    add(*dm->TBenutzer, {{"ID", 2}, {"Name", "Berta"}, {"Kennung", "BERTA"}});
    // Employee 2 without the right: no button, only navigation, F9 does nothing.
    login(2, false);
    open([&](TFormArbeitszeiten& f) {
        EXPECT_FALSE(f.ButtonBerechnen->isVisibleTo(&f));
        EXPECT_FALSE(f.DBNavigator->button(ui::DbNavigator::Insert)->isVisibleTo(&f));
        EXPECT_TRUE(f.DBNavigator->button(ui::DbNavigator::Refresh)->isVisibleTo(&f));
        // The list runs newest first, so last() is the oldest record. A recalculation from there
        // covers the whole month and would produce the expected line if F9 worked.
        f.table()->last();
        vx::test::pressInWindow(&f, Qt::Key_F9);
    });
    EXPECT_FALSE(rows().contains(QString::fromLatin1(kRecomputed)));

    login(2, true);
    open([&](TFormArbeitszeiten& f) {
        EXPECT_TRUE(f.ButtonBerechnen->isVisibleTo(&f));
        EXPECT_TRUE(f.DBNavigator->button(ui::DbNavigator::Insert)->isVisibleTo(&f));
        // The oldest record, the opening on 31.03., lies on the last settlement.
        f.table()->last();
        // The last settlement is set to the very date of the record, which shows that the limit
        // includes that day: a record on it is refused just like an earlier one.
        az->LetzteAbrechnung = f.table()->fieldByName("Datum").asDate();
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Daten vor der letzten Abrechnung können nicht gebucht werden!"));
        vx::test::pressInWindow(&f, Qt::Key_F9);
        EXPECT_FALSE(rows().contains(QString::fromLatin1(kRecomputed)));
        // With no last settlement the same key on the same record must work, so the refusal above
        // came from the date alone.
        az->LetzteAbrechnung = QDate();
        f.table()->last();
        vx::test::pressInWindow(&f, Qt::Key_F9);
    });
    dialogs.verifyAllUsed();
    EXPECT_TRUE(rows().contains(QString::fromLatin1(kRecomputed)))
        << rows().join(u'\n').toStdString();
}

// The first pass only opens and closes, and nothing is recalculated. The second sets a pending
// date, which the button shows by its image, and closing then recalculates from it and clears it,
// so that a later close does not repeat the work.
TEST_F(ArbeitszeitenForm, ClosingRecomputesFromThePendingDateOnly) {
    seed(April2024());
    open([](TFormArbeitszeiten&) {});
    EXPECT_FALSE(rows().contains(QString::fromLatin1(kRecomputed)));
    open([&](TFormArbeitszeiten& f) {
        az->SetRecalcFrom(QDate(2024, 3, 31));
        EXPECT_EQ(f.ButtonBerechnen->property("image").toInt(), 59);
    });
    EXPECT_TRUE(rows().contains(QString::fromLatin1(kRecomputed)))
        << rows().join(u'\n').toStdString();
    EXPECT_FALSE(az->NeuBerechnenAb.isValid());
}

// The position in the list is not the stored kind: row 2 gives kind 3, row 6 kind 1 and row 0 kind
// 4. The employee is filled in as well. Cancelling must leave no half-made record, so the table is
// back in Browse.
TEST_F(ArbeitszeitenForm, ANewRecordTakesTheKindChosenAndIsAbandonedWithoutOne) {
    seed(April2024());
    struct Case {
        int row;  // -1 cancel
        const char* kind;
        const char* label;
    };
    const Case cases[] = {{2, "3", "Fehlzeit"}, {6, "1", ""}, {0, "4", "Zeit von"}, {-1, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        windows.onModal("TDlgMeldeArt", [&](ui::Form& f) {
            auto& dlg = static_cast<TDlgMeldeArt&>(f);
            // The dialog starts on the first of its seven kinds in each case, so the choice made
            // for the record before is not carried over.
            EXPECT_EQ(dlg.ListBox->currentRow(), 0);
            EXPECT_EQ(dlg.ListBox->count(), 7);
            if (c.row < 0) {
                dlg.ButtonAbbrechen->click();
            } else {
                dlg.ListBox->setCurrentRow(c.row);
                dlg.ButtonWeiter->click();
            }
            return f.modalResult();
        });
        open([&](TFormArbeitszeiten& f) {
            db::Table& t = *f.table();
            f.DBNavigator->click(ui::DbNavigator::Insert);
            if (c.row < 0) {
                EXPECT_EQ(t.state(), db::State::Browse);
                return;
            }
            EXPECT_EQ(t.state(), db::State::Insert);
            EXPECT_EQ(t.fieldByName("MeldeArt").asString(), QString::fromLatin1(c.kind));
            EXPECT_EQ(t.fieldByName("BenutzerID").asInteger(), 1);
            if (*c.label) {
                EXPECT_EQ(f.LabelZeitVon->text(), QString::fromUtf8(c.label));
            }
            EXPECT_FALSE(f.EditDatum->isReadOnly());
            t.cancel();
        });
    }
}

// The dialog is given 550 minutes of flexitime and 45 of overtime. An amount of zero or above the
// balance is refused: 10,00 is 600 and more than 550, 2:00 is 120 and more than 45. 1,30 is
// accepted as 1 * 60 + 30 = 90 minutes.
TEST_F(ArbeitszeitenForm, TheBookingDialogRefusesWrongAmountsAndGivesTheChoice) {
    struct Case {
        int item;
        const char* typed;  // nullptr: the prefilled amount
        const char* error;  // nullptr: booked
        Verrechnung art;
        int minutes;
    };
    const Case cases[] = {
        {2, "0:00", "Ungültiger Zeitwert!", {}, 0},
        {2, "10,00", "Sie können nicht mehr Gleitzeit ausbezahlten als vorhanden!", {}, 0},
        {3, "2:00", "Sie können nicht mehr Überstunden verrechnen als vorhanden!", {}, 0},
        {2, "1,30", nullptr, Verrechnung::GleitzeitAusbezahlen, 90},
        {3, nullptr, nullptr, Verrechnung::UeberstundenAufGleitzeit, 45},
        {4, nullptr, nullptr, Verrechnung::KeineAenderung, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TDlgArbeitszeitBuchen dlg(QStringLiteral("1 - Admin"), 550, 45);
        EXPECT_EQ(dlg.EditGleitZeit->text(), QStringLiteral("9:10"));
        // No amount can be typed until a kind of booking is chosen, and item 4, which changes
        // nothing, locks the edit again.
        EXPECT_TRUE(dlg.EditBetrag->isReadOnly());
        dlg.RadioVerrechnung[c.item]->click();
        EXPECT_EQ(dlg.EditBetrag->isReadOnly(), c.item == 4);
        if (c.item == 3) {
            EXPECT_EQ(dlg.EditBetrag->text(), QStringLiteral("0:45"));
            EXPECT_EQ(dlg.GroupBoxBetrag->title(), QStringLiteral(" verrechnen "));
        }
        if (c.typed) {
            dlg.EditBetrag->clear();
            // The x at the end must be swallowed by the edit; the check below compares the whole
            // text for the amounts with a comma.
            vx::test::type(dlg.EditBetrag, QString::fromUtf8(c.typed) + QStringLiteral("x"));
        }
        if (c.typed && QByteArray(c.typed).contains(',')) {
            EXPECT_EQ(dlg.EditBetrag->text(), QString::fromUtf8(c.typed).replace(u',', u':'));
        }
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        dlg.ButtonBuchen->click();
        dialogs.verifyAllUsed();
        // A refused amount leaves the result at None, so the dialog stays open for a correction
        // instead of ending with a wrong booking.
        EXPECT_EQ(dlg.modalResult(), c.error ? DialogResult::None : DialogResult::Ok);
        if (!c.error) {
            EXPECT_EQ(dlg.choice().art, c.art);
            EXPECT_EQ(dlg.choice().minutes, c.minutes);
        }
    }
}

// The calculation reaches the booking dialog through a function the window puts into the module.
// It must be gone after closing, as must the one for choosing a kind, or the module would call
// into a window that no longer exists.
TEST_F(ArbeitszeitenForm, ABookingFromTheWindowAsksTheBookingDialog) {
    seed(April2024());
    bool asked = false;
    windows.onModal("TDlgArbeitszeitBuchen", [&](ui::Form& f) {
        asked = true;
        auto& dlg = static_cast<TDlgArbeitszeitBuchen&>(f);
        EXPECT_TRUE(dlg.LabelMitarbeiter->text().startsWith(QStringLiteral("1 - ")));
        return DialogResult::Cancel;
    });
    open([&](TFormArbeitszeiten& f) {
        f.table()->last();
        az->AbrMonat = 4;
        az->AbrJahr = 2024;
        az->CalcAbrechnung(true, false, QDate(2024, 3, 31), april(30));
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(az->AbrechnungGebucht);
    EXPECT_FALSE(az->buchenDialog);
    EXPECT_FALSE(az->meldeArtWaehlen);
}

// A month may be settled when the last settlement (kind 9) lies in the month before, also across
// the turn of the year, or when an opening (kind 1) comes before it. The message is empty when the
// month is allowed.
TEST_F(ArbeitszeitenForm, AMonthIsSettledAfterTheOneBeforeOrAnOpeningOnly) {
    const QString gap = QStringLiteral(
        "Die letzte Abrechnung liegt mehr als einen Monat zurück!\rSie müssen die Monate der "
        "Reihe nach lückenlos abrechnen oder einen neuen Eröffnungssatz einfügen!");
    struct Case {
        const char* what;
        QDate last;
        const char* kind;
        int monat, jahr;
        QString message;
    };
    const Case cases[] = {
        {"January after December", QDate(2023, 12, 31), "9", 1, 2024, {}},
        {"March after January", QDate(2024, 1, 31), "9", 3, 2024, gap},
        {"January after November", QDate(2023, 11, 30), "9", 1, 2024, gap},
        {"any month after an opening", QDate(2024, 1, 1), "1", 6, 2024, {}},
        {"April again", QDate(2024, 4, 30), "9", 4, 2024,
         QStringLiteral("Sie haben 4/2024 bereits eine Abrechnung gemacht!")},
        {"April again, settled early", QDate(2024, 4, 12), "9", 4, 2024,
         QStringLiteral("Sie haben 4/2024 bereits eine Abrechnung gemacht!")},
        {"nothing before", QDate(2024, 5, 1), "1", 4, 2024,
         QStringLiteral("Kein Eröffnungssatz gefunden!")},
    };
    int benutzer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettleInput in = ModelSet();
        // A fresh employee number for each case keeps its records apart from those seeded before,
        // since the table is not emptied between the cases.
        ++benutzer;
        // A later working day and a general day on the month's end do not hide the record.
        in.records = {
            rec(c.last, c.kind, 0, 0), rec(c.last.addDays(40), "4", hms(8, 0), hms(9, 0)),
            rec(QDate(c.jahr, c.monat, 1).addMonths(1).addDays(-1), "4", hms(8, 0), hms(9, 0))};
        for (WorkRecord& r : in.records)
            r.benutzerId = benutzer;
        seedRecords(in);
        EXPECT_EQ(AbrechnungsMonatPruefen(az->TArbeitszeiten, benutzer, c.monat, c.jahr),
                  c.message);
    }
}

// The checks stop at the first fault, so one click gives one message, and the focus goes to the
// edit at fault. The dialog stays open with result None until all of them pass.
TEST_F(ArbeitszeitenForm, TheSettlementDialogChecksMonthYearAndDateInTurn) {
    const QDate tomorrow = core::Clock::today().addDays(1);
    struct Case {
        const char *monat, *jahr;
        QString datum;
        const char* error;  // nullptr: OK
        const char* focus;
    };
    const Case cases[] = {
        {"x", "2024", "30.04.2024", "Ungültiger Monat!", "EditMonat"},
        {"4", "y", "30.04.2024", "Ungültiges Jahr!", "EditJahr"},
        {"13", "2024", "30.04.2024", "Ungültiger Monat!", "EditMonat"},
        {"4", "2004", "30.04.2004", "Das Jahr liegt zu weit in der Vergangenheit!", "EditJahr"},
        {"", "", {}, "Das Datum liegt in der Zukunft!", "EditDatum"},
        {"12", "2005", "31.12.2004", "Das Datum liegt zu weit in der Vergangenheit!", "EditDatum"},
        {"4", "2024", "02.05.2024", "Das Datum liegt nicht im Abrechnungsmonat!", "EditDatum"},
        {"4", "2024", "30.04.2024", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "OK");
        TDlgArbeitszeitAbrechnung dlg;
        dlg.show();
        if (*c.monat) {
            dlg.EditMonat->setText(QString::fromLatin1(c.monat));
            dlg.EditJahr->setText(QString::fromLatin1(c.jahr));
            dlg.EditDatum->setText(c.datum);
        } else {
            dlg.EditMonat->setText(QString::number(tomorrow.month()));
            dlg.EditJahr->setText(QString::number(tomorrow.year()));
            dlg.EditDatum->setText(tomorrow.toString(u"dd.MM.yyyy"));
        }
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        dlg.ButtonWeiter->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(dlg.modalResult(), c.error ? DialogResult::None : DialogResult::Ok);
        if (c.focus) {
            EXPECT_EQ(dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.focus));
        }
    }
    // "+" and "-" move the date by a day.
    TDlgArbeitszeitAbrechnung dlg;
    dlg.EditDatum->setText(QStringLiteral("30.04.2024"));
    // The keys cross the end of the month and back: 30.04. goes to 01.05. and 02.05., back to
    // 01.05. and again to 02.05.
    vx::test::type(dlg.EditDatum, QStringLiteral("++-+"));
    EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("02.05.2024"));
}

// The monthly settlement through the window's button, the booking job and its two dialogs.
class Monatsabrechnung : public ArbeitszeitenForm {
protected:
    // Registers the booking job with ports that need neither a window nor a printer: the form
    // choice is fixed, the form counts as present, and each printed line is kept as its print code
    // and the KOMMT text, joined by a bar.
    Monatsabrechnung() {
        // The sheet's lines, each one piece of the print of the form chosen.
        ArbeitszeitJobPorts ports;
        ports.module = [this] { return az.get(); };
        ports.formularWaehlen = [] { return std::optional(FormularWahl{"ArbAbr", 8}); };
        ports.formularDa = [](const QString&) { return true; };
        ports.stueckweise = [this](const QString&, int, const auto& lines) {
            ++drucke;
            lines([this] {
                blatt << az->Druck.text("DRUCKCODE") + u'|' + az->Druck.text("KOMMT");
                return true;
            });
            return true;
        };
        EXPECT_TRUE(registerArbeitszeitJobs(batch::ActionRegistry::instance(), ports));
        // The program's runner checks the signed-in employee as its start does.
        batch::runnerHooks().employeeExists = [](int id) { return id == 1; };
        seed(April2024());
    }
    // The registry and the runner hooks are shared by the whole process, and the ports hold a
    // pointer to this fixture. They must be taken out before it is destroyed, or a later test
    // could call into it.
    ~Monatsabrechnung() override {
        removeArbeitszeitJobs(batch::ActionRegistry::instance());
        batch::runnerHooks().employeeExists = {};
    }

    // Clicks the button with April 2024 chosen; `buchen` answers the booking dialog.
    void settleApril(std::function<DialogResult(TDlgArbeitszeitBuchen&)> buchen) {
        windows.onModal("TDlgArbeitszeitAbrechnung", [](ui::Form& f) {
            auto& dlg = static_cast<TDlgArbeitszeitAbrechnung&>(f);
            dlg.EditMonat->setText(QStringLiteral("4"));
            dlg.EditJahr->setText(QStringLiteral("2024"));
            dlg.EditDatum->setText(QStringLiteral("30.04.2024"));
            dlg.ButtonWeiter->click();
            return f.modalResult();
        });
        windows.onModal("TDlgArbeitszeitBuchen", [buchen](ui::Form& f) {
            // The flag is read at the moment the booking dialog is open, in the middle of the
            // settlement. After the click it is cleared again, so a test could not see it set from
            // outside.
            laeuft = *running;
            return buchen(static_cast<TDlgArbeitszeitBuchen&>(f));
        });
        open([&](TFormArbeitszeiten& f) {
            // The pointer must be set before the click, because the booking dialog's handler reads
            // through it during the click.
            running = &az->AbrechnungLaeuft;
            f.ButtonBuchen->click();
            EXPECT_FALSE(az->AbrechnungLaeuft);
            // The record the window stands on after the click is noted here, before closing, since
            // the table's position is of no use to the test afterwards.
            current = f.table()->fieldByName("MeldeArt").asString() + u' ' +
                      f.table()->fieldByName("Datum").asDate().toString(u"dd.MM.");
            letzte = az->LetzteAbrechnung;
        });
    }

    // Picks the settlement lines by their kind, 9, which stands between blanks in the text of a
    // record.
    QStringList settlements() {
        QStringList out;
        for (const QString& r : rows())
            if (r.contains(QStringLiteral(" 9 ")))
                out << r;
        return out;
    }

    // Static, so that the handler in settleApril reaches both with nothing captured but the
    // answer. Their values outlive a test, so laeuft has to be cleared before a run that must not
    // set it.
    static inline bool* running = nullptr;
    static inline bool laeuft = false;
    int drucke = 0;
    QStringList blatt;
    QString current;
    QDate letzte;
};

// Follows one month through booking, a refused second booking and a reprint. The flag for a
// running settlement must be cleared after success and after refusal alike.
TEST_F(Monatsabrechnung, BooksTheMonthOnceAndClearsTheRunningFlagOnEveryPath) {
    settleApril([](TDlgArbeitszeitBuchen& dlg) {
        EXPECT_EQ(dlg.EditGleitZeit->text(), QStringLiteral("9:10"));
        dlg.ButtonBuchen->click();
        return dlg.modalResult();
    });
    EXPECT_TRUE(laeuft);
    EXPECT_TRUE(az->AbrechnungGebucht);
    // The settlement takes the 853 collected in the month off again, 853 - 853 = 0, and carries
    // the 550 minutes of flexitime over unchanged.
    EXPECT_EQ(settlements(),
              QStringList{QStringLiteral("Arbeitszeiten 1 30.04.2024 9  -853 550 0 24,5 0 3,5")})
        << rows().join(u'\n').toStdString();
    // The window stands on the new settlement, and its date is at once the limit for later
    // changes.
    EXPECT_EQ(current, QStringLiteral("9 30.04."));
    EXPECT_EQ(letzte, april(30));
    // The month booked is printed at once, from its carry-over to its settlement line.
    EXPECT_EQ(drucke, 1);
    ASSERT_FALSE(blatt.isEmpty());
    EXPECT_EQ(blatt.front(), u"U|");
    EXPECT_EQ(blatt.back(), u"L|Abrechnungs Datensatz");
    // The sheet printed by the booking is kept to be compared line by line with the reprint.
    const QStringList gebucht = blatt;

    // The same month again is refused before anything is asked.
    laeuft = false;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie haben 4/2024 bereits eine Abrechnung gemacht!"));
    // The handler for the booking dialog fails the test if it is reached; the month check must
    // refuse before that. The count of settlements and prints stays at one.
    settleApril([](TDlgArbeitszeitBuchen& dlg) {
        ADD_FAILURE() << "asked again";
        return dlg.modalResult();
    });
    dialogs.verifyAllUsed();
    EXPECT_FALSE(laeuft);
    EXPECT_EQ(settlements().size(), 1);
    EXPECT_EQ(drucke, 1);

    // The reprint asks to stand on a settlement, then prints the same sheet and stays on it.
    blatt.clear();
    open([&](TFormArbeitszeiten& f) {
        db::Table& t = *f.table();
        ASSERT_TRUE(onDay(t, april(29)));
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Falscher Datensatz!\rGehen Sie auf eine Abrechnung um diese "
                                      "zu drucken!"));
        f.ButtonPrint->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(drucke, 1);
        // There is just one settlement, so searching by its kind is enough to stand on it.
        ASSERT_TRUE(t.locate(QStringLiteral("MeldeArt"), {QStringLiteral("9")}));
        f.ButtonPrint->click();
        EXPECT_EQ(t.fieldByName("MeldeArt").asString(), u"9");
    });
    EXPECT_EQ(drucke, 2);
    EXPECT_EQ(blatt, gebucht);
}

// The flag seen as set proves that the run got as far as the booking dialog, so the missing
// settlement and print come from the cancel and not from an earlier stop.
TEST_F(Monatsabrechnung, ACancelledBookingWritesNoSettlement) {
    const QStringList before = rows();
    settleApril([](TDlgArbeitszeitBuchen&) { return DialogResult::Cancel; });
    EXPECT_TRUE(laeuft);
    EXPECT_FALSE(az->AbrechnungGebucht);
    EXPECT_TRUE(settlements().isEmpty());
    EXPECT_FALSE(az->AbrechnungLaeuft);
    EXPECT_EQ(drucke, 0);
}

// Each bit of the number adds one line, in rising order of the bits. The upper four bits repeat
// the texts of the lower four: 1 and 16 name the computer, 2 and 32 what it could not set, 4 and
// 64 the employee, 8 and 128 the accounts. So 2 + 8 + 16 gives three lines, the computer last.
TEST_F(ArbeitszeitenForm, TheChangeStatusShowsALineForEachOriginBitByCtrlI) {
    SettleInput in = ModelSet();
    in.records = {rec(april(4), "4", hms(8, 0), hms(12, 0))};
    seed(in);
    struct Case {
        int herkunft;
        QString lines;
    };
    const Case cases[] = {
        {0, {}},
        {1 | 4, QStringLiteral("vom Computer gesetzt\nvom Mitarbeiter gesetzt")},
        {2 | 8 | 16, QStringLiteral("vom Computer nicht setzbar\nvon Buchhaltung gesetzt\n"
                                    "vom Computer gesetzt")},
        {32 | 64 | 128, QStringLiteral("vom Computer nicht setzbar\nvom Mitarbeiter gesetzt\n"
                                       "von Buchhaltung gesetzt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.herkunft);
        {
            // The value is written through a second cursor on the table, which ends with this
            // block, before the window opens.
            auto t = vx::test::cursorOn(*dm, az->TArbeitszeiten);
            t->first();
            t->edit();
            t->fieldByName("Herkunft").setAsInteger(c.herkunft);
            t->post();
        }
        // With origin 0 the dialog opens with an empty text. The starting value differs from that,
        // so a dialog that never opened is not taken for an empty one.
        QString shown = QStringLiteral("not shown");
        windows.onModal("TDlgArbeitszeitHerkunft", [&](ui::Form& f) {
            auto& dlg = static_cast<TDlgArbeitszeitHerkunft&>(f);
            shown = dlg.Memo->toPlainText();
            EXPECT_EQ(f.helpCode(), 80900);
            dlg.ButtonOK->click();
            return f.modalResult();
        });
        open([&](TFormArbeitszeiten& f) {
            // The change came from another cursor, so the window's table reads its records again
            // before the dialog is asked for.
            f.table()->refresh();
            ASSERT_TRUE(onDay(*f.table(), april(4)));
            vx::test::pressInWindow(&f, Qt::Key_I, Qt::ControlModifier);
        });
        EXPECT_EQ(shown, c.lines);
    }
}

// With records on 2, 3 and 5 April, the 3rd finds itself and the 4th goes on to the 5th. On the
// 10th nothing later exists and the newest record is taken; on 1 March the next later one is the
// 2nd.
TEST_F(ArbeitszeitenForm, TodayGoesToTodaysRecordOrTheNextLaterOne) {
    SettleInput in = ModelSet();
    in.records = {rec(april(2), "2", 1, 0), rec(april(3), "6", 30, 1), rec(april(5), "6", 30, 1)};
    seed(in);
    struct Case {
        QDate today;
        QDate shown;
    };
    const Case cases[] = {{april(3), april(3)},
                          {april(4), april(5)},
                          {april(10), april(5)},
                          {QDate(2024, 3, 1), april(2)}};
    open([&](TFormArbeitszeiten& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.today.toString(u"dd.MM.").toStdString());
            // The fixed clock lasts for one pass of the loop, so each case has its own day, and
            // real time returns after it.
            core::FixedClock clock(c.today);
            f.table()->last();
            f.ButtonHeute->click();
            EXPECT_EQ(f.table()->fieldByName("Datum").asDate(), c.shown);
        }
    });
}

// The button opens the list in both states, but as a selection only while the record is edited.
// Browsing, the list has no take action and the code UR stays, though PK was the current line when
// the list closed.
TEST_F(ArbeitszeitenForm, TheCodeButtonListsPersonalCodesAndTakesOneOnlyWhileEditing) {
    SettleInput in = ModelSet();
    in.records = {rec(april(3), "3", 1, 1, "UR")};
    seed(in);
    add(az->TAZMeldeCode,
        {{"IDa", "PK"}, {"Bezeichnung", "Krank"}, {"Verrechnung", 2}, {"Allgemein", false}});
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        QStringList listed;
        // Starts with the wrong value for the case, so the check at the end fails if the list
        // never opened.
        bool take = !editing;
        windows.onModal("TFormAZMeldeCode", [&](ui::Form& f) {
            auto& liste = static_cast<TFormAZMeldeCode&>(f);
            db::Table& t = *liste.table();
            for (t.first(); !t.eof(); t.next())
                listed << t.fieldByName("IDa").asString();
            take = liste.takeAction()->isVisible();
            EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("PK")}));
            if (take)
                liste.ToolButtonTake->click();
            else
                f.close();
            return f.modalResult();
        });
        QString code;
        open([&](TFormArbeitszeiten& f) {
            db::Table& t = *f.table();
            ASSERT_TRUE(onDay(t, april(3)));
            if (editing)
                t.edit();
            f.ButtonMeldeCode->click();
            // The code is read before the cancel, which would bring UR back and hide the choice.
            code = t.fieldByName("MeldeCodeIDa").asString();
            if (editing)
                t.cancel();
        });
        EXPECT_EQ(take, editing);
        EXPECT_FALSE(listed.contains(QStringLiteral("FT")));
        EXPECT_TRUE(listed.contains(QStringLiteral("PK")));
        EXPECT_EQ(code, editing ? QStringLiteral("PK") : QStringLiteral("UR"));
    }
}

}  // namespace
}  // namespace vx::worktime::test
