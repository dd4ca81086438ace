/*
 * Turns image names into files in the resource folders, decodes them and caches single images,
 * strips and drawables. Cache keys are the names as the caller gave them, placeholders included,
 * while FindResource and ReloadImageStrip fill the placeholders in at each load. This lets SetSize
 * and InitSharedFolder change a placeholder's value and then reload the cached images and strips
 * whose names contain one. The new value must be in mPlaceholders before that reload starts.
 */
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include "jucecorvelllib/src/graphics/ImageStripFile.h"
#include "jucecorvelllib/src/graphics/StripReference.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr const char* kSizePlaceholder = "__SIZE__";
constexpr const char* kSharedPlaceholder = "__SHARED__";

std::int64_t NowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool HoldsPlaceholder(const std::string& text)
{
    return text.find(kSizePlaceholder) != std::string::npos || text.find(kSharedPlaceholder) != std::string::npos;
}

/** The names in `cache` that `keep` accepts, copied: reloading an entry changes the cache. */
template <typename Cache, typename Keep>
std::vector<std::string> CachedNames(const Cache& cache, Keep keep)
{
    std::vector<std::string> names;
    for (const auto& entry : cache)
        if (keep(entry.first))
            names.push_back(entry.first);
    return names;
}

} // namespace

CorvellImageManager::CorvellImageManager() = default;

CorvellImageManager::~CorvellImageManager()
{
    mPlaceholders.clear();
    mCurrentSharedFolder.clear();
    mCurrentSize.clear();
    mStripCache.clear();
    mImageCache.clear();
    mDrawableCache.clear();
}

// With __SIZE__ set to "150", "__SIZE__\knob.png" becomes "150/knob.png". The search goes on
// behind the inserted value, so a value that contains its own placeholder cannot loop forever.
std::string CorvellImageManager::ReplacePlaceholders(const std::string& text) const
{
    std::string result = text;
    std::replace(result.begin(), result.end(), '\\', '/');
    for (const auto& [name, value] : mPlaceholders)
        for (std::size_t at = result.find(name); at != std::string::npos; at = result.find(name, at + value.size()))
            result.replace(at, name.size(), value);
    return result;
}

std::string CorvellImageManager::FindResource(const std::string& name) const
{
    const std::string resolved = ReplacePlaceholders(name);
    std::string folder;
    if (!Resources::GetInstance()->FindFile(resolved, folder, false))
        return {};
    // An empty folder after a successful search means that the resolved name is itself the path.
    // An empty result of this method means not found.
    return folder.empty() ? resolved : (std::filesystem::path(folder) / resolved).generic_string();
}

// With size folder "150", "gui/knob.png" is first tried as "gui/150/knob.png" and then as it
// stands. outName is set even when the result is false, to the plain name with its placeholders
// replaced.
bool CorvellImageManager::GetImage(const std::string& reference, std::string& outName, bool sizeVariants, bool)
{
    const std::string name = ReplacePlaceholders(ParseStripReference(reference).mName);
    if (sizeVariants && !mCurrentSize.empty())
    {
        const std::filesystem::path plain(name);
        const std::string sized = (plain.parent_path() / mCurrentSize / plain.filename()).generic_string();
        if (!FindResource(sized).empty())
        {
            outName = sized;
            return true;
        }
    }
    outName = name;
    return !FindResource(name).empty();
}

juce::Image CorvellImageManager::FindCachedImage(const std::string& name) const
{
    const auto found = mImageCache.find(name);
    // Only looks the name up and loads nothing; a miss gives an invalid image. A hit shares its
    // pixels with the cache, since juce::Image is a reference-counted handle.
    return found != mImageCache.end() ? found->second : juce::Image();
}

void CorvellImageManager::AddLoadTime(std::int64_t startNanos)
{
    mLoadTimeMicros += static_cast<std::int32_t>((NowNanos() - startNanos) / 1000);
}

void CorvellImageManager::ReloadImage(const std::string& name)
{
    const std::int64_t start = NowNanos();
    const std::string path = FindResource(name);
    // Erased before loading, so a missing or undecodable file leaves no entry instead of an
    // outdated image. As `name` is used again below, it must not refer to the key inside the
    // cache; the reload loops pass copies for this reason.
    mImageCache.erase(name);
    if (path.empty())
        return;
    CheckCase(path);
    juce::Image image;
    // The comparison is case-sensitive: a ".PNG" file takes the JUCE branch.
    if (std::filesystem::path(path).extension() == ".png")
    {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        image = ImageStripFile::DecodePng(bytes.data(), bytes.size());
    }
    else
        image = juce::ImageFileFormat::loadFrom(juce::File(path));
    AddLoadTime(start);
    if (!image.isValid())
    {
        CLog::Log("gui", kLogError, "Image " + path + " could not be decoded");
        return;
    }
    mImageCache[name] = image;
}

