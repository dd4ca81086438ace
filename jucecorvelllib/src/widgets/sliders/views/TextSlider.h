#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider that shows its value as text in its own text drawable, dragged vertically like
    any slider; with keyboard entry a press arms it and typed figures open an editor whose
    number is written back on return.
    @code
    <textslider param="Cutoff" precision-displayed="1" display-unit="1" unit="Hz"
                text-for-value="0;Off" kbd-editable="1"/>
    @endcode
    Entry runs idle -> armed (press) -> editing (the first accepted key shows the editor) ->
    idle (return with a value, escape, focus lost, an unaccepted key, a press elsewhere). For a
    list of numeric names the typed number picks the first name at or past it in the list's
    order. Colours of transparent white (0x00FFFFFF) mean "not set". Message thread only. */
class TextSlider : public ISlider, public juce::TextEditor::Listener
{
public:
    static constexpr std::string_view kViewName = "textslider";
    static constexpr std::uint32_t kNoColour = 0x00FFFFFF;
    /** The characters a typed number may hold. */
    static constexpr const char* kNumberCharacters = "-0.123456789";
    static constexpr int kMaxTypedLength = 6;

    /** Order of a list's numeric names. */
    enum ListOrder : std::uint8_t
    {
        kNoOrder = 0,
        kIncreasing = 1,
        kDecreasing = 2
    };

    TextSlider(const std::string& title, const ISliderAttribute& attributes,
               DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~TextSlider() override;

    // --- JUCE component ---
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void mouseMagnify(const juce::MouseEvent& event, float scaleFactor) override;
    void enablementChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;

    // --- ISlider ---
    void SetShownParam(std::size_t index) override;
    void PaintValueSpan(juce::Graphics& g, float start, float length, juce::Colour colour, juce::Colour overlayColour,
                        bool mirrored) override;
    void PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour overlayColour,
                          std::int32_t paramId) override;
    void PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                         juce::Colour overlayColour, std::int32_t paramId) override;
    /** Reads the text attributes; bad values throw CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** Arms keyboard entry on a press; never consumes the event. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef) override;
    /** Not while the press began on the text. */
    bool LetFeaturesHandleMouse() override;

    // --- IViewControlled ---
    /** Writes the value text of the shown parameter. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- juce::TextEditor::Listener ---
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    /** The table "textslider": the slider's rows and the text rows. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Shows or hides the editor; hiding ends keyboard entry. */
    void ShowEditor(bool shown);
    /** Writes the number `typed` to the main parameter; false when nothing was written. */
    bool ApplyTypedNumber(const std::string& typed);
    /** The editor, once the children were loaded; null before. */
    juce::TextEditor* GetTextEditor() const noexcept { return mTextEditor.get(); }
    /** The span's rectangle for `length` from the centre, `thicknessFactor` of the height. */
    juce::Rectangle<float> GetSpanRect(float length, float thicknessFactor) const;
    /** Whether the view listens to the presses outside it. */
    bool IsListeningOutside() const noexcept { return mListeningOutside; }

    bool mDisplayTooltip = false;
    bool mDisplayMapping = true;
    bool mDisplayUnit = false;
    std::string mUnit;
    bool mDisplayParamText = false;
    bool mAdaptPrecision = false;
    std::vector<DeclarativeUI::ParamInfoRecord> mParamEntries;
    std::uint32_t mPrecisionDisplayed = 3;
    std::unique_ptr<juce::TextEditor> mTextEditor;
    bool mEditorShown = false;
    bool mKeyboardArmed = false;
    bool mKbdEditable = true;
    bool mListValuesNumeric = false;
    std::uint8_t mListValuesOrder = kNoOrder;
    std::map<float, std::string> mTextForValue;
    float mSpanHeight = 0.2f;
    bool mRoundedSpan = false;
    bool mBipolarSpanEqualThickness = false;
    bool mValueMarker = false;
    bool mFuzzyMarkerSpan = false;
    juce::Colour mTextColourHover { kNoColour };
    juce::Colour mTextColour { kNoColour };
    bool mDisplayArrows = false;
    juce::Colour mArrowsColour { 0u };
    juce::Colour mArrowsHoverColour { 0u };
    juce::Font mArrowsFont;
    std::string mArrowIcon;
    float mArrowsSize = -1.0f;
    bool mPressOnText = false;
    std::string mTextPrefix;

private:
    /** Hides the editor on a press anywhere but the view and the editor. */
    class OutsidePressListener : public juce::MouseListener
    {
    public:
        explicit OutsidePressListener(TextSlider& owner) : mOwner(owner) {}
        void mouseDown(const juce::MouseEvent& event) override;

    private:
        TextSlider& mOwner;
    };

    void AnalyseListValues();
    void ShowHoverColour(bool hovered);
    void LayOutArrows();
    float GetArrowSize() const;
    void StartListeningOutside();
    void StopListeningOutside();
    bool IsOwnEvent(const juce::MouseEvent& event) const noexcept { return event.eventComponent == this; }

    OutsidePressListener mOutsidePressListener { *this };
    bool mListeningOutside = false;
};

} // namespace Corvell::JuceCorvellLib
