/* SPDX-License-Identifier: GPL-3.0-or-later */
/* write_replay: the floor of a glypho run. It makes exactly the write calls that a recorded
 * run made, the same sizes in the same order, to standard output, and nothing else. The sizes
 * are read in first, and the time that takes is reported apart, so that it can be left out.
 *
 * Usage: write_replay SIZES              SIZES holds one byte count per line
 *        write_replay --run COMMAND...   runs COMMAND with this program's standard handles
 * The first form prints the seconds spent reading the sizes and the seconds the writes took; the
 * second the seconds from the command's start to its exit. Both go to standard error, so that
 * glypho, the replayer's whole run and its parts are timed by one clock. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double secondsSince(const struct timespec* start) {
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    return (double)(end.tv_sec - start->tv_sec) + (double)(end.tv_nsec - start->tv_nsec) / 1e9;
}

/* Runs the command and waits for it; its exit status is this program's. */
static int runTimed(char** command) {
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = fork();
    if (child < 0) {
        perror("write_replay: fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            perror("write_replay: waitpid");
            return 1;
        }
    }
    fprintf(stderr, "%.6f\n", secondsSince(&start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int main(int argc, char** argv) {
    if (argc > 2 && strcmp(argv[1], "--run") == 0) return runTimed(argv + 2);
    if (argc != 2) {
        fprintf(stderr, "usage: write_replay SIZES | write_replay --run COMMAND...\n");
        return 2;
    }
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    FILE* list = fopen(argv[1], "r");
    if (list == NULL) {
        perror(argv[1]);
        return 1;
    }
    size_t count = 0, capacity = 1024, largest = 1;
    size_t* sizes = malloc(capacity * sizeof *sizes);
    unsigned long size;
    while (sizes != NULL && fscanf(list, "%lu", &size) == 1) {
        if (count == capacity) sizes = realloc(sizes, (capacity *= 2) * sizeof *sizes);
        if (sizes == NULL) break;
        sizes[count++] = size;
        if (size > largest) largest = size;
    }
    fclose(list);
    unsigned char* block = malloc(largest);
    if (sizes == NULL || block == NULL) {
        fprintf(stderr, "write_replay: out of memory\n");
        return 1;
    }
    memset(block, 0x55, largest);
    double reading = secondsSince(&start);

    clock_gettime(CLOCK_MONOTONIC, &start);
    for (size_t i = 0; i < count; ++i) {
        size_t done = 0;
        while (done < sizes[i]) {
            ssize_t put = write(1, block + done, sizes[i] - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                perror("write_replay: write");
                return 1;
            }
            done += (size_t)put;
        }
    }
    fprintf(stderr, "%.6f %.6f\n", reading, secondsSince(&start));
    return 0;
}
