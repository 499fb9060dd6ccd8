/*
 * Exercises LockRegistry, which keeps record locks and table uses of several programs in a shared
 * control folder. The fixture holds one registry in this process and a helper process with
 * another; scripts send text commands to either side and compare the answers in full. Other tests
 * call the registry directly, often with a second session in this same process, to check groups of
 * locks and use counts. The rest covers holders that die, cleaning up after them, and control
 * folders or registry files that cannot be used. Locks persist from step to step, so the order
 * within a script matters.
 */
#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/LockSessionFile.h"
#include "platform/db/tests/lockhelper/LockCommands.h"
#include "platform/db/tests/lockhelper/LockHelperProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

using namespace vx::db;
using vx::db::test::runLockCommand;

namespace {

// The two names differ so that an error naming the wrong holder shows up; the umlaut in the second
// also has to survive the way through the helper process and the registry.
const QString kSelfUser = "Max Muster";
const QString kPeerUser = "Erika Müller";

using Peer = vx::db::test::LockHelperProcess;

// Says which side carries out a step: the registry in this process or the helper.
enum class Who { Self, Peer };

// One command and its full answer. The tests are lists of such steps, and a step relies on the
// locks that the earlier ones left behind.
struct Step {
    Who who;
    QStringList command;  // "kill" and "quit" end the peer
    QString expected;     // {self}/{peer}: holder user and host; {selfpid}/{peerpid}
};

// Gives every test its own temporary folder and two live sessions in it. Tests that loop over
// cases call start() again to get a new folder and a new helper.
class LockRegistryTest : public ::testing::Test {
protected:
    // A fresh control folder (not yet existing) with this process and one helper process in it.
    void start() {
        // Both sessions of the former run end before folder_ changes. The counter then gives
        // Netz1, Netz2 and so on, so no lock of an earlier case can reach the next one.
        peer_.reset();
        self_.reset();
        folder_ = tmp_.filePath(QString("Netz%1/Kontrolle").arg(++runs_));
        self_ = std::make_unique<LockRegistry>(folder_, kSelfUser);
        peer_ = std::make_unique<Peer>(folder_, kPeerUser);
        ASSERT_TRUE(peer_->ready()) << qPrintable(peer_->greeting());
    }
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        start();
    }

    // Turns {self} into the user and the host with a tab between, as the answers list them. The
    // closing brace is part of each placeholder, so {self} does not match inside {selfpid}.
    QString expand(QString text) const {
        const QString host = QSysInfo::machineHostName();
        return text.replace("{self}", kSelfUser + '\t' + host)
            .replace("{peer}", kPeerUser + '\t' + host)
            .replace("{selfpid}", QString::number(::getpid()))
            .replace("{peerpid}", QString::number(peerPid_));
    }

    // Both sides understand the same commands: runLockCommand carries them out on the own
    // registry, send() passes them to the helper. That is why a script can swap the sides and
    // still compare the same answers.
    QString run(const Step& step) {
        if (step.who == Who::Self)
            return runLockCommand(*self_, step.command);
        // A killed process cannot answer, so the reply is made up here and a script lists "killed"
        // as expected.
        if (step.command == QStringList{"kill"}) {
            peer_->kill();
            return "killed";
        }
        if (step.command == QStringList{"quit"})
            return peer_->send({"quit"});
        return peer_->send(step.command);
    }

    void runScript(const std::vector<Step>& steps) {
        // The pid is taken before the first step because a step may end the peer, while later
        // answers may still have to be compared with {peerpid}.
        peerPid_ = peer_->pid();
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            // A wrong answer does not stop the script. Later steps may then fail as a consequence,
            // so the lowest step number in the output is the one to look at first.
            EXPECT_EQ(run(s).toStdString(), expand(s.expected).toStdString())
                << "step " << i << ": " << (s.who == Who::Self ? "self " : "peer ")
                << qPrintable(s.command.join(' '));
        }
    }

    // Hidden files are listed as well, since the file of a session that is still starting has a
    // name with a leading dot.
    QStringList sessionFiles() const {
        return QDir(folder_ + "/Sitzungen").entryList(QDir::Files | QDir::Hidden);
    }

    // Declared before the two sessions and so destroyed after them: the folder is deleted once
    // both have let go of their files.
    QTemporaryDir tmp_;
    int runs_ = 0;
    QString folder_;
    // Set by runScript and read by expand; it means nothing before the first script has run.
    qint64 peerPid_ = 0;
    std::unique_ptr<LockRegistry> self_;
    std::unique_ptr<Peer> peer_;
};

// The commands below share one store, table and record, so scripts built from them meet on the
// same entry. kLock carries no status text.
const QStringList kLock{"lock", "Daten", "Artikel", "4711"};
const QStringList kUnlock{"unlock", "Daten", "Artikel", "4711"};
const QStringList kHolder{"holder", "Daten", "Artikel", "4711"};
const QStringList kOpenShared{"open", "Daten", "Artikel", "shared"};
const QStringList kOpenExclusive{"open", "Daten", "Artikel", "exclusive"};
const QStringList kCloseShared{"close", "Daten", "Artikel", "shared"};
const QStringList kCloseExclusive{"close", "Daten", "Artikel", "exclusive"};
const QStringList kInUse{"inuse", "Daten", "Artikel"};
const QStringList kPurge{"purge"};

}  // namespace

