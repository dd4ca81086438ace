/*
 * Draws a piano keyboard from four pictures and turns mouse presses into velocity writes on one
 * parameter per key. Three numbers describe a key: drawn index i, key index k = offset + i, and
 * note = first + k. Pressed bits and rectangles are stored by i, parameters and held keys by k. A
 * press only writes its parameter; the picture changes when UpdateViewFromModel reads the value
 * back and repaints that key. Layout must run after a change of size or offset, because painting
 * and hit testing both read the rectangles it stores.
 */
#include "jucecorvelllib/src/widgets/keyboards/SoftKeyboard.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = KeyboardNames;

// More keys than MIDI has notes would only allocate bits and controllers for nothing.
constexpr std::int32_t kMaxKeys = 128;

// Too many keys is an error, while a negative count quietly becomes an empty keyboard: 129 throws,
// -3 gives 0.
std::int32_t ReadKeyCount(const std::string& name, std::int32_t value)
{
    if (value > kMaxKeys)
        CORVELL_THROW("Attribute (" + name + ") above " + std::to_string(kMaxKeys) + ": " + std::to_string(value));
    return std::max(value, 0);
}

// The integer of a required attribute, base 10, with the texts of the standard conversion errors.
std::int32_t ReadRequiredInteger(const std::string& name, const XmlNode& element)
{
    return ParseKeyboardInteger(GetRequiredAttributeValue(name, &element, ""));
}

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Finiteness and the lower bound
// are tested before the cast, because converting a double outside the int range is undefined
// behaviour.
std::int32_t ReadTruncated(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared,
                           double defaultValue)
{
    const double value = GetAttribute<double>(name, &element, nullptr, defaultValue, shared.mNumericConstants,
                                              static_cast<double>(INT_MAX));
    if (!std::isfinite(value) || value < static_cast<double>(INT_MIN))
        CORVELL_THROW("Attribute (" + name + ") is not a valid number");
    return static_cast<std::int32_t>(value);
}

// The attribute is looked up first so that a missing one throws here instead of silently becoming
// the empty default of the optional read.
std::string ReadPicturePath(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared)
{
    if (FindAttributeNode(name, &element, nullptr) == nullptr)
        CORVELL_THROW("Attribute (" + name + ") required not defined");
    return shared.GetOptionalStringAttribute(name, &element, nullptr, "");
}

// How far left of the next white key's left edge the black key before it starts, in black widths.
float BlackKeyShift(std::int32_t nextWhiteNote) noexcept
{
    // The remainder is taken twice because % keeps the sign in C++: note -1 gives -1 + 12 = 11, so
    // negative notes still find their pitch class.
    switch (((nextWhiteNote % 12) + 12) % 12)
    {
    // Black keys are not centred on the gap between white keys. The one before pitch class 2 or 7
    // lies mostly over its left neighbour, the one before 4 or 11 mostly over its right one, and
    // the one before 9 sits in the middle.
    case 2:
    case 7:
        return -0.6f;
    case 4:
    case 11:
        return -0.4f;
    case 9:
        return -0.5f;
    default:
        return 0.0f;
    }
}

} // namespace

