// morvane-solve: solves problem files from a terminal with the same core as the window.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/cp932.h"
#include "files/problem_file.h"
#include "files/result_report.h"
#include "model/solve_state.h"
#include "solutions/hints.h"
#include "solutions/solution_view.h"
#include "solver/clock_text.h"
#include "solver/solve.h"

namespace morvane {
namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

constexpr const char* kUsage =
    "usage: morvane-solve [--json] [--report FILE [--overwrite]] [--fixed-clock TEXT] FILE...\n"
    "  Solves each problem file and prints its result report: the puzzle, the result field\n"
    "  (verdict, time, hints) and every solution.\n"
    "  --json              one JSON object per file, one per line, instead of the report\n"
    "  --report FILE       also write each report to FILE in CP932, appended to it\n"
    "  --overwrite         with --report: replace FILE (with the reports of this run)\n"
    "  --fixed-clock TEXT  use TEXT as the clock rate instead of measuring it (1 s)\n"
    "Exit status: 0 solved or refused for a fault in the puzzle; 2 a file could not be read or\n"
    "written;"
    " 3 a search was stopped (Ctrl-C).\n";

struct Options {
  bool json = false;
  std::optional<std::string> report;
  bool overwrite = false;
  std::optional<std::string> fixed_clock;
  std::vector<std::string> files;
};

class TerminalObserver : public SearchObserver {
 public:
  bool StopRequested() override { return interrupted.load(std::memory_order_relaxed); }
};

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

template <typename T, typename Format>
std::string JsonArray(const std::vector<T>& items, Format format) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ",";
    out += format(items[i]);
  }
  return out + "]";
}

// The hint lines without their heading.
std::vector<std::string> HintLines(std::vector<std::string> lines) {
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

std::string JsonReport(const std::string& file, const SolveState& state, const SolveOutcome& outcome) {
  const SolutionList& list = state.solutions;
  const int q = state.WorkSheet[kQuotientRow].len;
  std::string solutions = "[";
  for (int seq = 1; seq <= list.count(); ++seq) {
    if (seq > 1) solutions += ",";
    std::vector<std::string> rows;
    for (int r = kFirstBodyRow; r <= 2 * q + 2; ++r) rows.push_back(DecimalText(list.Value(seq, r)));
    solutions += "{\"seq\":" + std::to_string(seq) +
                 ",\"divisor\":" + JsonString(DecimalText(list.Value(seq, kDivisorRow))) +
                 ",\"quotient\":" + JsonString(DecimalText(list.Value(seq, kQuotientRow))) +
                 ",\"dividend\":" + JsonString(DecimalText(list.Value(seq, kDividendRow))) +
                 ",\"remainder\":" + JsonString(DecimalText(list.Value(seq, kRemainderRow))) +
                 ",\"rows\":" + JsonArray(rows, JsonString) + "}";
  }
  solutions += "]";

  std::vector<std::string> condition_hints;
  std::vector<std::string> digit_hints;
  const bool hinted = outcome.searched && outcome.end == SearchEnd::kComplete && list.count() >= 2;
  if (hinted) {
    if (state.ConditionDigit < 0) {
      for (const std::string& line : HintLines(ReportConditionHints(state))) {
        condition_hints.push_back(line.substr(line.size() - 1));
      }
    }
    digit_hints = HintLines(ReportDigitHints(state));
  }
  const bool stopped = outcome.searched && outcome.end != SearchEnd::kComplete;
  return "{\"file\":" + JsonString(file) + ",\"error_text\":" +
         JsonString(state.ErrorText) +
         ",\"count\":" + std::to_string(list.count()) + ",\"stopped\":" + (stopped ? "true" : "false") +
         ",\"result_lines\":" + JsonArray(outcome.result_lines, JsonString) +
         ",\"solutions\":" + solutions +
         ",\"condition_hints\":" + JsonArray(condition_hints, [](const std::string& d) { return d; }) +
         ",\"digit_hints\":" + JsonArray(digit_hints, JsonString) + "}";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--report" && i + 1 < argc) {
      options.report = argv[++i];
    } else if (arg == "--overwrite") {
      options.overwrite = true;
    } else if (arg == "--fixed-clock" && i + 1 < argc) {
      options.fixed_clock = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      std::cerr << "morvane-solve: unknown option " << arg << "\n" << kUsage;
      return std::nullopt;
    } else {
      options.files.push_back(arg);
    }
  }
  if (options.files.empty()) {
    std::cerr << kUsage;
    return std::nullopt;
  }
  return options;
}

int Run(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 64;
  if (!options->fixed_clock) StartClockMeasurement();
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  int status = 0;
  int reports_written = 0;
  for (const std::string& file : options->files) {
    const LoadedProblem loaded = LoadProblemFile(file);
    if (!loaded.result.ok()) {
      std::cerr << "morvane-solve: " << file << ": " << FileMessage(loaded.result) << "\n";
      status = std::max(status, 2);
      continue;
    }
    SolveState state;
    TerminalObserver observer;
    const SolveOutcome outcome = Solve(state, loaded.fields, observer, [&] {
      return options->fixed_clock ? *options->fixed_clock : CachedClockText();
    });
    const ReportFields report_fields{loaded.fields.annotation, loaded.fields.body,
                                     outcome.result_lines};
    if (options->json) {
      std::cout << JsonReport(file, state, outcome) << "\n";
    } else {
      const ReportBytes report = FormatResultReport(state, report_fields);
      std::cout << DecodeCp932(report.bytes).value_or("");
    }
    std::cout.flush();
    if (options->report) {
      // --overwrite replaces the file with this run's first report; the later ones follow it.
      const bool append = !options->overwrite || reports_written > 0;
      const FileResult written = WriteResultReport(*options->report, append, state, report_fields);
      if (written.ok()) {
        ++reports_written;
      } else {
        std::cerr << "morvane-solve: " << *options->report << ": " << FileMessage(written) << "\n";
        status = std::max(status, 2);
      }
    }
    if (outcome.searched && outcome.end != SearchEnd::kComplete) {
      status = 3;
      if (interrupted) break;
    }
  }
  return status;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return morvane::Run(argc, argv); }
