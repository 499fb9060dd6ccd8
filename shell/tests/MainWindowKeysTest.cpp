/*
 * Feeds single key presses to MainWindowKeys and checks what each one set off. A press goes
 * through press() into handle(), which acts on the task panel or on one of the window's hooks; the
 * panel and the hooks each write to a list of their own, and the return value tells whether the
 * key was used up. The handler keeps its count of consecutive "t" presses from one call to the
 * next, so the order of presses within a test matters. The panel's state and the search text
 * decide what F3 and Backspace do.
 */
#include "shell/MainWindowKeys.h"

#include <gtest/gtest.h>
#include <QStringList>

using vx::shell::MainWindowKeys;
using vx::shell::TaskPanelKeys;
using Button = TaskPanelKeys::Button;

namespace {

// A task panel that writes down what the keys did to it.
class FakePanel : public TaskPanelKeys {
public:
    void click(Button b) override { log << QStringLiteral("click %1").arg(int(b)); }
    int tage() const override { return tage_; }
    // Keeps the same limits that tageMinimum() and tageMaximum() report: 0 is stored as 1, and 361
    // as 360.
    void setTage(int t) override { tage_ = qBound(1, t, 360); }
    int tageMinimum() const override { return 1; }
    int tageMaximum() const override { return 360; }
    bool gruppeOffen() const override { return gruppe; }
    void eigeneAufgaben() override { log << QStringLiteral("eigene"); }
    void neuerEintrag() override { log << QStringLiteral("neu"); }

    QStringList log;
    // Tests also set this directly. Starting away from 1 makes the first "t" of a run visible as a
    // change.
    int tage_ = 5;
    bool gruppe = false;
};

// An aggregate, so a test can write {Qt::Key_F2} alone; the parts left out mean no modifier and no
// typed character.
struct Key {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QChar typed = {};
};

// Qt's key code for a letter is its upper case character, so 't' gives the code of 'T' while the
// typed character stays 't'.
Key ch(char c) {
    return {c == '+'   ? int(Qt::Key_Plus)
            : c == '-' ? int(Qt::Key_Minus)
                       : int(QChar(c).toUpper().unicode()),
            Qt::NoModifier, QChar(c)};
}

class MainWindowKeysTest : public ::testing::Test {
protected:
    MainWindowKeysTest() : keys(hooks()) { keys.setTaskPanel(&panel); }
    // The hooks hold the fixture by pointer, so a handler built from them must not outlive it.
    // suchTextLeer looks at suchText when it is called, which lets a test set the text after the
    // handler exists.
    vx::shell::MainWindowKeyHooks hooks() {
        vx::shell::MainWindowKeyHooks h;
        h.quickSearch = [this] { log << QStringLiteral("suche"); };
        h.suchTextLeer = [this] { return suchText.isEmpty(); };
        h.naechsterTreffer = [this] { log << QStringLiteral("weiter"); };
        h.mandantWaehlen = [this] { log << QStringLiteral("mandant"); };
        return h;
    }
    bool press(const Key& k) { return keys.handle(k.key, k.mods, k.typed); }

