#include "platform/vst3/PluginFactory.h"

#include <algorithm>
#include <cstring>

namespace Steinberg
{

namespace
{

// Copies UTF-8 text into a fixed 16-bit field, cut on a whole character and zero-filled.
// Bytes that are no valid UTF-8 become U+FFFD rather than being dropped silently.
void Utf8ToField(const char8* text, char16* field, size_t fieldSize)
{
    std::fill(field, field + fieldSize, char16 { 0 });
    if (text == nullptr || fieldSize == 0)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t out = 0;
    while (*bytes != 0)
    {
        uint32 code = 0xFFFD;
        int length = 1;
        if (bytes[0] < 0x80)
            code = bytes[0];
        else if ((bytes[0] & 0xE0) == 0xC0)
            length = 2;
        else if ((bytes[0] & 0xF0) == 0xE0)
            length = 3;
        else if ((bytes[0] & 0xF8) == 0xF0)
            length = 4;
        if (length > 1)
        {
            code = bytes[0] & (0x7F >> length);
            for (int i = 1; i < length; ++i)
            {
                if ((bytes[i] & 0xC0) != 0x80)
                {
                    code = 0xFFFD;
                    length = i;
                    break;
                }
                code = (code << 6) | (bytes[i] & 0x3F);
            }
        }
        const size_t units = code >= 0x10000 && code != 0xFFFD ? 2 : 1;
        if (out + units >= fieldSize)
            break;
        if (units == 2)
        {
            code -= 0x10000;
            field[out++] = static_cast<char16>(0xD800 + (code >> 10));
            field[out++] = static_cast<char16>(0xDC00 + (code & 0x3FF));
        }
        else
            field[out++] = static_cast<char16>(code);
        bytes += length;
    }
}

// Copies 16-bit text into a fixed UTF-8 field, cut on a whole character and zero-filled.
void FieldToUtf8(const char16* text, size_t textSize, char8* field, size_t fieldSize)
{
    std::fill(field, field + fieldSize, char8 { 0 });
    if (text == nullptr || fieldSize == 0)
        return;
    size_t out = 0;
    for (size_t i = 0; i < textSize && text[i] != 0; ++i)
    {
        uint32 code = static_cast<uint16>(text[i]);
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < textSize && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint16>(text[++i]) - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        char8 encoded[4];
        size_t length = 0;
        if (code < 0x80)
            encoded[length++] = static_cast<char8>(code);
        else if (code < 0x800)
        {
            encoded[length++] = static_cast<char8>(0xC0 | (code >> 6));
            encoded[length++] = static_cast<char8>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            encoded[length++] = static_cast<char8>(0xE0 | (code >> 12));
            encoded[length++] = static_cast<char8>(0x80 | ((code >> 6) & 0x3F));
            encoded[length++] = static_cast<char8>(0x80 | (code & 0x3F));
        }
        else
        {
            encoded[length++] = static_cast<char8>(0xF0 | (code >> 18));
            encoded[length++] = static_cast<char8>(0x80 | ((code >> 12) & 0x3F));
            encoded[length++] = static_cast<char8>(0x80 | ((code >> 6) & 0x3F));
            encoded[length++] = static_cast<char8>(0x80 | (code & 0x3F));
        }
        if (out + length >= fieldSize)
            break;
        std::memcpy(field + out, encoded, length);
        out += length;
    }
}

// Fixed 8-bit fields from outside may lack their terminator.
void CopyField(const char8* source, char8* field, size_t fieldSize)
{
    std::fill(field, field + fieldSize, char8 { 0 });
    if (source == nullptr)
        return;
    const size_t length = strnlen(source, fieldSize - 1);
    std::memcpy(field, source, length);
}

} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory() = default;

bool CPluginFactory::registerClass(const PClassInfo* info, CreateFunction createFunc, void* context)
{
    if (info == nullptr)
        return false;
    PClassInfo2 info2;
    std::memcpy(info2.cid, info->cid, sizeof(TUID));
    info2.cardinality = info->cardinality;
    CopyField(info->category, info2.category, PClassInfo::kCategorySize);
    CopyField(info->name, info2.name, PClassInfo::kNameSize);
    return registerClass(&info2, createFunc, context);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context)
{
    if (info == nullptr || createFunc == nullptr || isRegistered(info->cid))
        return false;
    ClassEntry entry;
    entry.info8 = *info;
    CopyField(info->category, entry.info8.category, PClassInfo::kCategorySize);
    CopyField(info->name, entry.info8.name, PClassInfo::kNameSize);
    CopyField(info->subCategories, entry.info8.subCategories, PClassInfo2::kSubCategoriesSize);
    CopyField(info->vendor, entry.info8.vendor, PClassInfo2::kVendorSize);
    CopyField(info->version, entry.info8.version, PClassInfo2::kVersionSize);
    CopyField(info->sdkVersion, entry.info8.sdkVersion, PClassInfo2::kVersionSize);

    PClassInfoW& wide = entry.info16;
    std::memcpy(wide.cid, info->cid, sizeof(TUID));
    wide.cardinality = info->cardinality;
    CopyField(entry.info8.category, wide.category, PClassInfo::kCategorySize);
    Utf8ToField(entry.info8.name, wide.name, PClassInfo::kNameSize);
    wide.classFlags = info->classFlags;
    CopyField(entry.info8.subCategories, wide.subCategories, PClassInfoW::kSubCategoriesSize);
    Utf8ToField(entry.info8.vendor, wide.vendor, PClassInfoW::kVendorSize);
    Utf8ToField(entry.info8.version, wide.version, PClassInfoW::kVersionSize);
    Utf8ToField(entry.info8.sdkVersion, wide.sdkVersion, PClassInfoW::kVersionSize);

    entry.createFunc = createFunc;
    entry.context = context;
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::registerClass(const PClassInfoW* info, CreateFunction createFunc, void* context)
{
    if (info == nullptr || createFunc == nullptr || isRegistered(info->cid))
        return false;
    ClassEntry entry;
    entry.info16 = *info;
    PClassInfo2& narrow = entry.info8;
    std::memcpy(narrow.cid, info->cid, sizeof(TUID));
    narrow.cardinality = info->cardinality;
    CopyField(info->category, narrow.category, PClassInfo::kCategorySize);
    CopyField(info->category, entry.info16.category, PClassInfo::kCategorySize);
    FieldToUtf8(info->name, PClassInfo::kNameSize, narrow.name, PClassInfo::kNameSize);
    narrow.classFlags = info->classFlags;
    CopyField(info->subCategories, narrow.subCategories, PClassInfo2::kSubCategoriesSize);
    CopyField(info->subCategories, entry.info16.subCategories, PClassInfoW::kSubCategoriesSize);
    FieldToUtf8(info->vendor, PClassInfoW::kVendorSize, narrow.vendor, PClassInfo2::kVendorSize);
    FieldToUtf8(info->version, PClassInfoW::kVersionSize, narrow.version, PClassInfo2::kVersionSize);
    FieldToUtf8(info->sdkVersion, PClassInfoW::kVersionSize, narrow.sdkVersion, PClassInfo2::kVersionSize);
    entry.createFunc = createFunc;
    entry.context = context;
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::isRegistered(const TUID cid) const
{
    return findClass(cid) != nullptr;
}

void CPluginFactory::removeAllClasses()
{
    classes.clear();
}

const CPluginFactory::ClassEntry* CPluginFactory::findClass(const char* cid) const
{
    if (cid == nullptr)
        return nullptr;
    for (const ClassEntry& entry : classes)
        if (std::memcmp(entry.info8.cid, cid, sizeof(TUID)) == 0)
            return &entry;
    return nullptr;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (info == nullptr || index < 0 || index >= countClasses())
        return kInvalidArgument;
    const PClassInfo2& source = classes[static_cast<size_t>(index)].info8;
    std::memcpy(info->cid, source.cid, sizeof(TUID));
    info->cardinality = source.cardinality;
    std::memcpy(info->category, source.category, sizeof(info->category));
    std::memcpy(info->name, source.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    if (info == nullptr || index < 0 || index >= countClasses())
        return kInvalidArgument;
    *info = classes[static_cast<size_t>(index)].info8;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    if (info == nullptr || index < 0 || index >= countClasses())
        return kInvalidArgument;
    *info = classes[static_cast<size_t>(index)].info16;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr)
        return kInvalidArgument;
    const ClassEntry* entry = findClass(cid);
    if (entry == nullptr)
        return kNoInterface;

    FUnknown* instance = nullptr;
    try
    {
        instance = entry->createFunc(entry->context);
    }
    catch (...)
    {
        // A create function must not throw into the host; treat it as a failed creation.
        return kInternalError;
    }
    if (instance == nullptr)
        return kOutOfMemory;

    TUID wanted;
    std::memcpy(wanted, iid, sizeof(TUID));
    const tresult result = instance->queryInterface(wanted, obj);
    // The create function's own reference; the one queryInterface added stays with the caller.
    instance->release();
    if (result != kResultOk)
    {
        *obj = nullptr;
        return kNoInterface;
    }
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context)
{
    hostContext = context;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IPluginFactory::iid)
        || FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) || FUnknownPrivate::iidEqual(iid, IPluginFactory3::iid))
    {
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    return ++refCount;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    const uint32 remaining = --refCount;
    if (remaining == 0)
        delete this;
    return remaining;
}

} // namespace Steinberg
