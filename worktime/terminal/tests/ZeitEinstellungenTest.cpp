// The terminal's settings dialog over its file: typing, leaving, saving and the day values.
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"
#include "worktime/terminal/ZeitEinstellungen.h"
#include "worktime/terminal/forms/TDlgEinstellungenZeit.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::worktime {
namespace {

using ui::MessageKind;

// Needs no client or database: the dialog works on its settings file, which lies in a temporary
// program folder made anew for each test.
class ZeitEinstellungenTest : public ::testing::Test {
protected:
    // Finds an edit by its object name, which is also its key in the file. A wrong name is
    // reported here with its text.
    QLineEdit* edit(TDlgEinstellungenZeit& d, const char* name) {
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    // Each character as the keyboard sends it to the focused edit.
    static void tippe(QLineEdit* e, const QString& text) {
        // Characters are sent singly because the dialog converts or drops them as they arrive;
        // setText() would skip that step.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, e, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    // Loads the file afresh, so the result is what was really written. "-" stands for a missing
    // key and keeps it apart from an empty value.
    QString wert(const char* key) {
        core::IniFile ini;
        ini.load(ZeitEinstellungenDatei());
        return ini.value(QStringLiteral("Velmarix"), QString::fromLatin1(key)).value_or(u"-"_qs);
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedDialogs dialogs;
};

TEST_F(ZeitEinstellungenTest, TypingAndLeavingATimeEdit) {
    TDlgEinstellungenZeit d;
    d.show();
    struct Fall {
        const char* getippt;
        const char* waehrend;
        const char* danach;
        bool fehler;
    };
    // Comma, point and semicolon become a colon while typing, and a letter is dropped: "12;0a0"
    // gives "12:00". Leaving pads the minutes, so "7.5" becomes 7:05 and not 7:50. 24:00 is still
    // accepted here; 24:01 and "::" bring the message and empty the edit.
    const Fall faelle[] = {
        {"7,30", "7:30", "7:30", false},     {"7.5", "7:5", "7:05", false},
        {"12;0a0", "12:00", "12:00", false}, {"24:00", "24:00", "24:00", false},
        {"24:01", "24:01", "", true},        {"::", "::", "", true},
    };
    QLineEdit* e = edit(d, "EditV11");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        e->clear();
        tippe(e, QString::fromLatin1(f.getippt));
        EXPECT_EQ(e->text(), QString::fromLatin1(f.waehrend));
        if (f.fehler)
            dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert!"));
        d.TimeEditExit(e);
        EXPECT_EQ(e->text(), QString::fromLatin1(f.danach));
        dialogs.verifyAllUsed();
    }
}

// Saving is stricter than leaving an edit: 24:00 passes TimeEditExit but is refused here. A
// refused save keeps the dialog open, with no result, and writes no file at all, not even the
// valid 7:00.
TEST_F(ZeitEinstellungenTest, OkRefusesTheEndOfTheDayAndWritesUnderTheControlNames) {
    TDlgEinstellungenZeit d;
    d.show();
    edit(d, "EditV11")->setText(QStringLiteral("7:00"));
    edit(d, "EditB11")->setText(QStringLiteral("24:00"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert (00:00 bis 23:59]!"));
    d.ButtonOK->click();
    EXPECT_EQ(d.modalResult(), ui::DialogResult::None);
    EXPECT_FALSE(QFile::exists(ZeitEinstellungenDatei()));
    // Typed and saved with F2 without leaving the edit.
    edit(d, "EditB11")->setText(QStringLiteral("25:00"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert (00:00 bis 23:59]!"));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_FALSE(QFile::exists(ZeitEinstellungenDatei()));

    edit(d, "EditB11")->setText(QStringLiteral("8:15"));
    edit(d, "EditExit2")->setText(QStringLiteral("17:00"));
    d.findChild<QCheckBox*>(QStringLiteral("ShutDown2"))->setChecked(true);
    edit(d, "DPDFax")->setText(QStringLiteral("+49 (30) 1234-5 Zentrale"));
    edit(d, "DPDZeit")->setText(QStringLiteral("15:30"));
    // F2 with Shift must not save, although all values are valid by now; the plain key right after
    // it does.
    QTest::keyClick(&d, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_FALSE(QFile::exists(ZeitEinstellungenDatei()));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(d.modalResult(), ui::DialogResult::Ok);
    // Times are stored as minutes since midnight: 7:00 is 7 * 60 = 420, 8:15 is 8 * 60 + 15 = 495
    // and 17:00 is 1020. An empty edit is stored as -1, since 0 would be midnight.
    EXPECT_EQ(wert("EditV11"), QStringLiteral("420"));
    EXPECT_EQ(wert("EditB11"), QStringLiteral("495"));
    EXPECT_EQ(wert("EditV12"), QStringLiteral("-1"));
    EXPECT_EQ(wert("EditExit2"), QStringLiteral("1020"));
    EXPECT_EQ(wert("ShutDown2"), QStringLiteral("1"));
    EXPECT_EQ(wert("ShutDown1"), QStringLiteral("0"));
    EXPECT_EQ(wert("DPDFax"), QStringLiteral("+49 (30) 1234-5 Zentrale"));

    // A second dialog reads the file back: 495 must appear as 8:15 again and -1 as an empty edit.
    TDlgEinstellungenZeit wieder;
    wieder.show();
    EXPECT_EQ(edit(wieder, "EditB11")->text(), QStringLiteral("8:15"));
    EXPECT_EQ(edit(wieder, "EditV12")->text(), QString());
    EXPECT_TRUE(wieder.findChild<QCheckBox*>(QStringLiteral("ShutDown2"))->isChecked());
    EXPECT_EQ(edit(wieder, "DPDFax")->text(), QStringLiteral("+49 (30) 1234-5 Zentrale"));
    // Without the parcel service the fax row is hidden; its values stay in the file.
    EXPECT_FALSE(wieder.DPDFax->isVisible());
    EXPECT_FALSE(wieder.LabelDPD->isVisible());
}

TEST_F(ZeitEinstellungenTest, TheDayValuesFollowTheWeekdayClass) {
    // No file: no windows, no exit, no fax.
    {
        TDlgEinstellungenZeit d;
        d.show();
        for (QLineEdit* e : d.TimeEdits)
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        // LoadToday takes the day from the program's clock, so the fixed clock must exist before
        // the call.
        core::FixedClock clock(QDate(2024, 4, 3));
        d.LoadToday();
        EXPECT_EQ(d.LetzterTag, QDate(2024, 4, 3));
        EXPECT_EQ(d.Heute.AnzeigeVon[0], -1);
        EXPECT_EQ(d.Heute.ExitMinuten, -1);
        EXPECT_EQ(d.Heute.DPDMinuten, -1);
    }
    // The values tell which class was read: class c gets a first window starting at c * 60 and the
    // exit minute 1000 + c, so Saturday gives 180 and 1003. The fax keys have no class and hold
    // for each day.
    QByteArray file = "[Velmarix]\nDPDZeit=900\nDPDFax=030 1234\n";
    for (int c = 1; c <= 4; ++c)
        file += "EditV" + QByteArray::number(c) + "1=" + QByteArray::number(c * 60) + "\nEditExit" +
                QByteArray::number(c) + "=" + QByteArray::number(1000 + c) + "\n";
    file += "ShutDown3=1\n";
    folder.writeFile(QStringLiteral("Zeiterfassung.ini"), file);
    struct Fall {
        QDate tag;
        int klasse;
    };
    // Wednesday, Friday, Saturday, Sunday, and 01.05.2024, a holiday on a Wednesday.
    const Fall faelle[] = {{QDate(2024, 4, 3), 1},
                           {QDate(2024, 4, 5), 2},
                           {QDate(2024, 4, 6), 3},
                           {QDate(2024, 4, 7), 4},
                           {QDate(2024, 5, 1), 1}};
    // One dialog serves all the days, so each load must replace the values of the day before: the
    // shutdown set on Saturday has to be off again on Sunday.
    TDlgEinstellungenZeit d;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag.toString().toStdString());
        EXPECT_EQ(ZeitKlasse(f.tag), f.klasse);
        core::FixedClock clock(f.tag);
        d.LoadToday();
        EXPECT_EQ(d.Heute.AnzeigeVon[0], f.klasse * 60);
        // The file has no window ends, and a missing key reads as -1 just like a missing file.
        EXPECT_EQ(d.Heute.AnzeigeBis[0], -1);
        EXPECT_EQ(d.Heute.ExitMinuten, 1000 + f.klasse);
        EXPECT_EQ(d.Heute.ShutDownHeute, f.klasse == 3);
        EXPECT_EQ(d.Heute.DPDMinuten, 900);
        EXPECT_EQ(d.Heute.DPDFaxNummer, QStringLiteral("030 1234"));
    }
    // An empty fax number makes no fax due on any day.
    folder.writeFile(QStringLiteral("Zeiterfassung.ini"), "[Velmarix]\nDPDZeit=900\nDPDFax=\n");
    for (char c : {'1', '4'}) {
        // The class is passed as a digit character. Heute still holds 900 from the loop above, so
        // -1 shows that the empty number resets the time.
        d.IniAccess(c);
        EXPECT_EQ(d.Heute.DPDMinuten, -1);
    }
}

}  // namespace
}  // namespace vx::worktime
