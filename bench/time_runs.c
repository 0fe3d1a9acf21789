// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

/* Runs two programs alternately, each with its standard output on
   /dev/null, and prints the median wall time of each in microseconds.
   Alternating keeps a slow spell of the machine from landing on one side.

     time_runs RUNS PROGRAM_A PROGRAM_B                                    */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double run_once(const char* program, int null_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, null_fd, STDOUT_FILENO);
  char* argv[] = {(char*)program, NULL};
  struct timespec start;
  struct timespec stop;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid;
  if (posix_spawn(&pid, program, &actions, NULL, argv, environ) != 0) {
    perror(program);
    exit(2);
  }
  int status;
  waitpid(pid, &status, 0);
  clock_gettime(CLOCK_MONOTONIC, &stop);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s did not exit with status 0\n", program);
    exit(2);
  }
  return (double)(stop.tv_sec - start.tv_sec) * 1e6 +
         (double)(stop.tv_nsec - start.tv_nsec) / 1e3;
}

static int compare_doubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, compare_doubles);
  return count % 2 ? values[count / 2]
                   : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc != 4 || atoi(argv[1]) < 1) {
    fprintf(stderr, "usage: %s RUNS PROGRAM_A PROGRAM_B\n", argv[0]);
    return 2;
  }
  const int runs = atoi(argv[1]);
  const int null_fd = open("/dev/null", O_WRONLY);
  double* a = malloc(sizeof *a * (size_t)runs);
  double* b = malloc(sizeof *b * (size_t)runs);
  if (null_fd < 0 || !a || !b) {
    perror("time_runs");
    return 2;
  }
  for (int i = 0; i < runs / 10; ++i) { /* warm the page cache */
    run_once(argv[2], null_fd);
    run_once(argv[3], null_fd);
  }
  for (int i = 0; i < runs; ++i) {
    a[i] = run_once(argv[2], null_fd);
    b[i] = run_once(argv[3], null_fd);
  }
  printf("%.1f %.1f\n", median(a, runs), median(b, runs));
  free(a);
  free(b);
  return 0;
}
