/*
 * Runs maptool list on maps written through the ToolTest fixture and compares its text, CSV and
 * JSON output byte for byte with the expected digits, with and without --raw. Fixed strings cover
 * hand-chosen values, non-finite values in JSON and negative zero. A larger test checks each cell
 * of a CSV listing of 9000 pseudo-random stored floats against NumberToText of the value
 * HexToFloat decodes from the same bytes. The last test checks the decimal point under a German
 * locale.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

#include "maptool/tests/tool_fixture.h"
#include "spawn_editor/floats/hex_to_float.h"
#include "toolkit/core/conversions.h"

namespace maptool::testing {
namespace {

// Each test gets a fresh worked.map through the fixture's Write, and worked_ holds its path.
class ListTest : public ToolTest {
 protected:
  // Spawns 1, -2.5, 100 and 1.1, 12.3456, -0.75 as stored floats.
  QString worked_ = Write("worked.map", tarnwell::testing::WorkedLayout());
};

// Text is the default format, and --raw adds one hex column per axis holding the stored bytes in
// file order, so 1 shows as 0000803F. Options may come in any order, and --format=csv works as
// well as --format csv.
TEST_F(ListTest, TextAndCsvShowTheWindowsDigitsAndWithRawTheStoredBytes) {
  const struct {
    QStringList options;
    std::string out;
  } cases[] = {
      {{},
       "index  x                 y                 z\n"
       "0      1                 -2.5              100\n"
       "1      1.10000002384186  12.3456001281738  -0.75\n"},
      {{"--format", "text", "--raw"},
       "index  x                 y                 z      x_hex     y_hex     "
       "z_hex\n"
       "0      1                 -2.5              100    0000803F  000020C0  "
       "0000C842\n"
       "1      1.10000002384186  12.3456001281738  -0.75  CDCC8C3F  94874541  "
       "000040BF\n"},
      {{"--format", "csv"},
       "index,x,y,z\n"
       "0,1,-2.5,100\n"
       "1,1.10000002384186,12.3456001281738,-0.75\n"},
      {{"--raw", "--format=csv"},
       "index,x,y,z,x_hex,y_hex,z_hex\n"
       "0,1,-2.5,100,0000803F,000020C0,0000C842\n"
       "1,1.10000002384186,12.3456001281738,-0.75,CDCC8C3F,94874541,"
       "000040BF\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(QStringList{"list", worked_} + c.options);
    EXPECT_EQ(run.exit_code, 0) << c.options.join(' ').toStdString();
    EXPECT_EQ(run.out, c.out) << c.options.join(' ').toStdString();
    EXPECT_EQ(run.err, "");
  }
}

// A parse failure is reported without stopping the test. The document is then empty, so the array
// returned has no elements and the caller's size assertion ends the test.
QJsonArray JsonSpawns(const ToolRun& run) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
  return document.object().value("spawns").toArray();
}

TEST_F(ListTest, JsonHoldsNumbersAsNumbersWithTheWindowsDigits) {
  for (const bool raw : {false, true}) {
    QStringList arguments = {"list", worked_, "--format", "json"};
    if (raw) arguments << "--raw";
    const ToolRun run = RunTool(arguments);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_NE(run.out.find("\"spawn_count\": 2"), std::string::npos);
    const QJsonArray spawns = JsonSpawns(run);
    ASSERT_EQ(spawns.size(), 2);
    const QJsonObject second = spawns.at(1).toObject();
    EXPECT_EQ(second.value("index").toInt(), 1);
    EXPECT_TRUE(second.value("x").isDouble());
    // Written with 15 significant digits, not the decoder's 16.
    EXPECT_NE(run.out.find("\"y\": 12.3456001281738,"), std::string::npos);
    EXPECT_EQ(second.value("z").toDouble(), -0.75);
    EXPECT_EQ(second.contains("y_hex"), raw);
    if (raw) {
      EXPECT_EQ(second.value("y_hex").toString(), "94874541");
    }
  }
}

// JSON has no literals for NaN or infinity, so these come out as the strings "nan", "inf" and
// "-inf".
TEST_F(ListTest, JsonGivesNanAndInfinitiesAsStrings) {
  const QString map =
      WriteMap("odd.map", {{std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}});
  const ToolRun run = RunTool({"list", map, "--format", "json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const QJsonObject spawn = JsonSpawns(run).at(0).toObject();
  EXPECT_EQ(spawn.value("x").toString(), "nan");
  EXPECT_EQ(spawn.value("y").toString(), "inf");
  EXPECT_EQ(spawn.value("z").toString(), "-inf");
}

// Values whose decoded digits end exactly on a half, where rounding half to
// even would drop a digit the window shows, and negative zero, which the
// window shows as "0" but list keeps apart from zero. The expected digits
// are the window's (half away from zero), written out by hand.
TEST_F(ListTest, EveryFormatShowsTheWindowsDigitsAndNegativeZero) {
  // Reinterprets a bit pattern as a float, so the map holds exactly these stored values, with no
  // rounding of a literal in between.
  const auto stored = [](std::uint32_t bits) {
    return std::bit_cast<float>(bits);
  };
  // Spawn 0's y is negative zero and spawn 1's y is plain zero, so every format must show "-0" and
  // "0" side by side.
  const QString map =
      WriteMap("halves.map",
               {{stored(0x449692B2), stored(0x80000000), stored(0xD83B1A02)},
                {stored(0x59008343), 0.0f, -0.75f}});
  const struct {
    const char* format;
    std::string out;
  } cases[] = {
      {"text",
       "index  x                     y   z\n"
       "0      1204.58422851563      -0  -822881508392961\n"
       "1      2.26082005031321e+15  0   -0.75\n"},
      {"csv",
       "index,x,y,z\n"
       "0,1204.58422851563,-0,-822881508392961\n"
       "1,2.26082005031321e+15,0,-0.75\n"},
      {"json",
       "{\n"
       "    \"map\": \"halves.map\",\n"
       "    \"spawn_count\": 2,\n"
       "    \"spawns\": [\n"
       "        {\n"
       "            \"index\": 0,\n"
       "            \"x\": 1204.58422851563,\n"
       "            \"y\": -0,\n"
       "            \"z\": -822881508392961\n"
       "        },\n"
       "        {\n"
       "            \"index\": 1,\n"
       "            \"x\": 2.26082005031321e+15,\n"
       "            \"y\": 0,\n"
       "            \"z\": -0.75\n"
       "        }\n"
       "    ]\n"
       "}\n"},
  };
  // The same bytes are expected under both fixture environments, so the locale may change no digit
  // and no separator in any format.
  for (const Environment& environment : {kPlainC, kGerman}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.format);
      const ToolRun run = RunTool({"list", "halves.map", "--format", c.format},
                                  environment, dir_.path());
      EXPECT_EQ(run.exit_code, 0);
      EXPECT_EQ(run.out, c.out);
      EXPECT_EQ(run.err, "");
    }
  }
}

// Many stored floats of every size, each listed as the window's own
// conversion shows the value it decodes (negative zero aside): list formats
// numbers by a faster road, which must not lead anywhere else.
TEST_F(ListTest, CsvShowsWhatTheWindowShowsForAnyStoredFloat) {
  // A fixed seed makes the 3000 spawns, and any failure, the same on every run.
  std::mt19937 random(20240611);
  std::vector<tarnwell::testing::Spawn> spawns(3000);
  std::vector<float> stored;
  for (auto& spawn : spawns) {
    for (float* axis : {&spawn.x, &spawn.y, &spawn.z}) {
      // mt19937 gives 32 random bits, used whole as the float's bit pattern. When the low bit is
      // set, the sign and the 23 mantissa bits are kept and the 8-bit exponent field is set to one
      // of the 32 values from 118 to 149.
      std::uint32_t bits = random();
      // Half of them in the range of world coordinates, where a decoded
      // value can end exactly on a half.
      if (bits & 1) bits = (bits & 0x807FFFFF) | ((118 + bits % 32) << 23);
      *axis = std::bit_cast<float>(bits);
      // NaN, the infinities and both zeros are replaced with 1.5, so only finite nonzero values
      // are compared.
      if (!std::isfinite(*axis) || *axis == 0) *axis = 1.5f;
      stored.push_back(*axis);
    }
  }
  WriteMap("many.map", spawns);
  const ToolRun run =
      RunTool({"list", "many.map", "--format", "csv"}, {}, dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const QStringList lines =
      QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(spawns.size()) + 1);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Values were pushed x, y, z per spawn, so value i sits on CSV line i / 3 + 1 (after the
    // header) and in cell i % 3 + 1 (after the index).
    const QString cell = lines.at(static_cast<qsizetype>(i / 3) + 1)
                             .split(',')
                             .at(static_cast<qsizetype>(i % 3) + 1);
    const auto bits = std::bit_cast<std::uint32_t>(stored[i]);
    // The buffer holds eight hex digits and the terminating NUL. The bytes are printed lowest
    // first, as the raw columns show them.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", bits & 0xFF,
                  (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, bits >> 24);
    // The expected cell is what toolkit::NumberToText makes, in the C locale, of the value
    // tarnwell::HexToFloat decodes from those eight digits.
    EXPECT_EQ(cell,
              toolkit::NumberToText(tarnwell::HexToFloat(hex), QLocale::c()))
        << hex;
  }
}

TEST_F(ListTest, NumbersUseAPointWhateverTheLocale) {
  const ToolRun run =
      RunTool({"list", worked_, "--format", "csv"},
              {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("0,1,-2.5,100\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace maptool::testing
