/*
 * Keeps the curves, colours, visibility and fades of the filters, and decides which curves and
 * fills are drawn. Numbers from the slots and the GUI XML count from 1; Index and ParsePair
 * convert them to the 0-based positions used inside. The filter count has to be set before pairs
 * are added, because pairs beyond it are refused. All fill pairs share one colour and one fade,
 * while each filter has its own.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqFilterSet.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The fades ease quadratically.
constexpr std::uint32_t kFadeEasing = 1;
// A curve that averages this much is the engine saying "no curve".
constexpr float kAbsentCurveDb = 60.0f;

// Accepts a whole decimal integer with spaces around it. std::from_chars skips no blanks, hence
// the trimming, and the end check refuses leftovers: " 2 " gives 2, while "2a", "+2" and an
// overflowing number give nothing.
std::optional<int> ReadNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
} // namespace

// Shrinking leaves the fill pairs alone, so they can name filters that are gone; ShouldDrawFill
// checks the indexes again for that reason.
void EqFilterSet::SetFilterCount(std::size_t count)
{
    mFilters.resize(count);
}

std::optional<std::pair<std::size_t, std::size_t>> EqFilterSet::ParsePair(std::string_view text)
{
    // Splits at the first comma, so "1, 2" gives {0, 1}, while "1,2,3" fails because "2,3" is no
    // number. The upper limit is left to the callers, as this static function knows no filter
    // count.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto i = ReadNumber(text.substr(0, comma));
    const auto j = ReadNumber(text.substr(comma + 1));
    if (!i || !j || *i < 1 || *j < 1)
        return std::nullopt;
    return std::pair { static_cast<std::size_t>(*i - 1), static_cast<std::size_t>(*j - 1) };
}

std::optional<std::size_t> EqFilterSet::Index(int number) const noexcept
{
    if (number < 1 || static_cast<std::size_t>(number) > mFilters.size())
        return std::nullopt;
    return static_cast<std::size_t>(number - 1);
}

// Pairs are unordered: {0, 1} and {1, 0} count as the same fill.
bool EqFilterSet::HasPair(std::size_t a, std::size_t b) const noexcept
{
    return std::any_of(mFillPairs.begin(), mFillPairs.end(), [a, b](const auto& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

bool EqFilterSet::Display(int number, int show)
{
    const auto k = Index(number);
    if (!k)
        return false;
    auto& filter = mFilters[*k];
    // Showing starts a fade towards the filter's colour, while hiding stops the fade on a
    // transparent one. The cast picks the 8-bit overload of withAlpha, which a plain 0 would leave
    // ambiguous with the float one.
    filter.shown = show > 0;
    if (filter.shown)
        filter.fade.StartTowards(filter.colour);
    else
        filter.fade.StopOn(filter.colour.withAlpha(static_cast<juce::uint8>(0)));
    return true;
}

bool EqFilterSet::SetColour(int number, juce::Colour colour)
{
    const auto k = Index(number);
    if (!k)
        return false;
    // The colour is stored as well as faded to, because Display and ResetFades take their target
    // from it.
    mFilters[*k].colour = colour;
    mFilters[*k].fade.StartTowards(colour);
    return true;
}

bool EqFilterSet::FillBetween(std::string_view text, int on)
{
    const auto pair = ParsePair(text);
    if (!pair || pair->first >= mFilters.size() || pair->second >= mFilters.size())
        return false;
    if (on > 0)
    {
        // Switching on a pair that is already there succeeds without restarting the fade or
        // storing a duplicate.
        if (!HasPair(pair->first, pair->second))
        {
            mFillPairs.push_back(*pair);
            mFillFade.StartTowards(mFillColour);
        }
        return true;
    }
    // Removes every match in either order, since AddFillPair does not look for duplicates.
    // Removing a pair that was not there still returns true.
    std::erase_if(mFillPairs, [&pair](const auto& p) {
        return (p.first == pair->first && p.second == pair->second) || (p.first == pair->second && p.second == pair->first);
    });
    mFillFade.StopOn(mFillColour.withAlpha(static_cast<juce::uint8>(0)));
    return true;
}

void EqFilterSet::SetFillColour(juce::Colour colour)
{
    mFillColour = colour;
    mFillFade.StartTowards(colour);
}

// Unlike FillBetween, this starts no fade; the fill's idle colour comes from SetFillColourAndSteps
// or ResetFades.
bool EqFilterSet::AddFillPair(std::string_view text)
{
    const auto pair = ParsePair(text);
    if (!pair || pair->first >= mFilters.size() || pair->second >= mFilters.size())
        return false;
    mFillPairs.push_back(*pair);
    return true;
}

void EqFilterSet::SetFillColourAndSteps(juce::Colour colour, int steps)
{
    mFillColour = colour;
    // Keeps the step count at 1 or more. It reaches the filters that exist now; ones added later
    // get it from ResetFades.
    mFadeSteps = std::max(steps, 1);
    mFillFade.SetIdle(colour, mFadeSteps, kFadeEasing);
    for (auto& filter : mFilters)
        filter.fade.SetIdle(filter.colour, mFadeSteps, kFadeEasing);
}

void EqFilterSet::ResetFades()
{
    for (auto& filter : mFilters)
        filter.fade.SetIdle(filter.colour, mFadeSteps, kFadeEasing);
    const auto alpha = mFillPairs.empty() ? juce::uint8 { 0 } : mFillColour.getAlpha();
    mFillFade.SetIdle(mFillColour.withAlpha(alpha), mFadeSteps, kFadeEasing);
}

void EqFilterSet::SetFeedbackCurve(std::size_t k, std::span<const float> curve)
{
    auto& filter = mFilters.at(k);
    filter.curveDb.assign(curve.begin(), curve.end());
    const float sum = std::accumulate(filter.curveDb.begin(), filter.curveDb.end(), 0.0f);
    // Compares the sum with 60 times the size instead of dividing, so an empty curve needs no
    // special case: 0 < 0 is false and it counts as absent. For 400 columns the limit is 24000. A
    // NaN sum counts as absent too.
    filter.present = sum < kAbsentCurveDb * static_cast<float>(filter.curveDb.size());
}

bool EqFilterSet::ShouldDrawFilter(std::size_t k, std::size_t width) const
{
    const auto& filter = mFilters.at(k);
    // After a change of width the filter stays undrawn until a curve of the new length arrives.
    return filter.curveDb.size() == width && filter.present && (filter.shown || filter.fade.IsRunning());
}

bool EqFilterSet::ShouldDrawFill(const std::pair<std::size_t, std::size_t>& pair) const
{
    if (pair.first >= mFilters.size() || pair.second >= mFilters.size())
        return false;
    const auto& a = mFilters[pair.first];
    const auto& b = mFilters[pair.second];
    return a.present && b.present && ((a.shown && b.shown) || mFillFade.IsRunning());
}

} // namespace Corvell::JuceCorvellLib
