// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

/* The least a run of the program can cost: a static executable that makes
   the same writes of the same bytes, a line each, and nothing else. */
#include <unistd.h>

/* kOutput, the expected output, made from the golden file by bench/run. */
#include "output.h"

int main(void) {
  const char* line = kOutput;
  const char* end = kOutput + sizeof kOutput - 1;
  while (line < end) {
    const char* next = line;
    while (*next != '\n') {
      ++next;
    }
    ++next;
    if (write(1, line, (size_t)(next - line)) < 0) {
      return 1;
    }
    line = next;
  }
  return 0;
}
