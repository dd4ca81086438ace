#pragma once

namespace Corvell::WrapperLib
{

/** The editor's macro panel, as the mapping manager refreshes it. */
class IMacroPanel
{
public:
    virtual ~IMacroPanel() = default;
    virtual void UpdateFromMappings() = 0;
    virtual void UpdateMacro(int slot) = 0;
    virtual void RefreshValues() = 0;
    virtual void RepaintContent() = 0;
};

} // namespace Corvell::WrapperLib
