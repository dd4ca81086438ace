/*
 * Carries text between a text box and its parameter in both directions. On an edit,
 * NotifyTextEdited turns the committed text into bytes or a normalised step value and hands it to
 * the controller, opening a gesture that NotifyEditingEnded closes. In the other direction,
 * UpdateViewFromModel reads the controller, formats its value and sets the drawable and the editor
 * without going through the edit path. Both directions must agree on byte order and on the
 * discrete offset, or a value would change on its way back. Create chooses between a plain and a
 * bound box and checks the parameter before the first refresh.
 */
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/text/TextBoxKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Prints 255 as "255" or, in hex, as lowercase "0xff". A negative number in hex shows its 64-bit
// two's complement form, so -1 becomes "0xffffffffffffffff".
std::string PrintNumber(std::int64_t number, bool hex)
{
    // The longest output is 20 characters, the smallest 64-bit number in decimal, so 24 leaves
    // room for the terminating zero.
    char printed[24];
    if (hex)
        std::snprintf(printed, sizeof(printed), "0x%llx", static_cast<unsigned long long>(number));
    else
        std::snprintf(printed, sizeof(printed), "%lld", static_cast<long long>(number));
    return printed;
}
} // namespace

TextBoxControlled::TextBoxControlled(const std::string& name, const TextBoxAttributes& attributes,
                                     const DeclarativeUI::ParametersAttributes& parameters)
    : TextBox(name, attributes), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
}

TextBoxControlled::~TextBoxControlled()
{
    // Runs in the destructor body, while mTextUpdated and the base classes still exist.
    EndSlotLifetime();
}

std::unique_ptr<DeclarativeUI::SmartComponent> TextBoxControlled::Create(const XmlNode& node, const std::string& name,
                                                                         DeclarativeUI::SShared& shared)
{
    const TextBoxAttributes attributes = GetTextBoxAttribute(node, name, shared);
    // The attribute may come from the element or from its predefined style, so a style alone can
    // make the box a bound one.
    if (FindAttributeNode("param", &node, shared.GetPredefinedStyle(&node)) == nullptr)
        return std::make_unique<TextBox>(name, attributes);

    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    auto box = std::make_unique<TextBoxControlled>(name, attributes, parameters);
    if (!box->IsDataParameter())
    {
        // A parameter that does not carry data must have steps, because the text has to name one
        // of them.
        const auto& controller = box->GetParameterController(-1);
        if (!controller.IsStepped())
            CORVELL_THROW(name + ": TextBox parameter must be data or discrete.");
        // The step is read from and printed as a number, which the string types cannot promise.
        if (attributes.mDataType != kTextBoxDec && attributes.mDataType != kTextBoxHex)
            CORVELL_THROW(name + ": TextBox with discrete param must have data-type=\"dec\" or data-type=\"hex\".");
    }
    // The constructor does not fill the box, so this first refresh shows the parameter's current
    // value.
    box->UpdateViewFromModel(-1);
    return box;
}

// Decimal "258" gives the bytes 02 01 00 00, and hex "0x1FF" gives FF 01 00 00.
// UpdateViewFromModel puts the bytes together in the same order.
std::string TextBoxControlled::EncodeText(const std::string& text, int dataType)
{
    if (dataType == kTextBoxString || dataType == kTextBoxFilename)
        return text;
    const auto value = ParseUnsignedText(text, dataType == kTextBoxHex, "EncodeText");
    if (!value)
        return {};
    std::string bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>((*value >> (8 * k)) & 0xFFu);
    return bytes;
}

// Gives the first bound entry's controller, or null when nothing is bound, so callers test the
// result before using it.
DeclarativeUI::IParameterController* TextBoxControlled::Controller() const noexcept
{
    // A slot may unbind the entry later; editor and model callbacks must not throw then.
    const BoundParameters& parameters = GetBoundParameters();
    return parameters.empty() ? nullptr : parameters.front().mController.get();
}

bool TextBoxControlled::IsDataParameter() const
{
    // The cast of a null controller gives null, so an unbound box counts as not holding data. The
    // interface alone is not enough: the controller must also report that it is a data parameter.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(Controller());
    return data != nullptr && data->IsDataParameter();
}

