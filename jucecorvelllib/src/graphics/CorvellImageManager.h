#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/graphics/CaseChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvell::JuceCorvellLib
{

/** The process-wide cache of skin images, image strips and vector drawables.

    Image references of the GUI XML are resource-relative paths that may hold the placeholders
    "__SIZE__" (the folder of the current GUI size) and "__SHARED__" (the shared resources
    folder) and may end with a frame index "[n]". Paths are kept with '/'; a '\' in a reference
    is read as '/'.
    @code
    auto* images = CorvellImageManager::GetInstance();
    std::string name;
    if (images->GetImage("images/__SIZE__/knob.png", name, false, true))
        juce::Image knob = images->FindCachedImage(name);
    @endcode
    GetInstance from any thread; everything else on the GUI thread (paint reads the caches).
*/
class CorvellImageManager : public CSingleton<CorvellImageManager>, public CaseChecker
{
public:
    CorvellImageManager();
    ~CorvellImageManager() override;

    /** Resolves `reference` (placeholders put in, "[n]" removed, '\' read as '/') to the name the
        image is stored under; true when its file exists. With `sizeVariants` the current size
        folder is tried first, beside the file ("images/knob.png" -> "images/<size>/knob.png").
        `last` is kept for callers that ask in sequence and carries no behaviour here. */
    bool GetImage(const std::string& reference, std::string& outName, bool sizeVariants, bool last);
    /** The cached image of `name`, or a null image. */
    juce::Image FindCachedImage(const std::string& name) const;
    /** Loads `name` into the cache; a missing or undecodable file leaves no entry. */
    void ReloadImage(const std::string& name);

    /** Frame `index` of the strip `stripName` (a ".qstr" file or its numbered files), loaded on
        first use; a null image when the strip or the frame does not exist. */
    juce::Image GetImageFromStrip(const std::string& stripName, int index);
    void ReloadImageStrip(const std::string& stripName);
    /** The vector drawable (SVG) `name`, loaded on first use; null when it cannot be read. */
    const juce::Drawable* GetDrawable(const std::string& name);
    /** Reloads every cached image and strip. */
    void ReloadAllImages();

    /** Sets "__SIZE__"; a new value reloads what depends on a placeholder. */
    void SetSize(const std::string& sizeFolder);
    /** Sets "__SHARED__" to the resources folder's sibling "Shared". */
    void InitSharedFolder();
    /** `text` with the placeholders put in and '\' turned into '/'. */
    std::string ReplacePlaceholders(const std::string& text) const;

    /** Microseconds spent loading files since construction. */
    std::int32_t GetLoadTimeMicros() const noexcept { return mLoadTimeMicros; }

private:
    struct StripRecord
    {
        std::string path;
        std::map<std::int32_t, juce::Image> frames;
    };

    /** The full path of a resource-relative name, or empty when no resource folder holds it. */
    std::string FindResource(const std::string& name) const;
    void ReloadDependingOnPlaceholders();
    void AddLoadTime(std::int64_t startNanos);

    std::int32_t mLoadTimeMicros = 0;
    std::map<std::string, std::unique_ptr<juce::Drawable>> mDrawableCache;
    std::unordered_map<std::string, juce::Image> mImageCache;
    std::unordered_map<std::string, StripRecord> mStripCache;
    std::string mCurrentSize;
    std::string mCurrentSharedFolder;
    std::map<std::string, std::string> mPlaceholders;
};

} // namespace Corvell::JuceCorvellLib
