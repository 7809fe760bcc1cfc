# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizers' settings for every test of a GLYPHO_SANITIZE build. ctest reads the generated
# file before it starts the tests, which inherit its environment: each sanitizer stops the
# program at its first report and prints a stack; leaks of the system libraries named in
# sanitizers/leaks.supp are not glypho's.
set(GLYPHO_SANITIZER_ENVIRONMENT ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
file(WRITE ${GLYPHO_SANITIZER_ENVIRONMENT}
     "set(ENV{ASAN_OPTIONS} \"halt_on_error=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1\")\n"
     "set(ENV{UBSAN_OPTIONS} \"halt_on_error=1:print_stacktrace=1\")\n"
     "set(ENV{LSAN_OPTIONS} \"suppressions=${CMAKE_CURRENT_LIST_DIR}/sanitizers/leaks.supp\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${GLYPHO_SANITIZER_ENVIRONMENT})
