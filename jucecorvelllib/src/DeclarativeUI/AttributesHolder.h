#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributeValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class AttributesHolder;

/** The declared value type of an attribute. (Also called the attribute's kind; one name is
    kept here.) */
enum class AttributeType : std::uint32_t
{
    Bool = 0,
    Int = 1,
    Unsigned = 2,
    Double = 3,
    String = 4,
    Colour = 5
};

/** The type a value's alternative stands for: both string alternatives are String. */
AttributeType TypeOfValue(const AttributeValue& value) noexcept;

/** Flags of an attribute table row. */
enum AttributeFlags : std::uint32_t
{
    /** No set-slot writes it. */
    kAttributeReadOnly = 1,
    /** CopyAttributesFrom skips it. */
    kAttributeNotCopied = 2
};

/** One attribute of a class: type, declared default, how to read and write it. The callables
    capture plain data only (member pointers, a name, a constant), never a holder. */
struct AttributeEntry
{
    using Getter = std::function<AttributeValue(const AttributesHolder&)>;
    using Setter = std::function<void(AttributesHolder&, const AttributeValue&)>;
    /** The written form to a value; `holderName` is for messages. Empty for most rows. (Also
        called the row's third, optional callback.) */
    using Parser = std::function<AttributeValue(const std::string& text, const std::string& holderName)>;

    AttributeType type = AttributeType::Bool;
    AttributeValue defaultValue;
    Getter getter;
    Setter setter;
    Parser parser;
    std::uint32_t flags = 0;
};

/** The attributes of one class by XML name, built once on first use:
    @code
    const AttributesTable& Knob::GetAttributesTable() const
    {
        static const AttributesTable table = [] {
            AttributesTable t = Base::BuildTable("knob");
            t.AddField<&Knob::mSensitivity>("sensitivity", 1.0);
            return t;
        }();
        return table;
    }
    @endcode
    A row added under a name that exists replaces it.
*/
class AttributesTable
{
public:
    /** Hashes a name as a view, so a lookup builds no string. */
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    using Entries = std::unordered_map<std::string, AttributeEntry, NameHash, std::equal_to<>>;

    explicit AttributesTable(std::string name = {}) : mName(std::move(name)) {}

    /** The vocabulary name of the class ("smartcomponent", "drawable", ...). */
    const std::string& GetName() const noexcept { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /** The row under `name`, created empty when absent; the caller assigns it whole. */
    AttributeEntry& Add(std::string_view name) { return mEntries[std::string(name)]; }
    AttributeEntry& Add(std::string&& name) { return mEntries[std::move(name)]; }

    /** Throws std::out_of_range "attribute " + name + " not found." */
    const AttributeEntry& GetEntry(std::string_view name) const;
    const AttributeEntry* FindEntry(std::string_view name) const;

    const Entries& GetEntries() const noexcept { return mEntries; }

    /** A row over a reading and a writing member function; the type follows the value type
        (bool, int, unsigned, float/double, std::string, juce::Colour). */
    template <typename Holder, typename Value, typename SetValue>
    void AddAccessors(std::string_view name, AttributeValue defaultValue, Value (Holder::*getter)() const,
                      void (Holder::*setter)(SetValue));

    /** A row over a data member: the setter stores only a differing value, then calls the
        holder's OnAttributeFieldChanged (a repaint, for components). */
    template <auto Member>
    void AddField(std::string_view name, AttributeValue defaultValue, std::uint32_t flags = 0);

    /** A row over a data member whose setter stores only a differing value and asks for no
        repaint: the holder reads the member at its next paint or gesture. `parser` reads the
        written form where it is not the plain value (a list of modifier keys, say). */
    template <auto Member>
    void AddMember(std::string_view name, AttributeValue defaultValue, AttributeEntry::Parser parser = {},
                   std::uint32_t flags = 0);

    /** A text row for the component's named image `name`: the getter answers the stored path
        (empty when none), the setter stores a new one through SmartComponent::SetBackgroundImage
        with the existence check on, so an unknown image leaves the row unchanged. Holders are
        SmartComponents. */
    void AddNamedImage(const std::string& name);

    /** A read-only constant row (flags read-only and not copied). */
    void AddConstant(std::string_view name, AttributeValue value);

    /** One delegating row per row of `subTable`, named `prefix` + its name; `member` reaches
        the sub-holder inside a holder of the owning class. The sub-holder's own table is asked
        at every call, so a derived sub-holder's rows decide. */
    void AddPrefixed(std::string_view prefix, std::function<AttributesHolder*(AttributesHolder&)> member,
                     const AttributesTable& subTable);

private:
    template <auto Member, bool NotifyHolder>
    void AddMemberRow(std::string_view name, AttributeValue defaultValue, std::uint32_t flags);

    std::string mName;
    Entries mEntries;
};

/** An object whose attributes are read and written by XML name at run time.

    Every drawable and every component derives from it and returns its class's table.
*/
class AttributesHolder
{
public:
    virtual ~AttributesHolder();

