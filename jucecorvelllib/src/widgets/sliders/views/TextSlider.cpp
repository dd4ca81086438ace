/*
 * Shows a parameter as text over an optional bar and lets the user type a new value. Model changes
 * enter through UpdateViewFromModel, which picks the wording and stores it as the component's
 * text. Typing passes through stages: a press arms the slider, the first accepted key goes to a
 * hidden text editor, the resulting text change shows that editor, and Return applies the number.
 * ShowEditor(false) is the common way out of all these stages and also ends the listening for
 * presses elsewhere. UpdateAfterChildrenLoading must have run before typing can work, because it
 * creates the editor.
 */
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/views/TextSlider";
// U+EA4A of the product's icon font.
constexpr const char* kDefaultArrowIcon = "\xEE\xA9\x8A";
constexpr const char* kDefaultArrowsFont = "Corvell.ttf";

// Formats with a fixed number of decimals, so 0.5 at precision 3 gives "0.500". Capping the
// precision at 30 bounds the length: the largest double has 309 digits before the point, and with
// sign, point and 30 decimals that is 341 characters, which fits the buffer.
std::string FixedText(double value, std::uint32_t precision)
{
    char text[400];
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(std::min<std::uint32_t>(precision, 30)), value);
    return text;
}

// Checks the characters, not the grammar, so a text made of allowed characters in a senseless
// order passes. An empty text does not count as a number.
bool IsNumberText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of(TextSlider::kNumberCharacters) == std::string::npos;
}

/** The number a numeric list name stands for; 0 for a name strtod cannot read. */
double NameNumber(const std::string& name)
{
    return std::strtod(name.c_str(), nullptr);
}
} // namespace

