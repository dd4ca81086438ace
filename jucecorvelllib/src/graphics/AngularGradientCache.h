#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/graphics/Gradient.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Angular gradient fills rendered into images. The toolkit has no angular kind, so a fill is
    computed per pixel from the gradient's colour table once for its size, its points relative
    to the area and its colours, and then drawn as an image: the software renderer blits it and
    the OpenGL renderers upload it once as a texture (the toolkit's renderer keeps a texture per
    image, AngularGradientTexture keeps its own).
    @code
    juce::Image image = AngularGradientCache::GetInstance()->Get(fill, path.getBounds().getSmallestIntegerContainer());
    @endcode
    Any thread: the GUI thread paints, an OpenGL render thread draws its components; the
    entries are guarded by the cache's lock, and images are shared read-only.
*/
class AngularGradientCache : public CSingleton<AngularGradientCache>
{
public:
    /** Entries kept; the least recently used one goes first. */
    static constexpr std::size_t kMaxEntries = 16;
    /** Larger areas are rendered each time and never kept. */
    static constexpr int kMaxCachedPixels = 2048 * 2048;

    /** The fill of `area` (in the fill's coordinates) as an image of the area's size, pixel
        (0, 0) at the area's origin; a null image for an empty area. */
    juce::Image Get(const GradientFill& fill, juce::Rectangle<int> area);

    /** Renders the fill of `area` without the cache. */
    static juce::Image Render(const GradientFill& fill, juce::Rectangle<int> area);

    std::size_t GetEntryCount() const;
    /** How many images were rendered into the cache (a hit renders none). */
    std::size_t GetRenderCount() const;
    void Clear();

private:
    struct Key
    {
        int width = 0;
        int height = 0;
        juce::Point<float> centre;
        juce::Point<float> end;
        std::vector<std::pair<double, std::uint32_t>> colours;

        bool operator==(const Key& other) const = default;
    };
    struct Entry
    {
        Key key;
        juce::Image image;
    };

    static Key MakeKey(const GradientFill& fill, juce::Rectangle<int> area);

    mutable std::mutex mLock;
    std::vector<Entry> mEntries;
    std::size_t mRenders = 0;
};

} // namespace Corvell::JuceCorvellLib
