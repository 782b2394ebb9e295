#include "core/Memory.h"

#include <fcntl.h>
#include <poll.h>
#include <gmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/Types.h"

namespace orvadel {
namespace {

// How the calculation's process ends when an allocation fails in it.
constexpr int kOutOfMemoryStatus = 107;

// The longest calculation the program lets through takes a fraction of a
// second; one that has not ended by this time is stuck (a copy of a
// process with several threads may find a lock held for good), and is ended.
constexpr std::chrono::seconds kCalculationDeadline{60};
constexpr const char* kNoOutcome = "The calculation ended without an outcome";

// Enough for the failure box and what drawing it allocates.
constexpr std::size_t kReserveSize = std::size_t{16} << 20;
void* reserve = nullptr;

// The room a calculation must find besides the reserve. The largest one the
// program lets through (C(2147431216, 60158)) needs about 2 MiB, and Qt
// needs some more to lay out and paint a long result; a process with less
// to spare could compute it and then fail in Qt's painting, where no
// failure can be reported.
constexpr std::size_t kCalculationRoom = std::size_t{16} << 20;

// Maps (never touches) and unmaps a block: whether the address space and
// the commit charge for it are there now.
bool RoomFor(std::size_t size) noexcept {
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  munmap(block, size);
  return true;
}

// --- the calculation's process -------------------------------------------

[[noreturn]] void EndOutOfMemory() noexcept { _exit(kOutOfMemoryStatus); }

// GMP's allocation functions in the calculation's process: a failed
// allocation ends the process, which is what GMP asks of them.
void* AllocateOrEnd(std::size_t size) {
  void* block = std::malloc(size);
  if (!block) EndOutOfMemory();
  return block;
}

void* ReallocateOrEnd(void* block, std::size_t, std::size_t size) {
  void* moved = std::realloc(block, size);
  if (!moved) EndOutOfMemory();
  return moved;
}

// The record the calculation's process writes: a kind letter, then texts,
// each as its length in eight bytes followed by its bytes.
constexpr char kResults = 'R';
constexpr char kFailure = 'F';

void PutNumber(std::string& out, std::uint64_t number) {
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

std::string ResultsRecord(const CalcOutcome& outcome) {
  std::string out(1, kResults);
  PutText(out, outcome.error);
  PutNumber(out, outcome.results.size());
  for (const std::string& text : outcome.results) PutText(out, text);
  return out;
}

// A failure's quote of the user's text travels as a flag, its offset and
// its size, so the box can still draw that text apart from the sentence.
std::string FailureRecord(const std::string& class_name, const std::string& message,
                          const std::optional<Exception::Quote>& quote = std::nullopt) {
  std::string out(1, kFailure);
  PutText(out, class_name);
  PutText(out, message);
  PutNumber(out, quote ? 1 : 0);
  PutNumber(out, quote ? quote->offset : 0);
  PutNumber(out, quote ? quote->size : 0);
  return out;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

[[noreturn]] void RunCalculation(int fd, pid_t parent, const std::function<CalcOutcome()>& calculation) noexcept {
  // The copy never outlives the program.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  // When memory runs short, the system's last resort should end this
  // process rather than the program.
  const int adjust = open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
  if (adjust >= 0) {
    WriteAll(adjust, "1000");
    close(adjust);
  }
  mp_set_memory_functions(AllocateOrEnd, ReallocateOrEnd, nullptr);
  std::string record;
  try {
    try {
      record = ResultsRecord(calculation());
    } catch (const Exception& failure) {
      record = FailureRecord(failure.ClassName(), failure.Message(), failure.Quoted());
    } catch (const std::bad_alloc&) {
      EndOutOfMemory();
    } catch (const std::exception& failure) {
      record = FailureRecord("Exception", failure.what());
    } catch (...) {
      record = FailureRecord("Exception", "");
    }
  } catch (...) {
    EndOutOfMemory();  // the record itself could not be made
  }
  _exit(WriteAll(fd, record) ? 0 : 1);
}

// --- this process -----------------------------------------------------------

// Everything the calculation's process writes, until it closes its end;
// false when it has not done so by the deadline.
bool ReadAll(int fd, std::string& bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kCalculationDeadline;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : rest_(bytes) {}

  bool Number(std::uint64_t& number) {
    if (rest_.size() < sizeof number) return false;
    std::memcpy(&number, rest_.data(), sizeof number);
    rest_.remove_prefix(sizeof number);
    return true;
  }

  bool Text(std::string& text) {
    std::uint64_t size = 0;
    if (!Number(size) || size > rest_.size()) return false;
    text.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
  }

  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

template <class Failure>
[[noreturn]] void Throw(const std::string& message, const std::optional<Exception::Quote>& quote) {
  if (quote) throw Failure(message, *quote);
  throw Failure(message);
}

// The failure the calculation raised, raised here again.
[[noreturn]] void RaiseAgain(const std::string& class_name, const std::string& message,
                             const std::optional<Exception::Quote>& quote) {
  using Raise = void (*)(const std::string&, const std::optional<Exception::Quote>&);
  static const std::pair<std::string_view, Raise> kClasses[] = {
      {"EConvertError", Throw<EConvertError>}, {"EMathError", Throw<EMathError>},
      {"EZeroDivide", Throw<EZeroDivide>},     {"EInvalidOp", Throw<EInvalidOp>},
      {"EOverflow", Throw<EOverflow>},         {"EUnderflow", Throw<EUnderflow>},
      {"EIntError", Throw<EIntError>},         {"EDivByZero", Throw<EDivByZero>},
      {"EIntOverflow", Throw<EIntOverflow>},   {"ERangeError", Throw<ERangeError>},
      {"EStackOverflow", Throw<EStackOverflow>}, {"EOutOfMemory", Throw<EOutOfMemory>},
  };
  for (const auto& [name, raise] : kClasses) {
    if (name == class_name) raise(message, quote);
  }
  Throw<Exception>(message, quote);
}

CalcOutcome Decode(const std::string& record) {
  RecordReader reader(std::string_view(record).substr(record.empty() ? 0 : 1));
  if (!record.empty() && record[0] == kResults) {
    CalcOutcome outcome;
    std::uint64_t count = 0;
    if (reader.Text(outcome.error) && reader.Number(count)) {
      for (; count > 0; --count) {
        if (!reader.Text(outcome.results.emplace_back())) break;
      }
      if (count == 0 && reader.Done()) return outcome;
    }
  } else if (!record.empty() && record[0] == kFailure) {
    std::string class_name, message;
    std::uint64_t quoted = 0;
    Exception::Quote quote;
    if (reader.Text(class_name) && reader.Text(message) && reader.Number(quoted) && reader.Number(quote.offset) &&
        reader.Number(quote.size) && reader.Done() && quote.offset <= message.size() &&
        quote.size <= message.size() - quote.offset) {
      RaiseAgain(class_name, message, quoted ? std::optional(quote) : std::nullopt);
    }
  }
  throw Exception(kNoOutcome);
}

// Whether the calculation's process ended because memory ran out: by its
// own word, killed by the system's out-of-memory killer, or by a stack that
// could not grow.
bool RanOutOfMemory(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status) == kOutOfMemoryStatus;
  if (!WIFSIGNALED(status)) return false;
  const int signal = WTERMSIG(status);
  return signal == SIGKILL || signal == SIGSEGV || signal == SIGBUS;
}

}  // namespace

CalcOutcome CalculateApart(const std::function<CalcOutcome()>& calculation) {
  if (!HoldMemoryReserve() || !RoomFor(kCalculationRoom)) throw EOutOfMemory(kOutOfMemoryMessage);
  int pipe_ends[2];
  // Running out of descriptors or processes is running out of the
  // resources a calculation needs, reported the same way.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw EOutOfMemory(kOutOfMemoryMessage);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    throw EOutOfMemory(kOutOfMemoryMessage);
  }
  if (child == 0) {
    close(pipe_ends[0]);
    RunCalculation(pipe_ends[1], parent, calculation);
  }
  close(pipe_ends[1]);
  std::string record;
  bool complete = false;
  try {
    complete = ReadAll(pipe_ends[0], record);
  } catch (...) {
    close(pipe_ends[0]);
    kill(child, SIGKILL);
    WaitFor(child);
    throw EOutOfMemory(kOutOfMemoryMessage);
  }
  close(pipe_ends[0]);
  if (!complete) {
    kill(child, SIGKILL);
    WaitFor(child);
    throw Exception(kNoOutcome);
  }
  const int status = WaitFor(child);
  if (RanOutOfMemory(status)) throw EOutOfMemory(kOutOfMemoryMessage);
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    throw Exception(kNoOutcome);
  }
  return Decode(record);
}

bool HoldMemoryReserve() noexcept {
  if (reserve) return true;
  // Address space only: never touched, it costs no memory while held.
  void* block = mmap(nullptr, kReserveSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block != MAP_FAILED) reserve = block;
  return reserve != nullptr;
}

void ReleaseMemoryReserve() noexcept {
  if (!reserve) return;
  munmap(reserve, kReserveSize);
  reserve = nullptr;
}

}  // namespace orvadel