    /** The table of the object's class; the same object for every instance. */
    virtual const AttributesTable& GetAttributesTable() const = 0;

    /** Called by field rows after they stored a changed value; components repaint. */
    virtual void OnAttributeFieldChanged() {}

    /** GetAttributesTable().GetEntry(name): the holder's name for the table's GetEntry. */
    const AttributeEntry& GetAttribute(std::string_view name) const { return GetAttributesTable().GetEntry(name); }

    /** Writes every copied attribute of `source` whose value differs from this holder's. With
        the same class all rows are taken; otherwise rows of the same name and type. */
    void CopyAttributesFrom(const AttributesHolder& source);
};

namespace AttributeDetail
{

template <typename T>
constexpr AttributeType TypeFor() noexcept
{
    if constexpr (std::is_same_v<T, bool>)
        return AttributeType::Bool;
    else if constexpr (std::is_same_v<T, unsigned>)
        return AttributeType::Unsigned;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return AttributeType::Int;
    else if constexpr (std::is_floating_point_v<T>)
        return AttributeType::Double;
    else if constexpr (std::is_same_v<T, juce::Colour>)
        return AttributeType::Colour;
    else
        return AttributeType::String;
}

template <typename T>
T Convert(const AttributeValue& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.ToBool();
    else if constexpr (std::is_same_v<T, unsigned>)
        return value.ToUnsigned();
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(value.ToInt());
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return value.ToInt64();
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(value.ToInt());
    else if constexpr (std::is_same_v<T, float>)
        return value.ToFloat();
    else if constexpr (std::is_floating_point_v<T>)
        return value.ToDouble();
    else if constexpr (std::is_same_v<T, juce::Colour>)
        return value.ToColour();
    else
        return T(value.ToString());
}

template <typename T>
AttributeValue Wrap(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return AttributeValue(static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, unsigned>)
        return AttributeValue(static_cast<std::int64_t>(value));
    else
        return AttributeValue(value);
}

template <typename>
struct MemberOf;

template <typename Holder, typename Value>
struct MemberOf<Value Holder::*>
{
    using HolderType = Holder;
    using ValueType = Value;
};

} // namespace AttributeDetail

template <typename Holder, typename Value, typename SetValue>
void AttributesTable::AddAccessors(std::string_view name, AttributeValue defaultValue,
                                   Value (Holder::*getter)() const, void (Holder::*setter)(SetValue))
{
    using Stored = std::decay_t<Value>;
    using Taken = std::decay_t<SetValue>;
    AttributeEntry& entry = Add(name);
    entry = AttributeEntry {};
    entry.type = AttributeDetail::TypeFor<Stored>();
    entry.defaultValue = std::move(defaultValue);
    entry.getter = [getter](const AttributesHolder& holder) {
        return AttributeDetail::Wrap<Stored>((dynamic_cast<const Holder&>(holder).*getter)());
    };
    entry.setter = [setter](AttributesHolder& holder, const AttributeValue& value) {
        (dynamic_cast<Holder&>(holder).*setter)(AttributeDetail::Convert<Taken>(value));
    };
}

template <auto Member, bool NotifyHolder>
void AttributesTable::AddMemberRow(std::string_view name, AttributeValue defaultValue, std::uint32_t flags)
{
    using Traits = AttributeDetail::MemberOf<decltype(Member)>;
    using Holder = typename Traits::HolderType;
    using Value = typename Traits::ValueType;
    AttributeEntry& entry = Add(name);
    entry = AttributeEntry {};
    entry.type = AttributeDetail::TypeFor<Value>();
    entry.defaultValue = std::move(defaultValue);
    entry.flags = flags;
    entry.getter = [](const AttributesHolder& holder) {
        return AttributeDetail::Wrap<Value>(dynamic_cast<const Holder&>(holder).*Member);
    };
    entry.setter = [](AttributesHolder& holder, const AttributeValue& value) {
        Value converted = AttributeDetail::Convert<Value>(value);
        Value& field = dynamic_cast<Holder&>(holder).*Member;
        if (field == converted)
            return;
        field = std::move(converted);
        if constexpr (NotifyHolder)
            holder.OnAttributeFieldChanged();
    };
}

template <auto Member>
void AttributesTable::AddField(std::string_view name, AttributeValue defaultValue, std::uint32_t flags)
{
    AddMemberRow<Member, true>(name, std::move(defaultValue), flags);
}

template <auto Member>
void AttributesTable::AddMember(std::string_view name, AttributeValue defaultValue, AttributeEntry::Parser parser,
                                std::uint32_t flags)
{
    AddMemberRow<Member, false>(name, std::move(defaultValue), flags);
    if (parser)
        Add(name).parser = std::move(parser);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