void TextBoxControlled::NotifyTextEdited()
{
    TextBox::NotifyTextEdited();
    DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    // Later keystrokes of the same edit find the flag set and write inside the gesture already
    // open.
    if (!mGestureOpen && mGestureAllowed)
    {
        controller->BeginGesture();
        mGestureOpen = true;
    }
    const std::string text = GetText();
    if (IsDataParameter())
    {
        std::string bytes = EncodeText(text, mDataType);
        // The block is brought to the parameter's full size: shorter text gets trailing zeros,
        // which the refresh uses to find its end, and longer content is cut by bytes. A negative
        // size counts as zero.
        bytes.resize(static_cast<std::size_t>(std::max(0, controller->GetMaxTextLength())), '\0');
        controller->SetValueData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true);
        return;
    }
    // Nothing is written for such a text; the box goes back to what the parameter holds. Nine
    // characters at most also keep the number read below well within 64 bits.
    if (text.empty() || text.size() > 9)
    {
        UpdateViewFromModel(-1);
        return;
    }
    const std::int64_t read = std::strtoll(text.c_str(), nullptr, mDataType == kTextBoxHex ? 16 : 10);
    // With an offset of 1 and 16 values, "3" is step 2 and is sent as 2/15, while "20" gives step
    // 19, is held to 15 and is sent as 1.0 with the corrected flag. "0" gives step -1, is sent as
    // 0.0 and is flagged too.
    std::int64_t step = read - mDiscreteOffset;
    const std::int64_t n = controller->GetNbDiscreteValues();
    bool corrected = step < 0;
    if (step >= n)
    {
        step = n - 1;
        corrected = true;
    }
    // A parameter with a single value would divide by zero here, so it gets 0.
    const float value =
        n - 1 <= 0 ? 0.0f : static_cast<float>(std::max<std::int64_t>(step, 0)) / static_cast<float>(n - 1);
    SetSelectedParamsValue(value, corrected);
}

void TextBoxControlled::NotifyEditingEnded(bool validated)
{
    TextBox::NotifyEditingEnded(validated);
    if (!mGestureOpen)
        return;
    // Cleared before the controller is called and even when the controller is gone, so one gesture
    // is never ended twice and the next edit can open its own.
    mGestureOpen = false;
    if (DeclarativeUI::IParameterController* controller = Controller())
        controller->EndGesture();
}

void TextBoxControlled::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    const bool hex = mDataType == kTextBoxHex;
    std::string text;
    if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(controller);
        data != nullptr && data->IsDataParameter())
    {
        if (mDataType == kTextBoxString || mDataType == kTextBoxFilename)
        {
            // Text blocks are zero-filled to their size; the text ends at the first zero.
            text = data->GetValueData();
            text.resize(std::min(text.size(), text.find('\0')));
        }
        else
        {
            const std::vector<std::uint8_t> bytes = data->GetValueBytes();
            std::uint32_t number = 0;
            // At most four bytes are read, and missing ones count as zero: the two bytes 02 01
            // give 258.
            for (std::size_t k = 0; k < std::min<std::size_t>(4, bytes.size()); ++k)
                number |= static_cast<std::uint32_t>(bytes[k]) << (8 * k);
            text = hex ? PrintNumber(number, true) : PrintNumber(number, false);
        }
    }
    else
    {
        // The offset taken off in NotifyTextEdited is added back: step 2 with an offset of 1 shows
        // "3".
        const std::int32_t step = DeclarativeUI::DiscreteStepOf(controller->GetValue(), controller->GetNbDiscreteValues());
        text = PrintNumber(static_cast<std::int64_t>(step) + mDiscreteOffset, hex);
    }
    // The placeholder becomes the box's text here, but not during an edit, where it would land in
    // what the user is typing.
    if (text.empty() && mForceEmptyText && !mEditing)
        text = mEmptyText;
    if (text != GetText())
    {
        // Shown as the model holds it: no normalisation, no write back.
        ADrawable::SetText(text);
        // While the editor shows a shortened form, the full text is what RevertText commits, so an
        // old copy here would bring back the previous value.
        if (IsEllipsized())
            mFullText = text;
        // The false argument keeps the editor from sending a change message, which would otherwise
        // turn this refresh into an edit.
        mEditor.setText(juce::String::fromUTF8(text.c_str()), false);
        if (mHideEditorIfNotFocused && !mEditing)
            ApplyPresentation();
        repaint();
    }
    // Fires even when the text did not change, so listeners hear of each refresh that has a
    // controller.
    if (mTextUpdated != nullptr)
        (*mTextUpdated)(GetText());
}

bool TextBoxControlled::CreateSignal(const std::string& name)
{
    // Tries the signal this class adds first, then leaves other names to the base class.
    if (CreateOwnSignal(name, TextBoxKeys::kTextUpdated.c_str(), mTextUpdated))
        return true;
    return TextBox::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
