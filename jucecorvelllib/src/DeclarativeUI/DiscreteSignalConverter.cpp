/*
 * Turns an integer index into the stored value at that position and emits it on the signal that
 * belongs to the converter's type. GetTypeAndChildrenInfo reads the type and the entries from XML,
 * and the constructor takes both and registers the slots. CreateSignal builds an output signal
 * when its name is asked for, so the signal members stay null until then and Convert tests them
 * before emitting. The order of kTypes must follow the enum Type, since parsing and GetSignalName
 * both go from one to the other by position.
 */
#include "jucecorvelllib/src/DeclarativeUI/DiscreteSignalConverter.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/Gradient.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

using namespace DeclarativeUI;

using namespace XMLUtilsInternal;

namespace
{

// The name is compared with the XML text, while the signal stays a C string because GetSignalName
// hands it out directly.
struct TypeRow
{
    std::string_view mName;
    const char* mSignal;
};

// Rows stand in the order of the enum Type: "int" is row 2 and kInt is 2. A new type needs its row
// at the matching position, or names and signals shift against the enum.
constexpr std::array<TypeRow, 9> kTypes { {
    { "string", "StringChanged" },
    { "color", "ColorChanged" },
    { "int", "IntChanged" },
    { "double", "DoubleChanged" },
    { "string_int", "StringIntChanged" },
    { "int_int", "IntIntChanged" },
    { "int_int_int", "IntIntIntChanged" },
    { "double_double", "DoubleDoubleChanged" },
    { "gradient", "GradientChanged" },
} };

std::string Prefix(bool paramVariant)
{
    return paramVariant ? "[discrete_param_converter] " : "[discrete_signal_converter] ";
}

// Pads to eight digits, so 0x00FF0000 gives "00FF0000" and the alpha digits are kept even when
// zero.
std::string Argb(std::uint32_t argb)
{
    // Eight hex digits and the terminating null.
    char text[9];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(argb));
    return text;
}

// Stops as "position,AARRGGBB" with six decimals, joined by ";".
std::string CanonicalGradient(const std::string& text, const SShared& shared, const std::string& name)
{
    const auto stops = Gradient::ParseGradientColors(text, &shared);
    // The comparison is exact, so a first stop at 0.01 or a last one at 0.99 is refused. The size
    // test comes first because front() and back() need a non-empty list.
    if (stops.size() < 2 || stops.front().position != 0.0f || stops.back().position != 1.0f)
        CORVELL_THROW(name + ": gradient " + text + " needs at least two stops, the first at 0 and the last at 1.");
    std::string result;
    for (const auto& stop : stops)
    {
        // The largest float printed with "%f" has 39 digits before the point and six after it,
        // which still fits.
        char position[64];
        std::snprintf(position, sizeof(position), "%f", static_cast<double>(stop.position));
        if (!result.empty())
            result += ";";
        // A red stop halfway becomes "0.500000,FFFF0000".
        result += std::string(position) + "," + Argb(stop.colour.getARGB());
    }
    return result;
}

// Fills only the fields that the type uses; the others keep their defaults from Entry. A missing
// required attribute ends in an exception rather than a default value.
DiscreteSignalConverter::Entry ReadEntry(const XmlNode& child, DiscreteSignalConverter::Type type,
                                         const std::string& name, SShared& shared, bool paramVariant)
{
    using T = DiscreteSignalConverter;
    DiscreteSignalConverter::Entry entry;
    const auto& constants = shared.mNumericConstants;
    if (GetBoolAttributeOrDefault("ignore", &child, nullptr, false, constants))
    {
        if (OwnAttribute(&child, "string") != nullptr || OwnAttribute(&child, "int") != nullptr
            || OwnAttribute(&child, "color") != nullptr)
            CORVELL_THROW(Prefix(paramVariant) + "ignored child can't have a value." + name);
        // The ignored entry is still returned and stored, so it takes up an index. With children
        // 10, ignored, 30, index 2 still finds 30.
        entry.mIgnored = true;
        return entry;
    }
    // These readers look up attributes on the child alone and take the constants from the shared
    // state, so values may be written with constants that a loop or scope has defined.
    const auto text = [&](const char* attribute) { return shared.GetRequiredStringAttribute(attribute, &child, nullptr, ""); };
    const auto integer = [&](const char* attribute) {
        return GetRequiredAttribute<int>(attribute, &child, nullptr, constants, "", INT_MAX);
    };
    const auto real = [&](const char* attribute) {
        return GetRequiredAttribute<double>(attribute, &child, nullptr, constants, "", DBL_MAX);
    };
    switch (type)
    {
    case T::kString: entry.mText = text("string"); break;
    case T::kColor:
    {
        const XmlAttribute* colour = OwnAttribute(&child, "color");
        if (colour == nullptr)
            CORVELL_THROW("Attribute (color) required not defined");
        // Colours go to mSecondText, not mText. Convert and the "ChangeChildValue" slot use the
        // same field, so the three places must agree.
        entry.mSecondText = Argb(AColour::ColourFromAttribute(colour, shared));
        break;
    }
    case T::kInt: entry.mInt1 = integer("int"); break;
    case T::kDouble: entry.mDouble1 = real("double"); break;
    case T::kStringInt:
        entry.mText = text("string");
        entry.mInt1 = integer("int");
        break;
    case T::kIntInt:
        entry.mInt1 = integer("int1");
        entry.mInt2 = integer("int2");
        break;
    case T::kIntIntInt:
        entry.mInt1 = integer("int1");
        entry.mInt2 = integer("int2");
        entry.mInt3 = integer("int3");
        break;
    case T::kDoubleDouble:
        entry.mDouble1 = real("double1");
        entry.mDouble2 = real("double2");
        break;
    // The gradient is checked and rewritten here, once, so that Convert can emit the stored text
    // as it is.
    case T::kGradient: entry.mSecondText = CanonicalGradient(text("gradient"), shared, name); break;
    }
    return entry;
}

} // namespace