std::unique_ptr<SoftKeyboard> SoftKeyboard::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const std::int32_t nbKeys =
        ReadKeyCount(Names::kNbKeys, ReadRequiredInteger(Names::kNbKeys, element));
    // Without its own attribute the handled count equals the drawn count. The two may differ:
    // drawn keys past the handled ones have no parameter, and handled keys past the drawn ones are
    // reached through the start offset.
    const std::int32_t nbHandled =
        ReadKeyCount(Names::kNbKeysHandled, ReadTruncated(Names::kNbKeysHandled, element, shared, nbKeys));
    const std::int32_t firstNote = ReadRequiredInteger(Names::kFirstMidiNote, element);
    // Notes are first + offset + key: a first note near the int ends would overflow them.
    if (firstNote > kMaxStartNoteOffset || firstNote < -kMaxStartNoteOffset)
        CORVELL_THROW("Attribute (" + Names::kFirstMidiNote + ") out of range: " + std::to_string(firstNote));
    // The default makes all keys from the first note on active. A lower value in the file is
    // raised to the first note.
    std::int32_t firstActive = firstNote;
    if (FindAttributeNode(Names::kFirstActiveMidiNote, &element, nullptr) != nullptr)
        firstActive = std::max(ReadRequiredInteger(Names::kFirstActiveMidiNote, element), firstNote);
    // Unlike the first note, an offset out of range is not rejected here; the constructor clamps
    // it.
    const std::int32_t offset = ReadTruncated(Names::kStartNoteOffset, element, shared, 0.0);
    const std::int32_t whiteMargin = ReadRequiredInteger(Names::kWhiteMargin, element);
    const std::string whitePressed = ReadPicturePath(Names::kWhitePressed, element, shared);
    const std::string whiteReleased = ReadPicturePath(Names::kWhiteReleased, element, shared);
    const std::string blackPressed = ReadPicturePath(Names::kBlackPressed, element, shared);
    const std::string blackReleased = ReadPicturePath(Names::kBlackReleased, element, shared);

    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A resolved list (a "multi-param" range) binds key k to its entry k; a single parameter
    // is the first of consecutive ids.
    std::vector<std::int32_t> ids;
    // A list shorter than the handled count is not used entry by entry: with 3 ids for 25 keys,
    // only the first id counts and the keys get first, first + 1 and so on to first + 24. If that
    // first id is unbound, the list stays empty and no key is handled.
    if (parameters.mIds.size() >= static_cast<std::size_t>(nbHandled))
        ids.assign(parameters.mIds.begin(), parameters.mIds.begin() + nbHandled);
    else if (const std::int32_t first = parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();
             DeclarativeUI::IsBoundParamId(first))
        for (std::int32_t k = 0; k < nbHandled; ++k)
            ids.push_back(first + k);

    auto keyboard = std::make_unique<SoftKeyboard>(title, parameters.mGenerator, ids, whitePressed, whiteReleased,
                                                   blackPressed, blackReleased, firstNote, firstActive, nbKeys,
                                                   whiteMargin, offset);
    const std::pair<const std::string*, const std::string*> pictures[] = {
        {&Names::kWhitePressedImage, &whitePressed},
        {&Names::kWhiteReleasedImage, &whiteReleased},
        {&Names::kBlackPressedImage, &blackPressed},
        {&Names::kBlackReleasedImage, &blackReleased},
    };
    // The constructor has already been given the paths, so the pictures can be tested here by
    // name. A throw also destroys the half-configured keyboard through its unique_ptr.
    for (const auto& [image, path] : pictures)
        if (!keyboard->GetNamedImage(*image).isValid())
            CORVELL_THROW("Can't find image " + *path + " for soft-keyboard " + title);
    DeclarativeUI::ApplyParametersAttributes(*keyboard, *keyboard, shared.mParamTooltipManager, parameters);
    return keyboard;
}

SoftKeyboard::SoftKeyboard(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, const std::string& whitePressed,
                           const std::string& whiteReleased, const std::string& blackPressed,
                           const std::string& blackReleased, std::int32_t firstMidiNote,
                           std::int32_t firstActiveMidiNote, std::int32_t nbKeys, std::int32_t whiteMargin,
                           std::int32_t startNoteOffset)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds),
      mFirstMidiNote(firstMidiNote), mFirstActiveMidiNote(firstActiveMidiNote),
      mStartNoteOffset(BoundedStartNoteOffset(startNoteOffset)),
      mWhiteMargin(whiteMargin)
{
    SetBackgroundImage(KeyboardNames::kWhitePressedImage, whitePressed, false);
    SetBackgroundImage(KeyboardNames::kWhiteReleasedImage, whiteReleased, false);
    SetBackgroundImage(KeyboardNames::kBlackPressedImage, blackPressed, false);
    SetBackgroundImage(KeyboardNames::kBlackReleasedImage, blackReleased, false);
    // The split into white and black is counted without the start offset and is not updated later,
    // so Layout counts again. The sum is the number of drawn keys, which stays fixed for the life
    // of the component.
    for (std::int32_t k = 0; k < std::max(nbKeys, 0); ++k)
        ++(IsWhiteNote(firstMidiNote + k) ? mNbWhiteKeys : mNbBlackKeys);
    const auto count = static_cast<std::size_t>(mNbWhiteKeys + mNbBlackKeys);
    mPressed.assign(count, false);
    mKeyRects.assign(count, KeyRect {});
    // The slot captures this, so it must not outlive the object; the destructor ends its lifetime.
    RegisterSlot<void(int)>(KeyboardNames::kSetStartNoteOffset,
                            DeclarativeUI::GuardSlot<int>(KeyboardNames::kSetStartNoteOffset, name,
                                                          [this](int offset) { SetStartNoteOffset(offset); }));
}

