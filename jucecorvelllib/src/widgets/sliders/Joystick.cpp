#include "jucecorvelllib/src/widgets/sliders/Joystick.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using namespace SliderSupport;

namespace
{

constexpr const char* kSource = "jucecorvelllib/src/widgets/Joystick";

// The rest of the file name after its last "_", read as the standard conversion reads it.
std::optional<std::int32_t> LeadingCountOfName(const std::string& path)
{
    const std::string stem = std::filesystem::path(path).replace_extension().generic_string();
    const std::size_t underscore = stem.rfind('_');
    if (underscore == std::string::npos)
        return std::nullopt;
    try
    {
        return std::stoi(stem.substr(underscore + 1));
    }
    catch (const std::logic_error&)
    {
        return std::nullopt;
    }
}

std::string FormatPair(float x, float y)
{
    // Mapped values have no bound on their size: the text is measured, never cut.
    const int length = std::snprintf(nullptr, 0, "X:%.3f, Y:%.3f", static_cast<double>(x), static_cast<double>(y));
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "X:%.3f, Y:%.3f", static_cast<double>(x), static_cast<double>(y));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

Joystick::Settings Joystick::ReadSettings(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    Settings settings;
    settings.mImagePath = shared.GetOptionalStringAttribute("image", &element, style, "");
    if (!settings.mImagePath.empty())
    {
        if (const auto fromName = LeadingCountOfName(settings.mImagePath))
            settings.mImageNb = *fromName;
        else if (const XmlAttribute* count = FindAttributeNode("image-nb", &element, style))
            settings.mImageNb = TruncateToInt(static_cast<double>(std::strtol(ValueOf(count).c_str(), nullptr, 10)));
        else
            throw CException("Attribute (image-nb) required not defined", kSource, __LINE__);
        settings.mImageNb = std::max(settings.mImageNb, 0);
    }
    if (const auto mapping = ReadMappingAttributes(element, style, shared))
    {
        settings.mMappingX = *mapping;
        settings.mMappingY = *mapping;
        settings.mMappingGiven = true;
    }
    settings.mPrecision =
        Corvell::JuceCorvellLib::GetAttribute<int>("mapping-precision", &element, style, -1, shared.mNumericConstants, INT_MAX);
    settings.mRotate = ReadStrictBool("rotate", element, style, false);
    return settings;
}

std::unique_ptr<Joystick> Joystick::Create(const XmlNode& element, const std::string& title, MidiConfigManager* midi,
                                           DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const Settings settings = ReadSettings(element, style, shared);
    auto joystick = std::make_unique<Joystick>(title, settings, parameters.mGenerator, parameters.mIds);
    // The strip is kept by path: the image manager decodes its frames on first use.
    if (!settings.mImagePath.empty() && !joystick->SetBackgroundImage("image", settings.mImagePath, true))
        throw CException("Can't find image " + settings.mImagePath + " for joystick " + title,
                         "Corvell::JuceCorvellLib::Joystick::Create", __LINE__);
    joystick->FitSizeToImage("image");
    DeclarativeUI::MidiAssignable::Init(*joystick, midi, joystick.get());
    DeclarativeUI::ApplyParametersAttributes(*joystick, *joystick, shared.mParamTooltipManager, parameters);
    return joystick;
}

Joystick::Joystick(const std::string& title, const Settings& settings,
                   DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(title), IViewControlled(generator, paramIds, this)
{
    // Every paint and every mouse step reads both axes.
    if (paramIds.size() < 2 || !DeclarativeUI::IsBoundParamId(paramIds[0])
        || !DeclarativeUI::IsBoundParamId(paramIds[1]))
        throw CException("Joystick " + title + " needs two parameters, X and Y", kSource, __LINE__);
    mImageNb = std::max(settings.mImageNb, 0);
    mParamIds = paramIds;
    mRotate = settings.mRotate;
    mMappingX = ControllerX().GetMapping();
    mMappingY = ControllerY().GetMapping();
    mGuiOldValueNormalizedX = ControllerX().GetValue();
    mGuiOldValueNormalizedY = ControllerY().GetValue();
    UpdateViewFromModel(-1);
    if (settings.mMappingGiven)
    {
        mMappingX = settings.mMappingX;
        mMappingY = settings.mMappingY;
    }
    if (settings.mPrecision != -1)
        for (MappingTools::PotardMappingHolder* mapping : {&mMappingX, &mMappingY})
        {
            mapping->SetPrecision(settings.mPrecision);
            mapping->SetFinePrecision(1);
        }
}

Joystick::~Joystick() = default;

DeclarativeUI::IParameterController& Joystick::ControllerX() const
{
    return GetParameterController(mParamIds[0]);
}

DeclarativeUI::IParameterController& Joystick::ControllerY() const
{
    return GetParameterController(mParamIds[1]);
}

bool Joystick::IsInLearnMode()
{
    const DeclarativeUI::MidiAssignable* record = GetParameterController(-1).GetMidiAssignable();
    return record != nullptr && record->IsInAssignmentState();
}

const DeclarativeUI::AttributesTable& Joystick::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("joystick");
        t.AddAccessors("image-nb", 0, &Joystick::GetImageNb, &Joystick::SetImageNb);
        t.AddAccessors("rotate", false, &Joystick::IsRotated, &Joystick::SetRotate);
        return t;
    }();
    return table;
}

