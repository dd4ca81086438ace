/*
 * Edits a curve made of points joined by bendable segments, whose handles are child components the
 * user drags. Grid, loop points, scanners and modes come from parameters called roles, a role
 * being a position in mParamIds. A parameter change enters through UpdateViewFromModel and ends in
 * one case of UpdateViewFromRole. An edit changes mFunction together with its handles and the loop
 * indices, then stores the function and marks the curve dirty. PublishFrame hands the state to
 * mRenderer for RenderOpenGL; without OpenGL, PaintCurve strokes the curve instead. Geometry must
 * be initialised before handles and pins are placed, because both follow the points' screen
 * positions.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = FunctionEditorNames;

namespace
{
constexpr juce::juce_wchar kPenGlyph = 0xE9FE;
// Side of the square cursor image in pixels. The glyph's ascent is scaled to it as well, so the
// drawing fills the image.
constexpr int kCursorSide = 30;

// Fifteen choices: 1 to 12, then 16, 24 and 32. The order matters, because the grid parameter
// selects by position in the list and not by the grid number itself.
std::vector<std::uint8_t> DefaultGridChoicesX()
{
    std::vector<std::uint8_t> choices;
    for (std::uint8_t k = 1; k <= 12; ++k)
        choices.push_back(k);
    for (const std::uint8_t k : {16, 24, 32})
        choices.push_back(k);
    return choices;
}

// Every division from 1 to 24, so here position k holds the grid k + 1. Used unless the vertical
// grid parameter brings its own item list.
std::vector<std::uint8_t> DefaultGridChoicesY()
{
    std::vector<std::uint8_t> choices;
    for (std::uint8_t k = 1; k <= 24; ++k)
        choices.push_back(k);
    return choices;
}

// A free function, because its result is an argument of a base class constructor and is needed
// before the editor's own members exist. Names and ids keep the order of RoleNames, on which the
// indexing of mParamIds by role rests.
DeclarativeUI::ParamListDeclaration Declaration(const XmlNode& element, const std::string& name,
                                                DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, name, shared, Names::kParam);
    return {FunctionEditor::RoleNames(), parameters.mNames, parameters.mIds};
}

// Goes through juce::String so that paths are built from wide characters and do not depend on the
// platform's narrow encoding. The temporary string lives until the return value has been copied
// from its pointer.
std::wstring Widen(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.c_str()).toWideCharPointer();
}
} // namespace

// The position of a name in this list is its role number, the index used with mParamIds and
// RoleController.
std::vector<std::string> FunctionEditor::RoleNames()
{
    return {Names::kRoles.begin(), Names::kRoles.end()};
}

// Builds the editor from its XML attributes and leaves the function without points. It throws when
// a grid item is not a valid number or when a parameter needed for stereo feedback is not bound.
FunctionEditor::FunctionEditor(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared)
    : SmartComponent(name),
      FunctionEditorAttributes(FunctionEditorAttributes::Read(element, shared)),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, Declaration(element, name, shared)),
      mGridChoicesX(DefaultGridChoicesX()),
      mGridChoicesY(DefaultGridChoicesY()),
      mStartPin(name + "StartPin", kLoopStartPin, this),
      mEndPin(name + "EndPin", kLoopEndPin, this)
{
    // Unscaled here; UpdateAfterChildrenLoading and UpdateChildrenBounds initialise the geometry
    // again with Margin(), which includes the scale factor.
    const float margin = static_cast<float>(mPointSize) / 2.0f;
    ScreenProperty::Init(static_cast<float>(getWidth()), static_cast<float>(getHeight()), margin);
    mFunction.Init(static_cast<float>(getWidth()), static_cast<float>(getHeight()), margin);
    mFunction.mPointSize = mPointSize;
    mFunction.mHandleSize = mSegmentHandleSize;
    mFunction.mScale = 1.0f;
    mFunction.mEdgeContinuity = mEdgeContinuity;
    // Snap, grid and cosine mode are only starting values. UpdateViewFromRole overwrites them for
    // the roles that are bound.
    mFunction.mSnap = false;
    mFunction.mGridX = 16;
    mFunction.mGridY = 1;
    mFunction.mCosineMode = false;
    mFunction.mMaxTension = mMaxTension;

    DraggablePoint::GetPointAttribute(this, element, shared);
    mPointContainer = std::make_unique<OpenGLRenderedSmartComponent>(name + "PtsContainer");
    // The container covers the whole editor, so it must not take clicks itself: they reach the
    // editor beneath it, while the handles inside still receive theirs.
    mPointContainer->setInterceptsMouseClicks(false, true);
    addAndMakeVisible(*mPointContainer);
    setWantsKeyboardFocus(true);
    if (IsRoleBound(Names::kRoleHorizontalGrid))
        ReadGridChoices(Names::kRoleHorizontalGrid, mGridChoicesX);
    if (IsRoleBound(Names::kRoleVerticalGrid))
        ReadGridChoices(Names::kRoleVerticalGrid, mGridChoicesY);
    // A starting guess from the reset level: a function that rests at the middle is treated as
    // bipolar until a bound bipolar role says otherwise.
    mBipolar = mResetValue == 0.5f;
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    // Both start in the plain point colour, as in the function mode. SetFunctionMode derives them
    // anew for the other modes.
    mSustainColour = mPointColour;
    mLoopStartColour = mPointColour;

    // Stereo feedback shows a second scanner, so its phase and its index must both be bound.
    // Failing here makes a wrong layout visible at load time.
    if (mStereoFeedback)
        for (const std::int32_t role : {Names::kRoleFeedbackPhase2, Names::kRoleFeedbackIndex2})
            if (!IsRoleBound(role))
                CORVELL_THROW("Mandatory param " + std::string(Names::kRoles[static_cast<std::size_t>(role)])
                              + " not found ");

    // Preset paths are relative to the samples manager's user folder when the editor works on
    // sample paths and a manager exists, otherwise to the resources folder.
    ISamplesManager* samples = mIsSamplePath ? GetSampleWidgetsManager(shared) : nullptr;
    mPresetRootFolder = Widen(samples != nullptr ? samples->GetUserFolder() : shared.mResourcesFolder);
    RegisterOpenGLUse();
}

FunctionEditor::~FunctionEditor()
{
    EndSlotLifetime();
    // The handles are the container's children; they go before it.
    mSelectedPoints.clear();
    // The selection lists and mDraggedPoint hold plain pointers to handles owned by mFunction, so
    // they are emptied before Clear destroys the handles.
    mSelectedSegments.clear();
    mDraggedPoint = nullptr;
    mFunction.Clear();
    // The pins are members of the editor, so they are only detached here and not deleted.
    removeChildComponent(&mStartPin);
    removeChildComponent(&mEndPin);
}

// Half the side of a scaled point, which lets a handle centred on the edge of the usable area stay
// inside the component. With a point size of 10 and a scale of 1.5 the margin is 7.5.
float FunctionEditor::Margin() const
{
    return static_cast<float>(mPointSize) * GetScaleFactor() / 2.0f;
}

// Returns the position of the id in mParamIds, or -1 when it belongs to no role. The bound check
// keeps an id that stands for an unbound role from matching; the first match wins.
std::int32_t FunctionEditor::RoleOf(std::int32_t paramId) const
{
    for (std::size_t k = 0; k < mParamIds.size(); ++k)
        if (mParamIds[k] == paramId && DeclarativeUI::IsBoundParamId(paramId))
            return static_cast<std::int32_t>(k);
    return -1;
}

// Accepts any number, including the -1 of RoleOf, because the range is tested before mParamIds is
// indexed.
bool FunctionEditor::IsRoleBound(std::int32_t role) const
{
    return role >= 0 && static_cast<std::size_t>(role) < mParamIds.size()
           && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(role)]);
}

// Null for an unbound role. Callers take that as nothing to read or write, which is how optional
// roles work here.
DeclarativeUI::IParameterController* FunctionEditor::RoleController(std::int32_t role) const
{
    return IsRoleBound(role) ? &GetParameterControllerAt(role) : nullptr;
}

// Replaces the choices by the item list of the role's parameter. The role must be bound, since the
// controller is fetched without a check.
void FunctionEditor::ReadGridChoices(std::int32_t role, std::vector<std::uint8_t>& choices)
{
    // Collected apart and moved over at the end, so a bad entry throws with the previous choices
    // still intact.
    std::vector<std::uint8_t> read;
    for (const std::string& text : GetParameterControllerAt(role).GetItemList())
    {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        // The whole text has to be a number: "16" passes, while "16x" stops before the end and is
        // refused. So are "0", and "256", which would not fit the byte it is stored in.
        if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 255)
            CORVELL_THROW("[FunctionEditor] " + getName().toStdString() + ": the grid value \"" + text
                          + "\" of " + std::string(Names::kRoles[static_cast<std::size_t>(role)])
                          + " is no integer of 1 to 255");
        read.push_back(static_cast<std::uint8_t>(value));
    }
    choices = std::move(read);
}

// Sets only the editor's own geometry. mFunction keeps a separate copy, so callers initialise it
// with the same three values right after.
void FunctionEditor::Init(float width, float height, float margin)
{
    ScreenProperty::Init(width, height, margin);
}

// --- layout ---

void FunctionEditor::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The children's layout may have changed the size or scale since the constructor, so both
    // geometries are set again before pins or points are placed.
    Init(width, height, Margin());
    mFunction.Init(width, height, Margin());
    MakeDrawCursor();
    // Behind the points; outside the loopable mode the pins stay hidden, so they cannot
    // change loop roles nobody sees.
    for (LooperPin* pin : {&mStartPin, &mEndPin})
        addChildComponent(*pin, 0);
    ShowPins(mFunctionMode == kLoopableEnvelopeMode);
    PlacePins();
    // Looked up afresh on each call. The first child of each type is kept, and the pointer stays
    // null when there is none; the editor's children own themselves as before.
    mVaroFileBrowser = nullptr;
    mCopyBlockSelector = nullptr;
    for (int k = 0; k < static_cast<int>(GetOwnedChildCount()); ++k)
    {
        SmartComponent* child = GetOwnedChild(k);
        if (mVaroFileBrowser == nullptr)
            mVaroFileBrowser = dynamic_cast<VaroFileBrowser*>(child);
        if (mCopyBlockSelector == nullptr)
            mCopyBlockSelector = dynamic_cast<CopyBlockComponent*>(child);
    }
    // The builder refreshes no view: the stored function and the roles are read once the
    // geometry is known.
    UpdateViewFromModelAll();
}

// Gives the handles their scaled size and moves them back onto their points. The normalised
// coordinates stay as they are; only what is derived from them changes.
void FunctionEditor::ResizeHandles()
{
    const float scale = GetScaleFactor();
    const int pointSide = juce::roundToInt(static_cast<float>(mPointSize) * scale);
    const int handleSide = juce::roundToInt(static_cast<float>(mSegmentHandleSize) * scale);
    for (FunctionPoint& point : mFunction)
    {
        if (point.mPoint != nullptr)
            point.mPoint->setSize(pointSide, pointSide);
        if (point.mSegment != nullptr)
            point.mSegment->setSize(handleSide, handleSide);
        // Setting the same normalised position again makes the point follow the new geometry and
        // handle size.
        point.SetPosition(point.mX, point.mY);
    }
    // A second pass, so that each point already has its new position when the segments between
    // them are updated.
    for (std::size_t k = 0; k < mFunction.size(); ++k)
        mFunction.UpdateSegment(static_cast<std::int32_t>(k));
}

// Runs on a change of size or scale. The order matters: geometry and scale first, then the handles
// that use them, and the pins last because they read the points' screen positions.
void FunctionEditor::UpdateChildrenBounds()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    Init(width, height, Margin());
    mFunction.Init(width, height, Margin());
    mFunction.mScale = GetScaleFactor();
    ResizeHandles();
    mPointContainer->setBounds(getLocalBounds());
    SmartComponent::UpdateChildrenBounds();
    if (!mFunction.empty())
        MarkCurveDirty();
    PlacePins();
}

// Puts the pins at the top of the usable area, inside the loop: the start pin begins at the loop
// start point and the end pin finishes at the sustain point.
void FunctionEditor::PlacePins()
{
    const float margin = Margin();
    // The side is a share of the usable height. With a height of 200, a margin of 5 and mPinSize
    // 0.1 it is 19, so a sustain point at x 300 puts the end pin at 281.
    const int side = juce::roundToInt((static_cast<float>(getHeight()) - 2.0f * margin) * mPinSize);
    const auto top = juce::roundToInt(margin);
    const auto count = static_cast<std::int32_t>(mFunction.size());
    // An index can lie beyond the current points, for instance while the function is still empty.
    // The pin then keeps its old bounds.
    if (mLoopStartIndex >= 0 && mLoopStartIndex < count)
        mStartPin.setBounds(juce::roundToInt(mFunction[static_cast<std::size_t>(mLoopStartIndex)].mScreenX), top, side,
                            side);
    if (mSustainIndex >= 0 && mSustainIndex < count)
        mEndPin.setBounds(juce::roundToInt(mFunction[static_cast<std::size_t>(mSustainIndex)].mScreenX) - side, top,
                          side, side);
}

void FunctionEditor::ShowPins(bool shown)
{
    for (LooperPin* pin : {&mStartPin, &mEndPin})
        pin->setVisible(shown);
}

// For changes of the curve's shape: publishes a frame flagged as changed for OpenGL, and repaints
// for the software path. A moved scanner only needs PublishFrame(false).
void FunctionEditor::MarkCurveDirty()
{
    mCurveDirty = true;
    PublishFrame(true);
    repaint();
}

void FunctionEditor::OnOpenGLContextCreated()
{
    SmartComponent::OnOpenGLContextCreated();
    // While this is set PaintComponent leaves the curve to OpenGL; otherwise the curve would be
    // drawn twice.
    mOpenGLActive = true;
}

void FunctionEditor::OnOpenGLContextClosing()
{
    mOpenGLActive = false;
    SmartComponent::OnOpenGLContextClosing();
}

void FunctionEditor::PropagateShownState(bool shown)
{
    SmartComponent::PropagateShownState(shown);
    if (shown)
        mPointContainer->repaint();
}

// Renders a font glyph into an image and uses it as the draw mode's cursor. A missing font, a
// missing glyph or an exception leaves the image invalid, and the pointing hand takes over.
void FunctionEditor::MakeDrawCursor()
{
    mDrawCursorImage = {};
    try
    {
        // Without the brand font the pen is a standard cursor, not a look-alike from another face.
        const auto found = AFont::GetInstance()->FindFont(std::string(kBrandFontFile));
        const juce::Font font = found.value_or(juce::Font());
        if (found && AFont::HasGlyph(font, kPenGlyph))
        {
            juce::Image image(juce::Image::ARGB, kCursorSide, kCursorSide, true);
            juce::Graphics g(image);
            // Scales the font so that its ascent equals the image side. With a height of 20 and an
            // ascent of 16 the new height is 30 * 20 / 16 = 37.5, whose ascent is 30; the baseline
            // can then sit on the bottom edge.
            const juce::Font sized = font.withHeight(static_cast<float>(kCursorSide) * font.getHeight() / font.getAscent());
            g.setFont(sized);
            g.setColour(juce::Colours::black);
            g.drawSingleLineText(juce::String::charToString(kPenGlyph), -5, kCursorSide);
            mDrawCursorImage = image;
        }
    }
    catch (const std::exception& failure)
    {
        CLog::Log("gui", kLogWarning, "Function editor: no icon font for the draw cursor: ", failure.what());
    }
    // The hot spot is the bottom left pixel of the image, column 0 and row 29, so that is the spot
    // that draws.
    mDrawCursor = mDrawCursorImage.isValid() ? juce::MouseCursor(mDrawCursorImage, 0, kCursorSide - 1)
                                             : juce::MouseCursor(juce::MouseCursor::PointingHandCursor);
    // Needed because the draw mode may already be on when the cursor is built.
    ApplyCursor();
}

void FunctionEditor::ApplyCursor()
{
    setMouseCursor(mDrawMode != 0 ? mDrawCursor : juce::MouseCursor(juce::MouseCursor::CrosshairCursor));
}

// --- slots and signal ---

bool FunctionEditor::CreateSlot(const std::string& name)
{
    using Apply = void (*)(FunctionEditor&, std::uint32_t);
    // Pairs a slot name with the field it sets. The lambdas capture nothing, so they convert to
    // plain function pointers and the table can be constexpr.
    struct ColourSlot
    {
        std::string_view mName;
        Apply mApply;
    };
    static constexpr std::array kColourSlots {
        ColourSlot {Names::kSetCurveColor, [](FunctionEditor& e, std::uint32_t c) { e.mCurveColour = c; }},
        ColourSlot {Names::kSetPointColor, [](FunctionEditor& e, std::uint32_t c) { e.mPointColour = c; }},
        ColourSlot {Names::kSetSpecificPointColor, [](FunctionEditor& e, std::uint32_t c) { e.mPointSpecificColour = c; }},
        ColourSlot {Names::kSetLoopColor, [](FunctionEditor& e, std::uint32_t c) { e.mLoopColour = juce::Colour(c); }},
        ColourSlot {Names::kSetPinColor, [](FunctionEditor& e, std::uint32_t c) { e.mPinColour = juce::Colour(c); }},
    };
    for (const ColourSlot& slot : kColourSlots)
        if (name == slot.mName)
        {
            // The function pointer is copied into the slot, which therefore does not refer to the
            // loop variable.
            RegisterSlot<void(const std::string&)>(name, [this, apply = slot.mApply](const std::string& text) {
                SetColourFromSlot(text, apply);
            });
            return true;
        }
    // Names not matched here go to the base class. That includes the shift slot on a one-shot
    // function, as shifting needs a periodic one. A shift direction of -1 means left and any other
    // value right.
    if (name == Names::kDoubleCurve)
        RegisterSlot<void()>(name, [this] { DuplicateFunction(); });
    else if (name == Names::kShift && mEdgeContinuity)
        RegisterSlot<void(int)>(name, [this](int direction) { ShiftFunction(direction == -1); });
    else if (name == Names::kClear)
        RegisterSlot<void()>(name, [this] { Reset(true); });
    else if (name == Names::kSetFunctionMode)
        RegisterSlot<void(int)>(name, [this](int mode) {
            // A slot runs inside a signal emission: a refused mode is logged, not thrown.
            try
            {
                SetFunctionMode(mode);
            }
            catch (const CException& failure)
            {
                CLog::Log("gui", kLogError, failure.what());
            }
        });
    else if (name == Names::kMirrorVertical)
        RegisterSlot<void()>(name, [this] { FlipVertical(); });
    else if (name == Names::kMirrorHorizontal)
        RegisterSlot<void()>(name, [this] { FlipHorizontal(); });
    else if (name == Names::kSetCurrentPreset)
        RegisterSlot<void(const std::string&)>(name, [this](const std::string& path) { SetCurrentPresetRelativeToRoot(path); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

bool FunctionEditor::CreateSignal(const std::string& name)
{
    // The base class is asked only when the name is not this editor's own reset signal.
    return CreateOwnSignal(name, Names::kFunctionReset.data(), mResetSignal) || SmartComponent::CreateSignal(name);
}

// Shared by the colour slots: parses the text, stores the value through `apply`, then refreshes
// what was derived from the colours.
void FunctionEditor::SetColourFromSlot(const std::string& text, void (*apply)(FunctionEditor&, std::uint32_t))
{
    // Slots run inside a signal emission: a bad colour text is logged and changes nothing.
    std::uint32_t colour = 0;
    if (!AColour::ParseColourValue(text, colour))
    {
        CLog::Log("gui", kLogError, "[FunctionEditor] ", getName().toStdString(), ": not a colour: ", text);
        return;
    }
    apply(*this, colour);
    // Whichever colour it was: the tension handles take the curve's, the points their mode's.
    for (FunctionPoint& point : mFunction)
        if (point.mSegment != nullptr)
            point.mSegment->mColour = juce::Colour(mCurveColour);
    // Called with the unchanged mode because mSustainColour and mLoopStartColour are copies of the
    // point colours and would otherwise keep the old ones. It recolours the handles too.
    SetFunctionMode(mFunctionMode);
    MarkCurveDirty();
    repaint();
}

void FunctionEditor::SetCurrentPresetRelativeToRoot(const std::string& relative)
{
    // An absolute path replaces the root folder, as std::filesystem defines for the / operator; a
    // relative one is appended to it.
    const std::filesystem::path joined = std::filesystem::path(mPresetRootFolder) / std::filesystem::path(Widen(relative));
    DeclarativeUI::IParameterController* controller = RoleController(Names::kRoleCurrentPresetPath);
    if (controller == nullptr)
        return;
    // Taken from the wide form so that the parameter text is UTF-8 on each platform.
    const std::string utf8 = juce::String(joined.wstring().c_str()).toStdString();
    SetParamText(mParamIds[Names::kRoleCurrentPresetPath], utf8, true);
}

// --- mode, colours, loop indices ---

void FunctionEditor::SetFunctionMode(std::int32_t mode)
{
    const std::string sustain(Names::kRoles[Names::kRoleSustainPoint]);
    const std::string loopStart(Names::kRoles[Names::kRoleLoopStartPoint]);
    // Checked before anything changes, so that a refused mode leaves the editor as it was.
    if (mode < kFunctionMode || mode > kLoopableEnvelopeMode)
        CORVELL_THROW("[FunctionEditor] Unknown function mode " + std::to_string(mode));
    // The envelope mode marks one point as the sustain point, so it needs that role. The loopable
    // mode needs the loop start role as well, while the plain function mode needs neither.
    if (mode == kEnvelopeMode && !IsRoleBound(Names::kRoleSustainPoint))
        CORVELL_THROW("[FunctionEditor] Must declare parameter " + sustain + " to use the envelope mode");
    if (mode == kLoopableEnvelopeMode
        && (!IsRoleBound(Names::kRoleSustainPoint) || !IsRoleBound(Names::kRoleLoopStartPoint)))
        CORVELL_THROW("[FunctionEditor] Must declare parameters " + sustain + " and " + loopStart
                      + " to use the loopable envelope mode");
    mFunctionMode = mode;
    // Outside the envelope modes the special points look like the others: their colours simply
    // equal mPointColour, so RecolourPoints needs no test of the mode.
    mSustainColour = mode != kFunctionMode ? mPointSpecificColour : mPointColour;
    mLoopStartColour = mode == kLoopableEnvelopeMode ? mPointSpecificColour : mPointColour;
    RecolourPoints();
    ShowPins(mode == kLoopableEnvelopeMode);
    PlacePins();
    repaint();
}

// Gives each point handle the colour of its role and the fill of an unselected point. Call it
// after a change of an index, a mode or a colour, since the handles keep their own copies.
void FunctionEditor::RecolourPoints()
{
    for (FunctionPoint& point : mFunction)
    {
        DraggablePoint* handle = point.mPoint.get();
        if (handle == nullptr)
            continue;
        // When sustain and loop start fall on the same point, the sustain colour wins.
        const std::uint32_t colour = point.mIndex == mSustainIndex     ? mSustainColour
                                     : point.mIndex == mLoopStartIndex ? mLoopStartColour
                                                                       : mPointColour;
        handle->mColour = juce::Colour(colour);
        handle->mFill = true;
        handle->mFillColour = juce::Colour(mUnselectedFillPointColour);
        handle->repaint();
    }
}

// Writes an index to its parameter, normalised over the highest number of points and not over the
// current one, so adding a point does not change what a stored value means.
void FunctionEditor::WriteLoopRole(std::int32_t role, std::int32_t index)
{
    DeclarativeUI::IParameterController* controller = RoleController(role);
    if (controller == nullptr)
        return;
    // With a limit of 33 points, index 8 becomes 8 / 32 = 0.25. A limit of 1 would divide by zero
    // and gives 0 instead.
    const float value = mPointsLimit > 1 ? static_cast<float>(index) / static_cast<float>(mPointsLimit - 1) : 0.0f;
    DeclarativeUI::ParamGesture gesture(*controller);
    controller->SetValue(value, false);
}

// Moves the sustain point and keeps the loop start before it. An index outside 0 to mPointsLimit -
// 1, or an unbound role, changes nothing.
void FunctionEditor::SetSustainIndex(std::int32_t index)
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= mPointsLimit || !IsRoleBound(Names::kRoleSustainPoint))
        return;
    mSustainIndex = index;
    WriteLoopRole(Names::kRoleSustainPoint, index);
    PlacePins();
    repaint();
    // The loop start is pushed to the point before: sustain moved to 3 with the loop start at 5
    // puts the latter at 2. At sustain 0 both share point 0. While the view is being updated the
    // pair is left as it comes.
    if (mSustainIndex <= mLoopStartIndex && !mUpdating)
        SetLoopStartIndex(std::max(index - 1, 0));
    RecolourPoints();
}

// Moves the loop start; in the loopable mode a loop start beyond the sustain point makes the two
// change roles, so the loop never runs backwards.
void FunctionEditor::SetLoopStartIndex(std::int32_t index)
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= mPointsLimit || !IsRoleBound(Names::kRoleLoopStartPoint))
        return;
    if (mFunctionMode == kLoopableEnvelopeMode && index > mSustainIndex)
    {
        // The old sustain index has to be saved before SetSustainIndex overwrites it. With sustain
        // 3, a loop start moved to 5 gives loop start 3 and sustain 5; since 5 is above 3,
        // SetSustainIndex does not call back.
        mLoopStartIndex = mSustainIndex;
        SetSustainIndex(index);
    }
    else
        mLoopStartIndex = index;
    WriteLoopRole(Names::kRoleLoopStartPoint, mLoopStartIndex);
    PlacePins();
    repaint();
    RecolourPoints();
}

// Takes an index from its parameter into the view. Unlike the setters it writes nothing back and
// does not correct the other index, so reading both roles does not depend on their order.
void FunctionEditor::ReadLoopIndex(std::int32_t role)
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    if (controller == nullptr)
        return;
    const std::int32_t index = controller->GetDiscreteIndex();
    if (role == Names::kRoleSustainPoint)
        mSustainIndex = index;
    else if (role == Names::kRoleLoopStartPoint)
        mLoopStartIndex = index;
    PlacePins();
    repaint();
    RecolourPoints();
}

// --- parameter reads ---

void FunctionEditor::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t role = RoleOf(paramId);
    // An id without a role gives -1, for which RoleController returns null, so the call ends
    // without effect.
    WhileUpdating([&] { UpdateViewFromRole(role); });
}

// Applies the current value of one role to the view. Each case requests only the redraw it needs;
// an unbound role is ignored.
void FunctionEditor::UpdateViewFromRole(std::int32_t role)
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    if (controller == nullptr)
        return;
    const float value = controller->GetValue();
    switch (role)
    {
    case Names::kRoleHorizontalGrid:
    case Names::kRoleVerticalGrid:
    {
        const bool horizontal = role == Names::kRoleHorizontalGrid;
        const std::vector<std::uint8_t>& choices = horizontal ? mGridChoicesX : mGridChoicesY;
        // A parameter with an empty item list leaves no choices, and the clamp below needs at
        // least one.
        if (choices.empty())
            return;
        const auto n = static_cast<std::int32_t>(choices.size());
        // Splits 0..1 into n equal parts. With the 15 default columns a value of 0.5 gives index
        // 7, the grid 8; a value of 1 would give 15 and is clamped to 14, the grid 32.
        const std::int32_t index = std::clamp(static_cast<std::int32_t>(value * static_cast<float>(n)), 0, n - 1);
        const std::uint8_t grid = choices[static_cast<std::size_t>(index)];
        (horizontal ? mGridXShown : mGridYShown) = grid;
        (horizontal ? mFunction.mGridX : mFunction.mGridY) = grid;
        repaint();
        break;
    }
    case Names::kRoleSnapToGrid: mFunction.mSnap = value >= 0.5f; break;
    case Names::kRoleSustainPoint:
    case Names::kRoleLoopStartPoint: ReadLoopIndex(role); break;
    case Names::kRoleTensionMode:
        mFunction.mCosineMode = value > 0.5f;
        for (std::size_t k = 0; k < mFunction.size(); ++k)
            mFunction.UpdateSegment(static_cast<std::int32_t>(k));
        MarkCurveDirty();
        break;
    case Names::kRoleFeedbackPhase:
    case Names::kRoleFeedbackIndex:
        // Phase and index are read together, whichever of them changed, so the scanner is not
        // drawn from a mixed pair. The curve itself is unchanged, hence the false below.
        ReadScanner(0);
        PublishFrame(false);
        break;
    case Names::kRoleFeedbackPhase2:
    case Names::kRoleFeedbackIndex2:
        // Without stereo feedback there is no second scanner, and these roles are ignored even if
        // bound.
        if (mStereoFeedback)
        {
            ReadScanner(1);
            PublishFrame(false);
        }
        break;
    case Names::kRoleBipolar:
        mBipolar = value >= 0.5f;
        PublishFrame(false);
        repaint();
        break;
    case Names::kRoleDrawMode:
        // A discrete index rather than a switch: 0 is off and any other mode shows the pen cursor.
        mDrawMode = controller->GetDiscreteIndex();
        ApplyCursor();
        break;
    default: break;
    }
}

// Reads scanner 0 or 1 from its own pair of roles. An unbound role counts as phase 0 or index 0.
void FunctionEditor::ReadScanner(std::int32_t which)
{
    const std::int32_t phaseRole = which == 0 ? Names::kRoleFeedbackPhase : Names::kRoleFeedbackPhase2;
    const std::int32_t indexRole = which == 0 ? Names::kRoleFeedbackIndex : Names::kRoleFeedbackIndex2;
    const DeclarativeUI::IParameterController* phase = RoleController(phaseRole);
    const DeclarativeUI::IParameterController* index = RoleController(indexRole);
    mScannerPhase[static_cast<std::size_t>(which)] = phase != nullptr ? phase->GetValue() : 0.0f;
    mScannerIndex[static_cast<std::size_t>(which)] = index != nullptr ? index->GetDiscreteIndex() : 0;
}

juce::Rectangle<float> FunctionEditor::GetScannerBounds(std::int32_t which) const
{
    // Only the lowest bit is used, so the index stays within the two scanners.
    const auto k = static_cast<std::size_t>(which & 1);
    return FunctionEditorRenderer::ScannerBounds(mFunction, {mScannerIndex[k], mScannerPhase[k]},
                                                 static_cast<float>(mPointSize), GetScaleFactor());
}

// Gathers the display state into one Settings value for the renderer. It is a copy, so a field
// changed later reaches the OpenGL picture only with the next call. `curveChanged` is true when
// the shape itself has changed.
void FunctionEditor::PublishFrame(bool curveChanged)
{
    FunctionEditorRenderer::Settings settings;
    settings.scale = GetScaleFactor();
    settings.looped = mEdgeContinuity;
    settings.bipolar = mBipolar;
    settings.curveColour = juce::Colour(mCurveColour);
    settings.feedbackColour = juce::Colour(mFeedbackColour);
    settings.feedbackWidth = mFeedbackWidth;
    settings.feedbackType = mFeedbackType;
    settings.stereoFeedback = mStereoFeedback;
    settings.pointSize = mPointSize;
    settings.first = {mScannerIndex[0], mScannerPhase[0]};
    settings.second = {mScannerIndex[1], mScannerPhase[1]};
    settings.lasso = mLasso;
    mRenderer.Publish(mFunction, settings, curveChanged);
    TriggerOpenGLRepaint();
}

void FunctionEditor::RenderOpenGL()
{
    SmartComponent::RenderOpenGL();
    // Nothing is drawn when the render state is missing or of another type, as the cast then gives
    // null.
    if (auto* state = dynamic_cast<DeclarativeUI::SmartComponentRenderState*>(GetRenderState()))
        mRenderer.Render(*state);
}

// --- edits ---

void FunctionEditor::AddHandles(const std::vector<FunctionHandles>& handles, bool segmentsInFront)
{
    // Either handle of a pair may be null. Points get the plain colour here; the sustain and loop
    // start colours come from RecolourPoints.
    for (const auto& [point, segment] : handles)
    {
        if (point != nullptr)
        {
            point->mColour = juce::Colour(mPointColour);
            mPointContainer->addAndMakeVisible(point);
        }
        if (segment != nullptr)
        {
            segment->mColour = juce::Colour(mCurveColour);
            mPointContainer->addAndMakeVisible(segment);
            // Puts the tension handle behind its point, so that the point gets the mouse where the
            // two overlap.
            if (!segmentsInFront && point != nullptr)
                segment->toBehind(point);
        }
    }
    // Shown by adding them; the wrapping segment's handle shows only on a periodic function.
    mFunction.UpdateEndSegments();
}

void FunctionEditor::AddPointAt(float x, float y, bool bypassSnap)
{
    // At the limit no point is added, and mDraggedPoint is cleared so that a drag does not go on
    // with an earlier point.
    if (mFunction.size() >= mPointsLimit)
    {
        mDraggedPoint = nullptr;
        return;
    }
    // Snapping is also bypassed while the view is being updated, so points that come from the
    // model stay where they were stored.
    const auto handles = mFunction.InsertAtScreen(x, y, this, this, bypassSnap || mUpdating);
    mDraggedPoint = handles.point;
    AddHandles({handles}, false);
    MarkCurveDirty();
    if (mUpdating || handles.point == nullptr)
        return;
    const std::int32_t index = handles.point->mIndex;
    // Points from the new index on have moved up by one, and the loop indices follow. Sustain goes
    // first: with both at 0 in the loopable mode and a point inserted at 0, moving the loop start
    // first would make SetLoopStartIndex swap the roles.
    if (mSustainIndex >= index)
        SetSustainIndex(mSustainIndex + 1);
    if (mLoopStartIndex >= index)
        SetLoopStartIndex(mLoopStartIndex + 1);
    // Inside a batch this is skipped, so a run of insertions does not store the function once per
    // point.
    if (!mBatch)
        StoreFunction();
}

// Removes a point with its segment and moves the loop indices along. An index out of range does
// nothing.
void FunctionEditor::DeletePoint(std::int32_t index)
{
    const auto count = static_cast<std::int32_t>(mFunction.size());
    if (index < 0 || index >= count)
        return;
    // A one-shot function keeps its two end points; a periodic one has no ends, so any of its
    // points may go.
    if (!mEdgeContinuity && (index == 0 || index == count - 1))
        return;
    FunctionPoint& element = mFunction[static_cast<std::size_t>(index)];
    DraggablePoint* point = element.mPoint.get();
    BendableSegment* segment = element.mSegment.get();
    // The handles leave the container and the selection lists before the element that owns them is
    // destroyed, so no pointer to them is left behind.
    mPointContainer->removeChildComponent(point);
    mPointContainer->removeChildComponent(segment);
    std::erase(mSelectedPoints, point);
    std::erase(mSelectedSegments, segment);
    // The function must not become empty, so removing its last point restores the default.
    if (count == 1)
        Reset(true);
    else
    {
        if (mDraggedPoint == point)
            mDraggedPoint = nullptr;
        mFunction.Remove(index);
        const auto remaining = static_cast<std::int32_t>(mFunction.size());
        // The index stays when a later point goes. It also stays when the sustain point directly
        // after the loop start goes and another follows: with loop start 2, deleting sustain 3
        // makes the former point 4 the new sustain point 3. Otherwise the loop would shrink to one
        // point.
        const bool keepSustain = mSustainIndex < index
                                 || (mFunctionMode == kLoopableEnvelopeMode && index == mSustainIndex
                                     && index == mLoopStartIndex + 1 && index < remaining);
        // In the other cases the index moves down by one: sustain 3 becomes 2 when point 1 is
        // deleted. Zero is the floor.
        if (mSustainIndex != 0 && !keepSustain)
            --mSustainIndex;
        if (mSustainIndex != 0 && mLoopStartIndex >= index)
            mLoopStartIndex = std::max(mLoopStartIndex - 1, 0);
        // The indices are changed directly and written here, because the setters would compare
        // each with the other's old value and push or swap it.
        WriteLoopRole(Names::kRoleSustainPoint, mSustainIndex);
        WriteLoopRole(Names::kRoleLoopStartPoint, mLoopStartIndex);
        RecolourPoints();
    }
    if (!mBatch)
    {
        StoreFunction();
        MarkCurveDirty();
    }
    PlacePins();
    repaint();
}

void FunctionEditor::DeleteSelectedPoints()
{
    // A point that may not go (an end of a one-shot function) still leaves the selection.
    while (!mSelectedPoints.empty())
    {
        // Taken from the front and erased before DeletePoint, so the loop ends even if the point
        // stays. If the deletion leads to a Reset, that empties the list.
        DraggablePoint* point = mSelectedPoints.front();
        mSelectedPoints.erase(mSelectedPoints.begin());
        // Unmarked first: a point that stays is no longer in the selection ClearSelection clears.
        point->mHighlighted = false;
        point->repaint();
        // The index is read only now, since earlier deletions shift the points behind them.
        DeletePoint(point->mIndex);
    }
    ClearSelection();
}

void FunctionEditor::SetSelectedLook(BendableSegment& segment, bool selected)
{
    segment.mHighlighted = selected;
    segment.repaint();
}

// Restores the normal look while the lists still hold the handles, then empties them. Segments get
// their colour back here because RecolourPoints handles points only.
void FunctionEditor::ClearSelection()
{
    for (BendableSegment* segment : mSelectedSegments)
    {
        segment->mColour = juce::Colour(mCurveColour);
        SetSelectedLook(*segment, false);
    }
    for (DraggablePoint* point : mSelectedPoints)
    {
        point->mHighlighted = false;
        point->repaint();
    }
    mSelectedPoints.clear();
    mSelectedSegments.clear();
    RecolourPoints();
}

// Removes all points and, if asked, puts in the default: one point in the middle for a periodic
// function, one at each end for a one-shot. The result is stored at once, even in a batch.
void FunctionEditor::Reset(bool withDefaultPoints)
{
    // These lists and mDraggedPoint point into the handles that mFunction.Clear destroys, so none
    // of them may outlive the call.
    mSelectedPoints.clear();
    mSelectedSegments.clear();
    for (FunctionPoint& point : mFunction)
    {
        mPointContainer->removeChildComponent(point.mPoint.get());
        mPointContainer->removeChildComponent(point.mSegment.get());
    }
    mFunction.Clear();
    mDraggedPoint = nullptr;
    if (withDefaultPoints)
    {
        // A reset level of 0 is the bottom of a bipolar range, so there the middle is used
        // instead. Other levels are taken as they are.
        float level = mResetValue;
        if (mResetValue == 0.0f)
            if (const DeclarativeUI::IParameterController* bipolar = RoleController(Names::kRoleBipolar))
                if (bipolar->GetValue() > 0.5f)
                    level = 0.5f;
        // Screen y grows downwards, so level 1 lies at the top margin. With a height of 210, a
        // margin of 5 and level 0.5, y is 200 * 0.5 + 5 = 105.
        const float y = (mHeight - 2.0f * mMargin) * (1.0f - level) + mMargin;
        std::vector<float> xs = mEdgeContinuity ? std::vector<float> {mWidth / 2.0f} : std::vector<float> {0.0f, mWidth};
        for (const float x : xs)
            AddHandles({mFunction.InsertAtScreen(x, y, this, this, true)}, false);
    }
    // When the reset is part of an update from the model, the loop indices belong to their
    // parameters and must not be overwritten.
    if (!mUpdating)
    {
        SetSustainIndex(0);
        SetLoopStartIndex(0);
    }
    RecolourPoints();
    StoreFunction();
    mFunction.UpdateEndSegments();
    MarkCurveDirty();
    PlacePins();
    repaint();
}

void FunctionEditor::DuplicateFunction()
{
    // Twice the points have to fit the limit. With a limit of 33 the integer half is 16, so 16
    // points become at most 32 while 17 are refused.
    if (mFunction.size() > mPointsLimit / 2)
        return;
    AddHandles(mFunction.Duplicate(this, this), true);
    StoreFunction();
    MarkCurveDirty();
}

// Shifts a periodic function sideways; points that leave at one end return at the other, so the
// loop indices rotate by the number of points that wrapped.
void FunctionEditor::ShiftFunction(bool left)
{
    if (!mEdgeContinuity)
        return;
    const std::int32_t wrapped = mFunction.Shift(left);
    const auto count = static_cast<std::int32_t>(mFunction.size());
    if (count > 0)
    {
        // The remainder of a negative number is negative in C++, hence the added count: with 4
        // points, index 0 and wrapped -1, the first remainder is -1 and the result 3.
        const auto rotate = [&](std::int32_t index) { return ((index + wrapped) % count + count) % count; };
        // Both targets are computed before either is set, because setting one index can change the
        // other. Roles may swap: with 4 points, sustain 3, loop start 1 and wrapped 1, the targets
        // are 0 and 2, and the loopable mode ends with loop start 0 and sustain 2.
        const std::int32_t sustain = rotate(mSustainIndex);
        const std::int32_t loopStart = rotate(mLoopStartIndex);
        WhileUpdating([&] {
            SetSustainIndex(sustain);
            SetLoopStartIndex(loopStart);
        });
    }
    RecolourPoints();
    PlacePins();
    StoreFunction();
    MarkCurveDirty();
    repaint();
}

void FunctionEditor::FlipHorizontal()
{
    mFunction.FlipHorizontal();
    StoreFunction();
    MarkCurveDirty();
    repaint();
}

// Mirrors the levels about the middle, so 0.2 becomes 0.8 and a second flip restores the curve.
void FunctionEditor::FlipVertical()
{
    for (FunctionPoint& point : mFunction)
        point.SetPosition(point.mX, 1.0f - point.mY);
    // Only after all points have moved, since a segment lies between two of them.
    for (std::size_t k = 0; k < mFunction.size(); ++k)
        mFunction.UpdateSegment(static_cast<std::int32_t>(k));
    StoreFunction();
    MarkCurveDirty();
    repaint();
}

// --- painting ---

void FunctionEditor::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    FunctionEditorRenderer::PaintGrid(g, *this, mGridXShown, mGridYShown, juce::Colour(mGridColour), mBipolar);
    if (!mOpenGLActive)
        PaintCurve(g);
}

void FunctionEditor::PaintCurve(juce::Graphics& g)
{
    // Without OpenGL (a software snapshot, a display without GLX) the curve is a plain stroke
    // of the same vertices, y measured from the bottom.
    mFunction.BuildCurveVertices(mWidth, mHeight, mMargin, mMaxTension, mSoftwareVertices);
    // The vertices are a flat list of x and y in turn, so a line needs at least four numbers.
    if (mSoftwareVertices.size() < 4)
        return;
    juce::Path curve;
    curve.startNewSubPath(mSoftwareVertices[0], mHeight - mSoftwareVertices[1]);
    for (std::size_t k = 2; k + 1 < mSoftwareVertices.size(); k += 2)
        curve.lineTo(mSoftwareVertices[k], mHeight - mSoftwareVertices[k + 1]);
    g.setColour(juce::Colour(mCurveColour));
    // The stroke grows with the scale but never gets thinner than one pixel: at a scale of 0.25
    // the 0.6 is raised to 1.
    g.strokePath(curve, juce::PathStrokeType(std::max(2.4f * GetScaleFactor(), 1.0f)));
}

void FunctionEditor::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintOverlay(g);
    const float m = mMargin;
    // The sustain line takes its position from the end pin although the pin is hidden in this
    // mode. PlacePins must therefore keep placing hidden pins too. The plain function mode draws
    // neither line nor loop.
    if (mFunctionMode == kEnvelopeMode)
        FunctionEditorRenderer::PaintSustainLine(g, *this, static_cast<float>(mEndPin.getX()), mPinLineSize,
                                                 mPinColour);
    else if (mFunctionMode == kLoopableEnvelopeMode)
        // The pins' markers are centred on the top of the usable area.
        DrawLoop(mStartPin, mEndPin, g, static_cast<int>(mHeight - 2.0f * m),
                 (static_cast<int>(2.0f * m) - mStartPin.getHeight()) / 2);
}

} // namespace Corvell::JuceCorvellLib
