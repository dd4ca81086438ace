/*
 * Maps roles such as "bg-image" to image paths and fetches the images through the shared image
 * manager. Setters store the path the manager resolved, and GetNamedImage later uses it to look in
 * the cache. A role can also hold kNoImage, which is stored as it is and yields an empty image,
 * unlike a role that is absent.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

auto FindRole(std::vector<SmartComponent::NamedImage>& images, const std::string& role)
{
    return std::find_if(images.begin(), images.end(),
                        [&role](const SmartComponent::NamedImage& image) { return image.mRole == role; });
}

} // namespace

// Replaces the path of a known role, so a role has one entry. Nothing is loaded or checked here,
// and an empty path still makes HasNamedImage true.
void SmartComponent::SetNamedImage(const std::string& role, const std::string& path)
{
    auto found = FindRole(mNamedImages, role);
    if (found != mNamedImages.end())
        found->mPath = path;
    else
        mNamedImages.push_back({role, path});
}

void SmartComponent::RemoveNamedImage(const std::string& role)
{
    auto found = FindRole(mNamedImages, role);
    if (found != mNamedImages.end())
        mNamedImages.erase(found);
}

bool SmartComponent::HasNamedImage(const std::string& role) const
{
    return std::any_of(mNamedImages.begin(), mNamedImages.end(),
                       [&role](const NamedImage& image) { return image.mRole == role; });
}

// Returns an empty string both for an unknown role and for one stored with an empty path;
// HasNamedImage tells them apart.
std::string SmartComponent::GetNamedImagePath(const std::string& role) const
{
    for (const auto& image : mNamedImages)
        if (image.mRole == role)
            return image.mPath;
    return {};
}

// Returns false and keeps the old entry if the path is empty or the manager does not find the
// image. The kNoImage marker is stored without asking the manager.
bool SmartComponent::SetNamedImageFromPath(const std::string& role, const std::string& path, bool required)
{
    if (path.empty())
        return false;
    if (path == kNoImage)
    {
        SetNamedImage(role, path);
        return true;
    }
    auto* images = CorvellImageManager::GetInstance();
    std::string resolved;
    if (!images->GetImage(path, resolved, required, true))
        return false;
    // An empty resolved path clears a role that exists but does not create a new one; the result
    // is true in both cases.
    if (HasNamedImage(role))
        SetNamedImage(role, resolved);
    else if (!resolved.empty())
        mNamedImages.push_back({role, resolved});
    return true;
}

bool SmartComponent::SetBackgroundImage(const std::string& name, const std::string& path, bool check)
{
    // With check set, a failed lookup returns false and keeps the old image. Without it, the role
    // takes whatever path came back and the result is true.
    if (check || path.empty() || path == kNoImage)
        return SetNamedImageFromPath(name, path, true);
    std::string resolved;
    CorvellImageManager::GetInstance()->GetImage(path, resolved, true, true);
    SetNamedImage(name, resolved);
    return true;
}

bool SmartComponent::LoadNamedImage(const std::string& role, const std::string& path)
{
    if (path.empty())
        return false;
    auto* images = CorvellImageManager::GetInstance();
    std::string resolved;
    if (!images->GetImage(path, resolved, true, true))
        return false;
    // Reloaded under the resolved path, the same key GetNamedImage uses for the cache.
    images->ReloadImage(resolved);
    if (HasNamedImage(role))
        SetNamedImage(role, resolved);
    else if (!resolved.empty())
        mNamedImages.push_back({role, resolved});
    return true;
}

juce::Image SmartComponent::GetNamedImage(const std::string& role) const
{
    const std::string path = GetNamedImagePath(role);
    if (path.empty() || path == kNoImage)
        return {};
    auto* images = CorvellImageManager::GetInstance();
    juce::Image image = images->FindCachedImage(path);
    // A cache miss triggers one reload. The image can still be invalid afterwards, so callers test
    // it as FitSizeToImage does.
    if (!image.isValid())
    {
        images->ReloadImage(path);
        image = images->FindCachedImage(path);
    }
    return image;
}

// Both roles get the same image, so hovering does not change the background. If the first role
// fails, the hover role is not touched.
bool SmartComponent::SetBackgroundAndHoverImages(const std::string& path)
{
    if (!SetNamedImageFromPath("bg-image", path, true))
        return false;
    return SetNamedImageFromPath("bg-image-hover", path, true);
}

// A disabled component without a disabled image can still get the hover image. The last name is
// returned even if that role is not set.
std::string SmartComponent::GetCurrentBackgroundImageName() const
{
    if (!IsEffectivelyEnabled() && HasNamedImage("disable-bg-image"))
        return "disable-bg-image";
    if (IsHovered() && HasNamedImage("bg-image-hover"))
        return "bg-image-hover";
    return "bg-image";
}

void SmartComponent::OnBackgroundImage(const std::string& value)
{
    SmartComponent::FitSizeToImage(value);
}

void SmartComponent::FitSizeToImage(const std::string& name)
{
    if (!HasNamedImage(name))
        return;
    const juce::Image image = GetNamedImage(name);
    if (!image.isValid())
        return;
    // Fills in a missing dimension and keeps one that is set: a component of 0 by 40 with an image
    // of 120 by 60 becomes 120 by 40.
    const int width = getWidth() > 0 ? getWidth() : image.getWidth();
    const int height = getHeight() > 0 ? getHeight() : image.getHeight();
    SetSizeKeepPosition(width, height);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