void Joystick::SetImageNb(std::int32_t count)
{
    // A negative count would ask for the square root of a negative number of pictures.
    count = std::max(count, 0);
    if (count == mImageNb)
        return;
    mImageNb = count;
    repaint();
}

void Joystick::SetRotate(bool rotate)
{
    if (rotate == mRotate)
        return;
    mRotate = rotate;
    repaint();
}

std::int32_t Joystick::ComputeImageIndex() const
{
    const std::int32_t n = mImageNb > 0 ? TruncateToInt(std::sqrt(static_cast<double>(mImageNb))) : 0;
    const double x = ControllerX().GetValue();
    const double y = ControllerY().GetValue();
    if (!mRotate)
    {
        const std::int32_t column = ClampIndex(n * x, n);
        const std::int32_t row = ClampIndex(n * (1.0 - y), n);
        return column + n * row + 1;
    }
    if (n < 1)
        return 1;
    const double angle = -kRotation;
    const double rx = 0.5 + 0.7071068 * (std::cos(angle) * (x - 0.5) - std::sin(angle) * (y - 0.5));
    const double ry = 0.5 + 0.7071068 * (std::sin(angle) * (x - 0.5) + std::cos(angle) * (y - 0.5));
    const std::int32_t column = std::min(TruncateToInt(n * rx), n - 1);
    const std::int32_t row = std::min(TruncateToInt(n * ry), n - 1);
    return (column >= 1 ? column + 1 : 1) + (row >= 1 ? n * row : 0);
}

void Joystick::UpdateViewFromModel(std::int32_t)
{
    const std::int32_t frame = ComputeImageIndex();
    if (frame > 0 && frame != mImageIndex)
    {
        mImageIndex = frame;
        repaint();
    }
}

void Joystick::TransformPosition(float* x, float* y) const
{
    if (!mRotate)
    {
        *y = 1.0f - *y;
        return;
    }
    const double angle = kRotation;
    const double dx = *x - 0.5;
    const double dy = *y - 0.5;
    *x = static_cast<float>(0.5 + 1.4142135 * (std::cos(angle) * dx - std::sin(angle) * dy));
    *y = static_cast<float>(0.5 + 1.4142135 * (std::sin(angle) * dx + std::cos(angle) * dy));
}

void Joystick::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    ControllerX().BeginGesture();
    ControllerY().BeginGesture();
    mGestureOpen = true;
    (event.mods.isShiftDown() ? ControllerY() : ControllerX()).NotifyMouseDown(event.mods.isRightButtonDown(), false);
    if (IsInLearnMode())
        return;
    mGuiOldValueNormalizedX = ControllerX().GetValue();
    mGuiOldValueNormalizedY = ControllerY().GetValue();
    SmartComponent::mouseDown(event);
}