//==============================================================================
// DiscreteSignalConverter

DiscreteSignalConverter::TypeAndEntries DiscreteSignalConverter::GetTypeAndChildrenInfo(const XmlNode& element,
                                                                                        const std::string& name,
                                                                                        SShared& shared,
                                                                                        bool paramVariant)
{
    TypeAndEntries result;
    const std::string type = GetRequiredAttributeValue("type", &element, "");
    std::size_t index = 0;
    // Without a match the index ends at the table size, which the next test takes as an unknown
    // type.
    while (index < kTypes.size() && kTypes[index].mName != type)
        ++index;
    if (index == kTypes.size())
        CORVELL_THROW(Prefix(paramVariant) + "Unknown type " + type);
    // The row number is the enum value. This must be set before the expansion below, whose
    // callback reads result.mType for each child.
    result.mType = static_cast<Type>(index);
    // Children made by loops, scopes and templates arrive in expansion order, and that order gives
    // the entries their indices. The flag makes loop constants usable as numbers inside attributes
    // such as "int".
    ExpandNodeChildren(&element, shared, "child", [&](XmlNode& child) {
        if (NameOf(&child) == "child")
            result.mEntries.push_back(ReadEntry(child, result.mType, name, shared, paramVariant));
    }, kExpandNumericConstants);
    return result;
}

const char* DiscreteSignalConverter::GetSignalName(Type type) noexcept
{
    // A negative type turns into a very large unsigned number here, so the single upper bound also
    // catches it and gives an empty name.
    const auto index = static_cast<std::size_t>(type);
    return index < kTypes.size() ? kTypes[index].mSignal : "";
}

// Registers the slots that connections find by name. "ChangeChildValue" exists only for string,
// colour and int converters, with a signature that depends on the type.
DiscreteSignalConverter::DiscreteSignalConverter(const std::string& name, Type type, std::vector<Entry> entries)
    : mName(name), mType(type), mEntries(std::move(entries))
{
    RegisterSlot<void(int)>("Convert", std::function<void(int)>([this](int index) { Convert(index); }));
    RegisterSlot<void()>("ConvertVoid", std::function<void()>([this] { ConvertVoid(); }));
    // The argument is inverted: 1 disables the converter, 0 or a negative value enables it again.
    RegisterSlot<void(int)>("SetDisabled", std::function<void(int)>([this](int value) { mEnabled = value <= 0; }));
    // An index outside the entries writes nothing.
    const auto entryAt = [this](int index) -> Entry* {
        // The lookup runs at each call and not at registration, so it also holds after SetEntries
        // has replaced the list.
        return index >= 0 && static_cast<std::size_t>(index) < mEntries.size() ? &mEntries[static_cast<std::size_t>(index)]
                                                                               : nullptr;
    };
    // The value comes first and the index second. Only the stored entry changes; nothing is
    // emitted until the next Convert of that index.
    if (type == kString || type == kColor)
        RegisterSlot<void(const std::string&, int)>(
            "ChangeChildValue", std::function<void(const std::string&, int)>([this, entryAt](const std::string& value, int index) {
                if (Entry* entry = entryAt(index))
                    (mType == kString ? entry->mText : entry->mSecondText) = value;
            }));
    else if (type == kInt)
        RegisterSlot<void(int, int)>("ChangeChildValue", std::function<void(int, int)>([entryAt](int value, int index) {
            if (Entry* entry = entryAt(index))
                entry->mInt1 = value;
        }));
}

