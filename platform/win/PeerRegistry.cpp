/*
 * Publishes windows of this process to the user's other processes and finds theirs, through files
 * in the runtime folder: for each published window a listening socket and a description file of
 * class and title lines, both named from the process id and window handle. Find scans the
 * descriptions, deletes the files of ended processes and picks the newest match; a remote window
 * it finds becomes a local proxy handle in the HandleTable carrying its PeerAddress, cached per
 * pid and remote handle. The mutex guards endpoints and proxies; an endpoint is destroyed after it
 * is released.
 */
#include "platform/win/PeerRegistry.h"

#include "platform/text/CaseFold.h"
#include "platform/win/HandleTable.h"
#include "platform/win/PeerEndpoint.h"
#include "platform/win/PeerSocket.h"
#include "platform/win/ProcessAlive.h"
#include "platform/win/RuntimeFolder.h"
#include "platform/win/Window.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace plat::win {

namespace {

// Bounds both sides: a longer description is not written, and a read takes at most this many
// bytes.
constexpr std::size_t kMaxDescription = 4096;
// Cap on cached proxies; when full, ProxyFor drops those of ended processes first, then evicts
// one.
constexpr std::size_t kMaxProxies = 64;

// "w-<pid>-<hwnd>.meta" -> pid and handle.
bool ParseDescriptionName(std::string_view name, pid_t* pid, HWND* hwnd) {
    constexpr std::string_view kPrefix = "w-";
    constexpr std::string_view kSuffix = ".meta";
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    // Example: "w-123-45.meta" gives middle "123-45", so pid 123 and handle 45; the size check
    // refuses an empty middle such as "w-.meta".
    const std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const auto dash = middle.find('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    // Each number must fill its whole part: the end pointers are compared with the dash and with
    // the end, so "12x-45" fails.
    const auto a = std::from_chars(middle.data(), middle.data() + dash, *pid);
    const auto b = std::from_chars(middle.data() + dash + 1, middle.data() + middle.size(), *hwnd);
    return a.ec == std::errc() && a.ptr == middle.data() + dash && b.ec == std::errc() &&
           b.ptr == middle.data() + middle.size() && *pid > 0 && *hwnd != 0;
}

// The class and title lines of a description file; nothing for a file that is not one of ours.
std::optional<std::pair<std::string, std::string>> ReadDescription(const std::string& path,
                                                                   timespec* written) {
    // O_NOFOLLOW refuses a symbolic link at the path.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string text(kMaxDescription, '\0');
    ssize_t size = -1;
    // Only a regular file owned by the calling user is read; its modification time lets Find
    // prefer the newest description.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid()) {
        size = read(fd, text.data(), text.size());
        *written = info.st_mtim;
    }
    close(fd);
    // An empty file or a failed read gives nothing.
    if (size <= 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(size));
    // Both lines must end in a newline: "Cls\nTitle\n" gives ("Cls", "Title"), while "Cls\nTitle"
    // gives nothing.
    const auto first = text.find('\n');
    const auto second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(0, first), text.substr(first + 1, second - first - 1));
}

// Seconds decide first, then nanoseconds; equal times are not later, so in Find the first such
// match found stays.
bool Later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

} // namespace

PeerRegistry& PeerRegistry::Instance() {
    // Never destroyed: connection threads may still run while the process exits.
    static auto* registry = new PeerRegistry();
    return *registry;
}

std::string PeerRegistry::BaseName(pid_t pid, HWND hwnd) {
    // Example: pid 42 and handle 7 give "w-42-7", the form ParseDescriptionName reads back.
    return "w-" + std::to_string(pid) + "-" + std::to_string(hwnd);
}

bool PeerRegistry::WriteDescription(const std::string& folder, HWND hwnd) const {
    char className[256] = {};
    // The buffer cuts class names at 255 characters.
    GetClassName(hwnd, className, sizeof className);
    std::string text = std::string(className) + "\n" + GetWindowTextString(hwnd) + "\n";
    if (text.size() > kMaxDescription) {
        return false;
    }
    const std::string path = folder + "/" + BaseName(getpid(), hwnd) + ".meta";
    const std::string temporary = path + ".tmp";
    // O_TRUNC overwrites a temporary left over from an earlier write.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    // A short write counts as failure, and then no rename happens.
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    // Renamed into place, so a finder never reads half a description.
    return written && rename(temporary.c_str(), path.c_str()) == 0;
}

