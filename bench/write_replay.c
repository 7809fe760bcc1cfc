/* SPDX-License-Identifier: GPL-3.0-or-later */
/* write_replay: the floor of a glypho run. It makes exactly the write calls that a recorded
 * run made, the same sizes in the same order, to standard output, and nothing else. The sizes
 * are read in before the clock starts, so only the writes are timed.
 *
 * Usage: write_replay SIZES     SIZES holds one byte count per line
 * Prints the seconds that the writes took on standard error. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: write_replay SIZES\n");
        return 2;
    }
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

    struct timespec start, end;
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
    clock_gettime(CLOCK_MONOTONIC, &end);
    fprintf(stderr, "%.6f\n",
            (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9);
    return 0;
}
