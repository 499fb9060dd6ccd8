#include "core/employees/EmployeeRights.h"
#include "platform/ui/HelpCode.h"
#include "shell/einstellungen/forms/ChoiceLayout.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

using vx::test::ctl;
using vx::ui::DialogResult;

namespace {

struct SaveUse {
    const char* name;
    int use, output, group;
    const char* headline;
    std::array<const char*, 4> buttons;  // "" hidden
};

class SaveChoiceLayout : public ::testing::TestWithParam<SaveUse> {};

TEST_P(SaveChoiceLayout, CaptionsButtonsAndHeight) {
    const SaveUse& c = GetParam();
    TDlgSpeichern dlg;
    dlg.setBelegGruppe([&c] { return c.group; });
    dlg.PrepareChoice(c.use, c.output);
    dlg.show();
    EXPECT_EQ(ctl<QLabel>(&dlg, QStringLiteral("PanelHeadline"))->text(),
              QString::fromUtf8(c.headline));
    int hidden = 0;
    for (int i = 0; i < 4; ++i) {
        auto* b = ctl<QPushButton>(&dlg, QStringLiteral("ButtonSave%1").arg(i + 1));
        const QString want = QString::fromUtf8(c.buttons[size_t(i)]);
        EXPECT_EQ(b->isVisible(), !want.isEmpty()) << c.name << " button " << i + 1;
        if (!want.isEmpty()) {
            EXPECT_EQ(b->text(), want) << c.name << " button " << i + 1;
        }
        hidden += want.isEmpty() ? 1 : 0;
        EXPECT_EQ(b->toolTip(), QString::number(i + 1));
    }
    EXPECT_EQ(dlg.height(), dlg.fullHeight() - hidden * vx::shell::kChoiceButtonHeight) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Uses, SaveChoiceLayout,
    ::testing::Values(SaveUse{"print",
                              1,
                              1,
                              4,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && &Drucken", "Speichern && &Buchen",
                               "S&peichern, Drucken, Buchen"}},
                      SaveUse{"fax",
                              1,
                              2,
                              4,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && &Faxen", "Speichern && &Buchen",
                               "S&peichern, Faxen, Buchen"}},
                      SaveUse{"fax order books first",
                              1,
                              2,
                              2,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && &Faxen", "Speichern && &Buchen",
                               "S&peichern, Buchen, Faxen"}},
                      SaveUse{"pdf quick letter",
                              1,
                              3,
                              10,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && P&DF-Export", "Speichern && &Buchen",
                               "S&peichern, Buchen, PDF-Export"}},
                      SaveUse{"output 0 prints",
                              1,
                              0,
                              4,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && &Drucken", "Speichern && &Buchen",
                               "S&peichern, Drucken, Buchen"}},
                      SaveUse{"output 4 prints",
                              1,
                              4,
                              4,
                              "Beleg speichern ...",
                              {"&Speichern", "Speichern && &Drucken", "Speichern && &Buchen",
                               "S&peichern, Drucken, Buchen"}},
                      SaveUse{"delivery status",
                              2,
                              1,
                              3,
                              "Lieferschein-Status ...",
                              {"&Keine automatische Übernahme", "Übernahme in &Einzelrechnung",
                               "&Sammelrechnung erlaubt", "Er&ledigt"}},
                      SaveUse{"kind from 4",
                              3,
                              1,
                              4,
                              "Belegart ändern in ...",
                              {"Lieferschein &+ Rechnung", "Bar&verkaufsrechnung", "", ""}},
                      SaveUse{"kind from 5",
                              4,
                              1,
                              4,
                              "Belegart ändern in ...",
                              {"&Rechnung", "Bar&verkaufsrechnung", "", ""}},
                      SaveUse{"kind from 6",
                              5,
                              1,
                              4,
                              "Belegart ändern in ...",
                              {"&Rechnung", "Lieferschein &+ Rechnung", "", ""}},
                      SaveUse{"activate order",
                              8,
                              1,
                              2,
                              "Auftrag aktivieren ...",
                              {"Manuelle Auslieferung", "Automatische Übernahme", "", ""}},
                      SaveUse{"take order over",
                              9,
                              1,
                              2,
                              "Auftrag übernehmen in ...",
                              {"&Lieferschein", "Lieferschein &+ Rechnung", "Bar&verkaufsrechnung",
                               ""}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(SaveChoice, Use3IsTwoButtonsLowerThanUse1) {
    TDlgSpeichern dlg;
    dlg.PrepareChoice(1, 1);
    const int full = dlg.height();
    dlg.PrepareChoice(3, 1);
    EXPECT_EQ(full - dlg.height(), 2 * vx::shell::kChoiceButtonHeight);
    EXPECT_EQ(full, dlg.fullHeight());
}

struct AuswahlKeyCase {
    int use, output;
    int key;
    int result;  // 0: stays open
};

class SaveChoiceKeys : public ::testing::TestWithParam<AuswahlKeyCase> {};

TEST_P(SaveChoiceKeys, LettersPressButtons) {
    const AuswahlKeyCase& c = GetParam();
    vx::test::ScriptedWindows windows;
    bool closed = true;
    windows.onModal(QStringLiteral("TDlgSpeichern"), [&](vx::ui::Form& f) {
        if (c.key == Qt::Key_Escape)
            vx::test::press(&f, c.key);
        else
            vx::test::type(&f, QString(QChar(c.key).toLower()));
        closed = !f.isVisible();
        if (!closed)
            f.reject();
        return f.modalResult();
    });
    EXPECT_EQ(SpeichernWaehlen(c.use, c.output), c.result);
    EXPECT_EQ(closed, c.result != 0 || c.key == Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SaveChoiceKeys,
    ::testing::Values(AuswahlKeyCase{1, 1, Qt::Key_D, 2}, AuswahlKeyCase{1, 2, Qt::Key_F, 2},
                      AuswahlKeyCase{1, 1, Qt::Key_F, 0}, AuswahlKeyCase{1, 1, Qt::Key_B, 3},
                      AuswahlKeyCase{2, 1, Qt::Key_B, 0}, AuswahlKeyCase{1, 1, Qt::Key_Escape, 0}));

TEST(SaveChoice, ButtonClosesWithItsNumberAndDefaultGetsFocus) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& f) {
        auto* b3 = ctl<QPushButton>(&f, QStringLiteral("ButtonSave3"));
        EXPECT_EQ(f.focusWidget(), b3);
        EXPECT_EQ(vx::ui::currentHelpCode(), 89402);
        ctl<QPushButton>(&f, QStringLiteral("ButtonSave4"))->click();
        return f.modalResult();
    });
    EXPECT_EQ(SpeichernWaehlen(2, 1, 3), 4);
}

