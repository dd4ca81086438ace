#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{

// The names of the four button compositions; kType is the "type" word that selects each
// (defined in Buttons.cpp, compared by value).

struct MouseGroupButton
{
    static const std::string kType;
};

struct ToggleSwitch
{
    static const std::string kType;
};

struct IconButton
{
    static const std::string kType;
};

struct IncrementButton
{
    static const std::string kType;
};

} // namespace Corvell::JuceCorvellLib
