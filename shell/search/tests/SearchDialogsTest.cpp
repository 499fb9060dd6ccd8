#include "shell/search/forms/TDlgGeneralSuche.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

vx::shell::ScanSettings scanner(bool zeitGlobal = false) {
    vx::shell::ScanSettings s;
    s.header = QStringLiteral("~");
    s.terminator = QStringLiteral("\r");
    s.zeitGlobal = zeitGlobal;
    s.activeMandantID = 1;
    return s;
}

// The quick search shown for the address list with three sort orders.
class QuickSearchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        vx::shell::rememberedRecord() = {};
        dlg.setScanSettings([this] { return settings; });
        dlg.PrepareSearch(1, QStringList{"Name", "Ort", "PLZ", "Land"}, true);
    }
    void TearDown() override {
        dlg.hide();
        vx::shell::rememberedRecord() = {};
    }
    void open(int row = 0) {
        dlg.SearchRow = row;
        dlg.show();
        dlg.activateWindow();
        QApplication::processEvents();
    }
    QLineEdit* edit(int row) { return ctl<QLineEdit>(&dlg, QStringLiteral("Edit%1").arg(row)); }

    vx::shell::ScanSettings settings = scanner();
    TDlgSchnellsuche dlg;
};

TEST_F(QuickSearchWindow, LayoutFollowsPrepareSearch) {
    open();
    EXPECT_EQ(ctl<QLabel>(&dlg, "PanelHeadline")->text(), "Schnellsuche: Adresse");
    EXPECT_EQ(ctl<QLabel>(&dlg, "Label2")->text(), "Ort");
    EXPECT_TRUE(edit(4)->isVisible());
    EXPECT_FALSE(edit(5)->isVisible());
    EXPECT_TRUE(ctl<QToolButton>(&dlg, "Button4")->isVisible());
    EXPECT_FALSE(ctl<QToolButton>(&dlg, "Button1")->isVisible());
    EXPECT_EQ(dlg.height(), dlg.createdHeight() - 4 * 24);
    EXPECT_EQ(QApplication::focusWidget(), edit(1));
}

// However many rows a kind shows, the buttons stay below the last shown edit.
struct RowsCase {
    const char* name;
    int kind;
    int labels;
};

class QuickSearchRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(QuickSearchRows, ButtonsStayBelowTheEdits) {
    const RowsCase& c = GetParam();
    TDlgSchnellsuche dlg;
    QStringList labels;
    for (int i = 0; i < c.labels; ++i)
        labels << QStringLiteral("Sortierung %1").arg(i + 1);
    dlg.PrepareSearch(c.kind, labels, false);
    dlg.show();
    int lastBottom = 0;
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        if (e->isVisible())
            lastBottom = qMax(lastBottom, e->geometry().bottom());
    const auto* suchen = ctl<QPushButton>(&dlg, "ButtonSuchen");
    EXPECT_GT(suchen->y(), lastBottom);
    EXPECT_LE(suchen->geometry().bottom(), dlg.height());
}

