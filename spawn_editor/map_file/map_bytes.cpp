/*
 * Reads fixed-size fields out of a map image held in memory. ReadDword, ReadTagClass and
 * ReadHexBytes each take their whole range through ImageBytes first, so a bad offset throws
 * MapError naming the field before any byte is read. HexToNumber works on text alone and turns
 * what ReadHexBytes gives back into a number.
 */
#include "spawn_editor/map_file/map_bytes.h"

#include <cstddef>

#include "spawn_editor/map_file/spawn_table.h"

namespace tarnwell {
namespace {

// Names the field in an error, as in "a dword at offset 16".
std::string Describe(std::string_view what, std::int64_t offset) {
  return std::string(what) + " at offset " + std::to_string(offset);
}

}  // namespace

std::span<const std::uint8_t> ImageBytes(std::span<const std::uint8_t> image,
                                         std::int64_t offset,
                                         std::int64_t length,
                                         std::string_view what) {
  // Compared without forming offset + length, which could overflow for an
  // offset far beyond any file.
  const auto size = static_cast<std::int64_t>(image.size());
  if (offset < 0) {
    throw MapError(Describe(what, offset) +
                   " lies before the start of the file");
  }
  // Checking offset > size first keeps size - offset from going negative. With a 100-byte image,
  // offset 98 and length 4 throws because 4 > 2, while offset 100 with length 0 gives an empty
  // span.
  if (length < 0 || offset > size || length > size - offset) {
    throw MapError(Describe(what, offset) + " runs past the end of the " +
                   std::to_string(size) + "-byte file");
  }
  return image.subspan(static_cast<std::size_t>(offset),
                       static_cast<std::size_t>(length));
}

std::uint32_t ReadDword(std::span<const std::uint8_t> image,
                        std::int64_t offset, std::string_view what) {
  const auto bytes = ImageBytes(image, offset, 4, what);
  // Little-endian: the byte at the lowest offset is the least significant.
  return static_cast<std::uint32_t>(bytes[0]) |
         static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 |
         static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string ReadTagClass(std::span<const std::uint8_t> image,
                         std::int64_t offset, std::string_view what) {
  const auto bytes = ImageBytes(image, offset, 4, what);
  // The class is stored last character first.
  return {static_cast<char>(bytes[3]), static_cast<char>(bytes[2]),
          static_cast<char>(bytes[1]), static_cast<char>(bytes[0])};
}

std::string ReadHexBytes(std::span<const std::uint8_t> image,
                         std::int64_t offset, std::int64_t count,
                         std::string_view what) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto bytes = ImageBytes(image, offset, count, what);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // The high nibble comes first, so the byte 0x3C becomes "3C".
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

double HexToNumber(std::string_view text) {
  double result = 0;
  double weight = 1;
  // Works from the last digit back, each weight 16 times the one before: "1A" gives 10 + 1 * 16 =
  // 26. Empty text gives 0.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = *it;
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      // A bad character drops whatever was summed so far.
      return 0;
    }
    result += digit * weight;
    weight *= 16;
  }
  return result;
}

}  // namespace tarnwell
