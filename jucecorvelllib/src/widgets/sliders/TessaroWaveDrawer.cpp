/*
 * Shows a row of pictures whose positions follow parameter values, and turns mouse positions over
 * the row back into values. Create checks the attributes and builds the object,
 * UpdateAfterChildrenLoading then adds the pictures, and from there on PositionSlider does the
 * placing for both resizes and model changes. Positions are kept in the pixels of the width at
 * load time, and a transform on each child scales them to the current width. Mouse handling picks
 * a drawbar, writes through its parameter controller and keeps gestures open from press to
 * release.
 */
#include "jucecorvelllib/src/widgets/sliders/TessaroWaveDrawer.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/widgets/sliders/TessaroWaveDrawerNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = TessaroWaveDrawerNames;

namespace
{
// How much further right a drawbar sits when pulled all the way out.
constexpr double kPerspective = 0.015;
// The row spans this share of the width.
constexpr double kRowSpan = 0.98;
} // namespace

std::unique_ptr<TessaroWaveDrawer> TessaroWaveDrawer::Create(const XmlNode& element, const std::string& title,
                                                             MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // An element may give one id rather than a list; it becomes a list of one, so that the count
    // check in the constructor can treat both forms alike.
    if (parameters.mIds.empty() && parameters.mId != -1)
        parameters.mIds.push_back(parameters.mId);
    const std::string image = shared.GetRequiredStringAttribute(Names::kImage, &element, nullptr, "");
    const std::string count = shared.GetRequiredStringAttribute(Names::kNbSliders, &element, nullptr, "");
    const std::int32_t sliders = AtoiSaturated(count);
    if (sliders < 0 || sliders > kMaxSliders)
        CORVELL_THROW("tessaro-wavedrawer " + title + ": " + Names::kNbSliders + " must be between 0 and "
                      + std::to_string(kMaxSliders) + ", not " + count);
    auto drawer = std::make_unique<TessaroWaveDrawer>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                      image, sliders);
    DeclarativeUI::MidiAssignable::Init(*drawer, midi, drawer.get());
    DeclarativeUI::ApplyParametersAttributes(*drawer, *drawer, shared.mParamTooltipManager, parameters);
    return drawer;
}

// The count must equal the number of ids, otherwise mNoParameters is set: 9 sliders with 8 ids
// give a row that is only displayed.
TessaroWaveDrawer::TessaroWaveDrawer(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds, const std::string& imagePath,
                                     std::int32_t sliderCount)
    : SmartComponent(title),
      IViewControlled(generator, paramIds, this),
      mParamIds(paramIds),
      mSliderCount(sliderCount),
      mNoParameters(static_cast<std::size_t>(std::max(sliderCount, 0)) != paramIds.size())
{
    // "organ/drawbars/bar.png" gives the folder "organ/drawbars"; a path without a slash is itself
    // taken as the folder.
    const std::size_t slash = imagePath.rfind('/');
    mImageFolder = slash == std::string::npos ? imagePath : imagePath.substr(0, slash);
    if (mNoParameters)
    {
        // The indices 0 to count − 1 stand in for ids, giving each drawbar a distinct key in the
        // maps. They must not reach a parameter controller, which is why the other methods test
        // mNoParameters first.
        mParamIds.clear();
        for (std::int32_t i = 0; i < mSliderCount; ++i)
            mParamIds.push_back(i);
    }
}

TessaroWaveDrawer::~TessaroWaveDrawer()
{
    EndSlotLifetime();
    // Gestures still open are ended here, while the IViewControlled base that supplies the
    // controllers still exists.
    EndGestures();
}

