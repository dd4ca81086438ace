/*
 * Checks that a callable wrapped by GuardSlot keeps its exceptions from its caller and that the
 * failure is logged with the slot, the component and the reason.
 */
#include "tests/support/LogCapture.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::GuardSlot;

TEST(SlotGuardTest, AFailingSlotIsLoggedAndNeverThrowsIntoItsSignal)
{
    KeystrandTest::LogCapture log({"gui error"});
    int calls = 0;
    const auto slot = GuardSlot<const std::string&>("SetColor", "knob", [&](const std::string& text) {
        ++calls;
        (void) std::stoul(text, nullptr, 16);
    });
    EXPECT_NO_THROW(slot("zz"));
    EXPECT_NO_THROW(slot("FF00FF00"));
    const auto failing = GuardSlot<int>("SetImage", "knob", [](int) { CORVELL_THROW("Can't find image x"); });
    EXPECT_NO_THROW(failing(1));
    EXPECT_EQ(calls, 2);
    // Both calls ran, but only "zz" makes stoul throw; "FF00FF00" is valid hexadecimal, hence one
    // line for two calls.
    EXPECT_EQ(log.Count("Slot SetColor of component knob failed: stoul"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("Slot SetImage of component knob failed: Can't find image x"), 1u) << log.AllLines();
}

} // namespace
