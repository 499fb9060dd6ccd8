/*
 * Drives the period dialog through its child widgets, found by object name, and through the shared
 * choice functions of vx::ui. The dialog starts from a PeriodFields object and writes the period
 * back to it on OK, so the tests compare that object before and after. The hooks, the modal
 * runner, the installed period dialog and the catalogue outlive a single test, so a test that
 * changes one of them has to put it back or clear it.
 */
#include "batch/forms/BatchRegistration.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/WindowService.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vx::batch;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The dialog works on the fixture's own fields, which is why fields is declared before dlg: it is
// built first and destroyed last. Tests may replace dlg to begin again with other fields.
class PeriodDialogFixture : public ::testing::Test {
protected:
    // The hooks are global, and a test may store a lambda there that refers to its local
    // variables. Resetting them here keeps a later test from calling it.
    ~PeriodDialogFixture() override { periodDialogHooks() = {}; }

    template <class T = QWidget>
    T* child(const char* name) {
        // A wrong name or type records a failure with the name and gives null, so the object names
        // of the widgets are part of what these tests rely on.
        T* w = dlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Asks whether the widget would be visible once the dialog is, so the modes can be checked
    // without opening a window. isVisible would be false for each widget of a dialog not yet
    // shown.
    bool shown(const char* name) { return child(name)->isVisibleTo(dlg.get()); }
    void set(const char* name, int value) { child<vx::ui::TSpinEditPlus>(name)->setValue(value); }

    vx::test::ScriptedDialogs dialogs;
    PeriodFields fields{2024, 3, 5};
    std::unique_ptr<TDlgJahrMonat> dlg = std::make_unique<TDlgJahrMonat>(fields);
};

}  // namespace

