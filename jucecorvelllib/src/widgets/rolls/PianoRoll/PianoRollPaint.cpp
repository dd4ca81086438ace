// The piano roll's drawing: bands, grid lines, notes, outlines, track ends and the play head.
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Cuts towards zero, so callers that want the nearest pixel add 0.5 first: 12.6 + 0.5 gives 13,
// 12.3 + 0.5 gives 12. The value must fit in 32 bits, as the cast is undefined beyond that.
std::int32_t Trunc(float value)
{
    return static_cast<std::int32_t>(value);
}

// Rows count downwards while pitch rises, hence the subtraction from 11: with offset 0, row 0 is
// pitch class 11 (B, white) and row 1 is 10 (A sharp, black).
bool IsBlackKeyRow(std::int32_t row, std::int32_t offset)
{
    // The second modulo brings negative sums back into 0..11: row 0 with offset -1 gives -1, then
    // 11, and so pitch class 0.
    const std::int32_t pitchClass = 11 - (((row + offset) % 12) + 12) % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

// Scales red, green and blue to five sixths, cutting fractions (255 becomes 212), and keeps alpha
// so a translucent band stays equally translucent.
juce::Colour Darkened(std::uint32_t argb)
{
    const juce::Colour colour(argb);
    const auto scale = [](std::uint8_t c) { return static_cast<std::uint8_t>(static_cast<float>(c) * 0.8333333f); };
    return juce::Colour(scale(colour.getRed()), scale(colour.getGreen()), scale(colour.getBlue()), colour.getAlpha());
}

} // namespace

void PianoRoll::DrawNote(juce::Graphics& g, float x, float y, float length, const std::string& text, float velocity,
                         juce::Justification justification)
{
    const float stepW = StepWidth();
    const float rowH = RowHeight();
    g.setColour(juce::Colour(mShowParam2AsVelocity ? GetNoteColour(velocity) : mStepsColour));
    g.fillRect(juce::Rectangle<float>(x, y + 0.025f * rowH, (length - 0.05f) * stepW, 0.95f * rowH));
    if (mShowParamInStep && HasParam1())
    {
        const TextDrawable& style = GetCurrentDrawable().GetTextPart();
        g.setColour(style.GetColour());
        g.setFont(style.GetFont());
        // The text box starts a tenth of a step in and spans 80% of the note's width; the final
        // true lets JUCE shorten text that does not fit with an ellipsis.
        g.drawText(juce::String(text),
                   juce::Rectangle<int>(Trunc(x + 0.1f * stepW), Trunc(y + 0.025f * rowH),
                                        Trunc(0.8f * (length - 0.05f) * stepW), Trunc(0.95f * rowH)),
                   justification, true);
    }
    g.setColour(juce::Colour(mStepsColour));
}

