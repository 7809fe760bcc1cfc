// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/run_glypho.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glypho::e2e {

// Runs the program under test as a child process and reports how it ended. A Sandbox owns a
// temporary directory with a copy of the binary; its run method prepares standard input and
// output, forks, executes the copy there and polls until it exits or runs out of time. The
// environment, limits, signal and timeout come from the sandbox's public fields, so a test sets
// them before calling run. Captured output passes through files in the directory, which readBytes
// loads afterwards, except for the short pipe, which is read while the child runs.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

// The test's environment without the variables that say where the settings live, then the
// sandbox's own.
std::vector<std::string> runEnvironment(const std::vector<std::string>& own) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        // rfind with position 0 can match only at the start, so this tests for a prefix: "HOME=/x"
        // is dropped, "MYHOME=/x" is kept. Without the removal, a variable given in own would
        // appear twice.
        if (variable.rfind("HOME=", 0) == 0 || variable.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
        variables.push_back(variable);
    }
    variables.insert(variables.end(), own.begin(), own.end());
    return variables;
}

// Opens a pseudo-terminal and gives its controller; slave is set to the terminal side.
int openTerminal(int& slave) {
    int controller = posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal side can be opened only after grantpt and unlockpt have succeeded on the
    // controller.
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slave = open(ptsname(controller), O_RDWR | O_NOCTTY);
    if (slave < 0) throw std::runtime_error("cannot open the pseudo-terminal");
    return controller;
}

// Closes the read end of ends in this process and starts a process that writes zero bytes into
// the write end until its reader has gone; gives the writer's process id, and closes the
// write end here too.
pid_t feedZeros(int (&ends)[2]) {
    // Closed before the fork so that the feeder holds no read end itself; otherwise the pipe would
    // always have a reader and the feeder would never stop.
    close(ends[0]);
    ends[0] = -1;
    pid_t feeder = fork();
    if (feeder == 0) {
        // With SIGPIPE ignored, a write without a reader returns -1 and ends the loop, so the
        // feeder leaves through _exit.
        signal(SIGPIPE, SIG_IGN);
        static const char zeros[4096] = {};
        while (write(ends[1], zeros, sizeof zeros) > 0) {
        }
        _exit(0);
    }
    close(ends[1]);
    ends[1] = -1;
    return feeder;
}

}  // namespace

// Copies the chosen binary into a fresh directory and works out where its settings file will be.
// mkdtemp fills in the X characters of pattern in place, so dir_ is taken from it afterwards. The
// chmod is needed because a file written through a stream is not executable. The config folder is
// only named here, not created.
Sandbox::Sandbox(Program program) {
    char pattern[] = "/tmp/glypho-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    bool installed = program == Program::Installed || GLYPHO_BUILT_FOR_INSTALLING;
    writeFile("glypho",
              readBytes(program == Program::Installed ? GLYPHO_INSTALLED_BINARY : GLYPHO_BINARY));
    chmod(path("glypho").c_str(), 0755);
    settingsFile = installed ? "config/glypho/glypho.DAT" : "glypho.DAT";
    environment = {"XDG_CONFIG_HOME=" + path("config")};
}

// Restores the owner's permissions first, since a test may have made a folder read-only and rm
// could not empty it then.
Sandbox::~Sandbox() {
    std::string command = "chmod -R u+rwx '" + dir_ + "' && rm -rf '" + dir_ + "'";
    if (std::system(command.c_str()) != 0) {
        // Leaving a temporary directory behind is harmless.
    }
}

void Sandbox::writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Sandbox::readFile(const std::string& name) const {
    return readBytes(path(name));
}

bool Sandbox::exists(const std::string& name) const {
    struct stat info;
    return stat(path(name).c_str(), &info) == 0;
}