TEST_F(PeriodDialogFixture, EachModeShowsItsControlsAndCaption) {
    struct Case {
        int mode;
        const char* caption;
        // year, month, range, first number, second number, rep buttons, speed buttons, check,
        // Mandant
        std::array<bool, 9> visible;
    };
    const Case cases[] = {
        {1, " Umsatz-Statistik", {1, 1, 0, 1, 1, 1, 1, 1, 0}},
        {2, " Vertreter ändern", {0, 0, 0, 1, 1, 1, 1, 0, 0}},
        {3, " Mitarbeiter-Zeiten", {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {4, " Zeitraum", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, " Leistungs-Abrechnung", {1, 1, 0, 1, 0, 0, 0, 0, 1}},
        {6, " Artikel Umsatzstatistik", {1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {7, " Zeitraum", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {8, " Zeitraum", {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {9, " Zeitraum", {1, 1, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new dialog for each mode, so that no visibility set by the previous mode can carry
        // over.
        dlg = std::make_unique<TDlgJahrMonat>(fields);
        dlg->SetMode(quint8(c.mode));
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.caption));
        // The order must match the columns named in Case. Where two widgets are joined, true needs
        // both of them shown, while one hidden widget is enough for false.
        const std::array<bool, 9> got = {
            shown("EditJahr") && shown("LabelJahr"),
            shown("EditMonatVon") && shown("LabelMonat"),
            shown("EditMonatBis") && shown("LabelBis"),
            shown("EditMitarbeiter"),
            shown("EditMitarbeiterVorjahr"),
            shown("ButtonVertreter") && shown("ButtonVertreterVorjahr"),
            shown("SpeedButtonVertreter") && shown("SpeedButtonVertreterVorjahr"),
            shown("CheckBox1"),
            shown("LabelMandant"),
        };
        EXPECT_EQ(got, c.visible);
    }
    // The loop ended in mode 9, which hides the check box and the number field, so mode 1 gets its
    // own dialog for their texts.
    dlg = std::make_unique<TDlgJahrMonat>(fields);
    dlg->SetMode(1);
    EXPECT_EQ(child<QCheckBox>("CheckBox1")->text(),
              QStringLiteral("Warengruppen ohne Umsatz ausblenden"));
    EXPECT_EQ(child<QLineEdit>("EditMitarbeiter")->toolTip(),
              QStringLiteral("Mehrere Nummern durch Semikolon trennen"));
}

TEST_F(PeriodDialogFixture, OkChecksInOrderAndWritesThePeriod) {
    struct Case {
        const char* name;
        int mode, year, from, to;
        const char* number;
        const char* refusal;  // nullptr: accepted
    };
    // 1980 is the first year accepted. With year 1900 and months 5 to 3 both checks would refuse,
    // and the year's message shows that it comes first. Controls a mode hides are not checked:
    // mode 3 takes months 9 to 1, and mode 2 takes year 0. A number of blanks counts as none.
    const Case cases[] = {
        {"year 1979", 4, 1979, 1, 1, "", "Ungültiges Jahr!"},
        {"year 1980", 4, 1980, 1, 1, "", nullptr},
        {"months 5 to 3", 9, 2024, 5, 3, "", "Ungültiger Zeitraum"},
        {"months 3 to 3", 9, 2024, 3, 3, "", nullptr},
        {"year before range", 9, 1900, 5, 3, "", "Ungültiges Jahr!"},
        {"no employee", 1, 2024, 1, 1, " ", "Geben Sie mindestens eine Mitarbeiternummer an!"},
        {"no client", 5, 2024, 1, 1, "", "Geben Sie eine Mandantennummer ein!"},
        {"hidden number not checked", 3, 2024, 2, 2, "", nullptr},
        {"range hidden, not checked", 3, 2024, 9, 1, "", nullptr},
        {"representatives", 1, 2024, 6, 6, "12;15", nullptr},
        {"change of representatives, year hidden", 2, 0, 1, 1, "12", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start year that no case enters, so finding 2000 after a refusal proves that nothing
        // was written.
        fields = {2000, 1, 12};
        dlg = std::make_unique<TDlgJahrMonat>(fields);
        dlg->SetMode(quint8(c.mode));
        set("EditJahr", c.year);
        set("EditMonatVon", c.from);
        set("EditMonatBis", c.to);
        child<QLineEdit>("EditMitarbeiter")->setText(QString::fromLatin1(c.number));
        if (c.refusal)
            dialogs.expect(MessageKind::Information, QString::fromUtf8(c.refusal));
        child<QPushButton>("ButtonOK")->click();
        // Checked within the loop, so a refusal that did not appear is reported for its own case
        // and does not stay queued for the next.
        dialogs.verifyAllUsed();
        if (c.refusal) {
            // No result is set by a refusal, so the user can correct the entry and press OK again.
            EXPECT_EQ(dlg->modalResult(), DialogResult::None);
            EXPECT_EQ(fields.PeriodeJahr, 2000);
        } else {
            EXPECT_EQ(dlg->modalResult(), DialogResult::Ok);
            // All three values are written, also those the mode hides: the mode 3 case leaves
            // months 9 to 1 in the fields.
            EXPECT_EQ(fields.PeriodeJahr, c.year);
            EXPECT_EQ(fields.PeriodeMonatVon, c.from);
            EXPECT_EQ(fields.PeriodeMonatBis, c.to);
        }
    }
}

TEST_F(PeriodDialogFixture, StartsFromThePeriodFields) {
    EXPECT_EQ(child<vx::ui::TSpinEditPlus>("EditJahr")->value(), 2024);
    EXPECT_EQ(child<vx::ui::TSpinEditPlus>("EditMonatVon")->value(), 3);
    EXPECT_EQ(child<vx::ui::TSpinEditPlus>("EditMonatBis")->value(), 5);
}

TEST_F(PeriodDialogFixture, ChosenEmployeesAreAppendedWithSemicolons) {
    // One answer for each lookup, in the order of the actions below: 12 from the speed button, 0
    // from the push button, 15 from F5 and 7 for the second field. The 0 adds neither a number nor
    // a semicolon, hence "12;15".
    QList<int> answers{12, 0, 15, 7};
    periodDialogHooks().chooseEmployee = [&] { return answers.takeFirst(); };
    dlg->SetMode(1);
    dlg->show();
    auto* first = child<QLineEdit>("EditMitarbeiter");
    child<QToolButton>("SpeedButtonVertreter")->click();
    child<QPushButton>("ButtonVertreter")->click();  // nothing chosen
    first->setFocus();
    QTest::keyClick(first, Qt::Key_F5);  // the lookup key acts as the selection button
    EXPECT_EQ(first->text(), QStringLiteral("12;15"));
    auto* second = child<QLineEdit>("EditMitarbeiterVorjahr");
    second->setFocus();
    // If this key press did start a lookup, it would use up the 7 and fill the field.
    QTest::keyClick(second, Qt::Key_F5, Qt::ShiftModifier);  // not with a modifier
    EXPECT_TRUE(second->text().isEmpty());
    QTest::keyClick(second, Qt::Key_F5);
    EXPECT_EQ(second->text(), QStringLiteral("7"));
    dlg->hide();
}

TEST_F(PeriodDialogFixture, TheSharedChoicesUseTheDialog) {
    installPeriodDialog(fields);
    int helpWhileShown = 0;
    QString caption;
    // Stands in for the modal loop: it shows the form, enters a year, presses Return as the user
    // would and hands back the result. The help code is read here because it is wanted while the
    // form is open.
    const auto previous = vx::ui::WindowService::instance().setModalRunner([&](vx::ui::Form& f) {
        f.show();
        helpWhileShown = vx::ui::currentHelpCode();
        caption = f.windowTitle();
        f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->setValue(2023);
        QTest::keyClick(&f, Qt::Key_Return);
        return f.modalResult();
    });
    EXPECT_EQ(vx::ui::jahrMonatWaehlen(QStringLiteral("Jahresabschluss")), 2023);
    // The caller's title replaces the mode's caption and gets the leading space that the other
    // captions have.
    EXPECT_EQ(caption, QStringLiteral(" Jahresabschluss"));
    EXPECT_EQ(helpWhileShown, 86600);
    EXPECT_EQ(fields.PeriodeJahr, 2023);
    // The runner refers to local variables of this test, so the previous one must be back before
    // they go out of scope.
    vx::ui::WindowService::instance().setModalRunner(previous);
    vx::ui::setPeriodDialog(nullptr);
}

// A year given by the caller is shown first and stays the dialog's year.
TEST_F(PeriodDialogFixture, ABusinessYearAskedWithAYearShowsItFirst) {
    // Differs from the 2025 asked for below, so the year shown can only come from the argument.
    fields.PeriodeJahr = 2020;
    installPeriodDialog(fields);
    int shown = 0;
    const auto previous = vx::ui::WindowService::instance().setModalRunner([&](vx::ui::Form& f) {
        shown = f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->value();
        return DialogResult::Cancel;
    });
    EXPECT_EQ(vx::ui::wirtschaftsjahrWaehlen(QStringLiteral("Belegnummern-Check"), 1, 2025), 0);
    EXPECT_EQ(shown, 2025);
    // The year given reaches the fields even though the dialog was cancelled and the choice
    // returned 0.
    EXPECT_EQ(fields.PeriodeJahr, 2025);
    // Without one the last year stays.
    shown = 0;
    // As shown was set back to 0, the 2025 must come from this second run, which finds it in the
    // fields.
    vx::ui::wirtschaftsjahrWaehlen(QStringLiteral("Belegnummern-Check"), 1);
    EXPECT_EQ(shown, 2025);
    vx::ui::WindowService::instance().setModalRunner(previous);
    vx::ui::setPeriodDialog(nullptr);
}

// The change of representatives reads the two number fields as typed.
TEST_F(PeriodDialogFixture, TheChangeOfRepresentativesGetsBothNumbers) {
    // Year 0 would be refused if the year were checked; this choice hides it and accepts with
    // Return.
    fields = {0, 1, 12};
    installPeriodDialog(fields);
    QString caption;
    const auto previous = vx::ui::WindowService::instance().setModalRunner([&](vx::ui::Form& f) {
        f.show();
        caption = f.windowTitle();
        f.findChild<QLineEdit*>(QStringLiteral("EditMitarbeiter"))->setText(QStringLiteral("12"));
        f.findChild<QLineEdit*>(QStringLiteral("EditMitarbeiterVorjahr"))
            ->setText(QStringLiteral("15"));
        QTest::keyClick(&f, Qt::Key_Return);
        return f.modalResult();
    });
    // The pair holds the first field, then the second, as text and not as numbers.
    EXPECT_EQ(vx::ui::vertreterAendernWaehlen(),
              std::make_optional(std::pair{QStringLiteral("12"), QStringLiteral("15")}));
    EXPECT_EQ(caption, QStringLiteral(" Vertreter ändern"));
    // Cancelling yields no pair at all. The runner returned by this call is dropped, since
    // previous still holds the one to restore.
    vx::ui::WindowService::instance().setModalRunner(
        [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_FALSE(vx::ui::vertreterAendernWaehlen());
    vx::ui::WindowService::instance().setModalRunner(previous);
    vx::ui::setPeriodDialog(nullptr);
}

// Once the batch windows are registered, the selection buttons choose from the employee list
// of the catalogue.
TEST(PeriodDialogRegistration, TheSelectionButtonsUseTheEmployeeList) {
    // The catalogue is shared by the whole program, so it is emptied before and after the test.
    vx::ui::Catalogue& c = vx::ui::catalogue();
    c.clear();
    registerBatch(c);
    // The hook looks for the picker when it is called, not when it is registered: the same hook
    // gives 0 now and 12 once the picker has been added.
    EXPECT_EQ(periodDialogHooks().chooseEmployee(), 0);  // no employee list: nobody chosen
    c.addPicker(QStringLiteral("MitarbeiterWaehlen"),
                [](const vx::ui::PickRequest& r) -> std::optional<QString> {
                    // The list must be opened for taking a record; the text it returns, "12",
                    // becomes the number 12.
                    EXPECT_TRUE(r.takeMode);
                    return QStringLiteral("12");
                });
    EXPECT_EQ(periodDialogHooks().chooseEmployee(), 12);
    c.clear();
    // This test has no fixture whose destructor would reset the hook.
    periodDialogHooks().chooseEmployee = nullptr;
}