bool PeerRegistry::Publish(HWND hwnd) {
    const std::string folder = RuntimeFolder();
    // Only windows of the calling thread can be published.
    if (folder.empty() || !HandleTable::Instance().OwnedByCallingThread(hwnd)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // A window already published only has its description written again.
    if (endpoints_.count(hwnd) != 0) {
        return WriteDescription(folder, hwnd);
    }
    // The socket path shares the description's base name, so a finder derives one from the other.
    PeerSocket listener = PeerSocket::Listen(folder + "/" + BaseName(getpid(), hwnd) + ".sock");
    if (!listener.Valid()) {
        return false;
    }
    endpoints_[hwnd] = std::make_unique<PeerEndpoint>(hwnd, std::move(listener));
    return WriteDescription(folder, hwnd);
}

void PeerRegistry::Unpublish(HWND hwnd) {
    std::unique_ptr<PeerEndpoint> endpoint;
    {
        std::lock_guard lock(mutex_);
        const auto it = endpoints_.find(hwnd);
        if (it == endpoints_.end()) {
            return;
        }
        // Taken out of the map under the lock, destroyed after it is released.
        endpoint = std::move(it->second);
        endpoints_.erase(it);
    }
    const std::string base = RuntimeFolder() + "/" + BaseName(getpid(), hwnd);
    unlink((base + ".meta").c_str());
    unlink((base + ".sock").c_str());
    endpoint.reset(); // outside the lock: its connections may need the registry while ending
}

void PeerRegistry::TitleChanged(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // Only published windows are rewritten; a failed write is ignored.
    if (endpoints_.count(hwnd) != 0) {
        WriteDescription(RuntimeFolder(), hwnd);
    }
}

HWND PeerRegistry::Find(std::string_view className, std::string_view title) {
    const std::string folder = RuntimeFolder();
    // No runtime folder, or one that cannot be opened, gives 0.
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::optional<std::pair<pid_t, HWND>> best;
    timespec bestTime{};
    while (const dirent* entry = readdir(dir)) {
        pid_t pid = 0;
        HWND remote = 0;
        // Names that do not parse, and this process's own windows, are skipped.
        if (!ParseDescriptionName(entry->d_name, &pid, &remote) || pid == getpid()) {
            continue;
        }
        const std::string base = folder + "/" + BaseName(pid, remote);
        // The files of a process that has ended are deleted as the scan meets them.
        if (!ProcessAlive(pid)) {
            unlink((base + ".meta").c_str());
            unlink((base + ".sock").c_str());
            continue;
        }
        timespec written{};
        const auto description = ReadDescription(base + ".meta", &written);
        // Class and title compare without regard to case; among matches the most recently written
        // wins.
        if (description && plat::text::EqualsNoCaseA(description->first, className) &&
            plat::text::EqualsNoCaseA(description->second, title) && (!best || Later(written, bestTime))) {
            best = std::make_pair(pid, remote);
            bestTime = written;
        }
    }
    closedir(dir);
    // The answer is a local proxy handle, not the remote handle number.
    return best ? ProxyFor(best->first, best->second) : 0;
}

// Runs with the mutex already held by ProxyFor; each proxy of an ended process leaves both the
// handle table and the map.
void PeerRegistry::DropDeadProxies() {
    for (auto it = proxies_.begin(); it != proxies_.end();) {
        if (!ProcessAlive(it->first.first)) {
            HandleTable::Instance().Remove(it->second);
            it = proxies_.erase(it);
        } else {
            ++it;
        }
    }
}

HWND PeerRegistry::ProxyFor(pid_t pid, HWND remote) {
    // A zero handle or a pid of 0 or less is refused before locking.
    if (remote == 0 || pid <= 0) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(pid, remote);
    // The same pid and remote handle always give back the same proxy while it is cached.
    if (const auto it = proxies_.find(key); it != proxies_.end()) {
        return it->second;
    }
    if (proxies_.size() >= kMaxProxies) {
        DropDeadProxies();
        if (proxies_.size() >= kMaxProxies) {
            // Still full with every process alive: the entry at begin() is evicted and its handle
            // removed from the table.
            HandleTable::Instance().Remove(proxies_.begin()->second);
            proxies_.erase(proxies_.begin());
        }
    }
    WindowEntry entry;
    // The address holds the socket path built as Publish builds it, so a connection reaches that
    // window's listener.
    entry.peer = std::make_shared<const PeerAddress>(
        PeerAddress{pid, remote, RuntimeFolder() + "/" + BaseName(pid, remote) + ".sock"});
    const HWND proxy = HandleTable::Instance().Add(std::move(entry));
    // When the table gives 0, nothing is cached and 0 is returned.
    if (proxy != 0) {
        proxies_[key] = proxy;
    }
    return proxy;
}

std::optional<PeerAddress> PeerRegistry::AddressOf(HWND hwnd) const {
    // Read from the handle table without taking the registry's lock; the shared address is copied
    // out.
    const auto peer = HandleTable::Instance().PeerOf(hwnd);
    return peer ? std::optional<PeerAddress>(*peer) : std::nullopt;
}

void PeerRegistry::Forget(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // A linear search by proxy handle; a handle that is not a cached proxy is left alone.
    for (auto it = proxies_.begin(); it != proxies_.end(); ++it) {
        if (it->second == hwnd) {
            HandleTable::Instance().Remove(hwnd);
            proxies_.erase(it);
            return;
        }
    }
}

} // namespace plat::win
