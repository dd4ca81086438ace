#pragma once

/** The preset converter that the preset manager runs on every preset, or every part of a
    container preset, after reading it: it rewrites values that older versions of an
    instrument stored differently. This base converts nothing; products derive their own.
    @code
    if (const auto* converter = modifier.GetPresetConverter())
        changed = converter->Convert(context);
    @endcode
*/

#include "wrapperlib/src/Preset/PresetConversionContext.h"

namespace Corvell::WrapperLib
{

class VersionnedPresetConverter
{
public:
    virtual ~VersionnedPresetConverter() = default;

    /** True when the preset was changed. Touches only the context's preset. */
    virtual bool Convert(PresetConversionContext& context) const
    {
        (void)context;
        return false;
    }

    /** The converter shared by every controller without a product converter. */
    static const VersionnedPresetConverter& GetSharedInstance() noexcept
    {
        static const VersionnedPresetConverter instance;
        return instance;
    }
};

} // namespace Corvell::WrapperLib
