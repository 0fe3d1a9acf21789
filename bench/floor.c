/* The least a run of the program can cost: a static executable that makes
   the same twelve writes of the same bytes and nothing else. */
#include <unistd.h>

static const char kOutput[] =
    "l1 : ( 2, 1 ), ( -1, 3 )\n"
    "l2 : ( -1, 1 ), ( 2, 3 )\n"
    "\xB5\xCE \xBC\xB1\xBA\xD0\xC0\xBA \xB1\xB3\xC2\xF7\xC7\xD5\xB4\xCF\xB4\xD9.\n"
    "\n"
    "l1 : ( -3, 0 ), ( 1, 1 )\n"
    "l2 : ( -4, 1 ), ( -6, 3 )\n"
    "\xB5\xCE \xBC\xB1\xBA\xD0\xC0\xBA \xB1\xB3\xC2\xF7\xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.\n"
    "\n"
    "l1 : ( -2.2, 0 ), ( 0, 3.3 )\n"
    "l2 : ( -1, 4 ), ( -0.5, -2.3 )\n"
    "\xB5\xCE \xBC\xB1\xBA\xD0\xC0\xBA \xB1\xB3\xC2\xF7\xC7\xD5\xB4\xCF\xB4\xD9.\n"
    "\n";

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
