/*
 * Checks the byte-level readers that the map code is built on: little-endian unsigned dwords,
 * bounded slices whose errors name the field, four-byte tag classes read in reverse, and hex text
 * in both directions.
 */
#include "spawn_editor/map_file/map_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"

namespace tarnwell {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReadDwordTest, LittleEndianAndNeverNegative) {
  // The bytes 01 02 00 00 give 0x0201, which is 513. Next, 0x80000000 must read as 2147483648, not
  // as a negative 32-bit value.
  EXPECT_EQ(ReadDword(Bytes{0x01, 0x02, 0x00, 0x00}, 0), 513u);
  EXPECT_EQ(ReadDword(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 0), 4294967295u);
  EXPECT_EQ(ReadDword(Bytes{0x00, 0x00, 0x00, 0x80}, 0), 2147483648u);
}

TEST(ReadDwordTest, ReadsUpToTheLastByteAndNoFurther) {
  const Bytes bytes = {9, 1, 2, 3, 4};
  // In a five-byte buffer, offset 1 is the last one with four bytes left; offset 2 leaves only
  // three.
  EXPECT_EQ(ReadDword(bytes, 1), 0x04030201u);
  EXPECT_THROW(ReadDword(bytes, 2), MapError);
  EXPECT_THROW(ReadDword(bytes, -1), MapError);
  EXPECT_THROW(ReadDword(Bytes{}, 0), MapError);
  // Far offsets must not wrap around into the image.
  EXPECT_THROW(ReadDword(bytes, INT64_MAX - 2), MapError);
}

TEST(ImageBytesTest, ReasonNamesWhatWhereAndTheFileLength) {
  const Bytes bytes(650);
  try {
    // The slice ends at 600 + 104 = 704, past the 650 bytes, so the message names the field, the
    // offset and the file length.
    ImageBytes(bytes, 600, 104, "the spawn block (2 records)");
    FAIL();
  } catch (const MapError& e) {
    EXPECT_STREQ(e.what(),
                 "the spawn block (2 records) at offset 600 runs past the end "
                 "of the 650-byte file");
  }
  try {
    ImageBytes(bytes, -20, 4, "the scenario's spawn count");
    FAIL();
  } catch (const MapError& e) {
    EXPECT_STREQ(e.what(),
                 "the scenario's spawn count at offset -20 lies before the "
                 "start of the file");
  }
}

TEST(ReadTagClassTest, LastByteFirst) {
  // The bytes are read last first, so the file's "rncs" comes back as "scnr". Three bytes are too
  // few for a class.
  EXPECT_EQ(ReadTagClass(Bytes{0x72, 0x6E, 0x63, 0x73}, 0), "scnr");
  EXPECT_EQ(ReadTagClass(Bytes{0x73, 0x63, 0x6E, 0x72}, 0), "rncs");
  EXPECT_THROW(ReadTagClass(Bytes{0x72, 0x6E, 0x63}, 0), MapError);
}

TEST(ReadHexBytesTest, FileOrderTwoCapitalDigitsEach) {
  EXPECT_EQ(ReadHexBytes(Bytes{0x00, 0x00, 0x80, 0x3F}, 0, 4), "0000803F");
  EXPECT_EQ(ReadHexBytes(Bytes{0x0A}, 0, 1), "0A");
  // A zero-length read at the end offset is allowed and gives the empty string.
  EXPECT_EQ(ReadHexBytes(Bytes{0x0A}, 1, 0), "");
  EXPECT_THROW(ReadHexBytes(Bytes{0x0A}, 0, 2), MapError);
}

TEST(HexToNumberTest, EitherCaseAndAnythingElseIsZero) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"1A", 26}, {"1a", 26}, {"00", 0},   {"", 0},  {"1G", 0},
      {"G1", 0},  {" 1A", 0}, {"FF", 255}, {"7", 7}, {"FFFFFFFF", 4294967295.0},
      {"-1", 0},
  };
  // Any character outside 0-9 and A-F in either case, including a space or a sign, makes the whole
  // text 0. Eight F digits give 4294967295, which a double holds exactly.
  for (const auto& c : cases) EXPECT_EQ(HexToNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tarnwell
