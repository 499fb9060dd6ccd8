// The program's global keys, pressed in the windows where a user presses them.
#include "shell/forms/GlobalKeys.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/Form.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/HelpWiki.h"
#include "shell/search/forms/TFormExtraFelder.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

QList<QUrl>& globalKeysOpenedUrls() {
    static QList<QUrl> urls;
    return urls;
}

// A window of the program that shows no record, with an edit that has the focus.
class GlobalKeysForm : public vx::ui::Form {
public:
    explicit GlobalKeysForm(const QString& className) : vx::ui::Form(className) {
        setHelpCode(600);
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    QLineEdit* edit;
};

// Client 1 open with the extra fields switched on, the keys installed as the program does.
class GlobalKeysTest : public vx::test::ClientFixture {
protected:
    GlobalKeysTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1\nExtraFelder=1") {
        add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
        add(*dm->TAnreden, {{"IDa", "HR"}, {"Anrede", "Herr"}});
        dm->TAnreden->first();
        vx::shell::extraFieldContext() = {};
    }
    ~GlobalKeysTest() override { vx::os::setUrlSink(nullptr); }

    // Shows `window`, makes it the active one and presses the key in it.
    static void pressIn(QWidget& window, int key, Qt::KeyboardModifiers modifiers) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        vx::test::pressInWindow(&window, key, modifiers);
    }

    // A row of ExtraFelder through the data module's cursor.
    void addExtra(int linkId, const char* linkIda, const char* ida, const char* inhalt) {
        add(*dm->TExtraFelderLink, {{"ChangeCount", 0},
                                    {"MandantID", 1},
                                    {"LinkTable", 51},
                                    {"LinkID", linkId},
                                    {"LinkIDa", linkIda},
                                    {"LinkGruppeID", -1},
                                    {"LinkBarcode", -1},
                                    {"IDa", ida},
                                    {"Inhalt", inhalt}});
    }

    vx::shell::GlobalKeys keys{[this] { return dm.get(); }};
    vx::test::ScriptedWindows windows;
};

struct WikiCase {
    const char* name;
    const char* window;
    bool tablesOpen;
    bool opens;
};

class CtrlF1Test : public GlobalKeysTest, public ::testing::WithParamInterface<WikiCase> {};

}  // namespace

