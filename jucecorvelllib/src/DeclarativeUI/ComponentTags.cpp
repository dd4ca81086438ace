/*
 * Maps an XML element name to the row holding the function that creates its component. Each
 * subsystem exposes its rows through a function returning a span; the first lookup calls these
 * functions in turn and indexes the rows in one hash map, which later lookups share unchanged. A
 * lookup hands back a pointer to the row, and whoever holds it calls the creator with a
 * ComponentCreation. The map stores views and pointers rather than copies, so the rows and their
 * tag texts must live as long as the program.
 */
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserTags.h"
#include "jucecorvelllib/src/dialogs/DialogComponentTags.h"
#include "jucecorvelllib/src/dialogs/DialogWindowComponentTags.h"
#include "jucecorvelllib/src/graphics/GraphicsComponentTags.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowserTags.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxComponentTags.h"
#include "jucecorvelllib/src/widgets/displays/DisplayComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/adsr/AdsrEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/tools/EditingToolComponentTags.h"
#include "jucecorvelllib/src/widgets/meters/MeterComponentTags.h"
#include "jucecorvelllib/src/widgets/files/FileWidgetTags.h"
#include "jucecorvelllib/src/widgets/files/MCBComponentTags.h"
#include "jucecorvelllib/src/widgets/layout/Flex.h"
#include "jucecorvelllib/src/widgets/rolls/RollComponentTags.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardComponentTags.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelectorTags.h"
#include "jucecorvelllib/src/widgets/lists/ListComponentTags.h"
#include "jucecorvelllib/src/widgets/midi/MidiComponentTags.h"
#include "jucecorvelllib/src/widgets/pads/PadComponentTags.h"
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRollComponentTags.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewTags.h"
#include "jucecorvelllib/src/widgets/sliders/SliderComponentTags.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumComponentTags.h"
#include "jucecorvelllib/src/widgets/windows/TopLevelComponentTags.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonComponentTags.h"
#include "jucecorvelllib/src/widgets/routing/RoutingComponentTags.h"
#include "jucecorvelllib/src/widgets/text/TextComponentTags.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenTags.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/layout/ZoomCornerComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorComponentTags.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationComponentTags.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/PresetToolbarComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMenuComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetPopupComponentTags.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchBarComponentTags.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistViewTags.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreViewTags.h"
#include "jucecorvelllib/src/tutorials/TutorialComponentTags.h"

#include <array>
#include <unordered_map>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

// The components the factory constructs itself, named by the title.
template <typename T>
std::unique_ptr<SmartComponent> CreateNamed(const ComponentCreation& creation)
{
    // Only the title is taken from the creation data here; attributes are not read. T must have a
    // constructor accepting the title and must convert to SmartComponent by pointer, or the row
    // naming it fails to compile. The caller owns the result.
    return std::make_unique<T>(creation.mTitle);
}

// One creator for both orientations: the element name tells them apart.
std::unique_ptr<SmartComponent> CreateFlex(const ComponentCreation& creation)
{
    // The comparison yields the orientation flag: "flex-horizontal" passes true and
    // "flex-vertical" passes false. A further tag routed to this creator would also pass false, so
    // a new horizontal alias needs this test extended.
    return Flex::CreateFromXml(creation.mElement, creation.mTitle, creation.mShared,
                               creation.mTag == "flex-horizontal");
}

// The array size is deduced from the rows, so adding one needs no count changed. Static storage
// keeps the row addresses valid for the map and for callers.
constexpr std::array kDeclarativeUITags {
    ComponentTag { "label", &CreateNamed<SmartComponent> },
    ComponentTag { "smartcomponent", &CreateNamed<SmartComponent> },
    ComponentTag { "tuto_title", &CreateNamed<SmartComponent> },
    ComponentTag { "smartcomponentover", &CreateNamed<SmartComponentOver> },
    ComponentTag { "smartcomponentmousegroup", &CreateNamed<SmartComponentMouseGroup> },
    ComponentTag { "dropcomponentmousegroup", &CreateNamed<DropComponentMouseGroup> },
    ComponentTag { "flex-horizontal", &CreateFlex },
    ComponentTag { "flex-vertical", &CreateFlex },
};

// Every subsystem's table; a widget subsystem adds its table here.
constexpr std::array kTables {
    &DeclarativeUIComponentTags,
    &GraphicsComponentTags,
    &ButtonComponentTags,
    &TextComponentTags,
    &RoutingComponentTags,
    &DialogComponentTags,
    &SliderComponentTags,
    &ComboboxComponentTags,
    &TopLevelComponentTags,
    &FileWidgetTags,
    &ZoomCornerComponentTags,
    &ListComponentTags,
    &DisplayComponentTags,
    &DialogWindowComponentTags,
    &KeyboardComponentTags,
    &KeyboardSelectorTags,
    &PianoRollComponentTags,
    &RollComponentTags,
    &MeterComponentTags,
    &PadComponentTags,
    &FilterScreenTags,
    &SpectrumComponentTags,
    &EditingToolComponentTags,
    &SampleBrowserTags,
    &NewSampleBrowserTags,
    &SampleViewTags,
    &EnvelopeEditorComponentTags,
    &VelocityEditorComponentTags,
    &EqEditorComponentTags,
    &ScreenEditorComponentTags,
    &CurveEditorComponentTags,
    &AdsrEditorComponentTags,
    &FunctionEditorComponentTags,
    &ModulationComponentTags,
    &LocalPresetComboTags,
    &MCBComponentTags,
    &PresetBrowserComponentTags,
    &FilterListComponentTags,
    &PresetToolbarComponentTags,
    &PresetMenuComponentTags,
    &PresetResultComponentTags,
    &PresetPopupComponentTags,
    &SearchBarComponentTags,
    &TutorialComponentTags,
    &PlaylistViewTags,
    &StoreViewTags,
    &MidiComponentTags,
};

// Keyed by the tag text itself: two tags whose hashes collide still reach their own creators.
const std::unordered_map<std::string_view, const ComponentTag*>& TagMap()
{
    // Built on the first call, and the language makes concurrent first calls wait for that one
    // initialisation. A table function must not look up a tag itself, since it would re-enter this
    // initialiser while it is still running.
    static const auto map = [] {
        std::unordered_map<std::string_view, const ComponentTag*> tags;
        // Order matters: emplace leaves an existing key alone, so when two tables hold the same
        // tag the earlier one in kTables wins. A "label" row in a later table, for example, would
        // be ignored without an error, because this file's own table comes first.
        for (const auto table : kTables)
            for (const ComponentTag& row : table())
                tags.emplace(row.mTag, &row);
        return tags;
    }();
    return map;
}

} // namespace

std::span<const ComponentTag> DeclarativeUIComponentTags()
{
    // The span refers to the static array, so it stays valid after the return.
    return kDeclarativeUITags;
}

// Returns null for an empty or unknown tag, so callers must check before using the creator. The
// match is exact and case-sensitive: "label" finds its row, "Label" does not.
const ComponentTag* FindComponentTag(std::string_view tag)
{
    // Leaves before the map is touched, so an empty tag neither triggers the build nor matches a
    // row.
    if (tag.empty())
        return nullptr;
    const auto& map = TagMap();
    // The key is a view, so searching copies no text, and the caller's tag only has to stay valid
    // during this call.
    const auto found = map.find(tag);
    return found != map.end() ? found->second : nullptr;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
