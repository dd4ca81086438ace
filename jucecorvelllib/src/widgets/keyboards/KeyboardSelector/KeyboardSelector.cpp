/*
 * Draws a keyboard on which the mouse edits an active note zone, a root note and two fades, or, in
 * real-keyboard mode, presses keys. ReadSettings turns XML into checked settings, and the
 * constructor binds the parameters. Mouse edits write parameters through SetNoteParam or
 * SetKeyValue; the values come back through UpdateViewFromModel, which stores the notes that
 * painting reads. Painting and hit testing share mKeyRects, indexed by note number and filled by
 * UpdateChildrenBounds, so the component needs its bounds before either gives useful results.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelector.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelectorNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace Names = KeyboardSelectorNames;

namespace
{

constexpr int kNoteCount = 128;
constexpr int kMaxNote = 127;

// Scaling by 128 while ValueFromNote divides by 127 makes the round trip exact despite truncation:
// note 60 is stored as 0.4724, which gives 60.47 and so 60 again. A value of 1.0 gives 128 and is
// clamped to 127.
int NoteFromValue(float value)
{
    // Saturating: a value from the host that is not a number, or far outside 0..1, is no UB.
    return std::clamp(XMLUtilsInternal::TruncateToInt32(static_cast<double>(value * 128.0f)), 0, kMaxNote);
}

// Also used for fade lengths, which are stored as a number of notes on the same scale.
float ValueFromNote(int note)
{
    return static_cast<float>(note) / static_cast<float>(kMaxNote);
}

/** The next black note above `note`. */
int NextBlack(int note)
{
    // Indexed by pitch class, so the note must not be negative. From E (4) the step is 2, to F
    // sharp; from A sharp (10) it is 3, to the C sharp of the next octave.
    static constexpr int kStep[12] {1, 2, 1, 3, 2, 1, 2, 1, 2, 1, 3, 2};
    return note + kStep[note % 12];
}

/** White-key widths from `note` to the centre of the next black key. */
float StepToNextBlack(int note)
{
    // A white note measures from its left edge and a black note from its centre, so the steps can
    // be summed. From C, 0.95 reaches C sharp and another 1.1 reaches D sharp at 2.05, the same
    // spot as D's left edge at 1 plus 1.05.
    static constexpr float kStep[12] {0.95f, 1.1f, 1.05f, 1.85f, 1.9f, 0.9f, 1.1f, 1.0f, 1.1f, 1.1f, 1.85f, 1.95f};
    return kStep[note % 12];
}

// Looks the name up with both the element and its style. A call without a fallback makes the
// attribute mandatory: its absence throws.
juce::Colour ReadColour(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared,
                        const std::string& name, std::optional<juce::Colour> fallback)
{
    if (const XmlAttribute* attribute = FindAttributeNode(name, &element, style))
        return juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    if (!fallback)
        CORVELL_THROW(std::string("Attribute (") + name + ") required not defined");
    return *fallback;
}

/** A black-key size as a fraction of the white key: above 1 is too big; a NaN or a negative value
    would reach the key rectangles' integer conversion, so it is refused too. */
float ReadFraction(const XmlNode& element, const XmlNode* style, const NumericConstantsHash& constants,
                   const std::string& name, const std::string& attribute, float defaultValue)
{
    const float value = JuceCorvellLib::GetAttribute<float>(attribute, &element, style, defaultValue, constants, 1.0f);
    // Negated on purpose: every comparison with NaN is false, so testing for less than 0 would let
    // NaN pass.
    if (!(value >= 0.0f))
        CORVELL_THROW(name + ": attribute " + attribute + " must be between 0 and 1: " + std::to_string(value));
    return value;
}

/** 0xAARRGGBB text (the "0x" optional); anything else is transparent black. */
juce::Colour ParseSlotColour(const std::string& text)
{
    std::string_view digits(text);
    // from_chars accepts no "0x" prefix in base 16, so it is cut off first.
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The whole text must be consumed, so trailing characters fail, as does a number too large for
    // 32 bits. Six digits such as "FF8000" do parse, but leave the alpha byte at 0.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return juce::Colour(0u);
    return juce::Colour(value);
}

} // namespace

// The parameter entries follow this order and are indexed by Slot value, so the two orders must
// stay in step. The vector is built on the first call and kept, so the returned reference stays
// valid.
const std::vector<std::string>& KeyboardSelector::DeclaredParamNames()
{
    static const std::vector<std::string> names(Names::kRoles.begin(), Names::kRoles.end());
    return names;
}

bool KeyboardSelector::IsWhite(int note) noexcept
{
    static constexpr bool kWhite[12] {true, false, true, false, true, true, false, true, false, true, false, true};
    // In C++ the remainder of a negative number is negative, so 12 is added and the remainder
    // taken again: -1 becomes 11, a B, instead of an index before the table.
    return kWhite[((note % 12) + 12) % 12];
}

// Counts the white keys among the `count` notes from `start`; a count of 0 or less gives 0.
int KeyboardSelector::CountWhiteKeys(int start, int count) noexcept
{
    int whites = 0;
    if (count >= 13)
    {
        // An octave holds seven white keys wherever it starts, and removing whole octaves leaves
        // the starting pitch class as it was. For start 48 and count 25 this gives 14, and the
        // loop adds note 48's pitch class once more: 15.
        whites = 7 * (count / 12);
        count %= 12;
    }
    for (int k = 0; k < count; ++k)
        whites += IsWhite(start + k) ? 1 : 0;
    return whites;
}

