/*
 * Walks one supplier row through a whole editing session in its form: a save refused for want of a
 * class, an Escape answered with Cancel, and a save that succeeds. The fixture installs the
 * supplier rules before it saves article A1, and the form then works on the row appended under
 * that article. Each message box is queued in dialogs before the action that raises it.
 */
#include "articles/suppliers/SupplierRules.h"
#include "articles/suppliers/forms/TFormArtikelLieferant.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/db/DataSource.h"

#include <QComboBox>
#include <QPushButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class SupplierWindowTest : public vx::test::ArticleFixture {
protected:
    SupplierWindowTest() : ArticleFixture("MultiLieferant=1"), suppliers(*dm, {}) {
        suppliers.install();
        saveArticle(QStringLiteral("A1"));
    }
    vx::db::Table& l() { return *dm->TArtikelLieferanten; }
    vx::articles::SupplierRules suppliers;
};

TEST_F(SupplierWindowTest, AClassIsRequiredAndANewRowsClassIsRemembered) {
    l().append();
    TFormArtikelLieferant form(suppliers, *dm->dataSource(&l()));
    form.show();
    EXPECT_EQ(form.helpCode(), 81350);
    EXPECT_EQ(form.ComboBoxStaffelCode[0]->count(), 2);
    EXPECT_EQ(form.ComboBoxStaffelCode[1]->count(), 3);
    l().fieldByName(QStringLiteral("LieferantID")).setValue(7);
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie eine Lieferantenklasse aus!"));
    form.ButtonSpeichern->click();
    EXPECT_TRUE(form.isVisible());
    // Escape asks; Cancel keeps the row and the dialog.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neue Lieferanten-Preise speichern?"),
                   DialogResult::Cancel);
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(l().state(), vx::db::State::Insert);
    l().fieldByName(QStringLiteral("Prioritaet")).setValue(3);
    form.ComboBoxStaffelCode[2]->setCurrentIndex(2);
    // Qt does not emit activated when the index is changed from code, so the user's choice is
    // imitated by hand. Array element 2 belongs to scale 3, and its list entry 2 ends up as code 3
    // in StaffelCode3.
    Q_EMIT form.ComboBoxStaffelCode[2]->activated(2);
    form.ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(suppliers.LetzteLieferantenklasse, 3);
    EXPECT_EQ(l().fieldByName(QStringLiteral("StaffelCode3")).asInteger(), 3);
    EXPECT_EQ(l().state(), vx::db::State::Browse);
}

}  // namespace
