#pragma once

#include "addresses/forms/AddressListRegistration.h"
#include "shell/ModuleRegistry.h"

#include <gtest/gtest.h>

namespace vx::test {

// Opens the address list as the program's start creates it and shows it in `list`; call it
// inside ASSERT_NO_FATAL_FAILURE.
inline void openAddressList(TFormAdressen*& list) {
    ASSERT_TRUE(shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    list = addresses::formAdressen();
    ASSERT_NE(list, nullptr);
    list->show();
}

}  // namespace vx::test
