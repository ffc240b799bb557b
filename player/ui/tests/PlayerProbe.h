#pragma once
// The test's side of the probe plug-in (probe/ProbePlugin.cpp) inside a running player: asks it for
// script answers and for what its windows show, one request at a time.
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>

class PlayerProbe {
public:
    PlayerProbe() = default;
    ~PlayerProbe();
    PlayerProbe(const PlayerProbe&) = delete;
    PlayerProbe& operator=(const PlayerProbe&) = delete;

    // Connects to the socket, waiting up to the bound for the player to start its plug-ins.
    bool Connect(const std::string& socketPath, std::chrono::milliseconds bound);
    void Disconnect();

    struct ScriptAnswer {
        int result = -1;
        QString text;
    };
    // Runs a command script in the player, as a remote plug-in does.
    ScriptAnswer Script(const QString& text);
    // The text of the shown widget of that object name; nothing when none is shown.
    std::optional<QString> Text(const QString& name);
    // Its place on the screen; an empty rectangle when none is shown.
    QRect Rect(const QString& name);
    // The rows of the shown item view of that name, cells joined by "|"; nothing when none is shown.
    std::optional<QStringList> Rows(const QString& name);
    QRect RowRect(const QString& name, int row);
    // Where the item of that action stands in the shown menu of that name.
    QRect MenuItemRect(const QString& menu, const QString& action);
    // The X window id of the top-level window that holds the shown widget; 0 when none is shown.
    unsigned long WindowId(const QString& name);
    // "<active window>\t<widget with the keys>:<its class>", each an object name or "-".
    QString Focus();
    // The object names of the shown top-level windows.
    QStringList Windows();

private:
    std::optional<QString> Ask(const QString& request);
    static QRect ParseRect(const std::optional<QString>& answer);

    int socket_ = -1;
    std::string buffered_;
};