TextSlider::TextSlider(const std::string& title, const ISliderAttribute& attributes,
                       DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

TextSlider::~TextSlider()
{
    // Its slots reach the text editor below; none may run once it starts going.
    EndSlotLifetime();
    // The desktop holds a plain pointer to a listener that is a member of this object, so it must
    // be taken off before the members go.
    StopListeningOutside();
    if (mTextEditor != nullptr)
        mTextEditor->removeListener(this);
}

//==============================================================================
// Reading

void TextSlider::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SliderViewAttributes read(node, shared, getName().toStdString());
    const XmlNode* style = read.GetStyle();
    read.Flag("display-mapping", mDisplayMapping);
    if (mDisplayMapping)
    {
        read.Flag("display-unit", mDisplayUnit);
        // The replacement unit is read only when the node or its style mentions "display-unit"
        // itself, whatever that flag's value is.
        if (FindAttributeNode("display-unit", &node, style) != nullptr)
            read.Text("unit", mUnit);
        read.Flag("adapt-precision", mAdaptPrecision);
    }
    read.Flag("display-param-text", mDisplayParamText);
    mDisplayTooltip = false;
    read.Flag("display-tooltip", mDisplayTooltip);
    int precision = 3;
    read.Integer("precision-displayed", precision);
    // A negative count of digits would wrap; none is the least there is.
    mPrecisionDisplayed = static_cast<std::uint32_t>(std::max(precision, 0));

    // Walks all attributes instead of looking one up, because "text-for-value" may occur several
    // times in one node. The text is split at the first semicolon, so "0.5;A;B" maps 0.5 to "A;B".
    // The part before it is an arithmetic expression, and a repeated key replaces the earlier
    // text.
    const auto readTextForValue = [&](const XmlNode* from) {
        for (const XmlAttribute* attribute = from->first_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
        {
            if (std::string_view(attribute->name(), attribute->name_size()) != "text-for-value")
                continue;
            const std::string value(attribute->value(), attribute->value_size());
            const std::size_t separator = value.find(';');
            if (separator == std::string::npos)
                throw CException("text-for-value attribute malformed in " + getName().toStdString()
                                     + ". Should be 'value_in_float;text'.",
                                 kSource, __LINE__);
            const double key =
                ArithmeticExpression::EvaluateOrThrow(value.substr(0, separator), shared.mNumericConstants);
            // The texts are kept ordered by their value: a key that is no number (0/0) would
            // stand for every value and replace the other texts.
            if (std::isnan(key))
                throw CException("text-for-value attribute malformed in " + getName().toStdString()
                                     + ". Should be 'value_in_float;text'.",
                                 kSource, __LINE__);
            mTextForValue[static_cast<float>(key)] = value.substr(separator + 1);
        }
    };
    readTextForValue(&node);
    // The style's texts are used only when the node has none of its own; the two sets are not
    // merged.
    if (style != nullptr && FindAttributeNode("text-for-value", &node, nullptr) == nullptr)
        readTextForValue(style);

    read.Number("span-height", mSpanHeight);
    mRoundedSpan = false;
    read.Flag("rounded-span", mRoundedSpan);
    mBipolarSpanEqualThickness = false;
    read.Flag("bipolar-span-equal-thickness", mBipolarSpanEqualThickness);
    mValueMarker = false;
    read.Flag("value-marker", mValueMarker);
    read.Flag("fuzzy-marker-span", mFuzzyMarkerSpan);
    read.Colour("text-color-hover", mTextColourHover);
    read.Flag("kbd-editable", mKbdEditable);
    bool arrows = false;
    read.Flag("display-arrows", arrows);
    if (arrows)
    {
        mDisplayArrows = true;
        read.RequiredText("arrows-color");
        read.Colour("arrows-color", mArrowsColour);
        mArrowsHoverColour = juce::Colour(kNoColour);
        read.Colour("arrows-hover-color", mArrowsHoverColour);
        // PaintComponent picks the arrow colour by the hover state, so the slider has to repaint
        // when the mouse comes and goes; without a hover colour that is not needed.
        if (mArrowsHoverColour.getARGB() != kNoColour)
            setRepaintsOnMouseActivity(true);
        mArrowIcon = kDefaultArrowIcon;
        read.Text("arrow-icon", mArrowIcon);
        // A negative size stands for "as high as the slider", see GetArrowSize.
        mArrowsSize = -1.0f;
        read.Number("arrows-size", mArrowsSize);
        // The text's width and the arrows' box are laid out from it.
        if (std::isnan(mArrowsSize))
            throw CException(getName().toStdString() + ": attribute arrows-size is not a number", kSource, __LINE__);
        std::string fontName = kDefaultArrowsFont;
        read.Text("arrows-font", fontName);
        try
        {
            mArrowsFont = AFont::GetInstance()->GetFont(fontName);
        }
        catch (const std::exception& failure)
        {
            // The arrows then draw in the default font rather than refusing the panel.
            CLog::Log("gui", kLogError, "TextSlider ", getName().toStdString(), ": ", failure.what());
        }
        // Gives a first width for the text; it is worked out again in UpdateAfterChildrenLoading,
        // once the text's box has its final place.
        LayOutArrows();
    }
    read.Text("text-prefix", mTextPrefix);
}

const AttributesTable& TextSlider::GetAttributesTable() const
{
    // Built on the first call and shared by all sliders of this class, starting from a copy of the
    // general slider rows.
    static const AttributesTable table = [this] {
        AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&TextSlider::mDisplayMapping>("display-mapping", true);
        t.AddField<&TextSlider::mDisplayUnit>("display-unit", false);
        t.AddField<&TextSlider::mUnit>("unit", std::string());
        t.AddField<&TextSlider::mPrecisionDisplayed>("precision-displayed", 3u);
        t.AddField<&TextSlider::mAdaptPrecision>("adapt-precision", false);
        t.AddField<&TextSlider::mSpanHeight>("span-height", 0.2f);
        t.AddField<&TextSlider::mRoundedSpan>("rounded-span", false);
        t.AddField<&TextSlider::mValueMarker>("value-marker", false);
        t.AddField<&TextSlider::mTextColourHover>("text-color-hover", mTextColourHover);
        return t;
    }();
    return table;
}

//==============================================================================
// Children loaded and layout

float TextSlider::GetArrowSize() const
{
    return mArrowsSize < 0.0f ? static_cast<float>(getHeight()) : mArrowsSize * GetGuiScale();
}

// Takes half the arrow size off the right end of the text. For a slider 100 wide and 20 high with
// the text at x 4 and the default size, the width is 100 - 10 - 4 = 86. An oversized arrow leaves
// width 0, not a negative one.
void TextSlider::LayOutArrows()
{
    const float textX = GetTextPart().GetBounds().getX();
    const float width = static_cast<float>(getWidth()) - std::trunc(GetArrowSize() * 0.5f) - textX;
    SetTextWidth(std::max(width, 0.0f));
}

void TextSlider::UpdateAfterChildrenLoading()
{
    RegisterSlot<void(int)>("DisplayMapping", std::function<void(int)>([this](int mapping) {
                                mDisplayMapping = mapping > 0;
                                if (!GetBoundParameters().empty())
                                    UpdateViewFromModel(GetShownParamId());
                            }));
    RegisterSlot<void(const std::string&)>("SetArrowsColor",
                                           std::function<void(const std::string&)>([this](const std::string& text) {
                                               mArrowsColour = SlotColourOrNone(text);
                                               repaint();
                                           }));
    SetDragCursor(*this, IsEffectivelyEnabled());
    // Scales of marks and images read this height; a 0 here reads as scale 1.
    mReferenceHeight = getHeight();

    // The editor is made once and added without being shown; a second run only refreshes its
    // settings and does not add the listener again.
    if (mTextEditor == nullptr)
    {
        mTextEditor = std::make_unique<juce::TextEditor>();
        mTextEditor->addListener(this);
        addChildComponent(*mTextEditor);
    }
    mTextEditor->setInputRestrictions(kMaxTypedLength, kNumberCharacters);
    const juce::Colour text = GetTextPart().GetColour();
    const juce::Colour background = GetBackground().GetColour();
    const juce::Colour none(kNoColour);
    mTextEditor->setColour(juce::TextEditor::backgroundColourId, none);
    mTextEditor->setColour(juce::TextEditor::textColourId, text);
    mTextEditor->setColour(juce::TextEditor::highlightColourId, text);
    mTextEditor->setColour(juce::CaretComponent::caretColourId, text);
    mTextEditor->setColour(juce::TextEditor::outlineColourId, text);
    mTextEditor->setColour(juce::TextEditor::focusedOutlineColourId, text);
    mTextEditor->setColour(juce::TextEditor::highlightedTextColourId, background);
    mTextEditor->setColour(juce::TextEditor::shadowColourId, none);
    mTextEditor->setJustification(juce::Justification(GetTextPart().GetJustification()));
    mTextEditor->setFont(GetTextPart().GetFont());
    // Starts from the idle state: text visible, editor hidden, keyboard not armed.
    ShowEditor(false);

    AnalyseListValues();
    // Kept so that ShowHoverColour can bring the normal colour back. A text colour set later must
    // be stored here as well, or the next mouse exit undoes it.
    mTextColour = GetTextPart().GetColour();
    if (mValueMarker)
    {
        TextDrawable& drawable = GetTextPart();
        // With a value marker the text keeps to the upper half, since PaintValueMarker writes into
        // the lower one. A height of 20 gives a box of 10.5.
        drawable.SetBounds(drawable.GetBounds().withHeight(std::max((static_cast<float>(getHeight()) + 1.0f) * 0.5f, 0.0f)));
    }
    if (mDisplayArrows)
        LayOutArrows();
    // The builder reads the component's own text after the slider was made, which leaves
    // the value text empty until the next change.
    if (!GetBoundParameters().empty() && GetText().empty())
        UpdateViewFromModel(GetShownParamId());
}

//==============================================================================
// Value text

void TextSlider::UpdateViewFromModel(std::int32_t paramId)
{
    // Read before the base class call, so that the comparison below is against the value from
    // before this update.
    const float remembered = mLastShownValue;
    ISlider::UpdateViewFromModel(paramId);
    if (GetBoundParameters().empty() || paramId != GetShownParamId())
        return;
    const DeclarativeUI::IParameterController& controller = GetParameterController(paramId);
    const float raw = controller.GetValue();
    // Texts for values are looked up with the reversed value: on a reversed slider a raw 0.25
    // finds the text set for 0.75.
    const float v = mReverse ? 1.0f - raw : raw;
    // Spares the work when nothing moved, but an empty text is filled even then. NaN is unequal to
    // itself and so does not stop here.
    if (v == remembered && !GetText().empty())
        return;
    // This mode shows the parameter's info text as it stands, without prefix or unit. If no entry
    // has the id, the old text stays.
    if (mDisplayTooltip)
    {
        mParamEntries.clear();
        GetParamInfo(mParamEntries);
        for (const DeclarativeUI::ParamInfoRecord& entry : mParamEntries)
            if (entry.mParamId == paramId)
            {
                SetText(entry.mText);
                break;
            }
        repaint();
        return;
    }
    std::string text;
    if (mDisplayMapping)
    {
        // A value that is no number matches no fixed text (a search would answer the first).
        const auto fixed = std::isnan(v) ? mTextForValue.end() : mTextForValue.find(v);
        const std::vector<std::string>& names = controller.GetItemList();
        bool withUnit = mDisplayUnit;
        if (fixed != mTextForValue.end())
        {
            text = fixed->second;
            withUnit = false;
        }
        else if (mDisplayParamText)
        {
            text = GetParamValueText(paramId);
            withUnit = false;
        }
        else if (!names.empty())
            text = names[static_cast<std::size_t>(controller.GetDiscreteIndex())];
        else
            text = FixedText(static_cast<double>(GetDisplayValue(paramId)), mPrecisionDisplayed);
        // The attribute's unit replaces the parameter's own.
        const std::string& unit = mUnit.empty() ? controller.GetUnit() : mUnit;
        if (withUnit && !unit.empty())
            text += " " + unit;
    }
    else
        text = FixedText(static_cast<double>(v), mPrecisionDisplayed);
    SetText(mTextPrefix + text);
    repaint();
}

// The findings of AnalyseListValues belong to the shown parameter, so they have to be worked out
// again whenever another one is shown.
void TextSlider::SetShownParam(std::size_t index)
{
    mShownParamIdx = index;
    if (GetBoundParameters().empty())
        return;
    UpdateViewFromModel(GetShownParamId());
    AnalyseListValues();
    UpdateViewFromModel(GetShownParamId());
}

// Finds out whether the item names are numbers and in which order they run, for ApplyTypedNumber.
// "1", "2", "4" is increasing and "8", "4", "2" decreasing; "1", "3", "2" or a repeated number is
// numeric without order. One name that is not a number ends the search with both results at their
// reset values. A single numeric name counts as increasing.
void TextSlider::AnalyseListValues()
{
    mListValuesNumeric = false;
    mListValuesOrder = kNoOrder;
    if (GetBoundParameters().empty())
        return;
    const std::vector<std::string>& names = GetParameterController(GetShownParamId()).GetItemList();
    if (names.empty())
        return;
    bool increasing = true;
    bool decreasing = true;
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        if (!IsNumberText(names[k]))
            return;
        if (k > 0)
        {
            const double previous = NameNumber(names[k - 1]);
            const double current = NameNumber(names[k]);
            increasing = increasing && current > previous;
            decreasing = decreasing && current < previous;
        }
    }
    mListValuesNumeric = true;
    mListValuesOrder = increasing ? kIncreasing : (decreasing ? kDecreasing : kNoOrder);
}

