#include "jucecorvelllib/src/widgets/layout/CorvellViewport.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

// The toolkit lays its bars out whenever the visible area is updated; the bar puts itself
// back into its band each time it is moved or resized.
class CorvellViewport::BandedScrollBar : public juce::ScrollBar
{
public:
    BandedScrollBar(const CorvellViewport& owner, bool vertical) : juce::ScrollBar(vertical), mOwner(owner) {}

    void resized() override
    {
        juce::ScrollBar::resized();
        Confine();
    }
    void moved() override { Confine(); }

private:
    void Confine()
    {
        if (mConfining)
            return;
        mConfining = true;
        mOwner.ApplyBand(*this, isVertical());
        mConfining = false;
    }

    const CorvellViewport& mOwner;
    bool mConfining = false;
};

CorvellViewport::CorvellViewport(const std::string& name) : juce::Viewport(name)
{
    // The bars made by the base constructor cannot know the bands.
    recreateScrollbars();
}

CorvellViewport::~CorvellViewport() = default;

void CorvellViewport::AddListener(IListener* listener)
{
    if (listener != nullptr && !HasListener(listener))
        mListeners.push_back(listener);
}

void CorvellViewport::RemoveListener(IListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

bool CorvellViewport::HasListener(const IListener* listener) const
{
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

void CorvellViewport::SetScrollBarBand(bool vertical, std::optional<int> start, std::optional<int> length)
{
    mBands[vertical ? 1 : 0] = Band { start, length };
    resized();
    // The toolkit moves a bar only when its own layout changes.
    ApplyBand(vertical ? getVerticalScrollBar() : getHorizontalScrollBar(), vertical);
}

void CorvellViewport::ClearScrollBarBands()
{
    mBands[0] = {};
    mBands[1] = {};
    resized();
}

void CorvellViewport::ApplyBand(juce::ScrollBar& bar, bool vertical) const
{
    const Band& band = mBands[vertical ? 1 : 0];
    if (!band.mStart && !band.mLength)
        return;
    juce::Rectangle<int> bounds = bar.getBounds();
    if (vertical)
        bounds = { bounds.getX(), band.mStart.value_or(bounds.getY()), bounds.getWidth(),
                   std::max(0, band.mLength.value_or(bounds.getHeight())) };
    else
        bounds = { band.mStart.value_or(bounds.getX()), bounds.getY(),
                   std::max(0, band.mLength.value_or(bounds.getWidth())), bounds.getHeight() };
    if (bounds != bar.getBounds())
        bar.setBounds(bounds);
}

void CorvellViewport::visibleAreaChanged(const juce::Rectangle<int>& area)
{
    // A listener may remove itself or another one while it is told.
    const std::vector<IListener*> listeners = mListeners;
    for (IListener* listener : listeners)
        if (HasListener(listener))
            listener->OnVisibleAreaChanged(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

juce::ScrollBar* CorvellViewport::createScrollBarComponent(bool isVertical)
{
    return new BandedScrollBar(*this, isVertical);
}

} // namespace Corvell::JuceCorvellLib
