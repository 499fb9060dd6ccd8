#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "printforms/exchange/FormExchange.h"
#include "printforms/exchange/FormularTBS.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using vx::db::Table;
using vx::printforms::FormularTBS;
using vx::printforms::ImportStatus;
using vx::ui::MessageKind;

namespace {

class FormularTBSTest : public vx::test::ClientFixture {
protected:
    FormularTBSTest() : tbs(*dm) {}

    Table& t() { return tbs.table(); }
    vx::db::Field& f(const char* name) { return t().fieldByName(QString::fromLatin1(name)); }
    void addModule(const char* key, const char* text = "") {
        t().append();
        f("IDa").setValue(QString::fromLatin1(key));
        f("Text").setValue(QString::fromUtf8(text));
        t().post();
    }
    void addText(const char* ida, const char* sprache) {
        add(*dm->TSprachen, {{"MandantID", 0},
                             {"Table", 251},
                             {"IDa", ida},
                             {"SpracheIDa", sprache},
                             {"Sprachtext", "t"}});
    }
    bool hasTexts(const char* ida) {
        return vx::printforms::HatSprachTexte(*dm->TSprachen, QString::fromLatin1(ida));
    }

    FormularTBS tbs;
};

TEST_F(FormularTBSTest, OpeningCreatesTheMissingFileInTheProgramFolder) {
    vx::db::Database& db = *dm->database();
    ASSERT_FALSE(db.tableExists(dm->programDir(), QStringLiteral("FormularTBS")));
    ASSERT_TRUE(tbs.OpenFormularTBS());
    EXPECT_TRUE(db.tableExists(dm->programDir(), QStringLiteral("FormularTBS")));
    EXPECT_FALSE(db.tableExists(dm->Datenpfad, QStringLiteral("FormularTBS")));
    EXPECT_TRUE(t().isEmpty());
    // Open again: the same table, nothing created anew.
    addModule("A");
    t().close();
    ASSERT_TRUE(tbs.OpenFormularTBS());
    EXPECT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
}

TEST_F(FormularTBSTest, ANewModuleIsNotMultilingualAndShowsNoMark) {
    ASSERT_TRUE(tbs.OpenFormularTBS());
    addModule("NEU");
    EXPECT_EQ(f("Multilingual").asInteger(), 0);
    EXPECT_EQ(f("MultilingualGrid").asString(), QString());
    t().edit();
    f("Multilingual").setAsInteger(1);
    t().post();
    EXPECT_EQ(f("MultilingualGrid").asString(), QStringLiteral("X"));
}

TEST_F(FormularTBSTest, ARenamedKeyTakesItsLanguageTextsADeleteLeavesThem) {
    setSystemSwitches("Sprachen=1");
    ASSERT_TRUE(dm->TSprachen->isOpen());
    ASSERT_TRUE(tbs.OpenFormularTBS());
    int moved = 0;
    tbs.keyMoved = [&] { ++moved; };
    addModule("A");
    addModule("C");
    addText("A", "EN");
    addText("A", "FR");
    addText("C", "EN");

    ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    t().edit();
    f("Bezeichnung").setValue(QStringLiteral("nur Text"));
    t().post();  // the key stayed: nothing moves
    EXPECT_TRUE(hasTexts("A"));
    EXPECT_EQ(moved, 0);

    t().edit();
    f("IDa").setValue(QStringLiteral("B"));
    t().post();
    EXPECT_FALSE(hasTexts("A"));
    EXPECT_TRUE(hasTexts("B"));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(tbs.translation(QStringLiteral("B"), QStringLiteral("FR")), QStringLiteral("t"));

    ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("C")}));
    t().deleteRecord();
    EXPECT_TRUE(hasTexts("C"));
}

TEST_F(FormularTBSTest, TheInterpreterPortReadsModules) {
    ASSERT_TRUE(tbs.open());
    addModule("KOPF", "{B}Kopf{b}");
    const auto m = tbs.module(QStringLiteral("KOPF"));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, QStringLiteral("{B}Kopf{b}"));
    EXPECT_FALSE(m->multilingual);
    EXPECT_FALSE(tbs.module(QStringLiteral("kopf")).has_value());  // keys keep their case
}

TEST_F(FormularTBSTest, TextModuleFilesGoOutAndComeBack) {
    ASSERT_TRUE(tbs.OpenFormularTBS());
    struct Case {
        const char* text;
        int multilingual;
    };
    const Case cases[] = {{"", 0}, {"eine Zeile", 1}, {"a\r\n\r\nb\r\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        addModule("M1", c.text);
        t().edit();
        f("Multilingual").setAsInteger(c.multilingual);
        f("Bezeichnung").setValue(QStringLiteral("Fuß"));
        t().post();
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("M1\\.frt\" exportiert\\.$")));
        const auto out = vx::printforms::ExportTextbaustein(t(), dm->Datenpfad, {1, "Velmarix"});
        ASSERT_TRUE(out.written);
        t().deleteRecord();
        ASSERT_EQ(vx::printforms::ImportTextbausteinFile(t(), out.path).status,
                  ImportStatus::Saved);
        ASSERT_TRUE(t().locate(QStringLiteral("IDa"), {QStringLiteral("M1")}));
        EXPECT_EQ(f("Text").asString(), QString::fromLatin1(c.text));
        EXPECT_EQ(f("Multilingual").asInteger(), c.multilingual);
        EXPECT_EQ(f("Bezeichnung").asString(), QStringLiteral("Fuß"));
        t().deleteRecord();
    }
}

TEST_F(FormularTBSTest, TextModuleExchangeRefusesWhatItCannotCarry) {
    ASSERT_TRUE(tbs.OpenFormularTBS());
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Textbaustein zum Export vorhanden!"));
    EXPECT_FALSE(vx::printforms::ExportTextbaustein(t(), dm->Datenpfad, {}).written);
    t().append();
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie müssen den aktuellen Textbaustein erst speichern"));
    EXPECT_FALSE(vx::printforms::ExportTextbaustein(t(), dm->Datenpfad, {}).written);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie müssen den aktuellen Textbaustein erst speichern"));
    EXPECT_EQ(vx::printforms::ImportTextbausteinFile(t(), QStringLiteral("x.frt")).status,
              ImportStatus::Failed);
    t().cancel();

    // A multilingual line that is no number reads as 0.
    const QString path = QDir(dm->Datenpfad).filePath(QStringLiteral("m.frt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n0\r\n1\r\nV\r\n2\r\nML\r\nja\r\nB\r\nText\r\n");
    file.close();
    ASSERT_EQ(vx::printforms::ImportTextbausteinFile(t(), path).status, ImportStatus::Saved);
    EXPECT_EQ(f("Multilingual").asInteger(), 0);
    EXPECT_EQ(f("Text").asString(), QStringLiteral("Text"));
}

}  // namespace
