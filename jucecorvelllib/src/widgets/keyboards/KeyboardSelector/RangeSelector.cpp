/*
 * Builds a range selector from XML, draws its two bounds over a child component and lets the mouse
 * move them. The bound values live in the parameter controllers: painting, hit testing and
 * dragging read them through ValueOf, and dragging and split parameter changes write them through
 * WriteBound. Create resolves the ids and builds the object, UpdateAfterChildrenLoading then
 * attaches the child, and InitAfterAllGUILoaded records the width from which later layouts scale
 * the grab distance. Until a child is attached, positions are 0, a drag writes nothing and the
 * bounds are not painted.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/RangeSelector.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/IDrawableComponent.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelectorNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

namespace
{

// An empty result means only that the attribute is absent from both the element and its style.
// Text that is present has its constants replaced first, so an id may be given through a named
// constant.
std::optional<std::int32_t> ReadParamId(const XmlNode& element, const XmlNode* style, const std::string& title,
                                        DeclarativeUI::SShared& shared, const char* attribute, bool internal)
{
    const XmlAttribute* node = FindAttributeNode(attribute, &element, style);
    if (node == nullptr)
        return std::nullopt;
    const std::string text = shared.ReplaceConstants(XMLUtilsInternal::ValueOf(node));
    return DeclarativeUI::ResolveParamId(title, shared, text, internal);
}

std::int32_t ReadRequiredParamId(const XmlNode& element, const XmlNode* style, const std::string& title,
                                 DeclarativeUI::SShared& shared, const char* attribute, bool internal)
{
    const std::optional<std::int32_t> id = ReadParamId(element, style, title, shared, attribute, internal);
    if (!id)
        CORVELL_THROW(std::string("Attribute (") + attribute + ") required not defined");
    return *id;
}

template <typename T>
std::string Text(const T& value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

} // namespace

std::unique_ptr<RangeSelector> RangeSelector::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool internal = JuceCorvellLib::GetAttribute<int>("internal", &element, style, 0, shared.mNumericConstants, INT32_MAX) > 0;
    const std::int32_t start = ReadRequiredParamId(element, style, title, shared, "param-id-start", internal);
    const std::int32_t stop = ReadRequiredParamId(element, style, title, shared, "param-id-stop", internal);

    std::vector<juce::Image> images;
    for (const char* attribute : {"selector-img-path1", "selector-img-path2"})
        if (const XmlAttribute* path = FindAttributeNode(attribute, &element, style))
            images.push_back(CorvellImageManager::GetInstance()->FindCachedImage(
                shared.ReplaceConstants(XMLUtilsInternal::ValueOf(path))));

    const std::optional<std::int32_t> splitStop =
        ReadParamId(element, style, title, shared, "split-param-stop", internal);
    const std::optional<std::int32_t> splitStart =
        ReadParamId(element, style, title, shared, "split-param-start", internal);

    // The constructor takes the bounds from entries 0 and 1, so start and stop must come first.
    // The split ids are added because ValueOf finds a controller by looking the id up among these
    // entries.
    std::vector<std::int32_t> ids {start, stop};
    if (splitStop)
        ids.push_back(*splitStop);
    if (splitStart)
        ids.push_back(*splitStart);
    auto selector = std::make_unique<RangeSelector>(title, shared.mParameterControllerGenerator, ids,
                                                    std::move(images));
    selector->SetSplitParams(splitStop, splitStart);
    // Without this attribute the default colour has zero alpha, so the triangle and line that
    // PaintOverlay draws for a bound without an image stay invisible.
    if (const XmlAttribute* colour = FindAttributeNode(KeyboardSelectorNames::kSelectorColor, &element, style))
        selector->mSelectorColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    return selector;
}

RangeSelector::RangeSelector(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, std::vector<juce::Image> images)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, this),
      mStartParam(paramIds.at(0)),
      mStopParam(paramIds.at(1)),
      mImages(std::move(images))
{
    for (const std::int32_t id : {mStartParam, mStopParam})
    {
        const float value = ValueOf(id);
        if (value < 0.0f || value > 1.0f)
            CORVELL_THROW("Param Value should be normalized " + Text(value));
    }
    // Equal bounds are accepted: 0.5 and 0.5 is a valid, empty range, while start 0.6 with stop
    // 0.5 throws.
    if (ValueOf(mStopParam) < ValueOf(mStartParam))
        CORVELL_THROW("Value param " + std::to_string(mStopParam) + " is lower than value param "
                      + std::to_string(mStartParam));
}

RangeSelector::~RangeSelector()
{
    // The safe pointer turns null when the child is deleted first, so the listener is removed only
    // from a child that still exists.
    if (mChild != nullptr)
        mChild->removeMouseListener(this);
}

void RangeSelector::SetSplitParams(std::optional<std::int32_t> splitStop, std::optional<std::int32_t> splitStart)
{
    mSplitStopParam = splitStop;
    mSplitStartParam = splitStart;
}

DeclarativeUI::IParameterController& RangeSelector::ControllerOf(std::int32_t paramId) const
{
    // By entry: the id lookup answers the current entry whenever one is set.
    return GetParameterControllerAt(GetParamIdxFromId(paramId));
}

float RangeSelector::ValueOf(std::int32_t paramId) const
{
    return ControllerOf(paramId).GetValue();
}

void RangeSelector::WriteBound(std::int32_t paramId, float value)
{
    // The controller is fetched once, so the gesture and the write inside it concern the same
    // parameter; the gesture object lives until the function returns.
    DeclarativeUI::IParameterController& controller = ControllerOf(paramId);
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, false);
}

int RangeSelector::PositionOf(float value) const
{
    if (mChild == nullptr)
        return 0;
    // An internal bound may hold any value, and the host's may be no number: far off-screen
    // positions stop where the shading's width arithmetic still fits an int.
    return Utils::LayoutPixels(static_cast<float>(mChild->getWidth() - 1) * value + static_cast<float>(mChild->getX()));
}

// The child is looked up by the selector's own name plus "_Child", so renaming one in the XML
// means renaming the other.
void RangeSelector::UpdateAfterChildrenLoading()
{
    const std::string childName = getName().toStdString() + "_Child";
    SmartComponent* child = FindChildComponent(childName, false);
    if (child == nullptr)
        CORVELL_THROW("Midi Zone should have a keyboard child name " + childName);
    mChild = child;
    child->addMouseListener(this, true);
}

void RangeSelector::InitAfterAllGUILoaded(DeclarativeUI::SShared& /*shared*/)
{
    // Before this call the reference width is its default of 1, so a layout at width 400 would
    // have computed a grab distance of 4000. Resetting the distance below discards such a value.
    mReferenceWidth = getWidth();
    // The layout ran before the reference existed: the loaded size is the 10-pixel size.
    mGrabDistance = kGrabDistance;
}

