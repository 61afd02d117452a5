// dinomath_expect_exit CODE REGEX PROGRAM [ARG...]
//
// Runs PROGRAM with its arguments exactly as given (empty ones too), passes
// its output through, and succeeds only when it exits with CODE and its
// output (standard output and error together) contains a match of REGEX
// (ECMAScript). ctest on its own can check an output or a failure, not both,
// nor which exit code a refusal gives.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s CODE REGEX PROGRAM [ARG...]\n", argv[0]);
        return 1;
    }
    char* end = nullptr;
    const long expected = std::strtol(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0') {
        std::fprintf(stderr, "expect_exit: CODE must be a number, not '%s'\n", argv[1]);
        return 1;
    }
    std::regex pattern;
    try {
        pattern = std::regex(argv[2]);
    } catch (const std::regex_error& e) {
        std::fprintf(stderr, "expect_exit: bad REGEX '%s': %s\n", argv[2], e.what());
        return 1;
    }

    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("expect_exit: pipe");
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[3], &actions, nullptr, argv + 3, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "expect_exit: cannot run %s: %s\n", argv[3], std::strerror(spawned));
        close(fds[0]);
        return 1;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
        std::fwrite(buffer, 1, static_cast<std::size_t>(n), stdout);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            std::perror("expect_exit: waitpid");
            return 1;
        }
    std::fflush(stdout);

    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "expect_exit: %s did not exit normally (status %d)\n", argv[3], status);
        return 1;
    }
    bool ok = true;
    if (WEXITSTATUS(status) != expected) {
        std::fprintf(stderr, "expect_exit: %s exited with %d, expected %ld\n", argv[3], WEXITSTATUS(status), expected);
        ok = false;
    }
    if (!std::regex_search(output, pattern)) {
        std::fprintf(stderr, "expect_exit: the output has no match of '%s'\n", argv[2]);
        ok = false;
    }
    return ok ? 0 : 1;
}
