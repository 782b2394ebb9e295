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
#include <new>
#include <string>
#include <string_view>

#include "core/OutcomeRecord.h"
#include "core/Types.h"

namespace orvadel {
namespace {

// How the calculation's process ends when an allocation fails in it.
constexpr int kOutOfMemoryStatus = 107;

// The longest calculation the program lets through takes a fraction of a
// second; one that has not ended by this time is stuck (a copy of a
// process with several threads may find a lock held for good), and is ended.
constexpr std::chrono::seconds kCalculationDeadline{60};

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
      record = OutcomeRecord(calculation());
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
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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
  return DecodeOutcomeRecord(record);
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
