// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The entry point of the test programs on Windows: GoogleTest's own, except
// that the program ends only once every thread it has started is running.
//
// GoogleTest starts a thread of its own in each test program there, to see
// when the main thread ends, and a short test program can end while that
// thread is still starting. 32-bit Wine (8.0) cannot always end a thread at
// that stage: it then kills the whole process with SIGSEGV, after every test
// has passed. A thread is running once it has been told that it is attached
// to the program, which is what the callback below records.

#include <gtest/gtest.h>
// windows.h before the headers that need its types.
#include <windows.h>
// clang-format off
#include <tlhelp32.h>
// clang-format on

#include <array>
#include <atomic>
#include <cstddef>

namespace {

// The threads that have started, by ID, each written by the thread itself.
// A reader may see a slot taken but not yet filled, never a torn one.
std::array<std::atomic<DWORD>, 64> started_threads{};
std::atomic<std::size_t> started_count{0};

void NTAPI note_started_thread(PVOID /*module*/, DWORD reason, PVOID /*reserved*/) {
  if (reason == DLL_THREAD_ATTACH) {
    const std::size_t slot = started_count++;
    if (slot < started_threads.size()) {
      started_threads.at(slot) = GetCurrentThreadId();
    }
  }
}

bool has_started(DWORD thread) {
  for (const std::atomic<DWORD>& started : started_threads) {
    if (started == thread) {
      return true;
    }
  }
  return false;
}

// Whether every thread of this program other than the caller is running.
bool every_other_thread_started() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return true;
  }
  bool all = true;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more != FALSE && all;
       more = Thread32Next(snapshot, &entry)) {
    all = entry.th32OwnerProcessID != GetCurrentProcessId() ||
          entry.th32ThreadID == GetCurrentThreadId() || has_started(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return all;
}

}  // namespace

// Called by the C runtime for every thread that attaches to the program.
extern "C" {
[[gnu::section(".CRT$XLB"),
  gnu::used]] PIMAGE_TLS_CALLBACK segment_intersection_note_started_thread = note_started_thread;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  while (!every_other_thread_started()) {
    Sleep(1);
  }
  return status;
}
