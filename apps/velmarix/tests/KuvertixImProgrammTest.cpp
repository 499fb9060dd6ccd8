// The mail hand-off in the program: with a mail folder set, the main menu's "Konfiguration
// Kuvertix" keeps the rules, whose new rule comes from the new-rule dialog.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Form.h"
#include "shipping/mail/forms/TDlgKuvertixNeu.h"
#include "shipping/mail/forms/TFormKuvertix.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class KuvertixImProgrammTest : public vx::test::ClientFixture {
protected:
    KuvertixImProgrammTest() {
        vx::core::toolsGlobals().CurrentUserID = 1;
        mailFolder = QDir(dm->programDir()).filePath(QStringLiteral("Mail"));
        QDir().mkpath(mailFolder);
        ini->Kuvertix.Verzeichnis = mailFolder;
        ini->KuvertixVerzeichnisOK = true;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
    }
    ~KuvertixImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }
    // The rules as stored, one "event/ID2/IDa/form/active" each.
    QStringList regeln() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->programDir());
        t.setTableName(QStringLiteral("Kuvertix"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList w;
            for (const char* f : {"ID", "ID2", "IDa", "FormularIDa", "Aktiv"})
                w << t.fieldByName(QLatin1String(f)).asString();
            out << w.join(u'/');
        }
        return out;
    }

    QString mailFolder;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
};

TEST_F(KuvertixImProgrammTest, TheMenuItemKeepsTheRulesAndANewRuleComesFromItsDialog) {
    QStringList neuGesehen;
    windows.onModal(QStringLiteral("TDlgKuvertixNeu"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgKuvertixNeu&>(f);
        neuGesehen << QString::number(d.helpCode());
        EXPECT_FALSE(d.ButtonNeu->isEnabled());
        d.ComboBoxEID->setCurrentIndex(0);
        EXPECT_TRUE(d.ButtonNeu->isEnabled());
        EXPECT_FALSE(d.ComboBoxEID2->isVisible());
        EXPECT_EQ(d.LabelMandant->text(), QStringLiteral("Mandant"));
        // Letters are no client number: the dialog stays open.
        d.EditMandant->setText(QStringLiteral("abc"));
        d.ButtonNeu->click();
        EXPECT_TRUE(d.isVisible());
        d.EditMandant->setText(QStringLiteral("1"));
        d.ButtonNeu->click();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormKuvertix"), [&](vx::ui::Form& f) {
        auto& k = static_cast<TFormKuvertix&>(f);
        EXPECT_EQ(k.helpCode(), 39100);
        EXPECT_EQ(k.windowTitle(), QStringLiteral("Konfiguration automatischer eMail-Versand"));
        k.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
        vx::db::Table& t = *k.table();
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Ereignis")).asString(),
                  QStringLiteral("Mandant 1: Auftrag aus Web-Shop importiert"));
        // Saving without a form is refused.
        k.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        t.fieldByName(QStringLiteral("FormularIDa")).setValue(QStringLiteral("Rechnung"));
        k.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
        EXPECT_EQ(t.state(), vx::db::State::Browse);
        f.close();
        return DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Error, "Geben Sie einen Mandanten an!");
    dialogs.expect(MessageKind::Error, "Sie müssen ein Formular auswählen!");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("KonfigurationKuvertix1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), (QStringList{"TFormKuvertix", "TDlgKuvertixNeu"}));
    EXPECT_EQ(neuGesehen, QStringList{QStringLiteral("82000")});
    EXPECT_EQ(regeln(), QStringList{QStringLiteral("1/1/X/Rechnung/1")});
}

}  // namespace
