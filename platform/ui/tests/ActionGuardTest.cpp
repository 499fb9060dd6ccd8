#include "DataFixture.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Form.h"
#include "testsupport/Typing.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace vx::ui;
using vx::db::State;

namespace {

// How the refusing rule stops the save.
enum class Refusal { RuleAborts, EngineError, OtherError };

struct RefusalCase {
    const char* name;
    Refusal refusal;
    const char* shown;  // the one box the user sees
};

const RefusalCase kRefusals[] = {
    {"RuleShowsItsOwnBox", Refusal::RuleAborts, "Die Regel lehnt ab!"},
    {"EngineErrorIsShown", Refusal::EngineError, "Schlüsselverletzung"},
    {"AnyOtherErrorIsShown", Refusal::OtherError, "kaputt"},
};

// A window with the entry points a user has: navigator, button, menu command, timer, key, bound
// edit; each of them saves the record.
class Window : public Form {
public:
    explicit Window(vx::db::DataSource* source) : Form(QStringLiteral("TFormWache")) {
        auto* layout = new QVBoxLayout(this);
        navigator = new DbNavigator(this);
        navigator->setDataSource(source);
        layout->addWidget(navigator);
        edit = new DbEdit(this);
        edit->setDataSource(source);
        edit->setDataField(QStringLiteral("Name1"));
        layout->addWidget(edit);
        other = new QLineEdit(this);
        layout->addWidget(other);
        button = new QPushButton(QStringLiteral("Speichern"), this);
        layout->addWidget(button);
        auto post = [source] { source->dataSet()->post(); };
        connectGuarded(button, &QPushButton::clicked, this, post);
        command = new QAction(QStringLiteral("Speichern"), this);
        connectGuarded(command, &QAction::triggered, this, post);
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connectGuarded(timer, &QTimer::timeout, this, [this, post] {
            ticked = true;
            post();
        });
        source_ = source;
    }
    DbNavigator* navigator;
    DbEdit* edit;
    QLineEdit* other;
    QPushButton* button;
    QAction* command;
    QTimer* timer;
    bool ticked = false;

protected:
    bool formKeyDown(QKeyEvent& e) override {
        if (e.key() != Qt::Key_F2)
            return false;
        source_->dataSet()->post();
        return true;
    }

private:
    vx::db::DataSource* source_;
};

enum class Entry { Navigator, Button, MenuCommand, Timer, KeyPreviewed, KeyOfTheForm };

struct EntryCase {
    const char* name;
    Entry entry;
};

class ActionGuardTest : public vx::ui::test::DataFixture,
                        public ::testing::WithParamInterface<std::tuple<EntryCase, RefusalCase>> {
protected:
    void refuseSaves(Refusal refusal) {
        addresses->beforePost = [refusal](vx::db::Table&) {
            switch (refusal) {
                case Refusal::RuleAborts:
                    showError(QStringLiteral("Die Regel lehnt ab!"));
                    throw vx::db::Aborted();
                case Refusal::EngineError:
                    throw vx::db::DbError(vx::db::ErrorCode::KeyViolation,
                                          QStringLiteral("Schlüsselverletzung"));
                case Refusal::OtherError:
                    throw std::runtime_error("kaputt");
            }
        };
    }
    vx::test::ScriptedDialogs& dialogs() { return dialogs_; }

private:
    vx::test::ScriptedDialogs dialogs_;
};

TEST_P(ActionGuardTest, ARefusedSaveShowsOneBoxAndKeepsTheRecordInEdit) {
    const auto& [entry, refusal] = GetParam();
    addresses->open();
    Window w(source.get());
    w.setKeyPreview(entry.entry == Entry::KeyPreviewed);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    addresses->insert();
    addresses->fieldByName("ID").setValue(1);
    addresses->fieldByName("Name1").setValue("Muster GmbH");
    refuseSaves(refusal.refusal);
    dialogs().expect(MessageKind::Error, QString::fromUtf8(refusal.shown));
    switch (entry.entry) {
        case Entry::Navigator:
            w.navigator->button(DbNavigator::Post)->click();
            break;
        case Entry::Button:
            w.button->click();
            break;
        case Entry::MenuCommand:
            w.command->trigger();
            break;
        case Entry::Timer:
            w.timer->start(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.ticked; }));
            break;
        case Entry::KeyPreviewed:
        case Entry::KeyOfTheForm:
            w.other->setFocus();
            vx::test::pressInWindow(&w, Qt::Key_F2);
            break;
    }
    dialogs().verifyAllUsed();
    EXPECT_EQ(dialogs().transcript().size(), 1u);
    EXPECT_EQ(addresses->state(), State::Insert);
    EXPECT_EQ(addresses->fieldByName("Name1").asString(), "Muster GmbH");
    EXPECT_TRUE(w.isVisible());
    // Once the rule agrees, the same record saves.
    addresses->beforePost = nullptr;
    w.navigator->button(DbNavigator::Post)->click();
    EXPECT_EQ(addresses->state(), State::Browse);
    EXPECT_EQ(addresses->recordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEntryPoint, ActionGuardTest,
    ::testing::Combine(::testing::Values(EntryCase{"Navigator", Entry::Navigator},
                                         EntryCase{"Button", Entry::Button},
                                         EntryCase{"MenuCommand", Entry::MenuCommand},
                                         EntryCase{"Timer", Entry::Timer},
                                         EntryCase{"KeyPreviewed", Entry::KeyPreviewed},
                                         EntryCase{"KeyOfTheForm", Entry::KeyOfTheForm}),
                       ::testing::ValuesIn(kRefusals)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class GuardedControls : public vx::ui::test::DataFixture {
protected:
    vx::test::ScriptedDialogs dialogs;
};

TEST_F(GuardedControls, AControlWhoseTextTheFieldRefusesKeepsTheRecordInEdit) {
    addresses->open();
    Window w(source.get());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    addresses->insert();
    addresses->fieldByName("Name1").onValidate = [](vx::db::Field&, const QVariant&) {
        showError(QStringLiteral("Kein gültiger Name!"));
        throw vx::db::Aborted();
    };
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein gültiger Name!"));
    w.edit->setFocus();
    vx::test::type(w.edit, "X");
    w.other->setFocus();
    dialogs.verifyAllUsed();
    EXPECT_EQ(addresses->state(), State::Insert);
    addresses->cancel();
}

TEST_F(GuardedControls, LeavingARecordWhoseSaveIsRefusedStaysOnItInTheGrid) {
    fillAddresses(3);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    addresses->edit();
    addresses->fieldByName("Name1").setValue("Geändert");
    addresses->beforePost = [](vx::db::Table&) {
        showError(QStringLiteral("Die Regel lehnt ab!"));
        throw vx::db::Aborted();
    };
    dialogs.expect(MessageKind::Error, QStringLiteral("Die Regel lehnt ab!"));
    grid.setCurrentIndex(grid.model()->index(2, 0));
    dialogs.verifyAllUsed();
    EXPECT_EQ(addresses->state(), State::Edit);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 1);
    addresses->cancel();
}

TEST_F(GuardedControls, AFormWhoseCloseQueryFailsStaysOpen) {
    class Closing : public Form {
    public:
        Closing() : Form(QStringLiteral("TFormZu")) {}

    protected:
        bool canClose() override { throw vx::db::DbError(vx::db::ErrorCode::Sql, "belegt"); }
    } form;
    form.show();
    dialogs.expect(MessageKind::Error, QStringLiteral("belegt"));
    form.setModalResult(DialogResult::Ok);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
