// The native bridge on desktop: each call is logged and recorded, in order.
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

TEST(NativeBridge, RecordsAndLogsEachCallInOrder) {
    // The record is shared by the whole process, so calls left by earlier code would break the
    // exact comparison below.
    NativeBridge::ClearCalls();
    LogCapture log;
    NativeBridge::Call("HWCheckUpdate");
    NativeBridge::Call("OpenStorePage", {"market://details?id=x", "second"});

    const std::vector<NativeCall> expected = {
        {"HWCheckUpdate", {}},
        {"OpenStorePage", {"market://details?id=x", "second"}},
    };
    // Compares names, arguments and order in one go; a call without arguments is recorded with an
    // empty list.
    EXPECT_EQ(NativeBridge::Calls(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HWCheckUpdate()"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenStorePage(\"market://details?id=x\", \"second\")"));

    NativeBridge::ClearCalls();
    EXPECT_TRUE(NativeBridge::Calls().empty());
}

}  // namespace
}  // namespace dm