// Reads the settings from the element and its style and throws on values the geometry cannot
// handle. The order of the reads matters, because several defaults are taken from settings read
// before them.
KeyboardSelectorAttributes KeyboardSelector::ReadSettings(const XmlNode& element, const std::string& name,
                                                          DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    KeyboardSelectorAttributes a;
    // The upper limit of 128 still fits in the byte.
    a.mNbKeys = static_cast<std::uint8_t>(
        JuceCorvellLib::GetRequiredAttribute<unsigned>(Names::kNbKeys, &element, style, constants, name, 128u));
    a.mFirstKey = static_cast<std::uint8_t>(JuceCorvellLib::GetAttribute<unsigned>(Names::kFirstKey, &element, style, 0u, constants, 127u));
    // Read unsigned, so a negative inset is refused as too big instead of doubling past the int range.
    a.mBlackHReduc = static_cast<std::int32_t>(
        JuceCorvellLib::GetAttribute<unsigned>(Names::kBlackHReduc, &element, style, 1u, constants, 255u));

    // ComputeKeyRects measures the black keys from the left edge of the first key, which only
    // works when that key is white.
    if (!IsWhite(a.mFirstKey))
        CORVELL_THROW(name + ": first key must be white");
    // The largest possible sum is 127 + 128 - 1 = 254, so the cast loses nothing for a keyboard
    // with keys. First key 48 with 25 keys ends on 72, a C, and passes.
    if (!IsWhite(static_cast<std::uint8_t>(a.mFirstKey + a.mNbKeys - 1)))
        CORVELL_THROW(name + ": last key must be white");
    if (a.mFirstKey + a.mNbKeys > kNoteCount)
        CORVELL_THROW(name + ": keys must be in [0,127]");
    // No key at all leaves no white key to divide the width by.
    if (a.mNbKeys == 0)
        CORVELL_THROW(name + ": attribute nb-keys must be at least 1");

    a.mWhiteInactive = ReadColour(element, style, shared, Names::kWhiteInactive, std::nullopt);
    a.mWhiteActive = ReadColour(element, style, shared, Names::kWhiteActive, std::nullopt);
    a.mBlackInactive = ReadColour(element, style, shared, Names::kBlackInactive, std::nullopt);
    a.mBlackActive = ReadColour(element, style, shared, Names::kBlackActive, std::nullopt);
    a.mCBorderColour = ReadColour(element, style, shared, Names::kCBorderColor, juce::Colour(0u));
    // Unless given, a pressed key is a blend of its two resting colours: 70 % of the way to the
    // active one inside the zone, 30 % outside.
    a.mWhitePressedActive = ReadColour(element, style, shared, Names::kWhitePressedActive,
                                       a.mWhiteInactive.interpolatedWith(a.mWhiteActive, 0.7f));
    a.mWhitePressedInactive = ReadColour(element, style, shared, Names::kWhitePressedInactive,
                                         a.mWhiteInactive.interpolatedWith(a.mWhiteActive, 0.3f));
    a.mBlackPressedActive = ReadColour(element, style, shared, Names::kBlackPressedActive,
                                       a.mBlackInactive.interpolatedWith(a.mBlackActive, 0.7f));
    a.mBlackPressedInactive = ReadColour(element, style, shared, Names::kBlackPressedInactive,
                                         a.mBlackInactive.interpolatedWith(a.mBlackActive, 0.3f));
    a.mFadingColour = ReadColour(element, style, shared, Names::kFadingColor, juce::Colour(0x00FFFFFFu));
    // Falls back on the fading colour, which therefore has to be read first.
    a.mFadingBarColour = ReadColour(element, style, shared, Names::kFadingBarColor, a.mFadingColour);
    // The default root colours are the white-key colours swapped, so the marker contrasts with the
    // resting white key below it, inside and outside the zone.
    a.mRootInactive = ReadColour(element, style, shared, Names::kRootInactive, a.mWhiteActive);
    a.mRootActive = ReadColour(element, style, shared, Names::kRootActive, a.mWhiteInactive);
    a.mBlackHeight = ReadFraction(element, style, constants, name, Names::kBlackHeight, 0.5f);
    a.mBlackWidth = ReadFraction(element, style, constants, name, Names::kBlackWidth, 0.7f);

    a.mFillBlackNotes = JuceCorvellLib::GetBoolAttributeOrDefault(Names::kFillBlackNotes, &element, style, true, constants);
    a.mBlackActiveContour = JuceCorvellLib::GetBoolAttributeOrDefault(Names::kBlackActiveContour, &element, style, true, constants);
    a.mIsRealKbd = JuceCorvellLib::GetBoolAttributeOrDefault(Names::kIsRealKbd, &element, style, false, constants);
    // Defaults to the real-keyboard flag, so that flag has to be read first.
    a.mDontDisplayIfAllRangeAvailable =
        JuceCorvellLib::GetBoolAttributeOrDefault(Names::kDontDisplayIfAllRangeAvailable, &element, style, a.mIsRealKbd, constants);
    a.mSelectorMouseInteraction =
        JuceCorvellLib::GetBoolAttributeOrDefault(Names::kSelectorMouseInteraction, &element, style, true, constants);
    a.mConstantSpacedNotes = JuceCorvellLib::GetBoolAttributeOrDefault(Names::kConstantSpacedNotes, &element, style, false, constants);
    return a;
}

// Reads parameters and settings, builds the selector and returns it to the caller, who owns it.
// Errors in either are thrown.
std::unique_ptr<KeyboardSelector> KeyboardSelector::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const KeyboardSelectorAttributes attributes = ReadSettings(element, title, shared);
    auto selector = std::make_unique<KeyboardSelector>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {DeclaredParamNames(), parameters.mNames, parameters.mIds}, attributes);
    // Tested after construction because IsBound needs the finished parameter list. A caller that
    // uses the constructor directly does not get this check.
    if (selector->IsBound(FirstNote) != selector->IsBound(LastNote))
        CORVELL_THROW(title + ": KeyboardSelector require both FirstNote and LastNote parameters, or none of them.");
    return selector;
}

