#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IEditStateController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "wrapperlib/src/Params/GuiParamController.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{
class IMidiAssignmentManager;
}

namespace Corvell::WrapperLib
{

class ParameterDescriptor;
class ParamInterface;

/** What a bound view shows of the MIDI learn and mapping state of its parameter. */
struct MidiLearnState
{
    /** MIDI learn mode is on and the parameter can be learnt. */
    bool mLearnActive = false;
    /** The parameter is the one selected for learning (and can be learnt). */
    bool mLearnTarget = false;
    /** The controller assigned to the parameter, from the last assignment record; -1 none. */
    std::int32_t mCc = -1;
    std::int32_t mChannel = -1;
    /** The mapping assign mode is on. */
    bool mMappingModeA = false;
    /** The parameter is the mapping assign target. */
    bool mMappingTarget = false;

    bool operator==(const MidiLearnState&) const = default;
};

/** One plug-in parameter as one editor view sees it, over the controller's parameter manager.

    Edits go through the manager's edit path with the controller's own change source, so the
    view never hears back what it set itself; changes made by any other road (host, presets,
    actions) reach the view's UpdateViewFromModel on the message thread, and information
    changes that carry a float reach OnValueNotification. A drag is BeginGesture, SetValue
    calls, EndGesture: the host sees one gesture; gestures opened inside it are counted, not
    sent. On a view with a macro controller, MIDI learn selects the macro's parameter.
    @code
    auto controller = builder.CreateParameterController(id, &knob, &knob);
    controller->BeginGesture();
    controller->SetValue(0.4f, true);
    controller->EndGesture();
    @endcode
    Message thread only. An id the manager does not know reads as the descriptor's default
    and ignores edits. */
class JucedGuiParamController : public JuceCorvellLib::DeclarativeUI::IParameterController,
                                public JuceCorvellLib::DeclarativeUI::IDataParameterController,
                                public JuceCorvellLib::DeclarativeUI::IEditStateController,
                                public GuiParamController
{
public:
    /** `descriptor` must outlive the controller (the controller's tables do); `component` is
        repainted when the learn state changes and may be null, as may `view` and `midi`. */
    JucedGuiParamController(IParamManager& paramManager, uint32_t paramId,
                            JuceCorvellLib::DeclarativeUI::SmartComponent* component,
                            JuceCorvellLib::DeclarativeUI::IViewControlled* view, const ParameterDescriptor& descriptor,
                            JuceCorvellLib::IMidiAssignmentManager* midi);
    ~JucedGuiParamController() override;

    // IParameterController
    float GetValue() const override;
    std::int32_t GetNbDiscreteValues() const override;
    std::int32_t GetDiscreteIndex() const override;
    float GetDefaultValue() const override;
    const std::string& GetName() const override;
    void SetValue(float value, bool notify) override;
    const std::string& GetTitle() const override;
    /** The descriptor's "midiprefixname". */
    const std::string& GetMidiPrefixName() const override;
    std::string GetValueText() const override;
    /** The descriptor's "unit". */
    const std::string& GetUnit() const override;
    const std::string& GetDescription() const override;
    const std::vector<std::string>& GetItemList() const override;
    bool IsMidiAssignable() const override;
    bool IsHostVisible() const override;
    /** The descriptor's "map_assignable" role. */
    bool IsSecondaryAssignable() const override;
    /** The descriptor's "mappable" role. */
    bool IsMappable() const override;
    /** The descriptor's "param-transfer-target" flag. */
    bool IsThirdAssignable() const override;
    void BeginGesture() override;
    void EndGesture() override;
    bool SelectForMidiAssignment(bool unselect, bool allowLearnSwitch) override;
    /** The descriptor's "resetable". */
    bool CanReset() const override;
    /** While the controller loads a preset or a state, or a processor slot is busy. */
    bool IsLoadingPreset() const override;
    /** In learn or map-assign mode, a press on the view picks the parameter as
        SelectForMidiAssignment does (the right button deselects); otherwise nothing. */
    void NotifyMouseDown(bool rightButton, bool allowLearnSwitch) override;
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override;
    std::int32_t GetParamId() const noexcept override;
    /** The descriptor's mapping. */
    const MappingTools::PotardMappingHolder& GetMapping() const override;
    /** The size of the descriptor's default block ("datasize", or the initial text's length);
        0 for a float parameter. */
    std::int32_t GetMaxTextLength() const override;

    // IDataParameterController
    /** The parameter's current value is a block; the descriptor's default tells for an id the
        manager does not know. */
    bool IsDataParameter() const override;
    std::string GetValueData() const override;
    std::vector<std::uint8_t> GetValueBytes() const override;
    /** The descriptor's "is_audio_sample_path" flag. */
    bool IsAudioSamplePath() const override;
    /** False for a parameter kept only in the preferences (not-set-modified, neither in the
        state nor in presets). */
    bool IsStoredInPresets() const override;
    bool IsVariableSize() const override;
    /** The ring the value's stream handle names, through the controller that owns the bridge. */
    FeedbackStream* GetFeedbackStream() const override;

    // IEditStateController
    /** A gesture of this controller, or the host gesture the product's controller has open
        on the parameter (another view's), is open. */
    bool IsBeingEdited() const override;

    // GuiParamController
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;
    void OnParamValueChanged(const ParamValue& value, uint32_t changeSource) override;
    void OnParamInfoChanged(const ParamValue& value, uint32_t changeSource) override;

    /** Points the controller at another parameter and descriptor (kNoParamId: none). */
    void Rebind(uint32_t paramId, JuceCorvellLib::DeclarativeUI::IViewControlled* view,
                const ParameterDescriptor& descriptor);

    const MidiLearnState& GetMidiLearnState() const noexcept { return mLearn; }
    const ParameterDescriptor& GetDescriptor() const noexcept { return *mDescriptor; }

private:
    /** The parameter object, or null for an id the manager does not know. */
    const ParamInterface* FindParam() const;
    void ListenToLearnParams();
    /** Re-reads the learn and mapping state from the manager and the parameters; when the
        learn switch is what changed, `learnSwitch` is its new value. */
    void RefreshLearnState(const ParamValue* learnSwitch = nullptr);
    /** Takes a change of one of the learn or mapping parameters; false when `id` is none of them. */
    bool TakeLearnParamChange(uint32_t id, const ParamValue& value);
    /** The id a learn or mapping target parameter holds; -1 none. */
    static std::int32_t TargetOf(const ParamValue& value) noexcept;
    /** The current value of a listened parameter; none when it is not listened to. */
    const ParamValue* ListenedValue(uint32_t id) const;
    /** Reads an assignment record; one for every parameter or for this one sets the shown
        controller. */
    void ReadAssignmentRecord(const ParamValue& value);
    /** Copies the learn flags into the binding's record of the parameter and repaints. */
    void PublishLearnState();
    /** Ends a gesture still open, however deeply nested (the host must see its end). */
    void CloseOpenGesture();

    JuceCorvellLib::DeclarativeUI::SmartComponent* mComponent;
    const ParameterDescriptor* mDescriptor;
    JuceCorvellLib::IMidiAssignmentManager* mMidi;
    uint32_t mLearnParamId = 0xFFFFFFFFu;
    uint32_t mAssignmentParamId = 0xFFFFFFFFu;
    uint32_t mLearnTargetParamId = 0xFFFFFFFFu;
    uint32_t mMapAssignModeParamId = 0xFFFFFFFFu;
    uint32_t mMapAssignTargetParamId = 0xFFFFFFFFu;
    MidiLearnState mLearn;
    /** Open gestures, nested ones counted; only the outermost reaches the manager. */
    int mGestureDepth = 0;
    uint32_t mGestureParamId = 0xFFFFFFFFu;
};

} // namespace Corvell::WrapperLib
