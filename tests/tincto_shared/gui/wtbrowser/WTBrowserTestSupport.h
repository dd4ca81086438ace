#pragma once

#include "tincto_shared/gui/wtbrowser/WTBrowserList.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

/** The rows' names of a wavetable browser list, top to bottom. */
inline std::vector<std::string> Names(const Corvell::JuceCorvellLib::TinctoShared::WTBrowserList& list)
{
    std::vector<std::string> names;
    for (const auto& row : list.GetItems())
        names.push_back(row->GetName());
    return names;
}

} // namespace KeystrandTest
