// The result report: the puzzle and every solution drawn as long divisions, in CP932.
#include "files/result_report.h"

#include <algorithm>
#include <optional>

#include "encoding/cp932.h"
#include "files/atomic_file.h"
#include "model/decimal_text.h"
#include "model/drawing.h"
#include "model/messages.h"
#include "model/read_puzzle.h"
#include "model/version.h"

namespace morvane {

namespace {

// The report's lines, gathered in a buffer that goes to the sink once it is full.
class ReportWriter {
 public:
  explicit ReportWriter(const ReportSink& sink) : sink_(sink) { buffer_.reserve(kFlushAt + 256); }

  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Lines already ended, each with CR LF.
  void Lines(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushAt) Flush();
  }
  bool Flush() {
    if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
    buffer_.clear();
    return ok_;
  }

 private:
  static constexpr size_t kFlushAt = size_t{64} * 1024;
  const ReportSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

// A solution's drawing as the report writes it, every line ended with CR LF. Every solution fits
// the same patterns, so every one is drawn alike but for its digits: the first is drawn whole, with
// each row's place in it noted, and each later one writes in only the rows whose numbers changed
// (one divisor's solutions change their first quotient digits fastest, and with them only the
// dividend, the quotient and the rows of those digits). A solution some row of which would not
// fill its place (never, where the solutions fit their patterns) is drawn whole.
class SolutionBlock {
 public:
  SolutionBlock(const Geometry& geometry, int last_body_row)
      : geometry_(geometry), last_body_row_(last_body_row) {}

  const std::string& Draw(const RowValues& rows) {
    if (!laid_out_ && !LayOut(rows)) return Whole(rows);
    char digits[40];
    for (int r = 0; r < kRowCount; ++r) {
      const Place& place = places_[static_cast<size_t>(r)];
      const Int128 value = rows[static_cast<size_t>(r)];
      if (place.at < 0) {
        // A row the first solution left undrawn stays undrawn only while it holds the same number.
        if (value != laid_out_rows_[static_cast<size_t>(r)]) return Whole(rows);
        continue;
      }
      if (value == shown_[static_cast<size_t>(r)]) continue;
      // A zero digit's row stands for no number, and a number of another length does not fill
      // the place.
      const int n = WriteDecimal(value, digits);
      if ((r >= kFirstBodyRow && value == 0) || n != place.width) {
        shown_.fill(-1);  // the block no longer holds any solution's rows
        return Whole(rows);
      }
      block_.replace(static_cast<size_t>(place.at), static_cast<size_t>(n), digits,
                     static_cast<size_t>(n));
      shown_[static_cast<size_t>(r)] = value;
    }
    return block_;
  }

 private:
  struct Place {
    int at = -1;  // where the row's digits begin in the block (-1: the row is not drawn)
    int width = 0;
  };

  // The drawing's lines into `block`, each ended with CR LF.
  void Join(const RowTexts& texts, std::string& block) {
    morvane::Draw(geometry_, texts, DrawingStyle::kPaper, lines_);
    block.clear();
    for (const DrawnLine& line : lines_) {
      block += line.text;
      block += "\r\n";
    }
  }

  // Draws each row as a run of its own mark, as long as its digits, to find where the rows stand.
  bool LayOut(const RowValues& rows) {
    SolutionTexts(rows, last_body_row_, texts_);
    RowTexts marks;
    for (int r = 0; r < kRowCount; ++r) {
      const std::string& text = texts_[static_cast<size_t>(r)];
      marks[static_cast<size_t>(r)].assign(text.size(), static_cast<char>(kFirstMark + r));
    }
    Join(marks, block_);
    for (int i = 0; i < static_cast<int>(block_.size()); ++i) {
      const int r = block_[static_cast<size_t>(i)] - kFirstMark;
      if (r < 0 || r >= kRowCount) continue;
      Place& place = places_[static_cast<size_t>(r)];
      if (place.at < 0) place.at = i;
      ++place.width;
    }
    for (int r = 0; r < kRowCount; ++r) {
      const Place& place = places_[static_cast<size_t>(r)];
      if (place.at >= 0 && place.width != static_cast<int>(texts_[static_cast<size_t>(r)].size()))
        return false;  // a row's mark stood apart: draw every solution whole
    }
    shown_.fill(-1);
    laid_out_rows_ = rows;
    laid_out_ = true;
    return true;
  }

