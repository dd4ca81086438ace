#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <memory>
#include <mutex>
#include <string>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** A knob drawn with OpenGL (XML tag "opengl_knob"): a track ring over the whole range, a
    value ring, a disc in "disc_color" and a pointer at the value. A bipolar knob ("bipolar"
    non-zero) draws its value ring from the top, the middle of the range. It is an older
    Slider (its settings, input and binding) whose drawing is its own.
    @code
    <opengl_knob param="Cutoff" disc_color="#FF3080FF" bipolar="0"/>
    @endcode
    The range runs clockwise from kStartAngle to kEndAngle, angles in radians with y growing
    downwards (0 points right, 1.5 pi up). The GUI thread publishes what the render thread
    draws under a small lock; the render hook reads only that copy.
*/
class OpenGLSlider : public Slider
{
public:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kStartAngle = 0.75f * kPi;
    static constexpr float kEndAngle = 2.25f * kPi;
    static constexpr float kCentreAngle = 1.5f * kPi;
    /** Segments of the track ring, the value ring and the pointer. */
    static constexpr int kTrackSegments = 40;
    static constexpr int kValueSegments = 15;
    static constexpr int kPointerSegments = 2;
    /** The disc colour when "disc_color" is absent. */
    static constexpr std::uint32_t kDefaultDiscColour = 0xFF808080;

    struct Arc
    {
        float start = 0.0f;
        float end = 0.0f;
    };

    /** What one frame draws. */
    struct RenderValues
    {
        float value = 0.0f;
        bool bipolar = false;
        juce::Colour disc {kDefaultDiscColour};
        int width = 0;
        int height = 0;
    };

    OpenGLSlider(const std::string& title, const Settings& settings,
                 DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    /** A knob with the default settings, bound to the first of `paramIds`. */
    OpenGLSlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds);

    /** Reads the parameter attributes ("param"), the Slider attributes, "disc_color" and
        "bipolar", then binds the parameters; a malformed value throws with the title in front.
        No image is registered. `midiManager` may be null. */
    static std::unique_ptr<OpenGLSlider> Create(const XmlNode* element, const std::string& title,
                                                DeclarativeUI::SShared& shared, MidiConfigManager* midiManager);

    /** The angle of a value (clamped to 0..1). */
    static float ValueToAngle(float value) noexcept;
    /** The value ring: from the start (unipolar) or from the middle (bipolar) to the value,
        always with start <= end. */
    static Arc ValueArc(float value, bool bipolar) noexcept;

    bool IsBipolar() const noexcept { return mBipolar; }
    void SetBipolar(bool bipolar);
    juce::Colour GetDiscColour() const noexcept { return mDiscColour; }
    void SetDiscColour(juce::Colour colour);

    /** The copy the render hook draws. Any thread. */
    RenderValues GetRenderValues() const;

    /** The component's rows and "disc_color" (colour) and "bipolar" (Boolean). */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    void RenderOpenGL() override;
    void resized() override;
    /** The knob itself is drawn by OpenGL: the software pass draws only the component's own
        drawables. */
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    void Publish();

    bool mBipolar = false;
    juce::Colour mDiscColour {kDefaultDiscColour};
    mutable std::mutex mRenderLock;
    RenderValues mRenderValues;
};

} // namespace Corvell::JuceCorvellLib
