#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{
class SysexShared;
}

namespace KeystrandTest
{

/** The after-build hooks of these components do not read the screen description's registry. */
inline Corvell::WrapperLib::SysexShared& NoRegistry()
{
    static Corvell::JuceCorvellLib::BasicShared standIn;
    return *reinterpret_cast<Corvell::WrapperLib::SysexShared*>(&standIn);
}

/** One piece of an expected frame: a byte or the bytes of a text. */
struct FramePiece
{
    FramePiece(int byte) : mBytes(1, static_cast<std::uint8_t>(byte)) {}
    FramePiece(const char* text) : mBytes(text, text + std::string_view(text).size()) {}
    std::vector<std::uint8_t> mBytes;
};

/** An expected frame written out as bytes and texts. */
inline Corvell::WrapperLib::MX3Format::Bytes Frame(std::initializer_list<FramePiece> pieces)
{
    Corvell::WrapperLib::MX3Format::Bytes bytes;
    for (const FramePiece& piece : pieces)
        bytes.insert(bytes.end(), piece.mBytes.begin(), piece.mBytes.end());
    return bytes;
}

inline void ExpectSevenBit(const std::vector<Corvell::WrapperLib::MX3Format::Bytes>& frames, const std::string& label)
{
    for (const auto& frame : frames)
        for (std::uint8_t byte : frame)
            EXPECT_LT(byte, 0x80) << label;
}

} // namespace KeystrandTest
