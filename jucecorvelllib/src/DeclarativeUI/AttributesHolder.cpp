/*
 * Keeps the rows through which attributes are read and written by name, and copies values between
 * holders. A table belongs to a class, not an object, so each row's callables receive the holder
 * to act on. Prefixed rows forward to a holder inside the outer one, and copying reads through the
 * source's row and writes through the target's.
 */
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

AttributeType TypeOfValue(const AttributeValue& value) noexcept
{
    switch (value.GetTag())
    {
    case 1: return AttributeType::Int;
    case 2: return AttributeType::Unsigned;
    case 3: return AttributeType::Double;
    case 4:
    case 5: return AttributeType::String;
    case 6: return AttributeType::Colour;
    default: return AttributeType::Bool;
    }
}

const AttributeEntry* AttributesTable::FindEntry(std::string_view name) const
{
    const auto found = mEntries.find(name);
    return found != mEntries.end() ? &found->second : nullptr;
}

const AttributeEntry& AttributesTable::GetEntry(std::string_view name) const
{
    if (const AttributeEntry* entry = FindEntry(name))
        return *entry;
    throw std::out_of_range("attribute " + std::string(name) + " not found.");
}

void AttributesTable::AddConstant(std::string_view name, AttributeValue value)
{
    AttributeEntry& entry = Add(name);
    // Clears whatever row had this name, so an old parser cannot survive the replacement.
    entry = AttributeEntry {};
    entry.type = TypeOfValue(value);
    entry.defaultValue = value;
    entry.flags = kAttributeReadOnly | kAttributeNotCopied;
    entry.getter = [value](const AttributesHolder&) { return value; };
    // An empty function would throw std::bad_function_call when called; this one lets a write pass
    // without effect.
    entry.setter = [](AttributesHolder&, const AttributeValue&) {};
}

void AttributesTable::AddPrefixed(std::string_view prefix, std::function<AttributesHolder*(AttributesHolder&)> member,
                                  const AttributesTable& subTable)
{
    for (const auto& [subName, subEntry] : subTable.GetEntries())
    {
        // Type, default, parser and flags are fixed here when the table is built; only reading and
        // writing look up the sub-holder's row later. With prefix "label_", a sub-row "size"
        // becomes "label_size" but is still looked up as "size".
        AttributeEntry entry;
        entry.type = subEntry.type;
        entry.defaultValue = subEntry.defaultValue;
        entry.parser = subEntry.parser;
        entry.flags = subEntry.flags;
        // The lambda owns copies of the accessor and the name, since it outlives this call. The
        // accessor must return a non-null holder, and GetEntry throws if that holder's table lacks
        // the name.
        entry.getter = [member, subName = subName](const AttributesHolder& holder) {
            // The getter only reads; the accessor is shared with the setter.
            AttributesHolder* sub = member(const_cast<AttributesHolder&>(holder));
            return sub->GetAttributesTable().GetEntry(subName).getter(*sub);
        };
        entry.setter = [member, subName = subName](AttributesHolder& holder, const AttributeValue& value) {
            AttributesHolder* sub = member(holder);
            sub->GetAttributesTable().GetEntry(subName).setter(*sub, value);
        };
        Add(std::string(prefix) + subName) = std::move(entry);
    }
}

AttributesHolder::~AttributesHolder() = default;

namespace
{
// Writes `source`'s value of the row unless this holder already has an equal one.
void CopyRow(const AttributeEntry& mine, const AttributeEntry& theirs, AttributesHolder& target,
             const AttributesHolder& source)
{
    const AttributeValue value = theirs.getter(source);
    const AttributeValue current = mine.getter(target);
    // Types are compared first because equality converts its operand and could throw, for example
    // on text against a number. Skipping equal values also spares the setter's side effects.
    if (TypeOfValue(value) == TypeOfValue(current) && current == value)
        return;
    mine.setter(target, value);
}
} // namespace

void AttributesHolder::CopyAttributesFrom(const AttributesHolder& source)
{
    const AttributesTable& table = GetAttributesTable();
    const AttributesTable& sourceTable = source.GetAttributesTable();
    // The map has no defined order, so setters must not rely on another attribute having been
    // copied first.
    for (const auto& [name, entry] : table.GetEntries())
    {
        if ((entry.flags & kAttributeNotCopied) != 0)
            continue;
        // Holders of the same class share one table object, so equal addresses mean that each row
        // serves both sides and needs no lookup.
        if (&table == &sourceTable)
        {
            CopyRow(entry, entry, *this, source);
            continue;
        }
        const AttributeEntry* theirs = sourceTable.FindEntry(name);
        // Rows that the source lacks, or declares with another type, leave this holder's value as
        // it was.
        if (theirs == nullptr || theirs->type != entry.type)
            continue;
        CopyRow(entry, *theirs, *this, source);
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
