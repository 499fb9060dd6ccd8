#include "platform/ui/DataSetKeys.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::ui;
using vx::test::ScriptedDialogs;

namespace {

// Records what the handler did to the table.
class FakeTable final : public KeyDataSet {
public:
    bool editing = false;
    bool filtered = false;
    bool empty = false;
    QStringList calls;

    bool isEditing() const override { return editing; }
    bool isFiltered() const override { return filtered; }
    bool isEmpty() const override { return empty; }
    void first() override { calls << "first"; }
    void last() override { calls << "last"; }
    void prior() override { calls << "prior"; }
    void next() override { calls << "next"; }
    void insert() override { calls << "insert"; }
    void edit() override {
        calls << "edit";
        editing = true;
    }
    void post() override {
        calls << "post";
        editing = false;
    }
    void remove() override { calls << "delete"; }
    bool copyRecordAsNew() override {
        calls << "copy";
        return true;
    }
};

struct QuickEditGuard {
    ~QuickEditGuard() { setQuickEditDataSet(nullptr); }
};

constexpr auto None = Qt::NoModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

struct KeyCase {
    int key;
    Qt::KeyboardModifiers mods;
    int options;
    bool editing;
    bool consumed;
    QString calls;  // comma-separated
};

}  // namespace

TEST(HandleDataSetKey, KeysOptionsAndStates) {
    const std::vector<KeyCase> cases = {
        // read-only list (64): the changing keys do nothing, Alt navigation works
        {Qt::Key_F2, None, 64, false, false, ""},
        {Qt::Key_F4, None, 64, false, false, ""},
        {Qt::Key_F7, None, 64, false, false, ""},
        {Qt::Key_F8, None, 64, false, false, ""},
        {Qt::Key_End, Alt, 64, false, true, "last"},
        {Qt::Key_Home, Alt, 64, false, true, "first"},
        {Qt::Key_PageUp, Alt, 64, false, true, "prior"},
        {Qt::Key_PageDown, Alt, 64, false, true, "next"},
        {Qt::Key_PageDown, Alt, 64, true, false, ""},
        {Qt::Key_PageDown, Alt, 1, false, false, ""},
        // default options
        {Qt::Key_F2, None, DefaultKeyOptions, false, true, "insert"},
        {Qt::Key_F2, None, DefaultKeyOptions, true, true, "post"},
        {Qt::Key_F8, None, DefaultKeyOptions, false, true, "edit"},
        {Qt::Key_F8, None, DefaultKeyOptions, true, false, ""},
        {Qt::Key_F4, None, DefaultKeyOptions, false, true, "copy"},
        {Qt::Key_F3, None, DefaultKeyOptions, false, false, ""},
        {Qt::Key_F3, None, KeyOptionSearch, false, true, ""},
        {Qt::Key_F3, None, KeyOptionSearch, true, false, ""},
        // Page keys without Alt need option 32
        {Qt::Key_PageDown, None, DefaultKeyOptions, false, false, ""},
        {Qt::Key_PageDown, None, KeyOptionNavigate, false, true, "next"},
        {Qt::Key_PageUp, None, KeyOptionNavigate, true, false, ""},
        // Ctrl
        {Qt::Key_Home, Ctrl, KeyOptionNavigate, false, true, "first"},
        {Qt::Key_End, Ctrl, KeyOptionNavigate, false, true, "last"},
        {Qt::Key_End, Ctrl, KeyOptionNavigateAlt, false, false, ""},
        {Qt::Key_S, Ctrl, 0, true, true, "post,edit"},
        {Qt::Key_S, Ctrl, 0, false, false, ""},
        // other modifiers do nothing
        {Qt::Key_F2, Shift, DefaultKeyOptions, false, false, ""},
        {Qt::Key_End, Ctrl | Alt, 127, false, false, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << std::hex << c.key << " mods " << c.mods << std::dec << " options "
                     << c.options << " editing " << c.editing);
        FakeTable t;
        t.editing = c.editing;
        EXPECT_EQ(handleDataSetKey(c.key, c.mods, t, false, c.options, "den Satz"), c.consumed);
        EXPECT_EQ(t.calls.join(','), c.calls);
    }
}