struct KindCase {
    const char* name;
    int mode;
    std::vector<int> deniedGroups;
    std::vector<int> disabled;
};

class KindChoice : public ::testing::TestWithParam<KindCase> {
protected:
    ~KindChoice() override { vx::core::ClearBelegRechte(); }
};

TEST_P(KindChoice, KindsEnabledByRightsAndMode) {
    const KindCase& c = GetParam();
    auto& r = vx::core::BenutzerRechte();
    r.BelegSchreiben.fill(true);
    for (int g : c.deniedGroups)
        r.BelegSchreiben[size_t(g)] = false;
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgBelegArt"), [&](vx::ui::Form& f) {
        EXPECT_EQ(ctl<QLabel>(&f, QStringLiteral("PanelHeadline"))->text(),
                  c.mode == 1 ? QStringLiteral("Beleg-Art wählen ...")
                              : QStringLiteral("Beleg-Art für Vertrag wählen ..."));
        std::vector<int> disabled;
        for (int art = 1; art <= 13; ++art)
            if (!ctl<QPushButton>(&f, QStringLiteral("ButtonArt%1").arg(art))->isEnabled())
                disabled.push_back(art);
        EXPECT_EQ(disabled, c.disabled) << c.name;
        ctl<QPushButton>(&f, QStringLiteral("ButtonArt2"))->click();
        return f.modalResult();
    });
    EXPECT_EQ(BelegArtWaehlen(c.mode), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rights, KindChoice,
    ::testing::Values(KindCase{"all rights", 1, {}, {}}, KindCase{"no invoices", 1, {4}, {4, 5, 6}},
                      KindCase{"no credit notes or orders", 1, {5, 7}, {7, 8, 10}},
                      KindCase{"contract mode", 2, {}, {9, 11, 12, 13}},
                      KindCase{"contract mode without offers", 2, {1}, {1, 9, 11, 12, 13}}));

TEST(KindChoice, EscapeCancelsWithNoKind) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& f) {
        vx::test::press(&f, Qt::Key_Escape);
        return f.modalResult();
    });
    EXPECT_EQ(BelegArtWaehlen(1), 0);
}

}  // namespace