// What one process holds against what the other then asks, run in both directions.
TEST_F(LockRegistryTest, LockMatrixBetweenTwoProcesses) {
    // The commands in first all have to succeed; second then comes from the other side and gets
    // the outcome.
    struct Case {
        const char* what;
        std::vector<QStringList> first;
        QStringList second;
        QString outcome;  // "ok" or the error code the second one gets
    };
    const std::vector<Case> cases = {
        {"edit/edit", {kLock}, kLock, "RecordLocked"},
        {"edit/delete",
         {{"lock", "Daten", "Artikel", "4711", "Bearbeiten"}},
         {"lock", "Daten", "Artikel", "4711", "Löschen"},
         "RecordLocked"},
        {"other record", {kLock}, {"lock", "Daten", "Artikel", "4712"}, "ok"},
        {"same key, other table", {kLock}, {"lock", "Daten", "Adressen", "4711"}, "ok"},
        {"same key, other store", {kLock}, {"lock", "Mandant1", "Artikel", "4711"}, "ok"},
        {"table name without case and extension",
         {{"lock", "Daten", "Artikel.DB", "4711"}},
         {"lock", "Daten", "ARTIKEL", "4711"},
         "RecordLocked"},
        {"edit after release", {kLock, kUnlock}, kLock, "ok"},
        {"shared/shared", {kOpenShared}, kOpenShared, "ok"},
        {"exclusive while open", {kOpenShared}, kOpenExclusive, "TableInUse"},
        {"open while exclusive", {kOpenExclusive}, kOpenShared, "TableExclusive"},
        {"exclusive/exclusive", {kOpenExclusive}, kOpenExclusive, "TableExclusive"},
        {"exclusive after close", {kOpenShared, kCloseShared}, kOpenExclusive, "ok"},
        {"exclusive of another table",
         {kOpenShared},
         {"open", "Daten", "Adressen", "exclusive"},
         "ok"},
    };
    for (const Case& c : cases) {
        // Once the helper holds and this process asks, once the other way round. A rule that
        // worked in just one of the two directions would show here.
        for (const bool peerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (peerFirst ? ", peer first" : ", self first"));
            // Needed for each direction: the locks of the previous run would otherwise still be
            // held.
            start();
            const Who first = peerFirst ? Who::Peer : Who::Self;
            const Who second = peerFirst ? Who::Self : Who::Peer;
            std::vector<Step> steps;
            for (const QStringList& command : c.first)
                steps.push_back({first, command, "ok"});
            // The side that went first is the one an error has to name. With the peer first,
            // "RecordLocked" becomes "error\tRecordLocked\t{peer}", and expand puts in its user
            // and host.
            const QString holder = peerFirst ? "{peer}" : "{self}";
            steps.push_back({second, c.second,
                             c.outcome == "ok" ? QString("ok")
                                               : QString("error\t" + c.outcome + '\t' + holder)});
            runScript(steps);
        }
    }
}

TEST_F(LockRegistryTest, LocksAndUsesAreCountedWithinOneProcess) {
    // The record is locked twice, so the first unlock leaves one use and the peer is refused; the
    // second frees it. Later two shared uses and an exclusive one, less one of each, leave one
    // shared use, enough to refuse the peer. "inuse" asks about other sessions, hence "yes" for
    // the peer and "no" for the owner. The peer holds record 4711 during all of this, which shows
    // that a record lock does not count as a use of the table.
    runScript({
        {Who::Self, kLock, "ok"},
        {Who::Self, kLock, "ok"},
        {Who::Self, kUnlock, "ok"},
        {Who::Peer, kLock, "error\tRecordLocked\t{self}"},
        {Who::Self, kUnlock, "ok"},
        {Who::Peer, kLock, "ok"},
        // Releasing what another process holds changes nothing.
        {Who::Self, kUnlock, "ok"},
        {Who::Self, kLock, "error\tRecordLocked\t{peer}"},
        // Own uses of a table never stand in each other's way.
        {Who::Self, kOpenShared, "ok"},
        {Who::Self, kOpenShared, "ok"},
        {Who::Self, kOpenExclusive, "ok"},
        {Who::Self, kCloseExclusive, "ok"},
        {Who::Self, kCloseShared, "ok"},
        {Who::Peer, kOpenExclusive, "error\tTableInUse\t{self}"},
        {Who::Peer, kInUse, "yes"},
        {Who::Self, kInUse, "no"},
        {Who::Self, kCloseShared, "ok"},
        {Who::Peer, kInUse, "no"},
        {Who::Peer, kOpenExclusive, "ok"},
        // Besides its exclusive use the peer opens the table shared: still exclusive for others.
        {Who::Peer, kOpenShared, "ok"},
        {Who::Self, kOpenShared, "error\tTableExclusive\t{peer}"},
    });
}

