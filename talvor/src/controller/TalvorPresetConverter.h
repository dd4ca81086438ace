#pragma once

/** Brings presets saved by product versions before 1.5.0 up to date: the vibrato and tremolo
    switches split into two per layer, the layer filters' pan split into one per part, and, for
    the product's own presets, the release mode that older versions kept in the sample name.
    @code
    const WrapperLib::VersionnedPresetConverter& converter = TalvorPresetConverter::GetInstance();
    bool changed = converter.Convert(context);
    @endcode
*/

#include "wrapperlib/src/Preset/VersionnedPresetConverter.h"

namespace Corvell
{

class TalvorPresetConverter : public WrapperLib::VersionnedPresetConverter
{
public:
    /** True when the preset was changed; presets of other instruments are left alone. */
    bool Convert(WrapperLib::PresetConversionContext& context) const override;

    /** The one converter of the process. */
    static const TalvorPresetConverter& GetInstance() noexcept;
};

} // namespace Corvell