void Joystick::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled() || IsInLearnMode())
        return;
    const float sensitivity =
        event.mods.isRightButtonDown() || event.mods.isCtrlDown() ? kFineSensitivity : kDefaultSensitivity;
    float dx = static_cast<float>(juce::roundToInt(event.position.x - event.mouseDownPosition.x));
    float dy = static_cast<float>(juce::roundToInt(event.position.y - event.mouseDownPosition.y));
    TransformPosition(&dx, &dy);
    const float step = 1.0f / sensitivity;
    const float x = std::clamp(mGuiOldValueNormalizedX + dx * step, 0.0f, 1.0f);
    const float y = std::clamp(mGuiOldValueNormalizedY + dy * step, 0.0f, 1.0f);
    SetParamValueById(mParamIds[0], x, true);
    SetParamValueById(mParamIds[1], y, true);
    CLog::Log("gui_event", kLogNotice, "Joystick::MouseDrag mGuiOldValueNormalizedX=", mGuiOldValueNormalizedX,
              " - mParamFloatValue=", ControllerX().GetValue(), "\n[LOG] ## sensitivity = ", sensitivity,
              "\n[LOG] ## mouseDiffX = ", dx * step, "\n[LOG] ## offsetX = ", dx);
    CLog::Log("gui_event", kLogNotice, "Joystick::MouseDrag mGuiOldValueNormalizedY=", mGuiOldValueNormalizedY,
              " - mParamFloatValue=", ControllerY().GetValue(), "\n[LOG] ## sensitivity = ", sensitivity,
              "\n[LOG] ## mouseDiffY = ", dy * step, "\n[LOG] ## offsetY = ", dy);
    // The controllers do not echo the view's own edits back to it.
    UpdateViewFromModel(-1);
    SmartComponent::mouseDrag(event);
}

void Joystick::mouseUp(const juce::MouseEvent& event)
{
    // A joystick disabled during its drag still closes the host's gestures.
    if (mGestureOpen)
    {
        mGestureOpen = false;
        ControllerX().EndGesture();
        ControllerY().EndGesture();
    }
    if (IsEffectivelyEnabled())
        SmartComponent::mouseUp(event);
}

void Joystick::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (IsInLearnMode())
        return;
    DeclarativeUI::IParameterController& x = ControllerX();
    DeclarativeUI::IParameterController& y = ControllerY();
    if (!x.CanReset() || !y.CanReset())
        return;
    const bool keep = event.mods.isCtrlDown();
    for (DeclarativeUI::IParameterController* controller : {&x, &y})
    {
        const DeclarativeUI::ParamGesture gesture(*controller);
        if (keep)
            controller->SetValue(controller->GetValue(), false);
        else
            controller->SetValue(0.5f, true);
    }
    UpdateViewFromModel(-1);
}

std::string Joystick::GetValueText(std::int32_t index) const
{
    if (index == 0)
        return Utils::FloatToString(mMappingX.Map(ControllerX().GetValue()), mMappingX.GetPrecision());
    if (index == 1)
        return Utils::FloatToString(mMappingY.Map(ControllerY().GetValue()), mMappingY.GetPrecision());
    return Utils::FloatToString(0.0f, mMappingX.GetPrecision());
}

void Joystick::GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    list.clear();
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = mParamIds[0];
    record.mTitle = GetTooltipName(-1);
    record.mText = FormatPair(mMappingX.Map(ControllerX().GetValue()), mMappingY.Map(ControllerY().GetValue()));
    record.mColour = 0x00FFFFFF;
    list.push_back(std::move(record));
}

void Joystick::PaintComponent(juce::Graphics& g)
{
    const juce::Image image = StripFrame(*this, "image", mImageIndex);
    if (!image.isValid() || mImageNb <= 0)
        return;
    const juce::Rectangle<float> area = getLocalBounds().toFloat();
    g.drawImage(image, area);
    if (DeclarativeUI::PaintMidiLearnOverlay(GetParameterController(-1).GetMidiAssignable(), g))
        g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
    const juce::Colour hover = HoverColour(*this);
    if (IsEffectivelyEnabled() && isMouseOver() && hover.getAlpha() != 0)
    {
        g.setColour(hover);
        g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
    }
}

void Joystick::FitSizeToImage(const std::string& name)
{
    const juce::Image image = StripFrame(*this, name, mImageIndex);
    if (!image.isValid())
        return;
    // The image manager hands out single frames: a frame's own height is the picture's.
    SetSizeKeepPosition(getWidth() > 0 ? getWidth() : image.getWidth(),
                        getHeight() > 0 ? getHeight() : image.getHeight());
}

} // namespace Corvell::JuceCorvellLib