  const std::string& Whole(const RowValues& rows) {
    SolutionTexts(rows, last_body_row_, texts_);
    Join(texts_, whole_);
    return whole_;
  }

  // Marks the rows in the laid-out block: letters and the signs after them, none of which a
  // drawing writes otherwise (it writes digits, blanks, '-' and ')').
  static constexpr char kFirstMark = 'A';

  const Geometry& geometry_;
  int last_body_row_;
  bool laid_out_ = false;
  std::array<Place, kRowCount> places_{};
  std::array<Int128, kRowCount> shown_{};  // the numbers the block shows, -1 where none yet
  RowValues laid_out_rows_{};
  std::string block_;
  std::string whole_;
  RowTexts texts_;
  std::vector<DrawnLine> lines_;
};

// The texts of the report in the report's encoding, or the first one CP932 cannot hold.
class Encoded {
 public:
  explicit Encoded(ReportEncoding encoding) : encoding_(encoding) {}
  std::string operator()(const std::string& utf8) {
    if (encoding_ == ReportEncoding::kUtf8) return utf8;
    std::optional<std::string> encoded = EncodeCp932(utf8);
    if (!encoded) {
      if (result.ok()) result = {FileStatus::kNotEncodable, FirstUnencodableCharacter(utf8)};
      return {};
    }
    return std::move(*encoded);
  }
  FileResult result;

