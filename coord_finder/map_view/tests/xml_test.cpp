/*
 * Tests the map view file reader. ReadSixValues takes, by position, the first six child nodes of
 * the first struct element under a mapview root. ReadMapView fills a MapView record from them, and
 * refuses unusable numbers and oversized or non-ordinary files with one scripted error dialog.
 * Each test writes its inputs through the fixture's Write into its own temporary folder. The later
 * tests check that a refused file leaves both the record and the remembered bytes as they were.
 */
#include "coord_finder/map_view/xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

// Google Test builds a new fixture for each test, so dir_ is a fresh folder for every test.
class XmlTest : public ::testing::Test {
 protected:
  // WriteOnly truncates, so writing "a.mvf" again replaces the earlier content; the path is
  // returned even if opening failed.
  QString Write(const QString& name, const QByteArray& content) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  QTemporaryDir dir_;
};

// Builds the expected six values from C strings, in document order.
std::array<QString, 6> Six(const char* a, const char* b, const char* c,
                           const char* d, const char* e, const char* f) {
  return {a, b, c, d, e, f};
}

TEST_F(XmlTest, CountsChildNodesByPosition) {
  struct Case {
    const char* name;
    const char* xml;
    std::array<QString, 6> values;
  };
  // Blank text between elements is no node, but a comment or non-blank text takes a position.
  // Values are trimmed and join the text of all descendants. Element names do not matter, and an
  // empty element gives "".
  const Case cases[] = {
      {"six elements, blank text between",
       "<mapview>\n  <struct>\n    <n>Isle</n>\n    <p>isle.png</p>\n"
       "    <w>4000</w>\n    <h>3000</h>\n    <x>2000</x>\n    <y>1500</y>\n"
       "  </struct>\n</mapview>\n",
       Six("Isle", "isle.png", "4000", "3000", "2000", "1500")},
      {"eight children: the first six count",
       "<mapview><struct><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f>"
       "<g>7</g><h>8</h></struct></mapview>",
       Six("1", "2", "3", "4", "5", "6")},
      {"two structs: only the first counts",
       "<mapview><struct><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f>"
       "</struct><struct><a>9</a><b>9</b><c>9</c><d>9</d><e>9</e><f>9</f>"
       "</struct></mapview>",
       Six("1", "2", "3", "4", "5", "6")},
      {"a comment first takes position 0",
       "<mapview><struct><!-- the island --><a>1</a><b>2</b><c>3</c>"
       "<d>4</d><e>5</e><f>6</f></struct></mapview>",
       Six("the island", "1", "2", "3", "4", "5")},
      {"non-blank text is a node, values trimmed, descendants joined",
       "<mapview><struct> lead <a>  1 </a><b><i>2</i>x</b><c>3</c>"
       "<d>4</d><e>5</e></struct></mapview>",
       Six("lead", "1", "2x", "3", "4", "5")},
      {"names are free, elements other than struct are skipped",
       "<mapview><other/><struct><q>1</q><q>2</q><q>3</q><q>4</q><q>5</q>"
       "<q/></struct></mapview>",
       Six("1", "2", "3", "4", "5", "")},
  };
  for (const Case& c : cases) {
    const auto values = ReadSixValues(Write("a.mvf", c.xml));
    ASSERT_TRUE(values.has_value()) << c.name;
    EXPECT_EQ(*values, c.values) << c.name;
  }
}

TEST_F(XmlTest, RefusesFilesWithoutSixValues) {
  // Empty input, non-XML, an unclosed root, a root not named mapview, no struct, and a struct with
  // five children all give no values, as does a file that does not exist.
  const char* const cases[] = {
      "",
      "not xml at all",
      "<mapview><struct><a>1</a></struct>",
      "<root><struct><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f>"
      "</struct></root>",
      "<mapview><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f></mapview>",
      "<mapview><struct><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e></struct>"
      "</mapview>",
  };
  for (const char* xml : cases) {
    EXPECT_FALSE(ReadSixValues(Write("a.mvf", xml)).has_value()) << xml;
  }
  EXPECT_FALSE(ReadSixValues(dir_.filePath("missing.mvf")).has_value());
}