//==============================================================================
// Keyboard entry

bool TextSlider::OnMouseEvent(int kind, const juce::MouseEvent&, int&)
{
    if (kind != kMousePress || !mKbdEditable || mTextEditor == nullptr)
        return false;
    // A further press while armed and focused changes nothing, so the selection is not made anew.
    if (mKeyboardArmed && hasKeyboardFocus(true))
        return false;
    mTextEditor->selectAll();
    // Must come before the grab: JUCE gives the focus only to a component that wants it, and
    // ShowEditor(true) has switched that off during an earlier entry.
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
    mKeyboardArmed = true;
    repaint();
    return false;
}

// mouseDown stores where the press fell; a press on the text itself is kept from the features.
bool TextSlider::LetFeaturesHandleMouse()
{
    return !mPressOnText;
}

// Receives keys while the slider has the focus and the editor is still hidden, and passes number
// characters, Escape and Return on to it. Any other key disarms the slider and is reported as
// unused, so it can travel on to the parent components. Once the editor is shown it handles its
// own keys.
bool TextSlider::keyPressed(const juce::KeyPress& key)
{
    if (!mKeyboardArmed || !mKbdEditable || mEditorShown || mTextEditor == nullptr)
        return false;
    const juce::juce_wchar character = key.getTextCharacter();
    const bool accepted = character != 0 && juce::String(kNumberCharacters).containsChar(character);
    // Modifiers matter only for Escape and Return; an accepted character passes with any modifier,
    // since some keyboard layouts need one to type it.
    const bool plain = key.getModifiers().isAnyModifierKeyDown() == false;
    const bool escapeOrReturn = plain
        && (key.getKeyCode() == juce::KeyPress::escapeKey || key.getKeyCode() == juce::KeyPress::returnKey);
    if (!accepted && !escapeOrReturn)
    {
        ShowEditor(false);
        return false;
    }
    return mTextEditor->keyPressed(key);
}

