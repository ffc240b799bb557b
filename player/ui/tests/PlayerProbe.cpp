/*
 * A test-side client for a probe running inside the player. It connects over a Unix stream socket,
 * sends one tab-separated request line per call and reads back one answer line with its backslash
 * escapes undone. Every query goes through Ask, and the typed helpers build the request and turn
 * the answer into rects, row lists, window ids or script results. Connect must succeed before any
 * query. Bytes received past an answer's newline stay buffered for the next Ask, and Disconnect
 * drops them along with the socket.
 */
#include "tests/PlayerProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

PlayerProbe::~PlayerProbe() {
    Disconnect();
}

bool PlayerProbe::Connect(const std::string& socketPath, std::chrono::milliseconds bound) {
    Disconnect();
    sockaddr_un address{};
    // sun_path must also hold the terminating null, so a path as long as the field or longer is
    // refused before strcpy.
    if (socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    // The probe takes connections once the player has started it and handed it its command entry; the
    // socket is tried until then.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Each failed attempt closes its socket and waits 50 ms, so a bound of 2 s allows about 40
    // attempts.
    while (std::chrono::steady_clock::now() < deadline) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            socket_ = socket;
            return true;
        }
        if (socket >= 0) {
            close(socket);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void PlayerProbe::Disconnect() {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
    buffered_.clear();
}

std::optional<QString> PlayerProbe::Ask(const QString& request) {
    if (socket_ < 0) {
        return std::nullopt;
    }
    const std::string line = request.toStdString() + "\n";
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and a partial send counts as failure.
    if (send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        return std::nullopt;
    }
    std::size_t end;
    // Reads until a newline is buffered; a peer that closes, or a receive error, gives no answer.
    while ((end = buffered_.find('\n')) == std::string::npos) {
        char chunk[4096];
        const ssize_t count = recv(socket_, chunk, sizeof chunk, 0);
        if (count <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(count));
    }
    std::string answer;
    for (std::size_t i = 0; i < end; ++i) {
        // A backslash followed by n becomes a newline, and a backslash before any other character
        // yields that character; a lone backslash at the end is kept.
        if (buffered_[i] == '\\' && i + 1 < end) {
            answer += buffered_[++i] == 'n' ? '\n' : buffered_[i];
        } else {
            answer += buffered_[i];
        }
    }
    buffered_.erase(0, end + 1);
    // The probe's word "none" is reported the same way as a broken connection.
    if (answer == "none") {
        return std::nullopt;
    }
    return QString::fromStdString(answer);
}

PlayerProbe::ScriptAnswer PlayerProbe::Script(const QString& text) {
    const std::optional<QString> answer = Ask("script\t" + text);
    if (!answer) {
        return {};
    }
    const qsizetype tab = answer->indexOf('\t');
    return {answer->left(tab).toInt(), answer->mid(tab + 1)};
}

std::optional<QString> PlayerProbe::Text(const QString& name) {
    return Ask("text\t" + name);
}

QRect PlayerProbe::ParseRect(const std::optional<QString>& answer) {
    const QStringList values = answer ? answer->split(' ') : QStringList();
    // No answer, or anything other than four space-separated numbers, gives an empty QRect.
    if (values.size() != 4) {
        return {};
    }
    return {values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt()};
}

QRect PlayerProbe::Rect(const QString& name) {
    return ParseRect(Ask("rect\t" + name));
}

std::optional<QStringList> PlayerProbe::Rows(const QString& name) {
    const std::optional<QString> answer = Ask("rows\t" + name);
    if (!answer) {
        return std::nullopt;
    }
    // Splitting an empty answer would give one empty row, so it is mapped to no rows.
    return answer->isEmpty() ? QStringList() : answer->split('\n');
}

QRect PlayerProbe::RowRect(const QString& name, int row) {
    return ParseRect(Ask("rowrect\t" + name + "\t" + QString::number(row)));
}

QRect PlayerProbe::MenuItemRect(const QString& menu, const QString& action) {
    return ParseRect(Ask("actionrect\t" + menu + "\t" + action));
}

unsigned long PlayerProbe::WindowId(const QString& name) {
    // A missing answer gives window id 0.
    return Ask("window\t" + name).value_or("0").toULong();
}

QString PlayerProbe::Focus() {
    return Ask("focus").value_or(QString());
}

QStringList PlayerProbe::Windows() {
    const std::optional<QString> answer = Ask("windows");
    return answer && !answer->isEmpty() ? answer->split('\n') : QStringList();
}
