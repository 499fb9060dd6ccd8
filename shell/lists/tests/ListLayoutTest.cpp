#include "shell/lists/tests/ListFixture.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// Every list window, however much its panel holds, shows its controls at their full height,
// rows enough to choose from and whole column titles.
struct LayoutCase {
    const char* name;
    std::function<std::unique_ptr<vx::shell::ListForm>()> make;
};

class ListLayoutTest : public vx::test::ListFixture,
                       public ::testing::WithParamInterface<LayoutCase> {};

template <class W>
std::function<std::unique_ptr<vx::shell::ListForm>()> make() {
    return [] { return std::make_unique<W>(); };
}

TEST_P(ListLayoutTest, NothingIsSqueezed) {
    std::unique_ptr<vx::shell::ListForm> form = GetParam().make();
    form->show();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // A combo box sizes its own line edit.
        if (!w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()) ||
            !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
              qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)))
            continue;
        EXPECT_GE(w->height(), w->minimumSizeHint().height())
            << qPrintable(w->objectName()) << " " << w->metaObject()->className();
    }
    const vx::ui::DbGrid* grid = form->DBGrid;
    EXPECT_GE(grid->viewport()->height(), 5 * grid->verticalHeader()->defaultSectionSize());
    const QHeaderView* header = grid->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << "column " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ListLayoutTest,
                         ::testing::Values(LayoutCase{"Anreden", make<TFormAnreden>()},
                                           LayoutCase{"Laender", make<TFormLaender>()},
                                           LayoutCase{"Zahlungsbedingungen",
                                                      make<TFormZahlungsbedingungen>()},
                                           LayoutCase{"MwStSaetze", make<TFormMwStSaetze>()},
                                           LayoutCase{"Warengruppen", make<TFormWarengruppen>()},
                                           LayoutCase{"SuchCode", make<TFormSuchCode>()}),
                         [](const auto& info) { return std::string(info.param.name); });

using ListLayout = vx::test::ListFixture;

// The code edit stands right of its label, not beyond the edits of the rows below.
TEST_F(ListLayout, SearchCodeEditStartsWhereTheOtherEditsStart) {
    TFormSuchCode form;
    form.show();
    // The top level hides the empty path on show; let the layout follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto* bezeichnung = form.findChild<QLineEdit*>(QStringLiteral("EditBezeichnung"));
    ASSERT_NE(bezeichnung, nullptr);
    EXPECT_LE(form.EditCode->x(), bezeichnung->x());
}

}  // namespace
