// A remote plug-in that lets a test look into a running player: once the player has handed it its
// command entry, it listens on the local socket named by TOVRIN_PROBE_SOCKET and answers one request
// line with one answer line. Requests are fields separated by tabs:
//   script <text>            runs the text through the player's plug-in command entry:
//                            "<result code>\t<answer>"
//   text <name>              the text of the shown widget of that object name (label, edit as shown,
//                            button)
//   rect <name>              its place on the screen: "x y width height"
//   rows <name>              the rows of the shown item view of that name (or of the view a stack of
//                            that name shows), their cells' texts joined
//                            by "|", the rows by new lines
//   rowrect <name> <row>     where that row's first cell stands on the screen: "x y width height"
//   actionrect <menu> <name> where the item of that action object name stands in the shown menu:
//                            "x y width height"
//   window <name>            the X window id of the top-level window holding that widget
//   focus                    the object names of the active window and of the widget with the keys
//   windows                  the shown top-level windows' object names, one a line
// Widgets are read on the player's main thread. An unknown request or a widget that is not shown
// answers "none". New lines and backslashes in answers are written as "\n" and "\\".
#include "plugins/remote/include/TovPluginApi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QStackedWidget>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kMainThreadBound = std::chrono::seconds(20);

// Set by the player's plug-in thread, read by the request thread.
std::atomic<void*> hostContext{nullptr};
std::atomic<TovPluginHostCallback> hostCallback{nullptr};
std::thread server;
std::atomic<int> listening{-1};
std::atomic<int> connected{-1};
std::atomic<bool> stopping{false};

// An answer computed on the main thread; the request thread gives up waiting when the plug-in stops.
struct PendingAnswer {
    std::mutex lock;
    std::condition_variable done;
    std::optional<std::string> text;
};

// The readings waiting for the main thread. They pass under this lock, not inside the call queued to
// the main thread: Qt's queue orders the two threads under locks of its own, which a thread sanitizer
// build cannot see.
struct QueuedReading {
    std::shared_ptr<PendingAnswer> pending;
    std::function<std::string()> read;
};
std::mutex queuedLock;
std::deque<QueuedReading> queued;

void AnswerQueuedReadings() {
    for (;;) {
        QueuedReading next;
        {
            std::lock_guard guard(queuedLock);
            if (queued.empty()) {
                return;
            }
            next = std::move(queued.front());
            queued.pop_front();
        }
        std::string text = next.read();
        std::lock_guard guard(next.pending->lock);
        next.pending->text = std::move(text);
        next.pending->done.notify_all();
    }
}

std::string OnMainThread(std::function<std::string()> read) {
    auto pending = std::make_shared<PendingAnswer>();
    {
        std::lock_guard guard(queuedLock);
        queued.push_back({pending, std::move(read)});
    }
    QMetaObject::invokeMethod(qApp, [] { AnswerQueuedReadings(); }, Qt::QueuedConnection);
    const auto deadline = std::chrono::steady_clock::now() + kMainThreadBound;
    std::unique_lock guard(pending->lock);
    while (!pending->text && !stopping.load() && std::chrono::steady_clock::now() < deadline) {
        pending->done.wait_for(guard, std::chrono::milliseconds(100));
    }
    return pending->text.value_or("none");
}

// The shown widget of that name; a hidden one when none of that name is shown.
QWidget* FindWidget(const QString& name) {
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != name) {
            continue;
        }
        if (widget->isVisible()) {
            return widget;
        }
        hidden = hidden != nullptr ? hidden : widget;
    }
    return hidden;
}

QWidget* FindShown(const QString& name) {
    QWidget* widget = FindWidget(name);
    return widget != nullptr && widget->isVisible() ? widget : nullptr;
}

std::string RectText(const QRect& rect) {
    return std::to_string(rect.x()) + " " + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           " " + std::to_string(rect.height());
}

std::string WidgetText(const QString& name) {
    QWidget* widget = FindShown(name);
    if (const auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->displayText().toStdString();
    }
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    return widget != nullptr ? widget->windowTitle().toStdString() : "none";
}

std::string WidgetRect(const QString& name) {
    QWidget* widget = FindShown(name);
    return widget != nullptr ? RectText(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())) : "none";
}

// The shown item view of that name, or the page shown by the stack of views of that name.
QAbstractItemView* FindView(const QString& name) {
    QWidget* widget = FindShown(name);
    if (const auto* stack = qobject_cast<QStackedWidget*>(widget)) {
        widget = stack->currentWidget();
    }
    return qobject_cast<QAbstractItemView*>(widget);
}

std::string ViewRows(const QString& name) {
    const QAbstractItemView* view = FindView(name);
    if (view == nullptr || view->model() == nullptr) {
        return "none";
    }
    const QAbstractItemModel& model = *view->model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(view->rootIndex()); ++column) {
            cells << model.index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString();
        }
        rows << cells.join('|');
    }
    return rows.join('\n').toStdString();
}

std::string ViewRowRect(const QString& name, int row) {
    QAbstractItemView* view = FindView(name);
    if (view == nullptr || view->model() == nullptr || row < 0 ||
        row >= view->model()->rowCount(view->rootIndex())) {
        return "none";
    }
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    return RectText(QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
}

std::string MenuItemRect(const QString& menuName, const QString& actionName) {
    auto* menu = qobject_cast<QMenu*>(FindShown(menuName));
    for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>()) {
        if (action->objectName() == actionName && action->isVisible()) {
            const QRect item = menu->actionGeometry(action);
            return RectText(QRect(menu->mapToGlobal(item.topLeft()), item.size()));
        }
    }
    return "none";
}

