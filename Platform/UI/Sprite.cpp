/*
 * Loads PNG files as Sprite assets by reading just their first bytes, and builds sprites over
 * textures made at run time. A static initializer hands LoadPng to Resources for the .png
 * extension, so the loader is in place without an explicit call. LoadPng returns null after
 * logging an error when the header does not hold up.
 */
#include "UI/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

// A PNG file opens with an eight-byte signature and then its header chunk: length, "IHDR", width
// and height as big-endian 32-bit numbers.
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 8 bytes of signature, 4 of length, 4 of chunk type, 4 of width and 4 of height; so the type
// starts at 12, the width at 16 and the height at 20.
constexpr size_t kHeaderBytes = 24;

// Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would overflow a
// signed int. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::unique_ptr<Asset> LoadPng(const std::filesystem::path& file) {
    std::array<unsigned char, kHeaderBytes> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A file that cannot be opened reads zero bytes, so it ends in the same error as a short one.
    const bool complete = in.gcount() == static_cast<std::streamsize>(header.size());
    if (!complete || !std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(&header[12]), 4) != "IHDR") {
        Debug::LogError(file.string() + ": not a PNG image (no PNG signature and header)");
        return nullptr;
    }
    const std::uint32_t width = BigEndian32(&header[16]);
    const std::uint32_t height = BigEndian32(&header[20]);
    // The format allows sizes up to 2^31 - 1; zero is no picture at all.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        Debug::LogError(file.string() + ": PNG header gives an impossible size " + std::to_string(width) +
                        "x" + std::to_string(height));
        return nullptr;
    }
    return std::make_unique<Sprite>(static_cast<int>(width), static_cast<int>(height), file);
}

[[maybe_unused]] const bool registered = [] {
    Resources::RegisterLoader(typeid(Sprite), {".png"}, LoadPng);
    return true;
}();

}  // namespace

// The casts drop fractions, so a rect 63.9 wide gives width 63 while rect_ keeps 63.9.
Sprite::Sprite(std::unique_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot)
    : width_(static_cast<int>(rect.width)),
      height_(static_cast<int>(rect.height)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot) {}

}  // namespace engine