// The caller must wait for the returned process id. The data and file size limits, the timeout and
// the signal fields have no effect here.
int Sandbox::startQuietly(const std::vector<std::string>& arguments,
                          const std::string& inputName) const {
    std::vector<std::string> variables = runEnvironment(environment);
    std::vector<char*> envp;
    // envp points into the strings of variables, so that vector must stay unchanged until execve.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(126);
        // Opened after chdir, so a relative inputName is looked up in the sandbox directory.
        int in = open(inputName.c_str(), O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        std::string program = path("glypho");
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{program.data()};
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

Result Sandbox::run(const std::vector<std::string>& arguments, Input input,
                    const std::string& inputBytes, Output output) const {
    writeFile(".stdin", inputBytes);
    std::string outPath = path(stdoutName);
    std::string errPath = path(".stderr");
    int terminalIn = -1, terminalOut = -1;
    int controllerIn = input == Input::Terminal ? openTerminal(terminalIn) : -1;
    int controllerOut = output == Output::Terminal ? openTerminal(terminalOut) : -1;
    int inputPipe[2] = {-1, -1};
    bool piped = input == Input::OpenPipe || input == Input::Zeros;
    if (piped && pipe(inputPipe) != 0) throw std::runtime_error("pipe");
    if (input == Input::Fifo && mkfifo(path(".fifo").c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo");
    int pipeEnds[2] = {-1, -1};
    if (output == Output::ClosedPipe || output == Output::ShortPipe) {
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
        if (output == Output::ClosedPipe) {
            // Closed before the fork, so the child does not inherit a reader and its first write
            // already finds the pipe broken.
            close(pipeEnds[0]);
            pipeEnds[0] = -1;
        } else {
            // One page of buffer: the writer cannot run far ahead of the reader.
            fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
        }
    }

    std::vector<std::string> variables = runEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(126);
        // A FIFO without a writer opens at once only without waiting; reading it gives its end.
        int in = input == Input::Terminal ? terminalIn
                 : piped                  ? inputPipe[0]
                 : input == Input::Fifo   ? open(path(".fifo").c_str(), O_RDONLY | O_NONBLOCK)
                 : input == Input::Null   ? open("/dev/null", O_RDONLY)
                                          : open(path(".stdin").c_str(), O_RDONLY);
        // If the child kept this copy of the write end, it would hold its own input open and never
        // see its end.
        if (inputPipe[1] >= 0) close(inputPipe[1]);
        int out = output == Output::Terminal ? terminalOut
                  : output == Output::ClosedPipe || output == Output::ShortPipe
                      ? pipeEnds[1]
                      : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Without this the child would count as a reader of its own output, and closing the other
        // read end would not break the pipe.
        if (pipeEnds[0] >= 0) close(pipeEnds[0]);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The test runner may ignore SIGPIPE; glypho must cope either way, so start it with
        // the default disposition, as from a shell.
        signal(SIGPIPE, SIG_DFL);
        // Set after the fork, so the limits bind only the child. The file size limit also covers
        // the files that capture standard output and standard error.
        if (dataLimit != 0) {
            struct rlimit limit = {dataLimit, dataLimit};
            setrlimit(RLIMIT_DATA, &limit);
        }
        if (fileSizeLimit != 0) {
            struct rlimit limit = {fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        std::string program = path("glypho");
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    Result result;
    // The child was forked first and already has its read end, so feedZeros can close this
    // process's copy.
    pid_t feeder = input == Input::Zeros ? feedZeros(inputPipe) : -1;
    if (input == Input::OpenPipe) {
        close(inputPipe[0]);
        inputPipe[0] = -1;
        if (write(inputPipe[1], inputBytes.data(), inputBytes.size()) < 0) {
            // The child has gone; its status tells.
        }
        // The first spinner step shows that the document is being printed.
        for (int waited = 0; waited < 1000; ++waited) {
            if (readBytes(errPath).find("|\x08") != std::string::npos) break;
            // At 10 ms a pass the wait gives up after about 10 seconds, and SIGINT is sent all the
            // same.
            usleep(10000);
        }
        kill(child, SIGINT);
    }
    if (output == Output::ShortPipe) {
        // While this process held a write end, read could not report the end of the output after
        // the child exits.
        close(pipeEnds[1]);
        pipeEnds[1] = -1;
        char buffer[4096];
        while (result.stdoutBytes.size() < pipeReaderTakes) {
            // Asks for no more than is still due: with pipeReaderTakes at 5000, a full first read
            // of 4096 leaves 904 for the next.
            std::size_t wanted = pipeReaderTakes - result.stdoutBytes.size();
            ssize_t got =
                read(pipeEnds[0], buffer, wanted < sizeof buffer ? wanted : sizeof buffer);
            if (got <= 0) break;
            result.stdoutBytes.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipeEnds[0]);
        pipeEnds[0] = -1;
    }
    // The clock starts after the OpenPipe wait and the ShortPipe reading, so signalAfterMs and
    // secondsAllowed do not include them.
    auto started = std::chrono::steady_clock::now();
    auto signalled = started;
    bool signalSent = signalAfterMs < 0;
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to check
        // the signal and the timeout every 2 ms.
        if (waitpid(child, &status, WNOHANG) == child) break;
        auto now = std::chrono::steady_clock::now();
        if (!signalSent && now - started >= std::chrono::milliseconds(signalAfterMs)) {
            kill(child, signalNumber);
            signalled = now;
            signalSent = true;
        }
        if (now - started >= std::chrono::seconds(secondsAllowed)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        usleep(2000);
    }
    // If the run ends before the signal was due, signalled still equals started and the value is
    // the whole polled time.
    if (signalAfterMs >= 0) {
        result.secondsAfterSignal =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    }
    for (int fd : {terminalIn, terminalOut, controllerIn, controllerOut, pipeEnds[0], pipeEnds[1],
                   inputPipe[1]})
        if (fd >= 0) close(fd);
    // The feeder stops once the child, the last reader, is gone; waiting here keeps it from
    // staying behind as a zombie.
    if (feeder > 0) waitpid(feeder, nullptr, 0);

    // Exit statuses end at 255, so the two ranges cannot meet: exit 2 gives 2, death by SIGINT (2)
    // gives 1002.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    if (output == Output::File) result.stdoutBytes = readBytes(outPath);
    result.stderrBytes = readBytes(errPath);
    return result;
}

}  // namespace glypho::e2e