SoftKeyboard::~SoftKeyboard()
{
    // Done in the destructor body, while the members used by the slot still exist.
    EndSlotLifetime();
}

std::int32_t SoftKeyboard::NoteOfDrawnKey(std::int32_t drawnIndex) const noexcept
{
    return mFirstMidiNote + mStartNoteOffset + drawnIndex;
}

bool SoftKeyboard::IsKeyShownPressed(std::int32_t drawnIndex) const
{
    return drawnIndex >= 0 && drawnIndex < GetNbDrawnKeys() && mPressed[static_cast<std::size_t>(drawnIndex)];
}

SoftKeyboard::KeyRect SoftKeyboard::GetKeyRect(std::int32_t drawnIndex) const
{
    if (drawnIndex < 0 || drawnIndex >= GetNbDrawnKeys())
        return {};
    return mKeyRects[static_cast<std::size_t>(drawnIndex)];
}

void SoftKeyboard::UpdateAfterChildrenLoading()
{
    // A zero width at load would make the margin's scale infinite: it is taken at the first
    // layout with a width instead.
    mInvInitialWidth = getWidth() > 0 ? 1.0f / static_cast<float>(getWidth()) : 0.0f;
    // The base version is called by name, since this class's override would run Layout too and lay
    // out the keys twice.
    SmartComponent::UpdateChildrenBounds();
    Layout();
}

void SoftKeyboard::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    Layout();
}

// Places white keys from left to right and derives each black key from the white key after it.
// Edges are computed from the key's position and then truncated, so rounding errors do not add up:
// 7 white keys over 100 pixels start at 0, 14, 28, 42, 57 and so on, and widths differ by a pixel.
void SoftKeyboard::Layout()
{
    const std::int32_t W = getWidth();
    const std::int32_t H = getHeight();
    if (mInvInitialWidth == 0.0f && W > 0)
        mInvInitialWidth = 1.0f / static_cast<float>(W);
    const juce::Image whiteReleased = GetNamedImage(KeyboardNames::kWhiteReleasedImage);
    const juce::Image blackReleased = GetNamedImage(KeyboardNames::kBlackReleasedImage);

    // The white keys actually drawn, which a start offset may change from the count at load.
    std::int32_t drawnWhite = 0;
    // The count depends on where the range starts: 13 keys from a C hold 8 white ones, but one
    // semitone higher only 7.
    for (std::int32_t i = 0; i < GetNbDrawnKeys(); ++i)
        drawnWhite += IsWhiteNote(NoteOfDrawnKey(i)) ? 1 : 0;
    const float whiteW = drawnWhite > 0 ? static_cast<float>(W) / static_cast<float>(drawnWhite) : 0.0f;
    const bool pictures = whiteReleased.getWidth() > 0 && whiteReleased.getHeight() > 0;
    // Black keys keep the proportion of the two released pictures. With pictures 12 and 20 pixels
    // wide and white keys of 30, a black key is 12 * 30 / 20 = 18 wide. The white picture's size
    // is the divisor, hence the test above.
    const std::int32_t blackW =
        pictures ? static_cast<std::int32_t>(static_cast<float>(blackReleased.getWidth()) * whiteW /
                                             static_cast<float>(whiteReleased.getWidth()))
                 : 0;
    mBlackKeyHeight = pictures ? static_cast<std::int32_t>(static_cast<float>(H) *
                                                           static_cast<float>(blackReleased.getHeight()) /
                                                           static_cast<float>(whiteReleased.getHeight()))
                               : 0;
    // The margin from the GUI file, scaled with the width, may leave the int range.
    const std::int32_t margin = Utils::LayoutPixels(
        static_cast<double>(static_cast<float>(mWhiteMargin) * mInvInitialWidth * static_cast<float>(W)));

    std::int32_t w = 0;
    for (std::int32_t i = 0; i < GetNbDrawnKeys(); ++i)
    {
        const std::int32_t note = NoteOfDrawnKey(i);
        if (!IsWhiteNote(note))
            continue;
        const auto x0 = static_cast<std::int32_t>(static_cast<float>(w) * whiteW);
        // The margin is taken from the right edge only. A margin wider than the key leaves an
        // extent of zero or less, which is neither drawn nor hit.
        const std::int32_t x1 = std::min(static_cast<std::int32_t>(static_cast<float>(w + 1) * whiteW) - margin, W);
        mKeyRects[static_cast<std::size_t>(i)] = {x0, x1};
        ++w;
        // The first drawn key has no drawn key before it, so index i - 1 is used only from i = 1
        // on.
        if (i > 0 && !IsWhiteNote(note - 1))
        {
            // The shift is negative and truncated toward zero. For a black width of 18 before
            // pitch class 2, 18 * -0.6 = -10.8 becomes -10, so the key covers x0 - 10 to x0 + 8.
            const auto shift = static_cast<std::int32_t>(static_cast<float>(blackW) * BlackKeyShift(note));
            mKeyRects[static_cast<std::size_t>(i - 1)] = {x0 + shift, x0 + shift + blackW};
        }
    }
    repaint();
}

