// morvane-solve: solves problem files from a terminal with the same core as the window.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "files/cp932.h"
#include "files/problem_file.h"
#include "files/result_report.h"
#include "model/solve_state.h"
#include "solutions/solution_view.h"
#include "solver/clock_text.h"
#include "solver/solve.h"

namespace morvane {
namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

constexpr const char* kUsage =
    "usage: morvane-solve [--json] [--report FILE [--overwrite]] [--fixed-clock TEXT]\n"
    "                     [--threads N] [--search fast|backward] [--max-seconds S] FILE...\n"
    "       morvane-solve --bench [--compare] [--threads N] [--max-seconds S] FILE...\n"
    "  Solves each problem file and prints its result report: the puzzle, the result field\n"
    "  (verdict, time, hints) and every solution.\n"
    "  --json              one JSON object per file, one per line, instead of the report\n"
    "  --report FILE       also write each report to FILE in CP932, appended to it\n"
    "  --overwrite         with --report: replace FILE (with the reports of this run)\n"
    "  --fixed-clock TEXT  use TEXT as the clock rate instead of measuring it (1 s)\n"
    "  --threads N         search on N threads (default: one per core)\n"
    "  --search KIND       fast (default) or backward: the search exactly as the layout\n"
    "                      defines it, on one thread; both find the same solutions\n"
    "  --max-seconds S     stop a search after S seconds (it reports what it found)\n"
    "  --bench             time the search of each file instead of printing its report\n"
    "  --compare           with --bench: also time the backward search (same time limit)\n"
    "Exit status: 0 solved or refused for a fault in the puzzle; 2 a file could not be read or\n"
    "written;"
    " 3 a search was stopped (Ctrl-C).\n";

struct Options {
  bool json = false;
  bool bench = false;
  bool compare = false;
  SearchChoice search;
  std::optional<double> max_seconds;
  std::optional<std::string> report;
  bool overwrite = false;
  std::optional<std::string> fixed_clock;
  std::vector<std::string> files;
};

// Stops on Ctrl-C or when the time is up; counts how often it is asked (the backward search asks
// once per divisor candidate).
class TerminalObserver : public SearchObserver {
 public:
  explicit TerminalObserver(std::optional<double> max_seconds) {
    if (max_seconds) {
      deadline_ = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(*max_seconds));
    }
  }
  bool StopRequested() override {
    ++asks;
    if (interrupted.load(std::memory_order_relaxed)) return true;
    return deadline_ && std::chrono::steady_clock::now() >= *deadline_;
  }
  uint64_t asks = 0;