// Repeats the range check because it can be called with settings that did not pass through
// ReadSettings. It throws on combinations of parameters that the other methods could not work
// with.
KeyboardSelector::KeyboardSelector(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const DeclarativeUI::ParamListDeclaration& declaration,
                                   const KeyboardSelectorAttributes& attributes)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, declaration), KeyboardSelectorAttributes(attributes)
{
    if (mNbKeys == 0 || mFirstKey + mNbKeys > kNoteCount)
        CORVELL_THROW(name + ": keys must be in [0,127]");
    mWhiteCount = static_cast<std::uint8_t>(CountWhiteKeys(mFirstKey, mNbKeys));
    // The key width is the component width divided by this count, so 0 is refused. A keyboard of
    // one black key would give 0.
    if (mWhiteCount == 0)
        CORVELL_THROW(name + ": first key must be white");
    // PressKeyAt writes key parameters without asking whether they are bound, so the mode depends
    // on this check.
    if (mIsRealKbd && !IsBound(NotePressed))
        CORVELL_THROW(name + ": Can't be real kbd if no note linked");
    // Each fade is limited by the other, and the code tests just one of the two before using both.
    if (IsBound(LowFading) != IsBound(HighFading))
        CORVELL_THROW(name + ": You need to provide both 2 fading parameters or none");
    if (IsBound(NotePressed))
    {
        // KeyController expects the key at offset k at index NotePressed + k. That holds only if
        // NotePressed is the last entry when the other keys are added.
        if (declaration.mIds.empty() || declaration.mIds.back() != mParamIds[NotePressed])
            CORVELL_THROW(name + ": NotePressed must be the last parameter.");
        std::vector<std::int32_t> keys;
        // The first key is the declared parameter itself; the others use the ids that follow it.
        // With 25 keys and a first id of 100, this adds 101 to 124.
        for (int k = 1; k < mNbKeys; ++k)
            keys.push_back(mParamIds[NotePressed] + k);
        if (!keys.empty())
            Init(keys);
    }
    // Reserves a strip above the keys for the fade bar. Key heights are scaled by one minus this
    // fraction.
    if (IsBound(LowFading))
        mFadeBarFraction = kFadeBarFraction;
    RegisterSignalsAndSlots();
}

KeyboardSelector::~KeyboardSelector()
{
    // The slots capture this object, so the call is made in the destructor body, while the members
    // they change still exist.
    EndSlotLifetime();
}

// Has to run in the constructor: SetNoteParam, mouseUp and InitAfterAllGUILoaded dereference both
// signals without a null test.
void KeyboardSelector::RegisterSignalsAndSlots()
{
    // The member owns the signal and the registration receives a raw pointer, so the signal must
    // be created first and not be replaced later.
    mActiveZoneDragged = std::make_unique<boost::signals2::signal<void(int, int)>>();
    RegisterSignal<void(int, int)>(Names::kActiveZoneDragged, mActiveZoneDragged.get());
    mRootNoteDragged = std::make_unique<boost::signals2::signal<void(int)>>();
    RegisterSignal<void(int)>(Names::kRootNoteDragged, mRootNoteDragged.get());

    RegisterSlot<void(int, int)>(Names::kSetActiveZone,
                                 std::function<void(int, int)>([this](int first, int last) { SetZone(first, last); }));
    // A single active note is a zone whose two ends are equal.
    RegisterSlot<void(int)>(Names::kSetActiveNote, std::function<void(int)>([this](int note) { SetZone(note, note); }));
    RegisterSlot<void(const std::string&)>(Names::kSetBlackActiveColor,
                                           std::function<void(const std::string&)>([this](const std::string& text) {
                                               mBlackActive = ParseSlotColour(text);
                                               repaint();
                                           }));
    RegisterSlot<void(const std::string&)>(Names::kSetWhiteActiveColor,
                                           std::function<void(const std::string&)>([this](const std::string& text) {
                                               mWhiteActive = ParseSlotColour(text);
                                               repaint();
                                           }));
    RegisterSlot<void(const std::string&)>(Names::kSetAllPressedColor,
                                           std::function<void(const std::string&)>([this](const std::string& text) {
                                               // All four pressed colours become equal, so a
                                               // pressed key no longer shows whether it is black or
                                               // white, or inside the zone.
                                               const juce::Colour colour = ParseSlotColour(text);
                                               mWhitePressedActive = colour;
                                               mWhitePressedInactive = colour;
                                               mBlackPressedActive = colour;
                                               mBlackPressedInactive = colour;
                                               repaint();
                                           }));
}

// The slot value is the index of its parameter entry. Callers make sure the slot is bound before
// they come here.
DeclarativeUI::IParameterController& KeyboardSelector::SlotController(Slot slot) const
{
    return GetParameterControllerAt(static_cast<std::int32_t>(slot));
}

// Expects a note on this keyboard. With first key 48, note 50 has offset 2 and uses entry
// NotePressed + 2.
DeclarativeUI::IParameterController& KeyboardSelector::KeyController(int note) const
{
    // The slot entries come first; the keys after the first one were appended behind them.
    const int offset = note - mFirstKey;
    return GetParameterControllerAt(offset == 0 ? NotePressed : NotePressed + offset);
}

int KeyboardSelector::SlotNote(Slot slot) const
{
    return NoteFromValue(SlotController(slot).GetValue());
}

// Used by UpdateViewFromModel to bring a fade back within its limits. It passes false to SetValue,
// where user edits and pushed zone ends pass true.
void KeyboardSelector::WriteQuiet(Slot slot, float value)
{
    SlotController(slot).SetValue(value, false);
}

// The gesture object lives until the function returns, so the write falls inside it. A press and
// its release are two separate gestures.
void KeyboardSelector::SetKeyValue(int note, float value)
{
    DeclarativeUI::IParameterController& controller = KeyController(note);
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, true);
}

//==============================================================================
// Model