void SoftKeyboard::SetScaledPictureCacheEnabled(bool enabled)
{
    mCacheEnabled = enabled;
    if (!enabled)
        for (ScaledPicture& scaled : mScaled)
            scaled = {};
    repaint();
}

void SoftKeyboard::DrawKey(juce::Graphics& g, ScaledPicture& cache, const juce::Image& picture,
                           const KeyRect& rect, std::int32_t height, bool cached) const
{
    const std::int32_t width = rect.mX1 - rect.mX0;
    if (!picture.isValid() || width <= 0)
        return;
    const juce::Rectangle<float> area(static_cast<float>(rect.mX0), 0.0f, static_cast<float>(width),
                                      static_cast<float>(height));
    // An image cannot have a height of zero, so that case also takes the direct path.
    if (!cached || height <= 0)
    {
        g.drawImage(picture, area);
        return;
    }
    // Comparing juce images compares the pixel data they share, so a replaced picture empties the
    // cache. Only one height is kept at a time, while each width met gets its own entry because
    // rounding gives neighbouring keys different widths.
    if (cache.mSource != picture || cache.mHeight != height)
    {
        cache.mSource = picture;
        cache.mHeight = height;
        cache.mByWidth.clear();
    }
    auto found = cache.mByWidth.find(width);
    if (found == cache.mByWidth.end())
    {
        juce::Image scaled(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            // The inner scope ends the drawing context before the finished image is stored and
            // drawn.
            juce::Graphics sg(scaled);
            sg.drawImage(picture, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width),
                                                         static_cast<float>(height)));
        }
        found = cache.mByWidth.emplace(width, scaled).first;
    }
    g.drawImageAt(found->second, rect.mX0, 0);
}

// The order of the passes matters: white keys, then the shade, then black keys, which therefore
// overlap the white ones and are not darkened.
void SoftKeyboard::PaintComponent(juce::Graphics& g)
{
    GetCurrentDrawable().PaintBackground(g);
    const std::int32_t H = getHeight();
    const juce::Image whitePressed = GetNamedImage(KeyboardNames::kWhitePressedImage);
    const juce::Image whiteReleased = GetNamedImage(KeyboardNames::kWhiteReleasedImage);
    const juce::Image blackPressed = GetNamedImage(KeyboardNames::kBlackPressedImage);
    const juce::Image blackReleased = GetNamedImage(KeyboardNames::kBlackReleasedImage);
    const bool shaded = mFirstMidiNote + mStartNoteOffset < mFirstActiveMidiNote;
    // Pre-scaled pictures only match the rescaled ones when drawn one to one.
    const bool cached = mCacheEnabled && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
    const juce::Rectangle<int> clip = g.getClipBounds();
    // Only the horizontal extent is tested, which suits the full-height strips that
    // UpdateViewFromModel repaints.
    const auto visible = [&clip](const KeyRect& rect) { return rect.mX1 > clip.getX() && rect.mX0 < clip.getRight(); };

    std::int32_t shadeEnd = 0;
    for (std::int32_t i = 0; i < GetNbDrawnKeys(); ++i)
    {
        if (!IsWhiteNote(NoteOfDrawnKey(i)))
            continue;
        const KeyRect rect = mKeyRects[static_cast<std::size_t>(i)];
        const bool pressed = mPressed[static_cast<std::size_t>(i)];
        const juce::Image& picture = pressed ? whitePressed : whiteReleased;
        if (visible(rect))
            DrawKey(g, mScaled[pressed ? 0 : 1], picture, rect, H, cached);
        // This runs for keys outside the clip too, otherwise a partial repaint would shade a
        // shorter band. With first note 48, offset 0 and first active note 53, the band reaches
        // the right edge of note 52.
        if (shaded && (i >= GetNbHandledKeys() || NoteOfDrawnKey(i) < mFirstActiveMidiNote))
            shadeEnd = rect.mX1;
    }
    // If drawn key 0 is black, its left edge, and so the band's start, can be negative.
    const std::int32_t start = GetNbDrawnKeys() > 0 ? mKeyRects.front().mX0 : 0;
    if (shaded && shadeEnd > start)
    {
        g.setColour(juce::Colours::black.withAlpha(static_cast<juce::uint8>(128)));
        g.fillRect(start, 0, shadeEnd - start, H);
    }
    for (std::int32_t i = 0; i < GetNbDrawnKeys(); ++i)
    {
        if (IsWhiteNote(NoteOfDrawnKey(i)))
            continue;
        const KeyRect rect = mKeyRects[static_cast<std::size_t>(i)];
        const bool pressed = mPressed[static_cast<std::size_t>(i)];
        const juce::Image& picture = pressed ? blackPressed : blackReleased;
        if (visible(rect))
            DrawKey(g, mScaled[pressed ? 2 : 3], picture, rect, mBlackKeyHeight, cached);
    }
}

