/*
 * Maps the tag word "eq_spectrum" to the function that builds an EQSpectrum from its element, in a
 * constant table handed out as a span.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqSpectrumComponentTags.h"

#include "jucecorvelllib/src/widgets/displays/Spectrum/EQSpectrum.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqSpectrumNames.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kEqSpectrumTags {
    ComponentTag { EqSpectrumNames::kTag, &CreateFromElement<EQSpectrum> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> EqSpectrumComponentTags()
{
    // The span stays valid because the table has static storage.
    return kEqSpectrumTags;
}

} // namespace Corvell::JuceCorvellLib
