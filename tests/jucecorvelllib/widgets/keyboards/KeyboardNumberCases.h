#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Keyboard attributes and the error their build gives ("" for none). */
struct KeyboardBuildCase
{
    std::string mAttributes;
    std::string mError;
};

/** The range and scale readings both picture keyboards share, over a folder holding the keys
    60 and 2147483647: numbers past the int range saturate instead of wrapping, a range ending
    past the largest int still holds its top key, and a scale that is no finite float is refused. */
inline std::vector<KeyboardBuildCase> SharedKeyboardNumberCases()
{
    return {
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="nan")", "Attribute (scale-keys-pos-x) is not a valid number"},
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="inf")", "Attribute (scale-keys-pos-x) is not a valid number"},
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="1e39")", "Attribute (scale-keys-pos-x) is not a valid number"},
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="2")", ""},
        {R"(midi-first="2147483600" nb-keys="100")", "nb resources files (1)"},
        {R"(midi-first="99999999999" nb-keys="1")", ""},
        {R"(midi-first="60" nb-keys="99999999999")", "Nb keys in xml (2147483647) is different of nb resources files (2)"},
    };
}

/** Builds each case through `buildError` (the thrown text, "" without one) and checks its text. */
inline void ExpectKeyboardBuildErrors(const std::vector<KeyboardBuildCase>& cases,
                                      const std::function<std::string(const std::string&)>& buildError)
{
    for (const KeyboardBuildCase& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        const std::string error = buildError(c.mAttributes);
        if (c.mError.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.mError), std::string::npos) << error;
    }
}

} // namespace KeystrandTest
