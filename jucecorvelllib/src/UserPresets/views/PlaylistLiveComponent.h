#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/UserPresets/PlaylistEntry.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveButtons.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveItemAttributes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ZoomableComponent;

/** The preset column of the live playlist panel ("liveplaylistcomponent"): one button per
    preset of the song on show, in the song's order, styled by the item attributes. It is the
    content of the zoomable "Playlist Content Viewport", which it looks up once the whole GUI
    is built. The panel fills it and listens to its buttons. Message thread only. */
class PlaylistLiveComponent : public DeclarativeUI::SmartComponent, public PlaylistLiveItemAttributes
{
public:
    static constexpr const char* kTag = "liveplaylistcomponent";
    static constexpr const char* kViewportName = "Playlist Content Viewport";

    explicit PlaylistLiveComponent(const std::string& name);
    ~PlaylistLiveComponent() override;

    /** The creator of "liveplaylistcomponent"; bad item attributes throw CException. */
    static std::unique_ptr<PlaylistLiveComponent> Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared);

    /** Throws CException when "Playlist Content Viewport" is missing or not zoomable. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Shows `presets` of the song: presets without a name or a file get no button. */
    void SetSong(const std::string& name, std::int32_t songIndex, const std::vector<PresetInfoRecord>& presets);

    const std::string& GetSongName() const noexcept { return mSongName; }
    const std::vector<PresetInfoRecord>& GetPresets() const noexcept { return mPresets; }
    const std::vector<std::unique_ptr<PresetLiveComponent>>& GetPresetButtons() const noexcept { return mButtons; }
    /** The button of that preset position in the song, none when it has no button. */
    PresetLiveComponent* FindButton(std::int32_t presetPosition) const;
    /** Null until the GUI is built. */
    ZoomableComponent* GetViewport() const noexcept { return mViewport; }

private:
    void SizeToContent();

    std::string mSongName;
    std::vector<PresetInfoRecord> mPresets;
    std::vector<std::unique_ptr<PresetLiveComponent>> mButtons;
    ZoomableComponent* mViewport = nullptr;
};

} // namespace Corvell::JuceCorvellLib
