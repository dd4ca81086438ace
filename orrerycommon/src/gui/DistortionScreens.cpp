#include "orrerycommon/src/gui/DistortionScreens.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

namespace
{
constexpr float kTwoPi = 6.2831853f;

template <typename T>
std::unique_ptr<T> CreateDistortion(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    if (ids.empty() && DeclarativeUI::IsBoundParamId(parameters.mId))
        ids.push_back(parameters.mId);
    auto screen = std::make_unique<T>(title, shared.mParameterControllerGenerator, ids);
    screen->ReadScreenAttributes(element, shared);
    DeclarativeUI::ApplyParametersAttributes(*screen, *screen, shared.mParamTooltipManager, parameters);
    // The first frame shows what the parameters hold.
    screen->UpdateViewFromModelAll();
    return screen;
}

// The points of one test sine period: N + 1 of them over a width; none when too narrow.
std::size_t PointCount(float innerWidth) noexcept
{
    // The period spans innerWidth - 1 pixels: a width of 1 or less has no curve.
    if (!(innerWidth > 1.0f))
        return 0;
    return static_cast<std::size_t>(innerWidth) + 1;
}
} // namespace

// --- DistortionScreen ---

DistortionScreen::DistortionScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::string>& declaredNames,
                                   const std::vector<std::int32_t>& boundIds, bool lineThicknessAttribute)
    : IFXScreen(name, generator, declaredNames, boundIds), mLineThicknessAttribute(lineThicknessAttribute)
{
}

void DistortionScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    const float thickness
        = mLineThicknessAttribute ? JuceCorvellLib::GetAttribute<float>("line-thickness", &element, style,
                                                                        kDefaultLineThickness, constants, FLT_MAX)
                                  : kDefaultLineThickness;
    const float amount = JuceCorvellLib::GetAttribute<float>("pretty-alpha-amount", &element, style,
                                                             kDefaultAlphaAmount, constants, FLT_MAX);
    {
        const std::lock_guard<std::mutex> lock(StateLock());
        mLineThickness = thickness;
        mAlphaAmount = amount;
    }
    SetPaddingRatios(kDefaultPaddingRatioX, kDefaultPaddingRatioY);
    IFXScreen::ReadScreenAttributes(element, shared);
}

void DistortionScreen::TakeRenderState()
{
    mRenderLineThickness = mLineThickness;
    mRenderAlphaAmount = mAlphaAmount;
}

DistortionScreen::Area DistortionScreen::GetArea() const
{
    const Frame& frame = GetFrame();
    return {frame.mPaddingX, frame.mPaddingY, frame.mInnerWidth, frame.mInnerHeight, frame.mScale};
}

DistortionScreen::Geometry DistortionScreen::PlaceCurve(const std::vector<float>& levels, const Area& area,
                                                        float thickness)
{
    Geometry geometry;
    if (levels.empty())
        return geometry;
    geometry.mPoints.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        geometry.mPoints.emplace_back(area.mPaddingX + static_cast<float>(i),
                                      (levels[i] + 1.0f) * 0.5f * area.mInnerHeight + area.mPaddingY);
    OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, thickness * area.mScale);
    const float centre = area.mPaddingY + area.mInnerHeight / 2.0f;
    geometry.mFill.reserve(2 * geometry.mPoints.size() + 6);
    for (const juce::Point<float>& point : geometry.mPoints)
    {
        geometry.mFill.push_back(point.x);
        geometry.mFill.push_back(point.y);
    }
    for (const float value : {area.mInnerWidth, centre, 0.0f, centre, 0.0f, geometry.mPoints.front().y})
        geometry.mFill.push_back(value);
    return geometry;
}

std::uint8_t DistortionScreen::AlphaByte(float amount) noexcept
{
    if (!(amount > 0.0f))
        return 0;
    if (amount >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(amount * 255.0f));
}

void DistortionScreen::DrawFill()
{
    if (!(mRenderAlphaAmount > 0.0f))
        return;
    const Frame& frame = GetFrame();
    const float bottom = frame.mPaddingY;
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    const float top = frame.mPaddingY + frame.mInnerHeight;
    const juce::Colour edge = frame.mFill.withAlpha(AlphaByte(mRenderAlphaAmount));
    const juce::Colour middle = frame.mFill.withAlpha(static_cast<std::uint8_t>(0));
    glBegin(GL_QUAD_STRIP);
    OpenGLHelpers::SetColour(edge);
    glVertex2f(0.0f, bottom);
    glVertex2f(frame.mWidth, bottom);
    OpenGLHelpers::SetColour(middle);
    glVertex2f(0.0f, centre);
    glVertex2f(frame.mWidth, centre);
    OpenGLHelpers::SetColour(edge);
    glVertex2f(0.0f, top);
    glVertex2f(frame.mWidth, top);
    glEnd();
}

void DistortionScreen::DrawBackground()
{
    // The centre line, in the colour the frame set (the background colour).
    const Frame& frame = GetFrame();
    const float centre = frame.mPaddingY + frame.mInnerHeight / 2.0f;
    glBegin(GL_QUADS);
    glVertex2f(0.0f, centre - 1.0f);
    glVertex2f(frame.mWidth, centre - 1.0f);
    glVertex2f(frame.mWidth, centre);
    glVertex2f(0.0f, centre);
    glEnd();
}

// --- DriveScreen ---

const std::vector<std::string>& DriveScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"View", "Control"};
    return names;
}

std::unique_ptr<DriveScreen> DriveScreen::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    return CreateDistortion<DriveScreen>(element, title, shared);
}

