// Every window the subsystems registered opens on a started program and closes again, without a
// modal box waiting for input. Each window's size is recorded for the screen-size check.
#include "apps/velmarix/Subsystems.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/tests/ListFixture.h"

#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <QApplication>
#include <QWidget>

namespace {

// The smallest screen every window must fit.
constexpr QSize kScreen{1366, 768};

QStringList registeredWindows() {
    vx::ui::Catalogue& c = vx::ui::catalogue();
    if (c.windows().empty())
        vx::app::registerSubsystems(c);
    QStringList names;
    for (const vx::ui::WindowEntry& w : c.windows())
        names << w.className;
    return names;
}

// A program folder with a created database, client 1 open and employee 1 logged in. Windows a
// window runs modally are answered with "Abbrechen" and listed.
class WindowSmokeTest : public vx::test::ListFixture,
                        public ::testing::WithParamInterface<QString> {
protected:
    WindowSmokeTest() {
        previousRunner_ = vx::ui::WindowService::instance().setModalRunner([this](vx::ui::Form& f) {
            modal << f.objectName();
            return vx::ui::DialogResult::Cancel;
        });
    }
    ~WindowSmokeTest() override {
        vx::ui::WindowService::instance().setModalRunner(std::move(previousRunner_));
    }

    QStringList modal;

private:
    vx::ui::WindowService::ModalRunner previousRunner_;
};

}  // namespace

TEST_P(WindowSmokeTest, OpensAndCloses) {
    const vx::ui::WindowEntry* entry = vx::ui::catalogue().window(GetParam());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->create);
    QSize size;
    {
        vx::ui::WindowContext context;
        std::unique_ptr<QObject> object = entry->create(context);
        auto* window = qobject_cast<QWidget*>(object.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), entry->className);
        window->show();
        QCoreApplication::processEvents();
        size = window->frameGeometry().size();
        window->close();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RecordProperty("width", size.width());
    RecordProperty("height", size.height());
    std::printf("%s %dx%d%s%s\n", qUtf8Printable(entry->className), size.width(), size.height(),
                modal.isEmpty() ? "" : " modal: ", qUtf8Printable(modal.join(u' ')));
    EXPECT_LE(size.width(), kScreen.width());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WindowSmokeTest, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // Test names take letters, digits and '_' only ("vx::batch::…").
                             std::string name = info.param.toStdString();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
