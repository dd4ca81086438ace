#pragma once

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace KeystrandTest
{

/** A view's components and a piece of the error text their build gives. */
struct BuildOutcome
{
    std::string mXml;
    std::string mError; // empty: built
};

/** Builds each case through `build` (components -> ViewBuildResult): it builds, or fails
    with a text holding the case's error. */
template <typename Build>
void ExpectBuildOutcomes(std::span<const BuildOutcome> cases, Build&& build)
{
    for (const BuildOutcome& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult built = build(c.mXml);
        if (c.mError.empty())
            EXPECT_FALSE(built.Failed()) << built.mError;
        else
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
    }
}

} // namespace KeystrandTest
