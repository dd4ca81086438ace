/*
 * Shows one preset record on a button and lets the user replace it from a pack menu. The record
 * lives in the menu member: SetPreset writes it there, and the hover text, the marker refresh and
 * the pick callback read it back with GetCurrent. Create resolves the attributes, looking at the
 * node, then its predefined style, then the defaults, and the constructor builds the menu from
 * them. A press sends the open signal, runs the base handling and then opens the menu; a positive
 * result goes through SetPreset with `notify` set, which tells the outside about the pick.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <array>
#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kMode = "mode";
constexpr const char* kDisplayMultiChild = "display-multi-child";
constexpr const char* kDisplayPresetName = "display-preset-name";
constexpr const char* kDefaultMode = "all";
constexpr bool kDefaultDisplayMultiChild = true;
constexpr bool kDefaultDisplayPresetName = true;
// No tint: white with alpha 0.
constexpr juce::uint32 kNoTint = 0x00FFFFFF;

/** "single" 0, "multi" 1, anything else "all" 2. */
std::int32_t ModeFromText(const std::string& text)
{
    // The position in this array is the returned mode value, so the order of the three texts
    // matters and must stay in step with the menu's mode constants.
    constexpr std::array<const char*, 3> kModes {"single", "multi", "all"};
    for (std::size_t i = 0; i < kModes.size(); ++i)
        if (text == kModes[i])
            return static_cast<std::int32_t>(i);
    return PresetPopupMenu::kModeAll;
}
} // namespace

std::unique_ptr<PresetLoaderComponent> PresetLoaderComponent::Create(const XmlNode& node, const std::string& name,
                                                                     DeclarativeUI::SShared& shared,
                                                                     IPresetManager* manager)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const std::string modeText = shared.GetOptionalStringAttribute(kMode, &node, style, kDefaultMode);
    const bool multiChild =
        GetBoolAttributeOrDefault(kDisplayMultiChild, &node, style, kDefaultDisplayMultiChild, shared.mNumericConstants);
    const bool presetName =
        GetBoolAttributeOrDefault(kDisplayPresetName, &node, style, kDefaultDisplayPresetName, shared.mNumericConstants);
    auto loader = std::make_unique<PresetLoaderComponent>(name, manager, ModeFromText(modeText), multiChild, presetName);
    // The constructor can only derive one of the three known texts from the mode number. Create
    // puts back the text as read, so an unknown "abc" gives a menu in mode "all" while the
    // attribute still reads "abc".
    loader->mModeText = modeText;
    return loader;
}

PresetLoaderComponent::PresetLoaderComponent(const std::string& name, IPresetManager* manager, std::int32_t mode,
                                             bool displayMultiChild, bool displayPresetName)
    : SmartComponent(name), mManager(manager), mDisplayPresetName(displayPresetName),
      mModeText(mode == PresetPopupMenu::kModeSingle  ? "single"
                : mode == PresetPopupMenu::kModeMulti ? "multi"
                                                      : kDefaultMode),
      mDisplayMultiChild(displayMultiChild), mMenu(manager, mode, displayMultiChild)
{
    mClickOnMouseDown = true;
    RegisterSignal<void(const std::string&)>("PresetLoader_OpenPopup", &mOpenPopup);
    RegisterSignal<void(const std::string&)>("CurrentPresetNameHovered", &mNameHovered);
}

const DeclarativeUI::AttributesTable& PresetLoaderComponent::GetAttributesTable() const
{
    // Built by the first call and shared by each instance after that. `this` is needed only to
    // reach the base class table during that first call, so nothing specific to one loader may go
    // in here.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("presetloader");
        // The menu is made with these two at creation; later writes could not reach it.
        t.AddMember<&PresetLoaderComponent::mModeText>(kMode, std::string(kDefaultMode), {},
                                                       DeclarativeUI::kAttributeReadOnly);
        t.AddMember<&PresetLoaderComponent::mDisplayMultiChild>(kDisplayMultiChild, kDefaultDisplayMultiChild, {},
                                                                DeclarativeUI::kAttributeReadOnly);
        t.AddField<&PresetLoaderComponent::mDisplayPresetName>(kDisplayPresetName, kDefaultDisplayPresetName);
        return t;
    }();
    return table;
}

void PresetLoaderComponent::SetPreset(const PresetDataId& record, bool notify)
{
    // The menu takes the record even when names are not displayed, because the other methods read
    // it from there. Setting the plain name also drops a modified marker that RefreshDisplayedName
    // had appended.
    mMenu.SetCurrent(record);
    if (mDisplayPresetName)
        SetText(record.mName);
    repaint();
    if (notify)
        EmitSignal("ComponentChanged", getName().toStdString());
}

void PresetLoaderComponent::RefreshDisplayedName()
{
    if (mDisplayPresetName && mManager != nullptr)
    {
        const std::string marker = mManager->GetModifiedMarker();
        const std::string text = GetText();
        // Only the last character is compared to tell whether the marker is there already. With a
        // marker "*", "Bass" becomes "Bass*" and a second call leaves it alone. The empty tests
        // come first because back() needs a non-empty string.
        if (text.empty())
            SetText(mMenu.GetCurrent().mName + marker);
        else if (!marker.empty() && text.back() != marker.back())
            SetText(text + marker);
    }
    repaint();
}

void PresetLoaderComponent::mouseEnter(const juce::MouseEvent&)
{
    const PresetDataId& current = mMenu.GetCurrent();
    std::string text = current.mName;
    // The name of a multi does not tell which of its parts is meant, so the part's name, taken
    // from the menu's child index, follows after a space.
    if (current.mMode == eMode_Multi)
        text += " "
                + MakePartParameterName(static_cast<std::uint32_t>(mMenu.GetChildIndex()), current.mInstrumentKey).second;
    mNameHovered(text);
}

void PresetLoaderComponent::mouseExit(const juce::MouseEvent&)
{
    mNameHovered(std::string());
}

void PresetLoaderComponent::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    mOpenPopup(getName().toStdString());
    SmartComponent::mouseDown(event);
    // The SafePointer turns null when the component is deleted, so a menu result that arrives
    // later is dropped instead of reaching a dead object.
    juce::Component::SafePointer<PresetLoaderComponent> self(this);
    try
    {
        mMenu.ShowPopupMenu(PresetPopupMenu::kPackMenu, true, [self](int result) {
            if (self != nullptr && result > 0)
                self->SetPreset(self->mMenu.GetCurrent(), true);
        });
    }
    catch (const std::exception& e)
    {
        // A press must not throw into the host's event loop: no menu without a browser.
        CORVELL_LOG_ERROR("gui", "Preset loader ", getName(), " cannot open its menu: ", e.what());
    }
}

void PresetLoaderComponent::enablementChanged()
{
    const juce::Colour tint = IsEffectivelyEnabled() ? juce::Colour(kNoTint) : mDisabledColour;
    // The empty optional makes the first call apply its tint whatever the state; later calls touch
    // the drawable only when the colour differs.
    if (!mAppliedTint.has_value() || *mAppliedTint != tint)
    {
        mAppliedTint = tint;
        GetForeground().SetColour(tint);
    }
    SmartComponent::enablementChanged();
}

void PresetLoaderComponent::PaintDisabledOverlay(juce::Graphics&) {}

} // namespace Corvell::JuceCorvellLib