TEST(HandleDataSetKey, CopyOfAnEmptyTableIsRefusedUnlessFiltered) {
    ScriptedDialogs dialogs;
    FakeTable t;
    t.empty = true;
    dialogs.expect(MessageKind::Information, "Kein Datensatz vorhanden!");
    EXPECT_TRUE(handleDataSetKey(Qt::Key_F4, Qt::NoModifier, t, false, KeyOptionCopy, "x"));
    EXPECT_TRUE(t.calls.isEmpty());
    EXPECT_FALSE(dataSetKeyCopied());

    t.filtered = true;
    EXPECT_TRUE(handleDataSetKey(Qt::Key_F4, Qt::NoModifier, t, false, KeyOptionCopy, "x"));
    EXPECT_EQ(t.calls, QStringList{"copy"});
    EXPECT_TRUE(dataSetKeyCopied());
    // the next key clears the flag
    handleDataSetKey(Qt::Key_F3, Qt::NoModifier, t, false, 0, "x");
    EXPECT_FALSE(dataSetKeyCopied());
}

TEST(HandleDataSetKey, DeleteAsksOnceOrTwiceAndOnlyTheRightAnswerDeletes) {
    using R = DialogResult;
    struct Case {
        bool askTwice;
        R first;
        std::optional<R> second;
        bool deletes;
    };
    const std::vector<Case> cases = {
        {false, R::Yes, std::nullopt, true},     {false, R::No, std::nullopt, false},
        {false, R::Cancel, std::nullopt, false}, {true, R::Yes, R::No, true},
        {true, R::Yes, R::Yes, false},           {true, R::Yes, R::Cancel, false},
        {true, R::No, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "twice " << c.askTwice << " first " << int(c.first));
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Warning, "Wollen Sie die Adresse wirklich löschen?", c.first);
        if (c.second)
            dialogs.expect(MessageKind::Confirmation, "Vielleicht noch einmal anders überlegt?",
                           *c.second);
        FakeTable t;
        EXPECT_TRUE(handleDataSetKey(Qt::Key_F7, Qt::NoModifier, t, c.askTwice, DefaultKeyOptions,
                                     "die Adresse"));
        EXPECT_EQ(t.calls.contains("delete"), c.deletes);
        ASSERT_FALSE(dialogs.transcript().empty());
        EXPECT_EQ(dialogs.transcript().front().buttons, (QList<R>{R::Yes, R::No, R::Cancel}));
    }
}

TEST(HandleDataSetKey, QuickEditSavesBeforeMovingAndBlocksInsert) {
    QuickEditGuard guard;
    FakeTable quick;
    setQuickEditDataSet(quick.identity());

    // editing the quick-edit table: Page Down saves, then moves (some table is in quick edit)
    quick.editing = true;
    EXPECT_TRUE(handleDataSetKey(Qt::Key_PageDown, Qt::NoModifier, quick, false, 0, "x"));
    EXPECT_EQ(quick.calls.join(','), "post,next");

    // Alt+End saves, then goes last; Home alone saves and leaves the key to the control
    quick.calls.clear();
    quick.editing = true;
    EXPECT_TRUE(handleDataSetKey(Qt::Key_End, Qt::AltModifier, quick, false, 64, "x"));
    EXPECT_EQ(quick.calls.join(','), "post,last");
    quick.calls.clear();
    quick.editing = true;
    EXPECT_FALSE(handleDataSetKey(Qt::Key_Home, Qt::NoModifier, quick, false, 0, "x"));
    EXPECT_EQ(quick.calls.join(','), "post");

    // any table: no insert while a table is in quick-edit mode
    FakeTable other;
    EXPECT_FALSE(handleDataSetKey(Qt::Key_F2, Qt::NoModifier, other, false, 1, "x"));
    EXPECT_TRUE(other.calls.isEmpty());
    // another table being edited is not saved by navigation
    other.editing = true;
    EXPECT_FALSE(handleDataSetKey(Qt::Key_End, Qt::NoModifier, other, false, 0, "x"));
    EXPECT_TRUE(other.calls.isEmpty());
}