void KeyboardSelector::UpdateViewFromModel(std::int32_t paramId)
{
    // Stops a write made below from re-entering the update of the same parameter. Updates of other
    // parameters may nest, and the zone branches rely on that for the fades.
    if (paramId == mUpdatingParam || !DeclarativeUI::IsBoundParamId(paramId))
        return;
    const std::int32_t outer = mUpdatingParam;
    mUpdatingParam = paramId;
    // Puts the outer id back on every way out, including the early return and exceptions, so the
    // guard works again for the outer update after a nested one.
    struct Restore
    {
        std::int32_t& mTarget;
        std::int32_t mValue;
        ~Restore() { mTarget = mValue; }
    } restore {mUpdatingParam, outer};

    const std::int32_t index = GetParamIdxFromId(paramId);
    if (index < 0)
        return;
    const float v = GetParameterControllerAt(index).GetValue();
    // From here on, d and e are the zone ends, and f and g are the notes the fades reach. Fades
    // are stored as lengths from their zone end: with a zone of 36 to 84 and both lengths 12, f is
    // 48 and g is 72. Unbound slots get the widest limits.
    const int d = IsBound(FirstNote) ? SlotNote(FirstNote) : 0;
    const int e = IsBound(LastNote) ? SlotNote(LastNote) : 128;
    const int f = IsBound(LowFading) ? d + SlotNote(LowFading) : 0;
    const int g = IsBound(HighFading) ? e - SlotNote(HighFading) : 128;
    const auto is = [&](Slot slot) { return IsBound(slot) && mParamIds[slot] == paramId; };

    if (is(FirstNote))
    {
        mZoneFirst = static_cast<std::uint8_t>(d);
        // A start moved above the end takes the end with it: with the end at 60, a start of 64
        // sets the end to 64 too.
        if (e < d)
            SlotController(LastNote).SetValue(v, true);
        // Fades are relative to the zone ends, so a moved end shifts their notes. The low fade
        // goes first because it sits at the moved end and should give way first. Take a zone of 36
        // to 84 with lengths 12 and 24: moving the start to 54 puts f at 66, above g at 60, so the
        // low length becomes 6.
        if (IsBound(LowFading))
        {
            UpdateViewFromModel(mParamIds[LowFading]);
            UpdateViewFromModel(mParamIds[HighFading]);
        }
    }
    else if (is(LastNote))
    {
        mZoneLast = static_cast<std::uint8_t>(std::min(e, kMaxNote));
        if (e < d)
            SlotController(FirstNote).SetValue(v, true);
        // The mirror of the case above: the high fade sits at the moved end, so it is adjusted
        // before the low one.
        if (IsBound(HighFading))
        {
            UpdateViewFromModel(mParamIds[HighFading]);
            UpdateViewFromModel(mParamIds[LowFading]);
        }
    }
    else if (is(RootNote))
    {
        mRootNote = static_cast<std::uint8_t>(NoteFromValue(v));
        // The marker's place depends on the root note just stored and on the key rectangles.
        ComputeRootMarker();
    }
    else if (is(LowFading))
    {
        int low = f;
        // The two fades may touch but not cross. The one being updated yields, and its shortened
        // length is written back so that parameter and picture agree.
        if (g < f)
        {
            low = g;
            WriteQuiet(LowFading, ValueFromNote(std::max(g - d, 0)));
        }
        if (f < d)
        {
            low = mZoneFirst;
            WriteQuiet(LowFading, 0.0f);
        }
        // A long high fade can make g negative and a long low fade can take f past 127, so the
        // note is clamped before it is narrowed to a byte.
        mLowFadeNote = static_cast<std::uint8_t>(std::clamp(low, 0, kMaxNote));
    }
    else if (is(HighFading))
    {
        int high = g;
        if (g < f)
        {
            high = f;
            WriteQuiet(HighFading, ValueFromNote(std::max(e - f, 0)));
        }
        if (e < g)
        {
            high = mZoneLast;
            WriteQuiet(HighFading, 0.0f);
        }
        mHighFadeNote = static_cast<std::uint8_t>(std::clamp(high, 0, kMaxNote));
    }
    else if (IsBound(NotePressed))
    {
        // Key ids are consecutive, so the distance from the first one is the key's offset. Ids
        // beyond the last key are ignored, and any value above 0 counts as pressed.
        const int offset = paramId - mParamIds[NotePressed];
        if (offset >= 0 && offset < mNbKeys)
            mPressedNotes.set(static_cast<std::size_t>(mFirstKey + offset), v > 0.0f);
    }
    repaint();
}

// Writes a note, or a fade length in notes, to a slot as one gesture and then tells the listeners.
// An unbound slot is ignored without a signal.
void KeyboardSelector::SetNoteParam(Slot slot, int note, bool dragging)
{
    if (!IsBound(slot))
        return;
    const float value = ValueFromNote(note);
    DeclarativeUI::IParameterController& controller = SlotController(slot);
    // A drag inside the same key changes nothing and ends here, without a gesture or a signal. A
    // click on the value already set still reaches the signals below.
    if (controller.GetValue() != value)
    {
        DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValue(value, true);
    }
    else if (dragging)
        return;
    // The signals carry the stored notes rather than the argument, so they include what
    // UpdateViewFromModel made of the write. The fade slots have no signal.
    if (slot == FirstNote || slot == LastNote)
        (*mActiveZoneDragged)(mZoneFirst, mZoneLast);
    else if (slot == RootNote)
        (*mRootNoteDragged)(mRootNote);
}

// Sets both ends from a slot call. The members are assigned directly so that the zone also works
// without bound parameters.
void KeyboardSelector::SetZone(int first, int last)
{
    // The cast turns -1 into 255, which the next lines map to 127 for the start and 0 for the end.
    // With no parameters bound, (-1, -1) therefore leaves an end below the start, which is drawn
    // as no zone.
    const auto firstByte = static_cast<std::uint8_t>(first);
    const auto lastByte = static_cast<std::uint8_t>(last);
    mZoneFirst = firstByte > kMaxNote ? kMaxNote : firstByte;
    mZoneLast = lastByte > kMaxNote ? 0 : lastByte;
    // The first write may move the other bound through its notification.
    const int zoneFirst = mZoneFirst;
    const int zoneLast = mZoneLast;
    if (IsBound(FirstNote))
        SlotController(FirstNote).SetValue(ValueFromNote(zoneFirst), true);
    if (IsBound(LastNote))
        SlotController(LastNote).SetValue(ValueFromNote(zoneLast), true);
    repaint();
}

//==============================================================================
// Geometry