// Gives the key index, not the drawn index. With a negative offset a real key can also have a
// negative index: offset -3 makes drawn key 0 return -3. Callers must therefore pass the result
// through IsKeyUsable and not just compare it with -1.
std::int32_t SoftKeyboard::KeyIndexAt(juce::Point<int> position) const
{
    const std::int32_t x = position.x;
    const std::int32_t y = position.y;
    if (x < 0 || x > getWidth() || y < 0 || y > getHeight())
        return -1;
    // Black keys lie over the white ones; a key of no width (never placed) is never hit.
    for (const bool white : {false, true})
        for (std::int32_t i = 0; i < GetNbDrawnKeys(); ++i)
        {
            if (IsWhiteNote(NoteOfDrawnKey(i)) != white)
                continue;
            const KeyRect rect = mKeyRects[static_cast<std::size_t>(i)];
            // Both edges count as inside, so on a border shared by two keys of one colour the
            // lower index wins. Below the black key height the search goes on to the white keys.
            if (rect.mX1 > rect.mX0 && rect.mX0 <= x && x <= rect.mX1 && (white || y <= mBlackKeyHeight))
                return mStartNoteOffset + i;
        }
    return -1;
}

bool SoftKeyboard::IsKeyUsable(std::int32_t keyIndex) const noexcept
{
    // Key k plays note first + k, the same test as the shading of the inactive keys.
    return keyIndex >= 0 && keyIndex < GetNbHandledKeys() && mFirstMidiNote + keyIndex >= mFirstActiveMidiNote;
}

std::int32_t SoftKeyboard::GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                                   std::int32_t height) const
{
    // The same point can give two ratios: y = 30 on a black key 60 high is 0.5 by the black rule,
    // but 0.3 by the white rule in a component 100 high.
    const std::int32_t reference = (isBlack && !useWhiteRule) ? mBlackKeyHeight : height;
    // Avoids a division by zero before any layout; 1 is still above zero, so the press counts as
    // one.
    if (reference <= 0)
        return 1;
    return VelocityFromRatio(static_cast<float>(y) / static_cast<float>(reference));
}

// The index is checked before it is used as a subscript. The gesture object spans the write, so
// each press or release is a gesture of its own. Velocity 127 becomes 1.0 and 0 becomes 0, which
// shows the key released.
void SoftKeyboard::SendVelocity(std::int32_t keyIndex, std::int32_t velocity)
{
    // A key whose parameter name resolved to nothing has no controller: the press is dropped.
    if (keyIndex < 0 || keyIndex >= GetNbHandledKeys()
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(keyIndex)])
        || GetBoundParameters()[static_cast<std::size_t>(keyIndex)].mController == nullptr)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(keyIndex);
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(static_cast<float>(velocity) * (1.0f / 127.0f), true);
}

void SoftKeyboard::mouseDown(const juce::MouseEvent& event)
{
    const juce::Point<int> down = event.mouseDownPosition.roundToInt();
    const std::int32_t k = KeyIndexAt(down);
    if (!IsKeyUsable(k))
        return;
    const bool black = !IsWhiteNote(mFirstMidiNote + k);
    // The map is keyed by the key where the press began; the value is the key sounding now, or -1
    // while none is.
    mHeldKeys[k] = k;
    SendVelocity(k, GetVelocityFromPosition(black, false, down.y, getHeight()));
}