void TessaroWaveDrawer::UpdateAfterChildrenLoading()
{
    // This width is the reference for every later scale and stored x position.
    mLoadWidth = getWidth();
    const std::string title = getName().toStdString();
    for (std::int32_t i = 0; i < mSliderCount; ++i)
    {
        const std::string number = std::to_string(i + 1);
        auto slider = std::make_unique<SmartComponent>(title + Names::kSliderSuffix + number);
        const std::string path = mImageFolder + "/" + number + Names::kImageExtension;
        if (!slider->SetBackgroundImage("bg-image", path, true))
            CORVELL_THROW("Can't find image " + path + " for " + Names::kTag + " " + title);
        slider->FitSizeToImage("bg-image");
        // Clicks fall through to the drawer, which works out the drawbar from its own coordinates.
        slider->setInterceptsMouseClicks(false, false);
        // The drawer places and scales its drawbars itself.
        slider->SetChildResizeMode(DeclarativeUI::ChildResizeMode::None);
        SmartComponent* raw = slider.get();
        addAndMakeVisible(*raw);
        AddOwnedChild(std::move(slider));
        const std::int32_t id = mParamIds[static_cast<std::size_t>(i)];
        // The map only refers to the child; ownership went to AddOwnedChild above.
        mSliders[id] = raw;
        // With a load width of 400 and 9 drawbars, index 1 gets 400 × 0.98 × 1 / 9, rounded to 44,
        // and index 8 gets 348.
        mBaseX[id] = static_cast<int>(std::lround(mLoadWidth * kRowSpan * i / mSliderCount));
    }
    // The flag must be set before the call below, which otherwise returns without placing
    // anything.
    mLoaded = true;
    UpdateChildrenBounds();
}

void TessaroWaveDrawer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mLoaded)
        return;
    // Loaded at 400 and now 600 wide, the drawer scales its children by 1.5. The transform applies
    // to their position as well as their size, so PositionSlider must set bounds in load-time
    // pixels.
    const float scale = mLoadWidth > 0 ? static_cast<float>(getWidth()) / static_cast<float>(mLoadWidth) : 1.0f;
    for (const auto& [id, slider] : mSliders)
    {
        slider->setTransform(juce::AffineTransform::scale(scale));
        PositionSlider(id);
    }
}

void TessaroWaveDrawer::UpdateViewFromModel(std::int32_t paramId)
{
    if (mNoParameters)
        return;
    // The id −1 stands for all parameters here.
    if (paramId == -1)
    {
        for (const std::int32_t id : mParamIds)
            PositionSlider(id);
        return;
    }
    PositionSlider(paramId);
}

void TessaroWaveDrawer::PositionSlider(std::int32_t paramId)
{
    // A notification can arrive before the drawbars exist, or for an id the drawer does not
    // show: neither may throw out of the parameter's notification.
    const auto slider = mSliders.find(paramId);
    const auto baseX = mBaseX.find(paramId);
    if (slider == mSliders.end() || baseX == mBaseX.end() || getWidth() <= 0)
        return;
    // Half value is the fallback for a drawbar without a bound parameter.
    float value = 0.5f;
    if (!mNoParameters && DeclarativeUI::IsBoundParamId(paramId))
    {
        // The search cannot fail, because the keys of mSliders come from mParamIds. Controllers
        // are addressed by index, not by id.
        const auto index = std::find(mParamIds.begin(), mParamIds.end(), paramId) - mParamIds.begin();
        value = GetParameterControllerAt(static_cast<std::int32_t>(index)).GetValue();
    }
    // This is how far the drawbar is pulled out: value 1 gives 0 and rests at the base x and the
    // top, value 0 gives 1. A base x of 348 then moves to 353.
    const double e = 1.0 - value;
    SmartComponent& child = *slider->second;
    const int x = static_cast<int>((e * kPerspective + 1.0) * baseX->second);
    // The current height is converted to load-time pixels: 300 high at width 600, loaded at 400,
    // gives 200. A child 120 high at value 0.25 then gets y = (200 − 120) × 0.75 = 60.
    const double loadHeight = static_cast<double>(getHeight()) * mLoadWidth / getWidth();
    const int y = static_cast<int>((loadHeight - child.getHeight()) * e);
    child.setBounds(x, y, child.getWidth(), child.getHeight());
}

// The pointer's height stands in for the pull, so each base x is shifted as PositionSlider would
// shift it, then compared with the pointer's x in load-time pixels. At the bottom edge, bases 44
// and 87 become 44 and 88; x = 60 is 16 from the first and 28 from the second, so the first wins.
// A tie keeps the lower index.
std::int32_t TessaroWaveDrawer::SliderIndexAt(float x, float y) const
{
    if (mSliderCount <= 0 || getWidth() <= 0 || getHeight() <= 0)
        return 0;
    const double ys = static_cast<double>(y) / getHeight();
    const double target = static_cast<double>(x) * mLoadWidth / getWidth();
    std::int32_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::int32_t i = 0; i < mSliderCount; ++i)
    {
        const auto baseX = mBaseX.find(mParamIds[static_cast<std::size_t>(i)]);
        if (baseX == mBaseX.end())
            continue;
        const double xi = std::trunc((ys * kPerspective + 1.0) * baseX->second);
        const double distance = std::abs(xi - target);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return std::clamp(best, 0, mSliderCount - 1);
}