// The first change after arming brings up the editor, placed over the text. Later changes stop at
// the test, so the layout is done once for each entry.
void TextSlider::textEditorTextChanged(juce::TextEditor& editor)
{
    if (!mKeyboardArmed || mEditorShown)
        return;
    editor.setBounds(GetTextPart().GetBounds().getSmallestIntegerContainer());
    const juce::Font font = GetTextPart().GetFont();
    // Limits the font to the box height plus 2: a box 14 high with a font of 20 gives 16.
    editor.applyFontToAllText(font.withHeight(std::min(static_cast<float>(editor.getHeight()) + 2.0f, font.getHeight())));
    ShowEditor(true);
}

// Turns typed text into a normalised value for the main parameter. False means nothing was set,
// and the caller then leaves the editor open for another try.
bool TextSlider::ApplyTypedNumber(const std::string& typed)
{
    double x = 0.0;
    try
    {
        x = std::stod(typed);
    }
    // Standard output goes into the log file while the log writes one.
    catch (const std::invalid_argument&)
    {
        std::cout << "std::invalid_argument" << std::endl;
        return false;
    }
    catch (const std::out_of_range&)
    {
        std::cout << "std::out_of_range" << std::endl;
        return false;
    }
    const std::int32_t mainId = GetMainParamId();
    const DeclarativeUI::IParameterController& controller = GetParameterController(mainId);
    const std::vector<std::string>& names = controller.GetItemList();
    if (!names.empty())
    {
        // Starts at the last item, which is the answer for a number beyond the end of an ordered
        // list.
        std::size_t index = names.size() - 1;
        if (mListValuesNumeric)
        {
            bool found = false;
            for (std::size_t k = 0; k < names.size() && !found; ++k)
            {
                const double number = NameNumber(names[k]);
                // An ordered list takes the first item at or past the typed number. With 1, 2, 4,
                // 8 typing 3 picks 4, index 2, and typing 9 picks 8; with 8, 4, 2 typing 5 picks
                // 4. A list without order needs an exact match.
                found = mListValuesOrder == kIncreasing ? number >= x
                    : mListValuesOrder == kDecreasing   ? number <= x
                                                        : number == x;
                if (found)
                    index = k;
            }
            if (!found && mListValuesOrder == kNoOrder)
                return false;
        }
        else
            index = static_cast<std::size_t>(std::clamp(std::trunc(x), 0.0, static_cast<double>(names.size() - 1)));
        // Items are spread evenly over 0 to 1, so index 2 of four gives 2/3. A single item would
        // divide by zero and gets 0.
        const float value = names.size() > 1 ? static_cast<float>(index) / static_cast<float>(names.size() - 1) : 0.0f;
        SetMainParamValue(value);
        return true;
    }
    const MappingTools::PotardMappingHolder& mapping = GetMappingFor(mainId, true);
    // A mapping may run downwards, with its minimum above its maximum, and std::clamp needs its
    // bounds in order. For a range of 20 to 20000 a typed 50000 becomes 20000.
    const float lo = std::min(mapping.GetMin(), mapping.GetMax());
    const float hi = std::max(mapping.GetMin(), mapping.GetMax());
    SetMainParamValue(std::clamp(mapping.Unmap(std::clamp(static_cast<float>(x), lo, hi)), 0.0f, 1.0f));
    return true;
}

