#include "platform/ui/TDlgFeldAuswahl.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vx::ui;

namespace {

TEST(FieldChoiceTest, ColumnFollowsTheChoices) {
    struct Row {
        const char* name;
        int field;  // -1: none chosen
        const char* caption;
        const char* radio;
        bool column;
        const char* title;
        ColumnAlignment alignment, titleAlignment;
    };
    const Row rows[] = {
        {"nothing chosen", -1, "X", "RadioButtonRight", false, "", ColumnAlignment::Left,
         ColumnAlignment::Left},
        {"left", 0, "", "RadioButtonLeft", true, "", ColumnAlignment::Left, ColumnAlignment::Left},
        {"right, trimmed", 1, " Ort  ", "RadioButtonRight", true, "Ort", ColumnAlignment::Right,
         ColumnAlignment::Left},
        {"centred", 2, "Mitte", "RadioButtonCenter", true, "Mitte", ColumnAlignment::Center,
         ColumnAlignment::Center},
    };
    TDlgFeldAuswahl dialog(QStringLiteral("Feld wählen"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TDlgFeldAuswahl"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Feld wählen"));
    EXPECT_EQ(dialog.ButtonOK->text(), QStringLiteral("Einfügen"));
    EXPECT_TRUE(dialog.RadioButtonLeft->isChecked());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialog.LoadFields({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        EXPECT_EQ(dialog.ComboBoxFeld->count(), 3);
        EXPECT_EQ(dialog.ComboBoxFeld->currentIndex(), -1);
        dialog.ComboBoxFeld->setCurrentIndex(row.field);
        dialog.EditBeschriftung->setText(QString::fromLatin1(row.caption));
        dialog.findChild<QRadioButton*>(QString::fromLatin1(row.radio))->setChecked(true);
        const std::optional<ColumnLayout> c = dialog.column();
        ASSERT_EQ(c.has_value(), row.column);
        if (!c)
            continue;
        EXPECT_EQ(c->fieldName, dialog.ComboBoxFeld->itemText(row.field));
        EXPECT_EQ(c->title, QString::fromLatin1(row.title));
        EXPECT_EQ(c->alignment, row.alignment);
        EXPECT_EQ(c->titleAlignment, row.titleAlignment);
    }
}

TEST(FieldChoiceTest, InsertClosesWithOk) {
    TDlgFeldAuswahl dialog(QStringLiteral("Feld wählen"));
    dialog.show();
    dialog.ButtonOK->click();
    EXPECT_EQ(dialog.modalResult(), DialogResult::Ok);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