DeclarativeUI::SmartComponent* TessaroWaveDrawer::GetSlider(std::int32_t index) const
{
    if (index < 0 || index >= mSliderCount)
        return nullptr;
    const auto found = mSliders.find(mParamIds[static_cast<std::size_t>(index)]);
    return found == mSliders.end() ? nullptr : found->second;
}

// The first event with Ctrl stores the drawbar under the pointer, and later ones return it
// wherever the pointer goes. An event without Ctrl drops the lock and picks by position again.
std::int32_t TessaroWaveDrawer::ChooseSlider(const juce::MouseEvent& event)
{
    const bool ctrl = event.mods.isCtrlDown();
    if (mLockedIndex >= 0 && mLockedIndex < mSliderCount)
    {
        if (ctrl)
            return mLockedIndex;
        mLockedIndex = -1;
        return SliderIndexAt(event.position.x, event.position.y);
    }
    const std::int32_t index = SliderIndexAt(event.position.x, event.position.y);
    if (ctrl)
        mLockedIndex = index;
    return index;
}

void TessaroWaveDrawer::SetFromMouse(const juce::MouseEvent& event)
{
    const std::int32_t index = ChooseSlider(event);
    const float height = static_cast<float>(getHeight());
    // At height 200, y = 50 gives 0.75. Clamping holds the value at 1 or 0 when a drag leaves the
    // panel above or below.
    const float value = height > 0.0f ? 1.0f - std::clamp(event.position.y / height, 0.0f, 1.0f) : 0.0f;
    if (DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(index)]))
        GetParameterControllerAt(index).SetValue(value, true);
}

void TessaroWaveDrawer::EndGestures()
{
    if (!mGesturesOpen)
        return;
    // Clearing the flag first makes a second call do nothing, so each begun gesture is ended once.
    mGesturesOpen = false;
    for (std::int32_t i = 0; i < mSliderCount; ++i)
        if (DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(i)]))
            GetParameterControllerAt(i).EndGesture();
}

void TessaroWaveDrawer::mouseDown(const juce::MouseEvent& event)
{
    if (mNoParameters || mSliderCount <= 0)
        return;
    // A press that follows one whose release never came closes the earlier gestures first.
    EndGestures();
    // A drag can cross any drawbar, so the gestures of all bound ones begin at the press, before
    // the first value is written.
    for (std::int32_t i = 0; i < mSliderCount; ++i)
        if (DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(i)]))
            GetParameterControllerAt(i).BeginGesture();
    mGesturesOpen = true;
    SetFromMouse(event);
}

void TessaroWaveDrawer::mouseDrag(const juce::MouseEvent& event)
{
    if (mNoParameters || mSliderCount <= 0)
        return;
    SetFromMouse(event);
}

void TessaroWaveDrawer::mouseUp(const juce::MouseEvent&)
{
    if (mNoParameters)
        return;
    EndGestures();
}

void TessaroWaveDrawer::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (mNoParameters || mSliderCount <= 0)
        return;
    const auto reset = [this](std::int32_t index) {
        if (!DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(index)]))
            return;
        DeclarativeUI::IParameterController& controller = GetParameterControllerAt(index);
        // Outside a press the reset is a gesture of its own.
        if (mGesturesOpen)
            controller.SetValue(controller.GetDefaultValue(), true);
        else
        {
            DeclarativeUI::ParamGesture gesture(controller);
            controller.SetValue(controller.GetDefaultValue(), true);
        }
    };
    if (event.mods.isShiftDown())
        for (std::int32_t i = 0; i < mSliderCount; ++i)
            reset(i);
    else
        reset(SliderIndexAt(event.position.x, event.position.y));
}

} // namespace Corvell::JuceCorvellLib
