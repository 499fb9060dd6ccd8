#include "core/tools/RunCheck.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace vx::core;
using vx::ui::MessageKind;

namespace {

TEST(RunCheck, InstanceValueComesFromTheFirstParameterOnly) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, ""},
        {{"velmarix"}, ""},
        {{"velmarix", "M=Filiale2"}, "Filiale2"},
        {{"velmarix", "m=Filiale2"}, ""},
        {{"velmarix", "/M=Filiale2"}, ""},
        {{"velmarix", "KX", "M=Filiale2"}, ""},
        {{"velmarix", "M="}, ""},
        {{"velmarix", "M=../x"}, "../x"},
    };
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(InstanzParameterFrom(args), expected) << args.join(' ').toStdString();
}

TEST(RunCheck, SameInstanceValueIsDetectedOtherValuesAreNot) {
    QTemporaryDir folder;
    vx::test::ScriptedDialogs dialogs;
    RunCheck plain({"velmarix"}, folder.path());
    RunCheck branch({"velmarix", "M=Filiale2"}, folder.path());
    EXPECT_FALSE(plain.LaeuftBereits());
    EXPECT_FALSE(branch.LaeuftBereits());
    EXPECT_EQ(branch.guard().key(), "VelmarixFiliale2");

    RunCheck lowerCase({"velmarix", "m=Filiale2"}, folder.path());  // the plain program again
    EXPECT_TRUE(lowerCase.LaeuftBereits());
    EXPECT_TRUE(RunCheck({"velmarix", "M=Filiale2"}, folder.path()).LaeuftBereits());
    EXPECT_FALSE(RunCheck({"velmarix", "M=Filiale3"}, folder.path()).LaeuftBereits());
    RunCheck unsafe({"velmarix", "M=../x"}, folder.path());
    EXPECT_FALSE(unsafe.LaeuftBereits());
    EXPECT_FALSE(unsafe.guard().key().contains('/'));

    // A first start has nothing to hand over.
    plain.handleSecondStart();
    // With an instance value the running program is never switched to.
    RunCheck second({"velmarix", "M=Filiale2"}, folder.path());
    dialogs.expect(MessageKind::Error, "Das Programm läuft bereits!");
    second.handleSecondStart();
    // The plain program asks the running one first; this process serves no events, so it does
    // not answer and the message follows.
    dialogs.expect(MessageKind::Error, "Das Programm läuft bereits!");
    lowerCase.handleSecondStart(100);
}

}  // namespace