std::string WindowId(const QString& name) {
    QWidget* widget = FindShown(name);
    return widget != nullptr ? std::to_string(widget->window()->winId()) : "none";
}

std::string Focus() {
    const QWidget* window = QApplication::activeWindow();
    const QWidget* widget = QApplication::focusWidget();
    return (window != nullptr ? window->objectName() : QString("-")).toStdString() + "\t" +
           (widget != nullptr ? widget->objectName() + ":" + widget->metaObject()->className() : QString("-"))
               .toStdString();
}

std::string ShownWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            names << window->objectName();
        }
    }
    return names.join('\n').toStdString();
}

std::string RunScript(const std::string& text) {
    const TovPluginHostCallback callback = hostCallback.load();
    if (callback == nullptr) {
        return "none";
    }
    const std::u16string command = QString::fromStdString(text).toStdU16String();
    std::vector<char16_t> answer(64 * 1024);
    int32_t size = static_cast<int32_t>(answer.size() * sizeof(char16_t));
    const int32_t result = callback(hostContext.load(), command.c_str(), static_cast<int32_t>(command.size()),
                                    nullptr, answer.data(), &size);
    return std::to_string(result) + "\t" + QString::fromUtf16(answer.data()).toStdString();
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string Answer(const std::string& line) {
    const std::vector<std::string> fields = Fields(line);
    const std::string& kind = fields[0];
    const QString name = fields.size() > 1 ? QString::fromStdString(fields[1]) : QString();
    if (kind == "script" && fields.size() == 2) {
        return RunScript(fields[1]);
    }
    if (kind == "text" && fields.size() == 2) {
        return OnMainThread([name] { return WidgetText(name); });
    }
    if (kind == "rect" && fields.size() == 2) {
        return OnMainThread([name] { return WidgetRect(name); });
    }
    if (kind == "rows" && fields.size() == 2) {
        return OnMainThread([name] { return ViewRows(name); });
    }
    if (kind == "rowrect" && fields.size() == 3) {
        const int row = std::atoi(fields[2].c_str());
        return OnMainThread([name, row] { return ViewRowRect(name, row); });
    }
    if (kind == "actionrect" && fields.size() == 3) {
        const QString action = QString::fromStdString(fields[2]);
        return OnMainThread([name, action] { return MenuItemRect(name, action); });
    }
    if (kind == "window" && fields.size() == 2) {
        return OnMainThread([name] { return WindowId(name); });
    }
    if (kind == "focus" && fields.size() == 1) {
        return OnMainThread([] { return Focus(); });
    }
    if (kind == "windows" && fields.size() == 1) {
        return OnMainThread([] { return ShownWindows(); });
    }
    return "none";
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\\') {
            escaped += "\\\\";
        } else {
            escaped += c;
        }
    }
    return escaped + "\n";
}

bool WriteAll(int socket, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = send(socket, text.data() + written, text.size() - written, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

void Serve(int client) {
    std::string buffered;
    char chunk[4096];
    for (ssize_t count; (count = recv(client, chunk, sizeof chunk, 0)) > 0;) {
        buffered.append(chunk, static_cast<std::size_t>(count));
        for (std::size_t end; (end = buffered.find('\n')) != std::string::npos;) {
            const std::string line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            if (!WriteAll(client, Escaped(Answer(line)))) {
                return;
            }
        }
    }
}

void ServeUntilStopped(int socket) {
    while (!stopping.load()) {
        const int client = accept(socket, nullptr, nullptr);
        if (client < 0) {
            break;
        }
        connected = client;
        Serve(client);
        connected = -1;
        close(client);
    }
}

} // namespace

// Binds the socket; it is listened on once the player has handed over its command entry (after this
// call): a connection is refused until then, so that a test whose connection is taken can run scripts.
TOVPLUG_EXPORT int32_t tovplug_Start(int32_t /*argument*/) {
    const char* path = std::getenv("TOVRIN_PROBE_SOCKET");
    sockaddr_un address{};
    if (path == nullptr || std::strlen(path) >= sizeof address.sun_path) {
        return 0;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    unlink(path);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (socket >= 0) {
            close(socket);
        }
        return 0;
    }
    stopping = false;
    listening = socket;
    return 1;
}

TOVPLUG_EXPORT int32_t tovplug_Stop() {
    stopping = true;
    if (const int socket = listening.exchange(-1); socket >= 0) {
        shutdown(socket, SHUT_RDWR);
        close(socket);
    }
    if (const int client = connected.load(); client >= 0) {
        shutdown(client, SHUT_RDWR);
    }
    if (server.joinable()) {
        server.join();
    }
    return 1;
}

TOVPLUG_EXPORT int32_t tovplug_SetCallback(void* context, TovPluginHostCallback callback,
                                           uint32_t* /*window*/, uint32_t* /*groupMask*/) {
    hostContext = context;
    hostCallback = callback;
    const int socket = listening.load();
    if (callback == nullptr || socket < 0 || server.joinable()) {
        return 1;
    }
    if (listen(socket, 4) != 0) {
        return 0;
    }
    server = std::thread(ServeUntilStopped, socket);
    return 1;
}

TOVPLUG_EXPORT const char tovplug_ProductName[] = "Test probe";
