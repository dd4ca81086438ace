#include "wrapperlib/src/Midi/ControllerFrameWriters.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Corvell::WrapperLib
{

namespace
{

/** One SysEx frame: F0, the manufacturer id, data bytes masked to 7 bits, F7. */
class Frame
{
public:
    Frame()
    {
        mBytes.push_back(static_cast<char>(0xF0));
        for (uint8_t byte : kSysExManufacturerId)
            Data(byte);
    }
    Frame& Data(int64_t value)
    {
        mBytes.push_back(static_cast<char>(value & 0x7F));
        return *this;
    }
    Frame& Header2(int command) { return Data(0x7F).Data(0x42).Data(command); }
    Frame& Header3() { return Data(0x7F).Data(0x42).Data(0x00); }
    std::string& Bytes() noexcept { return mBytes; }
    void SendTo(IFrameSink& sink)
    {
        mBytes.push_back(static_cast<char>(0xF7));
        sink.SendMIDIMessage(juce::MidiMessage(mBytes.data(), static_cast<int>(mBytes.size())));
    }

private:
    std::string mBytes;
};

/** The integer part of factor × v, clamped to 0…maximum (NaN counts as 0). */
int32_t Scaled(double factor, float v, int32_t maximum) noexcept
{
    const double x = factor * static_cast<double>(v);
    if (!(x > 0.0))
        return 0;
    if (x >= static_cast<double>(maximum))
        return maximum;
    return static_cast<int32_t>(x);
}

int32_t StepValue(const ControllerAction& action, float v, bool useOnValue) noexcept
{
    if (useOnValue && action.mOnValue >= 0)
        return action.mOnValue;
    const int32_t n = action.mDiscreteValueCount;
    if (n > 0)
        return Scaled(n, v, n - 1);
    if (n < 0)
        return 0;
    return Scaled(128.0, v, 127);
}

int32_t WideValue(const ControllerAction& action, float v) noexcept
{
    if (action.mOnValue >= 0)
        return action.mOnValue;
    const int32_t n = action.mDiscreteValueCount;
    if (n > 0)
        return Scaled(n, v, n - 1);
    if (n < 0)
        return 0;
    return Scaled(16384.0, v, 16383);
}

int32_t OnValue(const ControllerAction& action) noexcept
{
    return action.mOnValue >= 0 ? action.mOnValue : 127;
}

int32_t LedValue(const ControllerAction& action, float v) noexcept
{
    return v > 0.5f ? OnValue(action) : 0;
}

/** The sub-command byte of protocol 2: no sub-command (a negative id) is 00. */
int32_t SubCommandByte(const ControllerAction& action) noexcept
{
    return action.mSubCommandId < 0 ? 0 : action.mSubCommandId;
}

/** Protocol 3 sends the low byte of the id as it is: no sub-command (-1) reaches the device
    as 7F once the frame masks it to seven bits. */
int64_t SubCommandByteV3(const ControllerAction& action) noexcept
{
    return action.mSubCommandId & 0xFF;
}

size_t SelectedPosition(size_t count, float v) noexcept
{
    return static_cast<size_t>(Scaled(static_cast<double>(count), v, static_cast<int32_t>(count) - 1));
}

std::string JoinIds(const std::vector<uint32_t>& items)
{
    std::ostringstream text;
    for (size_t i = 0; i < items.size(); ++i)
        text << (i != 0 ? "," : "") << items[i];
    return text.str();
}

using ItemFrame = void (*)(IFrameSink& sink, const ControllerAction& action, int64_t item, int32_t value);

/** The item-list rule of the value and LED writers: every listed item to 0, then the
    selected one to the on value; an item id 0 gets no frame. */
void SendItemList(IFrameSink& sink, const ControllerAction& action, float v, const char* prefix, const char* zeros,
                  const char* single, ItemFrame frame)
{
    const size_t selected = SelectedPosition(action.mItems.size(), v);
    CLog::Log("midi", kLogDebug, prefix, ": set itemids [", JoinIds(action.mItems), zeros);
    for (uint32_t item : action.mItems)
        if (item != 0)
            frame(sink, action, item, 0);
    const uint32_t item = action.mItems[selected];
    if (item != 0)
    {
        CLog::Log("midi", kLogDebug, prefix, ": set itemid ", item, single, OnValue(action));
        frame(sink, action, item, OnValue(action));
    }
}

void ValueV1(IFrameSink& sink, const ControllerAction&, int64_t item, int32_t value)
{
    Frame().Data(0x02).Data(0x02).Data(0x03).Data(item).Data(value).SendTo(sink);
}

void LedV1(IFrameSink& sink, const ControllerAction&, int64_t item, int32_t value)
{
    Frame().Data(0x02).Data(0x08).Data(0x03).Data(item).Data(value).SendTo(sink);
}

void ValueWriter(IFrameSink& sink, const ControllerAction& action, const ParamValue& value, ItemFrame frame)
{
    const float v = value.GetFloat();
    if (action.mItemId != -1)
    {
        const int32_t step = StepValue(action, v, true);
        CLog::Log("midi", kLogDebug, "SetValue: itemid ", action.mItemId, ", value ", step, " (float val: ", v, ")");
        frame(sink, action, action.mItemId, step);
        return;
    }
    if (action.mItems.empty())
        return;
    if (action.mUseMultipleItems)
    {
        CLog::Log("midi", kLogError, "SetValue: mUseMultipleItems support not implemented.");
        return;
    }
    SendItemList(sink, action, v, "SetValue", "] values to 0.", " value to ", frame);
}

void LedWriter(IFrameSink& sink, const ControllerAction& action, const ParamValue& value, ItemFrame frame)
{
    const float v = value.GetFloat();
    if (action.mItemId != -1)
    {
        const int32_t led = LedValue(action, v);
        CLog::Log("midi", kLogDebug, "SetLed: itemid ", action.mItemId, ", LED value ", led, " (float val: ", v, ")");
        frame(sink, action, action.mItemId, led);
        return;
    }
    if (!action.mItems.empty())
        SendItemList(sink, action, v, "SetLed", "] LEDs to 0.", " LED to ", frame);
}

/** The colour-string entry the value selects; null for an empty list. */
const std::string* SelectedColour(const ControllerAction& action, float v) noexcept
{
    if (action.mValues.empty())
        return nullptr;
    return &action.mValues[SelectedPosition(action.mValues.size(), v)];
}

void SendRpnOrNrpn(IFrameSink& sink, const ControllerAction& action, const ParamValue& value, bool nrpn)
{
    if (!sink.IsPortOpen() || action.mItemId < 0)
        return;
    float v = value.GetFloat();
    if (!(v >= 0.0f))
        v = 0.0f;
    if (v > 1.0f)
        v = 1.0f;
    const auto data = static_cast<int32_t>(v * 16383.0f);
    CLog::Log("midi", kLogNotice, "==> MSB : ", (data >> 7) & 0x7F, " LSB : ", data & 0x7F, " / Param : ",
              action.mItemId, " / ValueNorm : ", v, " / Data Sent : ", data);
    // Parameter numbers are 14 bits on the wire.
    const juce::MidiBuffer buffer = juce::MidiRPNGenerator::generate(1, action.mItemId & 0x3FFF, data, nrpn, true);
    juce::MidiMessage messages[4];
    size_t count = 0;
    for (const juce::MidiMessageMetadata metadata : buffer)
        if (count < 4)
            messages[count++] = metadata.getMessage();
    if (!sink.SendDirect(messages, count))
        CLog::Log("midi", kLogError, "SendRPNOrNRPN failed because midi output port is closed.");
}

} // namespace

size_t AppendSysExText(std::string& out, const uint8_t* text, size_t size, size_t maxBytes)
{
    const size_t added = std::min(size, maxBytes);
    for (size_t i = 0; i < added; ++i)
        out.push_back(static_cast<char>(text[i] & 0x7F));
    return added;
}

void SetValue(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    ValueWriter(sink, action, value, &ValueV1);
}

void SetLed(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    LedWriter(sink, action, value, &LedV1);
}

namespace
{

void ValueV2(IFrameSink& sink, const ControllerAction& action, int64_t item, int32_t value)
{
    Frame().Header2(0x02).Data(sink.GetPatchIdSetValues()).Data(SubCommandByte(action)).Data(item).Data(value).SendTo(sink);
}

void LedV2(IFrameSink& sink, const ControllerAction&, int64_t item, int32_t value)
{
    Frame().Header2(0x02).Data(sink.GetPatchIdGlobal()).Data(0x10).Data(item).Data(value).SendTo(sink);
}

void ColourV2(IFrameSink& sink, const ControllerAction&, int64_t item, int32_t colour)
{
    Frame().Header2(0x02).Data(sink.GetPatchIdGlobal()).Data(0x11).Data(item).Data(colour).SendTo(sink);
}

void WideV2(IFrameSink& sink, const ControllerAction& action, int64_t item, int32_t value)
{
    Frame()
        .Header2(0x0A)
        .Data(sink.GetPatchIdSetValues())
        .Data(SubCommandByte(action))
        .Data(item)
        .Data((value >> 7) & 0x7F)
        .Data(value & 0x7F)
        .SendTo(sink);
}
} // namespace

void SetValueV2(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    ValueWriter(sink, action, value, &ValueV2);
}

void SetLedV2(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    LedWriter(sink, action, value, &LedV2);
}

void SetLedColor(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    const float v = value.GetFloat();
    if (action.mItemId != -1)
    {
        const int32_t colour = LedValue(action, v);
        CLog::Log("midi", kLogDebug, "SetLedColor: itemid ", action.mItemId, ", LED color", colour, " (float val: ", v,
                  ")");
        ColourV2(sink, action, action.mItemId, colour);
        return;
    }
    if (action.mItems.empty())
        return;
    CLog::Log("midi", kLogDebug, "SetLed: set itemids [", JoinIds(action.mItems), "] LEDs color to ", OnValue(action));
    for (uint32_t item : action.mItems)
        if (item != 0)
            ColourV2(sink, action, item, OnValue(action));
}

void SetValueWide(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    const float v = value.GetFloat();
    if (action.mItemId != -1)
    {
        const int32_t wide = WideValue(action, v);
        CLog::Log("midi", kLogDebug, "SetValueWide: itemid ", action.mItemId, ", value ", wide, " (float val: ", v, ")");
        WideV2(sink, action, action.mItemId, wide);
        return;
    }
    if (action.mItems.empty())
        return;
    if (action.mUseMultipleItems)
    {
        CLog::Log("midi", kLogError, "SetValueWide: mUseMultipleItems support not implemented.");
        return;
    }
    SendItemList(sink, action, v, "SetValueWide", "] values to 0.", " value to ", &WideV2);
}

void DisplayString(IFrameSink& sink, const ControllerAction&, const ParamValue& value)
{
    uint32_t size = 0;
    const auto* data = static_cast<const uint8_t*>(value.GetData(size));
    if (value.IsFloat())
    {
        CLog::Log("midi", kLogDebug, "DisplayString: value ", value.GetFloat());
        return;
    }
    CLog::Log("midi", kLogDebug, "DisplayString: value ", std::string_view(reinterpret_cast<const char*>(data), size));
    if (data == nullptr || size == 0)
        return;
    // Two lines separated by a NUL byte; both empty sends nothing.
    if (data[0] == 0 && (size == 1 || data[1] == 0))
        return;
    Frame frame;
    frame.Header2(0x04).Data(sink.GetPatchIdGlobal()).Data(0x60);
    std::string text;
    AppendSysExText(text, data, size, kDisplayTextBytes);
    CLog::Log("midi", kLogInfo, "[DisplayString] ", text);
    frame.Bytes() += text;
    frame.SendTo(sink);
}

void SetLedColorString(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    const std::string* colour = SelectedColour(action, value.GetFloat());
    if (action.mItemId == -1 || colour == nullptr)
        return;
    CLog::Log("midi", kLogDebug, "SetLedColorString: itemid ", action.mItemId, ", LED color", *colour);
    Frame frame;
    frame.Header2(0x04).Data(sink.GetPatchIdGlobal()).Data(0x16).Data(action.mItemId);
    // The item id and the text share 99 bytes.
    AppendSysExText(frame.Bytes(), reinterpret_cast<const uint8_t*>(colour->data()), colour->size(),
                    kDisplayTextBytes - 1);
    frame.SendTo(sink);
}

void WriteLcdV3(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    Frame frame;
    frame.Header3().Data(sink.GetPatchIdGlobal()).Data(SubCommandByteV3(action));
    uint32_t size = 0;
    const auto* data = static_cast<const uint8_t*>(value.GetData(size));
    if (value.IsFloat())
        for (uint32_t i = 0; i < size; ++i)
            frame.Data(data[i]);
    else if (data != nullptr)
        AppendSysExText(frame.Bytes(), data, size, size);
    frame.SendTo(sink);
}

void SetLedColorStringV3(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    const std::string* colour = SelectedColour(action, value.GetFloat());
    if (action.mItemId == -1 || colour == nullptr)
        return;
    CLog::Log("midi", kLogDebug, "SetLedColorString: itemid ", action.mItemId, ", LED color", *colour);
    const size_t comma = colour->find(',');
    uint32_t rgb = 0;
    for (size_t i = 0; i < std::min(comma, colour->size()); ++i)
    {
        const char c = (*colour)[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
        if (digit >= 0)
            rgb = (rgb << 4) | static_cast<uint32_t>(digit);
    }
    int64_t number = 0;
    if (comma != std::string::npos)
    {
        // The count after the comma must start with a decimal number (a sign allowed).
        const std::string tail = colour->substr(comma + 1);
        const size_t start = (!tail.empty() && (tail[0] == '-' || tail[0] == '+')) ? 1 : 0;
        if (start >= tail.size() || tail[start] < '0' || tail[start] > '9')
        {
            CLog::Log("midi", kLogError, "SetLedColorString: bad colour string '", *colour, "'");
            return;
        }
        number = std::strtoll(tail.c_str(), nullptr, 10);
    }
    const auto component = [rgb](int shift) {
        return static_cast<int32_t>(static_cast<double>((rgb >> shift) & 0xFF) * 0.49411768 + 1.0);
    };
    Frame()
        .Header3()
        .Data(sink.GetPatchIdGlobal())
        .Data(0x03)
        .Data(action.mItemId)
        .Data(component(16))
        .Data(component(8))
        .Data(component(0))
        .Data(number & 0xFF)
        .SendTo(sink);
}

void WriteConnect(IFrameSink& sink, const ControllerAction& action, const ParamValue&)
{
    if (action.mItemId == -1)
        return;
    Frame().Header3().Data(sink.GetPatchIdGlobal()).Data(SubCommandByteV3(action)).Data(action.mItemId).SendTo(sink);
}

void SetProperty(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    const int32_t property = StepValue(action, value.GetFloat(), false);
    const auto send = [&](int64_t item) {
        Frame()
            .Header3()
            .Data(sink.GetPatchIdSetValues())
            .Data(SubCommandByteV3(action))
            .Data(item)
            .Data(action.mIndex)
            .Data(property)
            .Data(0x00)
            .SendTo(sink);
    };
    if (action.mItemId != -1)
    {
        send(action.mItemId);
        return;
    }
    if (action.mItems.empty())
        return;
    if (!action.mUseMultipleItems)
    {
        CLog::Log("midi", kLogError, "SetProperty: Group ids classic behavior not implemented.");
        return;
    }
    for (uint32_t item : action.mItems)
        send(item);
}

void WriteSoftConnect(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    // The number itself, truncated: the device takes the state unscaled.
    const float number = value.GetFloat();
    const int64_t state = std::isfinite(number) ? static_cast<int64_t>(std::clamp(number, -1.0e9f, 1.0e9f)) : 0;
    Frame().Header3().Data(sink.GetPatchIdGlobal()).Data(SubCommandByteV3(action)).Data(state).SendTo(sink);
}

void WriteRpn(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    SendRpnOrNrpn(sink, action, value, false);
}

void WriteNrpn(IFrameSink& sink, const ControllerAction& action, const ParamValue& value)
{
    SendRpnOrNrpn(sink, action, value, true);
}

FrameWriter FindFrameWriter(uint64_t type, int32_t version) noexcept
{
    // Rows: action type; columns: protocol versions 1, 2 and 3.
    static constexpr FrameWriter kWriters[kActionTypeCount][3] = {
        { &SetValue, &SetValueV2, nullptr },
        { &SetLed, &SetLedV2, nullptr },
        { nullptr, &SetLedColor, nullptr },
        { nullptr, &DisplayString, &WriteLcdV3 },
        { nullptr, nullptr, nullptr },
        { &WriteRpn, &WriteRpn, &WriteRpn },
        { &WriteNrpn, &WriteNrpn, &WriteNrpn },
        { nullptr, &SetValueWide, nullptr },
        { nullptr, &SetLedColorString, &SetLedColorStringV3 },
        { nullptr, nullptr, &WriteConnect },
        { nullptr, nullptr, &SetProperty },
        { nullptr, nullptr, &WriteSoftConnect },
    };
    if (type >= kActionTypeCount || version < 1 || version > 3)
        return nullptr;
    return kWriters[type][version - 1];
}

} // namespace Corvell::WrapperLib