void TextSlider::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (!mEditorShown)
        return;
    if (ApplyTypedNumber(editor.getText().toStdString()))
        ShowEditor(false);
}

void TextSlider::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ShowEditor(false);
}

// Losing the focus drops what was typed; Return is the one key that applies it.
void TextSlider::textEditorFocusLost(juce::TextEditor&)
{
    ShowEditor(false);
}

// Switches between the painted text and the editor, with just one of them visible. Hiding an
// editor that has the focus can lead back here through textEditorFocusLost, so the flag is set
// first and the steps of the hiding branch must bear being run twice.
void TextSlider::ShowEditor(bool shown)
{
    mEditorShown = shown;
    SetTextDisplay(!shown);
    if (mTextEditor != nullptr)
    {
        mTextEditor->setVisible(shown);
        if (shown)
        {
            // The slider gives up its own wish for the focus first, and the editor is made visible
            // before it grabs, as JUCE does not focus a hidden component.
            setWantsKeyboardFocus(false);
            mTextEditor->grabKeyboardFocus();
        }
        else
            mTextEditor->selectAll();
    }
    if (!shown)
    {
        // Leaving entry mode takes the desktop-wide listener off again; one left behind would go
        // on reacting to each press in the application.
        StopListeningOutside();
        mKeyboardArmed = false;
    }
    repaint();
}