void SoftKeyboard::mouseUp(const juce::MouseEvent& event)
{
    const std::int32_t k = KeyIndexAt(event.mouseDownPosition.roundToInt());
    if (!IsKeyUsable(k))
        return;
    const auto held = mHeldKeys.find(k);
    // With -1 the drag has already released its key, so nothing is left to send. That entry stays
    // until the next press on the same key overwrites it.
    if (held == mHeldKeys.end() || held->second == -1 || held->second >= GetNbHandledKeys())
        return;
    SendVelocity(held->second, 0);
    mHeldKeys.erase(held);
}

// Slides from key to key: pressing 10 and moving to 11 releases 10, sets the entry to -1, then
// presses 11. Moving off the keys or onto an unusable one stops after the release, and coming back
// presses again. Movement within one key writes nothing.
void SoftKeyboard::mouseDrag(const juce::MouseEvent& event)
{
    const std::int32_t current = KeyIndexAt(event.getPosition());
    const std::int32_t start = KeyIndexAt(event.mouseDownPosition.roundToInt());
    const auto held = mHeldKeys.find(start);
    if (held == mHeldKeys.end())
        return;
    if (current != held->second && held->second != -1)
    {
        SendVelocity(held->second, 0);
        held->second = -1;
    }
    if (current != held->second && IsKeyUsable(current))
    {
        held->second = current;
        // The velocity of a key reached by dragging uses the white rule, even for a black key.
        SendVelocity(current, GetVelocityFromPosition(false, true, event.getPosition().y, getHeight()));
    }
}

// With the same limit on the first note in Create, the highest possible note is 65536 + 65536 +
// 127 = 131199.
std::int32_t SoftKeyboard::BoundedStartNoteOffset(std::int32_t offset) noexcept
{
    // Far past every note, and the note and key arithmetic of any offset stays inside int.
    return std::clamp(offset, -kMaxStartNoteOffset, kMaxStartNoteOffset);
}

void SoftKeyboard::SetStartNoteOffset(std::int32_t requested)
{
    const std::int32_t offset = BoundedStartNoteOffset(requested);
    // Compared after clamping, so repeated requests beyond the bound change nothing.
    if (offset == mStartNoteOffset)
        return;
    mStartNoteOffset = offset;
    // The rectangles must be new before the parameters are read again, since UpdateViewFromModel
    // repaints by them.
    Layout();
    if (std::find(mPressed.begin(), mPressed.end(), true) == mPressed.end())
        return;
    // Bits of drawn keys without a parameter now would otherwise keep the old state.
    std::fill(mPressed.begin(), mPressed.end(), false);
    // Pressed bits belong to drawn positions: key 5 is bit 5 at offset 0 but bit 3 at offset 2.
    // All bits are off at this point, so this loop only has to turn on the keys whose parameter is
    // above 0.
    for (const std::int32_t id : mParamIds)
        UpdateViewFromModel(id);
    repaint();
}

// The only place where a pressed bit becomes true, whether the value came from the mouse or from
// elsewhere. Ids that are unbound, not in the list or without a controller are ignored.
void SoftKeyboard::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (!DeclarativeUI::IsBoundParamId(paramId) || found == mParamIds.end())
        return;
    const auto k = static_cast<std::int32_t>(found - mParamIds.begin());
    if (GetBoundParameters()[static_cast<std::size_t>(k)].mController == nullptr)
        return;
    // A handled key scrolled out of the drawn range has no bit to update.
    const std::int32_t i = k - mStartNoteOffset;
    if (i < 0 || i >= GetNbDrawnKeys())
        return;
    const bool pressed = std::clamp(GetParameterControllerAt(k).GetValue(), 0.0f, 1.0f) > 0.0f;
    // An unchanged state ends here, so a velocity moving between two values above 0 causes no
    // repaint.
    if (pressed == mPressed[static_cast<std::size_t>(i)])
        return;
    mPressed[static_cast<std::size_t>(i)] = pressed;
    const KeyRect rect = mKeyRects[static_cast<std::size_t>(i)];
    // The strip is one pixel wider than the key and of full height; PaintComponent then redraws
    // each key that crosses it, including black keys lying over a white one.
    repaint(rect.mX0, 0, rect.mX1 - rect.mX0 + 1, getHeight());
}

} // namespace Corvell::JuceCorvellLib
