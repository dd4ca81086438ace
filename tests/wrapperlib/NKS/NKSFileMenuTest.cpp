// The parameter listing's menu: item ids count the listing's parameter lines across the whole
// file, and a group's sections get their own submenus only when there are several. The toolkit
// shows an empty submenu disabled.

#include "tests/support/MenuLines.h"

#include "wrapperlib/src/NKS/NKSFileMenu.h"

#include <gtest/gtest.h>

namespace
{

namespace WL = Corvell::WrapperLib;

TEST(NKSFileMenu, NumbersTheListingsLinesAcrossPerformanceGroupsAndSections)
{
    struct Case
    {
        const char* name;
        WL::NKSPerformanceAssignments performance;
        std::vector<WL::NKSGroup> groups;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "the listing's example",
          { { 12, "Brightness" } },
          { { "Master", { { "Main", { { 0, "Volume" } } } } },
            { "FX", { { "Reverb", { { 30, "Mix" } } }, { "Delay", { { 40, "Time" } } } } } },
          { "> Performance", "  1 Brightness", "> Master", "  2 Volume", "> FX", "  > Reverb", "    3 Mix", "  > Delay",
            "    4 Time" } },
        { "no knob assigned",
          {},
          { { "Master", { { "Main", { { 0, "Volume" }, { 1, "Tone" } } } } } },
          { "> Performance disabled", "> Master", "  1 Volume", "  2 Tone" } },
        { "knobs that are also in groups count twice",
          { { 0, "Volume" }, { 5, "Attack" } },
          { { "Master", { { "Main", { { 0, "Volume" } } }, { "Envelope", { { 5, "Attack" }, { 6, "Decay" } } } } } },
          { "> Performance", "  1 Volume", "  2 Attack", "> Master", "  > Main", "    3 Volume", "  > Envelope",
            "    4 Attack", "    5 Decay" } },
        { "nothing at all", {}, {}, { "> Performance disabled" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeystrandTest::DescribeMenuTree(WL::BuildNKSFileMenu(c.performance, c.groups), true), c.lines)
            << c.name;
}

} // namespace
