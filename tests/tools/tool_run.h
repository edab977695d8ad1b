// Runs a command-line tool through the shell and gives its exit status and everything it
// printed on standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Quotes one argument for the shell.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments) {
    std::string command = shellQuoted(tool);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    command += " 2>&1 </dev/null";
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        run.output.append(chunk, count);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
