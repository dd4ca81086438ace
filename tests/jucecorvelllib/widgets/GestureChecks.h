#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Every "begin <id>" of a test model's events is followed by its "end <id>", and none stays
    open at the end. */
inline void ExpectGesturesBalanced(const std::vector<std::string>& events)
{
    std::map<std::string, int> open;
    for (const std::string& event : events)
    {
        if (event.rfind("begin ", 0) == 0)
        {
            EXPECT_EQ(++open[event.substr(6)], 1) << event;
        }
        else if (event.rfind("end ", 0) == 0)
        {
            EXPECT_EQ(--open[event.substr(4)], 0) << event;
        }
    }
    for (const auto& [id, count] : open)
        EXPECT_EQ(count, 0) << "parameter " << id;
}

} // namespace KeystrandTest