// Ctrl+F1 opens the wiki page of the window it is pressed in; before the client's tables are
// open only in the start dialogs.
TEST_P(CtrlF1Test, OpensTheWikiPageOfTheWindow) {
    const WikiCase& c = GetParam();
    program.writeFile(QStringLiteral("Velmarix.wiki"), "00600 Extra-Felder\n");
    vx::shell::setHelpWikiEnabled(true);
    globalKeysOpenedUrls().clear();
    vx::os::setUrlSink([](const QUrl& u) {
        globalKeysOpenedUrls() << u;
        return true;
    });
    const bool open = dm->TabellenOffen;
    dm->TabellenOffen = c.tablesOpen;
    GlobalKeysForm form(QString::fromLatin1(c.window));
    pressIn(form, Qt::Key_F1, Qt::ControlModifier);
    dm->TabellenOffen = open;
    const QList<QUrl> expected{
        QUrl(vx::shell::helpWikiBaseAddress() + QStringLiteral("/index.php/Extra-Felder"))};
    EXPECT_EQ(globalKeysOpenedUrls(), c.opens ? expected : QList<QUrl>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, CtrlF1Test,
                         ::testing::Values(WikiCase{"AnyWindow", "TDlgProbe", true, true},
                                           WikiCase{"BeforeTheTables", "TDlgProbe", false, false},
                                           WikiCase{"LoginBeforeTheTables", "TDlgLogin", false,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// When no browser starts the user is told so, with the address to open by hand.
TEST_F(GlobalKeysTest, CtrlF1SaysWhenNoBrowserStarts) {
    vx::shell::setHelpWikiEnabled(false);
    vx::os::setUrlSink([](const QUrl&) { return false; });
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral(
                            "^Die Online-Hilfe konnte nicht im Browser geöffnet werden")));
    GlobalKeysForm form(QStringLiteral("TDlgProbe"));
    pressIn(form, Qt::Key_F1, Qt::ControlModifier);
}

// Ctrl+Shift+X in a list whose kind has no extra fields yet offers to define them; Yes opens
// the definitions of the table, No nothing.
TEST_F(GlobalKeysTest, ExtraFieldsKeyOffersToDefineTheFirstFields) {
    const QString question = QStringLiteral(
        "Für ANREDEN wurden noch keine Extra-Felder definiert!\nMöchten Sie dies jetzt tun?");
    QString headline;
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        EXPECT_EQ(static_cast<TFormExtraFelder&>(f).mode(), vx::shell::ExtraFeldMode::Definitions);
        headline = vx::test::ctl<QLabel>(&f, QStringLiteral("PanelHeadline"))->text();
        return DialogResult::Cancel;
    });
    TFormAnreden form;
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    pressIn(form, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(windows.shown().isEmpty());
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    pressIn(form, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormExtraFelder")});
    EXPECT_EQ(headline, QStringLiteral("Felddefinition ANREDEN"));
    const vx::shell::ExtraFeldKontext& ctx = vx::shell::extraFieldContext();
    EXPECT_TRUE(ctx.definition);
    EXPECT_EQ(ctx.kind, 51);
    EXPECT_EQ(ctx.record.linkId, -10000);
}

// With definitions, Ctrl+Shift+X shows the values of the current record while the data
// module's cursor holds the kind's definitions; afterwards it holds all rows again.
TEST_F(GlobalKeysTest, ExtraFieldsKeyShowsTheValuesOfTheCurrentRecord) {
    addExtra(-10000, "X", "FARBE", "Lieblingsfarbe");
    addExtra(-1, "HR", "FARBE", "blau");
    ASSERT_TRUE(dm->TAnreden->locate(QStringLiteral("IDa"), {QStringLiteral("HR")}));
    qint64 definitions = -1;
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        auto& extra = static_cast<TFormExtraFelder&>(f);
        EXPECT_EQ(extra.mode(), vx::shell::ExtraFeldMode::Values);
        EXPECT_EQ(extra.cursor().recordCount(), 1);
        definitions = dm->TExtraFelderLink->recordCount();
        return DialogResult::Cancel;
    });
    TFormAnreden form;
    pressIn(form, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormExtraFelder")});
    EXPECT_EQ(definitions, 1);
    const vx::shell::ExtraFeldKontext& ctx = vx::shell::extraFieldContext();
    EXPECT_FALSE(ctx.definition);
    EXPECT_EQ(ctx.record.linkIda, QStringLiteral("HR"));
    EXPECT_EQ(ctx.definitionKey.linkId, -10000);
    EXPECT_EQ(dm->TExtraFelderLink->recordCount(), 2);
    EXPECT_TRUE(dm->TExtraFelderLink->indexName().isEmpty());
}

// Ctrl+Shift+Alt+X opens the definitions of the table without asking.
TEST_F(GlobalKeysTest, ExtraFieldsKeyWithAltOpensTheDefinitions) {
    windows.onModal(QStringLiteral("TFormExtraFelder"), [](vx::ui::Form& f) {
        EXPECT_EQ(static_cast<TFormExtraFelder&>(f).mode(), vx::shell::ExtraFeldMode::Definitions);
        return DialogResult::Cancel;
    });
    TFormAnreden form;
    pressIn(form, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormExtraFelder")});
}

// A window without a record of a known kind has no extra fields; with the switch off the key
// does nothing.
TEST_F(GlobalKeysTest, ExtraFieldsKeyRefusesWindowsWithoutARecordAndNeedsTheSwitch) {
    GlobalKeysForm form(QStringLiteral("TDlgProbe"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Zur aktuellen Datenquelle können keine Extra-Felder angelegt "
                                  "werden!"));
    pressIn(form, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    setSystemSwitches("Modus=1");
    TFormAnreden list;
    pressIn(list, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(windows.shown().isEmpty());
}
