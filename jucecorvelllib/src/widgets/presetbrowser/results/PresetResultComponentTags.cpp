/*
 * Maps three XML tags to the functions that build their components. The result list and its header
 * need the builder's preset manager, so each has an adapter that unpacks the creation record; the
 * drop target goes through the generic CreateFromElement. The table has static storage, so the
 * returned span stays valid.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/DropPresetComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// A builder without a preset manager makes this throw, because the list's Create refuses null.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateResultList(const ComponentCreation& creation)
{
    return PresetBrowserResultList::Create(creation.mElement, creation.mTitle, creation.mShared,
                                           creation.mBuilder.GetPresetManager());
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateResultListHeader(const ComponentCreation& creation)
{
    return PresetBrowserResultListHeader::Create(creation.mElement, creation.mTitle, creation.mShared,
                                                 creation.mBuilder.GetPresetManager());
}

// These texts repeat kListTag, kHeaderTag and kTag from PresetResultNames.h, so a rename has to
// touch both places.
constexpr std::array kPresetResultTags {
    ComponentTag { "presetbrowserresultlist", &CreateResultList },
    ComponentTag { "presetbrowserresultlistheader", &CreateResultListHeader },
    ComponentTag { "droppresetcomponent", &CreateFromElement<DropPresetComponent> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> PresetResultComponentTags()
{
    return kPresetResultTags;
}

} // namespace Corvell::JuceCorvellLib
