// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Prints one half as a C++ stream prints it in the locale the environment
// names, which loads every category of that locale or fails. With a
// decimal-comma locale in LC_NUMERIC it prints "0,5": proof that a program
// which took the environment's locale would be misled by it.

#include <iostream>
#include <locale>

int main() {
  std::cout.imbue(std::locale(""));
  std::cout << 0.5 << '\n';
  return std::cout ? 0 : 1;
}
