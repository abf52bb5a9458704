/*
 * Splits CSV bytes into rows of cells, each row tagged with the line it starts on. ReadCsv drops a
 * UTF-8 byte order mark, picks the separator from the header line, then Parser walks the bytes
 * once, with at_ and line_ shared by Row, Cell, QuotedCell and SkipLineEnd. Quoted cells may hold
 * separators, doubled quotes and line breaks, and each error carries the line it concerns.
 */
#include "maptool/cli/io/csv_reader.h"

namespace maptool {
namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The separator of the header line: the first ',' or ';' outside quotes.
char HeaderSeparator(QByteArrayView text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';')) {
      return c;
    } else if (!quoted && IsLineEnd(c)) {
      break;
    }
  }
  return ',';
}

class Parser {
 public:
  Parser(QByteArrayView text, char separator)
      : text_(text), separator_(separator) {}

  std::vector<CsvRow> Rows() {
    std::vector<CsvRow> rows;
    while (at_ < text_.size()) {
      if (IsLineEnd(text_[at_])) {
        SkipLineEnd();  // a blank line holds no row
        continue;
      }
      rows.push_back(Row());
    }
    return rows;
  }

 private:
  // A separator at the very end of the text still adds an empty last cell: "a," gives "a" and "".
  CsvRow Row() {
    CsvRow row;
    row.line = line_;
    while (true) {
      row.cells.push_back(Cell());
      if (at_ >= text_.size()) break;
      if (text_[at_] == separator_) {
        ++at_;
        continue;
      }
      SkipLineEnd();
      break;
    }
    return row;
  }

  QString Cell() {
    if (at_ < text_.size() && text_[at_] == '"') return QuotedCell();
    const qsizetype start = at_;
    while (at_ < text_.size() && text_[at_] != separator_ &&
           !IsLineEnd(text_[at_])) {
      ++at_;
    }
    return QString::fromUtf8(text_.sliced(start, at_ - start));
  }

  QString QuotedCell() {
    const int opened_on = line_;
    ++at_;
    QByteArray cell;
    while (true) {
      if (at_ >= text_.size()) {
        throw CsvError(opened_on, "a quoted cell is never closed");
      }
      const char c = text_[at_++];
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          cell += '"';
          ++at_;
          continue;
        }
        break;
      }
      // A break inside a quote advances the count once, so a CRLF is counted only at its LF and
      // later rows keep their true lines.
      if (c == '\n' ||
          (c == '\r' && (at_ >= text_.size() || text_[at_] != '\n'))) {
        ++line_;
      }
      cell += c;
    }
    // Only a separator, a line end or the end of the text may follow the closing quote.
    if (at_ < text_.size() && text_[at_] != separator_ &&
        !IsLineEnd(text_[at_])) {
      throw CsvError(line_, "text after the closing quote of a cell");
    }
    return QString::fromUtf8(cell);
  }

  // Past one CRLF, LF or lone CR.
  void SkipLineEnd() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() &&
        text_[at_ + 1] == '\n') {
      ++at_;
    }
    ++at_;
    ++line_;
  }

  QByteArrayView text_;
  char separator_;
  qsizetype at_ = 0;
  int line_ = 1;
};

}  // namespace

CsvTable ReadCsv(QByteArrayView text) {
  if (text.startsWith(kByteOrderMark))
    text = text.sliced(kByteOrderMark.size());
  CsvTable table;
  table.separator = HeaderSeparator(text);
  table.rows = Parser(text, table.separator).Rows();
  return table;
}

}  // namespace maptool