void KeyboardSelector::ComputeKeyRects()
{
    // Notes outside the keyboard keep an empty rectangle, so a lookup by any note from 0 to 127 is
    // valid. The y coordinates start at the top of the keys, below any fade bar.
    mKeyRects.fill({});
    const auto W = static_cast<float>(getWidth());
    const float keysH = (1.0f - mFadeBarFraction) * static_cast<float>(getHeight());
    if (mConstantSpacedNotes)
    {
        // Every key gets the same width, black or white: 25 keys on 500 pixels are 20 pixels each,
        // and the third starts at 40.
        const float u = W / static_cast<float>(mNbKeys);
        for (int k = 0; k < mNbKeys; ++k)
            mKeyRects[static_cast<std::size_t>(mFirstKey + k)] =
                juce::Rectangle<float>(static_cast<float>(k) * u, 0.0f, u, keysH).getSmallestIntegerContainer();
        return;
    }
    const float wu = W / static_cast<float>(mWhiteCount);
    int previousWhite = -1;
    int index = 0;
    for (int note = mFirstKey; note <= LastKey(); ++note)
    {
        if (!IsWhite(note))
            continue;
        juce::Rectangle<int> key =
            juce::Rectangle<float>(static_cast<float>(index) * wu, 0.0f, wu - 1.0f, keysH).getSmallestIntegerContainer();
        // Rounding outwards can leave gaps or overlaps, so each white key starts exactly where the
        // previous one ends. With 20-pixel units the first key covers 0 to 19, and the second,
        // computed as 20 to 39, is widened to start at 19.
        if (previousWhite >= 0)
            key.setLeft(mKeyRects[static_cast<std::size_t>(previousWhite)].getRight());
        mKeyRects[static_cast<std::size_t>(note)] = key;
        previousWhite = note;
        ++index;
    }
    const auto bw = static_cast<float>(static_cast<int>(wu * mBlackWidth));
    const float bh = keysH * mBlackHeight;
    // Sum of the steps in white-key widths, starting at the left edge of the first key. With a
    // 20-pixel unit and a first key of C, C sharp is centred at 0.95 * 20 = 19; at the default
    // width of 0.7 it is 14 pixels wide and covers 12 to 26.
    float x = 0.0f;
    for (int note = mFirstKey;;)
    {
        x += StepToNextBlack(note);
        note = NextBlack(note);
        // Tested before the rectangle is stored, because the step may lead past the last key and
        // even past the end of the array.
        if (note >= mFirstKey + mNbKeys)
            break;
        const float centre = x * wu;
        mKeyRects[static_cast<std::size_t>(note)] =
            juce::Rectangle<float>(centre - bw / 2.0f, 0.0f, bw, bh).getSmallestIntegerContainer();
    }
}

// Reads the key rectangles, so it must run after ComputeKeyRects. Without a bound root note on
// this keyboard the marker stays empty.
void KeyboardSelector::ComputeRootMarker()
{
    mRootMarker = {};
    if (!IsBound(RootNote) || mRootNote < mFirstKey || mRootNote > LastKey())
        return;
    const auto W = static_cast<float>(getWidth());
    const float keysH = (1.0f - mFadeBarFraction) * static_cast<float>(getHeight());
    const float width = (W / static_cast<float>(mWhiteCount)) * 0.7f;
    const float height = keysH * 0.15f;
    const juce::Rectangle<int>& root = mKeyRects[mRootNote];
    float centre = static_cast<float>(root.getX() + root.getWidth() / 2);
    float y = 0.0f;
    // With tall black keys the strip below them is too low for the marker, so it moves up between
    // them. A white root is then centred in the gap between its neighbours, with the component's
    // edges standing in for a missing neighbour.
    if (mBlackHeight > 0.5f)
    {
        y = (mFadeBarFraction * keysH + mBlackHeight * keysH - height) / 2.0f;
        if (IsWhite(mRootNote))
        {
            const float below = mRootNote == mFirstKey ? 0.0f : static_cast<float>(mKeyRects[mRootNote - 1u].getRight());
            const float above = mRootNote == LastKey() ? W : static_cast<float>(mKeyRects[mRootNote + 1u].getX());
            centre = (below + above) / 2.0f;
        }
    }
    else
        y = ((1.0f - mBlackHeight) * keysH - height) / 2.0f + mBlackHeight * keysH;
    mRootMarker = juce::Rectangle<float>(centre - width / 2.0f, y, width, height).getSmallestIntegerContainer();
}

// Finds the key under a horizontal position; the height plays no part, so the area below a black
// key also yields that black key. Positions left or right of the keyboard give the first or last
// key.
int KeyboardSelector::GetKeyAt(float x) const
{
    int lo = mFirstKey;
    int hi = mFirstKey + mNbKeys;
    while (lo < hi)
    {
        const int mid = lo + (hi - lo) / 2;
        // The right edges rise with the note number even though black keys overlap white ones,
        // which is what allows a binary search for the first key ending at or after x.
        if (static_cast<float>(mKeyRects[static_cast<std::size_t>(mid)].getRight()) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > LastKey())
        return LastKey();
    // A black key starts before the white key below it ends. With C covering 0 to 19 and C sharp
    // 12 to 26, x = 15 first finds C and is then corrected to C sharp.
    if (IsWhite(lo) && lo < LastKey() && static_cast<float>(mKeyRects[static_cast<std::size_t>(lo + 1)].getX()) < x)
        return lo + 1;
    return lo;
}

// Counts the white keys before the note: with first key 48, E (52) has C and D before it and gets
// index 2.
int KeyboardSelector::WhiteIndex(int note) const noexcept
{
    return CountWhiteKeys(mFirstKey, note - mFirstKey);
}

//==============================================================================
// Painting

void KeyboardSelector::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    if (mDontDisplayIfAllRangeAvailable && mZoneFirst <= mFirstKey && mZoneLast >= mFirstKey + mNbKeys)
        return;
    const int W = getWidth();
    {
        // Confines the shift below the fade bar and the clip regions gathered while painting keys
        // to this block, so that the fades and the marker are drawn without them.
        juce::Graphics::ScopedSaveState state(g);
        g.addTransform(juce::AffineTransform::translation(0.0f, static_cast<float>(getHeight()) * mFadeBarFraction));
        // Black-key contours reach one pixel above the keys; this keeps them out of the fade bar.
        g.excludeClipRegion({0, -2, W, 2});
        // Black keys come first. Each removes its area from the clip region, so the white keys can
        // then be filled as plain rectangles without covering them.
        PaintBlackKeys(g);
        PaintWhiteKeys(g);
    }
    if (IsBound(LowFading))
        PaintFading(g);
    PaintRootMarker(g);
}

