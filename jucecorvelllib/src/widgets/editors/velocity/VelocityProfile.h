#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Velocity profiles: named curves saved as small XML files with the extension ".vel".
    @code
    <?xml version="1.0" encoding="utf-8"?>
    <rootnode>
        <velocity-curve-point x="0.000000" y="0.000000"/>
        <velocity-curve-point x="1.000000" y="1.000000"/>
    </rootnode>
    @endcode
    x runs 0 (left) to 1 (right), y 0 (bottom) to 1 (top). Reading is lenient: the first
    top-level "rootnode", its "velocity-curve-point" children in order, other elements and
    attributes ignored, numbers read from the start of the text (leading blanks allowed,
    trailing text ignored). Factory profiles ship with the read-only resources; user profiles
    live below the data root. */
namespace VelocityProfile
{

/** The outcome of reading a profile: the points, or why there are none. */
struct ReadResult
{
    std::vector<juce::Point<float>> mPoints;
    /** Empty on success. */
    std::string mError;
    /** A refusal that goes unlogged: a point without its "x" or "y" ends a load silently. */
    bool mSilent = false;

    bool Ok() const noexcept { return mError.empty(); }
};

/** A curve needs its two ends. */
inline constexpr std::size_t kMinPoints = 2;
/** Profile files are a few lines; anything far larger is not one. */
inline constexpr std::uintmax_t kMaxFileSize = 1u << 20;

/** Parses a profile's text; at most `maxPoints` points. Never throws. */
ReadResult Parse(std::string text, std::size_t maxPoints);
/** Reads and parses the file. Never throws. */
ReadResult ReadFile(const std::filesystem::path& path, std::size_t maxPoints);
/** The document of `points`, as the file holds it. */
std::string Print(const std::vector<juce::Point<float>>& points);
/** Writes the file whole, replacing an earlier one only once the new one is complete. */
bool WriteFile(const std::filesystem::path& path, const std::vector<juce::Point<float>>& points);

/** Where the profiles are. */
struct Folders
{
    /** Shipped profiles, never written. */
    std::filesystem::path mFactory;
    /** The user's profiles; empty without a data root. */
    std::filesystem::path mUser;
};
/** The running product's folders: "vel_profiles/Factory" in the resources folder and
    "vel_profiles/User" below the data root, unless an override is set. */
Folders GetFolders();
/** Replaces the folders (tests); nothing restores the product's. */
void SetFoldersOverride(std::optional<Folders> folders);

/** The profile names (file names without ".vel") of the regular files of `folder`, sorted;
    none when the folder is missing. */
std::vector<std::string> List(const std::filesystem::path& folder);
/** The file of profile `name` in `folder`; empty when the name cannot be one file name. */
std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& name);
/** Whether a name typed by the user can name a profile: a valid file name of at most
    kMaxNameLength characters. */
bool IsValidName(const std::string& name);
inline constexpr std::size_t kMaxNameLength = 32;

} // namespace VelocityProfile

} // namespace Corvell::JuceCorvellLib
