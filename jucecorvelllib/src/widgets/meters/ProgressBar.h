#pragma once

#include "jucecorvelllib/src/widgets/meters/IPollingStatusBar.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A horizontal bar filled from the left; an indeterminate value slides a block across it
    every 2 s. With "full-hide" an inactive bar paints nothing, not even its background.
    @code <progressbar title="Load" full-hide="1" concatenate-percent-and-status="1" x="0" y="0" w="200" h="8"/> @endcode */
class ProgressBar : public IPollingStatusBar
{
public:
    explicit ProgressBar(const std::string& name = {});
    ~ProgressBar() override;

    void PaintComponent(juce::Graphics& g) override;

    void SetFullHide(bool fullHide) noexcept { mFullHide = fullHide; }
    bool GetFullHide() const noexcept { return mFullHide; }

    /** The filled span [start, end) for `value` over `width`; `periodMs` is the time within
        the current 2-second period (indeterminate values only). */
    static juce::Range<float> FilledSpan(double value, float width, std::int64_t periodMs);

protected:
    /** Milliseconds of the system clock. */
    virtual std::int64_t NowMs() const;

private:
    bool mFullHide = false;
};

} // namespace Corvell::JuceCorvellLib