// Several locks taken together: all of them, or none when another process holds one; taken
// twice in one list they count twice.
TEST_F(LockRegistryTest, LocksTakenTogetherAreAllOrNone) {
    // "Artikel.DB" names the same table as "Artikel", so the second entry is the very record that
    // the peer locks below.
    const std::vector<LockedRecord> drei = {
        {"Daten", "Artikel", "1"}, {"Daten", "Artikel.DB", "4711"}, {"Daten", "Artikel", "3"}};
    const QStringList peerLock1{"lock", "Daten", "Artikel", "1"};
    runScript({{Who::Peer, kLock, "ok"}});
    try {
        // The held record is second in the list. Record 1 stands before it and is free, so it is
        // the one that could be left locked by mistake.
        self_->lockRecords(drei);
        ADD_FAILURE() << "one of them is held by the peer";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        EXPECT_EQ(e.holderUser(), kPeerUser);
    }
    // The peer gets record 1, so the refused group left nothing behind. Afterwards it gives both
    // records back to clear the way for the next group.
    runScript({{Who::Peer, peerLock1, "ok"},
               {Who::Peer, {"unlock", "Daten", "Artikel", "1"}, "ok"},
               {Who::Peer, kUnlock, "ok"}});
    self_->lockRecords(drei);
    // Record 3 is now held three times: once from the group of three and twice from this list,
    // where both spellings mean the same table.
    self_->lockRecords({{"Daten", "ARTIKEL", "3"}, {"Daten", "Artikel", "3"}});
    runScript({{Who::Peer, kLock, "error\tRecordLocked\t{self}"},
               {Who::Peer, peerLock1, "error\tRecordLocked\t{self}"}});
    // One use of each goes. Records 1 and 4711 are free, while record 3 drops from three uses to
    // two and needs the two single releases below.
    self_->unlockRecords(drei);
    runScript({{Who::Peer, kLock, "ok"},
               {Who::Peer, peerLock1, "ok"},
               {Who::Peer, {"lock", "Daten", "Artikel", "3"}, "error\tRecordLocked\t{self}"}});
    self_->unlockRecords({{"Daten", "Artikel", "3"}});
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "3"}, "error\tRecordLocked\t{self}"}});
    self_->unlockRecords({{"Daten", "Artikel", "3"}});
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "3"}, "ok"}});
}

// Locks tried together pass over those another process holds and take the rest, also one held
// before, which then counts twice; given back together, each goes by one use.
TEST_F(LockRegistryTest, LocksTriedTogetherPassOverThoseOthersHold) {
    self_->lockRecord("Daten", "Artikel", "2");
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "3"}, "ok"}});
    const std::vector<LockedRecord> vier = {{"Daten", "Artikel", "1"},
                                            {"Daten", "Artikel.DB", "2"},
                                            {"Daten", "Artikel", "3"},
                                            {"Daten", "ARTIKEL", "4"}};
    // The answers stand in the order of the request: 1 and 4 are new, 2 was held already and now
    // has two uses, and 3 belongs to the peer. Unlike lockRecords, a refused record neither throws
    // nor undoes the others.
    EXPECT_EQ(self_->tryLockRecords(vier), (std::vector<bool>{true, true, false, true}));
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "1"}, "error\tRecordLocked\t{self}"},
               {Who::Peer, {"lock", "Daten", "Artikel", "4"}, "error\tRecordLocked\t{self}"}});
    // Record 3 is left out because it was not granted. Record 2 goes from two uses to one and so
    // stays closed to the peer until the next release.
    self_->unlockRecords(
        {{"Daten", "Artikel", "1"}, {"Daten", "Artikel", "2"}, {"Daten", "Artikel", "4"}});
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "1"}, "ok"},
               {Who::Peer, {"lock", "Daten", "Artikel", "2"}, "error\tRecordLocked\t{self}"},
               {Who::Peer, {"lock", "Daten", "Artikel", "4"}, "ok"}});
    self_->unlockRecords({{"Daten", "Artikel", "2"}});
    runScript({{Who::Peer, {"lock", "Daten", "Artikel", "2"}, "ok"}});
}

// Keys of any text go into the statements over a group as they are: quotes, backslashes,
// separators and umlauts are neither lost nor mixed up with other keys.
TEST_F(LockRegistryTest, KeysOfAnyTextAreLockedTogether) {
    // A second registry on the same folder acts as another session, which spares the helper
    // process and its text commands where keys hold control characters.
    LockRegistry second(folder_, "Zweite Sitzung");
    // Several keys begin like others or differ by one escape character, so wrong quoting or
    // cutting would make two of them meet. The 0x1f is a separator character inside a key.
    const QStringList keys = {"a\"b",   "a\\b",   QString("x") + QChar(0x1f) + "y",
                              "Müller", "a\\\"b", "a"};
    std::vector<LockedRecord> records;
    for (const QString& k : keys)
        records.push_back({"Daten", "Adressen", k});
    EXPECT_EQ(self_->tryLockRecords(records), std::vector<bool>(keys.size(), true));
    for (const QString& k : keys) {
        EXPECT_THROW(second.lockRecord("Daten", "Adressen", k), DbError) << qPrintable(k);
    }
    // "b" is what would remain if a\"b were torn apart at the quote. It was not in the group, so
    // it has to be free.
    second.lockRecord("Daten", "Adressen", "b");
    self_->unlockRecords(records);
    for (const QString& k : keys) {
        EXPECT_NO_THROW(second.lockRecord("Daten", "Adressen", k)) << qPrintable(k);
    }
    // The second session still holds "b": giving back the group has not touched a key outside it.
    EXPECT_THROW(self_->lockRecord("Daten", "Adressen", "b"), DbError);
}

