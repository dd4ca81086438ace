/*
 * Maps XML tag names to component types: each entry pairs a tag with the CreateFromElement
 * instance for its class, and the whole table is handed out as a read-only span.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserTags.h"

#include "jucecorvelllib/src/SampleBrowser/NewSampleBankList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowser.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleLoader.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kSampleBrowserTags {
    ComponentTag { "samplebrowser", &CreateFromElement<SampleBrowser> },
    ComponentTag { "samplebanklist", &CreateFromElement<SampleBankList> },
    ComponentTag { "samplelist", &CreateFromElement<SampleList> },
    ComponentTag { "newsamplebanklist", &CreateFromElement<NewSampleBankList> },
    ComponentTag { "sampleloader", &CreateFromElement<SampleLoader> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> SampleBrowserTags()
{
    // The array has static storage, so the returned span stays valid for the whole run and callers
    // may keep it.
    return kSampleBrowserTags;
}

} // namespace Corvell::JuceCorvellLib
