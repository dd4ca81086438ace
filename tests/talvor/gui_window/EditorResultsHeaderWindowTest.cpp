// The browser's results header in the editor's own window, used with the server's pointer as a
// user would: a click on a column's title sorts the results and the next reverses them, and the
// heart switches the liked presets first on and off.

#include "tests/talvor/gui/ResultsHeaderPreferences.h"
#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetBrowserResultListHeader;
using Corvell::JuceCorvellLib::PresetsResultList;

// Adds to the pointer fixture a wait for the window before the test, a reset of the header's
// preferences after it, and two readers of the browser's state that go through the message thread.
// The readers return plain values, so a test can poll them.
class EditorResultsHeaderWindowTest : public UserPointerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UserPointerWindowTest::SetUp());
        // A skip in the base set-up only returns from that function, so it has to be noticed here
        // before anything waits for a window.
        if (IsSkipped())
            return;
        ASSERT_TRUE(WaitForWindowArea());
    }

    void TearDown() override
    {
        // The controller can be null when set-up was skipped or failed early. The reset comes
        // before the base tear-down because it still needs the controller.
        if (mController != nullptr)
            RunOnMessageThread([&] { ResetResultsHeaderPreferences(*mController->GetOwnPresetManager()); });
        UserPointerWindowTest::TearDown();
    }

    /** The factory presets in the order the list shows them. */
    std::vector<std::string> FactoryOrder() const
    {
        // This list only filters; its own order plays no part in the result. Rows "Glass Pad",
        // "Other", "Soft Bell" give "Glass Pad", "Soft Bell", so presets from elsewhere do not
        // disturb the expected order. A missing list gives an empty result, which lets polling
        // carry on.
        static const std::vector<std::string> factory
            = { "Bright Pluck", "Drawbar Organ", "Glass Pad", "Reed Keys", "Soft Bell", "Warm Tines" };
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body")))
                for (const auto& row : list->GetRows())
                    if (std::find(factory.begin(), factory.end(), row.mName) != factory.end())
                        names.push_back(row.mName);
            return names;
        });
    }

    bool LikedFirst() const
    {
        // A missing header or button reads as false, so the check that the switch is on passes
        // only when both exist.
        return RunOnMessageThread([&] {
            auto* header = dynamic_cast<PresetBrowserResultListHeader*>(Find("PRL Header"));
            return header != nullptr && header->GetFavoritesButton() != nullptr
                && header->GetFavoritesButton()->GetToggleState();
        });
    }
};

TEST_F(EditorResultsHeaderWindowTest, AUsersClicksOnTheHeaderSortTheResultsAndSwitchTheLikedFirst)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    // All six names must be there before sorting starts, or a partly filled list would be compared
    // with a full order.
    ASSERT_TRUE(Eventually([&] { return FactoryOrder().size() == 6; })) << "the browser lists the factory presets";

    const std::vector<std::string> byType
        = { "Warm Tines", "Soft Bell", "Reed Keys", "Bright Pluck", "Drawbar Organ", "Glass Pad" };
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("PRL Header Sort Button 2").getCentre()));
    // Failure here does not end the test, so the reversal and the heart are still tried. The list
    // is read afresh for the message and shows the order at that moment.
    EXPECT_TRUE(Eventually([&] { return FactoryOrder() == byType; })) << ::testing::PrintToString(FactoryOrder());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("PRL Header Sort Button 2").getCentre()));
    // The whole order must turn round exactly, from "Glass Pad" first to "Warm Tines" last,
    // including presets that tie in this column.
    EXPECT_TRUE(Eventually([&] { return FactoryOrder() == std::vector<std::string>(byType.rbegin(), byType.rend()); }))
        << "reversed: " << ::testing::PrintToString(FactoryOrder());

    // The heart is expected to start off: the first click must turn it on and the second off
    // again.
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("PRL Header Favorites Button").getCentre()));
    EXPECT_TRUE(Eventually([&] { return LikedFirst(); })) << "the heart switches the liked presets first on";
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("PRL Header Favorites Button").getCentre()));
    EXPECT_TRUE(Eventually([&] { return !LikedFirst(); })) << "and off";
}

} // namespace
} // namespace KeystrandTest
