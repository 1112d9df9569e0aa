#include "Xvfb.h"

#include <ctime>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

namespace {

constexpr int kFirst = 100, kCount = 800;

// No lock file and no socket: no server holds the number.
bool looksFree(int number)
{
    const std::string n = std::to_string(number);
    return access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0 && access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0;
}

// Xvfb on display `number`, which writes the number it took on `fd` once it is ready.
pid_t spawn(int number, int fd, bool blackRoot)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    setsid();
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string name = ":" + std::to_string(number), pipe = std::to_string(fd);
    std::vector<const char*> args{"Xvfb", name.c_str(), "-displayfd", pipe.c_str(), "-screen", "0", "1920x1080x24"};
    if (blackRoot)
        args.push_back("-br");
    for (const char* a : {"-nolisten", "tcp", "-noreset"})
        args.push_back(a);
    args.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(args.data()));
    _exit(127);
}

} // namespace

Xvfb startXvfb(bool blackRoot)
{
    // Starting points spread by process and time, so that benchmarks started together try apart.
    int number = kFirst + int((getpid() + std::time(nullptr)) % kCount);
    int failed = 0;
    for (int tries = 0; tries < kCount; ++tries, number = kFirst + (number - kFirst + 1) % kCount) {
        if (!looksFree(number))
            continue;
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        const pid_t pid = spawn(number, fds[1], blackRoot);
        close(fds[1]);
        std::string digits;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            digits += c;
        close(fds[0]);
        if (!digits.empty())
            return {pid, ":" + digits};
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        // The number was taken meanwhile, or Xvfb cannot run at all: a few more numbers, then give up.
        if (++failed == 10)
            break;
    }
    return {};
}

void endProcessGroup(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace benchsupport
