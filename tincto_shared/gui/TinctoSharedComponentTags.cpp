/*
 * Maps XML tag names to the functions that build the matching components, in one constant table.
 * Each row pairs a tag with a factory: either the generic CreateFromElement instance for a type,
 * or a local adapter for a component whose own Create also takes the title, the shared state and
 * the builder. Callers can take the whole table as a span or look up one row by tag. Both hand out
 * views into the same static storage, so nothing is copied or has to be released.
 */
#include "tincto_shared/gui/TinctoSharedComponentTags.h"

#include "tincto_shared/gui/BirchFilterScreen.h"
#include "tincto_shared/gui/CedarFilterScreen.h"
#include "tincto_shared/gui/FirFilterScreen.h"
#include "tincto_shared/gui/FormantFilterScreen.h"
#include "tincto_shared/gui/LPGFilterScreen.h"
#include "tincto_shared/gui/HarmonicOscViewer.h"
#include "tincto_shared/gui/SampleVaroView.h"
#include "tincto_shared/gui/SampleSlotMaps.h"
#include "tincto_shared/gui/ShapeScreen.h"
#include "tincto_shared/gui/TinctoSampleView.h"
#include "tincto_shared/gui/WaveTable3DViewer.h"
#include "tincto_shared/gui/WaveTableViewer.h"
#include "tincto_shared/gui/ZeqSampleMarker.h"
#include "tincto_shared/gui/ZeqSequencer.h"
#include "tincto_shared/gui/wtbrowser/WavetableBrowser.h"
#include "tincto_shared/gui/wtbrowser/WavetableLists.h"

#include <array>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The marker follows a memory of the builder's.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateZeqSampleMarker(const ComponentCreation& creation)
{
    return ZeqSampleMarker::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

// The sample views watch a memory of the builder's.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateSampleVaroView(const ComponentCreation& creation)
{
    return SampleVaroView::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

// Ownership passes to the caller as a base pointer. The CException that TinctoSampleView::Create
// throws for a bad role or a parameter of the wrong kind is not caught here, so it reaches whoever
// invoked the factory.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateTinctoSampleView(const ComponentCreation& creation)
{
    return TinctoSampleView::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

// The slot maps follow a memory of the builder's.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateSampleRingView(const ComponentCreation& creation)
{
    return SampleRingView::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateKeyMapView(const ComponentCreation& creation)
{
    return KeyMapView::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

// The array size is deduced from the rows, so adding a tag needs no count to be updated, but each
// row must stay an explicit ComponentTag for the deduction to work. Keep tags unique: the lookup
// stops at the first match, so a later duplicate would never be found by it.
constexpr std::array kTinctoSharedTags {
    ComponentTag {"zeq_seq", &CreateFromElement<ZeqSequencer>},
    ComponentTag {"zeq-samplemarker", &CreateZeqSampleMarker},
    ComponentTag {"shapescreen", &CreateFromElement<ShapeScreen>},
    ComponentTag {"filterscreen_birch", &CreateFromElement<BirchFilterScreen>},
    ComponentTag {"filterscreen_fir", &CreateFromElement<FirFilterScreen>},
    ComponentTag {"filterscreen_cedar", &CreateFromElement<CedarFilterScreen>},
    ComponentTag {"filterscreen_lpg", &CreateFromElement<LPGFilterScreen>},
    ComponentTag {"filterscreen_formant", &CreateFromElement<FormantFilterScreen>},
    ComponentTag {"wavetablelist", &CreateFromElement<WavetableList>},
    ComponentTag {"wavetablebanklist", &CreateFromElement<WavetableBankList>},
    ComponentTag {"sampleminiview", &CreateSampleVaroView},
    ComponentTag {"sgsampleview", &CreateTinctoSampleView},
    ComponentTag {"sampleringview", &CreateSampleRingView},
    ComponentTag {"keymapview", &CreateKeyMapView},
    ComponentTag {"keymapkbd", &CreateFromElement<KeyMapKBD>},
    ComponentTag {"harmviewer", &CreateFromElement<HarmonicOscViewer>},
    ComponentTag {"wavetablebrowser", &CreateFromElement<WavetableBrowser>},
    ComponentTag {"wtviewer", &CreateFromElement<WaveTableViewer>},
    ComponentTag {"wt3dviewer", &CreateFromElement<WaveTable3DViewer>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TinctoSharedComponentTags()
{
    return kTinctoSharedTags;
}

const DeclarativeUI::ComponentTag* FindTinctoSharedComponentTag(std::string_view tag)
{
    // Iterates by reference because the address of the row is returned; a copy would leave the
    // pointer dangling. For "sgsampleview" the result is the row holding CreateTinctoSampleView,
    // while "SgSampleView" matches nothing, as the comparison is case-sensitive.
    for (const ComponentTag& row : kTinctoSharedTags)
        if (row.mTag == tag)
            return &row;
    // An unknown or empty tag ends here, so callers must test for null before using the row.
    return nullptr;
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
