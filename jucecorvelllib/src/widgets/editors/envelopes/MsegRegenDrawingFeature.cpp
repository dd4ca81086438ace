/*
 * Adds random regeneration of levels, cell-wise drawing and right-drag erasing to whichever
 * envelope editor it derives from. Parameter changes arrive in UpdateViewFromModel, which takes a
 * snapshot of levels when regeneration goes on and morphs from it as the amount moves, or selects
 * the drawing tool. Mouse input goes to Draw, to the erase band or on to the base editor. Drawing
 * and erasing find points through mPointCentres, a cache in point order that the point callbacks
 * must keep in step with the editor's own points.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/MsegRegenDrawingFeature.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorCreation.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::size_t At(std::int64_t index)
{
    return static_cast<std::size_t>(index);
}

constexpr std::uint8_t kEraseBandAlpha = 38;
} // namespace

template <typename Editor>
std::unique_ptr<DeclarativeUI::SmartComponent> MsegRegenDrawingFeature<Editor>::Create(
    const DeclarativeUI::ComponentCreation& creation)
{
    return CreateBoundEnvelopeEditor<MsegRegenDrawingFeature<Editor>>(creation);
}

template <typename Editor>
MsegRegenDrawingFeature<Editor>::MsegRegenDrawingFeature(const std::string& name,
                                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                                         const std::vector<std::int32_t>& paramIds)
    : Editor(name, generator, paramIds)
{
}

template <typename Editor>
MsegRegenDrawingFeature<Editor>::~MsegRegenDrawingFeature() = default;

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::SetAttributes(const DeclarativeUI::ParametersAttributes& parameters,
                                                    const XmlNode& element, DeclarativeUI::SShared& shared)
{
    Editor::SetAttributes(parameters, element, shared);
    const std::vector<std::string>& names = this->GetParamNames();
    const int bound = static_cast<int>(this->GetBoundParameters().size());
    // The amount matches by substring, but the switch and the tool need the exact title.
    for (int position = 0; position < static_cast<int>(names.size()) && position < bound; ++position)
    {
        const std::string& name = names[At(position)];
        if (name == EnvelopeEditorNames::kRegenOn)
            mRegenOnPosition = position;
        if (name.find(EnvelopeEditorNames::kRegenAmount) != std::string::npos)
            mRegenAmountPosition = position;
        if (name == EnvelopeEditorNames::kDrawingTool)
            mDrawingToolPosition = position;
    }
    const IMultiPointEnvelopeEditor::ElementReader read { element, shared.GetPredefinedStyle(&element), shared };
    mCursorColour = read.Colour(EnvelopeEditorNames::kCursorColour, juce::Colour(0xFFFFFFFFu));
    auto& listeners = this->mEnvelopeListeners;
    // SetAttributes may run more than once; the search keeps the editor from being listed, and
    // called back, twice.
    if (std::find(listeners.begin(), listeners.end(), this) == listeners.end())
        listeners.push_back(this);
}

template <typename Editor>
juce::Point<int> MsegRegenDrawingFeature<Editor>::WidgetCentre(int index) const
{
    // A point without a widget gets -1, which lies left of every grid cell, so drawing does not
    // count it as inside one.
    const DraggablePoint* point = this->GetPointWidget(index);
    if (point == nullptr)
        return { -1, -1 };
    const juce::Rectangle<int> bounds = point->getBounds();
    return { bounds.getX() + bounds.getWidth() / 2, bounds.getY() + bounds.getWidth() / 2 };
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::UpdateAfterChildrenLoading()
{
    Editor::UpdateAfterChildrenLoading();
    // The cache is rebuilt from nothing, so entries from an earlier load can't shift the indices.
    mPointCentres.clear();
    for (int i = 0; i < static_cast<int>(this->mPointWidgets.size()); ++i)
        mPointCentres.push_back(WidgetCentre(i));
    BuildCursors();
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::BuildCursors()
{
    juce::Font font;
    bool loaded = false;
    try
    {
        if (const auto found = AFont::GetInstance()->FindFont(std::string(kBrandFontFile)))
        {
            font = *found;
            loaded = true;
        }
        else
            CLog::Log("gui", kLogWarning, this->getName().toStdString(), " : no cursor glyphs: ", kBrandFontFile,
                      " not found");
    }
    catch (const std::exception& failure)
    {
        // The editor keeps the standard cross for both tools.
        CLog::Log("gui", kLogWarning, this->getName().toStdString(), " : no cursor glyphs: ", failure.what());
    }
    // An invalid image stands for a missing font or glyph, and the cursor helper below turns it
    // into the standard cross. The text baseline is the image's bottom edge.
    const auto draw = [&](juce::juce_wchar glyph) {
        if (!loaded || !AFont::HasGlyph(font, glyph))
            return juce::Image();
        juce::Image image(juce::Image::ARGB, kCursorSide, kCursorSide, true);
        juce::Graphics g(image);
        g.setColour(mCursorColour);
        g.setFont(font.withPointHeight(static_cast<float>(kCursorSide)));
        g.drawSingleLineText(juce::String::charToString(glyph), -5, kCursorSide);
        return image;
    };
    const auto cursor = [](const juce::Image& image) {
        // The hot spot is the image's bottom-left corner, where the pen's tip is.
        return image.isValid() ? juce::MouseCursor(image, 0, kCursorSide - 1, 1.0f)
                               : juce::MouseCursor(juce::MouseCursor::CrosshairCursor);
    };
    mPenImage = draw(kPenGlyph);
    mEraserImage = draw(kEraserGlyph);
    mPenCursor = cursor(mPenImage);
    mEraserCursor = cursor(mEraserImage);
}

template <typename Editor>
juce::MouseCursor MsegRegenDrawingFeature<Editor>::IdleCursor() const
{
    // Tool 0 means no drawing, in which case the base editor handles the drag.
    return mDrawingTool != 0 ? mPenCursor : juce::MouseCursor(juce::MouseCursor::CrosshairCursor);
}

// --- point centres ---

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::OnPointAdded(int index)
{
    // The index is limited to 0 up to the current size, so an index past the end appends.
    // Inserting in place shifts the later centres just as the points shift.
    const auto at = std::min(At(std::max(index, 0)), mPointCentres.size());
    mPointCentres.insert(mPointCentres.begin() + static_cast<std::ptrdiff_t>(at), WidgetCentre(index));
}

// Saying yes also drops the cached centre, so the removal has to follow; otherwise every later
// centre would stand one index off.
template <typename Editor>
bool MsegRegenDrawingFeature<Editor>::CanRemovePoint(int index)
{
    if (index < 0 || At(index) >= mPointCentres.size())
        return false;
    mPointCentres.erase(mPointCentres.begin() + index);
    return true;
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::OnPointPlaced(DraggablePoint*, int index)
{
    if (index >= 0 && At(index) < mPointCentres.size())
        mPointCentres[At(index)] = WidgetCentre(index);
}

// --- regeneration ---

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::StartRegeneration()
{
    // Fixes both ends of the morph for each point. A target may lie outside 0 to 1, since the
    // spread is added to the level unchecked; Morph limits the result.
    const int count = this->mPointCount;
    mStartLevels.assign(At(count), 0.0f);
    mTargetLevels.assign(At(count), 0.0f);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    for (int i = 0; i < count; ++i)
    {
        mStartLevels[At(i)] = this->mPointY[At(i)];
        mTargetLevels[At(i)] = mStartLevels[At(i)] + spread(mRandom);
        // With linked ends the last point must meet the first, so it gets no random target of its
        // own.
        if (i == count - 1 && this->IsLinkingFirstAndLast())
            mTargetLevels[At(i)] = mStartLevels[0];
    }
}

// Blends from the snapshot, not from the current levels, so moving the amount back to 0 restores
// the start. A start of 0.8 and a target of 1.2 give 1.0 at amount 0.5, and anything beyond that
// is held at 1.
template <typename Editor>
void MsegRegenDrawingFeature<Editor>::Morph(float amount)
{
    const int last = this->mPointCount - 1;
    const bool linked = this->IsLinkingFirstAndLast();
    // Points added since the snapshot have no start or target: they keep their level.
    const int covered = static_cast<int>(std::min({ At(this->mPointCount), mStartLevels.size(), mTargetLevels.size() }));
    for (int i = 0; i < covered; ++i)
    {
        float level = std::clamp(mStartLevels[At(i)] + (mTargetLevels[At(i)] - mStartLevels[At(i)]) * amount, 0.0f, 1.0f);
        // Point 0 was already updated in the first round, so the last point copies its new level.
        if (i == last && linked)
            level = this->mPointY[0];
        this->mPointY[At(i)] = level;
        this->SendPoint(i);
    }
    // A linked last point added after the snapshot was not reached by the loop, yet it still has
    // to follow the first.
    if (linked && last > 0 && last >= covered)
    {
        this->mPointY[At(last)] = this->mPointY[0];
        this->SendPoint(last);
    }
    // Points are placed before the segment handles, which sit between them.
    for (int i = 0; i < static_cast<int>(this->mPointWidgets.size()); ++i)
        this->PlacePoint(i);
    this->PlaceSegmentHandlesFrom(0);
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::UpdateViewFromModel(std::int32_t paramId)
{
    const int position = this->GetParamIdxFromId(paramId);
    if (position >= 0 && position == mRegenOnPosition && this->isVisible())
    {
        const bool on = this->ValueAt(position) > 0.5f;
        // Only the change from off to on takes a snapshot. A repeated "on" would otherwise make
        // the half-morphed levels the new start.
        if (on && !mRegenOn)
            StartRegeneration();
        mRegenOn = on;
        return;
    }
    if (position >= 0 && position == mRegenAmountPosition && mRegenOn && this->isVisible())
    {
        const float amount = this->ValueAt(position);
        // An unchanged amount is skipped, which saves sending every point again.
        if (amount != mLastAmount)
            Morph(amount);
        mLastAmount = amount;
        return;
    }
    if (position >= 0 && position == mDrawingToolPosition)
    {
        mDrawingTool = this->DiscreteIndexAt(position);
        this->setMouseCursor(IdleCursor());
        return;
    }
    Editor::UpdateViewFromModel(paramId);
}

// --- drawing ---

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::Draw(const juce::MouseEvent& event)
{
    const int cells = this->GetGridX();
    const int width = this->getWidth();
    const int height = this->getHeight();
    if (cells <= 0 || width <= 0)
        return;
    const float w = static_cast<float>(width);
    const float g = static_cast<float>(cells);
    // With 4 cells over a width of 300, x = 160 falls into cell 2, whose edges are 150 and 225.
    // The limits keep a pointer dragged outside the editor in the first or last cell.
    const int cell = std::clamp(static_cast<int>(std::floor(event.position.x / w * g)), 0, cells - 1);
    const int left = static_cast<int>(static_cast<float>(cell) / g * w);
    const int right = static_cast<int>(static_cast<float>(cell + 1) / g * w);

    // The cell is rebuilt only when the pointer enters it; further movement inside it just moves
    // the two inner points. The edge heights must be read before RebuildCell adds or removes
    // points, or the old curve would be lost.
    if (cell != mLastDrawnCell)
    {
        mLastDrawnCell = cell;
        mCellPoints.clear();
        const int known = static_cast<int>(std::min(At(this->mPointCount), mPointCentres.size()));
        float levelLeft = 0.0f;
        float levelRight = 0.0f;
        int segment = 0;
        for (int i = 0; i < known; ++i)
        {
            const juce::Point<int> a = mPointCentres[At(i)];
            // Both edges count as inside, so points already standing on an edge are reused.
            if (a.x >= left && a.x <= right)
                mCellPoints.push_back(i);
            if (i + 1 >= known)
                continue;
            const juce::Point<int> b = mPointCentres[At(i + 1)];
            const auto* handle = this->GetSegmentHandle(i);
            const float tension =
                handle != nullptr ? std::clamp(handle->GetTension(), -this->mMaxTension, this->mMaxTension) : 0.0f;
            const auto curveAt = [&](int x) {
                return Utils::InterpolateCurve(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                                               static_cast<float>(b.y), static_cast<float>(x), tension);
            };
            if (a.x < left && b.x >= left)
            {
                levelLeft = curveAt(left);
                // If the cell holds no points, RebuildCell numbers its new ones from the point
                // after this one.
                segment = i;
            }
            if (a.x <= right && b.x > right)
                levelRight = curveAt(right);
        }
        if (!RebuildCell(left, segment))
        {
            // A full editor cannot hold the cell's four points: leave every point where it is.
            mCellPoints.clear();
            return;
        }
        // The outer two of the four points hold the old curve at the cell's edges, so the
        // neighbouring cells keep their shape. The first cell has no curve to its left and starts
        // at the bottom.
        this->MovePoint(left, cell == 0 ? height : static_cast<int>(std::lround(levelLeft)),
                        static_cast<int>(mCellPoints[0]), true, false);
        // In the last cell the fourth point stays where it is.
        if (cell != cells - 1)
            this->MovePoint(right, static_cast<int>(std::lround(levelRight)), static_cast<int>(mCellPoints[3]), true,
                            false);
    }
    if (mCellPoints.size() != 4)
        return;

    const int y = juce::roundToInt(event.position.y);
    // Pixel y grows downwards, so height is the bottom edge. Tool 1 draws a flat step, tool 2 a
    // rising ramp and tool 3 a falling one: at height 120 and y = 30, tool 2 puts the left point
    // at 120 and the right one at 30.
    int inner[2] = { height, height };
    switch (mDrawingTool)
    {
        case 1:
            inner[0] = inner[1] = y;
            break;
        case 2:
            inner[1] = y;
            break;
        case 3:
            inner[0] = y;
            break;
        default:
            break;
    }
    this->MovePoint(left, inner[0], static_cast<int>(mCellPoints[1]), true, false);
    this->MovePoint(right, inner[1], static_cast<int>(mCellPoints[2]), true, false);
}

// Brings the cell to exactly four points with consecutive indices, listed in mCellPoints, and
// returns false if the editor can't provide them.
template <typename Editor>
bool MsegRegenDrawingFeature<Editor>::RebuildCell(int left, int segment)
{
    const std::int64_t missing = 4 - static_cast<std::int64_t>(mCellPoints.size());
    // Room for all the missing points is checked before the first insertion: with 15 of 16 points
    // and two missing, nothing is inserted.
    if (missing > 0 && this->mPointCount + missing > this->mMaxPoints)
        return false;
    while (mCellPoints.size() < 4)
    {
        // The cell's points form an unbroken run, so an insertion inside it lengthens the run by
        // one at its upper end, wherever the new point lands.
        const std::int64_t next = mCellPoints.empty() ? segment + 1 : mCellPoints.back() + 1;
        if (this->InsertPoint(left + 1, 0, 0.5f, 0.5f, true) < 0)
            return false;
        mCellPoints.push_back(next);
    }
    while (mCellPoints.size() > 4)
    {
        const int before = this->mPointCount;
        // Deletes the last but one of the run, so that its final point, which may be the editor's
        // last, survives. A run of 3 to 7 loses point 6 and becomes 3 to 6.
        this->DeletePoint(static_cast<int>(mCellPoints.back() - 1), true);
        // A refused deletion would otherwise repeat forever.
        if (this->mPointCount == before)
            return false;
        mCellPoints.pop_back();
    }
    return true;
}

// --- mouse ---

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::mouseDown(const juce::MouseEvent& event)
{
    // The band starts with no width, and only a right-button drag widens it. That width is how
    // mouseUp recognises an erase.
    mEraseBand = { juce::roundToInt(event.mouseDownPosition.x), 0, 0, this->getHeight() };
    // The erasing at the release is part of the press too.
    this->PressBegan();
    if (event.mods.isRightButtonDown())
    {
        this->setMouseCursor(mEraserCursor);
        return;
    }
    Editor::mouseDown(event);
    // Drawing at the press lets a single click fill a cell without a drag.
    if (mDrawingTool != 0)
        Draw(event);
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        const int from = juce::roundToInt(event.mouseDownPosition.x);
        const int distance = std::abs(juce::roundToInt(event.position.x - event.mouseDownPosition.x));
        // The band is turned round for leftward drags, as a rectangle needs a positive width: from
        // 200 to 150 gives x = 150 and width 50.
        mEraseBand = { std::min(from, juce::roundToInt(event.position.x)), 0, distance, this->getHeight() };
        this->repaint();
        return;
    }
    if (mDrawingTool != 0)
        Draw(event);
    else
        Editor::mouseDrag(event);
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::EraseBand()
{
    // The indices are collected first because the deletions change mPointCentres.
    std::vector<int> inside;
    for (int i = 0; i < static_cast<int>(mPointCentres.size()) && i < this->mPointCount; ++i)
        if (mPointCentres[At(i)].x >= mEraseBand.getX() && mPointCentres[At(i)].x <= mEraseBand.getRight())
            inside.push_back(i);
    std::sort(inside.begin(), inside.end());
    // From the highest index down, so the lower ones still name the same points.
    for (auto index = inside.rbegin(); index != inside.rend(); ++index)
        if (*index != 0)
            this->DeletePoint(*index, true);
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::mouseUp(const juce::MouseEvent& event)
{
    if (mEraseBand.getWidth() > 0)
    {
        EraseBand();
        mEraseBand = {};
        this->repaint();
    }
    else
        Editor::mouseUp(event);
    // No cell has this number, so the next press rebuilds its cell even if it is the same one.
    mLastDrawnCell = -1;
    this->setMouseCursor(IdleCursor());
    // Comes last so that the erasing above still falls within the press.
    this->PressEnded();
}

template <typename Editor>
void MsegRegenDrawingFeature<Editor>::PaintOverlay(juce::Graphics& g)
{
    // The band is painted after the base overlay and so lies over it; its low alpha lets the curve
    // show through.
    Editor::PaintOverlay(g);
    if (mEraseBand.getWidth() <= 0)
        return;
    g.setColour(mCursorColour.withAlpha(kEraseBandAlpha));
    g.fillRect(mEraseBand);
}

// The member bodies are defined in this source file, so other sources can use only the editors
// instantiated here. A further base editor needs its own line.
template class MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>;
template class MsegRegenDrawingFeature<LoopableMultipointEnvelopEditor>;

} // namespace Corvell::JuceCorvellLib
