#pragma once

#include "apps/velmarix/ProgramAssembly.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

namespace vx::test {

// The windows of a new program folder's first start answered as a user does: the terms
// accepted, the configuration saved, the client "Muster GmbH" in Ulm with the euro, and the
// administrator's password "geheim", asked twice. `dm` gives the data module of the start.
inline void answerFirstStartWindows(ScriptedWindows& windows, std::function<TDatenModul*()> dm) {
    const auto press = [](ui::Form& f, const char* name) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(b) << name;
        if (b)
            b->click();
        return f.modalResult();
    };
    windows.onModal("TDlgHaftung", [press](ui::Form& f) {
        f.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
        return press(f, "ButtonOK");
    });
    windows.onModal("TFormKonfig", [press](ui::Form& f) { return press(f, "ButtonSave"); });
    windows.onModal("TFormQuickStart", [press, dm = std::move(dm)](ui::Form& f) {
        db::Table& m = *dm()->TMandanten;
        m.fieldByName("Name1").setValue(QStringLiteral("Muster GmbH"));
        m.fieldByName("Ort").setValue(QStringLiteral("Ulm"));
        m.fieldByName("WaehrungIDa").setValue(QStringLiteral("€"));
        return press(f, "ButtonOK");
    });
    windows.onModal("TDlgPasswort", [press](ui::Form& f) {
        for (QLineEdit* e : f.findChildren<QLineEdit*>())
            if (e->isEnabled() && e->isVisible())
                e->setText(QStringLiteral("geheim"));
        return press(f, "ButtonDrucken");
    });
}

// The boxes of that start, in their order.
inline void expectFirstStartBoxes(ScriptedDialogs& dialogs) {
    dialogs.expectMatch(ui::MessageKind::Warning, QRegularExpression("^Sie haben den Druck"),
                        ui::DialogResult::Yes);
    dialogs.expect(ui::MessageKind::Information,
                   QStringLiteral("Administrator\nSie müssen ein Paßwort vergeben!"));
    dialogs.expect(ui::MessageKind::Information, QStringLiteral("Paßwort geändert."));
}

// Starts `program` as main() does, with `options` and the command line `arguments`, and waits
// for its main window's first activation.
inline void startToMainWindow(std::unique_ptr<app::ProgramAssembly>& program,
                              app::ProgramAssembly::Options options = {},
                              const QStringList& arguments = {}) {
    program = std::make_unique<app::ProgramAssembly>(std::move(options));
    ASSERT_EQ(program->start(arguments), app::ProgramAssembly::Start::Run);
    TVelmarixMainForm* main = program->mainForm();
    ASSERT_TRUE(main);
    for (int i = 0; i < 50 && !main->HauptfensterBereit(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(main->HauptfensterBereit());
}

}  // namespace vx::test
