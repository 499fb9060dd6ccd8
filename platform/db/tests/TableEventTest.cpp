#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

class Events : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
    }
};

}  // namespace

// Handlers run by phase whatever the order of installation, and in installation order within
// one phase; the before and after events of one save keep their own orders.
TEST_F(Events, HandlersRunByPhaseThenByInstallation) {
    auto t = openPeople();
    QStringList calls;
    auto mark = [&calls](const char* what) { return [&calls, what](Table&) { calls << what; }; };
    t->beforePost.add("protocol", RulePhase::Protocol, mark("protocol"));
    t->beforePost.add("after", RulePhase::After, mark("after"));
    t->beforePost.add("stamp", RulePhase::Stamp, mark("stamp"));
    t->beforePost.add("check", RulePhase::Check, mark("check"));
    t->beforePost.add("check2", RulePhase::Check, mark("check2"));
    t->afterPost = mark("plain after");  // a plain handler of an after event is an after-effect
    t->afterPost.add("protocol", RulePhase::Protocol, mark("saved"));

    t->first();
    t->edit();
    t->fieldByName("Betrag").setValue(1.0);
    t->post();
    EXPECT_EQ(calls, QStringList({"check", "check2", "stamp", "protocol", "after", "saved",
                                  "plain after"}));
}

// Installing a rule again under its name replaces it: nothing runs twice, and removing takes
// it away; other rules stay.
TEST_F(Events, InstallingARuleTwiceReplacesIt) {
    auto t = openPeople();
    int first = 0, second = 0, other = 0;
    t->onNewRecord.add("audit", RulePhase::Stamp, [&](Table&) { ++first; });
    t->onNewRecord.add("defaults", RulePhase::Check, [&](Table&) { ++other; });
    t->onNewRecord.add("audit", RulePhase::Stamp, [&](Table&) { ++second; });
    EXPECT_EQ(t->onNewRecord.names(), (std::vector<QString>{"defaults", "audit"}));

    t->append();
    t->cancel();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);

    EXPECT_TRUE(t->onNewRecord.remove("audit"));
    EXPECT_FALSE(t->onNewRecord.remove("audit"));
    EXPECT_FALSE(t->onNewRecord.has("audit"));
    t->append();
    t->cancel();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 2);
}

// A plain assignment is the event as one slot: it replaces every rule, and a saved copy
// brings them all back.
TEST_F(Events, PlainAssignmentReplacesAndACopyRestores) {
    auto t = openPeople();
    QStringList calls;
    t->beforeDelete.add("links", RulePhase::Check, [&](Table&) { calls << "links"; });
    t->beforeDelete.add("protocol", RulePhase::Protocol, [&](Table&) { calls << "protocol"; });
    const TableCheckEvent saved = t->beforeDelete;
    t->beforeDelete = [&](Table&) { calls << "plain"; };
    EXPECT_EQ(t->beforeDelete.names(), std::vector<QString>{QString()});
    t->beforeDelete = nullptr;
    EXPECT_FALSE(t->beforeDelete);

    t->beforeDelete = saved;
    t->first();
    t->deleteRecord();
    EXPECT_EQ(calls, QStringList({"links", "protocol"}));
}

// One rule taken from an event runs alone on another table; a name the event lacks, or the
// unnamed plain handler, gives none.
TEST_F(Events, OneRuleIsTakenAlongByName) {
    auto t = openPeople();
    auto copy = openPeople();
    QStringList calls;
    t->afterPost = [&](Table&) { calls << "plain"; };
    t->afterPost.add("window", RulePhase::After, [&](Table&) { calls << "window"; });
    t->afterPost.add("data", RulePhase::After,
                     [&](Table& r) { calls << (&r == copy.get() ? "data of the copy" : "data"); });
    EXPECT_FALSE(t->afterPost.only("missing"));
    EXPECT_FALSE(t->afterPost.only(QString()));
    copy->afterPost = t->afterPost.only("data");
    EXPECT_EQ(copy->afterPost.names(), std::vector<QString>{"data"});
    copy->first();
    copy->edit();
    copy->fieldByName("Betrag").setValue(3.0);
    copy->post();
    EXPECT_EQ(calls, QStringList{"data of the copy"});
    EXPECT_EQ(t->afterPost.names().size(), 3u);
}

// A refusal in the check phase stops the save before the later phases run.
TEST_F(Events, ARefusalStopsTheLaterPhases) {
    auto t = openPeople();
    bool stamped = false;
    t->beforePost.add("stamp", RulePhase::Stamp, [&](Table&) { stamped = true; });
    t->beforePost.add("check", RulePhase::Check, [](Table&) { throw Aborted(); });
    t->first();
    t->edit();
    t->fieldByName("Betrag").setValue(2.0);
    EXPECT_THROW(t->post(), Aborted);
    EXPECT_FALSE(stamped);
    EXPECT_EQ(t->state(), State::Edit);
    t->cancel();
}

// Error events: what the save began is undone before the decision, and the retry is prepared
// after it, seeing the decision.
TEST_F(Events, ErrorPhasesUndoDecideResume) {
    auto t = openPeople();
    QStringList calls;
    t->onPostError.add("resume", ErrorPhase::Resume, [&](Table&, const DbError&, ErrorAction& a) {
        calls << (a == ErrorAction::Abort ? "resume:abort" : "resume");
    });
    t->onPostError = [&](Table&, const DbError& e, ErrorAction& a) {
        calls << "decide";
        if (e.code() == ErrorCode::KeyViolation)
            a = ErrorAction::Abort;
    };
    t->onPostError.add("resume", ErrorPhase::Resume, [&](Table&, const DbError&, ErrorAction& a) {
        calls << (a == ErrorAction::Abort ? "resume:abort" : "resume");
    });
    t->onPostError.add("undo", ErrorPhase::Undo,
                       [&](Table&, const DbError&, ErrorAction&) { calls << "undo"; });
    t->append();
    t->fieldByName("ID").setValue(1);  // taken
    EXPECT_THROW(t->post(), Aborted);
    EXPECT_EQ(calls, QStringList({"undo", "decide", "resume:abort"}));
    t->cancel();
}

// A handler that changes the event while it runs changes the next call, not this one.
TEST_F(Events, AHandlerMayChangeItsEventWhileItRuns) {
    auto t = openPeople();
    int later = 0;
    t->afterScroll.add("once", RulePhase::After, [&](Table& self) {
        self.afterScroll.remove("once");
        self.afterScroll.add("later", RulePhase::After, [&](Table&) { ++later; });
    });
    t->first();
    t->next();
    EXPECT_FALSE(t->afterScroll.has("once"));
    EXPECT_GE(later, 1);
}

// Callers that keep an event in a plain function get it back whole, and an empty event of
// another kind stays empty.
TEST_F(Events, AnEventKeptAsAFunctionComesBackWithItsRules) {
    auto t = openPeople();
    t->beforePost.add("audit", RulePhase::Stamp, [](Table&) {});
    std::function<void(Table&)> kept = t->beforePost;
    t->beforePost = nullptr;
    t->beforePost = kept;
    EXPECT_TRUE(t->beforePost.has("audit"));

    t->afterPost = nullptr;
    t->beforePost = t->afterPost;
    EXPECT_FALSE(t->beforePost);
}