INSTANTIATE_TEST_SUITE_P(Table, QuickSearchRows,
                         ::testing::Values(RowsCase{"AddressFour", 1, 4},
                                           RowsCase{"AddressSeven", 1, 7},
                                           RowsCase{"DocumentOne", 3, 1},
                                           RowsCase{"DocumentSeven", 3, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickSearchWindow, ScannedKeysReachNoEdit) {
    open(1);
    vx::test::type(edit(2), "ab~#2ART-7\r");
    EXPECT_EQ(edit(2)->text(), "ab");
    EXPECT_EQ(dlg.result(), int(TDlgSchnellsuche::kRecordKey));
    EXPECT_EQ(vx::shell::scanResult().ScanKind, 20);
    EXPECT_EQ(vx::shell::scanResult().ScanText, "ART-7");
    EXPECT_FALSE(vx::shell::scanResult().ScanFromMemory);
}

// A prefix character followed by more than any code: the keys arrive in the edit after all.
TEST_F(QuickSearchWindow, ARunLongerThanAnyCodeIsTypedAfterAll) {
    open();
    const QString run = "~" + QString(vx::shell::ScannerInput::kLongestCode + 20, 'w');
    vx::test::type(edit(1), run);
    EXPECT_EQ(edit(1)->text(), run);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(QuickSearchWindow, WithoutFramingEveryKeyIsTyped) {
    settings.terminator.clear();
    open();
    vx::test::type(edit(1), "~#2A");
    EXPECT_EQ(edit(1)->text(), "~#2A");
}

TEST_F(QuickSearchWindow, RefusedScanKeepsTheDialogOpen) {
    settings = scanner(true);
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error, "Dieser Beleg gehört zu einem anderen Mandanten!");
    open();
    vx::test::type(edit(1), "~#32A5\r");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(vx::shell::scanResult().ScanKind, 0);
    EXPECT_TRUE(edit(1)->text().isEmpty());
}

TEST_F(QuickSearchWindow, EnterSearchesOnlyWithText) {
    open();
    vx::test::press(edit(1), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit(2));
    vx::test::type(edit(2), "Bonn");
    vx::test::press(edit(2), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(DialogResult::Ok));
    EXPECT_EQ(dlg.SearchRow, 1);
    EXPECT_EQ(dlg.SearchText, "Bonn");
}

TEST_F(QuickSearchWindow, MemoryButtonOnlyForTheActiveClient) {
    vx::shell::rememberedRecord() = {2, 10, 4711, {}};
    open();
    EXPECT_FALSE(ctl<QPushButton>(&dlg, "ButtonMem")->isVisible());
    vx::test::press(edit(1), Qt::Key_F12);
    EXPECT_TRUE(dlg.isVisible());
    dlg.hide();

    vx::shell::rememberedRecord() = {1, 10, 4711, {}};
    open();
    QPushButton* mem = ctl<QPushButton>(&dlg, "ButtonMem");
    EXPECT_TRUE(mem->isVisible());
    EXPECT_EQ(mem->toolTip(), "Adresse 4711 anzeigen");
    vx::test::press(edit(1), Qt::Key_F12);
    EXPECT_EQ(dlg.result(), int(TDlgSchnellsuche::kRecordKey));
    EXPECT_EQ(vx::shell::scanResult().ScanText, "4711");
    EXPECT_TRUE(vx::shell::scanResult().ScanFromMemory);
}

TEST_F(QuickSearchWindow, CountryPickerAppendsADash) {
    dlg.setPickers({{}, {}, [] { return std::optional<QString>("DE"); }});
    open(3);
    vx::test::press(edit(4), Qt::Key_F5);
    EXPECT_EQ(edit(4)->text(), "DE-");
    EXPECT_EQ(edit(4)->cursorPosition(), 3);
}

TEST(QuickSearchWindowCase, ArticleRowsAreUpperCase) {
    TDlgSchnellsuche dlg;
    dlg.setScanSettings([] { return vx::shell::ScanSettings{}; });
    dlg.PrepareSearch(2, QStringList{"Nummer", "Suchcode", "Text"}, false);
    dlg.show();
    QApplication::processEvents();
    vx::test::type(ctl<QLineEdit>(&dlg, "Edit1"), "ab-1");
    vx::test::type(ctl<QLineEdit>(&dlg, "Edit3"), "ab");
    EXPECT_EQ(ctl<QLineEdit>(&dlg, "Edit1")->text(), "AB-1");
    EXPECT_EQ(ctl<QLineEdit>(&dlg, "Edit3")->text(), "ab");
}

// The document search dialog with the document list showing its open documents.
class GeneralSearchWindow : public ::testing::Test {
protected:
    void open(DocumentListShows shows) {
        dlg.setDocumentListShows([shows] { return shows; });
        dlg.show();
        QApplication::processEvents();
    }
    template <class T>
    T* c(const char* name) {
        return ctl<T>(&dlg, QString::fromLatin1(name));
    }
    TDlgGeneralSuche dlg;
};

TEST_F(GeneralSearchWindow, SecondTextAloneBecomesTheFirst) {
    vx::test::ScriptedDialogs dialogs;
    open(DocumentListShows::Open);
    EXPECT_EQ(c<QCheckBox>("CheckBoxOffen")->text(), "nur offene Belege");
    c<QLineEdit>("EditSuchtext2")->setText("bohrer");
    c<QCheckBox>("CheckBoxPosition")->setChecked(true);
    c<QPushButton>("ButtonSuchen")->click();
    EXPECT_EQ(dlg.result(), int(DialogResult::Ok));
    EXPECT_EQ(vx::shell::generalSearch().GeneralSearchText1, "BOHRER");
    EXPECT_EQ(vx::shell::generalSearch().GeneralSearchText2, "");
    EXPECT_TRUE(vx::shell::generalSearch().GeneralSearchOnlyOpen);
}

TEST_F(GeneralSearchWindow, AllDocumentsShownMeansNotOnlyOpen) {
    vx::test::ScriptedDialogs dialogs;
    open(DocumentListShows::Other);
    EXPECT_EQ(c<QCheckBox>("CheckBoxOffen")->text(), "nur RA-Belege");
    dlg.hide();
    open(DocumentListShows::All);
    EXPECT_FALSE(c<QCheckBox>("CheckBoxOffen")->isVisible());
    c<QLineEdit>("EditSuchtext1")->setText("x");
    c<QCheckBox>("CheckBoxAdresse")->setChecked(true);
    c<QPushButton>("ButtonSuchen")->click();
    EXPECT_FALSE(vx::shell::generalSearch().GeneralSearchOnlyOpen);
}

TEST_F(GeneralSearchWindow, FailedChecksFocusTheirControl) {
    open(DocumentListShows::All);
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, "Geben Sie einen Suchtext ein!");
        c<QPushButton>("ButtonSuchen")->click();
        EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>("EditSuchtext1"));
    }
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information, "Wählen Sie aus, wo gesucht werden soll!");
        c<QLineEdit>("EditSuchtext1")->setText("x");
        c<QPushButton>("ButtonSuchen")->click();
        EXPECT_EQ(QApplication::focusWidget(), c<QCheckBox>("CheckBoxAdresse"));
        EXPECT_TRUE(dlg.isVisible());
    }
}

TEST_F(GeneralSearchWindow, MatchCodeAndDateKeys) {
    dlg.setMatchCodeResolver([](const QString& text) -> std::optional<int> {
        return text == "MEIER" ? std::optional<int>(17) : std::nullopt;
    });
    open(DocumentListShows::All);
    auto* matchCode = c<QLineEdit>("EditMatchCode");
    matchCode->setText("MEIER");
    matchCode->setFocus();
    vx::test::press(matchCode, Qt::Key_F5);
    EXPECT_EQ(dlg.SearchAdresseID, 17);
    EXPECT_EQ(c<QLineEdit>("EditAdresseID")->text(), "17");
    EXPECT_TRUE(matchCode->text().isEmpty());

    auto* datum = c<QLineEdit>("EditDatum");
    datum->setText("28.02.2024");
    datum->setFocus();
    vx::test::type(datum, "++-+");
    EXPECT_EQ(datum->text(), "01.03.2024");
}

}  // namespace
