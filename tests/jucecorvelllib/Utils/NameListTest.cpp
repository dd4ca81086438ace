/*
 * Checks that a comma-separated text becomes a list of trimmed names in their original order.
 */
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::SplitNameList;
using Names = std::vector<std::string>;

TEST(NameListTest, SplitsAtCommasTrimsAndDropsEmptyNames)
{
    struct Case
    {
        const char* text;
        Names names;
    };
    // Whitespace is removed around a name but kept inside it, as in Natural Minor; tabs and
    // newlines count too.
    const Case cases[] = {
        {"", {}},
        {" , ,", {}},
        {"Major", {"Major"}},
        {"Major, Natural Minor ,Blues", {"Major", "Natural Minor", "Blues"}},
        {",Grip,,\tHandle\n,", {"Grip", "Handle"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitNameList(c.text), c.names) << '"' << c.text << '"';
}

} // namespace
