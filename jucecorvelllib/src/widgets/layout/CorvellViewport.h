#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A toolkit viewport that tells its listeners the visible area (content coordinates) after
    every change, and can confine each scrollbar to a band of its edge (a header pinned
    over the content keeps the bar clear of itself).
    @code
    CorvellViewport viewport("Viewport");
    viewport.AddListener(&ruler);
    viewport.SetScrollBarBand(true, 20, std::nullopt);   // the vertical bar starts at y 20
    @endcode
    It never deletes the viewed component; its owner deletes it. Message thread only.
*/
class CorvellViewport : public juce::Viewport
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnVisibleAreaChanged(int x, int y, int width, int height) = 0;
    };

    explicit CorvellViewport(const std::string& name);
    ~CorvellViewport() override;

    /** Ordered, no duplicates. */
    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);
    bool HasListener(const IListener* listener) const;

    /** Start and length along the bar's own axis; an empty one keeps the toolkit's value. */
    void SetScrollBarBand(bool vertical, std::optional<int> start, std::optional<int> length);
    void ClearScrollBarBands();

    void visibleAreaChanged(const juce::Rectangle<int>& area) override;
    juce::ScrollBar* createScrollBarComponent(bool isVertical) override;

private:
    struct Band
    {
        std::optional<int> mStart;
        std::optional<int> mLength;
    };
    class BandedScrollBar;
    void ApplyBand(juce::ScrollBar& bar, bool vertical) const;

    std::vector<IListener*> mListeners;
    Band mBands[2];
};

} // namespace Corvell::JuceCorvellLib
