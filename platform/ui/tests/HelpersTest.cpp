/*
 * Checks the small helpers around dialogs, folders, files, screen fonts, sounds, period choice and
 * text widgets. Dialogs are not shown to anyone: ScriptedDialogs is told which message to expect
 * and what to answer, and its transcript holds the captions that were used. Several helpers keep
 * process-wide settings, such as the screen mode, the sound sink and the period dialog, so the
 * tests that set them put them back at the end.
 */
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/FileHelpers.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/ScreenClass.h"
#include "platform/ui/SoundSignals.h"
#include "platform/ui/WindowHelpers.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace vx::ui;
using vx::test::ScriptedDialogs;
using R = DialogResult;

// A caption belongs to a button by its place in the box, not by its place in the caller's list.
// Fewer captions than buttons yields an error message and R::None, and the half-top setting is
// used up in that case too.
TEST(AskWithButtons, OwnCaptionsPerButtonAndTooFewCaptionsAreRefused) {
    ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Confirmation, "Drucken?", R::No);
    setDialogHalfTop(true);
    EXPECT_EQ(askWithButtons("Drucken?", MessageKind::Confirmation, {R::Yes, R::No},
                             {"&Drucken", "&Exportieren"}),
              R::No);
    EXPECT_FALSE(dialogHalfTop());  // one-shot
    EXPECT_EQ(dialogs.transcript().at(0).buttonTexts, (QStringList{"&Drucken", "&Exportieren"}));

    // the captions follow the box's order of buttons
    dialogs.expect(MessageKind::Warning, "Weiter?", R::Cancel);
    // The caller names Cancel first, but the box puts Yes first, so "&Ja, weiter" lands on Yes. An
    // empty caption counts as given and satisfies the number check.
    askWithButtons("Weiter?", MessageKind::Warning, {R::Cancel, R::Yes}, {"&Ja, weiter", ""});
    EXPECT_EQ(dialogs.transcript().at(1).buttons, (QList<R>{R::Yes, R::Cancel}));
    EXPECT_EQ(dialogs.transcript().at(1).buttonTexts, (QStringList{"&Ja, weiter", ""}));

    dialogs.expect(MessageKind::Error, "Zu wenige Texte für Buttons vergeben!");
    setDialogHalfTop(true);
    EXPECT_EQ(askWithButtons("x", MessageKind::Warning, {R::Yes, R::No, R::Cancel}, {"a", "b"}),
              R::None);
    EXPECT_FALSE(dialogHalfTop());
}

// The question asks whether to reconsider, so Yes means stop and returns false, while No returns
// true.
TEST(FrageNochmal, OnlyNoGoesOn) {
    for (const auto& [answer, goOn] :
         std::vector<std::pair<R, bool>>{{R::No, true}, {R::Yes, false}}) {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", answer);
        EXPECT_EQ(frageNochmal(), goOn);
        EXPECT_EQ(dialogs.transcript().at(0).buttonTexts, (QStringList{"&Doch", ""}));
    }
}

TEST(EnsureDirectory, CreatesMissingLevelsAndReportsFailures) {
    vx::test::TempProgramFolder folder;
    // An empty path counts as success: there is nothing to create.
    EXPECT_TRUE(ensureDirectory(""));
    const QString deep = folder.filePath("a/b/c");
    EXPECT_TRUE(ensureDirectory(deep, "die Ablage"));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(ensureDirectory(deep, "die Ablage"));

    // A plain file in the middle of the path makes creating the folder fail. The second argument
    // names the purpose for the message; without it the caller gets just false.
    const QString file = folder.writeFile("blocker", "x");
    const QString blocked = file + "/sub";
    EXPECT_FALSE(ensureDirectory(blocked));  // no purpose: no message
    ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   "Das Verzeichnis für die Ablage existiert nich und konnte nicht angelegt "
                   "werden!\n" +
                       blocked);
    EXPECT_FALSE(ensureDirectory(blocked, "die Ablage"));
}