    FakePanel panel;
    QStringList log;
    QString suchText;
    // Declared last, so it is destroyed before the panel it points to.
    MainWindowKeys keys;
};

// The cases share one handler with no open group and an empty search text. That is why F3 makes a
// new entry here and Backspace does nothing.
TEST_F(MainWindowKeysTest, EachKeyOfTheTableReachesItsButton) {
    struct Case {
        Key key;
        QString panelDid;  // empty: nothing
        QString windowDid;
        bool usedUp;
    };
    const QString erledigt = QStringLiteral("click %1").arg(int(Button::Erledigt));
    const std::vector<Case> cases = {
        {{Qt::Key_B, Qt::ControlModifier}, erledigt, {}, true},
        {{Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier}, erledigt, {}, true},
        {{Qt::Key_F11, Qt::ControlModifier},
         QStringLiteral("click %1").arg(int(Button::Heute)),
         {},
         true},
        {{Qt::Key_M, Qt::ControlModifier}, {}, QStringLiteral("mandant"), true},
        {{Qt::Key_X, Qt::ControlModifier}, {}, {}, false},
        {{Qt::Key_B, Qt::AltModifier}, {}, {}, false},
        {{Qt::Key_B, Qt::ControlModifier | Qt::AltModifier}, {}, {}, false},
        {{Qt::Key_F2}, QStringLiteral("click %1").arg(int(Button::Neu)), {}, true},
        {{Qt::Key_F2, Qt::ShiftModifier},
         QStringLiteral("click %1").arg(int(Button::Neu)),
         {},
         true},
        {{Qt::Key_F8}, QStringLiteral("click %1").arg(int(Button::Aendern)), {}, true},
        {{Qt::Key_F7}, QStringLiteral("click %1").arg(int(Button::Loeschen)), {}, true},
        {{Qt::Key_F11}, QStringLiteral("click %1").arg(int(Button::Aufschieben)), {}, true},
        {{Qt::Key_F5}, {}, QStringLiteral("suche"), true},
        {{Qt::Key_Escape, Qt::NoModifier, QChar(0x1b)}, {}, QStringLiteral("suche"), true},
        {ch('m'), QStringLiteral("click %1").arg(int(Button::Monat)), {}, true},
        {ch('w'), QStringLiteral("click %1").arg(int(Button::Woche)), {}, true},
        {{Qt::Key_M, Qt::ShiftModifier, QChar(u'M')}, {}, {}, false},
        {{Qt::Key_F3}, QStringLiteral("neu"), {}, true},
        // Backspace leaves nothing but an open group.
        {{Qt::Key_Backspace}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.key);
        panel.log.clear();
        log.clear();
        EXPECT_EQ(press(c.key), c.usedUp);
        // No action is compared with an empty list. A list holding one empty string has size 1 and
        // would not equal an empty log.
        EXPECT_EQ(panel.log, c.panelDid.isEmpty() ? QStringList() : QStringList{c.panelDid});
        EXPECT_EQ(log, c.windowDid.isEmpty() ? QStringList() : QStringList{c.windowDid});
    }
}

// The first "t" of a run sets 1 and each further one adds 1. "+" and "-" move the value by one and
// end the run: in "tt+t" the days go 1, 2, 3 and then back to 1.
TEST_F(MainWindowKeysTest, ARunOfTCountsThePostponeDaysFromOne) {
    struct Case {
        const char* typed;
        std::vector<int> tage;  // after each character
    };
    const std::vector<Case> cases = {
        {"ttt", {1, 2, 3}}, {"tt+t", {1, 2, 3, 1}}, {"tt-t", {1, 2, 1, 1}},
        {"t-", {1, 1}},  // not below the minimum
        {"m", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each string gets its own handler, so a run left open by the previous string cannot go
        // on. The panel is shared, so its days are put back to 5.
        MainWindowKeys fresh(hooks());
        fresh.setTaskPanel(&panel);
        panel.tage_ = 5;
        std::vector<int> seen;
        for (const char* p = c.typed; *p; ++p) {
            const Key k = ch(*p);
            // "t", "+" and "-" reach the control as well; "m" does not.
            EXPECT_EQ(fresh.handle(k.key, k.mods, k.typed), *p == 'm');
            seen.push_back(panel.tage_);
        }
        EXPECT_EQ(seen, c.tage);
    }
    panel.tage_ = 360;
    press(ch('+'));
    EXPECT_EQ(panel.tage_, 360);
}

// Without the reset by Esc the third "t" would go on to 3 instead of starting again at 1.
TEST_F(MainWindowKeysTest, EscEndsTheRunOfT) {
    press(ch('t'));
    press(ch('t'));
    EXPECT_EQ(panel.tage_, 2);
    press({Qt::Key_Escape, Qt::NoModifier, QChar(0x1b)});
    EXPECT_EQ(keys.TageFolge(), 0);
    press(ch('t'));
    EXPECT_EQ(panel.tage_, 1);
}

TEST_F(MainWindowKeysTest, F3FindsTheNextMatchOnceThereIsASearchText) {
    suchText = QStringLiteral("Angebot");
    EXPECT_TRUE(press({Qt::Key_F3}));
    EXPECT_EQ(log, QStringList{QStringLiteral("weiter")});
    EXPECT_TRUE(panel.log.isEmpty());
}

TEST_F(MainWindowKeysTest, BackspaceInAnOpenGroupGoesBackToTheOwnTasks) {
    panel.gruppe = true;
    EXPECT_TRUE(press({Qt::Key_Backspace}));
    EXPECT_EQ(panel.log, QStringList{QStringLiteral("eigene")});
    // With Ctrl held it is no key of the table.
    panel.log.clear();
    // The panel's group is still open, since eigeneAufgaben() writes to the log and leaves gruppe
    // alone. So it is the Ctrl key that makes the difference.
    EXPECT_FALSE(press({Qt::Key_Backspace, Qt::ControlModifier}));
    EXPECT_TRUE(panel.log.isEmpty());
}

TEST_F(MainWindowKeysTest, WithoutATaskPanelOnlyTheWindowsOwnKeysAct) {
    // From here on the handler has no panel to ask, so the presses below must get by without one.
    keys.setTaskPanel(nullptr);
    for (const Key& k : {Key{Qt::Key_B, Qt::ControlModifier}, Key{Qt::Key_F2}, ch('t'), ch('+'),
                         Key{Qt::Key_F3}, Key{Qt::Key_Backspace}})
        press(k);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(press({Qt::Key_F5}));
    EXPECT_TRUE(press({Qt::Key_M, Qt::ControlModifier}));
    EXPECT_EQ(log, QStringList({QStringLiteral("suche"), QStringLiteral("mandant")}));
}

}  // namespace