// A group locked in one statement while no other session holds a record of its table: keys of
// any text are taken as they are, and one this session held before counts twice.
TEST_F(LockRegistryTest, AGroupLockedTogetherCountsKeysHeldBefore) {
    LockRegistry second(folder_, "Zweite Sitzung");
    const QStringList keys = {"a\"b", "a\\b", QString("x") + QChar(0x1f) + "y", "Müller", "a"};
    std::vector<LockedRecord> records;
    // One key comes under another spelling of the table name, so the group must be recognised as
    // belonging to a single table.
    for (const QString& k : keys)
        records.push_back({"Daten", k == "a" ? "ADRESSEN.DB" : "Adressen", k});
    // Held once before the group, "Müller" has two uses after it. Giving back the group leaves
    // one, so this key alone is still refused to the second session below.
    self_->lockRecord("Daten", "Adressen", "Müller");
    self_->lockRecords(records);
    for (const QString& k : keys) {
        EXPECT_THROW(second.lockRecord("Daten", "Adressen", k), DbError) << qPrintable(k);
    }
    self_->unlockRecords(records);
    for (const QString& k : keys) {
        if (k == "Müller")
            EXPECT_THROW(second.lockRecord("Daten", "Adressen", k), DbError) << "held before";
        else
            EXPECT_NO_THROW(second.lockRecord("Daten", "Adressen", k)) << qPrintable(k);
    }
    self_->unlockRecord("Daten", "Adressen", "Müller");
    EXPECT_NO_THROW(second.lockRecord("Daten", "Adressen", "Müller"));
    // Now the other session holds records of the table: the group is refused whole.
    EXPECT_THROW(self_->lockRecords({{"Daten", "Adressen", "neu"}, {"Daten", "Adressen", "a"}}),
                 DbError);
    // "neu" stood before the refused "a" in the list and was free. That it can be taken now proves
    // the refused group did not keep it.
    EXPECT_NO_THROW(second.lockRecord("Daten", "Adressen", "neu"));
}

// A group given back takes only this session's entries: one another session holds stays held,
// one held twice goes by one use.
TEST_F(LockRegistryTest, AGroupGivenBackLeavesWhatOthersHold) {
    LockRegistry second(folder_, "Zweite Sitzung");
    second.lockRecord("Daten", "Artikel", "2");
    // Record 3 is locked twice on purpose: a group release that deleted entries instead of
    // counting down would free it too early.
    for (const char* key : {"1", "3", "3"})
        self_->lockRecord("Daten", "Artikel", key);
    const auto rec = [](const char* key) { return LockedRecord{"Daten", "Artikel", key}; };
    // Record 2 belongs to the second session. Listing it raises no error and has no effect, while
    // 1 is freed and 3 goes from two uses to one.
    self_->unlockRecords({rec("1"), rec("2"), rec("3")});
    EXPECT_THROW(self_->lockRecord("Daten", "Artikel", "2"), DbError);
    EXPECT_THROW(second.lockRecord("Daten", "Artikel", "3"), DbError);
    EXPECT_NO_THROW(second.lockRecord("Daten", "Artikel", "1"));
    // The last use of 3 goes and frees it. Record 2 is listed again and still stays with its
    // holder.
    self_->unlockRecords({rec("3"), rec("2")});
    EXPECT_NO_THROW(second.lockRecord("Daten", "Artikel", "3"));
    EXPECT_THROW(self_->lockRecord("Daten", "Artikel", "2"), DbError);
}

// Locks of several tables given back in one list: each goes by one use, whatever table comes
// between, a key listed twice by two; what another session holds stays held.
TEST_F(LockRegistryTest, LocksOfSeveralTablesGivenBackTogetherGoByOneUseEach) {
    LockRegistry second(folder_, "Zweite Sitzung");
    second.lockRecord("Daten", "Belege", "9");
    for (const char* key : {"1", "2", "2", "3", "5", "5"})
        self_->lockRecord("Daten", "Positionen", key);
    self_->lockRecord("Daten", "Belege", "1");
    const auto pos = [](const char* key) { return LockedRecord{"Daten", "Positionen", key}; };
    // Spelled unlike the name used for locking, so the release has to match the table without
    // regard to case and extension.
    const auto kopf = [](const char* key) { return LockedRecord{"Daten", "BELEGE.DB", key}; };
    // The tables alternate, so entries of one table do not stand together in the list. Record 2 of
    // Positionen had two uses and keeps one; the 9 in Belege is held by the other session and must
    // stay.
    self_->unlockRecords({pos("1"), kopf("1"), pos("2"), pos("3"), kopf("9")});
    // Key 5 was locked twice and is listed twice, with an entry between that nobody holds. Both
    // uses have to go, so 5 is free afterwards.
    self_->unlockRecords({pos("5"), kopf("7"), pos("5")});
    // What the two releases should leave, seen from the second session: everything is free except
    // key 2 of Positionen, which still has one use.
    const struct {
        const char* table;
        const char* key;
        bool free;
    } faelle[] = {{"Positionen", "1", true},
                  {"Positionen", "2", false},
                  {"Positionen", "3", true},
                  {"Positionen", "5", true},
                  {"Belege", "1", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.table) + " " + f.key);
        if (f.free)
            EXPECT_NO_THROW(second.lockRecord("Daten", f.table, f.key));
        else
            EXPECT_THROW(second.lockRecord("Daten", f.table, f.key), DbError);
    }
    EXPECT_THROW(self_->lockRecord("Daten", "Belege", "9"), DbError) << "the other's stays";
    self_->unlockRecords({pos("2")});
    EXPECT_NO_THROW(second.lockRecord("Daten", "Positionen", "2"));
}