DiscreteSignalConverter::~DiscreteSignalConverter()
{
    // Runs in the destructor body, while the entries and signals that the slots reach through this
    // still exist.
    EndSlotLifetime();
}

// The signature is deduced from the member passed in, so a call can't pair a signal member with
// another signature.
template <typename Sig>
void DiscreteSignalConverter::Make(std::unique_ptr<boost::signals2::signal<Sig>>& signal, const std::string& name)
{
    RegisterOwnedSignal<Sig>(name, signal);
}

// Names outside the converter's own outputs go to the base class, whose result is returned. Any of
// the nine outputs can be created, but Convert emits only on the one of mType.
bool DiscreteSignalConverter::CreateSignal(const std::string& name)
{
    if (name == "DoubleChanged")
        Make(mDoubleChanged, name);
    else if (name == "DoubleDoubleChanged")
        Make(mDoubleDoubleChanged, name);
    else if (name == "IntIntChanged")
        Make(mIntIntChanged, name);
    else if (name == "IntIntIntChanged")
        Make(mIntIntIntChanged, name);
    else if (name == "StringIntChanged")
        Make(mStringIntChanged, name);
    else if (name == "StringChanged")
        Make(mStringChanged, name);
    else if (name == "ColorChanged")
        Make(mColorChanged, name);
    else if (name == "GradientChanged")
        Make(mGradientChanged, name);
    else if (name == "IntChanged")
        Make(mIntChanged, name);
    else
        return Signals::CreateSignal(name);
    return true;
}

bool DiscreteSignalConverter::ConnectInput(Signals& source, const std::string& signalName)
{
    RegistryEntry signal;
    if (!source.GetSignal(signalName, signal))
        CORVELL_THROW("this signal is not registered: " + signalName);
    // A signal without arguments has no index to give, so it goes to "ConvertVoid", which runs
    // through all entries.
    return SignalConnector(&source, this).Connect(signalName, signal.type == e_void_void ? "ConvertVoid" : "Convert");
}

bool DiscreteSignalConverter::ConnectOutput(Slots& destination, const std::string& slotText)
{
    return SignalConnector(this, &destination).Connect(GetSignalName(mType), slotText);
}

// Emits at most one value per call. An index that selects nothing is dropped silently, so
// listeners keep the last value they received.
void DiscreteSignalConverter::Convert(std::int32_t index)
{
    // A string converter without entries passes the index on as text: 7 emits "7". This must come
    // before the range check, which would reject every index of an empty list.
    if (mEntries.empty() && mType == kString)
    {
        if (mStringChanged)
            (*mStringChanged)(std::to_string(index));
        return;
    }
    // The sign is tested before the cast, which would otherwise turn -1 into a huge unsigned
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return;
    const Entry& entry = mEntries[static_cast<std::size_t>(index)];
    if (entry.mIgnored || !mEnabled)
        return;
    // Each case reads the fields that ReadEntry filled for the same type and emits only if its
    // signal has been created.
    switch (mType)
    {
    case kString: if (mStringChanged) (*mStringChanged)(entry.mText); break;
    case kColor: if (mColorChanged) (*mColorChanged)(entry.mSecondText); break;
    case kInt: if (mIntChanged) (*mIntChanged)(entry.mInt1); break;
    case kDouble: if (mDoubleChanged) (*mDoubleChanged)(entry.mDouble1); break;
    case kStringInt: if (mStringIntChanged) (*mStringIntChanged)(entry.mText, entry.mInt1); break;
    case kIntInt: if (mIntIntChanged) (*mIntIntChanged)(entry.mInt1, entry.mInt2); break;
    case kIntIntInt: if (mIntIntIntChanged) (*mIntIntIntChanged)(entry.mInt1, entry.mInt2, entry.mInt3); break;
    case kDoubleDouble: if (mDoubleDoubleChanged) (*mDoubleDoubleChanged)(entry.mDouble1, entry.mDouble2); break;
    case kGradient: if (mGradientChanged) (*mGradientChanged)(entry.mSecondText); break;
    }
}

// Emits the entries one after another in index order: 10, ignored, 30 gives 10 and then 30. With
// no entries the loop does not run, so even a string converter emits nothing here.
void DiscreteSignalConverter::ConvertVoid()
{
    // A slot may change the entries: the count is read once.
    const auto count = static_cast<std::int32_t>(mEntries.size());
    for (std::int32_t index = 0; index < count; ++index)
        Convert(index);
}

} // namespace Corvell::JuceCorvellLib
