// Every window the subsystems registered opens on a started program and closes again, without a
// modal box waiting for input. Each window's size is recorded for the screen-size check.
#include "apps/velmarix/Subsystems.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/tests/ListFixture.h"
#include "testsupport/ScreenFit.h"

#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <QApplication>
#include <QWidget>

namespace {

// The smallest screen every window must fit.
constexpr QSize kScreen{1366, 768};

// Prompts windows show on opening or closing, as they are meant to; the smoke test answers them
// so that nothing waits.
struct ExpectedPrompt {
    const char* window;
    bool closing;
    vx::ui::MessageKind kind;
    const char* text;
    vx::ui::DialogResult answer;
};
const ExpectedPrompt kPrompts[] = {
    // A new database's administrator must set a password first; without one the program ends.
    {"TVelmarixMainForm", false, vx::ui::MessageKind::Information,
     "Administrator\nSie müssen ein Paßwort vergeben!", vx::ui::DialogResult::Ok},
    {"TVelmarixMainForm", false, vx::ui::MessageKind::Information,
     "Ohne Paßwort ist keine Anmeldung möglich.\nVelmarix wird beendet.", vx::ui::DialogResult::Ok},
    // The client settings keep the client's record in editing while they are open.
    {"TFormEinstellungen", true, vx::ui::MessageKind::Confirmation, "Änderungen speichern?",
     vx::ui::DialogResult::No},
    // The first-start set-up closed unsaved asks whether it comes again at the next start.
    {"TFormQuickStart", true, vx::ui::MessageKind::Confirmation,
     "Velmarix wird jetzt ohne Grundeinstellung gestartet!\nSoll dieser Dialog beim nächsten "
     "Start erneut gezeigt werden?",
     vx::ui::DialogResult::Yes},
    // The choice for the invoice copies must be made; the close button alone is refused.
    {"TDlgAdresseRechnungskopie", true, vx::ui::MessageKind::Error,
     "Sie müssen eine Auswahl treffen!", vx::ui::DialogResult::Ok},
};

void expectPrompts(vx::test::ScriptedDialogs& dialogs, const QString& window, bool closing) {
    for (const ExpectedPrompt& p : kPrompts)
        if (window == QLatin1String(p.window) && p.closing == closing)
            dialogs.expect(p.kind, QString::fromUtf8(p.text), p.answer);
}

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
    QStringList fit;
    {
        vx::ui::WindowContext context;
        std::unique_ptr<QObject> object = entry->create(context);
        auto* window = qobject_cast<QWidget*>(object.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), entry->className);
        expectPrompts(dialogs, entry->className, false);
        window->show();
        QCoreApplication::processEvents();
        size = window->frameGeometry().size();
        // The platform here draws no frame, and its screen is larger than a small one: a window
        // that opens taller than a desktop panel and the title bar leave of a small screen must
        // fit once made as small as that screen asks (as a window manager does).
        if (size.height() > vx::test::kSmallScreen.height())
            fit = vx::test::screenFitProblems(*window);
        expectPrompts(dialogs, entry->className, true);
        window->close();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RecordProperty("width", size.width());
    RecordProperty("height", size.height());
    std::printf("%s %dx%d%s%s\n", qUtf8Printable(entry->className), size.width(), size.height(),
                modal.isEmpty() ? "" : " modal: ", qUtf8Printable(modal.join(u' ')));
    EXPECT_LE(size.width(), kScreen.width());
    EXPECT_TRUE(fit.isEmpty()) << qPrintable(fit.join(QStringLiteral("; ")));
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
