#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <type_traits>

namespace KeystrandTest
{

/** An "actions" snippet whose build fails, and a piece of the error text it gives. */
struct BuildErrorCase
{
    const char* mActions;
    const char* mText;
};

/** Builds each case over `components` in a fresh view (`prepare` may fill its model first):
    the build fails with a text holding the case's text and no action titled `title` is kept.
    `View` is a BasicActionsView whose builder knows the components' tags. */
template <typename View = ActionsView>
void ExpectBuildErrors(const std::string& components, std::span<const BuildErrorCase> cases, const std::string& title,
                       const std::type_identity_t<std::function<void(View&)>>& prepare = {})
{
    for (const BuildErrorCase& test : cases)
    {
        View view;
        if (prepare)
            prepare(view);
        const ViewBuildResult built = view.Build(components, test.mActions);
        EXPECT_NE(built.mError.find(test.mText), std::string::npos) << test.mActions << "\n" << built.mError;
        EXPECT_EQ(view.mBuilder.FindAction(title), nullptr) << test.mActions;
    }
}

} // namespace KeystrandTest
