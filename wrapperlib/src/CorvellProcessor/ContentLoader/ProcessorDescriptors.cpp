/*
 * Keeps the process-wide, mutex-guarded list of engine processors and turns stored library paths
 * into files on disk. ReadProcessorNode checks one XML element, converts its path to native form
 * and adds an entry, which the lookups then hand out by reference. Those references outlive the
 * lock because each entry is its own heap object that stays put when the vector grows.
 * ResolveEngineLibraryPath separately maps a path to an existing file and accepts it only inside
 * one of the given root folders.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kDescriptionCategory = "description";

// Set with release order after gDescriptors is written and read with acquire order, so a thread
// that sees true also sees the finished pointer and needs no lock.
std::atomic<bool> gDescriptorsCreated { false };
std::mutex gDescriptorsMutex;
ProcessorDescriptors* gDescriptors = nullptr;

// Upper case is folded for ASCII letters only, independent of the locale, so ".DLL" matches too.
// The length test must come first, because size() - 4 would wrap for a shorter path.
bool EndsWithDll(std::string_view path) noexcept
{
    if (path.size() < 4)
        return false;
    const std::string_view extension = path.substr(path.size() - 4);
    return std::equal(extension.begin(), extension.end(), ".dll", [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

} // namespace

//==============================================================================
ProcessorDescriptors* ProcessorDescriptors::GetInstance()
{
    if (!gDescriptorsCreated.load(std::memory_order_acquire))
    {
        std::lock_guard lock(gDescriptorsMutex);
        // Another thread may have created the list while this one waited for the mutex. Relaxed
        // order is enough here, since the mutex already orders the two threads.
        if (!gDescriptorsCreated.load(std::memory_order_relaxed))
        {
            // Lives until the process ends: engines and slots may look entries up at exit.
            static ProcessorDescriptors* const instance = new ProcessorDescriptors();
            gDescriptors = instance;
            gDescriptorsCreated.store(true, std::memory_order_release);
        }
    }
    return gDescriptors;
}

ProcessorDescriptors::ProcessorDescriptors() = default;
ProcessorDescriptors::~ProcessorDescriptors() = default;

bool ProcessorDescriptors::Add(const std::string& libraryPath, const std::string& instanceName, bool isMain)
{
    if (libraryPath.empty() || instanceName.empty())
    {
        CLog::Log(kDescriptionCategory, kLogError, "empty id or type of descriptor");
        return false;
    }
    std::lock_guard lock(mMutex);
    auto entry = std::make_unique<ProcessorDescriptor>();
    entry->mLibraryPath = libraryPath;
    entry->mProcessorInstanceName = instanceName;
    // The id is taken and the entry appended under one lock, so simultaneous calls cannot get the
    // same id. The first entry gets 0.
    entry->mProcessorId = static_cast<int32_t>(mEntries.size());
    entry->mIsMain = isMain;
    mEntries.push_back(std::move(entry));
    return true;
}

const ProcessorDescriptor& ProcessorDescriptors::Get(size_t index) const
{
    {
        // The inner scope releases the mutex before the failure is logged.
        std::lock_guard lock(mMutex);
        if (index < mEntries.size())
            return *mEntries[index];
    }
    CLog::Log(kDescriptionCategory, kLogError, "parameter not found");
    return mDefault;
}

bool ProcessorDescriptors::Contains(std::string_view instanceName) const
{
    std::lock_guard lock(mMutex);
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const auto& entry) { return entry->mProcessorInstanceName == instanceName; });
}

const ProcessorDescriptor& ProcessorDescriptors::Find(std::string_view instanceName) const
{
    {
        std::lock_guard lock(mMutex);
        for (const auto& entry : mEntries)
            if (entry->mProcessorInstanceName == instanceName)
                return *entry;
    }
    CLog::Log(kDescriptionCategory, kLogError, "ProcessorDescriptors: processor not found: ", instanceName);
    return mDefault;
}

// The match is a case-sensitive substring search in list order. An empty text is found in every
// path and so gives the first entry. Paths added by ReadProcessorNode are in native form, so text
// with a backslash does not match them.
const ProcessorDescriptor& ProcessorDescriptors::FindByFullName(std::string_view text) const
{
    {
        std::lock_guard lock(mMutex);
        for (const auto& entry : mEntries)
            if (entry->mLibraryPath.find(text) != std::string::npos)
                return *entry;
    }
    CLog::Log(kDescriptionCategory, kLogError,
              "The processor fullname has not been found in any libpath xml tags for ", text);
    return mDefault;
}

const ProcessorDescriptor& ProcessorDescriptors::FindMain() const
{
    std::lock_guard lock(mMutex);
    for (const auto& entry : mEntries)
        if (entry->mIsMain)
            return *entry;
    return mDefault;
}

uint32_t ProcessorDescriptors::GetInstrumentKey(const ProcessorDescriptor& descriptor) const
{
    // Components are compared whole, from left to right, and the last one keeps its extension. In
    // "a/b/c.so" the candidates are "a", "b" and "c.so", and the first with a non-zero key wins.
    for (const std::filesystem::path& component : std::filesystem::path(descriptor.mLibraryPath))
        if (const uint32_t key = GetInstrumentKeyFromDisplayName(component.string()); key != 0)
            return key;
    return 0;
}

std::string ProcessorDescriptors::Dump() const
{
    std::lock_guard lock(mMutex);
    std::ostringstream text;
    for (size_t index = 0; index < mEntries.size(); ++index)
    {
        const ProcessorDescriptor& entry = *mEntries[index];
        text << "ProcessorDescriptor idx" << index << " Type:" << entry.mLibraryPath
             << " Name:" << entry.mProcessorInstanceName << " Id:" << entry.mProcessorId << "\n";
    }
    return text.str();
}

size_t ProcessorDescriptors::GetCount() const
{
    std::lock_guard lock(mMutex);
    return mEntries.size();
}

void ProcessorDescriptors::ClearForTesting()
{
    std::lock_guard lock(mMutex);
    mEntries.clear();
}

//==============================================================================
void ContentLoader::ReadProcessorNode(const xml_tools::Element* processor, bool isSingleProcessor)
{
    // All four attributes must be present, "libpath" included, although the library path is built
    // from "libpath64" and "libname".
    std::string attributes[4];
    const std::string_view names[4] = { "instance", "libname", "libpath", "libpath64" };
    for (size_t index = 0; index < 4; ++index)
    {
        const xml_tools::Attribute* attribute = xml_tools::FindAttribute(processor, names[index]);
        if (attribute == nullptr)
            CORVELL_THROW("Attribute (" + std::string(names[index]) + ") required not defined");
        attributes[index].assign(attribute->value(), attribute->value_size());
    }
    const std::string& instance = attributes[0];
    const std::string& libraryName = attributes[1];
    const std::string& libraryFolder = attributes[3];

    // A folder "a\b" and the name "Foo" give "a\b\Foo.dll", which is stored as "a/b/Foo.so".
    const std::string libraryPath = ToNativeLibraryPath(libraryFolder + "\\" + libraryName + ".dll");

    // A lone processor counts as main by default, but an explicit is_main attribute overrides this
    // in both directions.
    bool isMain = isSingleProcessor;
    if (const xml_tools::Attribute* mainAttribute = xml_tools::FindAttribute(processor, "is_main"))
        isMain = xml_tools::ParseBool(std::string_view(mainAttribute->value(), mainAttribute->value_size()),
                                      "processor", "is_main");

    ProcessorDescriptors* descriptors = ProcessorDescriptors::GetInstance();
    // Find answers the first entry with a given name, so a second one of the same name could never
    // be reached by name.
    if (descriptors->Contains(instance))
        CORVELL_THROW("Duplicate processor name " + instance);

    // The path always holds at least a separator and an extension, so Add refuses only an empty
    // instance name. That is logged and reading goes on without the entry.
    if (!descriptors->Add(libraryPath, instance, isMain))
        CLog::Log(kDescriptionCategory, kLogError, "processor descriptor could not be added\n[LOG] ## instance_name = ",
                  instance);
    CLog::Log(kDescriptionCategory, kLogInfo, "Processor : id=", instance, ", name=", libraryPath);
}

//==============================================================================
std::string ToNativeLibraryPath(std::string_view storedPath)
{
    std::string path(storedPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // Only a final extension is replaced: "Foo.DLL" becomes "Foo.so", while "Foo.dll.bak" keeps
    // its name. Converting a path that is already native changes nothing, so callers may pass
    // either form.
    if (EndsWithDll(path))
        path.replace(path.size() - 4, 4, ".so");
    return path;
}

bool IsPathInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Comparing component by component avoids the trap of a plain text prefix: "/res/ab" is not
    // inside "/res/a". The test never touches the disk, so links and ".." must be resolved
    // beforehand. An empty folder contains every path, because the loop does not run.
    auto folderPart = folder.begin();
    auto pathPart = path.begin();
    for (; folderPart != folder.end(); ++folderPart, ++pathPart)
    {
        // A trailing separator of the folder shows as an empty last component.
        if (folderPart->empty() && std::next(folderPart) == folder.end())
            break;
        // A path that ends before the folder does, such as "/res" against "/res/a", lies outside.
        if (pathPart == path.end() || *pathPart != *folderPart)
            return false;
    }
    return true;
}

std::filesystem::path ResolveEngineLibraryPath(std::string_view libraryPath,
                                               const std::vector<std::filesystem::path>& roots)
{
    const std::string native = ToNativeLibraryPath(libraryPath);
    const std::filesystem::path path(native);
    if (native.empty())
        CORVELL_THROW("Engine library path is empty");
    // Whole components are tested, so a file name such as "a..b" is still accepted.
    for (const std::filesystem::path& component : path)
        if (component == "..")
            CORVELL_THROW("Engine library path '" + native + "' must not contain '..'");

    // The first root that yields a match wins, so the order of the roots decides between files of
    // the same relative path. A root that cannot be resolved is skipped, and the search fails only
    // after the last one.
    for (const std::filesystem::path& root : roots)
    {
        if (root.empty())
            continue;
        std::error_code error;
        const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, error);
        if (error)
            continue;
        // An absolute path gives the same candidate for every root; only the containment test
        // below differs.
        const std::filesystem::path candidate = path.is_absolute() ? path : canonicalRoot / path;
        // canonical requires the file to exist and follows its links, so a missing file moves on
        // to the next root and the later containment test sees the real location.
        const std::filesystem::path canonical = std::filesystem::canonical(candidate, error);
        if (error || !std::filesystem::is_regular_file(canonical, error))
            continue;
        // Symbolic links must not lead out of the resource folder either.
        if (IsPathInsideFolder(canonical, canonicalRoot))
            return canonical;
    }
    if (path.is_absolute())
        CORVELL_THROW("Engine library path '" + native + "' is outside the resource folders");
    CORVELL_THROW("Engine library path '" + native + "' not found in the resource folders");
}

std::filesystem::path ResolveEngineLibraryPath(std::string_view libraryPath)
{
    Resources* resources = Resources::GetInstance();
    std::vector<std::filesystem::path> roots;
    for (const std::string& folder : resources->GetSearchList())
        roots.emplace_back(folder);
    return ResolveEngineLibraryPath(libraryPath, roots);
}

uint32_t GetInstrumentKeyFromDisplayName(std::string_view displayName)
{
    if (displayName.empty())
        return 0;
    // The whole catalogue is searched with generations before it is searched without, so an exact
    // full name beats a shortened one. If several instruments share a shortened name, the lowest
    // key is returned. Keys start at 1 because 0 means no match.
    for (const bool withGeneration : { true, false })
        for (uint32_t key = 1; key < JuceCorvellLib::kInstrumentCatalogueSize; ++key)
            if (JuceCorvellLib::GetInstrumentFullName(key, withGeneration) == displayName)
                return key;
    return 0;
}

} // namespace Corvell::WrapperLib