 private:
  ReportEncoding encoding_;
};

// Everything of the report that is not a solution, encoded before a byte is written.
struct ReportTexts {
  std::vector<std::string> opening;  // title, heading, annotation, comment lines, the puzzle
  std::vector<std::string> result;   // the condition line, the result field
  std::string solution_heading;      // "<解: " before each solution's number
  std::string left_out_heading;      // before the number of solutions left out, and after it
  std::string left_out_suffix;
  std::vector<std::string> closing;  // the version and credit lines
  FileResult status;
};

ReportTexts EncodeReportTexts(const SolveState& state, const ReportFields& fields,
                              ReportEncoding encoding) {
  Encoded encode(encoding);
  ReportTexts texts;
  texts.opening = {encode(msg::kReportTitle), "", encode(msg::kReportProblemHeading), ""};
  for (const std::string& line : SplitLines(fields.annotation)) {
    texts.opening.push_back(encode(line));
  }
  for (const std::string& line : SplitLines(fields.body)) {
    if (line.empty() || line[0] == '#') texts.opening.push_back(encode(line));
  }
  for (const DrawnLine& line : Draw(state.geometry, state.typed_patterns, DrawingStyle::kPaper)) {
    texts.opening.push_back(encode(line.text));
  }
  texts.opening.emplace_back();
  // Only a condition of one digit is a condition.
  if (state.condition.active()) {
    texts.result.push_back(
        encode(msg::kReportConditionLine + std::to_string(state.condition.digit())));
    texts.result.emplace_back();
  }
  for (const std::string& line : fields.result_lines) texts.result.push_back(encode(line));
  texts.result.emplace_back();
  texts.solution_heading = encode(msg::kReportSolutionHeading);
  texts.left_out_heading = encode(msg::kReportLeftOut);
  texts.left_out_suffix = encode(msg::kStoppedSuffix);
  texts.closing = {"", encode(std::string("solved by Morvane version ") + kVersionText),
                   encode(kCreditLine)};
  texts.status = encode.result;
  return texts;
}

// Tells the observer, if there is one, how many solutions are written, and asks whether to stop.
bool Stopped(WorkObserver* observer, int written, int count) {
  if (observer == nullptr) return false;
  observer->Progressed({WorkStage::kReport, written, count, count});
  return observer->StopRequested();
}

FileResult WriteReport(const ReportTexts& texts, const SolveState& state, const ReportSink& sink,
                       const ReportOptions& options) {
  const SolutionList& list = state.solutions;
  ReportWriter out(sink);
  for (const std::string& line : texts.opening) out.Line(line);
  for (const std::string& line : texts.result) out.Line(line);
  // A solution is digits, drawn in the puzzle's columns: nothing to encode.
  SolutionBlock drawing(state.geometry, state.geometry.last_body_row);
  std::string heading;
  const int count =
      options.max_solutions < 0 ? list.count() : std::min(options.max_solutions, list.count());
  for (int seq = 1; seq <= count; ++seq) {
    if (seq % kReportStride == 0 && Stopped(options.observer, seq - 1, count)) {
      return {FileStatus::kStopped, {}};
    }
    heading.assign(texts.solution_heading);
    heading += std::to_string(seq);
    heading += '>';
    out.Line(heading);
    out.Line("");
    out.Lines(drawing.Draw(list.Rows(seq)));
  }
  if (count < list.count()) {
    out.Line("");
    out.Line(texts.left_out_heading + std::to_string(list.count() - count) + texts.left_out_suffix);
  }
  if (Stopped(options.observer, count, count)) return {FileStatus::kStopped, {}};
  for (const std::string& line : texts.closing) out.Line(line);
  if (!out.Flush()) return {FileStatus::kCannotWriteOutput, {}};
  return {};
}

}  // namespace

FileResult WriteResultReport(const SolveState& state, const ReportFields& fields,
                             ReportEncoding encoding, const ReportSink& sink,
                             const ReportOptions& options) {
  const ReportTexts texts = EncodeReportTexts(state, fields, encoding);
  if (!texts.status.ok()) return texts.status;
  return WriteReport(texts, state, sink, options);
}

uint64_t ReportSize(const SolveState& state, const ReportFields& fields, int max_solutions) {
  const uint64_t total = static_cast<uint64_t>(state.solutions.count());
  const uint64_t count =
      max_solutions < 0 ? total : std::min(total, static_cast<uint64_t>(max_solutions));
  const auto bytes_with = [&](int solutions) {
    uint64_t bytes = 0;
    ReportOptions options;
    options.max_solutions = solutions;
    WriteResultReport(
        state, fields, ReportEncoding::kCp932,
        [&bytes](std::string_view written) {
          bytes += written.size();
          return true;
        },
        options);
    return bytes;
  };
  const auto digits = [](uint64_t n) { return static_cast<uint64_t>(std::to_string(n).size()); };
  // The solutions are drawn alike but for the digits of their numbers, and the line of those left
  // out for the digits of its number: the report without solutions and with one tell the rest.
  const uint64_t none = bytes_with(0);
  if (total == 0) return none;
  const ReportTexts texts = EncodeReportTexts(state, fields, ReportEncoding::kCp932);
  const uint64_t left_out_line = 4 + texts.left_out_heading.size() + texts.left_out_suffix.size();
  const auto left_out = [&](uint64_t written) {
    return written < total ? left_out_line + digits(total - written) : 0;
  };
  const uint64_t base = none - left_out(0);
  const uint64_t drawing = bytes_with(1) - left_out(1) - base - 1;  // one solution, its "1" aside
  uint64_t numbers = 0;  // the digits of the numbers 1 .. count
  for (uint64_t from = 1; from <= count; from *= 10) {
    numbers += (std::min(count, from * 10 - 1) - from + 1) * digits(from);
  }
  return base + count * drawing + numbers + left_out(count);
}

ReportBytes FormatResultReport(const SolveState& state, const ReportFields& fields) {
  ReportBytes report;
  report.result =
      WriteResultReport(state, fields, ReportEncoding::kCp932, [&](std::string_view bytes) {
        report.bytes.append(bytes);
        return true;
      });
  if (!report.result.ok()) report.bytes.clear();
  return report;
}

FileResult WriteResultReport(const std::string& path, bool append, const SolveState& state,
                             const ReportFields& fields, const ReportOptions& options) {
  const ReportTexts texts = EncodeReportTexts(state, fields, ReportEncoding::kCp932);
  if (!texts.status.ok()) return texts.status;  // before the file is even opened
  SafeOutputFile file;
  if (FileResult opened = file.Open(path, append); !opened.ok()) return opened;
  FileResult written = WriteReport(
      texts, state, [&](std::string_view bytes) { return file.Write(bytes); }, options);
  if (!written.ok()) return written;  // the file is abandoned: left as it was
  return file.Commit();
}

}  // namespace morvane
