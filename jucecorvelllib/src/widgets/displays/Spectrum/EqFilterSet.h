#pragma once

#include "jucecorvelllib/src/widgets/displays/Spectrum/ColourFade.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The filter curves an equaliser display draws over its spectrum, their colours, their
    show/hide fades and the fills joining pairs of them. Filters are counted from 0 here; the
    slot-facing operations take the 1-based numbers of the GUI XML and refuse others.
    @code
    EqFilterSet filters;
    filters.SetFilterCount(2);
    filters.Display(2, 0);            // hides the second filter at once
    auto colour = filters.StepFade(1); // once per drawing
    @endcode
*/
class EqFilterSet
{
public:
    struct Filter
    {
        std::vector<float> curveDb;
        std::vector<juce::Point<float>> points;
        std::vector<float> strokeVertices;
        bool shown = true;
        bool present = true;
        ColourFade fade;
        juce::Colour colour;
        float thickness = 4.0f;
        std::uint8_t fillingAlpha = 0;
    };

    /** Keeps the first filters, adds default ones. */
    void SetFilterCount(std::size_t count);
    std::size_t GetFilterCount() const noexcept { return mFilters.size(); }
    Filter& GetFilter(std::size_t k) { return mFilters.at(k); }
    const Filter& GetFilter(std::size_t k) const { return mFilters.at(k); }

    /** "i,j" with two decimal 1-based numbers: the 0-based pair; nullopt for other text. */
    static std::optional<std::pair<std::size_t, std::size_t>> ParsePair(std::string_view text);

    // The slots' effects; false (nothing changed) for numbers outside 1..F or bad pair text.
    bool Display(int number, int show);
    bool SetColour(int number, juce::Colour colour);
    bool FillBetween(std::string_view pair, int on);
    void SetFillColour(juce::Colour colour);
    /** Adds a pair read from the GUI XML; false for bad text or numbers. */
    bool AddFillPair(std::string_view pair);

    const std::vector<std::pair<std::size_t, std::size_t>>& GetFillPairs() const noexcept { return mFillPairs; }
    juce::Colour GetFillColour() const noexcept { return mFillColour; }
    const ColourFade& GetFillFade() const noexcept { return mFillFade; }
    int GetFadeSteps() const noexcept { return mFadeSteps; }

    /** Sets the fill colour read from the GUI XML and the fades' step count. */
    void SetFillColourAndSteps(juce::Colour colour, int steps);
    /** Every fade stops on its colour; the fill's keeps its alpha only while pairs exist. */
    void ResetFades();

    /** Takes an engine curve for filter k; it counts as absent when it averages 60 dB or more. */
    void SetFeedbackCurve(std::size_t k, std::span<const float> curve);

    /** Filter k is drawn when its curve has one value per column, it is present, and it is
        shown or still fading. */
    bool ShouldDrawFilter(std::size_t k, std::size_t width) const;
    /** A fill is drawn when both curves are present and both shown, or while its fade runs. */
    bool ShouldDrawFill(const std::pair<std::size_t, std::size_t>& pair) const;

    juce::Colour StepFade(std::size_t k) { return mFilters.at(k).fade.Step(); }
    juce::Colour StepFillFade() { return mFillFade.Step(); }

private:
    std::optional<std::size_t> Index(int number) const noexcept;
    bool HasPair(std::size_t a, std::size_t b) const noexcept;

    std::vector<Filter> mFilters;
    std::vector<std::pair<std::size_t, std::size_t>> mFillPairs;
    juce::Colour mFillColour;
    ColourFade mFillFade;
    int mFadeSteps = 1;
};

} // namespace Corvell::JuceCorvellLib
