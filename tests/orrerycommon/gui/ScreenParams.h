#pragma once

#include <initializer_list>
#include <string>

namespace KeystrandTest
{

/** One <multiple_params> child per id, in order: an effect screen's role list. */
inline std::string ScreenParams(std::initializer_list<int> ids)
{
    std::string children;
    for (const int id : ids)
        children += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
    return children;
}

} // namespace KeystrandTest