// A group given back that is the whole run of keys between its first and last goes in one
// range; whatever else lies in that run (ours or another session's, or held twice) keeps the
// group to its own keys, in the key column's byte order (not QString's).
TEST_F(LockRegistryTest, AGroupGivenBackTakesNoOtherKeyOfItsRange) {
    // released is given back in one call; the keys of stillOurs must then still be refused to the
    // second session, and theirs to this one.
    struct Case {
        const char* name;
        QStringList ours;      // held by this session, in this order (a key twice: twice)
        QStringList theirs;    // held by a second session
        QStringList released;  // given back together
        QStringList stillOurs;
    };
    // In UTF-8 this character begins with F0 and sorts after U+FF5E, which begins with EF. A
    // QString compares 16-bit units, where its first one, D83D, sorts before FF5E. In
    // "WiderTextsBetween" the other session's key thus lies between "a" and this one by bytes, but
    // beyond both by QString; an order taken from QString would miss it.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // after U+FF5E in UTF-8
    const QString tilde = QString::fromUtf8("\xEF\xBD\x9E");      // U+FF5E
    // "HeldTwice" and "ListedTwice" differ in the list alone: with 2 held twice, naming it once
    // leaves one use, naming it twice leaves none. "ListedTwiceHeldOnce" gives back more uses than
    // there are, and the surplus must do no harm to the neighbours. The lists are partly out of
    // order, so the first and last key have to be found by comparing.
    const Case cases[] = {
        {"Alone", {"1", "2", "3"}, {}, {"3", "1", "2"}, {}},
        {"OursBetween", {"1", "2", "3"}, {}, {"1", "3"}, {"2"}},
        {"TheirsBetween", {"1", "3"}, {"2"}, {"1", "3"}, {}},
        {"HeldTwice", {"1", "2", "2", "3"}, {}, {"1", "2", "3"}, {"2"}},
        // A key listed twice is no run: each use goes by itself.
        {"ListedTwice", {"1", "2", "2", "3"}, {}, {"1", "2", "2", "3"}, {}},
        {"ListedTwiceHeldOnce", {"1", "2", "3"}, {}, {"2", "1", "2", "3"}, {}},
        {"ListedTwiceHeldThrice", {"1", "2", "2", "2", "3"}, {}, {"1", "2", "3", "2"}, {"2"}},
        {"WiderTexts",
         {"a", "z", QString::fromUtf8("\xC3\xA4"), tilde, smile},
         {},
         {smile, "a", tilde, "z", QString::fromUtf8("\xC3\xA4")},
         {}},
        {"WiderTextsBetween", {"a", smile}, {tilde}, {"a", smile}, {}},
    };
    LockRegistry second(folder_, "Zweite Sitzung");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in a table of its own, so one pair of sessions serves them all and keys
        // left locked by one case do not disturb the next.
        const QString table = QString("Artikel_%1").arg(c.name);
        for (const QString& key : c.ours)
            self_->lockRecord("Daten", table, key);
        for (const QString& key : c.theirs)
            second.lockRecord("Daten", table, key);
        std::vector<LockedRecord> group;
        for (const QString& key : c.released)
            group.push_back({"Daten", table, key});
        self_->unlockRecords(group);
        for (const QString& key : c.ours + c.theirs) {
            SCOPED_TRACE(key.toStdString());
            const bool ours = c.stillOurs.contains(key);
            const bool theirs = c.theirs.contains(key);
            if (ours || theirs) {
                // The try has to come from the session that does not hold the key. The holder
                // itself would succeed and merely add a use.
                EXPECT_THROW((ours ? second : *self_).lockRecord("Daten", table, key), DbError);
            } else {
                EXPECT_NO_THROW(second.lockRecord("Daten", table, key));
                // Given back at once, so that the probe leaves no lock behind.
                second.unlockRecord("Daten", table, key);
            }
        }
    }
}

// Two sessions of one process are as separate as two processes; neither counts as dead.
TEST_F(LockRegistryTest, SecondSessionInOneProcessIsAnotherHolder) {
    LockRegistry second(folder_, "Zweite Sitzung");
    // The lock is taken by the first session, and the second is refused although both share one
    // process id: the holder is told by its session, not by its process.
    self_->lockRecord("Daten", "Artikel", "4711");
    EXPECT_EQ(runLockCommand(second, kLock).toStdString(),
              expand("error\tRecordLocked\t{self}").toStdString());
    // Both sessions are alive, so a purge from either side finds nothing to remove.
    EXPECT_EQ(second.purgeStale(), 0);
    EXPECT_EQ(runLockCommand(*self_, kPurge), "purged\t0");
    // The answer is separated by tabs as holder, user, host, pid and status; section 1 is the
    // user.
    EXPECT_EQ(runLockCommand(second, kHolder).section('\t', 1, 1), kSelfUser);
}

// The booking lock: a record held for a whole operation, whose holder and activity others read.
TEST_F(LockRegistryTest, OtherProcessReadsHolderAndStatus) {
    // The lock is taken first and the user renamed later, yet the peer then reads the new name: it
    // belongs to the session and not to the single lock. From there on {self} no longer fits, so
    // the expected texts spell out the new name and the host. The peer's refused attempt carries a
    // status too, and the error still names the real holder.
    runScript({
        {Who::Peer, kHolder, "none"},
        {Who::Self,
         {"lock", "Daten", "Mandanten", "-3", "bucht gerade den Artikelbestand neu"},
         "ok"},
        {Who::Peer,
         {"holder", "Daten", "Mandanten", "-3"},
         "holder\t{self}\t{selfpid}\tbucht gerade den Artikelbestand neu"},
        {Who::Self,
         {"holder", "Daten", "Mandanten", "-3"},
         "holder\t{self}\t{selfpid}\tbucht gerade den Artikelbestand neu"},
        // Taken again without a status: the activity stays; with one: it is replaced.
        {Who::Self, {"lock", "Daten", "Mandanten", "-3"}, "ok"},
        {Who::Self, {"user", "Erika Mustermann, Buchhaltung"}, "ok"},
        {Who::Peer,
         {"holder", "Daten", "Mandanten", "-3"},
         "holder\tErika Mustermann, Buchhaltung\t" + QSysInfo::machineHostName() +
             "\t{selfpid}\tbucht gerade den Artikelbestand neu"},
        {Who::Self,
         {"lock", "Daten", "Mandanten", "-3", "bucht/storniert gerade eine Rechnung"},
         "ok"},
        {Who::Peer,
         {"holder", "Daten", "mandanten.db", "-3"},
         "holder\tErika Mustermann, Buchhaltung\t" + QSysInfo::machineHostName() +
             "\t{selfpid}\tbucht/storniert gerade eine Rechnung"},
        {Who::Peer,
         {"lock", "Daten", "Mandanten", "-3", "bucht gerade den Artikelumsatz neu"},
         "error\tRecordLocked\tErika Mustermann, Buchhaltung\t" + QSysInfo::machineHostName()},
        {Who::Peer, {"lock", "Daten", "Artikel", "1", "exportiert gerade die Shop-Artikel"}, "ok"},
        {Who::Self,
         {"holder", "Daten", "Artikel", "1"},
         "holder\t{peer}\t{peerpid}\texportiert gerade die Shop-Artikel"},
    });
}