// The grab distance grows with the selector: loaded at width 400 and resized to 800, it becomes
// 800 * 10 / 400 = 20 pixels.
void RangeSelector::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // A selector built with no width has no scale to keep: the loaded distance stays.
    if (mReferenceWidth > 0)
        mGrabDistance = static_cast<float>(getWidth()) * kGrabDistance / static_cast<float>(mReferenceWidth);
}

void RangeSelector::mouseDown(const juce::MouseEvent& event)
{
    mDragging = false;
    // Start is tested first and ends the search, so it wins when both bounds are in reach, even if
    // stop is nearer. With a grab distance of 20 and start at 70, a press at x 85 is 15 away and
    // takes start. Only the horizontal reach scales with the width; the strip at the top stays 10
    // pixels high.
    for (const std::int32_t id : {mStartParam, mStopParam})
    {
        const float distance = std::abs(event.position.x - static_cast<float>(PositionOf(ValueOf(id))));
        if (distance < mGrabDistance && event.position.y <= kGrabDistance)
        {
            mDraggedParam = id;
            mDragging = true;
            // The child under the bounds would draw with this drag too.
            if (auto* drawable = dynamic_cast<IDrawableComponent*>(GetChild()))
                drawable->mDrawingEnabled = false;
            break;
        }
    }
}