TEST_F(XmlTest, NeverLoadsExternalEntities) {
  const QString secret = Write("secret.txt", "SECRET");
  // The document declares an entity naming the file just written. The reader may refuse such a
  // document, but if it reads one, the first value must not hold that file's text.
  const QByteArray xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE mapview [<!ENTITY x SYSTEM \"" +
      QFile::encodeName(secret) +
      "\">]>\n<mapview><struct><a>&x;</a><b>2</b><c>3</c><d>4</d><e>5</e>"
      "<f>6</f></struct></mapview>";
  const auto values = ReadSixValues(Write("a.mvf", xml));
  if (values) {
    EXPECT_FALSE((*values)[0].contains("SECRET"));
  }
}

TEST_F(XmlTest, ReadMapViewRefusesUnusableNumbers) {
  struct Case {
    const char* numbers;  // the four number elements
    bool is_accepted;
  };
  // Negative and fractional numbers are accepted. Text, an empty element, or a zero width or
  // height is refused.
  const Case cases[] = {
      {"<w>4000</w><h>3000</h><x>2000</x><y>1500</y>", true},
      {"<w>-4000</w><h>2.5</h><x>0</x><y>-1</y>", true},
      {"<w>4000</w><h>3000</h><x>abc</x><y>1500</y>", false},
      {"<w></w><h>3000</h><x>2000</x><y>1500</y>", false},
      {"<w>0</w><h>3000</h><x>2000</x><y>1500</y>", false},
      {"<w>4000</w><h>0</h><x>2000</x><y>1500</y>", false},
  };
  // A filled record, so the refused cases can show it stays unchanged.
  const MapView earlier{"Old", "old.png", "10", "20", "30", "40"};
  for (const Case& c : cases) {
    toolkit::ScriptedDialogs dialogs("Ostravel");
    MapView view = earlier;
    const QString path =
        Write("a.mvf", QByteArray("<mapview><struct><n>N</n><p>p.png</p>") +
                           c.numbers + "</struct></mapview>");
    EXPECT_EQ(ReadMapView(path, view, dialogs), c.is_accepted) << c.numbers;
    // The scripted dialogs end exactly when the file is refused, after a single OK-only error box
    // carrying the window's title.
    EXPECT_EQ(dialogs.ended(), !c.is_accepted) << c.numbers;
    if (!c.is_accepted) {
      ASSERT_EQ(dialogs.calls.size(), 1u);
      EXPECT_EQ(dialogs.calls[0].text, "Error Loading DataBase File");
      EXPECT_EQ(dialogs.calls[0].buttons, toolkit::kOkOnly);
      EXPECT_EQ(dialogs.calls[0].title, "Ostravel");
      // A refused file leaves the record as it was.
      EXPECT_EQ(view.MapName, earlier.MapName);
      EXPECT_EQ(view.WorldWidth, earlier.WorldWidth);
      EXPECT_EQ(view.OffsetY, earlier.OffsetY);
    }
  }
}

// A map view holds a few hundred bytes: Load Map View reads an ordinary
// file of up to 1 MiB and refuses a longer one or a device as any file it
// cannot read, before reading on without end.
TEST_F(XmlTest, ReadMapViewReadsOnlyASmallOrdinaryFile) {
  const QByteArray view =
      "<mapview><struct><n>N</n><p>p.png</p><w>4000</w><h>3000</h><x>2000</x>"
      "<y>1500</y></struct></mapview>";
  // Pads the view with spaces after the root to exactly `size` bytes, which the parser passes
  // over.
  const auto Padded = [&](qsizetype size) {
    return view + QByteArray(size - view.size(), ' ');
  };
  const struct {
    QString path;
    bool is_accepted;
  } cases[] = {
      {Write("limit.mvf", Padded(qsizetype{1} << 20)), true},
      {Write("over.mvf", Padded((qsizetype{1} << 20) + 1)), false},
      {"/dev/zero", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    toolkit::ScriptedDialogs dialogs("Ostravel");
    MapView read;
    EXPECT_EQ(ReadMapView(c.path, read, dialogs), c.is_accepted);
    EXPECT_EQ(dialogs.ended(), !c.is_accepted);
    // A refused read leaves the default empty name.
    EXPECT_EQ(read.MapName, c.is_accepted ? "N" : "");
  }
}

// Load Map View remembers the view file's bytes to tell later whether it
// changed on disk: they are the bytes parsed, from the one read, so a file
// replaced after it cannot pass for the view shown. A refused file leaves
// them as they were.
TEST_F(XmlTest, ReadMapViewHandsBackTheBytesItParsed) {
  const QByteArray isle =
      "<mapview><struct><n>Isle</n><p>isle.png</p><w>4000</w><h>3000</h>"
      "<x>2000</x><y>1500</y></struct></mapview>";
  const QString path = Write("a.mvf", isle);
  toolkit::ScriptedDialogs dialogs("Ostravel");
  MapView view;
  // Starts with other bytes so the test shows the call replaces them.
  QByteArray bytes = "before";
  ASSERT_TRUE(ReadMapView(path, view, dialogs, &bytes));
  EXPECT_EQ(bytes, isle);
  EXPECT_EQ(view.MapName, "Isle");

  // Replaces the file with one holding no struct, which ReadMapView must refuse.
  Write("a.mvf", "<mapview/>");
  EXPECT_FALSE(ReadMapView(path, view, dialogs, &bytes));
  EXPECT_EQ(bytes, isle);
  EXPECT_EQ(view.MapName, "Isle");
}

// The six positions fill MapName, PicFile, WorldWidth, WorldHeight, OffsetX and OffsetY in that
// order, as the text stands, with no dialog shown.
TEST_F(XmlTest, ReadMapViewFillsTheRecordInOrder) {
  toolkit::ScriptedDialogs dialogs("Ostravel");
  MapView view;
  ASSERT_TRUE(ReadMapView(
      Write("a.mvf",
            "<mapview><struct><n>Isle</n><p>pics/isle.png</p><w>4000</w>"
            "<h>3000</h><x>2000</x><y>1500</y></struct></mapview>"),
      view, dialogs));
  EXPECT_EQ(view.MapName, "Isle");
  EXPECT_EQ(view.PicFile, "pics/isle.png");
  EXPECT_EQ(view.WorldWidth, "4000");
  EXPECT_EQ(view.WorldHeight, "3000");
  EXPECT_EQ(view.OffsetX, "2000");
  EXPECT_EQ(view.OffsetY, "1500");
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
}  // namespace coord_finder