void KeyboardSelector::PaintBlackKey(juce::Graphics& g, int note, bool inside)
{
    const juce::Rectangle<int>& key = mKeyRects[static_cast<std::size_t>(note)];
    const bool pressed = IsPressed(note);
    const juce::Colour colour = pressed ? (inside ? mBlackPressedActive : mBlackPressedInactive)
                                        : (inside ? mBlackActive : mBlackInactive);
    if (mFillBlackNotes)
    {
        g.setColour(colour);
        g.fillRect(key);
    }
    else
    {
        // In outline style the frame keeps the black-key colour while the inside takes the
        // white-key colour, or the pressed colour.
        g.setColour(inside ? mBlackActive : mBlackInactive);
        g.drawRect(key, 1);
        const juce::Colour fill = pressed ? colour : (inside ? mWhiteActive : mWhiteInactive);
        g.setColour(fill);
        // The inside is inset by one pixel at the sides and by mBlackHReduc at top and bottom: a
        // height of 50 with an inset of 3 leaves 44. The size stops at 0 on very small keys.
        g.fillRect(key.getX() + 1, key.getY() + mBlackHReduc, std::max(0, key.getWidth() - 2),
                   std::max(0, key.getHeight() - 2 * mBlackHReduc));
    }
    g.excludeClipRegion({key.getX(), key.getY() - 1, key.getWidth(), key.getHeight() + 2});
}

// Draws a one-pixel edge around a black key at a zone boundary, in the colour of the white keys on
// the zone side or the outer side. The part over the neighbour on the other side is left out, so
// lowerSide keeps the edge towards the lower notes.
void KeyboardSelector::PaintContour(juce::Graphics& g, int note, bool active, bool lowerSide)
{
    if (!mBlackActiveContour)
        return;
    const juce::Rectangle<int>& key = mKeyRects[static_cast<std::size_t>(note)];
    juce::RectangleList<int> area(key.expanded(1));
    area.subtract(key);
    if (lowerSide && note < LastKey())
        area.subtract(mKeyRects[static_cast<std::size_t>(note + 1)].translated(1, 0));
    else if (!lowerSide && note > mFirstKey)
        area.subtract(mKeyRects[static_cast<std::size_t>(note - 1)]);
    g.setColour(active ? mWhiteActive : mWhiteInactive);
    for (const juce::Rectangle<int>& part : area)
    {
        g.fillRect(part);
        // Protects the edge from the white keys painted later.
        g.excludeClipRegion(part);
    }
}

void KeyboardSelector::PaintBlackKeys(juce::Graphics& g)
{
    const int last = LastKey();
    // An end below the start means no zone, and all black keys are then drawn as inactive.
    const bool noZone = mZoneLast < mZoneFirst;
    for (int note = NextBlack(mFirstKey); note <= last; note = NextBlack(note))
    {
        if (noZone || note < mZoneFirst)
        {
            PaintBlackKey(g, note, false);
            // The black key just below the zone borders on an active white key, so its upper side
            // gets an inactive edge to keep the two apart.
            if (!noZone && note == mZoneFirst - 1)
                PaintContour(g, note, false, false);
        }
        else if (note <= std::min<int>(mZoneLast, last))
        {
            PaintBlackKey(g, note, true);
            if (note == mZoneFirst)
                PaintContour(g, note, true, true);
            if (note == mZoneLast)
                PaintContour(g, note, true, false);
        }
        else
        {
            PaintBlackKey(g, note, false);
            if (note == mZoneLast + 1)
                PaintContour(g, note, false, true);
        }
    }
}

void KeyboardSelector::PaintWhiteKeys(juce::Graphics& g)
{
    const int W = getWidth();
    const int keysH = static_cast<int>((1.0f - mFadeBarFraction) * static_cast<float>(getHeight()));
    const float unit = static_cast<float>(W) / static_cast<float>(mConstantSpacedNotes ? mNbKeys : mWhiteCount);
    // The frame is drawn over white keys, so an end on a black note moves inwards to the next
    // white one. A zone of just C sharp gives D to C, an inverted range, and no frame is drawn.
    const int frameFirst = IsWhite(mZoneFirst) ? mZoneFirst : mZoneFirst + 1;
    const int frameLast = IsWhite(mZoneLast) ? mZoneLast : mZoneLast - 1;
    std::optional<std::pair<int, int>> frame;
    if (mConstantSpacedNotes)
        frame = std::pair {frameFirst - mFirstKey, frameLast - mFirstKey};
    else if (mZoneFirst >= mFirstKey && mZoneLast >= mFirstKey)
        frame = std::pair {WhiteIndex(frameFirst), WhiteIndex(frameLast)};
    if (frame && frame->second >= frame->first)
    {
        g.setColour(mBlackActive);
        const float x = static_cast<float>(frame->first) * unit;
        const float width = static_cast<float>(frame->second - frame->first + 1) * unit;
        for (const float y : {0.0f, static_cast<float>(keysH - 1)})
        {
            const juce::Rectangle<float> line(x, y, width, 1.0f);
            g.fillRect(line);
            // The frame lines leave the clip region here, so the inactive lines drawn across the
            // full width at the end do not overwrite them.
            g.excludeClipRegion(line.getSmallestIntegerContainer());
        }
    }

    int previousWhite = -1;
    for (int note = mFirstKey; note <= LastKey(); ++note)
    {
        if (!IsWhite(note))
            continue;
        const juce::Rectangle<int>& key = mKeyRects[static_cast<std::size_t>(note)];
        const bool inside = IsInZone(note);
        g.setColour(IsPressed(note) ? (inside ? mWhitePressedActive : mWhitePressedInactive)
                                    : (inside ? mWhiteActive : mWhiteInactive));
        // The leftmost column is left free for the separator drawn below.
        g.fillRect(key.getX() + 1, key.getY(), key.getWidth() - 1, key.getHeight());
        if (mCBorderColour.getARGB() != 0 && note % 12 == 0)
            g.setColour(mCBorderColour);
        else
            g.setColour(inside || (previousWhite >= 0 && IsInZone(previousWhite)) ? mBlackActive : mBlackInactive);
        g.fillRect(key.getX(), key.getY(), 1, key.getHeight());
        previousWhite = note;
    }
    // Separators are drawn at the left of each key, so the right edge of the last key needs its
    // own line.
    g.setColour(previousWhite >= 0 && IsInZone(previousWhite) ? mBlackActive : mBlackInactive);
    g.fillRect(W - 1, 0, 1, keysH);
    g.setColour(mBlackInactive);
    g.fillRect(0, 0, W, 1);
    g.fillRect(0, keysH - 1, W, 1);
}

