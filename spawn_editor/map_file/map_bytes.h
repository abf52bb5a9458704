#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reading fields out of a map image. Every access goes through ImageBytes,
// which checks the whole range against the image first.
namespace tarnwell {

// The `length` bytes at `offset`. Throws MapError naming `what` when any of
// them lies outside the image.
std::span<const std::uint8_t> ImageBytes(std::span<const std::uint8_t> image,
                                         std::int64_t offset,
                                         std::int64_t length,
                                         std::string_view what);

// The unsigned 32-bit value at offset, least significant byte first.
std::uint32_t ReadDword(std::span<const std::uint8_t> image,
                        std::int64_t offset, std::string_view what = "a dword");

// Four characters, the byte at offset + 3 first: 72 6E 63 73 gives "scnr".
std::string ReadTagClass(std::span<const std::uint8_t> image,
                         std::int64_t offset,
                         std::string_view what = "a tag class");

// The bytes in file order, two capital hexadecimal digits each.
std::string ReadHexBytes(std::span<const std::uint8_t> image,
                         std::int64_t offset, std::int64_t count,
                         std::string_view what = "bytes");

// Hexadecimal text to a number, either case; any other character makes the
// whole text 0.
double HexToNumber(std::string_view text);

}  // namespace tarnwell