TEST_F(LockRegistryTest, ErrorsNameTheHolderAndTable) {
    ASSERT_EQ(peer_->send({"lock", "Daten", "Artikel", "4711"}), "ok");
    ASSERT_EQ(peer_->send(kOpenExclusive), "ok");
    const QString host = QSysInfo::machineHostName();
    // Each action is paired with the code it must raise. The peer holds both the record and the
    // exclusive use, so the two calls fail for different reasons but must name the same user, host
    // and table.
    const std::vector<std::pair<ErrorCode, std::function<void()>>> attempts = {
        {ErrorCode::RecordLocked, [&] { self_->lockRecord("Daten", "Artikel", "4711"); }},
        {ErrorCode::TableExclusive, [&] { self_->openTable("Daten", "Artikel", false); }},
    };
    for (const auto& [code, attempt] : attempts) {
        try {
            attempt();
            ADD_FAILURE() << "no error for code " << int(code);
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), code);
            // The name comes back as the caller wrote it, with its capital letter.
            EXPECT_EQ(e.table(), "Artikel");
            EXPECT_EQ(e.holderUser(), kPeerUser);
            EXPECT_EQ(e.holderHost(), host);
            EXPECT_TRUE(e.message().contains(kPeerUser)) << qPrintable(e.message());
        }
    }
}

TEST_F(LockRegistryTest, KilledHolderNeverBlocks) {
    struct Case {
        const char* what;
        std::vector<Step> afterKill;
    };
    // After the kill, each case begins with a different call, since any of them may be the first
    // to meet the dead session. "purged\t0" at the end means the calls before it have already
    // cleared that session away, which holds even when they merely asked for the holder. When the
    // purge comes first it counts one session, though that held a record and a table, and a second
    // purge finds none.
    const std::vector<Case> cases = {
        {"edit and exclusive open are free at once",
         {{Who::Self, kLock, "ok"},
          {Who::Self, kOpenExclusive, "ok"},
          {Who::Self, kPurge, "purged\t0"}}},
        {"shared open is free at once", {{Who::Self, kOpenShared, "ok"}}},
        {"the dead holder is not reported",
         {{Who::Self, kHolder, "none"},
          {Who::Self, kInUse, "no"},
          {Who::Self, kPurge, "purged\t0"}}},
        {"an explicit purge counts the dead session once",
         {{Who::Self, kPurge, "purged\t1"},
          {Who::Self, kPurge, "purged\t0"},
          {Who::Self, kLock, "ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case killed its helper, so a new one is needed as well as a new folder.
        start();
        // The refused lock before the kill shows that the peer really held the record; without it
        // the success afterwards would prove nothing.
        std::vector<Step> steps = {
            {Who::Peer,
             {"lock", "Daten", "Artikel", "4711", "bucht gerade den Artikelbestand neu"},
             "ok"},
            {Who::Peer, kOpenExclusive, "ok"},
            {Who::Self, kLock, "error\tRecordLocked\t{peer}"},
            {Who::Peer, {"kill"}, "killed"},
        };
        steps.insert(steps.end(), c.afterKill.begin(), c.afterKill.end());
        runScript(steps);
    }
}

// A program the holder started keeps running after the holder is killed; it must not keep the
// holder's session alive.
TEST_F(LockRegistryTest, ChildOfKilledHolderDoesNotKeepItsSession) {
    ASSERT_EQ(peer_->send(kLock), "ok");
    const QString child = peer_->send({"child"});
    ASSERT_TRUE(child.startsWith("child\t")) << qPrintable(child);
    // The answer is "child", a tab and the process id. The id is kept because this test has to end
    // the child itself after the holder is gone.
    const pid_t childPid = pid_t(child.section('\t', 1).toLongLong());
    peer_->kill();
    // The child is still running at this point. Getting the lock shows that the session ended with
    // the holder, whatever its child inherited.
    EXPECT_EQ(runLockCommand(*self_, kLock), "ok");
    ::kill(childPid, SIGKILL);
}

TEST_F(LockRegistryTest, PurgeRemovesOnlyTheDeadSessionsFiles) {
    // Taken before anything dies, as the list of files directly in the control folder that must
    // still be there after the purge.
    const QStringList before = QDir(folder_).entryList(QDir::Files);
    // One file for each live session, this process and the helper.
    ASSERT_EQ(sessionFiles().size(), 2) << qPrintable(sessionFiles().join(' '));
    // A file left by a process that died before it registered.
    QFile orphan(folder_ + "/Sitzungen/0b8e1e1c-8a4e-4a43-9a43-3d2b6c0f7e11.lck");
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    // Closed again so that nobody has the file open or locked: that is the state a dead process
    // leaves.
    orphan.close();
    ASSERT_EQ(peer_->send(kLock), "ok");
    peer_->kill();

    // One and not two: the count covers the registered session of the peer. The orphan has no
    // entry in the registry and is removed without being counted.
    EXPECT_EQ(self_->purgeStale(), 1);
    // What is left is the file of this process, whose session is alive.
    EXPECT_EQ(sessionFiles().size(), 1) << qPrintable(sessionFiles().join(' '));
    // The registry's own SQLite files are never touched.
    const QStringList after = QDir(folder_).entryList(QDir::Files);
    for (const QString& name : before)
        EXPECT_TRUE(after.contains(name)) << qPrintable(name);
    EXPECT_TRUE(before.contains("Sperren.sqlite"));
}

// The registry file is shared by everyone who can write the control folder: a session id in it
// never leads the purge to a file outside the session folder.
TEST_F(LockRegistryTest, ForeignSessionIdNamesNoFile) {
    // Seen from the folder "Sitzungen", the id "../Opfer" with ".lck" added would lead exactly to
    // this file.
    const QString victim = folder_ + "/Opfer.lck";
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + "/Sperren.sqlite").toUtf8().constData(), &db), SQLITE_OK);
    // Both sessions have the same database in use, so the insert waits up to 20 seconds for a lock
    // on it instead of failing at once.
    sqlite3_busy_timeout(db, 20000);
    // Adds a session with that id and lets it hold the record asked for below, so the registry has
    // to deal with the entry. The table is written in lower case and without extension, the form
    // in which the registry compares names.
    const int rc = sqlite3_exec(db,
                                "INSERT INTO session VALUES('../Opfer','Fremd','h',1,'');"
                                "INSERT INTO record_lock VALUES('Daten','artikel','4711',"
                                "'../Opfer',1,'','')",
                                nullptr, nullptr, nullptr);
    // Closed before the result is checked, because a failing ASSERT leaves the function and the
    // connection would stay open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);

    // The invented session is not alive, so its lock is taken over as from any dead holder, and
    // the file with the matching name must survive that.
    EXPECT_EQ(runLockCommand(*self_, kLock), "ok");
    EXPECT_TRUE(QFile::exists(victim));
}