// Draws the fade bar and the two wedges over the keys. It runs without the vertical shift, so it
// takes only x positions from the key rectangles.
void KeyboardSelector::PaintFading(juce::Graphics& g)
{
    const int H = getHeight();
    const int fadeH = static_cast<int>(static_cast<float>(H) * mFadeBarFraction);
    const auto rect = [this](int note) -> const juce::Rectangle<int>& {
        return mKeyRects[static_cast<std::size_t>(std::clamp(note, 0, kMaxNote))];
    };
    const int zf = mZoneFirst;
    const int zl = mZoneLast;
    const int lf = mLowFadeNote;
    const int hf = mHighFadeNote;

    int inStart = rect(zf).getX();
    if (!IsWhite(zf))
        inStart = rect(zf).getX() - 1;
    else if (zf != 0 && !IsWhite(zf - 1))
        inStart = rect(zf - 1).getRight() + 1;
    int inEnd = rect(lf).getX();
    if (IsWhite(lf) && lf != 0 && !IsWhite(lf - 1))
        inEnd = rect(lf - 1).getRight();

    int outStart = rect(hf).getRight();
    if (IsWhite(hf) && hf < kMaxNote && !IsWhite(hf + 1))
        outStart = rect(hf + 1).getX();
    int outEnd = rect(zl).getRight() + 1;
    if (IsWhite(zl) && zl < kMaxNote && !IsWhite(zl + 1))
        outEnd = rect(zl + 1).getX() - 1;

    g.setColour(mFadingColour);
    const auto fillTriangle = [&g](float x1, float y1, float x2, float y2, float x3, float y3) {
        juce::Path triangle;
        triangle.addTriangle(x1, y1, x2, y2, x3, y3);
        if (!g.isClipEmpty() && !triangle.isEmpty())
            g.fillPath(triangle);
    };
    const auto top = static_cast<float>(fadeH);
    const auto bottom = static_cast<float>(H);
    // A fade of length 0 has equal notes and gets no wedge.
    if (zf != lf)
        fillTriangle(static_cast<float>(inStart), top, static_cast<float>(inEnd), top, static_cast<float>(inStart),
                     bottom);
    if (hf != zl)
        fillTriangle(static_cast<float>(outStart), top, static_cast<float>(outEnd), top, static_cast<float>(outEnd),
                     bottom);

    // Shows that the pointer is on a fade or dragging it; HandleMouse repaints when this state
    // changes.
    const bool fading = mInteraction == FadeIn || mInteraction == FadeOut;
    g.setColour(fading ? mFadingBarColour.interpolatedWith(juce::Colours::white, 0.2f) : mFadingBarColour);
    g.fillRect(inEnd, 0, outStart - inEnd, fadeH - 1);
}

void KeyboardSelector::PaintRootMarker(juce::Graphics& g)
{
    if (!IsBound(RootNote) || mRootNote < mFirstKey || mRootNote > LastKey())
        return;
    const int from = mRootNote == 0 ? 0 : mRootNote - 1;
    const int to = std::min(mRootNote + 1, LastKey());
    // Collects the area of the root key and its neighbours that lie on one side of the zone
    // boundary. Black keys of the other side are cut out, because they lie on top of the white
    // ones.
    const auto excluded = [&](bool insideNotes) {
        juce::RectangleList<int> list;
        for (int note = from; note <= to; ++note)
            if (IsInZone(note) == insideNotes)
                list.add(mKeyRects[static_cast<std::size_t>(note)]);
        for (int note = from; note <= to; ++note)
            if (!IsWhite(note) && IsInZone(note) != insideNotes)
                list.subtract(mKeyRects[static_cast<std::size_t>(note)]);
        return list;
    };
    // Draws the marker twice, each time with the other side's keys clipped away, so a marker
    // across a zone boundary shows both colours. With a zone starting on D and the root on D, any
    // part over C sharp gets the inactive colour.
    for (const bool insidePart : {true, false})
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(insidePart ? mRootActive : mRootInactive);
        for (const juce::Rectangle<int>& part : excluded(!insidePart))
            g.excludeClipRegion(part);
        g.fillRect(mRootMarker);
    }
    g.excludeClipRegion(mRootMarker);
}

//==============================================================================
// Mouse