// The flag pairs each registration with one removal, so repeated presses do not add the listener
// twice.
void TextSlider::StartListeningOutside()
{
    if (mListeningOutside)
        return;
    juce::Desktop::getInstance().addGlobalMouseListener(&mOutsidePressListener);
    mListeningOutside = true;
}

void TextSlider::StopListeningOutside()
{
    if (!mListeningOutside)
        return;
    juce::Desktop::getInstance().removeGlobalMouseListener(&mOutsidePressListener);
    mListeningOutside = false;
}

// Called for presses on other components too. Those on the slider or its editor belong to the
// entry in progress; a press elsewhere ends it without applying the text.
void TextSlider::OutsidePressListener::mouseDown(const juce::MouseEvent& event)
{
    if (event.eventComponent == &mOwner || !mOwner.mKbdEditable || event.eventComponent == mOwner.mTextEditor.get())
        return;
    mOwner.ShowEditor(false);
}

//==============================================================================
// Mouse

void TextSlider::mouseDown(const juce::MouseEvent& event)
{
    if (!IsOwnEvent(event))
    {
        // A press on another component that is reported to this slider ends the entry, but one
        // inside the editor has to leave it open so that the caret can be placed.
        if (mKbdEditable && event.eventComponent != mTextEditor.get())
            ShowEditor(false);
        return;
    }
    // Has to be set before the base class handles the press, so that LetFeaturesHandleMouse
    // answers for this press and not the previous one.
    mPressOnText = GetTextPart().GetTextBounds(GetText(), true).contains(event.position);
    ISlider::mouseDown(event);
    // The view may be gone when the call runs.
    juce::Component::SafePointer<TextSlider> view(this);
    // Registering is put off until the current message is done, so the press that armed the slider
    // does not reach the new listener. The armed state is tested when the call runs, because the
    // entry may have ended in between.
    juce::MessageManager::callAsync([view] {
        if (TextSlider* alive = view.getComponent())
            if (alive->mKeyboardArmed)
                alive->StartListeningOutside();
    });
}

// Events of other components, such as the editor, can arrive here as well; without the test,
// moving inside the editor would count as hovering the slider. The handlers below filter in the
// same way.
void TextSlider::mouseMove(const juce::MouseEvent& event)
{
    if (IsOwnEvent(event))
        ISlider::mouseMove(event);
}

void TextSlider::mouseUp(const juce::MouseEvent& event)
{
    if (IsOwnEvent(event))
        ISlider::mouseUp(event);
}

void TextSlider::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (IsOwnEvent(event))
        ISlider::mouseDoubleClick(event);
}

void TextSlider::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (IsOwnEvent(event))
        ISlider::mouseWheelMove(event, wheel);
}

void TextSlider::mouseDrag(const juce::MouseEvent& event)
{
    if (IsOwnEvent(event) && IsEffectivelyEnabled())
        ISlider::mouseDrag(event);
}

