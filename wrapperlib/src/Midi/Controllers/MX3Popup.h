#pragma once

/** A generation-3 popup: a two-line screen sent once when the event it follows arrives (a
    parameter value, the split point, or a part's octave or transposition), or when
    "DisplayPopup" asks for it.
    @code
    auto popup = MX3Popup::Create(node, "value-popup", shared, manager); // event-type="param-value"
    @endcode
    It keeps its own copies of the event texts. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class MX3Popup : public MX3Screen2L
{
public:
    enum EventType : int
    {
        kNoEvent = 0,
        kParamValue = 1,
        kSplitPoint = 2,
        kTransposeEvent = 3
    };

    /** Taken when "SetParamValueColor" gets no hexadecimal colour. */
    static constexpr std::uint32_t kFallbackColour = 0xFFFF0000u;

    MX3Popup(std::string name, IControllerTreeHost& manager);
    ~MX3Popup() override;

    /** The popup of a screen description node: the screen attributes, then "event-type". */
    static std::unique_ptr<MX3Popup> Create(const JuceCorvellLib::XmlNode& node, std::string name,
                                            const JuceCorvellLib::BasicShared& shared, IControllerTreeHost& manager);

    /** Takes the one kind of event its type follows and shows itself once. */
    bool HandleEvent(const HWControllerEvent& event) override;
    void DisplayImpl() override;

    /** "param-value", "split-point", "transpose-event"; anything else is kNoEvent. */
    static EventType EventTypeFromName(std::string_view name) noexcept;
    /** The text as a hexadecimal ARGB number; kFallbackColour when it is none. */
    static std::uint32_t ColourFromText(const std::string& text) noexcept;

    EventType GetEventType() const noexcept { return mEventType; }
    void SetEventType(EventType type) noexcept { mEventType = type; }
    std::uint32_t GetValueColour() const noexcept { return mValueColour; }

private:
    void Arm() noexcept { mDisplayRequested = true; }

    EventType mEventType = kNoEvent;
    std::uint32_t mValueColour;

    std::uint8_t mParamFlag = 0;
    std::string mParamName;
    std::string mParamValueText;
    std::uint8_t mParamValue = 0;

    std::uint8_t mSplitNote = 0;

    std::int32_t mPart = 0;
    std::string mTransposeText;
    bool mIsTranspose = false;
    std::int32_t mTransposeAmount = 0;
};

} // namespace Corvell::WrapperLib
