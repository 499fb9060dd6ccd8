#include "platform/os/UserRegistry.h"
#include "platform/ui/AppKeyFilter.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/WindowService.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vx::ui;
using vx::test::ctl;
using vx::test::ScriptedDialogs;

namespace {

// A form with an edit inside a group box that records its hooks.
class TestForm : public Form {
public:
    explicit TestForm(const QString& name = "TFormTest") : Form(name) {
        auto* layout = new QVBoxLayout(this);
        auto* group = new QGroupBox(this);
        group->setObjectName("GroupBoxEdit");
        auto* inner = new QVBoxLayout(group);
        auto* edit = new QLineEdit(group);
        edit->setObjectName("EditName");
        inner->addWidget(edit);
        layout->addWidget(group);
    }
    bool allowClose = true;
    int shows = 0;
    int closes = 0;
    QList<int> keysDown;
    std::function<bool(QKeyEvent&)> onKey;
    std::function<bool(QChar&)> onChar;

protected:
    void formShow() override { ++shows; }
    void formClose() override { ++closes; }
    bool canClose() override { return allowClose; }
    bool formKeyDown(QKeyEvent& e) override {
        keysDown << e.key();
        return onKey ? onKey(e) : false;
    }
    bool formKeyPress(QChar& c) override { return onChar ? onChar(c) : false; }
};

void showAndWait(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

}  // namespace

TEST(Form, EveryWayOfClosingPassesTheCloseQuery) {
    const std::vector<std::pair<const char*, std::function<void(TestForm&)>>> ways = {
        {"Esc", [](TestForm& f) { vx::test::pressInWindow(&f, Qt::Key_Escape); }},
        {"close()", [](TestForm& f) { f.close(); }},
        {"modal result", [](TestForm& f) { f.setModalResult(DialogResult::Ok); }},
        {"reject()", [](TestForm& f) { f.reject(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        TestForm f;
        showAndWait(f);
        ctl<QLineEdit>(&f, "EditName")->setFocus();
        f.allowClose = false;
        closeIt(f);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.closes, 0);
        f.allowClose = true;
        closeIt(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.closes, 1);
    }
}

TEST(Form, ModalResultsKeepTheirNumbers) {
    TestForm f;
    showAndWait(f);
    f.setModalResult(DialogResult::No);
    EXPECT_EQ(f.result(), 7);
    EXPECT_EQ(f.modalResult(), DialogResult::No);
    showAndWait(f);
    f.reject();
    EXPECT_EQ(f.result(), 2);
    EXPECT_EQ(f.objectName(), "TFormTest");
    f.setTag(-1000);
    EXPECT_EQ(f.property("tag").toInt(), -1000);
}

TEST(Form, HelpCodeIsExchangedWhileShownAndStoredHeightComesBack) {
    vx::test::TempProgramFolder folder;
    exchangeHelpCode(11);
    {
        TestForm f;
        f.setHelpCode(87600);
        f.setStoredHeightKey("Fenster/TestH");
        f.resize(300, 200);
        showAndWait(f);
        EXPECT_EQ(currentHelpCode(), 87600);
        EXPECT_EQ(f.shows, 1);
        f.resize(300, 345);
        f.setModalResult(DialogResult::Ok);
        EXPECT_EQ(currentHelpCode(), 11);
    }
    EXPECT_EQ(vx::os::userRegistry()->value("Fenster/TestH").toInt(), 345);
    TestForm again;
    again.setStoredHeightKey("Fenster/TestH");
    again.resize(300, 200);
    showAndWait(again);
    EXPECT_EQ(again.height(), 345);
    exchangeHelpCode(0);
}

TEST(KeyFilter, AGlobalKeyIsHandledOnceWhereverTheFocusIs) {
    TestForm f;
    showAndWait(f);
    QLineEdit* edit = ctl<QLineEdit>(&f, "EditName");
    edit->setFocus();
    int seen = 0;
    const int id = AppKeyFilter::instance().addHandler([&](QKeyEvent& e, QWidget*) {
        if (e.key() == Qt::Key_F12)
            ++seen;
        return false;  // not consumed: the key travels on through the parents
    });
    vx::test::pressInWindow(&f, Qt::Key_F12);
    EXPECT_EQ(seen, 1);
    // Shift alone is no key of its own
    vx::test::pressInWindow(&f, Qt::Key_Shift, Qt::ShiftModifier);
    // with nothing focused the window itself receives it
    edit->clearFocus();
    vx::test::press(&f, Qt::Key_F12);
    EXPECT_EQ(seen, 2);
    AppKeyFilter::instance().removeHandler(id);
    vx::test::press(&f, Qt::Key_F12);
    EXPECT_EQ(seen, 2);
}

TEST(KeyFilter, KeyPreviewSeesKeysBeforeTheControlAndMayChangeTheCharacter) {
    TestForm f;
    showAndWait(f);
    QLineEdit* edit = ctl<QLineEdit>(&f, "EditName");
    edit->setFocus();
    f.onChar = [](QChar& c) {
        if (c == ',')
            c = ':';
        return c == 'x';  // consumed
    };
    // without preview the edit takes its keys and the form sees only what the edit leaves
    vx::test::type(edit, "a,");
    EXPECT_EQ(edit->text(), "a,");
    EXPECT_TRUE(f.keysDown.isEmpty());

    edit->clear();
    f.setKeyPreview(true);
    f.onKey = [](QKeyEvent& e) { return e.key() == Qt::Key_F2; };
    vx::test::type(edit, "Müx,ß");
    EXPECT_EQ(edit->text(), "Mü:ß");
    vx::test::pressInWindow(&f, Qt::Key_F2);
    EXPECT_EQ(f.keysDown.count(Qt::Key_F2), 1);
    // a key the edit ignores still reaches the form once only
    vx::test::pressInWindow(&f, Qt::Key_F9);
    EXPECT_EQ(f.keysDown.count(Qt::Key_F9), 1);
}

TEST(MayOpenForm, RefusesVisibleFormsAndFormsThatShouldBeNew) {
    EXPECT_TRUE(mayOpenForm(nullptr, true));
    EXPECT_FALSE(mayOpenForm(nullptr, false));
    TestForm f("TFormAnreden");
    // hidden and not to be created anew: may open
    EXPECT_TRUE(mayOpenForm(&f, false));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error,
                       "Gewünschtes Formular an dieser Stelle nicht verfügbar!\nTFormAnreden");
        EXPECT_FALSE(mayOpenForm(&f, true));
    }
    showAndWait(f);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information,
                       "Sie arbeiten gerade im gewünschten Formular!\nTFormAnreden");
        EXPECT_FALSE(mayOpenForm(&f, false));
    }
    TestForm other("TFormAndere");
    showAndWait(other);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error,
                       "Gewünschtes Formular an dieser Stelle nicht verfügbar!\nTFormAnreden");
        EXPECT_FALSE(mayOpenForm(&f, false));
    }
}

