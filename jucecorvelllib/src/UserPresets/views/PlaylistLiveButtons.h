#pragma once

#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** One song button of the live playlist panel. Its toggle state shows the song on show and
    belongs to the panel: a click only tells the panel's listener. */
class PlaylistLiveItem : public Button
{
public:
    explicit PlaylistLiveItem(const std::string& name) : Button(name, true) {}

protected:
    void OnClickedToState(bool) override {}
};

/** One preset button of the live preset column: the song (its idx) and the preset position in
    that song it loads. Its toggle state shows the loaded entry and belongs to the panel. */
class PresetLiveComponent : public Button
{
public:
    PresetLiveComponent(const std::string& name, std::int32_t songIndex, std::int32_t presetPosition)
        : Button(name, true), mSongIndex(songIndex), mPresetPosition(presetPosition)
    {
    }

    std::int32_t GetSongIndex() const noexcept { return mSongIndex; }
    std::int32_t GetPresetPosition() const noexcept { return mPresetPosition; }

protected:
    void OnClickedToState(bool) override {}

private:
    std::int32_t mSongIndex;
    std::int32_t mPresetPosition;
};

} // namespace Corvell::JuceCorvellLib