TEST_F(LockRegistryTest, CleanExitLeavesNothingBehind) {
    // The peer leaves by itself without releasing its lock or its table. Unlike after a kill, the
    // purge finds no dead session, and both the record and the table are free.
    runScript({
        {Who::Peer, kLock, "ok"},
        {Who::Peer, kOpenShared, "ok"},
        {Who::Peer, {"quit"}, "bye"},
        {Who::Self, kPurge, "purged\t0"},
        {Who::Self, kLock, "ok"},
        {Who::Self, kOpenExclusive, "ok"},
    });
    EXPECT_EQ(sessionFiles().size(), 1) << qPrintable(sessionFiles().join(' '));
    // Destroying the registry is the clean exit of this side; the last session file goes with it.
    self_.reset();
    EXPECT_TRUE(sessionFiles().isEmpty()) << qPrintable(sessionFiles().join(' '));
}

// Stands outside the fixture because there the sessions are opened in SetUp, while here the
// opening itself has to fail.
TEST(LockRegistryStore, UnusableControlFolderIsReported) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Creates the missing parent folders first, so a case can name a path in a control folder that
    // does not exist yet.
    auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    struct Case {
        const char* what;
        std::function<QString(const QString& root)> prepare;  // returns the control folder
        bool needsPermissions;                                // root ignores file modes
    };
    const std::vector<Case> cases = {
        {"below a plain file",
         [&](const QString& root) {
             // A plain file takes the place of a parent folder, so the control folder below it
             // cannot be created.
             writeFile(root + "/Datei", "x");
             return root + "/Datei/Kontrolle";
         },
         false},
        {"registry file is no database",
         [&](const QString& root) {
             // As large as a usual database page but without the SQLite header, so the file can be
             // opened and yet not be read as a database.
             writeFile(root + "/Kontrolle/Sperren.sqlite", QByteArray(4096, 'x'));
             return root + "/Kontrolle";
         },
         false},
        {"session folder is a plain file",
         [&](const QString& root) {
             // The name that the registry needs for its folder of session files is taken by a
             // file.
             writeFile(root + "/Kontrolle/Sitzungen", "x");
             return root + "/Kontrolle";
         },
         false},
        {"folder without write permission",
         [&](const QString& root) {
             // The folder exists and can be entered and read, but the registry can create neither
             // its database nor a session file in it.
             QDir().mkpath(root + "/Kontrolle");
             QFile::setPermissions(root + "/Kontrolle",
                                   QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther);
             return root + "/Kontrolle";
         },
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && ::geteuid() == 0)
            continue;
        // Every case that runs gets a root of its own, so a broken folder does not affect the
        // others.
        const QString folder = c.prepare(tmp.filePath(QString::number(++n)));
        try {
            LockRegistry registry(folder, kSelfUser);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            // The different causes all have to arrive as one code, whether the folder, the
            // database or the session folder is at fault.
            EXPECT_EQ(e.code(), ErrorCode::StoreUnavailable) << qPrintable(e.message());
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(LockRegistryStore, AnUnusableRegistryIsRecreatedOnlyWhileNoOtherSessionLives) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.filePath("Kontrolle");
    const QString sessions = folder + "/Sitzungen";
    QDir().mkpath(sessions);
    // Kept in a variable to compare the file with it later, once in place and once after it was
    // moved aside.
    const QByteArray broken(4096, 'x');
    {
        QFile f(folder + "/Sperren.sqlite");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(broken);
    }
    // Opens the registry with leave to replace an unusable file. The result is returned to the
    // caller, so the registry lives as long as the caller keeps it.
    auto recreate = [&] {
        return std::make_unique<LockRegistry>(folder, kSelfUser,
                                              LockRegistry::Unusable::RecreateWhenUnused);
    };
    // A live session, or one still starting, may hold locks in the broken registry.
    for (const char* name : {"4d1c3f0e-0000-4000-8000-000000000001.lck",
                             ".4d1c3f0e-0000-4000-8000-000000000002.lck.neu"}) {
        SCOPED_TRACE(name);
        // Stands for another program that is registered or about to be, without a working
        // registry. It ends with each pass of the loop, so after the loop no other session is
        // left.
        auto other = std::make_unique<LockSessionFile>(sessions, name);
        try {
            recreate();
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::StoreUnavailable);
            EXPECT_TRUE(e.message().contains("Andere Programme sind noch angemeldet"))
                << qPrintable(e.message());
        }
        QFile f(folder + "/Sperren.sqlite");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The refused attempt must not have changed a byte, because the other program may still
        // rely on this file.
        EXPECT_EQ(f.readAll(), broken);
    }
    // Nobody left: the broken file goes aside and an empty registry works.
    auto registry = recreate();
    registry->lockRecord("Daten", "Artikel", "1");
    // Opened in the ordinary way, which fails on a broken file. That it opens and sees the lock
    // shows that the new file is a full registry shared by both sessions.
    LockRegistry second(folder, kPeerUser);
    EXPECT_THROW(second.lockRecord("Daten", "Artikel", "1"), DbError);
    const QStringList aside = QDir(folder).entryList({"Sperren-defekt-*.sqlite"}, QDir::Files);
    // One file set aside and no more: the refused attempts before have not left any copies.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder + "/" + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), broken);
}

