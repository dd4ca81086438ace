/*
 * Checks how a picture reference splits into a strip's name and an index, with -1 standing for no
 * index.
 */
#include "jucecorvelllib/src/graphics/StripReference.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Corvell::JuceCorvellLib::ParseStripReference;

TEST(StripReferenceTest, AnIndexInBracketsNamesOnePictureOfTheStrip)
{
    struct Case
    {
        const char* mText;
        const char* mName;
        int mIndex;
    };
    // Only digits between a closed pair of brackets are split off; otherwise the whole text,
    // brackets included, remains the name, as with "knob.png[x1]".
    const Case cases[] {
        { "knob.png[3]", "knob.png", 3 },
        { "meter.qstr[12]", "meter.qstr", 12 },
        { "a[0]", "a", 0 },
        { "knob.png", "knob.png", -1 },
        { "knob.png[]", "knob.png[]", -1 },
        { "knob.png[x1]", "knob.png[x1]", -1 },
        { "knob.png[3", "knob.png[3", -1 },
        { "", "", -1 },
        // Too large to hold: still the strip's name, but no picture.
        { "big[99999999999]", "big", -1 },
    };
    for (const Case& c : cases)
    {
        const auto reference = ParseStripReference(c.mText);
        EXPECT_EQ(reference.mName, c.mName) << c.mText;
        EXPECT_EQ(reference.mIndex, c.mIndex) << c.mText;
    }
}

} // namespace
