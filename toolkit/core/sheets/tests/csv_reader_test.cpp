/*
 * Tests ReadCsv on tables of cases. Each readable text must give the expected separator and rows,
 * and each unreadable one must throw a SheetError with the expected line, column, header name and
 * message. Shown flattens a table into one string per row, so a whole table compares in one step.
 */
#include "toolkit/core/sheets/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// A row as "LINE: cell|cell|cell".
std::vector<std::string> Shown(const CsvTable& table) {
  std::vector<std::string> rows;
  for (const CsvRow& row : table.rows) {
    std::string shown = std::to_string(row.line) + ":";
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      // A space goes before the first cell and '|' between the rest, so "3: ||7" shows two empty
      // cells before the 7.
      shown += (c == 0 ? " " : "|") + row.cells[c].toStdString();
    }
    rows.push_back(shown);
  }
  return rows;
}

// Line numbers count physical lines, so a blank line, or a line break inside quotes, advances the
// next row's number, as "4: |5" follows the quoted two-line cell.
TEST(CsvReaderTest, ReadsWhatListAndSpreadsheetsWrite) {
  const struct {
    const char* what;
    std::string text;
    char separator;
    std::vector<std::string> rows;
  } cases[] = {
      {"list's own",
       "index,x,y,z\n0,1,-2.5,100\n",
       ',',
       {"1: index|x|y|z", "2: 0|1|-2.5|100"}},
      {"byte-order mark and CRLF",
       "\xEF\xBB\xBFindex,x\r\n3,1.5\r\n",
       ',',
       {"1: index|x", "2: 3|1.5"}},
      {"blank trailing lines",
       "index,x\n3,1\n\n\r\n\n",
       ',',
       {"1: index|x", "2: 3|1"}},
      {"a blank line inside keeps the line count",
       "index,x\n\n3,1\n",
       ',',
       {"1: index|x", "3: 3|1"}},
      {"no line end at the end", "index,x\n3,1", ',', {"1: index|x", "2: 3|1"}},
      {"empty cells",
       "index,x,y\n3,,\n,,7\n",
       ',',
       {"1: index|x|y", "2: 3||", "3: ||7"}},
      {"quoted cells",
       "\"index\",\"x\"\n\"3\",\"1,5\"\n",
       ',',
       {"1: index|x", "2: 3|1,5"}},
      {"doubled quotes",
       "a,b\n\"say \"\"hi\"\"\",2\n",
       ',',
       {"1: a|b", "2: say \"hi\"|2"}},
      {"a line break inside quotes",
       "note,index\n\"two\r\nlines\",4\n\"\",5\n",
       ',',
       {"1: note|index", "2: two\r\nlines|4", "4: |5"}},
      {"a quote inside an unquoted cell is kept",
       "a,b\n5\"5,1\n",
       ',',
       {"1: a|b", "2: 5\"5|1"}},
      {"semicolons: decimal commas",
       "index;x;y\n3;1,5;-2\n",
       ';',
       {"1: index|x|y", "2: 3|1,5|-2"}},
      {"decided by the header alone",
       "index,x\n3;1,5\n",
       ',',
       {"1: index|x", "2: 3;1|5"}},
      {"a quoted comma does not decide",
       "\"a,b\";index\n1;2\n",
       ';',
       {"1: a,b|index", "2: 1|2"}},
      {"one column", "index\n3\n", ',', {"1: index", "2: 3"}},
      {"UTF-8 text",
       "name,index\nÜber,1\n",
       ',',
       {"1: name|index", "2: Über|1"}},
      {"separators alone, as a cleared row",
       "index,x\n,\n3,1\r\n,,,,\r\n",
       ',',
       {"1: index|x", "3: 3|1"}},
      {"separators alone before the header, either one",
       ",,\n;\nindex;x\n;\n3;1,5\n",
       ';',
       {"3: index|x", "5: 3|1,5"}},
      {"the other separator is a cell",
       "index;x\n,\n",
       ';',
       {"1: index|x", "2: ,"}},
      {"nothing", "", ',', {}},
      {"only a mark", "\xEF\xBB\xBF", ',', {}},
  };
  for (const auto& c : cases) {
    // Names the case in any failure, since all the cases share this one loop.
    SCOPED_TRACE(c.what);
    const CsvTable table = ReadCsv(QByteArrayView(c.text));
    // The separator is checked for every case, including those with no rows, where it is ','.
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(Shown(table), c.rows);
  }
}

// Broken quotes name their line and column; UTF-16 is named as such, as a
// whole-sheet fault.
TEST(CsvReaderTest, RefusesWhatItCannotReadSayingWhereAndWhy) {
  // The UTF-16 cases build each std::string with an explicit length, since their text holds NUL
  // bytes that would end a plain literal early.
  const struct {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* column_name;
    std::string message;
  } cases[] = {
      {"never closed", "index,x\n3,\"1.5\n4,2\n", 2, 2, "x",
       "a quoted cell is never closed"},
      {"text after the quote", "index, x \n3,1\n4,\"2\"5\n", 3, 2, "x",
       "text after the closing quote of a cell"},
      {"in the header", "index,\"x\"y\n", 1, 2, "",
       "text after the closing quote of a cell"},
      {"beyond the header", "index\n3,\"1\n", 2, 2, "",
       "a quoted cell is never closed"},
      {"UTF-16, little-endian mark", std::string("\xFF\xFEi\0,\0x\0", 8), 0, 0,
       "", "UTF-16 text; save the sheet as UTF-8 CSV"},
      {"UTF-16, big-endian mark", std::string("\xFE\xFF\0i\0,\0x", 8), 0, 0, "",
       "UTF-16 text; save the sheet as UTF-8 CSV"},
      {"UTF-16, no mark", std::string("i\0,\0x\0", 6), 0, 0, "",
       "NUL bytes, as in UTF-16 text; save the sheet as UTF-8 CSV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadCsv(QByteArrayView(c.text));
      // Reached only when ReadCsv returned, so a text that should have been refused fails the
      // test.
      ADD_FAILURE() << "read";
    } catch (const SheetError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.column(), c.column);
      EXPECT_EQ(e.column_name(), c.column_name);
      // what() holds the message alone; the line and column are checked in their own fields, not
      // in this text.
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace toolkit
