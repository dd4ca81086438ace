/*
 * Binds the XML tag names of the two spectrum widgets to the factory functions that build them, as
 * a table in static storage, so the span handed out stays valid for the whole run and callers copy
 * nothing.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumComponentTags.h"

#include "jucecorvelllib/src/widgets/displays/Spectrum/EQSpectrum.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqSpectrumNames.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kSpectrumTags {
    ComponentTag { "spectrum", &CreateFromElement<Spectrum> },
    ComponentTag { EqSpectrumNames::kTag, &CreateFromElement<EQSpectrum> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> SpectrumComponentTags()
{
    return kSpectrumTags;
}

} // namespace Corvell::JuceCorvellLib