void RangeSelector::mouseDrag(const juce::MouseEvent& event)
{
    if (mDragging && mChild != nullptr)
    {
        const int span = mChild->getWidth() - 1;
        // A child one pixel wide (or none) has no span to divide: it shows every value at 0.
        float value = span > 0 ? (event.position.x - static_cast<float>(mChild->getX())) / static_cast<float>(span)
                               : 0.0f;
        // A pointer that leaves the child sideways keeps dragging, with the value held at 0 or 1.
        value = std::clamp(value, 0.0f, 1.0f);
        // A bound dragged past the other hands the drag over instead of crossing it, which keeps
        // start at or below stop. With start at 0.4 and stop at 0.6, dragging start to 0.7 writes
        // 0.7 to stop and leaves start where its last step put it. The handover must come before
        // WriteBound, which writes whichever bound is current.
        if (mDraggedParam == mStartParam && value > ValueOf(mStopParam))
            mDraggedParam = mStopParam;
        else if (mDraggedParam == mStopParam && value < ValueOf(mStartParam))
            mDraggedParam = mStartParam;
        CLog::Log("gui", kLogNotice, "Drag (", getName().toStdString(), ": val = ", value, " for param ",
                  mDraggedParam);
        WriteBound(mDraggedParam, value);
    }
    repaint();
}

// Drawing is switched back on at every release, whether or not the press had grabbed a bound.
void RangeSelector::mouseUp(const juce::MouseEvent& /*event*/)
{
    mDragging = false;
    if (auto* drawable = dynamic_cast<IDrawableComponent*>(GetChild()))
        drawable->mDrawingEnabled = true;
}

// A change of a split parameter is copied into its bound, which also becomes the dragged one. For
// any other id, including the bounds themselves, no bound is chosen and only the repaint happens.
// Stop is tested first, so a single id used for both split roles moves stop alone.
void RangeSelector::UpdateViewFromModel(std::int32_t paramId)
{
    std::optional<std::int32_t> bound;
    if (mSplitStopParam && paramId == *mSplitStopParam)
        bound = mStopParam;
    else if (mSplitStartParam && paramId == *mSplitStartParam)
        bound = mStartParam;
    if (bound)
    {
        mDraggedParam = *bound;
        WriteBound(*bound, ValueOf(paramId));
    }
    repaint();
}

void RangeSelector::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintOverlay(g);
    if (mChild == nullptr)
        return;
    const int width = getWidth();
    const int height = getHeight();
    const int start = PositionOf(ValueOf(mStartParam));
    const int stop = PositionOf(ValueOf(mStopParam));
    g.setColour(juce::Colour(0x80555555u));
    // The shading is half transparent and covers what lies outside the range. At width 400 with
    // start at 70 and stop at 300, it fills 70 pixels from the left edge and 100 pixels from x
    // 300.
    g.fillRect(0, 0, start, height);
    g.fillRect(stop, 0, width - stop, height);

    const int positions[2] {start, stop};
    for (std::size_t i = 0; i < 2; ++i)
    {
        int p = positions[i];
        if (i < mImages.size())
        {
            const juce::Image& image = mImages[i];
            // An image that was configured but is not valid leaves its bound without any marker;
            // the triangle serves only bounds that have no entry in mImages.
            if (!image.isValid())
                continue;
            // The stop image ends at its bound instead of beginning there, so both images sit
            // inside the range: with stop at 300 and an image 12 wide, drawing begins at 288.
            if (i == 1)
                p -= image.getWidth();
            // The inner max keeps the upper limit from falling below 0, since std::clamp requires
            // ordered limits. An image wider than the selector is therefore drawn from x 0.
            const int x = std::clamp(p, 0, std::max(0, width - image.getWidth()));
            g.drawImage(image, x, 0, image.getWidth(), height, 0, 0, image.getWidth(), image.getHeight());
            continue;
        }
        g.setColour(mSelectorColour);
        // The triangle points down with its tip on the bound, and its 10 pixels of height match
        // the strip in which mouseDown accepts a press.
        juce::Path triangle;
        const auto x = static_cast<float>(p);
        triangle.addTriangle(x - 7.0f, 0.0f, x + 7.0f, 0.0f, x, 10.0f);
        if (!g.isClipEmpty() && !triangle.isEmpty())
            g.fillPath(triangle);
        if (height > 0)
            g.fillRect(p, 0, 1, height);
    }
}

} // namespace Corvell::JuceCorvellLib