 private:
  std::optional<std::chrono::steady_clock::time_point> deadline_;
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
std::vector<std::string> WithoutHeading(std::vector<std::string> lines) {
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

std::string JsonReport(const std::string& file, const SolveState& state,
                       const SolveOutcome& outcome) {
  const SolutionList& list = state.solutions;
  const int q = state.WorkSheet[kQuotientRow].len;
  std::string solutions = "[";
  for (int seq = 1; seq <= list.count(); ++seq) {
    if (seq > 1) solutions += ",";
    std::vector<std::string> rows;
    for (int r = kFirstBodyRow; r <= 2 * q + 2; ++r)
      rows.push_back(DecimalText(list.Value(seq, r)));
    solutions += "{\"seq\":" + std::to_string(seq) +
                 ",\"divisor\":" + JsonString(DecimalText(list.Value(seq, kDivisorRow))) +
                 ",\"quotient\":" + JsonString(DecimalText(list.Value(seq, kQuotientRow))) +
                 ",\"dividend\":" + JsonString(DecimalText(list.Value(seq, kDividendRow))) +
                 ",\"remainder\":" + JsonString(DecimalText(list.Value(seq, kRemainderRow))) +
                 ",\"rows\":" + JsonArray(rows, JsonString) + "}";
  }
  solutions += "]";

  std::vector<std::string> condition_hints;
  for (const std::string& line : WithoutHeading(outcome.hints.condition)) {
    condition_hints.push_back(line.substr(line.size() - 1));  // "  * ≠d": the digit
  }
  const std::vector<std::string> digit_hints = WithoutHeading(outcome.hints.digit);
  const bool stopped = outcome.searched && outcome.end != SearchEnd::kComplete;
  return "{\"file\":" + JsonString(file) + ",\"error_text\":" + JsonString(state.ErrorText) +
         ",\"count\":" + std::to_string(list.count()) +
         ",\"stopped\":" + (stopped ? "true" : "false") +
         ",\"result_lines\":" + JsonArray(outcome.result_lines, JsonString) +
         ",\"solutions\":" + solutions + ",\"condition_hints\":" +
         JsonArray(condition_hints, [](const std::string& d) { return d; }) +
         ",\"digit_hints\":" + JsonArray(digit_hints, JsonString) + "}";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--bench") {
      options.bench = true;
    } else if (arg == "--compare") {
      options.compare = true;
    } else if (arg == "--threads" && i + 1 < argc) {
      options.search.fast.threads = std::atoi(argv[++i]);
      if (options.search.fast.threads < 1) {
        std::cerr << "morvane-solve: --threads needs a number of at least 1\n";
        return std::nullopt;
      }
    } else if (arg == "--search" && i + 1 < argc) {
      const std::string kind = argv[++i];
      if (kind == "fast") {
        options.search.kind = SearchKind::kFast;
      } else if (kind == "backward") {
        options.search.kind = SearchKind::kBackward;
      } else {
        std::cerr << "morvane-solve: --search is fast or backward\n";
        return std::nullopt;
      }
    } else if (arg == "--max-seconds" && i + 1 < argc) {
      char* end = nullptr;
      const double seconds = std::strtod(argv[i + 1], &end);
      if (end == argv[i + 1] || *end != '\0' || !(seconds > 0)) {
        std::cerr << "morvane-solve: --max-seconds needs a positive number\n";
        return std::nullopt;
      }
      options.max_seconds = seconds;
      ++i;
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

struct Timed {
  SearchEnd end = SearchEnd::kComplete;
  int solutions = 0;
  double seconds = 0;
  uint64_t divisors = 0;
};

// Times the solve (the checking stages and the search). A solve quicker than a tenth of a second
// is repeated for a steadier figure: the time is the mean over the runs.
Timed TimeSolve(const PuzzleFields& fields, const SearchChoice& choice,
                std::optional<double> max_seconds) {
  Timed timed;
  int runs = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    SolveState state;
    TerminalObserver observer(max_seconds);
    SearchStats stats;
    if (RunCheckingStages(state, fields))
      timed.end = SearchSolutions(state, observer, choice, &stats);
    ++runs;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timed.solutions = state.solutions.count();
    // The backward search asks once per divisor candidate (and once more if it stops).
    timed.divisors = choice.kind == SearchKind::kFast ? stats.divisors : observer.asks;
  } while (elapsed < 0.1 && runs < 1000 && timed.end == SearchEnd::kComplete);
  timed.seconds = elapsed / runs;
  return timed;
}

std::string TimedText(const Timed& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%10.6f %12llu", t.seconds,
                static_cast<unsigned long long>(t.divisors));
  return std::string(text) + (t.end == SearchEnd::kComplete ? "" : " (stopped)");
}

int Bench(const Options& options) {
  std::printf("%-28s %9s %10s %12s", "file", "solutions", "fast s", "divisors");
  if (options.compare)
    std::printf(" %10s %12s %9s %9s", "backward s", "divisors", "time x", "visits x");
  std::printf("\n");
  int status = 0;
  for (const std::string& file : options.files) {
    const LoadedProblem loaded = LoadProblemFile(file);
    if (!loaded.result.ok()) {
      std::cerr << "morvane-solve: " << file << ": " << FileMessage(loaded.result) << "\n";
      status = 2;
      continue;
    }
    const Timed fast = TimeSolve(loaded.fields, options.search, options.max_seconds);
    const std::string name = std::filesystem::path(file).filename().string();
    std::printf("%-28s %9d %s", name.c_str(), fast.solutions, TimedText(fast).c_str());
    if (options.compare) {
      const Timed backward =
          TimeSolve(loaded.fields, {SearchKind::kBackward, {}}, options.max_seconds);
      std::printf(" %s %9.1f %9.1f", TimedText(backward).c_str(),
                  backward.seconds / std::max(fast.seconds, 1e-6),
                  static_cast<double>(backward.divisors) / std::max<uint64_t>(fast.divisors, 1));
      if (backward.end == SearchEnd::kComplete && fast.end == SearchEnd::kComplete &&
          backward.solutions != fast.solutions) {
        std::printf("  SOLUTIONS DIFFER");
        status = 1;
      }
    }
    std::printf("\n");
    std::fflush(stdout);
    if (interrupted) break;
  }
  return status;
}

int Run(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 64;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  if (options->bench) return Bench(*options);
  if (!options->fixed_clock) StartClockMeasurement();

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
    TerminalObserver observer(options->max_seconds);
    const SolveOutcome outcome = Solve(
        state, loaded.fields, observer,
        [&] { return options->fixed_clock ? *options->fixed_clock : CachedClockText(); },
        options->search);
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
