# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the printer application: each starts a server of its own on 127.0.0.1 and sends it
# jobs with ipptool (cups-ipp-utils; skipped, 77, without it).
add_test(NAME printer_app.text_jobs
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/text_jobs_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.text_jobs PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                      LABELS needs-ipptool)
add_test(NAME printer_app.raster_jobs
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/raster_jobs_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.raster_jobs PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                        LABELS needs-ipptool)
add_test(NAME printer_app.setup
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/setup_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.setup PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                  LABELS needs-ipptool)
# PDF and PNG jobs, which the server draws, against pdftoppm's pages (poppler-utils).
add_test(NAME printer_app.drawn_jobs
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/drawn_jobs_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.drawn_jobs PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                       LABELS needs-ipptool)
add_test(NAME printer_app.vietnamese
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/vietnamese_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.vietnamese PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77
                                                       LABELS needs-ipptool)
add_test(NAME printer_app.conformance
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/conformance_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.conformance PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                        LABELS needs-ipptool)

# Behind CUPS: a private cupsd adds a printer of the application with -m everywhere. Needs root
# and cups-daemon; skipped (77) otherwise.
add_test(NAME printer_app.cupsd_everywhere
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/cupsd_everywhere_test.sh
                 ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.cupsd_everywhere PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                     LABELS "needs-ipptool;needs-cupsd;needs-root")

# The web interface in headless Chromium (chromium, python3); skipped (77) without them.
add_test(NAME printer_app.web_interface
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/web_interface_test.sh
                 ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.web_interface PROPERTIES TIMEOUT 150 SKIP_RETURN_CODE 77
                     LABELS "needs-ipptool;needs-chromium;needs-root")

# File devices through the running server: every way out of the folder is refused.
add_test(NAME printer_app.file_devices
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/file_devices_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.file_devices PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                         LABELS needs-ipptool)

# Every page of the web interface, find-devices and the devices sub-command, without Avahi, in a
# network namespace of the test's own (unshare; skipped, 77, where none can be made).
add_test(NAME printer_app.web_pages
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/web_pages_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.web_pages PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                      LABELS "needs-ipptool;needs-root")

# Two printers printing long text jobs at once, and a job cancelled in the middle.
add_test(NAME printer_app.parallel_jobs
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/parallel_jobs_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.parallel_jobs PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                          LABELS needs-ipptool)

# Under load: clients at once, hundreds of jobs to shared printers, a kill at a random moment;
# python3 and ipptool, skipped (77) without them.
add_test(NAME printer_app.soak
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/soak_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.soak PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
                                                 LABELS "needs-ipptool;load")

# Who may administer, cancel and see what, as users inside and outside the administrators'
# group that the test makes (root and passwd; skipped, 77, otherwise).
add_test(NAME printer_app.access
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/access_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.access PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                     LABELS "needs-ipptool;needs-root")

# The service as its unit runs it: the unit's exposure (systemd-analyze), and, as root, the
# server as a user of its own behind the unit's local socket.
add_test(NAME printer_app.service
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/service_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.service PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                                                    LABELS needs-ipptool)

# Hostile jobs through the server, one table; python3 and ipptool, skipped (77) without them.
add_test(NAME printer_app.hostile_jobs
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/printer_app/hostile_jobs_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(printer_app.hostile_jobs PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                                                         LABELS needs-ipptool)
