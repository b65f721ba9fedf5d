/*
 * Gives a test a temporary folder and runs a program in it as a separate process. A folder is made
 * on construction and removed with its contents on destruction, so it has to outlive the runs that
 * use it. A run builds the argument and environment vectors, forks, lets the child set up its
 * descriptors, directory and limits before exec, and meanwhile reads both output pipes to their
 * ends before collecting the exit status. Failures in the harness itself are reported as test
 * failures instead of exceptions.
 */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/support/support.h"

namespace support
{

folder::folder()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tixel-test-XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable, zero-terminated copy; an
    // empty TMPDIR counts as unset and gives /tmp/tixel-test-XXXXXX.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data()))
        ADD_FAILURE() << "mkdtemp " << pattern << ": " << strerror(errno);
    dir = buf.data();
}

// Removes name, taken relative to the directory fd, depth first, because a directory must be empty
// before it can be unlinked. A symbolic link is itself removed and its target left alone. Errors
// are passed over, so a missing name is no failure.
void removetree(int fd, const char *name)
{
    struct stat st;
    if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) < 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        /* A folder the test made unreadable; if it stays so, the walk below finds it cannot enter. */
        if (fchmodat(fd, name, 0700, 0) < 0) {
        }
        int sub = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (DIR *d = sub >= 0 ? fdopendir(sub) : nullptr) {
            // The names are gathered before anything is deleted, as readdir gives no firm promise
            // about entries that change during the walk.
            std::vector<std::string> names;
            while (struct dirent *e = readdir(d))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                    names.push_back(e->d_name);
            for (auto &n : names)
                removetree(dirfd(d), n.c_str());
            // This closes sub as well, which the stream took over; only when fdopendir fails must
            // sub be closed by hand.
            closedir(d);
        } else if (sub >= 0)
            close(sub);
    }
    (void)unlinkat(fd, name, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
}

folder::~folder()
{
    removetree(AT_FDCWD, dir.c_str());
}

std::string folder::at(const std::string &name) const
{
    return dir + "/" + name;
}

void folder::put(const std::string &name, const bytes &contents) const
{
    std::ofstream f(at(name), std::ios::binary);
    f.write((const char *)contents.data(), (std::streamsize)contents.size());
    if (!f)
        ADD_FAILURE() << "cannot write " << at(name);
}

bytes folder::get(const std::string &name) const
{
    std::ifstream f(at(name), std::ios::binary);
    if (!f) {
        ADD_FAILURE() << "cannot read " << at(name);
        return {};
    }
    return bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool folder::has(const std::string &name) const
{
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as present.
    return lstat(at(name).c_str(), &st) == 0;
}

void folder::mkdir(const std::string &name) const
{
    if (::mkdir(at(name).c_str(), 0777) < 0)
        ADD_FAILURE() << "mkdir " << at(name) << ": " << strerror(errno);
}

const std::string &tixelpath()
{
    static const std::string path = TIXEL_PROGRAM; /* from the build */
    return path;
}

/* In the child, between fork and exec: only calls that are safe there, and _exit on any failure. */
[[noreturn]] static void child(const char *program, const char *dir, char **argv, char **envp,
                               const std::vector<limit> &limits, int out, int err)
{
    int in = open("/dev/null", O_RDONLY);
    // The copies dup2 makes lack the close-on-exec flag, so output and error survive the exec
    // while the original pipe ends close. As chdir comes before the exec, a relative program path
    // would be looked up from dir.
    if (in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir) < 0)
        _exit(127);
    for (auto &l : limits) {
        // Soft and hard limit are set alike, so an unprivileged program cannot raise its limit
        // again.
        struct rlimit r = {l.value, l.value};
        if (setrlimit(l.resource, &r) < 0)
            _exit(127);
    }
    // With the signal ignored, a write past the file size limit fails with EFBIG instead of
    // killing the program, so its own error handling runs.
    signal(SIGXFSZ, SIG_IGN); /* stays ignored across exec */
    alarm(120);               /* a run that hangs is a fault: it ends with SIGALRM, which the outcome shows */
    execve(program, argv, envp);
    _exit(127);
}

/* Read both pipes to their ends, whichever has data, so that neither can fill up and stall the child. */
static void drain(int out, int err, std::string &outtext, std::string &errtext)
{
    struct pollfd p[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string *text[2] = {&outtext, &errtext};
    int open = 2;

    while (open > 0) {
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ADD_FAILURE() << "poll: " << strerror(errno);
            return;
        }
        for (int i = 0; i < 2; i++) {
            // Any event leads to a read, not just POLLIN: a closed pipe may report only POLLHUP,
            // and the read then returns 0.
            if (p[i].fd < 0 || !p[i].revents)
                continue;
            char buf[4096];
            ssize_t n = read(p[i].fd, buf, sizeof buf);
            if (n > 0) {
                text[i]->append(buf, (size_t)n);
            } else if (n == 0 || errno != EINTR) {
                close(p[i].fd);
                // poll skips negative descriptors, so the finished pipe drops out while the other
                // is still read.
                p[i].fd = -1;
                open--;
            }
        }
    }
}

outcome runprogram(const std::string &program, const folder &dir, const std::vector<std::string> &words,
                   const environment &env, const std::vector<limit> &limits)
{
    outcome o{-1, 0, "", ""};
    std::vector<std::string> all{program}, vars;
    std::vector<char *> argv, envp;
    int out[2], err[2];

    all.insert(all.end(), words.begin(), words.end());
    // The vectors point into these strings, so all and vars must be complete before their pointers
    // are taken and stay unchanged until the fork.
    for (auto &w : all)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    for (auto &v : env)
        vars.push_back(v.first + "=" + v.second);
    for (auto &v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);

    if (pipe2(out, O_CLOEXEC) < 0 || pipe2(err, O_CLOEXEC) < 0) {
        ADD_FAILURE() << "pipe: " << strerror(errno);
        return o;
    }
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << strerror(errno);
        return o;
    }
    if (pid == 0)
        child(program.c_str(), dir.path().c_str(), argv.data(), envp.data(), limits, out[1], err[1]);
    // The parent must drop its write ends, or drain would wait forever for an end of file.
    close(out[1]);
    close(err[1]);
    // Reading comes before waiting, because a child blocked on a full pipe would not exit.
    drain(out[0], err[0], o.out, o.err);

    int ws;
    while (waitpid(pid, &ws, 0) < 0)
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << strerror(errno);
            return o;
        }
    if (WIFEXITED(ws))
        o.status = WEXITSTATUS(ws);
    else if (WIFSIGNALED(ws))
        o.signal = WTERMSIG(ws);
    // 127 is what the child exits with when its setup or the exec fails, so a program that returns
    // 127 itself is reported the same way.
    if (o.status == 127)
        ADD_FAILURE() << "could not start " << program << " in " << dir.path();
    return o;
}

outcome run(const folder &dir, const std::vector<std::string> &words, const environment &env,
            const std::vector<limit> &limits)
{
    return runprogram(tixelpath(), dir, words, env, limits);
}

} // namespace support
