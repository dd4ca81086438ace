#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetPopupMenu.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A small button that shows one preset record and opens the pack menu of its own
    PresetPopupMenu when pressed ("presetloader"); a pick stores the record and emits
    "ComponentChanged" with the component's name. Signals "PresetLoader_OpenPopup"(name) on a
    press and "CurrentPresetNameHovered"(text, empty on exit). Message thread only.
    @code
    <presetloader title="Loader1" mode="single" display-multi-child="true"/>
    @endcode */
class PresetLoaderComponent : public DeclarativeUI::SmartComponent
{
public:
    /** Throws CException for a boolean attribute that is not 0, 1, true or false. */
    static std::unique_ptr<PresetLoaderComponent> Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared, IPresetManager* manager);

    PresetLoaderComponent(const std::string& name, IPresetManager* manager, std::int32_t mode,
                          bool displayMultiChild, bool displayPresetName);

    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Shows `record`; with `notify`, emits "ComponentChanged". */
    void SetPreset(const PresetDataId& record, bool notify);
    /** Appends the edited preset's modified marker once (or shows the record name with it). */
    void RefreshDisplayedName();

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void enablementChanged() override;
    /** The tint is the disabled look; no second overlay. */
    void PaintDisabledOverlay(juce::Graphics& g) override;

    PresetPopupMenu& GetMenu() noexcept { return mMenu; }
    const PresetPopupMenu& GetMenu() const noexcept { return mMenu; }
    bool GetDisplayPresetName() const noexcept { return mDisplayPresetName; }
    /** The tint last applied to the drawable; none before the first enablement change. */
    std::optional<juce::Colour> GetAppliedTint() const noexcept { return mAppliedTint; }

private:
    IPresetManager* mManager = nullptr;
    bool mDisplayPresetName = true;
    std::string mModeText;
    bool mDisplayMultiChild = true;
    PresetPopupMenu mMenu;
    std::optional<juce::Colour> mAppliedTint;
    boost::signals2::signal<void(const std::string&)> mOpenPopup;
    boost::signals2::signal<void(const std::string&)> mNameHovered;
};

} // namespace Corvell::JuceCorvellLib