TEST(FilesAreEqual, SizeAndBytesDecide) {
    vx::test::TempProgramFolder folder;
    const QByteArray big(200000, 'x');
    QByteArray changed = big;
    // The sizes stay equal and the difference lies at byte 150000 of 200000, so a comparison that
    // stops after a first block would miss it.
    changed[150000] = 'y';
    const QString a = folder.writeFile("a", big);
    const QString b = folder.writeFile("b", big);
    const QString c = folder.writeFile("c", changed);
    // The shorter file is a true prefix of the first, so the size has to decide.
    const QString d = folder.writeFile("d", big.left(100));
    EXPECT_TRUE(filesAreEqual(a, b));
    EXPECT_FALSE(filesAreEqual(a, c));
    EXPECT_FALSE(filesAreEqual(a, d));
    EXPECT_FALSE(filesAreEqual(a, folder.filePath("missing")));
}

TEST(ScreenClass, ModeAndColumnFitting) {
    EXPECT_EQ(screenDpiMode(96), 0);
    EXPECT_EQ(screenDpiMode(120), 1);
    EXPECT_EQ(screenDpiMode(144), 0);
    const QList<int> widths{100, 50, 50};
    // at 96 dpi nothing changes at all
    EXPECT_EQ(fitGridColumnWidths(widths, 1000, 1, false, 0), widths);
    // Mode 1 with -1 scales by 1.2. Column 7 does not exist in a list of three and is treated the
    // same way; a valid column number instead takes up the rest of the width.
    EXPECT_EQ(fitGridColumnWidths(widths, 1000, -1, false, 1), (QList<int>{120, 60, 60}));
    EXPECT_EQ(fitGridColumnWidths(widths, 1000, 7, false, 1), (QList<int>{120, 60, 60}));
    // available 1000 - 3 - 25 = 972; 100/200*972 = 486, 50/200*972 = 243; rest 972-486-243-2
    EXPECT_EQ(fitGridColumnWidths(widths, 1000, 1, false, 1), (QList<int>{486, 241, 243}));
    // with the indicator 10 less: 962 -> 481, 240.5 rounds to even 240
    EXPECT_EQ(fitGridColumnWidths(widths, 1000, 2, true, 1), (QList<int>{481, 240, 239}));
    // already wide enough
    EXPECT_EQ(fitGridColumnWidths(widths, 220, 1, false, 1), widths);
    setScreenDpi(1);
    EXPECT_EQ(screenDpiDigit(), "1");
    setScreenDpi(0);
    EXPECT_EQ(screenDpiDigit(), "0");
}

namespace {
// Collects the paths handed to the sound sink. The list outlives a single test, so a test clears
// it before use.
QStringList& played() {
    static QStringList list;
    return list;
}
}  // namespace

// signalFile() names a path whether or not the file exists; signalAbspielen() is what reports a
// missing one. A number with two digits, such as 12, puts a blank in the name instead of digits.
TEST(SoundSignals, FilesComeFromTheProgramFolderOnly) {
    vx::test::TempProgramFolder folder;
    played().clear();
    setSoundSink([](const QString& path) { played() << path; });
    EXPECT_EQ(signalFile(3), folder.filePath("Velmarix3.wav"));
    EXPECT_EQ(signalFile(12), folder.filePath("Velmarix .wav"));
    folder.writeFile("Velmarix3.wav", "RIFF");
    EXPECT_TRUE(signalAbspielen(3));
    EXPECT_TRUE(soundPlaying());
    EXPECT_EQ(played(), QStringList{folder.filePath("Velmarix3.wav")});
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error,
                       "Sounddatei " + folder.filePath("Velmarix4.wav") + " nicht gefunden!");
        EXPECT_FALSE(signalAbspielen(4));
    }
    // The failed call for signal 4 still ended signal 3, which was playing until then.
    EXPECT_FALSE(soundPlaying());  // the old one was stopped first
    signalStoppen();
    setSoundSink(nullptr);
}