TEST(WindowService, ModalFormsAreTheActiveFormWhileTheyRun) {
    vx::test::ScriptedWindows windows;
    TestForm list("TFormAdressen");
    showAndWait(list);
    EXPECT_EQ(getAktivesFensterKennung('O'), 100);
    TestForm items("TFormOffenePosten");
    int codeInside = -1;
    windows.onModal("TFormOffenePosten", [&](Form& f) {
        codeInside = getAktivesFensterKennung('X');
        EXPECT_EQ(FormRegistry::instance().modalStack(), QList<QObject*>{&f});
        return DialogResult::Ok;
    });
    EXPECT_EQ(runModal(items), DialogResult::Ok);
    EXPECT_EQ(codeInside, 410);
    EXPECT_TRUE(FormRegistry::instance().modalStack().isEmpty());
    EXPECT_EQ(windows.shown(), QStringList{"TFormOffenePosten"});
}

TEST(WindowCodes, ClassNamesGiveTheirCodes) {
    const std::vector<std::pair<QString, int>> cases = {
        {"TFormAdresse", 100}, {"TFormArtikelMaske", 200},  {"TFormBelegBemerkung", 300},
        {"TFormObjekte", 310}, {"TFormOffenerPosten", 400}, {"TFormKalender", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(aktivesFensterKennung(name, 'O'), code) << name.toStdString();
}

TEST(ReleaseFormAndNil, ClearsTheVariableBeforeTheFormGoes) {
    QPointer<TestForm> watch = new TestForm;
    TestForm* f = watch.data();
    releaseFormAndNil(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(watch.isNull());  // freed after its pending events
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(KeyFilter, ShiftedDigitsOfTheGermanLayoutAreNamedByTheirDigit) {
    const std::vector<std::tuple<int, Qt::KeyboardModifiers, int>> cases = {
        {Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_1},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_2},
        {Qt::Key_section, Qt::ShiftModifier, Qt::Key_3},
        {Qt::Key_Equal, Qt::ShiftModifier, Qt::Key_0},
        {Qt::Key_1, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_1},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_A},
        // without Shift the character is meant as such
        {Qt::Key_Slash, Qt::NoModifier, Qt::Key_Slash},
    };
    for (const auto& [key, mods, expected] : cases)
        EXPECT_EQ(normalizedKey(key, mods), expected) << std::hex << key;
}
