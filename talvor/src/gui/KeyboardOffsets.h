#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "talvor/src/controller/TalvorConstants.h"

#include <algorithm>
#include <cstdint>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The keyboard offset, in semitones, of the "kbd-offset" parameter at `position` of `view`'s
    list: its item index in the offset table, held within the table; 0 while unbound. */
inline int KeyboardOffsetOf(const DeclarativeUI::IViewControlledWithParamList& view, std::size_t position)
{
    if (position >= view.mParamIds.size() || !DeclarativeUI::IsBoundParamId(view.mParamIds[position]))
        return 0;
    const auto& offsets = Corvell::Talvor::kKeyboardOffsets;
    const std::int32_t index = view.GetParameterControllerAt(static_cast<std::int32_t>(position)).GetDiscreteIndex();
    return offsets[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(offsets.size()) - 1))];
}

} // namespace Corvell::JuceCorvellLib::Talvor