// The slider does not use the gesture itself. It goes to the parent, with the position converted
// to the parent's coordinates.
void TextSlider::mouseMagnify(const juce::MouseEvent& event, float scaleFactor)
{
    if (!IsOwnEvent(event))
        return;
    if (juce::Component* parent = getParentComponent())
        parent->mouseMagnify(event.getEventRelativeTo(parent), scaleFactor);
}

// An unset hover colour leaves the text alone; otherwise leaving restores the colour stored by
// UpdateAfterChildrenLoading.
void TextSlider::ShowHoverColour(bool hovered)
{
    if (mTextColourHover.getARGB() == kNoColour)
        return;
    GetTextPart().SetColour(hovered ? mTextColourHover : mTextColour);
    repaint();
}

void TextSlider::mouseEnter(const juce::MouseEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    ShowHoverColour(true);
    ISlider::mouseEnter(event);
}

void TextSlider::mouseExit(const juce::MouseEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    ShowHoverColour(false);
    ISlider::mouseExit(event);
}

void TextSlider::enablementChanged()
{
    SetDragCursor(*this, IsEffectivelyEnabled());
    SmartComponent::enablementChanged();
}

//==============================================================================
// Painting

void TextSlider::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const auto w = static_cast<float>(getWidth());
    // The height of the part that holds the value: the upper half, rounded up, when a marker is
    // shown below (21 gives 11), else the whole slider. The corner marks and the learn overlay
    // keep to it.
    const float a = mValueMarker ? static_cast<float>((getHeight() + 1) / 2) : static_cast<float>(getHeight());
    const juce::Colour textColour = GetTextPart().GetColour();
    // Four L-shaped corners show that keys are awaited. They go away once the editor is visible,
    // and a slider with a border does without them. With a height of 20 each arm is 3 pixels.
    if (mKeyboardArmed && !mEditorShown && !GetBorder())
    {
        const float arm = 0.15f * a;
        juce::Path corners;
        const auto corner = [&corners](juce::Point<float> p, juce::Point<float> q, juce::Point<float> r) {
            corners.startNewSubPath(p);
            corners.lineTo(q);
            corners.lineTo(r);
        };
        corner({0.0f, arm}, {0.0f, 0.0f}, {arm, 0.0f});
        corner({w - arm, 0.0f}, {w, 0.0f}, {w, arm});
        corner({w, a - arm}, {w, a}, {w - arm, a});
        corner({arm, a}, {0.0f, a}, {0.0f, a - arm});
        g.setColour(textColour);
        g.strokePath(corners, juce::PathStrokeType(1.0f));
    }
    const juce::Colour arrows =
        IsHovered() && mArrowsHoverColour.getARGB() != kNoColour ? mArrowsHoverColour : mArrowsColour;
    if (mDisplayArrows && arrows.getAlpha() > 0)
    {
        const float s = GetArrowSize();
        // JUCE font heights differ from point sizes by this factor; dividing by it makes the arrow
        // size the point size.
        const juce::Font font = mArrowsFont.withHeight(s / mArrowsFont.getTypefacePtr()->getHeightToPointsFactor());
        // An outsized "arrows-size" saturates the box instead of leaving the int range.
        const int m = Utils::LayoutPixels(std::max(s, font.getStringWidthFloat(juce::String::fromUTF8(mArrowIcon.c_str()))));
        g.setColour(arrows);
        g.setFont(font);
        g.drawText(juce::String::fromUTF8(mArrowIcon.c_str()), juce::Rectangle<int>(getWidth() - m, 0, m, getHeight()),
                   juce::Justification::left, false);
    }
    if (IsEffectivelyEnabled() && !GetBoundParameters().empty()
        && DeclarativeUI::PaintMidiLearnOverlay(&GetMidiAssignable(GetShownParamId()), g))
        g.fillRect(0.0f, 0.0f, w, a);
    // Comes last so that it covers everything painted above.
    PaintDisabledOverlay(g);
}

