#include "documents/commands/forms/ListenJobsRegistrierung.h"
#include "platform/ui/Catalogue.h"

#include <gtest/gtest.h>

namespace {

// The list's turnover and revenue statistics has a name of its own: the main window's item
// "UmsatzStatistik" is the customer and supplier statistics, which it must not reach.
TEST(ListenJobsRegistrierungTest, TheTurnoverStatisticsLeavesTheMainWindowsItemAlone) {
    vx::ui::Catalogue c;
    vx::documents::ListenJobDienste d;
    d.druck = [] { return static_cast<vx::documents::ListenDruck*>(nullptr); };
    vx::documents::registerListJobCommands(c, std::move(d));
    EXPECT_TRUE(c.hasCommand(QStringLiteral("UmsatzUndErloes")));
    EXPECT_FALSE(c.hasCommand(QStringLiteral("UmsatzStatistik")));
}

}  // namespace
