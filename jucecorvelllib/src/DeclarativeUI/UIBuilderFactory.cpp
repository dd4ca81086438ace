// The component and action factories of UIBuilder: tag tables first, then the builder's hooks.

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

// Stands in when the builder has no instrument name.
constexpr std::uint32_t kMainViewInstrumentKey = 82;
constexpr std::uint32_t kProductInstrumentKey = 47;

// The instruments whose views carry the product's own widgets.
bool IsFrameworkInstrument(std::uint32_t key) noexcept
{
    for (const std::uint32_t framework : { 71u, 77u, 78u, 82u, 84u, 86u, 96u, 101u })
        if (key == framework)
            return true;
    return false;
}

// Panels of the main view: an instrument slot's view holds a plain component in their place.
bool IsMainViewPanel(std::string_view tag, const UIBuilder& builder) noexcept
{
    // The save popup is replaced only in Brevik slot views; the other three tags are replaced in
    // every slot view.
    return tag == "presetbrowser" || tag == "preset-viewer" || tag == "toolbar_midiconfig"
           || (tag == "preset-save-popup" && builder.IsSlotViewOf("Brevik"));
}

constexpr std::string_view kPresetToolbarTag = "browser_toolbar_preset";

} // namespace

// The first match wins: slot placeholder, offered toolbar, tag table, slider, then the hooks.
// buildChildren is only ever cleared here, so the caller must set its starting value.
std::unique_ptr<SmartComponent> UIBuilder::CreateComponentByTag(const XmlNode& element, std::string_view tag,
                                                                const std::string& title, bool& buildChildren)
{
    const bool slotView = mShared.mBuilderIndex != 0;
    // Tested before the tag table, so a row for the same tag cannot build the real panel in a slot
    // view.
    if (slotView && IsMainViewPanel(tag, *this))
    {
        buildChildren = false;
        return std::make_unique<SmartComponent>(title);
    }
    if (tag == kPresetToolbarTag)
    {
        // The main view's wrapper may bring its own toolbar.
        if (!slotView)
        {
            // A null offer is no error: the tag goes on to the table below.
            if (std::unique_ptr<SmartComponent> offered = CreateComponent(element, title))
                return offered;
        }
        else if (IsSlotViewOf("Halvek"))
            buildChildren = false;
    }
    if (const ComponentTag* row = FindComponentTag(tag))
    {
        // A row that allows children does not set the flag back to true, so the Halvek choice
        // above holds.
        if (!row->mBuildChildren)
            buildChildren = false;
        return row->mCreate(ComponentCreation { element, tag, title, mShared, *this });
    }
    std::unique_ptr<SmartComponent> slider;
    if (CreateSlider(slider, element, tag, title))
    {
        buildChildren = false;
        return slider;
    }
    // An empty name gives key 82, which is in the framework list, so the main view reaches
    // CreateProductComponent.
    const std::uint32_t key =
        mInstrumentName.empty() ? kMainViewInstrumentKey : GetInstrumentKeyFromDisplayName(mInstrumentName);
    // Key 47 is not in the framework list and needs its own test.
    if (key == kProductInstrumentKey || IsFrameworkInstrument(key))
        return CreateProductComponent(element, title, buildChildren);
    return CreateComponent(element, title);
}

std::unique_ptr<ISmartComponentListener> UIBuilder::CreateActionByTag(const XmlNode& element, std::string_view tag,
                                                                      const std::string& title)
{
    // The result of a matching row is final, even when null; the product hook is asked only for
    // tags without a row. BuildActionsNode turns a null result into an error, except for
    // "tuto_action".
    if (const ActionTag* row = FindActionTag(tag))
        return row->mCreate(ActionCreation { element, tag, title, mShared, *this });
    return CreateProductAction(element, title);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
