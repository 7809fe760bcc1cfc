# SPDX-License-Identifier: GPL-3.0-or-later
# The POSIX implementation of the platform services.
target_sources(glypho_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dos_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_console.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_device.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_errors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_host_memory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_platform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_system.cpp
)

target_sources(glypho_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dos_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_device_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_errors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_host_memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_platform_test.cpp
)