// Paints back to front, so the order of the blocks decides what covers what: bands, grid lines,
// notes, edit outline, track ends with play heads, the switched-off shade, then lasso and
// selection outlines. The last two therefore stay on top even when the roll is off.
void PianoRoll::PaintComponent(juce::Graphics& g)
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const auto steps = static_cast<std::int32_t>(mStepsCount);
    // Both counts are divisors below.
    if (rows <= 0 || steps <= 0)
        return;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float stepW = w / static_cast<float>(steps);
    const float rowH = h / static_cast<float>(rows);

    if (steps > 3)
    {
        // A band stands for four steps: 16 steps at 800 pixels give 4 bands of 200 pixels,
        // alternately dark and light. The test above keeps the count at one or more, so the
        // division is sound.
        const std::int32_t bands = steps / 4;
        const float bandW = w / static_cast<float>(bands);
        for (std::int32_t r = 0; r < rows; ++r)
            for (std::int32_t b = 0; b < bands; ++b)
            {
                const std::uint32_t argb = b % 2 == 0 ? mBgDarkColour : mBgLightColour;
                g.setColour(mColorKeyRows && IsBlackKeyRow(r, mColorKeyRowsOffset) ? Darkened(argb)
                                                                                  : juce::Colour(argb));
                g.fillRect(juce::Rectangle<float>(static_cast<float>(b) * bandW, static_cast<float>(r) * rowH, bandW,
                                                  rowH));
            }
    }

    g.setColour(juce::Colour(mLinesColour));
    for (std::int32_t s = 0; s < steps && h > 0.0f; ++s)
        g.fillRect(juce::Rectangle<float>(static_cast<float>(Trunc(static_cast<float>(s) * stepW + 0.5f)), 0.0f, 1.0f,
                                          h));
    for (std::int32_t r = 0; r < rows && w > 0.0f; ++r)
        g.fillRect(juce::Rectangle<float>(0.0f, static_cast<float>(Trunc(static_cast<float>(r) * rowH + 0.5f)), w,
                                          1.0f));

    const bool withText = mShowParamInStep && HasParam1();
    // Bounds come from the grid itself, not from the row and step counts, so At is not asked for a
    // cell outside it.
    for (std::int32_t r = 0; r < mStateGrid.mRows; ++r)
        for (std::int32_t s = 0; s < mStateGrid.mSteps; ++s)
        {
            // A note is stored as a length in the cell where it starts; cells it merely extends
            // over are not marked by it.
            const float length = mStateGrid.At(r, s);
            if (length <= 0.0f)
                continue;
            std::string text;
            float velocity = 1.0f;
            juce::Justification justification = juce::Justification::centred;
            if (withText)
            {
                const float param1 = mParam1Grid.At(r, s);
                if (mShowParam1AsNote)
                {
                    // Values outside 0..1 round past the name table and show no name.
                    text = NoteName(static_cast<std::int32_t>(
                        std::lround(static_cast<double>(GetMaxParam1Value()) * static_cast<double>(param1))));
                    justification = juce::Justification::topLeft;
                }
                else
                {
                    const float shown = IsRoleBound(kParam1State)
                                            ? GetParameterControllerAt(kParam1State).GetMapping().Map(param1)
                                            : param1;
                    const long rounded = std::lround(shown);
                    // Zero after rounding skips the whole note, box included, so 0.4 draws nothing
                    // in this mode. Other values lose their sign: -3 is shown as 3.
                    if (rounded == 0)
                        continue;
                    text = std::to_string(std::labs(rounded));
                }
                velocity = HasParam2() ? mParam2Grid.At(r, s) : 1.0f;
            }
            DrawNote(g, stepW * static_cast<float>(s), rowH * static_cast<float>(r), length, text, velocity,
                     justification);
        }

    if (mStepEditEnabled && mEditedLength > 0.0f)
    {
        g.setColour(juce::Colour(mEditedNoteColour));
        if (mMultiSelect && !mSelection.empty())
            for (const PianoRollCell& note : mSelection)
            {
                // Selected notes share the edited note's change in length. If that note went from
                // 1 to 3 steps, a selected note of 2 steps is outlined as 2 + (3 - 1) = 4, less
                // the usual gap.
                const float length = mStateGrid.Contains(note.mRow, note.mStep) ? mStateGrid.At(note.mRow, note.mStep)
                                                                                : 0.0f;
                g.drawRect(juce::Rectangle<float>(
                               static_cast<float>(mDragStepOffset + note.mStep) * stepW,
                               static_cast<float>(note.mRow + mDragRowOffset) * rowH + 0.025f * rowH,
                               (mEditedLength - mOriginalLength + length - 0.05f) * stepW, 0.95f * rowH),
                           1.0f);
            }
        else
        {
            // Clamping keeps the outline's start on the roll: with 16 steps, step 14 dragged by 5
            // gives 19 and is held at 15.
            const std::int32_t step = std::min(steps - 1, std::max(0, mEditedStep + mDragStepOffset));
            const std::int32_t row = std::min(rows - 1, std::max(0, mEditedRow + mDragRowOffset));
            g.drawRect(juce::Rectangle<float>(static_cast<float>(step) * stepW,
                                              static_cast<float>(row) * rowH + 0.025f * rowH,
                                              (mEditedLength - 0.05f) * stepW, 0.95f * rowH),
                       1.0f);
        }
    }

    for (std::int32_t r = 0; r < rows && static_cast<std::size_t>(r) < mTrackLengths.size(); ++r)
    {
        const float y0 = static_cast<float>(r) * rowH;
        const float y1 = static_cast<float>(r + 1) * rowH;
        auto x = static_cast<float>(Trunc(stepW * mTrackLengths[static_cast<std::size_t>(r)]));
        // A full-length track ends exactly at the right edge, where its line would be invisible,
        // so it moves one pixel in: 16 steps of 50 pixels give 800, drawn at 799. The shade after
        // it then has width 0.
        if (x == w)
            x -= 1.0f;
        if (y0 < y1)
        {
            g.setColour(juce::Colour(mTrackLengthColour));
            g.fillRect(juce::Rectangle<float>(x, y0, 1.0f, y1 - y0));
        }
        g.setColour(juce::Colour(mInactiveColour));
        g.fillRect(juce::Rectangle<float>(x + 1.0f, y0, w - x - 1.0f, rowH));
        if (mIsRunning && y0 < y1 && static_cast<std::size_t>(r) < mCurrentSteps.size()
            && static_cast<std::size_t>(r) < mInStepPositions.size())
        {
            // The step part is rounded just like the grid lines, so a head at the start of a step
            // sits on its line. At 12.5 pixels a step, step 3 and in-step position 0.5 give 38 + 6
            // = 44.
            const float head = static_cast<float>(Trunc(stepW * mCurrentSteps[static_cast<std::size_t>(r)] + 0.5f)
                                                  + Trunc(stepW * mInStepPositions[static_cast<std::size_t>(r)]));
            g.setColour(juce::Colour(mPlaybackLineColour));
            g.fillRect(juce::Rectangle<float>(head, y0, 1.0f, y1 - y0));
        }
    }

    if (!mOnOff)
    {
        g.setColour(juce::Colour(mInactiveColour));
        g.fillRect(getLocalBounds());
    }

    if (mDragMode == DragMode::Lasso)
    {
        // The lasso rectangle is held in cells and scaled to pixels here, so it follows a resize.
        g.setColour(juce::Colours::white);
        g.drawRect(juce::Rectangle<float>(w / static_cast<float>(steps) * static_cast<float>(mLassoRect.mStep),
                                          h / static_cast<float>(rows) * static_cast<float>(mLassoRect.mRow),
                                          static_cast<float>(mLassoRect.mStepCount) * stepW,
                                          static_cast<float>(mLassoRect.mRowCount) * rowH),
                   2.0f);
    }

    if (mMultiSelect)
    {
        g.setColour(juce::Colour(mEditedNoteColour));
        // These outlines use the grid's stored position and length without the drag offsets,
        // unlike the edit outline above.
        for (const PianoRollCell& note : mSelection)
        {
            const float length = mStateGrid.Contains(note.mRow, note.mStep) ? mStateGrid.At(note.mRow, note.mStep) : 0.0f;
            g.drawRect(juce::Rectangle<float>(w / static_cast<float>(steps) * static_cast<float>(note.mStep),
                                              h / static_cast<float>(rows) * static_cast<float>(note.mRow) + 0.025f * rowH,
                                              (length - 0.05f) * stepW, 0.95f * rowH),
                       1.0f);
        }
    }
}

} // namespace Corvell::JuceCorvellLib