juce::Rectangle<float> TextSlider::GetSpanRect(float length, float thicknessFactor) const
{
    const auto height = static_cast<float>(getHeight());
    const float thickness = height * thicknessFactor;
    const float r = mRoundedSpan ? thickness * 0.5f : 0.0f;
    const float half = static_cast<float>(getWidth()) * 0.5f;
    const float usable = half - 2.0f * r;
    const float y = height - thickness - 1.0f;
    if (length >= 0.0f)
        return { half - r, y, 2.0f * r + (usable - 1.0f) * length, thickness };
    return { half - r - (1.0f - usable) * length, y, 2.0f * r + (1.0f - usable) * length, thickness };
}

void TextSlider::PaintValueSpan(juce::Graphics& g, float, float length, juce::Colour colour,
                                juce::Colour overlayColour, bool mirrored)
{
    // A fully transparent span colour leaves the overlay colour to stand alone; otherwise the
    // overlay is blended on top.
    const juce::Colour fill = colour.getAlpha() == 0 ? overlayColour : colour.overlaidWith(overlayColour);
    g.setColour(fill);
    const auto paint = [&](float spanLength, float factor) {
        const juce::Rectangle<float> span = GetSpanRect(spanLength, factor);
        if (mRoundedSpan)
            g.fillRoundedRectangle(span, span.getHeight() * 0.5f);
        else
            g.fillRect(span);
    };
    paint(length, mSpanHeight);
    // The mirrored half is the same length with its sign turned. When it is half as thick it still
    // shares the lower edge, because GetSpanRect measures y from the bottom.
    if (mirrored)
        paint(-length, mBipolarSpanEqualThickness ? mSpanHeight : mSpanHeight * 0.5f);
}

// Here the marker is text, not a line: the value is formatted for the given parameter and written
// in the lower half, so the position passed in is not used.
void TextSlider::PaintValueMarker(juce::Graphics& g, float, juce::Colour colour, juce::Colour overlayColour,
                                  std::int32_t paramId)
{
    if (!mValueMarker)
        return;
    const juce::Colour fill = colour.getAlpha() == 0 ? overlayColour : colour.overlaidWith(overlayColour);
    g.setColour(fill);
    g.setFont(GetTextPart().GetFont());
    const std::string text =
        FormatValueText(paramId, mDisplayMapping, mDisplayUnit, static_cast<int>(mPrecisionDisplayed));
    g.drawText(juce::String(text), juce::Rectangle<int>(0, getHeight() / 2, getWidth(), getHeight() / 2),
               juce::Justification(GetTextPart().GetJustification()), true);
}

// Draws a history either as the plain marker or as a bar fading between two alphas. Unlike
// GetSpanRect, the bar is measured from the left edge: at width 100 a range of 0.2 to 0.6 starts
// at 20 and is 40 long.
void TextSlider::PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                                 juce::Colour overlayColour, std::int32_t paramId)
{
    if (!mFuzzyMarkerSpan)
    {
        PaintValueMarker(g, range.value, colour, overlayColour, paramId);
        return;
    }
    if (range.min > range.max)
        return;
    const auto height = static_cast<float>(getHeight());
    const float thickness = height * mSpanHeight;
    const float r = mRoundedSpan ? thickness * 0.5f : 0.0f;
    const float width = static_cast<float>(getWidth()) - 2.0f * r;
    const float fromMin = std::min(width * range.min, width);
    const float x1 = fromMin + r;
    // The part cut off at the right is limited to what remains after the start, so the length does
    // not drop below 0 when the range lies at the far end.
    const float length = width - fromMin - std::min((1.0f - range.max) * width, width - fromMin);
    const auto alphaOf = [&colour](float factor) {
        // Rounded and capped at 255 before the cast, as a factor above 1 would leave the byte
        // range: alpha 200 times 1.5 is 300 and becomes 255.
        return static_cast<std::uint8_t>(std::min(std::round(static_cast<float>(colour.getAlpha()) * factor), 255.0f));
    };
    const float y = height - thickness - 1.0f;
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(alphaOf(range.alphaAtMin)), x1, y,
                                           colour.withAlpha(alphaOf(range.alphaAtMax)), x1 + length, y, false));
    const juce::Rectangle<float> bar(x1, y, length, thickness);
    if (mRoundedSpan)
        g.fillRoundedRectangle(bar, r);
    else
        g.fillRect(bar);
}

} // namespace Corvell::JuceCorvellLib
