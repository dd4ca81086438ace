/*
 * Pins what an exception says: the message without its trailing blank, then file and line in
 * brackets, and that std::exception catches it.
 */
#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

TEST(CException, MessageEndsWithFileAndLineWithoutBlank)
{
    const Corvell::CException e("Bad value ", "src/F.cpp", 12);
    EXPECT_STREQ("Bad value (src/F.cpp:12)", e.what());
}

TEST(CException, CaughtAsStdException)
{
    try
    {
        CORVELL_THROW("boom");
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(0, std::string(e.what()).rfind("boom(", 0));
    }
}