TEST_F(LockRegistryTest, AGroupOfLocksTakesWhatIsFreeInOneGoAndCountsAsSingleLocksDo) {
    const auto on = [](const char* verb, const char* key) {
        return QStringList{verb, "Daten", "Artikel", key};
    };
    // Asks for three records at once; the answer has one digit for each in the same order, 1 for
    // taken and 0 for held by another session.
    const QStringList many{"lockmany", "Daten", "Artikel", "1", "2", "3"};
    // The peer has record 2 and this process record 3, so the group yields 1, 0, 1 and record 3
    // now has two uses. After two releases the peer can take it, then dies holding 2 and 3. The
    // same group now yields 1, 1, 1: record 1 gains a use, the other two pass over from the dead
    // holder. The holder answer ends with a tab because the status is empty.
    runScript({
        {Who::Peer, on("lock", "2"), "ok"},
        {Who::Self, on("lock", "3"), "ok"},
        {Who::Self, many, "taken\t1\t0\t1"},
        {Who::Peer, on("lock", "1"), "error\tRecordLocked\t{self}"},
        {Who::Peer, on("holder", "2"), "holder\t{peer}\t{peerpid}\t"},
        // Held twice now: one release leaves it held.
        {Who::Self, on("unlock", "3"), "ok"},
        {Who::Peer, on("lock", "3"), "error\tRecordLocked\t{self}"},
        {Who::Self, on("unlock", "3"), "ok"},
        {Who::Peer, on("lock", "3"), "ok"},
        // A dead holder's locks are taken over, as by a single lock.
        {Who::Peer, {"kill"}, "killed"},
        {Who::Self, many, "taken\t1\t1\t1"},
        {Who::Self, on("holder", "3"), "holder\t{self}\t{selfpid}\t"},
    });
}

// A single lock goes in one statement unless someone else holds the record: it meets another
// process's group at once, takes a dead holder's entry over, and keeps its status as before.
TEST_F(LockRegistryTest, ASingleLockMeetsAnotherProcessesGroupAtOnce) {
    // The status is left off the command when there is none, since a lock without a status and one
    // with a status are treated differently.
    const auto on = [](const char* verb, const char* key, const char* status = nullptr) {
        QStringList command{verb, "Daten", "Artikel", key};
        if (status)
            command << status;
        return command;
    };
    // The refused lock on 12 brought a status, and the holder answer after it shows the peer's
    // entry unchanged with its empty one. Record 11 passes over from the dead peer with one use;
    // locking it again makes two and sets the status, which the first release then leaves in
    // place. The second release removes the entry, so the answer is "none".
    runScript({
        {Who::Peer, {"lockmany", "Daten", "Artikel", "10", "11", "12"}, "taken\t1\t1\t1"},
        {Who::Self, on("lock", "10"), "error\tRecordLocked\t{peer}"},
        {Who::Self, on("lock", "12", "bucht gerade"), "error\tRecordLocked\t{peer}"},
        {Who::Peer, on("holder", "12"), "holder\t{peer}\t{peerpid}\t"},
        {Who::Self, on("lock", "13", "bucht gerade"), "ok"},
        {Who::Peer, on("holder", "13"), "holder\t{self}\t{selfpid}\tbucht gerade"},
        {Who::Peer, {"kill"}, "killed"},
        {Who::Self, on("lock", "11"), "ok"},
        {Who::Self, on("lock", "11", "storniert gerade"), "ok"},
        {Who::Self, on("holder", "11"), "holder\t{self}\t{selfpid}\tstorniert gerade"},
        // Held twice: the first release leaves it held.
        {Who::Self, on("unlock", "11"), "ok"},
        {Who::Self, on("holder", "11"), "holder\t{self}\t{selfpid}\tstorniert gerade"},
        {Who::Self, on("unlock", "11"), "ok"},
        {Who::Self, on("holder", "11"), "none"},
    });
}
