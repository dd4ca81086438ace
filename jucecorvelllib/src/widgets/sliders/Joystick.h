#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** A two-axis control ("joystick"): one drag moves X with the horizontal movement and Y with
    the vertical one. It shows the frame of an n × n picture grid (an image strip of n² frames)
    whose cell holds the current X and Y; with "rotate" the grid is a square turned by 45
    degrees, and movement and frame choice turn with it.
    @code
    <joystick image="images/pad_16.qstr" multi-param="Macro${PARAM_IDX}" param-idx-min="1" param-idx-max="2"/>
    @endcode
    The first two bound parameters are X and Y; creation refuses fewer. Every press opens a
    gesture on both, every release closes both. Message thread only.
*/
class Joystick : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr float kDefaultSensitivity = 250.0f;
    static constexpr float kFineSensitivity = 4000.0f;
    /** The turn of the rotated grid, as the stored pictures were made with it (not quite π/4). */
    static constexpr double kRotation = 0.785379;

    struct Settings
    {
        std::string mImagePath;
        std::int32_t mImageNb = 0;
        MappingTools::PotardMappingHolder mMappingX;
        MappingTools::PotardMappingHolder mMappingY;
        std::int32_t mPrecision = -1;
        bool mMappingGiven = false;
        bool mRotate = false;
    };

    /** Reads the joystick attributes of `element`, then of `style`; throws CException. */
    static Settings ReadSettings(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared);
    /** The creator of "joystick". `midi` may be null. */
    static std::unique_ptr<Joystick> Create(const XmlNode& element, const std::string& title, MidiConfigManager* midi,
                                            DeclarativeUI::SShared& shared);

    /** Throws CException unless `paramIds` names two parameters, X and Y. */
    Joystick(const std::string& title, const Settings& settings,
             DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~Joystick() override;

    /** Turns an offset or a position into the grid's frame (in place): y flipped, and turned
        by the rotation when the grid is rotated. */
    virtual void TransformPosition(float* x, float* y) const;
    /** The 1-based frame of the current values. */
    std::int32_t ComputeImageIndex() const;
    /** 0: X mapped with its precision; 1: Y; otherwise 0 formatted as X. */
    std::string GetValueText(std::int32_t index) const;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    // --- SmartComponent ---
    void PaintComponent(juce::Graphics& g) override;
    void FitSizeToImage(const std::string& name) override;
    /** The SmartComponent rows and "image-nb" (integer, at least 0) and "rotate" (Boolean). */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    std::int32_t GetImageNb() const noexcept { return mImageNb; }
    void SetImageNb(std::int32_t count);
    bool IsRotated() const noexcept { return mRotate; }
    void SetRotate(bool rotate);
    std::int32_t GetImageIndex() const noexcept { return mImageIndex; }
    const MappingTools::PotardMappingHolder& GetMappingX() const noexcept { return mMappingX; }
    const MappingTools::PotardMappingHolder& GetMappingY() const noexcept { return mMappingY; }

private:
    DeclarativeUI::IParameterController& ControllerX() const;
    DeclarativeUI::IParameterController& ControllerY() const;
    bool IsInLearnMode();

    std::int32_t mImageNb = 0;
    float mGuiOldValueNormalizedX = 0.5f;
    float mGuiOldValueNormalizedY = 0.5f;
    std::int32_t mImageIndex = 1;
    std::vector<std::int32_t> mParamIds;
    MappingTools::PotardMappingHolder mMappingX;
    MappingTools::PotardMappingHolder mMappingY;
    bool mRotate = false;
    /** Both gestures were opened by the press and wait for the release. */
    bool mGestureOpen = false;
};

} // namespace Corvell::JuceCorvellLib
