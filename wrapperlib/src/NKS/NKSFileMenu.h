#pragma once

/** The parameter listing written for sound designers, as a menu: the performance knobs under
    "Performance", then one submenu per group, with one submenu per section when a group has
    several. Item ids number the parameter lines of the listing from 1, in file order. */

#include "wrapperlib/src/NKS/NKSParameterSections.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Corvell::WrapperLib
{

juce::PopupMenu BuildNKSFileMenu(const NKSPerformanceAssignments& performance, const std::vector<NKSGroup>& groups);

} // namespace Corvell::WrapperLib
