/*
 * Turns an angular gradient into an image and keeps recent results for reuse. Get builds a key
 * from the fill and the area, searches the entries under the lock, and on a miss calls Render with
 * the lock released before it stores the result. The entries are ordered by use, with the oldest
 * at the front, and both the search and the eviction depend on that order.
 */
#include "jucecorvelllib/src/graphics/AngularGradientCache.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kTableSize = 1024;
} // namespace

juce::Image AngularGradientCache::Render(const GradientFill& fill, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return {};
    juce::HeapBlock<juce::PixelARGB> table(kTableSize);
    // The gradient is copied and laid out as a straight line because only its colour stops matter
    // for the table; the real points are used per pixel below.
    juce::ColourGradient linear = fill.colours;
    linear.point1 = {0.0f, 0.0f};
    linear.point2 = {static_cast<float>(kTableSize - 1), 0.0f};
    linear.isRadial = false;
    linear.createLookupTable(table.get(), kTableSize);

    // The image is created uncleared, which is fine only because the loop writes every pixel.
    juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const juce::Point<float> centreOfPixel(static_cast<float>(area.getX() + x) + 0.5f,
                                                   static_cast<float>(area.getY() + y) + 0.5f);
            const float position = Gradient::AngularPosition(fill.colours.point1, fill.colours.point2, centreOfPixel);
            // Position 0.25 gives 255.75, which rounds to entry 256; the limit keeps a position
            // slightly outside 0 to 1 from indexing past the table.
            const int index = juce::jlimit(0, kTableSize - 1, juce::roundToInt(position * (kTableSize - 1)));
            *reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y)) = table[index];
        }
    return image;
}

AngularGradientCache::Key AngularGradientCache::MakeKey(const GradientFill& fill, juce::Rectangle<int> area)
{
    Key key;
    key.width = area.getWidth();
    key.height = area.getHeight();
    const juce::Point<float> origin = area.getPosition().toFloat();
    // Points are stored relative to the area, so a fill that moves along with its area still hits:
    // centre (110, 60) in an area at (100, 50) is kept as (10, 10).
    key.centre = fill.colours.point1 - origin;
    key.end = fill.colours.point2 - origin;
    for (int i = 0; i < fill.colours.getNumColours(); ++i)
        key.colours.emplace_back(fill.colours.getColourPosition(i), fill.colours.getColour(i).getARGB());
    return key;
}

juce::Image AngularGradientCache::Get(const GradientFill& fill, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return {};
    // The product is taken in 64 bits because two large int sides could overflow. Such images
    // bypass the entries and the render count.
    if (static_cast<std::int64_t>(area.getWidth()) * area.getHeight() > kMaxCachedPixels)
        return Render(fill, area);
    Key key = MakeKey(fill, area);
    {
        std::lock_guard<std::mutex> lock(mLock);
        const auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.key == key; });
        if (found != mEntries.end())
        {
            // Most recently used last.
            std::rotate(found, found + 1, mEntries.end());
            return mEntries.back().image;
        }
    }
    // Rendered outside the lock: another thread's paint need not wait for this one.
    juce::Image image = Render(fill, area);
    std::lock_guard<std::mutex> lock(mLock);
    // Searched again because another thread may have stored the same key while the lock was free;
    // its image is then returned and this one dropped, so keys stay unique.
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.key == key; });
    if (found != mEntries.end())
        return found->image;
    if (mEntries.size() >= kMaxEntries)
        mEntries.erase(mEntries.begin());
    mEntries.push_back({std::move(key), image});
    ++mRenders;
    return image;
}

std::size_t AngularGradientCache::GetEntryCount() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mEntries.size();
}

std::size_t AngularGradientCache::GetRenderCount() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mRenders;
}

void AngularGradientCache::Clear()
{
    std::lock_guard<std::mutex> lock(mLock);
    mEntries.clear();
}

} // namespace Corvell::JuceCorvellLib
