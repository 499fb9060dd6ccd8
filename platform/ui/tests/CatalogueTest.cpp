#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"

#include <gtest/gtest.h>
#include <QWidget>

using vx::ui::Catalogue;
using vx::ui::PickRequest;

TEST(Catalogue, WhatIsNotRegisteredIsNotPresent) {
    Catalogue c;
    EXPECT_EQ(c.window(QStringLiteral("TFormAnreden")), nullptr);
    EXPECT_FALSE(c.pick(QStringLiteral("AnredeWaehlen"), {}).has_value());
    EXPECT_FALSE(c.run(QStringLiteral("Anredeformen1")));
    EXPECT_FALSE(c.hasCommand(QStringLiteral("Anredeformen1")));
}

TEST(Catalogue, PickersAnswerTheKeyTakenWithTheirRequest) {
    Catalogue c;
    QWidget control;
    c.addPicker(
        QStringLiteral("ArtikelWaehlen"), [&](const PickRequest& r) -> std::optional<QString> {
            EXPECT_EQ(r.control, &control);
            if (!r.takeMode)
                return std::nullopt;
            return QStringLiteral("A-%1").arg(r.args.value(QStringLiteral("index")).toInt());
        });
    EXPECT_EQ(
        c.pick(QStringLiteral("ArtikelWaehlen"), {&control, true, {{QStringLiteral("index"), 3}}}),
        QStringLiteral("A-3"));
    EXPECT_FALSE(c.pick(QStringLiteral("ArtikelWaehlen"), {&control, false, {}}).has_value());
}

TEST(Catalogue, CommandsRunWithTheirOriginAndKeepTheirVisibility) {
    Catalogue c;
    QWidget origin;
    QWidget* ranWith = nullptr;
    bool shown = false;
    c.addCommand(
        QStringLiteral("Lnderkennungen1"), [&](QWidget* o) { ranWith = o; }, [&] { return shown; });
    ASSERT_TRUE(c.run(QStringLiteral("Lnderkennungen1"), &origin));
    EXPECT_EQ(ranWith, &origin);
    ASSERT_NE(c.command(QStringLiteral("Lnderkennungen1")), nullptr);
    EXPECT_FALSE(c.command(QStringLiteral("Lnderkennungen1"))->visible());
    shown = true;
    EXPECT_TRUE(c.command(QStringLiteral("Lnderkennungen1"))->visible());
    // A command that takes itself out while it runs.
    c.addCommand(QStringLiteral("Einmal"),
                 [&](QWidget*) { c.removeCommand(QStringLiteral("Einmal")); });
    EXPECT_TRUE(c.run(QStringLiteral("Einmal")));
    EXPECT_FALSE(c.hasCommand(QStringLiteral("Einmal")));
}

TEST(Catalogue, WindowsKeepTheirOrderAndALaterEntryReplacesItsClass) {
    Catalogue c;
    c.addWindow(
        {QStringLiteral("TFormA"), 0, QStringLiteral("A wählen"), QStringLiteral("As"), {}});
    c.addWindow({QStringLiteral("TFormB"), 0, QStringLiteral("-"), QStringLiteral("-"), {}});
    c.addWindow(
        {QStringLiteral("TFormA"), 0, QStringLiteral("A auswählen"), QStringLiteral("As"), {}});
    ASSERT_EQ(c.windows().size(), 2u);
    EXPECT_EQ(c.windows()[0].className, QStringLiteral("TFormA"));
    EXPECT_EQ(c.window(QStringLiteral("TFormA"))->takeCaption, QStringLiteral("A auswählen"));
}

TEST(Catalogue, TheActiveWindowCodeComesFromTheEntry) {
    Catalogue& c = vx::ui::catalogue();
    c.addWindow(
        {QStringLiteral("TFormVertreter"), 400, QStringLiteral("-"), QStringLiteral("-"), {}});
    EXPECT_EQ(vx::ui::aktivesFensterKennung(QStringLiteral("TFormVertreter"), 'O'), 400);
    EXPECT_EQ(vx::ui::aktivesFensterKennung(QStringLiteral("TFormVertreter"), 'K'), 410);
    EXPECT_EQ(vx::ui::aktivesFensterKennung(QStringLiteral("TFormAdressen"), 'O'), 100);
    c.clear();
    EXPECT_EQ(vx::ui::aktivesFensterKennung(QStringLiteral("TFormVertreter"), 'O'), 0);
}

TEST(Catalogue, AContextReleasesItsHelpersAfterItsCleanups) {
    QStringList order;
    {
        vx::ui::WindowContext context;
        auto* helper = context.keep(std::make_unique<QObject>());
        QObject::connect(helper, &QObject::destroyed, [&] { order << QStringLiteral("helper"); });
        context.atEnd([&] { order << QStringLiteral("first"); });
        context.atEnd([&] { order << QStringLiteral("second"); });
    }
    EXPECT_EQ(order, (QStringList{"second", "first", "helper"}));
}
