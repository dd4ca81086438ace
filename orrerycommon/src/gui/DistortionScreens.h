#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** What the distortion screens share: one period of a test sine through the effect, drawn
    over a fill that fades from the outer edges towards a centre line. */
class DistortionScreen : public IFXScreen
{
public:
    static constexpr float kDefaultLineThickness = 3.0f;
    static constexpr float kDefaultAlphaAmount = 0.3f;
    static constexpr float kDefaultPaddingRatioX = 0.05f;
    static constexpr float kDefaultPaddingRatioY = 0.1f;

    using Geometry = CurveGeometry;
    /** The drawing area a curve is placed in. */
    struct Area
    {
        float mPaddingX = 0.0f;
        float mPaddingY = 0.0f;
        float mInnerWidth = 0.0f;
        float mInnerHeight = 0.0f;
        float mScale = 1.0f;
    };

    /** Point i at x = paddingX + i * xStep of the value levels[i] (-1 .. 1, bottom to top),
        stroked with `thickness` (before the scale) and closed through (closeRight, centre),
        (closeLeft, centre) and (closeLeft, y_0). */
    static Geometry PlaceCurve(const std::vector<float>& levels, const Area& area, float thickness, float xStep,
                               float closeRight, float closeLeft);

    DistortionScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds,
                     bool lineThicknessAttribute);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    int GetVerticalDragParamIndex() const override { return 1; }

    float GetAlphaAmount() const noexcept { return mAlphaAmount; }
    float GetLineThickness() const noexcept { return mLineThickness; }

protected:
    void DrawFill() override;
    void DrawBackground() override;
    void TakeRenderState() override;
    Area GetArea() const;
    float GetRenderLineThickness() const noexcept { return mRenderLineThickness; }

private:
    bool mLineThicknessAttribute;
    // Set while the screen is built; copied for the render thread under the lock.
    float mLineThickness = kDefaultLineThickness;
    float mAlphaAmount = kDefaultAlphaAmount;
    // Render thread only.
    float mRenderLineThickness = kDefaultLineThickness;
    float mRenderAlphaAmount = kDefaultAlphaAmount;
};

/** A sine driven into a clipper: the drive scales it, the clip keeps it within -1 .. 1. */
class DriveScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kView = 0,
        kControl = 1
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<DriveScreen> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);
    DriveScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& boundIds);

    /** The N + 1 levels of a view innerWidth wide at drive `drive` (0 .. 1). */
    static std::vector<float> Levels(float drive, float innerWidth);

    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetDrive() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    float mDrive = 0.0f;
    float mRenderDrive = 0.0f;
};

/** A sine through a wave folder of one of three fold shapes. */
class WaveFolderScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kFoldView = 0,
        kFoldControl = 1,
        kFoldType = 2
    };
    static constexpr int kTableSize = 2048;
    static constexpr int kFoldTypeCount = 3;
    /** The top of the fold range. */
    static constexpr float kFoldMax = 6.0f;

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<WaveFolderScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    WaveFolderScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& boundIds);

    /** Table `type` (clamped into the three) read at `position` with linear interpolation. */
    static float FoldTable(int type, float position) noexcept;
    /** The folded level of sine value `s` at fold `fold` (0 .. 6). */
    static float Fold(int type, float fold, float s) noexcept;
    static std::vector<float> Levels(int type, float fold, float innerWidth);

    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetFold() const;
    int GetFoldType() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    float mFold = 0.0f;
    int mFoldType = 0;
    float mRenderFold = 0.0f;
    int mRenderFoldType = 0;
};

/** A sine through one of sixteen distortion shapes, normalised to its own peak. */
class MultiDistScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kView = 0,
        kControl = 1,
        kDistoType = 2
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<MultiDistScreen> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    MultiDistScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& boundIds);

    /** The distortion of type `type` at input `u`; types past the table clamp u to -1 .. 1. */
    static float Shape(int type, float u) noexcept;
    /** The input gain of the shown drive value (0 .. 1). */
    static float DriveGain(float view) noexcept;
    /** The N + 1 levels, normalised to their peak (at least 0.001). */
    static std::vector<float> Levels(int type, float gain, float innerWidth);

    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetDriveGain() const;
    int GetDistortionType() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    float mDriveGain = 1.0f;
    int mDistortionType = 1;
    float mRenderDriveGain = 1.0f;
    int mRenderDistortionType = 1;
};

/** A sine quantised in level by the bit depth and in time by the downsampling. */
class BitCrusherScreen : public DistortionScreen
{
public:
    enum Role : int
    {
        kBitDepthView = 0,
        kBitDepthControl = 1,
        kDownSampleView = 2,
        kDownSampleControl = 3
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<BitCrusherScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    BitCrusherScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& boundIds);

    /** The steps across a view innerWidth wide at GUI scale `scale` and downsampling `d`. */
    static int StepCount(float innerWidth, float scale, float downSample) noexcept;
    static std::vector<float> Levels(float bits, float downSample, float innerWidth, float scale);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    int GetHorizontalDragParamIndex() const override { return kDownSampleControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetBits() const;
    float GetDownSample() const;

protected:
    void BuildGeometry() override;
    void TakeRenderState() override;

private:
    MappingTools::PotardMappingHolder mBitDepthMapping;
    MappingTools::PotardMappingHolder mDownSampleMapping;
    float mBits = 10.0f;
    float mDownSample = 1.0f;
    float mRenderBits = 10.0f;
    float mRenderDownSample = 1.0f;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
