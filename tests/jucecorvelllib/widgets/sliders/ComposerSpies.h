#pragma once

// Mix-ins and a view that log every composed call they take part in, for the tests of the
// composition's order and of its creator.

#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/sliders/SliderComposer.h"

#include <string>
#include <vector>

namespace KeystrandTest::ComposerSpies
{

using Corvell::JuceCorvellLib::DragStepResult;
using Corvell::JuceCorvellLib::ISliderAttribute;
using Corvell::JuceCorvellLib::SliderComposer;
using Corvell::JuceCorvellLib::SliderFeature;
using Corvell::JuceCorvellLib::XmlNode;
using Corvell::JuceCorvellLib::DeclarativeUI::ParametersAttributes;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord;
using Corvell::JuceCorvellLib::DeclarativeUI::SShared;

/** What the spies did, as "<part>:<hook>". */
inline std::vector<std::string> gLog;
/** The "<part>:<hook>" entry that throws instead of answering; empty: none. */
inline std::string gFailAt;

/** Logs the entry, then throws CException "<entry> failed" when it is the one to fail. */
inline void Record(const std::string& entry)
{
    gLog.push_back(entry);
    if (entry == gFailAt)
        throw Corvell::CException(entry + " failed", "spy", 0);
}

/** What a spy answers. */
struct Script
{
    bool consume = false;
    int writeRef = -1;
    float sensitivity = ISlider::kOwnSensitivity;
    DragStepResult step { ISlider::kNoDragValue, false };
    bool hit = true;
    juce::Point<int> anchor { SliderFeature::kNoAnchor, SliderFeature::kNoAnchor };
    bool wheel = false;
};

/** A mix-in that takes part in every composed operation, logs "<n>:<hook>" and answers its
    script. */
template <int N>
class Spy : public SliderFeature
{
public:
    Spy() { Log("construct"); }
    ~Spy() override { gLog.push_back(std::to_string(N) + ":destroy"); }

    void InitFromXML(const XmlNode&, const std::string&, SShared&, const ParametersAttributes&) { Log("read"); }
    bool OnMouseEvent(int, const juce::MouseEvent&, int& paramRef)
    {
        Log("mouse(" + std::to_string(paramRef) + ")");
        if (mScript.writeRef != -1)
            paramRef = mScript.writeRef;
        return mScript.consume;
    }
    bool OnMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails&, int&)
    {
        Log("wheel");
        return mScript.wheel;
    }
    float GetDragSensitivity(const juce::MouseEvent&, int)
    {
        Log("sensitivity");
        return mScript.sensitivity;
    }
    DragStepResult ValueAfterDragStep(float, float, int)
    {
        Log("step");
        return mScript.step;
    }
    void Paint(juce::Graphics&) { Log("paint"); }
    bool HitTest(int, int)
    {
        Log("hit");
        return mScript.hit;
    }
    juce::Point<int> GetTooltipAnchor() const override { return mScript.anchor; }
    void OnParamValueChanged(std::int32_t id) { Log("changed(" + std::to_string(id) + ")"); }
    void UpdateParamList(std::vector<ParamInfoRecord>& list)
    {
        Log("list");
        ParamInfoRecord record;
        record.mParamId = 7;
        list.push_back(record);
    }

    Script mScript;

private:
    static void Log(const std::string& text) { Record(std::to_string(N) + ":" + text); }
};

/** A mix-in with no say in anything: the defaults of SliderFeature. */
class Quiet : public SliderFeature
{
};

/** A view that logs "view:<hook>" and has a gate, a reader and a hit test of its own. */
class SpyView : public ISlider
{
public:
    static constexpr std::string_view kViewName = "spyview";

    SpyView(const std::string& title, const ISliderAttribute& attributes,
            Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::int32_t>& paramIds)
        : ISlider(title, attributes, generator, paramIds)
    {
        Record("view:construct");
    }
    ~SpyView() override { gLog.push_back("view:destroy"); }

    void InitFromXML(const XmlNode&, SShared&) override { Record("view:read"); }
    bool OnMouseEvent(int, const juce::MouseEvent&, int& paramRef) override
    {
        gLog.push_back("view:mouse(" + std::to_string(paramRef) + ")");
        return false;
    }
    bool LetFeaturesHandleMouse() override { return mGate; }
    void PaintComponent(juce::Graphics&) override { gLog.push_back("view:paint"); }
    bool hitTest(int, int) override
    {
        gLog.push_back("view:hit");
        return mHit;
    }
    void UpdateViewFromModel(std::int32_t id) override
    {
        Record("view:update(" + std::to_string(id) + ")");
        ISlider::UpdateViewFromModel(id);
    }

    bool mGate = true;
    bool mHit = true;
};

struct SpyTag
{
    static inline const std::string kType = "spy";
};

using Spied = SliderComposer<SpyView, SpyTag, Spy<1>, Quiet, Spy<2>, Spy<3>>;

} // namespace KeystrandTest::ComposerSpies
