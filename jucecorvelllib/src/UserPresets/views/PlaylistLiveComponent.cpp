/*
 * Builds a vertical stack of preset buttons for one song and keeps the column as high as the
 * stack. SetSong throws away the old buttons and makes new ones from the given records, keeping
 * copies of the song's name and records. FindButton looks a button up by its stored position, and
 * SizeToContent runs after the stack or its bounds change. The viewport pointer stays null until
 * InitAfterAllGUILoaded has run.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

namespace Corvell::JuceCorvellLib
{

PlaylistLiveComponent::PlaylistLiveComponent(const std::string& name) : SmartComponent(name) {}

PlaylistLiveComponent::~PlaylistLiveComponent()
{
    // mButtons owns the buttons and the child list only points at them, so the list is emptied
    // before they are deleted. SetSong keeps the same order.
    removeAllChildren();
    mButtons.clear();
}

std::unique_ptr<PlaylistLiveComponent> PlaylistLiveComponent::Create(const XmlNode& node, const std::string& name,
                                                                     DeclarativeUI::SShared& shared)
{
    auto column = std::make_unique<PlaylistLiveComponent>(name);
    column->InitFromXml(node, shared);
    return column;
}

const DeclarativeUI::AttributesTable& PlaylistLiveComponent::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = MakeColumnTable(SmartComponent::GetAttributesTable(), kTag);
    return table;
}

void PlaylistLiveComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    mViewport = dynamic_cast<ZoomableComponent*>(shared.FindComponent(kViewportName));
    if (mViewport == nullptr)
        CORVELL_THROW("Cannot find zoomable parent of PlaylistLiveComponent(" + getName().toStdString()
                      + ") named " + kViewportName);
}

void PlaylistLiveComponent::SetSong(const std::string& name, std::int32_t songIndex,
                                    const std::vector<PresetInfoRecord>& presets)
{
    mSongName = name;
    mPresets = presets;
    removeAllChildren();
    mButtons.clear();
    for (const PresetInfoRecord& preset : mPresets)
    {
        // A skipped preset leaves a gap in the positions: if the one at position 1 has no file,
        // the buttons carry 0 and 2, so an index into mButtons is not a preset position.
        if (preset.presetName.empty() || preset.filePath.empty())
            continue;
        auto button = std::make_unique<PresetLiveComponent>(preset.presetName, songIndex, preset.position);
        // The item above is the last button made, not the last preset seen, so a skipped preset
        // leaves no empty row.
        StyleItem(*this, *button, preset.presetName, mButtons.empty() ? nullptr : mButtons.back().get(), false);
        button->SetToggleState(false);
        mButtons.push_back(std::move(button));
    }
    SizeToContent();
}

PresetLiveComponent* PlaylistLiveComponent::FindButton(std::int32_t presetPosition) const
{
    for (const auto& button : mButtons)
        if (button->GetPresetPosition() == presetPosition)
            return button.get();
    return nullptr;
}

void PlaylistLiveComponent::SizeToContent()
{
    SizeColumn(*this, mButtons.empty() ? 0 : mButtons.back()->getBottom());
}

void PlaylistLiveComponent::UpdateChildrenBounds()
{
    for (const auto& button : mButtons)
        button->UpdateChildrenBounds();
    SmartComponent::UpdateChildrenBounds();
    // The cells span the column as they did when placed: a stretched column widens them too.
    for (const auto& button : mButtons)
        if (button->getWidth() != getWidth())
            button->setSize(getWidth(), button->getHeight());
    SizeToContent();
}

} // namespace Corvell::JuceCorvellLib