// A file in the Sounds folder wins over one of the same name in the program folder. Without a
// regular file there, the program folder's path is returned, even if nothing exists at that place,
// as for signal 6.
TEST(SoundSignals, TheWorkstationsOwnSignalComesFirst) {
    vx::test::TempProgramFolder folder;
    folder.writeFile("Velmarix2.wav", "RIFF");
    folder.writeFile("Velmarix5.wav", "RIFF");
    folder.writeFile("Sounds/Velmarix5.wav", "RIFF");
    EXPECT_EQ(signalFile(2), folder.filePath("Velmarix2.wav"));
    EXPECT_EQ(signalFile(5), folder.filePath("Sounds/Velmarix5.wav"));
    // A folder of that name is no sound file.
    QDir().mkpath(folder.filePath("Sounds/Velmarix6.wav"));
    EXPECT_EQ(signalFile(6), folder.filePath("Velmarix6.wav"));
}

TEST(PeriodChoice, ModesCaptionsAndResults) {
    QList<PeriodRequest> asked;
    std::optional<Period> answer = Period{2024, 3, 5, {}, {}};
    setPeriodDialog([&](const PeriodRequest& r) {
        asked << r;
        return answer;
    });
    EXPECT_EQ(jahrMonatWaehlen("Umsatz"), 2024);
    int y = 0, from = 0, to = 0;
    EXPECT_TRUE(ustMonatWaehlen(" UStVA", y, from, to));
    EXPECT_EQ(std::tuple(y, from, to), std::tuple(2024, 3, 5));
    EXPECT_EQ(wirtschaftsjahrWaehlen("Bilanz", 7), 2024);
    EXPECT_EQ(wirtschaftsjahrWaehlen("Bilanz", 1), 2024);
    // Without a starting month there is nothing to ask: the result is 0 and no request is made,
    // which is why five calls leave four entries in asked.
    EXPECT_EQ(wirtschaftsjahrWaehlen("Bilanz", std::nullopt), 0);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].mode, 4);
    // A blank is put before the caption unless it already begins with one, as " UStVA" does.
    EXPECT_EQ(asked[0].caption, " Umsatz");
    EXPECT_EQ(asked[1].mode, 9);
    EXPECT_EQ(asked[1].caption, " UStVA");
    // A year starting in July replaces the caption with its first day; one starting in January
    // keeps the caller's caption.
    EXPECT_EQ(asked[2].caption, " Wirtschaftsjahr ab 01.07.");
    EXPECT_EQ(asked[3].caption, " Bilanz");
    answer.reset();
    EXPECT_EQ(jahrMonatWaehlen("Umsatz"), 0);
    EXPECT_FALSE(ustMonatWaehlen("x", y, from, to));
    // Removes the callback, whose references end with this test. With no dialog set, the result is
    // the same 0 as after a cancel.
    setPeriodDialog({});
    EXPECT_EQ(jahrMonatWaehlen("Umsatz"), 0);
}

TEST(Typing, UmlautsReachTheEdit) {
    QLineEdit edit;
    vx::test::type(&edit, "Müller-Lüdenscheidt Straße ÄÖÜ");
    EXPECT_EQ(edit.text(), "Müller-Lüdenscheidt Straße ÄÖÜ");
}

TEST(MemoCaret, LineAndColumnOfTheCaret) {
    QPlainTextEdit memo("eins\nzwei drei\n\nvier");
    const std::vector<std::tuple<int, int, int>> cases = {{0, 0, 0},  {3, 0, 3},  {5, 1, 0},
                                                          {10, 1, 5}, {15, 2, 0}, {17, 3, 1}};
    for (const auto& [pos, line, column] : cases) {
        QTextCursor c = memo.textCursor();
        c.setPosition(pos);
        memo.setTextCursor(c);
        EXPECT_EQ(memoCaretLine(&memo), line) << pos;
        EXPECT_EQ(memoCaretColumn(&memo), column) << pos;
    }
}