void KeyboardSelector::HandleMouse(const juce::MouseEvent& event, bool dragging)
{
    // Without mouse interaction neither the cursor nor the parameters change.
    if (!mSelectorMouseInteraction)
        return;
    const float x = event.position.x;
    const float y = event.position.y;
    const int d = GetKeyAt(x);
    const Interaction before = mInteraction;
    // What is being dragged is decided on the press and kept, so a pointer that crosses another
    // handle does not switch to it.
    if (dragging)
    {
        // Every state holds for the whole drag.
    }
    else if (IsBound(RootNote) && mRootMarker.expanded(5).toFloat().contains(x, y))
        mInteraction = RootMarker;
    else if (y < static_cast<float>(getHeight()) * mFadeBarFraction && IsBound(LowFading) && IsBound(HighFading))
    {
        const float toIn = std::abs(static_cast<float>(mKeyRects[mLowFadeNote].getX()) - x);
        const float toOut = std::abs(static_cast<float>(mKeyRects[mHighFadeNote].getRight()) - x);
        // The nearer end of the fade bar is taken; at equal distance it is the high fade.
        mInteraction = toIn < toOut ? FadeIn : FadeOut;
    }
    else if (d < mZoneFirst)
        mInteraction = ZoneStart;
    else if (d > mZoneLast)
        mInteraction = ZoneEnd;
    else
    {
        // Limited to the visible keys, so a zone that extends beyond the keyboard can still be
        // taken near its visible ends.
        const int lo = std::max<int>(mFirstKey, mZoneFirst);
        const int hi = std::min<int>(mZoneLast, mFirstKey + mNbKeys);
        const int third = (mZoneLast - mZoneFirst) / 3;
        // In a long zone the ends reach 6 keys inwards and the rest moves it: for 48 to 84, key 52
        // is the start, 66 moves and 80 is the end. Short zones are split in thirds: for 48 to 57,
        // key 51 is the start, 53 moves and 55 is the end.
        if (d - lo > 6)
            mInteraction = hi - d <= 6 ? ZoneEnd : ZoneMove;
        else if (hi - d > 6)
            mInteraction = ZoneStart;
        else if (d - mZoneFirst <= third)
            mInteraction = ZoneStart;
        else
            mInteraction = third < mZoneLast - d ? ZoneMove : ZoneEnd;
    }

    switch (mInteraction)
    {
        case ZoneStart:
        case FadeIn: setMouseCursor(juce::MouseCursor::RightEdgeResizeCursor); break;
        case ZoneEnd:
        case FadeOut: setMouseCursor(juce::MouseCursor::LeftEdgeResizeCursor); break;
        case RootMarker: setMouseCursor(juce::MouseCursor::DraggingHandCursor); break;
        case ZoneMove: setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor); break;
    }

    // A plain mouse move gets this far only to choose the handle and cursor; parameters change
    // while a button is down.
    const bool buttonDown = event.mods.isAnyMouseButtonDown();
    if (mInteraction == ZoneMove && buttonDown)
    {
        // Still false during the press itself, which therefore only records the starting key
        // below.
        if (mZoneMoveActive)
        {
            int shift = d - mLastDragNote;
            if (shift < 0)
                shift = std::max(shift, -static_cast<int>(mZoneFirst));
            if (shift == 0)
                return;
            if (shift > 0)
                shift = std::min(shift, kMaxNote - mZoneLast);
            // Copied first because writing the start may push the end. When 40 to 44 moves up by
            // 10, the start of 50 pushes the end to 50, and the copy then sets it to the intended
            // 54.
            const int first = mZoneFirst;
            const int last = mZoneLast;
            SetNoteParam(FirstNote, first + shift, dragging);
            SetNoteParam(LastNote, last + shift, dragging);
        }
        mLastDragNote = static_cast<std::uint8_t>(d);
    }
    else if (buttonDown)
    {
        switch (mInteraction)
        {
            case ZoneStart: SetNoteParam(FirstNote, d, dragging); break;
            case ZoneEnd: SetNoteParam(LastNote, d, dragging); break;
            case RootMarker: SetNoteParam(RootNote, d, dragging); break;
            // The fades store a distance from their zone end: with a zone starting at 36, a
            // pointer on 48 gives 12. Beyond the zone end the length is 0.
            case FadeIn: SetNoteParam(LowFading, d <= mZoneFirst ? 0 : d - mZoneFirst, dragging); break;
            case FadeOut: SetNoteParam(HighFading, d >= mZoneLast ? 0 : mZoneLast - d, dragging); break;
            case ZoneMove: break;
        }
    }

    const auto isFade = [](Interaction state) { return state == FadeIn || state == FadeOut; };
    // Only the fade bar's highlight depends on the interaction, so other changes of handle need no
    // repaint.
    if (isFade(before) != isFade(mInteraction) || (isFade(before) && before != mInteraction))
        repaint();
}

// Holds at most one key. Moving to another key releases the old one before pressing the new one,
// and staying on a key does not press it again.
void KeyboardSelector::PressKeyAt(float x)
{
    const int key = GetKeyAt(x);
    if (key == mPressedKey)
        return;
    if (mPressedKey != kNoNote)
        SetKeyValue(mPressedKey, 0.0f);
    SetKeyValue(key, 1.0f);
    mPressedKey = static_cast<std::uint8_t>(key);
}

void KeyboardSelector::mouseMove(const juce::MouseEvent& event)
{
    if (!mIsRealKbd)
        HandleMouse(event, false);
    SmartComponent::mouseMove(event);
}

void KeyboardSelector::mouseExit(const juce::MouseEvent& event)
{
    // ZoneMove doubles as the idle state, which also removes the fade highlight.
    mInteraction = ZoneMove;
    repaint();
    SmartComponent::mouseExit(event);
}

void KeyboardSelector::mouseDown(const juce::MouseEvent& event)
{
    if (mIsRealKbd)
        PressKeyAt(event.position.x);
    else
    {
        HandleMouse(event, false);
        // Set after HandleMouse, so that the press records its key before any shift is computed.
        if (mInteraction == ZoneMove)
            mZoneMoveActive = true;
    }
    SmartComponent::mouseDown(event);
}

void KeyboardSelector::mouseDrag(const juce::MouseEvent& event)
{
    if (mIsRealKbd)
        PressKeyAt(event.position.x);
    else
        HandleMouse(event, true);
    SmartComponent::mouseDrag(event);
}

void KeyboardSelector::mouseUp(const juce::MouseEvent& /*event*/)
{
    if (mIsRealKbd)
    {
        if (mPressedKey != kNoNote)
        {
            const int key = mPressedKey;
            // Cleared before the release is written, so anything that write triggers already finds
            // no key held.
            mPressedKey = kNoNote;
            SetKeyValue(key, 0.0f);
        }
        return;
    }
    switch (mInteraction)
    {
        // Ends the drag for listeners with kNoNote for the root and, for the zone, a start of 127
        // above an end of 0, which stands for no range. Fades sent no signal while dragging and
        // need none here.
        case RootMarker: (*mRootNoteDragged)(kNoNote); break;
        case ZoneMove:
            mZoneMoveActive = false;
            (*mActiveZoneDragged)(127, 0);
            break;
        case ZoneStart:
        case ZoneEnd: (*mActiveZoneDragged)(127, 0); break;
        case FadeIn:
        case FadeOut: break;
    }
}

// Sends the same empty range as the end of a zone drag, so listeners start in the state they
// return to later.
void KeyboardSelector::InitAfterAllGUILoaded(DeclarativeUI::SShared& /*shared*/)
{
    (*mActiveZoneDragged)(127, 0);
}

void KeyboardSelector::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The marker is placed from the key rectangles, so they have to be computed first.
    ComputeKeyRects();
    ComputeRootMarker();
    repaint();
}

} // namespace Corvell::JuceCorvellLib
