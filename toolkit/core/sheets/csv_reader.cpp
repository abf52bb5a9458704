#include "toolkit/core/sheets/csv_reader.h"

namespace toolkit {
namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kSaveAsUtf8[] = "; save the sheet as UTF-8 CSV";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Spreadsheets offer UTF-16 as "Unicode text"; read as UTF-8 it would give
// an error in every cell instead of one that says what to do.
void RefuseUtf16(QByteArrayView text) {
  if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
    throw SheetError(0, 0, {}, std::string("UTF-16 text") + kSaveAsUtf8);
  }
  if (text.contains('\0')) {
    throw SheetError(0, 0, {},
                     std::string("NUL bytes, as in UTF-16 text") + kSaveAsUtf8);
  }
}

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
  explicit Parser(QByteArrayView text) : text_(text) {}

  char separator() const { return separator_; }

  std::vector<CsvRow> Rows() {
    std::vector<CsvRow> rows;
    while (at_ < text_.size()) {
      if (HoldsNoRow(rows.empty())) {
        SkipLine();
        continue;
      }
      if (rows.empty()) separator_ = HeaderSeparator(text_.sliced(at_));
      CsvRow row = Row(rows.empty() ? nullptr : &rows.front());
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  bool IsSeparator(char c, bool before_header) const {
    return before_header ? c == ',' || c == ';' : c == separator_;
  }

  // Whether the line from here is blank or holds separators alone. Before
  // the header its separator is not known, so either counts.
  bool HoldsNoRow(bool before_header) const {
    qsizetype at = at_;
    while (at < text_.size() && IsSeparator(text_[at], before_header)) ++at;
    return at == text_.size() || IsLineEnd(text_[at]);
  }

  // Past the rest of the line and its end.
  void SkipLine() {
    while (at_ < text_.size() && !IsLineEnd(text_[at_])) ++at_;
    if (at_ < text_.size()) SkipLineEnd();
  }

  // The row from here; `header` is the header row, null while it is read.
  CsvRow Row(const CsvRow* header) {
    CsvRow row;
    row.line = line_;
    while (true) {
      row.cells.push_back(Cell(header, row.cells.size()));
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

  QString Cell(const CsvRow* header, std::size_t column) {
    if (at_ < text_.size() && text_[at_] == '"') {
      return QuotedCell(header, column);
    }
    const qsizetype start = at_;
    while (at_ < text_.size() && text_[at_] != separator_ &&
           !IsLineEnd(text_[at_])) {
      ++at_;
    }
    return QString::fromUtf8(text_.sliced(start, at_ - start));
  }

  // The error of a quoted cell in `column` (from 0) of a row.
  static SheetError CellError(int line, const std::string& message,
                              const CsvRow* header, std::size_t column) {
    QString name;
    if (header != nullptr && column < header->cells.size()) {
      name = header->cells[column].trimmed();
    }
    return SheetError(line, static_cast<int>(column) + 1, name, message);
  }

  QString QuotedCell(const CsvRow* header, std::size_t column) {
    const int opened_on = line_;
    ++at_;
    QByteArray cell;
    while (true) {
      if (at_ >= text_.size()) {
        throw CellError(opened_on, "a quoted cell is never closed", header,
                        column);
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
      if (c == '\n' ||
          (c == '\r' && (at_ >= text_.size() || text_[at_] != '\n'))) {
        ++line_;
      }
      cell += c;
    }
    if (at_ < text_.size() && text_[at_] != separator_ &&
        !IsLineEnd(text_[at_])) {
      throw CellError(line_, "text after the closing quote of a cell", header,
                      column);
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
  char separator_ = ',';
  qsizetype at_ = 0;
  int line_ = 1;
};

}  // namespace

CsvTable ReadCsv(QByteArrayView text) {
  if (text.startsWith(kByteOrderMark)) {
    text = text.sliced(kByteOrderMark.size());
  }
  RefuseUtf16(text);
  Parser parser(text);
  CsvTable table;
  table.rows = parser.Rows();
  table.separator = parser.separator();
  return table;
}

}  // namespace toolkit