void CorvellImageManager::ReloadImageStrip(const std::string& stripName)
{
    const std::int64_t start = NowNanos();
    StripRecord record;
    const std::string resolved = ReplacePlaceholders(stripName);
    std::string folder;
    // Without a strip file the numbered files say which resource folder holds the strip.
    if (!Resources::GetInstance()->FindFile(resolved, folder, false))
        Resources::GetInstance()->FindFile(ImageStripFile::NumberedFramePath(resolved, 0).generic_string(), folder,
                                           false);
    record.path = folder.empty() ? resolved : (std::filesystem::path(folder) / resolved).generic_string();
    std::vector<juce::Image> frames;
    std::string error;
    if (!ImageStripFile::Load(record.path, frames, error))
        CLog::Log("gui", kLogError, error);
    AddLoadTime(start);
    for (std::size_t i = 0; i < frames.size(); ++i)
        record.frames.emplace(static_cast<std::int32_t>(i), std::move(frames[i]));
    // Stored even when loading failed. An entry without frames keeps GetImageFromStrip from trying
    // the files again on each call, and guarantees that its second lookup finds something.
    mStripCache[stripName] = std::move(record);
}

juce::Image CorvellImageManager::GetImageFromStrip(const std::string& stripName, int index)
{
    auto found = mStripCache.find(stripName);
    if (found == mStripCache.end())
    {
        ReloadImageStrip(stripName);
        found = mStripCache.find(stripName);
    }
    const auto frame = found->second.frames.find(index);
    // An index outside the strip, or a strip that failed to load, gives an invalid image.
    return frame != found->second.frames.end() ? frame->second : juce::Image();
}

// The cache keeps ownership; the returned pointer is valid only as long as its entry stays. Null
// means that the file was not found or not readable as a drawable. Failures are not cached, so the
// next call searches again.
const juce::Drawable* CorvellImageManager::GetDrawable(const std::string& name)
{
    if (const auto found = mDrawableCache.find(name); found != mDrawableCache.end())
        return found->second.get();
    const std::int64_t start = NowNanos();
    const std::string path = FindResource(name);
    std::unique_ptr<juce::Drawable> drawable;
    if (!path.empty())
    {
        CheckCase(path);
        drawable = juce::Drawable::createFromImageFile(juce::File(path));
    }
    AddLoadTime(start);
    // Taken before the move below, which leaves `drawable` empty.
    const juce::Drawable* result = drawable.get();
    if (result != nullptr)
        mDrawableCache.emplace(name, std::move(drawable));
    return result;
}

void CorvellImageManager::ReloadAllImages()
{
    const auto every = [](const std::string&) { return true; };
    for (const std::string& name : CachedNames(mImageCache, every))
        ReloadImage(name);
    for (const std::string& name : CachedNames(mStripCache, every))
        ReloadImageStrip(name);
}

void CorvellImageManager::ReloadDependingOnPlaceholders()
{
    // The test looks at the cache key, not at the resolved path, so entries whose names hold no
    // placeholder keep their images untouched.
    for (const std::string& name : CachedNames(mImageCache, HoldsPlaceholder))
        ReloadImage(name);
    for (const std::string& name : CachedNames(mStripCache, HoldsPlaceholder))
        ReloadImageStrip(name);
}

void CorvellImageManager::SetSize(const std::string& sizeFolder)
{
    // Set even if the size is unchanged: a first call with an empty folder equals the initial
    // mCurrentSize and returns early, yet the placeholder must still be replaced by nothing.
    mPlaceholders[kSizePlaceholder] = sizeFolder;
    if (sizeFolder == mCurrentSize)
        return;
    mCurrentSize = sizeFolder;
    ReloadDependingOnPlaceholders();
}

void CorvellImageManager::InitSharedFolder()
{
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    std::string shared;
    std::error_code error;
    // Resolves the "..", so "/app/Resources" leads to "/app/Shared". With the error code passed
    // in, a failure gives an empty path instead of an exception, and the branch below takes over.
    if (!resources.empty())
        shared = std::filesystem::weakly_canonical(std::filesystem::path(resources) / ".." / "Shared", error).generic_string();
    // An installed product keeps its shared GUI resources under the common data folder.
    if (shared.empty() || !std::filesystem::is_directory(shared, error))
    {
        try
        {
            std::string common = Resources::GetInstance()->LocateSharedFolder();
            // Trailing slashes are cut so that "__SHARED__/knob.png" gets no double slash and the
            // comparison with the current folder is not misled. A lone "/" is kept.
            while (common.size() > 1 && common.back() == '/')
                common.pop_back();
            shared = common;
        }
        catch (const std::runtime_error&)
        {
            // Without a resources folder there is no candidate left and the old setting stays.
            // Otherwise the "Shared" path worked out above is used, even though it is not an
            // existing directory.
            if (resources.empty())
                return;
        }
    }
    // Repeated calls that find the same folder end here and spare the reload.
    if (shared == mCurrentSharedFolder)
        return;
    mCurrentSharedFolder = shared;
    mPlaceholders[kSharedPlaceholder] = shared;
    ReloadDependingOnPlaceholders();
}

} // namespace Corvell::JuceCorvellLib
