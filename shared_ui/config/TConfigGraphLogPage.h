#pragma once
// The Graph Log page of the settings dialog ("Pg_GraphLog"): the log of the last graph build, one line
// per element with a text, indented by its depth; information in blue, successes in green, failures in
// red, the top level in bold with an empty line after each of its elements.
#include <QColor>
#include <QWidget>

#include <string>

class QTextCursor;
class QTextEdit;
class TXmlNode;

class TConfigGraphLogPage : public QWidget {
    Q_OBJECT
public:
    // Levels shown of a nested log, and the longest text shown of an element.
    static constexpr int kShownLevels = 10;
    static constexpr int kMaxTextUnits = 500;

    explicit TConfigGraphLogPage(QWidget* parent = nullptr);

    // Rebuilds the log from a GRAPHLOG document; empty or other text leaves it empty.
    void RefreshGraphLog(const std::u16string& log);
    QTextEdit& Log() const { return *log_; }

private:
    void AddGraphLogNodes(TXmlNode& node, int depth, QTextCursor& cursor);

    QTextEdit* log_;
    QColor colour_;
};
