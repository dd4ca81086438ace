/*
 * Pairs the newsamplelist tag with its creation function in a constant table and hands that out as
 * a span, valid for the whole program run.
 */
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowserTags.h"

#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kNewSampleBrowserTags {
    ComponentTag { "newsamplelist", &CreateFromElement<NewSampleList> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> NewSampleBrowserTags()
{
    return kNewSampleBrowserTags;
}

} // namespace Corvell::JuceCorvellLib