DriveScreen::DriveScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, true)
{
}

std::vector<float> DriveScreen::Levels(float drive, float innerWidth)
{
    std::vector<float> levels(PointCount(innerWidth));
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const float phase = kTwoPi * static_cast<float>(i) / (innerWidth - 1.0f);
        levels[i] = std::clamp(std::sin(phase) * (1.0f + drive), -1.0f, 1.0f);
    }
    return levels;
}

void DriveScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || paramId != mParamIds[kView])
        return;
    const float drive = GetParameterControllerAt(kView).GetValue();
    {
        const std::lock_guard<std::mutex> lock(StateLock());
        mDrive = drive;
    }
    MarkGeometryDirty();
}

float DriveScreen::GetDrive() const
{
    const std::lock_guard<std::mutex> lock(StateLock());
    return mDrive;
}

void DriveScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderDrive = mDrive;
}

void DriveScreen::BuildGeometry()
{
    const Area area = GetArea();
    Geometry geometry = PlaceCurve(Levels(mRenderDrive, area.mInnerWidth), area, GetRenderLineThickness());
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

// --- WaveFolderScreen ---

namespace
{
using FoldTables = std::array<std::array<float, WaveFolderScreen::kTableSize>, WaveFolderScreen::kFoldTypeCount>;

const FoldTables& Tables()
{
    static const FoldTables tables = [] {
        FoldTables t {};
        constexpr int n = WaveFolderScreen::kTableSize;
        for (int k = 0; k < n; ++k)
        {
            const float theta = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
            t[0][static_cast<std::size_t>(k)] = std::sin(theta);
            // 0 at 0, 1 at a quarter, -1 at three quarters, linear between.
            const float q = static_cast<float>(k) / static_cast<float>(n / 4);
            t[1][static_cast<std::size_t>(k)] = q <= 1.0f ? q : (q <= 3.0f ? 2.0f - q : q - 4.0f);
            t[2][static_cast<std::size_t>(k)]
                = 0.81f * std::sin(theta) + 0.405f * std::sin(3.0f * theta) + 0.2025f * std::sin(4.0f * theta);
        }
        return t;
    }();
    return tables;
}
} // namespace

const std::vector<std::string>& WaveFolderScreen::DeclaredNames()
{
    static const std::vector<std::string> names {"FoldView", "FoldControl", "FoldType"};
    return names;
}

std::unique_ptr<WaveFolderScreen> WaveFolderScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    return CreateDistortion<WaveFolderScreen>(element, title, shared);
}

WaveFolderScreen::WaveFolderScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& boundIds)
    : DistortionScreen(name, generator, DeclaredNames(), boundIds, false)
{
}

float WaveFolderScreen::FoldTable(int type, float position) noexcept
{
    // A misconfigured type parameter may give any index: only three tables exist.
    const auto& table = Tables()[static_cast<std::size_t>(std::clamp(type, 0, kFoldTypeCount - 1))];
    const float whole = std::floor(position);
    const float frac = position - whole;
    const long long wrapped = static_cast<long long>(whole) % kTableSize;
    const auto k = static_cast<std::size_t>(wrapped < 0 ? wrapped + kTableSize : wrapped);
    const float next = k + 1 < table.size() ? table[k + 1] : table[k];
    return table[k] + (next - table[k]) * frac;
}

float WaveFolderScreen::Fold(int type, float fold, float s) noexcept
{
    if (fold >= 1.0f)
        return FoldTable(type, fold * s * 1024.0f + (kFoldMax + 1.0f) * 2048.0f);
    return (FoldTable(type, s * 1024.0f + 4096.0f) - s) * std::max(fold, 0.0f) + s;
}

std::vector<float> WaveFolderScreen::Levels(int type, float fold, float innerWidth)
{
    std::vector<float> levels(PointCount(innerWidth));
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = Fold(type, fold, std::sin(kTwoPi * static_cast<float>(i) / (innerWidth - 1.0f)));
    return levels;
}

void WaveFolderScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool dirty = false;
    if (paramId == mParamIds[kFoldView])
    {
        // A fixed range: the parameter's own mapping is not the fold's.
        const float fold = std::clamp(GetParameterControllerAt(kFoldView).GetValue(), 0.0f, 1.0f) * kFoldMax;
        const std::lock_guard<std::mutex> lock(StateLock());
        mFold = fold;
        dirty = true;
    }
    if (paramId == mParamIds[kFoldType])
    {
        const int type = GetParameterControllerAt(kFoldType).GetDiscreteIndex();
        const std::lock_guard<std::mutex> lock(StateLock());
        mFoldType = type;
        dirty = true;
    }
    if (dirty)
        MarkGeometryDirty();
}

float WaveFolderScreen::GetFold() const
{
    const std::lock_guard<std::mutex> lock(StateLock());
    return mFold;
}

int WaveFolderScreen::GetFoldType() const
{
    const std::lock_guard<std::mutex> lock(StateLock());
    return mFoldType;
}

void WaveFolderScreen::TakeRenderState()
{
    DistortionScreen::TakeRenderState();
    mRenderFold = mFold;
    mRenderFoldType = mFoldType;
}

void WaveFolderScreen::BuildGeometry()
{
    const Area area = GetArea();
    Geometry geometry
        = PlaceCurve(Levels(mRenderFoldType, mRenderFold, area.mInnerWidth), area, kDefaultLineThickness);
    mStroke = std::move(geometry.mStroke);
    mFill = std::move(geometry.mFill);
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
