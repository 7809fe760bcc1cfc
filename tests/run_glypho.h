// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real glypho binary for end-to-end tests: a private copy in a temporary directory
// (so that its settings file belongs to the test, beside the copy or in a configuration folder
// inside the directory), standard input from a pseudo-terminal, a file, a pipe or a device, standard
// output and standard error captured.
#pragma once

#include <string>
#include <vector>

namespace glypho::e2e {

enum class Input {
    Terminal,  // a pseudo-terminal, as when glypho is typed at a shell prompt
    File,      // the given bytes, from a file
    OpenPipe,  // the given bytes, from a pipe that stays open: the document never ends
    Zeros,     // a pipe of zero bytes: one line that never ends
    Fifo,      // a FIFO in the directory that no one writes into
    Null,      // /dev/null: a character device, as xargs, cron and ssh -n give
};

enum class Output {
    Terminal,    // a pseudo-terminal: standard output is not redirected
    File,        // a file: standard output is redirected
    ClosedPipe,  // a pipe whose reader has gone away
    ShortPipe,   // a pipe of one page whose reader takes pipeReaderTakes bytes, then goes away
};

struct Result {
    int status = -1;                // the exit status; 1000 + the signal for a run killed by one
    bool timedOut = false;          // the run outlived secondsAllowed and was killed
    double secondsAfterSignal = 0;  // from the signal of signalAfterMs to the end of the run
    std::string stdoutBytes;        // what Output::File or Output::ShortPipe received
    std::string stderrBytes;
};

/// The whole content of a file; empty when it cannot be read.
std::string readBytes(const std::string& path);

/// Which glypho a sandbox runs.
enum class Program {
    Built,      // the glypho of this build, which keeps its settings where the build chose
    Installed,  // a glypho built for installing, which keeps them in the configuration folder
};

class Sandbox {
public:
    /// Makes a temporary directory holding a copy of the binary.
    explicit Sandbox(Program program = Program::Built);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    /// Writes a file, making the folders it needs.
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const;

    /// Runs the binary in the sandbox directory with these arguments.
    Result run(const std::vector<std::string>& arguments, Input input = Input::Terminal,
               const std::string& inputBytes = "", Output output = Output::Terminal) const;
    /// Starts the binary in the sandbox directory without waiting for it: standard input from the
    /// directory's file inputName, standard output and error to /dev/null. Gives its process id.
    int startQuietly(const std::vector<std::string>& arguments, const std::string& inputName) const;
    /// Runs with standard input an open pipe holding inputBytes; once the progress line shows
    /// a spinner step, presses the interrupt key (SIGINT).
    Result runInterrupted(const std::vector<std::string>& arguments,
                          const std::string& inputBytes) const {
        return run(arguments, Input::OpenPipe, inputBytes);
    }
    /// Runs with standard output redirected into a file, whose bytes the result holds.
    Result runRedirected(const std::vector<std::string>& arguments, Input input = Input::Terminal,
                         const std::string& inputBytes = "") const {
        return run(arguments, input, inputBytes, Output::File);
    }

    /// The settings file's name inside the directory: "glypho.DAT" beside the program, or in
    /// the configuration folder that XDG_CONFIG_HOME names by default.
    std::string settingsFile;
    /// The variables HOME and XDG_CONFIG_HOME of the runs ("NAME=value"); the rest of the
    /// environment is the test's own. By default XDG_CONFIG_HOME is the directory's "config".
    std::vector<std::string> environment;

    /// When not 0, the most heap and data memory the run may take (RLIMIT_DATA), in bytes.
    std::size_t dataLimit = 0;
    /// When not 0, the largest file the run may write (RLIMIT_FSIZE), in bytes.
    std::size_t fileSizeLimit = 0;
    /// How many bytes the reader of Output::ShortPipe takes before it closes its end.
    std::size_t pipeReaderTakes = 0;
    /// The file in the directory that Output::File writes standard output into.
    std::string stdoutName = ".stdout";
    /// When not negative, signalNumber is sent to the run this many milliseconds after its start.
    int signalAfterMs = -1;
    int signalNumber = 2;  // SIGINT
    /// A run still going after this long is killed; its result says it timed out.
    int secondsAllowed = 60;

private:
    std::string dir_;
};

}  // namespace glypho::e2e
